#include "base/Btl_str_csetdecimalseparator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using System::Sysutils::FormatSettings;

struct DecimalSeparator : testing::Test {
  void SetUp() override { FormatSettings.DecimalSeparator = u','; }
  void TearDown() override { System::Sysutils::ResetFormatSettings(); }
};

TEST_F(DecimalSeparator, FormatsAndParsesWithThePointInsideTheScope) {
  {
    BTL::CSetDecimalSeparator guard('.');
    EXPECT_EQ(FloatToStr(1.5), u"1.5");
    EXPECT_DOUBLE_EQ(double(StrToFloat(u"2.25")), 2.25);
  }
  EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
  EXPECT_EQ(FloatToStr(1.5), u"1,5");
}

TEST_F(DecimalSeparator, NestedGuardsRestoreTheOuterValue) {
  {
    BTL::CSetDecimalSeparator outer('.');
    {
      BTL::CSetDecimalSeparator inner('.');
      EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
    }
    EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
  }
  EXPECT_EQ(FormatSettings.DecimalSeparator, u',');

  FormatSettings.DecimalSeparator = u'.';
  { BTL::CSetDecimalSeparator guard('.'); }
  EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
}

TEST_F(DecimalSeparator, RestoredWhenAConversionThrows) {
  FormatSettings.ThousandSeparator = u'\'';
  EXPECT_THROW(
      {
        BTL::CSetDecimalSeparator guard('.');
        StrToFloat(u"1,5");
      },
      System::Sysutils::EConvertError);
  EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
  EXPECT_EQ(FormatSettings.ThousandSeparator, u'\'');
}

TEST(EmptyStrings, AreEmpty) {
  EXPECT_EQ(BTL::gEmptyString.Length(), 0);
  EXPECT_EQ(BTL::gEmptyAnsiString.Length(), 0);
  EXPECT_EQ(BTL::gEmptyString.c_str()[0], 0);
}

}  // namespace
