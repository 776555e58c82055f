/*
 * Checks the key rules of the function export map and the order in which queued classes reach the
 * host. For the second, a host table holds only a capturing function, which notes the names as
 * they are sent.
 */
#include "host/Kw_functionexportmap.h"

#include <gtest/gtest.h>

#include "host/Aw_registerclass.h"

namespace {

void First() {}
void Second() {}

TEST(FunctionExportMap, KeysAreClassDotMethodCaseSensitiveAndLaterEntriesWin) {
  EXPECT_NE(KW::GetFunction("AAddIn", "Init"), nullptr);
  EXPECT_EQ(KW::GetFunction("aaddin", "init"), nullptr);
  EXPECT_EQ(KW::GetFunction("AAddIn", "Init "), nullptr);
  // The key looked up here is "AAddIn.Init." with a dot at its end, so it misses.
  EXPECT_EQ(KW::GetFunction("AAddIn.Init", ""), nullptr);
  KW::RegisterFunction(reinterpret_cast<void*>(&First), "Test", "Twice");
  KW::RegisterFunction(reinterpret_cast<void*>(&Second), "Test", "Twice");
  EXPECT_EQ(KW::GetFunction("Test", "Twice"), reinterpret_cast<void*>(&Second));
}

struct Sent {
  std::vector<std::string> names;
};
// Capture is a plain function pointer without a context argument, so it finds the running test's
// list through this global.
Sent* gSent = nullptr;
void Capture(HostInterface*, const char* name, AW::FactoryFunction) { gSent->names.push_back(name); }

TEST(ClassRegistration, KnownNamesGoInTheHostsOrderOthersAfterAndTheQueueIsSentOnce) {
  Sent sent;
  gSent = &sent;
  HostFunctionTable table{};
  table.RegisterClass = &Capture;
  HostInterface host{};
  host.HostFunctions = &table;
  // Whatever the framework queued while loading goes first; then our own names.
  AW::RegisterClasses(&host);
  sent.names.clear();
  EXPECT_EQ(AW::RegisteredClassQueue(), nullptr);
  AW::RegisterClasses(&host);
  EXPECT_TRUE(sent.names.empty());

  for (const char* name : {"Z::Other", "AW::CRoRecord", "AW::CScript", "A::First", "QUORV_M::CAddIn", "AW::CLST"})
    AW::RegisterClass(name, nullptr);
  AW::RegisterClasses(&host);
  // The last two names have no fixed place and keep the order of their registration, not the
  // alphabet's.
  EXPECT_EQ(sent.names, (std::vector<std::string>{"QUORV_M::CAddIn", "AW::CScript", "AW::CLST", "AW::CRoRecord",
                                                   "Z::Other", "A::First"}));
}

}  // namespace
