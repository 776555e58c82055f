// The inspection dialog: everything about a dataset and its current record. One field with
// its name, label and value; all fields of the record; the dataset's filter, sorting and
// record count; the select, insert, update and delete statements of its query; and a free
// query on the same connection. The free query runs one reading statement only (SELECT or
// WITH, no ";"), read-only on the provider as well. The dialog changes neither the dataset
// nor its queries. Size and check boxes are remembered for the process between openings.
#pragma once

#include "db/datasets/Db_fieldlistbuilder.h"
#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_scrollbox.h"
#include "platform/vcl/Vcl_tabs.h"
#include "ui/forms/Btl_formcreators.h"

class TDB_TestPointEdit;
class TCTL_DBGrid;

namespace DB {
class TDB_RealQuery;
}

class TDB_InspectionDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_InspectionDialog, TForm, "TDB_InspectionDialog")
 public:
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;

  explicit TDB_InspectionDialog(TComponent* owner);
  ~TDB_InspectionDialog() override;
  // The texts of the host's repository (section "ids_DB"; "ids_QH" stays current).
  void AfterConstruction() override;

  // Shows the dialog modally on the field, the dataset (its first field) or the grid (the
  // field of its selected column); withAllFields offers the all-fields page.
  void Execute(TField* field, bool withAllFields);
  void Execute(TDataSet* dataSet, bool withAllFields);
  void Execute(TDBGrid* grid, bool withAllFields);

  void Prepare(bool withAllFields);
  void SaveSettings();
  void BindDataSet();
  void FillFieldList();
  void ShowCurrentField();
  void UpdateDataSetPages();
  void RefreshAllFields();
  void UpdateDatePanel();
  void DoFieldEnter(TObject* sender);

  void fPageControlChange(TObject* sender);
  void fSingleFieldNameCheckBoxClick(TObject* sender);
  void fSingleFieldNameListBoxClick(TObject* sender);
  void fShowAllFieldsCheckBoxClick(TObject* sender);
  void fFieldSortingCheckBoxClick(TObject* sender);
  void fFieldNameCheckBoxClick(TObject* sender);
  void fCountRecordsButtonClick(TObject* sender);
  void fDbQueryOpenClick(TObject* sender);
  void fCloseMenuClick(TObject* sender);
  bool FormHelp(int command, intptr_t data, bool& callHelp);

  TField* CurrentField = nullptr;
  TDataSet* DataSet = nullptr;
  TDBGrid* Grid = nullptr;
  DB::CFieldListBuilder* FieldList = nullptr;

  TMainMenu* fMainMenu;
  TMenuItem* fCloseMenu;
  TMenuItem* fDbQueryMenu;
  TMenuItem* fDbQueryOpen;
  TPageControl* fPageControl;

  TTabSheet* fSingleFieldTabSheet;
  TPanel* fSingleFieldTopPanel;
  TLabel* fFieldNameLabel;
  TLabel* fFieldName;
  TLabel* fDisplayLabelLabel;
  TLabel* fDisplayLabel;
  TDB_TestPointEdit* fFieldValue;
  TPanel* fDateToTodayPlusDaysPanel1;
  TLabel* fDatePlusLabel1;
  TEdit* fDateToTodayPlusDays1;
  TLabel* fDateDaysLabel1;
  TCheckBox* fSingleFieldNameCheckBox;
  TListBox* fSingleFieldNameListBox;

  TTabSheet* fAllFieldsTabSheet;
  TPanel* fAllFieldsTopPanel;
  TCheckBox* fShowAllFieldsCheckBox;
  TCheckBox* fFieldSortingCheckBox;
  TCheckBox* fFieldNameCheckBox;
  TPanel* fDateToTodayPlusDaysPanel2;
  TLabel* fDatePlusLabel2;
  TEdit* fDateToTodayPlusDays2;
  TLabel* fDateDaysLabel2;
  Vcl::Forms::TScrollBox* fAllFieldsScrollBox;
  TGridPanel* fAllFieldsGridPanel;

  TTabSheet* fDataSetTabSheet;
  TLabel* fFilterLabel;
  TEdit* fFilter;
  TLabel* fSortingLabel;
  TEdit* fSorting;
  TButton* fCountRecordsButton;

  TTabSheet* fSqlTabSheet;
  TPageControl* fSqlPageControl;
  TTabSheet* fSqlSelectTabSheet;
  TTabSheet* fSqlInsertTabSheet;
  TTabSheet* fSqlUpdateTabSheet;
  TTabSheet* fSqlDeleteTabSheet;
  TMemo* fSqlSelect;
  TMemo* fSqlInsert;
  TMemo* fSqlUpdate;
  TMemo* fSqlDelete;

  TTabSheet* fDbQueryTabSheet;
  TMemo* fSqlEdit;
  TCTL_DBGrid* fDbQueryGrid;
  TDataSource* fDbQueryDataSource;
  DB::TDB_RealQuery* fDbQuery;

  TDataSource* fDataSource;

 private:
  // The day difference of the field's value to today in the edit; the panel shows only for
  // date and time fields.
  static void ShowDayDifference(TField* field, TEdit* edit, TPanel* panel);
};

namespace DB {
// The holder the test support opens the dialog with (a fresh dialog per use).
using CInspectionDialog = BTL::GAuto_FormPtr<TDB_InspectionDialog>;

// Raises EDatabaseError unless the text is one statement that starts with SELECT or WITH
// (blanks and comments before it skipped; no ";" outside literals and comments).
void CheckReadingStatement(const UnicodeString& sql);
}  // namespace DB

extern TDB_InspectionDialog* DB_InspectionDialog;
extern BTL::GAuto_FormCreator<TDB_InspectionDialog> gDB_InspectionDialog;
