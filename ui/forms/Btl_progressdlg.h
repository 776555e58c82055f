// The progress dialog: a bar, two text lines, an optional block of read-only lines and a
// row with Cancel and Ok, for long operations on the user-interface thread.
//
// The operation prepares, starts (shown, not modal), steps and stops the dialog. Every
// position step and every changed text line lets the message loop run, so the window
// repaints and a click on Cancel (or Ok, or the window's close box) is seen: it sets the
// user-cancel flag, and with cancel raises given to Prepare the next step throws
// EProgressException. Prepare and Start clear the flag. The dialog disables the library's
// hourglass cursors while it is visible.
#pragma once

#include <cstddef>

#include "platform/Platform.h"
#include "ui/controls/Ctl_label.h"

// User cancel: thrown by value (only epUserCancel), caught by const reference. Not an
// Exception, so handlers of errors never swallow a cancel.
enum EProgressException : int { epUserCancel = 0 };

// A button or dialog event; Sender is the control or dialog.
using FPtr_ControlButtonClick = TNotifyEvent;

namespace BTL::Detail {
// Printf formatting for the SetText_V family: an 8-bit format gives 8-bit text (ANSI code
// page) that is then widened.
UnicodeString ProgressFormat(const char* format, const System::FmtArg* args, size_t count);
UnicodeString ProgressFormat(const WideChar* format, const System::FmtArg* args, size_t count);
// Runs the pending messages of the Application (when there is one).
void ProgressProcessMessages();
// The label shows its text as it stands, without markup (for data texts such as paths).
inline void SetLabelPlainText(TCTL_Label* label) { label->SetTextHasAttributes(false); }
}  // namespace BTL::Detail

class TProgressDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TProgressDLG, TForm, "TProgressDLG")
 public:
  explicit TProgressDLG(TComponent* owner);
  ~TProgressDLG() override;

  // The top of every progress dialog; 0 centres it on the screen.
  static int smTop;
  static void SetTop(int top) { smTop = top; }

  // Bar at 0 of max, user cancel cleared, the flag stored; caption and text lines set; the
  // lines copied into the block (none: block hidden); panels shown for what is given; the
  // width when not 0; placed by smTop.
  void Prepare(int max, bool cancelRaises, bool showCancel, const UnicodeString& caption, const UnicodeString& text1,
               const UnicodeString& text2, TStrings* lines, int width);
  // Clears user cancel, bar at 0 (max not 0: the new maximum, bar shown); shows the form.
  void Start(int max);
  // Bar at its maximum, messages run, form hidden.
  void Stop();

  void SetPosition(int position);
  void IncPosition(int delta);
  void IncPositionExt(int delta, int index, const UnicodeString& text);
  template <class C, class... A>
  void IncPositionExt_VA(int delta, int index, const C* format, const A&... args) {
    IncPosition(delta);
    SetText_VA(index, format, args...);
  }
  // Moves the bar to position in timer steps of interval ms over duration ms (at least 1
  // per step); at once when there is nothing to move over time.
  void SetPositionDelayed(int position, unsigned duration, unsigned interval);
  // Messages, the cancel test, then OnMaxPosition at or beyond the maximum.
  void PositionChanged();
  void ThrowIfUserCancel() const;
  // The bar's own steps: no messages, no cancel test.
  void StepIt();
  void StepBy(int delta);
  int GetMax() const;
  void SetMax(int max);
  int GetPosition() const;

  // A changed text is set and the messages run; an equal one does nothing.
  void SetText1(const UnicodeString& text);
  void SetText2(const UnicodeString& text);
  UnicodeString GetText1() const;
  UnicodeString GetText2() const;
  // Index 1 or 2; any other index sets nothing and gets the empty text. The control's
  // own text (the caption) stays reachable beside them.
  using TForm::GetText;
  using TForm::SetText;
  void SetText(int index, const UnicodeString& text);
  UnicodeString GetText(int index) const;
  void SetText_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class C, class... A>
  void SetText_VA(int index, const C* format, const A&... args) {
    System::WithFmtArgs(
        [&](const System::FmtArg* fa, size_t fn) { return SetText_V(index, format, fa, fn); }, args...);
  }
  TStrings* GetLines() const;
  void SetLinesHeight(int height);

  void SetProgressBar(bool show);
  void SetShowText1(bool show);
  void SetShowText2(bool show);
  void SetShowLines(bool show);
  // Shows or hides the panel; a change moves the form's height by the panel's height.
  void SetShowPanel(TPanel* panel, bool show);
  void SetShowCancel(bool show);
  void SetShowOk(bool show);
  bool GetShowCancel() const;
  bool GetShowOk() const;
  void AlignPanels();
  // Centres the visible buttons in the button row.
  void InitControls();
  void UserCancelClick();

  bool getUserCancel() const { return fUserCancel; }
  void setUserCancel(bool cancel) { fUserCancel = cancel; }

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void fBtn_CancelClick(TObject* Sender);
  void fBtn_OkClick(TObject* Sender);
  void fTimerTimer(TObject* Sender);

  TPanel* fPanel1;
  TProgressBar* fProgressBar;
  TPanel* fPanel2;
  TCTL_Label* fLabel1;
  TPanel* fPanel3;
  TCTL_Label* fLabel2;
  TPanel* fPanel4;
  TMemo* fMemo;
  TPanel* fPanel_Spacer1;
  TPanel* fPanel_Spacer2;
  TPanel* fPanel5;
  TBevel* fBevel1;
  TButton* fBtn_Cancel;
  TButton* fBtn_Ok;
  TTimer* fTimer;

  FPtr_ControlButtonClick OnTimer;
  FPtr_ControlButtonClick OnMaxPosition;
  FPtr_ControlButtonClick OnUserOk;
  FPtr_ControlButtonClick OnUserCancel;

  // The component a shared dialog works for now; the dialog never reads it.
  TComponent* Client = nullptr;

 protected:
  bool fUserCancel = false;
  bool fCancelRaises = false;
  int fDelayedTarget = 0;
  int fDelayedStep = 0;

 private:
  bool fCursorsDisabled = false;
};

extern TProgressDLG* ProgressDLG;

#include "ui/forms/Btl_formcreators.h"

extern BTL::GAuto_FormCreator<TProgressDLG> gProgressDLG;

namespace BTL {

// A scoped progress dialog: members forward to the form when it exists and answer the
// stated value (or do nothing) before.
class CProgressDialog : public GAuto_FormPtr<TProgressDLG> {
 public:
  CProgressDialog() : CProgressDialog(true) {}
  explicit CProgressDialog(bool create);

  void Prepare(int max, bool cancelRaises, bool showCancel, const UnicodeString& caption, const UnicodeString& text1,
               const UnicodeString& text2, TStrings* lines, int width);
  void Start(int max);
  void Stop();
  void ThrowIfUserCancel() const;
  void IncPosition(int delta);
  void setMax(int max);
  void setPosition(int position);
  void setText1(const UnicodeString& text);
  void setText2(const UnicodeString& text);
  void SetText_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class C, class... A>
  void SetText_VA(int index, const C* format, const A&... args) {
    if (TProgressDLG* f = Form()) f->SetText_VA(index, format, args...);
  }
  void UserCancelClick();

  // 2147483647 without form.
  int getMax() const;
  int getPosition() const;
  // 0 without form.
  int getWidth() const;
  void setWidth(int width);
  bool getUserCancel() const;
  void setUserCancel(bool cancel);
  UnicodeString getText1() const;
  UnicodeString getText2() const;
  bool getVisible() const;
  void setOnUserCancel(FPtr_ControlButtonClick handler);
  void setOnMaxPosition(FPtr_ControlButtonClick handler);

  // The form, or null before it exists (never creates it).
  TProgressDLG* Form() const { return fTypedForm; }
};

}  // namespace BTL
