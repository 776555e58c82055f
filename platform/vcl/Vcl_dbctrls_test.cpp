#include "platform/vcl/Vcl_dbctrls.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestPrint.h"

namespace {

using namespace Data::Db;
using Vcl::Dbctrls::TDBEdit;

TEST(DBEdit, ShowsItsFieldEditsTheDataSetAndPosts) {
  Vcl::Forms::TForm form(nullptr);
  auto* ds = new TDataSet(&form);
  ds->FieldDefs().Add(u"NAME", ftString, 40);
  ds->Open();
  ds->Append();
  ds->FieldByName(u"NAME")->SetAsString(u"Ada");
  ds->Post();
  ds->Append();
  ds->FieldByName(u"NAME")->SetAsString(u"Bob");
  ds->Post();
  ds->First();
  auto* src = new TDataSource(&form);
  src->SetDataSet(ds);
  auto* edit = new TDBEdit(&form);
  edit->SetName(u"EDT_Name");
  edit->SetParent(&form);
  edit->SetDataSource(src);
  edit->SetDataField(u"NAME");
  EXPECT_EQ(edit->Field(), ds->FieldByName(u"NAME"));
  EXPECT_EQ(edit->Text(), u"Ada");
  EXPECT_FALSE(edit->Modified());
  ds->Next();
  EXPECT_EQ(edit->Text(), u"Bob");
  form.Show();
  Vcl::UiDriver::Type(edit, u"Carl");
  EXPECT_EQ(ds->State(), dsEdit);  // typing put the dataset into edit mode
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), u"Bob");  // not written yet
  ds->Post();  // the edit writes its text first
  EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), u"Carl");
  EXPECT_FALSE(edit->Modified());
  // A disabled source shows nothing; enabled again, the record comes back.
  src->SetEnabled(false);
  EXPECT_EQ(edit->Text(), u"");
  src->SetEnabled(true);
  EXPECT_EQ(edit->Text(), u"Carl");
  // A read-only dataset cannot be edited: typing leaves the text alone.
  ds->SetReadOnly(true);
  Vcl::UiDriver::Type(edit, u"x", false);
  EXPECT_EQ(edit->Text(), u"Carl");
  form.Hide();
  // The data source going away detaches the edit.
  delete src;
  EXPECT_EQ(edit->DataSource(), nullptr);
  EXPECT_EQ(edit->Field(), nullptr);
}

TEST(DBLookupComboBox, ReadsItsListFromTheListSourceAndCloseUpTakesTheHighlight) {
  Vcl::Forms::TForm form(nullptr);
  auto* ds = new TDataSet(&form);
  ds->FieldDefs().Add(u"ID", ftInteger);
  ds->FieldDefs().Add(u"LABEL", ftString, 20);
  ds->Open();
  for (auto [id, label] : {std::pair{7, u"seven"}, {8, u"eight"}, {9, u"nine"}}) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(id);
    ds->FieldByName(u"LABEL")->SetAsString(label);
    ds->Post();
  }
  ds->First();
  auto* src = new TDataSource(&form);
  src->SetDataSet(ds);
  struct KeepKey : Vcl::Dbctrls::TDBLookupComboBox {
    using TDBLookupComboBox::TDBLookupComboBox;
    bool follow = true;
    void ListLinkDataChanged() override {
      if (follow) TDBLookupComboBox::ListLinkDataChanged();
    }
  };
  auto* combo = new KeepKey(&form);
  combo->SetParent(&form);
  combo->SetListSource(src);
  combo->SetListField(u"LABEL");
  combo->SetKeyField(u"ID");
  EXPECT_TRUE(combo->ListActive());
  EXPECT_EQ(combo->ListEntryCount(), 3);
  EXPECT_EQ(ds->FieldByName(u"ID")->AsInteger(), 7);  // reading the list left the cursor
  combo->SetKeyValue(Variant(u"8"));
  EXPECT_EQ(combo->Text(), u"eight");
  // The list's cursor moves the key, unless the control overrides that.
  ds->Last();
  EXPECT_EQ(combo->Text(), u"nine");
  combo->follow = false;
  ds->First();
  EXPECT_EQ(combo->Text(), u"nine");
  // New rows are read again.
  ds->Append();
  ds->FieldByName(u"ID")->SetAsInteger(10);
  ds->FieldByName(u"LABEL")->SetAsString(u"ten");
  ds->Post();
  EXPECT_EQ(combo->ListEntryCount(), 4);
  // The dropped list: arrows move the highlight, CloseUp(false) drops it, CloseUp(true) takes it.
  form.Show();
  combo->DropDown();
  EXPECT_TRUE(combo->DroppedDown());
  Vcl::UiDriver::PressKey(combo, VK_DOWN);
  EXPECT_EQ(combo->Text(), u"nine");
  combo->CloseUp(false);
  EXPECT_EQ(combo->Text(), u"nine");
  combo->DropDown();
  Vcl::UiDriver::PressKey(combo, VK_DOWN);
  combo->CloseUp(true);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), u"ten");
  form.Hide();
  // The source going away empties the list.
  delete src;
  EXPECT_EQ(combo->ListSource(), nullptr);
  EXPECT_EQ(combo->ListEntryCount(), 0);
}

}  // namespace

namespace {

// The edit shows the field's Text and writes through it, so OnGetText and OnSetText take part.
TEST(DBEdit, GoesThroughTheFieldsTextEvents) {
  Vcl::Forms::TForm form(nullptr);
  auto* ds = new TDataSet(&form);
  ds->FieldDefs().Add(u"NAME", ftString, 40);
  ds->Open();
  ds->Append();
  ds->FieldByName(u"NAME")->SetAsString(u"ada");
  ds->Post();
  struct Events {
    std::vector<UnicodeString> set;
    void GetText(TField* f, UnicodeString& text, bool) { text = u"<" + f->AsString() + u">"; }
    void SetText(TField* f, const UnicodeString& text) {
      set.push_back(text);
      f->SetAsString(text + u"!");
    }
  } events;
  TField* name = ds->FieldByName(u"NAME");
  name->SetOnGetText(TFieldGetTextEvent(&events, &Events::GetText));
  name->SetOnSetText(TFieldSetTextEvent(&events, &Events::SetText));
  auto* src = new TDataSource(&form);
  src->SetDataSet(ds);
  auto* edit = new TDBEdit(&form);
  edit->SetParent(&form);
  edit->SetDataSource(src);
  edit->SetDataField(u"NAME");
  EXPECT_EQ(edit->Text(), u"<ada>");
  form.Show();
  Vcl::UiDriver::Type(edit, u"bob");
  ds->Post();
  EXPECT_EQ(events.set, std::vector<UnicodeString>{u"bob"});
  EXPECT_EQ(name->AsString(), u"bob!");
  EXPECT_EQ(edit->Text(), u"<bob!>");
  form.Hide();
}

}  // namespace
