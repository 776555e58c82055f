#include "platform/rtl/Rtl_object.h"

#include <mutex>
#include <vector>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace System {

TMetaClass::TMetaClass(const char16_t* name, TMetaClass* parent, Factory factory, Publisher publisher)
    : name_(name), parent_(parent), factory_(factory), publisher_(publisher) {}

TMetaClass::TMetaClass(const char16_t* name, TMetaClass* parent, ItemFactory factory, Publisher publisher)
    : name_(name), parent_(parent), itemFactory_(factory), publisher_(publisher) {}

// The table and its accessors are freed with the class: their code lives in the module that
// defines the class.
TMetaClass::~TMetaClass() { System::Typinfo::Detail::FreePublishedTable(published_.exchange(nullptr)); }

const TPublishedTable* TMetaClass::PublishedTable() const { return System::Typinfo::Detail::BuiltTable(this); }

const System::Typinfo::TTypeInfo* TMetaClass::ClassInfo() const { return &System::Typinfo::Detail::TableOf(this)->Info; }

TObject* TMetaClass::CreateItem(System::Classes::TCollection* collection) const {
  if (!itemFactory_) return nullptr;
  TObject* obj = itemFactory_(collection);
  if (obj) obj->AfterConstruction();
  return obj;
}

bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
  for (const TMetaClass* m = this; m; m = m->parent_)
    if (m == other) return true;
  return false;
}

TObject* TMetaClass::Create(System::Classes::TComponent* owner) const {
  if (!factory_) return nullptr;
  TObject* obj = factory_(owner);
  if (obj) obj->AfterConstruction();
  return obj;
}

TObject::~TObject() = default;

TMetaClass* TObject::StaticClass() {
  static TMetaClass meta(u"TObject", nullptr);
  return &meta;
}

bool TObject::ClassNameIs(const UnicodeString& name) const { return ClassName().CompareIC(name) == 0; }

}  // namespace System

namespace System::Classes {

namespace {

struct ClassRegistry {
  std::mutex lock;
  std::vector<TMetaClass*> classes;

  TMetaClass* Find(const UnicodeString& name) {
    for (TMetaClass* c : classes)
      if (c->ClassName().CompareIC(name) == 0) return c;
    return nullptr;
  }
};

ClassRegistry& Registry() {
  static ClassRegistry* registry = new ClassRegistry;  // outlives static destruction
  return *registry;
}

}  // namespace

void RegisterClass(TMetaClass* cls) {
  if (!cls) return;
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  TMetaClass* known = r.Find(cls->ClassName());
  if (known == cls) return;
  if (known) throw EFilerError(u"A class named " + cls->ClassName() + u" already exists");
  r.classes.push_back(cls);
}

void RegisterClasses(std::initializer_list<TMetaClass*> classes) {
  for (TMetaClass* c : classes) RegisterClass(c);
}

void RegisterClasses(TMetaClass* const* classes, int lastIndex) {
  for (int i = 0; classes && i <= lastIndex; ++i) RegisterClass(classes[i]);
}

void UnRegisterClass(TMetaClass* cls) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  std::erase(r.classes, cls);
}

TMetaClass* GetClass(const UnicodeString& name) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.Find(name);
}

TMetaClass* FindClass(const UnicodeString& name) {
  TMetaClass* c = GetClass(name);
  if (!c) throw EClassNotFound(u"Class " + name + u" not found");
  return c;
}

}  // namespace System::Classes
