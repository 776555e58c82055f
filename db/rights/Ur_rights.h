// The root of the rights model: the modules, the current user and the checks. One instance
// is current, process wide; without one a built-in model without modules grants every
// check. An application model refuses what it does not know: a module it has not
// registered, a class its module lacks, a class that gets no object.
#pragma once

#include <map>

#include "base/Utl_sv_simplevector.h"
#include "db/rights/Ur_module.h"
#include "db/rights/Ur_user.h"

namespace UR {

class AUserRights {
 public:
  // Becomes the current instance when there is none.
  AUserRights();
  // Never becomes the current instance.
  explicit AUserRights(bool);
  virtual ~AUserRights();
  AUserRights(const AUserRights&) = delete;
  AUserRights& operator=(const AUserRights&) = delete;

  // Creates (does not register) the module of one definition: an AUrObjectModule for kind
  // 0, an AUrTableModule otherwise. Null leaves the definition out.
  virtual AUrModule* CreateModule(const UnicodeString& name, const UnicodeString& label, EClassKind kind);
  // After the user changed.
  virtual void DoUserChanged(const CUrUser& oldUser, const CUrUser& newUser);

  // The current instance, or the built-in one; never null.
  static AUserRights* Get();
  // Null is allowed (Get then gives the built-in instance).
  static AUserRights* Set(AUserRights* rights);
  static UnicodeString GetUserName() { return Get()->getUser().UserName; }

  // Builds and registers the modules of the definitions; a module whose name is taken is
  // deleted (the first keeps the name).
  void InitUserRights(CUrDefinitions* definitions);
  // Privileges load again on the next check.
  void ClearObjects();

  int getCount() const { return int(fModules.size()); }
  AUrModule* getModule(int index) const { return fModules[unsigned(index)]; }
  AUrModule* GetModule(const UnicodeString& name) const;
  void GetModuleNames(TStrings* list) const;
  void GetModuleLabels(TStrings* list) const;
  // -1 when the module or class is unknown.
  int GetPrivilegeNo(const UnicodeString& module, const UnicodeString& className,
                     const UnicodeString& privilegeName) const;

  const CUrUser& getUser() const { return fUser; }
  // Any other record drops the loaded objects (they were loaded for the previous user),
  // then DoUserChanged; an equal record changes nothing.
  void SetUser(const CUrUser& user);
  void setUser(const CUrUser* user) { SetUser(*user); }

  bool HasPrivilege(const CPrivilege& privilege) const;
  bool HasPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                    int ownerUserNo) const;
  bool HasPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                    Data::Db::TDataSet* dataSet) const;
  bool HasPrivilegeX(const CPrivilege& privilege) const;
  bool HasPrivilegeX(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                     int ownerUserNo) const;
  // Raises XPrivilege when refused.
  void CheckPrivilege(const CPrivilege& privilege) const;
  void CheckPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                      int ownerUserNo) const;
  void CheckPrivilege(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                      Data::Db::TDataSet* dataSet) const;
  // Shows the refusal message when refused; returns whether the privilege is held.
  bool RefusalDialog(const CPrivilege& privilege, ERefusalDlgType type, int helpContext) const;
  bool RefusalDialog(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                     int ownerUserNo, ERefusalDlgType type, int helpContext) const;
  bool RefusalDialog(const UnicodeString& module, const UnicodeString& className, int privilegeNo,
                     Data::Db::TDataSet* dataSet, ERefusalDlgType type, int helpContext) const;

 protected:
  // The built-in model grants what it does not know.
  bool fGrantsUnknown = false;

 private:
  // The module of the privilege, or null when this model grants it unchecked.
  const AUrModule* ModuleFor(const CPrivilege& privilege, bool& granted) const;

  UTL::GSimpleVector<AUrModule*> fModules;
  std::map<UnicodeString, AUrModule*> fIndex;
  CUrUser fUser;

  static AUserRights* smUserRights;
};

// The built-in model: no modules, every check granted.
class CDefaultUserRights : public AUserRights {
 public:
  CDefaultUserRights() : AUserRights(true) { fGrantsUnknown = true; }
  AUrModule* CreateModule(const UnicodeString&, const UnicodeString&, EClassKind) override { return nullptr; }
};

}  // namespace UR
