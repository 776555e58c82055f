/*
 * Keeps one process-wide set of armed faults and answers from it when a save, a tree copy or a
 * privilege check should fail. BeforeRecordSave advances the save counter that PrivilegeWithdrawn
 * also reads, so one sequence of saves can drive both.
 */
#include "tavero/Host_testhooks.h"

#include <csignal>
#include <stdexcept>

#include "tavero/Host.h"

namespace Tavero {

HostTestHooks& TestHooks() {
  static HostTestHooks hooks;
  return hooks;
}

void RecordHostError(int32_t code, const System::UnicodeString& message) {
  CHost& host = CHost::Current();
  host.LastError = code;
  host.LastErrorMessage = code != 0 ? message : System::UnicodeString();
  host.LastIBErrCode = 0;
}

void BeforeRecordSave() {
  HostTestHooks& hooks = TestHooks();
  ++hooks.Saves;
  if (hooks.KillAtSave != 0 && hooks.Saves == hooks.KillAtSave) std::raise(SIGKILL);
  if (hooks.ErrorAtSave != 0 && hooks.Saves == hooks.ErrorAtSave) {
    if (hooks.ErrorRecords)
      RecordHostError(1, u"Host test error at save " + System::UnicodeString(std::to_string(hooks.Saves).c_str()));
    if (hooks.ErrorThrows) throw std::runtime_error("host test fault");
  }
}

bool DupCurTreeShouldFail() {
  HostTestHooks& hooks = TestHooks();
  if (hooks.DupCurTreeFailures <= 0) return false;
  --hooks.DupCurTreeFailures;
  return true;
}

bool PrivilegeWithdrawn(int classNo, int kind) {
  const HostTestHooks& hooks = TestHooks();
  // With WithdrawAfterSaves = 2 the privilege is gone once the second save is counted, before that
  // save stores anything.
  const bool armed = hooks.Withdrawn || (hooks.WithdrawAfterSaves > 0 && hooks.Saves >= hooks.WithdrawAfterSaves);
  return armed && classNo == hooks.WithdrawClass && kind == hooks.WithdrawKind;
}

}  // namespace Tavero
