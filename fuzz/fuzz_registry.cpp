// The registry store file: any file loads and enumerates; a value set under any key reads
// back with its type and bytes after the store was written and read again, and nothing
// else in the store changes.
#include <filesystem>
#include <map>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/win/Win_registry.h"

using namespace QxFuzz;

namespace {

struct Value {
  DWORD type = 0;
  std::string bytes;
  bool operator==(const Value&) const = default;
};
// Folded key path + "\n" + folded value name.
using Snap = std::map<std::u16string, Value>;

// Works unit by unit, so the length stays the same and names differing only in case become equal.
std::u16string Fold(std::u16string s) {
  for (char16_t& c : s) c = System::Character::ToUpper(c);
  return s;
}

std::vector<std::u16string> Components(const std::u16string& path) {
  std::vector<std::u16string> parts;
  std::u16string cur;
  for (char16_t c : path) {
    if (c == u'\\' || c == u'/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// Each part is folded and closed with a backslash, so Soft/App and \soft\\app both become
// SOFT\APP\, and the root key gives an empty id.
std::u16string PathId(const std::u16string& path) {
  std::u16string id;
  for (const auto& p : Components(path)) id += Fold(p) + u'\\';
  return id;
}

// Records the values of a key, then goes down into its subkeys. The limits on entries and depth
// make the walk end on any store.
void Walk(HKEY key, const std::u16string& path, int depth, Snap& snap) {
  for (DWORD i = 0; i < 256; ++i) {
    char16_t name[512];
    // Both sizes are set anew each round: the call takes them as the room available and replaces
    // them with the lengths it wrote.
    DWORD nameSize = 512, type = 0, dataSize = 4096;
    std::string data(4096, '\0');
    const LSTATUS r = RegEnumValueW(key, i, name, &nameSize, nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &dataSize);
    if (r != ERROR_SUCCESS) break;
    data.resize(dataSize);
    snap[PathId(path) + u"\n" + Fold(std::u16string(name, nameSize))] = {type, data};
  }
  // The root is depth 0, so values six levels down are still recorded but nothing below them is.
  if (depth >= 6) return;
  for (DWORD i = 0; i < 256; ++i) {
    char16_t name[512];
    DWORD nameSize = 512;
    if (RegEnumKeyExW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::u16string sub(name, nameSize);
    // The view is given its length of 3 because its last character is a NUL, which would otherwise
    // end the set after the two slashes.
    if (sub.find_first_of(std::u16string_view(u"\\/\0", 3)) != std::u16string::npos) continue;  // not reachable by name
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, sub.c_str(), 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    Walk(child, path + u"\\" + sub, depth + 1, snap);
    RegCloseKey(child);
  }
}

Snap Snapshot() {
  Snap snap;
  Walk(HKEY_CURRENT_USER, u"", 0, snap);
  return snap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::u16string subKey = Without(Utf8Text(in, 32), [](char16_t c) { return c == 0; }).str();
  const std::u16string name = Without(Utf8Text(in, 16), [](char16_t c) { return c == 0; }).str();
  // The bytes are drawn without regard to the type, so a value typed as a 32-bit number may hold
  // three bytes and must still come back as those three.
  const DWORD type = in.ConsumeIntegralInRange<DWORD>(0, 11);
  const std::string bytes = in.ConsumeRandomLengthString(64);
  const std::string content = in.ConsumeRemainingBytesAsString();

  static const std::string file = System::UnicodeString(Win::RegistryFolder()).ToUtf8() + "HKEY_CURRENT_USER.reg";
  // The static initialiser runs once per process, before the first WriteFile, which needs the
  // folder to exist.
  static const bool folder = [] {
    std::filesystem::create_directories(System::UnicodeString(Win::RegistryFolder()).ToUtf8());
    return true;
  }();
  (void)folder;
  WriteFile(file, content);

  const Snap before = Snapshot();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return 0;
  const LSTATUS set = RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                     DWORD(bytes.size()));
  // Closed before the check, so the value is read back through a key opened anew by its path.
  RegCloseKey(key);
  if (set != ERROR_SUCCESS) return 0;

  HKEY again = nullptr;
  QX_FUZZ_CHECK(RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &again) == ERROR_SUCCESS,
                "the created key " + Show(UnicodeString(subKey)) + " does not open");
  // Goes in as the room available and comes out as the number of bytes read. At most 64 bytes were
  // set, so 4096 is ample.
  DWORD readType = 0, readSize = 4096;
  std::string read(4096, '\0');
  const LSTATUS q = RegQueryValueExW(again, name.c_str(), nullptr, &readType, reinterpret_cast<BYTE*>(read.data()),
                                     &readSize);
  RegCloseKey(again);
  read.resize(q == ERROR_SUCCESS ? readSize : 0);
  QX_FUZZ_CHECK(q == ERROR_SUCCESS && readType == type && read == bytes,
                "value " + Show(UnicodeString(name)) + " of " + Show(UnicodeString(subKey)) + " (type " +
                    std::to_string(type) + ", " + Show(bytes) + ") reads back type " + std::to_string(readType) +
                    ", " + Show(read) + "\nstore " + Show(ReadFile(file)));

  // Built as Walk builds its ids. Walk's paths start with a backslash, but PathId drops the empty
  // first part, so the two forms match.
  const std::u16string id = PathId(subKey) + u"\n" + Fold(name);
  // Snapshots hold values only, so keys newly created along the path do not show up as a
  // difference.
  const Snap after = Snapshot();
  for (const auto& [k, v] : before)
    if (k != id)
      QX_FUZZ_CHECK(after.count(k) && after.at(k) == v,
                    "setting a value changed or lost " + Show(UnicodeString(k)) + "\nstore " + Show(ReadFile(file)));
  for (const auto& [k, v] : after)
    if (k != id) QX_FUZZ_CHECK(before.count(k), "setting a value added " + Show(UnicodeString(k)));
  return 0;
}
