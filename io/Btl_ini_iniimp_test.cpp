#include "io/Btl_ini_iniimp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "testsupport/MapIniImp.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::CMapImp;
using System::Classes::TStringList;

namespace {

class IniImpDefaults : public ::testing::Test {
 protected:
  void SetUp() override { imp.SetSection(u"S"); }
  void Store(const UnicodeString& key, const UnicodeString& value) { imp.data[u"S"][key] = value; }
  CMapImp imp;
};

}  // namespace

TEST_F(IniImpDefaults, BooleansAreIntegers) {
  struct Case {
    const char16_t* text;
    bool def;
    bool expected;
  } cases[] = {{u"1", false, true}, {u"0", true, false}, {u"-1", false, true}, {u"2", false, true},
               {u"true", false, false}, {u"true", true, true}, {u"", true, true}};
  for (const auto& c : cases) {
    Store(u"b", c.text);
    EXPECT_EQ(imp.ReadBool(u"b", c.def), c.expected) << UnicodeString(c.text).ToUtf8();
  }
  imp.WriteBool(u"w", true);
  EXPECT_EQ(imp.ReadString(u"w", u""), u"1");
  imp.WriteBool(u"w", false);
  EXPECT_EQ(imp.ReadString(u"w", u""), u"0");
}

TEST_F(IniImpDefaults, CharactersAndNumbers) {
  Store(u"empty", u"");
  EXPECT_EQ(imp.ReadChar(u"empty", 'x'), '\0');
  EXPECT_EQ(imp.ReadWChar(u"empty", u'x'), u'\0');
  EXPECT_EQ(imp.ReadChar(u"missing", 'x'), 'x');
  imp.WriteChar(u"c", char(0xE9));
  EXPECT_EQ(imp.ReadChar(u"c", 'x'), char(0xE9));
  EXPECT_EQ(imp.ReadInteger(u"empty", 7), 7);
  imp.WriteInt64(u"big", -((1LL << 40)));
  EXPECT_EQ(imp.ReadInt64(u"big", 0), -((1LL << 40)));
  EXPECT_EQ(imp.ReadString(u"big", u""), u"-1099511627776");
  Store(u"bad", u"12abc");
  EXPECT_EQ(imp.ReadInteger(u"bad", 5), 5);
}

TEST_F(IniImpDefaults, InfinityWords) {
  Store(u"p", u"+oo");
  Store(u"m", u"-oo");
  Store(u"x", u"no number");
  EXPECT_EQ(imp.ReadFloat(u"p", 0), DBL_MAX);
  EXPECT_EQ(imp.ReadFloat(u"m", 0), -DBL_MAX);
  EXPECT_EQ(imp.ReadFloat(u"x", 2.5), 2.5);
  // The extremes are written in those words, so they read back.
  imp.WriteFloat(u"max", DBL_MAX);
  imp.WriteFloat(u"min", -DBL_MAX);
  imp.WriteFloat(u"inf", HUGE_VAL);
  imp.WriteFloat(u"near", 1.7976931348623e308);
  EXPECT_EQ(imp.ReadString(u"max", u""), u"+oo");
  EXPECT_EQ(imp.ReadFloat(u"max", 0), DBL_MAX);
  EXPECT_EQ(imp.ReadString(u"min", u""), u"-oo");
  EXPECT_EQ(imp.ReadFloat(u"min", 0), -DBL_MAX);
  EXPECT_EQ(imp.ReadFloat(u"inf", 0), DBL_MAX);
  EXPECT_EQ(imp.ReadFloat(u"near", 0), 1.7976931348623e308);
}

TEST_F(IniImpDefaults, BinaryDataAsHexadecimal) {
  const unsigned char bytes[] = {0x00, 0xAB, 0x10, 0xFF};
  imp.WriteBinaryData(u"bin", bytes, 4);
  EXPECT_EQ(imp.ReadString(u"bin", u""), u"00ab10ff");
  unsigned char small[2] = {};
  EXPECT_EQ(imp.ReadBinaryData(u"bin", small, 2), 4);
  EXPECT_EQ(small[0], 0x00);
  EXPECT_EQ(small[1], 0xAB);
  EXPECT_EQ(imp.ReadBinaryData(u"bin").str(), std::string("\x00\xab\x10\xff", 4));
  imp.WriteBinaryData(u"bin", nullptr, 4);
  EXPECT_EQ(imp.ReadString(u"bin", u"?"), u"");
  imp.WriteBinaryData(u"bin", bytes, 0);
  EXPECT_EQ(imp.ReadString(u"bin", u"?"), u"");
}

TEST_F(IniImpDefaults, SectionWritersTrimAndSkipPresentKeys) {
  imp.data[u"T"][u"b"] = u"old";
  TStringList lines;
  lines.Add(u" a = 1 ");
  lines.Add(u"B=2");
  lines.Add(u"noequals");
  imp.WriteMissingSectionValues(u"T", &lines);
  EXPECT_EQ(imp.data[u"T"].size(), 2u);
  EXPECT_EQ(imp.data[u"T"][u"a"], u"1");
  EXPECT_EQ(imp.data[u"T"][u"b"], u"old");
  EXPECT_EQ(imp.getSection(), u"S");
  imp.WriteSectionValues(u"T", &lines);
  EXPECT_EQ(imp.data[u"T"][u"B"], u"2");
}

TEST_F(IniImpDefaults, SectionReadersAndLookups) {
  imp.data[u"T"][u"Name"] = u"x";
  imp.data[u"T"][u"other"] = u"y";
  EXPECT_TRUE(imp.KeyExists(u"T", u"NAME"));
  EXPECT_FALSE(imp.KeyExists(u"T", u"none"));
  EXPECT_TRUE(imp.SectionExists(u"T"));
  EXPECT_FALSE(imp.SectionExists(u"U"));
  TStringList lines, keys, values;
  lines.Add(u"stale");
  imp.ReadSectionValues(u"T", &lines);
  EXPECT_EQ(lines.Text(), u"Name=x\r\nother=y\r\n");
  imp.ReadSectionValues2(u"T", &keys, &values);
  EXPECT_EQ(keys.CommaText(), u"Name,other");
  EXPECT_EQ(values.CommaText(), u"x,y");
  EXPECT_EQ(imp.getSection(), u"S");
  imp.Clear();
  EXPECT_TRUE(imp.data.empty());
}

TEST_F(IniImpDefaults, SectionGuardRestoresEvenAnEmptySection) {
  {
    CIniImpSection guard(&imp, u"Inner");
    EXPECT_EQ(imp.getSection(), u"Inner");
    {
      CIniImpSection nested(&imp, u"Deeper");
      EXPECT_EQ(imp.getSection(), u"Deeper");
    }
    EXPECT_EQ(imp.getSection(), u"Inner");
  }
  EXPECT_EQ(imp.getSection(), u"S");
  imp.SetSection(u"");
  { CIniImpSection guard(&imp, u"X"); }
  EXPECT_EQ(imp.getSection(), u"");
}

TEST_F(IniImpDefaults, Utf8WrappingStoresTheBytes) {
  imp.WriteUTF8String(u"k\u00e9", u"\u00e9\u20ac");
  // The UTF-8 bytes of key and value, one ANSI character each.
  EXPECT_EQ(imp.ReadString(UnicodeString(AnsiString("k\xc3\xa9")), u""), UnicodeString(AnsiString("\xc3\xa9\xe2\x82\xac")));
  EXPECT_EQ(imp.ReadUTF8String(u"k\u00e9", u""), u"\u00e9\u20ac");
  EXPECT_EQ(imp.ReadUTF8String(u"missing", u"d\u00e9f"), u"d\u00e9f");
}

TEST(IniImpNames, FileNameSplitIntoAbsoluteFolderAndName) {
  CMapImp imp;
  imp.SetFile(u"/tmp/x/../a.ini");
  EXPECT_EQ(imp.getPath(), u"/tmp/");
  EXPECT_EQ(imp.getFileName(), u"a.ini");
  imp.SetFile(u"bare.ini");
  EXPECT_EQ(imp.getPath(), u"");
  EXPECT_EQ(imp.getFileName(), u"bare.ini");
}

TEST(IniFileImp, ReadsAndWritesThroughThePlatformIniFile) {
  QxTest::TempDir dir;
  CIniFileImp imp(dir.ufile("a.ini"));
  EXPECT_FALSE(imp.FileExists());
  imp.SetSection(u"S");
  imp.WriteString(u"k", u"v");
  imp.WriteBool(u"b", true);
  imp.WriteInteger(u"i", -3);
  imp.WriteFloat(u"f", 0.5);
  EXPECT_TRUE(imp.FileExists());
  EXPECT_EQ(imp.ReadString(u"k", u""), u"v");
  EXPECT_TRUE(imp.ReadBool(u"b", false));
  EXPECT_EQ(imp.ReadInteger(u"i", 0), -3);
  EXPECT_EQ(imp.ReadFloat(u"f", 0), 0.5);
  EXPECT_TRUE(imp.KeyExists(u"S", u"k"));
  EXPECT_TRUE(imp.SectionExists(u"S"));

  // Another file, and back: the first file's content is there.
  imp.SetFile(dir.ufile("b.ini"));
  EXPECT_EQ(imp.ReadString(u"k", u"none"), u"none");
  imp.SetFile(dir.ufile("a.ini"));
  EXPECT_EQ(imp.ReadString(u"k", u"none"), u"v");

  imp.DeleteKey(u"k");
  EXPECT_FALSE(imp.KeyExists(u"S", u"k"));
  imp.EraseSection(u"S");
  EXPECT_FALSE(imp.SectionExists(u"S"));
}

TEST(IniFileImp, ReadOnlyIsTheAttribute) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("r.ini"), "[S]\r\nk=v\r\n");
  CIniFileImp imp(dir.ufile("r.ini"));
  EXPECT_FALSE(imp.FileReadOnly());
  ASSERT_TRUE(System::Sysutils::FileSetReadOnly(dir.ufile("r.ini"), true));
  EXPECT_TRUE(imp.FileReadOnly());
  System::Sysutils::FileSetReadOnly(dir.ufile("r.ini"), false);
}
