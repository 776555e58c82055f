// Writes the changes of a child-record list back to its table: one delete for all deleted
// items, an update per stored item with changed columns, an insert per new item (SQL text,
// one statement per line, run on the default connection), changed blobs through a query,
// details and record objects through the list's events. Made for one Post and freed.
//
// A table whose columns do not include the key column is written keyless: rows are
// addressed by master ID and item number, and renumbered rows move so that no two rows of
// the master ever share a number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "db/controls/Db_old_fieldlist.h"
#include "platform/rtl/Rtl_strings.h"

namespace UDAC {
class TDB_Query;
class TDB_Table;
}  // namespace UDAC

namespace DB_OLD {

class CSQL_List;
class CSQL_ListItem;

class CSQL_ListUpdate {
 public:
  using UnicodeString = System::UnicodeString;
  using TStringList = System::Classes::TStringList;

  CSQL_ListUpdate(CSQL_List* list, UDAC::TDB_Query* query);
  // The update fields are all fields of the table; table name, master and item number
  // columns come from it.
  CSQL_ListUpdate(CSQL_List* list, UDAC::TDB_Table* table, UDAC::TDB_Query* query);
  ~CSQL_ListUpdate();
  CSQL_ListUpdate(const CSQL_ListUpdate&) = delete;
  CSQL_ListUpdate& operator=(const CSQL_ListUpdate&) = delete;

  // The whole write, in one transaction; true when statements ran or a blob was written.
  bool Post();

  void BuildSQLCommands();
  void AddDeletes();
  void AddUpdates();
  void AddUpdate(CSQL_ListItem* item);
  void AddInserts();
  void AddInsert(CSQL_ListItem* item);
  // Renumbering moves of the keyless mode.
  void AddMoves();
  // Together they rewrite all rows of the master; Post uses neither.
  void AddDeleteAll();
  void AddInsertAll();

  void DoBeforeInsert();
  void DoBeforeUpdate();
  void DoBeforeDelete();
  void SaveDRO();
  void DeleteDetails();
  void SaveDetails();
  void PrepareBlobUpdate();
  void SaveBlob(CSQL_ListItem* item);
  void SaveBlobs();
  void DeleteDRO();
  void DeleteDelDRO(CSQL_ListItem* item);
  void SyncList();

  TStringList* GetStatements() const { return fStatements.get(); }
  const UnicodeString& GetTableName() const { return fTableName; }
  const UnicodeString& GetKeyFieldName() const { return fKeyFieldName; }
  const UnicodeString& GetMasterFieldName() const { return fMasterFieldName; }
  const UnicodeString& GetItemNoFieldName() const { return fItemNoFieldName; }
  const CFieldList& GetUpdateFields() const { return fUpdateFields; }
  // Rows addressed by master ID and item number (the list has no key column).
  bool IsKeyless() const { return fKeyless; }
  bool IsWritten() const { return fWritten; }

 private:
  void Init(UDAC::TDB_Table* table);
  // Steps 2 to 9 of the write.
  void Write();

  CSQL_List* fList;
  UDAC::TDB_Query* fQuery;
  std::unique_ptr<TStringList> fStatements;
  int64_t fMasterID = 0;
  UnicodeString fTableName;
  UnicodeString fKeyFieldName;
  UnicodeString fMasterFieldName;
  UnicodeString fItemNoFieldName;
  CFieldList fUpdateFields;
  bool fBlobQueryOpen = false;
  bool fWritten = false;
  bool fKeyless = false;
  // Keyless mode: stored item number to new item number of the rows that move.
  std::map<int, int> fItemNoMap;
};

}  // namespace DB_OLD
