#include "db/datasets/Db_controldata.h"

#include "db/controls/Ctl_dblist.h"
#include "db/controls/Ctl_dblistgrid.h"
#include "ui/controls/Btl_components.h"
#include "ui/prop/Prop_utilities.h"

namespace {

using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using System::UnicodeString;
using System::Classes::TComponent;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;

// "DataField", or "DataBinding.DataField" when that is empty.
UnicodeString BoundFieldName(TControl* control) {
  UnicodeString name = PROP::GetPropValueAsString(control, u"DataField", false);
  if (name.IsEmpty()) name = PROP::GetPropPathValueAsString(control, u"DataBinding.DataField", false);
  return name;
}

// The TDataSource in "DataSource", else in "DataBinding.DataSource".
TDataSource* BoundDataSource(TControl* control) {
  if (auto* source = dynamic_cast<TDataSource*>(PROP::GetPropObject(control, u"DataSource"))) return source;
  return dynamic_cast<TDataSource*>(PROP::GetPropPathObject(control, u"DataBinding.DataSource"));
}

bool ShowsDataSetOf(TControl* control, TField* field) {
  TDataSource* source = BoundDataSource(control);
  return source && source->DataSet() && source->DataSet() == field->DataSet();
}

// The dataset of a list grid's list; null when it has none.
TDataSet* ListGridDataSet(TComponent* component) {
  auto* grid = dynamic_cast<TCTL_DBListGrid*>(component);
  if (!grid || !grid->getList()) return nullptr;
  TDataSource* source = grid->getList()->GetDataSource();
  return source ? source->DataSet() : nullptr;
}

}  // namespace

namespace DB {

TDataSource* GetDataSourceOfControl(TControl* control) {
  if (!dynamic_cast<TWinControl*>(control)) return nullptr;
  return BoundDataSource(control);
}

UnicodeString GetDataFieldOfControl(TControl* control) {
  if (!dynamic_cast<TWinControl*>(control)) return UnicodeString();
  return BoundFieldName(control);
}

TField* GetFieldOfControl(TControl* control) {
  if (!dynamic_cast<TWinControl*>(control)) return nullptr;
  if (auto* field = dynamic_cast<TField*>(PROP::GetPropObject(control, u"Field"))) return field;
  TDataSource* source = GetDataSourceOfControl(control);
  if (!source || !source->DataSet()) return nullptr;
  const UnicodeString name = GetDataFieldOfControl(control);
  return name.IsEmpty() ? nullptr : source->DataSet()->FindField(name);
}

TControl* GetFieldControlOf(TControl* container, TField* field) {
  const BTL::CComponents components(container);
  for (TComponent* component : components) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control && BoundFieldName(control) == field->FieldName() && ShowsDataSetOf(control, field)) return control;
  }
  const UnicodeString keys = field->LookupKeyFields();
  if (keys.IsEmpty()) return nullptr;
  for (TComponent* component : components) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control && PROP::GetPropPathValueAsString(control, u"Properties.KeyFieldNames", false) == keys &&
        ShowsDataSetOf(control, field))
      return control;
  }
  return nullptr;
}

}  // namespace DB

namespace PROP {

TDataSet* FindDataSet(TComponent* root, const UnicodeString& name) {
  const BTL::CComponents components(root);
  for (TComponent* component : components) {
    if (auto* dataSet = dynamic_cast<TDataSet*>(component)) {
      if (dataSet->Name() == name) return dataSet;
    } else if (auto* source = dynamic_cast<TDataSource*>(component)) {
      if (source->DataSet() && source->DataSet()->Name() == name) return source->DataSet();
    } else if (TDataSet* dataSet = ListGridDataSet(component)) {
      if (dataSet->Name() == name) return dataSet;
    }
  }
  return nullptr;
}

void GetDataSetNames(TComponent* root, System::Classes::TStrings* names) {
  const BTL::CComponents components(root);
  for (TComponent* component : components) {
    TDataSet* dataSet = nullptr;
    if (auto* own = dynamic_cast<TDataSet*>(component)) {
      dataSet = own;
    } else if (auto* source = dynamic_cast<TDataSource*>(component)) {
      if (source->DataSet() && source->DataSet()->Owner() != root) dataSet = source->DataSet();
    } else {
      dataSet = ListGridDataSet(component);
    }
    if (dataSet) names->AddObject(dataSet->Name(), dataSet);
  }
}

}  // namespace PROP
