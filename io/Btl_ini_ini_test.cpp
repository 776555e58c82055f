#include "io/Btl_ini_ini.h"

#include <gtest/gtest.h>

#include <map>

#include "io/Btl_ini_csimplecrypt.h"
#include "testsupport/MapIniImp.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::CMapImp;
using System::Classes::TStringList;

namespace {

class FrontEnd : public ::testing::Test {
 protected:
  FrontEnd() : imp(new CMapImp), ini(imp) { ini.setSection(u"S"); }
  UnicodeString Stored(const UnicodeString& key) { return imp->data[u"S"][key]; }
  void Store(const UnicodeString& key, const UnicodeString& value) { imp->data[u"S"][key] = value; }
  CMapImp* imp;
  AIni ini;
};

}  // namespace

TEST_F(FrontEnd, BoolWordsIgnoreCaseTrueWordFirst) {
  Store(u"a", u"YES");
  Store(u"b", u"maybe");
  Store(u"c", u"");
  Store(u"d", u"No");
  EXPECT_TRUE(ini.ReadBool("a", "yes", "no", false));
  EXPECT_FALSE(ini.ReadBool("b", "yes", "no", false));
  EXPECT_TRUE(ini.ReadBool("b", "yes", "no", true));
  EXPECT_TRUE(ini.ReadBool("c", "yes", "no", true));
  EXPECT_FALSE(ini.ReadBool("d", "yes", "no", true));
  EXPECT_TRUE(ini.ReadBool("d", "no", "no", false));
  ini.WriteBool("w", false, "on", "off");
  EXPECT_EQ(Stored(u"w"), u"off");
}

TEST_F(FrontEnd, HexMissingKeyReadsZero) {
  EXPECT_EQ(ini.ReadHex("missing", 7), 0);
  Store(u"z", u"zz");
  EXPECT_EQ(ini.ReadHex("z", 7), 7);
  Store(u"h", u"1f");
  EXPECT_EQ(ini.ReadHex("h", 7), 31);
}

TEST_F(FrontEnd, BracketsOnePairRemoved) {
  struct Case {
    const char16_t* stored;
    const char16_t* read;
  } cases[] = {{u"[a,b]", u"a,b"}, {u"a,b", u"a,b"}, {u"[", u"["}, {u"[]", u""}, {u"[[x]]", u"[x]"}, {u"[a", u"[a"}};
  for (const auto& c : cases) {
    Store(u"k", c.stored);
    EXPECT_EQ(ini.ReadCommaText("k", ""), c.read) << UnicodeString(c.stored).ToUtf8();
    EXPECT_EQ(ini.ReadStringEx(u"k", u""), c.read);
  }
  EXPECT_EQ(ini.ReadCommaText("missing", "[d]"), u"d");
  ini.WriteCommaText("w", "x,y");
  EXPECT_EQ(Stored(u"w"), u"[x,y]");
  ini.WriteStringEx(u"w", u"");
  EXPECT_EQ(Stored(u"w"), u"[]");
}

TEST_F(FrontEnd, BoolArrays) {
  const bool three[] = {true, false, true};
  ini.WriteBools(u"b", three, 3);
  EXPECT_EQ(Stored(u"b"), u"[1,0,1]");
  ini.WriteBools(u"e", three, 0);
  EXPECT_EQ(Stored(u"e"), u"[]");
  Store(u"r", u"[1,0]");
  bool four[4] = {false, false, false, false};
  ini.ReadBools(u"r", four, 4, true);
  EXPECT_TRUE(four[0]);
  EXPECT_FALSE(four[1]);
  EXPECT_TRUE(four[2]);
  EXPECT_TRUE(four[3]);
  Store(u"long", u"[0,0,0,0,0,0]");
  bool two[3] = {true, true, true};
  ini.ReadBools(u"long", two, 2, true);
  EXPECT_FALSE(two[0]);
  EXPECT_FALSE(two[1]);
  EXPECT_TRUE(two[2]);  // beyond count: untouched
}

TEST_F(FrontEnd, IdKeysOfNineDigits) {
  Store(u"000000007", u"seven\\n");
  Store(u"1234567890", u"ten");
  Store(u"-000000042", u"negative");
  EXPECT_EQ(ini.ReadIDString(7, u""), u"seven\n");
  EXPECT_EQ(ini.ReadIDString(1234567890, u""), u"ten");
  EXPECT_EQ(ini.ReadIDString(-42, u""), u"negative");
  EXPECT_EQ(ini.ReadIDString(8, u"def\\t"), u"def\t");
}

TEST_F(FrontEnd, FormatsGoThroughTheCheckingFormatter) {
  Store(u"f", u"%d items of %s\\n");
  EXPECT_EQ(ini.ReadString_VA(u"f", 3, u"x"), u"3 items of x\n");
  // Arguments that do not fit leave the text as it is.
  EXPECT_EQ(ini.ReadString_VA(u"f", u"x"), u"%d items of %s\n");
  EXPECT_EQ(ini.ReadString_VA(u"missing", 1), u"");
  Store(u"000000003", u"#%d");
  EXPECT_EQ(ini.ReadIDString_VA(3, 9), u"#9");
}

TEST_F(FrontEnd, EscapeSequencesAndScrambledTexts) {
  ini.WriteEscSeqString("e", u"a\r\nb\t\\c");
  EXPECT_EQ(Stored(u"e"), u"a\\r\\nb\\t\\\\c");
  EXPECT_EQ(ini.ReadEscSeqString("e", ""), u"a\r\nb\t\\c");
  ini.WriteCryptString("c", u"secret");
  EXPECT_NE(Stored(u"c"), u"secret");
  EXPECT_EQ(ini.ReadCryptString("c", ""), u"secret");
  Store(u"empty", u"");
  EXPECT_EQ(ini.ReadCryptString("empty", u"plain"), u"plain");
  EXPECT_EQ(ini.ReadCryptString("missing", static_cast<const char*>(nullptr)), u"");
  ini.WriteCryptString("c", u"");
  EXPECT_EQ(Stored(u"c"), u"");
}

TEST_F(FrontEnd, FloatsWithADotWhateverTheSeparator) {
  System::Sysutils::FormatSettings.DecimalSeparator = u',';
  ini.WriteFloat("f", 1.25);
  EXPECT_EQ(Stored(u"f"), u"1.25");
  EXPECT_EQ(ini.ReadFloat("f", 0), 1.25);
  EXPECT_EQ(System::Sysutils::FormatSettings.DecimalSeparator, u',');
}

TEST_F(FrontEnd, ListsAndVectors) {
  TStringList list;
  list.Add(u"a b");
  list.Add(u"c,d");
  list.Add(u"\"q\"");
  ini.WriteStrings("l", &list);
  TStringList back;
  ini.ReadStrings("l", &back);
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(back[0], u"a b");
  EXPECT_EQ(back[1], u"c,d");
  EXPECT_EQ(back[2], u"\"q\"");

  UTL::CIntVector ints;
  ints.Add(3);
  ints.Add(-1);
  ini.WriteInts(u"i", ints);
  EXPECT_EQ(Stored(u"i"), u"[3,-1]");
  UTL::CIntVector intsBack;
  ini.ReadInts(u"i", intsBack);
  EXPECT_EQ(intsBack.getCommaText(), u"3,-1");
  UTL::CDoubleVector doubles;
  doubles.Add(0.5);
  ini.WriteDoubles(u"d", doubles);
  EXPECT_EQ(Stored(u"d"), u"[0.5]");
}

TEST_F(FrontEnd, DataInBracketsKeepsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  ini.WriteData(u"d", AnsiString(all));
  UnicodeString stored = Stored(u"d");
  EXPECT_EQ(stored[1], u'[');
  EXPECT_EQ(ini.ReadData(u"d", AnsiString()).str(), all);
  // A missing key gives the default bytes unchanged.
  EXPECT_EQ(ini.ReadData(u"missing", AnsiString("\x80\x01\xff")).str(), "\x80\x01\xff");
}

TEST_F(FrontEnd, SectionCopies) {
  auto* srcImp = new CMapImp;
  AIni source(srcImp);
  srcImp->data[u"A"][u"k"] = u"1";
  srcImp->data[u"B"][u"k"] = u"2";
  imp->data[u"A"][u"k"] = u"old";
  imp->data[u"A"][u"keep"] = u"x";
  imp->data[u"Z"][u"z"] = u"gone";
  ini.WriteMissingValues(&source);
  EXPECT_EQ(imp->data[u"A"][u"k"], u"old");
  EXPECT_EQ(imp->data[u"B"][u"k"], u"2");
  ini.WriteValues(&source);
  EXPECT_EQ(imp->data[u"A"][u"k"], u"1");
  EXPECT_EQ(imp->data[u"A"][u"keep"], u"x");
  ini.SetValues(&source);
  EXPECT_EQ(imp->data.count(u"Z"), 0u);
  EXPECT_EQ(imp->data[u"A"].count(u"keep"), 0u);
  ini.SetSectionValues(u"C", &source, u"B");
  EXPECT_EQ(imp->data[u"C"][u"k"], u"2");
  EXPECT_EQ(ini.getSection(), u"S");
}

TEST_F(FrontEnd, FileNameFolderAndWarning) {
  ini.Init(u"Sect", u"a.ini", u"/tmp/some/");
  EXPECT_EQ(ini.getSection(), u"Sect");
  EXPECT_EQ(ini.getFile(), u"/tmp/some/a.ini");
  EXPECT_EQ(ini.getPath(), u"/tmp/some/");
  EXPECT_EQ(ini.getFileName(), u"a.ini");
  EXPECT_FALSE(ini.ShowReadOnlyWarinig());
  ini.setUserId(42);
  EXPECT_EQ(ini.getUserId(), 42);
}

TEST_F(FrontEnd, FlagsPairsAndSqlDates) {
  UTL::CFlags flags(3);
  flags.setItem(0, true);
  flags.setItem(2, true);
  ini.WriteFlags(u"f", flags);
  EXPECT_EQ(Stored(u"f"), u"[1,0,1]");
  UTL::CFlags back(0);
  ini.ReadFlags(u"f", back);
  EXPECT_TRUE(back == flags);

  CStringPairs pairs;
  pairs.Add(u" a ", u" 1 ");
  pairs.Add(u"b", u"2");
  ini.SetSectionValues(u"P", pairs);
  EXPECT_EQ(imp->data[u"P"][u"a"], u"1");
  CStringPairs read;
  read.Add(u"stale", u"x");
  ini.ReadSectionValues(u"P", read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].second, u"2");

  EXPECT_EQ(double(ini.ReadSqlDateTime("missing")), 0.0);
  Store(u"t", u"2024-02-29 13:45:10.250");
  TDateTime t = ini.ReadSqlDateTime("t");
  unsigned short y, m, d, h, n, s, ms;
  t.DecodeDate(&y, &m, &d);
  t.DecodeTime(&h, &n, &s, &ms);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(n, 45);
  EXPECT_EQ(s, 10);
  EXPECT_EQ(ms, 250);
}
