/*
 * Resolves kinds, names or grid columns to field pointers and then builds texts, copies values or
 * switches flags over the result. Name strings are split into a string list first, and the
 * dataset's own FindField, which ignores case, resolves the parts; lookups inside the collections
 * compare names exactly. An unresolved name stays as a null entry, so positions keep matching the
 * given names. The two guards build on the plain list: the constructor picks the fields and
 * changes a flag, the destructor puts it back, so list and fields must stay as they are in
 * between.
 */
#include "db/datasets/Db_fieldlists.h"

#include <memory>

#include "platform/textrepo/TextRepo.h"

namespace DB {

using Data::Db::fkCalculated;
using Data::Db::fkLookup;

namespace {

std::unique_ptr<System::Classes::TStringList> SplitNames(const UnicodeString& names) {
  auto list = std::make_unique<System::Classes::TStringList>();
  list->SetCommaText(names);
  return list;
}

// Decides whether a field belongs to a kind. efkCalcAndLookup goes by the field kind alone, while
// efkCalcLookup wants a calculated field that also has a lookup dataset, so a true lookup field is
// not taken there.
bool TakenBy(TField* f, CDBFieldList::EFieldKind kind) {
  switch (kind) {
    case CDBFieldList::efkAll:
    case CDBFieldList::efkAny:
      return true;
    case CDBFieldList::efkReadOnly:
      return f->ReadOnly();
    case CDBFieldList::efkCanModify:
      return f->CanModify();
    case CDBFieldList::efkCalcAndLookup:
      return f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup;
    case CDBFieldList::efkCalcLookup:
      return f->FieldKind() == fkCalculated && f->LookupDataSet() != nullptr;
    case CDBFieldList::efkNone:
      break;
  }
  return false;
}

// Puts the delimiter before each piece but the first. Empty pieces keep their delimiter: three
// fields without a lookup result field, joined with a semicolon, give ";;".
template <class Piece>
UnicodeString Join(const CDBFieldList& list, const UnicodeString& delimiter, Piece piece) {
  UnicodeString text;
  for (unsigned i = 0; i < list.size(); ++i) {
    if (i) text += delimiter;
    text += piece(list[i]);
  }
  return text;
}

}  // namespace

// --- CDBFieldList ----------------------------------------------------------------
void CDBFieldList::SetFields(TDataSet* ds, EFieldKind kind) {
  clear();
  // Must be set before the fill, which reads the fields through DataSet. With efkNone the fill
  // adds nothing and this binding is the whole effect.
  DataSet = ds;
  reserve(unsigned(ds->FieldCount()));
  FillByKind(kind);
}

void CDBFieldList::SetFields(TDataSet* ds, TStrings* names) {
  clear();
  DataSet = ds;
  reserve(unsigned(names->Count()));
  FillByName(names);
}

// Needs a list that is already bound, by a constructor or an earlier call.
void CDBFieldList::SetFields(TStrings* names) { SetFields(DataSet, names); }

// The temporary string list lives until the end of the full expression, so the pointer stays valid
// for the whole call.
void CDBFieldList::SetFields(const UnicodeString& names) { SetFields(SplitNames(names).get()); }

void CDBFieldList::FillByKind(EFieldKind kind) {
  if (kind == efkNone) return;
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    TField* f = DataSet->Fields(i);
    if (TakenBy(f, kind)) push_back(f);
  }
}

void CDBFieldList::FillByName(TStrings* names) {
  // Null results are pushed too, so entry i belongs to name i.
  for (int i = 0; i < names->Count(); ++i) push_back(DataSet->FindField(names->Strings(i)));
}

UnicodeString CDBFieldList::GetDelimitedText(const UnicodeString& delimiter) const {
  return Join(*this, delimiter, [](TField* f) { return f->FieldName(); });
}

UnicodeString CDBFieldList::GetLookupResultFields(const UnicodeString& delimiter) const {
  return Join(*this, delimiter, [](TField* f) { return f->LookupResultField(); });
}

UnicodeString CDBFieldList::GetParamCommaText(const UnicodeString& prefix) const {
  return Join(*this, u",", [&](TField* f) { return prefix + f->FieldName(); });
}

UnicodeString CDBFieldList::GetUpdateText(const UnicodeString& prefix) const {
  return Join(*this, u",", [&](TField* f) { return f->FieldName() + u"=" + prefix + f->FieldName(); });
}

void CDBFieldList::SetReadOnly(bool readOnly) const {
  for (TField* f : *this) f->SetReadOnly(readOnly);
}

void CDBFieldList::SetVisible(bool visible) const {
  for (TField* f : *this) f->SetVisible(visible);
}

void CDBFieldList::RemoveNonEmptyFields() {
  // Runs from the end, so a deletion shifts just the entries already examined.
  for (int i = getCount() - 1; i >= 0; --i)
    if (!(*this)[unsigned(i)]->AsString().IsEmpty()) Delete(i);
}

// --- CDBFields -------------------------------------------------------------------
void CDBFields::SetFields(const UnicodeString& names) { SetFields(SplitNames(names).get()); }

void CDBFields::SetFields(TStrings* names) {
  clear();
  // Returns before reserve, so a list created with capacity 0 takes no storage for empty names.
  if (names->Count() == 0) return;
  reserve(unsigned(names->Count()));
  for (int i = 0; i < names->Count(); ++i) push_back(DataSet->FindField(names->Strings(i)));
}

TField* CDBFields::FindField(const UnicodeString& name) const {
  for (TField* f : *this)
    if (f && f->FieldName() == name) return f;
  return nullptr;
}

TField* CDBFields::FindFieldAt(int index) const {
  // The sign is tested before the conversion to unsigned, which would turn -1 into a huge index.
  return index < 0 || index >= getCount() ? nullptr : (*this)[unsigned(index)];
}

void CDBFields::AssignValuesByName(const CDBFields* source) const {
  for (TField* f : *this) {
    if (!f) continue;
    // A field whose name the source lacks keeps its value.
    if (TField* from = source->FindField(f->FieldName())) f->Assign(from);
  }
}

void CDBFields::AssignValues(const CDBFields* source) const {
  // Null entries count as positions: they use up their partner and don't shift the later pairs.
  const unsigned n = std::min(size(), source->size());
  for (unsigned i = 0; i < n; ++i) {
    TField* f = (*this)[i];
    TField* from = (*source)[i];
    if (f && from) f->Assign(from);
  }
}

void CDBFields::AssignValues(const BTL::CI64StrMap& values) const {
  if (values.IsEmpty()) return;
  // Keys that match no FieldNo in the list have no effect.
  for (TField* f : *this)
    if (f && values.Contains(f->FieldNo())) f->SetAsString(values.GetString(f->FieldNo()));
}

void CDBFields::ClearValues() const {
  for (TField* f : *this)
    if (f) f->Clear();
}

// --- CDBFieldMap -----------------------------------------------------------------
void CDBFieldMap::Add(TFields* fields) {
  for (int i = 0; i < fields->Count(); ++i) Add(fields->Fields(i));
}

void CDBFieldMap::Add(TDBGrid* grid) {
  for (int i = 0; i < grid->FieldCount(); ++i)
    if (TField* f = grid->Fields(i)) Add(f);
}

TField* CDBFieldMap::FindField(const UnicodeString& name) const {
  const auto it = find(name);
  return it == end() ? nullptr : it->second;
}

TField* CDBFieldMap::FieldByName(const UnicodeString& name) const {
  if (TField* f = FindField(name)) return f;
  UnicodeString message(u"kIDS_FLD_FieldNotFound");
  // Without a loaded text repository the key itself serves as the message. With one, the section
  // is selected first, then the text is evaluated with the name put in.
  if (_g_IDS) {
    _g_IDS->SetSect(u"ids_BTL");
    message = _g_IDS->ValueEval(u"kIDS_FLD_FieldNotFound", name);
  }
  throw Data::Db::EDatabaseError(message);
}

bool CDBFieldMap::Contains(TField* field) const {
  return field && find(field->FieldName()) != end();
}

void CDBFieldMap::Remove(TField* field) {
  // Erases by name, so the entry goes even when it holds another field object of that name.
  if (field) erase(field->FieldName());
}

// --- CDBFieldSet, CFieldToIndexMap ----------------------------------------------
void CDBFieldSet::Add(TDBGridColumns* columns) {
  // Columns without a field all insert null, which the set keeps once.
  for (int i = 0; i < columns->Count(); ++i) insert(columns->Items(i)->Field());
}

void CFieldToIndexMap::Assign(TDataSet* ds) {
  clear();
  for (int i = 0; i < ds->FieldCount(); ++i) (*this)[ds->Fields(i)] = i;
}

int CFieldToIndexMap::IndexOf(TField* field) const {
  // find leaves the map unchanged, where operator[] would insert an unknown field with position 0.
  const auto it = find(field);
  return it == end() ? -1 : it->second;
}

// --- guards ----------------------------------------------------------------------
CHideFields::CHideFields(TDataSet* ds) : CDBFieldList(ds, efkAny) {
  visible_.reserve(size());
  // The flags are recorded before the fields are hidden, or every stored value would be false.
  // visible_[i] belongs to entry i of the list.
  for (TField* f : *this) visible_.push_back(f->Visible());
  SetVisible(false);
}

CHideFields::~CHideFields() {
  for (unsigned i = 0; i < size(); ++i) (*this)[i]->SetVisible(visible_[i]);
}

// The list is fixed before the flag is lifted, so the destructor still knows which fields had it;
// a search at that point would find none of them.
CDisableReadOnlyInFields::CDisableReadOnlyInFields(TDataSet* ds) : CDBFieldList(ds, efkReadOnly) {
  SetReadOnly(false);
}

CDisableReadOnlyInFields::~CDisableReadOnlyInFields() { SetReadOnly(true); }

}  // namespace DB
