// One measurement of the tester with its settings, results and checks, in document order.
#pragma once

#include <vector>

#include "tester/model/Str_dbbase.h"

namespace QUORV_M {

// A setting of the measurement.
struct CStr_PARAMETER {
  AnsiString selectionlist;
  AnsiString description;
  AnsiString value;
};

// A measured result. The two limit units have no attribute of their own: they carry the units
// of the lower and the upper limit.
struct CStr_RESULT {
  AnsiString variable;
  AnsiString value;
  AnsiString unit;
  AnsiString lowerlimit;
  AnsiString lowerlimitunit;
  AnsiString upperlimit;
  AnsiString upperlimitunit;
  AnsiString lowertolerance;
  AnsiString uppertolerance;
  AnsiString setpoint;
  AnsiString passed;
};

// A visual or functional check.
struct CStr_VERIFICATION {
  AnsiString variable;
  AnsiString value;
  AnsiString setpoint;
  AnsiString passed;
};

class CMeasurementObject : public CStr_DBBase {
 public:
  explicit CMeasurementObject(CStr_DBBase* parentNode);
  ~CMeasurementObject() override;

  AnsiString type;  // name of the measuring function, "RISO" ...
  AnsiString testdate;
  AnsiString tester;
  AnsiString completed;
  AnsiString passed;
  // True for an empty measurement inserted for a structure object that has none.
  bool placeholder = false;
  std::vector<CStr_PARAMETER> parameters;
  std::vector<CStr_RESULT> results;
  std::vector<CStr_VERIFICATION> verifications;
};

}  // namespace QUORV_M
