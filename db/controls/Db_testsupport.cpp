/*
 * Opens test dialogs when F11 is pressed with modifier keys. The overloads pass the key down from
 * a control to its field or data source and on to the dataset, and the most specific object that
 * knows the combination handles it. Fields, grids and datasets open the inspection dialog
 * themselves; the record view and the registered extra dialog are reached at the dataset. A
 * handled key is set to 0, which tells the caller that it is used up.
 */
#include "db/controls/Db_testsupport.h"

#include "db/controls/Db_inspectiondialog.h"
#include "db/controls/Db_recordviewdialog.h"
#include "db/datasets/Db_controldata.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {

namespace {

using System::Classes::TShiftState;
using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using Vcl::Dbgrids::TDBGrid;

// Null until a dialog is registered; Ctrl+Alt+F11 then does nothing and the key is left as it was.
FPtr_ExtraTestDialog gExtraTestDialog = nullptr;

// The match is exact: Ctrl+F11 and Ctrl+Shift+F11 pass, but Ctrl+Alt+F11 does not.
bool IsInspectionKey(WORD key, TShiftState shift) {
  const TShiftState m = KeyModifiers(shift);
  return key == VK_F11 && (m == KeyShift(true, false, false) || m == KeyShift(true, true, false));
}

// A fresh dialog per key press, freed when the call ends, also on failure.
using CRecordViewDialog = BTL::GAuto_FormPtr<TDB_RecordViewDialog>;

// The inspection dialog on what the key was pressed on; Ctrl+Shift shows the all-fields page.
template <class T>
void OpenInspection(T* on, bool allFields) {
  CInspectionDialog dialog(false);
  dialog->Execute(on, allFields);
}

void OpenRecordView(TDataSet* dataSet) {
  CRecordViewDialog dialog(false);
  dialog->Execute(dataSet);
}

}  // namespace

TShiftState KeyShift(bool ctrl, bool shift, bool alt) {
  TShiftState s;
  if (ctrl) s << System::Classes::ssCtrl;
  if (shift) s << System::Classes::ssShift;
  if (alt) s << System::Classes::ssAlt;
  return s;
}

// Keeps only Ctrl, Shift and Alt, so other shift states such as mouse buttons cannot spoil the
// comparisons.
TShiftState KeyModifiers(TShiftState shift) {
  return KeyShift(shift.Contains(System::Classes::ssCtrl), shift.Contains(System::Classes::ssShift),
                  shift.Contains(System::Classes::ssAlt));
}

void RegisterExtraTestDialog(FPtr_ExtraTestDialog dialog) { gExtraTestDialog = dialog; }
FPtr_ExtraTestDialog GetExtraTestDialog() { return gExtraTestDialog; }

void ExecuteTestSupport(System::TObject* sender, WORD& key, TShiftState shift) {
  if (key != VK_F11 || KeyModifiers(shift).Empty()) return;
  auto* control = dynamic_cast<Vcl::Controls::TControl*>(sender);
  if (!control) return;
  // A field goes before the data source, so the inspection opens on the field itself.
  if (TField* field = GetFieldOfControl(control)) {
    ExecuteTestSupport(field, key, shift);
    return;
  }
  if (TDataSource* source = GetDataSourceOfControl(control)) ExecuteTestSupport(source, key, shift);
}

void ExecuteTestSupport(TField* field, WORD& key, TShiftState shift) {
  if (!field || !field->DataSet()) return;
  if (IsInspectionKey(key, shift)) {
    // Cleared before the modal dialog opens, so the key already counts as used while it is
    // showing.
    key = 0;
    OpenInspection(field, KeyModifiers(shift).Contains(System::Classes::ssShift));
    return;
  }
  ExecuteTestSupport(field->DataSet(), key, shift);
}

void ExecuteTestSupport(TDBGrid* grid, WORD& key, TShiftState shift) {
  if (!grid || !grid->DataSource() || !grid->DataSource()->DataSet()) return;
  if (IsInspectionKey(key, shift)) {
    key = 0;
    OpenInspection(grid, KeyModifiers(shift).Contains(System::Classes::ssShift));
    return;
  }
  ExecuteTestSupport(grid->DataSource(), key, shift);
}

void ExecuteTestSupport(TDataSource* dataSource, WORD& key, TShiftState shift) {
  if (dataSource) ExecuteTestSupport(dataSource->DataSet(), key, shift);
}

void ExecuteTestSupport(TDataSet* dataSet, WORD& key, TShiftState shift) {
  if (!dataSet || key != VK_F11) return;
  const TShiftState m = KeyModifiers(shift);
  if (IsInspectionKey(key, shift)) {
    key = 0;
    OpenInspection(dataSet, m.Contains(System::Classes::ssShift));
  } else if (m == KeyShift(false, true, false)) {
    key = 0;
    OpenRecordView(dataSet);
  } else if (m == KeyShift(true, false, true)) {
    if (gExtraTestDialog) {
      key = 0;
      gExtraTestDialog(dataSet);
    }
  }
}

}  // namespace DB
