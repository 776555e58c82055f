// Privilege vocabularies (names, labels, refusal texts, help contexts, default and owner
// flags of one class), the question put to a check, and the definitions and labels files
// from which modules, classes and vocabularies are read.
#pragma once

#include <memory>

#include "base/Utl_flags.h"
#include "base/Utl_sv_intvector.h"
#include "platform/rtl/Rtl_strings.h"

namespace BTL {
class AIni;
}
namespace Data::Db {
class TDataSet;
}

namespace UR {

using System::UnicodeString;
using System::Classes::TStringList;
using System::Classes::TStrings;
using UTL::CFlags;
using UTL::CIntVector;

// Position i of every list belongs to privilege number i.
class CPrivilegeDefs {
 public:
  CPrivilegeDefs();
  CPrivilegeDefs(const CPrivilegeDefs& other);
  explicit CPrivilegeDefs(const CPrivilegeDefs* other);
  ~CPrivilegeDefs();
  CPrivilegeDefs& operator=(const CPrivilegeDefs& other);
  // Null clears.
  void Assign(const CPrivilegeDefs* other);
  void Clear();

  // Flag i set where element i is not 0 (a flag set exists afterwards, also for no values).
  void InitDefaultPrivilegeFlags(const CIntVector& values);
  void InitDefaultPrivilegeFlags(const CFlags* flags);
  void ClearDefaultPrivilegeFlags();
  // The first -1 marks the owner privilege (its own flag cleared); without one there are no
  // owner rights.
  void InitOwnerPrivilegeFlags(const CIntVector& values);
  // Keeps the owner marker.
  void InitOwnerPrivilegeFlags(const CFlags* flags);
  void ClearOwnerPrivilegeFlags();

  // Ignores case; -1 when absent.
  int GetPrivilegeNo(const UnicodeString& name) const;
  // The list's index error for a number without a line.
  UnicodeString getRefusal(int no) const;
  // The dataset refusal when that list has line no, else the ordinary refusal.
  UnicodeString getRefusalDS(int no) const;
  // 0 beyond the help contexts.
  int getHelpContext(int no) const;
  const CFlags* getDefaultPrivilegeFlags() const { return fDefaultFlags.get(); }
  const CFlags* getOwnerPrivilegeFlags() const { return fOwnerFlags.get(); }
  int getOwnerPrivilegeMarker() const { return fOwnerMarker; }

  TStringList* getNames() const { return fNames.get(); }
  TStringList* getLabels() const { return fLabels.get(); }
  TStringList* getRefusals() const { return fRefusals.get(); }
  TStringList* getRefusalsDS() const { return fRefusalsDS.get(); }
  CIntVector* getHelpContexts() const { return fHelpContexts.get(); }

  // Called after every read from the definitions files; checks nothing.
  void CheckAssert() {}

 private:
  std::unique_ptr<TStringList> fNames, fLabels, fRefusals, fRefusalsDS;
  std::unique_ptr<CIntVector> fHelpContexts;
  std::unique_ptr<CFlags> fDefaultFlags;
  int fOwnerMarker = -1;
  // Null exactly when the marker is -1.
  std::unique_ptr<CFlags> fOwnerFlags;
};

// One privilege question: module, class, number within the class, the owner of the record
// concerned (-1: none known) and the dataset of that record (may be null).
class CPrivilege {
 public:
  CPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo, int ownerUserNo);
  // The owner is the inserting user of the dataset's current record (-1 without a dataset or
  // without the column).
  CPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
             Data::Db::TDataSet* dataSet);

  UnicodeString ModuleName;
  UnicodeString ClassName;
  int PrivilegeNo = 0;
  int OwnerUserNo = -1;
  Data::Db::TDataSet* DataSet = nullptr;
};

// Reads the definitions file (names, numbers, flags) and the labels file (texts). Neither
// is owned; both are loaded by the constructor. Missing sections and keys give empty lists.
class CUrDefinitions {
 public:
  CUrDefinitions(BTL::AIni* definitions, BTL::AIni* labels);

  void GetModules(TStrings* names, TStrings* labels);
  void GetModuleNames(TStrings* names);
  void GetModuleLabels(TStrings* labels);
  // Returns the class kind (0 when missing).
  int GetClasses(TStrings* names, TStrings* labels, const UnicodeString& module);
  int GetClassNames(TStrings* names, const UnicodeString& module);
  void GetClassLabels(TStrings* labels, const UnicodeString& module);

  void GetPrivilegeNames(TStrings* names, const UnicodeString& module);
  void GetPrivilegeNames(TStrings* names, const UnicodeString& module, const UnicodeString& className);
  void GetPrivilegeLabels(TStrings* labels, const UnicodeString& module);
  void GetPrivilegeLabels(TStrings* labels, const UnicodeString& module, const UnicodeString& className);
  void GetPrivilegeRefusals(TStrings* texts, const UnicodeString& module);
  void GetPrivilegeRefusals(TStrings* texts, const UnicodeString& module, const UnicodeString& className);
  void GetPrivilegeRefusalsDS(TStrings* texts, const UnicodeString& module);
  // The texts of section "REFUSALS" of the labels file, one per id (missing: empty).
  void GetPrivilegeRefusals(TStrings* texts, const CIntVector& ids);
  void GetPrivilegeHelpContexts(CIntVector* values, const UnicodeString& module);
  // Key class name + ".H"; 0 for a class without it.
  void GetPrivilegeHelpContexts(CIntVector* values, const UnicodeString& module, const UnicodeString& className);
  void GetDefaultPrivilegeFlags(CIntVector& values, const UnicodeString& module);
  void GetDefaultPrivilegeFlags(CIntVector& values, const UnicodeString& module, const UnicodeString& className);
  void GetOwnerPrivilegeFlags(CIntVector& values, const UnicodeString& module);
  void GetOwnerPrivilegeFlags(CIntVector& values, const UnicodeString& module, const UnicodeString& className);

  // The vocabulary shared by the classes of a table module.
  void GetPrivileges(CPrivilegeDefs& defs, const UnicodeString& module);
  // The vocabulary of one class (no dataset refusals).
  void GetPrivileges(CPrivilegeDefs& defs, const UnicodeString& module, const UnicodeString& className);

 private:
  void ReadList(BTL::AIni* ini, const UnicodeString& section, const UnicodeString& key, TStrings* list);
  void ReadInts(const UnicodeString& section, const UnicodeString& key, CIntVector& values);
  void ReadRefusals(TStrings* texts, const UnicodeString& module, const UnicodeString& key);

  BTL::AIni* fDefinitions;
  BTL::AIni* fLabels;
};

}  // namespace UR
