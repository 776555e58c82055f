// Field type tests over every field type, the column test, lookup values, read-only
// lifting, name and label lists and the field description, on a client dataset.
#include "db/datasets/Db_fieldutils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using System::Classes::TStringList;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Joins the lines with plain commas, so that one comparison checks content, order and duplicates
// together; an empty list gives an empty string.
std::string Lines(const TStringList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) {
    if (i) s += ',';
    s += S(list.Strings(i));
  }
  return s;
}

// ID, CITY (read-only), N; LABEL calculated; COUNTRY a lookup of CITY in cities; PAIR a
// lookup whose key fields are two.
struct Fixture {
  // Declared before ds and so destroyed after it, because the lookup fields of ds point at this
  // dataset.
  TClientDataSet cities{nullptr};
  TClientDataSet ds{nullptr};
  explicit Fixture(bool withRecord = true) {
    cities.FieldDefs().Add(u"CITY", ftString, 20);
    cities.FieldDefs().Add(u"COUNTRY", ftString, 20);
    cities.CreateDataSet();
    cities.Append();
    cities.FieldByName(u"CITY")->SetAsString(u"London");
    cities.FieldByName(u"COUNTRY")->SetAsString(u"UK");
    cities.Post();

    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"CITY", ftString, 20);
    ds.FieldDefs().Add(u"N", ftInteger);
    // Fields are made by hand before ds opens, so that calculated and lookup fields can stand
    // beside the data fields. The order in which they join ds is the order the list tests expect:
    // ID, CITY, N, LABEL, COUNTRY, PAIR.
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"CITY", ftString}, {u"N", ftInteger}}) {
      TField* f = CreateFieldOfType(type, &ds);
      f->SetFieldName(name);
      f->SetDataSet(&ds);
    }
    // The one label that differs from its field name; it lets the list tests tell labels from
    // names.
    ds.FieldByName(u"ID")->SetDisplayLabel(u"Number");
    TField* label = CreateFieldOfType(ftString, &ds);
    label->SetFieldName(u"LABEL");
    label->SetFieldKind(fkCalculated);
    label->SetDataSet(&ds);
    for (auto [name, keys] : {std::pair{u"COUNTRY", u"CITY"}, {u"PAIR", u"ID;CITY"}}) {
      TField* f = CreateFieldOfType(ftString, &ds);
      f->SetFieldName(name);
      f->SetFieldKind(fkLookup);
      f->SetKeyFields(keys);
      f->SetLookupDataSet(&cities);
      f->SetLookupKeyFields(u"CITY");
      f->SetLookupResultField(u"COUNTRY");
      f->SetDataSet(&ds);
    }
    ds.CreateDataSet();
    if (withRecord) {
      ds.Append();
      ds.FieldByName(u"ID")->SetAsInteger(1);
      ds.FieldByName(u"CITY")->SetAsString(u"London");
      ds.Post();
    }
    // Set only after the record is posted, since the plain assignment to CITY above would fail on
    // a read-only field.
    ds.FieldByName(u"CITY")->SetReadOnly(true);
  }
  TField* F(const char16_t* name) { return ds.FieldByName(name); }
};

TEST(FieldUtils, TypeTestsOverEveryType) {
  using Test = bool (*)(TFieldType);
  // The set holds the types for which the test must be true; for every other type it must be
  // false.
  struct Case {
    const char* name;
    Test test;
    bool (*fieldTest)(TField*);
    std::set<TFieldType> types;
  } cases[] = {
      {"string", DB::IsStringField, DB::IsStringField, {ftString, ftFixedChar, ftWideString, ftFixedWideChar}},
      {"date", DB::IsDateField, DB::IsDateField,
       {ftDate, ftDateTime, ftTimeStamp, ftOraTimeStamp, ftOraInterval, ftTimeStampOffset}},
      {"datetime", DB::IsDateTimeField, DB::IsDateTimeField,
       {ftDate, ftDateTime, ftTimeStamp, ftOraTimeStamp, ftOraInterval, ftTimeStampOffset, ftTime}},
      {"integer", DB::IsIntegerField, DB::IsIntegerField,
       {ftSmallint, ftInteger, ftWord, ftLargeint, ftLongWord, ftShortint}},
      {"int64", DB::IsInt64Field, DB::IsInt64Field, {ftLargeint}},
      {"float", DB::IsFloatField, DB::IsFloatField, {ftFloat, ftCurrency, ftBCD, ftFMTBcd, ftExtended, ftSingle}},
  };
  for (const Case& c : cases) {
    // Walks the whole range of the enumeration, so a type wrongly accepted fails as well as one
    // wrongly refused. ftLargeint, for example, must pass both the integer and the int64 test,
    // while ftTime must pass datetime but not date.
    for (int t = ftUnknown; t <= ftSingle; ++t)
      EXPECT_EQ(c.test(TFieldType(t)), c.types.count(TFieldType(t)) == 1) << c.name << " " << t;
    EXPECT_FALSE(c.fieldTest(nullptr)) << c.name;
  }
  Fixture f;
  EXPECT_TRUE(DB::IsIntegerField(f.F(u"ID")));
  EXPECT_FALSE(DB::IsIntegerField(f.F(u"CITY")));
  EXPECT_TRUE(DB::IsStringField(f.F(u"CITY")));
}

TEST(FieldUtils, AllowSetColValues) {
  Fixture f;
  Fixture empty(false);
  TClientDataSet readOnly(nullptr);
  readOnly.FieldDefs().Add(u"A", ftInteger);
  readOnly.CreateDataSet();
  readOnly.Append();
  readOnly.FieldByName(u"A")->SetAsInteger(1);
  readOnly.Post();
  // Comes after Post, because the record could not be appended to a read-only dataset.
  readOnly.SetReadOnly(true);
  // Confirms the premise of the lookup case below: the field itself cannot be modified, yet the
  // column test must allow it, so CanModify alone cannot decide the answer.
  EXPECT_FALSE(f.F(u"COUNTRY")->CanModify());
  struct Case {
    const char* what;
    TField* field;
    bool allowed;
  } cases[] = {
      {"null", nullptr, false},
      {"data field", f.F(u"N"), true},
      {"read-only field", f.F(u"CITY"), false},
      {"calculated", f.F(u"LABEL"), false},
      {"lookup, CanModify false", f.F(u"COUNTRY"), true},
      {"empty dataset", empty.F(u"N"), false},
      {"empty dataset, lookup", empty.F(u"COUNTRY"), false},
      {"read-only dataset", readOnly.FieldByName(u"A"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DB::AllowSetColValues(c.field), c.allowed) << c.what;
}

TEST(FieldUtils, LookupValuesGoThroughTheKeyField) {
  Fixture f;
  f.F(u"CITY")->SetReadOnly(false);
  // The key London is expected, not UK, which is the result the lookup shows.
  EXPECT_EQ(S(DB::GetValue(f.F(u"COUNTRY")).ToUnicodeString()), "London");
  // No field is named ID;CITY: the lookup field's own value (none: its keys do not match).
  EXPECT_TRUE(DB::GetValue(f.F(u"PAIR")).IsNull());
  EXPECT_EQ(int(DB::GetValue(f.F(u"ID"))), 1);

  // SetValue does not start an edit by itself, so the record is put into edit state first; the
  // last check of this test shows the exception without it.
  f.ds.Edit();
  DB::SetValue(f.F(u"COUNTRY"), Variant(UnicodeString(u"Paris")));
  EXPECT_EQ(S(f.F(u"CITY")->AsString()), "Paris");
  // "ID;CITY" is taken as one name and not split, so neither of the two fields may change.
  DB::SetValue(f.F(u"PAIR"), Variant(UnicodeString(u"Rome")));  // no key field: nothing
  EXPECT_EQ(S(f.F(u"CITY")->AsString()), "Paris");
  EXPECT_EQ(f.F(u"ID")->AsInteger(), 1);
  DB::SetValue(f.F(u"N"), Variant(5));
  DB::SetVarValue(f.F(u"ID"), Variant(6));
  EXPECT_EQ(f.F(u"N")->AsInteger(), 5);
  EXPECT_EQ(f.F(u"ID")->AsInteger(), 6);
  f.ds.Cancel();
  EXPECT_THROW(DB::SetValue(f.F(u"N"), Variant(1)), EDatabaseError) << "not editing";
}

TEST(FieldUtils, StringValues) {
  Fixture f;
  f.F(u"CITY")->SetReadOnly(false);
  TField* city = f.F(u"CITY");
  f.ds.Edit();
  // Each case gives the null state and the text expected afterwards. Texts are compared as UTF-8,
  // so the single byte FC passed in by the 8-bit case must come back as the two bytes C3 BC.
  struct Case {
    const char* what;
    void (*set)(TField*);
    bool null;
    const char* text;
  } cases[] = {
      {"text", [](TField* x) { DB::SetStrValue(x, UnicodeString(u"Oslo")); }, false, "Oslo"},
      {"empty text clears", [](TField* x) { DB::SetStrValue(x, UnicodeString()); }, true, ""},
      {"8-bit", [](TField* x) { DB::SetStrValue(x, "Z\xfcrich"); }, false, "Z\xc3\xbcrich"},
      {"8-bit null clears", [](TField* x) { DB::SetStrValue(x, static_cast<const char*>(nullptr)); }, true, ""},
      {"wide", [](TField* x) { DB::SetStrValue(x, u"Kyiv"); }, false, "Kyiv"},
      {"wide null clears", [](TField* x) { DB::SetStrValue(x, static_cast<const System::WideChar*>(nullptr)); },
       true, ""},
  };
  for (const Case& c : cases) {
    // Every case starts from a text that is not empty, so that clearing is a visible change and no
    // result is left over from the case before.
    city->SetAsString(u"before");
    c.set(city);
    EXPECT_EQ(city->IsNull(), c.null) << c.what;
    EXPECT_EQ(S(city->AsString()), c.text) << c.what;
  }
  // The wide form with an empty text sets an empty text.
  city->SetAsString(u"before");
  // Only the text is compared: a cleared field reads as empty text too, so this check does not
  // tell an empty value from null.
  DB::SetStrValue(city, u"");
  EXPECT_EQ(S(city->AsString()), "");
  f.ds.Cancel();
}

TEST(FieldUtils, ReadOnlyLiftedForTheAssignment) {
  Fixture f;
  TField* city = f.F(u"CITY");
  TField* n = f.F(u"N");
  n->SetReadOnly(true);
  f.ds.Edit();
  DB::UpdateValue(city, Variant(UnicodeString(u"Bern")));
  EXPECT_EQ(S(city->AsString()), "Bern");
  EXPECT_TRUE(city->ReadOnly());
  // The text "abc" is no integer, so the assignment throws while ReadOnly is lifted; this is the
  // path on which the flag could stay lifted.
  EXPECT_THROW(DB::UpdateValue(n, Variant(UnicodeString(u"abc"))), System::Sysutils::Exception);
  EXPECT_TRUE(n->ReadOnly()) << "set again after the failing assignment";
  DB::ClearField(city);
  EXPECT_TRUE(city->IsNull());
  EXPECT_TRUE(city->ReadOnly());
  // The opposite case: a field that was writable before the call must still be writable after it,
  // so the flag may not simply be set to true at the end.
  n->SetReadOnly(false);
  DB::UpdateValue(n, Variant(3));
  EXPECT_FALSE(n->ReadOnly());
  f.ds.Cancel();

  // From a source field: the record is put into edit state.
  TClientDataSet source(nullptr);
  source.FieldDefs().Add(u"CITY", ftString, 20);
  source.CreateDataSet();
  source.Append();
  source.FieldByName(u"CITY")->SetAsString(u"Lima");
  source.Post();
  // Cancel has left ds in browse state, so the dsEdit seen next comes from this call. The record
  // stays in edit state afterwards, and posting or cancelling is left to the caller.
  DB::UpdateValue(city, source.FieldByName(u"CITY"));
  EXPECT_EQ(f.ds.State(), dsEdit);
  EXPECT_EQ(S(city->AsString()), "Lima");
  EXPECT_TRUE(city->ReadOnly());
  f.ds.Cancel();

  Fixture empty(false);
  // With no record to edit, the edit turns into an insert, hence dsInsert here instead of dsEdit.
  DB::UpdateValue(empty.F(u"CITY"), source.FieldByName(u"CITY"));
  EXPECT_EQ(empty.ds.State(), dsInsert);
  EXPECT_EQ(S(empty.F(u"CITY")->AsString()), "Lima");
  empty.ds.Cancel();

  // A dataset that cannot be modified: nothing, no error.
  f.ds.SetReadOnly(true);
  // The earlier changes to this record were all cancelled, so London is still the value posted by
  // the fixture.
  DB::UpdateValue(city, source.FieldByName(u"CITY"));
  EXPECT_EQ(f.ds.State(), dsBrowse);
  EXPECT_EQ(S(city->AsString()), "London");
}

TEST(FieldUtils, NameAndLabelLists) {
  Fixture f;
  TFields* fields = f.ds.Fields();
  TStringList list;
  list.Add(u"old");
  DB::GetFieldNames(fields, &list);
  EXPECT_EQ(Lines(list), "ID,CITY,N,LABEL,COUNTRY,PAIR");
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Objects(i), f.ds.Fields(i));
  // Only the calculated LABEL drops out; the lookup fields COUNTRY and PAIR count as not
  // calculated and stay.
  DB::GetDBFieldNames(fields, &list);
  EXPECT_EQ(Lines(list), "ID,CITY,N,COUNTRY,PAIR");
  DB::GetFieldDisplayLabels(fields, &list);
  EXPECT_EQ(Lines(list), "Number,CITY,N,LABEL,COUNTRY,PAIR");
  DB::GetDBFieldDisplayLabels(fields, &list);
  EXPECT_EQ(Lines(list), "Number,CITY,N,COUNTRY,PAIR");
  EXPECT_EQ(list.Objects(0), f.F(u"ID"));

  list.Clear();
  list.Add(u"first");
  DB::AddFieldNamesTo(fields, &list, ftUnknown);
  EXPECT_EQ(Lines(list), "first,ID,CITY,N,LABEL,COUNTRY,PAIR");
  // Appending does not look for names already in the list, so ID and N appear a second time.
  DB::AddFieldNamesTo(fields, &list, ftInteger);
  EXPECT_EQ(Lines(list), "first,ID,CITY,N,LABEL,COUNTRY,PAIR,ID,N");
  list.Clear();
  DB::AddFieldDisplayLabelsTo(fields, &list, ftInteger);
  EXPECT_EQ(Lines(list), "Number,N");
  EXPECT_EQ(list.Objects(1), f.F(u"N"));

  EXPECT_EQ(DB::GetFieldOfDisplayLabel(fields, u"Number"), f.F(u"ID"));
  // Neither another case nor the field name finds the field: ID carries the label Number, so "ID"
  // is nobody's label.
  EXPECT_EQ(DB::GetFieldOfDisplayLabel(fields, u"number"), nullptr);
  EXPECT_EQ(DB::GetFieldOfDisplayLabel(fields, u"ID"), nullptr);

  // Only the three stored fields have definitions; the calculated and lookup fields exist as field
  // objects alone.
  DB::GetFieldNames(&f.ds.FieldDefs(), &list);
  EXPECT_EQ(Lines(list), "ID,CITY,N");
  // An extra line that must vanish, showing that the display name form clears the list as well.
  list.Add(u"x");
  DB::GetFieldDisplayNames(&f.ds.FieldDefs(), &list);
  EXPECT_EQ(Lines(list), "ID,CITY,N");
}

TEST(FieldUtils, FieldInfo) {
  Fixture f;
  DB::CFieldInfo info(f.F(u"COUNTRY"));
  EXPECT_EQ(S(info.FieldName), "COUNTRY");
  EXPECT_EQ(info.FieldKind, fkLookup);
  EXPECT_FALSE(info.Hidden);
  EXPECT_EQ(S(info.KeyFields), "CITY");
  EXPECT_EQ(info.LookupDataSet, &f.cities);
  EXPECT_EQ(S(info.LookupKeyFields), "CITY");
  EXPECT_EQ(S(info.LookupResultField), "COUNTRY");
  // Changed by hand so that the next Assign has to reset it; the lookup dataset of COUNTRY must
  // likewise not survive in the description of LABEL.
  info.Hidden = true;
  info.Assign(f.F(u"LABEL"));
  EXPECT_EQ(info.FieldKind, fkCalculated);
  EXPECT_FALSE(info.Hidden);
  EXPECT_EQ(info.LookupDataSet, nullptr);
  info.Clear();
  EXPECT_TRUE(info.FieldName.IsEmpty());
  EXPECT_EQ(info.FieldKind, fkData);
}

}  // namespace
