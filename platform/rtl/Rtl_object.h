// TObject and class references (metaclasses).
// Each class declares itself with PLATFORM_CLASS(Name, Parent, "registered name") in its
// body; ClassName() gives the registered text, never a mangled type name.
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace System::Classes {
class TComponent;
}

namespace System {

class TObject;

class PLATFORM_API TMetaClass {
 public:
  using Factory = TObject* (*)(System::Classes::TComponent* owner);

  TMetaClass(const char16_t* name, TMetaClass* parent, Factory factory = nullptr);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  UnicodeString ClassName() const { return name_; }
  TMetaClass* ClassParent() const { return parent_; }
  bool InheritsFrom(const TMetaClass* other) const;
  // Virtual construction; null when the class cannot be created by reference.
  Factory factory() const { return factory_; }
  TObject* Create(System::Classes::TComponent* owner = nullptr) const;

 private:
  UnicodeString name_;
  TMetaClass* parent_;
  Factory factory_;
};

using TClass = TMetaClass*;

class PLATFORM_API TObject {
 public:
  TObject() = default;
  virtual ~TObject();

  static TMetaClass* StaticClass();
  virtual TMetaClass* ClassType() const { return StaticClass(); }
  UnicodeString ClassName() const { return ClassType()->ClassName(); }
  TMetaClass* ClassParent() const { return ClassType()->ClassParent(); }
  bool InheritsFrom(const TMetaClass* cls) const { return ClassType()->InheritsFrom(cls); }
  bool ClassNameIs(const UnicodeString& name) const;

  // Called after the most-derived constructor by code that creates through a metaclass.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}

  // Deletes the object; a null pointer is allowed (TObject::Free(p)).
  static void Free(TObject* obj) { delete obj; }
};

}  // namespace System

// Inside a class body: the class reference and the virtual ClassType.
#define PLATFORM_CLASS(Name, Parent, Text)                                   \
 public:                                                                    \
  static System::TMetaClass* StaticClass() {                                \
    static System::TMetaClass meta(u"" Text, Parent::StaticClass());        \
    return &meta;                                                           \
  }                                                                         \
  System::TMetaClass* ClassType() const override { return StaticClass(); } \
                                                                            \
 private:

// The class reference of a class, as __classid gives it.
#define __classid(Name) (Name::StaticClass())
