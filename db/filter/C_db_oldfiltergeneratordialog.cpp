#include "db/filter/C_db_oldfiltergeneratordialog.h"

#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_dberror.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/controls/Db_options2grid.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "db/filter/U_db_dlg_oldfiltergenerator.h"
#include "db/rights/Ur_dbprivileges.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace {

Data::Db::TDataSet* DataSetOf(Data::Db::TDataSource* source) { return source ? source->DataSet() : nullptr; }

// The primary filter 1 and the SQL filter of a library query; false for other datasets.
bool QueryFilters(Data::Db::TDataSet* ds, System::UnicodeString& primary, System::UnicodeString& filter) {
  if (auto* q = dynamic_cast<DB::TDB_RealQuery*>(ds)) {
    primary = q->getSQL_PrimaryFilter1();
    filter = q->getSQL_Filter();
    return true;
  }
  if (auto* q = dynamic_cast<DB::TDB_VirtualQuery*>(ds)) {
    primary = q->getSQL_PrimaryFilter1();
    filter = q->getSQL_Filter();
    return true;
  }
  return false;
}

}  // namespace

void TDB_OldFilterGeneratorDialog::Publish(System::Typinfo::TPublisher<TDB_OldFilterGeneratorDialog>& p) {
  p.Prop(u"DataSource", &TDB_OldFilterGeneratorDialog::getDataSource, &TDB_OldFilterGeneratorDialog::setDataSource);
  p.Prop(u"DBGrid", &TDB_OldFilterGeneratorDialog::getDBGrid, &TDB_OldFilterGeneratorDialog::setDBGrid);
  p.Prop(u"DataSetFieldMode", &TDB_OldFilterGeneratorDialog::getDataSetFieldMode,
         &TDB_OldFilterGeneratorDialog::setDataSetFieldMode)
      .Default(false);
  p.Prop(u"FilterKind", &TDB_OldFilterGeneratorDialog::getFilterKind, &TDB_OldFilterGeneratorDialog::setFilterKind)
      .Default(EFilterKind::SQL);
  p.Prop(u"Filtered", &TDB_OldFilterGeneratorDialog::getFiltered, &TDB_OldFilterGeneratorDialog::setFiltered)
      .Default(true);
}

TDB_OldFilterGeneratorDialog::TDB_OldFilterGeneratorDialog(TComponent* owner) : TComponent(owner) {}

TDB_OldFilterGeneratorDialog::~TDB_OldFilterGeneratorDialog() {
  delete fDialog;
  fDialog = nullptr;
  delete fGenerator;
  fGenerator = nullptr;
}

// ---- binding

void TDB_OldFilterGeneratorDialog::CreateFilterDialog() {
  if (fDialog) return;
  if (!fGenerator) fGenerator = new TDB_OldFilterGenerator(this);
  InitFilterGenerator();
  fDialog = new TDB_DLG_OldFilterGenerator(this, fGenerator);
}

TDB_OldFilterGenerator* TDB_OldFilterGeneratorDialog::getFilterGenerator() {
  CreateFilterDialog();
  return fGenerator;
}

void TDB_OldFilterGeneratorDialog::InitFilterGenerator() {
  if (FilterKind == EFilterKind::SQL) {
    TDataSet* ds = getDataSet();
    if (ds && !DB::GetSQLBuilder(ds)) FilterKind = EFilterKind::DataSet;
  }
  if (!fGenerator) return;
  fGenerator->setDataSetFieldMode(DataSetFieldMode);
  if (DataSource) fGenerator->setDataSource(DataSource);
  if (DBGrid) fGenerator->setDBGrid(DBGrid);
  fGenerator->setFilterKind(FilterKind);
  fGenerator->setLookupAdjustment(fLookupAdjustment);
  fGenerator->Init();
}

void TDB_OldFilterGeneratorDialog::setDataSource(TDataSource* value) {
  DataSource = value;
  DBGrid = nullptr;
  InitFilterGenerator();
}

void TDB_OldFilterGeneratorDialog::setDBGrid(TDBGrid* value) {
  DataSource = nullptr;
  DBGrid = value;
  InitFilterGenerator();
}

void TDB_OldFilterGeneratorDialog::setFilterKind(EFilterKind value) {
  FilterKind = value;
  InitFilterGenerator();
}

void TDB_OldFilterGeneratorDialog::setLookupAdjustment(DB::AFilterGenerator_LookupAdjustment* value) {
  fLookupAdjustment = value;
  if (fGenerator) fGenerator->setLookupAdjustment(value);
}

void TDB_OldFilterGeneratorDialog::Init(TDB_OldFilterGeneratorDialog* other) {
  if (!other) return;
  if (other->DataSource)
    setDataSource(other->DataSource);
  else if (other->DataSetFieldMode && other->DBGrid)
    setDataSource(other->DBGrid->DataSource());
  else
    setDBGrid(other->DBGrid);
  setFilterKind(other->FilterKind);
}

void TDB_OldFilterGeneratorDialog::Update() {
  if (fDialog) fDialog->ClearFilter();
  InitFilterGenerator();
}

TDB_OldFilterGeneratorDialog::TDataSet* TDB_OldFilterGeneratorDialog::getDataSet() const {
  if (fGenerator) return DataSetOf(fGenerator->getDataSource());
  if (DBGrid && DBGrid->DataSource()) return DataSetOf(DBGrid->DataSource());
  return DataSetOf(DataSource);
}

bool TDB_OldFilterGeneratorDialog::getKeepCursor() const {
  TDBGrid* grid = DBGrid ? DBGrid : (fGenerator ? fGenerator->getDBGrid() : nullptr);
  return grid && DB::HasOption2(grid, kDG_FilterKeepCursor, false, true, false);
}

// ---- dialogs

bool TDB_OldFilterGeneratorDialog::ExecuteEdit() {
  CreateFilterDialog();
  return fDialog->Execute();
}

bool TDB_OldFilterGeneratorDialog::Execute() {
  // A filter the database rejects has shown its error; the dialog comes again.
  while (ExecuteEdit())
    if (SetDataSetFilter(true)) return true;
  return false;
}

bool TDB_OldFilterGeneratorDialog::ExecuteNew(const UnicodeString& fileName) {
  CreateFilterDialog();
  if (!fDialog->Execute()) return false;
  Save(fileName);
  return true;
}

bool TDB_OldFilterGeneratorDialog::ExecuteNew(BTL::AIni& ini) {
  CreateFilterDialog();
  if (!fDialog->Execute()) return false;
  Save(ini);
  return true;
}

bool TDB_OldFilterGeneratorDialog::ExecuteEdit(const UnicodeString& fileName) {
  if (!Load(fileName, false)) return false;
  DB::CheckDbFilterPrivilege(DB::dbfEditFilter, fGenerator->getOwnerUserNo());
  if (!fDialog->Execute()) return false;
  Save(fileName);
  return true;
}

bool TDB_OldFilterGeneratorDialog::ExecuteEdit(BTL::AIni& ini) {
  if (!Load(ini, false)) return false;
  DB::CheckDbFilterPrivilege(DB::dbfEditFilter, fGenerator->getOwnerUserNo());
  if (!fDialog->Execute()) return false;
  Save(ini);
  return true;
}

// ---- rows

void TDB_OldFilterGeneratorDialog::AddCondition(TField* field, bool joinAnd) {
  AddCondition(field, joinAnd, getKeepCursor());
}

void TDB_OldFilterGeneratorDialog::AddCondition(TField* field, bool joinAnd, bool keepCursor) {
  CreateFilterDialog();
  fDialog->AddCondition(field, joinAnd);
  SetDataSetFilter(true, keepCursor);
}

void TDB_OldFilterGeneratorDialog::AddAndNotCondition() {
  CreateFilterDialog();
  fDialog->AddAndNotCondition();
  SetDataSetFilter(true, false);
}

void TDB_OldFilterGeneratorDialog::AddNotCurRecCondition() {
  CreateFilterDialog();
  fDialog->AddNotCurRecCondition();
  SetDataSetFilter(true, false);
}

void TDB_OldFilterGeneratorDialog::AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact,
                                                    DB::EFilterRemoval removal) {
  CreateFilterDialog();
  fDialog->AddFindCondition(text, ignoreCase, exact, removal);
  SetDataSetFilter(true, getKeepCursor());
}

void TDB_OldFilterGeneratorDialog::DropCondition() { DropCondition(getKeepCursor()); }

void TDB_OldFilterGeneratorDialog::DropCondition(bool keepCursor) {
  if (!fDialog) return;
  fDialog->DropCondition();
  SetDataSetFilter(true, keepCursor);
}

void TDB_OldFilterGeneratorDialog::ClearFilter() { ClearFilter(getKeepCursor()); }

void TDB_OldFilterGeneratorDialog::ClearFilter(bool keepCursor) {
  if (!fDialog) return;
  fDialog->ClearFilter();
  SetDataSetFilter(true, keepCursor);
}

bool TDB_OldFilterGeneratorDialog::ApplyFilter() { return ApplyFilter(getKeepCursor()); }

bool TDB_OldFilterGeneratorDialog::ApplyFilter(bool keepCursor) {
  bool changed = false;
  SetDataSetFilterEx(true, keepCursor, changed);
  return changed;
}

bool TDB_OldFilterGeneratorDialog::IsEmpty() const { return !fDialog || fDialog->IsEmpty(); }

void TDB_OldFilterGeneratorDialog::SynchronizeFilterGeneratorDialog() {
  if (fDialog) fDialog->SynchronizeFilter();
}

// ---- saving and loading

void TDB_OldFilterGeneratorDialog::Save(const UnicodeString& fileName) { getFilterGenerator()->Save(fileName); }

void TDB_OldFilterGeneratorDialog::SaveAs(const UnicodeString& fileName) { getFilterGenerator()->SaveAs(fileName); }

void TDB_OldFilterGeneratorDialog::Save(BTL::AIni& ini) { getFilterGenerator()->Save(ini); }

bool TDB_OldFilterGeneratorDialog::Load(const UnicodeString& fileName, bool apply) {
  TDB_OldFilterGenerator* generator = getFilterGenerator();
  {
    DB::CDisableControls disabled(getDataSet());
    if (!generator->Load(fileName)) return false;
    if (apply) SetDataSetFilter(true);
  }
  SynchronizeFilterGeneratorDialog();
  return true;
}

bool TDB_OldFilterGeneratorDialog::Load(BTL::AIni& ini, bool apply) {
  TDB_OldFilterGenerator* generator = getFilterGenerator();
  {
    DB::CDisableControls disabled(getDataSet());
    if (!generator->Load(ini)) return false;
    if (apply) SetDataSetFilter(true);
  }
  SynchronizeFilterGeneratorDialog();
  return true;
}

// ---- primary filter

void TDB_OldFilterGeneratorDialog::SavePrimaryFilter() {
  TDataSet* ds = getDataSet();
  if (!ds) return;
  UnicodeString primary, filter;
  if (FilterKind == EFilterKind::SQL && QueryFilters(ds, primary, filter)) {
    fPrimaryFilter = primary;
    fPrimaryFilterOn = !primary.IsEmpty();
  } else {
    fPrimaryFilter = ds->Filter();
    fPrimaryFilterOn = ds->Filtered();
  }
}

void TDB_OldFilterGeneratorDialog::RestorePrimaryFilter() {
  SetDataSetFilter(getDataSet(), UnicodeString(), false, fPrimaryFilter, fPrimaryFilterOn, getKeepCursor());
}

bool TDB_OldFilterGeneratorDialog::SetPrimaryFilter(const UnicodeString& text) {
  return SetPrimaryFilter(text, getKeepCursor());
}

bool TDB_OldFilterGeneratorDialog::SetPrimaryFilter(const UnicodeString& text, bool keepCursor) {
  fPrimaryFilter = text;
  fPrimaryFilterOn = !text.IsEmpty();
  return SetDataSetFilter(true, keepCursor);
}

bool TDB_OldFilterGeneratorDialog::ClearPrimaryFilter() { return ClearPrimaryFilter(getKeepCursor()); }

bool TDB_OldFilterGeneratorDialog::ClearPrimaryFilter(bool keepCursor) {
  fPrimaryFilter = UnicodeString();
  fPrimaryFilterOn = false;
  return SetDataSetFilter(true, keepCursor);
}

bool TDB_OldFilterGeneratorDialog::SynchronizeFilter(const UnicodeString* primaryFilter) {
  return SynchronizeFilter(primaryFilter, getKeepCursor());
}

bool TDB_OldFilterGeneratorDialog::SynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor) {
  if (primaryFilter && *primaryFilter != fPrimaryFilter) {
    fPrimaryFilter = *primaryFilter;
    fPrimaryFilterOn = !fPrimaryFilter.IsEmpty();
  }
  TDataSet* ds = getDataSet();
  bool outOfDate = false;
  UnicodeString primary, filter;
  if (FilterKind == EFilterKind::SQL && QueryFilters(ds, primary, filter)) {
    if (!primaryFilter) {
      fPrimaryFilter = primary;
      fPrimaryFilterOn = !primary.IsEmpty();
    }
    outOfDate = filter != getFilter();
  } else if (ds) {
    outOfDate = ds->Filter() != GetEntireFilter();
  }
  if (outOfDate) SetDataSetFilter(true, keepCursor);
  return outOfDate;
}

// ---- filter texts

System::UnicodeString TDB_OldFilterGeneratorDialog::getFilter() const {
  return fGenerator ? fGenerator->SqlFilter : UnicodeString();
}

System::UnicodeString TDB_OldFilterGeneratorDialog::getFilterName() const {
  return fGenerator ? fGenerator->FilterName : UnicodeString();
}

System::UnicodeString TDB_OldFilterGeneratorDialog::GetEntireFilter() const {
  return GetEntireFilter(getFilter(), Filtered, fPrimaryFilter, fPrimaryFilterOn);
}

System::UnicodeString TDB_OldFilterGeneratorDialog::GetEntireFilter(const UnicodeString& filter, bool filtered,
                                                                    const UnicodeString& primaryFilter,
                                                                    bool primaryOn) const {
  UnicodeString text = filtered ? filter : UnicodeString();
  if (primaryOn) {
    if (text.IsEmpty())
      text = primaryFilter;
    else if (!primaryFilter.IsEmpty())
      text = u"(" + primaryFilter + u") AND (" + text + u")";
  }
  return text;
}

void TDB_OldFilterGeneratorDialog::setFiltered(bool value) {
  if (value != Filtered) SetDataSetFilter(value);
  Filtered = value;
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilter(bool filtered) {
  return SetDataSetFilter(filtered, getKeepCursor());
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilter(bool filtered, bool keepCursor) {
  bool changed = false;
  return SetDataSetFilterEx(filtered, keepCursor, changed);
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilterEx(bool filtered, bool keepCursor, bool& changed) {
  changed = false;
  TDataSet* ds = getDataSet();
  if (!ds) return false;
  return SetDataSetFilterEx(ds, getFilter(), filtered, fPrimaryFilter, fPrimaryFilterOn, keepCursor, changed);
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilter(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                                                    const UnicodeString& primaryFilter, bool primaryOn) {
  return SetDataSetFilter(dataSet, filter, filtered, primaryFilter, primaryOn, getKeepCursor());
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilter(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                                                    const UnicodeString& primaryFilter, bool primaryOn,
                                                    bool keepCursor) {
  bool changed = false;
  return SetDataSetFilterEx(dataSet, filter, filtered, primaryFilter, primaryOn, keepCursor, changed);
}

bool TDB_OldFilterGeneratorDialog::SetDataSetFilterEx(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                                                      const UnicodeString& primaryFilter, bool primaryOn,
                                                      bool keepCursor, bool& changed) {
  changed = false;
  if (!dataSet) return false;
  try {
    DB::CDisableControls disabled(dataSet);
    DB::ASQLSelectBuilder* builder = FilterKind == EFilterKind::SQL ? DB::GetSQLBuilder(dataSet) : nullptr;
    if (builder) {
      builder->BeginSQLChange();
      try {
        builder->setSQL_Filter(filter);
        builder->setSQL_Filtered(filtered);
        builder->setSQL_PrimaryFilter1(primaryOn ? primaryFilter : UnicodeString());
      } catch (...) {
        builder->EndSQLChange(keepCursor);
        throw;
      }
      changed = builder->EndSQLChange(keepCursor);
    } else {
      const UnicodeString text = GetEntireFilter(filter, filtered, primaryFilter, primaryOn);
      changed = DB::SetFilter(dataSet, text, text.IsEmpty() ? false : (filtered || primaryOn));
    }
    return true;
  } catch (const Data::Db::EDatabaseError& e) {
    DB::CDatabaseError error(e, dataSet, DB::dekFilter);
    error.ShowErrorMessageDialog();
  } catch (System::Sysutils::Exception& e) {
    Vcl::Forms::Application->ShowException(&e);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------

namespace C_db_oldfiltergeneratordialog {

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"TDB_OldFilterGeneratorDialog Error: ", [] {
    System::Classes::RegisterComponents(u"TVR_DB", {TDB_OldFilterGeneratorDialog::StaticClass()});
  });
}

namespace {
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace C_db_oldfiltergeneratordialog
