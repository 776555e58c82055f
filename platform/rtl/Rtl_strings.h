// TStrings (abstract list of texts with objects) and TStringList.
// Accessors follow the layer's property convention (see Rtl_classes.h): Count(),
// Strings(i) / SetStrings(i, s), Objects(i) / SetObjects(i, o), Names(i), Values(name) /
// SetValues(name, v), Text() / SetText(t), CommaText() / SetCommaText(t), Sorted() /
// SetSorted(b), OnChange() / SetOnChange(ev), ...
// Indexes are 0-based; a bad index raises EStringListError "List index out of bounds (n)".
//
// Delimited text (CommaText is DelimitedText with ',' and '"', StrictDelimiter false):
//   reading: leading characters <= U+0020 are skipped (not with StrictDelimiter); an item
//   starting with the quote char runs to the closing quote ("" inside is one quote;
//   unterminated: rest of text); otherwise it runs to the delimiter or, unless StrictDelimiter, to a character
//   <= U+0020. Blanks after an item are skipped (not with StrictDelimiter); a delimiter
//   right before the end adds an empty last item ("a," -> a, ""; "a, " -> a).
//   writing: items joined by the delimiter; an item holding the quote, the delimiter or,
//   unless StrictDelimiter, a character <= U+0020 is quoted with inner quotes doubled;
//   a single empty item is written as two quotes.
#pragma once

#include <concepts>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_dynarray.h"

namespace System::Sysutils {
class TEncoding;
}

namespace System::Classes {

class TStream;

enum TDuplicates { dupIgnore, dupAccept, dupError };

class PLATFORM_API TStrings : public TPersistent {
  PLATFORM_CLASS(TStrings, TPersistent, "TStrings")

 public:
  TStrings() = default;
  ~TStrings() override;

  int Count() const { return GetCount(); }
  UnicodeString Strings(int index) const { return Get(index); }
  UnicodeString operator[](int index) const { return Get(index); }
  void SetStrings(int index, const UnicodeString& s) { Put(index, s); }
  TObject* Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, TObject* obj) { PutObject(index, obj); }

  // Index of the new item.
  virtual int Add(const UnicodeString& s);
  virtual int AddObject(const UnicodeString& s, TObject* obj);
  virtual void Insert(int index, const UnicodeString& s) = 0;
  virtual void InsertObject(int index, const UnicodeString& s, TObject* obj);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int index1, int index2);
  virtual void Move(int curIndex, int newIndex);

  // First item equal to s by the list's comparison; -1 when absent.
  virtual int IndexOf(const UnicodeString& s) const;
  int IndexOfName(const UnicodeString& name) const;
  int IndexOfObject(TObject* obj) const;

  // "name=value" lines. Names(i) is "" for a line without separator.
  UnicodeString Names(int index) const;
  UnicodeString Values(const UnicodeString& name) const;
  // Replaces or adds "name=value"; an empty value deletes the line.
  void SetValues(const UnicodeString& name, const UnicodeString& value);
  // The text after the first separator; "" for a line without separator.
  UnicodeString ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const UnicodeString& value);
  WideChar NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(WideChar c) { nameValueSeparator_ = c; }

  // Each line followed by CR LF.
  virtual UnicodeString Text() const;
  // Splits at CR LF, LF and CR; a final line break adds no empty line.
  virtual void SetText(const UnicodeString& text);

  UnicodeString CommaText() const;
  void SetCommaText(const UnicodeString& text);
  UnicodeString DelimitedText() const;
  void SetDelimitedText(const UnicodeString& text);
  WideChar Delimiter() const { return delimiter_; }
  void SetDelimiter(WideChar c) { delimiter_ = c; }
  WideChar QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(WideChar c) { quoteChar_ = c; }
  bool StrictDelimiter() const { return strictDelimiter_; }
  void SetStrictDelimiter(bool v) { strictDelimiter_ = v; }

  // Copies the items, objects and delimiter settings of another TStrings.
  void Assign(TPersistent* source) override;
  virtual void AddStrings(TStrings* strings);
  void AddStrings(const std::vector<UnicodeString>& strings);
  // Any array of texts with Length() and [] (DynamicArray<UnicodeString>).
  template <class A>
    requires requires(const A& a) {
      { a.Length() } -> std::convertible_to<int>;
      { a[0] } -> std::convertible_to<UnicodeString>;
    }
  void AddStrings(const A& strings) {
    BeginUpdate();
    try {
      for (int i = 0; i < strings.Length(); ++i) Add(strings[i]);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  }
  // Replaces the items (and objects) by those of source; other settings stay.
  void SetStrings(TStrings* source);
  // Same count and same texts (case-sensitive).
  bool Equals(TStrings* strings) const;
  TStringDynArray ToStringArray() const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // Files and streams: a BOM decides the encoding, else the given one, else code page 1252;
  // saving writes the encoding's preamble when WriteBOM and ends each line with CR LF.
  virtual void LoadFromFile(const UnicodeString& name);
  virtual void LoadFromFile(const UnicodeString& name, System::Sysutils::TEncoding* enc);
  virtual void SaveToFile(const UnicodeString& name);
  virtual void SaveToFile(const UnicodeString& name, System::Sysutils::TEncoding* enc);
  virtual void LoadFromStream(TStream* s);
  virtual void LoadFromStream(TStream* s, System::Sysutils::TEncoding* enc);
  virtual void SaveToStream(TStream* s);
  virtual void SaveToStream(TStream* s, System::Sysutils::TEncoding* enc);
  // The encoding found by the last load (null before).
  System::Sysutils::TEncoding* Encoding() const { return encoding_; }
  bool WriteBOM() const { return writeBOM_; }
  void SetWriteBOM(bool v) { writeBOM_ = v; }

 protected:
  virtual UnicodeString Get(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual TObject* GetObject(int) const { return nullptr; }
  virtual void Put(int index, const UnicodeString& s);
  virtual void PutObject(int, TObject*) {}
  // Called when the outermost update starts (true) and ends (false).
  virtual void SetUpdateState(bool) {}
  // The list's comparison: AnsiCompareText here.
  virtual int CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const;
  [[noreturn]] static void IndexError(int index);

  System::Sysutils::TEncoding* encoding_ = nullptr;
  bool writeBOM_ = true;

 private:
  UnicodeString DelimitedTextOf(WideChar delimiter, WideChar quote, bool strict) const;
  void SetDelimitedTextOf(const UnicodeString& text, WideChar delimiter, WideChar quote, bool strict);

  int updateCount_ = 0;
  WideChar nameValueSeparator_ = u'=';
  WideChar delimiter_ = u',';
  WideChar quoteChar_ = u'"';
  bool strictDelimiter_ = false;
};

class TStringList;
using TStringListSortCompare = int (*)(TStringList* list, int index1, int index2);

class PLATFORM_API TStringList : public TStrings {
  PLATFORM_CLASS(TStringList, TStrings, "TStringList")

 public:
  // Unsorted, ignores case, dupIgnore, not owning.
  TStringList() = default;
  explicit TStringList(bool ownsObjects) : ownsObjects_(ownsObjects) {}
  TStringList(TDuplicates duplicates, bool sorted, bool caseSensitive);
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  ~TStringList() override;

  int Add(const UnicodeString& s) override;
  int AddObject(const UnicodeString& s, TObject* obj) override;
  // Raises EStringListError on a sorted list.
  void Insert(int index, const UnicodeString& s) override;
  void InsertObject(int index, const UnicodeString& s, TObject* obj) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;
  void Move(int curIndex, int newIndex) override;
  int IndexOf(const UnicodeString& s) const override;

  // Sorted: binary search, index = the first equal item or the insertion point.
  // Unsorted: linear search, index = the first equal item or Count().
  bool Find(const UnicodeString& s, int& index) const;
  // Both do nothing on a Sorted list (it is in order already).
  virtual void Sort();
  virtual void CustomSort(TStringListSortCompare compare);

  // Room for n items without growing (never below Count()).
  int Capacity() const { return static_cast<int>(items_.capacity()); }
  void SetCapacity(int n) {
    if (n > 0) items_.reserve(size_t(n));
  }

  bool Sorted() const { return sorted_; }
  // Setting true sorts the list.
  void SetSorted(bool v);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates v) { duplicates_ = v; }
  bool CaseSensitive() const { return caseSensitive_; }
  // A sorted list is sorted again.
  void SetCaseSensitive(bool v);
  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool v) { ownsObjects_ = v; }

  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(const TNotifyEvent& ev) { onChange_ = ev; }
  TNotifyEvent OnChanging() const { return onChanging_; }
  void SetOnChanging(const TNotifyEvent& ev) { onChanging_ = ev; }

  // From another TStringList also Sorted, Duplicates and CaseSensitive (not OwnsObjects).
  void Assign(TPersistent* source) override;

 protected:
  UnicodeString Get(int index) const override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  TObject* GetObject(int index) const override;
  // Raises EStringListError on a sorted list.
  void Put(int index, const UnicodeString& s) override;
  void PutObject(int index, TObject* obj) override;
  void SetUpdateState(bool updating) override;
  // AnsiCompareStr when CaseSensitive, else AnsiCompareText.
  int CompareStrings(const UnicodeString& s1, const UnicodeString& s2) const override;
  // OnChange / OnChanging, outside updates.
  virtual void Changed();
  virtual void Changing();

 private:
  struct Item {
    UnicodeString text;
    TObject* object = nullptr;
  };
  void CheckIndex(int index) const;
  void InsertItem(int index, const UnicodeString& s, TObject* obj);
  template <class Less>
  void SortBy(Less less);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  bool ownsObjects_ = false;
  TDuplicates duplicates_ = dupIgnore;
  TNotifyEvent onChange_;
  TNotifyEvent onChanging_;
};

// Splits content into strings at the separators (and CR, LF); white space before a token
// is skipped; text in ' or " (quotes kept) stays one token; empty tokens are dropped.
// Characters above U+00FF are never separators or white space. Gives the number of tokens.
PLATFORM_API int ExtractStrings(const System::Sysutils::TSysCharSet& separators,
                                const System::Sysutils::TSysCharSet& whiteSpace,
                                const WideChar* content, TStrings* strings);

}  // namespace System::Classes
