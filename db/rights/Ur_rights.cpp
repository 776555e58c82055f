/*
 * Keeps the modules built from the definitions together with the current user, and sends each
 * check to the module its privilege names. The overloads that take single values build a
 * CPrivilege and pass it to the overload that decides, which asks ModuleFor what to do when the
 * module is unknown. Get finds the instance through one static pointer that the constructor, the
 * destructor and Set maintain. InitUserRights has to run before checks can reach a module, and a
 * change of user drops the loaded objects so that later checks load again.
 */
#include "db/rights/Ur_rights.h"

#include <memory>

#include "base/Btl_str_stringlist.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/vcl/Vcl_dialogs.h"

namespace UR {

AUserRights* AUserRights::smUserRights = nullptr;

AUserRights::AUserRights() {
  // The first model built takes the free place. A later one becomes current only through Set.
  if (!smUserRights) smUserRights = this;
}

// The built-in instance uses this constructor. If it took the pointer, a model built after the
// first Get would find the place occupied and would not become current.
AUserRights::AUserRights(bool) {}

AUserRights::~AUserRights() {
  // Only the current instance clears the pointer, so the end of a second model leaves the current
  // one in place.
  if (smUserRights == this) smUserRights = nullptr;
  for (AUrModule* module : fModules) delete module;
}

AUrModule* AUserRights::CreateModule(const UnicodeString&, const UnicodeString&, EClassKind) { return nullptr; }

void AUserRights::DoUserChanged(const CUrUser&, const CUrUser&) {}

AUserRights* AUserRights::Get() {
  if (smUserRights) return smUserRights;
  // Built at the first call that finds no current instance, then kept until the process ends.
  // smUserRights stays null, so a model created later can still take the place.
  static CDefaultUserRights builtIn;
  return &builtIn;
}

AUserRights* AUserRights::Set(AUserRights* rights) {
  // The previous instance is neither deleted nor returned. Its lifetime stays with whoever created
  // it.
  smUserRights = rights;
  return rights;
}

// Names and labels are matched by position. Each module is created, registered, given its
// privileges or classes, and only then checked for a duplicate name.
void AUserRights::InitUserRights(CUrDefinitions* definitions) {
  TStringList names, labels, classNames, classLabels;
  definitions->GetModules(&names, &labels);
  CPrivilegeDefs defs;
  for (int i = 0; i < names.Count(); ++i) {
    const UnicodeString name = names[i];
    const UnicodeString label = i < labels.Count() ? labels[i] : UnicodeString();
    // GetClasses returns the kind and also fills the two class lists that the loop below reads, so
    // it has to run for every module before its classes are added.
    const auto kind = EClassKind(definitions->GetClasses(&classNames, &classLabels, name));
    // Holds the module until it is added to the lists. A duplicate, or an exception from one of
    // the steps below, deletes it here.
    std::unique_ptr<AUrModule> module(CreateModule(name, label, kind));
    if (!module) continue;
    module->RegisterModule();
    if (kind != ckObjectClasses) {
      definitions->GetPrivileges(defs, name);
      // A module of another type than its kind suggests is still added, but gets no privileges or
      // classes from the definitions.
      if (auto* table = dynamic_cast<AUrTableModule*>(module.get())) table->InitModule(defs);
    } else if (auto* objects = dynamic_cast<AUrObjectModule*>(module.get())) {
      for (int j = 0; j < classNames.Count(); ++j) {
        definitions->GetPrivileges(defs, name, classNames[j]);
        objects->AddClass(classNames[j], j < classLabels.Count() ? classLabels[j] : UnicodeString(), defs);
      }
    }
    // Compares the name the module carries, not the one in the definitions. With
    // SALES,TABLES,SALES the third module is built completely and then deleted, which leaves two.
    if (fIndex.count(module->Name)) continue;
    AUrModule* added = module.release();
    // fModules keeps the order and owns the modules. fIndex points to the same objects for the
    // lookup by name and must not delete them.
    fModules.push_back(added);
    fIndex[added->Name] = added;
  }
}

void AUserRights::ClearObjects() {
  for (AUrModule* module : fModules) module->ClearObjects();
}

AUrModule* AUserRights::GetModule(const UnicodeString& name) const {
  auto it = fIndex.find(name);
  return it == fIndex.end() ? nullptr : it->second;
}

namespace {
void FillModules(TStrings* list, const UTL::GSimpleVector<AUrModule*>& modules, bool labels) {
  BTL::CStringsUpdate update(list);
  list->Clear();
  // The object slot holds an AUrModule pointer under another type. A reader has to cast it back
  // before use, and the list must not outlive the modules.
  for (AUrModule* m : modules) list->AddObject(labels ? m->Label : m->Name, reinterpret_cast<System::TObject*>(m));
}
}  // namespace

void AUserRights::GetModuleNames(TStrings* list) const { FillModules(list, fModules, false); }

void AUserRights::GetModuleLabels(TStrings* list) const { FillModules(list, fModules, true); }

int AUserRights::GetPrivilegeNo(const UnicodeString& module, const UnicodeString& className,
                                const UnicodeString& privilegeName) const {
  const AUrModule* m = GetModule(module);
  return m ? m->GetPrivilegeNo(className, privilegeName) : -1;
}

void AUserRights::SetUser(const CUrUser& user) {
  // The comparison covers the login fields only. A record that differs just in a field such as
  // Remark counts as equal, and fUser then keeps its old value.
  if (user == fUser) return;
  const CUrUser old = fUser;
  fUser = user;
  // The objects go before DoUserChanged is called, so a check made inside that method already
  // loads for the new user.
  ClearObjects();
  DoUserChanged(old, fUser);
}

// Null leaves the verdict in granted: true for the built-in model or an administrator, false for
// anyone else. For a known module granted is false and has no meaning, because the module decides
// alone, also for administrators.
const AUrModule* AUserRights::ModuleFor(const CPrivilege& p, bool& granted) const {
  const AUrModule* module = GetModule(p.ModuleName);
  granted = !module && (fGrantsUnknown || fUser.BelongsToAddminGroup());
  return module;
}

bool AUserRights::HasPrivilege(const CPrivilege& p) const {
  bool granted;
  const AUrModule* module = ModuleFor(p, granted);
  return module ? module->HasPrivilege(p) : granted;
}

bool AUserRights::HasPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                               int ownerUserNo) const {
  return HasPrivilege(CPrivilege(module, className, privilegeNo, ownerUserNo));
}

bool AUserRights::HasPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                               Data::Db::TDataSet* dataSet) const {
  // The owner is read from the data set's current record while the CPrivilege is built, so a later
  // move of the cursor does not change this check.
  return HasPrivilege(CPrivilege(module, className, privilegeNo, dataSet));
}

bool AUserRights::HasPrivilegeX(const CPrivilege& p) const {
  bool granted;
  const AUrModule* module = ModuleFor(p, granted);
  return module ? module->HasPrivilegeX(p) : granted;
}

bool AUserRights::HasPrivilegeX(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                                int ownerUserNo) const {
  return HasPrivilegeX(CPrivilege(module, className, privilegeNo, ownerUserNo));
}

void AUserRights::CheckPrivilege(const CPrivilege& p) const {
  bool granted;
  const AUrModule* module = ModuleFor(p, granted);
  if (module) return module->CheckPrivilege(p);
  if (!granted) throw XPrivilege(p);
}

void AUserRights::CheckPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                                 int ownerUserNo) const {
  CheckPrivilege(CPrivilege(module, className, privilegeNo, ownerUserNo));
}

void AUserRights::CheckPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                                 Data::Db::TDataSet* dataSet) const {
  CheckPrivilege(CPrivilege(module, className, privilegeNo, dataSet));
}

bool AUserRights::RefusalDialog(const CPrivilege& p, ERefusalDlgType type, int helpContext) const {
  bool granted;
  const AUrModule* module = ModuleFor(p, granted);
  if (module) return module->RefusalDialog(p, type, helpContext);
  if (granted) return true;
  using namespace Vcl::Dialogs;
  // Without a module there is no refusal text or help number to look up, so a general message is
  // shown with the caller's helpContext as it is. The cast needs ERefusalDlgType to keep the same
  // values as TMsgDlgType.
  MessageDlg(UnknownPrivilegeMessage(p), TMsgDlgType(type), TMsgDlgButtons() << mbOK, helpContext);
  return false;
}

bool AUserRights::RefusalDialog(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                                int ownerUserNo, ERefusalDlgType type, int helpContext) const {
  return RefusalDialog(CPrivilege(module, className, privilegeNo, ownerUserNo), type, helpContext);
}

bool AUserRights::RefusalDialog(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                                Data::Db::TDataSet* dataSet, ERefusalDlgType type, int helpContext) const {
  return RefusalDialog(CPrivilege(module, className, privilegeNo, dataSet), type, helpContext);
}

}  // namespace UR
