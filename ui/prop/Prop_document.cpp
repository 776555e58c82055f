#include "ui/prop/Prop_document.h"

#include <memory>

#include "io/Btl_ini_cinifile.h"
#include "system/Btl_pathnames.h"
#include "ui/prop/Prop_docfile.h"
#include "ui/prop/Prop_utilities.h"

namespace PROP {

using System::Classes::TStringList;
using Vcl::Controls::TWinControl;

// --- CObjects -------------------------------------------------------------------------------

void CObjects::clear() {
  List.clear();
  NameMap.clear();
}

void CObjects::AddObject(CObject* object) {
  if (!object || NameMap.count(object->Name)) return;
  NameMap.emplace(object->Name, Ptr(object));
  List.emplace_back(object);
}

void CObjects::AddObject(TObject* obj, const CFilter* filter) {
  Ptr object(new CObject(obj, filter));
  AddObject(object.get());
}

void CObjects::AddObjects(TComponent* root, const CFilter* filter) {
  if (!root) return;
  if (!filter || filter->IsObjectValid(root)) AddObject(root, filter);
  AddObjects(BTL::CComponents(root), filter);
}

void CObjects::AddObjects(const BTL::CComponents& components, const CFilter* filter) {
  for (TComponent* c : components)
    if (!c->Name().IsEmpty() && (!filter || filter->IsObjectValid(c))) AddObject(c, filter);
}

void CObjects::ApplyProperties(const BTL::CComponents& components) const {
  for (TComponent* c : components)
    if (CObject* object = Find(c)) object->ApplyProperties(c);
}

void CObjects::GetDifferenceOf(const CObjects& other, CObjects& result) const {
  result.clear();
  for (const Ptr& mine : List) {
    CObject* theirs = other.Find(mine->Name);
    if (!theirs) continue;
    CProperties diff;
    mine->GetDifferenceOf(*theirs, diff);
    if (!diff.empty()) {
      Ptr object(new CObject(theirs->Name, diff));
      result.AddObject(object.get());
    }
  }
}

CObject* CObjects::Find(const UnicodeString& name) const {
  auto it = NameMap.find(name);
  return it == NameMap.end() ? nullptr : it->second.get();
}

CObject* CObjects::Find(TObject* obj) const {
  return Find(GetComponentName(dynamic_cast<TComponent*>(obj)));
}

// --- ADocument ------------------------------------------------------------------------------

ADocument::ADocument(TComponent* component) : Component(component), Objects(new CObjects()) {}

ADocument::~ADocument() { delete Objects; }

UnicodeString ADocument::GetPath() { return BTL::GetUserDataPath() + u"i18n" + System::Sysutils::PathDelim; }

UnicodeString ADocument::GetDocName() {
  if (!Component) return UnicodeString();
  const UnicodeString name = Component->Name();
  TComponent* owner = Component->Owner();
  if (owner && !owner->Name().IsEmpty()) return owner->Name() + u"_" + name + u".txt";
  return name;
}

bool ADocument::Exists(const UnicodeString& fileName) {
  return System::Sysutils::FileExists(fileName.IsEmpty() ? GetFileName() : fileName);
}

UnicodeString ADocument::GetFileName() { return GetPath() + GetDocName(); }

CObject* ADocument::InsertNewObject(const UnicodeString& name) {
  if (CObject* held = Objects->Find(name)) return held;
  UTL::GAutoPtr<CObject> object(NewObject(name));
  Objects->AddObject(object.get());
  return object.get();
}

void ADocument::SetAndWrite(const UnicodeString& fileName, const CFilter* filter) {
  SetProperties(filter);
  DoWrite(fileName);
}

void ADocument::SetAndWrite(const CFilter* filter) {
  if (GetDocName().IsEmpty()) return;
  SetAndWrite(GetFileName(), filter);
}

void ADocument::ReadAndApply(const UnicodeString& fileName) {
  if (!Exists(fileName)) return;
  DoRead(fileName);
  ApplyProperties();
}

void ADocument::ReadAndApply() {
  if (GetDocName().IsEmpty()) return;
  ReadAndApply(GetFileName());
}

// --- CDocument, CComponentDoc ---------------------------------------------------------------

CObject* CDocument::NewObject(const UnicodeString& name) const { return new CObject(name); }

void CDocument::DoWrite(const UnicodeString& fileName) { CSectionFormatIniFile(this, fileName).Write(); }

void CDocument::DoRead(const UnicodeString& fileName) { CSectionFormatIniFile(this, fileName).Read(); }

void CComponentDoc::SetProperties(const CFilter* filter) {
  Objects->clear();
  if (!Component) return;
  Objects->AddObject(Component, filter);
  Objects->AddObjects(BTL::CComponents(Component, __classid(TWinControl)), filter);
}

void CComponentDoc::ApplyProperties() {
  if (!Component) return;
  if (CObject* root = Objects->Find(Component->Name())) root->ApplyProperties(Component);
  Objects->ApplyProperties(BTL::CComponents(Component, __classid(TWinControl)));
}

// --- CMenuDoc -------------------------------------------------------------------------------

CMenuDoc::CMenuDoc(TMenu* menu) : ADocument(menu), Menu(menu), SectionName(u"MAIN_MENU_ITEMS") {}

CMenuDoc::CMenuDoc(const UnicodeString& sectionName) : ADocument(nullptr), Menu(nullptr), SectionName(sectionName) {}

CMenuDoc::~CMenuDoc() {
  // Iteratively, so a long chain does not nest destructors.
  CMenuDoc* next = Next;
  Next = nullptr;
  while (next) {
    CMenuDoc* after = next->Next;
    next->Next = nullptr;
    delete next;
    next = after;
  }
}

CObject* CMenuDoc::NewObject(const UnicodeString& name) const { return new CMenuItem(name); }

void CMenuDoc::SetProperties(const CFilter*) {
  Objects->clear();
  delete Next;
  Next = nullptr;
  if (!Menu) return;
  CMenuDoc* tail = this;
  AddMenuItems(Menu->Items(), tail);
}

void CMenuDoc::AddMenuItems(TMenuItem* parent, CMenuDoc*& tail) {
  if (!parent) return;
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->Name().IsEmpty()) continue;
    UTL::GAutoPtr<CObject> object(new CMenuItem(item));
    Objects->AddObject(object.get());
    if (item->Count() > 0) {
      auto* sub = new CMenuDoc(item->Name());
      tail->Next = sub;
      tail = sub;
      sub->AddMenuItems(item, tail);
    }
  }
}

void CMenuDoc::ApplyProperties() {
  if (!Menu) return;
  TMenuItem* items = Menu->Items();
  for (int i = 0; i < items->Count(); ++i) ApplyMenuItem(items->Items(i));
}

void CMenuDoc::ApplyMenuItem(TMenuItem* item) {
  if (!item) return;
  if (CObject* object = Objects->Find(item->Name())) object->ApplyProperties(item);
  for (int i = 0; i < item->Count(); ++i) ApplyMenuItem(item->Items(i));
}

void CMenuDoc::DoWrite(const UnicodeString& fileName) {
  for (CMenuDoc* doc = this; doc; doc = doc->Next) CKeyFormatIniFile(doc, fileName, doc->SectionName).Write();
}

void CMenuDoc::DoRead(const UnicodeString& fileName) {
  std::unique_ptr<TStringList> sections(new TStringList());
  BTL::CSectionReader(fileName).GetAllSections(sections.get());
  for (int i = 0; i < sections->Count(); ++i) CKeyFormatIniFile(this, fileName, sections->Strings(i)).Read();
}

}  // namespace PROP
