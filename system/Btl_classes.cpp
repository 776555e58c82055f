#include "system/Btl_classes.h"

#include "base/Btl_str_stringlist.h"
#include "system/win/Win_system.h"

namespace BTL {

namespace {

bool IsNamed(const TMetaClass* cls, const char16_t* name) { return cls && cls->ClassName() == UnicodeString(name); }

// Where an ancestor chain of forms and data modules ends.
bool IsBoundary(const TMetaClass* cls) { return IsNamed(cls, u"TForm") || IsNamed(cls, u"TDataModule"); }

// Descends from the class named base without being it.
bool IsStrictDescendant(TMetaClass* cls, const char16_t* base) {
  if (!cls || IsNamed(cls, base)) return false;
  for (TMetaClass* p = cls->ClassParent(); p; p = p->ClassParent())
    if (IsNamed(p, base)) return true;
  return false;
}

TObject* AsObject(void* p) { return static_cast<TObject*>(p); }

CClasses& ComponentClasses() {
  static CClasses classes;
  return classes;
}

CClassModules& ClassModules() {
  static CClassModules modules;
  return modules;
}

}  // namespace

// ---------------------------------------------------------------------------
void CClasses::Add(TMetaClass* cls, bool withParents) {
  if (!cls) return;
  fClasses[cls->ClassName()] = cls;
  if (!withParents) return;
  for (TMetaClass* p = cls->ClassParent(); p && !IsBoundary(p); p = p->ClassParent()) fClasses[p->ClassName()] = p;
}

TMetaClass* CClasses::FindClass(const UnicodeString& name) const {
  auto it = fClasses.find(name);
  return it == fClasses.end() ? nullptr : it->second;
}

bool CClasses::CheckClass(TMetaClass* cls) const {
  if (!cls) return true;
  TMetaClass* found = FindClass(cls->ClassName());
  return !found || found == cls;
}

void CClasses::GetClasses(TStrings* list) const {
  if (!list) return;
  CStringsUpdate update(list);
  list->Clear();
  AddClassesTo(list);
}

void CClasses::AddClassesTo(TStrings* list) const {
  if (!list) return;
  for (const auto& [name, cls] : fClasses) list->AddObject(name, AsObject(cls));
}

// ---------------------------------------------------------------------------
CClassModule::~CClassModule() = default;

bool CClassModuleLess::operator()(const UnicodeString& a, const UnicodeString& b) const {
  return AnsiCompareText(a, b) < 0;
}

void CClassModules::AddClass(TMetaClass* cls, bool withParents) {
  for (; cls; cls = cls->ClassParent()) {
    MEMORY_BASIC_INFORMATION mbi;
    HINSTANCE module = nullptr;
    if (VirtualQuery(cls, &mbi, sizeof mbi) && mbi.Type == MEM_IMAGE) module = static_cast<HINSTANCE>(mbi.AllocationBase);
    UnicodeString path = BTL::GetModuleFileNameW(module);
    UnicodeString name = ExtractFileName(path);
    auto it = fModules.find(name);
    if (it == fModules.end()) it = fModules.emplace(name, UTL::GAutoPtr<CClassModule>(new CClassModule(name, path))).first;
    it->second->getClasses().Add(cls, false);
    if (!withParents || IsBoundary(cls->ClassParent())) break;
  }
}

CClassModule* CClassModules::FindClassModule(const UnicodeString& name) const {
  auto it = fModules.find(name);
  return it == fModules.end() ? nullptr : it->second.get();
}

void CClassModules::GetClassModules(TStrings* list) const {
  if (!list) return;
  list->Clear();
  for (const auto& [name, module] : fModules) list->AddObject(name, AsObject(module.get()));
}

void CClassModules::GetClasses(TStrings* list) const {
  if (!list) return;
  list->Clear();
  for (const auto& [name, module] : fModules) module->getClasses().AddClassesTo(list);
}

// ---------------------------------------------------------------------------
void RegisterComponentClass(TMetaClass* cls) { ComponentClasses().Add(cls, false); }

TMetaClass* GetComponentClass(const UnicodeString& name) { return ComponentClasses().FindClass(name); }

void RegisterFormClass(TMetaClass* cls) {
  if (IsStrictDescendant(cls, u"TForm")) ClassModules().AddClass(cls, true);
}

void RegisterFrameClass(TMetaClass* cls) {
  if (IsStrictDescendant(cls, u"TFrame")) ClassModules().AddClass(cls, true);
}

void RegisterDataModuleClass(TMetaClass* cls) {
  if (IsStrictDescendant(cls, u"TDataModule")) ClassModules().AddClass(cls, true);
}

TMetaClass* FindClass(const UnicodeString& moduleName, const UnicodeString& className) {
  CClassModule* module = ClassModules().FindClassModule(moduleName);
  return module ? module->FindClass(className) : nullptr;
}

void GetClassModules(TStrings* list) { ClassModules().GetClassModules(list); }

void GetClasses(const UnicodeString& moduleName, TStrings* list) {
  if (!list) return;
  if (CClassModule* module = ClassModules().FindClassModule(moduleName))
    module->getClasses().GetClasses(list);
  else
    list->Clear();
}

void GetClasses(TStrings* list) { ClassModules().GetClasses(list); }

void GetClasses(TMetaClass* cls, TStrings* list) {
  if (!list) return;
  list->Clear();
  for (; cls && !IsBoundary(cls); cls = cls->ClassParent()) list->AddObject(cls->ClassName(), AsObject(cls));
}

bool InheritsFrom(TMetaClass* cls, const UnicodeString& className) {
  for (; cls; cls = cls->ClassParent())
    if (cls->ClassName() == className) return true;
  return false;
}

}  // namespace BTL
