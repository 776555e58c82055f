#include "base/Utl_sv_boolvector.h"

#include "base/Utl_sv_commatext.h"

namespace UTL {

CBoolVector::CBoolVector(const CBoolVector* other) {
  if (other) *this = *other;
}

System::UnicodeString CBoolVector::getCommaText() const {
  return Detail::JoinValueList(*this, [](bool b) { return System::UnicodeString(b ? u"1" : u"0"); });
}

void CBoolVector::setCommaText(System::UnicodeString text) {
  clear();
  Detail::CValueListReader reader(text);
  System::UnicodeString item;
  while (reader.Next(item)) push_back(System::Sysutils::StrToInt(item) != 0);
}

}  // namespace UTL
