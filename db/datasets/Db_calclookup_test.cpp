// Calculated lookup fields over client datasets: grouping by lookup dataset and key fields,
// one Lookup per group and record, and the values each group's fields receive.
#include "db/datasets/Db_calclookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Data_client.h"

namespace {

using namespace Data::Db;
using DB::CCalcLookupFields;
using System::UnicodeString;
using System::Variant;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

void Join(std::string& s, const std::string& item) {
  if (!s.empty()) s += ',';
  s += item;
}

void Add(TDataSet* ds, std::initializer_list<Variant> values) {
  ds->Append();
  int i = 0;
  for (const Variant& v : values) ds->Fields(i++)->SetAsVariant(v);
  ds->Post();
}

// A lookup dataset that writes its Lookup calls to a log; with oneBased its arrays start
// at 1.
struct LookupData : TClientDataSet {
  std::vector<std::string>* log;
  bool oneBased = false;
  explicit LookupData(std::vector<std::string>* l) : TClientDataSet(nullptr), log(l) {}
  Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields) override {
    std::string key;
    if (System::Variants::VarIsArray(keyValues)) {
      for (int i = System::Variants::VarArrayLowBound(keyValues, 1);
           i <= System::Variants::VarArrayHighBound(keyValues, 1); ++i)
        Join(key, S(System::VarToStr(keyValues.GetElement(i))));
    } else {
      key = S(System::VarToStr(keyValues));
    }
    log->push_back(S(keyFields) + "=" + key + "->" + S(resultFields));
    Variant r = TClientDataSet::Lookup(keyFields, keyValues, resultFields);
    if (!oneBased || !System::Variants::VarIsArray(r)) return r;
    const int n = System::Variants::VarArrayHighBound(r, 1) - System::Variants::VarArrayLowBound(r, 1) + 1;
    Variant shifted = System::Variants::VarArrayCreate({1, n}, System::varVariant);
    for (int i = 0; i < n; ++i)
      System::Variants::VarArrayPut(shifted, r.GetElement(System::Variants::VarArrayLowBound(r, 1) + i), {1 + i});
    return shifted;
  }
};

TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  f->SetFieldKind(kind);
  f->SetDataSet(ds);
  return f;
}

TField* AddCalcLookup(TDataSet* ds, const char16_t* name, TDataSet* lookup, const char16_t* keyFields,
                      const char16_t* lookupKeys, const char16_t* result) {
  TField* f = AddField(ds, name, ftString, fkCalculated);
  f->SetLookupDataSet(lookup);
  f->SetKeyFields(keyFields);
  f->SetLookupKeyFields(lookupKeys);
  f->SetLookupResultField(result);
  return f;
}

// Cities (ID, ZONE, NAME, COUNTRY) and mayors (CITY, MAYOR) as lookup datasets; people
// (ID, CITY, ZONE) with calculated lookup fields through both, a plain calculated field,
// and a lookup field through countries, a third dataset that writes no log.
struct Fixture {
  std::vector<std::string> log;
  LookupData cities{&log}, mayors{&log};
  TClientDataSet countries{nullptr};
  TClientDataSet people{nullptr};
  CCalcLookupFields calc{&people};

  void OnCalc(TDataSet*) {
    log.push_back("calc");
    calc.DoCalcFields();
  }

  Fixture() {
    cities.FieldDefs().Add(u"ID", ftInteger);
    cities.FieldDefs().Add(u"ZONE", ftInteger);
    cities.FieldDefs().Add(u"NAME", ftString, 20);
    cities.FieldDefs().Add(u"COUNTRY", ftString, 20);
    cities.CreateDataSet();
    Add(&cities, {1, 1, UnicodeString(u"London"), UnicodeString(u"UK")});
    Add(&cities, {2, 1, UnicodeString(u"Paris"), UnicodeString(u"FR")});
    Add(&cities, {2, 2, UnicodeString(u"Paris TX"), UnicodeString(u"US")});
    mayors.FieldDefs().Add(u"CITY", ftInteger);
    mayors.FieldDefs().Add(u"MAYOR", ftString, 20);
    mayors.CreateDataSet();
    Add(&mayors, {1, UnicodeString(u"Sadiq")});
    countries.FieldDefs().Add(u"CODE", ftString, 2);
    countries.FieldDefs().Add(u"TITLE", ftString, 20);
    countries.CreateDataSet();
    Add(&countries, {UnicodeString(u"UK"), UnicodeString(u"Kingdom")});

    AddField(&people, u"ID", ftInteger);
    AddField(&people, u"CITY", ftInteger);
    AddField(&people, u"ZONE", ftInteger);
    AddCalcLookup(&people, u"CITYNAME", &cities, u"CITY", u"ID", u"NAME");
    AddCalcLookup(&people, u"MAYOR", &mayors, u"CITY", u"CITY", u"MAYOR");
    AddField(&people, u"LABEL", ftString, fkCalculated);
    AddCalcLookup(&people, u"COUNTRY", &cities, u"CITY", u"ID", u"COUNTRY");
    TField* title = AddField(&people, u"TITLE", ftString, fkLookup);
    title->SetLookupDataSet(&countries);
    title->SetKeyFields(u"CITY");
    title->SetLookupKeyFields(u"CODE");
    title->SetLookupResultField(u"TITLE");
    people.SetOnCalcFields(TDataSetNotifyEvent(this, &Fixture::OnCalc));
    people.CreateDataSet();
  }

  std::string Row(const char16_t* names) {
    std::string s;
    std::vector<TField*> fields;
    people.GetFieldList(fields, names);
    for (TField* f : fields) Join(s, f->IsNull() ? std::string("null") : S(f->AsString()));
    return s;
  }
  // The log of one calculation of the current record.
  std::vector<std::string> CalcOnce() {
    log.clear();
    people.Resync({});
    std::vector<std::string> l = log;
    log.clear();
    return l;
  }
};

// The log of one calculation: the groups in key order, the lookup dataset at the lower
// address first.
std::vector<std::string> Expected(Fixture& f, std::vector<std::string> cities, std::vector<std::string> mayors) {
  std::vector<std::string> log{"calc"};
  if (std::less<TDataSet*>()(&f.mayors, &f.cities)) std::swap(cities, mayors);
  log.insert(log.end(), cities.begin(), cities.end());
  log.insert(log.end(), mayors.begin(), mayors.end());
  return log;
}

TEST(CalcLookupFields, OneLookupPerGroupAndRecordFillsTheGroup) {
  Fixture f;
  f.calc.Prepare();
  Add(&f.people, {1, 1});
  Add(&f.people, {2, 2});
  Add(&f.people, {3, 9});
  Add(&f.people, {4, Variant::Null()});
  struct Case {
    int recNo;
    const char* cities;  // the call on cities
    const char* mayors;
    const char* row;  // CITYNAME, COUNTRY, MAYOR, TITLE, LABEL
  } cases[] = {
      {1, "ID=1->NAME;COUNTRY", "CITY=1->MAYOR", "London,UK,Sadiq,null,null"},
      {2, "ID=2->NAME;COUNTRY", "CITY=2->MAYOR", "Paris,FR,null,null,null"},
      {3, "ID=9->NAME;COUNTRY", "CITY=9->MAYOR", "null,null,null,null,null"},
      {4, "ID=->NAME;COUNTRY", "CITY=->MAYOR", "null,null,null,null,null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recNo);
    f.people.SetRecNo(c.recNo);
    EXPECT_EQ(f.CalcOnce(), Expected(f, {c.cities}, {c.mayors}));
    EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;MAYOR;TITLE;LABEL"), c.row);
  }
  // Twice prepared: each field once in its group.
  f.calc.Prepare();
  f.calc.Prepare();
  f.people.SetRecNo(1);
  EXPECT_EQ(f.CalcOnce(), Expected(f, {"ID=1->NAME;COUNTRY"}, {"CITY=1->MAYOR"}));
  EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;MAYOR"), "London,UK,Sadiq");
}

// Groups by lookup dataset and key fields text (case matters); other fields are ignored.
TEST(CalcLookupFields, GroupsAndIgnoredFields) {
  Fixture f;
  // Before Prepare nothing is filled.
  Add(&f.people, {1, 1, 1});
  EXPECT_EQ(f.CalcOnce(), std::vector<std::string>{"calc"});
  EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;MAYOR"), "null,null,null");

  // Added one by one: plain calculated, lookup and null fields change nothing.
  for (const char16_t* name : {u"LABEL", u"TITLE", u"ID", u"MAYOR"}) f.calc.AddCalculatedLookup(f.people.FieldByName(name));
  f.calc.AddCalculatedLookup(nullptr);
  EXPECT_EQ(f.CalcOnce(), Expected(f, {}, {"CITY=1->MAYOR"}));
  EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;MAYOR;LABEL"), "null,null,Sadiq,null");
}

// Several key fields read their values as an array; the result array is read from its low
// bound; key texts that differ only in case are two groups.
TEST(CalcLookupFields, SeveralKeyFieldsAndResultBounds) {
  for (bool oneBased : {false, true}) {
    SCOPED_TRACE(oneBased ? "array from 1" : "array from 0");
    Fixture f;
    f.cities.oneBased = oneBased;
    f.people.Close();
    AddCalcLookup(&f.people, u"ZNAME", &f.cities, u"CITY;ZONE", u"ID;ZONE", u"NAME");
    AddCalcLookup(&f.people, u"ZCOUNTRY", &f.cities, u"CITY;ZONE", u"ID;ZONE", u"COUNTRY");
    AddCalcLookup(&f.people, u"LOWER", &f.cities, u"city", u"ID", u"NAME");
    f.people.CreateDataSet();
    f.calc.Prepare();
    Add(&f.people, {1, 2, 2});
    Add(&f.people, {2, 2, 3});
    f.people.SetRecNo(1);
    const std::vector<std::string> log = f.CalcOnce();
    // "CITY" < "CITY;ZONE" < "city" among the groups on cities.
    EXPECT_EQ(log, Expected(f, {"ID=2->NAME;COUNTRY", "ID;ZONE=2,2->NAME;COUNTRY", "ID=2->NAME"}, {"CITY=2->MAYOR"}));
    EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;ZNAME;ZCOUNTRY;LOWER"), "Paris,FR,Paris TX,US,Paris");
    f.people.SetRecNo(2);
    f.CalcOnce();
    EXPECT_EQ(f.Row(u"CITYNAME;COUNTRY;ZNAME;ZCOUNTRY;LOWER"), "Paris,FR,null,null,Paris");
  }
}

}  // namespace
