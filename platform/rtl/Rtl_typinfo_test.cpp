/*
 * Exercises published properties, methods and fields at run time, using small fixture classes
 * whose Publish functions register getters, setters, defaults and type names. The tests look
 * records up by name or list them, then read and write live objects through them and compare the
 * result with what the object's own getters report. Expected lists follow the order of the
 * registration calls, so reordering a Publish body changes several results. Some fixtures are
 * deliberately published wrongly, and their errors surface when a table is asked for, not when the
 * program starts. Each test builds its own objects, so values set in one do not reach another.
 */
#include "platform/rtl/Rtl_typinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_memory.h"
#include "platform/rtl/Rtl_strings.h"

using namespace System;
using namespace System::Classes;
using namespace System::Typinfo;

namespace {

// Converts to std::string so that expectations can compare against plain literals and print
// readable text on failure.
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// The values run from 0 to 3 without gaps; the tests rely on 3 as the highest ordinal and on 4 and
// 9 lying outside the range.
enum TTestAlign { taNone, taTop, taBottom, taClient };
PLATFORM_ENUM_TYPEINFO(TTestAlign, taNone, taTop, taBottom, taClient)
using TTestAligns = System::Set<TTestAlign, taNone, taClient>;
// The set's type information is registered after that of its element type, whose names are used
// when a set is turned into text and back.
PLATFORM_SET_TYPEINFO(TTestAligns)

enum TBadOrder { boA = 1, boB };
PLATFORM_ENUM_TYPEINFO(TBadOrder, boA, boB)

class TTestFont : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TTestFont, TPersistent, "TTestFont")
 public:
  int Size() const { return size_; }
  void SetSize(int v) { size_ = v; }
  UnicodeString Name() const { return name_; }
  void SetName(const UnicodeString& v) { name_ = v; }

 private:
  int size_ = 8;
  UnicodeString name_ = u"Tahoma";
};

void TTestFont::Publish(TPublisher<TTestFont>& p) {
  // Type with a name changes the reported type name but keeps the kind, so this string property
  // shows up as TFontName.
  p.Prop(u"Name", &TTestFont::Name, &TTestFont::SetName).Type(u"TFontName");
  p.Prop(u"Size", &TTestFont::Size, &TTestFont::SetSize);
}

// Has properties of many kinds, so one object can serve most tests: enumerations, integers of
// several widths, floats, strings, objects, a method, a variant and a set. The private initial
// values matter, because tests read some of them before setting anything.
class TTestControl : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTestControl, TComponent, "Test::TTestControl")
 public:
  explicit TTestControl(TComponent* owner) : TComponent(owner) {}
  ~TTestControl() override {
    delete lines_;
    delete font_;
  }

  TTestAlign Align() const { return align_; }
  void SetAlign(TTestAlign v) { align_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  int Color() const { return color_; }
  void SetColor(int v) { color_ = v; }
  // A 16-bit getter behind an accessor that returns a wider ordinal, so a negative value shows
  // whether the sign survives.
  int16_t Cursor() const { return cursor_; }
  void SetCursor(int16_t v) { cursor_ = v; }
  double Ratio() const { return ratio_; }
  void SetRatio(double v) { ratio_ = v; }
  float Scale() const { return scale_; }
  void SetScale(float v) { scale_ = v; }
  Currency Price() const { return price_; }
  void SetPrice(Currency v) { price_ = v; }
  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& v) { caption_ = v; }
  AnsiString Code() const { return code_; }
  void SetCode(const AnsiString& v) { code_ = v; }
  char Letter() const { return letter_; }
  void SetLetter(char v) { letter_ = v; }
  TStrings* Lines() const { return lines_; }
  // Copies the contents and keeps the list object, so the pointer returned by Lines stays the same
  // for the life of the control.
  void SetLines(TStrings* v) { lines_->Assign(v); }
  TTestFont* Font() const { return font_; }
  void SetFont(TTestFont* v) { font_ = v; }
  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent v) { onClick_ = v; }
  Variant Data() const { return data_; }
  void SetData(const Variant& v) { data_ = v; }
  long long Big() const { return big_; }
  void SetBig(long long v) { big_ = v; }
  TTestAligns Sides() const { return sides_; }
  void SetSides(TTestAligns v) { sides_ = v; }
  // Has no matching setter, which makes the published property read-only.
  int Count() const { return 3; }
  // Returns false for one colour, 0x00FF00, which differs from the declared default 0xFFFFFF. The
  // stored answer can therefore be told apart from a comparison with the default.
  bool IsColorStored() const { return color_ != 0x00FF00; }

 private:
  TTestAlign align_ = taNone;
  bool visible_ = true;
  int color_ = 0xFFFFFF;
  int16_t cursor_ = 0;
  double ratio_ = 0.0;
  float scale_ = 1.0f;
  Currency price_;
  UnicodeString caption_;
  AnsiString code_;
  char letter_ = 'a';
  TStrings* lines_ = new TStringList;
  TTestFont* font_ = new TTestFont;
  TNotifyEvent onClick_;
  Variant data_;
  long long big_ = 0;
  TTestAligns sides_;
};

// The call order here is the order in which the tests expect the names, after the inherited Name
// and Tag. A property added or moved here needs the expected list of the order test changed as
// well.
void TTestControl::Publish(TPublisher<TTestControl>& p) {
  p.Prop(u"Align", &TTestControl::Align, &TTestControl::SetAlign).Default(taNone);
  p.Prop(u"Visible", &TTestControl::Visible, &TTestControl::SetVisible).Default(true);
  // Combines the three options: a type name of its own, a default, and a member function that is
  // asked per object whether the value is to be stored.
  p.Prop(u"Color", &TTestControl::Color, &TTestControl::SetColor)
      .Type(u"TColor")
      .Default(0xFFFFFF)
      .Stored(&TTestControl::IsColorStored);
  p.Prop(u"Cursor", &TTestControl::Cursor, &TTestControl::SetCursor).Type(u"TCursor").Default(0);
  p.Prop(u"Ratio", &TTestControl::Ratio, &TTestControl::SetRatio);
  p.Prop(u"Scale", &TTestControl::Scale, &TTestControl::SetScale);
  p.Prop(u"Price", &TTestControl::Price, &TTestControl::SetPrice);
  p.Prop(u"Caption", &TTestControl::Caption, &TTestControl::SetCaption).Type(u"TCaption");
  p.Prop(u"Code", &TTestControl::Code, &TTestControl::SetCode);
  p.Prop(u"Letter", &TTestControl::Letter, &TTestControl::SetLetter);
  p.Prop(u"Lines", &TTestControl::Lines, &TTestControl::SetLines);
  p.Prop(u"Font", &TTestControl::Font, &TTestControl::SetFont);
  p.Prop(u"OnClick", &TTestControl::OnClick, &TTestControl::SetOnClick);
  p.Prop(u"Data", &TTestControl::Data, &TTestControl::SetData);
  p.Prop(u"Big", &TTestControl::Big, &TTestControl::SetBig);
  // The default is only recorded with the property and does not initialise the object: sides_
  // starts empty while the record names taTop and taClient.
  p.Prop(u"Sides", &TTestControl::Sides, &TTestControl::SetSides).Default(TTestAligns() << taTop << taClient);
  // Registering a getter alone gives a property that can be read but raises EPropReadOnly when
  // written.
  p.Prop(u"Count", &TTestControl::Count);
}

// Publishes a base property again with another default, and one more property.
class TTestButton : public TTestControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTestButton, TTestControl, "TTestButton")
 public:
  // Hides the button on construction so that the object's starting value agrees with the default
  // of false published below.
  explicit TTestButton(TComponent* owner) : TTestControl(owner) { SetVisible(false); }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }

 private:
  bool default_ = false;
};

void TTestButton::Publish(TPublisher<TTestButton>& p) {
  // Visible is already published by the parent. Publishing it again replaces the entry at its
  // inherited position instead of adding a second one, and the parent's own record keeps its
  // default of true.
  p.Prop(u"Visible", &TTestButton::Visible, &TTestButton::SetVisible).Default(false);
  p.Prop(u"Default", &TTestButton::Default, &TTestButton::SetDefault).Default(false);
}

// A class that publishes nothing of its own keeps its parent's list.
class TTestPlain : public TTestButton {
  PLATFORM_COMPONENT_CLASS(TTestPlain, TTestButton, "TTestPlain")
 public:
  using TTestButton::TTestButton;
};

// Two classes whose properties refer to each other.
class TPeerB;
class TPeerA : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TPeerA, TPersistent, "TPeerA")
 public:
  TPeerB* Peer() const { return peer; }
  void SetPeer(TPeerB* v) { peer = v; }
  TPeerB* peer = nullptr;
};
class TPeerB : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TPeerB, TPersistent, "TPeerB")
 public:
  TPeerA* Peer() const { return peer; }
  void SetPeer(TPeerA* v) { peer = v; }
  TPeerA* peer = nullptr;
};
// Both Publish bodies come after both classes, so each pointed-to class is complete when the
// property code for it is instantiated.
void TPeerA::Publish(TPublisher<TPeerA>& p) { p.Prop(u"Peer", &TPeerA::Peer, &TPeerA::SetPeer); }
void TPeerB::Publish(TPublisher<TPeerB>& p) { p.Prop(u"Peer", &TPeerB::Peer, &TPeerB::SetPeer); }

// Publishing mistakes are reported when the table is first built.
class TTwice : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TTwice, TPersistent, "TTwice")
 public:
  int A() const { return 0; }
  void SetA(int) {}
};
void TTwice::Publish(TPublisher<TTwice>& p) {
  p.Prop(u"A", &TTwice::A, &TTwice::SetA);
  // Differs from the entry above only in letter case. Property names are matched without regard to
  // case, so this counts as a duplicate and the table cannot be built.
  p.Prop(u"a", &TTwice::A, &TTwice::SetA);
}

class TWrongType : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TWrongType, TPersistent, "TWrongType")
 public:
  int A() const { return 0; }
  void SetA(int) {}
};
void TWrongType::Publish(TPublisher<TWrongType>& p) {
  // Gives string type information to an integer getter. The kinds disagree, so this is refused,
  // unlike a plain renaming, which keeps the kind.
  p.Prop(u"A", &TWrongType::A, &TWrongType::SetA).Type(TypeInfoOf<UnicodeString>());
}

class TBadEnum : public TPersistent {
  PLATFORM_PUBLISHED_CLASS(TBadEnum, TPersistent, "TBadEnum")
 public:
  TBadOrder A() const { return boA; }
  void SetA(TBadOrder) {}
};
void TBadEnum::Publish(TPublisher<TBadEnum>& p) { p.Prop(u"A", &TBadEnum::A, &TBadEnum::SetA); }

// Receives events and records how often and from whom. Other has the same signature as Click, so
// two handlers on one object can be compared and must differ by method.
struct THandler : TObject {
  int clicks = 0;
  TObject* sender = nullptr;
  void Click(TObject* s) {
    ++clicks;
    sender = s;
  }
  void Other(TObject*) {}
};

// Reads exactly count entries, so the list must hold at least that many; a count of 0 gives an
// empty result without touching the pointer.
std::vector<std::string> Names(PPropList list, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(U8(list[i]->Name));
  return out;
}

// GetPropList allocates the array here and the caller releases it with FreeMem. The names are
// copied out first, so the result does not depend on the freed array.
std::vector<std::string> AllNames(const TObject* obj) {
  PPropList list = nullptr;
  int n = GetPropList(obj, list);
  std::vector<std::string> out = Names(list, n);
  FreeMem(list);
  return out;
}

}  // namespace

TEST(TypeInfo, KindsKeepTheirOrdinals) {
  // These ordinals are checked while compiling, so inserting or reordering a kind stops the build
  // instead of failing at run time.
  static_assert(tkUnknown == 0 && tkInteger == 1 && tkEnumeration == 3 && tkFloat == 4 && tkClass == 7);
  static_assert(tkMethod == 8 && tkVariant == 12 && tkInt64 == 16 && tkUString == 18 && tkProcedure == 21);
  EXPECT_TRUE(tkProperties.Contains(tkClass));
  EXPECT_FALSE(tkProperties.Contains(tkMethod));
  EXPECT_FALSE(tkProperties.Contains(tkUnknown));
  EXPECT_TRUE(tkAny.Contains(tkMethod));
}

TEST(TypeInfo, ComponentPublishesNameAndTag) {
  TComponent c(nullptr);
  EXPECT_EQ(AllNames(&c), (std::vector<std::string>{"Name", "Tag"}));
  PPropInfo name = GetPropInfo(&c, u"name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->PropType->Kind, tkUString);
  EXPECT_EQ(U8(name->PropType->Name), "TComponentName");
  // Name is reported as not stored, even though it can be read and written like other properties.
  EXPECT_FALSE(IsStoredProp(&c, name));
  PPropInfo tag = GetPropInfo(&c, u"Tag");
  EXPECT_EQ(tag->PropType->Kind, tkInteger);
  EXPECT_EQ(U8(tag->PropType->Name), "NativeInt");
  EXPECT_EQ(tag->Default, 0);
  // Tag holds a pointer-sized value.
  const Int64 big = Int64(1) << 40;
  // 1 shifted left by 40 does not fit in 32 bits, so a cut to int anywhere on the way to the
  // setter would show up here.
  SetOrdProp(&c, tag, big);
  EXPECT_EQ(c.Tag(), big);
  SetStrProp(&c, u"Name", u"Comp1");
  EXPECT_EQ(U8(c.Name()), "Comp1");
  // Writing through the record runs the component's own name check, and the exception it raises
  // reaches the caller unchanged.
  EXPECT_THROW(SetStrProp(&c, u"Name", u"1 bad"), System::Classes::EComponentError);
}

TEST(TypeInfo, ListIsBaseFirstInDeclarationOrderWithRepublishedEntriesInPlace) {
  TTestButton b(nullptr);
  std::vector<std::string> expected = {"Name",    "Tag",  "Align", "Visible", "Color", "Cursor", "Ratio",
                                       "Scale",   "Price", "Caption", "Code",  "Letter", "Lines", "Font",
                                       "OnClick", "Data", "Big",   "Sides",   "Count", "Default"};
  // Visible appears once, in the parent's position, while Default, which is new in the button,
  // comes last.
  EXPECT_EQ(AllNames(&b), expected);
  PPropInfo visible = GetPropInfo(&b, u"Visible");
  EXPECT_EQ(visible->Default, 0);
  // Positions count from 0 over the whole inherited list: Name 0, Tag 1, Align 2, Visible 3.
  EXPECT_EQ(visible->NameIndex, 3);
  EXPECT_EQ(visible->Owner, __classid(TTestButton));
  TTestControl c(nullptr);
  EXPECT_EQ(GetPropInfo(&c, u"Visible")->Default, 1);
  // A class without a table of its own lists its parent's records.
  TTestPlain plain(nullptr);
  EXPECT_EQ(AllNames(&plain), expected);
  // Compares pointers: a class without a table of its own hands out the very same record, not an
  // equal copy.
  EXPECT_EQ(GetPropInfo(&plain, u"Visible"), visible);
  EXPECT_EQ(GetPropCount(__classid(TTestPlain)), int(expected.size()));
}

TEST(TypeInfo, ListByKindsCountsFillsAndSorts) {
  PTypeInfo info = __classid(TTestControl)->ClassInfo();
  TTypeKinds strings = TTypeKinds() << tkUString << tkLString;
  // A null list only counts the matches. The result, 3, is the size the array below needs, and it
  // includes the inherited Name.
  EXPECT_EQ(GetPropList(info, strings, nullptr), 3);
  PPropInfo list[3];
  EXPECT_EQ(GetPropList(info, strings, list, false), 3);
  EXPECT_EQ(Names(list, 3), (std::vector<std::string>{"Name", "Caption", "Code"}));
  // The last argument switches from declaration order to order by name, which moves Name from
  // first to last.
  GetPropList(info, strings, list, true);
  EXPECT_EQ(Names(list, 3), (std::vector<std::string>{"Caption", "Code", "Name"}));
  EXPECT_EQ(GetPropList(info, tkMethods, nullptr), 1);
  // A type that is not a class has no properties, and asking gives 0 instead of an error.
  EXPECT_EQ(GetPropList(TypeInfoOf<int>(), tkAny, nullptr), 0);
}

// Walks a table of expected kinds and type names. Types without a given name report the one that
// belongs to the getter's type, for example Single for float, while Color, Cursor and Caption
// report the name passed to Type.
TEST(TypeInfo, KindsAndTypeNamesFollowTheGetterTypes) {
  struct Row {
    const char16_t* prop;
    TTypeKind kind;
    const char* type;
  };
  const Row rows[] = {
      {u"Align", tkEnumeration, "TTestAlign"}, {u"Visible", tkEnumeration, "Boolean"},
      {u"Color", tkInteger, "TColor"},         {u"Cursor", tkInteger, "TCursor"},
      {u"Ratio", tkFloat, "Double"},           {u"Scale", tkFloat, "Single"},
      {u"Price", tkFloat, "Currency"},         {u"Caption", tkUString, "TCaption"},
      {u"Code", tkLString, "AnsiString"},      {u"Letter", tkChar, "AnsiChar"},
      {u"Lines", tkClass, "TStrings"},         {u"Font", tkClass, "TTestFont"},
      {u"OnClick", tkMethod, "TNotifyEvent"},  {u"Data", tkVariant, "Variant"},
      {u"Big", tkInt64, "Int64"},              {u"Sides", tkSet, "TTestAligns"},
      {u"Count", tkInteger, "Integer"},
  };
  TTestControl c(nullptr);
  for (const Row& r : rows) {
    // Adds the property name to any failure message, since all rows share the same expectations.
    SCOPED_TRACE(UnicodeString(r.prop).ToUtf8());
    PPropInfo info = GetPropInfo(&c, r.prop);
    // Ends the test on a missing record, because the following lines dereference it.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PropType->Kind, r.kind);
    EXPECT_EQ(U8(info->PropType->Name), r.type);
    EXPECT_EQ(PropType(&c, r.prop), r.kind);
  }
  EXPECT_EQ(GetTypeData(GetPropInfo(&c, u"Ratio")->PropType)->FloatType, ftDouble);
  EXPECT_EQ(GetTypeData(GetPropInfo(&c, u"Scale")->PropType)->FloatType, ftSingle);
  EXPECT_EQ(GetTypeData(GetPropInfo(&c, u"Price")->PropType)->FloatType, ftCurr);
  EXPECT_EQ(GetTypeData(TypeInfoOf<long double>())->FloatType, ftExtended);
  EXPECT_EQ(GetObjectPropClass(GetPropInfo(&c, u"Lines")), __classid(TStrings));
  // Class type names are the plain names, without namespace.
  EXPECT_EQ(U8(c.ClassInfo()->Name), "TTestControl");
  EXPECT_EQ(GetTypeData(c.ClassInfo())->ClassType, __classid(TTestControl));
  EXPECT_EQ(U8(TypeInfoOf<TStringList*>()->Name), "TStringList");
  EXPECT_EQ(GetPropInfo(&c, u"Missing"), nullptr);
  EXPECT_FALSE(IsPublishedProp(&c, u"Missing"));
  EXPECT_TRUE(IsPublishedProp(__classid(TTestControl), u"onclick"));
  EXPECT_EQ(GetPropInfo(static_cast<TObject*>(nullptr), u"Name"), nullptr);
  // Lines exists but is of kind tkClass, so a lookup limited to tkUString finds nothing.
  EXPECT_EQ(GetPropInfo(&c, u"Lines", TTypeKinds() << tkUString), nullptr);
}

// Name lookup ignores case and gives -1 for unknown or empty text. The other way, an ordinal past
// the last name gives an empty string, and a plain integer type gives the number as text.
TEST(TypeInfo, EnumNamesAndValues) {
  PTypeInfo boolean = TypeInfoOf<bool>();
  EXPECT_EQ(U8(GetEnumName(boolean, 1)), "True");
  EXPECT_EQ(U8(GetEnumName(boolean, 0)), "False");
  EXPECT_EQ(GetEnumValue(boolean, u"true"), 1);
  EXPECT_EQ(GetEnumValue(boolean, u"FALSE"), 0);
  EXPECT_EQ(GetEnumValue(boolean, u"yes"), -1);
  PTypeInfo align = TypeInfoOf<TTestAlign>();
  EXPECT_EQ(align->Kind, tkEnumeration);
  EXPECT_EQ(GetTypeData(align)->MaxValue, 3);
  EXPECT_EQ(U8(GetEnumName(align, taClient)), "taClient");
  EXPECT_EQ(GetEnumValue(align, u"TACLIENT"), int(taClient));
  EXPECT_EQ(GetEnumValue(align, u""), -1);
  EXPECT_EQ(U8(GetEnumName(align, 4)), "");
  EXPECT_EQ(U8(GetEnumName(TypeInfoOf<int>(), 42)), "42");
  // Interned: the same record however often it is asked for.
  EXPECT_EQ(System::Typinfo::Detail::EnumType(u"TTestAlign", u"taNone, taTop, taBottom, taClient", {0, 1, 2, 3}),
            align);
  // Asking twice for the same base type and name must give the same pointer, so type records can
  // be compared by address.
  EXPECT_EQ(RenamedType(TypeInfoOf<int>(), u"TColor"), RenamedType(TypeInfoOf<int>(), u"TColor"));
}

TEST(TypeInfo, OrdinalStringAndFloatValues) {
  TTestControl c(nullptr);
  SetOrdProp(&c, u"Align", taBottom);
  EXPECT_EQ(c.Align(), taBottom);
  EXPECT_EQ(U8(GetEnumProp(&c, u"Align")), "taBottom");
  SetEnumProp(&c, u"Align", u"taclient");
  EXPECT_EQ(c.Align(), taClient);
  EXPECT_THROW(SetEnumProp(&c, u"Align", u"taLeft"), EPropertyConvertError);
  // 9 is outside the range 0 to 3 and is refused before the setter runs, which is why Align still
  // holds taClient afterwards.
  EXPECT_THROW(SetOrdProp(&c, u"Align", 9), System::Sysutils::ERangeError);
  EXPECT_EQ(c.Align(), taClient);

  SetOrdProp(&c, u"Visible", 0);
  EXPECT_FALSE(c.Visible());
  EXPECT_EQ(GetOrdProp(&c, u"Visible"), 0);
  EXPECT_EQ(U8(GetEnumProp(&c, u"Visible")), "False");
  SetOrdProp(&c, u"Color", 1193046);
  EXPECT_EQ(GetOrdProp(&c, u"Color"), 1193046);
  SetOrdProp(&c, u"Cursor", -11);
  EXPECT_EQ(c.Cursor(), -11);
  // The 16-bit value comes back as -11, not as 65525, so it is widened with its sign.
  EXPECT_EQ(GetOrdProp(&c, u"Cursor"), -11);
  SetOrdProp(&c, u"Letter", 0xE4);
  EXPECT_EQ(c.Letter(), char(0xE4));
  // Characters are read back as unsigned: 0xE4 gives 228 even where char is signed and the stored
  // value is -28.
  EXPECT_EQ(GetOrdProp(&c, u"Letter"), 0xE4);
  SetInt64Prop(&c, u"Big", Int64(1) << 50);
  EXPECT_EQ(GetInt64Prop(&c, u"Big"), Int64(1) << 50);

  SetStrProp(&c, u"Caption", u"Hello");
  EXPECT_EQ(U8(GetStrProp(&c, u"Caption")), "Hello");
  SetStrProp(&c, u"Code", u"Stra\u00DFe");
  // The literal is split because a hex escape takes as many hex digits as follow, and the letter e
  // would become part of it. The sharp s is one byte, 0xDF, in the AnsiString and is converted
  // back to Unicode on reading.
  EXPECT_EQ(c.Code(), AnsiString("Stra\xDF" "e"));
  EXPECT_EQ(U8(GetStrProp(&c, u"Code")), "Stra\u00DFe");

  SetFloatProp(&c, u"Ratio", 0.5);
  EXPECT_EQ(c.Ratio(), 0.5);
  SetFloatProp(&c, u"Price", 12.3456);
  // Currency keeps an integer scaled by 10000, so 12.3456 is held as 123456.
  EXPECT_EQ(c.Price().Val, 123456);
  EXPECT_DOUBLE_EQ(double(GetFloatProp(&c, u"Price")), 12.3456);
  SetFloatProp(&c, u"Scale", 0.25);
  // 0.25, like 0.5 above, is exact in binary, so it passes through float without rounding and can
  // be compared directly.
  EXPECT_EQ(c.Scale(), 0.25f);

  SetVariantProp(&c, u"Data", Variant(42));
  EXPECT_EQ(int(GetVariantProp(&c, u"Data")), 42);
}

TEST(TypeInfo, SetsAsText) {
  TTestControl c(nullptr);
  PPropInfo sides = GetPropInfo(&c, u"Sides");
  EXPECT_EQ(sides->Default, (TTestAligns() << taTop << taClient).ToInt());
  // Without the third argument the names come without brackets, so an empty set gives empty text;
  // with it the same set gives a bare pair of brackets.
  EXPECT_EQ(U8(GetSetProp(&c, sides)), "");
  EXPECT_EQ(U8(GetSetProp(&c, sides, true)), "[]");
  // Reading accepts blanks after the comma and any letter case. Writing it back uses the declared
  // spelling and no blanks.
  SetSetProp(&c, sides, u"[taTop, taclient]");
  EXPECT_TRUE(c.Sides() == (TTestAligns() << taTop << taClient));
  EXPECT_EQ(U8(GetSetProp(&c, sides, true)), "[taTop,taClient]");
  SetSetProp(&c, sides, u"taNone");
  EXPECT_EQ(U8(GetSetProp(&c, sides)), "taNone");
  // One unknown name rejects the whole text. The valid taTop before it is not applied either, as
  // the next check shows.
  EXPECT_THROW(SetSetProp(&c, sides, u"[taTop,taLeft]"), EPropertyConvertError);
  EXPECT_EQ(U8(GetSetProp(&c, sides)), "taNone");
  EXPECT_EQ(StringToSet(sides, u""), 0);
}

TEST(TypeInfo, ObjectProperties) {
  TTestControl c(nullptr);
  TObject* lines = GetObjectProp(&c, u"Lines");
  EXPECT_EQ(lines, c.Lines());
  EXPECT_EQ(GetObjectProp(&c, u"Lines", __classid(TStringList)), c.Lines());
  // The optional class acts as a filter: the list is a TStringList, so asking for a TComponent
  // gives null instead of raising.
  EXPECT_EQ(GetObjectProp(&c, u"Lines", __classid(TComponent)), nullptr);
  TStringList other;
  other.Add(u"x");
  SetObjectProp(&c, u"Lines", &other);  // the setter assigns
  EXPECT_EQ(U8(c.Lines()->Text()), "x\r\n");
  EXPECT_EQ(c.Lines(), lines);
  // An object of another class is not taken.
  TTestFont* font = c.Font();
  TStringList notAFont;
  // A TStringList does not fit a TTestFont property. The call is ignored without an exception, so
  // the caller has to read the property back to notice.
  SetObjectProp(&c, u"Font", &notAFont);
  EXPECT_EQ(c.Font(), font);
  // The sub-object's own properties.
  EXPECT_EQ(GetOrdProp(GetObjectProp(&c, u"Font"), u"Size"), 8);
  EXPECT_EQ(U8(GetPropInfo(font, u"Name")->PropType->Name), "TFontName");
}

TEST(TypeInfo, MethodPropertySavedAndPutBack) {
  TTestControl c(nullptr);
  THandler h;
  c.SetOnClick(TNotifyEvent(&h, &THandler::Click));
  // The event is taken apart into a code and a data pointer, and the data is the receiving object.
  TMethod saved = GetMethodProp(&c, u"OnClick");
  EXPECT_EQ(saved.Data, &h);
  EXPECT_NE(saved.Code, nullptr);
  // An empty TMethod clears the event, so the handler seen after the next call can only come from
  // the saved value.
  SetMethodProp(&c, u"OnClick", TMethod{});
  EXPECT_FALSE(c.OnClick().Assigned());
  SetMethodProp(&c, u"OnClick", saved);
  EXPECT_TRUE(c.OnClick() == TNotifyEvent(&h, &THandler::Click));
  // Same object but another method: equality needs both halves to match.
  EXPECT_FALSE(c.OnClick() == TNotifyEvent(&h, &THandler::Other));
  // Calls the restored handler to show that the saved pair still works and that it passes the
  // sender on.
  c.OnClick()(&c);
  EXPECT_EQ(h.clicks, 1);
  EXPECT_EQ(h.sender, &c);
}

TEST(TypeInfo, StoredFlagAndFunction) {
  TTestControl c(nullptr);
  PPropInfo color = GetPropInfo(&c, u"Color");
  EXPECT_TRUE(IsStoredProp(&c, color));
  // This is the one value for which IsColorStored returns false, so the same record now gives
  // another answer.
  c.SetColor(0x00FF00);
  EXPECT_FALSE(IsStoredProp(&c, color));
  // Caption was published without Stored, and such a property counts as stored.
  EXPECT_TRUE(IsStoredProp(&c, u"Caption"));
}

TEST(TypeInfo, MisuseRaises) {
  TTestControl c(nullptr);
  TComponent plain(nullptr);
  // Each accessor accepts only matching kinds; reading text as a number raises instead of
  // converting.
  EXPECT_THROW(GetOrdProp(&c, u"Caption"), EPropertyConvertError);
  EXPECT_THROW(GetStrProp(&c, u"Align"), EPropertyConvertError);
  EXPECT_THROW(GetFloatProp(&c, u"Lines"), EPropertyConvertError);
  EXPECT_THROW(GetMethodProp(&c, u"Data"), EPropertyConvertError);
  EXPECT_THROW(SetOrdProp(&c, u"Count", 4), EPropReadOnly);
  EXPECT_EQ(GetOrdProp(&c, u"Count"), 3);
  // Reading a value by an unknown name raises, whereas GetPropInfo returns null for one.
  EXPECT_THROW(GetOrdProp(&c, u"Nothing"), EPropertyError);
  // A record of one class used on an object of another.
  EXPECT_THROW(GetOrdProp(&plain, GetPropInfo(&c, u"Align")), EPropertyError);
  EXPECT_THROW(GetOrdProp(nullptr, GetPropInfo(&c, u"Align")), EPropertyError);
  EXPECT_THROW(GetSetProp(&c, u"Align"), EPropertyConvertError);
}

// The mistakes are a duplicate name, a mismatched type and an enumeration that starts at 1.
// Counting the properties is enough to build the table and so to raise the error.
TEST(TypeInfo, PublishingMistakesRaiseAtFirstUse) {
  EXPECT_THROW(GetPropCount(__classid(TTwice)), EPropertyError);
  EXPECT_THROW(GetPropCount(__classid(TWrongType)), EPropertyError);
  EXPECT_THROW(GetPropCount(__classid(TBadEnum)), EPropertyError);
  // A failed build is tried again (and fails again), never half filled.
  EXPECT_THROW(GetPropCount(__classid(TTwice)), EPropertyError);
}

TEST(TypeInfo, ClassesReferringToEachOther) {
  TPeerA a;
  TPeerB b;
  // The setters only store pointers, so neither object owns the other although they form a cycle.
  SetObjectProp(&a, u"Peer", &b);
  SetObjectProp(&b, u"Peer", &a);
  EXPECT_EQ(a.peer, &b);
  EXPECT_EQ(GetObjectProp(&b, u"Peer"), &a);
  EXPECT_EQ(U8(GetPropInfo(&a, u"Peer")->PropType->Name), "TPeerB");
  // The property's type is the same record that the class itself returns, so it can be compared by
  // pointer.
  EXPECT_EQ(GetPropInfo(&a, u"Peer")->PropType, __classid(TPeerB)->ClassInfo());
}

TEST(TypeInfo, CollectionClassesHaveTypeInformation) {
  // Having nothing published is a valid state: the count is 0 and no exception is raised.
  EXPECT_EQ(GetPropCount(__classid(TCollection)), 0);
  EXPECT_EQ(GetPropCount(__classid(TCollectionItem)), 0);
  EXPECT_EQ(TypeInfoOf<TCollection*>()->Kind, tkClass);
  EXPECT_EQ(U8(TypeInfoOf<TOwnedCollection*>()->Name), "TOwnedCollection");
}

namespace {

// Publishes a method and component fields instead of properties, in the way a form-like root is
// connected to its children by name. The field pointers start null and are not deleted here.
class TTestRoot : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTestRoot, TComponent, "TTestRoot")
 public:
  explicit TTestRoot(TComponent* owner) : TComponent(owner) {}
  void ButtonClick(TObject* sender) {
    ++clicks;
    last = sender;
  }
  void Other(TObject*) {}
  int clicks = 0;
  TObject* last = nullptr;
  TTestButton* Button1 = nullptr;
  TTestControl* Control1 = nullptr;
  TTestButton* Button2 = nullptr;
};

void TTestRoot::Publish(TPublisher<TTestRoot>& p) {
  p.Method(u"ButtonClick", &TTestRoot::ButtonClick);
  // The first and third fields share a class, and Control1 stands between them; the class table
  // test depends on this order.
  p.Field(u"Button1", &TTestRoot::Button1);
  p.Field(u"Control1", &TTestRoot::Control1);
  p.Field(u"Button2", &TTestRoot::Button2);
}

class TTestRoot2 : public TTestRoot {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TTestRoot2, TTestRoot, "TTestRoot2")
 public:
  using TTestRoot::TTestRoot;
};

// Publishes an inherited method under a name that differs from its C++ name. The entry belongs to
// this class, so a lookup that starts at the parent does not find it.
void TTestRoot2::Publish(TPublisher<TTestRoot2>& p) { p.Method(u"OtherClick", &TTestRoot2::Other); }

}  // namespace

TEST(TypeInfo, PublishedMethodsMakeHandlersWithTheRootAsData) {
  TTestRoot2 root(nullptr);
  TTestControl c(nullptr);
  void* code = MethodAddress(TTestRoot2::StaticClass(), u"buttonclick");  // inherited, any case
  ASSERT_NE(code, nullptr);
  // The derived class returns the address its parent registered, so a handler has one code value
  // whichever class is asked.
  EXPECT_EQ(code, MethodAddress(TTestRoot::StaticClass(), u"ButtonClick"));
  EXPECT_EQ(MethodAddress(TTestRoot::StaticClass(), u"OtherClick"), nullptr);  // only the derived class
  EXPECT_EQ(MethodAddress(TTestRoot::StaticClass(), u"Nothing"), nullptr);
  EXPECT_EQ(U8(MethodName(TTestRoot2::StaticClass(), code)), "ButtonClick");
  EXPECT_EQ(U8(MethodName(TTestRoot2::StaticClass(), nullptr)), "");

  // Data is an untyped pointer, so the object is first converted to TTestRoot, the class that
  // published the method. The handler later takes the pointer as that class, and no adjustment can
  // happen in between.
  SetMethodProp(&c, u"OnClick", TMethod{code, static_cast<TTestRoot*>(&root)});
  EXPECT_EQ(GetMethodProp(&c, u"OnClick").Code, code);
  // Calling the event runs ButtonClick on root, with the control as sender.
  c.OnClick()(&c);
  EXPECT_EQ(root.clicks, 1);
  EXPECT_EQ(root.last, &c);
}

TEST(TypeInfo, PublishedFieldsAndTheirClassTable) {
  std::vector<TMetaClass*> table = FieldClassTable(TTestRoot::StaticClass());
  // Three fields give two entries, because the class of Button2 is already listed for Button1.
  ASSERT_EQ(table.size(), 2u);  // each class once, in declaration order
  EXPECT_EQ(table[0], TTestButton::StaticClass());
  EXPECT_EQ(table[1], TTestControl::StaticClass());
  EXPECT_TRUE(FieldClassTable(TTestRoot2::StaticClass()).empty());  // own fields only

  TTestRoot2 root(nullptr);
  TTestButton button(nullptr);
  TTestControl control(nullptr);
  EXPECT_TRUE(SetPublishedField(&root, u"button1", &button));  // found in the ancestor, any case
  EXPECT_EQ(root.Button1, &button);
  EXPECT_EQ(GetPublishedField(&root, u"Button1"), &button);
  // A TTestControl is not a TTestButton. The call returns false and leaves the field null, so a
  // wrongly typed pointer is not stored.
  EXPECT_FALSE(SetPublishedField(&root, u"Button2", &control));  // not of the field's class
  EXPECT_EQ(root.Button2, nullptr);
  EXPECT_TRUE(SetPublishedField(&root, u"Control1", &button));  // a derived class fits
  EXPECT_EQ(root.Control1, &button);
  // An unknown field name is reported by false, or by null when reading, and not by an exception.
  EXPECT_FALSE(SetPublishedField(&root, u"Missing", &button));
  EXPECT_EQ(GetPublishedField(&root, u"Missing"), nullptr);
}
