#include "base/Btl_str_stringpairs.h"

#include <algorithm>

#include "base/Btl_str_utilitiesw.h"

namespace BTL {

namespace SU = System::Sysutils;
using System::Classes::TStrings;

namespace {

// A folder without its final delimiter.
UnicodeString FolderOf(const UnicodeString& folder) {
  if (folder.IsEmpty()) return folder;
  const System::WideChar last = folder[folder.Length()];
  return last == u'\\' || last == u'/' ? folder.SubString(1, folder.Length() - 1) : folder;
}

template <class Pairs, class Get>
auto FindBy(Pairs& pairs, const UnicodeString& text, Get get) -> decltype(&pairs[0]) {
  for (auto& p : pairs)
    if (get(p) == text) return &p;
  return nullptr;
}

}  // namespace

void CStringPairs::Add(TStrings* lines) {
  if (!lines) return;
  for (int i = 0, n = lines->Count(); i < n; ++i) {
    const UnicodeString line = lines->Strings(i);
    const int p = line.Pos(u'=');
    if (p == 0) continue;
    Add(SU::Trim(line.SubString(1, p - 1)), SU::Trim(line.SubString(p + 1, line.Length())));
  }
}

void CStringPairs::Add(TStrings* firsts, TStrings* seconds) {
  if (!firsts || !seconds) return;
  const int n = std::min(firsts->Count(), seconds->Count());
  for (int i = 0; i < n; ++i) Add(firsts->Strings(i), seconds->Strings(i));
}

void CStringPairs::AddPairsTo(TStrings* list) const {
  if (!list) return;
  for (const auto& p : *this) list->Add(p.first + u"=" + p.second);
}

void CStringPairs::GetPairs(TStrings* list) const {
  if (!list) return;
  list->Clear();
  AddPairsTo(list);
}

void CStringPairs::AddFirstsTo(TStrings* list) const {
  if (!list) return;
  for (const auto& p : *this) list->Add(p.first);
}

void CStringPairs::AddSecondsTo(TStrings* list) const {
  if (!list) return;
  for (const auto& p : *this) list->Add(p.second);
}

void CStringPairs::AddFirstsTo(TStrings* list, System::TObject* object) const {
  if (!list) return;
  for (const auto& p : *this) list->AddObject(p.first, object);
}

void CStringPairs::AddSecondsTo(TStrings* list, System::TObject* object) const {
  if (!list) return;
  for (const auto& p : *this) list->AddObject(p.second, object);
}

void CStringPairs::AddFirstsInFrontTo(TStrings* list) const {
  if (!list) return;
  int i = 0;
  for (const auto& p : *this) list->Insert(i++, p.first);
}

void CStringPairs::AddSecondsInFrontTo(TStrings* list) const {
  if (!list) return;
  int i = 0;
  for (const auto& p : *this) list->Insert(i++, p.second);
}

void CStringPairs::AddFirstsInFrontTo(TStrings* list, System::TObject* object) const {
  if (!list) return;
  int i = 0;
  for (const auto& p : *this) list->InsertObject(i++, p.first, object);
}

void CStringPairs::AddSecondsInFrontTo(TStrings* list, System::TObject* object) const {
  if (!list) return;
  int i = 0;
  for (const auto& p : *this) list->InsertObject(i++, p.second, object);
}

void CStringPairs::GetFirsts(TStrings* list) const {
  if (!list) return;
  list->Clear();
  AddFirstsTo(list);
}

void CStringPairs::GetSeconds(TStrings* list) const {
  if (!list) return;
  list->Clear();
  AddSecondsTo(list);
}

void CStringPairs::GetFirsts(TStrings* list, System::TObject* object) const {
  if (!list) return;
  list->Clear();
  AddFirstsTo(list, object);
}

void CStringPairs::GetSeconds(TStrings* list, System::TObject* object) const {
  if (!list) return;
  list->Clear();
  AddSecondsTo(list, object);
}

const CStringPair* CStringPairs::FindFirst(const UnicodeString& text) const {
  return FindBy(*this, text, [](const CStringPair& p) -> const UnicodeString& { return p.first; });
}
const CStringPair* CStringPairs::FindSecond(const UnicodeString& text) const {
  return FindBy(*this, text, [](const CStringPair& p) -> const UnicodeString& { return p.second; });
}
CStringPair* CStringPairs::FindFirst(const UnicodeString& text) {
  return FindBy(*this, text, [](const CStringPair& p) -> const UnicodeString& { return p.first; });
}
CStringPair* CStringPairs::FindSecond(const UnicodeString& text) {
  return FindBy(*this, text, [](const CStringPair& p) -> const UnicodeString& { return p.second; });
}

void CStringPairs::SortByFirstLengths(bool longestFirst) {
  std::stable_sort(begin(), end(), [longestFirst](const CStringPair& a, const CStringPair& b) {
    return longestFirst ? a.first.Length() > b.first.Length() : a.first.Length() < b.first.Length();
  });
}

void CStringPairs::SortBySecondLengths(bool longestFirst) {
  std::stable_sort(begin(), end(), [longestFirst](const CStringPair& a, const CStringPair& b) {
    return longestFirst ? a.second.Length() > b.second.Length() : a.second.Length() < b.second.Length();
  });
}

UnicodeString CStringPairs::GetText(const UnicodeString& between, const UnicodeString& betweenPairs) const {
  UnicodeString r;
  bool firstPair = true;
  for (const auto& p : *this) {
    if (!firstPair) r += betweenPairs;
    firstPair = false;
    r += p.first + between + p.second;
  }
  return r;
}

UnicodeString CStringPairs::GetSQLParamFilter(const UnicodeString& prefix) const {
  UnicodeString r;
  bool firstPair = true;
  for (const auto& p : *this) {
    if (!firstPair) r += u" and ";
    firstPair = false;
    if (p.second.IsEmpty())
      r += u"(" + p.first + u")";
    else
      r += p.first + u"=" + prefix + p.second;
  }
  return r;
}

UnicodeString CStringPairs::GetSQLMasterLink() const {
  if (size() != 1) return UnicodeString();
  return front().first + u"=" + front().second;
}

UnicodeString CStringPairs::ReplaceMacroToPath(const UnicodeString& text) const {
  for (const auto& p : *this) {
    const UnicodeString r = Exchange1stSubStr(text, p.first, FolderOf(p.second));
    if (r != text) return r;
  }
  return text;
}

UnicodeString CStringPairs::ReplaceMacroToPathRecursive(const UnicodeString& text) const {
  UnicodeString r = text;
  for (int round = 0; round < kMaxMacroRounds; ++round) {
    UnicodeString next = ReplaceMacroToPath(r);
    if (next == r) break;
    r = next;
  }
  return r;
}

UnicodeString CStringPairs::ReplacePathToMacro(const UnicodeString& text) const {
  for (const auto& p : *this) {
    const UnicodeString folder = FolderOf(p.second);
    if (folder.IsEmpty()) continue;
    const UnicodeString r = SU::StringReplace(text, folder, p.first, SU::rfIgnoreCase);
    if (r != text) return r;
  }
  return text;
}

}  // namespace BTL
