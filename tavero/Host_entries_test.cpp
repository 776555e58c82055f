// The entries of the database, list, stream, module, device and rights proxies in a real
// add-in module: present under their exact names, absent in lower case.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"

namespace {

// Loads a real add-in module into the host and looks up each row of one table by class and method,
// expecting a pointer for the exact spelling and null for a lowered one. One loop serves the whole
// table, so a new entry needs a row and a new count in the compile-time check. Lower makes the
// misspelled names; it casts to unsigned char first because std::tolower is undefined for negative
// char values.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ProxyEntries, DataStreamModuleAndRightsEntriesResolveOnlyUnderTheirNames) {
  // Each row is a class and a method. Both names hold a capital letter, so the lowered form
  // differs from the row: "CLST" gives "clst". A name written wholly in lower case would make the
  // null checks contradict the first one.
  static const std::pair<const char*, const char*> kEntries[] = {
      {"CScript", "DelObject"}, {"CScript", "NewObject"}, {"ADatabase", "DelObject"},
      {"CDatabase", "DelObject"}, {"CDatabase", "NewObject"},
      {"CLST", "DelObject"}, {"CLST", "NewObject"}, {"CLST_Customer", "DelObject"}, {"CLST_Customer", "NewObject"},
      {"CLST_EI_Facility", "DelObject"}, {"CLST_EI_Facility", "NewObject"}, {"CLST_Inventory", "DelObject"},
      {"CLST_Inventory", "NewObject"}, {"CLST_VDE_0100", "DelObject"}, {"CLST_VDE_0100", "NewObject"},
      {"ADevice", "DelObject"}, {"ADevice", "GetCaption"}, {"ADevice", "GetVersionText"},
      {"ADevice", "GetPortName"}, {"CEvalItems", "DelObject"}, {"CEvalItems", "NewObject"},
      {"CEvalItems", "GetVersion"}, {"AModule", "DelObject"}, {"AModule", "UserCancel"},
      {"AModule", "GetCaption"}, {"AModule", "GetVersionText"}, {"AModule", "Init"},
      {"AModule", "ReAddFunctions"}, {"AModule", "Open"}, {"AModule", "Close"}, {"AModule", "IsActive"},
      {"AModule", "HasHelp"}, {"AModule", "ExecuteHelp"}, {"AModule", "HasOptionsDialog"},
      {"AModule", "ExecuteOptionsDialog"}, {"AM_FunctionTester", "IsResultDrawable"},
      {"AM_FunctionTester", "ExecuteResultDialog"}, {"AM_FunctionTester", "DrawResult"},
      {"AM_FunctionTester", "IsConvertibleToChart"}, {"AM_FunctionTester", "ConvertToChart"},
      {"AM_InstallationTester", "Import"}, {"AM_InstallationTester", "Import2"},
      {"AM_InstallationTester", "Import3"}, {"AM_InstallationTester", "GetTesterInfo"},
      {"AM_Tester", "HasWorkStepDialog"}, {"AM_Tester", "ExecuteWorkStepDialog"}, {"AM_Tester", "GetMemo"},
      {"AM_Tester", "GetImage"}, {"AM_Tester", "DetectTester"}, {"AObject", "DelObject"},
      {"AObject", "GetAddInCID"}, {"AObject", "Write"}, {"AObject", "Read"},
      {"CStdTransferInStream", "DelObject"}, {"CStdTransferInStream", "NewObject"},
      {"CStdTransferInStream", "SetStreambufLink"}, {"CTransfers", "DelObject"}, {"CTransfers", "NewObject"},
      {"CUserRights", "DelObject"}, {"CUserRights", "NewObject"}};
  // With the nine of menu items, results and values: the 69 proxy entries.
  static_assert(sizeof kEntries / sizeof kEntries[0] == 60);
  // Locals are destroyed in reverse order, so the host, declared last, goes while the driver and
  // its scope still exist.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped(&ui);
  Tavero::CHost host;
  host.Load(QX_TESTADDIN_FILE);
  host.Handshake();
  for (const auto& [cls, method] : kEntries) {
    EXPECT_NE(host.AddInEntry(cls, method), nullptr) << cls << "." << method;
    EXPECT_EQ(host.AddInEntry(Lower(cls).c_str(), Lower(method).c_str()), nullptr) << cls << "." << method;
    // Lowering the method alone shows that its case counts even when the class is spelled
    // correctly.
    EXPECT_EQ(host.AddInEntry(cls, Lower(method).c_str()), nullptr) << cls << "." << method;
  }
}

}  // namespace
