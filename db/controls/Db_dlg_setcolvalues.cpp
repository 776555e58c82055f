/*
 * Lets the user choose one value for a column and writes it to the selected rows or to the whole
 * dataset. An Execute overload stores the target; DoExecute picks an editor, shows the dialog and
 * asks the optional warning; SetRows then reads the value and passes it on. The rows change one by
 * one through SetRecord or together through UpdateByStatement. The dialog object is reused between
 * runs, so the warning and help settings made before a run are cleared when it ends.
 */
#include "db/controls/Db_dlg_setcolvalues.h"

#include <memory>
#include <vector>

#include "db/access/Db_connection.h"
#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_errordlg.h"
#include "db/access/Db_iquery.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_sql.h"
#include "db/controls/Ctl_dblookupcombobox.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_fieldutils.h"
#include "io/Btl_ci18n.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_unisql.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_formparts.h"

TDB_DLG_SetColValues* DB_DLG_SetColValues = nullptr;
BTL::GAuto_FormCreator<TDB_DLG_SetColValues> gDB_DLG_SetColValues(DB_DLG_SetColValues, false, false);

namespace {

using Data::Db::TField;

const char16_t* const kProtectedField = u"F_PROTECTED";
// The null test is needed because in SQL a comparison with null is not true, so "= 0" alone would
// leave out rows with no value. This condition and kProtected divide the rows: 0 and null belong
// here, 1 belongs there.
const char16_t* const kNotProtected = u"(F_PROTECTED = 0 or F_PROTECTED is null)";
const char16_t* const kProtected = u"(F_PROTECTED is not null and F_PROTECTED <> 0)";

using BTL::Part;

// "a" and "b" joined by " and ", each in parentheses (either may be empty).
UnicodeString And(const UnicodeString& a, const UnicodeString& b) {
  // An empty side means no restriction, so the other is returned unchanged. The parentheses keep
  // an "or" inside its own side: "K_ID > 1" with kNotProtected gives "(K_ID > 1) and ((F_PROTECTED
  // = 0 or F_PROTECTED is null))".
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return u"(" + a + u") and (" + b + u")";
}

// Decides what UpdateByStatement stores as NULL. An empty string counts as empty, while the number
// 0 and the text "NULL" are real values.
bool IsEmptyValue(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return true;
  return System::Variants::VarIsStr(v) && System::Variants::VarToStr(v).IsEmpty();
}

}  // namespace

TDB_DLG_SetColValues::TDB_DLG_SetColValues(TComponent* owner) : TForm(owner) {
  SetName(u"DB_DLG_SetColValues");
  SetCaption(u"Alle Felder in der Spalte ändern");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(464);
  SetClientHeight(91);

  // Starts without a dataset. The data-aware editors are tied to this source for good, and
  // DoExecute attaches the dataset just for the run.
  fDataSource = new TDataSource(this);
  fDataSource->SetName(u"fDataSource");

  fLabel = Part<TLabel>(this, this, u"fLabel", 8, 8, 24, 13);
  fLabel->SetCaption(u"Wert");

  f_LuBox = Part<TCTL_DBLookupComboBox>(this, this, u"f_LuBox", 8, 24, 424, 21);
  f_LuBox->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  f_LuBox->SetDataSource(fDataSource);
  f_LuBox->SetDropDownRows(10);
  f_LuBox->setHint_Ellipsis(u"Die Datensatzauswahl der Tabelle öffnen.");
  f_LuBox->setHint_Clear(u"Die Datensatzverknüpfung löschen.");
  f_LuBox->setHint_Open(u"Den verknüpften Datensatz öffnen.");
  f_LuBox->setHint_Refresh(u"Die Nachschlagetabelle aktualisieren.");
  f_LuBox->setVisibleButtons(EControlButtons() << kCB_Refresh);

  f_Edit = Part<Vcl::Dbctrls::TDBEdit>(this, this, u"f_Edit", 8, 24, 444, 21);
  f_Edit->SetDataSource(fDataSource);
  f_Edit->SetVisible(false);

  f_CBox = Part<Vcl::Dbctrls::TDBComboBox>(this, this, u"f_CBox", 8, 24, 444, 21);
  f_CBox->SetDataSource(fDataSource);

  // Not data-aware: DoExecute fills it from the field and FormCloseQuery writes it back. It lies
  // at the same place as the other editors, of which DoExecute shows the one that suits the field.
  f_Edit2 = Part<TEdit>(this, this, u"f_Edit2", 8, 24, 444, 21);

  fPanel1 = Part<TPanel>(this, this, u"fPanel1", 0, 50, 464, 41);
  fPanel1->SetAlign(alBottom);
  fPanel1->SetBevelOuter(bvNone);
  fPanel1->SetCaption(UnicodeString());

  const TAnchors rightBottom = TAnchors() << akRight << akBottom;
  fBtn_Ok = Part<TButton>(this, fPanel1, u"fBtn_Ok", 201, 5, 75, 25);
  fBtn_Ok->SetCaption(u"OK");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Ok->SetAnchors(rightBottom);
  fBtn_Cancel = Part<TButton>(this, fPanel1, u"fBtn_Cancel", 289, 5, 75, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Cancel->SetAnchors(rightBottom);
  fBtn_Help = Part<TButton>(this, fPanel1, u"fBtn_Help", 377, 5, 75, 25);
  fBtn_Help->SetCaption(u"Hilfe");
  fBtn_Help->SetAnchors(rightBottom);
  fBtn_Help->SetOnClick(TNotifyEvent(this, &TDB_DLG_SetColValues::fBtn_HelpClick));

  SetOnClose(TCloseEvent(this, &TDB_DLG_SetColValues::FormClose));
  SetOnCloseQuery(TCloseQueryEvent(this, &TDB_DLG_SetColValues::FormCloseQuery));
  SetOnHelp(THelpEvent(this, &TDB_DLG_SetColValues::FormHelp));
}

TDB_DLG_SetColValues::~TDB_DLG_SetColValues() { fDataSource->SetDataSet(nullptr); }

void TDB_DLG_SetColValues::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a text repository the captions set in the constructor stay. The section has to be
  // selected before the texts are looked up.
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  ids.SetSect(u"ids_DB");
  fBtn_Ok->SetCaption(ids.ValueS(u"DB_IDS_OK"));
  fBtn_Cancel->SetCaption(ids.ValueS(u"DB_IDS_CANCEL"));
  fBtn_Help->SetCaption(ids.ValueS(u"DB_IDS_HELP"));
}

// With no grid there is neither a pick list nor a selection, so this way leads to the lookup box
// or plain edit and to all rows. A null field is turned away in DoExecute.
bool TDB_DLG_SetColValues::Execute(TField* field, const UnicodeString& tableName, const UnicodeString& whereFilter) {
  TableName = tableName;
  WhereFilter = whereFilter;
  fField = field;
  fDataSet = field ? field->DataSet() : nullptr;
  fGrid = nullptr;
  fSelection = nullptr;
  return DoExecute();
}

bool TDB_DLG_SetColValues::Execute(Vcl::Dbgrids::TDBGrid* grid, const UnicodeString& tableName,
                                   const UnicodeString& whereFilter) {
  TableName = tableName;
  WhereFilter = whereFilter;
  fGrid = grid;
  fField = DB::GetSelectedField(grid);
  fDataSet = fField ? fField->DataSet() : nullptr;
  fSelection = grid ? grid->SelectedRows() : nullptr;
  return DoExecute();
}

bool TDB_DLG_SetColValues::DoExecute() {
  // Returns before the try block, so reset does not run and the caller's warning and help settings
  // wait for the next call.
  if (!fField || !fDataSet || !DB::AllowSetColValues(fField) || fDataSet->IsEmpty()) return false;
  // Cleared per run because SetAllRows writes it just on the statement way; a failure of an
  // earlier run would otherwise count again.
  fStatementFailed = false;
  bool success = false;
  // Ends a run on success, cancel or exception. The update callbacks are not cleared here, so a
  // caller whose handler object is short-lived must take them off itself.
  auto reset = [this] {
    fDataSource->SetDataSet(nullptr);
    f_LuBox->SetDataField(UnicodeString());
    f_CBox->SetDataField(UnicodeString());
    f_Edit->SetDataField(UnicodeString());
    f_Edit->SetMaxLength(0);
    DialogHelpContext = 0;
    WarningHelpContext = 0;
    WarningText = UnicodeString();
  };
  try {
    SetHelpContext(DialogHelpContext);
    fBtn_Help->SetEnabled(DialogHelpContext != 0);
    fBtn_Help->SetVisible(DialogHelpContext != 0);
    fDataSource->SetDataSet(nullptr);
    // The ampersand makes the first letter the access key: "COLOR" becomes "&COLOR:", and Alt+C
    // moves to the editor set as the label's focus control.
    fLabel->SetCaption(u"&" + fField->DisplayLabel() + u":");

    TWinControl* editor = f_Edit2;
    Vcl::Dbgrids::TColumn* column = fGrid ? DB::GetSelectedColumn(fGrid) : nullptr;
    // The lookup test comes first, so a lookup field gets the lookup box even if its column has a
    // pick list.
    if (fField->FieldKind() == Data::Db::fkLookup) {
      f_LuBox->SetDataField(fField->FieldName());
      editor = f_LuBox;
    } else if (column && column->PickList()->Count() > 0) {
      f_CBox->Items()->Assign(column->PickList());
      f_CBox->SetDataField(fField->FieldName());
      editor = f_CBox;
    } else {
      f_Edit2->SetText(fField->AsString());
    }
    for (TWinControl* e :
         {static_cast<TWinControl*>(f_LuBox), static_cast<TWinControl*>(f_CBox), static_cast<TWinControl*>(f_Edit2)})
      e->SetVisible(e == editor);
    fLabel->SetFocusControl(editor);
    SetActiveControl(editor);

    // Must be read before the dialog can start an edit, because it decides below how a cancelled
    // change is undone.
    const bool wasEditing = DB::IsModifying(fDataSet);
    fDataSource->SetDataSet(fDataSet);
    if (editor == f_LuBox) f_LuBox->UpdateButtons();
    const Variant oldValue = DB::GetValue(fField);

    success = ShowModal() == mrOk;
    if (success && !WarningText.IsEmpty()) {
      TMsgDlgButtons buttons = TMsgDlgButtons() << mbYes << mbNo;
      if (WarningHelpContext != 0) buttons << mbHelp;
      // Any answer other than Yes counts as a cancel. The new value may already be in the record
      // by now, since the close handlers ran inside ShowModal; the branch below takes it out
      // again.
      success = MessageDlg(WarningText, mtWarning, buttons, WarningHelpContext) == mrYes;
    }
    if (success) {
      SetRows();
    } else if (fDataSet->State() == Data::Db::dsEdit) {
      // The editor's change goes; an edit the dialog started ends.
      if (wasEditing)
        DB::SetValue(fField, oldValue);
      else
        DB::CancelTable(fDataSet);
    }
  } catch (...) {
    // The dialog outlives the exception, so it must not stay attached to this dataset.
    reset();
    throw;
  }
  reset();
  // Rows refused by their protection do not make the result false; they are reported to the user
  // in a message.
  return success && !fStatementFailed;
}

// Moves the plain edit's text into the field while the dialog can still stay open. For "abc" in an
// integer field the assignment throws, the error is shown and canClose keeps the user in the
// dialog to correct it. The dataset must be in edit state before the assignment.
void TDB_DLG_SetColValues::FormCloseQuery(TObject*, bool& canClose) {
  if (!f_Edit2->Visible() || ModalResult() != mrOk) return;
  try {
    DB::EditTable(fDataSet);
    fField->SetAsString(f_Edit2->Text());
  } catch (System::Sysutils::Exception& e) {
    canClose = false;
    Vcl::Forms::Application->ShowException(&e);
  }
}

void TDB_DLG_SetColValues::FormClose(TObject*, TCloseAction&) {
  // A data-aware editor hands its text to the field as it loses the focus.
  if (fBtn_Ok->CanFocus()) fBtn_Ok->SetFocus();
  // Writes the picked text to the field explicitly, and just for OK, so that Cancel does not push
  // it into the record.
  if (ModalResult() == mrOk && f_CBox->Visible()) f_CBox->DataLink()->UpdateRecord();
}

bool TDB_DLG_SetColValues::FormHelp(int, intptr_t data, bool& callHelp) {
  // Tells the caller that help was handled here, so the default help call is not made as well.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}

void TDB_DLG_SetColValues::fBtn_HelpClick(TObject*) { BTL::ExecHelp(this, HelpContext()); }

// ---------------------------------------------------------------------------
// Setting the rows

void TDB_DLG_SetColValues::SetRows() {
  Variant value;
  UnicodeString keyFieldNames;
  if (fField->FieldKind() == Data::Db::fkLookup) {
    // A lookup field is set through its key: picking the colour with ID 3 gives the value 3 and
    // the key field COLOR_ID. The non-empty field name list is what tells the later methods to
    // write the key fields.
    value = f_LuBox->KeyValue();
    keyFieldNames = fField->KeyFields();
  } else if (dynamic_cast<Data::Db::TClientDataSet*>(fDataSet)) {
    value = fField->NewValue();
  } else {
    value = fField->Value();
  }
  // The value is read: the dialog's editors need not follow the rows.
  fDataSource->SetDataSet(nullptr);
  BTL::CHourGlassCursorSQLWait cursor(true);
  // Locals are destroyed in reverse order, so the current record is restored while the controls
  // are still disabled, and they do not follow the moves.
  DB::CDisableControls disabled(fDataSet);
  DB::CBookmarkProtector current(fDataSet, true);
  // Drops the trial edit in the current row, which is why the value was read first. Otherwise
  // moving to another row would post it, even if this row is protected or not selected.
  DB::CancelTable(fDataSet);
  // One selected row counts as no selection: the value then goes to all rows.
  if (fSelection && fSelection->Count() > 1)
    SetSelectedRows(value, keyFieldNames);
  else
    SetAllRows(value, keyFieldNames);
}

// Has to run before the first IsProtected call of a run, because both pointers belong to the
// current dataset and would otherwise date from an earlier one.
void TDB_DLG_SetColValues::FindProtection() {
  fQuery = DB::AIQuery::Get(fDataSet);
  fProtectedField = fDataSet->FindField(kProtectedField);
}

// Judges the current record, so the caller must have moved to it. Without a query interface the
// field alone decides, and a missing or null field means not protected.
bool TDB_DLG_SetColValues::IsProtected() {
  if (fQuery && !fQuery->HasPrivilege(2)) return true;
  return fProtectedField && !fProtectedField->IsNull() && fProtectedField->AsInteger() != 0;
}

void TDB_DLG_SetColValues::SetRecord(const Variant& value, const UnicodeString& keyFieldNames, int& refused) {
  if (IsProtected()) {
    ++refused;
    return;
  }
  // The named guard keeps the edit open to the end of the method, past the assignment below.
  DB::CEditRecord edit(fDataSet);
  if (!keyFieldNames.IsEmpty())
    fDataSet->SetFieldValues(keyFieldNames, value);
  else
    fField->SetValue(value);
}

void TDB_DLG_SetColValues::SetSelectedRows(const Variant& value, const UnicodeString& keyFieldNames) {
  FindProtection();
  int refused = 0;
  for (int i = 0; i < fSelection->Count(); ++i) {
    fDataSet->GotoBookmark(fSelection->Items(i));
    SetRecord(value, keyFieldNames, refused);
  }
  MessageNoUpdate(refused);
}

void TDB_DLG_SetColValues::SetAllRows(const Variant& value, const UnicodeString& keyFieldNames) {
  FindProtection();
  // The statement needs a builder for its filter and table, and a table name to update. Update
  // event handlers also force the record way, as one UPDATE would bypass the dataset and so their
  // calls.
  if (!DB::GetSQLBuilder(fDataSet) || TableName.IsEmpty() || DB::HasUpdateTrigger(fDataSet)) {
    int refused = 0;
    for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) SetRecord(value, keyFieldNames, refused);
    MessageNoUpdate(refused);
    return;
  }
  // SetRows returns nothing, so the failure is kept in this field for DoExecute's result.
  fStatementFailed = !UpdateByStatement(value, keyFieldNames);
}

bool TDB_DLG_SetColValues::UpdateByStatement(const Variant& value, const UnicodeString& keyFieldNames) {
  DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(fDataSet);
  // The rows in question; the refused ones are counted among them.
  const UnicodeString base = WhereFilter.IsEmpty() ? builder->GetSelectFilter() : WhereFilter;

  // The rows the user may change, and the others; protected rows are never changed.
  UnicodeString allowed, refusedRows;
  // Without this interface both filters stay empty, and F_PROTECTED alone can restrict the rows.
  if (DB::AIQuery* query = DB::AIQuery::Get(fDataSet)) {
    allowed = query->GetUpdatePrivilegeFilter();
    refusedRows = query->GetUpdatePrivilegeInverseFilter();
  }
  // Pos returns 0 when the text is not found, so the condition is added just if the privilege
  // filter does not mention the field yet. The opposite condition is joined with "or", since
  // either reason is enough to refuse a row.
  if (fDataSet->FindField(kProtectedField) && allowed.Pos(kProtectedField) == 0) {
    allowed = And(allowed, kNotProtected);
    refusedRows = refusedRows.IsEmpty() ? UnicodeString(kProtected) : u"(" + refusedRows + u") or " + kProtected;
  }
  // If both parts are empty, the statement gets no WHERE text and covers the whole table.
  const UnicodeString where = And(base, allowed);

  // The columns set: the key fields of a lookup field, else the field; one parameter each.
  std::vector<TField*> targets;
  if (!keyFieldNames.IsEmpty())
    fDataSet->GetFieldList(targets, keyFieldNames);
  else
    targets.push_back(fField);
  UnicodeString assignments;
  // Numbered parameters keep the values out of the SQL text. Two key fields A and B give "A =
  // :NEW_VALUE0, B = :NEW_VALUE1".
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i > 0) assignments += u", ";
    assignments += targets[i]->FieldName() + u" = :NEW_VALUE" + UnicodeString(int(i));
  }
  const UnicodeString statement =
      u"update " + TableName + u" set " + assignments + (where.IsEmpty() ? UnicodeString() : u" where " + where);
  const UnicodeString fieldName = keyFieldNames.IsEmpty() ? fField->FieldName() : keyFieldNames;

  int refused = 0;
  try {
    Uni::TUniConnection* connection = DB::GetConnection(fDataSet);
    if (!connection) throw Data::Db::EDatabaseError(u"No connection for table " + TableName);
    // Counted before the update, because the new values could change which rows the filters match.
    if (!allowed.IsEmpty()) {
      UDAC::CCursor count(connection);
      const UnicodeString select =
          u"select count(*) from " + builder->SQL_Table() + u" where " + And(base, refusedRows);
      if (count.OpenSQL(select)) refused = count.getField(0)->AsInteger();
    }
    // Inside the try block, so a handler that throws an Exception stops the update, and the error
    // is shown like a database error.
    DoBeforeUpdate(where, fieldName, value);
    std::unique_ptr<Uni::TUniSQL> sql(new Uni::TUniSQL(nullptr));
    sql->SetConnection(connection);
    sql->SQL()->SetText(statement);
    for (size_t i = 0; i < targets.size(); ++i) {
      Data::Db::TParam* param = sql->ParamByName(u"NEW_VALUE" + UnicodeString(int(i)));
      Variant v = value;
      // A lookup over several key fields delivers an array, whose elements are in the order of the
      // fields; a single target takes the value whole.
      if (targets.size() > 1 && System::Variants::VarIsArray(value)) v = value.GetElement(int(i));
      param->SetDataType(targets[i]->DataType());
      param->SetValue(IsEmptyValue(v) ? Variant::Null() : v);
    }
    sql->Execute();
    DoAfterUpdate(where, fieldName, value);
  } catch (System::Sysutils::Exception& e) {
    DB::DB_ErrorMessageDlg(e, TableName);
    return false;
  }
  // The statement went past the dataset, whose records still hold the old values.
  fDataSet->Refresh();
  // Zero is left out here, because MessageNoUpdate would answer it with the completion text. The
  // statement way is silent on full success; the record way is not.
  if (refused != 0) MessageNoUpdate(refused);
  return true;
}

void TDB_DLG_SetColValues::MessageNoUpdate(int count) {
  if (count == 1)
    Ci18nRep::MessageBox1_VASect(u"ids_DB", u"kIDS_SetColValues_NoUpdate1", 64);
  else if (count > 1)
    Ci18nRep::MessageBox1_VASect(u"ids_DB", u"kIDS_SetColValues_NoUpdate2", 64, count);
  else
    Ci18nRep::MessageBox1_VASect(u"ids_DB", u"kIDS_SetColValues_UpdateCompleted", 64);
}

// Runs on the statement way alone; setting record by record calls neither this nor DoAfterUpdate.
// An unassigned handler is skipped.
void TDB_DLG_SetColValues::DoBeforeUpdate(const UnicodeString& where, const UnicodeString& fieldName,
                                          const Variant& value) {
  if (OnBeforeUpdate) OnBeforeUpdate(where, fieldName, value);
}

void TDB_DLG_SetColValues::DoAfterUpdate(const UnicodeString& where, const UnicodeString& fieldName,
                                         const Variant& value) {
  if (OnAfterUpdate) OnAfterUpdate(where, fieldName, value);
}
