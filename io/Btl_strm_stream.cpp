/*
 * Opens file streams by mode, finds byte patterns, and reads and writes a small binary format and
 * text lines on a borrowed TStream. The owning streams build their object first and hand that
 * pointer to MStream, so both sides share one stream and one position. Most calls continue from
 * that position, while ReadAll, WriteAll and the byte-order mark calls go back to byte 0 first.
 * Lengths taken from data are checked against the bytes left before memory is allocated. Several
 * readers look ahead and then seek back, so they need a seekable stream.
 */
#include "io/Btl_strm_stream.h"

#include <cstring>
#include <vector>

#include "base/Utl_rawtext.h"
#include "io/Btl_strm_utilities.h"

namespace BTL {

namespace {

constexpr int kCopyBuffer = 0x100000;
constexpr int kLineBlock = 512;

[[noreturn]] void ThrowReadError() { throw EReadError(u"Stream read error"); }

// Bytes left from the position to the end.
__int64 Remaining(TStream* s) {
  // The position may lie past the end, which would make the difference negative; callers get 0
  // instead.
  __int64 left = s->Size() - s->Position();
  return left > 0 ? left : 0;
}

void MoveBy(TStream* s, __int64 delta) { s->Seek(delta, soCurrent); }

}  // namespace

TFileStream* CreateFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode) {
  // Open mode and share mode fill separate bits, so they are combined with OR. For example,
  // fomReadWrite with fsmDenyWrite gives 2 | 0x20 = 0x22.
  Word mode = 0;
  bool seekEnd = false;
  switch (openMode) {
    case fomCreate: mode = 0xFF00; break;
    case fomAppend:
      // An existing file must not be opened with the create mode, which would empty it.
      if (FileExists(fileName)) {
        mode = 2;
        seekEnd = true;
      } else {
        mode = 0xFF00;
      }
      break;
    case fomRead: mode = 0; break;
    case fomWrite: mode = 1; break;
    case fomReadWrite: mode = 2; break;
    // An unknown mode opens for reading, so it neither creates nor empties a file.
    default: mode = 0; break;
  }
  switch (shareMode) {
    case fsmDenyNone: mode |= 0x40; break;
    case fsmDenyWrite: mode |= 0x20; break;
    case fsmExclusive: mode |= 0x10; break;
    default: break;
  }
  auto* fs = new TFileStream(fileName, mode);
  // This sets just the starting position; a later seek can still move writes into the old content.
  if (seekEnd) fs->Seek(0, soEnd);
  return fs;
}

// Reads byte by byte and keeps in i how much of the pattern has matched. With "aab" in "aaab", the
// third 'a' fails at i = 2 with the position at 3; moving back 2 retries from offset 1, where the
// match completes. An empty pattern matches at once at the current position. The result is an int,
// so offsets must fit in 31 bits.
int Search(const AnsiString& pattern, TStream* stream, int start) {
  if (start >= 0) stream->SetPosition(start);
  const int n = pattern.Length();
  const char* p = pattern.c_str();
  int i = 0;
  while (i < n) {
    char c;
    if (stream->Read(&c, 1) != 1) break;
    if (c == p[i]) {
      ++i;
    } else if (i > 0) {
      // Step back over the partial match; the byte after its first one is tried next.
      MoveBy(stream, -static_cast<__int64>(i));
      i = 0;
    }
  }
  if (i == n) return int(stream->Position() - n);
  return -1;
}

// ---------------------------------------------------------------------------
CFileStream::CFileStream(const UnicodeString& fileName) : CFileStream(fileName, 0x40) {}

// GBasePascalObject is the first base in the class declaration, so the stream exists by the time
// MStream asks getObject() for it. The other owning classes rely on the same base order.
CFileStream::CFileStream(const UnicodeString& fileName, unsigned short mode)
    : GBasePascalObject<TFileStream>(new TFileStream(fileName, mode)), MStream(getObject()) {}

CFileStream::CFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
    : GBasePascalObject<TFileStream>(CreateFileStream(fileName, openMode, shareMode)), MStream(getObject()) {}

namespace {

// length says how many of the four bytes belong to the mark; the rest are padding.
struct Mark {
  EUnicodeFileType type;
  int length;
  unsigned char bytes[4];
};

constexpr Mark kMarks[] = {
    {uftUTF8, 3, {0xEF, 0xBB, 0xBF, 0}},    {uftUTF16BE, 2, {0xFE, 0xFF, 0, 0}},
    {uftUTF16LE, 2, {0xFF, 0xFE, 0, 0}},    {uftUTF32BE, 4, {0x00, 0x00, 0xFE, 0xFF}},
    {uftUTF32LE, 4, {0xFF, 0xFE, 0x00, 0x00}},
};

// The check on k keeps zero padding in b from counting as data. A file holding just FF FE gives b
// = FF FE 00 00, which would equal the UTF-32LE mark if k = 2 were not compared with its length 4.
bool Starts(const unsigned char* b, int k, const Mark& m) {
  return k >= m.length && std::memcmp(b, m.bytes, size_t(m.length)) == 0;
}

const Mark& MarkOf(EUnicodeFileType t) {
  for (const Mark& m : kMarks)
    if (m.type == t) return m;
  // The callers here pass types that have a table entry, so this fallback just completes the
  // function.
  return kMarks[0];
}

}  // namespace

EUnicodeFileType CFileStream::ReadUnicodeFileType() {
  FStream->SetPosition(0);
  unsigned char b[4] = {};
  int k = FStream->Read(b, 4);
  // The shortest mark has two bytes.
  if (k < 2) return uftNone;
  // The 32-bit marks first: FF FE 00 00 also starts with the UTF-16LE mark.
  for (EUnicodeFileType t : {uftUTF8, uftUTF32BE, uftUTF32LE, uftUTF16BE, uftUTF16LE})
    if (Starts(b, k, MarkOf(t))) return t;
  return uftNone;
}

void CFileStream::WriteUnicodeFileType(EUnicodeFileType type) {
  // The range test relies on the mark types being numbered without gaps from uftUTF8 to
  // uftUTF32LE. Other values leave both the file and the position untouched.
  if (type < uftUTF8 || type > uftUTF32LE) return;
  const Mark& m = MarkOf(type);
  FStream->SetPosition(0);
  FStream->WriteBuffer(m.bytes, m.length);
}

CStringStream::CStringStream() : GBasePascalObject<TStringStream>(new TStringStream()), MStream(getObject()) {}

CStringStream::CStringStream(const AnsiString& text)
    : GBasePascalObject<TStringStream>(new TStringStream(UnicodeString(text))), MStream(getObject()) {}

CStringStream::CStringStream(const UnicodeString& text, TEncoding* encoding, bool ownsEncoding)
    : GBasePascalObject<TStringStream>(new TStringStream(text, encoding, ownsEncoding)), MStream(getObject()) {}

// The copy gets its own stream, so reading or writing one does not move the other.
CStringStream::CStringStream(const CStringStream& other)
    : GBasePascalObject<TStringStream>(new TStringStream(other.getObject()->DataString())), MStream(getObject()) {}

CMemoryStream::CMemoryStream() : GBasePascalObject<TMemoryStream>(new TMemoryStream()), MStream(getObject()) {}

// Delegating to the default constructor first means the object counts as constructed, so its
// destructor still runs if loading the file throws.
CMemoryStream::CMemoryStream(const UnicodeString& fileName) : CMemoryStream() { getObject()->LoadFromFile(fileName); }

// ---------------------------------------------------------------------------
AnsiString MStream::ReadAll() {
  __int64 size = FStream->Size();
  if (size <= 0) return AnsiString();
  FStream->SetPosition(0);
  std::string bytes(size_t(size), '\0');
  __int64 got = 0;
  // Read takes an int count and may return less than asked, so the content is gathered in blocks
  // of at most kCopyBuffer bytes. If the data ends early, the result is cut to what arrived.
  while (got < size) {
    int n = FStream->Read(bytes.data() + got, int(std::min<__int64>(size - got, kCopyBuffer)));
    if (n <= 0) break;
    got += n;
  }
  bytes.resize(size_t(got));
  return AnsiString(std::move(bytes));
}

char MStream::ReadChar() {
  char c;
  FStream->ReadBuffer(&c, 1);
  return c;
}

unsigned char MStream::ReadUChar() {
  unsigned char c;
  FStream->ReadBuffer(&c, 1);
  return c;
}

bool MStream::ReadBool() { return ReadUChar() != 0; }

int MStream::ReadInteger() {
  unsigned char b[4];
  FStream->ReadBuffer(b, 4);
  // Shifting the bytes together gives the same value on any host byte order. The unsigned casts
  // keep the top byte from being shifted into a sign bit: FE FF FF FF becomes 0xFFFFFFFE, which is
  // -2.
  return int(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

double MStream::ReadDouble() {
  unsigned char b[8];
  FStream->ReadBuffer(b, 8);
  uint64_t bits = 0;
  // Starts with the last byte, which is the most significant one.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

AnsiString MStream::ReadString() {
  int n = ReadInteger();
  if (n == 0) return AnsiString();
  // A length the stream cannot hold is corrupt data, not a reason to allocate it.
  if (n < 0 || n > Remaining(FStream)) ThrowReadError();
  // ReadBuffer returns an empty string for a negative count, so a bad length has to be rejected
  // before this call.
  return ReadBuffer(n);
}

AnsiString MStream::ReadBuffer(int count) {
  if (count <= 0) return AnsiString();
  // Failing here leaves the position where it was and avoids allocating for a count the stream
  // cannot fill.
  if (count > Remaining(FStream)) ThrowReadError();
  std::string bytes(size_t(count), '\0');
  FStream->ReadBuffer(bytes.data(), count);
  return AnsiString(std::move(bytes));
}

DynamicArray<unsigned char> MStream::ReadBytes(__int64 count) {
  DynamicArray<unsigned char> r;
  __int64 n = std::min(count, Remaining(FStream));
  // Also covers a negative count, and keeps r[0] below from being used on an empty array.
  if (n <= 0) return r;
  r.set_length(int(n));
  int got = FStream->Read(&r[0], int(n));
  if (got < n) r.set_length(got);
  return r;
}

AnsiString MStream::ReadUntil(char delimiter) { return ReadStringUntil(FStream, delimiter); }

AnsiString MStream::ReadLine() { return ReadLineUntil('\n'); }

AnsiString MStream::ReadLineUntil(char delimiter) {
  bool eol;
  return ReadLineUntil(delimiter, eol);
}

AnsiString MStream::ReadLineUntil(char delimiter, bool& endOfLine) {
  endOfLine = false;
  const __int64 size = FStream->Size();
  std::string result;
  char block[kLineBlock];
  int used = 0;
  while (FStream->Position() < size) {
    char c;
    if (FStream->Read(&c, 1) != 1) break;
    // The delimiter is tested before CR. With '\r' as delimiter, the line therefore ends with
    // endOfLine false and a following LF stays in the stream.
    if (c == delimiter || c == '\n') {
      endOfLine = c == '\n';
      break;
    }
    if (c == '\r') {
      // CR and CR LF end a line as LF does.
      endOfLine = true;
      // Looks at the byte after CR and puts it back unless it is LF: "a\rb" yields "a" and leaves
      // "b" to be read.
      if (FStream->Position() < size && FStream->Read(&c, 1) == 1 && c != '\n') MoveBy(FStream, -1);
      break;
    }
    block[used++] = c;
    if (used == kLineBlock) {
      result.append(block, size_t(used));
      used = 0;
    }
  }
  // Adds the bytes since the last full block, also when the stream ended without a terminator.
  result.append(block, size_t(used));
  return AnsiString(std::move(result));
}

AnsiString MStream::ReadWord(int& position) {
  // The tables hold bools: one byte each, 0 or 1.
  return ReadWord(position, reinterpret_cast<const unsigned char*>(UTL::GetWordCharsA()),
                  reinterpret_cast<const unsigned char*>(UTL::GetWordChars2A()));
}

// Skips to the first byte allowed by startChars, then collects bytes while the second table allows
// them. Both tables are indexed by byte value and need 256 entries. A start byte must also be in
// wordChars, or the word comes back empty. The byte that ends the word is consumed.
AnsiString MStream::ReadWord(int& position, const unsigned char* startChars, const unsigned char* wordChars) {
  const __int64 size = FStream->Size();
  position = int(size);
  if (FStream->Position() >= size) return AnsiString();
  unsigned char c = 0;
  bool started = false;
  while (FStream->Read(&c, 1) == 1) {
    if (startChars[c]) {
      started = true;
      break;
    }
  }
  if (!started) return AnsiString();
  // Read has already moved past the start byte, hence the 1.
  position = int(FStream->Position() - 1);
  const unsigned char* cont = wordChars ? wordChars : startChars;
  std::string word;
  bool more = true;
  // After a failed read c still holds the last byte, so more must stop the loop or that byte would
  // be added twice.
  while (cont[c] && more) {
    word += char(c);
    more = FStream->Read(&c, 1) == 1;
  }
  return AnsiString(std::move(word));
}

// The BTL:: qualifier is needed because this member hides the free function of the same name.
int MStream::Search(const AnsiString& pattern, int start) { return BTL::Search(pattern, FStream, start); }

// ---------------------------------------------------------------------------
void MStream::WriteAll(const AnsiString& text) {
  FStream->SetPosition(0);
  if (text.Length()) FStream->WriteBuffer(text.c_str(), text.Length());
  // Cuts off old content beyond the new text: "ab" written over "abcdef" leaves "ab". An empty
  // text empties the stream.
  FStream->SetSize(text.Length());
}

void MStream::WriteChar(char c) { FStream->WriteBuffer(&c, 1); }
void MStream::WriteUChar(unsigned char c) { FStream->WriteBuffer(&c, 1); }
void MStream::WriteBool(bool b) { WriteUChar(b ? 1 : 0); }

void MStream::WriteInteger(int i) {
  uint32_t u = uint32_t(i);
  unsigned char b[4] = {Byte(u), Byte(u >> 8), Byte(u >> 16), Byte(u >> 24)};
  FStream->WriteBuffer(b, 4);
}

void MStream::WriteDouble(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof d);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = Byte(bits >> (8 * i));
  FStream->WriteBuffer(b, 8);
}

// Must stay in step with ReadString. An empty text is stored as four zero bytes.
void MStream::WriteString(const AnsiString& text) {
  WriteInteger(text.Length());
  WriteBuffer(text);
}

void MStream::WriteBuffer(const AnsiString& bytes) {
  if (bytes.Length()) FStream->WriteBuffer(bytes.c_str(), bytes.Length());
}

void MStream::WriteBytes(const DynamicArray<unsigned char>& bytes) {
  if (bytes.Length()) FStream->WriteBuffer(&bytes[0], bytes.Length());
}

void MStream::WriteLine(const AnsiString& text) {
  WriteBuffer(text);
  const int n = text.Length();
  // AnsiString indexes start at 1, so n - 1 and n are the last two characters. A text ending in a
  // lone CR or LF still gets CR LF added.
  if (n < 2 || text[n - 1] != '\r' || text[n] != '\n') WriteEOL();
}

void MStream::WriteEOL() { FStream->WriteBuffer("\r\n", 2); }

int MStream::Write(const AnsiString& bytes) { return FStream->Write(bytes.c_str(), bytes.Length()); }
int MStream::Write(const char* bytes, int count) { return FStream->Write(bytes, count); }

// ---------------------------------------------------------------------------
__int64 MStream::CopyFrom(TStream* source, __int64 count) { return FStream->CopyFrom(source, count, kCopyBuffer); }

__int64 MStream::LoadRest(TStream* source) {
  __int64 left = Remaining(source);
  // A count of 0 makes CopyFrom copy the whole source from its start, so an exhausted source must
  // return here.
  if (left <= 0) return 0;
  return FStream->CopyFrom(source, left, kCopyBuffer);
}

__int64 MStream::LoadTill(TStream* source, char delimiter) {
  __int64 taken = 0;
  char c;
  while (source->Read(&c, 1) == 1) {
    ++taken;
    FStream->WriteBuffer(&c, 1);
    if (c == delimiter) break;
  }
  return taken;
}

// Copies byte by byte; when the first pattern byte appears, it reads ahead for the tail. For "END"
// in "xEEND!", the first E is followed by "EN", so the source moves back 2; the second E is
// followed by "ND" and ends the copy after 5 bytes. An empty pattern copies to the end.
__int64 MStream::LoadTill(TStream* source, const DynamicArray<unsigned char>& pattern) {
  const __int64 start = source->Position();
  const __int64 size = source->Size();
  const int n = pattern.Length();
  const DynamicArray<unsigned char> tail = n > 1 ? pattern.Copy(1, n - 1) : DynamicArray<unsigned char>();
  std::vector<unsigned char> got(size_t(tail.Length()));
  bool found = false;
  while (!found && source->Position() < size) {
    unsigned char c;
    if (source->Read(&c, 1) != 1) break;
    FStream->WriteBuffer(&c, 1);
    if (n == 0 || c != pattern[0]) continue;
    if (source->Position() >= size) continue;
    found = true;
    if (n == 1) continue;
    int k = source->Read(got.data(), tail.Length());
    // Near the end k can be shorter than the tail, which then counts as no match.
    if (IsEqual(DynamicArray<unsigned char>(got.data(), k), tail)) {
      FStream->WriteBuffer(got.data(), k);
    } else {
      found = false;
      MoveBy(source, -static_cast<__int64>(k));
    }
  }
  // Using positions counts bytes that were read ahead and put back just once.
  return source->Position() - start;
}

}  // namespace BTL
