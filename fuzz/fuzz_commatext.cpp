// Comma and delimited texts: lists written as comma text, delimited text (strict or not,
// any delimiter and quote) and the BTL delimited form read back as the same items; value
// lists of the UTL vectors round-trip; any text reads without fault.
#include <vector>

#include "base/Btl_str_utilitiesw.h"
#include "base/Utl_sv_int64vector.h"
#include "base/Utl_sv_intvector.h"
#include "fuzz/FuzzSupport.h"

using namespace QxFuzz;
using System::Classes::TStringList;

namespace {

std::vector<UnicodeString> Items(const TStringList& list) {
  std::vector<UnicodeString> r;
  for (int i = 0; i < list.Count(); ++i) r.push_back(list.Strings(i));
  return r;
}

std::string Describe(const std::vector<UnicodeString>& items) {
  std::string r = "{";
  for (const auto& s : items) r += " " + Show(s);
  return r + " }";
}

void Fill(TStringList& list, const std::vector<UnicodeString>& items) {
  list.Clear();
  for (const auto& s : items) list.Add(s);
}

constexpr char16_t kDelimiters[] = {u',', u';', u'|', u':', u'\t', u'='};
constexpr char16_t kQuotes[] = {u'"', u'\''};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool strict = in.ConsumeBool();
  char16_t delimiter = kDelimiters[in.ConsumeIntegralInRange<size_t>(0, std::size(kDelimiters) - 1)];
  const char16_t quote = kQuotes[in.ConsumeBool() ? 1 : 0];
  // Without StrictDelimiter blanks end items too: a blank delimiter cannot mark empty items.
  if (!strict && delimiter <= u' ') delimiter = u',';
  const int count = in.ConsumeIntegralInRange(0, 8);
  std::vector<UnicodeString> items;
  for (int i = 0; i < count; ++i) items.push_back(Without(Utf8Text(in, 24), [](char16_t c) { return c == 0; }));
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());

  // Any text reads without fault, in every form.
  {
    TStringList list;
    list.SetCommaText(text);
    list.SetDelimiter(delimiter);
    list.SetQuoteChar(quote);
    list.SetStrictDelimiter(strict);
    list.SetDelimitedText(text);
    BTL::SetDelimitedTextEx(&list, text, delimiter, quote);
    (void)BTL::LinesToCommaText(text);
    UTL::CIntVector ints;
    try {
      ints.setCommaText(text);
    } catch (const System::Sysutils::EConvertError&) {
    }
  }

  TStringList list;
  Fill(list, items);
  {
    const UnicodeString comma = list.CommaText();
    TStringList back;
    back.SetCommaText(comma);
    QX_FUZZ_CHECK(Items(back) == items, "comma text " + Show(comma) + " of " + Describe(items) + " reads " +
                                            Describe(Items(back)));
  }
  {
    list.SetDelimiter(delimiter);
    list.SetQuoteChar(quote);
    list.SetStrictDelimiter(strict);
    const UnicodeString delimited = list.DelimitedText();
    TStringList back;
    back.SetDelimiter(delimiter);
    back.SetQuoteChar(quote);
    back.SetStrictDelimiter(strict);
    back.SetDelimitedText(delimited);
    QX_FUZZ_CHECK(Items(back) == items, std::string(strict ? "strict " : "") + "delimited text " + Show(delimited) +
                                            " of " + Describe(items) + " reads " + Describe(Items(back)));
  }
  {
    // The BTL form ends items at blanks and drops a final empty item: items of visible
    // characters only.
    std::vector<UnicodeString> visible;
    for (const auto& s : items) {
      UnicodeString v = Without(s, [](char16_t c) { return c <= u' '; });
      if (!v.IsEmpty()) visible.push_back(v);
    }
    TStringList source, back;
    Fill(source, visible);
    const UnicodeString ex = BTL::GetDelimitedTextEx(&source, delimiter, quote);
    BTL::SetDelimitedTextEx(&back, ex, delimiter, quote);
    QX_FUZZ_CHECK(Items(back) == visible, "GetDelimitedTextEx " + Show(ex) + " of " + Describe(visible) +
                                              " reads " + Describe(Items(back)));
  }
  {
    UTL::CInt64Vector values;
    FuzzedDataProvider numbers(data, size);
    for (int i = 0; i < count; ++i) values.push_back(numbers.ConsumeIntegral<int64_t>());
    const UnicodeString t = values.getCommaText();
    UTL::CInt64Vector back;
    back.setCommaText(t);
    QX_FUZZ_CHECK(back.getCommaText() == t && int(back.size()) == count, "int64 value list " + Show(t));
  }
  return 0;
}
