// Owning containers of polymorphic elements: a list and a table by name whose lookups fall
// back to a parent table (nested scopes).
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Base of the elements the containers own; they delete them through this destructor.
class AElement {
 public:
  virtual ~AElement();
};

// A list that owns its elements.
class CElementVector {
 public:
  struct Implementation;

  CElementVector();
  CElementVector(const CElementVector&) = delete;
  CElementVector& operator=(const CElementVector&) = delete;
  // Deletes every element in list order.
  ~CElementVector();

  // Appends the element; the list takes ownership.
  void AddElement(AElement* element);
  // No range test.
  AElement* operator[](int index) const;
  int GetCount() const;

 private:
  Implementation* fImp;
};

// A table of elements by name (case-sensitive, by character code) that owns its elements;
// a name it lacks is looked up in the parent table, which it does not own and which must
// outlive it.
class CElementMap {
 public:
  struct Implementation;

  explicit CElementMap(CElementMap* parent);
  CElementMap(const CElementMap&) = delete;
  CElementMap& operator=(const CElementMap&) = delete;
  // Deletes every element of this table in ascending name order; the parent is untouched.
  ~CElementMap();

  // Stores the element under the name; the table takes ownership. An element already stored
  // under the name is replaced and no longer owned: the caller deletes it.
  void AddElement(const UnicodeString& name, AElement* element);
  // The element of this table under the name (also a stored null), else the parent's
  // lookup; null when no table of the chain has the name.
  AElement* operator[](const UnicodeString& name) const;

 private:
  CElementMap* fParent;
  Implementation* fImp;
};

}  // namespace BTL
