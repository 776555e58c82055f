#include "system/Registry.h"

#include <iostream>
#include <vector>

namespace {

const UnicodeString kSection = u"ids_BTL";

std::wstring ToWide(const std::u16string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    out += wchar_t(c);
  }
  return out;
}

}  // namespace

RegistryError::RegistryError(const UnicodeString& description, long code)
    : Exception(UnicodeString()), fDescription(description), fCode(code) {
  std::vector<WideChar> buf(size_t(fCapacity), 0);
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, DWORD(code), LANG_SYSTEM_DEFAULT, buf.data(),
                           DWORD(fCapacity), nullptr);
  fSystemText = UnicodeString(buf.data(), int(n));
}

CRegistry::CRegistry() {
  auto fn = reinterpret_cast<BOOL (*)(HANDLE, PBOOL)>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(u"kernel32"), "IsWow64Process")));
  if (!fn) throw RegistryError(I18N_Value(kSection, u"IDS_REGERR_APPARCHITECTURE_FCN64"), long(::GetLastError()));
  BOOL wow = FALSE;
  if (!fn(GetCurrentProcess(), &wow))
    throw RegistryError(I18N_Value(kSection, u"IDS_REGERR_APPARCHITECTURE"), long(::GetLastError()));
  fWow64 = wow != FALSE;
}

void CRegistry::openKey(HKEY root, const UnicodeString& keyPath, bool readOnly) {
  fAccess = readOnly ? KEY_READ : KEY_ALL_ACCESS;
  if (fWow64) fAccess |= KEY_WOW64_64KEY;
  std::u16string path = handleString(keyPath);
  fKey = nullptr;
  LSTATUS st = RegOpenKeyExW(root, path.c_str(), 0, fAccess, &fKey);
  if (st != LSTATUS(ERROR_SUCCESS)) {
    fKey = nullptr;
    throw RegistryError(UnicodeString(u"Unable to open Key ") + handleString(path), st);
  }
}

void CRegistry::Fail(const UnicodeString& description, long code) {
  if (fKey) RegCloseKey(fKey);
  fKey = nullptr;
  throw RegistryError(description, code);
}

void CRegistry::Close(const UnicodeString& failure) {
  LSTATUS st = RegCloseKey(fKey);
  fKey = nullptr;
  if (st != LSTATUS(ERROR_SUCCESS)) throw RegistryError(failure, st);
}

unsigned long CRegistry::ReadDwordValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName) {
  UnicodeString path = handleString(handleString(keyPath)), name = handleString(handleString(valueName));
  openKey(root, path, true);
  DWORD value = 0, size = sizeof value;
  LSTATUS st = RegGetValueW(fKey, u"", name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (st != LSTATUS(ERROR_SUCCESS)) Fail(I18N_ValueEvalSect(kSection, u"IDS_REGERR_OPENKEY_VALUE", path, name), st);
  Close(I18N_ValueEvalSect(kSection, u"IDS_REGERR_CLOSEKEY", path));
  fLastNumber = value;
  return value;
}

UnicodeString CRegistry::ReadStrValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName) {
  UnicodeString path = handleString(handleString(keyPath)), name = handleString(handleString(valueName));
  openKey(root, path, true);
  DWORD size = 0;
  LSTATUS st = RegGetValueW(fKey, u"", name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size);
  if (st != LSTATUS(ERROR_SUCCESS)) Fail(I18N_ValueEvalSect(kSection, u"IDS_REGERR_OPENKEY_VALUE", path, name), st);
  std::u16string text(size / 2 + 1, u'\0');
  size = DWORD(text.size() * 2);
  st = RegGetValueW(fKey, u"", name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size);
  if (st != LSTATUS(ERROR_SUCCESS)) Fail(I18N_ValueEvalSect(kSection, u"IDS_REGERR_OPENKEY_VALUE", path, name), st);
  Close(I18N_ValueEvalSect(kSection, u"IDS_REGERR_CLOSEKEY", path));
  fLastText = handleString(handleString(text));
  return handleString(fLastText);
}

void CRegistry::SetDwordValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName,
                              unsigned long value) {
  UnicodeString path = handleString(handleString(keyPath)), name = handleString(handleString(valueName));
  openKey(root, path, false);
  DWORD v = DWORD(value);
  LSTATUS st = RegSetValueExW(fKey, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  if (st != LSTATUS(ERROR_SUCCESS)) Fail(I18N_ValueEvalSect(kSection, u"IDS_REGERR_WRITEKEY_VALUE", path, name), st);
  Close(I18N_ValueEvalSect(kSection, u"IDS_REGERR_CLOSEKEY", path));
}

void CRegistry::SetStrValue(HKEY root, const UnicodeString& keyPath, const UnicodeString& valueName,
                            const UnicodeString& text) {
  UnicodeString path = handleString(handleString(keyPath)), name = handleString(handleString(valueName));
  std::u16string data = handleString(text);
  openKey(root, path, false);
  LSTATUS st = RegSetValueExW(fKey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                              DWORD((data.size() + 1) * 2));
  if (st != LSTATUS(ERROR_SUCCESS)) Fail(UnicodeString(u"Unable to write Key/Value ") + path + u"//" + name, st);
  Close(UnicodeString(u"Unable to close Key ") + path);
}

void CRegistry::promptRegStr() const { std::wcout << L"REG VALUE:: " << ToWide(fLastText) << std::endl; }

void CRegistry::promptRegVal() const { std::wcout << L"REG VALUE:: " << fLastNumber << std::endl; }

std::u16string CRegistry::handleString(const UnicodeString& text) { return text.str(); }

UnicodeString CRegistry::handleString(const std::u16string& text) {
  size_t end = text.find(u'\0');
  return UnicodeString(std::u16string_view(text).substr(0, end == std::u16string::npos ? text.size() : end));
}
