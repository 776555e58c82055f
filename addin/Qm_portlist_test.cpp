/*
 * Checks the port list of the settings dialog from two sides. PortListEntry is called directly for
 * the wording of an entry, and the real dialog is run against pseudo terminals that stand for
 * serial ports. The dialog tests share one route: write a settings file, open the dialog through
 * Run, act on it from inside the modal loop, then read the settings file back. Ports are counted
 * from 0 in the file and from 1 in the list, so COM 7 is stored as 6.
 */
#include "addin/Qm_portlist.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_dlg_settings.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "platform/win/Win_portmap.h"
#include "testsupport/TestPty.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vcl::UiDriver;

// The cases cover both ends of the digit rule: "A1" loses its digit because one character remains,
// while "7" keeps it because the name would otherwise be empty. Port 255 gives COM 256, since the
// entry shows the number plus one.
TEST(PortListEntries, TheTypeLosesItsTrailingDigitsAndIsLowerCase) {
  struct Case {
    int port;
    const char16_t* type;
    const char* entry;
  } cases[] = {{0, u"Serial2", "COM 1    (serial)"},   {6, u"usbser0", "COM 7    (usbser)"},
               {2, u"BthModem12", "COM 3    (bthmodem)"}, {1, u"7", "COM 2    (7)"},
               {9, u"A1", "COM 10    (a)"},          {255, u"VCP", "COM 256    (vcp)"}};
  for (const Case& c : cases) EXPECT_EQ(Text(QUORV_M::PortListEntry(WIN::ECom(c.port), c.type)), c.entry);
}

// Two ptys mapped as COM3 and COM7 of type "usbser".
class PortList : public AddInShellTest {
 protected:
  void SetUp() override {
    // The map file of com7 is not the one in use, so its port has to be entered in the file of
    // com3 by hand, as name, path and type.
    com3.AddMapLine("COM7=" + com7.slavePath() + " usbser");
    // The machine's own serial devices move out of the listed range.
    int spare = 250;
    for (const Win::SerialPortDevice& d : Win::SerialPorts())
      if (d.path != com3.slavePath() && d.path != com7.slavePath())
        com3.AddMapLine("COM" + std::to_string(spare++) + "=" + d.path);
    Start();
  }
  static constexpr const char* kIni = "Suite/UserData/Ini/quorvatix_m.ini";
  std::string Ini() const { return ReadBytes(tree.tmp().file(kIni)); }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  // Opens the dialog modally and runs act on it while it is open; the result is that of Execute,
  // true after OK and false after Cancel. act must therefore click a button itself. The handler is
  // removed afterwards, because it refers to act, which is gone once Run has returned.
  bool Run(const std::function<void(TDLG_Settings*)>& act) {
    const int id = ui.OnModal(u"TDLG_Settings", [&](TCustomForm* f) { act(static_cast<TDLG_Settings*>(f)); });
    AWE::GAuto_FormPtr<TDLG_Settings> dlg(false);
    const bool ok = dlg->Execute(0, false);
    ui.Remove(id);
    return ok;
  }
  static std::vector<std::string> Items(TComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->Items()->Count(); ++i) out.push_back(Text(box->Items()->Strings(i)));
    return out;
  }

  PtyPort com7{7, "usbser"};
  PtyPort com3{3, "usbser"};  // its map file is the one in use
};

TEST_F(PortList, TypesFirstThenThePresentPortsWithTheStoredChoice) {
  struct Case {
    const char* communication;  // section lines
    std::vector<std::string> items;
    // An index into items, type entries included: with one type entry in front, COM 3 has index 1.
    int selected;
    const char* savedType;
    int savedPort;
  };
  const std::string autoUsbser = T(600020001) + " (usbser)";
  // In the first case the stored port 2 selects COM 3, and the type is saved empty: a fixed port
  // and a type exclude each other. With a type chosen, the port is saved as -1.
  const std::vector<Case> cases = {
      {"Used port=2\r\n", {autoUsbser, "COM 3    (usbser)", "COM 7    (usbser)"}, 1, "", 2},
      {"Used port=-1\r\nUsed port type=usbser\r\n", {autoUsbser, "COM 3    (usbser)", "COM 7    (usbser)"}, 0,
       "usbser", -1},
      // Gone: no stored choice, the first entry.
      {"Used port=9\r\nUsed port type=gone\r\n", {autoUsbser, "COM 3    (usbser)", "COM 7    (usbser)"}, 0, "usbser",
       -1},
      // An empty type entry means all ports; a padded one is saved trimmed.
      {"Supported port types=, usbser\r\nUsed port type=usbser\r\nUsed port=-1\r\n",
       {T(600020001) + " (" + T(600020002) + ")", autoUsbser, "COM 3    (usbser)", "COM 7    (usbser)"}, 1, "usbser",
       -1},
      // A port beyond "Max. ports number" is not listed.
      {"Max. ports number=5\r\nUsed port=6\r\n", {autoUsbser, "COM 3    (usbser)"}, 0, "usbser", -1},
  };
  for (const Case& c : cases) {
    // The whole file is replaced, so no key of the previous case survives into this one.
    tree.Write(kIni, std::string("[COMMUNICATION]\r\n") + c.communication);
    EXPECT_TRUE(Run([&](TDLG_Settings* f) {
      EXPECT_EQ(Items(f->fComboBox_Port), c.items) << c.communication;
      EXPECT_EQ(f->fComboBox_Port->ItemIndex(), c.selected) << c.communication;
      UiDriver::Click(f->fcxBtn_OK);
    }));
    // The line ends on both sides make the match exact: an empty type must be followed directly by
    // the end of the line, and port 2 would not match 25.
    EXPECT_THAT(Ini(), HasSubstr(std::string("\r\nUsed port type=") + c.savedType + "\r\n")) << c.communication;
    EXPECT_THAT(Ini(), HasSubstr("\r\nUsed port=" + std::to_string(c.savedPort) + "\r\n")) << c.communication;
  }
}

TEST_F(PortList, AStoredPortThatIsGoneIsClearedBeforeTheDialogShows) {
  tree.Write(kIni, "[COMMUNICATION]\r\nUsed port=9\r\nUsed port type=gone\r\n");
  EXPECT_FALSE(Run([&](TDLG_Settings* f) {
    // Read while the dialog is still open, which shows that the clearing is on disk before any
    // button is pressed. Cancel then gives false.
    EXPECT_THAT(Ini(), HasSubstr("\r\nUsed port=-1\r\n"));
    EXPECT_THAT(Ini(), HasSubstr("\r\nUsed port type=\r\n"));
    UiDriver::Click(f->fcxBtn_Cancel);
  }));
}

TEST_F(PortList, ChoosingAPortStoresItsNumber) {
  EXPECT_TRUE(Run([&](TDLG_Settings* f) {
    // No settings are written beforehand, so the stored 6 can come only from this selection. The
    // entry text has to match the list's wording exactly, four blanks included.
    UiDriver::Select(f->fComboBox_Port, u"COM 7    (usbser)");
    EXPECT_EQ(f->PortTypeCount(), 1);
    EXPECT_EQ(f->PresentPorts().size(), 2u);
    EXPECT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("settings_ports.png")));
    UiDriver::Click(f->fcxBtn_OK);
  }));
  EXPECT_THAT(Ini(), HasSubstr("\r\nUsed port=6\r\n"));
  EXPECT_THAT(Ini(), HasSubstr("\r\nUsed port type=\r\n"));
}

}  // namespace
