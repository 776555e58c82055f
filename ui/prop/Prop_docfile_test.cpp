#include "ui/prop/Prop_docfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"
#include "ui/prop/Prop_document.h"

using namespace PROP;
using QxTest::TempDir;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Runs a python script with the file as its argument; its output, or "ERROR".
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

// Sections and keys in file order, as configparser sees them ("[S]" lines and keys).
const char* kListing =
    "import configparser,sys\n"
    "p=configparser.RawConfigParser(delimiters=(\"=\",),strict=False)\n"
    "p.optionxform=str\n"
    "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
    "for s in p.sections():\n"
    "  print(\"[\"+s+\"]\",\" \".join(p[s].keys()))\n";

CObject* Add(CDocument& doc, const char16_t* name) { return doc.InsertNewObject(name); }

}  // namespace

TEST(PropSectionFile, NewFileIsUtf16WithInfoFirstAndObjectsInOrdinalOrder) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  TempDir dir;
  const std::string file = dir.file("doc.txt");
  CDocument doc;
  Add(doc, u"B")->AddProperty(u"Left", u"1");
  Add(doc, u"a")->AddProperty(u"Empty", u"");
  Add(doc, u"C")->AddProperty(u"Caption", u"\u041f\u0440\u0438\u0432\u0435\u0442");
  doc.SaveToFile(UnicodeString(System::CodePage::Utf8ToUtf16(file)));

  const std::string bytes = QxTest::ReadBytes(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Python(kListing, file),
            "[__INFO__] CreationDateTime CreationAuthor.. ChangeDate...... ChangeAuthor.... Translation.....\n"
            "[B] Left\n[C] Caption\n[a] Empty\n");
  EXPECT_EQ(Python("import configparser,sys\n"
                   "p=configparser.RawConfigParser(delimiters=(\"=\",))\n"
                   "p.optionxform=str\n"
                   "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
                   "print(p[\"__INFO__\"][\"Translation.....\"],repr(p[\"a\"][\"Empty\"]),p[\"C\"][\"Caption\"])\n",
                   file),
            "? '' \u041f\u0440\u0438\u0432\u0435\u0442\n");

  // A rewrite changes only the two change keys; a section of an object gone stays, a
  // rewritten one moves to the end.
  const auto info = [&] {
    return Python("import configparser,sys\n"
                  "p=configparser.RawConfigParser(delimiters=(\"=\",))\n"
                  "p.optionxform=str\n"
                  "p.read_file(open(sys.argv[1],encoding=\"utf-16\"))\n"
                  "i=p[\"__INFO__\"]\n"
                  "print(i[\"CreationDateTime\"],i[\"CreationAuthor..\"],i[\"Translation.....\"],len(i))\n",
                  file);
  };
  const std::string before = info();
  CDocument second;
  Add(second, u"C")->AddProperty(u"Caption", u"new");
  second.SaveToFile(UnicodeString(System::CodePage::Utf8ToUtf16(file)));
  EXPECT_EQ(info(), before);
  EXPECT_EQ(Python(kListing, file),
            "[__INFO__] CreationDateTime CreationAuthor.. ChangeDate...... ChangeAuthor.... Translation.....\n"
            "[B] Left\n[a] Empty\n[C] Caption\n");
}

TEST(PropSectionFile, ValuesComeBackUnchanged) {
  TempDir dir;
  const UnicodeString file = dir.ufile("doc.txt");
  const char16_t* values[] = {u" x ", u"\"q\"", u"'q'", u"\"open", u"a \"b\" c", u"", u"[1,2]", u"tab\t"};
  CDocument doc;
  CObject* object = Add(doc, u"Obj");
  for (int i = 0; i < int(std::size(values)); ++i) object->AddProperty(u"K" + UnicodeString(i), values[i]);
  doc.SaveToFile(file);

  CDocument back;
  back.LoadFromFile(file);
  ASSERT_EQ(back.Objects->size(), 1u);
  CObject* read = back.Objects->Find(u"Obj");
  ASSERT_NE(read, nullptr);
  for (int i = 0; i < int(std::size(values)); ++i) {
    UnicodeString v;
    ASSERT_TRUE(read->GetValue(u"K" + UnicodeString(i), v)) << i;
    EXPECT_EQ(U8(v), U8(values[i])) << i;
  }
  // Reading again replaces the values instead of adding copies.
  back.LoadFromFile(file);
  EXPECT_EQ(back.Objects->Find(u"Obj")->Properties.size(), std::size(values));
}

TEST(PropSectionFile, AnsiFileStaysAnsiAndInfoSectionIsSkipped) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  TempDir dir;
  const std::string file = dir.file("old.txt");
  ASSERT_EQ(Python("import sys\n"
                   "open(sys.argv[1],\"w\",encoding=\"cp1252\",newline=\"\\r\\n\").write("
                   "\"[__INFO__]\\nCreationDateTime=x\\n[__info]\\nA=1\\n[Form1]\\nCaption=Caf\\u00e9\\n\")\n",
                   file),
            "");
  CDocument doc;
  doc.LoadFromFile(UnicodeString(System::CodePage::Utf8ToUtf16(file)));
  ASSERT_EQ(doc.Objects->size(), 2u);
  UnicodeString caption;
  ASSERT_TRUE(doc.Objects->Find(u"Form1")->GetValue(u"Caption", caption));
  EXPECT_EQ(U8(caption), "Caf\u00e9");
  EXPECT_NE(doc.Objects->Find(u"__info"), nullptr);

  doc.Objects->Find(u"Form1")->SetProperty(u"Caption", u"Cr\u00e8me");
  doc.SaveToFile(UnicodeString(System::CodePage::Utf8ToUtf16(file)));
  const std::string bytes = QxTest::ReadBytes(file);
  EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");
  EXPECT_NE(bytes.find("Caption=Cr\xE8me"), std::string::npos);
  EXPECT_NE(bytes.find("ChangeAuthor....="), std::string::npos);
  EXPECT_EQ(bytes.find("Translation....."), std::string::npos);
}

TEST(PropSectionFile, MissingFolderRaisesAndMissingFileReadsNothing) {
  TempDir dir;
  CDocument doc;
  Add(doc, u"A")->AddProperty(u"Left", u"1");
  EXPECT_THROW(doc.SaveToFile(dir.ufile("none/doc.txt")), System::Sysutils::Exception);
  doc.LoadFromFile(dir.ufile("missing.txt"));
  EXPECT_EQ(doc.Objects->size(), 1u);
}

TEST(PropKeyFile, BracketsAreStrippedOnlyWhenBothArePresent) {
  if (!QxTest::HaveConfigParser()) GTEST_SKIP() << "python3 configparser missing";
  TempDir dir;
  const std::string file = dir.file("menu.txt");
  ASSERT_EQ(Python("import sys\n"
                   "open(sys.argv[1],\"w\",encoding=\"utf-16\").write("
                   "\"[M]\\nA=[\\\"&Save\\\",\\\"Ctrl+S\\\"]\\nB=&Open\\nC=[\\nD=Caption(x)\\n\")\n",
                   file),
            "");
  CMenuDoc doc(u"M");
  CKeyFormatIniFile(&doc, UnicodeString(System::CodePage::Utf8ToUtf16(file)), u"M").Read();
  ASSERT_EQ(doc.Objects->size(), 4u);
  const auto item = [&](const char16_t* name) { return static_cast<CMenuItem*>(doc.Objects->Find(name)); };
  EXPECT_EQ(U8(item(u"A")->Caption + u"|" + item(u"A")->ShortCut), "&Save|Ctrl+S");
  EXPECT_EQ(U8(item(u"B")->Caption + u"|" + item(u"B")->ShortCut), "&Open|");
  EXPECT_EQ(U8(item(u"C")->Caption), "[");
  EXPECT_EQ(U8(item(u"D")->Caption), "Caption(x)");
}

TEST(PropKeyFile, QuotesAndCommasInCaptionsSurviveTheFile) {
  TempDir dir;
  const UnicodeString file = dir.ufile("menu.txt");
  CMenuDoc doc(u"MI_File");
  auto* item = static_cast<CMenuItem*>(doc.InsertNewObject(u"MI_Say"));
  item->Caption = u"Say \"hi\", then go ";
  item->ShortCut = u"Shift+F2";
  static_cast<CMenuItem*>(doc.InsertNewObject(u"MI_Plain"))->Caption = u"Plain";
  CKeyFormatIniFile(&doc, file, u"MI_File").Write();

  CMenuDoc back(u"MI_File");
  CKeyFormatIniFile(&back, file, u"MI_File").Read();
  ASSERT_EQ(back.Objects->size(), 2u);
  auto* read = static_cast<CMenuItem*>(back.Objects->Find(u"MI_Say"));
  EXPECT_EQ(U8(read->Caption), "Say \"hi\", then go ");
  EXPECT_EQ(U8(read->ShortCut), "Shift+F2");
  EXPECT_EQ(U8(static_cast<CMenuItem*>(back.Objects->Find(u"MI_Plain"))->Caption), "Plain");
}
