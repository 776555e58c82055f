/*
 * Feeds made-up system answers to CWindowsVersion and compares the texts that come back. The
 * Answers guard installs and removes them through Win::SetSystemAnswers, which acts on state
 * shared by the tests. Answers have to be set before a CWindowsVersion is constructed, because it
 * reads its records there, and have to stay until the getters have run, because R2 metric and
 * product type are asked later. Tests that need a special answer take the current one, change one
 * field and install it again.
 */
#include "host/awu/Awu_windowsversion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AWU::CWindowsVersion;

// Clears the answers on entry and on exit, so a test starts from the platform's own values and
// leaves none behind, even when it ends early. This also covers answers a test installs directly.
struct Answers {
  Answers() { Win::SetSystemAnswers(nullptr); }
  ~Answers() { Win::SetSystemAnswers(nullptr); }
  void Set(DWORD major, DWORD minor, BYTE productType, WORD suite = 0, WORD arch = PROCESSOR_ARCHITECTURE_AMD64,
           int product = -1, int serverR2 = 0) {
    // A fresh record for each call, so nothing carries over from the preceding case.
    Win::SystemAnswers a;
    a.hasVersion = true;
    a.version.dwMajorVersion = major;
    a.version.dwMinorVersion = minor;
    a.version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    a.version.wProductType = productType;
    a.version.wSuiteMask = suite;
    a.productType = product;
    a.serverR2 = serverR2;
    a.nativeArchitecture = arch;
    Win::SetSystemAnswers(&a);
  }
};

// The narrowing to AnsiString loses nothing here, as the expected texts are plain ASCII.
std::string S(const UnicodeString& s) { return AnsiString(s).c_str(); }

TEST(WindowsVersion, OsAndEditionNamesByVersion) {
  // The values of VER_NT_WORKSTATION and VER_NT_SERVER.
  constexpr BYTE ws = 1, srv = 3;
  constexpr WORD x86 = PROCESSOR_ARCHITECTURE_INTEL, ia64 = PROCESSOR_ARCHITECTURE_IA64,
                 amd64 = PROCESSOR_ARCHITECTURE_AMD64;
  // Rows that expect empty texts mark the limits: 10.0 has no branch in either getter, 6.4 lacks a
  // name but not an edition, 5.3 matches no minor number and 4.0 fails the test for above 4. Rows
  // with two suite bits, such as 0x0082 or 0x0480, fix the order in which the bits are tested.
  struct Case {
    DWORD major, minor;
    BYTE type;
    WORD suite, arch;
    int product, r2;
    const char *os, *edition;
  } cases[] = {
      {10, 0, ws, 0, amd64, 48, 0, "", ""},
      {6, 3, ws, 0, amd64, 48, 0, "Windows 8.1", "Professional"},
      {6, 3, srv, 0, amd64, 7, 0, "Windows Server 2012 R2", "Standard Edition"},
      {6, 2, ws, 0, amd64, 4, 0, "Windows 8", "Enterprise Edition"},
      {6, 2, srv, 0, amd64, 12, 0, "Windows Server 2012", "Datacenter Edition (core installation)"},
      {6, 1, ws, 0, amd64, 1, 0, "Windows 7", "Ultimate Edition"},
      {6, 1, srv, 0, amd64, 25, 0, "Windows Server 2008 R2", "Small Business Server Premium Edition"},
      {6, 0, ws, 0, amd64, 3, 0, "Windows Vista", "Home Premium Edition"},
      {6, 0, srv, 0, amd64, 5, 0, "Windows Server 2008", ""},
      {6, 4, ws, 0, amd64, 48, 0, "", "Professional"},
      {5, 2, srv, 0, x86, -1, 1, "Windows Server 2003", "Standard Edition"},
      {5, 2, ws, 0, x86, -1, 1, "Windows Server 2003", "R2"},
      {5, 2, srv, 0x2000, x86, -1, 0, "Windows Storage Server 2003", "Standard Edition"},
      {5, 2, ws, 0x2000, amd64, -1, 0, "Windows Storage Server 2003", ""},
      {5, 2, ws, 0, amd64, -1, 0, "Windows XP", "Professional Edition"},
      {5, 2, srv, 0x0080, ia64, -1, 0, "Windows Server 2003", "Datacenter Edition for Itanium-based Systems"},
      {5, 2, srv, 0x0002, ia64, -1, 0, "Windows Server 2003", "Enterprise Edition for Itanium-based Systems"},
      {5, 2, srv, 0, ia64, -1, 1, "Windows Server 2003", "R2"},
      {5, 2, srv, 0x0082, amd64, -1, 0, "Windows Server 2003", "Datacenter Edition"},
      {5, 2, srv, 0x0002, amd64, -1, 0, "Windows Server 2003", "Enterprise Edition"},
      {5, 2, srv, 0, amd64, -1, 0, "Windows Server 2003", "Standard Edition"},
      {5, 2, srv, 0x4080, x86, -1, 0, "Windows Server 2003", "Compute Cluster Edition"},
      {5, 2, srv, 0x0480, x86, -1, 0, "Windows Server 2003", "Datacenter Edition"},
      {5, 2, srv, 0x0402, x86, -1, 0, "Windows Server 2003", "Enterprise Edition"},
      {5, 2, srv, 0x0400, x86, -1, 0, "Windows Server 2003", "Web Edition"},
      {5, 1, ws, 0x0200, x86, -1, 0, "Windows XP", "Home Edition"},
      {5, 1, ws, 0, x86, -1, 0, "Windows XP", "Professional"},
      {5, 0, ws, 0x0080, x86, -1, 0, "Windows 2000", "Professional"},
      {5, 0, srv, 0x0082, x86, -1, 0, "Windows 2000", "Datacenter Server"},
      {5, 0, srv, 0x0002, x86, -1, 0, "Windows 2000", "Advanced Server"},
      {5, 0, srv, 0, x86, -1, 0, "Windows 2000", "Server"},
      {5, 3, ws, 0, x86, -1, 0, "", ""},
      {4, 0, ws, 0, x86, -1, 0, "", ""},
  };
  Answers answers;
  for (const Case& c : cases) {
    answers.Set(c.major, c.minor, c.type, c.suite, c.arch, c.product, c.r2);
    // Constructed after Set, since the constructor reads version and architecture.
    CWindowsVersion v;
    // The cases share their EXPECT lines, so a failure needs this trace to tell which row it was.
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " type " + std::to_string(c.type) +
                 " suite " + std::to_string(c.suite) + " arch " + std::to_string(c.arch));
    EXPECT_EQ(S(v.GetOSName()), c.os);
    EXPECT_EQ(S(v.GetEditionName()), c.edition);
  }
}

TEST(WindowsVersion, NotNtGivesNoNames) {
  Answers answers;
  answers.Set(6, 1, 1, 0, PROCESSOR_ARCHITECTURE_AMD64, 1);
  // Starts from an answer that would read as Windows 7 Ultimate Edition, so only the changed
  // platform id can empty the names.
  Win::SystemAnswers a = *Win::CurrentSystemAnswers();
  a.version.dwPlatformId = 1;
  Win::SetSystemAnswers(&a);
  CWindowsVersion v;
  EXPECT_EQ(S(v.GetOSName()), "");
  EXPECT_EQ(S(v.GetEditionName()), "");
  // The bus width does not depend on the NT test and is still given.
  EXPECT_EQ(S(v.GetBusWidth()), "x64");
}

TEST(WindowsVersion, WithoutProductInfoEntryTheEditionIsEmpty) {
  Answers answers;
  answers.Set(6, 1, 1, 0, PROCESSOR_ARCHITECTURE_AMD64, 1);
  Win::SystemAnswers a = *Win::CurrentSystemAnswers();
  // Product type 1 would read as Ultimate Edition; the missing entry alone makes the text empty.
  a.hasProductInfo = false;
  Win::SetSystemAnswers(&a);
  EXPECT_EQ(S(CWindowsVersion().GetEditionName()), "");
}

TEST(WindowsVersion, BusWidthComesFromTheNativeRecord) {
  // Pairs what GetSystemInfo reports with what the native call reports. In the second row the
  // native entry is missing, so the emulated Intel value stands and gives x32; architecture 5 has
  // no text.
  struct Case {
    int emulated, native;
    bool hasNative;
    const char* width;
  } cases[] = {
      {PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_AMD64, true, "x64"},  // 32-bit process on 64-bit
      {PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_AMD64, false, "x32"},
      {PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_IA64, true, "x64"},
      {PROCESSOR_ARCHITECTURE_INTEL, PROCESSOR_ARCHITECTURE_INTEL, true, "x32"},
      {PROCESSOR_ARCHITECTURE_INTEL, 5, true, ""},
  };
  Answers answers;
  for (const Case& c : cases) {
    Win::SystemAnswers a;
    a.architecture = c.emulated;
    a.nativeArchitecture = c.native;
    a.hasNativeSystemInfo = c.hasNative;
    a.processors = 3;
    Win::SetSystemAnswers(&a);
    CWindowsVersion v;
    EXPECT_EQ(S(v.GetBusWidth()), c.width) << c.native << " " << c.hasNative;
    EXPECT_EQ(v.GetNumberOfProcessors(), 3);
  }
}

TEST(WindowsVersion, FailedVersionReadGivesEmptyTextsAndMinusOne) {
  Answers answers;
  Win::SystemAnswers a;
  // The system record is still read in this case, so the -1 below comes from the failed version
  // read.
  a.versionFails = true;
  Win::SetSystemAnswers(&a);
  CWindowsVersion v;
  for (const UnicodeString& s : {v.GetOSName(), v.GetEditionName(), v.GetServicePack(), v.GetBusWidth()})
    EXPECT_EQ(S(s), "");
  EXPECT_EQ(v.GetNumberOfProcessors(), -1);
}

TEST(WindowsVersion, ThePlatformAnswersWindows10OnAmd64) {
  // Only the guard's reset applies here, so these are the platform's own answers.
  Answers answers;
  CWindowsVersion v;
  EXPECT_EQ(v.GetVersionRecord().dwMajorVersion, 10u);
  // Five DWORDs (20), 128 characters of two bytes (256), three WORDs (6) and two BYTEs (2) make
  // 284.
  EXPECT_EQ(v.GetVersionRecord().dwOSVersionInfoSize, 284u);
  EXPECT_EQ(S(v.GetOSName()), "");
  EXPECT_EQ(S(v.GetEditionName()), "");
  EXPECT_EQ(S(v.GetServicePack()), "");
  EXPECT_EQ(S(v.GetBusWidth()), "x64");
  // The count depends on the machine, so only a lower bound can be tested.
  EXPECT_GE(v.GetNumberOfProcessors(), 1);
}

TEST(WindowsVersion, ServicePackTextIsPassedOn) {
  Answers answers;
  answers.Set(5, 1, 1);
  Win::SystemAnswers a = *Win::CurrentSystemAnswers();
  std::u16string sp = u"Service Pack 3";
  // Copies 14 characters without a terminator; GetServicePack ends at the first zero after them.
  std::copy(sp.begin(), sp.end(), a.version.szCSDVersion);
  Win::SetSystemAnswers(&a);
  EXPECT_EQ(S(CWindowsVersion().GetServicePack()), "Service Pack 3");
}

}  // namespace
