/*
 * Tests the storing of properties, colours and fonts, mostly as round trips: one settings object
 * writes and saves, a second one opened on the same file reads. The PropertySettings tests run
 * once for each row of kStores, so what they expect must hold for both formats. The separate tests
 * at the end cover rounding of font sizes, an empty current section, the profile store, and files
 * read by Python's configparser as an independent check.
 */
#include "io/Btl_ini_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/Btl_str_csetdecimalseparator.h"
#include "io/Btl_ini_inifileex.h"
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

// GoogleTest finds this overload through the namespace of Store and uses it to print the parameter
// by name instead of as raw bytes.
void PrintTo(const Store& s, std::ostream* os) { *os << s.name; }

const Store kStores[] = {{"IniStream", ".ini", OpenIniStream}, {"Json", ".json", OpenJson}};

const char16_t* const kProps[] = {u"Align", u"Caption", u"Color",   u"Cursor", u"Lines",
                                  u"Ratio", u"Scale",   u"Visible", u"Letter", u"Price"};

// GoogleTest builds a new fixture for each test, so each one gets its own folder and starts
// without a settings file.
class PropertySettings : public ::testing::TestWithParam<Store> {
 protected:
  UnicodeString File() const { return dir.ufile(std::string("settings") + GetParam().extension); }
  std::unique_ptr<AIni> Open() const { return GetParam().open(File()); }
  QxTest::TempDir dir;
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which limits what a row of kStores may be called.
std::string Name(const ::testing::TestParamInfo<Store>& info) { return info.param.name; }

// Some values are chosen to be awkward: the caption holds "=" and ";", and one line holds a comma,
// which has to be quoted within the list.
void Fill(TSampleControl& c) {
  c.SetAlign(QxTest::saClient);
  c.SetCaption(u"Title = x; y");
  // Colours are laid out as $00BBGGRR, so this is pure red and is stored as clRed.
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
  // Stays active for the whole test, so the "0.5" found in the file shows that the writer switched
  // the separator itself.
  CSetDecimalSeparator comma(',');
  {
    TSampleControl c(nullptr);
    Fill(c);
    auto ini = Open();
    ini->setSection(u"Dialog");
    for (const char16_t* p : kProps) WritePropertyToIni(ini.get(), &c, p);
    // The block then destroys this store, so everything read below has to come from the file.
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
  // Comparing the text forms lets one loop cover properties of different types.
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
  // No Lines key was written, so the one line added above has to survive, whereas the empty
  // caption replaces "before".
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
  // The default differs from the stored colour, so falling back to it would be noticed.
  EXPECT_EQ(ReadFromIni(ini.get(), u"Face", Vcl::Graphics::clRed), Vcl::Graphics::clBtnFace);
  EXPECT_EQ(ReadFromIni(ini.get(), u"Custom", Vcl::Graphics::clRed), 0x123456);
  EXPECT_EQ(ReadFromIni(ini.get(), u"Missing", Vcl::Graphics::clRed), Vcl::Graphics::clRed);
}

namespace {

using Vcl::Graphics::TFont;
using Vcl::Graphics::TFontStyles;

void FillFont(TFont& f) {
  f.SetName(u"Courier New");
  f.SetSize(12);
  f.SetStyle(TFontStyles() << Vcl::Graphics::fsBold << Vcl::Graphics::fsUnderline);
  f.SetColor(Vcl::Graphics::clNavy);
}

// Takes the full section name, such as "Dialog.Title", and not a key below the current section.
// The guard puts the previous section back when the function returns.
UnicodeString ReadIn(AIni* ini, const UnicodeString& section, const UnicodeString& key) {
  CSetIniSection guard(ini, section);
  return ini->ReadString(key, UnicodeString());
}

void ExpectSameFont(const TFont& a, const TFont& b) {
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.Size(), b.Size());
  // Compared in addition to the size because different heights can round to the same size in
  // points.
  EXPECT_EQ(a.Height(), b.Height());
  EXPECT_EQ(a.Style(), b.Style());
  EXPECT_EQ(a.Color(), b.Color());
}

}  // namespace

TEST_P(PropertySettings, FontsReadBackInTheirOwnSection) {
  {
    TFont font;
    FillFont(font);
    auto ini = Open();
    ini->setSection(u"Dialog");
    WriteToIni(ini.get(), u"Title", &font);
    EXPECT_EQ(ini->getSection(), u"Dialog");
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Dialog");
  // The font keys belong in Dialog.Title; finding Name here would mean that they had leaked into
  // the outer section.
  EXPECT_FALSE(ini->KeyExists(u"Name"));
  EXPECT_EQ(ReadIn(ini.get(), u"Dialog.Title", u"Color"), u"clNavy");
  EXPECT_EQ(ReadIn(ini.get(), u"Dialog.Title", u"Name"), u"Courier New");
  EXPECT_EQ(ReadIn(ini.get(), u"Dialog.Title", u"Size"), u"12");
  TFont back;
  back.SetStyle(TFontStyles() << Vcl::Graphics::fsItalic);  // removed by the stored flag
  ReadFromIni(ini.get(), u"Title", &back);
  EXPECT_EQ(ini->getSection(), u"Dialog");
  TFont expected;
  FillFont(expected);
  ExpectSameFont(back, expected);
}

TEST_P(PropertySettings, FontFromASectionWithoutKeysStaysAsItIs) {
  {
    auto ini = Open();
    ini->setSection(u"Other");
    // Gives the file some content, so that it is the font's section that is missing and not the
    // whole file.
    ini->WriteString(u"x", u"1");
    ini->Save();
  }
  auto ini = Open();
  ini->setSection(u"Dialog");
  TFont font;
  FillFont(font);
  TFont before;
  // A copy taken before the read, since the font itself is what the read could change.
  before.Assign(&font);
  ReadFromIni(ini.get(), u"Title", &font);
  ExpectSameFont(font, before);
  // Only some keys: the rest stays.
  ini->setSection(u"Dialog.Title");
  // Clears one flag only. Underline, name and size have no keys and must keep the values set by
  // FillFont.
  ini->WriteBool(u"Bold", false);
  ini->setSection(u"Dialog");
  ReadFromIni(ini.get(), u"Title", &font);
  EXPECT_FALSE(font.Style().Contains(Vcl::Graphics::fsBold));
  EXPECT_TRUE(font.Style().Contains(Vcl::Graphics::fsUnderline));
  EXPECT_EQ(font.Name(), u"Courier New");
  EXPECT_EQ(font.Size(), 12);
}

INSTANTIATE_TEST_SUITE_P(Stores, PropertySettings, ::testing::ValuesIn(kStores), Name);

// A font kept at another pixel density: reading the size it already has keeps its height.
TEST(FontSettings, AnUnchangedSizeKeepsTheHeight) {
  QxTest::TempDir dir;
  CIniStreamEx ini;
  ini.setFile(dir.ufile("font.ini"));
  TFont font;
  font.SetPixelsPerInch(120);
  font.SetHeight(-14);  // 8.4 points: Size reads 8, setting 8 would make it -13
  ini.setSection(u"Dialog.Title");
  // Equals the size the font already reports, so ReadFromIni skips SetSize and the height of -14
  // survives.
  ini.WriteInt(u"Size", 8);
  ini.setSection(u"Dialog");
  ReadFromIni(&ini, u"Title", &font);
  EXPECT_EQ(font.Height(), -14);
  ini.setSection(u"Dialog.Title");
  ini.WriteInt(u"Size", 9);
  ini.setSection(u"Dialog");
  ReadFromIni(&ini, u"Title", &font);
  EXPECT_EQ(font.Size(), 9);
  // Size 9 differs from the present 8 and is set: 9 * 120 / 72 = 15, and a height given by the
  // character size is negative.
  EXPECT_EQ(font.Height(), -15);
}

// A key alone names the section when there is no current one.
TEST(FontSettings, KeyAloneWithoutCurrentSection) {
  QxTest::TempDir dir;
  CIniStreamEx ini;
  ini.setFile(dir.ufile("font.ini"));
  TFont font;
  FillFont(font);
  WriteToIni(&ini, u"Title", &font);
  EXPECT_EQ(ReadIn(&ini, u"Title", u"Size"), u"12");
  // Both the font functions and ReadIn must have put the empty section back.
  EXPECT_EQ(ini.getSection(), u"");
}

TEST(FontSettingsFile, ReadByConfigParser) {
  QxTest::TempDir dir;
  const std::string file = dir.file("dialog.ini");
  {
    TFont font;
    FillFont(font);
    // This colour has no identifier, so the file must hold the hexadecimal form.
    font.SetColor(0x123456);
    CIniStreamEx ini;
    ini.setFile(System::UnicodeString(file.c_str()));
    ini.setSection(u"Dialog");
    WriteToIni(&ini, u"Title", &font);
    ini.Save();
  }
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  auto parsed = QxTest::ReadWithConfigParser(file, "utf-8");
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->count("Dialog.Title"), 1u);
  // Dialog was the current section but received no key of its own, so it does not appear in the
  // file.
  EXPECT_EQ(parsed->count("Dialog"), 0u);
  const std::map<std::string, std::string> expected = {{"Name", "Courier New"}, {"Size", "12"},     {"Bold", "1"},
                                                       {"Italic", "0"},         {"Underline", "1"}, {"StrikeOut", "0"},
                                                       {"Color", "$00123456"}};
  // Compares the whole section, so an extra key fails the test just as a missing one does.
  EXPECT_EQ((*parsed)["Dialog.Title"], expected);
}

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
  // Property texts spell a boolean as a word, unlike the 0 and 1 that WriteBool puts in the font
  // section of the same format.
  EXPECT_EQ(dialog.at("Visible"), "False");
  EXPECT_EQ(dialog.at("Align"), "saClient");
  EXPECT_EQ(dialog.at("Lines"), "[a,\"b,c\"]");
  EXPECT_EQ(dialog.at("Ratio"), "0.5");
  // The reader splits at the first "=" and keeps the second one, as well as the ";", in the value.
  EXPECT_EQ(dialog.at("Caption"), "Title = x; y");
}

// The profile store cannot tell an empty value from a missing key: an empty stored value
// leaves the property alone.
TEST(PropertySettingsProfile, EmptyValueLeavesThePropertyAlone) {
  QxTest::TempDir dir;
  CWIN_IniFile ini(dir.ufile("profile.ini"), u"Dialog");
  TSampleControl c(nullptr);
  // The empty caption really is written; it is the reading side that cannot tell it from a missing
  // key.
  c.SetCaption(u"");
  WritePropertyToIni(&ini, &c, u"Caption");
  c.SetColor(0x0000FF);
  WritePropertyToIni(&ini, &c, u"Color");
  TSampleControl back(nullptr);
  back.SetCaption(u"before");
  ReadPropertyFromIni(&ini, &back, u"Caption");
  ReadPropertyFromIni(&ini, &back, u"Color");
  EXPECT_EQ(back.Caption(), u"before");
  // The colour takes the same way through the same file, so the unchanged caption is not caused by
  // a read that failed altogether.
  EXPECT_EQ(back.Color(), 0x0000FF);
}
