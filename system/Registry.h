// Single registry values, one call per value: each operation opens the key, reads or writes
// the value and closes the key again; every failure raises RegistryError with a description,
// the Windows error code and the system's text for it. Keys are opened in the 64-bit view
// when the process runs under WOW64.
#pragma once

#include <string>

#include "platform/Platform.h"

class RegistryError : public Exception {
 public:
  RegistryError(const UnicodeString& description, long code);
  UnicodeString ClassName() const override { return u"RegistryError"; }

  const UnicodeString& getDescription() const { return fDescription; }
  long getCode() const { return fCode; }
  // The system's message for the code (at most 256 characters).
  UnicodeString getErrMsg() const { return fSystemText; }

 private:
  UnicodeString fDescription;
  long fCode;
  UnicodeString fSystemText;
  UnicodeString fText2;
  int fCapacity = 256;
};

class CRegistry {
 public:
  CRegistry();

  // Opens the key path below root: KEY_READ when readOnly, KEY_ALL_ACCESS otherwise, with
  // KEY_WOW64_64KEY under WOW64. The key stays open for the caller's operation.
  void openKey(HKEY root, const UnicodeString& keyPath, bool readOnly);

  unsigned long ReadDwordValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName);
  UnicodeString ReadStrValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName);
  void SetDwordValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName, unsigned long value);
  // REG_SZ with its terminating NUL.
  void SetStrValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName, const UnicodeString& text);

  // "REG VALUE:: " and the last text or number, on the wide standard output.
  void promptRegStr() const;
  void promptRegVal() const;

  static std::u16string handleString(const UnicodeString& text);
  // Up to the first NUL.
  static UnicodeString handleString(const std::u16string& text);

  bool isWow64() const { return fWow64; }
  REGSAM getAccess() const { return fAccess; }

 private:
  [[noreturn]] void Fail(const UnicodeString& description, long code);
  void Close(const UnicodeString& failure);

  REGSAM fAccess = 0;
  bool fWow64 = false;
  HKEY fKey = nullptr;
  std::u16string fLastText;
  DWORD fLastNumber = 0;
};
