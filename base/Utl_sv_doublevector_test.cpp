#include "base/Utl_sv_doublevector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using System::Sysutils::FormatSettings;

std::vector<double> Items(const UTL::CDoubleVector& v) { return std::vector<double>(v.begin(), v.end()); }

// The comma text must not depend on the regional separator.
class DoubleVectorText : public testing::TestWithParam<char16_t> {
  void SetUp() override { FormatSettings.DecimalSeparator = GetParam(); }
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

TEST_P(DoubleVectorText, RoundTripWithThePoint) {
  UTL::CDoubleVector v;
  for (double x : {0.5, 2.0, -1.25, 1e20, 1.5e-10, 0.1 + 0.2, 123456.789}) v.Add(x);
  const UnicodeString text = v.getCommaText();
  EXPECT_EQ(text, u"0.5,2,-1.25,1E20,1.5E-10,0.3,123456.789");
  EXPECT_EQ(FormatSettings.DecimalSeparator, GetParam());
  UTL::CDoubleVector back(text);
  EXPECT_EQ(back.getCommaText(), text);
  EXPECT_EQ(back[0], 0.5);
  EXPECT_EQ(back[2], -1.25);
  EXPECT_EQ(back[6], 123456.789);
  EXPECT_EQ(FormatSettings.DecimalSeparator, GetParam());
}

TEST_P(DoubleVectorText, CommaAlwaysSeparatesItems) {
  UTL::CDoubleVector v(UnicodeString(u"1,5"));
  EXPECT_EQ(Items(v), (std::vector<double>{1, 5}));
  v.setCommaText(u" 1.5 , 2.25 ");
  EXPECT_EQ(Items(v), (std::vector<double>{1.5, 2.25}));
}

TEST_P(DoubleVectorText, SeparatorRestoredWhenAnItemIsBad) {
  UTL::CDoubleVector v;
  EXPECT_THROW(v.setCommaText(u"1.5,abc,3"), System::Sysutils::EConvertError);
  EXPECT_EQ(Items(v), (std::vector<double>{1.5}));
  EXPECT_EQ(FormatSettings.DecimalSeparator, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Separators, DoubleVectorText, testing::Values(u',', u'.'));

TEST(DoubleVector, Statistics) {
  UTL::CDoubleVector v(UnicodeString(u"2,4,4,4,5,5,7,9"));
  EXPECT_DOUBLE_EQ(double(v.GetMean()), 5);
  EXPECT_DOUBLE_EQ(double(v.GetTotalVariance()), 32);
  EXPECT_DOUBLE_EQ(double(v.GetVariance()), 32.0 / 7);
  EXPECT_DOUBLE_EQ(double(v.GetStdDev()), std::sqrt(32.0 / 7));
  EXPECT_DOUBLE_EQ(double(v.GetSum()), 40);
  EXPECT_DOUBLE_EQ(double(v.GetSumOfSquares()), 232);
  EXPECT_DOUBLE_EQ(double(v.GetNorm()), std::sqrt(232.0));
  EXPECT_EQ(v.GetMaxValue(), 9);
  EXPECT_EQ(v.GetMinValue(), 2);
  double mean = -1, sd = -1;
  v.GetMeanAndStdDev(mean, sd);
  EXPECT_DOUBLE_EQ(mean, 5);
  EXPECT_DOUBLE_EQ(sd, std::sqrt(32.0 / 7));
}

TEST(DoubleVector, EmptyAndSingleElementGiveZeroSpread) {
  UTL::CDoubleVector v;
  double mean = -1, sd = -1;
  v.GetMeanAndStdDev(mean, sd);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sd, 0);
  for (long double x : {v.GetMean(), v.GetStdDev(), v.GetNorm(), v.GetSum(), v.GetSumOfSquares(),
                        v.GetVariance(), v.GetTotalVariance()})
    EXPECT_EQ(x, 0);
  EXPECT_EQ(v.GetMaxValue(), 0);
  EXPECT_EQ(v.GetMinValue(), 0);
  EXPECT_EQ(v.getCommaText(), u"");
  v.Add(3);
  EXPECT_EQ(v.GetVariance(), 0);
  EXPECT_EQ(v.GetStdDev(), 0);
}

}  // namespace
