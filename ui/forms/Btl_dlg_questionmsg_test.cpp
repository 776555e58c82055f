#include "ui/forms/Btl_dlg_questionmsg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/textrepo/TextRepo.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestTemp.h"

namespace {

using Vcl::UiDriver;

TEST(QuestionMsg, AnswersAndTheDetailMemo) {
  QxTest::TempDir tmp;
  std::filesystem::create_directories(tmp.file("en"));
  QxTest::WriteBytes(tmp.file("en/q.ids"),
                     "[ids_QH]\nIDS_YES=Yes\nIDS_NO=No\nIDS_CANCEL=Cancel\n"
                     "[ids_Test]\nkQ=Save the changes?\nkD=Two filters were changed.\n");
  ASSERT_TRUE(TVR_IDS::Load(tmp.upath(), u"en"));
  Application->SetTitle(u"Prüfstand");
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  gDLG_QuestionMsg.CreateForm();
  TDLG_QuestionMsg* dlg = DLG_QuestionMsg;
  EXPECT_EQ(dlg->Caption(), u"Prüfstand");
  EXPECT_EQ(dlg->fBtn_Yes->Caption(), u"Yes");
  EXPECT_EQ(dlg->fBtn_No->Caption(), u"No");

  struct Seen {
    UnicodeString question;
    bool memo = false;
    UnicodeString detail;
  } seen;
  std::function<void(Vcl::Forms::TCustomForm*)> answer;
  driver.OnModal(u"DLG_QuestionMsg", [&](Vcl::Forms::TCustomForm* form) {
    auto* d = static_cast<TDLG_QuestionMsg*>(form);
    seen = {d->fLabel->Caption(), d->fMemo->Visible(), d->fMemo->Text()};
    answer(form);
  });
  struct Case {
    const char16_t* detailKey;
    std::function<void(Vcl::Forms::TCustomForm*)> answer;
    int result;
    bool memo;
    const char16_t* detail;
  } cases[] = {
      {u"kD",
       [&](Vcl::Forms::TCustomForm* f) {
         EXPECT_TRUE(UiDriver::Grab(f, tmp.ufile("question.png")));
         UiDriver::PressKey(f, VK_ESCAPE);
       },
       mrNo, true, u"Two filters were changed."},
      {u"", [](Vcl::Forms::TCustomForm* f) { UiDriver::PressKey(f, VK_RETURN); }, mrYes, false, u""},
      // the memo comes back after a call without detail
      {u"kD", [](Vcl::Forms::TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"DLG_QuestionMsg.fBtn_Cancel")); }, mrCancel,
       true, u"Two filters were changed."},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    EXPECT_EQ(dlg->Execute(u"ids_Test", u"kQ", c.detailKey), c.result);
    EXPECT_EQ(seen.question, u"Save the changes?");
    EXPECT_EQ(seen.memo, c.memo);
    EXPECT_EQ(seen.detail, UnicodeString(c.detail));
  }
  gDLG_QuestionMsg.Free();
  TVR_IDS::Unload();
  EXPECT_NE(QxTest::FileDescription(tmp.file("question.png")).find("PNG image data, 429 x 190"), std::string::npos)
      << QxTest::FileDescription(tmp.file("question.png"));
}

}  // namespace
