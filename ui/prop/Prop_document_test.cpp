#include "ui/prop/Prop_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

using namespace PROP;
using Vcl::Menus::TMainMenu;
using Vcl::Menus::TShortCut;
using Vcl::Stdctrls::TEdit;
using Vcl::Stdctrls::TLabel;
using Vcl::Stdctrls::TMemo;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }
UnicodeString U(const std::string& s) { return UnicodeString(System::CodePage::Utf8ToUtf16(s)); }

std::string Python(const std::string& script, const std::string& file) {
  const std::string command = "python3 -c '" + script + "' '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "ERROR";
  std::string out;
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  return pclose(pipe) == 0 ? out : "ERROR " + out;
}

// The user data folder of this test program, inside a temporary root.
const UnicodeString& UserData() {
  static QxTest::TempDir root;
  static const UnicodeString path = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), BTL::GetUserDataPath());
  return path;
}

// Form1 owned by Application, with Frame1 holding Edit1, Memo1 with two lines, a label that
// owns a component of its own, and a font of size 10.
struct FormTree : ::testing::Test {
  std::unique_ptr<TForm> form{new TForm(Vcl::Forms::Application)};
  Vcl::Forms::TFrame* frame = new Vcl::Forms::TFrame(form.get());
  TEdit* edit = new TEdit(frame);
  TMemo* memo = new TMemo(form.get());
  TLabel* label = new TLabel(form.get());
  TEdit* hidden = new TEdit(label);

  FormTree() {
    form->SetName(u"Form1");
    form->SetCaption(u"Main");
    form->SetBounds(10, 10, 320, 200);
    form->Font()->SetSize(10);
    frame->SetName(u"Frame1");
    frame->SetParent(form.get());
    frame->SetBounds(0, 0, 300, 60);
    edit->SetName(u"Edit1");
    edit->SetParent(frame);
    edit->SetBounds(8, 8, 150, 21);
    edit->SetText(u"typed");
    memo->SetName(u"Memo1");
    memo->SetParent(form.get());
    memo->SetBounds(8, 70, 150, 60);
    memo->Lines()->SetCommaText(u"a,\"b,c\"");
    label->SetName(u"Label1");
    label->SetParent(form.get());
    label->SetBounds(8, 140, 100, 16);
    label->SetCaption(u"Name:");
    hidden->SetName(u"Inner");
  }

  static void Take(CFilter& f, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names) f.PropertyNames->Add(n);
  }
};

}  // namespace

TEST_F(FormTree, CollectsTheTreeUnderDottedNames) {
  CFilter filter;
  Take(filter, {u"Caption", u"Text", u"Lines", u"Font", u"Size"});
  CFormDoc doc(form.get());
  doc.SetProperties(&filter);
  std::string names;
  for (const auto& o : *doc.Objects) names += U8(o->Name) + " ";
  EXPECT_EQ(names, "Form1 Frame1 Form1.Frame1.Edit1 Memo1 Label1 ");

  UnicodeString v;
  ASSERT_TRUE(doc.Objects->Find(u"Form1")->GetValue(u"Font.Size", v));
  EXPECT_EQ(U8(v), "10");
  ASSERT_TRUE(doc.Objects->Find(edit)->GetValue(u"Text", v));
  EXPECT_EQ(U8(v), "typed");
  ASSERT_TRUE(doc.Objects->Find(u"Memo1")->GetValue(u"Lines", v));
  EXPECT_EQ(U8(v), "[a,\"b,c\"]");

  // Collected again: afresh, no copies.
  doc.SetProperties(&filter);
  EXPECT_EQ(doc.Objects->size(), 5u);

  // A filter on classes leaves the root in, without properties.
  CFilter edits;
  Take(edits, {u"Text"});
  edits.ObjectClassNames->Add(u"TEdit");
  doc.SetProperties(&edits);
  names.clear();
  for (const auto& o : *doc.Objects) names += U8(o->Name) + "/" + std::to_string(o->Properties.size()) + " ";
  EXPECT_EQ(names, "Form1/0 Form1.Frame1.Edit1/1 ");
}

TEST_F(FormTree, FileNamesFollowTheOwner) {
  const UnicodeString folder = UserData() + u"i18n" + System::Sysutils::PathDelim;
  EXPECT_EQ(U8(CFormDoc(form.get()).GetPath()), U8(folder));
  EXPECT_EQ(U8(CFormDoc(form.get()).GetFileName()), U8(folder + u"Form1"));
  EXPECT_EQ(U8(CComponentDoc(frame).GetFileName()), U8(folder + u"Form1_Frame1.txt"));
  EXPECT_EQ(U8(CDocument().GetDocName()), "");
}

TEST_F(FormTree, PythonEditedFileChangesTheLiveWindow) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  const UnicodeString folder = UserData() + u"i18n";
  ASSERT_TRUE(System::Sysutils::ForceDirectories(folder));
  CFilter filter;
  Take(filter, {u"Caption", u"Text", u"Lines", u"Font", u"Size"});
  CFormDoc doc(form.get());
  doc.SetAndWrite(&filter);
  const std::string file = U8(doc.GetFileName());
  ASSERT_TRUE(System::Sysutils::FileExists(doc.GetFileName()));

  ASSERT_EQ(Python("import configparser,sys\n"
                   "p=configparser.RawConfigParser(delimiters=(\"=\",))\n"
                   "p.optionxform=str\n"
                   "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
                   "p[\"Form1\"][\"Caption\"]=\"\\u041f\\u0440\\u0438\\u0432\\u0435\\u0442\"\n"
                   "p[\"Form1\"][\"Font.Size\"]=\"14\"\n"
                   "p[\"Form1.Frame1.Edit1\"][\"Text\"]=\"edited\"\n"
                   "p[\"Memo1\"][\"Lines\"]=\"[x,\\\"y z\\\"]\"\n"
                   "p.write(open(sys.argv[1],\"w\",encoding=\"utf-16\"))\n",
                   file),
            "");

  CFormDoc back(form.get());
  back.ReadAndApply();
  EXPECT_EQ(U8(form->Caption()), "\u041f\u0440\u0438\u0432\u0435\u0442");
  EXPECT_EQ(form->Font()->Size(), 14);
  EXPECT_EQ(U8(edit->Text()), "edited");
  EXPECT_EQ(U8(memo->Lines()->CommaText()), "x,\"y z\"");
  const std::string dump = U8(Vcl::UiDriver::Dump(form.get()));
  EXPECT_NE(dump.find("caption=\"\u041f\u0440\u0438\u0432\u0435\u0442\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("text=\"edited\""), std::string::npos) << dump;
  QxTest::TempDir shots;
  EXPECT_TRUE(Vcl::UiDriver::Grab(form.get(), shots.ufile("form.png")));

  // A missing file changes nothing; a document without a name does nothing.
  form->SetCaption(u"kept");
  CFormDoc(form.get()).ReadAndApply(folder + u"/missing.txt");
  CDocument().ReadAndApply();
  CDocument().SetAndWrite(&filter);
  EXPECT_EQ(U8(form->Caption()), "kept");
}

TEST(PropObjects, NamesAreUniqueAndDifferencesNeedBothSides) {
  CObjects list;
  UTL::GAutoPtr<CObject> first(new CObject(u"A")), second(new CObject(u"A"));
  list.AddObject(first.get());
  list.AddObject(second.get());
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.Find(u"A"), first.get());
  EXPECT_EQ(list.Find(u"a"), nullptr);

  CDocument doc;
  CObject* made = doc.InsertNewObject(u"X");
  made->AddProperty(u"Left", u"1");
  EXPECT_EQ(doc.InsertNewObject(u"X"), made);
  EXPECT_EQ(doc.Objects->size(), 1u);

  CObjects mine, theirs, diff;
  for (CObjects* l : {&mine, &theirs}) {
    UTL::GAutoPtr<CObject> a(new CObject(u"A")), b(new CObject(u"B"));
    a->AddProperty(u"Left", u"1");
    b->AddProperty(u"Top", u"2");
    l->AddObject(a.get());
    l->AddObject(b.get());
  }
  mine.GetDifferenceOf(theirs, diff);
  EXPECT_TRUE(diff.empty());
  theirs.Find(u"B")->SetProperty(u"Top", u"3");
  theirs.Find(u"B")->AddProperty(u"New", u"x");
  UTL::GAutoPtr<CObject> only(new CObject(u"C"));
  theirs.AddObject(only.get());
  mine.GetDifferenceOf(theirs, diff);
  ASSERT_EQ(diff.size(), 1u);
  ASSERT_EQ(diff.Find(u"B")->Properties.size(), 1u);
  EXPECT_EQ(U8(diff.Find(u"B")->Properties.begin()->ToString()), "Top=3");
}

namespace {

// File: &Save (Ctrl+S), Recent > One; an unnamed item with Lost; Edit: Copy (Ctrl+C).
struct Menus {
  TForm form{nullptr};
  TMainMenu* menu = new TMainMenu(&form);

  TMenuItem* Item(TMenuItem* parent, const char16_t* name, const char16_t* caption, const char16_t* shortCut = u"") {
    auto* item = new TMenuItem(&form);
    item->SetName(name);
    item->SetCaption(caption);
    if (*shortCut) item->SetShortCut(Vcl::Menus::TextToShortCut(shortCut));
    parent->Add(item);
    return item;
  }

  Menus() {
    form.SetName(u"Form1");
    menu->SetName(u"MainMenu1");
    TMenuItem* file = Item(menu->Items(), u"MI_File", u"&File");
    Item(file, u"MI_Save", u"&Save", u"Ctrl+S");
    Item(Item(file, u"MI_Recent", u"&Recent"), u"MI_One", u"One");
    Item(Item(menu->Items(), u"", u"Unnamed"), u"MI_Lost", u"Lost");
    Item(Item(menu->Items(), u"MI_Edit", u"&Edit"), u"MI_Copy", u"&Copy", u"Ctrl+C");
  }
};

struct MenuTree : ::testing::Test {
  Menus tree;
  TMainMenu* menu = tree.menu;
};

const char* kMenuListing =
    "import configparser,sys\n"
    "p=configparser.RawConfigParser(delimiters=(\"=\",),strict=False)\n"
    "p.optionxform=str\n"
    "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
    "for s in p.sections()[1:]:\n"
    "  print(\"[\"+s+\"]\",\" \".join(k+\"=\"+v for k,v in p[s].items()))\n";

}  // namespace

TEST_F(MenuTree, KeyLayoutHoldsOneSectionPerLevelDepthFirst) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  QxTest::TempDir dir;
  CMenuDoc doc(menu);
  doc.SetAndWrite(dir.ufile("menu.txt"), nullptr);
  EXPECT_EQ(Python(kMenuListing, dir.file("menu.txt")),
            "[MAIN_MENU_ITEMS] MI_File=[\"&File\"] MI_Edit=[\"&Edit\"]\n"
            "[MI_File] MI_Save=[\"&Save\",\"Ctrl+S\"] MI_Recent=[\"&Recent\"]\n"
            "[MI_Recent] MI_One=[\"One\"]\n"
            "[MI_Edit] MI_Copy=[\"&Copy\",\"Ctrl+C\"]\n");
  // Collected again: the same chain, no duplicates.
  doc.SetAndWrite(dir.ufile("again.txt"), nullptr);
  EXPECT_EQ(Python(kMenuListing, dir.file("again.txt")), Python(kMenuListing, dir.file("menu.txt")));
}

TEST_F(MenuTree, RebuiltMenuTakesTheEditedTexts) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  QxTest::TempDir dir;
  const std::string file = dir.file("menu.txt");
  CMenuDoc(menu).SetAndWrite(U(file), nullptr);
  ASSERT_EQ(Python("import configparser,sys\n"
                   "p=configparser.RawConfigParser(delimiters=(\"=\",),strict=False)\n"
                   "p.optionxform=str\n"
                   "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
                   "p[\"MI_File\"][\"MI_Save\"]=\"[\\\"&Sichern\\\",\\\"-\\\"]\"\n"
                   "p[\"MI_Edit\"][\"MI_Copy\"]=\"[\\\"&Kopieren\\\",\\\"Strg+Q\\\"]\"\n"
                   "p[\"MI_Recent\"][\"MI_One\"]=\"[\\\"Eins\\\",\\\"Ctrl+1\\\"]\"\n"
                   "p[\"MAIN_MENU_ITEMS\"][\"MI_Edit\"]=\"[\\\"&Bearbeiten\\\"]\"\n"
                   "p.write(open(sys.argv[1],\"w\",encoding=\"utf-16\"))\n",
                   file),
            "");

  Menus rebuilt;
  TMenuItem* save = rebuilt.menu->Items()->Items(0)->Items(0);
  TMenuItem* one = rebuilt.menu->Items()->Items(0)->Items(1)->Items(0);
  TMenuItem* edit = rebuilt.menu->Items()->Items(2);
  TMenuItem* copy = edit->Items(0);
  edit->SetShortCut(Vcl::Menus::TextToShortCut(u"F4"));
  CMenuDoc doc(rebuilt.menu);
  doc.ReadAndApply(U(file));
  EXPECT_EQ(U8(save->Caption()), "&Sichern");
  EXPECT_EQ(save->ShortCut(), Vcl::Menus::TextToShortCut(u"Ctrl+S"));
  EXPECT_EQ(U8(copy->Caption()), "&Kopieren");
  EXPECT_EQ(copy->ShortCut(), Vcl::Menus::TextToShortCut(u"Ctrl+C"));
  EXPECT_EQ(U8(one->Caption()), "Eins");
  EXPECT_EQ(one->ShortCut(), Vcl::Menus::TextToShortCut(u"Ctrl+1"));
  EXPECT_EQ(U8(edit->Caption()), "&Bearbeiten");
  EXPECT_EQ(edit->ShortCut(), 0) << "a caption alone clears the short-cut";
  EXPECT_EQ(U8(rebuilt.menu->Items()->Items(1)->Caption()), "Unnamed");

  // A document with fewer objects than top-level items still reaches the last item.
  CMenuDoc few(rebuilt.menu);
  few.InsertNewObject(u"MI_Edit")->AddProperty(u"Caption", u"Last");
  few.Apply();
  EXPECT_EQ(U8(edit->Caption()), "Last");
}
