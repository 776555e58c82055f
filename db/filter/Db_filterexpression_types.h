// The kinds of value a filter condition compares with, its compare operators and the join
// operator, with the text names under which kinds and operators are stored.
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace DB {

enum class EFilterConditionType {
  Invalid = -1,
  Null = 0,
  Empty = 1,
  Value = 2,
  IgnoreCase = 3,
  Lookup = 4,
  TodayPlusDays = 5,
  TodayPlusWeeks = 6,
  TodayPlusMonths = 7,
  TodayPlusYears = 8,
  Field = 9,
  IgnoreCaseField = 10,
};

enum class EFilterCompareOp {
  Invalid = -1,
  Equal = 0,
  NotEqual = 1,
  Less = 2,
  LessOrEqual = 3,
  Greater = 4,
  GreaterOrEqual = 5,
  Like = 6,
  NotLike = 7,
  Between = 8,
  BeginsWith = 9,
  EndsWith = 10,
  Contains = 11,
  In = 12,
  Similar = 13,
};

// Joins a condition with the next one.
enum class EFilterLogicalOp {
  AND = 0,
  OR = 1,
};

// The text name of a kind ("Value", ...); empty outside the table.
System::UnicodeString GetFilterConType(EFilterConditionType type);
// The kind of a text name (exact, case-sensitive); Invalid for any other text and for
// "Invalid".
EFilterConditionType GetFilterConType(const System::UnicodeString& text);
// The same for compare operators ("Equal", ...).
System::UnicodeString GetFilterCompareOp(EFilterCompareOp op);
EFilterCompareOp GetFilterCompareOp(const System::UnicodeString& text);

}  // namespace DB
