/*
 * Checks both ini classes against real files in a temporary folder. The IniRules tests run the
 * same expectations on TIniFile and TMemIniFile through the base class, so a difference between
 * the two in these shared rules shows up as a failure. The remaining tests cover what sets the
 * classes apart: immediate writes and the 2047-character limit on one side, and on the other the
 * delayed UpdateFile, encodings, quoting, refused names and replacement of the file. Many of them
 * compare raw bytes, so line ends, blank lines and encoding are part of what is fixed here.
 */
#include "platform/rtl/Rtl_inifiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_numbers.h"
#include "testsupport/TestTemp.h"

using namespace System;
using namespace System::Inifiles;
using System::Classes::TStringList;
using QxTest::ReadBytes;
using QxTest::WriteBytes;

namespace {

// Turns the list into a vector, so that one comparison checks count, order and spelling together.
std::vector<UnicodeString> Items(TStringList& l) {
  std::vector<UnicodeString> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l.Strings(i));
  return v;
}

// Each entry serves a rule below: blanks around "=", quotes, both hexadecimal spellings, text that
// is no number, German and dotted decimals, and a section without keys.
const std::string kFile =
    "; comment\r\n"
    "[Main]\r\n"
    "Max. ports number = 12 \r\n"
    "Import-Export no as=\"quoted\"\r\n"
    "Hex=0x1F\r\n"
    "HexUpper=0X10\r\n"
    "Dollar=$20\r\n"
    "Bad=12abc\r\n"
    "BoolTrue=TRUE\r\n"
    "BoolOne=1\r\n"
    "BoolZero=0\r\n"
    "Empty=\r\n"
    "Float=1,5\r\n"
    "FloatDot=1.5\r\n"
    "Date=24.12.2024\r\n"
    "Time=13:45:10\r\n"
    "Stamp=24.12.2024 13:45:10\r\n"
    "[Empty Section]\r\n"
    "[Other]\r\n"
    "k=v\r\n";

// The same rules hold for both classes; each test runs on both.
class IniRules : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // FormatSettings is shared by the whole process and TextsAndNumbers changes its decimal
    // separator. Without this line a later test could write "2.5" where "2,5" is expected.
    Sysutils::FormatSettings = Sysutils::TFormatSettings::Create(u"de-DE");
    // Must come before the object is made, because TMemIniFile reads the file in its constructor.
    WriteBytes(tmp.file("r.ini"), kFile);
    if (GetParam())
      ini.reset(new TMemIniFile(tmp.ufile("r.ini")));
    else
      ini.reset(new TIniFile(tmp.ufile("r.ini")));
  }
  // Declared before ini, so it is destroyed after it and the folder outlasts the object that uses
  // it.
  QxTest::TempDir tmp;
  std::unique_ptr<TCustomIniFile> ini;
};

TEST_P(IniRules, TextsAndNumbers) {
  // The names differ in case from the file, and the blanks around 12 must be gone.
  EXPECT_EQ(ini->ReadString(u"main", u"MAX. PORTS NUMBER", u""), u"12");
  EXPECT_EQ(ini->ReadString(u"Main", u"Import-Export no as", u""), u"quoted");
  EXPECT_EQ(ini->ReadString(u"Main", u"missing", u"def"), u"def");
  struct Case {
    const char16_t* key;
    int want;
  } ints[] = {{u"Max. ports number", 12}, {u"Hex", 31}, {u"HexUpper", 16}, {u"Dollar", 32},
              {u"Bad", -1}, {u"Empty", -1}, {u"missing", -1}};
  // The default -1 differs from all the numbers in the table. "12abc" must give it too and not be
  // read as 12; 0x1F is 1 * 16 + 15 = 31.
  for (const auto& c : ints) EXPECT_EQ(ini->ReadInteger(u"Main", c.key, -1), c.want);

  EXPECT_TRUE(ini->ReadBool(u"Main", u"BoolTrue", true));  // "TRUE" is no integer: default
  EXPECT_FALSE(ini->ReadBool(u"Main", u"BoolTrue", false));
  EXPECT_TRUE(ini->ReadBool(u"Main", u"BoolOne", false));
  EXPECT_FALSE(ini->ReadBool(u"Main", u"BoolZero", true));
  // 31 is neither 0 nor 1 and still counts as true.
  EXPECT_TRUE(ini->ReadBool(u"Main", u"Hex", false));

  EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Main", u"Float", 0), 1.5);
  EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Main", u"FloatDot", -2), -2);  // "." is not the separator
  EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Main", u"missing", 7.25), 7.25);
  // The same object must follow the change, since the settings are read at each conversion.
  Sysutils::FormatSettings.DecimalSeparator = u'.';
  EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Main", u"FloatDot", -2), 1.5);
}

TEST_P(IniRules, Dates) {
  // A default far from the expected dates, so falling back to it cannot pass for a successful
  // read.
  TDateTime def(1.0);
  EXPECT_DOUBLE_EQ(double(ini->ReadDate(u"Main", u"Date", def)), double(Sysutils::EncodeDate(2024, 12, 24)));
  EXPECT_DOUBLE_EQ(double(ini->ReadTime(u"Main", u"Time", def)), double(Sysutils::EncodeTime(13, 45, 10, 0)));
  // A date is a whole number of days and a time a fraction of a day, so the stamp is their sum.
  EXPECT_DOUBLE_EQ(double(ini->ReadDateTime(u"Main", u"Stamp", def)),
                   double(Sysutils::EncodeDate(2024, 12, 24)) + double(Sysutils::EncodeTime(13, 45, 10, 0)));
  EXPECT_DOUBLE_EQ(double(ini->ReadDate(u"Main", u"Bad", def)), 1.0);

  // The section W is not in the file; the first write has to create it.
  ini->WriteDate(u"W", u"d", Sysutils::EncodeDate(2025, 1, 2));
  ini->WriteFloat(u"W", u"f", 2.5);
  ini->WriteBool(u"W", u"b", true);
  ini->WriteInteger(u"W", u"i", -7);
  EXPECT_EQ(ini->ReadString(u"W", u"d", u""), u"02.01.2025");
  EXPECT_EQ(ini->ReadString(u"W", u"f", u""), u"2,5");
  EXPECT_EQ(ini->ReadString(u"W", u"b", u""), u"1");
  EXPECT_EQ(ini->ReadInteger(u"W", u"i", 0), -7);
}

TEST_P(IniRules, ListsAndExistence) {
  TStringList l;
  ini->ReadSections(&l);
  // A section without keys is listed here, although SectionExists denies it below.
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"Main", u"Empty Section", u"Other"}));
  // The list still holds the section names, so this also shows that ReadSection clears it first.
  ini->ReadSection(u"other", &l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"k"}));
  ini->ReadSectionValues(u"Other", &l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"k=v"}));

  EXPECT_TRUE(ini->SectionExists(u"OTHER"));
  EXPECT_FALSE(ini->SectionExists(u"Empty Section"));  // needs a key
  EXPECT_FALSE(ini->SectionExists(u"Nope"));
  EXPECT_TRUE(ini->ValueExists(u"Main", u"Empty"));  // empty value counts
  EXPECT_FALSE(ini->ValueExists(u"Main", u"comment"));

  // The key is stored as "k"; deleting ignores case as well.
  ini->DeleteKey(u"Other", u"K");
  EXPECT_FALSE(ini->ValueExists(u"Other", u"k"));
  ini->DeleteKey(u"Other", u"never");  // not an error
  ini->EraseSection(u"MAIN");
  ini->ReadSections(&l);
  EXPECT_EQ(l.IndexOf(u"Main"), -1);
}

// The parameter picks the class in SetUp: false for TIniFile, true for TMemIniFile.
INSTANTIATE_TEST_SUITE_P(Both, IniRules, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TMemIniFile" : "TIniFile"; });

TEST(TIniFile, WritesAtOnceAndRefusedWritesRaise) {
  QxTest::TempDir tmp;
  {
    TIniFile ini(tmp.ufile("new.ini"));
    EXPECT_EQ(access(tmp.file("new.ini").c_str(), F_OK), -1);  // nothing before the first write
    ini.WriteString(u"S", u"K", u"v");
    EXPECT_EQ(ReadBytes(tmp.file("new.ini")), "[S]\r\nK=v\r\n");
    // The file changes behind the object's back, and the next read must return the new text. The
    // check after the block shows that the destructor does not write the old value back.
    WriteBytes(tmp.file("new.ini"), "[S]\r\nK=outside\r\n");
    EXPECT_EQ(ini.ReadString(u"S", u"K", u""), u"outside");  // no cache
  }
  EXPECT_EQ(ReadBytes(tmp.file("new.ini")), "[S]\r\nK=outside\r\n");

  TIniFile missing(tmp.ufile("no/dir/x.ini"));
  // Written out by hand because the message is checked too: it must contain the file name. Pos
  // gives 0 when the text is not found.
  try {
    missing.WriteString(u"S", u"K", u"v");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_NE(e.Message.Pos(u"no/dir/x.ini"), 0);
  }
  // The folder does not exist, so the erase is refused and raises, while DeleteKey on the same
  // file stays silent.
  EXPECT_THROW(missing.EraseSection(u"S"), EIniFileException);
  EXPECT_NO_THROW(missing.DeleteKey(u"S", u"K"));

  // Values are read into 2048 characters.
  TIniFile big(tmp.ufile("big.ini"));
  big.WriteString(u"S", u"K", UnicodeString::StringOfChar(u'x', 3000));
  // 3000 characters are written, but the buffer of 2048 includes the closing NUL, which leaves
  // 2047.
  EXPECT_EQ(big.ReadString(u"S", u"K", u"").Length(), 2047);
}

TEST(TMemIniFile, WrittenOnlyByUpdateFileInFileOrder) {
  QxTest::TempDir tmp;
  // [b] merges into [B], where "Z=dup" loses to the earlier z and x is added. The comment and the
  // line without "=" are skipped on loading.
  WriteBytes(tmp.file("m.ini"), "[B]\nz = 1\n; gone\nnoequals\n[a]\ny='q'\n[b]\nZ=dup\nx=2\n");
  {
    TMemIniFile ini(tmp.ufile("m.ini"));
    EXPECT_EQ(ini.ReadString(u"b", u"Z", u""), u"1");   // first key wins, sections merge
    EXPECT_EQ(ini.ReadString(u"B", u"x", u""), u"2");
    EXPECT_EQ(ini.ReadString(u"A", u"Y", u""), u"q");   // quotes removed on load
    ini.WriteString(u"a", u"w", u"new");
    ini.WriteString(u"C", u"k", u"ä");
  }
  // The object is gone without an UpdateFile, so both writes are lost and the file is unchanged to
  // the byte.
  EXPECT_EQ(ReadBytes(tmp.file("m.ini")), "[B]\nz = 1\n; gone\nnoequals\n[a]\ny='q'\n[b]\nZ=dup\nx=2\n");

  TMemIniFile ini(tmp.ufile("m.ini"));
  ini.WriteString(u"a", u"w", u"new");
  ini.WriteString(u"C", u"k", u"ä");
  ini.UpdateFile();
  // The result of rewriting: CR LF throughout, a blank line after each section, comment and stray
  // line gone, and no quotes around q as it does not need them. "\xE4" is ä in cp1252.
  EXPECT_EQ(ReadBytes(tmp.file("m.ini")), "[B]\r\nz=1\r\nx=2\r\n\r\n[a]\r\ny=q\r\nw=new\r\n\r\n[C]\r\nk=\xE4\r\n\r\n");

  // A file that cannot be written raises and keeps its content.
  ::chmod(tmp.file("m.ini").c_str(), 0444);
  // Changes the content in memory, so a write that slipped through to the read-only file would
  // show as a missing [B].
  ini.EraseSection(u"B");
  EXPECT_THROW(ini.UpdateFile(), System::Classes::EFCreateError);
  EXPECT_EQ(ReadBytes(tmp.file("m.ini")).substr(0, 5), "[B]\r\n");
  // Neither the constructor nor WriteString minds the missing folder; the error comes with
  // UpdateFile.
  TMemIniFile lost(tmp.ufile("no/dir/m.ini"));
  lost.WriteString(u"S", u"K", u"v");
  EXPECT_THROW(lost.UpdateFile(), System::Classes::EFCreateError);
}

TEST(TMemIniFile, EncodingFromBomOrConstructor) {
  QxTest::TempDir tmp;
  // The first three bytes are the UTF-8 byte-order mark. It must decide the encoding on reading
  // and appear again after UpdateFile.
  WriteBytes(tmp.file("u8.ini"), "\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\r\n");
  TMemIniFile u8(tmp.ufile("u8.ini"));
  EXPECT_EQ(u8.ReadString(u"S", u"K", u""), u"ä");
  u8.WriteString(u"S", u"L", u"€");
  u8.UpdateFile();
  EXPECT_EQ(ReadBytes(tmp.file("u8.ini")), "\xEF\xBB\xBF[S]\r\nK=\xC3\xA4\r\nL=\xE2\x82\xAC\r\n\r\n");

  // The length is given because the text contains NUL bytes: 2 for the byte-order mark plus 7
  // characters of 2 bytes are 16. "\xA9\x03" is U+03A9, low byte first.
  WriteBytes(tmp.file("w.ini"), std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xA9\x03", 16));
  TMemIniFile w(tmp.ufile("w.ini"));
  EXPECT_EQ(w.ReadString(u"s", u"k", u""), u"Ω");

  // The same two bytes without a mark: cp1252 makes two characters of them, UTF-8 one. Only the
  // encoding passed to the constructor makes the difference.
  WriteBytes(tmp.file("plain.ini"), "[S]\r\nK=\xC3\xA4\r\n");
  TMemIniFile ansi(tmp.ufile("plain.ini"));
  EXPECT_EQ(ansi.ReadString(u"S", u"K", u""), u"Ã¤");
  TMemIniFile given(tmp.ufile("plain.ini"), Sysutils::TEncoding::UTF8());
  EXPECT_EQ(given.ReadString(u"S", u"K", u""), u"ä");

  // No file and no encoding given, so UpdateFile falls back to the default and writes ä as the
  // single byte E4.
  TMemIniFile fresh(tmp.ufile("fresh.ini"));
  fresh.WriteString(u"S", u"K", u"ä");
  fresh.UpdateFile();
  EXPECT_EQ(ReadBytes(tmp.file("fresh.ini")), "[S]\r\nK=\xE4\r\n\r\n");
}

TEST(TIniFile, SectionValuesAsReadStringGivesThem) {
  QxTest::TempDir tmp;
  const std::string longValue(3000, 'x');
  // K repeats k, ";c=1" is a comment and the second [s] repeats the section. TIniFile does not
  // merge repeated sections, so "later" must not appear, unlike in TMemIniFile.
  WriteBytes(tmp.file("v.ini"),
             "[S]\r\nk = \"q\" \r\n;c=1\r\nK=dup\r\nx= 'a b' \r\nlong=" + longValue + "\r\n[s]\r\nlater=1\r\n");
  TIniFile ini(tmp.ufile("v.ini"));
  TStringList l;
  ini.ReadSectionValues(u"s", &l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"k=q", u"x=a b", u"long=" + UnicodeString::StringOfChar(u'x', 2047)}));
  ini.ReadSection(u"S", &l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"k", u"x", u"long"}));
  // An unknown section must also empty the list, which still holds three keys from the call
  // before.
  ini.ReadSectionValues(u"none", &l);
  EXPECT_EQ(l.Count(), 0);
}

TEST(TMemIniFile, ValuesReadBackAsWritten) {
  QxTest::TempDir tmp;
  WriteBytes(tmp.file("q.ini"), "[S]\r\nk=\" a \"\r\n");
  {
    TMemIniFile ini(tmp.ufile("q.ini"));
    EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u" a ");
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadBytes(tmp.file("q.ini")), "[S]\r\nk=\" a \"\r\n\r\n");

  // Blanks at either end, full pairs, lone and mismatched quotes, inner quotes, an empty value,
  // and blanks inside quotes: the cases where trimming and unquoting could alter a value.
  const UnicodeString values[] = {u" a ", u"a ", u"\ta", u"\"q\"", u"'x'", u"\"", u"'", u"", u"plain",
                                  u"a \"b\" c", u"\"open", u"'mixed\"", u"\" x \""};
  {
    TMemIniFile ini(tmp.ufile("v.ini"));
    for (size_t i = 0; i < std::size(values); ++i) ini.WriteString(u"S", u"k" + Sysutils::IntToStr(int(i)), values[i]);
    ini.UpdateFile();
  }
  TMemIniFile back(tmp.ufile("v.ini"));
  // The default "missing" separates a lost key from the empty value at index 7.
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(back.ReadString(u"S", u"k" + Sysutils::IntToStr(int(i)), u"missing"), values[i]) << i;
  // "plain" is at index 8 and must be stored without quotes.
  EXPECT_NE(ReadBytes(tmp.file("v.ini")).find("k8=plain\r\n"), std::string::npos);  // no quotes needed
}

TEST(TMemIniFile, WritesThatWouldNotReadBackRaise) {
  QxTest::TempDir tmp;
  WriteBytes(tmp.file("u.ini"), "[User]\r\nname=alice\r\n");
  TMemIniFile ini(tmp.ufile("u.ini"));
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
  } bad[] = {
      {u"User", u"name", u"bob\r\n[Admin]\r\nenabled=1"},
      {u"User", u"name", u"a\rb"},
      {u"User", u"name", u"a\nb"},
      {u"User", u"a=b", u"v"},
      {u"User", u";k", u"v"},
      {u"User", u" ;k", u"v"},
      {u"User", u"[Admin", u"v"},
      {u"User", u"\t[Admin", u"v"},
      {u"User", u"k\r\n[Admin]\r\nx", u"v"},
      {u"User", u"k\n", u"v"},
      {u"User]x", u"k", u"v"},
      {u"Admin\r\n[User", u"k", u"v"},
  };
  // After each refused write both the keys and the section names are compared. The cases with a
  // bad section name would leave an extra section if the check came after the section was added.
  for (const auto& b : bad) {
    EXPECT_THROW(ini.WriteString(b.section, b.key, b.value), EIniFileException) << UnicodeString(b.key).ToUtf8();
    TStringList l;
    ini.ReadSectionValues(u"User", &l);
    EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"name=alice"}));
    ini.ReadSections(&l);
    EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"User"}));
  }
  ini.WriteString(u"User", u"a;b[c", u"x;y[z]");  // inner ";" and "[" are plain text
  ini.UpdateFile();
  TMemIniFile back(tmp.ufile("u.ini"));
  TStringList l;
  back.ReadSections(&l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"User"}));
  back.ReadSectionValues(u"User", &l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"name=alice", u"a;b[c=x;y[z]"}));
}

TEST(TMemIniFile, UpdateFileReplacesTheFileWhole) {
  QxTest::TempDir tmp;
  // A new file is asked for with mode 0666, and the mask 027 leaves 0640. The old mask is put back
  // right after the write, so the rest of the test is not affected.
  mode_t old = ::umask(027);
  TMemIniFile fresh(tmp.ufile("n.ini"));
  fresh.WriteString(u"S", u"K", u"v");
  fresh.UpdateFile();
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(tmp.file("n.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // The mode 0604 set next is unlike what a new file would get, so finding it again shows that the
  // old mode was carried over.
  WriteBytes(tmp.file("m.ini"), "[S]\r\nK=old\r\n");
  ::chmod(tmp.file("m.ini").c_str(), 0604);
  ASSERT_EQ(::symlink(tmp.file("m.ini").c_str(), tmp.file("link.ini").c_str()), 0);
  TMemIniFile ini(tmp.ufile("link.ini"));
  ini.WriteString(u"S", u"K", u"new");
  ini.UpdateFile();
  // lstat looks at the link itself and stat at its target: the link must still be a link, and the
  // new content must be in m.ini.
  ASSERT_EQ(::lstat(tmp.file("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(tmp.file("m.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadBytes(tmp.file("m.ini")), "[S]\r\nK=new\r\n\r\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  // No temporary file may remain in the folder after the replacement.
  EXPECT_EQ(names, (std::vector<std::string>{"link.ini", "m.ini", "n.ini"}));
}

TEST(TMemIniFile, LargeSectionsKeepOrderAndFirstKeys) {
  QxTest::TempDir tmp;
  std::string text = "[Big]\r\n";
  for (int i = 0; i < 5000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  // K0 and K4999 repeat existing keys in other case and must be dropped, the second one under a
  // repeated header. Only "extra" is added, which makes 5001.
  text += "K0=dup\r\n[big]\r\nK4999=dup\r\nextra=1\r\n";
  WriteBytes(tmp.file("b.ini"), text);
  TMemIniFile ini(tmp.ufile("b.ini"));
  TStringList l;
  ini.ReadSection(u"BIG", &l);
  ASSERT_EQ(l.Count(), 5001);
  EXPECT_EQ(l.Strings(0), u"k0");
  EXPECT_EQ(l.Strings(4999), u"k4999");
  EXPECT_EQ(l.Strings(5000), u"extra");
  EXPECT_EQ(ini.ReadString(u"big", u"K0", u""), u"0");
  EXPECT_EQ(ini.ReadString(u"big", u"k4999", u""), u"4999");
  ini.DeleteKey(u"Big", u"k2");
  // Deleting k2 moved k3 from position 3 to 2. This write reaches the right entry only if the
  // index was rebuilt, and the key keeps its first spelling, as the list below shows.
  ini.WriteString(u"Big", u"K3", u"three");
  EXPECT_EQ(ini.ReadString(u"big", u"k3", u""), u"three");
  EXPECT_EQ(ini.ReadString(u"big", u"k2", u"gone"), u"gone");
  ini.ReadSection(u"BIG", &l);
  EXPECT_EQ(l.Strings(2), u"k3");
  EXPECT_EQ(l.Strings(4999), u"extra");
  ini.WriteString(u"Second", u"a", u"1");
  // Big was at position 0 and Second at 1. After the erase Second is at 0, so the read that
  // follows needs the rebuilt section index.
  ini.EraseSection(u"BIG");
  EXPECT_EQ(ini.ReadString(u"second", u"A", u""), u"1");
  ini.ReadSections(&l);
  EXPECT_EQ(Items(l), (std::vector<UnicodeString>{u"Second"}));
}

}  // namespace
