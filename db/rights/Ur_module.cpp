/*
 * Decides whether the current user holds a privilege on a class, and reports the refusal if not. A
 * module is registered, then filled through AddClass; a check goes to GetObject, which creates and
 * loads the class's object on first use and caches it. The object starts from the default flags of
 * its class's vocabulary, which DoLoadPrivileges may then change. Administrators pass before an
 * object is looked up, and the owner of a record can gain further privileges. The module owns its
 * classes and cached objects, while objects hold plain pointers to their classes.
 */
#include "db/rights/Ur_module.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "db/rights/Ur_rights.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/vcl/Vcl_dialogs.h"

namespace UR {

using System::Sysutils::IntToStr;

namespace {

// Each entry carries its item's address in the object slot. The cast only stores the pointer: a
// reader must cast it back to T, and the module still owns the item.
template <class T>
void FillList(TStrings* list, const UTL::GSimpleVector<T*>& items, bool labels) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  for (T* item : items)
    list->AddObject(labels ? item->Label : item->Name, reinterpret_cast<System::TObject*>(item));
}

}  // namespace

// One pass over the format, so a "%s" inside the label is not expanded again. With the label
// Order, "100%% of %s" gives "100% of Order"; "%d" and a "%" at the very end are copied as they
// are.
UnicodeString FormatRefusal(const UnicodeString& format, const UnicodeString& label) {
  const std::u16string& f = format.str();
  std::u16string out;
  out.reserve(f.size() + size_t(label.Length()));
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] == u'%' && i + 1 < f.size()) {
      if (f[i + 1] == u's') {
        out += label.str();
        ++i;
        continue;
      }
      if (f[i + 1] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
    }
    out += f[i];
  }
  return UnicodeString(out);
}

// ---------------------------------------------------------------------------
// AUrModule

AUrModule::AUrModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label, EClassKind kind)
    : UserRights(rights), Name(name), Label(label), ClassKind(kind) {}

// Objects go first because they point to their classes.
AUrModule::~AUrModule() {
  ClearObjects();
  for (AUrClass* cls : fClasses) delete cls;
}

int64_t AUrModule::DoRegisterModule(const UnicodeString&) { return 0; }

AUrObject* AUrModule::CreateObject(const AUrClass*) const { return nullptr; }

// Call this before adding classes: AddClass hands the module number to the store at once, and it
// is still 0 until this has run.
void AUrModule::RegisterModule() { fModuleNo = DoRegisterModule(Name); }

// Registration comes before the duplicate test, so a class with a name already held is registered
// too and then deleted. The caller must not use cls afterwards unless GetClass returns it. If
// registration throws, the smart pointer frees the class.
void AUrModule::AddClass(AUrClass* cls) {
  if (!cls) return;
  std::unique_ptr<AUrClass> owned(cls);
  owned->RegisterClass();
  if (fClassIndex.count(owned->Name)) return;
  AUrClass* added = owned.release();
  fClasses.push_back(added);
  fClassIndex[added->Name] = added;
}

AUrClass* AUrModule::GetClass(const UnicodeString& name) const {
  auto it = fClassIndex.find(name);
  return it == fClassIndex.end() ? nullptr : it->second;
}

void AUrModule::GetClassNames(TStrings* list) const { FillList(list, fClasses, false); }

void AUrModule::GetClassLabels(TStrings* list) const { FillList(list, fClasses, true); }

AUrObject* AUrModule::GetObject(const UnicodeString& className) const {
  auto it = fObjects.find(className);
  if (it != fObjects.end()) return it->second;
  const AUrClass* cls = GetClass(className);
  if (!cls) return nullptr;
  std::unique_ptr<AUrObject> obj(CreateObject(cls));
  // A null result is not cached, so the next check asks CreateObject again.
  if (!obj) return nullptr;
  obj->LoadPrivileges();
  AUrObject* result = obj.get();
  fObjects[className] = obj.release();
  return result;
}

// Pointers obtained from GetObject, including the one kept in an XPrivilege, dangle after this.
// The next check loads the privileges afresh.
void AUrModule::ClearObjects() {
  for (auto& [name, obj] : fObjects) delete obj;
  fObjects.clear();
}

int AUrModule::GetPrivilegeNo(const UnicodeString& className, const UnicodeString& privilegeName) const {
  const AUrClass* cls = GetClass(className);
  const CPrivilegeDefs* defs = cls ? cls->getPrivilegeDefs() : nullptr;
  return defs ? defs->GetPrivilegeNo(privilegeName) : -1;
}

// An administrator passes even for a class name the module does not know, since no object is
// needed.
bool AUrModule::HasPrivilegeX(const CPrivilege& p) const {
  if (UserRights->getUser().BelongsToAddminGroup()) return true;
  const AUrObject* obj = GetObject(p.ClassName);
  return obj && obj->Privileges.Contains(p.PrivilegeNo);
}

// The marker's position is itself a privilege the user must hold. With owner values 1,0,-1,1 the
// marker is 2, so a user holding privilege 2 also gets 0 and 3 on records they own, but not 1.
bool AUrModule::HasPrivilege(const CPrivilege& p) const {
  if (HasPrivilegeX(p)) return true;
  // The owner rule: only for a real owner (above 0) who is the current user.
  const int userNo = UserRights->getUser().UserNo;
  if (p.OwnerUserNo <= 0 || p.OwnerUserNo != userNo) return false;
  const AUrObject* obj = GetObject(p.ClassName);
  if (!obj) return false;
  const CPrivilegeDefs* defs = obj->Class->getPrivilegeDefs();
  if (!defs || defs->getOwnerPrivilegeMarker() < 0) return false;
  if (!obj->Privileges.Contains(defs->getOwnerPrivilegeMarker())) return false;
  const CFlags* owner = defs->getOwnerPrivilegeFlags();
  return owner && p.PrivilegeNo >= 0 && p.PrivilegeNo < owner->getCount() && owner->getItem(p.PrivilegeNo);
}

void AUrModule::CheckPrivilege(const CPrivilege& p) const {
  if (HasPrivilege(p)) return;
  if (const AUrObject* obj = GetObject(p.ClassName)) throw XPrivilege(obj, p);
  throw XPrivilege(p);
}

bool AUrModule::RefusalDialog(const CPrivilege& p, ERefusalDlgType type, int helpContext) const {
  if (HasPrivilege(p)) return true;
  const AUrObject* obj = GetObject(p.ClassName);
  const UnicodeString text = obj ? obj->GetRefusalMessage(p) : UnknownPrivilegeMessage(p);
  // A caller's non-zero help context wins over the vocabulary's.
  const int help = helpContext != 0 ? helpContext : obj ? obj->GetHelpContext(p) : 0;
  using namespace Vcl::Dialogs;
  MessageDlg(text, TMsgDlgType(type), TMsgDlgButtons() << mbOK, help);
  return false;
}

// ---------------------------------------------------------------------------
// AUrObjectModule, AUrTableModule

AUrObjectModule::AUrObjectModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label)
    : AUrModule(rights, name, label, ckObjectClasses) {}

// Unless overridden, this yields null, which the base AddClass ignores, so no class is added.
AUrClass* AUrObjectModule::CreateClass(const UnicodeString&, const UnicodeString&, const CPrivilegeDefs&) {
  return nullptr;
}

void AUrObjectModule::AddClass(const UnicodeString& name, const UnicodeString& label, const CPrivilegeDefs& defs) {
  AUrModule::AddClass(CreateClass(name, label, defs));
}

AUrTableModule::AUrTableModule(AUserRights* rights, const UnicodeString& name, const UnicodeString& label,
                               const CPrivilegeDefs* defs)
    : AUrModule(rights, name, label, ckTableClasses), fDefs(new CPrivilegeDefs(defs)) {}

// The base destructor deletes the classes after the vocabulary is gone, so a class destructor must
// not read it.
AUrTableModule::~AUrTableModule() {
  // The classes and objects read the shared vocabulary until they are gone.
  ClearObjects();
  delete fDefs;
}

void AUrTableModule::DoInsertClasses() {}

AUrClass* AUrTableModule::CreateClass(const UnicodeString&, const UnicodeString&) { return nullptr; }

// Assigning into the existing object keeps pointers from getPrivilegeDefs valid. It precedes
// DoInsertClasses so that classes see the new vocabulary while they are added.
void AUrTableModule::InitModule(const CPrivilegeDefs& defs) {
  *fDefs = defs;
  DoInsertClasses();
}

void AUrTableModule::AddClass(const UnicodeString& name, const UnicodeString& label) {
  AUrModule::AddClass(CreateClass(name, label));
}

// ---------------------------------------------------------------------------
// AUrClass

AUrClass::AUrClass(AUrModule* module, const UnicodeString& name, const UnicodeString& label)
    : Module(module), Name(name), Label(label) {}

int64_t AUrClass::DoRegisterClass(int64_t, const UnicodeString&) { return 0; }

// Without a vocabulary a class has no default privileges, no owner rule and no privilege names to
// look up.
const CPrivilegeDefs* AUrClass::getPrivilegeDefs() const { return nullptr; }

void AUrClass::RegisterClass() { fClassNo = DoRegisterClass(Module ? Module->getModuleNo() : 0, Name); }

AUrObjectClass::AUrObjectClass(AUrModule* module, const UnicodeString& name, const UnicodeString& label,
                               const CPrivilegeDefs& defs)
    : AUrClass(module, name, label), fDefs(defs) {}

// ---------------------------------------------------------------------------
// AUrObject

AUrObject::AUrObject(const AUrClass* cls) : Class(cls) { InitPrivileges(); }

int64_t AUrObject::DoLoadPrivileges(const AUrClass*, TPrivilegeSet&) { return 0; }

// Flags 1,0,0 leave just privilege 0 in the set. Entries past the 32nd are ignored because the set
// holds 0 to 31.
void AUrObject::InitPrivileges() {
  Privileges.Clear();
  const CPrivilegeDefs* defs = Class ? Class->getPrivilegeDefs() : nullptr;
  const CFlags* flags = defs ? defs->getDefaultPrivilegeFlags() : nullptr;
  if (!flags) return;
  const int n = flags->getCount() < 32 ? flags->getCount() : 32;
  for (int i = 0; i < n; ++i)
    if (flags->getItem(i)) Privileges << i;
}

// Resetting first keeps grants of an earlier load from surviving a reload.
void AUrObject::LoadPrivileges() {
  InitPrivileges();
  fObjectNo = DoLoadPrivileges(Class, Privileges);
}

UnicodeString AUrObject::GetRefusalMessage(const CPrivilege& p) const {
  const CPrivilegeDefs* defs = Class->getPrivilegeDefs();
  const int no = p.PrivilegeNo;
  UnicodeString format;
  if (defs && no >= 0) {
    if (p.DataSet && no > 0 && no < defs->getRefusalsDS()->Count())
      format = defs->getRefusalsDS()->Strings(no);
    else if (no < defs->getRefusals()->Count())
      format = defs->getRefusals()->Strings(no);
  }
  // Reached for a negative number, one past the list, or an empty text: "Order: privilege 7 is not
  // granted."
  if (format.IsEmpty()) return Class->Label + u": privilege " + IntToStr(no) + u" is not granted.";
  return FormatRefusal(format, Class->Label);
}

int AUrObject::GetHelpContext(const CPrivilege& p) const {
  const CPrivilegeDefs* defs = Class->getPrivilegeDefs();
  return defs ? defs->getHelpContext(p.PrivilegeNo) : 0;
}

}  // namespace UR
