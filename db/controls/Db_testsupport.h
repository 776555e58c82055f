// The test-support keys of data controls: F11 with modifiers in a grid or a data edit opens the
// inspection dialog on the field, grid or dataset behind it (Ctrl, Ctrl+Shift), the record view
// of its dataset (Shift) or the extra test dialog the application registered (Ctrl+Alt). The
// modifiers must match exactly. When a function acts, it sets the key to 0.
#pragma once

#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using FPtr_ExtraTestDialog = void (*)(Data::Db::TDataSet* dataSet);

// The keyboard modifiers as a set, for keys that compare them exactly.
System::Classes::TShiftState KeyShift(bool ctrl, bool shift, bool alt);
// The keyboard modifiers held (Ctrl, Shift, Alt), without mouse buttons.
System::Classes::TShiftState KeyModifiers(System::Classes::TShiftState shift);

// Stores (or, with null, removes) the extra test dialog.
void RegisterExtraTestDialog(FPtr_ExtraTestDialog dialog);
FPtr_ExtraTestDialog GetExtraTestDialog();

// A data control: its field, else its data source.
void ExecuteTestSupport(System::TObject* sender, WORD& key, System::Classes::TShiftState shift);
void ExecuteTestSupport(Data::Db::TField* field, WORD& key, System::Classes::TShiftState shift);
void ExecuteTestSupport(Vcl::Dbgrids::TDBGrid* grid, WORD& key, System::Classes::TShiftState shift);
void ExecuteTestSupport(Data::Db::TDataSource* dataSource, WORD& key, System::Classes::TShiftState shift);
void ExecuteTestSupport(Data::Db::TDataSet* dataSet, WORD& key, System::Classes::TShiftState shift);

}  // namespace DB
