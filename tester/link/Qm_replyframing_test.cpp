// Judging received texts without a port: the error answer, the reply wrapper, the status.
#include <gtest/gtest.h>

#include <string>

#include "tester/files/Qm_testerfiles.h"
#include "tester/link/Qm_driver.h"
#include "testsupport/InstallTree.h"
#include "tester/xml/Xml_readwriter.h"

namespace {

using System::AnsiString;

// The engine parses through a file in the add-in's temporary folder of a test installation.
class ReplyFraming : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder())); }
  QxTest::InstallTree tree;
};

TEST_F(ReplyFraming, ReceivedTextsAreJudgedAndUnwrapped) {
  struct Case {
    const char* received;
    bool ok;
    const char* reply;  // the reply before the call is "before"
  } cases[] = {
      {"0;Q724A\n", true, "0;Q724A"},
      {"0;Q724A\n\n", true, "0;Q724A\n"},  // exactly one line feed goes
      {"200\n", false, "200\n"},           // the error answer, kept raw
      {"200", false, "200"},
      {"3;x\n200\n", false, "3;x\n200\n"},  // "200" as the last line
      {"0;200\n", true, "0;200"},          // a value of 200 is no error
      {"<QUORVATIX_M>\n<A v=\"200\n\"/>\n</QUORVATIX_M>\n", true, "<QUORVATIX_M>\n<A v=\"200\n\"/>\n</QUORVATIX_M>"},
      {"<reply><ERROR>0</ERROR><DATA><![CDATA[abc]]></DATA></reply>\n", true, "abc"},
      {"<reply><ERROR>5</ERROR><DATA><![CDATA[abc]]></DATA></reply>\n", false, "before"},
      {"<reply><ERROR>x</ERROR></reply>", false, "before"},
      {"<reply><ERROR>0</ERROR></reply>\n", true, "before"},
      {"<reply><DATA><![CDATA[no error element]]></DATA></reply>", true, "no error element"},
      {"\x01noise>><reply><ERROR>0</ERROR><DATA><![CDATA[abc\n]]></DATA></reply>", true, "abc"},
      {"garbage</reply>", false, "before"},
      {"<reply><ERROR>0</ERR></reply>", false, "before"},  // does not parse: a failed try
      {"<reply>", true, "<reply>"},                        // no complete wrapper: plain text
  };
  XML::TDLG_XMLReadWriter parser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    AnsiString reply = "before";
    EXPECT_EQ(QUORV_M::EvaluateReplyText(c.received, reply, &parser), c.ok);
    EXPECT_EQ(std::string(reply.c_str()), c.reply);
  }
}

TEST_F(ReplyFraming, WithoutAParserTheWrapperIsTakenAsItStands) {
  AnsiString reply;
  EXPECT_TRUE(QUORV_M::EvaluateReplyText("x<reply><ERROR>5</ERROR></reply>\n", reply, nullptr));
  EXPECT_EQ(std::string(reply.c_str()), "<reply><ERROR>5</ERROR></reply>");
}

TEST_F(ReplyFraming, StatusIsTakenOffThePlainAnswer) {
  struct Case {
    const char* reply;
    bool ok;
    const char* value;
  } cases[] = {
      {"0;Q724A", true, "Q724A"}, {"1;Q724A", false, "Q724A"}, {"0", true, ""},       {"0;", true, ""},
      {"0;a;b", true, "a;b"},     {";x", false, "x"},          {"", false, ""},       {"abc", false, ""},
      {"-0;x", true, "x"},        {" 0;x", true, "x"},        {"01;x", false, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    AnsiString reply = c.reply;
    EXPECT_EQ(QUORV_M::CDriver::CheckReplyStatus(reply), c.ok);
    EXPECT_EQ(std::string(reply.c_str()), c.value);
  }
}

}  // namespace
