#include "base/Utl_sv_boolvector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BoolVector, CommaTextOfZerosAndOnes) {
  UTL::CBoolVector v;
  EXPECT_EQ(v.getCommaText(), u"");
  v.setCommaText(u"0,1,5,-1");
  EXPECT_EQ(std::vector<bool>(v.begin(), v.end()), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(v.getCommaText(), u"0,1,1,1");
  EXPECT_THROW(v.setCommaText(u"1,true"), System::Sysutils::EConvertError);
  EXPECT_EQ(v.size(), 1u);
}

}  // namespace
