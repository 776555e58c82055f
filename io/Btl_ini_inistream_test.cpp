/*
 * Tests the ini store through its three front ends, mainly by comparing exact bytes and the values
 * read back from them. Texts come from memory streams built with Mem or from files in a temporary
 * directory, and the Read helper selects a section before it asks for a key. Many expected strings
 * depend on the store's sorted order and on the empty line that closes each written section.
 */
#include "io/Btl_ini_inistream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "io/Btl_strm_utilities.h"
#include "testsupport/MemStream.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::Mem;
using System::Classes::TMemoryStream;
using System::Classes::TStringList;

namespace {

// The undecoded bytes, so that a comparison also shows which encoding was written.
std::string Bytes(TStream* s) { return BTL::LoadStringFromStream(s).str(); }

UnicodeString Read(CIniStream& ini, const UnicodeString& section, const UnicodeString& key) {
  ini.setSection(section);
  return ini.ReadString(key, u"<none>");
}

}  // namespace

TEST(IniStreamFormat, HeadlineOnlyKeptByAnObjectThatHasOne) {
  auto s = Mem("Title\r\n\r\n[A]\r\nk=v\r\n");
  CIniStream plain(s.get(), true);
  // This object had no headline before the load, so the parser skips the title line without
  // storing it; the section after it still loads.
  EXPECT_EQ(plain.getHeadline(), u"");
  EXPECT_EQ(Read(plain, u"A", u"k"), u"v");

  CIniStream titled(s.get(), false);
  // Any headline that is not empty makes the parser take over the first line of the text, here
  // replacing "old" with "Title".
  titled.setHeadline(u"old");
  titled.Load();
  EXPECT_EQ(titled.getHeadline(), u"Title");

  // A text without a headline clears the one set before, so saving adds none.
  auto noTitle = Mem("[A]\r\nk=v\r\n");
  CIniStream first(noTitle.get(), false);
  first.setHeadline(u"dropped");
  first.Load();
  EXPECT_EQ(first.getHeadline(), u"");
  EXPECT_EQ(Read(first, u"A", u"k"), u"v");
  first.Save();
  EXPECT_EQ(Bytes(noTitle.get()), "[A]\r\nk=v\r\n\r\n");
}

TEST(IniStreamFormat, ByteOrderMarkOfAnEditorIsSkipped) {
  // If the three mark bytes were not skipped, the first line would not start with "[" and would
  // pass for a headline; k would then stand outside a section and be ignored.
  auto s = Mem("\xEF\xBB\xBF[A]\r\nk=\xc3\xa9\r\n");
  CIniStream ini(s.get(), true);
  EXPECT_EQ(Read(ini, u"A", u"k"), u"\u00e9");
}

TEST(IniStreamFormat, KeyLines) {
  // A blank before a key is trimmed, while a tab there makes the whole line ignored, since the
  // parser drops lines that start with a byte below 32. The second [A] adds to the first instead
  // of replacing it.
  auto s = Mem(
      "[A]\r\n"
      "  spaced = 1 \r\n"
      "\ttab=2\r\n"
      ";comment=3\r\n"
      "\xe9t\xe9=4\r\n"
      "dup=first\r\n"
      "dup=second\r\n"
      "q=\"quoted\"\r\n"
      "one=\"\r\n"
      "inner=a\"b\"\r\n"
      "noequals\r\n"
      "after=5\r\n"
      "[B]\r\n"
      "x=1\r\n"
      "[A]\r\n"
      "more=6\r\n");
  CIniStream ini(s.get(), true);
  TStringList keys;
  ini.ReadKeys(u"A", &keys);
  // Sorted by code units, so the accented key comes last. The tab and comment lines are missing,
  // and dup appears once.
  EXPECT_EQ(keys.CommaText().ToUtf8(), UnicodeString(u"after,dup,inner,more,noequals,one,q,spaced,\u00e9t\u00e9").ToUtf8());
  EXPECT_EQ(Read(ini, u"A", u"spaced"), u"1");
  EXPECT_EQ(Read(ini, u"A", u"\u00e9t\u00e9"), u"4");
  EXPECT_EQ(Read(ini, u"A", u"dup"), u"second");
  EXPECT_EQ(Read(ini, u"A", u"q"), u"quoted");
  // A lone quote is too short to be a quoted value and stays as it is.
  EXPECT_EQ(Read(ini, u"A", u"one"), u"\"");
  EXPECT_EQ(Read(ini, u"A", u"inner"), u"a\"b\"");
  // Present with an empty value, unlike "tab" below, which never became a key and gives the
  // default.
  EXPECT_EQ(Read(ini, u"A", u"noequals"), u"");
  EXPECT_EQ(Read(ini, u"A", u"after"), u"5");
  EXPECT_EQ(Read(ini, u"A", u"more"), u"6");
  EXPECT_EQ(Read(ini, u"A", u"tab"), u"<none>");
}

TEST(IniStreamFormat, EveryLineEndEndsALine) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string e(end);
    // The last line has no line end, which covers a value that runs up to the end of the text.
    auto s = Mem("Head" + e + "[A]" + e + "a=1" + e + "b=2" + e + "[B]" + e + "c=3");
    CIniStream ini(s.get(), true);
    EXPECT_EQ(Read(ini, u"A", u"a"), u"1") << int(e.size());
    EXPECT_EQ(Read(ini, u"A", u"b"), u"2");
    EXPECT_EQ(Read(ini, u"B", u"c"), u"3");
    EXPECT_EQ(ini.GetItemCount(), 3);
  }
}

// Upper case sorts before lower case by code units: B before a, and X before y although y was
// written first.
TEST(IniStreamFormat, WrittenSortedByCodeUnitsWithoutEmptySections) {
  TMemoryStream s;
  CIniStream ini(&s, false);
  ini.setHeadline(u"My settings");
  ini.setSection(u"a");
  ini.WriteString(u"k", u"1");
  ini.setSection(u"B");
  ini.WriteString(u"y", u"2");
  ini.WriteString(u"X", u"3");
  ini.setSection(u"empty");
  ini.Save();
  EXPECT_EQ(Bytes(&s), "My settings\r\n\r\n[B]\r\nX=3\r\ny=2\r\n\r\n[a]\r\nk=1\r\n\r\n");
  // Left out of the text but still in memory: saving skips a section without keys and does not
  // remove it.
  EXPECT_TRUE(ini.SectionExists(u"empty"));
}

TEST(IniStreamFormat, ValuesReadBackUnchanged) {
  // Each value tries one rule of the encoder or parser: blanks or a tab at an edge and a full pair
  // of quotes need an extra pair around them, while a lone quote, an inner "=" or ";" and an empty
  // value are written as they are.
  const UnicodeString values[] = {u"  lead", u"trail  ", u"\"quoted\"", u"\"", u"\t", u"",
                                  u"a=b;c", u"\u00e9\u20ac\u4e2d", u"x\"", u"\"\""};
  TMemoryStream s;
  CIniStream ini(&s, false);
  ini.setSection(u"S");
  for (int i = 0; i < int(std::size(values)); ++i) ini.WriteString(UnicodeString(i), values[i]);
  ini.Save();
  CIniStream back(&s, true);
  back.setSection(u"S");
  for (int i = 0; i < int(std::size(values)); ++i)
    EXPECT_EQ(back.ReadString(UnicodeString(i), u"<none>"), values[i]) << values[i].ToUtf8();
}

TEST(IniStreamFormat, LineBreaksInValuesAreEscaped) {
  TMemoryStream s;
  CIniStream ini(&s, false);
  ini.setSection(u"S");
  // The backslash is there because escaping a value with line breaks also doubles its backslashes;
  // otherwise "\\t" of "\\three" would read back as a tab.
  ini.WriteString(u"m", u"one\r\ntwo\\three\n");
  ini.WriteString(u"after", u"x");
  ini.Save();
  EXPECT_EQ(Bytes(&s), "[S]\r\nafter=x\r\nm=one\\r\\ntwo\\\\three\\n\r\n\r\n");
  CIniStream back(&s, true);
  back.setSection(u"S");
  // A load strips quotes but does not undo escapes. ReadString would return the escaped form, so a
  // value with line breaks has to be read with ReadEscSeqString.
  EXPECT_EQ(back.ReadEscSeqString(u"m", u""), u"one\r\ntwo\\three\n");
  EXPECT_EQ(back.ReadString(u"after", u""), u"x");
}

TEST(IniStreamFormat, Utf8AndAnsiValues) {
  // The same letter in both encodings: two bytes for u, one for a. Each object below checks only
  // the key that fits the way it was loaded.
  auto s = Mem("[S]\r\nu=\xc3\xa9\r\na=\xe9\r\n");
  CIniStream utf8(s.get(), imUTF8, true);
  EXPECT_EQ(Read(utf8, u"S", u"u"), u"\u00e9");
  CIniStream ansi(s.get(), imAnsi, true);
  EXPECT_EQ(Read(ansi, u"S", u"a"), u"\u00e9");
  TMemoryStream out;
  ansi.getStreamImp()->SaveAnsiToStream(&out);
  // Read as ANSI, the two bytes of u became two characters; written as ANSI they turn back into
  // the same two bytes.
  EXPECT_EQ(Bytes(&out), "[S]\r\na=\xe9\r\nu=\xc3\xa9\r\n\r\n");
}

TEST(IniStreamStore, SectionsAfterLoadEraseAndClear) {
  auto s = Mem("[A]\r\nk=v\r\n[B]\r\nk=w\r\n");
  CIniStream ini(s.get(), false);
  ini.setSection(u"A");
  ini.Load();
  // The current section is forgotten by a load until it is selected again.
  EXPECT_EQ(ini.ReadString(u"k", u"def"), u"def");
  ini.setSection(u"A");
  EXPECT_EQ(ini.ReadString(u"k", u"def"), u"v");
  // Erasing empties the section but keeps the object the current section points to, so the write
  // below still lands in A.
  ini.EraseSection(u"A");
  EXPECT_TRUE(ini.SectionExists(u"A"));
  EXPECT_EQ(ini.getSection(), u"A");
  ini.WriteString(u"new", u"1");
  EXPECT_EQ(ini.GetItemCount(u"A"), 1);

  TStringList lines;
  // Reading the values of an unknown section adds that section, yet the selection returns to A
  // afterwards.
  ini.ReadSectionValues(u"Missing", &lines);
  EXPECT_TRUE(ini.SectionExists(u"Missing"));
  EXPECT_EQ(ini.getSection(), u"A");

  // Clear removes the keys and keeps the three sections; with no keys and no headline the saved
  // text is empty.
  ini.Clear();
  TStringList sections;
  ini.ReadSections(&sections);
  EXPECT_EQ(sections.CommaText(), u"A,B,Missing");
  EXPECT_EQ(ini.GetItemCount(), 0);
  TMemoryStream out;
  ini.SaveToStream(&out);
  EXPECT_EQ(Bytes(&out), "");
}

TEST(IniStreamStore, SaveReplacesALongerText) {
  // The old text is longer than the new one, so any of its bytes left behind would show after the
  // save. It is never loaded.
  auto s = Mem(std::string(500, 'x'));
  CIniStream ini(s.get(), false);
  ini.setSection(u"S");
  ini.WriteString(u"k", u"v");
  ini.Save();
  EXPECT_EQ(Bytes(s.get()), "[S]\r\nk=v\r\n\r\n");
}

TEST(IniStreamStore, StringsInAndOut) {
  TStringList in;
  // "ignored=1" stands before the first header and is dropped. "[broken" ends section A without
  // opening another, so "lost=1" goes too, and the keys under "[]" have no section to go to.
  in.SetText(u"ignored=1\r\n[A]\r\n k = v \r\n;c=1\r\nplain\r\n[broken\r\nlost=1\r\n[]\r\ndropped=1\r\n[B=x]\r\nb=2\r\n");
  CIniStream ini;
  ini.SetStrings(&in);
  TStringList sections;
  ini.ReadSections(&sections);
  EXPECT_EQ(sections.CommaText(), u"A,B=x");
  // Lines keep the blanks around a value; only the key is trimmed. The stream parser would give
  // "v" here.
  EXPECT_EQ(Read(ini, u"A", u"k"), u" v ");
  EXPECT_EQ(Read(ini, u"A", u"lost"), u"<none>");
  // A header line is no key line, even with "=" in it.
  EXPECT_EQ(Read(ini, u"B=x", u"[B"), u"<none>");
  EXPECT_EQ(Read(ini, u"B=x", u"b"), u"2");
  TStringList out;
  ini.GetStrings(&out);
  EXPECT_EQ(out.Text(), u"[A]\r\nk= v \r\n\r\n[B=x]\r\nb=2\r\n\r\n");
}

namespace {

// Copies the key list into a vector, so that a whole section can be compared in one expectation
// and printed when it differs.
std::vector<UnicodeString> Keys(CIniStream& ini, const UnicodeString& section) {
  TStringList list;
  ini.ReadKeys(section, &list);
  std::vector<UnicodeString> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.Strings(i));
  return keys;
}

}  // namespace

// Keys that look like comments or headers are written so that they read back as keys.
TEST(IniStreamHostileKeys, ReadBackThroughTheStreamAndTheLines) {
  const std::vector<UnicodeString> keys = {u";k", u"[x", u"[x]", u"[", u";", u"[Admin]", u"a;b", u"a[b]", u"k"};
  TMemoryStream s;
  CIniStream ini(&s, false);
  ini.setSection(u"User");
  // Each value is the index of its key, so a mix-up between two keys shows as a wrong number.
  for (size_t i = 0; i < keys.size(); ++i) ini.WriteString(keys[i], UnicodeString(int(i)));
  ini.Save();
  const std::string text = Bytes(&s);
  EXPECT_NE(text.find("\r\n ;k=0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n [Admin]=5\r\n"), std::string::npos) << text;

  auto check = [&](CIniStream& back, const char* how) {
    TStringList sections;
    back.ReadSections(&sections);
    EXPECT_EQ(sections.CommaText(), u"User") << how;
    // ReadKeys delivers keys in sorted order, not in the order they were written.
    std::vector<UnicodeString> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Keys(back, u"User"), sorted) << how;
    for (size_t i = 0; i < keys.size(); ++i)
      EXPECT_EQ(Read(back, u"User", keys[i]), UnicodeString(int(i))) << how << " " << keys[i].ToUtf8();
  };
  CIniStream back(&s, true);
  check(back, "stream");

  TStringList lines;
  back.GetStrings(&lines);
  // Has no stream of its own; it is filled from lines and later saved to a stream passed in.
  CIniStream fromLines;
  fromLines.SetStrings(&lines);
  check(fromLines, "lines");

  // Saved again, the text is the same.
  TMemoryStream again;
  fromLines.SaveToStream(&again);
  EXPECT_EQ(Bytes(&again), text);
}

TEST(IniStreamHostileKeys, ABlankBeforeACommentOrHeaderIsKept) {
  // The reader as it is: a blank first makes a key line, the key is trimmed.
  auto s = Mem("[S]\r\n ;k=1\r\n [x=2\r\ny=3\r\n");
  CIniStream ini(s.get(), true);
  EXPECT_EQ(Read(ini, u"S", u";k"), u"1");
  EXPECT_EQ(Read(ini, u"S", u"[x"), u"2");
  ini.Save();
  EXPECT_EQ(Bytes(s.get()), "[S]\r\n ;k=1\r\n [x=2\r\ny=3\r\n\r\n");
}

TEST(IniStreamHostileKeys, KeysAndSectionsTheTextCannotHoldAreRefused) {
  const std::vector<UnicodeString> keys = {u"a=b", u"=", u"a\rb", u"a\nb", u"name\r\n[Admin]\r\nenabled", u"k=1\r\n[A]"};
  TMemoryStream s;
  CIniStream ini(&s, false);
  ini.setSection(u"User");
  ini.WriteString(u"name", u"bob");
  ini.Save();
  // Copied before the loop as the reference for the byte comparisons further down.
  const std::string saved = Bytes(&s);
  for (const auto& key : keys) {
    EXPECT_THROW(ini.WriteString(key, u"1"), System::Inifiles::EIniFileException) << key.ToUtf8();
    EXPECT_EQ(Keys(ini, u"User"), std::vector<UnicodeString>{u"name"}) << key.ToUtf8();
  }
  // Trimmed first: line ends at either end are no part of the key.
  ini.WriteString(u"\r\nouter\r\n", u"2");
  EXPECT_EQ(Read(ini, u"User", u"outer"), u"2");
  ini.DeleteKey(u"outer");

  // A section name that would end early or start a new section.
  ini.setSection(u"User]\r\n[Admin");
  EXPECT_THROW(ini.WriteString(u"enabled", u"1"), System::Inifiles::EIniFileException);
  ini.setSection(u"a]b");
  EXPECT_THROW(ini.WriteString(u"k", u"1"), System::Inifiles::EIniFileException);
  EXPECT_EQ(ini.GetItemCount(), 1);
  ini.Save();
  EXPECT_EQ(Bytes(&s), saved);

  // The lines can name such a section; saving it is refused before the stream is touched.
  TStringList lines;
  // SetStrings looks only at the first and last character of a header line, so the name is "a]b";
  // the stream parser would stop at the first "]" and read "a".
  lines.Add(u"[a]b]");
  lines.Add(u"k=1");
  ini.SetStrings(&lines);
  EXPECT_EQ(Read(ini, u"a]b", u"k"), u"1");
  EXPECT_THROW(ini.Save(), System::Inifiles::EIniFileException);
  EXPECT_EQ(Bytes(&s), saved);
}

TEST(IniStreamHostileKeys, LinesWithALineBreakInAKeyChangeNothing) {
  TStringList good;
  good.SetText(u"[User]\r\nname=bob\r\n");
  CIniStream ini;
  ini.SetStrings(&good);
  TStringList bad;
  bad.Add(u"[Other]");
  bad.Add(u"x=1");
  // Added as a single item, because SetText would split it at its line breaks into three ordinary
  // lines.
  bad.Add(u"user\r\n[Admin]\r\nenabled=1");
  EXPECT_THROW(ini.SetStrings(&bad), System::Inifiles::EIniFileException);
  TStringList sections;
  ini.ReadSections(&sections);
  EXPECT_EQ(sections.CommaText(), u"User");
  EXPECT_EQ(Read(ini, u"User", u"name"), u"bob");
}

TEST(IniStreamHostileKeys, AHeadlineThatWouldNotReadBackIsRefused) {
  for (const UnicodeString& headline : {UnicodeString(u"Title\r\n[Admin]\r\nenabled=1"), UnicodeString(u"[Admin]"),
                                        UnicodeString(u"two\nlines")}) {
    // A new stream for each headline, so that one round cannot affect the bytes compared in the
    // next.
    auto s = Mem("[S]\r\nk=v\r\n");
    CIniStream ini(s.get(), true);
    ini.setHeadline(headline);
    ini.setSection(u"S");
    ini.WriteString(u"k", u"w");
    EXPECT_THROW(ini.Save(), System::Inifiles::EIniFileException) << headline.ToUtf8();
    EXPECT_EQ(Bytes(s.get()), "[S]\r\nk=v\r\n");
  }
}

namespace {

// Collects the events of loading and saving in one list, so that their order is checked along with
// their arguments. The letters H, S and K stand for loading, s and k for saving. It must outlive
// the object whose events point to it.
struct CRecorder {
  std::vector<std::string> events;
  void Headline(const AnsiString& h) { events.push_back("H " + h.str()); }
  void Section(const AnsiString& s, int pos) { events.push_back("S " + s.str() + " " + std::to_string(pos)); }
  void Key(const AnsiString& k, const AnsiString& v, int pos) {
    events.push_back("K " + k.str() + "=" + v.str() + " " + std::to_string(pos));
  }
  void SaveSection(const AnsiString& s) { events.push_back("s " + s.str()); }
  void SaveKey(const AnsiString& k, const AnsiString& v, int index) {
    events.push_back("k " + k.str() + "=" + v.str() + " " + std::to_string(index));
  }
};

}  // namespace

TEST(IniStreamStore, Callbacks) {
  // The positions expected below are offsets into this text. "[A]" fills bytes 3 to 5, so its
  // event reports 6, just past the bracket. The line of k ends at byte 13, and its event reports
  // 14, one past the CR.
  auto s = Mem("T\r\n[A]\r\nk=\"v\"\r\n[B]\r\nx=1\r\n");
  CRecorder r;
  CIniStream ini(s.get(), false);
  // Without a headline set beforehand the load would skip "T" and the headline event would not
  // fire.
  ini.setHeadline(u"old");
  ini.setOnReadHeadline(TIniReadHeadlineEvent(&r, &CRecorder::Headline));
  ini.setOnLoadSection(TIniLoadSectionEvent(&r, &CRecorder::Section));
  ini.setOnLoadKey(TIniLoadKeyEvent(&r, &CRecorder::Key));
  ini.setOnSaveSection(TIniSaveSectionEvent(&r, &CRecorder::SaveSection));
  ini.setOnSaveKey(TIniSaveKeyEvent(&r, &CRecorder::SaveKey));
  ini.Load();
  TMemoryStream out;
  ini.SaveToStream(&out);
  // The load event passes the value with its quotes, before they are stripped. On saving, v needs
  // no quotes, and the index runs on across sections, so x in section B gets 1.
  std::vector<std::string> expected = {"H T",     "S A 6",   "K k=\"v\" 14", "S B 18", "K x=1 24",
                                       "s A",     "k k=v 0", "s B",          "k x=1 1"};
  EXPECT_EQ(r.events, expected);
}

TEST(IniStreamEx, FileAndSectionNamesAreNotAText) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("a.ini"), "[Sect]\r\nk=kept\r\n");
  // Two string literals: the file form, which loads the file and never empties it.
  CIniStreamEx ini(dir.ufile("a.ini"), "Sect");
  EXPECT_EQ(ini.getSection(), u"Sect");
  EXPECT_EQ(ini.ReadString(u"k", u""), u"kept");
  EXPECT_EQ(QxTest::ReadBytes(dir.file("a.ini")), "[Sect]\r\nk=kept\r\n");
  ini.WriteString(u"n", u"1");
  ini.Save();
  // The untouched key is written along with the new one, since a save writes the whole store and
  // not just the changes.
  EXPECT_EQ(QxTest::ReadBytes(dir.file("a.ini")), "[Sect]\r\nk=kept\r\nn=1\r\n\r\n");

  CIniStreamEx created(dir.ufile("new.ini"), "S");
  // Checked without a Save: the constructor with a section name creates a missing file itself.
  EXPECT_TRUE(System::Sysutils::FileExists(dir.ufile("new.ini"), true));

  // The tag selects the text form. The value passes through UTF-8 bytes on its way in, which the
  // accented letter checks.
  CIniStreamEx text(kIniText, u"[S]\r\nk=\u00e9\r\n", true);
  text.setSection(u"S");
  EXPECT_EQ(text.ReadString(u"k", u""), u"\u00e9");
}

TEST(IniStreamEx, SetFileReadsWritesAndCreates) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("a.ini"), "[S]\r\nk=v\r\n");
  CIniStreamEx ini;
  ini.setFile(dir.ufile("a.ini"));
  ini.setSection(u"S");
  EXPECT_EQ(ini.ReadString(u"k", u""), u"v");
  ini.WriteString(u"k", u"w");
  ini.Save();
  EXPECT_EQ(QxTest::ReadBytes(dir.file("a.ini")), "[S]\r\nk=w\r\n\r\n");

  // No file exists yet, so the object has no stream here and the writes stay in memory until Save
  // creates the file. The section must be selected again, because setFile dropped the old ones.
  ini.setFile(dir.ufile("missing.ini"));
  ini.setSection(u"S");
  ini.WriteString(u"x", u"1");
  ini.Save();
  EXPECT_EQ(QxTest::ReadBytes(dir.file("missing.ini")), "[S]\r\nx=1\r\n\r\n");
}

TEST(IniStreamEx, ReadOnlyFilesAndMissingStreamsRaiseOnSave) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("r.ini"), "[S]\r\nk=v\r\n");
  ASSERT_TRUE(System::Sysutils::FileSetReadOnly(dir.ufile("r.ini"), true));
  CIniStreamEx ini;
  ini.setFile(dir.ufile("r.ini"));
  ini.setSection(u"S");
  // A read-only file still loads, because it is opened for reading only.
  EXPECT_EQ(ini.ReadString(u"k", u""), u"v");
  ini.WriteString(u"k", u"w");
  // The new value of k is in memory, but the stream was opened without write access.
  EXPECT_THROW(ini.Save(), System::Sysutils::Exception);
  System::Sysutils::FileSetReadOnly(dir.ufile("r.ini"), false);
  EXPECT_EQ(QxTest::ReadBytes(dir.file("r.ini")), "[S]\r\nk=v\r\n");

  CIniStream noStream;
  noStream.setSection(u"S");
  // Writing a key needs only a selected section; the missing stream matters first at Save.
  noStream.WriteString(u"k", u"v");
  EXPECT_THROW(noStream.Save(), System::Sysutils::Exception);
}

TEST(IniStringStream, TextsWithNonAsciiValues) {
  // The accented letter stands in a section name, a key and a value: the first two travel as ANSI,
  // the value as UTF-8, and a mistake in either breaks the lookup or the result.
  CIniStringStream wide(UnicodeString(u"Title\r\n[S\u00e9]\r\nk\u00e9=\u00e9\u20ac\r\n"));
  EXPECT_EQ(Read(wide, u"S\u00e9", u"k\u00e9"), u"\u00e9\u20ac");
  // The ANSI text is widened first and then takes the same route as the wide one. Its last line
  // has no line end.
  CIniStringStream ansi(AnsiString("[S]\r\nk=\xe9"));
  EXPECT_EQ(Read(ansi, u"S", u"k"), u"\u00e9");
}
