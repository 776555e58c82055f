/*
 * Builds the text readers out of two small steps: take one byte, and step back over a byte that
 * was read but does not belong to the result. Functions that look ahead therefore need a stream
 * that can seek, while the plain loops only read forward. All of them share the stream's own
 * position and keep no other state, so each call goes on where the previous one stopped. The
 * exceptions are CountLines and the whole-text functions, which start at offset 0, and
 * GetCurrStrLine, which puts the position back.
 */
#include "io/Btl_strm_utilities.h"

#include <string>

#include "base/Btl_str_utilitiesa.h"

namespace BTL {

namespace {

// One byte, or false at the end.
bool Get(TStream* s, char& c) { return s->Read(&c, 1) == 1; }

// Relative to the current position, so it undoes a read only when called straight after it with
// the number of bytes really taken.
void Back(TStream* s, __int64 n) { s->Seek(-n, soCurrent); }

// After a CR: a directly following LF belongs to the same line end.
void SkipLfAfterCr(TStream* s) {
  // At the end of the stream nothing was taken, so nothing may be given back; the test of Get
  // comes first for that reason.
  char c;
  if (Get(s, c) && c != '\n') Back(s, 1);
}

// The digits (with an optional leading '-') at the position; read tells whether a byte
// was taken from the stream at all.
std::string ScanInteger(TStream* s, bool& read) {
  // A '-' counts only as the first character: "1-2" yields "1" and the '-' is the byte that ends
  // the scan. A lone "-" is returned as it is and left to the conversion to reject.
  std::string text;
  read = false;
  char c;
  while (Get(s, c)) {
    // Set before the byte is judged. An empty text with read true thus means exactly one foreign
    // byte was taken, which is what the Unget functions give back.
    read = true;
    if ((c >= '0' && c <= '9') || (c == '-' && text.empty())) {
      text += c;
    } else {
      break;
    }
  }
  return text;
}

}  // namespace

// Also true when the position was set beyond the size.
bool Eof(TStream* stream) { return stream->Position() >= stream->Size(); }

__int64 GetSize(TStream* stream) { return stream->Size(); }

__int64 CountLines(TStream* stream, __int64 limit) {
  stream->SetPosition(0);
  __int64 lines = 0;
  __int64 examined = 0;
  char c;
  // The limit is tested before Get, so reaching it takes no further byte from the stream.
  while ((limit < 0 || examined < limit) && Get(stream, c)) {
    ++examined;
    if (c == '\n') {
      ++lines;
    } else if (c == '\r') {
      // A CR ends a line unless the LF of a CR LF follows.
      char next;
      if (Get(stream, next)) {
        // The peeked byte is given back before it is judged: it is not counted in examined and the
        // loop has to see it again. For CR LF the LF then adds the one line.
        Back(stream, 1);
        if (next != '\n') ++lines;
      } else {
        // A CR as the very last byte still ends a line.
        ++lines;
      }
    }
  }
  return lines;
}

AnsiString GetCurrStrLine(TStream* stream) {
  const __int64 p = stream->Position();
  const __int64 size = stream->Size();
  __int64 start = 0;
  // Backwards to the line end before p; the LF of a CR LF at p belongs to this line, and so
  // does the CR of a CR LF just before it.
  for (__int64 i = p - 1; i >= 0; --i) {
    // Each step sets the position anew because the reads below move it forward by one or two
    // bytes. The cost grows with the length of the line before p.
    stream->SetPosition(i);
    char c = 0, next = 0;
    Get(stream, c);
    if (c == '\n') {
      start = i + 1;
      break;
    }
    if (c == '\r') {
      // Get(stream, c) left the position at i + 1, so this reads the byte after the CR. If that is
      // an LF, the pair is split by p and the search goes on: in "ab\r\ncd" with p = 3 the start
      // stays 0 and the line is "ab".
      bool hasNext = i + 1 < size && Get(stream, next);
      if (!hasNext || next != '\n') {
        start = i + 1;
        break;
      }
    }
  }
  stream->SetPosition(start);
  AnsiString line = ReadLine(stream);
  // ReadLine has moved past the line end, so the caller's position is restored last.
  stream->SetPosition(p);
  return line;
}

// A zero byte in the data gives the same result as the end; use Eof to tell them apart.
char ReadChar(TStream* stream) {
  char c;
  return Get(stream, c) ? c : '\0';
}

char PeekChar(TStream* stream) {
  char c;
  if (!Get(stream, c)) return '\0';
  Back(stream, 1);
  return c;
}

void SkipLine(TStream* stream) {
  char c;
  while (Get(stream, c)) {
    if (c == '\n') return;
    if (c == '\r') {
      SkipLfAfterCr(stream);
      return;
    }
  }
}

// The matching byte is consumed too, so the next read starts behind it.
void SkipUntil(TStream* stream, char c) {
  char b;
  while (Get(stream, b))
    if (b == c) return;
}

void SkipBytes(TStream* stream, int count) {
  const __int64 size = stream->Size();
  __int64 target = stream->Position() + count;
  // Stops on the last byte, not behind it: with size 8 and position 5, a count of 3 gives 8, which
  // becomes 7. In an empty stream this yields -1, which the next line raises to 0.
  if (target >= size) target = size - 1;
  if (target < 0) target = 0;
  stream->SetPosition(target);
}

void SkipWhitespaces(TStream* stream) {
  char c;
  while (Get(stream, c)) {
    // Only the first byte that is no blank is put back; at the end of the stream there is none and
    // the position stays there.
    if (c != ' ' && (c < 0x09 || c > 0x0D)) {
      Back(stream, 1);
      return;
    }
  }
}

bool ReadUntil(TStream* stream, char delimiter) {
  char c;
  while (Get(stream, c))
    if (c == delimiter) return true;
  return false;
}

AnsiString ReadStringUntil(TStream* stream, char delimiter) {
  // Count first, so the text is sized once.
  const __int64 start = stream->Position();
  // The first pass only counts, then the position returns to start and the n bytes are read in one
  // go. "ab;cd" gives n = 2, and the read after the block takes the ';'. Without a delimiter that
  // last read finds the end and changes nothing.
  __int64 n = 0;
  char c;
  while (Get(stream, c) && c != delimiter) ++n;
  stream->SetPosition(start);
  std::string text(size_t(n), '\0');
  if (n) stream->ReadBuffer(text.data(), n);
  Get(stream, c);  // the delimiter
  return AnsiString(std::move(text));
}

UTF8String ReadUTF8StringUntil(TStream* stream, char delimiter) {
  // The bytes are relabelled as UTF-8, not converted. An ASCII delimiter cannot cut a character in
  // two, since the bytes of multi-byte sequences are all 0x80 or above.
  return UTF8String(ReadStringUntil(stream, delimiter).view());
}

AnsiString ReadStringUntil2(TStream* stream, char delimiter1, char delimiter2) {
  std::string text;
  char c;
  while (Get(stream, c) && c != delimiter1 && c != delimiter2) text += c;
  return AnsiString(std::move(text));
}

AnsiString ReadStringUntil(TStream* stream, const AnsiString& terminator) {
  const std::string& term = terminator.str();
  std::string text;
  char c;
  while (Get(stream, c)) {
    text += c;
    // Comparing the tail after each byte finds a terminator that follows a partial match:
    // "ab-c-->" runs on past the first '-' and stops when the text ends in "-->", which is then
    // cut off.
    if (text.size() >= term.size() && text.compare(text.size() - term.size(), term.size(), term) == 0) {
      text.resize(text.size() - term.size());
      break;
    }
  }
  return AnsiString(std::move(text));
}

AnsiString ReadNextDelimitedAnsiText(TStream* stream, char delimiter) { return ReadStringUntil(stream, delimiter); }

UnicodeString ReadNextDelimitedUnicodeText(TStream* stream, char delimiter) {
  // The delimiter is widened once so that it can be compared with whole code units, not with
  // single bytes.
  const char16_t d = System::CodePage::AnsiToWide(static_cast<unsigned char>(delimiter));
  std::u16string text;
  unsigned char b[2];
  // A single byte left at the end is consumed but makes no unit, so it ends the text.
  while (stream->Read(b, 2) == 2) {
    char16_t u = char16_t(b[0] | b[1] << 8);
    if (u == d) break;
    text += u;
  }
  return UnicodeString(std::u16string_view(text));
}

AnsiString ReadLine(TStream* stream) {
  std::string text;
  char c;
  while (Get(stream, c)) {
    if (c == '\n') break;
    if (c == '\r') {
      SkipLfAfterCr(stream);
      break;
    }
    text += c;
  }
  return AnsiString(std::move(text));
}

AnsiString ReadBytes(TStream* stream, int count) {
  if (count <= 0) return AnsiString();
  __int64 left = stream->Size() - stream->Position();
  if (left <= 0) return AnsiString();
  // Sized by what is left in the stream, so a huge count does not allocate more than the stream
  // can deliver.
  std::string text(size_t(std::min<__int64>(count, left)), '\0');
  int got = stream->Read(text.data(), int(text.size()));
  // Read may return less than asked for; the text is cut to the bytes that arrived.
  text.resize(size_t(got > 0 ? got : 0));
  return AnsiString(std::move(text));
}

void WriteString(TStream* stream, const AnsiString& text) {
  if (text.Length()) stream->WriteBuffer(text.c_str(), text.Length());
}

void WriteAnsiString(TStream* stream, const AnsiString& text) { WriteString(stream, text); }

void WriteUTF8String(TStream* stream, const UTF8String& text) {
  if (text.Length()) stream->WriteBuffer(text.c_str(), text.Length());
}

void WriteEndOfLine(TStream* stream) { stream->WriteBuffer("\r\n", 2); }

int ReadInteger(TStream* stream) {
  bool read;
  return StrToInt(AnsiString(ScanInteger(stream, read)));
}

int ReadIntegerDef(TStream* stream, int def) {
  bool read;
  return StrToIntDef(AnsiString(ScanInteger(stream, read)), def);
}

int ReadIntegerUnget(TStream* stream, int def) {
  bool read;
  std::string text = ScanInteger(stream, read);
  if (text.empty()) {
    // An empty text means the scan stopped on its first byte, so one step back restores the
    // position. At the end of the stream nothing was read and no step is taken.
    if (read) Back(stream, 1);
    return def;
  }
  return StrToIntDef(AnsiString(text), def);
}

__int64 ReadInt64(TStream* stream) { return ReadInt64Def(stream, 0); }

__int64 ReadInt64Def(TStream* stream, __int64 def) {
  bool read;
  return BTL::StrToInt64Def(AnsiString(ScanInteger(stream, read)), def);
}

__int64 ReadInt64Unget(TStream* stream, __int64 def) {
  bool read;
  std::string text = ScanInteger(stream, read);
  if (text.empty()) {
    if (read) Back(stream, 1);
    return def;
  }
  return BTL::StrToInt64Def(AnsiString(text), def);
}

void SaveStringToStream(TStream* stream, const AnsiString& text) {
  if (!stream) return;
  // Order matters: write from the start, then cut the stream at the text's length. An earlier
  // position of the stream has no influence.
  stream->SetPosition(0);
  WriteString(stream, text);
  // Nothing of an older, longer content stays behind the text.
  stream->SetSize(text.Length());
}

AnsiString LoadStringFromStream(TStream* stream) {
  if (!stream) return AnsiString();
  __int64 size = stream->Size();
  if (size <= 0) return AnsiString();
  stream->SetPosition(0);
  std::string text(size_t(size), '\0');
  // ReadBuffer raises an exception when it cannot fill the whole size, so a short text is not
  // returned.
  stream->ReadBuffer(text.data(), size);
  return AnsiString(std::move(text));
}

void SaveStringToFile(const UnicodeString& fileName, const AnsiString& text) {
  TFileStream fs(fileName, 0xFF00);
  // The file stream is local, so the file is closed on return and also when writing raises an
  // exception.
  SaveStringToStream(&fs, text);
}

AnsiString LoadStringFromFile(const UnicodeString& fileName) {
  TFileStream fs(fileName, 0x40);
  return LoadStringFromStream(&fs);
}

}  // namespace BTL
