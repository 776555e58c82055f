/*
 * Resolves field numbers by name once per cache and rejects series indexes that are out of bounds.
 */
#include "host/records/Qhro_support.h"

namespace QHRO {

int CachedFieldNo(AW::ARoObject& object, CFieldNoCache& cache, const char* name) {
  if (!cache.once) {
    cache.fieldNo = object.GetFieldNo(UnicodeString(name));
    cache.once = 1;
  }
  return cache.fieldNo;
}

void CheckSeriesIndex(const char* first, int index, int count) {
  // With count 3, index 3 raises "outside 0..2"; count 0 rejects every index.
  if (index < 0 || index >= count)
    throw System::Sysutils::ERangeError(UnicodeString(first) + u" + " + UnicodeString(index) +
                                        u": index outside 0.." + UnicodeString(count - 1));
}

}  // namespace QHRO
