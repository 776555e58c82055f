/*
 * Maps handle numbers to shared objects under one mutex. The table holds one reference and
 * FindHandle gives out others, so closing a handle ends the lookup at once but the object only
 * with its last reference.
 */
#include "platform/win/Win_handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Table {
  std::mutex lock;
  std::unordered_map<uintptr_t, std::shared_ptr<Win::KernelObject>> objects;
  // Only ever grows, by 4 each time: 0x100, 0x104, 0x108.
  uintptr_t next = 0x100;
};

Table& TheTable() {
  static Table* table = new Table;  // outlives static destruction of users
  return *table;
}

}  // namespace

namespace Win {

KernelObject::~KernelObject() = default;

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace Win

BOOL CloseHandle(HANDLE handle) {
  // Declared outside the locked block so the last reference can go after the unlock; a destructor
  // that closes another handle would otherwise lock the same mutex twice.
  std::shared_ptr<Win::KernelObject> object;
  {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(it->second);
    t.objects.erase(it);
  }
  return TRUE;  // the object is destroyed here (outside the lock) unless still in use
}
