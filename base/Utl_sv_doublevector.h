// Vector of doubles with a comma text (always "." as decimal separator) and statistics.
#pragma once

#include "base/Utl_sv_simplevector.h"
#include "platform/Platform.h"

namespace UTL {

class CDoubleVector : public GSimpleVector<double> {
  using Base = GSimpleVector<double>;

 public:
  CDoubleVector() = default;
  CDoubleVector(const CDoubleVector&) = default;
  // Empty, then a copy of *other (grow-by step and capacity included) when not null.
  explicit CDoubleVector(const CDoubleVector* other);
  explicit CDoubleVector(int n) : Base(n) {}
  CDoubleVector(int n, double value) : Base(n, value) {}
  CDoubleVector(ECapacity tag, int capacity, int growBy) : Base(tag, capacity, growBy) {}
  explicit CDoubleVector(const System::UnicodeString& commaText);
  CDoubleVector& operator=(const CDoubleVector&) = default;

  // FloatToStr of each element with "." as separator, joined by ",".
  System::UnicodeString getCommaText() const;
  // Clears, then reads items up to the first empty one with "." as separator; an item that is
  // not a number raises EConvertError (the items before it stay, the separator is restored).
  void setCommaText(System::UnicodeString text);

  // Every value is 0 for an empty vector. Variance and standard deviation are the sample
  // ones (N - 1).
  double GetMaxValue() const;
  double GetMinValue() const;
  long double GetMean() const;
  long double GetStdDev() const;
  void GetMeanAndStdDev(double& mean, double& stdDev) const;
  long double GetNorm() const;
  long double GetSum() const;
  long double GetSumOfSquares() const;
  long double GetVariance() const;
  long double GetTotalVariance() const;
};

}  // namespace UTL
