#include "base/Utl_sv_commatext.h"

namespace UTL::Detail {

bool CValueListReader::Next(System::UnicodeString& item) {
  const int length = fText.Length();
  if (fPos > length) return false;
  int stop = fPos;
  while (stop <= length && fText[stop] != u',') ++stop;
  item = System::Sysutils::Trim(fText.SubString(fPos, stop - fPos));
  fPos = stop + 1;
  if (item.IsEmpty()) {
    fPos = length + 1;
    return false;
  }
  return true;
}

}  // namespace UTL::Detail
