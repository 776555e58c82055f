// The sorting dialog: the user edits an ordered list of sort keys (field, ascending or
// descending) in a grid over a virtual dataset backed by the dialog's own copy of the list.
// Rows are appended, deleted and moved with buttons; OK is refused while a field occurs
// twice. The fields offered come from a field supplier; the library's supplier offers the
// fields of a dataset (calculated ones left out).
#pragma once

#include "db/datasets/Db_memtable.h"
#include "platform/Platform.h"
#include "platform/data/Data_virtualdataset.h"
#include "platform/vcl/Vcl_buttons.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}
namespace DB {
class CQuerySorting;
}

class TDB_SortingDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_SortingDialog, TForm, "TDB_SortingDialog")
 public:
  using TCustomVirtualDataSet = Data::Db::TCustomVirtualDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;

  // What the dialog offers: fills fFieldDefs and appends rows.
  class AFieldSupplier {
   public:
    explicit AFieldSupplier(TDB_SortingDialog* dialog) : fDialog(dialog) {}
    virtual ~AFieldSupplier() = default;
    // Appends the offered fields to the dialog's fFieldDefs; the base offers none.
    virtual void FillFieldDefs() {}
    // A new row (default field, ascending), posted and left in edit state.
    virtual void AddSorting();
    TDB_SortingDialog* getDialog() const { return fDialog; }

   protected:
    TDB_SortingDialog* fDialog;
  };

  explicit TDB_SortingDialog(TComponent* owner);
  ~TDB_SortingDialog() override;
  // The texts of the host's repository.
  void AfterConstruction() override;

  // True on OK; then sorting holds the edited list.
  bool Execute(TDataSet* dataSet, DB::CQuerySorting& sorting);
  bool Execute(AFieldSupplier* supplier, DB::CQuerySorting& sorting);
  void DoPrepare(AFieldSupplier* supplier);
  bool DoExecute(DB::CQuerySorting& sorting);
  void UpdateControls();

  void FormCloseQuery(TObject* sender, bool& canClose);
  bool FormHelp(WORD command, intptr_t data, bool& callHelp);
  void fSortingGetRecordCount(TCustomVirtualDataSet* sender, int& count);
  void fSortingGetFieldValue(TCustomVirtualDataSet* sender, TField* field, int index, Variant& value);
  void fSortingAfterInsert(TDataSet* dataSet);
  void fSortingInsertRecord(int index);
  void fSortingModifyRecord(int index);
  void fSortingDeleteRecord(TCustomVirtualDataSet* sender, int index);
  void fAppendBtnClick(TObject* sender);
  void fDeleteBtnClick(TObject* sender);
  void fUpBtnClickClick(TObject* sender);
  void fDownBtnClickClick(TObject* sender);
  void fDataSourceDataChange(TObject* sender, TField* field);

  Vcl::Dbgrids::TDBGrid* fGrid;
  TPanel* fEditPanel;
  TButton* fAppendBtn;
  TButton* fDeleteBtn;
  TBitBtn* fUpBtn;
  TBitBtn* fDownBtn;
  TPanel* fPanel;
  TButton* fOkButton;
  TButton* fCancelButton;
  TButton* fHelpButton;
  TCustomVirtualDataSet* fSorting;
  TDataSource* fDataSource;
  DB::TDB_MemTable* fFieldDefs;

  // The dialog's own list (rows of fSorting).
  DB::CQuerySorting& getSorting() { return *fQuerySorting; }
  UnicodeString getDefaultFieldName() const { return fDefaultFieldName; }

 private:
  void fSortingPostData(TCustomVirtualDataSet* sender, int index);
  // 1-based current row of fSorting, 0 without one.
  int CurrentRow();
  void SwapRows(int a, int b);

  BTL::CFormExtension* fFormExtension = nullptr;
  AFieldSupplier* fFieldSupplier = nullptr;
  DB::CQuerySorting* fQuerySorting = nullptr;  // owned
  UnicodeString fDefaultFieldName;
};

namespace DB {

// Offers the fields of a dataset that are not calculated, by their display labels.
class CSortingDialogDataSetFieldSupplier : public TDB_SortingDialog::AFieldSupplier {
 public:
  CSortingDialogDataSetFieldSupplier(TDB_SortingDialog* dialog, TDataSet* dataSet)
      : AFieldSupplier(dialog), fDataSet(dataSet) {}
  void FillFieldDefs() override;

 private:
  TDataSet* fDataSet;
};

// Creates the dialog on first use (no owner) and frees it with itself.
class CSortingDialog : public BTL::GAuto_FormPtr<TDB_SortingDialog> {
 public:
  CSortingDialog() : BTL::GAuto_FormPtr<TDB_SortingDialog>(false) {}
};

}  // namespace DB

// The unit's creator of the shared dialog and the instance pointer it fills.
extern TDB_SortingDialog* DB_SortingDialog;
extern BTL::GAuto_FormCreator<TDB_SortingDialog> gDB_SortingDialog;
