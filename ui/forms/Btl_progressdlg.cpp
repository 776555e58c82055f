/*
 * Shows the progress of long work with 32-bit step counts and holds the formatting and message
 * helpers that the 64-bit dialog uses too. The bar itself stores position and maximum; the form
 * adds the cancel flag, the events and a timer. Prepare sets up a run, Start shows the form,
 * position steps move the bar and test for cancel, and Stop fills the bar and hides the form. A
 * delayed move lets the timer make the steps towards a target. The holder class at the end passes
 * calls on to its form, if it has one.
 */
#include "ui/forms/Btl_progressdlg.h"

#include <algorithm>
#include <string>

#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressparts.h"

TProgressDLG* ProgressDLG = nullptr;
BTL::GAuto_FormCreator<TProgressDLG> gProgressDLG(ProgressDLG, false, false);

int TProgressDLG::smTop = 0;

namespace BTL::Detail {

// The narrow result passes through AnsiString, so its bytes are converted as ANSI text. A null
// format is replaced by an empty one.
UnicodeString ProgressFormat(const char* format, const System::FmtArg* args, size_t count) {
  std::string out;
  System::FormatPrintfA(out, format ? format : "", System::FmtLen(format), args, count);
  return UnicodeString(AnsiString(std::string_view(out)));
}

UnicodeString ProgressFormat(const WideChar* format, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format ? format : u"", System::FmtLen(format), args, count);
  return UnicodeString(std::u16string_view(out));
}

// Any waiting message may be handled in here, including clicks and timer ticks, so callers must
// expect their form's state to change across the call. Without an Application nothing happens.
void ProgressProcessMessages() {
  if (Application) Application->ProcessMessages();
}

}  // namespace BTL::Detail

using namespace BTL::Detail;

TProgressDLG::TProgressDLG(TComponent* owner) : TForm(owner) {
  fTimer = nullptr;
  BuildProgressForm(this, {u"ProgressDLG", 382, 350, 55, 238, u"fPanel_Spacer1", u"fPanel_Spacer2", u"fBevel1"},
                    fPanel_Spacer1, fPanel_Spacer2, fBevel1);
  // The form owns the timer and frees it, so the destructor leaves it alone. It is switched off
  // before it gets its handler because a new TTimer starts enabled.
  fTimer = new TTimer(this);
  fTimer->SetName(u"fTimer");
  fTimer->SetEnabled(false);
  fTimer->SetOnTimer(TNotifyEvent(this, &TProgressDLG::fTimerTimer));
}

TProgressDLG::~TProgressDLG() {
  // Freed while shown: the cursors come back as hiding would bring them.
  if (fCursorsDisabled) BTL::AHourGlassCursor::Enable();
}

// Sets the bar directly, with no position step, so unlike the 64-bit dialog it does not throw
// after a cancelled run. An empty caption is used as it is, and a list without entries still shows
// the lines block.
void TProgressDLG::Prepare(int max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                           const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) {
  // Going to 0 first keeps an old position from lying above a smaller new maximum.
  fProgressBar->SetPosition(0);
  fProgressBar->SetMax(max);
  fProgressBar->SetPosition(0);
  fUserCancel = false;
  fCancelRaises = cancelRaises;
  SetCaption(caption);
  fLabel1->SetCaption(text1);
  fLabel2->SetCaption(text2);
  fMemo->Lines()->Clear();
  if (lines) fMemo->Lines()->Assign(lines);
  SetShowPanel(fPanel1, max != 0);
  SetShowPanel(fPanel2, !text1.IsEmpty());
  SetShowPanel(fPanel3, !text2.IsEmpty());
  SetShowPanel(fPanel4, lines != nullptr);
  SetShowCancel(showCancel);
  if (width != 0) SetWidth(width);
  AlignPanels();
  PlaceProgressForm(this, smTop);
}

// Clears the cancel flag first, so a cancelled run can be started again without Prepare. A max of
// 0 keeps the present maximum and leaves the bar panel as it is.
void TProgressDLG::Start(int max) {
  fUserCancel = false;
  fProgressBar->SetPosition(0);
  if (max != 0) {
    fProgressBar->SetMax(max);
    SetShowPanel(fPanel1, true);
  }
  Show();
  InitControls();
  ProgressProcessMessages();
}

// Sets the bar directly, so a cancelled run ends without an exception and OnMaxPosition is not
// called. The message round lets the full bar paint before the form is hidden.
void TProgressDLG::Stop() {
  fProgressBar->SetPosition(fProgressBar->Max());
  ProgressProcessMessages();
  Hide();
}

void TProgressDLG::SetPosition(int position) {
  fProgressBar->SetPosition(position);
  PositionChanged();
}

void TProgressDLG::IncPosition(int delta) {
  // The sum is formed in 64 bits and then limited: 2147483647 plus 1 stays 2147483647 instead of
  // wrapping to a negative position.
  const long long position = (long long)fProgressBar->Position() + delta;
  fProgressBar->SetPosition(int(std::clamp<long long>(position, INT32_MIN, INT32_MAX)));
  PositionChanged();
}

void TProgressDLG::IncPositionExt(int delta, int index, const UnicodeString& text) {
  IncPosition(delta);
  SetText(index, text);
}

// Moves the bar to the position in timer steps spread over roughly the duration. From 0 to 50 in
// 1000 ms at 100 ms there are 10 steps of 5. Rounding shifts the end: from 0 to 59 the step is
// still 5 and takes 12 ticks, while from 0 to 5 it is raised to 1 and takes 5. The timer only
// counts upwards, so a target at or below the present position is set at once.
void TProgressDLG::SetPositionDelayed(int position, unsigned duration, unsigned interval) {
  // A step of 0 would never arrive; with less than one interval of time there is no step.
  const unsigned steps = interval == 0 ? 0 : duration / interval;
  if (steps == 0 || fProgressBar->Position() >= position) {
    SetPosition(position);
    return;
  }
  // A delayed move still under way is replaced; the timer rests while target and step change.
  fTimer->SetEnabled(false);
  fTimer->SetInterval(interval);
  fDelayedTarget = position;
  // The casts keep the division signed and in 64 bits; with the unsigned step count alone the int
  // operands could be converted to unsigned.
  fDelayedStep = int(std::max<long long>(1, ((long long)position - fProgressBar->Position()) / (long long)steps));
  fTimer->SetEnabled(true);
}

// Messages come first so that a cancel click handled here is seen by the test right after it. When
// that test throws, OnMaxPosition is not called.
void TProgressDLG::PositionChanged() {
  ProgressProcessMessages();
  ThrowIfUserCancel();
  if (OnMaxPosition && fProgressBar->Position() >= fProgressBar->Max()) OnMaxPosition(this);
}

void TProgressDLG::ThrowIfUserCancel() const {
  if (fCancelRaises && fUserCancel) throw epUserCancel;
}

// StepIt and StepBy move only the bar: no messages, no cancel test and no OnMaxPosition.
void TProgressDLG::StepIt() { fProgressBar->StepIt(); }
void TProgressDLG::StepBy(int delta) { fProgressBar->StepBy(delta); }
int TProgressDLG::GetMax() const { return fProgressBar->Max(); }
void TProgressDLG::SetMax(int max) { fProgressBar->SetMax(max); }
int TProgressDLG::GetPosition() const { return fProgressBar->Position(); }

void TProgressDLG::SetText1(const UnicodeString& text) { SetProgressLabelText(fLabel1, text); }
void TProgressDLG::SetText2(const UnicodeString& text) { SetProgressLabelText(fLabel2, text); }
UnicodeString TProgressDLG::GetText1() const { return fLabel1->Caption(); }
UnicodeString TProgressDLG::GetText2() const { return fLabel2->Caption(); }

void TProgressDLG::SetText(int index, const UnicodeString& text) {
  if (index == 1) SetText1(text);
  if (index == 2) SetText2(text);
}

UnicodeString TProgressDLG::GetText(int index) const {
  return index == 1 ? GetText1() : index == 2 ? GetText2() : UnicodeString();
}

// Both character types end in the same SetText, so an index other than 1 or 2 formats the text and
// then drops it.
void TProgressDLG::SetText_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  SetText(index, ProgressFormat(format, args, count));
}

void TProgressDLG::SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  SetText(index, ProgressFormat(format, args, count));
}

TStrings* TProgressDLG::GetLines() const { return fMemo->Lines(); }

void TProgressDLG::SetLinesHeight(int height) {
  const int change = height - fPanel4->Height();
  fPanel4->SetHeight(height);
  // While the lines block is hidden, only the panel keeps the new height; the form's own height
  // changes by the difference only when the block is in view.
  if (fPanel4->Visible()) SetHeight(Height() + change);
}

void TProgressDLG::SetProgressBar(bool show) { SetShowPanel(fPanel1, show); }
void TProgressDLG::SetShowText1(bool show) { SetShowPanel(fPanel2, show); }
void TProgressDLG::SetShowText2(bool show) { SetShowPanel(fPanel3, show); }
void TProgressDLG::SetShowLines(bool show) { SetShowPanel(fPanel4, show); }
void TProgressDLG::SetShowPanel(TPanel* panel, bool show) { ShowProgressPanel(this, panel, show); }
// Leaves the system menu as it is, so the window may still be closed without a cancel button;
// FormClose then records the cancel.
void TProgressDLG::SetShowCancel(bool show) { ShowProgressButton(this, fBtn_Cancel, show); }
void TProgressDLG::SetShowOk(bool show) { ShowProgressButton(this, fBtn_Ok, show); }
bool TProgressDLG::GetShowCancel() const { return fPanel5->Visible() && fBtn_Cancel->Visible(); }
bool TProgressDLG::GetShowOk() const { return fPanel5->Visible() && fBtn_Ok->Visible(); }
void TProgressDLG::AlignPanels() { AlignProgressPanels(this); }
void TProgressDLG::InitControls() { CentreProgressButtons(this); }
// Takes the same path as a real click, event included. It does not throw itself; the next position
// step does if cancel raises.
void TProgressDLG::UserCancelClick() { fBtn_CancelClick(fBtn_Cancel); }

void TProgressDLG::FormShow(TObject*) {
  if (!fCursorsDisabled) {
    fCursorsDisabled = true;
    BTL::AHourGlassCursor::Disable();
  }
  // Looked up at each show event, outside the cursor test, so the buttons carry the texts valid at
  // that moment.
  fBtn_Cancel->SetCaption(I18N_Value(kProgressSection, u"kIDS_ProgBarCancel"));
  fBtn_Ok->SetCaption(I18N_Value(kProgressSection, u"kIDS_ProgBarOk"));
}

void TProgressDLG::FormHide(TObject*) {
  if (!fCursorsDisabled) return;
  fCursorsDisabled = false;
  BTL::AHourGlassCursor::Enable();
}

// Only a close that hides or frees the form is a cancel. With the timer left on, a later tick
// could step the bar and throw out of the timer event when cancel raises.
void TProgressDLG::FormClose(TObject*, TCloseAction& Action) {
  if (Action != caHide && Action != caFree) return;
  fUserCancel = true;
  fTimer->SetEnabled(false);
}

void TProgressDLG::fBtn_CancelClick(TObject*) {
  fUserCancel = true;
  fTimer->SetEnabled(false);
  if (OnUserCancel) OnUserCancel(this);
}

// Ok records a cancel as well, so work that polls getUserCancel stops for either button; the
// events tell them apart.
void TProgressDLG::fBtn_OkClick(TObject*) {
  fUserCancel = true;
  fTimer->SetEnabled(false);
  if (OnUserOk) OnUserOk(this);
}

// One tick of a delayed move. OnTimer runs first on each tick, even if the target has been reached
// by other means.
void TProgressDLG::fTimerTimer(TObject*) {
  if (OnTimer) OnTimer(this);
  if (fProgressBar->Position() < fDelayedTarget) {
    // IncPosition processes messages, so with the timer running another tick could enter this
    // method inside the first. If the step throws on cancel, the timer stays off and the move ends
    // there.
    fTimer->SetEnabled(false);
    IncPosition(fDelayedStep);
    // The last step may overshoot: with target 59 and step 5 the bar goes from 55 to 60 and is set
    // back to 59, after which the timer stays off.
    if (fProgressBar->Position() > fDelayedTarget) fProgressBar->SetPosition(fDelayedTarget);
  }
  fTimer->SetEnabled(fProgressBar->Position() < fDelayedTarget);
}

// ---------------------------------------------------------------------------
namespace BTL {

// The base starts without a form; one is created here only on request. Until then the calls below
// do nothing or answer defaults.
CProgressDialog::CProgressDialog(bool create) : GAuto_FormPtr<TProgressDLG>(false) {
  if (create) CreateForm();
}

void CProgressDialog::Prepare(int max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                              const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) {
  if (TProgressDLG* f = Form()) f->Prepare(max, cancelRaises, showCancel, caption, text1, text2, lines, width);
}
void CProgressDialog::Start(int max) {
  if (TProgressDLG* f = Form()) f->Start(max);
}
void CProgressDialog::Stop() {
  if (TProgressDLG* f = Form()) f->Stop();
}
void CProgressDialog::ThrowIfUserCancel() const {
  if (TProgressDLG* f = Form()) f->ThrowIfUserCancel();
}
void CProgressDialog::IncPosition(int delta) {
  if (TProgressDLG* f = Form()) f->IncPosition(delta);
}
void CProgressDialog::setMax(int max) {
  if (TProgressDLG* f = Form()) f->SetMax(max);
}
void CProgressDialog::setPosition(int position) {
  if (TProgressDLG* f = Form()) f->SetPosition(position);
}
void CProgressDialog::setText1(const UnicodeString& text) {
  if (TProgressDLG* f = Form()) f->SetText1(text);
}
void CProgressDialog::setText2(const UnicodeString& text) {
  if (TProgressDLG* f = Form()) f->SetText2(text);
}
void CProgressDialog::SetText_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  if (TProgressDLG* f = Form()) f->SetText_V(index, format, args, count);
}
void CProgressDialog::SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  if (TProgressDLG* f = Form()) f->SetText_V(index, format, args, count);
}
void CProgressDialog::UserCancelClick() {
  if (TProgressDLG* f = Form()) f->UserCancelClick();
}
// Maximum and position share one default, so without a form the run reads as complete.
int CProgressDialog::getMax() const { return Form() ? Form()->GetMax() : 2147483647; }
int CProgressDialog::getPosition() const { return Form() ? Form()->GetPosition() : 2147483647; }
int CProgressDialog::getWidth() const { return Form() ? Form()->Width() : 0; }
void CProgressDialog::setWidth(int width) {
  if (TProgressDLG* f = Form()) f->SetWidth(width);
}
bool CProgressDialog::getUserCancel() const { return Form() && Form()->getUserCancel(); }
void CProgressDialog::setUserCancel(bool cancel) {
  if (TProgressDLG* f = Form()) f->setUserCancel(cancel);
}
UnicodeString CProgressDialog::getText1() const { return Form() ? Form()->GetText1() : UnicodeString(); }
UnicodeString CProgressDialog::getText2() const { return Form() ? Form()->GetText2() : UnicodeString(); }
bool CProgressDialog::getVisible() const { return Form() && Form()->Visible(); }
// The handler is stored in the form alone: set without a form it is lost, and a form created later
// does not get it.
void CProgressDialog::setOnUserCancel(FPtr_ControlButtonClick handler) {
  if (TProgressDLG* f = Form()) f->OnUserCancel = handler;
}
void CProgressDialog::setOnMaxPosition(FPtr_ControlButtonClick handler) {
  if (TProgressDLG* f = Form()) f->OnMaxPosition = handler;
}

}  // namespace BTL
