#include "db/rights/Ur_dbprivileges.h"

#include "db/rights/Ur_rights.h"

namespace DB {

using UR::AUserRights;

namespace {
constexpr const char16_t* kGlobal = u"GLOBAL";
}

int GetCurUserNo() { return UR::CUrUser::CurUserNo(); }

UnicodeString GetCurUserName() { return UR::CUrUser::CurUser()->UserName; }

bool HasDbPrivilege(EDbPrivilege p) { return AUserRights::Get()->HasPrivilege(kGlobal, u"DB", int(p), -1); }

void CheckDbPrivilege(EDbPrivilege p) { CheckDbPrivilege(*AUserRights::Get(), p); }

void CheckDbPrivilege(AUserRights& rights, EDbPrivilege p) { rights.CheckPrivilege(kGlobal, u"DB", int(p), -1); }

bool DbRefusalDialog(EDbPrivilege p, UR::ERefusalDlgType type) {
  // -1: no record owner, as HasDbPrivilege asks.
  return AUserRights::Get()->RefusalDialog(kGlobal, u"DB", int(p), -1, type, 0);
}

void CheckDbFilterPrivilege(EDbFilterPrivilege p, int ownerUserNo) {
  AUserRights::Get()->CheckPrivilege(kGlobal, u"DBFILTER", int(p), ownerUserNo);
}

bool HasRpliPrivilege(ERpliPrivilege p) { return AUserRights::Get()->HasPrivilege(kGlobal, u"RPLI", int(p), -1); }

void CheckRpliPrivilege(ERpliPrivilege p) { AUserRights::Get()->CheckPrivilege(kGlobal, u"RPLI", int(p), -1); }

}  // namespace DB
