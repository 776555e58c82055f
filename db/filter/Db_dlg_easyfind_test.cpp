// The easy-find dialog through the find controller, scripted offscreen: find-again before and
// after a search, the direction, the OK button, the filter options, the messages.
#include "db/filter/Db_dlg_easyfind.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "db/controls/Db_progressdialog.h"
#include "db/filter/Db_cdbfind.h"
#include "db/filter/Db_easyfinddialog.h"
#include "db/filter/Db_find.h"
#include "platform/data/Data_virtualtable.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_time.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::ScriptedUiDriver;
using Vcl::UiDriver;
using Vcl::UiKind;
using Vcl::Forms::TCustomForm;

// The fixture writes these lines to texts/en/db.ids and loads them, and the assertions compare
// captions and messages with them. The caption "&Find" and both sentences under [ids_BTL] must
// therefore stay in step with the tests below.
const char* const kTexts =
    "[ids_DB]\n"
    "IDS_DLG_EASYFIND_Title=Find\n"
    "IDS_DLG_EASYFIND_SearchTerm=Find &what:\n"
    "DB_IDS_OK=&Find\n"
    "DB_IDS_CANCEL=Cancel\n"
    "DB_IDS_HELP=&Help\n"
    "IDS_DLG_EASYFIND_WholeWord=Whole &value\n"
    "IDS_DLG_EASYFIND_MatchCase=&Match case\n"
    "IDS_DLG_EASYFIND_RG_UpDown=Direction\n"
    "IDS_DLG_EASYFIND_RG_ItLst=&Up,&Down\n"
    "IDS_DLG_EASYFIND_CurrColSearch=Only in the &current column\n"
    "IDS_DLG_EASYFIND_FilterOn=&Filter instead of finding\n"
    "IDS_DLG_EASYFIND_ClearLastFilt=C&lear the last filter first\n"
    "kIDS_TDB_Query_ProgressDialogCaption=Reading records\n"
    "[ids_BTL]\n"
    "kIDS_NotFound=\"%s\" was not found.\n"
    "kIDS_RecordFindCanceled=The search was cancelled.\n";

// Names in record order; the controller works on the data source.
class EasyFind : public ::testing::Test {
 protected:
  EasyFind() : scope_(&ui_) {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    t_.FieldDefs().Add(u"NAME", ftString, 20);
    t_.Open();
    // Records 1, 3 and 5 begin with "alpha", so a search from the first or second record has a
    // known stop in either direction.
    for (const char16_t* name : {u"alpha", u"beta", u"alpha two", u"gamma", u"alpha three"}) {
      t_.Append();
      t_.Fields(0)->SetAsString(name);
      t_.Post();
    }
    source_.SetDataSet(&t_);
    // Posting leaves the cursor on the last record appended; the tests count their stops from
    // record 1.
    t_.First();
  }
  // The tick count and the progress dialog are reached through static calls, so they outlive the
  // fixture. Both are put back here, or the cancel test would leave its moved clock to the next
  // one.
  ~EasyFind() override {
    Win::ResetTickCount();
    DB::CDbProgressDialog::Get()->Stop();
  }
  // The dialog, when it opens, gets the term typed, the script's extras and OK.
  void Answer(const UnicodeString& term, std::function<void(TDLG_EasyFind*)> extra = {}) {
    // The handler runs later, inside the modal call, so it holds its own copies of term and extra.
    // The extras come after typing and before the button. A disabled OK closes with mrCancel, so
    // that an empty term does not leave the dialog open.
    ui_.OnModal(u"TDLG_EasyFind", [this, term, extra](TCustomForm* form) {
      auto* dlg = dynamic_cast<TDLG_EasyFind*>(form);
      ++shown_;
      UiDriver::Type(dlg->fEdit, term);
      if (extra) extra(dlg);
      if (dlg->fBtn_Ok->Enabled())
        UiDriver::Click(dlg->fBtn_Ok);
      else
        UiDriver::CloseModal(dlg, mrCancel);
    });
  }
  // Walks the log from the newest entry back; an empty string means that no message box was shown.
  std::string LastBox() {
    for (auto it = ui_.Log().rbegin(); it != ui_.Log().rend(); ++it)
      if (it->kind == UiKind::MessageBox) return it->text.ToUtf8();
    return {};
  }
  int Boxes() {
    int n = 0;
    for (const auto& e : ui_.Log()) n += e.kind == UiKind::MessageBox;
    return n;
  }

  // Members are destroyed in reverse order: scope_ goes before the driver it points to, and
  // source_ before the dataset it is bound to.
  QxTest::TempDir tmp_;
  ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TVirtualTable t_{nullptr};
  TDataSource source_{nullptr};
  int shown_ = 0;
};

// The first click finds no dialog and has to open one. Record 1 matches the term itself, yet the
// search stops at 3, so it starts behind the current record. The second click goes on from 3 to 5
// with the values the dialog kept.
TEST_F(EasyFind, FindAgainOpensTheDialogFirstThenSearchesAtOnce) {
  DB::CDB_Find find(&source_);
  Vcl::Menus::TMenuItem again(nullptr);
  find.setFindRepeatMenu(&again);
  Answer(u"alpha");
  UiDriver::ClickMenu(&again);
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(t_.RecNo(), 3) << "from record 1 the next alpha";
  UiDriver::ClickMenu(&again);
  EXPECT_EQ(shown_, 1) << "no dialog the second time";
  EXPECT_EQ(t_.RecNo(), 5) << "continued after the last match";
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(find.getFind()->getDataSource(), &source_);
}

TEST_F(EasyFind, DirectionItemZeroSearchesBackward) {
  DB::CDB_Find find(&source_);
  // From record 2 there is a match on both sides, 1 backward and 3 forward, so the record reached
  // proves the direction.
  t_.SetRecNo(2);
  Answer(u"alpha", [](TDLG_EasyFind* dlg) {
    UiDriver::ClickIn(dlg->fRG_UpDown, dlg->fRG_UpDown->ItemRect(0));
    EXPECT_EQ(dlg->fRG_UpDown->ItemIndex(), 0);
  });
  EXPECT_TRUE(find.Execute());
  EXPECT_EQ(t_.RecNo(), 1);
  EXPECT_FALSE(find.getFind()->getForward());
}

TEST_F(EasyFind, OkIsDisabledWhileTheTermIsEmpty) {
  DB::CDB_Find find(&source_);
  bool okBefore = true, okAfter = false;
  // The handler writes to locals by reference, which works because it runs while Execute is still
  // on the stack.
  ui_.OnModal(u"TDLG_EasyFind", [&](TCustomForm* form) {
    auto* dlg = dynamic_cast<TDLG_EasyFind*>(form);
    okBefore = dlg->fBtn_Ok->Enabled();
    UiDriver::Type(dlg->fEdit, u"x");
    okAfter = dlg->fBtn_Ok->Enabled();
    UiDriver::PressKey(dlg->fEdit, VK_BACK);
    EXPECT_EQ(dlg->GetFindText(), u"");
    EXPECT_FALSE(dlg->fBtn_Ok->Enabled());
    UiDriver::CloseModal(dlg, mrCancel);
  });
  EXPECT_FALSE(find.Execute());
  EXPECT_FALSE(okBefore);
  EXPECT_TRUE(okAfter);
}

TEST_F(EasyFind, FilterOptionsNeedTheCurrentColumnAndAFilterableField) {
  DB::CDB_Find find(&source_);
  ui_.OnModal(u"TDLG_EasyFind", [&](TCustomForm* form) {
    auto* dlg = dynamic_cast<TDLG_EasyFind*>(form);
    EXPECT_TRUE(dlg->fCB_CurrColSearch->Checked());
    // No filter component: nothing to filter with, the boxes are disabled and cleared.
    EXPECT_FALSE(dlg->fCB_FilterOn->Enabled());
    EXPECT_FALSE(dlg->fCB_FilterOn->Checked());
    EXPECT_FALSE(dlg->fCB_ClearLastFilter->Enabled());
    EXPECT_FALSE(dlg->fCB_ClearLastFilter->Checked());
    UiDriver::Check(dlg->fCB_CurrColSearch, false);
    EXPECT_FALSE(dlg->fCB_FilterOn->Enabled());
    EXPECT_FALSE(dlg->fCB_ClearLastFilter->Checked());
    UiDriver::CloseModal(dlg, mrCancel);
  });
  EXPECT_FALSE(find.Execute());
  // Without a filter component the call itself refuses too, not just the disabled boxes.
  EXPECT_FALSE(find.getFind()->AddFindFilter(u"alpha", true, false, DB::frNothing)) << "no filter component";
}

TEST_F(EasyFind, NotFoundShowsTheTermAsTyped) {
  DB::CDB_Find find(&source_);
  // The term holds a percent sign, which must come through the "%s" message unchanged. The picture
  // is taken while the dialog is still open, before OK is clicked.
  Answer(u"100% delta", [this](TDLG_EasyFind* dlg) { EXPECT_TRUE(UiDriver::Grab(dlg, tmp_.ufile("easyfind.png"))); });
  EXPECT_FALSE(find.Execute());
  EXPECT_EQ(LastBox(), "\"100% delta\" was not found.");
  EXPECT_EQ(t_.RecNo(), 1);
  QImage png(QString::fromStdString(tmp_.file("easyfind.png")));
  // The dialog outlives Execute, so its width can still be compared with the picture taken
  // earlier.
  EXPECT_EQ(png.width(), find.getDialog()->getDialog()->Width());
  EXPECT_EQ(find.getDialog()->getDialog()->fBtn_Ok->Caption(), u"&Find");
}

TEST_F(EasyFind, ACancelledSearchSaysSo) {
  t_.DisableControls();
  // No record holds "absent", so the search has 3005 records to pass, long enough to be
  // interrupted.
  for (int i = 0; i < 3000; ++i) {
    t_.Append();
    t_.Fields(0)->SetAsString(u"filler");
    t_.Post();
  }
  t_.EnableControls();
  t_.First();
  DB::CDB_Find find(&source_);
  // The clock jumps 6000 ticks on a loop turn instead of the test waiting. The first message
  // processing of TProgressDLG then clicks its Cancel button.
  ui_.OnLoopTurn(1, [] { ScriptedUiDriver::AdvanceTickCount(6000); });
  ui_.OnProcessMessages(u"TProgressDLG", 1,
                        [](TCustomForm* form) { UiDriver::Click(UiDriver::Find(form, u"fBtn_Cancel")); });
  Answer(u"absent");
  EXPECT_FALSE(find.Execute());
  EXPECT_EQ(LastBox(), "The search was cancelled.");
  // One box only: the cancel message is not followed by a not-found message, and the cursor is
  // back on record 1.
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(t_.RecNo(), 1);
}

TEST(EasyFindComponent, WithoutFindComponentNothingIsShownAndClassesAreOnThePalette) {
  ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  // With no find component set, Repeat falls through to Execute, which returns before it makes a
  // dialog.
  TEasyFindDialog dialog(nullptr);
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(dialog.Repeat());
  EXPECT_EQ(dialog.getDialog(), nullptr);
  EXPECT_TRUE(ui.Log().empty());
  EXPECT_EQ(System::Classes::ComponentPage(TDB_Find::StaticClass()), u"TVR_DB");
  EXPECT_EQ(System::Classes::ComponentPage(TEasyFindDialog::StaticClass()), u"TVR_DB");
}

}  // namespace
