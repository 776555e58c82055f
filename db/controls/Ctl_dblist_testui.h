// Test fixture of the list controls: an installation in a temporary folder (the grid files
// land there), the delete questions in a text repository, a scripted UI driver, POSITIONS of
// masters 5 (Pump, Valve, Pipe) and 6 in SQLite under a detail list component, and an item
// dialog (DLG_Item with EDT_Name bound to NAME) that the handlers show and a script answers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "db/controls/Ctl_dblist.h"
#include "db/controls/Db_old_sql_list_testdb.h"
#include "db/controls/Db_old_sql_listitemcontrol.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/InstallTree.h"

namespace QxListUiTest {

using System::UnicodeString;
using Vcl::UiDriver;

inline std::string S(const UnicodeString& s) { return s.ToUtf8(); }

class ListUi : public ::testing::Test {
 public:
  // scope_ is given the address of ui_, so ui_ has to be declared before it and outlive it.
  ListUi() : scope_(&ui_), db_(false) {
    std::filesystem::create_directories(tree_.tmp().file("texts/en"));
    // The text file must exist before TVR_IDS::Load reads the folder below.
    QxTest::WriteBytes(tree_.tmp().file("texts/en/btl.ids"),
                       "[ids_BTL]\nkIDS_DelRecordQuestion=Delete the record?\n"
                       "kIDS_DelRecordsQuestion=Delete the records?\n");
    TVR_IDS::Load(tree_.tmp().upath() + u"texts", u"en");
    db_.Exec(
        "CREATE TABLE POSITIONS (MASTER_ID BIGINT NOT NULL, ITEM_NO INTEGER NOT NULL, K_ID BIGINT NOT NULL PRIMARY "
        "KEY, NAME VARCHAR(40), DONE SMALLINT)");
    for (const char* row :
         {"5, 1, 51, 'Pump', 1", "5, 2, 52, 'Valve', 0", "5, 3, 53, 'Pipe', 0", "6, 1, 61, 'Other', 1"})
      db_.Exec(std::string("INSERT INTO POSITIONS VALUES (") + row + ")");
    db_.detail_.SQL()->SetText(u"select * from POSITIONS where MASTER_ID = :M order by ITEM_NO");
    source_.SetDataSet(&db_.detail_);
    // The form owns the component, so the fixture never deletes it. form_ is declared after
    // source_ and db_ and is destroyed before them, so the list goes while its data source still
    // exists.
    list_ = new TCTL_DBList(&form_);
    list_->SetName(u"LST_Lines");
    list_->setTableName(u"POSITIONS");
    list_->setDataSource(&source_);
    list_->SetActive(true);
    form_.SetName(u"FRM_Lines");
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(360);
    form_.SetClientHeight(200);
    // Runs whenever a modal form named DLG_Item appears, and has to press a button on each path so
    // that ShowModal returns.
    ui_.OnModal(u"DLG_Item", [this](Vcl::Forms::TCustomForm* form) {
      auto* edit = static_cast<Vcl::Stdctrls::TEdit*>(UiDriver::Find(form, u"EDT_Name"));
      // Recorded before anything is typed, so shown_ tells what the dialog offered, not what was
      // answered.
      shown_.push_back(S(edit->Text()));
      std::optional<UnicodeString> answer;
      // An exhausted queue and a queued empty optional both lead to Cancel, so an unexpected extra
      // dialog closes instead of waiting.
      if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
      }
      if (!answer) {
        UiDriver::Click(UiDriver::Find(form, u"BTN_Cancel"));
        return;
      }
      UiDriver::Type(edit, *answer);
      UiDriver::Click(UiDriver::Find(form, u"BTN_OK"));
    });
  }
  ~ListUi() override {
    // form_ itself is destroyed only after this body, so it is hidden first, while the texts are
    // still loaded.
    form_.Hide();
    TVR_IDS::Unload();
  }

  // The item dialog: NAME in an edit; OK posts it into the item.
  bool ItemDialog(System::TObject*, DB_OLD::CSQL_ListItem* item) {
    // The signature is that of FPtr_InsertListItem, so the method can serve as insert and as edit
    // handler. The result tells whether the item is accepted.
    ++dialogs_;
    // The dialog lives on the stack and owns the controls created with it as owner; they go when
    // the method returns.
    Vcl::Forms::TForm dlg(nullptr);
    dlg.SetName(u"DLG_Item");
    dlg.SetClientWidth(220);
    dlg.SetClientHeight(80);
    auto* edit = new Vcl::Stdctrls::TEdit(&dlg);
    edit->SetName(u"EDT_Name");
    edit->SetParent(&dlg);
    edit->SetBounds(8, 8, 200, 24);
    auto* ok = new Vcl::Stdctrls::TButton(&dlg);
    ok->SetName(u"BTN_OK");
    ok->SetParent(&dlg);
    ok->SetBounds(8, 40, 90, 28);
    ok->SetModalResult(Vcl::Controls::mrOk);
    auto* cancel = new Vcl::Stdctrls::TButton(&dlg);
    cancel->SetName(u"BTN_Cancel");
    cancel->SetParent(&dlg);
    cancel->SetBounds(110, 40, 90, 28);
    cancel->SetModalResult(Vcl::Controls::mrCancel);
    // Built after the dialog and so destroyed before it, while the edit it is bound to still
    // exists.
    DB_OLD::CSQL_ListItemControl binding(item, u"NAME", edit, BTL::AWinControlProxi::kDisplayText);
    // Any result other than mrOk counts as a refusal, closing the window included.
    if (dlg.ShowModal() != Vcl::Controls::mrOk) {
      binding.Cancel();
      return false;
    }
    binding.Post();
    return true;
  }

  // The names of the list's items, "," between them.
  std::string Names(const char16_t* column = u"NAME") const {
    // With the items of master 5 loaded in order this gives "Pump,Valve,Pipe"; an empty list gives
    // an empty string.
    std::string out;
    for (const DB_OLD::CSQL_ListItemPtr& item : list_->GetBaseList()) {
      if (!out.empty()) out += ",";
      out += S(item->GetRecord().GetDisplayValueByName(column));
    }
    return out;
  }
  std::string Questions() const {
    // Each message box adds its text and a "#", so one single-record question reads "Delete the
    // record?#" and the number of "#" is the number of questions.
    std::string out;
    for (const Vcl::UiEvent& e : ui_.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out += S(e.text) + "#";
    return out;
  }

  QxTest::InstallTree tree_;
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  QxListTest::ListDb db_;
  Data::Db::TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TCTL_DBList* list_;
  // Answers are used from the front, one per dialog; an empty optional means Cancel, while an
  // empty string is a name to type.
  std::deque<std::optional<UnicodeString>> answers_;
  std::vector<std::string> shown_;
  int dialogs_ = 0;
};

}  // namespace QxListUiTest
