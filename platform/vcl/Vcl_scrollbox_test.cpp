/*
 * Checks the scroll box through its public interface and through a simulated wheel and mouse. The
 * fixture builds a frameless box 100 high on a form, with one edit near the top and one ending at
 * 300, so that the expected positions follow by simple sums. WheelLog stands in for the event
 * handlers and records the order in which they run.
 */
#include "platform/vcl/Vcl_scrollbox.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using Vcl::Forms::TScrollBox;
using Vcl::UiDriver;

// Appends a word per call, so one string comparison checks which handlers ran and in what order.
// The two flags decide what each handler reports back as handled.
struct WheelLog : System::TObject {
  std::string s;
  bool handleWheel = false, handleNotch = true;
  void Wheel(System::TObject*, System::Classes::TShiftState, int delta, System::Types::TPoint, bool& handled) {
    s += "wheel " + std::to_string(delta) + " ";
    handled = handleWheel;
  }
  void Down(System::TObject*, System::Classes::TShiftState, System::Types::TPoint, bool& handled) {
    s += "down ";
    handled = handleNotch;
  }
  void Click(System::TObject*) { s += "click "; }
  void Up(System::TObject*, System::Classes::TShiftState, System::Types::TPoint, bool& handled) {
    s += "up ";
    handled = handleNotch;
  }
};

class ScrollBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientWidth(200);
    form_.SetClientHeight(150);
    box_ = new TScrollBox(&form_);
    box_->SetParent(&form_);
    // No frame, so the client height is the full 100.
    box_->SetBorderStyle(Vcl::Forms::bsNone);
    box_->SetBounds(0, 0, 200, 100);
    top_ = new Vcl::Stdctrls::TEdit(&form_);
    top_->SetParent(box_);
    top_->SetBounds(10, 10, 80, 21);
    bottom_ = new Vcl::Stdctrls::TEdit(&form_);
    bottom_->SetParent(box_);
    // Ends at 279 + 21 = 300, which sets the range.
    bottom_->SetBounds(10, 279, 80, 21);
  }
  Vcl::Forms::TForm form_{nullptr};
  TScrollBox* box_ = nullptr;
  Vcl::Stdctrls::TEdit* top_ = nullptr;
  Vcl::Stdctrls::TEdit* bottom_ = nullptr;
  WheelLog log_;
};

TEST_F(ScrollBoxes, ScrollingMovesTheChildrenWithinTheRange) {
  auto* bar = box_->VertScrollBar();
  EXPECT_EQ(bar->Range(), 300);
  EXPECT_TRUE(bar->IsScrollBarVisible());
  EXPECT_EQ(box_->ClientWidth(), 200 - TScrollBox::kBarWidth);
  bar->SetPosition(50);
  EXPECT_EQ(bar->Position(), 50);
  // 10 - 50 and 279 - 50: both children move up by the position.
  EXPECT_EQ(top_->Top(), -40);
  EXPECT_EQ(bottom_->Top(), 229);
  EXPECT_EQ(bar->Range(), 300);
  bar->SetPosition(1000);  // at most the range less the client height
  EXPECT_EQ(bar->Position(), 200);
  EXPECT_EQ(bottom_->Top(), 79);
  bar->SetPosition(-5);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(top_->Top(), 10);
  // The lowest child now ends at 71, below the box height of 100, so the bar goes and gives its
  // width back.
  bottom_->SetTop(50);
  EXPECT_FALSE(bar->IsScrollBarVisible());
  EXPECT_EQ(box_->ClientWidth(), 200);
}

TEST_F(ScrollBoxes, WheelGoesToTheHandlersBeforeTheBoxScrolls) {
  // Without handlers a notch scrolls by the increment.
  EXPECT_TRUE(box_->DoMouseWheel({}, -120, {}));
  EXPECT_EQ(box_->VertScrollBar()->Position(), 8);
  box_->SetOnMouseWheel(Vcl::Controls::TMouseWheelEvent(&log_, &WheelLog::Wheel));
  box_->SetOnMouseWheelDown(Vcl::Controls::TMouseWheelUpDownEvent(&log_, &WheelLog::Down));
  box_->SetOnMouseWheelUp(Vcl::Controls::TMouseWheelUpDownEvent(&log_, &WheelLog::Up));
  // Handled per notch: the box leaves the position alone.
  box_->DoMouseWheel({}, -240, {});
  // -240 is two notches, so OnMouseWheelDown runs twice after a single OnMouseWheel.
  EXPECT_EQ(log_.s, "wheel -240 down down ");
  EXPECT_EQ(box_->VertScrollBar()->Position(), 8);
  log_.s.clear();
  log_.handleNotch = false;
  box_->DoMouseWheel({}, 120, {});
  EXPECT_EQ(log_.s, "wheel 120 up ");
  // The unhandled notch up takes the increment of 8 off the position of 8.
  EXPECT_EQ(box_->VertScrollBar()->Position(), 0);
  // OnMouseWheel saying handled ends it.
  log_.s.clear();
  log_.handleWheel = true;
  box_->DoMouseWheel({}, -120, {});
  // No notch handler follows once OnMouseWheel reports the turn as handled.
  EXPECT_EQ(log_.s, "wheel -120 ");
}

TEST_F(ScrollBoxes, ARealWheelTurnReachesTheBox) {
  box_->SetOnMouseWheelDown(Vcl::Controls::TMouseWheelUpDownEvent(&log_, &WheelLog::Down));
  // The notch is left unhandled, so the handler is called and the box still scrolls.
  log_.handleNotch = false;
  box_->SetOnClick(System::Classes::TNotifyEvent(&log_, &WheelLog::Click));
  form_.Show();
  UiDriver::Wheel(box_, -120);
  EXPECT_EQ(log_.s, "down ");
  EXPECT_EQ(box_->VertScrollBar()->Position(), 8);
  EXPECT_EQ(top_->Top(), 2);
  // The point lies right of both edits, which end at x = 90, and left of the bar, which starts at
  // 183, so the box itself gets the click.
  UiDriver::ClickAt(box_, 150, 50);
  EXPECT_EQ(log_.s, "down click ");
}

}  // namespace
