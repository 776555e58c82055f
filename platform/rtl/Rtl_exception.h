// Exception and its kin. Thrown by value, caught by reference (catch (Exception& e)).
// EProgressException (user cancel) is deliberately not one of them.
#pragma once

#include <exception>
#include <string>

#include "platform/rtl/Rtl_string.h"

namespace System::Sysutils {

// Message may be edited by a handler before it rethrows with a bare "throw;", and the next what()
// shows the edited text. Catching by value would slice a derived object, after which ClassName()
// answers "Exception".
class PLATFORM_API Exception : public std::exception {
 public:
  UnicodeString Message;
  int HelpContext = 0;

  // The constructors below suppress the implicit default one, so it is declared by hand here and
  // again in the macro.
  Exception() = default;
  explicit Exception(const UnicodeString& msg) : Message(msg) {}
  Exception(const UnicodeString& msg, int helpContext) : Message(msg), HelpContext(helpContext) {}
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  // Being defined in the .cpp, this destructor gives the virtual table a single home there instead
  // of a copy in each including file.
  ~Exception() override;

  // Exact class name ("Exception", "EConvertError", ...).
  virtual UnicodeString ClassName() const;
  // UTF-8 of Message.
  const char* what() const noexcept override;

 private:
  // Owns the bytes that what() returns, and is mutable because what() is const. A returned pointer
  // holds until the next what() on the same object or the object's end, so copy the text to keep
  // it longer.
  mutable std::string what_;
};

}  // namespace System::Sysutils

// Declares an exception class with its registered name.
#define PLATFORM_DECLARE_EXCEPTION(Name, Base)                                     \
  class PLATFORM_API Name : public Base {                                          \
   public:                                                                         \
    using Base::Base;                                                              \
    Name() = default;                                                              \
    System::UnicodeString ClassName() const override { return System::UnicodeString(#Name); }       \
  }

namespace System::Sysutils {

// Derives straight from Exception, so a general catch (Exception&) takes it too; a handler that
// treats it apart must come first.
PLATFORM_DECLARE_EXCEPTION(EAbort, Exception);
PLATFORM_DECLARE_EXCEPTION(EHeapException, Exception);
PLATFORM_DECLARE_EXCEPTION(EOutOfMemory, EHeapException);
PLATFORM_DECLARE_EXCEPTION(EInvalidPointer, EHeapException);
PLATFORM_DECLARE_EXCEPTION(EInOutError, Exception);
PLATFORM_DECLARE_EXCEPTION(EExternal, Exception);
PLATFORM_DECLARE_EXCEPTION(EIntError, EExternal);
PLATFORM_DECLARE_EXCEPTION(EDivByZero, EIntError);
PLATFORM_DECLARE_EXCEPTION(ERangeError, EIntError);
PLATFORM_DECLARE_EXCEPTION(EIntOverflow, EIntError);
// Integer and floating-point errors are separate branches under EExternal: a handler for
// EDivByZero does not take EZeroDivide, nor does EIntOverflow cover EOverflow.
PLATFORM_DECLARE_EXCEPTION(EMathError, EExternal);
PLATFORM_DECLARE_EXCEPTION(EInvalidOp, EMathError);
PLATFORM_DECLARE_EXCEPTION(EZeroDivide, EMathError);
PLATFORM_DECLARE_EXCEPTION(EOverflow, EMathError);
PLATFORM_DECLARE_EXCEPTION(EUnderflow, EMathError);
PLATFORM_DECLARE_EXCEPTION(EInvalidCast, Exception);
PLATFORM_DECLARE_EXCEPTION(EConvertError, Exception);
PLATFORM_DECLARE_EXCEPTION(EAccessViolation, EExternal);
PLATFORM_DECLARE_EXCEPTION(EVariantError, Exception);
PLATFORM_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError);
PLATFORM_DECLARE_EXCEPTION(ENotSupportedException, Exception);
PLATFORM_DECLARE_EXCEPTION(EArgumentException, Exception);
PLATFORM_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);
PLATFORM_DECLARE_EXCEPTION(EEncodingError, Exception);
PLATFORM_DECLARE_EXCEPTION(EPathTooLongException, Exception);
PLATFORM_DECLARE_EXCEPTION(EDirectoryNotFoundException, Exception);
PLATFORM_DECLARE_EXCEPTION(EInvalidOperation, Exception);

// The platform error of a failed system call.
class PLATFORM_API EOSError : public Exception {
 public:
  using Exception::Exception;
  EOSError() = default;
  // The type of the second argument picks the constructor: 5u lands in ErrorCode, while a plain
  // int 5 matches the inherited form and sets HelpContext.
  EOSError(const UnicodeString& msg, unsigned code) : Exception(msg), ErrorCode(code) {}
  unsigned ErrorCode = 0;
  UnicodeString ClassName() const override { return u"EOSError"; }
};

}  // namespace System::Sysutils

namespace System::Classes {
using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EStreamError, Exception);
PLATFORM_DECLARE_EXCEPTION(EFCreateError, EStreamError);
PLATFORM_DECLARE_EXCEPTION(EFOpenError, EStreamError);
PLATFORM_DECLARE_EXCEPTION(EFilerError, EStreamError);
// Reading and writing errors sit two levels below EStreamError, so a handler for that class also
// takes these and EClassNotFound.
PLATFORM_DECLARE_EXCEPTION(EReadError, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EWriteError, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EListError, Exception);
// A sibling of EListError, not a descendant, so each needs its own handler.
PLATFORM_DECLARE_EXCEPTION(EStringListError, Exception);
PLATFORM_DECLARE_EXCEPTION(EComponentError, Exception);
PLATFORM_DECLARE_EXCEPTION(EResNotFound, Exception);
PLATFORM_DECLARE_EXCEPTION(EOutOfResources, Exception);
PLATFORM_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
}  // namespace System::Classes

namespace System::Inifiles {
using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EIniFileException, Exception);
}
