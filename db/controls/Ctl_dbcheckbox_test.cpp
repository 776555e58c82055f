// The data-aware check box over a client dataset: the value lists read and written as a
// table of cases (grayed list, "NULL" on integer and text fields, boolean fields, trimmed
// elements), ValueGrayed marking the record to be written, and OnUserClick for real left
// clicks only.
#include "db/controls/Ctl_dbcheckbox.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using Vcl::Stdctrls::cbChecked;
using Vcl::Stdctrls::cbGrayed;
using Vcl::Stdctrls::cbUnchecked;
using Vcl::Stdctrls::TCheckBoxState;
using Vcl::UiDriver;

// One record with a text, an integer and a boolean field, and the box on a form.
class DBCheckBoxTest : public ::testing::Test {
 protected:
  DBCheckBoxTest() {
    ds_.FieldDefs().Add(u"S", ftString, 20);
    ds_.FieldDefs().Add(u"I", ftInteger);
    ds_.FieldDefs().Add(u"B", ftBoolean);
    ds_.CreateDataSet();
    ds_.Append();
    ds_.Post();
    src_.SetDataSet(&ds_);
    box_ = new TCTL_DBCheckBox(&form_);
    box_->SetName(u"CHK_Flag");
    box_->SetParent(&form_);
    box_->SetBounds(10, 10, 120, 20);
    box_->SetAllowGrayed(true);
    box_->SetDataSource(&src_);
  }
  ~DBCheckBoxTest() override { form_.Hide(); }
  void Lists(const char16_t* checked, const char16_t* unchecked, const char16_t* grayed) {
    box_->SetValueChecked(checked);
    box_->SetValueUnchecked(unchecked);
    box_->SetValueGrayed(grayed);
  }
  void ClickBox() { UiDriver::ClickAt(box_, 6, box_->Height() / 2); }

 public:
  void Clicked(System::TObject*) { ++clicks_; }
  void UserClicked(System::TObject* sender) {
    ++userClicks_;
    stateAtClick_ = box_->State();
    focusedAtClick_ = box_->Focused();
    EXPECT_EQ(sender, box_);
  }

 protected:

  Vcl::Forms::TForm form_{nullptr};
  TClientDataSet ds_{nullptr};
  TDataSource src_{nullptr};
  TCTL_DBCheckBox* box_;
  int clicks_ = 0;
  int userClicks_ = 0;
  TCheckBoxState stateAtClick_ = cbUnchecked;
  bool focusedAtClick_ = false;
};

struct ReadCase {
  const char16_t* field;
  const char16_t* text;  // null: the field is null
  const char16_t *checked, *unchecked, *grayed;
  TCheckBoxState shown;
};

TEST_F(DBCheckBoxTest, TheFieldsValueShowsByTheValueLists) {
  const ReadCase cases[] = {
      {u"S", u"Y", u"1", u"0", u"x; y", cbGrayed},           // an element of the grayed list, case ignored
      {u"S", nullptr, u"1", u"0", u"", cbUnchecked},         // null with an empty grayed list
      {u"S", nullptr, u"1", u"0", u"x", cbUnchecked},        // null matches no list
      {u"S", u"zzz", u"1", u"0", u"2", cbUnchecked},         // a text in no list
      {u"S", u"TRUE", u"Yes ;  true", u"no", u"?", cbChecked},  // a later element, trimmed
      {u"S", u"no", u"Yes", u"No", u"", cbUnchecked},
      {u"S", u"2", u"2", u"0", u"2", cbGrayed},              // grayed wins over checked
      {u"I", u"7", u"7", u"0", u"", cbChecked},
      {u"I", u"0", u"7", u"0", u"9", cbUnchecked},
      {u"B", nullptr, u"", u"", u"", cbGrayed},
      {u"B", u"True", u"", u"", u"True", cbChecked},         // a boolean ignores the lists
      {u"B", u"False", u"False", u"", u"", cbUnchecked},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(UnicodeString(c.field).ToUtf8() + " " + (c.text ? UnicodeString(c.text).ToUtf8() : "<null>"));
    box_->SetDataField(c.field);
    Lists(c.checked, c.unchecked, c.grayed);
    ds_.Edit();
    if (c.text)
      ds_.FieldByName(c.field)->SetAsString(c.text);
    else
      ds_.FieldByName(c.field)->Clear();
    EXPECT_EQ(box_->GetFieldState(), c.shown);
    EXPECT_EQ(box_->State(), c.shown);
    ds_.Cancel();
  }
}

struct WriteCase {
  const char16_t* field;
  TCheckBoxState state;
  const char16_t *checked, *unchecked, *grayed;
  const char16_t* stored;  // null: the field is cleared
};

TEST_F(DBCheckBoxTest, TheStateIsWrittenAsTheFirstElementOfItsList) {
  const WriteCase cases[] = {
      {u"I", cbGrayed, u"1", u"0", u"NULL", nullptr},      // "NULL" clears an integer field
      {u"S", cbGrayed, u"1", u"0", u"NULL", u"NULL"},      // and is a text for a text field
      {u"I", cbGrayed, u"1", u"0", u"NULL;x", nullptr},    // the first element counts
      {u"S", cbGrayed, u"1", u"0", u"", nullptr},          // an empty grayed list clears
      {u"S", cbChecked, u" Yes ; Y", u"No", u"", u"Yes"},  // trimmed
      {u"S", cbUnchecked, u"Yes", u"; No", u"", nullptr},  // an empty first element clears
      {u"I", cbUnchecked, u"1", u"0;no", u"", u"0"},
      {u"I", cbChecked, u"-5", u"0", u"", u"-5"},
      {u"B", cbChecked, u"", u"", u"", u"True"},
      {u"B", cbUnchecked, u"", u"", u"", u"False"},
      {u"B", cbGrayed, u"", u"", u"", nullptr},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(UnicodeString(c.field).ToUtf8() + " state " + std::to_string(int(c.state)) + " grayed " +
                 UnicodeString(c.grayed).ToUtf8());
    box_->SetDataField(c.field);
    Lists(c.checked, c.unchecked, c.grayed);
    ds_.Edit();
    ds_.FieldByName(c.field)->SetAsString(c.field == UnicodeString(u"B") ? u"True" : u"1");
    box_->SetState(c.state);
    box_->GetDataLink()->Modified();
    ds_.Post();
    TField* f = ds_.FieldByName(c.field);
    if (c.stored)
      EXPECT_EQ(f->AsString(), UnicodeString(c.stored));
    else
      EXPECT_TRUE(f->IsNull()) << f->AsString().ToUtf8();
  }
}

TEST_F(DBCheckBoxTest, SettingValueGrayedMarksTheStateToBeWritten) {
  box_->SetDataField(u"I");
  Lists(u"1", u"0", u"");
  ds_.Edit();
  ds_.FieldByName(u"I")->SetAsInteger(5);  // in no list: shown unchecked
  ds_.Post();
  ds_.Edit();
  box_->SetValueGrayed(u"5");
  EXPECT_EQ(box_->getValueGrayed(), u"5");
  ds_.Post();
  EXPECT_EQ(ds_.FieldByName(u"I")->AsString(), u"0") << "the unchecked state was written back";
}

TEST_F(DBCheckBoxTest, OnUserClickFiresForARealLeftClickOnly) {
  box_->SetDataField(u"S");
  Lists(u"1", u"0", u"2");
  box_->SetAllowGrayed(false);
  ds_.Edit();
  ds_.FieldByName(u"S")->SetAsString(u"0");
  ds_.Post();
  box_->SetOnClick(System::Classes::TNotifyEvent(this, &DBCheckBoxTest::Clicked));
  box_->OnUserClick = FPtr_ControlButtonClick(this, &DBCheckBoxTest::UserClicked);
  form_.Show();
  Vcl::Forms::Application->ProcessMessages();  // the form becomes the active window
  box_->SetState(cbChecked);
  box_->SetState(cbUnchecked);
  EXPECT_EQ(userClicks_, 0) << "states set from code";
  EXPECT_EQ(clicks_, 2) << "the ordinary click event still fires";
  UiDriver::Check(box_, true);  // the space key
  EXPECT_TRUE(box_->Checked());
  EXPECT_EQ(userClicks_, 0) << "the keyboard";
  ds_.Cancel();
  EXPECT_FALSE(box_->Checked());
  ClickBox();
  EXPECT_EQ(userClicks_, 1);
  EXPECT_EQ(stateAtClick_, cbChecked) << "after the box toggled";
  EXPECT_TRUE(focusedAtClick_);
  EXPECT_EQ(ds_.State(), dsEdit);
  UiDriver::ClickAt(box_, 6, box_->Height() / 2, System::Classes::TShiftState() << System::Classes::ssRight);
  EXPECT_EQ(userClicks_, 1) << "the right button";
  ds_.Post();
  EXPECT_EQ(ds_.FieldByName(u"S")->AsString(), u"1");
}

TEST(DBCheckBoxRegister, RegistersOnTheDatabasePage) {
  Ctl_dbcheckbox::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBCheckBox::StaticClass()), u"TVR_DB");
}

}  // namespace
