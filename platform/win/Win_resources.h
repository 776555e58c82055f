// Resources of a module: data compiled into the executable or a shared library with Qt's
// resource compiler (CMake: qx_bitmap_resources, cmake/Resources.cmake), looked up by module,
// type and name. Names ignore case (kept upper-cased); numbered types are pointers below
// 0x10000 (RT_BITMAP 2, RT_RCDATA 10). A bitmap resource holds the bytes of a BMP or PNG
// file (not a bare DIB as on Windows). A null module is the executable.
//
// A module's resources register themselves when it is loaded (and go when it is unloaded),
// under the module that holds the generated code, so two modules with a resource of the
// same name never see each other's.
#pragma once

#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_types.h"
#include "platform/win/Win_version.h"  // ERROR_RESOURCE_TYPE_NOT_FOUND

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

inline LPCWSTR MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<LPCWSTR>(id); }
inline LPCWSTR const RT_BITMAP = MAKEINTRESOURCEW(2);
inline LPCWSTR const RT_ICON = MAKEINTRESOURCEW(3);
inline LPCWSTR const RT_RCDATA = MAKEINTRESOURCEW(10);
inline LPCWSTR const RT_GROUP_ICON = MAKEINTRESOURCEW(14);

constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// The resource, or null with ERROR_RESOURCE_NAME_NOT_FOUND (ERROR_RESOURCE_TYPE_NOT_FOUND when
// the module has no resource of that type). A handle stays valid while the module is loaded.
PLATFORM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The data of a found resource (no copy: valid while the module is loaded).
PLATFORM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID LockResource(HGLOBAL data);
PLATFORM_API DWORD SizeofResource(HMODULE module, HRSRC resource);

namespace Win {

// The module (mapping base) that holds an address; null when none does.
PLATFORM_API HMODULE ModuleOfAddress(const void* address);
// For the generated resource code: the resources under the Qt resource folder root
// ("/qxres/<id>", holding "<TYPE>/<NAME>" files; TYPE "BITMAP", "RCDATA", "#n" or a type
// name) belong to the module that holds anchor.
PLATFORM_API void RegisterModuleResources(const void* anchor, const char* root);
PLATFORM_API void UnregisterModuleResources(const void* anchor, const char* root);
// The folder name of a resource type ("BITMAP", "ICON", "RCDATA", "GROUP_ICON", "#n" for
// other numbers, else the name upper-cased).
PLATFORM_API System::UnicodeString ResourceTypeName(LPCWSTR type);

}  // namespace Win

// The module this code is linked into (the VCL's HInstance), for the resource functions.
[[maybe_unused]] static inline HINSTANCE HInstance() {
  static const char anchor = 0;
  return Win::ModuleOfAddress(&anchor);
}
