// The grid option set: flag n in bit n, the default 66025, and the reading of one flag from a
// grid of each kind (only the kinds asked for count).
#include "db/controls/Db_gridoptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/controls/Db_options2grid.h"
#include "testsupport/Options2Grids.h"

namespace {

using DB::IOptions2Grid;
using QxTest::TestOptions2Grid;

// The default can be traced by hand: 66025 = 65536 + 256 + 128 + 64 + 32 + 8 + 1, so bits 16, 8,
// 7, 6, 5, 3 and 0 are set. Those are the seven flags collected in seven below. Inserting a flag
// before one of them in the enum would shift its bit and break the number.
TEST(GridOptions2, FlagsBitsAndTheDefault) {
  for (int n = kDG_RestoreAllowed; n <= kDK_UpdateScrollBarWorkaround; ++n) {
    // A fresh set for each flag, so that ToInt shows this one bit alone.
    EDBGridOptions2 one;
    one << EDBGridOption2(n);
    EXPECT_EQ(one.ToInt(), 1 << n) << n;
    EXPECT_TRUE(EDBGridOptions2::FromInt(1 << n).Contains(EDBGridOption2(n))) << n;
  }
  EXPECT_EQ(int(kDK_UpdateScrollBarWorkaround), 17);
  // The last flag is 17, so bit 18 is outside the set's range and FromInt is expected to drop it.
  EXPECT_EQ(EDBGridOptions2::FromInt(1 << 18).ToInt(), 0) << "no 19th flag";

  const EDBGridOptions2 def = DB::DefaultDBGridOptions2();
  EDBGridOptions2 seven;
  seven << kDG_RestoreAllowed << kDG_SortingGrouped << kDG_FilterKeepCursor << kDG_Append << kDG_Insert << kDG_Delete
        << kDG_EditColumnsDef;
  EXPECT_EQ(def, seven);
  EXPECT_EQ(def.ToInt(), 66025);
  EXPECT_FALSE(def.Contains(kDG_Find));
  EXPECT_FALSE(def.Contains(kDG_Sorting));

  TestOptions2Grid grid(nullptr, IOptions2Grid::DBGrid);
  EXPECT_EQ(grid.getOptions2().ToInt(), 66025) << "a new grid";
  EDBGridOptions2 inert = def;
  inert << kDG_Unite << kDG_RowMoving;
  grid.setOptions2(inert);
  EXPECT_TRUE(grid.getOptions2().Contains(kDG_Unite));
  EXPECT_TRUE(grid.getOptions2().Contains(kDG_RowMoving));
  // Neither bit is in the default, so both add to it: 66025 + 4096 + 32768 = 102889.
  EXPECT_EQ(grid.getOptions2().ToInt(), 66025 | (1 << 12) | (1 << 15));
}

TEST(GridOptions2, HasOption2ReadsOnlyTheKindsAskedFor) {
  Vcl::Dbgrids::TDBGrid plain(nullptr);
  EXPECT_EQ(IOptions2Grid::Get(&plain), nullptr);
  // All three kinds are asked for, so the false result comes from the grid having no
  // IOptions2Grid.
  EXPECT_FALSE(DB::HasOption2(&plain, kDG_Delete, true, true, true));
  EXPECT_FALSE(DB::HasOption2(nullptr, kDG_Delete, true, true, true));
  struct Case {
    IOptions2Grid::EGridKind kind;
    bool dbGrid, ctlGrid, smGrid;
    bool expected;
  } cases[] = {
      {IOptions2Grid::DBGrid, true, false, false, true},    {IOptions2Grid::DBGrid, false, true, true, false},
      {IOptions2Grid::CtlDBGrid, true, false, false, true},  // a control grid is a data grid
      {IOptions2Grid::CtlDBGrid, false, true, false, true}, {IOptions2Grid::CtlDBGrid, false, false, true, false},
      {IOptions2Grid::SMGrid, true, true, false, false},  // an SM grid is not a data grid
      {IOptions2Grid::SMGrid, false, false, true, true},
  };
  for (const Case& c : cases) {
    TestOptions2Grid grid(nullptr, c.kind);
    // A new grid's default set holds kDG_Delete, so the kind alone decides here.
    EXPECT_EQ(DB::HasOption2(&grid, kDG_Delete, c.dbGrid, c.ctlGrid, c.smGrid), c.expected)
        << c.kind << c.dbGrid << c.ctlGrid << c.smGrid;
    // Clears bit 8 (66025 - 256 = 65769). The next check asks for all kinds, which leaves the flag
    // as the only reason for false.
    grid.setOptions2(DB::DefaultDBGridOptions2() >> kDG_Delete);
    EXPECT_FALSE(DB::HasOption2(&grid, kDG_Delete, true, true, true)) << "flag not set";
  }
  TestOptions2Grid ctl(nullptr, IOptions2Grid::CtlDBGrid);
  EXPECT_TRUE(IOptions2Grid::Get(&ctl)->IsDBGrid());
  EXPECT_TRUE(IOptions2Grid::Get(&ctl)->IsCtlDBGrid());
  TestOptions2Grid sm(nullptr, IOptions2Grid::SMGrid);
  EXPECT_FALSE(IOptions2Grid::Get(&sm)->IsDBGrid());
  EXPECT_TRUE(IOptions2Grid::Get(&sm)->IsSMGrid());
}

}  // namespace
