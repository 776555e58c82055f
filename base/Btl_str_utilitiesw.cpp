/*
 * Searches, cuts, replaces, escapes and converts text. The algorithms are written once, as
 * templates over the string class, and instantiated for wide and 8-bit strings; the wide public
 * functions after them mostly forward to the wide instance. Positions are 1-based with 0 for "not
 * found", while the standard strings underneath count from 0, so the code converts between the two
 * at each border. Number conversions first bring the text to the decimal separator held in the
 * global FormatSettings, so their results depend on that setting. Functions that report through
 * reference parameters differ in what they leave there on failure, which callers rely on.
 */
#include "base/Btl_str_utilitiesw.h"

#include "base/Btl_str_cstringbuilder.h"
#include "base/Btl_str_stringlist.h"
#include "base/Utl_rawtext.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <string>
#include <type_traits>

namespace BTL {
namespace Detail {

namespace {

// The two overloads let a template uppercase a single character without knowing its width.
inline WideChar UpperChar(WideChar c) { return System::Character::ToUpper(c); }
inline char UpperChar(char c) { return System::Character::AnsiToUpper(c); }

template <class S>
S Upper(const S& s) {
  return System::Sysutils::AnsiUpperCase(s);
}

template <class Ch>
constexpr Ch C(char c) {
  // The step through unsigned char keeps a code above 127 from being sign-extended when it is
  // widened.
  return Ch(static_cast<unsigned char>(c));
}

}  // namespace

// Null text and the zero character both give 0, so the terminator is never reported as a find.
template <class S>
int StrOps<S>::CharPos(const Ch* text, Ch c) {
  if (!text || c == Ch(0)) return 0;
  const Ch* p = System::Sysutils::StrScan(text, c);
  return p ? int(p - text) + 1 : 0;
}

// Finds the first c that is not part of a doubled pair. Pairs are taken from the left: in "a&&b&c"
// the pair at 2 and 3 is skipped and the result is 5, and in "&&&" it is 3.
template <class S>
int StrOps<S>::PosN2(const S& text, Ch c) {
  const auto& s = text.str();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != c) continue;
    if (i + 1 < s.size() && s[i + 1] == c) {
      ++i;  // a doubled character is skipped as a whole
      continue;
    }
    return int(i) + 1;
  }
  return 0;
}

// A start below 1 is treated as 1. An empty search text is never found, unlike in the standard
// find used here, which would match it at once.
template <class S>
int StrOps<S>::Pos(const S& text, const S& sub, int start) {
  if (start < 1) start = 1;
  if (sub.IsEmpty() || start > text.Length()) return 0;
  size_t p = text.str().find(sub.str(), size_t(start - 1));
  return p == S::std_type::npos ? 0 : int(p) + 1;
}

// Uppercases both texts as a whole and then runs the ordinary search from the first character.
template <class S>
int StrOps<S>::PosIC(const S& text, const S& sub) {
  return Pos(Upper(text), Upper(sub), 1);
}

// The search runs backwards from endLimit, which is itself included. A negative or too large limit
// means the whole text, and a limit of 0 finds nothing.
template <class S>
int StrOps<S>::CharRPos(const S& text, Ch c, int endLimit) {
  if (endLimit < 0 || endLimit > text.Length()) endLimit = text.Length();
  for (int i = endLimit; i >= 1; --i)
    if (text.str()[size_t(i - 1)] == c) return i;
  return 0;
}

// Finds the last match that ends at or before endLimit.
template <class S>
int StrOps<S>::RPos(const S& text, const S& sub, int endLimit) {
  if (text.IsEmpty() || sub.IsEmpty()) return 0;
  if (endLimit < 0 || endLimit > text.Length()) endLimit = text.Length();
  // Without this test the subtraction below would go negative and turn into a huge unsigned
  // position.
  if (endLimit < sub.Length()) return 0;
  // rfind limits where a match starts, so the length of sub is taken off first. For "abcabc", "bc"
  // and limit 5 the start may be at most index 3; the match at index 4 is out, the one at index 1
  // gives 2.
  size_t p = text.str().rfind(sub.str(), size_t(endLimit - sub.Length()));
  return p == S::std_type::npos ? 0 : int(p) + 1;
}

template <class S>
int StrOps<S>::RIPos(const S& text, const S& sub, int endLimit) {
  S upper(text);
  // Converting character by character keeps the length, so the position found and endLimit fit the
  // original text.
  for (auto& c : upper.str()) c = UpperChar(c);
  return RPos(upper, Upper(sub), endLimit);
}

// One pass over the source: inserted text is not searched again, so newText may itself contain c.
template <class S>
S StrOps<S>::ExchangeAll(const S& text, Ch c, const S& newText) {
  const auto& s = text.str();
  if (s.find(c) == S::std_type::npos) return text;
  typename S::std_type r;
  r.reserve(s.size() + size_t(newText.Length()));
  for (Ch ch : s) {
    if (ch == c)
      r += newText.str();
    else
      r += ch;
  }
  return S(std::move(r));
}

// The length limit also applies when oldText was not found; a limit of 0 or less means none.
template <class S>
S StrOps<S>::Exchange1stSubStr(const S& text, const S& oldText, const S& newText, int maxLength) {
  S r(text);
  int p = text.Pos(oldText);
  if (p > 0) {
    r.Delete(p, oldText.Length());
    r.Insert(newText, p);
  }
  if (maxLength > 0 && maxLength < r.Length()) r.SetLength(maxLength);
  return r;
}

template <class S>
S StrOps<S>::CharReplace(const S& text, Ch c, Ch newChar) {
  S r(text);
  for (auto& ch : r.str())
    if (ch == c) ch = newChar;
  return r;
}

template <class S>
S StrOps<S>::DeleteChars(const S& text, Ch c) {
  typename S::std_type r;
  r.reserve(text.str().size());
  for (Ch ch : text.str())
    if (ch != c) r += ch;
  return S(std::move(r));
}

// Trimming handles both ends, the deletion handles spaces inside. A tab between two words
// therefore stays.
template <class S>
S StrOps<S>::ClearBlanks(const S& text) {
  return DeleteChars(text.Trim(), C<Ch>(' '));
}

// Turns \\n, \\r, \\t and the doubled backslash into the character they stand for, and with
// withQuotes also an escaped quote. An unknown sequence is copied unchanged, as is a backslash at
// the very end.
template <class S>
S StrOps<S>::ApplyEscapes(const S& text, bool withQuotes) {
  const auto& s = text.str();
  typename S::std_type r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    Ch c = s[i];
    if (c == C<Ch>('\\') && i + 1 < s.size()) {
      Ch n = s[i + 1];
      // Zero means that the pair is no known escape.
      Ch out = 0;
      if (n == C<Ch>('n'))
        out = C<Ch>('\n');
      else if (n == C<Ch>('r'))
        out = C<Ch>('\r');
      else if (n == C<Ch>('t'))
        out = C<Ch>('\t');
      else if (n == C<Ch>('\\'))
        out = C<Ch>('\\');
      else if (withQuotes && (n == C<Ch>('\'') || n == C<Ch>('"')))
        out = n;
      if (out != Ch(0)) {
        // Both characters are consumed together. A doubled backslash followed by n thus gives a
        // backslash and the letter n, not a line feed.
        r += out;
        ++i;
        continue;
      }
    }
    r += c;
  }
  return S(std::move(r));
}

// Counterpart of ApplyEscapes: called with the same withQuotes, that function restores the
// original text. The backslash itself must be doubled, or a backslash followed by n in the source
// would come back as a line feed.
template <class S>
S StrOps<S>::InsertEscapes(const S& text, bool withQuotes) {
  const auto& s = text.str();
  typename S::std_type r;
  r.reserve(s.size() + s.size() / 8 + 2);
  for (Ch c : s) {
    switch (static_cast<unsigned>(c)) {
      case '\\':
        r += C<Ch>('\\');
        r += C<Ch>('\\');
        break;
      case '\n':
        r += C<Ch>('\\');
        r += C<Ch>('n');
        break;
      case '\r':
        r += C<Ch>('\\');
        r += C<Ch>('r');
        break;
      case '\t':
        r += C<Ch>('\\');
        r += C<Ch>('t');
        break;
      case '\'':
      case '"':
        // Without withQuotes the quote is written bare, since the reading side would not undo the
        // backslash.
        if (withQuotes) r += C<Ch>('\\');
        r += c;
        break;
      default:
        r += c;
    }
  }
  return S(std::move(r));
}

// Doubles the apostrophes, so "it's" becomes "it''s". The enclosing apostrophes are left to the
// caller.
template <class S>
S StrOps<S>::SQLValueDelim(const S& text) {
  return ExchangeAll(text, C<Ch>('\''), S(typename S::std_type(2, C<Ch>('\''))));
}

template <class S>
bool StrOps<S>::IsQuotedStr(const S& text, Ch quote) {
  const auto& s = text.str();
  // Two characters are the minimum; otherwise a lone quote would count as opening and closing at
  // once.
  return s.size() > 1 && s.front() == quote && s.back() == quote;
}

// Each end is stripped on its own, so a text with a quote on one side loses that one. Doubled
// quotes inside are not reduced.
template <class S>
S StrOps<S>::ExtractQuotedStr(const S& text, Ch quote) {
  typename S::std_type s = text.str();
  if (!s.empty() && s.front() == quote) s.erase(0, 1);
  // Tested for emptiness again, because a text that was a single quote is empty by now.
  if (!s.empty() && s.back() == quote) s.pop_back();
  return S(std::move(s));
}

// Encloses the text and doubles the quotes inside it, so that a reader can tell them from the
// closing one.
template <class S>
S StrOps<S>::QuotedStr(const S& text, Ch quote) {
  typename S::std_type r(1, quote);
  for (Ch c : text.str()) {
    r += c;
    if (c == quote) r += c;
  }
  r += quote;
  return S(std::move(r));
}

// Changes text in place and returns a copy of it. The separator depends on text alone: the first
// addition gets none, while an empty addition to a filled text still brings one.
template <class S>
S StrOps<S>::AddString(S& text, const S& added, const S& separator) {
  if (text.IsEmpty())
    text = added;
  else
    text += separator + added;
  return text;
}

template <class S>
void StrOps<S>::Exchange1stSubStrs(System::Classes::TStrings* list, const S& oldText, const S& newText,
                                   int maxLength) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i)
    list->SetStrings(i, UnicodeString(Exchange1stSubStr(S(list->Strings(i)), oldText, newText, maxLength)));
}

// Joins without quoting, so an item containing the separator can't be told from two items. A null
// list gives an empty text.
template <class S>
S StrOps<S>::GetDelimitedText(System::Classes::TStrings* list, const S& separator) {
  S r;
  if (!list) return r;
  for (int i = 0; i < list->Count(); ++i) {
    if (i > 0) r += separator;
    r += S(list->Strings(i));
  }
  return r;
}

// Joins like GetDelimitedText but quotes items where needed: with semicolon and double quote, the
// items a;b and c become "a;b";c.
template <class S>
S StrOps<S>::GetDelimitedTextEx(System::Classes::TStrings* list, Ch delimiter, Ch quote) {
  S r;
  if (!list) return r;
  for (int i = 0; i < list->Count(); ++i) {
    if (i > 0) r += delimiter;
    S item(list->Strings(i));
    // Quoted when a reader would split it or take its quotes for its own.
    const typename S::std_type special{delimiter, Ch('\r'), Ch('\n')};
    // A quote further inside an unquoted item is harmless to this form; a quote in first place
    // would be read as an opening one.
    if (item.str().find_first_of(special) != S::std_type::npos || (!item.IsEmpty() && item.str()[0] == quote))
      r += QuotedStr(item, quote);
    else
      r += item;
  }
  return r;
}

template <class S>
S StrOps<S>::LeftSubStringUntil(const S& text, Ch c) {
  size_t p = text.str().find(c);
  return p == S::std_type::npos ? text : S(text.str().substr(0, p));
}

// For "abcdef" and 2 the part starts at 6 - 2 + 1 = 5 and is "ef". A count of 0 or less gives an
// empty text.
template <class S>
S StrOps<S>::RightSubString(const S& text, int count) {
  if (count >= text.Length()) return text;
  if (count <= 0) return S();
  return text.SubString(text.Length() - count + 1, count);
}

template <class S>
S StrOps<S>::RightSubStringAt(const S& text, int position) {
  if (position <= 0) return text;
  // The full length is more than what is left from the position, and SubString cuts it to the end.
  return text.SubString(position, text.Length());
}

// Works in place and returns the same object, so calls can be chained. A count of 0 or less
// changes nothing.
template <class S>
S& StrOps<S>::DeleteRight(S& text, int count) {
  if (count >= text.Length())
    text = S();
  else if (count > 0)
    text.SetLength(text.Length() - count);
  return text;
}

// The character at position goes as well: "abcdef" with 3 leaves "ab". A position past the end
// changes nothing, one below 1 empties the text.
template <class S>
S& StrOps<S>::DeleteRightAt(S& text, int position) {
  if (position <= 0)
    text = S();
  else if (position <= text.Length())
    text.SetLength(position - 1);
  return text;
}

// Takes the text up to the first closing character, without regard to nesting. A missing delimiter
// and an empty part both give an empty text.
template <class S>
S StrOps<S>::DelimSubString2(const S& text, Ch opening, Ch closing, int start) {
  if (start < 1) start = 1;
  const auto& s = text.str();
  if (size_t(start) > s.size()) return S();
  size_t o = s.find(opening, size_t(start - 1));
  if (o == S::std_type::npos) return S();
  // Searching behind the opening character allows the same character to be used for both ends.
  size_t c = s.find(closing, o + 1);
  if (c == S::std_type::npos) return S();
  return S(s.substr(o + 1, c - o - 1));
}

// Cuts the part before the delimiter off text and removes the delimiter with it: "a.b.c" returns
// "a" and leaves "b.c". Without a delimiter the call either hands over the whole rest and empties
// text, which ends a caller's loop, or leaves text alone and returns nothing.
template <class S>
S StrOps<S>::ConsumeLeftSubString(S& text, const S& delimiter, bool wholeIfMissing) {
  int p = text.Pos(delimiter);
  if (p == 0) {
    if (!wholeIfMissing) return S();
    S r(text);
    text = S();
    return r;
  }
  S r = text.SubString(1, p - 1);
  text.Delete(1, p - 1 + delimiter.Length());
  return r;
}

template <class S>
void StrOps<S>::GetSubStrings(const S& text, const S& delimiter, S& left, S& right) {
  int p = text.Pos(delimiter);
  if (p == 0) {
    // The copy comes before right is cleared, so text may be the same object as right.
    left = text;
    right = S();
    return;
  }
  S l = text.SubString(1, p - 1);  // text may be left or right
  // Assigned before left, since text may be the object behind left and is still read here.
  right = text.SubString(p + delimiter.Length(), text.Length());
  left = l;
}

// Reads a delimited part at or after position, and moves position behind it. With skipBlanks the
// opening character must come right after the blanks; without it, the search runs forward to the
// next one. Nested pairs stay in the content: "(a(b)c)" from 1 gives "a(b)c" and position 8.
template <class S>
S StrOps<S>::GetSubString(const S& text, int& position, bool skipBlanks, Ch opening, Ch closing, Ch escape) {
  const int len = text.Length();
  if (position < 1) position = 1;
  const auto& s = text.str();
  auto at = [&](int i) { return s[size_t(i - 1)]; };
  // Compared as unsigned, so that 8-bit characters above 127 are not negative and taken for
  // blanks.
  auto code = [](Ch c) { return unsigned(std::make_unsigned_t<Ch>(c)); };

  int p = position;
  if (skipBlanks) {
    const int from = p;
    while (p <= len && code(at(p)) >= 1 && code(at(p)) <= 32) ++p;
    // When the opening character is itself a blank, the loop above has run past it, so one step
    // back puts p on it again.
    if (code(opening) <= 32 && p > from) --p;  // the last blank skipped is the opening
  } else {
    while (p <= len && at(p) != opening) ++p;
  }
  // Set before the test, so a caller learns where the search stopped even when no part begins
  // there.
  position = p;
  if (p > len || at(p) != opening) return S();

  typename S::std_type content;
  int i = p + 1;
  int depth = 1;
  bool closed = false;
  while (i <= len) {
    const Ch c = at(i);
    // The character after an escape is copied without being tested, so it can be a delimiter. An
    // escape in last place has nothing to protect and counts as an ordinary character.
    if (escape != Ch(0) && c == escape && i < len) {
      content += at(i + 1);
      i += 2;
      continue;
    }
    if (c == closing) {
      // With identical delimiters there is no nesting and the first one closes. Otherwise only the
      // closing character that brings the depth to 0 ends the part, and inner ones fall through
      // into the content.
      if (opening == closing || --depth == 0) {
        closed = true;
        break;
      }
    } else if (c == opening) {
      ++depth;
    }
    content += c;
    ++i;
  }
  // Just after the closing character; past the end when the part was not closed.
  position = closed ? i + 1 : len + 2;
  // An unclosed part delivers nothing of what was collected. Its position, len + 2, differs from
  // the len + 1 left by a part closed at the very end.
  return closed ? S(std::move(content)) : S();
}

// Empties the outermost parts but keeps their delimiters: "a(b(c)d)e" becomes "a()e". A closing
// character without an opening one is ordinary text.
template <class S>
S StrOps<S>::DeleteSubStrings(const S& text, Ch opening, Ch closing) {
  typename S::std_type r;
  int depth = 0;
  for (Ch c : text.str()) {
    if (c == opening) {
      if (depth++ == 0) r += c;
    } else if (c == closing && depth > 0) {
      if (--depth == 0) r += c;
    } else if (depth == 0) {
      r += c;
    }
  }
  return S(std::move(r));
}

namespace {
// The word tables of the text type, fetched once.
template <class Ch>
bool CanStartWord(Ch c) {
  // The static belongs to one instance of the template, so wide and 8-bit characters each keep
  // their own table.
  static const bool* table = std::is_same_v<Ch, WideChar> ? UTL::GetWordCharsW() : UTL::GetWordCharsA();
  const unsigned code = unsigned(std::make_unsigned_t<Ch>(c));
  // The tables cover 256 codes; the limit is tested first, and wider characters are not word
  // characters.
  return code < 256 && table[code];
}
template <class Ch>
bool CanContinueWord(Ch c) {
  static const bool* table = std::is_same_v<Ch, WideChar> ? UTL::GetWordChars2W() : UTL::GetWordChars2A();
  const unsigned code = unsigned(std::make_unsigned_t<Ch>(c));
  return code < 256 && table[code];
}
}  // namespace

// Finds the next marker and returns it together with the word behind it. position ends up behind
// the word, or on the last character when the word reaches the end of the text. If the character
// after the marker can't start a word, the result is empty and position stays there, so a later
// call goes on from it.
template <class S>
S StrOps<S>::GetWord(const S& text, int& position, Ch marker) {
  const int len = text.Length();
  if (position < 1) position = 1;
  if (position > len) return S();
  const auto& s = text.str();
  auto at = [&](int i) { return s[size_t(i - 1)]; };
  int& p = position;
  while (p < len && at(p) != marker) ++p;
  if (at(p) != marker || p == len) return S();
  const int start = p++;
  if (!CanStartWord(at(p))) return S();
  while (p < len && CanContinueWord(at(p))) ++p;
  // The loop stops at the last character without testing it, so that one is judged here.
  const int end = p == len && CanContinueWord(at(p)) ? len : p - 1;
  return text.SubString(start, end - start + 1);
}

// A command counts only if no word character follows, so that a short command is not found at the
// beginning of a longer one. The first occurrence decides; later ones are not looked at.
template <class S>
int StrOps<S>::GetCommandPosition(const S& text, const S& command) {
  const int p = text.Pos(command);
  if (p == 0) return 0;
  const int next = p + command.Length();
  if (next <= text.Length() && CanContinueWord(text.str()[size_t(next - 1)])) return 0;
  return p;
}

// Both out values are set on each path: found is 0 without the command, and after then is 0 too.
// Otherwise after ends where GetSubString stopped, so after - found is the length of command,
// blanks and parameter together.
template <class S>
S StrOps<S>::CommandParameter(const S& text, const S& command, Ch opening, Ch closing, Ch escape, int& found,
                              int& after) {
  found = GetCommandPosition(text, command);
  after = 0;
  if (found == 0) return S();
  after = found + command.Length();
  return GetSubString(text, after, true, opening, closing, escape);
}

// Pads up to width on the chosen side; a text that is already longer is never shortened.
template <class S>
S StrOps<S>::FillString(const S& text, int width, Ch c, bool left) {
  if (text.Length() >= width) return text;
  S pad = S::StringOfChar(c, width - text.Length());
  return left ? pad + text : text + pad;
}

template <class S>
S StrOps<S>::ConcatenateStrings(const S& first, const S& second, int maxLength, const S& ellipsis) {
  if (first.Length() + second.Length() <= maxLength) return first + second;
  // The second text is kept whole and the first one pays for the room. "abcdefgh" and "xyz" with
  // limit 9 and "..." leave 9 - 3 - 3 = 3 characters, giving "abc...xyz".
  const int keep = maxLength - ellipsis.Length() - second.Length();
  // Nothing of the first text fits; ellipsis and second text are returned in full, even if they
  // exceed the limit.
  if (keep <= 0) return ellipsis + second;
  return first.SubString(1, keep) + ellipsis + second;
}

// Removes characters up to code 32 from the end, the zero character included, and leaves the front
// alone.
template <class S>
void StrOps<S>::TrimEnd(S& text) {
  auto& s = text.str();
  size_t n = s.size();
  while (n > 0 && unsigned(std::make_unsigned_t<Ch>(s[n - 1])) <= 32) --n;
  s.resize(n);
}

// The suffix is added after cutting, so a shortened text has length plus the suffix's characters.
// The result tells whether anything was cut.
template <class S>
bool StrOps<S>::ReduceLength(S& text, int length, const S& suffix) {
  if (length < 0 || length >= text.Length()) return false;
  text.SetLength(length);
  text += suffix;
  return true;
}

namespace {
// Plain range tests make the answer independent of locale and character width.
template <class Ch>
bool IsAsciiLetter(Ch c) {
  return (c >= Ch('a') && c <= Ch('z')) || (c >= Ch('A') && c <= Ch('Z'));
}
template <class Ch>
bool IsAsciiDigit(Ch c) {
  return c >= Ch('0') && c <= Ch('9');
}
}  // namespace

// Keeps ASCII letters, digits and underscores. Other characters are replaced, or deleted when
// replacement is zero: "1a-b" gives "_a_b" with an underscore and "ab" with zero.
template <class S>
S StrOps<S>::TransformToValidIdent(const S& text, Ch replacement) {
  typename S::std_type s = text.str();
  // Needed before the loop, whose start value size - 1 would wrap around for an empty text.
  if (s.empty()) return text;
  // Runs from the back, so that erasing a character does not move those still to be visited. The
  // first character has stricter rules and is handled afterwards.
  for (size_t i = s.size() - 1; i >= 1; --i) {
    const Ch c = s[i];
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == Ch('_')) continue;
    if (replacement == Ch(0))
      s.erase(i, 1);
    else
      s[i] = replacement;
  }
  // The first character may not be a digit; deleting one brings the next into first place.
  while (!s.empty() && !IsAsciiLetter(s[0]) && s[0] != Ch('_')) {
    if (replacement == Ch(0)) {
      s.erase(0, 1);
    } else {
      s[0] = replacement;
      // Leaves the loop at once: the condition would now test the replacement, and one that is no
      // letter or underscore would never satisfy it.
      break;
    }
  }
  return S(std::move(s));
}

template <class S>
S StrOps<S>::TransformToValidIdent(const S& text, Ch replacement, const S& prefix) {
  S r = TransformToValidIdent(text, replacement);
  // The counter advances only when nothing usable was left, so successive empty results get
  // different names.
  if (r.IsEmpty()) r = prefix + S(++identCounter_);
  return r;
}

// Returns the position of the first single marker in the original caption. Doubled pairs are cut
// out of a copy and their length is added back: "A&&B&C" shrinks to "AB&C", where the marker is at
// 3, and 3 + 2 = 5. A marker in last place marks nothing.
template <class S>
int StrOps<S>::ShortCutPos(const S& caption, Ch marker) {
  typename S::std_type rest = caption.str();
  int removed = 0;
  for (;;) {
    size_t p = rest.find(marker);
    if (p == S::std_type::npos) return 0;
    if (p + 1 < rest.size() && rest[p + 1] != marker) return int(p) + 1 + removed;
    rest.erase(p, 2);  // doubled, or the last character
    removed += 2;
  }
}

// Removes the single markers and keeps doubled ones: "A&&B&C" becomes "A&&BC". Each round shortens
// the text, so the loop ends.
template <class S>
S StrOps<S>::ClearShortCut(const S& caption, Ch marker) {
  S r(caption);
  for (int p = PosN2(r, marker); p > 0; p = PosN2(r, marker)) r.Delete(p, 1);
  return r;
}

template <class S>
int StrOps<S>::CountChar(const Ch* text, Ch c) {
  // The zero character ends the text and can't be counted in it.
  if (!text || c == Ch(0)) return 0;
  int n = 0;
  for (; *text; ++text)
    if (*text == c) ++n;
  return n;
}

// One ASCII letter is enough; digits, signs and letters outside ASCII do not count.
template <class S>
bool StrOps<S>::IsText(const S& text) {
  for (Ch c : text.str())
    if (IsAsciiLetter(c)) return true;
  return false;
}

namespace {
inline bool IsSpaceChar(WideChar c) { return System::iswspace(c) != 0; }
inline bool IsSpaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The leading integer after white space; false without digits or when it does not fit T.
template <class T, class Ch>
bool ReadLeadingInt(const std::basic_string<Ch>& s, T& value) {
  size_t i = 0;
  while (i < s.size() && IsSpaceChar(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == Ch('+') || s[i] == Ch('-'))) {
    negative = s[i] == Ch('-');
    ++i;
  }
  // At least one digit must follow the sign directly, so "+" and "- 3" are refused.
  if (i >= s.size() || !IsAsciiDigit(s[i])) return false;
  using U = std::make_unsigned_t<T>;
  // The negative range reaches one further than the positive one, which lets the smallest value of
  // T be read.
  const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
  U v = 0;
  // Ends at the first character that is no digit, and the rest is ignored: "12abc" gives 12.
  for (; i < s.size() && IsAsciiDigit(s[i]); ++i) {
    const U d = U(s[i] - Ch('0'));
    // Tests before multiplying, so v never overflows. For int, 214748364 followed by 8 is refused,
    // as (2147483647 - 8) / 10 is 214748363; with a minus sign the limit is one higher and it
    // passes.
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  // Negated as unsigned, because the magnitude of the smallest value has no positive counterpart
  // in T.
  value = negative ? T(U(0) - v) : T(v);
  return true;
}
}  // namespace

// The type of value selects the range, here that of int. On failure value keeps what it had.
template <class S>
bool StrOps<S>::LenientInt(const S& text, int& value) {
  return ReadLeadingInt(text.str(), value);
}

template <class S>
bool StrOps<S>::LenientInt64(const S& text, int64_t& value) {
  return ReadLeadingInt(text.str(), value);
}

// Reads the leading hexadecimal digits, with or without 0x, and ignores what follows. The result
// is the 32-bit pattern taken as int, so "ffffffff" gives -1.
template <class S>
bool StrOps<S>::HexToInt(const S& text, int& value) {
  const S t = text.TrimLeft();
  unsigned v = 0;
  int n;
  // Decided at compile time, since the branch for the other character width would not compile.
  if constexpr (std::is_same_v<Ch, WideChar>)
    n = System::swscanf(t.c_str(), u"%x", &v);
  else
    n = System::sscanf(t.c_str(), "%x", &v);
  if (n != 1) return false;
  value = int(v);
  return true;
}

template <class S>
S StrOps<S>::SetDecimalSeparator(const S& text, Ch separator) {
  S r(text);
  auto& s = r.str();
  // A point is preferred and a comma is tried only without one. Just the first occurrence changes,
  // so "1,234.5" keeps its comma.
  size_t p = s.find(Ch('.'));
  if (p == S::std_type::npos) p = s.find(Ch(','));
  if (p != S::std_type::npos) s[p] = separator;
  return r;
}

// Brings a decimal number to a short form with digits on both sides of the separator: with a
// point, "007.500" loses its leading zeros to "7.500" and its trailing ones to "7.5".
template <class S>
S StrOps<S>::TrimFloat(const S& text, Ch separator) {
  typename S::std_type s = SetDecimalSeparator(text, separator).Trim().str();
  // Without a separator there are no decimals to trim, and leading zeros stay too: "007" is
  // returned as it is.
  if (s.find(separator) == S::std_type::npos) return S(std::move(s));
  while (s.size() > 1 && s[0] == Ch('0') && s[1] != separator) s.erase(0, 1);
  // Zeros of an exponent are digits of the exponent, not trailing decimals.
  const typename S::std_type exponent{Ch('E'), Ch('e')};
  if (s.find_first_of(exponent) == S::std_type::npos) {
    while (s.size() > 1 && s.back() == Ch('0') && s[s.size() - 2] != separator) s.pop_back();
  }
  // Completes a bare side with a zero: ".5" becomes "0.5", and the next line turns "5." into
  // "5.0".
  if (!s.empty() && s.front() == separator) s.insert(s.begin(), Ch('0'));
  if (!s.empty() && s.back() == separator) s += Ch('0');
  return S(std::move(s));
}

// Counts characters of the trimmed text: precision is its length without the separator, digits is
// what lies behind it. "12.25" gives 4 and 2. A sign or an exponent is counted along.
template <class S>
void StrOps<S>::GetFloatFormat(const S& text, Ch separator, int& precision, int& digits) {
  const S t = TrimFloat(text, separator);
  const size_t p = t.str().find(separator);
  precision = t.Length() - (p != S::std_type::npos && t.Length() > 1 ? 1 : 0);
  digits = p == S::std_type::npos ? 0 : t.Length() - int(p + 1);
}

// Returns the first character after leading blanks unless the number starts there; zero stands for
// "no prefix". A minus sign counts as a prefix.
template <class S>
typename StrOps<S>::Ch StrOps<S>::GetPrefix(const S& text, Ch separator) {
  const S t = text.TrimLeft();
  if (t.IsEmpty()) return Ch(0);
  const Ch c = t.str()[0];
  return IsAsciiDigit(c) || c == separator ? Ch(0) : c;
}

// Drops everything before the first digit or separator, a minus sign included. A text without
// either becomes empty.
template <class S>
S StrOps<S>::ClearPrefix(const S& text, Ch separator) {
  typename S::std_type s = text.TrimLeft().str();
  size_t i = 0;
  while (i < s.size() && !IsAsciiDigit(s[i]) && s[i] != separator) ++i;
  return S(s.substr(i));
}

template <class S>
S StrOps<S>::FillNumberLeft(int number, int largest) {
  int width = 0;
  // Counts the decimal digits of largest. Zero and negative values give width 0 and so no padding.
  for (int64_t v = largest; v > 0; v /= 10) ++width;
  // Formed in 64 bits, because the smallest int has no positive counterpart in 32.
  const int64_t magnitude = number < 0 ? -int64_t(number) : int64_t(number);
  S digits = FillString(S(static_cast<long long>(magnitude)), width, Ch('0'), true);
  // The sign goes in front of the padded digits and is not part of the width: -5 with largest 100
  // gives "-005".
  return number < 0 ? S(Ch('-')) + digits : digits;
}

// Tries an integer, then a floating-point number, and falls back to the text.
template <class S>
System::Variant StrOps<S>::GetVariant(const S& text) {
  const S t = text.Trim();
  const auto& s = t.str();
  size_t i = !s.empty() && (s[0] == Ch('+') || s[0] == Ch('-')) ? 1 : 0;
  bool digits = i < s.size();
  // All characters after the sign must be digits; LenientInt64 alone would accept "12abc" as 12.
  for (size_t k = i; k < s.size(); ++k) digits = digits && IsAsciiDigit(s[k]);
  int64_t v;
  if (digits && LenientInt64(t, v)) return System::Variant(static_cast<long long>(v));
  double d;
  // Integers beyond 64 bits arrive here as well and become a double.
  if (BTL::ToDouble(UnicodeString(t), d)) return System::Variant(d);
  // Stores the text as given, not the trimmed copy used for the tests.
  return System::Variant(text);
}

template <class S>
S StrOps<S>::ToHex(const void* data, int count) {
  static const char digits[] = "0123456789abcdef";
  if (!data || count <= 0) return S();
  const auto* p = static_cast<const unsigned char*>(data);
  typename S::std_type r;
  r.reserve(size_t(count) * 2);
  for (int i = 0; i < count; ++i) {
    // The high half of the byte comes first, so 0xAB is written as "ab".
    r += Ch(digits[p[i] >> 4]);
    r += Ch(digits[p[i] & 15]);
  }
  return S(std::move(r));
}

// Returns the number of text characters considered, not of bytes written. Characters that are no
// hexadecimal digits count as 0.
template <class S>
int StrOps<S>::FromHex(const S& text, void* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  auto value = [](Ch c) -> unsigned {
    if (c >= Ch('0') && c <= Ch('9')) return unsigned(c - Ch('0'));
    if (c >= Ch('a') && c <= Ch('f')) return unsigned(c - Ch('a')) + 10;
    if (c >= Ch('A') && c <= Ch('F')) return unsigned(c - Ch('A')) + 10;
    return 0;
  };
  const auto& s = text.str();
  // Doubled in 64 bits, so a large size does not overflow an int.
  const int n = int(std::min<int64_t>(text.Length(), int64_t(size) * 2));
  auto* out = static_cast<unsigned char*>(buffer);
  // Needs a complete pair. An odd last digit is part of the returned count but gives no byte.
  for (int i = 0; i + 1 < n; i += 2) out[i / 2] = static_cast<unsigned char>(16 * value(s[size_t(i)]) + value(s[size_t(i + 1)]));
  return n;
}

// Writes bytes as printable text. A byte below 32 becomes the marker 1 and the character b + 33,
// so a tab, 9, turns into 1 and 42. Byte 1 is below 32 and escaped too, which leaves the marker
// unambiguous.
template <class S>
S StrOps<S>::ToEscaped(const AnsiString& bytes) {
  typename S::std_type r;
  // Room for the worst case, in which each byte needs two characters; the surplus is given back at
  // the end.
  r.reserve(bytes.str().size() * 2);
  for (char ch : bytes.str()) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b < 32) {
      r += Ch(1);
      r += Ch(b + 33);
    } else {
      r += Ch(b);
    }
  }
  r.shrink_to_fit();
  return S(std::move(r));
}

template <class S>
AnsiString StrOps<S>::FromEscaped(const S& text) {
  const auto& s = text.str();
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned code = unsigned(std::make_unsigned_t<Ch>(s[i]));
    if (code == 1) {
      if (i + 1 >= s.size()) break;  // a marker without its character
      // Steps to the character behind the marker and undoes the shift: 42 - 33 = 9.
      r += char(static_cast<unsigned char>(unsigned(std::make_unsigned_t<Ch>(s[++i])) - 33));
    } else {
      r += char(static_cast<unsigned char>(code));
    }
  }
  return AnsiString(std::move(r));
}

// The template bodies stand in this source file, so other sources can link to them only through
// the explicit instantiations here and below.
template struct StrOps<UnicodeString>;

// Always throws, so callers need no code for the time after it. The text is quoted in the message,
// which makes blanks in it visible.
void ThrowInt64Error(const UnicodeString& text) {
  CStringBuilder msg;
  msg << "'" << text << "' to int64 conversion error";
  throw System::Sysutils::EVariantError(msg.ToString());
}
template struct StrOps<AnsiString>;

}  // namespace Detail

using W = Detail::StrOps<UnicodeString>;

// ---------------------------------------------------------------------------
int CharPos(const WideChar* text, WideChar c) { return W::CharPos(text, c); }
// Searches by length rather than up to a terminator, unlike CharPos, so a zero character can be
// found.
int Pos(const UnicodeString& text, WideChar c) {
  size_t p = text.str().find(c);
  return p == std::u16string::npos ? 0 : int(p) + 1;
}
int Pos_N2(const UnicodeString& text, WideChar c) { return W::PosN2(text, c); }
int Pos(const UnicodeString& text, const UnicodeString& sub, int start) { return W::Pos(text, sub, start); }
int PosIC(const UnicodeString& text, const UnicodeString& sub) { return W::PosIC(text, sub); }
int CharRPos(const UnicodeString& text, WideChar c, int endLimit) { return W::CharRPos(text, c, endLimit); }
int RPos(const UnicodeString& text, const UnicodeString& sub, int endLimit) { return W::RPos(text, sub, endLimit); }
int RIPos(const UnicodeString& text, const UnicodeString& sub, int endLimit) {
  return W::RIPos(text, sub, endLimit);
}

// Tests for sub exactly at position. Both limits are checked first, because compare throws for a
// start beyond the end.
bool BeginsWith(const UnicodeString& text, const UnicodeString& sub, int position) {
  if (position < 1 || text.Length() - position + 1 < sub.Length()) return false;
  return text.str().compare(size_t(position - 1), size_t(sub.Length()), sub.str()) == 0;
}

namespace {
// Turns the last match into an answer about the end: "abcabc" and "bc" give p = 5, and 5 + 2 - 1 =
// 6 is the text's length. The start position is returned rather than a plain yes.
int EndingAt(int p, const UnicodeString& text, const UnicodeString& sub) {
  return p > 0 && p + sub.Length() - 1 == text.Length() ? p : 0;
}
}  // namespace

int EndsWith(const UnicodeString& text, const UnicodeString& sub) { return EndingAt(RPos(text, sub), text, sub); }
int IEndsWith(const UnicodeString& text, const UnicodeString& sub) { return EndingAt(RIPos(text, sub), text, sub); }
WideChar CharUpperW(WideChar c) { return System::Character::ToUpper(c); }

// ---------------------------------------------------------------------------
UnicodeString ExchangeAll(const UnicodeString& text, const UnicodeString& oldText, const UnicodeString& newText) {
  // Only the replace-all flag is given, so upper and lower case are distinguished.
  return System::Sysutils::StringReplace(text, oldText, newText, System::Sysutils::rfReplaceAll);
}

UnicodeString ExchangeAll(const UnicodeString& text, WideChar c, const UnicodeString& newText) {
  return W::ExchangeAll(text, c, newText);
}

// Replaces outside quoted parts only. With the apostrophe as quote character, replacing a by b
// turns a 'a' a into b 'a' b.
UnicodeString ExchangeAll(const UnicodeString& text, const UnicodeString& oldText, const UnicodeString& newText,
                          const UnicodeString& quoteChars) {
  // An empty oldText would match at each position without moving i on, and the loop would not end.
  if (oldText.IsEmpty()) return text;
  const auto& s = text.str();
  std::u16string r;
  r.reserve(s.size());
  WideChar open = 0;
  bool quoted = false;
  for (int i = 1; i <= text.Length();) {
    WideChar c = s[size_t(i - 1)];
    if (quoted) {
      r += c;
      // Only the character that opened the part closes it; other quote characters inside are
      // ordinary text.
      if (c == open) quoted = false;
      ++i;
    } else if (System::Sysutils::IsDelimiter(quoteChars, text, i)) {
      r += c;
      open = c;
      quoted = true;
      ++i;
    } else if (BeginsWith(text, oldText, i)) {
      r += newText.str();
      // Continues behind the replaced text in the source, so the replacement itself is never
      // searched.
      i += oldText.Length();
    } else {
      r += c;
      ++i;
    }
  }
  return UnicodeString(std::move(r));
}

UnicodeString Exchange1stSubStr(const UnicodeString& text, const UnicodeString& oldText,
                                const UnicodeString& newText, int maxLength) {
  return W::Exchange1stSubStr(text, oldText, newText, maxLength);
}

UnicodeString Exchange1stSubStrIC(const UnicodeString& text, const UnicodeString& oldText,
                                  const UnicodeString& newText, int maxLength) {
  UnicodeString r(text);
  // The lowercased copies are used for the search alone; the change is made in the original, which
  // keeps its case. An empty oldText replaces nothing, but the length limit still applies.
  int p = oldText.IsEmpty() ? 0 : System::Sysutils::AnsiLowerCase(text).Pos(System::Sysutils::AnsiLowerCase(oldText));
  if (p > 0) {
    r.Delete(p, oldText.Length());
    r.Insert(newText, p);
  }
  if (maxLength > 0 && maxLength < r.Length()) r.SetLength(maxLength);
  return r;
}

void Exchange1stSubStrs(System::Classes::TStrings* list, const UnicodeString& oldText,
                        const UnicodeString& newText, int maxLength) {
  W::Exchange1stSubStrs(list, oldText, newText, maxLength);
}

UnicodeString CharReplace(const UnicodeString& text, WideChar c, WideChar newChar) {
  return W::CharReplace(text, c, newChar);
}
UnicodeString DeleteChars(const UnicodeString& text, WideChar c) { return W::DeleteChars(text, c); }
UnicodeString ClearBlanks(const UnicodeString& text) { return W::ClearBlanks(text); }

// Changes text itself and returns a copy of the result.
UnicodeString Delete1stSubString(UnicodeString& text, const UnicodeString& sub) {
  int p = text.Pos(sub);
  if (p > 0) text.Delete(p, sub.Length());
  return text;
}

UnicodeString DelDelimitedSubStrings(const UnicodeString& text, const UnicodeString& opening,
                                     const UnicodeString& closing, const UnicodeString& quoteChars) {
  const auto& s = text.str();
  std::u16string r;
  r.reserve(s.size());
  int depth = 0;
  WideChar open = 0;
  bool quoted = false;
  for (int i = 1; i <= text.Length();) {
    WideChar c = s[size_t(i - 1)];
    if (quoted) {
      // Quotes are followed inside a removed part too, so a closing delimiter within them does not
      // end the part.
      if (c == open) quoted = false;
      if (depth == 0) r += c;
      ++i;
    } else if (System::Sysutils::IsDelimiter(quoteChars, text, i)) {
      open = c;
      quoted = true;
      if (depth == 0) r += c;
      ++i;
    } else if (!opening.IsEmpty() && BeginsWith(text, opening, i)) {
      // Counts levels instead of setting a flag, so text is copied again only after the outermost
      // part has closed.
      ++depth;
      i += opening.Length();
    } else if (depth > 0 && !closing.IsEmpty() && BeginsWith(text, closing, i)) {
      --depth;
      i += closing.Length();
    } else {
      if (depth == 0) r += c;
      ++i;
    }
  }
  return UnicodeString(std::move(r));
}

// ---------------------------------------------------------------------------
UnicodeString ApplyEscapeSequences(const UnicodeString& text) { return W::ApplyEscapes(text, false); }
// The variants ending in 2 also handle escaped quotes. A text must go through the pair with the
// same ending to come back unchanged.
UnicodeString ApplyEscapeSequences2(const UnicodeString& text) { return W::ApplyEscapes(text, true); }
UnicodeString InsertEscapeSequences(const UnicodeString& text) { return W::InsertEscapes(text, false); }
UnicodeString InsertEscapeSequences2(const UnicodeString& text) { return W::InsertEscapes(text, true); }
UnicodeString SQLValueDelim(const UnicodeString& text) { return W::SQLValueDelim(text); }

// Returns the token at position and moves position to its first character, past blanks but not
// past the token. To go on, the caller adds the length of the result.
UnicodeString GetNextSqlToken(const UnicodeString& text, int& position) {
  using System::Character::IsDigit;
  using System::Character::IsLetter;
  using System::Character::IsLetterOrDigit;
  using System::Character::IsWhiteSpace;
  const int len = text.Length();
  if (position > len) return UnicodeString();
  int p = position < 1 ? 1 : position;
  if (p > len) return UnicodeString();
  const auto& s = text.str();
  auto at = [&](int i) { return s[size_t(i - 1)]; };
  while (p < len && IsWhiteSpace(at(p))) ++p;
  // The skipping stops at the last character at the latest, so p is a valid position here even
  // when just blanks are left.
  position = p;

  auto in = [](WideChar c, const char16_t* set) {
    for (; *set; ++set)
      if (*set == c) return true;
    return false;
  };
  const WideChar c = at(p);
  // Length of the token so far. The first character decides its kind and each branch extends n; a
  // name runs on over letters, digits and $._, so "t.col" is one token.
  int n = 1;
  if (IsLetter(c)) {
    while (p + n <= len && (IsLetterOrDigit(at(p + n)) || in(at(p + n), u"$._"))) ++n;
  } else if (c == u'"' || c == u'[') {
    // Within a delimited name no other character has a meaning, blanks included.
    const WideChar closing = c == u'"' ? u'"' : u']';
    while (p + n <= len && at(p + n) != closing) ++n;
    // Takes in the closing character; a name left open extends to the end of the text.
    if (p + n <= len) ++n;
  } else if (IsDigit(c) || in(c, u"+-.")) {
    while (p + n <= len && (IsDigit(at(p + n)) || in(at(p + n), u"+-.Ee"))) ++n;
  } else if (c == u'\'') {
    // Reads a literal up to its closing apostrophe, so 'it''s' is one token. One left open extends
    // to the end.
    while (p + n <= len) {
      const WideChar d = at(p + n);
      ++n;
      if (d != u'\'') continue;
      if (p + n <= len && at(p + n) == u'\'') {
        ++n;  // doubled apostrophe inside the literal
        continue;
      }
      break;
    }
  } else if (!IsWhiteSpace(c)) {
    while (p + n <= len && !IsLetterOrDigit(at(p + n)) && !in(at(p + n), u"$_.['\"")) ++n;
  } else {
    // Reached when the rest of the text was blank.
    return UnicodeString();
  }
  return text.SubString(p, n);
}

// ---------------------------------------------------------------------------
bool IsQuotedStr(const UnicodeString& text, WideChar quote) { return W::IsQuotedStr(text, quote); }
UnicodeString ExtractQuotedStr(const UnicodeString& text, WideChar quote) { return W::ExtractQuotedStr(text, quote); }

UnicodeString GetDelimitedText(System::Classes::TStrings* list, const UnicodeString& separator) {
  return W::GetDelimitedText(list, separator);
}
UnicodeString CommaText(System::Classes::TStrings* list, const UnicodeString& separator) {
  return W::GetDelimitedText(list, separator);
}
UnicodeString CommaText(System::Classes::TStrings* list) { return W::GetDelimitedText(list, UnicodeString(u",")); }
UnicodeString GetDelimitedTextEx(System::Classes::TStrings* list, WideChar delimiter, WideChar quote) {
  return W::GetDelimitedTextEx(list, delimiter, quote);
}

UnicodeString LinesToCommaText(const UnicodeString& text) {
  // Only a carriage return with a line feed marks several lines; a text without the pair is
  // returned unchanged and unquoted.
  if (text.Pos(UnicodeString(u"\r\n")) == 0) return text;
  System::Classes::TStringList lines;
  lines.SetText(text);
  return lines.CommaText();
}

UnicodeString AddString(UnicodeString& text, const UnicodeString& added, const UnicodeString& separator) {
  return W::AddString(text, added, separator);
}

// Appends a field to the line in place and returns a copy. A field is enclosed in quotes when it
// contains the separator, a quote or a line break: a and x;y with a semicolon give a;"x;y".
UnicodeString AddCSVString(UnicodeString& line, const UnicodeString& value, const UnicodeString& separator) {
  // The quotes are doubled in a copy while the tests below look at the original value; a value
  // with a quote is then enclosed as well, so the doubling can be undone.
  UnicodeString v = ExchangeAll(value, u'"', UnicodeString(u"\"\""));
  const bool enclose = (!separator.IsEmpty() && value.Pos(separator) > 0) ||
                       value.str().find_first_of(u"\"\r\n") != std::u16string::npos ||
                       (line.IsEmpty() && value.str().starts_with(u"ID")) ||
                       (line.IsEmpty() && value.IsEmpty());  // keeps an empty first field
  if (enclose) v = u'"' + v + u'"';
  // An empty line means that this is the first field. That is why an empty first value is written
  // as two quotes: the next call would otherwise omit the separator.
  if (line.IsEmpty())
    line = v;
  else
    line += separator + v;
  return line;
}

// Puts the separator only between two non-empty texts, unlike AddString, which also adds it before
// an empty one.
UnicodeString StrCatW(const UnicodeString& first, const UnicodeString& second, const UnicodeString& separator) {
  if (first.IsEmpty()) return second;
  if (second.IsEmpty()) return first;
  return first + separator + second;
}

// ---------------------------------------------------------------------------
UnicodeString LeftSubString(const UnicodeString& text, int count) { return text.SubString(1, count); }
UnicodeString LeftSubStringUntil(const UnicodeString& text, WideChar c) { return W::LeftSubStringUntil(text, c); }
UnicodeString RightSubString(const UnicodeString& text, int count) { return W::RightSubString(text, count); }
UnicodeString RightSubStringAt(const UnicodeString& text, int position) {
  return W::RightSubStringAt(text, position);
}
UnicodeString DeleteLeft(UnicodeString& text, int count) { return text.Delete(1, count); }
UnicodeString DeleteRight(UnicodeString& text, int count) { return W::DeleteRight(text, count); }
UnicodeString DeleteRightAt(UnicodeString& text, int position) { return W::DeleteRightAt(text, position); }
UnicodeString DelimSubString2(const UnicodeString& text, WideChar opening, WideChar closing, int start) {
  return W::DelimSubString2(text, opening, closing, start);
}
UnicodeString DelimSubString(const UnicodeString& text, WideChar delimiter, int start) {
  return W::DelimSubString2(text, delimiter, delimiter, start);
}
UnicodeString ConsumeLeftSubString(UnicodeString& text, const UnicodeString& delimiter, bool wholeIfMissing) {
  return W::ConsumeLeftSubString(text, delimiter, wholeIfMissing);
}
void GetSubStrings(const UnicodeString& text, const UnicodeString& delimiter, UnicodeString& left,
                   UnicodeString& right) {
  W::GetSubStrings(text, delimiter, left, right);
}

UnicodeString GetSubString(const UnicodeString& text, int& position, bool skipBlanks, WideChar opening,
                           WideChar closing, WideChar escape) {
  return W::GetSubString(text, position, skipBlanks, opening, closing, escape);
}
UnicodeString GetSubString(const UnicodeString& text, bool skipBlanks, WideChar opening, WideChar closing,
                           WideChar escape) {
  int position = 1;
  return W::GetSubString(text, position, skipBlanks, opening, closing, escape);
}
UnicodeString DeleteSubStrings(const UnicodeString& text, WideChar opening, WideChar closing) {
  return W::DeleteSubStrings(text, opening, closing);
}

UnicodeString GetWord(const UnicodeString& text, int& position, WideChar marker) {
  return W::GetWord(text, position, marker);
}
UnicodeString GetWord(const UnicodeString& text, WideChar marker) {
  int position = 1;
  return W::GetWord(text, position, marker);
}
int GetCommandPosition(const UnicodeString& text, const UnicodeString& command) {
  return W::GetCommandPosition(text, command);
}
UnicodeString GetCommandParameter(const UnicodeString& text, const UnicodeString& command, WideChar opening,
                                  WideChar closing, WideChar escape) {
  int found, after;
  return W::CommandParameter(text, command, opening, closing, escape, found, after);
}
// Tells a missing command from a missing parameter: without the command parameter keeps its value
// and the result is false, while a command without parameter gives true and an empty text.
bool GetCommandParameter2(UnicodeString& parameter, const UnicodeString& text, const UnicodeString& command,
                          WideChar opening, WideChar closing, WideChar escape) {
  int found, after;
  UnicodeString r = W::CommandParameter(text, command, opening, closing, escape, found, after);
  if (found == 0) return false;
  parameter = r;
  return true;
}
bool CutCommand(UnicodeString& text, const UnicodeString& command) {
  const int p = W::GetCommandPosition(text, command);
  if (p == 0) return false;
  text.Delete(p, command.Length());
  return true;
}
bool CutCommand(UnicodeString& text, UnicodeString& parameter, const UnicodeString& command, WideChar opening,
                WideChar closing, WideChar escape) {
  int found, after;
  // Assigned before the test, so parameter is overwritten even when the command is missing.
  parameter = W::CommandParameter(text, command, opening, closing, escape, found, after);
  if (found == 0) return false;
  // Takes out command, blanks and parameter in one piece. In "x \\cmd(1) y" the command is found
  // at 3 and after is 10, so 7 characters go.
  text.Delete(found, after - found);
  return true;
}
UnicodeString CutCommandParameter(UnicodeString& text, const UnicodeString& command, WideChar opening,
                                  WideChar closing, WideChar escape) {
  int found, after;
  UnicodeString r = W::CommandParameter(text, command, opening, closing, escape, found, after);
  // Cuts only for a non-empty parameter; a command with empty delimiters stays in the text.
  if (!r.IsEmpty()) text.Delete(found, after - found);
  return r;
}

UnicodeString FillString(const UnicodeString& text, int width, WideChar c) {
  return W::FillString(text, width, c, false);
}
UnicodeString FillStringLeft(const UnicodeString& text, int width, WideChar c) {
  return W::FillString(text, width, c, true);
}
UnicodeString ConcatenateStrings(const UnicodeString& first, const UnicodeString& second, int maxLength,
                                 const UnicodeString& ellipsis) {
  return W::ConcatenateStrings(first, second, maxLength, ellipsis);
}
void TrimEnd(UnicodeString& text) { W::TrimEnd(text); }
void ReduceLength(UnicodeString& text, int length) { W::ReduceLength(text, length, UnicodeString()); }
bool ReduceLength(UnicodeString& text, int length, const UnicodeString& suffix) {
  return W::ReduceLength(text, length, suffix);
}
// Works on a copy, and a text that is short enough comes back without the suffix.
UnicodeString ShrinkString(const UnicodeString& text, int length, const UnicodeString& suffix) {
  UnicodeString r(text);
  W::ReduceLength(r, length, suffix);
  return r;
}
UnicodeString TransformToValidIdent(const UnicodeString& text, WideChar replacement) {
  return W::TransformToValidIdent(text, replacement);
}
UnicodeString TransformToValidIdent(const UnicodeString& text, WideChar replacement, const UnicodeString& prefix) {
  return W::TransformToValidIdent(text, replacement, prefix);
}
int ShortCutPos(const UnicodeString& caption, WideChar marker) { return W::ShortCutPos(caption, marker); }
UnicodeString ClearShortCut(const UnicodeString& caption, WideChar marker) {
  return W::ClearShortCut(caption, marker);
}
int CountChar(const WideChar* text, WideChar c) { return W::CountChar(text, c); }
// Runs over the full length, so zero characters can be counted here, unlike with the pointer
// version.
int CountChar(const UnicodeString& text, WideChar c) {
  int n = 0;
  for (WideChar ch : text.str())
    if (ch == c) ++n;
  return n;
}
int CountChar(const UnicodeString& text, char c) { return CountChar(text, WideChar(static_cast<unsigned char>(c))); }
bool IsText(const UnicodeString& text) { return W::IsText(text); }

// Loads the format text from the string resource ident and fills it with the typed arguments.
UnicodeString LoadSPrintfArgs(int ident, const System::FmtArg* args, size_t count) {
  const UnicodeString format = System::Sysutils::LoadStr(ident);
  std::u16string out;
  System::FormatPrintfW(out, format.c_str(), size_t(format.Length()), args, count);
  return UnicodeString(std::move(out));
}

// ---------------------------------------------------------------------------
namespace {
bool ValLong(const UnicodeString& text) {
  int code = 0;
  System::_ValLong(text, code);
  // The conversion reports the position of the first character it can't use; 0 means that the
  // whole text was a number.
  return code == 0;
}
// The conversion would accept a leading x as a sign of hexadecimal digits; the integer tests rule
// that form out with this check.
bool StartsWithX(const UnicodeString& t) { return !t.IsEmpty() && (t[1] == u'x' || t[1] == u'X'); }

template <class T>
bool ReadUnsigned(const UnicodeString& text, T& value) {
  const auto& s = text.str();
  size_t i = 0;
  while (i < s.size() && System::iswspace(s[i])) ++i;
  // A sign is no digit, so "-1" and "+1" are both refused.
  if (i >= s.size() || !Detail::IsAsciiDigit(s[i])) return false;
  T v = 0;
  for (; i < s.size(); ++i) {
    if (!Detail::IsAsciiDigit(s[i])) return false;  // the whole text is the number
    const T d = T(s[i] - u'0');
    // Checked before multiplying. For 32 bits, 429496729 followed by 6 fails, as (4294967295 - 6)
    // / 10 is 429496728.
    if (v > (std::numeric_limits<T>::max() - d) / 10) return false;
    v = v * 10 + d;
  }
  value = v;
  return true;
}

// Reads the global setting on each call, so a change of locale takes effect at once.
WideChar LocaleDecimalSeparator() { return System::Sysutils::FormatSettings.DecimalSeparator; }

UnicodeString NumberText(const UnicodeString& text) { return AdaptDecimalSeparator(text).Trim(); }
}  // namespace

bool IsInt(const UnicodeString& text) {
  int i = 1;
  while (i <= text.Length() && text[i] >= 1 && text[i] <= 32) ++i;
  const UnicodeString rest = text.SubString(i, text.Length());
  return !StartsWithX(rest) && ValLong(rest);
}

bool IsIntStrong(const UnicodeString& text) {
  // Tested here because the conversion itself skips leading spaces and would accept them.
  if (!text.IsEmpty() && text[1] == u' ') return false;
  return !StartsWithX(text) && ValLong(text);
}

bool IsIntType(const UnicodeString& text) {
  int64_t v;
  return StrToInt64(text, v);
}

bool ToInt(const UnicodeString& text, int& value) { return W::LenientInt(text, value); }
bool ToInt(const UnicodeString& text, int64_t& value) { return W::LenientInt64(text, value); }
bool StrToInt64(const UnicodeString& text, int64_t& value) { return W::LenientInt64(text, value); }

int64_t StrToInt64(const UnicodeString& text) {
  int64_t v;
  // Throws on failure, so v is set when the next line is reached.
  if (!StrToInt64(text, v)) Detail::ThrowInt64Error(text);
  return v;
}

int64_t StrToInt64Def(const UnicodeString& text, int64_t def) {
  int64_t v;
  return StrToInt64(text, v) ? v : def;
}

bool StrToUInt(const UnicodeString& text, unsigned& value) { return ReadUnsigned(text, value); }
bool StrToUInt64(const UnicodeString& text, uint64_t& value) { return ReadUnsigned(text, value); }
uint64_t StrToUInt64Def(const UnicodeString& text, uint64_t def) {
  uint64_t v;
  return StrToUInt64(text, v) ? v : def;
}

bool HexToInt(const UnicodeString& text, int& value) { return W::HexToInt(text, value); }
int HexToInt(const UnicodeString& text) {
  int v = 0;
  return HexToInt(text, v) ? v : 0;
}

// Reads up to four numbers separated by points. Missing parts stay 0: "1.2" gives 1, 2, 0, 0 and
// succeeds, and so does an empty text.
bool VersionStrToVersionNos(const UnicodeString& text, unsigned& major, unsigned& minor, unsigned& release,
                            unsigned& build) {
  // Cleared first, so a failure leaves the numbers read so far and zeros behind them.
  major = minor = release = build = 0;
  UnicodeString rest = text.Trim();
  const UnicodeString dot(u".");
  // Each call takes one part off rest; the last part has no point behind it and is handed over
  // whole, which leaves rest empty.
  UnicodeString part = ConsumeLeftSubString(rest, dot, true);
  if (part.IsEmpty()) return true;
  bool ok = StrToUInt(part, major);
  unsigned* next[] = {&minor, &release, &build};
  for (unsigned* out : next) {
    if (!ok) break;
    part = ConsumeLeftSubString(rest, dot, true);
    if (part.IsEmpty()) break;
    ok = StrToUInt(part, *out);
  }
  // A fifth part is still in rest at this point, which makes "1.2.3.4.5" fail.
  return ok && rest.IsEmpty();
}

bool VersionStrToVersionNos(const UnicodeString& text, unsigned& major, unsigned& minor, unsigned& release) {
  unsigned build;
  return VersionStrToVersionNos(text, major, minor, release, build);
}

// ---------------------------------------------------------------------------
UnicodeString AdaptDecimalSeparator(const UnicodeString& text) {
  return W::SetDecimalSeparator(text, LocaleDecimalSeparator());
}
UnicodeString SetDecimalSeparator(const UnicodeString& text, WideChar separator) {
  return W::SetDecimalSeparator(text, separator);
}
// Independent of the locale: the first comma becomes a point, and a text without a comma is
// unchanged.
UnicodeString SetSqlDecimalSeparator(const UnicodeString& text) {
  UnicodeString r(text);
  size_t p = r.str().find(u',');
  if (p != std::u16string::npos) r.str()[p] = u'.';
  return r;
}

bool IsDouble(const UnicodeString& text) {
  double v;
  return ToDouble(text, v);
}

bool ToDouble(const UnicodeString& text, double& value) {
  double v;
  // Converts into a local variable, so value is untouched on failure.
  if (!System::Sysutils::TryStrToFloat(NumberText(text), v)) return false;
  value = v;
  return true;
}

double ToDouble(const UnicodeString& text) {
  const UnicodeString t = NumberText(text);
  double v;
  if (!System::Sysutils::TryStrToFloat(t, v))
    throw System::Sysutils::EConvertError(u"'" + t + u"' is not a valid floating point value");
  return v;
}

double ToDoubleEx(const UnicodeString& text) {
  // The time separator anywhere in the text makes it a time, whose value is the fraction of a day:
  // "12:00" gives 0.5.
  if (Pos(text, System::Sysutils::FormatSettings.TimeSeparator) > 0)
    return double(System::Sysutils::StrToTime(text.Trim()));
  return ToDouble(text);
}

double ToDoubleDef(const UnicodeString& text, double def) {
  double v;
  return ToDouble(text, v) ? v : def;
}
double ToDoubleDef(const WideChar* text, double def) { return ToDoubleDef(UnicodeString(text), def); }

// ---------------------------------------------------------------------------
UnicodeString TrimFloat(const UnicodeString& text) { return W::TrimFloat(text, LocaleDecimalSeparator()); }
int GetPrecision(const UnicodeString& text) {
  int precision, digits;
  GetFloatFormat(text, precision, digits);
  return precision;
}
int GetDigits(const UnicodeString& text) {
  int precision, digits;
  GetFloatFormat(text, precision, digits);
  return digits;
}
void GetFloatFormat(const UnicodeString& text, int& precision, int& digits) {
  W::GetFloatFormat(text, LocaleDecimalSeparator(), precision, digits);
}
WideChar GetPrefix(const UnicodeString& text) { return W::GetPrefix(text, LocaleDecimalSeparator()); }
UnicodeString ClearPrefix(const UnicodeString& text) { return W::ClearPrefix(text, LocaleDecimalSeparator()); }

// ---------------------------------------------------------------------------
UnicodeString FormatInt(const UnicodeString& picture, int value) {
  // The picture sets the minimum number of digits; larger values are written in full.
  return System::Sysutils::FormatFloat(picture, System::Extended(value));
}
UnicodeString FormatInt64(const UnicodeString& picture, int64_t value) {
  return System::Sysutils::FormatFloat(picture, System::Extended(value));
}
UnicodeString FillNumberLeftW(int number, int largest) { return W::FillNumberLeft(number, largest); }

UnicodeString InsertNumber(const UnicodeString& text, const UnicodeString& placeholder, int number) {
  const int p = text.Pos(placeholder);
  // Without the placeholder the number is appended without padding.
  if (p == 0) return text + UnicodeString(number);
  // Only the placeholder is a picture; the rest of the text stays as it is.
  const UnicodeString digits = FormatInt(UnicodeString::StringOfChar(u'0', placeholder.Length()), number);
  // For "Item ###" and 7, p is 6: the first 5 characters, "007", and whatever follows from
  // position 6 + 3 = 9.
  return text.SubString(1, p - 1) + digits + text.SubString(p + placeholder.Length(), text.Length());
}

// ---------------------------------------------------------------------------
UnicodeString GetStringW(const System::Variant& value) {
  // The mask removes the flags for arrays and references, leaving the basic type to compare.
  const auto type = System::VarType(value) & System::varTypeMask;
  if (type == System::varSingle || type == System::varDouble)
    return System::Sysutils::FloatToStr(System::Extended(value.ToDouble()));
  return value.ToUnicodeString();
}

System::Variant GetVariant(const UnicodeString& text) { return W::GetVariant(text); }

// ---------------------------------------------------------------------------
UnicodeString BinaryDataToHexW(const void* data, int count) { return W::ToHex(data, count); }
// Passes the length along, so zero bytes in the data are converted like others.
UnicodeString BinaryDataToHexW(const AnsiString& bytes) { return W::ToHex(bytes.c_str(), bytes.Length()); }
int HexToBinaryData(const UnicodeString& text, void* buffer, int size) { return W::FromHex(text, buffer, size); }
AnsiString HexToBinaryData(const UnicodeString& text) {
  AnsiString r;
  // The buffer must have its size before it is written through the pointer. Two digits make a
  // byte, so an odd last digit is dropped.
  r.SetLength(text.Length() / 2);
  W::FromHex(text, r.c_str(), r.Length());
  return r;
}
UnicodeString BinaryDataToStringW(const AnsiString& bytes) { return W::ToEscaped(bytes); }
AnsiString StringToBinaryDataW(const UnicodeString& text) { return W::FromEscaped(text); }
AnsiString StringToBinaryData(const UnicodeString& text) { return W::FromEscaped(text); }
// The escaped text holds no character above U+00FF and no zero, so it passes through UTF-8
// unchanged. Bytes from 128 on take two bytes there.
System::UTF8String BinaryDataToUTF8(const AnsiString& bytes) { return System::UTF8String(BinaryDataToStringW(bytes)); }
AnsiString UTF8ToBinaryData(const System::UTF8String& text) { return StringToBinaryDataW(UnicodeString(text)); }


// ---------------------------------------------------------------------------
// Macros and delimited texts.

UnicodeString ApplyMacro(const UnicodeString& text, const UnicodeString& head, const UnicodeString& body) {
  // A head without a parenthesis is a plain name and is replaced wherever it occurs. Otherwise
  // calls of the name are expanded: the head SQ(x) with the body %x*%x turns SQ(3) into 3*3.
  const int open = head.Pos(UnicodeString(u"("));
  if (open == 0) return ExchangeAll(text, head, body);
  const UnicodeString name = head.SubString(1, open - 1);
  if (name.IsEmpty()) return text;
  const CStringList formals(DelimSubString2(head, u'(', u')'));
  UnicodeString result = text;
  int from = 1;
  for (;;) {
    const int at = Pos(result, name, from);
    if (at == 0) break;
    // A call: the name, blanks at most, "(".
    int argsOpen = at + name.Length();
    while (argsOpen <= result.Length() && result[argsOpen] <= u' ') ++argsOpen;
    if (argsOpen > result.Length() || result[argsOpen] != u'(') {
      // The name without arguments is left as it is, and the search goes on behind it.
      from = at + name.Length();
      continue;
    }
    // The first closing parenthesis ends the call, so an argument can't contain one.
    const int argsClose = Pos(result, UnicodeString(u")"), argsOpen);
    // An unclosed call stays, and no later call can be closed either.
    if (argsClose == 0) break;
    const CStringList actuals(result.SubString(argsOpen + 1, argsClose - argsOpen - 1));
    UnicodeString expansion = body;
    // With fewer arguments than formals, the remaining %names stay in the expansion; surplus
    // arguments are dropped.
    const int n = std::min(formals.getCount(), actuals.getCount());
    for (int i = 0; i < n; ++i) expansion = ExchangeAll(expansion, u"%" + formals[i], actuals[i]);
    result = result.SubString(1, at - 1) + expansion + result.SubString(argsClose + 1, result.Length() - argsClose);
    // Continues behind the inserted text, so a body that contains the macro's own name does not
    // expand without end.
    from = at + expansion.Length();
  }
  return result;
}

void SetDelimitedTextEx(System::Classes::TStrings* list, const UnicodeString& text, WideChar delimiter,
                        WideChar quote) {
  CStringsUpdate update(list);
  list->Clear();
  const WideChar* p = text.c_str();  // zero-terminated: the text ends at its first zero
  auto skipBlanks = [&p] {
    while (*p >= 1 && *p <= 32) ++p;
  };
  skipBlanks();
  while (*p) {
    if (*p == quote) {
      // Moves p behind the closing quote and reduces doubled quotes inside the item, which may
      // contain blanks and delimiters.
      list->Add(System::Sysutils::AnsiExtractQuotedStr(p, quote));
    } else {
      const WideChar* start = p;
      while (*p > 32 && *p != delimiter) ++p;
      list->Add(UnicodeString(start, int(p - start)));
    }
    skipBlanks();
    // Takes one delimiter per item, so "a;;b" gives an empty item in the middle, while a delimiter
    // at the very end adds none. The second test keeps p from passing the terminator when the
    // delimiter is zero.
    if (*p == delimiter && *p) {
      ++p;
      skipBlanks();
    }
  }
}

}  // namespace BTL
