// The library's data grid on the sort-mark grid: TDB_Grid's behaviour (see C_tdb_grid.h) with
// the columns' sort marks. A title click sorts ascending, the next one on the same title
// descending; a title dragged elsewhere moves its column without sorting. A press on the
// corner cell (indicator title) opens the grid's popup menu with any button.
#pragma once

#include "db/controls/C_tdb_grid.h"
#include "platform/dx/Dx_smdbgrid.h"

class TDB_SMGrid : public Smdbgrid::TSMDBGrid, public DB::CDBGridBehaviour {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_SMGrid, Smdbgrid::TSMDBGrid, "TDB_SMGrid")
 public:
  using TComponent = System::Classes::TComponent;
  using TColumn = Vcl::Dbgrids::TColumn;

  explicit TDB_SMGrid(TComponent* owner);
  ~TDB_SMGrid() override;

  EGridKind getGridKind() const override { return SMGrid; }
  void setColumnSortType(TColumn* column, int type) override;
  // With kDG_Sorting: descending when the column shows the ascending mark, else ascending.
  void TitleClickEx(TColumn* column, Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift);

  void Loaded() override;
  void Invalidate() override;
  void LayoutChanged() override;
  // The pack's double click, and only from DblClickEx (as TDB_Grid's).
  void DblClick() override;

 protected:
  Vcl::Grids::TInplaceEdit* CreateEditor() override;
  void DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) override;
  void LinkActive(bool value) override;
  void Scroll(int distance) override;
  void UpdateScrollBar() override;
  void DrawColumnCell(const System::Types::TRect& rect, int dataCol, TColumn* column,
                      Vcl::Grids::TGridDrawState state) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void ColEnter() override;
};

namespace C_tdb_smgrid {
// Puts TDB_SMGrid on the palette page "TVR_DB".
void Register();
}  // namespace C_tdb_smgrid
