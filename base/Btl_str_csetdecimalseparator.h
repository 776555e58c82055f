// Scoped decimal separator: numbers written to and read from files, streams and settings
// use "." whatever the regional settings say. Also the library's shared empty texts.
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Sets FormatSettings.DecimalSeparator for one scope and puts the previous one back, also
// when an exception leaves the scope. Guards nest. The separator is process-wide: use it
// from one thread at a time.
class CSetDecimalSeparator {
 public:
  explicit CSetDecimalSeparator(char separator) noexcept;
  ~CSetDecimalSeparator();
  CSetDecimalSeparator(const CSetDecimalSeparator&) = delete;
  CSetDecimalSeparator& operator=(const CSetDecimalSeparator&) = delete;

 private:
  System::WideChar fSaved;
};

// Always empty; returned by reference where a lookup finds nothing. Constant-initialised,
// so they are valid before any other initialisation runs.
extern const System::UnicodeString gEmptyString;
extern const System::AnsiString gEmptyAnsiString;

}  // namespace BTL
