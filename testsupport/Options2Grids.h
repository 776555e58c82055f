// Small library-grid classes over the platform TDBGrid for tests of code that reads a grid's
// Options2 and kind: a TDB_Grid, a TCTL_DBGrid (title double clicks) and a TDB_SMGrid (sort marks).
#pragma once

#include <map>

#include "db/controls/Db_options2grid.h"

namespace QxTest {

class TestOptions2Grid : public Vcl::Dbgrids::TDBGrid, public DB::IOptions2Grid {
 public:
  TestOptions2Grid(System::Classes::TComponent* owner, EGridKind kind) : TDBGrid(owner), kind_(kind) {}
  EDBGridOptions2 getOptions2() const override { return options2_; }
  void setOptions2(EDBGridOptions2 o) { options2_ = o; }
  EGridKind getGridKind() const override { return kind_; }
  FPtr_TitleDblClick getOnTitleDblClick() const override { return titleDblClick_; }
  void setOnTitleDblClick(FPtr_TitleDblClick f) override {
    if (kind_ == CtlDBGrid) titleDblClick_ = f;
  }
  void setColumnSortType(TColumn* column, int type) override {
    if (kind_ == SMGrid) sortTypes[column] = type;
  }
  // The sort marks an SM grid was given, by column.
  std::map<TColumn*, int> sortTypes;

 private:
  EGridKind kind_;
  EDBGridOptions2 options2_ = DB::DefaultDBGridOptions2();
  FPtr_TitleDblClick titleDblClick_;
};

}  // namespace QxTest
