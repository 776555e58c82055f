// One tester result on its way to a host result record of the tester module: the steps every
// converter shares. A converter makes one CResultConversion for its result, runs its rule
// chain on the upper-cased variable (Has, Take, TakeExtraField, ConvertUnits) and ends with
// Finish, which drops a result already taken in the run, builds the comment, writes the
// record and sets its verdict and caption flag.
#pragma once

#include "import/module/Qm_pwrinsttester.h"

namespace QUORV_M {

// F_DATE and F_TIME of a result record: the calendar date and the time of day to whole
// seconds; a test date-time of 0 clears both.
void SetTestMoment(QHRO::AwCEI_TRI_Result* record, const TDateTime& testDateTime);

class CResultConversion {
 public:
  // The result at the index of the measurement; units as read, factors 1, code 0.
  CResultConversion(CMPwrInstTester& module, CMeasurementObject& measurement, int32_t index, TDateTime testDateTime);

  // Whether the upper-cased variable contains the text.
  bool Has(const char* text) const;
  // Code and comment prefix of the rule that holds.
  void Take(int32_t code, const UnicodeString& prefix);
  // Declares the module's extra value field and takes its code 1000000 + number.
  void TakeExtraField(int32_t number, const UnicodeString& caption, const UnicodeString& prefix);
  // Every unit text (value, lower and upper limit) whose upper-cased form contains the
  // trigger is converted to the target; the factors follow.
  void ConvertUnits(const char* trigger, const UnicodeString& target);
  // The record written, or null for a result already taken in this run or when the host
  // created no record.
  QHRO::AwCEI_TRI_Result* Finish();

  const CStr_RESULT& Result() const { return result; }
  const AnsiString& Variable() const { return variable; }

  int32_t code = 0;
  UnicodeString prefix;
  UnicodeString unit;
  UnicodeString lowerUnit;
  UnicodeString upperUnit;
  double valueFactor = 1;
  double lowerFactor = 1;
  double upperFactor = 1;

 private:
  CMPwrInstTester& module;
  CMeasurementObject& measurement;
  int32_t index;
  TDateTime testDateTime;
  CStr_RESULT result;
  AnsiString variable;  // upper-cased
};

}  // namespace QUORV_M
