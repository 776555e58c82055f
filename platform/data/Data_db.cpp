/*
 * Implements a dataset that shows a sliding window of rows through record buffers, the data
 * sources and links that carry its events to listeners, and a list of query parameters. Opening,
 * moving, posting and filtering follow one path: cursor_ is put on a row, GetRecord reads rows
 * into buffers_, and DataEvent passes the change to the TDataSource objects, which hand it to
 * their TDataLink objects. The window (activeRecord_, recordCount_) and cursor_ move separately,
 * so work on the active row is preceded by UpdateCursorPos, and scans that move cursor_ elsewhere
 * are followed by CursorPosChanged. The built-in store finds its rows by id, because positions
 * shift as rows come and go.
 */
#include "platform/data/Data_db.h"

#include <algorithm>
#include <cstring>

#include "platform/data/Data_filter.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strings.h"

namespace Data::Db {

using System::VarToStr;

namespace {

// Calls fn for each element of a copy of the list, which the calls may change. Short lists (all
// but rare ones) are copied onto the stack: data events run for every field change and move.
template <class T, class Fn>
void ForEachOfCopy(const std::vector<T*>& list, Fn fn) {
  // Eight entries still fit on the stack; a ninth sends the whole list to the heap copy below.
  // Only pointers are copied, so an entry taken off the list by an earlier call is still visited.
  constexpr size_t kLocal = 8;
  if (list.size() <= kLocal) {
    T* local[kLocal];
    const size_t n = list.size();
    std::copy(list.begin(), list.end(), local);
    for (size_t i = 0; i < n; ++i) fn(local[i]);
    return;
  }
  const std::vector<T*> copy(list);
  for (T* item : copy) fn(item);
}

// Null and Empty both count as having no value, for searches and for GetFieldData's result.
bool IsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

// One static Null lets RowValue return a reference even where no stored value exists.
const Variant& NullValue() {
  static const Variant null = Variant::Null();
  return null;
}

bool IsTextVariant(const Variant& v) {
  System::TVarType t = v.VType();
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

// A bookmark is the eight raw bytes of the row id, so it still finds its row after others were
// inserted or removed before it, which a position would not.
TBookmark IdBookmark(int64_t id) {
  TBookmark b;
  b.SetLength(int(sizeof id));
  std::memcpy(&b[0], &id, sizeof id);
  return b;
}

// A bookmark of any other length gives 0, the id that RowIndex treats as no row.
int64_t BookmarkId(const TBookmark& b) {
  if (b.Length() != int(sizeof(int64_t))) return 0;
  int64_t id;
  std::memcpy(&id, &b[0], sizeof id);
  return id;
}

}  // namespace

// A clear key matches just a clear field. Text on either side makes both compare as strings; other
// types compare by value, with their text as the fallback.
bool LocateKeyMatches(const Variant& fieldValue, const Variant& key, TLocateOptions options) {
  if (IsClear(key) || IsClear(fieldValue)) return IsClear(key) && IsClear(fieldValue);
  if (IsTextVariant(key) || IsTextVariant(fieldValue)) {
    UnicodeString a = VarToStr(fieldValue), b = VarToStr(key);
    if (options.Contains(loCaseInsensitive)) {
      a = a.UpperCase();
      b = b.UpperCase();
    }
    // The field must begin with the key: with loPartialKey the key 'Sm' finds 'Smith', but the key
    // 'Smith' does not find 'Sm'. SubString counts from 1.
    if (options.Contains(loPartialKey)) return a.Length() >= b.Length() && a.SubString(1, b.Length()) == b;
    return a == b;
  }
  try {
    // By value: an integer key finds a largeint or float field value.
    return System::Variants::VarCompareValue(fieldValue, key) == System::vrEqual;
  } catch (const Exception&) {
    // Types that cannot be compared by value are compared as text, so one odd value does not end
    // the whole search.
    return VarToStr(fieldValue) == VarToStr(key);
  }
}

// What a TRecordBuffer points to when the base class allocated it. While own is false the values
// are read from rows_ through id and pos, so showing a record copies no values; the first write to
// a data field turns the buffer into an edited copy.
struct TDataSet::RowBuffer {
  int64_t id = 0;          // the row shown
  int pos = -1;            // its position when it was read
  bool own = false;        // values holds an edited copy
  std::vector<Variant> values;
  // Calculated and lookup values, indexed by a field's calcSlot_. They are kept apart from values
  // because rows_ does not store them.
  std::vector<Variant> calc;
  TBookmarkFlag flag = bfCurrent;
  int64_t bookmarkId = 0;  // inserted records: the row they go before
};

// A stream over a blob value; written back when freed.
class TDataSet::BlobStream : public System::Classes::TBytesStream {
 public:
  // bmWrite starts with an empty stream; the other modes start with the field's present content,
  // so part of it can be changed.
  BlobStream(TField* field, TBlobStreamMode mode)
      : TBytesStream(mode == bmWrite ? System::TBytes() : Content(field)), field_(field), mode_(mode) {}
  // In any mode but bmRead the bytes are stored when the stream is freed, even if nothing was
  // written: a bmWrite stream freed untouched empties the field. The field must outlive the
  // stream.
  ~BlobStream() override {
    if (mode_ == bmRead) return;
    // A destructor is noexcept by default, so an exception that left it would end the program.
    try {
      System::TBytes b = Bytes();
      if (IsText(field_)) {
        field_->SetAsString(TextOf(field_, b));
      } else if (b.Length() == 0) {
        // An empty result in a non-text blob clears the field; it is not stored as a value of zero
        // bytes.
        field_->Clear();
      } else {
        field_->SetAsBytes(b);
      }
    } catch (const Exception&) {
      // CreateBlobStream checked the dataset was editing; a field that refuses the value
      // keeps the old one.
    }
  }

  static bool IsText(TField* field) { return dynamic_cast<TMemoField*>(field) != nullptr; }
  // A wide memo carries UTF-16, a memo UTF-8.
  static System::TBytes TextBytes(TField* field, const UnicodeString& s) {
    System::TBytes b;
    if (field->DataType() == ftWideMemo) {
      // Two bytes for each UTF-16 unit: 'abc' takes 6 bytes.
      b.SetLength(s.Length() * 2);
      // An empty array has no element 0 to take the address of, so empty text skips the copy.
      if (s.Length()) std::memcpy(&b[0], s.c_str(), size_t(s.Length()) * 2);
      return b;
    }
    const System::UTF8String u(s);
    b.SetLength(u.Length());
    if (u.Length()) std::memcpy(&b[0], u.c_str(), size_t(u.Length()));
    return b;
  }
  // Reverses TextBytes. For a wide memo an odd last byte is dropped: 7 bytes give 3 characters.
  static UnicodeString TextOf(TField* field, const System::TBytes& b) {
    if (field->DataType() == ftWideMemo) {
      std::u16string s(size_t(b.Length() / 2), u'\0');
      if (!s.empty()) std::memcpy(s.data(), &b[0], s.size() * 2);
      return UnicodeString(std::u16string_view(s));
    }
    return b.Length() ? UnicodeString(System::UTF8String(std::string_view(reinterpret_cast<const char*>(&b[0]), size_t(b.Length()))))
                      : UnicodeString();
  }

 private:
  static System::TBytes Content(TField* field) {
    return IsText(field) ? TextBytes(field, field->AsString()) : field->AsBytes();
  }
  TField* field_;
  TBlobStreamMode mode_;
};

// Gives callers the same encoding that BlobStream uses, so both produce equal bytes for equal
// text.
System::TBytes TDataSet::BlobBytesOf(TField* field, const UnicodeString& text) {
  return BlobStream::TextBytes(field, text);
}

// ---------------------------------------------------------------------------
TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  Destroying();
  // Walks a copy because SetDataSet erases the source from sources_. This comes before the buffers
  // are freed, since detaching a source from an active dataset recomputes the buffer count and may
  // resize buffers_.
  for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->SetDataSet(nullptr);
  // Buffers of a subclass's own are its to free (it closes in its destructor).
  if (baseBuffers_)
    for (TRecordBuffer b : buffers_) delete static_cast<RowBuffer*>(b);
  buffers_.clear();
  // The fields are not deleted here, just unlinked, so one that outlives the dataset keeps no
  // pointer to it.
  for (TField* f : fields_) f->dataSet_ = nullptr;
  fields_.clear();
}

void TDataSet::DatabaseError(const UnicodeString& message) const { DatabaseError(message, this); }

// Callers rely on this not returning: several index rows_ right after a failed check. A named
// component is put in front, as in 'Orders: No Records'.
void TDataSet::DatabaseError(const UnicodeString& message, const TComponent* component) {
  throw EDatabaseError(component && !component->Name().IsEmpty() ? component->Name() + u": " + message : message);
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError(u"Cannot modify a read-only dataset");
}

// ---------------------------------------------------------------------------
// Fields.
int TFields::Count() const { return dataSet_->FieldCount(); }
// TFields holds no list of its own. Calls go to the dataset, so an index stays good only until the
// dataset's fields change.
TField* TFields::Fields(int index) const { return dataSet_->Fields(index); }
int TFields::IndexOf(TField* field) const {
  for (int i = 0; i < Count(); ++i)
    if (dataSet_->Fields(i) == field) return i;
  return -1;
}
TField* TFields::FindField(const UnicodeString& name) const { return dataSet_->FindField(name); }
TField* TFields::FieldByName(const UnicodeString& name) const { return dataSet_->FieldByName(name); }

TField* TDataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) throw System::Classes::EListError(u"List index out of bounds");
  return fields_[size_t(index)];
}

// Names compare without regard to case and the first match wins; nullptr means there is none.
// FieldByName is the variant that throws.
TField* TDataSet::FindField(const UnicodeString& name) const {
  for (TField* f : fields_)
    if (f->FieldName().CompareIC(name) == 0) return f;
  return nullptr;
}

TField* TDataSet::FieldByName(const UnicodeString& name) const {
  TField* f = FindField(name);
  if (!f) DatabaseError(u"Field '" + name + u"' not found");
  return f;
}

// Field numbers start at 1 and are assigned by BindFields from the order of the definitions.
// Calculated and lookup fields are passed over.
TField* TDataSet::FieldByNumber(int fieldNo) const {
  for (TField* f : fields_)
    if (f->FieldKind() == fkData && f->FieldNo() == fieldNo) return f;
  return nullptr;
}

// The list follows the order of the names. An unknown name throws, leaving in the list the fields
// found before it.
void TDataSet::GetFieldList(std::vector<TField*>& list, const UnicodeString& fieldNames) const {
  list.clear();
  for (const UnicodeString& n : SplitFieldNames(fieldNames)) list.push_back(FieldByName(n));
}

void TDataSet::GetFieldNames(System::Classes::TStrings* list) const {
  list->Clear();
  for (TField* f : fields_) list->Add(f->FieldName());
}

// One name gives that field's plain value; otherwise the result is a variant array in the order of
// the names. SetFieldValues takes the same two shapes.
Variant TDataSet::FieldValues(const UnicodeString& fieldNames) const {
  std::vector<TField*> list;
  GetFieldList(list, fieldNames);
  if (list.size() == 1) return list[0]->AsVariant();
  std::vector<Variant> values;
  for (TField* f : list) values.push_back(f->AsVariant());
  return System::Variants::VarArrayOf(values.data(), int(values.size()));
}

void TDataSet::SetFieldValues(const UnicodeString& fieldNames, const Variant& value) {
  std::vector<TField*> list;
  GetFieldList(list, fieldNames);
  if (list.size() == 1) {
    list[0]->SetAsVariant(value);
    return;
  }
  // Elements are taken from the array's own low bound: with bound 1 the first field gets element
  // 1. Fields are set in turn, so a refused value leaves the earlier ones changed.
  int lo = value.ArrayLowBound(1);
  for (size_t i = 0; i < list.size(); ++i) list[i]->SetAsVariant(value.GetElement(lo + int(i)));
}

// The caller owns the stream. The state is checked here because BlobStream's destructor, which
// stores the bytes, swallows exceptions and could not report a dataset that is not being edited.
System::Classes::TStream* TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  if (mode != bmRead && state_ != dsEdit && state_ != dsInsert) DatabaseError(u"Dataset not in edit or insert mode");
  return new BlobStream(field, mode);
}

System::TMetaClass* TDataSet::GetFieldClass(TFieldType type) { return FieldClassOf(type); }

System::TMetaClass* TDataSet::GetFieldClass(TFieldDef* def) { return GetFieldClass(def->DataType); }

void TDataSet::CreateFields() {
  // With acExclusive an existing field list is taken as complete and nothing is added to it.
  if (!fields_.empty() && fieldOptions_.AutoCreateMode == acExclusive) return;
  bool any = false;
  for (int i = 0; i < fieldDefs_.Count(); ++i) {
    const TFieldDef& d = fieldDefs_.Items(i);
    // A field that already exists under this name, in any case, is kept in place of a new one.
    if (FindField(d.Name)) continue;
    d.CreateField(this);
    any = true;
  }
  // This flag makes CloseCursor destroy the field list, to be built anew on the next opening.
  if (any && fields_.size() == size_t(fieldDefs_.Count())) defaultFields_ = true;
}

// With binding true, ties fields to the definitions and lays out the calculated ones; with false,
// gives the slots back. It runs after every opening of the cursor, because numbers, slots and
// offsets depend on the current fields.
void TDataSet::BindFields(bool binding) {
  calcCount_ = 0;
  calcFieldsSize_ = 0;
  internalCalc_ = false;
  for (TField* f : fields_) {
    f->lookupList_.reset();
    f->offset_ = 0;
    if (!binding) {
      f->calcSlot_ = -1;
      continue;
    }
    if (f->FieldKind() == fkData) {
      int d = fieldDefs_.IndexOf(f->FieldName());
      // A data field without a definition makes the opening fail here, before any record is read.
      if (d < 0) DatabaseError(u"Field '" + f->FieldName() + u"' not found");
      // Numbers are 1-based, so 0 can mean unbound; readers subtract 1 to get the column in a
      // row's values.
      f->fieldNo_ = d + 1;
      f->calcSlot_ = -1;
    } else if (f->FieldKind() == fkAggregate) {
      f->calcSlot_ = -1;
    } else {
      f->fieldNo_ = 0;
      f->calcSlot_ = calcCount_++;
      f->offset_ = calcFieldsSize_;
      // One extra byte is counted for each value. Two fields with data sizes 4 and 8 get offsets 0
      // and 5, and the total becomes 14.
      calcFieldsSize_ += 1 + f->DataSize();
      if (f->FieldKind() == fkInternalCalc) internalCalc_ = true;
    }
  }
}

// Relies on a field's destructor taking it out of fields_; otherwise the loop would delete the
// same pointer again.
void TDataSet::DestroyFields() {
  while (!fields_.empty()) delete fields_.back();
  defaultFields_ = false;
}

// ---------------------------------------------------------------------------
// Opening and closing.
void TDataSet::PrepareFields() {
  fieldDefs_.SetUpdated(true);
  // Creation must precede binding, so that fields made here get their numbers and slots too.
  if (fields_.empty() || fieldOptions_.AutoCreateMode != acExclusive) CreateFields();
  BindFields(true);
}

void TDataSet::OpenCursor() {
  // Runs first, so that definitions it fills in are there when PrepareFields creates and binds
  // fields.
  InternalOpen();
  PrepareFields();
  // Must be set before the buffers are sized: while it is false, SetBufferCount notes the number
  // and allocates nothing.
  cursorOpen_ = true;
  int want = bufferCount_;
  // The count may have been set while the dataset was closed. Zeroing it makes SetBufferCount see
  // a change and allocate.
  bufferCount_ = 0;
  buffers_.clear();
  SetBufferCount(std::max(1, want));
  UpdateBufferCount();
}

void TDataSet::CloseCursor() {
  for (TRecordBuffer& b : buffers_) FreeRecordBuffer(b);
  buffers_.clear();
  ClearBuffers();
  // The parsed filter was built by looking up fields, so it is dropped before the fields can be
  // destroyed. SetActive parses the text again on the next opening.
  filterExpr_.reset();
  cursorOpen_ = false;
  InternalClose();
  BindFields(false);
  if (defaultFields_) DestroyFields();
}

void TDataSet::SetActive(bool v) {
  if (v == Active()) return;
  if (v) {
    DoBeforeOpen();
    try {
      OpenCursor();
      // Parsed inside the guard: a faulty filter text closes the cursor again and the exception
      // goes to the caller.
      if (filtered_) ParseFilter(filterText_, filterOptions_, filterExpr_);
    } catch (...) {
      if (cursorOpen_) CloseCursor();
      throw;
    }
    // Set directly and not through SetState, so that listeners hear of the new state only once the
    // buffers hold records.
    state_ = dsBrowse;
    modified_ = false;
    ClearBuffers();
    InternalFirst();
    GetNextRecord();
    GetNextRecords();
    // Reading the first record cleared bof_ in ActivateBuffers, yet a dataset just opened stands
    // at its start.
    bof_ = true;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    Fire(afterOpen_);
    if (!IsEmpty()) DoAfterScroll();
  } else {
    Fire(beforeClose_);
    // Listeners learn that the dataset is inactive while buffers and fields still exist;
    // CloseCursor then frees them.
    SetState(dsInactive);
    CloseCursor();
    DataEvent(deDataSetChange);
    Fire(afterClose_);
  }
}

// ---------------------------------------------------------------------------
// States and events.
void TDataSet::SetState(TDataSetState s) {
  if (s == state_) return;
  state_ = s;
  // A real change of state begins with an unmodified record. Setting the same state again returns
  // above and keeps the flag.
  modified_ = false;
  DataEvent(deUpdateState);
}

// Points field reads at another buffer for a while, without telling listeners. Calls nest, as the
// former buffer is pushed on a stack. Each call needs one RestoreState with the returned state, on
// the exception path as well.
TDataSetState TDataSet::SetTempState(TDataSetState s, TRecordBuffer buffer) {
  TDataSetState old = state_;
  tempStack_.push_back(tempBuffer_);
  state_ = s;
  tempBuffer_ = buffer;
  return old;
}

// Undoes the latest SetTempState, so nested calls must be restored in reverse order.
void TDataSet::RestoreState(TDataSetState s) {
  state_ = s;
  if (!tempStack_.empty()) {
    tempBuffer_ = tempStack_.back();
    tempStack_.pop_back();
  }
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deFieldChange) {
    auto* f = reinterpret_cast<TField*>(info);
    if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc) {
      // Changes to calculated and lookup fields do not count as edits, so they alone do not make
      // CheckBrowseMode post the record.
      modified_ = true;
      bool editing = state_ == dsEdit || state_ == dsInsert;
      // Internally calculated values are refreshed ahead of the ordinary calculated ones, which
      // may read them. OnChange comes last and sees both up to date.
      if (editing && internalCalc_ && f->FieldKind() == fkData) RefreshInternalCalcFields(ActiveBuffer());
      if (autoCalcFields_ && calcCount_ > 0 && editing) GetCalcFields(ActiveBuffer());
    }
    if (f->OnChange()) f->OnChange()(f);
  }
  // Writing back pending input and following the state must work even while controls are disabled.
  // Other events are held back and replaced by one deDataSetChange when controls are enabled
  // again.
  if (ControlsDisabled() && event != deUpdateRecord && event != deUpdateState && event != deCheckBrowseMode) {
    changedWhileDisabled_ = true;
    return;
  }
  ForEachOfCopy(sources_, [&](TDataSource* s) { s->DataEvent(event, info); });
}

void TDataSet::EnableControls() {
  // Calls nest: after two disables only the second enable sends the event. A surplus call with the
  // count at 0 does nothing.
  if (disableCount_ > 0 && --disableCount_ == 0 && changedWhileDisabled_) {
    changedWhileDisabled_ = false;
    DataEvent(deDataSetChange);
  }
}

void TDataSet::InternalHandleException() {}

// ---------------------------------------------------------------------------
// Record buffers.
void TDataSet::SetBufferCount(int count) {
  // While the cursor is open, buffers_ holds bufferCount_ + 1 entries: the window, and a spare at
  // index recordCount_ into which the next record is read.
  count = std::max(1, count);
  if (count == bufferCount_) return;
  if (!cursorOpen_) {
    bufferCount_ = count;
    return;
  }
  if (buffers_.empty()) buffers_.push_back(AllocRecordBuffer());  // the one to read into
  // New buffers go in before the last one: growing from 1 to 3 takes the vector from 2 entries to
  // 4.
  if (count > bufferCount_) {
    while (int(buffers_.size()) < count + 1) buffers_.insert(buffers_.begin() + bufferCount_, AllocRecordBuffer());
    bufferCount_ = count;
    // A larger window is filled with records below first, then with records above if those run
    // out. During an edit or insert nothing is fetched.
    if (state_ == dsBrowse && recordCount_ > 0) {
      GetNextRecords();
      GetPriorRecords();
    }
  } else {
    // The active record stays: buffers go from the front first, then from the end.
    int front = std::max(0, activeRecord_ - (count - 1));
    // With activeRecord_ at 4 and a new count of 3, front is 2: two buffers leave and the active
    // record is then at index 2.
    for (int i = 0; i < front; ++i) {
      FreeRecordBuffer(buffers_.front());
      buffers_.erase(buffers_.begin());
    }
    activeRecord_ -= front;
    recordCount_ = std::max(0, recordCount_ - front);
    while (int(buffers_.size()) > count + 1) {
      FreeRecordBuffer(buffers_[size_t(count)]);
      buffers_.erase(buffers_.begin() + count);
    }
    bufferCount_ = count;
    recordCount_ = std::min(recordCount_, count);
  }
  CursorPosChanged();
}

void TDataSet::UpdateBufferCount() {
  // The window must suit the most demanding link: links asking for 1, 10 and 4 rows give 10. Links
  // that ask for fewer show a part of it, chosen by UpdateRange.
  int want = 1;
  for (TDataSource* s : sources_)
    for (TDataLink* l : s->links_) want = std::max(want, l->bufferCount_);
  SetBufferCount(want);
}

TRecordBuffer TDataSet::ActiveBuffer() const {
  return size_t(activeRecord_) < buffers_.size() ? buffers_[size_t(activeRecord_)] : nullptr;
}

// Decides which buffer a field reads or writes in each state. Filter and calculation states go to
// the buffer under test or being calculated, not the active one; nullptr means there is no record,
// and GetFieldData then reports no value.
TRecordBuffer TDataSet::GetActiveRecordBuffer() const {
  switch (state_) {
    case dsBrowse: return IsEmpty() ? nullptr : ActiveBuffer();
    case dsEdit: case dsInsert: return ActiveBuffer();
    case dsCalcFields: return calcBuffer_;
    case dsInternalCalc: return tempBuffer_ ? tempBuffer_ : calcBuffer_;
    case dsFilter: return tempBuffer_;
    case dsNewValue: case dsOldValue: case dsCurValue:
      return tempBuffer_ ? tempBuffer_ : (IsEmpty() ? nullptr : ActiveBuffer());
    default: return nullptr;
  }
}

// Empties the window but keeps the buffers allocated. Both bof_ and eof_ being true is how an
// empty dataset looks.
void TDataSet::ClearBuffers() {
  recordCount_ = 0;
  activeRecord_ = 0;
  currentRecord_ = -1;
  bof_ = eof_ = true;
}

// Starts a window of one record at buffer 0, which must already hold it.
void TDataSet::ActivateBuffers() {
  recordCount_ = 1;
  activeRecord_ = 0;
  currentRecord_ = 0;
  bof_ = eof_ = false;
}

// Moves pointers, so no record is copied. The target counts after the removal: MoveBuffer(0, 3)
// turns A B C D into B C D A.
void TDataSet::MoveBuffer(int from, int to) {
  if (from == to) return;
  TRecordBuffer b = buffers_[size_t(from)];
  buffers_.erase(buffers_.begin() + from);
  buffers_.insert(buffers_.begin() + to, b);
}

// Brings the store's cursor to the record in a window buffer. currentRecord_ remembers which
// buffer it stands on, so repeated calls cost nothing; that is why code that moves the cursor
// otherwise has to call CursorPosChanged.
void TDataSet::SetCurrentRecord(int index) {
  if (currentRecord_ == index) return;
  TRecordBuffer b = buffers_[size_t(index)];
  switch (GetBookmarkFlag(b)) {
    case bfCurrent: case bfInserted: InternalSetToRecord(b); break;
    // Insert into an empty dataset and Append give the new record these flags, as it has no stored
    // row to go to.
    case bfBOF: InternalFirst(); break;
    case bfEOF: InternalLast(); break;
  }
  currentRecord_ = index;
}

void TDataSet::UpdateCursorPos() {
  if (recordCount_ > 0) SetCurrentRecord(activeRecord_);
}

// Reads the record after the window's last one into the spare buffer. Until the window is full it
// just grows; after that it slides down by one.
bool TDataSet::GetNextRecord() {
  if (recordCount_ > 0) SetCurrentRecord(recordCount_ - 1);
  if (GetRecord(buffers_[size_t(recordCount_)], gmNext, true) != grOK) {
    // The failed read has moved the cursor off the last record, so the remembered position no
    // longer holds.
    CursorPosChanged();
    return false;
  }
  if (recordCount_ == 0) {
    ActivateBuffers();
  } else if (recordCount_ < bufferCount_) {
    ++recordCount_;
  } else {
    // The first buffer goes to the end and becomes the new spare. activeRecord_ drops by one to
    // stay on its record; at 0 it cannot, as that record has left the window. scrollShift_ keeps
    // the total shift for MoveBy.
    MoveBuffer(0, recordCount_);
    activeRecord_ = std::max(0, activeRecord_ - 1);
    --scrollShift_;
  }
  currentRecord_ = recordCount_ - 1;
  return true;
}

bool TDataSet::GetPriorRecord() {
  if (recordCount_ > 0) SetCurrentRecord(0);
  if (GetRecord(buffers_[size_t(recordCount_)], gmPrior, true) != grOK) {
    CursorPosChanged();
    return false;
  }
  if (recordCount_ == 0) {
    ActivateBuffers();
  } else {
    // The spare comes to the front with the new record. In a full window the last buffer thereby
    // turns into the spare, and activeRecord_ moves down with its record as far as the window
    // allows.
    MoveBuffer(recordCount_, 0);
    if (recordCount_ < bufferCount_) {
      ++recordCount_;
      ++activeRecord_;
    } else {
      activeRecord_ = std::min(activeRecord_ + 1, recordCount_ - 1);
      ++scrollShift_;
    }
  }
  currentRecord_ = 0;
  return true;
}

int TDataSet::GetNextRecords() {
  int n = 0;
  while (recordCount_ < bufferCount_ && GetNextRecord()) ++n;
  return n;
}

int TDataSet::GetPriorRecords() {
  int n = 0;
  while (recordCount_ < bufferCount_ && GetPriorRecord()) ++n;
  return n;
}

void TDataSet::Resync(TResyncModes mode) {
  // Builds the window anew around the row at the cursor, so callers place the cursor first.
  // Without rmExact a row that cannot be read is replaced by the next one, or failing that the
  // prior one; if there is none, the dataset is shown as empty.
  TRecordBuffer spare = buffers_[size_t(recordCount_)];
  if (mode.Contains(rmExact)) {
    CursorPosChanged();
    if (GetRecord(spare, gmCurrent, true) != grOK) DatabaseError(u"Record not found or changed by another user");
  } else if (GetRecord(spare, gmCurrent, false) != grOK && GetRecord(spare, gmNext, false) != grOK &&
             GetRecord(spare, gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange);
    return;
  }
  // The number of records wanted above the current one. With 7 buffers rmCenter asks for 3;
  // otherwise the active record keeps its row in the window.
  int count = mode.Contains(rmCenter) ? (bufferCount_ - 1) / 2 : activeRecord_;
  MoveBuffer(recordCount_, 0);
  ActivateBuffers();
  try {
    while (count > 0 && GetPriorRecord()) --count;
    // Near either end the window would stay partly empty, so it is filled from below and then with
    // whatever is left above.
    GetNextRecords();
    GetPriorRecords();
  } catch (...) {
    // The old window is already gone at this point, so listeners have to redraw even though the
    // call fails.
    DataEvent(deDataSetChange);
    throw;
  }
  DataEvent(deDataSetChange);
}

void TDataSet::InitRecord(TRecordBuffer buffer) {
  // This empties the calculated values, so ClearCalcFields follows to make the slots. The
  // bfInserted flag is a default that Insert or Append may replace.
  InternalInitRecord(buffer);
  ClearCalcFields(buffer);
  SetBookmarkFlag(buffer, bfInserted);
}

void TDataSet::GetCalcFields(TRecordBuffer buffer) {
  if (calcCount_ == 0 || !buffer) return;
  TDataSetState old = state_;
  // Saved along with the state, so that a calculation started within another one returns to its
  // own buffer.
  TRecordBuffer oldCalc = calcBuffer_;
  state_ = dsCalcFields;
  calcBuffer_ = buffer;
  try {
    CalculateFields(buffer);
  } catch (...) {
    state_ = old;
    calcBuffer_ = oldCalc;
    throw;
  }
  state_ = old;
  calcBuffer_ = oldCalc;
}

void TDataSet::CalculateFields(TRecordBuffer buffer) {
  ClearCalcFields(buffer);
  // Lookup fields come before the event, so that its handler can read them.
  for (TField* f : fields_)
    if (f->FieldKind() == fkLookup) f->CalcLookupValue();
  DoOnCalcFields();
}

// Applies the parsed expression and then the event handler, which is asked only about records the
// expression accepted. With neither set, the record passes.
bool TDataSet::RecordAccepted(TRecordBuffer buffer) {
  // The buffer's stored values, read without copying them into Variants.
  class StoredRow final : public TFilterRow {
   public:
    StoredRow(const TDataSet& ds, const RowBuffer* rb) : ds_(ds), rb_(rb) {}
    TFilterValue Read(const TField* f) const override {
      // A field of another dataset, a calculated one or an unbound one has no stored column here
      // and gives a default TFilterValue.
      if (f->DataSet() != &ds_ || f->FieldKind() != fkData || f->calcSlot_ >= 0 || f->FieldNo() < 1) return {};
      const Variant& v = ds_.RowValue(rb_, f->FieldNo() - 1);
      TFilterValue out;
      switch (v.VType()) {
        case System::varEmpty: case System::varNull: out.kind = TFilterValue::Clear; break;
        case System::varInteger: out.kind = TFilterValue::Number; out.number = v.RawData().VInteger; break;
        case System::varInt64: out.kind = TFilterValue::Number; out.number = double(v.RawData().VInt64); break;
        case System::varDouble: out.kind = TFilterValue::Number; out.number = v.RawData().VDouble; break;
        default:
          if (const UnicodeString* text = v.WideText()) {
            out.kind = TFilterValue::Text;
            // A view into the stored string: it must not be used after that value changes or goes
            // away.
            out.text = text->view();
          }
          break;
      }
      return out;
    }

   private:
    const TDataSet& ds_;
    const RowBuffer* rb_;
  };
  // Field reads made by the expression or the handler now see this buffer in place of the active
  // record.
  TDataSetState old = SetTempState(dsFilter, buffer);
  bool accept = true;
  try {
    if (filterExpr_) {
      if (FilterReadsStoredValues() && buffer) {
        StoredRow row(*this, static_cast<const RowBuffer*>(buffer));
        accept = filterExpr_->Evaluate(&row);
      } else {
        accept = filterExpr_->Evaluate();
      }
    }
    if (accept && onFilterRecord_) onFilterRecord_(this, accept);
  } catch (...) {
    RestoreState(old);
    throw;
  }
  RestoreState(old);
  return accept;
}

// ---------------------------------------------------------------------------
// Moving.
void TDataSet::First() {
  // Posts or cancels a pending edit before its buffer is thrown away.
  CheckBrowseMode();
  DoBeforeScroll();
  int oldCount = recordCount_;
  ClearBuffers();
  try {
    InternalFirst();
    GetNextRecord();
    GetNextRecords();
  } catch (...) {
    bof_ = true;
    DataEvent(deDataSetChange);
    throw;
  }
  // Reading the first record cleared this flag in ActivateBuffers.
  bof_ = true;
  EndWindowMove(oldCount);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  int oldCount = recordCount_;
  ClearBuffers();
  try {
    // Puts the cursor past the last row, so the window fills upwards. Each record read in front
    // pushes activeRecord_ along, and it stays on the last record.
    InternalLast();
    GetPriorRecord();
    GetPriorRecords();
  } catch (...) {
    eof_ = true;
    DataEvent(deDataSetChange);
    throw;
  }
  eof_ = true;
  EndWindowMove(oldCount);
  DoAfterScroll();
}

// A window of one buffer that still holds one record only scrolled; anything else changed.
void TDataSet::EndWindowMove(int oldCount) {
  if (bufferCount_ == 1 && oldCount == recordCount_)
    DataEvent(deDataSetScroll, 0);
  else
    DataEvent(deDataSetChange);
}

// Returns the steps really taken, negative when moving back. With one record left, MoveBy(3)
// returns 1 and sets eof_.
int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  int result = 0;
  if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
    DoBeforeScroll();
    bof_ = eof_ = false;
    int oldCount = recordCount_;
    scrollShift_ = 0;
    auto notify = [&] {
      // A shift by a whole window or more leaves none of the old rows in it, so listeners are told
      // to reload everything. Smaller shifts go out as a scroll with the number of rows.
      if (recordCount_ != oldCount || (bufferCount_ > 1 && std::abs(scrollShift_) >= bufferCount_))
        DataEvent(deDataSetChange);
      else
        DataEvent(deDataSetScroll, scrollShift_);
    };
    try {
      UpdateCursorPos();
      while (distance > 0) {
        if (activeRecord_ < recordCount_ - 1) {
          ++activeRecord_;
        } else {
          if (!GetNextRecord()) {
            eof_ = true;
            break;
          }
          // GetNextRecord keeps the active index on the old record; this takes the step onto the
          // new one.
          activeRecord_ = recordCount_ - 1;
        }
        --distance;
        ++result;
      }
      while (distance < 0) {
        if (activeRecord_ > 0) {
          --activeRecord_;
        } else {
          if (!GetPriorRecord()) {
            bof_ = true;
            break;
          }
          activeRecord_ = 0;
        }
        ++distance;
        --result;
      }
    } catch (...) {
      // Some steps may have succeeded before the failure, so the window can already differ from
      // what listeners show.
      notify();
      throw;
    }
    notify();
    DoAfterScroll();
  }
  return result;
}

// The casts are needed because counting under a filter moves cursor_ and then puts it back.
int TDataSet::RecNo() const { return Active() ? const_cast<TDataSet*>(this)->GetRecNo() : -1; }

int TDataSet::RecordCount() const { return const_cast<TDataSet*>(this)->GetRecordCount(); }

void TDataSet::Refresh() {
  CheckActive();
  Fire(beforeRefresh_);
  CheckBrowseMode();
  UpdateCursorPos();
  try {
    InternalRefresh();
  } catch (...) {
    // The store may have changed before the failure, so the window is read again before the
    // exception goes on.
    Resync(TResyncModes());
    throw;
  }
  Resync(TResyncModes());
  Fire(afterRefresh_);
}

// ---------------------------------------------------------------------------
// Editing.
void TDataSet::RunCheckedOperation(void (TDataSet::*op)(), const TDataSetErrorEvent& handler) {
  // Repeats op until it succeeds or the handler gives up. daFail rethrows the database error,
  // daAbort replaces it with EAbort, and any other action tries again. Without a handler the
  // action stays daFail. Other kinds of exception are not caught.
  for (;;) {
    try {
      (this->*op)();
      return;
    } catch (EDatabaseError& e) {
      TDataAction action = daFail;
      if (handler) handler(this, &e, action);
      if (action == daFail) throw;
      if (action == daAbort) throw System::Sysutils::EAbort(u"Operation aborted");
    }
  }
}

void TDataSet::Edit() {
  if (state_ == dsEdit || state_ == dsInsert) return;
  CheckActive();
  CheckCanModify();
  // With no record to edit, the call becomes an insert.
  if (recordCount_ == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  DoBeforeEdit();
  UpdateCursorPos();
  // If this throws, the dataset is still in browse state, because SetState comes later.
  RunCheckedOperation(&TDataSet::InternalEdit, onEditError_);
  GetCalcFields(ActiveBuffer());
  SetState(dsEdit);
  DataEvent(deRecordChange);
  DoAfterEdit();
}

void TDataSet::BeginInsertAppend() {
  CheckActive();
  CheckCanModify();
  // Posts or cancels an earlier edit, so that the new record starts from browse state and from a
  // window whose buffers match the store.
  CheckBrowseMode();
  DoBeforeInsert();
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  SetState(dsInsert);
  try {
    Fire(onNewRecord_);
  } catch (...) {
    // A failing OnNewRecord handler takes the new record back: the state returns to browse and the
    // window is read from the store again.
    UpdateCursorPos();
    SetState(dsBrowse);
    Resync(TResyncModes());
    throw;
  }
  // Values set by the OnNewRecord handler are defaults, not edits. With the flag cleared,
  // CheckBrowseMode cancels a new record the user has not touched.
  modified_ = false;
  DataEvent(deDataSetChange);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  // Taken before the buffers move, because the new record remembers the row it is to go before.
  TBookmark current;
  if (recordCount_ > 0) GetBookmarkData(ActiveBuffer(), current);
  // The spare buffer slides in at the active row and pushes the current record down. In a full
  // window the last record falls out and its buffer becomes the spare.
  MoveBuffer(recordCount_, activeRecord_);
  CursorPosChanged();
  TRecordBuffer b = ActiveBuffer();
  InitRecord(b);
  // An empty dataset has no row to insert before; bfBOF makes InternalPost use position 0.
  if (recordCount_ == 0)
    SetBookmarkFlag(b, bfBOF);
  else
    SetBookmarkData(b, current);
  if (recordCount_ < bufferCount_) ++recordCount_;
  bof_ = eof_ = false;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  ClearBuffers();
  TRecordBuffer b = buffers_[0];
  InitRecord(b);
  SetBookmarkFlag(b, bfEOF);
  recordCount_ = 1;
  bof_ = eof_ = false;
  // The new record's bfEOF flag makes SetCurrentRecord place the cursor past the last row, so this
  // brings the final rows of the store in above it.
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

// Stops at the first required field without a value and moves the focus there. Read-only fields
// are skipped, as the user could not fill them.
void TDataSet::CheckRequiredFields() {
  for (TField* f : fields_) {
    if (f->Required() && !f->ReadOnly() && f->FieldKind() == fkData && f->IsNull()) {
      f->FocusControl();
      throw EDatabaseError(u"Field '" + f->DisplayName() + u"' must have a value");
    }
  }
}

void TDataSet::Post() {
  // Lets the links write pending input into the buffer, and throws when no edit is under way.
  // dsSetKey passes that check, hence the test that follows.
  UpdateRecord();
  if (state_ != dsEdit && state_ != dsInsert) return;
  DataEvent(deCheckBrowseMode);
  DoBeforePost();
  CheckRequiredFields();
  UpdateCursorPos();
  // If posting fails, the exception leaves before SetState, so the dataset is still editing and
  // the user can correct the record.
  RunCheckedOperation(&TDataSet::InternalPost, onPostError_);
  SetState(dsBrowse);
  Resync(TResyncModes());
  DoAfterPost();
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  DataEvent(deCheckBrowseMode);
  DoBeforeCancel();
  // For a new record this leads to the row it was to go before, so the window returns to where the
  // insert began.
  UpdateCursorPos();
  InternalCancel();
  SetState(dsBrowse);
  Resync(TResyncModes());
  DoAfterCancel();
}

void TDataSet::Delete() {
  CheckActive();
  // A new record has no stored row yet, so deleting it means cancelling it. An edit of a stored
  // record is dropped along with the row; nothing posts it first.
  if (state_ == dsInsert || state_ == dsSetKey) {
    Cancel();
    return;
  }
  if (recordCount_ == 0) DatabaseError(u"Cannot perform this operation on an empty dataset");
  CheckCanModify();
  DataEvent(deCheckBrowseMode);
  DoBeforeDelete();
  DoBeforeScroll();
  UpdateCursorPos();
  RunCheckedOperation(&TDataSet::InternalDelete, onDeleteError_);
  SetState(dsBrowse);
  Resync(TResyncModes());
  DoAfterDelete();
  DoAfterScroll();
}

// Ends a pending edit or insert: posted if something changed, cancelled if not. Moving, locating
// and filtering start with this.
void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (state_ == dsEdit || state_ == dsInsert) {
    // Must precede the test of modified_: a control may hold input not yet in the buffer, and
    // writing it there sets the flag.
    UpdateRecord();
    if (modified_)
      Post();
    else
      Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (state_ != dsEdit && state_ != dsInsert && state_ != dsSetKey) DatabaseError(u"Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

// ---------------------------------------------------------------------------
// Bookmarks.
TBookmark TDataSet::GetBookmark() {
  // Gives an empty bookmark when the active buffer does not show a stored row: closed or empty
  // dataset, or a new record.
  if (!Active() || recordCount_ == 0 || state_ == dsInsert || GetBookmarkFlag(ActiveBuffer()) != bfCurrent)
    return TBookmark();
  TBookmark b;
  GetBookmarkData(ActiveBuffer(), b);
  return b;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (bookmark.Length() == 0) return;
  CheckActive();
  // Checked before CheckBrowseMode, so a bookmark that leads nowhere does not end an edit in
  // progress.
  if (!BookmarkValid(bookmark)) DatabaseError(u"Bookmark not found");
  CheckBrowseMode();
  DoBeforeScroll();
  InternalGotoBookmark(bookmark);
  // rmExact makes a record that cannot be read an error, where the default would settle for a
  // neighbour.
  Resync(TResyncModes() << rmExact << rmCenter);
  DoAfterScroll();
}

// ---------------------------------------------------------------------------
// Searching.
bool TDataSet::KeysMatch(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options) {
  // True when every field matches its key. A single field takes a plain value or an array; several
  // fields need an array, read from its own low bound.
  bool array = System::Variants::VarIsArray(values);
  if (fields.size() > 1 && !array) DatabaseError(u"Several fields need a variant array of values");
  int lo = array ? values.ArrayLowBound(1) : 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    Variant key = array ? values.GetElement(lo + int(i)) : values;
    if (!LocateKeyMatches(fields[i]->AsVariant(), key, options)) return false;
  }
  return true;
}

// Reads from the first row until a record matches. On success buffer holds that record; the
// window's buffers are untouched, but the cursor has moved.
bool TDataSet::ScanFor(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                       TRecordBuffer buffer) {
  CursorPosChanged();
  InternalFirst();
  while (GetRecord(buffer, gmNext, false) == grOK) {
    // Makes AsVariant read the candidate record. It is undone before the next read and on the way
    // out of an exception.
    TDataSetState old = SetTempState(dsFilter, buffer);
    bool match;
    try {
      match = KeysMatch(fields, values, options);
    } catch (...) {
      RestoreState(old);
      throw;
    }
    RestoreState(old);
    if (match) return true;
  }
  return false;
}

bool TDataSet::LocateRecord(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                            TRecordBuffer buffer) {
  return ScanFor(fields, values, options, buffer);
}

bool TDataSet::Locate(const UnicodeString& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  std::vector<TField*> fields;
  GetFieldList(fields, keyFields);
  // The search has a buffer of its own, so a miss leaves the window and its active record as they
  // were.
  TRecordBuffer buffer = AllocRecordBuffer();
  bool found;
  try {
    found = LocateRecord(fields, keyValues, options, buffer);
    if (found) {
      DoBeforeScroll();
      InternalSetToRecord(buffer);
      Resync(TResyncModes() << rmExact << rmCenter);
      DoAfterScroll();
    }
  } catch (...) {
    FreeRecordBuffer(buffer);
    throw;
  }
  FreeRecordBuffer(buffer);
  found_ = found;
  return found;
}

// Returns values from the first match without changing the active record, or Null if nothing
// matches. An edit in progress is not ended, as CheckBrowseMode is not called.
Variant TDataSet::Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields) {
  CheckActive();
  std::vector<TField*> fields;
  GetFieldList(fields, keyFields);
  std::vector<TField*> results;
  GetFieldList(results, resultFields);
  TRecordBuffer buffer = AllocRecordBuffer();
  Variant out = Variant::Null();
  try {
    if (LocateRecord(fields, keyValues, TLocateOptions(), buffer)) {
      // The result fields must read the record just found, not the active one.
      TDataSetState old = SetTempState(dsFilter, buffer);
      try {
        if (results.size() == 1) {
          out = results[0]->AsVariant();
        } else {
          std::vector<Variant> values;
          for (TField* f : results) values.push_back(f->AsVariant());
          out = System::Variants::VarArrayOf(values.data(), int(values.size()));
        }
      } catch (...) {
        RestoreState(old);
        throw;
      }
      RestoreState(old);
    }
    // The scan moved the cursor, so the next use of the window has to position it afresh.
    CursorPosChanged();
  } catch (...) {
    CursorPosChanged();
    FreeRecordBuffer(buffer);
    throw;
  }
  FreeRecordBuffer(buffer);
  return out;
}

// ---------------------------------------------------------------------------
// Filtering.
void TDataSet::ParseFilter(const UnicodeString& text, TFilterOptions options, std::unique_ptr<TFilterExpression>& out) {
  auto resolve = [this](const UnicodeString& name) { return FindField(name); };
  try {
    out = TFilterExpression::Parse(text, options.Contains(foCaseInsensitive),
                                   !options.Contains(foNoPartialCompare), resolve);
  } catch (const EDatabaseError& e) {
    // Thrown again through DatabaseError so that the message carries the dataset's name.
    DatabaseError(e.Message);
  }
}

void TDataSet::SetFilter(const UnicodeString& text) {
  if (filtered_ && Active()) {
    // Parsed into a local first: a faulty text throws here and the old filter stays in force.
    // While closed or unfiltered, the text is just kept; it is parsed on opening or by
    // SetFiltered.
    std::unique_ptr<TFilterExpression> parsed;
    ParseFilter(text, filterOptions_, parsed);
    filterText_ = text;
    filterExpr_ = std::move(parsed);
    FilterChanged();
  } else {
    filterText_ = text;
  }
}

void TDataSet::SetFiltered(bool v) {
  if (v == filtered_) return;
  if (v && Active()) {
    // A parsing error leaves filtered_ false, since the flag is set further down.
    std::unique_ptr<TFilterExpression> parsed;
    ParseFilter(filterText_, filterOptions_, parsed);
    filterExpr_ = std::move(parsed);
  }
  if (!v) filterExpr_.reset();
  filtered_ = v;
  if (Active()) FilterChanged();
}

void TDataSet::SetFilterOptions(TFilterOptions v) {
  if (v == filterOptions_) return;
  if (filtered_ && Active()) {
    std::unique_ptr<TFilterExpression> parsed;
    // Uses the new options before they are stored, so an error keeps both the old options and the
    // old expression.
    ParseFilter(filterText_, v, parsed);
    filterExpr_ = std::move(parsed);
    filterOptions_ = v;
    FilterChanged();
  } else {
    filterOptions_ = v;
  }
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent e) {
  onFilterRecord_ = e;
  if (filtered_ && Active()) FilterChanged();
}

// Ends a pending edit and reads the window again from the active record. If that record can no
// longer be read, Resync settles on a neighbour.
void TDataSet::FilterChanged() {
  CheckBrowseMode();
  UpdateCursorPos();
  Resync(TResyncModes());
}

// ---------------------------------------------------------------------------
// The built-in store.
void TDataSet::ClearRecords() {
  // This and the following store methods change rows_ but send no event and leave the window
  // alone; the caller has to bring it up to date.
  rows_.clear();
  RowsChanged();
}

void TDataSet::AppendRecord(std::vector<Variant> values) {
  rows_.push_back({nextRowId_++, std::move(values)});
  RowsChanged();
}

void TDataSet::AppendRecord(std::vector<Variant> values, int64_t id) {
  rows_.push_back({id, std::move(values)});
  // Keeps generated ids above those passed in: after id 40, with nextRowId_ at 12, the next
  // generated id is 41.
  nextRowId_ = std::max(nextRowId_, id + 1);
  RowsChanged();
}

// The pointer leads into rows_ and holds only until rows are added, removed or reordered; nullptr
// means the id is not stored.
const std::vector<Variant>* TDataSet::RecordValuesOf(int64_t id) const {
  RowBuffer probe;
  probe.id = id;
  int i = RowIndex(&probe);
  return i < 0 ? nullptr : &rows_[size_t(i)].values;
}

bool TDataSet::ReplaceRecordValues(int64_t id, std::vector<Variant> values) {
  RowBuffer probe;
  probe.id = id;
  int i = RowIndex(&probe);
  if (i < 0) return false;
  rows_[size_t(i)].values = std::move(values);
  // RowsChanged is not called, because ids and positions are the same as before.
  return true;
}

void TDataSet::InsertRecordBefore(int64_t beforeId, std::vector<Variant> values, int64_t id) {
  RowBuffer probe;
  probe.id = beforeId;
  int i = RowIndex(&probe);
  // An unknown beforeId appends the row at the end.
  if (i < 0) i = int(rows_.size());
  rows_.insert(rows_.begin() + i, {id, std::move(values)});
  nextRowId_ = std::max(nextRowId_, id + 1);
  // Keeps the cursor on its row: with the cursor at 3, an insert at 3 moves it to 4. A cursor
  // before the first row, at -1, stays.
  if (cursor_ >= i) ++cursor_;
  RowsChanged();
}

bool TDataSet::RemoveRecordOf(int64_t id) {
  RowBuffer probe;
  probe.id = id;
  int i = RowIndex(&probe);
  if (i < 0) return false;
  rows_.erase(rows_.begin() + i);
  // A cursor on the removed row keeps its number, which now belongs to the following row.
  if (cursor_ > i) --cursor_;
  RowsChanged();
  return true;
}

void TDataSet::RemoveRecordsBelow(int64_t id) {
  // Counted before the removal, while indexes still fit the cursor. Rows need not be sorted by id:
  // with ids 3, 5, 4, 9, a limit of 5 and the cursor on 9 at index 3, two rows go and the cursor
  // becomes 1, still on 9.
  int before = 0;
  for (int i = 0; i < int(rows_.size()) && i < cursor_; ++i)
    if (rows_[size_t(i)].id < id) ++before;
  const auto end = std::remove_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.id < id; });
  if (end == rows_.end()) return;
  rows_.erase(end, rows_.end());
  cursor_ -= before;
  RowsChanged();
}

// Gives 0 both for an unknown id and for the last row.
int64_t TDataSet::NextRecordIdOf(int64_t id) const {
  RowBuffer probe;
  probe.id = id;
  int i = RowIndex(&probe);
  return i < 0 || size_t(i) + 1 >= rows_.size() ? 0 : rows_[size_t(i) + 1].id;
}

// Describes the cursor in a form that survives reordering: 0 is before the first row, -1 past the
// last, and anything else the row's id. Stored ids must therefore be positive.
int64_t TDataSet::CursorRecordId() const {
  if (cursor_ < 0) return 0;
  if (size_t(cursor_) >= rows_.size()) return -1;
  return rows_[size_t(cursor_)].id;
}

// Accepts what CursorRecordId returned. If the row is no longer stored, returns false and the
// cursor stays where it was.
bool TDataSet::SetCursorRecordId(int64_t id) {
  if (id == 0) {
    cursor_ = -1;
  } else if (id < 0) {
    cursor_ = int(rows_.size());
  } else {
    int i = -1;
    if (indexValid_) {
      RowBuffer probe;
      probe.id = id;
      i = RowIndex(&probe);
    } else {
      // One look-up after a reorder: a scan is cheaper than rebuilding the id map.
      auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.id == id; });
      if (it != rows_.end()) i = int(it - rows_.begin());
    }
    if (i < 0) return false;
    cursor_ = i;
  }
  CursorPosChanged();
  return true;
}

// Tests values that are not in the store as if they were a record. They are swapped into a probe
// buffer to avoid a copy, so values is empty during the evaluation and is put back afterwards,
// also after an exception.
bool TDataSet::RecordValuesAccepted(const TFilterExpression& expression, std::vector<Variant>& values,
                                    const TFilterRow* row) {
  RowBuffer probe;
  // Makes RowValue read the probe's values and not look for a row in rows_.
  probe.own = true;
  probe.values.swap(values);
  TDataSetState old = SetTempState(dsFilter, &probe);
  bool accept = false;
  try {
    accept = expression.Evaluate(row);
  } catch (...) {
    RestoreState(old);
    values.swap(probe.values);
    throw;
  }
  RestoreState(old);
  values.swap(probe.values);
  return accept;
}

// Finds where a buffer's row is now, or -1. For a bfInserted buffer that is the row it goes
// before.
int TDataSet::RowIndex(const RowBuffer* b) const {
  if (!b) return -1;
  int64_t id = b->flag == bfInserted ? b->bookmarkId : b->id;
  if (id == 0) return -1;
  // The remembered position is good only if the same id is still there. Otherwise the map from id
  // to position is used.
  if (b->flag != bfInserted && b->pos >= 0 && size_t(b->pos) < rows_.size() && rows_[size_t(b->pos)].id == id)
    return b->pos;
  // Built on demand, so a run of changes costs one rebuild at the next look-up, not one for each
  // change.
  if (!indexValid_) {
    rowIndex_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) rowIndex_[rows_[i].id] = int(i);
    indexValid_ = true;
  }
  auto it = rowIndex_.find(id);
  return it == rowIndex_.end() ? -1 : it->second;
}

// The reference stays good until the buffer or rows_ changes. A column beyond the stored values
// reads as Null, so short rows are allowed.
const Variant& TDataSet::RowValue(const RowBuffer* b, int col) const {
  if (b->own) return size_t(col) < b->values.size() ? b->values[size_t(col)] : NullValue();
  if (b->pos < 0 || size_t(b->pos) >= rows_.size()) return NullValue();
  const Row& r = rows_[size_t(b->pos)];
  // Rows were inserted or removed since the buffer was read, so the row is looked up by id; a row
  // that is gone reads as Null.
  if (r.id != b->id) {
    int i = RowIndex(b);
    if (i < 0) return NullValue();
    const Row& s = rows_[size_t(i)];
    return size_t(col) < s.values.size() ? s.values[size_t(col)] : NullValue();
  }
  return size_t(col) < r.values.size() ? r.values[size_t(col)] : NullValue();
}

TRecordBuffer TDataSet::AllocRecordBuffer() {
  // Notes that the buffers are RowBuffer objects. The destructor and ClearCalcFields cast them
  // only when this is set.
  baseBuffers_ = true;
  return new RowBuffer();
}

void TDataSet::FreeRecordBuffer(TRecordBuffer& buffer) {
  delete static_cast<RowBuffer*>(buffer);
  buffer = nullptr;
}

// Keeps cursor between -1, before the first row, and n, past the last. With n = 3 and cursor 2,
// gmNext gives grEOF and leaves 3; a gmPrior after that returns to 2. With n = 0 both directions
// fail.
TGetResult TDataSet::MoveCursor(int& cursor, int n, TGetMode mode, bool doCheck) const {
  switch (mode) {
    case gmCurrent:
      if (cursor < 0 || cursor >= n) {
        if (doCheck) DatabaseError(u"No Records");
        return grError;
      }
      break;
    case gmNext:
      if (cursor >= n - 1) {
        cursor = n;
        return grEOF;
      }
      ++cursor;
      break;
    case gmPrior:
      if (cursor <= 0) {
        cursor = -1;
        return grBOF;
      }
      --cursor;
      break;
  }
  return grOK;
}

// The callback fills the buffer from the row under cursor_. It takes just the id and position and
// drops earlier edits and calculated values; field values are read from rows_ later.
TGetResult TDataSet::GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) {
  auto* rb = static_cast<RowBuffer*>(buffer);
  return StepToRecord(cursor_, int(rows_.size()), buffer, mode, doCheck, [&] {
    rb->id = rows_[size_t(cursor_)].id;
    rb->pos = cursor_;
    rb->own = false;
    rb->values.clear();
    rb->calc.clear();
    rb->flag = bfCurrent;
    rb->bookmarkId = 0;
  });
}

void TDataSet::GetBookmarkData(TRecordBuffer buffer, TBookmark& data) {
  auto* rb = static_cast<RowBuffer*>(buffer);
  // A new record has no row of its own, so its bookmark names the row it goes before.
  data = IdBookmark(rb->flag == bfInserted ? rb->bookmarkId : rb->id);
}

void TDataSet::SetBookmarkData(TRecordBuffer buffer, const TBookmark& data) {
  static_cast<RowBuffer*>(buffer)->bookmarkId = BookmarkId(data);
}

TBookmarkFlag TDataSet::GetBookmarkFlag(TRecordBuffer buffer) { return static_cast<RowBuffer*>(buffer)->flag; }

void TDataSet::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) {
  static_cast<RowBuffer*>(buffer)->flag = flag;
}

int TDataSet::FilteredOrdinal(int rowIndex) {
  // Position among the accepted rows (1-based), reading the rows up to rowIndex.
  RowBuffer probe;
  // Scanning uses cursor_ itself, so it is put back at the end. With row 1 rejected, the row at
  // index 3 is the third accepted one and gives 3.
  int saved = cursor_;
  int n = 0;
  cursor_ = -1;
  for (int i = 0; i <= rowIndex && GetRecord(&probe, gmNext, false) == grOK;) {
    ++n;
    i = probe.pos;
    if (i >= rowIndex) break;
  }
  cursor_ = saved;
  CursorPosChanged();
  return n;
}

int TDataSet::GetRecordCount() {
  // Without a filter the size of the store is the answer; with one, the rows have to be read
  // through, so the cost grows with their number.
  if (!Active() || !FilterActive()) return int(rows_.size());
  RowBuffer probe;
  int saved = cursor_, n = 0;
  cursor_ = -1;
  while (GetRecord(&probe, gmNext, false) == grOK) ++n;
  cursor_ = saved;
  CursorPosChanged();
  return n;
}

int TDataSet::GetRecNo() {
  if (recordCount_ == 0) return -1;
  auto* rb = static_cast<RowBuffer*>(ActiveBuffer());
  // A record not yet posted has no number.
  if (rb->flag != bfCurrent) return -1;
  int i = RowIndex(rb);
  if (i < 0) return -1;
  return FilterActive() ? FilteredOrdinal(i) : i + 1;
}

void TDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  // Numbers below 1 and the present one are ignored, as is a number beyond the last record, which
  // leaves target at -1.
  if (recNo < 1 || recNo == RecNo()) return;
  int target = -1;
  if (!FilterActive()) {
    // Record numbers start at 1 and indexes at 0: record 3 is row 2.
    if (recNo <= int(rows_.size())) target = recNo - 1;
  } else {
    RowBuffer probe;
    cursor_ = -1;
    int n = 0;
    while (GetRecord(&probe, gmNext, false) == grOK)
      if (++n == recNo) {
        target = probe.pos;
        break;
      }
    CursorPosChanged();
  }
  if (target < 0) return;
  DoBeforeScroll();
  cursor_ = target;
  CursorPosChanged();
  Resync(TResyncModes() << rmCenter);
  DoAfterScroll();
}

// Stands before the first row, so that the next gmNext reads row 0. InternalLast likewise stands
// past the end for gmPrior.
void TDataSet::InternalFirst() { cursor_ = -1; }
void TDataSet::InternalLast() { cursor_ = int(rows_.size()); }

void TDataSet::InternalSetToRecord(TRecordBuffer buffer) {
  int i = RowIndex(static_cast<RowBuffer*>(buffer));
  // A row that no longer exists leaves the cursor where it is.
  if (i >= 0) cursor_ = i;
}

void TDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  RowBuffer probe;
  probe.id = BookmarkId(bookmark);
  int i = RowIndex(&probe);
  if (i < 0) DatabaseError(u"Bookmark not found");
  cursor_ = i;
}

// Asks whether the row is in the store; the filter is not consulted.
bool TDataSet::BookmarkValid(const TBookmark& bookmark) {
  if (!Active() || bookmark.Length() == 0) return false;
  RowBuffer probe;
  probe.id = BookmarkId(bookmark);
  return RowIndex(&probe) >= 0;
}

// Orders by present row position. An empty bookmark comes before others and equals another empty
// one; if either row is missing, the ids decide.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  bool na = a.Length() == 0, nb = b.Length() == 0;
  if (na || nb) return na && nb ? 0 : na ? -1 : 1;
  RowBuffer pa, pb;
  pa.id = BookmarkId(a);
  pb.id = BookmarkId(b);
  int ia = RowIndex(&pa), ib = RowIndex(&pb);
  if (ia < 0 || ib < 0) return pa.id < pb.id ? -1 : pa.id > pb.id ? 1 : 0;
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

void TDataSet::InternalInitRecord(TRecordBuffer buffer) {
  auto* rb = static_cast<RowBuffer*>(buffer);
  rb->id = 0;
  rb->pos = -1;
  // The buffer holds its own values from the start, since there is no stored row to read. Each
  // defined column begins as Null.
  rb->own = true;
  rb->values.assign(size_t(fieldDefs_.Count()), Variant::Null());
  rb->calc.clear();
  rb->bookmarkId = 0;
}

// Internally calculated values stay with the record shown (reading a record clears them):
// only calculated and lookup values go.
void TDataSet::ClearCalcFields(TRecordBuffer buffer) {
  if (!baseBuffers_) return;  // a subclass's own buffers: its calculated values are its own
  std::vector<Variant>& calc = static_cast<RowBuffer*>(buffer)->calc;
  if (!internalCalc_) {
    calc.assign(size_t(calcCount_), Variant::Null());
    return;
  }
  // resize keeps the internally calculated values already present and adds Null for slots that do
  // not exist yet; the loop then clears the other kinds.
  calc.resize(size_t(calcCount_), Variant::Null());
  for (TField* f : fields_)
    if (f->calcSlot_ >= 0 && f->FieldKind() != fkInternalCalc) calc[size_t(f->calcSlot_)] = Variant::Null();
}

void TDataSet::InternalAddRecord(TRecordBuffer buffer, bool append) {
  auto* rb = static_cast<RowBuffer*>(buffer);
  std::vector<Variant> values = rb->own ? rb->values : std::vector<Variant>();
  values.resize(size_t(fieldDefs_.Count()), Variant::Null());
  // The cursor may stand at -1 or past the end; clamping turns those into the first place and the
  // end.
  int pos = append ? int(rows_.size()) : std::clamp(cursor_, 0, int(rows_.size()));
  rows_.insert(rows_.begin() + pos, {nextRowId_++, std::move(values)});
  RowsChanged();
  cursor_ = pos;
}

// Writes the active buffer to the store and leaves the cursor on that row, where Post's Resync
// reads it back.
void TDataSet::InternalPost() {
  auto* rb = static_cast<RowBuffer*>(ActiveBuffer());
  if (state_ == dsInsert) {
    int pos;
    switch (rb->flag) {
      case bfBOF: pos = 0; break;
      case bfEOF: pos = int(rows_.size()); break;
      default: {
        // The buffer's flag is bfInserted here, so this is the row to insert before. If that row
        // has gone in the meantime, the new one goes to the end.
        int i = RowIndex(rb);
        pos = i < 0 ? int(rows_.size()) : i;
      }
    }
    std::vector<Variant> values = rb->values;
    values.resize(size_t(fieldDefs_.Count()), Variant::Null());
    int64_t id = nextRowId_++;
    rows_.insert(rows_.begin() + pos, {id, std::move(values)});
    RowsChanged();
    // From here on the buffer stands for a stored row, so later look-ups find the new row and not
    // the one it was placed before.
    rb->id = id;
    rb->pos = pos;
    rb->flag = bfCurrent;
    cursor_ = pos;
  } else {
    int i = RowIndex(rb);
    if (i < 0) DatabaseError(u"Record not found or changed by another user");
    // If no data field was written during the edit, the buffer has no copy and there is nothing to
    // store.
    if (rb->own) {
      rows_[size_t(i)].values = rb->values;
      rows_[size_t(i)].values.resize(size_t(fieldDefs_.Count()), Variant::Null());
    }
    cursor_ = i;
  }
}

void TDataSet::InternalDelete() {
  int i = RowIndex(static_cast<RowBuffer*>(ActiveBuffer()));
  if (i < 0) DatabaseError(u"Record not found or changed by another user");
  rows_.erase(rows_.begin() + i);
  RowsChanged();
  // The following row has moved into this place, so Resync shows it next; after deleting the last
  // row, Resync falls back to the prior one.
  cursor_ = i;
}

// Returns false when there is no record, no bound column or no value.
bool TDataSet::GetFieldData(TField* field, Variant& value) {
  auto* rb = static_cast<RowBuffer*>(GetActiveRecordBuffer());
  if (!rb) return false;
  if (field->calcSlot_ >= 0) {
    value = size_t(field->calcSlot_) < rb->calc.size() ? rb->calc[size_t(field->calcSlot_)] : Variant::Null();
  } else {
    int col = field->FieldNo() - 1;
    if (col < 0) return false;
    // Reads the stored row past the edited copy. That works because edits reach rows_ only in
    // InternalPost.
    if (state_ == dsOldValue) {
      int i = RowIndex(rb);
      value = i >= 0 && size_t(col) < rows_[size_t(i)].values.size() ? rows_[size_t(i)].values[size_t(col)]
                                                                       : Variant::Null();
    } else {
      value = RowValue(rb, col);
    }
  }
  return !IsClear(value);
}

// Lends a pointer to the value to avoid copying a Variant; it holds as long as RowValue's
// reference does. nullptr covers calculated fields, old values, unbound fields and a missing
// record.
const Variant* TDataSet::StoredFieldValue(TField* field) const {
  if (!FilterReadsStoredValues() || field->calcSlot_ >= 0 || state_ == dsOldValue) return nullptr;
  const int col = field->FieldNo() - 1;
  if (col < 0) return nullptr;
  auto* rb = static_cast<const RowBuffer*>(GetActiveRecordBuffer());
  return rb ? &RowValue(rb, col) : nullptr;
}

void TDataSet::SetFieldData(TField* field, const Variant& value) {
  auto* rb = static_cast<RowBuffer*>(GetActiveRecordBuffer());
  if (!rb) return;
  if (field->calcSlot_ >= 0) {
    if (rb->calc.size() <= size_t(field->calcSlot_)) rb->calc.resize(size_t(field->calcSlot_) + 1);
    rb->calc[size_t(field->calcSlot_)] = value;
  } else {
    int col = field->FieldNo() - 1;
    if (col < 0) DatabaseError(u"Field '" + field->FieldName() + u"' is not bound");
    // The first write copies the stored row into the buffer, so rows_ is unchanged until the
    // record is posted. Later writes go to the same copy.
    if (!rb->own) {
      int i = RowIndex(rb);
      rb->values = i >= 0 ? rows_[size_t(i)].values : std::vector<Variant>();
      rb->own = true;
    }
    if (rb->values.size() <= size_t(col)) rb->values.resize(size_t(col) + 1, Variant::Null());
    rb->values[size_t(col)] = value;
  }
  // A change report would mark the record modified and start the calculations again, so values set
  // while calculating or filtering are stored silently.
  if (state_ != dsCalcFields && state_ != dsFilter && state_ != dsNewValue)
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
}

// ---------------------------------------------------------------------------
void TDataSource::Publish(System::Typinfo::TPublisher<TDataSource>& p) {
  p.Prop(u"AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  p.Prop(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  p.Prop(u"Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  p.Prop(u"OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  p.Prop(u"OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange).Type(u"TDataChangeEvent");
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  Destroying();
  // Walks a copy because SetDataSource erases the link from links_.
  for (TDataLink* l : std::vector<TDataLink*>(links_)) l->SetDataSource(nullptr);
  SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataSet_) return;
  if (dataSet_) {
    std::erase(dataSet_->sources_, this);
    dataSet_->RemoveFreeNotification(this);
  }
  TDataSet* old = dataSet_;
  dataSet_ = ds;
  if (ds) {
    ds->sources_.push_back(this);
    // Asks to be told when the dataset is destroyed, so that Notification can drop the pointer.
    ds->FreeNotification(this);
  }
  // Comes after both source lists are changed, as UpdateBufferCount walks them: the old dataset
  // may shrink its window and the new one may grow it.
  if (old && old->Active()) old->UpdateBufferCount();
  if (ds && ds->Active()) ds->UpdateBufferCount();
  DataEvent(deUpdateState, 0);
}

void TDataSource::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  // The dataset is being destroyed, so it is only unlinked; its buffer count is not recomputed as
  // in SetDataSet.
  if (operation == System::Classes::opRemove && dataSet_ && component == static_cast<TComponent*>(dataSet_)) {
    std::erase(dataSet_->sources_, this);
    dataSet_ = nullptr;
    DataEvent(deUpdateState, 0);
  }
}

void TDataSource::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  // A disabled source reports dsInactive, so its links turn inactive through this event although
  // the dataset stays open.
  DataEvent(deUpdateState, 0);
}

TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
  // Starts an edit from browse state only; an edit already under way, or a source with autoEdit_
  // off, is left as it is.
  if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
  // The event may arrive without a change of state, for instance from SetDataSet; lastState_ keeps
  // the handler from being called for nothing.
  if (event == deUpdateState && State() != lastState_) {
    lastState_ = State();
    if (onStateChange_) onStateChange_(this);
  }
  // Links are served before the source's own handler, which then finds them up to date. A nullptr
  // field tells that handler that the whole record may have changed.
  ForEachOfCopy(links_, [&](TDataLink* l) { l->DataEvent(event, info); });
  if (enabled_ && onDataChange_ && (event == deFieldChange || event == deDataSetChange || event == deDataSetScroll))
    onDataChange_(this, event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr);
}

// ---------------------------------------------------------------------------
TDataLink::~TDataLink() {
  // Unhooks directly. SetDataSource would send an event to virtual methods whose derived part is
  // already destroyed.
  if (dataSource_) std::erase(dataSource_->links_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == dataSource_) return;
  TDataSet* old = DataSet();
  if (dataSource_) std::erase(dataSource_->links_, this);
  dataSource_ = source;
  if (source) source->links_.push_back(this);
  firstRecord_ = 0;
  // Both datasets size their windows again now that the link has moved, and the event then lets
  // the link work out whether it is active.
  if (old && old->Active()) old->UpdateBufferCount();
  if (DataSet() && DataSet()->Active()) DataSet()->UpdateBufferCount();
  DataEvent(deUpdateState, 0);
}

bool TDataLink::Bof() const { return DataSet() && DataSet()->Bof(); }
bool TDataLink::Eof() const { return DataSet() && DataSet()->Eof(); }

void TDataLink::SetBufferCount(int count) {
  count = std::max(1, count);
  if (count == bufferCount_) return;
  bufferCount_ = count;
  if (DataSet() && DataSet()->Active()) {
    DataSet()->UpdateBufferCount();
    // With another number of rows the same first record may no longer keep the active one in view.
    UpdateRange();
  }
}

// Picks the stretch of the dataset's window that this link shows, so that the active record lies
// in it. Returns the old start minus the new one, which is negative when the start moved down.
int TDataLink::UpdateRange() {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) {
    firstRecord_ = 0;
    return 0;
  }
  int old = firstRecord_;
  int active = ds->activeRecord_;
  if (firstRecord_ > active) firstRecord_ = active;
  // With the active record at 7 and 5 rows, a start of 0 becomes 3, which shows records 3 to 7.
  if (firstRecord_ < active - bufferCount_ + 1) firstRecord_ = active - bufferCount_ + 1;
  // Rows free at the end while records wait before: show those.
  int shown = ds->recordCount_ - firstRecord_;
  // With 10 records, 5 rows and a start of 7, just 3 rows would be filled, so the start goes back
  // to 5.
  if (shown < bufferCount_) firstRecord_ = std::max(0, std::min(firstRecord_, ds->recordCount_ - bufferCount_));
  if (firstRecord_ < 0) firstRecord_ = 0;
  return old - firstRecord_;
}

int TDataLink::ActiveRecord() const {
  TDataSet* ds = DataSet();
  // Counted from the link's first row, not from the start of the dataset's window.
  return ds && ds->Active() ? ds->activeRecord_ - firstRecord_ : 0;
}

// Moves the active index without sending an event or touching the cursor, so a caller can read
// another row's fields and then set the old row again. Rows outside the window are ignored.
void TDataLink::SetActiveRecord(int row) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return;
  int r = row + firstRecord_;
  if (r >= 0 && r < std::max(1, ds->recordCount_)) ds->activeRecord_ = r;
}

int TDataLink::RecordCount() const {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return 0;
  return std::clamp(ds->recordCount_ - firstRecord_, 0, bufferCount_);
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Active() const {
  return dataSource_ && dataSource_->Enabled() && dataSource_->DataSet() && dataSource_->DataSet()->Active();
}

bool TDataLink::Editing() const { return editing_; }

bool TDataLink::Edit() {
  if (!readOnly_ && dataSource_ && Active()) dataSource_->Edit();
  // The edit changes the dataset's state, and the resulting deUpdateState sets editing_. The
  // result therefore tells whether editing really began.
  return editing_;
}

void TDataLink::UpdateRecord() {
  // Storing a value may lead to another deUpdateRecord while the first is still running; the flag
  // stops that recursion and is cleared after an exception too.
  if (updating_) return;
  updating_ = true;
  try {
    UpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
  if (event == deUpdateState) {
    bool active = Active();
    // active_ and editing_ hold what was last reported, so the virtual methods run on real changes
    // only, with the change of activity first.
    if (active != active_) {
      active_ = active;
      ActiveChanged();
    }
    bool editing = active && !readOnly_ &&
                   (DataSet()->State() == dsEdit || DataSet()->State() == dsInsert);
    if (editing != editing_) {
      editing_ = editing;
      EditingChanged();
    }
    return;
  }
  // An inactive link gets no record events; it catches up when ActiveChanged is called.
  if (!active_) return;
  switch (event) {
    case deFieldChange: RecordChanged(reinterpret_cast<TField*>(info)); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange:
      UpdateRange();
      DataSetChanged();
      break;
    case deDataSetScroll: {
      // The dataset's buffers moved by info: this link's rows move with them.
      firstRecord_ += int(info);
      // Only movement of the link's own rows is passed on. With 5 rows showing a full window of 5,
      // a step past the end arrives as -1: the start becomes -1, UpdateRange returns it to 0, and
      // DataSetScrolled gets 1.
      int moved = UpdateRange();
      DataSetScrolled(-moved);
      break;
    }
    case deLayoutChange: LayoutChanged(); break;
    case deFocusControl: FocusControl(reinterpret_cast<TField**>(info)); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
void TFieldDataLink::SetFieldName(const UnicodeString& n) {
  if (n == fieldName_) return;
  fieldName_ = n;
  UpdateField();
}

void TFieldDataLink::UpdateField() {
  // No field is held while the link is inactive, so field_ does not outlast the dataset's closing.
  // An unknown name also gives nullptr.
  TField* f = Active() && !fieldName_.IsEmpty() ? DataSet()->FindField(fieldName_) : nullptr;
  if (f == field_) return;
  field_ = f;
  // Input not yet written belonged to the former field and must not reach the new one.
  modified_ = false;
  if (onDataChange_) onDataChange_(this);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && field_ && field_->CanModify(); }

// Forgets input not yet written and has the owner load the field's value again.
void TFieldDataLink::Reset() {
  modified_ = false;
  if (onDataChange_) onDataChange_(this);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (onActiveChange_) onActiveChange_(this);
  // UpdateField reports only a change of field. This call also covers a link that has none, so its
  // owner can show an empty value.
  if (!field_ && onDataChange_) onDataChange_(this);
}

void TFieldDataLink::RecordChanged(TField* field) {
  // nullptr stands for the whole record; changes to other fields are ignored. Input not yet
  // written is given up in favour of the new value.
  if (!field || field == field_) {
    modified_ = false;
    if (onDataChange_) onDataChange_(this);
  }
}

void TFieldDataLink::EditingChanged() {
  if (onEditingChange_) onEditingChange_(this);
}

void TFieldDataLink::LayoutChanged() {
  UpdateField();
  TDataLink::LayoutChanged();
}

void TFieldDataLink::FocusControl(TField** field) {
  // The pointer is shared by the links that receive the event. The first match clears it, so just
  // one control takes the focus.
  if (field && *field && *field == field_ && onFocusControl_) {
    *field = nullptr;
    onFocusControl_(this);
  }
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  // The flag is cleared after the handler: if it refuses the input by throwing, the input still
  // counts as pending and is offered again next time.
  if (onUpdateData_) onUpdateData_(this);
  modified_ = false;
}

// ---------------------------------------------------------------------------
System::TBytes TParam::AsBlob() const {
  if (IsNull()) return System::TBytes();
  if (System::Variants::VarIsArray(value_)) return System::Variants::VarToBytes(value_);
  UnicodeString s = VarToStr(value_);
  System::TBytes b;
  b.SetLength(s.Length());
  // Text gives one byte for each character, keeping its low 8 bits. The string counts from 1 and
  // the byte array from 0.
  for (int i = 0; i < s.Length(); ++i) b[i] = System::Byte(s[i + 1]);
  return b;
}

// Takes over type, size and value; the name and the parameter type stay as they are.
void TParam::Assign(const TParam& other) {
  dataType_ = other.dataType_;
  size_ = other.size_;
  value_ = other.value_;
}

void TParam::AssignField(TField* field) {
  dataType_ = field->DataType();
  size_ = field->Size();
  value_ = field->AsVariant();
}

TParams::~TParams() { Clear(); }

TParam* TParams::Items(int index) const {
  if (index < 0 || index >= Count()) throw System::Classes::EListError(u"List index out of bounds");
  return items_[size_t(index)];
}

// The list owns the parameter, so the pointer holds until Clear or the list's destruction. Names
// are not checked for duplicates; FindParam returns the earliest match, ignoring case.
TParam* TParams::CreateParam(TFieldType type, const UnicodeString& name, TParamType paramType) {
  auto* p = new TParam(name);
  p->SetDataType(type);
  p->SetParamType(paramType);
  items_.push_back(p);
  return p;
}

TParam* TParams::FindParam(const UnicodeString& name) const {
  for (TParam* p : items_)
    if (p->Name().CompareIC(name) == 0) return p;
  return nullptr;
}

TParam* TParams::ParamByName(const UnicodeString& name) const {
  TParam* p = FindParam(name);
  if (!p) throw EDatabaseError(u"Parameter '" + name + u"' not found");
  return p;
}

void TParams::Clear() {
  for (TParam* p : items_) delete p;
  items_.clear();
}

}  // namespace Data::Db
