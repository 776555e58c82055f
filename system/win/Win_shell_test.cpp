#include "system/win/Win_shell.h"

#include <gtest/gtest.h>

#include "system/win/Win_error.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace {

class ShellCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    old = Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      urls.push_back(UnicodeString(argv.back()));
      return true;
    });
  }
  void TearDown() override { Win::SetShellLauncher(old); }
  Win::ShellLauncher old;
  std::vector<UnicodeString> urls;
};

TEST_F(ShellCalls, OpenReturnsSuccessAndAMissingFileThrowsWithItsName) {
  QxTest::InstallTree tree;  // the error text comes from the product's folders
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("a.txt"), "x");
  EXPECT_GT(WIN::ShellOpen(tmp.ufile("a.txt")), 32);
  EXPECT_GT(WIN::ShellExplore(tmp.upath()), 32);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], tmp.ufile("a.txt"));
  UnicodeString missing = tmp.ufile("none.txt");
  try {
    WIN::ShellOpen(missing);
    FAIL() << "no exception";
  } catch (const WIN::XWinError& e) {
    EXPECT_EQ(e.ErrorCode(), 2u);
    EXPECT_TRUE(EndsStr(u"\n" + missing, e.Message)) << e.Message.ToUtf8();
  }
  EXPECT_THROW(WIN::FindExecutableW(missing), WIN::XWinError);
}

TEST_F(ShellCalls, LinksGetTheirSchemeOnlyWhenTheyHaveNone) {
  BTL::ExecHttp(u"www.example.org/x");
  BTL::ExecHttp(u"https://example.org/y");
  BTL::ExecHttp(u"HTTP://example.org/z");
  BTL::ExecHttp(u"localhost:8080/p");
  EXPECT_EQ(urls, (std::vector<UnicodeString>{u"http://www.example.org/x", u"https://example.org/y",
                                              u"HTTP://example.org/z", u"http://localhost:8080/p"}));
}

TEST_F(ShellCalls, MailAddressSubjectAndBodyAreEncoded) {
  struct Case {
    UnicodeString address, subject, body, url;
  } cases[] = {
      {u"a@b.c", u"", u"", u"mailto:a@b.c"},
      {u"a@b.c", u"Hi there", u"", u"mailto:a@b.c?subject=Hi%20there"},
      {u"a@b.c", u"", u"x&y", u"mailto:a@b.c?body=x%26y"},  // body alone starts the query
      {u"a@b.c", u"S?=&", u"l1\r\nl2 \u00e4", u"mailto:a@b.c?subject=S%3F%3D%26&body=l1%0D%0Al2%20%C3%A4"},
      {u"a@b.c?cc=evil@x", u"", u"", u"mailto:a@b.c%3Fcc=evil@x"},
  };
  for (const auto& c : cases) EXPECT_EQ(BTL::MailToUrl(c.address, c.subject, c.body), c.url) << c.url.ToUtf8();
  BTL::ExecEMailTo(u"a@b.c", u"T", u"B");
  BTL::ExecEMailTo(u"d@e.f");
  EXPECT_EQ(urls, (std::vector<UnicodeString>{u"mailto:a@b.c?subject=T&body=B", u"mailto:d@e.f"}));
}

TEST(ShellErrorMessage, TextsByResult) {
  UnicodeString two = WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(2), u"a.txt");
  EXPECT_TRUE(StartsStr(u"ShellExecute: a.txt\n\n", two)) << two.ToUtf8();
  EXPECT_TRUE(two.Pos(u"IDS_ShellExecute_ERROR_FILE_NOT_FOUND") > 0) << two.ToUtf8();
  EXPECT_EQ(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(40), u"a.txt"), u"");
  EXPECT_TRUE(StartsStr(u"ShellExecute\n\n", WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(-1), u"")));
  EXPECT_TRUE(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(12), u"").Pos(u"SE_UNKNOWN_ERR") > 0);
}

TEST(DragQueryFiles, EveryNameInOrderAndTheDropReleased) {
  HDROP drop = Win::CreateDropHandle({u"/x/a.txt", u"/y/\u00e4 b.doc", u"/z/c"});
  TStringList list;
  list.Add(u"old");
  WIN::DragQueryFiles(drop, &list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), u"/x/a.txt");
  EXPECT_EQ(list.Strings(1), u"/y/\u00e4 b.doc");
  EXPECT_EQ(list.Strings(2), u"/z/c");
  EXPECT_FALSE(Win::IsDropHandle(drop));
}

}  // namespace
