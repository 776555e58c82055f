#include "base/Btl_str_csetdecimalseparator.h"

namespace BTL {

CSetDecimalSeparator::CSetDecimalSeparator(char separator) noexcept
    : fSaved(System::Sysutils::FormatSettings.DecimalSeparator) {
  System::Sysutils::FormatSettings.DecimalSeparator = System::WideChar(static_cast<unsigned char>(separator));
}

CSetDecimalSeparator::~CSetDecimalSeparator() { System::Sysutils::FormatSettings.DecimalSeparator = fSaved; }

#if defined(__clang__)
// clang 14 cannot evaluate libstdc++'s constexpr string constructor: initialised before any other.
const System::UnicodeString gEmptyString __attribute__((init_priority(101)));
const System::AnsiString gEmptyAnsiString __attribute__((init_priority(101)));
#else
constinit const System::UnicodeString gEmptyString;
constinit const System::AnsiString gEmptyAnsiString;
#endif

}  // namespace BTL
