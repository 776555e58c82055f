/*
 * Checks how port settings reach the dialog controls and come back, using real control objects, an
 * ini file on disk and simulated serial ports. The fixture restricts the visible ports to a known
 * set, and each test writes its settings lines, binds a prefs object and calls Load, mostly
 * followed by Save. Results are read from the controls, the settings object and, for saving, from
 * the file loaded anew. Message boxes collected by the fixture show whether a step failed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/awu/Awu_comport.h"
#include "host/awu/Awu_inifile.h"
#include "host/awu/Awu_testsupport.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "testsupport/TestPty.h"

namespace {

using AwuTest::U;
using AwuTest::Utf8;
using Vcl::UiDriver;

class Prefs final : public AWU::CComPrefs {};

// A form with the four controls, a settings file and three ports: COM1 "Serial", COM3
// "usbser" and COM5, which exists but has no type name in the port type map (nor have the
// machine's own ports).
class ComPrefs : public AwuTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Map lines go through pty because its map file is the one in force; lines added through the
    // other two would not count.
    pty.AddMapLine("COM1=" + com1.slavePath() + " Serial");
    pty.AddMapLine("COM5=" + com5.slavePath() + " Serial");
    WIN::Detail::SerialCommKey& key = WIN::Detail::SerialCommSource();
    // The present functions are copied before one is replaced. The new one calls the copies; going
    // through key again, it would call itself without end.
    auto names = key.valueNames;
    auto read = key.readString;
    key.valueNames = [names, read] {
      std::vector<UnicodeString> kept;
      // Lets only COM1 and COM3 through, so COM5 and ports of the machine running the test get no
      // type name and drop out of the list.
      for (const UnicodeString& n : names())
        if (read(n) == u"COM1" || read(n) == u"COM3") kept.push_back(n);
      return kept;
    };
    form = std::make_unique<Vcl::Forms::TForm>(nullptr);
    form->SetName(u"DLG_Prefs");
    detect = Make<Vcl::Stdctrls::TCheckBox>(u"CB_Detect");
    tones = Make<Vcl::Stdctrls::TCheckBox>(u"CB_Tones");
    combo = Make<Vcl::Stdctrls::TComboBox>(u"CMB_Ports");
    group = Make<Vcl::Extctrls::TRadioGroup>(u"RG_Mode");
    // The item order gives the mode numbers, so "via" has index 2.
    for (const char16_t* w : {u"none", u"log", u"via", u"from", u"into"}) group->Items()->Add(w);
    form->SetBounds(100, 100, 260, 260);
    detect->SetBounds(8, 8, 200, 17);
    tones->SetBounds(8, 30, 200, 17);
    combo->SetBounds(8, 52, 200, 21);
    group->SetBounds(8, 80, 200, 140);
    iniFile = temp.file("prefs.ini");
  }
  void TearDown() override {
    // Puts back the shared port source that SetUp or a test has replaced; otherwise the next test
    // would wrap the wrong one.
    WIN::Detail::ResetSerialCommSource();
    form.reset();
    Fixture::TearDown();
  }
  template <class T>
  T* Make(const UnicodeString& name) {
    // The form becomes the owner and deletes the control, so the raw pointers in the fixture are
    // valid only until form.reset().
    auto* c = new T(form.get());
    c->SetName(name);
    c->SetParent(form.get());
    return c;
  }
  // Settings from the given COMMUNICATION lines.
  std::unique_ptr<AWU::CIniFile> Settings(const std::string& lines) {
    QxTest::WriteBytes(iniFile, "[COMMUNICATION]\r\n" + lines);
    auto s = std::make_unique<AWU::CIniFile>(false, U(iniFile));
    s->Restore();
    // Cleared after restoring, so a set flag later can only come from the code under test.
    s->FModified = false;
    return s;
  }
  // Binds all controls at once; the two flags decide about auto-detection entries and type names
  // in the list.
  void Bind(Prefs& p, AWU::CIniFile* s, bool autoDetection, bool typeNames) {
    p.SetIniFile(s);
    p.SetDetectCheckBox(detect);
    p.SetTonesCheckBox(tones);
    p.SetPortsComboBox(combo, autoDetection, typeNames);
    p.SetDataFileModeRadioGroup(group);
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < combo->Items()->Count(); ++i) out.push_back(Utf8(combo->Items()->Strings(i)));
    return out;
  }

  QxTest::PtyPort com1{1, "Serial"};
  QxTest::PtyPort com5{5, "Serial"};
  // Declared after the other two ports so that it is constructed last, which is what puts its map
  // file in force.
  QxTest::PtyPort pty{3, "usbser"};  // its map file is the one in force
  std::unique_ptr<Vcl::Forms::TForm> form;
  Vcl::Stdctrls::TCheckBox* detect = nullptr;
  Vcl::Stdctrls::TCheckBox* tones = nullptr;
  Vcl::Stdctrls::TComboBox* combo = nullptr;
  Vcl::Extctrls::TRadioGroup* group = nullptr;
  std::string iniFile;
};

// Each case gives the ini lines and the list, selection and settings expected after Load. The
// modified flag is expected only where no entry matched and Load had to rewrite the settings. For
// example, "Used port=4" means COM5, which exists but is not listed, so the choice falls back to
// the first entry and the port to -1. A maximum of 2 scans COM1 and COM2 only, so used port 2 is
// lost and COM1 takes its place.
TEST_F(ComPrefs, ListsUsablePortsAndSelectsByTheSettings) {
  struct Case {
    const char* name;
    std::string lines;
    bool autoDetection, typeNames;
    std::vector<std::string> items;
    int selected;
    int usedPort;
    const char* usedType;
    bool modified;
  } cases[] = {
      {"defaults: all types first", "", true, true,
       {"Automatic detection (all)", "Automatic detection (Serial)", "COM 1", "COM 3    (usbser)"}, 0, -1, "",
       false},
      {"type matched", "Used port type=Serial\r\n", true, false,
       {"Automatic detection (all)", "Automatic detection (Serial)", "COM 1", "COM 3"}, 1, -1, "Serial", false},
      {"last match wins", "Used port=2\r\n", true, true,
       {"Automatic detection (all)", "Automatic detection (Serial)", "COM 1", "COM 3    (usbser)"}, 3, 2, "", false},
      {"no auto detection, fixed port", "Used port=0\r\n", false, true, {"COM 1", "COM 3    (usbser)"}, 0, 0, "",
       false},
      {"unknown port and type fall back", "Used port=4\r\nUsed port type=USB\r\n", true, true,
       {"Automatic detection (all)", "Automatic detection (Serial)", "COM 1", "COM 3    (usbser)"}, 0, -1, "", true},
      {"no auto detection, unknown port: the first", "Used port=7\r\nUsed port type=x\r\n", false, true,
       {"COM 1", "COM 3    (usbser)"}, 0, 0, "", true},
      {"trimmed types", "Supported port types= usbser , Serial\r\nUsed port type=usbser\r\n", true, true,
       {"Automatic detection (usbser)", "Automatic detection (Serial)", "COM 1", "COM 3    (usbser)"}, 0, -1,
       "usbser", false},
      {"the maximum bounds the scan", "Max. ports number=2\r\nUsed port=2\r\n", false, true, {"COM 1"}, 0, 0, "",
       true},
  };
  // The combo box is shared by all cases, so each Load also has to remove the entries of the case
  // before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = Settings(c.lines);
    Prefs p;
    Bind(p, s.get(), c.autoDetection, c.typeNames);
    p.Load();
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(combo->ItemIndex(), c.selected);
    EXPECT_EQ(s->FUsedPort, c.usedPort);
    EXPECT_EQ(Utf8(s->FUsedPortType), c.usedType);
    EXPECT_EQ(s->FModified, c.modified);
    // A second load lists the ports once.
    p.LoadPortsList();
    EXPECT_EQ(Items(), c.items);
    // Ports and auto-detection entries together must account for every item, because Save computes
    // the port from these two figures.
    EXPECT_EQ(int(p.Ports().size()) + p.AutoCount(), int(c.items.size()));
  }
  // An empty collection proves that no part of the loading reported an exception.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ComPrefs, NoUsablePortLeavesTheListEmpty) {
  // Without any serial names no port gets a type. As auto-detection is off too, the list stays
  // empty, the selection stays at -1 and the stored port and type are reset.
  WIN::Detail::SerialCommSource().valueNames = [] { return std::vector<UnicodeString>(); };
  auto s = Settings("Used port=2\r\nUsed port type=Serial\r\n");
  Prefs p;
  Bind(p, s.get(), false, true);
  p.Load();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(s->FUsedPort, -1);
  EXPECT_EQ(Utf8(s->FUsedPortType), "");
}

// Picks entries by their visible text and expects the matching settings. "COM 3    (usbser)" is
// index 3 behind two auto-detection entries, hence the second listed port, number 2.
TEST_F(ComPrefs, SaveWritesTheUsersChoices) {
  struct Case {
    const char* pick;
    bool detect, tones;
    int mode;
    int usedPort;
    const char* usedType;
  } cases[] = {
      {"Automatic detection (all)", false, true, 4, -1, ""},
      {"Automatic detection (Serial)", true, false, 1, -1, "Serial"},
      {"COM 3    (usbser)", true, true, 0, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    // The starting port 0 and mode 2 differ from every expected result, so a save that did nothing
    // would fail the test.
    auto s = Settings("Used port=0\r\nDetection active=1\r\nDetection sound on=0\r\nData file mode=via\r\n");
    Prefs p;
    Bind(p, s.get(), true, true);
    p.Load();
    EXPECT_TRUE(detect->Checked());
    EXPECT_FALSE(tones->Checked());
    EXPECT_EQ(group->ItemIndex(), 2);
    form->Show();
    UiDriver::Check(detect, c.detect);
    UiDriver::Check(tones, c.tones);
    UiDriver::Select(combo, U(c.pick));
    group->SetItemIndex(c.mode);
    p.Save();
    s->Store();
    // A second settings object reads the file again, so the check covers what was really stored
    // and not just the values in memory.
    AWU::CIniFile back(false, U(iniFile));
    back.Restore();
    EXPECT_EQ(back.FDetectionActive, c.detect);
    EXPECT_EQ(back.FDetectionSoundOn, c.tones);
    EXPECT_EQ(back.FDataFileMode, c.mode);
    EXPECT_EQ(back.FUsedPort, c.usedPort);
    EXPECT_EQ(Utf8(back.FUsedPortType), c.usedType);
  }
}

// Covers both halves of the null checks: p has a combo box but no settings, q has settings but no
// controls. The "keep" entry would vanish if the list were rebuilt.
TEST_F(ComPrefs, WithoutSettingsOrControlsNothingHappens) {
  Prefs p;
  p.SetPortsComboBox(combo, true, true);
  combo->Items()->Add(u"keep");
  p.Load();
  p.Save();
  EXPECT_EQ(Items(), std::vector<std::string>{"keep"});
  auto s = Settings("Used port=2\r\n");
  Prefs q;
  q.SetIniFile(s.get());
  q.Load();
  q.Save();
  // Neither call may touch the settings, not even through the fallback that rewrites the used
  // port.
  EXPECT_FALSE(s->FModified);
}

TEST_F(ComPrefs, LoadReportsAFailedStepAndGoesOn) {
  auto s = Settings("Detection sound on=1\r\n");
  WIN::Detail::SerialCommSource().valueNames = []() -> std::vector<UnicodeString> {
    // Makes the lookup of serial names fail in the middle of Load.
    throw System::Sysutils::Exception(u"registry gone");
  };
  Prefs p;
  Bind(p, s.get(), false, true);
  p.Load();
  // The tones box is filled by the last step, so its check mark proves that Load went on after the
  // failure.
  EXPECT_TRUE(tones->Checked());
  EXPECT_EQ(group->ItemIndex(), s->FDataFileMode);
  // The port type map reports its own failure; no port has a type, so none is listed.
  EXPECT_TRUE(Items().empty());
  // Asks only for at least one message, leaving open how many places report the same failure.
  EXPECT_FALSE(Boxes().empty());
}

}  // namespace
