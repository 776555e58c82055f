/*
 * Finds data compiled in with Qt's resource system by module, type and name, in the manner of the
 * Win32 resource functions. Registration works out which module contains an address and notes a
 * resource folder for it; FindResourceW builds upper-case folder and file names, tries the
 * module's folders in turn and caches a descriptor whose address is the handle. LoadResource and
 * SizeofResource then read that descriptor without taking the lock. One mutex guards both maps,
 * and unregistering a root drops the module's cached descriptors, which ends the life of its
 * handles.
 */
#include "platform/win/Win_resources.h"

#include <QByteArray>
#include <QResource>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Win_module.h"

struct HRSRC__ {
  HMODULE module;
  const unsigned char* data;
  DWORD size;
};

namespace {

using System::UnicodeString;

struct Table {
  std::mutex lock;
  std::map<HMODULE, std::vector<std::string>> roots;  // in registration order
  // Found resources by module and "TYPE/NAME"; handles stay put.
  std::map<std::pair<HMODULE, std::u16string>, std::unique_ptr<HRSRC__>> found;
};

Table& Resources() {
  static Table* t = new Table;  // alive during static destruction (modules unregister then)
  return *t;
}

// "BITMAP" and "LOGO" give "BITMAP/LOGO", the same shape as the path below a root.
std::u16string Key(const UnicodeString& type, const UnicodeString& name) {
  return std::u16string(type.c_str()) + u"/" + std::u16string(name.c_str());
}

}  // namespace

namespace Win {

HMODULE ModuleOfAddress(const void* address) {
  MEMORY_BASIC_INFORMATION info;
  // Memory that is not part of a mapped image, such as the heap, has no module and gives null.
  if (!VirtualQuery(address, &info, sizeof info) || info.Type != MEM_IMAGE) return nullptr;
  return static_cast<HMODULE>(info.AllocationBase);
}

void RegisterModuleResources(const void* anchor, const char* root) {
  HMODULE m = ModuleOfAddress(anchor);
  Table& t = Resources();
  std::lock_guard<std::mutex> g(t.lock);
  // A module may have several roots; the earliest registered one wins when two hold the same type
  // and name.
  t.roots[m].push_back(root);
}

void UnregisterModuleResources(const void* anchor, const char* root) {
  HMODULE m = ModuleOfAddress(anchor);
  Table& t = Resources();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.roots.find(m);
  if (it != t.roots.end()) {
    // Removes each equal entry, and the list itself once empty, so roots only has modules that
    // still own a folder.
    std::erase(it->second, std::string(root));
    if (it->second.empty()) t.roots.erase(it);
  }
  // The module's data goes with it: forget what was found there.
  std::erase_if(t.found, [m](const auto& e) { return e.first.first == m; });
}

UnicodeString ResourceTypeName(LPCWSTR type) {
  auto v = reinterpret_cast<uintptr_t>(type);
  // A number travels in the pointer value itself, so anything below 0x10000 must not be read as
  // text: 10 gives "RCDATA", 24 gives "#24".
  if (v >= 0x10000) return UnicodeString(type).UpperCase();
  switch (v) {
    case 2: return u"BITMAP";
    case 3: return u"ICON";
    case 10: return u"RCDATA";
    case 14: return u"GROUP_ICON";
    default: return UnicodeString(u"#") + UnicodeString(unsigned(v));
  }
}

}  // namespace Win

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  // Resolved before the key is used, so a null module and the executable's own handle share one
  // cache entry.
  if (!module) module = GetModuleHandleW(nullptr);
  if (!name || !type) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto n = reinterpret_cast<uintptr_t>(name);
  // Name 101 becomes "#101"; a text name is upper-cased to match the stored file names.
  const UnicodeString resName = n < 0x10000 ? UnicodeString(u"#") + UnicodeString(unsigned(n))
                                            : UnicodeString(name).UpperCase();
  const UnicodeString typeName = Win::ResourceTypeName(type);
  Table& t = Resources();
  std::lock_guard<std::mutex> g(t.lock);
  const std::u16string key = Key(typeName, resName);
  // A repeated lookup returns the same handle until the module unregisters a root.
  if (auto f = t.found.find({module, key}); f != t.found.end()) return f->second.get();
  auto r = t.roots.find(module);
  bool typeSeen = false;
  if (r != t.roots.end()) {
    for (const std::string& root : r->second) {
      const QString folder = QString::fromStdString(root) + u'/' + QString::fromStdU16String(typeName.c_str());
      // The folder exists only if this root has something of the type, which later decides between
      // the two error codes.
      if (!QResource(folder).isValid()) continue;
      typeSeen = true;
      QResource res(folder + u'/' + QString::fromStdU16String(resName.c_str()));
      if (!res.isValid() || !res.data()) continue;  // a folder has no data
      // For a compressed entry data() and size() describe the packed bytes, which callers would
      // take for the content.
      if (res.compressionAlgorithm() != QResource::NoCompression) continue;  // built with --no-compress
      auto h = std::make_unique<HRSRC__>(HRSRC__{module, res.data(), DWORD(res.size())});
      HRSRC out = h.get();
      t.found[{module, key}] = std::move(h);
      return out;
    }
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The data pointer itself serves as the HGLOBAL, which is why LockResource can return its
  // argument unchanged. The cast only fits the handle type; the bytes still belong to the module.
  return const_cast<unsigned char*>(resource->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource ? resource->size : 0; }
