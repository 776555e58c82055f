/*
 * Shows the items of a detail list as rows of a string grid and carries inserts, edits, deletes
 * and row moves back into that list. Data column c shows field c - 1 and grid row r shows item r -
 * FixedRows(), so a change to the rows needs the same change in the list. A new list or a change
 * notification runs UpdateValues, which cuts the grid down, lays out the columns and fills the
 * rows again. Keys and double clicks lead to DoInsert, DoEdit and DoDelete; these mark themselves
 * in fAction, which RowMoved reads to leave the list alone meanwhile.
 */
#include "db/controls/Ctl_dblistgrid.h"

#include "io/Btl_ci18n.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_reader.h"
#include "platform/vcl/Vcl_writer.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_messagebox.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_pathnames.h"

using System::Classes::csLoading;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using System::Classes::TShiftState;

namespace {

// The action for the scope; none again at its end, also on failure.
class CActionScope {
 public:
  // The flag is written through a reference, so the grid must outlive the scope. The end sets
  // kDBLGA_None and not the former value, so scopes must not nest: an inner one would clear the
  // action of the outer one.
  CActionScope(EDBListGridAction& action, EDBListGridAction value) : fAction(action) { fAction = value; }
  ~CActionScope() { fAction = kDBLGA_None; }
  CActionScope(const CActionScope&) = delete;
  CActionScope& operator=(const CActionScope&) = delete;

 private:
  EDBListGridAction& fAction;
};

}  // namespace

void TCTL_DBListGrid::Publish(System::Typinfo::TPublisher<TCTL_DBListGrid>& p) {
  // The property names are also the keys in the grid state file, so a renamed property no longer
  // matches files already stored. The Default values repeat the initial values of the fields and
  // have to stay equal to them, as component streaming leaves out a value that equals its default.
  p.Prop(u"List", &TCTL_DBListGrid::getList, &TCTL_DBListGrid::setList);
  p.Prop(u"FieldNames", &TCTL_DBListGrid::getFieldNames, &TCTL_DBListGrid::setFieldNames);
  p.Prop(u"ColFieledSizing", &TCTL_DBListGrid::getColFieledSizing, &TCTL_DBListGrid::setColFieledSizing).Default(false);
  p.Prop(u"ReadOnly", &TCTL_DBListGrid::getReadOnly, &TCTL_DBListGrid::setReadOnly).Default(false);
  p.Prop(u"ConfirmDelete", &TCTL_DBListGrid::getConfirmDelete, &TCTL_DBListGrid::setConfirmDelete).Default(true);
  p.Prop(u"OnInsertListItem", &TCTL_DBListGrid::getOnInsertListItem, &TCTL_DBListGrid::setOnInsertListItem)
      .Type(u"FPtr_InsertListItem");
  // Insert and edit share one handler type: both take the sender and an item and return false to
  // cancel.
  p.Prop(u"OnEditListItem", &TCTL_DBListGrid::getOnEditListItem, &TCTL_DBListGrid::setOnEditListItem)
      .Type(u"FPtr_InsertListItem");
  p.Prop(u"OnIsListItemDeleteable", &TCTL_DBListGrid::getOnIsListItemDeleteable,
         &TCTL_DBListGrid::setOnIsListItemDeleteable)
      .Type(u"FPtr_IsListItemDeleteable");
  p.Prop(u"OnAreRowsDeleteable", &TCTL_DBListGrid::getOnAreRowsDeleteable, &TCTL_DBListGrid::setOnAreRowsDeleteable)
      .Type(u"FPtr_AreRowsDeleteable");
  p.Prop(u"OnBeforeAction", &TCTL_DBListGrid::getOnBeforeAction, &TCTL_DBListGrid::setOnBeforeAction)
      .Type(u"FPtr_DBListGridAction");
  p.Prop(u"OnAfterAction", &TCTL_DBListGrid::getOnAfterAction, &TCTL_DBListGrid::setOnAfterAction)
      .Type(u"FPtr_DBListGridAction");
  p.Prop(u"GetCellText", &TCTL_DBListGrid::getGetCellText, &TCTL_DBListGrid::setGetCellText)
      .Type(u"FPtr_DBListGrid_GetCellText");
  p.Prop(u"SavePath", &TCTL_DBListGrid::getSavePath, &TCTL_DBListGrid::setSavePath);
  p.Prop(u"SaveFlag", &TCTL_DBListGrid::getSaveFlag, &TCTL_DBListGrid::setSaveFlag).Default(true);
}

// Built anew at each use, so it follows the current dataset. A null grid, list, data source or
// dataset gives an empty list, which the callers handle as "no columns".
TCTL_DBListGrid::CFieldList::CFieldList(TCTL_DBListGrid* grid) {
  TCTL_DBList* list = grid ? grid->fList : nullptr;
  TDataSet* ds = list && list->getDataSource() ? list->getDataSource()->DataSet() : nullptr;
  if (!ds) return;
  if (grid->fFieldNames->Count() > 0) SetFields(ds, grid->fFieldNames);
  // Also reached when FieldNames has entries but none matches: with "NOPE" alone the list is still
  // empty here and all fields are taken.
  if (empty()) SetFields(ds);
}

TCTL_DBListGrid::TCTL_DBListGrid(TComponent* owner) : TCTL_StringGrid(owner) {
  fFieldNames = new TStringList();
  // Bound once; setList later changes only what the link subscribes to.
  fListLink.OnChanged = BTL::AObjectLink::FPtr_Changed(this, &TCTL_DBListGrid::DoObjectChanged);
  SetFixedRows(1);
  SetFixedCols(1);
  SetColWidths(0, 10);
  // Called for its effect on fSavePath; the result is not needed. fAutoSavePath keeps the same
  // text, so that SetName can tell a path made here from one set from outside.
  GetGridFileName(UnicodeString(), UnicodeString(), u".grd");
  fAutoSavePath = fSavePath;
}

TCTL_DBListGrid::~TCTL_DBListGrid() {
  try {
    // Comes before the teardown because writing the state reads the published properties, among
    // them List and FieldNames, which need fList and fFieldNames.
    SaveGridState();
  } catch (...) {
    // A destructor cannot report it; SaveGridState called before does.
  }
  fListLink.Subscribe(nullptr);
  if (fList) fList->RemoveFreeNotification(this);
  fList = nullptr;
  delete fFieldNames;
  fFieldNames = nullptr;
}

bool TCTL_DBListGrid::IsLoading() const { return ComponentState().Contains(csLoading); }

// The base goes first, as GetGridFileName builds the file name from Name(). Equal paths mean that
// SavePath was not set otherwise; the new path is noted again, so a further rename is followed
// too.
void TCTL_DBListGrid::SetName(const UnicodeString& name) {
  TCTL_StringGrid::SetName(name);
  // A state file named before the grid had its name follows the name.
  if (fSavePath == fAutoSavePath) {
    GetGridFileName(UnicodeString(), UnicodeString(), u".grd");
    fAutoSavePath = fSavePath;
  }
}

// ---------------------------------------------------------------------------
// Properties.
void TCTL_DBListGrid::setList(TCTL_DBList* list) {
  // Setting the same list again does no rebuild, so the cells and the current row stay.
  if (list == fList) return;
  if (fList) fList->RemoveFreeNotification(this);
  fList = list;
  // Subscribing to null ends the link to the former list.
  fListLink.Subscribe(list ? &list->GetObjectLinks() : nullptr);
  if (list) list->FreeNotification(this);
  // Runs for a null list as well, to clear the rows of the former one.
  UpdateValues();
}

// This getter can change the grid: it stores the names of all dataset fields when there are none,
// and from then on CFieldList selects by these stored names.
TCTL_DBListGrid::TStrings* TCTL_DBListGrid::getFieldNames() {
  if (fFieldNames->Count() == 0 && fList && fList->getDataSource() && fList->getDataSource()->DataSet())
    SetFields(fList->getDataSource()->DataSet());
  return fFieldNames;
}

void TCTL_DBListGrid::setFieldNames(TStrings* names) {
  if (!names) {
    fFieldNames->Clear();
    UpdateValues();
    return;
  }
  // The caller may hand back the very list it got from getFieldNames; there is nothing to copy
  // then.
  if (names == fFieldNames) return;
  // Equal text skips the rebuild, which would cut the grid to two rows and fill it again.
  if (names->Text() == fFieldNames->Text()) return;
  fFieldNames->Assign(names);
  UpdateValues();
}

void TCTL_DBListGrid::setColFieledSizing(bool v) {
  fColFieledSizing = v;
  // Switching off only stores the flag and leaves the widths as they are. While loading, the
  // columns are not touched either.
  if (v && !IsLoading()) UpdateColumns();
}

void TCTL_DBListGrid::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCTL_StringGrid::Notification(component, operation);
  // The list is being freed: only its pointer is compared; its subscriber set is gone already.
  if (operation == System::Classes::opRemove && component == fList) {
    fListLink.Subscribe(nullptr);
    // With a null fList the actions and row updates return early. The cells keep their text until
    // the next UpdateValues.
    fList = nullptr;
  }
}

// ---------------------------------------------------------------------------
// State.
bool TCTL_DBListGrid::IsItemInsertable() const { return fList && !fReadOnly && getRowCountChangeable(); }

// Does not ask getRowCountChangeable, because an edit keeps the number of rows.
bool TCTL_DBListGrid::IsItemEditable() const { return fList && !fList->IsEmpty() && !fReadOnly; }

bool TCTL_DBListGrid::AreItemsDeleteable() const {
  return fList && !fList->IsEmpty() && !fReadOnly && getRowCountChangeable();
}

// The grid's own handler wins over the list's. Without either the closure is empty, and DoInsert
// then stops before it creates an item.
FPtr_InsertListItem TCTL_DBListGrid::InsertHandler() const {
  if (OnInsertListItem) return OnInsertListItem;
  return fList ? fList->OnInsertListItem : FPtr_InsertListItem();
}

FPtr_InsertListItem TCTL_DBListGrid::EditHandler() const {
  if (OnEditListItem) return OnEditListItem;
  return fList ? fList->OnEditListItem : FPtr_InsertListItem();
}

// ---------------------------------------------------------------------------
// Actions.
void TCTL_DBListGrid::DoInsert() {
  if (!IsItemInsertable()) return;
  CActionScope scope(fAction, kDBLGA_Insert);
  FPtr_InsertListItem handler = InsertHandler();
  if (!handler) return;
  DB_OLD::CSQL_List& base = fList->GetBaseList();
  DB_OLD::CSQL_ListItemPtr item(new DB_OLD::CSQL_ListItem(&base, 0, false));
  if (OnBeforeAction) OnBeforeAction(this, kDBLGA_Insert, item.get());
  if (!handler(this, item.get())) return;
  int row = Row();
  int position = 0;
  // An empty list still shows one blank data row, which the first item takes over at position 0.
  // Otherwise the item goes below the current row: with Row() 2 and one fixed row, row is 3 and
  // position 2.
  if (!fList->IsEmpty()) {
    row = Row() + 1;
    InsertRows(row, 1);
    position = row - FixedRows();
  }
  fList->InsertItem(position, item.get());
  UpdateListRecord(&item->GetRecord(), row);
  // Comes after the row is filled, because the new item shifts the numbers of the items below it.
  UpdateItemNos();
  SetRow(row);
  if (OnAfterAction) OnAfterAction(this, kDBLGA_Insert, item.get());
}

void TCTL_DBListGrid::DoEdit() {
  if (!fList || fReadOnly) return;
  if (fList->IsEmpty()) {
    // Called before a scope is opened here, so DoInsert's scope is the only one and the action
    // reads as insert. Its own check still applies, so a grid with a fixed row count inserts
    // nothing.
    DoInsert();
    return;
  }
  CActionScope scope(fAction, kDBLGA_Edit);
  FPtr_InsertListItem handler = EditHandler();
  if (!handler) return;
  DB_OLD::CSQL_ListItem* item = GetCurrItem();
  if (!item) return;
  // The handler works on a copy; when it returns false the list's item is unchanged.
  DB_OLD::CSQL_ListItemPtr copy(new DB_OLD::CSQL_ListItem(*item));
  if (OnBeforeAction) OnBeforeAction(this, kDBLGA_Edit, copy.get());
  if (!handler(this, copy.get())) return;
  *item = *copy;
  // The item was assigned in place, so its pointer in the list is still the same and only this row
  // needs drawing.
  UpdateListRecord(&item->GetRecord(), Row());
  // Passes the list's own item, while OnBeforeAction got the copy.
  if (OnAfterAction) OnAfterAction(this, kDBLGA_Edit, item);
}

// All checks and the question come before the first change, so a refusal for one item keeps the
// whole selection.
void TCTL_DBListGrid::DoDelete() {
  if (!AreItemsDeleteable()) return;
  CActionScope scope(fAction, kDBLGA_Delete);
  const Vcl::Grids::TGridRect sel = Selection();
  const int first = sel.Top;
  const int position = first - FixedRows();
  int count = sel.Bottom - sel.Top + 1;
  // Only rows that hold items.
  if (position < 0 || position >= fList->GetCount()) return;
  // Cuts the selection at the last item: with 3 items, position 1 and count 4, the sum 5 exceeds 3
  // and count becomes 2.
  if (position + count > fList->GetCount()) count = fList->GetCount() - position;
  // Starts from the property and is handed to the checks; an item check can clear it and so drop
  // the question.
  bool confirm = fConfirmDelete;
  FPtr_AreRowsDeleteable rowsCheck = OnAreRowsDeleteable ? OnAreRowsDeleteable : fList->OnAreRowsDeleteable;
  // first is a grid row here, not an item index.
  if (rowsCheck && !rowsCheck(this, first, count, confirm)) return;
  FPtr_IsListItemDeleteable itemCheck = OnIsListItemDeleteable ? OnIsListItemDeleteable : fList->OnIsListItemDeleteable;
  if (itemCheck)
    for (int i = 0; i < count; ++i)
      if (!itemCheck(this, fList->GetBaseList().GetItem(position + i), confirm)) return;
  if (confirm) {
    const UnicodeString key = count == 1 ? u"kIDS_DelRecordQuestion" : u"kIDS_DelRecordsQuestion";
    if (Ci18nRep::MessageBox1(u"ids_BTL", key, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  }
  // No item is passed, as the action can cover several.
  if (OnBeforeAction) OnBeforeAction(this, kDBLGA_Delete, nullptr);
  // Items and rows go with the same count, which keeps row r on item r - FixedRows() for what
  // remains.
  fList->DeleteItems(position, count);
  DeleteRows(first, count);
  UpdateItemNos();
  if (OnAfterAction) OnAfterAction(this, kDBLGA_Delete, nullptr);
}

// ---------------------------------------------------------------------------
// Rows and values.
DB_OLD::CSQL_ListItem* TCTL_DBListGrid::GetCurrItem() const {
  if (!fList) return nullptr;
  const int index = Row() - FixedRows();
  if (index < 0 || index >= fList->GetCount()) return nullptr;
  return fList->GetBaseList().GetItem(index);
}

System::UnicodeString TCTL_DBListGrid::GetCurrFieldName() const { return GetFieldName(Col()); }

System::UnicodeString TCTL_DBListGrid::GetFieldName(int col) const {
  if (col < FixedCols()) return UnicodeString();
  // The cast is needed because CFieldList takes a non-const grid; its constructor only reads from
  // it.
  CFieldList fields(const_cast<TCTL_DBListGrid*>(this));
  const size_t index = size_t(col - FixedCols());
  if (index >= fields.size() || !fields[index]) return UnicodeString();
  return fields[index]->getFieldName();
}

// Writes straight into the list's item, without the copy, the handler and the action events of
// DoEdit.
void TCTL_DBListGrid::SetValueByName(const UnicodeString& fieldName, const System::Variant& value) {
  DB_OLD::CSQL_ListItem* item = GetCurrItem();
  if (!item) return;
  item->GetRecord().SetDisplayValueByName(fieldName, System::Variants::VarToStr(value));
  UpdateListRecord(Row());
}

// Reads the record and not the cell, so a text replaced by GetCellText does not appear here.
System::Variant TCTL_DBListGrid::GetValueByName(const UnicodeString& fieldName) const {
  DB_OLD::CSQL_ListItem* item = GetCurrItem();
  if (!item) return System::Variant();
  return System::Variant(item->GetRecord().GetDisplayValueByName(fieldName));
}

void TCTL_DBListGrid::UpdateValues() {
  // Title row plus one data row. Cutting down first drops surplus rows, since UpdateListRecords
  // only adds rows; the two that remain are cleared by hand.
  SetRowCount(2);
  SetFixedRows(1);
  ClearRow(0);
  ClearRow(1);
  if (fList && fList->getDataSource() && fList->getDataSource()->DataSet()) {
    UpdateColumns();
    UpdateListRecords();
  } else if (fFieldNames->Count() == 0) {
    // Without a dataset and without names one data column stays. With names the columns are left
    // as they are.
    SetColCount(FixedCols() + 1);
  }
}

void TCTL_DBListGrid::UpdateColumns() {
  CFieldList fields(this);
  const int n = int(fields.size());
  // A grid without fields keeps one data column beside the fixed one, hence 2 and not 1.
  const int want = n == 0 ? 2 : n + 1;
  if (ColCount() != want) SetColCount(want);
  SetFixedCols(1);
  SetColWidths(0, 10);
  Vcl::Graphics::TCanvas* canvas = Canvas();
  // Text must be measured in the grid's font, so the canvas gets it before TextWidth is called.
  if (fColFieledSizing && canvas) canvas->Font()->Assign(Font());
  // Qt's fonts report no overhang.
  const int overhang = 0;
  for (int i = 0; i < n; ++i) {
    const DB_OLD::PField& field = fields[size_t(i)];
    if (fColFieledSizing && canvas) {
      // With a "0" of 7 pixels and a display width of 10 this is 7 * 10 + 4 = 74; a title of 80
      // pixels then raises it to 84.
      int width = (canvas->TextWidth(u"0") - overhang) * field->getDisplayWidth() + overhang + 4;
      width = std::max(width, canvas->TextWidth(field->getDisplayName()) + 4);
      SetColWidths(i + 1, width);
    }
    SetCells(i + 1, 0, field->getDisplayName());
  }
}

namespace {

// Shared by the row updates, so that a cell's text is made in one way: the record's display value,
// then GetCellText, which may replace the text by reference.
void FillRow(TCTL_DBListGrid* grid, const DB_OLD::CFieldList& fields, DB_OLD::CSQL_ListRecord* record, int row,
             const FPtr_DBListGrid_GetCellText& getCellText) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const int col = int(i) + 1;
    // Fields beyond the last column are not shown.
    if (col >= grid->ColCount()) break;
    const DB_OLD::PField& field = fields[i];
    System::UnicodeString text = record->GetDisplayValueByName(field->getFieldName());
    if (getCellText) getCellText(grid, record, field.get(), text);
    grid->SetCells(col, row, text);
  }
}

}  // namespace

void TCTL_DBListGrid::UpdateListRecords() {
  if (!fList) return;
  CFieldList fields(this);
  DB_OLD::CSQL_List& base = fList->GetBaseList();
  for (int i = 0; i < base.GetCount(); ++i) {
    const int row = FixedRows() + i;
    // Rows are added as needed and not removed: three items under one title row end at RowCount 4.
    if (row >= RowCount()) SetRowCount(row + 1);
    FillRow(this, fields, &base.GetItem(i)->GetRecord(), row, GetCellText);
  }
}

// Unlike UpdateListRecords it recalculates each shown item first, and it adds no rows. Rows
// without an item are skipped, not cleared.
void TCTL_DBListGrid::UpdateAllListRecords() {
  if (!fList) return;
  CFieldList fields(this);
  DB_OLD::CSQL_List& base = fList->GetBaseList();
  for (int row = FixedRows(); row < RowCount(); ++row) {
    const int index = row - FixedRows();
    if (index >= base.GetCount()) continue;
    DB_OLD::CSQL_ListItem* item = base.GetItem(index);
    if (base.OnCalcListItemFields) base.OnCalcListItemFields(item);
    FillRow(this, fields, &item->GetRecord(), row, GetCellText);
  }
}

void TCTL_DBListGrid::UpdateListRecord(int row) {
  if (row < 0) row = Row();
  if (!fList) return;
  const int index = row - FixedRows();
  if (index < 0 || index >= fList->GetCount()) return;
  UpdateListRecord(&fList->GetBaseList().GetItem(index)->GetRecord(), row);
}

// Does not check that the record belongs to the row; the caller has to pass a matching pair.
void TCTL_DBListGrid::UpdateListRecord(DB_OLD::CSQL_ListRecord* record, int row) {
  if (!record || row < 0 || row >= RowCount()) return;
  CFieldList fields(this);
  FillRow(this, fields, record, row, GetCellText);
}

void TCTL_DBListGrid::ClearRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  for (int c = 0; c < ColCount(); ++c) SetCells(c, row, UnicodeString());
}

// The records are numbered first, then the cells, if the position field is shown at all. An empty
// list returns early, so its blank row gets no number.
void TCTL_DBListGrid::UpdateItemNos() {
  if (!fList || fList->IsEmpty()) return;
  fList->UpdateItemNos();
  CFieldList fields(this);
  const int index = fields.GetIndex(fList->getItemNoFieldName());
  if (index < 0) return;
  const int col = index + 1;
  if (col >= ColCount()) return;
  // The numbers are written directly, without GetCellText.
  for (int row = FixedRows(); row < RowCount(); ++row)
    SetCells(col, row, System::Sysutils::IntToStr(row - FixedRows() + 1));
}

void TCTL_DBListGrid::SetFields(TDataSet* dataSet) {
  fFieldNames->Clear();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) fFieldNames->Add(dataSet->Fields(i)->FieldName());
}

// Any change in the list leads to a full rebuild; the object passed is not looked at.
void TCTL_DBListGrid::DoObjectChanged(void*) { UpdateValues(); }

// ---------------------------------------------------------------------------
// Grid state file.
System::UnicodeString TCTL_DBListGrid::GetGridFileName(const UnicodeString& path, const UnicodeString& name,
                                                       const UnicodeString& extension) {
  const UnicodeString folder = path.IsEmpty() ? BTL::GetUserDBGridPath() : path;
  UnicodeString file = (Owner() ? Owner()->Name() : UnicodeString()) + u"_" + Name();
  if (!name.IsEmpty()) file += u"_" + BTL::GetValidFileName(name, '_');
  fSavePath = folder + file + extension;
  return fSavePath;
}

void TCTL_DBListGrid::SaveGridState() {
  if (!fSaveFlag || fSavePath.IsEmpty()) return;
  System::Classes::WriteComponentResFile(fSavePath, this);
}

void TCTL_DBListGrid::ReadGridState() {
  if (!fSaveFlag || fSavePath.IsEmpty() || !System::Sysutils::FileExists(fSavePath)) return;
  System::Classes::ReadComponentResFile(fSavePath, this);
}

// ---------------------------------------------------------------------------
// Keys, mouse and row moves.
void TCTL_DBListGrid::KeyDown(WORD& key, TShiftState shift) {
  const bool noModifier = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  switch (key) {
    case VK_RETURN:
    case VK_F2:
      // Zeroed before the action, so the base does not handle the key too, even when the action
      // turns out not to be allowed.
      key = 0;
      DoEdit();
      break;
    case VK_INSERT:
    case VK_ADD:
    case VK_OEM_PLUS:
      if (noModifier) {
        key = 0;
        DoInsert();
      }
      break;
    case VK_DELETE:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      // Deleting needs Ctrl; a plain Delete or minus goes on to the base.
      if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        key = 0;
        DoDelete();
      }
      break;
    default:
      break;
  }
  if (key != 0) TCTL_StringGrid::KeyDown(key, shift);
}

void TCTL_DBListGrid::DblClick() {
  if (OnDblClick())
    TCTL_StringGrid::DblClick();
  else
    DoEdit();
}

void TCTL_DBListGrid::RowMoved(int from, int to) {
  bool moved = false;
  // During an insert, edit or delete the action itself keeps the list in step, so a move reported
  // then must not move items again.
  if (fAction == kDBLGA_None && fList && !fList->IsEmpty()) {
    const int a = from - FixedRows(), b = to - FixedRows();
    if (a >= 0 && b >= 0 && a < fList->GetCount() && b < fList->GetCount()) {
      fList->MoveItem(a, b);
      moved = true;
    }
  }
  TCTL_StringGrid::RowMoved(from, to);
  if (!moved) return;
  // A dragged block can report several moves; numbering waits for MouseUp, which does it once.
  if (InMultiMove())
    fBlockMoved = true;
  else
    UpdateItemNos();
}

void TCTL_DBListGrid::MouseUp(Vcl::Controls::TMouseButton button, TShiftState shift, int x, int y) {
  // Read before the base handles the release, since that may end the drag.
  const bool dragging = InMultiMove();
  TCTL_StringGrid::MouseUp(button, shift, x, y);
  if (dragging && fBlockMoved) {
    fBlockMoved = false;
    UpdateItemNos();
  }
}

namespace Ctl_dblistgrid {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBListGrid::StaticClass()}); }
}  // namespace Ctl_dblistgrid
