// The test recorder of the maintenance functions.
#include "db/access/Udac_maintenance.h"

namespace UDAC {

namespace {

TMaintenanceRecorder& Recorder() {
  static TMaintenanceRecorder recorder;
  return recorder;
}

}  // namespace

void SetMaintenanceRecorder(TMaintenanceRecorder recorder) { Recorder() = std::move(recorder); }

bool RecordMaintenanceCall(TUniConnection* c, const UnicodeString& call, System::Variant* result) {
  if (!Recorder()) return false;
  System::Variant v = Recorder()(c, call);
  if (result) *result = v;
  return true;
}

}  // namespace UDAC
