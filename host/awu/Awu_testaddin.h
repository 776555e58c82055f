// Test fixture of the add-in utilities: a temporary installation (PLATFORM_ROOT), the
// stand-in host in this process with an AWU add-in whose version record the test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Aw_handshake.h"
#include "host/awu/Awu_addin.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "testsupport/InstallTree.h"

namespace QxTest {

class CTestAWUAddIn : public AWU::AAddIn {
 public:
  BTL::CVersionInfo& Info() { return FVersionInfo; }
  void OnInit() override { ++OnInits; }
  int OnInits = 0;
};

inline std::string Text(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }

class AwuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tavero::HostOptions options;
    options.LogFolder = tree.tmp().file("log") + "/";
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
    addIn = std::make_unique<CTestAWUAddIn>();
    addIn->Info().CompanyName = u"VELMARIT";
    addIn->Info().ProductName = u"[QUORVATIX M] Installation tester;Import and export";
    addIn->Info().FileVersion = u"1.0.0.0";
    host->Handshake();
  }
  void TearDown() override {
    addIn.reset();
    host.reset();
  }
  InstallTree tree;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<CTestAWUAddIn> addIn;
};

}  // namespace QxTest
