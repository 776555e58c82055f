// Process-wide caches that hang on the installation (folders, file names, settings, texts,
// host function slots): each value is kept for one cache generation. The generation moves
// on when the caches are dropped (an add-in attaches or detaches, the program's file name
// changes) and, for Generation(), when the installation's environment changes
// (PLATFORM_ROOT, HOME, the XDG folders, TMPDIR, PLATFORM_PORT_MAP), so a host that runs
// many commands, or attaches an add-in again under another root, never sees a stale value.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Rtl_types.h"

namespace System::ProcessCaches {

// The current generation (never 0), after a look at the installation's environment.
PLATFORM_API uint64_t Generation();
// A count of the drops alone (cheap): for caches that hold while the add-in stays attached,
// whatever the environment does meanwhile.
PLATFORM_API uint64_t DropGeneration();
// Every cache is computed again on its next use.
PLATFORM_API void Drop();

// One cached value: computed on first use in each generation.
template <class T, bool FollowEnvironment = true>
class TCached {
 public:
  template <class F>
  T& Get(F&& compute) {
    const uint64_t now = Now();
    if (generation_ != now) {
      value_ = std::forward<F>(compute)();
      generation_ = now;
    }
    return value_;
  }
  // The value of this generation, or null when it was not computed (or set) in it.
  T* Find() { return generation_ == Now() ? &value_ : nullptr; }
  void Set(T value) {
    value_ = std::move(value);
    generation_ = Now();
  }
  void Reset() { generation_ = 0; }

 private:
  static uint64_t Now() { return FollowEnvironment ? Generation() : DropGeneration(); }
  T value_{};
  uint64_t generation_ = 0;
};

// One object per generation. The objects of earlier generations stay alive (until the
// holder goes), so a reference taken before a change stays valid.
template <class T, bool FollowEnvironment = true>
class TCachedObject {
 public:
  template <class F>
  T& Get(F&& make) {
    return *current_.Get([&] {
      retired_.push_back(std::forward<F>(make)());
      return retired_.back().get();
    });
  }

 private:
  TCached<T*, FollowEnvironment> current_;
  std::vector<std::unique_ptr<T>> retired_;
};

}  // namespace System::ProcessCaches
