/*
 * Opens the add-in's settings dialog the way a user would and checks what reaches the ini file and
 * what the dialog then shows. Each test hands Run a lambda that works on the live dialog and
 * closes it by OK or Cancel; the file is read afterwards as raw bytes. Many tests first write a
 * small ini file of their own, so the dialog starts from known settings. The rest cover tab
 * visibility, list contents, owner drawing, help contexts and wheel scrolling.
 */
#include "addin/Qm_dlg_settings.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "addin/Qm_i18n.h"
#include "addin/Qm_testhost.h"
#include "host/records/Qhro_database.h"
#include "platform/win/Win_keys.h"

namespace {

using namespace QxTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Vcl::UiDriver;

class SettingsDialog : public AddInShellTest {
 protected:
  // The base fixture supplies the tree, ui and addIn that the tests use; Start has to come before
  // a test opens the dialog.
  void SetUp() override { Start(); }
  static constexpr const char* kIni = "Suite/UserData/Ini/quorvatix_m.ini";
  void WriteIni(const std::string& content) { tree.Write(kIni, content); }
  // The bytes come back undecoded, so expectations spell out CR LF and write an umlaut as one
  // byte, such as \xFC.
  std::string Ini() const { return ReadBytes(tree.tmp().file(kIni)); }
  static std::string T(int id) { return Text(QUORV_M::Ci18n().GetString(id)); }

  // Runs Execute; act runs while the dialog is modal and closes it.
  bool Run(int page, bool standardOnly, const std::function<void(TDLG_Settings*)>& act) {
    // The handler has to be registered before Execute, which does not return until the dialog is
    // closed. If act neither confirms nor cancels, Run stays stuck here.
    const int id = ui.OnModal(u"TDLG_Settings", [&](TCustomForm* f) { act(static_cast<TDLG_Settings*>(f)); });
    AWE::GAuto_FormPtr<TDLG_Settings> dlg(false);
    const bool ok = dlg->Execute(page, standardOnly);
    // The handler refers to act by reference. Removing it keeps a second Run in the same test from
    // calling the first one's lambda.
    ui.Remove(id);
    return ok;
  }
  // The page a control lies on becomes the active one (a user clicks its tab).
  static void Reveal(TDLG_Settings* f, TControl* c) {
    // Climbs from the control itself to the form and activates the tab sheet met on the way; a
    // control outside the tabs changes nothing.
    for (TControl* p = c; p; p = p->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(p)) f->PageControl1->SetActivePage(sheet);
  }
  static void Ok(TDLG_Settings* f) { UiDriver::Click(f->fcxBtn_OK); }
  static void Cancel(TDLG_Settings* f) { UiDriver::Click(f->fcxBtn_Cancel); }
  static void PickRadio(TRadioGroup* group, int index) {
    // The radio items are hit by position: a few pixels inside the item's left edge and halfway
    // down its rectangle.
    const TRect r = group->ItemRect(index);
    UiDriver::ClickAt(group, r.Left + 4, (r.Top + r.Bottom) / 2);
  }
};

// One row per binding: what the user does, the line the file then holds.
enum class Act { Check, Uncheck, Pick, PickText, Radio, Type };
// Pick and Radio use index, PickText and Type use value, and the two check acts use neither. The
// line is given without its line breaks, in the file's single-byte encoding.
struct Binding {
  const char16_t* control;
  Act act;
  int index;
  const char16_t* value;
  const char* line;
};
// Index 1 in both fComA and fComB is no clash, because the two lists are ordered differently: "ID"
// is item 0 of the first and item 1 of the second. The literal is split after \xFC because the
// following f would otherwise be read as another hex digit. Edit6 is typed with blanks around it
// and expected without them.
const Binding kBindings[] = {
    {u"fcxCB_ShowChoiceDLG", Act::Uncheck, 0, nullptr, "ShowChoiceDLG=0"},
    {u"fcxCB_AddGeneralTest", Act::Uncheck, 0, nullptr, "AddGeneralTest=0"},
    {u"fcxCB_ImportPInst_NewLine", Act::Uncheck, 0, nullptr, "ImportPInst_NewLine=0"},
    {u"fcxCB_ImportEI_UpdateDetails", Act::Uncheck, 0, nullptr, "ImportEI_UpdateDetails=0"},
    {u"fcxCB_machineFilter", Act::Check, 0, nullptr, "Display machine filter=1"},
    {u"fcxCheckBoxMeasurementFilter", Act::Check, 0, nullptr, "Measurement filter=1"},
    {u"fCB_TaskKind", Act::PickText, 0, u"Pr\u00FCfung nach \u00C4nderung", "TaskKind=Pr\xFC" "fung nach \xC4nderung"},
    {u"fRG_AssortBeforExport", Act::Radio, 1, nullptr, "Befor Export assort objekt of tree=1"},
    {u"fRG_ExportSequence", Act::Radio, 0, nullptr, "Export sequences=0"},
    {u"fCB_ExportFacilityPart", Act::Check, 0, nullptr, "Export part of facility=1"},
    {u"fComA", Act::Pick, 1, nullptr, "Import-Export no as=1"},
    {u"fComB", Act::Pick, 1, nullptr, "Import-Export name as=1"},
    {u"fME_EndSleepTimeBetweenLines", Act::Type, 0, u"300", "SendSleepTimeBetweenLines=300"},
    {u"fCB_DisplayAddToHistory", Act::Uncheck, 0, nullptr,
     "Display query for adding exported installation to history=0"},
    {u"fCB_StandardParameter", Act::Check, 0, nullptr, "Missing parameter=1"},
    {u"MaskEdit2", Act::Type, 0, u"40", "RCD nominal current=40"},
    {u"MaskEdit1", Act::Type, 0, u"100", "RCD nominal fault current=100"},
    {u"ComboBox1", Act::PickText, 0, u"B+", "RCD type=B+"},
    {u"ComboBox2", Act::PickText, 0, u"RCBO", "RCD characteristic=RCBO"},
    {u"ComboBox3", Act::PickText, 0, u"gL/gG <0.4s", "Circuit characteristic=gL/gG <0.4s"},
    {u"MaskEdit4", Act::Type, 0, u"5", "Circuit nb. of conduction=5"},
    {u"MaskEdit3", Act::Type, 0, u"32", "Circuit nominal current=32"},
    {u"MaskEdit5", Act::Type, 0, u"25", "Circuit cross section=25"},
    {u"Edit6", Act::Type, 0, u" NYY-J ", "Circuit type of conduction=NYY-J"},
    {u"Edit8", Act::Type, 0, u"H07RN-F", "Equ. type of conduction=H07RN-F"},
    {u"MaskEdit6", Act::Type, 0, u"4", "Equ. nb. of conduction=4"},
    {u"MaskEdit7", Act::Type, 0, u"16", "Equ. cross section=16"},
};

// Works in two passes: the first sets all the bindings in one dialog and confirms, the second
// opens a new dialog and compares its controls with the same table. A binding that is written but
// not read back, or the reverse, fails in one of them.
TEST_F(SettingsDialog, EveryBindingRoundTripsThroughTheFile) {
  ASSERT_TRUE(Run(1, false, [&](TDLG_Settings* f) {
    for (const Binding& b : kBindings) {
      TControl* c = UiDriver::Find(f, b.control);
      // The driver acts on the control as a user would, so its page has to be in front first. The
      // second pass merely reads properties and does without this.
      Reveal(f, c);
      switch (b.act) {
        case Act::Check: UiDriver::Check(c, true); break;
        case Act::Uncheck: UiDriver::Check(c, false); break;
        case Act::Pick: UiDriver::Select(c, b.index); break;
        case Act::PickText: UiDriver::Select(c, UnicodeString(b.value)); break;
        case Act::Radio: PickRadio(static_cast<TRadioGroup*>(c), b.index); break;
        case Act::Type: UiDriver::Type(c, b.value); break;
      }
    }
    Ok(f);
  }));
  const std::string ini = Ini();
  // The line breaks on both sides make this a whole-line match. Without them "RCD nominal
  // current=40" would also be found in a line ending in 400, and a key could match the tail of a
  // longer one.
  for (const Binding& b : kBindings) EXPECT_THAT(ini, HasSubstr(std::string("\r\n") + b.line + "\r\n")) << b.line;

  // Shown again as set.
  Run(0, false, [&](TDLG_Settings* f) {
    for (const Binding& b : kBindings) {
      TControl* c = UiDriver::Find(f, b.control);
      const std::string what = Text(b.control);
      switch (b.act) {
        case Act::Check: EXPECT_TRUE(static_cast<TCheckBox*>(c)->Checked()) << what; break;
        case Act::Uncheck: EXPECT_FALSE(static_cast<TCheckBox*>(c)->Checked()) << what; break;
        case Act::Pick: EXPECT_EQ(static_cast<TComboBox*>(c)->ItemIndex(), b.index) << what; break;
        case Act::PickText: EXPECT_EQ(Text(static_cast<TComboBox*>(c)->Text()), Text(b.value)) << what; break;
        case Act::Radio: EXPECT_EQ(static_cast<TRadioGroup*>(c)->ItemIndex(), b.index) << what; break;
        // A mask edit pads its text with blanks and Edit6 was typed with some, so both sides are
        // trimmed before comparing.
        case Act::Type: EXPECT_EQ(Text(Trim(c->Text())), Text(Trim(b.value))) << what; break;
      }
    }
    // The fCB_StandardParameter row stored "Missing parameter=1", the setting that brings up the
    // fourth tab.
    EXPECT_TRUE(f->TabSheet4->TabVisible());
    Cancel(f);
  });
}

TEST_F(SettingsDialog, TheSameMappingTwiceIsRefusedOnce) {
  // Starts as true so that the check after Run fails if the lambda never gets as far as the first
  // OK.
  bool closed = true;
  std::vector<std::string> boxes;
  EXPECT_TRUE(Run(0, false, [&](TDLG_Settings* f) {
    // Item 0 here and item 1 in the other list are both "ID", which the two asserts confirm before
    // the clash is tried.
    UiDriver::Select(f->fComA, 0);
    UiDriver::Select(f->fComB, 1);
    ASSERT_EQ(Text(f->fComA->Text()), "ID");
    ASSERT_EQ(Text(f->fComB->Text()), "ID");
    Ok(f);
    // A modal result still at mrNone means the refused OK left the dialog open.
    closed = f->ModalResult() != mrNone;
    // Taken before the second OK, so the list holds just the messages of the first attempt. The
    // refusal has also set fComB back to item 0, which lets the second OK through.
    boxes = Boxes();
    EXPECT_EQ(f->fComB->ItemIndex(), 0);
    Ok(f);
  }));
  EXPECT_FALSE(closed);
  EXPECT_THAT(boxes, ElementsAre(T(700020244)));
  EXPECT_THAT(Ini(), HasSubstr("\r\nImport-Export name as=0\r\n"));
}

TEST_F(SettingsDialog, AnEmptySleepTimeIsWrittenAs150) {
  // The version line matters: a file marked with an older version has settings rewritten on
  // opening, as the test with version 9 shows.
  WriteIni("[SPECIFIC]\r\nIniFile_Version=11\r\nSendSleepTimeBetweenLines=300\r\n");
  EXPECT_TRUE(Run(2, false, [&](TDLG_Settings* f) {
    EXPECT_EQ(Text(f->fME_EndSleepTimeBetweenLines->Text()), "300");
    EXPECT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("settings_export.png")));
    UiDriver::Type(f->fME_EndSleepTimeBetweenLines, u"");  // selects all
    UiDriver::PressKey(f->fME_EndSleepTimeBetweenLines, VK_DELETE);
    EXPECT_EQ(Text(f->fME_EndSleepTimeBetweenLines->Text()), "");
    Ok(f);
  }));
  // An emptied field is stored as 150, neither as an empty value nor as the 300 that was there
  // before.
  EXPECT_THAT(Ini(), HasSubstr("\r\nSendSleepTimeBetweenLines=150\r\n"));
}

TEST_F(SettingsDialog, CancelWritesOnlyThePortDefaults) {
  // A complete file of the current layout; its port is gone.
  WriteIni("[COMMUNICATION]\r\nUsed port=9\r\nUsed port type=gone\r\n");
  { QUORV_M::CIniFile ini; ini.Store(); }
  // Read after Store has filled in the remaining settings, so the final comparison can cover the
  // whole file byte by byte.
  const std::string before = Ini();
  // Guards the replacements below: std::string::replace throws when find has returned npos.
  ASSERT_THAT(before, HasSubstr("\r\nUsed port=9\r\n"));
  EXPECT_FALSE(Run(1, false, [&](TDLG_Settings* f) {
    // A change that has to be lost on Cancel; if it were written, the comparison of the whole file
    // would fail.
    UiDriver::Check(f->fcxCB_ShowChoiceDLG, false);
    Cancel(f);
  }));
  std::string expected = before;
  // The counts are the lengths of the searched texts: "Used port=9" has 11 characters and "Used
  // port type=gone" has 19. The equals sign in the first keeps it from matching the port type
  // line.
  expected.replace(expected.find("Used port=9"), 11, "Used port=-1");
  expected.replace(expected.find("Used port type=gone"), 19, "Used port type=");
  EXPECT_EQ(Ini(), expected);
}

TEST_F(SettingsDialog, CancelOnAnOlderFileLeavesWhatTheVersionRuleWrote) {
  // Version 9 is below the current 11. Opening the dialog raises the version and replaces the task
  // kind "Mine", while ShowChoiceDLG keeps its 1. Cancel drops the unchecked box but does not take
  // those earlier writes back.
  WriteIni("[SPECIFIC]\r\nIniFile_Version=9\r\nTaskKind=Mine\r\nShowChoiceDLG=1\r\n");
  EXPECT_FALSE(Run(1, false, [&](TDLG_Settings* f) {
    UiDriver::Check(f->fcxCB_ShowChoiceDLG, false);
    Cancel(f);
  }));
  const std::string ini = Ini();
  EXPECT_THAT(ini, HasSubstr("\r\nIniFile_Version=11\r\n"));
  EXPECT_THAT(ini, HasSubstr("\r\nTaskKind=Wiederkehrende Pr\xFC" "fung\r\n"));
  EXPECT_THAT(ini, HasSubstr("\r\nShowChoiceDLG=1\r\n"));
  EXPECT_THAT(ini, HasSubstr("\r\nUsed port=-1\r\n"));
}

TEST_F(SettingsDialog, StandardOnlyShowsTheStandardParameterTabAlone) {
  // The tabs are listed in the order TabSheet1 to TabSheet4. The fourth follows missingParameter,
  // the other three disappear with standardOnly. With both in play, the requested page 0 gives way
  // to sheet 3, the one left visible.
  struct Case {
    bool missingParameter, standardOnly;
    int page;
    bool tabs[4];
    int active;  // page index
  } cases[] = {
      {true, true, 0, {false, false, false, true}, 3},
      {false, true, 0, {false, false, false, false}, -1},
      {false, false, 2, {true, true, true, false}, 2},
      {true, false, 1, {true, true, true, true}, 1},
  };
  for (const Case& c : cases) {
    WriteIni(std::string("[SPECIFIC]\r\nIniFile_Version=11\r\nMissing parameter=") + (c.missingParameter ? "1" : "0") +
             "\r\n");
    Run(c.page, c.standardOnly, [&](TDLG_Settings* f) {
      TTabSheet* sheets[] = {f->TabSheet1, f->TabSheet2, f->TabSheet3, f->TabSheet4};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(sheets[i]->TabVisible(), c.tabs[i]) << i << " " << c.standardOnly;
      // An active value of -1 marks the case in which no tab is visible, so there is no page to
      // compare or grab.
      if (c.active >= 0) {
        EXPECT_EQ(f->PageControl1->ActivePage(), sheets[c.active]) << c.standardOnly;
        EXPECT_TRUE(Vcl::UiDriver::Grab(f, tree.tmp().ufile("settings.png")));
      }
      Cancel(f);
    });
  }
}

TEST_F(SettingsDialog, TaskKindsOfCategoryOneStayOut) {
  // The two rows are added before the dialog opens, since it fills its list from this table.
  // "Special" has category 1 and must not be listed; "Acceptance" has category 2 and comes last.
  QHRO::AwCDatabase db(0);
  ASSERT_TRUE(db.ExecSQL(u"INSERT INTO EI_TASK_KIND (K_ID, F_DSGN, F_CATEGORY) VALUES (9000001, 'Special', 1)", true));
  ASSERT_TRUE(db.ExecSQL(u"INSERT INTO EI_TASK_KIND (K_ID, F_DSGN, F_CATEGORY) VALUES (9000002, 'Acceptance', 2)", true));
  struct Case {
    const char* stored;
    int selected;
    const char* written;
  } cases[] = {
      // The default task kind is of category 1: the first one shown is taken.
      {nullptr, 0, "TaskKind=Erstpr\xFC" "fung"},
      {"Acceptance", 3, "TaskKind=Acceptance"},
      {"Special", 0, "TaskKind=Erstpr\xFC" "fung"},
  };
  // "Acceptance" is stored and found at index 3, so OK writes it again. "Special" is stored but
  // not listed, so the selection falls to index 0 and OK replaces it in the file with the first
  // item.
  for (const Case& c : cases) {
    WriteIni(std::string("[SPECIFIC]\r\nIniFile_Version=11\r\n") + (c.stored ? std::string("TaskKind=") + c.stored + "\r\n" : ""));
    EXPECT_TRUE(Run(1, false, [&](TDLG_Settings* f) {
      std::vector<std::string> items;
      for (int i = 0; i < f->fCB_TaskKind->Items()->Count(); ++i) items.push_back(Text(f->fCB_TaskKind->Items()->Strings(i)));
      // Text yields UTF-8, so the umlaut takes two bytes here, whereas the file expectations above
      // have it as the single byte \xFC.
      EXPECT_THAT(items, ElementsAre("Erstpr\xC3\xBC" "fung", "Pr\xC3\xBC" "fung nach \xC3\x84nderung",
                                     "Pr\xC3\xBC" "fung nach Instandsetzung", "Acceptance"));
      EXPECT_EQ(f->fCB_TaskKind->ItemIndex(), c.selected);
      Ok(f);
    }));
    EXPECT_THAT(Ini(), HasSubstr(std::string("\r\n") + c.written + "\r\n"));
  }
}

// "B - MI" is not in the list, so the combo box has no selection, yet OK must write the stored
// text back instead of an empty one.
TEST_F(SettingsDialog, AStoredTextThatIsNoItemSurvivesOk) {
  WriteIni("[SPECIFIC]\r\nIniFile_Version=11\r\nMissing parameter=1\r\nRCD type=B - MI\r\nCircuit cross section=1.5\r\n");
  EXPECT_TRUE(Run(0, true, [&](TDLG_Settings* f) {
    EXPECT_EQ(f->ComboBox1->ItemIndex(), -1);
    // These edits show values right-aligned in four characters: "1.5" gets one blank in front and
    // "3" gets three. The file receives them without the blanks. The 3 is a default, as the file
    // written above has no such key.
    EXPECT_EQ(Text(f->MaskEdit5->Text()), " 1.5");
    EXPECT_EQ(Text(f->MaskEdit4->Text()), "   3");
    Ok(f);
  }));
  EXPECT_THAT(Ini(), HasSubstr("\r\nRCD type=B - MI\r\n"));
  EXPECT_THAT(Ini(), HasSubstr("\r\nCircuit cross section=1.5\r\n"));
  EXPECT_THAT(Ini(), HasSubstr("\r\nCircuit nb. of conduction=3\r\n"));
}

// Counts the drawing of a combo box's field and paints it in one colour.
struct FieldPainter : System::TObject {
  static constexpr Vcl::Graphics::TColor kColor = Vcl::Graphics::TColor(0x2080F0);
  void Draw(Vcl::Controls::TWinControl* control, int index, const TRect& rect, Vcl::Stdctrls::TOwnerDrawState state) {
    // Owner drawing is also requested for the rows of the dropped-down list; those calls lack
    // odComboBoxEdit and are not counted.
    if (!state.Contains(Vcl::Stdctrls::odComboBoxEdit)) return;
    ++fields;
    lastIndex = index;
    Vcl::Graphics::TCanvas* c = static_cast<TComboBox*>(control)->Canvas();
    c->Brush()->SetColor(kColor);
    c->FillRect(rect);
  }
  int fields = 0;
  // Differs from -1, the index of an empty selection, so a handler that was never called cannot
  // pass for one that drew an unselected box.
  int lastIndex = -2;
};

// The three lists of the standard parameters are owner-drawn: the grabbed dialog shows each
// one's item drawn through the item drawing (the default drawing, or a handler's).
TEST_F(SettingsDialog, TheStandardParameterListsAreOwnerDrawnInTheGrab) {
  // The three texts are items of their lists, so each box has a selection and therefore something
  // to draw.
  WriteIni("[SPECIFIC]\r\nIniFile_Version=11\r\nMissing parameter=1\r\nRCD type=B+\r\n"
           "RCD characteristic=RCBO\r\nCircuit characteristic=gL/gG <5s\r\n");
  FieldPainter painter;
  Run(0, true, [&](TDLG_Settings* f) {
    TComboBox* boxes[] = {f->ComboBox1, f->ComboBox2, f->ComboBox3};
    auto fieldOf = [&](TComboBox* box, const QImage& image) {
      // The left half of the box's field, clear of the frame, in the grab's coordinates.
      const QPoint at = box->QtWidget()->mapTo(f->QtWidget(), QPoint(0, 0));
      // Starts 4 pixels in and 5 down and takes 10 off the height, leaving 5 free at the bottom.
      // Half the width also keeps the drop-down button out.
      return image.copy(at.x() + 4, at.y() + 5, box->Width() / 2, box->Height() - 10);
    };
    const std::string file = tree.tmp().file("settings_owner_drawn.png");
    ASSERT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("settings_owner_drawn.png")));
    // Loaded into memory now, because the second grab below overwrites the same file.
    const QImage plain(QString::fromStdString(file));
    ASSERT_FALSE(plain.isNull());
    for (TComboBox* box : boxes) {
      EXPECT_EQ(box->Style(), csOwnerDrawFixed);
      ASSERT_GE(box->ItemIndex(), 0) << Text(box->Name());
      // The default drawing: the item's text, dark on the window colour.
      const QImage field = fieldOf(box, plain);
      // Counts pixels darker than half lightness. More than five are asked for, so a few stray
      // ones do not pass for text while the exact shapes of the letters do not matter.
      int ink = 0;
      for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x) ink += field.pixelColor(x, y).lightness() < 128;
      EXPECT_GT(ink, 5) << Text(box->Name());
    }
    // A handler on the second box: called for its field, its colour in the grab.
    f->ComboBox2->SetOnDrawItem(Vcl::Stdctrls::TDrawItemEvent(&painter, &FieldPainter::Draw));
    ASSERT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("settings_owner_drawn.png")));
    const QImage drawn(QString::fromStdString(file));
    EXPECT_GE(painter.fields, 1);
    EXPECT_EQ(painter.lastIndex, f->ComboBox2->ItemIndex());
    const QImage field = fieldOf(f->ComboBox2, drawn);
    // One pixel in the middle is enough, as the handler fills the field evenly. The colour goes
    // through ToQColor because TColor and QColor order their channels differently.
    EXPECT_EQ(field.pixelColor(field.width() / 2, field.height() / 2), Vcl::Graphics::ToQColor(FieldPainter::kColor));
    f->ComboBox2->SetOnDrawItem(Vcl::Stdctrls::TDrawItemEvent());
    Cancel(f);
  });
}

TEST_F(SettingsDialog, HelpFollowsThePageAndF1AsksWithoutContext) {
  Run(0, false, [&](TDLG_Settings* f) {
    EXPECT_EQ(Text(f->Caption()), T(700020198) + " - QUORVATIX M");
    UiDriver::Click(f->fcxBtn_Help);
    f->PageControl1->SetActivePage(f->TabSheet2);
    // Setting the active page from code does not raise the change event in the VCL, so the handler
    // that updates the help context is called by hand.
    f->PageControl1Change(f->PageControl1);
    UiDriver::Click(f->fcxBtn_Help);
    f->PageControl1->SetActivePage(f->TabSheet3);
    f->PageControl1Change(f->PageControl1);
    f->PageControl1->SetActivePage(f->TabSheet4);
    f->PageControl1Change(f->PageControl1);
    UiDriver::Click(f->fcxBtn_Help);
    UiDriver::PressKey(f, VK_F1);
    Cancel(f);
  });
  // In order: the click on the page first shown, on TabSheet2 and on TabSheet4, then F1, which
  // asks with 0 even though a page with a context is in front. TabSheet3 is passed through without
  // a click and adds no entry.
  EXPECT_EQ(addIn->HelpContexts, (std::vector<int>{300000, 300010, 300020, 0}));
}

TEST_F(SettingsDialog, TheWheelOverTheStandardParametersScrollsByThree) {
  WriteIni("[SPECIFIC]\r\nIniFile_Version=11\r\nMissing parameter=1\r\n");
  Run(0, true, [&](TDLG_Settings* f) {
    Vcl::Forms::TScrollBox* box = f->ScrollBox;
    // Without a visible scroll bar the contents would fit and the wheel would have nothing to
    // move.
    ASSERT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(UiDriver::Grab(f, tree.tmp().ufile("settings_standard.png")));
    const int top = f->MaskEdit7->Top();
    // A delta of 120 is one wheel notch, negative towards the user. It moves the position from 0
    // to 3 and shifts the controls up by the same 3.
    UiDriver::Wheel(box, -120);
    EXPECT_EQ(box->VertScrollBar()->Position(), 3);
    EXPECT_EQ(f->MaskEdit7->Top(), top - 3);
    // Two notches back from position 3 stop at 0, the start of the range.
    UiDriver::Wheel(box, 240);
    EXPECT_EQ(box->VertScrollBar()->Position(), 0);
    // Over a combo box without the focus the box scrolls, the selection stays.
    const int rcdType = f->ComboBox1->ItemIndex();
    UiDriver::Wheel(f->ComboBox1, -120);
    EXPECT_EQ(f->ComboBox1->ItemIndex(), rcdType);
    EXPECT_EQ(box->VertScrollBar()->Position(), 3);
    // A click on an empty mask edit puts the caret in front.
    UiDriver::Type(f->MaskEdit2, u"");
    UiDriver::PressKey(f->MaskEdit2, VK_DELETE);
    // Puts the caret away from the front first, so that the 0 expected after the click can come
    // from the click alone.
    f->MaskEdit2->SetSelStart(3);
    UiDriver::Click(f->MaskEdit2);
    EXPECT_EQ(f->MaskEdit2->SelStart(), 0);
    Cancel(f);
  });
}

}  // namespace
