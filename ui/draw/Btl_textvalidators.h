// Text validators guard the text of an edit (any TCustomEdit) while the user types: before
// each key the validator remembers the text, the caret and the selection; after each change it
// checks the new text with a verifier and, when it may not stand, puts the last valid text of
// that edit back with its caret (or empties the field when it knows none); on leaving it lets
// the verifier normalise the text. The edit arrives as the Sender of each event, so one
// validator serves many edits; the last valid text belongs to the edit of the last event only
// (an event from another edit forgets it). A Sender that is no TCustomEdit reads as the empty
// text and is never changed.
//
// Wire the edit's OnKeyDown to KeyDown, OnChange to Change and OnExit to Exit. Min, max, the
// required flag and the locale are read at each event.
#pragma once

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_uitypes.h"
#include "platform/win/Win_types.h"
#include "ui/draw/Btl_textverifiers.h"

namespace BTL {

using System::TObject;
using System::UnicodeString;
using System::Classes::TShiftState;

class ATextValidator {
 public:
  ATextValidator() = default;
  virtual ~ATextValidator() = default;
  ATextValidator(const ATextValidator&) = delete;
  ATextValidator& operator=(const ATextValidator&) = delete;

  // Normalises the text when the edit is left; the base does nothing.
  virtual void Exit(TObject* Sender);
  // May the text stand; the base allows every text.
  virtual bool Validate(const UnicodeString& text);
  // May repair an invalid text in place (true when it did); the base does not.
  virtual bool GetValidText(UnicodeString& text);

  // Event entry points.
  void KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Change(TObject* Sender);

  // Another object than the last one: stores it and forgets the remembered text.
  void SetObject(TObject* object);
  // Remembers text, caret and selection of the edit when its text is valid.
  void SetOldText();
  UnicodeString GetObjectText();
  void SetObjectText(const UnicodeString& text);
  // The remembered text with its caret and selection, or the empty text without one.
  void DoObjectUndo();
  // The verifier's exit form of the edit's text, set when it differs.
  void DoExit(TObject* Sender, const ATextVerifier& verifier);

 protected:
  TObject* fObject = nullptr;
  bool fOldTextValid = true;
  int fOldCaretPos = 0;
  int fOldSelLength = 0;
  UnicodeString fOldText;
  bool fActive = true;

 private:
  void Remember();
};

// Checks with a verifier it owns.
class CTextValidator : public ATextValidator {
 public:
  explicit CTextValidator(ATextVerifier* verifier) : fVerifier(verifier) {}
  ~CTextValidator() override;
  bool Validate(const UnicodeString& text) override;

 private:
  ATextVerifier* fVerifier;
};

// Integers; leaving clamps to min..max (min == max: no range). Not required: the empty text
// may stand.
class CNumberTextValidator : public ATextValidator {
 public:
  CNumberTextValidator(double min, double max) : fMin(min), fMax(max) {}
  void Exit(TObject* Sender) override;
  bool Validate(const UnicodeString& text) override;

  bool Required() const { return fRequired; }
  void SetRequired(bool required) { fRequired = required; }
  double Min() const { return fMin; }
  void SetMin(double min) { fMin = min; }
  double Max() const { return fMax; }
  void SetMax(double max) { fMax = max; }

  // Shared instance without a range.
  static CNumberTextValidator StdValidator;

 protected:
  bool fRequired = true;
  double fMin;
  double fMax;
};

class CFloatTextValidator : public CNumberTextValidator {
 public:
  CFloatTextValidator(double min, double max) : CNumberTextValidator(min, max) {}
  bool Validate(const UnicodeString& text) override;
};

class CUnitTextValidator : public CFloatTextValidator {
 public:
  explicit CUnitTextValidator(const UnicodeString& unit) : CFloatTextValidator(0, 0), fUnit(unit) {}
  bool Validate(const UnicodeString& text) override;

  UnicodeString Unit() const { return fUnit; }
  void SetUnit(const UnicodeString& unit) { fUnit = unit; }

 protected:
  UnicodeString fUnit;
};

// The empty text never stands.
class CCurrencyTextValidator : public ATextValidator {
 public:
  bool Validate(const UnicodeString& text) override;
};

class CTimeTextValidator : public ATextValidator {
 public:
  bool Validate(const UnicodeString& text) override;
};

// Leaving completes the date with today's missing parts.
class CDateTextValidator : public ATextValidator {
 public:
  void Exit(TObject* Sender) override;
  bool Validate(const UnicodeString& text) override;
};

}  // namespace BTL
