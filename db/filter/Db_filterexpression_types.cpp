/*
 * Translates condition kinds and compare operators to their text names and back. Each enum has one
 * table, and the four public functions only choose the table and cast; NameOf and ValueOf do the
 * lookup. A value outside the table gives an empty text, an unknown text gives -1.
 */
#include "db/filter/Db_filterexpression_types.h"

#include <iterator>

namespace DB {

namespace {

// The order must follow the enum values, since position is the only link between them.
const char* const kConTypeNames[] = {"Invalid",         "Null",           "Empty",         "Value",
                                     "IgnoreCase",      "Lookup",         "TodayPlusDays", "TodayPlusWeeks",
                                     "TodayPlusMonths", "TodayPlusYears", "Field",         "IgnoreCaseField"};
const char* const kCompareOpNames[] = {"Invalid",    "Equal",          "NotEqual", "Less",    "LessOrEqual",
                                       "Greater",    "GreaterOrEqual", "Like",     "NotLike", "Between",
                                       "BeginsWith", "EndsWith",       "Contains", "In",      "Similar"};

// Names start at the value -1.
template <std::size_t N>
System::UnicodeString NameOf(const char* const (&names)[N], int value) {
  const int i = value + 1;
  if (i < 0 || i >= int(N)) return {};
  return System::UnicodeString(names[i]);
}

template <std::size_t N>
int ValueOf(const char* const (&names)[N], const System::UnicodeString& text) {
  // Starts behind "Invalid", which thus ends at -1 like any unknown text. "Null" at index 1 gives
  // 0.
  for (int i = 1; i < int(N); ++i)
    if (text == System::UnicodeString(names[i])) return i - 1;
  return -1;
}

}  // namespace

System::UnicodeString GetFilterConType(EFilterConditionType type) { return NameOf(kConTypeNames, int(type)); }

EFilterConditionType GetFilterConType(const System::UnicodeString& text) {
  return EFilterConditionType(ValueOf(kConTypeNames, text));
}

System::UnicodeString GetFilterCompareOp(EFilterCompareOp op) { return NameOf(kCompareOpNames, int(op)); }

EFilterCompareOp GetFilterCompareOp(const System::UnicodeString& text) {
  return EFilterCompareOp(ValueOf(kCompareOpNames, text));
}

}  // namespace DB
