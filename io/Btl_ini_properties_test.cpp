#include "io/Btl_ini_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/Btl_str_csetdecimalseparator.h"
#include "io/Btl_ini_inistream.h"
#include "io/Btl_ini_jsonini.h"
#include "io/Btl_ini_wininifile.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/IniStores.h"
#include "testsupport/PropSample.h"
#include "testsupport/TestTemp.h"
#include "ui/prop/Prop_utilities.h"

using namespace BTL;
using QxTest::OpenIniStream;
using QxTest::OpenJson;
using QxTest::TSampleControl;

namespace {

struct Store {
  const char* name;
  const char* extension;
  std::function<std::unique_ptr<AIni>(const UnicodeString& file)> open;
};

void PrintTo(const Store& s, std::ostream* os) { *os << s.name; }

const Store kStores[] = {{"IniStream", ".ini", OpenIniStream}, {"Json", ".json", OpenJson}};

const char16_t* const kProps[] = {u"Align", u"Caption", u"Color",   u"Cursor", u"Lines",
                                  u"Ratio", u"Scale",   u"Visible", u"Letter", u"Price"};

class PropertySettings : public ::testing::TestWithParam<Store> {
 protected:
  UnicodeString File() const { return dir.ufile(std::string("settings") + GetParam().extension); }
  std::unique_ptr<AIni> Open() const { return GetParam().open(File()); }
  QxTest::TempDir dir;
};

std::string Name(const ::testing::TestParamInfo<Store>& info) { return info.param.name; }

void Fill(TSampleControl& c) {
  c.SetAlign(QxTest::saClient);
  c.SetCaption(u"Title = x; y");
  c.SetColor(0x0000FF);
  c.SetCursor(-11);
  c.Lines()->Add(u"a");
  c.Lines()->Add(u"b,c");
  c.SetRatio(0.5);
  c.SetScale(0.25f);
  c.SetVisible(false);
  c.SetLetter('z');
  c.SetPrice(System::Currency(1.5));
}

}  // namespace

TEST_P(PropertySettings, PropertiesReadBackAfterReopening) {
  CSetDecimalSeparator comma(',');
  {
    TSampleControl c(nullptr);
    Fill(c);
    auto ini = Open();
    ini->setSection(u"Dialog");
    for (const char16_t* p : kProps) WritePropertyToIni(ini.get(), &c, p);
    ini->Save();
  }
  TSampleControl back(nullptr);
  auto ini = Open();
  ini->setSection(u"Dialog");
  EXPECT_EQ(ini->ReadString(u"Color", u""), u"clRed");
  EXPECT_EQ(ini->ReadString(u"Lines", u""), u"[a,\"b,c\"]");
  EXPECT_EQ(ini->ReadString(u"Ratio", u""), u"0.5");  // files hold "."
  for (const char16_t* p : kProps) ReadPropertyFromIni(ini.get(), &back, p);
  TSampleControl expected(nullptr);
  Fill(expected);
  for (const char16_t* p : kProps)
    EXPECT_EQ(PROP::GetPropValueAsString(&back, p, false), PROP::GetPropValueAsString(&expected, p, false))
        << UnicodeString(p).ToUtf8();
}

TEST_P(PropertySettings, EmptyValueIsAppliedMissingKeyIsNot) {
  {
    auto ini = Open();
    ini->setSection(u"Dialog");
    ini->WriteString(u"Caption", u"");
    ini->Save();
  }
  TSampleControl c(nullptr);
  c.SetCaption(u"before");
  c.Lines()->Add(u"kept");
  auto ini = Open();
  ini->setSection(u"Dialog");
  ReadPropertyFromIni(ini.get(), &c, u"Caption");
  ReadPropertyFromIni(ini.get(), &c, u"Lines");
  EXPECT_EQ(c.Caption(), u"");
  EXPECT_EQ(c.Lines()->Count(), 1);
}

TEST_P(PropertySettings, ColoursAsIdentifiersOrHex) {
  {
    auto ini = Open();
    ini->setSection(u"Colours");
    WriteToIni(ini.get(), u"Face", Vcl::Graphics::clBtnFace);
    WriteToIni(ini.get(), u"Custom", 0x123456);
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Colours");
  EXPECT_EQ(ini->ReadString(u"Face", u""), u"clBtnFace");
  EXPECT_EQ(ini->ReadString(u"Custom", u""), u"$00123456");
  EXPECT_EQ(ReadFromIni(ini.get(), u"Face", Vcl::Graphics::clRed), Vcl::Graphics::clBtnFace);
  EXPECT_EQ(ReadFromIni(ini.get(), u"Custom", Vcl::Graphics::clRed), 0x123456);
  EXPECT_EQ(ReadFromIni(ini.get(), u"Missing", Vcl::Graphics::clRed), Vcl::Graphics::clRed);
}

INSTANTIATE_TEST_SUITE_P(Stores, PropertySettings, ::testing::ValuesIn(kStores), Name);

TEST(PropertySettingsFile, ReadByConfigParser) {
  QxTest::TempDir dir;
  const std::string file = dir.file("dialog.ini");
  {
    CSetDecimalSeparator comma(',');
    TSampleControl c(nullptr);
    Fill(c);
    CIniStreamEx ini;
    ini.setFile(System::UnicodeString(file.c_str()));
    ini.setSection(u"Dialog");
    for (const char16_t* p : kProps) WritePropertyToIni(&ini, &c, p);
    ini.Save();
  }
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto parsed = QxTest::ReadWithConfigParser(file, "utf-8");
  ASSERT_TRUE(parsed.has_value());
  const auto& dialog = (*parsed)["Dialog"];
  EXPECT_EQ(dialog.at("Color"), "clRed");
  EXPECT_EQ(dialog.at("Cursor"), "crHourGlass");
  EXPECT_EQ(dialog.at("Visible"), "False");
  EXPECT_EQ(dialog.at("Align"), "saClient");
  EXPECT_EQ(dialog.at("Lines"), "[a,\"b,c\"]");
  EXPECT_EQ(dialog.at("Ratio"), "0.5");
  EXPECT_EQ(dialog.at("Caption"), "Title = x; y");
}

// The profile store cannot tell an empty value from a missing key: an empty stored value
// leaves the property alone.
TEST(PropertySettingsProfile, EmptyValueLeavesThePropertyAlone) {
  QxTest::TempDir dir;
  CWIN_IniFile ini(dir.ufile("profile.ini"), u"Dialog");
  TSampleControl c(nullptr);
  c.SetCaption(u"");
  WritePropertyToIni(&ini, &c, u"Caption");
  c.SetColor(0x0000FF);
  WritePropertyToIni(&ini, &c, u"Color");
  TSampleControl back(nullptr);
  back.SetCaption(u"before");
  ReadPropertyFromIni(&ini, &back, u"Caption");
  ReadPropertyFromIni(&ini, &back, u"Color");
  EXPECT_EQ(back.Caption(), u"before");
  EXPECT_EQ(back.Color(), 0x0000FF);
}
