#include "system/Btl_folder_trees.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "system/Btl_file_utilities.h"
#include "ui/forms/Btl_progressdlg.h"
#include "system/win/Win_error.h"
#include "testsupport/TestTemp.h"

namespace System {
inline void PrintTo(const UnicodeString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
}  // namespace System

namespace {

using QxTest::ReadBytes;
using QxTest::WriteBytes;
using Names = std::vector<std::string>;

UnicodeString U(const std::string& utf8) { return UnicodeString(System::UTF8String(utf8.c_str())); }

Names Lines(TStrings& list) {
  Names out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i].ToUtf8());
  return out;
}

bool Exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool IsDir(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// tmp/tree with plain, hidden and read-only files, nested and hidden folders, a link to a
// folder outside and a link to a file outside; tmp/outside holds what the links reach.
class Trees : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* d : {"tree", "tree/sub", "tree/sub/deep", "tree/b_sub", "tree/.hid", "outside"})
      ::mkdir(tmp.file(d).c_str(), 0777);
    for (const char* f : {"tree/a.ini", "tree/x.txt", "tree/.hidden.ini", "tree/ro.ini", "tree/sub/c.ini",
                          "tree/sub/deep/d.ini", "tree/b_sub/x.ini", "tree/.hid/e.ini", "outside/o.ini"})
      WriteBytes(tmp.file(f), f);
    ::chmod(tmp.file("tree/ro.ini").c_str(), 0444);
    ::symlink(tmp.file("outside").c_str(), tmp.file("tree/outlink").c_str());
    ::symlink(tmp.file("outside/o.ini").c_str(), tmp.file("tree/filelink.txt").c_str());
    here_ = GetCurrentDir();
  }
  void TearDown() override { SetCurrentDir(here_); }

  UnicodeString F(const std::string& name) { return tmp.ufile(name); }
  std::string P(const std::string& name) { return tmp.file(name); }

  QxTest::TempDir tmp;
  UnicodeString here_;
};

TEST(GetFiles, MasksOrderAndFoldersLeftOut) {
  QxTest::TempDir tmp;
  for (const char* f : {"B.ini", "a.ini", "c.INI", "x.txt", ".h.ini", "ro.ini"}) WriteBytes(tmp.file(f), "x");
  ::chmod(tmp.file("ro.ini").c_str(), 0444);
  ::mkdir(tmp.file("dir.ini").c_str(), 0777);
  struct Case {
    std::string mask;
    Names names;
  } cases[] = {
      // Masks ignore case; folders are left out, hidden and read-only files are listed.
      {"*.ini", {".h.ini", "a.ini", "B.ini", "c.INI", "ro.ini"}},
      {"*", {".h.ini", "a.ini", "B.ini", "c.INI", "ro.ini", "x.txt"}},
      {"*.*", {".h.ini", "a.ini", "B.ini", "c.INI", "ro.ini", "x.txt"}},
      {"?.txt", {"x.txt"}},
      {"none*", {}},
  };
  TStringList list;
  for (const Case& c : cases) {
    for (UnicodeString folder : {tmp.upath(), UnicodeString(tmp.path().c_str())}) {
      list.Add(u"stale");
      EXPECT_EQ(BTL::GetFiles(folder, U(c.mask), &list), !c.names.empty()) << c.mask;
      EXPECT_EQ(Lines(list), c.names) << c.mask;
    }
  }
  list.Add(u"stale");
  EXPECT_FALSE(BTL::GetFiles(tmp.ufile("missing"), u"*", &list));
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(Trees, FindFilesAppendsWhatFindFirstGives) {
  TStringList list;
  list.Add(u"kept");
  EXPECT_TRUE(BTL::FindFiles(F("tree/*.ini"), &list, false));
  EXPECT_EQ(Lines(list), (Names{"kept", ".hidden.ini", "a.ini", "ro.ini"}));
  EXPECT_TRUE(BTL::FindFiles(F("tree/*"), faDirectory, &list, true));
  EXPECT_EQ(Lines(list), (Names{".", "..", "a.ini", "b_sub", "filelink.txt", "outlink", "ro.ini", "sub", "x.txt"}));
  EXPECT_FALSE(BTL::FindFiles(F("tree/*.none"), &list, false));
  EXPECT_EQ(list.Count(), 9);
}

TEST_F(Trees, SearchForFilesOwnFirstThenSubfoldersHiddenLeftOut) {
  TStringList list;
  UnicodeString root = F("tree");
  EXPECT_TRUE(BTL::SearchDirForFiles(root, u"*.ini", &list));
  const std::string t = P("tree");
  EXPECT_EQ(Lines(list), (Names{t + "/a.ini", t + "/ro.ini", t + "/b_sub/x.ini", t + "/sub/c.ini",
                                t + "/sub/deep/d.ini"}));
  EXPECT_FALSE(BTL::SearchDirForFiles(root, u"*.none", &list));
  EXPECT_FALSE(BTL::SearchDirForFiles(F("missing"), u"*", &list));
  EXPECT_EQ(list.Count(), 5);
}

TEST_F(Trees, SearchForOneFile) {
  struct Case {
    std::string name;
    bool found;
    std::string folder;
  } cases[] = {
      {"d.ini", true, "tree/sub/deep"},
      {"x.ini", true, "tree/b_sub"},
      {"a.ini", true, "tree"},
      {".hidden.ini", true, "tree"},
      {"e.ini", true, "tree/.hid"},
      {"D.ini", false, ""},  // names compare exactly
      {"o.ini", false, ""},  // not through the link to outside
      {"sub", false, ""},    // folders are not files
  };
  for (const Case& c : cases) {
    UnicodeString found;
    EXPECT_EQ(BTL::SearchDirForFile(F("tree"), U(c.name), found), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(found, F(c.folder)) << c.name;
    }
  }
  UnicodeString found;
  EXPECT_FALSE(BTL::SearchDirForFile(u"", u"a.ini", found));
}

TEST_F(Trees, CreatePathLevelByLevel) {
  EXPECT_TRUE(BTL::CreatePath(F("new/a/b/")));
  EXPECT_TRUE(IsDir(P("new/a/b")));
  EXPECT_TRUE(BTL::CreatePath(F("new\\c\\d")));
  EXPECT_TRUE(IsDir(P("new/c/d")));
  EXPECT_TRUE(BTL::CreatePath(F("tree/sub")));  // existing levels are fine
  EXPECT_TRUE(BTL::CreatePath(F("TREE/SUB/")));  // another case is another folder here
  EXPECT_TRUE(IsDir(P("TREE/SUB")));
  EXPECT_FALSE(BTL::CreatePath(F("tree/a.ini/x")));  // a file in the way

  EXPECT_TRUE(BTL::CreatePath(F("root/"), u"s/t\\u"));
  EXPECT_TRUE(IsDir(P("root/s/t/u")));
  EXPECT_TRUE(BTL::CreatePath(F("root/"), u""));
  EXPECT_FALSE(BTL::CreatePath(F("tree/a.ini/"), u"x"));
}

TEST_F(Trees, DeleteAllFilesOfAMask) {
  EXPECT_TRUE(BTL::DeleteAllFiles(F("tree"), u"*.ini"));
  for (const char* gone : {"tree/a.ini", "tree/.hidden.ini", "tree/ro.ini"}) EXPECT_FALSE(Exists(P(gone))) << gone;
  for (const char* kept : {"tree/x.txt", "tree/sub/c.ini", "tree/sub"}) EXPECT_TRUE(Exists(P(kept))) << kept;
  EXPECT_TRUE(BTL::DeleteAllFiles(F("missing"), u"*"));
  EXPECT_TRUE(BTL::DeleteAllFiles(F("tree"), u"*.none"));
}

TEST_F(Trees, DeleteFolderRemovesTheWholeTreeButNothingOutside) {
  EXPECT_TRUE(BTL::DeleteFolder(F("tree")));
  EXPECT_FALSE(Exists(P("tree")));
  EXPECT_EQ(ReadBytes(P("outside/o.ini")), "outside/o.ini");
  EXPECT_FALSE(BTL::RemovePath(F("tree/")));  // gone already

  ::mkdir(P("again").c_str(), 0777);
  WriteBytes(P("again/f"), "x");
  EXPECT_TRUE(BTL::RemovePath(F("again/")));
  EXPECT_FALSE(Exists(P("again")));
}

TEST_F(Trees, DeleteFolderRefusesEmptyTextsAndTheRoot) {
  ASSERT_TRUE(SetCurrentDir(F("tree")));
  EXPECT_FALSE(BTL::DeleteFolder(u""));
  EXPECT_FALSE(BTL::DeleteFolder(u"/"));
  EXPECT_TRUE(Exists(P("tree/sub/c.ini")));
  EXPECT_TRUE(Exists(P("tree/a.ini")));
}

TEST_F(Trees, CopyPathCopiesEveryFileAndFolder) {
  ::mkdir(P("copy").c_str(), 0777);
  WriteBytes(P("copy/a.ini"), "old");
  EXPECT_TRUE(BTL::CopyPath(F("tree/"), F("copy/")));
  for (const char* f : {"a.ini", "x.txt", ".hidden.ini", "ro.ini", "sub/c.ini", "sub/deep/d.ini", "b_sub/x.ini",
                        ".hid/e.ini"})
    EXPECT_EQ(ReadBytes(P(std::string("copy/") + f)), "tree/" + std::string(f)) << f;
  EXPECT_TRUE(BTL::FileReadOnly(F("copy/ro.ini")));
  EXPECT_EQ(ReadBytes(P("copy/filelink.txt")), "outside/o.ini");  // a file link copies its file
  EXPECT_FALSE(Exists(P("copy/outlink")));                         // a folder link is not followed
  // Again: overwrites what it can; the read-only copy cannot be replaced, and that counts.
  WriteBytes(P("copy/a.ini"), "old");
  EXPECT_FALSE(BTL::CopyPath(F("tree/"), F("copy/")));
  EXPECT_EQ(ReadBytes(P("copy/a.ini")), "tree/a.ini");
  EXPECT_EQ(ReadBytes(P("copy/sub/deep/d.ini")), "tree/sub/deep/d.ini");
  EXPECT_TRUE(BTL::CopyPath(F("missing/"), F("copy2/")));
  EXPECT_TRUE(IsDir(P("copy2")));
}

// A file standing where a target folder must go: what lies below it cannot be copied, the
// rest is, and the copy reports the failure.
TEST_F(Trees, CopyPathReportsAFailedCopy) {
  ::mkdir(P("copy").c_str(), 0777);
  WriteBytes(P("copy/sub"), "in the way");
  EXPECT_FALSE(BTL::CopyPath(F("tree/"), F("copy/")));
  EXPECT_EQ(ReadBytes(P("copy/a.ini")), "tree/a.ini");
  EXPECT_EQ(ReadBytes(P("copy/b_sub/x.ini")), "tree/b_sub/x.ini");
  EXPECT_EQ(ReadBytes(P("copy/sub")), "in the way");
  EXPECT_FALSE(BTL::CopyPathExt(F("tree/sub/"), F("copy/sub/"), nullptr));
  EXPECT_TRUE(BTL::CopyPathExt(F("tree/b_sub/"), F("copy/b_sub/"), nullptr));
}

// Watches the progress dialogs the folder functions show: their settings when shown and
// their state at each loop turn.
struct ProgressWatch : Vcl::ScriptedUiDriver {
  int shown = 0, max = -1, position = -1, width = 0;
  bool cancel = true, markup1 = false, markup2 = true;
  UnicodeString caption, shownText1, text1, text2;
  Names folders;
  void FormShown(TCustomForm* form) override {
    if (auto* d = dynamic_cast<TProgressDLG*>(form)) {
      ++shown;
      max = d->GetMax();
      width = d->Width();
      cancel = d->GetShowCancel();
      caption = d->Caption();
      shownText1 = d->GetText1();
      markup1 = d->fLabel1->GetTextHasAttributes();
      markup2 = d->fLabel2->GetTextHasAttributes();
    }
    ScriptedUiDriver::FormShown(form);
  }
  void ProcessMessages() override {
    for (int i = 0; i < Screen->CustomFormCount(); ++i)
      if (auto* d = dynamic_cast<TProgressDLG*>(Screen->CustomForms(i)); d && d->Visible()) {
        if (d->GetText1() == shownText1) position = d->GetPosition();  // until the done text
        text1 = d->GetText1();
        if (text2 != d->GetText2() && d->GetText2() != u" ") folders.push_back(d->GetText2().ToUtf8());
        text2 = d->GetText2();
      }
    ScriptedUiDriver::ProcessMessages();
  }
};

// Platform time stands still but for the waits, which pass at once.
struct ManualClock {
  ManualClock() { System::Clock::SetManualClock(0); }
  ~ManualClock() { System::Clock::ResumeClock(); }
};

TEST_F(Trees, CopyPathProgressedShowsTheCopy) {
  ProgressWatch watch;
  Vcl::ScopedUiDriver scope(&watch);
  ManualClock clock;
  Application->SetTitle(u"Program");
  EXPECT_TRUE(BTL::CopyPathProgressed(F("tree/"), F("copy/"), u""));
  EXPECT_EQ(ReadBytes(P("copy/sub/deep/d.ini")), "tree/sub/deep/d.ini");
  EXPECT_EQ(watch.shown, 1);
  EXPECT_EQ(watch.max, BTL::CountFiles(F("tree/"), true));
  EXPECT_EQ(watch.position, 9);  // one step per file (the folder link is not copied)
  EXPECT_FALSE(watch.cancel);
  EXPECT_TRUE(watch.markup1);
  EXPECT_FALSE(watch.markup2);  // folder paths are shown as they are
  EXPECT_EQ(watch.width, 500);
  EXPECT_EQ(watch.caption, u"Program");
  EXPECT_EQ(watch.shownText1, u"kIDS_CopyFolderMsg");  // the key: no repository loaded
  EXPECT_EQ(watch.text1, u"kIDS_CopyFolderDone");
  EXPECT_EQ(System::Clock::TickMs(), 500u);
  EXPECT_EQ(watch.folders.front(), P("copy/"));

  // Into a file standing where a folder must go: false, with the given message.
  WriteBytes(P("copy2"), "in the way");
  EXPECT_FALSE(BTL::CopyPathProgressed(F("tree/"), F("copy2/"), u"Copying"));
  EXPECT_EQ(watch.shownText1, u"Copying");
}

// The folder comes without delimiter; the maximum counts its tree all the same.
TEST_F(Trees, SearchDirForFilesProgressedListsInSearchOrder) {
  ProgressWatch watch;
  Vcl::ScopedUiDriver scope(&watch);
  ManualClock clock;
  TStringList plain, shown;
  ASSERT_TRUE(BTL::SearchDirForFiles(F("tree"), u"*.ini", &plain));
  shown.Add(u"kept");
  EXPECT_TRUE(BTL::SearchDirForFilesProgressed(F("tree"), u"*.ini", &shown, u""));
  Names expected{"kept"};
  for (const std::string& line : Lines(plain)) expected.push_back(line);
  EXPECT_EQ(Lines(shown), expected);
  EXPECT_EQ(watch.max, BTL::CountFiles(F("tree/"), true));
  EXPECT_NE(watch.max, BTL::CountFiles(F("tree"), true));
  EXPECT_EQ(watch.shownText1, u"kIDS_SearchFolderMsg");
  EXPECT_EQ(watch.text1, u"kIDS_SearchFolderDone");
  // Each folder searched is shown; a step per path taken over from a subfolder (deep's one
  // at sub, then all three at tree).
  std::sort(watch.folders.begin(), watch.folders.end());
  EXPECT_EQ(watch.folders, (Names{P("tree"), P("tree/b_sub"), P("tree/sub"), P("tree/sub/deep")}));
  EXPECT_EQ(watch.position, 4);

  UnicodeString found;
  BTL::CProgressDialog dialog;
  dialog.Prepare(100, false, false, u"", u"x", u" ", nullptr, 0);
  EXPECT_TRUE(BTL::SearchDirForFileExt(F("tree"), u"d.ini", found, dialog.Form()));
  EXPECT_EQ(found, F("tree/sub/deep"));
  EXPECT_GT(dialog.getPosition(), 0);
  EXPECT_FALSE(BTL::SearchDirForFileExt(F("tree"), u"none.ini", found, nullptr));
}

TEST_F(Trees, CopyPathIntoItsOwnSubfolderCopiesOnce) {
  EXPECT_TRUE(BTL::CopyPath(F("tree/"), F("tree/sub/copy/")));
  EXPECT_EQ(ReadBytes(P("tree/sub/copy/a.ini")), "tree/a.ini");
  EXPECT_EQ(ReadBytes(P("tree/sub/copy/sub/c.ini")), "tree/sub/c.ini");
  EXPECT_FALSE(Exists(P("tree/sub/copy/sub/copy")));
}

TEST_F(Trees, MoveFilesFlattensTheTree) {
  EXPECT_EQ(BTL::MoveFiles(F("tree"), u"", false), -1);
  EXPECT_EQ(BTL::MoveFiles(F("missing"), F("flat"), false), -1);
  EXPECT_EQ(BTL::MoveFiles(u"", F("flat"), false), -1);
  EXPECT_TRUE(Exists(P("tree/a.ini")));

  ::mkdir(P("src").c_str(), 0777);
  ::mkdir(P("src/sub").c_str(), 0777);
  WriteBytes(P("src/a.txt"), "a");
  WriteBytes(P("src/sub/b.txt"), "b");
  EXPECT_EQ(BTL::MoveFiles(F("src/"), F("flat/deeper/"), false), 2);
  EXPECT_EQ(ReadBytes(P("flat/deeper/a.txt")), "a");
  EXPECT_EQ(ReadBytes(P("flat/deeper/b.txt")), "b");
  EXPECT_FALSE(Exists(P("src/sub/b.txt")));
  EXPECT_TRUE(IsDir(P("src/sub")));  // folders stay
}

TEST_F(Trees, MoveFilesNameClash) {
  ::mkdir(P("src").c_str(), 0777);
  ::mkdir(P("src/sub").c_str(), 0777);
  WriteBytes(P("src/same.txt"), "top");
  WriteBytes(P("src/sub/same.txt"), "sub");
  EXPECT_EQ(BTL::MoveFiles(F("src"), F("out"), false), -2);
  EXPECT_EQ(ReadBytes(P("out/same.txt")), "top");
  EXPECT_EQ(ReadBytes(P("src/sub/same.txt")), "sub");

  ::unlink(P("out/same.txt").c_str());
  WriteBytes(P("src/same.txt"), "top");
  try {
    BTL::MoveFiles(F("src"), F("out"), true);
    FAIL();
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_ALREADY_EXISTS);
  }
}

TEST_F(Trees, MoveDirCreatesTheParent) {
  EXPECT_TRUE(BTL::MoveDir(F("tree/sub"), F("to/be/sub")));
  EXPECT_EQ(ReadBytes(P("to/be/sub/deep/d.ini")), "tree/sub/deep/d.ini");
  EXPECT_TRUE(BTL::MovePath(F("tree/b_sub/"), F("to/b/")));
  EXPECT_EQ(ReadBytes(P("to/b/x.ini")), "tree/b_sub/x.ini");
  EXPECT_FALSE(BTL::MoveDir(F("tree/a.ini"), F("tree/x.txt")));  // never replaces
}

TEST_F(Trees, DirSetAttrChangesTheFilesOfTheTree) {
  ASSERT_TRUE(SetCurrentDir(UnicodeString(tmp.path().c_str())));
  EXPECT_EQ(BTL::DirSetAttrOn(u"tree", faReadOnly), 0);  // relative to the current folder
  for (const char* f : {"tree/a.ini", "tree/.hidden.ini", "tree/sub/deep/d.ini", "tree/.hid/e.ini"})
    EXPECT_TRUE(BTL::FileReadOnly(F(f))) << f;
  EXPECT_FALSE(BTL::FileReadOnly(F("tree/sub")));          // folders keep theirs
  EXPECT_FALSE(BTL::FileReadOnly(F("outside/o.ini")));     // links are left alone
  EXPECT_EQ(GetCurrentDir(), F("tree"));                    // left at the folder

  EXPECT_EQ(BTL::DirSetAttrOff(F("tree"), faReadOnly), 0);
  for (const char* f : {"tree/a.ini", "tree/ro.ini", "tree/sub/deep/d.ini"}) EXPECT_FALSE(BTL::FileReadOnly(F(f))) << f;
  EXPECT_EQ(BTL::DirSetAttr(F("missing"), faReadOnly, true), 3);
  EXPECT_EQ(BTL::DirSetAttr(u"", faReadOnly, true), 3);
}

}  // namespace

namespace {

TEST(CountFiles, EveryEntryWithoutRecursionSubtreesWithIt) {
  QxTest::TempDir tmp;
  ::mkdir(tmp.file("sub").c_str(), 0777);
  for (const char* f : {"a.txt", "b.txt", "sub/c.txt", "sub/d.txt", "sub/e.txt"}) WriteBytes(tmp.file(f), f);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(BTL::CountFiles(tmp.upath(), false), 5);  // ".", "..", two files, the subfolder
  EXPECT_EQ(BTL::CountFiles(tmp.upath(), true), 5);   // two files and the subfolder's three
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Screen->SetCursor(crSQLWait);
  EXPECT_EQ(BTL::CountFiles(tmp.upath() + u"sub/", true), 3);
  EXPECT_EQ(Screen->Cursor(), crSQLWait);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(BTL::CountFiles(tmp.upath() + u"missing/", true), 0);
  EXPECT_EQ(BTL::CountFiles(u"", false), 0);
}

TEST_F(Trees, CountFilesCountsHiddenEntriesAndNeverEntersALinkedFolder) {
  // a.ini, x.txt, .hidden.ini, ro.ini, the two links, sub (c.ini, deep/d.ini), b_sub (x.ini), .hid (e.ini)
  EXPECT_EQ(BTL::CountFiles(F("tree/"), true), 10);
  EXPECT_EQ(BTL::CountFiles(F("tree/"), false), 11);
}

}  // namespace
