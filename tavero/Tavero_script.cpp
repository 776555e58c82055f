/*
 * Turns UI script text into ScriptLine records and back again. ParseUiScript cuts the text into
 * lines, decides by the first word what each one is, and hands the semicolon-separated parts of a
 * form line to ParseAction. Words come from NextWord, which advances a position the caller keeps,
 * so the order of the calls is the grammar. The first line that does not fit throws a
 * UiScriptError, so a caller gets the whole script or nothing. WriteUiScript and WriteFormAction
 * put the fields out in the order the parser reads them.
 */
#include "tavero/Tavero_script.h"

#include <climits>

namespace Tavero {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The next word from pos on (blanks before it skipped); pos ends behind it. Empty at the end.
std::string NextWord(const std::string& s, size_t& pos) {
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  const size_t start = pos;
  while (pos < s.size() && !IsBlank(s[pos])) ++pos;
  return s.substr(start, pos - start);
}

// Holds references only, so it must not outlive the line it was built for; ParseUiScript makes a
// new one for each line. Fail never returns, which lets callers go on without checking a result.
struct Reader {
  const std::string& file;
  int lineNo;
  const std::string& line;
  [[noreturn]] void Fail(const std::string& why) const { throw UiScriptError(file, lineNo, line, why); }
  int Number(const std::string& word, const char* what) const {
    int value = 0;
    if (!ParseWholeNumber(word, value)) Fail(std::string(what) + " is no whole number: \"" + word + "\"");
    return value;
  }
};

// Takes one part of a form line, already trimmed. The lambdas share pos and a, so each call
// continues behind the word the last one took.
FormAction ParseAction(const Reader& r, const std::string& text) {
  FormAction a;
  size_t pos = 0;
  a.verb = NextWord(text, pos);
  auto path = [&] {
    a.path = NextWord(text, pos);
    if (a.path.empty()) r.Fail("\"" + a.verb + "\" needs the Name path of a control");
  };
  auto end = [&] {
    if (!NextWord(text, pos).empty()) r.Fail("\"" + a.verb + "\" takes nothing more: \"" + text + "\"");
  };
  auto cell = [&] {
    path();
    for (const char* what : {"the row", "the column"}) {
      const std::string word = NextWord(text, pos);
      if (word.empty()) r.Fail("\"" + a.verb + "\" needs " + what);
      a.numbers.push_back(r.Number(word, what));
    }
    // Whatever follows the column is the text, with its inner blanks kept: "cell fcxGrid 0 8   2,5
    // mm" gives the numbers 0 and 8 and the text "2,5 mm".
    a.text = Trim(text.substr(pos));
  };
  if (a.verb == "click" || a.verb == "checkall" || a.verb == "print") {
    path();
    end();
  } else if (a.verb == "check") {
    path();
    for (std::string word = NextWord(text, pos); !word.empty(); word = NextWord(text, pos))
      a.numbers.push_back(r.Number(word, "an entry"));
  } else if (a.verb == "close") {
    const std::string word = NextWord(text, pos);
    if (word.empty()) r.Fail("\"close\" needs a modal result");
    a.numbers.push_back(r.Number(word, "the modal result"));
    end();
  } else if (a.verb == "cell") {
    cell();
  } else if (a.verb == "pick") {
    cell();
    if (a.text.empty()) r.Fail("\"pick\" needs the entry to pick");
  } else {
    r.Fail("no known form action: \"" + a.verb + "\"");
  }
  return a;
}

}  // namespace

std::string WriteFormAction(const FormAction& a) {
  std::string out = a.verb;
  auto add = [&out](const std::string& part) { out.append(1, ' ').append(part); };
  if (!a.path.empty()) add(a.path);
  for (int n : a.numbers) add(std::to_string(n));
  if (!a.text.empty()) add(a.text);
  return out;
}

UiScriptError::UiScriptError(const std::string& file, int lineNo, const std::string& line, const std::string& why)
    : std::runtime_error(file + ":" + std::to_string(lineNo) + ": " + why + ": " + line),
      file_(file),
      lineNo_(lineNo),
      line_(line) {}

// Leaves value untouched when it returns false.
bool ParseWholeNumber(const std::string& text, int& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Stops before v can overflow on long digit strings. One more than INT_MAX must pass here,
    // because 2147483648 is valid once negated; without the minus the range check below refuses
    // it.
    if (v > 1LL + INT_MAX) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = int(v);
  return true;
}

std::vector<ScriptLine> ParseUiScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptLine> lines;
  // A byte order mark some editors write is no part of the first line.
  size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int lineNo = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNo;
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
    const Reader r{fileName, lineNo, line};
    size_t pos = 0;
    const std::string first = NextWord(line, pos);
    // Skipped lines have been counted already, so the numbers in errors match the file.
    if (first.empty() || first[0] == '#') continue;
    ScriptLine l;
    l.lineNo = lineNo;
    if (first == "form") {
      l.kind = ScriptLine::Form;
      l.text = NextWord(line, pos);
      if (l.text.empty()) r.Fail("\"form\" needs the class, Name or caption of a form");
      const std::string actions = line.substr(pos);
      size_t from = 0;
      // The end of the text closes the last action; from then lies past the size, which ends the
      // loop. Empty parts are dropped, so ";;" or a trailing ";" adds no action.
      while (from <= actions.size()) {
        size_t semi = actions.find(';', from);
        if (semi == std::string::npos) semi = actions.size();
        const std::string part = Trim(actions.substr(from, semi - from));
        from = semi + 1;
        if (!part.empty()) l.actions.push_back(ParseAction(r, part));
      }
      if (l.actions.empty()) r.Fail("\"form\" needs at least one action");
    } else if (first == "text") {
      l.kind = ScriptLine::Text;
      const std::string number = NextWord(line, pos);
      if (number.empty()) r.Fail("\"text\" needs a result");
      l.number = r.Number(number, "the result");
      // The text starts after one blank.
      if (pos < line.size()) l.text = line.substr(pos + 1);
    } else {
      l.kind = ScriptLine::Answer;
      // Verbs are matched exactly, so "Form" ends up here and fails as a number.
      if (!ParseWholeNumber(first, l.number)) r.Fail("no known verb or whole number");
      if (!NextWord(line, pos).empty()) r.Fail("an answer takes nothing more");
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

std::string WriteUiScript(const std::vector<ScriptLine>& lines) {
  std::string out;
  for (const ScriptLine& l : lines) {
    switch (l.kind) {
      case ScriptLine::Answer: out += std::to_string(l.number); break;
      // With an empty text this leaves a blank at the end of the line, which the parser strips
      // again.
      case ScriptLine::Text: out += "text " + std::to_string(l.number) + " " + l.text; break;
      case ScriptLine::Form:
        out += "form " + l.text + " ";
        for (size_t i = 0; i < l.actions.size(); ++i) {
          if (i) out += "; ";
          out += WriteFormAction(l.actions[i]);
        }
        break;
    }
    out += "\n";
  }
  return out;
}

}  // namespace Tavero
