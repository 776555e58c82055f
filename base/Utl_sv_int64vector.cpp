#include "base/Utl_sv_int64vector.h"

#include "base/Utl_sv_commatext.h"

namespace UTL {

CInt64Vector::CInt64Vector(const CInt64Vector* other) {
  if (other) *this = *other;
}

System::UnicodeString CInt64Vector::getCommaText() const {
  return Detail::JoinValueList(*this, [](__int64 v) { return System::Sysutils::IntToStr(v); });
}

void CInt64Vector::setCommaText(System::UnicodeString text) {
  clear();
  Detail::CValueListReader reader(text);
  System::UnicodeString item;
  while (reader.Next(item)) push_back(System::Sysutils::StrToInt64(item));
}

__int64 CInt64Vector::GetMaxValue() const {
  const int i = IndexOfMaxValue();
  return i < 0 ? 0 : fItems[i];
}

__int64 CInt64Vector::GetMinValue() const {
  const int i = IndexOfMinValue();
  return i < 0 ? 0 : fItems[i];
}

__int64 CInt64Vector::GetSum() const {
  unsigned long long sum = 0;  // unsigned: overflow wraps instead of being undefined
  for (__int64 v : *this) sum += static_cast<unsigned long long>(v);
  return static_cast<__int64>(sum);
}

__int64 CInt64Vector::AtOrDef(int index, __int64 def) const {
  return index >= 0 && index < getCount() ? fItems[index] : def;
}

}  // namespace UTL
