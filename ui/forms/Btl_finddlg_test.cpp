#include "ui/forms/Btl_finddlg.h"

#include <QImage>

#include <functional>

#include <gtest/gtest.h>

#include "base/Btl_str_cstringsearchinstrings.h"
#include "testsupport/TestTemp.h"
#include "ui/forms/Btl_stringgridviewdlg.h"

namespace {

using Vcl::UiDriver;

// What the user does in the find dialog; null answers Cancel.
struct FindInput {
  const char16_t* text;
  bool entireWord;
  bool matchCase;
  bool forward;
};

// A scripted session: each modal find dialog takes the next input; boxes are logged.
class FindScript {
 public:
  FindScript() : scope_(&ui_) {
    ui_.OnModal(u"FindDLG", [this](TCustomForm* form) {
      ASSERT_LT(next_, inputs_.size());
      const FindInput* in = inputs_[next_++];
      if (!in) {
        UiDriver::PressKey(UiDriver::Find(form, u"FindDLG.fEdit"), VK_ESCAPE);
        return;
      }
      UiDriver::Type(UiDriver::Find(form, u"FindDLG.fEdit"), in->text);
      UiDriver::Check(UiDriver::Find(form, u"FindDLG.fCB_EntireWord"), in->entireWord);
      UiDriver::Check(UiDriver::Find(form, u"FindDLG.fCB_MatchCase"), in->matchCase);
      auto* group = static_cast<TRadioGroup*>(UiDriver::Find(form, u"FindDLG.fRG_UpDown"));
      TRect item = group->ItemRect(in->forward ? 1 : 0);
      UiDriver::ClickAt(group, item.Left + 5, item.Top + item.Height() / 2);
      UiDriver::Click(UiDriver::Find(form, u"FindDLG.fBtn_Ok"));
    });
  }
  void Answer(const FindInput* in) { inputs_.push_back(in); }
  int Boxes() const {
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == Vcl::UiKind::MessageBox;
    return n;
  }
  const Vcl::UiEvent* LastBox() const {
    for (auto it = ui_.Log().rbegin(); it != ui_.Log().rend(); ++it)
      if (it->kind == Vcl::UiKind::MessageBox) return &*it;
    return nullptr;
  }

 private:
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::vector<const FindInput*> inputs_;
  size_t next_ = 0;
};

class Repository : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en")); }
  void TearDown() override { TVR_IDS::Unload(); }
};

// ---------------------------------------------------------------------------
TEST(FindDLG, OptionsAndTheOkButtonFollowTheControls) {
  TFindDLG dlg(nullptr);
  EXPECT_FALSE(dlg.fBtn_Ok->Enabled());
  EXPECT_TRUE(dlg.getForward());
  dlg.setForward(false);
  EXPECT_EQ(dlg.fRG_UpDown->ItemIndex(), 0);
  EXPECT_EQ(dlg.fRG_UpDown->Items()->Strings(0), u"A&ufwärts");
  EXPECT_FALSE(dlg.getForward());
  dlg.setEntireWord(true);
  dlg.setMatchCase(true);
  EXPECT_TRUE(dlg.fCB_EntireWord->Checked());
  EXPECT_TRUE(dlg.getMatchCase());
  dlg.setFindText(u"abc");
  EXPECT_TRUE(dlg.fBtn_Ok->Enabled());
  dlg.setFindText(u"");
  EXPECT_FALSE(dlg.fBtn_Ok->Enabled());
  EXPECT_EQ(dlg.fBtn_Ok->Caption(), u"&Suchen") << "no repository: the designed captions";
  EXPECT_EQ(dlg.ClientWidth(), 381);
  EXPECT_EQ(dlg.ClientHeight(), 107);
}

TEST(FindDLG, ScriptedTypingEnablesOkAndTheDialogIsGrabbed) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  QxTest::TempDir dir;
  bool okBefore = true, okAfter = false;
  ui.OnModal(u"FindDLG", [&](TCustomForm* form) {
    auto* dlg = static_cast<TFindDLG*>(form);
    okBefore = dlg->fBtn_Ok->Enabled();
    EXPECT_EQ(dlg->Caption(), u"Suchen");
    EXPECT_FALSE(dlg->fBtn_Help->Enabled()) << "no help context";
    UiDriver::Type(dlg->fEdit, u"beta");
    okAfter = dlg->fBtn_Ok->Enabled();
    UiDriver::Check(dlg->fCB_MatchCase, true);
    EXPECT_TRUE(UiDriver::Grab(form, dir.ufile("find.png")));
    UiDriver::PressKey(dlg->fEdit, VK_RETURN);
  });
  TFindDLG dlg(nullptr);
  EXPECT_TRUE(dlg.Execute());
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
  EXPECT_EQ(dlg.getFindText(), u"beta");
  EXPECT_TRUE(dlg.getMatchCase());
  QImage img(QString::fromStdString(dir.file("find.png")));
  EXPECT_EQ(img.size(), QSize(381, 107));
}

// ---------------------------------------------------------------------------
class GridView : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.SetColCount(3);
    grid_.SetRowCount(8);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 3; ++c) grid_.SetCells(c, r, r == 3 && c == 1 ? UnicodeString() : u"v" + UnicodeString(r * 10 + c));
  }
  std::vector<UnicodeString> CellNames(TForm* dlg) {
    std::vector<UnicodeString> names;
    for (int i = 0; i < dlg->ComponentCount(); ++i)
      if (dlg->Components(i)->Name().Pos(u"cell_") == 1) names.push_back(dlg->Components(i)->Name());
    return names;
  }
  TForm host_{nullptr};
  TStringGrid grid_{&host_};
};

TEST_F(GridView, CurrentRowModeShowsTheFixedRowAndTheCurrentRow) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  QxTest::TempDir dir;
  std::vector<UnicodeString> names;
  int panelRows = 0;
  ui.OnModal(u"BTL_StringGridViewDialog", [&](TCustomForm* form) {
    auto* dlg = static_cast<TBTL_StringGridViewDialog*>(form);
    names = CellNames(dlg);
    panelRows = dlg->fGridPanel->RowCollection()->Count();
    auto* view = static_cast<TBTL_StringGridViewDialog::TCellView*>(dlg->FindComponent(u"cell_5_2"));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->ReadOnly());
    EXPECT_EQ(view->getIntValue(), 0) << "v52 is no integer";
    EXPECT_EQ(dlg->fGridPanel->CellOf(view), TPoint(2, 1));
    EXPECT_TRUE(UiDriver::Grab(form, dir.ufile("view.png")));
    UiDriver::PressKey(dlg->fGridPanel, VK_ESCAPE);
  });
  grid_.SetRow(5);
  TBTL_StringGridViewDialog dlg(nullptr);
  dlg.Execute(&grid_, true);
  EXPECT_EQ(names, (std::vector<UnicodeString>{u"cell_0_0", u"cell_0_1", u"cell_0_2", u"cell_5_0", u"cell_5_1",
                                               u"cell_5_2"}));
  EXPECT_EQ(panelRows, 8);
  EXPECT_FALSE(dlg.Visible());
  QImage img(QString::fromStdString(dir.file("view.png")));
  EXPECT_FALSE(img.isNull());
}

TEST_F(GridView, AllRowsWithWidthsFromTheTextAndTheSizeIsRemembered) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  int empty = 0, full = 0, views = 0;
  ui.OnModal(u"BTL_StringGridViewDialog", [&](TCustomForm* form) {
    views = int(CellNames(static_cast<TForm*>(form)).size());
    empty = static_cast<TControl*>(form->FindComponent(u"cell_3_1"))->Width();
    full = static_cast<TControl*>(form->FindComponent(u"cell_2_1"))->Width();
    form->SetWidth(420);
    UiDriver::ClickMenu(static_cast<TBTL_StringGridViewDialog*>(form)->fCloseMenu);
  });
  TBTL_StringGridViewDialog dlg(nullptr);
  int w = dlg.Canvas()->TextWidth(u"v21");
  dlg.Execute(&grid_, false);
  EXPECT_EQ(views, 24);
  EXPECT_EQ(empty, 20);
  EXPECT_EQ(full, std::max(20, w * 3 / 2));
  EXPECT_EQ(TBTL_StringGridViewDialog::smWidth, 420);
  // Refreshing again frees the views made before.
  dlg.RefreshGrid();
  EXPECT_EQ(CellNames(&dlg).size(), 24u);
  TBTL_StringGridViewDialog::smWidth = 500;
}

// ---------------------------------------------------------------------------
using BTL::CStringSearchInStrings;

const FindInput kAlpha{u"alpha", false, true, true};
const FindInput kAlphaLine{u"alpha", true, true, true};
const FindInput kUpperAlpha{u"ALPHA", true, false, true};
const FindInput kAlphaUp{u"alpha", false, true, false};
const FindInput kGamma{u"gamma", false, true, true};

class StringSearch : public Repository {
 protected:
  void SetUp() override {
    Repository::SetUp();
    lines_.SetCommaText(u"alpha,beta,alphabet");
  }
  TStringList lines_;
  FindScript script_;
};

TEST_F(StringSearch, FindAndFindAgainWalkTheLines) {
  struct Case {
    const FindInput* input;  // null: Repeat
    int start;
    int result;
  };
  // alpha / beta / alphabet: a wrap from the last line steps over line 0.
  const Case cases[] = {
      {&kAlpha, 0, 0}, {nullptr, -1, 2}, {nullptr, -1, 2},       // part of a line, forward
      {&kAlphaLine, 0, 0}, {nullptr, -1, -1},                    // entire line only: a miss
      {&kUpperAlpha, 2, 0},                                      // case ignored, wraps to the top
      {&kAlphaUp, 2, 2}, {nullptr, -1, 0}, {nullptr, -1, 0},     // backward, wraps to the bottom
  };
  CStringSearchInStrings search(&lines_);
  int step = 0;
  for (const Case& c : cases) {
    if (c.input) script_.Answer(c.input);
    search.StartIndex = c.start;
    int got = c.input ? search.Execute() : search.Repeat();
    EXPECT_EQ(got, c.result) << "step " << step;
    ++step;
  }
  EXPECT_EQ(script_.Boxes(), 1);
}

TEST_F(StringSearch, AMissShowsOneMessageAndCancelChangesNothing) {
  CStringSearchInStrings search(&lines_);
  script_.Answer(&kAlpha);
  search.StartIndex = 0;
  EXPECT_EQ(search.Execute(), 0);
  script_.Answer(nullptr);
  search.StartIndex = 1;
  EXPECT_EQ(search.Execute(), -1);
  EXPECT_EQ(script_.Boxes(), 0) << "cancel shows nothing";
  search.StartIndex = 1;
  EXPECT_EQ(search.Repeat(), 2) << "the options of the last Execute";

  script_.Answer(&kGamma);
  EXPECT_EQ(search.Execute(), -1);
  ASSERT_EQ(script_.Boxes(), 1);
  EXPECT_EQ(script_.LastBox()->text, u"Not found");
  EXPECT_EQ(script_.LastBox()->flags & 0xF0, 64);
  // Lines removed between two searches: the next one starts where the owner says.
  lines_.SetCommaText(u"x,gamma");
  search.StartIndex = 0;
  EXPECT_EQ(search.Repeat(), 1);
  EXPECT_EQ(script_.Boxes(), 1);

  TStringList none;
  CStringSearchInStrings empty(&none);
  script_.Answer(&kAlpha);
  EXPECT_EQ(empty.Execute(), -1);
  EXPECT_EQ(script_.Boxes(), 2);
}

}  // namespace
