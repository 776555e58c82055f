/*
 * Ties the buttons beside a control to the dataset behind it. Loaded or SyncDataSource hands the
 * data source to an owned data link, whose active-change event runs UpdateButtons; getEnabled then
 * reads the source's state. Clear and Refresh act on the field getField returns, so both do
 * nothing until a descendant overrides the getters.
 */
#include "db/controls/Db_dbcontrolbuttons.h"

#include "db/access/Db_queryutils.h"
#include "db/datasets/Db_datasetutils.h"

namespace DB {

ADBControlButtons::ADBControlButtons(Vcl::Controls::TWinControl* owner) : AControlButtons(owner) {
  FDataLink = new CDataLink(nullptr, true);
  FDataLink->OnActiveChanged = TDataLinkActiveEvent(this, &ADBControlButtons::DoActiveChanged);
  SetDefaultDbHints();
}

ADBControlButtons::~ADBControlButtons() {
  delete FDataLink;
  FDataLink = nullptr;
}

void ADBControlButtons::Loaded() {
  AControlButtons::Loaded();
  FDataLink->SetDataSource(getDataSource());
}

void ADBControlButtons::SyncDataSource() {
  if (FDataLink->DataSource() != getDataSource()) FDataLink->SetDataSource(getDataSource());
  UpdateButtons();
}

TDataSource* ADBControlButtons::getDataSource() { return nullptr; }

TField* ADBControlButtons::getField() { return nullptr; }

bool ADBControlButtons::getReadOnly() { return true; }

bool ADBControlButtons::getEnabled() {
  TDataSource* source = getDataSource();
  return Control->Enabled() && source && source->State() != Data::Db::dsInactive;
}

void ADBControlButtons::DoActiveChanged(TDataSet*, bool) { UpdateButtons(); }

void ADBControlButtons::DoClearField() {
  if (getReadOnly()) return;
  TField* field = getField();
  if (!field || !field->DataSet()) return;
  TDataSet* ds = field->DataSet();
  TField* target;
  // A lookup field's value follows from its key in the same dataset, so the key field is what gets
  // emptied, and ClearDataField is not consulted.
  if (field->FieldKind() == Data::Db::fkLookup)
    target = ds->FindField(field->KeyFields());
  else if (!ClearDataField.IsEmpty())
    target = ds->FindField(ClearDataField);
  else
    target = field;
  if (!target || target->ReadOnly()) return;
  // Nothing to clear in an empty dataset; clearing must not insert a record.
  if (IsTotalEmpty(ds)) return;
  // A field can only be written while its dataset is in an edit state. Nothing is posted here, so
  // the cleared value stays a pending change.
  EditTable(ds);
  target->Clear();
}

void ADBControlButtons::DoRefresh() {
  TField* field = getField();
  if (!field || field->FieldKind() != Data::Db::fkLookup || !field->DataSet()) return;
  if (TDataSet* lookup = field->LookupDataSet()) DB::Refresh(lookup);
}

}  // namespace DB
