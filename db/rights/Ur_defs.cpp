#include "db/rights/Ur_defs.h"

#include "base/Btl_str_stringlist.h"
#include "db/rights/Ur_recordattributes.h"
#include "io/Btl_ini_ini.h"

namespace UR {

// ---------------------------------------------------------------------------
// CPrivilegeDefs

CPrivilegeDefs::CPrivilegeDefs()
    : fNames(std::make_unique<TStringList>()),
      fLabels(std::make_unique<TStringList>()),
      fRefusals(std::make_unique<TStringList>()),
      fRefusalsDS(std::make_unique<TStringList>()),
      fHelpContexts(std::make_unique<CIntVector>()) {}

CPrivilegeDefs::CPrivilegeDefs(const CPrivilegeDefs& other) : CPrivilegeDefs() { Assign(&other); }

CPrivilegeDefs::CPrivilegeDefs(const CPrivilegeDefs* other) : CPrivilegeDefs() {
  if (other) Assign(other);
}

CPrivilegeDefs::~CPrivilegeDefs() = default;

CPrivilegeDefs& CPrivilegeDefs::operator=(const CPrivilegeDefs& other) {
  Assign(&other);
  return *this;
}

void CPrivilegeDefs::Assign(const CPrivilegeDefs* other) {
  if (other == this) return;
  if (!other) {
    Clear();
    return;
  }
  fNames->Assign(other->fNames.get());
  fLabels->Assign(other->fLabels.get());
  fRefusals->Assign(other->fRefusals.get());
  fRefusalsDS->Assign(other->fRefusalsDS.get());
  *fHelpContexts = *other->fHelpContexts;
  if (other->fDefaultFlags)
    fDefaultFlags = std::make_unique<CFlags>(*other->fDefaultFlags);
  else
    ClearDefaultPrivilegeFlags();
  if (other->fOwnerFlags) {
    fOwnerMarker = other->fOwnerMarker;
    fOwnerFlags = std::make_unique<CFlags>(*other->fOwnerFlags);
  } else {
    ClearOwnerPrivilegeFlags();
  }
}

void CPrivilegeDefs::Clear() {
  fNames->Clear();
  fLabels->Clear();
  fRefusals->Clear();
  fRefusalsDS->Clear();
  fHelpContexts->clear();
  ClearDefaultPrivilegeFlags();
  ClearOwnerPrivilegeFlags();
}

void CPrivilegeDefs::InitDefaultPrivilegeFlags(const CIntVector& values) {
  fDefaultFlags = std::make_unique<CFlags>();
  fDefaultFlags->Assign(values);
}

void CPrivilegeDefs::InitDefaultPrivilegeFlags(const CFlags* flags) {
  if (!fDefaultFlags) fDefaultFlags = std::make_unique<CFlags>();
  if (flags) *fDefaultFlags = *flags;
}

void CPrivilegeDefs::ClearDefaultPrivilegeFlags() { fDefaultFlags.reset(); }

void CPrivilegeDefs::InitOwnerPrivilegeFlags(const CIntVector& values) {
  int marker = -1;
  for (unsigned i = 0; i < values.size(); ++i)
    if (values[i] == -1) {
      marker = int(i);
      break;
    }
  if (marker < 0) {
    ClearOwnerPrivilegeFlags();
    return;
  }
  fOwnerMarker = marker;
  fOwnerFlags = std::make_unique<CFlags>();
  fOwnerFlags->Assign(values);
  fOwnerFlags->setItem(marker, false);
}

void CPrivilegeDefs::InitOwnerPrivilegeFlags(const CFlags* flags) {
  if (!fOwnerFlags) fOwnerFlags = std::make_unique<CFlags>();
  if (flags) *fOwnerFlags = *flags;
}

void CPrivilegeDefs::ClearOwnerPrivilegeFlags() {
  fOwnerMarker = -1;
  fOwnerFlags.reset();
}

int CPrivilegeDefs::GetPrivilegeNo(const UnicodeString& name) const { return fNames->IndexOf(name); }

UnicodeString CPrivilegeDefs::getRefusal(int no) const { return fRefusals->Strings(no); }

UnicodeString CPrivilegeDefs::getRefusalDS(int no) const {
  if (no >= 0 && no < fRefusalsDS->Count()) return fRefusalsDS->Strings(no);
  return getRefusal(no);
}

int CPrivilegeDefs::getHelpContext(int no) const { return fHelpContexts->AtOrDef(no, 0); }

// ---------------------------------------------------------------------------
// CPrivilege

CPrivilege::CPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                       int ownerUserNo)
    : ModuleName(module), ClassName(className), PrivilegeNo(privilegeNo), OwnerUserNo(ownerUserNo) {}

CPrivilege::CPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                       Data::Db::TDataSet* dataSet)
    : ModuleName(module), ClassName(className), PrivilegeNo(privilegeNo), DataSet(dataSet) {
  if (dataSet) OwnerUserNo = GetCurrOwnerUserNo(dataSet);
}

// ---------------------------------------------------------------------------
// CUrDefinitions

CUrDefinitions::CUrDefinitions(BTL::AIni* definitions, BTL::AIni* labels)
    : fDefinitions(definitions), fLabels(labels) {
  fDefinitions->Load();
  fLabels->Load();
}

void CUrDefinitions::ReadList(BTL::AIni* ini, const UnicodeString& section, const UnicodeString& key,
                              TStrings* list) {
  ini->setSection(section);
  ini->ReadStrings(key, list);
}

void CUrDefinitions::ReadInts(const UnicodeString& section, const UnicodeString& key, CIntVector& values) {
  fDefinitions->setSection(section);
  fDefinitions->ReadInts(key, values);
}

void CUrDefinitions::GetModules(TStrings* names, TStrings* labels) {
  GetModuleNames(names);
  GetModuleLabels(labels);
}

void CUrDefinitions::GetModuleNames(TStrings* names) { ReadList(fDefinitions, u"MAIN", u"Modules", names); }

void CUrDefinitions::GetModuleLabels(TStrings* labels) { ReadList(fLabels, u"MAIN", u"Modules", labels); }

int CUrDefinitions::GetClasses(TStrings* names, TStrings* labels, const UnicodeString& module) {
  const int kind = GetClassNames(names, module);
  GetClassLabels(labels, module);
  return kind;
}

int CUrDefinitions::GetClassNames(TStrings* names, const UnicodeString& module) {
  ReadList(fDefinitions, module, u"Classes", names);
  return fDefinitions->ReadInt(u"ClassKind", 0);
}

void CUrDefinitions::GetClassLabels(TStrings* labels, const UnicodeString& module) {
  ReadList(fLabels, module, u"Classes", labels);
}

void CUrDefinitions::GetPrivilegeNames(TStrings* names, const UnicodeString& module) {
  ReadList(fDefinitions, module, u"Privileges", names);
}

void CUrDefinitions::GetPrivilegeNames(TStrings* names, const UnicodeString& module,
                                       const UnicodeString& className) {
  ReadList(fDefinitions, module, className + u".P", names);
}

void CUrDefinitions::GetPrivilegeLabels(TStrings* labels, const UnicodeString& module) {
  ReadList(fLabels, module, u"Privileges", labels);
}

void CUrDefinitions::GetPrivilegeLabels(TStrings* labels, const UnicodeString& module,
                                        const UnicodeString& className) {
  ReadList(fLabels, module, className + u".P", labels);
}

void CUrDefinitions::ReadRefusals(TStrings* texts, const UnicodeString& module, const UnicodeString& key) {
  CIntVector ids;
  ReadInts(module, key, ids);
  GetPrivilegeRefusals(texts, ids);
}

void CUrDefinitions::GetPrivilegeRefusals(TStrings* texts, const UnicodeString& module) {
  ReadRefusals(texts, module, u"Refusals");
}

void CUrDefinitions::GetPrivilegeRefusals(TStrings* texts, const UnicodeString& module,
                                          const UnicodeString& className) {
  ReadRefusals(texts, module, className + u".R");
}

void CUrDefinitions::GetPrivilegeRefusalsDS(TStrings* texts, const UnicodeString& module) {
  ReadRefusals(texts, module, u"RefusalsDS");
}

void CUrDefinitions::GetPrivilegeRefusals(TStrings* texts, const CIntVector& ids) {
  BTL::CStringsUpdate update(texts);
  texts->Clear();
  fLabels->setSection(u"REFUSALS");
  for (unsigned i = 0; i < ids.size(); ++i) texts->Add(fLabels->ReadIDString(ids[i], UnicodeString()));
}

void CUrDefinitions::GetPrivilegeHelpContexts(CIntVector* values, const UnicodeString& module) {
  ReadInts(module, u"HelpContexts", *values);
}

void CUrDefinitions::GetPrivilegeHelpContexts(CIntVector* values, const UnicodeString& module,
                                              const UnicodeString& className) {
  ReadInts(module, className + u".H", *values);
}

void CUrDefinitions::GetDefaultPrivilegeFlags(CIntVector& values, const UnicodeString& module) {
  ReadInts(module, u"DefaultPrivilegeFlags", values);
}

void CUrDefinitions::GetDefaultPrivilegeFlags(CIntVector& values, const UnicodeString& module,
                                              const UnicodeString& className) {
  ReadInts(module, className + u".D", values);
}

void CUrDefinitions::GetOwnerPrivilegeFlags(CIntVector& values, const UnicodeString& module) {
  ReadInts(module, u"OwnerPrivilegeFlags", values);
}

void CUrDefinitions::GetOwnerPrivilegeFlags(CIntVector& values, const UnicodeString& module,
                                            const UnicodeString& className) {
  ReadInts(module, className + u".O", values);
}

void CUrDefinitions::GetPrivileges(CPrivilegeDefs& defs, const UnicodeString& module) {
  GetPrivilegeNames(defs.getNames(), module);
  GetPrivilegeLabels(defs.getLabels(), module);
  GetPrivilegeRefusals(defs.getRefusals(), module);
  GetPrivilegeRefusalsDS(defs.getRefusalsDS(), module);
  GetPrivilegeHelpContexts(defs.getHelpContexts(), module);
  CIntVector flags;
  GetDefaultPrivilegeFlags(flags, module);
  defs.InitDefaultPrivilegeFlags(flags);
  GetOwnerPrivilegeFlags(flags, module);
  defs.InitOwnerPrivilegeFlags(flags);
  defs.CheckAssert();
}

void CUrDefinitions::GetPrivileges(CPrivilegeDefs& defs, const UnicodeString& module,
                                   const UnicodeString& className) {
  GetPrivilegeNames(defs.getNames(), module, className);
  GetPrivilegeLabels(defs.getLabels(), module, className);
  GetPrivilegeRefusals(defs.getRefusals(), module, className);
  defs.getRefusalsDS()->Clear();
  GetPrivilegeHelpContexts(defs.getHelpContexts(), module, className);
  CIntVector flags;
  GetDefaultPrivilegeFlags(flags, module, className);
  defs.InitDefaultPrivilegeFlags(flags);
  GetOwnerPrivilegeFlags(flags, module, className);
  defs.InitOwnerPrivilegeFlags(flags);
  defs.CheckAssert();
}

}  // namespace UR
