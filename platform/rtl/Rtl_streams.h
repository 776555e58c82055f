// Byte streams: TStream and its file, handle, memory, bytes, string and resource kinds;
// the file-handle functions (FileOpen ...) and the file mode word.
//
// File mode word: access in the low bits (fmOpenRead 0, fmOpenWrite 1, fmOpenReadWrite 2),
// sharing in 0xF0, fmCreate (0xFF00) = create or empty the file, read and write.
// Opening for writing never truncates. Sharing is advisory here: fmShareExclusive takes an
// exclusive flock on the file, which fails while another exclusive open (in this or any
// process) holds it; every other share value is ignored. Files are opened close-on-exec.
// File names reach the system as UTF-8.
#pragma once

#include <type_traits>

#include "platform/rtl/Rtl_dynarray.h"
#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_object.h"

namespace System::Sysutils {

constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;
constexpr Word fmCreate = 0xFF00;

// File handles are POSIX descriptors; -1 reports a failure (errno tells why).
// FileOpen takes the mode word without fmCreate.
PLATFORM_API int FileOpen(const UnicodeString& fileName, LongWord mode);
// Create or empty, open for reading and writing; rights default to 0666 (less the umask).
PLATFORM_API int FileCreate(const UnicodeString& fileName);
PLATFORM_API int FileCreate(const UnicodeString& fileName, int rights);
// mode: the share bits of the mode word (fmShareExclusive locks).
PLATFORM_API int FileCreate(const UnicodeString& fileName, LongWord mode, int rights);
PLATFORM_API int FileRead(int handle, void* buffer, LongWord count);
PLATFORM_API int FileWrite(int handle, const void* buffer, LongWord count);
// origin 0 beginning, 1 current, 2 end; the new position or -1.
PLATFORM_API Int64 FileSeek(int handle, Int64 offset, int origin);
PLATFORM_API void FileClose(int handle);

}  // namespace System::Sysutils

namespace System::Classes {

using System::Sysutils::fmCreate;
using System::Sysutils::fmOpenRead;
using System::Sysutils::fmOpenReadWrite;
using System::Sysutils::fmOpenWrite;
using System::Sysutils::fmShareCompat;
using System::Sysutils::fmShareDenyNone;
using System::Sysutils::fmShareDenyRead;
using System::Sysutils::fmShareDenyWrite;
using System::Sysutils::fmShareExclusive;
using System::Sysutils::TEncoding;

enum TSeekOrigin : unsigned char { soBeginning, soCurrent, soEnd };

// ---------------------------------------------------------------------------
class PLATFORM_API TStream : public System::TObject {
  PLATFORM_CLASS(TStream, System::TObject, "TStream")

 public:
  TStream() = default;
  ~TStream() override;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // The number of bytes transferred; fewer at the end, 0 on an error.
  virtual int Read(void* buffer, int count) = 0;
  virtual int Write(const void* buffer, int count) = 0;
  // The new position from the start, or -1 when the target is not reachable (the position
  // then stays).
  virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

  // Into/from buffer[offset .. offset+count); a range outside the array raises ERangeError.
  int Read(TBytes& buffer, int offset, int count);
  int Read(TBytes& buffer, int count) { return Read(buffer, 0, count); }
  int Write(const TBytes& buffer, int offset, int count);
  int Write(const TBytes& buffer, int count) { return Write(buffer, 0, count); }

  // Exactly count bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, Int64 count);
  void ReadBuffer(TBytes& buffer, int count) { ReadBuffer(buffer, 0, count); }
  void ReadBuffer(TBytes& buffer, int offset, int count);
  void WriteBuffer(const void* buffer, Int64 count);
  void WriteBuffer(const TBytes& buffer, int count) { WriteBuffer(buffer, 0, count); }
  void WriteBuffer(const TBytes& buffer, int offset, int count);

  // The bytes of a plain value (no pointers).
  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
  int ReadData(T& value) {
    return Read(&value, int(sizeof(T)));
  }
  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
  int WriteData(const T& value) {
    return Write(&value, int(sizeof(T)));
  }
  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
  void ReadBufferData(T& value) {
    ReadBuffer(&value, Int64(sizeof(T)));
  }
  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>)
  void WriteBufferData(const T& value) {
    WriteBuffer(&value, Int64(sizeof(T)));
  }

  // Copies count bytes from source's position; count <= 0 copies the whole source from
  // its start. A short source raises EReadError. Returns the bytes copied.
  Int64 CopyFrom(TStream* source, Int64 count, int bufferSize = 0x100000);

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 pos) { Seek(pos, soBeginning); }
  Int64 Size() { return GetSize(); }
  // Truncates or extends (new bytes are zero). The base stream ignores it.
  virtual void SetSize(Int64 newSize);

 protected:
  virtual Int64 GetSize();
};

// ---------------------------------------------------------------------------
// A stream over a POSIX descriptor it does not close. SetSize leaves the position at the
// new size; a failed SetSize raises EStreamError.
class PLATFORM_API THandleStream : public TStream {
  PLATFORM_CLASS(THandleStream, TStream, "THandleStream")

 public:
  explicit THandleStream(int handle) : handle_(handle) {}
  ~THandleStream() override;

  using TStream::Read;
  using TStream::Write;
  int Read(void* buffer, int count) override;
  int Write(const void* buffer, int count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  void SetSize(Int64 newSize) override;
  int Handle() const { return handle_; }

 protected:
  Int64 GetSize() override;
  int handle_;
};

// ---------------------------------------------------------------------------
// A named file. Failure raises EFOpenError / EFCreateError:
// Cannot open file "<name>". <system text>
class PLATFORM_API TFileStream : public THandleStream {
  PLATFORM_CLASS(TFileStream, THandleStream, "TFileStream")

 public:
  TFileStream(const UnicodeString& fileName, Word mode);
  // rights: permission bits of a created file (before the umask).
  TFileStream(const UnicodeString& fileName, Word mode, Cardinal rights);
  ~TFileStream() override;

  const UnicodeString& FileName() const { return fileName_; }

 private:
  UnicodeString fileName_;
};

// ---------------------------------------------------------------------------
// A stream over a block of memory. Positions past the end are allowed (reads there give
// 0 bytes; a write fills the gap with zeros); negative ones are refused (Seek gives -1).
class PLATFORM_API TCustomMemoryStream : public TStream {
  PLATFORM_CLASS(TCustomMemoryStream, TStream, "TCustomMemoryStream")

 public:
  ~TCustomMemoryStream() override;

  using TStream::Read;
  int Read(void* buffer, int count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  // All the content, whatever the position, at the target's position.
  void SaveToStream(TStream* stream);
  void SaveToFile(const UnicodeString& fileName);
  // Null when nothing was allocated.
  void* Memory() const { return memory_; }

 protected:
  TCustomMemoryStream() = default;
  Int64 GetSize() override { return size_; }
  void SetPointer(void* ptr, Int64 size);

  Byte* memory_ = nullptr;
  Int64 size_ = 0;
  Int64 position_ = 0;
};

// ---------------------------------------------------------------------------
class PLATFORM_API TMemoryStream : public TCustomMemoryStream {
  PLATFORM_CLASS(TMemoryStream, TCustomMemoryStream, "TMemoryStream")

 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  using TStream::Write;
  int Write(const void* buffer, int count) override;
  // Frees the memory; size and position 0.
  void Clear();
  // The whole source from its start replaces the content; the position stays (clamped to
  // the new size).
  void LoadFromStream(TStream* stream);
  void LoadFromFile(const UnicodeString& fileName);
  // The position moves to the end when it lies beyond the new size.
  void SetSize(Int64 newSize) override;
  Int64 Capacity() const { return capacity_; }
  void SetCapacity(Int64 newCapacity);

 protected:
  // Storage of newCapacity bytes keeping the first min(old, new) bytes; null for 0.
  virtual Byte* Realloc(Int64 newCapacity);

 private:
  void Grow(Int64 needed);
  std::vector<Byte> buffer_;
  Int64 capacity_ = 0;
};

// ---------------------------------------------------------------------------
// A memory stream whose storage is a TBytes. The constructor shares the caller's array
// (writes inside it are seen there); Bytes() gives the storage cut to Size().
class PLATFORM_API TBytesStream : public TMemoryStream {
  PLATFORM_CLASS(TBytesStream, TMemoryStream, "TBytesStream")

 public:
  explicit TBytesStream(const TBytes& bytes = TBytes());
  ~TBytesStream() override;
  TBytes Bytes();

 protected:
  Byte* Realloc(Int64 newCapacity) override;

 private:
  TBytes bytes_;
};

// ---------------------------------------------------------------------------
// Text as bytes of an encoding (Windows-1252 unless given). Counts are in bytes.
class PLATFORM_API TStringStream : public TBytesStream {
  PLATFORM_CLASS(TStringStream, TBytesStream, "TStringStream")

 public:
  TStringStream();
  explicit TStringStream(const UnicodeString& text);
  // A null encoding means Windows-1252. When ownsEncoding is set the stream frees the
  // encoding (predefined ones are never freed).
  TStringStream(const UnicodeString& text, TEncoding* encoding, bool ownsEncoding = true);
  explicit TStringStream(const TBytes& bytes);
  ~TStringStream() override;

  // The whole content decoded, whatever the position.
  UnicodeString DataString();
  // Up to count bytes from the position, decoded; the position moves past them.
  UnicodeString ReadString(int count);
  // The encoded text at the position.
  void WriteString(const UnicodeString& text);
  TEncoding* Encoding() const { return encoding_; }

 private:
  TEncoding* encoding_;
  bool ownsEncoding_;
};

// ---------------------------------------------------------------------------
// Read-only data registered by name with RegisterResource (for every module), besides the
// resources compiled into a module (platform/win/Win_resources.h). Names and string types
// ignore case; a type below 0x10000 is a numbered type (RT_RCDATA = 10).
PLATFORM_API void RegisterResource(const UnicodeString& name, const TBytes& data,
                                   const WideChar* type = reinterpret_cast<const WideChar*>(uintptr_t(10)));
PLATFORM_API void UnregisterResource(const UnicodeString& name,
                                     const WideChar* type = reinterpret_cast<const WideChar*>(uintptr_t(10)));
// false when absent.
PLATFORM_API bool FindResourceData(const UnicodeString& name, const WideChar* type, TBytes& data);

// Registered data first, then the module's own resources; missing → EResNotFound.
// Writing raises EStreamError.
class PLATFORM_API TResourceStream : public TCustomMemoryStream {
  PLATFORM_CLASS(TResourceStream, TCustomMemoryStream, "TResourceStream")

 public:
  TResourceStream(NativeUInt instance, const UnicodeString& resName, const WideChar* resType);
  // Module handles of pointer type.
  template <class H>
    requires std::is_pointer_v<H>
  TResourceStream(H instance, const UnicodeString& resName, const WideChar* resType)
      : TResourceStream(reinterpret_cast<NativeUInt>(instance), resName, resType) {}
  ~TResourceStream() override;

  using TStream::Write;
  int Write(const void* buffer, int count) override;

 private:
  TBytes data_;
};

}  // namespace System::Classes
