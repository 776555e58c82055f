/*
 * Implements string lists in two layers. TStrings builds name=value lookup, line and delimited
 * text, copying and comparison on a few virtual primitives such as Get, GetCount, Insert and
 * Delete, while TStringList supplies these over a vector of text and object pairs and adds
 * sorting, duplicate rules and object ownership. Compound edits run through Updating, whose nested
 * counter lets only the outermost level notify, so a bulk change reaches the handlers as one
 * OnChanging and one OnChange. Lookups go through the virtual CompareStrings, so a sorted list
 * must stay in the order that this comparison gives.
 */
#include "platform/rtl/Rtl_strings.h"

#include "platform/rtl/Rtl_collate.h"

namespace System::Classes {

namespace {

int CompareText(const UnicodeString& a, const UnicodeString& b) {
  return System::Sysutils::AnsiCompareText(a, b);
}

int CompareStr(const UnicodeString& a, const UnicodeString& b) {
  return System::Sysutils::AnsiCompareStr(a, b);
}

// Runs f inside BeginUpdate/EndUpdate; the update also ends when f throws (an error of the
// final OnChange is dropped then: the first error wins).
template <class F>
void Updating(TStrings* s, F f) {
  // Stays outside the try: SetUpdateState runs before the counter is raised, so if it throws here
  // no update is open and EndUpdate must not be called.
  s->BeginUpdate();
  try {
    f();
  } catch (...) {
    try {
      s->EndUpdate();
    } catch (...) {
    }
    throw;
  }
  s->EndUpdate();
}

// Doubles each quote found inside and wraps the result: with the quote ", the text x"y becomes
// "x""y". Indexes into UnicodeString are 1-based.
UnicodeString QuotedStr(const UnicodeString& s, WideChar quote) {
  std::u16string out;
  out.reserve(size_t(s.Length()) + 2);
  out += quote;
  for (int i = 1; i <= s.Length(); ++i) {
    if (s[i] == quote) out += quote;
    out += s[i];
  }
  out += quote;
  return UnicodeString(out);
}

}  // namespace

// ---------------------------------------------------------------------------
TStrings::~TStrings() = default;

void TStrings::IndexError(int index) {
  throw EStringListError(u"List index out of bounds (" + UnicodeString(index) + u")");
}

// The count is read before the insertion because that is the index the new item takes.
int TStrings::Add(const UnicodeString& s) {
  int i = GetCount();
  Insert(i, s);
  return i;
}

int TStrings::AddObject(const UnicodeString& s, TObject* obj) {
  int i = Add(s);
  PutObject(i, obj);
  return i;
}

void TStrings::InsertObject(int index, const UnicodeString& s, TObject* obj) {
  Insert(index, s);
  PutObject(index, obj);
}

void TStrings::Put(int index, const UnicodeString& s) {
  Updating(this, [&] {
    // Read before Delete, which drops the object together with its item.
    TObject* obj = GetObject(index);
    Delete(index);
    InsertObject(index, s, obj);
  });
}

void TStrings::Exchange(int index1, int index2) {
  Updating(this, [&] {
    // Both parts of the first item are held in locals, since the first Put overwrites them before
    // they reach index2.
    UnicodeString s = Get(index1);
    TObject* obj = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, obj);
  });
}

void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  Updating(this, [&] {
    UnicodeString s = Get(curIndex);
    TObject* obj = GetObject(curIndex);
    // The slot is emptied first so that a Delete which frees the item's object cannot destroy the
    // one about to be inserted again.
    PutObject(curIndex, nullptr);
    Delete(curIndex);
    // newIndex counts in the list after the removal: moving 0 to 2 in a, b, c gives b, c, a.
    InsertObject(newIndex, s, obj);
  });
}

int TStrings::CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const {
  return CompareText(s1, s2);
}

int TStrings::IndexOf(const UnicodeString& s) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const UnicodeString& name) const {
  for (int i = 0, n = GetCount(); i < n; ++i) {
    UnicodeString s = Get(i);
    int p = s.Pos(UnicodeString(nameValueSeparator_));
    // Pos is 1-based and gives 0 when the separator is absent, so such lines never match. A line
    // "=x" has p = 1 and therefore an empty name.
    if (p > 0 && CompareStrings(s.SubString(1, p - 1), name) == 0) return i;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* obj) const {
  for (int i = 0, n = GetCount(); i < n; ++i)
    if (GetObject(i) == obj) return i;
  return -1;
}

UnicodeString TStrings::Names(int index) const {
  UnicodeString s = Get(index);
  int p = s.Pos(UnicodeString(nameValueSeparator_));
  return p > 0 ? s.SubString(1, p - 1) : UnicodeString();
}

UnicodeString TStrings::Values(const UnicodeString& name) const {
  int i = IndexOfName(name);
  return i >= 0 ? ValueFromIndex(i) : UnicodeString();
}

// Only the first line with this name is touched. An empty value for a name that is absent changes
// nothing. Replacing goes through Put, which a sorted TStringList refuses, while adding a new name
// works there.
void TStrings::SetValues(const UnicodeString& name, const UnicodeString& value) {
  int i = IndexOfName(name);
  if (!value.IsEmpty()) {
    UnicodeString line = name + nameValueSeparator_ + value;
    if (i < 0)
      Add(line);
    else
      Put(i, line);
  } else if (i >= 0) {
    Delete(i);
  }
}

UnicodeString TStrings::ValueFromIndex(int index) const {
  UnicodeString s = Get(index);
  int p = s.Pos(UnicodeString(nameValueSeparator_));
  // Only the first separator splits, so "a=b=c" gives "b=c". The length passed is more than what
  // remains, which simply takes the rest.
  return p > 0 ? s.SubString(p + 1, s.Length()) : UnicodeString();
}

void TStrings::SetValueFromIndex(int index, const UnicodeString& value) {
  if (!value.IsEmpty()) {
    // A negative index appends an empty line first; its name is empty, so the value v ends up as
    // "=v".
    if (index < 0) index = Add(UnicodeString());
    Put(index, Names(index) + nameValueSeparator_ + value);
  } else if (index >= 0) {
    Delete(index);
  }
}

UnicodeString TStrings::Text() const {
  std::u16string out;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    out += Get(i).str();
    out += u"\r\n";
  }
  return UnicodeString(out);
}

void TStrings::SetText(const UnicodeString& text) {
  Updating(this, [&] {
    Clear();
    const std::u16string& t = text.str();
    size_t p = 0, n = t.size();
    while (p < n) {
      size_t start = p;
      while (p < n && t[p] != u'\r' && t[p] != u'\n') ++p;
      Add(UnicodeString(t.substr(start, p - start)));
      // Testing CR and then LF takes CR LF as one break, while LF CR counts as two: "a\n\rb" gives
      // a, an empty line and b.
      if (p < n && t[p] == u'\r') ++p;
      if (p < n && t[p] == u'\n') ++p;
    }
  });
}

UnicodeString TStrings::DelimitedTextOf(WideChar delimiter, WideChar quote, bool strict) const {
  int n = GetCount();
  // Without this case a single empty item would be written as an empty text, which reads back as
  // no items at all.
  if (n == 1 && Get(0).IsEmpty()) return UnicodeString(quote) + quote;
  std::u16string out;
  for (int i = 0; i < n; ++i) {
    UnicodeString s = Get(i);
    bool needQuote = false;
    for (int k = 1; k <= s.Length() && !needQuote; ++k) {
      WideChar c = s[k];
      needQuote = c == quote || c == delimiter || (!strict && c <= u' ');
    }
    if (i > 0) out += delimiter;
    out += needQuote ? QuotedStr(s, quote).str() : s.str();
  }
  return UnicodeString(out);
}

// Reads one item per round, then the blanks and at most one delimiter after it. A round that
// starts on a delimiter adds an empty item and steps over it, so "a,,b" gives a, an empty item and
// b. Without strict mode, blanks also separate: "a b" gives two items.
void TStrings::SetDelimitedTextOf(const UnicodeString& text, WideChar delimiter, WideChar quote,
                                  bool strict) {
  Updating(this, [&] {
    Clear();
    const std::u16string& t = text.str();
    const size_t n = t.size();
    size_t p = 0;
    auto blank = [&](size_t i) { return !strict && i < n && t[i] <= u' '; };
    while (blank(p)) ++p;
    while (p < n) {
      std::u16string item;
      if (t[p] == quote) {
        ++p;
        while (p < n) {
          if (t[p] == quote) {
            // A doubled quote stands for one quote character and the item goes on; a single one
            // closes it.
            if (p + 1 < n && t[p + 1] == quote) {
              item += quote;
              p += 2;
              continue;
            }
            ++p;
            break;
          }
          item += t[p++];
        }
      } else {
        size_t start = p;
        while (p < n && t[p] != delimiter && !(!strict && t[p] <= u' ')) ++p;
        item = t.substr(start, p - start);
      }
      Add(UnicodeString(item));
      while (blank(p)) ++p;
      if (p < n && t[p] == delimiter) {
        // Tested before blanks are skipped, because the loop ends at n and would otherwise lose
        // the empty item after a final delimiter.
        if (p + 1 == n) Add(UnicodeString());
        ++p;
        while (blank(p)) ++p;
      }
    }
  });
}

UnicodeString TStrings::CommaText() const { return DelimitedTextOf(u',', u'"', false); }
void TStrings::SetCommaText(const UnicodeString& text) { SetDelimitedTextOf(text, u',', u'"', false); }
UnicodeString TStrings::DelimitedText() const {
  return DelimitedTextOf(delimiter_, quoteChar_, strictDelimiter_);
}
void TStrings::SetDelimitedText(const UnicodeString& text) {
  SetDelimitedTextOf(text, delimiter_, quoteChar_, strictDelimiter_);
}

void TStrings::Assign(TPersistent* source) {
  auto* src = dynamic_cast<TStrings*>(source);
  if (!src) {
    TPersistent::Assign(source);
    return;
  }
  // Must come before Clear, which would wipe the source too.
  if (src == this) return;
  Updating(this, [&] {
    Clear();
    nameValueSeparator_ = src->nameValueSeparator_;
    delimiter_ = src->delimiter_;
    quoteChar_ = src->quoteChar_;
    strictDelimiter_ = src->strictDelimiter_;
    AddStrings(src);
  });
}

void TStrings::AddStrings(TStrings* strings) {
  if (!strings) return;
  Updating(this, [&] {
    // The count is taken once, so adding an unsorted list to itself ends after the original items:
    // a, b becomes a, b, a, b.
    for (int i = 0, n = strings->GetCount(); i < n; ++i) AddObject(strings->Get(i), strings->GetObject(i));
  });
}

void TStrings::AddStrings(const std::vector<UnicodeString>& strings) {
  Updating(this, [&] {
    for (const UnicodeString& s : strings) Add(s);
  });
}

// A null source leaves the list empty, since Clear runs and AddStrings then returns at once.
void TStrings::SetStrings(TStrings* source) {
  if (source == this) return;
  Updating(this, [&] {
    Clear();
    AddStrings(source);
  });
}

// Compares texts with UnicodeString's own operator and not with CompareStrings, so the list's case
// setting has no effect. Objects are not compared.
bool TStrings::Equals(TStrings* strings) const {
  if (!strings) return false;
  int n = GetCount();
  if (n != strings->GetCount()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != strings->Get(i)) return false;
  return true;
}

TStringDynArray TStrings::ToStringArray() const {
  TStringDynArray out;
  out.set_length(GetCount());
  for (int i = 0, n = GetCount(); i < n; ++i) out[i] = Get(i);
  return out;
}

void TStrings::BeginUpdate() {
  // Called while the counter is still 0, because TStringList's Changing is silent once it is
  // raised. EndUpdate mirrors this by lowering the counter before it reports.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // A surplus call is ignored, so the counter cannot go negative.
  if (updateCount_ <= 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

// ---------------------------------------------------------------------------
TStringList::TStringList(TDuplicates duplicates, bool sorted, bool caseSensitive)
    : sorted_(sorted), caseSensitive_(caseSensitive), duplicates_(duplicates) {}

TStringList::~TStringList() {
  // The handlers are dropped before objects are freed, so nothing that runs during the freeing can
  // reach them through this list.
  onChange_ = nullptr;
  onChanging_ = nullptr;
  if (ownsObjects_)
    for (Item& item : items_) TObject::Free(item.object);
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount()) IndexError(index);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && onChange_) onChange_(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && onChanging_) onChanging_(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

int TStringList::CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const {
  return caseSensitive_ ? CompareStr(s1, s2) : CompareText(s1, s2);
}

UnicodeString TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[size_t(index)].text;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[size_t(index)].object;
}

void TStringList::Put(int index, const UnicodeString& s) {
  if (sorted_) throw EStringListError(u"Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[size_t(index)].text = s;
  Changed();
}

void TStringList::PutObject(int index, TObject* obj) {
  CheckIndex(index);
  Changing();
  items_[size_t(index)].object = obj;
  Changed();
}

void TStringList::InsertItem(int index, const UnicodeString& s, TObject* obj) {
  Changing();
  items_.insert(items_.begin() + index, Item{s, obj});
  Changed();
}

// Add and Insert forward to their object versions, the reverse of TStrings. AddObject and
// InsertObject must therefore stay overridden here, or each pair would call itself without end.
int TStringList::Add(const UnicodeString& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const UnicodeString& s, TObject* obj) {
  int index = GetCount();
  // On a sorted list Find also sets index to the insertion point; otherwise it stays at the end.
  // Duplicates are looked for only in this case, and with dupIgnore the existing index is returned
  // and obj is not stored. With dupAccept the new item goes in front of its equals.
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) throw EStringListError(u"String list does not allow duplicates");
  }
  InsertItem(index, s, obj);
  return index;
}

void TStringList::Insert(int index, const UnicodeString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const UnicodeString& s, TObject* obj) {
  if (sorted_) throw EStringListError(u"Operation not allowed on sorted list");
  if (index < 0 || index > GetCount()) IndexError(index);
  InsertItem(index, s, obj);
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* obj = items_[size_t(index)].object;
  // The item leaves the list before its object is freed, so code run by the object's destructor
  // does not find it here.
  items_.erase(items_.begin() + index);
  if (ownsObjects_) TObject::Free(obj);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  std::vector<Item> old;
  // The items move to a local vector first, so destructors of owned objects already see an empty
  // list.
  old.swap(items_);
  if (ownsObjects_)
    for (Item& item : old) TObject::Free(item.object);
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[size_t(index1)], items_[size_t(index2)]);
  Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  Changing();
  Item item = items_[size_t(curIndex)];
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, item);
  Changed();
}

// Narrows lo and hi until lo is the first item not less than s. A match does not stop the search
// but moves hi left: in a, b, b, c the search for b hits index 1, then looks at 0 and ends with lo
// = 1. This needs the items ordered by the same CompareStrings.
bool TStringList::Find(const UnicodeString& s, int& index) const {
  if (!sorted_) {
    for (int i = 0, n = GetCount(); i < n; ++i)
      if (CompareStrings(items_[size_t(i)].text, s) == 0) {
        index = i;
        return true;
      }
    index = GetCount();
    return false;
  }
  int lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = CompareStrings(items_[size_t(mid)].text, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int TStringList::IndexOf(const UnicodeString& s) const {
  if (!sorted_) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (CompareStrings(items_[i].text, s) == 0) return int(i);
    return -1;
  }
  int index = -1;
  return Find(s, index) ? index : -1;
}

template <class Less>
void TStringList::SortBy(Less less) {
  if (sorted_ || items_.size() < 2) return;
  Changing();
  // Sorts indexes instead of items, because both comparers look texts up by position. The items
  // must stay in place until the order is final; only then are they moved over.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  Detail::MergeSort(order, less);
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[size_t(i)]));
  items_.swap(sorted);
  Changed();
}

void TStringList::Sort() {
  SortBy([this](int a, int b) { return CompareStrings(items_[size_t(a)].text, items_[size_t(b)].text) < 0; });
}

void TStringList::CustomSort(TStringListSortCompare compare) {
  if (!compare) return;
  SortBy([this, compare](int a, int b) { return compare(this, a, b) < 0; });
}

void TStringList::SetSorted(bool v) {
  if (v == sorted_) return;
  // Must run before the flag is set, since SortBy does nothing on a list marked as sorted. Setting
  // false keeps the present order.
  if (v) Sort();
  sorted_ = v;
}

void TStringList::SetCaseSensitive(bool v) {
  if (v == caseSensitive_) return;
  caseSensitive_ = v;
  if (sorted_) {
    // Clearing the flag makes SetSorted sort again under the new comparison; otherwise it would
    // return at once and binary search would work on the old order.
    sorted_ = false;
    SetSorted(true);
  }
}

// Another kind of source, or the list itself, is left to the base method. For a TStringList the
// sorted flag is off during the copy, so equal items are all taken over, and the case setting is
// in place before SetSorted orders them.
void TStringList::Assign(TPersistent* source) {
  auto* src = dynamic_cast<TStringList*>(source);
  if (!src || src == this) {
    TStrings::Assign(source);
    return;
  }
  Updating(this, [&] {
    sorted_ = false;
    caseSensitive_ = src->caseSensitive_;
    duplicates_ = src->duplicates_;
    TStrings::Assign(source);
    SetSorted(src->sorted_);
  });
}

// ---------------------------------------------------------------------------
int ExtractStrings(const System::Sysutils::TSysCharSet& separators,
                   const System::Sysutils::TSysCharSet& whiteSpace, const WideChar* content,
                   TStrings* strings) {
  if (!content || !*content || !strings) return 0;
  auto in = [](const System::Sysutils::TSysCharSet& set, WideChar c) {
    // The range test comes first because the cast to char would map a higher character onto an
    // unrelated member of the set.
    return c < 256 && set.Contains(static_cast<char>(c));
  };
  int count = 0;
  // With comma as separator and blank as white space, a, 'b,c',,d gives a, 'b,c' and d, so 3.
  // White space inside or after a token is kept.
  Updating(strings, [&] {
    const WideChar* tail = content;
    for (;;) {
      while (*tail && in(whiteSpace, *tail)) ++tail;
      const WideChar* head = tail;
      WideChar quote = 0;
      for (;;) {
        WideChar c = *tail;
        if (!c) break;
        if (quote) {
          // Only the same character closes a quotation, and one may open in the middle of a token.
          // If it is never closed, the token runs to the end of content.
          if (c == quote) quote = 0;
          ++tail;
          continue;
        }
        if (c == u'\'' || c == u'"') {
          quote = c;
          ++tail;
          continue;
        }
        if (c == u'\r' || c == u'\n' || in(separators, c)) break;
        ++tail;
      }
      if (tail != head) {
        strings->Add(UnicodeString(head, static_cast<int>(tail - head)));
        // Counts the tokens handed to Add, including those that a sorted list drops as duplicates.
        ++count;
      }
      if (!*tail) break;
      ++tail;
    }
  });
  return count;
}


}  // namespace System::Classes
