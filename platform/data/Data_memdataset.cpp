/*
 * Keeps a dataset's rows in memory and lays indexes over them. The row list itself is sorted by
 * the current index, or by each row's own order number when no index sorts it. Another index holds
 * a list of row positions instead, built when first needed and valid while its build stamp equals
 * the data version. Posting and deleting patch the lists that are up to date, while a full sort
 * leaves them to be rebuilt. Beside the rows, the first values of edited rows and the deleted rows
 * are kept, so that changes can be listed, cancelled or committed.
 */
#include "platform/data/Data_memdataset.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/Rtl_collate.h"

namespace Data::Db {

namespace {

// Null and Empty both count as a missing value, in comparisons as well as in locate keys.
bool IsClear(const Variant& v) { return v.IsNull() || v.IsEmpty(); }

bool IsTextVariant(const Variant& v) {
  System::TVarType t = v.VType();
  return t == System::varString || t == System::varUString || t == System::varOleStr;
}

bool IsTextType(TFieldType t) {
  switch (t) {
    case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar: case ftMemo: case ftWideMemo:
    case ftFmtMemo: case ftGuid:
      return true;
    default:
      return false;
  }
}

// Reduces a collation result of any size to -1, 0 or 1, so that callers can negate it for
// descending fields without overflow.
int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

// The order of two values in an index: Null first, texts by collation, other values by value.
int CompareValues(const Variant& a, const Variant& b, bool caseInsensitive) {
  bool na = IsClear(a), nb = IsClear(b);
  // Two missing values are equal, so two rows with Null keys collide in a unique index. Callers
  // negate the result for a descending field, which puts Null last there.
  if (na || nb) return na == nb ? 0 : na ? -1 : 1;
  System::TVarType ta = a.VType(), tb = b.VType();
  if ((ta == System::varInteger || ta == System::varInt64) && (tb == System::varInteger || tb == System::varInt64)) {
    // Read the stored integers directly: this is the hot path of every index sort.
    long long x = ta == System::varInteger ? a.RawData().VInteger : a.RawData().VInt64;
    long long y = tb == System::varInteger ? b.RawData().VInteger : b.RawData().VInt64;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (ta == System::varDouble && tb == System::varDouble) {
    double x = a.RawData().VDouble, y = b.RawData().VDouble;
    if (x < y) return -1;
    if (x > y) return 1;
    // A NaN meets none of these three tests and goes on to the general comparison below.
    if (x == y) return 0;
  }
  if (IsTextVariant(a) && IsTextVariant(b)) {
    UnicodeString sa = a.ToUnicodeString(), sb = b.ToUnicodeString();
    return Sign(caseInsensitive ? System::Sysutils::AnsiCompareText(sa, sb) : System::Sysutils::AnsiCompareStr(sa, sb));
  }
  // Covers mixed non-text kinds, such as an integer against a double. If the values have no order,
  // or comparing them raises, control falls to the string comparison at the end.
  if (!IsTextVariant(a) && !IsTextVariant(b)) {
    try {
      switch (System::Variants::VarCompareValue(a, b)) {
        case System::vrLessThan: return -1;
        case System::vrGreaterThan: return 1;
        case System::vrEqual: return 0;
        default: break;
      }
    } catch (const Exception&) {
    }
  }
  // A text against a non-text value ends here and both are compared as strings, so the integer 10
  // comes before the text "9".
  return Sign(System::Sysutils::AnsiCompareStr(System::VarToStr(a), System::VarToStr(b)));
}

// A row may hold fewer values than there are columns; a column outside it reads as Null. The Null
// is static because the result is a reference that must outlive the call.
const Variant& ValueOf(const TDataSet::Row& r, int col) {
  static const Variant null = Variant::Null();
  return col >= 0 && size_t(col) < r.values.size() ? r.values[size_t(col)] : null;
}

}  // namespace

// Gives every name the same two flags; CreateIndexesFromDefs sets them field by field afterwards.
std::vector<TMemIndexField> MemIndexFields(const UnicodeString& names, bool descending, bool caseInsensitive) {
  std::vector<TMemIndexField> out;
  for (const UnicodeString& n : SplitFieldNames(names)) out.push_back({n, descending, caseInsensitive});
  return out;
}

UnicodeString TMemIndex::FieldNames() const {
  UnicodeString s;
  for (size_t i = 0; i < Fields.size(); ++i) s += (i ? u";" : u"") + Fields[i].Name;
  return s;
}

// Turns the per-field flags into name lists: fields A, B and C with B and C descending give Fields
// "A;B;C" and DescFields "B;C". CreateIndexesFromDefs reads the same form back.
TIndexDef TMemIndex::Def() const {
  TIndexDef d;
  d.Name = Name;
  d.Fields = FieldNames();
  d.Options = Options;
  for (const TMemIndexField& f : Fields) {
    if (f.Descending) d.DescFields += (d.DescFields.IsEmpty() ? u"" : u";") + f.Name;
    if (f.CaseInsensitive) d.CaseInsFields += (d.CaseInsFields.IsEmpty() ? u"" : u";") + f.Name;
  }
  return d;
}

// ---------------------------------------------------------------------------
TMemDataSet::TMemDataSet(TComponent* owner) : TDataSet(owner) {}

TMemDataSet::~TMemDataSet() {
  // Closing has to happen here: once this destructor has finished, virtual calls no longer reach
  // this class, and its InternalClose would be skipped.
  Destroying();
  if (Active()) Close();
}

TMemIndex* TMemDataSet::FindMemIndex(const UnicodeString& name) const {
  for (const auto& ix : indexes_)
    if (ix->Name.CompareIC(name) == 0) return ix.get();
  return nullptr;
}

// The names must match in number and sequence, so "A;B" does not find an index on "B;A". Direction
// and case flags are ignored, and the index added first wins.
TMemIndex* TMemDataSet::FindMemIndexForFields(const UnicodeString& fieldNames) const {
  std::vector<UnicodeString> names = SplitFieldNames(fieldNames);
  for (const auto& ix : indexes_) {
    if (ix->Fields.size() != names.size()) continue;
    bool same = true;
    for (size_t i = 0; i < names.size() && same; ++i) same = ix->Fields[i].Name.CompareIC(names[i]) == 0;
    if (same) return ix.get();
  }
  return nullptr;
}

// Fills cols_ in step with Fields, which the comparisons rely on when they use one subscript for
// both. An unknown field raises and leaves cols_ shorter than Fields.
void TMemDataSet::ResolveColumns(TMemIndex& index) const {
  index.cols_.clear();
  for (const TMemIndexField& f : index.Fields) {
    int col = FieldDefs().IndexOf(f.Name);
    if (col < 0) DatabaseError(u"Field '" + f.Name + u"' not found");
    index.cols_.push_back(col);
  }
  // An order sorted by the former columns must not be taken for current.
  index.builtAt_ = 0;
}

TMemIndex* TMemDataSet::AddMemIndex(const UnicodeString& name, std::vector<TMemIndexField> fields,
                                    TIndexOptions options, int groupingLevel, bool hidden) {
  if (!name.IsEmpty() && FindMemIndex(name)) DatabaseError(u"Index '" + name + u"' already exists");
  if (fields.empty()) DatabaseError(u"Index '" + name + u"' has no fields");
  auto ix = std::make_unique<TMemIndex>();
  ix->Name = name;
  ix->Options = options;
  ix->GroupingLevel = groupingLevel;
  ix->Hidden = hidden;
  // Index-wide options switch the flag on for each field; without them, flags already set on
  // single fields stay.
  for (TMemIndexField& f : fields) {
    if (options.Contains(ixDescending)) f.Descending = true;
    if (options.Contains(ixCaseInsensitive)) f.CaseInsensitive = true;
  }
  ix->Fields = std::move(fields);
  // On a closed dataset the index is just stored, and InternalOpen resolves its columns. The
  // opening_ flag covers indexes made during opening itself.
  if (Active() || opening_) {
    ResolveColumns(*ix);
    if (ix->Unique()) {
      // Existing duplicates refuse the index.
      EnsureOrder(*ix);
      const auto& rows = BuiltInRows();
      // Sorting puts equal keys side by side, so comparing neighbours finds any duplicate. The
      // index is not in the list yet, so raising here drops it without a trace.
      for (size_t i = 1; i < ix->order_.size(); ++i)
        if (Compare(*ix, rows[size_t(ix->order_[i - 1])], rows[size_t(ix->order_[i])], false) == 0) KeyViolation(*ix);
    }
  }
  indexes_.push_back(std::move(ix));
  if (IndexDefs().Updated() && !hidden) IndexDefs().AddIndexDef() = indexes_.back()->Def();
  return indexes_.back().get();
}

void TMemDataSet::DeleteMemIndex(const UnicodeString& name) {
  auto it = std::find_if(indexes_.begin(), indexes_.end(), [&](const auto& ix) { return ix->Name.CompareIC(name) == 0; });
  if (it == indexes_.end()) DatabaseError(u"Index '" + name + u"' not found");
  // current_ is a plain pointer into the list, so it must be released before the index is
  // destroyed.
  if (it->get() == current_) SetCurrentMemIndex(nullptr);
  indexes_.erase(it);
  // Its definition goes too, so that opening does not make it again.
  std::vector<TIndexDef> keep;
  for (int i = 0; i < IndexDefs().Count(); ++i)
    if (IndexDefs().Items(i).Name.CompareIC(name) != 0) keep.push_back(IndexDefs().Items(i));
  IndexDefs().Clear();
  for (const TIndexDef& d : keep) IndexDefs().AddIndexDef() = d;
}

// Returns the cursor to a record after rows have moved. Ids survive a sort while positions do not;
// an id of 0, or one that is gone, leads to the first record.
void TMemDataSet::Reshow(int64_t id) {
  if (!Active()) return;
  if (id <= 0 || !SetCursorRecordId(id)) {
    First();
    return;
  }
  Resync(TResyncModes() << rmCenter);
}

void TMemDataSet::SetCurrentMemIndex(TMemIndex* index) {
  if (index == current_) return;
  // While closed, the choice is just remembered; InternalOpen sorts by it.
  if (!Active()) {
    current_ = index;
    return;
  }
  // A pending edit has to be finished before rows move, and the record's id must be read before
  // SortRows makes the cursor position meaningless.
  CheckBrowseMode();
  UpdateCursorPos();
  int64_t id = IsEmpty() ? 0 : CursorRecordId();
  current_ = index;
  SortRows();
  Reshow(id);
}

// Switching off just sets the flag, which stops the unique checks and index lookups here that test
// it. Switching on sorts the rows again and returns to the same record.
void TMemDataSet::SetIndexesEnabled(bool v) {
  if (v == indexesEnabled_) return;
  indexesEnabled_ = v;
  if (v) UpdateMemIndexes();
}

void TMemDataSet::UpdateMemIndexes() {
  if (!Active()) return;
  CheckBrowseMode();
  UpdateCursorPos();
  int64_t id = IsEmpty() ? 0 : CursorRecordId();
  SortRows();
  Reshow(id);
}

// With tieBreak, equal keys are decided by order number and then id, which gives each row one
// definite place. Without it, 0 means that the keys are equal, as the duplicate checks need.
int TMemDataSet::Compare(const TMemIndex& index, const Row& a, const Row& b, bool tieBreak) const {
  for (size_t j = 0; j < index.cols_.size(); ++j) {
    const TMemIndexField& f = index.Fields[j];
    int c = CompareValues(ValueOf(a, index.cols_[j]), ValueOf(b, index.cols_[j]), f.CaseInsensitive);
    if (c) return f.Descending ? -c : c;
  }
  if (!tieBreak) return 0;
  if (a.order != b.order) return a.order < b.order ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

// Negative means that the row stands before the key in the index's own direction. With fewer parts
// than fields it matches a prefix: on an index over A;B, one part makes all rows with the same A
// equal. The key must hold at least parts values.
int TMemDataSet::CompareKey(const TMemIndex& index, const Row& row, const std::vector<Variant>& key,
                            size_t parts) const {
  for (size_t j = 0; j < parts && j < index.cols_.size(); ++j) {
    const TMemIndexField& f = index.Fields[j];
    int c = CompareValues(ValueOf(row, index.cols_[j]), key[j], f.CaseInsensitive);
    if (c) return f.Descending ? -c : c;
  }
  return 0;
}

// Returns row positions in index order without moving a row: keys 30, 10, 20 at positions 0, 1, 2
// give {1, 2, 0}. The comparison below must agree with Compare, because InsertIntoOrder later
// searches this list with it.
std::vector<int> TMemDataSet::SortedPositions(const TMemIndex& index) const {
  const auto& rows = BuiltInRows();
  const size_t n = rows.size();
  // A column whose values are all integers (or Null) is compared through its keys pulled out once;
  // any other column through CompareValues.
  struct Column {
    bool integers = true;
    std::vector<long long> keys;
    std::vector<char> nulls;
  };
  std::vector<Column> columns(index.cols_.size());
  for (size_t j = 0; j < columns.size(); ++j) {
    Column& c = columns[j];
    c.keys.resize(n);
    c.nulls.resize(n);
    // Stops at the first value that is neither an integer nor missing; the half-filled arrays are
    // then dropped and the sort does not read them.
    for (size_t r = 0; r < n && c.integers; ++r) {
      const Variant& v = ValueOf(rows[r], index.cols_[j]);
      System::TVarType t = v.VType();
      if (t == System::varInteger) c.keys[r] = v.RawData().VInteger;
      else if (t == System::varInt64) c.keys[r] = v.RawData().VInt64;
      else if (IsClear(v)) c.nulls[r] = 1;
      else c.integers = false;
    }
    if (!c.integers) {
      c.keys.clear();
      c.nulls.clear();
    }
  }
  std::vector<int> pos(n);
  std::iota(pos.begin(), pos.end(), 0);
  std::sort(pos.begin(), pos.end(), [&](int a, int b) {
    const Row& ra = rows[size_t(a)];
    const Row& rb = rows[size_t(b)];
    for (size_t j = 0; j < columns.size(); ++j) {
      const Column& c = columns[j];
      int cmp;
      if (c.integers) {
        char na = c.nulls[size_t(a)], nb = c.nulls[size_t(b)];
        if (na || nb) cmp = na == nb ? 0 : na ? -1 : 1;
        else {
          long long x = c.keys[size_t(a)], y = c.keys[size_t(b)];
          cmp = x < y ? -1 : x > y ? 1 : 0;
        }
      } else {
        cmp = CompareValues(ValueOf(ra, index.cols_[j]), ValueOf(rb, index.cols_[j]), index.Fields[j].CaseInsensitive);
      }
      if (cmp) return (index.Fields[j].Descending ? -cmp : cmp) < 0;
    }
    // std::sort does not keep equal elements in sequence, so ties are settled by order number and
    // id, just as Compare does.
    if (ra.order != rb.order) return ra.order < rb.order;
    return ra.id < rb.id;
  });
  return pos;
}

void TMemDataSet::SortRows() {
  auto& rows = BuiltInRows();
  if (Sorted(current_)) {
    // The positions must be complete before any row is moved out, since the sort reads the rows.
    // They form a permutation, so each row is moved exactly once.
    std::vector<int> pos = SortedPositions(*current_);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (int p : pos) sorted.push_back(std::move(rows[size_t(p)]));
    rows.swap(sorted);
  } else {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
  }
  // Index orders store row positions, and those no longer hold after a sort.
  BuiltInRowsChanged();
  Changed();
}

// Rebuilds at most once per data version, so repeated searches without changes in between share
// one sort.
void TMemDataSet::EnsureOrder(TMemIndex& index) {
  if (index.builtAt_ == version_) return;
  index.order_ = SortedPositions(index);
  index.builtAt_ = version_;
}

// Collects the positions of all rows that match the first parts of the key, in ascending row order
// whichever branch runs. LocateRecord depends on that to find the topmost match.
void TMemDataSet::EqualRange(TMemIndex& index, const std::vector<Variant>& key, size_t parts, std::vector<int>& out) {
  out.clear();
  const auto& rows = BuiltInRows();
  auto before = [&](int pos) { return CompareKey(index, rows[size_t(pos)], key, parts) < 0; };
  if (Sorted(&index)) {
    int lo = 0, hi = int(rows.size());
    // Finds the first row not before the key. For 7 in 5, 7, 7, 9 the middle goes 2, 1, 0 and lo
    // ends at 1; the scan after it collects positions 1 and 2.
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (before(mid)) lo = mid + 1;
      else hi = mid;
    }
    for (int p = lo; p < int(rows.size()) && CompareKey(index, rows[size_t(p)], key, parts) == 0; ++p) out.push_back(p);
    return;
  }
  EnsureOrder(index);
  // The list holds row positions, so the search runs over index order while the comparison looks
  // up the rows themselves.
  auto it = std::partition_point(index.order_.begin(), index.order_.end(), before);
  for (; it != index.order_.end() && CompareKey(index, rows[size_t(*it)], key, parts) == 0; ++it) out.push_back(*it);
  std::sort(out.begin(), out.end());
}

// Returns the first match as a place in index order, not as a row position, or -1 when there is
// none. CurrentPosition converts such a place.
int TMemDataSet::SearchMemIndex(TMemIndex* index, const Variant& values) {
  if (!index || !Active()) return -1;
  std::vector<Variant> key;
  if (System::Variants::VarIsArray(values)) {
    for (int i = values.ArrayLowBound(1); i <= values.ArrayHighBound(1); ++i) key.push_back(values.GetElement(i));
  } else {
    key.push_back(values);
  }
  // Surplus key values are ignored and a shorter key searches by prefix. An empty array gives zero
  // parts, which matches every row, so the first place is returned if there are rows.
  size_t parts = std::min(key.size(), index->Fields.size());
  const auto& rows = BuiltInRows();
  auto before = [&](int pos) { return CompareKey(*index, rows[size_t(pos)], key, parts) < 0; };
  if (Sorted(index)) {
    int lo = 0, hi = int(rows.size());
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (before(mid)) lo = mid + 1;
      else hi = mid;
    }
    return lo < int(rows.size()) && CompareKey(*index, rows[size_t(lo)], key, parts) == 0 ? lo : -1;
  }
  EnsureOrder(*index);
  auto it = std::partition_point(index->order_.begin(), index->order_.end(), before);
  if (it == index->order_.end() || CompareKey(*index, rows[size_t(*it)], key, parts) != 0) return -1;
  return int(it - index->order_.begin());
}

// Converts a place in index order to a row position: with order {1, 2, 0}, place 0 is row 1.
// Places outside the rows give -1.
int TMemDataSet::CurrentPosition(TMemIndex* index, int indexPos) {
  int n = int(BuiltInRows().size());
  if (indexPos < 0 || indexPos >= n) return -1;
  if (!index || Sorted(index)) return indexPos;
  EnsureOrder(*index);
  return index->order_[size_t(indexPos)];
}

void TMemDataSet::RowsInIndexOrder(TMemIndex* index, std::vector<int>& positions) {
  const int n = int(BuiltInRows().size());
  positions.resize(size_t(n));
  // With no index, or with the one the rows are sorted by, index order and row order are the same.
  if (!index || Sorted(index)) {
    std::iota(positions.begin(), positions.end(), 0);
    return;
  }
  EnsureOrder(*index);
  positions = index->order_;
}

// Compares keys alone, ignoring order number and id. A position outside the rows makes at() throw.
bool TMemDataSet::SameIndexKey(const TMemIndex& index, int posA, int posB) const {
  const auto& rows = BuiltInRows();
  return Compare(index, rows.at(size_t(posA)), rows.at(size_t(posB)), false) == 0;
}

// Reads another row through the field objects by pointing the dataset at a private buffer for a
// moment. One field gives a plain value and several give an array; a row out of range or not
// readable gives Null.
Variant TMemDataSet::FieldValuesAt(int pos, const UnicodeString& fieldNames) {
  if (!Active()) DatabaseError(u"Cannot perform this operation on a closed dataset");
  if (pos < 0 || pos >= int(BuiltInRows().size())) return Variant::Null();
  std::vector<TField*> fields;
  GetFieldList(fields, fieldNames);
  int saved = StoreCursor();
  TRecordBuffer buffer = AllocRecordBuffer();
  Variant out = Variant::Null();
  try {
    SetStoreCursor(pos);
    if (GetRecord(buffer, gmCurrent, false) == grOK) {
      // The state must be put back before the buffer is freed, or the fields would still refer to
      // released memory. Hence the inner and outer handlers, each repeating the cleanup of the
      // normal path.
      TDataSetState old = SetTempState(dsFilter, buffer);
      try {
        if (fields.size() == 1) {
          out = fields[0]->AsVariant();
        } else {
          std::vector<Variant> values;
          for (TField* f : fields) values.push_back(f->AsVariant());
          out = System::Variants::VarArrayOf(values.data(), int(values.size()));
        }
      } catch (...) {
        RestoreState(old);
        throw;
      }
      RestoreState(old);
    }
  } catch (...) {
    FreeRecordBuffer(buffer);
    SetStoreCursor(saved);
    throw;
  }
  FreeRecordBuffer(buffer);
  SetStoreCursor(saved);
  return out;
}

// ---------------------------------------------------------------------------
bool TMemDataSet::LocateRecord(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                               TRecordBuffer buffer) {
  bool array = System::Variants::VarIsArray(values);
  // An index lookup knows nothing of filters or partial keys, and several fields need an array of
  // values. Such requests go to the base class.
  if (FilterActive() || options.Contains(loPartialKey) || fields.empty() || (fields.size() > 1 && !array))
    return TDataSet::LocateRecord(fields, values, options, buffer);
  std::vector<Variant> keys;
  std::vector<int> cols;
  int lo = array ? values.ArrayLowBound(1) : 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    TField* f = fields[i];
    Variant k = array ? values.GetElement(lo + int(i)) : values;
    // Only keys of the field's own kind compare in the index as Locate matches them.
    if (f->FieldKind() != fkData || f->FieldNo() < 1 || (!IsClear(k) && IsTextType(f->DataType()) != IsTextVariant(k)))
      return TDataSet::LocateRecord(fields, values, options, buffer);
    keys.push_back(k);
    cols.push_back(f->FieldNo() - 1);
  }
  // An index whose leading fields are the key fields (the current one first).
  std::vector<Variant> key;
  // Accepts an index whose leading columns are the key columns in any sequence, and fills key in
  // the index's sequence. Locating by A;B with an index on B;A;C gives key = {value of B, value of
  // A}. A failed try overwrites key, so the search must stop at the first index that fits.
  auto fits = [&](const TMemIndex& ix) {
    if (ix.cols_.size() < cols.size()) return false;
    key.assign(cols.size(), Variant::Null());
    for (size_t j = 0; j < cols.size(); ++j) {
      auto it = std::find(cols.begin(), cols.end(), ix.cols_[j]);
      if (it == cols.end()) return false;
      size_t i = size_t(it - cols.begin());
      // A case-sensitive index scatters texts that differ in case, so it cannot serve a
      // case-insensitive search. The reverse is allowed, because each candidate is checked again
      // below.
      if (options.Contains(loCaseInsensitive) && IsTextType(fields[i]->DataType()) && !ix.Fields[j].CaseInsensitive)
        return false;
      key[j] = keys[i];
    }
    return true;
  };
  TMemIndex* use = nullptr;
  if (indexesEnabled_) {
    if (current_ && fits(*current_)) {
      use = current_;
    } else {
      for (const auto& ix : indexes_)
        if (fits(*ix)) {
          use = ix.get();
          break;
        }
    }
  }
  if (!use) return TDataSet::LocateRecord(fields, values, options, buffer);
  std::vector<int> candidates;
  EqualRange(*use, key, cols.size(), candidates);
  const auto& rows = BuiltInRows();
  for (int pos : candidates) {
    const Row& r = rows[size_t(pos)];
    bool match = true;
    // Equal in the index may be looser than what Locate asks for, for instance with a
    // case-insensitive index, so the final word is with LocateKeyMatches.
    for (size_t i = 0; i < cols.size() && match; ++i) match = LocateKeyMatches(ValueOf(r, cols[i]), keys[i], options);
    if (!match) continue;
    // Candidates come in row order, so this is the first match from the top. If none matches, the
    // cursor has not been moved.
    SetStoreCursor(pos);
    return GetRecord(buffer, gmCurrent, false) == grOK;
  }
  return false;
}

// ---------------------------------------------------------------------------
void TMemDataSet::KeyViolation(const TMemIndex& index) const {
  DatabaseError(u"Key violation in index '" + index.Name + u"'");
}

// Must run before the post is written: the fields already show the new values while the rows still
// hold the old ones.
void TMemDataSet::CheckUnique() {
  // An edited row may find itself under an unchanged key, and its own id is let through. An insert
  // has no stored row yet, so any match is a violation.
  int64_t self = State() == dsEdit ? CursorRecordId() : 0;
  const auto& rows = BuiltInRows();
  for (const auto& ixp : indexes_) {
    TMemIndex& ix = *ixp;
    // An index whose columns are not all resolved cannot be searched and is passed over.
    if (!ix.Unique() || ix.cols_.size() != ix.Fields.size()) continue;
    std::vector<Variant> key;
    for (const TMemIndexField& f : ix.Fields) {
      TField* field = FindField(f.Name);
      key.push_back(field ? field->AsVariant() : Variant::Null());
    }
    std::vector<int> same;
    EqualRange(ix, key, key.size(), same);
    for (int p : same)
      if (rows[size_t(p)].id != self) KeyViolation(ix);
  }
}

// Picks an order number that keeps the row at pos where it stands when rows are sorted by order
// number. The last row gets lastOrder_ + 1 and the first gets the next one's number less 1;
// between 3 and 4 it gets 3.5.
double TMemDataSet::OrderBetween(int pos) {
  auto& rows = BuiltInRows();
  int n = int(rows.size());
  bool hasPrev = pos > 0, hasNext = pos + 1 < n;
  if (!hasNext) return lastOrder_ + 1;
  double next = rows[size_t(pos + 1)].order;
  if (!hasPrev) return next - 1;
  double prev = rows[size_t(pos - 1)].order, mid = prev + (next - prev) / 2;
  // Repeated halving uses up the precision of a double until the middle equals a neighbour.
  // Renumbering is right just while the rows stand in their own order, so InternalPost does not
  // call this when an index sorts them.
  if (mid > prev && mid < next) return mid;
  // No room left between them: number the rows again in their present order.
  for (int i = 0; i < n; ++i) rows[size_t(i)].order = double(i + 1);
  lastOrder_ = double(n);
  return rows[size_t(pos)].order;
}

// Expects all rows but the one at pos to be in order. With 10 changed to 25 in 10, 20, 30, taking
// it out leaves 20, 30 and it goes back in at position 1.
void TMemDataSet::MoveToSortedPlace(int pos) {
  if (!Sorted(current_)) return;
  auto& rows = BuiltInRows();
  const TMemIndex& ix = *current_;
  int n = int(rows.size());
  const Row& r = rows[size_t(pos)];
  if ((pos == 0 || Compare(ix, rows[size_t(pos - 1)], r) < 0) && (pos == n - 1 || Compare(ix, r, rows[size_t(pos + 1)]) < 0))
    return;
  // The row comes out first, because the binary search needs the remaining rows to be sorted.
  Row moving = std::move(rows[size_t(pos)]);
  rows.erase(rows.begin() + pos);
  auto at = std::partition_point(rows.begin(), rows.end(), [&](const Row& x) { return Compare(ix, x, moving) < 0; });
  int np = int(at - rows.begin());
  rows.insert(at, std::move(moving));
  BuiltInRowsChanged();
  SetStoreCursor(np);
}

// Lists the position lists that are current at this moment, so it must be called before Changed().
// Patching a stale list would not make it right; those wait for EnsureOrder.
std::vector<TMemIndex*> TMemDataSet::BuiltOrders() const {
  std::vector<TMemIndex*> out;
  for (const auto& ix : indexes_)
    if (!Sorted(ix.get()) && ix->builtAt_ == version_) out.push_back(ix.get());
  return out;
}

// Positions above the removed row close up: taking row 0 out of {2, 0, 1} gives {1, 0}.
void TMemDataSet::RemoveFromOrder(TMemIndex& index, int pos) {
  std::vector<int>& o = index.order_;
  std::erase(o, pos);
  for (int& e : o)
    if (e > pos) --e;
}

// The row must already stand in the row list at pos. Entries are shifted before the search, since
// they have to point into the list that includes it: adding row 1 to {1, 0} first gives {2, 0}.
void TMemDataSet::InsertIntoOrder(TMemIndex& index, int pos) {
  std::vector<int>& o = index.order_;
  for (int& e : o)
    if (e >= pos) ++e;
  const auto& rows = BuiltInRows();
  const Row& r = rows[size_t(pos)];
  auto at = std::partition_point(o.begin(), o.end(), [&](int e) { return Compare(index, rows[size_t(e)], r) < 0; });
  o.insert(at, pos);
}

void TMemDataSet::InternalPost() {
  if (indexesEnabled_) CheckUnique();
  bool inserting = State() == dsInsert;
  auto& rows = BuiltInRows();
  // The other indexes' orders follow the post (the row's old place out, its new one in).
  std::vector<TMemIndex*> built = BuiltOrders();
  const int oldPos = inserting ? -1 : StoreCursor();
  std::vector<Variant> before;
  bool keep = false;
  if (!inserting && versioning_ && !loading_) {
    // Values are saved just before the first change to an unmodified row; later edits keep that
    // first copy, so cancelling goes back to the start and not to the previous post.
    int p = StoreCursor();
    if (p >= 0 && p < int(rows.size()) && rows[size_t(p)].status == usUnmodified &&
        !originals_.count(rows[size_t(p)].id)) {
      before = rows[size_t(p)].values;
      keep = true;
    }
  }
  TDataSet::InternalPost();
  int pos = StoreCursor();
  Row& r = rows[size_t(pos)];
  const bool logged = versioning_ && !loading_;
  if (inserting) {
    // Under an index, the place on screen says nothing about the row's own order, so a new row
    // goes to the end of it. Otherwise it is numbered to stay between its neighbours.
    r.order = Sorted(current_) ? lastOrder_ + 1 : OrderBetween(pos);
    lastOrder_ = std::max(lastOrder_, r.order);
    if (logged) r.status = usInserted;
  } else if (logged) {
    if (keep) originals_[r.id] = std::move(before);
    // A row inserted since the last commit stays marked as inserted when it is edited.
    if (r.status == usUnmodified) r.status = usModified;
  }
  Changed();
  MoveToSortedPlace(pos);
  // Patching waits until the row has reached its final place. The old position goes out first and
  // the new one in after it; an insert has no old position. The new stamp then makes the list
  // count as current.
  for (TMemIndex* ix : built) {
    if (oldPos >= 0) RemoveFromOrder(*ix, oldPos);
    InsertIntoOrder(*ix, StoreCursor());
    ix->builtAt_ = version_;
  }
}

void TMemDataSet::InternalDelete() {
  auto& rows = BuiltInRows();
  int pos = StoreCursor();
  if (pos >= 0 && pos < int(rows.size())) {
    const Row& r = rows[size_t(pos)];
    auto it = originals_.find(r.id);
    // A row that was inserted and not yet committed disappears without a record. Any other is
    // copied with its first values, which CancelChanges puts back.
    if (versioning_ && !loading_ && r.status != usInserted) {
      Row d = r;
      if (it != originals_.end()) d.values = std::move(it->second);
      d.status = usDeleted;
      deleted_.push_back(std::move(d));
    }
    if (it != originals_.end()) originals_.erase(it);
  }
  // Collected before the deletion and Changed(), while the stamps still tell which lists are
  // current.
  std::vector<TMemIndex*> built = BuiltOrders();
  TDataSet::InternalDelete();
  Changed();
  for (TMemIndex* ix : built) {
    RemoveFromOrder(*ix, pos);
    ix->builtAt_ = version_;
  }
}

// ---------------------------------------------------------------------------
bool TMemDataSet::ChangesPending() const {
  // Deleted rows have left the row list, so their list is checked separately.
  if (!deleted_.empty()) return true;
  for (const Row& r : BuiltInRows())
    if (r.status != usUnmodified) return true;
  return false;
}

// Passes each changed row with its earlier values: an inserted row gets an empty list, and a
// deleted one gets its own values, which InternalDelete already set back. The callback must not
// add or remove rows, since both lists are being walked.
void TMemDataSet::ForEachChange(const std::function<void(const Row&, const std::vector<Variant>&)>& f) const {
  static const std::vector<Variant> none;
  for (const Row& r : BuiltInRows()) {
    if (r.status == usUnmodified) continue;
    auto it = originals_.find(r.id);
    f(r, it != originals_.end() ? it->second : none);
  }
  for (const Row& d : deleted_) f(d, d.values);
}

void TMemDataSet::CancelChanges() {
  if (Active()) Cancel();
  // Taken before any row is removed. If the record was itself a cancelled insert, Reshow does not
  // find it and goes to the first one.
  int64_t id = Active() && !IsEmpty() ? CursorRecordId() : 0;
  auto& rows = BuiltInRows();
  std::erase_if(rows, [](const Row& r) { return r.status == usInserted; });
  for (Row& r : rows) {
    auto it = originals_.find(r.id);
    if (it != originals_.end()) r.values = std::move(it->second);
    r.status = usUnmodified;
  }
  // Restored rows still carry their order numbers, so appending them is enough; SortRows returns
  // them to their places.
  for (Row& d : deleted_) {
    d.status = usUnmodified;
    rows.push_back(std::move(d));
  }
  deleted_.clear();
  originals_.clear();
  SortRows();
  Reshow(id);
}

// Makes the present values the new starting point. Neither keys nor positions change, so no sort
// is needed.
void TMemDataSet::CommitChanges() {
  for (Row& r : BuiltInRows()) r.status = usUnmodified;
  deleted_.clear();
  originals_.clear();
}

// Also drops the change records, so the removed rows are not reported as deletions, and starts
// order numbers from the beginning.
void TMemDataSet::EmptyRecords() {
  if (Active()) Cancel();
  ClearRecords();
  deleted_.clear();
  originals_.clear();
  lastOrder_ = 0;
  Changed();
  if (Active()) First();
}

// Adds rows in bulk without going through InternalPost: one sort serves the whole batch, and
// uniqueness is checked afterwards.
void TMemDataSet::AppendRows(std::vector<std::vector<Variant>> newRows) {
  auto& rows = BuiltInRows();
  int64_t firstId = NextRecordId();
  for (std::vector<Variant>& v : newRows) {
    // Short rows are filled up with Null and long ones cut to the number of field definitions.
    v.resize(size_t(FieldDefs().Count()), Variant::Null());
    AppendRecord(std::move(v));
    rows.back().order = ++lastOrder_;
  }
  Changed();
  SortRows();
  if (!indexesEnabled_) return;
  for (const auto& ixp : indexes_) {
    TMemIndex& ix = *ixp;
    if (!ix.Unique() || ix.cols_.size() != ix.Fields.size()) continue;
    EnsureOrder(ix);
    for (size_t i = 1; i < ix.order_.size(); ++i) {
      if (Compare(ix, rows[size_t(ix.order_[i - 1])], rows[size_t(ix.order_[i])], false) != 0) continue;
      // The sort has mixed new rows with old ones, so the batch is recognised by its ids, all at
      // or above firstId. One duplicate takes back the whole batch.
      std::erase_if(rows, [&](const Row& r) { return r.id >= firstId; });
      BuiltInRowsChanged();
      Changed();
      KeyViolation(ix);
    }
  }
}

// ---------------------------------------------------------------------------
void TMemDataSet::CreateIndexesFromDefs() {
  for (int i = 0; i < IndexDefs().Count(); ++i) {
    const TIndexDef& d = IndexDefs().Items(i);
    if (d.Name.IsEmpty() || d.Fields.IsEmpty()) continue;
    if (TMemIndex* ix = FindMemIndex(d.Name)) {
      // A definition changed since (ixUnique set or cleared) changes the index.
      ix->Options = d.Options;
      continue;
    }
    std::vector<TMemIndexField> fields = MemIndexFields(d.Fields);
    std::vector<UnicodeString> desc = SplitFieldNames(d.DescFields), ci = SplitFieldNames(d.CaseInsFields);
    for (TMemIndexField& f : fields) {
      // Fields "A;B" with DescFields "B" make B alone descending, unless ixDescending in the
      // options makes AddMemIndex set it for both.
      for (const UnicodeString& n : desc) f.Descending = f.Descending || n.CompareIC(f.Name) == 0;
      for (const UnicodeString& n : ci) f.CaseInsensitive = f.CaseInsensitive || n.CompareIC(f.Name) == 0;
    }
    AddMemIndex(d.Name, std::move(fields), d.Options);
  }
}

// Rebuilds the definitions from the indexes, leaving out hidden ones.
void TMemDataSet::UpdateIndexDefs() {
  IndexDefs().Clear();
  for (const auto& ix : indexes_)
    if (!ix->Hidden) IndexDefs().AddIndexDef() = ix->Def();
}

void TMemDataSet::InternalOpen() {
  // Without definitions, they are derived from the data fields; calculated and lookup fields have
  // no stored column and are left out.
  if (FieldDefs().Count() == 0) {
    for (int i = 0; i < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->FieldKind() == fkData) FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
  }
  if (FieldDefs().Count() == 0) DatabaseError(u"Missing data provider or data packet");
  // Column numbers come from the field definitions, which may have changed while the dataset was
  // closed.
  for (const auto& ix : indexes_) ResolveColumns(*ix);
  // Lets AddMemIndex resolve columns and check for duplicates before the dataset counts as active.
  // It must be cleared on failure too, or later calls on the closed dataset would do the same.
  opening_ = true;
  try {
    CreateIndexesFromDefs();
    IndexesOpened();
  } catch (...) {
    opening_ = false;
    throw;
  }
  opening_ = false;
  // Rows kept from an earlier session bring their order numbers along, and new rows must be
  // numbered above them.
  for (Row& r : BuiltInRows()) lastOrder_ = std::max(lastOrder_, r.order);
  SortRows();
}

void TMemDataSet::InternalClose() {
  // With keepRecords_ set, the rows and their change records survive closing and are there at the
  // next open.
  if (!keepRecords_) {
    ClearRecords();
    deleted_.clear();
    originals_.clear();
    lastOrder_ = 0;
  }
  Changed();
}

}  // namespace Data::Db
