/*
 * Both ValInteger overloads forward to one template, Val, so UTF-16 and narrow text follow the
 * same rules. The scan moves a single index forward through blanks, sign and prefix, then the
 * digits build an unsigned accumulator that is checked before each step. The output is written
 * only on success, so a false result leaves the caller's value as it was.
 */
#include "platform/rtl/Rtl_intparse.h"

namespace System::Detail {

namespace {

template <class Ch>
bool Val(std::basic_string_view<Ch> s, int64_t& value, bool range32) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] == Ch(' ')) ++i;
  bool neg = false;
  if (i < n && (s[i] == Ch('-') || s[i] == Ch('+'))) {
    neg = s[i] == Ch('-');
    ++i;
  }
  bool hex = false;
  if (i < n && s[i] == Ch('$')) {
    hex = true;
    ++i;
  } else if (i < n && (s[i] == Ch('x') || s[i] == Ch('X'))) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == Ch('0') && (s[i + 1] == Ch('x') || s[i + 1] == Ch('X'))) {
    hex = true;
    i += 2;
  }
  if (i >= n) return false;
  uint64_t acc = 0;
  if (hex) {
    const uint64_t limit = range32 ? 0xFFFFFFFFull : ~0ull;
    for (; i < n; ++i) {
      unsigned c = static_cast<unsigned>(s[i]);
      if constexpr (sizeof(Ch) == 1) c &= 0xFF;
      unsigned d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      // One more hex digit must still fit: for 32 bits an accumulator above 0x0FFFFFFF is refused.
      // Leading zeros therefore cost nothing.
      if (acc > (limit >> 4)) return false;
      acc = (acc << 4) | d;
    }
    int64_t v = range32 ? int64_t(int32_t(uint32_t(acc))) : int64_t(acc);
    // Negating as unsigned avoids signed overflow at the minimum value.
    value = neg ? int64_t(0 - uint64_t(v)) : v;
    if (range32) value = int32_t(uint32_t(uint64_t(value)));
    return true;
  }
  const uint64_t limit = range32 ? (neg ? 0x80000000ull : 0x7FFFFFFFull)
                                 : (neg ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull);
  for (; i < n; ++i) {
    unsigned c = static_cast<unsigned>(s[i]);
    if constexpr (sizeof(Ch) == 1) c &= 0xFF;
    if (c < '0' || c > '9') return false;
    unsigned d = c - '0';
    // Tests acc * 10 + d <= limit without overflowing. With acc 214748364 and d 8, the positive
    // limit gives 214748363 and fails, the negative one gives 214748364 and passes.
    if (acc > (limit - d) / 10) return false;
    acc = acc * 10 + d;
  }
  value = neg ? int64_t(0 - acc) : int64_t(acc);
  return true;
}

}  // namespace

bool ValInteger(std::u16string_view text, int64_t& value, bool range32) { return Val(text, value, range32); }
bool ValInteger(std::string_view text, int64_t& value, bool range32) { return Val(text, value, range32); }

}  // namespace System::Detail
