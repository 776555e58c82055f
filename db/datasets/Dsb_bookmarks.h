// Bookmarks of TDSB_DataSet: one counted object per bookmarked stored record, kept in a map
// that the dataset owns. A bookmark holds a counted reference to its record, so it never
// reads a released record; its number is refreshed from the record after each change of the
// record list (0 once the record has left the list). The platform bookmark of the dataset is
// one pointer to such an object.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/datasets/Dsb_recordstore.h"

namespace DSB {

class CBookmarks;

class CBookmark {
 public:
  CBookmark(CBookmarks* owner, const ARecordBuffer* buf);
  ~CBookmark();
  CBookmark(const CBookmark&) = delete;
  CBookmark& operator=(const CBookmark&) = delete;

  // The record's number while it is in records at that number (any number without a list);
  // else 0.
  void Update(const CRecordBuffers* records = nullptr);
  void SetRecord(const ARecordBuffer* buf);
  // By the numbers as stored.
  static int Compare(const CBookmark& a, const CBookmark& b);

  CBookmarks* Owner;
  int32_t RefCount = 0;
  int32_t RecNo = 0;
  PRecordBuffer Record;
};

class CBookmarks {
 public:
  CBookmarks() = default;
  ~CBookmarks();
  CBookmarks(const CBookmarks&) = delete;
  CBookmarks& operator=(const CBookmarks&) = delete;

  // The bookmark of the buffer's stored record, with one more reference.
  CBookmark* GetBookmark(const ARecordBuffer* buf);
  // One reference less on the bookmark of the buffer's stored record; gone at 0.
  void Release(const ARecordBuffer* buf);
  // One reference less; a detached bookmark goes at its last reference.
  void FreeBookmark(CBookmark* bm);
  void Update(const CRecordBuffers* records = nullptr);
  // A bookmark of this map whose record is in records at its refreshed number.
  bool IsValid(CBookmark* bm, const CRecordBuffers& records);
  // Bookmarks without references go; referenced ones are detached (no record, number 0).
  void Clear();
  // A live bookmark of this map (detached ones included); never reads bm.
  bool Owns(const CBookmark* bm) const { return bm && fAll.count(const_cast<CBookmark*>(bm)) > 0; }
  int GetCount() const { return int(fMap.size()); }
  int GetDetachedCount() const { return int(fDetached.size()); }

 private:
  std::unordered_map<const ARecordBuffer*, CBookmark*> fMap;
  std::vector<CBookmark*> fDetached;
  std::unordered_set<CBookmark*> fAll;
  void Delete(CBookmark* bm);
};

}  // namespace DSB
