// Test fixture of the add-in shell: the stand-in host in this process (with a rights file
// when given), an add-in that records its help requests, the shipped English texts, a
// scripted UI driver.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/awu/Awu_testaddin.h"
#include "testsupport/TestTemp.h"

namespace QxTest {

class CHelpRecordingAddIn : public CTestAWUAddIn {
 public:
  void ShowHelp(int32_t context) override { HelpContexts.push_back(context); }
  std::vector<int> HelpContexts;
};

// Point decimals, "dd.mm.yyyy" dates and "hh:nn:ss" times while it lives; the formats
// before it afterwards.
class PinnedFormats {
 public:
  PinnedFormats() : saved(System::Sysutils::FormatSettings) {
    auto& f = System::Sysutils::FormatSettings;
    f.DecimalSeparator = u'.';
    f.DateSeparator = u'.';
    f.ShortDateFormat = u"dd.mm.yyyy";
    f.TimeSeparator = u':';
    f.LongTimeFormat = u"hh:nn:ss";
  }
  ~PinnedFormats() { System::Sysutils::FormatSettings = saved; }
  PinnedFormats(const PinnedFormats&) = delete;
  PinnedFormats& operator=(const PinnedFormats&) = delete;

 private:
  System::Sysutils::TFormatSettings saved;
};

class AddInShellTest : public ::testing::Test {
 protected:
  // rights: contents of the host's rights file; empty: no file, all granted.
  void Start(const std::string& rights = std::string()) {
    const std::string name = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + name, ReadBytes(SourceRoot() + "/data/ids/" + name));
    Tavero::HostOptions options;
    options.LogFolder = tree.tmp().file("log") + "/";
    options.DatabaseFile = tree.tmp().file("host.db");
    if (!rights.empty()) {
      WriteBytes(tree.tmp().file("rights.ini"), rights);
      options.RightsFile = tree.tmp().file("rights.ini");
    }
    host = std::make_unique<Tavero::CHost>(options);
    host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
    addIn = std::make_unique<CHelpRecordingAddIn>();
    host->Handshake();
    // After the host start, which writes its own language file.
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    Tavero::CHostFunctions::Instance().ClearLog();
  }
  void Stop() {
    addIn.reset();
    host.reset();
  }
  void TearDown() override { Stop(); }

  // Host calls whose log line contains the text.
  static int Calls(const std::string& text) {
    const auto& calls = Tavero::CHostFunctions::Instance().Calls();
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.find(text) != std::string::npos; }));
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox || e.kind == Vcl::UiKind::MessageDlg) out.push_back(Text(e.text));
    return out;
  }

  InstallTree tree;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped{&ui};
  std::unique_ptr<Tavero::CHost> host;
  std::unique_ptr<CHelpRecordingAddIn> addIn;
};

}  // namespace QxTest
