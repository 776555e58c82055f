/*
 * Keeps byte buffers under link numbers and lets an add-in seek and read in them through functions
 * entered in the host's function table. Installing ties the one process-wide set of buffers to a
 * host and empties it. Each stream call is logged, then fetches that set, which is refused unless
 * the bound host is the current one, and then looks up the link.
 */
#include "tavero/Host_streams.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/Aw_streams.h"
#include "platform/rtl/Rtl_exception.h"
#include "tavero/Host.h"

namespace Tavero {

// Links count upwards and are not reused after Remove, so a stale link raises instead of reaching
// a newer buffer.
int32_t HostStreambufs::Add(std::string bytes) {
  const int32_t link = next_++;
  buffers_[link] = Buffer{std::move(bytes), 0};
  return link;
}

void HostStreambufs::Remove(int32_t link) {
  // Called only for its exception: erase alone would silently accept an unknown link.
  At(link);
  buffers_.erase(link);
}

HostStreambufs::Buffer& HostStreambufs::At(int32_t link) {
  auto it = buffers_.find(link);
  if (it == buffers_.end())
    throw System::Sysutils::Exception(u"Unknown stream buffer " + System::UnicodeString(std::to_string(link).c_str()));
  return it->second;
}

// The lookup changes nothing, so the cast lets both overloads share one search and one error.
const HostStreambufs::Buffer& HostStreambufs::At(int32_t link) const {
  return const_cast<HostStreambufs*>(this)->At(link);
}

int32_t HostStreambufs::Position(int32_t link) const { return At(link).position; }

int32_t HostStreambufs::SeekOff(int32_t link, int32_t offset, int32_t direction) {
  Buffer& b = At(link);
  // Computed in 64 bits, so adding a large offset can't overflow. A direction other than 0 or 1
  // takes the end here, and the next line turns away those that aren't 2.
  int64_t base = direction == 0 ? 0 : direction == 1 ? b.position : int64_t(b.bytes.size());
  if (direction < 0 || direction > 2) return -1;
  int64_t target = base + offset;
  // The end itself is a valid target: with 10 bytes, direction 2 and offset 0 give 10, while
  // offset 1 gives -1.
  if (target < 0 || target > int64_t(b.bytes.size())) return -1;
  b.position = int32_t(target);
  return b.position;
}

int32_t HostStreambufs::SeekPos(int32_t link, int32_t position) { return SeekOff(link, position, 0); }

int32_t HostStreambufs::Read(int32_t link, char* target, int32_t count) {
  Buffer& b = At(link);
  if (count <= 0) return 0;
  // SeekOff keeps the position within the bytes, so this is never negative. With 10 bytes,
  // position 7 and count 5, it delivers 3, and the next read delivers 0.
  int32_t n = int32_t(std::min<int64_t>(count, int64_t(b.bytes.size()) - b.position));
  if (n > 0) std::memcpy(target, b.bytes.data() + b.position, size_t(n));
  b.position += n;
  return n;
}

// ---------------------------------------------------------------------------
// The host's "AStdStreambuf" functions, transfer streams and transfers.
namespace {

// The host pointer serves only to recognise the owner of the buffers; it is compared and not
// dereferenced.
struct StreamState {
  CHost* host = nullptr;
  HostStreambufs buffers;
};

StreamState& TheStreams() {
  static StreamState state;
  return state;
}

// The mode is logged but has no effect on the seek.
int32_t SeekOff(int32_t link, int32_t offset, int32_t direction, int32_t mode) {
  LogCall("AStdStreambuf.seekoff", {link, offset, direction, mode});
  return CurrentStreambufs().SeekOff(link, offset, direction);
}

int32_t SeekPos(int32_t link, int32_t position, int32_t mode) {
  LogCall("AStdStreambuf.seekpos", {link, position, mode});
  return CurrentStreambufs().SeekPos(link, position);
}

int32_t Read(int32_t link, char* target, int32_t count) {
  LogCall("AStdStreambuf.read", {link, count});
  // A null target passes when nothing is asked for; the read then returns 0 for a known link.
  if (!target && count > 0) throw System::Sysutils::Exception(u"AStdStreambuf.read without a buffer");
  return CurrentStreambufs().Read(link, target, count);
}

int32_t TransferStreamNewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<CHostObject>("CStdTransferInStream", obj));
}

int32_t TransfersNewLink(int32_t context, void* obj) {
  return LinkTwin(context, std::make_unique<CHostObject>("CTransfers", obj));
}

void TransfersDelLink(int32_t handle) { ReleaseTwin("CTransfers", handle); }

// Assigning a fresh HostStreambufs drops an earlier host's buffers, and links start at 1 again.
void Install(CHost& host) {
  TheStreams().host = &host;
  TheStreams().buffers = HostStreambufs();
  auto& f = CHostFunctions::Instance();
  f.Add<"AStdStreambuf", "seekoff">(&SeekOff);
  f.Add<"AStdStreambuf", "seekpos">(&SeekPos);
  f.Add<"AStdStreambuf", "read">(&Read);
  f.Add<"CStdTransferInStream", "NewLink">(&TransferStreamNewLink);
  f.Add<"CTransfers", "NewLink">(&TransfersNewLink);
  f.Add<"CTransfers", "DelLink">(&TransfersDelLink);
}

// Only the initialiser's side effect matters: it registers Install while the program's static
// objects are being set up.
[[maybe_unused]] const bool kInstalled = RegisterHostUnit("AStdStreambuf", &Install);

}  // namespace

HostStreambufs& CurrentStreambufs() {
  StreamState& state = TheStreams();
  if (state.host != &CHost::Current()) throw System::Sysutils::Exception(u"The host has no stream buffers");
  return state.buffers;
}

}  // namespace Tavero
