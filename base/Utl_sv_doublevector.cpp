#include "base/Utl_sv_doublevector.h"

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Utl_sv_commatext.h"

namespace UTL {

namespace M = System::Math;

CDoubleVector::CDoubleVector(const CDoubleVector* other) {
  if (other) *this = *other;
}

CDoubleVector::CDoubleVector(const System::UnicodeString& commaText) { setCommaText(commaText); }

System::UnicodeString CDoubleVector::getCommaText() const {
  BTL::CSetDecimalSeparator point('.');
  return Detail::JoinValueList(*this, [](double v) { return System::Sysutils::FloatToStr(v); });
}

void CDoubleVector::setCommaText(System::UnicodeString text) {
  BTL::CSetDecimalSeparator point('.');
  clear();
  Detail::CValueListReader reader(text);
  System::UnicodeString item;
  while (reader.Next(item)) {
    double value;
    // Straight to double: the text of a double reads back to the same double.
    if (!System::Sysutils::TryStrToFloat(item, value)) value = double(System::Sysutils::StrToFloat(item));
    push_back(value);
  }
}

double CDoubleVector::GetMaxValue() const { return empty() ? 0 : M::MaxValue(begin(), getCount()); }
double CDoubleVector::GetMinValue() const { return empty() ? 0 : M::MinValue(begin(), getCount()); }
long double CDoubleVector::GetMean() const { return empty() ? 0 : M::Mean(begin(), getCount()); }
long double CDoubleVector::GetStdDev() const { return empty() ? 0 : M::StdDev(begin(), getCount()); }
long double CDoubleVector::GetNorm() const { return empty() ? 0 : M::Norm(begin(), getCount()); }
long double CDoubleVector::GetSum() const { return empty() ? 0 : M::Sum(begin(), getCount()); }
long double CDoubleVector::GetSumOfSquares() const { return empty() ? 0 : M::SumOfSquares(begin(), getCount()); }
long double CDoubleVector::GetVariance() const { return empty() ? 0 : M::Variance(begin(), getCount()); }
long double CDoubleVector::GetTotalVariance() const {
  return empty() ? 0 : M::TotalVariance(begin(), getCount());
}

void CDoubleVector::GetMeanAndStdDev(double& mean, double& stdDev) const {
  mean = stdDev = 0;
  if (!empty()) M::MeanAndStdDev(begin(), getCount(), mean, stdDev);
}

}  // namespace UTL
