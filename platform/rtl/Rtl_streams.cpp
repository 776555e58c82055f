/*
 * Implements byte streams in layers: the file functions wrap POSIX calls, THandleStream and
 * TFileStream sit on them, and the memory streams work on a block described by memory_, size_ and
 * position_. The base class builds its exact-count transfers and CopyFrom on the virtual Read,
 * Write and Seek, so a new kind of stream needs little more than those. Growing memory streams
 * pass each change of storage through SetCapacity and the virtual Realloc, which is how
 * TBytesStream puts a TBytes underneath. A mutex-guarded table of registered resources feeds
 * TResourceStream.
 */
#include "platform/rtl/Rtl_streams.h"
#include "platform/win/Win_resources.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace System::Sysutils {

namespace {

// Exclusive sharing: an advisory lock, refused while another exclusive open holds it.
bool LockIfExclusive(int fd, LongWord mode) {
  // The whole share field is compared, not a single bit: fmShareDenyRead is 0x30 and contains
  // 0x10, yet must not lock.
  if ((mode & 0xF0) != fmShareExclusive) return true;
  // LOCK_NB makes a conflicting open fail at once instead of waiting. The lock belongs to the open
  // file, so closing the descriptor gives it up.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  // close may overwrite errno, and callers report the reason of the failed lock.
  int err = errno;
  ::close(fd);
  errno = err;
  return false;
}

// Regular files and devices only: a folder opens on Linux but cannot be read as a file.
bool RefuseDirectory(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after the close, so that the caller sees EISDIR.
    errno = EISDIR;
    return true;
  }
  return false;
}

}  // namespace

int FileOpen(const UnicodeString& fileName, LongWord mode) {
  int flags;
  switch (mode & 0x0F) {
    case fmOpenRead: flags = O_RDONLY; break;
    case fmOpenWrite: flags = O_WRONLY; break;
    case fmOpenReadWrite: flags = O_RDWR; break;
    default: errno = EINVAL; return -1;
  }
  std::string name = fileName.ToUtf8();
  int fd;
  // A signal can interrupt open before it finishes; only that case is tried again.
  do fd = ::open(name.c_str(), flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  // Both helpers close the descriptor themselves when they refuse it, so returning -1 here leaks
  // nothing.
  if (RefuseDirectory(fd)) return -1;
  if (!LockIfExclusive(fd, mode)) return -1;
  return fd;
}

int FileCreate(const UnicodeString& fileName) { return FileCreate(fileName, 0, 0666); }

int FileCreate(const UnicodeString& fileName, int rights) { return FileCreate(fileName, 0, rights); }

int FileCreate(const UnicodeString& fileName, LongWord mode, int rights) {
  std::string name = fileName.ToUtf8();
  int fd;
  // Not O_TRUNC: an exclusively held file must not be emptied before the lock is tried.
  do fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode_t(rights));
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (RefuseDirectory(fd)) return -1;
  if (!LockIfExclusive(fd, mode)) return -1;
  // Emptying comes after the lock is held; a refused exclusive create leaves the existing content
  // as it was.
  if (ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

int FileRead(int handle, void* buffer, LongWord count) {
  ssize_t n;
  do n = ::read(handle, buffer, count);
  while (n < 0 && errno == EINTR);
  // May be fewer bytes than asked for, and 0 at the end of the file; only an interrupted call is
  // repeated here.
  return n < 0 ? -1 : int(n);
}

int FileWrite(int handle, const void* buffer, LongWord count) {
  ssize_t n;
  do n = ::write(handle, buffer, count);
  while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : int(n);
}

Int64 FileSeek(int handle, Int64 offset, int origin) {
  // An origin other than 0, 1 or 2 becomes -1 and is refused with EINVAL before lseek is called.
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
  if (whence < 0) {
    errno = EINVAL;
    return -1;
  }
  off_t r = ::lseek(handle, off_t(offset), whence);
  return r < 0 ? -1 : Int64(r);
}

void FileClose(int handle) {
  if (handle >= 0) ::close(handle);
}

}  // namespace System::Sysutils

namespace System::Classes {

using System::Sysutils::EArgumentException;
using System::Sysutils::ERangeError;

namespace {

UnicodeString SystemText(int err) {
  char buf[256];
  // The returned pointer is used rather than buf, because the GNU strerror_r may return a fixed
  // text and leave buf untouched.
  const char* text = strerror_r(err, buf, sizeof buf);
  return UnicodeString(System::UTF8String(text));
}

[[noreturn]] void ReadError() { throw EReadError(u"Stream read error"); }
[[noreturn]] void WriteError() { throw EWriteError(u"Stream write error"); }

void CheckBytesRange(const TBytes& buffer, int offset, int count) {
  // Subtracting count from the length avoids the overflow that offset + count could have. With
  // length 10, offset 8 and count 3 give 8 > 7 and raise, while offset 10 with count 0 passes.
  if (offset < 0 || count < 0 || offset > buffer.Length() - count)
    throw ERangeError(UnicodeString("Range check error: bytes ") + UnicodeString(offset) + UnicodeString("+") +
                      UnicodeString(count) + UnicodeString(" of array length ") + UnicodeString(buffer.Length()));
}

}  // namespace

// ---------------------------------------------------------------------------
TStream::~TStream() = default;

int TStream::Read(TBytes& buffer, int offset, int count) {
  CheckBytesRange(buffer, offset, count);
  return count ? Read(buffer.data() + offset, count) : 0;
}

int TStream::Write(const TBytes& buffer, int offset, int count) {
  CheckBytesRange(buffer, offset, count);
  return count ? Write(buffer.data() + offset, count) : 0;
}

void TStream::ReadBuffer(void* buffer, Int64 count) {
  auto* p = static_cast<Byte*>(buffer);
  while (count > 0) {
    // Read takes an int, so larger requests go in pieces of at most 0x40000000 bytes; 3 GiB needs
    // at least three calls.
    int n = Read(p, int(std::min<Int64>(count, 0x40000000)));
    // End of data and a read error both arrive as 0 and raise the same exception. Bytes read up to
    // then stay in the buffer and the source has moved past them.
    if (n <= 0) ReadError();
    p += n;
    count -= n;
  }
}

void TStream::ReadBuffer(TBytes& buffer, int offset, int count) {
  CheckBytesRange(buffer, offset, count);
  ReadBuffer(buffer.data() + offset, count);
}

void TStream::WriteBuffer(const void* buffer, Int64 count) {
  auto* p = static_cast<const Byte*>(buffer);
  while (count > 0) {
    int n = Write(p, int(std::min<Int64>(count, 0x40000000)));
    // A partial write just continues the loop; a call that makes no progress raises, which also
    // keeps the loop from running forever.
    if (n <= 0) WriteError();
    p += n;
    count -= n;
  }
}

void TStream::WriteBuffer(const TBytes& buffer, int offset, int count) {
  CheckBytesRange(buffer, offset, count);
  WriteBuffer(buffer.data() + offset, count);
}

Int64 TStream::CopyFrom(TStream* source, Int64 count, int bufferSize) {
  if (!source) throw EArgumentException(u"CopyFrom needs a source stream");
  // Here the source is rewound and its size becomes the count; an empty source then gives 0 and
  // the loop is skipped.
  if (count <= 0) {
    source->SetPosition(0);
    count = source->Size();
  }
  if (bufferSize <= 0) bufferSize = 0x100000;
  // No larger than the copy itself. For 2,500,000 bytes and the default size the rounds move
  // 1,048,576, 1,048,576 and 402,848 bytes.
  std::vector<Byte> buffer(size_t(std::min<Int64>(count, bufferSize)));
  Int64 left = count;
  while (left > 0) {
    int n = int(std::min<Int64>(left, bufferSize));
    // Raises when the source ends early; blocks written in earlier rounds stay in this stream.
    source->ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

void TStream::SetSize(Int64) {}

Int64 TStream::GetSize() {
  // Measures by moving to the end, then goes back to the remembered position.
  Int64 pos = Seek(0, soCurrent);
  Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

// ---------------------------------------------------------------------------
THandleStream::~THandleStream() = default;

// One system call each: a pipe or terminal gives what it has; ReadBuffer and WriteBuffer
// repeat until the count is reached.
int THandleStream::Read(void* buffer, int count) {
  if (count <= 0) return 0;
  int n = Sysutils::FileRead(handle_, buffer, LongWord(count));
  // Errors become 0 to keep the contract of TStream::Read, so ReadBuffer turns them into
  // EReadError.
  return n < 0 ? 0 : n;
}

int THandleStream::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  int n = Sysutils::FileWrite(handle_, buffer, LongWord(count));
  return n < 0 ? 0 : n;
}

Int64 THandleStream::Seek(Int64 offset, TSeekOrigin origin) {
  // The cast relies on soBeginning, soCurrent and soEnd having the values 0, 1 and 2 that FileSeek
  // expects.
  return Sysutils::FileSeek(handle_, offset, int(origin));
}

void THandleStream::SetSize(Int64 newSize) {
  if (newSize < 0 || ftruncate(handle_, off_t(newSize)) != 0) {
    // A negative size never reaches ftruncate, so errno would be stale and EINVAL is given
    // instead.
    int err = newSize < 0 ? EINVAL : errno;
    throw EStreamError(UnicodeString("Cannot set the stream size. ") + SystemText(err));
  }
  Seek(newSize, soBeginning);
}

Int64 THandleStream::GetSize() {
  struct stat st;
  // A regular file reports its size without moving the position; other descriptors fall back to
  // seeking.
  if (fstat(handle_, &st) == 0 && S_ISREG(st.st_mode)) return Int64(st.st_size);
  return TStream::GetSize();
}

// ---------------------------------------------------------------------------
TFileStream::TFileStream(const UnicodeString& fileName, Word mode) : TFileStream(fileName, mode, 0666) {}

TFileStream::TFileStream(const UnicodeString& fileName, Word mode, Cardinal rights)
    : THandleStream(-1), fileName_(fileName) {
  // All bits of fmCreate must be set. The mask 0xFF then drops them and keeps the sharing: 0xFF10
  // reaches FileCreate as 0x10 and takes the lock.
  if ((mode & fmCreate) == fmCreate) {
    handle_ = Sysutils::FileCreate(fileName, LongWord(mode & 0xFF), int(rights));
    if (handle_ < 0)
      throw EFCreateError(UnicodeString("Cannot create file \"") + fileName + UnicodeString("\". ") +
                          SystemText(errno));
  } else {
    handle_ = Sysutils::FileOpen(fileName, mode);
    if (handle_ < 0)
      throw EFOpenError(UnicodeString("Cannot open file \"") + fileName + UnicodeString("\". ") +
                        SystemText(errno));
  }
}

// The base class leaves the descriptor open, so it is closed here, which also ends an exclusive
// lock.
TFileStream::~TFileStream() { Sysutils::FileClose(handle_); }

// ---------------------------------------------------------------------------
TCustomMemoryStream::~TCustomMemoryStream() = default;

int TCustomMemoryStream::Read(void* buffer, int count) {
  // Seek allows positions past the end, where size_ - position_ would be negative.
  if (count <= 0 || position_ >= size_) return 0;
  // With size 10, position 7 and count 5 this gives 3 bytes and leaves the position at 10.
  Int64 n = std::min<Int64>(count, size_ - position_);
  std::memcpy(buffer, memory_ + position_, size_t(n));
  position_ += n;
  return int(n);
}

Int64 TCustomMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
  Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : size_;
  Int64 target = base + offset;
  // Refused before position_ is touched: from position 4, moving by -5 returns -1 and the position
  // stays 4.
  if (target < 0) return -1;
  position_ = target;
  return position_;
}

void TCustomMemoryStream::SaveToStream(TStream* stream) {
  // An empty stream may have a null memory_, so nothing is written. SaveToFile has created or
  // emptied the file by then.
  if (size_ > 0) stream->WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const UnicodeString& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(&file);
}

// Takes no ownership and leaves the position alone; the derived class must keep the block alive.
void TCustomMemoryStream::SetPointer(void* ptr, Int64 size) {
  memory_ = static_cast<Byte*>(ptr);
  size_ = size;
}

// ---------------------------------------------------------------------------
TMemoryStream::~TMemoryStream() = default;

Byte* TMemoryStream::Realloc(Int64 newCapacity) {
  if (newCapacity <= 0) {
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<Byte>().swap(buffer_);
    return nullptr;
  }
  buffer_.resize(size_t(newCapacity));
  // Shrinking the vector keeps its allocation, so a large surplus is given back: from 1000 down to
  // 400 asks for it, down to 600 does not.
  if (Int64(buffer_.capacity()) > 2 * newCapacity) buffer_.shrink_to_fit();
  return buffer_.data();
}

void TMemoryStream::SetCapacity(Int64 newCapacity) {
  if (newCapacity < 0) newCapacity = 0;
  // Realloc may move the block, so memory_ is taken from it each time, and pointers from Memory()
  // may no longer hold. If it throws, the size and capacity fields are unchanged.
  memory_ = Realloc(newCapacity);
  capacity_ = newCapacity;
  if (size_ > capacity_) size_ = capacity_;
}

void TMemoryStream::Grow(Int64 needed) {
  if (needed <= capacity_) return;
  // Growing by at least half keeps many small writes from reallocating each time. At capacity 100,
  // a need of 101 gives 150 and a need of 400 gives 400.
  SetCapacity(std::max(needed, capacity_ + capacity_ / 2));
}

int TMemoryStream::Write(const void* buffer, int count) {
  if (count <= 0) return 0;
  Int64 end = position_ + count;
  if (end > size_) {
    Grow(end);
    // Zeros the gap left by seeking past the end. With size 4, position 10 and count 2, bytes 4 to
    // 9 are cleared and the size becomes 12. Grow must come first, since it may replace memory_.
    if (position_ > size_) std::memset(memory_ + size_, 0, size_t(position_ - size_));
    size_ = end;
  }
  std::memcpy(memory_ + position_, buffer, size_t(count));
  position_ = end;
  return count;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  size_ = 0;
  // SetCapacity cuts the size but not the position, so the position is reset separately.
  position_ = 0;
}

void TMemoryStream::SetSize(Int64 newSize) {
  if (newSize < 0) newSize = 0;
  // Read before SetCapacity, which may lower size_. The capacity ends up exactly the new size,
  // without the reserve that Grow adds.
  Int64 old = size_;
  SetCapacity(newSize);
  if (newSize > old) std::memset(memory_ + old, 0, size_t(newSize - old));
  size_ = newSize;
  if (position_ > size_) position_ = size_;
}

void TMemoryStream::LoadFromStream(TStream* stream) {
  stream->SetPosition(0);
  Int64 count = stream->Size();
  // Replaces the old size before reading, so a source that ends early raises with the previous
  // content already overwritten or cut.
  SetSize(count);
  if (count > 0) stream->ReadBuffer(memory_, count);
}

void TMemoryStream::LoadFromFile(const UnicodeString& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&file);
}

// ---------------------------------------------------------------------------
TBytesStream::TBytesStream(const TBytes& bytes) : bytes_(bytes) {
  SetPointer(bytes_.data(), bytes_.Length());
  // Records the capacity. Realloc sees an unchanged length and leaves the array alone, so it stays
  // shared with the caller.
  SetCapacity(bytes_.Length());
}

TBytesStream::~TBytesStream() = default;

Byte* TBytesStream::Realloc(Int64 newCapacity) {
  // The length of a TBytes is an int, so larger storage is refused before the conversion.
  if (newCapacity > MaxInt) throw EStreamError(u"Out of memory while expanding memory stream");
  if (newCapacity != bytes_.Length()) bytes_.set_length(int(newCapacity));
  return bytes_.data();
}

TBytes TBytesStream::Bytes() {
  // Growth can leave spare capacity: 101 bytes in storage of 150 are cut to 101. Going through
  // SetCapacity keeps memory_ and capacity_ in step with the array.
  if (bytes_.Length() != size_) SetCapacity(size_);
  return bytes_;
}

// ---------------------------------------------------------------------------
TStringStream::TStringStream() : TStringStream(UnicodeString(), nullptr, false) {}

TStringStream::TStringStream(const UnicodeString& text) : TStringStream(text, nullptr, false) {}

TStringStream::TStringStream(const UnicodeString& text, TEncoding* encoding, bool ownsEncoding)
    : TBytesStream((encoding ? encoding : TEncoding::Default())->GetBytes(text)),
      encoding_(encoding ? encoding : TEncoding::Default()),
      ownsEncoding_(ownsEncoding && encoding) {}

TStringStream::TStringStream(const TBytes& bytes)
    : TBytesStream(bytes), encoding_(TEncoding::Default()), ownsEncoding_(false) {}

TStringStream::~TStringStream() {
  if (ownsEncoding_) TEncoding::FreeEncoding(encoding_);
}

UnicodeString TStringStream::DataString() {
  return UnicodeString(encoding_->Decode(memory_, size_t(size_)));
}

UnicodeString TStringStream::ReadString(int count) {
  if (count <= 0 || position_ >= size_) return UnicodeString();
  Int64 n = std::min<Int64>(count, size_ - position_);
  UnicodeString r(encoding_->Decode(memory_ + position_, size_t(n)));
  position_ += n;
  return r;
}

void TStringStream::WriteString(const UnicodeString& text) {
  std::string bytes = encoding_->Encode(text.view());
  // Overwrites from the position on rather than inserting: in the default encoding, "XY" written
  // at position 2 of "abcdef" gives "abXYef".
  WriteBuffer(bytes.data(), Int64(bytes.size()));
}

// ---------------------------------------------------------------------------
namespace {

// Numbered types are pointers below 0x10000; named ones compare ignoring case.
UnicodeString TypeKey(const WideChar* type) {
  auto v = reinterpret_cast<uintptr_t>(type);
  // Type 10 becomes "#10", so the string type "#10" leads to the same entry.
  if (v < 0x10000) return UnicodeString(u"#") + UnicodeString(unsigned(v));
  return UnicodeString(type).UpperCase();
}

struct ResourceTable {
  std::mutex lock;
  std::map<UnicodeString, TBytes> items;  // key: type key + "\n" + upper-case name
};

ResourceTable& Resources() {
  static ResourceTable* table = new ResourceTable;  // alive during static destruction
  return *table;
}

UnicodeString ResourceKey(const UnicodeString& name, const WideChar* type) {
  // The line break keeps type and name apart; without it, type "AB" with name "C" would equal type
  // "A" with name "BC".
  return TypeKey(type) + UnicodeString(u"\n") + name.UpperCase();
}

}  // namespace

void RegisterResource(const UnicodeString& name, const TBytes& data, const WideChar* type) {
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> guard(t.lock);
  // Copied so that later writes to the caller's array do not reach the table. An existing entry of
  // the same key is replaced.
  t.items[ResourceKey(name, type)] = data.Copy();
}

void UnregisterResource(const UnicodeString& name, const WideChar* type) {
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> guard(t.lock);
  t.items.erase(ResourceKey(name, type));
}

bool FindResourceData(const UnicodeString& name, const WideChar* type, TBytes& data) {
  ResourceTable& t = Resources();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.items.find(ResourceKey(name, type));
  if (it == t.items.end()) return false;
  data = it->second;
  return true;
}

TResourceStream::TResourceStream(NativeUInt instance, const UnicodeString& resName, const WideChar* resType) {
  bool found = FindResourceData(resName, resType, data_);
  // Else the module's compiled-in resources.
  auto module = reinterpret_cast<HMODULE>(instance);
  // The module is searched only when the table has no entry, so registered data hides a
  // compiled-in resource of the same name and type.
  if (HRSRC r = found ? nullptr : FindResourceW(module, resName.c_str(), resType)) {
    const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(module, r)));
    data_ = TBytes(p, int(SizeofResource(module, r)));
    found = true;
  }
  if (!found)
    throw EResNotFound(UnicodeString("Resource ") + resName + UnicodeString(" not found"));
  // Done last, once data_ has its final content; data_ is a member so that the block lives as long
  // as the stream.
  SetPointer(data_.data(), data_.Length());
}

TResourceStream::~TResourceStream() = default;

int TResourceStream::Write(const void*, int) {
  // WriteBuffer and WriteString-like helpers of the base end here for a count above zero, so they
  // raise EStreamError rather than EWriteError.
  throw EStreamError(u"Can't write to a read-only memory stream");
}

}  // namespace System::Classes
