/*
 * Carries out the saved-filter manager's requests by forwarding them to one generator dialog
 * component that it owns. Init creates the component and binds it to the grid or data source of a
 * filter component; until then there is nothing to forward to and the filter counts as empty.
 * Conditions and the current file name are held by the generator, while fKeepCursor belongs to the
 * manager and is stored before a command is forwarded. The new and edit dialogs run on a temporary
 * second component instead of the manager's own.
 */
#include "db/filter/Db_coldfiltermanager.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_filterexpression.h"
#include "system/Btl_file_utilities.h"

namespace DB {

COldFilterManager::COldFilterManager(AFilterDestination* destination) : AFilterManager(destination) {}

COldFilterManager::~COldFilterManager() {
  delete fFGenDialog;
  fFGenDialog = nullptr;
}

// Binds the manager to filter, which must not be null. A further call replaces the component, so
// nothing set on the former one carries over.
void COldFilterManager::Init(TDB_Filter* filter) {
  delete fFGenDialog;
  // The null owner leaves freeing to this class: the destructor and the next Init delete the
  // component.
  fFGenDialog = new TDB_OldFilterGeneratorDialog(nullptr);
  fFGenDialog->setDataSetFieldMode(filter->getDataSetFieldMode());
  // A grid takes precedence; the data source is set only when there is none.
  if (filter->getDBGrid())
    fFGenDialog->setDBGrid(filter->getDBGrid());
  else
    fFGenDialog->setDataSource(filter->getDataSource());
  TDataSet* ds = filter->getDataSet();
  // The SQL kind is for real and virtual queries and also for a filter without a dataset. Any
  // other dataset, such as a TClientDataSet, gets the dataset kind.
  const bool sql = !ds || dynamic_cast<TDB_RealQuery*>(ds) || dynamic_cast<TDB_VirtualQuery*>(ds);
  fFGenDialog->setFilterKind(sql ? EFilterKind::SQL : EFilterKind::DataSet);
  // Called last, so an override of this class that is reached from here finds the new component
  // already bound.
  InitBinding(filter->getFolderName(), filter->getOnFilterChange(), filter->getLookupAdjustment(),
              filter->getGetFieldLabel());
}

// Tells whether the generator still fits filter: same folder name, and each field the generator
// lists is a non-calculated field of the dataset. Extra dataset fields do no harm: listed ID
// against fields ID and CITY is valid, listed ID and CITY against ID alone is not. An empty list
// passes.
bool COldFilterManager::IsFilterValid(TDB_Filter* filter) const {
  TDataSet* ds = filter ? filter->getDataSet() : nullptr;
  if (!ds || !fFGenDialog) return false;
  if (filter->getFolderName() != getFolderName()) return false;
  BTL::CSortedStringList fields;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TField* f = ds->Fields(i);
    if (f->FieldKind() != Data::Db::fkCalculated) fields.Add(f->FieldName());
  }
  System::Classes::TStringList names;
  GetFieldNames(&names);
  for (int i = 0; i < names.Count(); ++i)
    if (!fields.Contains(names.Strings(i))) return false;
  return true;
}

void COldFilterManager::GetFieldNames(TStrings* list) const {
  if (fFGenDialog)
    fFGenDialog->getFilterGenerator()->GetFieldNames(list);
  else
    list->Clear();
}

void COldFilterManager::GetFieldLabels(TStrings* list) const {
  if (fFGenDialog)
    fFGenDialog->getFilterGenerator()->GetFieldLabels(list);
  else
    list->Clear();
}

bool COldFilterManager::IsCurFilterEmpty() const { return !fFGenDialog || fFGenDialog->IsEmpty(); }

bool COldFilterManager::IsCurFieldFilterable() const {
  if (!fFGenDialog) return false;
  TDB_OldFilterGenerator* generator = fFGenDialog->getFilterGenerator();
  return generator->IsFieldFilterable(generator->GetSelectedField());
}

void COldFilterManager::AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp,
                                         EOldFilterConditionType kind, const UnicodeString& value,
                                         const UnicodeString& joinOp, int groupId, bool distribute) {
  if (fFGenDialog)
    fFGenDialog->getFilterGenerator()->AddOldCondition2(fieldName, cmpOp, kind, value, joinOp, groupId, distribute);
}

void COldFilterManager::SynchronizeFilterGeneratorDialog() {
  if (fFGenDialog) fFGenDialog->SynchronizeFilterGeneratorDialog();
  // Runs without a component too, so the controls are refreshed in either case.
  UpdateControls();
}

// Searches the name map backwards, from file to display name, ignoring case. An empty filter has
// no name, even if the generator still holds a file name.
System::UnicodeString COldFilterManager::getCurFilterName() const {
  if (!fFGenDialog || fFGenDialog->IsEmpty()) return UnicodeString();
  const UnicodeString fileName = fFGenDialog->getFilterName();
  if (fileName.IsEmpty()) return UnicodeString();
  // The file that is the generator's: in the view's folder first, else any listed one.
  const UnicodeString path = getPath();
  // First match outside the view's folder, kept while the loop goes on. If the file Sales is
  // listed first in another folder and later in the view's own, the later entry is returned.
  UnicodeString other;
  for (const auto& [name, file] : getNameMap()) {
    if (BTL::ExtractFileName(file, true).CompareIC(fileName) != 0) continue;
    if (System::Sysutils::ExtractFilePath(file).CompareIC(path) == 0) return name;
    if (other.IsEmpty()) other = name;
  }
  return other;
}

void COldFilterManager::ClearFilterName() {
  if (fFGenDialog) fFGenDialog->getFilterGenerator()->ClearFilterName();
}

bool COldFilterManager::getKeepCursorPosition() const { return fFGenDialog && fFGenDialog->getKeepCursor(); }

void COldFilterManager::setLookupAdjustment(AFilterGenerator_LookupAdjustment* value) {
  if (fFGenDialog && fFGenDialog->getLookupAdjustment() != value) fFGenDialog->setLookupAdjustment(value);
}

AFilterGenerator_LookupAdjustment* COldFilterManager::getLookupAdjustment() const {
  return fFGenDialog ? fFGenDialog->getLookupAdjustment() : nullptr;
}

System::UnicodeString COldFilterManager::GetPrimaryFilter() const {
  return fFGenDialog ? fFGenDialog->GetPrimaryFilter() : UnicodeString();
}

// ---- commands

void COldFilterManager::DoAddCondition(EAddConditionType type, bool keepCursor) {
  // Stored before forwarding, so code that reads fKeepCursor during the command sees the value of
  // this request; it is stored even without a component.
  fKeepCursor = keepCursor;
  if (!fFGenDialog) return;
  // Only the AND and OR forms use the selected field and keepCursor; they share one call, whose
  // second argument is true for AND and false for OR.
  switch (type) {
    case actAND:
    case actOR:
      fFGenDialog->AddCondition(fFGenDialog->getFilterGenerator()->GetSelectedField(), type == actAND, keepCursor);
      break;
    case actAND_NOT:
      fFGenDialog->AddAndNotCondition();
      break;
    case actNotCurRec:
      fFGenDialog->AddNotCurRecCondition();
      break;
  }
}

void COldFilterManager::DoAddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact,
                                           EFilterRemoval removal) {
  if (fFGenDialog) fFGenDialog->AddFindCondition(text, ignoreCase, exact, removal);
}

void COldFilterManager::DoDropCondition(bool keepCursor) {
  fKeepCursor = keepCursor;
  if (fFGenDialog) fFGenDialog->DropCondition(keepCursor);
}

void COldFilterManager::DoClearFilter(bool keepCursor) {
  fKeepCursor = keepCursor;
  if (fFGenDialog) fFGenDialog->ClearFilter(keepCursor);
}

bool COldFilterManager::DoApplyFilter(bool keepCursor) {
  fKeepCursor = keepCursor;
  // False means either that there is no component or that the component itself returned false.
  return fFGenDialog && fFGenDialog->ApplyFilter(keepCursor);
}

bool COldFilterManager::DoSynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor) {
  fKeepCursor = keepCursor;
  // A null primaryFilter is passed on as it is.
  return fFGenDialog && fFGenDialog->SynchronizeFilter(primaryFilter, keepCursor);
}

bool COldFilterManager::DoExecuteFilterGeneratorDialog() { return fFGenDialog && fFGenDialog->Execute(); }

// ---- saving and loading

void COldFilterManager::DoSaveFilter(const UnicodeString& fileName) {
  if (fFGenDialog) fFGenDialog->Save(fileName);
}

void COldFilterManager::DoSaveFilter(BTL::AIni* ini) {
  if (fFGenDialog && ini) fFGenDialog->Save(*ini);
}

void COldFilterManager::DoSaveFilterAs(const UnicodeString& fileName) {
  if (fFGenDialog) fFGenDialog->SaveAs(fileName);
}

bool COldFilterManager::DoLoadFilter(const UnicodeString& fileName, bool apply) {
  if (!fFGenDialog) return false;
  // The guard lives until the return and so covers both the loading and the applying.
  CDisableControls disabled(fFGenDialog->getDataSet());
  return fFGenDialog->Load(fileName, apply);
}

bool COldFilterManager::DoLoadFilter(BTL::AIni* ini, bool apply) {
  if (!fFGenDialog || !ini) return false;
  CDisableControls disabled(fFGenDialog->getDataSet());
  return fFGenDialog->Load(*ini, apply);
}

namespace {
// A component for one new or edit dialog, bound like the manager's own; freed with the call.
std::unique_ptr<TDB_OldFilterGeneratorDialog> SecondComponent(TDB_OldFilterGeneratorDialog* own) {
  auto second = std::make_unique<TDB_OldFilterGeneratorDialog>(nullptr);
  second->Init(own);
  return second;
}
}  // namespace

bool COldFilterManager::DoExecuteNewFilterDialog(BTL::AIni* ini) {
  if (!fFGenDialog || !ini) return false;
  // The second component is a temporary that lives until ExecuteNew has returned.
  return SecondComponent(fFGenDialog)->ExecuteNew(*ini);
}

bool COldFilterManager::DoExecuteEditFilterDialog(BTL::AIni* ini) {
  if (!fFGenDialog || !ini) return false;
  return SecondComponent(fFGenDialog)->ExecuteEdit(*ini);
}

bool COldFilterManager::DoExecuteNewFilterDialog(const UnicodeString& fileName) {
  if (!fFGenDialog) return false;
  return SecondComponent(fFGenDialog)->ExecuteNew(fileName);
}

bool COldFilterManager::DoExecuteEditFilterDialog(const UnicodeString& fileName) {
  if (!fFGenDialog) return false;
  return SecondComponent(fFGenDialog)->ExecuteEdit(fileName);
}

// ---- primary filter

bool COldFilterManager::DoSetPrimaryFilter(const UnicodeString& filter, bool keepCursor) {
  fKeepCursor = keepCursor;
  return fFGenDialog && fFGenDialog->SetPrimaryFilter(filter, keepCursor);
}

bool COldFilterManager::DoClearPrimaryFilter(bool keepCursor) {
  fKeepCursor = keepCursor;
  return fFGenDialog && fFGenDialog->ClearPrimaryFilter(keepCursor);
}

void COldFilterManager::DoSavePrimaryFilter() {
  if (fFGenDialog) fFGenDialog->SavePrimaryFilter();
}

void COldFilterManager::DoRestorePrimaryFilter() {
  if (fFGenDialog) fFGenDialog->RestorePrimaryFilter();
}

// ---- filter expression

void COldFilterManager::DoGetFilterExpression(CFilterExpression& expression) const {
  // Cleared before the test, so a caller that reuses an expression does not keep old conditions
  // when there is no component.
  expression.clear();
  if (!fFGenDialog) return;
  TDB_OldFilterGenerator* generator = fFGenDialog->getFilterGenerator();
  expression.Name = generator->FilterName;
  for (unsigned i = 0; i < generator->GetStateSize(); ++i) {
    // Declared inside the loop, so nothing from the previous condition can remain in a member that
    // GetFilterCondition leaves alone.
    CFilterCondition condition;
    generator->GetFilterCondition(int(i), condition);
    expression.push_back(condition);
  }
}

void COldFilterManager::DoAssignFilterExpression(const CFilterExpression& expression) {
  if (!fFGenDialog) return;
  TDB_OldFilterGenerator* generator = fFGenDialog->getFilterGenerator();
  // The old conditions must go first, because the loop only adds. The name is set after the
  // clearing, so the clearing cannot wipe it.
  generator->ClearExpression();
  generator->FilterName = expression.Name;
  for (const CFilterCondition& condition : expression) generator->AddFilterCondition(condition);
}

}  // namespace DB
