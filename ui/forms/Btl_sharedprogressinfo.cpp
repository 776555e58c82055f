/*
 * Keeps the state of a progress sink in a named shared-memory block instead of a window.
 * Initialisation maps the block and points the sink at the record inside it; from then on getters
 * read and setters write that memory directly, so processes with the same block open see each
 * other's values. Only the writer that creates the block fills in its identity. Without a record
 * the getters answer 0 or empty text, and the setters drop their value then and on a read-only
 * sink.
 */
#include "ui/forms/Btl_sharedprogressinfo.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "system/win/Win_sharedmemory.h"

namespace BTL {

CSharedProgressInfoData::CSharedProgressInfoData() { Clear(); }

// Also zeroes the unit after each text's last usable one. Set never writes that unit, so the
// closing 0 of a full text comes from here.
void CSharedProgressInfoData::Clear() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// Stops at the first 0 unit or after chars units, so a full field is read without relying on its
// closing 0.
UnicodeString CSharedProgressInfoData::Get(const char16_t* field, int chars) {
  int n = 0;
  while (n < chars && field[n] != 0) ++n;
  return UnicodeString(field, n);
}

void CSharedProgressInfoData::Set(char16_t* field, int chars, const UnicodeString& text) {
  const int n = std::min(chars, text.Length());
  std::copy_n(text.c_str(), n, field);
  // Wipes the rest of an older, longer text. With chars 100, "short" fills units 0 to 4 and zeroes
  // 5 to 99; a text of 150 is cut to 100 and leaves nothing to fill.
  std::fill(field + n, field + chars, u'\0');
}

// ---------------------------------------------------------------------------
namespace {

// Appends the id without a separator: "Job" and 4242 give "Job4242". Writer and watcher must pass
// the same base name and the same process to meet.
UnicodeString FullName(const UnicodeString& name, unsigned long processId) {
  return name + UnicodeString(std::to_string(processId == 0 ? GetCurrentProcessId() : processId).c_str());
}

}  // namespace

CSharedProgressInfo::CSharedProgressInfo(const UnicodeString& name) {
  InitSharedMemory(false, name, GetCurrentProcessId());
}

CSharedProgressInfo::CSharedProgressInfo(const UnicodeString& name, unsigned long processId)
    : CSharedProgressInfo(false, name, processId) {}

CSharedProgressInfo::CSharedProgressInfo(bool readOnly, const UnicodeString& name, unsigned long processId) {
  InitSharedMemory(readOnly, FullName(name, processId), processId == 0 ? GetCurrentProcessId() : processId);
}

CSharedProgressInfo::~CSharedProgressInfo() { delete fMapping; }

void CSharedProgressInfo::InitSharedMemory(bool readOnly, const UnicodeString& fullName, unsigned long processId) {
  delete fMapping;
  // Both pointers are reset before anything below can throw; otherwise a failed second call would
  // leave the destructor a mapping that is already deleted.
  fMapping = nullptr;
  fData = nullptr;
  fReadOnly = readOnly;
  // Kept here until it is open: a failure leaves the constructor without a destructor run.
  auto mapping = std::make_unique<WIN::CSharedMemory>(fullName, unsigned(sizeof(CSharedProgressInfoData)));
  if (readOnly) {
    // A failed open is no error here: the record stays null and the sink answers with defaults. It
    // does not try again later, so a watcher started before the writer has to initialise anew.
    if (mapping->Open(WIN::kSMA_Read)) fData = static_cast<CSharedProgressInfoData*>(mapping->View());
    fMapping = mapping.release();
    return;
  }
  mapping->CreateOrOpen();
  fData = static_cast<CSharedProgressInfoData*>(mapping->View());
  // Asked before release(), which leaves the local pointer null.
  const bool existed = mapping->Existed();
  fMapping = mapping.release();
  // An existing record may be in use by another writer, so its values, process id and creation
  // time are kept.
  if (!fData || existed) return;
  fData->Clear();
  fData->ProcessId = uint32_t(processId);
  fData->CreationTime = double(Now());
  fData->setCommandLine(UnicodeString(::GetCommandLineW()));
}

__int64 CSharedProgressInfo::getMax() const { return fData ? fData->Max : 0; }
void CSharedProgressInfo::setMax(__int64 max) {
  // Writable() is null both without a record and on a read-only sink, so this one test covers both
  // cases in every setter.
  if (auto* d = Writable()) d->Max = max;
}
__int64 CSharedProgressInfo::getPosition() const { return fData ? fData->Position : 0; }
void CSharedProgressInfo::setPosition(__int64 position) {
  if (auto* d = Writable()) d->Position = position;
}
UnicodeString CSharedProgressInfo::getCaption() const { return fData ? fData->getCaption() : UnicodeString(); }
void CSharedProgressInfo::setCaption(UnicodeString text) {
  if (auto* d = Writable()) d->setCaption(text);
}
UnicodeString CSharedProgressInfo::getText1() const { return fData ? fData->getText1() : UnicodeString(); }
void CSharedProgressInfo::setText1(UnicodeString text) {
  if (auto* d = Writable()) d->setText1(text);
}
UnicodeString CSharedProgressInfo::getText2() const { return fData ? fData->getText2() : UnicodeString(); }
void CSharedProgressInfo::setText2(UnicodeString text) {
  if (auto* d = Writable()) d->setText2(text);
}
UnicodeString CSharedProgressInfo::getTextLines() const { return fData ? fData->getTextLines() : UnicodeString(); }
void CSharedProgressInfo::setTextLines(UnicodeString text) {
  if (auto* d = Writable()) d->setTextLines(text);
}
UnicodeString CSharedProgressInfo::getMessage() const { return fData ? fData->getMessage() : UnicodeString(); }
void CSharedProgressInfo::setMessage(UnicodeString text) {
  if (auto* d = Writable()) d->setMessage(text);
}
void CSharedProgressInfo::IncPosition() {
  // Position is not held to Max here; a step past the end is stored as it is.
  if (auto* d = Writable()) ++d->Position;
}
void CSharedProgressInfo::SetProgressEndPosition() {
  // Takes Max from the shared record, so a maximum set by another writer of the block counts too.
  if (auto* d = Writable()) d->Position = d->Max;
}

}  // namespace BTL
