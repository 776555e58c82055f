/*
 * Tests the about dialog on a real TINFO_DLG, with add-in, host and user interface driver taken
 * from the AwuTest fixture. SetUp points the home and temporary folders into a test folder and
 * replaces the shell launcher and the sound player with recorders, so a test acts on the dialog
 * and then looks at captions, recorded calls and files. The support file tests follow the whole
 * path from the input files through the zip archive on the desktop to the message box and the
 * mailto address. Some of them run unzip and python3 through a shell, so both programs must be
 * installed.
 */
#include "host/awu/Awu_dlg_info.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/awu/Awu_filelogstream.h"
#include "host/awu/Awu_inifile.h"
#include "host/awu/Awu_testsupport.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/win/Win_shellexec.h"
#include "platform/win/Win_sound.h"

namespace {

namespace fs = std::filesystem;
using AwuTest::U;
using AwuTest::Utf8;
using Vcl::UiDriver;

// Returns the command's standard output, read in blocks of up to 4096 bytes. The exit status is
// dropped, and a command that cannot be started gives an empty string, so callers notice a failure
// by the missing text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// No folder of the support file is left in the temporary folder.
bool NoWorkFolders(const std::string& tmp) {
  // rfind with start position 0 can match at index 0 alone, which makes it a prefix test.
  // Subfolders are not searched.
  for (const auto& e : fs::directory_iterator(tmp))
    if (e.path().filename().string().rfind("qx-support-", 0) == 0) return false;
  return true;
}

// Wraps a text in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and opens it again: a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// SetUp and TearDown must stay in balance here: environment variables and the two recorder hooks
// belong to the whole process and would otherwise leak into later tests.
class InfoDialog : public AwuTest::Fixture {
 protected:
  void SetUp() override {
    home = temp.file("home");
    tmp = temp.file("tmp");
    fs::create_directories(home + "/Desktop");
    fs::create_directories(tmp);
    for (const char* n : {"HOME", "TMPDIR", "USERPROFILE"}) {
      // getenv gives null for an unset variable. The one-character mark \x01 stands for that case,
      // so TearDown can tell an unset variable from an empty one.
      const char* v = std::getenv(n);
      saved.emplace_back(n, v ? std::string(v) : std::string("\x01"));
    }
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    // Removed so that a value from the tester's own session cannot lead the code under test out of
    // the test folder.
    unsetenv("USERPROFILE");
    // Runs after the environment is changed, so whatever the base fixture creates already sees the
    // temporary folders; addIn is used from here on.
    Fixture::SetUp();
    addIn->Info().CompanyName = u"VELMARIT";
    // The part in brackets becomes the product name of the caption, and the rest is the subtitle,
    // split into lines at each semicolon.
    addIn->Info().ProductName = u"[QUORVATIX M] Installation tester;Import and export";
    addIn->Info().FileVersion = u"1.2.0.0";
    addIn->Info().FileDate = u"05.11.2026";
    addIn->Info().LegalCopyright = u"(c) 2026 VELMARIT";
    // Nothing is really started: the last argument, which carries the mail address, is kept, and
    // true reports a successful launch.
    Win::SetShellLauncher([this](const std::vector<std::u16string>& argv, const std::u16string&) {
      launches.push_back(Utf8(UnicodeString(argv.back())));
      return true;
    });
    Win::SetSoundRecorder([this](const Win::SoundCall& c) { sounds.push_back(c); });
    // Starts every test without a settings file; those that need one call WriteSettings before
    // they use the dialog.
    fs::remove(Utf8(addIn->GetAddInIniFileName()));
  }
  void TearDown() override {
    // The recorders capture this, so they have to be taken out before the fixture object is
    // destroyed.
    Win::SetShellLauncher(nullptr);
    Win::SetSoundRecorder(nullptr);
    Fixture::TearDown();
    for (auto& [n, v] : saved) {
      if (v == "\x01")
        unsetenv(n.c_str());
      else
        setenv(n.c_str(), v.c_str(), 1);
    }
  }
  std::string Archive() const { return home + "/Desktop/quorvatix_m.msf"; }
  // Replaces the whole settings file with the one section and the given lines. The folder is
  // created first because it may not exist yet.
  void WriteSettings(const std::string& communication) {
    std::string file = Utf8(addIn->GetAddInIniFileName());
    fs::create_directories(fs::path(file).parent_path());
    QxTest::WriteBytes(file, "[COMMUNICATION]\r\n" + communication);
  }
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::Popup) out.push_back(Utf8(e.caption));
    return out;
  }

  std::string home, tmp;
  // Name and earlier value of each changed variable, in the order SetUp read them.
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<std::string> launches;
  std::vector<Win::SoundCall> sounds;
};

// Covers a dialog that was built but not shown: the constructor alone has to fill the texts,
// pictures and icon, and it must not raise a message box.
TEST_F(InfoDialog, FillsItsTextsFromTheAddInAndTheHost) {
  TINFO_DLG dlg(nullptr);
  EXPECT_EQ(Utf8(dlg.Caption()), "About the QUORVATIX M - AddIn");
  EXPECT_EQ(Utf8(dlg.fLbl_Top->Caption()), "Tavero - AddIn");
  EXPECT_EQ(Utf8(dlg.fLbl_AddInFor->Caption()), "Add-in for:");
  EXPECT_EQ(Utf8(dlg.fLbl_KernelVersion->Caption()), " (QH8F04) ");
  EXPECT_EQ(Utf8(dlg.fLbl_Version->Caption()).rfind(" Version: 1.2.0.0  (", 0), 0u);
  // The last 8 characters are exactly \", 2026) \". Together with the prefix check this leaves the
  // day and month text in the middle open.
  EXPECT_EQ(Utf8(dlg.fLbl_Version->Caption()).substr(Utf8(dlg.fLbl_Version->Caption()).size() - 8), ", 2026) ");
  EXPECT_EQ(Utf8(dlg.fLbl_Manufacturer->Caption()), "VELMARIT");
  EXPECT_EQ(Utf8(dlg.fLbl_CopyRight->Caption()), "(c) 2026 VELMARIT");
  EXPECT_EQ(Utf8(dlg.fImg_WWW_COMPANY->Hint()), "Visit the maker on the web");
  EXPECT_EQ(Utf8(dlg.MailSubject()), "Question about QUORVATIX M");
  // The subject is percent-encoded inside the address, so its spaces appear as %20 while
  // MailSubject keeps them plain.
  EXPECT_EQ(Utf8(dlg.MailRequestAddress()), "mailto:support@example.com?subject=Question%20about%20QUORVATIX%20M");
  // The module's pictures and icon.
  EXPECT_FALSE(dlg.fImg_TestDev->Picture()->Graphic()->Empty());
  EXPECT_FALSE(dlg.fImg_Icon_Developer_Initials->Picture()->Graphic()->Empty());
  ASSERT_NE(dlg.FormIcon(), nullptr);
  EXPECT_EQ(dlg.FormIcon()->Width(), 32);
  EXPECT_EQ(dlg.fImg_OverImage->Align(), alClient);
  EXPECT_TRUE(Boxes().empty());
}

// The scheme changes at host version 8F04. 8F03, 8E99 and 7Z lie below it and get the first
// colours and the maker's logo; 8F04 itself, the longer 8F040 and 9A00 get the second colours and
// no logo.
TEST_F(InfoDialog, ColourSchemeByTheHostVersion) {
  struct Case {
    const char16_t* version;
    TColor top, name;
    bool logo;
  } cases[] = {
      {u"8F03", TColor(0xFEE5CB), TColor(0xFAF5EB), true},  {u"8E99", TColor(0xFEE5CB), TColor(0xFAF5EB), true},
      {u"7Z", TColor(0xFEE5CB), TColor(0xFAF5EB), true},    {u"8F04", TColor(0x76C8FE), TColor(0xB1E4FF), false},
      {u"8F040", TColor(0x76C8FE), TColor(0xB1E4FF), false}, {u"9A00", TColor(0x76C8FE), TColor(0xB1E4FF), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.version));
    // Set before the dialog is built, as the colours are checked straight after construction.
    host->Options().VersionText = c.version;
    TINFO_DLG dlg(nullptr);
    EXPECT_EQ(dlg.fPnl_Top->Color(), c.top);
    EXPECT_EQ(dlg.fLbl_CopyRight->Color(), c.top);
    EXPECT_EQ(dlg.fLbl_TesterName->Color(), c.name);
    EXPECT_EQ(dlg.fImg_Icon_COMPANY->Visible(), c.logo);
    // Pressing the maker's logo shows the developer's and plays the sound until the form hides.
    dlg.fImg_Icon_COMPANYMouseDown(nullptr, mbLeft, TShiftState(), 1, 1);
    EXPECT_TRUE(dlg.fImg_Icon_Developer_Initials->Visible());
    dlg.fImg_Icon_COMPANYMouseUp(nullptr, mbLeft, TShiftState(), 1, 1);
    // Releasing the button restores the logo to what the scheme asks for: with 8F04 it must stay
    // hidden, not become visible. The sound goes on until FormHide.
    EXPECT_EQ(dlg.fImg_Icon_COMPANY->Visible(), c.logo);
    EXPECT_FALSE(dlg.fImg_Icon_Developer_Initials->Visible());
    EXPECT_TRUE(dlg.SoundPlaying());
    dlg.FormHide(nullptr);
    EXPECT_FALSE(dlg.SoundPlaying());
  }
  // Each dialog makes two calls, one to start the sound and one to stop it, so six cases give 12.
  // The stop call has an empty sound name.
  ASSERT_EQ(sounds.size(), 2 * std::size(cases));
  EXPECT_EQ(sounds[0].sound, u"INFOSOUND");
  EXPECT_TRUE(sounds[0].found);
  // SND_LOOP needs SND_ASYNC: the call returns at once and the sound repeats until another call
  // stops it.
  EXPECT_EQ(sounds[0].flags, SND_RESOURCE | SND_LOOP | SND_ASYNC);
  EXPECT_TRUE(sounds[1].sound.empty());
}

TEST_F(InfoDialog, ThreePartSubtitleGivesThreeLinesAndATallerForm) {
  TINFO_DLG one(nullptr);
  addIn->Info().ProductName = u"[QUORVATIX M] Installation tester;Import;Export";
  TINFO_DLG three(nullptr);
  EXPECT_EQ(Utf8(one.fLbl_TesterName->Caption()), "Installation tester,\nImport and export");
  EXPECT_EQ(Utf8(three.fLbl_TesterName->Caption()), "Installation tester,\nImport,\nExport");
  // One subtitle line more makes the form 22 taller. The label gets 22 - 3 = 19 for each line, so
  // 57 for three.
  EXPECT_EQ(three.ClientHeight() - one.ClientHeight(), 22);
  EXPECT_EQ(three.fLbl_TesterName->Height(), 3 * (22 - 3));
  EXPECT_EQ(three.fLbl_TesterName->Top(), 240);
}

TEST_F(InfoDialog, RightClickMenusAndTheSupportModeToggle) {
  WriteSettings("Support mode on=1\r\n");
  TINFO_DLG dlg(nullptr);
  std::vector<std::pair<Vcl::Menus::TPopupMenu*, std::pair<int, int>>> popups;
  ui.OnPopup([&](Vcl::Menus::TPopupMenu* menu, int x, int y) { popups.push_back({menu, {x, y}}); });
  dlg.Show();
  UiDriver::ClickAt(dlg.fImg_OverImage, 20, 30, TShiftState() << ssCtrl << ssRight);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].first, dlg.fPopMenu_Menu1);
  // The menu opens at the form's corner plus the click point plus 4 each way: a click at 20, 30
  // gives 24, 34.
  EXPECT_EQ(popups[0].second, std::make_pair(dlg.Left() + 24, dlg.Top() + 34));
  // Ctrl and Shift together, or a plain right click: nothing.
  UiDriver::ClickAt(dlg.fImg_OverImage, 20, 30, TShiftState() << ssCtrl << ssShift << ssRight);
  UiDriver::ClickAt(dlg.fImg_OverImage, 20, 30, TShiftState() << ssRight);
  EXPECT_EQ(popups.size(), 1u);

  UiDriver::ClickAt(dlg.fImg_OverImage, 50, 60, TShiftState() << ssShift << ssRight);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[1].first, dlg.fPopMenu_Menu2);
  // Opening the menu must bring its items in line with the settings file: the value 1 written
  // above gives a checked mode item and an enabled support file item.
  EXPECT_TRUE(dlg.fMenuItem_Supportmode1->Checked());
  EXPECT_TRUE(dlg.fMenuItem_Supportfile1->Enabled());

  // Off: written to the file with logging and the data file mode.
  UiDriver::ClickMenu(dlg.fMenuItem_Supportmode1);
  {
    // A new object reads the settings back from the file, so the check covers what was stored and
    // not what the dialog remembers. The block ends its life before the next toggle.
    AWU::CIniFile ini;
    ini.Restore();
    EXPECT_FALSE(ini.FSupportModeOn);
    EXPECT_FALSE(ini.FLoggingActive);
    EXPECT_EQ(ini.FDataFileMode, 0);
  }
  UiDriver::ClickAt(dlg.fImg_OverImage, 50, 60, TShiftState() << ssShift << ssRight);
  EXPECT_FALSE(dlg.fMenuItem_Supportmode1->Checked());
  EXPECT_FALSE(dlg.fMenuItem_Supportfile1->Enabled());
  // And on again.
  UiDriver::ClickMenu(dlg.fMenuItem_Supportmode1);
  AWU::CIniFile ini;
  ini.Restore();
  EXPECT_TRUE(ini.FSupportModeOn);
  // Switching the mode on sets the data file mode to 2, where switching it off had set 0.
  EXPECT_EQ(ini.FDataFileMode, 2);

  // A left click on the picture closes the dialog.
  UiDriver::ClickAt(dlg.fImg_OverImage, 100, 100);
  EXPECT_FALSE(dlg.Visible());
}

// A missing key differs from a key with value 0: without it the mode item itself is disabled, so
// the mode cannot be switched on from the menu.
TEST_F(InfoDialog, WithoutTheSupportKeyBothItemsAreOff) {
  WriteSettings("Logging active=1\r\n");
  TINFO_DLG dlg(nullptr);
  dlg.UpdateSupportMenu();
  EXPECT_FALSE(dlg.fMenuItem_Supportmode1->Checked());
  EXPECT_FALSE(dlg.fMenuItem_Supportmode1->Enabled());
  EXPECT_FALSE(dlg.fMenuItem_Supportfile1->Enabled());
}

TEST_F(InfoDialog, KeysCloseOrOpenTheFileMenu) {
  TINFO_DLG dlg(nullptr);
  int popups = 0;
  ui.OnPopup([&](Vcl::Menus::TPopupMenu* menu, int x, int y) {
    // Counts a popup if it is menu 1 at 0, 0; another menu or place leaves the count at 0 and
    // fails the test.
    popups += menu == dlg.fPopMenu_Menu1 && x == 0 && y == 0;
  });
  dlg.Show();
  // FormKeyPress takes the key by reference, so each key needs a variable of its own.
  WideChar y = u'y';
  dlg.FormKeyPress(nullptr, y);
  EXPECT_EQ(popups, 1);
  WideChar esc = 27;
  dlg.FormKeyPress(nullptr, esc);
  EXPECT_FALSE(dlg.Visible());
}

TEST_F(InfoDialog, GrabOfTheDialog) {
  addIn->Info().ProductName = u"[QUORVATIX M] Installation tester;Import;Export";
  host->Options().VersionText = u"8E10";
  TINFO_DLG dlg(nullptr);
  dlg.Show();
  std::string png = temp.file("info.png");
  ASSERT_TRUE(UiDriver::Grab(&dlg, U(png)));
  // A size above 1000 bytes rules out an empty or cut-off picture; the look itself is not
  // compared.
  EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(InfoDialog, SupportFileOnTheDesktopAndTheMail) {
  // Two files of the same name in different folders, one missing file, the settings and log.
  fs::create_directories(temp.file("a"));
  fs::create_directories(temp.file("b"));
  QxTest::WriteBytes(temp.file("a/notes.txt"), "first");
  QxTest::WriteBytes(temp.file("b/notes.txt"), "second");
  // The order matters: both notes.txt files would get the same name in the archive, and the first
  // one in the list has to win.
  addIn->SupportFiles = {temp.file("a/notes.txt"), temp.file("missing.txt"), temp.file("b/notes.txt")};
  WriteSettings("Support mode on=0\r\n");
  std::string log = Utf8(addIn->GetAddInLogFileName());
  QxTest::WriteBytes(log, "log & more");
  // An earlier archive must be replaced, not extended.
  QxTest::WriteBytes(Archive(), "old");

  TINFO_DLG dlg(nullptr);
  dlg.UpdateSupportMenu();
  EXPECT_FALSE(dlg.fMenuItem_Supportfile1->Enabled());
  // "E-Mail - Support data" of menu 3 builds it all the same.
  UiDriver::ClickMenu(dlg.fMenuItem_MailSupportData);

  ASSERT_TRUE(fs::exists(Archive()));
  struct stat st{};
  ASSERT_EQ(::stat(Archive().c_str(), &st), 0);
  // The mask drops the file type bits. 0600 lets the owner alone read and write the archive, which
  // holds settings and logs.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string list = Shell("unzip -Z1 " + Quote(Archive()));
  // Names are stored without folders, support files first, then settings and log. The missing file
  // and the second notes.txt leave no entry.
  EXPECT_EQ(list, "notes.txt\nquorvatix_m.ini\nquorvatix_m.log\n");
  EXPECT_NE(Shell("unzip -t " + Quote(Archive())).find("No errors detected"), std::string::npos);
  EXPECT_EQ(Shell("unzip -p " + Quote(Archive()) + " notes.txt"), "first");
  EXPECT_NE(Shell("unzip -l " + Quote(Archive())).find("3 files"), std::string::npos);
  // No copies left behind.
  EXPECT_TRUE(NoWorkFolders(tmp));

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("The support file quorvatix_m.msf was saved on your desktop."), std::string::npos);
  ASSERT_EQ(launches.size(), 1u);
  // Takes the address apart as a mail program would: seven characters of scheme, then recipient,
  // then query. A malformed query or a repeated field raises an error, which cuts the output short
  // and makes the checks below fail. Line breaks are printed as | to keep one field on one line.
  const std::string script =
      "import sys, urllib.parse as u\n"
      "url = sys.argv[1]\n"
      "assert url.startswith('mailto:')\n"
      "to, _, query = url[7:].partition('?')\n"
      "print(u.unquote(to))\n"
      "q = u.parse_qs(query, keep_blank_values=True, strict_parsing=True)\n"
      "for k in ('subject', 'body', 'attachment', 'attach'):\n"
      "    assert len(q[k]) == 1, k\n"
      "    print(k + '=' + q[k][0].replace('\\n', '|'))\n"
      "print(sorted(q))\n";
  std::string decoded = Shell("python3 -c " + Quote(script) + " " + Quote(launches[0]));
  EXPECT_NE(decoded.find("Support <support@example.com>\n"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("subject=Support request for QUORVATIX M\n"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("body=|||System information:|    Operating system: |    Edition: |    Service Pack: |"
                         "    Bus width: x64|    Processors number: "),
            std::string::npos)
      << decoded;
  EXPECT_NE(decoded.find("Please attach the file quorvatix_m.msf from your desktop"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("attachment=" + Archive() + "\n"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("attach=" + Archive() + "\n"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("['attach', 'attachment', 'body', 'subject']"), std::string::npos) << decoded;
}

// A raw & would end the attachment field and a raw # would end the query, so both have to be
// percent-encoded in the path.
TEST_F(InfoDialog, AddressesWithAmpersandOrHashStayInTheirField) {
  std::string odd = temp.file("a&b#c");
  fs::create_directories(odd + "/Desktop");
  // Changes the home folder a second time; TearDown still restores the value saved before SetUp.
  setenv("HOME", odd.c_str(), 1);
  QxTest::WriteBytes(temp.file("x.txt"), "x");
  addIn->SupportFiles = {temp.file("x.txt")};
  TINFO_DLG dlg(nullptr);
  dlg.SendSupportFile();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].find('#'), std::string::npos);
  std::string script =
      "import sys, urllib.parse as u\n"
      "q = u.parse_qs(sys.argv[1].partition('?')[2], strict_parsing=True)\n"
      "print(q['attachment'][0])\n";
  EXPECT_EQ(Shell("python3 -c " + Quote(script) + " " + Quote(launches[0])), odd + "/Desktop/quorvatix_m.msf\n");
  EXPECT_TRUE(fs::exists(odd + "/Desktop/quorvatix_m.msf"));
}

TEST_F(InfoDialog, SupportFileHasTheHeldBytesOfAnOpenLog) {
  AWU::CFileLogStream log(0xFF40);
  // The sent byte goes to the file at once. The received byte after it changes the direction, so
  // the file gets a new mark, but z stays in memory. Without a flush before copying, the archived
  // log would end with the mark.
  log.LogData("Q", 1, true);
  log.LogData("z", 1, false);  // a received byte, held in memory
  TINFO_DLG dlg(nullptr);
  dlg.SendSupportFile();
  const std::string copy = Shell("unzip -p " + Quote(Archive()) + " quorvatix_m.log");
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.substr(copy.size() - 9), "TD->PC: z");
}

TEST_F(InfoDialog, NoExistingFileGivesNoArchiveNoBoxNoMail) {
  addIn->SupportFiles = {temp.file("nothing.txt")};
  // Removes the files that the dialog adds on its own, so that no input at all is left.
  for (const UnicodeString& f : {addIn->GetAddInIniFileName(), addIn->GetAddInLogFileName(), addIn->GetAddInDatFileName()})
    fs::remove(Utf8(f));
  QxTest::WriteBytes(Archive(), "old");
  TINFO_DLG dlg(nullptr);
  dlg.SendSupportFile();
  // The old archive goes even though no new one is made, so a stale file cannot be taken for the
  // current one.
  EXPECT_FALSE(fs::exists(Archive()));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(NoWorkFolders(tmp));
}

TEST_F(InfoDialog, AnArchiveThatCannotBeWrittenIsReported) {
  QxTest::WriteBytes(temp.file("x.txt"), "x");
  addIn->SupportFiles = {temp.file("x.txt")};
  // Without the desktop folder the archive has no place to be written. One error box is expected,
  // no mail, and the working copies must still be cleared away.
  fs::remove_all(home + "/Desktop");
  TINFO_DLG dlg(nullptr);
  dlg.SendSupportFile();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "The support file could not be created or sent.");
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(NoWorkFolders(tmp));
}

}  // namespace
