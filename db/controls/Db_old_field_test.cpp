// Column descriptions and field lists: the classes made by type, the value text of float
// columns, the SQL literals by type, and the list's look-ups, names and comparison.
#include "db/controls/Db_old_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/controls/Db_old_fieldlist.h"
#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB_OLD::AField;
using DB_OLD::CFieldList;
using DB_OLD::CFloatField;
using System::UnicodeString;
using System::Sysutils::EConvertError;
using System::Sysutils::FormatSettings;
using System::Sysutils::TFormatSettings;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Switches the global FormatSettings to de-DE for a scope; the destructor restores them on an
// early exit too, so one test's locale doesn't leak into the next.
class CGermanLocale {
 public:
  CGermanLocale() : saved_(FormatSettings) { FormatSettings = TFormatSettings::Create(u"de-DE"); }
  ~CGermanLocale() { FormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

// Builds an in-memory dataset with the columns in the given order and no rows. The caller must
// keep it alive while it uses the fields, which the dataset owns. Wide strings get a size of 40,
// the other types 0.
std::unique_ptr<TClientDataSet> DataSet(std::initializer_list<std::pair<const char16_t*, TFieldType>> defs) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  for (const auto& [name, type] : defs) ds->FieldDefs().Add(name, type, type == ftWideString ? 40 : 0);
  ds->CreateDataSet();
  return ds;
}

TEST(DbOldField, NewFieldClassByType) {
  CGermanLocale german;
  struct Case {
    TFieldType type;
    bool isFloat;
  } cases[] = {{ftFloat, true},    {ftCurrency, true},  {ftBCD, true},         {ftFMTBcd, false},
               {ftInteger, false}, {ftLargeint, false}, {ftWideString, false}, {ftDate, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // K_ID stands first so that V has index 1, which differs from the default of -1 and from a
    // plain 0.
    auto ds = DataSet({{u"K_ID", ftLargeint}, {u"V", c.type}});
    TField* f = ds->FieldByName(u"V");
    // Label and alignment must be set before NewField, which copies them; a label unlike the
    // column name shows that the two aren't mixed up.
    f->SetDisplayLabel(u"Value");
    f->SetAlignment(System::Classes::taCenter);
    UTL::GAutoPtr<AField> d = AField::NewField(f);
    EXPECT_EQ(dynamic_cast<CFloatField*>(d.get()) != nullptr, c.isFloat);
    EXPECT_EQ(d->getDataType(), c.type);
    EXPECT_EQ(S(d->getFieldName()), "V");
    EXPECT_EQ(S(d->getDisplayName()), "Value");
    EXPECT_EQ(d->getIndex(), 1);
    EXPECT_EQ(d->getAlignment(), System::Classes::taCenter);
    EXPECT_EQ(d->getFieldKind(), fkData);
    EXPECT_FALSE(d->IsBlob());
    EXPECT_EQ(d->getSourceField(), f);
    // Other types keep the locale's separator in their value text.
    EXPECT_EQ(S(d->ConvertDisplayValue(u"3.5")), c.isFloat ? "3,5" : "3.5");
  }
  auto ds = DataSet({{u"M", ftMemo}, {u"B", ftBlob}});
  EXPECT_TRUE(AField::NewField(ds->Fields(0))->IsBlob());
  EXPECT_TRUE(AField::NewField(ds->Fields(1))->IsBlob());
  AField none(nullptr);
  EXPECT_TRUE(none.getFieldName().IsEmpty());
}

TEST(DbOldField, FloatValueTextUnderScopedPoint) {
  CGermanLocale german;
  // Must come after german, as the locale switch would overwrite the point; destruction in reverse
  // order then ends the scoped point before the old settings return.
  BTL::CSetDecimalSeparator point('.');
  auto ds = DataSet({{u"X", ftFloat}});
  UTL::GAutoPtr<AField> d = AField::NewField(ds->Fields(0));
  struct Case {
    const char16_t* in;
    const char* out;
  } cases[] = {{u"3,5", "3.5"}, {u"1.234,5", "1.234,5"}, {u"42", "42"}, {u"", ""}};
  // "3,5" has no point, so its comma is replaced; in "1.234,5" the first point is replaced by a
  // point, so the text comes out unchanged, comma included.
  for (const Case& c : cases) EXPECT_EQ(S(d->ConvertDisplayValue(c.in)), c.out) << S(c.in);
}

// Literals of every kind from the texts a German locale shows, while "." stands in for the
// decimal comma (as when a list is written) and without it.
TEST(DbOldField, LiteralsByType) {
  CGermanLocale german;
  auto ds = DataSet({{u"N", ftInteger},
                     {u"S", ftWideString},
                     {u"X", ftFloat},
                     {u"C", ftCurrency},
                     {u"F", ftFMTBcd},
                     {u"D", ftDate},
                     {u"T", ftTime},
                     {u"DT", ftDateTime},
                     {u"B", ftBoolean}});
  // Has to precede the list, whose descriptions copy the display values when they are made.
  static_cast<TBooleanField*>(ds->FieldByName(u"B"))->SetDisplayValues(u"Ja;Nein");
  CFieldList fields(ds.get(), nullptr);
  struct Case {
    const char16_t* field;
    const char16_t* text;
    const char* literal;
  } cases[] = {
      {u"N", u"5", "'5'"},
      {u"N", u"", "NULL"},
      {u"S", u"O'Brien", "'O''Brien'"},
      {u"S", u"a''b", "'a''''b'"},
      {u"S", u"", "''"},
      {u"S", u"NULL", "'NULL'"},
      {u"X", u"3,5", "'3.5'"},
      {u"X", u"3.5", "'3.5'"},
      {u"X", u"-1.234,5", "'-1234.5'"},
      {u"X", u"1.234.567", "'1234567'"},
      {u"X", u"1,5E3", "'1.5E3'"},
      {u"X", u"", "NULL"},
      {u"C", u"12,50 €", "'12.50'"},
      {u"F", u"0,0001", "'0.0001'"},
      {u"D", u"21.12.2026", "'2026-12-21'"},
      {u"T", u"10:30:15", "'10:30:15'"},
      {u"DT", u"21.12.2026 10:30:15", "'2026-12-21 10:30:15.000'"},
      {u"DT", u"21.12.2026", "'2026-12-21'"},
      {u"B", u"Ja", "1"},
      {u"B", u"nein", "0"},
      {u"B", u"1", "1"},
      {u"B", u"False", "0"},
      {u"B", u"", "NULL"},
  };
  // Both passes expect the same literals: in the scoped one the decimal and thousands separators
  // are both ".", and LocaleSeparators gets the comma back from that.
  for (bool scoped : {false, true}) {
    // Holding the scope object by pointer lets the first pass go without it; it ends with its
    // pass, so the throwing cases below run with the decimal comma.
    std::unique_ptr<BTL::CSetDecimalSeparator> point;
    if (scoped) point = std::make_unique<BTL::CSetDecimalSeparator>('.');
    for (const Case& c : cases) {
      SCOPED_TRACE(S(c.field) + " " + S(c.text) + (scoped ? " scoped" : ""));
      EXPECT_EQ(S(fields.FindField(c.field)->GetSQLLiteral(c.text)), c.literal);
    }
  }
  EXPECT_EQ(S(fields.FindField(u"B")->getDisplayValues()), "Ja;Nein");
  // A client dataset isn't a UniDAC one, so the literal form stays at its default.
  EXPECT_EQ(fields.FindField(u"B")->getBooleanLiteral(), AField::eblFlag);
  // "3,5,1" leaves a comma in the integer part, 31 February is no date, and "vielleicht" is
  // neither a display text nor True, False or an integer.
  for (auto [field, text] : {std::pair{u"X", u"3,5,1"}, {u"X", u"abc"}, {u"D", u"31.02.2026"}, {u"B", u"vielleicht"}})
    EXPECT_THROW(fields.FindField(field)->GetSQLLiteral(text), EConvertError) << S(text);
}

// ---------------------------------------------------------------------------
TEST(DbOldFieldList, SetFieldsAndLookUps) {
  auto ds = DataSet({{u"K_ID", ftLargeint}, {u"ITEM_NO", ftInteger}, {u"NAME", ftWideString}});
  CFieldList all(ds.get(), nullptr);
  EXPECT_EQ(S(all.getCommaText()), "K_ID,ITEM_NO,NAME");
  EXPECT_EQ(all.GetIndex(u"NAME"), 2);
  // The look-ups distinguish case: the lower-case name is found neither in the sequence nor in the
  // map.
  EXPECT_EQ(all.GetIndex(u"k_id"), -1);
  EXPECT_TRUE(all.FindField(u"k_id").IsNull());
  EXPECT_EQ(all.FieldByName(u"ITEM_NO").get(), all[1].get());

  // Empty lines and a name the dataset lacks are skipped.
  System::Classes::TStringList names;
  names.SetText(u"NAME\n\nMISSING\nK_ID");
  CFieldList some(ds.get(), &names);
  EXPECT_EQ(S(some.getCommaText()), "NAME,K_ID");
  // The index is the column's position in the dataset, 2 for NAME, not its place 0 in this list.
  EXPECT_EQ(some[0]->getIndex(), 2);
  EXPECT_TRUE(some.FindField(u"MISSING").IsNull());

  System::Classes::TStringList out;
  // The old entry shows that GetFieldNames replaces the contents of the target instead of
  // appending.
  out.Add(u"old");
  some.GetFieldNames(&out);
  EXPECT_EQ(S(out.CommaText()), "NAME,K_ID");

  // A copy shares the descriptions.
  CFieldList copy(some);
  EXPECT_EQ(copy[0].get(), some[0].get());
  EXPECT_EQ(copy.FindField(u"K_ID").get(), some.FindField(u"K_ID").get());

  // clear keeps the map, Clear empties both.
  copy.clear();
  EXPECT_EQ(copy.size(), 0u);
  EXPECT_FALSE(copy.FindField(u"K_ID").IsNull());
  copy.Clear();
  EXPECT_TRUE(copy.FindField(u"K_ID").IsNull());
  EXPECT_EQ(S(copy.getCommaText()), "");

  CFieldList none(nullptr, nullptr);
  EXPECT_TRUE(none.empty());
}

TEST(DbOldFieldList, DuplicateNamesAndEquality) {
  auto ds = DataSet({{u"A", ftInteger}, {u"B", ftWideString}});
  auto other = DataSet({{u"B", ftWideString}, {u"A", ftInteger}});
  auto retyped = DataSet({{u"A", ftLargeint}, {u"B", ftWideString}});
  CFieldList list(ds.get(), nullptr);
  // Taken from another dataset so that getSourceField can tell the two entries named A apart.
  list.Add(other->FieldByName(u"A"));  // a second A
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list.GetIndex(u"A"), 0);                                            // the first in sequence
  EXPECT_EQ(list.FindField(u"A")->getSourceField(), other->FieldByName(u"A"));  // the later in the map

  CFieldList a(ds.get(), nullptr), b(ds.get(), nullptr), swapped(other.get(), nullptr), typed(retyped.get(), nullptr);
  // a and b are built separately from one dataset, so equality goes by content; a different order,
  // data type or number of entries makes lists unequal.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == swapped);
  EXPECT_FALSE(a == typed);
  EXPECT_FALSE(a == list);
}

}  // namespace
