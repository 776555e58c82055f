// Which components (by class name) and which of their published properties (by name) a
// property document takes, and which properties of collection items.
#pragma once

#include <memory>

#include "base/Btl_str_cstringset.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_forms.h"

namespace PROP {

using System::TMetaClass;
using System::TObject;
using System::UnicodeString;
using System::Typinfo::PPropInfo;

class CFilter {
 public:
  CFilter();
  ~CFilter();
  CFilter(const CFilter&) = delete;
  CFilter& operator=(const CFilter&) = delete;

  void Clear();

  // The name is in PropertyNames.
  bool IsPropertyValid(const UnicodeString& name) const;
  // For a form (TCustomForm or derived) also not in FormExcludedPropertyNames.
  bool IsPropertyValid(TObject* obj, const UnicodeString& name) const;
  bool IsPropertyValid(TMetaClass* cls, const UnicodeString& name) const;
  bool IsPropertyValid(TMetaClass* cls, PPropInfo info) const;
  // Not taken when ObjectClassNames is not empty and lacks the name, or when
  // ExcludedObjectClassNames holds it.
  bool IsObjectValid(const UnicodeString& className) const;
  // By the plain name of the object's class type information ("TButton").
  bool IsObjectValid(TObject* obj) const;
  // By the class's ClassName.
  bool IsObjectValid(TMetaClass* cls) const;

  // Names of the properties taken (an empty set takes none).
  const std::unique_ptr<BTL::CStringSet> PropertyNames;
  // Names not taken from forms.
  const std::unique_ptr<BTL::CStringSet> FormExcludedPropertyNames;
  // Classes taken; an empty set takes every class.
  const std::unique_ptr<BTL::CStringSet> ObjectClassNames;
  // Classes never taken.
  const std::unique_ptr<BTL::CStringSet> ExcludedObjectClassNames;
  // Properties of collection items taken for each collection-typed property.
  const std::unique_ptr<BTL::CStringSet> ItemPropertyNames;
};

// The class is TCustomForm or derives from it.
bool IsCustomFormClass(const TMetaClass* cls);

}  // namespace PROP
