#include "ui/prop/Prop_object.h"

#include <algorithm>
#include <memory>

#include "ui/prop/Prop_utilities.h"

namespace PROP {

namespace TI = System::Typinfo;
using System::Classes::TComponent;
using System::Classes::TStringList;

namespace {

TComponent* AsComponent(TObject* obj) { return dynamic_cast<TComponent*>(obj); }

// One entry as comma text writes it: quoted, inner quotes doubled, when it holds a blank,
// a comma or a double quote.
UnicodeString CommaEntry(const UnicodeString& text, bool alwaysQuote) {
  bool quote = alwaysQuote || text.IsEmpty();
  for (int i = 1; i <= text.Length() && !quote; ++i) {
    const char16_t c = text[i];
    quote = c <= u' ' || c == u',' || c == u'"';
  }
  if (!quote) return text;
  UnicodeString result = u"\"";
  for (int i = 1; i <= text.Length(); ++i) {
    if (text[i] == u'"') result += u"\"";
    result += text[i];
  }
  return result + u"\"";
}

}  // namespace

// --- CProperty ------------------------------------------------------------------------------

CProperty::CProperty(const UnicodeString& name, TObject* obj) { SetProperty(name, obj); }

CProperty::CProperty(const UnicodeString& text) { SetProperty(text); }

void CProperty::SetProperty(const UnicodeString& name, TObject* obj) {
  Name = name;
  Value = GetPropValueAsString(obj, name, false);
}

void CProperty::SetProperty(const UnicodeString& text) {
  if (text.IsEmpty()) return;
  const int paren = text.Pos(u"(");
  const int equal = text.Pos(u"=");
  if (paren > 0 && (equal == 0 || paren < equal)) {
    Name = text.SubString(1, paren - 1);
    // The closing ")" of name(value) is dropped; a text not ending in one keeps its tail.
    const int drop = text[text.Length()] == u')' ? 1 : 0;
    Value = text.SubString(paren + 1, text.Length() - paren - drop);
    return;
  }
  if (equal > 0) {
    Name = text.SubString(1, equal - 1);
    Value = text.SubString(equal + 1, text.Length() - equal);
    return;
  }
  struct Flag {
    const char16_t* word;
    const char16_t* name;
    const char16_t* value;
  };
  static const Flag flags[] = {
      {u"visible", u"Visible", u"true"},    {u"invisible", u"Visible", u"false"}, {u"readonly", u"ReadOnly", u"true"},
      {u"required", u"Required", u"true"}, {u"active", u"Active", u"true"},      {u"inactive", u"Active", u"false"},
  };
  for (const Flag& f : flags) {
    if (text == f.word) {
      Name = f.name;
      Value = f.value;
      return;
    }
  }
}

UnicodeString CProperty::GetPropString() const {
  if (Name == u"Visible") return Value == u"true" ? u"visible" : u"invisible";
  if (Name == u"ReadOnly") return u"readonly";
  if (Name == u"Required") return u"required";
  if (Name == u"Active") return Value == u"true" ? u"active" : u"inactive";
  return Name + u"(" + Value + u")";
}

void CProperty::ApplyProperty(TObject* obj) const {
  if (!obj) return;
  UnicodeString last;
  TObject* holder = ResolvePropPath(obj, Name, last);
  if (!holder) return;
  if (holder != obj) {
    if (auto* collection = dynamic_cast<TCollection*>(holder)) {
      SetItemPropValuesFromString(collection, last, Value);
      return;
    }
  }
  SetPropValueFromString(holder, last, Value);
}

// --- CProperties ----------------------------------------------------------------------------

const CProperty* CProperties::FindProperty(const UnicodeString& name) const {
  auto it = std::find_if(fList.begin(), fList.end(), [&](const CProperty& p) { return p.Name == name; });
  return it == fList.end() ? nullptr : &*it;
}

void CProperties::DeleteProperty(const UnicodeString& name) {
  auto it = std::find_if(fList.begin(), fList.end(), [&](const CProperty& p) { return p.Name == name; });
  if (it != fList.end()) fList.erase(it);
}

void CProperties::SetProperty(const UnicodeString& name, const UnicodeString& value) {
  auto it = std::find_if(fList.begin(), fList.end(), [&](const CProperty& p) { return p.Name == name; });
  if (it != fList.end())
    it->Value = value;
  else
    AddProperty(name, value);
}

void CProperties::AddProperties(TStrings* lines) {
  if (!lines) return;
  for (int i = 0; i < lines->Count(); ++i) fList.emplace_back(lines->Strings(i));
}

void CProperties::DoAddProperties(TObject* obj, const UnicodeString& prefix, const CFilter* filter) {
  std::vector<TObject*> path;
  DoAddProperties(obj, prefix, filter, path);
}

void CProperties::DoAddProperties(TObject* obj, const UnicodeString& prefix, const CFilter* filter,
                                  std::vector<TObject*>& path) {
  if (!obj) return;
  if (std::find(path.begin(), path.end(), obj) != path.end()) return;
  path.push_back(obj);
  const UnicodeString namePrefix = prefix.IsEmpty() ? UnicodeString() : prefix + u".";
  const CPropList props(obj, filter);
  for (int i = 0; i < props.Count; ++i) {
    PPropInfo info = props[i];
    const UnicodeString fullName = namePrefix + info->Name;
    if (info->PropType->Kind == TI::tkClass) {
      TObject* value = TI::GetObjectProp(obj, info);
      if (auto* strings = dynamic_cast<TStrings*>(value))
        AddProperty(fullName, u"[" + strings->CommaText() + u"]");
      else if (auto* collection = dynamic_cast<TCollection*>(value))
        DoAddProperties(collection, fullName, filter);
      else
        DoAddProperties(value, fullName, filter, path);
    } else {
      AddProperty(fullName, GetPropValueAsString(obj, info, false));
    }
  }
  path.pop_back();
}

void CProperties::DoAddProperties(TCollection* collection, const UnicodeString& prefix, const CFilter* filter) {
  if (!collection || !filter || filter->ItemPropertyNames->empty()) return;
  for (const UnicodeString& itemProp : *filter->ItemPropertyNames) {
    UnicodeString values;
    if (GetItemPropValuesAsString(collection, itemProp, values)) AddProperty(prefix + u"." + itemProp, values);
  }
}

void CProperties::SetProperties(TObject* obj, const CFilter* filter) {
  clear();
  AddProperties(obj, filter);
}

void CProperties::ApplyProperties(TObject* obj) const {
  for (const CProperty& p : fList) p.ApplyProperty(obj);
}

void CProperties::GetDifferenceOf(const CProperties& other, CProperties& result) const {
  result.clear();
  for (const CProperty& p : fList) {
    const CProperty* o = other.FindProperty(p.Name);
    if (o && o->Value != p.Value) result.AddProperty(*o);
  }
}

void CProperties::GetProperties(TStrings* lines) const {
  if (!lines) return;
  lines->Clear();
  for (const CProperty& p : fList) lines->Add(p.ToString());
}

// --- CObject --------------------------------------------------------------------------------

CObject::CObject(const UnicodeString& name, const UnicodeString& text) : Name(name) { SetProperties(text); }

CObject::CObject(TObject* obj, const CFilter* filter) { CObject::SetProperties(obj, filter); }

CObject::~CObject() = default;

void CObject::SetProperties(TObject* obj, const CFilter* filter) {
  Name = GetComponentName(AsComponent(obj));
  Properties.SetProperties(obj, filter);
}

void CObject::AddProperty(const UnicodeString& name, const UnicodeString& value) {
  Properties.AddProperty(name, value);
}

void CObject::AddProperties(TStrings* lines) { Properties.AddProperties(lines); }

void CObject::ApplyProperties(TObject* obj) const { Properties.ApplyProperties(obj); }

UnicodeString CObject::GetPropString() const {
  UnicodeString result;
  for (const CProperty& p : Properties) {
    if (!result.IsEmpty()) result += u",";
    result += CommaEntry(p.GetPropString(), false);
  }
  return result;
}

void CObject::GetProperties(CProperties& list) const { list = Properties; }

void CObject::SetProperties(const UnicodeString& text) {
  Properties.clear();
  std::unique_ptr<TStringList> lines(new TStringList());
  if (text.Pos(u"\"") > 0)
    lines->SetCommaText(text);
  else
    lines->Add(text);
  AddProperties(lines.get());
}

bool CObject::GetValue(const UnicodeString& name, UnicodeString& value) const {
  const CProperty* p = Properties.FindProperty(name);
  if (!p) return false;
  value = p->Value;
  return true;
}

void CObject::GetDifferenceOf(const CObject& other, CProperties& result) const {
  CProperties mine, theirs;
  GetProperties(mine);
  other.GetProperties(theirs);
  mine.GetDifferenceOf(theirs, result);
}

// --- ACaptionProp ---------------------------------------------------------------------------

ACaptionProp::ACaptionProp(const UnicodeString& name, const UnicodeString& text) : CObject(name) {
  SetProperties(text);
}

ACaptionProp::~ACaptionProp() = default;

void ACaptionProp::AddProperty(const UnicodeString& name, const UnicodeString& value) {
  if (name == u"Caption")
    Caption = value;
  else
    CObject::AddProperty(name, value);
}

void ACaptionProp::AddProperties(TStrings* lines) {
  if (lines && lines->Count() > 0) {
    Caption = lines->Strings(0);
    lines->Delete(0);
  }
  CObject::AddProperties(lines);
}

UnicodeString ACaptionProp::GetPropString() const {
  UnicodeString result = CommaEntry(Caption, true);
  const UnicodeString base = CObject::GetPropString();
  if (!base.IsEmpty()) result += u"," + base;
  return result;
}

void ACaptionProp::GetProperties(CProperties& list) const {
  CObject::GetProperties(list);
  list.AddProperty(u"Caption", Caption);
}

// --- CMenuItem ------------------------------------------------------------------------------

CMenuItem::CMenuItem(TMenuItem* item) : ACaptionProp(item ? item->Name() : UnicodeString()) {
  SetMenuItemProperties(item);
}

CMenuItem::~CMenuItem() = default;

void CMenuItem::SetMenuItemProperties(TMenuItem* item) {
  if (!item) return;
  Caption = item->Caption();
  ShortCut = item->ShortCut() ? Vcl::Menus::ShortCutToText(item->ShortCut()) : UnicodeString();
}

void CMenuItem::SetProperties(TObject* obj, const CFilter* filter) {
  if (auto* item = dynamic_cast<TMenuItem*>(obj)) SetMenuItemProperties(item);
  Properties.AddProperties(obj, filter);
}

void CMenuItem::AddProperty(const UnicodeString& name, const UnicodeString& value) {
  if (name == u"ShortCut")
    ShortCut = value;
  else
    ACaptionProp::AddProperty(name, value);
}

void CMenuItem::AddProperties(TStrings* lines) {
  if (lines && lines->Count() == 2) {
    ShortCut = lines->Strings(1);
    lines->Delete(1);
  }
  ACaptionProp::AddProperties(lines);
}

void CMenuItem::ApplyProperties(TObject* obj) const {
  if (auto* item = dynamic_cast<TMenuItem*>(obj)) {
    item->SetCaption(Caption);
    if (ShortCut != u"-") {
      if (ShortCut.IsEmpty()) {
        item->SetShortCut(0);
      } else {
        const Vcl::Menus::TShortCut key = Vcl::Menus::TextToShortCut(ShortCut);
        if (key != 0) item->SetShortCut(key);
      }
    }
  }
  CObject::ApplyProperties(obj);
}

UnicodeString CMenuItem::GetPropString() const {
  UnicodeString result = ACaptionProp::GetPropString();
  if (!ShortCut.IsEmpty()) result += u"," + CommaEntry(ShortCut, true);
  return result;
}

void CMenuItem::GetProperties(CProperties& list) const {
  ACaptionProp::GetProperties(list);
  list.AddProperty(u"ShortCut", ShortCut);
}

}  // namespace PROP
