/*
 * Drives group box, radio button, combo box, mask edit and localizer through code and simulated
 * user input, checking values, Qt state and the order of events. The fixture holds one form and
 * one event recorder; each widget test adds controls to the form, and those about events hook the
 * recorder's handlers and compare the recorded string. That string only grows, so a test clears it
 * before a phase whose events it wants to see alone. The localizer test needs no form and works on
 * files in a temporary directory.
 */
#include "platform/dx/Dx_editors.h"

#include <QRadioButton>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using System::Classes::TNotifyEvent;
using Vcl::UiDriver;

// Appends a word per event to a single string, so one comparison shows which events fired, how
// often and in what order.
struct DxEditorEvents : System::TObject {
  std::string s;
  void Change(System::TObject*) { s += "change "; }
  void Click(System::TObject* sender) { s += "click:" + static_cast<Vcl::Controls::TControl*>(sender)->Name().ToUtf8() + " "; }
  void DblClick(System::TObject* sender) {
    s += "dbl:" + static_cast<Vcl::Controls::TControl*>(sender)->Name().ToUtf8() + " ";
  }
  void KeyPress(System::TObject*, System::WideChar& key) { s += "press:" + std::string(1, char(key)) + " "; }
  void KeyUp(System::TObject*, WORD& key, System::Classes::TShiftState) { s += "up:" + std::to_string(key) + " "; }
};

class DxEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetName(u"DxForm");
    form_.SetClientWidth(320);
    form_.SetClientHeight(220);
  }
  void TearDown() override { form_.Hide(); }
  template <class T>
  T* Add(Vcl::Controls::TWinControl* parent, const char16_t* name, int left, int top) {
    // The form is passed as owner and frees the control later, so tests keep bare pointers and
    // must not delete them.
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetParent(parent);
    c->SetLeft(left);
    c->SetTop(top);
    return c;
  }
  Vcl::Forms::TForm form_{nullptr};
  DxEditorEvents ev_;
};

TEST_F(DxEditors, RadioButtonsInAGroupBoxAreOneGroupAndADoubleClickTicksThenReports) {
  auto* group = Add<Cxgroupbox::TcxGroupBox>(&form_, u"GroupBox1", 8, 8);
  group->SetCaption(u"Source");
  group->SetBounds(8, 8, 200, 110);
  auto* a = Add<Cxradiobutton::TcxRadioButton>(group, u"RB_A", 10, 20);
  auto* b = Add<Cxradiobutton::TcxRadioButton>(group, u"RB_B", 10, 45);
  auto* c = Add<Cxradiobutton::TcxRadioButton>(group, u"RB_C", 10, 70);
  auto* outside = Add<Cxradiobutton::TcxRadioButton>(&form_, u"RB_Out", 220, 20);
  for (auto* r : {a, b, c}) {
    r->SetOnClick(TNotifyEvent(&ev_, &DxEditorEvents::Click));
    r->SetOnDblClick(TNotifyEvent(&ev_, &DxEditorEvents::DblClick));
  }
  // This button has no handlers, so ticking it leaves the recorder empty and the check below sees
  // RB_B alone.
  outside->SetChecked(true);
  b->SetChecked(true);  // from code: the others of the group go off, OnClick fires
  EXPECT_EQ(ev_.s, "click:RB_B ");
  EXPECT_TRUE(outside->Checked()) << "another parent is another group";

  form_.Show();
  ev_.s.clear();
  UiDriver::Check(c, true);
  EXPECT_TRUE(c->Checked());
  EXPECT_FALSE(b->Checked());
  // Asks the Qt button too, as the wrapper's own flag could be right while the widget still shows
  // the old tick.
  EXPECT_FALSE(static_cast<QRadioButton*>(b->QtWidget())->isChecked());
  EXPECT_EQ(ev_.s, "click:RB_C ");

  // The first click of a double click ticks the button, then OnDblClick follows.
  ev_.s.clear();
  UiDriver::DoubleClick(a, 6, a->Height() / 2);
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(c->Checked());
  EXPECT_TRUE(outside->Checked());
  EXPECT_EQ(ev_.s, "click:RB_A dbl:RB_A ");
}

TEST_F(DxEditors, GroupBoxPlacesAlignedChildrenInsideItsFrameBelowTheCaption) {
  auto* group = Add<Cxgroupbox::TcxGroupBox>(&form_, u"GB", 0, 0);
  group->SetBounds(10, 10, 200, 120);
  group->SetCaption(u"Installations");
  auto* inner = Add<Vcl::Stdctrls::TListBox>(group, u"LB", 0, 0);
  inner->SetAlign(Vcl::Controls::alClient);
  // An alClient child fills the area left to it, so its edges show where the group box puts that
  // area: below the caption and strictly inside the frame on each side.
  EXPECT_GT(inner->Top(), 8) << "the caption's line is kept free";
  EXPECT_GT(inner->Left(), 0);
  EXPECT_LT(inner->Left() + inner->Width(), group->Width());
  EXPECT_LT(inner->Top() + inner->Height(), group->Height());
  EXPECT_TRUE(group->ControlStyle().Contains(Vcl::Controls::csAcceptsControls));
  EXPECT_EQ(group->ClassName(), u"TcxGroupBox");
  EXPECT_TRUE(group->InheritsFrom(Vcl::Stdctrls::TCustomGroupBox::StaticClass()));
  QxTest::TempDir dir;
  form_.Show();
  EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("group.png")));
}

// What a combo box shows and how often its change event fired after each step.
struct ComboStep {
  const char* what;
  std::string op;  // "#n" sets ItemIndex n, "=text" sets Text, "pick n" selects as a user
  int index;
  const char* text;
  // Running total since the first step, as the recorder is not cleared between steps.
  int changes;
};

TEST_F(DxEditors, ComboBoxChangeEventFollowsEveryRealChangeOfTheValue) {
  auto* combo = Add<Cxcombobox::TcxComboBox>(&form_, u"CMB", 8, 8);
  combo->Properties()->SetDropDownListStyle(Cxcombobox::lsFixedList);
  for (const char16_t* item : {u"Kind 0", u"Kind 1", u"Kind 2"}) combo->Properties()->Items()->Add(item);
  combo->Properties()->SetOnChange(TNotifyEvent(&ev_, &DxEditorEvents::Change));
  form_.Show();
  // Steps build on each other. Index 1 fires once and setting it again adds nothing; the text
  // "Kind 2" moves the index to 2 (total 2), the pick goes back to 1 (total 3), and clearing gives
  // -1 (total 4). Index 7 has no item, so the value stays at -1 and the total at 4.
  const ComboStep steps[] = {
      {"index from code", "#1", 1, "Kind 1", 1},
      {"the same index again", "#1", 1, "Kind 1", 1},
      {"text of an item", "=Kind 2", 2, "Kind 2", 2},
      {"picked by the user", "pick 1", 1, "Kind 1", 3},
      {"picked again", "pick 1", 1, "Kind 1", 3},
      {"text cleared", "=", -1, "", 4},
      {"index out of range", "#7", -1, "", 4},
  };
  for (const ComboStep& s : steps) {
    SCOPED_TRACE(s.what);
    const std::string& op = s.op;
    if (op[0] == '#')
      combo->SetItemIndex(std::stoi(op.substr(1)));
    else if (op[0] == '=')
      combo->SetText(UnicodeString(op.substr(1).c_str()));
    else
      UiDriver::Select(combo, std::stoi(op.substr(5)));
    EXPECT_EQ(combo->ItemIndex(), s.index);
    EXPECT_EQ(combo->Text(), UnicodeString(s.text));
    EXPECT_EQ(int(std::count(ev_.s.begin(), ev_.s.end(), 'g')), s.changes) << ev_.s;  // one 'g' per "change "
  }
  EXPECT_EQ(combo->Style(), Vcl::Stdctrls::csDropDownList);
}

TEST_F(DxEditors, MaskEditHasNoLengthLimitAndReportsKeysAndChanges) {
  auto* edit = Add<Cxmaskedit::TcxMaskEdit>(&form_, u"fcxMaskEdit", 8, 8);
  edit->SetBounds(8, 8, 150, 21);
  edit->SetOnKeyPress(Vcl::Controls::TKeyPressEvent(&ev_, &DxEditorEvents::KeyPress));
  edit->SetOnKeyUp(Vcl::Controls::TKeyEvent(&ev_, &DxEditorEvents::KeyUp));
  edit->Properties()->SetOnChange(TNotifyEvent(&ev_, &DxEditorEvents::Change));
  edit->SetText(u"x");
  EXPECT_EQ(ev_.s, "change ");
  form_.Show();
  ev_.s.clear();
  UiDriver::Type(edit, u"12");
  EXPECT_EQ(edit->Text(), u"12");
  // 49 and 50 are the key codes of the digits 1 and 2. Only the tail of the record is compared, so
  // events that come before the first typed key do not matter.
  const std::string typed = "press:1 change up:49 press:2 change up:50 ";
  ASSERT_GE(ev_.s.size(), typed.size());
  EXPECT_EQ(ev_.s.substr(ev_.s.size() - typed.size()), typed) << ev_.s;
  ev_.s.clear();
  UiDriver::PressKey(edit, VK_RETURN);
  EXPECT_NE(ev_.s.find("up:13"), std::string::npos) << ev_.s;

  const UnicodeString longText = UnicodeString::StringOfChar(u'7', 300);
  edit->SetText(longText);
  // With false the typed key is added to the present text instead of replacing it: 300 + 1 = 301
  // characters.
  UiDriver::Type(edit, u"8", false);
  EXPECT_EQ(edit->Text().Length(), 301);
  EXPECT_EQ(edit->MaxLength(), 0);
  EXPECT_EQ(edit->Left(), 8);
  EXPECT_EQ(edit->Width(), 150);
}

TEST(DxLocalizer, ReadsTheLocalesSectionWhenActiveAndStaysEmptyWithoutItsFile) {
  QxTest::TempDir dir;
  // The literal is split after \x9f because a hex escape swallows each hex digit that follows it,
  // and the next letter, e, is one.
  QxTest::WriteBytes(dir.file("CXLOCALIZATION.ini"),
                     "[1031]\r\nsdxFilter=Filtern\r\nsdxClose=Schlie\xc3\x9f" "en\r\n[1033]\r\nsdxFilter=Filter\r\n");
  Cxlocalizer::TcxLocalizer loc(nullptr);
  loc.SetFileName(dir.ufile("CXLOCALIZATION.ini"));
  loc.SetLocale(1031);
  EXPECT_EQ(loc.Translate(u"sdxFilter", u"?"), u"?") << "nothing before it is active";
  loc.SetActive(true);
  EXPECT_EQ(loc.Translate(u"SDXFILTER", u"?"), u"Filtern");
  // Counts the entries of section 1031 alone; the line under 1033 is not included.
  EXPECT_EQ(loc.TranslationCount(), 2);
  loc.SetLocale(1033);
  EXPECT_EQ(loc.Translate(u"sdxFilter", u"?"), u"Filter");
  // Section 1033 has no sdxClose, so the caller's default comes back, not the text of the locale
  // used before.
  EXPECT_EQ(loc.Translate(u"sdxClose", u"Close"), u"Close");

  Cxlocalizer::TcxLocalizer missing(nullptr);
  missing.SetFileName(dir.ufile("nothing.ini"));
  missing.SetActive(true);
  EXPECT_TRUE(missing.Active());
  EXPECT_EQ(missing.TranslationCount(), 0);
  EXPECT_EQ(missing.Translate(u"sdxFilter", u"Filter"), u"Filter");
}

}  // namespace
