/*
 * Serves registry calls from text files by building a tree of Key nodes from one root's file,
 * working on it and dropping it when the call ends. A call that touches a key takes Lock() and
 * builds a Session, which resolves the handle, runs Load and walks to the key; a changing call
 * then passes the altered tree to Save. Since no tree outlives its call, a handle keeps a root and
 * a path, not a node pointer. The handle set and the serial port source do stay in memory and are
 * used with the lock held.
 */
#include "platform/win/Win_registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "platform/win/Win_portmap.h"
#include "platform/win/Win_sysinfo.h"

namespace {

using System::CodePage::Utf16ToUtf8;
using System::CodePage::Utf8ToUtf16;
using U16 = std::u16string;

U16 Upper(const U16& s) {
  U16 r = s;
  for (auto& c : r) c = System::Character::ToUpper(c);
  return r;
}

struct Value {
  U16 name;
  DWORD type = REG_NONE;
  std::string data;
};

// A node owns its sub-keys through unique_ptr, so a Key* stays good while siblings are added and
// ends with the tree or its erased map entry.
struct Key {
  U16 name;
  std::vector<Value> values;
  std::map<U16, std::unique_ptr<Key>> subkeys;  // by upper-case name
  bool live = false;                            // filled at each read, never stored

  // The result points into the values vector, so a later push_back or erase there can leave it
  // dangling.
  Value* FindValue(const U16& n) {
    U16 up = Upper(n);
    for (auto& v : values)
      if (Upper(v.name) == up) return &v;
    return nullptr;
  }
  Key* Find(const U16& n) {
    auto it = subkeys.find(Upper(n));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  // Returns the matching node if there is one and keeps its spelling: Make(u"ALPHA") after
  // Make(u"Alpha") gives the node still named Alpha.
  Key* Make(const U16& n) {
    auto& slot = subkeys[Upper(n)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = n;
    }
    return slot.get();
  }
};

struct Root {
  uintptr_t id;
  const char* file;
};
constexpr Root kRoots[] = {{0x80000000u, "HKEY_CLASSES_ROOT"},
                           {0x80000001u, "HKEY_CURRENT_USER"},
                           {0x80000002u, "HKEY_LOCAL_MACHINE"},
                           {0x80000003u, "HKEY_USERS"},
                           {0x80000005u, "HKEY_CURRENT_CONFIG"}};

const Root* FindRoot(HKEY key) {
  for (const Root& r : kRoots)
    if (reinterpret_cast<uintptr_t>(key) == r.id) return &r;
  return nullptr;
}

// The path is looked up anew in each Session, so a handle to a deleted key works again once a key
// with the same path is created.
struct OpenKey {
  const Root* root;
  std::vector<U16> path;  // components as given
};

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

// Owns the open handles: NewHandle inserts, RegCloseKey erases and deletes.
std::set<OpenKey*>& Handles() {
  static std::set<OpenKey*> h;
  return h;
}

Win::SerialCommProvider& Provider() {
  static Win::SerialCommProvider p;
  return p;
}

const std::vector<U16> kSerialComm = {u"HARDWARE", u"DEVICEMAP", u"SERIALCOMM"};
const std::vector<U16> kShellFolders = {u"Software", u"Microsoft", u"Windows", u"CurrentVersion", u"Explorer",
                                        u"User Shell Folders"};

std::string FolderUtf8() { return Win::PlatformFolderUtf8() + "/Registry/"; }

// ---------------------------------------------------------------------------
// File form (UTF-8, LF): "QXREG 1", then per key "[" path "]" (components joined by "\"),
// then its values as "=" name TAB type TAB hex bytes. Names escape "%", TAB, CR, LF and "\"
// as %XX.

std::string Escape(const U16& s) {
  std::string u = Utf16ToUtf8(s), r;
  for (unsigned char c : u) {
    // "]" is escaped as well. These characters are all ASCII, and UTF-8 has no byte below 0x80
    // inside a longer sequence, so testing single bytes cannot split a character. A TAB becomes
    // %09.
    if (c == '%' || c == '\t' || c == '\r' || c == '\n' || c == '\\' || c == ']') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      r += buf;
    } else {
      r += char(c);
    }
  }
  return r;
}

U16 Unescape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // A "%" with fewer than two characters after it is kept as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      r += char(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return Utf8ToUtf16(r);
}

std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string r;
  // The unsigned type matters: a negative char would index before the digits. Byte 0xB2 gives
  // "B2".
  for (unsigned char c : bytes) {
    r += d[c >> 4];
    r += d[c & 15];
  }
  return r;
}

std::string Unhex(const std::string& s) {
  std::string r;
  for (size_t i = 0; i + 1 < s.size(); i += 2) r += char(std::strtol(s.substr(i, 2).c_str(), nullptr, 16));
  return r;
}

// Writes a key before its sub-keys. The root has an empty path and gives the line "[]", which Load
// maps back to the root. A live key gets no lines of its own, but its sub-keys are still visited.
void Write(std::ostream& out, const Key& k, const std::string& path) {
  if (!k.live) {
    out << "[" << path << "]\n";
    for (const auto& v : k.values) out << "=" << Escape(v.name) << "\t" << v.type << "\t" << Hex(v.data) << "\n";
  }
  for (const auto& [up, sub] : k.subkeys) Write(out, *sub, path.empty() ? Escape(sub->name) : path + "\\" + Escape(sub->name));
}

// Expects text that is still escaped and leaves unescaping of each part to the caller, so an
// escaped "\" stays inside its name. An empty path gives no parts, which means the root.
std::vector<std::string> SplitPath(const std::string& p) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t bs = p.find('\\', start);
    if (bs == std::string::npos) bs = p.size();
    if (bs > start) parts.push_back(p.substr(start, bs - start));
    start = bs + 1;
  }
  return parts;
}

// Copies the bytes in the machine's byte order. An odd last byte is dropped: 7 bytes give 3 units.
U16 Utf16Of(const std::string& bytes) {
  U16 r(bytes.size() / 2, u'\0');
  std::memcpy(r.data(), bytes.data(), r.size() * 2);
  return r;
}

// The two extra zero bytes are the terminating NUL: u"COM7" gives 4 × 2 + 2 = 10 bytes.
std::string BytesOf(const U16& text) {
  std::string r(text.size() * 2 + 2, '\0');
  std::memcpy(r.data(), text.data(), text.size() * 2);
  return r;
}

// Must run after the file is parsed: the first branch discards port values the file may list, the
// second looks for a stored key.
void AddDefaults(const Root& root, Key& tree) {
  if (root.id == 0x80000002u) {
    Key* k = &tree;
    for (const auto& c : kSerialComm) k = k->Make(c);
    k->live = true;
    k->values.clear();
    // Runs with Lock() held, and std::mutex is not recursive, so a provider must not call registry
    // functions that lock.
    const auto ports = Provider() ? Provider()() : Win::SerialCommValues();
    for (const auto& [name, data] : ports) k->values.push_back({name.str(), REG_SZ, BytesOf(data.str())});
  }
  if (root.id == 0x80000001u) {
    Key* k = &tree;
    bool present = true;
    // One missing component clears present, since the nodes made after it are new and empty. A
    // stored key counts as present even without values, and then nothing is added.
    for (const auto& c : kShellFolders) {
      Key* next = k->Find(c);
      if (!next) {
        present = false;
        next = k->Make(c);
      }
      k = next;
    }
    if (!present) {
      const std::pair<const char16_t*, const char16_t*> folders[] = {
          {u"Desktop", u"%USERPROFILE%/Desktop"},     {u"Personal", u"%USERPROFILE%/Documents"},
          {u"My Pictures", u"%USERPROFILE%/Pictures"}, {u"My Music", u"%USERPROFILE%/Music"},
          {u"My Video", u"%USERPROFILE%/Videos"},      {u"AppData", u"%USERPROFILE%/.config"},
          {u"Local AppData", u"%USERPROFILE%/.local/share"}};
      // Unlike the live key these are ordinary values: the next Save of this root writes them to
      // the file, and later reads use the stored key.
      for (const auto& [n, v] : folders) k->values.push_back({n, REG_EXPAND_SZ, BytesOf(v)});
    }
  }
}

// A file that cannot be opened leaves just what AddDefaults supplies. The "QXREG 1" line matches
// neither branch below and is skipped without a check.
std::unique_ptr<Key> Load(const Root& root) {
  auto tree = std::make_unique<Key>();
  std::ifstream in(FolderUtf8() + root.file + ".reg", std::ios::binary);
  std::string line;
  Key* cur = nullptr;
  while (in && std::getline(in, line)) {
    // Accepts CR LF line ends. A CR inside a name is stored as %0D, so no data is lost here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      cur = tree.get();
      // Make also creates parents that have no line of their own.
      for (const auto& part : SplitPath(line.substr(1, line.size() - 2))) cur = cur->Make(Unescape(part));
    } else if (cur && !line.empty() && line.front() == '=') {
      // In "=A", TAB, "1", TAB, "4100" the tabs are at 2 and 4, so the name is A, the type 1 and
      // the data the bytes 41 00. A line without both tabs is skipped.
      size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
      if (t2 == std::string::npos) continue;
      Value v{Unescape(line.substr(1, t1 - 1)), DWORD(std::strtoul(line.substr(t1 + 1, t2 - t1 - 1).c_str(), nullptr, 10)),
              Unhex(line.substr(t2 + 1))};
      if (Value* old = cur->FindValue(v.name))
        *old = v;
      else
        cur->values.push_back(v);
    }
  }
  AddDefaults(root, *tree);
  return tree;
}

// Creates the folder level by level: "/a/b/" tries "/a", "/a/b" and "/a/b/", and existing levels
// are accepted. Starting at 1 steps over the leading "/", which would give an empty name.
bool MakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

// Writes the complete tree to a temporary file and renames it over the old one, so a failure
// before the rename leaves the old file as it was. The temporary is in the same folder because
// rename cannot cross file systems; the process id in its name keeps processes apart.
LSTATUS Save(const Root& root, const Key& tree) {
  std::string folder = FolderUtf8();
  if (!MakeFolders(folder)) return LSTATUS(SetLastErrorFromErrno());
  std::ostringstream out;
  out << "QXREG 1\n";
  Write(out, tree, "");
  std::string file = folder + root.file + ".reg", tmp = file + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return LSTATUS(SetLastErrorFromErrno());
  std::string text = out.str();
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Each call stands before "&& ok", so the file is closed even after an earlier failure. fsync
  // must follow fflush, as it covers only data already handed to the system.
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    // Taken before std::remove, which may change errno.
    DWORD code = SetLastErrorFromErrno();
    std::remove(tmp.c_str());
    return LSTATUS(code);
  }
  return ERROR_SUCCESS;
}

// Sub-key text split at "\" (empty parts dropped).
std::vector<U16> Components(LPCWSTR subKey) {
  std::vector<U16> parts;
  if (!subKey) return parts;
  U16 s = subKey, cur;
  for (char16_t c : s) {
    // A "/" separates too, so a key name passed in cannot contain one.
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

// Resolves a handle: the root and the path of the key it stands for.
bool Resolve(HKEY key, const Root*& root, std::vector<U16>& path) {
  // Roots come first, as their handles are fixed numbers and not pointers. Other values are looked
  // up in the set before they are dereferenced, so an unknown handle gives false without being
  // read through.
  if (const Root* r = FindRoot(key)) {
    root = r;
    path.clear();
    return true;
  }
  auto* ok = reinterpret_cast<OpenKey*>(key);
  if (!Handles().count(ok)) return false;
  root = ok->root;
  path = ok->path;
  return true;
}

Key* Walk(Key* k, const std::vector<U16>& path) {
  for (const auto& c : path) {
    if (!k) return nullptr;
    k = k->Find(c);
  }
  return k;
}

// One operation on the key a handle stands for, with the store loaded.
struct Session {
  const Root* root = nullptr;
  std::vector<U16> path;
  // Owns the nodes; key points into it, so nothing reached through key may be used after the
  // Session ends.
  std::unique_ptr<Key> tree;
  Key* key = nullptr;
  LSTATUS status = ERROR_SUCCESS;

  // The first failing stage sets status: a handle whose own path has vanished gives
  // ERROR_KEY_DELETED, a missing subKey ERROR_FILE_NOT_FOUND. Callers hold Lock() while the
  // Session lives and test status before key, which is null on failure.
  Session(HKEY h, LPCWSTR subKey = nullptr) {
    if (!Resolve(h, root, path)) {
      status = ERROR_INVALID_HANDLE;
      return;
    }
    tree = Load(*root);
    Key* base = Walk(tree.get(), path);
    if (!base) {
      status = ERROR_KEY_DELETED;
      return;
    }
    auto extra = Components(subKey);
    key = Walk(base, extra);
    // path now names the opened key itself; RegOpenKeyExW puts it in the new handle and
    // RegDeleteKeyW finds the parent from it.
    for (auto& c : extra) path.push_back(c);
    if (!key) status = ERROR_FILE_NOT_FOUND;
  }
  bool ReadOnly() const { return key && key->live; }
};

HKEY NewHandle(const Root* root, std::vector<U16> path) {
  auto* ok = new OpenKey{root, std::move(path)};
  Handles().insert(ok);
  return reinterpret_cast<HKEY>(ok);
}

LSTATUS CopyName(const U16& name, LPWSTR buffer, LPDWORD size) {
  if (!size) return ERROR_INVALID_PARAMETER;
  // The size must exceed the name's length to leave room for the NUL. On ERROR_MORE_DATA *size
  // stays as it was; RegQueryInfoKeyW gives the longest length.
  if (!buffer || *size <= name.size()) {
    return ERROR_MORE_DATA;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = DWORD(name.size());
  return ERROR_SUCCESS;
}

LSTATUS CopyData(const std::string& bytes, LPBYTE data, LPDWORD size) {
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // Saved first, because *size receives the full length even when the copy is refused.
  DWORD have = *size;
  *size = DWORD(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (have < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

U16 DefaultName(LPCWSTR name) { return name ? U16(name) : U16(); }

}  // namespace

namespace Win {

// The lock keeps the source from changing while another thread's Load is calling it.
void SetSerialCommProvider(SerialCommProvider provider) {
  std::lock_guard<std::mutex> g(Lock());
  Provider() = std::move(provider);
}

System::UnicodeString RegistryFolder() { return System::UnicodeString(Utf8ToUtf16(FolderUtf8())); }

}  // namespace Win

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> g(Lock());
  Session s(key, subKey);
  if (s.status != ERROR_SUCCESS) return s.status;
  *result = NewHandle(s.root, s.path);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, const void*, PHKEY result,
                        LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> g(Lock());
  // Built without subKey, because a missing component is no error here; the loop finds or creates
  // the rest.
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  Key* k = s.key;
  bool created = false;
  for (const auto& c : Components(subKey)) {
    // Tested on the parent before the lookup, so the live key itself can be opened, but nothing
    // can be opened or made below it.
    if (k->live) return ERROR_ACCESS_DENIED;
    Key* next = k->Find(c);
    if (!next) {
      next = k->Make(c);
      created = true;
    }
    k = next;
    s.path.push_back(c);
  }
  // One save covers all new levels, and none happens when everything existed. If it fails, no
  // handle is made and the changed tree is dropped.
  if (created) {
    if (LSTATUS st = Save(*s.root, *s.tree); st != ERROR_SUCCESS) return st;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(s.root, s.path);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (FindRoot(key)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> g(Lock());
  auto* ok = reinterpret_cast<OpenKey*>(key);
  // erase compares just the address, so delete runs only for a handle still in the set.
  if (!Handles().erase(ok)) return ERROR_INVALID_HANDLE;
  delete ok;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  Value* v = s.key->FindValue(DefaultName(valueName));
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  return CopyData(v->data, data, size);
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR valueName, DWORD flags, LPDWORD type, PVOID data,
                     LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::string bytes;
  DWORD vtype;
  {
    std::lock_guard<std::mutex> g(Lock());
    Session s(key, subKey);
    if (s.status != ERROR_SUCCESS) return s.status;
    Value* v = s.key->FindValue(DefaultName(valueName));
    if (!v) return ERROR_FILE_NOT_FOUND;
    // Copied out, since v belongs to the Session's tree and is gone after this block. The rest
    // runs without the lock.
    bytes = v->data;
    vtype = v->type;
  }
  bool text = vtype == REG_SZ || vtype == REG_EXPAND_SZ || vtype == REG_MULTI_SZ;
  if (text) {
    U16 t = Utf16Of(bytes);
    size_t end = t.find(u'\0');
    // Cuts at the first NUL so that BytesOf adds exactly one: abc stored as 6 bytes comes out as
    // 8. A REG_MULTI_SZ keeps its inner NULs and is padded until it ends with two.
    if (vtype != REG_MULTI_SZ && end != U16::npos) t.resize(end);
    if (vtype == REG_EXPAND_SZ && !(flags & RRF_NOEXPAND)) {
      // The first call gives the length with the NUL, the second fills the buffer. The resize
      // drops that NUL, which BytesOf adds again.
      DWORD need = ExpandEnvironmentStringsW(t.c_str(), nullptr, 0);
      U16 out(need, u'\0');
      ExpandEnvironmentStringsW(t.c_str(), out.data(), need);
      out.resize(need - 1);
      t = out;
      // Changed before the filter below, so expanded text passes as REG_SZ. For the raw text a
      // caller combines RRF_RT_REG_EXPAND_SZ with RRF_NOEXPAND.
      vtype = REG_SZ;
    }
    if (vtype == REG_MULTI_SZ) {
      while (t.size() < 2 || t[t.size() - 1] != 0 || t[t.size() - 2] != 0) t += u'\0';
      bytes.assign(reinterpret_cast<const char*>(t.data()), t.size() * 2);
    } else {
      bytes = BytesOf(t);
    }
  }
  DWORD want = 0;
  switch (vtype) {
    case REG_NONE: want = RRF_RT_REG_NONE; break;
    case REG_SZ: want = RRF_RT_REG_SZ; break;
    case REG_EXPAND_SZ: want = RRF_RT_REG_EXPAND_SZ; break;
    case REG_BINARY: want = RRF_RT_REG_BINARY; break;
    case REG_DWORD: want = RRF_RT_REG_DWORD; break;
    case REG_MULTI_SZ: want = RRF_RT_REG_MULTI_SZ; break;
    case REG_QWORD: want = RRF_RT_REG_QWORD; break;
    // Other types have no filter bit and are refused even with RRF_RT_ANY.
    default: want = 0; break;
  }
  if (!(flags & RRF_RT_ANY & want)) return ERROR_UNSUPPORTED_TYPE;
  if (type) *type = vtype;
  if (!size) return ERROR_SUCCESS;
  return CopyData(bytes, static_cast<LPBYTE>(data), size);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  if (s.ReadOnly()) return ERROR_ACCESS_DENIED;
  U16 name = DefaultName(valueName);
  std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  // An existing value keeps its spelling and its place in the order.
  if (Value* v = s.key->FindValue(name)) {
    v->type = type;
    v->data = bytes;
  } else {
    s.key->values.push_back({name, type, bytes});
  }
  return Save(*s.root, *s.tree);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  if (s.ReadOnly()) return ERROR_ACCESS_DENIED;
  U16 up = Upper(DefaultName(valueName));
  auto& vs = s.key->values;
  for (auto it = vs.begin(); it != vs.end(); ++it) {
    if (Upper(it->name) == up) {
      vs.erase(it);
      return Save(*s.root, *s.tree);
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  auto parts = Components(subKey);
  if (parts.empty()) return ERROR_INVALID_PARAMETER;  // a key is deleted through its parent
  std::lock_guard<std::mutex> g(Lock());
  Session s(key, subKey);
  if (s.status != ERROR_SUCCESS) return s.status;
  // The second test also protects the parents of the live key, as Load always puts that key below
  // them.
  if (s.key->live || !s.key->subkeys.empty()) return ERROR_ACCESS_DENIED;
  // parts was not empty, so path has a last component and end() - 1 is valid. The erase below
  // frees the node s.key points to.
  std::vector<U16> parentPath(s.path.begin(), s.path.end() - 1);
  Key* parent = Walk(s.tree.get(), parentPath);
  parent->subkeys.erase(Upper(s.path.back()));
  if (LSTATUS st = Save(*s.root, *s.tree); st != ERROR_SUCCESS) return st;
  // Handles to the deleted key stay valid and report ERROR_KEY_DELETED from now on.
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                      LPDWORD classSize, LPFILETIME lastWrite) {
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  // The index counts in the tree loaded for this call. Deleting sub-key 0 makes the former 1 the
  // new 0, so a loop that deletes should run from the last index down.
  if (index >= s.key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = s.key->subkeys.begin();
  std::advance(it, index);
  if (keyClass && classSize && *classSize) keyClass[0] = 0;
  if (classSize) *classSize = 0;
  if (lastWrite) *lastWrite = FILETIME{};
  return CopyName(it->second->name, name, nameSize);
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  if (index >= s.key->values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = s.key->values[index];
  // A name buffer that is too small ends the call before type and data are set. If only the data
  // does not fit, *nameSize already holds the length without the NUL and must be set again before
  // a retry.
  if (LSTATUS st = CopyName(v.name, name, nameSize); st != ERROR_SUCCESS) return st;
  if (type) *type = v.type;
  return CopyData(v.data, data, dataSize);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLen,
                         LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                         LPDWORD securityDescriptor, LPFILETIME lastWrite) {
  std::lock_guard<std::mutex> g(Lock());
  Session s(key);
  if (s.status != ERROR_SUCCESS) return s.status;
  // Lengths leave out the NUL, so a name buffer for RegEnumKeyExW needs maxSub + 1 characters.
  DWORD maxSub = 0, maxName = 0, maxData = 0;
  for (const auto& [up, sub] : s.key->subkeys) maxSub = std::max(maxSub, DWORD(sub->name.size()));
  for (const auto& v : s.key->values) {
    maxName = std::max(maxName, DWORD(v.name.size()));
    maxData = std::max(maxData, DWORD(v.data.size()));
  }
  if (keyClass && classSize && *classSize) keyClass[0] = 0;
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = DWORD(s.key->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxSub;
  if (maxClassLen) *maxClassLen = 0;
  if (values) *values = DWORD(s.key->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) *lastWrite = FILETIME{};
  return ERROR_SUCCESS;
}
