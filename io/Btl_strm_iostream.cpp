#include "io/Btl_strm_iostream.h"

#include <charconv>
#include <cstring>
#include <string>

#include "base/Btl_str_csetdecimalseparator.h"

namespace BTL {

namespace {

bool IsNumberChar(unsigned char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

template <class T>
AnsiString Decimal(T v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return AnsiString(buf, int(r.ptr - buf));
}

constexpr int kMaxChunk = 1 << 30;

}  // namespace

// ---------------------------------------------------------------------------
AStream::AStream(TStream* stream, EStreamSync sync, bool ownsStream) : FOwnsStream(ownsStream), FStream(stream) {
  if (sync == ssRewind) FStream->SetPosition(0);
  FStartPosition = FStream->Position();
}

AStream::AStream(TStream* stream, bool ownsStream) : FOwnsStream(ownsStream), FStream(stream) {
  FStartPosition = FStream->Position();
}

AStream::AStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
    : FOwnsStream(true), FStream(CreateFileStream(fileName, openMode, shareMode)) {
  FStartPosition = FStream->Position();
}

AStream::~AStream() {
  if (FOwnsStream) delete FStream;
}

void AStream::Release() {
  if (--FRefCount == 0) delete this;
}

template <class F>
auto AStream::Guarded(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (...) {
    SetState(stBad);
    throw;
  }
}

__int64 AStream::GetPosition() { return FStream->Position(); }

__int64 AStream::SetPosition(__int64 position) {
  FStream->SetPosition(position);
  return FStream->Position();
}

__int64 AStream::seekpos(__int64 position) { return SetPosition(position); }

__int64 AStream::seekoff(__int64 offset, std::ios_base::seekdir direction) {
  __int64 target = 0;
  if (direction == std::ios_base::beg) {
    target = offset;
  } else if (direction == std::ios_base::cur) {
    if (offset == 0) return GetPosition();
    target = GetPosition() + offset;
  } else if (direction == std::ios_base::end) {
    target = FStream->Size() + offset;
  }
  return SetPosition(target);
}

// ---------------------------------------------------------------------------
char AStream::DoReadChar() {
  return Guarded([&] {
    char c = 0;
    FLastCount = FStream->Read(&c, 1) == 1 ? 1 : 0;
    if (!FLastCount) {
      SetState(stEof);
      return '\0';
    }
    return c;
  });
}

char AStream::DoGetChar() {
  char c = DoReadChar();
  if (!FLastCount) SetState(stFail);
  return c;
}

void AStream::DoRead(char* buffer, __int64 count) {
  Guarded([&] {
    __int64 got = 0;
    while (got < count) {
      int n = FStream->Read(buffer + got, int(std::min<__int64>(count - got, kMaxChunk)));
      if (n <= 0) break;
      got += n;
    }
    FLastCount = got;
    if (got < count) {
      SetState(stFail);
      if (FStream->Position() >= FStream->Size()) SetState(stEof);
    }
  });
}

void AStream::DoGet(char* buffer, __int64 size, char delimiter) {
  if (size <= 1) {
    FLastCount = 0;
    SetState(stFail);
    return;
  }
  __int64 count = 0;
  while (count < size - 1) {
    char c = DoReadChar();
    buffer[count] = c;
    if (!FLastCount) break;
    if (delimiter && c == delimiter) {
      SetPosition(GetPosition() - 1);
      break;
    }
    ++count;
    if (!delimiter && c == '\n') {
      buffer[count - 1] = '\0';
      break;
    }
    if (c == '\0') {
      SetState(stFail);
      break;
    }
  }
  buffer[count] = '\0';
  FLastCount = count;
  if (count == 0) SetState(stFail);
}

void AStream::DoGetLine(char* buffer, __int64 size, char delimiter) {
  __int64 count = 0;
  bool found = false;
  if (size > 1) {
    while (count < size - 1) {
      char c = DoReadChar();
      buffer[count] = c;
      if (!FLastCount) break;
      ++count;
      if (c == delimiter) {
        buffer[count - 1] = '\0';
        found = true;
        break;
      }
      if (c == '\0') {
        SetState(stFail);
        break;
      }
    }
    buffer[count] = '\0';
  }
  FLastCount = count;
  if (!found) {
    if (count == 0) SetState(stFail);
    if (FStream->Position() >= FStream->Size()) SetState(stEof);
  }
}

void AStream::DoReadUntil(char* buffer, __int64 count, char delimiter, bool lineFeed) {
  __int64 stored = 0;
  while (stored < count && good()) {
    char c = DoReadChar();
    if (!FLastCount || c == delimiter) break;
    buffer[stored++] = c;
    if (lineFeed && c == '\n') break;
  }
  FLastCount = stored;
}

template <class Accept>
void AStream::DoReadRun(AnsiString& text, Accept accept, bool rewindEmpty) {
  Guarded([&] {
    text = AnsiString();
    const __int64 size = FStream->Size();
    const __int64 start = FStream->Position();
    if (start >= size) {
      SetState(stEof);
      return;
    }
    __int64 count = 0;
    unsigned char c;
    while (FStream->Read(&c, 1) == 1 && accept(c)) ++count;
    if (count || rewindEmpty) FStream->SetPosition(start);
    if (count) {
      text.SetLength(int(count));
      DoRead(text.c_str(), count);
    }
    FLastCount = count;
  });
}

// An empty word leaves the blank that ended it read.
void AStream::DoReadTillWS(AnsiString& text) {
  DoReadRun(text, [](unsigned char c) { return c > 0x20; }, false);
}

void AStream::DoReadNumStr(AnsiString& text) { DoReadRun(text, IsNumberChar, true); }

void AStream::DoSkipWhiteSpaces() {
  Guarded([&] {
    const __int64 size = FStream->Size();
    while (good() && FStream->Position() < size) {
      unsigned char c = static_cast<unsigned char>(DoReadChar());
      if (FLastCount && c > 0x20) {
        FStream->Seek(-1, soCurrent);
        break;
      }
    }
  });
}

template <class T, class Parse>
T AStream::ReadNumber(Parse parse, bool allowMinus) {
  DoSkipWhiteSpaces();
  AnsiString text;
  DoReadNumStr(text);
  T v = 0;
  if (text.IsEmpty() || (!allowMinus && text[1] == '-')) {
    SetState(stFail);
  } else if (good() && !parse(UnicodeString(text), v)) {
    SetState(stFail);
  }
  if (FStream->Position() == FStream->Size()) SetState(stEof);
  return v;
}

__int64 AStream::ReadInt64() {
  return ReadNumber<__int64>([](const UnicodeString& t, __int64& v) { return TryStrToInt64(t, v); }, true);
}

unsigned __int64 AStream::ReadUInt64() {
  return static_cast<unsigned __int64>(
      ReadNumber<__int64>([](const UnicodeString& t, __int64& v) { return TryStrToInt64(t, v); }, false));
}

long double AStream::ReadLDouble() {
  // Number texts in streams always use '.', whatever the user's settings say.
  CSetDecimalSeparator dot('.');
  return ReadNumber<Extended>([](const UnicodeString& t, Extended& v) { return TryStrToFloat(t, v); }, true);
}

void AStream::DoWriteChar(char c) {
  Guarded([&] {
    if (FStream->Write(&c, 1) != 1) SetState(stFail);
  });
}

void AStream::DoWrite(const char* bytes, __int64 count) {
  Guarded([&] {
    __int64 done = 0;
    while (done < count) {
      int n = FStream->Write(bytes + done, int(std::min<__int64>(count - done, kMaxChunk)));
      if (n <= 0) break;
      done += n;
    }
    if (done < count) SetState(stFail);
  });
}

// ---------------------------------------------------------------------------
CInStream::CInStream(const char* bytes, __int64 count) : AStream(new TMemoryStream, true) {
  if (bytes && count > 0) FStream->WriteBuffer(bytes, count);
  FStream->SetPosition(0);
  FStartPosition = 0;
}

CInStream::CInStream(const AnsiString& bytes) : CInStream(bytes.c_str(), bytes.Length()) {}

int CInStream::get() { return static_cast<signed char>(DoGetChar()); }

CInStream& CInStream::get(char& c) {
  c = DoGetChar();
  return *this;
}

CInStream& CInStream::get(char* buffer, __int64 size) {
  DoGet(buffer, size, '\0');
  return *this;
}

CInStream& CInStream::get(char* buffer, __int64 size, char delimiter) {
  DoGet(buffer, size, delimiter);
  return *this;
}

CInStream& CInStream::getline(char* buffer, __int64 size) {
  DoGetLine(buffer, size, '\n');
  return *this;
}

CInStream& CInStream::getline(char* buffer, __int64 size, char delimiter) {
  DoGetLine(buffer, size, delimiter);
  return *this;
}

CInStream& CInStream::read(char* buffer, __int64 count) {
  DoRead(buffer, count);
  return *this;
}

CInStream& CInStream::seekg(__int64 position) {
  seekpos(position);
  return *this;
}

CInStream& CInStream::seekg(__int64 offset, std::ios_base::seekdir direction) {
  seekoff(offset, direction);
  return *this;
}

int CInStream::peek() {
  return Guarded([&] {
    unsigned char c;
    if (FStream->Read(&c, 1) != 1) {
      SetState(stEof);
      return -1;
    }
    FStream->Seek(-1, soCurrent);
    return int(c);
  });
}

CInStream& CInStream::operator>>(char& c) {
  DoSkipWhiteSpaces();
  c = DoGetChar();
  return *this;
}

CInStream& CInStream::operator>>(bool& b) {
  b = ReadInt64() != 0;
  return *this;
}

// The integer targets keep the low bits of the number read.
CInStream& CInStream::operator>>(short& v) {
  v = static_cast<short>(ReadInt64());
  return *this;
}
CInStream& CInStream::operator>>(int& v) {
  v = static_cast<int>(ReadInt64());
  return *this;
}
CInStream& CInStream::operator>>(long& v) {
  v = static_cast<long>(ReadInt64());
  return *this;
}
CInStream& CInStream::operator>>(long long& v) {
  v = ReadInt64();
  return *this;
}
CInStream& CInStream::operator>>(unsigned short& v) {
  v = static_cast<unsigned short>(ReadUInt64());
  return *this;
}
CInStream& CInStream::operator>>(unsigned int& v) {
  v = static_cast<unsigned int>(ReadUInt64());
  return *this;
}
CInStream& CInStream::operator>>(unsigned long& v) {
  v = static_cast<unsigned long>(ReadUInt64());
  return *this;
}
CInStream& CInStream::operator>>(unsigned long long& v) {
  v = ReadUInt64();
  return *this;
}
CInStream& CInStream::operator>>(float& v) {
  v = static_cast<float>(ReadLDouble());
  return *this;
}
CInStream& CInStream::operator>>(double& v) {
  v = static_cast<double>(ReadLDouble());
  return *this;
}
CInStream& CInStream::operator>>(long double& v) {
  v = ReadLDouble();
  return *this;
}

CInStream& CInStream::operator>>(void*& p) {
  p = reinterpret_cast<void*>(static_cast<intptr_t>(ReadInt64()));
  return *this;
}

CInStream& CInStream::operator>>(AnsiString& s) {
  DoSkipWhiteSpaces();
  DoReadTillWS(s);
  return *this;
}

CInStream& CInStream::operator>>(UnicodeString& s) {
  AnsiString a;
  *this >> a;
  s = UnicodeString(a);
  return *this;
}

// ---------------------------------------------------------------------------
COutStream::COutStream() : AStream(new TMemoryStream, true) {}

COutStream& COutStream::put(char c) {
  DoWriteChar(c);
  return *this;
}

COutStream& COutStream::write(const char* bytes, __int64 count) {
  DoWrite(bytes, count);
  return *this;
}

COutStream& COutStream::seekp(__int64 position) {
  seekpos(position);
  return *this;
}

COutStream& COutStream::seekp(__int64 offset, std::ios_base::seekdir direction) {
  seekoff(offset, direction);
  return *this;
}

void COutStream::Write_V(const char* format, const System::FmtArg* args, size_t count) {
  std::string out;
  System::FormatPrintfA(out, format, System::FmtLen(format), args, count);
  DoWrite(out.data(), static_cast<__int64>(out.size()));
}

void COutStream::Write_V(const WideChar* format, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format, System::FmtLen(format), args, count);
  *this << UnicodeString(std::u16string_view(out));
}

COutStream& COutStream::operator<<(char c) {
  DoWriteChar(c);
  return *this;
}
COutStream& COutStream::operator<<(bool b) {
  DoWriteChar(b ? '1' : '0');
  return *this;
}
COutStream& COutStream::operator<<(short v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(unsigned short v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(int v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(unsigned int v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(long v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(unsigned long v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(long long v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(unsigned long long v) { return *this << Decimal(v); }
COutStream& COutStream::operator<<(float v) { return *this << double(v); }
COutStream& COutStream::operator<<(double v) {
  AnsiString text;
  {
    CSetDecimalSeparator dot('.');
    text = AnsiString(FloatToStr(Extended(v)));
  }
  return *this << text;
}
COutStream& COutStream::operator<<(long double v) { return *this << double(v); }

COutStream& COutStream::operator<<(const void* p) {
  return *this << Decimal(static_cast<long long>(reinterpret_cast<intptr_t>(p)));
}

COutStream& COutStream::operator<<(const char* text) {
  if (text) DoWrite(text, static_cast<__int64>(std::strlen(text)));
  return *this;
}

COutStream& COutStream::operator<<(const WideChar* text) { return *this << AnsiString(UnicodeString(text)); }

COutStream& COutStream::operator<<(const AnsiString& text) {
  DoWrite(text.c_str(), text.Length());
  return *this;
}

COutStream& COutStream::operator<<(const UnicodeString& text) { return *this << AnsiString(text); }

AnsiString COutStream::str(int offset) const {
  const __int64 size = FStream->Size();
  if (size <= 0 || offset >= size) return AnsiString();
  const __int64 keep = FStream->Position();
  FStream->SetPosition(offset);
  std::string r;
  unsigned char c;
  for (__int64 i = 0; i < size - offset && FStream->Read(&c, 1) == 1; ++i) {
    if (c <= 0x04) break;
    r += char(c);
  }
  FStream->SetPosition(keep);
  return AnsiString(std::move(r));
}

}  // namespace BTL
