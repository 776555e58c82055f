// Test fixture of the framework's tests: the stand-in host in this process, with the
// framework linked into the test program as its add-in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/Aw_addin.h"
#include "host/Aw_handshake.h"
#include "host/Aw_menuitem.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "testsupport/TestTemp.h"

namespace QxTest {

class CTestAddIn : public AW::AAddIn, public AW::ACommandReceiver {
 public:
  System::UnicodeString GetAddInName() override { return u"TestAddIn"; }
  System::UnicodeString GetVersionText() override { return u"1.0"; }
  System::UnicodeString GetCopyrightText() override { return u"(c)"; }
  System::UnicodeString GetLogFileNameSuffix() override { return Suffix; }
  int32_t DoCommandLine(System::NativeInt value) override { return int32_t(value); }
  void Init() override {
    ++Inits;
    if (ThrowInInit) throw System::Sysutils::Exception(u"Init failed");
  }
  void OnCommand(int command) override { Commands.push_back(command); }

  System::UnicodeString Suffix;
  int Inits = 0;
  bool ThrowInInit = false;
  std::vector<int> Commands;
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tavero::HostOptions options;
    options.LogFolder = temp.file("log") + "/";
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, temp.file("addins/qx_test.so"));
    addIn = std::make_unique<CTestAddIn>();
  }
  void TearDown() override {
    addIn.reset();
    host.reset();
  }
  // Hand-shake, then a clean log.
  void Connect() {
    host->Handshake();
    ClearLog();
  }
  static Tavero::CHostFunctions& Functions() { return Tavero::CHostFunctions::Instance(); }
  static void ClearLog() { Functions().ClearLog(); }
  static std::vector<std::string> Calls() { return Functions().Calls(); }
  // The calls whose key starts with the prefix.
  static std::vector<std::string> CallsOf(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& call : Calls())
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  static int CountOf(const std::string& prefix) { return int(CallsOf(prefix).size()); }

  TempDir temp;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<CTestAddIn> addIn;
};

}  // namespace QxTest
