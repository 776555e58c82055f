// The field value matrix over client datasets: snapshots, exact names, copies, and the text
// triggers with a field typed into through a data-aware edit.
#include "db/datasets/Db_fieldvaluematrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;
using DB::CFieldValueMatrix;
using DB::CFieldValueMatrixEx;
using System::UnicodeString;
using System::Variant;

// ID, NAME, N with the records given (ID, NAME, N).
std::unique_ptr<TClientDataSet> Table(std::initializer_list<std::tuple<int, const char16_t*, int>> rows) {
  auto ds = std::make_unique<TClientDataSet>(nullptr);
  ds->FieldDefs().Add(u"ID", ftLargeint);
  ds->FieldDefs().Add(u"NAME", ftString, 20);
  ds->FieldDefs().Add(u"N", ftInteger);
  ds->CreateDataSet();
  for (auto [id, name, n] : rows) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsLargeInt(id);
    ds->FieldByName(u"NAME")->SetAsString(name);
    ds->FieldByName(u"N")->SetAsInteger(n);
    ds->Post();
  }
  return ds;
}

std::string Text(const Variant& v) {
  if (v.IsEmpty()) return "<none>";
  if (v.IsNull()) return "<null>";
  return System::VarToStr(v).ToUtf8();
}

// "id:field=value" of the named fields per ID, for a compact comparison.
std::string Dump(const CFieldValueMatrix& m, std::initializer_list<int64_t> ids,
                 std::initializer_list<const char16_t*> fields) {
  std::string out;
  for (int64_t id : ids)
    for (const char16_t* f : fields)
      out += std::string(out.empty() ? "" : " ") + std::to_string(id) + ":" + UnicodeString(f).ToUtf8() + "=" +
             Text(m.FindValue(id, f));
  return out;
}

TEST(FieldValueMatrix, AssignTakesTheValuesAndLeavesTheCursor) {
  auto ds = Table({{1, u"a", 10}, {2, u"b", 20}, {3, u"c", 30}});
  struct Case {
    const char* what;
    void (*assign)(CFieldValueMatrix&, TDataSet*);
    std::string values;
  } cases[] = {
      {"every field", [](CFieldValueMatrix& m, TDataSet* d) { m.Assign(d, u"ID"); },
       "1:ID=1 1:NAME=a 1:N=10 2:ID=2 2:NAME=b 2:N=20 3:ID=3 3:NAME=c 3:N=30"},
      {"comma text, unknown name skipped", [](CFieldValueMatrix& m, TDataSet* d) { m.Assign(d, u"ID", u"N,NOPE"); },
       "1:ID=<none> 1:NAME=<none> 1:N=10 2:ID=<none> 2:NAME=<none> 2:N=20 3:ID=<none> 3:NAME=<none> 3:N=30"},
      {"name list", [](CFieldValueMatrix& m, TDataSet* d) {
         System::Classes::TStringList names;
         names.Add(u"NAME");
         m.Assign(d, u"ID", &names);
       },
       "1:ID=<none> 1:NAME=a 1:N=<none> 2:ID=<none> 2:NAME=b 2:N=<none> 3:ID=<none> 3:NAME=c 3:N=<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFieldValueMatrix m;
    m.SetValue(99, u"X", Variant(1));  // replaced
    ds->SetRecNo(2);
    c.assign(m, ds.get());
    EXPECT_EQ(m.getCount(), 3);
    EXPECT_EQ(Dump(m, {1, 2, 3}, {u"ID", u"NAME", u"N"}), c.values);
    EXPECT_EQ(Text(m.FindValue(99, u"X")), "<none>");
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_FALSE(ds->ControlsDisabled());
  }
  CFieldValueMatrix m;
  m.Assign(ds.get(), u"ID");
  auto empty = Table({});
  m.Assign(empty.get(), u"ID");
  EXPECT_EQ(m.getCount(), 0);
  EXPECT_THROW(m.Assign(ds.get(), u"NOPE"), EDatabaseError);
  EXPECT_FALSE(ds->ControlsDisabled());
}

TEST(FieldValueMatrix, SameIdsMergeNamesAreExactCopiesIndependent) {
  auto ds = Table({{1, u"a", 10}, {1, u"b", 20}, {2, u"c", 30}});
  CFieldValueMatrix m;
  m.Assign(ds.get(), u"ID", u"NAME");
  EXPECT_EQ(Dump(m, {1, 2}, {u"NAME"}), "1:NAME=b 2:NAME=c");  // the later record wins
  m.SetValue(1, u"Memo", Variant(u"x"));
  struct Lookup {
    int64_t id;
    const char16_t* field;
    const char* found;
  } lookups[] = {
      {1, u"Memo", "x"}, {1, u"MEMO", "<none>"}, {1, u"name", "<none>"}, {7, u"NAME", "<none>"}, {0, u"NAME", "<none>"},
  };
  for (const Lookup& l : lookups) EXPECT_EQ(Text(m.FindValue(l.id, l.field)), l.found) << l.id;

  CFieldValueMatrix copy(m);
  copy.SetValue(1, u"NAME", Variant(u"changed"));
  copy.SetValue(5, u"NAME", Variant(u"new"));
  EXPECT_EQ(Dump(m, {1, 5}, {u"NAME"}), "1:NAME=b 5:NAME=<none>");
  CFieldValueMatrix assigned;
  assigned = copy;
  assigned.Clear();
  EXPECT_EQ(Dump(copy, {1, 5}, {u"NAME"}), "1:NAME=changed 5:NAME=new");
  const CFieldValueMatrix& same = assigned;
  assigned = same;
  EXPECT_EQ(assigned.getCount(), 0);
}

// A field with the triggers shows the matrix's text of the current record; what is typed
// into it goes to the matrix under the record's ID and leaves the record alone.
TEST(FieldValueMatrix, TextTypedIntoAFieldGoesToTheMatrix) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 200, 60);
  auto ds = Table({{1, u"a", 10}, {2, u"b", 20}});
  TField* name = ds->FieldByName(u"NAME");
  CFieldValueMatrixEx m(ds.get(), u"ID");
  EXPECT_EQ(m.DataSet, ds.get());
  EXPECT_EQ(m.IDField, ds->FieldByName(u"ID"));
  m.SetValue(2, u"NAME", Variant(u"zwei"));
  m.SetValue(3, u"NAME", Variant::Null());
  m.InitGetSetTextTriggerOf(name);
  TDataSource source(nullptr);
  source.SetDataSet(ds.get());
  auto* edit = new Vcl::Dbctrls::TDBEdit(&form);
  edit->SetParent(&form);
  edit->SetDataSource(&source);
  edit->SetDataField(u"NAME");
  ds->First();
  EXPECT_EQ(edit->Text(), u"");  // record 1 has no value
  form.Show();
  Vcl::UiDriver::Type(edit, u"eins");
  ds->Post();
  EXPECT_EQ(Text(m.FindValue(1, u"NAME")), "eins");
  EXPECT_EQ(name->AsString(), u"a");  // the record keeps its value
  ds->Next();
  EXPECT_EQ(edit->Text(), u"zwei");
  EXPECT_EQ(name->AsString(), u"b");
  ds->Prior();
  EXPECT_EQ(edit->Text(), u"eins");
  form.Hide();

  // The text forms read the ID of the current record; Null reads as empty.
  UnicodeString text = u"old";
  ds->Append();
  ds->FieldByName(u"ID")->SetAsLargeInt(3);
  m.GetText(m.IDField, name, text, true);
  EXPECT_EQ(text, u"");
  m.SetText(m.IDField, name, u"drei");
  m.GetText(m.IDField, name, text, false);
  EXPECT_EQ(text, u"drei");
  ds->Cancel();
  delete edit;

  CFieldValueMatrixEx byField(name);
  EXPECT_EQ(byField.IDField, name);
  EXPECT_EQ(byField.DataSet, ds.get());
  EXPECT_THROW(CFieldValueMatrixEx(ds.get(), u"NOPE"), EDatabaseError);
}

// The matrix takes its triggers away when it goes; a handler set by someone else stays, and
// a field freed before the matrix is forgotten.
TEST(FieldValueMatrix, TriggersEndWithTheMatrix) {
  TClientDataSet ds(nullptr);
  ds.FieldDefs().Add(u"ID", ftLargeint);
  ds.FieldDefs().Add(u"A", ftString, 10);
  ds.FieldDefs().Add(u"B", ftString, 10);
  ds.FieldDefs().Add(u"C", ftString, 10);
  TField* fields[4];
  int i = 0;
  for (const char16_t* n : {u"ID", u"A", u"B", u"C"}) {
    fields[i] = CreateFieldOfType(n == std::u16string_view(u"ID") ? ftLargeint : ftString, &ds);
    fields[i]->SetFieldName(n);
    if (i) fields[i]->SetSize(10);
    fields[i]->SetDataSet(&ds);
    ++i;
  }
  TField *a = fields[1], *b = fields[2], *c = fields[3];
  struct Other {
    void GetText(TField*, UnicodeString& t, bool) { t = u"other"; }
  } other;
  {
    CFieldValueMatrixEx m(fields[0]);
    m.InitGetSetTextTriggerOf(a);
    m.InitGetSetTextTriggerOf(b);
    m.InitGetSetTextTriggerOf(b);  // twice: one watch
    m.InitGetSetTextTriggerOf(c);
    b->SetOnGetText(TFieldGetTextEvent(&other, &Other::GetText));
    delete c;  // freed before the matrix
  }
  EXPECT_FALSE(a->OnGetText().Assigned());
  EXPECT_FALSE(a->OnSetText().Assigned());
  EXPECT_TRUE(b->OnGetText().Assigned());  // someone else's
  EXPECT_FALSE(b->OnSetText().Assigned());
  ds.CreateDataSet();
  ds.Append();
  fields[0]->SetAsLargeInt(1);
  a->SetText(u"typed");  // no matrix behind it any more
  ds.Post();
  EXPECT_EQ(a->Text(), u"typed");
  EXPECT_EQ(b->Text(), u"other");
}

}  // namespace
