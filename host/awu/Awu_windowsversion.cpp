/*
 * Reads the system and version records once, in the constructor, and turns them into short English
 * texts, with an empty text where nothing matches. The constructor also looks up two kernel32
 * entries at run time, as either may be absent. The getters then decide from these members and ask
 * the system again only for the R2 metric and the product type. Name and edition need an NT
 * version above 4, while the other getters need only a successful version read.
 */
#include "host/awu/Awu_windowsversion.h"

#include <iterator>

#include "platform/win/Win_module.h"

namespace AWU {

namespace {
// Bits of wSuiteMask. Several can be set together, so the order of the tests decides: 0x0082 holds
// datacenter and enterprise and reads as datacenter.
constexpr WORD kSuiteEnterprise = 0x0002;
constexpr WORD kSuiteDatacenter = 0x0080;
constexpr WORD kSuitePersonal = 0x0200;
constexpr WORD kSuiteBlade = 0x0400;
constexpr WORD kSuiteStorageServer = 0x2000;
constexpr WORD kSuiteComputeServer = 0x4000;
}  // namespace

CWindowsVersion::CWindowsVersion() {
  ::GetSystemInfo(&fSystem);
  // GetVersionExW recognises the record by its size, so this must be set before the call.
  fVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  fVersionRead = ::GetVersionExW(&fVersion) != FALSE;
  if (!fVersionRead) return;
  // GetModuleHandleW takes no reference, so there is nothing to free.
  HMODULE kernel = ::GetModuleHandleW(u"kernel32.dll");
  fGetNativeSystemInfo = reinterpret_cast<GetNativeSystemInfoFn>(reinterpret_cast<void (*)()>(::GetProcAddress(kernel, "GetNativeSystemInfo")));
  // The native record replaces the first one: a 32-bit process on 64-bit Windows is told Intel by
  // GetSystemInfo but AMD64 here.
  if (fGetNativeSystemInfo)
    fGetNativeSystemInfo(&fSystem);
  else
    ::GetSystemInfo(&fSystem);
  fGetProductInfo = reinterpret_cast<GetProductInfoFn>(reinterpret_cast<void (*)()>(::GetProcAddress(kernel, "GetProductInfo")));
}

// fVersionRead is tested first, so the record's fields are not consulted after a failed read.
bool CWindowsVersion::IsNtAbove4() const {
  return fVersionRead && fVersion.dwPlatformId == VER_PLATFORM_WIN32_NT && fVersion.dwMajorVersion > 4;
}

UnicodeString CWindowsVersion::GetOSName() const {
  if (!IsNtAbove4()) return UnicodeString();
  const bool ws = IsWorkstation();
  const DWORD major = fVersion.dwMajorVersion, minor = fVersion.dwMinorVersion;
  if (major == 6) {
    switch (minor) {
      case 3: return ws ? u"Windows 8.1" : u"Windows Server 2012 R2";
      case 2: return ws ? u"Windows 8" : u"Windows Server 2012";
      case 1: return ws ? u"Windows 7" : u"Windows Server 2008 R2";
      case 0: return ws ? u"Windows Vista" : u"Windows Server 2008";
      default: return UnicodeString();
    }
  }
  if (major == 5) {
    switch (minor) {
      case 2:
        // The R2 metric outranks both the storage mask and the 64-bit workstation case.
        if (::GetSystemMetrics(SM_SERVERR2) != 0) return u"Windows Server 2003";
        if (fVersion.wSuiteMask == kSuiteStorageServer) return u"Windows Storage Server 2003";
        // 64-bit Windows XP shares version 5.2 with Server 2003; product type and processor tell
        // them apart.
        if (ws && fSystem.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64) return u"Windows XP";
        return u"Windows Server 2003";
      case 1: return u"Windows XP";
      case 0: return u"Windows 2000";
      default: return UnicodeString();
    }
  }
  return UnicodeString();
}

UnicodeString CWindowsVersion::GetEditionName() const {
  if (!IsNtAbove4()) return UnicodeString();
  const DWORD major = fVersion.dwMajorVersion, minor = fVersion.dwMinorVersion;
  const WORD suite = fVersion.wSuiteMask;
  const WORD arch = fSystem.wProcessorArchitecture;
  // The minor number is not tested here, so 6.4 gets an edition although GetOSName has no name for
  // it.
  if (major == 6) {
    DWORD type = 0;
    // Without the entry type stays 0, which ends in the default case.
    if (fGetProductInfo) fGetProductInfo(major, minor, 0, 0, &type);
    switch (type) {
      case 1: return u"Ultimate Edition";
      case 2: return u"Home Basic Edition";
      case 3: return u"Home Premium Edition";
      case 4: return u"Enterprise Edition";
      case 6: return u"Business Edition";
      case 7: return u"Standard Edition";
      case 8: return u"Datacenter Edition";
      case 9: return u"Small Business Server";
      case 10: return u"Enterprise Edition";
      case 11: return u"Starter Edition";
      case 12: return u"Datacenter Edition (core installation)";
      case 13: return u"Standard Edition (core installation)";
      case 14: return u"Enterprise Edition (core installation)";
      case 15: return u"Enterprise Edition for Itanium-based Systems";
      case 17: return u"Web Server Edition";
      case 18: return u"Cluster Server Edition";
      case 25: return u"Small Business Server Premium Edition";
      case 48: return u"Professional";
      default: return UnicodeString();
    }
  }
  if (major == 5 && minor == 2) {
    UnicodeString text;
    // This text is the result for workstations and for Itanium servers with neither suite bit; the
    // other servers return their own below.
    if (::GetSystemMetrics(SM_SERVERR2) != 0)
      text = u"R2";
    else if (suite == kSuiteStorageServer)
      text = UnicodeString();
    else if (IsWorkstation() && arch == PROCESSOR_ARCHITECTURE_AMD64)
      text = u"Professional Edition";
    if (!IsWorkstation()) {
      if (arch == PROCESSOR_ARCHITECTURE_IA64) {
        if (suite & kSuiteDatacenter) return u"Datacenter Edition for Itanium-based Systems";
        if (suite & kSuiteEnterprise) return u"Enterprise Edition for Itanium-based Systems";
      } else if (arch == PROCESSOR_ARCHITECTURE_AMD64) {
        if (suite & kSuiteDatacenter) return u"Datacenter Edition";
        if (suite & kSuiteEnterprise) return u"Enterprise Edition";
        return u"Standard Edition";
      } else {
        // The compute bit comes first: 0x4080 is Compute Cluster, 0x0480 Datacenter, 0x0402
        // Enterprise.
        if (suite & kSuiteComputeServer) return u"Compute Cluster Edition";
        if (suite & kSuiteDatacenter) return u"Datacenter Edition";
        if (suite & kSuiteEnterprise) return u"Enterprise Edition";
        if (suite & kSuiteBlade) return u"Web Edition";
        return u"Standard Edition";
      }
    }
    return text;
  }
  if (major == 5 && minor == 1) return (suite & kSuitePersonal) ? u"Home Edition" : u"Professional";
  if (major == 5 && minor == 0) {
    if (IsWorkstation()) return u"Professional";
    if (suite & kSuiteDatacenter) return u"Datacenter Server";
    if (suite & kSuiteEnterprise) return u"Advanced Server";
    return u"Server";
  }
  return UnicodeString();
}

UnicodeString CWindowsVersion::GetServicePack() const {
  if (!fVersionRead) return UnicodeString();
  const WCHAR* sp = fVersion.szCSDVersion;
  // The count stops at the array's end, so a text that fills it without a terminator is still
  // bounded.
  size_t n = 0;
  while (n < std::size(fVersion.szCSDVersion) && sp[n]) ++n;
  return UnicodeString(std::u16string_view(sp, n));
}

UnicodeString CWindowsVersion::GetBusWidth() const {
  if (!fVersionRead) return UnicodeString();
  switch (fSystem.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
    case PROCESSOR_ARCHITECTURE_IA64: return u"x64";
    case PROCESSOR_ARCHITECTURE_INTEL: return u"x32";
    default: return UnicodeString();
  }
}

int CWindowsVersion::GetNumberOfProcessors() const {
  // The processor count was filled before the version read, yet a failed read still reports -1.
  return fVersionRead ? int(fSystem.dwNumberOfProcessors) : -1;
}

}  // namespace AWU
