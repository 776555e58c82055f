#include "db/controls/Db_testsupport.h"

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

FPtr_ExtraTestDialog gExtraTestDialog = nullptr;

bool IsInspectionKey(WORD key, TShiftState shift) {
  const TShiftState m = KeyModifiers(shift);
  return key == VK_F11 && (m == KeyShift(true, false, false) || m == KeyShift(true, true, false));
}

// A fresh dialog per key press, freed when the call ends, also on failure.
using CRecordViewDialog = BTL::GAuto_FormPtr<TDB_RecordViewDialog>;

// The inspection dialog is opened here once it exists; until then its keys are left to the
// caller.
bool OpenInspection(TDataSet*, TField*, TDBGrid*, bool /*allFields*/) { return false; }

bool OpenRecordView(TDataSet* dataSet) {
  CRecordViewDialog dialog(false);
  dialog->Execute(dataSet);
  return true;
}

}  // namespace

TShiftState KeyShift(bool ctrl, bool shift, bool alt) {
  TShiftState s;
  if (ctrl) s << System::Classes::ssCtrl;
  if (shift) s << System::Classes::ssShift;
  if (alt) s << System::Classes::ssAlt;
  return s;
}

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
  if (TField* field = GetFieldOfControl(control)) {
    ExecuteTestSupport(field, key, shift);
    return;
  }
  if (TDataSource* source = GetDataSourceOfControl(control)) ExecuteTestSupport(source, key, shift);
}

void ExecuteTestSupport(TField* field, WORD& key, TShiftState shift) {
  if (!field || !field->DataSet()) return;
  if (IsInspectionKey(key, shift)) {
    if (OpenInspection(field->DataSet(), field, nullptr, KeyModifiers(shift).Contains(System::Classes::ssShift))) key = 0;
    return;
  }
  ExecuteTestSupport(field->DataSet(), key, shift);
}

void ExecuteTestSupport(TDBGrid* grid, WORD& key, TShiftState shift) {
  if (!grid || !grid->DataSource() || !grid->DataSource()->DataSet()) return;
  if (IsInspectionKey(key, shift)) {
    if (OpenInspection(grid->DataSource()->DataSet(), grid->SelectedField(), grid,
                       KeyModifiers(shift).Contains(System::Classes::ssShift)))
      key = 0;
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
    TField* first = dataSet->FieldCount() > 0 ? dataSet->Fields()->Fields(0) : nullptr;
    if (OpenInspection(dataSet, first, nullptr, m.Contains(System::Classes::ssShift))) key = 0;
  } else if (m == KeyShift(false, true, false)) {
    if (OpenRecordView(dataSet)) key = 0;
  } else if (m == KeyShift(true, false, true)) {
    if (gExtraTestDialog) {
      key = 0;
      gExtraTestDialog(dataSet);
    }
  }
}

}  // namespace DB
