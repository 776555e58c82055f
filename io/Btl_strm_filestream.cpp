/*
 * Opens files as formatted streams and reads tokens from them. The constructors leave the file to
 * the base stream and keep the same object in FFile, typed as a TFileStream. The readers of
 * CFileInStreamEx go partly through the stream itself and partly through utility functions on
 * FFile. Both advance the same file, so the calls must follow the order of the fields in the data.
 */
#include "io/Btl_strm_filestream.h"

#include "base/Btl_str_utilitiesa.h"
#include "io/Btl_strm_stdutilities.h"
#include "io/Btl_strm_utilities.h"

namespace BTL {

CFileInStream::CFileInStream(const UnicodeString& fileName) : CFileInStream(fileName, 0x40) {}

// The base is built before FFile, so FStream is already set when it is cast. The rewind makes
// reading start at the first byte.
CFileInStream::CFileInStream(const UnicodeString& fileName, unsigned short mode)
    : CInStream(new TFileStream(fileName, mode), ssRewind, true), FFile(static_cast<TFileStream*>(FStream)) {}

// The cast is unchecked: it relies on the base constructor making a TFileStream for a file name.
CFileInStream::CFileInStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
    : CInStream(fileName, openMode, shareMode), FFile(static_cast<TFileStream*>(FStream)) {}

CFileOutStream::CFileOutStream(const UnicodeString& fileName) : CFileOutStream(fileName, 0xFF40) {}

// Because of the rewind, output to a file that keeps its content replaces it from the first byte
// on and does not append.
CFileOutStream::CFileOutStream(const UnicodeString& fileName, unsigned short mode)
    : COutStream(new TFileStream(fileName, mode), ssRewind, true), FFile(static_cast<TFileStream*>(FStream)) {}

CFileOutStream::CFileOutStream(const UnicodeString& fileName, EFileOpenMode openMode, EFileShareMode shareMode)
    : COutStream(fileName, openMode, shareMode), FFile(static_cast<TFileStream*>(FStream)) {}

COutStream& CFileOutStream::WriteLine(const char* text) { return *this << text << "\r\n"; }
COutStream& CFileOutStream::WriteLine(const AnsiString& text) { return *this << text << "\r\n"; }
COutStream& CFileOutStream::WriteLine(const WideChar* text) { return *this << text << "\r\n"; }
COutStream& CFileOutStream::WriteLine(const UnicodeString& text) { return *this << text << "\r\n"; }

// ---------------------------------------------------------------------------
CFileInStreamEx::CFileInStreamEx(const UnicodeString& fileName) : CFileInStream(fileName), FFileName(fileName) {}

char CFileInStreamEx::ReadTypeChar() { return Detail::ReadTypeChar(*this); }
bool CFileInStreamEx::ReadTypeCharEx(char& c, char marker) { return Detail::ReadTypeCharEx(*this, c, marker); }

char CFileInStreamEx::ReadOpChar() { return ReadTypeChar(); }

// Takes one word, not a line: from "ab cd" it returns "ab".
AnsiString CFileInStreamEx::ReadString() {
  AnsiString s;
  *this >> s;
  return s;
}

int CFileInStreamEx::ReadInteger() { return BTL::ReadInteger(FFile); }
int CFileInStreamEx::ReadIntegerDef(int def) { return BTL::ReadIntegerDef(FFile, def); }
int CFileInStreamEx::ReadIntegerUnget(int def) { return BTL::ReadIntegerUnget(FFile, def); }
// Unlike the form without a delimiter, this converts the whole field, so "12x" before the
// delimiter raises and does not give 12.
int CFileInStreamEx::ReadInteger(char delimiter) { return StrToInt(UnicodeString(ReadUntil(delimiter))); }
__int64 CFileInStreamEx::ReadInt64() { return BTL::ReadInt64(FFile); }
// A bad field gives 0 here and raises nothing, so a caller cannot tell it from a stored 0.
__int64 CFileInStreamEx::ReadInt64(char delimiter) { return BTL::StrToInt64Def(ReadUntil(delimiter), 0); }
__int64 CFileInStreamEx::ReadInt64Unget(__int64 def) { return BTL::ReadInt64Unget(FFile, def); }
AnsiString CFileInStreamEx::ReadUntil(char delimiter) { return ReadStringUntil(FFile, delimiter); }
AnsiString CFileInStreamEx::ReadUntil(const AnsiString& terminator) { return ReadStringUntil(FFile, terminator); }
AnsiString CFileInStreamEx::ReadBytes(int count) { return BTL::ReadBytes(FFile, count); }
void CFileInStreamEx::SkipLine() { BTL::SkipLine(FFile); }
void CFileInStreamEx::SkipUntil(char c) { BTL::SkipUntil(FFile, c); }
void CFileInStreamEx::SkipBytes(int count) { BTL::SkipBytes(FFile, count); }
void CFileInStreamEx::SkipWhitespaces() { BTL::SkipWhitespaces(FFile); }
// The position is passed as the limit, so only line ends before it count: 0 on the first line.
__int64 CFileInStreamEx::getCurrLine() { return CountLines(FFile, FFile->Position()); }
__int64 CFileInStreamEx::getSize() { return GetSize(FFile); }
AnsiString CFileInStreamEx::getCurrStrLine() { return GetCurrStrLine(FFile); }

}  // namespace BTL
