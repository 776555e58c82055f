/*
 * Runs CWIN_IniFile against real files in a temporary directory that each test gets anew. Results
 * are checked three ways: by reading back through the class, by comparing the raw bytes, and,
 * where Python is installed, by having its configparser read the file. One test sets the class
 * beside WIN::CIniFileW on the same file. The loaded text repository outlives a test object, so
 * the fixture unloads it after each test.
 */
#include "io/Btl_ini_wininifile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "io/Win_inifilew.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using V = std::vector<std::u16string>;

// Copies the list into a vector, so one comparison checks count, order and spelling together.
V Items(TStrings* list) {
  V items;
  for (int i = 0; i < list->Count(); ++i) items.push_back(std::u16string(list->Strings(i).view()));
  return items;
}

class WinIniFile : public ::testing::Test {
 protected:
  void TearDown() override {
    TVR_IDS::Unload();
    // Runs after a failed assertion too, and before tmp is destroyed, so no read-only file is left
    // for the removal of the directory. The result is ignored because some tests never create the
    // file.
    FileSetAttr(file, 0);
  }
  // Reads the file directly, not through the profile functions, and so shows what has really been
  // written and not the system's copy.
  std::string Bytes() const { return QxTest::ReadBytes(tmp.file("a.ini")); }

  // Must stay declared before file, whose initializer uses it.
  QxTest::TempDir tmp;
  UnicodeString file = tmp.ufile("a.ini");
};

TEST_F(WinIniFile, StoredFormsOfThisFamily) {
  BTL::CWIN_IniFile ini(file, u"S");
  ini.WriteBool(u"yes", true);
  ini.WriteBool(u"no", false);
  ini.WriteInt(u"int", -5);
  // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a narrowing on the way would
  // show.
  ini.WriteInt64(u"big", 1LL << 40);
  ini.WriteFloat(u"float", 0.1);
  ini.WriteFloat(u"million", 1234567.0);
  ini.WriteString(u"text", u"Grüße");

  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  // The file has no byte-order mark, so its text is in the ANSI code page, and the parser has to
  // be told which.
  auto parsed = QxTest::ReadWithConfigParser(tmp.file("a.ini"), "cp1252");
  ASSERT_TRUE(parsed);
  // Booleans as "1" and "0" here, as "TRUE" and "FALSE" in the older profile classes.
  QxTest::IniMap expected = {{"S",
                              {{"yes", "1"},
                               {"no", "0"},
                               {"int", "-5"},
                               {"big", "1099511627776"},
                               {"float", "0.1"},
                               {"million", "1234567"},
                               {"text", "Grüße"}}}};
  EXPECT_EQ(*parsed, expected);
}

TEST_F(WinIniFile, BoolAndFloatFormsDifferFromTheOlderClasses) {
  BTL::CWIN_IniFile ini(file, u"S");
  WIN::CIniFileW old(u"S", file);
  old.WriteBool(u"oldbool", true);
  old.WriteFloat(u"oldfloat", 0.1f);
  ini.WriteBool(u"newbool", true);
  ini.WriteFloat(u"newfloat", 0.1);
  EXPECT_NE(Bytes().find("oldbool=TRUE\r\n"), std::string::npos);
  EXPECT_NE(Bytes().find("newbool=1\r\n"), std::string::npos);
  EXPECT_NE(Bytes().find("oldfloat=0.1\r\n"), std::string::npos);
  EXPECT_NE(Bytes().find("newfloat=0.1\r\n"), std::string::npos);
  // Each family reads its own form; the newer one reads "TRUE" as no number.
  EXPECT_TRUE(old.GetBool(u"oldbool", false));
  EXPECT_TRUE(ini.ReadBool(u"newbool", false));
  EXPECT_FALSE(ini.ReadBool(u"oldbool", false));
  // The default is false as well, so this shows only that "1" is not taken for true.
  EXPECT_FALSE(old.GetBool(u"newbool", false));
  // Exact equality holds because the older class stored the short text 0.1. The digits of 0.1f
  // widened to double, 0.10000000149, would give another number.
  EXPECT_EQ(ini.ReadFloat(u"oldfloat", 0), 0.1);
  EXPECT_EQ(old.GetFloat(u"newfloat", 0), 0.1f);

  // The texts +oo and -oo stand for infinity but are read as the largest finite value of the type
  // each class returns, hence DBL_MAX here and FLT_MAX there.
  ini.WriteString(u"inf", u"+oo");
  EXPECT_EQ(ini.ReadFloat(u"inf", 0), DBL_MAX);
  EXPECT_EQ(old.GetFloat(u"inf", 0), FLT_MAX);
  ini.WriteString(u"inf", u"-oo");
  EXPECT_EQ(old.GetFloat(u"inf", 0), -FLT_MAX);
}

TEST_F(WinIniFile, KeysAndSections) {
  QxTest::WriteBytes(tmp.file("a.ini"), "[Full]\r\na=1\r\nb=\r\nc=12abc\r\n[Empty]\r\n[Blank]\r\nx=\r\n");
  BTL::CWIN_IniFile ini(file, u"Full");
  EXPECT_TRUE(ini.KeyExists(u"a"));
  EXPECT_FALSE(ini.KeyExists(u"b"));  // present, but empty
  EXPECT_FALSE(ini.KeyExists(u"Full", u"missing"));
  EXPECT_TRUE(ini.SectionExists(u"Full"));
  // A section without keys does not count as existing, yet ReadSections below still lists it.
  EXPECT_FALSE(ini.SectionExists(u"Empty"));
  EXPECT_TRUE(ini.SectionExists(u"Blank"));  // has a key
  // Reading stops at the first character that is no digit, so 12abc gives 12.
  EXPECT_EQ(ini.ReadInt(u"c", 0), 12);
  EXPECT_EQ(ini.ReadInt(u"missing", 7), 7);
  EXPECT_EQ(ini.ReadString(u"missing", u"def"), u"def");

  BTL::CStringList list;
  // An entry from before the call, to prove that reading replaces the list and does not append to
  // it.
  list.getObject()->Add(u"stale");
  ini.ReadSections(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"Full", u"Empty", u"Blank"}));
  ini.ReadKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"a", u"b", u"c"}));
  ini.ReadKeys(u"Nope", list.getObject());
  EXPECT_EQ(Items(list.getObject()), V{});

  ini.DeleteKey(u"a");
  EXPECT_FALSE(ini.KeyExists(u"a"));
  ini.DeleteKey(u"a");  // missing: silent
  ini.EraseSection(u"Blank");
  ini.ReadSections(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"Full", u"Empty"}));
}

TEST_F(WinIniFile, LongValuesAndListsComeBackWhole) {
  BTL::CWIN_IniFile ini(file, u"S");
  // Longer than both the stack buffer and the first heap buffer of 65535, so ReadString has to
  // double once, to 131070.
  UnicodeString big = UnicodeString::StringOfChar(u'x', 70000);
  ini.WriteString(u"big", big);
  EXPECT_EQ(ini.ReadString(u"big", u""), big);

  std::string text = "[Many]\r\n";
  V expected;
  // The 700 names take 71990 characters, 72690 with their terminators. That is more than the first
  // buffer holds, so the list comes back whole only through the retry in ReadNames.
  for (int i = 0; i < 700; ++i) {
    std::string key = std::string(100, 'k') + std::to_string(i);
    expected.push_back(std::u16string(key.begin(), key.end()));
    text += key + "=v\r\n";
  }
  QxTest::WriteBytes(tmp.file("many.ini"), text);
  BTL::CWIN_IniFile many(tmp.ufile("many.ini"), u"Many");
  BTL::CStringList list;
  many.ReadKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), expected);
}

TEST_F(WinIniFile, UnicodeFiles) {
  // Omega and kappa are not in code page 1252, so these names survive only in a UTF-16 file.
  BTL::CWIN_IniFile ini(file, u"Ωmega");
  EXPECT_FALSE(ini.getUseUnicode());  // missing: asked again later
  EXPECT_TRUE(ini.CreateNewUnicodeIniFile());
  EXPECT_EQ(Bytes(), "\xFF\xFE");
  EXPECT_FALSE(ini.CreateNewUnicodeIniFile());
  EXPECT_EQ(Bytes(), "\xFF\xFE");
  EXPECT_TRUE(ini.getUseUnicode());

  ini.WriteString(u"κey", u"välue €");
  BTL::CStringList list;
  ini.ReadSections(list.getObject());
  EXPECT_EQ(Items(list.getObject()), V{u"Ωmega"});
  ini.ReadKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), V{u"κey"});
  EXPECT_EQ(ini.ReadString(u"κey", u""), u"välue €");
  if (QxTest::HaveConfigParser()) {
    auto parsed = QxTest::ReadWithConfigParser(tmp.file("a.ini"), "utf-16");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["Ωmega"]["κey"], "välue €");
  }

  // Any byte-order mark counts; the state stays once known.
  QxTest::WriteBytes(tmp.file("b.ini"), "\xEF\xBB\xBF[S]\r\n");
  BTL::CWIN_IniFile utf8(tmp.ufile("b.ini"));
  EXPECT_TRUE(utf8.getUseUnicode());
  // The mark is gone now, but this object answered once already and does not look again.
  QxTest::WriteBytes(tmp.file("b.ini"), "[S]\r\n");
  EXPECT_TRUE(utf8.getUseUnicode());
  utf8.setFile(tmp.ufile("b2.ini"));  // also across another file
  EXPECT_TRUE(utf8.getUseUnicode());
  // A new object has no remembered answer, so it examines the file as it is now.
  BTL::CWIN_IniFile plain(tmp.ufile("b.ini"));
  EXPECT_FALSE(plain.getUseUnicode());
}

TEST_F(WinIniFile, ReadOnlyFiles) {
  BTL::CWIN_IniFile ini(file, u"S");
  ini.WriteString(u"k", u"v");
  EXPECT_FALSE(ini.FileReadOnly());
  ASSERT_EQ(FileSetAttr(file, faReadOnly), 0);
  EXPECT_TRUE(ini.FileReadOnly());

  // The write error names the file, with and without the repository's text.
  try {
    // No text repository is loaded at this point, so this covers the message built without its
    // text; the block after the load covers the other case.
    ini.WriteString(u"k", u"w");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    // Pos counts from 1, so 0 means that the name is not in the message.
    EXPECT_NE(e.Message.Pos(file), 0) << e.Message.ToUtf8();
  }
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  try {
    ini.EraseSection(u"S");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"The settings file \"" + file + u"\" cannot be written.");
  }
  ini.DeleteKey(u"k");  // refused silently
  // The old value proves that the refused write, section removal and key removal left nothing
  // behind in the system's copy either.
  EXPECT_EQ(ini.ReadString(u"k", u""), u"v");

  ini.Save();  // makes the file writable again
  EXPECT_FALSE(ini.FileReadOnly());
  ini.WriteString(u"k", u"w");
  EXPECT_EQ(ini.ReadString(u"k", u""), u"w");
  ini.Flush();
  ini.DiscardCache();
  EXPECT_TRUE(ini.FileExists());
  EXPECT_FALSE(BTL::CWIN_IniFile(tmp.ufile("none.ini")).FileExists());
}

TEST_F(WinIniFile, AWriteBatchWritesTheFileOnceAndRaisesItsWriteError) {
  BTL::CWIN_IniFile ini(file, u"S");
  // Written before the batch, so the file exists and this write is not part of the count taken
  // next.
  ini.WriteString(u"first", u"1");
  const auto before = Win::ProfileFileRewrites();
  {
    BTL::CIniWriteBatch batch(&ini);
    {
      BTL::CIniWriteBatch inner(&ini);
      for (int i = 0; i < 20; ++i) ini.WriteInt(u"k" + IntToStr(i), i);
      // Ends only the nested batch; the byte comparison below shows that the file has not been
      // touched by it.
      inner.End();
    }
    // A batch belongs to the file and not to a section, so changing the section inside it is
    // allowed.
    ini.setSection(u"T");
    ini.WriteString(u"t", u"x");
    EXPECT_EQ(ini.ReadInt(u"t", 0), 0);
    ini.setSection(u"S");
    EXPECT_EQ(ini.ReadInt(u"k19", 0), 19);  // read before the file has it
    EXPECT_EQ(Bytes(), "[S]\r\nfirst=1\r\n");
    batch.End();
  }
  // The 21 values written inside the batches cost one rewrite.
  EXPECT_EQ(Win::ProfileFileRewrites(), before + 1);
  EXPECT_NE(Bytes().find("k19=19\r\n[T]\r\nt=x\r\n"), std::string::npos);

  // A file that cannot be written: the outermost end raises the write error naming it, and
  // the file stays as it was.
  const std::string kept = Bytes();
  ASSERT_EQ(FileSetAttr(file, faReadOnly), 0);
  BTL::CIniWriteBatch batch(&ini);
  // Does not raise although the file is read-only, because inside a batch only the system's copy
  // changes. The error comes with End.
  ini.WriteString(u"k0", u"changed");
  try {
    batch.End();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message.Pos(file), 0) << e.Message.ToUtf8();
  }
  EXPECT_EQ(Bytes(), kept);
  // The loop above stored 0 under k0. Reading it again shows that the failed batch was also
  // dropped from the system's copy.
  EXPECT_EQ(ini.ReadString(u"k0", u""), u"0");
}

}  // namespace
