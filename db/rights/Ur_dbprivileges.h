// The database library's own questions to the current rights model, all in module "GLOBAL":
// general privileges (class "DB"), saved filters ("DBFILTER") and replicated data ("RPLI").
// Without an application model every one is granted.
#pragma once

#include "db/rights/Ur_privilege.h"

namespace UR {
class AUserRights;
}

namespace DB {

using System::UnicodeString;

// Class "DB": the values are the application's.
enum EDbPrivilege : int {};
// Class "DBFILTER".
enum EDbFilterPrivilege : int { dbfEditFilter = 0, dbfSaveFilter = 1, dbfDeleteFilter = 2, dbfRenameFilter = 3 };
// Class "RPLI".
enum ERpliPrivilege : int { rpliDeleteReplicatedRecord = 3 };

int GetCurUserNo();
UnicodeString GetCurUserName();

bool HasDbPrivilege(EDbPrivilege p);
// The Check forms raise UR::XPrivilege when refused.
void CheckDbPrivilege(EDbPrivilege p);
void CheckDbPrivilege(UR::AUserRights& rights, EDbPrivilege p);
// Shows the refusal when refused; returns whether the privilege is held.
bool DbRefusalDialog(EDbPrivilege p, UR::ERefusalDlgType type);
// ownerUserNo: the saved filter's owner, who gets the owner rights of "DBFILTER".
void CheckDbFilterPrivilege(EDbFilterPrivilege p, int ownerUserNo);
bool HasRpliPrivilege(ERpliPrivilege p);
void CheckRpliPrivilege(ERpliPrivilege p);

}  // namespace DB
