/*
 * Counts references to one bookmark object per stored record, keyed by the record's MainBuffer, so
 * window copies of the same record share one object. GetBookmark adds a reference, Release and
 * FreeBookmark drop one, and the object goes when none is left. Clear empties the map but parks
 * objects still referenced in fDetached. fAll holds the live pointers, so a pointer from outside
 * can be tested without being read.
 */
#include "db/datasets/Dsb_bookmarks.h"

#include <algorithm>

namespace DSB {

CBookmark::CBookmark(CBookmarks* owner, const ARecordBuffer* buf) : Owner(owner) { SetRecord(buf); }

CBookmark::~CBookmark() { Owner = nullptr; }

void CBookmark::Update(const CRecordBuffers* records) {
  const ARecordBuffer* r = Record.get();
  // With a list, the record must sit in its own slot: number 3 counts only if slot 3 holds this
  // very record; otherwise RecNo becomes 0.
  if (r && r->IsMainBuffer() && (!records || records->GetRecordBuffer(r->RecNo) == r))
    RecNo = r->RecNo;
  else
    RecNo = 0;
}

void CBookmark::SetRecord(const ARecordBuffer* buf) {
  RecNo = buf ? buf->RecNo : 0;
  Record = buf ? buf->MainBuffer : nullptr;
}

int CBookmark::Compare(const CBookmark& a, const CBookmark& b) {
  if (a.RecNo == b.RecNo) return 0;
  return a.RecNo > b.RecNo ? 1 : -1;
}

// ---------------------------------------------------------------------------
CBookmarks::~CBookmarks() {
  Clear();
  for (CBookmark* bm : fDetached) delete bm;
}

void CBookmarks::Delete(CBookmark* bm) {
  fAll.erase(bm);
  delete bm;
}

CBookmark* CBookmarks::GetBookmark(const ARecordBuffer* buf) {
  const ARecordBuffer* key = buf ? buf->MainBuffer : nullptr;
  auto it = fMap.find(key);
  CBookmark* bm;
  if (it == fMap.end()) {
    bm = new CBookmark(this, buf);
    fMap.emplace(key, bm);
    fAll.insert(bm);
  } else {
    bm = it->second;
  }
  ++bm->RefCount;
  return bm;
}

void CBookmarks::Release(const ARecordBuffer* buf) {
  auto it = fMap.find(buf ? buf->MainBuffer : nullptr);
  if (it == fMap.end()) return;
  CBookmark* bm = it->second;
  if (--bm->RefCount <= 0) {
    fMap.erase(it);
    Delete(bm);
  }
}

void CBookmarks::FreeBookmark(CBookmark* bm) {
  // Ownership comes first, because bm may already be gone and must not be read before this test.
  if (!Owns(bm)) return;
  auto d = std::find(fDetached.begin(), fDetached.end(), bm);
  if (d != fDetached.end()) {
    if (--bm->RefCount <= 0) {
      fDetached.erase(d);
      Delete(bm);
    }
    return;
  }
  // Detached bookmarks have a null Record, so they had to be handled above, before this lookup by
  // record.
  auto it = fMap.find(bm->Record.get());
  if (it == fMap.end() || it->second != bm) return;
  if (--bm->RefCount <= 0) {
    fMap.erase(it);
    Delete(bm);
  }
}

void CBookmarks::Update(const CRecordBuffers* records) {
  for (auto& [record, bm] : fMap) bm->Update(records);
}

bool CBookmarks::IsValid(CBookmark* bm, const CRecordBuffers& records) {
  if (!Owns(bm) || fMap.empty()) return false;
  auto it = fMap.find(bm->Record.get());
  if (it == fMap.end() || it->second != bm) return false;
  bm->Update(&records);
  return bm->RecNo > 0 && bm->RecNo <= records.GetCount();
}

void CBookmarks::Clear() {
  // Delete changes fAll but not fMap, so this loop may delete while it iterates.
  for (auto& [record, bm] : fMap) {
    if (bm->RefCount > 0) {
      bm->Record = nullptr;
      bm->RecNo = 0;
      fDetached.push_back(bm);
    } else {
      Delete(bm);
    }
  }
  fMap.clear();
}

}  // namespace DSB
