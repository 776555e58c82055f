/*
 * Drives four profile-file classes, CIniFileW, CIniFileW2, CIniFileOld and CIniFileA, against real
 * files in a temporary folder. Most tests write through one object, then check the value through
 * its getters, the raw bytes or another class that opens the same file. Python's configparser
 * serves in some tests as an independent reader, so an error shared by writer and getter still
 * shows. The default folders, the text repository and the platform root outlive a single object,
 * so the fixture sets or resets them around each test. A scripted UI driver records message boxes
 * instead of showing them.
 */
#include "io/Win_inifilew.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/win/Win_error.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using WIN::CIniFileA;
using WIN::CIniFileOld;
using WIN::CIniFileW;
using WIN::CIniFileW2;

// Gives the UTF-8 form as a std::string, which can be streamed into a failure message and compared
// with the parser's UTF-8 results.
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Names of a NUL-separated list that ends with an empty name.
template <class C>
std::vector<std::basic_string<C>> Names(const C* buffer, int count) {
  // The bound is tested before buffer[i] is read, and an empty name ends the list early. For "k1",
  // NUL, "k2", NUL the index goes 0, 3, 6. Each name is read up to its NUL, so the buffer must be
  // terminated even where count ends.
  std::vector<std::basic_string<C>> names;
  int i = 0;
  while (i < count && buffer[i]) {
    std::basic_string<C> name(buffer + i);
    i += int(name.size()) + 1;
    names.push_back(name);
  }
  return names;
}

// Member order matters: file is built from tmp, and scope holds a pointer to driver, so each must
// be declared after what it uses. Destruction runs in reverse, which ends the scope before the
// driver goes away.
class IniFileW : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the first profile access of a test. It places the platform's Windows folder
    // under tmp, so bare names and the system profile end up in a folder that belongs to this test
    // alone.
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    Vcl::Forms::Application->SetTitle(u"Tester");
  }
  void TearDown() override {
    // The default folders are static and would carry over into the next test, where a bare name
    // would then gain a prefix. Unloading the texts matters in the same way, since ReadOnlyFiles
    // first expects no box at all. The mode is restored while tmp still exists, because members
    // are destroyed after TearDown; tests that never create the file simply make chmod fail, which
    // is ignored.
    CIniFileW::SetPath(u"");
    CIniFileW2::SetPath(u"");
    CIniFileOld::SetPath(u"");
    CIniFileA::SetPath("");
    TVR_IDS::Unload();
    chmod(tmp.file("a.ini").c_str(), 0644);
  }
  std::string Bytes() const { return QxTest::ReadBytes(tmp.file("a.ini")); }
  // ASSERT_EQ needs a void function and leaves only this helper on failure; the calling test goes
  // on.
  void MakeReadOnly() { ASSERT_EQ(FileSetAttr(file, faReadOnly), 0); }

  QxTest::TempDir tmp;
  UnicodeString file = tmp.ufile("a.ini");
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope{&driver};
};

TEST_F(IniFileW, FileNameRules) {
  CIniFileW ini(u"S", u"bare.ini");
  EXPECT_EQ(ini.GetIniFileName(), u"bare.ini");

  CIniFileW::SetPath(u"/some/folder/");
  ini.Init(u"S", u"bare.ini");
  EXPECT_EQ(ini.GetIniFileName(), u"/some/folder/bare.ini");
  // A name that already has a folder part is taken as it stands, so the default folder applies to
  // bare names only. The absolute path below follows the same rule.
  ini.Init(u"S", u"sub/bare.ini");
  EXPECT_EQ(ini.GetIniFileName(), u"sub/bare.ini");
  ini.Init(u"S", file);
  EXPECT_EQ(ini.GetIniFileName(), file);

  // Folder and name joined with nothing between them; the default folder is not used.
  ini.Init(u"S", u"b.ini", u"/x/a");
  EXPECT_EQ(ini.GetIniFileName(), u"/x/ab.ini");
  ini.Init(u"S", u"", u"/x/");
  EXPECT_EQ(ini.GetIniFileName(), u"");

  // Each class has its own default folder; the old form puts it in front of every name.
  CIniFileOld::SetPath(u"/old/");
  CIniFileOld old(u"S", u"sub/o.ini");
  EXPECT_EQ(old.GetIniFileName(), u"/old/sub/o.ini");
  // Two other classes have a default folder set by now, yet this name stays bare: the 8-bit class
  // shares neither of them.
  CIniFileA a("S", "bare.ini");
  EXPECT_EQ(a.GetIniFileName(), "bare.ini");
}

TEST_F(IniFileW, BareNameAndEmptyNameGoToTheWindowsFolder) {
  std::string windows = tmp.path() + "/Windows/";
  CIniFileW bare(u"S", u"bare.ini");
  EXPECT_TRUE(bare.WriteString(u"k", u"v"));
  EXPECT_NE(QxTest::ReadBytes(windows + "bare.ini").find("k=v"), std::string::npos);

  CIniFileW system(u"S");  // the system profile
  // The later read through the empty-named object depends on this entry. It finds 5 rather than
  // its default 0 only if it opens the same win.ini.
  EXPECT_TRUE(system.WriteInt(u"n", 5));
  EXPECT_EQ(system.GetInt(u"n", 0), 5);
  EXPECT_NE(QxTest::ReadBytes(windows + "win.ini").find("n=5"), std::string::npos);

  // Init turns an empty name into the system profile too.
  CIniFileW empty;
  empty.Init(u"S", u"");
  EXPECT_EQ(empty.GetInt(u"n", 0), 5);
  // The tagged constructor keeps the empty name as a name.
  CIniFileW tagged(0, u"", u"S");
  EXPECT_EQ(tagged.GetIniFileName(), u"");
}

TEST_F(IniFileW, WrittenFileReadsBackHereAndInConfigParser) {
  CIniFileW ini(u"Main", file);
  ini.WriteString(u"text", u"hello world");
  ini.WriteInt(u"int", -42);
  // The size is 2^53 + 1, which a double cannot hold. A detour through floating point would bring
  // back a number ending in 992.
  ini.WriteInt64(u"big", -9007199254740993LL);
  ini.WriteBool(u"yes", true);
  ini.WriteBool(u"no", false);
  // The caller's word is stored as given, here "Ja", but compared without regard to case, so the
  // read below may ask for "ja".
  ini.WriteBool(u"word", true, u"Ja", u"Nein");
  ini.WriteFloat(u"float", 0.5f);
  // Floats are stored with six significant digits: 1234567 becomes 1.23457e+06 and reads back as
  // 1234570. Only values that fit in six digits survive the round trip exactly.
  ini.WriteFloat(u"million", 1234567.0f);
  ini.WriteFloat(u"small", 0.00001f);
  // The text is stored inside brackets, as the parser check below shows, and the getter takes them
  // off again.
  ini.WriteCommaText(u"list", u"a,b c");
  // A raw line break would end the entry in the file, so the control characters are stored as
  // escape sequences and turned back on reading.
  ini.WriteEscSeqString(u"esc", u"line1\nline2\ttab");
  ini.SetSection(u"Other");
  ini.WriteString(u"text", u"Grüße");

  ini.SetSection(u"Main");
  EXPECT_EQ(ini.GetVclString(u"text"), u"hello world");
  EXPECT_EQ(ini.GetInt(u"int", 0), -42);
  EXPECT_EQ(ini.GetInt64(u"big", 0), -9007199254740993LL);
  EXPECT_TRUE(ini.GetBool(u"yes", false));
  EXPECT_FALSE(ini.GetBool(u"no", true));
  EXPECT_TRUE(ini.GetBool(u"word", u"ja", u"nein", false));
  EXPECT_EQ(ini.GetFloat(u"float", 0), 0.5f);
  EXPECT_EQ(ini.GetFloat(u"million", 0), 1234570.0f);
  EXPECT_EQ(ini.GetCommaText(u"list", u""), u"a,b c");
  EXPECT_EQ(ini.GetEscSeqString(u"esc", u""), u"line1\nline2\ttab");

  // The skip returns from the test here. The checks above have run by then, and only the
  // comparison with the outside parser is left out.
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  // A file without a byte order mark is written in the 8-bit code page, so the parser has to
  // decode it as cp1252 for the umlauts to match.
  auto parsed = QxTest::ReadWithConfigParser(tmp.file("a.ini"), "cp1252");
  ASSERT_TRUE(parsed);
  auto& main = (*parsed)["Main"];
  EXPECT_EQ(main["text"], "hello world");
  EXPECT_EQ(main["int"], "-42");
  EXPECT_EQ(main["big"], "-9007199254740993");
  EXPECT_EQ(main["yes"], "TRUE");
  EXPECT_EQ(main["no"], "FALSE");
  EXPECT_EQ(main["word"], "Ja");
  EXPECT_EQ(main["float"], "0.5");
  EXPECT_EQ(main["million"], "1.23457e+06");
  EXPECT_EQ(main["small"], "1e-05");
  EXPECT_EQ(main["list"], "[a,b c]");
  EXPECT_EQ(main["esc"], U8(BTL::InsertEscapeSequences(u"line1\nline2\ttab")));
  EXPECT_EQ((*parsed)["Other"]["text"], "Grüße");
}

TEST_F(IniFileW, FloatsAreWrittenWithAPointWhateverTheLocale) {
  // The test proves something only while the locale's separator is a comma; with a point,
  // locale-dependent output would pass as well.
  ASSERT_EQ(FormatSettings.DecimalSeparator, u',');
  CIniFileW ini(u"S", file);
  ini.WriteFloat(u"f", 2.25f);
  EXPECT_NE(Bytes().find("f=2.25\r\n"), std::string::npos);
  EXPECT_EQ(ini.GetFloat(u"f", 0), 2.25f);
}

TEST_F(IniFileW, FloatReading) {
  // A number is read from the front and the rest ignored: "1.5e3xyz" gives 1500, and "1,5" gives 1
  // because the comma ends it. Values beyond the float range are clamped, so 1e39 becomes FLT_MAX.
  // Text with no number in front gives the default, and so do "inf" and "nan"; the words for the
  // extremes are "+oo" and "-oo". The default 9 equals no parsed result in the table, so a
  // fallback cannot be mistaken for a reading.
  struct Case {
    const char16_t* stored;
    float expected;
  } cases[] = {
      {u"+oo", FLT_MAX},      {u"-oo", -FLT_MAX},   {u"1.5e3xyz", 1500.0f}, {u"  -2.5", -2.5f},
      {u".25", 0.25f},        {u"+7", 7.0f},        {u"1e39", FLT_MAX},     {u"-1e39", -FLT_MAX},
      {u"abc", 9.0f},         {u"inf", 9.0f},       {u"nan", 9.0f},         {u"1,5", 1.0f},
  };
  CIniFileW ini(u"S", file);
  for (const auto& c : cases) {
    ini.WriteString(u"f", c.stored);
    EXPECT_EQ(ini.GetFloat(u"f", 9.0f), c.expected) << U8(c.stored);
  }
  EXPECT_EQ(ini.GetFloat(u"missing", 9.0f), 9.0f);
  // An empty value counts as no number and yields the default, unlike the string getters, which
  // return the empty text.
  ini.WriteString(u"f", u"");
  EXPECT_EQ(ini.GetFloat(u"f", 9.0f), 9.0f);

  // The 8-bit family reads the same forms.
  CIniFileA a("S", AnsiString(file));
  a.WriteString("f", "-oo");
  EXPECT_EQ(a.GetFloat("f", 0), -FLT_MAX);
  a.WriteFloat("f", 1234567.0f);
  EXPECT_EQ(a.GetAnsiString("f", ""), "1.23457e+06");
}

TEST_F(IniFileW, BoolWords) {
  // For the recognised words the default is the opposite of the expected answer, so a getter that
  // merely returned its default would fail. Unknown words such as "yes" or "1" are not false; they
  // give the default, which is why "yes" is tried with both.
  struct Case {
    const char16_t* stored;
    bool def;
    bool expected;
  } cases[] = {
      {u"TRUE", false, true},  {u"true", false, true},  {u"TrUe", false, true}, {u"FALSE", true, false},
      {u"false", true, false}, {u"yes", false, false},  {u"yes", true, true},   {u"1", false, false},
      {u" TRUE", false, true},  // the profile functions drop outer blanks
  };
  CIniFileW ini(u"S", file);
  for (const auto& c : cases) {
    ini.WriteString(u"b", c.stored);
    EXPECT_EQ(ini.GetBool(u"b", c.def), c.expected) << U8(c.stored);
  }
  ini.WriteString(u"b", u"");
  EXPECT_TRUE(ini.GetBool(u"b", true));
  EXPECT_FALSE(ini.GetBool(u"missing", false));

  // Stored "äN" and the word "Än" meet only as "ÄN". Folding ASCII letters alone would leave ä and
  // Ä different, and the default true would come back.
  ini.WriteString(u"w", u"äN");
  EXPECT_FALSE(ini.GetBool(u"w", u"Äj", u"Än", true));  // upper-cased with the locale
  // Equal words read as true.
  ini.WriteString(u"w", u"x");
  // Stored "x" matches both words. The default is false, so true can only come from the match with
  // the first word.
  EXPECT_TRUE(ini.GetBool(u"w", u"X", u"x", false));

  CIniFileA a("S", AnsiString(file));
  a.WriteBool("b", false);
  EXPECT_EQ(a.GetAnsiString("b", ""), "FALSE");
  a.WriteString("b", "tRUE");
  EXPECT_TRUE(a.GetBool("b", false));
}

TEST_F(IniFileW, StringFlagsAndDefaults) {
  CIniFileW ini(u"S", file);
  ini.WriteString(u"empty", u"");
  UnicodeString value = u"old";
  // With a default given, the result tells whether the default was used: false for a key that is
  // present but empty, true for a missing one.
  EXPECT_FALSE(ini.GetString(u"empty", value, u"def"));
  EXPECT_EQ(value, u"");
  EXPECT_TRUE(ini.GetString(u"missing", value, u"def"));
  EXPECT_EQ(value, u"def");
  // The form without a default answers false for a missing key, where the form above answers true.
  // The two results cannot be swapped when a call is changed from one form to the other.
  EXPECT_FALSE(ini.GetString(u"missing", value));
  EXPECT_EQ(ini.GetVclString(u"missing", u"d"), u"d");

  // A missing file or section reads as a missing key.
  CIniFileW none(u"S", tmp.ufile("none.ini"));
  EXPECT_EQ(none.GetInt(u"k", 7), 7);
  EXPECT_EQ(none.GetVclString(u"k", u"x"), u"x");
  ini.SetSection(u"Nope");
  EXPECT_EQ(ini.GetInt64(u"k", 77), 77);

  ini.SetSection(u"S");
  ini.WriteString(u"i64", u"12x");
  // A 64-bit value must be a number as a whole, so "12x" gives the default 5. GetInt is looser and
  // takes the leading digits, 12 from "12abc".
  EXPECT_EQ(ini.GetInt64(u"i64", 5), 5);
  ini.WriteString(u"i", u"12abc");
  EXPECT_EQ(ini.GetInt(u"i", 0), 12);
  EXPECT_EQ(ini.GetEscSeqString(u"missing", u"a\\tb"), u"a\tb");  // the default too
}

TEST_F(IniFileW, CommaTextBrackets) {
  // Brackets come off only as a pair. A lone "[" is one character that cannot serve as both ends,
  // and "[]" is a valid empty list, so it gives "" and not the default "x".
  struct Case {
    const char16_t* stored;
    const char16_t* expected;
  } cases[] = {{u"[a,b]", u"a,b"}, {u"[]", u""}, {u"[", u"["}, {u"[a", u"[a"}, {u"a]", u"a]"}, {u"a,b", u"a,b"}};
  CIniFileW ini(u"S", file);
  for (const auto& c : cases) {
    ini.WriteString(u"c", c.stored);
    EXPECT_EQ(ini.GetCommaText(u"c", u"x"), c.expected) << U8(c.stored);
  }
  // The default passes through the same bracket removal as a stored value.
  EXPECT_EQ(ini.GetCommaText(u"missing", u"[d]"), u"d");
}

TEST_F(IniFileW, LongValuesComeBackWhole) {
  CIniFileW ini(u"S", file);
  // At 40003 characters the value is longer than 32767, so a getter with a fixed buffer of that
  // size would cut it. The different tail makes a lost end visible.
  UnicodeString big = UnicodeString::StringOfChar(u'x', 40000) + u"end";
  ini.WriteString(u"big", big);
  EXPECT_EQ(ini.GetVclString(u"big"), big);
  EXPECT_EQ(ini.GetUnicodeString(u"big", nullptr), big);
  EXPECT_EQ(ini.GetAnsiString("big", nullptr), AnsiString(big));
  EXPECT_EQ(CIniFileOld(u"S", file).GetAnsiString("big", nullptr), AnsiString(big));
  CIniFileA a("S", AnsiString(file));
  EXPECT_EQ(a.GetVclString("big"), AnsiString(big));
  EXPECT_EQ(a.GetUnicodeString(u"big", nullptr), big);
  // The caller's buffer is the caller's: cut to its size.
  std::vector<WideChar> small(10);
  // Nine characters and the terminating NUL fill the ten places; the count leaves out the NUL.
  EXPECT_EQ(ini.GetString(u"big", small.data(), 10, u""), 9);
}

TEST_F(IniFileW, BufferForms) {
  CIniFileW ini(u"S", file);
  ini.WriteString(u"k", u"value");
  WideChar wide[4];
  // Of "value" only "val" fits beside the NUL, and the result is the number copied, not the full
  // length of 5.
  EXPECT_EQ(ini.GetString(u"k", wide, 4, u""), 3);
  EXPECT_EQ(std::u16string(wide), u"val");
  char narrow[16];
  EXPECT_EQ(ini.GetString(AnsiString("k"), narrow, 16, ""), 5);
  EXPECT_STREQ(narrow, "value");
  EXPECT_EQ(ini.GetString(AnsiString("missing"), narrow, 16, "dflt"), 4);
  EXPECT_STREQ(narrow, "dflt");
  EXPECT_EQ(ini.GetString(AnsiString("missing"), nullptr, 16, "dflt"), 4);  // count only
  EXPECT_EQ(ini.GetAnsiString("missing", ""), "");
  EXPECT_EQ(std::string(ini.GetSTDString("k", "")), "value");
}

TEST_F(IniFileW, NameListsWithNamesOutsideTheCodePage) {
  QxTest::WriteBytes(tmp.file("a.ini"), "\xFF\xFE");  // UTF-16LE keeps every name
  CIniFileW ini(u"Ωmega", file);
  ini.WriteString(u"κ1", u"1");
  ini.WriteString(u"k2", u"2");
  ini.SetSection(u"Plain");
  ini.WriteString(u"a", u"3");

  std::vector<WideChar> wide(256);
  ini.SetSection(u"Ωmega");
  int count = ini.GetKeys(wide.data(), 256);
  EXPECT_EQ(Names(wide.data(), count), (std::vector<std::u16string>{u"κ1", u"k2"}));
  ini.SetSection(u"");
  count = ini.GetKeys(wide.data(), 256);  // no section: the section names
  EXPECT_EQ(Names(wide.data(), count), (std::vector<std::u16string>{u"Ωmega", u"Plain"}));
  count = ini.GetSections(wide.data(), 256);
  EXPECT_EQ(Names(wide.data(), count), (std::vector<std::u16string>{u"Ωmega", u"Plain"}));

  // The 8-bit lists pass through the code page.
  std::vector<char> narrow(256);
  count = ini.GetSections(narrow.data(), 256);
  // Ω has no place in the code page and turns into a question mark. Such a name no longer matches
  // the entry in the file, so it cannot be used to look it up.
  EXPECT_EQ(Names(narrow.data(), count), (std::vector<std::string>{"?mega", "Plain"}));
  ini.SetSection(u"Ωmega");
  count = ini.GetKeys(narrow.data(), 256);
  EXPECT_EQ(Names(narrow.data(), count), (std::vector<std::string>{"?1", "k2"}));

  // A list that does not fit is cut by the system.
  EXPECT_EQ(ini.GetKeys(wide.data(), 4), 2);
}

TEST_F(IniFileW, Utf8Texts) {
  CIniFileW ini(u"S", file);
  // Key and value are both turned into UTF-8, and each byte is then stored as one character: ü
  // becomes C3 BC, Ω becomes CE A9.
  ini.WriteUTF8String(u"schlüssel", u"Ωmega ä €");
  // One byte per character: the file holds the UTF-8 bytes.
  EXPECT_NE(Bytes().find(std::string("schl\xC3\xBCssel=") + "\xCE\xA9mega \xC3\xA4 \xE2\x82\xAC"),
            std::string::npos);
  EXPECT_EQ(ini.GetUTF8String(u"schlüssel", u""), u"Ωmega ä €");
  // The default is returned as passed in, without the decoding that stored text goes through, so
  // it must be ordinary text.
  EXPECT_EQ(ini.GetUTF8String(u"missing", u"Ω"), u"Ω");
  ini.WriteString(u"e", u"");
  EXPECT_EQ(ini.GetUTF8String(u"e", u"Ω"), u"");

  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto parsed = QxTest::ReadWithConfigParser(tmp.file("a.ini"), "utf-8");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["S"]["schlüssel"], "Ωmega ä €");

  CIniFileA a("S", AnsiString(file));
  // The 8-bit getter converts the decoded text to the code page: Ω is lost as "?", ä is E4 and €
  // is 80. The key is given in the code page too, with FC for ü.
  EXPECT_EQ(a.GetUTF8String("schl\xFCssel", u""), AnsiString("?mega \xE4 \x80"));
  a.WriteUTF8String("k", "\xE4");
  EXPECT_NE(Bytes().find("k=\xC3\xA4"), std::string::npos);
}

TEST_F(IniFileW, Utf16File) {
  // The file must hold the byte order mark before the first write, since that is what makes the
  // profile functions keep it in UTF-16LE.
  QxTest::WriteBytes(tmp.file("a.ini"), "\xFF\xFE");
  CIniFileW ini(u"Ωmega", file);
  ini.WriteString(u"κey", u"välue €");
  EXPECT_EQ(ini.GetVclString(u"κey"), u"välue €");
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto parsed = QxTest::ReadWithConfigParser(tmp.file("a.ini"), "utf-16");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["Ωmega"]["κey"], "välue €");
}

TEST_F(IniFileW, ReadOnlyFiles) {
  CIniFileW ini(u"S", file);
  EXPECT_FALSE(ini.FileReadOnly());  // missing
  ini.WriteString(u"k", u"v");
  EXPECT_FALSE(ini.ShowReadOnlyWarinig());
  EXPECT_TRUE(driver.Log().empty());

  MakeReadOnly();
  EXPECT_TRUE(ini.FileReadOnly());
  EXPECT_THROW(ini.WriteString(u"k", u"w"), WIN::XLastError);
  EXPECT_THROW(ini.WriteInt(u"n", 1), WIN::XLastError);
  EXPECT_EQ(ini.GetVclString(u"k"), u"v");
  // Deleting reports a refusal by its result, while writing to the same file throws. A missing key
  // leaves nothing to change, so its deletion succeeds even on a read-only file.
  EXPECT_FALSE(ini.DeleteKey(u"k"));  // refused, without exception
  EXPECT_TRUE(ini.DeleteKey(u"missing"));

  // Without a repository no box is shown; the answer is still true.
  EXPECT_TRUE(ini.ShowReadOnlyWarinig());
  EXPECT_TRUE(driver.Log().empty());
  // The text of the box comes from the repository. The calls before this line logged nothing, so
  // the single entry expected below belongs to the next call.
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  EXPECT_TRUE(ini.ShowReadOnlyWarinig());
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].text, u"The file \"" + file + u"\" is read-only.\nChanges will not be saved.");
  EXPECT_EQ(driver.Log()[0].flags, 0x30);

  CIniFileA a("S", AnsiString(file));
  EXPECT_TRUE(a.ShowReadOnlyWarinig());
  EXPECT_THROW(a.WriteString("k", "w"), WIN::XLastError);

  // PrepareWrite clears the flag; the writes go through again.
  EXPECT_EQ(ini.PrepareWrite(), 0);
  EXPECT_FALSE(ini.FileReadOnly());
  EXPECT_TRUE(ini.WriteString(u"k", u"w"));
  EXPECT_EQ(ini.PrepareWrite(), 0);  // nothing to clear
  CIniFileW missing(u"S", tmp.ufile("none.ini"));
  EXPECT_EQ(missing.PrepareWrite(), 0);
  EXPECT_FALSE(missing.FileExists());
  EXPECT_TRUE(ini.FileExists());
}

TEST_F(IniFileW, WritesThatTheSystemRefusesThrow) {
  CIniFileW ini(u"S", tmp.ufile("no/such/folder/a.ini"));
  EXPECT_THROW(ini.WriteString(u"k", u"v"), WIN::XLastError);
  // An empty section is valid for listing, where it stands for the section names, but a write has
  // nowhere to go and throws.
  CIniFileW noSection(u"", file);
  EXPECT_THROW(noSection.WriteString(u"k", u"v"), WIN::XLastError);
}

TEST_F(IniFileW, DeleteKeyAndSection) {
  CIniFileW ini(u"S", file);
  ini.WriteString(u"a", u"1");
  ini.WriteString(u"b", u"2");
  ini.SetSection(u"T");
  ini.WriteString(u"c", u"3");
  ini.SetSection(u"S");
  EXPECT_TRUE(ini.DeleteKey(u"a"));
  EXPECT_EQ(ini.GetVclString(u"a", u"-"), u"-");
  // Removes the whole current section with the remaining key b. Section T was written to show that
  // its neighbour stays untouched.
  EXPECT_TRUE(ini.DeleteSection());
  EXPECT_EQ(ini.GetVclString(u"b", u"-"), u"-");
  ini.SetSection(u"T");
  EXPECT_EQ(ini.GetVclString(u"c"), u"3");
  // After flushing and dropping the cache the value must still be there, so neither call may lose
  // a finished write.
  ini.Flush();
  ini.DiscardCache();
  EXPECT_EQ(ini.GetVclString(u"c"), u"3");
}

TEST_F(IniFileW, SecondFormHasItsOwnNamesAndEscapesTheWarning) {
  CIniFileW2 ini(u"S", file);
  ini.WriteInt(u"n", 3);
  ini.WriteCommaText(u"c", u"x");
  EXPECT_EQ(ini.ReadInt(u"n", 0), 3);
  EXPECT_EQ(ini.ReadString(u"n"), u"3");
  EXPECT_EQ(ini.ReadCommaText(u"c", u""), u"x");
  UnicodeString v;
  EXPECT_TRUE(ini.ReadStringBuf(u"n", v));

  // Both classes get the same bare name but different folders. Setting one path must not move the
  // other class's files. The object ini was built earlier with a full path and is not affected.
  CIniFileW::SetPath(u"/w/");
  CIniFileW2::SetPath(u"/w2/");
  CIniFileW2 other(u"S", u"b.ini");
  CIniFileW first(u"S", u"b.ini");
  EXPECT_EQ(first.GetIniFileName(), u"/w/b.ini");
  // The second form's file shows in its default folder only (no GetIniFileName).
  EXPECT_FALSE(other.FileExists());

  MakeReadOnly();
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  EXPECT_TRUE(ini.ShowReadOnlyWarinig());
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].text, u"The file \"" + file + u"\" is read-only.\nChanges will not be saved.");
}

TEST_F(IniFileW, OldFormAnswersYesOrNo) {
  CIniFileOld ini(u"", file);
  ini.SetSection(u"S");
  ini.WriteString(u"k", u"välue");
  char narrow[32];
  EXPECT_TRUE(ini.GetString(AnsiString("k"), narrow, 32, ""));
  EXPECT_STREQ(narrow, "v\xE4lue");
  // The result says yes or no instead of giving a length; a missing key with an empty default
  // counts as no.
  EXPECT_FALSE(ini.GetString(AnsiString("missing"), narrow, 32, ""));
  WideChar wide[32];
  EXPECT_TRUE(ini.GetString(u"k", wide, 32, u""));
  EXPECT_TRUE(ini.GetKeys(narrow, 32));
  // The list is separated by NULs, so a plain string comparison sees its first name only. That is
  // enough here because the section has a single key.
  EXPECT_STREQ(narrow, "k");
  EXPECT_EQ(ini.GetAnsiString("k", ""), "v\xE4lue");

  // Without a section the 8-bit key list asks for an empty section name: nothing.
  ini.SetSection(u"");
  EXPECT_FALSE(ini.GetKeys(narrow, 32));
  EXPECT_TRUE(ini.GetKeys(wide, 32));  // the wide one lists the sections
  EXPECT_EQ(std::u16string(wide), u"S");
  EXPECT_TRUE(ini.GetSections(narrow, 32));
  EXPECT_STREQ(narrow, "S");
}

TEST_F(IniFileW, AnsiFormWideBuffers) {
  CIniFileA ini("S\xE4", AnsiString(file));
  ini.WriteString("k", "v\xE4");
  // 2^40 needs more than 32 bits, so a value squeezed through an int would come back wrong.
  ini.WriteInt64("big", 1LL << 40);
  EXPECT_EQ(ini.GetInt64("big", 0), 1LL << 40);
  WideChar wide[32];
  // The stored byte E4 is widened through the code page to ä. The count is in wide characters, and
  // the wide default below survives the same conversion because ä exists in the code page.
  EXPECT_EQ(ini.GetString(AnsiString("k"), wide, 32, u""), 2);
  EXPECT_EQ(std::u16string(wide), u"vä");
  EXPECT_EQ(ini.GetString(AnsiString("missing"), wide, 32, u"dä"), 2);
  EXPECT_EQ(std::u16string(wide), u"dä");
  int count = ini.GetSections(wide, 32);
  EXPECT_EQ(Names(wide, count), (std::vector<std::u16string>{u"Sä"}));
  EXPECT_EQ(ini.GetUnicodeString(u"k", nullptr), u"vä");
  ini.WriteEscSeqString("e", "a\tb");
  EXPECT_EQ(ini.GetEscSeqString("e", ""), "a\tb");
  ini.WriteCommaText("c", "1,2");
  EXPECT_EQ(ini.GetCommaText("c", ""), "1,2");

  // The wide class reads what the 8-bit one wrote.
  CIniFileW w(u"Sä", file);
  EXPECT_EQ(w.GetVclString(u"k"), u"vä");
}

}  // namespace
