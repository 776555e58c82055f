/*
 * Ties a filter manager to a dataset, reached through a data source or a grid, and to the menus
 * and controls that drive it. Init builds a destination for the dataset and then a manager on top
 * of it; Clear frees both. Data link events and property changes lead to a rebuild, which waits
 * while the manager is busy and is then done by DoCommandsDone. The filter commands get the
 * manager from getFilterManager, which builds it on demand and gives null while the filter is
 * inactive or has no dataset.
 */
#include "db/filter/C_db_filter.h"

#include "base/Utl_autoobj.h"
#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_iquery.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/controls/Db_tools.h"
#include "db/datasets/Db_datalinks.h"
#include "db/datasets/Db_palette.h"
#include "db/filter/Db_cfilterdatasetdestination.h"
#include "db/filter/Db_cfilterquerydestination.h"
#include "db/filter/Db_cfiltervclgriddestination.h"
#include "db/filter/Db_coldfiltermanager.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_dbgrids.h"

// A published reference property on a plain field.
#define QX_FILTER_REF(name, type) \
  p.Prop(                         \
      u## #name, [](TDB_Filter* f) { return f->name; }, [](TDB_Filter* f, type* v) { f->SetReference(f->name, v); })

void TDB_Filter::Publish(System::Typinfo::TPublisher<TDB_Filter>& p) {
  p.Prop(u"FolderName", &TDB_Filter::getFolderName, &TDB_Filter::setFolderName);
  p.Prop(u"DataSource", &TDB_Filter::getDataSource, &TDB_Filter::setDataSource);
  p.Prop(u"DBGrid", &TDB_Filter::getDBGrid, &TDB_Filter::setDBGrid);
  p.Prop(u"DataSetFieldMode", &TDB_Filter::getDataSetFieldMode, &TDB_Filter::setDataSetFieldMode).Default(false);
  // The menu and control properties are written through SetReference, so each assigned component
  // reports its destruction to Notification. The manager itself gets them only in InitControls.
  QX_FILTER_REF(MenuItem_Main, TMenuItem);
  QX_FILTER_REF(MenuItem_Edit, TMenuItem);
  QX_FILTER_REF(MenuItem_Add, TMenuItem);
  QX_FILTER_REF(MenuItem_Add_AND, TMenuItem);
  QX_FILTER_REF(MenuItem_Add_AND_NOT, TMenuItem);
  QX_FILTER_REF(MenuItem_Add_OR, TMenuItem);
  QX_FILTER_REF(MenuItem_Add_NotCurRec, TMenuItem);
  QX_FILTER_REF(MenuItem_Drop, TMenuItem);
  QX_FILTER_REF(MenuItem_Clear, TMenuItem);
  QX_FILTER_REF(MenuItem_Apply, TMenuItem);
  QX_FILTER_REF(MenuItem_Selection, TMenuItem);
  QX_FILTER_REF(MenuItem_Save, TMenuItem);
  QX_FILTER_REF(MenuItem_SaveAs, TMenuItem);
  QX_FILTER_REF(MenuItem_Manager, TMenuItem);
  p.Prop(u"Tools", &TDB_Filter::getTools, &TDB_Filter::setTools);
  QX_FILTER_REF(Control_Edit, TControl);
  QX_FILTER_REF(Control_Add, TControl);
  QX_FILTER_REF(Control_Add_AND, TControl);
  QX_FILTER_REF(Control_Add_AND_NOT, TControl);
  QX_FILTER_REF(Control_Add_OR, TControl);
  QX_FILTER_REF(Control_Add_NotCurRec, TControl);
  QX_FILTER_REF(Control_Drop, TControl);
  QX_FILTER_REF(Control_Clear, TControl);
  QX_FILTER_REF(Control_Apply, TControl);
  p.Prop(u"OnFilterChange", &TDB_Filter::getOnFilterChange, &TDB_Filter::setOnFilterChange);
  p.Prop(u"GetFieldLabel", &TDB_Filter::getGetFieldLabel, &TDB_Filter::setGetFieldLabel);
}

#undef QX_FILTER_REF

TDB_Filter::TDB_Filter(TComponent* owner)
    : TComponent(owner), fDataLink(std::make_unique<DB::CDataLink>(nullptr, true)) {
  // From here on, opening the dataset or changing its layout can lead to UpdateFilter.
  fDataLink->OnActiveChanged = DB::TDataLinkActiveEvent(this, &TDB_Filter::DoActiveChanged);
  fDataLink->OnLayoutChanged = DB::TDataLinkEvent(this, &TDB_Filter::DoLayoutChanged);
}

TDB_Filter::~TDB_Filter() {
  // The link goes first, so that no dataset event can build a new manager during or after Clear.
  // This is why getDataSource and Notification check the link for null.
  fDataLink.reset();
  Clear();
}

// Moves the free notification from the old component to the new one along with the pointer. Either
// may be null. Without the notification the field would keep pointing at a destroyed component.
template <class T>
void TDB_Filter::SetReference(T*& field, T* value) {
  if (field == value) return;
  if (field) field->RemoveFreeNotification(this);
  field = value;
  if (value) value->FreeNotification(this);
}

bool TDB_Filter::Designing() const { return ComponentState().Contains(System::Classes::csDesigning); }

// In these states the property setters only store their values; building a manager would work on
// references that are still incomplete.
bool TDB_Filter::LoadingOrDesigning() const {
  return Designing() || ComponentState().Contains(System::Classes::csLoading);
}

// The inherited call ends the loading state, and by now all references are read, so this is where
// a filter loaded from a form gets its manager.
void TDB_Filter::Loaded() {
  TComponent::Loaded();
  if (!Designing()) Init();
}

void TDB_Filter::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != System::Classes::opRemove || !component) return;
  // Set when the component was one of the references held here. Other components also report their
  // removal, and those must not cost the filter its manager.
  bool wired = false;
  // Goes over the addresses of the fields, so that the fields themselves are set to null. There is
  // no early exit, because one component may stand in several fields.
  for (TMenuItem** item : {&MenuItem_Main, &MenuItem_Edit, &MenuItem_Add, &MenuItem_Add_AND, &MenuItem_Add_AND_NOT,
                           &MenuItem_Add_OR, &MenuItem_Add_NotCurRec, &MenuItem_Drop, &MenuItem_Clear, &MenuItem_Apply,
                           &MenuItem_Selection, &MenuItem_Save, &MenuItem_SaveAs, &MenuItem_Manager})
    if (*item == component) *item = nullptr, wired = true;
  for (TControl** control : {&Control_Edit, &Control_Add, &Control_Add_AND, &Control_Add_AND_NOT, &Control_Add_OR,
                             &Control_Add_NotCurRec, &Control_Drop, &Control_Clear, &Control_Apply})
    if (*control == component) *control = nullptr, wired = true;
  if (component == DBGrid) DBGrid = nullptr, wired = true;
  if (component == Tools) Tools = nullptr, wired = true;
  if (fDataLink && component == fDataLink->DataSource()) fDataLink->SetDataSource(nullptr), wired = true;
  // The manager must not keep a reference to a component that goes.
  if (wired) Clear();
}

// ---- life cycle

void TDB_Filter::Init() {
  // Makes repeated calls harmless: an existing manager is kept, so a caller that wants a new one
  // has to call Clear first.
  if (!Active || fManager || !CanCreateFilterDestination()) return;
  // While this is set, UpdateFilter and DoCommandsDone return early, so a layout event raised
  // during the build does not start a second one.
  UTL::CSetBool initialising(fInitialising, true);
  CreateFilterDestination(fDestination);
  // Needs the destination from the line before, which the manager is constructed on.
  CreateFilterManager(fManager, fDestination);
  // The new manager is made for the present layout, so an older rebuild request is met.
  fRebuildPending = false;
  fManager->setOnCommandsDone(DB::FPtr_NotifyFilterManager(this, &TDB_Filter::DoCommandsDone));
  fManager->Init(this);
  InitControls();
}

bool TDB_Filter::CanCreateFilterDestination() const { return getDataSet() != nullptr; }

// Replaces the destination in place. A dataset with a query interface gets the grid destination
// when a grid is set and the query destination otherwise. Without that interface it is the dataset
// destination in both cases, built on the grid or on the dataset. With no dataset the result stays
// null.
void TDB_Filter::CreateFilterDestination(AFilterDestination*& destination) {
  delete destination;
  destination = nullptr;
  TDataSet* ds = getDataSet();
  DB::AIQuery* query = ds ? DB::AIQuery::Get(ds) : nullptr;
  if (DBGrid && ds) {
    if (query)
      destination = new DB::CFilterVclGridDestination(DBGrid);
    else
      destination = new DB::CFilterDataSetDestination(DBGrid);
  } else if (ds) {
    if (query)
      destination = new DB::CFilterQueryDestination(ds);
    else
      destination = new DB::CFilterDataSetDestination(ds);
  }
}

void TDB_Filter::CreateFilterManager(AFilterManager*& manager, AFilterDestination* destination) {
  delete manager;
  manager = nullptr;
  manager = new DB::COldFilterManager(destination);
}

// The manager was built on the destination and so goes before it. The null pointers let the next
// Init build again; pointers obtained earlier from getFilterManager are invalid afterwards.
void TDB_Filter::Clear() {
  delete fManager;
  fManager = nullptr;
  delete fDestination;
  fDestination = nullptr;
}

void TDB_Filter::Activate() {
  if (Active) {
    // Does nothing when the manager still fits, so the controls are handed over separately below;
    // menus or buttons assigned since then reach the manager that way.
    UpdateFilter();
    InitControls();
  } else {
    Active = true;
    // Init keeps a manager that exists, so a leftover one has to go for the build to happen.
    Clear();
    Init();
  }
}

// IsFilterValid is also false without a manager, so this creates the first one as well as
// replacing one that no longer fits.
void TDB_Filter::UpdateFilter() {
  if (!Active || fInitialising || IsFilterValid()) return;
  // Freeing the manager now would pull it from under the command running in it.
  if (fManager && fManager->IsBusy()) {
    fRebuildPending = true;
    return;
  }
  Clear();
  Init();
}

// The outermost command has ended; the manager may be freed here, its caller touches it no more.
// The rebuild that waited runs even when the manager has caught up with part of the change
// meanwhile: it was made for the old layout.
void TDB_Filter::DoCommandsDone(AFilterManager*) {
  if (!fRebuildPending) return;
  // Taken down before the checks, so a request that finds the filter inactive is dropped and does
  // not come back with a later command.
  fRebuildPending = false;
  if (!Active || fInitialising) return;
  Clear();
  Init();
}

// Hands the current references to the manager and has to be repeated after they change.
void TDB_Filter::InitControls() {
  if (!fManager) return;
  fManager->SetMenus(MenuItem_Main, MenuItem_Edit, MenuItem_Add, MenuItem_Add_AND, MenuItem_Add_AND_NOT,
                     MenuItem_Add_OR, MenuItem_Add_NotCurRec, MenuItem_Drop, MenuItem_Clear, MenuItem_Apply,
                     MenuItem_Selection, MenuItem_Save, MenuItem_SaveAs, MenuItem_Manager);
  // The tool bar's buttons replace five of the control references, even ones assigned one by one.
  // Control_Add, Control_Add_AND_NOT, Control_Add_NotCurRec and Control_Apply keep their own. This
  // comes before SetControls so that the manager receives the buttons.
  if (Tools) {
    SetReference<TControl>(Control_Edit, Tools->getButton(EDB_ToolBtn::Filter));
    SetReference<TControl>(Control_Add_AND, Tools->getButton(EDB_ToolBtn::AddFieldFilter_AND));
    SetReference<TControl>(Control_Add_OR, Tools->getButton(EDB_ToolBtn::AddFieldFilter_OR));
    SetReference<TControl>(Control_Drop, Tools->getButton(EDB_ToolBtn::DelLastFieldFilter));
    SetReference<TControl>(Control_Clear, Tools->getButton(EDB_ToolBtn::ClearFilter));
  }
  fManager->SetControls(Control_Edit, Control_Add, Control_Add_AND, Control_Add_AND_NOT, Control_Add_OR,
                        Control_Add_NotCurRec, Control_Drop, Control_Clear, Control_Apply);
}

void TDB_Filter::UpdateControls() {
  if (fManager) fManager->UpdateControls();
}

// While loading, Loaded creates the manager once every reference is read.
void TDB_Filter::DoActiveChanged(TDataSet*, bool active) {
  // Only opening counts. When the dataset closes, the manager and its filter stay, and the next
  // opening checks whether they still fit.
  if (!LoadingOrDesigning() && active) UpdateFilter();
}

void TDB_Filter::DoLayoutChanged(TDataSet*) {
  if (!LoadingOrDesigning()) UpdateFilter();
}

// ---- state

bool TDB_Filter::IsEmpty() const { return !fManager || fManager->IsCurFilterEmpty(); }

bool TDB_Filter::IsFilterValid() { return fManager && fManager->IsFilterValid(this); }

bool TDB_Filter::IsCurFieldFilterable() {
  // May build the manager, which is why this query is not const. The same holds for the other
  // calls below that go through getFilterManager.
  AFilterManager* m = getFilterManager();
  return m && m->IsCurFieldFilterable();
}

// ---- forwarded

bool TDB_Filter::Execute() {
  AFilterManager* m = getFilterManager();
  return m && m->ExecuteFilterGeneratorDialog();
}

bool TDB_Filter::Execute(TField* field) {
  AFilterManager* m = getFilterManager();
  return m && m->ExecuteFilterGeneratorDialog(field);
}

// Runs a command on the manager and returns its result by value. Without a manager the command is
// skipped and the result is the type's default, such as false for bool.
template <class F>
auto TDB_Filter::Forward(F call) -> decltype(call(static_cast<AFilterManager*>(nullptr))) {
  AFilterManager* m = getFilterManager();
  if (!m) return decltype(call(m))();
  // A rebuild that waited for the command may have freed the manager by the time this returns, so
  // m must not be used after it.
  return m->RunCounted([&] { return call(m); });
}

void TDB_Filter::SavePrimaryFilter() {
  if (AFilterManager* m = getFilterManager()) m->SavePrimaryFilter();
}

void TDB_Filter::RestorePrimaryFilter() {
  Forward([](AFilterManager* m) { m->RestorePrimaryFilter(); });
}

bool TDB_Filter::SetPrimaryFilter(const UnicodeString& filter) {
  return Forward([&](AFilterManager* m) { return m->SetPrimaryFilter(filter); });
}

bool TDB_Filter::SetPrimaryFilter(const UnicodeString& filter, bool keepCursor) {
  return Forward([&](AFilterManager* m) { return m->SetPrimaryFilter(filter, keepCursor); });
}

bool TDB_Filter::ClearPrimaryFilter() {
  return Forward([](AFilterManager* m) { return m->ClearPrimaryFilter(); });
}

bool TDB_Filter::ClearPrimaryFilter(bool keepCursor) {
  return Forward([&](AFilterManager* m) { return m->ClearPrimaryFilter(keepCursor); });
}

bool TDB_Filter::HasPrimaryFilter() {
  AFilterManager* m = getFilterManager();
  return m && m->HasPrimaryFilter();
}

System::UnicodeString TDB_Filter::GetPrimaryFilter() {
  AFilterManager* m = getFilterManager();
  return m ? m->GetPrimaryFilter() : UnicodeString();
}

void TDB_Filter::ClearFilter() {
  Forward([](AFilterManager* m) { m->ClearFilter(); });
}

void TDB_Filter::ClearFilter(bool keepCursor) {
  Forward([&](AFilterManager* m) { m->ClearFilter(keepCursor); });
}

bool TDB_Filter::SynchronizeFilter(const UnicodeString* primaryFilter) {
  return Forward([&](AFilterManager* m) { return m->SynchronizeFilter(primaryFilter); });
}

void TDB_Filter::AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp,
                                  DB::EOldFilterConditionType kind, const UnicodeString& value,
                                  const UnicodeString& joinOp, int groupId, bool distribute) {
  // Without a manager the condition is dropped, not kept for a later one.
  if (AFilterManager* m = getFilterManager())
    m->AddOldCondition2(fieldName, cmpOp, kind, value, joinOp, groupId, distribute);
}

void TDB_Filter::AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, DB::EFilterRemoval removal) {
  Forward([&](AFilterManager* m) { m->AddFindCondition(text, ignoreCase, exact, removal); });
}

bool TDB_Filter::ApplyFilter() {
  AFilterManager* m = getFilterManager();
  if (!m) return false;
  // The manager's own cursor setting is read here, before the command starts.
  return ApplyFilter(m->getKeepCursorPosition());
}

bool TDB_Filter::ApplyFilter(bool keepCursor) {
  // The three steps form one command, so a layout change caused by applying the filter cannot
  // replace the manager before the dialog and the display have followed.
  return Forward([&](AFilterManager* m) {
    const bool applied = m->ApplyFilter(keepCursor);
    m->SynchronizeFilterGeneratorDialog();
    m->Refresh();
    return applied;
  });
}

System::UnicodeString TDB_Filter::getFilterName() {
  AFilterManager* m = getFilterManager();
  return m ? m->getCurFilterName() : UnicodeString();
}

// ---- properties

TDB_Filter::AFilterManager* TDB_Filter::getFilterManager() {
  // Init may decline, so callers have to expect null.
  if (!fManager) Init();
  return fManager;
}

TDB_Filter::TDataSet* TDB_Filter::getDataSet() const {
  TDataSource* source = getDataSource();
  return source ? source->DataSet() : nullptr;
}

TDB_Filter::TDataSource* TDB_Filter::getDataSource() const { return fDataLink ? fDataLink->DataSource() : nullptr; }

void TDB_Filter::setDataSource(TDataSource* value) {
  TDataSource* old = getDataSource();
  if (value == old) return;
  // The destination belongs to the old dataset and must not outlive the switch of the source.
  Clear();
  if (old) old->RemoveFreeNotification(this);
  fDataLink->SetDataSource(value);
  if (value) value->FreeNotification(this);
  // Keeps grid and source in agreement: a grid that shows another source is given up, and the
  // filter then works on the dataset alone.
  if (DBGrid && DBGrid->DataSource() != value) {
    DBGrid->RemoveFreeNotification(this);
    DBGrid = nullptr;
  }
  if (!LoadingOrDesigning()) Init();
}

void TDB_Filter::setDBGrid(TDBGrid* value) {
  if (value == DBGrid) return;
  Clear();
  if (DBGrid) DBGrid->RemoveFreeNotification(this);
  DBGrid = value;
  if (DBGrid) DBGrid->FreeNotification(this);
  TDataSource* old = getDataSource();
  // The grid decides the data source. Setting the grid to null therefore also takes away the data
  // source, and with it the dataset.
  TDataSource* source = value ? value->DataSource() : nullptr;
  if (old != source) {
    if (old) old->RemoveFreeNotification(this);
    fDataLink->SetDataSource(source);
    if (source) source->FreeNotification(this);
  }
  if (!LoadingOrDesigning()) Init();
}

void TDB_Filter::setActive(bool value) {
  if (value == Active) return;
  Active = value;
  // The stored value is enough here, since Loaded calls Init, which looks at Active.
  if (LoadingOrDesigning()) return;
  if (value)
    Init();
  else
    Clear();
}

void TDB_Filter::setTools(TDB_Tools* value) { SetReference(Tools, value); }

// The value is kept here and passed on at once to a live manager, but none is created for it.
void TDB_Filter::setLookupAdjustment(DB::AFilterGenerator_LookupAdjustment* value) {
  fLookupAdjustment = value;
  if (fManager) fManager->setLookupAdjustment(value);
}

void TDB_Filter::setOnFilterChange(DB::FPtr_NotifyFilterManager handler) {
  OnFilterChange = handler;
  if (fManager) fManager->setOnFilterChange(handler);
}

System::UnicodeString TDB_Filter::GetSQLViewName() const {
  DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(getDataSet());
  return builder ? builder->SQL_Table() : UnicodeString();
}

// The first name available wins: the table of the SQL builder, then parent and grid, then the
// dataset. A grid Grid1 on Form1 gives Form1.Grid1, and without a parent .Grid1. The destination
// is asked only when there is no dataset.
System::UnicodeString TDB_Filter::GetViewName() const {
  if (TDataSet* ds = getDataSet()) {
    if (DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(ds)) return builder->SQL_Table();
    if (DBGrid) return (DBGrid->Parent() ? DBGrid->Parent()->Name() : UnicodeString()) + u"." + DBGrid->Name();
    return ds->Name();
  }
  return fDestination ? fDestination->GetViewName() : UnicodeString();
}

System::UnicodeString TDB_Filter::GetFolderName() const { return GetViewName(); }

System::UnicodeString TDB_Filter::getFolderName() const {
  // At design time the stored name is returned even when empty, so the property does not show a
  // derived name as if it had been assigned. At run time an empty name falls back to the view
  // name.
  if (!FolderName.IsEmpty() || Designing()) return FolderName;
  return GetFolderName();
}

// ---------------------------------------------------------------------------------------------

namespace C_db_filter {

void Register() {
  // Register runs during static initialisation through the constant below and may be called again
  // from outside; the flag keeps the component from being registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"TDB_Filter Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DB", {TDB_Filter::StaticClass()}); });
}

namespace {
// The constant exists for its initialiser: the comma expression calls Register and yields true.
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace C_db_filter
