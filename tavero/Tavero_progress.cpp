#include "tavero/Tavero_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "platform/vcl/Vcl_comctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Tavero {

namespace {

using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;

constexpr int kBarCells = 30;

struct CText {
  int top;
  int left;
  std::string text;
};

// A label paints on its parent, below the windowed controls there: one whose middle lies on
// a showing windowed sibling cannot be seen.
bool Covered(TControl* label) {
  TWinControl* parent = label->Parent();
  if (!parent) return false;
  const int x = label->Left() + label->Width() / 2, y = label->Top() + label->Height() / 2;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TWinControl*>(parent->Controls(i));
    if (sibling && sibling->Showing() && x >= sibling->Left() && x < sibling->Left() + sibling->Width() &&
        y >= sibling->Top() && y < sibling->Top() + sibling->Height())
      return true;
  }
  return false;
}

// The first showing progress bar and the showing labels with a text, below the control.
void Collect(TControl* control, Vcl::Comctrls::TProgressBar*& bar, std::vector<CText>& texts) {
  if (!control->Showing()) return;
  if (auto* b = dynamic_cast<Vcl::Comctrls::TProgressBar*>(control)) {
    if (!bar) bar = b;
  } else if (dynamic_cast<Vcl::Stdctrls::TCustomLabel*>(control) && !Covered(control)) {
    const System::UnicodeString caption = control->Caption().Trim();
    if (!caption.IsEmpty()) {
      // Where the label sits in its form, by the controls' own bounds.
      int top = 0, left = 0;
      for (TControl* c = control; c && !dynamic_cast<Vcl::Forms::TCustomForm*>(c); c = c->Parent()) {
        top += c->Top();
        left += c->Left();
      }
      texts.push_back({top, left, System::UTF8String(caption).c_str()});
    }
  }
  if (auto* parent = dynamic_cast<TWinControl*>(control))
    for (int i = 0; i < parent->ControlCount(); ++i) Collect(parent->Controls(i), bar, texts);
}

// A text on one terminal line: line ends become blanks.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

// The line cut to the terminal's width (in characters of UTF-8), so no line wraps.
std::string Fit(const std::string& line, std::FILE* out) {
  winsize size{};
  const size_t width = ::ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 1 ? size.ws_col - 1 : 79;
  size_t chars = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
    if (++chars > width) return line.substr(0, i);
  }
  return line;
}

bool IsBar(const std::string& line) { return line.rfind("  [", 0) == 0; }

std::vector<std::string> Texts(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines)
    if (!IsBar(line)) texts.push_back(line);
  return texts;
}

}  // namespace

CTerminalProgress::CTerminalProgress(std::FILE* out, bool inPlace) : out_(out), inPlace_(inPlace) {}

CTerminalProgress::~CTerminalProgress() { Finish(); }

std::string CTerminalProgress::Bar(int min, int max, int position) {
  const long long span = (long long)max - min;
  long long done = span > 0 ? std::clamp<long long>((long long)position - min, 0, span) : 0;
  const int percent = span > 0 ? int(done * 100 / span) : 0;
  const int cells = span > 0 ? int(done * kBarCells / span) : 0;
  char number[8];
  std::snprintf(number, sizeof number, "%3d%%", percent);
  std::string bar(1, '[');
  bar.append(size_t(cells), '#');
  bar.append(size_t(kBarCells - cells), '-');
  bar += "] ";
  bar += number;
  return bar;
}

std::vector<std::string> CTerminalProgress::Lines(Vcl::Forms::TCustomForm* form) {
  if (!form || !form->Visible() || form->Modal()) return {};
  Vcl::Comctrls::TProgressBar* bar = nullptr;
  std::vector<CText> texts;
  for (int i = 0; i < form->ControlCount(); ++i) Collect(form->Controls(i), bar, texts);
  if (!bar) return {};
  std::stable_sort(texts.begin(), texts.end(),
                   [](const CText& a, const CText& b) { return std::tie(a.top, a.left) < std::tie(b.top, b.left); });
  std::vector<std::string> lines{OneLine(System::UTF8String(form->Caption()).c_str())};
  for (const CText& t : texts) lines.push_back("  " + OneLine(t.text));
  lines.push_back("  " + Bar(bar->Min(), bar->Max(), bar->Position()));
  return lines;
}

void CTerminalProgress::Update() {
  std::vector<std::string> lines;
  if (Vcl::Forms::TScreen* screen = Vcl::Forms::Screen) {
    for (int i = 0; i < screen->CustomFormCount(); ++i) {
      std::vector<std::string> block = Lines(screen->CustomForms(i));
      lines.insert(lines.end(), block.begin(), block.end());
    }
  }
  if (lines.empty()) {
    Finish();
    return;
  }
  if (open_ && lines == shown_) return;
  if (!inPlace_ && open_ && Texts(lines) == Texts(shown_)) {
    shown_ = lines;  // the bar moved: written when the texts change or the form goes
    return;
  }
  Draw(lines);
  open_ = true;
}

void CTerminalProgress::Break() {
  drawnLines_ = 0;
  if (open_ && !inPlace_) shown_.clear();
}

void CTerminalProgress::Finish() {
  if (!open_) return;
  if (!inPlace_ && !shown_.empty()) {
    std::fputs((shown_.back() + "\n").c_str(), out_);
    std::fflush(out_);
  }
  open_ = false;
  shown_.clear();
  drawnLines_ = 0;
}

void CTerminalProgress::Draw(const std::vector<std::string>& lines) {
  std::string text;
  if (inPlace_) {
    // Back to the block's first line, then each line cleared and written again.
    if (drawnLines_ > 0) text += "\x1b[" + std::to_string(drawnLines_) + "F";
    for (const std::string& line : lines) text += "\x1b[2K" + Fit(line, out_) + "\n";
    for (int i = int(lines.size()); i < drawnLines_; ++i) text += "\x1b[2K\n";
    drawnLines_ = std::max(drawnLines_, int(lines.size()));
  } else {
    // The bar the block had reached, then the new texts.
    if (open_ && !shown_.empty()) text += shown_.back() + "\n";
    for (const std::string& line : lines)
      if (!IsBar(line)) text += line + "\n";
  }
  std::fputs(text.c_str(), out_);
  std::fflush(out_);
  shown_ = lines;
}

}  // namespace Tavero
