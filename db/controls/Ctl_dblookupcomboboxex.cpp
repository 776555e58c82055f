/*
 * Fills an image combo box from a lookup table and keeps its selection in step with a foreign-key
 * field. A data link reports the dataset's events: activation loads the items and then selects the
 * one for the current record, and a record or key-field change selects again. In the other
 * direction, a pick by the user puts the item's key into the field. Each item carries its key as
 * data, which both directions use for matching. Loading, selecting and writing do nothing at
 * design time or without a dataset.
 */
#include "db/controls/Ctl_dblookupcomboboxex.h"

#include "base/Btl_str_cstringbuilder.h"
#include "db/access/Db_iquery.h"
#include "db/access/Udac_sql.h"
#include "db/datasets/Db_datalinks.h"
#include "db/datasets/Db_datasetutils.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_palette.h"

TCTL_DBLookupComboBoxEx::TCTL_DBLookupComboBoxEx(TComponent* owner)
    : TComboBoxEx(owner), fDataLink(new DB::CDataLink(nullptr, true)) {
  // A drop-down list takes no typed text, so the box can show only the text of a loaded item, and
  // that item has a key.
  SetStyle(Vcl::Stdctrls::csDropDownList);
  fDataLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TCTL_DBLookupComboBoxEx::doActiveChanged);
  fDataLink->OnRecordChanged = DB::TDataLinkRecordEvent(this, &TCTL_DBLookupComboBoxEx::doRecordChanged);
  fDataLink->OnLayoutChanged = DB::TDataLinkEvent(this, &TCTL_DBLookupComboBoxEx::doLayoutChanged);
  fDataLink->OnEditingChanged = DB::TDataLinkEvent(this, &TCTL_DBLookupComboBoxEx::doEditingChanged);
  fDataLink->OnUpdateData = DB::TDataLinkEvent(this, &TCTL_DBLookupComboBoxEx::doUpdateDataSet);
}

TCTL_DBLookupComboBoxEx::~TCTL_DBLookupComboBoxEx() {
  DB::CDataLink* link = fDataLink;
  // Nulled before the delete, because Notification tests this pointer and can still be called
  // during teardown.
  fDataLink = nullptr;
  delete link;
}

TDataSource* TCTL_DBLookupComboBoxEx::getDataSource() const { return fDataLink->DataSource(); }

void TCTL_DBLookupComboBoxEx::setDataSource(TDataSource* source) {
  // The old source is released before the new one is registered. Setting the same source twice
  // therefore ends with it registered, where the reverse order would drop it.
  if (TDataSource* old = fDataLink->DataSource()) old->RemoveFreeNotification(this);
  fDataLink->SetDataSource(source);
  if (source) source->FreeNotification(this);
}

void TCTL_DBLookupComboBoxEx::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComboBoxEx::Notification(component, operation);
  // The data source may be freed before this box, and the link must then let go of it.
  if (operation == System::Classes::opRemove && fDataLink && component == fDataLink->DataSource())
    fDataLink->SetDataSource(nullptr);
}

bool TCTL_DBLookupComboBoxEx::IsDesigning() const { return ComponentState().Contains(System::Classes::csDesigning); }

void TCTL_DBLookupComboBoxEx::LoadItems() {
  if (IsDesigning() || !fDataLink->DataSet()) return;
  DoLoadItems(fDataLink->DataSet());
}

void TCTL_DBLookupComboBoxEx::DoLoadItems(TDataSet* dataSet) {
  Uni::TUniConnection* connection = nullptr;
  // A UniDAC dataset gives its connection directly; any other dataset must offer the query
  // interface. With neither, the load ends in an exception that names the lookup table.
  if (auto* uni = dynamic_cast<Uni::TCustomUniDataSet*>(dataSet))
    connection = uni->Connection();
  else if (DB::AIQuery* query = DB::AIQuery::Get(dataSet))
    connection = query->getConnection();
  if (!connection) throw Data::Db::EDatabaseError(u"No connection for the lookup table " + fLookupTableName);

  BTL::CStringBuilder sql;
  // The column order matters, since the loop below reads column 0 as the key and column 1 as the
  // text. Key K_ID, text NAME and table COLORS give "select K_ID, NAME from COLORS order by NAME".
  sql << u"select " << fLookupKeyFieldName << u", " << fLookupResultFieldName << u" from " << fLookupTableName
      << u" order by " << fLookupResultFieldName;
  UDAC::CCursor cursor(connection);
  // The select runs before the items are touched, so if it throws, the old list stays. A false
  // result skips the loop but not the Clear.
  const bool found = cursor.OpenSQL(sql.ToString());
  Vcl::Comctrls::TComboExItems* items = ItemsEx();
  items->BeginUpdate();
  try {
    items->Clear();  // an empty lookup table leaves no stale items
    for (; found && !cursor.getEof(); cursor.Next()) {
      const int64_t key = cursor.getField(0)->AsLargeInt();
      items->AddItem(cursor.getField(1)->AsString(), DoGetImageIndex(key), key);
    }
  } catch (...) {
    // BeginUpdate needs its EndUpdate on the failure path too, or the list would stay locked for
    // updates.
    items->EndUpdate();
    throw;
  }
  items->EndUpdate();
}

int TCTL_DBLookupComboBoxEx::DoGetImageIndex(int64_t key) {
  // Without a getter the key itself, as an int, is the image index: key 7 shows image 7. A getter
  // receives that number by reference and overwrites it with the index.
  int index = int(key);
  if (fImageIndexGetter) fImageIndexGetter(this, index);
  return index;
}

void TCTL_DBLookupComboBoxEx::SyncItem() {
  if (IsDesigning() || !fDataLink->DataSet()) return;
  DoSyncItem(fDataLink->DataSet());
}

void TCTL_DBLookupComboBoxEx::DoSyncItem(TDataSet* dataSet) {
  Data::Db::TField* field = dataSet->FieldByName(fForeingnKeyFieldName);
  int found = -1;
  // A null key skips the search and leaves -1, so no item is selected, even if one has key 0.
  if (!field->IsNull()) {
    const int64_t key = field->AsLargeInt();
    for (int i = 0; i < ItemsEx()->Count() && found < 0; ++i)
      if (ItemsEx()->Items(i)->Data() == key) found = i;
  }
  SetItemIndex(found);  // no match: nothing selected
}

// The caller's key is left unchanged when nothing is selected, so the result must be tested before
// the key is used.
bool TCTL_DBLookupComboBoxEx::GetSelectedKey(int64_t& key) const {
  Vcl::Comctrls::TComboExItem* item = SelectedItem();
  if (item) key = item->Data();
  return item != nullptr;
}

void TCTL_DBLookupComboBoxEx::Select() {
  TComboBoxEx::Select();
  UpdateForeingnKey();
}

void TCTL_DBLookupComboBoxEx::UpdateForeingnKey() {
  if (IsDesigning() || fDataLink->ReadOnly() || !fDataLink->DataSet()) return;
  DoUpdateForeingnKey(fDataLink->DataSet());
}

void TCTL_DBLookupComboBoxEx::DoUpdateForeingnKey(TDataSet* dataSet) {
  Data::Db::TField* field = dataSet->FieldByName(fForeingnKeyFieldName);
  int64_t key = 0;
  if (GetSelectedKey(key)) {
    // Picking the stored key again must not put the dataset into edit state. The null test comes
    // first because a null field reads as 0 and would pass for a real key 0.
    if (!field->IsNull() && field->AsLargeInt() == key) return;
    DB::EditTable(dataSet);
    field->SetAsLargeInt(key);
  } else if (!field->IsNull()) {
    // With no item selected the field is emptied, but an already null field starts no edit.
    DB::EditTable(dataSet);
    field->Clear();
  }
}

void TCTL_DBLookupComboBoxEx::doActiveChanged(TDataSet*, bool active) {
  if (!active || IsDesigning()) return;
  // The items must be there before SyncItem, which searches them for the record's key.
  LoadItems();
  SyncItem();
}

void TCTL_DBLookupComboBoxEx::doRecordChanged(TDataSet*, Data::Db::TField* field) {
  // A null field means the record as a whole changed, so the selection is renewed; a change of
  // another named field cannot affect it.
  if (field && field->FieldName() != fForeingnKeyFieldName) return;
  SyncItem();
}

void TCTL_DBLookupComboBoxEx::Publish(System::Typinfo::TPublisher<TCTL_DBLookupComboBoxEx>& p) {
  p.Prop(u"DataSource", &TCTL_DBLookupComboBoxEx::getDataSource, &TCTL_DBLookupComboBoxEx::setDataSource);
  // The setters of these names only store the text. After the dataset is open, a new table or
  // column name shows at the next LoadItems, a new foreign-key name at the next SyncItem or pick.
  p.Prop(u"ForeingnKeyFieldName", &TCTL_DBLookupComboBoxEx::getForeingnKeyFieldName,
         &TCTL_DBLookupComboBoxEx::setForeingnKeyFieldName);
  p.Prop(u"LookupTableName", &TCTL_DBLookupComboBoxEx::getLookupTableName,
         &TCTL_DBLookupComboBoxEx::setLookupTableName);
  p.Prop(u"LookupKeyFieldName", &TCTL_DBLookupComboBoxEx::getLookupKeyFieldName,
         &TCTL_DBLookupComboBoxEx::setLookupKeyFieldName);
  p.Prop(u"LookupResultFieldName", &TCTL_DBLookupComboBoxEx::getLookupResultFieldName,
         &TCTL_DBLookupComboBoxEx::setLookupResultFieldName);
  p.Prop(u"ImageIndexGetter", &TCTL_DBLookupComboBoxEx::getImageIndexGetter,
         &TCTL_DBLookupComboBoxEx::setImageIndexGetter)
      .Type(u"CPtr_ImageIndexGetter");
}

namespace Ctl_dblookupcomboboxex {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBLookupComboBoxEx::StaticClass()}); }
}  // namespace Ctl_dblookupcomboboxex
