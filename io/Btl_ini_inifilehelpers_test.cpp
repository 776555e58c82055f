#include "io/Btl_ini_inifilehelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Btl_str_stringlist.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;

std::vector<std::string> Items(TStrings* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->Count(); ++i) items.push_back(list->Strings(i).ToUtf8());
  return items;
}
using V = std::vector<std::string>;

class IniHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    QxTest::WriteBytes(tmp.file("a.ini"),
                       "[One]\r\nz=26\r\na=1\r\nm = thirteen\r\n[Two]\r\nx=\r\n[Empty]\r\n");
  }
  QxTest::TempDir tmp;
  UnicodeString file = tmp.ufile("a.ini");
  BTL::CStringList names, values;
};

TEST_F(IniHelpers, SectionsAndSectionTest) {
  EXPECT_TRUE(BTL::SectionExists(file, u"one"));
  EXPECT_FALSE(BTL::SectionExists(file, u"Three"));
  EXPECT_FALSE(BTL::SectionExists(tmp.ufile("none.ini"), u"One"));
  names.getObject()->Add(u"stale");
  BTL::ReadSections(file, names.getObject());
  EXPECT_EQ(Items(names.getObject()), (V{"One", "Two", "Empty"}));
  BTL::ReadSections(tmp.ufile("none.ini"), names.getObject());
  EXPECT_EQ(Items(names.getObject()), V{});
}

TEST_F(IniHelpers, ReadSectionGivesParallelListsInFileOrder) {
  BTL::ReadSection(file, u"One", names.getObject(), values.getObject());
  EXPECT_EQ(Items(names.getObject()), (V{"z", "a", "m"}));
  EXPECT_EQ(Items(values.getObject()), (V{"26", "1", "thirteen"}));

  BTL::ReadSection(file, u"Missing", names.getObject(), values.getObject());
  EXPECT_EQ(Items(names.getObject()), V{});
  EXPECT_EQ(Items(values.getObject()), V{});

  values.getObject()->Add(u"stale");
  BTL::ReadSectionValues(file, u"One", values.getObject());
  EXPECT_EQ(Items(values.getObject()), (V{"26", "1", "thirteen"}));
}

TEST_F(IniHelpers, WriteSectionAddsAndOverwritesButRemovesNothing) {
  BTL::WriteSection(file, u"New", names.getObject(), values.getObject());
  EXPECT_FALSE(BTL::SectionExists(file, u"New"));
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("a.ini")).find("New"), std::string::npos);

  names.getObject()->SetCommaText(u"a,b");
  values.getObject()->SetCommaText(u"one,two");
  BTL::WriteSection(file, u"One", names.getObject(), values.getObject());
  BTL::CStringList n, v;
  BTL::ReadSection(file, u"One", n.getObject(), v.getObject());
  EXPECT_EQ(Items(n.getObject()), (V{"z", "a", "m", "b"}));
  EXPECT_EQ(Items(v.getObject()), (V{"26", "one", "thirteen", "two"}));

  // Too few values: the list-index exception, the keys before it stay written.
  names.getObject()->SetCommaText(u"p,q");
  values.getObject()->SetCommaText(u"1");
  EXPECT_THROW(BTL::WriteSection(file, u"Two", names.getObject(), values.getObject()), EStringListError);
  BTL::ReadSection(file, u"Two", n.getObject(), v.getObject());
  EXPECT_EQ(Items(n.getObject()), (V{"x", "p"}));
}

TEST_F(IniHelpers, CopyIniFileMerges) {
  UnicodeString target = tmp.ufile("t.ini");
  QxTest::WriteBytes(tmp.file("t.ini"), "[One]\r\nextra=keep\r\na=old\r\n[Own]\r\nk=v\r\n");
  BTL::CopyIniFile(target, file);
  BTL::CopyIniFile(target, tmp.ufile("none.ini"));  // a missing source changes nothing

  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto parsed = QxTest::ReadWithConfigParser(tmp.file("t.ini"), "cp1252");
  ASSERT_TRUE(parsed);
  QxTest::IniMap expected = {
      {"One", {{"extra", "keep"}, {"a", "1"}, {"z", "26"}, {"m", "thirteen"}}},
      {"Own", {{"k", "v"}}},
      {"Two", {{"x", ""}}},
  };
  EXPECT_EQ(*parsed, expected);
}

TEST_F(IniHelpers, MixInReadsThroughTheOwnersCurrentObject) {
  BTL::CIniFile3 ini;
  values.getObject()->Add(u"stale");
  ini.ReadValues(u"One", values.getObject());  // no object yet: nothing
  EXPECT_EQ(Items(values.getObject()), V{});

  ini.Init(file);
  ini.ReadValues(u"One", values.getObject());
  EXPECT_EQ(Items(values.getObject()), (V{"26", "1", "thirteen"}));

  QxTest::WriteBytes(tmp.file("b.ini"), "[One]\r\nonly=b\r\n");
  ini.Init(tmp.ufile("b.ini"));  // the mix-in follows the new object
  ini.ReadValues(u"One", values.getObject());
  EXPECT_EQ(Items(values.getObject()), V{"b"});

  // Any platform ini object can be bound.
  TCustomIniFile* other = new TIniFile(file);
  BTL::MIniFile mix(other);
  mix.ReadValues(u"Two", values.getObject());
  EXPECT_EQ(Items(values.getObject()), V{""});
  System::TObject::Free(other);
}

TEST_F(IniHelpers, OwnedMemoryFileIsNotWrittenBack) {
  std::string before = QxTest::ReadBytes(tmp.file("a.ini"));
  {
    BTL::CIniFile3 ini(file);
    ini.getObject()->WriteString(u"One", u"a", u"changed");
    EXPECT_EQ(ini.getObject()->ReadString(u"One", u"a", u""), u"changed");
  }
  EXPECT_EQ(QxTest::ReadBytes(tmp.file("a.ini")), before);
}

}  // namespace
