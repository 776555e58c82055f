// Fixture of the add-in utility tests: one installation root per test process (the library
// caches its folders), the stand-in host in this process with an AWU add-in linked to it,
// the host's texts of data/textrepo in English, a scripted UI driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/Aw_handshake.h"
#include "host/awu/Awu_addin.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "tavero/Host.h"
#include "testsupport/TestTemp.h"

namespace AwuTest {

// PLATFORM_ROOT for the whole process, removed at exit.
inline const std::string& Root() {
  static const QxTest::TempDir dir;
  static const std::string root = [] {
    setenv("PLATFORM_ROOT", dir.path().c_str(), 1);
    return dir.path();
  }();
  return root;
}

inline std::string Utf8(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }
inline System::UnicodeString U(const std::string& s) { return System::UnicodeString(System::UTF8String(s.c_str())); }

class CTestAddIn : public AWU::AAddIn {
 public:
  BTL::CVersionInfo& Info() { return FVersionInfo; }
  void AddSupportFiles(BTL::CStringList& list) override {
    for (const auto& f : SupportFiles) list->Add(U(f));
  }
  std::vector<std::string> SupportFiles;
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Root();
    TVR_IDS::Load(System::UnicodeString(QxTest::SourceRoot().c_str()) + u"/data/textrepo", u"en");
    Tavero::HostOptions options;
    options.LogFolder = temp.file("hostlog") + "/";
    options.CreateMainForm = false;
    ConfigureHost(options);
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, temp.file("addins/quorvatix_m.so"));
    addIn = std::make_unique<CTestAddIn>();
    host->Handshake();
  }
  void TearDown() override {
    addIn.reset();
    host.reset();
    TVR_IDS::Unload();
  }
  virtual void ConfigureHost(Tavero::HostOptions&) {}

  // Texts of the boxes the driver was asked, in order.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox || e.kind == Vcl::UiKind::MessageDlg) out.push_back(Utf8(e.text));
    return out;
  }

  QxTest::TempDir temp;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<CTestAddIn> addIn;
};

}  // namespace AwuTest
