/*
 * Checks the conversion case by case, comparing both the JSON text and jsoncpp's type. The type is
 * needed because the text alone cannot tell a signed from an unsigned integer. A second test
 * covers zero characters inside texts.
 */
#include "io/Jcpp_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using System::Variant;
namespace SV = System::Variants;

// The value as compact JSON text and jsoncpp's type.
struct Json1 {
  std::string text;
  Json::ValueType type;
};

Json1 Convert(const Variant& v) {
  const Json::Value j = JCPP::VariantToJsonValue(v);
  Json::StreamWriterBuilder b;
  // An empty indentation puts the whole value on one line, so it can be compared with a short
  // literal.
  b["indentation"] = "";
  b["emitUTF8"] = true;  // the string as UTF-8, not as escapes
  return {Json::writeString(b, j), j.type()};
}

TEST(VariantToJson, ByTypeCode) {
  const struct {
    // Printed with a failing check, since all rows run through the same two lines.
    const char* name;
    // The C++ type of each initialiser picks the variant's type code, so the casts are part of the
    // test: without its cast, 255 would test Integer and not Byte. The boundary rows are
    // 4000000000, above the signed 32-bit range, and the largest unsigned 64-bit number. The
    // decimal 1250 with scale 2 leaves a fraction and so must turn into a real, while 12 with
    // scale 0 stays an integer.
    Variant value;
    const char* text;
    Json::ValueType type;
  } cases[] = {
      {"empty", Variant(), "null", Json::nullValue},
      {"null", SV::Null(), "null", Json::nullValue},
      {"smallint", Variant(short(-5)), "-5", Json::intValue},
      {"integer", Variant(-70000), "-70000", Json::intValue},
      {"byte", Variant((unsigned char)255), "255", Json::intValue},
      {"longword", Variant(4000000000u), "4000000000", Json::intValue},
      {"int64", Variant((long long)-9000000000LL), "-9000000000", Json::intValue},
      {"uint64", Variant((unsigned long long)18446744073709551615ULL), "18446744073709551615", Json::uintValue},
      {"single", Variant(0.5f), "0.5", Json::realValue},
      {"double", Variant(2.25), "2.25", Json::realValue},
      {"currency", Variant(System::Currency(1.5)), "1.5", Json::realValue},
      {"8-bit text", Variant(System::AnsiString("\xe4")), "\"\xc3\xa4\"", Json::stringValue},
      {"wide text", Variant(u"\u20ac \"q\""), "\"\xe2\x82\xac \\\"q\\\"\"", Json::stringValue},
      {"ole text", SV::VarAsType(Variant(u"o"), System::varOleStr), "\"o\"", Json::stringValue},
      {"true", Variant(true), "true", Json::booleanValue},
      {"false", Variant(false), "false", Json::booleanValue},
      {"decimal", SV::VarDecimalCreate(12345678901ULL, 0, false), "12345678901", Json::uintValue},
      {"negative decimal", SV::VarDecimalCreate(12, 0, true), "-12", Json::intValue},
      {"decimal with scale", SV::VarDecimalCreate(1250, 2, true), "-12.5", Json::realValue},
      {"date", SV::VarFromDateTime(System::TDateTime(45000.5)), "null", Json::nullValue},
      {"shortint", Variant((signed char)-1), "null", Json::nullValue},
      {"word", Variant((unsigned short)1), "null", Json::nullValue},
      {"array", SV::VarArrayOf({Variant(1)}), "null", Json::nullValue},
  };
  for (const auto& c : cases) {
    const Json1 j = Convert(c.value);
    EXPECT_EQ(j.text, c.text) << c.name;
    // A positive decimal gives uintValue and a negative one intValue, a difference the text does
    // not show.
    EXPECT_EQ(j.type, c.type) << c.name;
  }
}

TEST(VariantToJson, TextsWithZeroBytesKeepTheirLength) {
  // The length 3 is given explicitly, because a literal taken without it would end after the 'a'.
  const Json::Value j = JCPP::VariantToJsonValue(Variant(System::UnicodeString(u"a\0b", 3)));
  // Compared as a std::string of length 3, so a text cut at the zero character fails.
  EXPECT_EQ(j.asString(), std::string("a\0b", 3));
}

}  // namespace
