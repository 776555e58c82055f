#include "db/access/Udac_maintenance.h"

namespace UDAC {

namespace {

TMaintenanceRecorder& Recorder() {
  static TMaintenanceRecorder recorder;
  return recorder;
}

UnicodeString B(bool v) { return v ? u"true" : u"false"; }

System::Variant Run(TUniConnection* c, const UnicodeString& call) {
  if (!Recorder()) {
    const int p = call.Pos(u"(");
    throw Data::Db::EDatabaseError(call.SubString(1, p - 1) + u" is not available");
  }
  return Recorder()(c, call);
}

}  // namespace

void SetMaintenanceRecorder(TMaintenanceRecorder recorder) { Recorder() = std::move(recorder); }

bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table) {
  return bool(Run(c, u"IsFbTableEmpty(" + table + u")"));
}
void ClearFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  Run(c, u"ClearFbTable(" + table + u", " + keyField + u", " + B(skipSpecialKeys) + u")");
}
int CountFbAttachments(TUniConnection* c) { return int(Run(c, u"CountFbAttachments()")); }
void SetFbStatisticsIndex(TUniConnection* c, const UnicodeString& index) {
  Run(c, u"SetFbStatisticsIndex(" + index + u")");
}
void SetFbStatisticsIndexes(TUniConnection* c) { Run(c, u"SetFbStatisticsIndexes()"); }
void ActivateFbIndex(TUniConnection* c, const UnicodeString& index, bool active) {
  Run(c, u"ActivateFbIndex(" + index + u", " + B(active) + u")");
}
void ActivateFbIndexes(TUniConnection* c, bool active) { Run(c, u"ActivateFbIndexes(" + B(active) + u")"); }
void RecreateFbIndex(TUniConnection* c, const UnicodeString& index) { Run(c, u"RecreateFbIndex(" + index + u")"); }
void RecreateFbIndexes(TUniConnection* c) { Run(c, u"RecreateFbIndexes()"); }
void RecreateFbIndexes2(TUniConnection* c) { Run(c, u"RecreateFbIndexes2()"); }
void ActivateFbTriggers(TUniConnection* c, bool active) { Run(c, u"ActivateFbTriggers(" + B(active) + u")"); }

bool IsMsTableEmpty(TUniConnection* c, const UnicodeString& table) {
  return bool(Run(c, u"IsMsTableEmpty(" + table + u")"));
}
void ClearMsTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  Run(c, u"ClearMsTable(" + table + u", " + keyField + u", " + B(skipSpecialKeys) + u")");
}
void ActivateMsIndexes(TUniConnection* c, bool active) { Run(c, u"ActivateMsIndexes(" + B(active) + u")"); }
void ActivateMsTriggers(TUniConnection* c, bool active) { Run(c, u"ActivateMsTriggers(" + B(active) + u")"); }

}  // namespace UDAC
