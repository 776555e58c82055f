/*
 * Checks that the guards put state back after normal exits, exceptions and nesting, and that the
 * form helpers get their edge cases right. The desktop tests replace the screen's desktop
 * rectangle with a fixed one, so the expected coordinates do not depend on the machine.
 */
#include "ui/controls/Btl_control_guards.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace BTL;

namespace {

TEST(ControlGuards, VisibilityComesBackAlsoAfterAnException) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetVisible(false);
  try {
    CShowControl show(edit);
    EXPECT_TRUE(edit->Visible());
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  // Unwinding destroys the guard before the handler is entered, so the hidden state is already
  // back here.
  EXPECT_FALSE(edit->Visible());
  edit->SetVisible(true);
  {
    CHideControl hide(edit);
    EXPECT_FALSE(edit->Visible());
  }
  EXPECT_TRUE(edit->Visible());
  CShowControl none(nullptr);  // does nothing
}

TEST(ControlGuards, NestedGuardsRestoreInReverseOrder) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  {
    CDisableControl outer(button);
    EXPECT_FALSE(button->Enabled());
    {
      CEnableControl inner(button);
      EXPECT_TRUE(button->Enabled());
    }
    EXPECT_FALSE(button->Enabled());
  }
  EXPECT_TRUE(button->Enabled());
  button->SetEnabled(false);
  {
    // Starting disabled, the three guards record false, true and false in turn. They are destroyed
    // innermost first and write false, true and false, so the last write is the state from before
    // the block.
    CEnableControl outer(button);
    CDisableControl inner(button);
    CEnableControl innermost(button);
    EXPECT_TRUE(button->Enabled());
  }
  EXPECT_FALSE(button->Enabled());
}

TEST(ControlGuards, MenuItemEnabledComesBack) {
  TPopupMenu menu(nullptr);
  auto* item = new TMenuItem(&menu);
  menu.Items()->Add(item);
  try {
    CDisableMenu guard(item);
    EXPECT_FALSE(item->Enabled());
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(item->Enabled());
  item->SetEnabled(false);
  { CDisableMenu guard(item); }
  EXPECT_FALSE(item->Enabled());
  CDisableMenu none(nullptr);
}

struct Desktop : ::testing::Test {
  void SetUp() override { Screen->SetDesktopRect(TRect(0, 0, 1920, 1080)); }
  // Screen is shared by the whole process, so the fixed rectangle must not outlive the test.
  void TearDown() override { Screen->ResetDesktopRect(); }
};

TEST_F(Desktop, AFormWhollyOffTheDesktopComesBackOnePixelOverlapStays) {
  TForm form(nullptr);
  form.SetBounds(-3000, -3000, 400, 300);
  MakeFullyVisible(&form);
  EXPECT_EQ(form.BoundsRect(), TRect(0, 0, 400, 300));
  // Each position leaves a single row or column of the 400 x 300 form on the desktop; the last
  // leaves one corner pixel, since -399 + 400 = 1 and -299 + 300 = 1.
  struct Case {
    int left, top;
  } overlapping[] = {{-399, 100}, {1919, 100}, {100, -299}, {100, 1079}, {-399, -299}};
  for (const Case& c : overlapping) {
    form.SetBounds(c.left, c.top, 400, 300);
    MakeFullyVisible(&form);
    EXPECT_EQ(form.Left(), c.left);
    EXPECT_EQ(form.Top(), c.top);
  }
  // One pixel further out the edges merely touch: -400 + 400 = 0 is not greater than the desktop's
  // left edge 0, so the form is moved.
  struct Case off[] = {{-400, 100}, {1920, 100}, {100, -300}, {100, 1080}};
  for (const Case& c : off) {
    form.SetBounds(c.left, c.top, 400, 300);
    MakeFullyVisible(&form);
    EXPECT_TRUE(TRect(0, 0, 1920, 1080).Contains(form.BoundsRect().TopLeft())) << c.left << "," << c.top;
    EXPECT_LE(form.BoundsRect().Right, 1920);
    EXPECT_LE(form.BoundsRect().Bottom, 1080);
  }
  MakeFullyVisible(nullptr);
}

TEST(FormOf, FollowsParentsToAFormOnly) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  EXPECT_EQ(GetFormOf(edit), &form);
  EXPECT_EQ(GetFormOf(&form), &form);
  // The parent chain ends at a frame without a parent, which is not a TForm, so the cast yields
  // null.
  TFrame frame(nullptr);
  auto* onFrame = new TEdit(&frame);
  onFrame->SetParent(&frame);
  EXPECT_EQ(GetFormOf(onFrame), nullptr);
  EXPECT_EQ(GetFormOf(nullptr), nullptr);
}

}  // namespace
