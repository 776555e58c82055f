/*
 * Serves records by position instead of storing them. cursor_ is the position that GetRecord steps
 * from, and each buffer remembers which position it was filled from, so code that moves cursor_
 * itself then calls CursorPosChanged and Resync to refill the buffers. Reads, posts and deletes go
 * to the matching handler when one is set and to the virtual operation otherwise. A bookmark is
 * just a position, so after an insert or delete in front of it, it leads to a different record.
 */
#include "platform/data/Data_virtualdataset.h"

#include <algorithm>
#include <cstring>

namespace Data::Db {

namespace {

TBookmark IndexBookmark(int index) {
  TBookmark b;
  b.SetLength(int(sizeof index));
  std::memcpy(&b[0], &index, sizeof index);
  return b;
}

int BookmarkIndex(const TBookmark& b) {
  // An empty or foreign-sized bookmark becomes -1, which BookmarkValid rejects and InternalPost
  // takes as no position.
  if (b.Length() != int(sizeof(int))) return -1;
  int index;
  std::memcpy(&index, &b[0], sizeof index);
  return index;
}

}  // namespace

// When flag is bfInserted, bookmarks and cursor moves use before; otherwise they use index.
struct TCustomVirtualDataSet::Buffer {
  int index = -1;   // the record's position
  int before = -1;  // inserted records: the position they go before
  TBookmarkFlag flag = bfCurrent;
  std::vector<Variant> values;  // by field Index
};

class TCustomVirtualDataSet::MasterLink : public TDataLink {
 public:
  explicit MasterLink(TCustomVirtualDataSet* owner) : owner_(owner) {}

 protected:
  void ActiveChanged() override { Changed(); }
  void RecordChanged(TField* field) override {
    // A null field means the whole record changed; an edit to one master field does not move the
    // detail.
    if (!field) Changed();
  }

 private:
  void Changed() {
    if (owner_->Active() && owner_->masterLinkEnabled_ && Active()) owner_->MasterChanged();
  }
  TCustomVirtualDataSet* owner_;
};

TCustomVirtualDataSet::TCustomVirtualDataSet(TComponent* owner)
    : TDataSet(owner), masterLink_(std::make_unique<MasterLink>(this)) {}

TCustomVirtualDataSet::~TCustomVirtualDataSet() {
  // Closing here, while this class is still whole, lets Close reach this class's InternalClose and
  // buffer overrides. The link is detached first so that the master cannot call back in meanwhile.
  Destroying();
  masterLink_->SetDataSource(nullptr);
  if (Active()) Close();
}

TDataSource* TCustomVirtualDataSet::MasterSource() const { return masterLink_->DataSource(); }

void TCustomVirtualDataSet::SetMasterSource(TDataSource* source) {
  if (source && source->DataSet() == this) DatabaseError(u"Circular datalinks are not allowed");
  masterLink_->SetDataSource(source);
}

void TCustomVirtualDataSet::MasterChanged() {
  // The edit state is settled before First moves away from the record.
  CheckBrowseMode();
  First();
}

int TCustomVirtualDataSet::RecordCountNow() {
  int n = 0;
  if (onGetRecordCount_) onGetRecordCount_(this, n);
  else n = DoGetRecordCount();
  // The count is asked for afresh on every call. A negative answer counts as empty, which also
  // keeps the upper bound of the clamp in InternalAddRecord from falling below 0.
  return std::max(0, n);
}

void TCustomVirtualDataSet::DoGetFieldValue(TField* field, int index, Variant& value) {
  (void)field, (void)index;
  value = Variant::Null();
}

void TCustomVirtualDataSet::DoPostData(int index) {
  (void)index;
  DatabaseError(u"Cannot modify a read-only dataset");
}

void TCustomVirtualDataSet::DoDeleteRecord(int index) {
  (void)index;
  DatabaseError(u"Cannot modify a read-only dataset");
}

int TCustomVirtualDataSet::CurrentRecord() const {
  if (!Active() || IsEmpty()) return -1;
  auto* b = static_cast<Buffer*>(ActiveBuffer());
  // A record being inserted has no position yet and gives -1, so SetRecNo and Locate never mistake
  // it for their target.
  return b->flag == bfCurrent ? b->index : -1;
}

void TCustomVirtualDataSet::SetCurrentRecord(int index) { SetRecNo(index + 1); }

void TCustomVirtualDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  // An out-of-range number or the current record is ignored without scroll events, though
  // CheckBrowseMode has already run. RecNo counts from 1: with 3 records, 3 moves to position 2
  // and 4 does nothing.
  if (recNo < 1 || recNo > RecordCountNow() || recNo - 1 == CurrentRecord()) return;
  if (auto e = BeforeScroll()) e(this);
  // cursor_ must be set before Resync, which reads the records around it.
  cursor_ = recNo - 1;
  CursorPosChanged();
  Resync(TResyncModes() << rmCenter);
  if (auto e = AfterScroll()) e(this);
}

bool TCustomVirtualDataSet::Locate(const UnicodeString& keyFields, const Variant& keyValues,
                                   TLocateOptions options) {
  if (!onLocate_) return TDataSet::Locate(keyFields, keyValues, options);
  CheckBrowseMode();
  // A handler that leaves index alone reports nothing found. A position outside the count is
  // treated the same way.
  int index = -1;
  onLocate_(this, keyFields, keyValues, options, index);
  bool found = index >= 0 && index < RecordCountNow();
  // Finding the record that is already current returns true without scroll events.
  if (found && index != CurrentRecord()) {
    if (auto e = BeforeScroll()) e(this);
    cursor_ = index;
    CursorPosChanged();
    Resync(TResyncModes() << rmExact << rmCenter);
    if (auto e = AfterScroll()) e(this);
  }
  return found;
}

Variant TCustomVirtualDataSet::Lookup(const UnicodeString& keyFields, const Variant& keyValues,
                                      const UnicodeString& resultFields) {
  if (!onLookup_) return TDataSet::Lookup(keyFields, keyValues, resultFields);
  Variant result = Variant::Null();
  onLookup_(this, keyFields, keyValues, resultFields, result);
  return result;
}

// ---------------------------------------------------------------------------
void TCustomVirtualDataSet::InternalOpen() {
  // Definitions that already exist are kept. Otherwise the data fields still lacking one supply
  // it; calculated and lookup fields get none.
  if (FieldDefs().Count() == 0) {
    InternalInitFieldDefs();
    for (int i = 0; i < FieldCount() && FieldDefs().Count() < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->FieldKind() == fkData && FieldDefs().IndexOf(f->FieldName()) < 0)
        FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
  }
  // Starting before the first record makes the first step forward land on position 0.
  cursor_ = -1;
}

void TCustomVirtualDataSet::InternalClose() { cursor_ = -1; }

TRecordBuffer TCustomVirtualDataSet::AllocRecordBuffer() { return new Buffer(); }

void TCustomVirtualDataSet::FreeRecordBuffer(TRecordBuffer& buffer) {
  delete static_cast<Buffer*>(buffer);
  buffer = nullptr;
}

Variant& TCustomVirtualDataSet::Slot(TRecordBuffer buffer, TField* field) {
  auto* b = static_cast<Buffer*>(buffer);
  size_t i = size_t(std::max(0, field->Index()));
  // A new buffer has no values, so the first access makes room for all fields, filled with Null.
  // The reference returned holds only until the vector is next resized or assigned.
  if (b->values.size() <= i) b->values.resize(std::max(i + 1, size_t(FieldCount())), Variant::Null());
  return b->values[i];
}

TGetResult TCustomVirtualDataSet::GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) {
  auto* b = static_cast<Buffer*>(buffer);
  // The lambda fills the buffer from cursor_, so it relies on StepToRecord having moved cursor_
  // onto the record first.
  return StepToRecord(cursor_, RecordCountNow(), buffer, mode, doCheck, [&] {
    b->index = cursor_;
    b->before = -1;
    b->flag = bfCurrent;
    // Buffers are reused, so all slots are reset; otherwise a calculated field could show the
    // previous record's value.
    b->values.assign(size_t(FieldCount()), Variant::Null());
    for (int i = 0; i < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->FieldKind() != fkData) continue;
      // A handler that sets nothing yields Null.
      Variant v = Variant::Null();
      if (onGetFieldValue_) onGetFieldValue_(this, f, cursor_, v);
      else DoGetFieldValue(f, cursor_, v);
      b->values[size_t(i)] = v;
    }
  });
}

void TCustomVirtualDataSet::ClearCalcFields(TRecordBuffer buffer) {
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->FieldKind() == fkCalculated || f->FieldKind() == fkLookup) Slot(buffer, f) = Variant::Null();
  }
}

bool TCustomVirtualDataSet::GetFieldData(TField* field, Variant& value) {
  TRecordBuffer buffer = GetActiveRecordBuffer();
  if (!buffer) return false;
  value = Slot(buffer, field);
  // False means either no buffer or a null field; in the second case value has still been
  // overwritten.
  return !value.IsNull() && !value.IsEmpty();
}

void TCustomVirtualDataSet::SetFieldData(TField* field, const Variant& value) {
  TRecordBuffer buffer = GetActiveRecordBuffer();
  if (!buffer) return;
  Slot(buffer, field) = value;
  // Values written while calculating or filtering are not user edits, so they send no field change
  // event.
  if (State() != dsCalcFields && State() != dsFilter && State() != dsNewValue)
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
}

void TCustomVirtualDataSet::GetBookmarkData(TRecordBuffer buffer, TBookmark& data) {
  auto* b = static_cast<Buffer*>(buffer);
  data = IndexBookmark(b->flag == bfInserted ? b->before : b->index);
}

void TCustomVirtualDataSet::SetBookmarkData(TRecordBuffer buffer, const TBookmark& data) {
  // Only before is written; index still names the record the buffer was read from.
  static_cast<Buffer*>(buffer)->before = BookmarkIndex(data);
}

TBookmarkFlag TCustomVirtualDataSet::GetBookmarkFlag(TRecordBuffer buffer) { return static_cast<Buffer*>(buffer)->flag; }

void TCustomVirtualDataSet::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) {
  static_cast<Buffer*>(buffer)->flag = flag;
}

bool TCustomVirtualDataSet::BookmarkValid(const TBookmark& bookmark) {
  int i = BookmarkIndex(bookmark);
  return Active() && i >= 0 && i < RecordCountNow();
}

int TCustomVirtualDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  bool na = a.Length() == 0, nb = b.Length() == 0;
  // An empty bookmark sorts before any other, and two empty ones are equal.
  if (na || nb) return na && nb ? 0 : na ? -1 : 1;
  int ia = BookmarkIndex(a), ib = BookmarkIndex(b);
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

int TCustomVirtualDataSet::GetRecordCount() { return RecordCountNow(); }

int TCustomVirtualDataSet::GetRecNo() {
  int i = CurrentRecord();
  return i < 0 ? -1 : i + 1;
}

void TCustomVirtualDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  // The check throws before cursor_ is touched, so a bad bookmark leaves the position as it was.
  if (!BookmarkValid(bookmark)) DatabaseError(u"Bookmark not found");
  cursor_ = BookmarkIndex(bookmark);
}

void TCustomVirtualDataSet::InternalSetToRecord(TRecordBuffer buffer) {
  auto* b = static_cast<Buffer*>(buffer);
  int i = b->flag == bfInserted ? b->before : b->index;
  // A buffer without a position, such as one inserted into an empty dataset, leaves the cursor
  // alone.
  if (i >= 0) cursor_ = i;
}

void TCustomVirtualDataSet::InternalInitRecord(TRecordBuffer buffer) {
  auto* b = static_cast<Buffer*>(buffer);
  b->index = -1;
  b->values.assign(size_t(FieldCount()), Variant::Null());
}

void TCustomVirtualDataSet::InternalAddRecord(TRecordBuffer buffer, bool append) {
  auto* b = static_cast<Buffer*>(buffer);
  // With 3 records, a cursor of -1 inserts at 0 and a cursor of 3 inserts at the end.
  int at = append ? RecordCountNow() : std::clamp(cursor_, 0, RecordCountNow());
  b->index = at;
  if (onPostData_) onPostData_(this, at);
  else DoPostData(at);
  cursor_ = at;
}

void TCustomVirtualDataSet::InternalPost() {
  auto* b = static_cast<Buffer*>(ActiveBuffer());
  int at;
  if (State() == dsInsert) {
    int n = RecordCountNow();
    // The insert position comes from the buffer, not from cursor_. With 3 records, before = 1
    // posts at 1, and a missing before posts at 3; min covers a count that has shrunk since the
    // insert began.
    at = b->flag == bfBOF ? 0 : b->flag == bfEOF ? n : b->before >= 0 ? std::min(b->before, n) : n;
  } else {
    at = b->index;
  }
  if (onPostData_) onPostData_(this, at);
  else DoPostData(at);
  // Reached only if the post did not throw, so a refused post leaves the cursor where it was.
  cursor_ = at;
}

void TCustomVirtualDataSet::InternalDelete() {
  int at = static_cast<Buffer*>(ActiveBuffer())->index;
  if (onDeleteRecord_) onDeleteRecord_(this, at);
  else DoDeleteRecord(at);
  // The following record has moved into this position. After deleting the last of 3, cursor_ is 2,
  // which equals the new count and so means after the last.
  cursor_ = at;
}

}  // namespace Data::Db
