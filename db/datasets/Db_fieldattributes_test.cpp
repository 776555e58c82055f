#include "db/datasets/Db_fieldattributes.h"

#include <gtest/gtest.h>

#include "io/Btl_ini_wininifile.h"
#include "platform/data/Data_client.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using System::Classes::taCenter;
using System::Classes::taLeftJustify;
using System::Classes::taRightJustify;
using System::Classes::TAlignment;

// Fields A, T (the one under test, at position 1), B, C on an inactive client dataset.
struct Fields {
  TClientDataSet ds{nullptr};
  TField* target;
  explicit Fields(TFieldType type) {
    ds.FieldDefs().Add(u"A", ftInteger);
    ds.FieldDefs().Add(u"T", type, type == ftString ? 10 : 0);
    ds.FieldDefs().Add(u"B", ftInteger);
    ds.FieldDefs().Add(u"C", ftInteger);
    ds.CreateDataSet();
    target = ds.FieldByName(u"T");
  }
};

struct Expected {
  bool visible = true;
  int index = 1;
  TAlignment alignment = taLeftJustify;
  int width = 10;
  const char16_t* displayFormat = u"";
  const char16_t* editFormat = u"";
  bool required = false;
  bool readOnly = false;
  const char16_t* displayValues = u"True;False";
};

UnicodeString DisplayFormatOf(TField* f) {
  if (auto* n = dynamic_cast<TNumericField*>(f)) return n->DisplayFormat();
  if (auto* d = dynamic_cast<TDateTimeField*>(f)) return d->DisplayFormat();
  return UnicodeString();
}

UnicodeString EditFormatOf(TField* f) {
  if (auto* n = dynamic_cast<TNumericField*>(f)) return n->EditFormat();
  return UnicodeString();
}

TEST(FieldAttribsReader, AppliesTextToField) {
  struct Case {
    const char16_t* text;
    TFieldType type;
    bool startVisible;
    Expected expected;
  } cases[] = {
      {u"", ftInteger, false, {.visible = false}},
      {u"[]", ftInteger, false, {.visible = false}},
      {u"w=12", ftInteger, true, {.width = 12}},
      {u"[w=abc]", ftInteger, true, {}},
      {u"[w=0]", ftInteger, true, {.width = 10}},
      {u"[W=12]", ftInteger, true, {}},
      {u"[h=1]", ftInteger, true, {.visible = false}},
      {u"[h=1,v=1]", ftInteger, true, {}},
      {u"[v=1,h=1]", ftInteger, true, {.visible = false}},
      {u"[h=0]", ftInteger, false, {}},
      {u"[v=]", ftInteger, false, {}},
      {u"[v=true]", ftInteger, true, {.visible = false}},
      {u"[visible]", ftInteger, false, {.visible = false}},
      {u"[visible=]", ftInteger, false, {}},
      {u"[invisible=1]", ftInteger, true, {.visible = false}},
      {u"[i=0]", ftInteger, true, {}},
      {u"[i=2]", ftInteger, true, {.index = 2}},
      {u"[i=-3]", ftInteger, true, {}},
      {u"[a=x]", ftInteger, true, {}},
      {u"[a=c]", ftInteger, true, {.alignment = taCenter}},
      {u"[a=r,a=l]", ftInteger, true, {}},
      {u"[a=r]", ftInteger, true, {.alignment = taRightJustify}},
      {u"[df=\"0.00\"]", ftFloat, true, {.displayFormat = u"0.00"}},
      {u"[df=\"0.00 EUR\"]", ftFloat, true, {.displayFormat = u"0.00"}},
      {u"[\"df=0.00 EUR\"]", ftFloat, true, {.displayFormat = u"0.00 EUR"}},
      {u"[df=yyyy-mm-dd]", ftDate, true, {.displayFormat = u"yyyy-mm-dd"}},
      {u"[df=0.00,ef=0.0]", ftString, true, {}},
      {u"[ef=0.0]", ftInteger, true, {.editFormat = u"0.0"}},
      {u"[r=1,ro=1]", ftInteger, true, {.required = true, .readOnly = true}},
      {u"[r=x,ro=0]", ftInteger, true, {}},
      {u"[t=yes]", ftBoolean, true, {.displayValues = u"yes;"}},
      {u"[t=ja,f=nein]", ftBoolean, true, {.displayValues = u"ja;nein"}},
      {u"[\"t=sehr gut\",f=nein]", ftBoolean, true, {.displayValues = u"sehr gut;nein"}},
      {u"[t=yes]", ftInteger, true, {}},
      {u"[D=1,d=5,he=1,bc=3,l=2]", ftInteger, true, {}},
      {u"[ w =12]", ftInteger, true, {}},
      {u"[w=7,w=9]", ftInteger, true, {.width = 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    Fields f(c.type);
    f.target->SetVisible(c.startVisible);
    f.target->SetAlignment(taLeftJustify);
    DB::CStrToFieldAttribs(c.text).AssignAttribsTo(f.target);
    const Expected& e = c.expected;
    EXPECT_EQ(f.target->Visible(), e.visible);
    EXPECT_EQ(f.target->Index(), e.index);
    EXPECT_EQ(f.target->Alignment(), e.alignment);
    EXPECT_EQ(f.target->DisplayWidth(), e.width);
    EXPECT_EQ(DisplayFormatOf(f.target), UnicodeString(e.displayFormat));
    EXPECT_EQ(EditFormatOf(f.target), UnicodeString(e.editFormat));
    EXPECT_EQ(f.target->Required(), e.required);
    EXPECT_EQ(f.target->ReadOnly(), e.readOnly);
    if (auto* b = dynamic_cast<TBooleanField*>(f.target)) {
      EXPECT_EQ(b->DisplayValues(), UnicodeString(e.displayValues));
    }
  }
}

TEST(FieldAttribsReader, MembersOfTheText) {
  DB::CStrToFieldAttribs r(u"[d=N,dup=D,he=1,i=abc,bc=4,ae=5,aiu=6,fscv=7,l=8,r=-2,x=1,noequals]");
  EXPECT_TRUE(r.d.IsNull());
  EXPECT_TRUE(r.dup.IsEmpty());
  EXPECT_EQ(r.he, 1);
  EXPECT_EQ(r.i, -1);
  EXPECT_EQ(r.bc, 4);
  EXPECT_EQ(r.ae, 5);
  EXPECT_EQ(r.aiu, 6);
  EXPECT_EQ(r.fscv, 7);
  EXPECT_EQ(r.l, 8);
  EXPECT_EQ(r.r, -2);
  EXPECT_EQ(r.v, -1);
  EXPECT_EQ(r.Text, UnicodeString(u"d=N,dup=D,he=1,i=abc,bc=4,ae=5,aiu=6,fscv=7,l=8,r=-2,x=1,noequals"));

  DB::CStrToFieldAttribs q(u"[d=\"abc\",\"dup= 5 \",h=1]");
  EXPECT_EQ(q.d.ToUnicodeString(), UnicodeString(u"abc"));
  EXPECT_EQ(q.dup.ToUnicodeString(), UnicodeString(u"5"));
  EXPECT_EQ(q.h, 1);
  EXPECT_EQ(q.v, 0);

  struct Bool {
    const char16_t* value;
    bool def, expected;
  } bools[] = {{u"", true, true}, {u"", false, false}, {u"1", false, true}, {u"0", true, false},
               {u"true", true, false}, {u"2", true, false}};
  for (const Bool& b : bools) EXPECT_EQ(r.GetBoolValue(b.value, b.def), b.expected) << UnicodeString(b.value).ToUtf8();
  EXPECT_EQ(r.GetAlignmentValue(u"l"), 0);
  EXPECT_EQ(r.GetAlignmentValue(u"r"), 1);
  EXPECT_EQ(r.GetAlignmentValue(u"c"), 2);
  EXPECT_EQ(r.GetAlignmentValue(u"C"), -1);
  EXPECT_EQ(r.GetAlignmentValue(u""), -1);
}

TEST(FieldAttribsReader, SameTextIsNotReadAgainAndOthersAddUp) {
  DB::CStrToFieldAttribs r(u"[w=5]");
  EXPECT_EQ(r.Text, UnicodeString(u"w=5"));
  r.w = 7;
  r.setAttribs(u"w=5");  // the stored text: nothing happens
  EXPECT_EQ(r.w, 7);
  r.setAttribs(u"[w=5]");  // in brackets it differs and is read
  EXPECT_EQ(r.w, 5);
  r.setAttribs(u"[i=3]");
  EXPECT_EQ(r.w, 5);
  EXPECT_EQ(r.i, 3);
}

TEST(FieldAttribsWriter, TextsOfFieldsAndMembers) {
  EXPECT_EQ(DB::CFieldAttribsToStr().getAttribs(), UnicodeString(u"[h=1,v=1,w=10]"));
  EXPECT_EQ(DB::CFieldAttribsToStr(nullptr).getGridAttribs(), UnicodeString(u"[h=1,v=1,he=1,w=10]"));

  Fields b(ftBoolean);
  b.target->SetAlignment(taRightJustify);
  b.target->SetDisplayWidth(5);
  static_cast<TBooleanField*>(b.target)->SetDisplayValues(u"yes;no");
  DB::CFieldAttribsToStr w(b.target);
  EXPECT_EQ(w.getAttribs(), UnicodeString(u"[h=1,v=1,a=r,w=5,t=yes,f=no]"));
  EXPECT_EQ(w.Text, UnicodeString(u"[h=1,v=1,a=r,w=5,t=yes,f=no]"));
  EXPECT_EQ(w.getGridAttribs(), UnicodeString(u"[h=1,v=1,he=1,w=5]"));
  EXPECT_EQ(w.Text, UnicodeString(u"[h=1,v=1,a=r,w=5,t=yes,f=no]"));

  // Display values without ";": all of it is the true text, the false text stays.
  w.f = u"kept";
  static_cast<TBooleanField*>(b.target)->SetDisplayValues(u"on");
  w.SetAttribs(b.target);
  EXPECT_EQ(w.t, UnicodeString(u"on"));
  EXPECT_EQ(w.f, UnicodeString(u"kept"));
  // Another field empties both.
  Fields i(ftInteger);
  i.target->SetVisible(false);
  w.SetAttribs(i.target);
  EXPECT_TRUE(w.t.IsEmpty());
  EXPECT_TRUE(w.f.IsEmpty());
  EXPECT_EQ(w.v, 0);
  EXPECT_EQ(w.a, 1);  // numbers stand right

  DB::CFieldAttribsToStr all;
  all.d = Variant::Null();
  all.dup = Variant(u"a b");
  all.h = 0;
  all.v = 0;
  all.he = 1;
  all.i = 3;
  all.a = 2;
  all.w = 0;
  all.df = u"#,##0.00 EUR";
  all.ef = u"0.0";
  all.r = 1;
  all.ro = 0;
  all.t = u"ja";
  all.f = u"nein";
  all.bc = 4;
  all.ae = 5;
  all.aiu = 6;
  all.fscv = 7;
  all.l = 8;
  EXPECT_EQ(all.getAttribs(),
            UnicodeString(u"[d=N,\"dup=a b\",h=0,v=0,he=1,i=3,a=c,\"df=#,##0.00 EUR\",ef=0.0,r=1,ro=0,t=ja,"
                          u"f=nein,bc=4,ae=5,aiu=6,fscv=7,l=8]"));
  EXPECT_EQ(all.getGridAttribs(), UnicodeString(u"[h=0,v=0,he=1,i=3,bc=4]"));

  // What the writer writes, the reader reads back.
  DB::CStrToFieldAttribs back(all.getAttribs());
  EXPECT_TRUE(back.d.IsNull());
  EXPECT_EQ(back.dup.ToUnicodeString(), UnicodeString(u"a b"));
  EXPECT_EQ(back.h, 0);
  EXPECT_EQ(back.v, 0);
  EXPECT_EQ(back.he, 1);
  EXPECT_EQ(back.i, 3);
  EXPECT_EQ(back.a, 2);
  EXPECT_EQ(back.w, -1);
  EXPECT_EQ(back.df, all.df);
  EXPECT_EQ(back.ef, all.ef);
  EXPECT_EQ(back.r, 1);
  EXPECT_EQ(back.ro, 0);
  EXPECT_EQ(back.t, all.t);
  EXPECT_EQ(back.f, all.f);
  EXPECT_EQ(back.bc, 4);
  EXPECT_EQ(back.ae, 5);
  EXPECT_EQ(back.aiu, 6);
  EXPECT_EQ(back.fscv, 7);
  EXPECT_EQ(back.l, 8);
}

TEST(FieldAttribsWriter, VisibleFieldReadsBackVisible) {
  for (bool visible : {true, false}) {
    Fields src(ftInteger);
    src.target->SetVisible(visible);
    src.target->SetDisplayWidth(14);
    Fields dst(ftInteger);
    dst.target->SetVisible(!visible);
    DB::CStrToFieldAttribs(DB::CFieldAttribsToStr(src.target).getAttribs()).AssignAttribsTo(dst.target);
    EXPECT_EQ(dst.target->Visible(), visible);
    EXPECT_EQ(dst.target->DisplayWidth(), 14);
  }
}

// Four fields A, B, C, D whose labels and attributes an ini file holds.
class IniFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* n : {u"A", u"B", u"C", u"D"}) ds_.FieldDefs().Add(n, ftInteger);
    ds_.CreateDataSet();
    file_ = tmp_.ufile("fields.ini");
    BTL::CWIN_IniFile ini(file_);
    ini.setSection(u"DisplayLabel");
    ini.WriteString(u"A", u"Älpha");
    ini.WriteString(u"C", u"Gamma");
    ini.WriteString(u"X", u"no such field");
    ini.setSection(u"Attributes");
    // A moves to the end: every other field still gets its own attributes.
    ini.WriteString(u"A", u"[i=3,w=5]");
    ini.WriteString(u"B", u"[w=6,h=1]");
    ini.WriteString(u"C", u"[w=7]");
    ini.WriteString(u"D", u"[w=8,a=c]");
    ini.WriteString(u"x", u"[w=99]");
    ini.Flush();
  }
  int Width(const char16_t* name) { return ds_.FieldByName(name)->DisplayWidth(); }
  QxTest::TempDir tmp_;
  TClientDataSet ds_{nullptr};
  UnicodeString file_;
};

TEST_F(IniFieldsTest, LabelsAndAttributesFromFile) {
  if (QxTest::HaveConfigParser()) {
    auto parsed = QxTest::ReadWithConfigParser(tmp_.file("fields.ini"), "cp1252");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["DisplayLabel"]["A"], "Älpha");
    EXPECT_EQ((*parsed)["Attributes"]["A"], "[i=3,w=5]");
    EXPECT_EQ((*parsed)["Attributes"]["D"], "[w=8,a=c]");
  }
  DB::IniFields(&ds_, file_);
  EXPECT_EQ(ds_.FieldByName(u"A")->DisplayLabel(), UnicodeString(u"Älpha"));
  EXPECT_EQ(ds_.FieldByName(u"B")->DisplayLabel(), UnicodeString(u"B"));
  EXPECT_EQ(ds_.FieldByName(u"C")->DisplayLabel(), UnicodeString(u"Gamma"));
  EXPECT_EQ(ds_.FieldByName(u"A")->Index(), 3);
  EXPECT_EQ(Width(u"A"), 5);
  EXPECT_EQ(Width(u"B"), 6);
  EXPECT_EQ(Width(u"C"), 7);
  EXPECT_EQ(Width(u"D"), 8);
  EXPECT_FALSE(ds_.FieldByName(u"B")->Visible());
  EXPECT_EQ(ds_.FieldByName(u"D")->Alignment(), taCenter);
}

TEST_F(IniFieldsTest, SectionsChosenOrLeftOut) {
  DB::IniDisplayLabels(&ds_, file_);
  EXPECT_EQ(ds_.FieldByName(u"C")->DisplayLabel(), UnicodeString(u"Gamma"));
  EXPECT_EQ(Width(u"B"), 10);
  EXPECT_EQ(ds_.FieldByName(u"A")->Index(), 0);

  TClientDataSet other(nullptr);
  other.FieldDefs().Add(u"B", ftInteger);
  other.CreateDataSet();
  BTL::CWIN_IniFile ini(file_);
  DB::IniFields(&other, &ini, UnicodeString(), u"Attributes");
  EXPECT_EQ(other.FieldByName(u"B")->DisplayWidth(), 6);
  // A missing file applies nothing.
  DB::IniFields(&other, tmp_.ufile("missing.ini"));
  EXPECT_EQ(other.FieldByName(u"B")->DisplayWidth(), 6);
}

}  // namespace
