// Escape sequences, quoting, binary data as text and CSV lines: every encoder has its
// decoder give the original back; the decoders take any text.
#include <vector>

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Rtl_strutils.h"

using namespace QxFuzz;
using System::Classes::TStringList;

namespace {

constexpr char16_t kSeparators[] = {u',', u';', u'\t', u'|'};

// Quotes each item, so an empty one still shows: a and an empty text give { "a" "" }.
std::string Describe(const std::vector<UnicodeString>& items) {
  std::string r = "{";
  for (const auto& s : items) r += " " + Show(s);
  return r + " }";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const char16_t separator = kSeparators[in.ConsumeIntegralInRange<size_t>(0, std::size(kSeparators) - 1)];
  const int fields = in.ConsumeIntegralInRange(1, 6);
  std::vector<UnicodeString> values;
  // Fields may be empty and may hold separators, quotes and line breaks; only NUL is removed.
  for (int i = 0; i < fields; ++i) values.push_back(Without(Utf8Text(in, 24), [](char16_t c) { return c == 0; }));
  // Takes all that is left, so it has to follow the other reads. The text made from it already has
  // U+FFFD for invalid bytes, while the ANSI form starts from the raw bytes.
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const UnicodeString text = FromUtf8(bytes);
  const AnsiString ansi{std::string(bytes)};

  // Escape sequences.
  QX_FUZZ_CHECK(BTL::ApplyEscapeSequences(BTL::InsertEscapeSequences(text)) == text, "escapes of " + Show(text));
  // The second pair of functions is checked on its own; each decoder only meets its own encoder
  // here.
  QX_FUZZ_CHECK(BTL::ApplyEscapeSequences2(BTL::InsertEscapeSequences2(text)) == text, "escapes2 of " + Show(text));
  QX_FUZZ_CHECK(BTL::ApplyEscapeSequences(BTL::InsertEscapeSequences(ansi)) == ansi, "ANSI escapes of " + Show(bytes));
  QX_FUZZ_CHECK(BTL::ApplyEscapeSequences2(BTL::InsertEscapeSequences2(ansi)) == ansi, "ANSI escapes2 of " + Show(bytes));
  (void)BTL::ApplyEscapeSequences(text);
  (void)BTL::ApplyEscapeSequences2(text);

  // Quoting.
  for (char16_t q : {u'"', u'\''}) {
    const UnicodeString quoted = System::Sysutils::AnsiQuotedStr(text, q);
    // Extraction reads through a pointer into quoted, which must stay alive and unchanged
    // meanwhile. A NUL inside the text could end the reading early, so the comparison below is
    // limited to texts without one.
    const System::WideChar* p = quoted.c_str();
    const UnicodeString back = System::Sysutils::AnsiExtractQuotedStr(p, q);
    if (text.Pos(UnicodeString(u'\0')) == 0)
      QX_FUZZ_CHECK(back == text, "AnsiQuotedStr " + Show(quoted) + " extracts as " + Show(back));
    // Checked for every text, also one with a NUL.
    QX_FUZZ_CHECK(BTL::IsQuotedStr(quoted, q), "AnsiQuotedStr " + Show(quoted) + " is not quoted");
  }
  (void)BTL::SQLValueDelim(text);
  int position = 1;
  (void)BTL::GetNextSqlToken(text, position);

  // Binary data as text.
  QX_FUZZ_CHECK(BTL::HexToBinaryData(BTL::BinaryDataToHexW(ansi)) == ansi, "hex of " + Show(bytes));
  QX_FUZZ_CHECK(BTL::StringToBinaryDataW(BTL::BinaryDataToStringW(ansi)) == ansi, "escape form of " + Show(bytes));
  QX_FUZZ_CHECK(BTL::UTF8ToBinaryData(BTL::BinaryDataToUTF8(ansi)) == ansi, "UTF-8 form of " + Show(bytes));
  (void)BTL::HexToBinaryData(text);
  (void)BTL::StringToBinaryDataW(text);

  // CSV: a line of fields read with the separator (strict, RFC 4180 quotes) gives the fields.
  UnicodeString line;
  // Each call extends line in place, so the fields stand in call order. With the separator ; the
  // values a and b;c must come back as two items, not three.
  for (const auto& v : values) BTL::AddCSVString(line, v, UnicodeString(separator));
  TStringList back;
  back.SetDelimiter(separator);
  back.SetQuoteChar(u'"');
  // Without this, blanks would end items too and a field such as "a b" would come back as two.
  back.SetStrictDelimiter(true);
  back.SetDelimitedText(line);
  std::vector<UnicodeString> read;
  for (int i = 0; i < back.Count(); ++i) read.push_back(back.Strings(i));
  // Comparing whole vectors also catches lost, added or reordered fields.
  QX_FUZZ_CHECK(read == values, "CSV line " + Show(line) + " of " + Describe(values) + " reads " + Describe(read));
  return 0;
}
