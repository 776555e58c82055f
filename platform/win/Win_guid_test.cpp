/*
 * Checks the text form against a fixed GUID and the random ones by their shape and by being
 * distinct.
 */
#include "platform/win/Win_guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string Text(const GUID& g) {
  WCHAR buf[39];
  EXPECT_EQ(StringFromGUID2(g, buf, 39), 39);
  return std::string(buf, buf + 38);
}

TEST(Guid, TextFormIsBracedUpperCaseWithFieldsInOrder) {
  // The third field, 0x00A1, shows that leading zeros are kept.
  GUID g{0x0123ABCD, 0x4E5F, 0x00A1, {0xB2, 0xC3, 0x04, 0x05, 0x06, 0x07, 0xE8, 0xF9}};
  EXPECT_EQ(Text(g), "{0123ABCD-4E5F-00A1-B2C3-04050607E8F9}");
  // Room for the characters but not for the NUL.
  WCHAR small[38];
  EXPECT_EQ(StringFromGUID2(g, small, 38), 0);
}

// "{8-4-4-4-12}" in upper-case hex, version 4, variant 10xx.
bool IsVersionFourText(const std::string& t) {
  if (t.size() != 38 || t.front() != '{' || t.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    // The brace is at 0 and eight digits fill 1 to 8, so the first dash is at 9.
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    const char c = t[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  // Position 15 starts the third group; position 20 starts the fourth, where the bits 10xx give 8
  // to B.
  return t[15] == '4' && std::string("89AB").find(t[20]) != std::string::npos;
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  // Version digit 0: shows that the checker does reject.
  EXPECT_FALSE(IsVersionFourText("{0123ABCD-4E5F-00A1-B2C3-04050607E8F9}"));
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    std::string t = Text(g);
    EXPECT_TRUE(IsVersionFourText(t)) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
