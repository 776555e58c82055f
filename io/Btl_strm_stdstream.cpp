/*
 * Lets code written for std::istream and std::ostream work on a TStream. Input passes through a
 * small block that underflow fills, so the TStream is often ahead of the read position and the
 * position methods subtract what is unread; output keeps no block and goes straight to
 * WriteBuffer. Seeks arrive at seekoff or seekpos and end in the virtual SetPosition. The file
 * forms also create and delete their TFileStream, and the output one remembers how far it wrote.
 */
#include "io/Btl_strm_stdstream.h"

#include <algorithm>
#include <cstring>

namespace BTL {

using traits = std::char_traits<char>;

// ---------------------------------------------------------------------------
void AStdStreambuf::Release() {
  // The count starts at 0, so Release on an object that was never retained takes it to -1 and
  // deletes nothing. A retained object must come from new.
  if (--FRefCount == 0) delete this;
}

AStdStreambuf::pos_type AStdStreambuf::SetPosition(pos_type position) {
  FStream->SetPosition(static_cast<__int64>(std::streamoff(position)));
  return pos_type(off_type(FStream->Position()));
}

__int64 AStdStreambuf::GetPosition() const { return FStream->Position(); }

AStdStreambuf::pos_type AStdStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode) {
  __int64 target = 0;
  if (direction == std::ios_base::cur) {
    // tellg and tellp ask for offset 0 from the current position; answering here moves nothing and
    // keeps the read block.
    if (offset == 0) return pos_type(off_type(GetPosition()));
    target = GetPosition() + offset;
  } else if (direction == std::ios_base::beg) {
    target = offset;
  } else if (direction == std::ios_base::end) {
    target = FStream->Size() + offset;
  }
  return SetPosition(pos_type(off_type(target)));
}

AStdStreambuf::pos_type AStdStreambuf::seekpos(pos_type position, std::ios_base::openmode) {
  return SetPosition(position);
}

// ---------------------------------------------------------------------------
CStdInStreambuf::CStdInStreambuf(TStream* stream) : AStdStreambuf(stream) {
  std::memset(FArea, 0, kPutBack);
  setg(nullptr, nullptr, nullptr);
}

CStdInStreambuf::int_type CStdInStreambuf::underflow() {
  if (gptr() && gptr() < egptr()) return traits::to_int_type(*gptr());
  const __int64 remaining = FStream->Size() - FStream->Position();
  if (remaining <= 0) return traits::eof();
  char* const buffer = FArea + kPutBack;
  int kept = 0;
  if (eback()) {
    // The last bytes read move to just before the new block so that unget can cross the boundary:
    // after a full first block, bytes 252 to 255 land in FArea[0] to FArea[3].
    kept = int(std::min<std::ptrdiff_t>(gptr() - eback(), kPutBack));
    std::memmove(buffer - kept, gptr() - kept, size_t(kept));
  }
  // ReadBuffer raises when it cannot deliver the full count, so no more than what is left may be
  // asked for: 300 bytes come as blocks of 256 and 44.
  const int n = int(std::min<__int64>(remaining, kBuffer));
  try {
    FStream->ReadBuffer(buffer, n);
  } catch (EReadError&) {
    setg(nullptr, nullptr, nullptr);
    return traits::eof();
  }
  setg(buffer - kept, buffer, buffer + n);
  return traits::to_int_type(*gptr());
}

std::streamsize CStdInStreambuf::xsgetn(char* s, std::streamsize n) {
  std::streamsize done = 0;
  if (gptr() && gptr() < egptr()) {
    done = std::min<std::streamsize>(n, egptr() - gptr());
    std::memcpy(s, gptr(), size_t(done));
    gbump(int(done));
  }
  // The rest goes directly into the caller's memory without loading a block. A short count tells
  // the istream that the input ended.
  if (done < n) {
    int got = FStream->Read(s + done, int(std::min<std::streamsize>(n - done, 0x40000000)));
    if (got > 0) done += got;
  }
  return done;
}

// Reached when no kept byte is left before the read position, or when putback names a different
// byte; eof makes the istream set badbit.
CStdInStreambuf::int_type CStdInStreambuf::pbackfail(int_type) { return traits::eof(); }

__int64 CStdInStreambuf::GetPosition() const {
  const __int64 pos = FStream->Position();
  if (!eback() || pos == 0) return pos;
  // With 300 bytes and one get, the TStream stands at 256 and 255 bytes are unread, so the read
  // position is 1.
  return pos - (egptr() - gptr());
}

CStdInStreambuf::pos_type CStdInStreambuf::SetPosition(pos_type position) {
  const __int64 target = std::streamoff(position);
  const __int64 d = target - GetPosition();
  if (d == 0) return position;
  if (eback()) {
    char* moved = gptr() + d;
    if (moved >= eback() && moved <= egptr()) {
      setg(eback(), moved, egptr());
      return position;
    }
  }
  setg(nullptr, nullptr, nullptr);
  return AStdStreambuf::SetPosition(position);
}

// ---------------------------------------------------------------------------
CStdOutStreambuf::int_type CStdOutStreambuf::overflow(int_type c) {
  // eof means there is no character to write; not_eof reports success, as returning eof would
  // signal a failure.
  if (traits::eq_int_type(c, traits::eof())) return traits::not_eof(c);
  char b = traits::to_char_type(c);
  FStream->WriteBuffer(&b, 1);
  return c;
}

std::streamsize CStdOutStreambuf::xsputn(const char* s, std::streamsize n) {
  if (n > 0) FStream->WriteBuffer(s, n);
  return n;
}

// ---------------------------------------------------------------------------
CStdInStream::CStdInStream(TStream* stream, EStreamSync sync) : CStdInStreambuf(stream), std::istream(this) {
  const __int64 pos = stream->Position();
  if (pos == 0) return;
  if (sync == ssKeepPosition) {
    stream->SetPosition(0);
    seekg(pos);
  } else if (sync == ssRewind) {
    stream->SetPosition(0);
  }
}

CStdOutStream::CStdOutStream(TStream* stream, EStreamSync sync) : CStdOutStreambuf(stream), std::ostream(this) {
  const __int64 pos = stream->Position();
  if (pos == 0) return;
  if (sync == ssKeepPosition) {
    stream->SetPosition(0);
    seekp(pos);
  } else if (sync == ssRewind) {
    stream->SetPosition(0);
  }
}

// ---------------------------------------------------------------------------
CStdInFileStream::CStdInFileStream(const UnicodeString& fileName) : CStdInFileStream(fileName, 0x40) {}

CStdInFileStream::CStdInFileStream(const UnicodeString& fileName, unsigned short mode)
    : CStdInStream(new TFileStream(fileName, mode), ssKeepPosition), FFile(static_cast<TFileStream*>(FStream)) {}

CStdInFileStream::CStdInFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
    : CStdInStream(CreateFileStream(fileName, openMode, shareMode), ssKeepPosition),
      FFile(static_cast<TFileStream*>(FStream)) {}

CStdInFileStream::~CStdInFileStream() { delete FFile; }

CStdOutFileStream::CStdOutFileStream(const UnicodeString& fileName) : CStdOutFileStream(fileName, 0x41) {}

// FFile is declared before FWrittenEnd and so is set first. A file opened at its end for appending
// starts with FWrittenEnd there, which protects the old content from the final cut.
CStdOutFileStream::CStdOutFileStream(const UnicodeString& fileName, unsigned short mode)
    : CStdOutStream(new TFileStream(fileName, mode), ssKeepPosition),
      FFile(static_cast<TFileStream*>(FStream)),
      FWrittenEnd(FFile->Position()) {}

CStdOutFileStream::CStdOutFileStream(const UnicodeString& fileName, EFileOpenMode openMode,
                                     EFileShareMode shareMode)
    : CStdOutStream(CreateFileStream(fileName, openMode, shareMode), ssKeepPosition),
      FFile(static_cast<TFileStream*>(FStream)),
      FWrittenEnd(FFile->Position()) {}

CStdOutFileStream::~CStdOutFileStream() {
  try {
    // Without a write FWrittenEnd is still the opening position, so an existing file opened at 0
    // is left empty.
    if (FFile->Size() > FWrittenEnd) FFile->SetSize(FWrittenEnd);
  } catch (...) {
    // The content written stays; only the old tail could not be cut.
  }
  delete FFile;
}

// The maximum keeps the end when an earlier part is rewritten: after 100 bytes, seekp(0) and 4
// more bytes it stays 100.
void CStdOutFileStream::NoteWritten() { FWrittenEnd = std::max<__int64>(FWrittenEnd, FFile->Position()); }

CStdOutFileStream::int_type CStdOutFileStream::overflow(int_type c) {
  int_type r = CStdOutStreambuf::overflow(c);
  NoteWritten();
  return r;
}

std::streamsize CStdOutFileStream::xsputn(const char* s, std::streamsize n) {
  std::streamsize r = CStdOutStreambuf::xsputn(s, n);
  NoteWritten();
  return r;
}

}  // namespace BTL
