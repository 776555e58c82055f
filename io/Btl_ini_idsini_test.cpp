/*
 * Checks the id texts on three kinds of source: the shipped text files installed in a temporary
 * tree, small files the tests write themselves, and a class that answers from a switch. The
 * fixture's Install has to run before Open, because Open builds the file name from the language
 * that Install stores. The tests of boxes and inputs queue their answers in a scripted driver and
 * then read back what it logged. The comma text test loads the static text repository, selects a
 * section and unloads it at the end.
 */
#include "io/Btl_ini_idsini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "io/Btl_ini_iniimp.h"
#include "io/Btl_ini_language.h"
#include "system/Btl_pathnames.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace BTL;

// The shipped id texts installed in a temporary installation; the language from the user's
// Language.ini as the product reads it.
class IdTexts : public ::testing::Test {
 protected:
  void Install(const std::string& language) {
    // Both languages are installed whichever one is asked for, so only the stored setting decides
    // which file Open picks: "en" leads to Library_en.ids.
    for (const char* lang : {"de", "en"}) {
      std::string name = std::string("Library_") + lang + ".ids";
      tree.Write("Suite/ProgramData/IDS/" + name, QxTest::ReadBytes(QxTest::SourceRoot() + "/data/ids/" + name));
    }
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=" + language + "\r\n");
  }
  // The text file of the user's language.
  AIDSIni* Open() {
    UnicodeString file = GetProgramIDSPath() + u"Library_" + ReadLanguage(u"") + u".ids";
    // The cast selects the const char* constructor; a bare nullptr would fit the WideChar one
    // equally well and not compile. The reset deletes the object of an earlier Open, so references
    // taken from that one end here.
    ini.reset(new CIDSIniFile(file, u"IDS", static_cast<const char*>(nullptr)));
    return ini.get();
  }
  // Declared before ini, so the settings object is destroyed before the tree that holds its file.
  QxTest::InstallTree tree;
  std::unique_ptr<AIDSIni> ini;
};

TEST_F(IdTexts, GermanTexts) {
  tree.MakeDir("Suite/ProgramData");
  Install("de");
  AIDSIni& t = *Open();
  EXPECT_EQ(t.GetString(300010001), u"Einstellungen");
  EXPECT_EQ(t.GetString(300010040), u"Prüfung abgeschlossen");
  EXPECT_EQ(t.GetString(300010003), u"Spalte 1\tSpalte 2");
  EXPECT_EQ(t.GetString(300010004), u"Ordner: C:\\Daten\\Prüfungen");
  EXPECT_EQ(t.GetString_VA(300010002, u"a.ini", 3), u"Die Datei \"a.ini\" wurde gespeichert.\nAnzahl der Einträge: 3");
  EXPECT_EQ(t.GetString_VA(300010020, 12), u"Die Prüfung von 12 Stromkreisen ist abgeschlossen.");
}

TEST_F(IdTexts, EnglishTextsMissingAndEmptyIds) {
  tree.MakeDir("Suite/ProgramData");
  Install("en");
  AIDSIni& t = *Open();
  EXPECT_EQ(t.GetString(300010040), u"Inspection finished");
  EXPECT_EQ(t.GetString_VA(300010021, 7, u"x=\"1"), u"Error in line 7: x=\"1");
  // Missing ids: empty, or the default (escape sequences applied to it too).
  EXPECT_TRUE(t.GetString(300019999).IsEmpty());
  EXPECT_FALSE(t.IDKeyExists(300019999));
  // The literal holds a backslash and a "t", not a tab; the tab in the result shows that the
  // default was decoded.
  EXPECT_EQ(t.GetStringDef(300019999, u"none\\tleft"), u"none\tleft");
  // A key present with an empty value is the empty text, not the default.
  EXPECT_TRUE(t.GetStringDef(300010005, u"default").IsEmpty());
  // Through the interface the same overrides answer.
  AID_Strings& s = t;
  EXPECT_EQ(s.GetString(300010001), u"Settings");
  EXPECT_EQ(s.GetStringDef(300019999, u"d"), u"d");
}

TEST_F(IdTexts, ArgumentsThatDoNotFitLeaveTheTextUnformatted) {
  tree.MakeDir("Suite/ProgramData");
  Install("en");
  AIDSIni& t = *Open();
  EXPECT_EQ(t.GetString_VA(300010021, u"seven", 7), u"Error in line %d: %s");  // types swapped
  EXPECT_EQ(t.GetString_VA(300010021, 7), u"Error in line %d: %s");           // one missing
  // This text has no placeholder, so the surplus argument leaves no trace in the result.
  EXPECT_EQ(t.GetString_VA(300010001, 7), u"Settings");
  UnicodeString long_(u"");
  for (int i = 0; i < 3000; ++i) long_ += u"x";
  // "Error in line " has 14 characters, "1" makes 15 and ": " makes 17; the 3000 of the argument
  // follow.
  EXPECT_EQ(t.GetString_VA(300010021, 1, long_).Length(), 17 + 3000);  // no fixed buffer
}

TEST(IdKeys, KeyFormatAndWrites) {
  QxTest::TempDir tmp;
  CIDSIniFile t(tmp.ufile("t.ids"), u"IDS", "00000");
  EXPECT_EQ(t.GetKey(42), u"00042");
  t.WriteIDString(42, u"line 1\nline 2\\end");
  // On disk the line break is a backslash and an "n", and the backslash is doubled, so the value
  // stays on one line of the file.
  EXPECT_TRUE(QxTest::ReadBytes(tmp.file("t.ids")).find("00042=line 1\\nline 2\\\\end") != std::string::npos);
  EXPECT_EQ(t.GetString(42), u"line 1\nline 2\\end");
  // A new format changes only the key that is looked up. The entry 00042 stays in the file, but id
  // 42 now asks for 000000042, which is not there yet.
  t.SetDefaultKeyFormat();
  EXPECT_EQ(t.GetKey(42), u"000000042");
  EXPECT_FALSE(t.IDKeyExists(42));
  EXPECT_TRUE(t.GetString(42).IsEmpty());
  EXPECT_EQ(t.GetKey(300010040), u"300010040");
  // The zeros of the format are a minimum width: ten digits are kept whole, and a minus sign comes
  // on top of the nine digits.
  EXPECT_EQ(t.GetKey(1234567890), u"1234567890");
  EXPECT_EQ(t.GetKey(-7), u"-000000007");
  CIDSIniFile w(tmp.ufile("t.ids"), u"IDS", static_cast<const WideChar*>(nullptr));
  EXPECT_EQ(w.getKeyFormat(), u"000000000");
  EXPECT_EQ(w.GetString(42), u"");
  // From here the section holds both 00042 and 000000042, and each object finds the one that its
  // own format names.
  w.WriteIDString(42, u"nine digits");
  EXPECT_EQ(w.GetString(42), u"nine digits");
  CIDSIniFile five(tmp.ufile("t.ids"), u"IDS", u"00000");
  EXPECT_EQ(five.GetString(42), u"line 1\nline 2\\end");
  // Another store: the same rules over a platform ini file.
  AIDSIni other(new CIniFileImp(tmp.ufile("t.ids")), "00000");
  // This constructor takes no section, so one must be set before the first lookup.
  other.setSection(u"IDS");
  EXPECT_EQ(other.GetString(42), u"line 1\nline 2\\end");
}

// A text source of its own: the base rule replaces any empty text by the default.
class Fixed : public AID_Strings {
 public:
  // Only the pure virtual method is overridden, so GetStringDef and all the helpers run in their
  // base form on these four texts.
  UnicodeString GetString(int id) override {
    switch (id) {
      case 1: return u"Text %s";
      case 2: return u"Caption";
      case 3: return u"Prompt";
      case 4: return u"Preset";
      default: return UnicodeString();
    }
  }
};

TEST(IdStrings, BoxesDialogsInputsAndExceptions) {
  Fixed f;
  EXPECT_EQ(f.GetStringDef(9, u"d"), u"d");
  Vcl::ScriptedUiDriver driver;
  Vcl::ScopedUiDriver scoped(&driver);
  Vcl::Forms::Application->SetTitle(u"Suite");
  // The log is checked by index below, so the order of these six calls matters.
  f.MessageBox1(1, 0x30);
  f.MessageBox2(1, 2, 0);
  f.MessageBox3(1, u"Given", 4);
  f.MessageBox1_VA(1, 0, u"one");
  f.MessageBox2_VA(1, 1, 0, u"two");  // the caption is not formatted
  f.MessageBox3_VA(1, u"Given", 0, 3);  // does not fit: unformatted
  const auto& log = driver.Log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].text, u"Text %s");
  EXPECT_EQ(log[0].caption, u"Suite");
  EXPECT_EQ(log[0].flags, 0x30);
  EXPECT_EQ(log[1].caption, u"Caption");
  EXPECT_EQ(log[2].caption, u"Given");
  EXPECT_EQ(log[3].text, u"Text one");
  EXPECT_EQ(log[4].text, u"Text two");
  EXPECT_EQ(log[4].caption, u"Text %s");
  EXPECT_EQ(log[5].text, u"Text %s");

  // Emptied so that the dialog's entry is the only one and sits at index 0.
  driver.ClearLog();
  driver.Push(mrYes);
  EXPECT_EQ(f.MessageDlg_VA(1, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 12, u"x"), mrYes);
  ASSERT_EQ(driver.Log().size(), 1u);
  EXPECT_EQ(driver.Log()[0].text, u"Text x");
  EXPECT_EQ(driver.Log()[0].helpContext, 12);

  driver.PushText(Vcl::kIDOK, u"typed");
  EXPECT_EQ(f.InputBox(2, 3, 4), u"typed");
  // Cancel differs between the two inputs: InputBox returns the default, while InputQuery returns
  // false and leaves the value empty, so "old" is lost.
  driver.Push(Vcl::kIDCANCEL);
  EXPECT_EQ(f.InputBox(2, 3, u"def"), u"def");
  UnicodeString value = u"old";
  driver.Push(Vcl::kIDCANCEL);
  EXPECT_FALSE(f.InputQuery(2, 3, value));
  EXPECT_TRUE(value.IsEmpty());
  driver.PushText(Vcl::kIDOK, u"new");
  EXPECT_TRUE(f.InputQuery(2, 3, value));
  EXPECT_EQ(value, u"new");
  EXPECT_EQ(driver.Log().back().caption, u"Caption");
  EXPECT_EQ(driver.Log().back().text, u"Prompt");

  try {
    f.ThrowMessage_VA(1, 77, u"thrown");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Text thrown");
    EXPECT_EQ(e.HelpContext, 77);
  }
  EXPECT_THROW(f.ThrowMessage(2, 0), Exception);
}

// Comma texts come from the host's text repository, by the id written in decimal.
TEST(IdStrings, CommaTextsFromTheRepository) {
  QxTest::TempDir tmp;
  std::filesystem::create_directories(tmp.file("de"));
  // The file lies in a folder named after the language that Load gets as its second argument.
  QxTest::WriteBytes(tmp.file("de/t.ids"),
                     "[ids_T]\n1=[a,b]\n2=[]\n3=[a\n4=[\n5=a]\n6=[rot,\"hell blau\",grün]\n7=[ 12 , x ]\n");
  ASSERT_TRUE(TVR_IDS::Load(UnicodeString(System::UTF8String(tmp.path().c_str())), u"de"));
  // GetCommaText passes nothing but an id, so the section must be selected beforehand.
  I18N_SetSect(u"ids_T");
  Fixed f;
  struct Case {
    int id;
    const char16_t* text;
  } cases[] = {{1, u"a,b"}, {2, u""}, {3, u"[a"}, {4, u"["}, {5, u"a]"}};
  // Brackets go only as a pair: "[]" becomes empty, while "[a", "[" and "a]" keep theirs.
  for (const Case& c : cases) EXPECT_EQ(f.GetCommaText(c.id), c.text) << c.id;
  TStringList list;
  f.GetStrings(6, &list);
  ASSERT_EQ(list.Count(), 3);
  // The quotation marks keep the blank from splitting this item in two.
  EXPECT_EQ(list[1], u"hell blau");
  // The list still holds three items from the call above. Three texts meet two values, so two
  // items remain: " 12 " is trimmed to 12, and "x" is no integer and gives 0.
  f.GetStringsEx(6, 7, &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], u"rot");
  // The object pointer carries the number itself and is no address, so it is cast back and must
  // not be dereferenced.
  EXPECT_EQ(reinterpret_cast<intptr_t>(list.Objects(0)), 12);
  EXPECT_EQ(reinterpret_cast<intptr_t>(list.Objects(1)), 0);
  // The repository is static and would otherwise keep these texts for the tests that run later in
  // the same process.
  TVR_IDS::Unload();
}

}  // namespace
