// Progress forms drawn on a terminal: the lines of a form, the text bar, and what reaches
// a terminal or a file as the form changes.
#include "tavero/Tavero_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Vcl_comctrls.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace {

using Tavero::CTerminalProgress;
using Vcl::Forms::TForm;

// A progress form: the bar in the top panel over a label, the task's text below it, a
// detail line at the bottom, a hidden and an empty label.
struct CTtyProgressForm {
  CTtyProgressForm() : form(std::make_unique<TForm>(nullptr)) {
    form->SetCaption(u"QUORVATIX M");
    form->SetBounds(0, 0, 360, 140);
    auto* top = new Vcl::Extctrls::TPanel(form.get());
    top->SetParent(form.get());
    top->SetBounds(0, 0, 360, 30);
    bar = new Vcl::Comctrls::TProgressBar(form.get());
    bar->SetParent(top);
    bar->SetBounds(8, 8, 340, 12);
    bar->SetMax(10);
    Label(top, 6, u"...");  // under the bar: not seen
    detail = Label(form.get(), 90, u"Building 1 of 3");
    text = Label(form.get(), 40, u"Reading data from the tester ...");
    Label(form.get(), 60, u"hidden")->SetVisible(false);
    Label(form.get(), 70, u"   ");
  }
  Vcl::Stdctrls::TLabel* Label(Vcl::Controls::TWinControl* parent, int top, const char16_t* caption) {
    auto* label = new Vcl::Stdctrls::TLabel(form.get());
    label->SetParent(parent);
    label->SetBounds(8, top, 300, 16);
    label->SetCaption(caption);
    return label;
  }
  std::unique_ptr<TForm> form;
  Vcl::Comctrls::TProgressBar* bar;
  Vcl::Stdctrls::TLabel* text;
  Vcl::Stdctrls::TLabel* detail;
};

// What a CTerminalProgress writes, through a memory stream.
class CapturedOutput {
 public:
  CapturedOutput() : file_(open_memstream(&data_, &size_)) {}
  ~CapturedOutput() {
    std::fclose(file_);
    std::free(data_);
  }
  std::FILE* file() const { return file_; }
  // Everything written since the last call.
  std::string Take() {
    std::fflush(file_);
    std::string all(data_, size_);
    std::string fresh = all.substr(taken_);
    taken_ = all.size();
    return fresh;
  }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t taken_ = 0;
  std::FILE* file_;
};

TEST(TerminalProgress, LinesOfAFormWithABar) {
  CTtyProgressForm p;
  EXPECT_TRUE(CTerminalProgress::Lines(p.form.get()).empty());  // not shown
  p.form->Show();
  p.bar->SetPosition(4);
  EXPECT_EQ(CTerminalProgress::Lines(p.form.get()),
            (std::vector<std::string>{"QUORVATIX M", "  Reading data from the tester ...", "  Building 1 of 3",
                                      "  [############------------------]  40%"}));
  // Without a showing bar it is no progress form.
  p.bar->Parent()->SetVisible(false);
  EXPECT_TRUE(CTerminalProgress::Lines(p.form.get()).empty());
  EXPECT_TRUE(CTerminalProgress::Lines(nullptr).empty());
}

TEST(TerminalProgress, BarCellsAndPercentage) {
  struct Case {
    int min, max, position;
    const char* bar;
  } cases[] = {
      {0, 100, 0, "[------------------------------]   0%"},
      {0, 100, 50, "[###############---------------]  50%"},
      {0, 3, 1, "[##########--------------------]  33%"},
      {0, 3, 3, "[##############################] 100%"},
      {10, 20, 15, "[###############---------------]  50%"},
      {0, 10, 25, "[##############################] 100%"},  // beyond the maximum
      {0, 10, -5, "[------------------------------]   0%"},
      {5, 5, 5, "[------------------------------]   0%"},  // no span
      {0, 2147483647, 2147483647, "[##############################] 100%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTerminalProgress::Bar(c.min, c.max, c.position), c.bar) << c.min << " " << c.max << " " << c.position;
}

TEST(TerminalProgress, AFileGetsEachTextOnceWithTheBarItReached) {
  CTtyProgressForm p;
  CapturedOutput out;
  CTerminalProgress progress(out.file(), false);
  progress.Update();
  EXPECT_EQ(out.Take(), "");  // no progress form up
  p.form->Show();
  progress.Update();
  EXPECT_EQ(out.Take(), "QUORVATIX M\n  Reading data from the tester ...\n  Building 1 of 3\n");
  p.bar->SetPosition(5);
  progress.Update();
  EXPECT_EQ(out.Take(), "");  // only the bar moved
  p.detail->SetCaption(u"Building 2 of 3");
  progress.Update();
  EXPECT_EQ(out.Take(),
            "  [###############---------------]  50%\n"
            "QUORVATIX M\n  Reading data from the tester ...\n  Building 2 of 3\n");
  // As the dialog stops: the bar at its end, the messages, then the form hidden.
  p.bar->SetPosition(10);
  progress.Update();
  EXPECT_EQ(out.Take(), "");
  p.form->Hide();
  progress.Update();
  EXPECT_EQ(out.Take(), "  [##############################] 100%\n");
  progress.Finish();
  EXPECT_EQ(out.Take(), "");
}

TEST(TerminalProgress, ATerminalGetsTheBlockRedrawnInPlace) {
  CTtyProgressForm p;
  CapturedOutput out;
  CTerminalProgress progress(out.file(), true);
  p.form->Show();
  progress.Update();
  const std::string block = "\x1b[2KQUORVATIX M\n\x1b[2K  Reading data from the tester ...\n\x1b[2K  Building 1 of 3\n";
  EXPECT_EQ(out.Take(), block + "\x1b[2K  [------------------------------]   0%\n");
  progress.Update();
  EXPECT_EQ(out.Take(), "");  // nothing changed
  p.bar->SetPosition(10);
  progress.Update();
  EXPECT_EQ(out.Take(), "\x1b[4F" + block + "\x1b[2K  [##############################] 100%\n");
  // A line of other output: the next drawing starts below it.
  progress.Break();
  p.bar->SetPosition(0);
  progress.Update();
  EXPECT_EQ(out.Take(), block + "\x1b[2K  [------------------------------]   0%\n");
  // The block stays when the form goes.
  p.form->Hide();
  progress.Update();
  EXPECT_EQ(out.Take(), "");
}

}  // namespace
