// Modules, classes and objects of the rights model. A module groups classes; a class has a
// privilege vocabulary; per class a check names, the module caches one object holding the
// current user's privileges (numbers 0 to 31). Applications derive the concrete classes:
// they number modules and classes in their store, create the objects and load each
// object's privileges for the current user.
#pragma once

#include <cstdint>
#include <map>

#include "base/Utl_sv_simplevector.h"
#include "db/rights/Ur_privilege.h"
#include "platform/rtl/Rtl_set.h"

namespace UR {

class AUserRights;
class AUrClass;
class AUrObject;

using TPrivilegeSet = System::Set<int, 0, 31>;

class AUrModule {
 public:
  AUrModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label, EClassKind kind);
  virtual ~AUrModule();
  AUrModule(const AUrModule&) = delete;
  AUrModule& operator=(const AUrModule&) = delete;

  // The module's number in the application's store.
  virtual int64_t DoRegisterModule(const UnicodeString& name);
  // The object of a class; null: the class gets no object (its checks are refused).
  virtual AUrObject* CreateObject(const AUrClass* cls) const;

  void RegisterModule();
  // Registers and takes cls; a class whose name is held already is deleted (the first
  // keeps the name). Null is ignored.
  void AddClass(AUrClass* cls);
  AUrClass* GetClass(const UnicodeString& name) const;
  int getClassCount() const { return int(fClasses.size()); }
  AUrClass* getClass(int index) const { return fClasses[unsigned(index)]; }
  void GetClassNames(TStrings* list) const;
  void GetClassLabels(TStrings* list) const;

  // The cached object, created and loaded on first use; null for an unknown class or when
  // no object is created. A failing load caches nothing.
  AUrObject* GetObject(const UnicodeString& className) const;
  void ClearObjects();
  int GetObjectCount() const { return int(fObjects.size()); }

  // -1 when the class is unknown.
  int GetPrivilegeNo(const UnicodeString& className, const UnicodeString& privilegeName) const;

  // Administrator, then the object's set, then the owner rule.
  bool HasPrivilege(const CPrivilege& privilege) const;
  // Without the owner rule.
  bool HasPrivilegeX(const CPrivilege& privilege) const;
  // Raises XPrivilege when refused.
  void CheckPrivilege(const CPrivilege& privilege) const;
  // Shows the refusal (help context 0: the vocabulary's) and returns false when refused.
  bool RefusalDialog(const CPrivilege& privilege, ERefusalDlgType type, int helpContext) const;

  AUserRights* UserRights;
  UnicodeString Name;
  UnicodeString Label;
  EClassKind ClassKind;
  int64_t getModuleNo() const { return fModuleNo; }

 private:
  // The class's object, or null when there is none; no class: null too.
  AUrObject* ObjectFor(const CPrivilege& privilege) const;

  UTL::GSimpleVector<AUrClass*> fClasses;
  std::map<UnicodeString, AUrClass*> fClassIndex;
  mutable std::map<UnicodeString, AUrObject*> fObjects;
  int64_t fModuleNo = 0;
};

// Classes with their own vocabularies.
class AUrObjectModule : public AUrModule {
 public:
  AUrObjectModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label);
  virtual AUrClass* CreateClass(const UnicodeString& name, const UnicodeString& label, const CPrivilegeDefs& defs);
  void AddClass(const UnicodeString& name, const UnicodeString& label, const CPrivilegeDefs& defs);
  using AUrModule::AddClass;
};

// Classes (typically one per table) sharing the module's vocabulary.
class AUrTableModule : public AUrModule {
 public:
  AUrTableModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label,
                 const CPrivilegeDefs* defs);
  ~AUrTableModule() override;

  // The derived class adds its classes with AddClass.
  virtual void DoInsertClasses();
  virtual AUrClass* CreateClass(const UnicodeString& name, const UnicodeString& label);

  // Takes the vocabulary, then DoInsertClasses.
  void InitModule(const CPrivilegeDefs& defs);
  void AddClass(const UnicodeString& name, const UnicodeString& label);
  using AUrModule::AddClass;
  const CPrivilegeDefs* getPrivilegeDefs() const { return fDefs; }

 private:
  CPrivilegeDefs* fDefs;
};

class AUrClass {
 public:
  AUrClass(AUrModule* module, const UnicodeString& name, const UnicodeString& label);
  virtual ~AUrClass() = default;
  AUrClass(const AUrClass&) = delete;
  AUrClass& operator=(const AUrClass&) = delete;

  // The class's number in the application's store.
  virtual int64_t DoRegisterClass(int64_t moduleNo, const UnicodeString& name);
  virtual const CPrivilegeDefs* getPrivilegeDefs() const;

  void RegisterClass();
  EClassKind getClassKind() const { return Module->ClassKind; }
  int64_t getClassNo() const { return fClassNo; }

  AUrModule* Module;
  UnicodeString Name;
  UnicodeString Label;

 private:
  int64_t fClassNo = 0;
};

// Owns a copy of the vocabulary given.
class AUrObjectClass : public AUrClass {
 public:
  AUrObjectClass(AUrModule* module, const UnicodeString& name, const UnicodeString& label,
                 const CPrivilegeDefs& defs);
  const CPrivilegeDefs* getPrivilegeDefs() const override { return &fDefs; }

 private:
  CPrivilegeDefs fDefs;
};

// A table module's class: the module's shared vocabulary.
class AUrTableClass : public AUrClass {
 public:
  AUrTableClass(AUrTableModule* module, const UnicodeString& name, const UnicodeString& label)
      : AUrClass(module, name, label) {}
  const CPrivilegeDefs* getPrivilegeDefs() const override {
    return static_cast<const AUrTableModule*>(Module)->getPrivilegeDefs();
  }
};

class AUrObject {
 public:
  // The class defaults.
  explicit AUrObject(const AUrClass* cls);
  virtual ~AUrObject() = default;
  AUrObject(const AUrObject&) = delete;
  AUrObject& operator=(const AUrObject&) = delete;

  // Applies the current user's grants for the class to privileges (the defaults on entry);
  // returns the object's number.
  virtual int64_t DoLoadPrivileges(const AUrClass* cls, TPrivilegeSet& privileges);

  // Exactly the privileges whose default flag is set.
  void InitPrivileges();
  void LoadPrivileges();
  // The class's refusal format with "%s" as the class label, "%%" as "%"; other "%"
  // sequences stay. A number without a refusal text gets a text of label and number.
  UnicodeString GetRefusalMessage(const CPrivilege& privilege) const;
  int GetHelpContext(const CPrivilege& privilege) const;
  AUrModule* getModule() const { return Class->Module; }
  int64_t getObjectNo() const { return fObjectNo; }

  const AUrClass* Class;
  TPrivilegeSet Privileges;

 private:
  int64_t fObjectNo = 0;
};

// "%s" replaced by the argument, "%%" by "%", every other "%" kept as it stands.
UnicodeString FormatRefusal(const UnicodeString& format, const UnicodeString& label);

}  // namespace UR
