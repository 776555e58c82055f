#include "platform/win/Win_guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

std::string Text(const GUID& g) {
  WCHAR buf[39];
  EXPECT_EQ(StringFromGUID2(g, buf, 39), 39);
  return std::string(buf, buf + 38);
}

TEST(Guid, TextFormIsBracedUpperCaseWithFieldsInOrder) {
  GUID g{0x0123ABCD, 0x4E5F, 0x00A1, {0xB2, 0xC3, 0x04, 0x05, 0x06, 0x07, 0xE8, 0xF9}};
  EXPECT_EQ(Text(g), "{0123ABCD-4E5F-00A1-B2C3-04050607E8F9}");
  WCHAR small[38];
  EXPECT_EQ(StringFromGUID2(g, small, 38), 0);
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    std::string t = Text(g);
    EXPECT_TRUE(std::regex_match(t, form)) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
