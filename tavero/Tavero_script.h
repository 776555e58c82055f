// The UI script of tavero (--ui-script FILE): one answer per line, read whole before any
// command runs.
//   N                     a whole number: answers the next box or file dialog
//   text N TEXT           an input query or a file dialog: result N, TEXT typed (after one blank)
//   form KEY A; A ...     the next showing of the modal form whose class, Name or caption is KEY
// Empty lines, lines of blanks and lines starting with "#" are skipped; blanks and carriage
// returns at the end of a line are not part of it. Form actions, on controls by Name path:
//   click PATH            a click on the control
//   check PATH [I...]     ticks entries I (0-based) of a check list box (none: checks a check box)
//   checkall PATH         ticks every enabled entry of a check list box
//   print PATH            prints a memo's lines or a check list box's entries
//   close N               ends the form with modal result N
//   cell PATH R C [TEXT]  types TEXT into the in-place editor of the grid's cell at row R,
//                         column C (0-based, shown columns); no text empties the cell
//   pick PATH R C ENTRY   picks ENTRY from the in-cell list of the grid's cell at row R, column C
// A line that is none of these stops the script's reading with a UiScriptError naming the
// file, the line number and the line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavero {

struct FormAction {
  std::string verb;
  std::string path;          // the control's Name path (close: empty)
  std::vector<int> numbers;  // check: the entries; close: the result; cell, pick: row, column
  std::string text;          // cell: the text; pick: the entry
  bool operator==(const FormAction&) const = default;
};

struct ScriptLine {
  enum Kind { Answer, Text, Form };
  Kind kind = Answer;
  int number = 0;                   // Answer: the answer; Text: the result
  std::string text;                 // Text: the text; Form: the key
  std::vector<FormAction> actions;  // Form
  int lineNo = 0;                   // where it stood (1-based); not compared
  bool operator==(const ScriptLine& o) const {
    return kind == o.kind && number == o.number && text == o.text && actions == o.actions;
  }
};

class UiScriptError : public std::runtime_error {
 public:
  UiScriptError(const std::string& file, int lineNo, const std::string& line, const std::string& why);
  const std::string& File() const { return file_; }
  int LineNo() const { return lineNo_; }
  const std::string& Line() const { return line_; }

 private:
  std::string file_;
  int lineNo_;
  std::string line_;
};

// The lines of a script's text; fileName names it in errors. Throws UiScriptError.
std::vector<ScriptLine> ParseUiScript(const std::string& text, const std::string& fileName);
// The script as text that parses to the same lines (one line each, canonical spacing).
std::string WriteUiScript(const std::vector<ScriptLine>& lines);
// One action as a script writes it ("cell fcxGrid 0 9 2,5").
std::string WriteFormAction(const FormAction& action);
// A whole number in the text (an optional "-", then digits, within int); false otherwise.
bool ParseWholeNumber(const std::string& text, int& value);

}  // namespace Tavero
