#include "host/Aw_streams.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "host/Aw_handshake.h"
#include "host/Aw_hostproxy.h"
#include "host/Aw_registerclass.h"
#include "host/Kw_functionexportmap.h"

namespace AW {

AObject::~AObject() noexcept(false) {
  static THostFunction<"AObject", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

void AObject::Write(BTL::COutStream&) {}

void AObject::Read(BTL::CInStream&) {}

// ---------------------------------------------------------------------------
AStdStreambuf::pos_type AStdStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode mode) {
  static THostFunction<"AStdStreambuf", "seekoff"> fn;
  auto call = fn.Required();
  // The host stands after a character still waiting here: count from the reader's place.
  if (direction == std::ios_base::cur) offset -= egptr() - gptr();
  setg(eback(), egptr(), egptr());
  return pos_type(off_type(call(FLink, int32_t(offset), int32_t(direction), int32_t(mode))));
}

AStdStreambuf::pos_type AStdStreambuf::seekpos(pos_type position, std::ios_base::openmode mode) {
  static THostFunction<"AStdStreambuf", "seekpos"> fn;
  auto call = fn.Required();
  setg(eback(), egptr(), egptr());
  return pos_type(off_type(call(FLink, int32_t(off_type(position)), int32_t(mode))));
}

CStdInStreambuf::CStdInStreambuf(int32_t link) : AStdStreambuf(link) { setg(FBuffer, FBuffer + 1, FBuffer + 1); }

CStdInStreambuf::int_type CStdInStreambuf::underflow() {
  static THostFunction<"AStdStreambuf", "read"> fn;
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  auto call = fn.Required();
  int32_t got = call(FLink, FBuffer, 1);
  got = std::clamp(got, 0, 1);
  setg(FBuffer, FBuffer, FBuffer + got);
  if (got == 0) return traits_type::eof();
  return traits_type::to_int_type(FBuffer[0]);
}

std::streamsize CStdInStreambuf::xsgetn(char_type* target, std::streamsize count) {
  static THostFunction<"AStdStreambuf", "read"> fn;
  if (count <= 0) return 0;
  std::streamsize done = 0;
  // First what underflow holds.
  std::streamsize waiting = std::min<std::streamsize>(egptr() - gptr(), count);
  if (waiting > 0) {
    std::memcpy(target, gptr(), size_t(waiting));
    gbump(int(waiting));
    done = waiting;
  }
  if (done == count) return done;
  auto call = fn.Required();
  int32_t want = int32_t(std::min<std::streamsize>(count - done, INT32_MAX));
  int32_t got = call(FLink, target + done, want);
  return done + std::clamp(got, 0, want);
}

// ---------------------------------------------------------------------------
CStdTransferInStream::CStdTransferInStream(int32_t handle, int createFlag) : CStdInStream(0), FHandle(handle) {
  static THostFunction<"CStdTransferInStream", "NewLink"> newLink;
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CTransfers::CTransfers(int32_t handle, int createFlag) : FHandle(handle) {
  static THostFunction<"CTransfers", "NewLink"> newLink;
  if (createFlag == 1 && handle == 0) FHandle = LinkNew(newLink, this);
}

CTransfers::~CTransfers() noexcept(false) {
  static THostFunction<"CTransfers", "DelLink"> delLink;
  ReleaseLink(delLink, FHandle);
}

// ---------------------------------------------------------------------------
namespace {

int32_t ObjectGetAddInCID(void* obj) {
  return GuardEntry<int32_t>(0, [&] {
    HostInterface* host = GetHostInterface();
    if (!host) throw System::Sysutils::Exception(u"host not connected");
    return host->HostFunctions->GetAddInCID(host, static_cast<AObject*>(obj)->TypeName());
  });
}

void ObjectWrite(void* obj, TStream* stream) {
  GuardEntry([&] {
    CVclOutStream out(stream);
    static_cast<AObject*>(obj)->Write(out);
  });
}

void ObjectRead(void* obj, TStream* stream) {
  GuardEntry([&] {
    CVclInStream in(stream);
    static_cast<AObject*>(obj)->Read(in);
  });
}

int32_t TransferSetStreambufLink(void* obj, int32_t link) {
  static_cast<CStdTransferInStream*>(obj)->SetLink(link);
  return link;
}

[[maybe_unused]] const bool kRegistered = [] {
  KW::RegisterFunction<"AObject", "DelObject">(&DelObjectEntry<AObject>);
  KW::RegisterFunction<"AObject", "GetAddInCID">(&ObjectGetAddInCID);
  KW::RegisterFunction<"AObject", "Write">(&ObjectWrite);
  KW::RegisterFunction<"AObject", "Read">(&ObjectRead);
  KW::RegisterFunction<"CStdTransferInStream", "DelObject">(&DelObjectEntry<CStdTransferInStream>);
  KW::RegisterFunction<"CStdTransferInStream", "NewObject">(&NewObjectEntry<CStdTransferInStream>);
  KW::RegisterFunction<"CStdTransferInStream", "SetStreambufLink">(&TransferSetStreambufLink);
  KW::RegisterFunction<"CTransfers", "DelObject">(&DelObjectEntry<CTransfers>);
  KW::RegisterFunction<"CTransfers", "NewObject">(&NewObjectEntry<CTransfers>);
  RegisterClass("AW::CStdTransferInStream", &FactoryOf<CStdTransferInStream>);
  RegisterClass("AW::CTransfers", &FactoryOf<CTransfers>);
  return true;
}();

}  // namespace

}  // namespace AW
