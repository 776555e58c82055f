/*
 * Checks the Variant value type from construction through conversion, comparison, arithmetic and
 * arrays. A fixture puts German settings into the shared FormatSettings before a test body runs
 * and puts the old ones back afterwards, so expected texts use a decimal comma and day-first
 * dates. Many tests hold a table of inputs and expected results, and the loop below it names the
 * failing row by its type, value or number. Failures of the conversions are checked by exception
 * class, and in a few places by the exact message, which a helper turns into a comparable text.
 */
#include "platform/rtl/Rtl_variant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/rtl/Rtl_formatsettings.h"

using namespace System;
using namespace System::Sysutils;

namespace {

// Every test runs with German settings ("," and "dd.mm.yyyy") unless it changes them.
class VariantTest : public ::testing::Test {
 protected:
  // The old settings must be saved before they are overwritten, since FormatSettings is shared by
  // the whole process and later tests would otherwise start from German values.
  void SetUp() override {
    saved_ = FormatSettings;
    FormatSettings = TFormatSettings::Create(u"de-DE");
  }
  // Runs even when an ASSERT ends the test body early, so a test may change DecimalSeparator
  // halfway and leave the cleanup to this method.
  void TearDown() override { FormatSettings = saved_; }
  TFormatSettings saved_;
};

// Runs f and gives the message of the E it throws. An exception of another class passes through
// and fails the test. Without an exception the marker text comes back, which then shows up as the
// actual value in the failed comparison.
template <class E>
UnicodeString MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message;
  }
  return u"<no exception>";
}

}  // namespace

// Overload resolution on the C++ type of the argument sets the type code: 5 gives varInteger, 5u
// varLongWord, 5LL varInt64. The pointer overloads matter for literals, because without them "a"
// would decay to a pointer and prefer the built-in conversion to bool over a string class.
TEST_F(VariantTest, ConstructorsPickTheMatchingType) {
  struct Case {
    Variant v;
    TVarType type;
  } cases[] = {
      {Variant(), varEmpty},
      {Variant::Null(), varNull},
      {Null(), varNull},
      {Unassigned(), varEmpty},
      {Variant(true), varBoolean},
      {Variant((signed char)-5), varShortInt},
      {Variant((unsigned char)5), varByte},
      {Variant((short)-5), varSmallint},
      {Variant((unsigned short)5), varWord},
      {Variant(5), varInteger},
      {Variant(5u), varLongWord},
      {Variant(int64_t(5)), varInt64},
      {Variant(5LL), varInt64},
      {Variant(5ULL), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant(TDateTime(45000.5)), varDate},
      {Variant(Currency(2)), varCurrency},
      {Variant(AnsiString("a")), varString},
      {Variant("a"), varString},
      {Variant(UnicodeString(u"a")), varUString},
      {Variant(u"a"), varUString},
      {VarDecimalCreate(1, 0, false), varDecimal},
      {Variant(TBytes{1, 2}), varArray | varByte},
  };
  for (const Case& c : cases) EXPECT_EQ(VarType(c.v), c.type) << VarTypeAsText(c.type).ToUtf8();
}

TEST_F(VariantTest, BooleanIsStoredAsMinusOne) {
  Variant t(true), f(false);
  // RawData reads the stored 16-bit field itself, so this checks the representation and not a
  // conversion that could hide a stored 1. The same -1 then comes out of int(t) below, unlike a
  // C++ bool, which would give 1.
  EXPECT_EQ(t.RawData().VBoolean, -1);
  EXPECT_EQ(f.RawData().VBoolean, 0);
  EXPECT_TRUE(bool(t));
  EXPECT_FALSE(bool(f));
  EXPECT_EQ(int(t), -1);
  EXPECT_EQ(VarToStr(t), u"True");
  EXPECT_EQ(VarToStr(f), u"False");
  // A Boolean word is accepted in any case. Other texts count as numbers, where zero is false and
  // every other value true, so "2" is true although it is neither 1 nor -1.
  EXPECT_TRUE(bool(Variant(u"TRUE")));
  EXPECT_FALSE(bool(Variant(u"0")));
  EXPECT_TRUE(bool(Variant(u"2")));
}

TEST_F(VariantTest, NullAndEmptyDiffer) {
  Variant e, n = Null();
  EXPECT_TRUE(VarIsEmpty(e));
  EXPECT_FALSE(VarIsNull(e));
  EXPECT_TRUE(VarIsNull(n));
  EXPECT_FALSE(VarIsEmpty(n));
  EXPECT_TRUE(VarIsClear(e));
  EXPECT_TRUE(VarIsClear(n));
  EXPECT_FALSE(e == n);
  // Empty converts to zero values; Null does not convert.
  EXPECT_EQ(int(e), 0);
  EXPECT_EQ(double(e), 0.0);
  EXPECT_EQ(UnicodeString(e), u"");
  EXPECT_FALSE(bool(e));
  // The cast to int calls the conversion operator, and the void cast only drops the result. The
  // message names the source type first and the target type second.
  EXPECT_EQ(MessageOf<EVariantTypeCastError>([&] { (void)int(n); }),
            u"Could not convert variant of type (Null) into type (Integer)");
  EXPECT_THROW((void)UnicodeString(n), EVariantTypeCastError);
  EXPECT_THROW(n.AsType(varDouble), EVariantTypeCastError);
  // VarToStr is the lenient way to a text: it gives an empty one for Null, where the UnicodeString
  // conversion above raises.
  EXPECT_EQ(VarToStr(e), u"");
  EXPECT_EQ(VarToStr(n), u"");
  EXPECT_EQ(VarToStrDef(n, u"-"), u"-");
  EXPECT_EQ(VarToStrDef(e, u"-"), u"-");
  // The default replaces only a missing value. Zero is a real value and keeps its own text.
  EXPECT_EQ(VarToStrDef(Variant(0), u"-"), u"0");
}

// The table pairs halves around even and odd neighbours: 2.5 goes down to 2 while 3.5 goes up to
// 4, and the negative rows mirror this. Rounding halves away from zero would fail on 2.5 and 0.5,
// and truncation on 3.5 and 2.5001.
TEST_F(VariantTest, FloatToIntegerRoundsHalfToEven) {
  struct Case {
    double x;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e9, 1000000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(int(Variant(c.x)), c.expected) << c.x;
    EXPECT_EQ(int(Variant(c.x).AsType(varInteger)), c.expected) << c.x;
    EXPECT_EQ(int64_t(Variant(c.x)), c.expected) << c.x;
    // Compares a Single with the same value widened to Double instead of with the expected column,
    // so the precision lost by turning the table value into a float can't affect the outcome.
    EXPECT_EQ(int(Variant(float(c.x))), int(Variant(double(float(c.x))))) << c.x;
  }
  // The other fractional kinds follow the same rule.
  EXPECT_EQ(int(Variant(TDateTime(1.5))), 2);
  EXPECT_EQ(int(Variant(Currency(2.5))), 2);
  EXPECT_EQ(int(Variant(Currency(-3.5))), -4);
  // The magnitude is divided by ten to the scale before rounding: 25 at scale 1 is 2.5 and gives
  // 2, and 35 at scale 1 with the sign set is -3.5 and gives -4.
  EXPECT_EQ(int(VarDecimalCreate(25, 1, false)), 2);
  EXPECT_EQ(int(VarDecimalCreate(35, 1, true)), -4);
  EXPECT_EQ(int(Variant(u"2,5")), 2);
}

TEST_F(VariantTest, TextToNumberUsesTheDecimalSeparator) {
  EXPECT_DOUBLE_EQ(double(Variant(u"1,5")), 1.5);
  EXPECT_THROW((void)double(Variant(u"1.5")), EVariantTypeCastError);
  // Changing the separator swaps which of the two texts is a number. The other one raises and is
  // not read as a thousands form or cut off at the unknown character.
  FormatSettings.DecimalSeparator = u'.';
  EXPECT_DOUBLE_EQ(double(Variant(u"1.5")), 1.5);
  EXPECT_THROW((void)double(Variant(u"1,5")), EVariantTypeCastError);
  // Val holds the amount times 10 000, so 1.25 is stored as 12500.
  EXPECT_EQ(Variant(u"1.25").AsType(varCurrency).ToCurrency().Val, 12500);
}

TEST_F(VariantTest, TextCasts) {
  EXPECT_EQ(int(Variant(u"12")), 12);
  // Integer texts follow the Val rules: leading blanks are skipped, and a dollar sign starts a
  // hexadecimal number, so "$10" is 16.
  EXPECT_EQ(int(Variant(u"  -12")), -12);
  EXPECT_EQ(int(Variant("$10")), 16);
  EXPECT_EQ(int64_t(Variant(u"9000000000")), 9000000000LL);
  // This value is above the Int64 maximum, so the text must be parsed as unsigned; a detour
  // through Int64 would overflow.
  EXPECT_EQ(uint64_t(Variant(u"18446744073709551615")), UINT64_MAX);
  // A text that is no number raises the cast error. A numeric text that is merely too large for
  // the target raises the overflow error instead, as the "text to Integer" row of OverflowRaises
  // shows.
  EXPECT_EQ(MessageOf<EVariantTypeCastError>([] { (void)int(Variant(u"abc")); }),
            u"Could not convert variant of type (UnicodeString) into type (Integer)");
  EXPECT_EQ(MessageOf<EVariantTypeCastError>([] { (void)double(Variant("12x")); }),
            u"Could not convert variant of type (String) into type (Double)");
  EXPECT_THROW((void)int(Variant(u"")), EVariantTypeCastError);
  EXPECT_THROW((void)Variant(u"abc").ToCurrency(), EVariantTypeCastError);
  EXPECT_THROW((void)Variant(u"abc").ToDateTime(), EVariantTypeCastError);

  // Numbers to text and back keep the value.
  EXPECT_EQ(UnicodeString(Variant(-42)), u"-42");
  EXPECT_EQ(AnsiString(Variant(1.5)), AnsiString("1,5"));
  EXPECT_EQ(Variant(7).AsType(varUString).VType(), varUString);
  Variant ole = Variant(7).AsType(varOleStr);
  EXPECT_EQ(ole.VType(), varOleStr);
  EXPECT_EQ(VarToStr(ole), u"7");
  EXPECT_EQ(int(ole), 7);
  EXPECT_EQ(Variant(7).AsType(varString).ToAnsiString(), AnsiString("7"));
  EXPECT_EQ(Variant(u"42").AsType(varInteger).VType(), varInteger);
  EXPECT_EQ(int(Variant(u"42").AsType(varByte)), 42);
  EXPECT_EQ(Variant(u"0").AsType(varBoolean).RawData().VBoolean, 0);

  // 8-bit texts keep their bytes; wide texts narrow through cp1252.
  Variant a(AnsiString("\xE4\x80"));
  // In cp1252 the byte E4 is U+00E4 and the byte 80 is the euro sign U+20AC. In the other
  // direction U+0141 has no cp1252 byte and becomes a question mark without an exception.
  EXPECT_EQ(UnicodeString(a), u"\u00E4\u20AC");
  EXPECT_EQ(AnsiString(Variant(u"\u00E4\u0141")), AnsiString("\xE4?"));
}

TEST_F(VariantTest, DatesAndCurrency) {
  // A date counts days, and the fraction is the time of day, so 0.5 is noon. One half is exact in
  // binary, which is why the checks below can compare Val without a tolerance.
  TDateTime noon = EncodeDate(2024, 12, 24) + 0.5;
  Variant d = VarFromDateTime(noon);
  EXPECT_EQ(VarType(d), varDate);
  EXPECT_EQ(VarToDateTime(d).Val, noon.Val);
  EXPECT_EQ(VarToStr(d), u"24.12.2024 12:00:00");
  EXPECT_EQ(VarToDateTime(Variant(u"24.12.2024")).Val, EncodeDate(2024, 12, 24).Val);
  // A text that is a number and not a date is taken as the day count itself.
  EXPECT_EQ(VarToDateTime(Variant(u"2,5")).Val, 2.5);
  EXPECT_EQ(Variant(u"24.12.2024 12:00:00").AsType(varDate).RawData().VDate, noon.Val);
  EXPECT_EQ(double(d), noon.Val);

  Variant c(Currency(12.5));
  EXPECT_EQ(c.RawData().VCurrency, 125000);
  EXPECT_EQ(VarToStr(c), u"12,5");
  EXPECT_DOUBLE_EQ(double(c), 12.5);
  EXPECT_EQ(Variant(u"1,23455").ToCurrency().Val, 12346);  // nearest, ties to even
  EXPECT_EQ(Variant(7).ToCurrency().Val, 70000);
  // Scaled by 10 000 this is 2.5, a tie that goes down to 2, while 1,23455 above is 12345.5 and
  // goes up to 12346. Together they tell half to even from half up.
  EXPECT_EQ(Variant(u"0,00025").ToCurrency().Val, 2);
}

TEST_F(VariantTest, OverflowRaises) {
  // Each conversion sits in a lambda so that it runs inside EXPECT_THROW and not while the table
  // is built. The limits differ by target: the Int64 maximum fails for Currency because of the
  // factor 10 000, and 1e300 fails for Single because it is beyond the largest float.
  struct Case {
    const char* name;
    std::function<void()> f;
  } cases[] = {
      {"300 to Byte", [] { Variant(300).AsType(varByte); }},
      {"-1 to Byte", [] { (void)(unsigned char)Variant(-1); }},
      {"-1 to LongWord", [] { (void)unsigned(Variant(-1)); }},
      {"2^40 to Integer", [] { (void)int(Variant(int64_t(1) << 40)); }},
      {"40000 to Smallint", [] { Variant(40000).AsType(varSmallint); }},
      {"1e10 to Integer", [] { (void)int(Variant(1e10)); }},
      {"NaN to Integer", [] { (void)int(Variant(std::nan(""))); }},
      {"1e300 to Int64", [] { (void)int64_t(Variant(1e300)); }},
      {"text to Integer", [] { (void)int(Variant(u"99999999999")); }},
      {"1e300 to Currency", [] { Variant(1e300).AsType(varCurrency); }},
      {"1e300 to Single", [] { Variant(1e300).AsType(varSingle); }},
      {"UInt64 max to Int64", [] { (void)int64_t(Variant(UINT64_MAX)); }},
      {"Int64 max to Currency", [] { Variant(INT64_MAX).AsType(varCurrency); }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.f(), EVariantOverflowError) << c.name;
  // The edges still fit.
  EXPECT_EQ(int(Variant(int64_t(INT_MIN))), INT_MIN);
  EXPECT_EQ(int(Variant(255).AsType(varByte)), 255);
  // The value lies above INT_MAX, but it rounds to INT_MAX and fits. The range therefore applies
  // to the rounded result, not to the input.
  EXPECT_EQ(int(Variant(2147483647.4)), INT_MAX);
}

TEST_F(VariantTest, VarToStrOfEachKind) {
  // The rows cover the edges of the text forms. 0.0001 is written out while 0.00001 switches to an
  // exponent. 0.1f must stop at 7 digits, since 15 would show 0,100000001490116. Decimals lose
  // trailing zeros, so 1250 at scale 2 gives 12,5 with its sign, and a negative zero prints
  // without a minus.
  struct Case {
    Variant v;
    const char16_t* text;
  } cases[] = {
      {Variant(), u""},
      {Null(), u""},
      {Variant(42), u"42"},
      {Variant((short)-7), u"-7"},
      {Variant((unsigned char)200), u"200"},
      {Variant(UINT64_MAX), u"18446744073709551615"},
      {Variant(INT64_MIN), u"-9223372036854775808"},
      {Variant(1.5), u"1,5"},
      {Variant(100.0), u"100"},
      {Variant(0.0001), u"0,0001"},
      {Variant(0.00001), u"1E-5"},
      {Variant(0.1f), u"0,1"},
      {Variant(Currency(-0.0001)), u"-0,0001"},
      {Variant(TDateTime(EncodeDate(2024, 1, 2))), u"02.01.2024"},
      {Variant(true), u"True"},
      {Variant("abc"), u"abc"},
      {Variant(u"\u0141x"), u"\u0141x"},
      {VarDecimalCreate(1250, 2, true), u"-12,5"},
      {VarDecimalCreate(5, 3, false), u"0,005"},
      {VarDecimalCreate(0, 2, true), u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(VarToStr(c.v), UnicodeString(c.text)) << VarTypeAsText(c.v.VType()).ToUtf8();
  FormatSettings.DecimalSeparator = u'.';
  EXPECT_EQ(VarToStr(Variant(1.5)), u"1.5");
  EXPECT_EQ(VarToStr(VarDecimalCreate(1250, 2, true)), u"-12.5");
  EXPECT_EQ(VarToWideStr(Variant(2.25)), u"2.25");
  EXPECT_THROW(VarToStr(VarArrayOf({1})), EVariantTypeCastError);
}

TEST_F(VariantTest, DecimalAppliesScaleAndSign) {
  Variant d = VarDecimalCreate(1250, 2, true);  // -12.50
  const DECIMAL& raw = d.RawData().VDecimal;
  EXPECT_EQ(raw.Lo64, 1250u);
  EXPECT_EQ(raw.scale, 2);
  EXPECT_EQ(raw.sign, DECIMAL_NEG);
  EXPECT_DOUBLE_EQ(double(d), -12.5);
  EXPECT_EQ(int(d), -12);  // -12.5 halves to even
  EXPECT_EQ(Currency(d).Val, -125000);
  EXPECT_TRUE(d == -12.5);
  EXPECT_TRUE(d < Variant(-12));
  EXPECT_TRUE(d == Variant(u"-12,5"));
  EXPECT_TRUE((-d) == 12.5);
  // The magnitude is 1 x 2^64 + 1; if Hi32 were ignored the result would be 1. A double can't hold
  // the final 1, but the expected literal is rounded in the same way.
  EXPECT_DOUBLE_EQ(double(VarDecimalCreate(1, 0, false, 1)), 18446744073709551617.0);  // Hi32 counts

  // Into a decimal from other kinds.
  struct Case {
    // Conversion into a decimal drops trailing zeros, so "-12,50" becomes 125 at scale 1, while
    // VarDecimalCreate keeps the 1250 and scale 2 it is given. 1e20 needs more than 64 bits: it is
    // 5 x 2^64 plus the low part listed here, and the 5 belongs in Hi32, which this table does not
    // compare.
    Variant from;
    uint64_t lo;
    int scale;
    bool negative;
  } cases[] = {
      {Variant(u"-12,50"), 125, 1, true},
      {Variant(Currency(-0.25)), 25, 2, true},
      {Variant(-3), 3, 0, true},
      {Variant(0.125), 125, 3, false},
      {Variant(1e20), 0x6BC75E2D63100000ull, 0, false},
  };
  for (const Case& c : cases) {
    Variant v = c.from.AsType(varDecimal);
    // Stops the test on a wrong type, because reading VDecimal from the union means something only
    // when the variant holds a decimal.
    ASSERT_EQ(v.VType(), varDecimal);
    const DECIMAL& x = v.RawData().VDecimal;
    EXPECT_EQ(x.Lo64, c.lo) << VarToStr(c.from).ToUtf8();
    EXPECT_EQ(x.scale, c.scale) << VarToStr(c.from).ToUtf8();
    EXPECT_EQ(x.sign == DECIMAL_NEG, c.negative) << VarToStr(c.from).ToUtf8();
  }
  EXPECT_EQ(VarDecimalCreate(1, 0, false, 5).RawData().VDecimal.Hi32, 5u);
  EXPECT_THROW(VarDecimalCreate(1, 29, false), EVariantInvalidArgError);
  DECIMAL wild;
  wild.scale = 200;
  // The braces are needed: with parentheses the statement would declare a new variable named wild
  // and not build a Variant from the record. The scale is a plain field that takes any byte, so
  // the constructor has to check it as VarDecimalCreate does.
  EXPECT_THROW(Variant{wild}, EVariantInvalidArgError);

  // The header fixes the total size of the record; these checks also fix where each field lies, so
  // a reordering that keeps 16 bytes is noticed.
  static_assert(offsetof(DECIMAL, scale) == 2 && offsetof(DECIMAL, sign) == 3);
  static_assert(offsetof(DECIMAL, Hi32) == 4 && offsetof(DECIMAL, Lo64) == 8);
}

TEST_F(VariantTest, CompareNumbersAgainstNumericText) {
  // vrNotEqual also stands for pairs without an order, such as Null against 0, NaN against 1, or
  // an array against a number. The 64-bit rows guard against shortcuts: as doubles INT64_MAX and
  // INT64_MAX - 1 would be equal, and as raw bits UINT64_MAX and -1 would be. "B" comes before "a"
  // because 0x42 is below 0x61.
  struct Case {
    Variant a, b;
    TVariantRelationship rel;
  } cases[] = {
      {Variant(5), Variant(u"5"), vrEqual},
      {Variant(10), Variant(u"9"), vrGreaterThan},  // as numbers, not as texts
      {Variant(u"9"), Variant(10), vrLessThan},
      {Variant(1.5), Variant(u"1,5"), vrEqual},
      {Variant(2), Variant(2.0), vrEqual},
      {Variant(Currency(1.5)), Variant(1.5), vrEqual},
      {Variant(Currency(3)), Variant(3), vrEqual},
      {Variant(INT64_MAX), Variant(INT64_MAX - 1), vrGreaterThan},  // exact, not via double
      {Variant(UINT64_MAX), Variant(-1), vrGreaterThan},
      {Variant(true), Variant(-1), vrEqual},
      {Variant(true), Variant(u"True"), vrEqual},
      {Variant(true), Variant(false), vrLessThan},  // True counts -1
      {Variant(u"10"), Variant(u"9"), vrLessThan},  // texts compare as texts
      {Variant(u"abc"), Variant("abc"), vrEqual},
      {Variant(u"B"), Variant(u"a"), vrLessThan},
      {Variant(u"abc"), Variant(5), vrGreaterThan},  // not numeric: "abc" against "5"
      {Variant(TDateTime(45000.0)), Variant(45000), vrEqual},
      {Variant(TDateTime(EncodeDate(2024, 12, 24))), Variant(u"24.12.2024"), vrEqual},
      {Variant(), Variant(0), vrEqual},
      {Variant(), Variant(u""), vrEqual},
      {Variant(), Variant(1), vrLessThan},
      {Variant(), Variant(), vrEqual},
      {Null(), Null(), vrEqual},
      {Null(), Variant(0), vrNotEqual},
      {Variant(u""), Null(), vrNotEqual},
      {Null(), Variant(), vrNotEqual},
      {Variant(std::nan("")), Variant(1.0), vrNotEqual},
      {VarArrayOf({1, u"a"}), VarArrayOf({1, u"a"}), vrEqual},
      {VarArrayOf({1, u"a"}), VarArrayOf({1, u"b"}), vrNotEqual},
      {VarArrayOf({1}), Variant(1), vrNotEqual},
  };
  // Many rows share the same pair of types, so the row number, counted from 0, identifies a
  // failure.
  int row = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(VarCompareValue(c.a, c.b), c.rel) << "row " << row;
    ++row;
  }
}

TEST_F(VariantTest, OperatorsFollowTheRelationship) {
  Variant n = Null();
  EXPECT_TRUE(n == Null());
  EXPECT_FALSE(n == 0);
  EXPECT_TRUE(n != 0);
  // Null against a number is unordered, so all four order operators give false. Code must not take
  // a false "n < 1" to mean "n >= 1".
  EXPECT_FALSE(n < 1);
  EXPECT_FALSE(n > 1);
  EXPECT_FALSE(n <= 1);
  EXPECT_FALSE(n >= 1);
  EXPECT_TRUE(Variant() == 0);
  EXPECT_TRUE(Variant() == u"");
  EXPECT_TRUE(Variant(3) < 7);
  // With the number on the left, C++20 reverses the operands and uses the same mixed operator<=>;
  // the equality with 5 on the left works likewise through operator==. The arithmetic operators
  // have no such rule and need both mixed forms in the class.
  EXPECT_TRUE(7 > Variant(3));
  EXPECT_TRUE(Variant(u"5") == 5);
  EXPECT_TRUE(5 == Variant(u"5"));
  EXPECT_TRUE(Variant(3) <= Variant(u"3"));
  EXPECT_TRUE(Variant(u"b") >= Variant(u"a"));
  EXPECT_TRUE(Variant(1.5) != 2);
}

TEST_F(VariantTest, Arithmetic) {
  Variant s = Variant(2) + Variant(3);
  EXPECT_EQ(VarType(s), varInteger);
  EXPECT_EQ(int(s), 5);
  // The sum no longer fits 32 bits, so the result widens to Int64 and does not wrap. At the Int64
  // maximum there is no wider integer to move to, and the same addition raises an overflow further
  // down.
  Variant big = Variant(INT_MAX) + 1;
  EXPECT_EQ(VarType(big), varInt64);
  EXPECT_EQ(int64_t(big), int64_t(INT_MAX) + 1);
  EXPECT_EQ(int(Variant(u"1") + 2), 3);
  EXPECT_DOUBLE_EQ(double(Variant(u"1,5") * 2), 3.0);
  EXPECT_EQ(UnicodeString(Variant(u"a") + Variant(u"b")), u"ab");
  EXPECT_EQ(VarType(Variant("a") + Variant("b")), varString);
  EXPECT_EQ(UnicodeString(Variant(u"1") + Variant(u"2")), u"12");  // texts concatenate
  // Arithmetic has no fallback for a text that is not numeric. A comparison of the same two
  // operands would compare them as texts instead.
  EXPECT_THROW(Variant(u"a") + 2, EVariantTypeCastError);
  EXPECT_TRUE(VarIsNull(Null() + 1));
  EXPECT_TRUE(VarIsNull(1 - Null()));
  EXPECT_EQ(int(Variant() + 4), 4);
  Variant q = Variant(7) / Variant(2);
  EXPECT_EQ(VarType(q), varDouble);
  EXPECT_DOUBLE_EQ(double(q), 3.5);
  // Division gives a Double even for integers, yet a zero divisor raises and does not produce an
  // infinity.
  EXPECT_THROW(Variant(1) / 0, EZeroDivide);
  EXPECT_THROW(Variant(INT64_MAX) + 1, EVariantOverflowError);
  EXPECT_THROW(Variant(UINT64_MAX) * Variant(UINT64_MAX), EVariantOverflowError);
  EXPECT_THROW(Variant(Currency::FromVal(INT64_MAX)) * Variant(UINT64_MAX), EVariantOverflowError);
  // The result keeps the unsigned type because the value does not fit Int64.
  EXPECT_EQ(VarType(Variant(UINT64_MAX) - 0), varUInt64);
  Variant day = Variant(TDateTime(45000.25)) + 1;
  EXPECT_EQ(VarType(day), varDate);
  EXPECT_DOUBLE_EQ(double(day), 45001.25);
  EXPECT_EQ(VarType(Variant(TDateTime(3.0)) - Variant(TDateTime(1.0))), varDouble);
  Variant money = Variant(Currency(1.25)) * 3;
  EXPECT_EQ(VarType(money), varCurrency);
  // 1.25 is stored as 12500, and times the plain integer 3 this is 37500, or 3.75. A fractional
  // operand, as in the next check, turns the result into a Double.
  EXPECT_EQ(money.RawData().VCurrency, 37500);
  EXPECT_EQ(VarType(Variant(Currency(1)) + 0.5), varDouble);
  Variant acc = 0;
  for (int i = 1; i <= 4; ++i) acc += i;
  EXPECT_EQ(int(acc), 10);
  EXPECT_EQ(int(-Variant(5)), -5);
  EXPECT_THROW(VarArrayOf({1}) + 1, EVariantInvalidOpError);
}

TEST_F(VariantTest, ArrayBoundsAndElements) {
  Variant a = VarArrayCreate({0, 4}, varVariant);
  EXPECT_TRUE(VarIsArray(a));
  EXPECT_EQ(VarType(a), varArray | varVariant);
  EXPECT_EQ(VarArrayDimCount(a), 1);
  EXPECT_EQ(VarArrayLowBound(a, 1), 0);
  EXPECT_EQ(VarArrayHighBound(a, 1), 4);
  EXPECT_TRUE(VarIsEmpty(a.GetElement(4)));
  a.PutElement(0, 7);
  a.PutElement(1, u"x");
  // On a non-const variant the index gives an ElementRef, and assigning to it calls PutElement.
  // The const reference below selects the other overload, which returns the element as a value.
  a[2] = Variant(2.5);
  const Variant& ca = a;
  EXPECT_EQ(int(ca[0]), 7);
  EXPECT_EQ(VarType(a.GetElement(1)), varUString);
  EXPECT_DOUBLE_EQ(double(a[2].Value()), 2.5);
  for (int bad : {-1, 5}) {
    EXPECT_THROW(a.GetElement(bad), EVariantBadIndexError) << bad;
    EXPECT_THROW(a.PutElement(bad, 1), EVariantBadIndexError) << bad;
  }
  // The number of indexes must match the number of dimensions; a mismatch counts as a bad index.
  // Dimensions themselves are counted from 1, so dimension 2 of this array does not exist.
  EXPECT_THROW(a.GetElement(0, 0), EVariantBadIndexError);
  EXPECT_THROW(VarArrayHighBound(a, 2), EVariantBadIndexError);
  EXPECT_THROW(Variant(1).GetElement(0), EVariantError);
  EXPECT_EQ(VarArrayDimCount(Variant(1)), 0);

  // Other low bounds and the empty array.
  Variant b = VarArrayCreate({1, 3}, varInteger);
  // An array with a fixed element type converts on writing, so the text "11" is stored as the
  // Integer 11. Elements not yet written read as 0 here, and as Empty in a varVariant array.
  b.PutElement(1, u"11");
  EXPECT_EQ(VarType(b.GetElement(1)), varInteger);
  EXPECT_EQ(int(b.GetElement(1)), 11);
  EXPECT_EQ(int(b.GetElement(3)), 0);
  EXPECT_THROW(b.GetElement(0), EVariantBadIndexError);
  EXPECT_THROW(b.PutElement(2, u"x"), EVariantTypeCastError);
  Variant empty = VarArrayOf({});
  EXPECT_EQ(VarArrayLowBound(empty, 1), 0);
  EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
  EXPECT_THROW(empty.GetElement(0), EVariantBadIndexError);

  // Two dimensions.
  Variant m = VarArrayCreate({0, 1, 0, 2}, varDouble);
  // The bounds are two low and high pairs, which makes 2 rows by 3 columns. VarArrayPut takes the
  // value before the indexes, unlike PutElement.
  EXPECT_EQ(VarArrayDimCount(m), 2);
  EXPECT_EQ(VarArrayHighBound(m, 2), 2);
  m.PutElement(1, 2, 9.5);
  VarArrayPut(m, 1.5, {0, 2});
  EXPECT_DOUBLE_EQ(double(m.GetElement(1, 2)), 9.5);
  EXPECT_DOUBLE_EQ(double(VarArrayGet(m, {0, 2})), 1.5);
  EXPECT_DOUBLE_EQ(double(m.GetElement(1, 1)), 0.0);
  EXPECT_THROW(m.GetElement(2, 0), EVariantBadIndexError);
  EXPECT_THROW(m.GetElement(0, 3), EVariantBadIndexError);

  // A single bound is half a pair and can't describe a dimension. The next check has proper bounds
  // but an element type that can't be stored.
  EXPECT_THROW(VarArrayCreate({0}, varVariant), EVariantArrayCreateError);
  EXPECT_THROW(VarArrayCreate({0, 1}, varNull), EVariantBadVarTypeError);
}

TEST_F(VariantTest, ArraysHaveValueSemantics) {
  Variant a = VarArrayOf({1, 2, 3});
  Variant b = a;
  // Copies share their storage until one is changed, so this write must first give b its own
  // elements; otherwise a would show 100 too.
  b.PutElement(0, 100);
  EXPECT_EQ(int(a.GetElement(0)), 1);
  EXPECT_EQ(int(b.GetElement(0)), 100);
  Variant c = VarArrayOf({a, u"x"});  // nested arrays
  EXPECT_TRUE(VarIsArray(c.GetElement(0)));
  EXPECT_EQ(int(c.GetElement(0).GetElement(2)), 3);
  // Growing appends Empty elements after the old ones, and shrinking to high bound 0 below keeps
  // just the first.
  VarArrayRedim(a, 4);
  EXPECT_EQ(VarArrayHighBound(a, 1), 4);
  EXPECT_EQ(int(a.GetElement(2)), 3);
  EXPECT_TRUE(VarIsEmpty(a.GetElement(4)));
  VarArrayRedim(a, 0);
  EXPECT_EQ(VarArrayHighBound(a, 1), 0);
  EXPECT_EQ(int(a.GetElement(0)), 1);
}

TEST_F(VariantTest, ByteArraysAndBytes) {
  TBytes bytes{0, 1, 0xFF, 0x80};
  Variant v(bytes);
  EXPECT_EQ(VarType(v), varArray | varByte);
  EXPECT_EQ(VarArrayHighBound(v, 1), 3);
  EXPECT_EQ(VarType(v.GetElement(2)), varByte);
  EXPECT_EQ(int(v.GetElement(2)), 255);
  bytes[0] = 9;  // the variant holds its own copy
  EXPECT_EQ(int(v.GetElement(0)), 0);
  // The value is converted to Byte before anything is stored, so a failed write leaves the old
  // element in place.
  EXPECT_THROW(v.PutElement(1, 300), EVariantOverflowError);
  EXPECT_EQ(int(v.GetElement(1)), 1);  // unchanged after the failed put
  v.PutElement(1, 0x41);

  TBytes back = VarToBytes(v);
  ASSERT_EQ(back.Length(), 4);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 0x41);
  EXPECT_EQ(back[3], 0x80);

  // The pointer leads straight into the element bytes, so writes through it skip the index and
  // range checks of PutElement. It must not be used after the unlock, and each unlock needs its
  // own lock: a second one raises.
  Byte* p = static_cast<Byte*>(VarArrayLock(v));
  p[3] = 7;
  VarArrayUnlock(v);
  EXPECT_EQ(int(v.GetElement(3)), 7);
  EXPECT_THROW(VarArrayUnlock(v), EVariantInvalidOpError);

  Variant created = VarArrayCreate({0, 1}, varByte);
  created.PutElement(0, u"12");
  EXPECT_EQ(VarToBytes(created)[0], 12);
  EXPECT_EQ(VarToBytes(BytesToVar(TBytes())).Length(), 0);
  // The element type decides, not the content: a varVariant array is refused although its 1 would
  // fit a byte.
  EXPECT_THROW(VarToBytes(VarArrayOf({1})), EVariantTypeCastError);
  EXPECT_THROW(VarToBytes(Variant(1)), EVariantTypeCastError);
}

TEST_F(VariantTest, TypeTestsAndNames) {
  // The tests look at the type code and not at the value, so the text "1" is not numeric. Boolean
  // is ordinal but not numeric, Currency and Decimal count as floats, and a date belongs to none
  // of the four groups.
  struct Case {
    Variant v;
    bool numeric, ordinal, isFloat, str;
  } cases[] = {
      {Variant(1), true, true, false, false},         {Variant(1.5), true, false, true, false},
      {Variant(Currency(1)), true, false, true, false}, {Variant(true), false, true, false, false},
      {Variant(TDateTime(1.0)), false, false, false, false}, {Variant(u"1"), false, false, false, true},
      {Variant("1"), false, false, false, true},      {VarDecimalCreate(1, 0, false), true, false, true, false},
      {Null(), false, false, false, false},
  };
  for (const Case& c : cases) {
    std::string name = VarTypeAsText(c.v.VType()).ToUtf8();
    EXPECT_EQ(VarIsNumeric(c.v), c.numeric) << name;
    EXPECT_EQ(VarIsOrdinal(c.v), c.ordinal) << name;
    EXPECT_EQ(VarIsFloat(c.v), c.isFloat) << name;
    EXPECT_EQ(VarIsStr(c.v), c.str) << name;
  }
  EXPECT_TRUE(VarIsType(Variant(1), varInteger));
  EXPECT_TRUE(VarIsType(Variant(u"x"), {varString, varUString}));
  EXPECT_FALSE(VarIsType(Variant(1), {varString, varUString}));
  EXPECT_EQ(VarTypeAsText(varUString), u"UnicodeString");
  EXPECT_EQ(VarTypeAsText(varString), u"String");
  EXPECT_EQ(VarTypeAsText(varArray | varByte), u"Array of Byte");
  // A code without a name is shown as a dollar sign and four hexadecimal digits.
  EXPECT_EQ(VarTypeAsText(0x0FFF), u"$0FFF");
}

TEST_F(VariantTest, TextValueSemantics) {
  Variant a(u"abc");
  Variant b = a;
  b = u"xyz";
  EXPECT_EQ(UnicodeString(a), u"abc");
  Variant moved = std::move(b);
  EXPECT_EQ(UnicodeString(moved), u"xyz");
  // Copies the variant onto itself. The text must survive, so the assignment may not release the
  // old text before it has taken over the source.
  a = std::as_const(a);
  EXPECT_EQ(UnicodeString(a), u"abc");
  a.Clear();
  EXPECT_TRUE(VarIsEmpty(a));
}
