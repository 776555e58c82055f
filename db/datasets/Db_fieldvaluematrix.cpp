/*
 * Keeps values in a map from record ID to a second map from field name to value, and lets dataset
 * fields show and edit them in place of their own text. The Assign forms all end in Load, which
 * rebuilds the map in one pass over the dataset. In the derived class, field events lead through
 * DoGetText and DoSetText to GetText and SetText, where the ID field's current value picks the
 * record. A watch component tracks the fields carrying these events, so that the destructor
 * touches only living ones.
 */
#include "db/datasets/Db_fieldvaluematrix.h"

#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_fieldlists.h"

namespace DB {

using Data::Db::TFieldGetTextEvent;
using Data::Db::TFieldSetTextEvent;

CFieldValueMatrix::CFieldValueMatrix() : fRecords(std::make_unique<std::map<int64_t, BTL::CStrVariantMap>>()) {}

CFieldValueMatrix::CFieldValueMatrix(const CFieldValueMatrix& other)
    : fRecords(std::make_unique<std::map<int64_t, BTL::CStrVariantMap>>(*other.fRecords)) {}

CFieldValueMatrix& CFieldValueMatrix::operator=(const CFieldValueMatrix& other) {
  // The pointers are equal only on self-assignment, as each matrix owns its map; otherwise the
  // contents are copied and the two stay independent.
  if (fRecords != other.fRecords) *fRecords = *other.fRecords;
  return *this;
}

CFieldValueMatrix::~CFieldValueMatrix() = default;

void CFieldValueMatrix::Clear() { fRecords->clear(); }

void CFieldValueMatrix::Assign(TDataSet* ds, const UnicodeString& idField) {
  Load(ds, idField, CDBFieldList(ds, CDBFieldList::efkAll));
}

void CFieldValueMatrix::Assign(TDataSet* ds, const UnicodeString& idField, TStrings* fieldNames) {
  Load(ds, idField, CDBFieldList(ds, fieldNames));
}

void CFieldValueMatrix::Assign(TDataSet* ds, const UnicodeString& idField, const UnicodeString& fieldNames) {
  System::Classes::TStringList names;
  names.SetCommaText(fieldNames);
  Assign(ds, idField, &names);
}

void CFieldValueMatrix::Load(TDataSet* ds, const UnicodeString& idFieldName, const CDBFieldList& fields) {
  // Puts the cursor back and enables the controls again on leaving, also when FieldByName throws
  // below.
  CBookmarkAndBusy guard(ds);
  // The old values are gone from here on, even if the ID field is then not found.
  Clear();
  TField* idField = ds->FieldByName(idFieldName);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    // Creates the entry on first sight of an ID and finds the same one again later: rows (1, a)
    // and (1, b) end as one record with b.
    BTL::CStrVariantMap& values = (*fRecords)[idField->AsLargeInt()];
    for (TField* f : fields)
      if (f) values[f->FieldName()] = f->AsVariant();
  }
}

void CFieldValueMatrix::SetValue(int64_t id, const UnicodeString& fieldName, const Variant& value) {
  (*fRecords)[id][fieldName] = value;
}

Variant CFieldValueMatrix::FindValue(int64_t id, const UnicodeString& fieldName) const {
  // Uses find because operator[] would add an empty record for an unknown ID, which getCount would
  // then count.
  const auto it = fRecords->find(id);
  return it == fRecords->end() ? Variant() : it->second.Find(fieldName);
}

void CFieldValueMatrix::GetText(TField* idField, TField* field, UnicodeString& text, bool) const {
  const Variant v = FindValue(idField->AsLargeInt(), field->FieldName());
  text = v.IsNull() || v.IsEmpty() ? UnicodeString() : v.ToUnicodeString();
}

// The text is stored as a string whatever the field's type, without a check against that type.
void CFieldValueMatrix::SetText(TField* idField, TField* field, const UnicodeString text) {
  SetValue(idField->AsLargeInt(), field->FieldName(), Variant(text));
}

// ---------------------------------------------------------------------------

// Told by the fields it watches when one of them is freed.
class CFieldValueMatrixEx::CFieldWatch : public System::Classes::TComponent {
 public:
  CFieldWatch() : TComponent(nullptr) {}
  void Watch(TField* field) {
    // insert reports true only for a new field, so repeated calls register one notification.
    if (fields.insert(field).second) field->FreeNotification(this);
  }
  // Kept as components: a field being freed is no TField any more when it tells us.
  std::set<TComponent*> fields;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == System::Classes::opRemove) fields.erase(component);
  }
};

CFieldValueMatrixEx::CFieldValueMatrixEx(TDataSet* ds, const UnicodeString& idFieldName)
    : DataSet(ds), IDField(ds->FieldByName(idFieldName)), fWatch(std::make_unique<CFieldWatch>()) {}

CFieldValueMatrixEx::CFieldValueMatrixEx(TField* idField)
    : DataSet(idField->DataSet()), IDField(idField), fWatch(std::make_unique<CFieldWatch>()) {}

CFieldValueMatrixEx::~CFieldValueMatrixEx() {
  const TFieldGetTextEvent getText(this, &CFieldValueMatrixEx::DoGetText);
  const TFieldSetTextEvent setText(this, &CFieldValueMatrixEx::DoSetText);
  for (System::Classes::TComponent* c : fWatch->fields) {
    auto* f = static_cast<TField*>(c);
    // Events are equal only when both object and method match, so a handler installed later by
    // someone else stays.
    if (f->OnGetText() == getText) f->SetOnGetText(nullptr);
    if (f->OnSetText() == setText) f->SetOnSetText(nullptr);
    f->RemoveFreeNotification(fWatch.get());
  }
}

void CFieldValueMatrixEx::InitGetSetTextTriggerOf(TField* field) const {
  // The events need a non-const object, since DoSetText writes into the matrix. They hold its bare
  // address, which is why the destructor must take them off.
  auto* self = const_cast<CFieldValueMatrixEx*>(this);
  field->SetOnGetText(TFieldGetTextEvent(self, &CFieldValueMatrixEx::DoGetText));
  field->SetOnSetText(TFieldSetTextEvent(self, &CFieldValueMatrixEx::DoSetText));
  fWatch->Watch(field);
}

void CFieldValueMatrixEx::DoGetText(TField* sender, UnicodeString& text, bool displayText) {
  GetText(IDField, sender, text, displayText);
}

void CFieldValueMatrixEx::DoSetText(TField* sender, const UnicodeString& text) { SetText(IDField, sender, text); }

}  // namespace DB
