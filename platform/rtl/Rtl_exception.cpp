/*
 * Converts Message to UTF-8 on each what() call, falling back to a literal because noexcept
 * forbids letting a failure out.
 */
#include "platform/rtl/Rtl_exception.h"

namespace System::Sysutils {

Exception::~Exception() = default;

UnicodeString Exception::ClassName() const { return u"Exception"; }

const char* Exception::what() const noexcept {
  try {
    what_ = Message.ToUtf8();
  } catch (...) {
    return "Exception";
  }
  return what_.c_str();
}

}  // namespace System::Sysutils
