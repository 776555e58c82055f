/*
 * Carries labels, widths and flags of dataset fields, grid columns and captions between live
 * components and sections of ini files. A document fills Objects from its component in
 * SetProperties, stores and loads them through CKeyFormatIniFile, and pushes them back in
 * ApplyProperties. The objects repeat this on a smaller scale: CField, CColumn and CDBLabel each
 * take values from a component and later apply them to a target of a matching type. Field and
 * label documents match by field name and pass over what has no counterpart, while the grid
 * document rebuilds its columns from the objects.
 */
#include "db/datasets/Db_propdocs.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_table.h"
#include "db/controls/Ctl_sql_order.h"
#include "io/Btl_ini_inifilehelpers.h"
#include "platform/rtl/Rtl_files.h"
#include "system/Btl_pathnames.h"
#include "ui/controls/Btl_components.h"
#include "ui/controls/Btl_menuitems.h"
#include "ui/prop/Prop_docfile.h"
#include "ui/prop/Prop_utilities.h"

namespace PROP {

using System::Classes::TStringList;

namespace {

UnicodeString FieldsPath() { return BTL::GetUserDataPath(UnicodeString(u"Fields") + System::Sysutils::PathDelim); }

// No delimiter, drive colon or control character may take a name out of its folder.
UnicodeString SafeFileName(const UnicodeString& name) {
  // Strings are indexed from 1. Characters are replaced one for one: "dbo:Orders/2" becomes
  // "dbo_Orders_2".
  UnicodeString result = name;
  for (int i = 1; i <= result.Length(); ++i) {
    const char16_t c = result[i];
    if (c == u'/' || c == u'\\' || c == u':' || c < u' ' || c == 0x7f) result[i] = u'_';
  }
  return result;
}

// The document's folder is made when missing, so the first save of a user does not fail.
void WriteKeyFile(ADocument* doc, const UnicodeString& fileName, const UnicodeString& section) {
  // A bare file name has no folder part, so there is nothing to create.
  const UnicodeString folder = System::Sysutils::ExtractFilePath(fileName);
  if (!folder.IsEmpty()) System::Sysutils::ForceDirectories(folder);
  CKeyFormatIniFile(doc, fileName, section).Write();
}

bool ReadInt(const UnicodeString& text, int& value) {
  return System::Sysutils::TryStrToInt(System::Sysutils::Trim(text), value);
}

// The stored flags of a field, which publishes none of them.
void ApplyFieldFlag(TField* field, const CProperty& p) {
  // Only "true", in any letter case, switches a flag on; any other text, empty included, switches
  // it off. Names other than the three below go the general way through ApplyProperty.
  const bool on = System::Sysutils::LowerCase(p.Value) == u"true";
  if (p.Name == u"ReadOnly")
    field->SetReadOnly(on);
  else if (p.Name == u"Required")
    field->SetRequired(on);
  else if (p.Name == u"Visible")
    field->SetVisible(on);
  else
    p.ApplyProperty(field);
}

// A field is fixed in its place when it is an index field, an item number or the leading ID.
bool IsFixedField(TField* field) {
  if (field->IsIndexField()) return true;
  const UnicodeString name = field->FieldName();
  if (name == u"ITEM_NO" || name == u"F_ITEM_NO") return true;
  // The name test counts only for the first field: ORDER_ID is fixed as field 1 but may be moved
  // as field 3.
  return field->FieldNo() == 1 && name.Pos(u"ID") > 0;
}

// The label's focus control shows a field of a dataset (the document's, when it has one):
// its data field name, else empty.
UnicodeString LabelKey(TLabel* label, TDataSet* dataSet) {
  Vcl::Controls::TWinControl* control = label->FocusControl();
  if (!control) return UnicodeString();
  // The source is looked up by property name, so controls need no common data-aware base class to
  // take part.
  auto* source = dynamic_cast<TDataSource*>(GetPropObject(control, u"DataSource"));
  if (!source || !source->DataSet()) return UnicodeString();
  // On a form that shows two datasets this keeps the other one's labels out. Without a dataset
  // given, a label of any dataset is accepted.
  if (dataSet && source->DataSet() != dataSet) return UnicodeString();
  return GetPropValueAsString(control, u"DataField", false);
}

}  // namespace

// --- CField -----------------------------------------------------------------------------------

CField::CField(const UnicodeString& name) : CObject(name) {}

CField::CField(const UnicodeString& name, const UnicodeString& text) : CObject(name) { SetProperties(text); }

CField::CField(TField* field) : CObject(field->FieldName()) { SetFieldProperties(field); }

CField::~CField() = default;

// Records only what departs from the defaults (not read-only, not required, visible), so a plain
// field leaves Properties empty. A flag that is absent is not reset on the target when the object
// is applied.
void CField::SetFieldProperties(TField* field) {
  Name = field->FieldName();
  label = field->DisplayLabel();
  displayWidth = field->DisplayWidth();
  Properties.clear();
  if (field->ReadOnly()) Properties.AddProperty(u"ReadOnly", u"true");
  if (field->Required()) Properties.AddProperty(u"Required", u"true");
  if (!field->Visible()) Properties.AddProperty(u"Visible", u"false");
}

void CField::SetProperties(TObject* object, const CFilter* filter) {
  Properties.clear();
  if (auto* field = dynamic_cast<TField*>(object)) SetFieldProperties(field);
  // Must come after SetFieldProperties, which clears the list and would drop whatever was added
  // here.
  Properties.AddProperties(object, filter);
}

// Label and width live in members instead of Properties, which is why GetProperties has to add
// both by hand.
void CField::AddProperty(const UnicodeString& name, const UnicodeString& value) {
  if (name == u"DisplayLabel") {
    label = value;
  } else if (name == u"DisplayWidth") {
    // Text that is no number gives 0, which ApplyProperties takes as "leave the target's width
    // alone".
    if (!ReadInt(value, displayWidth)) displayWidth = 0;
  } else {
    CObject::AddProperty(name, value);
  }
}

// Reads the layout GetPropString writes: label first, width second, then the rest. Each item
// understood here is deleted from the caller's list, so CObject sees only what remains.
void CField::AddProperties(TStrings* items) {
  label = UnicodeString();
  displayWidth = 0;
  if (items && items->Count() > 0) {
    label = items->Strings(0);
    items->Delete(0);
  }
  int width = 0;
  // The width may be missing: for the items Name and ReadOnly=true the second is no number, so
  // displayWidth stays 0 and the item is left for CObject.
  if (items && items->Count() > 0 && ReadInt(items->Strings(0), width) && width != -1) {
    displayWidth = width;
    items->Delete(0);
  }
  CObject::AddProperties(items);
}

void CField::ApplyProperties(TObject* target) const {
  if (auto* field = dynamic_cast<TField*>(target)) {
    field->SetDisplayLabel(GetPlainLabel());
    if (displayWidth != 0) field->SetDisplayWidth(displayWidth);
    // Every property of a field goes through ApplyFieldFlag, so the method returns afterwards;
    // running CObject::ApplyProperties as well would apply them a second time.
    for (const CProperty& p : Properties) ApplyFieldFlag(field, p);
    return;
  }
  // A menu item gets the label with its ampersand, which marks the access key; fields and grid
  // titles get the plain label.
  if (auto* item = dynamic_cast<TMenuItem*>(target)) item->SetCaption(label);
  CObject::ApplyProperties(target);
}

UnicodeString CField::GetPropString() const {
  // The width is written even when it is 0, so the items after it keep their places. A label &Name
  // with width 12 and no properties gives "&Name",12; quotes inside a label are doubled.
  UnicodeString result = System::Sysutils::AnsiQuotedStr(label, u'"') + u"," + System::Sysutils::IntToStr(displayWidth);
  if (!Properties.empty()) result += u"," + CObject::GetPropString();
  return result;
}

void CField::GetProperties(CProperties& properties) const {
  CObject::GetProperties(properties);
  properties.AddProperty(u"DisplayLabel", label);
  properties.AddProperty(u"DisplayWidth", System::Sysutils::IntToStr(displayWidth));
}

UnicodeString CField::GetPlainLabel() const {
  // Pos counts from 1 and gives 0 when there is no ampersand. One character is removed: "&Save"
  // becomes "Save" and "R&&D" becomes "R&D".
  const int amp = label.Pos(u"&");
  if (amp == 0) return label;
  UnicodeString result = label;
  result.Delete(amp, 1);
  return result;
}

bool CField::IsVisible() const {
  const CProperty* p = Properties.FindProperty(u"Visible");
  // A missing entry means visible, in step with SetFieldProperties and SetColumnProperties, which
  // record Visible only when it is false.
  return !p || System::Sysutils::LowerCase(p->Value) == u"true";
}

// --- CColumn ----------------------------------------------------------------------------------

CColumn::CColumn(const UnicodeString& name) : CField(name) {}

CColumn::CColumn(const UnicodeString& name, const UnicodeString& text) : CField(name) { SetProperties(text); }

CColumn::CColumn(TColumn* column) : CField(column->FieldName()) { SetColumnProperties(column); }

CColumn::~CColumn() = default;

void CColumn::SetColumnProperties(TColumn* column) {
  Properties.clear();
  Name = column->FieldName();
  label = column->Title()->Caption();
  // A grid column's width is in pixels, while CField keeps a field's DisplayWidth in characters,
  // so the same member has another unit here.
  displayWidth = column->Width();
  if (column->ReadOnly()) Properties.AddProperty(u"ReadOnly", u"true");
  if (!column->Visible()) Properties.AddProperty(u"Visible", u"false");
}

void CColumn::SetProperties(TObject* object, const CFilter* filter) {
  Properties.clear();
  if (auto* column = dynamic_cast<TColumn*>(object)) SetColumnProperties(column);
  // As in CField, the filtered properties follow SetColumnProperties because that call empties the
  // list.
  Properties.AddProperties(object, filter);
}

void CColumn::AddProperties(TStrings* items) { CField::AddProperties(items); }

void CColumn::ApplyProperties(TObject* target) const {
  if (auto* column = dynamic_cast<TColumn*>(target)) {
    column->SetFieldName(Name);
    column->Title()->SetCaption(GetPlainLabel());
    if (displayWidth != 0) column->SetWidth(displayWidth);
  }
  // A column is neither a field nor a menu item, so CField passes it on to
  // CObject::ApplyProperties, which handles the remaining entries such as ReadOnly and Visible.
  CField::ApplyProperties(target);
}

// --- CDBLabel ---------------------------------------------------------------------------------

CDBLabel::CDBLabel(const UnicodeString& name) : ACaptionProp(name) {}

CDBLabel::CDBLabel(const UnicodeString& name, const UnicodeString& text) : ACaptionProp(name, text) {}

CDBLabel::CDBLabel(const UnicodeString& name, TLabel* label) : ACaptionProp(name) { SetLabelProperties(label); }

CDBLabel::~CDBLabel() = default;

// The object keeps its name: labels are keyed by their control's data field.
void CDBLabel::SetLabelProperties(TLabel* label) { Caption = label->Caption(); }

void CDBLabel::SetProperties(TObject* object, const CFilter* filter) {
  if (auto* label = dynamic_cast<TLabel*>(object)) SetLabelProperties(label);
  Properties.AddProperties(object, filter);
}

void CDBLabel::ApplyProperties(TObject* target) const {
  if (auto* label = dynamic_cast<TLabel*>(target)) label->SetCaption(Caption);
  CObject::ApplyProperties(target);
}

// --- table document name ----------------------------------------------------------------------

UnicodeString GetTableDocName(TDataSet* dataSet) {
  // Tries the names from the most to the least specific: the table of the SQL builder, the table
  // component's TableName, then the component names. The dataset must not be null.
  UnicodeString name;
  if (DB::ASQLSelectBuilder* builder = DB::GetSQLBuilder(dataSet)) {
    name = builder->SQL_Table();
    // Cuts off what follows the table name: "ORDERS (X)" becomes "ORDERS" once trimmed. Text that
    // begins with a parenthesis leaves an empty name, and the next source is tried.
    if (const int paren = name.Pos(u"("); paren > 0) name = name.SubString(1, paren - 1);
    name = System::Sysutils::Trim(name);
  }
  if (name.IsEmpty()) {
    if (auto* table = dynamic_cast<UDAC::TDB_Table*>(dataSet)) name = table->TableName();
  }
  if (name.IsEmpty()) {
    TComponent* owner = dataSet->Owner();
    // The owner's name keeps equally named datasets of different owners apart, as in
    // Form1_Query1.ini.
    name = owner && !owner->Name().IsEmpty() ? owner->Name() + u"_" + dataSet->Name() : dataSet->Name();
  }
  if (name.IsEmpty()) throw System::Sysutils::Exception(u"The dataset has no name for its field document");
  return SafeFileName(name) + u".ini";
}

// --- CTableDoc --------------------------------------------------------------------------------

CTableDoc::CTableDoc(TDataSet* ds) : ADocument(ds), dataSet(ds) {}

// The dataset is taken once, here; a dataset assigned to the source later is not followed.
CTableDoc::CTableDoc(TDataSource* dataSource)
    : ADocument(dataSource), dataSet(dataSource ? dataSource->DataSet() : nullptr) {}

CTableDoc::CTableDoc(TCTL_SQL_Order* sorting, bool applyFields)
    : ADocument(sorting),
      dataSet(sorting ? sorting->getDataSet() : nullptr),
      order(sorting),
      applyFieldProperties(applyFields) {}

CTableDoc::~CTableDoc() = default;

UnicodeString CTableDoc::GetPath() { return FieldsPath(); }

UnicodeString CTableDoc::GetDocName() { return GetTableDocName(dataSet); }

bool CTableDoc::Exists(const UnicodeString& fileName) {
  // Looks for the section and not just the file, because a field document and a label document of
  // one dataset have the same path and file name.
  return BTL::SectionExists(fileName.IsEmpty() ? GetFileName() : fileName, GetSectionName());
}

CObject* CTableDoc::NewObject(const UnicodeString& name) const { return new CField(name); }

void CTableDoc::SetProperties(const CFilter*) {
  Objects->clear();
  for (int i = 0; i < dataSet->FieldCount(); ++i) Objects->AddObject(new CField(dataSet->Fields(i)));
  // Comes last because it looks up the objects just added; a caption from the sort menu then
  // replaces the field's DisplayLabel.
  if (order) SetFieldLabels(order);
}

void CTableDoc::ApplyProperties() {
  if (applyFieldProperties) {
    const bool designing = dataSet->ComponentState().Contains(System::Classes::csDesigning);
    // While the dataset is closed or being designed, the fields keep their order and only their
    // own properties are set. Reordering happens in the other branch, on an open dataset at run
    // time.
    if (!dataSet->Active() || designing) {
      for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields(i);
        if (CObject* object = Objects->Find(field->FieldName())) object->ApplyProperties(field);
      }
    } else {
      // Finds the first position open to movable fields: movable ones pull start down to their
      // index, fixed ones push it past theirs. With ID, NAME, CITY at 0, 1, 2 and objects in the
      // order ID, CITY, NAME, start stays at the maximum for ID, drops to 2 for CITY and to 1 for
      // NAME.
      int start = std::numeric_limits<int>::max();
      for (const CObjects::Ptr& object : *Objects) {
        TField* field = dataSet->FindField(object->Name);
        if (!field) continue;
        if (IsFixedField(field))
          start = std::max(start, field->Index() + 1);
        else
          start = std::min(start, field->Index());
        object->ApplyProperties(field);
      }
      // Needs its own pass, since each SetIndex shifts other fields and would upset the indexes
      // the first loop reads. In the example CITY goes to 1 and NAME to 2. When all fields found
      // are fixed, start keeps its maximum but is not used.
      for (const CObjects::Ptr& object : *Objects) {
        TField* field = dataSet->FindField(object->Name);
        if (!field || IsFixedField(field)) continue;
        field->SetIndex(start++);
      }
    }
  }
  // The sort menu is rebuilt even when applyFieldProperties is off.
  if (order) InserSortingMenuItemsIn(order);
}

void CTableDoc::DoWrite(const UnicodeString& fileName) { WriteKeyFile(this, fileName, GetSectionName()); }

void CTableDoc::DoRead(const UnicodeString& fileName) { CKeyFormatIniFile(this, fileName, GetSectionName()).Read(); }

void CTableDoc::SetFieldLabels(TCTL_SQL_Order* sorting) {
  if (!sorting || !sorting->getMenuItem()) return;
  TMenuItem* menu = sorting->getMenuItem();
  for (int i = 0; i < menu->Count(); ++i) {
    const UnicodeString caption = menu->Items(i)->Caption();
    // Menu items are tied to fields by caption alone, so items whose caption matches no field,
    // such as separators, are passed over.
    TField* field = sorting->GetFieldByLabel(caption);
    if (!field) continue;
    if (auto* object = dynamic_cast<CField*>(Objects->Find(field->FieldName()))) object->label = caption;
  }
}

void CTableDoc::InserSortingMenuItemsIn(TCTL_SQL_Order* sorting) {
  std::unique_ptr<TStringList> names(new TStringList());
  std::unique_ptr<TStringList> labels(new TStringList());
  for (auto it = Objects->sbegin(); it != Objects->send(); ++it) {
    auto* object = dynamic_cast<CField*>(it->second.get());
    // A field the dataset no longer has is left out: the sort component refuses unknown names.
    if (!object || !object->IsVisible() || !dataSet->FindField(object->Name)) continue;
    // The two lists run in parallel: entry i of labels belongs to entry i of names, so an object
    // is added to both or to neither.
    names->Add(object->Name);
    labels->Add(object->GetLabel());
  }
  // With nothing to offer, the present menu stays as it is. Both lists are freed when this method
  // returns.
  if (names->Count() > 0) sorting->SetMenuItems(names.get(), labels.get());
}

// Replaces the whole content of the menu. Unlike the sort menu, it gets an item for each object,
// whether or not the field is visible or still in the dataset.
void CTableDoc::InserMenuItemsIn(TMenuItem* parent) {
  while (parent->Count() > 0) parent->Delete(0);
  for (auto it = Objects->sbegin(); it != Objects->send(); ++it) {
    // The parent owns the item and frees it.
    auto* item = new TMenuItem(parent);
    it->second->ApplyProperties(item);
    parent->Add(item);
  }
  // Runs once all the captions are in place.
  BTL::InsertShortCuts(parent);
}

// --- CDBLabelDoc ------------------------------------------------------------------------------

CDBLabelDoc::CDBLabelDoc(TForm* f, TDataSet* ds) : ADocument(f), form(f), dataSet(ds) {}

CDBLabelDoc::~CDBLabelDoc() = default;

UnicodeString CDBLabelDoc::GetPath() { return FieldsPath(); }

// Without a dataset the document takes the name ADocument gives it, and LabelKey then accepts
// labels of any dataset on the form.
UnicodeString CDBLabelDoc::GetDocName() { return dataSet ? GetTableDocName(dataSet) : ADocument::GetDocName(); }

bool CDBLabelDoc::Exists(const UnicodeString& fileName) {
  return BTL::SectionExists(fileName.IsEmpty() ? GetFileName() : fileName, GetSectionName());
}

CObject* CDBLabelDoc::NewObject(const UnicodeString& name) const { return new CDBLabel(name); }

void CDBLabelDoc::SetProperties(const CFilter*) {
  Objects->clear();
  for (TComponent* component : BTL::CComponents(form)) {
    auto* label = dynamic_cast<TLabel*>(component);
    if (!label) continue;
    const UnicodeString key = LabelKey(label, dataSet);
    // The first label found for a field wins: of two labels whose controls show CITY, only the
    // first one's caption is stored.
    if (key.IsEmpty() || Objects->Find(key)) continue;
    Objects->AddObject(new CDBLabel(key, label));
  }
}

void CDBLabelDoc::ApplyProperties() {
  for (TComponent* component : BTL::CComponents(form)) {
    auto* label = dynamic_cast<TLabel*>(component);
    if (!label) continue;
    const UnicodeString key = LabelKey(label, dataSet);
    if (key.IsEmpty()) continue;
    // There is no such limit here: every label with that key gets the stored caption, so both CITY
    // labels end up with the same text.
    if (CObject* object = Objects->Find(key)) object->ApplyProperties(label);
  }
}

void CDBLabelDoc::DoWrite(const UnicodeString& fileName) { WriteKeyFile(this, fileName, GetSectionName()); }

void CDBLabelDoc::DoRead(const UnicodeString& fileName) { CKeyFormatIniFile(this, fileName, GetSectionName()).Read(); }

// --- CDBGridDoc -------------------------------------------------------------------------------

CDBGridDoc::CDBGridDoc(TDBGrid* g) : ADocument(g), grid(g) {}

CDBGridDoc::~CDBGridDoc() = default;

CObject* CDBGridDoc::NewObject(const UnicodeString& name) const { return new CColumn(name); }

void CDBGridDoc::SetProperties(const CFilter*) {
  Objects->clear();
  for (int i = 0; i < grid->Columns()->Count(); ++i) {
    TColumn* column = grid->Columns()->Items(i);
    // One object is kept per field name, with the settings of the first column that shows the
    // field.
    if (Objects->Find(column->FieldName())) continue;
    Objects->AddObject(new CColumn(column));
  }
}

void CDBGridDoc::ApplyProperties() {
  // The columns are built anew instead of being matched, so their order follows Objects, and
  // pointers to the former columns are no longer valid. Each new column is bound to its field by
  // CColumn::ApplyProperties.
  grid->Columns()->Clear();
  for (const CObjects::Ptr& object : *Objects) object->ApplyProperties(grid->Columns()->Add());
}

// The section name is fixed here and must stay the same as in DoRead, or saved columns would not
// be found again.
void CDBGridDoc::DoWrite(const UnicodeString& fileName) { WriteKeyFile(this, fileName, u"COLUMNS"); }

void CDBGridDoc::DoRead(const UnicodeString& fileName) { CKeyFormatIniFile(this, fileName, u"COLUMNS").Read(); }

}  // namespace PROP
