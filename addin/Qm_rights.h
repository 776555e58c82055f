// User rights: global rights through the host's user-rights object, privileges per host
// table through the host database. The checks keep no state and show nothing, except
// CheckImportRights, which lists the missing privileges to the user.
#pragma once

#include "host/ro/Aw_rodatabase.h"

namespace QUORV_M {

using System::UnicodeString;

// Privilege kinds of the host, passed unchanged.
enum EHostPrivilege { kPrivCreate = 1, kPrivEdit = 2, kPrivImport = 5 };

// "GLOBAL" "DB" 5, "GLOBAL" "DB" 6, "GLOBAL" "EIS_TESTING" 0 (fourth argument -1).
bool HasImportRight();
bool HasExportRight();
bool HasTestingRight();

bool HasCreatePrivilege(QHRO::EClass cls, AW::CRoDatabase* database);
bool HasEditPrivilege(QHRO::EClass cls, AW::CRoDatabase* database);
bool HasImportPrivilege(QHRO::EClass cls, AW::CRoDatabase* database);

// True when granted (message empty); otherwise false with the table's text for the kind,
// empty where the table has none.
bool CheckCreatePrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database);
bool CheckEditPrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database);
bool CheckImportPrivilege(QHRO::EClass cls, UnicodeString& message, AW::CRoDatabase* database);

// Every table the import writes, create, edit and import in turn. True when all are
// granted; otherwise false, and the missing privileges that have a text are listed in an
// information box first.
bool CheckImportRights(AW::CRoDatabase* database);

// The tables CheckImportRights asks, in its order, with their message ids (0: none).
struct CImportTableRights {
  int ClassNo;
  int CreateId;
  int EditId;
  int ImportId;
};
extern const CImportTableRights kImportTableRights[19];

// Text ids of the box of missing rights: its head and its foot.
constexpr int kIDS_RightsMissingHead = 600020090;
constexpr int kIDS_RightsMissingFoot = 600020091;

}  // namespace QUORV_M
