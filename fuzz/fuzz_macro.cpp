// Macros: any text, head and body expand and end; a plain head is a plain replacement; a
// call expands to the body with its arguments, once, even when the body calls the macro
// again; path macros of a pair list end and put back what they replaced.
#include "base/Btl_str_stringpairs.h"
#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"
#include "fuzz/FuzzSupport.h"

using namespace QxFuzz;

namespace {

// Characters of the provider mapped into the given alphabet.
UnicodeString From(FuzzedDataProvider& in, const char16_t* alphabet, size_t letters, size_t maxLength) {
  const std::string raw = in.ConsumeRandomLengthString(maxLength);
  std::u16string r;
  for (unsigned char c : raw) r += alphabet[c % letters];
  return UnicodeString(r);
}

constexpr char16_t kLower[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
constexpr char16_t kUpper[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
constexpr char16_t kPlain[] = u"abcxyz 0123+-*/=.;";

UnicodeString Replace(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  return BTL::ExchangeAll(text, from, to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange(0, 2);
  if (mode == 0) {
    // Anything: expansion ends, and a head without "(" replaces.
    const UnicodeString head = Utf8Text(in, 24);
    const UnicodeString body = Utf8Text(in, 32);
    const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());
    const UnicodeString r = BTL::ApplyMacro(text, head, body);
    if (head.Pos(u"(") == 0) QX_FUZZ_CHECK(r == BTL::ExchangeAll(text, head, body), "plain head " + Show(head));
    (void)BTL::ApplyMacro(AnsiString(text), AnsiString(head), AnsiString(body));
    return 0;
  }
  if (mode == 1) {
    // A call with two arguments; the body may call the macro again.
    const UnicodeString name = u"M" + From(in, kUpper, 27, 6);
    const UnicodeString a1 = From(in, kLower, 36, 8), a2 = From(in, kLower, 36, 8);
    UnicodeString body;
    const int parts = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < parts; ++i) {
      switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: body += u"%x"; break;
        case 1: body += u"%y"; break;
        case 2: body += name + u"(%x)"; break;
        default: body += From(in, kPlain, 18, 6); break;
      }
    }
    const UnicodeString prefix = From(in, kPlain, 18, 12), suffix = From(in, kPlain, 18, 12);
    const UnicodeString blanks = in.ConsumeBool() ? u" " : u"";
    const UnicodeString text = prefix + name + blanks + u"(" + a1 + u"," + a2 + u")" + suffix;
    const UnicodeString expected = prefix + Replace(Replace(body, u"%x", a1), u"%y", a2) + suffix;
    const UnicodeString r = BTL::ApplyMacro(text, name + u"(x,y)", body);
    QX_FUZZ_CHECK(r == expected, "macro " + Show(name) + " body " + Show(body) + " on " + Show(text) + " gives " +
                                     Show(r) + ", expected " + Show(expected));
    const AnsiString ra = BTL::ApplyMacro(AnsiString(text), AnsiString(name + u"(x,y)"), AnsiString(body));
    QX_FUZZ_CHECK(UnicodeString(ra) == expected, "ANSI macro differs: " + Show(UnicodeString(ra)));
    return 0;
  }
  // Path macros: any pairs end; a folder turned into its macro and back is the folder.
  BTL::CStringPairs pairs;
  const int count = in.ConsumeIntegralInRange(1, 4);
  for (int i = 0; i < count; ++i) {
    const UnicodeString macro = Utf8Text(in, 12);
    const UnicodeString folder = Utf8Text(in, 24);
    pairs.Add(macro, folder);
  }
  const UnicodeString path = u"/opt/qx/data/" + From(in, kLower, 36, 12);
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());
  (void)pairs.ReplaceMacroToPath(text);
  (void)pairs.ReplaceMacroToPathRecursive(text);
  (void)pairs.ReplacePathToMacro(text);
  BTL::CStringPairs simple;
  simple.Add(u"$(ROOT)", u"/opt/qx/data");
  const UnicodeString macro = simple.ReplacePathToMacro(path);
  QX_FUZZ_CHECK(simple.ReplaceMacroToPath(macro) == path, "path macro of " + Show(path) + ": " + Show(macro));
  return 0;
}
