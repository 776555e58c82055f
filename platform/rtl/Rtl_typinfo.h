// Published-property type information: type kinds and type data, the published-property
// table of each class, and reading and writing properties by their records.
//
// Publishing a class
// ------------------
// 1. In the class body, use the published form of the class macro:
//      PLATFORM_CLASS(...)            -> PLATFORM_PUBLISHED_CLASS(TMyPanel, TCustomPanel, "TMyPanel")
//      PLATFORM_COMPONENT_CLASS(...)  -> PLATFORM_PUBLISHED_COMPONENT_CLASS(...)
//      PLATFORM_ITEM_CLASS(...)       -> PLATFORM_PUBLISHED_ITEM_CLASS(...)
//    The macro declares  static void Publish(System::Typinfo::TPublisher<TMyPanel>& p);
// 2. Define Publish in the .cpp: one line per property, in declaration order, with the
//    getter and setter of the property convention (P() / SetP(v); events OnX() / SetOnX(c)):
//      void TMyPanel::Publish(System::Typinfo::TPublisher<TMyPanel>& p) {
//        p.Prop(u"Align", &TMyPanel::Align, &TMyPanel::SetAlign).Default(alNone);
//        p.Prop(u"Caption", &TMyPanel::Caption, &TMyPanel::SetCaption).Type(u"TCaption");
//        p.Prop(u"Color", &TMyPanel::Color, &TMyPanel::SetColor).Type(u"TColor").Default(clBtnFace);
//        p.Prop(u"Cursor", &TMyPanel::Cursor, &TMyPanel::SetCursor).Type(u"TCursor").Default(crDefault);
//        p.Prop(u"Font", &TMyPanel::Font, &TMyPanel::SetFont);          // TFont* -> tkClass "TFont"
//        p.Prop(u"Lines", &TMyPanel::Lines, &TMyPanel::SetLines);       // TStrings* -> tkClass
//        p.Prop(u"Visible", &TMyPanel::Visible, &TMyPanel::SetVisible).Default(true);
//        p.Prop(u"Ratio", &TMyPanel::Ratio, &TMyPanel::SetRatio);       // double -> tkFloat
//        p.Prop(u"OnClick", &TMyPanel::OnClick, &TMyPanel::SetOnClick); // closure -> tkMethod
//        p.Prop(u"Count", &TMyPanel::Count);                            // read-only
//        p.Method(u"Button1Click", &TMyPanel::Button1Click);            // published method
//        p.Field(u"Button1", &TMyPanel::Button1);                       // TButton* member
//      }
//    Getters and setters may be members of a base class (a protected property made
//    published here), or any callable taking the object pointer. Overloaded members need a
//    static_cast to pick one.
// 3. Enumerations and sets used by properties get their type information once, in the
//    namespace that declares them (the values must be 0, 1, 2 ... in this order):
//      enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
//      PLATFORM_ENUM_TYPEINFO(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
//      using TAnchors = System::Set<TAnchorKind, akLeft, akBottom>;
//      PLATFORM_SET_TYPEINFO(TAnchors)
//
// The kind and type name follow from the getter's type: bool "Boolean" (tkEnumeration),
// int "Integer", short "SmallInt", unsigned "Cardinal", Word, Byte, ShortInt, long
// (NativeInt, pointer-sized) "NativeInt" (tkInteger, as the original's 32-bit build
// published it), long long "Int64" (tkInt64), char "AnsiChar" (tkChar), WideChar "Char"
// (tkWChar), float "Single", double "Double", long double "Extended", Currency,
// TDateTime (tkFloat), UnicodeString "string" (tkUString), AnsiString (tkLString),
// Variant (tkVariant), a TObject-derived class pointer (tkClass, the class's plain name),
// a closure (tkMethod; "TNotifyEvent" for void(TObject*), else "TMethod").
// .Type(u"TColor") renames the type and keeps its kind; .Type(info) sets any type of a
// compatible kind. .Default(v) (ordinal kinds only; none by default) and .Stored(false) or
// .Stored(&TMyPanel::IsColorStored) give the streaming flags.
//
// Tables are built on first use (no static-initialisation order), for classes in any
// module, and freed with the class's metaclass. Property names are matched ignoring case;
// a derived class publishing a name again replaces the base entry in place.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_closure.h"
#include "platform/rtl/Rtl_currency.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_object.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/rtl/Rtl_variant.h"

namespace System::Typinfo {

enum TTypeKind : unsigned char {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
  tkUString,
  tkClassRef,
  tkPointer,
  tkProcedure
};
using TTypeKinds = System::Set<TTypeKind, tkUnknown, tkProcedure>;

namespace Detail {
constexpr TTypeKinds KindsFrom(int from, int to) {
  TTypeKinds s;
  for (int k = from; k <= to; ++k) s << TTypeKind(k);
  return s;
}
}  // namespace Detail

inline constexpr TTypeKinds tkAny = Detail::KindsFrom(tkUnknown, tkProcedure);
inline constexpr TTypeKinds tkMethods = Detail::KindsFrom(tkMethod, tkMethod);
inline constexpr TTypeKinds tkProperties = tkAny - tkMethods - Detail::KindsFrom(tkUnknown, tkUnknown);

enum TOrdType : unsigned char { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : unsigned char { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo;
using PTypeInfo = const TTypeInfo*;

struct TTypeData {
  // Ordinal kinds (tkInteger, tkChar, tkWChar, tkEnumeration, tkInt64; the element range of
  // a set).
  TOrdType OrdType = otSLong;
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  // tkEnumeration: the value names by ordinal; BaseType is the type itself.
  PTypeInfo BaseType = nullptr;
  std::vector<UnicodeString> NameList;
  // tkSet: the element type.
  PTypeInfo CompType = nullptr;
  // tkFloat.
  TFloatType FloatType = ftDouble;
  // tkClass.
  System::TMetaClass* ClassType = nullptr;
};

struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  UnicodeString Name;
  TTypeData Data;
};

inline const TTypeData* GetTypeData(PTypeInfo info) { return info ? &info->Data : nullptr; }

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EPropertyError, Exception);
PLATFORM_DECLARE_EXCEPTION(EPropertyConvertError, Exception);
PLATFORM_DECLARE_EXCEPTION(EPropReadOnly, EPropertyError);

// The declared default of a property without one.
constexpr int NoDefault = static_cast<int>(0x80000000u);

namespace Detail {

// How a property's value is held, from the C++ type of its getter.
enum class TValueClass : unsigned char { Ordinal, Float, String, Object, Method, Variant };

// Reads and writes one property of an object of the publishing class. Only the pair of
// the property's value class is used; the engine checks the class first.
class PLATFORM_API TPropAccess {
 public:
  explicit TPropAccess(TValueClass valueClass, bool writable) : valueClass_(valueClass), writable_(writable) {}
  virtual ~TPropAccess();
  TPropAccess(const TPropAccess&) = delete;
  TPropAccess& operator=(const TPropAccess&) = delete;

  TValueClass ValueClass() const { return valueClass_; }
  bool Writable() const { return writable_; }

  virtual Int64 GetOrd(TObject* obj) const;
  virtual void SetOrd(TObject* obj, Int64 value) const;
  virtual Extended GetFloat(TObject* obj) const;
  virtual void SetFloat(TObject* obj, Extended value) const;
  virtual UnicodeString GetStr(TObject* obj) const;
  virtual void SetStr(TObject* obj, const UnicodeString& value) const;
  virtual Variant GetVariant(TObject* obj) const;
  virtual void SetVariant(TObject* obj, const Variant& value) const;
  virtual TObject* GetObject(TObject* obj) const;
  // An object that is not of the setter's class is ignored.
  virtual void SetObject(TObject* obj, TObject* value) const;
  virtual TMethod GetMethod(TObject* obj) const;
  virtual void SetMethod(TObject* obj, const TMethod& value) const;

 private:
  TValueClass valueClass_;
  bool writable_;
};

// A stored function (stored IsXStored).
class PLATFORM_API TStoredTest {
 public:
  virtual ~TStoredTest();
  virtual bool IsStored(TObject* obj) const = 0;
};

}  // namespace Detail

struct TPropInfo {
  PTypeInfo PropType = nullptr;
  // Index specifier; properties here have none.
  int Index = NoDefault;
  // Ordinal kinds: the declared default (set: its bits), NoDefault when none.
  int Default = NoDefault;
  // Position in the class's property list (base class first).
  int NameIndex = 0;
  UnicodeString Name;
  // The class that publishes the property.
  System::TMetaClass* Owner = nullptr;
  // stored false / true; a stored function overrides it.
  bool Stored = true;
  std::unique_ptr<Detail::TPropAccess> Access;
  std::unique_ptr<Detail::TStoredTest> StoredTest;

  bool IsWritable() const { return Access && Access->Writable(); }
};
using PPropInfo = const TPropInfo*;
// A block of property records (GetPropList).
using PPropList = PPropInfo*;

}  // namespace System::Typinfo

namespace System {

// The published-property table of one class. Info exists from the first call for the
// class; the property list is filled on the first request for it.
struct PLATFORM_API TPublishedTable {
  // A published method: its name and the code token of a TMethod (the object is Data).
  struct TMethodEntry {
    UnicodeString Name;
    void* Code = nullptr;
  };
  // A published field: a pointer to a component of FieldClass, read and written by name.
  struct TFieldEntry {
    UnicodeString Name;
    System::TMetaClass* FieldClass = nullptr;
    std::function<TObject*(TObject*)> Get;
    std::function<void(TObject*, TObject*)> Set;
  };
  System::Typinfo::TTypeInfo Info;
  // The class's own records, in declaration order.
  std::vector<std::unique_ptr<System::Typinfo::TPropInfo>> Own;
  // All records, base class first.
  std::vector<System::Typinfo::PPropInfo> All;
  // The class's own published methods and fields, in declaration order.
  std::vector<TMethodEntry> Methods;
  std::vector<TFieldEntry> Fields;
  std::atomic<int> State{0};  // 0 not built, 1 building, 2 built
};

}  // namespace System

namespace System::Typinfo {

namespace Detail {

// The table of a class with Info filled (the property list perhaps not yet).
PLATFORM_API TPublishedTable* TableOf(const System::TMetaClass* cls);
// The table of a class with its property list built.
PLATFORM_API const TPublishedTable* BuiltTable(const System::TMetaClass* cls);
PLATFORM_API void FreePublishedTable(TPublishedTable* table);

// Built-in types.
enum class TBuiltin : unsigned char {
  Boolean,
  ShortInt,
  Byte,
  SmallInt,
  Word,
  Integer,
  Cardinal,
  NativeInt,
  NativeUInt,
  Int64,
  UInt64,
  AnsiChar,
  Char,
  Single,
  Double,
  Extended,
  Currency,
  DateTime,
  String,
  AnsiString,
  UTF8String,
  Variant,
  NotifyEvent,
  Method
};
PLATFORM_API PTypeInfo BuiltinType(TBuiltin type);
// An enumeration "Name" with the value names of a stringified list ("alNone, alTop"); the
// values must be 0, 1, 2 ... Interned: the same enumeration gives the same record in every
// module.
PLATFORM_API PTypeInfo EnumType(const char16_t* name, const char16_t* names, std::initializer_list<int> values);
// A set type over an element type (an enumeration or an integer range) for bits lo..hi.
PLATFORM_API PTypeInfo SetType(const char16_t* name, PTypeInfo element, int lo, int hi);

template <class T>
struct SetTraits;
template <class T, unsigned char lo, unsigned char hi>
struct SetTraits<System::Set<T, lo, hi>> {
  using Element = T;
  static constexpr int Lo = lo;
  static constexpr int Hi = hi;
};
template <class T>
concept IsSet = requires { typename SetTraits<T>::Element; };

template <class T>
struct IsClosure : std::false_type {};
template <class Sig>
struct IsClosure<System::TClosure<Sig>> : std::true_type {};

template <class T>
concept IsObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<System::TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class V>
constexpr TValueClass ValueClassOf() {
  if constexpr (std::is_same_v<V, bool> || std::is_integral_v<V> || std::is_enum_v<V> || IsSet<V>)
    return TValueClass::Ordinal;
  else if constexpr (std::is_floating_point_v<V> || std::is_same_v<V, Currency> || std::is_same_v<V, TDateTime>)
    return TValueClass::Float;
  else if constexpr (std::is_same_v<V, UnicodeString> || std::is_same_v<V, AnsiString> ||
                     std::is_same_v<V, UTF8String>)
    return TValueClass::String;
  else if constexpr (IsObjectPointer<V>)
    return TValueClass::Object;
  else if constexpr (IsClosure<V>::value)
    return TValueClass::Method;
  else if constexpr (std::is_same_v<V, Variant>)
    return TValueClass::Variant;
  else
    static_assert(sizeof(V) == 0, "a published property needs an ordinal, float, string, class, closure or Variant type");
}

}  // namespace Detail

// The type information of a C++ type as a property uses it (see the header comment).
// Enumerations and sets declare theirs with PLATFORM_ENUM_TYPEINFO / PLATFORM_SET_TYPEINFO.
template <class T>
PTypeInfo TypeInfoOf() {
  using Detail::BuiltinType;
  using Detail::TBuiltin;
  if constexpr (requires { PlatformTypeInfo(static_cast<T*>(nullptr)); }) {
    return PlatformTypeInfo(static_cast<T*>(nullptr));
  } else if constexpr (std::is_same_v<T, bool>) {
    return BuiltinType(TBuiltin::Boolean);
  } else if constexpr (std::is_same_v<T, char>) {
    return BuiltinType(TBuiltin::AnsiChar);
  } else if constexpr (std::is_same_v<T, char16_t>) {
    return BuiltinType(TBuiltin::Char);
  } else if constexpr (std::is_same_v<T, long>) {
    return BuiltinType(TBuiltin::NativeInt);
  } else if constexpr (std::is_same_v<T, unsigned long>) {
    return BuiltinType(TBuiltin::NativeUInt);
  } else if constexpr (std::is_integral_v<T>) {
    constexpr bool s = std::is_signed_v<T>;
    if constexpr (sizeof(T) == 1)
      return BuiltinType(s ? TBuiltin::ShortInt : TBuiltin::Byte);
    else if constexpr (sizeof(T) == 2)
      return BuiltinType(s ? TBuiltin::SmallInt : TBuiltin::Word);
    else if constexpr (sizeof(T) == 4)
      return BuiltinType(s ? TBuiltin::Integer : TBuiltin::Cardinal);
    else
      return BuiltinType(s ? TBuiltin::Int64 : TBuiltin::UInt64);
  } else if constexpr (std::is_same_v<T, float>) {
    return BuiltinType(TBuiltin::Single);
  } else if constexpr (std::is_same_v<T, double>) {
    return BuiltinType(TBuiltin::Double);
  } else if constexpr (std::is_same_v<T, long double>) {
    return BuiltinType(TBuiltin::Extended);
  } else if constexpr (std::is_same_v<T, Currency>) {
    return BuiltinType(TBuiltin::Currency);
  } else if constexpr (std::is_same_v<T, TDateTime>) {
    return BuiltinType(TBuiltin::DateTime);
  } else if constexpr (std::is_same_v<T, UnicodeString>) {
    return BuiltinType(TBuiltin::String);
  } else if constexpr (std::is_same_v<T, AnsiString>) {
    return BuiltinType(TBuiltin::AnsiString);
  } else if constexpr (std::is_same_v<T, UTF8String>) {
    return BuiltinType(TBuiltin::UTF8String);
  } else if constexpr (std::is_same_v<T, Variant>) {
    return BuiltinType(TBuiltin::Variant);
  } else if constexpr (Detail::IsObjectPointer<T>) {
    return std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass()->ClassInfo();
  } else if constexpr (std::is_same_v<T, System::TClosure<void(System::TObject*)>>) {
    return BuiltinType(TBuiltin::NotifyEvent);
  } else if constexpr (Detail::IsClosure<T>::value) {
    return BuiltinType(TBuiltin::Method);
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(sizeof(T) == 0, "declare the enumeration's names with PLATFORM_ENUM_TYPEINFO");
  } else if constexpr (Detail::IsSet<T>) {
    static_assert(sizeof(T) == 0, "declare the set type with PLATFORM_SET_TYPEINFO");
  } else {
    static_assert(sizeof(T) == 0, "no type information for this type");
  }
}

// A type of the same kind and data under another name ("TColor" over Integer). Interned.
PLATFORM_API PTypeInfo RenamedType(PTypeInfo type, const UnicodeString& name);

namespace Detail {

template <class V>
Int64 ToOrd(const V& v) {
  if constexpr (std::is_same_v<V, bool>)
    return v ? 1 : 0;
  else if constexpr (IsSet<V>)
    return Int64(uint32_t(v.ToInt()));
  else if constexpr (std::is_same_v<V, char>)
    return Int64(static_cast<unsigned char>(v));
  else
    return static_cast<Int64>(v);
}

template <class V>
V FromOrd(Int64 o) {
  if constexpr (std::is_same_v<V, bool>)
    return o != 0;
  else if constexpr (IsSet<V>)
    return V::FromInt(static_cast<int>(o));
  else
    return static_cast<V>(o);
}

template <class C, class V, class G, class S>
class TPropAccessOf final : public TPropAccess {
  static constexpr bool kWritable = !std::is_same_v<S, std::nullptr_t>;

 public:
  TPropAccessOf(G getter, S setter) : TPropAccess(ValueClassOf<V>(), kWritable), get_(getter), set_(setter) {}

  Int64 GetOrd(TObject* obj) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Ordinal)
      return ToOrd<V>(Get(obj));
    else
      return TPropAccess::GetOrd(obj);
  }
  void SetOrd(TObject* obj, Int64 value) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Ordinal)
      Set(obj, FromOrd<V>(value));
    else
      TPropAccess::SetOrd(obj, value);
  }
  Extended GetFloat(TObject* obj) const override {
    if constexpr (std::is_same_v<V, Currency>)
      return Extended(Get(obj).Val) / 10000.0L;  // exact to 18 digits
    else if constexpr (std::is_same_v<V, TDateTime>)
      return Extended(Get(obj).Val);
    else if constexpr (std::is_floating_point_v<V>)
      return Extended(Get(obj));
    else
      return TPropAccess::GetFloat(obj);
  }
  void SetFloat(TObject* obj, Extended value) const override {
    if constexpr (std::is_same_v<V, Currency>)
      Set(obj, Currency(value));
    else if constexpr (std::is_same_v<V, TDateTime>)
      Set(obj, TDateTime(double(value)));
    else if constexpr (std::is_floating_point_v<V>)
      Set(obj, static_cast<V>(value));
    else
      TPropAccess::SetFloat(obj, value);
  }
  UnicodeString GetStr(TObject* obj) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::String)
      return UnicodeString(Get(obj));
    else
      return TPropAccess::GetStr(obj);
  }
  void SetStr(TObject* obj, const UnicodeString& value) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::String)
      Set(obj, V(value));
    else
      TPropAccess::SetStr(obj, value);
  }
  Variant GetVariant(TObject* obj) const override {
    if constexpr (std::is_same_v<V, Variant>)
      return Get(obj);
    else
      return TPropAccess::GetVariant(obj);
  }
  void SetVariant(TObject* obj, const Variant& value) const override {
    if constexpr (std::is_same_v<V, Variant>)
      Set(obj, value);
    else
      TPropAccess::SetVariant(obj, value);
  }
  TObject* GetObject(TObject* obj) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Object)
      return const_cast<TObject*>(static_cast<const TObject*>(Get(obj)));
    else
      return TPropAccess::GetObject(obj);
  }
  void SetObject(TObject* obj, TObject* value) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Object) {
      V typed = value ? dynamic_cast<V>(value) : nullptr;
      if (value && !typed) return;
      Set(obj, typed);
    } else {
      TPropAccess::SetObject(obj, value);
    }
  }
  TMethod GetMethod(TObject* obj) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Method)
      return Get(obj).Method();
    else
      return TPropAccess::GetMethod(obj);
  }
  void SetMethod(TObject* obj, const TMethod& value) const override {
    if constexpr (ValueClassOf<V>() == TValueClass::Method)
      Set(obj, V::FromMethod(value));
    else
      TPropAccess::SetMethod(obj, value);
  }

 private:
  static C* Self(TObject* obj) { return static_cast<C*>(obj); }
  V Get(TObject* obj) const { return V(std::invoke(get_, Self(obj))); }
  template <class A>
  void Set(TObject* obj, A&& value) const {
    if constexpr (kWritable)
      std::invoke(set_, Self(obj), std::forward<A>(value));
    else
      throw EPropReadOnly(u"Property is read-only");
  }

  G get_;
  S set_;
};

template <class C, class F>
class TStoredTestOf final : public TStoredTest {
 public:
  explicit TStoredTestOf(F f) : f_(f) {}
  bool IsStored(TObject* obj) const override { return bool(std::invoke(f_, static_cast<C*>(obj))); }

 private:
  F f_;
};

// Adds a record to the table being built: a name the base class publishes is replaced in
// its place, a new one appended.
PLATFORM_API TPropInfo& AddProp(TPublishedTable& table, const char16_t* name, PTypeInfo type,
                                std::unique_ptr<TPropAccess> access);
// Checks that the type's kind can hold the record's value class (EPropertyError).
PLATFORM_API void CheckPropType(const TPropInfo& info, PTypeInfo type);
[[noreturn]] PLATFORM_API void RaiseNoDefault(const TPropInfo& info);
PLATFORM_API void AddMethod(TPublishedTable& table, const char16_t* name, void* code);
PLATFORM_API void AddField(TPublishedTable& table, const char16_t* name, System::TMetaClass* fieldClass,
                           std::function<TObject*(TObject*)> get, std::function<void(TObject*, TObject*)> set);

}  // namespace Detail

// Fine-tunes the record just published.
template <class C>
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo& info) : info_(info) {}

  // The declared default of an ordinal property (enumeration value, bool, integer, set).
  template <class V>
  TPropBuilder& Default(const V& value) {
    if (info_.Access->ValueClass() != Detail::TValueClass::Ordinal) Detail::RaiseNoDefault(info_);
    info_.Default = static_cast<int>(Detail::ToOrd<V>(value));
    return *this;
  }
  TPropBuilder& NoDefault() {
    info_.Default = System::Typinfo::NoDefault;
    return *this;
  }
  TPropBuilder& Stored(bool stored) {
    info_.Stored = stored;
    info_.StoredTest.reset();
    return *this;
  }
  // A stored function: a member (bool IsXStored() const) or a callable taking C*.
  template <class F>
    requires(!std::is_same_v<F, bool>)
  TPropBuilder& Stored(F test) {
    info_.StoredTest = std::make_unique<Detail::TStoredTestOf<C, F>>(test);
    return *this;
  }
  // The same kind under the VCL's type name ("TColor", "TCursor", "TCaption").
  TPropBuilder& Type(const char16_t* name) {
    info_.PropType = RenamedType(info_.PropType, name);
    return *this;
  }
  TPropBuilder& Type(PTypeInfo type) {
    Detail::CheckPropType(info_, type);
    info_.PropType = type;
    return *this;
  }

 private:
  TPropInfo& info_;
};

// Handed to a class's Publish function.
template <class C>
class TPublisher {
 public:
  explicit TPublisher(TPublishedTable& table) : table_(table) {}

  template <class G, class S = std::nullptr_t>
  TPropBuilder<C> Prop(const char16_t* name, G getter, S setter = nullptr) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, C*>>;
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      static_assert(std::is_invocable_v<S, C*, V>, "the setter does not take the getter's type");
    auto access = std::make_unique<Detail::TPropAccessOf<C, V, G, S>>(getter, setter);
    return TPropBuilder<C>(Detail::AddProp(table_, name, TypeInfoOf<V>(), std::move(access)));
  }

  // A published method (an event handler a form description names): a TMethod of its
  // code token and an object of the class calls it.
  template <class D, class R, class... A>
    requires std::is_base_of_v<D, C>
  void Method(const char16_t* name, R (D::*method)(A...)) {
    Detail::AddMethod(table_, name, System::TClosure<R(A...)>(static_cast<C*>(nullptr), method).Code());
  }
  // A published field: a pointer member to a component (or any TObject) class.
  template <class F>
    requires std::is_base_of_v<System::TObject, F>
  void Field(const char16_t* name, F* C::*field) {
    Detail::AddField(
        table_, name, F::StaticClass(),
        [field](TObject* obj) -> TObject* { return static_cast<C*>(obj)->*field; },
        [field](TObject* obj, TObject* value) { static_cast<C*>(obj)->*field = static_cast<F*>(value); });
  }

 private:
  TPublishedTable& table_;
};

namespace Detail {
template <class C>
void PublishThunk(TPublishedTable& table) {
  TPublisher<C> publisher(table);
  C::Publish(publisher);
}
}  // namespace Detail

// --- type information -------------------------------------------------------------------
// Enumerations (Boolean included): the name of an ordinal, "" outside the range; other
// ordinal types give the decimal number.
PLATFORM_API UnicodeString GetEnumName(PTypeInfo type, int value);
// The ordinal of a name, ignoring case; -1 when the type has no such name. Integer types
// read the decimal number.
PLATFORM_API int GetEnumValue(PTypeInfo type, const UnicodeString& name);

// --- property records -------------------------------------------------------------------
// Null when the class has no published property of that name (ignoring case) or, with
// kinds given, when its kind is not among them.
PLATFORM_API PPropInfo GetPropInfo(PTypeInfo type, const UnicodeString& name);
PLATFORM_API PPropInfo GetPropInfo(const System::TMetaClass* cls, const UnicodeString& name);
PLATFORM_API PPropInfo GetPropInfo(const TObject* obj, const UnicodeString& name);
PLATFORM_API PPropInfo GetPropInfo(const TObject* obj, const UnicodeString& name, const TTypeKinds& kinds);
// As GetPropInfo, raising EPropertyError "Property X does not exist".
PLATFORM_API PPropInfo FindPropInfo(const TObject* obj, const UnicodeString& name);
PLATFORM_API PPropInfo FindPropInfo(const System::TMetaClass* cls, const UnicodeString& name);

// The records of the kinds into list (when not null; room for the count), sorted by name
// when asked, else base class first in declaration order; returns their number.
PLATFORM_API int GetPropList(PTypeInfo type, const TTypeKinds& kinds, PPropList list, bool sortList = true);
// All records in a block from GetMem (null when none; free it with FreeMem), declaration
// order; returns their number.
PLATFORM_API int GetPropList(PTypeInfo type, PPropList& list);
PLATFORM_API int GetPropList(const TObject* obj, PPropList& list);
// All records into list (room for all), declaration order.
PLATFORM_API void GetPropInfos(PTypeInfo type, PPropList list);
// Sorts by name, ignoring case.
PLATFORM_API void SortPropList(PPropList list, int count);
// The number of published properties of a class.
PLATFORM_API int GetPropCount(const System::TMetaClass* cls);

PLATFORM_API bool IsPublishedProp(const TObject* obj, const UnicodeString& name);
PLATFORM_API bool IsPublishedProp(const System::TMetaClass* cls, const UnicodeString& name);
// The kind of a property; EPropertyError when there is none.
PLATFORM_API TTypeKind PropType(const TObject* obj, const UnicodeString& name);
PLATFORM_API TTypeKind PropType(const System::TMetaClass* cls, const UnicodeString& name);
PLATFORM_API bool PropIsType(const TObject* obj, const UnicodeString& name, TTypeKind kind);
// The stored flag or function for the object.
PLATFORM_API bool IsStoredProp(TObject* obj, PPropInfo info);
PLATFORM_API bool IsStoredProp(TObject* obj, const UnicodeString& name);

// --- values -----------------------------------------------------------------------------
// Each function needs an object of the record's class (else EPropertyError) and a property
// whose value fits the call (else EPropertyConvertError "Invalid property type: X"); writing
// a read-only property raises EPropReadOnly. The name forms raise EPropertyError for an
// unknown name.
// Ordinal kinds: enumeration value, integer, character code, set bits (0/1 for Boolean).
// Writing an enumeration outside its range raises ERangeError.
PLATFORM_API Int64 GetOrdProp(TObject* obj, PPropInfo info);
PLATFORM_API Int64 GetOrdProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetOrdProp(TObject* obj, PPropInfo info, Int64 value);
PLATFORM_API void SetOrdProp(TObject* obj, const UnicodeString& name, Int64 value);
// Enumeration names; an unknown name raises EPropertyConvertError.
PLATFORM_API UnicodeString GetEnumProp(TObject* obj, PPropInfo info);
PLATFORM_API UnicodeString GetEnumProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetEnumProp(TObject* obj, PPropInfo info, const UnicodeString& value);
PLATFORM_API void SetEnumProp(TObject* obj, const UnicodeString& name, const UnicodeString& value);
// Sets as text: "akLeft,akTop", with brackets "[akLeft,akTop]".
PLATFORM_API UnicodeString SetToString(PPropInfo info, int value, bool brackets = false);
PLATFORM_API UnicodeString SetToString(PTypeInfo setType, int value, bool brackets = false);
// Brackets and blanks are optional; an unknown element raises EPropertyConvertError.
PLATFORM_API int StringToSet(PPropInfo info, const UnicodeString& value);
PLATFORM_API int StringToSet(PTypeInfo setType, const UnicodeString& value);
PLATFORM_API UnicodeString GetSetProp(TObject* obj, PPropInfo info, bool brackets = false);
PLATFORM_API UnicodeString GetSetProp(TObject* obj, const UnicodeString& name, bool brackets = false);
PLATFORM_API void SetSetProp(TObject* obj, PPropInfo info, const UnicodeString& value);
PLATFORM_API void SetSetProp(TObject* obj, const UnicodeString& name, const UnicodeString& value);
// 64-bit ordinals (any ordinal property).
PLATFORM_API Int64 GetInt64Prop(TObject* obj, PPropInfo info);
PLATFORM_API Int64 GetInt64Prop(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetInt64Prop(TObject* obj, PPropInfo info, Int64 value);
PLATFORM_API void SetInt64Prop(TObject* obj, const UnicodeString& name, Int64 value);
// Strings (AnsiString properties through the ANSI code page).
PLATFORM_API UnicodeString GetStrProp(TObject* obj, PPropInfo info);
PLATFORM_API UnicodeString GetStrProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetStrProp(TObject* obj, PPropInfo info, const UnicodeString& value);
PLATFORM_API void SetStrProp(TObject* obj, const UnicodeString& name, const UnicodeString& value);
// Floats (Currency and TDateTime too).
PLATFORM_API Extended GetFloatProp(TObject* obj, PPropInfo info);
PLATFORM_API Extended GetFloatProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetFloatProp(TObject* obj, PPropInfo info, Extended value);
PLATFORM_API void SetFloatProp(TObject* obj, const UnicodeString& name, Extended value);
// tkVariant properties.
PLATFORM_API Variant GetVariantProp(TObject* obj, PPropInfo info);
PLATFORM_API Variant GetVariantProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetVariantProp(TObject* obj, PPropInfo info, const Variant& value);
PLATFORM_API void SetVariantProp(TObject* obj, const UnicodeString& name, const Variant& value);
// tkClass properties. With minClass, an object of another class reads as null. Writing
// an object that is not of the property's class changes nothing.
PLATFORM_API TObject* GetObjectProp(TObject* obj, PPropInfo info, const System::TMetaClass* minClass = nullptr);
PLATFORM_API TObject* GetObjectProp(TObject* obj, const UnicodeString& name, const System::TMetaClass* minClass = nullptr);
PLATFORM_API void SetObjectProp(TObject* obj, PPropInfo info, TObject* value);
PLATFORM_API void SetObjectProp(TObject* obj, const UnicodeString& name, TObject* value);
PLATFORM_API System::TMetaClass* GetObjectPropClass(PPropInfo info);
// tkMethod properties as {Code, Data}; a saved handler can be put back.
PLATFORM_API TMethod GetMethodProp(TObject* obj, PPropInfo info);
PLATFORM_API TMethod GetMethodProp(TObject* obj, const UnicodeString& name);
PLATFORM_API void SetMethodProp(TObject* obj, PPropInfo info, const TMethod& value);
PLATFORM_API void SetMethodProp(TObject* obj, const UnicodeString& name, const TMethod& value);

// --- published methods and fields -------------------------------------------------------
// The code token of the published method of that name (ignoring case) of the class or an
// ancestor, null when none; TMethod{code, object} assigned to an event property of the
// method's signature makes the handler.
PLATFORM_API void* MethodAddress(const System::TMetaClass* cls, const UnicodeString& name);
// The name of a published method by its code token, "" when none.
PLATFORM_API UnicodeString MethodName(const System::TMetaClass* cls, void* code);
// The classes of the class's own published fields (its field-class table), each once, in
// declaration order; ancestors are not included.
PLATFORM_API std::vector<System::TMetaClass*> FieldClassTable(const System::TMetaClass* cls);
// The published field of that name (ignoring case) of the object's class or an ancestor.
PLATFORM_API const TPublishedTable::TFieldEntry* FindPublishedField(const System::TMetaClass* cls,
                                                                     const UnicodeString& name);
// The object in the published field, null when there is no such field.
PLATFORM_API TObject* GetPublishedField(TObject* obj, const UnicodeString& name);
// Stores value in the published field of that name when there is one and value (or null)
// fits the field's class; returns whether it was stored.
PLATFORM_API bool SetPublishedField(TObject* obj, const UnicodeString& name, TObject* value);

}  // namespace System::Typinfo

// Enumeration type information, in the enumeration's namespace (see the header comment).
#define PLATFORM_ENUM_TYPEINFO(Enum, ...)                                                  \
  inline const System::Typinfo::TTypeInfo* PlatformTypeInfo(Enum*) {                       \
    static const System::Typinfo::TTypeInfo* info =                                        \
        System::Typinfo::Detail::EnumType(u"" #Enum, u"" #__VA_ARGS__, {__VA_ARGS__});     \
    return info;                                                                           \
  }

// Set type information, in the namespace of the element enumeration.
#define PLATFORM_SET_TYPEINFO(SetName)                                                               \
  inline const System::Typinfo::TTypeInfo* PlatformTypeInfo(SetName*) {                              \
    using Traits_ = System::Typinfo::Detail::SetTraits<SetName>;                                     \
    static const System::Typinfo::TTypeInfo* info = System::Typinfo::Detail::SetType(               \
        u"" #SetName, System::Typinfo::TypeInfoOf<Traits_::Element>(), Traits_::Lo, Traits_::Hi);    \
    return info;                                                                                     \
  }

// The published forms of PLATFORM_CLASS, PLATFORM_COMPONENT_CLASS and PLATFORM_ITEM_CLASS:
// they declare  static void Publish(System::Typinfo::TPublisher<Name>& p);  to define in
// the class's source file.
#define PLATFORM_PUBLISHED_CLASS(Name, Parent, Text)                                       \
 public:                                                                                  \
  static void Publish(System::Typinfo::TPublisher<Name>& p);                              \
  static System::TMetaClass* StaticClass() {                                              \
    static System::TMetaClass meta(u"" Text, Parent::StaticClass(),                       \
                                   static_cast<System::TMetaClass::Factory>(nullptr),     \
                                   &System::Typinfo::Detail::PublishThunk<Name>);         \
    return &meta;                                                                         \
  }                                                                                       \
  System::TMetaClass* ClassType() const override { return StaticClass(); }                \
                                                                                          \
 private:

#define PLATFORM_PUBLISHED_COMPONENT_CLASS(Name, Parent, Text)                                         \
 public:                                                                                              \
  static void Publish(System::Typinfo::TPublisher<Name>& p);                                          \
  static System::TMetaClass* StaticClass() {                                                          \
    static System::TMetaClass meta(                                                                   \
        u"" Text, Parent::StaticClass(),                                                              \
        static_cast<System::TMetaClass::Factory>(                                                     \
            [](System::Classes::TComponent* owner) -> System::TObject* { return new Name(owner); }), \
        &System::Typinfo::Detail::PublishThunk<Name>);                                                \
    return &meta;                                                                                     \
  }                                                                                                   \
  System::TMetaClass* ClassType() const override { return StaticClass(); }                            \
                                                                                                      \
 private:

#define PLATFORM_PUBLISHED_ITEM_CLASS(Name, Parent, Text)                                          \
 public:                                                                                          \
  static void Publish(System::Typinfo::TPublisher<Name>& p);                                      \
  static System::TMetaClass* StaticClass() {                                                      \
    static System::TMetaClass meta(                                                               \
        u"" Text, Parent::StaticClass(),                                                          \
        static_cast<System::TMetaClass::ItemFactory>(                                             \
            [](System::Classes::TCollection* c) -> System::TObject* { return new Name(c); }),     \
        &System::Typinfo::Detail::PublishThunk<Name>);                                            \
    return &meta;                                                                                 \
  }                                                                                               \
  System::TMetaClass* ClassType() const override { return StaticClass(); }                        \
                                                                                                  \
 private:
