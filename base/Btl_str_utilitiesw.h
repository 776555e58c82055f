// The string toolbox on wide texts: search and replace, escape sequences, SQL quoting,
// delimited lists and CSV fields; substrings, words and commands; number tests and
// conversions; binary data as text. Positions are 1-based; 0 means not found.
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

  // Substrings and shaping.
  static S LeftSubStringUntil(const S& text, Ch c);
  static S RightSubString(const S& text, int count);
  static S RightSubStringAt(const S& text, int position);
  static S& DeleteRight(S& text, int count);
  static S& DeleteRightAt(S& text, int position);
  static S DelimSubString2(const S& text, Ch opening, Ch closing, int start);
  static S ConsumeLeftSubString(S& text, const S& delimiter, bool wholeIfMissing);
  static void GetSubStrings(const S& text, const S& delimiter, S& left, S& right);
  static S GetSubString(const S& text, int& position, bool skipBlanks, Ch opening, Ch closing, Ch escape);
  static S DeleteSubStrings(const S& text, Ch opening, Ch closing);
  static S GetWord(const S& text, int& position, Ch marker);
  static int GetCommandPosition(const S& text, const S& command);
  // The parameter after the command; found: the command's position, after: where the
  // delimited part ended. Both 0 when the command is not there.
  static S CommandParameter(const S& text, const S& command, Ch opening, Ch closing, Ch escape, int& found,
                            int& after);
  static S FillString(const S& text, int width, Ch c, bool left);
  static S ConcatenateStrings(const S& first, const S& second, int maxLength, const S& ellipsis);
  static void TrimEnd(S& text);
  static bool ReduceLength(S& text, int length, const S& suffix);
  static S TransformToValidIdent(const S& text, Ch replacement);
  static S TransformToValidIdent(const S& text, Ch replacement, const S& prefix);
  static int ShortCutPos(const S& caption, Ch marker);
  static S ClearShortCut(const S& caption, Ch marker);
  static int CountChar(const Ch* text, Ch c);
  static bool IsText(const S& text);

  // Numbers. Integers: leading white space (iswspace / isspace), a digit or a sign
  // directly before one, then the leading integer; fails on overflow.
  static bool LenientInt(const S& text, int& value);
  static bool LenientInt64(const S& text, int64_t& value);
  static bool HexToInt(const S& text, int& value);
  static S SetDecimalSeparator(const S& text, Ch separator);
  static S TrimFloat(const S& text, Ch separator);
  static void GetFloatFormat(const S& text, Ch separator, int& precision, int& digits);
  static Ch GetPrefix(const S& text, Ch separator);
  static S ClearPrefix(const S& text, Ch separator);
  static S FillNumberLeft(int number, int largest);
  static System::Variant GetVariant(const S& text);

  // Binary data (byte strings are AnsiString) as lowercase hexadecimal and escape form.
  static S ToHex(const void* data, int count);
  static int FromHex(const S& text, void* buffer, int size);
  static S ToEscaped(const AnsiString& bytes);
  static AnsiString FromEscaped(const S& text);

 private:
  static inline int identCounter_ = 0;  // numbers generated identifiers
};

// EVariantError "'text' to int64 conversion error".
[[noreturn]] void ThrowInt64Error(const UnicodeString& text);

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
// Items holding the delimiter, CR or LF, or starting with the quote, are quoted (inner
// quotes doubled).
UnicodeString GetDelimitedTextEx(System::Classes::TStrings* list, WideChar delimiter, WideChar quote);
UnicodeString LinesToCommaText(const UnicodeString& text);
UnicodeString AddString(UnicodeString& text, const UnicodeString& added, const UnicodeString& separator);
// Appends one CSV field (RFC 4180 quoting).
UnicodeString AddCSVString(UnicodeString& line, const UnicodeString& value, const UnicodeString& separator);
UnicodeString StrCatW(const UnicodeString& first, const UnicodeString& second, const UnicodeString& separator);

// ---------------------------------------------------------------------------
// Left and right parts, delimiters.
UnicodeString LeftSubString(const UnicodeString& text, int count);
// The part before the first c; the whole text when c does not occur.
UnicodeString LeftSubStringUntil(const UnicodeString& text, WideChar c);
UnicodeString RightSubString(const UnicodeString& text, int count);
UnicodeString RightSubStringAt(const UnicodeString& text, int position);
UnicodeString DeleteLeft(UnicodeString& text, int count);
UnicodeString DeleteRight(UnicodeString& text, int count);
UnicodeString DeleteRightAt(UnicodeString& text, int position);
// The text between the first opening character at or after start and the next closing one.
UnicodeString DelimSubString2(const UnicodeString& text, WideChar opening, WideChar closing, int start = 1);
UnicodeString DelimSubString(const UnicodeString& text, WideChar delimiter, int start = 1);
// Cuts the part before the delimiter (and the delimiter) off the text and returns it.
UnicodeString ConsumeLeftSubString(UnicodeString& text, const UnicodeString& delimiter, bool wholeIfMissing);
void GetSubStrings(const UnicodeString& text, const UnicodeString& delimiter, UnicodeString& left,
                   UnicodeString& right);

// ---------------------------------------------------------------------------
// Delimited parts.
// The content of the next part from opening to closing character (nesting counted when
// they differ; escape, when not 0, protects the next character and is dropped). position
// moves to just after the closing character. Empty when there is no closed, non-empty part.
UnicodeString GetSubString(const UnicodeString& text, int& position, bool skipBlanks, WideChar opening,
                           WideChar closing, WideChar escape);
UnicodeString GetSubString(const UnicodeString& text, bool skipBlanks, WideChar opening, WideChar closing,
                           WideChar escape);
// Empties every delimited part, keeping its outermost delimiters.
UnicodeString DeleteSubStrings(const UnicodeString& text, WideChar opening, WideChar closing);

// ---------------------------------------------------------------------------
// Words and commands.
// The next word introduced by the marker (":name"), with the marker; position moves to the
// first character after it. Empty when no word follows a marker.
UnicodeString GetWord(const UnicodeString& text, int& position, WideChar marker);
UnicodeString GetWord(const UnicodeString& text, WideChar marker);
// Position of the command, 0 when absent or when a word character follows it ("-Ux").
int GetCommandPosition(const UnicodeString& text, const UnicodeString& command);
// The delimited part after the command (blanks skipped), empty without the command.
UnicodeString GetCommandParameter(const UnicodeString& text, const UnicodeString& command, WideChar opening,
                                  WideChar closing, WideChar escape);
bool GetCommandParameter2(UnicodeString& parameter, const UnicodeString& text, const UnicodeString& command,
                          WideChar opening, WideChar closing, WideChar escape);
// Deletes the command from the text.
bool CutCommand(UnicodeString& text, const UnicodeString& command);
// Deletes the command and its parameter from the text.
bool CutCommand(UnicodeString& text, UnicodeString& parameter, const UnicodeString& command, WideChar opening,
                WideChar closing, WideChar escape);
// The parameter; a non-empty one is deleted from the text with its command.
UnicodeString CutCommandParameter(UnicodeString& text, const UnicodeString& command, WideChar opening,
                                  WideChar closing, WideChar escape);

// ---------------------------------------------------------------------------
// Shaping texts.
UnicodeString FillString(const UnicodeString& text, int width, WideChar c);
UnicodeString FillStringLeft(const UnicodeString& text, int width, WideChar c);
// first + second, with first cut and the ellipsis put in when longer than maxLength.
UnicodeString ConcatenateStrings(const UnicodeString& first, const UnicodeString& second, int maxLength,
                                 const UnicodeString& ellipsis);
// Removes trailing characters of code 0 to 32.
void TrimEnd(UnicodeString& text);
void ReduceLength(UnicodeString& text, int length);
bool ReduceLength(UnicodeString& text, int length, const UnicodeString& suffix);
UnicodeString ShrinkString(const UnicodeString& text, int length, const UnicodeString& suffix);
// Letters, digits and "_", not starting with a digit; other characters replaced, or
// deleted when replacement is 0.
UnicodeString TransformToValidIdent(const UnicodeString& text, WideChar replacement);
// An empty result becomes prefix + the next number of a process-wide counter.
UnicodeString TransformToValidIdent(const UnicodeString& text, WideChar replacement, const UnicodeString& prefix);
// Position of the accelerator marker (a doubled marker is plain text); 0 when none.
int ShortCutPos(const UnicodeString& caption, WideChar marker);
UnicodeString ClearShortCut(const UnicodeString& caption, WideChar marker);
int CountChar(const WideChar* text, WideChar c);
int CountChar(const UnicodeString& text, WideChar c);
// c compared by its byte value.
int CountChar(const UnicodeString& text, char c);
// True when the text holds an ASCII letter.
bool IsText(const UnicodeString& text);

// The string resource ident (empty when missing) filled as a printf format through the
// checking formatter; arguments that do not fit the format give the format unfilled.
UnicodeString LoadSPrintfArgs(int ident, const System::FmtArg* args, size_t count);
template <class... A>
UnicodeString LoadSPrintf(int ident, const A&... args) {
  if constexpr (sizeof...(A) == 0) {
    return LoadSPrintfArgs(ident, nullptr, 0);
  } else {
    const System::FmtArg a[] = {System::MakeFmtArg(args)...};
    return LoadSPrintfArgs(ident, a, sizeof...(A));
  }
}

// ---------------------------------------------------------------------------
// Integer tests and conversions.
// Whole text after leading white space: decimal, or hexadecimal after "$", "0x".
bool IsInt(const UnicodeString& text);
// The same without leading white space.
bool IsIntStrong(const UnicodeString& text);
// The leading integer can be read (BTL::StrToInt64 succeeds).
bool IsIntType(const UnicodeString& text);
// The leading integer after white space ("12abc" gives 12); false without one or on overflow.
bool ToInt(const UnicodeString& text, int& value);
bool ToInt(const UnicodeString& text, int64_t& value);
bool StrToInt64(const UnicodeString& text, int64_t& value);
// Raises EVariantError "'text' to int64 conversion error".
int64_t StrToInt64(const UnicodeString& text);
int64_t StrToInt64Def(const UnicodeString& text, int64_t def);
// Decimal digits only (white space before them), the whole text.
bool StrToUInt(const UnicodeString& text, unsigned& value);
bool StrToUInt64(const UnicodeString& text, uint64_t& value);
uint64_t StrToUInt64Def(const UnicodeString& text, uint64_t def);
// "%x" after leading white space; "0x" allowed, anything after the digits ignored.
bool HexToInt(const UnicodeString& text, int& value);
int HexToInt(const UnicodeString& text);
// "major.minor.release.build"; missing numbers are 0; an empty text is version 0.
bool VersionStrToVersionNos(const UnicodeString& text, unsigned& major, unsigned& minor, unsigned& release,
                            unsigned& build);
bool VersionStrToVersionNos(const UnicodeString& text, unsigned& major, unsigned& minor, unsigned& release);

// ---------------------------------------------------------------------------
// Decimal separators and floating-point numbers. A number is read with "." or "," as
// long as it holds one separator character in all.
UnicodeString AdaptDecimalSeparator(const UnicodeString& text);
UnicodeString SetDecimalSeparator(const UnicodeString& text, WideChar separator);
UnicodeString SetSqlDecimalSeparator(const UnicodeString& text);
bool IsDouble(const UnicodeString& text);
bool ToDouble(const UnicodeString& text, double& value);
// Raises EConvertError for a text that is no number.
double ToDouble(const UnicodeString& text);
// A text with the time separator is read as a time (fraction of a day).
double ToDoubleEx(const UnicodeString& text);
double ToDoubleDef(const UnicodeString& text, double def);
double ToDoubleDef(const WideChar* text, double def);

// ---------------------------------------------------------------------------
// Number texts.
// Canonical decimal text: "007.500" gives "7.5", ".5" gives "0.5", "5." gives "5.0".
UnicodeString TrimFloat(const UnicodeString& text);
int GetPrecision(const UnicodeString& text);
int GetDigits(const UnicodeString& text);
void GetFloatFormat(const UnicodeString& text, int& precision, int& digits);
// A leading comparison character ("<", ">", ...), 0 when the text starts with the number.
WideChar GetPrefix(const UnicodeString& text);
UnicodeString ClearPrefix(const UnicodeString& text);

// ---------------------------------------------------------------------------
// Numbers to texts.
UnicodeString FormatInt(const UnicodeString& picture, int value);
UnicodeString FormatInt64(const UnicodeString& picture, int64_t value);
// Zero-padded to the number of digits of largest: (5, 100) gives "005".
UnicodeString FillNumberLeftW(int number, int largest);
// The placeholder's first occurrence becomes the zero-padded number ("Item ###", "###", 7
// gives "Item 007"); without placeholder the number is appended.
UnicodeString InsertNumber(const UnicodeString& text, const UnicodeString& placeholder, int number);

// ---------------------------------------------------------------------------
// Variants.
// Single and double values through FloatToStr, every other value by its own text.
UnicodeString GetStringW(const System::Variant& value);
// An int64 for a whole integer, a double for a number, else the text.
System::Variant GetVariant(const UnicodeString& text);

// ---------------------------------------------------------------------------
// Binary data as text. Byte strings are AnsiString (length = byte count).
// Hexadecimal: two lowercase digits per byte. Escape form: bytes 32 to 255 as the character
// of that code, bytes 0 to 31 as code 1 followed by the character of code byte + 33.
UnicodeString BinaryDataToHexW(const void* data, int count);
UnicodeString BinaryDataToHexW(const AnsiString& bytes);
// Decodes pairs of digits (other characters count as 0) into at most size bytes; returns
// the number of text characters considered.
int HexToBinaryData(const UnicodeString& text, void* buffer, int size);
AnsiString HexToBinaryData(const UnicodeString& text);
UnicodeString BinaryDataToStringW(const AnsiString& bytes);
// A final code-1 marker without its character gives no byte.
AnsiString StringToBinaryDataW(const UnicodeString& text);
AnsiString StringToBinaryData(const UnicodeString& text);
System::UTF8String BinaryDataToUTF8(const AnsiString& bytes);
AnsiString UTF8ToBinaryData(const System::UTF8String& text);


// ---------------------------------------------------------------------------
// Macros and delimited texts.
// Expands the calls of a macro. A head without "(" is replaced wherever it occurs; a head
// "NAME(p1,p2)" makes each call NAME(a1,a2) (blanks allowed before "(") the body with every
// "%p" replaced by its argument (comma text). An occurrence of the name without "(" after
// it is no call and stays. Searching goes on after each inserted expansion, so a body that
// calls the macro again is not expanded again; a call without ")" stays as it is.
UnicodeString ApplyMacro(const UnicodeString& text, const UnicodeString& head, const UnicodeString& body);
// Clears the list and fills it with the items of the text: items end at the delimiter or a
// character of code 1 to 32 (blanks outside quotes also end an item); an item starting with
// the quote character is read up to its closing quote, doubled quotes made single. Two
// delimiters in a row give an empty item, a final delimiter no empty last item. The text
// ends at its first character of code 0.
void SetDelimitedTextEx(System::Classes::TStrings* list, const UnicodeString& text, WideChar delimiter,
                        WideChar quote);

}  // namespace BTL
