#include "platform/rtl/Rtl_object.h"

namespace System {

TMetaClass::TMetaClass(const char16_t* name, TMetaClass* parent, Factory factory)
    : name_(name), parent_(parent), factory_(factory) {}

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
