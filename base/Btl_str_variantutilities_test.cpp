/*
 * Pins what the variant functions return for each type code, mostly through tables of named rows
 * run by a loop that passes the row name to gtest. Results are compared as UTF-8 strings or plain
 * numbers. The fixture holds the decimal separator at ",", which separates outputs that follow the
 * regional setting from those that must use a point. Conversions that can fail start from a
 * sentinel or default, so a failed call is told apart from a real zero.
 */
#include "base/Btl_str_variantutilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Btl_datetimeutilities.h"
#include "base/Btl_str_csetdecimalseparator.h"

namespace {

using System::Currency;
using System::TDateTime;
using System::UnicodeString;
using System::Variant;
namespace SV = System::Variants;

// Converts to a std::string so that gtest can compare and print it. The characters are copied
// before the temporary UTF8String dies at the end of the return expression.
std::string S(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

// The decimal is magnitude / 10^scale with the sign apart, because the magnitude is unsigned:
// Dec(1250, 2, true) is -12.50 and Dec(5, 3, false) is 0.005.
Variant Dec(uint64_t magnitude, int scale, bool negative) {
  return SV::VarDecimalCreate(magnitude, System::Byte(scale), negative);
}

// Every test runs under the regional separator "," unless it sets another.
class VariantUtil : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so the separator is in force before the test
  // body starts, including while its case tables are built.
  BTL::CSetDecimalSeparator comma_{','};
};

// A row with ok false carries 0 in expected only as a filler; the loop then checks for its
// sentinel instead.
struct IntCase {
  const char* name;
  Variant value;
  bool ok;
  int expected;
};

TEST_F(VariantUtil, ToIntByTypeCode) {
  // Rows worth tracing: 2.5 gives 2 and -12.50 gives -12 because halves go to the even neighbour,
  // while -2.7 gives -3. The Int64 row holds 2^32 + 1 = 4294967297, whose low 32 bits are 1.
  // Shortint and Word fail although their values would fit an int: the type code decides, not the
  // value.
  const std::vector<IntCase> cases = {
      {"empty", Variant(), true, 0},
      {"null", SV::Null(), true, 0},
      {"smallint", Variant(short(-7)), true, -7},
      {"integer", Variant(42), true, 42},
      {"double rounds half to even", Variant(2.5), true, 2},
      {"double", Variant(-2.7), true, -3},
      {"currency", Variant(Currency(12)), true, 12},
      {"boolean true", Variant(true), true, -1},
      {"byte", Variant((unsigned char)200), true, 200},
      {"longword", Variant(7u), true, 7},
      {"int64 low bits", Variant((long long)((1LL << 32) + 1)), true, 1},
      {"decimal with scale and sign", Dec(1250, 2, true), true, -12},
      {"text", Variant(u"12"), true, 12},
      {"text with blanks", Variant(u" -12 "), true, -12},
      {"text 1.5", Variant(u"1.5"), false, 0},
      {"text 12abc", Variant(u"12abc"), false, 0},
      {"empty text", Variant(u""), false, 0},
      {"date", Variant(TDateTime(3.0)), false, 0},
      {"shortint", Variant((signed char)-3), false, 0},
      {"word", Variant((unsigned short)3), false, 0},
      {"array", SV::VarArrayOf({Variant(1)}), false, 0},
  };
  for (const auto& c : cases) {
    // No successful row expects 99, so finding 99 afterwards proves that a failed call left the
    // result alone.
    int v = 99;
    EXPECT_EQ(BTL::ToInt(c.value, v), c.ok) << c.name;
    EXPECT_EQ(v, c.ok ? c.expected : 99) << c.name;
    EXPECT_EQ(BTL::ToIntDef(c.value, 99), c.ok ? c.expected : 99) << c.name;
  }
  // The first two defaults are the opposite of the expected answer, so returning the default by
  // mistake would show. "x" is no integer and therefore does yield its default.
  EXPECT_TRUE(BTL::ToBoolDef(Variant(u"2"), false));
  EXPECT_FALSE(BTL::ToBoolDef(Variant(u"0"), true));
  EXPECT_TRUE(BTL::ToBoolDef(Variant(u"x"), true));
}

TEST_F(VariantUtil, RaisingFormsCarryTheirMessages) {
  try {
    BTL::ToInt(Variant(TDateTime(1.0)));
    // Reached only when nothing was thrown. FAIL() records the failure and returns from the test;
    // it does not throw, so the handler below never sees it.
    FAIL();
  } catch (const System::Sysutils::EConvertError& e) {
    EXPECT_EQ(S(e.Message), "Variant-To-Int-Convert-Error, invalid type.");
  }
  try {
    BTL::ToInt64(Variant(u"abc"));
    FAIL();
  } catch (const System::Sysutils::EConvertError& e) {
    EXPECT_EQ(S(e.Message), "Variant-To-Int64-Convert-Error, invalid type.");
  }
  // 2^40 and -5000000000 lie outside the int range, so a detour through the 32-bit conversion
  // would change them.
  EXPECT_EQ(BTL::ToInt64(Variant((long long)1 << 40)), (long long)1 << 40);
  EXPECT_EQ(BTL::ToInt64(Dec(5000000000ULL, 0, true)), -5000000000LL);
  EXPECT_EQ(BTL::ToInt64Def(Variant(u"9000000000"), 0), 9000000000LL);
  EXPECT_EQ(BTL::ToInt64Def(Variant(u"1.5"), -1), -1);
  // The literal 5 is an int and would fit an Integer variant; the result must be Int64 regardless
  // of size.
  EXPECT_EQ(SV::VarType(BTL::ToVariant(5)), System::varInt64);
}

TEST_F(VariantUtil, DoublesCurrenciesAndDates) {
  double d = -1;
  EXPECT_FALSE(BTL::VarToDouble(Variant(), d));
  EXPECT_FALSE(BTL::VarToDouble(SV::Null(), d));
  // Checked after both failures: d still holds its start value, so neither Empty nor Null wrote a
  // 0.
  EXPECT_EQ(d, -1);
  // The point is accepted although the regional separator is "," here.
  EXPECT_TRUE(BTL::VarToDouble(Variant(u"1.5"), d));
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(BTL::VarToDoubleDef(Dec(1250, 2, true), 0), -12.5);
  EXPECT_EQ(BTL::ToDoubleDef(Variant(TDateTime(2.25)), 0), 2.25);
  // The plain conversion refuses a unit and gives the default 0; the same text gives 4700 through
  // VarWithUnitToDouble below.
  EXPECT_EQ(BTL::VarToDoubleDef(Variant(u"4.7 k"), 0), 0);
  EXPECT_EQ(BTL::VarToDoubleDef(Variant((unsigned short)3), 7), 7);

  double u = 0;
  EXPECT_TRUE(BTL::VarWithUnitToDouble(Variant(u"4.7 k"), u));
  // 4.7 has no exact binary form, so the product with 1000 is compared within a few units in the
  // last place rather than exactly.
  EXPECT_DOUBLE_EQ(u, 4700);
  EXPECT_TRUE(BTL::VarWithUnitToDouble(Variant(3), u));
  EXPECT_EQ(u, 3);

  // A single keeps its fraction as a currency.
  EXPECT_EQ(BTL::VarToCurrencyDef(Variant(1.5f), Currency()).Val, 15000);
  // Val is the raw integer of a Currency, the amount times 10000: 7 is 70000 and 2.25 is 22500.
  // Comparing it avoids any floating-point rounding.
  EXPECT_EQ(BTL::VarToCurrencyDef(Variant(7), Currency()).Val, 70000);
  EXPECT_EQ(BTL::VarToCurrencyDef(Variant(u"2,25"), Currency()).Val, 22500);
  EXPECT_EQ(BTL::VarToCurrencyDef(Variant(u"abc"), Currency(1)).Val, 10000);
  EXPECT_EQ(BTL::VarToCurrencyDef(Variant(TDateTime(1.0)), Currency(1)).Val, 10000);

  // Read as a day number, not as a date text. The default -1.0 differs from each converted value
  // here, so it marks the failures in the last two lines.
  EXPECT_EQ(double(BTL::VarToDateTimeDef(Variant(u"2.5"), TDateTime(-1.0))), 2.5);
  EXPECT_EQ(double(BTL::VarToDateTimeDef(Variant(3), TDateTime(-1.0))), 3.0);
  EXPECT_EQ(double(BTL::VarToDateTimeDef(Variant(u"no date"), TDateTime(-1.0))), -1.0);
  EXPECT_EQ(double(BTL::VarToDateTimeDef(SV::Null(), TDateTime(-1.0))), -1.0);
}

TEST_F(VariantUtil, DateTextsAndDateLiterals) {
  const TDateTime day = System::Sysutils::EncodeDate(2024, 3, 17);
  // Writes and reads the date with the same regional settings, so the check does not depend on the
  // date format of the machine.
  EXPECT_EQ(double(BTL::VarToDateTimeDef(Variant(System::Sysutils::DateToStr(day)), TDateTime(-1.0))), double(day));
  EXPECT_EQ(S(BTL::VarToSqlValue(Variant(day))), "'2024-03-17'");
  // Only the date part: the literal is compared with DATE columns.
  EXPECT_EQ(S(BTL::VarToSqlValue(Variant(TDateTime(double(day) + 0.75)))), "'2024-03-17'");
  EXPECT_EQ(S(BTL::VarToSqlValue(Variant(TDateTime(45356.75)))), "'2024-03-05'");
  // 0.999999 of a day is less than a tenth of a second before midnight; the literal must stay on 5
  // March and not round up to the 6th.
  EXPECT_EQ(S(BTL::VarToSqlValue(Variant(TDateTime(45356.999999)))), "'2024-03-05'");
  // For contrast, the date-time function keeps the time: 0.75 of a day is 18 hours.
  EXPECT_EQ(S(BTL::GetSQLDateTimeString(TDateTime(45356.75), true)), "'2024-03-05 18:00:00.000'");
}

TEST_F(VariantUtil, Texts) {
  struct Case {
    const char* name;
    Variant value;
    const char* text;  // null: fails
  };
  const TDateTime noon = TDateTime(double(System::Sysutils::EncodeDate(2024, 3, 17)) + 0.5);
  // Must outlive the table below, which stores only the pointer from c_str().
  const std::string noonDate = S(System::Sysutils::DateToStr(noon));
  // The UInt64 row is 2^64 - 1, which would print as -1 if it passed through a signed type. The
  // decimal keeps its trailing zero, since its scale is 2, and takes the regional comma.
  const std::vector<Case> cases = {
      {"empty", Variant(), nullptr},
      {"null", SV::Null(), nullptr},
      {"boolean", Variant(true), nullptr},
      {"byte", Variant((unsigned char)1), nullptr},
      {"integer", Variant(-42), "-42"},
      {"double", Variant(1.5), "1,5"},
      {"int64", Variant((long long)-9000000000LL), "-9000000000"},
      {"uint64", Variant((unsigned long long)18446744073709551615ULL), "18446744073709551615"},
      {"decimal", Dec(1250, 2, true), "-12,50"},
      {"text", Variant(u"a b"), "a b"},
      {"date without its time", Variant(noon), noonDate.c_str()},
  };
  for (const auto& c : cases) {
    UnicodeString t = u"unchanged";
    EXPECT_EQ(BTL::VarToStr(c.value, t), c.text != nullptr) << c.name;
    // A failing row has a null text, which must not reach a comparison with std::string.
    if (c.text) {
      EXPECT_EQ(S(t), c.text) << c.name;
    }
    EXPECT_EQ(S(BTL::VarToStrDef(c.value, u"?")), c.text ? c.text : "?") << c.name;
  }
}

TEST_F(VariantUtil, SqlLiterals) {
  struct Case {
    const char* name;
    Variant value;
    bool ok;
    const char* literal;
  };
  // Numbers need a point whatever the regional separator, as a comma would split one SQL value
  // into two. NaN has no SQL numeral and becomes NULL. Dec(5, 3, false) needs zeros filled in
  // after the point to give 0.005.
  const std::vector<Case> cases = {
      {"null", SV::Null(), true, "NULL"},
      {"empty", Variant(), true, "NULL"},
      {"text", Variant(u"O'Neil"), true, "'O''Neil'"},
      {"8-bit text", Variant(System::AnsiString("x")), true, "'x'"},
      {"double under ','", Variant(1.5), true, "1.5"},
      {"currency", Variant(Currency(2.25)), true, "2.25"},
      {"int64", Variant((long long)-9000000000LL), true, "-9000000000"},
      {"integer", Variant(7), true, "7"},
      {"true", Variant(true), true, "1"},
      {"false", Variant(false), true, "0"},
      {"byte", Variant((unsigned char)200), true, "200"},
      {"decimal", Dec(1250, 2, true), true, "-12.50"},
      {"small decimal", Dec(5, 3, false), true, "0.005"},
      {"not a number", Variant(std::nan("")), true, "NULL"},
      {"array", SV::VarArrayOf({Variant(1)}), false, ""},
  };
  for (const auto& c : cases) {
    // Unlike VarToStr, a failure here overwrites the result: the array row expects an empty text,
    // not "unchanged".
    UnicodeString t = u"unchanged";
    EXPECT_EQ(BTL::VarToSqlValue(c.value, t), c.ok) << c.name;
    EXPECT_EQ(S(t), c.literal) << c.name;
    EXPECT_EQ(S(BTL::VarToSqlValue(c.value)), c.literal) << c.name;
  }
}

TEST_F(VariantUtil, TypeTests) {
  EXPECT_TRUE(BTL::IsNullOrEmpty(Variant()));
  EXPECT_TRUE(BTL::IsNullOrEmpty(SV::Null()));
  EXPECT_FALSE(BTL::IsNullOrEmpty(Variant(0)));
  EXPECT_TRUE(BTL::IsIntType(Variant((long long)1)));
  // Accepted here although ToInt refuses the same text, so a true answer for a text does not
  // promise that the conversion succeeds.
  EXPECT_TRUE(BTL::IsIntType(Variant(u"12abc")));
  // 1200 with scale 2 is 12.00 and has no fraction; 1250 is 12.50 and has one. A Double is refused
  // even when its value is whole.
  EXPECT_TRUE(BTL::IsIntType(Dec(1200, 2, false)));
  EXPECT_FALSE(BTL::IsIntType(Dec(1250, 2, false)));
  EXPECT_FALSE(BTL::IsIntType(Variant(1.0)));
  EXPECT_TRUE(BTL::IsFloatType(Variant(1.0f)));
  EXPECT_TRUE(BTL::IsFloatType(Variant(u"3.25")));
  EXPECT_FALSE(BTL::IsFloatType(Variant(true)));
  EXPECT_FALSE(BTL::IsFloatType(Variant(u"abc")));
  EXPECT_TRUE(BTL::IsStringType(Variant(System::AnsiString("a"))));
  EXPECT_FALSE(BTL::IsStringType(Variant(1)));
}

TEST_F(VariantUtil, CompareAndEquality) {
  const Variant null = SV::Null();
  EXPECT_EQ(BTL::Compare(null, Variant(5)), -1);
  EXPECT_EQ(BTL::Compare(Variant(5), null), 1);
  EXPECT_EQ(BTL::Compare(null, null), 0);
  EXPECT_EQ(BTL::Compare(Variant(3), Variant(7)), -1);
  EXPECT_EQ(BTL::Compare(Variant(7.5), Variant(3)), 1);
  EXPECT_EQ(BTL::Compare(Variant(u"b"), Variant(u"a")), 1);
  EXPECT_EQ(BTL::Compare(Variant(2), Variant(2.0)), 0);

  // The arrays differ only in the middle element, so comparing just the lengths or the ends would
  // wrongly call them equal.
  System::TBytes a{1, 2, 3}, b{1, 9, 3};
  EXPECT_FALSE(BTL::AreEqual(SV::BytesToVar(a), SV::BytesToVar(b)));
  EXPECT_TRUE(BTL::AreEqual(SV::BytesToVar(a), SV::BytesToVar(System::TBytes{1, 2, 3})));
  EXPECT_FALSE(BTL::AreEqual(SV::BytesToVar(a), SV::BytesToVar(System::TBytes{1, 2})));
  EXPECT_FALSE(BTL::AreEqual(SV::BytesToVar(a), Variant(1)));
  EXPECT_TRUE(BTL::AreEqual(Variant(4), Variant(u"4")));
  const Variant same = SV::VarArrayOf({Variant(1)});
  EXPECT_TRUE(BTL::AreEqual(same, same));
}

TEST_F(VariantUtil, TypedTextsReadBack) {
  struct Case {
    const char* name;
    Variant value;
    const char* text;
    System::TVarType backType;
  };
  // The number before the colon is the variant's type code. Doubles are written with the regional
  // separator, currencies, dates and decimals with a point. A tab in a text becomes character 1
  // followed by "*" and is restored on reading. Some types change on the way back: a decimal with
  // scale 0 returns as Int64, and true returns as the Integer -1.
  const std::vector<Case> cases = {
      {"empty", Variant(), "0:", System::varEmpty},
      {"null", SV::Null(), "1:", System::varNull},
      {"integer", Variant(42), "3:42", System::varInteger},
      {"boolean", Variant(true), "11:-1", System::varInteger},
      {"byte", Variant((unsigned char)9), "17:9", System::varInteger},
      {"double, current separator", Variant(2.5), "5:2,5", System::varDouble},
      {"currency", Variant(Currency(2.5)), "6:2.5", System::varCurrency},
      {"date", Variant(TDateTime(45000.25)), "7:45000.25", System::varDate},
      {"int64", Variant((long long)-9000000000LL), "20:-9000000000", System::varInt64},
      {"big uint64", Variant((unsigned long long)18446744073709551615ULL), "21:18446744073709551615",
       System::varUInt64},
      {"decimal", Dec(1250, 2, true), "14:-12.50", System::varDecimal},
      {"whole decimal", Dec(17, 0, false), "14:17", System::varInt64},
      {"text", Variant(u"a\tb"), "258:a\x01*b", System::varString},
  };
  for (const auto& c : cases) {
    const UnicodeString t = BTL::VarToVStr(c.value);
    EXPECT_EQ(S(t), c.text) << c.name;
    const Variant back = BTL::VStrToVar(t);
    EXPECT_EQ(SV::VarType(back), c.backType) << c.name;
    // Empty and Null carry no value to compare; the type check above already covers them.
    if (!c.value.IsEmpty() && !c.value.IsNull()) {
      EXPECT_TRUE(BTL::AreEqual(back, c.value)) << c.name;
    }
  }
  EXPECT_TRUE(BTL::VStrToVar(u"no colon").IsNull());
  // A known code with an unreadable value raises, whereas an unreadable code, as in the next line,
  // gives Null.
  EXPECT_THROW(BTL::VStrToVar(u"3:abc"), System::Sysutils::EConvertError);
  EXPECT_EQ(SV::VarType(BTL::VStrToVar(u"x:1")), System::varNull);
}

TEST_F(VariantUtil, BestFittingValues) {
  struct Case {
    const char* text;
    System::TVarType type;
    const char* value;  // VarToVStr of the result
  };
  // 2147483648 is one above the largest 32-bit integer and needs Int64, while -2147483648 is the
  // smallest and still fits Integer. "$1F" is hexadecimal, 1 * 16 + 15 = 31. "3.25" is read with a
  // point but shown as "3,25", because VarToVStr writes doubles with the regional separator.
  const std::vector<Case> best = {
      {"2147483648", System::varInt64, "20:2147483648"},
      {"-2147483648", System::varInteger, "3:-2147483648"},
      {" 12 ", System::varInteger, "3:12"},
      {"$1F", System::varInteger, "3:31"},
      {"3.25", System::varDouble, "5:3,25"},
      {"", System::varNull, "1:"},
      {"abc", System::varUString, "258:abc"},
      {"x12", System::varUString, "258:x12"},
      {"true", System::varUString, "258:true"},
  };
  for (const auto& c : best) {
    const Variant v = BTL::StringToBestVariant(UnicodeString(c.text));
    EXPECT_EQ(SV::VarType(v), c.type) << c.text;
    EXPECT_EQ(S(BTL::VarToVStr(v)), c.value) << c.text;
  }
  // The words are matched by exact case: "true" becomes 1, but "True" stays a text.
  const std::vector<Case> property = {
      {"true", System::varInteger, "3:1"},      {"false", System::varInteger, "3:0"},
      {"True", System::varUString, "258:True"}, {"null", System::varNull, "1:"},
      {"", System::varNull, "1:"},              {"7", System::varInteger, "3:7"},
  };
  for (const auto& c : property) {
    const Variant v = BTL::StringToBestPropertyValue(UnicodeString(c.text));
    EXPECT_EQ(SV::VarType(v), c.type) << c.text;
    EXPECT_EQ(S(BTL::VarToVStr(v)), c.value) << c.text;
  }
  EXPECT_EQ(BTL::ToPropertyIntDef(Variant(u"true"), 5), 1);
  // "maybe" stays a text, which ToIntDef cannot convert, so the default comes back.
  EXPECT_EQ(BTL::ToPropertyIntDef(Variant(u"maybe"), 5), 5);
  EXPECT_EQ(BTL::ToPropertyIntDef(Variant(2.0), 5), 2);
}

TEST_F(VariantUtil, BytesAndSums) {
  EXPECT_TRUE(BTL::BytesToVar(System::TBytes()).IsNull());
  EXPECT_EQ(BTL::VarToBytes(SV::Null()).Length(), 0);
  // An array of variants is not a byte array, even if its elements are small integers, and gives
  // no bytes.
  EXPECT_EQ(BTL::VarToBytes(SV::VarArrayOf({Variant(1)})).Length(), 0);
  const auto bytes = BTL::VarToBytes(BTL::BytesToVar(System::TBytes{0, 255, 7}));
  ASSERT_EQ(bytes.Length(), 3);
  EXPECT_EQ(bytes[1], 255);

  // The bounds are 1..2 here, while the returned bytes count from 0: element 1 must arrive at
  // b2[0].
  Variant shifted = SV::VarArrayCreate({1, 2}, System::varByte);
  shifted.PutElement(1, Variant(4));
  shifted.PutElement(2, Variant(5));
  const auto b2 = BTL::VarToBytes(shifted);
  ASSERT_EQ(b2.Length(), 2);
  EXPECT_EQ(b2[0], 4);

  EXPECT_EQ(int(BTL::ForEeachVar_Sum(SV::VarArrayOf({Variant(5)}))), 5);
  EXPECT_EQ(int(BTL::ForEeachVar_Sum(SV::VarArrayOf({Variant(1), Variant(2), Variant(3)}))), 6);
  EXPECT_EQ(int(BTL::ForEeachVar_Sum(Variant(7))), 7);
  // Bounds 0..-1 make an array without elements. Its sum must be an Integer 0, not Empty or Null,
  // which is why the type is checked as well as the value.
  const Variant none = SV::VarArrayCreate({0, -1}, System::varVariant);
  const Variant zero = BTL::ForEeachVar_Sum(none);
  EXPECT_EQ(SV::VarType(zero), System::varInteger);
  EXPECT_EQ(int(zero), 0);
}

}  // namespace
