/*
 * Keeps lists of dropped file names in a table keyed by handle value. CreateDropHandle adds a
 * list, DragQueryFileW reads it and DragFinish removes it, all under one lock.
 */
#include "platform/win/Win_drop.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

std::mutex gLock;
std::map<uintptr_t, std::vector<std::u16string>>& Drops() {
  // Allocated once and not destroyed, so the table stays usable while other statics are torn down
  // at exit.
  static auto* drops = new std::map<uintptr_t, std::vector<std::u16string>>;
  return *drops;
}
uintptr_t gNext = 0x20000;

}  // namespace

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size) {
  std::lock_guard<std::mutex> guard(gLock);
  auto it = Drops().find(reinterpret_cast<uintptr_t>(drop));
  if (it == Drops().end()) return 0;
  const auto& files = it->second;
  if (index == 0xFFFFFFFFu) return UINT(files.size());
  if (index >= files.size()) return 0;
  const std::u16string& name = files[index];
  if (!buffer) return UINT(name.size());
  // Without this check, size - 1 would wrap round to a huge count.
  if (size == 0) return 0;
  size_t n = std::min<size_t>(name.size(), size - 1);
  name.copy(buffer, n);
  buffer[n] = 0;
  return UINT(n);
}

void DragFinish(HDROP drop) {
  std::lock_guard<std::mutex> guard(gLock);
  Drops().erase(reinterpret_cast<uintptr_t>(drop));
}

namespace Win {

HDROP CreateDropHandle(const std::vector<std::u16string>& files) {
  std::lock_guard<std::mutex> guard(gLock);
  // Values count upwards and are not reused after DragFinish, so an old handle does not match a
  // later drop.
  uintptr_t id = gNext++;
  Drops()[id] = files;
  return reinterpret_cast<HDROP>(id);
}

bool IsDropHandle(HDROP drop) {
  std::lock_guard<std::mutex> guard(gLock);
  return Drops().count(reinterpret_cast<uintptr_t>(drop)) != 0;
}

}  // namespace Win
