// The check list box over a detail list offscreen with real keys and clicks: lines and ticks
// from the items, a tick written (not while read-only or loading), insert, edit of one item
// only, delete, Alt+arrows at the ends, a list freed first, and the registration failure file.
#include "db/controls/Ctl_checkdblistbox.h"

#include <QListWidget>

#include "db/controls/Ctl_dblist_testui.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_palette.h"
#include "system/Btl_pathnames.h"

namespace {

using QxListUiTest::ListUi;
using QxListUiTest::S;
using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::TShiftState;
using Vcl::UiDriver;

// Logs each event as phase, action number and a sign: "before1+ " is an insert with an item,
// "before3- " a delete without one.
struct Events : System::TObject {
  std::string log;
  void Before(System::TObject*, EDBListAction a, DB_OLD::CSQL_ListItem* item) {
    log += "before" + std::to_string(a) + (item ? "+" : "-") + " ";
  }
  void After(System::TObject*, EDBListAction a, DB_OLD::CSQL_ListItem* item) {
    log += "after" + std::to_string(a) + (item ? "+" : "-") + " ";
  }
};

class CheckDBListBox : public ListUi {
 protected:
  CheckDBListBox() {
    box_ = new TCTL_CheckDBListBox(&form_);
    box_->SetName(u"CLB_Lines");
    box_->SetParent(&form_);
    box_->SetBounds(0, 0, 200, 120);
    box_->SetItemHeight(20);
    box_->setItemField(u"NAME");
    box_->setCheckField(u"DONE");
    // Inserting uses a handler on the box, while editing below gets one only on the list, so both
    // branches of the handler lookup are run.
    box_->OnInsertListItem = FPtr_InsertListItem(static_cast<ListUi*>(this), &ListUi::ItemDialog);
    box_->OnBeforeAction = FPtr_DBListAction(&events_, &Events::Before);
    box_->OnAfterAction = FPtr_DBListAction(&events_, &Events::After);
    list_->OnEditListItem = FPtr_InsertListItem(static_cast<ListUi*>(this), &ListUi::ItemDialog);
    // Comes after the field names, since the rebuild it starts needs both.
    box_->setList(list_);
    form_.Show();
  }
  // Joins the lines with commas and marks ticked ones with a plus, as in "Pump+,Valve,Pipe".
  std::string Lines() const {
    std::string out;
    for (int i = 0; i < box_->Items()->Count(); ++i)
      out += std::string(i ? "," : "") + S(box_->Items()->Strings(i)) + (box_->Checked(i) ? "+" : "");
    return out;
  }
  void Key(WORD key, TShiftState shift = {}) { UiDriver::PressKey(box_, key, shift); }
  // Aims at the middle of the check mark: half its width from the row's left edge, at the row's
  // centre. The row's rectangle is in viewport coordinates and is mapped to the whole widget for
  // the click.
  void ClickCheckOf(int index) {
    auto* list = static_cast<QListWidget*>(box_->QtWidget());
    QRect r = list->visualItemRect(list->item(index));
    QPoint p = list->viewport()->mapTo(list, QPoint(r.left() + box_->CheckWidth() / 2, r.center().y()));
    UiDriver::ClickAt(box_, p.x(), p.y());
  }

  TCTL_CheckDBListBox* box_;
  Events events_;
};

TEST_F(CheckDBListBox, LinesAndTicksFollowTheList) {
  // No UpdateValues follows, so the lines can only have come through the change notice.
  list_->Load(5);
  EXPECT_EQ(Lines(), "Pump+,Valve,Pipe");
  EXPECT_EQ(box_->ItemIndex(), 0);
  list_->SetActive(false);
  EXPECT_EQ(Lines(), "") << "an inactive list shows no lines";
  list_->SetActive(true);
  list_->Load(6);
  EXPECT_EQ(Lines(), "Other+");
}

TEST_F(CheckDBListBox, ATickWritesTheCheckFieldUnlessReadOnlyOrLoading) {
  list_->Load(5);
  ClickCheckOf(2);
  // The click also makes its line current, which ClickCheck relies on to find the item.
  EXPECT_EQ(box_->ItemIndex(), 2);
  EXPECT_EQ(Names(u"DONE"), "1,0,1");
  UiDriver::PressKey(box_, VK_SPACE);
  EXPECT_EQ(Names(u"DONE"), "1,0,0");
  // Read-only: Enter does not edit and the tick goes back.
  box_->setReadOnly(true);
  // The list's edit handler is still set, so no dialog means the key was stopped by read-only.
  Key(VK_RETURN);
  EXPECT_EQ(dialogs_, 0);
  ClickCheckOf(1);
  EXPECT_EQ(Names(u"DONE"), "1,0,0");
  EXPECT_FALSE(box_->Checked(1));
  box_->setReadOnly(false);
  // While the form is being loaded nothing is written.
  auto st = box_->ComponentState();
  // Sets the loading state by hand around one click; the item's value must stay 0.
  box_->SetComponentState(st << System::Classes::csLoading);
  ClickCheckOf(1);
  box_->SetComponentState(st);
  EXPECT_EQ(Names(u"DONE"), "1,0,0");
}

TEST_F(CheckDBListBox, InsertAfterTheCurrentLineAndEditOnlyThatItem) {
  list_->Load(5);
  // Gives two items the same text, so an edit that searched by text instead of index would show.
  // The write goes straight to the record, hence the explicit rebuild.
  list_->GetBaseList().GetItem(2)->GetRecord().SetDisplayValueByName(u"NAME", u"Pump");
  box_->UpdateValues(false);
  // The first answer serves the insert, the second the edit. The dialogs start with an empty text
  // and with "Pump", as checked below.
  answers_ = {UnicodeString(u"Seal"), UnicodeString(u"Motor")};
  Key(VK_INSERT);
  EXPECT_EQ(Names(), "Pump,Seal,Valve,Pump");
  EXPECT_EQ(box_->ItemIndex(), 1);
  box_->SetItemIndex(0);
  Key(VK_RETURN);
  EXPECT_EQ(Names(), "Motor,Seal,Valve,Pump") << "the other item with the old text stays";
  EXPECT_EQ(box_->ItemIndex(), 0);
  EXPECT_EQ(shown_, (std::vector<std::string>{"", "Pump"}));
  EXPECT_EQ(events_.log, "before1+ after1+ before2+ after2+ ");
}

TEST_F(CheckDBListBox, DeleteAndMoveByKeys) {
  list_->Load(5);
  box_->SetItemIndex(2);
  Key(VK_DOWN, TShiftState() << ssAlt);
  box_->SetItemIndex(0);
  Key(VK_UP, TShiftState() << ssAlt);
  EXPECT_EQ(events_.log, "") << "nothing at the ends";
  EXPECT_EQ(Names(), "Pump,Valve,Pipe");
  Key(VK_DOWN, TShiftState() << ssAlt);
  EXPECT_EQ(Names(), "Valve,Pump,Pipe");
  EXPECT_EQ(box_->ItemIndex(), 1);
  box_->SetItemIndex(2);
  Key(VK_DELETE, TShiftState() << ssCtrl);
  EXPECT_EQ(Names(), "Valve,Pump");
  // Index 2 no longer exists among 2 lines, so 1 is selected.
  EXPECT_EQ(box_->ItemIndex(), 1) << "the line before the deleted last one";
  Key(VK_DELETE);  // without Ctrl: no delete
  EXPECT_EQ(Names(), "Valve,Pump");
  // The minus signs show that move (4) and delete (3) pass no item.
  EXPECT_EQ(events_.log, "before4- after4- before3- after3- ");
  EXPECT_EQ(Questions(), "");
}

TEST_F(CheckDBListBox, AListFreedFirstIsNoLongerUsed) {
  list_->Load(5);
  delete list_;
  list_ = nullptr;
  EXPECT_EQ(box_->getList(), nullptr);
  // With the list pointer cleared, key and click must return early, and the rebuild then empties
  // the box.
  Key(VK_INSERT);
  ClickCheckOf(0);
  box_->UpdateValues(true);
  EXPECT_EQ(box_->Items()->Count(), 0);
}

TEST_F(CheckDBListBox, ARegistrationFailureIsAppendedToTheUserDataFile) {
  // 88 characters over the limit of 512, so the cut must show.
  const std::string longMessage(600, 'x');
  const UnicodeString line =
      Ctl_checkdblistbox::RegistrationFailureText(33, u"Register", UnicodeString(longMessage.c_str()));
  EXPECT_EQ(S(line), "TCTL_CheckDBListBox:\n\t line::33 \n\t file:: Register\n\t" + std::string(512, 'x'));
  // Two calls prove that the second adds to the file and does not replace it.
  Ctl_checkdblistbox::AppendRegistrationFailure(u"first");
  Ctl_checkdblistbox::AppendRegistrationFailure(u"second");
  const UnicodeString file =
      System::Sysutils::IncludeTrailingPathDelimiter(BTL::GetUserDataPath()) + u"RegCompFail.txt";
  EXPECT_EQ(QxTest::ReadBytes(S(file)),
            "TCTL_CheckDBListBox:\n\t line::33 \n\t file:: Register\n\tfirst"
            "TCTL_CheckDBListBox:\n\t line::33 \n\t file:: Register\n\tsecond");
  Ctl_checkdblistbox::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_CheckDBListBox::StaticClass()), u"TVR_DB");
}

}  // namespace
