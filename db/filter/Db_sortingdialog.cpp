/*
 * Edits a sort list in a modal dialog and hands it back only on OK. Execute has a field supplier
 * fill fFieldDefs, copies the caller's list into fQuerySorting and shows the form over that copy.
 * The rows of fSorting are served from fQuerySorting by its events, and an edited row reaches the
 * list only when it is posted, so code that checks, moves or returns entries posts first. Record
 * numbers of fSorting start at 1, while the list and the record events count from 0.
 */
#include "db/filter/Db_sortingdialog.h"

#include "base/Btl_str_variantutilities.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/filter/Db_querysorting.h"
#include "io/Btl_ci18n.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_formparts.h"

TDB_SortingDialog* DB_SortingDialog = nullptr;
BTL::GAuto_FormCreator<TDB_SortingDialog> gDB_SortingDialog(DB_SortingDialog, false, false);

namespace {

using Data::Db::TField;
using Data::Db::TFieldKind;
using Data::Db::TFieldType;

const int kHelpContext = 500300;

using BTL::Part;

// A size of 0 and an empty label mean "leave the field's default". The field joins the dataset
// last, when its name, size and label are already set.
TField* AddField(TDataSet* ds, TFieldType type, const UnicodeString& name, int size, const UnicodeString& label) {
  TField* f = Data::Db::CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  if (size > 0) f->SetSize(size);
  if (!label.IsEmpty()) f->SetDisplayLabel(label);
  f->SetDataSet(ds);
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field suppliers

void TDB_SortingDialog::AFieldSupplier::AddSorting() {
  // Works on the dialog given to the supplier's constructor, so a supplier must be built for the
  // same dialog that executes it.
  TCustomVirtualDataSet* rows = fDialog->fSorting;
  rows->Append();
  // Posting at once puts the entry into the list through fSortingInsertRecord, with the values
  // fSortingAfterInsert filled in. The Edit that follows lets the user change the row straight
  // away; a later post then modifies that entry instead of inserting a second one.
  rows->Post();
  rows->Edit();
}

void DB::CSortingDialogDataSetFieldSupplier::FillFieldDefs() {
  // Without a dataset nothing is offered, and DoPrepare then ends with an empty default field
  // name.
  if (!fDataSet) return;
  DB::TDB_MemTable* defs = fDialog->fFieldDefs;
  for (int i = 0; i < fDataSet->FieldCount(); ++i) {
    TField* field = fDataSet->Fields(i);
    // Only fields of calculated kind are skipped; lookup fields stay on offer.
    if (field->Calculated()) continue;
    defs->Append();
    defs->FieldByName(u"F_FIELD_NO")->SetAsInteger(field->FieldNo());
    defs->FieldByName(u"F_FIELD_NAME")->SetAsString(field->FieldName());
    defs->FieldByName(u"F_DISPLAY_LABEL")->SetAsString(field->DisplayLabel());
    defs->Post();
  }
}

// ---------------------------------------------------------------------------
// TDB_SortingDialog

TDB_SortingDialog::TDB_SortingDialog(TComponent* owner) : TForm(owner), fQuerySorting(new DB::CQuerySorting()) {
  SetName(u"DB_SortingDialog");
  SetCaption(u"Sortierung");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(362);
  SetClientHeight(337);

  // The fields offered, ordered by their labels.
  fFieldDefs = new DB::TDB_MemTable(this);
  fFieldDefs->SetName(u"fFieldDefs");
  AddField(fFieldDefs, Data::Db::ftInteger, u"F_FIELD_NO", 0, {});
  AddField(fFieldDefs, Data::Db::ftString, u"F_FIELD_NAME", 100, {});
  AddField(fFieldDefs, Data::Db::ftString, u"F_DISPLAY_LABEL", 100, {});
  // The order matters beyond display: DoPrepare takes the first record in this order as the
  // default field for new rows.
  fFieldDefs->SetIndexFieldNames(u"F_DISPLAY_LABEL");

  // The rows: one per entry of the dialog's sorting.
  fSorting = new TCustomVirtualDataSet(this);
  fSorting->SetName(u"fSorting");
  TField* name = AddField(fSorting, Data::Db::ftString, u"F_FIELD_NAME", 100, u"Feldname");
  name->SetVisible(false);
  // The label is not stored in the sorting. It is looked up in fFieldDefs by F_FIELD_NAME, so
  // picking another label in the grid changes the key field F_FIELD_NAME, which is what gets
  // posted. fSortingGetFieldValue therefore has no branch for it.
  TField* label = Data::Db::CreateFieldOfType(Data::Db::ftString, fSorting);
  label->SetFieldName(u"L_DISPLAY_LABEL");
  label->SetFieldKind(Data::Db::fkLookup);
  label->SetSize(100);
  label->SetKeyFields(u"F_FIELD_NAME");
  label->SetLookupDataSet(fFieldDefs);
  label->SetLookupKeyFields(u"F_FIELD_NAME");
  label->SetLookupResultField(u"F_DISPLAY_LABEL");
  label->SetDisplayLabel(u"Feld");
  label->SetDataSet(fSorting);
  AddField(fSorting, Data::Db::ftBoolean, u"F_DESC", 0, u"Absteigend");
  fSorting->SetOnGetRecordCount(Data::Db::TVirtualRecordCountEvent(this, &TDB_SortingDialog::fSortingGetRecordCount));
  fSorting->SetOnGetFieldValue(Data::Db::TVirtualFieldValueEvent(this, &TDB_SortingDialog::fSortingGetFieldValue));
  fSorting->SetOnPostData(Data::Db::TVirtualRecordEvent(this, &TDB_SortingDialog::fSortingPostData));
  fSorting->SetOnDeleteRecord(Data::Db::TVirtualRecordEvent(this, &TDB_SortingDialog::fSortingDeleteRecord));
  // New rows get their defaults here, before anything is posted.
  fSorting->SetAfterInsert(Data::Db::TDataSetNotifyEvent(this, &TDB_SortingDialog::fSortingAfterInsert));

  fDataSource = new TDataSource(this);
  fDataSource->SetName(u"fDataSource");
  fDataSource->SetDataSet(fSorting);
  fDataSource->SetOnDataChange(TDataSource::TDataChangeEvent(this, &TDB_SortingDialog::fDataSourceDataChange));

  // Both panels stick to the bottom and the grid takes the rest: 255 for the grid, 41 for
  // fEditPanel and 41 for fPanel add up to the client height of 337.
  fPanel = Part<TPanel>(this, this, u"fPanel", 0, 296, 362, 41);
  fPanel->SetCaption(UnicodeString());
  fPanel->SetAlign(alBottom);
  fEditPanel = Part<TPanel>(this, this, u"fEditPanel", 0, 255, 362, 41);
  fEditPanel->SetCaption(UnicodeString());
  fEditPanel->SetAlign(alBottom);

  fGrid = Part<Vcl::Dbgrids::TDBGrid>(this, this, u"fGrid", 0, 0, 362, 255);
  fGrid->SetAlign(alClient);
  fGrid->SetDataSource(fDataSource);
  using namespace Vcl::Dbgrids;
  fGrid->SetOptions(TDBGridOptions() << dgEditing << dgTitles << dgTitleClick << dgColLines << dgRowLines
                                     << dgIndicator);
  fGrid->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssHorizontal);
  // AfterConstruction addresses the columns by position, so the label column has to stay at 0 and
  // the direction column at 1.
  TColumn* labelColumn = fGrid->Columns()->Add();
  labelColumn->SetFieldName(u"L_DISPLAY_LABEL");
  labelColumn->SetWidth(259);
  labelColumn->SetDropDownRows(20);
  TColumn* descColumn = fGrid->Columns()->Add();
  descColumn->SetFieldName(u"F_DESC");
  descColumn->SetWidth(74);

  fAppendBtn = Part<TButton>(this, fEditPanel, u"fAppendBtn", 8, 8, 80, 25);
  fAppendBtn->SetCaption(u"&Einfügen");
  fAppendBtn->SetOnClick(TNotifyEvent(this, &TDB_SortingDialog::fAppendBtnClick));
  fDeleteBtn = Part<TButton>(this, fEditPanel, u"fDeleteBtn", 94, 8, 80, 25);
  fDeleteBtn->SetCaption(u"Ent&fernen");
  fDeleteBtn->SetOnClick(TNotifyEvent(this, &TDB_SortingDialog::fDeleteBtnClick));
  fUpBtn = Part<TBitBtn>(this, fEditPanel, u"fUpBtn", 188, 8, 80, 25);
  fUpBtn->SetCaption(u"&Vorher");
  fUpBtn->SetOnClick(TNotifyEvent(this, &TDB_SortingDialog::fUpBtnClickClick));
  fDownBtn = Part<TBitBtn>(this, fEditPanel, u"fDownBtn", 274, 8, 80, 25);
  fDownBtn->SetCaption(u"&Nachher");
  fDownBtn->SetOnClick(TNotifyEvent(this, &TDB_SortingDialog::fDownBtnClickClick));

  fOkButton = Part<TButton>(this, fPanel, u"fOkButton", 102, 8, 80, 25);
  fOkButton->SetCaption(u"&OK");
  fOkButton->SetDefault(true);
  // The modal result ends ShowModal unless FormCloseQuery objects, so this button needs no click
  // handler of its own.
  fOkButton->SetModalResult(mrOk);
  fCancelButton = Part<TButton>(this, fPanel, u"fCancelButton", 188, 8, 80, 25);
  fCancelButton->SetCaption(u"Abbrechen");
  fCancelButton->SetCancel(true);
  fCancelButton->SetModalResult(mrCancel);
  fHelpButton = Part<TButton>(this, fPanel, u"fHelpButton", 274, 8, 80, 25);
  fHelpButton->SetCaption(u"&Hilfe");

  fFormExtension = new BTL::CFormExtension(this);
  fFormExtension->setHelpControl(fHelpButton);
  // A help context that is already set is kept.
  if (HelpContext() == 0) SetHelpContext(kHelpContext);
  SetOnCloseQuery(TCloseQueryEvent(this, &TDB_SortingDialog::FormCloseQuery));
  // Has to come after the buttons are created, since it enables and disables them. With fSorting
  // still closed the current row is 0, which turns all three off.
  UpdateControls();
}

TDB_SortingDialog::~TDB_SortingDialog() {
  delete fFormExtension;
  delete fQuerySorting;
}

void TDB_SortingDialog::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a text repository the captions set in the constructor remain.
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  // ValueS reads from the section selected last, so each group of captions depends on the SetSect
  // before it.
  ids.SetSect(u"ids_QH");
  fOkButton->SetCaption(ids.ValueS(u"IDS_OK"));
  fCancelButton->SetCaption(ids.ValueS(u"IDS_CANCEL"));
  fHelpButton->SetCaption(ids.ValueS(u"IDS_HELP"));
  ids.SetSect(u"ids_DB");
  SetCaption(ids.ValueS(u"IDS_DB_DLG_Sorting_Title"));
  // The form extension is told the new title too, after the caption has been replaced.
  fFormExtension->setOriginalCaption(Caption());
  fAppendBtn->SetCaption(ids.ValueS(u"IDS_DB_DLG_Sorting_AppBtn"));
  fDeleteBtn->SetCaption(ids.ValueS(u"IDS_DB_DLG_Sorting_DelBtn"));
  fUpBtn->SetCaption(ids.ValueS(u"IDS_DB_DLG_Sorting_UpBtn"));
  fDownBtn->SetCaption(ids.ValueS(u"IDS_DB_DLG_Sorting_DownBtn"));
  fGrid->Columns()->Items(0)->Title()->SetCaption(ids.ValueS(u"DB_DLG_Sorting_TableColCaptionFeld"));
  fGrid->Columns()->Items(1)->Title()->SetCaption(ids.ValueS(u"DB_DLG_Sorting_TableColCaptionAbst"));
}

bool TDB_SortingDialog::Execute(TDataSet* dataSet, DB::CQuerySorting& sorting) {
  // The supplier lives on the stack, which is enough because the call below is modal and
  // fFieldSupplier is cleared before it returns.
  DB::CSortingDialogDataSetFieldSupplier supplier(this, dataSet);
  return Execute(&supplier, sorting);
}

bool TDB_SortingDialog::Execute(AFieldSupplier* supplier, DB::CQuerySorting& sorting) {
  // Clears fFieldSupplier on every way out, exceptions included, so the dialog keeps no pointer to
  // a supplier that its caller may destroy afterwards.
  struct Forget {
    AFieldSupplier*& supplier;
    ~Forget() { supplier = nullptr; }
  } forget{fFieldSupplier};
  DoPrepare(supplier);
  return DoExecute(sorting);
}

void TDB_SortingDialog::DoPrepare(AFieldSupplier* supplier) {
  fFieldSupplier = supplier;
  fFieldDefs->Close();
  fFieldDefs->Open();
  if (fFieldSupplier) fFieldSupplier->FillFieldDefs();
  // Filling leaves the cursor on the last appended record; First moves it to the lowest label.
  // With the labels Number, Name and Code, the default becomes the field labelled Code.
  fFieldDefs->First();
  fDefaultFieldName = fFieldDefs->IsEmpty() ? UnicodeString() : fFieldDefs->FieldByName(u"F_FIELD_NAME")->AsString();
}

bool TDB_SortingDialog::DoExecute(DB::CQuerySorting& sorting) {
  // The dataset is closed while the list behind its rows is replaced, and opening it again makes
  // it ask for the new record count.
  fSorting->Close();
  *fQuerySorting = sorting;
  bool ok = false;
  try {
    fSorting->Open();
    fFormExtension->UpdateControls();
    UpdateControls();
    ok = ShowModal() == mrOk;
    if (ok) {
      DB::PostTable(fSorting);
      // The only place where the caller's list is written; after Cancel or an exception it is
      // unchanged.
      sorting = *fQuerySorting;
    }
  } catch (...) {
    fSorting->Close();
    throw;
  }
  fSorting->Close();
  // With the dataset closed this disables Delete, Up and Down until the next run.
  UpdateControls();
  return ok;
}

int TDB_SortingDialog::CurrentRow() {
  if (!fSorting->Active() || fSorting->IsEmpty()) return 0;
  return fSorting->RecNo();
}

void TDB_SortingDialog::UpdateControls() {
  // Example with three entries: row 1 allows Delete and Down, row 2 all three, row 3 Delete and
  // Up. Row 0, meaning no row, allows none.
  const int r = CurrentRow();
  const int n = fQuerySorting->getCount();
  fDeleteBtn->SetEnabled(1 <= r && r <= n);
  fUpBtn->SetEnabled(r >= 2);
  fDownBtn->SetEnabled(1 <= r && r <= n - 1);
}

void TDB_SortingDialog::FormCloseQuery(TObject*, bool& canClose) {
  // A row still being edited must reach the list first, or the duplicate check would miss the
  // field just picked. This also happens on Cancel, where it touches only the dialog's copy.
  if (fSorting->Active()) DB::PostTable(fSorting);
  if (ModalResult() != mrOk) return;
  // A negative result means no field occurs twice; otherwise it is the index of an entry whose
  // field does.
  const int duplicate = fQuerySorting->FindDuplicate();
  if (duplicate < 0) return;
  canClose = false;
  const UnicodeString name = (*fQuerySorting)[size_t(duplicate)].FieldName;
  const Variant found = fFieldDefs->LookupEx(u"F_FIELD_NAME", name, u"F_DISPLAY_LABEL");
  // Falls back to the field name when the sorting names a field that was not offered and so has no
  // label.
  const UnicodeString label = BTL::IsNullOrEmpty(found) ? name : found.ToUnicodeString();
  Ci18nRep::MessageBox1_VASect(u"ids_DB", u"kIDS_Sort_Ambiguous", 16, label);
}

bool TDB_SortingDialog::FormHelp(WORD, intptr_t data, bool& callHelp) {
  // Tells the caller that the help request has been dealt with here.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}

// ---------------------------------------------------------------------------
// The rows (record positions of the virtual dataset are 0-based entries of the sorting)

void TDB_SortingDialog::fSortingGetRecordCount(TCustomVirtualDataSet*, int& count) {
  count = fQuerySorting->getCount();
}

void TDB_SortingDialog::fSortingGetFieldValue(TCustomVirtualDataSet*, TField* field, int index, Variant& value) {
  // An index outside the list leaves value untouched.
  if (index < 0 || index >= fQuerySorting->getCount()) return;
  const DB::CColumnSorting& entry = (*fQuerySorting)[size_t(index)];
  if (field->FieldName() == u"F_FIELD_NAME")
    value = entry.FieldName;
  else if (field->FieldName() == u"F_DESC")
    value = entry.Direction == 1;
}

void TDB_SortingDialog::fSortingAfterInsert(TDataSet*) {
  TField* name = fSorting->FieldByName(u"F_FIELD_NAME");
  // A name that is already there is kept; only an empty one gets the default.
  if (name->AsString().IsEmpty()) name->SetAsString(fDefaultFieldName);
  fSorting->FieldByName(u"F_DESC")->SetAsBoolean(false);
}

void TDB_SortingDialog::fSortingPostData(TCustomVirtualDataSet* sender, int index) {
  // Both kinds of post arrive in this one event, and the dataset's state tells them apart: an
  // insert adds an entry, any other state overwrites the one at index.
  if (sender->State() == Data::Db::dsInsert)
    fSortingInsertRecord(index);
  else
    fSortingModifyRecord(index);
}

void TDB_SortingDialog::fSortingInsertRecord(int index) {
  DB::CColumnSorting entry(fSorting->FieldByName(u"F_FIELD_NAME")->AsString(),
                           fSorting->FieldByName(u"F_DESC")->AsBoolean() ? 1 : 0);
  // Clamping keeps the iterator valid: with two entries an index of 5 becomes 2, which appends,
  // and -1 becomes 0.
  const int at = std::clamp(index, 0, fQuerySorting->getCount());
  fQuerySorting->insert(fQuerySorting->begin() + at, entry);
}

void TDB_SortingDialog::fSortingModifyRecord(int index) {
  if (index < 0 || index >= fQuerySorting->getCount()) return;
  DB::CColumnSorting& entry = (*fQuerySorting)[size_t(index)];
  entry.FieldName = fSorting->FieldByName(u"F_FIELD_NAME")->AsString();
  entry.Direction = fSorting->FieldByName(u"F_DESC")->AsBoolean() ? 1 : 0;
}

void TDB_SortingDialog::fSortingDeleteRecord(TCustomVirtualDataSet*, int index) {
  if (index < 0 || index >= fQuerySorting->getCount()) return;
  fQuerySorting->erase(fQuerySorting->begin() + index);
}

// ---------------------------------------------------------------------------
// Buttons

void TDB_SortingDialog::fAppendBtnClick(TObject*) {
  // fFieldSupplier is null outside a run, so a click then does nothing.
  if (fFieldSupplier && fSorting->Active()) fFieldSupplier->AddSorting();
}

void TDB_SortingDialog::fDeleteBtnClick(TObject*) {
  if (!fSorting->Active() || fSorting->IsEmpty()) return;
  // A row still being inserted has no entry in the list yet, so it is cancelled; deleting by its
  // index could hit another entry.
  if (fSorting->State() == Data::Db::dsInsert) {
    fSorting->Cancel();
    return;
  }
  fSorting->Delete();
}

// Takes 0-based list indexes and does not check them; the callers test the row first.
void TDB_SortingDialog::SwapRows(int a, int b) { std::swap((*fQuerySorting)[size_t(a)], (*fQuerySorting)[size_t(b)]); }

void TDB_SortingDialog::fUpBtnClickClick(TObject*) {
  const int r = CurrentRow();
  if (r < 2) return;
  // The pending edit is stored while the row still matches its entry. Posted after the swap, it
  // would overwrite the neighbour.
  DB::PostTable(fSorting);
  // Row 2, for example, swaps entries 1 and 0. Refresh then rereads the list, and the cursor goes
  // to row 1 so that it stays on the moved entry.
  SwapRows(r - 1, r - 2);
  fSorting->Refresh();
  fSorting->SetRecNo(r - 1);
}

void TDB_SortingDialog::fDownBtnClickClick(TObject*) {
  const int r = CurrentRow();
  // The last row has nothing below it; this also keeps index r in the swap below inside the list.
  if (r <= 0 || r >= fQuerySorting->getCount()) return;
  DB::PostTable(fSorting);
  SwapRows(r - 1, r);
  fSorting->Refresh();
  fSorting->SetRecNo(r + 1);
}

// Keeps the buttons in step as the cursor moves or rows change.
void TDB_SortingDialog::fDataSourceDataChange(TObject*, TField*) { UpdateControls(); }
