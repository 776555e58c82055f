#include "system/win/Btl_mapi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

class SendEMail : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Win::SetMailSink([this](const Win::MailCall& c) {
      calls_.push_back(c);
      return result_;
    });
  }
  void TearDown() override {
    Win::SetMailSink(previous_);
    TVR_IDS::Unload();
  }
  int Send(const AnsiString& address2, bool dialog) {
    return BTL::SendEMail("Report", "All fine.", "Me", "me@example.org", "Ann", "SMTP:ann@example.org", "Bob",
                          address2, dialog);
  }

  std::vector<Win::MailCall> calls_;
  ULONG result_ = SUCCESS_SUCCESS;
  Win::MailSink previous_;
  Vcl::ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(SendEMail, OneOrTwoRecipientsAndTheDialogFlags) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  EXPECT_EQ(Send("", true), 0);
  EXPECT_EQ(Send("bob@example.org", false), 0);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].to, std::vector<std::string>{"ann@example.org"});
  EXPECT_EQ(calls_[0].flags, MAPI_LOGON_UI | MAPI_DIALOG);
  EXPECT_EQ(calls_[0].subject, "Report");
  EXPECT_EQ(calls_[0].body, "All fine.");
  EXPECT_EQ(calls_[0].originatorAddress, "me@example.org");
  EXPECT_EQ(calls_[0].uiParam, ULONG_PTR(Vcl::Forms::Application->Handle()));
  EXPECT_EQ(calls_[1].to, (std::vector<std::string>{"ann@example.org", "bob@example.org"}));
  EXPECT_EQ(calls_[1].flags, 0u);
  EXPECT_TRUE(driver_.Log().empty());  // success shows nothing
}

TEST_F(SendEMail, AFailureShowsTheTextOfItsResult) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  _g_IDS->SetSect(u"ids_QH");
  struct Case {
    ULONG result;
    const char16_t* key;
  } cases[] = {
      {MAPI_USER_ABORT, u"kIDS_MAPI_E_USER_ABORT"},
      {MAPI_E_FAILURE, u"kIDS_MAPI_E_FAILURE"},
      {MAPI_E_LOGIN_FAILURE, u"kIDS_MAPI_E_LOGIN_FAILURE"},
      {MAPI_E_INSUFFICIENT_MEMORY, u"kIDS_MAPI_E_INSUFFICIENT_MEMORY"},
      {MAPI_E_TOO_MANY_FILES, u"kIDS_MAPI_E_TOO_MANY_FILES"},
      {MAPI_E_TOO_MANY_RECIPIENTS, u"kIDS_MAPI_E_TOO_MANY_RECIPIENTS"},
      {MAPI_E_ATTACHMENT_NOT_FOUND, u"kIDS_MAPI_E_ATTACHMENT_NOT_FOUND"},
      {MAPI_E_ATTACHMENT_OPEN_FAILURE, u"kIDS_MAPI_E_ATTACHMENT_OPEN_FAILURE"},
      {MAPI_E_UNKNOWN_RECIPIENT, u"kIDS_MAPI_E_UNKNOWN_RECIPIENT"},
      {MAPI_E_BAD_RECIPTYPE, u"kIDS_MAPI_E_BAD_RECIPTYPE"},
      {MAPI_E_TEXT_TOO_LARGE, u"kIDS_MAPI_E_TEXT_TOO_LARGE"},
      {MAPI_E_AMBIGUOUS_RECIPIENT, u"kIDS_MAPI_E_AMBIGUOUS_RECIPIENT"},
      {26, u"kIDS_MAPI_E_FAILURE"},  // any other result
  };
  for (const Case& c : cases) {
    result_ = c.result;
    driver_.ClearLog();
    EXPECT_EQ(Send("", false), int(c.result));
    ASSERT_EQ(driver_.Log().size(), 1u) << c.result;
    const Vcl::UiEvent& shown = driver_.Log()[0];
    EXPECT_EQ(shown.kind, Vcl::UiKind::MessageDlg);
    EXPECT_EQ(shown.text, _g_IDS->ValueS(u"ids_BTL", c.key)) << c.result;
    EXPECT_TRUE(_g_IDS->HasKey(u"ids_BTL", c.key)) << c.result;
    EXPECT_EQ(shown.flags, int(Vcl::Dialogs::mtError));
  }
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_BTL");
}

TEST_F(SendEMail, WithoutRepositoryNothingIsShown) {
  result_ = MAPI_E_FAILURE;
  EXPECT_EQ(Send("", false), int(MAPI_E_FAILURE));
  EXPECT_TRUE(driver_.Log().empty());
}

TEST_F(SendEMail, NoMailClientGivesAFailureAndItsDialog) {
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  Win::SetMailSink(nullptr);
  QxTest::TempDir empty;
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", empty.path().c_str(), 1);
  int result = Send("", false);
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(result, int(MAPI_E_FAILURE));
  ASSERT_EQ(driver_.Log().size(), 1u);
  EXPECT_EQ(driver_.Log()[0].text, _g_IDS->ValueS(u"ids_BTL", u"kIDS_MAPI_E_FAILURE"));
}

}  // namespace
