#include "io/Btl_ini_cinifile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using V = std::vector<std::u16string>;

std::vector<std::u16string> Items(TStrings* list) {
  std::vector<std::u16string> items;
  for (int i = 0; i < list->Count(); ++i) items.push_back(std::u16string(list->Strings(i).view()));
  return items;
}

// Collects what the events deliver.
struct Recorder {
  void OnRead(const UnicodeString& name, BTL::CIniFile* ini) {
    names.push_back(std::u16string(name.view()));
    inis.push_back(ini);
  }
  void OnSection(const UnicodeString& section, const WideChar* fileName) {
    names.push_back(std::u16string(section.view()));
    files.push_back(fileName ? std::u16string(fileName) : u"<none>");
  }
  void Throw(const UnicodeString& name, BTL::CIniFile*) {
    names.push_back(std::u16string(name.view()));
    throw std::runtime_error("stop");
  }
  V names;
  V files;
  std::vector<BTL::CIniFile*> inis;
};

class ProfileIni : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("PLATFORM_ROOT", tmp.path().c_str(), 1);
    // UTF-16LE: names outside cp1252 are kept in the file.
    QxTest::WriteBytes(tmp.file("a.ini"), "\xFF\xFE");
    WIN::CIniFileW ini(u"Ωmega", file);
    ini.WriteString(u"κey", u"1");
    ini.WriteString(u"plain", u"2");
    ini.SetSection(u"B");
    ini.WriteString(u"x", u"3");
  }
  void TearDown() override { WIN::CIniFileW::SetPath(u""); }

  QxTest::TempDir tmp;
  UnicodeString file = tmp.ufile("a.ini");
  Recorder rec;
};

TEST_F(ProfileIni, ReadAllCallsTheEventPerKeyWithTheObject) {
  BTL::CIniFile plain(u"Ωmega", file);
  plain.ReadAll();  // no event: nothing visible

  BTL::CIniFile ini(u"Ωmega", file, BTL::CIniFile::TReadEvent(&rec, &Recorder::OnRead));
  ini.ReadAll();
  EXPECT_EQ(rec.names, (V{u"κey", u"plain"}));
  EXPECT_EQ(rec.inis, (std::vector<BTL::CIniFile*>{&ini, &ini}));

  // The walk reads the file anew.
  ini.WriteString(u"new", u"4");
  rec.names.clear();
  ini.ReadAll();
  EXPECT_EQ(rec.names, (V{u"κey", u"plain", u"new"}));
}

TEST_F(ProfileIni, AnExceptionOfTheEventEndsTheWalk) {
  BTL::CIniFile ini(u"Ωmega", file, BTL::CIniFile::TReadEvent(&rec, &Recorder::Throw));
  EXPECT_THROW(ini.ReadAll(), std::runtime_error);
  EXPECT_EQ(rec.names, V{u"κey"});
}

TEST_F(ProfileIni, GetAllKeysAppendsAndListsSectionsWithoutSection) {
  BTL::CStringList list;
  list.getObject()->Add(u"first");
  BTL::CIniFile ini(u"Ωmega", file);
  ini.GetAllKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"first", u"κey", u"plain"}));

  ini.SetSection(u"");
  list.getObject()->Clear();
  ini.GetAllKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"Ωmega", u"B"}));

  ini.SetSection(u"Missing");
  ini.GetAllKeys(list.getObject());
  EXPECT_EQ(list.getObject()->Count(), 2);
}

TEST_F(ProfileIni, LongListsAreWalkedWhole) {
  std::string text = "[Many]\r\n";
  std::vector<std::u16string> expected;
  for (int i = 0; i < 700; ++i) {  // about 75000 characters of names
    std::string key = std::string(100, 'k') + std::to_string(i);
    expected.push_back(std::u16string(key.begin(), key.end()));
    text += key + "=v\r\n";
  }
  QxTest::WriteBytes(tmp.file("many.ini"), text);
  BTL::CStringList list;
  BTL::CIniFile(u"Many", tmp.ufile("many.ini")).GetAllKeys(list.getObject());
  EXPECT_EQ(Items(list.getObject()), expected);
}

TEST_F(ProfileIni, SectionReader) {
  BTL::CSectionReader reader(file, BTL::CSectionReader::TSectionEvent(&rec, &Recorder::OnSection));
  reader.ReadAll();
  EXPECT_EQ(rec.names, (V{u"Ωmega", u"B"}));
  EXPECT_EQ(rec.files, (V{std::u16string(file.view()), std::u16string(file.view())}));

  BTL::CStringList list;
  reader.GetAllSections(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"Ωmega", u"B"}));
  EXPECT_TRUE(reader.SectionExists(u"b"));
  EXPECT_FALSE(reader.SectionExists(u"C"));
  list.getObject()->Clear();
  reader.ReadSections(list.getObject());
  EXPECT_EQ(Items(list.getObject()), (V{u"Ωmega", u"B"}));

  BTL::CSectionReader missing(tmp.ufile("none.ini"));
  list.getObject()->Clear();
  missing.GetAllSections(list.getObject());
  EXPECT_EQ(list.getObject()->Count(), 0);
  missing.ReadAll();
}

TEST_F(ProfileIni, DerivedReaderThroughTheBase) {
  BTL::CIniFile* ini = new BTL::CSectionReader(file, BTL::CSectionReader::TSectionEvent(&rec, &Recorder::OnSection));
  ini->ReadAll();  // the override runs
  EXPECT_EQ(rec.names, (V{u"Ωmega", u"B"}));
  delete ini;
}

TEST_F(ProfileIni, ShortNamesAndSinglePrecision) {
  WIN::CIniFileW::SetPath(tmp.upath());
  BTL::CIniFile2 bare(u"S", u"bare.ini");  // no default folder
  EXPECT_EQ(bare.GetIniFileName(), u"bare.ini");
  BTL::CIniFile defaulted(u"S", u"bare.ini");
  EXPECT_EQ(defaulted.GetIniFileName(), tmp.upath() + u"bare.ini");

  BTL::CIniFile2 ini(file);
  ini.SetSection(u"S");
  ini.WriteFloat(u"f", 0.1234567);
  EXPECT_EQ(ini.ReadString(u"f"), u"0.123457");
  EXPECT_EQ(ini.ReadFloat(u"f", 0), double(0.123457f));
  EXPECT_EQ(ini.ReadFloat(u"missing", 0.1), double(0.1f));
  ini.WriteFloat(u"huge", 1e300);
  EXPECT_EQ(ini.ReadString(u"huge"), u"3.40282e+38");
  ini.WriteInt(u"i", -3);
  EXPECT_EQ(ini.ReadInt(u"i", 0), -3);
  ini.WriteString(u"c", u"[a,b]");
  EXPECT_EQ(ini.ReadCommaText(u"c"), u"a,b");
  EXPECT_EQ(ini.ReadCommaText(u"none", u"[x]"), u"x");
  EXPECT_EQ(ini.ReadString(u"none", u"d"), u"d");
}

}  // namespace
