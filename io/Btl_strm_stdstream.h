// Standard stream adapters over a TStream: stream buffers (a small read buffer for input,
// write-through for output), a buffer and a std::istream / std::ostream in one object, and
// the file forms that open and own their file.
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "io/Btl_strm_iostream.h"

namespace BTL {

class AStdStreambuf : public std::basic_streambuf<char> {
 public:
  explicit AStdStreambuf(TStream* stream) : FStream(stream) {}
  AStdStreambuf(const AStdStreambuf& other) : std::basic_streambuf<char>(), FStream(other.FStream) {}
  AStdStreambuf& operator=(const AStdStreambuf& other) {
    FStream = other.FStream;
    return *this;
  }
  ~AStdStreambuf() override = default;

  // Drops one reference; the object deletes itself when that was the last one.
  void Release();
  void Retain() { ++FRefCount; }
  TStream* getStream() const { return FStream; }

  // Sets the stream's position; returns the position the stream then reports.
  virtual pos_type SetPosition(pos_type position);
  virtual __int64 GetPosition() const;

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

  int FRefCount = 0;
  TStream* FStream;
};

// Reads ahead in blocks of at most 256 bytes and keeps up to 4 bytes before the read
// position for unget. Moving the TStream directly while this buffer is in use makes the
// read-ahead stale.
class CStdInStreambuf : public AStdStreambuf {
 public:
  explicit CStdInStreambuf(TStream* stream);
  CStdInStreambuf(const CStdInStreambuf&) = delete;
  CStdInStreambuf& operator=(const CStdInStreambuf&) = delete;

  pos_type SetPosition(pos_type position) override;
  __int64 GetPosition() const override;

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* s, std::streamsize n) override;
  int_type pbackfail(int_type c) override;

 private:
  static constexpr int kPutBack = 4;
  static constexpr int kBuffer = 256;
  char FArea[kPutBack + kBuffer];
};

// Unbuffered: every character goes straight to the stream.
class CStdOutStreambuf : public AStdStreambuf {
 public:
  explicit CStdOutStreambuf(TStream* stream) : AStdStreambuf(stream) {}
  CStdOutStreambuf(const CStdOutStreambuf&) = delete;
  CStdOutStreambuf& operator=(const CStdOutStreambuf&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
};

class CStdInStream : public CStdInStreambuf, public std::istream {
 public:
  CStdInStream(TStream* stream, EStreamSync sync);
};

class CStdOutStream : public CStdOutStreambuf, public std::ostream {
 public:
  CStdOutStream(TStream* stream, EStreamSync sync);
};

class CStdInFileStream : public CStdInStream {
 public:
  // Read, share all.
  explicit CStdInFileStream(const UnicodeString& fileName);
  CStdInFileStream(const UnicodeString& fileName, unsigned short mode);
  CStdInFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);
  ~CStdInFileStream() override;

 private:
  TFileStream* FFile;
};

// On destruction the file is cut after the last byte written, so nothing of an older,
// longer content stays behind.
class CStdOutFileStream : public CStdOutStream {
 public:
  // An existing file, written from its start (share all).
  explicit CStdOutFileStream(const UnicodeString& fileName);
  CStdOutFileStream(const UnicodeString& fileName, unsigned short mode);
  CStdOutFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);
  ~CStdOutFileStream() override;

 protected:
  using int_type = CStdOutStreambuf::int_type;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  void NoteWritten();
  TFileStream* FFile;
  __int64 FWrittenEnd;
};

}  // namespace BTL
