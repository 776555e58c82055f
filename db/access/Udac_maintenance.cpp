// The test recorder of the maintenance functions.
#include "db/access/Udac_maintenance.h"

#include "db/access/Udac_sql.h"
#include "db/access/Udac_transaction.h"

namespace UDAC {

namespace {

// The function-local static is built on the first call, so a recorder can be installed at any
// time. It starts out empty, and no lock guards it.
TMaintenanceRecorder& Recorder() {
  static TMaintenanceRecorder recorder;
  return recorder;
}

}  // namespace

void SetMaintenanceRecorder(TMaintenanceRecorder recorder) { Recorder() = std::move(recorder); }

// Callers test the optional, not the Variant inside: a recorder that answers false has still taken
// the call.
std::optional<System::Variant> RecordMaintenanceCall(TUniConnection* c, const UnicodeString& call) {
  if (!Recorder()) return std::nullopt;
  return Recorder()(c, call);
}

UnicodeString MaintenanceTableCall(const char16_t* name, const UnicodeString& table, const UnicodeString& keyField,
                                   bool skipSpecialKeys) {
  return name + (u"(" + table + u", " + keyField + u", " + (skipSpecialKeys ? u"true" : u"false") + u")");
}

void CheckMaintenanceTableNames(const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  CheckPlainSqlName(table);
  // The key field reaches a statement only with the filter on, so an empty one passes otherwise.
  if (skipSpecialKeys) CheckPlainSqlName(keyField);
}

int64_t CountInOwnTransaction(TUniConnection* c, const UnicodeString& countSql) {
  CTransaction t(c, true);
  int64_t count = 0;
  {
    // The inner block closes the cursor before the commit.
    CCursor cursor(c);
    if (cursor.OpenSQL(countSql)) count = cursor.getField(0)->AsLargeInt();
  }
  t.Commit();
  return count;
}

}  // namespace UDAC
