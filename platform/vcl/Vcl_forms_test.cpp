/*
 * Runs forms against Qt with a scripted UI driver standing in for the user, and checks modality,
 * closing, focus, keys, menus, help, timers and the screen object. A test registers its scripts
 * before it calls ShowModal, since that call blocks; a script then runs inside the call and ends
 * it directly, or leaves that to a later loop turn, a timer or another thread. Results are read
 * from the form object afterwards, because ending a modal form hides it and does not destroy it.
 * Many tests share the settings dialog below and a fixture that installs a fresh driver for each
 * test. Application, Screen and the clock's scale belong to the whole process, so a handler or
 * setting left on them outlives the test that made it.
 */
#include "platform/vcl/Vcl_forms.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <thread>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_thread.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Forms;
using namespace Vcl::Stdctrls;
using namespace Vcl::Extctrls;
using namespace Vcl::Controls;
using System::UnicodeString;
using System::Classes::TComponent;
using Vcl::ScriptedUiDriver;
using Vcl::UiDriver;

// A user cancel as the library throws it: an enumeration, no Exception.
enum EProgressException { epUserCancel = 0 };

// Creates a control that the owner frees and the parent shows; the returned pointer is for access
// only, so callers must not delete it. A control whose caption is never set ends up with its name
// as caption (CHK_Verbose in the dump test), so callers that need an empty text or caption set it
// after this returns.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char16_t* name, int l, int t, int w, int h) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  c->SetBounds(l, t, w, h);
  return c;
}

// The dialog most scripts work on. Names, positions, captions and item lists are repeated as
// literals in the tests, for example "[8,8 150x21]" for EDT_Name in the dumps, so a change here
// has to be followed there.
class TDLG_Settings : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Settings, TForm, "TDLG_Settings")
 public:
  explicit TDLG_Settings(TComponent* owner) : TForm(owner) {
    SetName(u"DLG_Settings");
    SetCaption(u"Settings");
    SetBorderStyle(bsDialog);
    // Without a menu the client size is also the form's size: the dump expects 320x200 and the
    // grabbed image must measure the same.
    SetClientWidth(320);
    SetClientHeight(200);
    name = Make<TEdit>(this, this, u"EDT_Name", 8, 8, 150, 21);
    name->SetText(u"");
    verbose = Make<TCheckBox>(this, this, u"CHK_Verbose", 8, 36, 120, 17);
    mode = Make<TComboBox>(this, this, u"CMB_Mode", 8, 60, 150, 21);
    mode->SetStyle(csDropDownList);
    mode->Items()->SetCommaText(u"slow,normal,fast");
    port = Make<TListBox>(this, this, u"LST_Port", 170, 8, 140, 80);
    port->Items()->SetCommaText(u"COM1,COM2,COM3,COM4");
    // The panel serves as a colour target for the image test. An empty caption and no outer bevel
    // keep its centre and its corners plain red, which that test compares exactly.
    red = Make<TPanel>(this, this, u"PNL_Red", 170, 100, 60, 40);
    red->SetCaption(u"");
    red->SetBevelOuter(bvNone);
    red->SetColor(Vcl::Graphics::clRed);
    ok = Make<TButton>(this, this, u"BTN_OK", 150, 165, 75, 25);
    ok->SetCaption(u"OK");
    // Default answers Enter and Cancel answers Esc; the ModalResult of the button is what
    // ShowModal then returns. The tests clear or hide these two to check the other paths.
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = Make<TButton>(this, this, u"BTN_Cancel", 235, 165, 75, 25);
    cancel->SetCaption(u"Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }
  TEdit* name;
  TCheckBox* verbose;
  TComboBox* mode;
  TListBox* port;
  TPanel* red;
  TButton* ok;
  TButton* cancel;
};

// An assertion that fails in SetUp keeps the test body from running, so no test of this fixture
// touches a widget without a QApplication. The plain TEST cases further down do not get this
// check.
class Forms : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qApp) << "the UI test main sets up the window system"; }
  ScriptedUiDriver driver_;
  // Must stay declared after driver_: members are built in order and destroyed in reverse, so the
  // scope that holds the driver's address ends before the driver itself does.
  Vcl::ScopedUiDriver scope_{&driver_};
};

// Collects the standard output of a command in blocks of up to 256 bytes until fread returns 0. A
// pipe that cannot be opened gives an empty string, and the command's exit status is dropped, so a
// caller can judge by the text alone.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

TEST_F(Forms, ScriptTypesChecksAndSelectsThenOk) {
  TDLG_Settings form(nullptr);
  // Matched by class name here; other tests match the same dialog by its name or its caption.
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) {
    UiDriver::Type(UiDriver::Find(f, u"EDT_Name"), u"Müller & Söhne");
    UiDriver::Check(UiDriver::Find(f, u"CHK_Verbose"), true);
    // Select takes a text or an index. "fast" is the third of slow, normal, fast and so gives
    // ItemIndex 2, the same index that the next line passes for COM3.
    UiDriver::Select(UiDriver::Find(f, u"CMB_Mode"), u"fast");
    UiDriver::Select(UiDriver::Find(f, u"LST_Port"), 2);
    // A path may start with the form's own name. The click sets ModalResult to mrOk, and the loop
    // ends once the script has returned.
    UiDriver::Click(UiDriver::Find(f, u"DLG_Settings.BTN_OK"));
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.name->Text(), u"Müller & Söhne");
  EXPECT_TRUE(form.name->Modified());
  EXPECT_TRUE(form.verbose->Checked());
  EXPECT_EQ(form.mode->ItemIndex(), 2);
  EXPECT_EQ(form.mode->Text(), u"fast");
  EXPECT_EQ(form.port->ItemIndex(), 2);
  EXPECT_EQ(driver_.Unanswered(), 0);
  ASSERT_FALSE(driver_.Log().empty());
  // The modal form's entry carries its result and is the last one in the log.
  EXPECT_EQ(driver_.Log().back().kind, Vcl::UiKind::Modal);
  EXPECT_EQ(driver_.Log().back().result, mrOk);
}

TEST_F(Forms, EnterTakesTheDefaultButtonEscAndTheCloseBoxCancel) {
  // Each row is one way to end the dialog and the result it must give. Neither button of the
  // dialog carries mrYes, so the last row can only get it from the script's own CloseModal.
  struct Case {
    const char* what;
    std::function<void(TCustomForm*)> act;
    int result;
  } cases[] = {
      {"Enter in the edit", [](TCustomForm* f) { UiDriver::PressKey(UiDriver::Find(f, u"EDT_Name"), VK_RETURN); }, mrOk},
      {"Esc in the edit", [](TCustomForm* f) { UiDriver::PressKey(UiDriver::Find(f, u"EDT_Name"), VK_ESCAPE); },
       mrCancel},
      {"Esc on the form", [](TCustomForm* f) { UiDriver::PressKey(f, VK_ESCAPE); }, mrCancel},
      {"close box", [](TCustomForm* f) { UiDriver::CloseBySystemMenu(f); }, mrCancel},
      {"script result", [](TCustomForm* f) { UiDriver::CloseModal(f, mrYes); }, mrYes},
  };
  for (auto& c : cases) {
    TDLG_Settings form(nullptr);
    int id = driver_.OnModal(u"Settings", c.act);  // by caption
    EXPECT_EQ(form.ShowModal(), c.result) << c.what;
    // The driver lives through the whole test and each row registers a script for the same
    // caption, so the old script has to go before the next form is shown.
    driver_.Remove(id);
  }
  // Without a Cancel button Esc closes nothing; the close box still gives mrCancel.
  TDLG_Settings form(nullptr);
  form.cancel->SetCancel(false);
  const int noCancel = driver_.OnModal(u"DLG_Settings", [](TCustomForm* f) {
    UiDriver::PressKey(UiDriver::Find(f, u"EDT_Name"), VK_ESCAPE);
    EXPECT_EQ(f->ModalResult(), mrNone);
    // Esc left ModalResult at mrNone, so the script still has to close the form; otherwise the
    // loop would go on waiting.
    UiDriver::CloseBySystemMenu(f);
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  driver_.Remove(noCancel);

  // Two default buttons at one place, one of them hidden: Enter takes the visible one.
  TDLG_Settings twin(nullptr);
  twin.ok->SetVisible(false);
  // Same rectangle as BTN_OK but with mrYes, so the result tells which of the two default buttons
  // took Enter.
  auto* finish = Make<TButton>(&twin, &twin, u"BTN_Finish", 150, 165, 75, 25);
  finish->SetDefault(true);
  finish->SetModalResult(mrYes);
  driver_.OnModal(u"DLG_Settings", [](TCustomForm* f) { UiDriver::PressKey(f, VK_RETURN); });
  EXPECT_EQ(twin.ShowModal(), mrYes);
}

TEST_F(Forms, AnUnansweredModalFormClosesAtOnceAndCounts) {
  TDLG_Settings form(nullptr);
  // No script is registered, so the driver cancels the form by itself and counts it as unanswered.
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(driver_.Unanswered(), 1);
  // Show makes the form visible, and ShowModal refuses a form that is already visible. The form
  // stays on the screen after the exception, hence the Hide below.
  EXPECT_THROW(
      {
        form.Show();
        form.ShowModal();
      },
      System::Sysutils::EInvalidOperation);
  form.Hide();
}

TEST_F(Forms, GrabHasTheFormsSizeAndTheRedPanelWhereItLies) {
  QxTest::TempDir dir;
  std::string png = dir.file("settings.png");
  TDLG_Settings form(nullptr);
  // The image is taken inside the script, while the form is on the screen; after ShowModal it
  // would be hidden.
  driver_.OnModal(u"TDLG_Settings", [&](TCustomForm* f) {
    EXPECT_TRUE(UiDriver::Grab(f, UnicodeString(System::UTF8String(png.c_str()))));
    UiDriver::CloseModal(f, mrOk);
  });
  form.ShowModal();
  // The file command reads type and size from the PNG itself, a check that does not depend on Qt's
  // own reader, which is used next.
  std::string kind = Shell("file -b '" + png + "'");
  EXPECT_NE(kind.find("PNG image data, 320 x 200"), std::string::npos) << kind;
  QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(320, 200));
  auto isRed = [&](int x, int y) { return img.pixelColor(x, y) == QColor(255, 0, 0); };
  // Right and Bottom lie one past the last pixel. The panel at 170,100 with size 60x40 has Right
  // 230 and Bottom 140, so 229,139 is still red, while 230,140 and 169,100 are not.
  const TRect r = form.red->BoundsRect();
  EXPECT_TRUE(isRed(r.Left, r.Top));
  EXPECT_TRUE(isRed(r.Right - 1, r.Bottom - 1));
  EXPECT_TRUE(isRed((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  EXPECT_FALSE(isRed(r.Left - 1, r.Top));
  EXPECT_FALSE(isRed(r.Right, r.Bottom));
  EXPECT_FALSE(isRed(5, 190));
}

TEST_F(Forms, DumpListsEveryControl) {
  TDLG_Settings form(nullptr);
  form.name->SetText(u"abc");
  form.verbose->SetChecked(true);
  form.mode->SetItemIndex(1);
  // The form was never shown, so its line ends in "hidden"; the dump works from the control
  // objects and needs no visible window.
  UnicodeString dump = UiDriver::Dump(&form);
  std::string d = dump.ToUtf8();
  EXPECT_NE(d.find("TDLG_Settings DLG_Settings [0,0 320x200] caption=\"Settings\" hidden\n"), std::string::npos) << d;
  EXPECT_NE(d.find("  TEdit EDT_Name [8,8 150x21] text=\"abc\"\n"), std::string::npos) << d;
  EXPECT_NE(d.find("  TCheckBox CHK_Verbose [8,36 120x17] caption=\"CHK_Verbose\" checked=true\n"), std::string::npos)
      << d;
  EXPECT_NE(d.find("  TComboBox CMB_Mode [8,60 150x21] text=\"normal\" index=1 items=3\n"), std::string::npos) << d;
  EXPECT_NE(d.find("  TButton BTN_OK [150,165 75x25] caption=\"OK\"\n"), std::string::npos) << d;
}

// A password edit: typed text arrives, Qt echoes the mask, the dump shows no secret; the form
// may be named by its class in a script path.
TEST_F(Forms, APasswordEditEchoesItsMaskAndTheDumpHidesTheText) {
  TDLG_Settings form(nullptr);
  form.name->SetPasswordChar(u'*');
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) {
    auto* edit = UiDriver::Find(f, u"TDLG_Settings.EDT_Name");
    UiDriver::Type(edit, u"s3cret");
    // Find gives a plain control, and the cast holds because EDT_Name is a windowed edit. The
    // assertion below returns from the script only, not from the test, so on failure the form is
    // left for the driver to end.
    auto* line = qobject_cast<QLineEdit*>(static_cast<Vcl::Controls::TWinControl*>(edit)->QtWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // One mask character for each letter typed: "s3cret" has six.
    EXPECT_EQ(line->displayText().size(), 6);
    EXPECT_FALSE(line->displayText().contains(QString("s3cret")));
    const std::string d = UiDriver::Dump(f).ToUtf8();
    EXPECT_NE(d.find("TEdit EDT_Name [8,8 150x21] text=\"******\"\n"), std::string::npos) << d;
    EXPECT_EQ(d.find("s3cret"), std::string::npos) << d;
    UiDriver::CloseModal(f, mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.name->Text(), u"s3cret");
  // Switched off again: plain echo.
  form.name->SetPasswordChar(0);
  auto* line = qobject_cast<QLineEdit*>(form.name->QtWidget());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

// Two dialogs: the outer one's button opens the inner one modally.
class TOuter : public TForm {
  PLATFORM_COMPONENT_CLASS(TOuter, TForm, "TOuter")
 public:
  explicit TOuter(TComponent* owner) : TForm(owner) {
    SetName(u"Outer");
    open = Make<TButton>(this, this, u"BTN_Open", 8, 8, 75, 25);
    open->SetOnClick(System::Classes::TNotifyEvent(this, &TOuter::OpenClick));
  }
  // The inner form lives on the stack of the click handler. Its ShowModal runs a second loop
  // inside the outer one, so the click does not return until the inner form has closed.
  void OpenClick(System::TObject*) {
    TForm inner(nullptr);
    inner.SetName(u"Inner");
    innerResult = inner.ShowModal();
    // Read after the inner form has closed: the outer form must still be modal and visible, not
    // ended along with it.
    innerWasModalOverOuter = Modal() && Visible();
  }
  TButton* open;
  int innerResult = -1;
  bool innerWasModalOverOuter = false;
};

TEST_F(Forms, NestedModalForms) {
  TOuter outer(nullptr);
  std::vector<std::string> order;
  driver_.OnModal(u"Outer", [&](TCustomForm* f) {
    order.push_back("outer");
    // Blocks until the inner dialog is done, which is why "inner" is recorded between the two
    // outer entries.
    UiDriver::Click(UiDriver::Find(f, u"BTN_Open"));
    order.push_back("outer again");
    UiDriver::CloseModal(f, mrOk);
  });
  driver_.OnModal(u"Inner", [&](TCustomForm* f) {
    order.push_back("inner");
    // While the inner form is modal it is the active one, although the outer form is still
    // visible.
    EXPECT_EQ(Screen->ActiveCustomForm(), f);
    UiDriver::CloseModal(f, mrYes);
  });
  EXPECT_EQ(outer.ShowModal(), mrOk);
  EXPECT_EQ(outer.innerResult, mrYes);
  EXPECT_TRUE(outer.innerWasModalOverOuter);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "outer again"}));
}

// Ends its own modal loop on the third timer tick. The test is for equality, so a fourth tick only
// counts and sets no result.
class TTimedForm : public TForm {
  PLATFORM_COMPONENT_CLASS(TTimedForm, TForm, "TTimedForm")
 public:
  explicit TTimedForm(TComponent* owner) : TForm(owner), timer(new TTimer(this)) {
    timer->SetInterval(40);
    timer->SetOnTimer(System::Classes::TNotifyEvent(this, &TTimedForm::Tick));
  }
  void Tick(System::TObject*) {
    if (++ticks == 3) SetModalResult(mrOk);
  }
  TTimer* timer;
  int ticks = 0;
};

TEST_F(Forms, ATimerFiresDuringShowModal) {
  System::Clock::SetTimeScale(4);  // 40 ms of platform time
  TTimedForm form(nullptr);
  // An empty script still counts as an answer. Without it the driver would cancel the form before
  // the first tick.
  driver_.OnModal(u"TTimedForm", [](TCustomForm*) {});  // answered: the timer closes it
  EXPECT_TRUE(form.timer->Running());
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.ticks, 3);
  // The driver fires a timer at once.
  UiDriver::FireTimer(form.timer);
  EXPECT_EQ(form.ticks, 4);
  System::Clock::SetTimeScale(0);
}

// Two buttons for the two kinds of exception: EConvertError is an Exception and is shown in a box
// while the form stays open; the enumeration value is not one and has to travel out through
// ShowModal.
class TThrowingForm : public TForm {
  PLATFORM_COMPONENT_CLASS(TThrowingForm, TForm, "TThrowingForm")
 public:
  explicit TThrowingForm(TComponent* owner) : TForm(owner) {
    fail = Make<TButton>(this, this, u"BTN_Fail", 8, 8, 75, 25);
    fail->SetOnClick(System::Classes::TNotifyEvent(this, &TThrowingForm::FailClick));
    cancel = Make<TButton>(this, this, u"BTN_Cancel", 8, 40, 75, 25);
    cancel->SetOnClick(System::Classes::TNotifyEvent(this, &TThrowingForm::CancelClick));
  }
  void FailClick(System::TObject*) { throw System::Sysutils::EConvertError(u"'x' is not a number"); }
  void CancelClick(System::TObject*) { throw epUserCancel; }
  TButton* fail;
  TButton* cancel;
};

TEST_F(Forms, AnExceptionInOnClickIsShownAndTheLoopGoesOn) {
  Application->SetTitle(u"Tester");
  TThrowingForm form(nullptr);
  driver_.OnModal(u"TThrowingForm", [](TCustomForm* f) {
    UiDriver::Click(UiDriver::Find(f, u"BTN_Fail"));  // shown in a box, the form stays
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->ModalResult(), mrNone);
    UiDriver::CloseModal(f, mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  ASSERT_GE(driver_.Log().size(), 1u);
  // The box opens while the form's script is still running, so it comes first in the log, ahead of
  // anything recorded when the form ends.
  const Vcl::UiEvent& box = driver_.Log()[0];
  EXPECT_EQ(box.kind, Vcl::UiKind::MessageBox);
  // The box adds a full stop to the message: the exception's text has none, as the OnException
  // test near the end shows.
  EXPECT_EQ(box.text, u"'x' is not a number.");
  EXPECT_EQ(box.caption, u"Tester");
  EXPECT_EQ(box.flags, 0x10);
}

// The form's help handler is kept and answers with what it decides.
TEST(FormHelp, TheHandlerIsKeptAndCalled) {
  // The closure is called directly, so neither Application nor a help launcher takes part and the
  // form needs no window.
  struct Helper {
    intptr_t seen = 0;
    bool Help(int, intptr_t data, bool& callHelp) {
      seen = data;
      callHelp = false;
      return true;
    }
  } helper;
  TForm form(nullptr);
  EXPECT_FALSE(form.OnHelp().Assigned());
  form.SetOnHelp(THelpEvent(&helper, &Helper::Help));
  bool callHelp = true;
  EXPECT_TRUE(form.OnHelp()(HELP_CONTEXT, 42, callHelp));
  EXPECT_FALSE(callHelp);
  EXPECT_EQ(42, helper.seen);
}

TEST_F(Forms, EProgressExceptionLeavesShowModal) {
  TThrowingForm form(nullptr);
  driver_.OnModal(u"TThrowingForm", [](TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_Cancel")); });
  // The value is an enumeration, so a handler for Exception would not match it; it has to be
  // caught by its own type.
  try {
    form.ShowModal();
    ADD_FAILURE() << "no exception";
  } catch (const EProgressException& e) {
    EXPECT_EQ(e, epUserCancel);
  }
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
  // The same from a loop turn later on (the handler runs inside the modal loop).
  TThrowingForm again(nullptr);
  // The number picks the loop turn on which the script runs. Here the click comes from the running
  // loop, whereas the first half throws from the script run as the form becomes modal.
  driver_.OnProcessMessages(u"TThrowingForm", 2, [](TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_Cancel")); });
  EXPECT_THROW(again.ShowModal(), EProgressException);
  EXPECT_FALSE(again.Visible());
}

TEST_F(Forms, ProcessMessagesShowsExceptionsAndRethrowsOthers) {
  TThrowingForm form(nullptr);
  form.Show();
  driver_.OnProcessMessages(u"TThrowingForm", 1, [](TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_Fail")); });
  EXPECT_NO_THROW(Application->ProcessMessages());  // the Exception went to a box
  ASSERT_FALSE(driver_.Log().empty());
  EXPECT_EQ(driver_.Log().back().kind, Vcl::UiKind::MessageBox);
  // Turns are counted from the registration, not from the start of the test: the first call below
  // passes, the second throws, and the third passes again because the script runs once.
  driver_.OnProcessMessages(u"TThrowingForm", 2, [](TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_Cancel")); });
  EXPECT_NO_THROW(Application->ProcessMessages());
  EXPECT_THROW(Application->ProcessMessages(), EProgressException);
  EXPECT_NO_THROW(Application->ProcessMessages());
  form.Hide();
}

TEST_F(Forms, AnExceptionInOnCloseQueryKeepsTheFormOpenAndIsShown) {
  struct Handlers : System::TObject {
    int queries = 0;
    // The first query throws and so drops the mrOk of the first click. The second leaves the flag
    // as it was passed in, and the form closes, so the flag starts out as true.
    void Query(System::TObject*, bool&) {
      if (++queries == 1) throw System::Sysutils::Exception(u"not yet");
    }
  } h;
  TDLG_Settings form(nullptr);
  form.SetOnCloseQuery(TCloseQueryEvent(&h, &Handlers::Query));
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"BTN_OK")); });
  // Registered before ShowModal, like the first script. It clicks OK again once the failed query
  // has been handled.
  driver_.OnProcessMessages(u"TDLG_Settings", 2, [](TCustomForm* f) {
    EXPECT_TRUE(f->Visible());
    UiDriver::Click(UiDriver::Find(f, u"BTN_OK"));
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(h.queries, 2);
  int boxes = 0;
  for (const Vcl::UiEvent& e : driver_.Log())
    if (e.kind == Vcl::UiKind::MessageBox) {
      ++boxes;
      EXPECT_EQ(e.text.ToUtf8(), "not yet.");
    }
  EXPECT_EQ(boxes, 1);
}

TEST_F(Forms, OnConstrainedResizeLimitsTheSizeAndTheWindow) {
  struct Handlers : System::TObject {
    // Equal minimum and maximum fix the height at 90. The maximum width stays as it was passed in,
    // so 640 is accepted later.
    void Limit(System::TObject*, int& minW, int& minH, int& maxW, int& maxH) {
      minW = 200;
      minH = 90;
      maxH = 90;
      (void)maxW;
    }
  } h;
  TDLG_Settings form(nullptr);
  form.SetBorderStyle(bsSizeable);
  form.SetOnConstrainedResize(TConstrainedResizeEvent(&h, &Handlers::Limit));
  // Both sides are out of range: the width 100 is raised to 200 and the height 300 is cut to 90.
  form.SetBounds(0, 0, 100, 300);
  EXPECT_EQ(form.Width(), 200);
  EXPECT_EQ(form.Height(), 90);
  form.SetWidth(640);
  EXPECT_EQ(form.Width(), 640);
  form.Show();
  ASSERT_NE(form.QtWidget(), nullptr);
  EXPECT_EQ(form.QtWidget()->minimumHeight(), 90);
  EXPECT_EQ(form.QtWidget()->maximumHeight(), 90);
  EXPECT_EQ(form.QtWidget()->minimumWidth(), 200);
  form.Hide();
}

TEST_F(Forms, TheActiveFormsOnHelpComesBeforeTheApplicationsAndMayCallHelpItself) {
  std::vector<intptr_t> launched;
  // The launcher is global and this one captures a local vector by reference, so the previous one
  // must be put back before the test returns.
  THelpLauncher previous = SetHelpLauncher([&](const UnicodeString&, int, intptr_t data) {
    launched.push_back(data);
    return true;
  });
  struct Handlers : System::TObject {
    std::vector<intptr_t> asked;
    bool Help(int, intptr_t data, bool& callHelp) {
      asked.push_back(data);
      callHelp = false;
      // The request for 10 arrives here and asks for 11 in turn. As the form's handler is running,
      // 11 goes to the launcher; 10 itself is not launched because callHelp was set to false.
      Application->HelpContext(int(data) + 1);  // passes this form by
      return true;
    }
  } h;
  TDLG_Settings form(nullptr);
  form.SetOnHelp(THelpEvent(&h, &Handlers::Help));
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) {
    EXPECT_TRUE(Application->HelpContext(10));
    UiDriver::CloseModal(f, mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(h.asked, std::vector<intptr_t>{10});
  EXPECT_EQ(launched, std::vector<intptr_t>{11});
  // Not active: the launcher alone.
  Application->HelpContext(20);
  EXPECT_EQ(h.asked.size(), 1u);
  SetHelpLauncher(previous);
}

TEST_F(Forms, OnCloseQueryVetoesAndOnCloseDecides) {
  struct Handlers : System::TObject {
    int queries = 0;
    TCloseAction action = caHide;
    // Vetoes the first query (1 > 1 is false) and allows the second (2 > 1).
    void Query(System::TObject*, bool& canClose) { canClose = ++queries > 1; }
    void Closed(System::TObject*, TCloseAction& a) { a = action; }
  } h;
  TDLG_Settings form(nullptr);
  form.SetOnCloseQuery(TCloseQueryEvent(&h, &Handlers::Query));
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) {
    UiDriver::Click(UiDriver::Find(f, u"BTN_OK"));
    // The click only stores the result. The query runs when the loop looks at it, after this
    // script has returned.
    EXPECT_EQ(f->ModalResult(), mrOk);  // the veto comes when the loop looks
  });
  driver_.OnProcessMessages(u"TDLG_Settings", 2, [](TCustomForm* f) {
    EXPECT_TRUE(f->Visible());  // vetoed once
    UiDriver::Click(UiDriver::Find(f, u"BTN_Cancel"));
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(h.queries, 2);

  // Show / Close without modality: caHide hides, caNone keeps, caFree frees from the loop.
  auto* shown = new TDLG_Settings(nullptr);
  shown->SetOnClose(TCloseEvent(&h, &Handlers::Closed));
  shown->Show();
  h.action = caNone;
  shown->Close();
  EXPECT_TRUE(shown->Visible());
  h.action = caHide;
  shown->Close();
  EXPECT_FALSE(shown->Visible());
  shown->Show();
  h.action = caFree;
  struct Watch : TComponent {
    using TComponent::TComponent;
    bool gone = false;
    void Notification(TComponent* c, System::Classes::TOperation op) override {
      TComponent::Notification(c, op);
      gone = gone || op == System::Classes::opRemove;
    }
  } watch(nullptr);
  // Asks the form to tell the watcher when it is destroyed, so the test can learn of it without
  // touching a freed form.
  shown->FreeNotification(&watch);
  shown->Close();
  // Close has returned but the object still exists: the freeing waits for the loop, so code
  // running inside one of the form's handlers does not lose the form under it.
  EXPECT_FALSE(watch.gone);
  Application->ProcessMessages();
  EXPECT_TRUE(watch.gone);
}

// Records the value of the caller's reference while the constructor runs, and can fail on demand.
// The members are static because the test has to reach them before an object exists.
class TCreated : public TForm {
  PLATFORM_COMPONENT_CLASS(TCreated, TForm, "TCreated")
 public:
  static TCreated* ref;
  static TCreated* seenInConstructor;
  static bool fail;
  explicit TCreated(TComponent* owner) : TForm(owner) {
    // Equals this form only if the reference was set before the constructor ran, which lets code
    // called from a constructor use the global form pointer.
    seenInConstructor = ref;
    if (fail) throw System::Sysutils::Exception(u"cannot build");
  }
};
TCreated* TCreated::ref = nullptr;
TCreated* TCreated::seenInConstructor = nullptr;
bool TCreated::fail = false;

TEST_F(Forms, CreateFormSetsTheReferenceFirstAndTheMainForm) {
  TApplication app;
  app.CreateForm(__classid(TCreated), TCreated::ref);
  ASSERT_NE(TCreated::ref, nullptr);
  EXPECT_EQ(TCreated::seenInConstructor, TCreated::ref);
  EXPECT_EQ(TCreated::ref->Owner(), &app);
  EXPECT_EQ(app.MainForm(), TCreated::ref);
  TCreated* first = TCreated::ref;
  // The reference now points to the second form, so the first is reachable only through the
  // pointer saved above.
  app.CreateForm(__classid(TCreated), TCreated::ref);
  EXPECT_EQ(app.MainForm(), first);  // the first one stays
  TCreated::fail = true;
  EXPECT_THROW(app.CreateForm(__classid(TCreated), TCreated::ref), System::Sysutils::Exception);
  // The reference held the second form before this call. A failed constructor leaves it null, not
  // pointing at freed memory or at the older form.
  EXPECT_EQ(TCreated::ref, nullptr);
  TCreated::fail = false;
  TObject::Free(first);
  // Freeing the main form clears the application's pointer to it, and the second form does not
  // move up.
  EXPECT_EQ(app.MainForm(), nullptr);
}

TEST_F(Forms, OnCreateOnShowOnHideAndOnDestroyInOrder) {
  struct Log : System::TObject {
    std::string s;
    void Create(System::TObject*) { s += "create "; }
    void Show(System::TObject*) { s += "show "; }
    void Hide(System::TObject*) { s += "hide "; }
    void Destroy(System::TObject*) { s += "destroy "; }
  } log;
  // The log object has to outlive the form, since OnDestroy still writes to it during Free.
  auto* form = new TForm(nullptr);
  form->SetOnCreate(System::Classes::TNotifyEvent(&log, &Log::Create));
  form->SetOnShow(System::Classes::TNotifyEvent(&log, &Log::Show));
  form->SetOnHide(System::Classes::TNotifyEvent(&log, &Log::Hide));
  form->SetOnDestroy(System::Classes::TNotifyEvent(&log, &Log::Destroy));
  form->Show();  // created with new and no AfterConstruction: OnCreate comes before the first showing
  form->Hide();
  TObject::Free(form);
  EXPECT_EQ(log.s, "create show hide destroy ");
}

TEST_F(Forms, KeyPreviewSeesKeysFirst) {
  struct Keys : System::TObject {
    std::vector<WORD> form, edit;
    // Setting the key to 0 consumes it, so the edit's own handler is not called for F1. Other keys
    // pass on to the edit.
    void FormKey(System::TObject*, WORD& k, System::Classes::TShiftState) {
      form.push_back(k);
      if (k == VK_F1) k = 0;
    }
    void EditKey(System::TObject*, WORD& k, System::Classes::TShiftState) { edit.push_back(k); }
  } keys;
  TDLG_Settings form(nullptr);
  form.SetKeyPreview(true);
  form.SetOnKeyDown(TKeyEvent(&keys, &Keys::FormKey));
  form.name->SetOnKeyDown(TKeyEvent(&keys, &Keys::EditKey));
  driver_.OnModal(u"TDLG_Settings", [](TCustomForm* f) {
    TControl* edit = UiDriver::Find(f, u"EDT_Name");
    UiDriver::PressKey(edit, VK_F1);
    UiDriver::PressKey(edit, 'Y');
    UiDriver::PressKey(edit, VK_ESCAPE);
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(keys.form, (std::vector<WORD>{VK_F1, 'Y', VK_ESCAPE}));
  EXPECT_EQ(keys.edit, (std::vector<WORD>{'Y'}));  // F1 was taken, Esc went to the Cancel button
  EXPECT_EQ(form.name->Text(), u"y");
}

TEST_F(Forms, MenuShortCutsAndClicks) {
  struct Clicks : System::TObject {
    int saved = 0;
    void Save(System::TObject*) { ++saved; }
  } clicks;
  TDLG_Settings form(nullptr);
  auto* menu = new Vcl::Menus::TMainMenu(&form);
  auto* file = new Vcl::Menus::TMenuItem(&form);
  file->SetCaption(u"&File");
  auto* save = new Vcl::Menus::TMenuItem(&form);
  save->SetCaption(u"&Save");
  save->SetShortCut(Vcl::Menus::TextToShortCut(u"Ctrl+S"));
  save->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Save));
  file->Add(save);
  menu->Items()->Add(file);
  form.SetMenu(menu);
  driver_.OnModal(u"TDLG_Settings", [&](TCustomForm* f) {
    EXPECT_GT(f->Height(), f->ClientHeight());  // the bar sits above the client area
    UiDriver::PressKey(UiDriver::Find(f, u"EDT_Name"), 'S', System::Classes::TShiftState() << System::Classes::ssCtrl);
    // Adds the second click. The same key again after the item is disabled adds none, which gives
    // the total of 2.
    UiDriver::ClickMenu(save);
    save->SetEnabled(false);
    UiDriver::PressKey(UiDriver::Find(f, u"EDT_Name"), 'S', System::Classes::TShiftState() << System::Classes::ssCtrl);
    UiDriver::CloseModal(f, mrOk);
  });
  // Taken before the window exists, when the bar still counts as 0 high. Once it is shown the form
  // keeps its height and the bar takes its share from the client area: with a bar of 20, the 200
  // would become 180 + 20.
  int clientBefore = form.ClientHeight();
  form.ShowModal();
  EXPECT_EQ(clicks.saved, 2);
  EXPECT_EQ(form.name->Text(), u"");  // the short-cut key typed nothing
  EXPECT_EQ(form.ClientHeight() + form.MenuBarHeight(), clientBefore);
}

TEST_F(Forms, ScreenCursorIsQtsOverrideCursor) {
  ASSERT_NE(Screen, nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crSQLWait);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crAppStart);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  Screen->SetCursor(crDefault);
  // Qt keeps override cursors on a stack. Three changes undone by a single crDefault show that
  // each new cursor replaced the last one and was not pushed on top of it.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(Forms, DesktopComesFromQtsScreensAndTestsMaySetIt) {
  QRect g = QGuiApplication::primaryScreen()->geometry();
  // QRect's right and bottom are the last pixel inside, TRect's lie one past it, hence the + 1.
  EXPECT_EQ(Screen->DesktopRect(), TRect(g.left(), g.top(), g.right() + 1, g.bottom() + 1));
  EXPECT_EQ(Screen->Width(), g.width());
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  Screen->SetDesktopRect(TRect(0, 0, 1920, 1080));
  TForm form(nullptr);
  form.SetBounds(-3000, -3000, 400, 300);
  form.MakeFullyVisible();
  EXPECT_EQ(form.BoundsRect(), TRect(0, 0, 400, 300));
  form.SetBounds(1800, 900, 400, 300);
  form.MakeFullyVisible();
  // Pulled back to the nearest edges with its size kept: 1920 - 400 = 1520 and 1080 - 300 = 780.
  EXPECT_EQ(form.BoundsRect(), TRect(1520, 780, 1920, 1080));
  form.SetPosition(poScreenCenter);
  form.Show();
  // The position is applied when the form is shown: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 =
  // 390.
  EXPECT_EQ(form.BoundsRect(), TRect(760, 390, 1160, 690));
  form.Hide();
  Screen->ResetDesktopRect();
}

TEST_F(Forms, ActiveFormFollowsShowingAndFocus) {
  TDLG_Settings a(nullptr), b(nullptr);
  b.SetName(u"Second");
  a.Show();
  EXPECT_EQ(Screen->ActiveForm(), &a);
  b.Show();
  EXPECT_EQ(Screen->ActiveForm(), &b);
  b.Hide();
  // The form that was active before is still visible and becomes active again.
  EXPECT_EQ(Screen->ActiveForm(), &a);
  // Focus: hidden or disabled controls cannot take it; the form must be showing.
  a.name->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(a.name->Focused());
  EXPECT_EQ(a.ActiveControl(), a.name);
  a.verbose->SetEnabled(false);
  EXPECT_FALSE(a.verbose->CanFocus());
  EXPECT_THROW(a.verbose->SetFocus(), System::Sysutils::EInvalidOperation);
  a.verbose->SetEnabled(true);
  a.verbose->Hide();
  EXPECT_THROW(a.verbose->SetFocus(), System::Sysutils::EInvalidOperation);
  EXPECT_THROW(a.SetActiveControl(a.verbose), System::Sysutils::EInvalidOperation);
  a.Hide();
  // CanFocus looks at the control and may be true while SetFocus throws, because SetFocus also
  // needs the form to be showing.
  EXPECT_TRUE(a.name->CanFocus());  // the form's own visibility does not count here
  EXPECT_THROW(a.name->SetFocus(), System::Sysutils::EInvalidOperation);
  EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST_F(Forms, WmCloseAndReleaseThroughMessages) {
  auto* form = new TDLG_Settings(nullptr);
  form->Show();
  HWND h = form->Handle();
  EXPECT_TRUE(IsWindow(h));
  // SendMessage returns after the message was handled, so the form is hidden at once; the window
  // handle stays valid until the release.
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(form->Visible());
  PostMessageW(h, CM_RELEASE, 0, 0);
  Application->ProcessMessages();  // the posted release, then the release itself
  Application->ProcessMessages();
  EXPECT_FALSE(IsWindow(h));
  // The handle is dead by now. Posting to it reports failure and must not reach the freed form,
  // which is also why the test does not delete the form itself.
  EXPECT_EQ(PostMessageW(h, WM_USER, 0, 0), FALSE);
}

}  // namespace

namespace {

class TSelfDeleting : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TSelfDeleting, Vcl::Forms::TForm, "TSelfDeleting")
 public:
  explicit TSelfDeleting(System::Classes::TComponent* owner) : TForm(owner) {
    auto* b = new Vcl::Stdctrls::TButton(this);
    b->SetName(u"BTN_Gone");
    b->SetParent(this);
    b->SetOnClick(System::Classes::TNotifyEvent(this, &TSelfDeleting::Gone));
  }
  // Destroys the form together with the button whose click is still being delivered, so neither
  // the handler nor the click's callers may use either afterwards. It works only for a form made
  // with new.
  void Gone(System::TObject*) { delete this; }  // inside the button's click
};

TEST(FormLifetime, AHandlerMayDeleteTheFormItRunsIn) {
  auto* form = new TSelfDeleting(nullptr);
  form->Show();
  // A QPointer turns null when its widget is destroyed. It can therefore be read after the form
  // pointer has become invalid, and the loop turn below gives a deferred deletion time to happen.
  QPointer<QWidget> top(form->QtWidget());
  Vcl::UiDriver::Click(Vcl::UiDriver::Find(form, u"BTN_Gone"));
  Vcl::Forms::Application->ProcessMessages();
  EXPECT_TRUE(top.isNull());
}

}  // namespace

namespace {

TEST(ModalLoop, AWorkerThreadsSynchronizeReachesAWaitingModalForm) {
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  driver.SetModalWaitLimitMs(0);  // no ticking: only the wake-up can end the wait
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"Waiting");
  struct Closer : System::TObject {
    Vcl::Forms::TForm* form;
    void Close() { form->SetModalResult(Vcl::Controls::mrOk); }
  } closer;
  closer.form = &form;
  std::thread worker;
  driver.OnModal(u"Waiting", [&](Vcl::Forms::TCustomForm*) {
    // Synchronize blocks the worker until the main thread runs the method, and the main thread
    // does so in the modal loop. The script must therefore return without joining; a join here
    // would leave both threads waiting for each other.
    worker = std::thread([&] { System::Classes::TThread::Synchronize(nullptr, System::Classes::TThreadMethod(&closer, &Closer::Close)); });
  });
  EXPECT_EQ(form.ShowModal(), Vcl::Controls::mrOk);
  // Reached only after Close has run, so the worker has nothing left to wait for. A std::thread
  // still joinable when destroyed would end the process.
  worker.join();
}

TEST(ModalLoop, OnExceptionTakesWhatWouldBeShown) {
  struct Catcher : System::TObject {
    UnicodeString seen;
    System::TObject* sender = nullptr;
    void Caught(System::TObject* s, System::Sysutils::Exception* e) {
      sender = s;
      seen = e->Message;
    }
  } catcher;
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scope(&driver);
  Vcl::Forms::Application->SetOnException(Vcl::Forms::TExceptionEvent(&catcher, &Catcher::Caught));
  TThrowingForm form(nullptr);
  form.Show();
  Vcl::UiDriver::Click(form.fail);
  // The handler gets the exception's own text, without the full stop that the box adds, and the
  // button clicked as sender.
  EXPECT_EQ(catcher.seen, u"'x' is not a number");
  EXPECT_EQ(catcher.sender, form.fail);
  EXPECT_TRUE(driver.Log().empty());  // no box
  // EAbort is silent.
  catcher.seen = u"";
  try {
    throw System::Sysutils::EAbort(u"quiet");
  } catch (...) {
    // Called inside the catch block because only a sender is passed; the exception meant is the
    // one being handled.
    Vcl::Forms::Application->HandleException(nullptr);
  }
  EXPECT_EQ(catcher.seen, u"");
  // The application outlives this test but the catcher does not, so the handler has to be taken
  // off before the catcher goes out of scope.
  Vcl::Forms::Application->SetOnException(nullptr);
  form.Hide();
}

}  // namespace
