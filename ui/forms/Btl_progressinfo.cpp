/*
 * Passes progress from working code to a sink. The base class builds its compound operations from
 * virtual getters and setters, so a sink that overrides only those gets working Prepare, Start and
 * stepping. The dialog sink forwards to its window and keeps no progress values itself. The scope
 * class disables the active form, starts a sink and stops it again at the end, also when an
 * exception leaves the scope.
 */
#include "ui/forms/Btl_progressinfo.h"

#include <exception>

#include "ui/forms/Btl_progress64dlg.h"

namespace BTL {

// Only the pointer is stored and nothing here deletes it, so a registered sink must live as long
// as Get can hand it out.
AProgressInfo* AProgressInfo::InvisibleProgressInfo = nullptr;

void AProgressInfo::Prepare(__int64 max, bool, bool, const UnicodeString& caption, const UnicodeString& text1,
                            const UnicodeString& text2, const UnicodeString& textLines, int) {
  // The maximum goes first, so that position 0 is set against the new range.
  setMax(max);
  setPosition(0);
  setCaption(caption);
  setText1(text1);
  setText2(text2);
  setTextLines(textLines);
  setMessage(UnicodeString());
}

void AProgressInfo::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                            const UnicodeString& text1, const UnicodeString& text2, TStrings* lines, int width) {
  // The qualified name switches off virtual dispatch: a sink that overrides only the text overload
  // is not reached from here and has to override this one too.
  AProgressInfo::Prepare(max, cancelRaises, showCancel, caption, text1, text2,
                         lines ? lines->Text() : UnicodeString(), width);
}

// From 70 of 100, Start(0) gives 0 of 100 and Start(40) gives 0 of 40.
void AProgressInfo::Start(__int64 max) {
  setPosition(0);
  if (max != 0) setMax(max);
}

// Reads and then writes through the virtual methods; a sink that keeps no position is handed 1
// each time.
void AProgressInfo::IncPosition() { setPosition(getPosition() + 1); }

void AProgressInfo::SetProgressEndPosition() { setPosition(getMax()); }

UnicodeString AProgressInfo::getText(int index) const {
  return index == 1 ? getText1() : index == 2 ? getText2() : UnicodeString();
}

void AProgressInfo::setText(int index, const UnicodeString& text) {
  if (index == 1) setText1(text);
  if (index == 2) setText2(text);
}

void AProgressInfo::SetText_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  // The text is formatted before the index is looked at, so another index costs the formatting and
  // drops the result.
  setText(index, Detail::ProgressFormat(format, args, count));
}

void AProgressInfo::SetText_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  setText(index, Detail::ProgressFormat(format, args, count));
}

AProgressInfo* AProgressInfo::Get(bool visible) {
  if (!visible) return InvisibleProgressInfo;
  static CProgressInfoDialog dialog(Application);
  // Runs on each visible call, so call Get once per operation: a second call midway would wipe out
  // a cancel the user has already clicked.
  dialog.ResetUserCancel();
  return &dialog;
}

// ---------------------------------------------------------------------------
CProgressInfoDialog::CProgressInfoDialog(TComponent* owner) : fOwner(owner), fWindow(new TProgress64DLG(owner)) {}

CProgressInfoDialog::~CProgressInfoDialog() {
  // A window with an owner is freed by that owner. Deleting it here as well could hit a window
  // already gone, for instance when the static sink is destroyed at program end.
  if (!fOwner) delete fWindow;
}

// The message is not overridden in this class, so setMessage stays without effect for the dialog
// sink.
void CProgressInfoDialog::ResetUserCancel() { fWindow->setUserCancel(false); }
__int64 CProgressInfoDialog::getMax() const { return fWindow->getMax(); }
void CProgressInfoDialog::setMax(__int64 max) { fWindow->setMax(max); }
__int64 CProgressInfoDialog::getPosition() const { return fWindow->getPosition(); }
void CProgressInfoDialog::setPosition(__int64 position) { fWindow->setPosition(position); }
UnicodeString CProgressInfoDialog::getCaption() const { return fWindow->Caption(); }
void CProgressInfoDialog::setCaption(UnicodeString caption) { fWindow->SetCaption(caption); }
UnicodeString CProgressInfoDialog::getText1() const { return fWindow->getText1(); }
void CProgressInfoDialog::setText1(UnicodeString text) { fWindow->setText1(text); }
UnicodeString CProgressInfoDialog::getText2() const { return fWindow->getText2(); }
void CProgressInfoDialog::setText2(UnicodeString text) { fWindow->setText2(text); }
UnicodeString CProgressInfoDialog::getTextLines() const { return fWindow->getLines()->Text(); }
void CProgressInfoDialog::setTextLines(UnicodeString text) { fWindow->getLines()->SetText(text); }
bool CProgressInfoDialog::getUserCancel() const { return fWindow->getUserCancel(); }

// Overridden because the base version ignores the flags and the width, which the window needs.
void CProgressInfoDialog::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                                  const UnicodeString& text1, const UnicodeString& text2,
                                  const UnicodeString& textLines, int width) {
  fWindow->Prepare(max, cancelRaises, showCancel, caption, text1, text2, textLines, width);
}

void CProgressInfoDialog::Prepare(__int64 max, bool cancelRaises, bool showCancel, const UnicodeString& caption,
                                  const UnicodeString& text1, const UnicodeString& text2, TStrings* lines,
                                  int width) {
  fWindow->Prepare(max, cancelRaises, showCancel, caption, text1, text2, lines, width);
}

void CProgressInfoDialog::Start(__int64 max) { fWindow->Start(max); }
void CProgressInfoDialog::Stop() { fWindow->Stop(); }
void CProgressInfoDialog::IncPosition() { fWindow->IncPosition(1); }

// ---------------------------------------------------------------------------
CProgressInfoStarterModal::CProgressInfoStarterModal(AProgressInfo* sink, __int64 max)
    : fDisableForm(), fSink(sink), fExceptions(std::uncaught_exceptions()) {
  if (fSink) fSink->Start(max);
}

// Destructors are noexcept by default; without noexcept(false) the rethrow below would end the
// program.
CProgressInfoStarterModal::~CProgressInfoStarterModal() noexcept(false) {
  if (!fSink) return;
  try {
    fSink->Stop();
  } catch (...) {
    // The form guard member enables the form after this body either way.
    if (std::uncaught_exceptions() == fExceptions) throw;
  }
}

}  // namespace BTL
