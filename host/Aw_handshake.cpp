/*
 * Accepts the host's record when the host attaches, writes the add-in's name and version into it
 * and has the queued classes sent. Two pieces of state last between calls: the record and a flag
 * for being attached. Detach clears only the flag, so HostContext and HostGetFunction, which read
 * the record directly, go on working during the takedown.
 */
#include "host/Aw_handshake.h"

#include <cstring>

#include "host/Aw_addin.h"
#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"
#include "platform/rtl/Rtl_processcache.h"

namespace AW {

namespace {

HostInterface*& StoredHost() {
  static HostInterface* host = nullptr;
  return host;
}

void* AddInGetFunction(const char* className, const char* methodName) {
  return KW::GetFunction(className, methodName);
}

}  // namespace

AddInFunctionTable* GetAddInFunctionTable() {
  static AddInFunctionTable table{&AddInGetFunction};
  return &table;
}

namespace {
// Filled at load, before any host call.
[[maybe_unused]] const AddInFunctionTable* const kTableAtLoad = GetAddInFunctionTable();
}  // namespace

namespace {

// False after Detach. The record stays for the calls the add-in's objects still make while
// the host takes them down.
bool& Attached() {
  static bool attached = false;
  return attached;
}

}  // namespace

HostInterface* GetHostInterface() { return Attached() ? StoredHost() : nullptr; }

void Detach() {
  Attached() = false;
  RequeueRegisteredClasses();
  RequeueFormClasses();
  System::ProcessCaches::Drop();
}

int32_t HostContext() {
  HostInterface* host = StoredHost();
  if (!host) throw System::Sysutils::Exception(u"host not connected");
  return host->HostContext;
}

void* HostGetFunction(const char* className, const char* methodName) {
  HostInterface* host = StoredHost();
  if (!host || !host->HostFunctions || !host->HostFunctions->GetFunction)
    throw System::Sysutils::Exception(u"host not connected");
  return host->HostFunctions->GetFunction(className, methodName);
}

void Handshake(HostInterface* host) {
  if (!host || !host->HostFunctions) return;
  // An answer of 0 refuses the version; an earlier record and the caches then stay as they were.
  if (host->HostFunctions->CheckVersion(kHandshakeMagic, kInterfaceVersion) == 0) return;
  // A new attachment: nothing cached of an earlier host or installation is kept.
  System::ProcessCaches::Drop();
  StoredHost() = host;
  Attached() = true;
  AAddIn* addIn = GetCurrentAddIn();
  // Without an add-in object the record is already stored, but nothing is written into it.
  if (!addIn) return;
  host->Magic = kHandshakeMagic;
  host->InterfaceVersion = kInterfaceVersion;
  host->AddInName = addIn->GetAddInName();
  // The classes go out only if Connect succeeds; AfterHandshake runs either way.
  if (addIn->Connect(host)) RegisterClasses(host);
  addIn->AfterHandshake();
}

}  // namespace AW

extern "C" void FUNDA(HostInterface* host) {
  AW::GuardEntry([&] { AW::Handshake(host); });
}

extern "C" void FUNDA_RO(void* record) {
  if (!record) return;
  const int32_t value = AW::kAddInDBDefNo;
  // Copied bytewise, as the record is untyped; bytes 40 to 43 change.
  std::memcpy(static_cast<char*>(record) + AW::kAddInDBDefNoOffset, &value, sizeof value);
}
