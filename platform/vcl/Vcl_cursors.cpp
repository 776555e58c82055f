/*
 * Converts between cursor numbers and their identifiers by searching one table in both directions.
 * The two string functions build on the identifier lookups and fall back to decimal numbers, so a
 * number without a name survives the round trip: 5 becomes the text 5 and then 5 again.
 */
#include "platform/vcl/Vcl_cursors.h"

#include "platform/rtl/Rtl_numbers.h"
#include "platform/rtl/Rtl_strutils.h"

namespace Vcl::Controls {

namespace {

struct CursorName {
  TCursor cursor;
  const char16_t* name;
};

// Searched from the top, so the first match decides. The value -22 has two constants in the
// header, and it is written as crSizeAll, the one listed here.
constexpr CursorName kCursors[] = {
    {crDefault, u"crDefault"},   {crArrow, u"crArrow"},         {crCross, u"crCross"},
    {crIBeam, u"crIBeam"},       {crSizeNESW, u"crSizeNESW"},   {crSizeNS, u"crSizeNS"},
    {crSizeNWSE, u"crSizeNWSE"}, {crSizeWE, u"crSizeWE"},       {crUpArrow, u"crUpArrow"},
    {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},         {crNoDrop, u"crNoDrop"},
    {crHSplit, u"crHSplit"},     {crVSplit, u"crVSplit"},       {crMultiDrag, u"crMultiDrag"},
    {crSQLWait, u"crSQLWait"},   {crNo, u"crNo"},               {crAppStart, u"crAppStart"},
    {crHelp, u"crHelp"},         {crHandPoint, u"crHandPoint"}, {crSizeAll, u"crSizeAll"},
    {crNone, u"crNone"},
};

}  // namespace

// Leaves ident untouched when it returns false, so callers must look at the result first.
bool CursorToIdent(int cursor, UnicodeString& ident) {
  for (const auto& c : kCursors)
    if (c.cursor == cursor) {
      ident = c.name;
      return true;
    }
  return false;
}

bool IdentToCursor(const UnicodeString& ident, int& cursor) {
  for (const auto& c : kCursors)
    if (System::Sysutils::SameText(ident, c.name)) {
      cursor = c.cursor;
      return true;
    }
  return false;
}

UnicodeString CursorToString(TCursor cursor) {
  UnicodeString ident;
  if (CursorToIdent(cursor, ident)) return ident;
  return System::Sysutils::IntToStr(static_cast<int>(cursor));
}

TCursor StringToCursor(const UnicodeString& text) {
  int cursor = 0;
  if (IdentToCursor(text, cursor)) return static_cast<TCursor>(cursor);
  // Reached for text that is not in the table; StrToInt raises EConvertError if it is not a number
  // either.
  return static_cast<TCursor>(System::Sysutils::StrToInt(text));
}

}  // namespace Vcl::Controls
