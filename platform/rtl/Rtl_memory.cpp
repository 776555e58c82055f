/*
 * Sends allocation through a replaceable table of function pointers that starts as a copy of the
 * malloc-based kSystem. The public functions settle empty sizes and turn a failed allocation into
 * EOutOfMemory, so table entries report failure by returning null. Expected leaks recorded by the
 * default hooks live in one set guarded by a mutex.
 */
#include "platform/rtl/Rtl_memory.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/rtl/Rtl_exception.h"

namespace System {

namespace {

std::mutex& LeakLock() {
  static std::mutex m;
  return m;
}
std::set<void*>& Expected() {
  static std::set<void*> s;
  return s;
}

void* SysGetMem(NativeInt size) { return size > 0 ? std::malloc(size_t(size)) : nullptr; }
int SysFreeMem(void* p) {
  std::free(p);
  return 0;
}
void* SysReallocMem(void* p, NativeInt size) {
  // Handled separately because realloc with size 0 differs between C libraries.
  if (size <= 0) {
    std::free(p);
    return nullptr;
  }
  return std::realloc(p, size_t(size));
}
void* SysAllocMem(NativeInt size) { return size > 0 ? std::calloc(1, size_t(size)) : nullptr; }
bool SysRegister(void* p) {
  if (!p) return false;
  std::lock_guard<std::mutex> g(LeakLock());
  return Expected().insert(p).second;
}
bool SysUnregister(void* p) {
  std::lock_guard<std::mutex> g(LeakLock());
  return Expected().erase(p) > 0;
}

const TMemoryManagerEx kSystem = {SysGetMem, SysFreeMem, SysReallocMem, SysAllocMem, SysRegister, SysUnregister};

TMemoryManagerEx& Current() {
  static TMemoryManagerEx mm = kSystem;
  return mm;
}

[[noreturn]] void OutOfMemory() { throw Sysutils::EOutOfMemory(u"Out of memory"); }

}  // namespace

const TMemoryManagerEx& SystemMemoryManager() { return kSystem; }
void GetMemoryManager(TMemoryManagerEx& mm) { mm = Current(); }
// Blocks are released through whichever table is current at that moment, so a new manager must be
// able to free blocks obtained before the switch.
void SetMemoryManager(const TMemoryManagerEx& mm) { Current() = mm; }

void* GetMem(NativeInt size) {
  if (size <= 0) return nullptr;
  void* p = Current().GetMem(size);
  if (!p) OutOfMemory();
  return p;
}

int FreeMem(void* p) { return p ? Current().FreeMem(p) : 0; }

void ReallocMem(void*& p, NativeInt size) {
  // The result is held in r so that p still names the old block if the exception is thrown.
  void* r = Current().ReallocMem(p, size);
  if (!r && size > 0) OutOfMemory();
  p = r;
}

void* AllocMem(NativeInt size) {
  if (size <= 0) return nullptr;
  void* p = Current().AllocMem(size);
  if (!p) OutOfMemory();
  return p;
}

bool RegisterExpectedMemoryLeak(void* p) {
  auto f = Current().RegisterExpectedMemoryLeak;
  // An installed table may leave this hook null, which reports false.
  return f ? f(p) : false;
}

bool UnregisterExpectedMemoryLeak(void* p) {
  auto f = Current().UnregisterExpectedMemoryLeak;
  return f ? f(p) : false;
}

int ExpectedMemoryLeakCount() {
  std::lock_guard<std::mutex> g(LeakLock());
  return int(Expected().size());
}

}  // namespace System
