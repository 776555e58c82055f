/*
 * Exercises the button row on a real form with an edit named EDT. The fixture's edit passes its
 * keys to its buttons, and a log object records the events as text, so one string comparison
 * checks which handlers ran, in what order and with which sender. Clicks and keys mostly go
 * through UiDriver, a few through direct calls. One test looks at grabbed pixels and one loads the
 * text repository from the source tree.
 */
#include "ui/controls/Btl_controlbuttons.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"
#include "ui/controls/Ctl_buttons.h"

namespace {

using BTL::AControlButtons;
using Vcl::UiDriver;

// Cuts this source file's path at the last "/ui/controls/" and appends the data folder, so the
// test depends on the path the compiler was given.
UnicodeString RepositoryFolder() {
  std::string here = __FILE__;
  return UnicodeString(System::UTF8String((here.substr(0, here.rfind("/ui/controls/")) + "/data/textrepo").c_str()));
}

// An edit that hands its keys to its buttons first, as the library's edits do.
class TButtonEdit : public TEdit {
 public:
  // The edit is still under construction when it passes itself on; the AControlButtons constructor
  // just stores the pointer.
  explicit TButtonEdit(TComponent* owner) : TEdit(owner), buttons(this) {}
  // As a member it is destroyed before the TEdit base, so it has dropped its button pointers by
  // the time the base destructor runs.
  AControlButtons buttons;

 protected:
  void KeyDown(WORD& key, TShiftState shift) override {
    buttons.KeyDown(key, shift);
    // A key set to 0 has been used by a button and must not reach the edit's own handling as well.
    if (key) TEdit::KeyDown(key, shift);
  }
};

// Each handler appends one word with a trailing space. Tests clear the string between steps, so a
// comparison covers one step.
struct Log : System::TObject {
  std::string s;
  bool veto = false;
  void Ellipsis(System::TObject* sender) { s += "ellipsis(" + Name(sender) + ") "; }
  void Open(System::TObject* sender) { s += "open(" + Name(sender) + ") "; }
  void Options(System::TObject* sender) { s += "options(" + Name(sender) + ") "; }
  void Clear(System::TObject* sender) { s += "clear(" + Name(sender) + ") "; }
  void Refresh(System::TObject*) { s += "refresh "; }
  void Ex(System::TObject* sender, EControlButton b, bool& doDefault) {
    s += "ex(" + Name(sender) + "," + std::to_string(int(b)) + ") ";
    // Leaves the flag alone unless the veto is on, so the button's action follows the "ex" entry
    // by default.
    if (veto) doDefault = false;
  }
  static std::string Name(System::TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? System::UTF8String(c->Name()).c_str() : "?";
  }
};

class ControlButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientWidth(320);
    form_.SetClientHeight(120);
    edit_ = new TButtonEdit(&form_);
    // The buttons derive their names from this one (EDT_B0 to EDT_B6), and the log shows it as the
    // sender.
    edit_->SetName(u"EDT");
    edit_->SetParent(&form_);
    edit_->SetBounds(10, 20, 100, 21);
    edit_->SetText(u"value");
  }
  AControlButtons& Buttons() { return edit_->buttons; }
  // Clear and refresh stay without handlers, so tests can observe their default actions or set a
  // handler later.
  void Wire() {
    Buttons().OnEllipsisClick = FPtr_ControlButtonClick(&log_, &Log::Ellipsis);
    Buttons().OnOpenClick = FPtr_ControlButtonClick(&log_, &Log::Open);
    Buttons().OnOptionsClick = FPtr_ControlButtonClick(&log_, &Log::Options);
  }
  TForm form_{nullptr};
  TButtonEdit* edit_ = nullptr;
  Log log_;
};

TEST_F(ControlButtons, ButtonsSitRightOfTheEdit) {
  // The edit is at 10, 20 and 100 wide. With a border the first button is at 10 + 100 + 1 = 111;
  // without one the offset is 2, giving 112. The low borderless edit shifts its buttons to 20 +
  // (17 - 21) / 2 = 18, while at height 25 they keep the edit's top.
  struct Case {
    TBorderStyle border;
    int height;
    TRect first, second;
  } cases[] = {
      {bsSingle, 21, Bounds(111, 20, 21, 21), Bounds(132, 20, 21, 21)},
      {bsSingle, 17, Bounds(111, 20, 21, 21), Bounds(132, 20, 21, 21)},
      {bsNone, 17, Bounds(112, 18, 21, 21), Bounds(133, 18, 21, 21)},  // centred on a low edit
      {bsNone, 25, Bounds(112, 20, 21, 21), Bounds(133, 20, 21, 21)},
  };
  for (const Case& c : cases) {
    edit_->SetBorderStyle(c.border);
    edit_->SetHeight(c.height);
    // From the second case on the buttons already exist, so this call shows that an unchanged set
    // is still placed anew.
    Buttons().setVisibleButtons(EControlButtons() << kCB_Ellipsis << kCB_Clear);
    ASSERT_NE(Buttons().Buttons[kCB_Ellipsis], nullptr);
    EXPECT_EQ(Buttons().Buttons[kCB_Ellipsis]->BoundsRect(), c.first) << c.border << " " << c.height;
    EXPECT_EQ(Buttons().Buttons[kCB_Clear]->BoundsRect(), c.second) << c.border << " " << c.height;
  }
  // They follow the edit when the owner passes its new bounds on.
  edit_->SetBounds(40, 60, 80, 21);
  edit_->SetBorderStyle(bsSingle);
  // TButtonEdit does not forward its SetBounds, so the test makes the call an owner would make.
  // The first button lands at 40 + 80 + 1 = 121.
  Buttons().SetButtonBounds(40, 60, 80, 21);
  EXPECT_EQ(Buttons().Buttons[kCB_Ellipsis]->BoundsRect(), Bounds(121, 60, 21, 21));
  EXPECT_EQ(Buttons().Buttons[kCB_Clear]->Parent(), &form_);
}

TEST_F(ControlButtons, CreatedNamedAndRemovedWithTheVisibleSet) {
  EControlButtons all;
  for (int i = kCB_Ellipsis; i <= kCB_Refresh; ++i) all << EControlButton(i);
  // No button exists yet: the text waits in Hints until the button is created. It is the one hint
  // set, so ShowHint is expected on this button alone.
  Buttons().setHint(kCB_Open, u"Open the file");
  Buttons().setVisibleButtons(all);
  for (int i = 0; i < 7; ++i) {
    TControl* b = Buttons().Buttons[i];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name(), u"EDT_B" + IntToStr(i));
    EXPECT_EQ(b->Owner(), edit_);
    EXPECT_EQ(b->Tag(), i);
    EXPECT_EQ(b->Caption(), i == kCB_Ellipsis ? u"..." : u"");
    EXPECT_EQ(b->ShowHint(), i == kCB_Open);
    auto* bit = dynamic_cast<TCTL_BitBtn*>(b);
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->Kind2(), EBitBtnKind::Icon);
    EXPECT_EQ(bit->Spacing(), 0);
  }
  EXPECT_EQ(dynamic_cast<TCTL_BitBtn*>(Buttons().Buttons[kCB_Refresh])->Icon(), BTL::EIcon::Refresh);
  EXPECT_EQ(Buttons().Buttons[kCB_Open]->Hint(), u"Open the file");

  int count = edit_->ComponentCount();
  // The button is taken out of a copy, because the full set is needed again below.
  EControlButtons withoutOpen = all;
  Buttons().setVisibleButtons(withoutOpen >> kCB_Open);
  EXPECT_EQ(Buttons().Buttons[kCB_Open], nullptr);
  // The removed button has to leave its owner's component list too, which also frees its name for
  // the button created next.
  EXPECT_EQ(edit_->ComponentCount(), count - 1);
  EXPECT_EQ(edit_->FindComponent(u"EDT_B2"), nullptr);
  Buttons().setVisibleButtons(all);
  ASSERT_NE(Buttons().Buttons[kCB_Open], nullptr);
  EXPECT_EQ(Buttons().Buttons[kCB_Open]->Name(), u"EDT_B2");
  EXPECT_EQ(edit_->FindComponent(u"EDT_B2"), Buttons().Buttons[kCB_Open]);
  // Hints set later reach the existing button.
  Buttons().setHint(kCB_Clear, u"Empty it");
  EXPECT_EQ(Buttons().Buttons[kCB_Clear]->Hint(), u"Empty it");
  EXPECT_TRUE(Buttons().Buttons[kCB_Clear]->ShowHint());
}

TEST_F(ControlButtons, TabOrdersFollowTheEditAndStateFollowsIt) {
  // Three more edits on the form make room for the tested edit at tab order 3, with its buttons
  // following from 4.
  for (int i = 0; i < 3; ++i) {
    auto* other = new TEdit(&form_);
    other->SetParent(&form_);
    other->SetTabOrder(0);
  }
  edit_->SetTabStop(true);
  edit_->SetTabOrder(3);
  // The field is assigned directly, without the setter, so that Loaded has to create the buttons
  // itself.
  Buttons().VisibleButtons = EControlButtons() << kCB_Ellipsis << kCB_Open << kCB_Refresh;
  Buttons().Loaded();
  EXPECT_EQ(edit_->TabOrder(), 3);
  EXPECT_EQ(dynamic_cast<TWinControl*>(Buttons().Buttons[kCB_Ellipsis])->TabOrder(), 4);
  EXPECT_EQ(dynamic_cast<TWinControl*>(Buttons().Buttons[kCB_Open])->TabOrder(), 5);
  EXPECT_EQ(dynamic_cast<TWinControl*>(Buttons().Buttons[kCB_Refresh])->TabOrder(), 6);

  edit_->SetTabStop(false);
  edit_->SetTabOrder(0);
  Buttons().SetButtonTabOrders();  // no tab stop: left alone
  // The edit has moved to 0, yet the button keeps 4, because the call returned before numbering
  // anything.
  EXPECT_EQ(dynamic_cast<TWinControl*>(Buttons().Buttons[kCB_Ellipsis])->TabOrder(), 4);

  edit_->SetEnabled(false);
  edit_->SetVisible(false);
  Buttons().UpdateButtons();
  for (TControl* b : Buttons().Buttons)
    if (b) {
      EXPECT_FALSE(b->Enabled());
      EXPECT_FALSE(b->Visible());
    }
}

TEST_F(ControlButtons, ShortcutKeysThroughRealKeyEvents) {
  Wire();
  // The four buttons that have a shortcut. F3 belongs to none of them, so its log must stay empty.
  Buttons().setVisibleButtons(EControlButtons() << kCB_Ellipsis << kCB_Clear << kCB_Open << kCB_Options);
  form_.Show();
  edit_->SetFocus();
  struct Case {
    WORD key;
    const char* log;
  } cases[] = {
      {VK_F2, "ellipsis(EDT) "},
      {VK_F4, "open(EDT) "},
      {VK_F5, "options(EDT) "},
      {VK_F3, ""},
  };
  for (const Case& c : cases) {
    log_.s.clear();
    UiDriver::PressKey(edit_, c.key, TShiftState() << ssCtrl);  // the shift state plays no part
    EXPECT_EQ(log_.s, c.log) << c.key;
  }
  // A disabled button does not answer its key.
  Buttons().Buttons[kCB_Ellipsis]->SetEnabled(false);
  log_.s.clear();
  UiDriver::PressKey(edit_, VK_F2);
  EXPECT_EQ(log_.s, "");

  // Delete with a clear handler: the handler runs and the key is used up (the text stays).
  Buttons().OnClearClick = FPtr_ControlButtonClick(&log_, &Log::Clear);
  // With the caret at the start, a Delete that reached the edit would remove the "v"; the
  // unchanged text below shows that the key was used up.
  edit_->SetSelStart(0);
  UiDriver::PressKey(edit_, VK_DELETE);
  EXPECT_EQ(log_.s, "clear(EDT) ");
  EXPECT_EQ(edit_->Text(), u"value");
  // Without a handler the edit is emptied.
  Buttons().OnClearClick = FPtr_ControlButtonClick();
  UiDriver::PressKey(edit_, VK_DELETE);
  EXPECT_EQ(edit_->Text(), u"");
  // The Qt widget behind the edit must be empty as well, not just the text the control reports.
  EXPECT_EQ(static_cast<QLineEdit*>(edit_->QtWidget())->text(), QString());

  // A read-only edit: no shortcut at all; Delete reaches the edit and changes nothing.
  edit_->SetText(u"kept");
  edit_->SetReadOnly(true);
  log_.s.clear();
  // F2 is left out: its button was disabled above, so its silence would say nothing about
  // read-only.
  for (WORD key : {WORD(VK_F4), WORD(VK_F5), WORD(VK_DELETE)}) UiDriver::PressKey(edit_, key);
  EXPECT_EQ(log_.s, "");
  EXPECT_EQ(edit_->Text(), u"kept");
}

TEST_F(ControlButtons, ClicksRunEventsDefaultsAndTheVeto) {
  Wire();
  Buttons().OnButtonClickEx = FPtr_ControlButtonClickEx(&log_, &Log::Ex);
  Buttons().setVisibleButtons(EControlButtons() << kCB_Ellipsis << kCB_Clear << kCB_Check << kCB_Refresh);
  form_.Show();
  UiDriver::Click(Buttons().Buttons[kCB_Ellipsis]);
  EXPECT_EQ(log_.s, "ex(EDT,0) ellipsis(EDT) ");
  log_.s.clear();
  UiDriver::Click(Buttons().Buttons[kCB_Check]);
  // The check button, number 5, has no event or default action, so the Ex entry stands alone.
  EXPECT_EQ(log_.s, "ex(EDT,5) ");
  UiDriver::Click(Buttons().Buttons[kCB_Clear]);  // no clear handler: the edit is emptied
  EXPECT_EQ(edit_->Text(), u"");

  // The veto: no event, no default action.
  edit_->SetText(u"stays");
  log_.veto = true;
  log_.s.clear();
  // Refresh gets a handler now, so its absence from the log is due to the veto.
  Buttons().OnRefreshClick = FPtr_ControlButtonClick(&log_, &Log::Refresh);
  for (EControlButton b : {kCB_Ellipsis, kCB_Clear, kCB_Refresh}) UiDriver::Click(Buttons().Buttons[b]);
  EXPECT_EQ(log_.s, "ex(EDT,0) ex(EDT,1) ex(EDT,6) ");
  EXPECT_EQ(edit_->Text(), u"stays");

  // A disabled control ignores its buttons' clicks; the shortcuts' actions do not look.
  log_.veto = false;
  log_.s.clear();
  edit_->SetEnabled(false);
  Buttons().DoButtonClick(Buttons().Buttons[kCB_Refresh]);
  EXPECT_EQ(log_.s, "");
  Buttons().DoRefreshClick();
  EXPECT_EQ(log_.s, "refresh ");
}

TEST_F(ControlButtons, AGrabbedFormShowsTheIconsBesideTheEdit) {
  EControlButtons all;
  for (int i = kCB_Ellipsis; i <= kCB_Refresh; ++i) all << EControlButton(i);
  Buttons().setVisibleButtons(all);
  form_.Show();
  // Handles pending events before the picture is taken.
  Application->ProcessMessages();
  QxTest::TempDir dir;
  const std::string file = dir.file("buttons.png");
  ASSERT_TRUE(UiDriver::Grab(&form_, UnicodeString(file.c_str())));
  QImage img = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  // Each icon button shows its glyph's most frequent ink colour inside its bounds.
  for (int i = kCB_Clear; i <= kCB_Refresh; ++i) {
    TControl* b = Buttons().Buttons[i];
    TBitmap glyph;
    BTL::LoadIconFromResource(&glyph, dynamic_cast<TCTL_BitBtn*>(b)->Icon());
    const QImage g = glyph.Image().convertToFormat(QImage::Format_RGB32);
    // The bottom left pixel is taken as the glyph's background colour and left out of the ink
    // count.
    const QRgb key = g.pixel(0, g.height() - 1);
    std::map<QRgb, int> inks;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        if (g.pixel(x, y) != key) ++inks[g.pixel(x, y)];
    auto ink = std::max_element(inks.begin(), inks.end(), [](auto& a, auto& c) { return a.second < c.second; });
    int shown = 0;
    for (int y = b->Top(); y < b->Top() + b->Height(); ++y)
      for (int x = b->Left(); x < b->Left() + b->Width(); ++x) shown += img.pixel(x, y) == ink->first;
    // More than half of the glyph's count of that ink must appear inside the button, so a partial
    // loss is tolerated: the button is 21 x 21, the counted glyph area 24 x 24.
    EXPECT_GT(shown, ink->second / 2) << i;
  }
}

TEST_F(ControlButtons, DefaultDbHintsComeFromTheTextRepository) {
  // Needs a state with no repository loaded, so a test that loads one has to unload it again.
  Buttons().SetDefaultDbHints();  // no repository: nothing
  EXPECT_EQ(Buttons().getHint(kCB_Ellipsis), u"");
  ASSERT_TRUE(TVR_IDS::Load(RepositoryFolder(), u"en"));
  Buttons().SetDefaultDbHints();
  // Unloading before the checks shows that the hints remain usable without the repository.
  TVR_IDS::Unload();
  EXPECT_EQ(Buttons().getHint(kCB_Ellipsis), u"Select");
  EXPECT_EQ(Buttons().getHint(kCB_Clear), u"Clear");
  EXPECT_EQ(Buttons().getHint(kCB_Open), u"Open");
  EXPECT_EQ(Buttons().getHint(kCB_Refresh), u"Refresh");
  // SetDefaultDbHints fills four hints, and options is not among them.
  EXPECT_EQ(Buttons().getHint(kCB_Options), u"");
  // The button is created after the hints were filled, so it takes its text from Hints, and the
  // non-empty text turns ShowHint on.
  Buttons().setVisibleButtons(EControlButtons() << kCB_Refresh);
  EXPECT_EQ(Buttons().Buttons[kCB_Refresh]->Hint(), u"Refresh");
  EXPECT_TRUE(Buttons().Buttons[kCB_Refresh]->ShowHint());
}

}  // namespace
