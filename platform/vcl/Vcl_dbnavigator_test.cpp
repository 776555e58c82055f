#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;
using namespace Vcl::Dbctrls;

// The enabled states of the twelve buttons as a text: 1 enabled, 0 disabled.
std::string Enabled(TDBNavigator* nav) {
  std::string s;
  for (int i = 0; i < kNavButtonCount; ++i) s += nav->Buttons(TNavigateBtn(i))->Enabled() ? '1' : '0';
  return s;
}

struct ClickLog {
  std::vector<TNavigateBtn> clicks;
  void Clicked(System::TObject*, TNavigateBtn b) { clicks.push_back(b); }
};

struct Nav {
  Nav() {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(60);
    ds_ = new TDataSet(&form_);
    ds_->FieldDefs().Add(u"NAME", ftString, 20);
    ds_->Open();
    for (const char16_t* n : {u"a", u"b", u"c"}) {
      ds_->Append();
      ds_->FieldByName(u"NAME")->SetAsString(n);
      ds_->Post();
    }
    ds_->First();
    src_ = new TDataSource(&form_);
    src_->SetDataSet(ds_);
    nav_ = new TDBNavigator(&form_);
    nav_->SetParent(&form_);
    nav_->SetDataSource(src_);
    nav_->SetOnClick(ENavClick(&log_, &ClickLog::Clicked));
  }
  UnicodeString Name() { return ds_->FieldByName(u"NAME")->AsString(); }

  Vcl::Forms::TForm form_{nullptr};
  TDataSet* ds_;
  TDataSource* src_;
  TDBNavigator* nav_;
  ClickLog log_;
};

// Order: First Prior Next Last Insert Delete Edit Post Cancel Refresh Apply CancelUpdates.
TEST(Navigator, EnabledStatesFollowTheDataSet) {
  struct Case {
    const char* what;
    std::function<void(Nav&)> setup;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"first record", [](Nav&) {}, "001111100100"},
      {"middle record", [](Nav& t) { t.ds_->Next(); }, "111111100100"},
      {"last record", [](Nav& t) { t.ds_->Last(); }, "110011100100"},
      {"editing", [](Nav& t) { t.ds_->Edit(); }, "001111011000"},
      {"inserting", [](Nav& t) { t.ds_->Insert(); }, "111111011000"},
      {"read-only dataset",
       [](Nav& t) {
         t.ds_->SetReadOnly(true);
         t.nav_->DataChanged();
         t.nav_->EditingChanged();
       },
       "001100000100"},
      {"empty dataset",
       [](Nav& t) {
         while (!t.ds_->IsEmpty()) t.ds_->Delete();
       },
       "000010100100"},
      {"closed dataset", [](Nav& t) { t.ds_->Close(); }, "000000000000"},
      {"disabled source", [](Nav& t) { t.src_->SetEnabled(false); }, "000000000000"},
      {"disabled navigator", [](Nav& t) { t.nav_->SetEnabled(false); }, "000000000000"},
      {"no data source", [](Nav& t) { t.nav_->SetDataSource(nullptr); }, "000000000000"},
      {"data source freed", [](Nav& t) { delete t.src_; }, "000000000000"},
  };
  for (const Case& c : cases) {
    Nav t;
    EXPECT_EQ(Enabled(t.nav_), "001111100100") << "fresh";
    c.setup(t);
    EXPECT_EQ(Enabled(t.nav_), c.expected) << c.what;
  }
}

// Clicking a button does its action, then reports the button; without an open dataset only
// the report comes.
TEST(Navigator, ButtonClicksMoveAndEditThenReport) {
  Nav t;
  auto& form_ = t.form_;
  auto* ds_ = t.ds_;
  auto* nav_ = t.nav_;
  auto& log_ = t.log_;
  (void)form_;
  (void)ds_;
  (void)log_;
  form_.Show();
  Vcl::UiDriver::Click(nav_->Buttons(nbNext));
  EXPECT_EQ(t.Name(), u"b");
  Vcl::UiDriver::Click(nav_->Buttons(nbLast));
  EXPECT_EQ(t.Name(), u"c");
  Vcl::UiDriver::Click(nav_->Buttons(nbFirst));
  EXPECT_EQ(t.Name(), u"a");
  Vcl::UiDriver::Click(nav_->Buttons(nbEdit));
  EXPECT_EQ(ds_->State(), dsEdit);
  ds_->FieldByName(u"NAME")->SetAsString(u"z");
  Vcl::UiDriver::Click(nav_->Buttons(nbCancel));
  EXPECT_EQ(ds_->State(), dsBrowse);
  EXPECT_EQ(t.Name(), u"a");
  Vcl::UiDriver::Click(nav_->Buttons(nbInsert));
  EXPECT_EQ(ds_->State(), dsInsert);
  ds_->FieldByName(u"NAME")->SetAsString(u"n");
  Vcl::UiDriver::Click(nav_->Buttons(nbPost));
  EXPECT_EQ(ds_->RecordCount(), 4);
  EXPECT_EQ(log_.clicks, (std::vector<TNavigateBtn>{nbNext, nbLast, nbFirst, nbEdit, nbCancel, nbInsert, nbPost}));
  ds_->Close();
  log_.clicks.clear();
  nav_->BtnClick(nbNext);
  EXPECT_EQ(log_.clicks, std::vector<TNavigateBtn>{nbNext});
  form_.Hide();
}

// Delete asks through the UI driver: only OK deletes; with ConfirmDelete off nothing is asked.
TEST(Navigator, DeleteAsksFirstUnlessConfirmDeleteIsOff) {
  Nav t;
  auto& form_ = t.form_;
  auto* ds_ = t.ds_;
  auto* nav_ = t.nav_;
  auto& log_ = t.log_;
  (void)form_;
  (void)ds_;
  (void)log_;
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  EXPECT_TRUE(nav_->ConfirmDelete());
  ui.Push(Vcl::Controls::mrCancel);
  nav_->BtnClick(nbDelete);
  EXPECT_EQ(ds_->RecordCount(), 3);
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(ui.Log()[0].text, u"Delete record?");
  ui.Push(Vcl::Controls::mrOk);
  nav_->BtnClick(nbDelete);
  EXPECT_EQ(ds_->RecordCount(), 2);
  nav_->SetConfirmDelete(false);
  nav_->BtnClick(nbDelete);
  EXPECT_EQ(ds_->RecordCount(), 1);
  EXPECT_EQ(ui.Log().size(), 2u);
  EXPECT_EQ(log_.clicks, (std::vector<TNavigateBtn>{nbDelete, nbDelete, nbDelete}));
}

// The visible buttons share the width; the first ones take the remainder pixels.
TEST(Navigator, VisibleButtonsShareTheWidth) {
  Nav t;
  auto& form_ = t.form_;
  auto* ds_ = t.ds_;
  auto* nav_ = t.nav_;
  auto& log_ = t.log_;
  (void)form_;
  (void)ds_;
  (void)log_;
  nav_->SetBounds(0, 0, 100, 25);
  nav_->SetVisibleButtons(TNavButtonSet() << nbFirst << nbNext << nbRefresh);
  EXPECT_TRUE(nav_->Buttons(nbNext)->Visible());
  EXPECT_FALSE(nav_->Buttons(nbPrior)->Visible());
  EXPECT_EQ(nav_->Buttons(nbFirst)->Left(), 0);
  EXPECT_EQ(nav_->Buttons(nbFirst)->Width(), 34);
  EXPECT_EQ(nav_->Buttons(nbNext)->Left(), 34);
  EXPECT_EQ(nav_->Buttons(nbNext)->Width(), 33);
  EXPECT_EQ(nav_->Buttons(nbRefresh)->Left(), 67);
  EXPECT_EQ(nav_->Buttons(nbRefresh)->Width(), 33);
  EXPECT_EQ(nav_->Buttons(nbRefresh)->Height(), 25);
  nav_->SetBounds(0, 0, 60, 25);
  EXPECT_EQ(nav_->Buttons(nbRefresh)->Left(), 40);
  EXPECT_EQ(nav_->Width(), 60);
}

// Hints come line by line from Hints (comma text); an empty line keeps the default. Flat
// reaches every button.
TEST(Navigator, HintsAndFlat) {
  Nav t;
  auto& form_ = t.form_;
  auto* ds_ = t.ds_;
  auto* nav_ = t.nav_;
  auto& log_ = t.log_;
  (void)form_;
  (void)ds_;
  (void)log_;
  EXPECT_EQ(nav_->Buttons(nbPrior)->Hint(), u"Prior record");
  nav_->Hints()->SetCommaText(u"Start,,\"Go on\"");
  EXPECT_EQ(nav_->Buttons(nbFirst)->Hint(), u"Start");
  EXPECT_EQ(nav_->Buttons(nbPrior)->Hint(), u"Prior record");
  EXPECT_EQ(nav_->Buttons(nbNext)->Hint(), u"Go on");
  EXPECT_EQ(nav_->Buttons(nbLast)->Hint(), u"Last record");
  System::Classes::TStringList other;
  other.Add(u"Top");
  nav_->SetHints(&other);
  EXPECT_EQ(nav_->Buttons(nbFirst)->Hint(), u"Top");
  EXPECT_EQ(nav_->Buttons(nbNext)->Hint(), u"Next record");
  EXPECT_EQ(nav_->Hints()->CommaText(), u"Top");
  nav_->SetFlat(true);
  for (int i = 0; i < kNavButtonCount; ++i) EXPECT_TRUE(nav_->Buttons(TNavigateBtn(i))->Flat()) << i;
}

// A data-aware edit hears the enabled and visible changes of the VCL.
class ProbeEdit : public TDBEdit {
 public:
  using TDBEdit::TDBEdit;
  int enabled = 0, visible = 0;

 protected:
  void CMEnabledChanged(Winapi::Messages::TMessage& m) override {
    TDBEdit::CMEnabledChanged(m);
    ++enabled;
  }
  void CMVisibleChanged(Winapi::Messages::TMessage& m) override {
    TDBEdit::CMVisibleChanged(m);
    ++visible;
  }
};

TEST(DBEditMessages, EnabledAndVisibleChangesReachTheEdit) {
  Vcl::Forms::TForm form(nullptr);
  auto* edit = new ProbeEdit(&form);
  edit->SetParent(&form);
  edit->SetEnabled(false);
  edit->SetEnabled(false);  // no change, no message
  edit->SetVisible(false);
  edit->SetEnabled(true);
  edit->SetVisible(true);
  EXPECT_EQ(edit->enabled, 2);
  EXPECT_EQ(edit->visible, 2);
}

}  // namespace
