// The library's string lists: owners of a platform TStringList with one set of helper
// operations (MStringList), a sorted membership list, a reference-counted list, a helper
// for a list owned elsewhere, and the scoped BeginUpdate/EndUpdate guard.
#pragma once

#include "base/Btl_pascalobject.h"
#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;
using System::WideChar;
using System::Classes::TStringList;
using System::Classes::TStrings;

// Helpers on the list that the owner holds at the time of the call (bound to the owner's
// pointer variable). Comma text is the platform's TStrings CommaText.
class MStringList {
 public:
  explicit MStringList(TStringList*& list) noexcept : fList(list) {}
  MStringList(const MStringList&) = delete;
  MStringList& operator=(const MStringList&) = delete;

  void Add(const UnicodeString& text) { fList->Add(text); }
  MStringList& operator<<(const UnicodeString& text) {
    fList->Add(text);
    return *this;
  }
  void AddStrings(TStrings* other);
  void AddStrings(const System::TStringDynArray& texts);
  // Clears, then appends.
  void SetStrings(const System::TStringDynArray& texts);
  // Sets the comma text of an empty list, or appends the items of the comma text.
  void AddCommaText(const UnicodeString& commaText);

  // printf formatting (any length); the 8-bit result is read in the ANSI code page.
  void Add_V(const char* format, const System::FmtArg* args, size_t count);
  void Add_V(const WideChar* format, const System::FmtArg* args, size_t count);
  void Set_V(int index, const char* format, const System::FmtArg* args, size_t count);
  void Set_V(int index, const WideChar* format, const System::FmtArg* args, size_t count);
  template <class... A>
  void Add_VA(const char* format, const A&... args) {
    WithArgs([&](const System::FmtArg* list, size_t n) { Add_V(format, list, n); }, args...);
  }
  template <class... A>
  void Add_VA(const WideChar* format, const A&... args) {
    WithArgs([&](const System::FmtArg* list, size_t n) { Add_V(format, list, n); }, args...);
  }
  template <class... A>
  void Set_VA(int index, const char* format, const A&... args) {
    WithArgs([&](const System::FmtArg* list, size_t n) { Set_V(index, format, list, n); }, args...);
  }
  template <class... A>
  void Set_VA(int index, const WideChar* format, const A&... args) {
    WithArgs([&](const System::FmtArg* list, size_t n) { Set_V(index, format, list, n); }, args...);
  }

  int getCount() const { return fList->Count(); }
  UnicodeString operator[](int index) const { return fList->Strings(index); }
  UnicodeString getCommaText() const { return fList->CommaText(); }
  UnicodeString GetCommaText() const { return fList->CommaText(); }
  void setCommaText(const UnicodeString& commaText) { fList->SetCommaText(commaText); }
  // The lines joined by the delimiter, nothing quoted.
  UnicodeString GetDelimitedText(const UnicodeString& delimiter) const;

  // The last line gets the text appended; an empty list gets it as its only line.
  void AppendToLastLine(const UnicodeString& text);
  void TrimEachLine();
  void InsertPrefixToEachLine(const UnicodeString& prefix);
  void AppendSuffixToEachLine(const UnicodeString& suffix);
  void DeleteLast();
  // Keeps the first index lines (none for index 0 or less).
  void DeleteAllAt(int index);
  // Deletes the line at index up to count times while there is one.
  void DeleteAt(int index, int count);

  // Binary search on a sorted list, linear otherwise; the list's own comparison.
  int IndexOf(const UnicodeString& text) const;
  void RemoveFirst(const UnicodeString& text);
  void RemoveAll(const UnicodeString& text);
  // Every line of other is found (true for an empty list).
  bool ContainsAll(TStrings* other) const;
  bool ContainsAll(const UnicodeString& commaText) const;

  // The parts before and after the first "=" of line index; empty without "=".
  UnicodeString GetKeyOf(int index) const;
  UnicodeString GetValueOf(int index) const;

  // The whole file as 8-bit text in the ANSI code page, split into lines.
  void LoadFromFile(const UnicodeString& fileName);
  void LoadFromFile(const UnicodeString& fileName, System::Sysutils::TEncoding* encoding);

  bool Equals(const MStringList& other) const { return fList->Equals(other.fList); }
  bool Equals(TStrings* other) const { return fList->Equals(other); }

 protected:
  // Builds the argument records and hands them on.
  template <class F, class... A>
  static void WithArgs(F&& f, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
      f(static_cast<const System::FmtArg*>(nullptr), size_t(0));
    } else {
      const System::FmtArg list[] = {System::MakeFmtArg(args)...};
      f(list, sizeof...(A));
    }
  }

  TStringList*& fList;
};

class CStringList : public GPascalObject<TStringList>, public MStringList {
 public:
  CStringList() : MStringList(fObject) {}
  // count empty lines.
  explicit CStringList(int count);
  explicit CStringList(const UnicodeString& commaText);
  // asLines: the text split at line breaks; otherwise comma text.
  CStringList(const UnicodeString& text, bool asLines);
  // The lines, Sorted and Duplicates of the source.
  CStringList(const CStringList& source);
  CStringList& operator=(const CStringList& source);
  ~CStringList() = default;

  TStringList* operator->() const noexcept { return fObject; }
  operator TStringList*() const noexcept { return fObject; }

 protected:
  void CopyFrom(TStringList* source);
};

// Always sorted; a membership list with binary search.
class CSortedStringList : public CStringList {
 public:
  explicit CSortedStringList(System::Classes::TDuplicates duplicates = System::Classes::dupIgnore);
  CSortedStringList(const CSortedStringList& source);
  CSortedStringList& operator=(const CSortedStringList& source);

  // Adds the text only when no equal line is present (whatever the Duplicates rule).
  void Add(const UnicodeString& text);
  // Deletes the line found; false when the text is absent.
  bool Delete(const UnicodeString& text);
  bool Contains(const UnicodeString& text) const;
  bool Contains(TStrings* other) const;
  // Index of the text, -1 when absent.
  int Find(const UnicodeString& text) const;
};

// Shared by reference-counting holders (UTL::GAutoPtr).
class CAutoStringList : public GAutoPascalObject<TStringList>, public MStringList {
 public:
  CAutoStringList() : MStringList(fObject) {}
  // A new object: reference count 0.
  CAutoStringList(const CAutoStringList& source);
  // Lines and flags; the reference count stays.
  CAutoStringList& operator=(const CAutoStringList& source);
  ~CAutoStringList() override = default;

  TStringList* operator->() const noexcept { return fObject; }
  operator TStringList*() const noexcept { return fObject; }
};

namespace Detail {
struct CListPointer {
  TStringList* fPointer;
};
}  // namespace Detail

// The helpers on a list somebody else owns; the list must outlive the helper.
class CStringListHelper : private Detail::CListPointer, public MStringList {
 public:
  explicit CStringListHelper(TStringList* list) noexcept : Detail::CListPointer{list}, MStringList(fPointer) {}
};

// BeginUpdate for one scope (nothing for null), EndUpdate on leaving.
class CStringsUpdate {
 public:
  explicit CStringsUpdate(TStrings* strings);
  ~CStringsUpdate();
  CStringsUpdate(const CStringsUpdate&) = delete;
  CStringsUpdate& operator=(const CStringsUpdate&) = delete;

 private:
  TStrings* fStrings;
};

}  // namespace BTL
