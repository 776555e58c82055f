// The hand-shake (FUNDA), the database definition export (FUNDA_RO) and the stored host
// interface through which every host call is made.
#pragma once

#include <type_traits>

#include "host/Aw_hostabi.h"

extern "C" {
// Body: AW::Handshake.
__attribute__((visibility("default"))) void FUNDA(HostInterface* host);
// Writes the add-in's database definition number at byte 40 of the record; nothing else.
__attribute__((visibility("default"))) void FUNDA_RO(void* record);
}
// The host calls both through the interface's types.
static_assert(std::is_same_v<decltype(&FUNDA), AW::PFN_FUNDA>);
static_assert(std::is_same_v<decltype(&FUNDA_RO), AW::PFN_FUNDA_RO>);

namespace AW {

// Version check, record stored, add-in linked, queued classes sent.
void Handshake(HostInterface* host);

// The add-in detaches ("BeforeDelete", or its add-in object goes): GetHostInterface answers
// null (the record still serves calls while the host takes the add-in's objects down), the
// classes and form classes sent go back into their queues for the host it attaches to next,
// and the process-wide caches are dropped.
void Detach();

// The record of the last accepted hand-shake; null before and after Detach.
HostInterface* GetHostInterface();
// The host context of the stored record; raises "host not connected" before a hand-shake.
int32_t HostContext();
// The host's GetFunction; raises "host not connected" before an accepted hand-shake.
void* HostGetFunction(const char* className, const char* methodName);

// The add-in function table (entry 0: KW::GetFunction).
AddInFunctionTable* GetAddInFunctionTable();

}  // namespace AW
