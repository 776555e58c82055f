/*
 * Drives the control layer through its public calls and compares the resulting bounds, trees,
 * messages, widgets and events with worked-out values. Each test builds its own form, and controls
 * created with that form as owner go when it goes. Until a form is shown or a handle is asked for,
 * the controls are plain objects; after that, property changes also reach Qt widgets and arrive as
 * window messages. Two panel subclasses record the messages passing through them, and local event
 * sinks gather events in a string, so order is checked along with content. The last test runs this
 * program again as a child process.
 */
#include "platform/vcl/Vcl_controls.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

// POSIX leaves this declaration to the program; the last test copies the list for its child
// process.
extern char** environ;

namespace {

using namespace Vcl::Controls;
using namespace Vcl::Forms;
using namespace Vcl::Stdctrls;
using namespace Vcl::Extctrls;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Sysutils::EInvalidOperation;
using Winapi::Messages::TMessage;

// The size is the thickness across the aligned side: the height for alTop and alBottom, the width
// otherwise. For alClient it has no effect on the final bounds, since the panel takes the room
// that is left, so callers pass 0.
TPanel* NewPanel(TComponent* owner, TWinControl* parent, const char16_t* name, TAlign align, int size) {
  auto* p = new TPanel(owner);
  p->SetName(name);
  p->SetParent(parent);
  if (align == alTop || align == alBottom)
    p->SetHeight(size);
  else
    p->SetWidth(size);
  // Aligned last, so that the panel already has its parent and its thickness when it is moved to
  // its side.
  p->SetAlign(align);
  return p;
}

// Top and bottom panels take the full width first, left and right share the height between them,
// and the client panel gets the rest. In 400 by 300 the tops use 10 + 20 and the bottom 30, so the
// side panels run from 30 to 270 and the client from 50 to 340.
TEST(Align, ControlsTakeTheirSidesInVclOrder) {
  TForm form(nullptr);
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  // Created in an order other than the one they take their places in.
  TPanel* client = NewPanel(&form, &form, u"Client", alClient, 0);
  TPanel* bottom = NewPanel(&form, &form, u"Bottom", alBottom, 30);
  TPanel* left = NewPanel(&form, &form, u"Left", alLeft, 50);
  TPanel* top2 = NewPanel(&form, &form, u"Top2", alTop, 20);
  TPanel* right = NewPanel(&form, &form, u"Right", alRight, 60);
  TPanel* top1 = NewPanel(&form, &form, u"Top1", alTop, 10);
  top1->SetTop(0);  // above Top2: alTop controls go by their Top
  EXPECT_EQ(top1->BoundsRect(), TRect(0, 0, 400, 10));
  EXPECT_EQ(top2->BoundsRect(), TRect(0, 10, 400, 30));
  EXPECT_EQ(bottom->BoundsRect(), TRect(0, 270, 400, 300));
  EXPECT_EQ(left->BoundsRect(), TRect(0, 30, 50, 270));
  EXPECT_EQ(right->BoundsRect(), TRect(340, 30, 400, 270));
  EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 340, 270));

  // A resize realigns at once and keeps each thickness: at 500 by 200 the right panel starts at
  // 500 - 60 = 440 and the bottom one at 200 - 30 = 170.
  form.SetClientWidth(500);
  form.SetClientHeight(200);
  EXPECT_EQ(top2->BoundsRect(), TRect(0, 10, 500, 30));
  EXPECT_EQ(bottom->BoundsRect(), TRect(0, 170, 500, 200));
  EXPECT_EQ(right->BoundsRect(), TRect(440, 30, 500, 170));
  EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 440, 170));

  // A hidden aligned control gives its room back; the panel's bevel narrows its children.
  left->Hide();
  EXPECT_EQ(client->BoundsRect(), TRect(0, 30, 440, 170));
  auto* inner = new TPanel(&form);
  inner->SetParent(client);
  inner->SetAlign(alClient);
  // The client panel is 440 by 140 by now. A bevel of 1 on each side leaves 1 to 439 and 1 to 139,
  // in that panel's own coordinates.
  EXPECT_EQ(inner->BoundsRect(), TRect(1, 1, 439, 139));
}

// The four buttons start at the same place, so later differences come from their anchors alone.
// The client area grows by 200 and 100: right and bottom anchors move a button from 100,100 to
// 300,200, while opposite anchors together stretch it from 80 by 20 to 280 by 120.
TEST(Anchors, DistancesHoldWhenTheParentResizes) {
  TForm form(nullptr);
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  auto place = [&](TAnchors a) {
    auto* b = new TButton(&form);
    b->SetParent(&form);
    // The bounds are set while the form is 400 by 300, which fixes the distances to its edges that
    // the anchors hold later.
    b->SetBounds(100, 100, 80, 20);
    b->SetAnchors(a);
    return b;
  };
  using A = TAnchors;
  TButton* plain = place(A() << akLeft << akTop);
  TButton* right = place(A() << akRight << akBottom);
  TButton* stretch = place(A() << akLeft << akTop << akRight << akBottom);
  TButton* centre = place(A());
  form.SetClientWidth(600);
  form.SetClientHeight(400);
  EXPECT_EQ(plain->BoundsRect(), TRect(100, 100, 180, 120));
  EXPECT_EQ(right->BoundsRect(), TRect(300, 200, 380, 220));
  EXPECT_EQ(stretch->BoundsRect(), TRect(100, 100, 380, 220));
  // The centre keeps its proportion: 140 of 400 → 210 of 600; 110 of 300 → 146 of 400.
  EXPECT_EQ(centre->Left() + centre->Width() / 2, 210);
  EXPECT_EQ(centre->Top() + centre->Height() / 2, 146);
  // Going back to the first size must restore the first bounds exactly. For the centred button
  // this shows that rounding does not add up: worked out from its rounded centre, 146 of 400 would
  // give 109 of 300 instead of 110.
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  EXPECT_EQ(right->BoundsRect(), TRect(100, 100, 180, 120));
  EXPECT_EQ(stretch->BoundsRect(), TRect(100, 100, 180, 120));
  EXPECT_EQ(centre->BoundsRect(), TRect(100, 100, 180, 120));
  // Moving a control by code makes its place the new reference.
  right->SetLeft(10);
  form.SetClientWidth(450);
  // The new reference is Left 10 at a client width of 400, so 50 more gives 60; the old reference
  // of 100 would give 150.
  EXPECT_EQ(right->Left(), 60);
}

// The edit sits two levels down, so a new form width has to pass through the top panel before it
// reaches the edit's widget. The form grows by 100, the panel goes from 300 to 400 and the edit,
// held on both sides, from 100 to 200.
TEST(Align, RealisedWidgetsFollowTheBounds) {
  TForm form(nullptr);
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  TPanel* top = NewPanel(&form, &form, u"Top", alTop, 40);
  auto* edit = new TEdit(&form);
  edit->SetParent(top);
  edit->SetBounds(10, 10, 100, 21);
  edit->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  form.Show();
  EXPECT_EQ(top->QtWidget()->geometry(), QRect(0, 0, 300, 40));
  // Widgets nest as the controls do, so the edit's geometry is relative to the panel's widget.
  EXPECT_EQ(edit->QtWidget()->parentWidget(), top->QtWidget());
  form.SetWidth(400);
  EXPECT_EQ(top->QtWidget()->geometry(), QRect(0, 0, 400, 40));
  EXPECT_EQ(edit->QtWidget()->geometry(), QRect(10, 10, 200, 21));
  form.Hide();
}

TEST(Controls, ParentTreeAndItsRules) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  auto* label = new TLabel(&form);
  auto* edit = new TEdit(&form);
  panel->SetParent(&form);
  // The edit is put on the panel before the label, yet the label gets index 0 below: the kind of
  // control counts before the order of insertion.
  edit->SetParent(panel);
  label->SetParent(panel);
  // Graphic controls first, then windowed ones.
  ASSERT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(panel->Controls(0), label);
  EXPECT_EQ(panel->Controls(1), edit);
  // A control can be neither its own parent nor a child of one of its descendants, as the tree
  // would then contain a loop.
  EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);
  auto* inner = new TPanel(&form);
  inner->SetParent(panel);
  EXPECT_THROW(panel->SetParent(inner), EInvalidOperation);
  EXPECT_EQ(GetParentForm(edit), &form);
  EXPECT_EQ(edit->ParentForm(), &form);
  // Leaving the tree does not change the owner. The panel still holds the label and the inner
  // panel, hence the count of 2, and the edit is out of reach when the panel is freed.
  edit->SetParent(nullptr);
  EXPECT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(GetParentForm(edit), nullptr);
  // Destroying a parent destroys its child controls; they leave their owner.
  int before = form.ComponentCount();
  TObject::Free(panel);
  // The panel, the label and the inner panel are gone; the edit had no parent any more and stays a
  // component of the form.
  EXPECT_EQ(form.ComponentCount(), before - 3);
  EXPECT_EQ(form.ControlCount(), 0);
}

// A new name is copied to the caption while caption and old name are equal. Button1 to BTN_OK
// therefore carries over, but once the caption is OK the next name leaves it alone. An edit does
// the same with its text, a list box does not.
TEST(Controls, CaptionFollowsTheNameWhileEqual) {
  TForm form(nullptr);
  auto* b = new TButton(&form);
  b->SetName(u"Button1");
  EXPECT_EQ(b->Caption(), u"Button1");
  b->SetName(u"BTN_OK");
  EXPECT_EQ(b->Caption(), u"BTN_OK");
  b->SetCaption(u"OK");
  b->SetName(u"BTN_Yes");
  EXPECT_EQ(b->Caption(), u"OK");
  auto* e = new TEdit(&form);
  e->SetName(u"Edit1");
  EXPECT_EQ(e->Text(), u"Edit1");
  auto* l = new TListBox(&form);
  l->SetName(u"List1");
  EXPECT_EQ(l->Text(), u"");
  auto* loading = new TLabel(&form);
  // While a control is loading, its name must not fill the caption, or a label stored with an
  // empty caption would come back showing its name.
  loading->SetComponentState(System::Classes::TComponentState() << System::Classes::csLoading);
  loading->SetName(u"Label1");
  EXPECT_EQ(loading->Caption(), u"");
}

// Notes the visibility, enabling and user messages that reach the control and answers a user
// message with ten times its WParam, so a reply can be traced to this class: 4 gives 40.
class TWatched : public TPanel {
  PLATFORM_COMPONENT_CLASS(TWatched, TPanel, "TWatched")
 public:
  explicit TWatched(TComponent* owner) : TPanel(owner) {}
  // Message numbers in order of arrival, each added before the inherited handler runs.
  std::vector<UINT> seen;
  std::vector<bool> enabledThen;
  void SetEnabled(bool v) override {
    TPanel::SetEnabled(v);
    enabledThen.push_back(v);
  }

 protected:
  void WndProc(TMessage& m) override {
    // The range ends below CM_BASE, so that the library's own CM_ messages do not get the made-up
    // result.
    bool user = m.Msg >= WM_USER && m.Msg < CM_BASE;
    if (m.Msg == CM_VISIBLECHANGED || m.Msg == CM_ENABLEDCHANGED || user) seen.push_back(m.Msg);
    // Set before the inherited call, which has to leave this result standing for the tests to see
    // it.
    if (user) m.Result = LRESULT(m.WParam * 10);
    TPanel::WndProc(m);
  }
};

TEST(Controls, VisibleAndEnabledSendTheirMessages) {
  TForm form(nullptr);
  auto* p = new TWatched(&form);
  p->SetParent(&form);
  p->Hide();
  p->Hide();  // no change, no message
  p->Show();
  p->SetEnabled(false);
  EXPECT_EQ(p->seen, (std::vector<UINT>{CM_VISIBLECHANGED, CM_VISIBLECHANGED, CM_ENABLEDCHANGED}));
  EXPECT_EQ(p->enabledThen, (std::vector<bool>{false}));
  // Perform needs no window: the form has not been shown, and the answer still comes back from
  // WndProc.
  EXPECT_EQ(p->Perform(WM_USER + 7, 4, 0), 40);
}

// A panel that keeps its width a multiple of 10 through WM_WINDOWPOSCHANGING and records
// the sizes WM_SIZE reports.
struct TSnapped : TPanel {
  explicit TSnapped(TComponent* o) : TPanel(o) {}
  std::vector<std::pair<int, int>> sizes;
  std::vector<UINT> flags;
  // Both messages are looked at before the inherited Dispatch. The WINDOWPOS is changed in place
  // through LParam, so the sender reads back the corrected width: 84 - 84 % 10 = 80.
  void Dispatch(void* message) override {
    auto& m = *static_cast<TMessage*>(message);
    if (m.Msg == WM_WINDOWPOSCHANGING) {
      auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
      flags.push_back(pos->flags);
      // With SWP_NOSIZE set, cx is not a requested size and is left as it came.
      if (!(pos->flags & SWP_NOSIZE)) pos->cx -= pos->cx % 10;
    } else if (m.Msg == WM_SIZE) {
      // WM_SIZE packs the width into the low 16 bits of LParam and the height into the 16 above.
      sizes.push_back({int(m.LParam & 0xFFFF), int((m.LParam >> 16) & 0xFFFF)});
    }
    TPanel::Dispatch(message);
  }
};

TEST(Controls, RealisedControlsGetWindowPosChangingAndSize) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* p = new TSnapped(&form);
  p->SetParent(&form);
  p->SetBounds(0, 0, 57, 20);  // no window yet: no messages
  EXPECT_TRUE(p->flags.empty());
  EXPECT_TRUE(p->sizes.empty());
  EXPECT_EQ(p->Width(), 57);
  // Making the window reports the existing size as it is: the width stays 57, and snapping starts
  // with the next change of size.
  form.Show();
  EXPECT_EQ(p->sizes, (std::vector<std::pair<int, int>>{{57, 20}})) << "once when the window is made";
  p->SetBounds(0, 0, 84, 30);
  EXPECT_EQ(p->Width(), 80);
  EXPECT_EQ(p->sizes.back(), (std::pair<int, int>{80, 30}));
  p->SetBounds(5, 6, 80, 30);  // moved only
  EXPECT_EQ(p->flags.back(), SWP_NOSIZE);
  // A pure move adds no WM_SIZE, so the two entries are still 57 by 20 and 80 by 30.
  EXPECT_EQ(p->sizes.size(), 2u);
  EXPECT_EQ(p->Left(), 5);
  p->SetAlign(alBottom);  // aligned sizes arrive as WM_SIZE too
  EXPECT_EQ(p->sizes.back(), (std::pair<int, int>{form.ClientWidth(), 30}));
  form.Hide();
}

TEST(Controls, PostedMessagesArriveInOrderSentOnesAtOnce) {
  TForm form(nullptr);
  auto* p = new TWatched(&form);
  p->SetParent(&form);
  HWND h = p->Handle();  // realised through the form
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(form.HandleAllocated());
  EXPECT_EQ(FindControl(h), p);
  // Posting just queues, which the empty record on the next line confirms; the messages arrive
  // when the application processes its queue.
  for (UINT i = 0; i < 5; ++i) EXPECT_TRUE(PostMessageW(h, WM_USER + 1 + i, i, 0));
  EXPECT_TRUE(p->seen.empty());
  // Runs WndProc before it returns, so it overtakes the five posted messages; the reply is 3 * 10.
  EXPECT_EQ(SendMessageW(h, WM_USER + 9, 3, 0), 30);
  Application->ProcessMessages();
  EXPECT_EQ(p->seen, (std::vector<UINT>{WM_USER + 9, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_USER + 5}));
  // From another thread: posting is queued, sending waits for the main thread.
  p->seen.clear();
  LRESULT sent = 0;
  bool done = false;
  // The worker's send cannot finish until the main thread processes messages. The main thread
  // therefore keeps processing while it waits; joining first would leave each thread waiting for
  // the other.
  std::thread worker([&] {
    PostMessageW(h, WM_USER + 20, 0, 0);
    sent = SendMessageW(h, WM_USER + 21, 5, 0);
    done = true;
  });
  while (!done) Application->ProcessMessages();
  worker.join();
  // Takes anything still queued when the worker has ended, so that the count of 2 covers the
  // posted message as well as the sent one.
  Application->ProcessMessages();
  EXPECT_EQ(sent, 50);
  EXPECT_EQ(p->seen.size(), 2u);
  // A posted message to a control that is gone is dropped.
  PostMessageW(h, WM_USER + 30, 0, 0);
  // Freed while its message is still queued: the handle stops being a window, delivery finds no
  // control, and a later send returns 0.
  TObject::Free(p);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_NO_THROW(Application->ProcessMessages());
  EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
}

TEST(Controls, HandlesNeedAFormAndDeleteTheirWidgets) {
  // With neither owner nor parent there is no form to make a window under, so HandleNeeded throws.
  // The message quotes the control's name, which is empty here.
  auto* orphan = new TPanel(nullptr);
  try {
    orphan->HandleNeeded();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, u"Control '' has no parent window");
  }
  TObject::Free(orphan);

  auto* form = new TForm(nullptr);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);
  EXPECT_FALSE(edit->HandleAllocated());
  form->HandleNeeded();
  EXPECT_TRUE(edit->HandleAllocated());  // the form realises its tree
  // A QPointer turns null when its widget is destroyed, which lets the test observe deletion
  // without touching freed memory.
  QPointer<QWidget> top(form->QtWidget()), e(edit->QtWidget());
  auto* late = new TButton(form);
  late->SetParent(panel);
  EXPECT_TRUE(late->HandleAllocated());  // a child put on a realised parent is realised at once
  // RecreateWnd builds a new widget from the properties.
  edit->SetText(u"kept");
  QPointer<QWidget> old(edit->QtWidget());
  edit->RecreateWnd();
  // The old widget is already gone when RecreateWnd returns, so a plain widget pointer must not be
  // kept across that call.
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(static_cast<QLineEdit*>(edit->QtWidget())->text(), QString("kept"));
  // The first pointer went null with the old widget; it has to watch the new one for the check
  // after the form is freed.
  e = edit->QtWidget();
  TObject::Free(form);
  EXPECT_TRUE(top.isNull());
  EXPECT_TRUE(e.isNull());
}

TEST(Controls, ParentFontAndColorFollowUntilSetOwn) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  // Changed after the tree is built, so the font has to travel from the form through the panel to
  // the label.
  form.Font()->SetName(u"Arial");
  form.Font()->SetSize(12);
  EXPECT_EQ(label->Font()->Size(), 12);
  EXPECT_EQ(label->Font()->Name(), u"Arial");
  EXPECT_TRUE(label->ParentFont());
  // Changing one attribute of the label's own font is enough to turn ParentFont off. The values
  // taken over so far stay, so the label keeps size 12 when the form goes to 14, while the panel
  // follows.
  label->Font()->SetStyle(Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold);
  EXPECT_FALSE(label->ParentFont());
  form.Font()->SetSize(14);
  EXPECT_EQ(label->Font()->Size(), 12);
  EXPECT_EQ(panel->Font()->Size(), 14);
  panel->SetColor(Vcl::Graphics::clYellow);
  EXPECT_EQ(label->Color(), Vcl::Graphics::clYellow);  // labels take their parent's colour
}

TEST(Controls, KeysAndMouseReachTheVclEvents) {
  // Writes each event into one string, so a single comparison checks both content and order.
  struct Events : System::TObject {
    std::string s;
    void Down(System::TObject*, WORD& key, System::Classes::TShiftState shift) {
      s += "down" + std::to_string(key) + (shift.Contains(System::Classes::ssShift) ? "S " : " ");
    }
    void Press(System::TObject*, System::WideChar& key) {
      s += std::string("press") + char(key) + " ";
      // The key is passed by reference, and the edit inserts what the handler leaves in it: the
      // log shows x, but the text ends up as yA.
      if (key == u'x') key = u'y';
    }
    void Click(System::TObject*) { s += "click "; }
    void Mouse(System::TObject*, TMouseButton b, System::Classes::TShiftState, int x, int y) {
      s += "mouse" + std::to_string(int(b)) + "@" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
  } ev;
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetText(u"");
  edit->SetOnKeyDown(TKeyEvent(&ev, &Events::Down));
  edit->SetOnKeyPress(TKeyPressEvent(&ev, &Events::Press));
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(20, 50, 60, 17);
  label->SetCaption(u"Click me");
  label->SetOnClick(System::Classes::TNotifyEvent(&ev, &Events::Click));
  label->SetOnMouseDown(TMouseEvent(&ev, &Events::Mouse));
  form.Show();
  // PressKey takes a key code: 'X' is 88 and, without Shift, types a small x. The second call adds
  // a press of Shift itself, code 16, before the 65 of A.
  Vcl::UiDriver::PressKey(edit, 'X');
  Vcl::UiDriver::PressKey(edit, 'A', System::Classes::TShiftState() << System::Classes::ssShift);
  // The point is in the label's own coordinates and reaches OnMouseDown unchanged.
  Vcl::UiDriver::ClickAt(label, 5, 6);
  // The shift key itself comes down first, as on Windows.
  EXPECT_EQ(ev.s, "down88 pressx down16S down65S pressA mouse0@5,6 click ");
  EXPECT_EQ(edit->Text(), u"yA");
  // Disabling the label holds back the press as well as the click.
  label->SetEnabled(false);
  ev.s.clear();
  Vcl::UiDriver::ClickAt(label, 5, 6);
  EXPECT_EQ(ev.s, "");
  form.Hide();
}

// A label inside a container: its press must not travel on to the form, or the release
// finds another control pressed and the label's click is lost.
TEST(Controls, AGraphicChildOfANestedContainerGetsItsClick) {
  struct Events : System::TObject {
    std::string s;
    void Click(System::TObject* sender) { s += std::string(System::UTF8String(static_cast<TControl*>(sender)->Name()).c_str()) + ".click "; }
    void Mouse(System::TObject* sender, TMouseButton, System::Classes::TShiftState, int, int) {
      s += std::string(System::UTF8String(static_cast<TControl*>(sender)->Name()).c_str()) + ".down ";
    }
    void Double(System::TObject* sender) { s += std::string(System::UTF8String(static_cast<TControl*>(sender)->Name()).c_str()) + ".double "; }
  } ev;
  TForm form(nullptr);
  form.SetName(u"Form");
  auto* panel = new Vcl::Extctrls::TPanel(&form);
  panel->SetName(u"Panel");
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 200, 100);
  auto* label = new TLabel(&form);
  label->SetName(u"Label");
  label->SetParent(panel);
  label->SetBounds(20, 30, 60, 17);
  // Form, panel and label share the same handlers, so a press that travelled on would add another
  // name to the log.
  for (TControl* c : {static_cast<TControl*>(&form), static_cast<TControl*>(panel), static_cast<TControl*>(label)}) {
    c->SetOnClick(System::Classes::TNotifyEvent(&ev, &Events::Click));
    c->SetOnDblClick(System::Classes::TNotifyEvent(&ev, &Events::Double));
    c->SetOnMouseDown(TMouseEvent(&ev, &Events::Mouse));
  }
  form.Show();
  Vcl::UiDriver::ClickAt(label, 5, 6);
  EXPECT_EQ(ev.s, "Label.down Label.click ");
  ev.s.clear();
  // Sent to the panel's widget, because a label is a graphic control drawn on its parent. The
  // point 25,36 less the label's corner 20,30 is 5,6 inside the label.
  QTest::mouseDClick(panel->QtWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 36));
  // Looks for parts of the log instead of the whole, since presses and clicks may be recorded
  // around the double click.
  EXPECT_EQ(ev.s.find("Form."), std::string::npos) << ev.s;
  EXPECT_NE(ev.s.find("Label.double "), std::string::npos) << ev.s;
  form.Hide();
}

// Without a window system: controls are plain objects, a handle cannot be made.
TEST(Controls, WithoutAWindowSystemControlsArePlainObjects) {
  // The first run starts this same program as a child, with the variable set and just this test
  // selected, and judges it by its exit status. The child finds the variable and continues below,
  // so it does not start a child of its own.
  if (!std::getenv("QX_NO_WINDOW_SYSTEM")) {
    std::string filter = "--gtest_filter=Controls.WithoutAWindowSystemControlsArePlainObjects";
    char self[4096];
    // readlink does not end the path with a zero, so one byte is held back for the one written
    // below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back("QX_NO_WINDOW_SYSTEM=1");
    // The pointers are taken once env is complete: adding another string could move the earlier
    // ones and leave their pointers stale.
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {self, filter.data(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    // Failed checks in the child show up here as a non-zero exit status, and a crash as a child
    // that did not exit normally.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return;
  }
  // The rest applies to a process without a Qt application object, so the child stops here if
  // there is one.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  Vcl::ScriptedUiDriver driver;
  // The scripted driver answers dialogs within this scope, from the values pushed into it.
  Vcl::ScopedUiDriver scope(&driver);
  TForm form(nullptr);
  form.SetClientWidth(200);
  auto* combo = new TComboBox(&form);
  combo->SetParent(&form);
  combo->Items()->Add(u"one");
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), u"one");
  auto* top = NewPanel(&form, &form, u"Top", alTop, 30);
  // Item selection and alignment work on the control objects' own data and need no widget.
  EXPECT_EQ(top->Width(), 200);
  form.Show();
  EXPECT_TRUE(form.Visible());
  // Showing sets Visible and makes no window; it is asking for a handle that throws.
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_THROW(form.HandleNeeded(), EInvalidOperation);
  EXPECT_THROW(combo->Handle(), EInvalidOperation);
  form.Hide();
  EXPECT_EQ(form.ShowModal(), mrCancel);  // nothing can answer
  EXPECT_EQ(driver.Unanswered(), 1);
  driver.Push(7);
  EXPECT_EQ(Application->MessageBox(u"Sure?", u"", 4), 7);  // the queue answers the box itself
  // No control has this handle, so nothing is queued and the call reports FALSE.
  EXPECT_EQ(PostMessageW(reinterpret_cast<HWND>(0x40000000), WM_USER, 0, 0), FALSE);
}

}  // namespace
