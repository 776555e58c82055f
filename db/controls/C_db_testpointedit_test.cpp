// The test-point edit: its value properties read by name through the type information, over
// a client dataset with a text, a float (with a display format) and a memo field.
#include "db/controls/C_db_testpointedit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace {

using namespace Data::Db;
using namespace System::Typinfo;
using System::UnicodeString;

// Each test's own dataset, source and edit, wired together but with no field chosen; a test calls
// SetDataField itself. The members are destroyed in reverse order, so the edit goes before the
// source and the dataset it is bound to.
struct Fixture {
  TClientDataSet ds{nullptr};
  TDataSource src{nullptr};
  TDB_TestPointEdit edit{nullptr};

  Fixture() {
    ds.FieldDefs().Add(u"S", ftString, 40);
    ds.FieldDefs().Add(u"F", ftFloat);
    ds.FieldDefs().Add(u"M", ftMemo);
    ds.CreateDataSet();
    src.SetDataSet(&ds);
    edit.SetDataSource(&src);
  }
  // An empty Variant leaves S or F null, and an empty memo is not written at all, so M stays null
  // too. After Post the new record is the current one, which is what the edit then shows.
  void Record(const Variant& s, const Variant& f, const UnicodeString& memo) {
    ds.Append();
    ds.FieldByName(u"S")->SetValue(s);
    ds.FieldByName(u"F")->SetValue(f);
    if (!memo.IsEmpty()) ds.FieldByName(u"M")->SetAsString(memo);
    ds.Post();
  }
  std::string Str(const char16_t* prop) { return GetStrProp(&edit, prop).ToUtf8(); }
};

TEST(TestPointEdit, StartsReadOnlyAndPublishesTheValueProperties) {
  TDB_TestPointEdit edit(nullptr);
  EXPECT_TRUE(edit.ReadOnly());
  const std::pair<const char16_t*, TTypeKind> props[] = {
      {u"Caption", tkUString},     {u"NullValue", tkEnumeration}, {u"TextValue", tkUString},
      {u"StringValue", tkUString}, {u"RTF2TextValue", tkUString}, {u"IntValue", tkInteger},
      {u"Int64Value", tkInt64},    {u"FloatValue", tkFloat},      {u"FloatValueWithUnit", tkFloat}};
  for (auto [name, kind] : props) {
    // Asserted, so that a missing name ends the test before PropType looks it up.
    ASSERT_TRUE(IsPublishedProp(&edit, name)) << UnicodeString(name).ToUtf8();
    EXPECT_EQ(PropType(&edit, name), kind) << UnicodeString(name).ToUtf8();
  }
  // Without a field: empty texts, zeros, null.
  EXPECT_EQ(GetOrdProp(&edit, u"NullValue"), 1);
  EXPECT_EQ(GetStrProp(&edit, u"Caption").ToUtf8(), "");
  EXPECT_EQ(GetStrProp(&edit, u"RTF2TextValue").ToUtf8(), "");
  EXPECT_EQ(GetOrdProp(&edit, u"IntValue"), 0);
  EXPECT_EQ(GetInt64Prop(&edit, u"Int64Value"), 0);
  EXPECT_EQ(GetFloatProp(&edit, u"FloatValueWithUnit"), 0);
}

// The text field's value, and what the number properties make of its display text.
TEST(TestPointEdit, NumbersOfTheDisplayText) {
  struct Case {
    const char* text;
    int intValue;
    long long int64Value;
    double floatValue;
    double withUnit;
  };
  // "12345678901" is beyond a 32-bit int, so IntValue falls back to 0. Int64Value keeps the
  // leading digits, giving 3 for "3.5" and 30 for "30mA". FloatValue wants a bare number and gives
  // 0 for "4.7 k", where FloatValueWithUnit gets 4.7 * 1000 = 4700; "30mA" is 30 * 0.001 = 0.03.
  const Case cases[] = {
      {"42", 42, 42, 42, 42},
      {"-7", -7, -7, -7, -7},
      {"12345678901", 0, 12345678901LL, 12345678901.0, 12345678901.0},
      {"3.5", 0, 3, 3.5, 3.5},
      {"4.7 k", 0, 4, 0, 4700},
      {"30mA", 0, 30, 0, 0.03},
      {"abc", 0, 0, 0, 0},
      {"n/a", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    f.Record(UnicodeString(System::UTF8String(c.text)), Variant(), UnicodeString());
    f.edit.SetDataField(u"S");
    EXPECT_EQ(f.Str(u"TextValue"), c.text);
    EXPECT_EQ(f.Str(u"Caption"), c.text);
    EXPECT_EQ(f.Str(u"StringValue"), c.text);
    EXPECT_EQ(GetOrdProp(&f.edit, u"NullValue"), 0);
    EXPECT_EQ(GetOrdProp(&f.edit, u"IntValue"), c.intValue);
    EXPECT_EQ(GetInt64Prop(&f.edit, u"Int64Value"), c.int64Value);
    EXPECT_DOUBLE_EQ(GetFloatProp(&f.edit, u"FloatValue"), c.floatValue);
    EXPECT_DOUBLE_EQ(GetFloatProp(&f.edit, u"FloatValueWithUnit"), c.withUnit);
  }
}

// Display text and stored text part where a display format is set; the numbers follow the
// display text.
TEST(TestPointEdit, DisplayTextOverStoredText) {
  Fixture f;
  static_cast<TFloatField*>(f.ds.FieldByName(u"F"))->SetDisplayFormat(u"0.00 'mV'");
  f.Record(Variant(), Variant(1.5), UnicodeString());
  f.edit.SetDataField(u"F");
  // The expected texts are built with the separator in force, so the test does not depend on the
  // machine's locale.
  const std::string sep = UnicodeString(System::Sysutils::FormatSettings.DecimalSeparator).ToUtf8();
  EXPECT_EQ(f.Str(u"TextValue"), "1" + sep + "50 mV");
  EXPECT_EQ(f.Str(u"StringValue"), "1" + sep + "5");
  // "1.50 mV" is no bare number, hence 0, though the field holds 1.5. Read with its unit it is 1.5
  // * 0.001 = 0.0015.
  EXPECT_EQ(GetFloatProp(&f.edit, u"FloatValue"), 0);
  EXPECT_DOUBLE_EQ(GetFloatProp(&f.edit, u"FloatValueWithUnit"), 0.0015);
}

TEST(TestPointEdit, NullField) {
  Fixture f;
  f.Record(Variant(), Variant(), UnicodeString());
  for (const char16_t* field : {u"S", u"F", u"M"}) {
    SCOPED_TRACE(UnicodeString(field).ToUtf8());
    f.edit.SetDataField(field);
    // NullValue is also true without a field, so the binding is checked first; otherwise an edit
    // bound to nothing could pass.
    ASSERT_NE(f.edit.Field(), nullptr);
    EXPECT_EQ(GetOrdProp(&f.edit, u"NullValue"), 1);
    EXPECT_EQ(f.Str(u"TextValue"), f.edit.Field()->DisplayText().ToUtf8());
    // A memo field can display a placeholder instead of its content, so only S and F must show
    // empty text.
    if (*field != u'M') {
      EXPECT_EQ(f.Str(u"TextValue"), "");
    }
    EXPECT_EQ(GetOrdProp(&f.edit, u"IntValue"), 0);
    EXPECT_EQ(GetFloatProp(&f.edit, u"FloatValue"), 0);
  }
}

TEST(TestPointEdit, WritesChangeNothing) {
  Fixture f;
  f.Record(UnicodeString(u"12"), Variant(2.0), UnicodeString());
  f.edit.SetDataField(u"S");
  // Taken before the writes, to compare with the edit's text after them.
  const UnicodeString shown = f.edit.Text();
  SetOrdProp(&f.edit, u"IntValue", 99);
  SetStrProp(&f.edit, u"Caption", u"other");
  SetStrProp(&f.edit, u"TextValue", u"other");
  SetStrProp(&f.edit, u"StringValue", u"other");
  SetStrProp(&f.edit, u"RTF2TextValue", u"other");
  SetOrdProp(&f.edit, u"NullValue", 1);
  SetInt64Prop(&f.edit, u"Int64Value", 5);
  SetFloatProp(&f.edit, u"FloatValue", 5);
  SetFloatProp(&f.edit, u"FloatValueWithUnit", 5);
  // Still in browse state: no write has put the dataset into edit mode.
  EXPECT_EQ(f.ds.State(), dsBrowse);
  EXPECT_EQ(f.ds.FieldByName(u"S")->AsString().ToUtf8(), "12");
  EXPECT_EQ(f.edit.Text().ToUtf8(), shown.ToUtf8());
  EXPECT_EQ(f.Str(u"Caption"), "12");
  EXPECT_EQ(GetOrdProp(&f.edit, u"IntValue"), 12);
}

TEST(TestPointEdit, MemoTextsAsPlainText) {
  struct Case {
    const char16_t* memo;
    const char* plain;
  };
  const Case cases[] = {
      {u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 first\\par second\\par third}", "first\nsecond\nthird"},
      {u"{\\rtf1\\ansi caf\\'e9 \\u937?\\line end}", "caf\u00e9 \u03a9\nend"},
      {u"line one\r\nline two\r\nthree", "line one\nline two\nthree"},
      {u"just text", "just text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.memo).ToUtf8());
    Fixture f;
    f.Record(Variant(), Variant(), c.memo);
    f.edit.SetDataField(u"M");
    EXPECT_EQ(f.Str(u"RTF2TextValue"), c.plain);
    // StringValue keeps the markup and the CRLF breaks as stored.
    EXPECT_EQ(f.Str(u"StringValue"), UnicodeString(c.memo).ToUtf8());
    EXPECT_EQ(GetOrdProp(&f.edit, u"NullValue"), 0);
  }
}

}  // namespace
