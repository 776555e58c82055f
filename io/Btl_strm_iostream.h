// Formatted byte streams: AStream gives a TStream the shape of the standard text streams
// (unformatted reads with a count, seeking, its own eof/fail/bad state instead of
// exceptions for the ends of data); CInStream reads numbers and words as text with >>,
// COutStream writes them with <<. The bytes are 8-bit text: decimal ASCII numbers, "." as
// decimal separator, strings in code page 1252, no separators added between values.
#pragma once

#include <ios>

#include "io/Btl_strm_stream.h"

namespace BTL {

// How a new stream object treats the position of the TStream it is given.
enum EStreamSync { ssNone = 0, ssKeepPosition = 1, ssRewind = 2 };

class AStream {
 public:
  enum : unsigned char { stEof = 1, stFail = 2, stBad = 4 };

  AStream(TStream* stream, EStreamSync sync, bool ownsStream);
  AStream(TStream* stream, bool ownsStream);
  AStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);
  AStream(const AStream&) = delete;
  AStream& operator=(const AStream&) = delete;
  virtual ~AStream();

  // Drops one reference; the object deletes itself when that was the last one.
  void Release();
  void Retain() { ++FRefCount; }

  TStream* getStream() const { return FStream; }
  __int64 getStartPosition() const { return FStartPosition; }

  __int64 GetPosition();
  __int64 SetPosition(__int64 position);
  __int64 seekpos(__int64 position);
  __int64 seekoff(__int64 offset, std::ios_base::seekdir direction);

  bool good() const { return FState == 0; }
  bool eof() const { return (FState & stEof) != 0; }
  // The characters the last unformatted read took.
  __int64 gcount() const { return FLastCount; }

  // Unformatted reading.
  char DoReadChar();
  char DoGetChar();
  void DoRead(char* buffer, __int64 count);
  void DoGet(char* buffer, __int64 size, char delimiter);
  void DoGetLine(char* buffer, __int64 size, char delimiter);
  void DoReadUntil(char* buffer, __int64 count, char delimiter, bool lineFeed);
  // Reads the bytes `accept` takes from the position on; the byte that ends the run stays
  // unread, and where the run is empty too unless rewindEmpty is false.
  template <class Accept>
  void DoReadRun(AnsiString& text, Accept accept, bool rewindEmpty);
  void DoReadTillWS(AnsiString& text);
  void DoReadNumStr(AnsiString& text);
  void DoSkipWhiteSpaces();
  __int64 ReadInt64();
  unsigned __int64 ReadUInt64();
  long double ReadLDouble();
  // Skips blanks and reads a number text; fails where there is none or parse rejects it.
  template <class T, class Parse>
  T ReadNumber(Parse parse, bool allowMinus);

  // Unformatted writing.
  void DoWriteChar(char c);
  void DoWrite(const char* bytes, __int64 count);

 protected:
  void SetState(unsigned char bits) { FState |= bits; }
  // Runs f; a platform exception marks the stream bad and passes on.
  template <class F>
  auto Guarded(F&& f) -> decltype(f());

  int FRefCount = 0;
  bool FOwnsStream;
  TStream* FStream;
  __int64 FStartPosition = 0;
  unsigned char FState = 0;
  __int64 FLastCount = 0;
};

class CInStream : public AStream {
 public:
  CInStream(TStream* stream, EStreamSync sync, bool ownsStream) : AStream(stream, sync, ownsStream) {}
  CInStream(TStream* stream, EStreamSync sync) : AStream(stream, sync, false) {}
  CInStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
      : AStream(fileName, openMode, shareMode) {}
  // A private copy of the bytes, read from its start.
  CInStream(const char* bytes, __int64 count);
  explicit CInStream(const AnsiString& bytes);

  // The next byte as a signed value; 0 with eof and fail at the end.
  int get();
  CInStream& get(char& c);
  CInStream& get(char* buffer, __int64 size);
  CInStream& get(char* buffer, __int64 size, char delimiter);
  CInStream& getline(char* buffer, __int64 size);
  CInStream& getline(char* buffer, __int64 size, char delimiter);
  CInStream& read(char* buffer, __int64 count);
  CInStream& seekg(__int64 position);
  CInStream& seekg(__int64 offset, std::ios_base::seekdir direction);
  __int64 tellg() { return GetPosition(); }
  // The next byte (0..255) without taking it; -1 with eof set at the end.
  int peek();

  CInStream& operator>>(char& c);
  CInStream& operator>>(bool& b);
  CInStream& operator>>(short& v);
  CInStream& operator>>(int& v);
  CInStream& operator>>(long& v);
  CInStream& operator>>(long long& v);
  CInStream& operator>>(unsigned short& v);
  CInStream& operator>>(unsigned int& v);
  CInStream& operator>>(unsigned long& v);
  CInStream& operator>>(unsigned long long& v);
  CInStream& operator>>(float& v);
  CInStream& operator>>(double& v);
  CInStream& operator>>(long double& v);
  // The full pointer width.
  CInStream& operator>>(void*& p);
  CInStream& operator>>(AnsiString& s);
  CInStream& operator>>(UnicodeString& s);
};

class COutStream : public AStream {
 public:
  COutStream(TStream* stream, EStreamSync sync, bool ownsStream) : AStream(stream, sync, ownsStream) {}
  COutStream(TStream* stream, EStreamSync sync) : AStream(stream, sync, false) {}
  COutStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
      : AStream(fileName, openMode, shareMode) {}
  // Over an owned, empty memory stream.
  COutStream();

  COutStream& put(char c);
  COutStream& write(const char* bytes, __int64 count);
  COutStream& seekp(__int64 position);
  COutStream& seekp(__int64 offset, std::ios_base::seekdir direction);
  __int64 tellp() { return GetPosition(); }

  // printf rules; the wide forms are written in code page 1252.
  void Write_V(const char* format, const System::FmtArg* args, size_t count);
  void Write_V(const WideChar* format, const System::FmtArg* args, size_t count);
  template <class... A>
  void Write_VA(const char* format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      Write_V(format, nullptr, 0);
    } else {
      const System::FmtArg list[] = {System::MakeFmtArg(args)...};
      Write_V(format, list, sizeof...(A));
    }
  }
  template <class... A>
  void Write_VA(const WideChar* format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      Write_V(format, nullptr, 0);
    } else {
      const System::FmtArg list[] = {System::MakeFmtArg(args)...};
      Write_V(format, list, sizeof...(A));
    }
  }

  COutStream& operator<<(char c);
  COutStream& operator<<(bool b);
  COutStream& operator<<(short v);
  COutStream& operator<<(unsigned short v);
  COutStream& operator<<(int v);
  COutStream& operator<<(unsigned int v);
  COutStream& operator<<(long v);
  COutStream& operator<<(unsigned long v);
  COutStream& operator<<(long long v);
  COutStream& operator<<(unsigned long long v);
  COutStream& operator<<(float v);
  COutStream& operator<<(double v);
  COutStream& operator<<(long double v);
  // Signed decimal of the full pointer width.
  COutStream& operator<<(const void* p);
  COutStream& operator<<(const char* text);
  COutStream& operator<<(const WideChar* text);
  COutStream& operator<<(const AnsiString& text);
  COutStream& operator<<(const UnicodeString& text);

  // The bytes from offset up to the first byte 0x00..0x04; the position is kept.
  AnsiString str(int offset) const;
};

}  // namespace BTL
