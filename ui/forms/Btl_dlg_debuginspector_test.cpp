#include "ui/forms/Btl_dlg_debuginspector.h"

#include <gtest/gtest.h>

#include "testsupport/PictureSamples.h"
#include "testsupport/TestTemp.h"

namespace {

TEST(DebugInspector, DesignedPagesAndGrid) {
  QxTest::TempDir tmp;
  TBTL_DLG_DebugInspector dlg(nullptr);
  EXPECT_EQ(dlg.fPageControl->PageCount(), 2);
  EXPECT_EQ(dlg.fPageControl->ActivePage(), dlg.fTS_Values);
  EXPECT_EQ(dlg.fGrid->ColCount(), 2);
  EXPECT_EQ(dlg.fGrid->FixedCols(), 0);
  EXPECT_EQ(dlg.fGrid->ColWidths(1), 163);
  EXPECT_TRUE(dlg.fGrid->Options().Contains(goColMoving));
  EXPECT_EQ(dlg.fGrid->LeftCol(), 0);  // the first column shows
  dlg.fGrid->SetRowCount(3);
  dlg.fGrid->SetCells(0, 1, u"Port");
  dlg.fGrid->SetCells(1, 1, u"COM7");
  ASSERT_TRUE(Vcl::UiDriver::Grab(&dlg, tmp.ufile("inspector.png")));
  EXPECT_NE(QxTest::FileDescription(tmp.file("inspector.png")).find("PNG image data, 253 x 402"), std::string::npos)
      << QxTest::FileDescription(tmp.file("inspector.png"));
}

}  // namespace
