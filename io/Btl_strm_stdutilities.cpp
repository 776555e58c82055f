/*
 * Reads text and numbers from a std::istream, with the stream's position and flags as the state
 * shared between calls. A token ends at its delimiter, which is consumed, or at a get that fails
 * and sets failbit. The integer readers share ScanInteger and differ in what they do without a
 * number: raise, return a default, or also give the character back. The file reader's methods
 * forward to these functions, so both forms consume the same bytes.
 */
#include "io/Btl_strm_stdutilities.h"

#include <string>

#include "base/Btl_str_utilitiesa.h"

namespace BTL {

namespace {

using traits = std::char_traits<char>;

bool Get(std::istream& is, char& c) { return bool(is.get(c)); }

// After a CR: a directly following LF belongs to the same line end.
void TakeLfAfterCr(std::istream& is) {
  // peek at the end of the input sets eofbit but not failbit, so a last line ending in CR is not
  // yet a failure.
  if (is.peek() == '\n') is.get();
}

std::string ScanInteger(std::istream& is, bool& endedByChar) {
  std::string text;
  endedByChar = false;
  char c;
  while (Get(is, c)) {
    // A minus counts only as the first character: "12-3" gives 12 and takes the minus, and "--"
    // gives a lone minus, which is no number.
    if ((c >= '0' && c <= '9') || (c == '-' && text.empty())) {
      text += c;
    } else {
      endedByChar = true;
      break;
    }
  }
  return text;
}

template <class S>
S CurrentLine(std::istream& is) {
  const std::istream::pos_type p = is.tellg();
  if (p < 0) return S();
  const std::streamoff pos = p;
  std::streamoff start = 0;
  // Backwards to the line end before p; the LF of a CR LF at p belongs to this line, and so
  // does the CR of a CR LF just before it.
  for (std::streamoff i = pos - 1; i >= 0; --i) {
    is.seekg(i);
    int c = is.get();
    if (c == '\n') {
      start = i + 1;
      break;
    }
    // In "ab\ncd\r\nef" with p = 6, the LF, the CR at 5 is passed over because an LF follows it,
    // and the LF at 2 gives start = 3.
    if (c == '\r' && is.peek() != '\n') {
      start = i + 1;
      break;
    }
  }
  is.clear();
  is.seekg(start);
  // At most 10239 characters of a line, as the line buffer of the data files holds.
  std::string line;
  int c;
  while (line.size() < 10239 && (c = is.get()) != traits::eof() && c != '\n' && c != '\r') line += char(c);
  // Reading the last line to the end of the input sets failbit, and seekg does nothing on a failed
  // stream; without the clear the old position would be lost.
  is.clear();
  is.seekg(p);
  return S(std::string_view(line));
}

}  // namespace

void SkipLine(std::istream& is) {
  char c;
  while (Get(is, c)) {
    if (c == '\n') return;
    if (c == '\r') {
      TakeLfAfterCr(is);
      return;
    }
  }
}

int CountLines(std::istream& is, int limit) {
  is.clear();
  is.seekg(0);
  int lines = 0;
  int examined = 0;
  char c;
  // The limit is tested before the get, so no character beyond it is taken. For a CR LF only the
  // LF is counted: "a\rb\r\nc\r" has 3 line ends, but 1 within its first 4 characters.
  while ((limit < 0 || examined < limit) && Get(is, c)) {
    ++examined;
    if (c == '\n' || (c == '\r' && is.peek() != '\n')) ++lines;
  }
  return lines;
}

AnsiString GetCurrStrLine(std::istream& is) { return CurrentLine<AnsiString>(is); }
UTF8String GetCurU8StrLine(std::istream& is) { return CurrentLine<UTF8String>(is); }

__int64 GetReadPosition(std::istream& is) { return std::streamoff(is.tellg()); }

__int64 GetSize(std::istream& is) {
  // On a failed stream tellg gives -1 and the seeks do nothing, so the result is -1.
  const std::istream::pos_type keep = is.tellg();
  is.seekg(0, std::ios_base::end);
  const __int64 size = std::streamoff(is.tellg());
  is.seekg(keep);
  return size;
}

void SkipUntil(std::istream& is, char c) {
  char b;
  while (Get(is, b))
    if (b == c) return;
}

void SkipBytes(std::istream& is, int count) { is.seekg(count, std::ios_base::cur); }

void SkipWhitespaces(std::istream& is) { is >> std::ws; }

AnsiString ReadStringUntil(std::istream& is, char delimiter) {
  std::string text;
  char c;
  while (Get(is, c) && c != delimiter) text += c;
  return AnsiString(std::move(text));
}

AnsiString ReadStringUntil(std::istream& is, const AnsiString& delimiters) {
  std::string text;
  char c;
  while (Get(is, c) && Pos(delimiters, c) == 0) text += c;
  return AnsiString(std::move(text));
}

UTF8String ReadUTF8Until(std::istream& is, char delimiter) {
  // Bytes are compared, not characters; a delimiter below 0x80 cannot match inside a multi-byte
  // UTF-8 sequence.
  return UTF8String(ReadStringUntil(is, delimiter).view());
}

UTF8String ReadUTF8Until(std::istream& is, const AnsiString& delimiters) {
  return UTF8String(ReadStringUntil(is, delimiters).view());
}

AnsiString ReadBytes(std::istream& is, int count) {
  if (count <= 0) return AnsiString();
  std::string text(size_t(count), '\0');
  is.read(text.data(), count);
  // Without the cut a short read would leave zero bytes after the data.
  text.resize(size_t(is.gcount()));
  return AnsiString(std::move(text));
}

// The characters scanned stay consumed even when the conversion raises. A number that runs to the
// end of the input is returned, but failbit is then set.
int ReadInteger(std::istream& is) {
  bool ended;
  return StrToInt(UnicodeString(AnsiString(ScanInteger(is, ended))));
}

int ReadIntegerDef(std::istream& is, int def) {
  bool ended;
  return StrToIntDef(UnicodeString(AnsiString(ScanInteger(is, ended))), def);
}

int ReadIntegerUnget(std::istream& is, int def) {
  bool ended;
  std::string text = ScanInteger(is, ended);
  if (text.empty()) {
    if (ended) is.unget();  // after a failed get the state stays as it is
    return def;
  }
  return StrToIntDef(UnicodeString(AnsiString(text)), def);
}

// Unlike ReadInteger this does not raise: without a number it returns 0.
__int64 ReadInt64(std::istream& is) { return ReadInt64Def(is, 0); }

__int64 ReadInt64Def(std::istream& is, __int64 def) {
  bool ended;
  return BTL::StrToInt64Def(AnsiString(ScanInteger(is, ended)), def);
}

__int64 ReadInt64Unget(std::istream& is, __int64 def) {
  bool ended;
  std::string text = ScanInteger(is, ended);
  if (text.empty()) {
    if (ended) is.unget();
    return def;
  }
  return BTL::StrToInt64Def(AnsiString(text), def);
}

// ---------------------------------------------------------------------------
CStdFileInStreamEx::CStdFileInStreamEx(const UnicodeString& fileName)
    : std::fstream(fileName.ToUtf8(), std::ios_base::in | std::ios_base::binary), FFileName(fileName) {}

char CStdFileInStreamEx::ReadTypeChar() { return Detail::ReadTypeChar(*this); }
bool CStdFileInStreamEx::ReadTypeCharEx(char& c, char marker) { return Detail::ReadTypeCharEx(*this, c, marker); }

char CStdFileInStreamEx::ReadOpChar() { return ReadTypeChar(); }
AnsiString CStdFileInStreamEx::ReadString() { return BTL::ReadStringUntil(*this, AnsiString(" ")); }
// BTL:: is needed because the member of the same name hides the free function.
int CStdFileInStreamEx::ReadInteger() { return BTL::ReadInteger(*this); }
int CStdFileInStreamEx::ReadIntegerDef(int def) { return BTL::ReadIntegerDef(*this, def); }
int CStdFileInStreamEx::ReadIntegerUnget(int def) { return BTL::ReadIntegerUnget(*this, def); }
// Converts the whole field up to delimiter and raises if it is no number, while the 64-bit form
// falls back to 0.
int CStdFileInStreamEx::ReadInteger(char delimiter) { return StrToInt(UnicodeString(ReadUntil(delimiter))); }
__int64 CStdFileInStreamEx::ReadInt64() { return BTL::ReadInt64(*this); }
__int64 CStdFileInStreamEx::ReadInt64(char delimiter) {
  return BTL::StrToInt64Def(ReadUntil(delimiter), 0);
}
__int64 CStdFileInStreamEx::ReadInt64Unget(__int64 def) { return BTL::ReadInt64Unget(*this, def); }
AnsiString CStdFileInStreamEx::ReadUntil(char delimiter) { return BTL::ReadStringUntil(*this, delimiter); }
AnsiString CStdFileInStreamEx::ReadUntil(const AnsiString& delimiters) {
  return BTL::ReadStringUntil(*this, delimiters);
}
UTF8String CStdFileInStreamEx::ReadUTF8Until(char delimiter) { return BTL::ReadUTF8Until(*this, delimiter); }
AnsiString CStdFileInStreamEx::ReadBytes(int count) { return BTL::ReadBytes(*this, count); }
void CStdFileInStreamEx::SkipLine() { BTL::SkipLine(*this); }
void CStdFileInStreamEx::SkipUntil(char c) { BTL::SkipUntil(*this, c); }
void CStdFileInStreamEx::SkipBytes(int count) { BTL::SkipBytes(*this, count); }
void CStdFileInStreamEx::SkipWhitespaces() { BTL::SkipWhitespaces(*this); }
// tellg is evaluated before CountLines goes back to 0. As that many characters are then examined,
// the position ends where it began; the cost grows with the position.
int CStdFileInStreamEx::getCurrLine() { return CountLines(*this, int(std::streamoff(tellg()))); }
__int64 CStdFileInStreamEx::getPosition() { return GetReadPosition(*this); }
__int64 CStdFileInStreamEx::getSize() { return GetSize(*this); }
AnsiString CStdFileInStreamEx::getCurrStrLine() { return GetCurrStrLine(*this); }

CStdFileOutStreamEx::CStdFileOutStreamEx(const UnicodeString& fileName)
    : std::fstream(fileName.ToUtf8(), std::ios_base::out | std::ios_base::trunc | std::ios_base::binary) {
  // A failed open sets failbit, not badbit, so the constructor does not raise and the caller must
  // test the stream.
  exceptions(std::ios_base::badbit);
}

}  // namespace BTL
