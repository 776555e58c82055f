/*
 * Builds a select statement from separately stored parts and hands the new lines to a change
 * handler when a part changes. Setters store a value and call UpdateSQL, and edits of the three
 * string lists arrive there through their OnChange events. Compound operations run setters inside
 * a bracket: while a bracket is open UpdateSQL just notes the change, and the outermost end
 * generates once. DoGenSQL puts the text together and also records whether the conflict column
 * went in, which the end of a bracket compares with the state of the conflict service.
 */
#include "db/access/Db_sqlselectbuilder.h"

#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_connection.h"
#include "db/access/Db_iquery.h"
#include "db/access/Db_sql.h"
#include "db/datasets/Db_conflictinfo.h"
#include "platform/rtl/Rtl_numbers.h"

namespace DB {

using System::Classes::TNotifyEvent;

namespace {

// Stores a changed value; true when it changed.
template <class T>
bool Change(T& member, const T& value) {
  if (member == value) return false;
  member = value;
  return true;
}
const char16_t* const kConflictColumn = u"C_IS_DEFECT";
const char16_t* const kCrLf = u"\r\n";
}  // namespace

ASQLSelectBuilder::ASQLSelectBuilder(TDataSet* dataSet)
    : dataSet_(dataSet),
      tableExpr_(new TStringList),
      select_(new TStringList),
      calcFields_(new TStringList) {
  tableExpr_->SetOnChange(TNotifyEvent(this, &ASQLSelectBuilder::DoSQL_TableExprChange));
  select_->SetOnChange(TNotifyEvent(this, &ASQLSelectBuilder::DoSQL_SelectChange));
  calcFields_->SetOnChange(TNotifyEvent(this, &ASQLSelectBuilder::DoSQL_CalcFieldsChange));
}

ASQLSelectBuilder::ASQLSelectBuilder(ESqlDialectTag dialect) : ASQLSelectBuilder(static_cast<TDataSet*>(nullptr)) {
  sqlDialectTag_ = dialect;
}

// Detaches the handlers first, since the lists are released after this body and must not call back
// into a builder being destroyed.
ASQLSelectBuilder::~ASQLSelectBuilder() {
  tableExpr_->SetOnChange(TNotifyEvent());
  select_->SetOnChange(TNotifyEvent());
  calcFields_->SetOnChange(TNotifyEvent());
}

ASQLSelectBuilder* ASQLSelectBuilder::Get(TDataSet* dataSet) {
  AIQuery* query = AIQuery::Get(dataSet);
  return query ? query->getSQLBuilder() : nullptr;
}

ESqlDialectTag ASQLSelectBuilder::getSqlDialectTag() const {
  if (dataSet_) {
    if (AIQuery* query = AIQuery::Get(dataSet_)) return query->getSqlDialectTag();
    // A query without interface object: the dialect of its connection.
    if (Uni::TUniConnection* connection = GetConnection(dataSet_)) return UDAC::GetSqlDialectTag(connection);
  }
  // Reached without a dataset, or with one that has neither a query interface nor a connection.
  return sqlDialectTag_;
}

void ASQLSelectBuilder::setSqlDialectTag(ESqlDialectTag tag) {
  if (dataSet_ || tag == sqlDialectTag_) return;
  sqlDialectTag_ = tag;
  // The row limit is the sole part of the generated text that depends on the dialect, so without
  // one there is nothing to regenerate.
  if (rowCountLimit_ != 0) UpdateSQL(true);
}

// ---------------------------------------------------------------------------
// Brackets and notification.

void ASQLSelectBuilder::BeginSQLChange() {
  // Only the outermost bracket clears the mark; a nested one would otherwise forget changes noted
  // before it.
  if (changeLevel_ == 0) changed_ = false;
  ++changeLevel_;
}

// True means that the outermost bracket closed with something to regenerate, not that the handler
// ran: UpdateSQL still leaves quietly without a handler or a table. The keepPosition given here
// decides; the values passed by setters inside the bracket go nowhere.
bool ASQLSelectBuilder::EndSQLChange(bool keepPosition) {
  if (changeLevel_ > 0) --changeLevel_;
  if (changeLevel_ > 0) return false;
  if (changed_ || NeedConflictInfoUpdate()) {
    UpdateSQL(keepPosition);
    return true;
  }
  return false;
}

void ASQLSelectBuilder::UpdateSQL(bool keepPosition) {
  // Marked ahead of the checks, so that a change inside a bracket is remembered for its end.
  changed_ = true;
  if (changeLevel_ > 0 || !onSQLChange_ || !IsUsed()) return;
  TStringList lines;
  if (DoGenSQL(&lines)) onSQLChange_(this, &lines, keepPosition);
}

// Pairs begin and end around the changes. When they throw, the level is lowered by hand instead of
// through EndSQLChange: nothing is generated from half-made changes, and later setters are not
// left stuck behind an open bracket. Parts stored before the exception stay stored.
template <class F>
bool ASQLSelectBuilder::Bracket(bool keepPosition, F changes) {
  BeginSQLChange();
  try {
    changes();
  } catch (...) {
    if (changeLevel_ > 0) --changeLevel_;
    throw;
  }
  return EndSQLChange(keepPosition);
}

// Clearing and filling a list may fire OnChange more than once; the bracket folds that into one
// notification.
void ASQLSelectBuilder::TakeLines(TStringList* list, TStrings* lines) {
  Bracket(false, [&] {
    if (lines)
      list->Assign(lines);
    else
      list->Clear();
  });
}

void ASQLSelectBuilder::DoSQL_TableExprChange(System::TObject*) { UpdateSQL(false); }
void ASQLSelectBuilder::DoSQL_SelectChange(System::TObject*) { UpdateSQL(false); }
void ASQLSelectBuilder::DoSQL_CalcFieldsChange(System::TObject*) { UpdateSQL(false); }

// ---------------------------------------------------------------------------
// Setters.

namespace {
bool SameLines(TStrings* list, TStrings* lines) {
  if (!lines) return list->Count() == 0;
  return list->Equals(lines);
}
}  // namespace

// A table and a table expression exclude each other, so setting one clears the other. The early
// return also means that setting an empty table when none is set leaves the expression alone,
// which Assign relies on when it copies an expression and then an empty table.
void ASQLSelectBuilder::setSQL_Table(const UnicodeString& table) {
  if (table == table_) return;
  table_ = table;
  Bracket(true, [&] {
    tableExpr_->Clear();
    UpdateSQL(true);
  });
}

void ASQLSelectBuilder::setSQL_TableExpr(TStrings* lines) {
  if (SameLines(tableExpr_.get(), lines)) return;
  table_ = UnicodeString();
  TakeLines(tableExpr_.get(), lines);
}

void ASQLSelectBuilder::setSQL_Select(TStrings* lines) {
  if (!SameLines(select_.get(), lines)) TakeLines(select_.get(), lines);
}

void ASQLSelectBuilder::setSQL_CalcFields(TStrings* lines) {
  if (!SameLines(calcFields_.get(), lines)) TakeLines(calcFields_.get(), lines);
}

void ASQLSelectBuilder::setSQL_SelectCalcFields(bool v) {
  if (Change(selectCalcFields_, v)) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_Distinct(bool v) {
  if (Change(distinct_, v)) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_Filter(const UnicodeString& filter) {
  // Change has to come first in the condition: the text is stored even with filtering off, and
  // just the notification is skipped.
  if (Change(filter_, filter) && filtered_) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_Filter2(const UnicodeString& filter) {
  if (Change(filter2_, filter) && filtered_) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_Filtered(bool v) {
  if (Change(filtered_, v)) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_PrimaryFilter1(const UnicodeString& filter) {
  if (Change(primaryFilter1_, filter)) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_PrimaryFilter2(const UnicodeString& filter) {
  if (Change(primaryFilter2_, filter)) UpdateSQL(true);
}

void ASQLSelectBuilder::setSQL_Grouping(const UnicodeString& grouping) {
  if (Change(grouping_, grouping)) UpdateSQL(false);
}

void ASQLSelectBuilder::setSQL_Sorting(const UnicodeString& sorting) {
  if (IsSqlSortingEqual(sorting, sorting_)) return;
  sorting_ = sorting;
  if (sorted_) UpdateSQL(false);
}

void ASQLSelectBuilder::setSQL_Sorted(bool v) {
  if (Change(sorted_, v)) UpdateSQL(false);
}

void ASQLSelectBuilder::setSQL_RowCountLimit(int limit) {
  if (Change(rowCountLimit_, limit)) UpdateSQL(false);
}

// Splits at the first "=" and drops a leading colon: "K = :ID" stores K and ID, which reads back
// as "K=ID" and as the parameter form "K=:ID". A text without "=" clears both halves.
void ASQLSelectBuilder::setSQL_MasterLink(const UnicodeString& link) {
  if (link == getSQL_MasterLink()) return;
  const int eq = link.Pos(u"=");
  if (eq > 0) {
    masterLinkField_ = link.SubString(1, eq - 1).Trim();
    UnicodeString master = link.SubString(eq + 1, link.Length()).Trim();
    if (master.Length() > 0 && master[1] == u':') master = master.SubString(2, master.Length());
    masterLinkMasterField_ = master;
  } else {
    masterLinkField_ = UnicodeString();
    masterLinkMasterField_ = UnicodeString();
  }
  UpdateSQL(true);
}

void ASQLSelectBuilder::setROM_Name(const UnicodeString& name) {
  if (Change(romName_, name)) UpdateSQL(false);
}

void ASQLSelectBuilder::setPrimaryKeyFieldName(const UnicodeString& name) {
  if (Change(primaryKeyFieldName_, name)) UpdateSQL(false);
}

// ---------------------------------------------------------------------------
// Reading and generation.

bool ASQLSelectBuilder::IsUsed() const { return !table_.IsEmpty() || tableExpr_->Count() > 0; }

// Replaces names one line after another, so a value put in by an earlier line is searched for the
// names of later ones, and the order of the lines matters. With the line TOTAL=A+B, "TOTAL > 5"
// becomes "A+B > 5".
System::UnicodeString ASQLSelectBuilder::ExpandCalcFields(const UnicodeString& text) const {
  UnicodeString result = text;
  for (int i = 0; i < calcFields_->Count(); ++i) {
    const UnicodeString name = calcFields_->Names(i);
    if (name.IsEmpty()) continue;
    result = BTL::ExchangeAll(result, name, calcFields_->ValueFromIndex(i));
  }
  return result;
}

// Skips empty parts and brackets the rest, so an "or" inside a part cannot spill over: "A = 1", ""
// and "B = 2 or C = 3" give "(A = 1) and (B = 2 or C = 3)". No filled part gives an empty text.
System::UnicodeString ASQLSelectBuilder::Combine(std::initializer_list<const UnicodeString*> parts) const {
  UnicodeString result;
  for (const UnicodeString* part : parts) {
    if (part->IsEmpty()) continue;
    const UnicodeString expanded = ExpandCalcFields(*part);
    result += result.IsEmpty() ? UnicodeString(u"(") : UnicodeString(u" and (");
    result += expanded + u")";
  }
  return result;
}

System::UnicodeString ASQLSelectBuilder::GetPrimaryFilter() const {
  return Combine({&primaryFilter1_, &primaryFilter2_});
}

System::UnicodeString ASQLSelectBuilder::GetSecondaryFilter() const {
  return filtered_ ? Combine({&filter_, &filter2_}) : UnicodeString();
}

System::UnicodeString ASQLSelectBuilder::GetSelectFilter() const {
  if (filtered_) return Combine({&primaryFilter1_, &primaryFilter2_, &filter_, &filter2_});
  return GetPrimaryFilter();
}

System::UnicodeString ASQLSelectBuilder::GetSelectSorting() const {
  return sorted_ ? sorting_ : UnicodeString();
}

System::UnicodeString ASQLSelectBuilder::GetFirebirdSelectLimit() const {
  // Zero and negative limits mean no limit; 25 gives " rows 1 to 25 ".
  if (getSqlDialectTag() != sdFirebird || rowCountLimit_ <= 0) return UnicodeString();
  return UnicodeString(u" rows 1 to ") + System::Sysutils::IntToStr(rowCountLimit_) + u" ";
}

System::UnicodeString ASQLSelectBuilder::GetMsSqlServerSelectLimit() const {
  if (getSqlDialectTag() != sdMsSqlServer || rowCountLimit_ <= 0) return UnicodeString();
  return UnicodeString(u" top(") + System::Sysutils::IntToStr(rowCountLimit_) + u") ";
}

void ASQLSelectBuilder::AddFirebirdSelectLimitTo(TStrings* lines) const {
  const UnicodeString limit = GetFirebirdSelectLimit();
  if (lines && !limit.IsEmpty()) lines->Add(limit);
}

void ASQLSelectBuilder::AddMsSqlServerSelectLimitTO(TStrings* lines) const {
  const UnicodeString limit = GetMsSqlServerSelectLimit();
  if (lines && !limit.IsEmpty()) lines->Add(limit);
}

System::UnicodeString ASQLSelectBuilder::getSQL_MasterLink() const {
  if (masterLinkField_.IsEmpty() || masterLinkMasterField_.IsEmpty()) return UnicodeString();
  return masterLinkField_ + u"=" + masterLinkMasterField_;
}

System::UnicodeString ASQLSelectBuilder::getMasterLinkParam() const {
  if (masterLinkField_.IsEmpty() || masterLinkMasterField_.IsEmpty()) return UnicodeString();
  return masterLinkField_ + u"=:" + masterLinkMasterField_;
}

System::UnicodeString ASQLSelectBuilder::GenSQL() {
  TStringList lines;
  if (!DoGenSQL(&lines)) return UnicodeString();
  return lines.Text();
}

// Besides filling the list, which may be null, it refreshes generatedSQL_ and
// conflictInfoIncluded_; with neither table nor expression it empties the text and returns false.
bool ASQLSelectBuilder::DoGenSQL(TStringList* out) {
  if (!IsUsed()) {
    generatedSQL_ = UnicodeString();
    return false;
  }
  std::vector<UnicodeString> lines;
  lines.push_back(distinct_ ? u"select distinct " : u"select ");

  UnicodeString selectList;
  for (int i = 0; i < select_->Count(); ++i) {
    if (i > 0) selectList += u",\n";
    selectList += select_->Strings(i);
  }
  selectList = selectList.Trim();
  if (selectList.IsEmpty()) selectList = u"*";
  lines.push_back(selectList);

  {
    // The conflict line the service may enter is part of this generation, not a change.
    const TNotifyEvent saved = calcFields_->OnChange();
    // UpdateOf may edit the calculated fields. With the handler attached that would reach
    // UpdateSQL and could start a second generation inside this one. It is put back on both ways
    // out, or later edits of the list would go unnoticed.
    calcFields_->SetOnChange(TNotifyEvent());
    bool applies = false;
    try {
      applies = CConflictInfo::Get()->UpdateOf(calcFields_.get(), table_, romName_, primaryKeyFieldName_);
    } catch (...) {
      calcFields_->SetOnChange(saved);
      throw;
    }
    calcFields_->SetOnChange(saved);
    conflictInfoIncluded_ = applies && !conflictInfoDisabled_;
  }

  // Calculated columns join an explicit list alone, as ",A+B AS TOTAL" for TOTAL=A+B. With "*" or
  // the switch off, the conflict column is not in the text either, and the flag is reset to say
  // so.
  if (selectCalcFields_ && selectList != u"*") {
    for (int i = 0; i < calcFields_->Count(); ++i) {
      const UnicodeString name = calcFields_->Names(i);
      if (name.IsEmpty()) continue;
      if (name == kConflictColumn && !conflictInfoIncluded_) continue;
      lines.push_back(UnicodeString(u",") + calcFields_->ValueFromIndex(i) + u" AS " + name);
    }
  } else {
    conflictInfoIncluded_ = false;
  }

  if (!table_.IsEmpty()) {
    lines.push_back(UnicodeString(u"from ") + table_);
  } else {
    lines.push_back(u"from");
    for (int i = 0; i < tableExpr_->Count(); ++i) lines.push_back(tableExpr_->Strings(i));
  }

  const UnicodeString primary = GetPrimaryFilter();
  const UnicodeString secondary = GetSecondaryFilter();
  // With both present, "(A = 1)" and "(B = 2)" become where ( (A = 1) ) and ( (B = 2) ), spread
  // over lines. The halves arrive bracketed already, so a single one needs no more.
  if (!primary.IsEmpty() && !secondary.IsEmpty()) {
    lines.insert(lines.end(), {u"where", u"(", primary, u") and (", secondary, u")"});
  } else if (!primary.IsEmpty() || !secondary.IsEmpty()) {
    lines.push_back(u"where");
    lines.push_back(primary.IsEmpty() ? secondary : primary);
  }

  if (!grouping_.IsEmpty()) {
    lines.push_back(u"group by");
    lines.push_back(grouping_);
  }

  if (sorted_ && !sorting_.IsEmpty()) {
    lines.push_back(u"order by");
    lines.push_back(ExpandCalcFields(sorting_));
  }

  // Firebird expects ROWS after ORDER BY, so the limit comes last.
  const UnicodeString limit = GetFirebirdSelectLimit();
  if (!limit.IsEmpty()) lines.push_back(limit);

  UnicodeString joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += kCrLf;
    joined += lines[i];
  }
  if (out) {
    // Lines are appended, not replaced, so callers pass an empty list.
    out->BeginUpdate();
    for (const UnicodeString& line : lines) out->Add(line);
    out->EndUpdate();
  }
  generatedSQL_ = joined;
  return true;
}

bool ASQLSelectBuilder::IsFilterAndSortingEqual(const ASQLSelectBuilder& o) const {
  return filter_ == o.filter_ && filtered_ == o.filtered_ && primaryFilter1_ == o.primaryFilter1_ &&
         primaryFilter2_ == o.primaryFilter2_ && sorting_ == o.sorting_ && sorted_ == o.sorted_ &&
         rowCountLimit_ == o.rowCountLimit_;
}

bool ASQLSelectBuilder::IsEqual(const ASQLSelectBuilder& o) const {
  return table_ == o.table_ && tableExpr_->Equals(o.tableExpr_.get()) && select_->Equals(o.select_.get()) &&
         calcFields_->Equals(o.calcFields_.get()) && selectCalcFields_ == o.selectCalcFields_ &&
         conflictInfoDisabled_ == o.conflictInfoDisabled_ && conflictInfoIncluded_ == o.conflictInfoIncluded_ &&
         distinct_ == o.distinct_ && romName_ == o.romName_ && primaryKeyFieldName_ == o.primaryKeyFieldName_ &&
         IsFilterAndSortingEqual(o) && rowCountLimit_ == o.rowCountLimit_;
}

// Pos gives 0 when nothing is found: a table text with "(" or ":", such as a subselect or one with
// a parameter, is ruled out.
bool ASQLSelectBuilder::IsConflictInfoSupported() const {
  return !table_.IsEmpty() && table_.Pos(u"(") == 0 && table_.Pos(u":") == 0 && !romName_.IsEmpty() &&
         !primaryKeyFieldName_.IsEmpty();
}

bool ASQLSelectBuilder::NeedConflictInfoUpdate() const {
  if (conflictInfoDisabled_ || table_.IsEmpty() || romName_.IsEmpty() || primaryKeyFieldName_.IsEmpty())
    return false;
  // Differs when the service was switched on or off after the last generation; EndSQLChange then
  // regenerates even if no part changed.
  return conflictInfoIncluded_ != CConflictInfo::Get()->Active;
}

// ---------------------------------------------------------------------------
// Compound operations.

bool ASQLSelectBuilder::Assign(const ASQLSelectBuilder& o, bool keepPosition) {
  return Bracket(keepPosition, [&] {
    // The expression first: taking it empties the table, which the table then sets again.
    setSQL_TableExpr(o.tableExpr_.get());
    setSQL_Table(o.table_);
    setSQL_Select(o.select_.get());
    setSQL_CalcFields(o.calcFields_.get());
    setSQL_SelectCalcFields(o.selectCalcFields_);
    setSQL_Distinct(o.distinct_);
    setSQL_Filter(o.filter_);
    setSQL_Filter2(o.filter2_);
    setSQL_Filtered(o.filtered_);
    setSQL_PrimaryFilter1(o.primaryFilter1_);
    setSQL_PrimaryFilter2(o.primaryFilter2_);
    setSQL_Sorting(o.sorting_);
    setSQL_Sorted(o.sorted_);
    setSQL_RowCountLimit(o.rowCountLimit_);
    setSQL_MasterLink(o.getSQL_MasterLink());
    setROM_Name(o.romName_);
    setPrimaryKeyFieldName(o.primaryKeyFieldName_);
    // Set without a notification of its own; the closing bracket picks up a needed update through
    // NeedConflictInfoUpdate.
    conflictInfoDisabled_ = o.conflictInfoDisabled_;
  });
}

bool ASQLSelectBuilder::AssignFilter(const ASQLSelectBuilder& o, const UnicodeString& filter,
                                     const UnicodeString& sorting, bool keepPosition) {
  return Bracket(keepPosition, [&] {
    // Nested here, so its own keepPosition has no effect. The setters after it replace the filters
    // and sorting just copied, and the closing bracket notifies once with the end state.
    Assign(o, true);
    setSQL_Filter(filter);
    setSQL_Filter2(UnicodeString());
    setSQL_Filtered(true);
    setSQL_PrimaryFilter1(UnicodeString());
    setSQL_PrimaryFilter2(UnicodeString());
    setSQL_Sorting(sorting);
    setSQL_Sorted(!sorting.IsEmpty());
  });
}

bool ASQLSelectBuilder::AssignFilterAndSorting(const ASQLSelectBuilder& o, bool keepPosition) {
  return Bracket(keepPosition, [&] {
    setSQL_Filter(o.filter_);
    setSQL_Filtered(o.filtered_);
    setSQL_PrimaryFilter1(o.primaryFilter1_);
    setSQL_PrimaryFilter2(o.primaryFilter2_);
    setSQL_Sorting(o.sorting_);
    setSQL_Sorted(o.sorted_);
    setSQL_RowCountLimit(o.rowCountLimit_);
  });
}

bool ASQLSelectBuilder::ClearFilter(bool keepPosition) {
  return Bracket(keepPosition, [&] {
    setSQL_Filter(UnicodeString());
    setSQL_Filter2(UnicodeString());
    setSQL_Filtered(false);
    setSQL_PrimaryFilter1(UnicodeString());
    setSQL_PrimaryFilter2(UnicodeString());
  });
}

bool ASQLSelectBuilder::ClearSorting(bool keepPosition) {
  return Bracket(keepPosition, [&] {
    setSQL_Sorting(UnicodeString());
    setSQL_Sorted(false);
  });
}

bool ASQLSelectBuilder::ClearFilterAndSorting(bool keepPosition) {
  return Bracket(keepPosition, [&] {
    // The inner brackets just lower the level, so their false is not used and the caller's
    // keepPosition counts.
    ClearFilter(false);
    ClearSorting(false);
  });
}

bool ASQLSelectBuilder::SetPrimaryFilter1(const UnicodeString& filter, bool keepPosition) {
  return Bracket(keepPosition, [&] { setSQL_PrimaryFilter1(filter); });
}

bool ASQLSelectBuilder::SetSqlFilter(const UnicodeString& filter, bool keepPosition) {
  return SetSqlFilter(filter, nullptr, keepPosition);
}

bool ASQLSelectBuilder::SetSqlFilter(const UnicodeString& filter, const UnicodeString* primaryFilter,
                                     bool keepPosition) {
  return Bracket(keepPosition, [&] {
    // Null leaves the primary filter as it is, while a pointer to an empty text clears it.
    if (primaryFilter) setSQL_PrimaryFilter1(*primaryFilter);
    setSQL_Filter(filter);
    // Filtering goes on even for an empty filter; Combine skips the empty part, so no stray
    // condition appears.
    setSQL_Filtered(true);
  });
}

}  // namespace DB
