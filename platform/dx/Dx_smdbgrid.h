// The outside pack's data grid on our TDBGrid: columns with a sort mark (SortType 0 none, 1
// ascending, 2 descending) drawn in their title as a small triangle at the right, an extended
// option set, and the pack's cell drawing: titles (caption and sort mark), the indicator
// column (the row mark; with eoDrawIndicatorData a row number in the other rows as well) and
// data cells as the data grid draws them.
#pragma once

#include "platform/vcl/Vcl_dbgrids.h"

namespace Smdbgrid {

using System::Classes::TComponent;

// Bit 2 lets the pack draw column 0's data cells.
enum TSMGridExOption { eoCheckBoxSelect, eoCellHint, eoDrawIndicatorData, eoKeepSelection, eoTitleButtons };
using TSMGridExOptions = System::Set<TSMGridExOption, eoCheckBoxSelect, eoTitleButtons>;

enum TSMSortType { stNone = 0, stAscending = 1, stDescending = 2 };

class PLATFORM_API TSMDBColumn : public Vcl::Dbgrids::TColumn {
  PLATFORM_PUBLISHED_ITEM_CLASS(TSMDBColumn, Vcl::Dbgrids::TColumn, "TSMDBColumn")
 public:
  explicit TSMDBColumn(System::Classes::TCollection* collection);
  // 0 none, 1 ascending, 2 descending; other values count as none. A change repaints the title.
  int SortType() const { return sortType_; }
  void SetSortType(int type);
  void Assign(System::Classes::TPersistent* source) override;

 private:
  int sortType_ = stNone;
};

class PLATFORM_API TSMDBColumns : public Vcl::Dbgrids::TDBGridColumns {
  PLATFORM_CLASS(TSMDBColumns, Vcl::Dbgrids::TDBGridColumns, "TSMDBColumns")
 public:
  using TDBGridColumns::TDBGridColumns;
  // EListError outside the columns.
  TSMDBColumn* GetColumn(int index) const { return static_cast<TSMDBColumn*>(Items(index)); }
};

class PLATFORM_API TSMDBGrid : public Vcl::Dbgrids::TDBGrid {
  PLATFORM_COMPONENT_CLASS(TSMDBGrid, Vcl::Dbgrids::TDBGrid, "TSMDBGrid")
 public:
  explicit TSMDBGrid(TComponent* owner);
  TSMGridExOptions ExOptions() const { return exOptions_; }
  void SetExOptions(TSMGridExOptions options);
  Vcl::Dbgrids::TDBGridOptions GetOptions() const { return Options(); }
  // Rows above the data: 1 with dgTitles, else 0.
  int GetTitleOffset() const;
  int GetIndicatorOffset() const;
  TSMDBColumns* GetColumns() const { return static_cast<TSMDBColumns*>(Columns()); }

 protected:
  void DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) override;

 private:
  TSMGridExOptions exOptions_;
};

}  // namespace Smdbgrid
