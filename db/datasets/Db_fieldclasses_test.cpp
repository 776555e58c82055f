/*
 * These tests exercise the library's field classes and the functions that make fields at run time,
 * chiefly on client datasets held in memory and once against a real SQLite file. Most tests make
 * persistent fields first, then call CreateDataSet and Append, because the fields define the
 * dataset's columns and a value can be set only while a record is being edited. Objects live on
 * the stack and fields belong to a dataset, so the order of declaration decides what is freed
 * first. Many tests run a table of cases with a fresh dataset for each, so no field, name or value
 * carries over. Conversion tests put a marker value such as 99 into the field first, which tells a
 * refused or skipped assignment from a real one.
 */
#include "db/datasets/Db_fieldclasses.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Btl_str_csetdecimalseparator.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

// A client dataset named like a form's component.
struct NamedClient {
  // No owner: the dataset ends with the struct and takes the fields it owns with it.
  TClientDataSet ds{nullptr};
  // The name has to be set before fields are made, since it becomes the prefix of their component
  // names.
  explicit NamedClient(const char16_t* name = u"Query1") { ds.SetName(name); }
};

TEST(FieldCreation, NamedFieldGetsComponentNameAndIsFoundAgain) {
  struct Case {
    const char16_t* fieldName;
    const char16_t* componentName;
  } cases[] = {
      {u"F_NO", u"Query1_F_NO"},
      {u"F NO", u"Query1_F_NO"},
      {u"ORDER-DATE", u"Query1_ORDER_DATE"},
      {u"Größe", u"Query1_Gr__e"},
  };
  // Each case needs its own dataset: "F_NO" and "F NO" both give Query1_F_NO, which one owner
  // can't hold twice.
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.fieldName).ToUtf8());
    NamedClient n;
    TField* f = DB::CreateField(&n.ds, c.fieldName, ftInteger, 0, false, true, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ClassType(), TIntegerField::StaticClass());
    EXPECT_EQ(f->Name(), UnicodeString(c.componentName));
    EXPECT_EQ(f->FieldName(), UnicodeString(c.fieldName));
    EXPECT_EQ(f->DataSet(), &n.ds);
    EXPECT_EQ(f->Owner(), &n.ds);
    // The second call asks for another type, size and flags, yet must hand back the same field;
    // Required staying false below shows that the new flags were not applied.
    EXPECT_EQ(DB::CreateField(&n.ds, c.fieldName, ftString, 20, true, false, true), f);
    EXPECT_EQ(n.ds.FieldCount(), 1);
    EXPECT_FALSE(f->Required());
  }
}

TEST(FieldCreation, FlagsAndCalculatedFields) {
  NamedClient n;
  TField* a = DB::CreateField(&n.ds, u"A", ftString, 12, true, false, true);
  EXPECT_TRUE(a->Required());
  EXPECT_FALSE(a->Visible());
  EXPECT_TRUE(a->ReadOnly());
  EXPECT_EQ(a->Size(), 12);
  TField* c = DB::CreateCalculatedField(&n.ds, u"C", ftInteger, 0, false, true, false);
  EXPECT_TRUE(c->Calculated());
  // An existing data field becomes calculated too.
  EXPECT_EQ(DB::CreateCalculatedField(&n.ds, u"A", ftInteger, 0, false, true, false), a);
  // The call asked for ftInteger, but the existing string field is kept and only its kind changes.
  EXPECT_TRUE(a->Calculated());
}

TEST(FieldCreation, TypeWithoutClassIsRefusedByName) {
  NamedClient n;
  for (TFieldType t : {ftFMTBcd, ftTimeStamp, ftUnknown, ftCursor}) {
    try {
      DB::CreateField(&n.ds, u"X", t, 0, false, true, false);
      ADD_FAILURE() << "no error for type " << int(t);
    } catch (const EDatabaseError& e) {
      // Pos counts from 1 and gives 0 for no match, so this requires the type's name in the
      // message; the next check requires the quoted field name.
      EXPECT_NE(e.Message.Pos(FieldTypeName(t)), 0) << e.Message.ToUtf8();
      EXPECT_NE(e.Message.Pos(u"'X'"), 0) << e.Message.ToUtf8();
    }
  }
  // The dataset is shared by all the refused types, so one field left behind by any of them would
  // show up in these two counts.
  EXPECT_EQ(n.ds.FieldCount(), 0);
  EXPECT_EQ(n.ds.ComponentCount(), 0);
}

TEST(FieldCreation, TakenComponentNameLeavesNoField) {
  NamedClient n;
  DB::CreateField(&n.ds, u"A B", ftInteger, 0, false, true, false);
  // "A-B" maps to the same component name: the platform refuses it, nothing is left over.
  EXPECT_ANY_THROW(DB::CreateField(&n.ds, u"A-B", ftInteger, 0, false, true, false));
  EXPECT_EQ(n.ds.FieldCount(), 1);
  // FieldCount covers attached fields and ComponentCount owned ones. A field that was made but
  // failed at naming could be missing from the first and still be counted in the second.
  EXPECT_EQ(n.ds.ComponentCount(), 1);
}

TEST(FieldCreation, ClassForEveryType) {
  // The table lists the field types in the order of their ordinals, with null for a type that has
  // no class; the loop relies on that order.
  struct Case {
    TFieldType type;
    System::TMetaClass* cls;
  } cases[] = {
      {ftUnknown, nullptr},
      {ftString, TStringField::StaticClass()},
      {ftSmallint, TSmallintField::StaticClass()},
      {ftInteger, TIntegerField::StaticClass()},
      {ftWord, TWordField::StaticClass()},
      {ftBoolean, TBooleanField::StaticClass()},
      {ftFloat, TFloatField::StaticClass()},
      {ftCurrency, TCurrencyFieldEx::StaticClass()},
      {ftBCD, TBCDField::StaticClass()},
      {ftDate, TDateField::StaticClass()},
      {ftTime, TTimeField::StaticClass()},
      {ftDateTime, TDateTimeField::StaticClass()},
      {ftBytes, TBytesField::StaticClass()},
      {ftVarBytes, TVarBytesField::StaticClass()},
      {ftAutoInc, TAutoIncField::StaticClass()},
      {ftBlob, TBlobField::StaticClass()},
      {ftMemo, TMemoField::StaticClass()},
      {ftGraphic, TGraphicField::StaticClass()},
      {ftFmtMemo, TBlobField::StaticClass()},
      {ftParadoxOle, TBlobField::StaticClass()},
      {ftDBaseOle, TBlobField::StaticClass()},
      {ftTypedBinary, TBlobField::StaticClass()},
      {ftCursor, nullptr},
      {ftFixedChar, TStringField::StaticClass()},
      {ftWideString, TWideStringField::StaticClass()},
      {ftLargeint, TLargeintFieldEx::StaticClass()},
      {ftADT, TADTField::StaticClass()},
      {ftArray, TArrayField::StaticClass()},
      {ftReference, TReferenceField::StaticClass()},
      {ftDataSet, TDataSetField::StaticClass()},
      {ftOraBlob, TBlobField::StaticClass()},
      {ftOraClob, TMemoField::StaticClass()},
      {ftVariant, TVariantField::StaticClass()},
      {ftInterface, TInterfaceField::StaticClass()},
      {ftIDispatch, TIDispatchField::StaticClass()},
      {ftGuid, TGuidField::StaticClass()},
      {ftTimeStamp, nullptr},
      {ftFMTBcd, nullptr},
      {ftFixedWideChar, nullptr},
      {ftWideMemo, TWideMemoField::StaticClass()},
      {ftOraTimeStamp, nullptr},
      {ftOraInterval, nullptr},
      {ftLongWord, TLongWordField::StaticClass()},
      {ftShortint, TShortintField::StaticClass()},
      {ftByte, TByteField::StaticClass()},
      {Data::Db::ftExtended, TExtendedField::StaticClass()},
      {ftConnection, nullptr},
      {ftParams, nullptr},
      {ftStream, nullptr},
      {ftTimeStampOffset, nullptr},
      {ftObject, nullptr},
      {Data::Db::ftSingle, TSingleField::StaticClass()},
  };
  // With ftSingle as the last type, its ordinal plus one is the number of types, so a missing row
  // fails here before the loop starts.
  ASSERT_EQ(std::size(cases), size_t(Data::Db::ftSingle) + 1);
  TClientDataSet owner(nullptr);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(FieldTypeName(c.type).ToUtf8());
    // Row i must hold the type with ordinal i. Together with the size check this proves that no
    // type is left out or listed twice.
    ASSERT_EQ(int(c.type), int(i));
    EXPECT_EQ(DB::GetFieldClassId(c.type), c.cls);
    // This overload leaves the field unattached but owned by the dataset. The unique_ptr frees it
    // at the end of each pass, while the owner still exists, so it is not freed a second time.
    std::unique_ptr<TField> f(DB::CreateField(&owner, c.type, 40));
    if (!c.cls) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ClassType(), c.cls);
    // Types that share a class must still report their own type: ftOraClob and ftMemo both make a
    // TMemoField, for example.
    EXPECT_EQ(f->DataType(), c.type);
    EXPECT_EQ(f->Owner(), &owner);
    EXPECT_EQ(f->DataSet(), nullptr);
    const bool text = c.type == ftString || c.type == ftFixedChar || c.type == ftWideString;
    // The size of 40 must arrive for the three text types and must not show up in any other, so
    // both directions are tested by comparing two booleans.
    EXPECT_EQ(f->Size() == 40, text);
  }
  EXPECT_EQ(owner.FieldCount(), 0);
}

TEST(FieldCreation, KeyFieldsForLargeIntegersOnly) {
  TClientDataSet owner(nullptr);
  // Declared after the owner, the pointer is destroyed before it; the other way round the owner
  // would already have freed the field.
  std::unique_ptr<TField> key(DB::CreateKeyField(&owner, ftLargeint, 0));
  EXPECT_EQ(key->ClassType(), TKeyField::StaticClass());
  // A key field must also pass as a TLargeintFieldEx, so it inherits the wider value conversion.
  EXPECT_NE(dynamic_cast<TLargeintFieldEx*>(key.get()), nullptr);
  std::unique_ptr<TField> other(DB::CreateKeyField(&owner, ftInteger, 0));
  EXPECT_EQ(other->ClassType(), TIntegerField::StaticClass());
  EXPECT_EQ(DB::GetKeyFieldClassId(ftLargeint), TKeyField::StaticClass());
  EXPECT_EQ(DB::GetKeyFieldClassId(ftString), TStringField::StaticClass());
  EXPECT_EQ(DB::GetKeyFieldClassId(ftFMTBcd), nullptr);
}

// A client dataset with persistent fields ID (largeint), AMOUNT (currency), NAME.
struct MoneyTable {
  NamedClient n{u"Money"};
  TField* id;
  TField* amount;
  // The fields come first because CreateDataSet builds the columns from them. Append then opens a
  // new record, so a test can assign values at once.
  MoneyTable() {
    id = DB::CreateField(&n.ds, u"ID", ftLargeint, 0, false, true, false);
    amount = DB::CreateField(&n.ds, u"AMOUNT", ftCurrency, 0, false, true, false);
    DB::CreateField(&n.ds, u"NAME", ftString, 20, false, true, false);
    n.ds.CreateDataSet();
    n.ds.Append();
  }
};

TEST(LargeintFieldEx, TakesWhatConvertsToAnInt64) {
  struct Case {
    const char* name;
    Variant value;
    // For a null result only IsNull is compared, and the expected number is ignored.
    bool isNull;
    int64_t expected;
  } cases[] = {
      {"text", Variant(u"12"), false, 12},
      {"double", Variant(12.0), false, 12},
      {"currency", Variant(System::Currency(12)), false, 12},
      {"boolean", Variant(true), false, -1},
      {"int64 above 2^32", Variant(static_cast<long long>(5000000000LL)), false, 5000000000LL},
      {"double above 2^32", Variant(-6000000000.0), false, -6000000000LL},
      {"longword above 2^31", Variant(4000000000U), false, 4000000000LL},
      {"text above 2^32", Variant(u"-5000000000"), false, -5000000000LL},
      {"unassigned", Variant(), false, 0},
      {"null", Variant::Null(), true, 0},
  };
  // Every value is tried under both decimal separators, since the conversion to an integer must
  // not depend on the locale.
  for (char sep : {',', '.'}) {
    BTL::CSetDecimalSeparator locale(sep);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " with " + sep);
      MoneyTable t;
      ASSERT_EQ(t.id->ClassType(), TLargeintFieldEx::StaticClass());
      // Starting from 99 makes the last two cases meaningful: an unassigned value has to turn it
      // into 0 and a null has to clear it.
      t.id->SetAsLargeInt(99);
      t.id->SetAsVariant(c.value);
      EXPECT_EQ(t.id->IsNull(), c.isNull);
      if (!c.isNull) {
        EXPECT_EQ(t.id->AsLargeInt(), c.expected);
      }
    }
  }
}

TEST(LargeintFieldEx, RefusesOtherValuesAndKeepsItsValue) {
  // The texts are no number, a number with a tail, a fraction and an expression. The date is
  // refused although its number, 2, is whole, and 1e30 lies far beyond the 64-bit limit of about
  // 9.2e18.
  const Variant refused[] = {Variant(u"abc"), Variant(u"12x"), Variant(u"1.5"), Variant(u"5-3"),
                             Variant(System::TDateTime(2.0)), Variant(1e30)};
  for (const Variant& v : refused) {
    SCOPED_TRACE(System::Variants::VarToStr(v).ToUtf8());
    MoneyTable t;
    t.id->SetAsLargeInt(7);
    try {
      t.id->SetAsVariant(v);
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, UnicodeString(u"Cannot access field 'ID' as type Variant"));
    }
    // The refusal has to come before anything is stored, so the earlier 7 is still there.
    EXPECT_EQ(t.id->AsLargeInt(), 7);
  }
}

// Follows large keys from a variant through the query into the database file. Cut to 32 bits,
// 6000000001 would become 1705032705 (6000000001 - 4294967296), so the final comparison shows any
// narrowing on the way.
TEST(LargeintFieldEx, TextIdAbove2To32ReachesSqlite) {
  QxTest::TempDir tmp;
  ASSERT_EQ(QxTest::SqliteCli(tmp.file("ids.db"), "CREATE TABLE T (ID BIGINT PRIMARY KEY, NAME VARCHAR(20))"), "");
  Uni::TUniConnection con(nullptr);
  con.SetProviderName(u"SQLite");
  con.SetDatabase(tmp.ufile("ids.db"));
  con.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetName(u"Q");
  q.SetConnection(&con);
  q.SQL()->SetText(u"SELECT ID, NAME FROM T");
  q.SetKeyFields(u"ID");
  // The query keeps persistent fields that match the columns it has seen.
  q.Open();
  q.Close();
  // CreateField returns an existing field unchanged, so fields still there under these names have
  // to go first; otherwise ID might not be a TLargeintFieldEx.
  DB::DeleteFields(&q, u"ID,NAME");
  TField* id = DB::CreateField(&q, u"ID", ftLargeint, 0, false, true, false);
  DB::CreateField(&q, u"NAME", ftString, 20, false, true, false);
  q.Open();
  // Proves that reopening kept the field made here, so the pointer is still valid and the inserts
  // below go through its class.
  ASSERT_EQ(q.FieldByName(u"ID"), id);
  q.Append();
  id->SetAsVariant(Variant(u"6000000001"));
  q.FieldByName(u"NAME")->SetAsString(u"big");
  q.Post();
  q.Append();
  // The second row takes the floating-point route; a double holds whole numbers of this size
  // exactly.
  id->SetAsVariant(Variant(6000000002.0));
  q.FieldByName(u"NAME")->SetAsString(u"float");
  q.Post();
  q.Close();
  // The connection is closed before the command-line tool reads the file, so the check sees what
  // was stored and not what the query holds in memory.
  con.Disconnect();
  EXPECT_EQ(QxTest::SqliteCli(tmp.file("ids.db"), "SELECT ID, NAME FROM T ORDER BY ID"),
            "6000000001|big\n6000000002|float\n");
}

TEST(CurrencyFieldEx, ReadsMoneyTexts) {
  // Value means the number is stored, Cleared that a text without a number makes the field null,
  // and Refused that an exception leaves the old value in place.
  enum Result { Value, Cleared, Refused };
  struct Case {
    char sep;
    const char16_t* text;
    Result result;
    double expected;
  } cases[] = {
      {',', u"12,50 EUR", Value, 12.5},
      {',', u"1.234,50", Value, 1234.5},
      {',', u"1.234.567,25 EUR", Value, 1234567.25},
      {',', u"12,50", Value, 12.5},
      {',', u"  7 Stk", Value, 7},
      {',', u"EUR", Cleared, 0},
      // A plain number with the other separator goes on unchanged, and the field refuses it
      // ("1.234" could mean either).
      {',', u"12.50", Refused, 0},
      {'.', u"1,234.50", Value, 1234.5},
      {'.', u"12.50 USD", Value, 12.5},
      {'.', u"1,234,567.25", Value, 1234567.25},
      {'.', u"-3.75", Value, -3.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8() + " with " + c.sep);
    BTL::CSetDecimalSeparator locale(c.sep);
    MoneyTable t;
    ASSERT_EQ(t.amount->ClassType(), TCurrencyFieldEx::StaticClass());
    // With 99 in the field, a cleared field and a refused text can be told apart: the first ends
    // as null, the second still holds 99.
    t.amount->SetAsCurrency(System::Currency(99));
    if (c.result == Refused) {
      // For "12.50" under a decimal comma, dropping the point would store 1250, a hundred times
      // too much; the error prevents such a silent misreading.
      EXPECT_THROW(t.amount->SetAsString(c.text), EDatabaseError);
      EXPECT_DOUBLE_EQ(t.amount->AsCurrency().ToDouble(), 99);
      continue;
    }
    t.amount->SetAsString(c.text);
    EXPECT_EQ(t.amount->IsNull(), c.result == Cleared);
    if (c.result == Value) {
      EXPECT_DOUBLE_EQ(t.amount->AsCurrency().ToDouble(), c.expected);
    }
  }
}

// Money texts also arrive by other routes than SetAsString. Both SetText and a variant holding a
// text must give the same reading.
TEST(CurrencyFieldEx, TextThroughTheFieldsTextAndVariant) {
  BTL::CSetDecimalSeparator locale(',');
  MoneyTable t;
  t.amount->SetText(u"2.500,10 EUR");
  EXPECT_DOUBLE_EQ(t.amount->AsCurrency().ToDouble(), 2500.1);
  t.amount->SetAsVariant(Variant(u"3,25 EUR"));
  EXPECT_DOUBLE_EQ(t.amount->AsCurrency().ToDouble(), 3.25);
}

TEST(FieldAttributes, CopiedBetweenFields) {
  TClientDataSet owner(nullptr);
  // Makes an unattached field with a fixed name. The result is freed before the owner, which is
  // declared first.
  auto make = [&](TFieldType type) {
    TField* f = DB::CreateField(&owner, type, 10);
    f->SetFieldName(u"F");
    return std::unique_ptr<TField>(f);
  };
  struct Case {
    const char* name;
    TFieldType sourceType, destType;
    // True only for pairs of the same class. Related classes don't count: a float field and a
    // currency field are both numeric, but no format passes between them.
    bool formatsCopied;
  } cases[] = {
      {"float to float", ftFloat, ftFloat, true},
      {"float to currency", ftFloat, ftCurrency, false},
      {"date to date", ftDate, ftDate, true},
      {"date to date-time", ftDate, ftDateTime, false},
      {"boolean to boolean", ftBoolean, ftBoolean, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto src = make(c.sourceType);
    auto dst = make(c.destType);
    // These settings differ from those a new field starts with, so finding them in the destination
    // proves they were copied.
    src->SetVisible(false);
    src->SetDisplayLabel(u"Label");
    src->SetDisplayWidth(17);
    src->SetReadOnly(true);
    src->SetRequired(true);
    src->SetAlignment(System::Classes::taCenter);
    src->SetEditMask(u"999");
    // The casts pick the settings that fit the source's class; a source that is not numeric skips
    // this block.
    if (auto* n = dynamic_cast<TNumericField*>(src.get())) {
      n->SetDisplayFormat(u"0.00");
      n->SetEditFormat(u"0.0");
    }
    if (auto* d = dynamic_cast<TDateTimeField*>(src.get())) d->SetDisplayFormat(u"yyyy");
    if (auto* b = dynamic_cast<TBooleanField*>(src.get())) b->SetDisplayValues(u"ja;nein");
    DB::SetDisplayAndEditAttribs(dst.get(), src.get());
    EXPECT_FALSE(dst->Visible());
    EXPECT_EQ(dst->DisplayLabel(), UnicodeString(u"Label"));
    EXPECT_EQ(dst->DisplayWidth(), 17);
    EXPECT_TRUE(dst->ReadOnly());
    EXPECT_TRUE(dst->Required());
    EXPECT_EQ(dst->Alignment(), System::Classes::taCenter);
    EXPECT_EQ(dst->EditMask(), UnicodeString(u"999"));
    if (auto* n = dynamic_cast<TNumericField*>(dst.get())) {
      // Comparing the match with formatsCopied also checks the negative case: for float to
      // currency the format must not be "0.00".
      EXPECT_EQ(n->DisplayFormat() == u"0.00", c.formatsCopied);
      EXPECT_EQ(n->EditFormat() == u"0.0", c.formatsCopied);
    }
    if (auto* d = dynamic_cast<TDateTimeField*>(dst.get())) {
      EXPECT_EQ(d->DisplayFormat() == u"yyyy", c.formatsCopied);
    }
    if (auto* b = dynamic_cast<TBooleanField*>(dst.get())) {
      EXPECT_EQ(b->DisplayValues() == u"ja;nein", c.formatsCopied);
    }
  }
  // Aggregate fields are made directly here because CreateField has no type for them. Declared
  // after the owner, they are destroyed before it.
  TAggregateField a(&owner), b(&owner);
  a.SetDisplayFormat(u"#,##0");
  DB::SetDisplayAndEditAttribs(&b, &a);
  EXPECT_EQ(b.DisplayFormat(), UnicodeString(u"#,##0"));
}

TEST(FieldCreation, LookupOnNamedField) {
  // Declared before the dataset that looks things up in it, so it outlives the lookup field that
  // points to it.
  TClientDataSet groups(nullptr);
  groups.FieldDefs().Add(u"GID", ftInteger);
  groups.FieldDefs().Add(u"GNAME", ftString, 20);
  groups.CreateDataSet();
  for (auto [id, name] : {std::pair{1, u"red"}, std::pair{2, u"blue"}}) {
    groups.Append();
    groups.FieldByName(u"GID")->SetAsInteger(id);
    groups.FieldByName(u"GNAME")->SetAsString(name);
    groups.Post();
  }
  NamedClient n{u"Items"};
  DB::CreateField(&n.ds, u"ID", ftInteger, 0, false, true, false);
  DB::CreateField(&n.ds, u"GRP", ftInteger, 0, false, true, false);
  TField* g = DB::CreateField(&n.ds, u"GROUP_NAME", ftString, 20, false, true, false);
  DB::InitLookup(&n.ds, u"MISSING", u"GRP", &groups, u"GNAME", u"GID");
  // The call for MISSING must do nothing at all, neither raise an error nor touch another field,
  // so this one is still a data field.
  EXPECT_EQ(g->FieldKind(), fkData);
  DB::InitLookup(&n.ds, u"GROUP_NAME", u"GRP", &groups, u"GNAME", u"GID");
  EXPECT_EQ(g->FieldKind(), fkLookup);
  EXPECT_EQ(g->KeyFields(), UnicodeString(u"GRP"));
  EXPECT_EQ(g->LookupDataSet(), &groups);
  EXPECT_EQ(g->LookupResultField(), UnicodeString(u"GNAME"));
  EXPECT_EQ(g->LookupKeyFields(), UnicodeString(u"GID"));
  // The lookup is set up before this line because a field's kind can't be changed once the dataset
  // is open.
  n.ds.CreateDataSet();
  n.ds.Append();
  n.ds.FieldByName(u"ID")->SetAsInteger(10);
  n.ds.FieldByName(u"GRP")->SetAsInteger(2);
  n.ds.Post();
  // The item's GRP of 2 is searched in GID of the groups, and the GNAME of the row found, "blue",
  // becomes the field's value.
  EXPECT_EQ(g->AsString(), UnicodeString(u"blue"));
}

TEST(FieldCreation, DeleteFieldsFreesNamedFieldsOnly) {
  NamedClient n;
  for (const char16_t* name : {u"A", u"B", u"C"}) DB::CreateField(&n.ds, name, ftInteger, 0, false, true, false);
  // X has no field and must be skipped without an error while A and B are freed.
  DB::DeleteFields(&n.ds, u"A,B,X");
  ASSERT_EQ(n.ds.FieldCount(), 1);
  EXPECT_EQ(n.ds.Fields(0)->FieldName(), UnicodeString(u"C"));
  // The fields must be destroyed, not just detached: a detached one would still be counted as a
  // component of the dataset.
  EXPECT_EQ(n.ds.ComponentCount(), 1);
  // An empty list names no field, so it must not be taken to mean all of them.
  DB::DeleteFields(&n.ds, u"");
  EXPECT_EQ(n.ds.FieldCount(), 1);
}

TEST(FieldCreation, FieldsFromDefinitionsReplaceTheOldOnes) {
  NamedClient n;
  // This field has no matching definition, so it shows whether the old fields are really removed
  // and not merely added to.
  DB::CreateField(&n.ds, u"OLD", ftInteger, 0, false, true, false);
  n.ds.FieldDefs().Add(u"ID", ftLargeint);
  n.ds.FieldDefs().Add(u"NAME", ftString, 30);
  DB::CreateFields(&n.ds);
  ASSERT_EQ(n.ds.FieldCount(), 2);
  EXPECT_EQ(n.ds.FindField(u"OLD"), nullptr);
  EXPECT_EQ(n.ds.Fields(1)->FieldName(), UnicodeString(u"NAME"));
  EXPECT_EQ(n.ds.Fields(1)->Size(), 30);
  // Opening the dataset and posting a record shows that the new fields are fit for use and not
  // only listed.
  n.ds.CreateDataSet();
  n.ds.Append();
  n.ds.Fields(1)->SetAsString(u"x");
  n.ds.Post();
  EXPECT_EQ(n.ds.RecordCount(), 1);
}

TEST(FieldCreation, FieldsCopiedFromAnotherDataSet) {
  NamedClient src{u"Src"};
  // The four source fields differ in type, flags and kind, so the loop below can catch an
  // attribute that the copy drops.
  TField* id = DB::CreateField(&src.ds, u"ID", ftLargeint, 0, true, true, false);
  TField* amount = DB::CreateField(&src.ds, u"AMOUNT", ftCurrency, 0, false, true, true);
  static_cast<TNumericField*>(amount)->SetDisplayFormat(u"0.00 EUR");
  amount->SetDisplayLabel(u"Amount");
  TField* name = DB::CreateField(&src.ds, u"NAME", ftString, 25, false, false, false);
  TField* calc = DB::CreateCalculatedField(&src.ds, u"CALC", ftInteger, 0, false, true, false);
  (void)id, (void)name, (void)calc;

  NamedClient dst{u"Dst"};
  // Must be gone after the copy; if it stayed, the count would be 5 and every index would be
  // shifted by one.
  DB::CreateField(&dst.ds, u"STALE", ftInteger, 0, false, true, false);
  DB::CreateFields(&dst.ds, &src.ds);
  ASSERT_EQ(dst.ds.FieldCount(), 4);
  const char16_t* names[] = {u"ID", u"AMOUNT", u"NAME", u"CALC"};
  for (int i = 0; i < 4; ++i) {
    // Fields are compared by position, which also checks that the copy keeps the field order.
    TField* s = src.ds.Fields(i);
    TField* d = dst.ds.Fields(i);
    SCOPED_TRACE(s->FieldName().ToUtf8());
    EXPECT_EQ(d->FieldName(), UnicodeString(names[i]));
    // The component name is built anew from the destination's name, so ID is called Dst_ID there
    // and not Src_ID.
    EXPECT_EQ(d->Name(), u"Dst_" + UnicodeString(names[i]));
    EXPECT_EQ(d->ClassType(), s->ClassType());
    EXPECT_EQ(d->Size(), s->Size());
    EXPECT_EQ(d->Required(), s->Required());
    EXPECT_EQ(d->Visible(), s->Visible());
    EXPECT_EQ(d->ReadOnly(), s->ReadOnly());
    EXPECT_EQ(d->Calculated(), s->Calculated());
    EXPECT_EQ(d->DisplayLabel(), s->DisplayLabel());
  }
  EXPECT_EQ(static_cast<TNumericField*>(dst.ds.Fields(1))->DisplayFormat(), UnicodeString(u"0.00 EUR"));
  dst.ds.CreateDataSet();
  dst.ds.Append();
  // A text above 2^32 is stored only if the copied ID field kept both its class and its 64-bit
  // range.
  dst.ds.Fields(0)->SetAsVariant(Variant(u"7000000000"));
  dst.ds.Post();
  EXPECT_EQ(dst.ds.Fields(0)->AsLargeInt(), 7000000000LL);
}

// Gives each picture test an open client dataset with a single blob field, a new record ready for
// input and a folder of sample pictures.
class BlobPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QxTest::WritePictureSamples(tmp_.path()));
    // The dataset owns the field, so the raw pointer is never deleted here. The name is set before
    // the field is attached because attaching checks it.
    blob_ = new DB::TBlobFieldEx(&ds_);
    blob_->SetFieldName(u"PIC");
    blob_->SetDataSet(&ds_);
    ds_.CreateDataSet();
    ds_.Append();
  }
  QxTest::TempDir tmp_;
  TClientDataSet ds_{nullptr};
  DB::TBlobFieldEx* blob_ = nullptr;
};

TEST_F(BlobPictureTest, PictureThroughTheBlobAndBack) {
  Vcl::Graphics::TPicture in;
  in.LoadFromFile(tmp_.ufile("rgba.png"));
  blob_->Assign(&in);
  ds_.Post();
  // The blob holds the PNG file itself.
  System::TBytes bytes = blob_->AsBytes();
  // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
  // checked here.
  ASSERT_GE(bytes.Length(), 8);
  EXPECT_EQ(bytes[1], 'P');
  EXPECT_EQ(bytes[2], 'N');
  EXPECT_EQ(bytes[3], 'G');

  Vcl::Graphics::TPicture out;
  // The picture is the target this time: the field hands over its content through its own
  // AssignTo.
  out.Assign(blob_);
  ASSERT_NE(out.Graphic(), nullptr);
  EXPECT_EQ(out.Width(), 4);
  EXPECT_EQ(out.Height(), 3);
  // One pixel inside the 4 by 3 picture is compared, so a graphic of the right size but with wrong
  // content fails.
  EXPECT_EQ(out.Graphic()->ToImage().pixelColor(2, 1), in.Graphic()->ToImage().pixelColor(2, 1));

  // LoadGraphic hands ownership to the caller, hence the unique_ptr.
  std::unique_ptr<Vcl::Graphics::TGraphic> loaded(DB::LoadGraphic(blob_));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 4);

  // A graphic as the source works the same; the inherited assignment still copies fields.
  ds_.Edit();
  // The record was posted above, so Edit has to reopen it before the blob can take a new value.
  blob_->Assign(out.Graphic());
  ds_.Post();
  EXPECT_EQ(blob_->AsBytes().Length(), bytes.Length());
}

TEST_F(BlobPictureTest, EmptyAndClearedBlobs) {
  Vcl::Graphics::TPicture picture;
  picture.LoadFromFile(tmp_.ufile("rgba.png"));
  // The record has just been appended and its blob is still null, which must give no graphic and
  // no error.
  EXPECT_EQ(DB::LoadGraphic(blob_), nullptr);
  DB::AssignFieldToPicture(blob_, &picture);
  // The picture was loaded beforehand, so being empty now is the work of the call: a null field
  // must not leave the old image showing.
  EXPECT_EQ(picture.Graphic(), nullptr);

  picture.LoadFromFile(tmp_.ufile("rgba.png"));
  DB::SaveGraphic(blob_, picture.Graphic());
  EXPECT_FALSE(blob_->IsNull());
  // A null graphic has to make the field null, and the check before it proves there was something
  // to clear.
  DB::SaveGraphic(blob_, nullptr);
  EXPECT_TRUE(blob_->IsNull());

  // Bytes of no known picture kind give no graphic.
  blob_->SetAsString(u"not a picture");
  EXPECT_EQ(DB::LoadGraphic(blob_), nullptr);
}

}  // namespace
