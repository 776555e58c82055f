/*
 * Presents the records of a DSB::ADataSet store through TDataSet. The base class keeps a window of
 * buffers, which GetRecord fills with copies of stored records, while FRecNo, counted from 1,
 * marks the position in the store. Edits change a window copy and reach the store in InternalPost.
 * Inserting, deleting and moving renumber the stored records, so those operations refresh
 * FBookmarks afterwards, and the window is reloaded by a Resync. ABusy and CBusy2 bracket longer
 * operations and restore controls and position at the end. A store must be set before opening.
 */
#include "db/datasets/Dsb_dataset.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "db/datasets/Db_fieldutils.h"
#include "platform/vcl/Vcl_dbgrids.h"

using namespace Data::Db;
using DSB::ARecordBuffer;
using DSB::CBookmark;

namespace {

ARecordBuffer* Buf(TRecordBuffer b) { return static_cast<ARecordBuffer*>(b); }

// Bookmark bytes: the bookmark object, then a record number for bytes without one.
struct CBookmarkBytes {
  CBookmark* Bookmark;
  int32_t RecNo;
  // With 8-byte pointers this fills the last four bytes of the 16, so ToBytes copies a defined 0
  // there instead of padding.
  int32_t Spare;
};
// ToBytes and FromBytes copy the whole struct to and from a string of kBookmarkSize bytes, so the
// two sizes must agree.
static_assert(sizeof(CBookmarkBytes) == TDSB_DataSet::kBookmarkSize);

TBookmark ToBytes(const CBookmarkBytes& b) {
  TBookmark out;
  out.SetLength(TDSB_DataSet::kBookmarkSize);
  std::memcpy(&out[0], &b, sizeof b);
  return out;
}

bool FromBytes(const TBookmark& bytes, CBookmarkBytes& b) {
  // An empty bookmark fails here as well, and b keeps the zeros its callers start with.
  if (bytes.Length() != TDSB_DataSet::kBookmarkSize) return false;
  std::memcpy(&b, &bytes[0], sizeof b);
  return true;
}

void Scroll(TDataSet* ds, const TDataSetNotifyEvent& e) {
  if (e) e(ds);
}

}  // namespace

TDSB_DataSet::TDSB_DataSet(System::Classes::TComponent* owner)
    : TDataSet(owner), FBookmarks(std::make_unique<DSB::CBookmarks>()) {}

TDSB_DataSet::~TDSB_DataSet() {
  // From here on AllocRecordBuffer returns null. Close still needs the bookmarks and the store, so
  // both go after it, and the bookmarks go first because they hold references to records.
  // Exceptions from Close end here, since a destructor must not let them out.
  FDestroying = true;
  try {
    Close();
  } catch (...) {
  }
  FBookmarks.reset();
  FDataSet = nullptr;
}

void TDSB_DataSet::SetDataSet(DSB::ADataSet* store) { FDataSet = store; }

intptr_t TDSB_DataSet::GetType() const { return FDataSet ? FDataSet->GetType() : 0; }

bool TDSB_DataSet::IsBusy() const { return FDataSet && FDataSet->GetIsBusy(); }

DSB::ARecordBuffer* TDSB_DataSet::GetRecordBuffer(int index) const {
  return index >= 0 && index < BufferCount() ? Buf(Buffers(index)) : nullptr;
}

DSB::ARecordBuffer* TDSB_DataSet::GetActiveRecBuf() const {
  ARecordBuffer* b = Buf(GetActiveRecordBuffer());
  // Old values are those of the stored record.
  if (b && State() == dsOldValue && b->MainBuffer) return b->MainBuffer;
  return b;
}

// Null when the window holds no record, which the callers use as their test for an empty dataset.
DSB::ARecordBuffer* TDSB_DataSet::CurrentBuf() const { return BufferedRecords() > 0 ? Buf(ActiveBuffer()) : nullptr; }

// ---------------------------------------------------------------------------
// Record buffers.
TRecordBuffer TDSB_DataSet::AllocRecordBuffer() {
  if (FDestroying || !FDataSet) return nullptr;
  return FDataSet->AllocRecordBuffer();
}

void TDSB_DataSet::FreeRecordBuffer(TRecordBuffer& buffer) {
  delete Buf(buffer);
  buffer = nullptr;
}

int TDSB_DataSet::GetRecordSize() { return FDataSet ? FDataSet->GetRecordSize() : 0; }

void TDSB_DataSet::InternalInitRecord(TRecordBuffer buffer) {
  if (FDataSet && buffer) FDataSet->InitRecordBuffer(Buf(buffer));
}

int TDSB_DataSet::GetRecordCount() { return FDataSet ? FDataSet->GetRecordCount() : 0; }

// The number comes from the window copy, not from FRecNo; an empty window gives -1. After a change
// in the store it is therefore the old number until the next Resync.
int TDSB_DataSet::GetRecNo() {
  UpdateCursorPos();
  ARecordBuffer* b = CurrentBuf();
  return b ? b->RecNo : -1;
}

void TDSB_DataSet::SetRecNo(int recNo) {
  // Asking for the current record returns before CheckBrowseMode, so a pending edit is left open
  // in that case.
  if (!Active() || recNo < 1 || recNo > GetRecordCount() || recNo == GetRecNo()) return;
  CheckBrowseMode();
  Scroll(this, BeforeScroll());
  FRecNo = recNo;
  Resync(TResyncModes() << rmCenter);
  Scroll(this, AfterScroll());
}

// One past the end, so that a following gmPrior lands on the last record: with 5 records FRecNo is
// 6 and gmPrior reads 5.
void TDSB_DataSet::InternalLast() { FRecNo = GetRecordCount() + 1; }

void TDSB_DataSet::InternalSetToRecord(TRecordBuffer buffer) {
  if (buffer) FRecNo = Buf(buffer)->RecNo;
}

// FRecNo moves only when a record is found. At 5 of 5, gmNext asks for 6, gets null, returns grEOF
// and leaves FRecNo at 5, so a gmPrior afterwards reads 4.
TGetResult TDSB_DataSet::GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) {
  ARecordBuffer* rec = nullptr;
  TGetResult result = grOK;
  if (FDataSet) {
    switch (mode) {
      case gmCurrent:
        rec = FDataSet->GetRecordBuffer(FRecNo);
        if (!rec) result = grError;
        break;
      case gmNext:
        rec = FDataSet->GetRecordBuffer(FRecNo + 1);
        if (rec)
          ++FRecNo;
        else
          result = grEOF;
        break;
      case gmPrior:
        rec = FDataSet->GetRecordBuffer(FRecNo - 1);
        if (rec)
          --FRecNo;
        else
          result = grBOF;
        break;
    }
  } else {
    result = mode == gmCurrent ? grError : mode == gmNext ? grEOF : grBOF;
  }
  if (rec) {
    // Set on the stored record before the copy, as is the calculation below, so both are in place
    // when CopyRecord fills the window buffer.
    rec->BookmarkFlag = bfCurrent;
    // Calculated values go into the stored record (not while busy).
    GetCalcFields(rec);
    FDataSet->CopyRecord(Buf(buffer), rec);
    return grOK;
  }
  if (result == grError && doCheck) DatabaseError(u"No Records");
  return result;
}

TBookmarkFlag TDSB_DataSet::GetBookmarkFlag(TRecordBuffer buffer) {
  return buffer ? TBookmarkFlag(Buf(buffer)->BookmarkFlag) : bfCurrent;
}

void TDSB_DataSet::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) {
  if (buffer) Buf(buffer)->BookmarkFlag = uint8_t(flag);
}

void TDSB_DataSet::GetBookmarkData(TRecordBuffer buffer, TBookmark& data) {
  // Only the number is written, with no bookmark object, so these bytes hold no reference and need
  // no FreeBookmark.
  data = ToBytes({nullptr, buffer ? Buf(buffer)->RecNo : 0, 0});
}

void TDSB_DataSet::SetBookmarkData(TRecordBuffer buffer, const TBookmark& data) {
  if (!buffer) return;
  CBookmarkBytes b{};
  if (!FromBytes(data, b)) return;
  // Bytes with a live bookmark give its refreshed number, and bytes without an object give the
  // number they carry. A pointer that FBookmarks does not own changes nothing.
  if (b.Bookmark && FBookmarks->Owns(b.Bookmark)) {
    if (FDataSet) b.Bookmark->Update(&FDataSet->RecordBuffers);
    Buf(buffer)->RecNo = b.Bookmark->RecNo;
  } else if (!b.Bookmark) {
    Buf(buffer)->RecNo = b.RecNo;
  }
}

// The pointer is returned as found in the bytes and may be out of date; test it with Owns or
// IsValid before reading from it.
DSB::CBookmark* TDSB_DataSet::CastToBookmark(const TBookmark& bookmark) {
  CBookmarkBytes b{};
  return FromBytes(bookmark, b) ? b.Bookmark : nullptr;
}

// Adds no reference: the bytes stand for one the caller already has. The number in them is a
// snapshot that CastToBookmark ignores.
TBookmark TDSB_DataSet::MakeBookmark(DSB::CBookmark* bm) {
  if (!bm) return TBookmark();
  return ToBytes({bm, bm->RecNo, 0});
}

void TDSB_DataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  CBookmark* bm = CastToBookmark(bookmark);
  // IsValid accepts null and refreshes bm->RecNo, so the number taken below is the record's
  // present one.
  if (!FDataSet || !FBookmarks->IsValid(bm, FDataSet->RecordBuffers)) DatabaseError(u"Bookmark not found", this);
  FRecNo = bm->RecNo;
}

TBookmark TDSB_DataSet::GetBookmark() {
  // A record being inserted, or a buffer flagged as before the first or after the last record, has
  // no stored record to mark and gives an empty bookmark.
  if (!Active() || BufferedRecords() == 0 || State() == dsInsert || !ActiveBuffer() ||
      GetBookmarkFlag(ActiveBuffer()) != bfCurrent)
    return TBookmark();
  ARecordBuffer* b = Buf(ActiveBuffer());
  if (!b->MainBuffer) return TBookmark();
  // Each call that gets here adds a reference, which the caller returns through FreeBookmark.
  return MakeBookmark(FBookmarks->GetBookmark(b));
}

void TDSB_DataSet::FreeBookmark(TBookmark& bookmark) {
  FBookmarks->FreeBookmark(CastToBookmark(bookmark));
  // Emptied so that a second call with the same variable releases nothing.
  bookmark = TBookmark();
}

bool TDSB_DataSet::BookmarkValid(const TBookmark& bookmark) {
  return FDataSet && FBookmarks->IsValid(CastToBookmark(bookmark), FDataSet->RecordBuffers);
}

int TDSB_DataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  CBookmark* x = CastToBookmark(a);
  CBookmark* y = CastToBookmark(b);
  // Bookmarks that are not owned count as absent and sort before the others. Owned ones compare by
  // their stored numbers, 3 before 7, without a refresh here.
  if (x && !FBookmarks->Owns(x)) x = nullptr;
  if (y && !FBookmarks->Owns(y)) y = nullptr;
  if (!x && !y) return 0;
  if (!x) return -1;
  if (!y) return 1;
  return CBookmark::Compare(*x, *y);
}

System::UnicodeString TDSB_DataSet::GetBookmarkStr() { DatabaseError(u"Bookmarks as text are not supported", this); }

// ---------------------------------------------------------------------------
// Fields.
bool TDSB_DataSet::GetFieldData(TField* field, Variant& value) {
  ARecordBuffer* b = GetActiveRecBuf();
  if (!b || !FDataSet) return false;
  return FDataSet->GetFieldDataOf(b, field, &value);
}

void TDSB_DataSet::SetFieldData(TField* field, const Variant& value) {
  ARecordBuffer* b = GetActiveRecBuf();
  if (!b || !FDataSet) return;
  // Null and unassigned both reach the store as a null pointer, which stands for clearing the
  // field.
  const bool clear = value.IsNull() || value.IsEmpty();
  const bool changed = FDataSet->SetFieldDataOf(b, field, clear ? nullptr : &value);
  const TDataSetState s = State();
  // The event is sent only for a real change, and not while calculating, filtering or setting new
  // values.
  if (changed && s != dsCalcFields && s != dsFilter && s != dsNewValue)
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
}

void TDSB_DataSet::CalculateFields(TRecordBuffer buffer) {
  // While the store is busy, GetRecord therefore copies the calculated values as they last stood.
  if (IsBusy()) return;
  TDataSet::CalculateFields(buffer);
}

void TDSB_DataSet::ClearCalcFields(TRecordBuffer buffer) {
  if (buffer) Buf(buffer)->ClearCalcFields();
}

void TDSB_DataSet::RefreshInternalCalcFields(TRecordBuffer buffer) { CalculateFields(buffer); }

// ---------------------------------------------------------------------------
// Editing.
void TDSB_DataSet::InternalAddRecord(TRecordBuffer buffer, bool append) {
  if (!FDataSet) return;
  // Sets FRecNo to the count plus 1, so the insert below goes behind the last record.
  if (append) InternalLast();
  FDataSet->InsertRecord(FRecNo, Buf(buffer));
  FBookmarks->Update(&FDataSet->RecordBuffers);
}

void TDSB_DataSet::InternalPost() {
  ARecordBuffer* b = Buf(ActiveBuffer());
  if (!FDataSet || !b) return;
  // The flag tells where the new record belongs: bfBOF means number 1, bfEOF the count plus 1 (6
  // with 5 records), and otherwise the number that the buffer holds.
  if (State() == dsInsert) {
    switch (TBookmarkFlag(b->BookmarkFlag)) {
      case bfBOF:
        FRecNo = 1;
        break;
      case bfEOF:
        FRecNo = GetRecordCount() + 1;
        break;
      default:
        FRecNo = b->RecNo;
        break;
    }
    b->BookmarkFlag = bfCurrent;
    FDataSet->InsertRecord(FRecNo, b);
    FBookmarks->Update(&FDataSet->RecordBuffers);
  } else if (State() == dsEdit) {
    ARecordBuffer* rec = FDataSet->GetRecordBuffer(b->RecNo);
    if (!rec) DatabaseError(u"Record not found", this);
    // Saved before the copy and written back after it, so the stored record keeps its place in the
    // list and remains its own main buffer whatever the edited copy carried.
    const int recNo = rec->RecNo;
    FDataSet->CopyRecord(rec, b);
    rec->SetMainBuffer();
    rec->RecNo = recNo;
  }
}

void TDSB_DataSet::InternalDelete() {
  ARecordBuffer* b = CurrentBuf();
  if (!FDataSet || !b) return;
  FDataSet->DeleteRecord(b);
  // A bookmark of the deleted record stays alive for whoever holds it; it is no longer valid.
  FBookmarks->Update(&FDataSet->RecordBuffers);
  FDataSet->InitRecordBuffer(b);
  // Deleting record 5 of 5 leaves FRecNo past the end, so it steps back to 4. In the middle it
  // stays, and now names the record that followed.
  if (FRecNo > GetRecordCount()) --FRecNo;
}

void TDSB_DataSet::InternalCancel() {
  if (FDataSet) FDataSet->Cancel();
}

void TDSB_DataSet::InternalHandleException() { TDataSet::InternalHandleException(); }

// ---------------------------------------------------------------------------
// Opening and closing.
bool TDSB_DataSet::IsCursorOpen() const { return FDataSet && FDataSet->IsCursorOpen(); }

void TDSB_DataSet::InternalInitFieldDefs() {
  if (!FDataSet) return;
  FDataSet->InitFieldDefs();
  FDataSet->InitLookups();
}

void TDSB_DataSet::InternalOpen() {
  if (!FDataSet) DatabaseError(u"No record store assigned", this);
  FRecNo = 0;
  ForceEnableControls();
  FDataSet->PrepareOpen();
  InternalInitFieldDefs();
  if (FieldCount() == 0 || DefaultFields()) CreateFields();
  // Binding gives the fields their offsets and the size of the calculated area, so it must precede
  // the sizing below.
  BindFields(true);
  // The calculated area holds every calculated slot at the fields' own offsets.
  if (auto* wmb = dynamic_cast<DSB::CDataSet_WMB*>(FDataSet.get()))
    wmb->CalcSize = std::max<int32_t>(wmb->CalcSize, CalcFieldsSize());
  // Opened last, when fields and sizes are settled: a store with CalcSize 8 whose fields need 20
  // bytes opens with 20.
  FDataSet->Open();
}

void TDSB_DataSet::InternalClose() {
  if (FDataSet) FDataSet->Close();
  // Bookmarks that callers still hold are only detached, so they become invalid but can still be
  // passed to FreeBookmark.
  FBookmarks->Clear();
  FRecNo = 0;
}

void TDSB_DataSet::InternalRefresh() {
  if (FDataSet) FDataSet->Refresh();
  FBookmarks->Clear();
}

// ---------------------------------------------------------------------------
// Own operations.
void TDSB_DataSet::InsertRecBuf(DSB::ARecordBuffer* buf) {
  if (!FDataSet || !buf) return;
  UpdateCursorPos();
  // An FRecNo of 0, as after opening, becomes 1. Neither FRecNo nor the window is changed here, so
  // the caller must resync, as CClipboard::PasteInto does after its last insert.
  FDataSet->InsertRecordAt(FRecNo <= 0 ? 1 : FRecNo, buf);
  FBookmarks->Update(&FDataSet->RecordBuffers);
}

// Like SetRecNo, but without centring the record in the window, and with the scroll events left to
// the caller's choice.
void TDSB_DataSet::SetRecNo2(int recNo, bool scroll) {
  if (!Active() || recNo < 1 || recNo > GetRecordCount() || recNo == GetRecNo()) return;
  CheckBrowseMode();
  if (scroll) Scroll(this, BeforeScroll());
  FRecNo = recNo;
  Resync(TResyncModes());
  if (scroll) Scroll(this, AfterScroll());
}

void TDSB_DataSet::MoveTo(int recNo) { MoveBy(recNo - GetRecNo()); }

bool TDSB_DataSet::IsGridRowBetween(CBookmark* first, CBookmark* last, int row) const {
  if (!first || !last || row < 1 || row > BufferedRecords()) return false;
  // Row 1 is window buffer 0. The bookmark numbers are used as stored, so they should be current,
  // and first must not lie behind last.
  const int n = Buf(Buffers(row - 1))->RecNo;
  return n >= first->RecNo && n <= last->RecNo;
}

int TDSB_DataSet::GridRowToRecNo(int row) const {
  if (row < 1 || row > BufferedRecords()) return 0;
  return Buf(Buffers(row - 1))->RecNo;
}

bool TDSB_DataSet::GotoDSBBookmark(CBookmark* bm) {
  if (!bm || !FDataSet || !FBookmarks->Owns(bm)) return false;
  bm->Update(&FDataSet->RecordBuffers);
  ARecordBuffer* current = CurrentBuf();
  // Already on the record: nothing moves, no scroll events fire, and false is returned.
  if (current && bm->RecNo == current->RecNo) return false;
  GotoBookmark(MakeBookmark(bm));
  return true;
}

// A plain Resync may leave the cursor on another record, so a bookmark taken before it leads back.
// When GetBookmark gives an empty one, only the Resync happens. The reference is released on both
// ways out.
void TDSB_DataSet::StableResync() {
  if (!Active()) return;
  TBookmark b = GetBookmark();
  try {
    Resync(TResyncModes());
    GotoDSBBookmark(CastToBookmark(b));
  } catch (...) {
    FreeBookmark(b);
    throw;
  }
  FreeBookmark(b);
}

void TDSB_DataSet::BeginBusy(bool disableControls) {
  // EndBusy undoes the two steps in reverse order, so the controls come back only when the store
  // has left this busy phase. Both calls of a pair need the same flag.
  if (disableControls) DisableControls();
  if (FDataSet) FDataSet->BeginBusy();
}

void TDSB_DataSet::EndBusy(bool enableControls) {
  if (FDataSet) FDataSet->EndBusy();
  if (enableControls) EnableControls();
}

void TDSB_DataSet::ForceEnableControls() {
  while (ControlsDisabled()) EnableControls();
}

void TDSB_DataSet::PrepareMoveRec() {
  if (State() == dsEdit || State() == dsInsert) Post();
}

void TDSB_DataSet::MoveRec(int from, int to) {
  // Posted before anything else, because inserting a pending record could change the numbering,
  // and even when from equals to.
  PrepareMoveRec();
  if (from == to || !FDataSet) return;
  DSB::CBusy busy(this, DSB::kDSB_BM_Busy);
  FDataSet->MoveRec(from, to);
  FBookmarks->Update(&FDataSet->RecordBuffers);
  Resync(TResyncModes());
}

void TDSB_DataSet::MoveRecTo(int recNo) {
  PrepareMoveRec();
  const int current = GetRecNo();
  if (!FDataSet || recNo == current || recNo < 1 || recNo > GetRecordCount()) return;
  {
    DSB::CBusy busy(this, DSB::kDSB_BM_Busy);
    FDataSet->MoveRec(current, recNo);
    FBookmarks->Update(&FDataSet->RecordBuffers);
  }
  // The window still holds the old number, so SetRecNo sees a difference and reloads around the
  // new position. The busy phase has ended by then, so calculated fields can be worked out again.
  SetRecNo(recNo);
}

void TDSB_DataSet::MoveRecBy(int distance) {
  PrepareMoveRec();
  const int current = GetRecNo();
  if (distance == 0 || !FDataSet || current < 1) return;
  // Kept within the list: record 3 of 5 moved by 4 ends at 5. If nothing would change, the method
  // returns before any event fires.
  const int target = std::max(1, std::min(current + distance, GetRecordCount()));
  if (target == current) return;
  DSB::CBusy busy(this, DSB::kDSB_BM_Busy);
  FDataSet->MoveRecBy(current, distance);
  FBookmarks->Update(&FDataSet->RecordBuffers);
  Scroll(this, BeforeScroll());
  FRecNo = target;
  Resync(TResyncModes());
  Scroll(this, AfterScroll());
}

void TDSB_DataSet::MoveRecBy(Vcl::Dbgrids::TBookmarkList* selected, int distance) {
  if (!selected || distance == 0 || !FDataSet || !Active()) return;
  const int n = selected->Count();
  if (n == 0) return;
  PrepareMoveRec();
  const DSB::CRecordBuffers& records = FDataSet->RecordBuffers;
  std::vector<CBookmark*> marks;
  marks.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    CBookmark* bm = CastToBookmark(selected->Items(i));
    if (!FBookmarks->Owns(bm)) continue;
    // Refreshed first, because the sort and the limits below work on the stored numbers; records
    // that have left the list get 0 and are dropped.
    bm->Update(&records);
    if (bm->RecNo > 0) marks.push_back(bm);
  }
  if (marks.empty()) return;
  std::sort(marks.begin(), marks.end(), [](CBookmark* a, CBookmark* b) { return a->RecNo < b->RecNo; });
  // The whole block is limited by its outermost record, so the gaps inside it survive. Records 2,
  // 4 and 5 moved by -3 are limited to -1 and end at 1, 3 and 4.
  if (distance < 0)
    distance = std::max(distance, 1 - marks.front()->RecNo);
  else
    distance = std::min(distance, GetRecordCount() - marks.back()->RecNo);
  if (distance == 0) return;
  // The stored record itself is remembered, because its number may change during the moves.
  ARecordBuffer* current = CurrentBuf() ? CurrentBuf()->MainBuffer : nullptr;
  {
    DSB::CBusy busy(this, DSB::kDSB_BM_DisableControls);
    // Earlier moves can shift the records between, so the number is read again just before each
    // move. Going up starts with the first record and going down with the last, so no selected
    // record has to pass one that is still waiting.
    auto move = [&](CBookmark* bm) {
      bm->Update(&records);
      FDataSet->MoveRecBy(bm->RecNo, distance);
      bm->Update(&records);
    };
    if (distance < 0)
      std::for_each(marks.begin(), marks.end(), move);
    else
      std::for_each(marks.rbegin(), marks.rend(), move);
    FBookmarks->Update(&records);
    // The cursor stays on its record.
    if (current && current->IsMainBuffer() && records.GetRecordBuffer(current->RecNo) == current)
      FRecNo = current->RecNo;
    CursorPosChanged();
  }
  Resync(TResyncModes());
}

void TDSB_DataSet::MoveRecUp() {
  PrepareMoveRec();
  const int current = GetRecNo();
  if (!FDataSet || current < 2) return;
  // Neighbours are simply exchanged. The window copy still shows the old number, so SetRecNo below
  // does not take the new position for the current one.
  FDataSet->ExchangeRec(current, current - 1);
  FBookmarks->Update(&FDataSet->RecordBuffers);
  SetRecNo(current - 1);
}

void TDSB_DataSet::MoveRecDown() {
  PrepareMoveRec();
  const int current = GetRecNo();
  if (!FDataSet || current < 1 || current >= GetRecordCount()) return;
  FDataSet->ExchangeRec(current, current + 1);
  FBookmarks->Update(&FDataSet->RecordBuffers);
  SetRecNo(current + 1);
}

// Fills only the empty data fields of the current record and leaves the other record as it is.
// With x and an empty field here, and y and z there, the result is x and z.
void TDSB_DataSet::UniteWithCurrRecord(int otherRecNo) {
  if (!Active() || IsEmpty()) return;
  const int current = GetRecNo();
  if (otherRecNo == current || otherRecNo < 1 || otherRecNo > GetRecordCount()) return;
  auto empty = [](TField* f) { return f->IsNull() || f->AsString().IsEmpty(); };
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->FieldKind() != fkData || f->ReadOnly() || !empty(f)) continue;
    // The value has to be read while the cursor is on the other record, and the cursor must be
    // back before Edit. Posting field by field means no edit is open when the next field makes the
    // cursor move again.
    SetRecNo2(otherRecNo, true);
    const bool otherEmpty = empty(f);
    const Variant value = f->AsVariant();
    SetRecNo2(current, true);
    if (otherEmpty) continue;
    Edit();
    f->SetAsVariant(value);
    Post();
  }
}

void TDSB_DataSet::DeleteAllRecords() {
  First();
  while (!IsEmpty()) Delete();
}

bool TDSB_DataSet::AllowSetColValues(TField* field) { return DB::AllowSetColValues(field); }

void TDSB_DataSet::ApplyUpdates() {
  PrepareMoveRec();
  if (FDataSet) FDataSet->ApplyUpdates();
  Resync(TResyncModes());
}

void TDSB_DataSet::CancelUpdates() {
  if (State() == dsEdit || State() == dsInsert) Cancel();
  if (FDataSet) FDataSet->CancelUpdates();
  // Cancelling may shorten the list: position 6 with 4 records left becomes 4 before the window is
  // reloaded.
  FRecNo = std::min(FRecNo, GetRecordCount());
  if (Active()) Resync(TResyncModes());
}

bool TDSB_DataSet::GetUpdatesPending() const { return FDataSet && FDataSet->GetUpdatesPending(); }

// ---------------------------------------------------------------------------
namespace DSB {

// Plain busy mode marks only the store; the other two modes also disable the controls, and
// kDSB_BM_StableResync reloads the window at the end as well.
ABusy::ABusy(TDSB_DataSet* dataSet, EBusyMode mode)
    : DataSet(dataSet),
      DoDisable(mode == kDSB_BM_DisableControls || mode == kDSB_BM_StableResync),
      DoResync(mode == kDSB_BM_StableResync) {
  if (DataSet) DataSet->BeginBusy(DoDisable);
}

// Destructors are noexcept by default, so without noexcept(false) an error rethrown by End would
// terminate the program.
ABusy::~ABusy() noexcept(false) { End(); }

void ABusy::End() {
  TDSB_DataSet* ds = DataSet;
  // Cleared first, so a second End does nothing. ~CBusy2 relies on this, because ~ABusy calls End
  // again after it.
  DataSet = nullptr;
  if (!ds) return;
  // If an exception is already unwinding the stack, a second one leaving the destructor would
  // terminate the program, so errors from the cleanup are then dropped.
  const bool passing = std::uncaught_exceptions() > 0;
  try {
    ds->EndBusy(DoDisable);
    if (DoResync) ds->StableResync();
  } catch (...) {
    if (!passing) throw;
  }
}

CBusy2::CBusy2(TDSB_DataSet* dataSet, EBusyMode mode, bool keepPosition) : ABusy(dataSet, mode) {
  if (DataSet && keepPosition) Bookmark = DataSet->GetBookmark();
}

void CBusy2::SetBookmark() {
  if (!DataSet) return;
  // The old reference is returned before the new one is taken, so the guard holds one at a time
  // and returns to the position of the latest call.
  DataSet->FreeBookmark(Bookmark);
  Bookmark = DataSet->GetBookmark();
}

CBusy2::~CBusy2() noexcept(false) {
  // Kept in a local because End clears DataSet, while the bookmark still has to be used and
  // released.
  TDSB_DataSet* ds = DataSet;
  const bool passing = std::uncaught_exceptions() > 0;
  try {
    // The busy phase ends first (end busy, stable resync), then the position returns.
    End();
  } catch (...) {
    if (!passing) {
      if (ds) ds->FreeBookmark(Bookmark);
      throw;
    }
  }
  if (!ds) return;
  try {
    // If the marked record has since been deleted, the cursor stays where the end of the busy
    // phase left it.
    if (Bookmark.Length() > 0 && ds->Active() && ds->BookmarkValid(Bookmark)) ds->GotoBookmark(Bookmark);
  } catch (...) {
    ds->FreeBookmark(Bookmark);
    if (!passing) throw;
    return;
  }
  ds->FreeBookmark(Bookmark);
}

}  // namespace DSB
