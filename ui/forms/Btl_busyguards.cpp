/*
 * Applies a change to the screen or a form in a constructor and takes it back in the destructor.
 * Each guard remembers whether it made the change itself, so one that found nothing to do restores
 * nothing. A constructor that throws gets no destructor call, so Hide and Open undo their partial
 * work before passing the error on. Restoring steps run through NoThrow, so that a failing step
 * does not keep the later ones from running.
 */
#include "ui/forms/Btl_busyguards.h"

#include "system/win/Btl_mainthread.h"
#include "ui/controls/Btl_components.h"
#include "ui/forms/Btl_waitfordatasplash.h"

namespace BTL {

namespace {

// Destructors restore without throwing.
template <class F>
void NoThrow(F&& f) noexcept {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

int AHourGlassCursor::smDisabled = 0;

// The outcome is fixed here, so a later Disable does not stop the destructor from restoring the
// cursor.
AHourGlassCursor::AHourGlassCursor(TCursor cursor, bool enabled)
    : fActive(enabled && smDisabled <= 0 && Screen && IsTheCurrentThreadTheMainThread() &&
              Screen->Cursor() != cursor),
      fSaved(crDefault) {
  if (!fActive) return;
  fSaved = Screen->Cursor();
  Screen->SetCursor(cursor);
}

AHourGlassCursor::~AHourGlassCursor() {
  if (fActive && Screen) NoThrow([&] { Screen->SetCursor(fSaved); });
}

void AHourGlassCursor::Disable() { ++smDisabled; }

void AHourGlassCursor::Enable() {
  if (smDisabled > 0) --smDisabled;
}

// With a count of 2, the token becomes 2 and the count 3; Enable then writes 2 back. Since it
// writes the recorded count rather than subtracting 1, token pairs must be nested, not
// interleaved.
void AHourGlassCursor::Disable(int& token) {
  if (token != -1) return;
  token = smDisabled;
  ++smDisabled;
}

void AHourGlassCursor::Enable(int& token) {
  if (token == -1) return;
  smDisabled = token;
  token = -1;
}

// ---------------------------------------------------------------------------
CDisableForm::CDisableForm(TForm* form) : fForm(nullptr) {
  // A form that is already disabled is not recorded, so this guard will not enable what someone
  // else disabled.
  if (!form || !form->Enabled()) return;
  form->SetEnabled(false);
  fForm = form;
}

CDisableForm::CDisableForm() : CDisableForm(Screen ? Screen->ActiveForm() : nullptr) {}

CDisableForm::~CDisableForm() {
  if (fForm) NoThrow([&] { fForm->SetEnabled(true); });
}

// ---------------------------------------------------------------------------
CHideForm::CHideForm(TForm* form, bool enabled) { Hide(form, enabled); }

CHideForm::CHideForm(bool enabled) { Hide(Screen ? Screen->ActiveForm() : nullptr, enabled); }

void CHideForm::Hide(TForm* form, bool enabled) {
  if (!form || !form->Visible()) return;
  fForm = form;
  try {
    DisableDataSources();
  } catch (...) {
    EnableDataSources();
    fForm = nullptr;
    throw;
  }
  fEnabled = form->Enabled();
  try {
    form->SetEnabled(enabled);
    form->Hide();
  } catch (...) {
    NoThrow([&] {
      form->SetEnabled(fEnabled);
      if (!form->Visible()) form->Show();
    });
    EnableDataSources();
    fForm = nullptr;
    throw;
  }
}

void CHideForm::DisableDataSources() {
  if (!fForm) return;
  const CComponents components(fForm);
  // Pending texts go to their fields while the sources are still enabled, so a failing write
  // leaves the sources untouched.
  for (TComponent* c : components) {
    auto* edit = dynamic_cast<TDBEdit*>(c);
    if (!edit || !edit->Modified() || !edit->Field()) continue;
    TDataSource* source = edit->DataSource();
    TDataSet* data = source ? source->DataSet() : nullptr;
    if (data && (data->State() == dsEdit || data->State() == dsInsert)) edit->Field()->SetAsString(edit->Text());
  }
  for (TComponent* c : components) {
    auto* source = dynamic_cast<TDataSource*>(c);
    if (!source || !source->Enabled()) continue;
    if (!fDataSources) fDataSources = new TList;
    fDataSources->Add(source);
  }
  // The list is complete before the first source is disabled, so after an error halfway
  // EnableDataSources still reaches all of them.
  if (fDataSources)
    for (int i = 0; i < fDataSources->Count(); ++i) static_cast<TDataSource*>(fDataSources->Items(i))->SetEnabled(false);
}

void CHideForm::EnableDataSources() {
  if (!fDataSources) return;
  TList* list = fDataSources;
  // Cleared before the sources are enabled, so that a repeated or nested call finds nothing left
  // to do.
  fDataSources = nullptr;
  for (int i = 0; i < list->Count(); ++i)
    NoThrow([&] { static_cast<TDataSource*>(list->Items(i))->SetEnabled(true); });
  delete list;
}

CHideForm::~CHideForm() {
  if (fForm)
    NoThrow([&] {
      fForm->SetEnabled(fEnabled);
      fForm->Show();
    });
  EnableDataSources();
  if (fForm)
    NoThrow([&] {
      TWinControl* active = fForm->ActiveControl();
      if (!fForm->Visible() || !fForm->Enabled() || !active) return;
      // Setting the same control again would be no change, so it is cleared first to make the
      // focus move.
      fForm->SetActiveControl(nullptr);
      fForm->SetActiveControl(active);
    });
}

// ---------------------------------------------------------------------------
TWaitForDataSplashDLG* CWaitSplash::smSplash = nullptr;

template <class A>
void CWaitSplash::Open(const A& arg, bool show) {
  // fSplash stays null here, so the destructor of an inner guard leaves the outer splash alone.
  if (!show || smSplash) return;
  fSplash = new TWaitForDataSplashDLG(arg, nullptr);
  smSplash = fSplash;
  try {
    fSplash->Show();
    // Draws at once, because the work that follows may keep the thread from handling paint
    // messages.
    fSplash->Repaint();
  } catch (...) {
    smSplash = nullptr;
    NoThrow([&] { fSplash->Hide(); });
    delete fSplash;
    fSplash = nullptr;
    throw;
  }
}

CWaitSplash::CWaitSplash(bool waitForData, bool show) { Open(waitForData, show); }

CWaitSplash::CWaitSplash(const UnicodeString& text, bool show) { Open(text, show); }

CWaitSplash::~CWaitSplash() {
  if (!fSplash) return;
  smSplash = nullptr;
  NoThrow([&] { fSplash->Hide(); });
  NoThrow([&] { delete fSplash; });
}

// ---------------------------------------------------------------------------
CWaitForDataSplashEx::CWaitForDataSplashEx(bool show) : CWaitForDataSplash(show) {
  if (!show || !Screen) return;
  fSavedCursor = Screen->Cursor();
  fCursorSet = true;
  // Set directly, as an AHourGlassCursor would stay inactive while the splash keeps the disable
  // count raised.
  Screen->SetCursor(crHourGlass);
}

CWaitForDataSplashEx::~CWaitForDataSplashEx() {
  // This runs before the base destructor, so the cursor comes back while the splash is still up.
  if (fCursorSet && Screen) NoThrow([&] { Screen->SetCursor(TCursor(fSavedCursor)); });
}

}  // namespace BTL
