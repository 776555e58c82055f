/*
 * Pins the sizes of the fixed lists, sample members with their near misses, and the single-byte
 * superscript, using two small helpers that search a list by whole text or by contained prefix.
 */
#include "addin/Qm_constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace QUORV_M;

template <size_t N>
bool Has(const WideChar* const (&list)[N], const std::u16string& text) {
  // The std::u16string operand makes this a comparison of characters; two plain pointers would
  // compare addresses.
  for (const WideChar* item : list)
    if (text == item) return true;
  return false;
}

template <size_t N>
bool HasPrefixIn(const WideChar* const (&prefixes)[N], const std::u16string& model) {
  // A hit counts at any position, so "XX-Q712-B" matches although the prefix starts at index 3.
  for (const WideChar* prefix : prefixes)
    if (model.find(prefix) != std::u16string::npos) return true;
  return false;
}

TEST(AddInConstants, ListsAndTheirMembers) {
  EXPECT_EQ(CountOf(cQ724Characteristics), 18);
  EXPECT_EQ(CountOf(cQ710Characteristics), 11);
  EXPECT_EQ(CountOf(cRcdTypes), 12);
  EXPECT_EQ(CountOf(cRcdKinds), 9);
  EXPECT_EQ(CountOf(cRatedCurrents), 12);
  struct Case {
    const char16_t* text;
    bool q710, q724;
  } characteristics[] = {{u"b", false, false}, {u"B/L", true, false}, {u"G", false, true},
                         {u"PKZM 6", false, true}, {u"gL/gG <1s", true, true}, {u"B", false, true}};
  for (const Case& c : characteristics) {
    EXPECT_EQ(Has(cQ710Characteristics, c.text), c.q710);
    EXPECT_EQ(Has(cQ724Characteristics, c.text), c.q724);
  }
  EXPECT_TRUE(Has(cRcdKinds, u"RCMB"));
  EXPECT_FALSE(Has(cRcdTypes, u"RCMB"));
  EXPECT_TRUE(Has(cRcdTypes, u"RCMB (6mA)"));
  EXPECT_FALSE(Has(cRcdKinds, u"RCMB (6mA)"));
  // The list runs upwards, so its last element, index 11 of 12, must be the largest current.
  EXPECT_EQ(std::u16string(cRatedCurrents[CountOf(cRatedCurrents) - 1]), u"125A");
  EXPECT_FALSE(Has(cRatedCurrents, u"50A"));
  EXPECT_TRUE(HasPrefixIn(cQ724Prefixes, u"Q724A"));
  EXPECT_TRUE(HasPrefixIn(cQ710Prefixes, u"XX-Q712-B"));
  EXPECT_FALSE(HasPrefixIn(cQ710Prefixes, u"Q724A"));
  EXPECT_EQ(std::string(cSquareMillimetres[0]), "mm\xB2");
}

}  // namespace
