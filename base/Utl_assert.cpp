/*
 * Composes the text of a failed check, carries it in an exception and serves two built-in
 * messages. Both constructors hand their arguments to the matching Msg overload and pass the
 * result to the base as a UnicodeString. Each Msg overload writes to its own static buffer, so a
 * composed text lasts only until that overload runs again, and WhatW counts as such a run.
 */
#include "base/Utl_assert.h"

#include <string>

#include "io/Btl_ci18n.h"

namespace UTL {

using System::AnsiString;
using System::UnicodeString;
using System::WideChar;

namespace {

UnicodeString Prefix() { return Ci18nRep::GetString(u"ids_QH", u"kXS_Assert"); }

// The text is copied into the buffer's storage, which is kept while it is large enough.
const WideChar* Keep(std::u16string& buffer, const UnicodeString& text) {
  buffer.assign(text.str());
  return buffer.c_str();
}

// The 512 units reserved up front let Keep take ordinary messages without moving the storage.
std::u16string MakeBuffer() {
  std::u16string s;
  s.reserve(512);
  return s;
}

std::u16string& WideBuffer() {
  static std::u16string b = MakeBuffer();
  return b;
}

std::u16string& AnsiBuffer() {
  static std::u16string b = MakeBuffer();
  return b;
}

}  // namespace

XAssert::XAssert(const char* expression, const char* file, int line)
    : Exception(UnicodeString(Msg(expression, file, line))),
      expression_(UnicodeString(expression ? expression : "")),
      file_(file ? file : ""),
      line_(line) {}

XAssert::XAssert(const WideChar* expression, const char* file, int line)
    : Exception(UnicodeString(Msg(expression, file, line))),
      expression_(expression),
      file_(file ? file : ""),
      line_(line) {}

XAssert::~XAssert() = default;

UnicodeString XAssert::ClassName() const { return u"XAssert"; }

// expression_ is wide, so this picks the wide overload and can show "?" where Message still has
// the character.
const WideChar* XAssert::WhatW() const { return Msg(expression_.c_str(), file_.c_str(), line_); }

const WideChar* XAssert::Msg(const char* expression, const char* file, int line) {
  return Keep(WideBuffer(), Prefix() + UnicodeString(expression ? expression : "") + u"\n" +
                               UnicodeString(file ? file : "") + u"\nLine " + UnicodeString(line));
}

const WideChar* XAssert::Msg(const WideChar* expression, const char* file, int line) {
  AnsiString m = AnsiString(Prefix()) + AnsiString(UnicodeString(expression)) + "\n" + AnsiString(file ? file : "") +
                 "\nLine " + AnsiString(line);
  return Keep(AnsiBuffer(), UnicodeString(m));
}

XMsg::XMsg() {
  Add(xsInternalError, "Ein interner Fehler ist aufgetreten.\nBitte wenden Sie sich an den Hersteller.\n");
  Add(xsIniFileReadOnly,
      "Die Ini-Datei \n'%s'\nist schreibgesch\xfc" "tzt.\nEntfernen Sie bitte den Schreibschutz, damit die Daten "
      "gespeichert werden k\xf6" "nnen.");
}

const char* Ci18n::GetString(EXStrings id) {
  static XMsg table;
  // The lookup names Map because the vector base has an operator[] too. An unknown id is inserted
  // with a null text, which is what the caller gets.
  return table.XMsg::Map::operator[](id);
}

}  // namespace UTL
