#include "io/Btl_ini_applicationini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "system/Btl_pathnames.h"
#include "system/win/Win_error.h"
#include "testsupport/InstallTree.h"

namespace {

using BTL::CApplicationIni;

class ApplicationIni : public ::testing::Test {
 protected:
  void SetUp() override { tree.MakeDir("Suite/ProgramData/Product"); }
  void WriteIni(const std::string& lines) {
    tree.Write("Suite/ProgramData/Product/Application.ini", "[Application]\r\n" + lines);
  }
  QxTest::InstallTree tree;
};

TEST_F(ApplicationIni, WithoutTheFileEverythingIsDefault) {
  CApplicationIni ini;
  for (const UnicodeString* text :
       {&ini.KernelName, &ini.Vendor, &ini.VendorEx, &ini.VendorURL, &ini.AppName, &ini.AppName_VerNo,
        &ini.AppFileName, &ini.AppAttributes, &ini.Title, &ini.IconFile, &ini.DefaultDBFile, &ini.UserDataPath,
        &ini.UserDataSubPath, &ini.HomePageURL, &ini.NewsURL, &ini.ForumURL, &ini.SupportURL, &ini.Extra,
        &ini.ExtraURL, &ini.AutoURL, &ini.ChangeInfoURL, &ini.ExternalAppInstallPath, &ini.ExternalAppExe,
        &ini.ExternalAppParams, &ini.ExternalAppCaption})
    EXPECT_TRUE(text->IsEmpty()) << text->ToUtf8();
  EXPECT_EQ(ini.IB_ErrorHelpFile, u"IB_Error.chm");
  EXPECT_EQ(ini.RemoteControlExe, u"TeamViewerQS.exe");
  EXPECT_EQ(ini.RemoteControlCaption, u"TeamViewer");
  EXPECT_EQ(ini.MainFormOnTaskBar, -1);
  EXPECT_EQ(ini.VendorNo, 0);
  EXPECT_EQ(ini.UserDataLocation, 0);
  EXPECT_EQ(ini.HelpFile, u"Hilfe_de/HTML/Help_de.html");
  EXPECT_EQ(ini.getHelpFileEx(), tree.U("Bin/Help/Hilfe_de/HTML/Help_de.html"));
  EXPECT_EQ(ini.getIB_ErrorHelpFile(), tree.U("Bin/Help/IB_Error.chm"));
}

TEST_F(ApplicationIni, ValuesOfTheFile) {
  WriteIni(
      "KernelName=Kern\r\nVendorNo=12\r\nVendor=V\r\nAppVersion=800\r\nAppName=Suite Pro\r\nTitle=Suite Title\r\n"
      "MainFormOnTaskBar=0\r\nIB_ErrorHelpFile=\r\nDefaultDBFile=db/main.fdb\r\nUserDataLocation=1C\r\n"
      "HomePageURL=https://example.org\r\nExtra=More\r\nExtraURL=https://example.org/more\r\n"
      "RemoteControlExe=remote\r\nExternalAppExe=/opt/tool dir/tool\r\nExternalAppParams=-x\r\n"
      "ExternalAppCaption=Tool\r\n");
  CApplicationIni ini;
  EXPECT_EQ(ini.KernelName, u"Kern");
  EXPECT_EQ(ini.VendorNo, 12);
  EXPECT_EQ(ini.AppVersion, 800);
  EXPECT_EQ(ini.getAppName(), u"Suite Pro");
  EXPECT_EQ(ini.getTitle(), u"Suite Title");
  EXPECT_EQ(ini.MainFormOnTaskBar, 0);
  EXPECT_EQ(ini.UserDataLocation, 28);  // hexadecimal
  EXPECT_EQ(ini.HomePageURL, u"https://example.org");
  EXPECT_EQ(ini.ExtraURL, u"https://example.org/more");
  EXPECT_EQ(ini.RemoteControlExe, u"remote");
  EXPECT_EQ(ini.RemoteControlCaption, u"TeamViewer");
  EXPECT_EQ(ini.ExternalAppInstallPath, u"/opt/tool dir/");  // the program's folder
  EXPECT_EQ(ini.ExternalAppCaption, u"Tool");
  EXPECT_TRUE(ini.getIB_ErrorHelpFile().IsEmpty());
  EXPECT_EQ(ini.getDefaultDBFileEx(), tree.U("UserData/DB/db/main.fdb"));
}

TEST_F(ApplicationIni, UserDataLocationThatIsNoNumberGivesTheDefault) {
  WriteIni("UserDataLocation=zz\r\n");
  EXPECT_EQ(CApplicationIni().UserDataLocation, 0);
}

TEST_F(ApplicationIni, HelpFileOfTheUsersLanguage) {
  tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  tree.Write("Suite/Bin/Help/en/manual.html", "x");
  tree.Write("Suite/Bin/Help/Sub/guide_en.html", "x");
  WriteIni("HelpFile_en=en/manual.html\r\nHelpFile_de=de/manual.html\r\nGuide_en=Sub/guide_en.html\r\n"
           "Missing_en=nothing.html\r\n");
  CApplicationIni ini;
  EXPECT_EQ(ini.GetHelpLanguage(), u"en");
  EXPECT_EQ(ini.HelpFile, u"en/manual.html");
  EXPECT_EQ(ini.GetHelpFile(u"", u"Guide"), tree.U("Bin/Help/Sub/guide_en.html"));
  EXPECT_EQ(ini.GetHelpFile(u"Sub", u"Missing"), tree.U("Bin/Help/Sub/Hilfe_en/HTML/Help_en.html"));
  EXPECT_EQ(ini.GetHelpFile(u"", u""), tree.U("Bin/Help/Hilfe_en/HTML/Help_en.html"));
}

TEST_F(ApplicationIni, HelpFileThatDoesNotExistFallsBack) {
  WriteIni("HelpFile_de=de/missing.html\r\n");
  CApplicationIni ini;
  EXPECT_EQ(ini.HelpFile, u"Hilfe_de/HTML/Help_de.html");
  EXPECT_EQ(ini.GetHelpFile(u"Sub", u""), tree.U("Bin/Help/Sub/Hilfe_de/HTML/Help_de.html"));
}

TEST_F(ApplicationIni, LanguageIniBelowTheConfiguredUserDataFolder) {
  tree.Write("Data/Ini/Language.ini", "[MAIN]\r\nLanguage=fr\r\n");
  WriteIni("UserDataPath=" + tree.tmp().file("Data") + "\r\n");
  EXPECT_EQ(CApplicationIni().GetHelpLanguage(), u"fr");
  // The same file as the folder services give.
  EXPECT_EQ(BTL::GetUserIniPath(), QxTest::InstallTree::Unicode(tree.tmp().file("Data/Ini/")));
}

TEST_F(ApplicationIni, ProcessWideObject) {
  WriteIni("AppName=First\r\n");
  const CApplicationIni& first = CApplicationIni::Get();
  EXPECT_EQ(first.getAppName(), u"First");
  WriteIni("AppName=Second\r\n");
  EXPECT_EQ(&CApplicationIni::Get(), &first);  // read once
  CApplicationIni other;
  CApplicationIni::Set(&other);
  EXPECT_EQ(&CApplicationIni::Get(), &other);
  EXPECT_EQ(CApplicationIni::Get().getAppName(), u"Second");
  CApplicationIni::Set(nullptr);
  EXPECT_EQ(&CApplicationIni::Get(), &first);
}

TEST_F(ApplicationIni, AssignToTheApplication) {
  WriteIni("Title=Suite Title\r\nMainFormOnTaskBar=2\r\n");
  Vcl::Forms::Application->SetMainFormOnTaskBar(false);
  CApplicationIni ini;
  ini.AssignToCurrApplication();
  EXPECT_EQ(Vcl::Forms::Application->Title(), u"Suite Title");
  EXPECT_EQ(Vcl::Forms::Application->HelpFile(), ini.getHelpFileEx());
  EXPECT_TRUE(Vcl::Forms::Application->MainFormOnTaskBar());
  ini.MainFormOnTaskBar = -1;
  Vcl::Forms::Application->SetMainFormOnTaskBar(false);
  ini.AssignToCurrApplication();
  EXPECT_FALSE(Vcl::Forms::Application->MainFormOnTaskBar());  // -1 leaves it
}

// The external program: a script in a folder with a blank that writes its arguments into a fifo.
class ExternalApp : public ApplicationIni {
 protected:
  void SetUp() override {
    ApplicationIni::SetUp();
    fifo = tree.tmp().file("out");
    tree.Write("tool dir/tool", "#!/bin/sh\nprintf '[%s]' \"$@\" > " + fifo + "\n");
    ::chmod(tree.tmp().file("tool dir/tool").c_str(), 0755);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  std::string ReadFifo() {
    int fd = ::open(fifo.c_str(), O_RDONLY);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    ::close(fd);
    return out;
  }
  std::string fifo;
};

TEST_F(ExternalApp, ProgramAloneAndWithParameters) {
  CApplicationIni ini;
  ini.ExternalAppExe = QxTest::InstallTree::Unicode(tree.tmp().file("tool dir/tool"));
  ini.OpenExternalApp();
  EXPECT_EQ(ReadFifo(), "[]");
  ini.ExternalAppParams = u"-a \"b c\" $(id);x";
  ini.OpenExternalApp();
  EXPECT_EQ(ReadFifo(), "[-a][b c][$(id);x]");
}

TEST_F(ExternalApp, ParametersWithoutProgramDoNothingAMissingProgramThrows) {
  CApplicationIni ini;
  ini.ExternalAppParams = u"-a";
  EXPECT_NO_THROW(ini.OpenExternalApp());
  ini.ExternalAppExe = QxTest::InstallTree::Unicode(tree.tmp().file("tool dir/missing"));
  EXPECT_THROW(ini.OpenExternalApp(), WIN::XLastError);
}

}  // namespace
