// The command-line parser: any line tokenises and every lookup answers; a line built from
// names and quoted values (written as name=value, name = value or name value) gives each
// value back.
#include <vector>

#include "base/Btl_str_ccommandlineparser.h"
#include "fuzz/FuzzSupport.h"

using namespace QxFuzz;
using BTL::CCommandLineParser;

namespace {

// True for the characters that Without takes out of a name: names stand unquoted in the line,
// where these characters quote, join or separate.
bool Plain(char16_t c) { return c == u'"' || c == u'=' || c == 0 || System::Character::IsWhiteSpace(c); }

// Doubles each inner quote, so a"b becomes "a""b" and an empty value becomes "".
UnicodeString Quote(const UnicodeString& v) {
  std::u16string r = u"\"";
  for (char16_t c : v.str()) {
    r += c;
    if (c == u'"') r += c;
  }
  return UnicodeString(r + u"\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool caseSensitive = in.ConsumeBool();
  const int count = in.ConsumeIntegralInRange(0, 6);
  std::vector<std::pair<UnicodeString, UnicodeString>> options;
  UnicodeString line;
  for (int i = 0; i < count; ++i) {
    // "/o<i>_" keeps the names apart, whatever follows.
    const UnicodeString name = u"/o" + System::Sysutils::IntToStr(i) + u"_" + Without(Utf8Text(in, 12), Plain);
    // Only NUL is dropped; blanks, equals signs and quotes stay, because the quoting has to
    // protect them.
    const UnicodeString value = Without(Utf8Text(in, 24), [](char16_t c) { return c == 0; });
    static const char16_t* const kJoins[] = {u"=", u" = ", u" ", u"\t=\t"};
    // Name /o0_a, value x"y and the second join add /o0_a = "x""y" and a blank, which keeps the
    // next name apart.
    line += name + kJoins[in.ConsumeIntegralInRange(0, 3)] + Quote(value) + u" ";
    options.emplace_back(name, value);
  }
  const UnicodeString probe = Utf8Text(in, 16);
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());

  {
    CCommandLineParser any(caseSensitive);
    any.Parse(text);
    UnicodeString v;
    int i = 0;
    int64_t l = 0;
    bool b = false;
    (void)any.Find(probe, v, true);
    (void)any.Find(probe, i, 0);
    (void)any.Find(probe, l, 0);
    (void)any.Find(probe, b, false);
    const auto* tokens = any.getTokens();
    // The limit of 16 bounds the lookups that one input can cost.
    for (int t = 0; t < tokens->Count() && t < 16; ++t) (void)any.GetString(tokens->Strings(t), u"");
    any.Remove(probe);
    // Built with the opposite case rule, so Assign runs between two parsers that differ in it.
    CCommandLineParser copy(!caseSensitive);
    copy.Assign(any);
  }

  CCommandLineParser parser(caseSensitive);
  parser.Parse(line);
  for (const auto& [name, value] : options) {
    // A start value unlike an empty text: a Find that returns true without setting got fails the
    // comparison, unless the value happens to be this same text.
    UnicodeString got = u"\x1Fnone";
    QX_FUZZ_CHECK(parser.Find(name, got, true), "name " + Show(name) + " not found in " + Show(line));
    QX_FUZZ_CHECK(got == value, "value of " + Show(name) + " in " + Show(line) + " is " + Show(got) + ", not " +
                                    Show(value));
    if (!caseSensitive) {
      UnicodeString upper = u"\x1Fnone";
      (void)parser.Find(System::Sysutils::AnsiUpperCase(name), upper, true);
    }
  }
  return 0;
}
