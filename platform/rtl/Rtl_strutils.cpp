/*
 * Provides string functions for wide and narrow text, mostly thin wrappers over shared templates
 * or methods of the string classes. Two kinds of case folding must be kept apart: UpperCase,
 * CompareText and StrIComp change only a to z, while StringReplace and the Text functions in
 * Strutils use the full character map, one unit at a time. Positions in string objects count from
 * 1, with 0 for not found, and the pointer functions return null instead. The functions keep no
 * state between calls.
 */
#include "platform/rtl/Rtl_strutils.h"

#include <algorithm>
#include <string>

namespace System {

namespace {

// Everything outside a to z comes back unchanged, so "ä" stays "ä". The two cases lie 32 apart:
// 'b' is 98 and becomes 66.
template <class Ch>
Ch AsciiUpper(Ch c) {
  return (c >= Ch('a') && c <= Ch('z')) ? Ch(c - ('a' - 'A')) : c;
}
template <class Ch>
Ch AsciiLower(Ch c) {
  return (c >= Ch('A') && c <= Ch('Z')) ? Ch(c + ('a' - 'A')) : c;
}

// Gives the unit as a number without a sign. Where char is signed, the byte E4 would otherwise
// count as -28 and sort before every letter; here it is 228.
template <class Ch>
unsigned Code(Ch c) {
  if constexpr (sizeof(Ch) == 1)
    return static_cast<unsigned char>(c);
  else
    return static_cast<unsigned>(c);
}

// Folding to upper case also decides the order: '_' is 95 and comes after 'a', which counts as 65.
// Folded to lower case it would come before. The lengths are passed in, so a zero inside the text
// does not end the comparison.
template <class Ch>
int CompareAsciiFolded(const Ch* a, size_t na, const Ch* b, size_t nb) {
  const size_t n = std::min(na, nb);
  for (size_t i = 0; i < n; ++i) {
    const unsigned x = Code(AsciiUpper(a[i])), y = Code(AsciiUpper(b[i]));
    if (x != y) return int(x) - int(y);
  }
  // The common part is equal, so the shorter text goes first.
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Upper case by the full map, unit by unit (lengths stay, so positions carry over).
std::u16string FoldUpper(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r) c = Character::ToUpper(c);
  return r;
}

// Folding maps one unit to one unit, so texts of different length can't be equal: "ß" does not
// match "SS".
bool FoldedEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Character::ToUpper(a[i]) != Character::ToUpper(b[i])) return false;
  return true;
}

template <class Ch>
const Ch* ScanImpl(const Ch* s, Ch c) {
  if (!s) return nullptr;
  for (;; ++s) {
    // Tested before the end of the text, so a search for the zero character returns the position
    // of the terminator.
    if (*s == c) return s;
    if (!*s) return nullptr;
  }
}

template <class Ch>
const Ch* PosImpl(const Ch* s, const Ch* sub) {
  // An empty sub is treated as not found; the find below would report it at position 0.
  if (!s || !sub || !*sub) return nullptr;
  const std::basic_string_view<Ch> hay(s), needle(sub);
  const size_t p = hay.find(needle);
  return p == hay.npos ? nullptr : s + p;
}

template <class Ch>
int LCompImpl(const Ch* a, const Ch* b, size_t maxLen, bool ignoreCase) {
  // Null counts as empty text and therefore equals "".
  if (!a) a = Detail::EmptyText<Ch>();
  if (!b) b = Detail::EmptyText<Ch>();
  for (size_t i = 0; i < maxLen; ++i) {
    unsigned x = Code(a[i]), y = Code(b[i]);
    if (ignoreCase) {
      x = Code(AsciiUpper(a[i]));
      y = Code(AsciiUpper(b[i]));
    }
    if (x != y) return int(x) - int(y);
    // Both units are equal at this point, so one zero means that both texts end here. If just one
    // had ended, the line above would have returned; the loop thus does not read past either
    // terminator.
    if (!x) return 0;
  }
  return 0;
}

// The limit leaves out the terminator, so dest needs room for maxLen + 1 units: copying "abcdef"
// with a limit of 3 writes "abc" and a zero. A null src makes dest empty.
template <class Ch>
Ch* LCopyImpl(Ch* dest, const Ch* src, size_t maxLen) {
  if (!dest) return dest;
  size_t i = 0;
  if (src)
    for (; i < maxLen && src[i]; ++i) dest[i] = src[i];
  dest[i] = Ch(0);
  return dest;
}

// Reads a quoted text at p and moves the caller's pointer behind it. From 'it''s'x it returns it's
// and leaves p on x. If p is not at a quote, it stays where it is and the result is empty. Without
// a closing quote the result is the rest of the text and closed is not written, so the caller must
// set it to false first.
template <class Ch, class S>
S ExtractQuoted(const Ch*& p, Ch quote, bool* closed = nullptr) {
  if (!p || *p != quote) return S();
  ++p;
  std::basic_string<Ch> r;
  while (*p) {
    if (*p == quote) {
      // Reading p[1] is allowed because *p is not the terminator. A doubled quote stands for one
      // and does not end the text.
      if (p[1] == quote) {
        r += quote;
        p += 2;
        continue;
      }
      ++p;  // the closing quote
      if (closed) *closed = true;
      break;
    }
    r += *p++;
  }
  return S(std::move(r));
}

// Letters come from the character table, so names such as "größe" are accepted.
bool IdentStart(WideChar c) { return c == u'_' || Character::IsLetter(c); }
bool IdentPart(WideChar c) { return IdentStart(c) || Character::IsDigit(c); }

}  // namespace

WideChar UpCase(WideChar c) { return AsciiUpper(c); }
char UpCase(char c) { return AsciiUpper(c); }

// The arguments swap places: the text to look for comes first here, while the method belongs to
// the text searched.
int Pos(const UnicodeString& sub, const UnicodeString& s) { return s.Pos(sub); }

UnicodeString StringOfChar(WideChar c, int count) { return UnicodeString::StringOfChar(c, count); }
AnsiString StringOfChar(char c, int count) { return AnsiString::StringOfChar(c, count); }

namespace Detail {
AnsiString AsciiUpperA(const AnsiString& s) {
  AnsiString r(s);
  for (auto& c : r.str()) c = AsciiUpper(c);
  return r;
}
AnsiString AsciiLowerA(const AnsiString& s) {
  AnsiString r(s);
  for (auto& c : r.str()) c = AsciiLower(c);
  return r;
}
int CompareTextA(const AnsiString& a, const AnsiString& b) {
  return CompareAsciiFolded(a.c_str(), a.str().size(), b.c_str(), b.str().size());
}
}  // namespace Detail

namespace Sysutils {

UnicodeString Trim(const UnicodeString& s) { return s.Trim(); }
UnicodeString TrimLeft(const UnicodeString& s) { return s.TrimLeft(); }
UnicodeString TrimRight(const UnicodeString& s) { return s.TrimRight(); }

UnicodeString UpperCase(const UnicodeString& s) {
  UnicodeString r(s);
  for (auto& c : r.str()) c = AsciiUpper(c);
  return r;
}

UnicodeString LowerCase(const UnicodeString& s) {
  UnicodeString r(s);
  for (auto& c : r.str()) c = AsciiLower(c);
  return r;
}

// Compares plain unit values, without case folding or collation, so "Z" comes before "a". Callers
// should use just the sign, since the size is merely the distance between the first two units that
// differ.
int CompareStr(const UnicodeString& a, const UnicodeString& b) {
  const size_t n = std::min(a.str().size(), b.str().size());
  for (size_t i = 0; i < n; ++i)
    if (a.str()[i] != b.str()[i]) return int(a.str()[i]) - int(b.str()[i]);
  return a.Length() == b.Length() ? 0 : (a.Length() < b.Length() ? -1 : 1);
}

bool SameStr(const UnicodeString& a, const UnicodeString& b) { return a == b; }

int CompareText(const UnicodeString& a, const UnicodeString& b) {
  return CompareAsciiFolded(a.c_str(), a.str().size(), b.c_str(), b.str().size());
}

bool SameText(const UnicodeString& a, const UnicodeString& b) { return CompareText(a, b) == 0; }

// Uses the string's own case conversion, unlike UpperCase above, which leaves letters such as "ä"
// alone.
UnicodeString AnsiUpperCase(const UnicodeString& s) { return s.UpperCase(); }
UnicodeString AnsiLowerCase(const UnicodeString& s) { return s.LowerCase(); }


// Searches in a folded copy if case is ignored, but builds the result from the original. With both
// flags set, replacing "b" by "x" in "aBab" finds hits at 1 and 3 and gives "axax". Replacements
// go to a separate string and are not searched again, so a new text that contains the old one does
// not loop.
UnicodeString StringReplace(const UnicodeString& s, const UnicodeString& oldPattern,
                            const UnicodeString& newPattern, TReplaceFlags flags) {
  if (oldPattern.IsEmpty() || s.IsEmpty()) return s;
  const bool all = flags.Contains(rfReplaceAll);
  const bool ignoreCase = flags.Contains(rfIgnoreCase);
  const std::u16string& text = s.str();
  std::u16string foldedText, foldedOld;
  if (ignoreCase) {
    foldedText = FoldUpper(text);
    foldedOld = FoldUpper(oldPattern.str());
  }
  const std::u16string& hay = ignoreCase ? foldedText : text;
  const std::u16string& needle = ignoreCase ? foldedOld : oldPattern.str();

  std::u16string r;
  size_t pos = 0;
  for (;;) {
    const size_t hit = hay.find(needle, pos);
    if (hit == std::u16string::npos) break;
    // A position found in the folded copy is used in the original, which works only because
    // folding keeps the length.
    r.append(text, pos, hit - pos);
    r += newPattern.str();
    pos = hit + needle.size();
    if (!all) break;
  }
  // The pattern is not empty, so a hit would have moved pos forward; zero means there was nothing
  // to replace.
  if (pos == 0 && r.empty()) return s;
  r.append(text, pos, std::u16string::npos);
  return UnicodeString(std::move(r));
}

int AnsiPos(const UnicodeString& sub, const UnicodeString& s) { return s.Pos(sub); }

const WideChar* StrScan(const WideChar* s, WideChar c) { return ScanImpl(s, c); }
const char* StrScan(const char* s, char c) { return ScanImpl(s, c); }
const WideChar* StrPos(const WideChar* s, const WideChar* sub) { return PosImpl(s, sub); }
const char* StrPos(const char* s, const char* sub) { return PosImpl(s, sub); }
size_t StrLen(const WideChar* s) { return System::Detail::TextLength(s); }
size_t StrLen(const char* s) { return System::Detail::TextLength(s); }
// The largest size_t serves as no limit, so the comparison runs to the end of the texts.
int StrComp(const WideChar* a, const WideChar* b) { return LCompImpl(a, b, size_t(-1), false); }
int StrComp(const char* a, const char* b) { return LCompImpl(a, b, size_t(-1), false); }
int StrIComp(const WideChar* a, const WideChar* b) { return LCompImpl(a, b, size_t(-1), true); }
int StrIComp(const char* a, const char* b) { return LCompImpl(a, b, size_t(-1), true); }
int StrLComp(const WideChar* a, const WideChar* b, size_t maxLen) { return LCompImpl(a, b, maxLen, false); }
int StrLComp(const char* a, const char* b, size_t maxLen) { return LCompImpl(a, b, maxLen, false); }
// No limit applies here, so dest must have room for all of src and its terminator.
WideChar* StrCopy(WideChar* dest, const WideChar* src) { return LCopyImpl(dest, src, size_t(-1)); }
char* StrCopy(char* dest, const char* src) { return LCopyImpl(dest, src, size_t(-1)); }
WideChar* StrLCopy(WideChar* dest, const WideChar* src, size_t maxLen) { return LCopyImpl(dest, src, maxLen); }
char* StrLCopy(char* dest, const char* src, size_t maxLen) { return LCopyImpl(dest, src, maxLen); }

// Quotes inside are doubled so that AnsiExtractQuotedStr can tell them from the closing one: it's
// becomes 'it''s'.
UnicodeString AnsiQuotedStr(const UnicodeString& s, WideChar quote) {
  std::u16string r;
  r.reserve(s.str().size() + 2);
  r += quote;
  for (WideChar c : s.str()) {
    r += c;
    if (c == quote) r += c;
  }
  r += quote;
  return UnicodeString(std::move(r));
}

UnicodeString QuotedStr(const UnicodeString& s) { return AnsiQuotedStr(s, u'\''); }

UnicodeString AnsiExtractQuotedStr(const WideChar*& p, WideChar quote) {
  return ExtractQuoted<WideChar, UnicodeString>(p, quote);
}

AnsiString AnsiExtractQuotedStr(const char*& p, char quote) { return ExtractQuoted<char, AnsiString>(p, quote); }

// Removes the quotes only if they enclose the whole text: 'a''b' gives a'b, while 'a'b and an
// unclosed 'a come back as they are.
UnicodeString AnsiDequotedStr(const UnicodeString& s, WideChar quote) {
  const WideChar* p = s.c_str();
  bool closed = false;
  UnicodeString r = ExtractQuoted<WideChar, UnicodeString>(p, quote, &closed);
  // Quoted as a whole: opened, closed, and nothing after the closing quote.
  return closed && !*p ? r : s;
}

bool IsDelimiter(const UnicodeString& delims, const UnicodeString& s, int index) {
  return s.IsDelimiter(delims, index);
}

int LastDelimiter(const UnicodeString& delims, const UnicodeString& s) { return s.LastDelimiter(delims); }

bool IsValidIdent(const UnicodeString& ident, bool allowDots) {
  const std::u16string& t = ident.str();
  if (t.empty()) return false;
  // True where a new part has to begin, at the start and after each dot. "a.b1" is valid with dots
  // allowed, but "a.1" is not, since a part can't begin with a digit.
  bool partStart = true;
  for (size_t i = 0; i < t.size(); ++i) {
    const WideChar c = t[i];
    if (allowDots && c == u'.') {
      if (partStart) return false;  // leading dot or two in a row
      partStart = true;
      continue;
    }
    if (partStart ? !IdentStart(c) : !IdentPart(c)) return false;
    partStart = false;
  }
  return !partStart;  // no trailing dot
}

}  // namespace Sysutils

namespace Strutils {

// Converts between positions from 1 and the string's own from 0. Looking for "a" in "banana" from
// 3 starts at index 2, hits index 3 and returns 4.
int PosEx(const UnicodeString& sub, const UnicodeString& s, int offset) {
  if (sub.IsEmpty() || offset < 1 || offset > s.Length()) return 0;
  const size_t p = s.str().find(sub.str(), size_t(offset - 1));
  return p == std::u16string::npos ? 0 : int(p) + 1;
}

// An empty sub is not contained in any text, although StartsText and EndsText accept it.
bool ContainsText(const UnicodeString& text, const UnicodeString& sub) {
  // The length test also keeps hay.size() - m below from wrapping around, as both are unsigned.
  if (sub.IsEmpty() || sub.Length() > text.Length()) return false;
  // The text is folded as it is read, never copied.
  auto fold = [](char16_t c) { return c < 0x80 ? AsciiUpper(c) : Character::ToUpper(c); };
  // The needle is folded by the full map and must match what fold makes of the text. The two
  // agree, because below 0x80 the full map changes only a to z as well.
  const std::u16string needle = FoldUpper(sub.str());
  const std::u16string_view hay = text.view();
  const size_t m = needle.size();
  for (size_t i = 0, last = hay.size() - m; i <= last; ++i) {
    if (fold(hay[i]) != needle[0]) continue;
    // The first unit has already matched, so the comparison goes on with the second.
    size_t k = 1;
    while (k < m && fold(hay[i + k]) == needle[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

bool ContainsStr(const UnicodeString& text, const UnicodeString& sub) { return text.Pos(sub) > 0; }

bool StartsText(const UnicodeString& sub, const UnicodeString& text) {
  return sub.Length() <= text.Length() && FoldedEqual(text.view().substr(0, sub.str().size()), sub.view());
}

bool StartsStr(const UnicodeString& sub, const UnicodeString& text) { return text.view().starts_with(sub.view()); }

bool EndsText(const UnicodeString& sub, const UnicodeString& text) {
  // The length must be tested first; otherwise the subtraction in the next line would wrap around
  // for a sub longer than the text.
  return sub.Length() <= text.Length() &&
         FoldedEqual(text.view().substr(text.str().size() - sub.str().size()), sub.view());
}

bool EndsStr(const UnicodeString& sub, const UnicodeString& text) { return text.view().ends_with(sub.view()); }

bool AnsiStartsText(const UnicodeString& sub, const UnicodeString& text) { return StartsText(sub, text); }
bool AnsiEndsText(const UnicodeString& sub, const UnicodeString& text) { return EndsText(sub, text); }
bool AnsiStartsStr(const UnicodeString& sub, const UnicodeString& text) { return StartsStr(sub, text); }
bool AnsiEndsStr(const UnicodeString& sub, const UnicodeString& text) { return EndsStr(sub, text); }
bool AnsiContainsText(const UnicodeString& text, const UnicodeString& sub) { return ContainsText(text, sub); }

UnicodeString LeftStr(const UnicodeString& s, int count) { return s.SubString(1, count); }

// The start counts from 1: for "hello" and 2 it is 5 - 2 + 1 = 4, which gives "lo". The checks
// before it keep the start within the text.
UnicodeString RightStr(const UnicodeString& s, int count) {
  if (count <= 0) return UnicodeString();
  if (count >= s.Length()) return s;
  return s.SubString(s.Length() - count + 1, count);
}

UnicodeString MidStr(const UnicodeString& s, int start, int count) { return s.SubString(start, count); }

UnicodeString DupeString(const UnicodeString& s, int count) {
  std::u16string r;
  // A negative count converted to size_t would ask for an enormous buffer. It skips this step and
  // the loop, and the result is empty.
  if (count > 0) r.reserve(s.str().size() * size_t(count));
  for (int i = 0; i < count; ++i) r += s.str();
  return UnicodeString(std::move(r));
}

// Reversing by units also turns surrogate pairs round, so the loop puts each pair back in order.
// "a" followed by D83D DE00 first becomes DE00 D83D "a" and then D83D DE00 "a". Combining marks
// get no such care and end up in front of their letter.
UnicodeString ReverseString(const UnicodeString& s) {
  std::u16string r(s.str().rbegin(), s.str().rend());
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    if (r[i] >= 0xDC00 && r[i] <= 0xDFFF && r[i + 1] >= 0xD800 && r[i + 1] <= 0xDBFF) {
      std::swap(r[i], r[i + 1]);
      // Steps over the repaired pair, so that its second half is not tested as the start of
      // another.
      ++i;
    }
  }
  return UnicodeString(std::move(r));
}

}  // namespace Strutils

}  // namespace System
