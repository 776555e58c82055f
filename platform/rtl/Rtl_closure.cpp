/*
 * Interns member functions for closures: equal thunk and member-pointer bytes give the same
 * record, so comparing two record addresses compares two methods.
 */
#include "platform/rtl/Rtl_closure.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace System::Detail {

namespace {

using Key = std::pair<uintptr_t, std::array<unsigned char, sizeof(MethodRecord::member)>>;

struct MethodTable {
  std::mutex lock;
  std::map<Key, std::unique_ptr<MethodRecord>> records;
};

MethodTable& Table() {
  static MethodTable* table = new MethodTable;  // records live as long as the process
  return *table;
}

}  // namespace

const MethodRecord* InternMethod(void (*invoke)(), const void* member, std::size_t size) {
  // The byte array starts zeroed, so a member pointer shorter than it leaves a fixed tail and
  // still finds its record.
  Key key{reinterpret_cast<uintptr_t>(invoke), {}};
  std::memcpy(key.second.data(), member, size < key.second.size() ? size : key.second.size());
  MethodTable& t = Table();
  // Held until the record is filled, so no other thread can get one half written.
  std::lock_guard<std::mutex> guard(t.lock);
  auto& slot = t.records[key];
  if (!slot) {
    slot = std::make_unique<MethodRecord>();
    slot->invoke = invoke;
    std::memcpy(slot->member, key.second.data(), key.second.size());
  }
  return slot.get();
}

void RaiseUnassignedClosure() {
  throw System::Sysutils::EInvalidPointer(u"Call of an unassigned method");
}

}  // namespace System::Detail
