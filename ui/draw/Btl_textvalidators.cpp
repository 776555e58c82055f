/*
 * Keeps the text of an edit valid while it is changed and tidies it on leaving. KeyDown stores the
 * state before a key if it is valid, Change accepts the new text as the stored state or rolls
 * back, and Exit writes the verifier's normalised form. Derived classes supply the check and, in
 * two cases, the exit step. Apart from CTextValidator, which holds one verifier, they build it
 * anew per call, so changed limits count at once.
 */
#include "ui/draw/Btl_textvalidators.h"

#include "base/Utl_autoobj.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace BTL {

namespace {

Vcl::Stdctrls::TCustomEdit* EditOf(TObject* object) { return dynamic_cast<Vcl::Stdctrls::TCustomEdit*>(object); }

}  // namespace

// ---------------------------------------------------------------------------
void ATextValidator::Exit(TObject*) {}
bool ATextValidator::Validate(const UnicodeString&) { return true; }
bool ATextValidator::GetValidText(UnicodeString&) { return false; }

void ATextValidator::KeyDown(TObject* Sender, WORD&, TShiftState) {
  SetObject(Sender);
  SetOldText();
}

void ATextValidator::Change(TObject* Sender) {
  if (!fActive) return;
  // Writing the text below raises OnChange again; with fActive off, that nested call returns at
  // the top instead of checking the validator's own text.
  UTL::CToggle inactive(fActive);
  SetObject(Sender);
  UnicodeString text = GetObjectText();
  if (Validate(text)) {
    Remember();
    return;
  }
  if (GetValidText(text)) {
    SetObjectText(text);
    // A repaired text has to pass the check itself before it becomes the one to go back to.
    if (Validate(text)) Remember();
  } else {
    DoObjectUndo();
  }
}

void ATextValidator::SetObject(TObject* object) {
  if (object == fObject) return;
  fObject = object;
  fOldTextValid = false;
  fOldText = UnicodeString();
}

void ATextValidator::SetOldText() {
  auto* edit = EditOf(fObject);
  // An invalid text is not stored, so an older valid one stays available.
  if (edit && Validate(edit->Text())) Remember();
}

void ATextValidator::Remember() {
  auto* edit = EditOf(fObject);
  if (!edit) return;
  fOldText = edit->Text();
  fOldCaretPos = edit->SelStart();
  fOldSelLength = edit->SelLength();
  fOldTextValid = true;
}

UnicodeString ATextValidator::GetObjectText() {
  auto* edit = EditOf(fObject);
  return edit ? edit->Text() : UnicodeString();
}

void ATextValidator::SetObjectText(const UnicodeString& text) {
  if (auto* edit = EditOf(fObject)) edit->SetText(text);
}

void ATextValidator::DoObjectUndo() {
  auto* edit = EditOf(fObject);
  if (!edit) return;
  if (fOldTextValid) {
    edit->SetText(fOldText);
    // Caret and selection belong to the old text, so they are set once it is back.
    edit->SetSelStart(fOldCaretPos);
    edit->SetSelLength(fOldSelLength);
  } else {
    edit->SetText(UnicodeString());
  }
}

void ATextValidator::DoExit(TObject* Sender, const ATextVerifier& verifier) {
  SetObject(Sender);
  UnicodeString text = GetObjectText();
  // fActive stays on here, so a wired OnChange checks the normalised text too.
  if (verifier.ExitText(text)) SetObjectText(text);
}

// ---------------------------------------------------------------------------
CTextValidator::~CTextValidator() { delete fVerifier; }

// Without a verifier no text is valid.
bool CTextValidator::Validate(const UnicodeString& text) { return fVerifier && (*fVerifier)(text); }

// ---------------------------------------------------------------------------
CNumberTextValidator CNumberTextValidator::StdValidator(0, 0);

// The decimal and unit validators inherit this step and replace only Validate.
void CNumberTextValidator::Exit(TObject* Sender) { DoExit(Sender, CFloatTextVerifier(fMin, fMax)); }

bool CNumberTextValidator::Validate(const UnicodeString& text) {
  if (text.IsEmpty() && !fRequired) return true;
  return CNumberTextVerifier(fMin, fMax)(text);
}

bool CFloatTextValidator::Validate(const UnicodeString& text) {
  if (text.IsEmpty() && !fRequired) return true;
  return CFloatTextVerifier(fMin, fMax)(text);
}

bool CUnitTextValidator::Validate(const UnicodeString& text) {
  if (text.IsEmpty() && !fRequired) return true;
  return CUnitTextVerifier(fUnit)(text);
}

bool CCurrencyTextValidator::Validate(const UnicodeString& text) { return CCurrencyTextVerifier()(text); }

bool CTimeTextValidator::Validate(const UnicodeString& text) { return CTimeTextVerifier()(text); }

void CDateTextValidator::Exit(TObject* Sender) { DoExit(Sender, CDateTextVerifier()); }

bool CDateTextValidator::Validate(const UnicodeString& text) { return CDateTextVerifier()(text); }

}  // namespace BTL
