// The objects of a property document: a named list of name/value texts per component or
// menu item, read from a live object through its published properties, parsed from and
// written as the name=value and compact text forms, and applied back to a live object.
#pragma once

#include <vector>

#include "base/Utl_autoobj.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_menus.h"
#include "ui/prop/Prop_filter.h"

namespace PROP {

using System::Classes::TCollection;
using System::Classes::TStrings;
using Vcl::Menus::TMenuItem;

class CProperty {
 public:
  CProperty() = default;
  CProperty(const CProperty&) = default;
  CProperty(const UnicodeString& name, const UnicodeString& value) : Name(name), Value(value) {}
  // The property's value text without type names (empty when the object has no such property).
  CProperty(const UnicodeString& name, TObject* obj);
  // Parsed from one property text.
  explicit CProperty(const UnicodeString& text);
  CProperty& operator=(const CProperty&) = default;
  bool operator==(const CProperty& other) const { return Name == other.Name && Value == other.Value; }
  bool operator!=(const CProperty& other) const { return !(*this == other); }

  void SetProperty(const UnicodeString& name, TObject* obj);
  // name(value), name=value (split at whichever of "(" and "=" comes first) or a flag word
  // (visible, invisible, readonly, required, active, inactive); other texts change nothing.
  void SetProperty(const UnicodeString& text);
  // The flag word of Visible, ReadOnly, Required and Active, else name(value).
  UnicodeString GetPropString() const;
  UnicodeString ToString() const { return Name + u"=" + Value; }
  // Sets the (dotted) property on the object; nothing when the path does not resolve.
  void ApplyProperty(TObject* obj) const;

  UnicodeString Name;
  UnicodeString Value;
};

// Properties in the order of adding; lookups by name take the first (case-sensitive).
class CProperties {
 public:
  using iterator = std::vector<CProperty>::iterator;
  using const_iterator = std::vector<CProperty>::const_iterator;

  iterator begin() { return fList.begin(); }
  iterator end() { return fList.end(); }
  const_iterator begin() const { return fList.begin(); }
  const_iterator end() const { return fList.end(); }
  size_t size() const { return fList.size(); }
  bool empty() const { return fList.empty(); }
  void clear() { fList.clear(); }

  const CProperty* FindProperty(const UnicodeString& name) const;
  void DeleteProperty(const UnicodeString& name);
  void SetProperty(const UnicodeString& name, const UnicodeString& value);
  void AddProperty(const UnicodeString& name, const UnicodeString& value) { fList.emplace_back(name, value); }
  void AddProperty(const CProperty& prop) { fList.push_back(prop); }
  // One parsed property per line.
  void AddProperties(TStrings* lines);
  // The published properties of the object that the filter takes (all without a filter).
  void AddProperties(TObject* obj, const CFilter* filter) { DoAddProperties(obj, UnicodeString(), filter); }
  // Nested objects give dotted names; string lists "[" + comma text + "]"; collections the
  // columns of the filter's item property names. An object already on the path is not
  // entered again.
  void DoAddProperties(TObject* obj, const UnicodeString& prefix, const CFilter* filter);
  void DoAddProperties(TCollection* collection, const UnicodeString& prefix, const CFilter* filter);
  void SetProperties(TObject* obj, const CFilter* filter);
  void ApplyProperties(TObject* obj) const;
  // The other's copies of the properties present in both whose values differ.
  void GetDifferenceOf(const CProperties& other, CProperties& result) const;
  // name=value lines.
  void GetProperties(TStrings* lines) const;

 private:
  void DoAddProperties(TObject* obj, const UnicodeString& prefix, const CFilter* filter, std::vector<TObject*>& path);

  std::vector<CProperty> fList;
};

class CObject : public UTL::AAutoObj {
 public:
  explicit CObject(const UnicodeString& name) : Name(name) {}
  CObject(const UnicodeString& name, const CProperties& properties) : Name(name), Properties(properties) {}
  CObject(const UnicodeString& name, const UnicodeString& text);
  CObject(TObject* obj, const CFilter* filter);
  ~CObject() override;

  // Name from the object, properties replaced by those the filter takes.
  virtual void SetProperties(TObject* obj, const CFilter* filter);
  virtual void AddProperty(const UnicodeString& name, const UnicodeString& value);
  virtual void AddProperties(TStrings* lines);
  virtual void ApplyProperties(TObject* obj) const;
  // The text of a key-layout value (without its brackets).
  virtual UnicodeString GetPropString() const;
  virtual void GetProperties(CProperties& list) const;

  void DeleteProperty(const UnicodeString& name) { Properties.DeleteProperty(name); }
  void SetProperty(const UnicodeString& name, const UnicodeString& value) { Properties.SetProperty(name, value); }
  // Properties replaced from a key-layout text: comma text when it holds a double quote,
  // else one line.
  void SetProperties(const UnicodeString& text);
  bool GetValue(const UnicodeString& name, UnicodeString& value) const;
  void GetDifferenceOf(const CObject& other, CProperties& result) const;

  UnicodeString Name;
  CProperties Properties;
};

// An object whose caption is kept apart from its properties.
class ACaptionProp : public CObject {
 public:
  explicit ACaptionProp(const UnicodeString& name) : CObject(name) {}
  ACaptionProp(const UnicodeString& name, const UnicodeString& text);
  ~ACaptionProp() override;

  void AddProperty(const UnicodeString& name, const UnicodeString& value) override;
  void AddProperties(TStrings* lines) override;
  UnicodeString GetPropString() const override;
  void GetProperties(CProperties& list) const override;

  UnicodeString Caption;
};

// A menu item: caption and short-cut text.
class CMenuItem : public ACaptionProp {
 public:
  explicit CMenuItem(const UnicodeString& name) : ACaptionProp(name) {}
  // Parsed as a captioned object (the short-cut is not split off).
  CMenuItem(const UnicodeString& name, const UnicodeString& text) : ACaptionProp(name, text) {}
  explicit CMenuItem(TMenuItem* item);
  ~CMenuItem() override;

  void SetProperties(TObject* obj, const CFilter* filter) override;
  void AddProperty(const UnicodeString& name, const UnicodeString& value) override;
  void AddProperties(TStrings* lines) override;
  // Caption; short-cut unless it is "-" (empty clears it, a text without a key keeps it).
  void ApplyProperties(TObject* obj) const override;
  UnicodeString GetPropString() const override;
  void GetProperties(CProperties& list) const override;
  void SetMenuItemProperties(TMenuItem* item);

  UnicodeString ShortCut;

  using CObject::SetProperties;
};

}  // namespace PROP
