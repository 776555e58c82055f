// The exports' fixture: the sample records reach the host database.
#include <gtest/gtest.h>

#include "export/Qm_export_testhost.h"

namespace {

class ExportFixture : public QxTest::ExportTest {};

TEST_F(ExportFixture, SampleRecordsAreInTheHostDatabase) {
  Start();
  EXPECT_GT(LoadSample(), 0);
  EXPECT_EQ(Query("SELECT COUNT(*) FROM EI_FACILITY"), "2");
  Tester("Q724A");
  QUORV_M::CExport run;
  EXPECT_TRUE(run.IsQ724Family());
  Tester("Q710M");
  EXPECT_FALSE(run.IsQ724Family());
}

}  // namespace
