/*
 * Raises ERangeError with the index and length in its text, keeping message building out of the
 * array template.
 */
#include "platform/rtl/Rtl_dynarray.h"

namespace System::Detail {

void ThrowDynArrayRangeError(int index, int length) {
  throw Sysutils::ERangeError(UnicodeString("Range check error: index ") + UnicodeString(index) +
                              UnicodeString(" of array length ") + UnicodeString(length));
}

}  // namespace System::Detail
