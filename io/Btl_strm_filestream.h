// Formatted streams on files: CFileInStream and CFileOutStream open and own their file;
// CFileInStreamEx reads line-oriented data files token by token (type and operator
// characters, integers, words, delimited fields) with the stream utilities on the same
// file; CFileOutStreamEx is its writing partner.
#pragma once

#include "io/Btl_strm_iostream.h"

namespace BTL {

class CFileInStream : public CInStream {
 public:
  // Read, share all; from the start.
  explicit CFileInStream(const UnicodeString& fileName);
  CFileInStream(const UnicodeString& fileName, unsigned short mode);
  // No rewind: with fomAppend the stream starts at the end.
  CFileInStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);

  TFileStream* getFileStream() const { return FFile; }

 protected:
  TFileStream* FFile;
};

class CFileOutStream : public COutStream {
 public:
  // Created or emptied, share all.
  explicit CFileOutStream(const UnicodeString& fileName);
  // Written from the start of the file.
  CFileOutStream(const UnicodeString& fileName, unsigned short mode);
  // No rewind: fomAppend appends.
  CFileOutStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode);

  // The text and CR LF; wide texts in code page 1252.
  COutStream& WriteLine(const char* text);
  COutStream& WriteLine(const AnsiString& text);
  COutStream& WriteLine(const WideChar* text);
  COutStream& WriteLine(const UnicodeString& text);

  TFileStream* getFileStream() const { return FFile; }

 protected:
  TFileStream* FFile;
};

class CFileOutStreamEx : public CFileOutStream {
 public:
  explicit CFileOutStreamEx(const UnicodeString& fileName) : CFileOutStream(fileName) {}
};

// A type or operator character is one byte followed by one separator byte; a field ends at
// its delimiter, a word at the first byte 0x20 or below, an integer at the first byte that
// is no digit (or leading '-'). No quoting, escaping or comments.
class CFileInStreamEx : public CFileInStream {
 public:
  explicit CFileInStreamEx(const UnicodeString& fileName);

  const UnicodeString& getFileName() const { return FFileName; }

  char ReadTypeChar();
  // The character after the marker when the marker is there; true then.
  bool ReadTypeCharEx(char& c, char marker);
  char ReadOpChar();
  AnsiString ReadString();
  int ReadInteger();
  int ReadIntegerDef(int def);
  int ReadIntegerUnget(int def);
  // The field up to the delimiter as a number; EConvertError when it is none.
  int ReadInteger(char delimiter);
  __int64 ReadInt64();
  // 0 when the field is no number.
  __int64 ReadInt64(char delimiter);
  __int64 ReadInt64Unget(__int64 def);
  AnsiString ReadUntil(char delimiter);
  AnsiString ReadUntil(const AnsiString& terminator);
  AnsiString ReadBytes(int count);
  void SkipLine();
  void SkipUntil(char c);
  void SkipBytes(int count);
  void SkipWhitespaces();
  // The zero-based line of the read position; the position is kept.
  __int64 getCurrLine();
  __int64 getSize();
  AnsiString getCurrStrLine();

 private:
  UnicodeString FFileName;
};

}  // namespace BTL
