// The pattern of the host object proxies: per-operation host function slots (looked up once
// by class and method name, a missing function remembered too), linking through "NewLink",
// release through "DelLink", the standard entries "NewObject" and "DelObject", and the guard
// every entry runs its work in.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "host/Aw_handshake.h"
#include "host/Aw_hostabi.h"

namespace AW {

// One operation's host function: fetched on first use, kept (null included) while the
// add-in stays attached (until the process-wide caches are dropped).
class CHostFunction {
 public:
  constexpr CHostFunction(const char* className, const char* methodName) : FClass(className), FMethod(methodName) {}

  // The function, null when the host has none.
  void* Lookup();
  // The function; raises an Exception naming class and method when the host has none.
  void* Require();

  const char* ClassName() const { return FClass; }
  const char* MethodName() const { return FMethod; }
  bool Fetched() const;

 private:
  const char* FClass;
  const char* FMethod;
  uint64_t FGeneration = 0;  // of the process caches when fetched; 0: not fetched
  void* FFunction = nullptr;
};

// The slot of host function Class.Method, as the type its interface header declares.
template <AbiName Class, AbiName Method>
class THostFunction : public CHostFunction {
 public:
  using Type = HostFunctionType<Class, Method>;
  constexpr THostFunction() : CHostFunction(Class.Text, Method.Text) {}
  Type Optional() { return reinterpret_cast<Type>(Lookup()); }
  Type Required() { return reinterpret_cast<Type>(Require()); }
};

// Host function Class.Method fetched now (null when the host has none).
template <AbiName Class, AbiName Method>
HostFunctionType<Class, Method> FetchHostFunction() {
  return reinterpret_cast<HostFunctionType<Class, Method>>(HostGetFunction(Class.Text, Method.Text));
}

// "NewLink" of the slot's class with the host context and the new add-in object.
template <AbiName Class>
int32_t LinkNew(THostFunction<Class, "NewLink">& newLink, void* obj) {
  auto link = newLink.Required();
  return link(HostContext(), obj);
}

// "DelLink" with the handle when it is not 0; the handle is 0 afterwards.
template <AbiName Class>
void ReleaseLink(THostFunction<Class, "DelLink">& delLink, int32_t& handle) {
  if (handle == 0) return;
  const int32_t link = handle;
  handle = 0;
  if (std::uncaught_exceptions() == 0) {
    delLink.Required()(link);
    return;
  }
  // A proxy left while an error unwinds: a second error would end the process.
  try {
    delLink.Required()(link);
  } catch (...) {
  }
}

// Reports what left an entry: an Exception is shown as the host shows errors, a user cancel
// ends quietly, anything else is reported as an internal error. Call inside a catch block.
void HandleEntryException();

// Runs an entry's work; on any exception the entry answers fallback.
template <class R, class F>
R GuardEntry(R fallback, F&& work) {
  try {
    return std::forward<F>(work)();
  } catch (...) {
    HandleEntryException();
    return fallback;
  }
}
template <class F>
void GuardEntry(F&& work) {
  try {
    std::forward<F>(work)();
  } catch (...) {
    HandleEntryException();
  }
}

// The standard entries of a proxy class T (T(handle, createFlag), ResetHandle()).
template <class T>
void* NewObjectEntry(int32_t handle) {
  return GuardEntry<void*>(nullptr, [&]() -> void* { return new T(handle, 0); });
}
// The same for a class the host hands back as its base B (a record or list as ARoObject*):
// the pointer given out is the base's.
template <class T, class B>
void* NewObjectEntryAs(int32_t handle) {
  return GuardEntry<void*>(nullptr, [&]() -> void* { return static_cast<B*>(new T(handle, 0)); });
}
template <class T>
void DelObjectEntry(void* obj) {
  GuardEntry([&] {
    if (!obj) return;
    T* object = static_cast<T*>(obj);
    object->ResetHandle();
    delete object;
  });
}
// A class factory: a new object over the handle with create flag 1.
template <class T>
void* FactoryOf(int32_t handle) {
  return GuardEntry<void*>(nullptr, [&]() -> void* { return new T(handle, 1); });
}

// Shared empty texts of the framework.
const System::UnicodeString& EmptyUnicodeString();
const System::AnsiString& EmptyAnsiString();

}  // namespace AW
