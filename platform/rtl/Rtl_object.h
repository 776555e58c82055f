// TObject and class references (metaclasses).
// Each class declares itself with PLATFORM_CLASS(Name, Parent, "registered name") in its
// body; ClassName() gives the registered text, never a mangled type name. Classes with
// published properties use the published forms of the macros (platform/rtl/Rtl_typinfo.h).
#pragma once

#include <atomic>
#include <initializer_list>

#include "platform/rtl/Rtl_string.h"

namespace System::Classes {
class TComponent;
class TCollection;
}

namespace System {

class TObject;
// Published-property table of a class; defined and filled by the RTTI layer
// (platform/rtl/Rtl_typinfo.h), built on first use.
struct TPublishedTable;
namespace Typinfo {
struct TTypeInfo;
}

class PLATFORM_API TMetaClass {
 public:
  using Factory = TObject* (*)(System::Classes::TComponent* owner);
  using ItemFactory = TObject* (*)(System::Classes::TCollection* collection);
  // Fills the class's own published properties into its table (PLATFORM_PUBLISHED_CLASS).
  using Publisher = void (*)(TPublishedTable& table);

  TMetaClass(const char16_t* name, TMetaClass* parent, Factory factory = nullptr, Publisher publisher = nullptr);
  TMetaClass(const char16_t* name, TMetaClass* parent, ItemFactory factory, Publisher publisher = nullptr);
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  ~TMetaClass();

  UnicodeString ClassName() const { return name_; }
  TMetaClass* ClassParent() const { return parent_; }
  bool InheritsFrom(const TMetaClass* other) const;
  // Virtual construction; null when the class cannot be created by reference.
  Factory factory() const { return factory_; }
  TObject* Create(System::Classes::TComponent* owner = nullptr) const;
  // Collection items (PLATFORM_ITEM_CLASS): creates an item inside the collection.
  ItemFactory itemFactory() const { return itemFactory_; }
  TObject* CreateItem(System::Classes::TCollection* collection) const;

  // Published properties, base class first; built on the first call.
  const TPublishedTable* PublishedTable() const;
  // The class's type information (kind tkClass); made on the first call.
  const System::Typinfo::TTypeInfo* ClassInfo() const;
  Publisher publisher() const { return publisher_; }
  // The table slot, for the RTTI layer.
  std::atomic<TPublishedTable*>& PublishedSlot() const { return published_; }

 private:
  UnicodeString name_;
  TMetaClass* parent_;
  Factory factory_ = nullptr;
  ItemFactory itemFactory_ = nullptr;
  Publisher publisher_ = nullptr;
  mutable std::atomic<TPublishedTable*> published_{nullptr};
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
  const System::Typinfo::TTypeInfo* ClassInfo() const { return ClassType()->ClassInfo(); }

  // Called after the most-derived constructor by code that creates through a metaclass.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}

  // Runs BeforeDestruction, then deletes the object; a null pointer is allowed (TObject::Free(p)).
  static void Free(TObject* obj) {
    if (!obj) return;
    obj->BeforeDestruction();
    delete obj;
  }

  // Message dispatch: message points to a record whose first field is the 32-bit message
  // number (TMessage). Classes with message handlers override Dispatch, handle their numbers
  // and pass the others to the inherited Dispatch; the base hands every message to
  // DefaultHandler, which does nothing here.
  virtual void Dispatch(void* message) { DefaultHandler(message); }
  virtual void DefaultHandler(void*) {}
};

}  // namespace System

// The class registry (RegisterClass and friends), built on first use. Names are matched
// ignoring case.
namespace System::Classes {

using TPersistentClass = System::TMetaClass*;

// Registers a class under its ClassName; registering the same class again is harmless, another
// class under a registered name raises EFilerError.
PLATFORM_API void RegisterClass(System::TMetaClass* cls);
PLATFORM_API void RegisterClasses(std::initializer_list<System::TMetaClass*> classes);
// Array form: the classes and the index of the last one.
PLATFORM_API void RegisterClasses(System::TMetaClass* const* classes, int lastIndex);
PLATFORM_API void UnRegisterClass(System::TMetaClass* cls);
// Null when no class of that name is registered.
PLATFORM_API System::TMetaClass* GetClass(const UnicodeString& name);
// Raises EClassNotFound when no class of that name is registered.
PLATFORM_API System::TMetaClass* FindClass(const UnicodeString& name);

}  // namespace System::Classes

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

// Like PLATFORM_CLASS for components: the metaclass creates instances by reference
// (Create(owner)); the class needs a constructor taking the owner (TComponent*).
#define PLATFORM_COMPONENT_CLASS(Name, Parent, Text)                                         \
 public:                                                                                   \
  static System::TMetaClass* StaticClass() {                                               \
    static System::TMetaClass meta(                                                        \
        u"" Text, Parent::StaticClass(),                                                   \
        static_cast<System::TMetaClass::Factory>(                                          \
            [](System::Classes::TComponent* owner) -> System::TObject* { return new Name(owner); })); \
    return &meta;                                                                          \
  }                                                                                        \
  System::TMetaClass* ClassType() const override { return StaticClass(); }                 \
                                                                                           \
 private:

// Like PLATFORM_CLASS for collection items: the metaclass creates an item inside a
// collection; the class needs a constructor taking the collection (TCollection*).
#define PLATFORM_ITEM_CLASS(Name, Parent, Text)                                              \
 public:                                                                                   \
  static System::TMetaClass* StaticClass() {                                               \
    static System::TMetaClass meta(                                                        \
        u"" Text, Parent::StaticClass(),                                                   \
        static_cast<System::TMetaClass::ItemFactory>(                                      \
            [](System::Classes::TCollection* c) -> System::TObject* { return new Name(c); })); \
    return &meta;                                                                          \
  }                                                                                        \
  System::TMetaClass* ClassType() const override { return StaticClass(); }                 \
                                                                                           \
 private:

// The class reference of a class, as __classid gives it.
#define __classid(Name) (Name::StaticClass())
