#include "db/controls/Ctl_dbedit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::UiDriver;

TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  if (type == ftString) f->SetSize(40);
  f->SetFieldKind(kind);
  f->SetDataSet(ds);
  return f;
}

// Items (ID, NAME, CODE, CAT_ID, the lookup CAT over categories, the calculated CALC and
// the read-only LOCKED), two records, and a data-aware edit with Clear and Refresh buttons.
struct EditForm {
  Vcl::Forms::TForm form{nullptr};
  TClientDataSet cats{nullptr};
  TClientDataSet items{nullptr};
  TDataSource* src;
  CTL_DBEdit* edit;
  int catRefreshes = 0;
  std::vector<WORD> keysSeen;

  void Calc(TDataSet* ds) { ds->FieldByName(u"CALC")->SetAsString(u"calc"); }
  void CatRefreshed(TDataSet*) { ++catRefreshes; }
  void KeySeen(System::TObject*, WORD& key, System::Classes::TShiftState) { keysSeen.push_back(key); }

  explicit EditForm(const char16_t* dataField, bool empty = false) {
    form.SetBorderStyle(Vcl::Forms::bsNone);
    form.SetClientWidth(300);
    form.SetClientHeight(60);
    cats.FieldDefs().Add(u"ID", ftInteger);
    cats.FieldDefs().Add(u"NAME", ftString, 20);
    cats.CreateDataSet();
    for (auto [id, name] : {std::pair{1, u"red"}, {2, u"blue"}}) {
      cats.Append();
      cats.Fields(0)->SetAsInteger(id);
      cats.Fields(1)->SetAsString(name);
      cats.Post();
    }
    cats.SetAfterRefresh(TDataSetNotifyEvent(this, &EditForm::CatRefreshed));
    AddField(&items, u"ID", ftInteger);
    AddField(&items, u"NAME", ftString);
    AddField(&items, u"CODE", ftString);
    AddField(&items, u"CAT_ID", ftInteger);
    TField* cat = AddField(&items, u"CAT", ftString, fkLookup);
    cat->SetLookupDataSet(&cats);
    cat->SetKeyFields(u"CAT_ID");
    cat->SetLookupKeyFields(u"ID");
    cat->SetLookupResultField(u"NAME");
    AddField(&items, u"CALC", ftString, fkCalculated);
    AddField(&items, u"LOCKED", ftString);
    items.SetOnCalcFields(TDataSetNotifyEvent(this, &EditForm::Calc));
    items.CreateDataSet();
    if (!empty)
      for (int i = 1; i <= 2; ++i) {
        items.Append();
        items.FieldByName(u"ID")->SetAsInteger(i);
        items.FieldByName(u"NAME")->SetAsString(u"name" + UnicodeString(i));
        items.FieldByName(u"CODE")->SetAsString(u"code" + UnicodeString(i));
        items.FieldByName(u"CAT_ID")->SetAsInteger(i);
        items.FieldByName(u"LOCKED")->SetAsString(u"locked");
        items.Post();
      }
    items.FieldByName(u"LOCKED")->SetReadOnly(true);
    items.First();
    src = new TDataSource(&form);
    src->SetDataSet(&items);
    edit = new CTL_DBEdit(&form);
    edit->SetName(u"EDT");
    edit->SetParent(&form);
    edit->SetBounds(4, 4, 150, 21);
    edit->SetDataSource(src);
    edit->SetDataField(dataField);
    edit->setVisibleButtons(EControlButtons() << kCB_Clear << kCB_Refresh);
    edit->SetOnKeyDown(Vcl::Controls::TKeyEvent(this, &EditForm::KeySeen));
  }
  ~EditForm() { items.Close(); }

  Vcl::Controls::TControl* Button(EControlButton b) { return edit->Buttons()->getButton(b); }
  // Each field's value ("<null>" for null), in field order, the state's code at the end.
  std::string Values() {
    std::string s;
    for (const char16_t* n : {u"NAME", u"CODE", u"CAT_ID", u"LOCKED"}) {
      TField* f = items.FieldByName(n);
      s += (f->IsNull() ? std::string("<null>") : f->AsString().ToUtf8()) + "|";
    }
    return s + std::to_string(int(items.State())) + "/" + std::to_string(items.RecordCount());
  }
};

constexpr const char* kUntouched = "name1|code1|1|locked|1/2";

// The Clear button empties the bound field, the key field of a lookup field or the field
// named by ClearDataField; it changes nothing for a read-only edit (unless its field is
// calculated), a read-only target, a missing ClearDataField or an empty dataset.
TEST(DBEdit, ClearButtonTable) {
  struct Case {
    const char* what;
    const char16_t* dataField;
    const char16_t* clearDataField;
    bool readOnlyEdit;
    bool empty;
    const char* expected;
  };
  const std::string edited = std::string("|") + std::to_string(int(dsEdit)) + "/2";  // edited, no record added
  const std::vector<Case> cases = {
      {"bound field", u"NAME", u"", false, false, "<null>|code1|1|locked"},
      {"named field", u"NAME", u"CODE", false, false, "name1|<null>|1|locked"},
      {"lookup field clears its key", u"CAT", u"CODE", false, false, "name1|code1|<null>|locked"},
      {"missing named field", u"NAME", u"NOPE", false, false, kUntouched},
      {"read-only edit", u"NAME", u"", true, false, kUntouched},
      {"read-only edit over a calculated field", u"CALC", u"CODE", true, false, "name1|<null>|1|locked"},
      {"read-only target", u"LOCKED", u"", false, false, kUntouched},
      {"empty dataset", u"NAME", u"", false, true, "<null>|<null>|<null>|<null>|1/0"},
  };
  for (const Case& c : cases) {
    EditForm f(c.dataField, c.empty);
    f.edit->setClearDataField(c.clearDataField);
    f.edit->SetReadOnly(c.readOnlyEdit);
    f.form.Show();
    ASSERT_TRUE(f.Button(kCB_Clear)->Enabled()) << c.what;
    UiDriver::Click(f.Button(kCB_Clear));
    std::string expected = c.expected;
    if (expected.find('/') == std::string::npos) expected += edited;
    EXPECT_EQ(f.Values(), expected) << c.what;
    f.form.Hide();
  }
}

// Delete clears like the button and is used up; in a read-only edit it reaches the edit.
TEST(DBEdit, DeleteKeyClearsUnlessTheEditIsReadOnly) {
  for (bool readOnly : {false, true}) {
    EditForm f(u"NAME");
    f.edit->SetReadOnly(readOnly);
    f.form.Show();
    UiDriver::PressKey(f.edit, VK_DELETE);
    EXPECT_EQ(f.items.FieldByName(u"NAME")->IsNull(), !readOnly) << readOnly;
    const bool reached = !f.keysSeen.empty() && f.keysSeen[0] == VK_DELETE;
    EXPECT_EQ(reached, readOnly) << readOnly;
    f.form.Hide();
  }
}

// An OnClearButtonClick handler replaces the clearing; OnButtonClick can stop both.
TEST(DBEdit, ButtonEventsComeFirst) {
  struct Handlers {
    int clears = 0;
    bool allow = true;
    std::vector<EControlButton> seen;
    void Clear(System::TObject*) { ++clears; }
    void Any(System::TObject*, EControlButton b, bool& doDefault) {
      seen.push_back(b);
      doDefault = allow;
    }
  } h;
  EditForm f(u"NAME");
  f.edit->setOnButtonClick(FPtr_ControlButtonClickEx(&h, &Handlers::Any));
  f.form.Show();
  h.allow = false;
  UiDriver::Click(f.Button(kCB_Clear));
  EXPECT_EQ(f.Values(), kUntouched);
  h.allow = true;
  f.edit->setOnClearButtonClick(FPtr_ControlButtonClick(&h, &Handlers::Clear));
  UiDriver::Click(f.Button(kCB_Clear));
  EXPECT_EQ(h.clears, 1);
  EXPECT_EQ(f.Values(), kUntouched);
  EXPECT_EQ(h.seen, (std::vector<EControlButton>{kCB_Clear, kCB_Clear}));
}

// Refresh reads a lookup field's lookup dataset again; for a plain field it does nothing.
TEST(DBEdit, RefreshButtonRefreshesTheLookupDataSet) {
  for (auto [field, refreshes] : {std::pair{u"CAT", 1}, {u"NAME", 0}}) {
    EditForm f(field);
    f.form.Show();
    UiDriver::Click(f.Button(kCB_Refresh));
    EXPECT_EQ(f.catRefreshes, refreshes);
    f.form.Hide();
  }
}

// The buttons are enabled only while the dataset is open and the edit enabled; an edit
// loaded from a form gets its link in Loaded.
TEST(DBEdit, ButtonsFollowOpenCloseAndTheEdit) {
  EditForm f(u"NAME");
  auto enabled = [&] { return f.Button(kCB_Clear)->Enabled() && f.Button(kCB_Refresh)->Enabled(); };
  auto disabled = [&] { return !f.Button(kCB_Clear)->Enabled() && !f.Button(kCB_Refresh)->Enabled(); };
  EXPECT_TRUE(enabled());
  f.items.Close();
  EXPECT_TRUE(disabled());
  f.items.Open();
  EXPECT_TRUE(enabled());
  f.edit->SetEnabled(false);
  EXPECT_TRUE(disabled());
  f.edit->SetEnabled(true);
  EXPECT_TRUE(enabled());
  f.edit->SetVisible(false);
  EXPECT_FALSE(f.Button(kCB_Clear)->Visible());
  f.edit->SetVisible(true);
  EXPECT_TRUE(f.Button(kCB_Clear)->Visible());

  auto* loaded = new CTL_DBEdit(&f.form);
  loaded->SetComponentState(loaded->ComponentState() << System::Classes::csLoading);
  loaded->SetParent(&f.form);
  static_cast<Vcl::Dbctrls::TDBEdit*>(loaded)->SetDataSource(f.src);  // as the form reader does
  loaded->SetDataField(u"NAME");
  loaded->setVisibleButtons(EControlButtons() << kCB_Clear);
  loaded->SetComponentState(loaded->ComponentState() >> System::Classes::csLoading);
  loaded->Loaded();
  Vcl::Controls::TControl* clear = loaded->Buttons()->getButton(kCB_Clear);
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->Enabled());
  f.items.Close();
  EXPECT_FALSE(clear->Enabled());
}

// A dropped file's name goes into the field, unless the field or the edit is read-only.
TEST(DBEdit, DroppedFileGoesIntoTheField) {
  QxTest::TempDir tmp;
  const UnicodeString file = tmp.ufile("picture.png");
  std::ofstream(file.ToUtf8()) << "png";
  struct Case {
    const char* what;
    const char16_t* field;
    bool readOnlyEdit;
    const char* expected;
  };
  for (const Case& c : {Case{"plain", u"CODE", false, "file"}, Case{"read-only field", u"LOCKED", false, "locked"},
                        Case{"read-only edit", u"CODE", true, "code1"}}) {
    EditForm f(c.field);
    f.edit->setDragAcceptFiles(true);
    f.edit->SetReadOnly(c.readOnlyEdit);
    f.form.Show();
    UiDriver::DropFiles(f.edit, {file});
    const UnicodeString value = f.items.FieldByName(c.field)->AsString();
    EXPECT_EQ(value.ToUtf8(), std::string(c.expected) == "file" ? file.ToUtf8() : c.expected) << c.what;
    f.form.Hide();
  }
}

TEST(DBEdit, RegisteredOnTheDataPage) {
  Ctl_dbedit::Register();
  EXPECT_EQ(System::Classes::ComponentPage(CTL_DBEdit::StaticClass()), u"TVR_DB");
}

}  // namespace
