/*
 * Turns one variant into one jsoncpp value by switching on its type code. Numbers keep the
 * narrowest kind that holds their whole range, texts go through UTF-8, and decimals are first
 * tried as exact integers by DecimalValue. What has no case becomes a JSON null and raises no
 * error.
 */
#include "io/Jcpp_utilities.h"

#include <limits>

namespace JCPP {

namespace {

// The decimal's value: its magnitude (96 bits) over 10^scale, with its sign.
Json::Value DecimalValue(const System::DECIMAL& d) {
  // Hi32 and Lo64 make up 96 bits, so 128-bit arithmetic holds the magnitude without loss.
  const unsigned __int128 magnitude = (static_cast<unsigned __int128>(d.Hi32) << 64) | d.Lo64;
  // A negative zero is treated as plain 0, which then takes the unsigned branch.
  const bool negative = (d.sign & System::DECIMAL_NEG) != 0 && magnitude != 0;
  unsigned __int128 scale = 1;
  for (int i = 0; i < d.scale; ++i) scale *= 10;
  // 1200 with scale 2 is 1200 / 100 = 12 and stays an integer; 1250 leaves a remainder and becomes
  // 12.5.
  if (magnitude % scale == 0) {
    const unsigned __int128 whole = magnitude / scale;
    if (!negative && whole <= std::numeric_limits<Json::UInt64>::max()) return Json::Value(Json::UInt64(whole));
    // The negative range reaches one further than the positive, to 2^63. The sign is applied in
    // 128 bits because that value has no positive Int64.
    if (negative && whole <= static_cast<unsigned __int128>(std::numeric_limits<Json::Int64>::max()) + 1)
      return Json::Value(Json::Int64(-static_cast<__int128>(whole)));
  }
  // Reached for fractions and for whole numbers beyond 64 bits; digits that a double cannot hold
  // are rounded.
  const double value = double(magnitude) / double(scale);
  return Json::Value(negative ? -value : value);
}

}  // namespace

Json::Value VariantToJsonValue(const System::Variant& v) {
  if (v.IsArray()) return Json::Value();  // no scalar to read
  const System::Variant::Data& data = v.RawData();
  switch (v.VType() & System::varTypeMask) {
    case System::varSmallint:
      return Json::Value(Json::Int(data.VSmallint));
    case System::varInteger:
      return Json::Value(Json::Int(data.VInteger));
    case System::varByte:
      return Json::Value(Json::Int(data.VByte));
    case System::varLongWord:
      // Json::Int has 32 bits, so 4000000000 needs the wider type to stay positive.
      return Json::Value(Json::Int64(data.VLongWord));
    case System::varInt64:
      return Json::Value(Json::Int64(data.VInt64));
    case System::varUInt64:
      return Json::Value(Json::UInt64(data.VUInt64));
    case System::varSingle:
    case System::varDouble:
    case System::varCurrency:
      // Read through the variant's conversion, because the raw field of a Currency is an integer
      // scaled by 10000.
      return Json::Value(v.ToDouble());
    case System::varOleStr:
    case System::varString:
    case System::varUString: {
      const System::UTF8String text(v.ToUnicodeString());
      // Passing both ends keeps zero bytes inside the text; a lone pointer would stop at the
      // first.
      return Json::Value(text.c_str(), text.c_str() + text.Length());
    }
    case System::varBoolean:
      return Json::Value(data.VBoolean != 0);
    case System::varDecimal:
      return DecimalValue(data.VDecimal);
    default:
      return Json::Value();
  }
}

}  // namespace JCPP
