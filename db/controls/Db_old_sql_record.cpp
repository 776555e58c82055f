/*
 * Keeps one row as texts with a parallel byte of flags per column, so the row can be read, changed
 * and turned into SQL after the dataset's cursor has moved on. Typed setters format their value
 * and go through SetDisplayValue, which decides whether a write counts as a change; SetNull and
 * SetBlobValueByName set the flags themselves. Typed getters run the text through the column's
 * description and then parse it. Clear or SetValues must have filled the texts and flags before a
 * column is accessed by index. Blob values live in a cache of their own, beside the texts.
 */
#include "db/controls/Db_old_sql_record.h"

#include "base/Btl_str_utilitiesw.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_recordid.h"

namespace DB_OLD {

using namespace Data::Db;
using System::Sysutils::FloatToStr;
using System::Sysutils::IntToStr;
using System::Sysutils::StrToInt;
using System::Sysutils::StrToInt64;

// ---------------------------------------------------------------------------
ASQL_Record::ASQL_Record(const ASQL_Record& other) : fDirty(other.fDirty), fFlags(other.fFlags), fBlobs(other.fBlobs) {
  // The pointer is left out of the initializer list on purpose: it must point into this record's
  // own store. A copied pointer would make two records share one list and dangle once the source
  // is destroyed.
  if (other.fValues) {
    InitValues();
    fValues->Assign(other.fValues);
  }
}

ASQL_Record& ASQL_Record::operator=(const ASQL_Record& other) {
  if (this == &other) return *this;
  fDirty = other.fDirty;
  fFlags = other.fFlags;
  fBlobs = other.fBlobs;
  if (other.fValues) {
    // An existing list is kept and refilled; a new one is made only when this record had none.
    InitValues();
    fValues->Assign(other.fValues);
  } else {
    // The pointer and the store are dropped together, since fValues would otherwise point to a
    // destroyed list.
    fValues = nullptr;
    fValueStore.reset();
  }
  return *this;
}

ASQL_Record::~ASQL_Record() = default;

void ASQL_Record::InitValues() {
  // The check matters because emplace destroys a list that is already there, and its texts with
  // it.
  if (!fValues) fValues = &fValueStore.emplace();
}

void ASQL_Record::Clear() {
  InitValues();
  fDirty = false;
  fValues->Clear();
  TDataSet* ds = GetDataSet();
  const int n = ds ? ds->FieldCount() : 0;
  // A zero byte means neither dirty nor null. A cleared column is thus empty but not null, and its
  // SQL literal is that of an empty text until SetNull is called.
  fFlags.assign(size_t(n), char(0));
  for (int i = 0; i < n; ++i) fValues->Add(UnicodeString());
}

void ASQL_Record::SetValues(TDataSet* dataSet) {
  InitValues();
  fDirty = false;
  // DoSetValues appends, so texts and flags have to be emptied first; otherwise a second read
  // would put the new row behind the old one.
  fFlags.clear();
  fValues->Clear();
  DoSetValues(dataSet);
}

void ASQL_Record::DoSetValues(TDataSet* dataSet) {
  TDataSet* ds = dataSet ? dataSet : GetDataSet();
  if (!ds) return;
  InitValues();
  const int n = ds->FieldCount();
  fValues->SetCapacity(fValues->Count() + n);
  fFlags.reserve(fFlags.size() + size_t(n));
  for (int i = 0; i < n; ++i) {
    TField* f = ds->Fields(i);
    // Display texts follow the locale at the time of reading: 3.5 is stored as "3,5" under a
    // decimal comma.
    fValues->Add(DB::IsBlob(f) ? f->AsString() : f->DisplayText());
    // The flag is pushed in step with the text so both share one index. It is needed because null
    // and empty columns have the same empty text.
    fFlags.push_back(f->IsNull() ? kNull : char(0));
  }
}

UTL::GAutoPtr<AField> ASQL_Record::GetField(int) const { return UTL::GAutoPtr<AField>(); }

UTL::GAutoPtr<AField> ASQL_Record::CheckFieldByName(const UnicodeString& name) const {
  UTL::GAutoPtr<AField> d = GetFieldByName(name);
  if (d.IsNull()) throw EDatabaseError(u"Field '" + name + u"' not found");
  return d;
}

void ASQL_Record::SetDirtys(bool dirty) {
  fDirty = dirty;
  // Only the dirty bit changes; the null bit of each column survives.
  for (char& b : fFlags) b = dirty ? char(b | kFieldDirty) : char(b & ~kFieldDirty);
}

// The index must be below the number of columns loaded, as the flag byte is accessed without a
// range check.
void ASQL_Record::MarkDirty(int index) {
  fDirty = true;
  fFlags[size_t(index)] |= kFieldDirty;
}

void ASQL_Record::SetNullFlag(int index, bool null) {
  char& b = fFlags[size_t(index)];
  b = null ? char(b | kNull) : char(b & ~kNull);
}

void ASQL_Record::PutText(int index, const UnicodeString& text) { fValues->SetStrings(index, text); }

void ASQL_Record::SetNull(int index) {
  // A column that is null already stays clean, so repeated calls cause no update.
  if (IsNull(index)) return;
  MarkDirty(index);
  SetNullFlag(index, true);
  // The text is emptied along with setting the flag, so that a later write of an empty text finds
  // both in agreement and counts as no change.
  PutText(index, UnicodeString());
}

bool ASQL_Record::IsNullByName(const UnicodeString& name) const { return IsNull(GetIndex(name)); }
void ASQL_Record::SetNullByName(const UnicodeString& name) { SetNull(GetIndex(name)); }

UnicodeString ASQL_Record::GetDisplayValue(int index) const { return fValues->Strings(index); }

void ASQL_Record::SetDisplayValue(int index, const UnicodeString& text) {
  const UnicodeString old = fValues->Strings(index);
  // Empty into null compares true with true and does not count. Empty into an empty non-null
  // column compares false with true and counts, though the text stays the same. "1" over "1" does
  // not count.
  const bool counts = old != text || IsNull(index) != text.IsEmpty();
  if (!counts) return;
  MarkDirty(index);
  // A counted write leaves the column non-null even when the text is empty, so "" over "1" gives
  // an empty value; only SetNull gives NULL.
  SetNullFlag(index, false);
  PutText(index, text);
}

UnicodeString ASQL_Record::GetDisplayValueByName(const UnicodeString& name) const {
  return GetDisplayValue(GetIndex(name));
}
void ASQL_Record::SetDisplayValueByName(const UnicodeString& name, const UnicodeString& text) {
  SetDisplayValue(GetIndex(name), text);
}

UnicodeString ASQL_Record::GetValue(int index) const {
  UTL::GAutoPtr<AField> d = GetField(index);
  const UnicodeString text = GetDisplayValue(index);
  // Without a description the raw text is returned. Unlike GetValueByName, an empty number stays
  // empty here.
  return d.IsNull() ? text : d->ConvertDisplayValue(text);
}

UnicodeString ASQL_Record::GetValueByName(const UnicodeString& name) const {
  UTL::GAutoPtr<AField> d = CheckFieldByName(name);
  const int index = d->getIndex();
  UnicodeString v = d->ConvertDisplayValue(GetDisplayValue(index));
  // The test comes after the conversion, so it sees the converted text. ftCurrency is not in the
  // list and keeps its empty text.
  if (v.IsEmpty()) {
    switch (d->getDataType()) {
      case ftSmallint:
      case ftInteger:
      case ftWord:
      case ftBoolean:
      case ftFloat:
      case ftBCD:
      case ftLargeint:
        return u"0";
      default:
        break;
    }
  }
  return v;
}

void ASQL_Record::SetValueByName(const UnicodeString& name, const UnicodeString& text) {
  SetDisplayValueByName(name, text);
}

int64_t ASQL_Record::GetIDValue(int index) const {
  const UnicodeString v = GetValue(index);
  // StrToInt64 raises on an empty text, so null and empty columns are caught before it.
  return v.IsEmpty() ? 0 : StrToInt64(v);
}
void ASQL_Record::SetIDValue(int index, int64_t id) { SetDisplayValue(index, IntToStr(id)); }
int64_t ASQL_Record::GetIDValueByName(const UnicodeString& name) const {
  const UnicodeString v = GetValueByName(name);
  // Numeric columns listed in GetValueByName arrive here as "0"; the check serves the other types,
  // such as text or currency.
  return v.IsEmpty() ? 0 : StrToInt64(v);
}
void ASQL_Record::SetIDValueByName(const UnicodeString& name, int64_t id) { SetDisplayValueByName(name, IntToStr(id)); }

int ASQL_Record::GetIntValue(int index) const {
  const UnicodeString v = GetValue(index);
  return v.IsEmpty() ? 0 : StrToInt(v);
}
void ASQL_Record::SetIntValue(int index, int value) { SetDisplayValue(index, IntToStr(value)); }
void ASQL_Record::SetIntValue(int index, int64_t value) { SetDisplayValue(index, IntToStr(value)); }
int ASQL_Record::GetIntValueByName(const UnicodeString& name) const {
  const UnicodeString v = GetValueByName(name);
  // StrToInt raises for a number beyond 32 bits, so a text like "5000000000" has to be read with
  // GetInt64ValueByName.
  return v.IsEmpty() ? 0 : StrToInt(v);
}
int64_t ASQL_Record::GetInt64ValueByName(const UnicodeString& name) const {
  const UnicodeString v = GetValueByName(name);
  return v.IsEmpty() ? 0 : StrToInt64(v);
}
void ASQL_Record::SetIntValueByName(const UnicodeString& name, int value) {
  SetDisplayValueByName(name, IntToStr(value));
}
void ASQL_Record::SetIntValueByName(const UnicodeString& name, int64_t value) {
  SetDisplayValueByName(name, IntToStr(value));
}
void ASQL_Record::SetIntValueByName(const UnicodeString& name, bool value) {
  // The change rule compares texts: "1" over an integer column's "1" is no change, but over a
  // boolean column that was read as "True" it is one.
  SetDisplayValueByName(name, value ? u"1" : u"0");
}

double ASQL_Record::GetFloatValue(int index) const {
  const UnicodeString v = GetValue(index);
  return v.IsEmpty() ? 0.0 : BTL::ToDouble(v);
}
void ASQL_Record::SetFloatValue(int index, double value) { SetDisplayValue(index, FloatToStr(value)); }
double ASQL_Record::GetFloatValueByName(const UnicodeString& name) const {
  const UnicodeString v = GetValueByName(name);
  return v.IsEmpty() ? 0.0 : BTL::ToDouble(v);
}
void ASQL_Record::SetFloatValueByName(const UnicodeString& name, double value) {
  SetDisplayValueByName(name, FloatToStr(value));
}

UnicodeString ASQL_Record::GetBlobValueByName(const UnicodeString& name) {
  auto it = fBlobs.find(name);
  // A value once read or set is served from here, so later changes in the dataset are not seen.
  if (it != fBlobs.end()) return it->second;
  TDataSet* ds = GetDataSet();
  if (!ds) return UnicodeString();
  // Locate moves the cursor; the guard is made first and puts the dataset back on its row
  // whichever way the function is left.
  DB::CBookmarkProtector guard(ds, true);
  // A row that is not found is not cached, so a later call looks again.
  if (!Locate(ds)) return UnicodeString();
  const UnicodeString text = System::VarToStr(ds->FieldByName(name)->AsVariant());
  fBlobs[name] = text;
  return text;
}

void ASQL_Record::SetBlobValueByName(const UnicodeString& name, const UnicodeString& text) {
  // The comparison loads the stored value when it is not cached yet. For a record without a row
  // that value is empty, so writing an empty text there changes nothing.
  if (GetBlobValueByName(name) == text) return;
  // An unknown name raises here, before any flag or cache entry is touched.
  const int index = GetIndex(name);
  MarkDirty(index);
  SetNullFlag(index, false);
  fBlobs[name] = text;
}

int ASQL_Record::GetIndex(const UnicodeString& name) const { return CheckFieldByName(name)->getIndex(); }
TFieldType ASQL_Record::GetDataType(const UnicodeString& name) const { return CheckFieldByName(name)->getDataType(); }
TFieldKind ASQL_Record::GetFieldKind(const UnicodeString& name) const { return CheckFieldByName(name)->getFieldKind(); }

UnicodeString ASQL_Record::GetUpdateStringByName(const UnicodeString& name) const {
  UTL::GAutoPtr<AField> d = CheckFieldByName(name);
  const int index = d->getIndex();
  // The null flag decides and not the text, so a column that holds the word NULL is still written
  // as a quoted value.
  if (IsNull(index)) return u"NULL";
  return d->GetSQLLiteral(GetDisplayValue(index));
}

UnicodeString ASQL_Record::getDebug() const {
  UnicodeString s;
  if (!fValues) return s;
  for (int i = 0; i < fValues->Count(); ++i) {
    UTL::GAutoPtr<AField> d = GetField(i);
    if (i) s += u",";
    if (d.IsNull()) {
      s += u"[=" + fValues->Strings(i) + u"]";
      continue;
    }
    // Null and empty columns look alike here, and texts are not escaped: [X=3,5] contains a comma
    // itself. The dump is for reading, not for parsing.
    s += u"[" + d->getFieldName() + u"=" + fValues->Strings(d->getIndex()) + u"]";
  }
  return s;
}

// The pointer stays owned by the record and dies with it, or when a record without values is
// assigned.
TStrings* ASQL_Record::getValues() const { return fValues; }
int ASQL_Record::getValueCount() const { return fValues ? fValues->Count() : 0; }

// ---------------------------------------------------------------------------
CSQL_Record::CSQL_Record(TDataSet* dataSet, bool read) : fDataSet(dataSet) {
  InitValues();
  // The dataset must be open before either branch below, since both go by its fields. Virtual
  // calls made in this constructor reach this class's versions, not those of a derived class.
  if (fDataSet && !fDataSet->Active()) fDataSet->Open();
  if (read)
    SetValues(nullptr);
  else
    Clear();
}

CSQL_Record& CSQL_Record::operator=(const CSQL_Record& other) {
  // The dataset pointer is shared while the texts are copied, so the dataset must outlive both
  // records.
  fDataSet = other.fDataSet;
  ASQL_Record::operator=(other);
  return *this;
}

CSQL_Record& CSQL_Record::operator=(const ASQL_Record& other) {
  // Names are afterwards looked up in the dataset that stayed, while the texts keep the order of
  // the source; both need the same column order.
  ASQL_Record::operator=(other);
  return *this;
}

// With this result GetBlobValueByName returns empty for a blob that is not cached. A derived class
// that knows its key overrides it.
bool CSQL_Record::Locate(TDataSet*) { return false; }

// Needs a dataset, so a default-constructed record cannot describe its columns.
UTL::GAutoPtr<AField> CSQL_Record::GetField(int index) const { return AField::NewField(fDataSet->Fields(index)); }

UTL::GAutoPtr<AField> CSQL_Record::GetFieldByName(const UnicodeString& name) const {
  return AField::NewField(fDataSet->FieldByName(name));
}

}  // namespace DB_OLD
