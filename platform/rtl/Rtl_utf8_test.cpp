#include "platform/rtl/Rtl_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Check, WellFormedTextsOnly) {
  struct Case {
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // two, three and four bytes
      {"\xF4\x8F\xBF\xBF", true},                        // U+10FFFF
      {"x\x87yz", false},                                // a stray continuation byte
      {"\xC0\xAF", false},                               // overlong
      {"\xE0\x80\xAF", false},                           // overlong in three bytes
      {"\xED\xA0\x80", false},                           // a surrogate
      {"\xF4\x90\x80\x80", false},                       // above U+10FFFF
      {"\xE2\x82", false},                               // cut short at the end
      {"\xE2\x82x", false},                              // cut short before ASCII
      {"\xFF", false},
  };
  for (const Case& c : cases) EXPECT_EQ(System::IsUtf8(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
}

}  // namespace
