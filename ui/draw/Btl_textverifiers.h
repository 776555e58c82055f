// Text verifiers: may a text of an input field stand while the user types (also unfinished,
// such as a lone sign or a date without its year), and its normal form when the field is left.
// Small value objects, built for each check; locale values (FormatSettings) are read when a
// verifier is built or, where noted, at each check.
//
//   CNumberTextVerifier    integers; leaving clamps to min..max (min == max: no range)
//   CFloatTextVerifier     decimals with "." or ","; leaving drops a trailing decimal
//                          separator and clamps
//   CUnitTextVerifier      a decimal with a unit anywhere in the text
//   CCurrencyTextVerifier  the unit is the currency text of the repository
//   CTimeTextVerifier      hours, minutes, seconds as typed so far (0..23, 0..59, 0..59)
//   CDateTextVerifier      day, month, year in the locale's order; leaving completes the
//                          date with today's parts
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace BTL {

using System::UnicodeString;

class ATextVerifier {
 public:
  virtual ~ATextVerifier() = default;
  // May the text stand.
  virtual bool operator()(const UnicodeString& text) const;
  // Normalises the text on leaving; true when it changed it.
  virtual bool ExitText(UnicodeString& text) const;
};

class ATextVerifierWithSeperator : public ATextVerifier {
 public:
  ATextVerifierWithSeperator() = default;
  ATextVerifierWithSeperator(const ATextVerifierWithSeperator&) = default;
  explicit ATextVerifierWithSeperator(const UnicodeString& separator) : fSeperator(separator) {}
  ATextVerifierWithSeperator& operator=(const ATextVerifierWithSeperator&) = default;

 protected:
  UnicodeString fSeperator;
};

class CNumberTextVerifier : public ATextVerifier {
 public:
  CNumberTextVerifier(double min, double max) : fMin(min), fMax(max) {}
  // An integer, or a lone sign. The range is not checked while typing.
  bool operator()(const UnicodeString& text) const override;
  // A lone sign becomes 0; out of range becomes the limit; a text that is no integer
  // becomes min; the empty text stays.
  bool ExitText(UnicodeString& text) const override;
  // Exactly "-" or "+".
  bool PlusMinusCheck(UnicodeString text) const;

 protected:
  double fMin;
  double fMax;
};

class CFloatTextVerifier : public CNumberTextVerifier {
 public:
  // With the locale's decimal separator.
  CFloatTextVerifier(double min, double max);
  explicit CFloatTextVerifier(char separator) : CNumberTextVerifier(0, 0), fSeparator(separator) {}
  // A decimal with "." or "," as separator (blanks around it allowed), or a lone sign.
  bool operator()(const UnicodeString& text) const override;
  // A trailing locale separator is dropped; a lone sign becomes 0; out of range becomes the
  // limit; a text that is no number stays.
  bool ExitText(UnicodeString& text) const override;
  // The first "." (or, without one, the first ",") becomes the verifier's separator.
  void ClearDecimalSeparator(UnicodeString& text) const;
  // The first "." becomes the verifier's separator when that is not ".".
  void SetDecimalSeparator(UnicodeString& text) const;

 protected:
  char fSeparator;
};

class CUnitTextVerifier : public CFloatTextVerifier {
 public:
  CUnitTextVerifier(const UnicodeString& unit, char separator) : CFloatTextVerifier(separator), fUnit(unit) {}
  explicit CUnitTextVerifier(const UnicodeString& unit);
  // The decimal rule on the text without the first occurrence of the unit.
  bool operator()(const UnicodeString& text) const override;
  void ClearUnit(UnicodeString& text) const;
  // Appends a blank and the unit (nothing for an empty unit).
  void SetUnit(UnicodeString& text) const;

 protected:
  UnicodeString fUnit;
};

class CCurrencyTextVerifier : public CUnitTextVerifier {
 public:
  // The unit is "kIDS_Currency" of section "ids_BTL" of the text repository.
  CCurrencyTextVerifier();
};

class CTimeTextVerifier : public ATextVerifierWithSeperator {
 public:
  // With the locale's time separator.
  CTimeTextVerifier();
  explicit CTimeTextVerifier(const UnicodeString& separator) : ATextVerifierWithSeperator(separator) {}
  // Up to three integer parts as far as typed; a text with "%" or "_" (a filter) passes.
  bool operator()(const UnicodeString& text) const override;
  // Part index 0 hours 0..23, 1 minutes 0..59, 2 seconds 0..59.
  virtual bool IsValueOk(int value, int index) const;
};

class CDateTextVerifier : public CTimeTextVerifier {
 public:
  // With the locale's date separator. Parts follow the locale's short date format.
  CDateTextVerifier();
  explicit CDateTextVerifier(const UnicodeString& separator) : CTimeTextVerifier(separator) {}
  // At most two separators; every part typed so far is a number ("%" and "_" ignored).
  bool operator()(const UnicodeString& text) const override;
  // A filter text ("%", "_") is trimmed of blanks and outer separators. Otherwise the
  // missing parts come from today, a two-digit year is completed (1950..2049), values are
  // forced into range (a day beyond the month's end becomes its last day) and the date is
  // written in the locale's format. The empty text stays empty.
  bool ExitText(UnicodeString& text) const override;
  // Index 0 day 1..31, 1 month 1..12, 2 year 0..9999.
  bool IsValueOk(int value, int index) const override;
};

}  // namespace BTL
