// The stream mix-in MStream (binary record forms, line and word readers, copying, search)
// over a borrowed TStream, the owning file, string and memory streams, and the opening of
// file streams by open and share mode.
#pragma once

#include "base/Btl_pascalobject.h"
#include "platform/Platform.h"

namespace BTL {

enum EFileOpenMode : int { fomCreate = 0, fomAppend = 1, fomRead = 2, fomWrite = 3, fomReadWrite = 4 };
enum EFileShareMode : int { fsmDenyNone = 0, fsmDenyWrite = 1, fsmExclusive = 2 };
// Byte-order marks of text files.
enum EUnicodeFileType : int { uftNone = 0, uftUTF8 = 1, uftUTF16BE = 2, uftUTF16LE = 3, uftUTF32BE = 4, uftUTF32LE = 5 };

// A new file stream opened by the modes; the caller owns it. fomAppend opens an existing
// file for read and write at its end and creates a missing one.
TFileStream* CreateFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);

// Offset of the first occurrence of pattern from start (start < 0: from the current
// position); the stream is left just after the match. -1 (stream at its end) when absent.
int Search(const AnsiString& pattern, TStream* stream, int start);

// Binary forms on a borrowed stream: little-endian int (4 bytes) and double (8 bytes),
// one-byte char and bool, strings as a 4-byte length and the bytes, lines ending CR LF.
class MStream {
 public:
  explicit MStream(TStream* stream) : FStream(stream) {}
  MStream(const MStream&) = delete;
  MStream& operator=(const MStream&) = delete;

  TStream* getStream() const { return FStream; }

  // Reading. The exact-count readers raise EReadError when fewer bytes remain.
  AnsiString ReadAll();
  char ReadChar();
  unsigned char ReadUChar();
  bool ReadBool();
  int ReadInteger();
  double ReadDouble();
  // A negative length or one beyond the bytes left is a read error.
  AnsiString ReadString();
  AnsiString ReadBuffer(int count);
  // At most count bytes; fewer at the end.
  DynamicArray<unsigned char> ReadBytes(__int64 count);
  AnsiString ReadUntil(char delimiter);
  AnsiString ReadLine();
  AnsiString ReadLineUntil(char delimiter);
  AnsiString ReadLineUntil(char delimiter, bool& endOfLine);
  // The next word of the library's word characters (a letter or '_' first, then digits
  // too); its offset goes to position (the stream size when there is none).
  AnsiString ReadWord(int& position);
  // startChars: bytes that start a word; wordChars (null: startChars) those that go on.
  AnsiString ReadWord(int& position, const unsigned char* startChars, const unsigned char* wordChars);
  int Search(const AnsiString& pattern, int start);

  // Writing. The typed writers raise EWriteError on a short write.
  void WriteAll(const AnsiString& text);
  void WriteChar(char c);
  void WriteUChar(unsigned char c);
  void WriteBool(bool b);
  void WriteInteger(int i);
  void WriteDouble(double d);
  void WriteString(const AnsiString& text);
  void WriteBuffer(const AnsiString& bytes);
  void WriteBytes(const DynamicArray<unsigned char>& bytes);
  // The text and CR LF, unless it already ends with CR LF.
  void WriteLine(const AnsiString& text);
  void WriteEOL();
  // Plain writes: the count written, no exception for a short write.
  int Write(const AnsiString& bytes);
  int Write(const char* bytes, int count);

  // Copying from source into this stream; each returns the source bytes taken.
  __int64 CopyFrom(TStream* source, __int64 count);
  __int64 LoadRest(TStream* source);
  // Up to and including the delimiter (or the pattern), or to the source's end.
  __int64 LoadTill(TStream* source, char delimiter);
  __int64 LoadTill(TStream* source, const DynamicArray<unsigned char>& pattern);

 protected:
  TStream* FStream;
};

class CStream : public MStream {
 public:
  explicit CStream(TStream* stream) : MStream(stream) {}
};

// An owned file stream; destroying the object closes the file.
class CFileStream : public GBasePascalObject<TFileStream>, public MStream {
 public:
  // Read, share all.
  explicit CFileStream(const UnicodeString& fileName);
  CFileStream(const UnicodeString& fileName, unsigned short mode);
  CFileStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);

  // The mark at the start of the file; the position is left after the (up to 4) bytes read.
  EUnicodeFileType ReadUnicodeFileType();
  // Writes the mark over the first bytes; the position ends after it.
  void WriteUnicodeFileType(EUnicodeFileType type);
};

class CStringStream : public GBasePascalObject<TStringStream>, public MStream {
 public:
  CStringStream();
  explicit CStringStream(const AnsiString& text);
  CStringStream(const UnicodeString& text, TEncoding* encoding, bool ownsEncoding);
  // A new stream of the other's text, in the default encoding.
  CStringStream(const CStringStream& other);
  CStringStream& operator=(const CStringStream&) = delete;
};

class CMemoryStream : public GBasePascalObject<TMemoryStream>, public MStream {
 public:
  CMemoryStream();
  // The content of the file.
  explicit CMemoryStream(const UnicodeString& fileName);
};

}  // namespace BTL
