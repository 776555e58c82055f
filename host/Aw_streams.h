// Streams between host and add-in: add-in objects that write and read themselves to a host
// TStream (through the library's byte streams), and transfer streams whose bytes and
// position live in a host stream buffer that every read and seek asks.
#pragma once

#include <cstdint>
#include <istream>
#include <streambuf>

#include "host/Aw_hostabi.h"
#include "io/Btl_strm_iostream.h"

namespace AW {

using System::Classes::TStream;

namespace HostFn {
// "AStdStreambuf": 32-bit offsets and positions; direction and mode as the standard codes.
using StreambufSeekOff = int32_t (*)(int32_t link, int32_t offset, int32_t direction, int32_t mode);
using StreambufSeekPos = int32_t (*)(int32_t link, int32_t position, int32_t mode);
using StreambufRead = int32_t (*)(int32_t link, char* buffer, int32_t count);
}  // namespace HostFn

AW_HOST_FUNCTION("AStdStreambuf", "seekoff", HostFn::StreambufSeekOff);
AW_HOST_FUNCTION("AStdStreambuf", "seekpos", HostFn::StreambufSeekPos);
AW_HOST_FUNCTION("AStdStreambuf", "read", HostFn::StreambufRead);

namespace ProxyEntry {
using GetAddInCID = int32_t (*)(void* obj);
using StreamIO = void (*)(void* obj, TStream* stream);
using SetStreambufLink = int32_t (*)(void* obj, int32_t link);
}  // namespace ProxyEntry

AW_ADDIN_ENTRY("AObject", "GetAddInCID", ProxyEntry::GetAddInCID);
AW_ADDIN_ENTRY("AObject", "Write", ProxyEntry::StreamIO);
AW_ADDIN_ENTRY("AObject", "Read", ProxyEntry::StreamIO);
AW_ADDIN_ENTRY("CStdTransferInStream", "SetStreambufLink", ProxyEntry::SetStreambufLink);

// Base of the add-in objects the host knows by class. Never links by itself.
class AObject {
 public:
  AObject() = default;
  AObject(const AObject&) = delete;
  AObject& operator=(const AObject&) = delete;
  // Releases the host twin ("AObject" "DelLink").
  virtual ~AObject() noexcept(false);
  virtual void Write(BTL::COutStream& stream);
  virtual void Read(BTL::CInStream& stream);
  // The type name the class is registered under ("QUORV_M::CMPwrInstTester").
  virtual const char* TypeName() const { return "AW::AObject"; }

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 protected:
  int32_t FHandle = 0;
};

// Writes from the host stream's current position on.
class CVclOutStream : public BTL::COutStream {
 public:
  explicit CVclOutStream(TStream* stream) : BTL::COutStream(stream, BTL::ssKeepPosition) {}
};

// Reads from the host stream's start.
class CVclInStream : public BTL::CInStream {
 public:
  explicit CVclInStream(TStream* stream) : BTL::CInStream(stream, BTL::ssRewind) {}
};

// A stream buffer in the host, named by its link. A character that underflow holds but
// the reader has not taken yet is accounted for by seeks and block reads.
class AStdStreambuf : public std::streambuf {
 public:
  explicit AStdStreambuf(int32_t link) : FLink(link) {}
  int32_t GetLink() const { return FLink; }
  void SetLink(int32_t link) { FLink = link; }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

  int32_t FLink;
};

class CStdInStreambuf : public AStdStreambuf {
 public:
  explicit CStdInStreambuf(int32_t link);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char_type* target, std::streamsize count) override;

 private:
  char FBuffer[1] = {0};
};

// Host errors pass through the stream unchanged (badbit raises); the end of the data is a
// stream state as usual.
class CStdInStream : public CStdInStreambuf, public std::istream {
 public:
  explicit CStdInStream(int32_t link) : CStdInStreambuf(link), std::istream(static_cast<CStdInStreambuf*>(this)) {
    exceptions(std::ios_base::badbit);
  }
};

// The host's transfer stream; its own handle names its twin, which it never releases.
class CStdTransferInStream : public CStdInStream {
 public:
  CStdTransferInStream(int32_t handle, int createFlag);
  ~CStdTransferInStream() override = default;

  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

class CTransfers {
 public:
  CTransfers(int32_t handle, int createFlag);
  ~CTransfers() noexcept(false);
  CTransfers(const CTransfers&) = delete;
  CTransfers& operator=(const CTransfers&) = delete;
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

}  // namespace AW
