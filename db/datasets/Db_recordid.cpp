/*
 * Moves 64-bit IDs between dataset fields, parameters, text and variants, and fills the ID
 * containers from datasets and grids. Dataset fills share one guarded walk over the records, which
 * hands each ID to a callback supplied by the container. Text is parsed in two ways: the vector
 * and the set stop at the first empty item, while the deque runs a single-pass parser that reads
 * an empty item as 0. Copying field to field opens and posts an edit when none is running; setters
 * given a plain number leave the edit state to the caller.
 */
#include "db/datasets/Db_recordid.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_variantutilities.h"
#include "db/datasets/Db_datasetguards.h"
#include "platform/rtl/Rtl_numbers.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using Data::Db::dsEdit;
using Data::Db::dsInsert;
using Data::Db::TLargeintField;
using System::Sysutils::EConvertError;

namespace {

template <class Container>
void ToVariantArray(const Container& ids, Variant& result) {
  // With no IDs the bounds become 0 and -1, which makes an array of length zero rather than an
  // unset variant.
  const int n = int(ids.size());
  result = System::VarArrayCreate({0, n - 1}, System::varVariant);
  int i = 0;
  // int64_t is plain long on some platforms, so the cast picks the long long form of Variant and
  // the elements come out as varInt64.
  for (int64_t id : ids) result.PutElement(i++, Variant(static_cast<long long>(id)));
}

template <class Container>
UnicodeString CommaTextOf(const Container& ids) {
  UnicodeString text;
  bool first = true;
  for (int64_t id : ids) {
    if (!first) text += u",";
    text += IDToStr(id);
    first = false;
  }
  return text;
}

// Appends the numbers of a separated list: blanks around a number are ignored, an empty
// item gives 0, each number is digits after at most one leading sign and must fit 64 bits.
// Anything else raises EConvertError naming the item.
template <class Ch>
void ParseIDs(const Ch* p, int length, Ch separator, std::deque<int64_t>& out) {
  // Start of the current item, leading blanks included; used only to quote the item in an error.
  int itemStart = 0;
  auto fail = [&](int at) {
    // Runs on to the next separator so that the message shows the whole item: in "1,2x,3" the x at
    // index 3 fails, end becomes 4 and the text quoted is 2x.
    int end = at;
    while (end < length && p[end] != separator) ++end;
    UnicodeString item;
    if constexpr (sizeof(Ch) == 1)
      item = UnicodeString(p + itemStart, end - itemStart);
    else
      item = UnicodeString(std::u16string_view(p + itemStart, size_t(end - itemStart)));
    throw EConvertError(u"'" + item + u"' is not a valid record ID");
  };
  // A blank after digits leads to kAfter, where only more blanks or a separator are accepted; that
  // is why "1 2" is refused instead of being read as 12.
  enum { kBefore, kSign, kDigits, kAfter } state = kBefore;
  bool negative = false;
  uint64_t value = 0;
  auto finish = [&](int at) {
    // A sign with no digits behind it is no number, whereas an item still in kBefore passes with
    // value 0.
    if (state == kSign) fail(at);
    // The negative range reaches one further than the positive one: 2^63 is accepted behind a
    // minus and refused without it.
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    if (value > limit) fail(at);
    // The negation is done unsigned because 2^63 has no positive int64_t form; 0 - 2^63 wraps to
    // the bit pattern of the smallest int64_t.
    out.push_back(negative ? int64_t(0 - value) : int64_t(value));
  };
  for (int i = 0; i < length; ++i) {
    const Ch c = p[i];
    // Tested before the blank, so a caller that passes a blank as separator gets items split at
    // it.
    if (c == separator) {
      finish(i);
      state = kBefore;
      negative = false;
      value = 0;
      itemStart = i + 1;
    } else if (c == Ch(' ')) {
      // The sign must touch its digits: "- 3" is refused.
      if (state == kSign) fail(i);
      if (state == kDigits) state = kAfter;
    } else if ((c == Ch('-') || c == Ch('+')) && state == kBefore) {
      // Reached only before the first digit or sign; the second minus of "--5" and the one in
      // "5-3" fall through to the failure below.
      negative = c == Ch('-');
      state = kSign;
    } else if (c >= Ch('0') && c <= Ch('9') && state != kAfter) {
      value = value * 10 + uint64_t(c - Ch('0'));
      if (value > uint64_t(INT64_MAX) + 1) fail(i);
      state = kDigits;
    } else {
      fail(i);
    }
  }
  // A last item only when it has something (a trailing separator adds nothing).
  if (state != kBefore) finish(length);
}

template <class Add>
void WalkIDs(TDataSet* ds, const UnicodeString& idField, Add add) {
  BTL::CHourGlassCursorSQLWait wait(true);
  // Holds the dataset's position for the walk and restores it on leaving the scope, also when the
  // field lookup below or the callback throws.
  CBookmarkAndBusy busy(ds);
  TField* field = ds->FieldByName(idField);
  for (ds->First(); !ds->Eof(); ds->Next()) add(GetID(field));
}

// Edit state for a browsing dataset (an insert when it is empty); true when it was put
// there and is to be posted.
bool BeginEdit(TDataSet* ds) {
  // False tells the caller that somebody else owns the running edit, so it must not be posted
  // here.
  if (ds->State() == dsEdit || ds->State() == dsInsert) return false;
  if (ds->State() == Data::Db::dsBrowse && ds->IsEmpty())
    ds->Insert();
  else
    ds->Edit();
  return true;
}

void EndEdit(TDataSet* ds) {
  if (ds->State() != dsEdit && ds->State() != dsInsert) return;
  // An edit that changed nothing is cancelled, so no post takes place; a new record is posted even
  // when untouched.
  if (ds->Modified() || ds->State() == dsInsert)
    ds->Post();
  else
    ds->Cancel();
}

}  // namespace

// --- CRecordID ---------------------------------------------------------------
void CRecordID::Set(TField* idField, TField* classField) {
  ClassNo = classField ? classField->AsInteger() : 0;
  // Both parts are read from the current record of their datasets, so the caller positions these
  // first.
  ID = GetID(idField);
}

UnicodeString CRecordID::getText() const {
  // Class 0 means unqualified and is left out. The pair uses ";" inside, so splitting a list of
  // such texts at "," still gives one piece per ID.
  if (ClassNo == 0) return IDToStr(ID);
  return u"(" + IDToStr(ClassNo) + u";" + IDToStr(ID) + u")";
}

UnicodeString CRecordIDs::getCommaText() const {
  UnicodeString text;
  for (size_t i = 0; i < size(); ++i) {
    if (i) text += u",";
    text += (*this)[i].getText();
  }
  return text;
}

// --- CIDs ----------------------------------------------------------------------
void CIDs::ToVarArray(Variant& result) const { ToVariantArray(*this, result); }

void CIDs::SetIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted) {
  // Emptied before the field is looked up: with an unknown field name the old IDs are gone when
  // the error is raised.
  clear();
  AddIDsOf(ds, idField, sorted);
}

void CIDs::AddIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted) {
  // A dataset that does not know its size answers -1; the reservation is then skipped and the list
  // grows as it goes.
  const int count = ds->RecordCount();
  if (count != -1) reserve(size() + unsigned(count));
  // Ascending IDs without duplicates: the new ones are appended, sorted and merged once
  // (the same as inserting each at its place, without moving the tail every time).
  const unsigned before = size();
  // Searching for a neighbour pair with a >= b and finding none proves the list strictly
  // ascending; an empty list passes too. A list such as 5,3 or 5,5 fails, and its new IDs are
  // inserted one at a time instead.
  const bool merge = sorted && std::adjacent_find(begin(), end(), std::greater_equal<int64_t>()) == end();
  try {
    // When merging, IDs are appended as they come: 2,4,5 plus records 5,3,1 is held as 2,4,5,5,3,1
    // until MergeSorted turns it into 1,2,3,4,5.
    WalkIDs(ds, idField, [&](int64_t id) { AddID(id, sorted && !merge); });
  } catch (...) {
    // A walk broken off midway has already appended IDs, so they are merged before the error goes
    // on; otherwise the list would be left unordered.
    if (merge) MergeSorted(before);
    throw;
  }
  if (merge) MergeSorted(before);
}

// The IDs before from must already be ascending, as the merge needs two sorted halves. Duplicates
// are dropped last because unique removes only equal neighbours.
void CIDs::MergeSorted(unsigned from) {
  std::sort(begin() + from, end());
  std::inplace_merge(begin(), begin() + from, end());
  resize(unsigned(std::unique(begin(), end()) - begin()));
}

void CIDs::AssignSelectedRows(TDBGrid* grid, const UnicodeString& idField, bool sorted) {
  clear();
  Data::Db::TDataSource* source = grid->DataSource();
  TDataSet* ds = source ? source->DataSet() : nullptr;
  if (!ds) Data::Db::TDataSet::DatabaseError(u"Missing data source or dataset", grid);
  // Looked up before the selection is examined, so a wrong field name raises even when there is
  // nothing to read.
  TField* field = ds->FieldByName(idField);
  Vcl::Dbgrids::TBookmarkList* rows = grid->SelectedRows();
  const int n = rows->Count();
  if (n == 0) {
    // The cursor does not move on this path, hence no position guard.
    if (!ds->IsEmpty()) AddID(GetID(field), sorted);
    return;
  }
  BTL::CHourGlassCursorSQLWait wait(true);
  CBookmarkAndBusy busy(ds);
  reserve(size() + unsigned(n));
  for (int i = 0; i < n; ++i) {
    // Each selected row has to be made current before its field can be read; the guard above
    // brings the cursor back.
    ds->GotoBookmark(rows->Items(i));
    AddID(GetID(field), sorted);
  }
}

UnicodeString CIDs::getCommaText() const { return CommaTextOf(*this); }

// The text is taken by value because the loop eats it from the left. Used-up text and an empty
// item look the same here, so "1,,2" gives only 1.
void CIDs::setCommaText(UnicodeString text) {
  clear();
  for (;;) {
    const UnicodeString item = BTL::ConsumeLeftSubString(text, u",", true).Trim();
    if (item.IsEmpty()) break;
    push_back(StrToID(item));
  }
}

// --- CIDSet --------------------------------------------------------------------
int CIDSet::IndexOf(int64_t id) const {
  // The search relies on ascending order. The inherited fills keep it only when called with sorted
  // true; with false they just append.
  unsigned index;
  return FindIndexOf(id, index) ? int(index) : -1;
}

void CIDSet::setCommaText(UnicodeString text) {
  clear();
  for (;;) {
    const UnicodeString item = BTL::ConsumeLeftSubString(text, u",", true).Trim();
    if (item.IsEmpty()) break;
    // Inserts at the sorted place and skips IDs already held: "5,1,3,1" becomes 1,3,5.
    AddSorted(StrToID(item), false);
  }
}

// --- CIDDeque ------------------------------------------------------------------
void CIDDeque::ToVarArray(Variant& result) const { ToVariantArray(*this, result); }

void CIDDeque::SetIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted) {
  clear();
  AddIDsOf(ds, idField, sorted);
}

void CIDDeque::AddIDsOf(TDataSet* ds, const UnicodeString& idField, bool) {
  WalkIDs(ds, idField, [&](int64_t id) { push_back(id); });
}

int CIDDeque::FirstIndexOf(int64_t id) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i] == id) return int(i);
  return -1;
}

UnicodeString CIDDeque::getCommaText() const { return CommaTextOf(*this); }

AnsiString CIDDeque::getAnsiCommaText() const { return AnsiString(CommaTextOf(*this)); }

void CIDDeque::setCommaText(UnicodeString text) {
  clear();
  // Numbers go straight into the deque, so those before a bad item remain. Unlike the vector's
  // form, "1,,2" gives 1,0,2.
  ParseIDs<char16_t>(text.c_str(), text.Length(), u',', *this);
}

void CIDDeque::setAnsiCommaText(AnsiString text) {
  clear();
  ParseIDs<char>(text.c_str(), text.Length(), ',', *this);
}

void CIDDeque::SetAnsiTextIDsOf(const System::DynamicArray<unsigned char>& bytes, char separator) {
  clear();
  AddAnsiTextIDsOf(bytes, separator);
}

void CIDDeque::AddAnsiTextIDsOf(const System::DynamicArray<unsigned char>& bytes, char separator) {
  // An empty array has no first element whose address could be taken below.
  if (bytes.IsEmpty()) return;
  ParseIDs<char>(reinterpret_cast<const char*>(&bytes[0]), bytes.Length(), separator, *this);
}

// --- helpers -------------------------------------------------------------------
int64_t GetID(TField* field) { return field->AsLargeInt(); }

int64_t GetID(TDataSet* ds, const UnicodeString& fieldName) {
  return ds ? GetID(ds->FieldByName(fieldName)) : 0;
}

// Goes through the variant value, so a parameter holding the text "5000000000" yields the number.
int64_t GetID(TParam* param) { return BTL::ToInt64(param->Value()); }

void SetID(TField* field, int id) { field->SetAsInteger(id); }
void SetID(TField* field, int64_t id) { field->SetAsLargeInt(id); }
void SetID(TParam* param, int id) { param->SetAsInteger(id); }
void SetID(TParam* param, int64_t id) { param->SetAsLargeInt(id); }

void SetIDOrClear(TField* field, int64_t id) {
  if (id)
    field->SetAsLargeInt(id);
  else
    field->Clear();
}

void SetID(TField* dest, TField* source) {
  TDataSet* ds = dest->DataSet();
  // post is true only when the edit was opened here; a caller already editing or inserting keeps
  // its record open.
  const bool post = BeginEdit(ds);
  // A 64-bit field on either side copies all 64 bits (an integer field range-checks).
  if (dynamic_cast<TLargeintField*>(dest) || dynamic_cast<TLargeintField*>(source))
    dest->SetAsLargeInt(source->AsLargeInt());
  else
    dest->SetAsInteger(source->AsInteger());
  if (post) EndEdit(ds);
}

void SetID(TDataSet* ds, const UnicodeString& fieldName, int id) { SetID(ds->FieldByName(fieldName), id); }
void SetID(TDataSet* ds, const UnicodeString& fieldName, int64_t id) { SetID(ds->FieldByName(fieldName), id); }
// Takes the field-to-field route with its own edit and post, unlike the two number forms above.
void SetID(TDataSet* ds, const UnicodeString& fieldName, TField* source) {
  SetID(ds->FieldByName(fieldName), source);
}
void SetID(TDataSet* dest, const UnicodeString& destField, TDataSet* source, const UnicodeString& sourceField) {
  // Both fields are found before the destination enters edit state, so an unknown name leaves it
  // untouched.
  SetID(dest->FieldByName(destField), source->FieldByName(sourceField));
}

UnicodeString IDToStr(int id) { return System::Sysutils::IntToStr(id); }
UnicodeString IDToStr(int64_t id) { return System::Sysutils::IntToStr(id); }
UnicodeString IDToStr(TField* field) { return IDToStr(GetID(field)); }

int64_t StrToID(const UnicodeString& text) { return System::Sysutils::StrToInt64(text); }
int64_t StrToID(const AnsiString& text) { return BTL::StrToInt64(text); }

int64_t VarToID(const Variant& v) {
  try {
    if (!v.IsArray()) return BTL::ToInt64Def(v, 0);
    if (System::VarArrayDimCount(v) != 1) return 0;
    const int low = System::VarArrayLowBound(v, 1);
    // Equal bounds mean exactly one element, whatever the index: 3..3 qualifies, while the empty
    // array 0..-1 gives 0.
    if (low != System::VarArrayHighBound(v, 1)) return 0;
    // The element may itself be an array; the recursion unwraps it level by level.
    return VarToID(System::VarArrayGet(v, {low}));
  } catch (const System::Sysutils::Exception&) {
    return 0;
  }
}

bool IsBlob(TField* field) { return field->IsBlob(); }

bool IsBlob(TParam* param) {
  using namespace Data::Db;
  // Decided by the declared type alone, not by the value; ftBytes, for one, does not count as a
  // blob.
  switch (param->DataType()) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo: case ftParadoxOle: case ftDBaseOle:
    case ftTypedBinary: case ftOraBlob: case ftOraClob: case ftWideMemo:
      return true;
    default:
      return false;
  }
}

}  // namespace DB
