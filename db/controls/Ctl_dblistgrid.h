// The detail list grid: the items of a detail list component as rows of a string grid
// (row 0 the titles, column 0 a narrow fixed column). Insert, edit and delete go through edit
// handlers (the grid's, else the list's) that get a copy of the item; dragged rows move the
// items; the position field is kept numbered 1, 2, 3 ... in row order. The grid's published
// state can be kept in a ".grd" file under SavePath.
#pragma once

#include "db/controls/Ctl_dblist.h"
#include "ui/controls/Ctl_stringgrid.h"

// A list control's subscription to the list's change notification; the owner control sets
// the change handler.
class CListObjectLink : public BTL::AObjectLink {
 public:
  CListObjectLink() = default;
};

enum EDBListGridAction { kDBLGA_None = 0, kDBLGA_Insert = 1, kDBLGA_Edit = 2, kDBLGA_Delete = 3 };

using FPtr_DBListGridAction =
    System::TClosure<void(System::TObject* iSender, EDBListGridAction iAction, DB_OLD::CSQL_ListItem* iItem)>;
using FPtr_DBListGrid_GetCellText = System::TClosure<void(System::TObject* iSender, DB_OLD::CSQL_ListRecord* iRecord,
                                                          DB_OLD::AField* iField, System::UnicodeString& oText)>;

class TCTL_DBListGrid : public TCTL_StringGrid {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBListGrid, TCTL_StringGrid, "TCTL_DBListGrid")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TDataSet = Data::Db::TDataSet;

  // The fields the grid shows: those of FieldNames in the dataset of the list's data source,
  // else all of its fields; none for a list without a data source.
  class CFieldList : public DB_OLD::CFieldList {
   public:
    explicit CFieldList(TCTL_DBListGrid* grid);
  };

  explicit TCTL_DBListGrid(TComponent* owner);
  ~TCTL_DBListGrid() override;

  // ---- published
  TCTL_DBList* getList() const { return fList; }
  void setList(TCTL_DBList* list);
  // When empty and the list's data source has a dataset, first filled with its field names.
  TStrings* getFieldNames();
  void setFieldNames(TStrings* names);
  bool getColFieledSizing() const { return fColFieledSizing; }
  void setColFieledSizing(bool v);
  bool getReadOnly() const { return fReadOnly; }
  void setReadOnly(bool v) { fReadOnly = v; }
  bool getConfirmDelete() const { return fConfirmDelete; }
  void setConfirmDelete(bool v) { fConfirmDelete = v; }
  UnicodeString getSavePath() const { return fSavePath; }
  void setSavePath(const UnicodeString& path) { fSavePath = path; }
  bool getSaveFlag() const { return fSaveFlag; }
  void setSaveFlag(bool v) { fSaveFlag = v; }

  FPtr_InsertListItem OnInsertListItem;
  FPtr_InsertListItem OnEditListItem;
  FPtr_IsListItemDeleteable OnIsListItemDeleteable;
  FPtr_AreRowsDeleteable OnAreRowsDeleteable;
  FPtr_DBListGridAction OnBeforeAction;
  FPtr_DBListGridAction OnAfterAction;
  FPtr_DBListGrid_GetCellText GetCellText;

  // ---- state
  bool IsItemInsertable() const;
  bool IsItemEditable() const;
  bool AreItemsDeleteable() const;
  EDBListGridAction GetAction() const { return fAction; }

  // ---- actions
  void InsertItem() { DoInsert(); }
  void EditItem() { DoEdit(); }
  void DeleteItems() { DoDelete(); }
  void DoInsert();
  void DoEdit();
  void DoDelete();

  // ---- rows and values
  // The item of the current row; null when the row has none.
  DB_OLD::CSQL_ListItem* GetCurrItem() const;
  UnicodeString GetCurrFieldName() const;
  // The field of a data column; empty for a fixed column, one past the last or without field.
  UnicodeString GetFieldName(int col) const;
  // The value as text into the current item's field, then its row is redrawn; nothing
  // without a current item.
  void SetValueByName(const UnicodeString& fieldName, const System::Variant& value);
  // The current item's field as text; Unassigned without a current item.
  System::Variant GetValueByName(const UnicodeString& fieldName) const;

  void UpdateValues();
  void UpdateColumns();
  void UpdateListRecords();
  void UpdateAllListRecords();
  // -1: the current row.
  void UpdateListRecord(int row = -1);
  void UpdateListRecord(DB_OLD::CSQL_ListRecord* record, int row);
  void ClearRow(int row);
  void UpdateItemNos();
  void SetFields(TDataSet* dataSet);

  // ---- grid state file
  // path (empty: the user's grid folder) + owner name + "_" + grid name [+ "_" + the name
  // made a valid file name] + extension; it becomes SavePath.
  UnicodeString GetGridFileName(const UnicodeString& path, const UnicodeString& name, const UnicodeString& extension);
  // With SaveFlag: the published state (with column widths and row heights) into SavePath.
  void SaveGridState();
  // With SaveFlag and the file present: the stored state read back into the grid.
  void ReadGridState();

  // The list's change notification.
  void DoObjectChanged(void* object);

  FPtr_InsertListItem getOnInsertListItem() const { return OnInsertListItem; }
  void setOnInsertListItem(FPtr_InsertListItem e) { OnInsertListItem = e; }
  FPtr_InsertListItem getOnEditListItem() const { return OnEditListItem; }
  void setOnEditListItem(FPtr_InsertListItem e) { OnEditListItem = e; }
  FPtr_IsListItemDeleteable getOnIsListItemDeleteable() const { return OnIsListItemDeleteable; }
  void setOnIsListItemDeleteable(FPtr_IsListItemDeleteable e) { OnIsListItemDeleteable = e; }
  FPtr_AreRowsDeleteable getOnAreRowsDeleteable() const { return OnAreRowsDeleteable; }
  void setOnAreRowsDeleteable(FPtr_AreRowsDeleteable e) { OnAreRowsDeleteable = e; }
  FPtr_DBListGridAction getOnBeforeAction() const { return OnBeforeAction; }
  void setOnBeforeAction(FPtr_DBListGridAction e) { OnBeforeAction = e; }
  FPtr_DBListGridAction getOnAfterAction() const { return OnAfterAction; }
  void setOnAfterAction(FPtr_DBListGridAction e) { OnAfterAction = e; }
  FPtr_DBListGrid_GetCellText getGetCellText() const { return GetCellText; }
  void setGetCellText(FPtr_DBListGrid_GetCellText e) { GetCellText = e; }

  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  // A SavePath the grid made itself follows the new name.
  void SetName(const UnicodeString& name) override;
  // Edits when no OnDblClick handler is assigned.
  void DblClick() override;

 protected:
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void RowMoved(int from, int to) override;
  void MouseUp(Vcl::Controls::TMouseButton button, System::Classes::TShiftState shift, int x, int y) override;

 private:
  FPtr_InsertListItem InsertHandler() const;
  FPtr_InsertListItem EditHandler() const;
  bool IsLoading() const;

  EDBListGridAction fAction = kDBLGA_None;
  TCTL_DBList* fList = nullptr;
  TStringList* fFieldNames = nullptr;  // owned
  bool fColFieledSizing = false;
  bool fReadOnly = false;
  bool fConfirmDelete = true;
  CListObjectLink fListLink;
  UnicodeString fSavePath;
  UnicodeString fAutoSavePath;  // the SavePath the grid made itself
  bool fSaveFlag = true;
  bool fBlockMoved = false;  // rows moved during the current drag
};

namespace Ctl_dblistgrid {
// Puts TCTL_DBListGrid on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dblistgrid
