// The shift state of keys and mouse buttons, as key and mouse events pass it.
#pragma once

#include "platform/rtl/Rtl_set.h"

namespace System::Classes {

enum TShiftStateElem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen, ssCommand };
using TShiftState = System::Set<TShiftStateElem, ssShift, ssCommand>;

}  // namespace System::Classes
