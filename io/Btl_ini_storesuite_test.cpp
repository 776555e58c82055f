// One suite for every settings store: each store is opened on real files in a temporary
// folder through its entry in the factory table and must keep the same front-end promises.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "base/Btl_str_stringlist.h"
#include "io/Btl_ini_inifileex.h"
#include "io/Btl_ini_inistream.h"
#include "io/Btl_ini_jsonini.h"
#include "io/Btl_ini_wininifile.h"
#include "testsupport/IniStores.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::OpenIniFile;
using QxTest::OpenIniStream;
using QxTest::OpenJson;
using QxTest::OpenWinProfile;

namespace {

// A row holds how to open a store and the points in which stores may differ. The tests ask the row
// and not the type of the store, so a new store needs a row and no change to the tests.
struct StoreFactory {
  const char* name;
  const char* extension;
  // The store on that file, loaded when the file exists; a missing file is not created.
  std::function<std::unique_ptr<AIni>(const UnicodeString& file)> open;
  // How a true boolean and the number 0.5 stand in the file.
  const char* trueInFile;
  const char* halfInFile;
  // The text ReadString gives for a stored true.
  const char16_t* trueText;
  // Values are held in UTF-8 or UTF-16 (otherwise in the ANSI code page).
  bool unicodeValues;
  // Checks the stored file's syntax with an outside tool; null when there is none.
  const char* validator;
};

// Has to stay in the namespace of StoreFactory, because GoogleTest looks it up there when it
// prints a parameter.
void PrintTo(const StoreFactory& store, std::ostream* os) { *os << store.name; }

// Other stores add their rows here.
const StoreFactory kStores[] = {
    {"IniStream", ".ini", OpenIniStream, "b=1\r\n", "h=0.5\r\n", u"1", true, nullptr},
    {"Json", ".json", OpenJson, "\"b\" : true", "\"h\" : 0.5", u"true", true, "python3 -m json.tool"},
    {"IniFile", ".ini", OpenIniFile, "b=1\r\n", "h=0.5\r\n", u"1", false, nullptr},
    // Profile files cannot hold line breaks in values, so the outside check is left out.
    {"WinProfile", ".ini", OpenWinProfile, "b=1\r\n", "h=0.5\r\n", u"1", false, nullptr},
};

class Stores : public ::testing::TestWithParam<StoreFactory> {
 protected:
  UnicodeString File(const std::string& base = "settings") const { return dir.ufile(base + GetParam().extension); }
  // Reads the raw file past the store, for checks on the stored form; what has not been saved does
  // not show up here.
  std::string Bytes(const std::string& base = "settings") const {
    return QxTest::ReadBytes(dir.file(base + GetParam().extension));
  }
  std::unique_ptr<AIni> Open(const UnicodeString& file) const { return GetParam().open(file); }
  // Each call gives a separate store object, so a value read through a second one has travelled
  // through the file.
  std::unique_ptr<AIni> Open() const { return Open(File()); }

  QxTest::TempDir dir;
};

std::string Name(const ::testing::TestParamInfo<StoreFactory>& info) { return info.param.name; }

}  // namespace

TEST_P(Stores, TypedValuesReadBackAfterReopening) {
  {
    auto ini = Open();
    ini->setSection(u"Typed");
    ini->WriteBool("t", true);
    ini->WriteBool("f", false);
    ini->WriteInt("i", -7);
    // The smallest int has no positive counterpart, so a reader that parses the digits first and
    // negates afterwards would overflow.
    ini->WriteInt("min", INT_MIN);
    // -1099511627776 does not fit into 32 bits and shows whether the value is cut on the way.
    ini->WriteInt64("big", -(1LL << 40));
    ini->WriteFloat("x", 0.1);
    ini->WriteFloat("tiny", -2.5e-10);
    ini->WriteFloat("huge", 1e300);
    ini->WriteChar("c", 'x');
    ini->WriteString("s", u"plain text, with = and ; inside");
    ini->WriteString("latin", u"\u00e9\u00fc\u00df");
    // The last character has no place in a Western ANSI code page, which is why this text goes
    // through the UTF-8 functions and the one above does not.
    ini->WriteUTF8String(u"utf8", u"\u00e9\u20ac\u4e2d");
    // The two words follow the value here, while ReadBool below takes them before the default.
    ini->WriteBool("w", true, "yes", "no");
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Typed");
  // The defaults here and in the next check are the opposite of the stored values, so a key that
  // was not found would fail.
  EXPECT_TRUE(ini->ReadBool("t", false));
  EXPECT_FALSE(ini->ReadBool("f", true));
  EXPECT_EQ(ini->ReadInt("i", 0), -7);
  EXPECT_EQ(ini->ReadInt("min", 0), INT_MIN);
  EXPECT_EQ(ini->ReadInt64("big", 0), -(1LL << 40));
  EXPECT_DOUBLE_EQ(ini->ReadFloat("x", 0), 0.1);
  EXPECT_DOUBLE_EQ(ini->ReadFloat("tiny", 0), -2.5e-10);
  EXPECT_DOUBLE_EQ(ini->ReadFloat("huge", 0), 1e300);
  EXPECT_EQ(ini->ReadChar("c", '?'), 'x');
  EXPECT_EQ(ini->ReadString("s", ""), u"plain text, with = and ; inside");
  EXPECT_EQ(ini->ReadString("latin", ""), u"\u00e9\u00fc\u00df");
  EXPECT_EQ(ini->ReadUTF8String(u"utf8", u""), u"\u00e9\u20ac\u4e2d");
  EXPECT_TRUE(ini->ReadBool("w", "yes", "no", false));
  // The word itself is stored, not the usual form of a boolean.
  EXPECT_EQ(ini->ReadString("w", ""), u"yes");
}

TEST_P(Stores, EachFamilyKeepsItsBoolAndFloatForms) {
  {
    auto ini = Open();
    ini->setSection(u"Forms");
    ini->WriteBool("b", true);
    ini->WriteFloat("h", 0.5);
    ini->Save();
  }
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find(GetParam().trueInFile), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(GetParam().halfInFile), std::string::npos) << bytes;
  auto ini = Open();
  ini->setSection(u"Forms");
  // Read as text, a boolean shows the form of its store, "1" or "true", whereas the number below
  // reads the same in each of them.
  EXPECT_EQ(ini->ReadString("b", ""), GetParam().trueText);
  EXPECT_EQ(ini->ReadString("h", ""), u"0.5");
}

TEST_P(Stores, EscapeTextsAndIdKeys) {
  {
    auto ini = Open();
    ini->setSection(u"Texts");
    ini->WriteEscSeqString("esc", u"line 1\r\nline 2\ttab \\ backslash");
    // The id becomes a key padded with zeros to nine digits, here "000000007", which is checked
    // below.
    ini->WriteEscSeqString(AIni::IdKey(7), u"%d of %s\n");
    ini->WriteCryptString("secret", u"p\u00e4ssword");
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Texts");
  EXPECT_EQ(ini->ReadEscSeqString("esc", ""), u"line 1\r\nline 2\ttab \\ backslash");
  // The escapes are resolved and the arguments then fill the stored pattern: 3 goes into %d and
  // "four" into %s.
  EXPECT_EQ(ini->ReadIDString_VA(7, 3, u"four"), u"3 of four\n");
  EXPECT_TRUE(ini->KeyExists(u"000000007"));
  EXPECT_EQ(ini->ReadIDString(8, u"none"), u"none");
  EXPECT_EQ(ini->ReadCryptString("secret", ""), u"p\u00e4ssword");
  // The plain read must not show the original text, or the value would stand in the file
  // unencoded.
  EXPECT_NE(ini->ReadString("secret", ""), u"p\u00e4ssword");
}

TEST_P(Stores, BracketedCommaTexts) {
  UTL::CIntVector ints;
  for (int v : {3, -1, 0}) ints.Add(v);
  UTL::CDoubleVector doubles;
  for (double v : {0.5, -2.25}) doubles.Add(v);
  UTL::CFlags flags(4);
  flags.setItem(1, true);
  const bool bools[] = {true, false, true};
  {
    auto ini = Open();
    ini->setSection(u"Lists");
    CStringList list;
    list.Add(u"a b");
    list.Add(u"c,d");
    // Quotes and an empty last item are the cases in which a comma text easily loses or merges
    // entries; four items must come back.
    list.Add(u"\"q\"");
    list.Add(u"");
    ini->WriteStrings("strings", list);
    ini->WriteInts(u"ints", ints);
    ini->WriteDoubles(u"doubles", doubles);
    ini->WriteFlags(u"flags", flags);
    ini->WriteBools(u"bools", bools, 3);
    ini->WriteCommaText("comma", u"x,y");
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Lists");
  CStringList list;
  ini->ReadStrings("strings", list);
  ASSERT_EQ(list.getCount(), 4);
  EXPECT_EQ(list[0], u"a b");
  EXPECT_EQ(list[1], u"c,d");
  EXPECT_EQ(list[2], u"\"q\"");
  EXPECT_EQ(list[3], u"");
  UTL::CIntVector intsBack;
  ini->ReadInts(u"ints", intsBack);
  EXPECT_EQ(intsBack.getCommaText(), u"3,-1,0");
  UTL::CDoubleVector doublesBack;
  ini->ReadDoubles(u"doubles", doublesBack);
  EXPECT_EQ(doublesBack.getCommaText(), doubles.getCommaText());
  // Starts with no flags, so equality with the four written ones means that reading also sets the
  // count.
  UTL::CFlags flagsBack(0);
  ini->ReadFlags(u"flags", flagsBack);
  EXPECT_TRUE(flagsBack == flags);
  bool boolsBack[4] = {};
  // Asks for four values where three were stored. The array starts as false, so true in the last
  // place can only be the default passed here.
  ini->ReadBools(u"bools", boolsBack, 4, true);
  EXPECT_TRUE(boolsBack[0]);
  EXPECT_FALSE(boolsBack[1]);
  EXPECT_TRUE(boolsBack[2]);
  EXPECT_TRUE(boolsBack[3]);
  // Inside a list a boolean is 1 or 0 in every store, even where a single one is written as true.
  EXPECT_EQ(ini->ReadString("bools", ""), u"[1,0,1]");
  EXPECT_EQ(ini->ReadCommaText("comma", ""), u"x,y");
  // The brackets are added when writing and taken off by ReadCommaText, so only the plain read
  // shows them.
  EXPECT_EQ(ini->ReadString("comma", ""), u"[x,y]");
}

TEST_P(Stores, BinaryData) {
  std::string all, stored;
  for (int b = 0; b < 256; ++b) {
    all += char(b);
    // Characters 0x80 to 0x9F have no place in the ANSI code page of an ANSI store.
    if (GetParam().unicodeValues || b < 0x80 || b > 0x9F) stored += char(b);
  }
  {
    auto ini = Open();
    ini->setSection(u"Binary");
    // Hexadecimal digits survive any code page, so this form takes all 256 byte values in every
    // store. WriteData gets the reduced set, which is 224 values for an ANSI store.
    ini->WriteBinaryData(u"hex", AnsiString(all));
    ini->WriteData(u"data", AnsiString(stored));
    // A null pointer is allowed with length 0 and reads back as empty data.
    ini->WriteBinaryData(u"none", nullptr, 0);
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Binary");
  EXPECT_EQ(ini->ReadBinaryData(u"hex").str(), all);
  // Two digits stand for each byte, so eight characters cover the bytes 0 to 3.
  EXPECT_EQ(ini->ReadString("hex", "").SubString(1, 8), u"00010203");
  unsigned char two[2] = {};
  // The result is the stored length and not the number of bytes copied: 256, although the buffer
  // takes only two.
  EXPECT_EQ(ini->ReadBinaryData(u"hex", two, 2), 256);
  EXPECT_EQ(two[1], 1);
  EXPECT_EQ(ini->ReadData(u"data", AnsiString()).str(), stored);
  EXPECT_EQ(ini->ReadBinaryData(u"none").str(), "");
}

TEST_P(Stores, MissingFileSectionAndKeyGiveDefaults) {
  {
    auto ini = Open();
    ini->setSection(u"There");
    ini->WriteString("k", "v");
    ini->Save();
  }
  for (const char* section : {"There", "Missing"}) {
    // Together with the outer loop this gives four cases, from a missing key in an existing
    // section to a missing file.
    for (const bool missingFile : {false, true}) {
      auto ini = Open(missingFile ? File("nothing") : File());
      ini->setSection(section);
      SCOPED_TRACE(std::string(section) + (missingFile ? " in a missing file" : ""));
      EXPECT_EQ(ini->ReadString("none", "def"), u"def");
      EXPECT_TRUE(ini->ReadBool("none", true));
      EXPECT_EQ(ini->ReadInt("none", 42), 42);
      EXPECT_EQ(ini->ReadInt64("none", -5), -5);
      EXPECT_EQ(ini->ReadFloat("none", 1.5), 1.5);
      EXPECT_EQ(ini->ReadChar("none", 'd'), 'd');
      // The default goes through the same decoding as a stored text, so the escape becomes a tab;
      // likewise the brackets in the next check are removed.
      EXPECT_EQ(ini->ReadEscSeqString("none", "a\\tb"), u"a\tb");
      EXPECT_EQ(ini->ReadCommaText("none", "[d]"), u"d");
      // The second argument is not a default: a missing key gives 0 and not 7.
      EXPECT_EQ(ini->ReadHex("none", 7), 0);
      EXPECT_EQ(double(ini->ReadSqlDateTime("none")), 0.0);
      EXPECT_EQ(ini->ReadData(u"none", AnsiString("\x01\xff")).str(), "\x01\xff");
      EXPECT_FALSE(ini->KeyExists(u"none"));
    }
  }
  // Opening and reading must not have created the file.
  EXPECT_FALSE(std::ifstream(dir.file(std::string("nothing") + GetParam().extension)).good());
}

TEST_P(Stores, SectionsAndKeysAfterReopening) {
  {
    auto ini = Open();
    for (const char16_t* section : {u"One", u"Two", u"Three"}) {
      ini->setSection(section);
      ini->WriteString("a", "1");
      ini->WriteString("b", "2");
    }
    ini->EraseSection(u"Two");
    ini->setSection(u"Three");
    ini->DeleteKey(u"a");
    ini->Save();
  }
  auto ini = Open();
  CStringList sections;
  ini->ReadSections(sections);
  // Only the presence of the sections is checked, which leaves their order and any further entries
  // open.
  EXPECT_GE(sections.IndexOf(u"One"), 0);
  EXPECT_GE(sections.IndexOf(u"Three"), 0);
  // This form names the section itself and does not depend on the current one, which has not been
  // set on this store.
  EXPECT_FALSE(ini->KeyExists(u"Two", u"a"));
  EXPECT_TRUE(ini->KeyExists(u"Three", u"b"));
  EXPECT_FALSE(ini->KeyExists(u"Three", u"a"));
  CStringList keys;
  ini->ReadKeys(u"One", keys);
  // Keys come back in the order in which they were written.
  EXPECT_EQ(keys.getCommaText(), u"a,b");
  CStringList lines;
  ini->ReadSectionValues(u"One", lines);
  EXPECT_EQ(lines.getCommaText(), u"a=1,b=2");
}

TEST_P(Stores, WriteErrorsRaise) {
  // A folder that is a file cannot hold a settings file, whoever runs the test.
  QxTest::WriteBytes(dir.file("plain"), "x");
  // The whole sequence stands inside the macro because stores may differ in which step reports the
  // error.
  EXPECT_ANY_THROW({
    auto ini = Open(dir.ufile(std::string("plain/settings") + GetParam().extension));
    ini->setSection(u"S");
    ini->WriteString("k", "v");
    ini->Save();
  });

  // A read-only file stays as it is (the attribute, so this holds for root as well).
  {
    auto ini = Open();
    ini->setSection(u"S");
    ini->WriteString("k", "old");
    ini->Save();
  }
  const std::string before = Bytes();
  // An assertion that ends the test, since without the attribute the write below would be allowed
  // and the check would say nothing.
  ASSERT_TRUE(System::Sysutils::FileSetReadOnly(File(), true));
  EXPECT_ANY_THROW({
    auto ini = Open();
    ini->setSection(u"S");
    ini->WriteString("k", "new");
    ini->Save();
  });
  // Reached even if the check above fails, because an EXPECT macro lets the test go on; the file
  // does not stay read-only.
  System::Sysutils::FileSetReadOnly(File(), false);
  EXPECT_EQ(Bytes(), before);
}

TEST_P(Stores, StoredFileIsValidForOutsideTools) {
  if (!GetParam().validator) GTEST_SKIP() << "no outside syntax check for this format";
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  {
    auto ini = Open();
    ini->setSection(u"S\u00e9ction \"quoted\"");
    // Holds the characters that JSON requires to be escaped, namely quotes, backslash and control
    // characters, next to others outside ASCII.
    ini->WriteString("text", u"\u00e9\u20ac\u4e2d \"q\" \\ /\t\r\n");
    ini->WriteBool("b", true);
    ini->WriteFloat("f", -0.125);
    ini->WriteInt64("big", LLONG_MIN);
    // A section without keys must not spoil the syntax either.
    ini->setSection(u"Empty");
    ini->Save();
  }
  // Error output is sent into the pipe as well, so a failure shows the tool's own message. The
  // quotes keep a path with blanks together.
  const std::string command = std::string(GetParam().validator) + " '" + dir.file(std::string("settings") + GetParam().extension) + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // The pipe has been read to its end before it is closed, so the tool could write everything; its
  // exit status is 0 when it accepts the file.
  EXPECT_EQ(::pclose(pipe), 0) << output;
}

// Runs each test above once per row, with the name of the store at the end of the test name.
INSTANTIATE_TEST_SUITE_P(Settings, Stores, ::testing::ValuesIn(kStores), Name);
