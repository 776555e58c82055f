// The 8-bit twins of the string toolbox (Btl_str_utilitiesw.h) on AnsiString and char.
#pragma once

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

// ---------------------------------------------------------------------------
// Finding.
int CharPos(const char* text, char c);
// The text comes first and the character sought second. The result is 1-based, and 0 means not
// found, so it can be tested directly as a condition.
int Pos(const AnsiString& text, char c);
int Pos_N2(const AnsiString& text, char c);
// start has no default, unlike endLimit in the backward searches, so a call with two arguments
// does not reach this overload.
int Pos(const AnsiString& text, const AnsiString& sub, int start);
int PosIC(const AnsiString& text, const AnsiString& sub);
int CharRPos(const AnsiString& text, char c, int endLimit = -1);
int RPos(const AnsiString& text, const AnsiString& sub, int endLimit = -1);
int RIPos(const AnsiString& text, const AnsiString& sub, int endLimit = -1);
char CharUpperA(char c);

// ---------------------------------------------------------------------------
// Replacing and deleting.
AnsiString ExchangeAll(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText);
// Replaces a single character by a text, which may be longer than one character; CharReplace swaps
// one character for another.
AnsiString ExchangeAll(const AnsiString& text, char c, const AnsiString& newText);
AnsiString Exchange1stSubStr(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText,
                             int maxLength = 0);
void Exchange1stSubStrs(System::Classes::TStrings* list, const AnsiString& oldText, const AnsiString& newText,
                        int maxLength = 0);
AnsiString CharReplace(const AnsiString& text, char c, char newChar);
AnsiString DeleteChars(const AnsiString& text, char c);
AnsiString ClearBlanks(const AnsiString& text);

// ---------------------------------------------------------------------------
// Escape sequences and SQL.
AnsiString ApplyEscapeSequences(const AnsiString& text);
// Uses the same routine as ApplyEscapeSequences with its flag switched on. InsertEscapeSequences2
// stands in the same relation to InsertEscapeSequences.
AnsiString ApplyEscapeSequences2(const AnsiString& text);
AnsiString InsertEscapeSequences(const AnsiString& text);
AnsiString InsertEscapeSequences2(const AnsiString& text);
AnsiString SQLValueDelim(const AnsiString& text);

// ---------------------------------------------------------------------------
// Quotes, delimited lists and comma text (items narrowed from the list's texts).
bool IsQuotedStr(const AnsiString& text, char quote);
AnsiString ExtractQuotedStr(const AnsiString& text, char quote);
AnsiString GetDelimitedText(System::Classes::TStrings* list, const AnsiString& separator);
AnsiString CommaTextA(System::Classes::TStrings* list, const AnsiString& separator);
// Joins with a comma. The A in the name is needed because C++ cannot overload on the return type
// alone, and a list argument does not say whether 8-bit or wide text is wanted. GetStringA and
// FillNumberLeftA are in the same position.
AnsiString CommaTextA(System::Classes::TStrings* list);
AnsiString GetDelimitedTextEx(System::Classes::TStrings* list, char delimiter, char quote);
AnsiString LinesToCommaText(const AnsiString& text);
AnsiString AddString(AnsiString& text, const AnsiString& added, const AnsiString& separator);

// ---------------------------------------------------------------------------
// Substrings, delimited parts and shaping.
AnsiString LeftSubString(const AnsiString& text, int count);
AnsiString LeftSubStringUntil(const AnsiString& text, char c);
AnsiString RightSubString(const AnsiString& text, int count);
AnsiString RightSubStringAt(const AnsiString& text, int position);
// This and the two functions below take the caller's variable by non-const reference, so a
// temporary or a const text cannot be passed. Use the SubString functions to get a part without
// touching the source.
AnsiString DeleteLeft(AnsiString& text, int count);
AnsiString DeleteRight(AnsiString& text, int count);
AnsiString DeleteRightAt(AnsiString& text, int position);
AnsiString DelimSubString2(const AnsiString& text, char opening, char closing, int start = 1);
AnsiString DelimSubString(const AnsiString& text, char delimiter, int start = 1);
AnsiString ConsumeLeftSubString(AnsiString& text, const AnsiString& delimiter, bool wholeIfMissing);
void GetSubStrings(const AnsiString& text, const AnsiString& delimiter, AnsiString& left, AnsiString& right);
// Begin with position 1, as the overload without a position does, and keep the variable if the
// scan is to go on from there. The overload below keeps it internal and suits a single part.
AnsiString GetSubString(const AnsiString& text, int& position, bool skipBlanks, char opening, char closing,
                        char escape);
AnsiString GetSubString(const AnsiString& text, bool skipBlanks, char opening, char closing, char escape);
AnsiString DeleteSubStrings(const AnsiString& text, char opening, char closing);
AnsiString GetWord(const AnsiString& text, int& position, char marker);
AnsiString GetWord(const AnsiString& text, char marker);
int GetCommandPosition(const AnsiString& text, const AnsiString& command);
AnsiString GetCommandParameter(const AnsiString& text, const AnsiString& command, char opening, char closing,
                               char escape);
// Returns whether the command was found. A parameter behind it is not removed; CutCommandParameter
// takes out both.
bool CutCommand(AnsiString& text, const AnsiString& command);
// Returns the parameter and removes the command together with it from text. An empty return means
// that text was not changed.
AnsiString CutCommandParameter(AnsiString& text, const AnsiString& command, char opening, char closing,
                               char escape);
AnsiString FillString(const AnsiString& text, int width, char c);
AnsiString FillStringLeft(const AnsiString& text, int width, char c);
AnsiString ConcatenateStrings(const AnsiString& first, const AnsiString& second, int maxLength,
                              const AnsiString& ellipsis);
// Removes trailing bytes 0 to 32.
void TrimEnd(AnsiString& text);
void ReduceLength(AnsiString& text, int length);
// Unlike the overload above, this one takes a suffix and hands the routine's bool result to the
// caller.
bool ReduceLength(AnsiString& text, int length, const AnsiString& suffix);
AnsiString TransformToValidIdent(const AnsiString& text, char replacement);
AnsiString TransformToValidIdent(const AnsiString& text, char replacement, const AnsiString& prefix);
int ShortCutPos(const AnsiString& caption, char marker);
AnsiString ClearShortCut(const AnsiString& caption, char marker);
int CountChar(const char* text, char c);
// Counts over the full length, including bytes behind an embedded zero. The pointer overload has
// no length to go by.
int CountChar(const AnsiString& text, char c);
bool IsText(const AnsiString& text);

// The string resource as 8-bit text, filled with the narrow printf conventions.
AnsiString LoadSPrintfArgsA(int ident, const System::FmtArg* args, size_t count);
// Packs the arguments into an array, so the formatting itself needs to be compiled only once, in
// LoadSPrintfArgsA.
template <class... A>
AnsiString LoadSPrintfA(int ident, const A&... args) {
  // An array of size zero is not valid C++, so a call without arguments passes nullptr and a count
  // of 0. The test has to be "if constexpr" to keep the other branch from being instantiated for
  // an empty pack.
  if constexpr (sizeof...(A) == 0) {
    return LoadSPrintfArgsA(ident, nullptr, 0);
  } else {
    // One entry for each argument, in call order: two arguments give a two-element array and a
    // count of 2. The array lives on the stack and is valid just for the call below.
    const System::FmtArg a[] = {System::MakeFmtArg(args)...};
    return LoadSPrintfArgsA(ident, a, sizeof...(A));
  }
}

// ---------------------------------------------------------------------------
// Numbers.
bool IsInt(const AnsiString& text);
bool IsIntStrong(const AnsiString& text);
bool IsIntType(const AnsiString& text);
bool ToInt(const AnsiString& text, int& value);
// The type of value picks the range. A non-const reference does not convert, so the variable must
// be exactly int or int64_t.
bool ToInt(const AnsiString& text, int64_t& value);
bool StrToInt64(const AnsiString& text, int64_t& value);
int64_t StrToInt64(const AnsiString& text);
// Returns def for a text that does not convert, so a def that is also a valid number cannot reveal
// the failure.
int64_t StrToInt64Def(const AnsiString& text, int64_t def);
bool HexToInt(const AnsiString& text, int& value);
// Gives 0 when the text does not convert.
int HexToInt(const AnsiString& text);
AnsiString AdaptDecimalSeparator(const AnsiString& text);
// Takes the separator from the caller and so does not depend on the locale, whereas
// AdaptDecimalSeparator uses the one in FormatSettings.
AnsiString SetDecimalSeparator(const AnsiString& text, char separator);
bool IsDouble(const AnsiString& text);
bool ToDouble(const AnsiString& text, double& value);
double ToDouble(const AnsiString& text);
double ToDoubleEx(const AnsiString& text);
double ToDoubleDef(const AnsiString& text, double def);
double ToDoubleDef(const char* text, double def);
// From here to ClearPrefix the text is read with the decimal separator that FormatSettings holds
// at the time of the call. A text written under another setting should be adapted first.
AnsiString TrimFloat(const AnsiString& text);
int GetPrecision(const AnsiString& text);
int GetDigits(const AnsiString& text);
// Gives both values in one pass; calling GetPrecision and GetDigits in turn examines the text
// twice.
void GetFloatFormat(const AnsiString& text, int& precision, int& digits);
char GetPrefix(const AnsiString& text);
AnsiString ClearPrefix(const AnsiString& text);
AnsiString FormatInt(const AnsiString& picture, int value);
AnsiString FormatInt64(const AnsiString& picture, int64_t value);
AnsiString FillNumberLeftA(int number, int largest);
AnsiString InsertNumber(const AnsiString& text, const AnsiString& placeholder, int number);
AnsiString GetStringA(const System::Variant& value);
// The text kind is an 8-bit text.
System::Variant GetVariant(const AnsiString& text);

// ---------------------------------------------------------------------------
// Binary data as text.
AnsiString BinaryDataToHexA(const void* data, int count);
AnsiString BinaryDataToHexA(const AnsiString& bytes);
// The caller owns the buffer, and size is its capacity in bytes. Two hex digits fill one byte, so
// a text of 8 digits needs 4.
int HexToBinaryData(const AnsiString& text, void* buffer, int size);
// The result holds raw bytes and may contain zeros, so go by Length() and not by a terminator.
AnsiString HexToBinaryData(const AnsiString& text);
AnsiString BinaryDataToStringA(const AnsiString& bytes);
AnsiString StringToBinaryDataA(const AnsiString& text);
// Same result as StringToBinaryDataA for 8-bit text.
AnsiString StringToBinaryData(const AnsiString& text);


// ---------------------------------------------------------------------------
// Macros and delimited texts (see Btl_str_utilitiesw.h).
AnsiString ApplyMacro(const AnsiString& text, const AnsiString& head, const AnsiString& body);
// Replaces the former content of the list. Blanks separate items just as the delimiter does, so an
// item that contains either has to be quoted: with ',' and '"', the text x, "y z" gives the items
// x and y z.
void SetDelimitedTextEx(System::Classes::TStrings* list, const AnsiString& text, char delimiter, char quote);

}  // namespace BTL
