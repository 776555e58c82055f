// Results handed to the host, the host's values and results objects, and the framework's
// small vectors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Utl_sv_simplevector.h"
#include "host/Aw_hostabi.h"

namespace AW {

using System::UnicodeString;

// One result for the host ("CM_PwrInstTester" "AddResult"); the host reads it during the
// call. Layout shared with the host.
class CPwrInstResult {
 public:
  CPwrInstResult();
  // A measured value: flag 1, code 1000.
  explicit CPwrInstResult(const UnicodeString& value);
  CPwrInstResult(int32_t code, const UnicodeString& value, const UnicodeString& second);
  ~CPwrInstResult();

  int32_t FId;
  int32_t FFlag;
  int32_t FCode;
  UnicodeString FValue;
  UnicodeString FSecond;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CPwrInstResult, FId) == 0);
static_assert(offsetof(CPwrInstResult, FFlag) == 4);
static_assert(offsetof(CPwrInstResult, FCode) == 8);
static_assert(offsetof(CPwrInstResult, FValue) == 16);
static_assert(offsetof(CPwrInstResult, FSecond) == 48);
static_assert(sizeof(CPwrInstResult) == 80);
#pragma GCC diagnostic pop

// Proxy of a host values object.
class CValues {
 public:
  CValues(int32_t handle, int createFlag);
  ~CValues() noexcept(false);
  CValues(const CValues&) = delete;
  CValues& operator=(const CValues&) = delete;
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

// Proxy of a host results object.
class CResults {
 public:
  CResults(int32_t handle, int createFlag);
  ~CResults() noexcept(false);
  CResults(const CResults&) = delete;
  CResults& operator=(const CResults&) = delete;
  int32_t GetHandle() const { return FHandle; }
  void ResetHandle() { FHandle = 0; }

 private:
  int32_t FHandle;
};

class CIntVector : public UTL::GSimpleVector<int> {
 public:
  CIntVector() = default;
  explicit CIntVector(int capacity) : UTL::GSimpleVector<int>(eCapacity, capacity, 16) {}
};

// Form classes waiting for registration with the host.
class CClassVector : public UTL::GSimpleVector<System::TMetaClass*> {};

class CDoubleVector : public UTL::GSimpleVector<double> {};

}  // namespace AW
