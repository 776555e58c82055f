// The tree part of a tester document: the DATABASE element's attributes and every node of the
// installation tree, in document order, with a map from the element's guid to its node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

using System::UnicodeString;

struct CStr_DATABASE {
  AnsiString version;
  AnsiString level;
  AnsiString size;
  AnsiString language;
  AnsiString country;
};

// The ordered node list of a database. It owns every node that ever entered it: a node taken
// out of the list again (cleared, or left out when the list is refilled) stays owned and is
// freed with the rest, and a node listed twice is freed once. Null slots are allowed.
// Never delete a node that has entered the list.
// Node addresses, without order: open addressing over a power-of-two table.
class CNodeSet {
 public:
  // False when the node was in the set already.
  bool Insert(const CStr_DBBase* node);
  // False when the node was not in the set.
  bool Erase(const CStr_DBBase* node);
  void Clear();

 private:
  size_t Home(const CStr_DBBase* node) const;
  void Rehash(size_t capacity);

  std::vector<const CStr_DBBase*> fSlots;  // null: free; Erased(): an entry taken out
  size_t fCount = 0;                       // entries
  size_t fUsed = 0;                        // slots not free
};

class CNodeVector {
 public:
  using value_type = CStr_DBBase*;
  using const_iterator = std::vector<CStr_DBBase*>::const_iterator;

  CNodeVector() = default;
  CNodeVector(const CNodeVector&) = delete;
  CNodeVector& operator=(const CNodeVector&) = delete;
  ~CNodeVector();

  size_t size() const { return fItems.size(); }
  bool empty() const { return fItems.empty(); }
  CStr_DBBase* operator[](size_t index) const { return fItems[index]; }
  CStr_DBBase* front() const { return fItems.front(); }
  CStr_DBBase* back() const { return fItems.back(); }
  const_iterator begin() const { return fItems.begin(); }
  const_iterator end() const { return fItems.end(); }
  // The list as it stands, for a caller that builds a new order and assigns it back.
  const std::vector<CStr_DBBase*>& Items() const { return fItems; }

  void push_back(CStr_DBBase* node);
  const_iterator insert(const_iterator position, CStr_DBBase* node);
  void clear() { fItems.clear(); }
  // Replaces the list; nodes left out stay owned.
  CNodeVector& operator=(const std::vector<CStr_DBBase*>& items);

  // Deletes the listed nodes from the last to the first, nulling each slot, then the nodes
  // that left the list; the list is empty afterwards.
  void DeleteAll();

 private:
  void Adopt(CStr_DBBase* node);

  std::vector<CStr_DBBase*> fItems;
  std::vector<CStr_DBBase*> fOwned;  // in order of entry
  CNodeSet fOwnedSet;
};

class CDatabaseObject {
 public:
  CDatabaseObject() = default;
  CDatabaseObject(const CDatabaseObject&) = delete;
  CDatabaseObject& operator=(const CDatabaseObject&) = delete;
  ~CDatabaseObject();

  CStr_DATABASE header;
  CNodeVector nodes;                                  // owns the nodes
  std::map<UnicodeString, CStr_DBBase*> nodesByGuid;  // does not own
  int32_t buildingCount = 0;                          // BUILDING and INSTALLATION elements converted
  int32_t machineCount = 0;                           // MACHINE elements converted
};

}  // namespace QUORV_M
