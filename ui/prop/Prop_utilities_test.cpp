/*
 * Pins down the text forms, paths, collection columns, property lists and component names of the
 * property helpers. The first part works on a sample control with one property for many kinds, the
 * second repeats the main cases on real VCL controls on a form built in code. Most tests write
 * through the helpers and read back through the control's own getters, or the other way round, so
 * that a mistake shared by reading and writing does not cancel out.
 */
#include "ui/prop/Prop_utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Btl_str_csetdecimalseparator.h"
#include "testsupport/PropSample.h"

using namespace PROP;
using namespace QxTest;
using System::Sysutils::EConvertError;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

struct Control : ::testing::Test {
  // Built anew for each test, so the values read before any Set, such as Visible "True" or Letter
  // "a", are the control's initial ones.
  TSampleControl c{nullptr};
  std::string Get(const char16_t* name, bool typeNames = false) { return U8(GetPropValueAsString(&c, name, typeNames)); }
  void Set(const char16_t* name, const char16_t* text) { SetPropValueFromString(&c, name, text); }
};

// Gives events a real method to point to; the tests look only at whether a handler is assigned.
struct Handler : System::TObject {
  void Click(System::TObject*) {}
};

}  // namespace

TEST_F(Control, TypeInformationByName) {
  EXPECT_TRUE(HasProp(&c, u"Caption"));
  EXPECT_FALSE(HasProp(&c, u"Nothing"));
  EXPECT_EQ(GetPropTypeKind(&c, u"Lines"), System::Typinfo::tkClass);
  EXPECT_EQ(GetPropTypeKind(&c, u"Nothing"), System::Typinfo::tkUnknown);
  EXPECT_EQ(U8(GetPropType(&c, u"Color")->Name), "TColor");
  EXPECT_EQ(GetPropType(&c, u"Nothing"), nullptr);
  // The lookup ignores case and returns the very same record, so pointers to it can be compared.
  EXPECT_EQ(GetPropInfo(&c, u"caption"), System::Typinfo::GetPropInfo(&c, u"Caption"));
}

TEST_F(Control, ColoursByIdentifierOrNumber) {
  // TColor keeps red in the lowest byte, so 0x0000FF is red and not blue.
  c.SetColor(0x0000FF);
  EXPECT_EQ(Get(u"Color"), "clRed");
  // A system colour has its high byte set and exceeds the range of int as a positive number, hence
  // the cast from unsigned.
  c.SetColor(static_cast<int>(0xFF00000Fu));
  EXPECT_EQ(Get(u"Color"), "clBtnFace");
  // No identifier exists for this value, so it is written in decimal.
  c.SetColor(1193046);
  EXPECT_EQ(Get(u"Color"), "1193046");
  Set(u"Color", u"clRed");
  EXPECT_EQ(c.Color(), 0x0000FF);
  Set(u"Color", u"1193046");
  EXPECT_EQ(c.Color(), 1193046);
  // Neither an identifier nor a number. The conversion fails before the setter is called, which
  // the unchanged colour below confirms.
  EXPECT_THROW(Set(u"Color", u"reddish"), EConvertError);
  EXPECT_EQ(c.Color(), 1193046);
}

TEST_F(Control, CursorsByIdentifierOrNumber) {
  // The predefined cursors have negative numbers, and the identifier stands for exactly that
  // number.
  c.SetCursor(-11);
  EXPECT_EQ(Get(u"Cursor"), "crHourGlass");
  // A registered cursor without identifier.
  c.SetCursor(5);
  EXPECT_EQ(Get(u"Cursor"), "5");
  Set(u"Cursor", u"crHandPoint");
  EXPECT_EQ(c.Cursor(), -21);
  Set(u"Cursor", u"5");
  EXPECT_EQ(c.Cursor(), 5);
}

TEST_F(Control, EnumerationsAndBooleansByName) {
  EXPECT_EQ(Get(u"Visible"), "True");
  Set(u"Visible", u"False");
  EXPECT_FALSE(c.Visible());
  // Names are read without regard to case, but written in the spelling of the type.
  Set(u"Visible", u"TRUE");
  EXPECT_TRUE(c.Visible());
  Set(u"Align", u"saClient");
  EXPECT_EQ(c.Align(), saClient);
  EXPECT_EQ(Get(u"Align"), "saClient");
  // An unknown name is an error that names the text; the property stays.
  try {
    Set(u"Align", u"saMiddle");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(U8(e.Message).find("saMiddle"), std::string::npos) << U8(e.Message);
  }
  EXPECT_EQ(c.Align(), saClient);
  // Booleans are converted by value name like other enumerations, so a digit is refused.
  EXPECT_THROW(Set(u"Visible", u"1"), EConvertError);
  EXPECT_TRUE(c.Visible());
}

TEST_F(Control, FloatsWithTheLocaleSeparator) {
  {
    // Each block sets its own separator, so the expectations do not depend on the locale of the
    // machine.
    BTL::CSetDecimalSeparator comma(',');
    c.SetRatio(0.5);
    EXPECT_EQ(Get(u"Ratio"), "0,5");
    Set(u"Ratio", u"0,25");
    EXPECT_EQ(c.Ratio(), 0.25);
    Set(u"Ratio", u"0.75");  // "." is read too
    EXPECT_EQ(c.Ratio(), 0.75);
    // Fails in both attempts: the comma settings do not take the dot, and the dot settings do not
    // take the comma.
    EXPECT_THROW(Set(u"Ratio", u"1.234,5"), EConvertError);
    EXPECT_EQ(c.Ratio(), 0.75);
    c.SetScale(0.1f);
    EXPECT_EQ(Get(u"Scale"), "0,1");  // single precision: 7 digits
    // Double precision is written with 15 significant digits, here fifteen threes.
    c.SetRatio(1.0 / 3);
    EXPECT_EQ(Get(u"Ratio"), "0,333333333333333");
    // Currency is neither single nor double and uses the 18-digit default, which leaves its four
    // decimals intact.
    c.SetPrice(System::Currency(12.3456));
    EXPECT_EQ(Get(u"Price"), "12,3456");
  }
  {
    BTL::CSetDecimalSeparator point('.');
    c.SetRatio(0.5);
    EXPECT_EQ(Get(u"Ratio"), "0.5");
    // Both attempts use "." here, so a comma has no second chance.
    EXPECT_THROW(Set(u"Ratio", u"0,5"), EConvertError);
    EXPECT_EQ(c.Ratio(), 0.5);
  }
}

TEST_F(Control, StringsAndCharacters) {
  Set(u"Caption", u"Hello, world");
  EXPECT_EQ(U8(c.Caption()), "Hello, world");
  EXPECT_EQ(Get(u"Caption"), "Hello, world");
  EXPECT_EQ(Get(u"Letter"), "a");
  // Only the first of the three characters is stored. The expected byte presumes an ANSI code page
  // that has this letter at 0xE4, such as 1252.
  Set(u"Letter", u"\u00E4bc");
  EXPECT_EQ(c.Letter(), char(0xE4));
  EXPECT_EQ(Get(u"Letter"), "\u00E4");
  // The error comes from indexing the empty text, so the letter set before remains.
  EXPECT_THROW(Set(u"Letter", u""), System::Sysutils::ERangeError);
  EXPECT_EQ(c.Letter(), char(0xE4));
}

TEST_F(Control, StringListsAsBracketedCommaText) {
  c.Lines()->Add(u"a");
  // The entry contains a comma itself and must be quoted, or reading it back would give three
  // entries instead of two.
  c.Lines()->Add(u"b,c");
  EXPECT_EQ(Get(u"Lines"), "[a,\"b,c\"]");
  Set(u"Lines", u"[x,y]");
  // The brackets are gone and each entry has become a line of its own.
  EXPECT_EQ(U8(c.Lines()->Text()), "x\r\ny\r\n");
  Set(u"Lines", u"[\"p q\",r]");
  EXPECT_EQ(U8(c.Lines()->Strings(0)), "p q");
  // The list object stays and is only emptied, so it reads as "[]"; a missing list reads as empty
  // text, as shown further down.
  Set(u"Lines", u"");
  EXPECT_EQ(c.Lines()->Count(), 0);
  EXPECT_EQ(Get(u"Lines"), "[]");
  // Without brackets the text is taken as comma text.
  Set(u"Items", u"one,two");
  EXPECT_EQ(Get(u"Items"), "[one,two]");
  // No list object: reads empty, writing does nothing.
  c.DropItems();
  EXPECT_EQ(Get(u"Items"), "");
  Set(u"Items", u"[z]");
  EXPECT_EQ(c.Items(), nullptr);
}

TEST_F(Control, ObjectsEventsAndOtherKinds) {
  EXPECT_EQ(Get(u"Font", true), "TSampleFont");
  EXPECT_EQ(Get(u"Font", false), "");
  Handler h;
  c.SetOnClick(System::Classes::TNotifyEvent(&h, &Handler::Click));
  EXPECT_EQ(Get(u"OnClick", true), "OnClick");
  EXPECT_EQ(Get(u"OnClick", false), "");
  // Writing text to an event is ignored without an error, and the handler stays assigned.
  Set(u"OnClick", u"x");
  EXPECT_TRUE(c.OnClick().Assigned());
  // The kinds of these four properties have no text form: reading gives empty text even with type
  // names, and writing "1" changes nothing.
  for (const char16_t* name : {u"Wide", u"Big", u"Sides", u"Data"}) {
    SCOPED_TRACE(U8(name));
    EXPECT_EQ(Get(name, true), "");
    Set(name, u"1");
  }
  EXPECT_EQ(c.Wide(), u'w');
  EXPECT_EQ(c.Big(), 0);
  EXPECT_TRUE(c.Data().IsEmpty());
  EXPECT_EQ(Get(u"Nothing", true), "");
  Set(u"Nothing", u"1");
  // A null object reads like a missing property.
  EXPECT_EQ(U8(GetPropValueAsString(nullptr, u"Caption", true)), "");
}

TEST_F(Control, ValuesAsVariants) {
  using namespace System::Variants;
  c.SetAlign(saClient);
  // The Variant holds the ordinal and not the name: saClient is 5, and True below is 1.
  Variant align = GetPropValueAsVariant(&c, u"Align");
  EXPECT_EQ(VarType(align), System::varInteger);
  EXPECT_EQ(int(align), 5);
  EXPECT_EQ(int(GetPropValueAsVariant(&c, u"Visible")), 1);
  c.SetColor(1193046);
  EXPECT_EQ(int(GetPropValueAsVariant(&c, u"Color")), 1193046);
  // The character arrives as a signed one-byte integer, not as text.
  Variant letter = GetPropValueAsVariant(&c, u"Letter");
  EXPECT_EQ(VarType(letter), System::varShortInt);
  EXPECT_EQ(int(letter), 'a');
  c.SetScale(0.5f);
  // Single is widened to double; 0.5 is exact in both, so the comparison needs no tolerance.
  EXPECT_EQ(VarType(GetPropValueAsVariant(&c, u"Scale")), System::varDouble);
  EXPECT_EQ(double(GetPropValueAsVariant(&c, u"Scale")), 0.5);
  c.SetCaption(u"x");
  EXPECT_EQ(VarType(GetPropValueAsVariant(&c, u"Caption")), System::varUString);
  c.SetData(Variant(u"held"));
  EXPECT_EQ(U8(VarToStr(GetPropValueAsVariant(&c, u"Data"))), "held");
  // An object property and a missing one both give Null, so the result does not tell them apart.
  EXPECT_TRUE(VarIsNull(GetPropValueAsVariant(&c, u"Font")));
  EXPECT_TRUE(VarIsNull(GetPropValueAsVariant(&c, u"Nothing")));
}

TEST_F(Control, DottedPaths) {
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"Font.Size", false)), "8");
  SetPropPathValueFromString(&c, u"Font.Size", u"12");
  EXPECT_EQ(c.Font()->Size(), 12);
  SetPropPathValueFromString(&c, u"Font.Color", u"clRed");
  EXPECT_EQ(c.Font()->Color(), 0x0000FF);
  // A path without a dot is the property itself; the caption has not been set yet.
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"Caption", false)), "");
  // No popup menu: the path does not resolve.
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"PopupMenu.AutoPopup", true)), "");
  // No exception and no effect, as there is no object to write to. The menu assigned next
  // therefore still reads "True".
  SetPropPathValueFromString(&c, u"PopupMenu.AutoPopup", u"False");
  TSamplePopup popup(nullptr);
  c.SetPopupMenu(&popup);
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"PopupMenu.AutoPopup", true)), "True");
  SetPropPathValueFromString(&c, u"PopupMenu.AutoPopup", u"False");
  EXPECT_FALSE(popup.AutoPopup());
  // Two different failures with the same result: Caption is no object, so the walk stops there,
  // while Font is reached but has no such property.
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"Caption.Length", false)), "");
  EXPECT_EQ(U8(GetPropPathValueAsString(&c, u"Font.Missing", false)), "");

  EXPECT_EQ(GetPropPathObject(&c, u"Font"), c.Font());
  EXPECT_EQ(GetPropPathObject(&c, u"PopupMenu"), &popup);
  EXPECT_EQ(GetPropObject(&c, u"Caption"), nullptr);
  c.SetPopupMenu(nullptr);
  // The null menu ends the walk at the first segment.
  EXPECT_EQ(GetPropPathObject(&c, u"PopupMenu.Owner"), nullptr);
  UnicodeString last;
  // The result is the object that holds the last segment, not the value of that segment.
  EXPECT_EQ(ResolvePropPath(&c, u"Font.Name", last), c.Font());
  EXPECT_EQ(U8(last), "Name");
  // Without a dot the starting object itself is returned, and last receives the whole path.
  EXPECT_EQ(ResolvePropPath(&c, u"Caption", last), &c);
  EXPECT_EQ(U8(last), "Caption");
}

TEST_F(Control, CollectionColumns) {
  for (const char16_t* caption : {u"a", u"b c", u"d"}) c.Columns()->Add()->SetCaption(caption);
  UnicodeString text = u"unchanged";
  EXPECT_TRUE(GetItemPropValuesAsString(c.Columns(), u"Caption", text));
  // The blank forces quotes, since comma text also separates at blanks.
  EXPECT_EQ(U8(text), "[a,\"b c\",d]");
  EXPECT_TRUE(GetItemPropValuesAsString(c.Columns(), u"Width", text));
  EXPECT_EQ(U8(text), "[64,64,64]");
  // Entries go to the first items; the third keeps its value.
  EXPECT_TRUE(SetItemPropValuesFromString(c.Columns(), u"Caption", u"[A,B]"));
  EXPECT_EQ(U8(GetPropValueAsString(c.Columns()->Items(0), u"Caption", false)), "A");
  EXPECT_EQ(U8(GetPropValueAsString(c.Columns()->Items(1), u"Caption", false)), "B");
  EXPECT_EQ(U8(GetPropValueAsString(c.Columns()->Items(2), u"Caption", false)), "d");
  // Four entries for three items: the fourth is dropped, and the call still reports success.
  EXPECT_TRUE(SetItemPropValuesFromString(c.Columns(), u"Width", u"[1,2,3,4]"));
  EXPECT_EQ(U8(GetPropValueAsString(c.Columns()->Items(2), u"Width", false)), "3");
  // Set again because the calls above have overwritten it; a failed call must leave it alone.
  text = u"unchanged";
  EXPECT_FALSE(GetItemPropValuesAsString(c.Columns(), u"Nothing", text));
  EXPECT_EQ(U8(text), "unchanged");
  EXPECT_FALSE(SetItemPropValuesFromString(c.Columns(), u"Nothing", u"[x]"));
  EXPECT_FALSE(GetItemPropValuesAsString(nullptr, u"Caption", text));
}

TEST(PropList, AllKindsOrFiltered) {
  TSampleControl c(nullptr);
  CPropList all(&c);
  // Counts each published property of the sample control, inherited ones included. A property
  // added there changes this number and the one at the end of the filter test.
  ASSERT_EQ(all.GetCount(), 21);
  EXPECT_EQ(U8(all[0]->Name), "Name");
  EXPECT_EQ(U8(all[1]->Name), "Tag");
  EXPECT_EQ(U8(all.getItem(2)->Name), "Align");
  EXPECT_EQ(U8(all[20]->Name), "OnClick");
  CPropList methods(__classid(TSampleControl), System::Typinfo::tkMethods);
  ASSERT_EQ(methods.Count, 1);
  EXPECT_EQ(U8(methods[0]->Name), "OnClick");
  CPropList sorted(__classid(TSampleControl));
  // Filling a list a second time frees the first array. With sorting the names come alphabetically
  // instead of base class first.
  sorted.initPropList(__classid(TSampleControl), System::Typinfo::tkAny, true);
  EXPECT_EQ(U8(sorted[0]->Name), "Align");
  EXPECT_EQ(U8(sorted[1]->Name), "Big");
  // The cast picks the constructor for objects; a bare nullptr would fit the one for classes as
  // well.
  CPropList none(static_cast<System::TObject*>(nullptr));
  EXPECT_EQ(none.Count, 0);
  EXPECT_EQ(none.List, nullptr);
}

TEST(PropList, WithAFilter) {
  CFilter f;
  f.PropertyNames->Add(u"Visible");
  f.PropertyNames->Add(u"Caption");
  f.PropertyNames->Add(u"Color");
  f.FormExcludedPropertyNames->Add(u"Caption");
  CPropList control(__classid(TSampleControl), &f);
  // The order follows the type information, not the order in which the names were added to the
  // filter. The form exclusion of Caption does not touch this control.
  ASSERT_EQ(control.Count, 3);
  EXPECT_EQ(U8(control[0]->Name), "Caption");
  EXPECT_EQ(U8(control[1]->Name), "Color");
  EXPECT_EQ(U8(control[2]->Name), "Visible");
  Vcl::Forms::TForm form(nullptr);
  CPropList formList(&form, &f);
  ASSERT_EQ(formList.Count, 2);  // Caption is excluded from forms
  EXPECT_EQ(U8(formList[0]->Name), "Color");
  EXPECT_EQ(U8(formList[1]->Name), "Visible");
  f.ExcludedObjectClassNames->Add(u"TSampleControl");
  // Rejecting the class empties the list even though three of its properties would be accepted.
  EXPECT_EQ(CPropList(__classid(TSampleControl), &f).Count, 0);
  EXPECT_EQ(CPropList(__classid(TSampleControl), static_cast<const CFilter*>(nullptr)).Count, 21);
}

// --- on real controls ------------------------------------------------------------------
namespace {

using Vcl::Forms::TForm;
using Vcl::Forms::TFrame;
using Vcl::Stdctrls::TButton;
using Vcl::Stdctrls::TEdit;
using Vcl::Stdctrls::TMemo;

// A form of the application with a few controls, built in code.
struct RealForm : ::testing::Test {
  // The controls added later are owned by this form, directly or through a frame, so deleting it
  // in the destructor frees them too.
  RealForm() {
    form = new TForm(Vcl::Forms::Application);
    form->SetName(u"Form1");
    form->SetClientWidth(300);
    form->SetClientHeight(200);
  }
  ~RealForm() override { delete form; }
  template <class T>
  T* Add(const char16_t* name, System::Classes::TComponent* owner = nullptr,
         Vcl::Controls::TWinControl* parent = nullptr) {
    // Owner and parent are given separately because they serve different ends: the name path and
    // the tree walk follow owners, while the parent only places the control in a window.
    auto* c = new T(owner ? owner : form);
    c->SetName(name);
    c->SetParent(parent ? parent : form);
    return c;
  }
  std::string Get(TObject* obj, const char16_t* name, bool typeNames = false) {
    return U8(GetPropValueAsString(obj, name, typeNames));
  }
  TForm* form;
};

}  // namespace

TEST_F(RealForm, ColoursCursorsAndBooleansOfControls) {
  auto* panel = Add<Vcl::Extctrls::TPanel>(u"Panel1");
  EXPECT_EQ(Get(panel, u"Color"), "clBtnFace");
  panel->SetColor(Vcl::Graphics::clRed);
  EXPECT_EQ(Get(panel, u"Color"), "clRed");
  SetPropValueFromString(panel, u"Color", u"1193046");
  EXPECT_EQ(panel->Color(), 1193046);
  EXPECT_EQ(Get(panel, u"Color"), "1193046");
  // System colours can be written by identifier too and keep their symbolic value instead of a
  // fixed shade.
  SetPropValueFromString(panel, u"Color", u"clWindow");
  EXPECT_EQ(panel->Color(), Vcl::Graphics::clWindow);

  // A cursor registered with the screen has a number but no identifier.
  Vcl::Forms::Screen->SetCursors(5, Vcl::Forms::Screen->Cursors(System::Uitypes::crHandPoint));
  panel->SetCursor(5);
  EXPECT_EQ(Get(panel, u"Cursor"), "5");
  SetPropValueFromString(panel, u"Cursor", u"crHourGlass");
  EXPECT_EQ(panel->Cursor(), System::Uitypes::crHourGlass);
  EXPECT_EQ(Get(panel, u"Cursor"), "crHourGlass");
  SetPropValueFromString(panel, u"Cursor", u"5");
  EXPECT_EQ(panel->Cursor(), 5);

  EXPECT_EQ(Get(panel, u"Visible"), "True");
  SetPropValueFromString(panel, u"Visible", u"False");
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(Get(panel, u"Visible"), "False");
  SetPropValueFromString(panel, u"Align", u"alClient");
  EXPECT_EQ(panel->Align(), Vcl::Controls::alClient);
  EXPECT_EQ(Get(panel, u"Anchors"), "");  // sets have no text form here
}

TEST_F(RealForm, MemoLinesAsBracketedCommaText) {
  auto* memo = Add<TMemo>(u"Memo1");
  memo->Lines()->Clear();  // the text followed the name
  memo->Lines()->Add(u"a");
  memo->Lines()->Add(u"b,c");
  EXPECT_EQ(Get(memo, u"Lines"), "[a,\"b,c\"]");
  SetPropValueFromString(memo, u"Lines", u"[x,y]");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  // The memo's text has no line break after the last line, unlike the Text of the sample control's
  // string list.
  EXPECT_EQ(U8(memo->Text()), "x\r\ny");
  SetPropValueFromString(memo, u"Lines", u"");
  EXPECT_EQ(memo->Lines()->Count(), 0);
  EXPECT_EQ(Get(memo, u"Lines"), "[]");
}

TEST_F(RealForm, EventsObjectsAndPaths) {
  auto* button = Add<TButton>(u"Button1");
  Handler h;
  button->SetOnClick(System::Classes::TNotifyEvent(&h, &Handler::Click));
  EXPECT_EQ(Get(button, u"OnClick", true), "OnClick");
  EXPECT_EQ(Get(button, u"OnClick", false), "");
  EXPECT_EQ(Get(button, u"Font", true), "TFont");
  EXPECT_EQ(Get(button, u"Font", false), "");
  // No menu is assigned yet; the declared type of the property is given all the same.
  EXPECT_EQ(Get(button, u"PopupMenu", true), "TPopupMenu");

  button->Font()->SetSize(10);
  EXPECT_EQ(U8(GetPropPathValueAsString(button, u"Font.Size", false)), "10");
  SetPropPathValueFromString(button, u"Font.Size", u"14");
  EXPECT_EQ(button->Font()->Size(), 14);
  SetPropPathValueFromString(button, u"Font.Name", u"Arial");
  EXPECT_EQ(button->Font()->Name(), u"Arial");

  EXPECT_EQ(U8(GetPropPathValueAsString(button, u"PopupMenu.AutoPopup", true)), "");
  SetPropPathValueFromString(button, u"PopupMenu.AutoPopup", u"False");
  // The form owns the menu and frees it; the button merely refers to it.
  auto* popup = new Vcl::Menus::TPopupMenu(form);
  button->SetPopupMenu(popup);
  EXPECT_EQ(U8(GetPropPathValueAsString(button, u"PopupMenu.AutoPopup", true)), "True");
  SetPropPathValueFromString(button, u"PopupMenu.AutoPopup", u"False");
  EXPECT_FALSE(popup->AutoPopup());
  EXPECT_EQ(GetPropObject(button, u"PopupMenu"), popup);

  auto* item = new Vcl::Menus::TMenuItem(form);
  // A shortcut is an ordinary integer property, so its text is the number: 16384 for Ctrl plus 83
  // for the letter S.
  SetPropValueFromString(item, u"ShortCut", u"16467");  // Ctrl+S
  EXPECT_EQ(U8(Vcl::Menus::ShortCutToText(item->ShortCut())), "Ctrl+S");
  EXPECT_EQ(Get(item, u"ShortCut"), "16467");
}

TEST_F(RealForm, ComponentNamesOfAFormsButtonAndAFramesEdit) {
  auto* button = Add<TButton>(u"Button1");
  auto* frame = Add<TFrame>(u"Frame1");
  auto* edit = Add<TEdit>(u"Edit1", frame, frame);
  EXPECT_EQ(U8(GetComponentName(button)), "Button1");
  // The owner Frame1 and its owner Form1 both have names, so the full path is used. The frame
  // itself keeps its short name, because the owner of its form has none.
  EXPECT_EQ(U8(GetComponentName(edit)), "Form1.Frame1.Edit1");
  EXPECT_EQ(U8(GetComponentName(frame)), "Frame1");
  EXPECT_EQ(U8(GetComponentName(form)), "Form1");
  // With one owner unnamed the path would have a gap, so the edit falls back to its own name.
  frame->SetName(u"");
  EXPECT_EQ(U8(GetComponentName(edit)), "Edit1");
  EXPECT_EQ(U8(GetComponentName(nullptr)), "");
}

TEST_F(RealForm, ChildNamesOfAClassThroughWindowedOwners) {
  auto* edit1 = Add<TEdit>(u"Edit1");
  Add<Vcl::Stdctrls::TLabel>(u"Label1");
  auto* frame = Add<TFrame>(u"Frame1");
  auto* edit2 = Add<TEdit>(u"Edit2", frame, frame);
  auto* db = Add<Vcl::Dbctrls::TDBEdit>(u"DBEdit1");
  auto* popup = new Vcl::Menus::TPopupMenu(form);  // owns its root item
  popup->SetName(u"Popup1");
  auto* item = new Vcl::Menus::TMenuItem(form);
  item->SetName(u"Item1");
  popup->Items()->Add(item);

  System::Classes::TStringList list;
  list.Add(u"kept");
  GetChildNames(form, __classid(Vcl::Stdctrls::TCustomEdit), &list);
  // The entry already present plus three matches. The label is no edit, while TDBEdit derives from
  // the class asked for. Edit2 comes before DBEdit1 because the frame is walked as soon as it is
  // reached.
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(U8(list.CommaText()), "kept,Edit1,Edit2,DBEdit1");
  EXPECT_EQ(list.Objects(1), edit1);
  EXPECT_EQ(list.Objects(2), edit2);
  EXPECT_EQ(list.Objects(3), db);

  // The popup menu is no windowed control: its own root item is not walked into.
  list.Clear();
  GetChildNames(form, __classid(Vcl::Menus::TMenuItem), &list);
  EXPECT_EQ(U8(list.CommaText()), "Item1");
  list.Clear();
  // The root itself is not listed, only what it owns.
  GetChildNames(frame, __classid(System::Classes::TComponent), &list);
  EXPECT_EQ(U8(list.CommaText()), "Edit2");
  // A null root or class returns at once, so the single entry from the call before remains.
  GetChildNames(nullptr, __classid(TEdit), &list);
  GetChildNames(form, nullptr, &list);
  EXPECT_EQ(list.Count(), 1);
}
