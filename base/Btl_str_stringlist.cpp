/*
 * Edits, searches and formats the lines of a platform TStringList, and implements the owning lists
 * that copy one or keep it sorted. Removal and membership tests go through IndexOf, so they share
 * its choice of search and the list's own comparison. The sorted list uses Find directly and
 * therefore depends on its Sorted flag staying on. Copies fill the list the target already owns
 * and then take over the flags. Bulk removal runs inside CStringsUpdate, so listeners see one
 * change.
 */
#include "base/Btl_str_stringlist.h"

#include <string>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_strm_utilities.h"

namespace BTL {

namespace SU = System::Sysutils;
using System::AnsiString;

// ---------------------------------------------------------------------------
// MStringList

void MStringList::AddStrings(TStrings* other) {
  if (other) fList->AddStrings(other);
}

void MStringList::AddStrings(const System::TStringDynArray& texts) {
  for (int i = 0; i < texts.Length(); ++i) fList->Add(texts[i]);
}

void MStringList::SetStrings(const System::TStringDynArray& texts) {
  fList->Clear();
  AddStrings(texts);
}

void MStringList::AddCommaText(const UnicodeString& commaText) {
  // SetCommaText replaces all lines, so it is used directly only on an empty list. Otherwise the
  // text is parsed into a temporary list and appended: "a,b" added to a list holding "x" gives x,
  // a, b.
  if (getCount() == 0) {
    fList->SetCommaText(commaText);
    return;
  }
  CStringList items(commaText);
  AddStrings(items.getObject());
}

namespace {

// The output string grows as needed, so lines have no length limit. The finished bytes are then
// converted from the ANSI code page as a whole.
UnicodeString Format(const char* format, const System::FmtArg* args, size_t count) {
  std::string out;
  System::FormatPrintfA(out, format ? format : "", System::FmtLen(format), args, count);
  return UnicodeString(AnsiString(std::string_view(out)));
}

// Stays in UTF-16 throughout, so no character depends on the ANSI code page.
UnicodeString Format(const WideChar* format, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, format ? format : u"", System::FmtLen(format), args, count);
  return UnicodeString(std::u16string_view(out));
}

}  // namespace

void MStringList::Add_V(const char* format, const System::FmtArg* args, size_t count) {
  fList->Add(Format(format, args, count));
}
void MStringList::Add_V(const WideChar* format, const System::FmtArg* args, size_t count) {
  fList->Add(Format(format, args, count));
}
// The index must name an existing line; otherwise the list raises EStringListError.
void MStringList::Set_V(int index, const char* format, const System::FmtArg* args, size_t count) {
  fList->SetStrings(index, Format(format, args, count));
}
void MStringList::Set_V(int index, const WideChar* format, const System::FmtArg* args, size_t count) {
  fList->SetStrings(index, Format(format, args, count));
}

UnicodeString MStringList::GetDelimitedText(const UnicodeString& delimiter) const {
  return BTL::GetDelimitedText(fList, delimiter);
}

void MStringList::AppendToLastLine(const UnicodeString& text) {
  const int count = getCount();
  if (count > 0)
    fList->SetStrings(count - 1, fList->Strings(count - 1) + text);
  else
    fList->Add(text);
}

void MStringList::TrimEachLine() {
  // Replacing a line leaves the number of lines unchanged, so the count can be read once.
  const int count = getCount();
  for (int i = 0; i < count; ++i) fList->SetStrings(i, SU::Trim(fList->Strings(i)));
}

void MStringList::InsertPrefixToEachLine(const UnicodeString& prefix) {
  const int count = getCount();
  for (int i = 0; i < count; ++i) fList->SetStrings(i, prefix + fList->Strings(i));
}

void MStringList::AppendSuffixToEachLine(const UnicodeString& suffix) {
  const int count = getCount();
  for (int i = 0; i < count; ++i) fList->SetStrings(i, fList->Strings(i) + suffix);
}

void MStringList::DeleteLast() {
  if (getCount() > 0) fList->Delete(getCount() - 1);
}

void MStringList::DeleteAllAt(int index) {
  // Deletes from the end, so the kept lines do not move. The test for count > 0 ends the loop for
  // a negative index, where count > index would still hold on an empty list.
  for (int count = getCount(); count > 0 && count > index; count = getCount()) fList->Delete(count - 1);
}

void MStringList::DeleteAt(int index, int count) {
  // Every deletion moves the next line to the same index, so index stays put and the count is read
  // again each time. Three lines with index 1 and count 5 lose two lines, then the loop stops.
  for (int i = 0; i < count && index >= 0 && index < getCount(); ++i) fList->Delete(index);
}

int MStringList::IndexOf(const UnicodeString& text) const {
  if (fList->Sorted()) {
    int index = -1;
    // For a missing text, Find sets index to the place where it would be inserted, so that value
    // must not be returned as a hit.
    return fList->Find(text, index) ? index : -1;
  }
  return fList->IndexOf(text);
}

void MStringList::RemoveFirst(const UnicodeString& text) {
  const int index = IndexOf(text);
  if (index >= 0) fList->Delete(index);
}

void MStringList::RemoveAll(const UnicodeString& text) {
  // Holds back change notifications until the loop is done, and releases them even if a deletion
  // throws.
  CStringsUpdate update(fList);
  // Searches afresh after each deletion, because the lines behind the deleted one have moved up.
  for (int index = IndexOf(text); index >= 0; index = IndexOf(text)) fList->Delete(index);
}

bool MStringList::ContainsAll(TStrings* other) const {
  if (!other) return true;
  // Tests presence only, not how often a line occurs: "a,a" is contained in a list with a single
  // "a".
  for (int i = 0, n = other->Count(); i < n; ++i)
    if (IndexOf(other->Strings(i)) < 0) return false;
  return true;
}

bool MStringList::ContainsAll(const UnicodeString& commaText) const {
  CStringList items(commaText);
  return ContainsAll(items.getObject());
}

UnicodeString MStringList::GetKeyOf(int index) const {
  const UnicodeString line = fList->Strings(index);
  // Pos counts from 1 and gives 0 when there is no "=". A key needs p > 1: "=v" has p = 1 and an
  // empty key, while "k=v=w" has p = 2 and the key "k".
  const int p = line.Pos(u'=');
  return p > 1 ? line.SubString(1, p - 1) : gEmptyString;
}

UnicodeString MStringList::GetValueOf(int index) const {
  const UnicodeString line = fList->Strings(index);
  const int p = line.Pos(u'=');
  // The line length serves as an upper limit for the count, which SubString cuts at the end.
  // "k=v=w" is read from position 3, giving "v=w"; for "k=" nothing is left.
  return p > 0 ? line.SubString(p + 1, line.Length()) : gEmptyString;
}

void MStringList::LoadFromFile(const UnicodeString& fileName) {
  // The file is read before SetText replaces the lines, so a file that cannot be opened leaves the
  // list as it was.
  fList->SetText(UnicodeString(LoadStringFromFile(fileName)));
}

void MStringList::LoadFromFile(const UnicodeString& fileName, System::Sysutils::TEncoding* encoding) {
  fList->LoadFromFile(fileName, encoding);
}

// ---------------------------------------------------------------------------
// Owners

CStringList::CStringList(int count) : MStringList(fObject) {
  // A count of zero or less adds no line.
  for (int i = 0; i < count; ++i) fObject->Add(gEmptyString);
}

CStringList::CStringList(const UnicodeString& commaText) : MStringList(fObject) { fObject->SetCommaText(commaText); }

CStringList::CStringList(const UnicodeString& text, bool asLines) : MStringList(fObject) {
  if (asLines)
    fObject->SetText(text);
  else
    fObject->SetCommaText(text);
}

// The object base is default-constructed, so the copy owns a list of its own and does not share
// the source's pointer.
CStringList::CStringList(const CStringList& source) : GPascalObject<TStringList>(), MStringList(fObject) {
  CopyFrom(source.fObject);
}

CStringList& CStringList::operator=(const CStringList& source) {
  if (this != &source) CopyFrom(source.fObject);
  return *this;
}

// Works on the list already owned, so pointers to it stay valid. Setting Sorted from the source
// also switches sorting off when the source is unsorted.
void CStringList::CopyFrom(TStringList* source) {
  fObject->Assign(source);
  fObject->SetSorted(source->Sorted());
  fObject->SetDuplicates(source->Duplicates());
}

// Sorted has to be on before any lookup, because Find is a binary search that relies on the order.
CSortedStringList::CSortedStringList(System::Classes::TDuplicates duplicates) {
  fObject->SetSorted(true);
  fObject->SetDuplicates(duplicates);
}

CSortedStringList::CSortedStringList(const CSortedStringList& source) : CStringList(source) {
  // The source's flag may have been switched off through its TStringList pointer; the copy must be
  // sorted all the same.
  fObject->SetSorted(true);
  fObject->SetDuplicates(source.fObject->Duplicates());
}

CSortedStringList& CSortedStringList::operator=(const CSortedStringList& source) {
  CStringList::operator=(source);
  // The base assignment takes over the source's flag, so sorting is switched on again here.
  fObject->SetSorted(true);
  fObject->SetDuplicates(source.fObject->Duplicates());
  return *this;
}

void CSortedStringList::Add(const UnicodeString& text) {
  int index;
  // Looking first keeps the Duplicates rule out of play: a repeated text is ignored even under
  // dupError, where the platform's Add would raise.
  if (!fObject->Find(text, index)) fObject->Add(text);
}

bool CSortedStringList::Delete(const UnicodeString& text) {
  int index;
  // The index is a line to delete only when Find returns true.
  if (!fObject->Find(text, index)) return false;
  fObject->Delete(index);
  return true;
}

bool CSortedStringList::Contains(const UnicodeString& text) const {
  int index;
  return fObject->Find(text, index);
}

bool CSortedStringList::Contains(TStrings* other) const {
  if (!other) return true;
  for (int i = 0, n = other->Count(); i < n; ++i)
    if (!Contains(other->Strings(i))) return false;
  return true;
}

int CSortedStringList::Find(const UnicodeString& text) const {
  int index;
  return fObject->Find(text, index) ? index : -1;
}

// The default-constructed base brings a fresh list and its own reference count; the assignment
// then fills in lines and flags.
CAutoStringList::CAutoStringList(const CAutoStringList& source)
    : GAutoPascalObject<TStringList>(), MStringList(fObject) {
  *this = source;
}

CAutoStringList& CAutoStringList::operator=(const CAutoStringList& source) {
  if (this != &source) {
    // The counted base is deliberately not assigned, since the holders of this object do not
    // change.
    fObject->Assign(source.fObject);
    fObject->SetSorted(source.fObject->Sorted());
    fObject->SetDuplicates(source.fObject->Duplicates());
  }
  return *this;
}

// ---------------------------------------------------------------------------
// CStringsUpdate

CStringsUpdate::CStringsUpdate(TStrings* strings) : fStrings(strings) {
  if (fStrings) fStrings->BeginUpdate();
}

// Runs on every way out of the scope, exceptions included, so each BeginUpdate is matched.
CStringsUpdate::~CStringsUpdate() {
  if (fStrings) fStrings->EndUpdate();
}

}  // namespace BTL
