// Ordered lists of text pairs: name/value lines of settings sections, parameter filters
// and master links of parameterised SQL, and path macros with their folders.
#pragma once

#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace BTL {

using System::UnicodeString;

class CStringPair : public std::pair<UnicodeString, UnicodeString> {
 public:
  CStringPair(const UnicodeString& first, const UnicodeString& second)
      : std::pair<UnicodeString, UnicodeString>(first, second) {}
  CStringPair(const CStringPair&) = default;
  CStringPair& operator=(const CStringPair&) = default;
};

// Pairs keep the order in which they were added; duplicates are allowed.
class CStringPairs : public std::vector<CStringPair> {
 public:
  CStringPairs() = default;
  CStringPairs(const CStringPairs&) = default;
  CStringPairs& operator=(const CStringPairs&) = default;
  ~CStringPairs() = default;

  void Clear() { clear(); }
  void Add(const UnicodeString& first, const UnicodeString& second) { emplace_back(first, second); }
  // One pair per line holding "=": the trimmed parts before and after the first "=";
  // other lines are skipped.
  void Add(System::Classes::TStrings* lines);
  // (firsts[i], seconds[i]) for the lines both lists have; nothing trimmed.
  void Add(System::Classes::TStrings* firsts, System::Classes::TStrings* seconds);

  // first=second lines.
  void AddPairsTo(System::Classes::TStrings* list) const;
  void GetPairs(System::Classes::TStrings* list) const;
  void AddFirstsTo(System::Classes::TStrings* list) const;
  void AddSecondsTo(System::Classes::TStrings* list) const;
  void AddFirstsTo(System::Classes::TStrings* list, System::TObject* object) const;
  void AddSecondsTo(System::Classes::TStrings* list, System::TObject* object) const;
  // Inserted at 0, 1, 2 ... so that they come before the existing lines, in pair order.
  void AddFirstsInFrontTo(System::Classes::TStrings* list) const;
  void AddSecondsInFrontTo(System::Classes::TStrings* list) const;
  void AddFirstsInFrontTo(System::Classes::TStrings* list, System::TObject* object) const;
  void AddSecondsInFrontTo(System::Classes::TStrings* list, System::TObject* object) const;
  void GetFirsts(System::Classes::TStrings* list) const;
  void GetSeconds(System::Classes::TStrings* list) const;
  void GetFirsts(System::Classes::TStrings* list, System::TObject* object) const;
  void GetSeconds(System::Classes::TStrings* list, System::TObject* object) const;

  // The first pair whose first (second) equals the text, case-sensitive; null when none.
  const CStringPair* FindFirst(const UnicodeString& text) const;
  const CStringPair* FindSecond(const UnicodeString& text) const;
  CStringPair* FindFirst(const UnicodeString& text);
  CStringPair* FindSecond(const UnicodeString& text);

  // By the length of first (second); equal lengths in no defined order.
  void SortByFirstLengths(bool longestFirst);
  void SortBySecondLengths(bool longestFirst);

  // first + between + second for each pair, betweenPairs between the pairs.
  UnicodeString GetText(const UnicodeString& between, const UnicodeString& betweenPairs) const;

  int getCount() const { return static_cast<int>(size()); }
  const CStringPair& getItem(int index) const { return (*this)[static_cast<size_t>(index)]; }
  CStringPair& getItem(int index) { return (*this)[static_cast<size_t>(index)]; }

  // Pairs with an empty second are conditions of their own, "(first)"; the others
  // first=prefix+second; joined by " and ".
  UnicodeString GetSQLParamFilter(const UnicodeString& prefix) const;
  UnicodeString GetSQLParamFilter() const { return GetSQLParamFilter(u":"); }
  // first=second of the only pair; empty unless there is exactly one.
  UnicodeString GetSQLMasterLink() const;

  // Pairs of (macro, folder); a folder is used without its final delimiter.
  // The first occurrence of the first macro that occurs is replaced by its folder.
  UnicodeString ReplaceMacroToPath(const UnicodeString& text) const;
  // Repeated until nothing changes, at most kMaxMacroRounds replacements (a folder that
  // holds its own macro would otherwise grow without end).
  UnicodeString ReplaceMacroToPathRecursive(const UnicodeString& text) const;
  // The first occurrence of the first folder that occurs (ignoring case) is replaced by
  // its macro; the order of the pairs decides between nested folders.
  UnicodeString ReplacePathToMacro(const UnicodeString& text) const;

  static constexpr int kMaxMacroRounds = 32;
};

}  // namespace BTL
