// Tracing controls to their data: the data source, field name and field a control shows
// (read by name through the published properties "DataSource", "DataField", "Field" and
// their "DataBinding." forms), the control that shows a field, and the datasets a form's
// components use. Names are compared exactly.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/vcl/Vcl_controls.h"

namespace DB {

// Null for a null or non-windowed control.
Data::Db::TDataSource* GetDataSourceOfControl(Vcl::Controls::TControl* control);
// Empty for a null or non-windowed control.
System::UnicodeString GetDataFieldOfControl(Vcl::Controls::TControl* control);
// The published "Field", else the data source's field of the data field name; null when none.
Data::Db::TField* GetFieldOfControl(Vcl::Controls::TControl* control);
// The first control among the container's components bound to the field (a lookup editor
// bound to its key fields when no control shows the field itself); null when none.
Vcl::Controls::TControl* GetFieldControlOf(Vcl::Controls::TControl* container, Data::Db::TField* field);

}  // namespace DB

namespace PROP {

// The dataset of that name among the datasets the root's components are or use; null when none.
Data::Db::TDataSet* FindDataSet(System::Classes::TComponent* root, const System::UnicodeString& name);
// Appends each dataset the root's components are or use (Name, the dataset as object); the
// list is not cleared.
void GetDataSetNames(System::Classes::TComponent* root, System::Classes::TStrings* names);

}  // namespace PROP
