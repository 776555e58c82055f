/*
 * Keeps a grid's sort component and its sorting buttons and menu items in step. Settings are held
 * in the controller until the sort component is first asked for, then written to both. Public
 * operations create the component on demand and forward to it, while the click handlers act only
 * once it exists. Edits, removal and clearing refresh the enabled states afterwards; the ordering
 * calls just forward, so their callers refresh through UpdateControls.
 */
#include "db/filter/Db_cdborder.h"

#include "db/controls/Db_gridutils.h"
#include "platform/data/Data_client.h"
#include "ui/controls/Ctl_buttons.h"

namespace DB {

namespace {

// True while the component is being laid out in the form designer. The setters still store such a
// component but leave its click event alone.
bool Designing(System::Classes::TComponent* c) { return c->ComponentState().Contains(System::Classes::csDesigning); }

// Null is accepted because every item and control is optional, which lets UpdateControls run down
// its whole list unchecked.
void Enable(Vcl::Controls::TControl* control, bool enabled) {
  if (control) control->SetEnabled(enabled);
}

void Enable(Vcl::Menus::TMenuItem* item, bool enabled) {
  if (item) item->SetEnabled(enabled);
}

}  // namespace

CDB_Order::CDB_Order(TDBGrid* grid) : fGrid(grid) {}

CDB_Order::~CDB_Order() { delete fOrder; }

TDB_Order* CDB_Order::getOrder() {
  if (!fOrder) {
    // The settings go in before the grid, so the component already has its final options when it
    // is attached. It is created with no owner component, and the destructor here deletes it.
    fOrder = new TDB_Order(nullptr);
    fOrder->setDynamic(fDynamic);
    fOrder->setMenuItem(fMenuItem);
    fOrder->setGrouped(fGrouped);
    fOrder->setKeepCursor(fKeepCursor);
    fOrder->setDBGrid(fGrid);
  }
  return fOrder;
}

// ---- hooks

void CDB_Order::HookItem(TMenuItem* item, void (CDB_Order::*handler)(TObject*)) {
  if (item) item->SetOnClick(TNotifyEvent(this, handler));
}

void CDB_Order::HookControl(TControl* control, void (CDB_Order::*handler)(TObject*)) {
  if (control) control->SetOnClick(TNotifyEvent(this, handler));
}

void CDB_Order::HookSortControl(TControl* control, ESortKind kind) {
  if (!control) return;
  // Speed buttons have a click event that carries the shift state, so they alone can tell a click
  // from a Shift+click. For them only that event is set and OnClick is left untouched; other
  // controls fall through to the plain handlers, which pass no shift state.
  if (auto* button = dynamic_cast<TCTL_SpeedButton*>(control)) {
    void (CDB_Order::*handler)(TObject*, TShiftState) = kind == ESortKind::ASC    ? &CDB_Order::DoOrderEx_ASC
                                                        : kind == ESortKind::DESC ? &CDB_Order::DoOrderEx_DESC
                                                                                  : &CDB_Order::DoOrderEx;
    button->SetOnClickEx(ClickExEventT(this, handler));
    return;
  }
  HookControl(control, kind == ESortKind::ASC    ? &CDB_Order::DoOrder_ASC
                       : kind == ESortKind::DESC ? &CDB_Order::DoOrder_DESC
                                                 : &CDB_Order::DoOrder);
}

void CDB_Order::Activate() {
  // An existing component is brought up to date from the controller's copies, which replace any
  // value set directly on the component. If there is none yet, nothing is created here, and
  // getOrder later applies the same copies.
  if (fOrder) {
    fOrder->setDBGrid(fGrid);
    fOrder->setMenuItem(fMenuItem);
    fOrder->setDynamic(fDynamic);
    fOrder->setGrouped(fGrouped);
    fOrder->setKeepCursor(fKeepCursor);
    fOrder->UpdateOrder();
  }
  HookItem(SortingMenu_Edit, &CDB_Order::DoEditSorting);
  HookControl(SortingControl_Edit, &CDB_Order::DoEditSorting);
  HookItem(SortingMenu_AddAndEdit, &CDB_Order::DoAddAndEditSorting);
  HookItem(SortingMenu_Remove, &CDB_Order::DoRemoveSorting);
  HookItem(SortingMenu_Clear, &CDB_Order::DoClearSorting);
  HookItem(SortingMenu_Manager, &CDB_Order::DoOpenManager);
  HookSortControl(SortingControl, ESortKind::Toggle);
  HookSortControl(SortingControl_ASC, ESortKind::ASC);
  HookSortControl(SortingControl_DESC, ESortKind::DESC);
  // Comes last so the freshly hooked items show the right state at once, including Clear, which
  // depends on the order just updated.
  UpdateControls();
}

// Generates a setter that stores the item even when it is null or in design mode, but hooks it
// only outside the designer. The handler argument must be written with its class name, because the
// macro puts & in front to form a member pointer.
#define QX_ORDER_ITEM_SETTER(setter, member, handler)       \
  void CDB_Order::setter(TMenuItem* item) {                 \
    member = item;                                          \
    if (item && !Designing(item)) HookItem(item, &handler); \
  }
QX_ORDER_ITEM_SETTER(setSortingMenu_Edit, SortingMenu_Edit, CDB_Order::DoEditSorting)
QX_ORDER_ITEM_SETTER(setSortingMenu_AddAndEdit, SortingMenu_AddAndEdit, CDB_Order::DoAddAndEditSorting)
QX_ORDER_ITEM_SETTER(setSortingMenu_Remove, SortingMenu_Remove, CDB_Order::DoRemoveSorting)
QX_ORDER_ITEM_SETTER(setSortingMenu_Clear, SortingMenu_Clear, CDB_Order::DoClearSorting)
QX_ORDER_ITEM_SETTER(setSortingMenu_Manager, SortingMenu_Manager, CDB_Order::DoOpenManager)
QX_ORDER_ITEM_SETTER(setSortingMenu_Save, SortingMenu_Save, CDB_Order::DoSave)
QX_ORDER_ITEM_SETTER(setSortingMenu_SaveAs, SortingMenu_SaveAs, CDB_Order::DoSaveAs)
#undef QX_ORDER_ITEM_SETTER

void CDB_Order::setControl_Edit(TControl* control) {
  SortingControl_Edit = control;
  if (control && !Designing(control)) HookControl(control, &CDB_Order::DoEditSorting);
}

void CDB_Order::setControl(TControl* control) {
  SortingControl = control;
  if (control && !Designing(control)) HookSortControl(control, ESortKind::Toggle);
}

void CDB_Order::setControl_ASC(TControl* control) {
  SortingControl_ASC = control;
  if (control && !Designing(control)) HookSortControl(control, ESortKind::ASC);
}

void CDB_Order::setControl_DESC(TControl* control) {
  SortingControl_DESC = control;
  if (control && !Designing(control)) HookSortControl(control, ESortKind::DESC);
}

// ---- kept in the component once it exists

Vcl::Menus::TMenuItem* CDB_Order::getMenuItem() const { return fOrder ? fOrder->getMenuItem() : fMenuItem; }
// Setters write both places: the local copy feeds getOrder and Activate, the component gets the
// change immediately. Getters prefer the component, since code holding it may have changed the
// value there.
void CDB_Order::setMenuItem(TMenuItem* item) {
  fMenuItem = item;
  if (fOrder) fOrder->setMenuItem(item);
}
bool CDB_Order::getDynamic() const { return fOrder ? fOrder->getDynamic() : fDynamic; }
void CDB_Order::setDynamic(bool v) {
  fDynamic = v;
  if (fOrder) fOrder->setDynamic(v);
}
bool CDB_Order::getGrouped() const { return fOrder ? fOrder->getGrouped() : fGrouped; }
void CDB_Order::setGrouped(bool v) {
  fGrouped = v;
  if (fOrder) fOrder->setGrouped(v);
}
bool CDB_Order::getKeepCursor() const { return fOrder ? fOrder->getKeepCursor() : fKeepCursor; }
void CDB_Order::setKeepCursor(bool v) {
  fKeepCursor = v;
  if (fOrder) fOrder->setKeepCursor(v);
}
Vcl::Dbgrids::TDBGrid* CDB_Order::getDBGrid() const { return fOrder ? fOrder->getDBGrid() : fGrid; }

// ---- operations

void CDB_Order::InitOrder() { UpdateOrder(); }

// Creates the component if needed, so after this call the click handlers are live and Clear
// reflects the actual order.
void CDB_Order::UpdateOrder() {
  getOrder()->UpdateOrder();
  UpdateControls();
}

bool CDB_Order::SynchronizeOrder() { return getOrder()->SynchronizeOrder(); }

void CDB_Order::Invalidate() { UpdateControls(); }

void CDB_Order::ColEnter() { UpdateControls(); }

void CDB_Order::ClearFeedback() { getOrder()->ClearFeedback(); }

// A null column becomes a null field, so both overloads meet in the field version.
void CDB_Order::EditSorting(TColumn* column) { EditSorting(column ? column->Field() : nullptr); }

void CDB_Order::EditSorting(TField* field) {
  getOrder()->EditSorting(field, false);
  UpdateControls();
}

void CDB_Order::AddAndEditSorting(TColumn* column) { AddAndEditSorting(column ? column->Field() : nullptr); }

void CDB_Order::AddAndEditSorting(TField* field) {
  getOrder()->EditSorting(field, true);
  UpdateControls();
}

bool CDB_Order::RemoveSorting(TField* field) {
  const bool removed = getOrder()->RemoveSorting(field);
  // When nothing was removed the order is unchanged, so there is no state to refresh.
  if (removed) UpdateControls();
  return removed;
}

void CDB_Order::ClearSorting() {
  getOrder()->ClearSorting();
  UpdateControls();
}

void CDB_Order::OrderBy(TColumn* column, TShiftState shift) { getOrder()->OrderBy(column, shift); }
void CDB_Order::OrderBy(TColumn* column) { getOrder()->OrderBy(column, false); }
// The last argument false replaces the current order and true adds to it. With ID already sorted,
// adding NAME gives "ID, NAME", while replacing gives "NAME".
void CDB_Order::OrderBy(TField* field) { getOrder()->OrderBy(field, kOM_Toggle, false); }
void CDB_Order::OrderBy(TField* field, bool add) { getOrder()->OrderBy(field, kOM_Toggle, add); }
void CDB_Order::OrderBy_ASC(TField* field) { getOrder()->OrderBy(field, kOM_ASC, false); }
void CDB_Order::OrderBy_DESC(TField* field) { getOrder()->OrderBy(field, kOM_DESC, false); }
void CDB_Order::OrderByEx(TField* field, TShiftState shift) { getOrder()->OrderBy(field, kOM_Toggle, shift); }
void CDB_Order::OrderByEx_ASC(TField* field, TShiftState shift) { getOrder()->OrderBy(field, kOM_ASC, shift); }
void CDB_Order::OrderByEx_DESC(TField* field, TShiftState shift) { getOrder()->OrderBy(field, kOM_DESC, shift); }

void CDB_Order::UpdateControls() {
  // With no grid or no selected field, the six column-dependent entries keep their previous state;
  // only the two lines after this block still apply.
  if (Data::Db::TField* field = fGrid ? DB::GetSelectedField(fGrid) : nullptr) {
    Data::Db::TDataSource* source = fGrid->DataSource();
    Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
    // Sorting needs a non-empty dataset in browse state, so an edit or insert in progress disables
    // it. A calculated field counts as sortable only in a client dataset: on another dataset type
    // Calculated() is true and the cast gives null, so the result is false.
    const bool sortable = ds && !(field->Calculated() && !dynamic_cast<Data::Db::TClientDataSet*>(ds)) &&
                          !ds->IsEmpty() && ds->State() == Data::Db::dsBrowse;
    Enable(SortingMenu_AddAndEdit, sortable);
    Enable(SortingMenu_Remove, sortable);
    Enable(SortingControl_Edit, sortable);
    Enable(SortingControl, sortable);
    Enable(SortingControl_ASC, sortable);
    Enable(SortingControl_DESC, sortable);
  }
  Enable(SortingMenu_Edit, true);
  // Clear is usable only while some order is set. Without a component there is no order to ask
  // for, so the item keeps its state.
  if (fOrder) Enable(SortingMenu_Clear, !fOrder->getSQL_Order().IsEmpty());
}

void CDB_Order::UpdateControls(bool enable) {
  // True does not enable everything; it re-evaluates, so an empty dataset still leaves the sort
  // controls disabled.
  if (enable) {
    UpdateControls();
    return;
  }
  Enable(SortingMenu_AddAndEdit, false);
  Enable(SortingMenu_Clear, false);
  Enable(SortingControl_Edit, false);
  Enable(SortingControl, false);
  Enable(SortingControl_ASC, false);
  Enable(SortingControl_DESC, false);
}

// ---- handlers

void CDB_Order::DoEditSorting(TObject*) {
  // Handlers test fOrder rather than calling getOrder, so a click never creates the component.
  // Until getOrder or an operation using it has run, clicks have no effect.
  if (fOrder && fGrid) EditSorting(DB::GetSelectedColumn(fGrid));
}
void CDB_Order::DoAddAndEditSorting(TObject*) {
  if (fOrder && fGrid) AddAndEditSorting(DB::GetSelectedColumn(fGrid));
}
void CDB_Order::DoRemoveSorting(TObject*) {
  if (fOrder && fGrid) RemoveSorting(fGrid->SelectedField());
}
void CDB_Order::DoClearSorting(TObject*) {
  if (fOrder) ClearSorting();
}
void CDB_Order::DoOpenManager(TObject*) {}
void CDB_Order::DoSave(TObject*) {}
void CDB_Order::DoSaveAs(TObject*) {}
void CDB_Order::DoOrder(TObject*) {
  if (fOrder && fGrid) OrderBy(fGrid->SelectedField());
}
void CDB_Order::DoOrder_ASC(TObject*) {
  if (fOrder && fGrid) OrderBy_ASC(fGrid->SelectedField());
}
void CDB_Order::DoOrder_DESC(TObject*) {
  if (fOrder && fGrid) OrderBy_DESC(fGrid->SelectedField());
}
// The Ex handlers differ from the plain ones only in forwarding the shift state, leaving the
// choice between adding and replacing to the component.
void CDB_Order::DoOrderEx(TObject*, TShiftState shift) {
  if (fOrder && fGrid) OrderByEx(fGrid->SelectedField(), shift);
}
void CDB_Order::DoOrderEx_ASC(TObject*, TShiftState shift) {
  if (fOrder && fGrid) OrderByEx_ASC(fGrid->SelectedField(), shift);
}
void CDB_Order::DoOrderEx_DESC(TObject*, TShiftState shift) {
  if (fOrder && fGrid) OrderByEx_DESC(fGrid->SelectedField(), shift);
}

}  // namespace DB
