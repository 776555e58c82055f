// Closures: an object bound to one of its member functions, as event handlers are.
//   TNotifyEvent ev(this, &TFoo::Clicked);   or   auto ev = MakeClosure(this, &TFoo::Clicked);
//   if (ev) ev(Sender);
// Copies compare equal; two closures are equal when object and member function are both
// equal. Null (default, nullptr) means "not assigned". The TMethod view {Code, Data} gives
// the two halves as pointers and builds the closure back (saving and restoring handlers):
// Code identifies the member function (one token per member function and class, process
// wide), Data is the object. Calling a null closure raises EInvalidPointer.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_types.h"

namespace System {

class TObject;

struct TMethod {
  void* Code = nullptr;
  void* Data = nullptr;
  friend bool operator==(const TMethod&, const TMethod&) = default;
};

namespace Detail {

// One member function as closures use it: the calling thunk of its class and signature and
// the bytes of the member pointer. Records are interned, so equal members share one record.
struct MethodRecord {
  void (*invoke)() = nullptr;
  alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};
};

PLATFORM_API const MethodRecord* InternMethod(void (*invoke)(), const void* member, std::size_t size);
[[noreturn]] PLATFORM_API void RaiseUnassignedClosure();

}  // namespace Detail

template <class Sig>
class TClosure;

template <class R, class... A>
class TClosure<R(A...)> {
  using Record = Detail::MethodRecord;
  using Invoker = R (*)(const Record*, void*, A...);

  template <class C, class M>
  static R Invoke(const Record* rec, void* data, A... args) {
    M m;
    std::memcpy(static_cast<void*>(&m), rec->member, sizeof(M));
    return (static_cast<C*>(data)->*m)(std::forward<A>(args)...);
  }

  template <class C, class M>
  static const Record* Intern(M m) {
    static_assert(sizeof(M) <= sizeof(Record::member), "member pointer too large");
    Invoker inv = &Invoke<C, M>;
    return Detail::InternMethod(reinterpret_cast<void (*)()>(inv), &m, sizeof(M));
  }

 public:
  constexpr TClosure() = default;
  constexpr TClosure(std::nullptr_t) {}

  template <class Obj, class C>
    requires std::is_base_of_v<C, Obj>
  TClosure(Obj* obj, R (C::*m)(A...))
      : code_(m ? Intern<C, R (C::*)(A...)>(m) : nullptr), data_(static_cast<C*>(obj)) {}

  template <class Obj, class C>
    requires std::is_base_of_v<C, Obj>
  TClosure(Obj* obj, R (C::*m)(A...) const)
      : code_(m ? Intern<C, R (C::*)(A...) const>(m) : nullptr),
        data_(const_cast<C*>(static_cast<const C*>(obj))) {}

  // From the TMethod view of a closure of the same signature (unchecked, as handler
  // tables store them).
  static TClosure FromMethod(const TMethod& m) {
    TClosure c;
    c.code_ = static_cast<const Record*>(m.Code);
    c.data_ = m.Data;
    return c;
  }
  TMethod Method() const { return TMethod{const_cast<Record*>(code_), data_}; }

  bool Assigned() const { return code_ != nullptr; }
  explicit operator bool() const { return code_ != nullptr; }
  void* Code() const { return const_cast<Record*>(code_); }
  void* Data() const { return data_; }

  R operator()(A... args) const {
    if (!code_) Detail::RaiseUnassignedClosure();
    return reinterpret_cast<Invoker>(code_->invoke)(code_, data_, std::forward<A>(args)...);
  }

  friend bool operator==(const TClosure& a, const TClosure& b) {
    return a.code_ == b.code_ && a.data_ == b.data_;
  }
  friend bool operator==(const TClosure& a, std::nullptr_t) { return a.code_ == nullptr; }

 private:
  const Record* code_ = nullptr;
  void* data_ = nullptr;
};

template <class Obj, class C, class R, class... A>
  requires std::is_base_of_v<C, Obj>
TClosure<R(A...)> MakeClosure(Obj* obj, R (C::*m)(A...)) {
  return TClosure<R(A...)>(obj, m);
}

template <class Obj, class C, class R, class... A>
  requires std::is_base_of_v<C, Obj>
TClosure<R(A...)> MakeClosure(Obj* obj, R (C::*m)(A...) const) {
  return TClosure<R(A...)>(obj, m);
}

}  // namespace System

namespace System::Classes {
using TNotifyEvent = System::TClosure<void(System::TObject* Sender)>;
using TThreadMethod = System::TClosure<void()>;
}  // namespace System::Classes
