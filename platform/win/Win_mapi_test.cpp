/*
 * Checks MapiSendMail at two levels: a recorder in place of the client shows the collected call
 * and its argument list, and a fake xdg-email on PATH shows what a started process receives and
 * how its exit code is translated. Both helpers change process-wide state, the sink or PATH, and
 * put it back in their destructors, so each has to go out of scope before another test relies on
 * the default.
 */
#include "platform/win/Win_mapi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "testsupport/TestTemp.h"

namespace {

// The casts only satisfy the record's non-const fields; MapiSendMail reads the texts and does not
// write them.
MapiRecipDesc Recip(ULONG cls, const char* name, const char* address) {
  return MapiRecipDesc{0, cls, const_cast<LPSTR>(name), const_cast<LPSTR>(address), 0, nullptr};
}

// The message keeps pointers to the caller's arrays, so these must live until the send is done.
MapiMessage Message(const char* subject, const char* text, MapiRecipDesc* recips, ULONG count,
                    MapiFileDesc* files = nullptr, ULONG fileCount = 0, MapiRecipDesc* from = nullptr) {
  return MapiMessage{0, const_cast<LPSTR>(subject), const_cast<LPSTR>(text), nullptr, nullptr, nullptr, 0,
                     from, count, recips, fileCount, files};
}

// Captures the calls for the length of a test.
class Recorder {
 public:
  Recorder() {
    // The lambda holds this, so a Recorder must stay where it was built. It reads result at the
    // time of the call, which lets a test set the answer after construction.
    previous_ = Win::SetMailSink([this](const Win::MailCall& c) {
      calls.push_back(c);
      return result;
    });
  }
  ~Recorder() { Win::SetMailSink(previous_); }
  std::vector<Win::MailCall> calls;
  ULONG result = SUCCESS_SUCCESS;

 private:
  Win::MailSink previous_;
};

TEST(Mapi, TheRecorderGetsTheCallAsTheClientWould) {
  QxTest::TempDir temp;
  QxTest::WriteBytes(temp.file("report.txt"), "x");
  std::string attach = temp.file("report.txt");
  MapiFileDesc file{0, 0, ULONG(-1), attach.data(), const_cast<LPSTR>("report.txt"), nullptr};
  MapiRecipDesc from = Recip(MAPI_ORIG, "Me", "me@example.org");
  MapiRecipDesc to[] = {Recip(MAPI_TO, "Ann", "SMTP:ann@example.org"), Recip(MAPI_CC, "Bob", "smtp:bob@example.org"),
                        Recip(MAPI_BCC, "", "eve@example.org"), Recip(MAPI_TO, "Cy", "cy@example.org")};
  // The bytes FC and DF are ü and ß in cp1252. The literal is split before "e" because "e" is a
  // hex digit and would otherwise become part of the escape.
  MapiMessage m = Message("Gr\xFC\xDF" "e", "line 1\r\nline \"2\"; $(x)", to, 4, &file, 1, &from);

  Recorder rec;
  // A value the client path does not return here shows that the sink's own result comes back
  // unchanged.
  rec.result = MAPI_USER_ABORT;
  EXPECT_EQ(MapiSendMail(0, 0x1234, &m, MAPI_LOGON_UI | MAPI_DIALOG, 0), MAPI_USER_ABORT);
  ASSERT_EQ(rec.calls.size(), 1u);
  const Win::MailCall& c = rec.calls[0];
  EXPECT_EQ(c.uiParam, 0x1234u);
  // MAPI_LOGON_UI 1 + MAPI_DIALOG 8 = 9; the flags are passed on whole.
  EXPECT_EQ(c.flags, 9u);
  EXPECT_EQ(c.subject, "Gr\u00fc\u00dfe");
  EXPECT_EQ(c.originatorAddress, "me@example.org");
  // The order within a class is kept although a CC and a BCC recipient stand between the two.
  EXPECT_EQ(c.to, (std::vector<std::string>{"ann@example.org", "cy@example.org"}));
  EXPECT_EQ(c.argv, (std::vector<std::string>{"xdg-email", "--utf8", "--cc", "bob@example.org", "--bcc", "eve@example.org",
                                              "--subject", "Gr\u00fc\u00dfe", "--body", "line 1\r\nline \"2\"; $(x)",
                                              "--attach", attach, "ann@example.org", "cy@example.org"}));
}

TEST(Mapi, RefusedMessagesNeverReachTheClient) {
  QxTest::TempDir temp;
  // Only the path is made; no file is written there, so stat fails.
  std::string missing = temp.file("missing.txt");
  MapiFileDesc file{0, 0, 0, missing.data(), nullptr, nullptr};
  // One recipient per case, so each result has a single cause. The case with flags 9 shows that
  // MAPI_DIALOG excuses a missing address but not a forbidden character.
  struct Case {
    MapiRecipDesc recip;
    FLAGS flags;
    bool withFile;
    ULONG expected;
  } cases[] = {
      {Recip(MAPI_ORIG, "x", "x@example.org"), 0, false, MAPI_E_BAD_RECIPTYPE},
      {Recip(MAPI_TO, "x", "-x@example.org"), 0, false, MAPI_E_UNKNOWN_RECIPIENT},  // would read as an option
      {Recip(MAPI_TO, "x", "x@example.org?attach=/etc/passwd"), 0, false, MAPI_E_UNKNOWN_RECIPIENT},
      {Recip(MAPI_TO, "x", "x@example.org&cc=y"), 9, false, MAPI_E_UNKNOWN_RECIPIENT},
      {Recip(MAPI_TO, "x", "x y@example.org"), 0, false, MAPI_E_UNKNOWN_RECIPIENT},
      {Recip(MAPI_TO, "x", ""), 0, false, MAPI_E_UNKNOWN_RECIPIENT},  // nothing to send to
      {Recip(MAPI_TO, "x", "x@example.org"), 0, true, MAPI_E_ATTACHMENT_NOT_FOUND},
  };
  Recorder rec;
  for (Case& c : cases) {
    MapiMessage m = Message("s", "t", &c.recip, 1, c.withFile ? &file : nullptr, c.withFile ? 1 : 0);
    EXPECT_EQ(MapiSendMail(0, 0, &m, c.flags, 0), c.expected) << (c.recip.lpszAddress ? c.recip.lpszAddress : "");
  }
  // Checked after the whole loop: one call that slipped through in any case would show here.
  EXPECT_TRUE(rec.calls.empty());

  // With the dialog the user fills in a missing address.
  MapiRecipDesc blank = Recip(MAPI_TO, "Someone", "");
  // The blank recipient is skipped and the empty body adds no --body, which leaves only the
  // subject in the argument list.
  MapiMessage m = Message("s", "", &blank, 1);
  EXPECT_EQ(MapiSendMail(0, 0, &m, MAPI_DIALOG, 0), SUCCESS_SUCCESS);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].argv, (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "s"}));
}

// A stand-in xdg-email on PATH that writes its arguments, NUL-separated, to a file.
class FakeClient {
 public:
  explicit FakeClient(int exitCode) {
    // NUL separates the arguments because they may contain newlines but can never contain a NUL.
    // The script writes them before it exits, so they can be read even for a failing exit code.
    QxTest::WriteBytes(temp_.file("xdg-email"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                                                    temp_.file("args") + "\"\nexit " + std::to_string(exitCode) + "\n");
    ::chmod(temp_.file("xdg-email").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied at once, since setenv may invalidate the pointer from getenv. An unset PATH stays
    // nullopt, so the destructor can tell it from an empty one and unset it again.
    if (path) oldPath_ = path;
    ::setenv("PATH", (temp_.path() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
  }
  ~FakeClient() {
    if (oldPath_)
      ::setenv("PATH", oldPath_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  std::vector<std::string> Args() const {
    std::string all = QxTest::ReadBytes(temp_.file("args"));
    std::vector<std::string> args;
    // Each argument ends with a NUL, so two in a row give an empty argument and the loop stops
    // after the last one.
    for (size_t start = 0, end; (end = all.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(all.substr(start, end - start));
    return args;
  }

 private:
  // The directory is removed only after the destructor body has taken it off PATH.
  QxTest::TempDir temp_;
  std::optional<std::string> oldPath_;
};

TEST(Mapi, TheClientGetsEachTextAsOneArgumentWithoutAShell) {
  MapiRecipDesc to = Recip(MAPI_TO, "Ann", "ann@example.org");
  MapiMessage m = Message("$(touch pwned)", "a; b | c\n`d` 'e'", &to, 1);
  {
    // The block ends this client before the loop below puts others on PATH.
    FakeClient client(0);
    EXPECT_EQ(MapiSendMail(0, 0, &m, 0, 0), SUCCESS_SUCCESS);
    // The program name is absent because "$@" starts after it. Quotes, backticks and the newline
    // arriving intact show that no shell split or expanded the texts.
    EXPECT_EQ(client.Args(), (std::vector<std::string>{"--utf8", "--subject", "$(touch pwned)", "--body",
                                                       "a; b | c\n`d` 'e'", "ann@example.org"}));
  }
  // Exit code 2 alone has a meaning of its own; 3 and 4 stand for the default branch.
  struct Case {
    int exitCode;
    ULONG expected;
  } cases[] = {{2, MAPI_E_ATTACHMENT_NOT_FOUND}, {3, MAPI_E_FAILURE}, {4, MAPI_E_FAILURE}};
  for (const Case& c : cases) {
    FakeClient client(c.exitCode);
    EXPECT_EQ(MapiSendMail(0, 0, &m, 0, 0), c.expected) << c.exitCode;
  }
}

TEST(Mapi, NoMailClientIsAFailure) {
  // With an empty directory as the whole PATH the start cannot succeed, whether the spawn itself
  // reports it or the child exits with an error.
  QxTest::TempDir empty;
  std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", empty.path().c_str(), 1);
  MapiRecipDesc to = Recip(MAPI_TO, "Ann", "ann@example.org");
  MapiMessage m = Message("s", "t", &to, 1);
  EXPECT_EQ(MapiSendMail(0, 0, &m, 0, 0), MAPI_E_FAILURE);
  ::setenv("PATH", old.c_str(), 1);
}

}  // namespace
