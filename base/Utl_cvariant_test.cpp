/*
 * Checks the tagged value and its list type against expected results: conversions, text forms,
 * exchange with the platform's Variant, ownership of texts and arrays, and the memory layout.
 * Small helpers reduce results to std::string, so a written form, a raised message and a converted
 * text are all compared the same way. Tables drive the wide checks, one row per source value, and
 * hand-written sequences cover aliasing, where a value is read from the container being changed.
 * Apart from the layout test, the tests run under a fixture that puts a decimal comma in place
 * first, and the expected texts depend on it.
 */
#include "base/Utl_cvariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Utl_cvariants.h"
#include "io/Btl_strm_iostream.h"

namespace {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;
using System::Variant;
using UTL::CVariant;
using UTL::CVariants;
namespace SV = System::Variants;

// Goes through UTF-8 so that wide results can be compared with narrow literals. The characters are
// copied into the std::string before the temporary dies; a text with an embedded NUL would be cut
// there.
std::string S(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

std::string Written(const CVariant& v) {
  BTL::COutStream out;
  v.WriteTo(out);
  return out.str(0).c_str();
}

std::string Written(const CVariants& v) {
  BTL::COutStream out;
  v.WriteTo(out);
  return out.str(0).c_str();
}

// Catches EVariantError alone, so an exception of another type still fails the test. The marker
// returned at the end differs from the expected messages, so a conversion that wrongly succeeds
// shows up as a mismatch.
std::string EVariantText(auto&& f) {
  try {
    f();
  } catch (const System::Sysutils::EVariantError& e) {
    return S(e.Message);
  }
  return "<nothing raised>";
}

// CreateArray runs even when there are no items, so Array({}) is an array of count 0 and not Null.
CVariant Array(std::initializer_list<CVariant> items) {
  CVariant v;
  v.CreateArray();
  for (const auto& i : items) v.AddItem(i);
  return v;
}

// One cell of a conversion table: a value means convert() must return it, nullopt means convert()
// must raise exactly the given message. T comes from the optional, so the lambda may return any
// type comparable with it.
template <class T, class F>
void ExpectConversion(const std::optional<T>& expected, F convert, const char* error) {
  if (expected) {
    EXPECT_EQ(convert(), *expected);
  } else {
    EXPECT_EQ(EVariantText(convert), error);
  }
}

class CVariantTest : public ::testing::Test {
 protected:
  // As a fixture member it is constructed before each test body and outlives it. Texts such as
  // "2,9" for 2.9 rely on it, while the stream form keeps the dot, as in "1.5".
  BTL::CSetDecimalSeparator comma_{','};
};

// One row per source value: what each raising conversion gives (nullopt: it raises).
struct Row {
  const char* name;
  CVariant value;
  std::optional<bool> b;
  std::optional<int> i;
  std::optional<long long> i64;
  std::optional<double> d;
  // Days as a plain double. Rows holding a text are not compared on this column, so their nullopt
  // is no expectation.
  std::optional<double> dt;
  // The same text is expected of ToString and ToAString; nullopt means all three raise.
  std::optional<std::string> text;  // ToWString, UTF-8
};

TEST_F(CVariantTest, ConversionTable) {
  const auto none = std::nullopt;
  // Narrowing to int keeps the low 32 bits: 2^32 + 1 gives 1, and 4294967298.5 is cut to
  // 4294967298 and then gives 2. An array of one element converts as that element, except to a
  // date; with no element or two, every column raises. The text " 1" reads as the number 1 but is
  // no bool.
  const std::vector<Row> rows = {
      {"null", CVariant(), false, 0, 0, 0.0, 0.0, ""},
      {"true", CVariant(true), true, 1, 1, 1.0, none, "1"},
      {"false", CVariant(false), false, 0, 0, 0.0, none, "0"},
      {"int", CVariant(-7), true, -7, -7, -7.0, -7.0, "-7"},
      {"int 0", CVariant(0), false, 0, 0, 0.0, 0.0, "0"},
      {"int64 2^32+1", CVariant((long long)((1LL << 32) + 1)), true, 1, (1LL << 32) + 1, 4294967297.0,
       4294967297.0, "4294967297"},
      {"double 2.9", CVariant(2.9), true, 2, 2, 2.9, 2.9, "2,9"},
      {"double -2.9", CVariant(-2.9), true, -2, -2, -2.9, -2.9, "-2,9"},
      {"double beyond int", CVariant(4294967298.5), true, 2, 4294967298LL, 4294967298.5, 4294967298.5,
       "4294967298,5"},
      {"double NaN", CVariant(std::nan("")), true, none, none, none, none, "NAN"},
      {"date", CVariant(TDateTime(2.75)), true, 2, 2, 2.75, 2.75, S(System::Sysutils::DateTimeToStr(TDateTime(2.75)))},
      {"text 1", CVariant("1"), true, 1, 1, 1.0, none, "1"},
      {"text 0", CVariant(u"0"), false, 0, 0, 0.0, none, "0"},
      {"text true", CVariant("true"), none, none, none, none, none, "true"},
      {"text 2", CVariant(u"2"), none, 2, 2, 2.0, none, "2"},
      {"text blank 1", CVariant(" 1"), none, 1, 1, 1.0, none, " 1"},
      {"empty text", CVariant(AnsiString()), none, none, none, none, none, ""},
      {"text 2,5", CVariant(u"2,5"), none, 2, 2, 2.5, none, "2,5"},
      {"8-bit text umlaut", CVariant("\xe4"), none, none, none, none, none, "\xc3\xa4"},
      {"array of 7", Array({CVariant(7)}), true, 7, 7, 7.0, none, "7"},
      {"array of two", Array({CVariant(1), CVariant(2)}), none, none, none, none, none, none},
      {"empty array", Array({}), none, none, none, none, none, none},
  };
  for (const auto& r : rows) {
    // The failures inside ExpectConversion report the same source line for every row, so the trace
    // supplies the row's name.
    SCOPED_TRACE(r.name);
    ExpectConversion(r.b, [&] { return r.value.ToBool(); }, "Bool conversion error");
    ExpectConversion(r.i, [&] { return r.value.ToInt(); }, "Int conversion error");
    ExpectConversion(r.i64, [&] { return (long long)r.value.ToInt64(); }, "Int64 conversion error");
    if (std::string(r.name) != "double NaN") {
      ExpectConversion(r.d, [&] { return r.value.ToDouble(); }, "Double conversion error");
      // Date texts are the date utilities' business (tested with them).
      if (r.value.Type() != UTL::vdtAString && r.value.Type() != UTL::vdtWString)
        ExpectConversion(r.dt, [&] { return double(r.value.ToDateTime()); }, "TDateTime conversion error");
    }
    if (r.text) {
      EXPECT_EQ(S(r.value.ToWString()), *r.text);
      EXPECT_EQ(S(r.value.ToString()), *r.text);
      // The 8-bit result is widened before the comparison: byte E4 becomes U+00E4, which S turns
      // into the UTF-8 bytes C3 A4.
      EXPECT_EQ(S(UnicodeString(r.value.ToAString())), *r.text);
    } else {
      // Each method has its own message, so the three raising forms need separate checks.
      EXPECT_EQ(EVariantText([&] { r.value.ToWString(); }), "WStringT conversion error");
      EXPECT_EQ(EVariantText([&] { r.value.ToString(); }), "String conversion error");
      EXPECT_EQ(EVariantText([&] { r.value.ToAString(); }), "AStringT conversion error");
    }
    // The defaulting forms give the default exactly where the raising ones raise.
    EXPECT_EQ(r.value.ToIntDef(55), r.i.value_or(55));
    EXPECT_EQ(r.value.ToInt64Def(55), r.i64.value_or(55));
    EXPECT_EQ(r.value.ToBoolDef(true), r.b.value_or(true));
    EXPECT_EQ(S(r.value.ToStringDef(u"?")), r.text.value_or("?"));
    EXPECT_EQ(S(UnicodeString(r.value.ToStringDefA("?"))), r.text.value_or("?"));
  }
  // NaN converts to double as itself, and is no whole number.
  EXPECT_TRUE(std::isnan(CVariant(std::nan("")).ToDouble()));
  EXPECT_EQ(CVariant(std::nan("")).ToIntDef(5), 5);
  EXPECT_EQ(double(CVariant(true).ToDateTimeDef(TDateTime(9.0))), 9.0);
}

TEST_F(CVariantTest, TextsAsDates) {
  const TDateTime day = System::Sysutils::EncodeDate(2024, 3, 17);
  // The text is produced by the platform's own formatter, so the round trip holds whatever date
  // format is set.
  const UnicodeString dayText = System::Sysutils::DateToStr(day);
  EXPECT_EQ(double(CVariant(dayText).ToDateTime()), double(day));
  EXPECT_EQ(double(CVariant(AnsiString(dayText)).ToDateTime()), double(day));
  // A text that is a plain number is read as a day count: 2 is 1 January 1900.
  EXPECT_EQ(double(CVariant(u"2").ToDateTime()), 2.0);
  // What the date utilities cannot read is no date, not the date 0.
  EXPECT_EQ(EVariantText([] { CVariant(u"no date").ToDateTime(); }), "TDateTime conversion error");
  EXPECT_EQ(double(CVariant("").ToDateTimeDef(TDateTime(5.0))), 5.0);
}

TEST_F(CVariantTest, SimpleStrings) {
  // In the wide row U+00E4 narrows to byte E4 and U+20AC to byte 80, while U+4E00 has no 8-bit
  // counterpart here and becomes a question mark.
  const struct {
    const char* name;
    CVariant value;
    bool ok;
    const char* text;
  } cases[] = {
      {"null clears", CVariant(), true, ""},
      {"bool", CVariant(true), true, "1"},
      {"int", CVariant(-5), true, "-5"},
      {"int64", CVariant((long long)1 << 40), true, "1099511627776"},
      {"double", CVariant(0.5), true, "0,5"},
      {"8-bit", CVariant("abc"), true, "abc"},
      {"wide, narrowed", CVariant(u"\u00e4\u20ac\u4e00"), true, "\xe4\x80?"},
      {"empty text", CVariant(u""), true, ""},
      {"one-element array", Array({CVariant(3)}), true, "3"},
      {"two-element array", Array({CVariant(3), CVariant(4)}), false, "kept"},
  };
  for (const auto& c : cases) {
    // Starting from "kept" exposes both kinds of error: Null succeeds and must clear the target to
    // "", whereas the array of two fails and must leave "kept" untouched.
    UTL::CSimpleString s("kept");
    EXPECT_EQ(c.value.ToValue(s), c.ok) << c.name;
    EXPECT_EQ(std::string(s.c_str()), c.text) << c.name;
  }
  const UTL::CSimpleString text("xy");
  CVariant v(text);
  EXPECT_EQ(v.Type(), UTL::vdtAString);
  EXPECT_EQ(S(v.ToString()), "xy");
  v = UTL::CSimpleString();
  EXPECT_EQ(v.Type(), UTL::vdtAString);
  EXPECT_EQ(v.ToAString().Length(), 0);
  CVariants list;
  list << text;
  // A list writes single brackets; a value that holds a list writes double ones.
  EXPECT_EQ(Written(list), "[\"xy\"]");
}

TEST_F(CVariantTest, ConstructionKinds) {
  EXPECT_EQ(CVariant().Type(), UTL::vdtNull);
  // A bare nullptr would fit both pointer constructors, so the cast selects one.
  EXPECT_EQ(CVariant(static_cast<const char*>(nullptr)).Type(), UTL::vdtNull);
  EXPECT_EQ(CVariant(static_cast<const System::WideChar*>(nullptr)).Type(), UTL::vdtNull);
  EXPECT_EQ(CVariant(AnsiString()).Type(), UTL::vdtAString);
  EXPECT_EQ(CVariant(UnicodeString()).Type(), UTL::vdtWString);
  EXPECT_EQ(CVariant("").Type(), UTL::vdtAString);
  EXPECT_EQ(CVariant((long long)1).Type(), UTL::vdtInt64);
  EXPECT_EQ(CVariant(TDateTime(1.0)).Type(), UTL::vdtDateTime);

  CVariant v = 5;
  // Assignment takes over the type of the right-hand side; the text is not converted to the int
  // that v held before.
  v = "text";
  EXPECT_EQ(v.Type(), UTL::vdtAString);
  v = UnicodeString(u"wide");
  EXPECT_EQ(v.Type(), UTL::vdtWString);
  v = static_cast<const char*>(nullptr);
  EXPECT_EQ(v.Type(), UTL::vdtNull);
  v = (long long)3;
  EXPECT_EQ(v.ToInt(), 3);
  v.Clear();
  EXPECT_EQ(v.Type(), UTL::vdtNull);

  // Embedded characters are kept by length.
  CVariant n;
  // AssignString does not release an old value, which is harmless here because n is still Null.
  // The explicit length 3 carries the text past its NUL; a length found by scanning would be 1.
  n.AssignString("a\0b", 3);
  EXPECT_EQ(n.ToAString().Length(), 3);
}

TEST_F(CVariantTest, DefaultValue) {
  const CVariant v;
  EXPECT_EQ(v.ToInt(), 0);
  EXPECT_FALSE(v.ToBool());
  EXPECT_EQ(S(v.ToString()), "");
  // Null converts successfully to 0, so the default 5 is not used. Defaults stand in for failed
  // conversions, not for missing values.
  EXPECT_EQ(v.ToIntDef(5), 0);
  EXPECT_TRUE(v.IsDouble());
  EXPECT_EQ(Written(v), "NULL");
  EXPECT_EQ(v.GetCount(), 0);
}

TEST_F(CVariantTest, IsDoubleByType) {
  EXPECT_TRUE(CVariant(true).IsDouble());
  EXPECT_TRUE(CVariant(TDateTime(1.0)).IsDouble());
  // Both the dot and the comma are accepted in number texts while the comma is the decimal
  // separator.
  EXPECT_TRUE(CVariant("3.25").IsDouble());
  EXPECT_TRUE(CVariant(u"3,25").IsDouble());
  EXPECT_FALSE(CVariant(u"abc").IsDouble());
  EXPECT_FALSE(Array({CVariant(1)}).IsDouble());
}

TEST_F(CVariantTest, TextForms) {
  // Quotes inside a text are written as they are, without escaping. Each array level adds its own
  // pair of double brackets: 1 followed by an array of "a" gives [[1,[["a"]]]].
  const struct {
    const char* name;
    CVariant value;
    const char* text;
  } cases[] = {
      {"null", CVariant(), "NULL"},
      {"bool", CVariant(true), "1"},
      {"int", CVariant(-42), "-42"},
      {"int64", CVariant((long long)-9000000000LL), "-9000000000"},
      {"double with a dot", CVariant(1.5), "1.5"},
      {"8-bit text, quote kept", CVariant("say \"hi\""), "\"say \"hi\"\""},
      {"wide text", CVariant(u"x y"), "\"x y\""},
      {"empty text", CVariant(""), "\"\""},
      {"array", Array({CVariant(1), CVariant(2)}), "[[1,2]]"},
      {"nested", Array({CVariant(1), Array({CVariant("a")})}), "[[1,[[\"a\"]]]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.value), c.text) << c.name;
  const TDateTime noon(45000.5);
  // Dates are written unquoted in the platform's date-time format, so the expected text is
  // computed at run time.
  EXPECT_EQ(Written(CVariant(noon)), std::string(AnsiString(System::Sysutils::DateTimeToStr(noon)).c_str()));
}

TEST_F(CVariantTest, FromPlatformVariants) {
  struct Case {
    const char* name;
    Variant value;
    UTL::EVariantDataType type;
    // A null pointer skips the text check, as for the arrays, which here have two elements and no
    // single text.
    const char* text;  // ToWString
  };
  // Singles become ints by rounding to nearest: 3.7 gives 4, which rules out truncation, and 2.5
  // gives 2, which rules out rounding halves up. Doubles keep their fraction. 8-bit texts arrive
  // as wide ones.
  const std::vector<Case> cases = {
      {"empty", Variant(), UTL::vdtNull, ""},
      {"null", SV::Null(), UTL::vdtNull, ""},
      {"smallint", Variant(short(-3)), UTL::vdtInt, "-3"},
      {"integer", Variant(70000), UTL::vdtInt, "70000"},
      {"single rounds to an int", Variant(2.5f), UTL::vdtInt, "2"},
      {"single 3.7", Variant(3.7f), UTL::vdtInt, "4"},
      {"double", Variant(2.5), UTL::vdtDouble, "2,5"},
      {"currency", Variant(System::Currency(1.25)), UTL::vdtDouble, "1,25"},
      {"date", SV::VarFromDateTime(TDateTime(3.0)), UTL::vdtDateTime, nullptr},
      {"ole text", SV::VarAsType(Variant(u"o"), System::varOleStr), UTL::vdtWString, "o"},
      {"8-bit text", Variant(AnsiString("a")), UTL::vdtWString, "a"},
      {"unicode text", Variant(u"\u20ac"), UTL::vdtWString, "\xe2\x82\xac"},
      {"boolean", Variant(true), UTL::vdtBool, "1"},
      {"int64", Variant((long long)1 << 40), UTL::vdtInt64, "1099511627776"},
      {"decimal", SV::VarDecimalCreate(12, 0, true), UTL::vdtInt64, "-12"},
      {"array", SV::VarArrayOf({Variant(1), Variant(u"x")}), UTL::vdtVariants, nullptr},
      {"byte array", SV::BytesToVar(System::TBytes{1, 2}), UTL::vdtVariants, nullptr},
  };
  for (const auto& c : cases) {
    const CVariant v(c.value);
    EXPECT_EQ(v.Type(), c.type) << c.name;
    if (c.text) {
      EXPECT_EQ(S(v.ToWString()), c.text) << c.name;
    }
  }
  // Bytes are accepted as array elements, although a lone unsigned char variant is refused below.
  EXPECT_EQ(CVariant(SV::BytesToVar(System::TBytes{1, 2})).GetItem(1).ToInt(), 2);
  EXPECT_EQ(CVariant(SV::VarArrayOf({Variant(1), Variant(u"x")})).GetItem(1).Type(), UTL::vdtWString);

  for (Variant unsupported : {Variant((unsigned char)1), Variant((unsigned short)1), Variant(1u),
                              Variant((signed char)1), Variant((unsigned long long)1)}) {
    EXPECT_EQ(EVariantText([&] { CVariant v(unsupported); }), "Unsupported Variant Type.");
    // The assignment must find out that the kind is unsupported before it gives up the old text;
    // otherwise the failed call would lose "kept".
    CVariant kept(u"kept");
    EXPECT_EQ(EVariantText([&] { kept = unsupported; }), "Unsupported Variant Type.");
    EXPECT_EQ(S(kept.ToString()), "kept");
  }
}

TEST_F(CVariantTest, ToPlatformVariants) {
  EXPECT_TRUE(CVariant().ToVariant().IsNull());
  // A bool leaves as the integer 1, not as a platform boolean, so its type does not survive a
  // round trip.
  const Variant b = CVariant(true).ToVariant();
  EXPECT_EQ(SV::VarType(b), System::varInteger);
  EXPECT_EQ(int(b), 1);
  EXPECT_EQ(SV::VarType(CVariant(5).ToVariant()), System::varInteger);
  EXPECT_EQ(SV::VarType(CVariant((long long)5).ToVariant()), System::varInt64);
  EXPECT_EQ(SV::VarType(CVariant(0.5).ToVariant()), System::varDouble);
  EXPECT_EQ(SV::VarType(CVariant(TDateTime(1.5)).ToVariant()), System::varDate);
  EXPECT_EQ(SV::VarType(CVariant("a").ToVariant()), System::varString);
  EXPECT_EQ(SV::VarType(CVariant(u"a").ToVariant()), System::varUString);

  const Variant a = Array({CVariant(1), CVariant("x")}).ToVariant();
  ASSERT_TRUE(a.IsArray());
  EXPECT_EQ(SV::VarArrayLowBound(a, 1), 0);
  EXPECT_EQ(SV::VarArrayHighBound(a, 1), 1);
  EXPECT_EQ(SV::VarType(a.GetElement(1)), System::varString);
  const Variant conv = CVariant(7);  // the conversion operator
  EXPECT_EQ(int(conv), 7);
}

TEST_F(CVariantTest, ChangeType) {
  CVariant v(5);
  // Changing to an array wraps the old value as the single element, with its type intact.
  v.ChangeType(UTL::vdtVariants);
  ASSERT_EQ(v.Type(), UTL::vdtVariants);
  ASSERT_EQ(v.GetCount(), 1);
  EXPECT_EQ(v.GetItem(0).Type(), UTL::vdtInt);
  EXPECT_EQ(v.GetItem(0).ToInt(), 5);

  CVariant text(u"abc");
  EXPECT_EQ(EVariantText([&] { text.ChangeType(UTL::vdtInt); }), "Int conversion error");
  EXPECT_EQ(text.Type(), UTL::vdtWString);
  EXPECT_EQ(S(text.ToString()), "abc");

  CVariant n;
  // Null is wrapped like any other value, giving one Null element and not an empty array.
  n.ChangeType(UTL::vdtVariants);
  ASSERT_EQ(n.GetCount(), 1);
  EXPECT_EQ(n.GetItem(0).Type(), UTL::vdtNull);

  CVariant d(2.9);
  d.ChangeType(UTL::vdtInt);
  EXPECT_EQ(d.Type(), UTL::vdtInt);
  EXPECT_EQ(d.ToInt(), 2);
  d.ChangeType(UTL::vdtAString);
  EXPECT_EQ(d.Type(), UTL::vdtAString);
  d.ChangeType(UTL::vdtNull);
  EXPECT_EQ(d.Type(), UTL::vdtNull);
  // The way from 0 to false leads through the text "0", which is accepted as a bool; a 2 sent the
  // same way would raise.
  CVariant e(0);
  e.ChangeType(UTL::vdtWString);
  e.ChangeType(UTL::vdtBool);
  EXPECT_EQ(e.Type(), UTL::vdtBool);
  EXPECT_FALSE(e.ToBool());
}

TEST_F(CVariantTest, CopiesOwnTheirTexts) {
  CVariant a("abc");
  CVariant b(a);
  b = "xyz";
  EXPECT_EQ(S(a.ToString()), "abc");
  // The cast to const selects copy assignment. Releasing the target before copying would destroy
  // the text that is about to be read.
  a = std::as_const(a);  // self assignment keeps the text
  EXPECT_EQ(S(a.ToString()), "abc");
  const char* own = a.ToAString().c_str();
  (void)own;

  CVariant arr = Array({CVariant("a"), Array({CVariant(u"b")})});
  CVariant copy = arr;
  // GetItem returns a reference into copy, so the nested array is changed in place. That arr still
  // shows "b" proves that copying goes down through all levels.
  copy.GetItem(1).SetItem(0, CVariant(9));
  EXPECT_EQ(Written(arr), "[[\"a\",[[\"b\"]]]]");
  EXPECT_EQ(Written(copy), "[[\"a\",[[9]]]]");
  // The source lives inside the array that the assignment releases, so it has to be copied out
  // first.
  arr = arr.GetItem(1);  // a value assigned from its own element
  EXPECT_EQ(Written(arr), "[[\"b\"]]");
  // The appended element is a snapshot of the array before the call, so [["b"]] grows to
  // [["b",[["b"]]]] and no cycle arises.
  arr.AddItem(arr);  // and appended to itself
  EXPECT_EQ(Written(arr), "[[\"b\",[[\"b\"]]]]");

  CVariant moved(std::move(copy));
  EXPECT_EQ(copy.Type(), UTL::vdtNull);
  EXPECT_EQ(moved.GetCount(), 2);
  std::vector<CVariant> many;
  // Without a reserve the vector reallocates repeatedly, which moves the values because their move
  // constructor is noexcept. The copies made afterwards must survive the clearing of the
  // originals.
  for (int i = 0; i < 100; ++i) many.emplace_back(UnicodeString(u"text ") + UnicodeString(i));
  std::vector<CVariant> others = many;
  many.clear();
  EXPECT_EQ(S(others[99].ToString()), "text 99");
}

TEST_F(CVariantTest, ElementsTakenFromTheirOwnContainer) {
  // Each of these reads an element of the container it writes to; the sanitizer build
  // catches a use after free or a double free.
  CVariant arr = Array({CVariant(u"first text"), CVariant("second text"), Array({CVariant(u"deep")})});
  // After the two SetItem calls the array is "second text", [["deep"]], [["deep"]]. The next
  // assignment then puts a copy of that whole array into its own slot 2, so the copy must be
  // complete before the old element there is released.
  arr.SetItem(0, arr.GetItem(1));
  arr.SetItem(1, arr.GetItem(2));
  arr.GetItem(2) = arr;
  EXPECT_EQ(Written(arr), "[[\"second text\",[[\"deep\"]],[[\"second text\",[[\"deep\"]],[[\"deep\"]]]]]]");

  CVariants list;
  list << u"a long enough text to live on the heap";
  // list[0] refers into the buffer that an append may replace, so the item must be copied before
  // the old buffer goes. One text plus 40 appends makes 41.
  for (int i = 0; i < 40; ++i) list << list[0];  // appends while the buffer grows
  EXPECT_EQ(list.GetCount(), 41u);
  list.setItem(3, list.getItem(40));
  // Erasing 20 of 41 items leaves 21, which makes index 20 the last one read below.
  list.erase(list.begin(), list.begin() + 20);
  list = std::as_const(list);
  const CVariants copy(list);
  list.clear();
  EXPECT_EQ(S(copy[20].ToString()), "a long enough text to live on the heap");

  CVariant holder;
  holder.SetItems(SV::VarArrayOf({Variant(u"x"), SV::VarArrayOf({Variant(u"y")})}));
  // The source sits two levels down in the array being replaced, so releasing holder first would
  // destroy it.
  holder = holder.GetItem(1).GetItem(0);
  EXPECT_EQ(S(holder.ToString()), "y");
}

TEST_F(CVariantTest, ItemsOfValuesThatAreNoArrays) {
  CVariant i(3);
  // Asking a scalar for its count is allowed and gives 0, while reading or writing an item raises.
  EXPECT_EQ(i.GetCount(), 0);
  EXPECT_EQ(EVariantText([&] { i.GetItem(0); }), "Invalid AVariantImp::GetItem call");
  EXPECT_EQ(EVariantText([&] { i.SetItem(0, CVariant(1)); }), "Invalid AVariantImp::SetItem call");

  const int ints[] = {4, 5, 6};
  // SetItems discards what was there, the int 3 here and the three ints on the next call, and does
  // not append.
  i.SetItems(ints, 3);
  EXPECT_EQ(Written(i), "[[4,5,6]]");
  const double doubles[] = {0.5};
  i.SetItems(doubles, 1);
  EXPECT_EQ(Written(i), "[[0.5]]");
  i.SetItems(SV::VarArrayOf({Variant(1), Variant(2)}));
  EXPECT_EQ(i.GetCount(), 2);
  i.CreateArray();  // an array stays
  EXPECT_EQ(i.GetCount(), 2);
}

TEST(CVariantLayout, HostReadsDataThenStrategy) {
  const CVariant values[2] = {CVariant(41), CVariant((long long)-1)};
  // Reads the raw bytes as the host would; memcpy avoids reading them through a pointer of the
  // wrong type.
  const auto* bytes = reinterpret_cast<const unsigned char*>(values);
  int first;
  std::memcpy(&first, bytes, sizeof first);
  EXPECT_EQ(first, 41);
  const UTL::AVariantImp* imp;
  std::memcpy(&imp, bytes + sizeof(UTL::UVariantData), sizeof imp);
  EXPECT_EQ(imp, CVariant::GetImp(UTL::vdtInt));
  EXPECT_EQ(imp->Type(), UTL::vdtInt);
  long long second;
  // One sizeof(CVariant) further on, the second value's data begins, so this also checks the
  // spacing of values in an array.
  std::memcpy(&second, bytes + sizeof(CVariant), sizeof second);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(CVariant::GetImp(UTL::vdtWString), CVariant::GetImp(UTL::vdtWString));
}

// ---------------------------------------------------------------------------

TEST_F(CVariantTest, ListsBuildAndConvert) {
  // The number reserves room and adds no elements.
  const CVariants reserved(5);
  EXPECT_EQ(reserved.GetCount(), 0u);
  EXPECT_GE(reserved.capacity(), 5u);

  CVariants list;
  list << 1 << "abc" << CVariant() << true << (long long)2 << 0.5 << u"w" << AnsiString("a") << UnicodeString(u"u")
       << Variant(3);
  EXPECT_EQ(list.GetCount(), 10u);
  EXPECT_EQ(list.getItem(3).Type(), UTL::vdtBool);
  list.setItem(3, CVariant(u"t"));
  EXPECT_EQ(list.getItem(3).Type(), UTL::vdtWString);

  CVariants three;
  three << 1 << "abc" << CVariant();
  EXPECT_EQ(Written(three), "[1,\"abc\",NULL]");
  EXPECT_EQ(Written(CVariants()), "[]");

  CVariants dbg;
  dbg << 1 << u"x";
  // The debug text is the count followed by each item's text. An array of two has no single text
  // and shows as a question mark, and Null shows as nothing, which leaves the trailing separator
  // further below.
  EXPECT_EQ(S(dbg.get_DebugInfo()), "[2]; 1; x");
  EXPECT_EQ(S(CVariants().get_DebugInfo()), "[0]");
  dbg << Array({CVariant(1), CVariant(2)}) << CVariant();
  EXPECT_EQ(S(dbg.get_DebugInfo()), "[4]; 1; x; ?; ");

  const int ints[] = {1, 2};
  const double doubles[] = {0.25, 0.5, 1};
  EXPECT_EQ(Written(CVariants(ints, 2)), "[1,2]");
  EXPECT_EQ(Written(CVariants(doubles, 3)), "[0.25,0.5,1]");
  CVariants added(ints, 2);
  // AddItems appends to the two ints, whereas SetItems below replaces everything with one.
  added.AddItems(doubles, 1);
  EXPECT_EQ(Written(added), "[1,2,0.25]");
  added.SetItems(ints, 1);
  EXPECT_EQ(Written(added), "[1]");
}

TEST_F(CVariantTest, ListsFromAndToPlatformArrays) {
  CVariants list;
  // A variant that is no array gives a list of one item.
  list.SetItems(Variant(7));
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list[0].ToInt(), 7);

  // The source array is indexed from 1 to 3, but the list counts from 0, so element 1 must land at
  // index 0.
  Variant shifted = SV::VarArrayCreate({1, 3}, System::varVariant);
  shifted.PutElement(1, Variant(10));
  shifted.PutElement(2, Variant(20));
  shifted.PutElement(3, Variant(30));
  list.SetItems(shifted);
  ASSERT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(list[0].ToInt(), 10);

  Variant out;
  // An empty list still gives an array, with bounds 0 to -1, and not a Null variant.
  CVariants().GetItems(out);
  ASSERT_TRUE(out.IsArray());
  EXPECT_EQ(SV::VarArrayLowBound(out, 1), 0);
  EXPECT_EQ(SV::VarArrayHighBound(out, 1), -1);

  CVariants mixed;
  mixed << true << "a" << 2.5 << Array({CVariant(1)});
  CVariants back;
  // The round trip widens or changes some types: true returns as the int 1 and the 8-bit "a" as a
  // wide text, while the double and the nested array keep theirs.
  back.SetItems(mixed.ToVariant());
  ASSERT_EQ(back.GetCount(), 4u);
  EXPECT_EQ(back[0].Type(), UTL::vdtInt);
  EXPECT_EQ(back[1].Type(), UTL::vdtWString);
  EXPECT_EQ(back[2].Type(), UTL::vdtDouble);
  EXPECT_EQ(back[3].Type(), UTL::vdtVariants);
  EXPECT_EQ(Written(back), "[1,\"a\",2.5,[[1]]]");
}

}  // namespace
