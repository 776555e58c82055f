/*
 * Checks path text handling, file and folder services, attribute mapping, mask search and
 * environment lookup, largely through tables of inputs with the exact expected text. The tests
 * that need files work on a real disk, in a temporary folder that the test or its fixture owns.
 * Paths go in with either "\" or "/" and are expected back with "/". The current folder and the
 * environment belong to the whole process, so a test that changes them has to put them back or
 * later tests would see the change.
 */
#include "platform/rtl/Rtl_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/rtl/Rtl_exception.h"
#include "testsupport/TestTemp.h"

using namespace System;
using namespace System::Sysutils;
using namespace System::Ioutils;

namespace {

// Results are compared as UTF-8, so the expected values can be plain literals and a failed check
// prints readable text.
std::string U8(const UnicodeString& s) { return ToUtf8(s); }
UnicodeString W(const std::string& utf8) { return UnicodeString(UTF8String(utf8.c_str())); }

// Keeps the permission bits together with set-id and sticky and drops the file type bits, so the
// result compares directly with a value such as 0444. stat follows links, so a link gives the mode
// of its target.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Restores the current folder after a test changed it.
class CurrentDirGuard {
 public:
  CurrentDirGuard() : saved_(std::filesystem::current_path()) {}
  ~CurrentDirGuard() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

}  // namespace

TEST(FilePaths, PartsWithBothDelimiters) {
  // The path part keeps its closing delimiter and the dir part loses it: "a\b/c.x" gives "a/b/"
  // and "a/b". Two rows keep it in both: the root "/", which would become empty, and "a//b", whose
  // dir stays "a//". The extension starts at the last dot of the name, so the dot in "dir.v2" does
  // not count.
  struct Case {
    const char16_t* in;
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {u"", "", "", "", ""},
      {u"name.txt", "", "", "name.txt", ".txt"},
      {u"C:\\dir.v2\\file", "C:/dir.v2/", "C:/dir.v2", "file", ""},  // dot in a folder name
      {u"/a/b.c/d.tar.gz", "/a/b.c/", "/a/b.c", "d.tar.gz", ".gz"},
      {u"a/b\\", "a/b/", "a/b", "", ""},
      {u"a\\b/c.x", "a/b/", "a/b", "c.x", ".x"},
      {u"/x", "/", "/", "x", ""},
      {u"/", "/", "/", "", ""},
      {u"a//b", "a//", "a//", "b", ""},
      {u".profile", "", "", ".profile", ".profile"},
      {u"dir/name.", "dir/", "dir", "name.", "."},
      {u"C:", "", "", "C:", ""},  // no drives
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.in));
    EXPECT_EQ(U8(ExtractFilePath(c.in)), c.path);
    EXPECT_EQ(U8(ExtractFileDir(c.in)), c.dir);
    EXPECT_EQ(U8(ExtractFileName(c.in)), c.name);
    EXPECT_EQ(U8(ExtractFileExt(c.in)), c.ext);
    // Empty for every row, "C:" included, which is also why that row comes back whole as the file
    // name.
    EXPECT_EQ(U8(ExtractFileDrive(c.in)), "");
  }
}

TEST(FilePaths, ChangeExtensionAndTrailingDelimiters) {
  // Only a dot in the last part is replaced. "a.d/b" has none there, so ".x" is appended;
  // "b.tar.gz" with an empty extension loses just ".gz".
  struct Case {
    const char16_t* in;
    const char16_t* ext;
    const char* want;
  } ext[] = {
      {u"a\\b.txt", u".bak", "a/b.bak"},
      {u"a.d/b", u".x", "a.d/b.x"},
      {u"b.tar.gz", u"", "b.tar"},
      {u"", u".x", ".x"},
  };
  for (const auto& c : ext) EXPECT_EQ(U8(ChangeFileExt(c.in, c.ext)), c.want) << U8(c.in);

  // Include adds a delimiter only when none is there, and turns empty text into "/". Exclude takes
  // off a single one, so "a//" becomes "a/", and it leaves the root alone.
  struct Trail {
    const char16_t* in;
    const char* incl;
    const char* excl;
  } trail[] = {
      {u"", "/", ""},         {u"a", "a/", "a"},       {u"a/", "a/", "a"},
      {u"a\\", "a/", "a"},    {u"/", "/", "/"},        {u"a//", "a//", "a/"},
  };
  for (const auto& c : trail) {
    SCOPED_TRACE(U8(c.in));
    EXPECT_EQ(U8(IncludeTrailingPathDelimiter(c.in)), c.incl);
    EXPECT_EQ(U8(IncludeTrailingBackslash(c.in)), c.incl);
    EXPECT_EQ(U8(ExcludeTrailingPathDelimiter(c.in)), c.excl);
  }
  // Positions count from 1: in "a\b" the delimiter is at 2. Position 0 lies before the text and
  // gives false instead of failing.
  EXPECT_TRUE(IsPathDelimiter(u"a\\b", 2));
  EXPECT_TRUE(IsPathDelimiter(u"a/b", 2));
  EXPECT_FALSE(IsPathDelimiter(u"a/b", 3));
  EXPECT_FALSE(IsPathDelimiter(u"a/b", 0));
}

TEST(FilePaths, ExpandResolvesDotsTextually) {
  QxTest::TempDir tmp;
  // Declared after tmp, so it is destroyed first and the process has left the temporary folder
  // before tmp goes away.
  CurrentDirGuard guard;
  ASSERT_TRUE(SetCurrentDir(W(tmp.path())));
  // The folder is read back instead of using tmp.path(), because the system reports it with links
  // resolved and the two texts may differ.
  const std::string cwd = U8(GetCurrentDir());
  EXPECT_EQ(cwd, std::filesystem::current_path().string());
  struct Case {
    const char16_t* in;
    // A std::string, unlike the literals of the other tables, because the relative rows are built
    // from cwd at run time.
    std::string want;
  } cases[] = {
      {u"/a/./b/../c", "/a/c"},
      {u"\\a\\b\\..\\..\\..\\x", "/x"},  // ".." above the root stays at the root
      {u"/a//b/", "/a/b/"},
      {u"/a/b/..", "/a"},
      {u"/", "/"},
      {u"f.txt", cwd + "/f.txt"},
      {u"../up", std::filesystem::path(cwd).parent_path().string() + "/up"},
      {u"sub\\not-there\\..\\g", cwd + "/sub/g"},
      {u"", ""},
  };
  // The row with "not-there" names a folder that was never created and still expands to "/sub/g"
  // under cwd: ".." removes the part before it as text, without asking the disk.
  for (const auto& c : cases) {
    EXPECT_EQ(U8(ExpandFileName(c.in)), c.want) << U8(c.in);
    EXPECT_EQ(U8(TPath::GetFullPath(c.in)), c.want) << U8(c.in);
  }
}

TEST(FilePaths, RelativePathAndTPathHelpers) {
  EXPECT_EQ(U8(ExtractRelativePath(u"/a/b/", u"/a/b/c/d.txt")), "c/d.txt");
  // The base counts up to its last delimiter, so "x.ini" is not a level. From "/a/b/" to
  // "/a/c/d.txt" the common part is "/a/", which leaves one "../" for "b" and then "c/d.txt".
  EXPECT_EQ(U8(ExtractRelativePath(u"/a/b/x.ini", u"/a/c/d.txt")), "../c/d.txt");
  EXPECT_EQ(U8(ExtractRelativePath(u"\\a\\b\\", u"/a/b/d.txt")), "d.txt");
  EXPECT_EQ(U8(ExtractRelativePath(u"/a/b/c/", u"/d.txt")), "../../../d.txt");

  EXPECT_EQ(U8(TPath::Combine(u"/a", u"b\\c")), "/a/b/c");
  EXPECT_EQ(U8(TPath::Combine(u"/a/", u"b")), "/a/b");
  // A second part that starts at the root replaces the first. In the next two checks an empty part
  // adds no delimiter.
  EXPECT_EQ(U8(TPath::Combine(u"/a", u"/abs")), "/abs");
  EXPECT_EQ(U8(TPath::Combine(u"", u"b")), "b");
  EXPECT_EQ(U8(TPath::Combine(u"a", u"")), "a");
  EXPECT_TRUE(TPath::IsExtendedPrefixed(u"\\\\?\\C:\\x"));
  EXPECT_TRUE(TPath::IsExtendedPrefixed(u"//?/x"));
  EXPECT_FALSE(TPath::IsExtendedPrefixed(u"\\\\server\\share"));
  // The prefix counts only with the delimiter after the "?".
  EXPECT_FALSE(TPath::IsExtendedPrefixed(u"\\\\?"));
  EXPECT_EQ(U8(TPath::GetFileName(u"a\\b.c")), "b.c");
  EXPECT_EQ(U8(TPath::GetExtension(u"a/b.c")), ".c");
  // A lone closing dot is no extension here, while ExtractFileExt returns "." for "name.".
  EXPECT_EQ(U8(TPath::GetExtension(u"a/b.")), "");
  EXPECT_EQ(U8(TPath::GetFileNameWithoutExtension(u"x.d/b.tar.gz")), "b.tar");
}

TEST(FilePaths, TempPathFollowsTmpdir) {
  const char* old = std::getenv("TMPDIR");
  // Copied before setenv runs, since the pointer from getenv may no longer be valid once the
  // variable changes.
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", "/var/tmp/x", 1);
  EXPECT_EQ(U8(TPath::GetTempPath()), "/var/tmp/x/");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(U8(TPath::GetTempPath()), "/tmp/");
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
}

TEST(FileServices, ForceDirectoriesCreatesParents) {
  QxTest::TempDir tmp;
  // One path covers three things: "\" as delimiter, a name outside ASCII and a closing "/". The
  // check on disk expects the name as UTF-8 bytes, C3 A4 for U+00E4.
  const UnicodeString deep = W(tmp.path()) + u"\\a\\b\u00E4\\c/";
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() + "/a/b\xC3\xA4/c"));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));  // present: true
  QxTest::WriteBytes(tmp.file("file"), "x");
  EXPECT_FALSE(ForceDirectories(tmp.ufile("file") + u"/sub"));  // a file in the way
  // An empty name throws, while a path that cannot be created only returns false.
  EXPECT_THROW(ForceDirectories(u""), EInOutError);
}

TEST(FileServices, CreateRemoveDeleteRename) {
  QxTest::TempDir tmp;
  const UnicodeString d = tmp.ufile("d");
  EXPECT_TRUE(CreateDir(d));
  EXPECT_FALSE(CreateDir(d));
  // CreateDir makes the last level only; "no" is missing, so the call fails where ForceDirectories
  // would create both.
  EXPECT_FALSE(CreateDir(tmp.ufile("no/such")));
  EXPECT_FALSE(FileExists(d));  // folders are not files
  EXPECT_FALSE(DeleteFile(d));  // nor deleted as files
  EXPECT_TRUE(RemoveDir(d));
  EXPECT_FALSE(DirectoryExists(d));

  QxTest::WriteBytes(tmp.file("f.txt"), "abc");
  QxTest::WriteBytes(tmp.file("g.txt"), "xyz");
  const UnicodeString f = W(tmp.path()) + u"\\f.txt";  // "\" is a delimiter
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_FALSE(FileExists(tmp.ufile("F.TXT")));  // names are exact
  // The plain POSIX rename would replace g.txt without a word, so the target's content is checked
  // as well as the result.
  EXPECT_FALSE(RenameFile(f, tmp.ufile("g.txt")));  // never replaces
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("g.txt")), "xyz");
  EXPECT_TRUE(RenameFile(f, tmp.ufile("h.txt")));
  EXPECT_FALSE(FileExists(f));
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("h.txt")), "abc");
  EXPECT_FALSE(RenameFile(f, tmp.ufile("i.txt")));
  EXPECT_TRUE(DeleteFile(tmp.ufile("h.txt")));
  EXPECT_FALSE(DeleteFile(tmp.ufile("h.txt")));
  EXPECT_FALSE(FileExists(u""));
}

TEST(FileServices, LinksFollowedUnlessAsked) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("target"), "x");
  ASSERT_EQ(::symlink(tmp.file("target").c_str(), tmp.file("link").c_str()), 0);
  // Nothing is ever created under the name "gone", so this link has no target.
  ASSERT_EQ(::symlink(tmp.file("gone").c_str(), tmp.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink(tmp.path().c_str(), tmp.file("dirlink").c_str()), 0);
  EXPECT_TRUE(FileExists(tmp.ufile("link")));
  EXPECT_FALSE(FileExists(tmp.ufile("dangling")));
  // With false as second argument the link itself is examined, so it exists even without a target.
  // For the same reason "dirlink" is then no folder.
  EXPECT_TRUE(FileExists(tmp.ufile("dangling"), false));
  EXPECT_FALSE(FileExists(tmp.ufile("dirlink")));
  EXPECT_TRUE(DirectoryExists(tmp.ufile("dirlink")));
  EXPECT_FALSE(DirectoryExists(tmp.ufile("dirlink"), false));
  // A link shows the attributes of its target with faSymLink added.
  EXPECT_EQ(FileGetAttr(tmp.ufile("link")), faArchive | faSymLink);
  EXPECT_EQ(FileGetAttr(tmp.ufile("dirlink")), faDirectory | faSymLink);
}

TEST(FileServices, AttributesFromModeAndName) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("plain"), "x");
  QxTest::WriteBytes(tmp.file(".hidden"), "x");
  std::filesystem::create_directory(tmp.file("dir"));
  EXPECT_EQ(FileGetAttr(tmp.ufile("plain")), faArchive);
  // Hidden comes from the leading dot of the name, not from anything stored with the file.
  EXPECT_EQ(FileGetAttr(tmp.ufile(".hidden")), faArchive | faHidden);
  EXPECT_EQ(FileGetAttr(tmp.ufile("dir")), faDirectory);
  EXPECT_EQ(FileGetAttr(tmp.ufile("dir") + u"/"), faDirectory);
  // Reading the attributes of a missing file gives -1, while setting them gives an error code,
  // with 0 for success.
  EXPECT_EQ(FileGetAttr(tmp.ufile("missing")), -1);
  EXPECT_EQ(FileSetAttr(tmp.ufile("missing"), 0), 2);

  ::chmod(tmp.file("plain").c_str(), 0666);
  // The chmod just before fixes the starting mode, which would otherwise depend on the umask of
  // whoever runs the test.
  EXPECT_EQ(FileSetAttr(tmp.ufile("plain"), faArchive | faReadOnly), 0);
  EXPECT_EQ(ModeOf(tmp.file("plain")), mode_t(0444));  // every write bit cleared
  EXPECT_EQ(FileGetAttr(tmp.ufile("plain")), faArchive | faReadOnly);
  EXPECT_TRUE(FileIsReadOnly(tmp.ufile("plain")));
  // Clearing read-only while keeping the others: the owner may write again.
  const int attr = FileGetAttr(tmp.ufile("plain"));
  EXPECT_EQ(FileSetAttr(tmp.ufile("plain"), attr & ~faReadOnly), 0);
  // Only the owner's write bit returns: 0444 with 0200 added is 0644. The 0666 from before is not
  // restored.
  EXPECT_EQ(ModeOf(tmp.file("plain")), mode_t(0644));
  EXPECT_FALSE(FileIsReadOnly(tmp.ufile("plain")));
  // The hidden bit cannot change.
  EXPECT_EQ(FileSetAttr(tmp.ufile(".hidden"), faArchive), 0);
  EXPECT_EQ(FileGetAttr(tmp.ufile(".hidden")), faArchive | faHidden);
  EXPECT_TRUE(FileSetReadOnly(tmp.ufile("dir"), true));
  EXPECT_EQ(FileGetAttr(tmp.ufile("dir")), faDirectory | faReadOnly);
  EXPECT_TRUE(FileSetReadOnly(tmp.ufile("dir"), false));
  EXPECT_FALSE(FileSetReadOnly(tmp.ufile("missing"), true));
}

namespace {

// A folder with files of every kind FindFirst tells apart.
class FindTree : public ::testing::Test {
 protected:
  void SetUp() override {
    QxTest::WriteBytes(tmp.file("Alpha.TXT"), "a");
    QxTest::WriteBytes(tmp.file("beta.txt"), "bbbbb");
    QxTest::WriteBytes(tmp.file("gamma"), "");
    QxTest::WriteBytes(tmp.file(".hidden.txt"), "h");
    QxTest::WriteBytes(tmp.file("ro.txt"), "r");
    ::chmod(tmp.file("ro.txt").c_str(), 0444);
    std::filesystem::create_directory(tmp.file("Sub.d"));
    std::filesystem::create_directory(tmp.file("sub2"));
  }

  // Runs a whole search and returns the names in the order found. The mask is appended to the
  // folder path as it stands, so it has to begin with a delimiter. FindClose is called after a
  // failed FindFirst too.
  std::vector<std::string> Names(const std::u16string& mask, int attr, int* rc = nullptr) {
    std::vector<std::string> names;
    TSearchRec f;
    int r = FindFirst(W(tmp.path()) + UnicodeString(mask), attr, f);
    // Stored before the loop, because r is then overwritten by FindNext; rc therefore tells how
    // the search started.
    if (rc) *rc = r;
    for (; r == 0; r = FindNext(f)) names.push_back(U8(f.Name));
    FindClose(f);
    return names;
  }

  using V = std::vector<std::string>;
  // googletest builds a new fixture object for each test, so every test gets its own folder.
  QxTest::TempDir tmp;
};

}  // namespace

TEST_F(FindTree, MasksIgnoreCaseAndStarDotStarTakesDotlessNames) {
  // The attributes add kinds of entry to the plain files and do not filter them out: faDirectory
  // alone still lists "beta.txt". "ro.txt" appears without faReadOnly being asked for, but
  // ".hidden.txt" needs faHidden. The order is part of the check and ignores case: "Sub.d" comes
  // after "ro.txt", where a comparison by byte would put it before "beta.txt".
  struct Case {
    const char16_t* mask;
    int attr;
    V want;
  } cases[] = {
      {u"/*.txt", faArchive, V{"Alpha.TXT", "beta.txt", "ro.txt"}},
      {u"\\*.TXT", faArchive, V{"Alpha.TXT", "beta.txt", "ro.txt"}},
      {u"/*.*", faArchive, V{"Alpha.TXT", "beta.txt", "gamma", "ro.txt"}},
      {u"/*", faArchive, V{"Alpha.TXT", "beta.txt", "gamma", "ro.txt"}},
      {u"/?ETA.*", faArchive, V{"beta.txt"}},
      {u"/?.txt", faArchive, V{}},
      {u"/gamma.", faArchive, V{"gamma"}},
      {u"/BETA.TXT", faArchive, V{"beta.txt"}},
      {u"/*.txt", faArchive | faHidden, V{".hidden.txt", "Alpha.TXT", "beta.txt", "ro.txt"}},
      {u"/s*", faDirectory, V{"Sub.d", "sub2"}},
      {u"/*.*", faAnyFile,
       V{".", "..", ".hidden.txt", "Alpha.TXT", "beta.txt", "gamma", "ro.txt", "Sub.d", "sub2"}},
      {u"/*", faDirectory, V{".", "..", "Alpha.TXT", "beta.txt", "gamma", "ro.txt", "Sub.d", "sub2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.mask));
    EXPECT_EQ(Names(c.mask, c.attr), c.want);
  }
}

TEST_F(FindTree, ResultCodesAndRecordFields) {
  int rc = -1;
  // An empty result has a different code for each cause: 2 when no name fits the mask, 18 when
  // names fit but their kind was not asked for, 3 when the folder does not exist.
  EXPECT_TRUE(Names(u"/nothing*", faAnyFile, &rc).empty());
  EXPECT_EQ(rc, 2);
  EXPECT_TRUE(Names(u"/sub*", faArchive, &rc).empty());  // names match, all folders
  EXPECT_EQ(rc, 18);
  EXPECT_TRUE(Names(u"/missing/*", faAnyFile, &rc).empty());
  EXPECT_EQ(rc, 3);
  EXPECT_TRUE(Names(u"/", faAnyFile, &rc).empty());
  EXPECT_NE(rc, 0);

  TSearchRec f;
  ASSERT_EQ(FindFirst(W(tmp.path()) + u"/*", faAnyFile, f), 0);
  int seen = 0;
  do {
    if (f.Name == u"beta.txt") {
      EXPECT_EQ(f.Size, 5);
      EXPECT_EQ(f.Attr, faArchive);
      EXPECT_NE(f.Time, 0);
      EXPECT_GT(f.TimeStamp, 40000.0);  // after 2009
      ++seen;
    } else if (f.Name == u"ro.txt") {
      EXPECT_EQ(f.Attr, faArchive | faReadOnly);
      ++seen;
    } else if (f.Name == u".hidden.txt") {
      EXPECT_EQ(f.Attr, faArchive | faHidden);
      ++seen;
    } else if (f.Name == u"Sub.d" || f.Name == u".") {
      EXPECT_EQ(f.Attr, faDirectory);
      EXPECT_EQ(f.Size, 0);
      ++seen;
    }
  } while (FindNext(f) == 0);
  // Five entries have checks above: beta.txt, ro.txt, .hidden.txt, Sub.d and ".". The count proves
  // that each branch was really reached, since a missing entry would otherwise pass unnoticed.
  EXPECT_EQ(seen, 5);
  EXPECT_NE(FindNext(f), 0);  // stays at the end
  FindClose(f);
  EXPECT_NE(FindNext(f), 0);  // closed
}

TEST_F(FindTree, DirectoryGetFilesGivesFullPathsOfFilesOnly) {
  const std::string dir = tmp.path() + "/";
  std::vector<std::string> got;
  for (const auto& p : TDirectory::GetFiles(W(tmp.path()), u"*.txt")) got.push_back(U8(p));
  // Hidden files are included without being asked for. The parentheses around V{...} are needed,
  // as the macro would otherwise split its arguments at the commas inside the braces.
  EXPECT_EQ(got, (V{dir + ".hidden.txt", dir + "Alpha.TXT", dir + "beta.txt", dir + "ro.txt"}));
  // A missing folder gives an empty array and no exception.
  EXPECT_EQ(TDirectory::GetFiles(W(tmp.path()) + u"/none", u"*").Length(), 0);
  EXPECT_TRUE(TDirectory::Exists(W(tmp.path()) + u"\\Sub.d"));
  EXPECT_FALSE(TFile::Exists(W(tmp.path()) + u"\\Sub.d"));
  EXPECT_TRUE(TFile::Exists(W(tmp.path()) + u"\\gamma"));
}

TEST(FileMasks, MatchesMaskTable) {
  // Case is ignored beyond ASCII and inside sets too. "?" needs exactly one character, so "a?c"
  // refuses "ac". A "[" that is never closed stands for itself. A closing dot in the mask also
  // fits a name without a dot: "abc." takes "abc", but "ab." does not take "ab.c".
  struct Case {
    const char16_t* name;
    const char16_t* mask;
    bool want;
  } cases[] = {
      {u"Report.TVR", u"*.tvr", true},   {u"report", u"*.*", true},     {u"a.b.c", u"*.c", true},
      {u"abc", u"a?c", true},            {u"ac", u"a?c", false},        {u"abc", u"a*", true},
      {u"abc", u"*b", false},            {u"", u"*", true},             {u"x", u"", false},
      {u"i18n", u"I18N", true},          {u"\u00E4.txt", u"\u00C4*", true},
      {u"b1", u"[a-c]1", true},          {u"d1", u"[a-c]1", false},     {u"d1", u"[!a-c]1", true},
      {u"B1", u"[ab]1", true},           {u"[x", u"[x", true},          {u"abc.", u"abc.", true},
      {u"abc", u"abc.", true},           {u"ab.c", u"ab.", false},      {u"aXbXc", u"a*b*c", true},
      {u"aXbXd", u"a*b*c", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.want) << U8(c.name) << " ~ " << U8(c.mask);
}

TEST(FileServices, EnvironmentVariables) {
  ::setenv("QX_TEXT_TEST_VAR", "\xC3\xA4-value", 1);
  EXPECT_EQ(U8(GetEnvironmentVariable(u"QX_TEXT_TEST_VAR")), "\xC3\xA4-value");
  ::unsetenv("QX_TEXT_TEST_VAR");
  // A variable that is not set and an empty name both give empty text, so a caller cannot tell
  // "unset" from "empty" this way.
  EXPECT_EQ(U8(GetEnvironmentVariable(u"QX_TEXT_TEST_VAR")), "");
  EXPECT_EQ(U8(GetEnvironmentVariable(u"")), "");
}
