#include "ui/forms/Btl_splashdlg.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/textrepo/TextRepo.h"
#include "testsupport/InstallTree.h"
#include "testsupport/PictureSamples.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressdlg.h"

extern char** environ;

namespace {

using Vcl::UiDriver;

const std::string kProduct = "Suite/ProgramData/Product/";

// A 24-bit BMP made by python3 (not by our code).
bool WriteBmp(const std::string& file, int width, int height) {
  const std::string script =
      "import struct,sys\n"
      "w,h=int(sys.argv[2]),int(sys.argv[3])\n"
      "row=bytes([40,120,200])*w\n"
      "row+=bytes((4-len(row)%4)%4)\n"
      "data=row*h\n"
      "head=struct.pack('<2sIHHI',b'BM',54+len(data),0,0,54)\n"
      "info=struct.pack('<IiiHHIIiiII',40,w,h,1,24,0,len(data),2835,2835,0,0)\n"
      "open(sys.argv[1],'wb').write(head+info+data)\n";
  const std::string command =
      "python3 -c \"" + script + "\" '" + file + "' " + std::to_string(width) + " " + std::to_string(height);
  return std::system(command.c_str()) == 0;
}

class Splash : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDir(kProduct);
    Application->SetTitle(u"Prüfstand");
  }
  void TearDown() override {
    gSplashDLG.Free();
    TProgressDLG::SetTop(0);
    _gBottomBuf = 0;
  }
  void Write(const std::string& name, const std::string& text) { tree_.Write(kProduct + name, text); }
  std::string Path(const std::string& name) const { return tree_.tmp().file(kProduct + name); }
  TSplashDLG* Dialog() {
    gSplashDLG.CreateForm();
    return SplashDLG;
  }

  QxTest::InstallTree tree_;
  Vcl::ScriptedUiDriver driver_;
  Vcl::ScopedUiDriver scope_{&driver_};
};

TEST_F(Splash, SizeFromWhatTheProductFolderHolds) {
  TSplashDLG* dlg = Dialog();
  // Nothing there: only the width of the defaults; the about box adds its bottom row.
  dlg->ShowSplash();
  EXPECT_EQ(dlg->Width(), 500);
  EXPECT_EQ(dlg->Height(), 0);
  EXPECT_TRUE(dlg->Visible());
  dlg->HideSplash();
  driver_.OnModal(u"SplashDLG", [](Vcl::Forms::TCustomForm* f) { UiDriver::PressKey(f, VK_ESCAPE); });
  dlg->Execute();
  EXPECT_EQ(dlg->Width(), 500);
  EXPECT_EQ(dlg->Height(), 41);
  EXPECT_FALSE(FileExists(QxTest::InstallTree::Unicode(Path("Splash.ini"))));

  ASSERT_TRUE(WriteBmp(Path("Splash.bmp"), 400, 200));
  Write("Splash.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\qc\\f0 Version for %s\\par %3:s\\par}");
  Write("Splash.ini",
        "[Splash]\r\nHttpProducer=www.example.com\r\nHttpVendor=vendor.example.com\r\nColor=C0FFEE\r\n");
  driver_.OnModal(u"SplashDLG", [&](Vcl::Forms::TCustomForm* f) {
    auto* d = static_cast<TSplashDLG*>(f);
    EXPECT_TRUE(d->fImage->Visible());
    EXPECT_EQ(d->fRtf->BoundsRect(), TRect(0, 200, 400, 282));
    EXPECT_EQ(d->fRtf->Lines()->Strings(0), u"Version for Prüfstand");
    EXPECT_EQ(d->fBtn_Ok->Left(), 163);  // centred
    EXPECT_EQ(d->fL_HttpProducer->Left() + d->fL_HttpProducer->Width(), 163 - 37);
    EXPECT_EQ(d->fL_HttpVendor->Left(), 163 + 75 + 37);
    EXPECT_EQ(d->Color(), TColor(0xC0FFEE));
    EXPECT_TRUE(UiDriver::Grab(f, tree_.tmp().ufile("about.png")));
    UiDriver::Click(UiDriver::Find(f, u"SplashDLG.fBtn_Ok"));
  });
  dlg->Execute();
  EXPECT_EQ(dlg->Width(), 400);
  EXPECT_EQ(dlg->Height(), 323);
  EXPECT_FALSE(dlg->fImage->Visible());  // the picture goes when the window is done
  EXPECT_NE(QxTest::FileDescription(tree_.tmp().file("about.png")).find("PNG image data, 400 x 323"),
            std::string::npos)
      << QxTest::FileDescription(tree_.tmp().file("about.png"));
}

// "Mmm dd yyyy" as the compiler writes its date (the day blank-padded).
bool IsBuildDate(const std::string& s) {
  if (s.size() != 11 || s[3] != ' ' || s[6] != ' ') return false;
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!upper(s[0]) || !lower(s[1]) || !lower(s[2])) return false;
  if (!(s[4] == ' ' || (s[4] >= '0' && s[4] <= '3')) || !digit(s[5])) return false;
  return digit(s[7]) && digit(s[8]) && digit(s[9]) && digit(s[10]);
}

TEST_F(Splash, LabelTakesOnlyTheFourStringArguments) {
  ASSERT_TRUE(WriteBmp(Path("Splash.bmp"), 300, 100));
  struct Case {
    const char* label;
    const char* shown;  // null: the build date, "Mmm dd yyyy"
  } cases[] = {
      {"%s", "Prüfstand"},
      {"%2:s", nullptr},
      {"%0:s, %s", "Prüfstand, "},  // after index 0 comes 1 (empty)
      {"[%-12s]", "[Prüfstand   ]"},
      {"[%12.3s]", "[         Prü]"},
      {"100%", "100%"},
      {"%d of %s", "%d of Prüfstand"},
      {"%4:s %x %%", "%4:s %x %"},
      {"Line 1\\nLine 2", "Line 1\nLine 2"},  // escape sequences of the ini
  };
  TSplashDLG* dlg = Dialog();
  for (const auto& c : cases) {
    AnsiString ini = AnsiString("[Splash]\r\nLabel=") + AnsiString(c.label) + "\r\nLabelTop=20\r\n";
    Write("Splash.ini", std::string(ini.c_str()));
    dlg->ShowSplash();
    const std::string shown = dlg->fLabel->Caption().ToUtf8();
    if (c.shown)
      EXPECT_EQ(shown, c.shown) << c.label;
    else
      EXPECT_TRUE(IsBuildDate(shown)) << c.label << " -> " << shown;
    dlg->HideSplash();
  }
  // The label is centred on the picture unless the ini says otherwise.
  EXPECT_EQ(dlg->fLabel->Width(), 300);
  EXPECT_EQ(dlg->fLabel->Left(), 0);
  EXPECT_EQ(dlg->fLabel->Top(), 20);
}

TEST_F(Splash, AnimationOnlyWithItsSectionAndFile) {
  TSplashDLG* dlg = Dialog();
  dlg->fAnimate->SetVisible(true);
  dlg->fAnimate->SetActive(true);
  dlg->ShowSplash();
  EXPECT_FALSE(dlg->fAnimate->Visible());
  EXPECT_FALSE(dlg->fAnimate->Active());
  dlg->HideSplash();
  Write("Splash.ini", "[Animate]\r\nFileName=Run.avi\r\nColor=FF0000\r\nVisible=1\r\nActive=1\r\nWidth=64\r\n");
  dlg->ShowSplash();
  EXPECT_FALSE(dlg->fAnimate->Visible());  // no file: nothing applied
  dlg->HideSplash();
  Write("Run.avi", "RIFF");
  dlg->ShowSplash();
  EXPECT_EQ(dlg->fAnimate->FileName(), QxTest::InstallTree::Unicode(Path("Run.avi")));
  EXPECT_TRUE(dlg->fAnimate->Visible());
  EXPECT_TRUE(dlg->fAnimate->Active());
  EXPECT_EQ(dlg->fAnimate->Color(), TColor(0xFF0000));
  EXPECT_EQ(dlg->fAnimate->Width(), 64);
  dlg->HideSplash();
}

// Runs the named test again in a child whose offscreen screen is 1920 x 1080.
void RunOnFullHdScreen(const std::string& test) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("screens.json"),
                     R"({"screens": [{"name": "hd", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  std::string filter = "--gtest_filter=" + test;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = 0;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(*e);
  env.push_back("QT_QPA_PLATFORM=offscreen:configfile=" + tmp.file("screens.json"));
  env.push_back("QX_SPLASH_CHILD=1");
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char* argv[] = {self, filter.data(), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Splash, ProgressDialogsOpenBelowTheVisibleSplash) {
  if (!std::getenv("QX_SPLASH_CHILD")) {
    RunOnFullHdScreen("Splash.ProgressDialogsOpenBelowTheVisibleSplash");
    return;
  }
  ASSERT_EQ(Screen->Height(), 1080);
  ASSERT_TRUE(WriteBmp(Path("Splash.bmp"), 300, 200));
  struct Case {
    const char* ini;
    int top, left, progressTop;
  } cases[] = {
      {"ExProgressBarGap=10\r\n", 440, 810, 650},
      {"ExProgressBarGap=10\r\nYOffset=-100\r\n", 340, 810, 550},
  };
  TSplashDLG* dlg = Dialog();
  for (const auto& c : cases) {
    Write("Splash.ini", std::string("[Splash]\r\n") + c.ini);
    dlg->ShowSplash();
    EXPECT_EQ(dlg->Height(), 200);
    EXPECT_EQ(dlg->Top(), c.top) << c.ini;
    EXPECT_EQ(dlg->Left(), c.left) << c.ini;
    EXPECT_EQ(TProgressDLG::smTop, c.progressTop) << c.ini;
    EXPECT_EQ(_gBottomBuf, c.progressTop) << c.ini;
    EXPECT_EQ(BTL::AHourGlassCursor::smDisabled, 1);
    dlg->HideSplash();
    EXPECT_EQ(TProgressDLG::smTop, 0);
    EXPECT_EQ(BTL::AHourGlassCursor::smDisabled, 0);
  }
}

}  // namespace
