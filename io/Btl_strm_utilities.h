// Free functions that read and write 8-bit text on a TStream at its position: characters,
// skipping, reading up to delimiters, lines, decimal integers, whole texts to and from
// streams and files. Lines are written with CR LF; CR LF, LF and CR all end a line on
// reading. The stream is borrowed and must not be null (except where said).
#pragma once

#include "platform/Platform.h"

namespace BTL {

bool Eof(TStream* stream);
__int64 GetSize(TStream* stream);
// Line ends among the first limit bytes from the start (limit < 0: all); the position is
// left after the bytes examined.
__int64 CountLines(TStream* stream, __int64 limit);
// The line that holds the position (without its line end); the position is kept.
AnsiString GetCurrStrLine(TStream* stream);

// The next byte; 0 at the end (the position stays).
char ReadChar(TStream* stream);
char PeekChar(TStream* stream);
// Past the next line end (or to the end).
void SkipLine(TStream* stream);
void SkipUntil(TStream* stream, char c);
// Forward by count, but never past the last byte.
void SkipBytes(TStream* stream, int count);
// Over 0x09..0x0D and blanks.
void SkipWhitespaces(TStream* stream);

// Through the delimiter or to the end; true when the delimiter ended it.
bool ReadUntil(TStream* stream, char delimiter);
// The bytes before the delimiter (consumed, not returned) or up to the end.
AnsiString ReadStringUntil(TStream* stream, char delimiter);
UTF8String ReadUTF8StringUntil(TStream* stream, char delimiter);
AnsiString ReadStringUntil2(TStream* stream, char delimiter1, char delimiter2);
// The bytes before the terminator text (consumed, not returned) or up to the end.
AnsiString ReadStringUntil(TStream* stream, const AnsiString& terminator);
AnsiString ReadNextDelimitedAnsiText(TStream* stream, char delimiter);
// UTF-16LE code units up to the delimiter (its code page 1252 character).
UnicodeString ReadNextDelimitedUnicodeText(TStream* stream, char delimiter);
// The text up to the line end; the line end is consumed.
AnsiString ReadLine(TStream* stream);
// Up to count bytes: exactly the bytes read.
AnsiString ReadBytes(TStream* stream, int count);

void WriteString(TStream* stream, const AnsiString& text);
void WriteAnsiString(TStream* stream, const AnsiString& text);
void WriteUTF8String(TStream* stream, const UTF8String& text);
void WriteEndOfLine(TStream* stream);

// Decimal integers: digits with an optional leading '-'; the byte after them is consumed.
// ReadInteger raises EConvertError for an empty or malformed text.
int ReadInteger(TStream* stream);
int ReadIntegerDef(TStream* stream, int def);
// With no digits the byte that ended the scan stays unread and def is returned.
int ReadIntegerUnget(TStream* stream, int def);
__int64 ReadInt64(TStream* stream);
__int64 ReadInt64Def(TStream* stream, __int64 def);
__int64 ReadInt64Unget(TStream* stream, __int64 def);

// The text from offset 0; the stream then ends after it. A null stream does nothing.
void SaveStringToStream(TStream* stream, const AnsiString& text);
// The whole content; empty for a null or empty stream.
AnsiString LoadStringFromStream(TStream* stream);
void SaveStringToFile(const UnicodeString& fileName, const AnsiString& text);
AnsiString LoadStringFromFile(const UnicodeString& fileName);

}  // namespace BTL
