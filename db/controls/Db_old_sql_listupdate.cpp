/*
 * Writes the pending changes of a child-record list to its table. Post opens a transaction and
 * calls Write, which fires the before-events, collects the SQL statements in fStatements, runs
 * them as one batch and then saves what needs existing rows, such as details and blobs. Only after
 * the commit does SyncList declare the list stored. Rows are addressed by the key column or, when
 * the list has none (fKeyless), by master ID and item number; in that case the order of the
 * statements decides which row each of them hits.
 */
#include "db/controls/Db_old_sql_listupdate.h"

#include <optional>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/access/Db_queryutils.h"
#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/access/Udac_table.h"
#include "db/access/Udac_transaction.h"
#include "db/controls/Db_old_sql_list.h"
#include "db/datasets/Db_dbexception.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB_OLD {

using System::Sysutils::IntToStr;

namespace {

// The transaction of one write: a savepoint inside the caller's transaction (so that a
// failure takes back only this write), else a transaction of its own. Without commit the
// destructor rolls back.
class CWriteTransaction {
 public:
  explicit CWriteTransaction(Uni::TUniConnection* c) {
    // Inside a foreign transaction only a TUDAC_Database gets a savepoint. With another connection
    // class both members stay empty, Commit does nothing, and the write stands or falls with the
    // caller's transaction.
    if (c && c->InTransaction()) {
      if (dynamic_cast<TUDAC_Database*>(c)) fSavepoint.emplace(u"SQL_LIST", c);
    } else {
      fOwn.emplace(c, true);
    }
  }
  void Commit() {
    if (fSavepoint) fSavepoint->Commit();
    if (fOwn) fOwn->Commit();
  }

 private:
  std::optional<UDAC::CTransaction> fOwn;
  std::optional<UDAC::CSubtransaction> fSavepoint;
};

}  // namespace

// The master ID is taken once, here; a later change of the list's ID does not reach the
// statements.
CSQL_ListUpdate::CSQL_ListUpdate(CSQL_List* list, UDAC::TDB_Query* query)
    : fList(list), fQuery(query), fStatements(new TStringList()), fMasterID(list->GetID()) {
  Init(nullptr);
}

CSQL_ListUpdate::CSQL_ListUpdate(CSQL_List* list, UDAC::TDB_Table* table, UDAC::TDB_Query* query)
    : fList(list), fQuery(query), fStatements(new TStringList()), fMasterID(list->GetID()) {
  if (table) fUpdateFields.SetFields(table);
  Init(table);
}

CSQL_ListUpdate::~CSQL_ListUpdate() = default;

// The first two update fields must be master ID and item number, in this order, because their
// names are taken by position. Fewer than two names in UpdateFieldNames cannot supply both, so all
// the list's fields are used instead.
void CSQL_ListUpdate::Init(UDAC::TDB_Table* table) {
  fKeyFieldName = fList->ItemPkFieldName.IsEmpty() ? UnicodeString(u"K_ID") : fList->ItemPkFieldName;
  if (table) {
    fTableName = table->TableName();
    if (table->FieldCount() > 1) {
      fMasterFieldName = table->Fields(0)->FieldName();
      fItemNoFieldName = table->Fields(1)->FieldName();
    }
  } else {
    fTableName = fList->TableName;
    if (fList->UpdateFieldNames->Count() < 2)
      fUpdateFields = fList->GetFields();
    else
      fUpdateFields.SetFields(fList->GetDataSet(), fList->UpdateFieldNames);
    if (fUpdateFields.size() > 1) {
      fMasterFieldName = fUpdateFields[0]->getFieldName();
      fItemNoFieldName = fUpdateFields[1]->getFieldName();
    }
  }
  // Decided by the list's fields, not by the table's: without the key column there, an item has no
  // key value to address its row with.
  fKeyless = fList->GetFields().FindField(fKeyFieldName).IsNull();
}

// ---------------------------------------------------------------------------
bool CSQL_ListUpdate::Post() {
  BTL::CHourGlassCursorSQLWait cursor(true);
  // Numbers become SQL text, where 1.5 needs a point whatever the user's locale says.
  BTL::CSetDecimalSeparator separator('.');
  {
    // The block ends the transaction before the list is touched. If Write throws, SyncList is not
    // reached, so stored numbers, dirty flags and the deleted items are kept.
    CWriteTransaction transaction(UDAC::ADSQL::DefaultConnection);
    Write();
    transaction.Commit();
  }
  // Set by executed statements and saved blobs; details or record objects written alone do not
  // count. The open dataset still shows the rows from before the write, hence the Close.
  if (fWritten) {
    SyncList();
    if (TDataSet* ds = fList->GetDataSet()) ds->Close();
  }
  return fWritten;
}

void CSQL_ListUpdate::Write() {
  // The handlers run before the statements are built, so values they change in the records are
  // still written.
  DoBeforeInsert();
  DoBeforeUpdate();
  DoBeforeDelete();
  BuildSQLCommands();
  SaveDRO();
  // Must precede the batch, which removes the rows these details belong to.
  DeleteDetails();
  if (fStatements->Count() > 0) {
    UDAC::CDSQL sql;
    sql.ExecSQLs(fStatements.get());
    fWritten = true;
  }
  SaveDetails();
  SaveBlobs();
  DeleteDRO();
}

// The order matters: deletes free item numbers, moves shift the remaining rows to their new
// numbers, updates then find keyless rows under those, and inserts fill the gaps. With a key
// column there are no moves; a changed item number is written by AddUpdates like other columns.
void CSQL_ListUpdate::BuildSQLCommands() {
  fList->UpdateItemNos();
  AddDeletes();
  if (fKeyless) AddMoves();
  AddUpdates();
  AddInserts();
}

// ---------------------------------------------------------------------------
void CSQL_ListUpdate::AddDeletes() {
  const CSQL_ListItems& deleted = fList->GetDeletedItems();
  if (deleted.empty()) return;
  UnicodeString list;
  for (const CSQL_ListItemPtr& item : deleted) {
    if (!list.IsEmpty()) list += u",";
    // Keyless rows still carry their stored numbers at this point, so the stored one is used:
    // items 2 and 4 of master 7 give "MASTER_ID = 7 and ITEM_NO in (2,4)".
    if (fKeyless)
      list += IntToStr(item->GetStoredItemNo());
    else
      list += IntToStr(item->GetRecord().GetIDValueByName(fKeyFieldName));
  }
  if (fKeyless)
    fStatements->Add(u"delete from " + fTableName + u" where " + fMasterFieldName + u" = " + IntToStr(fMasterID) +
                     u" and " + fItemNoFieldName + u" in (" + list + u");");
  else
    fStatements->Add(u"delete from " + fTableName + u" where " + fKeyFieldName + u" in (" + list + u");");
}

// Renumbers keyless rows one at a time without two of them sharing a number in between. After item
// 2 of four is deleted the map is 3 to 2, 4 to 3, and both moves are direct. For a swap of 1 and
// 2, row 1 is parked at 0, row 2 goes to 1, and the parked row goes to 2.
void CSQL_ListUpdate::AddMoves() {
  fItemNoMap.clear();
  for (size_t i = 0; i < fList->size(); ++i) {
    const CSQL_ListItem* item = fList->at(i).get();
    const int stored = item->GetStoredItemNo();
    if (stored != 0 && stored != int(i + 1)) fItemNoMap[stored] = int(i + 1);
  }
  const UnicodeString head = u"update " + fTableName + u" set " + fItemNoFieldName + u" = ";
  const UnicodeString where =
      u" where " + fMasterFieldName + u" = " + IntToStr(fMasterID) + u" and " + fItemNoFieldName + u" = ";
  auto move = [&](int from, int to) { fStatements->Add(head + IntToStr(to) + where + IntToStr(from) + u";"); };

  std::map<int, int> open = fItemNoMap;
  bool parked = false;
  int parkedTarget = 0;
  for (bool moved = true; moved;) {
    moved = false;
    for (auto it = open.begin(); it != open.end(); ++it) {
      // A number that is no key of open is free: its row has moved away or was deleted, or a new
      // item will take it.
      const bool taken = open.count(it->second) > 0;
      if (!taken) {
        move(it->first, it->second);
      } else if (!parked) {
        // 0 marks a new item, so no stored row uses it. There is only one such place, so only one
        // row can be parked.
        move(it->first, 0);
        parked = true;
        parkedTarget = it->second;
      } else {
        continue;
      }
      // The erase ends the iterator's validity, so the scan starts afresh; the freed number may
      // also unblock a row passed over earlier.
      open.erase(it);
      moved = true;
      break;
    }
  }
  if (parked) move(0, parkedTarget);
  // What is left are cycles: out of the way to the negative numbers, then into place.
  for (const auto& [from, to] : open) move(from, -from);
  // Runs after all rows of the cycles have left their numbers. With 3 and 4 swapped: 3 to -3, 4 to
  // -4, then -3 to 4 and -4 to 3.
  for (const auto& [from, to] : open) move(-from, to);
}

void CSQL_ListUpdate::AddUpdates() {
  for (const CSQL_ListItemPtr& item : *fList)
    if (!item->IsNew()) AddUpdate(item.get());
}

void CSQL_ListUpdate::AddUpdate(CSQL_ListItem* item) {
  CSQL_ListRecord& record = item->GetRecord();
  UnicodeString set;
  for (const UTL::GAutoPtr<AField>& field : fUpdateFields) {
    const UnicodeString& name = field->getFieldName();
    if (name == fMasterFieldName || field->getFieldKind() != Data::Db::fkData) continue;
    if (fKeyless && name == fItemNoFieldName) continue;
    if (field->getIndex() < 0 || field->getIndex() >= record.getValueCount()) continue;
    // Blobs have no place in the statement text; SaveBlobs writes them through the query.
    if (!record.IsFieldDirty(field->getIndex()) || field->IsBlob()) continue;
    set += (set.IsEmpty() ? u" set " : u", ") + name + u" = " + record.GetUpdateStringByName(name);
  }
  if (set.IsEmpty()) return;
  UnicodeString where;
  // The record's number, not the stored one: the moves earlier in the batch have already
  // renumbered the row.
  if (fKeyless)
    where = fMasterFieldName + u" = " + IntToStr(fMasterID) + u" and " + fItemNoFieldName + u" = " +
            IntToStr(record.GetItemNo());
  else
    where = fKeyFieldName + u" = " + IntToStr(record.GetIDValueByName(fKeyFieldName));
  fStatements->Add(u"update " + fTableName + set + u" where " + where + u";");
}

void CSQL_ListUpdate::AddInserts() {
  for (const CSQL_ListItemPtr& item : *fList)
    if (item->IsNew()) AddInsert(item.get());
}

// Blob columns are left out, so a new row starts without them and SaveBlob fills them in
// afterwards.
void CSQL_ListUpdate::AddInsert(CSQL_ListItem* item) {
  CSQL_ListRecord& record = item->GetRecord();
  record.SetMasterID(fMasterID);
  UnicodeString columns, values;
  for (const UTL::GAutoPtr<AField>& field : fUpdateFields) {
    if (field->getFieldKind() != Data::Db::fkData || field->IsBlob()) continue;
    const UnicodeString& name = field->getFieldName();
    if (!columns.IsEmpty()) {
      columns += u", ";
      values += u", ";
    }
    columns += name;
    values += record.GetUpdateStringByName(name);
  }
  if (columns.IsEmpty()) return;
  fStatements->Add(u"insert into " + fTableName + u" (" + columns + u") values (" + values + u");");
}

void CSQL_ListUpdate::AddDeleteAll() {
  fStatements->Add(u"delete from " + fTableName + u" where " + fMasterFieldName + u" = " + IntToStr(fMasterID));
}

// Stored items are inserted as well as new ones, so their old rows have to be deleted first, as
// AddDeleteAll does.
void CSQL_ListUpdate::AddInsertAll() {
  for (const CSQL_ListItemPtr& item : *fList) AddInsert(item.get());
}

// ---------------------------------------------------------------------------
void CSQL_ListUpdate::DoBeforeInsert() {
  if (!fList->OnBeforeInsertListItem) return;
  // Loops over a copy, so a handler may add or remove items without upsetting the loop; the copy's
  // pointers keep them alive. The other loops that call out do the same.
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList))
    if (item->IsNew()) fList->OnBeforeInsertListItem(item.get());
}

void CSQL_ListUpdate::DoBeforeUpdate() {
  if (!fList->OnBeforeUpdateListItem) return;
  // Fires for every stored item, changed or not.
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList))
    if (!item->IsNew()) fList->OnBeforeUpdateListItem(item.get());
}

void CSQL_ListUpdate::DoBeforeDelete() {
  if (!fList->OnBeforeDeleteListItem) return;
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(fList->GetDeletedItems()))
    fList->OnBeforeDeleteListItem(item.get());
}

void CSQL_ListUpdate::SaveDRO() {
  if (!fList->OnWriteDRO) return;
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList)) fList->OnWriteDRO(item.get());
}

void CSQL_ListUpdate::DeleteDetails() {
  if (!fList->OnCreateDetails) return;
  // GetDetails creates and reads details that were not opened yet, so that they are deleted too.
  // SaveDetails only peeks: what was never made has nothing to write.
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(fList->GetDeletedItems()))
    if (ASQL_Details* details = item->GetDetails()) details->Delete(item.get());
}

void CSQL_ListUpdate::SaveDetails() {
  if (!fList->OnCreateDetails) return;
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList))
    if (ASQL_Details* details = item->PeekDetails()) details->Write(item.get());
}

// ---------------------------------------------------------------------------
void CSQL_ListUpdate::PrepareBlobUpdate() {
  // Opened at the first changed blob and shared by the items after it, so a list without changed
  // blobs needs no query. The statements have run by then, and the selection includes the inserted
  // rows.
  if (fBlobQueryOpen) return;
  if (!fQuery) throw Data::Db::EDatabaseError(u"Changed blob values of " + fTableName + u" need a query");
  // Rows are written back to the list's table, found by the columns that address an item.
  fQuery->SetUpdatingTable(fTableName);
  fQuery->SetKeyFields(fKeyless ? fMasterFieldName + u";" + fItemNoFieldName : fKeyFieldName);
  fBlobQueryOpen = DB::OpenSQL(
      fQuery, u"select * from " + fTableName + u" where " + fMasterFieldName + u" = " + IntToStr(fMasterID) + u";",
      false);
}

void CSQL_ListUpdate::SaveBlob(CSQL_ListItem* item) {
  CSQL_ListRecord& record = item->GetRecord();
  const ASQL_Record::CBlobMap& blobs = record.getBlobValues();
  std::vector<const ASQL_Record::CBlobMap::value_type*> dirty;
  for (const auto& entry : blobs) {
    const UTL::GAutoPtr<AField> field = record.GetFieldByName(entry.first);
    if (field.IsNull() || field->getIndex() < 0 || field->getIndex() >= record.getValueCount()) continue;
    if (record.IsFieldDirty(field->getIndex())) dirty.push_back(&entry);
  }
  if (dirty.empty()) return;
  PrepareBlobUpdate();
  // A row without a key value is found by master ID and item number, which works because the
  // numbers in the table are final by now.
  if (!record.Locate(fQuery)) return;
  {
    // Posted at the end; an assignment that fails cancels the row and passes on.
    DB::CEditRecord edit(fQuery);
    for (const auto* entry : dirty) fQuery->FieldByName(entry->first)->SetAsVariant(System::Variant(entry->second));
  }
  fWritten = true;
}

void CSQL_ListUpdate::SaveBlobs() {
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList)) SaveBlob(item.get());
}

// Comes last, when the rows that named these objects have been deleted or updated.
void CSQL_ListUpdate::DeleteDRO() {
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(fList->GetDeletedItems())) {
    if (fList->OnDeleteDRO) fList->OnDeleteDRO(item.get());
    DeleteDelDRO(item.get());
  }
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*fList)) DeleteDelDRO(item.get());
}

void CSQL_ListUpdate::DeleteDelDRO(CSQL_ListItem* item) {
  UTL::GAutoPtr<DRO::ADRO_Record>& replaced = item->GetDelDRO();
  if (replaced.IsNull()) return;
  replaced->Delete();
  // Cleared so that the next Post does not delete it again.
  replaced = nullptr;
}

void CSQL_ListUpdate::SyncList() {
  fList->GetDeletedItems().clear();
  for (size_t i = 0; i < fList->size(); ++i) {
    CSQL_ListItem* item = fList->at(i).get();
    // The same position count from 1 that AddMoves targets. It also ends IsNew() for inserted
    // items, so the next Post updates them instead of inserting again.
    item->SetStoredItemNo(int(i + 1));
    item->GetRecord().SetDirtys(false);
  }
}

}  // namespace DB_OLD
