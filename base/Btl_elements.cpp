/*
 * Both containers keep raw element pointers in a standard vector or map behind an opaque pointer
 * and delete them in their destructors. A lookup by name recurses from table to parent until one
 * has the name or the chain ends.
 */
#include "base/Btl_elements.h"

#include <map>
#include <vector>

namespace BTL {

AElement::~AElement() = default;

struct CElementVector::Implementation {
  std::vector<AElement*> elements;
};

CElementVector::CElementVector() : fImp(new Implementation) {}

CElementVector::~CElementVector() {
  for (AElement* e : fImp->elements) delete e;
  delete fImp;
}

void CElementVector::AddElement(AElement* element) { fImp->elements.push_back(element); }

AElement* CElementVector::operator[](int index) const { return fImp->elements[size_t(index)]; }

int CElementVector::GetCount() const { return int(fImp->elements.size()); }

struct CElementMap::Implementation {
  std::map<UnicodeString, AElement*> elements;
};

CElementMap::CElementMap(CElementMap* parent) : fParent(parent), fImp(new Implementation) {}

CElementMap::~CElementMap() {
  for (auto& entry : fImp->elements) delete entry.second;
  delete fImp;
}

void CElementMap::AddElement(const UnicodeString& name, AElement* element) { fImp->elements[name] = element; }

AElement* CElementMap::operator[](const UnicodeString& name) const {
  auto it = fImp->elements.find(name);
  // Presence decides, not the pointer's value, so a stored null ends the search here instead of
  // passing on to the parent.
  if (it != fImp->elements.end()) return it->second;
  return fParent ? (*fParent)[name] : nullptr;
}

}  // namespace BTL
