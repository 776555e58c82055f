// The string toolbox on wide texts: search and replace, escape sequences, SQL quoting,
// delimited lists and CSV fields. Positions are 1-based; 0 means not found.
// The 8-bit twins live in Btl_str_utilitiesa.h; both share the templates of
// BTL::Detail::StrOps, instantiated for UnicodeString and AnsiString.
#pragma once

#include "platform/Platform.h"

namespace System::Classes {
class TStrings;
}

namespace BTL {

using System::AnsiString;
using System::UnicodeString;
using System::WideChar;

namespace Detail {

// The logic both text types share. S is UnicodeString or AnsiString.
template <class S>
struct StrOps {
  using Ch = typename S::char_type;

  static int CharPos(const Ch* text, Ch c);
  static int PosN2(const S& text, Ch c);
  static int Pos(const S& text, const S& sub, int start);
  static int PosIC(const S& text, const S& sub);
  static int CharRPos(const S& text, Ch c, int endLimit);
  static int RPos(const S& text, const S& sub, int endLimit);
  static int RIPos(const S& text, const S& sub, int endLimit);

  static S ExchangeAll(const S& text, Ch c, const S& newText);
  static S Exchange1stSubStr(const S& text, const S& oldText, const S& newText, int maxLength);
  static S CharReplace(const S& text, Ch c, Ch newChar);
  static S DeleteChars(const S& text, Ch c);
  static S ClearBlanks(const S& text);

  // One left-to-right scan; withQuotes adds \' and \".
  static S ApplyEscapes(const S& text, bool withQuotes);
  static S InsertEscapes(const S& text, bool withQuotes);
  static S SQLValueDelim(const S& text);

  static bool IsQuotedStr(const S& text, Ch quote);
  static S ExtractQuotedStr(const S& text, Ch quote);
  static S QuotedStr(const S& text, Ch quote);
  static S AddString(S& text, const S& added, const S& separator);

  // Items of the list as S (8-bit: narrowed).
  static void Exchange1stSubStrs(System::Classes::TStrings* list, const S& oldText, const S& newText,
                                 int maxLength);
  static S GetDelimitedText(System::Classes::TStrings* list, const S& separator);
  static S GetDelimitedTextEx(System::Classes::TStrings* list, Ch delimiter, Ch quote);
};

}  // namespace Detail

// ---------------------------------------------------------------------------
// Finding.
int CharPos(const WideChar* text, WideChar c);
int Pos(const UnicodeString& text, WideChar c);
// First occurrence of c that is not doubled ("&&" is skipped as a whole).
int Pos_N2(const UnicodeString& text, WideChar c);
// From start (0 or less: the beginning); a start past the end finds nothing.
int Pos(const UnicodeString& text, const UnicodeString& sub, int start);
int PosIC(const UnicodeString& text, const UnicodeString& sub);
// Last occurrence at or before endLimit (below 0 or past the end: the whole text).
int CharRPos(const UnicodeString& text, WideChar c, int endLimit = -1);
// Last occurrence lying wholly within the first endLimit characters.
int RPos(const UnicodeString& text, const UnicodeString& sub, int endLimit = -1);
int RIPos(const UnicodeString& text, const UnicodeString& sub, int endLimit = -1);
bool BeginsWith(const UnicodeString& text, const UnicodeString& sub, int position);
// Position of sub when the text ends with it, else 0.
int EndsWith(const UnicodeString& text, const UnicodeString& sub);
int IEndsWith(const UnicodeString& text, const UnicodeString& sub);
WideChar CharUpperW(WideChar c);

// ---------------------------------------------------------------------------
// Replacing and deleting.
UnicodeString ExchangeAll(const UnicodeString& text, const UnicodeString& oldText, const UnicodeString& newText);
UnicodeString ExchangeAll(const UnicodeString& text, WideChar c, const UnicodeString& newText);
// Only outside parts quoted with one of the quote characters.
UnicodeString ExchangeAll(const UnicodeString& text, const UnicodeString& oldText, const UnicodeString& newText,
                          const UnicodeString& quoteChars);
// maxLength > 0 cuts the result to that length.
UnicodeString Exchange1stSubStr(const UnicodeString& text, const UnicodeString& oldText,
                                const UnicodeString& newText, int maxLength = 0);
UnicodeString Exchange1stSubStrIC(const UnicodeString& text, const UnicodeString& oldText,
                                  const UnicodeString& newText, int maxLength = 0);
void Exchange1stSubStrs(System::Classes::TStrings* list, const UnicodeString& oldText,
                        const UnicodeString& newText, int maxLength = 0);
UnicodeString CharReplace(const UnicodeString& text, WideChar c, WideChar newChar);
UnicodeString DeleteChars(const UnicodeString& text, WideChar c);
// Trim, then every blank removed.
UnicodeString ClearBlanks(const UnicodeString& text);
UnicodeString Delete1stSubString(UnicodeString& text, const UnicodeString& sub);
// Removes every (nested) section from opening to closing text outside quotes.
UnicodeString DelDelimitedSubStrings(const UnicodeString& text, const UnicodeString& opening,
                                     const UnicodeString& closing, const UnicodeString& quoteChars);

// ---------------------------------------------------------------------------
// Escape sequences (\n \r \t \\; the 2-forms also \' and \") and SQL.
// Apply is the exact inverse of Insert: Apply(Insert(s)) == s for every s. A backslash
// before any other character, and a final backslash, stay as they are.
UnicodeString ApplyEscapeSequences(const UnicodeString& text);
UnicodeString ApplyEscapeSequences2(const UnicodeString& text);
UnicodeString InsertEscapeSequences(const UnicodeString& text);
UnicodeString InsertEscapeSequences2(const UnicodeString& text);
// Apostrophes doubled; the caller adds the enclosing apostrophes.
UnicodeString SQLValueDelim(const UnicodeString& text);
// The token at position (white space before it skipped; position moves to its start).
UnicodeString GetNextSqlToken(const UnicodeString& text, int& position);

// ---------------------------------------------------------------------------
// Quotes, delimited lists and comma text.
bool IsQuotedStr(const UnicodeString& text, WideChar quote);
UnicodeString ExtractQuotedStr(const UnicodeString& text, WideChar quote);
UnicodeString GetDelimitedText(System::Classes::TStrings* list, const UnicodeString& separator);
UnicodeString CommaText(System::Classes::TStrings* list, const UnicodeString& separator);
UnicodeString CommaText(System::Classes::TStrings* list);
// Items holding the delimiter are quoted (inner quotes doubled).
UnicodeString GetDelimitedTextEx(System::Classes::TStrings* list, WideChar delimiter, WideChar quote);
UnicodeString LinesToCommaText(const UnicodeString& text);
UnicodeString AddString(UnicodeString& text, const UnicodeString& added, const UnicodeString& separator);
// Appends one CSV field (RFC 4180 quoting).
UnicodeString AddCSVString(UnicodeString& line, const UnicodeString& value, const UnicodeString& separator);
UnicodeString StrCatW(const UnicodeString& first, const UnicodeString& second, const UnicodeString& separator);

}  // namespace BTL
