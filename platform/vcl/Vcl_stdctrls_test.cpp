/*
 * Drives the standard controls on one form, both from code and through simulated user input. Most
 * tests first set a control up without a window, then show the form and compare three views of the
 * same value: the control's own property, its Qt widget and the log of fired events. UiDriver and
 * QTest stand in for the user, while plain setters stand in for program code, since the two paths
 * fire different events. Owner drawing is checked through recorded calls and the pixels they
 * leave. Handlers are bound after the setup whose events a test doesn't want to see.
 */
#include "platform/vcl/Vcl_stdctrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Vcl::Stdctrls;
using namespace Vcl::Forms;
using System::UnicodeString;
using Vcl::UiDriver;

// Each handler appends its word and a space, so comparing one string checks which events fired,
// how often and in what order.
struct Events : System::TObject {
  std::string s;
  void Change(System::TObject*) { s += "change "; }
  void Click(System::TObject*) { s += "click "; }
  void Select(System::TObject*) { s += "select "; }
  void DropDown(System::TObject*) { s += "dropdown "; }
  void CloseUp(System::TObject*) { s += "closeup "; }
};

// Gives each test a fresh form and an empty event log, so no control or event carries over between
// tests.
class StdControls : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
  }
  template <class T>
  T* Add(const char16_t* name) {
    // The form is the owner as well as the parent. The name is set before a test can bind
    // handlers, so text that a control takes from its name (see the memo test) logs nothing.
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetParent(&form_);
    return c;
  }
  TForm form_{nullptr};
  Events ev_;
};

TEST_F(StdControls, EditChangeFiresForCodeAndTypingModifiedOnlyForTyping) {
  auto* edit = Add<TEdit>(u"EDT");
  edit->SetOnChange(System::Classes::TNotifyEvent(&ev_, &Events::Change));
  edit->SetText(u"start");
  EXPECT_EQ(ev_.s, "change ");
  EXPECT_FALSE(edit->Modified());
  // Setting an equal text must stop before OnChange; otherwise handlers that write the text back
  // would fire again.
  edit->SetText(u"start");  // unchanged: no event
  EXPECT_EQ(ev_.s, "change ");
  form_.Show();
  ev_.s.clear();
  // With false the typed text is added to what is there, giving "startab". OnChange fires per
  // character, hence two events for "ab".
  UiDriver::Type(edit, u"ab", false);
  EXPECT_EQ(edit->Text(), u"startab");
  EXPECT_EQ(ev_.s, "change change ");
  EXPECT_TRUE(edit->Modified());
  // "startab" has 7 characters, so with a limit of 8 only the "x" of "xyz" still fits.
  edit->SetMaxLength(8);
  UiDriver::Type(edit, u"xyz", false);
  EXPECT_EQ(edit->Text(), u"startabx");
  // Positions count from 0: start 1 and length 3 in "startabx" select "tar".
  edit->SetSelStart(1);
  edit->SetSelLength(3);
  EXPECT_EQ(edit->SelText(), u"tar");
  edit->SetReadOnly(true);
  UiDriver::Type(edit, u"q", false);
  EXPECT_EQ(edit->Text(), u"startabx");
  // ReadOnly is still set here. It stops typing but not code, and because Clear goes through
  // SetText it also resets Modified.
  edit->Clear();
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_FALSE(edit->Modified());
  form_.Hide();
}

TEST_F(StdControls, CheckedSetFromCodeFiresOnClickAsAUserClickDoes) {
  auto* box = Add<TCheckBox>(u"CHK");
  box->SetOnClick(System::Classes::TNotifyEvent(&ev_, &Events::Click));
  box->SetChecked(true);
  // The state is already checked, so this second call adds no click to the log.
  box->SetChecked(true);
  EXPECT_EQ(ev_.s, "click ");
  form_.Show();
  auto* q = static_cast<QCheckBox*>(box->QtWidget());
  EXPECT_TRUE(q->isChecked());
  UiDriver::Check(box, false);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(ev_.s, "click click ");
  // Grayed only when allowed; a click goes unchecked → grayed → checked → unchecked.
  box->SetState(cbGrayed);
  // Without AllowGrayed the grayed state is refused and the box stays unchecked, as the user's
  // last click left it.
  EXPECT_EQ(box->State(), cbUnchecked);
  box->SetAllowGrayed(true);
  std::vector<TCheckBoxState> states;
  // Starting from unchecked, three presses of the space bar walk the whole cycle and end where
  // they began.
  for (int i = 0; i < 3; ++i) {
    UiDriver::PressKey(box, VK_SPACE);
    states.push_back(box->State());
  }
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(q->checkState(), Qt::Unchecked);
  form_.Hide();
}

// One group per parent: checking one radio button unchecks its siblings, not the radio
// buttons of another parent; OnClick fires for the one that becomes checked.
TEST_F(StdControls, RadioButtonsOfOneParentFormAGroup) {
  auto* a = Add<TRadioButton>(u"RB_A");
  auto* b = Add<TRadioButton>(u"RB_B");
  auto* panel = Add<TWinControl>(u"PNL");
  panel->SetBounds(0, 100, 200, 60);
  auto* c = new TRadioButton(&form_);
  // Owned by the form like the others but parented to the panel: the group follows the parent, not
  // the owner.
  c->SetParent(panel);
  a->SetTop(0);
  b->SetTop(30);
  // Only b logs clicks, so the string shows that b fires when it becomes checked and stays silent
  // when it is unchecked.
  b->SetOnClick(System::Classes::TNotifyEvent(&ev_, &Events::Click));
  c->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(ev_.s, "click ");
  // Clearing fires no OnClick and leaves the group with no button checked.
  b->SetChecked(false);  // from code a radio button may be cleared
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(ev_.s, "click ");

  form_.Show();
  UiDriver::Check(b, true);
  EXPECT_TRUE(b->Checked());
  // Checking a unchecks b without a click from b, so the log stays at two: one from code, one from
  // the user's check of b.
  UiDriver::Check(a, true);
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(c->Checked());
  EXPECT_FALSE(static_cast<QRadioButton*>(b->QtWidget())->isChecked());
  EXPECT_EQ(ev_.s, "click click ");
  // A click on the checked one keeps it checked.
  UiDriver::ClickAt(a, 5, 8);
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(static_cast<QRadioButton*>(a->QtWidget())->isChecked());
  form_.Hide();
}

TEST_F(StdControls, ComboItemsBeforeAWindowAreKeptAndShown) {
  auto* combo = new TComboBox(nullptr);  // no parent, no window
  combo->Items()->Add(u"alpha");
  // The object is just the number 42 cast to a pointer. It is there to be compared after the
  // window exists and must never be dereferenced.
  combo->Items()->AddObject(u"beta", reinterpret_cast<System::TObject*>(intptr_t(42)));
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), u"beta");
  combo->SetName(u"CMB");
  combo->SetParent(&form_);
  combo->SetOnChange(System::Classes::TNotifyEvent(&ev_, &Events::Change));
  combo->SetOnSelect(System::Classes::TNotifyEvent(&ev_, &Events::Select));
  combo->SetOnClick(System::Classes::TNotifyEvent(&ev_, &Events::Click));
  form_.Show();
  auto* q = static_cast<QComboBox*>(combo->QtWidget());
  ASSERT_EQ(q->count(), 2);
  EXPECT_EQ(q->itemText(0), QString("alpha"));
  EXPECT_EQ(q->currentIndex(), 1);
  EXPECT_EQ(combo->Items()->Objects(1), reinterpret_cast<System::TObject*>(intptr_t(42)));
  // Inserting into a realised combo must refresh the widget's list too. "beta" moves from index 1
  // to 2.
  combo->Items()->Insert(0, u"first");
  EXPECT_EQ(q->count(), 3);
  combo->SetItemIndex(0);
  EXPECT_EQ(ev_.s, "");  // code fires nothing
  // Moving from item 0 to item 2 logs two pairs, OnClick before OnSelect. No "change" appears,
  // because Select calls Change only when no OnSelect is set.
  UiDriver::Select(combo, 2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"beta");
  EXPECT_EQ(ev_.s, "click select click select ");
  // Typing into a drop-down combo changes Text and fires OnChange.
  ev_.s.clear();
  // Without the false argument the typed text replaces the old one. Once it equals an item,
  // ItemIndex follows: "alpha" is item 1 of first, alpha, beta.
  UiDriver::Type(combo, u"alpha");
  EXPECT_EQ(combo->Text(), u"alpha");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_NE(ev_.s.find("change"), std::string::npos);
  // Deleting the selected item leaves nothing selected; the index doesn't slide on to "beta",
  // which now holds position 1.
  combo->DeleteSelected();
  EXPECT_EQ(combo->Items()->CommaText(), u"first,beta");
  EXPECT_EQ(combo->ItemIndex(), -1);
  // A drop-down list shows the selected item's text only.
  combo->SetStyle(csDropDownList);
  // In a drop-down list SetText works as a search: a matching item becomes the selected one, and a
  // text without a match clears both index and text.
  combo->SetText(u"beta");
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetText(u"none");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"");
  form_.Hide();
}

// Hiding the form also hides the combo's popup, even one that never opened. CloseUp must therefore
// depend on an earlier DropDown, and the last Hide must not add a second "closeup".
TEST_F(StdControls, ComboClosesUpOnlyAfterItsListDroppedDown) {
  auto* combo = Add<TComboBox>(u"CMB");
  combo->Items()->SetCommaText(u"a,b");
  combo->SetOnDropDown(System::Classes::TNotifyEvent(&ev_, &Events::DropDown));
  combo->SetOnCloseUp(System::Classes::TNotifyEvent(&ev_, &Events::CloseUp));
  form_.Show();
  form_.Hide();  // Qt hides the box's list with it
  EXPECT_EQ(ev_.s, "");
  form_.Show();
  auto* q = static_cast<QComboBox*>(combo->QtWidget());
  q->showPopup();
  q->hidePopup();
  form_.Hide();
  EXPECT_EQ(ev_.s, "dropdown closeup ");
}

// An OnDrawItem handler that paints each item in a colour of its own and keeps what it was asked.
struct ItemPainter : System::TObject {
  struct Call {
    int index;
    System::Types::TRect rect;
    TOwnerDrawState state;
  };
  // Gives neighbouring items different colours, so a pixel tells which item was painted there.
  // Index 2 gives 0x102030 + 0xC0 = 0x1020F0.
  static Vcl::Graphics::TColor ColorOf(int index) { return Vcl::Graphics::TColor(0x102030 + 0x40 * (index + 1)); }
  // The cast holds only while the handler is bound to combo boxes. Filling the whole rectangle
  // lets the tests sample its centre.
  void Draw(Vcl::Controls::TWinControl* control, int index, const System::Types::TRect& rect, TOwnerDrawState state) {
    calls.push_back({index, rect, state});
    Vcl::Graphics::TCanvas* c = static_cast<TCustomComboBox*>(control)->Canvas();
    c->Brush()->SetColor(ColorOf(index));
    c->FillRect(rect);
  }
  // Heights grow with the index (14, 20, 26 for items 0 to 2), so a mixed-up index or a fixed
  // height would show.
  void Measure(Vcl::Controls::TWinControl*, int index, int& height) { height = 14 + 6 * index; }
  std::vector<Call> calls;
};

QColor PixelOf(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST_F(StdControls, OwnerDrawnComboPaintsItsFieldAndItsListThroughDrawItem) {
  auto* combo = Add<TComboBox>(u"CMB");
  combo->SetBounds(10, 10, 160, 24);
  combo->SetStyle(csOwnerDrawFixed);
  combo->SetItemHeight(20);
  combo->Items()->SetCommaText(u"A,AC,B,F");
  combo->SetItemIndex(2);
  ItemPainter painter;
  combo->SetOnDrawItem(TDrawItemEvent(&painter, &ItemPainter::Draw));
  form_.Show();

  // The field: item 2 with odComboBoxEdit, in the handler's colour.
  const QImage field = combo->QtWidget()->grab().toImage();
  ASSERT_FALSE(painter.calls.empty());
  // The field may be painted more than once while showing and grabbing; the last call is the one
  // that matches the grabbed image.
  const ItemPainter::Call edit = painter.calls.back();
  EXPECT_EQ(edit.index, 2);
  EXPECT_TRUE(edit.state.Contains(odComboBoxEdit));
  EXPECT_FALSE(edit.state.Contains(odSelected));  // not focused
  const QPoint middle((edit.rect.Left + edit.rect.Right) / 2, (edit.rect.Top + edit.rect.Bottom) / 2);
  EXPECT_EQ(PixelOf(field, middle.x(), middle.y()), Vcl::Graphics::ToQColor(ItemPainter::ColorOf(2)));

  // With the focus the field is drawn selected and focused.
  form_.QtWidget()->activateWindow();
  // Qt gives a widget the keyboard focus only in the active window, so wait for activation before
  // asking for the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.QtWidget()));
  combo->SetFocus();
  ASSERT_TRUE(combo->Focused());
  painter.calls.clear();
  combo->QtWidget()->grab();
  ASSERT_FALSE(painter.calls.empty());
  EXPECT_TRUE(painter.calls.back().state.Contains(odSelected));
  EXPECT_TRUE(painter.calls.back().state.Contains(odFocused));

  // The list: every item by the handler, ItemHeight high, the current one selected and not
  // as the field.
  auto* q = static_cast<QComboBox*>(combo->QtWidget());
  q->showPopup();
  ASSERT_TRUE(q->view()->isVisible());
  painter.calls.clear();
  // Grabs the viewport, not the whole view, because visualRect answers in viewport coordinates and
  // the pixels below are looked up with it.
  const QImage list = q->view()->viewport()->grab().toImage();
  std::vector<int> painted;
  // The field can be repainted along with the list. Its calls carry odComboBoxEdit and are left
  // out, so each item must appear exactly once.
  for (const auto& call : painter.calls)
    if (!call.state.Contains(odComboBoxEdit)) painted.push_back(call.index);
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 3}));
  for (const auto& call : painter.calls) {
    if (call.state.Contains(odComboBoxEdit)) continue;
    EXPECT_EQ(call.rect.Height(), 20) << call.index;
    // Item 2 is the ItemIndex set above, so it alone is drawn selected.
    EXPECT_EQ(call.state.Contains(odSelected), call.index == 2) << call.index;
    const QRect r = q->view()->visualRect(q->model()->index(call.index, 0));
    EXPECT_EQ(PixelOf(list, r.center().x(), r.center().y()), Vcl::Graphics::ToQColor(ItemPainter::ColorOf(call.index)))
        << call.index;
  }
  // A pick from the painted list is a pick as before.
  UiDriver::Pick(combo, u"F");
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_FALSE(q->view()->isVisible());
  form_.Hide();
}

TEST_F(StdControls, VariableOwnerDrawnItemsTakeTheHeightsOfOnMeasureItem) {
  auto* combo = Add<TComboBox>(u"CMB");
  combo->SetStyle(csOwnerDrawVariable);
  combo->Items()->SetCommaText(u"a,b,c");
  ItemPainter painter;
  combo->SetOnDrawItem(TDrawItemEvent(&painter, &ItemPainter::Draw));
  combo->SetOnMeasureItem(TMeasureItemEvent(&painter, &ItemPainter::Measure));
  form_.Show();
  auto* q = static_cast<QComboBox*>(combo->QtWidget());
  q->showPopup();
  // Expects the formula of ItemPainter::Measure, proving that the index and the returned height
  // both reach the view.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(q->view()->visualRect(q->model()->index(i, 0)).height(), 14 + 6 * i) << i;
  q->hidePopup();
  form_.Hide();
}

// Without a handler the item's text is drawn on the box's colour; nothing selected: the colour only.
TEST_F(StdControls, OwnerDrawnComboWithoutAHandlerDrawsTheItemsText) {
  auto* combo = Add<TComboBox>(u"CMB");
  combo->SetBounds(10, 10, 160, 24);
  combo->SetStyle(csOwnerDrawFixed);
  combo->Items()->SetCommaText(u"RCD-S,RCBO");
  form_.Show();
  // Counts the pixels that differ from the window colour. The 6 pixel margin keeps the frame out
  // and the limit at x = 60 the drop-down button.
  auto inkIn = [&] {
    const QImage image = combo->QtWidget()->grab().toImage();
    // The left part of the field, clear of the frame and the button.
    int ink = 0;
    for (int y = 6; y < image.height() - 6; ++y)
      for (int x = 6; x < 60; ++x)
        if (image.pixelColor(x, y) != Vcl::Graphics::ToQColor(Vcl::Graphics::clWindow)) ++ink;
    return ink;
  };
  // ItemIndex is still -1, so only the background is painted although the list has items.
  EXPECT_EQ(inkIn(), 0);
  combo->SetItemIndex(0);
  // A low threshold proves that text was drawn without depending on the font or its smoothing.
  EXPECT_GT(inkIn(), 10);
  form_.Hide();
}

TEST_F(StdControls, ListBoxSelectionClicksAndItems) {
  auto* list = Add<TListBox>(u"LST");
  list->Items()->SetCommaText(u"c,a,b");
  list->SetOnClick(System::Classes::TNotifyEvent(&ev_, &Events::Click));
  list->SetItemIndex(1);
  EXPECT_EQ(ev_.s, "");
  // Sorting reorders the items already present, so "c" moves from index 0 to 2, where the
  // selection below expects it.
  list->SetSorted(true);
  EXPECT_EQ(list->Items()->CommaText(), u"a,b,c");
  form_.Show();
  auto* q = static_cast<QListWidget*>(list->QtWidget());
  EXPECT_EQ(q->count(), 3);
  UiDriver::Select(list, u"c");
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_NE(ev_.s.find("click"), std::string::npos);
  EXPECT_TRUE(list->Selected(2));
  // Removing the selected item clears the selection instead of passing it to a neighbour. Two
  // items remain, so index 5 is out of range and must throw.
  list->Items()->Delete(2);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_THROW(list->Selected(5), System::Classes::EListError);
  form_.Hide();
}

// A disabled memo still lets its long text be read: the scroll bar works, the text area
// takes no click, focus or wheel of its own; enabled again it is a normal memo.
TEST_F(StdControls, DisabledMemoWithScrollBarStillScrolls) {
  auto* memo = Add<TMemo>(u"MEMO");
  memo->SetBounds(0, 0, 200, 60);
  // Sixty lines in a memo 60 pixels high make sure there is something to scroll.
  for (int i = 0; i < 60; ++i) memo->Lines()->Add(UnicodeString(u"line ") + UnicodeString(std::to_string(i).c_str()));
  memo->SetScrollBars(TScrollStyle::ssVertical);
  // Disabled before the form is shown, so the special scrolling state has to be applied when the
  // widget is created, not just on a later change.
  memo->SetEnabled(false);
  auto* plain = Add<TMemo>(u"PLAIN");
  plain->SetBounds(0, 100, 200, 60);
  plain->SetEnabled(false);
  form_.Show();
  auto* w = static_cast<QPlainTextEdit*>(memo->QtWidget());
  QScrollBar* bar = w->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The widget itself stays enabled to keep its bar alive; only the viewport is disabled and the
  // focus refused.
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_FALSE(w->viewport()->isEnabled());
  EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_FALSE(w->hasFocus());
  // The wheel over the text, as the window system sends it, scrolls the bar.
  const QPointF at(20, 20);
  // An angle delta of -120 is one wheel notch downwards, which must raise the bar's value.
  QWheelEvent wheel(at, w->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Marks the event as coming from the window system. Qt handles such wheel events differently
  // from ones sent by code, passing them on from a widget that doesn't take them.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(w->viewport(), &wheel);
  EXPECT_GT(bar->value(), 0);
  EXPECT_FALSE(plain->QtWidget()->isEnabled()) << "without scroll bars a disabled memo stays disabled";

  memo->SetEnabled(true);
  EXPECT_TRUE(w->viewport()->isEnabled());
  EXPECT_NE(w->focusPolicy(), Qt::NoFocus);
  memo->SetEnabled(false);
  // Dropping the scroll bars while disabled must re-evaluate the state: with nothing left to
  // scroll, the whole widget is disabled.
  memo->SetScrollBars(TScrollStyle::ssNone);
  EXPECT_FALSE(w->isEnabled());
  form_.Hide();
}

TEST_F(StdControls, MemoLinesAndTextBothWays) {
  auto* memo = Add<TMemo>(u"MEM");
  EXPECT_EQ(memo->Lines()->Count(), 1);  // the name, as a designer shows it
  memo->Lines()->Clear();
  // Bound after Clear, so the log holds just one change for each of the two added lines.
  memo->SetOnChange(System::Classes::TNotifyEvent(&ev_, &Events::Change));
  memo->Lines()->Add(u"a");
  memo->Lines()->Add(u"b,c");
  // The comma stays inside its line: Text joins the lines with CR LF and doesn't use the CommaText
  // format. The Qt widget holds the same text with a bare LF.
  EXPECT_EQ(memo->Text(), u"a\r\nb,c");
  EXPECT_EQ(ev_.s, "change change ");
  form_.Show();
  auto* q = static_cast<QPlainTextEdit*>(memo->QtWidget());
  EXPECT_EQ(q->toPlainText(), QString("a\nb,c"));
  UiDriver::Type(memo, u"!", false);  // at the end
  // If Enter were left to the form instead, the count of three lines below would fail.
  UiDriver::PressKey(memo, VK_RETURN);  // a memo takes Enter as a line break
  UiDriver::Type(memo, u"new", false);
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), u"new");
  EXPECT_TRUE(memo->Modified());
  // Text set from code reaches the live widget and clears the Modified flag that typing had set.
  memo->SetText(u"x\r\ny");
  EXPECT_EQ(q->toPlainText(), QString("x\ny"));
  EXPECT_FALSE(memo->Modified());
  EXPECT_NE(q->frameShape(), QFrame::NoFrame);
  memo->SetBorderStyle(bsNone);
  EXPECT_EQ(q->frameShape(), QFrame::NoFrame);
  form_.Hide();
}

TEST_F(StdControls, LabelAutoSizesToItsTextWithTheFontsMetrics) {
  auto* label = Add<TLabel>(u"LBL");
  // The "&" only marks the accelerator and isn't drawn, so the width must be that of "Name:".
  label->SetCaption(u"&Name:");
  QFontMetrics fm(label->Font()->ToQFont());
  EXPECT_EQ(label->Width(), fm.horizontalAdvance("Name:"));
  EXPECT_EQ(label->Height(), fm.height());
  // A font change alone must measure the text again, without a new caption.
  label->Font()->SetSize(16);
  EXPECT_EQ(label->Width(), QFontMetrics(label->Font()->ToQFont()).horizontalAdvance("Name:"));
  label->SetAutoSize(false);
  label->SetCaption(u"A much longer caption");
  // With AutoSize off the longer caption leaves the width at that of "Name:" in the size 16 font.
  EXPECT_EQ(label->Width(), QFontMetrics(label->Font()->ToQFont()).horizontalAdvance("Name:"));
}

TEST_F(StdControls, ButtonGivesItsModalResultBeforeOnClick) {
  struct Seen : System::TObject {
    TForm* form;
    // Starts at -1 so that a handler that never ran can't pass for one that saw a result.
    int result = -1;
    // Reads the form's result while OnClick is running, which is the only way to see that it was
    // set before the handler and not after it.
    void Click(System::TObject*) { result = form->ModalResult(); }
  } seen;
  seen.form = &form_;
  auto* b = Add<TButton>(u"BTN");
  b->SetModalResult(Vcl::Controls::mrRetry);
  b->SetOnClick(System::Classes::TNotifyEvent(&seen, &Seen::Click));
  b->Click();
  EXPECT_EQ(seen.result, Vcl::Controls::mrRetry);
  EXPECT_EQ(form_.ModalResult(), Vcl::Controls::mrRetry);
}

}  // namespace
