#include "db/filter/Db_sortingdialog.h"

TDB_SortingDialog* DB_SortingDialog = nullptr;
BTL::GAuto_FormCreator<TDB_SortingDialog> gDB_SortingDialog(DB_SortingDialog, false, false);

void TDB_SortingDialog::AFieldSupplier::AddSorting() {}

TDB_SortingDialog::TDB_SortingDialog(TComponent* owner) : TForm(owner) {}
TDB_SortingDialog::~TDB_SortingDialog() = default;
void TDB_SortingDialog::AfterConstruction() { TForm::AfterConstruction(); }
bool TDB_SortingDialog::Execute(TDataSet*, DB::CQuerySorting&) { return false; }
bool TDB_SortingDialog::Execute(AFieldSupplier*, DB::CQuerySorting&) { return false; }
void TDB_SortingDialog::DoPrepare(AFieldSupplier*) {}
bool TDB_SortingDialog::DoExecute(DB::CQuerySorting&) { return false; }
void TDB_SortingDialog::UpdateControls() {}
void TDB_SortingDialog::FormCloseQuery(TObject*, bool&) {}
bool TDB_SortingDialog::FormHelp(WORD, intptr_t, bool&) { return false; }
void TDB_SortingDialog::fSortingGetRecordCount(TCustomVirtualDataSet*, int&) {}
void TDB_SortingDialog::fSortingGetFieldValue(TCustomVirtualDataSet*, TField*, int, Variant&) {}
void TDB_SortingDialog::fSortingAfterInsert(TDataSet*) {}
void TDB_SortingDialog::fSortingInsertRecord(int) {}
void TDB_SortingDialog::fSortingModifyRecord(int) {}
void TDB_SortingDialog::fSortingDeleteRecord(TCustomVirtualDataSet*, int) {}
void TDB_SortingDialog::fAppendBtnClick(TObject*) {}
void TDB_SortingDialog::fDeleteBtnClick(TObject*) {}
void TDB_SortingDialog::fUpBtnClickClick(TObject*) {}
void TDB_SortingDialog::fDownBtnClickClick(TObject*) {}
void TDB_SortingDialog::fDataSourceDataChange(TObject*, TField*) {}
void TDB_SortingDialog::fSortingPostData(TCustomVirtualDataSet*, int) {}
int TDB_SortingDialog::CurrentRow() { return 0; }
void TDB_SortingDialog::SwapRows(int, int) {}

void DB::CSortingDialogDataSetFieldSupplier::FillFieldDefs() {}
