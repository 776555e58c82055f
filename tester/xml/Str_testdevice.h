// The tester's identity as its "TESTDEVICE" element and its identification answers give it.
// Every field holds the attribute of the same name exactly as read; empty when new.
#pragma once

#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;

struct CStr_TESTDEVICE {
  AnsiString manufacturer;
  AnsiString type;
  AnsiString orderno;
  AnsiString serialno;
  AnsiString firmware;
  AnsiString hardware;
  AnsiString calibdate;
  AnsiString recalibdate;
  AnsiString adjustmentdate;
  AnsiString protocol;
  AnsiString xml;
};

}  // namespace QUORV_M
