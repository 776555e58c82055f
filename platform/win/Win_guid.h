// GUIDs: random ones (version 4, RFC 4122 variant) from the kernel's generator, and their
// registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
#pragma once

#include "platform/rtl/Rtl_classes.h"
#include "platform/win/Win_types.h"

using GUID = System::TGUID;

// S_OK and *guid filled; E_FAIL when the random source fails, E_INVALIDARG for a null guid.
PLATFORM_API HRESULT CoCreateGuid(GUID* guid);

// Writes the 38 characters and a NUL; returns 39, or 0 when max (with the NUL) is too small.
PLATFORM_API int StringFromGUID2(const GUID& guid, LPWSTR text, int max);
