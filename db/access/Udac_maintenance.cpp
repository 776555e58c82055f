#include "db/access/Udac_maintenance.h"

namespace UDAC {

namespace {

TMaintenanceRecorder& Recorder() {
  static TMaintenanceRecorder recorder;
  return recorder;
}

UnicodeString B(bool v) { return v ? u"true" : u"false"; }

System::Variant Run(TUniConnection* c, const UnicodeString& call) {
  System::Variant result;
  if (RecordMaintenanceCall(c, call, &result)) return result;
  const int p = call.Pos(u"(");
  throw Data::Db::EDatabaseError(call.SubString(1, p - 1) + u" is not available");
}

}  // namespace

void SetMaintenanceRecorder(TMaintenanceRecorder recorder) { Recorder() = std::move(recorder); }

bool RecordMaintenanceCall(TUniConnection* c, const UnicodeString& call, System::Variant* result) {
  if (!Recorder()) return false;
  System::Variant v = Recorder()(c, call);
  if (result) *result = v;
  return true;
}

bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table) {
  return bool(Run(c, u"IsMsTableEmpty(" + table + u")"));
}
void ClearMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  Run(c, u"ClearMsTable(" + table + u", " + keyField + u", " + B(skipSpecialKeys) + u")");
}
void ActivateMsIndexes(TUniConnection* c, bool active) { Run(c, u"ActivateMsIndexes(" + B(active) + u")"); }
void ActivateMsTriggers(TUniConnection* c, bool active) { Run(c, u"ActivateMsTriggers(" + B(active) + u")"); }

}  // namespace UDAC
