// The component palette: RegisterComponents records which component classes a package
// offers on which palette page (there is no designer; the record is for whoever asks).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/rtl/Rtl_classes.h"

namespace System::Classes {

// Records the classes on the page (a class registered again on the same page is kept
// once). An empty page name or a null class raises EComponentError and records nothing.
PLATFORM_API void RegisterComponents(const UnicodeString& page, std::initializer_list<System::TMetaClass*> classes);
// Array form: the classes and the index of the last one.
PLATFORM_API void RegisterComponents(const UnicodeString& page, System::TMetaClass* const* classes, int lastIndex);
// The classes registered on a page (ignoring case), in registration order.
PLATFORM_API std::vector<System::TMetaClass*> RegisteredComponents(const UnicodeString& page);
// The page a class was registered on; empty when none.
PLATFORM_API UnicodeString ComponentPage(const System::TMetaClass* cls);
// Test hook: the next RegisterComponents raises EComponentError with this message and
// records nothing (an empty message clears a pending failure).
PLATFORM_API void FailNextRegisterComponents(const UnicodeString& message);

}  // namespace System::Classes
