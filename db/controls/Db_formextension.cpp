/*
 * Ties a form to its data controls in two ways. The extension installs a key handler on the data
 * edits at creation, and around a temporary hide it first saves typed text, then switches data
 * sources off and later turns the same ones on again through a remembered list. For loading and
 * saving layouts it creates a short-lived form ini, which walks the form's grids and also gathers
 * sort components whose marks it clears at its end.
 */
#include "db/controls/Db_formextension.h"

#include <memory>

#include "db/controls/Db_gridutils.h"
#include "db/controls/Db_testsupport.h"
#include "db/datasets/Db_controldata.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/filter/Db_order.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "ui/controls/Btl_components.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using System::Classes::TComponent;
using Vcl::Controls::TControl;
using Vcl::Controls::TKeyEvent;
using Vcl::Dbgrids::TDBGrid;

namespace {

// Null for a form that is not a TForm; the ini methods then do nothing.
Vcl::Forms::TForm* AsForm(Vcl::Forms::TCustomForm* form) { return dynamic_cast<Vcl::Forms::TForm*>(form); }

// The data edits that take the form's keys, in the order they are told apart.
Vcl::Controls::TWinControl* AsDataEdit(TComponent* component) {
  if (auto* c = dynamic_cast<Vcl::Dbctrls::TDBEdit*>(component)) return c;
  if (auto* c = dynamic_cast<Vcl::Dbctrls::TDBLookupComboBox*>(component)) return c;
  if (auto* c = dynamic_cast<Cxdblookupcombobox::TcxDBLookupComboBox*>(component)) return c;
  if (auto* c = dynamic_cast<Cxdbedit::TcxDBDateEdit*>(component)) return c;
  return nullptr;
}

// Accepts a null dataset, so a data source without one needs no check by the caller.
bool IsEditing(TDataSet* dataSet) {
  return dataSet && (dataSet->State() == Data::Db::dsEdit || dataSet->State() == Data::Db::dsInsert);
}

}  // namespace

// ---- CDB_FormExtension

CDB_FormExtension::CDB_FormExtension(TCustomForm* form) : CFormExtension(form) {}

CDB_FormExtension::~CDB_FormExtension() { delete mDisabledDataSources; }

void CDB_FormExtension::DoOnCreateForm() { InitComponents(); }

void CDB_FormExtension::LoadIni(bool grids, const UnicodeString& iniName) {
  // The temporary ini is destroyed at the end of this statement, so the marks of sort components
  // collected during Load are cleared as soon as it returns.
  if (Vcl::Forms::TForm* form = AsForm(mForm)) CDB_FormIni(form, grids, iniName).Load();
}

void CDB_FormExtension::SaveIni(bool grids, const UnicodeString& iniName) {
  if (Vcl::Forms::TForm* form = AsForm(mForm)) CDB_FormIni(form, grids, iniName).Save();
}

void CDB_FormExtension::LoadGrids(const UnicodeString& iniName) {
  // The grid flag is fixed to true because LoadGrids does nothing without it.
  if (Vcl::Forms::TForm* form = AsForm(mForm)) CDB_FormIni(form, true, iniName).LoadGrids();
}

void CDB_FormExtension::DoBefore_BeginHideTemp() {
  try {
    DisableDataSources();
  } catch (...) {
    // The form stays shown: its data sources come back and this hiding does not count, so
    // that a later hide and show works again.
    EnableDataSources();
    --mHideCount;
    throw;
  }
  CFormExtension::DoBefore_BeginHideTemp();
}

void CDB_FormExtension::DoAfter_EndHideTemp() {
  EnableDataSources();
  CFormExtension::DoAfter_EndHideTemp();
}

void CDB_FormExtension::DisableDataSources() {
  const BTL::CComponents components(mForm);
  // Typing would be lost once the edit's data source is off.
  for (TComponent* c : components) {
    auto* edit = dynamic_cast<Vcl::Dbctrls::TDBEdit*>(c);
    if (!edit || !edit->Modified() || !edit->DataSource()) continue;
    TField* field = edit->Field();
    // Outside edit and insert state the text is left alone, since the field could not take it.
    if (field && IsEditing(edit->DataSource()->DataSet())) field->SetAsString(edit->Text());
  }
  // A second pass, so that all texts are stored before the first source goes off; several edits
  // may share one source.
  for (TComponent* c : components) {
    auto* source = dynamic_cast<TDataSource*>(c);
    // Sources that were already off stay out of the list, so showing the form does not turn them
    // on. This also keeps a repeated call from listing a source twice.
    if (!source || !source->Enabled()) continue;
    source->SetEnabled(false);
    if (!mDisabledDataSources) mDisabledDataSources = new System::Classes::TList();
    mDisabledDataSources->Add(source);
  }
}

void CDB_FormExtension::EnableDataSources() {
  if (!mDisabledDataSources) return;
  // The list is taken over and the member cleared before any source is enabled: the list is freed
  // even if enabling throws, and a nested call finds nothing to do.
  std::unique_ptr<System::Classes::TList> list(mDisabledDataSources);
  mDisabledDataSources = nullptr;
  for (int i = 0; i < list->Count(); ++i) static_cast<TDataSource*>(list->Items(i))->SetEnabled(true);
}

void CDB_FormExtension::InitComponents() {
  const BTL::CComponents components(mForm);
  for (TComponent* c : components) {
    Vcl::Controls::TWinControl* edit = AsDataEdit(c);
    // An existing handler is kept, which also makes a second call harmless.
    if (edit && !edit->OnKeyDown()) edit->SetOnKeyDown(TKeyEvent(this, &CDB_FormExtension::DoFieldKeyDown));
  }
}

void CDB_FormExtension::DoFieldKeyDown(TObject* sender, WORD& key, TShiftState shift) {
  if (shift.Contains(System::Classes::ssCtrl) && key == 0x44) {
    TField* field = GetFieldOfControl(dynamic_cast<TControl*>(sender));
    // With no field or a read-only one, the key stays as it was and the test support is not
    // called.
    if (!field || field->ReadOnly()) return;
    if (field->DataType() != Data::Db::ftDate && field->DataType() != Data::Db::ftDateTime) return;
    // Zero tells the VCL that the key is used up.
    key = 0;
    EditTable(field->DataSet());
    // Date has no time part, so a date-time field gets midnight of today.
    field->SetAsDateTime(System::Sysutils::Date());
    return;
  }
  ExecuteTestSupport(sender, key, shift);
}

// ---- CDB_FormIni

CDB_FormIni::CDB_FormIni(TForm* form, bool grids, const UnicodeString& iniName) : CFormIni(form, grids, iniName) {}

CDB_FormIni::~CDB_FormIni() {
  if (!mOrders) return;
  // The collected components are not owned but are used here, so they must still exist when the
  // ini is destroyed.
  for (TDB_Order* order : *mOrders) order->ClearFeedback();
  delete mOrders;
}

namespace {

// The named data grids among the windowed controls of the form.
template <class F>
void ForEachDBGrid(Vcl::Forms::TForm* form, F f) {
  const BTL::CComponents components(form, Vcl::Controls::TWinControl::StaticClass());
  for (TComponent* c : components) {
    if (c->Name().IsEmpty()) continue;
    if (auto* grid = dynamic_cast<TDBGrid*>(c)) f(grid);
  }
}

}  // namespace

void CDB_FormIni::LoadGrids() {
  if (mGrids) ForEachDBGrid(mForm, [](TDBGrid* grid) { LoadDBGrid(grid); });
}

void CDB_FormIni::SaveGrids() {
  if (mGrids) ForEachDBGrid(mForm, [](TDBGrid* grid) { SaveDBGrid(grid); });
}

void CDB_FormIni::LoadComponents() { LoadGrids(); }

void CDB_FormIni::SaveComponents() { SaveGrids(); }

bool CDB_FormIni::LoadComponent(TComponent* component) {
  // The base goes first; whatever it handles is not looked at again.
  if (CFormIni::LoadComponent(component)) return true;
  if (auto* grid = dynamic_cast<TDBGrid*>(component)) return mGrids && LoadDBGrid(grid);
  if (auto* order = dynamic_cast<TDB_Order*>(component)) {
    if (!mOrders) mOrders = new CSQL_Orders();
    mOrders->Add(order);
    return true;
  }
  return false;
}

bool CDB_FormIni::SaveComponent(TComponent* component) {
  if (CFormIni::SaveComponent(component)) return true;
  auto* grid = dynamic_cast<TDBGrid*>(component);
  // A sort component gives false here, unlike in LoadComponent, as nothing of it is saved.
  return grid && mGrids && SaveDBGrid(grid);
}

}  // namespace DB
