// Published properties of VCL objects read and written by name as text: the text form of
// each kind, dotted paths through nested objects, bracketed comma text of collection
// columns, the list of a class's published properties, and the name under which a
// component is stored in a property document.
//
// Text forms: integers in decimal ("TColor" as clRed or the number, "TCursor" as crHourGlass
// or the number), enumerations by value name (True, alClient), floats in general format
// with the precision of the float type and the locale's decimal separator (reading also
// takes "."), strings as they are, string lists ("TStrings", "TStringList") as "[" + comma
// text + "]" (a missing list reads empty and is not written), other objects and events as
// their type name and property name with type names, else empty. An enumeration text that
// names no value raises EConvertError; conversion errors leave the property unchanged.
#pragma once

#include "platform/Platform.h"
#include "ui/prop/Prop_filter.h"

namespace PROP {

using System::Variant;
using System::Classes::TCollection;
using System::Classes::TComponent;
using System::Classes::TStrings;
using System::Typinfo::PPropList;
using System::Typinfo::PTypeInfo;
using System::Typinfo::TTypeKind;
using System::Typinfo::TTypeKinds;

// --- type information ---------------------------------------------------------------------
PPropInfo GetPropInfo(TObject* obj, const UnicodeString& name);
bool HasProp(TObject* obj, const UnicodeString& name);
PTypeInfo GetPropType(TObject* obj, const UnicodeString& name);
// tkUnknown when there is no such property.
TTypeKind GetPropTypeKind(TObject* obj, const UnicodeString& name);

// --- values -------------------------------------------------------------------------------
UnicodeString GetPropValueAsString(TObject* obj, PPropInfo info, bool withTypeNames);
// Empty when there is no such property.
UnicodeString GetPropValueAsString(TObject* obj, const UnicodeString& name, bool withTypeNames);
void SetPropValueFromString(TObject* obj, PPropInfo info, const UnicodeString& text);
// Nothing when there is no such property.
void SetPropValueFromString(TObject* obj, const UnicodeString& name, const UnicodeString& text);
// Ordinals as integers, characters as a one-byte integer, floats as double, strings as
// text, Variant properties as they are, all else Null.
Variant GetPropValueAsVariant(TObject* obj, PPropInfo info);
Variant GetPropValueAsVariant(TObject* obj, const UnicodeString& name);

// The last segment's property of the object the dotted path reaches ("Font.Size"); empty
// text or nothing written when the path does not resolve.
UnicodeString GetPropPathValueAsString(TObject* obj, const UnicodeString& path, bool withTypeNames);
void SetPropPathValueFromString(TObject* obj, const UnicodeString& path, const UnicodeString& text);

// One item property of every item as "[" + comma text + "]"; false (result unchanged) when
// the item class does not publish the property.
bool GetItemPropValuesAsString(TCollection* collection, const UnicodeString& itemProp, UnicodeString& result);
// Entry i to item i, as far as both go; false when the item class does not publish it.
bool SetItemPropValuesFromString(TCollection* collection, const UnicodeString& itemProp, const UnicodeString& text);

// The object of a tkClass property; null for none or another kind.
TObject* GetPropObject(TObject* obj, const UnicodeString& name);
// Every segment followed as an object property; null at the first that does not resolve.
TObject* GetPropPathObject(TObject* obj, const UnicodeString& path);
// The object holding the last segment (stored into last); null when a segment on the way
// does not resolve.
TObject* ResolvePropPath(TObject* obj, const UnicodeString& path, UnicodeString& last);

// --- property lists -----------------------------------------------------------------------
// The published properties of a class in type-information order (base class first).
class CPropList {
 public:
  explicit CPropList(TMetaClass* cls);
  explicit CPropList(TObject* obj);
  CPropList(TMetaClass* cls, const TTypeKinds& kinds);
  CPropList(TObject* obj, const TTypeKinds& kinds);
  // Empty when the filter rejects the class; else the properties it accepts (all without
  // a filter).
  CPropList(TMetaClass* cls, const CFilter* filter);
  CPropList(TObject* obj, const CFilter* filter);
  ~CPropList();
  CPropList(const CPropList&) = delete;
  CPropList& operator=(const CPropList&) = delete;

  void initPropList(TMetaClass* cls, const TTypeKinds& kinds, bool sort);
  void initPropList(TMetaClass* cls, const CFilter* filter);
  int GetCount() const { return Count; }
  // No range check.
  PPropInfo getItem(int index) const { return List[index]; }
  PPropInfo operator[](int index) const { return List[index]; }

  int Count = 0;
  // From GetMem; null when Count is 0.
  PPropList List = nullptr;

 private:
  void Reset();
};

// --- components ---------------------------------------------------------------------------
// The component's Name when it has no owner, its owner no owner, or one of the two has no
// name; else its name path (Form1.Frame1.Edit1).
UnicodeString GetComponentName(TComponent* component);
// Appends Name and object of each component of the root's tree (the root's components and,
// depth first, those owned by each windowed control among them) that is of the class or
// derives from it. The list is not cleared.
void GetChildNames(TComponent* root, TMetaClass* cls, TStrings* list);

}  // namespace PROP
