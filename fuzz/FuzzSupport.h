// Helpers shared by the fuzz targets: failing a property (the input is kept), a private
// work folder (PLATFORM_ROOT points at it), files and printable texts for messages.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "platform/Platform.h"

namespace QxFuzz {

using System::AnsiString;
using System::UnicodeString;

// Prints the property and the detail, then aborts: libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* file, int line, const char* what, const std::string& detail);

// The text as UTF-8 in quotes, control characters, quotes and backslashes as \xNN.
std::string Show(const UnicodeString& text);
std::string Show(const std::string& bytes);

// The folder made for this run (removed at exit), with a final "/".
const std::string& WorkDir();
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Texts from fuzz bytes: UTF-8 (invalid bytes become U+FFFD) and code page 1252.
inline UnicodeString FromUtf8(const std::string& bytes) { return UnicodeString(System::UTF8String(bytes)); }
inline UnicodeString FromAnsi(const std::string& bytes) { return UnicodeString(AnsiString(bytes)); }
// A text of at most maxLength bytes from the provider, read as UTF-8.
inline UnicodeString Utf8Text(FuzzedDataProvider& in, size_t maxLength) {
  return FromUtf8(in.ConsumeRandomLengthString(maxLength));
}
inline UnicodeString AnsiText(FuzzedDataProvider& in, size_t maxLength) {
  return FromAnsi(in.ConsumeRandomLengthString(maxLength));
}
// The text without the characters for which drop is true.
template <class F>
UnicodeString Without(const UnicodeString& text, F drop) {
  std::u16string r;
  for (char16_t c : text.str())
    if (!drop(c)) r += c;
  return UnicodeString(r);
}

}  // namespace QxFuzz

#define QX_FUZZ_CHECK(cond, detail)                                    \
  do {                                                                 \
    if (!(cond)) ::QxFuzz::Fail(__FILE__, __LINE__, #cond, (detail)); \
  } while (0)
