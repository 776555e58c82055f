// The UI script parser of tavero: any text is either taken or refused with an error naming one
// of its lines; a taken script written out parses to the same lines (and writes the same again);
// a script written from lines built at random parses back to those lines.
// fuzz-libs: qx_tavero
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tavero/Tavero_script.h"

using namespace QxFuzz;
using Tavero::FormAction;
using Tavero::ScriptLine;

namespace {

// The newline is missing here because it ends a script line instead of padding one; Field drops it
// with a test of its own.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Bytes from the provider without the characters a field cannot hold.
std::string Field(FuzzedDataProvider& in, size_t max, bool blanks, bool semicolons) {
  // Dropped characters are not replaced, so the result can be shorter than max and even empty.
  std::string out;
  for (char c : in.ConsumeRandomLengthString(max)) {
    if (c == '\n' || (!blanks && IsBlank(c)) || (!semicolons && c == ';')) continue;
    out += c;
  }
  return out;
}

// For places that must not be empty: if nothing survives the filter, as with the bytes " ;", the
// word becomes "x".
std::string Word(FuzzedDataProvider& in) {
  std::string w = Field(in, 12, false, false);
  return w.empty() ? std::string("x") : w;
}

// A string of blanks only comes out empty: the first loop removes everything, b stays 0 and
// substr(0) is still valid.
std::string TrimBlanks(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return s.substr(b);
}

// Fills just the members the chosen verb uses and leaves the others at their defaults, since the
// parsed result is later compared with the built one.
FormAction RandomAction(FuzzedDataProvider& in) {
  static const char* const kVerbs[] = {"click", "check", "checkall", "print", "close", "cell", "pick"};
  FormAction a;
  a.verb = kVerbs[in.ConsumeIntegralInRange(0, 6)];
  if (a.verb != "close") a.path = Word(in);
  // "close" is addressed by a number and has no path.
  if (a.verb == "close") a.numbers.push_back(in.ConsumeIntegral<int>());
  if (a.verb == "check")
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) a.numbers.push_back(in.ConsumeIntegral<int>());
  if (a.verb == "cell" || a.verb == "pick") {
    // Elements in braces are evaluated left to right, so the same input always yields the same
    // pair in the same order.
    a.numbers = {in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()};
    a.text = TrimBlanks(Field(in, 20, true, false));
    // "cell" may carry an empty text, "pick" may not.
    if (a.verb == "pick" && a.text.empty()) a.text = "entry";
  }
  return a;
}

ScriptLine RandomLine(FuzzedDataProvider& in) {
  ScriptLine l;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      l.kind = ScriptLine::Answer;
      l.number = in.ConsumeIntegral<int>();
      break;
    case 1: {
      l.kind = ScriptLine::Text;
      l.number = in.ConsumeIntegral<int>();
      // A text line keeps semicolons and leading blanks; only blanks at its end are removed.
      l.text = Field(in, 20, true, true);
      while (!l.text.empty() && IsBlank(l.text.back())) l.text.pop_back();
      break;
    }
    default:
      l.kind = ScriptLine::Form;
      l.text = Word(in);
      // A form line gets at least one action, never an empty list.
      for (int n = in.ConsumeIntegralInRange(1, 4); n > 0; --n) l.actions.push_back(RandomAction(in));
  }
  return l;
}

// Counts a last line without a newline too, but no extra line after a closing one: "a\nb" gives 2,
// "a\n" gives 1, and an empty text gives 0.
int CountLines(const std::string& text) {
  int n = 0;
  for (size_t start = 0; start < text.size(); ++n) {
    size_t stop = text.find('\n', start);
    start = stop == std::string::npos ? text.size() : stop + 1;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Any text.
  try {
    const std::vector<ScriptLine> lines = Tavero::ParseUiScript(bytes, "in.txt");
    const std::string written = Tavero::WriteUiScript(lines);
    std::vector<ScriptLine> again;
    try {
      again = Tavero::ParseUiScript(written, "out.txt");
    } catch (const Tavero::UiScriptError& e) {
      // Caught here because the outer handler would take a refusal of the written text for a
      // refusal of the input and check it against "in.txt".
      Fail(__FILE__, __LINE__, "written script parses", Show(written) + ": " + e.what());
    }
    QX_FUZZ_CHECK(again == lines, "taken " + Show(bytes) + " written as " + Show(written) + " reads otherwise");
    QX_FUZZ_CHECK(Tavero::WriteUiScript(again) == written, "written twice differs: " + Show(written));
  } catch (const Tavero::UiScriptError& e) {
    QX_FUZZ_CHECK(e.File() == "in.txt", e.what());
    // Line numbers start at 1. For empty input CountLines is 0, so an error of any kind on it
    // fails this check.
    QX_FUZZ_CHECK(e.LineNo() >= 1 && e.LineNo() <= CountLines(bytes), e.what());
    QX_FUZZ_CHECK(bytes.find(e.Line()) != std::string::npos, e.what());
  }

  // Lines built from the bytes.
  FuzzedDataProvider in(data, size);
  std::vector<ScriptLine> built;
  // Zero lines is a valid draw: an empty script has to survive the round trip as well.
  for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) built.push_back(RandomLine(in));
  const std::string text = Tavero::WriteUiScript(built);
  try {
    QX_FUZZ_CHECK(Tavero::ParseUiScript(text, "built.txt") == built, "built lines read otherwise: " + Show(text));
  } catch (const Tavero::UiScriptError& e) {
    Fail(__FILE__, __LINE__, "built script parses", Show(text) + ": " + e.what());
  }
  return 0;
}
