/*
 * Reads and writes published properties, methods and fields by name at run time. TableOf hangs one
 * table on a class, and BuiltTable fills it on first use, taking over the parent's properties
 * before the class's publisher runs. A property call goes from the name to its record, through the
 * checks in Access or Writer, to the record's accessor. Type records made by Intern are shared
 * under a text key and keep their address. BuildLock guards the building of tables, a separate
 * mutex the type registry.
 */
#include "platform/rtl/Rtl_typinfo.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/rtl/Rtl_memory.h"
#include "platform/rtl/Rtl_numbers.h"

namespace System::Typinfo {

using System::Sysutils::ERangeError;
using System::Sysutils::IntToStr;

namespace {

// Property and value names are identifiers: ASCII case folding, the full map beyond.
WideChar Fold(WideChar c) {
  // ASCII letters are folded without a call: 'a' (97) becomes 'A' (65). The subtraction yields an
  // int, hence the conversion back.
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? WideChar(c - 32) : c;
  return System::Character::ToUpper(c);
}

// Folding maps one unit to one unit, so names of different length can be refused at once. Units
// that are already equal skip the folding.
bool SameName(const UnicodeString& a, const UnicodeString& b) {
  if (a.Length() != b.Length()) return false;
  const WideChar* p = a.c_str();
  const WideChar* q = b.c_str();
  for (int i = 0; i < a.Length(); ++i)
    if (p[i] != q[i] && Fold(p[i]) != Fold(q[i])) return false;
  return true;
}

// Orders by the first folded unit that differs; when one name is the start of the other, the
// shorter comes first, as "Left" before "LeftMargin".
int CompareNames(const UnicodeString& a, const UnicodeString& b) {
  const int n = std::min(a.Length(), b.Length());
  const WideChar* p = a.c_str();
  const WideChar* q = b.c_str();
  for (int i = 0; i < n; ++i) {
    WideChar x = Fold(p[i]), y = Fold(q[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.Length() < b.Length() ? -1 : (a.Length() > b.Length() ? 1 : 0);
}

// "Vcl::Forms::TForm" -> "TForm".
UnicodeString PlainName(const UnicodeString& name) {
  const std::u16string& s = name.str();
  size_t p = s.rfind(u"::");
  return p == std::u16string::npos ? name : UnicodeString(s.substr(p + 2));
}

// Recursive because BuiltTable holds it while it calls TableOf, itself for the parent, and the
// publisher, which may ask for further tables on the same thread. A plain mutex would lock up
// there.
std::recursive_mutex& BuildLock() {
  static auto* lock = new std::recursive_mutex;  // outlives static destruction
  return *lock;
}

// Interned type records of every module, never freed (modules keep pointers to them).
struct TypeRegistry {
  std::mutex lock;
  // Held by pointer so that a record keeps its address whatever happens to the map; callers store
  // that address.
  std::map<std::u16string, std::unique_ptr<TTypeInfo>> types;
};

TypeRegistry& Types() {
  static auto* registry = new TypeRegistry;
  return *registry;
}

// Returns the record already stored under key, or stores the one that make builds. make runs with
// the registry locked, so it must not call Intern itself: the mutex is not recursive. When make
// throws, nothing is added.
template <class Make>
PTypeInfo Intern(const std::u16string& key, Make make) {
  TypeRegistry& r = Types();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.types.find(key);
  if (it != r.types.end()) return it->second.get();
  std::unique_ptr<TTypeInfo> info = make();
  PTypeInfo p = info.get();
  r.types.emplace(key, std::move(info));
  return p;
}

// The address as text, which keeps types apart that share a name but are built on different
// records. The digits are ASCII, so each byte can be widened as it is.
std::u16string PointerKey(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return std::u16string(buf, buf + std::strlen(buf));
}

// lo and hi are both inclusive; for an enumeration they are its first and last value.
TTypeInfo MakeOrdinal(TTypeKind kind, const char16_t* name, TOrdType ord, Int64 lo, Int64 hi) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  t.Data.OrdType = ord;
  t.Data.MinValue = lo;
  t.Data.MaxValue = hi;
  return t;
}

TTypeInfo MakeNamed(TTypeKind kind, const char16_t* name) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  return t;
}

TTypeInfo MakeFloat(const char16_t* name, TFloatType ft) {
  TTypeInfo t = MakeNamed(tkFloat, name);
  t.Data.FloatType = ft;
  return t;
}

const char16_t* ValueClassName(Detail::TValueClass c) {
  switch (c) {
    case Detail::TValueClass::Ordinal: return u"ordinal";
    case Detail::TValueClass::Float: return u"float";
    case Detail::TValueClass::String: return u"string";
    case Detail::TValueClass::Object: return u"class";
    case Detail::TValueClass::Method: return u"method";
    case Detail::TValueClass::Variant: return u"Variant";
  }
  return u"";
}

// Several kinds share one accessor class: characters, enumerations and sets all travel as an
// Int64. A kind outside the groups below fits nothing.
bool KindFits(Detail::TValueClass c, TTypeKind k) {
  switch (c) {
    case Detail::TValueClass::Ordinal:
      return k == tkInteger || k == tkChar || k == tkEnumeration || k == tkSet || k == tkWChar || k == tkInt64;
    case Detail::TValueClass::Float: return k == tkFloat;
    case Detail::TValueClass::String: return k == tkString || k == tkLString || k == tkWString || k == tkUString;
    case Detail::TValueClass::Object: return k == tkClass;
    case Detail::TValueClass::Method: return k == tkMethod;
    case Detail::TValueClass::Variant: return k == tkVariant;
  }
  return false;
}

// Null for anything but a class type with its class set. The call builds the table when needed and
// can therefore throw.
const TPublishedTable* TableOfType(PTypeInfo type) {
  if (!type || type->Kind != tkClass || !type->Data.ClassType) return nullptr;
  return Detail::BuiltTable(type->Data.ClassType);
}

// All includes the inherited properties, and a redeclared one has taken the place of its
// ancestor's record, so the first match is the one nearest to the class.
PPropInfo Lookup(const TPublishedTable* table, const UnicodeString& name) {
  if (!table) return nullptr;
  for (PPropInfo p : table->All)
    if (SameName(p->Name, name)) return p;
  return nullptr;
}

[[noreturn]] void RaiseNoProperty(const UnicodeString& name) {
  throw EPropertyError(u"Property " + name + u" does not exist");
}

[[noreturn]] void RaiseInvalidType(PPropInfo info) {
  throw EPropertyConvertError(u"Invalid property type: " + (info->PropType ? info->PropType->Name : UnicodeString()));
}

// The object must be of the record's class and the record's value of the expected class.
const Detail::TPropAccess& Access(TObject* obj, PPropInfo info, Detail::TValueClass expected) {
  // The order matters, since each check relies on the one before: the messages use the record, and
  // the class test needs the object. An object of a derived class passes with an ancestor's
  // record, but an ancestor's object does not pass with a record of the derived class.
  if (!info) throw EPropertyError(u"No property record");
  if (!obj) throw EPropertyError(u"No object for property " + info->Name);
  if (!obj->InheritsFrom(info->Owner))
    throw EPropertyError(u"An object of class " + obj->ClassName() + u" has no property " + info->Owner->ClassName() +
                         u"." + info->Name);
  if (info->Access->ValueClass() != expected) RaiseInvalidType(info);
  return *info->Access;
}

// Runs the checks of Access first, so a wrong object or value class is reported before a read-only
// property.
const Detail::TPropAccess& Writer(TObject* obj, PPropInfo info, Detail::TValueClass expected) {
  const Detail::TPropAccess& a = Access(obj, info, expected);
  if (!a.Writable()) throw EPropReadOnly(u"Property " + info->Name + u" is read-only");
  return a;
}

// A null object has no record either, so it is reported as a property that does not exist.
PPropInfo Named(TObject* obj, const UnicodeString& name) {
  PPropInfo info = GetPropInfo(obj, name);
  if (!info) RaiseNoProperty(name);
  return info;
}

// Value names are looked up in the base type. A renamed enumeration still points to the original
// record; a type without a base stands for itself. type must not be null.
PTypeInfo EnumBase(PTypeInfo type) { return type->Data.BaseType ? type->Data.BaseType : type; }

}  // namespace

namespace Detail {

TPropAccess::~TPropAccess() = default;
TStoredTest::~TStoredTest() = default;

namespace {
// Marked noreturn, so the functions below that should yield a value need no return statement.
[[noreturn]] void Unsupported() { throw EPropertyConvertError(u"Invalid property type"); }
}  // namespace

// The fallbacks for operations an accessor does not provide. Access compares the value class
// beforehand, so a mismatch normally ends there with a message that names the type.
Int64 TPropAccess::GetOrd(TObject*) const { Unsupported(); }
void TPropAccess::SetOrd(TObject*, Int64) const { Unsupported(); }
Extended TPropAccess::GetFloat(TObject*) const { Unsupported(); }
void TPropAccess::SetFloat(TObject*, Extended) const { Unsupported(); }
UnicodeString TPropAccess::GetStr(TObject*) const { Unsupported(); }
void TPropAccess::SetStr(TObject*, const UnicodeString&) const { Unsupported(); }
Variant TPropAccess::GetVariant(TObject*) const { Unsupported(); }
void TPropAccess::SetVariant(TObject*, const Variant&) const { Unsupported(); }
TObject* TPropAccess::GetObject(TObject*) const { Unsupported(); }
void TPropAccess::SetObject(TObject*, TObject*) const { Unsupported(); }
TMethod TPropAccess::GetMethod(TObject*) const { Unsupported(); }
void TPropAccess::SetMethod(TObject*, const TMethod&) const { Unsupported(); }

// Creates the table with its type record only; the properties come later in BuiltTable. That split
// allows the type record of a class to be used while its table is still being built.
TPublishedTable* TableOf(const System::TMetaClass* cls) {
  std::atomic<TPublishedTable*>& slot = cls->PublishedSlot();
  if (TPublishedTable* t = slot.load(std::memory_order_acquire)) return t;
  std::lock_guard<std::recursive_mutex> guard(BuildLock());
  // Looked up again under the lock, because another thread may have created the table since the
  // first look.
  if (TPublishedTable* t = slot.load(std::memory_order_acquire)) return t;
  auto table = std::make_unique<TPublishedTable>();
  table->Info.Kind = tkClass;
  table->Info.Name = PlainName(cls->ClassName());
  table->Info.Data.ClassType = const_cast<System::TMetaClass*>(cls);
  TPublishedTable* t = table.release();
  // The release store pairs with the acquire loads above: a thread that sees the pointer also sees
  // the filled Info.
  slot.store(t, std::memory_order_release);
  return t;
}

// State is 0 before building, 1 during it and 2 when the table is ready. A ready table is returned
// without taking the lock.
const TPublishedTable* BuiltTable(const System::TMetaClass* cls) {
  TPublishedTable* t = TableOf(cls);
  if (t->State.load(std::memory_order_acquire) == 2) return t;
  std::lock_guard<std::recursive_mutex> guard(BuildLock());
  const int state = t->State.load(std::memory_order_acquire);
  if (state == 2) return t;
  // The lock is held for the whole build, so a state of 1 seen here can only come from this same
  // thread: building the class has led back to the class itself.
  if (state == 1) throw EPropertyError(u"The published properties of " + cls->ClassName() + u" refer to themselves");
  t->State.store(1);
  try {
    // Copies pointers, not records: the parent's table goes on owning them. Inherited properties
    // thus come first and keep their positions.
    if (const System::TMetaClass* parent = cls->ClassParent()) t->All = BuiltTable(parent)->All;
    if (System::TMetaClass::Publisher publish = cls->publisher()) publish(*t);
  } catch (...) {
    t->All.clear();
    t->Own.clear();
    t->State.store(0);
    throw;
  }
  // Set last, so that the lock-free check at the top never lets a half-filled table out.
  t->State.store(2, std::memory_order_release);
  return t;
}

// Destroys the records in Own as well. Tables of derived classes point to the same records and
// must not be used afterwards.
void FreePublishedTable(TPublishedTable* table) { delete table; }

// The enumerator is used as an index, so the records must be added in the order of TBuiltin. A new
// type has to go to the same place in both lists.
PTypeInfo BuiltinType(TBuiltin type) {
  static const std::vector<TTypeInfo>* types = [] {
    auto* v = new std::vector<TTypeInfo>;
    // Its BaseType is set only after the last push_back: growth moves the elements and would leave
    // an earlier pointer dangling.
    TTypeInfo boolean = MakeOrdinal(tkEnumeration, u"Boolean", otUByte, 0, 1);
    boolean.Data.NameList = {u"False", u"True"};
    v->push_back(boolean);
    v->push_back(MakeOrdinal(tkInteger, u"ShortInt", otSByte, -128, 127));
    v->push_back(MakeOrdinal(tkInteger, u"Byte", otUByte, 0, 255));
    v->push_back(MakeOrdinal(tkInteger, u"SmallInt", otSWord, -32768, 32767));
    v->push_back(MakeOrdinal(tkInteger, u"Word", otUWord, 0, 65535));
    v->push_back(MakeOrdinal(tkInteger, u"Integer", otSLong, INT32_MIN, INT32_MAX));
    v->push_back(MakeOrdinal(tkInteger, u"Cardinal", otULong, 0, UINT32_MAX));
    v->push_back(MakeOrdinal(tkInteger, u"NativeInt", otSLong, INT64_MIN, INT64_MAX));
    // MaxValue is a signed Int64, so the upper half of the unsigned range cannot be stated.
    // SetOrdProp checks the range of enumerations only, so larger values are not refused there.
    v->push_back(MakeOrdinal(tkInteger, u"NativeUInt", otULong, 0, INT64_MAX));
    v->push_back(MakeOrdinal(tkInt64, u"Int64", otSLong, INT64_MIN, INT64_MAX));
    v->push_back(MakeOrdinal(tkInt64, u"UInt64", otULong, 0, INT64_MAX));
    v->push_back(MakeOrdinal(tkChar, u"AnsiChar", otUByte, 0, 255));
    v->push_back(MakeOrdinal(tkWChar, u"Char", otUWord, 0, 65535));
    v->push_back(MakeFloat(u"Single", ftSingle));
    v->push_back(MakeFloat(u"Double", ftDouble));
    v->push_back(MakeFloat(u"Extended", ftExtended));
    v->push_back(MakeFloat(u"Currency", ftCurr));
    v->push_back(MakeFloat(u"TDateTime", ftDouble));
    v->push_back(MakeNamed(tkUString, u"string"));
    v->push_back(MakeNamed(tkLString, u"AnsiString"));
    v->push_back(MakeNamed(tkLString, u"UTF8String"));
    v->push_back(MakeNamed(tkVariant, u"Variant"));
    v->push_back(MakeNamed(tkMethod, u"TNotifyEvent"));
    v->push_back(MakeNamed(tkMethod, u"TMethod"));
    (*v)[0].Data.BaseType = &(*v)[0];
    return v;
  }();
  return &(*types)[static_cast<size_t>(type)];
}

// Splits a comma-separated list into trimmed names. "aOne, aTwo" with the values 0 and 1 gives two
// names and the range 0..1.
PTypeInfo EnumType(const char16_t* name, const char16_t* names, std::initializer_list<int> values) {
  std::vector<UnicodeString> list;
  std::u16string all(names);
  size_t start = 0;
  for (;;) {
    size_t comma = all.find(u',', start);
    UnicodeString item = UnicodeString(all.substr(start, comma == std::u16string::npos ? std::u16string::npos
                                                                                        : comma - start))
                             .Trim();
    list.push_back(item);
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  // A name is found by using the value as an index, so gaps are not possible: for the values 0, 2
  // the second one meets the expected 1 and raises.
  int expected = 0;
  for (int v : values)
    if (v != expected++)
      throw EPropertyError(UnicodeString(u"The values of ") + name + u" are not 0, 1, 2 ... in order");
  // An empty names text still yields one empty item, so an enumeration without values fails here
  // with 1 against 0.
  if (list.size() != values.size() || list.empty())
    throw EPropertyError(UnicodeString(u"The value names of ") + name + u" do not match its values");
  // The list of names is part of the key: modules that declare the same enumeration share one
  // record, while two different ones of the same name stay separate. The prefixes E, S and R keep
  // the kinds of key apart.
  std::u16string key = std::u16string(u"E:") + name + u":" + all;
  return Intern(key, [&] {
    // 256 names have 255 as the highest value, which still fits a byte; one more needs a word.
    auto t = std::make_unique<TTypeInfo>(MakeOrdinal(tkEnumeration, name, list.size() <= 256 ? otUByte : otUWord, 0,
                                                      Int64(list.size()) - 1));
    t->Data.NameList = std::move(list);
    // Points to the record on the heap, so it stays right when the owning pointer is moved into
    // the registry.
    t->Data.BaseType = t.get();
    return t;
  });
}

// lo and hi are the lowest and highest element. The element record must live as long as the set
// type: its address is kept in CompType and is part of the key.
PTypeInfo SetType(const char16_t* name, PTypeInfo element, int lo, int hi) {
  std::u16string key = std::u16string(u"S:") + name + u":" + PointerKey(element);
  return Intern(key, [&] {
    auto t = std::make_unique<TTypeInfo>(MakeOrdinal(tkSet, name, otULong, lo, hi));
    t->Data.CompType = element;
    return t;
  });
}

// Adds a property or replaces the inherited one of the same name. With Left and Tag inherited,
// publishing Tag and Width gives Left, the new Tag and Width, with Tag still at index 1 and Width
// at 2. The type is checked before anything is added, so a mismatch leaves the table as it was.
TPropInfo& AddProp(TPublishedTable& table, const char16_t* name, PTypeInfo type, std::unique_ptr<TPropAccess> access) {
  auto info = std::make_unique<TPropInfo>();
  info->Name = name;
  info->Owner = table.Info.Data.ClassType;
  info->Access = std::move(access);
  CheckPropType(*info, type);
  info->PropType = type;
  TPropInfo* p = info.get();
  bool replaced = false;
  for (size_t i = 0; i < table.All.size(); ++i) {
    if (!SameName(table.All[i]->Name, p->Name)) continue;
    // A record of the same owner was added during this very build, so it is a repetition and not a
    // redeclaration.
    if (table.All[i]->Owner == p->Owner)
      throw EPropertyError(u"Property " + p->Name + u" is published twice by " + p->Owner->ClassName());
    p->NameIndex = int(i);
    table.All[i] = p;
    replaced = true;
    break;
  }
  if (!replaced) {
    p->NameIndex = int(table.All.size());
    table.All.push_back(p);
  }
  // Own holds the record, All only points to it. The record is on the heap, so the returned
  // reference survives growth of both lists.
  table.Own.push_back(std::move(info));
  return *p;
}

// Unlike the properties, methods are not copied from the parent. The duplicate test covers this
// class alone, and a derived class may publish the name again.
void AddMethod(TPublishedTable& table, const char16_t* name, void* code) {
  for (const auto& m : table.Methods)
    if (SameName(m.Name, name))
      throw EPropertyError(u"Method " + UnicodeString(name) + u" is published twice by " +
                           table.Info.Data.ClassType->ClassName());
  table.Methods.push_back({name, code});
}

// Fields are also kept per class. fieldClass is what SetPublishedField later demands of a value;
// get and set reach the member in a given object.
void AddField(TPublishedTable& table, const char16_t* name, System::TMetaClass* fieldClass,
              std::function<TObject*(TObject*)> get, std::function<void(TObject*, TObject*)> set) {
  for (const auto& f : table.Fields)
    if (SameName(f.Name, name))
      throw EPropertyError(u"Field " + UnicodeString(name) + u" is published twice by " +
                           table.Info.Data.ClassType->ClassName());
  table.Fields.push_back({name, fieldClass, std::move(get), std::move(set)});
}

// Reads the value class from info.Access, so the accessor must be in place before the call.
void CheckPropType(const TPropInfo& info, PTypeInfo type) {
  if (!type) throw EPropertyError(u"Property " + info.Name + u" has no type");
  if (!KindFits(info.Access->ValueClass(), type->Kind))
    throw EPropertyError(u"Property " + info.Name + u" holds a " + ValueClassName(info.Access->ValueClass()) +
                         u" value and cannot have the type " + type->Name);
}

void RaiseNoDefault(const TPropInfo& info) {
  throw EPropertyError(u"Property " + info.Name + u" is not ordinal and has no default");
}

}  // namespace Detail

// The copy keeps all data of the original, including BaseType, so a renamed enumeration finds its
// value names through the original record. A type that already has the name is returned as it is,
// and null stays null.
PTypeInfo RenamedType(PTypeInfo type, const UnicodeString& name) {
  if (!type || type->Name == name) return type;
  std::u16string key = u"R:" + PointerKey(type) + u":" + name.str();
  return Intern(key, [&] {
    auto t = std::make_unique<TTypeInfo>(*type);
    t->Name = name;
    return t;
  });
}

// --- type information -------------------------------------------------------------------
UnicodeString GetEnumName(PTypeInfo type, int value) {
  // Values without a name give an empty text, not an exception. Integer and character types have
  // no names and give the number in decimal.
  if (!type) return UnicodeString();
  switch (type->Kind) {
    case tkEnumeration: {
      const std::vector<UnicodeString>& names = EnumBase(type)->Data.NameList;
      return value >= 0 && size_t(value) < names.size() ? names[size_t(value)] : UnicodeString();
    }
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkInt64: return IntToStr(value);
    default: return UnicodeString();
  }
}

// -1 means that the name is unknown or the type has no values. For integer types the text is
// parsed as a number, so there -1 may be the number itself, and a text that is no number raises.
int GetEnumValue(PTypeInfo type, const UnicodeString& name) {
  if (!type) return -1;
  if (type->Kind == tkInteger || type->Kind == tkInt64) return System::Sysutils::StrToInt(name);
  if (type->Kind != tkEnumeration) return -1;
  const std::vector<UnicodeString>& names = EnumBase(type)->Data.NameList;
  for (size_t i = 0; i < names.size(); ++i)
    if (SameName(names[i], name)) return int(i);
  return -1;
}

// --- property records -------------------------------------------------------------------
PPropInfo GetPropInfo(PTypeInfo type, const UnicodeString& name) { return Lookup(TableOfType(type), name); }

PPropInfo GetPropInfo(const System::TMetaClass* cls, const UnicodeString& name) {
  return cls ? Lookup(Detail::BuiltTable(cls), name) : nullptr;
}

PPropInfo GetPropInfo(const TObject* obj, const UnicodeString& name) {
  return obj ? GetPropInfo(obj->ClassType(), name) : nullptr;
}

// A property of another kind gives null, just like a missing one.
PPropInfo GetPropInfo(const TObject* obj, const UnicodeString& name, const TTypeKinds& kinds) {
  PPropInfo info = GetPropInfo(obj, name);
  return info && kinds.Contains(info->PropType->Kind) ? info : nullptr;
}

PPropInfo FindPropInfo(const TObject* obj, const UnicodeString& name) {
  PPropInfo info = GetPropInfo(obj, name);
  if (!info) RaiseNoProperty(name);
  return info;
}

PPropInfo FindPropInfo(const System::TMetaClass* cls, const UnicodeString& name) {
  PPropInfo info = GetPropInfo(cls, name);
  if (!info) RaiseNoProperty(name);
  return info;
}

// With a null list it only counts, so a caller can ask for the size first and then pass a list
// with room for that many records. Without sorting the order is that of the table, inherited
// properties first.
int GetPropList(PTypeInfo type, const TTypeKinds& kinds, PPropList list, bool sortList) {
  const TPublishedTable* table = TableOfType(type);
  if (!table) return 0;
  int count = 0;
  for (PPropInfo p : table->All) {
    if (!kinds.Contains(p->PropType->Kind)) continue;
    if (list) list[count] = p;
    ++count;
  }
  if (list && sortList) SortPropList(list, count);
  return count;
}

// The block comes from GetMem and belongs to the caller, who has to release it by the matching
// function. Without properties list is null and there is nothing to free.
int GetPropList(PTypeInfo type, PPropList& list) {
  list = nullptr;
  const TPublishedTable* table = TableOfType(type);
  if (!table || table->All.empty()) return 0;
  const int count = int(table->All.size());
  list = static_cast<PPropList>(System::GetMem(NativeInt(count) * NativeInt(sizeof(PPropInfo))));
  std::copy(table->All.begin(), table->All.end(), list);
  return count;
}

int GetPropList(const TObject* obj, PPropList& list) {
  if (!obj) {
    list = nullptr;
    return 0;
  }
  return GetPropList(obj->ClassInfo(), list);
}

// Copies without a size check: list needs room for the full number of properties, inherited ones
// included.
void GetPropInfos(PTypeInfo type, PPropList list) {
  const TPublishedTable* table = TableOfType(type);
  if (table && list) std::copy(table->All.begin(), table->All.end(), list);
}

void SortPropList(PPropList list, int count) {
  if (!list || count < 2) return;
  std::stable_sort(list, list + count, [](PPropInfo a, PPropInfo b) { return CompareNames(a->Name, b->Name) < 0; });
}

int GetPropCount(const System::TMetaClass* cls) { return cls ? int(Detail::BuiltTable(cls)->All.size()) : 0; }

bool IsPublishedProp(const TObject* obj, const UnicodeString& name) { return GetPropInfo(obj, name) != nullptr; }

bool IsPublishedProp(const System::TMetaClass* cls, const UnicodeString& name) {
  return GetPropInfo(cls, name) != nullptr;
}

TTypeKind PropType(const TObject* obj, const UnicodeString& name) { return FindPropInfo(obj, name)->PropType->Kind; }

TTypeKind PropType(const System::TMetaClass* cls, const UnicodeString& name) {
  return FindPropInfo(cls, name)->PropType->Kind;
}

bool PropIsType(const TObject* obj, const UnicodeString& name, TTypeKind kind) { return PropType(obj, name) == kind; }

// A stored test takes precedence over the fixed Stored flag. Access is called for its checks
// alone; it gets the record's own value class, so what remains is the test of the object.
bool IsStoredProp(TObject* obj, PPropInfo info) {
  if (!info) return false;
  if (info->StoredTest) {
    Access(obj, info, info->Access->ValueClass());
    return info->StoredTest->IsStored(obj);
  }
  return info->Stored;
}

bool IsStoredProp(TObject* obj, const UnicodeString& name) { return IsStoredProp(obj, Named(obj, name)); }

// --- values -----------------------------------------------------------------------------
using Detail::TValueClass;

Int64 GetOrdProp(TObject* obj, PPropInfo info) { return Access(obj, info, TValueClass::Ordinal).GetOrd(obj); }
Int64 GetOrdProp(TObject* obj, const UnicodeString& name) { return GetOrdProp(obj, Named(obj, name)); }

// Only enumerations are checked against their range: a Boolean takes 0 and 1, and 2 raises
// ERangeError. Other ordinals are handed to the accessor as they are.
void SetOrdProp(TObject* obj, PPropInfo info, Int64 value) {
  const Detail::TPropAccess& a = Writer(obj, info, TValueClass::Ordinal);
  const TTypeData& data = info->PropType->Data;
  if (info->PropType->Kind == tkEnumeration && (value < data.MinValue || value > data.MaxValue))
    throw ERangeError(u"Range check error: " + IntToStr(value) + u" is no value of " + info->PropType->Name);
  a.SetOrd(obj, value);
}
void SetOrdProp(TObject* obj, const UnicodeString& name, Int64 value) { SetOrdProp(obj, Named(obj, name), value); }

UnicodeString GetEnumProp(TObject* obj, PPropInfo info) {
  // The two arguments may be evaluated in either order, so the first must cope with a null record;
  // GetOrdProp then raises for it.
  return GetEnumName(info ? info->PropType : nullptr, int(GetOrdProp(obj, info)));
}
UnicodeString GetEnumProp(TObject* obj, const UnicodeString& name) { return GetEnumProp(obj, Named(obj, name)); }

void SetEnumProp(TObject* obj, PPropInfo info, const UnicodeString& value) {
  // Called for its checks: a null record or a read-only property is reported before the text is
  // looked at, and info may be used below.
  Writer(obj, info, TValueClass::Ordinal);
  int v = GetEnumValue(info->PropType, value);
  if (v < 0) throw EPropertyConvertError(u"Invalid property element: " + value);
  SetOrdProp(obj, info, v);
}
void SetEnumProp(TObject* obj, const UnicodeString& name, const UnicodeString& value) {
  SetEnumProp(obj, Named(obj, name), value);
}

// Bit 0 stands for the lowest element. With elements from 2 upwards, the value 5 (binary 101)
// lists the elements 2 and 4. An int has 32 bits, so at most 32 elements are looked at. A type
// that is no set gives an empty text, or "[]" with brackets.
UnicodeString SetToString(PTypeInfo setType, int value, bool brackets) {
  UnicodeString result;
  if (setType && setType->Kind == tkSet) {
    const Int64 lo = setType->Data.MinValue, hi = setType->Data.MaxValue;
    for (Int64 e = lo; e <= hi && e - lo < 32; ++e) {
      if (!((uint32_t(value) >> (e - lo)) & 1u)) continue;
      if (!result.IsEmpty()) result += u',';
      result += GetEnumName(setType->Data.CompType, int(e));
    }
  }
  return brackets ? u"[" + result + u"]" : result;
}

UnicodeString SetToString(PPropInfo info, int value, bool brackets) {
  return SetToString(info ? info->PropType : nullptr, value, brackets);
}

// The reverse of SetToString. Brackets are optional and blanks around items are ignored: for the
// elements a, b, c from 0 on, "[a, c]" gives 1 + 4 = 5.
int StringToSet(PTypeInfo setType, const UnicodeString& value) {
  if (!setType || setType->Kind != tkSet) throw EPropertyConvertError(u"Invalid property type");
  UnicodeString text = value.Trim();
  if (text.Length() >= 1 && text[1] == u'[') text = text.SubString(2, text.Length() - 1);
  if (text.Length() >= 1 && text[text.Length()] == u']') text = text.SubString(1, text.Length() - 1);
  const Int64 lo = setType->Data.MinValue, hi = setType->Data.MaxValue;
  uint32_t bits = 0;
  const std::u16string& s = text.str();
  size_t start = 0;
  // An empty text still makes one pass, whose empty item is skipped, and gives 0. In the last pass
  // comma is the length, so start ends one past it and stops the loop.
  while (start <= s.size()) {
    size_t comma = s.find(u',', start);
    if (comma == std::u16string::npos) comma = s.size();
    UnicodeString item = UnicodeString(s.substr(start, comma - start)).Trim();
    start = comma + 1;
    if (item.IsEmpty()) continue;
    int v = -1;
    try {
      // With an integer element type a text that is no number raises; this is turned into the same
      // error as an unknown name.
      v = GetEnumValue(setType->Data.CompType, item);
    } catch (const System::Sysutils::EConvertError&) {
      v = -1;
    }
    // Checked before the shift, because shifting a 32-bit value by 32 or more is undefined.
    if (v < lo || v > hi || v - lo >= 32) throw EPropertyConvertError(u"Invalid property element: " + item);
    bits |= uint32_t(1) << (v - lo);
  }
  return int(bits);
}

int StringToSet(PPropInfo info, const UnicodeString& value) {
  return StringToSet(info ? info->PropType : nullptr, value);
}

UnicodeString GetSetProp(TObject* obj, PPropInfo info, bool brackets) {
  // Read first, since this also checks info. The kind still needs its own test, because other
  // ordinals pass as well.
  Int64 bits = GetOrdProp(obj, info);
  if (info->PropType->Kind != tkSet) RaiseInvalidType(info);
  return SetToString(info, int(bits), brackets);
}
UnicodeString GetSetProp(TObject* obj, const UnicodeString& name, bool brackets) {
  return GetSetProp(obj, Named(obj, name), brackets);
}

void SetSetProp(TObject* obj, PPropInfo info, const UnicodeString& value) {
  Writer(obj, info, TValueClass::Ordinal);
  if (info->PropType->Kind != tkSet) RaiseInvalidType(info);
  // Without the step through uint32_t a set with bit 31 would be sign-extended: 0x80000000 would
  // arrive as 0xFFFFFFFF80000000.
  SetOrdProp(obj, info, Int64(uint32_t(StringToSet(info, value))));
}
void SetSetProp(TObject* obj, const UnicodeString& name, const UnicodeString& value) {
  SetSetProp(obj, Named(obj, name), value);
}

// Ordinals already travel as Int64, so these are the ordinal functions under another name and
// accept the other ordinal kinds too.
Int64 GetInt64Prop(TObject* obj, PPropInfo info) { return GetOrdProp(obj, info); }
Int64 GetInt64Prop(TObject* obj, const UnicodeString& name) { return GetOrdProp(obj, name); }
void SetInt64Prop(TObject* obj, PPropInfo info, Int64 value) { SetOrdProp(obj, info, value); }
void SetInt64Prop(TObject* obj, const UnicodeString& name, Int64 value) { SetOrdProp(obj, name, value); }

UnicodeString GetStrProp(TObject* obj, PPropInfo info) { return Access(obj, info, TValueClass::String).GetStr(obj); }
UnicodeString GetStrProp(TObject* obj, const UnicodeString& name) { return GetStrProp(obj, Named(obj, name)); }
void SetStrProp(TObject* obj, PPropInfo info, const UnicodeString& value) {
  Writer(obj, info, TValueClass::String).SetStr(obj, value);
}
void SetStrProp(TObject* obj, const UnicodeString& name, const UnicodeString& value) {
  SetStrProp(obj, Named(obj, name), value);
}

Extended GetFloatProp(TObject* obj, PPropInfo info) { return Access(obj, info, TValueClass::Float).GetFloat(obj); }
Extended GetFloatProp(TObject* obj, const UnicodeString& name) { return GetFloatProp(obj, Named(obj, name)); }
void SetFloatProp(TObject* obj, PPropInfo info, Extended value) {
  Writer(obj, info, TValueClass::Float).SetFloat(obj, value);
}
void SetFloatProp(TObject* obj, const UnicodeString& name, Extended value) {
  SetFloatProp(obj, Named(obj, name), value);
}

Variant GetVariantProp(TObject* obj, PPropInfo info) { return Access(obj, info, TValueClass::Variant).GetVariant(obj); }
Variant GetVariantProp(TObject* obj, const UnicodeString& name) { return GetVariantProp(obj, Named(obj, name)); }
void SetVariantProp(TObject* obj, PPropInfo info, const Variant& value) {
  Writer(obj, info, TValueClass::Variant).SetVariant(obj, value);
}
void SetVariantProp(TObject* obj, const UnicodeString& name, const Variant& value) {
  SetVariantProp(obj, Named(obj, name), value);
}

TObject* GetObjectProp(TObject* obj, PPropInfo info, const System::TMetaClass* minClass) {
  TObject* value = Access(obj, info, TValueClass::Object).GetObject(obj);
  // An object of another class is reported as null, which the caller cannot tell from an empty
  // property.
  if (value && minClass && !value->InheritsFrom(minClass)) return nullptr;
  return value;
}
TObject* GetObjectProp(TObject* obj, const UnicodeString& name, const System::TMetaClass* minClass) {
  return GetObjectProp(obj, Named(obj, name), minClass);
}
void SetObjectProp(TObject* obj, PPropInfo info, TObject* value) {
  const Detail::TPropAccess& a = Writer(obj, info, TValueClass::Object);
  const System::TMetaClass* cls = info->PropType->Data.ClassType;
  // An object of the wrong class is ignored without an exception and the property keeps its value.
  // Null passes and reaches the accessor.
  if (value && cls && !value->InheritsFrom(cls)) return;
  a.SetObject(obj, value);
}
void SetObjectProp(TObject* obj, const UnicodeString& name, TObject* value) {
  SetObjectProp(obj, Named(obj, name), value);
}
// Gives the declared class of the property, not that of the object it holds at the moment.
System::TMetaClass* GetObjectPropClass(PPropInfo info) {
  return info && info->PropType->Kind == tkClass ? info->PropType->Data.ClassType : nullptr;
}

TMethod GetMethodProp(TObject* obj, PPropInfo info) { return Access(obj, info, TValueClass::Method).GetMethod(obj); }
TMethod GetMethodProp(TObject* obj, const UnicodeString& name) { return GetMethodProp(obj, Named(obj, name)); }
void SetMethodProp(TObject* obj, PPropInfo info, const TMethod& value) {
  Writer(obj, info, TValueClass::Method).SetMethod(obj, value);
}
void SetMethodProp(TObject* obj, const UnicodeString& name, const TMethod& value) {
  SetMethodProp(obj, Named(obj, name), value);
}

}  // namespace System::Typinfo

namespace System::Typinfo {

// Each table lists the methods of its own class only, so the search climbs from cls to the root,
// and the declaration nearest to cls wins.
void* MethodAddress(const System::TMetaClass* cls, const UnicodeString& name) {
  for (; cls; cls = cls->ClassParent())
    for (const auto& m : Detail::BuiltTable(cls)->Methods)
      if (SameName(m.Name, name)) return m.Code;
  return nullptr;
}

// When several names share one address, the first one of the nearest class is returned. Null gives
// an empty text without a search.
UnicodeString MethodName(const System::TMetaClass* cls, void* code) {
  if (!code) return UnicodeString();
  for (; cls; cls = cls->ClassParent())
    for (const auto& m : Detail::BuiltTable(cls)->Methods)
      if (m.Code == code) return m.Name;
  return UnicodeString();
}

// Covers the fields of cls itself, not those of its ancestors. Each field class appears once, in
// the order of its first field.
std::vector<System::TMetaClass*> FieldClassTable(const System::TMetaClass* cls) {
  std::vector<System::TMetaClass*> out;
  if (!cls) return out;
  for (const auto& f : Detail::BuiltTable(cls)->Fields)
    if (std::find(out.begin(), out.end(), f.FieldClass) == out.end()) out.push_back(f.FieldClass);
  return out;
}

// The result points into the table of the class that declares the field, so it is not the caller's
// to free.
const TPublishedTable::TFieldEntry* FindPublishedField(const System::TMetaClass* cls, const UnicodeString& name) {
  for (; cls; cls = cls->ClassParent())
    for (const auto& f : Detail::BuiltTable(cls)->Fields)
      if (SameName(f.Name, name)) return &f;
  return nullptr;
}

// Null can mean no object, no such field or an empty field; FindPublishedField tells the last two
// apart.
TObject* GetPublishedField(TObject* obj, const UnicodeString& name) {
  if (!obj) return nullptr;
  const auto* f = FindPublishedField(obj->ClassType(), name);
  return f ? f->Get(obj) : nullptr;
}

bool SetPublishedField(TObject* obj, const UnicodeString& name, TObject* value) {
  if (!obj) return false;
  const auto* f = FindPublishedField(obj->ClassType(), name);
  // On false nothing has been written. A null value passes the class test, so a field can be
  // cleared this way.
  if (!f || (value && !value->InheritsFrom(f->FieldClass))) return false;
  f->Set(obj, value);
  return true;
}

}  // namespace System::Typinfo
