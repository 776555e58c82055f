/*
 * Loads the rows of one master from a dataset into item objects, lets callers edit them in memory
 * and passes the result to CSQL_ListUpdate. Binding a source runs InitList, which takes over the
 * columns and reads the rows; Load and Refresh repeat the reading for another master or a changed
 * dataset. Removed stored items wait in fDeletedItems until they are written, while a stored item
 * number of 0 marks an item as new. A position in the deque stands for the item number minus one,
 * so moving items is a change of its own.
 */
#include "db/controls/Db_old_sql_list.h"

#include <string>

#include "db/access/Udac_sql.h"
#include "db/access/Udac_table.h"
#include "db/controls/Db_old_sql_listupdate.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_streams.h"

namespace DB_OLD {

using System::Sysutils::IntToStr;

CSQL_List::CSQL_List() : UpdateFieldNames(new TStringList()) {}

// Assign copies the events before Duplicate runs, so OnCloneDRO is raised for the copies in this
// list and not for the source's items.
CSQL_List::CSQL_List(const CSQL_List& other) : CSQL_ListItems(), UpdateFieldNames(new TStringList()) {
  Assign(&other);
  Duplicate(0);
}

CSQL_List::~CSQL_List() { delete UpdateFieldNames; }

void CSQL_List::Assign(const CSQL_List* other) {
  AssignListInfo(other);
  AssignItems(other);
}

void CSQL_List::AssignListInfo(const CSQL_List* other) {
  if (!other || other == this) return;
  fFields = other->fFields;
  fDataSource = other->fDataSource;
  fListDataSet = other->fListDataSet;
  TableName = other->TableName;
  UpdateFieldNames->Clear();
  for (int i = 0; i < other->UpdateFieldNames->Count(); ++i) UpdateFieldNames->Add(other->UpdateFieldNames->Strings(i));
  ItemPkFieldName = other->ItemPkFieldName;
  ItemNoFieldName = other->ItemNoFieldName;
  POReadOnly = other->POReadOnly;
  fDROIDFieldName = other->fDROIDFieldName;
  OnPostListItem = other->OnPostListItem;
  OnCancelListItem = other->OnCancelListItem;
  OnBeforeInsertListItem = other->OnBeforeInsertListItem;
  OnBeforeUpdateListItem = other->OnBeforeUpdateListItem;
  OnBeforeDeleteListItem = other->OnBeforeDeleteListItem;
  OnCalcListItemFields = other->OnCalcListItemFields;
  OnSetDetails = other->OnSetDetails;
  OnCreateDetails = other->OnCreateDetails;
  OnReadDRO = other->OnReadDRO;
  OnWriteDRO = other->OnWriteDRO;
  OnDeleteDRO = other->OnDeleteDRO;
  OnCloneDRO = other->OnCloneDRO;
  // When the source had no columns yet, they are taken from the dataset the two lists now share.
  if (fFields.empty() && GetDataSet()) fFields.SetFields(GetDataSet());
}

void CSQL_List::AssignItems(const CSQL_List* other) {
  if (!other) {
    Clear();
    return;
  }
  if (other == this) return;
  Clear();
  fID = other->fID;
  fDeletedItems = other->fDeletedItems;
  for (const CSQL_ListItemPtr& item : *other) {
    CSQL_ListItem* copy = new CSQL_ListItem(*item);
    // The copied record has to belong to this list, as its source belongs to the other one.
    copy->GetRecord().SetList(this);
    push_back(CSQL_ListItemPtr(copy));
  }
}

// Pairs items purely by position, without comparing keys. If the other list is shorter, at()
// throws std::out_of_range after the earlier items have been changed.
void CSQL_List::AssignUpdateValues(const CSQL_List* other) {
  if (!other || UpdateFieldNames->Count() == 0) return;
  for (size_t i = 0; i < size(); ++i) {
    CSQL_ListRecord& to = at(i)->GetRecord();
    const CSQL_ListRecord& from = other->at(i)->GetRecord();
    for (int k = 0; k < UpdateFieldNames->Count(); ++k) {
      const UnicodeString name = UpdateFieldNames->Strings(k);
      // The column named through SetDRO_Info keeps this list's own value even if it is among the
      // update names.
      if (name.IsEmpty() || name == fDROIDFieldName) continue;
      to.SetValueByName(name, from.GetValueByName(name));
    }
  }
}

// ---------------------------------------------------------------------------
void CSQL_List::SetDataSource(TDataSource* source) {
  if (source == fDataSource) return;
  fDataSource = source;
  // GetDataSet prefers the list dataset, so it must be reset or the new data source would be
  // ignored. Setting the source already in use returns earlier and reloads nothing.
  fListDataSet = nullptr;
  InitList();
}

void CSQL_List::SetListDataSet(TDataSet* dataSet) {
  if (dataSet == fListDataSet) return;
  fListDataSet = dataSet;
  fDataSource = nullptr;
  InitList();
}

CSQL_List::TDataSet* CSQL_List::GetDataSet() const {
  if (fListDataSet) return fListDataSet;
  return fDataSource ? fDataSource->DataSet() : nullptr;
}

void CSQL_List::InitList() {
  TDataSet* ds = GetDataSet();
  if (!ds) {
    Clear();
    return;
  }
  fFields.SetFields(ds);
  UpdateItems();
  // A table name that was set beforehand stays; only an empty one is filled, and only from a
  // TDB_Table.
  if (TableName.IsEmpty())
    if (auto* table = dynamic_cast<UDAC::TDB_Table*>(ds)) TableName = table->TableName();
}

void CSQL_List::UpdateItems() {
  // Clear also sets the master ID to 0, so a closed or empty dataset leaves the ID at 0. Refresh
  // relies on this.
  Clear();
  TDataSet* ds = GetDataSet();
  if (fFields.empty() || !ds || !ds->Active() || ds->IsEmpty()) return;
  DB::CDisableControls controls(ds);
  DB::CBookmarkProtector position(ds, true);
  ds->First();
  fID = DB::GetID(ds->Fields(0));
  // Reading stops at the first row of another master, so the rows of the wanted one must come
  // first and together. With master IDs 5, 5, 5, 6 three items are loaded.
  while (!ds->Eof() && DB::GetID(ds->Fields(0)) == fID) {
    CSQL_ListItemPtr item(new CSQL_ListItem(this, ds->Fields(1)->AsInteger(), true));
    // The handler sees the item before it joins the list, so the list's count does not include it
    // yet.
    if (OnCalcListItemFields) OnCalcListItemFields(item.get());
    push_back(item);
    ds->Next();
  }
}

void CSQL_List::Refresh(int64_t id) {
  Clear();
  if (TDataSet* ds = GetDataSet()) {
    if (!ds->Active()) ds->Open();
    fFields.SetFields(ds);
    UpdateItems();
  }
  // The ID passed in counts only when no row supplied one. A master 7 without rows thus keeps ID
  // 7, and items added later can be written under it.
  if (fID == 0) fID = id;
}

void CSQL_List::Load(int64_t id) {
  if (TDataSet* ds = GetDataSet()) {
    auto* query = dynamic_cast<Uni::TCustomUniDataSet*>(ds);
    // The test comes before the dataset is closed, so this error leaves both the dataset and the
    // items as they were.
    if (!query || query->Params()->Count() == 0)
      throw Data::Db::EDatabaseError(u"The list's dataset has no parameter for the master ID");
    ds->Close();
    DB::SetID(query->Params()->Items(0), id);
    ds->Open();
  }
  Refresh(id);
}

void CSQL_List::SetID(int64_t id) {
  if (id == fID) return;
  // Items of the former master are dropped along with its pending deletions. The new ID is set
  // afterwards because Clear resets it to 0.
  Clear();
  fID = id;
}

// Forgets the items without queuing them for deletion or raising an event, so stored rows stay in
// the table. Delete is the way to have them removed by Post.
void CSQL_List::Clear() {
  fID = 0;
  fDeletedItems.clear();
  clear();
}

void CSQL_List::RefreshItems(const UnicodeString& tableName, const UnicodeString& keyFieldName,
                             const UnicodeString& fieldName, bool removeMissing) {
  if (empty()) return;
  UDAC::CCursor cursor;
  // The statement is prepared once and run per item with a new key, for example "select NAME from
  // ARTICLES where K_ID= :K_ID".
  cursor.getSQL()->SetText(u"select " + fieldName + u" from " + tableName + u" where " + keyFieldName + u"= :" +
                           keyFieldName);
  cursor.Prepare();
  // Runs from the back so that erasing an item does not shift the positions still to be visited.
  // An erased item is not put into fDeletedItems, so its row is not deleted by a later Post.
  for (size_t i = size(); i-- > 0;) {
    CSQL_ListRecord& record = at(i)->GetRecord();
    DB::SetID(cursor.getParam(0), record.GetIDValueByName(keyFieldName));
    if (cursor.Open())
      record.SetValueByName(fieldName, cursor.getField(0)->AsString());
    else if (removeMissing)
      erase(begin() + std::ptrdiff_t(i));
    cursor.Close();
  }
}

// ---------------------------------------------------------------------------
void CSQL_List::AddItem(CSQL_ListItem* item) { InsertItem(int(size()), item); }

// The list takes over the item. The index may run from 0 to size(), the latter appending, and all
// values are marked dirty because the item has to be written in full.
void CSQL_List::InsertItem(int index, CSQL_ListItem* item) {
  CSQL_ListItemPtr held(item);
  item->GetRecord().SetList(this);
  item->GetRecord().SetDirtys(true);
  insert(begin() + index, held);
}

// Only records the deletion; the caller takes the item out of the sequence. A new item has no row
// to delete, so its event is raised here, while a stored one is queued for Post.
void CSQL_List::DoDeleteItem(CSQL_ListItem* item) {
  if (!item->IsNew())
    fDeletedItems.push_back(CSQL_ListItemPtr(item));
  else if (OnBeforeDeleteListItem)
    OnBeforeDeleteListItem(item);
}

void CSQL_List::DeleteItem(int index) {
  // This pointer keeps the item alive until the erase is done.
  CSQL_ListItemPtr item = at(size_t(index));
  DoDeleteItem(item.get());
  erase(begin() + index);
}

void CSQL_List::DeleteItems(int index, int count) {
  if (count <= 0) return;
  // All items are recorded before the range is erased, so index + k still names the intended item
  // in each round.
  for (int k = 0; k < count; ++k) DoDeleteItem(at(size_t(index + k)).get());
  erase(begin() + index, begin() + index + count);
}

void CSQL_List::Delete() {
  // Walks a copy of the sequence, so an event handler that changes the list cannot upset the loop.
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*this)) DoDeleteItem(item.get());
  clear();
}

void CSQL_List::MoveItem(int from, int to) {
  if (from == to) return;
  CSQL_ListItemPtr item = at(size_t(from));
  erase(begin() + from);
  // The target is the position after the removal. Moving 0 to 2 in Pump, Valve, Pipe first leaves
  // Valve, Pipe and then gives Valve, Pipe, Pump.
  insert(begin() + to, item);
}

void CSQL_List::UpdateItemNos() {
  for (size_t i = 0; i < size(); ++i) at(i)->GetRecord().SetItemNo(int(i + 1));
}

void CSQL_List::MarkItemsAsNew() {
  const bool hasKey = !fFields.FindField(ItemPkFieldName).IsNull();
  for (const CSQL_ListItemPtr& item : *this) {
    item->SetStoredItemNo(0);
    if (!hasKey) continue;
    item->GetRecord().SetIDValueByName(ItemPkFieldName, 0);
    // Null is set last, so the key column ends up null and not 0.
    item->GetRecord().SetNullByName(ItemPkFieldName);
  }
}

// Turns the items into new ones of another master but leaves their key values alone;
// MarkItemsAsNew resets those. Pending deletions are dropped because they concern rows of the
// former master.
void CSQL_List::Duplicate(int64_t newID) {
  fID = newID;
  fDeletedItems.clear();
  for (const CSQL_ListItemPtr& item : *this) {
    item->SetStoredItemNo(0);
    if (OnCloneDRO) OnCloneDRO(item.get());
  }
}

// ---------------------------------------------------------------------------
bool CSQL_List::IsDirty() {
  if (!fDeletedItems.empty()) return true;
  for (size_t i = 0; i < size(); ++i) {
    CSQL_ListItem* item = at(i).get();
    if (item->IsDirty()) return true;
    // Catches pure moves, which change no value. After items 1 and 2 swap places, the first
    // position holds number 2 and the list counts as dirty.
    if (item->GetRecord().GetIntValueByName(ItemNoFieldName) != int(i + 1)) return true;
  }
  return false;
}

// Compares columns and values in order. Master IDs, stored item numbers and pending deletions are
// left out, so a fresh copy equals its source.
bool CSQL_List::IsEqual(const CSQL_List* other) {
  if (!other || other->size() != size() || !(fFields == other->fFields)) return false;
  for (size_t i = 0; i < size(); ++i) {
    const CSQL_ListRecord& a = at(i)->GetRecord();
    const CSQL_ListRecord& b = other->at(i)->GetRecord();
    if (a.getValueCount() != b.getValueCount()) return false;
    for (int c = 0; c < a.getValueCount(); ++c)
      if (a.GetValue(c) != b.GetValue(c)) return false;
  }
  return true;
}

void CSQL_List::GetFieldNames(TStrings* out) const { fFields.GetFieldNames(out); }

UTL::GAutoPtr<AField> CSQL_List::FieldByName(const UnicodeString& name) const { return fFields.FieldByName(name); }

int CSQL_List::GetIndex(const UnicodeString& name) const { return fFields.GetIndex(name); }

void CSQL_List::SetUpdateFieldNames(TStrings* names) {
  UpdateFieldNames->Clear();
  if (!names) return;
  for (int i = 0; i < names->Count(); ++i) UpdateFieldNames->Add(names->Strings(i));
}

void CSQL_List::GetDisplayValuesByName(const UnicodeString& name, TStrings* out) {
  out->Clear();
  for (const CSQL_ListItemPtr& item : *this) out->Add(item->GetRecord().GetDisplayValueByName(name));
}

void CSQL_List::GetIntValuesByName(const UnicodeString& name, std::deque<int>& out) {
  out.clear();
  for (const CSQL_ListItemPtr& item : *this) {
    CSQL_ListRecord& record = item->GetRecord();
    out.push_back(record.GetIntValue(record.GetIndex(name)));
  }
}

void CSQL_List::SetDisplayValuesByName(const UnicodeString& name, TStrings* values) {
  // Surplus values are ignored, and items beyond the last value keep what they have.
  const size_t n = std::min(size(), size_t(values->Count()));
  for (size_t i = 0; i < n; ++i) {
    CSQL_ListRecord& record = at(i)->GetRecord();
    record.SetDisplayValue(record.GetIndex(name), values->Strings(int(i)));
  }
}

void CSQL_List::SetIntValuesByName(const UnicodeString& name, const std::deque<int>& values) {
  const size_t n = std::min(size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    CSQL_ListRecord& record = at(i)->GetRecord();
    record.SetIntValue(record.GetIndex(name), values[i]);
  }
}

// ---------------------------------------------------------------------------
bool CSQL_List::Post(UDAC::TDB_Query* query, int64_t masterID) {
  // A master ID of 0 keeps the current one; another value moves the list under that master without
  // emptying it.
  if (masterID != 0) fID = masterID;
  // The handlers run before the update object is created, so values they change are there when the
  // writing starts. The loop uses a copy because a handler may add or remove items.
  if (OnPostListItem)
    for (const CSQL_ListItemPtr& item : CSQL_ListItems(*this))
      if (item->IsDirty()) OnPostListItem(item.get());
  CSQL_ListUpdate update(this, dynamic_cast<UDAC::TDB_Table*>(GetDataSet()), query);
  return update.Post();
}

void CSQL_List::Cancel() {
  if (OnCancelListItem)
    for (const CSQL_ListItemPtr& item : CSQL_ListItems(*this))
      if (item->IsDirty()) OnCancelListItem(item.get());
  // Record objects of new items have to be deleted before Refresh, which drops the items that lead
  // to them.
  for (const CSQL_ListItemPtr& item : CSQL_ListItems(*this))
    if (item->IsNew() && item->PeekDRO()) item->PeekDRO()->Delete();
  Refresh(0);
}

void CSQL_List::SaveToFile(const UnicodeString& fileName) {
  // The whole text is put together before the file is created, so an error while reading the
  // values leaves an existing file untouched.
  std::string text = fFields.getCommaText().ToUtf8() + "\n";
  for (const CSQL_ListItemPtr& item : *this) {
    TStrings* values = item->GetRecord().getValues();
    text += IntToStr(item->GetStoredItemNo()).ToUtf8() + ": " + (values ? values->CommaText().ToUtf8() : "") + "\n";
  }
  System::Classes::TFileStream file(fileName, System::Classes::fmCreate);
  if (!text.empty()) file.WriteBuffer(text.data(), int(text.size()));
}

}  // namespace DB_OLD
