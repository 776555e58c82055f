#include "platform/vcl/Vcl_dbctrls.h"

#include <gtest/gtest.h>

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
