// Test hooks of the stand-in host: faults a test can arm before it runs an add-in command.
// Saves are counted from 1 at every "_ARoObject" "Save" of a record; the counter and the
// armed faults stay until Reset.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace Tavero {

struct HostTestHooks {
  int Saves = 0;               // record saves seen since Reset
  int KillAtSave = 0;          // the k-th save kills the process (SIGKILL) before it stores
  int ErrorAtSave = 0;         // the k-th save records a host error (RecordHostError) ...
  bool ErrorThrows = false;    // ... and then fails with an exception outside Exception's family
  int DupCurTreeFailures = 0;  // the next n tree copies make none (answer 0)
  // A privilege of one class and kind withdrawn, as when the rights change while an import
  // runs: from now on (Withdrawn) or once this many saves were seen (0: never).
  int WithdrawClass = 0;
  int WithdrawKind = 0;
  bool Withdrawn = false;
  int WithdrawAfterSaves = 0;
  bool ErrorRecords = true;    // the error at ErrorAtSave is recorded for "GetLastError"

  void Reset() { *this = HostTestHooks(); }
};

HostTestHooks& TestHooks();

// The error the host's "CAddIn" "GetLastError" and "GetLastErrorMessage" report from now on
// (code 0 clears it).
void RecordHostError(int32_t code, const System::UnicodeString& message);

// Called by the record functions before a save stores anything.
void BeforeRecordSave();
// True when the hooks want this tree copy to fail (and count it).
bool DupCurTreeShouldFail();
// True when the hooks withdrew this privilege.
bool PrivilegeWithdrawn(int classNo, int kind);

}  // namespace Tavero
