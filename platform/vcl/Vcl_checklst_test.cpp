#include "platform/vcl/Vcl_checklst.h"

#include <QListWidget>

#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Checklst;
using namespace Vcl::Stdctrls;
using System::UnicodeString;
using Vcl::UiDriver;

struct Log : System::TObject {
  std::string s;
  std::vector<TRect> rects;
  TCheckListBox* box = nullptr;
  void ClickCheck(System::TObject*) {
    s += "check ";
    if (box) s += std::to_string(box->ItemIndex()) + " ";
  }
  void Draw(Vcl::Controls::TWinControl* c, int index, const TRect& rect, TOwnerDrawState) {
    rects.push_back(rect);
    auto* box = static_cast<TCheckListBox*>(c);
    box->Canvas()->Brush()->SetColor(index == 1 ? Vcl::Graphics::clRed : Vcl::Graphics::clWhite);
    box->Canvas()->FillRect(rect);
  }
};

class CheckList : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(200);
    form_.SetClientHeight(120);
    box_ = new TCheckListBox(&form_);
    box_->SetParent(&form_);
    box_->SetBounds(0, 0, 200, 120);
    box_->SetItemHeight(20);
    box_->Items()->SetCommaText(u"one,two,three");
    box_->SetOnClickCheck(System::Classes::TNotifyEvent(&log_, &Log::ClickCheck));
  }
  void TearDown() override { form_.Hide(); }
  // A click on the check box of an item (the list's frame is Qt's).
  void ClickCheckOf(int index) {
    auto* list = static_cast<QListWidget*>(box_->QtWidget());
    QRect r = list->visualItemRect(list->item(index));
    QPoint p = list->viewport()->mapTo(list, QPoint(r.left() + box_->CheckWidth() / 2, r.center().y()));
    UiDriver::ClickAt(box_, p.x(), p.y());
  }
  Vcl::Forms::TForm form_{nullptr};
  TCheckListBox* box_;
  Log log_;
};

TEST_F(CheckList, CodeSetsStatesSilentlyAndIndexesAreChecked) {
  box_->SetChecked(0, true);
  box_->SetState(2, cbGrayed);
  EXPECT_TRUE(box_->Checked(0));
  EXPECT_FALSE(box_->Checked(1));
  EXPECT_EQ(box_->State(2), cbGrayed);
  EXPECT_EQ(log_.s, "");
  box_->Items()->Add(u"four");
  EXPECT_FALSE(box_->Checked(3));
  EXPECT_TRUE(box_->ItemEnabled(3));
  try {
    box_->Checked(4);
    FAIL();
  } catch (const System::Classes::EListError& e) {
    EXPECT_EQ(e.Message, u"List index out of bounds (4)");
  }
}

TEST_F(CheckList, ClicksOnTheBoxAndSpaceToggleEnabledItems) {
  form_.Show();
  ClickCheckOf(1);
  EXPECT_TRUE(box_->Checked(1));
  EXPECT_EQ(log_.s, "check ");
  ClickCheckOf(1);
  EXPECT_FALSE(box_->Checked(1));

  // A click on the caption selects without toggling; space toggles the current item.
  auto* list = static_cast<QListWidget*>(box_->QtWidget());
  QRect r = list->visualItemRect(list->item(2));
  QPoint p = list->viewport()->mapTo(list, QPoint(r.left() + 60, r.center().y()));
  log_.s.clear();
  UiDriver::ClickAt(box_, p.x(), p.y());
  EXPECT_EQ(box_->ItemIndex(), 2);
  EXPECT_FALSE(box_->Checked(2));
  UiDriver::PressKey(box_, VK_SPACE);
  EXPECT_TRUE(box_->Checked(2));
  EXPECT_EQ(log_.s, "check ");

  box_->SetItemEnabled(0, false);
  ClickCheckOf(0);
  EXPECT_FALSE(box_->Checked(0));
  EXPECT_EQ(log_.s, "check ");
}

TEST_F(CheckList, AClickOnAnotherLinesBoxMakesThatLineCurrentBeforeTheToggleIsReported) {
  form_.Show();
  box_->SetItemIndex(0);
  log_.box = box_;
  ClickCheckOf(2);
  EXPECT_EQ(log_.s, "check 2 ");
  EXPECT_TRUE(box_->Checked(2));
  EXPECT_EQ(box_->ItemIndex(), 2);
}

TEST_F(CheckList, GrayedStateWhenAllowed) {
  box_->SetAllowGrayed(true);
  form_.Show();
  TCheckBoxState seen[3];
  for (auto& s : seen) {
    ClickCheckOf(0);
    s = box_->State(0);
  }
  EXPECT_EQ(seen[0], cbGrayed);
  EXPECT_EQ(seen[1], cbChecked);
  EXPECT_EQ(seen[2], cbUnchecked);
}

TEST_F(CheckList, OwnerDrawGetsTheTextAreaRightOfTheCheckBox) {
  box_->SetOnDrawItem(TDrawItemEvent(&log_, &Log::Draw));
  form_.Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("f.png")));
  QImage img(QString::fromStdString(dir.file("f.png")));
  ASSERT_GE(log_.rects.size(), 3u);
  auto* list = static_cast<QListWidget*>(box_->QtWidget());
  QRect item = list->visualItemRect(list->item(1));
  EXPECT_EQ(log_.rects[1].Left, item.left() + box_->CheckWidth());
  EXPECT_EQ(log_.rects[1].Height(), item.height());
  QPoint red = list->viewport()->mapTo(form_.QtWidget(), QPoint(item.left() + 60, item.center().y()));
  EXPECT_EQ(img.pixelColor(red), QColor(255, 0, 0));
}

}  // namespace
