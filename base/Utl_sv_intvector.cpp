#include "base/Utl_sv_intvector.h"

#include <cstdint>

#include "base/Utl_sv_commatext.h"

namespace UTL {

CIntVector::CIntVector(const CIntVector* other) {
  if (other) *this = *other;
}

CIntVector::CIntVector(const System::UnicodeString& commaText) { setCommaText(commaText); }

System::UnicodeString CIntVector::getCommaText() const {
  return Detail::JoinValueList(*this, [](int v) { return System::Sysutils::IntToStr(v); });
}

void CIntVector::setCommaText(System::UnicodeString text) {
  clear();
  Detail::CValueListReader reader(text);
  System::UnicodeString item;
  while (reader.Next(item)) push_back(System::Sysutils::StrToInt(item));
}

int CIntVector::GetMaxValue() const { return empty() ? 0 : System::Math::MaxIntValue(begin(), getCount()); }

int CIntVector::GetMinValue() const { return empty() ? 0 : System::Math::MinIntValue(begin(), getCount()); }

int CIntVector::GetSum() const { return empty() ? 0 : System::Math::SumInt(begin(), getCount()); }

int CIntVector::AtOrDef(int index, int def) const { return index >= 0 && index < getCount() ? fItems[index] : def; }

void CIntVector::SetObjects(System::Classes::TStrings* list) {
  clear();
  const int n = list->Count();
  if (n > 0) reserve(unsigned(n));
  for (int i = 0; i < n; ++i) push_back(int(reinterpret_cast<intptr_t>(list->Objects(i))));
}

void CIntVector::MoveObjectsTo(System::Classes::TStrings* list) const {
  const int n = std::min(getCount(), list->Count());
  for (int i = 0; i < n; ++i) list->SetObjects(i, reinterpret_cast<System::TObject*>(intptr_t(fItems[i])));
}

}  // namespace UTL
