/*
 * Keeps one child-record list in step with two datasets and tells subscribers when it has changed.
 * A detail link reports opening, closing, layout and row moves of the list's own dataset; a master
 * link reports row moves of the parent. Both end in Refresh, which reloads the list, or SetID,
 * which only renames its owner, and these finish with Changed. An ID of 0 stands for "no ID"
 * throughout. The counter fRefreshing is raised while the list works on its dataset, so that link
 * events caused by that work are not answered with another refresh.
 */
#include "db/controls/Ctl_dblist.h"

#include "db/datasets/Db_recordid.h"
#include "platform/rtl/Rtl_palette.h"

using System::Classes::csDesigning;
using System::Classes::csDestroying;
using System::Classes::csLoading;
using System::Classes::csReading;
using System::Classes::csWriting;

void TCTL_DBList::Publish(System::Typinfo::TPublisher<TCTL_DBList>& p) {
  // The false given here equals the initial value of fActive in the class, as it does for
  // EnabledDataLinks and its field; keep each pair equal. Form descriptions set these properties
  // by name, so renaming a string breaks stored forms.
  p.Prop(u"Active", &TCTL_DBList::getActive, &TCTL_DBList::SetActive).Default(false);
  p.Prop(u"EnabledDataLinks", &TCTL_DBList::getEnabledDataLinks, &TCTL_DBList::setEnabledDataLinks).Default(false);
  p.Prop(u"DataSource", &TCTL_DBList::getDataSource, &TCTL_DBList::setDataSource);
  p.Prop(u"ListDataSet", &TCTL_DBList::getListDataSet, &TCTL_DBList::setListDataSet);
  p.Prop(u"TableName", &TCTL_DBList::getTableName, &TCTL_DBList::setTableName);
  p.Prop(u"UpdateFieldNames", &TCTL_DBList::getUpdateFieldNames, &TCTL_DBList::setUpdateFieldNames);
  p.Prop(u"ItemPkFieldName", &TCTL_DBList::getItemPkFieldName, &TCTL_DBList::setItemPkFieldName);
  p.Prop(u"ItemNoFieldName", &TCTL_DBList::getItemNoFieldName, &TCTL_DBList::setItemNoFieldName);
  p.Prop(u"MasterIDSource", &TCTL_DBList::getMasterIDSource, &TCTL_DBList::setMasterIDSource);
  p.Prop(u"MasterIDField", &TCTL_DBList::getMasterIDField, &TCTL_DBList::setMasterIDField);
  p.Prop(u"POReadOnly", &TCTL_DBList::getPOReadOnly, &TCTL_DBList::setPOReadOnly).Default(false);
  p.Prop(u"OnInsertListItem", &TCTL_DBList::getOnInsertListItem, &TCTL_DBList::setOnInsertListItem)
      .Type(u"FPtr_InsertListItem");
  // The type name is the insert one because both handlers share the closure type
  // FPtr_InsertListItem.
  p.Prop(u"OnEditListItem", &TCTL_DBList::getOnEditListItem, &TCTL_DBList::setOnEditListItem)
      .Type(u"FPtr_InsertListItem");
  p.Prop(u"OnIsListItemDeleteable", &TCTL_DBList::getOnIsListItemDeleteable, &TCTL_DBList::setOnIsListItemDeleteable)
      .Type(u"FPtr_IsListItemDeleteable");
  p.Prop(u"OnAreRowsDeleteable", &TCTL_DBList::getOnAreRowsDeleteable, &TCTL_DBList::setOnAreRowsDeleteable)
      .Type(u"FPtr_AreRowsDeleteable");
  p.Prop(u"OnPostListItem", &TCTL_DBList::getOnPostListItem, &TCTL_DBList::setOnPostListItem)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnCancelListItem", &TCTL_DBList::getOnCancelListItem, &TCTL_DBList::setOnCancelListItem)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnBeforeInsertListItem", &TCTL_DBList::getOnBeforeInsertListItem, &TCTL_DBList::setOnBeforeInsertListItem)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnBeforeUpdateListItem", &TCTL_DBList::getOnBeforeUpdateListItem, &TCTL_DBList::setOnBeforeUpdateListItem)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnBeforeDeleteListItem", &TCTL_DBList::getOnBeforeDeleteListItem, &TCTL_DBList::setOnBeforeDeleteListItem)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnCalcListItemFields", &TCTL_DBList::getOnCalcListItemFields, &TCTL_DBList::setOnCalcListItemFields)
      .Type(u"FPtr_PostListItem");
  p.Prop(u"OnWriteDRO", &TCTL_DBList::getOnWriteDRO, &TCTL_DBList::setOnWriteDRO).Type(u"FPtr_PostListItem");
  p.Prop(u"OnDeleteDRO", &TCTL_DBList::getOnDeleteDRO, &TCTL_DBList::setOnDeleteDRO).Type(u"FPtr_PostListItem");
  p.Prop(u"OnCloneDRO", &TCTL_DBList::getOnCloneDRO, &TCTL_DBList::setOnCloneDRO).Type(u"FPtr_PostListItem");
  p.Prop(u"OnSetDetails", &TCTL_DBList::getOnSetDetails, &TCTL_DBList::setOnSetDetails).Type(u"FPtr_SetDetails");
  p.Prop(u"OnCreateDetails", &TCTL_DBList::getOnCreateDetails, &TCTL_DBList::setOnCreateDetails)
      .Type(u"FPtr_CreateDetails");
  p.Prop(u"OnReadDRO", &TCTL_DBList::getOnReadDRO, &TCTL_DBList::setOnReadDRO).Type(u"FPtr_ReadDRO");
}

TCTL_DBList::TCTL_DBList(TComponent* owner) : TComponent(owner) {
  fDetailLink = new DB::CDataLink(nullptr, false);
  fDetailLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TCTL_DBList::DoActiveChanged);
  fDetailLink->OnLayoutChanged = DB::TDataLinkEvent(this, &TCTL_DBList::DoLayoutChanged);
  fDetailLink->OnRecordChanged = DB::TDataLinkRecordEvent(this, &TCTL_DBList::DoRecordChanged);
  fMasterLink = new DB::CDataLink(nullptr, false);
  // Only row moves of the master are followed. Its opening and closing have no handler here,
  // unlike those of the detail dataset.
  fMasterLink->OnRecordChanged = DB::TDataLinkRecordEvent(this, &TCTL_DBList::DoMasterRecordChanged);
}

TCTL_DBList::~TCTL_DBList() {
  // The links go first, so that nothing they report reaches a list that is going.
  delete fDetailLink;
  fDetailLink = nullptr;
  delete fMasterLink;
  fMasterLink = nullptr;
}

bool TCTL_DBList::IsStreamingOrDestroying() const {
  // Properties set while a form is being read or written only store their values, because Refresh
  // returns early in these states.
  const auto st = ComponentState();
  return st.Contains(csDestroying) || st.Contains(csReading) || st.Contains(csWriting) || st.Contains(csLoading);
}

bool TCTL_DBList::IsDesigning() const { return ComponentState().Contains(csDesigning); }

// ---------------------------------------------------------------------------
// Properties.
void TCTL_DBList::SetActive(bool active) {
  if (active == fActive) return;
  fActive = active;
  // Going inactive passes through Refresh too, which then empties the list and sets its ID to 0.
  Refresh(0);
}

void TCTL_DBList::setDataSource(TDataSource* source) {
  // A source that also serves as master source stays registered; otherwise its destruction would
  // go unnoticed and fMasterIDSource would dangle.
  if (TDataSource* old = fList.GetDataSource(); old && old != source && old != fMasterIDSource)
    old->RemoveFreeNotification(this);
  // This must come before the list gets the new source, since that call drops the list dataset and
  // the pointer to it would be lost.
  if (TDataSet* old = fList.GetListDataSet()) old->RemoveFreeNotification(this);
  ++fRefreshing;
  struct Done {
    int& n;
    // The destructor lowers the counter on every way out, an exception included. A counter left
    // above 0 would silence the data links for good.
    ~Done() { --n; }
  } done{fRefreshing};
  fList.SetDataSource(source);
  fDetailLink->SetDataSource(source);
  if (source) source->FreeNotification(this);
}

void TCTL_DBList::setListDataSet(TDataSet* dataSet) {
  // No comparison with a new source is needed here: setting a list dataset drops whatever data
  // source there was, so only the master role can keep the registration.
  if (TDataSource* old = fList.GetDataSource(); old && old != fMasterIDSource) old->RemoveFreeNotification(this);
  if (TDataSet* old = fList.GetListDataSet(); old && old != dataSet) old->RemoveFreeNotification(this);
  ++fRefreshing;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{fRefreshing};
  fList.SetListDataSet(dataSet);
  // With a directly bound dataset the detail link hears nothing, so the list moves only through
  // the master link or explicit calls.
  fDetailLink->SetDataSource(nullptr);
  if (dataSet) dataSet->FreeNotification(this);
}

TCTL_DBList::TStrings* TCTL_DBList::getUpdateFieldNames() {
  TStrings* names = fList.GetUpdateFieldNames();
  // This getter writes: the names go into the list's own string list, not into a copy. At run time
  // an empty list stays empty.
  if (IsDesigning() && names && names->Count() == 0) fList.GetFieldNames(names);
  return names;
}

void TCTL_DBList::setMasterIDSource(TDataSource* source) {
  if (source == fMasterIDSource) return;
  if (fMasterIDSource && fMasterIDSource != fList.GetDataSource()) fMasterIDSource->RemoveFreeNotification(this);
  // Stored before the link is moved, so that a link event raised by the move would already read
  // the new master in GetMasterID.
  fMasterIDSource = source;
  fMasterLink->SetDataSource(source);
  if (source) source->FreeNotification(this);
  if (IsDesigning() && source && source->DataSet() && source->DataSet()->FieldCount() > 0)
    fMasterIDField = source->DataSet()->Fields(0)->FieldName();
}

void TCTL_DBList::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  // Only pointers are compared: the component is being freed.
  if (component == fMasterIDSource) {
    fMasterIDSource = nullptr;
    if (fMasterLink) fMasterLink->SetDataSource(nullptr);
  }
  // Not an "else": one source may hold both the master and the detail role, and both pointers have
  // to be cleared.
  if (component == fList.GetDataSource()) {
    if (fDetailLink) fDetailLink->SetDataSource(nullptr);
    ++fRefreshing;
    fList.SetDataSource(nullptr);
    --fRefreshing;
  }
  if (component == fList.GetListDataSet()) {
    ++fRefreshing;
    fList.SetListDataSet(nullptr);
    --fRefreshing;
  }
}

// ---------------------------------------------------------------------------
// Reading.
TCTL_DBList::TDataSet* TCTL_DBList::GetMasterSet() const {
  return fMasterIDSource ? fMasterIDSource->DataSet() : nullptr;
}

int64_t TCTL_DBList::GetMasterID() const {
  TDataSet* master = GetMasterSet();
  if (!master || !master->Active() || fMasterIDField.IsEmpty()) return 0;
  Data::Db::TField* field = master->FindField(fMasterIDField);
  // An unknown field name gives 0 just as a missing master does, so callers cannot tell the two
  // apart.
  return field ? DB::GetID(field) : 0;
}

int64_t TCTL_DBList::GetDataSetID() const {
  TDataSet* ds = GetDataSet();
  if (!ds || !ds->Active() || ds->FieldCount() == 0 || ds->IsEmpty()) return 0;
  // Position decides, not name: the detail query must deliver the owner's ID as its first column,
  // or the list follows the wrong value.
  return DB::GetID(ds->Fields(0));
}

// ---------------------------------------------------------------------------
// Operations.
void TCTL_DBList::Refresh(int64_t id) {
  if (IsStreamingOrDestroying()) return;
  // In the designer nothing is loaded, and nobody is told, until the dataset is open.
  if (IsDesigning() && !(GetDataSet() && GetDataSet()->Active())) return;
  {
    ++fRefreshing;
    struct Done {
      int& n;
      ~Done() { --n; }
    } done{fRefreshing};
    if (fActive) {
      fList.Refresh(id);
    } else {
      fList.Clear();
      // The ID is set after the clearing, so the empty list still carries the ID it was asked for.
      fList.SetID(id);
    }
  }
  // Called after the inner block has lowered the counter, so link events set off by a subscriber
  // are handled normally.
  Changed();
}

void TCTL_DBList::SetID(int64_t id) {
  fList.SetID(id);
  Changed();
}

// Unlike Refresh, this looks neither at Active nor at the streaming or design state.
void TCTL_DBList::Load(int64_t id) {
  {
    ++fRefreshing;
    struct Done {
      int& n;
      ~Done() { --n; }
    } done{fRefreshing};
    fList.Load(id);
  }
  Changed();
}

void TCTL_DBList::Cancel() {
  {
    ++fRefreshing;
    struct Done {
      int& n;
      ~Done() { --n; }
    } done{fRefreshing};
    fList.Cancel();
  }
  Changed();
}

void TCTL_DBList::AssignItems(const DB_OLD::CSQL_List* list) {
  fList.AssignItems(list);
  Changed();
}

void TCTL_DBList::SetBaseList(const DB_OLD::CSQL_List* list) {
  fList.Assign(list);
  Changed();
}

void TCTL_DBList::RefreshColumn(const UnicodeString& fieldName, const UnicodeString& oldValue,
                                const UnicodeString& newValue) {
  if (oldValue == newValue) return;
  for (const DB_OLD::CSQL_ListItemPtr& item : fList) {
    DB_OLD::CSQL_ListRecord& record = item->GetRecord();
    // The display text is compared, case included: replacing "Pump" by "Motor" leaves "pump"
    // alone. This method does not call Changed itself.
    if (record.GetDisplayValueByName(fieldName) == oldValue) record.SetDisplayValueByName(fieldName, newValue);
  }
}

void TCTL_DBList::Changed() { fObjectLinks.Changed(this); }

// ---------------------------------------------------------------------------
// Data links.
void TCTL_DBList::ChangeID() {
  const int64_t dsID = GetDataSetID();
  const int64_t masterID = GetMasterID();
  // The detail's row wins over the master. With detail 6 and master 5 the result is 6; with detail
  // 0 and master 7 it is 7.
  const int64_t id = dsID != 0 ? dsID : masterID;
  if (id == fList.GetID()) return;
  // An ID from the detail has rows to load, one from the master only labels the list. If both are
  // 0, id equals dsID and Refresh(0) runs.
  if (id == dsID)
    Refresh(id);
  else
    SetID(id);
}

void TCTL_DBList::DoActiveChanged(TDataSet*, bool) {
  if (fRefreshing) return;
  // The designer follows the dataset even with links disabled, but only for opening, closing and
  // layout; row moves need the links enabled.
  if (fEnabledDataLinks || IsDesigning()) Refresh(0);
}

void TCTL_DBList::DoLayoutChanged(TDataSet*) {
  if (fRefreshing) return;
  if (fEnabledDataLinks || IsDesigning()) Refresh(0);
}

void TCTL_DBList::DoRecordChanged(TDataSet*, Data::Db::TField*) {
  if (fRefreshing || !fEnabledDataLinks) return;
  const int64_t id = GetDataSetID();
  // ChangeID alone would miss this case: a list waiting empty under ID 6 that meets a detail row
  // of 6 has the same ID, yet must be loaded.
  if (id != 0 && fList.IsEmpty() && !fList.IsDeleted())
    Refresh(id);
  else
    ChangeID();
}

void TCTL_DBList::DoMasterRecordChanged(TDataSet*, Data::Db::TField*) {
  if (fRefreshing || !fEnabledDataLinks) return;
  ChangeID();
}

namespace Ctl_dblist {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_DBList::StaticClass()}); }
}  // namespace Ctl_dblist
