#include "ui/prop/Prop_filter.h"

namespace PROP {

bool IsCustomFormClass(const TMetaClass* cls) {
  return cls && cls->InheritsFrom(__classid(Vcl::Forms::TCustomForm));
}

CFilter::CFilter()
    : PropertyNames(std::make_unique<BTL::CStringSet>()),
      FormExcludedPropertyNames(std::make_unique<BTL::CStringSet>()),
      ObjectClassNames(std::make_unique<BTL::CStringSet>()),
      ExcludedObjectClassNames(std::make_unique<BTL::CStringSet>()),
      ItemPropertyNames(std::make_unique<BTL::CStringSet>()) {}

CFilter::~CFilter() = default;

void CFilter::Clear() {
  PropertyNames->Clear();
  FormExcludedPropertyNames->Clear();
  ObjectClassNames->Clear();
  ExcludedObjectClassNames->Clear();
  ItemPropertyNames->Clear();
}

bool CFilter::IsPropertyValid(const UnicodeString& name) const { return PropertyNames->Contains(name); }

bool CFilter::IsPropertyValid(TObject* obj, const UnicodeString& name) const {
  return IsPropertyValid(obj ? obj->ClassType() : nullptr, name);
}

bool CFilter::IsPropertyValid(TMetaClass* cls, const UnicodeString& name) const {
  if (!PropertyNames->Contains(name)) return false;
  return !(IsCustomFormClass(cls) && FormExcludedPropertyNames->Contains(name));
}

bool CFilter::IsPropertyValid(TMetaClass* cls, PPropInfo info) const {
  return info && IsPropertyValid(cls, info->Name);
}

bool CFilter::IsObjectValid(const UnicodeString& className) const {
  if (!ObjectClassNames->IsEmpty() && !ObjectClassNames->Contains(className)) return false;
  return !ExcludedObjectClassNames->Contains(className);
}

bool CFilter::IsObjectValid(TObject* obj) const { return obj && IsObjectValid(obj->ClassInfo()->Name); }

bool CFilter::IsObjectValid(TMetaClass* cls) const { return cls && IsObjectValid(cls->ClassName()); }

}  // namespace PROP
