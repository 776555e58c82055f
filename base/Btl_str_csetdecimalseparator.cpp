#include "base/Btl_str_csetdecimalseparator.h"

namespace BTL {

CSetDecimalSeparator::CSetDecimalSeparator(char separator) noexcept
    : fSaved(System::Sysutils::FormatSettings.DecimalSeparator) {
  System::Sysutils::FormatSettings.DecimalSeparator = System::WideChar(static_cast<unsigned char>(separator));
}

CSetDecimalSeparator::~CSetDecimalSeparator() { System::Sysutils::FormatSettings.DecimalSeparator = fSaved; }

constinit const System::UnicodeString gEmptyString;
constinit const System::AnsiString gEmptyAnsiString;

}  // namespace BTL
