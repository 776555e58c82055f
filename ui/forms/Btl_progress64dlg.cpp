/*
 * Shows the progress of long work whose step count may exceed what the progress bar can hold. The
 * exact position and maximum are kept in 64-bit fields, and the bar gets a scaled copy of them. A
 * run goes through Prepare, Start, position steps and Stop. Each position step processes window
 * messages, so that a click on Cancel can set the cancel flag, and then throws if the run was
 * prepared to raise on cancel. The holder class at the end passes calls on to its form and answers
 * with fixed defaults while it has none.
 */
#include "ui/forms/Btl_progress64dlg.h"

#include <algorithm>

#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressparts.h"

TProgress64DLG* Progress64DLG = nullptr;
BTL::GAuto_FormCreator<TProgress64DLG> gProgress64DLG(Progress64DLG, false, false);

int TProgress64DLG::smTop = 0;

using namespace BTL::Detail;

namespace {

// The largest value an int bar can hold, kept as 64 bits so that comparisons with a maximum are
// not narrowed.
constexpr __int64 kBarMax = 2147483647;

}  // namespace

// Panel1, Panel2 and Bevel1 are handed over separately because these three parts have other member
// names in TProgressDLG, which shares the builder.
TProgress64DLG::TProgress64DLG(TComponent* owner) : TForm(owner) {
  BuildProgressForm(this, {u"Progress64DLG", 394, 378, 48, 259, u"Panel1", u"Panel2", u"Bevel1"}, Panel1, Panel2,
                    Bevel1);
}

// A form freed while shown still owes the Enable for the Disable made in FormShow.
TProgress64DLG::~TProgress64DLG() {
  if (fCursorsDisabled) BTL::AHourGlassCursor::Enable();
}

// Here the text decides: an empty string hides the lines block.
void TProgress64DLG::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                             const UnicodeString& text1, const UnicodeString& text2, const UnicodeString& textLines,
                             int width) {
  fMemo->Lines()->Clear();
  if (!textLines.IsEmpty()) fMemo->SetText(textLines);
  DoPrepare(max, cancelRaises, showCancel, caption, text1, text2, !textLines.IsEmpty(), width);
}

// Here the pointer decides: a list without entries still shows the block, only nullptr hides it.
void TProgress64DLG::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                             const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) {
  fMemo->Lines()->Clear();
  if (lines) fMemo->Lines()->Assign(lines);
  DoPrepare(max, cancelRaises, showCancel, caption, text1, text2, lines != nullptr, width);
}

void TProgress64DLG::DoPrepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                               const UnicodeString& text1, const UnicodeString& text2, bool showLines, int width) {
  // The maximum comes first because setPosition uses its scale and compares with it. With a
  // maximum of 0, position 0 already counts as reached, so a set OnMaxPosition is called from
  // here.
  setMax(max);
  setPosition(0);  // the flags of the previous run still hold here
  fUserCancel = false;
  fCancelRaises = cancelRaises;
  SetCaption(!caption.IsEmpty() ? caption : Application ? Application->Title() : UnicodeString());
  fLabel1->SetCaption(text1);
  fLabel2->SetCaption(text2);
  SetShowPanel(fPanel1, max != 0);
  SetShowPanel(fPanel2, !text1.IsEmpty());
  SetShowPanel(fPanel3, !text2.IsEmpty());
  SetShowPanel(fPanel4, showLines);
  setShowCancel(showCancel);
  // Panels are switched and the width is set before the alignment, which works on the final set of
  // visible panels. A width of 0 keeps the present one.
  if (width != 0) SetWidth(width);
  AlignPanels();
  PlaceProgressForm(this, smTop);
}

// A max of 0 keeps the maximum and the bar panel as Prepare left them. The closing message round
// lets the form paint before the caller's work begins.
void TProgress64DLG::Start(__int64 max) {
  setPosition(0);
  if (max != 0) {
    setMax(max);
    SetShowPanel(fPanel1, true);
  }
  fUserCancel = false;
  Show();
  InitControls();
  ProgressProcessMessages();
}

// Moves the bar without a position step, so ending a cancelled run neither throws nor calls
// OnMaxPosition. Messages are processed before Hide to let the full bar be seen.
void TProgress64DLG::Stop() {
  SetProgressBarPosition(fMax);
  ProgressProcessMessages();
  Hide();
}

// Chooses between scaled and plain display. For 5000000000 the scale is 5000000000 * 1000 /
// 2147483647 = 2328. A scaled maximum gives at least 1000, which leaves 0 free to mean unscaled
// and keeps the division in SetProgressBarPosition away from zero. The bar position is not
// recalculated here; that happens when a position is next set.
void TProgress64DLG::setMax(__int64 max) {
  fMax = max;
  if (max > kBarMax) {
    // 128 bits: no overflow for any 64-bit maximum.
    fScale = static_cast<__int64>((__int128)max * 1000 / kBarMax);
    fProgressBar->SetMax(int(kBarMax));
  } else {
    fScale = 0;
    fProgressBar->SetMax(int(std::max<__int64>(max, INT32_MIN)));
  }
}

void TProgress64DLG::setPosition(__int64 position) {
  SetProgressBarPosition(position);
  PositionChanged();
}

void TProgress64DLG::SetProgressBarPosition(__int64 position) {
  fPosition = position;
  // The scale is rounded down, so the quotient can pass the end of the bar: 5000000000 * 1000 /
  // 2328 = 2147766323, which the clamp brings back to 2147483647.
  __int128 shown = fScale == 0 ? (__int128)position : (__int128)position * 1000 / fScale;
  fProgressBar->SetPosition(int(std::clamp<__int128>(shown, INT32_MIN, kBarMax)));
}

// The position step. Messages run before the cancel test, so a click handled in this step takes
// effect at once, and a step that throws does not reach OnMaxPosition. The end is judged by
// fPosition, since a scaled bar can be full slightly earlier.
void TProgress64DLG::PositionChanged() {
  // One up and back: the bar shows the value at once instead of moving towards it.
  const int bar = fProgressBar->Position();
  // At INT32_MAX there is no room for one more, so the bar is just set again.
  fProgressBar->SetPosition(bar < INT32_MAX ? bar + 1 : bar);
  fProgressBar->SetPosition(bar);
  ProgressProcessMessages();
  ThrowIfUserCancel();
  if (OnMaxPosition && fPosition >= fMax) OnMaxPosition(this);
}

// setPosition already makes one position step, so a call makes two, and OnMaxPosition is called
// twice at the maximum.
void TProgress64DLG::IncPosition(int delta) {
  setPosition(fPosition + delta);
  PositionChanged();
}

// Saves message rounds in tight loops. With max 10000 and modulo 100, positions 1 to 99 are only
// counted and 100 makes a step; with max 500, 1000 exceeds it and every call steps. Between
// multiples a cancel goes unnoticed. The multiples are those of the position, not of the calls:
// from 150 the next step comes at 200.
bool TProgress64DLG::IncPositionModulo(int modulo) {
  // At least 1, because m is a divisor below; 64 bits leave room for m * 10.
  const __int64 m = std::max(1, modulo);
  if (m * 10 > fMax) {
    IncPosition(1);
    return true;
  }
  ++fPosition;
  if (fPosition % m != 0) return false;
  SetProgressBarPosition(fPosition);  // the bar catches up at each position step
  PositionChanged();
  return true;
}

// The flag stays set after the throw, so further position steps throw again until it is cleared.
void TProgress64DLG::ThrowIfUserCancel() const {
  if (fCancelRaises && fUserCancel) throw epUserCancel;
}

void TProgress64DLG::setText1(const UnicodeString& text) { SetProgressLabelText(fLabel1, text); }
void TProgress64DLG::setText2(const UnicodeString& text) { SetProgressLabelText(fLabel2, text); }
UnicodeString TProgress64DLG::getText1() const { return fLabel1->Caption(); }
UnicodeString TProgress64DLG::getText2() const { return fLabel2->Caption(); }

// An index other than 1 or 2 is ignored, and getText answers it with an empty string.
void TProgress64DLG::setText(int index, const UnicodeString& text) {
  if (index == 1) setText1(text);
  if (index == 2) setText2(text);
}

UnicodeString TProgress64DLG::getText(int index) const {
  return index == 1 ? getText1() : index == 2 ? getText2() : UnicodeString();
}

void TProgress64DLG::SetText_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  setText(index, ProgressFormat(format, args, count));
}

void TProgress64DLG::SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  setText(index, ProgressFormat(format, args, count));
}

void TProgress64DLG::IncPositionExt(int delta, int index, const UnicodeString& text) {
  // If the step throws on cancel, the text stays unchanged.
  IncPosition(delta);
  setText(index, text);
}

TStrings* TProgress64DLG::getLines() const { return fMemo->Lines(); }

// The difference must be taken before the panel changes. The form follows only while the panel is
// shown, since a hidden one takes no room in it.
void TProgress64DLG::setLinesHeight(int height) {
  const int change = height - fPanel4->Height();
  fPanel4->SetHeight(height);
  if (fPanel4->Visible()) SetHeight(Height() + change);
}

void TProgress64DLG::SetShowPanel(TPanel* panel, bool show) { ShowProgressPanel(this, panel, show); }
void TProgress64DLG::setProgressBar(bool show) { SetShowPanel(fPanel1, show); }
void TProgress64DLG::setShowText1(bool show) { SetShowPanel(fPanel2, show); }
void TProgress64DLG::setShowText2(bool show) { SetShowPanel(fPanel3, show); }
void TProgress64DLG::setShowLines(bool show) { SetShowPanel(fPanel4, show); }

void TProgress64DLG::setShowCancel(bool show) {
  ShowProgressButton(this, fBtn_Cancel, show);
  TBorderIcons icons = BorderIcons();
  if (show)
    icons << biSystemMenu;
  else
    icons >> biSystemMenu;
  SetBorderIcons(icons);
}

void TProgress64DLG::setShowOk(bool show) { ShowProgressButton(this, fBtn_Ok, show); }
// Both are asked because a button keeps its own Visible flag when the panel around it is hidden.
bool TProgress64DLG::getShowCancel() const { return fPanel5->Visible() && fBtn_Cancel->Visible(); }
bool TProgress64DLG::getShowOk() const { return fPanel5->Visible() && fBtn_Ok->Visible(); }
void TProgress64DLG::AlignPanels() { AlignProgressPanels(this); }
void TProgress64DLG::InitControls() { CentreProgressButtons(this); }
void TProgress64DLG::UserCancelClick() { fBtn_CancelClick(fBtn_Cancel); }

// The flag pairs each Disable with one Enable, even if a show or hide event comes twice.
void TProgress64DLG::FormShow(TObject*) {
  if (fCursorsDisabled) return;
  fCursorsDisabled = true;
  BTL::AHourGlassCursor::Disable();
}

void TProgress64DLG::FormHide(TObject*) {
  if (!fCursorsDisabled) return;
  fCursorsDisabled = false;
  BTL::AHourGlassCursor::Enable();
}

// Closing the window counts as cancel, but OnUserCancel is not called; a refused close or a
// minimize leaves the flag alone.
void TProgress64DLG::FormClose(TObject*, TCloseAction& Action) {
  if (Action == caHide || Action == caFree) fUserCancel = true;
}

void TProgress64DLG::fBtn_CancelClick(TObject*) {
  fUserCancel = true;
  if (OnUserCancel) OnUserCancel(this);
}

// Ok sets the same flag as Cancel, so it also ends a run that raises on cancel; only the event
// differs.
void TProgress64DLG::fBtn_OkClick(TObject*) {
  fUserCancel = true;
  if (OnUserOk) OnUserOk(this);
}

// ---------------------------------------------------------------------------
namespace BTL {

CProgress64Dialog::CProgress64Dialog(bool create) : GAuto_FormPtr<TProgress64DLG>(false) {
  if (create) CreateForm();
}

void CProgress64Dialog::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                                const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) {
  if (TProgress64DLG* f = Form()) f->Prepare(max, cancelRaises, showCancel, caption, text1, text2, lines, width);
}
void CProgress64Dialog::Start(__int64 max) {
  if (TProgress64DLG* f = Form()) f->Start(max);
}
void CProgress64Dialog::Stop() {
  if (TProgress64DLG* f = Form()) f->Stop();
}
void CProgress64Dialog::ThrowIfUserCancel() const {
  if (TProgress64DLG* f = Form()) f->ThrowIfUserCancel();
}
void CProgress64Dialog::IncPosition(int delta) {
  if (TProgress64DLG* f = Form()) f->IncPosition(delta);
}
bool CProgress64Dialog::IncPositionModulo(int modulo) { return Form() && Form()->IncPositionModulo(modulo); }
int CProgress64Dialog::getWidth() const { return Form() ? Form()->Width() : 0; }
void CProgress64Dialog::setWidth(int width) {
  if (TProgress64DLG* f = Form()) f->SetWidth(width);
}
bool CProgress64Dialog::getUserCancel() const { return Form() && Form()->getUserCancel(); }
void CProgress64Dialog::setUserCancel(bool cancel) {
  if (TProgress64DLG* f = Form()) f->setUserCancel(cancel);
}
__int64 CProgress64Dialog::getMax() const { return Form() ? Form()->getMax() : 2147483647; }
void CProgress64Dialog::setMax(__int64 max) {
  if (TProgress64DLG* f = Form()) f->setMax(max);
}
// The default lies above that of getMax, so without a form the position reads as past the end.
__int64 CProgress64Dialog::getPosition() const { return Form() ? Form()->getPosition() : 9223372036854775807LL; }
void CProgress64Dialog::setPosition(__int64 position) {
  if (TProgress64DLG* f = Form()) f->setPosition(position);
}
UnicodeString CProgress64Dialog::getText1() const { return Form() ? Form()->getText1() : UnicodeString(); }
void CProgress64Dialog::setText1(const UnicodeString& text) {
  if (TProgress64DLG* f = Form()) f->setText1(text);
}
UnicodeString CProgress64Dialog::getText2() const { return Form() ? Form()->getText2() : UnicodeString(); }
void CProgress64Dialog::setText2(const UnicodeString& text) {
  if (TProgress64DLG* f = Form()) f->setText2(text);
}
void CProgress64Dialog::SetText_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  if (TProgress64DLG* f = Form()) f->SetText_V(index, format, args, count);
}
void CProgress64Dialog::SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  if (TProgress64DLG* f = Form()) f->SetText_V(index, format, args, count);
}
void CProgress64Dialog::UserCancelClick() {
  if (TProgress64DLG* f = Form()) f->UserCancelClick();
}

}  // namespace BTL
