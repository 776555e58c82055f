/*
 * Drives the data-aware controls through whole user sessions: rows are put into a dataset, a data
 * source joins it to a control, and the checks read both the control and the field. Moving the
 * cursor tests the way from record to control. Simulated typing, keys and clicks, sent once the
 * form is shown, test the way back. The edit, the combo box and the check box keep the user's
 * value until Post, while the lookup combo box writes its key as soon as an entry is picked.
 * Components belong to the test's form, which frees them, and the lookup and combo box tests share
 * one fixture of orders and customers.
 */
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
  // Appending left the cursor on Bob, so it goes back to Ada before the edit is attached; the
  // later Next then has a record to move to.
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
  // Text loaded from the record must not count as a user change, or showing a record would look
  // like an edit waiting to be written.
  EXPECT_FALSE(edit->Modified());
  ds->Next();
  EXPECT_EQ(edit->Text(), u"Bob");
  form.Show();
  // Type replaces the shown text here: Bob becomes Carl, not BobCarl.
  Vcl::UiDriver::Type(edit, u"Carl");
  EXPECT_EQ(ds->State(), dsEdit);  // typing put the dataset into edit mode
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), u"Bob");  // not written yet
  ds->Post();  // the edit writes its text first
  EXPECT_EQ(ds->FieldByName(u"NAME")->AsString(), u"Carl");
  // Writing the text clears the mark, so the same text is not taken as pending again.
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
  // The form owned the deleted source; a component's destructor takes it off its owner's list, so
  // the form will not free it a second time.
  EXPECT_EQ(edit->DataSource(), nullptr);
  EXPECT_EQ(edit->Field(), nullptr);
}

TEST(DBLookupComboBox, ReadsItsListFromTheListSourceAndCloseUpTakesTheHighlight) {
  Vcl::Forms::TForm form(nullptr);
  auto* ds = new TDataSet(&form);
  ds->FieldDefs().Add(u"ID", ftInteger);
  ds->FieldDefs().Add(u"LABEL", ftString, 20);
  ds->Open();
  // Only the first element names its type. The braced ones after it convert to that same pair of
  // an int and a pointer to the text.
  for (auto [id, label] : {std::pair{7, u"seven"}, {8, u"eight"}, {9, u"nine"}}) {
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(id);
    ds->FieldByName(u"LABEL")->SetAsString(label);
    ds->Post();
  }
  ds->First();
  auto* src = new TDataSource(&form);
  src->SetDataSet(ds);
  // Lets the test switch off the step that turns a cursor move of the list dataset into a new
  // KeyValue, as a subclass of the control might do.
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
  // The key is given as text while ID is an integer field: "8" has to match the key 8, so the
  // entry shown is eight.
  combo->SetKeyValue(Variant(u"8"));
  EXPECT_EQ(combo->Text(), u"eight");
  // The list's cursor moves the key, unless the control overrides that.
  ds->Last();
  EXPECT_EQ(combo->Text(), u"nine");
  combo->follow = false;
  ds->First();
  // The cursor is now on 7 but the key stays 9. The append below moves the cursor as well, so
  // follow stays off to keep nine selected.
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
  // Entries count from 0: Down moves the highlight from nine (2) to ten (3). Text shows the entry
  // of KeyValue, which is still 9.
  EXPECT_EQ(combo->Text(), u"nine");
  combo->CloseUp(false);
  EXPECT_EQ(combo->Text(), u"nine");
  combo->DropDown();
  Vcl::UiDriver::PressKey(combo, VK_DOWN);
  // This time the highlighted entry is taken, so KeyValue becomes 10 and Text follows it.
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
  // Each handler leaves its own trace, brackets on reading and an exclamation mark on writing, so
  // the checks can tell which events a value passed through.
  struct Events {
    std::vector<UnicodeString> set;
    // Reads AsString, the raw value; asking for the field's Text here would call this handler
    // again.
    void GetText(TField* f, UnicodeString& text, bool) { text = u"<" + f->AsString() + u">"; }
    void SetText(TField* f, const UnicodeString& text) {
      set.push_back(text);
      // Stores through AsString for the same reason: setting Text would come back to this handler.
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
  // Exactly one write, holding the typed text alone. From there "bob" is stored as "bob!" and read
  // back as "<bob!>".
  EXPECT_EQ(events.set, std::vector<UnicodeString>{u"bob"});
  EXPECT_EQ(name->AsString(), u"bob!");
  EXPECT_EQ(edit->Text(), u"<bob!>");
  form.Hide();
}

}  // namespace

namespace {

// A persistent field; a data field gets its definition too (the dataset's storage).
TField* AddField(TDataSet* ds, TFieldType type, const UnicodeString& name, int size = 0, bool data = true) {
  // Pass data as false for a lookup field: its value comes from another dataset, so it gets no
  // storage of its own.
  if (data) ds->FieldDefs().Add(name, type, size);
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  // A size of 0 leaves the size the field was created with.
  if (size > 0) f->SetSize(size);
  f->SetDataSet(ds);
  return f;
}

// Values go to the fields by position, starting at field 0. There may be fewer values than fields,
// but not more; a field without a value is not touched.
void AddRow(TDataSet* ds, std::initializer_list<Variant> values) {
  ds->Append();
  int i = 0;
  for (const Variant& v : values) ds->Fields(i++)->SetValue(v);
  ds->Post();
}

// Orders (with a customer key and its lookup field) over customers.
struct LookupFixture {
  // Must stay the first member: the initializers below pass its address as owner, and members are
  // initialized in the order of their declaration.
  Vcl::Forms::TForm form{nullptr};
  TDataSet* customers = new TDataSet(&form);
  TDataSet* orders = new TDataSet(&form);
  TDataSource* source = new TDataSource(&form);
  Vcl::Dbctrls::TDBLookupComboBox* box = new Vcl::Dbctrls::TDBLookupComboBox(&form);

  LookupFixture() {
    AddField(customers, ftInteger, u"ID");
    AddField(customers, ftString, u"NAME", 20);
    customers->Open();
    for (auto [id, name] : {std::pair{1, u"Ada"}, {2, u"Bob"}, {3, u"Cy"}}) {
      AddRow(customers, {Variant(id), Variant(name)});
    }
    AddField(orders, ftInteger, u"NO");
    AddField(orders, ftInteger, u"CUST_ID");
    // Added after the two data fields so that AddRow, which fills by position, can give two values
    // and leave this field alone.
    TField* lookup = AddField(orders, ftString, u"L_CUST", 20, false);
    lookup->SetFieldKind(fkLookup);
    lookup->SetKeyFields(u"CUST_ID");
    lookup->SetLookupDataSet(customers);
    lookup->SetLookupKeyFields(u"ID");
    lookup->SetLookupResultField(u"NAME");
    orders->Open();
    // Order 10 belongs to customer 2, Bob; order 11 has no customer, which gives the tests a null
    // key one Next away.
    AddRow(orders, {Variant(10), Variant(2)});
    AddRow(orders, {Variant(11), Variant::Null()});
    orders->First();
    source->SetDataSet(orders);
    box->SetParent(&form);
    // The box gets its source but no DataField: each test chooses between the lookup field and the
    // plain key field.
    box->SetDataSource(source);
  }
};

TEST(DBLookupComboBox, ABoundLookupFieldShowsAndWritesItsKeyField) {
  LookupFixture f;
  f.box->SetDataField(u"L_CUST");
  EXPECT_EQ(f.box->Field(), f.orders->FieldByName(u"L_CUST"));
  EXPECT_EQ(f.box->ListEntryCount(), 3) << "the list comes from the lookup dataset";
  EXPECT_EQ(f.box->Text(), u"Bob");
  f.orders->Next();
  EXPECT_TRUE(f.box->KeyValue().IsNull());
  EXPECT_EQ(f.box->Text(), u"");
  // A move of the lookup dataset's cursor is no pick.
  f.customers->Last();
  EXPECT_EQ(f.orders->State(), dsBrowse);
  EXPECT_TRUE(f.box->KeyValue().IsNull());
  // A pick edits the record and writes the key field.
  f.form.Show();
  // The list is closed, so Down moves the selection itself: from none (-1) to entry 0, whose key
  // is 1, Ada.
  Vcl::UiDriver::PressKey(f.box, VK_DOWN);
  EXPECT_EQ(f.orders->State(), dsEdit);
  EXPECT_EQ(f.orders->FieldByName(u"CUST_ID")->AsInteger(), 1);
  EXPECT_EQ(f.box->Text(), u"Ada");
  // A change of the key field by the program shows at once.
  f.orders->FieldByName(u"CUST_ID")->SetAsInteger(3);
  EXPECT_EQ(f.box->Text(), u"Cy");
  f.orders->Post();
  f.form.Hide();
}

TEST(DBLookupComboBox, NothingIsPickedWhenTheBoxOrTheDataSetIsReadOnly) {
  const struct {
    const char* name;
    bool boxReadOnly, dataSetReadOnly;
  } cases[] = {{"box", true, false}, {"dataset", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, so that one read-only setting is tested without the other.
    LookupFixture f;
    f.box->SetDataField(u"L_CUST");
    f.box->SetReadOnly(c.boxReadOnly);
    f.orders->SetReadOnly(c.dataSetReadOnly);
    f.form.Show();
    // Tries both ways to pick: an arrow on the closed list, then a highlighted entry taken with
    // CloseUp(true). Either would move on from Bob if it were let through.
    Vcl::UiDriver::PressKey(f.box, VK_DOWN);
    f.box->DropDown();
    Vcl::UiDriver::PressKey(f.box, VK_DOWN);
    f.box->CloseUp(true);
    EXPECT_EQ(f.orders->State(), dsBrowse);
    EXPECT_EQ(f.orders->FieldByName(u"CUST_ID")->AsInteger(), 2);
    EXPECT_EQ(f.box->Text(), u"Bob");
    f.form.Hide();
  }
}

TEST(DBLookupComboBox, APlainDataFieldTakesTheKeyOfTheListSource) {
  LookupFixture f;
  auto* list = new TDataSource(&f.form);
  list->SetDataSet(f.customers);
  f.box->SetListSource(list);
  f.box->SetKeyField(u"ID");
  f.box->SetListField(u"NAME");
  // CUST_ID is a plain field, so the list comes from ListSource, KeyField and ListField, and the
  // field's value 2 selects Bob.
  f.box->SetDataField(u"CUST_ID");
  EXPECT_EQ(f.box->Text(), u"Bob");
  EXPECT_EQ(f.box->DropDownRows(), 7);
  f.form.Show();
  f.box->DropDown();
  Vcl::UiDriver::PressKey(f.box, VK_DOWN);
  f.box->CloseUp(true);
  // Down went from entry 1 (key 2) to entry 2 (key 3), and closing the list wrote that key without
  // a Post.
  EXPECT_EQ(f.orders->FieldByName(u"CUST_ID")->AsInteger(), 3);
  f.form.Hide();
  // Closing the bound dataset empties the key.
  f.orders->Cancel();
  f.orders->Close();
  EXPECT_TRUE(f.box->KeyValue().IsNull());
}

TEST(DBComboBox, ShowsItsFieldAndWritesThePickedItem) {
  LookupFixture f;
  auto* box = new Vcl::Dbctrls::TDBComboBox(&f.form);
  box->SetName(u"CBX");
  box->SetParent(&f.form);
  box->SetStyle(Vcl::Stdctrls::csDropDownList);
  for (const char16_t* item : {u"1", u"2", u"3"}) box->Items()->Add(item);
  box->SetDataSource(f.source);
  box->SetDataField(u"CUST_ID");
  // The integer 2 is matched by its text: "2" is the item at index 1.
  EXPECT_EQ(box->ItemIndex(), 1);
  f.orders->Next();
  // Order 11 has a null key, whose empty text matches no item.
  EXPECT_EQ(box->ItemIndex(), -1);
  f.orders->First();
  f.form.Show();
  Vcl::UiDriver::Pick(box, u"3");
  EXPECT_EQ(f.orders->State(), dsEdit);
  EXPECT_EQ(box->Text(), u"3");
  EXPECT_EQ(f.orders->FieldByName(u"CUST_ID")->AsInteger(), 2) << "written when the record posts";
  f.orders->Post();
  EXPECT_EQ(f.orders->FieldByName(u"CUST_ID")->AsInteger(), 3);
  // Read-only: a pick is undone.
  box->SetReadOnly(true);
  EXPECT_ANY_THROW(Vcl::UiDriver::Pick(box, u"1")) << "the pick does not hold";
  EXPECT_EQ(f.orders->State(), dsBrowse);
  EXPECT_EQ(box->Text(), u"3");
  f.form.Hide();
}

// A check box that records the left button releases reaching its WndProc, with the state
// the box had by then.
class ReleaseRecordingCheckBox : public Vcl::Dbctrls::TDBCheckBox {
 public:
  using TDBCheckBox::TDBCheckBox;
  std::string releases;
  void WndProc(Winapi::Messages::TMessage& m) override {
    // The inherited handling runs first, so the state noted below is the one after the box has
    // dealt with the release.
    TDBCheckBox::WndProc(m);
    if (m.Msg == WM_LBUTTONUP) releases += Checked() ? "checked " : "unchecked ";
  }
};

TEST(DBCheckBox, ShowsItsFieldAndWritesAUsersToggleWhenTheRecordPosts) {
  Vcl::Forms::TForm form(nullptr);
  auto* ds = new TDataSet(&form);
  ds->FieldDefs().Add(u"FLAG", ftString, 10);
  ds->FieldDefs().Add(u"B", ftBoolean, 0);
  ds->Open();
  for (const char16_t* v : {u"yes", u"NO", u"maybe"}) {
    ds->Append();
    ds->FieldByName(u"FLAG")->SetAsString(v);
    ds->Post();
  }
  ds->First();
  auto* src = new TDataSource(&form);
  src->SetDataSet(ds);
  auto* box = new ReleaseRecordingCheckBox(&form);
  box->SetParent(&form);
  box->SetAllowGrayed(true);
  box->SetValueChecked(u"Yes; Y");
  box->SetValueUnchecked(u" no ;n");
  box->SetDataSource(src);
  box->SetDataField(u"FLAG");
  // Perform returns a plain integer, so the link's address has to be cast back to a pointer.
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(box->Perform(Vcl::Controls::CM_GETDATALINK)), box->DataLink());
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbChecked) << "the lists ignore case and blanks";
  ds->Next();
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbUnchecked);
  ds->Next();
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbGrayed) << "a text in neither list";
  ds->First();
  form.Show();
  // A click on the indicator: edit state, the toggle, then the release through WndProc.
  Vcl::UiDriver::ClickAt(box, 6, box->Height() / 2);
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbUnchecked);
  // One word in the record means that the click brought exactly one release, and that the box was
  // already unchecked by then.
  EXPECT_EQ(box->releases, "unchecked ");
  EXPECT_EQ(ds->FieldByName(u"FLAG")->AsString(), u"yes") << "written only when the record posts";
  ds->Post();
  // The unchecked list is " no ;n": its first element without blanks is "no", which also replaces
  // the case of the values typed in the rows.
  EXPECT_EQ(ds->FieldByName(u"FLAG")->AsString(), u"no") << "the first value of the list, trimmed";
  // A boolean field: null shows grayed, a grayed box writes null.
  box->SetDataField(u"B");
  // No row was ever given a value for B, so the field is null here.
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbGrayed);
  Vcl::UiDriver::ClickAt(box, 6, box->Height() / 2);
  ds->Post();
  EXPECT_TRUE(ds->FieldByName(u"B")->AsBoolean()) << "grayed goes to checked";
  // A read-only box does not toggle.
  box->SetReadOnly(true);
  Vcl::UiDriver::ClickAt(box, 6, box->Height() / 2);
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbChecked);
  form.Hide();
}

}  // namespace
