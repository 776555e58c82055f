/*
 * Drives the source dialog as a user would and checks what it returns, shows and stores. Run hooks
 * a script to the modal form and calls Execute; answers for the file dialogs and message boxes are
 * queued beforehand and used up in the order they were pushed. Results are then read from the
 * fixture's choice and fileName, from the UI log, and from the settings file, which an independent
 * parser reads.
 */
#include "addin/dialogs/U_QUORVM_Choice.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "host/awu/Awe_formcreator.h"
#include "platform/win/Win_keys.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "tester/files/Qm_testerfiles.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using Vcl::UiDriver;

// Goes through UTF8String so that the bytes are decoded as UTF-8, not in the system's code page.
UnicodeString Uni(const std::string& s) { return UnicodeString(UTF8String(s.c_str())); }

// Fixture with a folder for the user's files, access to the settings on disk and helpers to run
// the dialog. The members choice and fileName receive Execute's results and keep the last values
// when it returns false.
class ChoiceDialog : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    folder = tree.tmp().file("data");
    std::filesystem::create_directories(folder);
  }
  static constexpr const char* kIni = "Suite/UserData/Ini/quorvatix_m.ini";
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }
  // The file gets this one section as its content; the caller's lines bring their own line ends.
  void WriteSpecific(const std::string& lines) { tree.Write(kIni, "[SPECIFIC]\r\n" + lines); }
  // A key of SPECIFIC as Python's configparser reads the file; "-" when it is missing.
  // The file is parsed again only when its bytes changed (python3 starts slowly).
  std::string Setting(const std::string& key) {
    const std::string bytes = ReadBytes(tree.tmp().file(kIni));
    if (bytes != parsedBytes) {
      parsed = ReadWithConfigParser(tree.tmp().file(kIni), "cp1252");
      parsedBytes = bytes;
    }
    // Reached when the parser could not read the file, and also for an empty file before the first
    // parse, since its bytes equal the initial parsedBytes. The word differs from "-", so neither
    // passes for a missing key.
    if (!parsed) return "unreadable";
    auto section = parsed->find("SPECIFIC");
    if (section == parsed->end()) return "-";
    auto value = section->second.find(key);
    return value == section->second.end() ? "-" : value->second;
  }
  void WarnAfterCancel(bool on) {
    const std::string file = Text(QUORV_M::GetUserIniFolder()) + "qh.ini";
    // The folder for qh.ini need not exist yet.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    WriteBytes(file, std::string("[OPTIONS]\r\nShowWarningAfterCancel=") + (on ? "TRUE" : "FALSE") + "\r\n");
  }
  std::string File(const std::string& name) const { return folder + "/" + name; }
  // Execute with act running while the dialog is modal.
  bool Run(const std::function<void(TDLG_Choice*)>& act) {
    // The hook has to be set before Execute, which does not return until the dialog has closed. It
    // is removed afterwards so that it does not act on the next run's form.
    const int id = ui.OnModal(u"TDLG_Choice", [&](TCustomForm* f) { act(static_cast<TDLG_Choice*>(f)); });
    AWE::GAuto_FormPtr<TDLG_Choice> dlg(false);
    const bool ok = dlg->Execute(choice, fileName);
    ui.Remove(id);
    return ok;
  }
  // Picks a source and confirms it.
  bool Pick(Vcl::Controls::TControl* (*button)(TDLG_Choice*)) {
    return Run([&](TDLG_Choice* f) {
      UiDriver::Check(button(f), true);
      UiDriver::Click(f->fcxBtn_OK);
    });
  }
  static Vcl::Controls::TControl* Second(TDLG_Choice* f) { return f->fcxRB_Tester2DB2; }
  static Vcl::Controls::TControl* Third(TDLG_Choice* f) { return f->fcxRB_File2DB; }
  // The file dialogs shown: save or open, and the name each proposed (or gave back).
  std::vector<std::string> FileDialogs() const {
    std::vector<std::string> out;
    // Message boxes and the form itself are in the same log and are filtered out here; a nonzero
    // flags value marks a save dialog.
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::Execute) out.push_back((e.flags ? "save " : "open ") + Text(e.text));
    return out;
  }

  std::string folder;
  std::string parsedBytes;
  std::optional<IniMap> parsed;
  // Starts at a value the dialog does not produce, so an Execute that sets nothing would be
  // noticed.
  int choice = -1;
  UnicodeString fileName;
};

TEST_F(ChoiceDialog, FirstUseTicksTheTesterAndGivesTheExchangeFile) {
  // If the texts were not loaded, the comparisons below could match empty strings with each other
  // and prove nothing.
  ASSERT_FALSE(T(300030125).empty()) << "the texts by id are loaded";
  ASSERT_TRUE(Run([&](TDLG_Choice* f) {
    EXPECT_EQ(Text(f->Caption()), T(700020201) + "QUORVATIX M");
    EXPECT_EQ(Text(f->fRE_Info->Text()), T(600020008));
    EXPECT_EQ(Text(f->fcxRB_Tester2DB2->Caption()), T(600020004));
    // The constructor ticks the second button, so this shows that Execute replaced that state
    // although nothing was stored.
    EXPECT_TRUE(f->fcxRB_Tester2DB1->Checked());
    EXPECT_FALSE(f->fcxRB_Tester2DB2->Checked());
    EXPECT_EQ(Text(f->FileName), Text(BTL::GetTempPathW()) + "QUORVATIX_M/QUORVATIX M.tvr");
    UiDriver::Click(f->fcxBtn_Help);
    UiDriver::PressKey(f, VK_F1);
    std::string png = tree.tmp().file("choice.png");
    EXPECT_TRUE(UiDriver::Grab(f, Uni(png)));
    UiDriver::Click(f->fcxBtn_OK);
  }));
  // The button's click comes first with the form's context, then F1 with 0.
  EXPECT_THAT(addIn->HelpContexts, ElementsAre(150000, 0));
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(fileName, QUORV_M::GetTempExchangeFileName(true));
  EXPECT_EQ(Setting("LastImportChoice"), "0");
  // The first source stores no file name, so the key may be missing or empty.
  EXPECT_THAT(Setting("LastChoiceFilePathName"), ::testing::AnyOf("-", ""));
  EXPECT_TRUE(FileDialogs().empty());
}

TEST_F(ChoiceDialog, PreselectsTheStoredChoiceAndProposesTheStoredFile) {
  struct Case {
    const char* stored;
    // The values 7 and -1 stand for settings outside the known range and must tick the first
    // source.
    int ticked;  // 0, 1, 2
  } cases[] = {{"1", 1}, {"2", 2}, {"7", 0}, {"-1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written anew in each pass because the run before stored 0 as the last choice.
    WriteSpecific(std::string("LastImportChoice=") + c.stored + "\r\nLastChoiceFilePathName=" + File("old.tvr") +
                  "\r\n");
    // Choice 0 leaves the stored file alone.
    EXPECT_TRUE(Run([&](TDLG_Choice* f) {
      EXPECT_EQ(f->fcxRB_Tester2DB1->Checked(), c.ticked == 0);
      EXPECT_EQ(f->fcxRB_Tester2DB2->Checked(), c.ticked == 1);
      EXPECT_EQ(f->fcxRB_File2DB->Checked(), c.ticked == 2);
      EXPECT_EQ(Text(f->FileName), File("old.tvr"));
      // Every pass confirms the first source, so no file dialog opens and no answer has to be
      // queued.
      UiDriver::Check(f->fcxRB_Tester2DB1, true);
      UiDriver::Click(f->fcxBtn_OK);
    }));
    EXPECT_EQ(Setting("LastImportChoice"), "0");
    EXPECT_EQ(Setting("LastChoiceFilePathName"), File("old.tvr"));
  }
}

TEST_F(ChoiceDialog, SaveAppendsTvrOnlyWhenTheNameHoldsNone) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"plain", "plain.tvr"}, {"dump.tvr.old", "dump.tvr.old"}, {"kept.tvr", "kept.tvr"},
               {"other.xml", "other.xml.tvr"}};
  // None of these files is created, so the overwrite question does not come up and one queued name
  // per pass is enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui.PushFile(Uni(File(c.typed)));
    ASSERT_TRUE(Pick(&Second));
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(Text(fileName), File(c.stored));
    EXPECT_EQ(Setting("LastImportChoice"), "1");
    EXPECT_EQ(Setting("LastChoiceFilePathName"), File(c.stored));
  }
}

TEST_F(ChoiceDialog, NoOnAnExistingFileAsksAgainAndACancelKeepsTheChoiceOnly) {
  WriteBytes(File("taken.tvr"), "x");
  WriteSpecific("LastChoiceFilePathName=" + File("before.tvr") + "\r\n");
  ui.PushFile(Uni(File("taken")));  // ".tvr" added: the file exists
  // The queue follows the loop in AskSaveFile: a name, No to overwriting, then cancel in the
  // second save dialog.
  ui.Push(Vcl::kIDNO);
  ui.Push(mrCancel);
  EXPECT_FALSE(Pick(&Second));
  EXPECT_THAT(Boxes(), ElementsAre(T(300002100) + File("taken.tvr") + T(300002101)));
  // The second save dialog proposes the name just chosen, under its title.
  EXPECT_THAT(FileDialogs(), ElementsAre("save " + File("taken"), "save " + File("taken.tvr")));
  // The last log entry is the second, cancelled save dialog, so the title is checked on the
  // repeat.
  EXPECT_EQ(ui.Log().back().caption, QUORV_M::Ci18n().GetString(300002000));
  // The source was stored when OK closed the form, before the file dialog was cancelled; the file
  // name below is still the earlier one.
  EXPECT_EQ(Setting("LastImportChoice"), "1");
  EXPECT_EQ(Setting("LastChoiceFilePathName"), File("before.tvr"));

  // Yes takes the existing file.
  ui.ClearLog();
  ui.PushFile(Uni(File("taken.tvr")));
  ui.Push(Vcl::kIDYES);
  ASSERT_TRUE(Pick(&Second));
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(Text(fileName), File("taken.tvr"));
  EXPECT_EQ(Setting("LastChoiceFilePathName"), File("taken.tvr"));
}

TEST_F(ChoiceDialog, OpenRepeatsUntilAnExistingFileOrACancel) {
  WriteBytes(File("tester.xml"), "<x/>");
  // Two names without a file send AskOpenFile round again; only the third ends the loop.
  ui.PushFile(Uni(File("missing.tvr")));
  ui.PushFile(Uni(File("gone.xml")));
  ui.PushFile(Uni(File("tester.xml")));
  ASSERT_TRUE(Pick(&Third));
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Text(fileName), File("tester.xml"));  // no extension added
  EXPECT_EQ(FileDialogs().size(), 3u);
  EXPECT_EQ(Setting("LastImportChoice"), "2");
  EXPECT_EQ(Setting("LastChoiceFilePathName"), File("tester.xml"));

  // The next use proposes that file; a missing name then a cancel ends with false.
  ui.ClearLog();
  ui.PushFile(Uni(File("missing.tvr")));
  ui.Push(mrCancel);
  EXPECT_FALSE(Run([&](TDLG_Choice* f) {
    EXPECT_TRUE(f->fcxRB_File2DB->Checked());
    UiDriver::Click(f->fcxBtn_OK);
  }));
  // A confirmed dialog is logged with the name it gave back, a cancelled one with the name it
  // proposed. Both are the missing file, since AskOpenFile keeps the last name for its next round.
  EXPECT_THAT(FileDialogs(), ElementsAre("open " + File("missing.tvr"), "open " + File("missing.tvr")));
  // The missing name reached the form's FileName but not the settings, which are written only
  // after a file is accepted.
  EXPECT_EQ(Setting("LastChoiceFilePathName"), File("tester.xml"));
}

TEST_F(ChoiceDialog, DoubleClicksTickAndConfirm) {
  WriteBytes(File("in.tvr"), "x");
  struct Case {
    const char* what;
    Vcl::Controls::TControl* (*control)(TDLG_Choice*);
    int choice;
  } cases[] = {
      {"label under the second button", [](TDLG_Choice* f) -> Vcl::Controls::TControl* { return f->Lbl_Tester2DB2; }, 1},
      {"third button", [](TDLG_Choice* f) -> Vcl::Controls::TControl* { return f->fcxRB_File2DB; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.PushFile(Uni(File("in.tvr")));
    ASSERT_TRUE(Run([&](TDLG_Choice* f) {
      Vcl::Controls::TControl* target = c.control(f);
      // A label has no window of its own, so its mouse events have to go to the group box that
      // contains it.
      const bool windowed = dynamic_cast<TWinControl*>(target) != nullptr;
      QWidget* w = windowed ? static_cast<TWinControl*>(target)->QtWidget() : f->GroupBox1->QtClientWidget();
      ASSERT_NE(w, nullptr);
      const QPoint in(10, target->Height() / 2);  // in the target
      // For the label at 30, 110 with height 39 the point is 10, 19 inside it and 40, 129 in the
      // group box. A radio button takes the inner point as it is.
      const QPoint at = windowed ? in : in + QPoint(target->Left(), target->Top());
      // A person's double click: a click, then the second press as a double click.
      UiDriver::ClickAt(target, in.x(), in.y());
      // The click before has ticked the source; this event only confirms.
      QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }));
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(Text(fileName), File("in.tvr"));
  }
}

TEST_F(ChoiceDialog, CancelAsksOnlyWithTheWarningOnAndStoresNothing) {
  for (bool warn : {false, true}) {
    SCOPED_TRACE(warn);
    WarnAfterCancel(warn);
    ui.ClearLog();
    bool stayedOnNo = false;
    EXPECT_FALSE(Run([&](TDLG_Choice* f) {
      UiDriver::Check(f->fcxRB_File2DB, true);
      // No has to leave the form open so that the second click can be answered with Yes. The
      // answers are queued one at a time, each just before its click.
      if (warn) {
        ui.Push(Vcl::kIDNO);
        UiDriver::Click(f->fcxBtn_Cancel);
        // Read while the form is still modal, since the later Yes sets the modal result.
        stayedOnNo = f->ModalResult() == mrNone;
        ui.Push(Vcl::kIDYES);
      }
      UiDriver::Click(f->fcxBtn_Cancel);
    }));
    EXPECT_EQ(stayedOnNo, warn);
    // Two questions with the warning on, one for the No and one for the Yes; none with it off.
    EXPECT_EQ(Boxes(), (warn ? std::vector<std::string>{T(300001100), T(300001100)} : std::vector<std::string>{}));
    // The script ticked the third source, so a 2 here would mean that a cancelled dialog had
    // stored it.
    EXPECT_NE(Setting("LastImportChoice"), "2");
    EXPECT_TRUE(FileDialogs().empty());
  }
  // The window's close box cancels without asking.
  ui.ClearLog();
  // The loop ended with the warning switched on, so the absence of a box shows that the close box
  // does not pass through the Cancel button's handler.
  EXPECT_FALSE(Run([&](TDLG_Choice* f) { UiDriver::CloseBySystemMenu(f); }));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
