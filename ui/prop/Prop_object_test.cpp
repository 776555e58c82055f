#include "ui/prop/Prop_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_graphics.h"
#include "testsupport/PropSample.h"

using namespace PROP;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// An object that reaches itself through a published object property.
class TLoop : public System::Classes::TPersistent {
  PLATFORM_PUBLISHED_CLASS(TLoop, TPersistent, "TLoop")
 public:
  TLoop* Self() const { return self_; }
  void SetSelf(TLoop* v) { self_ = v; }
  int Size() const { return 3; }

 private:
  TLoop* self_ = nullptr;
};

void TLoop::Publish(System::Typinfo::TPublisher<TLoop>& p) {
  p.Prop(u"Self", &TLoop::Self, &TLoop::SetSelf);
  p.Prop(u"Size", &TLoop::Size);
}

}  // namespace

TEST(PropProperty, ParsesTextsAndGivesCompactForms) {
  struct Case {
    const char16_t* text;
    const char* name;
    const char* value;
    const char* compact;
  };
  const Case cases[] = {
      {u"Caption(Save)", "Caption", "Save", "Caption(Save)"},
      {u"Hint=Open file (Ctrl+O)", "Hint", "Open file (Ctrl+O)", "Hint(Open file (Ctrl+O))"},
      {u"Left=10", "Left", "10", "Left(10)"},
      {u"Caption(a=b)", "Caption", "a=b", "Caption(a=b)"},
      {u"visible", "Visible", "true", "visible"},
      {u"invisible", "Visible", "false", "invisible"},
      {u"readonly", "ReadOnly", "true", "readonly"},
      {u"required", "Required", "true", "required"},
      {u"active", "Active", "true", "active"},
      {u"inactive", "Active", "false", "inactive"},
      {u"Visible", "", "", "()"},  // flag words are case-sensitive
      {u"", "", "", "()"},
  };
  for (const Case& c : cases) {
    CProperty p(c.text);
    EXPECT_EQ(U8(p.Name), c.name) << U8(c.text);
    EXPECT_EQ(U8(p.Value), c.value) << U8(c.text);
    EXPECT_EQ(U8(p.GetPropString()), c.compact) << U8(c.text);
    if (!p.Name.IsEmpty()) {
      EXPECT_EQ(CProperty(p.GetPropString()), p) << U8(c.text);
    }
  }
  // ReadOnly and Required state themselves by their presence.
  EXPECT_EQ(U8(CProperty(u"ReadOnly", u"false").GetPropString()), "readonly");
  EXPECT_EQ(U8(CProperty(u"Visible", u"no").GetPropString()), "invisible");
}

TEST(PropProperties, FirstOfTwoNamesIsTouchedAndApplyingSetsBoth) {
  QxTest::TSampleControl c(nullptr);
  CProperties list;
  list.AddProperty(u"Caption", u"one");
  list.AddProperty(u"Caption", u"two");
  EXPECT_EQ(U8(list.FindProperty(u"Caption")->Value), "one");
  EXPECT_EQ(list.FindProperty(u"caption"), nullptr);
  list.ApplyProperties(&c);
  EXPECT_EQ(U8(c.Caption()), "two");
  list.SetProperty(u"Caption", u"three");
  list.DeleteProperty(u"Caption");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(U8(list.begin()->Value), "two");
}

TEST(PropProperties, DifferencesCarryTheOtherValues) {
  CProperties a, b, diff;
  a.AddProperty(u"Left", u"1");
  a.AddProperty(u"Top", u"2");
  a.AddProperty(u"Only", u"x");
  b.AddProperty(u"Top", u"5");
  b.AddProperty(u"Left", u"1");
  b.AddProperty(u"Extra", u"y");
  a.GetDifferenceOf(b, diff);
  ASSERT_EQ(diff.size(), 1u);
  EXPECT_EQ(U8(diff.begin()->ToString()), "Top=5");
  a.GetDifferenceOf(a, diff);
  EXPECT_TRUE(diff.empty());
}

TEST(PropProperties, LiveObjectGivesDottedNamesListsAndColumns) {
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"Form1");
  form.SetCaption(u"Main");
  form.Font()->SetSize(12);
  CFilter filter;
  for (const char16_t* n : {u"Caption", u"Font", u"Size"}) filter.PropertyNames->Add(n);
  CObject object(&form, &filter);
  EXPECT_EQ(U8(object.Name), "Form1");
  UnicodeString v;
  ASSERT_TRUE(object.GetValue(u"Font.Size", v));
  EXPECT_EQ(U8(v), "12");
  EXPECT_TRUE(object.GetValue(u"Caption", v));
  EXPECT_FALSE(object.GetValue(u"Font.Name", v));

  // Applied back through the font object.
  CObject changed(u"Form1");
  changed.AddProperty(u"Font.Size", u"15");
  changed.AddProperty(u"Font.Missing", u"1");
  changed.AddProperty(u"Nothing.Size", u"1");
  changed.ApplyProperties(&form);
  EXPECT_EQ(form.Font()->Size(), 15);

  QxTest::TSampleControl c(nullptr);
  c.Lines()->SetCommaText(u"a,\"b,c\"");
  c.Columns()->Add()->SetCaption(u"First");
  c.Columns()->Add()->SetCaption(u"Second col");
  CFilter f2;
  f2.PropertyNames->Add(u"Lines");
  f2.PropertyNames->Add(u"Columns");
  f2.ItemPropertyNames->Add(u"Caption");
  CProperties props;
  props.AddProperties(&c, &f2);
  CProperties expected;
  expected.AddProperty(u"Columns.Caption", u"[First,\"Second col\"]");
  expected.AddProperty(u"Lines", u"[a,\"b,c\"]");
  ASSERT_EQ(props.size(), expected.size());
  for (auto a = props.begin(), e = expected.begin(); a != props.end(); ++a, ++e) EXPECT_EQ(U8(a->ToString()), U8(e->ToString()));

  // Columns go back item by item.
  CProperty(u"Columns.Caption", u"[X,Y]").ApplyProperty(&c);
  EXPECT_EQ(U8(static_cast<QxTest::TSampleItem*>(c.Columns()->Items(1))->Caption()), "Y");
}

TEST(PropProperties, ObjectCycleEnds) {
  TLoop loop;
  loop.SetSelf(&loop);
  CProperties props;
  props.AddProperties(&loop, nullptr);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(U8(props.begin()->ToString()), "Size=3");
}

TEST(PropObject, KeyLayoutTextsRoundTrip) {
  struct Case {
    const char16_t* caption;
    const char16_t* shortCut;
    const char* text;
  };
  const Case cases[] = {
      {u"&Save", u"Ctrl+S", R"x("&Save","Ctrl+S")x"},
      {u"&File", u"", R"x("&File")x"},
      {u"Say \"hi\", now", u"Shift+F2", R"x("Say ""hi"", now","Shift+F2")x"},
  };
  for (const Case& c : cases) {
    CMenuItem item(u"MI");
    item.Caption = c.caption;
    item.ShortCut = c.shortCut;
    EXPECT_EQ(U8(item.GetPropString()), c.text);
    CMenuItem back(u"MI");
    back.ShortCut = u"stale";
    back.SetProperties(item.GetPropString());
    EXPECT_EQ(U8(back.Caption), U8(c.caption));
    EXPECT_EQ(U8(back.ShortCut), U8(*c.shortCut ? c.shortCut : u"stale")) << "one entry keeps the short-cut field";
    EXPECT_TRUE(back.Properties.empty());
  }

  // A hint with blanks is quoted as one entry and comes back whole.
  ACaptionProp label(u"L");
  label.Caption = u"Name:";
  label.AddProperty(u"Hint", u"Open file (Ctrl+O)");
  EXPECT_EQ(U8(label.GetPropString()), R"x("Name:","Hint(Open file (Ctrl+O))")x");
  ACaptionProp back(u"L", label.GetPropString());
  EXPECT_EQ(U8(back.Caption), "Name:");
  UnicodeString hint;
  ASSERT_TRUE(back.GetValue(u"Hint", hint));
  EXPECT_EQ(U8(hint), "Open file (Ctrl+O)");

  // Without a double quote the text is one line.
  CObject plain(u"P", u"Caption(OK),visible");
  ASSERT_EQ(plain.Properties.size(), 1u);
  EXPECT_EQ(U8(plain.Properties.begin()->Value), "OK),visible");

  // Made from a text, a menu item parses as a captioned object.
  CMenuItem made(u"M", R"x("&Open","Ctrl+O")x");
  EXPECT_EQ(U8(made.Caption), "&Open");
  EXPECT_TRUE(made.ShortCut.IsEmpty());
  ASSERT_EQ(made.Properties.size(), 1u);
}

TEST(PropObject, CaptionAndShortCutSlotsAndLists) {
  CMenuItem item(u"MI_Save");
  item.AddProperty(u"Caption", u"&Save");
  item.AddProperty(u"ShortCut", u"Ctrl+S");
  item.AddProperty(u"Hint", u"h");
  CProperties list;
  item.GetProperties(list);
  std::string lines;
  for (const CProperty& p : list) lines += U8(p.ToString()) + ";";
  EXPECT_EQ(lines, "Hint=h;Caption=&Save;ShortCut=Ctrl+S;");
}

TEST(PropObject, MenuItemApplyingKeepsOrClearsTheShortCut) {
  Vcl::Menus::TMenuItem mi(nullptr);
  const auto ctrlS = Vcl::Menus::TextToShortCut(u"Ctrl+S");
  ASSERT_NE(ctrlS, 0);
  struct Case {
    const char16_t* shortCut;
    Vcl::Menus::TShortCut expected;
  };
  const Case cases[] = {
      {u"Ctrl+O", Vcl::Menus::TextToShortCut(u"Ctrl+O")},
      {u"-", ctrlS},
      {u"Strg+Wurst", ctrlS},
      {u"", 0},
  };
  for (const Case& c : cases) {
    mi.SetCaption(u"old");
    mi.SetShortCut(ctrlS);
    CMenuItem item(u"MI");
    item.Caption = u"";
    item.ShortCut = c.shortCut;
    item.ApplyProperties(&mi);
    EXPECT_EQ(mi.ShortCut(), c.expected) << U8(c.shortCut);
    EXPECT_TRUE(mi.Caption().IsEmpty());
  }
  CMenuItem taken(&mi);
  EXPECT_TRUE(taken.ShortCut.IsEmpty());
  mi.SetShortCut(ctrlS);
  EXPECT_EQ(U8(CMenuItem(&mi).ShortCut), U8(Vcl::Menus::ShortCutToText(ctrlS)));
}
