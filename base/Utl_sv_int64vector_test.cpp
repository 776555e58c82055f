#include "base/Utl_sv_int64vector.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

std::vector<long long> Items(const UTL::CInt64Vector& v) { return std::vector<long long>(v.begin(), v.end()); }

TEST(Int64Vector, CommaTextKeepsValuesBeyondThirtyTwoBits) {
  UTL::CInt64Vector v;
  v.Add(5000000000LL);
  v.Add(-7);
  v.Add(std::numeric_limits<long long>::min());
  const UnicodeString text = v.getCommaText();
  EXPECT_EQ(text, u"5000000000,-7,-9223372036854775808");
  UTL::CInt64Vector back;
  back.setCommaText(text);
  EXPECT_EQ(back, v);
  EXPECT_THROW(back.setCommaText(u"1,9223372036854775808"), System::Sysutils::EConvertError);
  EXPECT_EQ(Items(back), (std::vector<long long>{1}));
}

TEST(Int64Vector, SummaryValues) {
  UTL::CInt64Vector v;
  EXPECT_EQ(v.GetMaxValue(), 0);
  EXPECT_EQ(v.GetMinValue(), 0);
  EXPECT_EQ(v.GetSum(), 0);
  v.setCommaText(u"5,9,9");
  EXPECT_EQ(v.GetMaxValue(), 9);
  v.setCommaText(u"-3,4");
  EXPECT_EQ(v.GetMinValue(), -3);
  v.setCommaText(u"9223372036854775807,2");
  EXPECT_EQ(v.GetSum(), std::numeric_limits<long long>::min() + 1);
  EXPECT_EQ(v.AtOrDef(2, -1), -1);
  EXPECT_EQ(v.AtOrDef(1, -1), 2);
}

}  // namespace
