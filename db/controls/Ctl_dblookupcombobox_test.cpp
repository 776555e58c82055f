// The lookup combo box with its control buttons: a plain picker over a list source (Clear
// empties the key, Refresh reads the list again and keeps the key, the buttons stay enabled)
// and a bound lookup field (Clear empties its key field; the buttons follow the dataset).
#include "db/controls/Ctl_dblookupcombobox.h"

#include <gtest/gtest.h>

#include "db/controls/Ctl_dblookupcomboboxex.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

// A persistent field; a data field gets its definition too (the dataset's storage).
TField* AddField(TDataSet* ds, TFieldType type, const UnicodeString& name, int size = 0, bool data = true) {
  if (data) ds->FieldDefs().Add(name, type, size);
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  // Size 0 stands for a type without a length, such as the integer fields here, and leaves the
  // field's own size alone.
  if (size > 0) f->SetSize(size);
  f->SetDataSet(ds);
  return f;
}

// Values go in by field position, and fields beyond the list stay untouched: two values for the
// rows dataset fill NO and COLOR_ID and leave the lookup field L_COLOR alone.
void AddRow(TDataSet* ds, std::initializer_list<Variant> values) {
  ds->Append();
  int i = 0;
  for (const Variant& v : values) ds->Fields(i++)->SetValue(v);
  ds->Post();
}

// A form with two in-memory datasets and the box under test. The form is declared first because it
// is the owner passed to all the other objects. Colors holds 1 red and 2 green; the single row has
// COLOR_ID 2, so its lookup field reads green. The box is left unbound, and each test picks list
// or data source itself.
struct Fixture {
  Vcl::Forms::TForm form{nullptr};
  TDataSet* colors = new TDataSet(&form);
  TDataSet* rows = new TDataSet(&form);
  TDataSource* list = new TDataSource(&form);
  TDataSource* source = new TDataSource(&form);
  TCTL_DBLookupComboBox* box = new TCTL_DBLookupComboBox(&form);

  Fixture() {
    AddField(colors, ftInteger, u"ID");
    AddField(colors, ftString, u"NAME", 20);
    colors->Open();
    AddRow(colors, {Variant(1), Variant(u"red")});
    AddRow(colors, {Variant(2), Variant(u"green")});
    AddField(rows, ftInteger, u"NO");
    AddField(rows, ftInteger, u"COLOR_ID");
    // No definition is added for this field, since its value is found through COLOR_ID in the
    // colors dataset and not stored in the row.
    TField* lookup = AddField(rows, ftString, u"L_COLOR", 20, false);
    lookup->SetFieldKind(fkLookup);
    lookup->SetKeyFields(u"COLOR_ID");
    lookup->SetLookupDataSet(colors);
    lookup->SetLookupKeyFields(u"ID");
    lookup->SetLookupResultField(u"NAME");
    rows->Open();
    AddRow(rows, {Variant(1), Variant(2)});
    list->SetDataSet(colors);
    source->SetDataSet(rows);
    box->SetName(u"LKB");
    box->SetParent(&form);
    box->SetBounds(0, 0, 150, 21);
  }
  // Asks the button object on each call, so a test sees the present button and not one kept from
  // before a change of the visible set.
  TControl* Button(EControlButton b) const { return box->getButtons()->getButton(b); }
};

TEST(CtlDBLookupComboBox, APlainPickerClearsAndRefreshesItsKey) {
  Fixture f;
  f.box->SetListSource(f.list);
  f.box->SetKeyField(u"ID");
  f.box->SetListField(u"NAME");
  f.box->setVisibleButtons(EControlButtons() << kCB_Clear << kCB_Refresh);
  f.form.Show();
  // Key 2 is looked up in ID and shown through NAME, hence green.
  f.box->SetKeyValue(Variant(2));
  EXPECT_EQ(f.box->Text(), u"green");
  ASSERT_NE(f.Button(kCB_Refresh), nullptr);
  EXPECT_TRUE(f.Button(kCB_Refresh)->Enabled()) << "no data source needed";
  EXPECT_TRUE(f.Button(kCB_Clear)->Enabled());
  // Refresh: a row added behind the list's back shows, the key stays.
  f.colors->Append();
  // The new row goes straight into the dataset, with key 3, so the selected key 2 must survive the
  // reload.
  f.colors->FieldByName(u"ID")->SetAsInteger(3);
  f.colors->FieldByName(u"NAME")->SetAsString(u"blue");
  f.colors->Post();
  Vcl::UiDriver::Click(f.Button(kCB_Refresh));
  // Two rows from the fixture and the one just posted.
  EXPECT_EQ(f.box->ListEntryCount(), 3);
  EXPECT_EQ(f.box->Text(), u"green");
  EXPECT_EQ(System::Variants::VarToStr(f.box->KeyValue()), u"2");
  Vcl::UiDriver::Click(f.Button(kCB_Clear));
  EXPECT_TRUE(f.box->KeyValue().IsNull());
  f.form.Hide();
}

TEST(CtlDBLookupComboBox, ABoundLookupFieldClearsItsKeyFieldAndTheButtonsFollowTheDataSet) {
  Fixture f;
  f.box->SetDataSource(f.source);
  f.box->SetDataField(u"L_COLOR");
  f.box->setVisibleButtons(EControlButtons() << kCB_Clear);
  // The data source was set in code after the buttons were made, so they are told to take it up
  // before the form shows.
  f.box->getButtons()->SyncDataSource();
  f.form.Show();
  EXPECT_EQ(f.box->Text(), u"green");
  EXPECT_TRUE(f.Button(kCB_Clear)->Enabled());
  // The key press reaches the box's KeyDown, which offers it to the buttons before the combo box.
  Vcl::UiDriver::PressKey(f.box, VK_DELETE);
  EXPECT_EQ(f.rows->State(), dsEdit);
  EXPECT_TRUE(f.rows->FieldByName(u"COLOR_ID")->IsNull()) << "the key field, not the lookup field";
  EXPECT_EQ(f.box->Text(), u"");
  // The clear was never posted, so cancelling brings COLOR_ID back to 2 before the dataset is
  // closed.
  f.rows->Cancel();
  f.rows->Close();
  EXPECT_FALSE(f.Button(kCB_Clear)->Enabled());
  f.rows->Open();
  EXPECT_TRUE(f.Button(kCB_Clear)->Enabled());
  // Read-only: Del clears nothing.
  AddRow(f.rows, {Variant(2), Variant(1)});
  // The appended row is the current one, with COLOR_ID 1, and must still read 1 after Del.
  f.box->SetReadOnly(true);
  Vcl::UiDriver::PressKey(f.box, VK_DELETE);
  EXPECT_EQ(f.rows->FieldByName(u"COLOR_ID")->AsInteger(), 1);
  // Disabling the box disables its buttons.
  f.box->SetReadOnly(false);
  // Read-only was lifted just before, so the disabled box is the only reason left for a disabled
  // button.
  f.box->SetEnabled(false);
  EXPECT_FALSE(f.Button(kCB_Clear)->Enabled());
  f.form.Hide();
}

TEST(CtlDBLookupComboBox, BothBoxesRegisterOnTheDatabasePage) {
  Ctl_dblookupcombobox::Register();
  Ctl_dblookupcomboboxex::Register();
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBLookupComboBox::StaticClass()), u"TVR_DB");
  EXPECT_EQ(System::Classes::ComponentPage(TCTL_DBLookupComboBoxEx::StaticClass()), u"TVR_DB");
}

}  // namespace
