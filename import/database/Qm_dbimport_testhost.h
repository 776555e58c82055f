// Test fixture of the database import: the add-in shell's stand-in host on a real SQLite
// host database in a temporary folder, tester documents built in code, the host's tables
// dumped with the sqlite3 program, golden files of import/database/testdata (rewritten
// instead of compared when QX_UPDATE_GOLDEN is set), and a child process of the test
// program for the faults that end the host process.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_i18n.h"
#include "addin/Qm_inifile.h"
#include "addin/Qm_testhost.h"
#include "addin/dialogs/U_QUORVM_Msg.h"
#include "import/database/Qm_dbimport.h"
#include "tavero/Host_database.h"
#include "tavero/Host_testhooks.h"
#include "tester/model/Str_nodes.h"
#include "testsupport/SqliteCli.h"

extern char** environ;

namespace QxTest {

// Document nodes; the document owns them.
template <class T>
T* AddNode(QUORV_M::CDatabaseObject& doc, QUORV_M::CStr_DBBase* parent, const char* id, const char* txt) {
  T* node = new T(parent);
  node->id = id;
  node->txt = txt;
  doc.nodes.push_back(node);
  return node;
}
inline QUORV_M::CFilterObject FilterOf(const QUORV_M::CStr_DBBase* customer, const QUORV_M::CStr_DBBase* building) {
  QUORV_M::CFilterObject f;
  f.customer.id = customer->id;
  f.customer.txt = customer->txt;
  f.customer.comment = customer->comment;
  f.building.id = building->id;
  f.building.txt = building->txt;
  return f;
}

class DbImportTest : public AddInShellTest {
 protected:
  void SetUp() override { Tavero::TestHooks().Reset(); }
  void TearDown() override {
    Tavero::TestHooks().Reset();
    AddInShellTest::TearDown();
  }

  std::string DbFile() const { return tree.tmp().file("host.db"); }
  // The host database, opened (with its standard data) on first use.
  Tavero::RecordStore& Store() { return Tavero::CurrentDatabase().Store(); }
  // Fixture rows: fixed statements of the test, run by the host.
  void Sql(const std::string& statement) { Store().ExecSQL(InstallTree::Unicode(statement)); }

  // The sqlite3 program's ".dump" of the tables (everything when empty); with a host
  // running, its database is opened first.
  std::string Dump(const std::string& tables = std::string()) {
    if (host) Store();
    const std::string cmd = "sqlite3 '" + DbFile() + "' '.dump " + tables + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[1024];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    return out;
  }
  // One value of a query, read by the sqlite3 program.
  std::string Query(const std::string& sql) {
    if (host) Store();
    std::string out = SqliteCli(DbFile(), sql);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string file = SourceRoot() + "/import/database/testdata/" + name;
    if (std::getenv("QX_UPDATE_GOLDEN")) {
      WriteBytes(file, actual);
      return;
    }
    EXPECT_EQ(actual, ReadBytes(file)) << "golden file " << name;
  }

  // Settings of the add-in, changed and stored.
  void Settings(const std::function<void(QUORV_M::CIniFile&)>& change) {
    QUORV_M::CIniFile ini;
    change(ini);
    ini.Store();
  }

  // The new-test-or-extension question answered: 0 new test, 1 extension. The handler's id.
  int AnswerNewTest(int answer) {
    return ui.OnModal(u"TDLG_Msg", [this, answer](Vcl::Forms::TCustomForm* f) {
      ++questions;
      auto* m = static_cast<TDLG_Msg*>(f);
      Vcl::UiDriver::Click(answer == 0 ? m->fB_NewTest : m->fB_OldTest);
    });
  }
  int questions = 0;

  // The message boxes shown since the last call.
  std::vector<std::string> TakeBoxes() {
    std::vector<std::string> out = Boxes();
    ui.ClearLog();
    return out;
  }

  // This test program again, running only the test of the filter, with the extra
  // environment; its exit status (waitpid's).
  static int RunChild(const std::string& filter, const std::vector<std::string>& env) {
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + filter};
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) vars.emplace_back(*e);
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  QUORV_M::CStr_TESTDEVICE device;
};

}  // namespace QxTest
