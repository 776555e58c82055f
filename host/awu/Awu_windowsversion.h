// Version, edition, service pack, bus width and processor count of the running Windows,
// read once at construction, as English texts for the support mail.
#pragma once

#include "platform/Platform.h"
#include "platform/win/Win_sysinfo.h"

namespace AWU {

class CWindowsVersion {
 public:
  CWindowsVersion();

  UnicodeString GetOSName() const;
  UnicodeString GetEditionName() const;
  UnicodeString GetServicePack() const;
  UnicodeString GetBusWidth() const;
  int GetNumberOfProcessors() const;
  OSVERSIONINFOEXW GetVersionRecord() const { return fVersion; }

 private:
  using GetNativeSystemInfoFn = void (*)(LPSYSTEM_INFO);
  using GetProductInfoFn = BOOL (*)(DWORD, DWORD, DWORD, DWORD, LPDWORD);

  bool IsNtAbove4() const;
  bool IsWorkstation() const { return fVersion.wProductType == VER_NT_WORKSTATION; }

  OSVERSIONINFOEXW fVersion;
  bool fVersionRead = false;
  GetNativeSystemInfoFn fGetNativeSystemInfo = nullptr;
  GetProductInfoFn fGetProductInfo = nullptr;
  SYSTEM_INFO fSystem;
};

}  // namespace AWU
