#include "db/datasets/Db_fieldutils.h"

namespace DB {

using namespace Data::Db;

bool IsIntegerField(TFieldType type) {
  switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
      return true;
    default:
      return false;
  }
}

bool IsIntegerField(TField* field) { return field && IsIntegerField(field->DataType()); }

}  // namespace DB
