/*
 * Gives AnsiString callers the string toolbox by three routes. Many functions forward to the
 * shared template Detail::StrOps, used for AnsiString under the alias A. Others, such as the
 * floating-point and picture functions, widen their arguments, call the wide overload and narrow a
 * text result again. A few do the work here, such as the parser for delimited texts at the end.
 * Positions are 1-based with 0 for no match. Several number functions read the decimal separator
 * from the global FormatSettings at each call, so their results follow that setting.
 */
#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_stringlist.h"

namespace BTL {

using A = Detail::StrOps<AnsiString>;

// ---------------------------------------------------------------------------
int CharPos(const char* text, char c) { return A::CharPos(text, c); }
int Pos(const AnsiString& text, char c) {
  // find counts from 0 and reports a miss as npos, so a hit is moved up by one and 0 stays free
  // for "not found". Looking for 'c' in "abc" gives 2 from find and 3 here.
  size_t p = text.str().find(c);
  return p == std::string::npos ? 0 : int(p) + 1;
}
int Pos_N2(const AnsiString& text, char c) { return A::PosN2(text, c); }
int Pos(const AnsiString& text, const AnsiString& sub, int start) { return A::Pos(text, sub, start); }
int PosIC(const AnsiString& text, const AnsiString& sub) { return A::PosIC(text, sub); }
int CharRPos(const AnsiString& text, char c, int endLimit) { return A::CharRPos(text, c, endLimit); }
int RPos(const AnsiString& text, const AnsiString& sub, int endLimit) { return A::RPos(text, sub, endLimit); }
int RIPos(const AnsiString& text, const AnsiString& sub, int endLimit) { return A::RIPos(text, sub, endLimit); }
char CharUpperA(char c) { return System::Character::AnsiToUpper(c); }

// ---------------------------------------------------------------------------
AnsiString ExchangeAll(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText) {
  // rfReplaceAll is the only flag, so each match is replaced and upper and lower case are told
  // apart.
  return System::Sysutils::StringReplace(text, oldText, newText, System::Sysutils::rfReplaceAll);
}
AnsiString ExchangeAll(const AnsiString& text, char c, const AnsiString& newText) {
  return A::ExchangeAll(text, c, newText);
}
AnsiString Exchange1stSubStr(const AnsiString& text, const AnsiString& oldText, const AnsiString& newText,
                             int maxLength) {
  return A::Exchange1stSubStr(text, oldText, newText, maxLength);
}
void Exchange1stSubStrs(System::Classes::TStrings* list, const AnsiString& oldText, const AnsiString& newText,
                        int maxLength) {
  A::Exchange1stSubStrs(list, oldText, newText, maxLength);
}
AnsiString CharReplace(const AnsiString& text, char c, char newChar) { return A::CharReplace(text, c, newChar); }
AnsiString DeleteChars(const AnsiString& text, char c) { return A::DeleteChars(text, c); }
AnsiString ClearBlanks(const AnsiString& text) { return A::ClearBlanks(text); }

// ---------------------------------------------------------------------------
AnsiString ApplyEscapeSequences(const AnsiString& text) { return A::ApplyEscapes(text, false); }
AnsiString ApplyEscapeSequences2(const AnsiString& text) { return A::ApplyEscapes(text, true); }
AnsiString InsertEscapeSequences(const AnsiString& text) { return A::InsertEscapes(text, false); }
AnsiString InsertEscapeSequences2(const AnsiString& text) { return A::InsertEscapes(text, true); }
AnsiString SQLValueDelim(const AnsiString& text) { return A::SQLValueDelim(text); }

// ---------------------------------------------------------------------------
bool IsQuotedStr(const AnsiString& text, char quote) { return A::IsQuotedStr(text, quote); }
AnsiString ExtractQuotedStr(const AnsiString& text, char quote) { return A::ExtractQuotedStr(text, quote); }
AnsiString GetDelimitedText(System::Classes::TStrings* list, const AnsiString& separator) {
  return A::GetDelimitedText(list, separator);
}
AnsiString CommaTextA(System::Classes::TStrings* list, const AnsiString& separator) {
  // The same call as in GetDelimitedText: despite the name, the separator is whatever the caller
  // passes. Only the overload without a separator fixes it to a comma.
  return A::GetDelimitedText(list, separator);
}
AnsiString CommaTextA(System::Classes::TStrings* list) { return A::GetDelimitedText(list, AnsiString(",")); }
AnsiString GetDelimitedTextEx(System::Classes::TStrings* list, char delimiter, char quote) {
  return A::GetDelimitedTextEx(list, delimiter, quote);
}
// The explicit UnicodeString picks the wide overload. Passing text as it is would select this
// function again and recurse without end. The same holds for the other functions here that widen
// their argument and call their own name.
AnsiString LinesToCommaText(const AnsiString& text) { return AnsiString(LinesToCommaText(UnicodeString(text))); }
AnsiString AddString(AnsiString& text, const AnsiString& added, const AnsiString& separator) {
  return A::AddString(text, added, separator);
}

// ---------------------------------------------------------------------------
AnsiString LeftSubString(const AnsiString& text, int count) { return text.SubString(1, count); }
AnsiString LeftSubStringUntil(const AnsiString& text, char c) { return A::LeftSubStringUntil(text, c); }
AnsiString RightSubString(const AnsiString& text, int count) { return A::RightSubString(text, count); }
AnsiString RightSubStringAt(const AnsiString& text, int position) { return A::RightSubStringAt(text, position); }
// Removes the first count bytes from the caller's variable, whereas LeftSubString copies them and
// leaves its argument unchanged.
AnsiString DeleteLeft(AnsiString& text, int count) { return text.Delete(1, count); }
AnsiString DeleteRight(AnsiString& text, int count) { return A::DeleteRight(text, count); }
AnsiString DeleteRightAt(AnsiString& text, int position) { return A::DeleteRightAt(text, position); }
AnsiString DelimSubString2(const AnsiString& text, char opening, char closing, int start) {
  return A::DelimSubString2(text, opening, closing, start);
}
AnsiString DelimSubString(const AnsiString& text, char delimiter, int start) {
  // One character serves as both opening and closing delimiter.
  return A::DelimSubString2(text, delimiter, delimiter, start);
}
AnsiString ConsumeLeftSubString(AnsiString& text, const AnsiString& delimiter, bool wholeIfMissing) {
  return A::ConsumeLeftSubString(text, delimiter, wholeIfMissing);
}
void GetSubStrings(const AnsiString& text, const AnsiString& delimiter, AnsiString& left, AnsiString& right) {
  A::GetSubStrings(text, delimiter, left, right);
}
AnsiString GetSubString(const AnsiString& text, int& position, bool skipBlanks, char opening, char closing,
                        char escape) {
  return A::GetSubString(text, position, skipBlanks, opening, closing, escape);
}
AnsiString GetSubString(const AnsiString& text, bool skipBlanks, char opening, char closing, char escape) {
  // The position is a local that starts at the first character, so the caller does not learn where
  // the part ended. To read several parts in turn, use the overload that takes position by
  // reference.
  int position = 1;
  return A::GetSubString(text, position, skipBlanks, opening, closing, escape);
}
AnsiString DeleteSubStrings(const AnsiString& text, char opening, char closing) {
  return A::DeleteSubStrings(text, opening, closing);
}
AnsiString GetWord(const AnsiString& text, int& position, char marker) { return A::GetWord(text, position, marker); }
AnsiString GetWord(const AnsiString& text, char marker) {
  int position = 1;
  return A::GetWord(text, position, marker);
}
int GetCommandPosition(const AnsiString& text, const AnsiString& command) {
  return A::GetCommandPosition(text, command);
}
AnsiString GetCommandParameter(const AnsiString& text, const AnsiString& command, char opening, char closing,
                               char escape) {
  // Both positions are required by CommandParameter but matter only to CutCommandParameter, so
  // they are dropped here.
  int found, after;
  return A::CommandParameter(text, command, opening, closing, escape, found, after);
}
bool CutCommand(AnsiString& text, const AnsiString& command) {
  const int p = A::GetCommandPosition(text, command);
  // Position 0 means the command does not occur; text is then left as it was.
  if (p == 0) return false;
  // Removes just the command itself, so a parameter behind it stays in text. A command of 4
  // characters found at 3 takes away positions 3 to 6.
  text.Delete(p, command.Length());
  return true;
}
AnsiString CutCommandParameter(AnsiString& text, const AnsiString& command, char opening, char closing,
                               char escape) {
  int found, after;
  AnsiString r = A::CommandParameter(text, command, opening, closing, escape, found, after);
  // found is the first position to remove and after the first one to keep, so found 3 and after 10
  // delete the 7 characters from 3 to 9. With an empty result text stays unchanged and neither
  // position is read. r has to be taken before the deletion, since the parameter is part of what
  // is removed.
  if (!r.IsEmpty()) text.Delete(found, after - found);
  return r;
}
AnsiString FillString(const AnsiString& text, int width, char c) { return A::FillString(text, width, c, false); }
AnsiString FillStringLeft(const AnsiString& text, int width, char c) { return A::FillString(text, width, c, true); }
AnsiString ConcatenateStrings(const AnsiString& first, const AnsiString& second, int maxLength,
                              const AnsiString& ellipsis) {
  return A::ConcatenateStrings(first, second, maxLength, ellipsis);
}
void TrimEnd(AnsiString& text) { A::TrimEnd(text); }
// Shares the routine of the overload below, with an empty suffix, and drops its bool result.
void ReduceLength(AnsiString& text, int length) { A::ReduceLength(text, length, AnsiString()); }
bool ReduceLength(AnsiString& text, int length, const AnsiString& suffix) {
  return A::ReduceLength(text, length, suffix);
}
AnsiString TransformToValidIdent(const AnsiString& text, char replacement) {
  return A::TransformToValidIdent(text, replacement);
}
AnsiString TransformToValidIdent(const AnsiString& text, char replacement, const AnsiString& prefix) {
  return A::TransformToValidIdent(text, replacement, prefix);
}
int ShortCutPos(const AnsiString& caption, char marker) { return A::ShortCutPos(caption, marker); }
AnsiString ClearShortCut(const AnsiString& caption, char marker) { return A::ClearShortCut(caption, marker); }
int CountChar(const char* text, char c) { return A::CountChar(text, c); }
int CountChar(const AnsiString& text, char c) {
  int n = 0;
  // Runs over the whole stored string by its length, so bytes behind an embedded zero are counted
  // too. Counting ',' in "a,b,,c" gives 3.
  for (char ch : text.str())
    if (ch == c) ++n;
  return n;
}
bool IsText(const AnsiString& text) { return A::IsText(text); }

AnsiString LoadSPrintfArgsA(int ident, const System::FmtArg* args, size_t count) {
  // The resource text is turned into 8-bit form before formatting, so the narrow printf rules see
  // a char format. The named variable keeps the buffer behind c_str() alive during the call below.
  const AnsiString format(System::Sysutils::LoadStr(ident));
  std::string out;
  System::FormatPrintfA(out, format.c_str(), size_t(format.Length()), args, count);
  return AnsiString(std::move(out));
}

// ---------------------------------------------------------------------------
namespace {
// Keeps the low byte of the wide separator: u',' is 0x002C and becomes ','. Reading the setting at
// each call rather than storing it lets a changed locale take effect at once.
char LocaleDecimalSeparator() { return char(System::Sysutils::FormatSettings.DecimalSeparator & 0xFF); }
}  // namespace

bool IsInt(const AnsiString& text) { return IsInt(UnicodeString(text)); }
bool IsIntStrong(const AnsiString& text) { return IsIntStrong(UnicodeString(text)); }
bool IsIntType(const AnsiString& text) {
  // Filled by the conversion and then ignored; just the success flag is of interest, so the test
  // covers the same texts as the 64-bit ToInt.
  int64_t v;
  return A::LenientInt64(text, v);
}
bool ToInt(const AnsiString& text, int& value) { return A::LenientInt(text, value); }
bool ToInt(const AnsiString& text, int64_t& value) { return A::LenientInt64(text, value); }
bool StrToInt64(const AnsiString& text, int64_t& value) { return A::LenientInt64(text, value); }
int64_t StrToInt64(const AnsiString& text) {
  int64_t v;
  // A text that cannot be converted is reported through ThrowInt64Error, which takes wide text.
  // Callers that expect such texts can use the bool overload or StrToInt64Def instead.
  if (!A::LenientInt64(text, v)) Detail::ThrowInt64Error(UnicodeString(text));
  return v;
}
int64_t StrToInt64Def(const AnsiString& text, int64_t def) {
  int64_t v;
  return A::LenientInt64(text, v) ? v : def;
}
bool HexToInt(const AnsiString& text, int& value) { return A::HexToInt(text, value); }
int HexToInt(const AnsiString& text) {
  int v = 0;
  // A failed conversion gives 0, the same as the text "0". Where that difference matters, the
  // overload with the bool result tells them apart.
  return A::HexToInt(text, v) ? v : 0;
}

AnsiString AdaptDecimalSeparator(const AnsiString& text) {
  return A::SetDecimalSeparator(text, LocaleDecimalSeparator());
}
AnsiString SetDecimalSeparator(const AnsiString& text, char separator) {
  return A::SetDecimalSeparator(text, separator);
}
// Code page 1252 widens every byte to the same character, so the wide rules apply as they are.
bool IsDouble(const AnsiString& text) { return IsDouble(UnicodeString(text)); }
bool ToDouble(const AnsiString& text, double& value) { return ToDouble(UnicodeString(text), value); }
double ToDouble(const AnsiString& text) { return ToDouble(UnicodeString(text)); }
double ToDoubleEx(const AnsiString& text) { return ToDoubleEx(UnicodeString(text)); }
double ToDoubleDef(const AnsiString& text, double def) { return ToDoubleDef(UnicodeString(text), def); }
double ToDoubleDef(const char* text, double def) { return ToDoubleDef(UnicodeString(text), def); }

AnsiString TrimFloat(const AnsiString& text) { return A::TrimFloat(text, LocaleDecimalSeparator()); }
int GetPrecision(const AnsiString& text) {
  // GetFloatFormat determines both values together; digits is needed for the call and then
  // dropped. GetDigits does the reverse.
  int precision, digits;
  A::GetFloatFormat(text, LocaleDecimalSeparator(), precision, digits);
  return precision;
}
int GetDigits(const AnsiString& text) {
  int precision, digits;
  A::GetFloatFormat(text, LocaleDecimalSeparator(), precision, digits);
  return digits;
}
void GetFloatFormat(const AnsiString& text, int& precision, int& digits) {
  A::GetFloatFormat(text, LocaleDecimalSeparator(), precision, digits);
}
char GetPrefix(const AnsiString& text) { return A::GetPrefix(text, LocaleDecimalSeparator()); }
AnsiString ClearPrefix(const AnsiString& text) { return A::ClearPrefix(text, LocaleDecimalSeparator()); }

AnsiString FormatInt(const AnsiString& picture, int value) {
  return AnsiString(FormatInt(UnicodeString(picture), value));
}
AnsiString FormatInt64(const AnsiString& picture, int64_t value) {
  return AnsiString(FormatInt64(UnicodeString(picture), value));
}
AnsiString FillNumberLeftA(int number, int largest) { return A::FillNumberLeft(number, largest); }
AnsiString InsertNumber(const AnsiString& text, const AnsiString& placeholder, int number) {
  return AnsiString(InsertNumber(UnicodeString(text), UnicodeString(placeholder), number));
}

AnsiString GetStringA(const System::Variant& value) { return AnsiString(GetStringW(value)); }
System::Variant GetVariant(const AnsiString& text) { return A::GetVariant(text); }

// ---------------------------------------------------------------------------
AnsiString BinaryDataToHexA(const void* data, int count) { return A::ToHex(data, count); }
// The length goes along explicitly, so zero bytes within the data are converted instead of ending
// it.
AnsiString BinaryDataToHexA(const AnsiString& bytes) { return A::ToHex(bytes.c_str(), bytes.Length()); }
int HexToBinaryData(const AnsiString& text, void* buffer, int size) { return A::FromHex(text, buffer, size); }
AnsiString HexToBinaryData(const AnsiString& text) {
  AnsiString r;
  // Two hex digits make one byte, so 6 digits need 3 bytes. The string must have its length before
  // FromHex writes straight into its buffer, and that same length is the limit passed to FromHex.
  r.SetLength(text.Length() / 2);
  A::FromHex(text, r.c_str(), r.Length());
  return r;
}
AnsiString BinaryDataToStringA(const AnsiString& bytes) { return A::ToEscaped(bytes); }
AnsiString StringToBinaryDataA(const AnsiString& text) { return A::FromEscaped(text); }
AnsiString StringToBinaryData(const AnsiString& text) { return A::FromEscaped(text); }


// ---------------------------------------------------------------------------
// Macros and delimited texts.

AnsiString ApplyMacro(const AnsiString& text, const AnsiString& head, const AnsiString& body) {
  return AnsiString(ApplyMacro(UnicodeString(text), UnicodeString(head), UnicodeString(body)));
}

void SetDelimitedTextEx(System::Classes::TStrings* list, const AnsiString& text, char delimiter, char quote) {
  // Lives until the function returns, so it spans Clear and each Add below.
  CStringsUpdate update(list);
  list->Clear();
  // p walks the zero-terminated buffer, and the loops below rely on that terminator to stop. A
  // zero byte inside text therefore ends the parsing there.
  const char* p = text.c_str();
  // Where char is signed, a byte such as 0xE4 would compare as -28 and pass for something below a
  // blank. Going through unsigned char gives 228, so such letters stay part of their item.
  auto code = [](char c) { return unsigned(static_cast<unsigned char>(c)); };
  // Bytes 1 to 32 count as blanks. Zero is left out on purpose, otherwise the loop would run past
  // the terminator.
  auto skipBlanks = [&] {
    while (code(*p) >= 1 && code(*p) <= 32) ++p;
  };
  // Must come before the loop: a text of blanks alone then ends at the terminator and leaves the
  // list empty.
  skipBlanks();
  while (*p) {
    if (*p == quote) {
      // AnsiExtractQuotedStr moves p behind the closing quote and turns doubled quotes inside into
      // single ones. Delimiters and blanks between the quotes stay in the item.
      list->Add(UnicodeString(System::Sysutils::AnsiExtractQuotedStr(p, quote)));
    } else {
      // An unquoted item ends at the delimiter or at a blank, so "a b,c" gives a, b and c.
      // Standing directly on a delimiter adds an empty item: "a,,c" gives a, an empty text and c.
      const char* start = p;
      while (code(*p) > 32 && *p != delimiter) ++p;
      list->Add(UnicodeString(AnsiString(start, int(p - start))));
    }
    skipBlanks();
    // The second test matters when the delimiter is itself the zero character: without it p would
    // step over the terminator and read beyond the text.
    if (*p == delimiter && *p) {
      ++p;
      skipBlanks();
    }
  }
}

}  // namespace BTL
