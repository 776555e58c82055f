// The replaceable memory-manager table behind GetMem, FreeMem, ReallocMem and AllocMem.
// Only these functions go through it; operator new and delete do not.
#pragma once

#include "platform/rtl/Rtl_types.h"

namespace System {

struct TMemoryManagerEx {
  void* (*GetMem)(NativeInt size);
  int (*FreeMem)(void* p);  // 0 = success
  void* (*ReallocMem)(void* p, NativeInt size);
  void* (*AllocMem)(NativeInt size);  // zero-filled
  bool (*RegisterExpectedMemoryLeak)(void* p);
  bool (*UnregisterExpectedMemoryLeak)(void* p);
};

PLATFORM_API void GetMemoryManager(TMemoryManagerEx& mm);
PLATFORM_API void SetMemoryManager(const TMemoryManagerEx& mm);
// The built-in manager (the C heap); expected leaks are counted, not tracked by address.
PLATFORM_API const TMemoryManagerEx& SystemMemoryManager();

PLATFORM_API void* GetMem(NativeInt size);
PLATFORM_API int FreeMem(void* p);
// Resizes p in place or moves it; p becomes the new block (null for size 0).
PLATFORM_API void ReallocMem(void*& p, NativeInt size);
PLATFORM_API void* AllocMem(NativeInt size);
PLATFORM_API bool RegisterExpectedMemoryLeak(void* p);
PLATFORM_API bool UnregisterExpectedMemoryLeak(void* p);
// Number of blocks registered as expected leaks with the built-in manager.
PLATFORM_API int ExpectedMemoryLeakCount();

}  // namespace System
