// The outside library's data grid: a grid control showing one data-bound table view.
//
// The view reads every record of its data source's dataset into its data controller (each
// dataset change reloads them; the dataset's cursor is moved back where it was) and shows
// them in a Qt table view: one row per record that passes the view's own filter, one column
// per visible grid column, bound to a field by name (ignoring case). Only its cell editors
// write to the dataset.
//
// Record indexes count the dataset's records from 0 (record n is the dataset's RecNo n + 1);
// row indexes count the rows shown (the filter may leave records out).
//
// Editing (OptionsData.Editing, cell selection, a data source that edits or a dataset already
// editing): a click on a cell, F2, Enter or a typed character opens the cell's editor over it
// when the column's field can be written: a text editor, the date editor for date-editor
// columns (the text read as a date; empty clears), and for a lookup field a drop-down list of
// the lookup dataset's result values (choosing one sets the key fields). The first change puts
// the dataset into edit state. Enter or leaving the editor writes its value into the field,
// Esc drops it; Esc with no editor open cancels the record's changes. Leaving the row (a
// click on another row, the arrow keys, Up and Down in the text editors) moves the dataset,
// which posts the record as its own rules say.
//
// Mouse: a press selects as the view's selection options say (Ctrl adds or removes a row in
// multi-select) and moves the dataset cursor to the pressed record; the release fires
// OnCellClick (when press and release hit the same cell) and then OnMouseUp. Mouse positions
// and cell bounds are in the grid control's coordinates.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/dx/Dx_skins.h"
#include "platform/vcl/Vcl_controls.h"

class QTableView;

namespace Vcl::Dbgrids {
class TLookupCellEdit;
class TTextCellEdit;
}  // namespace Vcl::Dbgrids

namespace Cxstyles {

// A style of the grid's parts: background colour, font (bold for the headers) and text colour.
class PLATFORM_API TcxStyle : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TcxStyle, System::Classes::TComponent, "TcxStyle")
 public:
  explicit TcxStyle(System::Classes::TComponent* owner);
  ~TcxStyle() override;

  Vcl::Graphics::TColor Color() const { return color_; }
  void SetColor(Vcl::Graphics::TColor c);
  Vcl::Graphics::TColor TextColor() const { return textColor_; }
  void SetTextColor(Vcl::Graphics::TColor c);
  Vcl::Graphics::TFont* Font() const { return font_; }
  void SetFont(Vcl::Graphics::TFont* f);

 private:
  Vcl::Graphics::TColor color_ = Vcl::Graphics::clDefault;
  Vcl::Graphics::TColor textColor_ = Vcl::Graphics::clDefault;
  Vcl::Graphics::TFont* font_;
};

class PLATFORM_API TcxStyleRepository : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TcxStyleRepository, System::Classes::TComponent, "TcxStyleRepository")
 public:
  explicit TcxStyleRepository(System::Classes::TComponent* owner) : TComponent(owner) {}
  // A style owned by the repository.
  TcxStyle* CreateStyle();
};

}  // namespace Cxstyles

namespace Cxedit {

// What a column's cells are: plain text (no properties), a check box, a date.
class PLATFORM_API TcxCustomEditProperties : public System::Classes::TPersistent {
  PLATFORM_CLASS(TcxCustomEditProperties, System::Classes::TPersistent, "TcxCustomEditProperties")
 public:
  // The text a cell shows for the value.
  virtual System::UnicodeString DisplayText(const System::Variant& value) const;
  // The value as the cell holds it.
  virtual System::Variant CellValue(const System::Variant& value) const { return value; }
};

}  // namespace Cxedit

namespace Cxcheckbox {

// Check-box cells: the value is true or false ("True"/"False" as text); a value equal to
// ValueChecked is true (default true, also 1 and "True"), anything else false (Null too).
class PLATFORM_API TcxCheckBoxProperties : public Cxedit::TcxCustomEditProperties {
  PLATFORM_CLASS(TcxCheckBoxProperties, Cxedit::TcxCustomEditProperties, "TcxCheckBoxProperties")
 public:
  System::Variant ValueChecked() const { return valueChecked_; }
  void SetValueChecked(const System::Variant& v) { valueChecked_ = v; }
  System::Variant ValueUnchecked() const { return valueUnchecked_; }
  void SetValueUnchecked(const System::Variant& v) { valueUnchecked_ = v; }
  System::UnicodeString DisplayText(const System::Variant& value) const override;
  System::Variant CellValue(const System::Variant& value) const override;

 private:
  System::Variant valueChecked_ = System::Variant(true);
  System::Variant valueUnchecked_ = System::Variant(false);
};

}  // namespace Cxcheckbox

namespace Cxcalendar {

// Date cells: the value shown as the locale's date (and time when it has one).
class PLATFORM_API TcxDateEditProperties : public Cxedit::TcxCustomEditProperties {
  PLATFORM_CLASS(TcxDateEditProperties, Cxedit::TcxCustomEditProperties, "TcxDateEditProperties")
 public:
  System::UnicodeString DisplayText(const System::Variant& value) const override;
};

}  // namespace Cxcalendar

namespace Cxgrid {

using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using System::Classes::TShiftState;
using System::Types::TPoint;
using System::Types::TRect;
using Vcl::Controls::TMouseButton;

class TcxGrid;
class TcxGridLevel;
class TcxCustomGridTableView;
class TcxGridDBTableView;
class TcxGridDBColumn;
class TcxGridDBDataController;
class GridTableWidget;
class GridModel;

// --- columns --------------------------------------------------------------------------

class PLATFORM_API TcxGridItemDBDataBinding : public System::Classes::TPersistent {
  PLATFORM_CLASS(TcxGridItemDBDataBinding, System::Classes::TPersistent, "TcxGridItemDBDataBinding")
 public:
  explicit TcxGridItemDBDataBinding(TcxGridDBColumn* column) : column_(column) {}
  UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const UnicodeString& name);
  // The bound field of the open dataset; null when none.
  Data::Db::TField* Field() const;

 private:
  TcxGridDBColumn* column_;
  UnicodeString fieldName_;
};

class PLATFORM_API TcxGridDBColumn : public TComponent {
  PLATFORM_CLASS(TcxGridDBColumn, TComponent, "TcxGridDBColumn")
 public:
  // Made by TcxGridDBTableView::CreateColumn (owned by the view's owner, in the view's columns).
  TcxGridDBColumn(TComponent* owner, TcxGridDBTableView* view);
  ~TcxGridDBColumn() override;

  TcxGridDBTableView* GridView() const { return view_; }
  // Position among the view's columns (the item index of Values).
  int Index() const;
  void SetIndex(int index);
  // Position among the visible columns; -1 when hidden.
  int VisibleIndex() const;

  // Empty: the field's display label (else the field name).
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& c);
  // The text the header shows.
  UnicodeString DisplayCaption() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Width() const { return width_; }
  void SetWidth(int w);
  TcxGridItemDBDataBinding* DataBinding() const { return dataBinding_.get(); }

  // The cells' kind by properties class (TcxCheckBoxProperties, TcxDateEditProperties); null:
  // plain text.
  System::TMetaClass* PropertiesClass() const { return propertiesClass_; }
  void SetPropertiesClass(System::TMetaClass* cls);
  Cxedit::TcxCustomEditProperties* Properties() const { return properties_.get(); }
  // Whether its cells can be edited now (view options, data source, dataset and field).
  bool CanEdit() const;

 private:
  friend class TcxGridDBTableView;
  TcxGridDBTableView* view_;
  UnicodeString caption_;
  bool visible_ = true;
  int width_ = 64;
  std::unique_ptr<TcxGridItemDBDataBinding> dataBinding_;
  System::TMetaClass* propertiesClass_ = nullptr;
  std::unique_ptr<Cxedit::TcxCustomEditProperties> properties_;
};

// --- records, cells and hit tests --------------------------------------------------------

// One record of the view by record index (it lives as long as the view; after a reload it
// reads the record now at its index, Null beyond the last).
class PLATFORM_API TcxCustomGridRecord : public System::TObject {
  PLATFORM_CLASS(TcxCustomGridRecord, System::TObject, "TcxCustomGridRecord")
 public:
  TcxCustomGridRecord(TcxCustomGridTableView* view, int recordIndex) : view_(view), recordIndex_(recordIndex) {}
  int RecordIndex() const { return recordIndex_; }
  // Row index; -1 when the filter leaves the record out.
  int Index() const;
  // The cell value of the column with this item index (check-box columns: true/false).
  Variant Values(int itemIndex) const;
  UnicodeString DisplayTexts(int itemIndex) const;
  bool Selected() const;
  bool Focused() const;

 private:
  TcxCustomGridTableView* view_;
  int recordIndex_;
};

// A data cell: its record, column, bounds (grid coordinates), value and text.
class PLATFORM_API TcxGridTableDataCellViewInfo : public System::TObject {
  PLATFORM_CLASS(TcxGridTableDataCellViewInfo, System::TObject, "TcxGridTableDataCellViewInfo")
 public:
  TcxGridTableDataCellViewInfo(TcxCustomGridRecord* record, TcxGridDBColumn* item, const TRect& bounds)
      : record_(record), item_(item), bounds_(bounds) {}
  TcxCustomGridRecord* GridRecord() const { return record_; }
  TcxGridDBColumn* Item() const { return item_; }
  TRect Bounds() const { return bounds_; }
  Variant Value() const;
  UnicodeString Text() const;

 private:
  TcxCustomGridRecord* record_;
  TcxGridDBColumn* item_;
  TRect bounds_;
};

enum TcxGridHitTestCode { htNone, htCell, htColumnHeader, htIndicator, htEmptyArea };

class PLATFORM_API TcxCustomGridHitTest : public System::TObject {
  PLATFORM_CLASS(TcxCustomGridHitTest, System::TObject, "TcxCustomGridHitTest")
 public:
  TcxCustomGridHitTest(TcxGridHitTestCode code, const TPoint& pos) : code_(code), pos_(pos) {}
  TcxGridHitTestCode HitTestCode() const { return code_; }
  TPoint Pos() const { return pos_; }

 private:
  TcxGridHitTestCode code_;
  TPoint pos_;
};

// A hit on a record's cell (HitTestCode htCell).
class PLATFORM_API TcxGridRecordCellHitTest : public TcxCustomGridHitTest {
  PLATFORM_CLASS(TcxGridRecordCellHitTest, TcxCustomGridHitTest, "TcxGridRecordCellHitTest")
 public:
  TcxGridRecordCellHitTest(const TPoint& pos, TcxCustomGridRecord* record, TcxGridTableDataCellViewInfo* cell)
      : TcxCustomGridHitTest(htCell, pos), record_(record), cell_(cell) {}
  TcxCustomGridRecord* GridRecord() const { return record_; }
  TcxGridDBColumn* Item() const { return cell_->Item(); }
  TcxGridTableDataCellViewInfo* ViewInfo() const { return cell_; }

 private:
  TcxCustomGridRecord* record_;
  TcxGridTableDataCellViewInfo* cell_;
};

// A hit on a column header (HitTestCode htColumnHeader).
class PLATFORM_API TcxGridColumnHeaderHitTest : public TcxCustomGridHitTest {
  PLATFORM_CLASS(TcxGridColumnHeaderHitTest, TcxCustomGridHitTest, "TcxGridColumnHeaderHitTest")
 public:
  TcxGridColumnHeaderHitTest(const TPoint& pos, TcxGridDBColumn* column)
      : TcxCustomGridHitTest(htColumnHeader, pos), column_(column) {}
  TcxGridDBColumn* Column() const { return column_; }

 private:
  TcxGridDBColumn* column_;
};

// --- filter ----------------------------------------------------------------------------

enum TcxFilterOperatorKind { foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike, foContains };

// The view's own filter: conditions on columns, all of which a record must meet; it narrows
// the rows shown and never reaches the dataset. Texts compare ignoring case; foLike takes
// "%" for any run and "_" for one character; foContains is a part of the text.
class PLATFORM_API TcxDataFilterCriteria {
 public:
  explicit TcxDataFilterCriteria(TcxGridDBDataController* owner) : owner_(owner) {}
  struct Item {
    TcxGridDBColumn* column;
    TcxFilterOperatorKind op;
    Variant value;
    UnicodeString displayValue;
  };
  void AddItem(TcxGridDBColumn* column, TcxFilterOperatorKind op, const Variant& value,
               const UnicodeString& displayValue);
  void Clear();
  int Count() const { return int(items_.size()); }
  const Item& Items(int i) const { return items_.at(size_t(i)); }
  bool IsEmpty() const { return items_.empty(); }
  // Only an active filter narrows the rows (AddItem does not activate it).
  bool Active() const { return active_; }
  void SetActive(bool v);
  // "Caption = value and ..." (empty without conditions).
  UnicodeString FilterText() const;
  void BeginUpdate() { ++updating_; }
  void EndUpdate();
  // Whether the record (by index) meets the conditions.
  bool Accepts(int recordIndex) const;

 private:
  void Changed();
  TcxGridDBDataController* owner_;
  std::vector<Item> items_;
  bool active_ = false;
  int updating_ = 0;
};

// --- data controller -------------------------------------------------------------------

class PLATFORM_API TcxDBDataModeController {
 public:
  // Grid mode: the original reads the dataset in pages; here every record is read either way.
  bool GridMode() const { return gridMode_; }
  void SetGridMode(bool v) { gridMode_ = v; }

 private:
  bool gridMode_ = false;
};

class PLATFORM_API TcxGridDBDataController {
 public:
  explicit TcxGridDBDataController(TcxGridDBTableView* view);
  ~TcxGridDBDataController();
  TcxGridDBDataController(const TcxGridDBDataController&) = delete;
  TcxGridDBDataController& operator=(const TcxGridDBDataController&) = delete;

  Data::Db::TDataSource* DataSource() const;
  void SetDataSource(Data::Db::TDataSource* source);
  // The source's dataset; null when none.
  Data::Db::TDataSet* DataSet() const;
  TcxDBDataModeController* DataModeController() { return &dataMode_; }
  UnicodeString KeyFieldNames() const { return keyFieldNames_; }
  void SetKeyFieldNames(const UnicodeString& names) { keyFieldNames_ = names; }
  TcxDataFilterCriteria* Filter() { return &filter_; }

  // Records read from the dataset (the filter does not count).
  int RecordCount() const { return int(records_.size()); }
  int GetRecordCount() const { return RecordCount(); }
  // Rows shown (records that pass the filter).
  int RowCount() const { return int(rows_.size()); }
  int GetRowRecordIndex(int rowIndex) const;
  // The row of a record; -1 when the filter leaves it out.
  int GetRowIndexByRecordIndex(int recordIndex) const;
  // The cell value of a record and a column's item index (check-box columns: true/false);
  // Null outside.
  Variant Values(int recordIndex, int itemIndex) const;
  Variant GetValue(int recordIndex, int itemIndex) const { return Values(recordIndex, itemIndex); }
  UnicodeString DisplayTexts(int recordIndex, int itemIndex) const;
  // The raw value of a record's field by name; Null when no such field.
  Variant GetRecordValue(int recordIndex, const UnicodeString& fieldName) const;

  // Selected rows in the order they were selected.
  int GetSelectedCount() const { return int(selected_.size()); }
  int GetSelectedRowIndex(int index) const;
  int GetSelectedRecordIndex(int index) const;
  bool IsRowSelected(int rowIndex) const;
  void SelectAll();
  void ClearSelection();
  // Selects (adds to the selection) or deselects a row.
  void ChangeRowSelection(int rowIndex, bool select);
  // The focused record (the dataset's current one); -1 when none.
  int FocusedRecordIndex() const;
  int FocusedRowIndex() const;
  // Focuses the row: the dataset's cursor moves to its record; the selection becomes that row.
  void SetFocusedRowIndex(int rowIndex);
  // Reads the records again.
  void Refresh();

 private:
  friend class TcxGridDBTableView;
  friend class TcxGridTableController;
  friend class TcxDataFilterCriteria;
  friend class GridModel;
  friend class GridTableWidget;
  class Link;
  void Load();
  void ApplyFilter();
  void Scrolled();
  void FieldChanged();
  void Unbind();
  // A press on a row with Ctrl (1) and Shift (2): the selection changes, then the cursor moves.
  void Press(int rowIndex, int modifiers);
  void MoveCursor(int recordIndex);
  int FieldIndex(const UnicodeString& name) const;

  TcxGridDBTableView* view_;
  std::unique_ptr<Link> link_;
  TcxDBDataModeController dataMode_;
  TcxDataFilterCriteria filter_{this};
  UnicodeString keyFieldNames_;
  std::vector<UnicodeString> fieldNames_;
  std::vector<std::vector<Variant>> records_;
  std::vector<int> rows_;      // record index of each row
  std::vector<int> selected_;  // record indexes in selection order
  int focused_ = -1;           // record index
  int anchor_ = -1;            // record index where a Shift range starts
  bool loading_ = false, moving_ = false;
};

// --- options and styles ----------------------------------------------------------------

class PLATFORM_API TcxGridTableOptionsSelection {
 public:
  explicit TcxGridTableOptionsSelection(TcxGridDBTableView* view) : view_(view) {}
  // Several rows (Ctrl adds or removes a row, Shift a range).
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  // Cells are selected one by one; false: whole rows.
  bool CellSelect() const { return cellSelect_; }
  void SetCellSelect(bool v);
  bool HideFocusRectOnExit() const { return hideFocusRect_; }
  void SetHideFocusRectOnExit(bool v) { hideFocusRect_ = v; }
  bool InvertSelect() const { return invertSelect_; }
  void SetInvertSelect(bool v) { invertSelect_ = v; }

 private:
  TcxGridDBTableView* view_;
  bool multiSelect_ = false, cellSelect_ = true, hideFocusRect_ = true, invertSelect_ = true;
};

class PLATFORM_API TcxGridTableOptionsView {
 public:
  explicit TcxGridTableOptionsView(TcxGridDBTableView* view) : view_(view) {}
  // The row indicator column at the left (the focused row marked).
  bool Indicator() const { return indicator_; }
  void SetIndicator(bool v);
  // The columns share the width of the grid in proportion to their widths.
  bool ColumnAutoWidth() const { return columnAutoWidth_; }
  void SetColumnAutoWidth(bool v);
  // The group-by box above the headers (never shown here; kept as set).
  bool GroupByBox() const { return groupByBox_; }
  void SetGroupByBox(bool v) { groupByBox_ = v; }
  bool Header() const { return header_; }
  void SetHeader(bool v);

 private:
  TcxGridDBTableView* view_;
  bool indicator_ = false, columnAutoWidth_ = false, groupByBox_ = true, header_ = true;
};

class PLATFORM_API TcxGridTableOptionsBehavior {
 public:
  // Dragging the mouse scrolls the rows (never here; kept as set).
  bool DragScrolling() const { return dragScrolling_; }
  void SetDragScrolling(bool v) { dragScrolling_ = v; }

 private:
  bool dragScrolling_ = true;
};

class PLATFORM_API TcxGridTableOptionsData {
 public:
  // Cells can be edited (see the top of this file).
  bool Editing() const { return editing_; }
  void SetEditing(bool v) { editing_ = v; }

 private:
  bool editing_ = true;
};

class PLATFORM_API TcxGridTableViewStyles {
 public:
  explicit TcxGridTableViewStyles(TcxGridDBTableView* view) : view_(view) {}
  Cxstyles::TcxStyle* Header() const { return header_; }
  void SetHeader(Cxstyles::TcxStyle* style);

 private:
  friend class TcxGridDBTableView;
  TcxGridDBTableView* view_;
  Cxstyles::TcxStyle* header_ = nullptr;
};

// The focused cell and its editor.
class PLATFORM_API TcxGridTableController {
 public:
  explicit TcxGridTableController(TcxGridDBTableView* view) : view_(view) {}
  TcxGridTableController(const TcxGridTableController&) = delete;
  TcxGridTableController& operator=(const TcxGridTableController&) = delete;
  ~TcxGridTableController();
  // The column of the focused cell; null without visible columns.
  TcxGridDBColumn* FocusedItem() const;
  // A visible column of the view (else nothing changes); an open editor is closed first.
  void SetFocusedItem(TcxGridDBColumn* column);
  // An editor shows over the focused cell.
  bool IsEditing() const { return editingItem_ != nullptr; }
  TcxGridDBColumn* EditingItem() const { return editingItem_; }
  // The editor control (a child of the grid); null when none shows.
  Vcl::Controls::TWinControl* EditingControl() const;
  // Opens the editor on the focused cell; false when the cell cannot be edited.
  bool ShowEdit();
  // Closes the editor: accept writes its value into the field first.
  void HideEdit(bool accept);

 private:
  friend class TcxGrid;
  friend class TcxGridDBTableView;
  friend class GridTableWidget;
  void EditorDone(WORD key);
  void Forget();
  static bool IsDateColumn(const TcxGridDBColumn* column);
  TcxGridDBTableView* view_;
  int focusedColumn_ = 0;  // visible index
  TcxGridDBColumn* editingItem_ = nullptr;
  Vcl::Dbgrids::TTextCellEdit* textEdit_ = nullptr;
  Vcl::Dbgrids::TLookupCellEdit* lookupEdit_ = nullptr;
  UnicodeString startText_;
  bool closing_ = false;
};

// --- the view --------------------------------------------------------------------------

using TcxGridCellClickEvent = System::TClosure<void(TcxCustomGridTableView* Sender,
                                                    TcxGridTableDataCellViewInfo* ACellViewInfo,
                                                    TMouseButton AButton, TShiftState AShift, bool& AHandled)>;

class PLATFORM_API TcxCustomGridTableView : public TComponent {
  PLATFORM_CLASS(TcxCustomGridTableView, TComponent, "TcxCustomGridTableView")
 public:
  explicit TcxCustomGridTableView(TComponent* owner) : TComponent(owner) {}
  // The grid showing the view (through a level); null when none.
  virtual TcxGrid* Site() const = 0;
};

class PLATFORM_API TcxGridDBTableView : public TcxCustomGridTableView {
  PLATFORM_COMPONENT_CLASS(TcxGridDBTableView, TcxCustomGridTableView, "TcxGridDBTableView")
 public:
  explicit TcxGridDBTableView(TComponent* owner);
  ~TcxGridDBTableView() override;

  TcxGrid* Site() const override { return grid_; }
  TcxGridDBDataController* DataController() { return &dataController_; }
  TcxGridTableOptionsSelection* OptionsSelection() { return &optionsSelection_; }
  TcxGridTableOptionsView* OptionsView() { return &optionsView_; }
  TcxGridTableOptionsBehavior* OptionsBehavior() { return &optionsBehavior_; }
  TcxGridTableOptionsData* OptionsData() { return &optionsData_; }
  TcxGridTableViewStyles* Styles() { return &styles_; }
  TcxGridTableController* Controller() { return &controller_; }

  // A new column at the end, owned by the view's owner (so the form frees it).
  TcxGridDBColumn* CreateColumn();
  int ColumnCount() const { return int(columns_.size()); }
  TcxGridDBColumn* Columns(int index) const;
  int ItemCount() const { return ColumnCount(); }
  TcxGridDBColumn* Items(int index) const { return Columns(index); }
  // The first column bound to the field (ignoring case); null when none.
  TcxGridDBColumn* GetColumnByFieldName(const UnicodeString& fieldName) const;
  int VisibleColumnCount() const;
  TcxGridDBColumn* VisibleColumns(int index) const;
  // Deletes every column.
  void ClearItems();

  // What is at a point of the grid (grid coordinates). The answer lives until the next call.
  TcxCustomGridHitTest* GetHitTest(int x, int y);
  TcxCustomGridHitTest* GetHitTest(const TPoint& p) { return GetHitTest(p.X, p.Y); }
  // A cell's bounds in grid coordinates (the part that is scrolled into view); empty when the
  // row or the column is not shown or the grid has no window.
  TRect CellBounds(int rowIndex, TcxGridDBColumn* column) const;
  // Makes the row visible (scrolls).
  void MakeRowVisible(int rowIndex);

  // Records as objects (null outside the records).
  TcxCustomGridRecord* Records(int recordIndex);
  // Controller-side selection as the original's controller names it.
  int SelectedRecordCount() const { return const_cast<TcxGridDBTableView*>(this)->dataController_.GetSelectedCount(); }
  TcxCustomGridRecord* SelectedRecords(int index);
  TcxCustomGridRecord* FocusedRecord();

  TcxGridCellClickEvent OnCellClick() const { return onCellClick_; }
  void SetOnCellClick(TcxGridCellClickEvent e) { onCellClick_ = e; }
  Vcl::Controls::TMouseEvent OnMouseDown() const { return onMouseDown_; }
  void SetOnMouseDown(Vcl::Controls::TMouseEvent e) { onMouseDown_ = e; }
  Vcl::Controls::TMouseEvent OnMouseUp() const { return onMouseUp_; }
  void SetOnMouseUp(Vcl::Controls::TMouseEvent e) { onMouseUp_ = e; }
  System::Classes::TNotifyEvent OnSelectionChanged() const { return onSelectionChanged_; }
  void SetOnSelectionChanged(System::Classes::TNotifyEvent e) { onSelectionChanged_ = e; }

  // Shows the records, columns, options and styles again.
  void LayoutChanged();

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TcxGrid;
  friend class TcxGridLevel;
  friend class TcxGridDBColumn;
  friend class TcxGridDBDataController;
  friend class TcxGridTableViewStyles;
  friend class TcxCustomGridRecord;
  friend class GridTableWidget;
  friend class GridModel;
  friend class TcxGridTableController;
  void AttachGrid(TcxGrid* grid);
  void ColumnGone(TcxGridDBColumn* column);
  void RecordsChanged();
  void SelectionChanged();
  void FocusChanged();
  TcxCustomGridRecord* RecordObject(int recordIndex);
  GridTableWidget* Widget() const;

  TcxGrid* grid_ = nullptr;
  TcxGridDBDataController dataController_{this};
  TcxGridTableOptionsSelection optionsSelection_{this};
  TcxGridTableOptionsView optionsView_{this};
  TcxGridTableOptionsBehavior optionsBehavior_;
  TcxGridTableOptionsData optionsData_;
  TcxGridTableViewStyles styles_{this};
  TcxGridTableController controller_{this};
  std::vector<TcxGridDBColumn*> columns_;
  std::vector<std::unique_ptr<TcxCustomGridRecord>> recordObjects_;
  std::unique_ptr<TcxCustomGridHitTest> hitTest_;
  std::unique_ptr<TcxGridTableDataCellViewInfo> hitCell_;
  TcxGridCellClickEvent onCellClick_;
  Vcl::Controls::TMouseEvent onMouseDown_, onMouseUp_;
  System::Classes::TNotifyEvent onSelectionChanged_;
};

// --- levels and the grid ---------------------------------------------------------------

class PLATFORM_API TcxGridLevel : public TComponent {
  PLATFORM_CLASS(TcxGridLevel, TComponent, "TcxGridLevel")
 public:
  TcxGridLevel(TComponent* owner, TcxGrid* grid);
  ~TcxGridLevel() override;
  TcxGrid* Control() const { return grid_; }
  TcxGridDBTableView* GridView() const { return view_; }
  void SetGridView(TcxGridDBTableView* view);
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& c) { caption_ = c; }

 private:
  friend class TcxGrid;
  friend class TcxGridDBTableView;
  TcxGrid* grid_;
  TcxGridDBTableView* view_ = nullptr;
  UnicodeString caption_;
};

class PLATFORM_API TcxGridLevels {
 public:
  explicit TcxGridLevels(TcxGrid* grid) : grid_(grid) {}
  // A new level owned by the grid's owner.
  TcxGridLevel* Add();
  int Count() const { return int(levels_.size()); }
  TcxGridLevel* Items(int index) const { return levels_.at(size_t(index)); }

 private:
  friend class TcxGrid;
  friend class TcxGridLevel;
  friend class TcxGridDBTableView;
  TcxGrid* grid_;
  std::vector<TcxGridLevel*> levels_;
};

class PLATFORM_API TcxGrid : public Vcl::Controls::TWinControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxGrid, Vcl::Controls::TWinControl, "TcxGrid")
 public:
  explicit TcxGrid(TComponent* owner);
  ~TcxGrid() override;

  TcxGridLevels* Levels() { return &levels_; }
  // The view of the first level that has one; null when none.
  TcxGridDBTableView* ActiveView() const;
  TcxGridDBTableView* FocusedView() const { return ActiveView(); }
  Cxlookandfeels::TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_; }
  // The table widget (null before the handle exists).
  QTableView* TableWidget() const;

 protected:
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool WantsKey(WORD key) const override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void KeyPress(System::WideChar& key) override;

 private:
  friend class TcxGridLevel;
  friend class TcxGridLevels;
  friend class TcxGridDBTableView;
  void ViewChanged();
  TcxGridLevels levels_{this};
  Cxlookandfeels::TcxLookAndFeel* lookAndFeel_;
  TcxGridDBTableView* shownView_ = nullptr;
};

// The table views whose data controller is on the data source (a navigator's filter acts on them).
PLATFORM_API std::vector<TcxGridDBTableView*> ViewsOnDataSource(const Data::Db::TDataSource* source);

}  // namespace Cxgrid
