/*
 * Turns published properties into text and back by means of run-time type information. Access by
 * name looks the property up and hands over to the overload taking a PPropInfo, where the kind of
 * the type selects the conversion; a dotted path is first walked to the object holding its last
 * segment. A missing object, property or path step gives an empty or null result or no write,
 * whereas text that cannot be converted raises an exception before the property is set. Property
 * lists and component names serve callers that go through whole classes or trees.
 */
#include "ui/prop/Prop_utilities.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_cursors.h"
#include "ui/controls/Btl_components.h"

namespace PROP {

namespace TI = System::Typinfo;
using System::Int64;
using System::WideChar;
using System::Sysutils::EConvertError;

namespace {

// Colours and cursors are plain integers to the type information, so only the declared type name
// tells them apart. A property declared with another integer type is read as a number.
const UnicodeString kColorType = u"TColor";
const UnicodeString kCursorType = u"TCursor";

bool IsStringListType(PTypeInfo type) { return type->Name == u"TStrings" || type->Name == u"TStringList"; }

bool IsStringKind(TTypeKind kind) {
  return kind == TI::tkString || kind == TI::tkLString || kind == TI::tkWString || kind == TI::tkUString;
}

// "[...]" without its brackets; other texts as they are.
UnicodeString Unbracket(const UnicodeString& text) {
  // Strings count from 1, so "[a,b]" with length 5 yields the 3 characters from position 2. The
  // length is tested first because indexing an empty text raises an error.
  const int n = text.Length();
  if (n > 1 && text[1] == u'[' && text[n] == u']') return text.SubString(2, n - 2);
  return text;
}

// Significant digits the type can hold. With 15 digits a single of 0.1 would show its rounding
// error; with 7 it reads 0.1.
int FloatPrecision(TI::TFloatType type) {
  switch (type) {
    case TI::ftSingle: return 7;
    case TI::ftDouble: return 15;
    default: return 18;
  }
}

// The locale's decimal separator, then ".".
System::Extended TextToFloat(const UnicodeString& text) {
  System::Extended value;
  if (System::Sysutils::TryStrToFloat(text, value)) return value;
  // A local copy, so the program's own separator stays as it is. With a comma locale "0.75" fails
  // above and succeeds here, while "1.234,5" fails both times and StrToFloat raises the error.
  System::Sysutils::TFormatSettings fs = System::Sysutils::FormatSettings;
  fs.DecimalSeparator = u'.';
  return System::Sysutils::StrToFloat(text, fs);
}

// StrToInt, with 64 bits for types wider than 32 bits.
Int64 TextToInteger(const UnicodeString& text, PTypeInfo type) {
  const TI::TTypeData& data = type->Data;
  if (data.MinValue < INT32_MIN || data.MaxValue > INT64_C(0xFFFFFFFF)) return System::Sysutils::StrToInt64(text);
  return System::Sysutils::StrToInt(text);
}

TStrings* StringList(TObject* obj, PPropInfo info) {
  return dynamic_cast<TStrings*>(TI::GetObjectProp(obj, info));
}

// The segments of a dotted path, split as comma text.
void SplitPath(const UnicodeString& path, System::Classes::TStringList& segments) {
  // "Font.Size" becomes "Font,Size" and then two entries. Comma text would also split at blanks
  // and honour quotes, which property names do not contain.
  segments.SetCommaText(System::Sysutils::StringReplace(path, u".", u",", System::Sysutils::rfReplaceAll));
}

}  // namespace

// --- type information ---------------------------------------------------------------------
PPropInfo GetPropInfo(TObject* obj, const UnicodeString& name) { return TI::GetPropInfo(obj, name); }

bool HasProp(TObject* obj, const UnicodeString& name) { return GetPropInfo(obj, name) != nullptr; }

PTypeInfo GetPropType(TObject* obj, const UnicodeString& name) {
  PPropInfo info = GetPropInfo(obj, name);
  return info ? info->PropType : nullptr;
}

TTypeKind GetPropTypeKind(TObject* obj, const UnicodeString& name) {
  PTypeInfo type = GetPropType(obj, name);
  return type ? type->Kind : TI::tkUnknown;
}

// --- values -------------------------------------------------------------------------------
UnicodeString GetPropValueAsString(TObject* obj, PPropInfo info, bool withTypeNames) {
  if (!obj || !info) return UnicodeString();
  PTypeInfo type = info->PropType;
  switch (type->Kind) {
    case TI::tkInteger: {
      const Int64 value = TI::GetOrdProp(obj, info);
      UnicodeString ident;
      // The identifier is tried first; a value without one falls through to its decimal number.
      if (type->Name == kColorType && Vcl::Graphics::ColorToIdent(int(value), ident)) return ident;
      if (type->Name == kCursorType && Vcl::Controls::CursorToIdent(int(value), ident)) return ident;
      return System::Sysutils::IntToStr(value);
    }
    case TI::tkChar: return UnicodeString(char(TI::GetOrdProp(obj, info)));
    case TI::tkEnumeration: return TI::GetEnumName(type, int(TI::GetOrdProp(obj, info)));
    case TI::tkFloat:
      return System::Sysutils::FloatToStrF(TI::GetFloatProp(obj, info), System::Sysutils::ffGeneral,
                                           FloatPrecision(type->Data.FloatType), 0);
    case TI::tkString:
    case TI::tkLString:
    case TI::tkWString:
    case TI::tkUString: return TI::GetStrProp(obj, info);
    case TI::tkClass:
      // Lists are handled before the type name, so withTypeNames has no effect on them.
      if (IsStringListType(type)) {
        TStrings* list = StringList(obj, info);
        return list ? u"[" + list->CommaText() + u"]" : UnicodeString();
      }
      // This is the declared type of the property, not the class of the object it holds, so it is
      // given even when the property is null.
      return withTypeNames ? type->Name : UnicodeString();
    // The name of the event property, not of the handler, whether or not one is assigned.
    case TI::tkMethod: return withTypeNames ? info->Name : UnicodeString();
    default: return UnicodeString();
  }
}

UnicodeString GetPropValueAsString(TObject* obj, const UnicodeString& name, bool withTypeNames) {
  return GetPropValueAsString(obj, GetPropInfo(obj, name), withTypeNames);
}

void SetPropValueFromString(TObject* obj, PPropInfo info, const UnicodeString& text) {
  if (!obj || !info) return;
  PTypeInfo type = info->PropType;
  switch (type->Kind) {
    case TI::tkInteger: {
      int ident = 0;
      // Identifiers are tried before numbers. Text that is neither, such as "reddish", raises
      // inside TextToInteger, before SetOrdProp is reached.
      if (type->Name == kColorType && Vcl::Graphics::IdentToColor(text, ident))
        TI::SetOrdProp(obj, info, ident);
      else if (type->Name == kCursorType && Vcl::Controls::IdentToCursor(text, ident))
        TI::SetOrdProp(obj, info, ident);
      else
        TI::SetOrdProp(obj, info, TextToInteger(text, type));
      return;
    }
    case TI::tkChar: {
      const WideChar first = text[1];  // an empty text raises ERangeError
      // Only the first character counts; it is converted to the ANSI code page because the
      // property holds one byte.
      TI::SetOrdProp(obj, info, System::CodePage::WideToAnsi(first));
      return;
    }
    case TI::tkEnumeration: {
      // Booleans come this way too, so they take "True" and "False" but not "1". An unknown name
      // gives a negative value, which must not be stored as an ordinal.
      const int value = TI::GetEnumValue(type, text);
      if (value < 0) throw EConvertError(u"'" + text + u"' is not a valid " + type->Name + u" value");
      TI::SetOrdProp(obj, info, value);
      return;
    }
    case TI::tkFloat: TI::SetFloatProp(obj, info, TextToFloat(text)); return;
    case TI::tkString:
    case TI::tkLString:
    case TI::tkWString:
    case TI::tkUString: TI::SetStrProp(obj, info, text); return;
    case TI::tkClass: {
      if (!IsStringListType(type)) return;
      TStrings* list = StringList(obj, info);
      if (!list) return;
      // Both an empty text and "[]" leave the list without entries.
      if (text.IsEmpty())
        list->Clear();
      else
        list->SetCommaText(Unbracket(text));
      return;
    }
    default: return;
  }
}

void SetPropValueFromString(TObject* obj, const UnicodeString& name, const UnicodeString& text) {
  SetPropValueFromString(obj, GetPropInfo(obj, name), text);
}

Variant GetPropValueAsVariant(TObject* obj, PPropInfo info) {
  if (!obj || !info) return System::Variants::Null();
  const TTypeKind kind = info->PropType->Kind;
  if (kind == TI::tkInteger || kind == TI::tkEnumeration) {
    const Int64 value = TI::GetOrdProp(obj, info);
    // Values that fit become a 32-bit integer Variant; one such as 4294967295 needs the 64-bit
    // form to keep its value.
    if (value >= INT32_MIN && value <= INT32_MAX) return Variant(int(value));
    return Variant(static_cast<long long>(value));
  }
  if (kind == TI::tkChar) return Variant(char(TI::GetOrdProp(obj, info)));
  if (kind == TI::tkFloat) return Variant(double(TI::GetFloatProp(obj, info)));
  if (IsStringKind(kind)) return Variant(TI::GetStrProp(obj, info));
  if (kind == TI::tkVariant) return TI::GetVariantProp(obj, info);
  return System::Variants::Null();
}

Variant GetPropValueAsVariant(TObject* obj, const UnicodeString& name) {
  return GetPropValueAsVariant(obj, GetPropInfo(obj, name));
}

UnicodeString GetPropPathValueAsString(TObject* obj, const UnicodeString& path, bool withTypeNames) {
  UnicodeString last;
  TObject* target = ResolvePropPath(obj, path, last);
  return target ? GetPropValueAsString(target, last, withTypeNames) : UnicodeString();
}

void SetPropPathValueFromString(TObject* obj, const UnicodeString& path, const UnicodeString& text) {
  UnicodeString last;
  if (TObject* target = ResolvePropPath(obj, path, last)) SetPropValueFromString(target, last, text);
}

bool GetItemPropValuesAsString(TCollection* collection, const UnicodeString& itemProp, UnicodeString& result) {
  // The item class is asked rather than an item, so an empty collection also succeeds and gives
  // "[]".
  if (!collection || !TI::IsPublishedProp(collection->ItemClass(), itemProp)) return false;
  System::Classes::TStringList values;
  for (int i = 0; i < collection->Count(); ++i) values.Add(GetPropValueAsString(collection->Items(i), itemProp, false));
  result = u"[" + values.CommaText() + u"]";
  return true;
}

bool SetItemPropValuesFromString(TCollection* collection, const UnicodeString& itemProp, const UnicodeString& text) {
  if (!collection || !TI::IsPublishedProp(collection->ItemClass(), itemProp)) return false;
  System::Classes::TStringList values;
  values.SetCommaText(Unbracket(text));
  // The shorter side decides: "[A,B]" on three items changes items 0 and 1, and a fourth value for
  // three items is dropped. If an entry does not convert, the exception ends the loop and the
  // items before it keep their new values.
  const int n = std::min(values.Count(), collection->Count());
  for (int i = 0; i < n; ++i) SetPropValueFromString(collection->Items(i), itemProp, values.Strings(i));
  return true;
}

TObject* GetPropObject(TObject* obj, const UnicodeString& name) {
  PPropInfo info = GetPropInfo(obj, name);
  // The kind is checked first because GetObjectProp is meant for class properties only; a path
  // through a string property such as Caption ends here.
  if (!info || info->PropType->Kind != TI::tkClass) return nullptr;
  return TI::GetObjectProp(obj, info);
}

TObject* GetPropPathObject(TObject* obj, const UnicodeString& path) {
  if (!path.Pos(u".")) return GetPropObject(obj, path);
  System::Classes::TStringList segments;
  SplitPath(path, segments);
  // The null check in the condition ends the walk at the first step that gives no object.
  for (int i = 0; i < segments.Count() && obj; ++i) obj = GetPropObject(obj, segments.Strings(i));
  return obj;
}

TObject* ResolvePropPath(TObject* obj, const UnicodeString& path, UnicodeString& last) {
  if (!path.Pos(u".")) {
    last = path;
    return obj;
  }
  System::Classes::TStringList segments;
  SplitPath(path, segments);
  // Stops one segment early: for "PopupMenu.AutoPopup" only PopupMenu is followed, and AutoPopup
  // goes into last. When a step fails, last keeps its earlier content.
  for (int i = 0; i + 1 < segments.Count(); ++i) {
    obj = GetPropObject(obj, segments.Strings(i));
    if (!obj) return nullptr;
  }
  last = segments.Count() ? segments.Strings(segments.Count() - 1) : UnicodeString();
  return obj;
}

// --- property lists -----------------------------------------------------------------------
CPropList::CPropList(TMetaClass* cls) { initPropList(cls, TI::tkAny, false); }
// A null object becomes a null class, which gives an empty list.
CPropList::CPropList(TObject* obj) : CPropList(obj ? obj->ClassType() : nullptr) {}
CPropList::CPropList(TMetaClass* cls, const TTypeKinds& kinds) { initPropList(cls, kinds, false); }
CPropList::CPropList(TObject* obj, const TTypeKinds& kinds) : CPropList(obj ? obj->ClassType() : nullptr, kinds) {}
CPropList::CPropList(TMetaClass* cls, const CFilter* filter) { initPropList(cls, filter); }
CPropList::CPropList(TObject* obj, const CFilter* filter) : CPropList(obj ? obj->ClassType() : nullptr, filter) {}

CPropList::~CPropList() { Reset(); }

// Frees only the array of pointers; the property records belong to the type information. Both
// initPropList overloads start here, so a list can be filled again without leaking.
void CPropList::Reset() {
  if (List) System::FreeMem(List);
  List = nullptr;
  Count = 0;
}

void CPropList::initPropList(TMetaClass* cls, const TTypeKinds& kinds, bool sort) {
  Reset();
  if (!cls) return;
  PTypeInfo type = cls->ClassInfo();
  // With a null buffer the call only counts. The second call has to use the same kinds, or the
  // count would not match the memory.
  const int count = TI::GetPropList(type, kinds, nullptr, false);
  if (count == 0) return;
  List = static_cast<PPropList>(System::GetMem(System::NativeInt(count) * System::NativeInt(sizeof(PPropInfo))));
  Count = TI::GetPropList(type, kinds, List, sort);
}

void CPropList::initPropList(TMetaClass* cls, const CFilter* filter) {
  Reset();
  if (!cls || (filter && !filter->IsObjectValid(cls))) return;
  // The accepted pointers stay valid after this temporary list is gone, since they refer to type
  // information and not to its array.
  CPropList all(cls);
  int count = 0;
  // One pass counts and a second one copies, so the filter must give the same answers both times.
  // Reset has left Count at 0, and it serves as the write index in the second pass.
  for (int i = 0; i < all.Count; ++i)
    if (!filter || filter->IsPropertyValid(cls, all[i])) ++count;
  if (count == 0) return;
  List = static_cast<PPropList>(System::GetMem(System::NativeInt(count) * System::NativeInt(sizeof(PPropInfo))));
  for (int i = 0; i < all.Count; ++i)
    if (!filter || filter->IsPropertyValid(cls, all[i])) List[Count++] = all[i];
}

// --- components ---------------------------------------------------------------------------
UnicodeString GetComponentName(TComponent* component) {
  if (!component) return UnicodeString();
  TComponent* owner = component->Owner();
  // A button directly on Form1 keeps the short name "Button1", as the form's owner, the
  // application, has no name. An edit owned by Frame1 on Form1 gets the full path, which separates
  // it from the same edit in another frame.
  if (!owner || !owner->Owner() || owner->Name().IsEmpty() || owner->Owner()->Name().IsEmpty())
    return component->Name();
  return BTL::GetNamePath(component);
}

void GetChildNames(TComponent* root, TMetaClass* cls, TStrings* list) {
  if (!root || !cls || !list) return;
  // The class given here limits which components are descended into, not which are visited: a menu
  // item owned by the form itself is still found.
  const BTL::CComponents components(root, __classid(Vcl::Controls::TWinControl));
  for (TComponent* c : components)
    if (c->InheritsFrom(cls)) list->AddObject(c->Name(), c);
}

}  // namespace PROP
