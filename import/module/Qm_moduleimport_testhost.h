// Test fixture of the tester module's import: the add-in shell's stand-in host on a SQLite
// file, one module linked to its host twin, what the twin received as text, and golden
// files of import/module/testdata (rewritten instead of compared when QX_UPDATE_GOLDEN is set).
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "addin/Qm_inifile.h"
#include "addin/Qm_testhost.h"
#include "import/module/Qm_pwrinsttester.h"
#include "tavero/Host.h"
#include "tavero/Host_modules.h"
#include "tester/link/Qm_driver.h"

namespace QxTest {

class ModuleImportTest : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    module = std::make_unique<QUORV_M::CMPwrInstTester>(0);
  }
  // The stand-in add-in detaches as the add-in does: the identity of the tester read goes too.
  void TearDown() override {
    module.reset();
    QUORV_M::Detail::ResetTesterIdentity();
    AddInShellTest::TearDown();
  }

  Tavero::CPwrInstTesterTwin& Twin() {
    return Tavero::CHost::Current().ObjectAs<Tavero::CPwrInstTesterTwin>(module->GetHandle());
  }
  // The values the twin received, one per line: "code value [unit]", a line value as
  // "line value", "(flag)" when the flag is set, "(id n)" for an id other than -1.
  std::string Handed() {
    std::string out;
    for (const Tavero::HostResult& r : Twin().Results) out += Line(r);
    return out;
  }

  static std::string Line(const Tavero::HostResult& r) {
    std::ostringstream out;
    if (r.Code == 1000 && r.Flag) {
      out << "line " << Text(r.Value) << "\n";
      return out.str();
    }
    out << r.Code << " " << Text(r.Value);
    if (!r.Second.IsEmpty()) out << " [" << Text(r.Second) << "]";
    if (r.Flag) out << " (flag)";
    if (r.Id != -1) out << " (id " << r.Id << ")";
    out << "\n";
    return out.str();
  }

  // Settings of the add-in, changed and stored.
  void Settings(const std::function<void(QUORV_M::CIniFile&)>& change) {
    QUORV_M::CIniFile ini;
    change(ini);
    ini.Store();
  }

  void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string file = SourceRoot() + "/import/module/testdata/" + name;
    if (std::getenv("QX_UPDATE_GOLDEN")) {
      WriteBytes(file, actual);
      return;
    }
    EXPECT_EQ(actual, ReadBytes(file)) << "golden file " << name;
  }

  PinnedFormats formats;
  std::unique_ptr<QUORV_M::CMPwrInstTester> module;
};

}  // namespace QxTest
