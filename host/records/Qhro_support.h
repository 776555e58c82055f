// What the generated host record classes stand on: the remote-object layer, the class
// numbers, the field-name constants and the per-accessor field-number cache.
#pragma once

#include <cstdint>

#include "host/records/Qhro_classes.h"
#include "host/records/Qhro_fields.h"
#include "host/ro/Aw_rocontainer.h"
#include "host/ro/Aw_rodatabase.h"
#include "host/ro/Aw_rokey.h"
#include "host/ro/Aw_roobject.h"

namespace QHRO {

using System::AnsiString;
using System::TDateTime;
using System::UnicodeString;

// One accessor's field number: asked of the host by name on the accessor's first call and
// kept for the life of the process, for every object of every class that calls it.
struct CFieldNoCache {
  int32_t fieldNo;
  uint8_t once;
};

// The cached number; a lookup that raises leaves the cache empty.
int CachedFieldNo(AW::ARoObject& object, CFieldNoCache& cache, const char* name);

// Raises ERangeError for an index outside 0..count - 1 of the series that starts at first.
void CheckSeriesIndex(const char* first, int index, int count);

}  // namespace QHRO
