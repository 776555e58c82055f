// What the add-in utilities rely on of the library's strings, folders, version records,
// shell texts, form creators and boxes.
#include <gmock/gmock.h>

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ini_language.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_pathnames.h"
#include "system/Btl_versioninfo.h"
#include "system/win/Win_shell.h"
#include "testsupport/InstallTree.h"
#include "ui/draw/Btl_msgbox.h"
#include "ui/forms/Btl_formcreators.h"

namespace {

using System::UnicodeString;
using ::testing::StartsWith;

std::string Text(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

TEST(UtilityServices, StringsAndLists) {
  EXPECT_EQ(Text(BTL::CharReplace(u"C:\\a\\b c", u'\\', u'/')), "C:/a/b c");
  // Each blank is replaced on its own, so two in a row give "%20" twice.
  EXPECT_EQ(Text(BTL::ExchangeAll(u"a b  c", u" ", u"%20")), "a%20b%20%20c");
  EXPECT_EQ(Text(BTL::ExchangeAll(u"aa", u"a", u"aa")), "aaaa");  // no rescanning
  // Comma and blank both separate, and quotes keep "two three" together. The leading comma yields
  // an empty first entry, which makes four in all.
  BTL::CStringList list(UnicodeString(u",one \"two three\",four"));
  ASSERT_EQ(list.getCount(), 4);
  EXPECT_EQ(Text(list[0]), "");
  EXPECT_EQ(Text(list[1]), "one");
  EXPECT_EQ(Text(list[2]), "two three");
  EXPECT_EQ(Text(list[3]), "four");
  list.Add(u"five");
  EXPECT_EQ(list.getCount(), 5);
  EXPECT_EQ(Text(list[4]), "five");
}

TEST(UtilityServices, FoldersOfTheUserDataEndWithTheDelimiterAndExist) {
  QxTest::InstallTree tree;
  tree.MakeDir("Suite/ProgramData");
  struct Case {
    UnicodeString (*folder)();
    const char* below;
  } cases[] = {{&BTL::GetUserIniPath, "/UserData/Ini/"},
               {&BTL::GetLogPath, "/UserData/Log/"},
               {&BTL::GetTempPathW, "/UserData/Temp/"},
               {&BTL::GetProgramIDSPath, "/ProgramData/IDS/"}};
  for (const Case& c : cases) {
    UnicodeString folder = c.folder();
    EXPECT_EQ(Text(folder), tree.root() + c.below);
    // Tests whether the path starts with the user data folder. The program folder is compared by
    // name only and need not exist.
    if (std::string(c.below).rfind("/UserData/", 0) == 0) {
      EXPECT_TRUE(System::Sysutils::DirectoryExists(folder)) << c.below;
    }
  }
  // No Language.ini: "de".
  EXPECT_EQ(Text(BTL::ReadLanguage(BTL::GetUserIniPath() + u"Language.ini")), "de");
}

TEST(UtilityServices, VersionRecordOfAFileWithoutOne) {
  QxTest::TempDir temp;
  // The file exists but is no library, so the reader must answer false and not raise an exception.
  QxTest::WriteBytes(temp.file("plain.so"), "not an ELF file");
  BTL::CVersionInfo info;
  EXPECT_FALSE(BTL::ReadVersionInfo(temp.ufile("plain.so"), info));
}

TEST(UtilityServices, ShellErrorTexts) {
  // ShellExecute reports success with a value above 32, so 42 gives no text, while 2 and 31 are
  // errors. Without a file name the colon and the name are left out of the first line.
  EXPECT_EQ(Text(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(42), u"x.chm")), "");
  EXPECT_THAT(Text(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(2), u"x.chm")), StartsWith("ShellExecute: x.chm\n\n"));
  EXPECT_THAT(Text(WIN::ShellErrorMessage(reinterpret_cast<HINSTANCE>(31), u"")), StartsWith("ShellExecute\n\n"));
}

class TDLG_Probe : public Vcl::Forms::TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Probe, Vcl::Forms::TForm, "TDLG_Probe")
 public:
  explicit TDLG_Probe(System::Classes::TComponent* owner) : TForm(owner) { ++Made; }
  // Counts constructions, so the test can tell a form that was kept from one that was built again.
  // It is never reset, so another test that builds this form would upset the comparison with 1.
  static inline int Made = 0;
};

TEST(UtilityServices, FormCreatorsAndBoxes) {
  // A set place is left alone; an owned form is freed and the place cleared.
  TDLG_Probe* place = nullptr;
  {
    // The creator works on the caller's pointer itself and not on a copy. The inner block ends its
    // life before the pointer is checked for null.
    BTL::GAuto_FormCreator<TDLG_Probe> creator(place, true, true);
    creator.CreateForm();
    TDLG_Probe* first = place;
    creator.CreateForm();
    EXPECT_EQ(place, first);
    EXPECT_EQ(TDLG_Probe::Made, 1);
  }
  EXPECT_EQ(place, nullptr);
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped(&ui);
  // The answer is queued before the box is opened, because the call returns only once it has one.
  // The log then shows what the box would have displayed.
  ui.Push(IDNO);
  EXPECT_EQ(BTL::MessageBoxW(u"text", u"caption", MB_YESNO), IDNO);
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_EQ(Text(ui.Log()[0].caption), "caption");
  EXPECT_EQ(Text(ui.Log()[0].text), "text");
}

}  // namespace
