// The bytes of a document for a tester of the Q724 family: UTF-8, carried in an AnsiString.
#pragma once

#include "platform/Platform.h"

namespace QUORV_M {

// Every character of the text as UTF-8 (also those of three and four bytes); then each
// "mmÂ²" (a UTF-8 "mm²" once read as Windows-1252) becomes "mm²" again. The AnsiString
// holds the bytes as they are: widen it through the code page only to show it.
System::AnsiString ToTesterUtf8(const System::UnicodeString& text);

}  // namespace QUORV_M
