/*
 * Checks the form's ini file by saving and loading through a temporary installation. The Save and
 * Load helpers build a new object per call, so values can pass from one to the other through the
 * file alone. Between the two, tests change the form, so that a matching value proves it was read.
 * Malformed content is written to the file directly.
 */
#include "ui/controls/Btl_formini.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/vcl/Vcl_grids.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/InstallTree.h"

namespace {

using BTL::CFormIni;
using Vcl::Forms::TForm;
using Vcl::Grids::TStringGrid;

// A form DlgFind with a three-column grid Grid1 in a temporary installation.
class FormIni : public ::testing::Test {
 protected:
  void SetUp() override {
    form.reset(new TForm(nullptr, 0));
    form->SetName(u"DlgFind");
    form->SetBounds(120, 80, 600, 400);
    grid = new TStringGrid(form.get());
    grid->SetName(u"Grid1");
    grid->SetParent(form.get());
    grid->SetColCount(3);
    SetWidths({64, 120, 80});
  }
  // Undoes the desktop rectangle of the off-screen test; being in TearDown, it also runs after a
  // failed assertion.
  void TearDown() override { Vcl::Forms::Screen->ResetDesktopRect(); }
  void SetWidths(std::vector<int> w) {
    for (size_t c = 0; c < w.size(); ++c) grid->SetColWidths(int(c), w[c]);
  }
  std::vector<int> Widths() const {
    std::vector<int> w;
    for (int c = 0; c < grid->ColCount(); ++c) w.push_back(grid->ColWidths(c));
    return w;
  }
  std::string File(const char* name) const { return (BTL::GetUserFormIniPath() + name).ToUtf8(); }
  // Grids are on, and the empty name makes the file DlgFind.ini.
  void Save() { CFormIni(form.get(), true, u"").Save(); }
  void Load() { CFormIni(form.get(), true, u"").Load(); }

  // Declared before the form, so it is destroyed after it.
  QxTest::InstallTree tree;
  std::unique_ptr<TForm> form;
  // Owned by the form and destroyed with it.
  TStringGrid* grid;
};

TEST_F(FormIni, SavedFileReadsBackWithConfigParser) {
  Save();
  const std::string text = QxTest::ReadBytes(File("DlgFind.ini"));
  size_t at = 0;
  for (const char* key : {"Version=0", "WindowState=0", "Left=120", "Top=80", "Height=400", "Width=600"}) {
    // Each search starts where the last key was found, so the test checks the order of the keys
    // too.
    size_t found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << "\n" << text;
    at = found;
  }
  // The text checks above need no Python and run before a possible skip.
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto ini = QxTest::ReadWithConfigParser(File("DlgFind.ini"), "utf-8");
  ASSERT_TRUE(ini);
  EXPECT_EQ((*ini)["Form"].size(), 6u);
  EXPECT_EQ((*ini)["Form"]["Width"], "600");
  EXPECT_EQ((*ini)["Grid1"]["ColWidths"], "[64,120,80]");
}

TEST_F(FormIni, LoadRestoresBoundsAndWidths) {
  Save();
  form->SetBounds(0, 0, 300, 200);
  SetWidths({10, 10, 10});
  Load();
  // The rectangle holds right and bottom edges: 120 + 600 = 720 and 80 + 400 = 480.
  EXPECT_EQ(form->BoundsRect(), System::Types::TRect(120, 80, 720, 480));
  EXPECT_EQ(Widths(), (std::vector<int>{64, 120, 80}));
  EXPECT_EQ(form->Position(), Vcl::Forms::poDesigned);

  // A fixed border keeps its size but takes the position.
  form->SetBorderStyle(Vcl::Forms::bsDialog);
  form->SetBounds(5, 5, 300, 200);
  Load();
  // Position from the file, size from the form: 120 + 300 = 420 and 80 + 200 = 280.
  EXPECT_EQ(form->BoundsRect(), System::Types::TRect(120, 80, 420, 280));
}

TEST_F(FormIni, MaximisedStaysMaximisedWithoutBounds) {
  form->SetWindowState(Vcl::Forms::wsMaximized);
  Save();
  form->SetWindowState(Vcl::Forms::wsNormal);
  // Differs from the saved bounds, so Left 10 and Width 300 after loading show that they were not
  // applied to a maximised form.
  form->SetBounds(10, 10, 300, 200);
  Load();
  EXPECT_EQ(form->WindowState(), Vcl::Forms::wsMaximized);
  EXPECT_EQ(form->Left(), 10);
  EXPECT_EQ(form->Width(), 300);
}

// Widths 1, 2, 3 are set before each load, so an untouched column is recognisable. In the second
// case the count of three fits, and only "abc" leaves its column at 2.
TEST_F(FormIni, ColumnListsThatDoNotFit) {
  struct Case {
    const char* stored;
    std::vector<int> expected;
  } cases[] = {
      {"[64,120]", {1, 2, 3}},           // wrong length: ignored as a whole
      {"[64,abc,80]", {64, 2, 80}},      // the bad entry keeps its width
      {"[]", {1, 2, 3}},
      {"[7,8,9,10]", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    QxTest::WriteBytes(File("DlgFind.ini"), std::string("[Grid1]\r\nColWidths=") + c.stored + "\r\n");
    SetWidths({1, 2, 3});
    Load();
    EXPECT_EQ(Widths(), c.expected) << c.stored;
  }
  // With grids off a single grid is left alone.
  CFormIni off(form.get(), false, u"");
  // Stops at the flag, before the file is read; the next call fails because a form is not a grid.
  EXPECT_FALSE(off.DoLoadGrid(grid));
  EXPECT_FALSE(off.LoadComponent(form.get()));
}

TEST_F(FormIni, InvalidStateKeepsTheFormsState) {
  // State 7 lies outside 0 to 2, so the form stays normal and the position in the file still
  // applies.
  QxTest::WriteBytes(File("DlgFind.ini"), "[Form]\r\nWindowState=7\r\nLeft=30\r\nTop=40\r\n");
  Load();
  EXPECT_EQ(form->WindowState(), Vcl::Forms::wsNormal);
  EXPECT_EQ(form->Left(), 30);
  EXPECT_EQ(form->Top(), 40);
  EXPECT_EQ(form->Width(), 600);  // not in the file: kept
}

TEST_F(FormIni, OffScreenFormComesBack) {
  // A fixed desktop makes the result independent of the real screens.
  Vcl::Forms::Screen->SetDesktopRect(System::Types::TRect(0, 0, 1920, 1080));
  form->SetBounds(-3000, -3000, 600, 400);
  Save();
  form->SetBounds(0, 0, 600, 400);
  Load();
  const System::Types::TRect r = form->BoundsRect();
  // Checks that the form lies inside the desktop without fixing the exact spot; the width must
  // survive the move.
  EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= 1920 && r.Bottom <= 1080)
      << r.Left << "," << r.Top << " " << r.Right << "," << r.Bottom;
  EXPECT_EQ(form->Width(), 600);
}

TEST_F(FormIni, FileNamesFromIniNameAndPrefix) {
  CFormIni a(form.get(), true, u"A"), b(form.get(), true, u"");
  // Set after construction and still used, since the name is put together on request.
  b.mPrefix = u"P";
  EXPECT_EQ(a.GetFormFile(), BTL::GetUserFormIniPath() + u"A.ini");
  EXPECT_EQ(b.GetFormFile(), BTL::GetUserFormIniPath() + u"P_DlgFind.ini");
  a.Save();
  form->SetLeft(300);
  CFormIni(form.get(), true, u"B").Save();
  // Neither file holds 0, so 120 must come from A and 300 from B.
  form->SetLeft(0);
  CFormIni(form.get(), true, u"A").Load();
  EXPECT_EQ(form->Left(), 120);
  CFormIni(form.get(), true, u"B").Load();
  EXPECT_EQ(form->Left(), 300);
}

}  // namespace
