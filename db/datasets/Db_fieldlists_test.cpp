// Field lists, maps and sets over a client dataset with data, calculated and lookup
// fields; the guards that hide fields and lift ReadOnly.
#include "db/datasets/Db_fieldlists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/Data_client.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using DB::CDBFieldList;
using DB::CDBFields;
using System::UnicodeString;
using System::Classes::TStringList;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// The separator depends on the text gathered so far, so the first item gets none and the result
// can be compared with a plain comma list.
void Append(std::string& s, const std::string& item) {
  if (!s.empty()) s += ',';
  s += item;
}

// Shows a null entry as "-", which makes unresolved names and their positions visible. A template,
// because the list types compared here share no more than iteration over field pointers.
template <class List>
std::string Names(const List& list) {
  std::string s;
  for (TField* f : list) Append(s, f ? S(f->FieldName()) : std::string("-"));
  return s;
}

// Cities (CITY, COUNTRY) as the lookup dataset.
struct Cities {
  // One record, London in the UK, is enough for the lookup fields of People to point at.
  TClientDataSet ds{nullptr};
  Cities() {
    ds.FieldDefs().Add(u"CITY", ftString, 20);
    ds.FieldDefs().Add(u"COUNTRY", ftString, 20);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(u"CITY")->SetAsString(u"London");
    ds.FieldByName(u"COUNTRY")->SetAsString(u"UK");
    ds.Post();
  }
};

// ID, NAME (read-only), CITY; LABEL calculated, CALCLK calculated with a lookup dataset,
// COUNTRY a lookup field.
struct People {
  // Declared before ds and therefore destroyed after it, because fields of ds point at cities.ds.
  Cities cities;
  TClientDataSet ds{nullptr};
  People() {
    ds.FieldDefs().Add(u"ID", ftInteger);
    ds.FieldDefs().Add(u"NAME", ftString, 20);
    ds.FieldDefs().Add(u"CITY", ftString, 20);
    // The stored fields are created by hand so that calculated and lookup fields can stand beside
    // them. The order of the SetDataSet calls is the dataset order the tests expect: ID 0, NAME 1,
    // CITY 2, LABEL 3, CALCLK 4, COUNTRY 5.
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"NAME", ftString}, {u"CITY", ftString}}) {
      TField* f = CreateFieldOfType(type, &ds);
      f->SetFieldName(name);
      f->SetDataSet(&ds);
    }
    ds.FieldByName(u"NAME")->SetReadOnly(true);
    TField* label = CreateFieldOfType(ftString, &ds);
    label->SetFieldName(u"LABEL");
    label->SetFieldKind(fkCalculated);
    label->SetDataSet(&ds);
    TField* calcLookup = CreateFieldOfType(ftString, &ds);
    calcLookup->SetFieldName(u"CALCLK");
    // Calculated by kind but with a lookup dataset: the one field here that efkCalcLookup takes.
    // Its lookup result field also gives GetLookupResultFields something to return.
    calcLookup->SetFieldKind(fkCalculated);
    calcLookup->SetLookupDataSet(&cities.ds);
    calcLookup->SetLookupResultField(u"COUNTRY");
    calcLookup->SetDataSet(&ds);
    TField* country = CreateFieldOfType(ftString, &ds);
    country->SetFieldName(u"COUNTRY");
    // A true lookup field: the record's CITY is matched with CITY in the cities, and COUNTRY is
    // the result. efkCalcAndLookup takes it, efkCalcLookup does not.
    country->SetFieldKind(fkLookup);
    country->SetKeyFields(u"CITY");
    country->SetLookupDataSet(&cities.ds);
    country->SetLookupKeyFields(u"CITY");
    country->SetLookupResultField(u"COUNTRY");
    country->SetDataSet(&ds);
    // Comes after all fields are attached, as fields can't be added to an open dataset.
    ds.CreateDataSet();
    ds.Append();
    // NAME gets no value and stays null, which makes it the one field that RemoveNonEmptyFields
    // keeps.
    ds.FieldByName(u"ID")->SetAsInteger(1);
    ds.FieldByName(u"CITY")->SetAsString(u"London");
    ds.Post();
  }
};

TEST(FieldList, KindsPickFieldsInDatasetOrder) {
  People p;
  // NAME drops out of efkCanModify because it is read-only, and the calculated and lookup fields
  // because they can't be written, which leaves ID and CITY.
  struct Case {
    CDBFieldList::EFieldKind kind;
    const char* fields;
  } cases[] = {
      {CDBFieldList::efkNone, ""},
      {CDBFieldList::efkAll, "ID,NAME,CITY,LABEL,CALCLK,COUNTRY"},
      {CDBFieldList::efkAny, "ID,NAME,CITY,LABEL,CALCLK,COUNTRY"},
      {CDBFieldList::efkReadOnly, "NAME"},
      {CDBFieldList::efkCanModify, "ID,CITY"},
      {CDBFieldList::efkCalcAndLookup, "LABEL,CALCLK,COUNTRY"},
      {CDBFieldList::efkCalcLookup, "CALCLK"},
  };
  for (const Case& c : cases) {
    CDBFieldList list(&p.ds, c.kind);
    EXPECT_EQ(Names(list), c.fields) << int(c.kind);
    EXPECT_EQ(list.DataSet, &p.ds);
  }
  // Bound but empty: a later fill by name uses the bound dataset.
  CDBFieldList bound(&p.ds, CDBFieldList::efkNone);
  TStringList names;
  names.SetCommaText(u"CITY,MISSING,id");
  bound.SetFields(&names);
  EXPECT_EQ(Names(bound), "CITY,-,ID") << "one entry per name; the dataset's lookup ignores case";

  // The copy takes the dataset binding along with the entries, including the null one.
  CDBFieldList copy(bound);
  EXPECT_EQ(copy.DataSet, &p.ds);
  EXPECT_EQ(Names(copy), "CITY,-,ID");
  // Assigning starts from an empty list: the three copied entries go, and the count is 6, not 9.
  copy.Assign(&p.ds);
  EXPECT_EQ(copy.getCount(), 6);
  copy.Assign(&p.ds, CDBFieldList::efkReadOnly);
  EXPECT_EQ(Names(copy), "NAME");
  EXPECT_EQ(Names(CDBFieldList(&p.ds, &names)), "CITY,-,ID");
  EXPECT_EQ(CDBFieldList().DataSet, nullptr);
}

TEST(FieldList, TextForms) {
  People p;
  // The rows cover several names, one name, none, a comma followed by a blank, and a blank with a
  // quoted name. In the last column ID, NAME and CITY have no lookup result field, so just the
  // delimiters between them remain.
  struct Case {
    const char16_t* names;
    const char* comma;
    const char* delimited;
    const char* params;
    const char* update;
    const char* lookups;
  } cases[] = {
      {u"ID,NAME,CITY", "ID,NAME,CITY", "ID;NAME;CITY", ":ID,:NAME,:CITY", "ID=:ID,NAME=:NAME,CITY=:CITY", ";;"},
      {u"ID", "ID", "ID", ":ID", "ID=:ID", ""},
      {u"", "", "", "", "", ""},
      {u"ID, CITY", "ID,CITY", "ID;CITY", ":ID,:CITY", "ID=:ID,CITY=:CITY", ";"},
      {u"COUNTRY \"CALCLK\"", "COUNTRY,CALCLK", "COUNTRY;CALCLK", ":COUNTRY,:CALCLK",
       "COUNTRY=:COUNTRY,CALCLK=:CALCLK", "COUNTRY;COUNTRY"},
  };
  for (const Case& c : cases) {
    CDBFieldList list(&p.ds, UnicodeString(c.names));
    EXPECT_EQ(S(list.getCommaText()), c.comma);
    EXPECT_EQ(S(list.GetDelimitedText(u";")), c.delimited);
    EXPECT_EQ(S(list.GetParamCommaText(u":")), c.params);
    EXPECT_EQ(S(list.GetUpdateText(u":")), c.update);
    EXPECT_EQ(S(list.GetLookupResultFields(u";")), c.lookups);
  }
  // The update statement's SET list: the key field dropped.
  CDBFieldList modifiable(&p.ds, CDBFieldList::efkCanModify);
  // Entry 0 is ID, as efkCanModify gives ID and CITY in dataset order.
  modifiable.Delete(0);
  EXPECT_EQ(S(modifiable.GetUpdateText(u":")), "CITY=:CITY");
}

TEST(FieldList, RemoveNonEmptyFieldsAndSetters) {
  People p;
  CDBFieldList list(&p.ds, UnicodeString(u"ID,NAME,CITY"));
  // In the current record ID is 1 and CITY is London, so both go and the null NAME stays.
  list.RemoveNonEmptyFields();
  EXPECT_EQ(Names(list), "NAME");
  p.ds.Edit();
  // NAME has to lose its read-only flag before it can be written.
  p.ds.FieldByName(u"NAME")->SetReadOnly(false);
  p.ds.FieldByName(u"NAME")->SetAsString(u"Ada");
  p.ds.Post();
  // Works on what the first call left: NAME now holds Ada, so the list ends up empty.
  list.RemoveNonEmptyFields();
  EXPECT_TRUE(list.empty());

  CDBFieldList all(&p.ds, UnicodeString(u"ID,CITY"));
  all.SetReadOnly(true);
  all.SetVisible(false);
  for (TField* f : all) {
    EXPECT_TRUE(f->ReadOnly());
    EXPECT_FALSE(f->Visible());
  }
  // LABEL is not in the list, so it shows that the setters stay within the list's own fields.
  EXPECT_TRUE(p.ds.FieldByName(u"LABEL")->Visible());
}

TEST(FieldList, NamedFieldsCopyValues) {
  People p;
  TClientDataSet other(nullptr);
  // The order CITY, ID, X differs from that of People, so a copy by dataset position would give
  // other results than a copy by name or by list position.
  other.FieldDefs().Add(u"CITY", ftString, 20);
  other.FieldDefs().Add(u"ID", ftInteger);
  other.FieldDefs().Add(u"X", ftInteger);
  other.CreateDataSet();
  other.Append();
  other.FieldByName(u"CITY")->SetAsString(u"Paris");
  other.FieldByName(u"ID")->SetAsInteger(7);
  other.FieldByName(u"X")->SetAsInteger(9);
  other.Post();

  // By name: entries whose name the source lacks stay.
  CDBFields own(&p.ds, UnicodeString(u"ID,CITY,NOPE"));
  EXPECT_EQ(Names(own), "ID,CITY,-");
  CDBFields source(&other, UnicodeString(u"X,CITY"));
  // Field writes need a dataset in edit state. The record stays in it through all the copies
  // below, and Cancel drops them at the end.
  p.ds.Edit();
  own.AssignValuesByName(&source);
  // The source list holds X and CITY but not ID, so ID keeps 1 although the other dataset has an
  // ID of 7.
  EXPECT_EQ(p.ds.FieldByName(u"ID")->AsInteger(), 1);
  EXPECT_EQ(S(p.ds.FieldByName(u"CITY")->AsString()), "Paris");

  // By position: three own, two source: the first two only.
  CDBFields three(&p.ds, UnicodeString(u"ID,CITY,NAME"));
  CDBFields two(&other, UnicodeString(u"X,ID"));
  three.AssignValues(&two);
  // Pairs are ID with X and CITY with ID, so ID becomes 9 and the string field CITY holds "7",
  // which reads back as the integer 7. NAME, third in its list, has no partner.
  EXPECT_EQ(p.ds.FieldByName(u"ID")->AsInteger(), 9);
  EXPECT_EQ(p.ds.FieldByName(u"CITY")->AsInteger(), 7);
  EXPECT_TRUE(p.ds.FieldByName(u"NAME")->IsNull());

  // By FieldNo (ID is 1, CITY 3).
  BTL::CI64StrMap values;
  values.Add(3, u"Rome");
  // No field has the number 99, so this text must go nowhere.
  values.Add(99, u"none");
  own.AssignValues(values);
  EXPECT_EQ(S(p.ds.FieldByName(u"CITY")->AsString()), "Rome");
  own.AssignValues(BTL::CI64StrMap());
  // own still carries the null entry for NOPE, so this also covers skipping it while clearing.
  own.ClearValues();
  EXPECT_TRUE(p.ds.FieldByName(u"ID")->IsNull());
  EXPECT_TRUE(p.ds.FieldByName(u"CITY")->IsNull());
  p.ds.Cancel();

  EXPECT_EQ(own.FindField(u"ID"), p.ds.FieldByName(u"ID"));
  EXPECT_EQ(own.FindField(u"id"), nullptr) << "exact names";
  EXPECT_EQ(own.FindField(u"NOPE"), nullptr);
  EXPECT_EQ(own.FindFieldAt(1), p.ds.FieldByName(u"CITY"));
  // The null entry counts, so the list has three positions and 3 is the first index beyond them.
  EXPECT_EQ(own.FindFieldAt(3), nullptr);
  EXPECT_EQ(own.FindFieldAt(-1), nullptr);

  // Empty names: empty, no room taken.
  CDBFields empty(&p.ds, 0);
  TStringList none;
  empty.SetFields(&none);
  EXPECT_EQ(empty.getCount(), 0);
  // Capacity and not just the count is checked, since reserving for zero names must not happen.
  EXPECT_EQ(empty.capacity(), 0u);
  CDBFields copy(own);
  // Assignment replaces the bound dataset as well as the entries.
  copy = CDBFields(&other, UnicodeString(u"X"));
  EXPECT_EQ(copy.DataSet, &other);
  EXPECT_EQ(Names(copy), "X");
}

TEST(FieldMap, ExactNamesAndTheMissingFieldMessage) {
  People p;
  DB::CDBFieldMap map(&p.ds);
  EXPECT_EQ(map.getCount(), 6);
  EXPECT_EQ(map.FindField(u"CITY"), p.ds.FieldByName(u"CITY"));
  EXPECT_EQ(map.FindField(u"city"), nullptr);
  EXPECT_EQ(map.FieldByName(u"ID"), p.ds.FieldByName(u"ID"));

  // Another object of a mapped name counts as contained.
  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"CITY", ftString, 20);
  other.CreateDataSet();
  // This CITY is another object from another dataset, but the map compares names.
  EXPECT_TRUE(map.Contains(other.FieldByName(u"CITY")));
  EXPECT_FALSE(map.Contains(nullptr));
  // Removes the entry made for the CITY of People, again because the name alone decides.
  map.Remove(other.FieldByName(u"CITY"));
  EXPECT_FALSE(map.Contains(p.ds.FieldByName(u"CITY")));
  map.Add(other.FieldByName(u"CITY"));
  EXPECT_EQ(map.FindField(u"CITY"), other.FieldByName(u"CITY")) << "a later field replaces";

  // Without the text repository the message is the key; with it, the text with the name.
  try {
    map.FieldByName(u"Nope");
    // Reached only when no exception was thrown, which would otherwise pass unnoticed.
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(S(e.Message), "kIDS_FLD_FieldNotFound");
  }
  ASSERT_TRUE(TVR_IDS::Load(QxTest::TextRepoFixtures(), u"en"));
  try {
    map.FieldByName(u"Nope");
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(S(e.Message), "Field \"Nope\" not found.");
  }
  // The repository is global, so it is unloaded to keep later tests independent of it.
  TVR_IDS::Unload();

  DB::CDBFieldMap fromFields(p.ds.Fields());
  EXPECT_EQ(fromFields.getCount(), 6);
}

TEST(FieldMap, GridFieldsSetAndPositions) {
  People p;
  TDataSource source(nullptr);
  source.SetDataSet(&p.ds);
  Vcl::Dbgrids::TDBGrid grid(nullptr);
  for (const char16_t* name : {u"CITY", u"GONE", u"ID"}) grid.Columns()->Add()->SetFieldName(name);
  // The grid has no data source yet, so none of the three columns has a field, and their three
  // nulls fall together into one entry.
  DB::CDBFieldSet unbound(&grid);
  EXPECT_EQ(unbound.size(), 1u);
  EXPECT_TRUE(unbound.Contains(nullptr));

  // Once bound, CITY and ID resolve while GONE still has no field. The map leaves such a column
  // out and gets 2 entries; the set keeps its null and gets 3.
  grid.SetDataSource(&source);
  DB::CDBFieldMap map(&grid);
  EXPECT_EQ(map.getCount(), 2);
  EXPECT_TRUE(map.Contains(p.ds.FieldByName(u"ID")));
  EXPECT_FALSE(map.Contains(p.ds.FieldByName(u"NAME")));
  DB::CDBFieldSet set(&grid);
  EXPECT_EQ(set.size(), 3u) << "two fields and the null of the column without one";
  EXPECT_TRUE(set.Contains(p.ds.FieldByName(u"CITY")));
  EXPECT_FALSE(set.Contains(p.ds.FieldByName(u"NAME")));

  DB::CFieldToIndexMap positions;
  // A leftover entry that Assign has to clear: otherwise the size would be 7 and null would still
  // have position 5.
  positions[nullptr] = 5;
  positions.Assign(&p.ds);
  EXPECT_EQ(positions.size(), 6u);
  EXPECT_EQ(positions.IndexOf(p.ds.FieldByName(u"CITY")), 2);
  EXPECT_EQ(positions.IndexOf(p.ds.FieldByName(u"COUNTRY")), 5);
  // Same name but another object: positions are keyed by pointer, unlike the name map.
  EXPECT_EQ(positions.IndexOf(p.cities.ds.FieldByName(u"CITY")), -1);
  EXPECT_EQ(positions.IndexOf(nullptr), -1);
}

TEST(FieldGuards, HideFieldsRestoresEachVisibility) {
  People p;
  // Two fields are hidden beforehand, so a guard that simply showed every field at the end would
  // fail.
  p.ds.FieldByName(u"NAME")->SetVisible(false);
  p.ds.FieldByName(u"LABEL")->SetVisible(false);
  {
    DB::CHideFields hide(&p.ds);
    for (int i = 0; i < p.ds.FieldCount(); ++i) EXPECT_FALSE(p.ds.Fields(i)->Visible());
  }
  std::string visible;
  for (int i = 0; i < p.ds.FieldCount(); ++i)
    if (p.ds.Fields(i)->Visible()) Append(visible, S(p.ds.Fields(i)->FieldName()));
  EXPECT_EQ(visible, "ID,CITY,CALCLK,COUNTRY");

  // A second read-only field next to NAME shows that the guard handles several of them.
  p.ds.FieldByName(u"CITY")->SetReadOnly(true);
  {
    DB::CDisableReadOnlyInFields lift(&p.ds);
    EXPECT_EQ(Names(lift), "NAME,CITY");
    for (int i = 0; i < p.ds.FieldCount(); ++i) EXPECT_FALSE(p.ds.Fields(i)->ReadOnly());
  }
  std::string readOnly;
  for (int i = 0; i < p.ds.FieldCount(); ++i)
    if (p.ds.Fields(i)->ReadOnly()) Append(readOnly, S(p.ds.Fields(i)->FieldName()));
  // Both flags are back, and the fields that were writable before the block have not become
  // read-only.
  EXPECT_EQ(readOnly, "NAME,CITY");
}

}  // namespace
