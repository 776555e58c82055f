/*
 * Reads names, versions, folders and memory figures from the system and returns them as string
 * objects or records. Most texts are fetched in two steps, measuring the length and then copying,
 * and the code allows for a value that grows in between. In WIN, the user name functions share one
 * reader and differ in how they report failure. In BTL, the folder functions share ReadFolder, and
 * the path variants add a final delimiter to its result.
 */
#include "system/win/Win_system.h"

#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"

namespace {

// Relative to HKEY_CURRENT_USER, so each user has a separate set of folders.
const WideChar kShellFolders[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The login name through the Windows call, measured first.
bool ReadUserName(UnicodeString& name) {
  // With no buffer the call is expected to fail, but it stores the size it needs.
  DWORD size = 0;
  ::GetUserNameW(nullptr, &size);
  if (size == 0) return false;
  std::vector<WideChar> buf(size + 1, 0);
  size = DWORD(buf.size());
  if (!::GetUserNameW(buf.data(), &size)) return false;
  // The text ends at the terminator, so the size written back by the call is not used.
  name = UnicodeString(buf.data());
  return true;
}

// A folder call of the form (size, buffer) or (buffer, size) returning the length, or the
// size needed when the buffer is too small; 0 is a failure.
template <class Call>
UnicodeString ReadFolder(Call call) {
  std::vector<WideChar> buf(4096, 0);
  DWORD n = call(buf.data(), DWORD(buf.size()));
  // A text that fits returns its length without the terminator, at most 4095 here. One of 4096
  // characters reports 4097 with the terminator, so a plain "greater than" detects it.
  if (n > buf.size()) {
    buf.assign(n + 1, 0);
    n = call(buf.data(), DWORD(buf.size()));
    // The value grew again between the two calls. An empty text is returned rather than a cut one.
    if (n >= buf.size()) return UnicodeString();
  }
  return n ? UnicodeString(buf.data(), int(n)) : UnicodeString();
}

bool IsDelim(WideChar c) { return c == u'\\' || c == u'/'; }

}  // namespace

namespace WIN {

bool GetUserNameW(UnicodeString& name) { return ReadUserName(name); }

bool GetUserNameW(AnsiString& name) {
  UnicodeString w;
  // The caller's name is assigned after success, so a failure leaves it as it was.
  if (!ReadUserName(w)) return false;
  name = AnsiString(w);
  return true;
}

UnicodeString GetUserNameW() {
  UnicodeString name;
  // The result is ignored on purpose of the signature: on failure the name is still empty, which
  // is what the caller gets.
  GetUserNameW(name);
  return name;
}

AnsiString GetUserNameA() {
  AnsiString name;
  GetUserNameW(name);
  return name;
}

UnicodeString GetUserNameWTLE() {
  UnicodeString name;
  // The last error must be read before another system call can replace it.
  if (!GetUserNameW(name)) ThrowLastError();
  return name;
}

AnsiString GetUserNameATLE() {
  AnsiString name;
  if (!GetUserNameW(name)) ThrowLastError();
  return name;
}

UnicodeString GetComputerNameW() {
  DWORD size = 0;
  ::GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size);
  UnicodeString name;
  // The measured size includes the terminator, while a successful call sets it to the length
  // without it. For "qxhost" it is 7 first and 6 afterwards, so the second SetLength removes the
  // NUL from the text.
  name.SetLength(int(size));
  if (!::GetComputerNameExW(ComputerNameDnsHostname, name.c_str(), &size)) ThrowLastError();
  name.SetLength(int(size));
  return name;
}

AnsiString GetComputerNameA() {
  DWORD size = 0;
  ::GetComputerNameA(nullptr, &size);
  AnsiString name;
  name.SetLength(int(size));
  if (!::GetComputerNameA(name.c_str(), &size)) ThrowLastError();
  name.SetLength(int(size));
  return name;
}

bool GetDomainName(UnicodeString& name) {
  DWORD need = ::GetEnvironmentVariableW(u"USERDNSDOMAIN", nullptr, 0);
  if (need == 0) return false;
  std::vector<WideChar> buf(need, 0);
  DWORD n = ::GetEnvironmentVariableW(u"USERDNSDOMAIN", buf.data(), need);
  // A copy that fits returns one less than the measured size: "corp.example" measures 13 and
  // returns 12. A larger result means the variable grew in between, and 0 covers an empty or
  // vanished one.
  if (n == 0 || n >= need) return false;
  name = UnicodeString(buf.data(), int(n));
  return true;
}

UnicodeString GetDomainNameW() {
  UnicodeString name;
  GetDomainName(name);
  return name;
}

bool IsNT() {
  OSVERSIONINFOW info;
  // The size field must be set before the call, which uses it to recognise the record.
  info.dwOSVersionInfoSize = sizeof info;
  return ::GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsVista() {
  OSVERSIONINFOW info;
  info.dwOSVersionInfoSize = sizeof info;
  // Windows Vista reports major version 6, so it and later systems pass.
  return ::GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion > 5;
}

UnicodeString GetUserShellFolderPathW(const WideChar* name) {
  UnicodeString result;
  if (!name) return result;
  // Declared outside the try block so that the key is closed below after an exception as well.
  HKEY key = nullptr;
  try {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_READ, &key) != LSTATUS(ERROR_SUCCESS)) return result;
    const UnicodeString wanted(name);
    DWORD nameLen = 0, dataLen = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nameLen, &dataLen, nullptr,
                     nullptr);
    // The longest name is reported without its terminator, hence the extra character.
    std::vector<WideChar> valueName(nameLen + 1, 0);
    for (DWORD i = 0;; ++i) {
      DWORD n = DWORD(valueName.size());
      LSTATUS st = RegEnumValueW(key, i, valueName.data(), &n, nullptr, nullptr, nullptr, nullptr);
      if (st == LSTATUS(ERROR_MORE_DATA)) {
        // A longer name can appear after the measuring. The buffer doubles and the same index is
        // tried again: the decrement cancels the loop's increment, and at 0 the unsigned value
        // wraps round and back.
        valueName.assign(valueName.size() * 2, 0);
        --i;
        continue;
      }
      if (st != LSTATUS(ERROR_SUCCESS)) break;
      // Registry lookups ignore case, so the names are listed and compared here instead of asking
      // for the wanted one directly.
      if (UnicodeString(valueName.data(), int(n)) != wanted) continue;  // exact spelling only
      DWORD type = 0, bytes = 0;
      if (RegQueryValueExW(key, valueName.data(), nullptr, &type, nullptr, &bytes) != LSTATUS(ERROR_SUCCESS)) continue;
      if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
      // The size is in bytes, two per character. The extra zero character ends a value that was
      // stored without a terminator: 10 bytes give room for 6 characters.
      std::vector<WideChar> data(bytes / 2 + 1, 0);
      if (RegQueryValueExW(key, valueName.data(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes) !=
          LSTATUS(ERROR_SUCCESS))
        continue;
      UnicodeString value(data.data());
      DWORD need = ExpandEnvironmentStringsW(u"%userprofile%", nullptr, 0);
      std::vector<WideChar> profile(need + 1, 0);
      ExpandEnvironmentStringsW(u"%userprofile%", profile.data(), DWORD(profile.size()));
      result = BTL::ExchangeAll(value, UnicodeString(u"%USERPROFILE%"), UnicodeString(profile.data()));
    }
  } catch (...) {
  }
  if (key) RegCloseKey(key);
  return result;
}

AnsiString GetUserShellFolderPathA(const AnsiString& name) {
  UnicodeString w(name);
  return AnsiString(GetUserShellFolderPathW(w.c_str()));
}

void GlobalMemoryStatus(MEMORYSTATUSEX& status) {
  // The call fails unless the length field is set beforehand, so the caller need not fill it.
  status.dwLength = sizeof(MEMORYSTATUSEX);
  if (!::GlobalMemoryStatusEx(&status)) ThrowLastError();
}

}  // namespace WIN

namespace BTL {

UnicodeString GetCurrentDirectoryW() {
  // This call takes the size first and the Windows folder call takes the buffer first. The lambdas
  // give ReadFolder one order for both.
  return ReadFolder([](WideChar* b, DWORD n) { return ::GetCurrentDirectoryW(n, b); });
}

UnicodeString GetCurrentPath() { return AddPathDelimiter(GetCurrentDirectoryW()); }

UnicodeString GetWindowsDirectoryW() {
  return ReadFolder([](WideChar* b, DWORD n) { return DWORD(::GetWindowsDirectoryW(b, n)); });
}

UnicodeString GetWindowsPath() { return AddPathDelimiter(GetWindowsDirectoryW()); }

UnicodeString GetWindowsTempPath() {
  // A variable that is set but empty reads as length 0, so it is passed over like a missing one.
  UnicodeString temp = ReadFolder([](WideChar* b, DWORD n) { return ::GetEnvironmentVariableW(u"TEMP", b, n); });
  if (temp.IsEmpty()) temp = System::Sysutils::GetEnvironmentVariable(u"TMPDIR");
  if (temp.IsEmpty()) temp = u"/tmp";
  return AddPathDelimiter(temp);
}

UnicodeString GetModuleFileName2(uintptr_t module) {
  HMODULE h = reinterpret_cast<HMODULE>(module);
  std::vector<WideChar> buf(4096, 0);
  for (;;) {
    DWORD n = ::GetModuleFileNameW(h, buf.data(), DWORD(buf.size()));
    if (n == 0) return UnicodeString();
    // A result equal to the buffer size means the name was cut, so just a smaller one is accepted.
    if (n < buf.size()) return GetFullPath(UnicodeString(buf.data(), int(n)));
    buf.assign(buf.size() * 2, 0);  // cut: measure again with more room
  }
}

UnicodeString GetModuleFileNameW(HINSTANCE module) { return GetModuleFileName2(reinterpret_cast<uintptr_t>(module)); }

UnicodeString GetModulePath(HINSTANCE module) {
  UnicodeString name = GetModuleFileNameW(module);
  // Strings count from 1, and the search runs backwards to the last delimiter. For "/opt/app/x" it
  // stops at 9 and returns "/opt/app/".
  for (int i = name.Length(); i >= 1; --i)
    if (IsDelim(name[i])) return name.SubString(1, i);
  return name;
}

}  // namespace BTL
