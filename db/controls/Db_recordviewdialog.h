// A modal dialog that lists every field of a dataset's current record as a row
// of caption and read-only value, optionally sorted and with field names
// instead of display labels. Entering the value of a date or date-time field
// shows how many days it lies from today. The size and both check boxes are
// kept for the process between dialog objects.
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_scrollbox.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {
class CFieldListBuilder;
}

class TDB_RecordViewDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_RecordViewDialog, TForm, "TDB_RecordViewDialog")
 public:
  using TDataSet = Data::Db::TDataSet;

  explicit TDB_RecordViewDialog(TComponent* owner);
  ~TDB_RecordViewDialog() override;
  // The texts of section "ids_DB" of the host's repository.
  void AfterConstruction() override;

  // Shows the dialog for the dataset; the rows are rebuilt only for another
  // dataset.
  void Execute(TDataSet* dataSet);
  void RefreshGrid();
  // The value edit entered: the day distance of a date or date-time field, else
  // the panel hides.
  void DoFieldEnter(TObject* sender);

  void fFieldSortingCheckBoxClick(TObject* sender);
  void fFieldNameCheckBoxClick(TObject* sender);
  void fCloseMenuClick(TObject* sender);
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  TDataSet* DataSet = nullptr;
  std::unique_ptr<DB::CFieldListBuilder> FieldList;

  TPanel* fTopPanel;
  TCheckBox* fFieldSortingCheckBox;
  TCheckBox* fFieldNameCheckBox;
  TPanel* fDateToTodayPlusDaysPanel;
  TLabel* fDateToTodayPlusDaysLabel;
  TEdit* fDateToTodayPlusDays;
  TLabel* fDaysLabel;
  Vcl::Forms::TScrollBox* fScrollBox;
  TGridPanel* fGridPanel;
  TMainMenu* fMainMenu;
  TMenuItem* fCloseMenu;

  // Kept for the whole process.
  static int smHeight;
  static int smWidth;
  static bool smFieldSorting;
  static bool smFieldNames;
};

extern TDB_RecordViewDialog* DB_RecordViewDialog;
extern BTL::GAuto_FormCreator<TDB_RecordViewDialog> gDB_RecordViewDialog;
