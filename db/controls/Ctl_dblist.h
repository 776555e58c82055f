// The detail list component: a non-visual component that owns one child-record list, binds
// it to its detail dataset (through a data source or directly), follows a master dataset
// through a second data link, publishes the list's settings and record events, and tells the
// controls that show the list (its subscribers) when the list has changed.
#pragma once

#include <cstdint>

#include "db/controls/Db_old_sql_list.h"
#include "db/datasets/Db_datalinks.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_typinfo.h"
#include "system/Btl_objectlinks.h"

// What a list control is doing when it tells its before and after handlers.
enum EDBListAction { kDBLA_None = 0, kDBLA_Insert = 1, kDBLA_Edit = 2, kDBLA_Delete = 3, kDBLA_Move = 4 };

// Edit handler of an item: true accepts the item as the handler left it.
using FPtr_InsertListItem = System::TClosure<bool(System::TObject* iSender, DB_OLD::CSQL_ListItem* iItem)>;
// Whether the item may be deleted; ioConfirmDelete says whether to ask first.
using FPtr_IsListItemDeleteable =
    System::TClosure<bool(System::TObject* iSender, DB_OLD::CSQL_ListItem* iItem, bool& ioConfirmDelete)>;
// Whether iCount rows from grid row iRow may be deleted; ioConfirmDelete as above.
using FPtr_AreRowsDeleteable =
    System::TClosure<bool(System::TObject* iSender, int iRow, int iCount, bool& ioConfirmDelete)>;
using FPtr_DBListAction =
    System::TClosure<void(System::TObject* iSender, EDBListAction iAction, DB_OLD::CSQL_ListItem* iItem)>;
using DB_OLD::FPtr_CreateDetails;
using DB_OLD::FPtr_PostListItem;
using DB_OLD::FPtr_ReadDRO;
using DB_OLD::FPtr_SetDetails;

class TCTL_DBList : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBList, System::Classes::TComponent, "TCTL_DBList")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;

  explicit TCTL_DBList(TComponent* owner);
  ~TCTL_DBList() override;

  // ---- published
  bool getActive() const { return fActive; }
  void SetActive(bool active);
  bool getEnabledDataLinks() const { return fEnabledDataLinks; }
  void setEnabledDataLinks(bool v) { fEnabledDataLinks = v; }
  TDataSource* getDataSource() const { return fList.GetDataSource(); }
  // Sets it in the list (which drops ListDataSet) and points the detail link to it.
  void setDataSource(TDataSource* source);
  TDataSet* getListDataSet() const { return fList.GetListDataSet(); }
  // Sets it in the list (which drops DataSource) and detaches the detail link.
  void setListDataSet(TDataSet* dataSet);
  UnicodeString getTableName() const { return fList.TableName; }
  void setTableName(const UnicodeString& name) { fList.TableName = name; }
  // At design time an empty list is first filled with the list's field names.
  TStrings* getUpdateFieldNames();
  void setUpdateFieldNames(TStrings* names) { fList.SetUpdateFieldNames(names); }
  UnicodeString getItemPkFieldName() const { return fList.ItemPkFieldName; }
  void setItemPkFieldName(const UnicodeString& name) { fList.ItemPkFieldName = name; }
  UnicodeString getItemNoFieldName() const { return fList.ItemNoFieldName; }
  void setItemNoFieldName(const UnicodeString& name) { fList.ItemNoFieldName = name; }
  TDataSource* getMasterIDSource() const { return fMasterIDSource; }
  // Points the master link to it; at design time MasterIDField becomes the name of the
  // master dataset's first field.
  void setMasterIDSource(TDataSource* source);
  UnicodeString getMasterIDField() const { return fMasterIDField; }
  void setMasterIDField(const UnicodeString& name) { fMasterIDField = name; }
  bool getPOReadOnly() const { return fList.POReadOnly; }
  void setPOReadOnly(bool v) { fList.POReadOnly = v; }

  FPtr_InsertListItem OnInsertListItem;
  FPtr_InsertListItem OnEditListItem;
  FPtr_IsListItemDeleteable OnIsListItemDeleteable;
  FPtr_AreRowsDeleteable OnAreRowsDeleteable;

  // ---- operations
  DB_OLD::CSQL_List& GetBaseList() { return fList; }
  const DB_OLD::CSQL_List& GetBaseList() const { return fList; }
  BTL::CObjectLinks& GetObjectLinks() { return fObjectLinks; }
  // ListDataSet, else the data source's dataset.
  TDataSet* GetDataSet() const { return fList.GetDataSet(); }
  TDataSet* GetMasterSet() const;
  // The data source the dataset property documents ask for.
  TDataSource* GetDataSource() const { return getDataSource(); }
  int GetCount() const { return fList.GetCount(); }
  bool IsEmpty() const { return fList.IsEmpty(); }
  // MasterIDField of the master dataset's current row; 0 when null, missing or no master.
  int64_t GetMasterID() const;
  // The first field of the list dataset's current row; 0 when null or no open dataset.
  int64_t GetDataSetID() const;

  void Refresh(int64_t id);
  void SetID(int64_t id);
  void Load(int64_t id);
  void Cancel();
  void AssignItems(const DB_OLD::CSQL_List* list);
  void SetBaseList(const DB_OLD::CSQL_List* list);
  void Duplicate(int64_t newID) { fList.Duplicate(newID); }
  void InsertItem(int index, DB_OLD::CSQL_ListItem* item) { fList.InsertItem(index, item); }
  void DeleteItem(int index) { fList.DeleteItem(index); }
  void DeleteItems(int index, int count) { fList.DeleteItems(index, count); }
  void MoveItem(int from, int to) { fList.MoveItem(from, to); }
  void UpdateItemNos() { fList.UpdateItemNos(); }
  void RefreshItems(const UnicodeString& tableName, const UnicodeString& keyFieldName, const UnicodeString& fieldName,
                    bool removeMissing) {
    fList.RefreshItems(tableName, keyFieldName, fieldName, removeMissing);
  }
  // Every item whose text of the field equals oldValue exactly gets newValue.
  void RefreshColumn(const UnicodeString& fieldName, const UnicodeString& oldValue, const UnicodeString& newValue);
  // Tells the subscribers.
  void Changed();

  // ---- data-link reactions
  void ChangeID();
  void DoActiveChanged(TDataSet* dataSet, bool active);
  void DoLayoutChanged(TDataSet* dataSet);
  void DoRecordChanged(TDataSet* dataSet, Data::Db::TField* field);
  void DoMasterRecordChanged(TDataSet* dataSet, Data::Db::TField* field);

  // The list's events, published under the same names.
  FPtr_PostListItem getOnPostListItem() const { return fList.OnPostListItem; }
  void setOnPostListItem(FPtr_PostListItem e) { fList.OnPostListItem = e; }
  FPtr_PostListItem getOnCancelListItem() const { return fList.OnCancelListItem; }
  void setOnCancelListItem(FPtr_PostListItem e) { fList.OnCancelListItem = e; }
  FPtr_PostListItem getOnBeforeInsertListItem() const { return fList.OnBeforeInsertListItem; }
  void setOnBeforeInsertListItem(FPtr_PostListItem e) { fList.OnBeforeInsertListItem = e; }
  FPtr_PostListItem getOnBeforeUpdateListItem() const { return fList.OnBeforeUpdateListItem; }
  void setOnBeforeUpdateListItem(FPtr_PostListItem e) { fList.OnBeforeUpdateListItem = e; }
  FPtr_PostListItem getOnBeforeDeleteListItem() const { return fList.OnBeforeDeleteListItem; }
  void setOnBeforeDeleteListItem(FPtr_PostListItem e) { fList.OnBeforeDeleteListItem = e; }
  FPtr_PostListItem getOnCalcListItemFields() const { return fList.OnCalcListItemFields; }
  void setOnCalcListItemFields(FPtr_PostListItem e) { fList.OnCalcListItemFields = e; }
  FPtr_PostListItem getOnWriteDRO() const { return fList.OnWriteDRO; }
  void setOnWriteDRO(FPtr_PostListItem e) { fList.OnWriteDRO = e; }
  FPtr_PostListItem getOnDeleteDRO() const { return fList.OnDeleteDRO; }
  void setOnDeleteDRO(FPtr_PostListItem e) { fList.OnDeleteDRO = e; }
  FPtr_PostListItem getOnCloneDRO() const { return fList.OnCloneDRO; }
  void setOnCloneDRO(FPtr_PostListItem e) { fList.OnCloneDRO = e; }
  FPtr_SetDetails getOnSetDetails() const { return fList.OnSetDetails; }
  void setOnSetDetails(FPtr_SetDetails e) { fList.OnSetDetails = e; }
  FPtr_CreateDetails getOnCreateDetails() const { return fList.OnCreateDetails; }
  void setOnCreateDetails(FPtr_CreateDetails e) { fList.OnCreateDetails = e; }
  FPtr_ReadDRO getOnReadDRO() const { return fList.OnReadDRO; }
  void setOnReadDRO(FPtr_ReadDRO e) { fList.OnReadDRO = e; }

  FPtr_InsertListItem getOnInsertListItem() const { return OnInsertListItem; }
  void setOnInsertListItem(FPtr_InsertListItem e) { OnInsertListItem = e; }
  FPtr_InsertListItem getOnEditListItem() const { return OnEditListItem; }
  void setOnEditListItem(FPtr_InsertListItem e) { OnEditListItem = e; }
  FPtr_IsListItemDeleteable getOnIsListItemDeleteable() const { return OnIsListItemDeleteable; }
  void setOnIsListItemDeleteable(FPtr_IsListItemDeleteable e) { OnIsListItemDeleteable = e; }
  FPtr_AreRowsDeleteable getOnAreRowsDeleteable() const { return OnAreRowsDeleteable; }
  void setOnAreRowsDeleteable(FPtr_AreRowsDeleteable e) { OnAreRowsDeleteable = e; }

  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  bool IsStreamingOrDestroying() const;
  bool IsDesigning() const;

  bool fActive = false;
  bool fEnabledDataLinks = false;
  BTL::CObjectLinks fObjectLinks;
  DB::CDataLink* fDetailLink = nullptr;  // owned
  DB::CDataLink* fMasterLink = nullptr;  // owned
  DB_OLD::CSQL_List fList;
  TDataSource* fMasterIDSource = nullptr;
  UnicodeString fMasterIDField;
  int fRefreshing = 0;  // list refreshes under way; link notifications they cause are ignored
};

namespace Ctl_dblist {
// Puts TCTL_DBList on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dblist
