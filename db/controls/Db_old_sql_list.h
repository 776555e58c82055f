// The ordered child rows of one master record (the lines of a document, say): read from a
// detail dataset whose column 0 is the master ID and column 1 the item number, edited in
// memory (insert, change, delete, move) and written back in one Post through
// CSQL_ListUpdate. The settings and events are public members: the detail list component
// publishes them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "db/controls/Db_old_fieldlist.h"
#include "db/controls/Db_old_sql_details.h"
#include "db/controls/Db_old_sql_listitem.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_strings.h"

namespace UDAC {
class TDB_Query;
}

namespace DB_OLD {

using FPtr_PostListItem = System::TClosure<void(CSQL_ListItem* iItem)>;
using FPtr_SetDetails = System::TClosure<void(CSQL_ListItem* iItem, ASQL_Details* iDetails)>;
using FPtr_CreateDetails =
    System::TClosure<void(CSQL_ListItem* iItem, ASQL_Details*& oDetails, bool iNewDetails)>;
using FPtr_ReadDRO = System::TClosure<void(CSQL_ListItem* iItem, DRO::ADRO_Record*& oRecord)>;

using CSQL_ListItems = std::deque<CSQL_ListItemPtr>;

class CSQL_List : public CSQL_ListItems {
 public:
  using UnicodeString = System::UnicodeString;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;

  CSQL_List();
  // A copy of the other's settings and items, all new, under master ID 0 (Duplicate (0)).
  CSQL_List(const CSQL_List& other);
  CSQL_List& operator=(const CSQL_List&) = delete;
  ~CSQL_List();

  void Assign(const CSQL_List* other);
  // Fields, sources, names, flags and events; nothing for null or this list.
  void AssignListInfo(const CSQL_List* other);
  // Master ID, the other's deleted items (shared) and copies of its items; null empties.
  void AssignItems(const CSQL_List* other);
  // The update field values of the other's items at the same positions (other must have at
  // least as many items).
  void AssignUpdateValues(const CSQL_List* other);

  // ---- binding and loading
  TDataSource* GetDataSource() const { return fDataSource; }
  TDataSet* GetListDataSet() const { return fListDataSet; }
  void SetDataSource(TDataSource* source);
  void SetListDataSet(TDataSet* dataSet);
  // The list dataset, else the data source's dataset, else null.
  TDataSet* GetDataSet() const;
  void InitList();
  // Reads the leading rows of the first row's master from the dataset.
  void UpdateItems();
  void Refresh(int64_t id);
  // Reopens the dataset with the ID as its first parameter and refreshes.
  void Load(int64_t id);
  void SetID(int64_t id);
  int64_t GetID() const { return fID; }
  void Clear();
  // One column of every item read again from another table by key.
  void RefreshItems(const UnicodeString& tableName, const UnicodeString& keyFieldName, const UnicodeString& fieldName,
                    bool removeMissing);

  // ---- editing
  void AddItem(CSQL_ListItem* item);
  void InsertItem(int index, CSQL_ListItem* item);
  void DoDeleteItem(CSQL_ListItem* item);
  void DeleteItem(int index);
  void DeleteItems(int index, int count);
  void Delete();
  void MoveItem(int from, int to);
  void UpdateItemNos();
  void MarkItemsAsNew();
  void Duplicate(int64_t newID);

  // ---- queries
  bool IsEmpty() const { return empty(); }
  bool IsDeleted() const { return empty() && !fDeletedItems.empty(); }
  bool IsDirty();
  bool IsEqual(const CSQL_List* other);
  int GetCount() const { return int(size()); }
  CSQL_ListItem* GetItem(int index) const { return at(size_t(index)).get(); }
  CSQL_ListItems& GetDeletedItems() { return fDeletedItems; }
  const CSQL_ListItems& GetDeletedItems() const { return fDeletedItems; }
  CFieldList& GetFields() { return fFields; }
  const CFieldList& GetFields() const { return fFields; }
  void GetFieldNames(TStrings* out) const;
  int GetFieldCount() const { return int(fFields.size()); }
  UTL::GAutoPtr<AField> FieldByName(const UnicodeString& name) const;
  int GetIndex(const UnicodeString& name) const;
  void SetDRO_Info(const UnicodeString& name) { fDROIDFieldName = name; }
  const UnicodeString& GetDRO_IDFieldName() const { return fDROIDFieldName; }
  TStringList* GetUpdateFieldNames() const { return UpdateFieldNames; }
  void SetUpdateFieldNames(TStrings* names);
  void GetDisplayValuesByName(const UnicodeString& name, TStrings* out);
  void GetIntValuesByName(const UnicodeString& name, std::deque<int>& out);
  void SetDisplayValuesByName(const UnicodeString& name, TStrings* values);
  void SetIntValuesByName(const UnicodeString& name, const std::deque<int>& values);

  // ---- writing
  // Writes every change in one transaction (the caller's, else its own); true when
  // something was written. The list is marked stored only after success.
  bool Post(UDAC::TDB_Query* query, int64_t masterID);
  // Drops every change and reloads from the dataset.
  void Cancel();
  // Field names, then one line per item: stored item number, ": " and the comma text of
  // its values (UTF-8, LF).
  void SaveToFile(const UnicodeString& fileName);

  // ---- settings (published by the detail list component)
  UnicodeString TableName;
  TStringList* UpdateFieldNames = nullptr;  // owned
  UnicodeString ItemPkFieldName = u"K_ID";
  UnicodeString ItemNoFieldName = u"ITEM_NO";
  bool POReadOnly = false;

  // ---- events
  FPtr_PostListItem OnPostListItem;
  FPtr_PostListItem OnCancelListItem;
  FPtr_PostListItem OnBeforeInsertListItem;
  FPtr_PostListItem OnBeforeUpdateListItem;
  FPtr_PostListItem OnBeforeDeleteListItem;
  FPtr_PostListItem OnCalcListItemFields;
  FPtr_SetDetails OnSetDetails;
  FPtr_CreateDetails OnCreateDetails;
  FPtr_ReadDRO OnReadDRO;
  FPtr_PostListItem OnWriteDRO;
  FPtr_PostListItem OnDeleteDRO;
  FPtr_PostListItem OnCloneDRO;

 private:
  CSQL_ListItems fDeletedItems;
  CFieldList fFields;
  TDataSource* fDataSource = nullptr;
  TDataSet* fListDataSet = nullptr;
  UnicodeString fDROIDFieldName;
  int64_t fID = 0;
};

}  // namespace DB_OLD
