#include "io/Btl_ci18n.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::Forms::Application;
using namespace Vcl::Dialogs;

// "#" in the pattern stands for one or more decimal digits.
bool Matches(const UnicodeString& text, const char* pattern) {
  std::string t = text.ToUtf8();
  size_t i = 0;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '#') {
      size_t start = i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
      if (i == start) return false;
    } else if (i >= t.size() || t[i++] != *p) {
      return false;
    }
  }
  return i == t.size();
}

class I18n : public ::testing::Test {
 protected:
  void SetUp() override { Application->SetTitle(u"Tester"); }
  void TearDown() override { TVR_IDS::Unload(); }
  void Load(const char16_t* language = u"en") {
    ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), language));
    _g_IDS->SetSect(u"ids_QH");
  }
  const Vcl::UiEvent& Last() const { return driver_.Log().back(); }

  Vcl::ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(I18n, MarkerTextsWithoutRepository) {
  ASSERT_FALSE(Ci18nRep::IsInitialized());
  EXPECT_EQ(Ci18nRep::GetString(u"kXS_Assert"), u"ERROR: g_IDS not initialized - kXS_Assert");
  EXPECT_EQ(Ci18nRep::GetString_VA(u"kX", 1), u"ERROR::g_IDS not initialized :: kX\n");
  EXPECT_EQ(Ci18nRep::GetString(u"ids_BTL", u"kX"), u"ERROR::g_IDS not initialized ::ids_BTL::kX\n");
  EXPECT_TRUE(Matches(Ci18nRep::GetString_VASect(u"ids_BTL", u"kX", u"a.ini"),
                      "ERROR:: g_IDS not initialized ::\nFunc:: Ci18nRep::GetString_VA\nFile:: BTL_Ci18n\n"
                      "Line :: #\nids_BTL::kX\n"));

  const char* line = "ERROR:: g_IDS not initialized :: #::BTL_Ci18n";
  struct Case {
    std::function<int()> show;
    const char* text;  // a pattern
    const char16_t* caption;
  } cases[] = {
      {[] { return Ci18nRep::MessageBox1(u"kA", 48); }, "ERROR:: g_IDS not initialized ::kA\n", u"Tester"},
      {[] { return Ci18nRep::MessageBox1(u"ids_BTL", u"kA", 48); }, "ERROR:: g_IDS not initialized ::kA\n",
       u"Tester"},
      {[] { return Ci18nRep::MessageBox2(u"A", u"B", 48); }, "B::A\n", u"ERROR::g_IDS not initialized"},
      {[] { return Ci18nRep::MessageBox3(u"A", u"Cap", 48); }, "A::Cap\n", u"ERROR::g_IDS not initialized"},
      {[] { return Ci18nRep::MessageBox1_VA(u"kA", 48, 1); }, line, u"Tester"},
      {[] { return Ci18nRep::MessageBox1_VASect(u"ids_DB", u"kA", 48, 1); }, line, u"Tester"},
      {[] { return Ci18nRep::MessageBox2_VA(u"kA", u"kCap", 48, 1); }, line, u"kCap"},
      {[] { return Ci18nRep::MessageBox3_VA(u"kA", u"Cap", 48, 1); }, line, u"Cap"},
      {[] { return Ci18nRep::MessageBox3_VASect(u"ids_DB", u"kA", u"Cap", 48); }, line, u"Cap"},
      {[] { return Ci18nRep::MessageDlg(u"kA", mtError, TMsgDlgButtons() << mbOK, 0); }, line, u"Error"},
      {[] { return Ci18nRep::MessageDlg_VA(u"kA", mtWarning, TMsgDlgButtons() << mbOK, 0, 2); }, line,
       u"Warning"},
  };
  std::string previous;
  for (const auto& c : cases) {
    driver_.Push(7);
    EXPECT_EQ(c.show(), 7);
    EXPECT_TRUE(Matches(Last().text, c.text)) << Last().text.ToUtf8();
    EXPECT_EQ(Last().caption, c.caption) << Last().text.ToUtf8();
    // Each line marker names its own statement.
    if (std::string(c.text) == line) {
      EXPECT_NE(Last().text.ToUtf8(), previous);
      previous = Last().text.ToUtf8();
    }
  }
}

TEST_F(I18n, TextsFromTheRepositoryAndTheCurrentSection) {
  Load();
  EXPECT_TRUE(Ci18nRep::IsInitialized());
  EXPECT_EQ(Ci18nRep::GetString(u"IDS_YES"), u"Yes");
  EXPECT_EQ(Ci18nRep::GetString(u"ids_BTL", u"kIDS_ProgBarCancel"), u"Cancel");
  EXPECT_EQ(Ci18nRep::GetString(u"kIDS_ProgBarOk"), u"OK");  // read in ids_BTL now
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");
  EXPECT_EQ(Ci18nRep::GetString(u"NoSuchKey"), _g_IDS->ValueS(u"NoSuchKey"));  // the repository's own answer

  EXPECT_EQ(Ci18nRep::GetString_VA(u"kIDS_FLD_FieldNotFound", u"NAME"), u"Field \"NAME\" not found.");
  EXPECT_EQ(Ci18nRep::GetString_VA(u"kIDS_FLD_FieldNotFound", 3), u"Field \"%s\" not found.");  // does not fit
  EXPECT_EQ(Ci18nRep::GetString_VA(u"kIDS_FLD_FieldNotFound"), u"Field \"%s\" not found.");
  _g_IDS->SetSect(u"ids_QH");
  EXPECT_EQ(Ci18nRep::GetString_VASect(u"ids_BTL", u"kIDS_CheckFileExists_FileNotFound", u"/tmp/ä.ini"),
            u"The file \"/tmp/ä.ini\" was not found.");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");
}

TEST_F(I18n, MessageBoxesWithTheRepository) {
  Load();
  driver_.Push(6);
  EXPECT_EQ(Ci18nRep::MessageBox1(u"IDS_HELP", 36), 6);
  EXPECT_EQ(Last().text, u"Help");
  EXPECT_EQ(Last().caption, u"Tester");
  EXPECT_EQ(Last().flags, 36);

  Ci18nRep::MessageBox1(u"ids_BTL", u"kIDS_ProgBarCancel", 64);  // two-argument lookup
  EXPECT_EQ(Last().text, u"Cancel");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_QH");

  Ci18nRep::MessageBox2(u"IDS_YES", u"IDS_NO", 0);
  EXPECT_EQ(Last().text, u"Yes");
  EXPECT_EQ(Last().caption, u"No");
  Ci18nRep::MessageBox3(u"IDS_FIND", u"Own", 0);
  EXPECT_EQ(Last().text, u"Find");
  EXPECT_EQ(Last().caption, u"Own");

  Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_FLD_FieldNotFound", 16, u"F1");
  EXPECT_EQ(Last().text, u"Field \"F1\" not found.");
  EXPECT_EQ(Last().caption, u"Tester");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");
  Ci18nRep::MessageBox1_VA(u"kIDS_FLD_FieldNotFound", 16, u"F2");
  EXPECT_EQ(Last().text, u"Field \"F2\" not found.");
  Ci18nRep::MessageBox2_VA(u"kIDS_FLD_FieldNotFound", u"kIDS_ProgBarOk", 0, u"F3");
  EXPECT_EQ(Last().text, u"Field \"F3\" not found.");
  EXPECT_EQ(Last().caption, u"OK");
  Ci18nRep::MessageBox3_VA(u"kIDS_FLD_FieldNotFound", u"Cap %s", 0, u"F4");  // the caption is not formatted
  EXPECT_EQ(Last().text, u"Field \"F4\" not found.");
  EXPECT_EQ(Last().caption, u"Cap %s");
  Ci18nRep::MessageBox3_VASect(u"ids_QH", u"IDS_OK", u"C", 0);
  EXPECT_EQ(Last().text, u"OK");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_QH");
  Ci18nRep::MessageBox1_VASect(u"ids_BTL", u"kIDS_FLD_FieldNotFound", 16, 1.5, 2);  // does not fit
  EXPECT_EQ(Last().text, u"Field \"%s\" not found.");
}

TEST_F(I18n, MessageDlgAddsHelpForAHelpContext) {
  Load(u"de");
  TMsgDlgButtons okCancel = TMsgDlgButtons() << mbOK << mbCancel;
  driver_.Push(mrCancel);
  EXPECT_EQ(Ci18nRep::MessageDlg(u"IDS_CANCEL", mtConfirmation, okCancel, 0), mrCancel);
  EXPECT_EQ(Last().text, u"Abbrechen");
  EXPECT_EQ(Last().buttons, unsigned(okCancel.ToInt()));
  Ci18nRep::MessageDlg(u"IDS_CANCEL", mtConfirmation, okCancel, 12);
  EXPECT_EQ(Last().buttons, unsigned((TMsgDlgButtons(okCancel) << mbHelp).ToInt()));
  EXPECT_EQ(Last().helpContext, 12);
  _g_IDS->SetSect(u"ids_BTL");
  Ci18nRep::MessageDlg_VA(u"kIDS_FLD_FieldNotFound", mtError, TMsgDlgButtons() << mbOK, 0, u"X");
  EXPECT_EQ(Last().text, u"Feld \"X\" nicht gefunden.");
  EXPECT_EQ(Last().buttons, unsigned((TMsgDlgButtons() << mbOK).ToInt()));
}

TEST_F(I18n, BoxesWithoutApplicationObject) {
  Load();
  Vcl::Forms::TApplication* app = Application;
  Application = nullptr;
  Ci18nRep::MessageBox1(u"IDS_OK", 0);
  Ci18nRep::MessageBox3(u"IDS_OK", u"Own", 0);
  Application = app;
  ASSERT_EQ(driver_.Log().size(), 2u);
  EXPECT_EQ(driver_.Log()[0].caption, u"Error");
  EXPECT_EQ(driver_.Log()[1].caption, u"Own");
}

}  // namespace
