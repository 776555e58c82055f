// The published properties of the VCL classes: names in the VCL's order, kinds, type names,
// declared defaults, and values read and written through the type information on real
// controls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_memory.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

namespace TI = System::Typinfo;
using System::TMetaClass;
using System::UnicodeString;
using namespace Vcl::Controls;
using namespace Vcl::Stdctrls;
using namespace Vcl::Forms;

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Returns the property names in the order the type information lists them. GetPropList allocates
// the array, which is given back with FreeMem once the names are copied out; the property records
// it points to are not freed.
std::vector<std::string> Names(TMetaClass* cls) {
  TI::PPropList list = nullptr;
  const int n = TI::GetPropList(cls->ClassInfo(), list);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(U8(list[i]->Name));
  System::FreeMem(list);
  return names;
}

// The names of the properties (Name and Tag of TComponent, then TControl's) every control starts with.
const std::vector<std::string> kControlHead = {"Name",   "Tag",    "Left", "Top",        "Width",
                                               "Height", "Cursor", "Hint", "HelpContext"};

// Appends to a copy, so the shared kControlHead stays the same for the next listing.
std::vector<std::string> Joined(const std::vector<std::string>& head, const std::vector<std::string>& own) {
  std::vector<std::string> all = head;
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// One class with its complete expected list, inherited properties included. The name serves both
// the failure output and the test's own name.
struct Listing {
  const char* name;
  TMetaClass* cls;
  std::vector<std::string> names;
};

// GoogleTest finds this overload by the argument's namespace and prints the class name; without it
// a failure would show the bytes of the struct.
void PrintTo(const Listing& l, std::ostream* os) { *os << l.name; }

// Holds no state; it only makes each listing a test of its own, so one wrong class does not hide
// the others.
class PublishedOrder : public ::testing::TestWithParam<Listing> {};

// Compares whole vectors: a property that is missing, added or merely moved makes the class fail.
// Whoever publishes a new property on a listed class has to add it here at the same position.
TEST_P(PublishedOrder, BaseClassFirstThenTheClassInVclOrder) { EXPECT_EQ(Names(GetParam().cls), GetParam().names); }

// Must stay below kControlHead, because the two are initialised in the order they are defined and
// Joined reads it. Only the controls start with that head: a TPopupMenu begins with Name and Tag
// and goes straight on to Items. TFont has neither, and the Name in its list is the name of the
// font.
const Listing kListings[] = {
    {"TButton", __classid(TButton),
     Joined(kControlHead, {"Align", "Anchors", "Cancel", "Caption", "Default", "Enabled", "Font", "ModalResult",
                           "ParentFont", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
                           "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                           "OnMouseUp"})},
    {"TComboBox", __classid(TComboBox),
     Joined(kControlHead, {"Align",      "Style",      "Anchors",    "Color",      "DropDownCount", "Enabled",
                           "Font",       "ItemHeight", "ItemIndex",  "ParentColor", "ParentFont",   "PopupMenu",
                           "ShowHint",   "Sorted",     "TabOrder",   "TabStop",    "Text",          "Visible",
                           "OnChange",   "OnClick",    "OnCloseUp",  "OnDblClick", "OnDrawItem",    "OnDropDown",
                           "OnEnter",    "OnExit",     "OnKeyDown",  "OnKeyPress", "OnKeyUp",       "OnMeasureItem",
                           "OnSelect",   "Items"})},
    {"TForm", __classid(TForm),
     Joined(kControlHead, {"ActiveControl", "Align",      "Anchors",    "BorderIcons", "BorderStyle",  "Caption",
                           "ClientHeight",  "ClientWidth", "Color",      "Enabled",     "ParentFont",   "Font",
                           "FormStyle",     "HelpFile",   "KeyPreview", "Menu",        "PopupMenu",    "Position",
                           "ShowHint",      "Visible",    "WindowState", "OnActivate", "OnClick",      "OnClose",
                           "OnCloseQuery",  "OnCreate",   "OnDblClick", "OnDestroy",   "OnHide",       "OnKeyDown",
                           "OnKeyPress",    "OnKeyUp",    "OnMouseDown", "OnMouseMove", "OnMouseUp",   "OnPaint",
                           "OnResize",      "OnShow"})},
    {"TFont", __classid(Vcl::Graphics::TFont), {"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}},
    {"TMenuItem", __classid(Vcl::Menus::TMenuItem),
     {"Name", "Tag", "AutoCheck", "Bitmap", "Caption", "Checked", "Enabled", "GroupIndex", "HelpContext", "Hint",
      "ImageIndex", "RadioItem", "ShortCut", "Visible", "OnClick"}},
    {"TPopupMenu", __classid(Vcl::Menus::TPopupMenu), {"Name", "Tag", "Items", "AutoPopup", "OnPopup"}},
    {"TDataSource", __classid(Data::Db::TDataSource),
     {"Name", "Tag", "AutoEdit", "DataSet", "Enabled", "OnStateChange", "OnDataChange"}},
};

// Gives the tests names that end in the class, such as TButton, in place of a running number.
// GoogleTest wants these names unique and made of letters, digits and underscores.
std::string ListingName(const ::testing::TestParamInfo<Listing>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Vcl, PublishedOrder, ::testing::ValuesIn(kListings), ListingName);

// Every class lists the properties a form walk relies on.
TEST(Published, EveryControlClassHasTheCommonProperties) {
  // The names a class needs beyond the common ones. Unlike the listings above, a row need not be
  // complete: further properties do no harm.
  struct Case {
    TMetaClass* cls;
    std::vector<const char16_t*> names;
  };
  // Expected of each class in the table below, whether the class publishes the property itself or
  // inherits it.
  const std::vector<const char16_t*> common = {u"Left", u"Top",  u"Width",     u"Height",  u"Visible", u"Enabled",
                                               u"Align", u"Anchors", u"Font", u"ParentFont", u"PopupMenu",
                                               u"Hint", u"ShowHint", u"Cursor", u"HelpContext", u"Tag"};
  const Case cases[] = {
      {__classid(TLabel), {u"Caption", u"Color", u"ParentColor", u"OnClick"}},
      {__classid(TEdit), {u"Text", u"Color", u"ParentColor", u"TabOrder", u"TabStop", u"OnChange", u"OnEnter",
                          u"OnExit", u"OnKeyDown"}},
      {__classid(TMemo), {u"Lines", u"Color", u"TabOrder", u"OnChange", u"OnKeyDown"}},
      {__classid(TCheckBox), {u"Caption", u"Checked", u"State", u"TabStop", u"OnClick"}},
      {__classid(TListBox), {u"Items", u"Color", u"TabOrder", u"OnClick"}},
      {__classid(Vcl::Extctrls::TPanel), {u"Caption", u"Color", u"ParentColor", u"BevelOuter", u"OnClick"}},
      {__classid(TFrame), {u"Color", u"ParentColor", u"TabOrder", u"OnEnter"}},
      {__classid(Vcl::Dbctrls::TDBEdit), {u"DataSource", u"DataField", u"TabOrder", u"OnChange", u"OnExit"}},
  };
  for (const Case& c : cases) {
    // All rows share the same check lines, so the trace is what tells which class failed.
    SCOPED_TRACE(U8(c.cls->ClassName()));
    for (const char16_t* name : common) EXPECT_TRUE(TI::IsPublishedProp(c.cls, name)) << U8(name);
    for (const char16_t* name : c.names) EXPECT_TRUE(TI::IsPublishedProp(c.cls, name)) << U8(name);
  }
  // Not every control has every property: a button has no colour, a panel no key events.
  EXPECT_FALSE(TI::IsPublishedProp(__classid(TButton), u"Color"));
  EXPECT_FALSE(TI::IsPublishedProp(__classid(Vcl::Extctrls::TPanel), u"OnKeyDown"));
  // The list box differs here from TComboBox, whose listing above does contain ItemIndex.
  EXPECT_FALSE(TI::IsPublishedProp(__classid(TListBox), u"ItemIndex"));
}

TEST(Published, KindsAndTypeNames) {
  // The kind is the broad category and the type name the exact one. Color, Cursor and TabOrder of
  // an edit are all tkInteger and differ only as TColor, TCursor and TTabOrder.
  struct Case {
    TMetaClass* cls;
    const char16_t* prop;
    TI::TTypeKind kind;
    const char* type;
  };
  // Some kinds are easy to get wrong: a Boolean is an enumeration, which is why its values are
  // written as True and False further down, and a single character is tkWChar and not a string.
  // Events are tkMethod, told apart by their event type.
  const Case cases[] = {
      {__classid(TButton), u"Caption", TI::tkUString, "TCaption"},
      {__classid(TEdit), u"Text", TI::tkUString, "TCaption"},
      {__classid(TEdit), u"Hint", TI::tkUString, "string"},
      {__classid(TEdit), u"Color", TI::tkInteger, "TColor"},
      {__classid(TEdit), u"Cursor", TI::tkInteger, "TCursor"},
      {__classid(TEdit), u"Left", TI::tkInteger, "Integer"},
      {__classid(TEdit), u"TabOrder", TI::tkInteger, "TTabOrder"},
      {__classid(TEdit), u"HelpContext", TI::tkInteger, "THelpContext"},
      {__classid(TEdit), u"Tag", TI::tkInteger, "NativeInt"},
      {__classid(TEdit), u"Font", TI::tkClass, "TFont"},
      {__classid(TEdit), u"PopupMenu", TI::tkClass, "TPopupMenu"},
      {__classid(TEdit), u"Visible", TI::tkEnumeration, "Boolean"},
      {__classid(TEdit), u"Align", TI::tkEnumeration, "TAlign"},
      {__classid(TEdit), u"Anchors", TI::tkSet, "TAnchors"},
      {__classid(TEdit), u"PasswordChar", TI::tkWChar, "Char"},
      {__classid(TEdit), u"OnClick", TI::tkMethod, "TNotifyEvent"},
      {__classid(TEdit), u"OnKeyDown", TI::tkMethod, "TKeyEvent"},
      {__classid(TEdit), u"OnKeyPress", TI::tkMethod, "TKeyPressEvent"},
      {__classid(TEdit), u"OnMouseDown", TI::tkMethod, "TMouseEvent"},
      {__classid(TMemo), u"Lines", TI::tkClass, "TStrings"},
      {__classid(TMemo), u"ScrollBars", TI::tkEnumeration, "TScrollStyle"},
      {__classid(TComboBox), u"Items", TI::tkClass, "TStrings"},
      {__classid(TComboBox), u"Style", TI::tkEnumeration, "TComboBoxStyle"},
      {__classid(TButton), u"ModalResult", TI::tkInteger, "TModalResult"},
      {__classid(TCheckBox), u"State", TI::tkEnumeration, "TCheckBoxState"},
      {__classid(Vcl::Extctrls::TPanel), u"BorderStyle", TI::tkEnumeration, "TBorderStyle"},
      {__classid(Vcl::Extctrls::TPanel), u"BevelOuter", TI::tkEnumeration, "TBevelCut"},
      {__classid(TForm), u"BorderStyle", TI::tkEnumeration, "TFormBorderStyle"},
      {__classid(TForm), u"BorderIcons", TI::tkSet, "TBorderIcons"},
      {__classid(TForm), u"Position", TI::tkEnumeration, "TPosition"},
      {__classid(TForm), u"Menu", TI::tkClass, "TMainMenu"},
      {__classid(TForm), u"ActiveControl", TI::tkClass, "TWinControl"},
      {__classid(TForm), u"OnClose", TI::tkMethod, "TCloseEvent"},
      {__classid(TForm), u"OnCloseQuery", TI::tkMethod, "TCloseQueryEvent"},
      {__classid(Vcl::Graphics::TFont), u"Charset", TI::tkInteger, "TFontCharset"},
      {__classid(Vcl::Graphics::TFont), u"Name", TI::tkUString, "TFontName"},
      {__classid(Vcl::Graphics::TFont), u"Pitch", TI::tkEnumeration, "TFontPitch"},
      {__classid(Vcl::Graphics::TFont), u"Style", TI::tkSet, "TFontStyles"},
      {__classid(Vcl::Menus::TMenuItem), u"ShortCut", TI::tkInteger, "TShortCut"},
      {__classid(Vcl::Menus::TMenuItem), u"GroupIndex", TI::tkInteger, "Byte"},
      {__classid(Vcl::Menus::TMenuItem), u"Bitmap", TI::tkClass, "TBitmap"},
      {__classid(Vcl::Menus::TPopupMenu), u"Items", TI::tkClass, "TMenuItem"},
      {__classid(Vcl::Dbctrls::TDBEdit), u"DataSource", TI::tkClass, "TDataSource"},
      {__classid(Vcl::Dbctrls::TDBEdit), u"DataField", TI::tkUString, "string"},
      {__classid(Data::Db::TDataSource), u"DataSet", TI::tkClass, "TDataSet"},
      {__classid(Data::Db::TDataSource), u"OnDataChange", TI::tkMethod, "TDataChangeEvent"},
      {__classid(Vcl::Extctrls::TTimer), u"Interval", TI::tkInteger, "Cardinal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.cls->ClassName()) + "." + U8(c.prop));
    TI::PPropInfo info = TI::GetPropInfo(c.cls, c.prop);
    // A fatal check, since the next lines read through info. It ends the whole test, so the rows
    // after an unknown property are not looked at.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PropType->Kind, c.kind);
    EXPECT_EQ(U8(info->PropType->Name), c.type);
  }
  // Enumeration values translate both ways through the property's type. The name to look up is
  // given in lower case on purpose: poscreencenter must still find poScreenCenter.
  EXPECT_EQ(U8(TI::GetEnumName(TI::GetPropInfo(__classid(TEdit), u"Align")->PropType, alClient)), "alClient");
  EXPECT_EQ(TI::GetEnumValue(TI::GetPropInfo(__classid(TForm), u"Position")->PropType, u"poscreencenter"),
            int(poScreenCenter));
}

TEST(Published, DeclaredDefaultsAndStoredFlags) {
  // The default is held as an integer whatever the property's type, so Booleans appear as 0 or 1,
  // enumerations as their ordinal and sets as the integer of their bits.
  struct Case {
    TMetaClass* cls;
    const char16_t* prop;
    int def;
  };
  // The same property can have another default in another class: ParentColor is 0 for an edit and
  // 1 for a label, and Visible is 1 for an edit but 0 for a form.
  const Case cases[] = {
      {__classid(TEdit), u"Visible", 1},
      {__classid(TEdit), u"Enabled", 1},
      {__classid(TEdit), u"Align", alNone},
      {__classid(TEdit), u"Anchors", (TAnchors() << akLeft << akTop).ToInt()},
      {__classid(TEdit), u"Color", Vcl::Graphics::clWindow},
      {__classid(TEdit), u"Cursor", crDefault},
      {__classid(TEdit), u"TabOrder", -1},
      {__classid(TEdit), u"TabStop", 1},
      {__classid(TEdit), u"ParentColor", 0},
      {__classid(TLabel), u"ParentColor", 1},
      {__classid(TButton), u"ModalResult", 0},
      {__classid(Vcl::Extctrls::TPanel), u"Color", Vcl::Graphics::clBtnFace},
      {__classid(Vcl::Extctrls::TPanel), u"BevelOuter", Vcl::Extctrls::bvRaised},
      {__classid(TForm), u"BorderStyle", bsSizeable},
      {__classid(TForm), u"BorderIcons", (TBorderIcons() << biSystemMenu << biMinimize << biMaximize).ToInt()},
      {__classid(TForm), u"Position", poDefaultPosOnly},
      {__classid(TForm), u"Visible", 0},
      {__classid(Vcl::Menus::TMenuItem), u"ImageIndex", -1},
      {__classid(Vcl::Menus::TPopupMenu), u"AutoPopup", 1},
      {__classid(Vcl::Extctrls::TTimer), u"Interval", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.cls->ClassName()) + "." + U8(c.prop));
    TI::PPropInfo info = TI::GetPropInfo(c.cls, c.prop);
    // Fatal for the same reason as in the kinds test: Default is read through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Default, c.def);
  }
  // No declared default: the colour of forms, labels and check boxes, bounds, captions.
  for (const char16_t* prop : {u"Color", u"Width", u"Caption", u"Font"})
    EXPECT_EQ(TI::GetPropInfo(__classid(TForm), prop)->Default, TI::NoDefault) << U8(prop);
  // Size is another view of Height, so only Height is marked as stored.
  Vcl::Graphics::TFont font;
  EXPECT_FALSE(TI::IsStoredProp(&font, u"Size"));
  EXPECT_TRUE(TI::IsStoredProp(&font, u"Height"));
  // Read-only: a menu's root item.
  EXPECT_FALSE(TI::GetPropInfo(__classid(Vcl::Menus::TPopupMenu), u"Items")->IsWritable());
}

// A fresh form for each test, with a known client size and a helper that puts controls on it.
class PublishedValues : public ::testing::Test {
 protected:
  // The 300 by 200 client area is what the aligned panel has to fill later; change the numbers in
  // both places.
  void SetUp() override {
    form_.SetName(u"DLG");
    form_.SetClientWidth(300);
    form_.SetClientHeight(200);
  }
  template <class T>
  T* Add(const char16_t* name) {
    // The form is the owner as well as the parent, so it frees the control and the tests never
    // delete one.
    auto* c = new T(&form_);
    c->SetName(name);
    c->SetParent(&form_);
    return c;
  }
  TForm form_{nullptr};
};

// Writes by property name and reads back through the ordinary getters, so a value that only
// reached the type information would not pass. Ordinals, strings, sets and objects each go through
// their own setter function.
TEST_F(PublishedValues, WritesReachTheControls) {
  auto* panel = Add<Vcl::Extctrls::TPanel>(u"PNL");
  // Aligning has a visible effect: the new panel has to take on the client area of 300 by 200,
  // which shows that the write ran the control's real setter.
  TI::SetEnumProp(panel, u"Align", u"alClient");
  EXPECT_EQ(panel->Align(), alClient);
  EXPECT_EQ(panel->Width(), 300);
  EXPECT_EQ(panel->Height(), 200);
  TI::SetOrdProp(panel, u"Color", Vcl::Graphics::clRed);
  EXPECT_EQ(panel->Color(), Vcl::Graphics::clRed);
  TI::SetStrProp(panel, u"Caption", u"Title");
  EXPECT_EQ(panel->Caption(), u"Title");

  auto* edit = Add<TEdit>(u"EDT");
  // Sets are written as text, with the element names in brackets. The new value replaces the old
  // one, so akTop, part of the declared default, is gone afterwards.
  TI::SetSetProp(edit, u"Anchors", u"[akLeft,akRight]");
  EXPECT_EQ(edit->Anchors(), TAnchors() << akLeft << akRight);
  // The last argument asks for the brackets, so the text read has the same form as the text
  // written.
  EXPECT_EQ(U8(TI::GetSetProp(edit, u"Anchors", true)), "[akLeft,akRight]");
  // A character property takes the character's code as its ordinal.
  TI::SetOrdProp(edit, u"PasswordChar", u'*');
  EXPECT_EQ(edit->PasswordChar(), u'*');
  TI::SetOrdProp(edit, u"Left", 40);
  EXPECT_EQ(edit->Left(), 40);

  // The property gives the control's own font object, not a copy, so the writes to it below change
  // the edit.
  EXPECT_EQ(TI::GetObjectProp(edit, u"Font"), edit->Font());
  // Not being stored does not make Size read-only; it can still be set by name.
  TI::SetOrdProp(edit->Font(), u"Size", 12);
  EXPECT_EQ(edit->Font()->Size(), 12);
  TI::SetSetProp(edit->Font(), u"Style", u"[fsBold]");
  EXPECT_TRUE(edit->Font()->Style().Contains(Vcl::Graphics::fsBold));

  TI::SetSetProp(&form_, u"BorderIcons", u"[biSystemMenu]");
  EXPECT_EQ(form_.BorderIcons(), TBorderIcons() << biSystemMenu);
  // Shrinks the form from the 300 set in SetUp to 250.
  TI::SetOrdProp(&form_, u"ClientWidth", 250);
  EXPECT_EQ(form_.ClientWidth(), 250);

  // A local of the test body, so it is destroyed before the fixture's form that owns it.
  Vcl::Menus::TPopupMenu popup(&form_);
  TI::SetObjectProp(edit, u"PopupMenu", &popup);
  EXPECT_EQ(edit->PopupMenu(), &popup);
  // An object of another class is not taken.
  TI::SetObjectProp(edit, u"PopupMenu", panel);
  // The panel is refused silently: no exception, and the pop-up menu set before stays in place.
  EXPECT_EQ(edit->PopupMenu(), &popup);
}

// The same access by name for classes that are not plain controls: a menu item without a menu, a
// data source, and an edit tied to that source.
TEST_F(PublishedValues, MenuItemAndDataAwareProperties) {
  Vcl::Menus::TMenuItem item(nullptr);
  // A short-cut is an ordinal property: Ctrl+S is written as 0x4053 and comes back as text through
  // ShortCutToText.
  TI::SetOrdProp(&item, u"ShortCut", Vcl::Menus::TextToShortCut(u"Ctrl+S"));
  EXPECT_EQ(U8(Vcl::Menus::ShortCutToText(item.ShortCut())), "Ctrl+S");
  TI::SetEnumProp(&item, u"Checked", u"True");
  EXPECT_TRUE(item.Checked());
  // Never set here, so it reads the item's initial value, spelled as the enumeration name.
  EXPECT_EQ(U8(TI::GetEnumProp(&item, u"Visible")), "True");

  Data::Db::TDataSource source(&form_);
  auto* edit = Add<Vcl::Dbctrls::TDBEdit>(u"DBE");
  TI::SetObjectProp(edit, u"DataSource", &source);
  TI::SetStrProp(edit, u"DataField", u"NAME");
  EXPECT_EQ(edit->DataSource(), &source);
  EXPECT_EQ(edit->DataField(), u"NAME");
  // Reads the link back by name too, and has to give the same object as the typed getter.
  EXPECT_EQ(TI::GetObjectProp(edit, u"DataSource"), &source);
  TI::SetEnumProp(&source, u"Enabled", u"False");
  EXPECT_FALSE(source.Enabled());
  // An object property that was never assigned reads as null.
  EXPECT_EQ(TI::GetObjectProp(&source, u"DataSet"), nullptr);
}

// Counts the clicks it receives. The event binds an object together with one of its methods, so
// the handler lives in a TObject.
struct Clicks : System::TObject {
  int n = 0;
  void Click(System::TObject*) { ++n; }
};

// A handler saved as TMethod, cleared and put back runs again on a real click.
TEST_F(PublishedValues, HandlerSavedClearedAndPutBack) {
  auto* button = Add<TButton>(u"BTN");
  Clicks clicks;
  button->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  form_.Show();

  // A TMethod is a pair: Data is the object the handler runs on and Code is its method. Both are
  // needed to put the handler back.
  const System::TMethod saved = TI::GetMethodProp(button, u"OnClick");
  EXPECT_EQ(saved.Data, &clicks);
  ASSERT_NE(saved.Code, nullptr);
  // An empty pair unassigns the event, and the click that follows must pass without a handler and
  // leave the count at 0.
  TI::SetMethodProp(button, u"OnClick", System::TMethod{});
  EXPECT_FALSE(button->OnClick().Assigned());
  Vcl::UiDriver::Click(button);
  EXPECT_EQ(clicks.n, 0);

  TI::SetMethodProp(button, u"OnClick", saved);
  // Equal means the same object and the same method, so the saved pair lost nothing on its way out
  // and back.
  EXPECT_TRUE(button->OnClick() == System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  Vcl::UiDriver::Click(button);
  // Exactly 1: the click made while the handler was cleared was not kept for later.
  EXPECT_EQ(clicks.n, 1);
  form_.Hide();
}

}  // namespace
