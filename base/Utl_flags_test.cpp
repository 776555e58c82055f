#include "base/Utl_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/Utl_sv_intvector.h"

namespace {

namespace SU = System::Sysutils;
using UTL::CFlags;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

CFlags Of(const char* bits) {
  CFlags f(int(std::char_traits<char>::length(bits)));
  for (int i = 0; bits[i]; ++i) f.setItem(i, bits[i] == '1');
  return f;
}

// Byte byte of the set: flags byte*8 .. byte*8+7, the first in the lowest bit.
unsigned Byte(const CFlags& f, int byte) {
  unsigned v = 0;
  for (int b = 0; b < 8; ++b) {
    const int i = byte * 8 + b;
    if (i < f.getCount() && f.getItem(i)) v |= 1u << b;
  }
  return v;
}

TEST(Flags, CountsBytesAndTheUnusedBits) {
  CFlags ten(10);
  EXPECT_TRUE(ten.AreAllFlagsFalse());
  ten.SetFlags();
  EXPECT_EQ(Byte(ten, 0), 255u);
  EXPECT_EQ(Byte(ten, 1), 3u);
  // The unused bits stay clear: equal to a set built true, and all true after inverting.
  EXPECT_TRUE(ten == CFlags(10, true));
  CFlags inverted(10);
  EXPECT_TRUE((~inverted).AreAllFlagsTrue());
  EXPECT_TRUE(inverted == CFlags(10, true));
  EXPECT_TRUE((~inverted).AreAllFlagsFalse());

  EXPECT_TRUE(CFlags(CFlags(16, true), 4) == CFlags(4, true));
  const CFlags grown(Of("101"), 12);
  EXPECT_EQ(S(grown.getCommaText()), "1,0,1,0,0,0,0,0,0,0,0,0");

  CFlags eight(8, true);
  eight.setCount(3);
  EXPECT_EQ(Byte(eight, 0), 7u);
  eight.setCount(8);
  EXPECT_EQ(S(eight.getCommaText()), "1,1,1,0,0,0,0,0");
  eight.setCount(20);
  eight.setItem(19, true);
  eight.setCount(9);
  EXPECT_EQ(S(eight.getCommaText()), "1,1,1,0,0,0,0,0,0");

  CFlags none(0);
  EXPECT_TRUE(none.AreAllFlagsFalse());
  EXPECT_FALSE(none.AreAllFlagsTrue());
  none.SetFlags();
  ~none;
  EXPECT_TRUE(none.AreAllFlagsFalse());
  EXPECT_EQ(S(none.getCommaText()), "");
  EXPECT_TRUE(none == CFlags(-3));
  CFlags cleared(5, true);
  cleared.Clear();
  EXPECT_TRUE(cleared == none);
}

TEST(Flags, AssignReportsChanges) {
  CFlags a = Of("1010");
  EXPECT_FALSE(a.Assign(Of("1010")));
  EXPECT_FALSE(a.Assign(a));
  EXPECT_TRUE(a.Assign(Of("1011")));
  EXPECT_TRUE(a == Of("1011"));
  EXPECT_TRUE(a.Assign(Of("10110")));
  EXPECT_EQ(a.getCount(), 5);
  EXPECT_TRUE(a.Assign(static_cast<const CFlags*>(nullptr)));
  EXPECT_EQ(a.getCount(), 5);
  EXPECT_TRUE(a.AreAllFlagsFalse());
  EXPECT_FALSE(a.Assign(static_cast<const CFlags*>(nullptr)));
  const CFlags b = Of("01");
  EXPECT_TRUE(a.Assign(&b));
  EXPECT_TRUE(a == b);

  CFlags c(3);
  c = Of("1111111111");
  EXPECT_TRUE(c.AreAllFlagsTrue());
  c = std::as_const(c);
  EXPECT_EQ(c.getCount(), 10);

  EXPECT_FALSE(c.SetFlag(2, true));
  EXPECT_TRUE(c.SetFlag(2, false));
  EXPECT_TRUE(c.ChangeFlag(2, true));

  UTL::CIntVector values(UnicodeString(u"0,5,-1,0"));
  c.Assign(values);
  EXPECT_EQ(S(c.getCommaText()), "0,1,1,0");
}

TEST(Flags, MasksOperatorsAndOrder) {
  CFlags f = Of("1100110011");
  f.ClearFlags(Of("1111"));
  EXPECT_EQ(S(f.getCommaText()), "0,0,0,0,1,1,0,0,1,1");
  f.SetFlags(Of("0101010101010"), true);
  EXPECT_EQ(S(f.getCommaText()), "0,1,0,1,1,1,0,1,1,1");

  // Combined over the bytes both have; the left count wins.
  EXPECT_EQ(S((Of("1100110011") & Of("1010")).getCommaText()), "1,0,0,0,0,0,0,0,1,1");
  EXPECT_EQ(S((Of("1100") | Of("0110011001")).getCommaText()), "1,1,1,0");
  EXPECT_EQ(S((Of("1111") ^ Of("0110")).getCommaText()), "1,0,0,1");
  CFlags x = Of("111");
  x ^= CFlags(16, true);
  EXPECT_TRUE(x.AreAllFlagsFalse());

  EXPECT_FALSE(Of("1") == Of("10"));
  EXPECT_TRUE(Of("11111") < Of("000000"));
  EXPECT_FALSE(Of("000000") < Of("11111"));
  EXPECT_TRUE(Of("1000") < Of("0100"));  // bytes compared: 1 < 2
  EXPECT_FALSE(Of("0100") < Of("1000"));
  EXPECT_FALSE(Of("0100") < Of("0100"));
}

struct FlagTexts : testing::Test {
  void TearDown() override { SU::ResetFormatSettings(); }
};

TEST_F(FlagTexts, CommaTextRoundTripsUnderBothDecimalSeparators) {
  for (System::WideChar sep : {u',', u'.'}) {
    SU::FormatSettings.DecimalSeparator = sep;
    const CFlags f = Of("1011000010011");
    const UnicodeString text = f.getCommaText();
    EXPECT_EQ(S(text), "1,0,1,1,0,0,0,0,1,0,0,1,1");
    CFlags back;
    back.setCommaText(text);
    EXPECT_TRUE(back == f);
  }
  struct Row {
    const char16_t* text;
    const char* flags;
  } rows[] = {
      {u"1,0,2", "1,0,1"}, {u"1 0 x", "1,0,0"}, {u"\"1\",,-3", "1,0,1"}, {u"", ""}, {u"$10,0x0", "1,0"},
  };
  for (const Row& r : rows) {
    CFlags f(4, true);
    f.setCommaText(r.text);
    EXPECT_EQ(S(f.getCommaText()), r.flags) << S(r.text);
  }
}

}  // namespace
