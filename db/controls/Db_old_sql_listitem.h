// One item of a child-record list: the row's values (a record bound to its list), the
// stored item number, optional details and record objects. Items are shared through
// UTL::GAutoPtr and live until their last holder lets go.
#pragma once

#include <cstdint>

#include "base/Utl_autoobj.h"
#include "db/controls/Db_dro_record.h"
#include "db/controls/Db_old_sql_record.h"

namespace DB_OLD {

class ASQL_Details;
class CSQL_List;

// A record of a list row: the list's dataset and field descriptions apply.
class CSQL_ListRecord : public ASQL_Record {
 public:
  CSQL_ListRecord();
  // Bound to the list; with read the list dataset's current row, otherwise Clear.
  CSQL_ListRecord(CSQL_List* list, bool read);
  CSQL_ListRecord(const CSQL_ListRecord& other);
  // Takes the other's list, then the values.
  CSQL_ListRecord& operator=(const CSQL_ListRecord& other);
  ~CSQL_ListRecord() override;

  CSQL_List* GetList() const { return fList; }
  void SetList(CSQL_List* list) { fList = list; }

  // The list's dataset; null without list.
  TDataSet* GetDataSet() const override;
  // The base Clear; then column 0 holds the list's master ID (not marked dirty).
  void Clear() override;
  // Positions the dataset (the list's for null) on this row: by the item key when it is
  // set, else by master ID and item number.
  bool Locate(TDataSet* ds) override;
  UTL::GAutoPtr<AField> GetField(int index) const override;
  UTL::GAutoPtr<AField> GetFieldByName(const UnicodeString& name) const override;
  bool FieldExists(const UnicodeString& name) const;

  // The item number column takes n (record and column dirty) when its text differs.
  void SetItemNo(int n);
  // The item number column as a number; 0 when empty or not a number.
  int GetItemNo() const;
  // The ID in the item key column; 0 when the list has no such column or it is empty.
  int64_t getPk() const;
  // Column 0 holds the ID (not null; the dirty flags stay).
  void SetMasterID(int64_t id);

 private:
  CSQL_List* fList = nullptr;
};

class CSQL_ListItem : public UTL::AAutoObj {
 public:
  CSQL_ListItem();
  // Bound to the list; with read the list dataset's current row, otherwise cleared.
  CSQL_ListItem(CSQL_List* list, int storedItemNo, bool read);
  // A new item with a copy of the record.
  explicit CSQL_ListItem(const CSQL_ListRecord& record);
  // Copies number and record, shares the record objects, clones the details.
  CSQL_ListItem(const CSQL_ListItem& other);
  CSQL_ListItem& operator=(const CSQL_ListItem& other);
  ~CSQL_ListItem() override;

  // Not stored yet (stored item number 0).
  bool IsNew() const { return fItemNo == 0; }
  bool IsDirty() const { return IsNew() || fRecord.IsDirty(); }

  int GetStoredItemNo() const { return fItemNo; }
  void SetStoredItemNo(int n) { fItemNo = n; }

  CSQL_ListRecord& GetRecord() { return fRecord; }
  const CSQL_ListRecord& GetRecord() const { return fRecord; }
  CSQL_List* GetList() const { return fRecord.GetList(); }

  // The details, made (and read for a stored item) on demand through the list's events;
  // may be null.
  ASQL_Details* GetDetails();
  // Null when none were made.
  ASQL_Details* PeekDetails() const { return fDetails; }
  // The old details are deleted; OnSetDetails fires with the new ones.
  void SetDetails(ASQL_Details* details);

  // The record object, supplied first by OnReadDRO when there is none.
  UTL::GAutoPtr<DRO::ADRO_Record>& GetDRO();
  // Takes the record object and writes its ID (0 for none) into the list's record-object
  // ID column.
  void SetDRO(DRO::ADRO_Record* record);
  // A replaced record object, deleted at the next Post.
  UTL::GAutoPtr<DRO::ADRO_Record>& GetDelDRO() { return fDelDRO; }
  // The record object as held, without asking OnReadDRO.
  DRO::ADRO_Record* PeekDRO() const { return fDRO.get(); }

 private:
  int fItemNo = 0;
  CSQL_ListRecord fRecord;
  ASQL_Details* fDetails = nullptr;
  UTL::GAutoPtr<DRO::ADRO_Record> fDRO;
  UTL::GAutoPtr<DRO::ADRO_Record> fDelDRO;
};

using CSQL_ListItemPtr = UTL::GAutoPtr<CSQL_ListItem>;

}  // namespace DB_OLD
