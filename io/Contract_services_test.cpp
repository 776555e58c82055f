// What the settings, streams and base units rely on in the system services and the
// message boxes: one group per interface family.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_folder_trees.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_createprocess.h"
#include "system/win/Win_error.h"
#include "testsupport/TestTemp.h"
#include "ui/draw/Btl_msgbox.h"

namespace {

using System::UnicodeString;
using Vcl::Forms::Application;

// Gives the comparisons plain UTF-8, which also prints readably when one fails.
std::string U8(const UnicodeString& text) { return text.ToUtf8(); }

TEST(ContractServices, PathTexts) {
  struct Row {
    // Filled while the table is built, so all calls have run before the first comparison. The rows
    // cover the empty text, a delimiter already there in either style, and the removal of only the
    // last extension.
    UnicodeString got;
    const char* want;
  } rows[] = {
      {BTL::AddPathDelimiter(u""), ""},
      {BTL::AddPathDelimiter(u"/a/b"), "/a/b/"},
      {BTL::AddPathDelimiter(u"/a/b/"), "/a/b/"},
      {BTL::AddPathDelimiter(u"c:\\x\\"), "c:\\x\\"},
      {BTL::ExtractFileName(u"/a/b/name.tar.gz", false), "name.tar.gz"},
      {BTL::ExtractFileName(u"/a/b/name.tar.gz", true), "name.tar"},
      {BTL::ExtractFileName(u"name", true), "name"},
      {BTL::ExtractFileName(u"", true), ""},
      {BTL::ExtractFilePath(u""), ""},
      {BTL::ExtractFilePath(u"name.ini"), ""},
      {BTL::ExtractFilePath(u"/a/b/name.ini"), "/a/b/"},
  };
  for (const Row& r : rows) EXPECT_EQ(U8(r.got), r.want);

  // A relative folder becomes absolute.
  QxTest::TempDir tmp;
  // The current folder belongs to the whole process, so it is remembered here and set back at the
  // end for the tests that follow.
  UnicodeString here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(tmp.upath()));
  EXPECT_EQ(U8(BTL::ExtractFilePath(u"sub/name.ini")), tmp.file("sub/"));
  SetCurrentDir(here);
}

TEST(ContractServices, FileTestsAndListings) {
  QxTest::TempDir tmp;
  // Three names match "*.ini" and one does not; the folder dir.ini added below matches by name but
  // is no file.
  for (const char* f : {"a.ini", "b.ini", "x.txt", "ro.ini"}) QxTest::WriteBytes(tmp.file(f), "x");
  ::chmod(tmp.file("ro.ini").c_str(), 0444);
  ::mkdir(tmp.file("dir.ini").c_str(), 0755);
  ::symlink(tmp.file("ro.ini").c_str(), tmp.file("link").c_str());

  struct Row {
    const char* name;
    // A folder counts as neither an existing nor a read-only file. The link reports the state of
    // the file it points to.
    bool exists, readOnly;
  } rows[] = {
      {"a.ini", true, false}, {"ro.ini", true, true},    {"link", true, true},
      {"dir.ini", false, false}, {"missing", false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BTL::FileExists(tmp.ufile(r.name)), r.exists) << r.name;
    EXPECT_EQ(BTL::FileReadOnly(tmp.ufile(r.name)), r.readOnly) << r.name;
  }

  // Folders are left out; read-only and hidden files are listed.
  System::Classes::TStringList list;
  // An entry from before must be gone after the call, which shows that GetFiles replaces the
  // list's content.
  list.Add(u"stale");
  UnicodeString folder(tmp.path().c_str());  // no final delimiter
  EXPECT_TRUE(BTL::GetFiles(folder, u"*.ini", &list));
  // The order of a folder listing is not fixed, so the names are sorted before they are compared.
  list.Sort();
  EXPECT_EQ(U8(list.CommaText()), "a.ini,b.ini,ro.ini");
  // No match gives false and an emptied list, although the call before had filled it.
  EXPECT_FALSE(BTL::GetFiles(folder, u"*.none", &list));
  EXPECT_EQ(list.Count(), 0);
  ::chmod(tmp.file("ro.ini").c_str(), 0644);
}

TEST(ContractServices, ProcessesAndLastErrors) {
  QxTest::TempDir tmp;
  ASSERT_EQ(::mkdir(tmp.file("app").c_str(), 0755), 0);
  // The script writes its working folder and its second argument to the path given as the first
  // argument. The brackets make it visible if "a b" arrives split into two.
  QxTest::WriteBytes(tmp.file("app/run"), "#!/bin/sh\n{ pwd; printf '[%s]' \"$2\"; } > \"$1\"\n");
  ::chmod(tmp.file("app/run").c_str(), 0755);
  // The pipe must exist before the program starts, or the script's redirection would create an
  // ordinary file there.
  ASSERT_EQ(::mkfifo(tmp.file("out").c_str(), 0600), 0);
  UnicodeString app = tmp.ufile("app/run");
  // The line starts with the program itself, so the pipe's path becomes $1 and "a b" becomes $2.
  UnicodeString line = u"\"" + app + u"\" \"" + tmp.ufile("out") + u"\" \"a b\"";
  WIN::ExecApplication(app.c_str(), line.c_str(), 1);
  std::string out;
  // Opening a pipe for reading waits until the script opens it for writing, so no sleep or polling
  // is needed.
  int fd = ::open(tmp.file("out").c_str(), O_RDONLY);
  char buf[256];
  // Reads until 0, which comes once the script has closed its end; one read might return only part
  // of the output.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  ::close(fd);
  EXPECT_EQ(out, tmp.path() + "/app\n[a b]");  // the program's folder is the working folder

  UnicodeString missing = tmp.ufile("app/none");
  EXPECT_THROW(WIN::ExecApplication(missing.c_str(), u"none", 1), WIN::XLastError);

  ::SetLastError(0);
  EXPECT_NO_THROW(WIN::ThrowLastError());
  ::SetLastError(5);
  // Caught by hand because the message is compared too, which EXPECT_THROW alone does not allow.
  try {
    WIN::ThrowLastError();
    ADD_FAILURE() << "no exception";
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.Message, WIN::GetSystemMessage(5));
  }

  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  // Once the application is terminating, the same error is shown in a box and not thrown; the
  // scripted driver records that box.
  Application->Terminate();
  ::SetLastError(5);
  EXPECT_NO_THROW(WIN::ThrowLastError());
  // Undone before the checks: a failing ASSERT leaves the test at once, and the global Application
  // would stay terminated for later tests.
  Application->ResetTerminated();
  ::SetLastError(0);
  // An ASSERT, since the lines below index the log and need the entry to exist.
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].caption, u"LastError");
  EXPECT_EQ(ui.Log()[0].flags & 0xF0, 0x10);  // stop icon
  EXPECT_EQ(ui.Log()[0].text, WIN::GetSystemMessage(5));
}

TEST(ContractServices, MessageBoxes) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  Application->SetTitle(u"Tester");
  // The answer is queued before the call, and the box function has to hand it back unchanged.
  ui.Push(1);
  EXPECT_EQ(BTL::MessageBox1(u"Careful", 0x30), 1);
  ui.Push(6);
  EXPECT_EQ(CMsgBoxExRep::MessageBox1(u"Sure?", 48), 6);
  ASSERT_EQ(ui.Log().size(), 2u);
  for (const Vcl::UiEvent& e : ui.Log()) {
    EXPECT_EQ(e.caption, u"Tester");
    // One call passes 0x30 and the other 48, the same number, so both entries must carry equal
    // flags.
    EXPECT_EQ(e.flags, 48);
  }
  EXPECT_EQ(ui.Log()[0].text, u"Careful");
  EXPECT_EQ(ui.Log()[1].text, u"Sure?");
}

}  // namespace
