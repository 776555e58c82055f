// The set-column-values dialog: the user picks one value for a column (a lookup box for a
// lookup field, a combo box with the grid column's pick list, or a plain edit) and the
// dialog gives it to the selected rows of a grid, or to all rows. Rows are changed one by
// one through the dataset, or, for a library query with a select builder, a table name and
// no update event handlers, by one UPDATE statement whose new value is a parameter. Rows the
// user may not change (no edit right, "F_PROTECTED" not 0) are skipped and counted.
#pragma once

#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "ui/forms/Btl_formcreators.h"

class TCTL_DBLookupComboBox;
namespace DB {
class AIQuery;
}

// WHERE text, field name and value of an UPDATE statement.
using FPtr_SetColValuesUpdate =
    System::TClosure<void(const UnicodeString& where, const UnicodeString& fieldName, const Variant& value)>;

class TDB_DLG_SetColValues : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_DLG_SetColValues, TForm, "TDB_DLG_SetColValues")
 public:
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TField = Data::Db::TField;

  explicit TDB_DLG_SetColValues(TComponent* owner);
  ~TDB_DLG_SetColValues() override;
  // The button texts of the host's repository.
  void AfterConstruction() override;

  // On the field's dataset; true when values were set.
  bool Execute(TField* field, const UnicodeString& tableName, const UnicodeString& whereFilter);
  // On the grid's dataset, its selected field and its selected rows.
  bool Execute(Vcl::Dbgrids::TDBGrid* grid, const UnicodeString& tableName, const UnicodeString& whereFilter);

  bool DoExecute();
  void SetRows();
  void SetAllRows(const Variant& value, const UnicodeString& keyFieldNames);
  void SetSelectedRows(const Variant& value, const UnicodeString& keyFieldNames);
  void MessageNoUpdate(int count);
  void DoBeforeUpdate(const UnicodeString& where, const UnicodeString& fieldName, const Variant& value);
  void DoAfterUpdate(const UnicodeString& where, const UnicodeString& fieldName, const Variant& value);

  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormClose(TObject* sender, TCloseAction& action);
  bool FormHelp(int command, intptr_t data, bool& callHelp);
  void fBtn_HelpClick(TObject* sender);

  TLabel* fLabel;
  TCTL_DBLookupComboBox* f_LuBox;
  Vcl::Dbctrls::TDBEdit* f_Edit;
  Vcl::Dbctrls::TDBComboBox* f_CBox;
  TEdit* f_Edit2;
  TPanel* fPanel1;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;
  TDataSource* fDataSource;

  UnicodeString TableName;
  UnicodeString WhereFilter;
  int DialogHelpContext = 0;
  int WarningHelpContext = 0;
  UnicodeString WarningText;
  FPtr_SetColValuesUpdate OnBeforeUpdate;
  FPtr_SetColValuesUpdate OnAfterUpdate;

  TDataSet* getDataSet() const { return fDataSet; }
  TField* getField() const { return fField; }

 private:
  // The query interface and the protection field of the dataset, for IsProtected.
  void FindProtection();
  // A row the user may not change.
  bool IsProtected();
  // Record by record from the current row; the protected ones counted.
  void SetRecord(const Variant& value, const UnicodeString& keyFieldNames, int& refused);
  // The statement way; false after a failed statement (shown to the user).
  bool UpdateByStatement(const Variant& value, const UnicodeString& keyFieldNames);

  TDataSet* fDataSet = nullptr;
  TField* fField = nullptr;
  Vcl::Dbgrids::TDBGrid* fGrid = nullptr;
  Vcl::Dbgrids::TBookmarkList* fSelection = nullptr;
  bool fStatementFailed = false;
  DB::AIQuery* fQuery = nullptr;
  TField* fProtectedField = nullptr;
};

// The shared dialog, created on first use.
extern TDB_DLG_SetColValues* DB_DLG_SetColValues;
extern BTL::GAuto_FormCreator<TDB_DLG_SetColValues> gDB_DLG_SetColValues;
