// The library's string grid: moves blocks of selected rows by keyboard (Alt+Up/Alt+Down with
// MultiRowActionEnabled and goRowMoving) and by dragging them on their row headers, scrolling
// on a 60 ms timer while the pointer stays above or below the visible rows; block operations
// (MoveRows, InsertRows, DeleteRows) and navigation (First, Prior, Next, Last); per-cell
// drawing hooks (attributed text, a font per cell, disabled cells in grey); and an in-place
// editor that validates through the edit extension and takes its settings per cell from
// OnGetEditInfo. The grid extension's keys (moving and sizing the current row or column,
// Ctrl+arrows) and the test hot key Ctrl+F11 work on every grid.
//
// First, Prior and the row numbers of the block operations count from FixedRows as the first
// data row. Only one grid at a time holds the scroll timer (the last one to start it).
// Main thread only.
#pragma once

#include "platform/vcl/Vcl_grids.h"
#include "platform/win/Win_timers.h"
#include "ui/controls/Btl_editextension.h"
#include "ui/controls/Btl_font.h"
#include "ui/controls/Btl_gridextension.h"

using FPtr_HasTextAttributes = System::TClosure<bool(System::TObject* iSender, int iCol, int iRow)>;
using FPtr_GetCellFont = System::TClosure<bool(System::TObject* iSender, int iCol, int iRow,
                                               Vcl::Grids::TGridDrawState iState, BTL::CFont& oFont)>;
using FPtr_GetEditInfo =
    System::TClosure<void(System::TObject* iSender, int iCol, int iRow, BTL::CEditInfo& oEditInfo)>;
using FPtr_EditKeyDown = System::TClosure<void(System::TObject* iSender, WORD& ioKey, System::Classes::TShiftState iShift)>;

class TCTL_StringGrid;

class TCTL_InplaceEdit : public Vcl::Grids::TInplaceEdit {
  PLATFORM_CLASS(TCTL_InplaceEdit, Vcl::Grids::TInplaceEdit, "TCTL_InplaceEdit")
 public:
  explicit TCTL_InplaceEdit(TCTL_StringGrid* grid);
  ~TCTL_InplaceEdit() override;
  // The grid's OnGetEditInfo for its current cell, applied to the editor and its extension.
  void ApplyEditInfo();
  BTL::CEditExtension* Extension() const { return FExtension; }

 protected:
  void UpdateContents() override;
  void DoExit() override;
  void Change() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void DefaultHandler(void* message) override;

 private:
  BTL::CEditExtension* FExtension = nullptr;
  TCTL_StringGrid* FGrid;
  System::UnicodeString FLastText;
};

class TCTL_StringGrid : public Vcl::Grids::TStringGrid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_StringGrid, Vcl::Grids::TStringGrid, "TCTL_StringGrid")
 public:
  explicit TCTL_StringGrid(System::Classes::TComponent* owner);
  ~TCTL_StringGrid() override;

  void First();
  void Prior();
  void Next();
  void Last();
  int GetSelectedRows() const;
  // Moves count rows from `from` so that they end at `to` (moving down: the last row; up: the
  // first); a target inside the block changes nothing.
  void MoveRows(int from, int to, int count);
  // count empty rows before `row` (at the end for row = RowCount).
  void InsertRows(int row, int count);
  // Keeps the fixed rows and at least one (empty) data row.
  void DeleteRows(int row, int count);
  void DoEditKeyDown(WORD& key, System::Classes::TShiftState shift);
  void DoMultiMoveStart(int x, int y);
  void DoMultiMove(int x, int y);
  void DoMultiMoveEnd(int x, int y);
  void SetTimer();
  void KillTimer();
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void DoTimerProc(unsigned id);
  virtual void DrawMultiMove(int row);

  bool getMultiRowActionEnabled() const { return FMultiRowActionEnabled; }
  void setMultiRowActionEnabled(bool v) { FMultiRowActionEnabled = v; }
  bool getRowCountChangeable() const { return FRowCountChangeable; }
  void setRowCountChangeable(bool v) { FRowCountChangeable = v; }
  bool getTextHasAttributes() const { return FTextHasAttributes; }
  void setTextHasAttributes(bool v);
  FPtr_HasTextAttributes getOnHasTextAttributes() const { return FOnHasTextAttributes; }
  void setOnHasTextAttributes(FPtr_HasTextAttributes e) { FOnHasTextAttributes = e; }
  FPtr_GetCellFont getOnGetCellFont() const { return FOnGetCellFont; }
  void setOnGetCellFont(FPtr_GetCellFont e) { FOnGetCellFont = e; }
  FPtr_HasTextAttributes getOnIsCellEnabled() const { return FOnIsCellEnabled; }
  void setOnIsCellEnabled(FPtr_HasTextAttributes e) { FOnIsCellEnabled = e; }
  FPtr_GetEditInfo getOnGetEditInfo() const { return FOnGetEditInfo; }
  void setOnGetEditInfo(FPtr_GetEditInfo e) { FOnGetEditInfo = e; }
  FPtr_EditKeyDown getOnEditKeyDown() const { return FOnEditKeyDown; }
  void setOnEditKeyDown(FPtr_EditKeyDown e) { FOnEditKeyDown = e; }

  bool InMultiMove() const { return FInMultiMove; }
  int MoveTargetRow() const { return FMoveTargetRow; }
  BTL::CGridExtension* GridExtension() const { return FGridExtension; }

 protected:
  Vcl::Grids::TInplaceEdit* CreateEditor() override;
  void DrawCell(int c, int r, const System::Types::TRect& rect, Vcl::Grids::TGridDrawState state) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void MouseDown(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;
  void MouseMove(System::Classes::TShiftState shift, int x, int y) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;

 private:
  bool FMultiRowActionEnabled = false;
  bool FInMultiMove = false;
  int FMoveTargetRow = 0;
  UINT FTimerID = 0;
  bool FRowCountChangeable = true;
  BTL::CGridExtension* FGridExtension = nullptr;
  bool FTextHasAttributes = false;
  FPtr_HasTextAttributes FOnHasTextAttributes;
  FPtr_GetCellFont FOnGetCellFont;
  FPtr_HasTextAttributes FOnIsCellEnabled;
  FPtr_GetEditInfo FOnGetEditInfo;
  FPtr_EditKeyDown FOnEditKeyDown;
};

namespace Ctl_stringgrid {
// Puts TCTL_StringGrid on the palette page "TVR_BTL".
void Register();
}  // namespace Ctl_stringgrid
