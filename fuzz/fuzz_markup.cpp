// Markup texts: any text converts from RTF and parses as attributed text without reading
// outside it; a text without codes is its own plain text; the exit forms of the number and
// date verifiers are stable for texts typing lets stand (leaving twice changes nothing more).
#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "ui/draw/Btl_attributedtext.h"
#include "ui/draw/Btl_rtf2plain.h"
#include "ui/draw/Btl_textverifiers.h"

using namespace QxFuzz;

namespace {

template <class V>
void ExitTwice(const V& verifier, const UnicodeString& text, const char* name) {
  if (!verifier(text)) return;
  UnicodeString once = text;
  verifier.ExitText(once);
  UnicodeString twice = once;
  QX_FUZZ_CHECK(!verifier.ExitText(twice) && twice == once, std::string(name) + " " + Show(text) + " -> " + Show(once));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int a = in.ConsumeIntegralInRange<int>(-1000, 1000);
  const int b = in.ConsumeIntegralInRange<int>(-1000, 1000);
  const int min = std::min(a, b), max = std::max(a, b);
  const UnicodeString text = FromUtf8(in.ConsumeRemainingBytesAsString());

  const UnicodeString plain = BTL::RTF2Plain(text);
  (void)BTL::CRTF2Plain(text, u"<br>").GetPlainText();
  if (!text.str().starts_with(u"{\\rtf"))
    QX_FUZZ_CHECK(BTL::CRTF2Plain(text, u" ").GetPlainText() == text, Show(text));

  const UnicodeString shown = BTL::GetPlainText(text);
  QX_FUZZ_CHECK(shown.Length() <= text.Length(), Show(text));
  if (!BTL::StrHasAttributes(text)) QX_FUZZ_CHECK(shown == text, Show(text));

  ExitTwice(BTL::CNumberTextVerifier(min, max), text, "integer");
  ExitTwice(BTL::CFloatTextVerifier(min, max), text, "decimal");
  // A filter text is only trimmed (by the date utilities' rule).
  if (text.Pos(u'%') == 0 && text.Pos(u'_') == 0) ExitTwice(BTL::CDateTextVerifier(), text, "date");
  (void)BTL::CTimeTextVerifier()(text);
  (void)BTL::CUnitTextVerifier(u"V")(text);
  return 0;
}
