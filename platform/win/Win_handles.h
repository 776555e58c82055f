// One table for every kernel handle of the layer. Each kind of object (serial port, and
// later files, processes, mutexes, mappings) derives from Win::KernelObject; CloseHandle
// frees any of them.
#pragma once

#include <memory>

#include "platform/win/Win_types.h"

namespace Win {

class PLATFORM_API KernelObject {
 public:
  virtual ~KernelObject();
};

// Enters the object and returns its new handle (never null nor INVALID_HANDLE_VALUE;
// values are not reused while the process runs).
PLATFORM_API HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle; null for an unknown or closed handle. The reference keeps
// the object alive while a call works on it, even when another thread closes the handle.
PLATFORM_API std::shared_ptr<KernelObject> FindHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindHandle(handle));
}

}  // namespace Win

// Removes the handle from the table; the object goes when its last user lets it go.
// FALSE with ERROR_INVALID_HANDLE for an unknown handle.
PLATFORM_API BOOL CloseHandle(HANDLE handle);
