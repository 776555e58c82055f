#include "host/Aw_registerclass.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace AW {

namespace {

std::unique_ptr<std::deque<CRegisteredClass>>& Queue() {
  static std::unique_ptr<std::deque<CRegisteredClass>> queue;
  return queue;
}

// What was taken from the queue, for the next attachment.
std::deque<CRegisteredClass>& Taken() {
  static std::deque<CRegisteredClass> taken;
  return taken;
}

// Units have no initialisation order here, so the host's order is kept by name.
constexpr const char* kOrder[] = {
    "QUORV_M::CAddIn",         "QUORV_M::CMPwrInstTester", "AW::CScript",         "AW::ADatabase",
    "AW::CDatabase",           "AW::CLST",                 "AW::CLST_Customer",   "AW::CLST_EI_Facility",
    "AW::CLST_Inventory",      "AW::CLST_VDE_0100",        "AW::CEvalItems",      "AW::CMenuItem",
    "AW::CResults",            "AW::CStdTransferInStream", "AW::CTransfers",      "AW::CUserRights",
    "AW::CValues",             "AW::CRoContainer",         "AW::CRoDbToDbDataCopier", "AW::CRoCursor",
    "AW::CRoDatabase",         "AW::CRoObjectDef",         "AW::CRoRecord",       "QHRO::AwCDatabase",
};
constexpr int kOrderCount = int(sizeof kOrder / sizeof kOrder[0]);
static_assert(kOrderCount == 24);

int RankOf(const AnsiString& name) {
  for (int i = 0; i < kOrderCount; ++i)
    if (std::strcmp(name.c_str(), kOrder[i]) == 0) return i;
  return kOrderCount;
}

}  // namespace

void RegisterClass(const char* typeName, FactoryFunction factory) {
  CRegisteredClass record(typeName, factory);
  auto& queue = Queue();
  if (!queue) queue = std::make_unique<std::deque<CRegisteredClass>>();
  queue->push_back(record);
}

void RegisterClasses(HostInterface* host) {
  auto& queue = Queue();
  if (!queue) return;
  std::unique_ptr<std::deque<CRegisteredClass>> taken = std::move(queue);
  Taken().insert(Taken().end(), taken->begin(), taken->end());
  std::vector<const CRegisteredClass*> sorted;
  for (const auto& record : *taken) sorted.push_back(&record);
  std::stable_sort(sorted.begin(), sorted.end(), [](const CRegisteredClass* a, const CRegisteredClass* b) {
    return RankOf(a->TypeName()) < RankOf(b->TypeName());
  });
  PFN_RegisterClass send = host && host->HostFunctions ? host->HostFunctions->RegisterClass : nullptr;
  if (!send) return;
  for (const CRegisteredClass* record : sorted) send(host, record->TypeName().c_str(), record->Factory());
}

void RequeueRegisteredClasses() {
  std::deque<CRegisteredClass>& taken = Taken();
  if (taken.empty()) return;
  auto& queue = Queue();
  if (!queue) queue = std::make_unique<std::deque<CRegisteredClass>>();
  queue->insert(queue->begin(), taken.begin(), taken.end());
  taken.clear();
}

const std::deque<CRegisteredClass>* RegisteredClassQueue() { return Queue().get(); }

void MakeRegistrationStores() {
  (void)Queue();
  (void)Taken();
}

}  // namespace AW
