/*
 * Checks how dataset fields, field and index definitions, and parameters convert, store, format
 * and refuse values. Most field tests go through OneField, which opens a one-field dataset and
 * appends a record, so that a test can write through one accessor and read back through others.
 * Tables of cases carry the lambda that does the write next to the text expected from it. Text
 * conversions depend on the decimal separator in the global FormatSettings, so tests that write or
 * read decimals hold a DotDecimals, which puts the previous separator back at scope exit. The
 * later tests build datasets by hand, to control the order, kind and class of the fields.
 */
#include "platform/data/Data_fields.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/data/Data_db.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

// The tests write decimals with ".".
struct DotDecimals {
  // The initializer runs before the constructor body, so this holds the separator from before the
  // change, and the destructor can restore it.
  System::WideChar old = System::Sysutils::FormatSettings.DecimalSeparator;
  DotDecimals() { System::Sysutils::FormatSettings.DecimalSeparator = u'.'; }
  ~DotDecimals() { System::Sysutils::FormatSettings.DecimalSeparator = old; }
};

// One record of one field of the given type, in edit mode.
struct OneField {
  // Size is the length for text and bytes types and the scale for BCD types. Precision goes onto
  // the def separately because Add is given only name, type and size. The field is created from
  // the def by Open, so both must be set before it.
  explicit OneField(TFieldType type, int size = 0, int precision = 0) {
    ds.FieldDefs().Add(u"F", type, size);
    ds.FieldDefs().Items(0).Precision = precision;
    ds.Open();
    ds.Append();
    f = ds.Fields(0);
  }
  TDataSet ds{nullptr};
  // Belongs to ds and is made at Open; it goes when ds closes, so it must not be used after that
  // or after this object is gone.
  TField* f = nullptr;
};

TEST(FieldClasses, EachTypeHasItsClass) {
  struct Case {
    TFieldType type;
    const char16_t* cls;
  } cases[] = {
      {ftString, u"TStringField"},     {ftWideString, u"TWideStringField"}, {ftFixedChar, u"TStringField"},
      {ftSmallint, u"TSmallintField"}, {ftInteger, u"TIntegerField"},     {ftWord, u"TWordField"},
      {ftShortint, u"TShortintField"}, {ftByte, u"TByteField"},           {ftLongWord, u"TLongWordField"},
      {ftLargeint, u"TLargeintField"}, {ftAutoInc, u"TAutoIncField"},     {ftBoolean, u"TBooleanField"},
      {ftFloat, u"TFloatField"},       {ftSingle, u"TSingleField"},       {ftExtended, u"TExtendedField"},
      {ftCurrency, u"TCurrencyField"}, {ftBCD, u"TBCDField"},             {ftFMTBcd, u"TFMTBCDField"},
      {ftDate, u"TDateField"},         {ftTime, u"TTimeField"},           {ftDateTime, u"TDateTimeField"},
      {ftTimeStamp, u"TSQLTimeStampField"}, {ftBytes, u"TBytesField"},    {ftVarBytes, u"TVarBytesField"},
      {ftBlob, u"TBlobField"},         {ftMemo, u"TMemoField"},           {ftWideMemo, u"TWideMemoField"},
      {ftGraphic, u"TGraphicField"},   {ftGuid, u"TGuidField"},           {ftVariant, u"TVariantField"},
      {ftInterface, u"TInterfaceField"}, {ftIDispatch, u"TIDispatchField"}, {ftADT, u"TADTField"},
      {ftArray, u"TArrayField"},       {ftReference, u"TReferenceField"}, {ftDataSet, u"TDataSetField"},
  };
  // FindClass below looks classes up by name, so they have to be registered first.
  RegisterFieldClasses();
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.cls).ToUtf8());
    // No owner is passed, so the unique_ptr is what frees the field.
    std::unique_ptr<TField> f(CreateFieldOfType(c.type, nullptr));
    EXPECT_EQ(f->ClassName(), UnicodeString(c.cls));
    EXPECT_EQ(f->DataType(), c.type);
    // The class registered under the name must be the very class of the created object, not just
    // one with an equal name.
    EXPECT_EQ(System::Classes::FindClass(c.cls), f->ClassType());
  }
  // No type in the table yields this class, so its registration is checked on its own.
  EXPECT_EQ(System::Classes::FindClass(u"TAggregateField"), TAggregateField::StaticClass());
}

TEST(FieldClasses, ConversionsNullsAndTexts) {
  DotDecimals dot;
  // Several values sit at limits. 9007199254740993 is 2^53 + 1, which a double would turn into
  // ...992, so it shows that no float is involved on the way. 922337203685477.5807 is the largest
  // Currency. The two BCD kinds differ in their text: ftBCD drops trailing zeros (12.30 reads
  // 12.3), while ftFMTBcd fills up to its scale (.5 at scale 6 reads .500000).
  struct Case {
    const char* name;
    TFieldType type;
    int size;
    std::function<void(TField*)> set;
    const char16_t* asString;  // AsString after the write
    const char16_t* display;   // DisplayText (null: as AsString)
  } cases[] = {
      {"string", ftString, 10, [](TField* f) { f->SetAsInteger(42); }, u"42", nullptr},
      {"fixed char pads", ftFixedChar, 5, [](TField* f) { f->SetAsString(u"ab"); }, u"ab   ", nullptr},
      {"integer from text", ftInteger, 0, [](TField* f) { f->SetAsString(u" -17 "); }, u"-17", nullptr},
      {"integer rounds a float", ftInteger, 0, [](TField* f) { f->SetAsFloat(2.6); }, u"3", nullptr},
      {"largeint keeps 64 bits", ftLargeint, 0, [](TField* f) { f->SetAsLargeInt(9007199254740993LL); },
       u"9007199254740993", nullptr},
      {"largeint minimum", ftLargeint, 0, [](TField* f) { f->SetAsLargeInt(INT64_MIN); }, u"-9223372036854775808",
       nullptr},
      {"smallint negative", ftSmallint, 0, [](TField* f) { f->SetAsInteger(-32768); }, u"-32768", nullptr},
      {"longword", ftLongWord, 0, [](TField* f) { f->SetAsLargeInt(4294967295LL); }, u"4294967295", nullptr},
      {"float", ftFloat, 0, [](TField* f) { f->SetAsString(u"2.5"); }, u"2.5", nullptr},
      {"boolean", ftBoolean, 0, [](TField* f) { f->SetAsString(u"true"); }, u"True", nullptr},
      {"currency exact", ftCurrency, 0, [](TField* f) { f->SetAsString(u"922337203685477.5807"); },
       u"922337203685477.5807", nullptr},
      {"bcd with scale 2", ftBCD, 2, [](TField* f) { f->SetAsString(u"12.30"); }, u"12.3", nullptr},
      {"fmtbcd keeps its scale", ftFMTBcd, 6, [](TField* f) { f->SetAsString(u"123456789012345678.5"); },
       u"123456789012345678.500000", nullptr},
      {"fmtbcd negative", ftFMTBcd, 2, [](TField* f) { f->SetAsString(u"-0.05"); }, u"-0.05", nullptr},
      {"memo", ftMemo, 0, [](TField* f) { f->SetAsString(u"line\nline"); }, u"line\nline", u"(MEMO)"},
      {"wide memo", ftWideMemo, 0, [](TField* f) { f->SetAsString(u"ü"); }, u"ü", u"(WIDEMEMO)"},
      {"blob", ftBlob, 0, [](TField* f) { f->SetAsBytes(System::TBytes({0x41, 0x42})); }, u"AB", u"(BLOB)"},
      {"bytes", ftBytes, 4, [](TField* f) { f->SetAsString(u"xy"); }, u"xy", nullptr},
      {"guid", ftGuid, 0, [](TField* f) { f->SetAsString(u"{01234567-89AB-CDEF-0123-456789ABCDEF}"); },
       u"{01234567-89AB-CDEF-0123-456789ABCDEF}", nullptr},
      {"variant", ftVariant, 0, [](TField* f) { f->SetAsInteger(7); }, u"7", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneField one(c.type, c.size);
    TField* f = one.f;
    // A fresh record starts null, and a null field of every type in the table reads as empty text
    // or zero instead of throwing.
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsString(), u"");
    EXPECT_EQ(f->AsInteger(), 0);
    EXPECT_EQ(f->AsFloat(), 0.0);
    c.set(f);
    EXPECT_FALSE(f->IsNull());
    EXPECT_EQ(f->AsString(), UnicodeString(c.asString));
    EXPECT_EQ(f->DisplayText(), UnicodeString(c.display ? c.display : c.asString));
    one.ds.Post();
    // Read again because Post moves the value from the edited record into the stored one; padding
    // and scale must survive that.
    EXPECT_EQ(f->AsString(), UnicodeString(c.asString)) << "after the post";
    // Post ends the edit state, so the record has to be put back into it before Clear can write.
    one.ds.Edit();
    f->Clear();
    EXPECT_TRUE(f->IsNull());
  }
  // Empty blobs show the type's name in its own case.
  OneField memo(ftMemo);
  // A memo with content displays "(MEMO)" in the table above, a null one "(Memo)", so the case of
  // the letters tells them apart.
  EXPECT_EQ(memo.f->DisplayText(), u"(Memo)");
}

// The float field's text is FloatToStr's for every kind of value: short and long digit
// strings, both sides of the exponent limits, both decimal separators.
TEST(FieldClasses, FloatTextIsFloatToStr) {
  // Needed here for its destructor: the loop below changes the global separator and ends on a
  // comma, and a failing ASSERT leaves the function early. Both ways the old separator comes back.
  DotDecimals dot;
  // Hand-picked edges: 15, 16 and 17 significant digits, powers of ten around 1e15 and 1e-5 where
  // the notation may change, the smallest and largest positive doubles, and negative zero.
  std::vector<double> values = {0.5, -0.5, 2.5, 0.1, 1.0 / 3, 5000.5, 1e15, 1e16, 123456789012345.0,
                                1234567890123456.0, 999999999999999.0, 9999999999999999.0, 1e-4, 1e-5, 0.00012,
                                0.000012, 1.5e-300, 4.9e-324, 1.7976931348623157e308, -0.0, 0.0, 100.0, 1e21,
                                0.30000000000000004, 2.675, 1.005, 123.456e10};
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(42);
  for (int i = 0; i < 3000; ++i) {
    const int scale = int(random() % 40) - 20;
    // The cast to a signed type comes before the subtraction; in unsigned arithmetic a remainder
    // below 1000000 would wrap to a huge number. The result is -1000000 to 1000000, scaled by
    // 10^-20 to 10^19.
    values.push_back(double(int64_t(random() % 2000001) - 1000000) * std::pow(10.0, scale));
    // Up to 15 digits with the decimal point moved 0 to 15 places, which gives long digit strings.
    values.push_back(double(random() % 1000000000000000ULL) / std::pow(10.0, random() % 16));
    uint64_t bits = random();
    double d;
    // Takes random bits as a double, which spreads values over the whole exponent range. memcpy
    // does this without breaking the aliasing rules.
    std::memcpy(&d, &bits, sizeof d);
    // Bit patterns for infinities and NaN are skipped; only finite values are compared.
    if (std::isfinite(d)) values.push_back(d);
  }
  OneField one(ftFloat);
  for (const System::WideChar sep : {u'.', u','}) {
    System::Sysutils::FormatSettings.DecimalSeparator = sep;
    for (double v : values) {
      one.f->SetAsFloat(v);
      // ASSERT rather than EXPECT stops at the first mismatch, which keeps thousands of values
      // from flooding the log; the value is printed with it.
      ASSERT_EQ(one.f->AsString(), System::Sysutils::FloatToStr(System::Extended(v))) << v;
      ASSERT_EQ(one.f->DisplayText(), one.f->AsString()) << v;
    }
  }
}

TEST(FieldClasses, ValueRulesRefuseWhatDoesNotFit) {
  DotDecimals dot;
  // Many cases lie just past a limit: 65536 for a word, 128 for a shortint, three bytes for a size
  // of 2. Surplus decimals are refused by the BCD kinds, not rounded: 1.234 does not fit scale 2.
  // An integer field, in contrast, rounds 2.6 to 3 when it is given a float.
  struct Case {
    const char* name;
    TFieldType type;
    int size;
    std::function<void(TField*)> set;
  } cases[] = {
      {"smallint range", ftSmallint, 0, [](TField* f) { f->SetAsInteger(40000); }},
      {"byte range", ftByte, 0, [](TField* f) { f->SetAsInteger(-1); }},
      {"word range", ftWord, 0, [](TField* f) { f->SetAsInteger(65536); }},
      {"shortint range", ftShortint, 0, [](TField* f) { f->SetAsInteger(128); }},
      {"integer range", ftInteger, 0, [](TField* f) { f->SetAsLargeInt(1LL << 40); }},
      {"integer text", ftInteger, 0, [](TField* f) { f->SetAsString(u"12x"); }},
      {"float text", ftFloat, 0, [](TField* f) { f->SetAsString(u"abc"); }},
      {"boolean text", ftBoolean, 0, [](TField* f) { f->SetAsString(u"maybe"); }},
      {"bcd more decimals than the scale", ftBCD, 2, [](TField* f) { f->SetAsString(u"1.234"); }},
      {"fmtbcd more decimals", ftFMTBcd, 2, [](TField* f) { f->SetAsString(u"1.005"); }},
      {"date text", ftDate, 0, [](TField* f) { f->SetAsString(u"not a date"); }},
      {"guid text", ftGuid, 0, [](TField* f) { f->SetAsString(u"{xyz}"); }},
      {"bytes too long", ftBytes, 2, [](TField* f) { f->SetAsString(u"abc"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneField one(c.type, c.size);
    EXPECT_THROW(c.set(one.f), EDatabaseError);
    // The check must come before the store, so a refused write leaves the field null as it was.
    EXPECT_TRUE(one.f->IsNull()) << "the value stays";
  }
  OneField limit(ftWord);
  // The upper limit itself is allowed; 65536 is the first value refused.
  limit.f->SetAsInteger(65535);
  EXPECT_EQ(limit.f->AsInteger(), 65535);
  // The cast relies on TWordField deriving from TIntegerField, which is where the limits are set.
  auto* i = static_cast<TIntegerField*>(limit.f);
  i->SetMinValue(10);
  i->SetMaxValue(20);
  // Caught by hand because the message matters too: it has to name the value, the field and both
  // limits. Reaching ADD_FAILURE means that 21 was accepted.
  try {
    i->SetAsInteger(21);
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, u"21 is not a valid value for field 'F'. The allowed range is 10 to 20");
  }
}

// A class that takes empty values stores what SetVarValue makes of them; the others clear.
class EmptyAsZeroField : public TIntegerField {
 public:
  using TIntegerField::TIntegerField;

 protected:
  // With true, an empty Variant reaches SetVarValue instead of clearing the field.
  bool TakesEmptyValue() const override { return true; }
  // Empty becomes 0; other values pass through unchanged.
  void SetVarValue(const Variant& v) override { TIntegerField::SetVarValue(v.IsEmpty() ? Variant(0) : v); }
};

TEST(FieldClasses, EmptyValuesClearUnlessTheClassTakesThem) {
  TDataSet ds(nullptr);
  ds.FieldDefs().Add(u"PLAIN", ftInteger);
  ds.FieldDefs().Add(u"ZERO", ftInteger);
  // Fields made before Open are used in place of automatic ones, which is how a custom class gets
  // into the dataset. Each is tied to its def by the field name, and ds is passed as owner, so
  // nothing is deleted here.
  auto* plain = static_cast<TField*>(TIntegerField::StaticClass()->Create(&ds));
  plain->SetFieldName(u"PLAIN");
  plain->SetDataSet(&ds);
  auto* zero = new EmptyAsZeroField(&ds);
  zero->SetFieldName(u"ZERO");
  zero->SetDataSet(&ds);
  ds.Open();
  ds.Append();
  for (TField* f : {plain, static_cast<TField*>(zero)}) {
    // A value is stored first, so that a clear or a zero afterwards is a visible change and not
    // the initial state.
    f->SetAsInteger(5);
    f->SetAsVariant(Variant());
  }
  EXPECT_TRUE(plain->IsNull());
  EXPECT_FALSE(zero->IsNull());
  EXPECT_EQ(zero->AsInteger(), 0);
  // Null is not the same as empty: it clears even the class that takes empty values.
  zero->SetAsVariant(Variant::Null());
  EXPECT_TRUE(zero->IsNull());
}

TEST(FieldClasses, CurrencyAndBcdKeepTheirScaleExactly) {
  DotDecimals dot;
  // Values a double cannot hold: the digits come back as they went in.
  struct Case {
    TFieldType type;
    int scale;
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {ftCurrency, 0, u"0.1", u"0.1"},
      {ftCurrency, 0, u"90071992547409.9993", u"90071992547409.9993"},
      {ftBCD, 4, u"90071992547409.9993", u"90071992547409.9993"},
      {ftBCD, 2, u"-12345678901234.56", u"-12345678901234.56"},
      {ftFMTBcd, 10, u"12345678901234567.0123456789", u"12345678901234567.0123456789"},
      {ftFMTBcd, 3, u"0.1", u"0.100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.in).ToUtf8());
    OneField one(c.type, c.scale);
    one.f->SetAsString(c.in);
    one.ds.Post();
    EXPECT_EQ(one.f->AsString(), UnicodeString(c.out));
    // Through AsBCD and AsCurrency into another field of the kind.
    OneField copy(c.type, c.scale);
    copy.f->SetAsBCD(one.f->AsBCD());
    EXPECT_EQ(copy.f->AsString(), UnicodeString(c.out));
    // Currency has four decimals, so the ftFMTBcd case with ten of them could not pass through it
    // unchanged.
    if (c.type != ftFMTBcd) {
      EXPECT_EQ(one.f->AsCurrency(), System::Sysutils::StrToCurr(c.in, System::Sysutils::TFormatSettings::Invariant()));
      copy.f->SetAsCurrency(one.f->AsCurrency());
      EXPECT_EQ(copy.f->AsString(), UnicodeString(c.out));
    }
    // Without a field no scale applies: 0.1 comes back as 0.1 here, although the field of scale 3
    // gives 0.100.
    EXPECT_EQ(BcdToStr(StrToBcd(c.in)), UnicodeString(c.in));
  }
}

TEST(FieldClasses, FormatsAndTextEvents) {
  DotDecimals dot;
  OneField num(ftFloat);
  auto* f = static_cast<TFloatField*>(num.f);
  f->SetAsFloat(1234.5);
  f->SetDisplayFormat(u"0.00");
  f->SetEditFormat(u"0.000");
  EXPECT_EQ(f->DisplayText(), u"1234.50");
  // Text is the form for editing and follows EditFormat, while DisplayText follows DisplayFormat.
  EXPECT_EQ(f->Text(), u"1234.500");
  EXPECT_EQ(f->Alignment(), taRightJustify);
  OneField when(ftDateTime);
  auto* d = static_cast<TDateTimeField*>(when.f);
  d->SetAsDateTime(System::Sysutils::EncodeDate(2024, 2, 29) + System::Sysutils::EncodeTime(13, 5, 0, 0));
  // Minutes are "nn", since "mm" stands for the month.
  d->SetDisplayFormat(u"yyyy-mm-dd hh:nn");
  EXPECT_EQ(d->DisplayText(), u"2024-02-29 13:05");
  OneField date(ftDate);
  date.f->SetAsDateTime(System::Sysutils::EncodeDate(2024, 2, 29) + System::Sysutils::EncodeTime(13, 5, 0, 0));
  EXPECT_EQ(date.f->AsDateTime().Val, System::Sysutils::EncodeDate(2024, 2, 29).Val) << "a date has no time";

  // The handlers go through AsString and SetAsString, which bypass the text events; calling Text
  // or SetText in them would lead back into the same handler. The object is declared before the
  // field that points to it, so it outlives it.
  struct Texts {
    void Get(TField* s, UnicodeString& t, bool display) { t = (display ? u"<" : u"[") + s->AsString(); }
    void Set(TField* s, const UnicodeString& t) { s->SetAsString(t + u"!"); }
  } texts;
  OneField s(ftString, 10);
  s.f->SetOnGetText(TFieldGetTextEvent(&texts, &Texts::Get));
  s.f->SetOnSetText(TFieldSetTextEvent(&texts, &Texts::Set));
  // Set stores "hi!", so AsString has the mark but no prefix. Get then adds "<" for display or "["
  // for editing, without changing the stored value.
  s.f->SetText(u"hi");
  EXPECT_EQ(s.f->AsString(), u"hi!");
  EXPECT_EQ(s.f->DisplayText(), u"<hi!");
  EXPECT_EQ(s.f->Text(), u"[hi!");
}

TEST(FieldDefs, DefsToFieldsAndBackAndIndexReordering) {
  DotDecimals dot;
  TDataSet ds(nullptr);
  TFieldDef& id = ds.FieldDefs().AddFieldDef();
  id.Name = u"ID";
  id.DataType = ftLargeint;
  id.Attributes << faRequired;
  TFieldDef& amount = ds.FieldDefs().AddFieldDef();
  amount.Name = u"AMOUNT";
  amount.DataType = ftBCD;
  amount.Size = 2;
  amount.Precision = 10;
  ds.FieldDefs().Add(u"NOTE", ftWideString, 30);
  ds.FieldDefs().Items(2).Attributes << faReadonly << faHiddenCol;
  // FieldNo counts from 1, while Items counts from 0.
  EXPECT_EQ(ds.FieldDefs().Items(2).FieldNo, 3);
  EXPECT_EQ(ds.FieldDefs().IndexOf(u"amount"), 1);
  ds.Open();
  ASSERT_EQ(ds.FieldCount(), 3);
  // True because no field was created before Open, so all three come from the defs.
  EXPECT_TRUE(ds.DefaultFields());
  EXPECT_TRUE(ds.FieldByName(u"ID")->Required());
  EXPECT_EQ(static_cast<TBCDField*>(ds.FieldByName(u"AMOUNT"))->Precision(), 10);
  EXPECT_EQ(ds.FieldByName(u"AMOUNT")->Size(), 2);
  EXPECT_TRUE(ds.FieldByName(u"NOTE")->ReadOnly());
  EXPECT_FALSE(ds.FieldByName(u"NOTE")->Visible());
  // Looks up by the def's number, not by the position in the field list; the two part once fields
  // are reordered.
  EXPECT_EQ(ds.FieldByNumber(2), ds.FieldByName(u"AMOUNT"));
  // Writes go by the def, whatever the order of the fields.
  ds.FieldByName(u"NOTE")->SetIndex(0);
  EXPECT_EQ(ds.Fields(0)->FieldName(), u"NOTE");
  EXPECT_EQ(ds.Fields(1)->FieldName(), u"ID");
  ds.Append();
  // The shift binds tighter than the or, so this is 2^53 + 1, a value that a double cannot hold.
  ds.FieldByName(u"ID")->SetAsLargeInt(1LL << 53 | 1);
  ds.FieldByName(u"AMOUNT")->SetAsString(u"7.25");
  ds.Post();
  // ID now sits at index 1 behind NOTE, yet number 1 still finds it and its value.
  EXPECT_EQ(ds.FieldByNumber(1)->AsLargeInt(), 1LL << 53 | 1);
  // Several names joined by ";" give an array Variant in the order asked for, so element 1 is
  // AMOUNT.
  EXPECT_EQ(ds.FieldValues(u"ID;AMOUNT").GetElement(1).ToUnicodeString(), u"7.25");
  System::Classes::TStringList names;
  ds.GetFieldNames(&names);
  // Names follow the current field order, not that of the defs.
  EXPECT_EQ(names.CommaText(), u"NOTE,ID,AMOUNT");
  // Back: a copy of the defs makes the same fields elsewhere.
  TDataSet other(nullptr);
  other.FieldDefs().Assign(ds.FieldDefs());
  other.Open();
  EXPECT_EQ(other.FieldCount(), 3);
  EXPECT_EQ(other.FieldByName(u"AMOUNT")->ClassName(), u"TBCDField");
  ds.Close();
  EXPECT_EQ(ds.FieldCount(), 0) << "automatic fields go at close";

  TIndexDefs idx;
  idx.Add(u"PK", u"ID", TIndexOptions() << ixPrimary << ixUnique);
  idx.Add(u"BYNAME", u"NAME;CITY", TIndexOptions() << ixCaseInsensitive);
  EXPECT_TRUE(idx.Find(u"pk").Options.Contains(ixUnique));
  EXPECT_THROW(idx.Find(u"nope"), EDatabaseError);
  // The leading field of "NAME;CITY" is enough to find the index.
  EXPECT_EQ(idx.GetIndexForFields(u"NAME", true), &idx.Items(1));
  // No match gives a null pointer here, whereas Find throws for an unknown name.
  EXPECT_EQ(idx.GetIndexForFields(u"CITY", false), nullptr);
  TIndexDefs copy;
  copy.Assign(idx);
  EXPECT_EQ(copy.Count(), 2);
}

TEST(FieldParams, SizeBlobDateCurrencyAndAssign) {
  TParam p(u"P");
  p.SetAsCurrency(System::Sysutils::StrToCurr(u"12.3456", System::Sysutils::TFormatSettings::Invariant()));
  EXPECT_EQ(p.DataType(), ftCurrency);
  // Val is the amount times 10000 as an integer, so 12.3456 is 123456.
  EXPECT_EQ(p.AsCurrency().Val, 123456);
  p.SetAsBlob(System::TBytes({1, 2, 3}));
  EXPECT_EQ(p.AsBlob().Length(), 3);
  // Set by hand to see that neither the date written next nor Assign resets it.
  p.SetSize(3);
  p.SetAsDateTime(System::Sysutils::EncodeDate(2020, 1, 2));
  TParam q(u"Q");
  // Copies type, size and value, but the target keeps its own name.
  q.Assign(p);
  EXPECT_EQ(q.Name(), u"Q");
  EXPECT_EQ(q.DataType(), ftDateTime);
  EXPECT_EQ(q.Size(), 3);
  EXPECT_EQ(q.AsDateTime().Val, System::Sysutils::EncodeDate(2020, 1, 2).Val);
  q.SetAsLargeInt(1LL << 62);
  EXPECT_EQ(q.AsLargeInt(), 1LL << 62);
}

}  // namespace

namespace {

// Only fields with a stored value can be modified; the collection view lists the fields.
TEST(FieldCollection, CanModifyAndTheFieldsView) {
  TDataSet ds(nullptr);
  // Only A and B get defs; C and D are calculated and lookup fields, which have no stored column
  // to bind to.
  ds.FieldDefs().Add(u"A", ftInteger);
  ds.FieldDefs().Add(u"B", ftInteger);
  for (auto [name, kind] : {std::pair{u"A", fkData}, {u"B", fkInternalCalc}, {u"C", fkCalculated},
                            {u"D", fkLookup}}) {
    TField* f = CreateFieldOfType(ftInteger, &ds);
    f->SetFieldName(name);
    f->SetFieldKind(kind);
    f->SetDataSet(&ds);
  }
  ds.Open();
  struct Case {
    const char16_t* name;
    bool canModify;
  } cases[] = {{u"A", true}, {u"B", true}, {u"C", false}, {u"D", false}};
  // The dataset is open but no record is being edited, so CanModify tells whether a field may be
  // changed, not whether it is being changed.
  for (const Case& c : cases) EXPECT_EQ(ds.FieldByName(c.name)->CanModify(), c.canModify);
  ds.FieldByName(u"A")->SetReadOnly(true);
  // ReadOnly takes the permission away even from a data field.
  EXPECT_FALSE(ds.FieldByName(u"A")->CanModify());

  TFields* fields = ds.Fields();
  EXPECT_EQ(fields->DataSet(), &ds);
  EXPECT_EQ(fields->Count(), 4);
  EXPECT_EQ(fields->Fields(2), ds.FieldByName(u"C"));
  EXPECT_EQ((*fields)[3], ds.FieldByName(u"D"));
  EXPECT_EQ(fields->IndexOf(ds.FieldByName(u"B")), 1);
  // A null field is simply not found; it is not an error.
  EXPECT_EQ(fields->IndexOf(nullptr), -1);
  EXPECT_EQ(fields->FindField(u"c"), ds.FieldByName(u"C"));
  EXPECT_THROW(fields->FieldByName(u"Z"), EDatabaseError);
  // With four fields the last index is 3. A bad index raises a list error, while an unknown name
  // raises a database error.
  EXPECT_THROW(fields->Fields(4), System::Classes::EListError);
}

}  // namespace
