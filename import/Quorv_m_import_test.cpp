#include "import/Quorv_m_import.h"

#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace {

TEST(Import, ExecuteSaysItIsNotPartOfThisBuild) {
  QUORV_M::CImport import;
  try {
    import.Execute();
    FAIL() << "no exception";
  } catch (System::Sysutils::Exception& e) {
    EXPECT_EQ(e.Message, u"CImport is not part of this build");
  }
}

}  // namespace
