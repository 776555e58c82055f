#include "ui/forms/Btl_dlg_editstring.h"

#include <gtest/gtest.h>

#include "platform/textrepo/TextRepo.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestTemp.h"

namespace {

using Vcl::UiDriver;

class EditString : public ::testing::Test {
 protected:
  void TearDown() override { gDLG_EditString.Free(); }
  TDLG_EditString* Dialog() {
    gDLG_EditString.CreateForm();
    return DLG_EditString;
  }

  Vcl::ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(EditString, OkFollowsTheFlagsAsTheUserTypes) {
  struct Case {
    bool allowEmpty, allowUnchanged, caseSensitive;
    const char16_t* initial;
    const char16_t* typed;
    bool ok;
  } cases[] = {
      {false, true, true, u"abc", u"", false},  // empty never, whatever the other flags
      {false, false, false, u"abc", u"", false},
      {true, true, true, u"abc", u"", true},
      {true, false, true, u"", u"", false},  // empty allowed, but unchanged
      {false, true, true, u"Name", u"Name", true},
      {false, false, false, u"Name", u"Name", false},
      {false, false, false, u"Name", u"NAME", false},
      {false, false, false, u"M\u00FCller", u"M\u00DCLLER", false},  // upper-cased in full
      {false, false, false, u"Name", u"Name2", true},
      {false, false, true, u"Name", u"NAME", true},
      {false, false, true, u"Name", u"Name", false},
  };
  TDLG_EditString* dlg = Dialog();
  for (const auto& c : cases) {
    dlg->AllowEmpty = c.allowEmpty;
    dlg->AllowUnchanged = c.allowUnchanged;
    dlg->CaseSensitive = c.caseSensitive;
    bool okEnabled = !c.ok;
    int id = driver_.OnModal(u"DLG_EditString", [&](Vcl::Forms::TCustomForm* form) {
      // The text typed with one character too many, then a backspace: Ok's state must
      // follow the last change.
      auto* edit = UiDriver::Find(form, u"DLG_EditString.fEdit");
      UiDriver::Type(edit, UnicodeString(c.typed) + u"#");
      UiDriver::PressKey(edit, VK_BACK);
      EXPECT_EQ(edit->Text(), UnicodeString(c.typed));
      okEnabled = UiDriver::Find(form, u"fBtn_Ok")->Enabled();
      UiDriver::Click(UiDriver::Find(form, u"fBtn_Cancel"));
    });
    UnicodeString text = c.initial;
    EXPECT_FALSE(dlg->Execute(text));
    EXPECT_EQ(text, UnicodeString(c.initial));  // cancelled: unchanged
    EXPECT_EQ(okEnabled, c.ok) << UnicodeString(c.initial).ToUtf8() << " -> " << UnicodeString(c.typed).ToUtf8();
    driver_.Remove(id);
  }
}

TEST_F(EditString, OkWritesBackAndClearsTheLabel) {
  TDLG_EditString* dlg = Dialog();
  int heightWithLabel = 0;
  driver_.OnModal(u"DLG_EditString", [&](Vcl::Forms::TCustomForm* form) {
    heightWithLabel = form->ClientHeight();
    UiDriver::Type(UiDriver::Find(form, u"fEdit"), u"Neuer Name");
    UiDriver::PressKey(UiDriver::Find(form, u"fEdit"), VK_RETURN);
  });
  AnsiString text = "Alt";
  EXPECT_TRUE(dlg->Execute(u"Umbenennen", text, AnsiString("Name:")));
  EXPECT_EQ(text, AnsiString("Neuer Name"));
  EXPECT_EQ(dlg->Caption(), u"Umbenennen");
  EXPECT_EQ(heightWithLabel, 107);
  EXPECT_TRUE(dlg->fLabel->Caption().IsEmpty());
  // Without a label its panel is hidden and the form fits the two others exactly.
  UnicodeString wide = u"x";
  EXPECT_TRUE(dlg->Execute(wide));
  EXPECT_FALSE(dlg->fPanel_Label->Visible());
  EXPECT_EQ(dlg->ClientHeight(), 79);
  EXPECT_EQ(dlg->Constraints()->MinHeight(), dlg->Height());
  EXPECT_EQ(dlg->Constraints()->MaxHeight(), dlg->Height());
  dlg->SetHeight(300);
  EXPECT_EQ(dlg->ClientHeight(), 79);
}

TEST_F(EditString, HelpShowsOnlyWithAHelpContext) {
  QxTest::TempDir tmp;
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  TDLG_EditString* dlg = Dialog();
  EXPECT_EQ(dlg->fBtn_Ok->Caption(), u"OK");
  EXPECT_EQ(dlg->fBtn_Cancel->Caption(), u"Cancel");
  EXPECT_EQ(dlg->fBtn_Help->Caption(), u"Hilfe");
  struct Shown {
    bool help;
    int ok, cancel;
  } shown{};
  bool grab = true;
  driver_.OnModal(u"DLG_EditString", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDLG_EditString*>(form);
    shown = {d->fBtn_Help->Visible(), d->fBtn_Ok->Left(), d->fBtn_Cancel->Left()};
    if (grab) {
      EXPECT_TRUE(UiDriver::Grab(form, tmp.ufile("editstring.png")));
    }
    grab = false;
    UiDriver::CloseModal(form, mrCancel);
  });
  UnicodeString text = u"Filter 1";
  struct Case {
    int helpContext;
    Shown expected;
  } cases[] = {
      {0, {false, 93, 181}},   // Ok and Cancel take the place of Help
      {0, {false, 93, 181}},   // and stay there when shown again
      {5200, {true, 5, 93}},   // back beside Help
      {0, {false, 93, 181}},
  };
  for (const auto& c : cases) {
    dlg->SetHelpContext(c.helpContext);
    dlg->Execute(u"Filter", text, u"Name des Filters");
    EXPECT_EQ(shown.help, c.expected.help) << c.helpContext;
    EXPECT_EQ(shown.ok, c.expected.ok) << c.helpContext;
    EXPECT_EQ(shown.cancel, c.expected.cancel) << c.helpContext;
  }
  TVR_IDS::Unload();
  EXPECT_NE(QxTest::FileDescription(tmp.file("editstring.png")).find("PNG image data, 280 x 107"), std::string::npos)
      << QxTest::FileDescription(tmp.file("editstring.png"));
}

}  // namespace
