// The stream utilities on std::istream (the stream's own get/peek/unget/read/seekg/tellg,
// so its state flags apply), and the tokenising reader and writer on standard file
// streams. CR LF, LF and CR all end a line.
#pragma once

#include <fstream>
#include <istream>

#include "platform/Platform.h"

namespace BTL {

void SkipLine(std::istream& is);
// Clears the state, then counts the line ends among the first limit characters from the
// start (limit < 0: all); the position is left after the characters examined.
int CountLines(std::istream& is, int limit);
// The line that holds the read position, without its line end; the position is kept.
AnsiString GetCurrStrLine(std::istream& is);
UTF8String GetCurU8StrLine(std::istream& is);
// tellg: -1 when the stream has failed.
__int64 GetReadPosition(std::istream& is);
__int64 GetSize(std::istream& is);
void SkipUntil(std::istream& is, char c);
void SkipBytes(std::istream& is, int count);
void SkipWhitespaces(std::istream& is);
// Up to the delimiter (consumed, not returned) or a failed get.
AnsiString ReadStringUntil(std::istream& is, char delimiter);
// Any character of delimiters ends the text.
AnsiString ReadStringUntil(std::istream& is, const AnsiString& delimiters);
UTF8String ReadUTF8Until(std::istream& is, char delimiter);
UTF8String ReadUTF8Until(std::istream& is, const AnsiString& delimiters);
// Up to count bytes: exactly the bytes read (a short read sets eofbit and failbit).
AnsiString ReadBytes(std::istream& is, int count);
// Digits with an optional leading '-'; the character after them is taken. ReadInteger
// raises EConvertError for an empty or malformed text.
int ReadInteger(std::istream& is);
int ReadIntegerDef(std::istream& is, int def);
// With no digits the character that ended the scan is given back and def returned.
int ReadIntegerUnget(std::istream& is, int def);
__int64 ReadInt64(std::istream& is);
__int64 ReadInt64Def(std::istream& is, __int64 def);
__int64 ReadInt64Unget(std::istream& is, __int64 def);

namespace Detail {

// A type character is one byte followed by one separator byte; both tokenising readers
// read it with their get(char&).
template <class Stream>
char ReadTypeChar(Stream& s) {
  char c = 0, separator = 0;
  s.get(c);
  s.get(separator);
  return c;
}

// The character after the marker when the marker is there; true then.
template <class Stream>
bool ReadTypeCharEx(Stream& s, char& c, char marker) {
  s.get(c);
  const bool marked = c == marker;
  if (marked) s.get(c);
  char separator = 0;
  s.get(separator);
  return marked;
}

}  // namespace Detail

// The tokenising reader on a binary input file; a file that cannot be opened leaves the
// stream failed (no exception).
class CStdFileInStreamEx : public std::fstream {
 public:
  explicit CStdFileInStreamEx(const UnicodeString& fileName);

  const UnicodeString& getFileName() const { return FFileName; }

  char ReadTypeChar();
  bool ReadTypeCharEx(char& c, char marker);
  char ReadOpChar();
  // The characters up to the next blank (nothing is skipped before).
  AnsiString ReadString();
  int ReadInteger();
  int ReadIntegerDef(int def);
  int ReadIntegerUnget(int def);
  int ReadInteger(char delimiter);
  __int64 ReadInt64();
  __int64 ReadInt64(char delimiter);
  __int64 ReadInt64Unget(__int64 def);
  AnsiString ReadUntil(char delimiter);
  AnsiString ReadUntil(const AnsiString& delimiters);
  UTF8String ReadUTF8Until(char delimiter);
  AnsiString ReadBytes(int count);
  void SkipLine();
  void SkipUntil(char c);
  void SkipBytes(int count);
  void SkipWhitespaces();
  // The zero-based line of the read position; the position is kept.
  int getCurrLine();
  __int64 getPosition();
  __int64 getSize();
  AnsiString getCurrStrLine();

 private:
  UnicodeString FFileName;
};

// A binary output file, created or emptied; badbit raises std::ios_base::failure.
class CStdFileOutStreamEx : public std::fstream {
 public:
  explicit CStdFileOutStreamEx(const UnicodeString& fileName);
};

}  // namespace BTL
