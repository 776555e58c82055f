// Process-wide registries from class names to class references: the component classes, and
// the form, frame and data-module classes filed under the module (executable or shared
// library) that holds each class. The VCL boundaries of the ancestor chains (TForm,
// TDataModule, TFrame) are recognised by their class names.
#pragma once

#include <map>

#include "base/Utl_autoobj.h"
#include "platform/Platform.h"

namespace BTL {

// Class name → class, compared exactly (code units).
class CClasses {
 public:
  CClasses() = default;
  explicit CClasses(const UnicodeString& name) : fName(name) {}

  // A null class is ignored. With parents the ancestors follow, up to but not including
  // TForm or TDataModule, else up to TObject.
  void Add(TMetaClass* cls, bool withParents);
  TMetaClass* FindClass(const UnicodeString& name) const;
  // False only when another class is registered under the class's name.
  bool CheckClass(TMetaClass* cls) const;
  // Clears the list, then AddClassesTo inside one update.
  void GetClasses(TStrings* list) const;
  // One line per class in name order, the class as the line's object.
  void AddClassesTo(TStrings* list) const;

  const UnicodeString& getName() const { return fName; }
  int getCount() const { return int(fClasses.size()); }

 private:
  std::map<UnicodeString, TMetaClass*> fClasses;
  UnicodeString fName;
};

class CClassModule : public UTL::AAutoObj {
 public:
  CClassModule(const UnicodeString& name, const UnicodeString& path) : fName(name), fPath(path), fClasses(name) {}
  ~CClassModule() override;

  TMetaClass* FindClass(const UnicodeString& name) const { return fClasses.FindClass(name); }
  CClasses& getClasses() { return fClasses; }
  const UnicodeString& getName() const { return fName; }
  const UnicodeString& getPath() const { return fPath; }

 private:
  UnicodeString fName;
  UnicodeString fPath;
  CClasses fClasses;
};

// Module names without regard to case (the user locale's comparison).
struct CClassModuleLess {
  bool operator()(const UnicodeString& a, const UnicodeString& b) const;
};

class CClassModules {
 public:
  // Files the class under the module that holds it; with parents each ancestor under its
  // own module, stopping before TForm and TDataModule.
  void AddClass(TMetaClass* cls, bool withParents);
  CClassModule* FindClassModule(const UnicodeString& name) const;
  // One line per module in name order, the module object as the line's object.
  void GetClassModules(TStrings* list) const;
  // The classes of every module, module by module.
  void GetClasses(TStrings* list) const;

 private:
  std::map<UnicodeString, UTL::GAutoPtr<CClassModule>, CClassModuleLess> fModules;
};

void RegisterComponentClass(TMetaClass* cls);
TMetaClass* GetComponentClass(const UnicodeString& name);
// Only descendants of TForm (TFrame, TDataModule), not the class itself.
void RegisterFormClass(TMetaClass* cls);
void RegisterFrameClass(TMetaClass* cls);
void RegisterDataModuleClass(TMetaClass* cls);
TMetaClass* FindClass(const UnicodeString& moduleName, const UnicodeString& className);
void GetClassModules(TStrings* list);
// The classes of one module; only clears the list when the module is not registered.
void GetClasses(const UnicodeString& moduleName, TStrings* list);
void GetClasses(TStrings* list);
// The class and its ancestors, nearest first, up to but not including TForm or TDataModule.
void GetClasses(TMetaClass* cls, TStrings* list);
// The class or an ancestor has exactly that name.
bool InheritsFrom(TMetaClass* cls, const UnicodeString& className);

}  // namespace BTL
