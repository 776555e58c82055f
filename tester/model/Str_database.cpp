#include "tester/model/Str_database.h"

namespace QUORV_M {

CNodeVector::~CNodeVector() { DeleteAll(); }

void CNodeVector::Adopt(CStr_DBBase* node) {
  if (node && fOwnedSet.insert(node).second) fOwned.push_back(node);
}

void CNodeVector::push_back(CStr_DBBase* node) {
  Adopt(node);
  fItems.push_back(node);
}

CNodeVector::const_iterator CNodeVector::insert(const_iterator position, CStr_DBBase* node) {
  Adopt(node);
  return fItems.insert(position, node);
}

CNodeVector& CNodeVector::operator=(const std::vector<CStr_DBBase*>& items) {
  if (&items != &fItems) {
    for (CStr_DBBase* node : items) Adopt(node);
    fItems = items;
  }
  return *this;
}

void CNodeVector::DeleteAll() {
  for (size_t i = fItems.size(); i-- > 0;) {
    CStr_DBBase* node = fItems[i];
    fItems[i] = nullptr;
    if (node && fOwnedSet.erase(node)) delete node;
  }
  fItems.clear();
  for (size_t i = fOwned.size(); i-- > 0;) {
    CStr_DBBase* node = fOwned[i];
    if (fOwnedSet.erase(node)) delete node;
  }
  fOwned.clear();
  fOwnedSet.clear();
}

CDatabaseObject::~CDatabaseObject() { nodes.DeleteAll(); }

}  // namespace QUORV_M
