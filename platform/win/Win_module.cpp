/*
 * Answers the Windows module questions from the dynamic linker's view of the process. A module
 * handle is the base address of a loaded object, so handles are never opened or closed, and
 * ModulePath turns one back into a file name for GetModuleFileNameW and GetProcAddress. The name
 * kernel32 stands for the library that holds this code. Failures set the last error and return
 * null or 0.
 */
#include "platform/win/Win_module.h"
#include "platform/win/Win_sysinfo.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/rtl/Rtl_string.h"

namespace {

using System::CodePage::Utf16ToUtf8;
using System::CodePage::Utf8ToUtf16;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExePath() {
  std::string buf(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminator; its return value is the length.
  buf.resize(size_t(n));
  return buf;
}

// The executable's handle: the mapping base of the first object of the link map.
HMODULE ExeHandle() {
  // Computed once, on first use; the executable does not move while the process runs.
  static HMODULE h = [] {
    void* base = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
          // Starts at the highest address so that the first loadable segment replaces it.
          ElfW(Addr) low = ~ElfW(Addr)(0);
          for (int i = 0; i < info->dlpi_phnum; ++i)
            if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < low) low = info->dlpi_phdr[i].p_vaddr;
          // The load offset plus the lowest segment address, rounded down to a page, is the base.
          // With offset 0 and a lowest segment at 0x400000 it is 0x400000; for a
          // position-independent executable the offset supplies the address and the lowest segment
          // is usually 0.
          ElfW(Addr) page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
          *static_cast<void**>(data) = reinterpret_cast<void*>((info->dlpi_addr + low) & ~(page - 1));
          return 1;  // the first entry is the executable
        },
        &base);
    return static_cast<HMODULE>(base);
  }();
  return h;
}

HMODULE PlatformHandle() {
  Dl_info info{};
  // An address inside this code leads to the object that contains it, whatever that file is
  // called.
  if (!dladdr(reinterpret_cast<void*>(&GetModuleHandleW), &info)) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

// File name of a module handle; empty when the handle is no module base.
std::string ModulePath(HMODULE module) {
  if (!module || module == ExeHandle()) return ExePath();
  Dl_info info{};
  // dladdr accepts any address within a module, so the base must match exactly; otherwise a
  // pointer to some function would pass as a handle.
  if (!dladdr(module, &info) || info.dli_fbase != module) return std::string();
  if (!info.dli_fname || !*info.dli_fname) return ExePath();
  return info.dli_fname;
}

// Carries the request and the answer through the void pointer of dl_iterate_phdr, whose callback
// cannot capture.
struct Search {
  std::string want;  // lower case
  void* found = nullptr;
};

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (!name) return ExeHandle();
  std::string want = Lower(Utf16ToUtf8(name));
  if (want == "kernel32" || want == "kernel32.dll") return PlatformHandle();
  Search s{want};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto* s = static_cast<Search*>(data);
        // The executable's entry normally has an empty name; it is matched by its own path after
        // the search.
        if (!info->dlpi_name || !*info->dlpi_name) return 0;
        std::string file = Lower(BaseName(info->dlpi_name));
        // The stem ends at the first dot: "libfoo.so.1" is found as "libfoo.so.1" or "libfoo", but
        // not as "libfoo.so".
        std::string stem = file.substr(0, file.find('.'));
        if (file != s->want && stem != s->want) return 0;
        Dl_info dl{};
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
          // The base is taken from dladdr because ModulePath later compares the handle with that
          // same value.
          if (dladdr(reinterpret_cast<void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr), &dl)) {
            s->found = dl.dli_fbase;
            return 1;
          }
        }
        return 0;
      },
      &s);
  if (!s.found) {
    // The executable by its own name.
    std::string exe = Lower(BaseName(ExePath()));
    if (exe == want || exe.substr(0, exe.find('.')) == want) return ExeHandle();
    SetLastError(ERROR_MOD_NOT_FOUND);
  }
  return static_cast<HMODULE>(s.found);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  std::string path = ModulePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::u16string w = Utf8ToUtf16(path);
  // Sizes count UTF-16 units and the terminator needs one. A path of 10 units needs size 11; with
  // size 10 the caller gets 9 units, a terminator and the return value 10, so a result equal to
  // size means the text was cut.
  if (w.size() >= size) {
    w.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  w.copy(buffer, w.size());
  buffer[w.size()] = 0;
  return DWORD(w.size());
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (module && module == PlatformHandle()) {
    // The kernel32 entries callers look up by name.
    const Win::SystemAnswers* a = Win::CurrentSystemAnswers();
    // The step through void (*)() is the form GCC accepts for casts between unrelated function
    // types without a warning.
    if (std::strcmp(name, "IsWow64Process") == 0)
      return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&IsWow64Process));
    if (std::strcmp(name, "GetNativeSystemInfo") == 0 && (!a || a->hasNativeSystemInfo))
      return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&GetNativeSystemInfo));
    if (std::strcmp(name, "GetProductInfo") == 0 && (!a || a->hasProductInfo))
      return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&GetProductInfo));
    if (std::strcmp(name, "GetSystemInfo") == 0)
      return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&GetSystemInfo));
    // Reached when the system answers say the function is absent. It must end here, because the
    // dlsym lookup below could still find the real function.
    if (std::strcmp(name, "GetNativeSystemInfo") == 0 || std::strcmp(name, "GetProductInfo") == 0) {
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
  }
  void* lib = nullptr;
  if (!module || module == ExeHandle()) {
    // A null name opens the global scope: the executable with the libraries it was started with,
    // and those opened as global.
    lib = dlopen(nullptr, RTLD_LAZY);
  } else {
    std::string path = ModulePath(module);
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so a lookup never
    // loads one.
    if (!path.empty()) lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  }
  void* sym = lib ? dlsym(lib, name) : nullptr;
  // Drops only the reference taken above; the symbol stays valid as long as the module's owner
  // keeps it loaded.
  if (lib) dlclose(lib);
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T size) {
  if (!info || size < sizeof(MEMORY_BASIC_INFORMATION)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  *info = MEMORY_BASIC_INFORMATION{};
  // Rounds down to the page: with 4096-byte pages 0x12345 gives 0x12000. RegionSize is one page
  // whatever the real extent, so a walk by RegionSize advances page by page.
  info->BaseAddress = reinterpret_cast<void*>(uintptr_t(address) & ~(page - 1));
  info->RegionSize = page;
  info->State = MEM_COMMIT;
  Dl_info dl{};
  // An address inside a loaded object gets the object's base as AllocationBase, which serves as
  // its module handle; this is how code can find the module it lives in. Any other address counts
  // as private memory with its own page as base.
  if (address && dladdr(address, &dl) && dl.dli_fbase) {
    info->AllocationBase = dl.dli_fbase;
    info->Type = MEM_IMAGE;
  } else {
    info->AllocationBase = info->BaseAddress;
    info->Type = MEM_PRIVATE;
  }
  return sizeof(MEMORY_BASIC_INFORMATION);
}

// The Windows pseudo-handle, a constant that needs no closing.
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(intptr_t(-1)); }

// The process handle is ignored: the answer is FALSE for each process, and only a null result
// pointer fails.
BOOL IsWow64Process(HANDLE, PBOOL wow64) {
  if (!wow64) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *wow64 = FALSE;
  return TRUE;
}
