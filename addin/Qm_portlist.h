// Entries of the settings dialog's port list (TDLG_Settings::LoadPortsList in
// Qm_portlist.cpp).
#pragma once

#include "platform/Platform.h"
#include "system/win/Win_com.h"

namespace QUORV_M {

using System::UnicodeString;

// "COM 7    (usbser)": the port (0 = COM1) and its driver type name without trailing digits
// (while it is two characters or longer), the part in brackets in lower case.
UnicodeString PortListEntry(WIN::ECom port, const UnicodeString& typeName);

}  // namespace QUORV_M
