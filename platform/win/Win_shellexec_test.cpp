/*
 * Tests for the shell calls that launch programs, run without starting any. The ShellExecute
 * fixture swaps the spawn for a recorder that stores each argument vector and folder, so a test
 * can compare exact strings and choose whether the launch succeeds. FindExecutable needs no
 * recorder, as its answer comes back in a buffer.
 */
#include "platform/win/Win_shellexec.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_string.h"
#include "testsupport/TestTemp.h"

namespace {

struct Launch {
  std::vector<std::u16string> argv;
  std::u16string folder;
};

class ShellExecute : public ::testing::Test {
 protected:
  // The old launcher is kept because the replacement captures this and must not outlive the
  // fixture; TearDown puts it back.
  void SetUp() override {
    old = Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string& folder) {
      launches.push_back({argv, folder});
      return accept;
    });
    QxTest::WriteBytes(tmp.file("doc.txt"), "x");
    // The execute bit set next makes this a program to the code under test; doc.txt stays a plain
    // document.
    QxTest::WriteBytes(tmp.file("prog"), "#!/bin/sh\n");
    ::chmod(tmp.file("prog").c_str(), 0755);
  }
  void TearDown() override { Win::SetShellLauncher(old); }
  // The HINSTANCE result carries a number, not a handle, so it is cast back for comparing with 32
  // and the SE_ERR codes.
  intptr_t Exec(LPCWSTR verb, const std::u16string& file, LPCWSTR params = nullptr, LPCWSTR folder = nullptr) {
    return reinterpret_cast<intptr_t>(::ShellExecuteW(nullptr, verb, file.c_str(), params, folder, 1));
  }
  std::u16string U(const std::string& s) { return System::UnicodeString(s.c_str()).c_str(); }

  QxTest::TempDir tmp;
  Win::ShellLauncher old;
  std::vector<Launch> launches;
  // What the recorder answers; false plays a program that did not start.
  bool accept = true;
};

TEST_F(ShellExecute, HandsTheExactStringsToTheOpener) {
  struct Case {
    LPCWSTR verb;
    std::u16string file;
    std::vector<std::u16string> argv;
  } cases[] = {
      {u"open", u"https://example.org/a?b=c d;$(x)", {u"xdg-open", u"https://example.org/a?b=c d;$(x)"}},
      {nullptr, u"mailto:a@b.c?subject=x%20y", {u"xdg-open", u"mailto:a@b.c?subject=x%20y"}},
      {u"open", U(tmp.file("doc.txt")), {u"xdg-open", U(tmp.file("doc.txt"))}},
      {u"explore", U(tmp.path()), {u"xdg-open", U(tmp.path())}},
      {u"print", U(tmp.file("doc.txt")), {u"lp", U(tmp.file("doc.txt"))}},
  };
  // The address with a space, ";" and "$(x)" must arrive as one unchanged argument, with nothing
  // split or expanded.
  for (const auto& c : cases) {
    launches.clear();
    EXPECT_GT(Exec(c.verb, c.file), 32);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].argv, c.argv);
  }
}

TEST_F(ShellExecute, RunsProgramsWithSplitParametersInTheFolder) {
  // Quotes group "b c" into one argument and are dropped, while ";rm" stays ordinary text.
  EXPECT_GT(Exec(u"open", U(tmp.file("prog")), u"a \"b c\" ;rm", u"/tmp"), 32);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].argv, (std::vector<std::u16string>{U(tmp.file("prog")), u"a", u"b c", u";rm"}));
  EXPECT_EQ(launches[0].folder, u"/tmp");
}

TEST_F(ShellExecute, ErrorsAreWindowsCodes) {
  EXPECT_EQ(Exec(u"open", U(tmp.file("missing.txt"))), SE_ERR_FNF);
  EXPECT_EQ(Exec(u"open", U(tmp.file("nofolder/missing.txt"))), SE_ERR_PNF);
  // "explore" wants a folder, so an existing plain file counts as not found.
  EXPECT_EQ(Exec(u"explore", U(tmp.file("doc.txt"))), SE_ERR_FNF);
  EXPECT_EQ(Exec(u"edit", U(tmp.file("doc.txt"))), SE_ERR_NOASSOC);
  EXPECT_EQ(Exec(u"open", u""), SE_ERR_FNF);
  // This check comes before the refused launch below, since the recorder stores that one too.
  EXPECT_TRUE(launches.empty());
  accept = false;
  EXPECT_EQ(Exec(u"open", U(tmp.file("doc.txt"))), SE_ERR_NOASSOC);
}

TEST(FindExecutable, ProgramItselfOrTheOpener) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("prog"), "#!/bin/sh\n");
  ::chmod(tmp.file("prog").c_str(), 0755);
  WCHAR result[MAX_PATH];
  System::UnicodeString prog = tmp.ufile("prog");
  EXPECT_GT(reinterpret_cast<intptr_t>(::FindExecutableW(prog.c_str(), nullptr, result)), 32);
  EXPECT_EQ(System::UnicodeString(result), prog);
  // A relative name is looked up in the given folder, and the full path comes back.
  EXPECT_GT(reinterpret_cast<intptr_t>(::FindExecutableW(u"prog", tmp.upath().c_str(), result)), 32);
  EXPECT_EQ(System::UnicodeString(result), prog);
  System::UnicodeString missing = tmp.ufile("none.txt");
  EXPECT_EQ(reinterpret_cast<intptr_t>(::FindExecutableW(missing.c_str(), nullptr, result)), SE_ERR_FNF);
  // The buffer still held the program's path, so this shows that a failed search clears it.
  EXPECT_EQ(result[0], 0);
}

}  // namespace
