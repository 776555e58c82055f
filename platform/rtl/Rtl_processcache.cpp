/*
 * Keeps two process-wide counters that the cache templates compare with the generation stored
 * beside a value. Generation() reads the listed variables again under the mutex and advances its
 * counter when one differs from the kept copy. Drop() advances both counters, so caches that
 * follow only drops go stale together with those that follow the environment.
 */
#include "platform/rtl/Rtl_processcache.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

namespace System::ProcessCaches {

namespace {

// What the product's folders derive from besides the program's file name.
constexpr std::array<const char*, 10> kVariables{"PLATFORM_ROOT",     "HOME",          "XDG_CONFIG_HOME",
                                                 "XDG_DATA_HOME",     "XDG_DATA_DIRS", "XDG_DOCUMENTS_DIR",
                                                 "XDG_PUBLICSHARE_DIR", "TMPDIR",      "PLATFORM_PORT_MAP",
                                                 "PLATFORM_LOCALE"};

struct State {
  std::atomic<uint64_t> generation{1};  // drops and changes of the environment
  std::atomic<uint64_t> drops{1};       // drops only
  std::mutex mutex;
  bool seen = false;
  std::array<std::optional<std::string>, kVariables.size()> values;
};

State& TheState() {
  static auto* state = new State;  // lives as long as the process
  return *state;
}

}  // namespace

uint64_t Generation() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  bool changed = false;
  for (size_t i = 0; i < kVariables.size(); ++i) {
    const char* value = std::getenv(kVariables[i]);
    std::optional<std::string>& kept = s.values[i];
    // Unchanged means the same text as before, or absent both times; a variable set to "" differs
    // from an unset one.
    if (value ? (kept && *kept == value) : !kept) continue;
    kept = value ? std::optional<std::string>(value) : std::nullopt;
    changed = true;
  }
  // The first look only records the values, with nothing to compare them to. Later, several
  // variables changed between two calls still advance the counter by one.
  if (changed && s.seen) s.generation.fetch_add(1);
  s.seen = true;
  return s.generation.load();
}

uint64_t DropGeneration() { return TheState().drops.load(); }

void Drop() {
  State& s = TheState();
  s.drops.fetch_add(1);
  s.generation.fetch_add(1);
}

}  // namespace System::ProcessCaches
