/*
 * Tests the page control on a real form with three sheets, checking which page is active, which
 * tab is selected and whether OnChange fired. Most cases drive it from code without showing the
 * form; the click test shows it first and then works on the QTabBar itself.
 */
#include "platform/vcl/Vcl_tabs.h"

#include <QTabBar>
#include <QtTest/QTest>

#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Vcl::Comctrls;
using System::UnicodeString;
using System::Types::TRect;

// Collects one "change " for each OnChange, so an empty string proves that nothing fired.
struct Log : System::TObject {
  std::string s;
  void Change(System::TObject*) { s += "change "; }
};

class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
    pc_ = new TPageControl(&form_);
    pc_->SetParent(&form_);
    pc_->SetBounds(0, 0, 300, 200);
    pc_->SetOnChange(System::Classes::TNotifyEvent(&log_, &Log::Change));
    for (const char16_t* name : {u"A", u"B", u"C"}) {
      auto* p = new TTabSheet(&form_);
      // The form owns the sheets while the page control is their parent; A goes in first and so
      // becomes active.
      p->SetCaption(name);
      p->SetPageControl(pc_);
      page_.push_back(p);
    }
  }
  void TearDown() override { form_.Hide(); }
  QTabBar* Bar() const { return pc_->QtWidget()->findChild<QTabBar*>(); }
  Vcl::Forms::TForm form_{nullptr};
  TPageControl* pc_;
  // Plain pointers: an entry dangles once a test deletes its sheet.
  std::vector<TTabSheet*> page_;
  Log log_;
};

TEST_F(Pages, PagesFillTheClientAreaAndOnlyTheActiveOneShows) {
  EXPECT_EQ(pc_->PageCount(), 3);
  EXPECT_EQ(pc_->ActivePage(), page_[0]);  // the first page put on it
  EXPECT_EQ(pc_->TabIndex(), 0);
  pc_->SetActivePageIndex(2);
  EXPECT_EQ(pc_->ActivePage(), page_[2]);
  EXPECT_EQ(pc_->TabIndex(), 2);
  EXPECT_TRUE(page_[2]->Visible());
  EXPECT_FALSE(page_[0]->Visible());
  // B has never been active, yet it has its bounds, because all pages are placed together.
  TRect client = page_[1]->BoundsRect();
  EXPECT_EQ(client, TRect(4, TPageControl::kTabHeight + 2, 296, 196));
  EXPECT_EQ(log_.s, "");  // code fires nothing
}

TEST_F(Pages, HiddenTabsAreLeftOutOfTheTabIndex) {
  page_[0]->SetTabVisible(false);  // the active one: the next takes over
  EXPECT_EQ(pc_->ActivePage(), page_[1]);
  EXPECT_EQ(page_[1]->TabIndex(), 0);
  EXPECT_EQ(page_[0]->TabIndex(), -1);
  pc_->SetTabIndex(1);
  EXPECT_EQ(pc_->ActivePage(), page_[2]);
  // Out of range: no tab selected, the page stays.
  pc_->SetTabIndex(5);
  EXPECT_EQ(pc_->TabIndex(), -1);
  EXPECT_EQ(pc_->ActivePage(), page_[2]);
  // With A's tab back, C moves from tab 1 to tab 2.
  page_[0]->SetTabVisible(true);
  EXPECT_EQ(page_[2]->TabIndex(), 2);
}

TEST_F(Pages, AUsersClickOnATabActivatesItsPage) {
  // Showing the form comes first, as the bar is created with the control's widget.
  form_.Show();
  QTabBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->count(), 3);
  EXPECT_EQ(bar->tabText(1), QString("B"));
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
  EXPECT_EQ(pc_->ActivePage(), page_[1]);
  EXPECT_EQ(pc_->TabIndex(), 1);
  EXPECT_EQ(log_.s, "change ");
  EXPECT_TRUE(page_[1]->QtWidget()->isVisible());
  EXPECT_FALSE(page_[0]->QtWidget()->isVisible());
}

TEST_F(Pages, FreeingThePageControlOrAPageKeepsTheRestConsistent) {
  pc_->SetActivePage(page_[1]);
  // B is active when deleted, so C, the next visible page, must take over.
  delete page_[1];
  EXPECT_EQ(pc_->PageCount(), 2);
  EXPECT_EQ(pc_->ActivePage(), page_[2]);
  delete pc_;  // its pages go with it
  EXPECT_EQ(form_.ControlCount(), 0);
}

}  // namespace
