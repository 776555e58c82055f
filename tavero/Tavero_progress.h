// Progress forms drawn on a terminal, for tavero runs without a display: every visible,
// non-modal form holding a visible progress bar becomes a block of lines (the form's
// caption, the texts of its visible labels from top to bottom, and a text bar with the
// percentage).
//
// On a terminal (inPlace) the block is redrawn in place whenever it changes and stays
// when the form goes. Written to a file or a pipe, the caption and texts are printed when
// they change, each time followed by the bar they reached (printed when the texts change
// again or the form goes).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace Vcl::Forms {
class TCustomForm;
}

namespace Tavero {

class CTerminalProgress {
 public:
  CTerminalProgress(std::FILE* out, bool inPlace);
  ~CTerminalProgress();
  CTerminalProgress(const CTerminalProgress&) = delete;
  CTerminalProgress& operator=(const CTerminalProgress&) = delete;

  // Looks at the forms and draws what changed.
  void Update();
  // Other output follows: the next drawing starts a new block below it.
  void Break();
  // The forms are done: the last state of a block still open is written.
  void Finish();

  // The lines of a progress form (caption, texts, bar); empty for any other form.
  static std::vector<std::string> Lines(Vcl::Forms::TCustomForm* form);
  // "[#####---------------]  25%" for the position between min and max.
  static std::string Bar(int min, int max, int position);

 private:
  void Draw(const std::vector<std::string>& lines);

  std::FILE* out_;
  bool inPlace_;
  std::vector<std::string> shown_;  // what the current block shows
  int drawnLines_ = 0;              // lines of it on the terminal (in place)
  bool open_ = false;               // a progress form is up
};

}  // namespace Tavero
