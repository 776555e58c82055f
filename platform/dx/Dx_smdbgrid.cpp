/*
 * Gives the data grid columns that remember a sort type and paints it as a triangle in their
 * titles. The constructor swaps in a TSMDBColumns collection, which the static casts in the header
 * depend on. DrawCell lets the base grid paint first and then adds either the sort mark in a title
 * or a record number in the indicator column.
 */
#include "platform/dx/Dx_smdbgrid.h"

#include <algorithm>

namespace Smdbgrid {

using System::Types::TRect;

void TSMDBColumn::Publish(System::Typinfo::TPublisher<TSMDBColumn>& p) {
  p.Prop(u"SortType", &TSMDBColumn::SortType, &TSMDBColumn::SetSortType).Default(0);
}

TSMDBColumn::TSMDBColumn(System::Classes::TCollection* collection) : TColumn(collection) {}

void TSMDBColumn::SetSortType(int type) {
  // Out-of-range values become stNone before the comparison, so setting 3 on an unsorted column
  // changes nothing and reports nothing.
  if (type < stNone || type > stDescending) type = stNone;
  if (type == sortType_) return;
  sortType_ = type;
  Changed(false);
}

void TSMDBColumn::Assign(System::Classes::TPersistent* source) {
  // A source of another class leaves the sort type as it was; the base class handles the rest
  // either way.
  if (auto* other = dynamic_cast<TSMDBColumn*>(source)) sortType_ = other->sortType_;
  TColumn::Assign(source);
}

TSMDBGrid::TSMDBGrid(TComponent* owner) : TDBGrid(owner) {
  SetColumnCollection(std::make_unique<TSMDBColumns>(this, TSMDBColumn::StaticClass()));
}

void TSMDBGrid::SetExOptions(TSMGridExOptions options) {
  if (options == exOptions_) return;
  exOptions_ = options;
  Invalidate();
}

int TSMDBGrid::GetTitleOffset() const { return Options().Contains(Vcl::Dbgrids::dgTitles) ? 1 : 0; }

int TSMDBGrid::GetIndicatorOffset() const { return Options().Contains(Vcl::Dbgrids::dgIndicator) ? 1 : 0; }

void TSMDBGrid::DrawCell(int c, int r, const TRect& rect, Vcl::Grids::TGridDrawState state) {
  TDBGrid::DrawCell(c, r, rect, state);
  Vcl::Graphics::TCanvas* canvas = Canvas();
  if (r < GetTitleOffset() && c >= GetIndicatorOffset()) {
    // The sort mark: a triangle at the title's right, pointing up (ascending) or down.
    const int index = ColumnOfGridColumn(c);
    TSMDBColumn* column = index < 0 ? nullptr : GetColumns()->GetColumn(index);
    if (!column || column->SortType() == stNone) return;
    // Between 3 and 8 pixels: a title 17 high gives 8, one 10 high gives max(3, 2) = 3.
    const int size = std::max(3, std::min(rect.Height() - 8, 8));
    const int right = rect.Right - 4, left = right - size, mid = (left + right) / 2;
    // For height 17 and size 8, top is 6 below the cell's top and bottom is 10 below it, so five
    // rows are drawn.
    const int top = rect.Top + (rect.Height() - size / 2) / 2, bottom = top + size / 2;
    canvas->Brush()->SetStyle(Vcl::Graphics::bsSolid);
    canvas->Brush()->SetColor(Vcl::Graphics::clWindowText);
    canvas->Pen()->SetColor(Vcl::Graphics::clWindowText);
    // Row by row, narrowing toward the tip.
    const bool up = column->SortType() == stAscending;
    for (int y = top; y <= bottom; ++y) {
      // With those numbers mid - left is 4, so an upward mark has half widths 0, 1, 2, 3, 4 from
      // top to bottom; a downward one runs the other way.
      const int half = (up ? y - top : bottom - y) * (mid - left) / std::max(1, bottom - top);
      canvas->MoveTo(mid - half, y);
      canvas->LineTo(mid + half + 1, y);
    }
  } else if (c < GetIndicatorOffset() && r >= GetTitleOffset() && exOptions_.Contains(eoDrawIndicatorData)) {
    // The indicator's other rows carry their record numbers.
    Data::Db::TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // The current row is left out because its indicator cell shows the row mark.
    if (!ds || !ds->Active() || !ds->IsSequenced() || r == Row()) return;
    // Counted from the current row: with RecNo 7 in grid row 3, row 5 shows 9.
    const int recNo = ds->RecNo() + (r - Row());
    if (recNo < 1 || recNo > ds->RecordCount()) return;
    canvas->Brush()->SetStyle(Vcl::Graphics::bsClear);
    canvas->Font()->SetColor(Vcl::Graphics::clWindowText);
    canvas->TextOut(rect.Left + 1, rect.Top + 2, System::UnicodeString(recNo));
  }
}

}  // namespace Smdbgrid
