/*
 * Drives both dialogs and PadCaption through a scripted user interface: OnModal installs a handler
 * that plays the user when the form of that name is shown, and the log tells how many modal
 * windows came up. The fixture gives the add-in a fixed version and names, from which the expected
 * captions follow. Handlers copy texts out of the controls while the form is open, and the checks
 * on them follow after Execute has returned.
 */
#include "host/awu/Awu_dlg_firstuseinfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/awu/Awu_inifile.h"
#include "host/awu/Awu_testsupport.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/win/Win_gdiobj.h"

namespace {

using AwuTest::U;
using AwuTest::Utf8;
using Vcl::UiDriver;

class FirstUseDialogs : public AwuTest::Fixture {
 protected:
  // The base set-up comes first, since the lines below already use addIn. The version must be in
  // place before a caption is padded.
  void SetUp() override {
    Fixture::SetUp();
    addIn->Info().FileVersion = u"2.4.1.0";
    addIn->Info().CompanyName = u"VELMARIT";
    addIn->Info().ProductName = u"[QUORVATIX M] Installation tester";
  }
  // Creates the folder first, as writing a file does not. Call it before the dialog is shown,
  // because FormShow looks for the file at that moment.
  void WriteReadme(const std::string& text) {
    std::string file = Utf8(addIn->GetReadmeFileName());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    QxTest::WriteBytes(file, text);
  }
  int Modals() const {
    int n = 0;
    for (const auto& e : ui.Log()) n += e.kind == Vcl::UiKind::Modal;
    return n;
  }
};

// Repeats the font and the measuring call of PadCaption, so that both arrive at the same widths.
int TextWidth(TForm* form, const UnicodeString& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT f = CreateFont(form->Font()->Height(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, form->Font()->Name().c_str());
  HGDIOBJ old = SelectObject(dc, f);
  SIZE s{};
  GetTextExtentPoint32W(dc, text.c_str(), text.Length(), &s);
  SelectObject(dc, old);
  DeleteObject(f);
  DeleteDC(dc);
  return s.cx;
}

TEST_F(FirstUseDialogs, MissingReadmeShowsTheMissingText) {
  std::string text;
  ui.OnModal(u"DLG_FirstUseInfo", [&](Vcl::Forms::TCustomForm* form) {
    auto* dlg = static_cast<AWU::TDLG_FirstUseInfo*>(form);
    TStrings* lines = dlg->fREd_Info->Lines();
    // Each line is closed with "|", so the two empty lines ahead of the message show up as "||".
    for (int i = 0; i < lines->Count(); ++i) text += Utf8(lines->Strings(i)) + "|";
    UiDriver::Check(dlg->fCB_DontShowAgain, true);
    UiDriver::Click(dlg->fBtn_Ok);
  });
  AWU::TDLG_FirstUseInfo dlg(nullptr);
  EXPECT_EQ(Utf8(dlg.fCB_DontShowAgain->Caption()), "Do not show again");
  EXPECT_EQ(Utf8(dlg.fBtn_Ok->Caption()), "Close");
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(text, "||\t\t\tMissing Infofile|");
  // rfind at position 0 is a prefix test; by now PadCaption may have added blanks and the version
  // behind the name.
  EXPECT_EQ(Utf8(dlg.Caption()).rfind("VELMARIT - QUORVATIX M", 0), 0u);
  // Ticked: not shown again.
  EXPECT_TRUE(dlg.Execute());
  // Still one modal window after two calls: the ticked box kept the second from opening.
  EXPECT_EQ(Modals(), 1);
}

TEST_F(FirstUseDialogs, ReadmeIsShownAsRichText) {
  WriteReadme("{\\rtf1\\ansi {\\b Welcome} to the add-in.\\par Second line.}");
  std::string text;
  ui.OnModal(u"DLG_FirstUseInfo", [&](Vcl::Forms::TCustomForm* form) {
    text = Utf8(static_cast<AWU::TDLG_FirstUseInfo*>(form)->fREd_Info->Text());
    UiDriver::CloseModal(form, mrOk);
  });
  AWU::TDLG_FirstUseInfo dlg(nullptr);
  // The box was left alone, so the result is false although the dialog closed with mrOk.
  EXPECT_FALSE(dlg.Execute());
  EXPECT_NE(text.find("Welcome to the add-in."), std::string::npos) << text;
  EXPECT_EQ(text.find("rtf1"), std::string::npos) << text;
}

TEST_F(FirstUseDialogs, InitShowsTheDialogWhileTheSettingsAskForIt) {
  int shown = 0;
  ui.OnModal(u"DLG_FirstUseInfo", [&](Vcl::Forms::TCustomForm* form) {
    ++shown;
    auto* box = static_cast<AWU::TDLG_FirstUseInfo*>(form)->fCB_DontShowAgain;
    UiDriver::Check(box, true);
    EXPECT_TRUE(box->Checked());
    UiDriver::CloseModal(form, mrOk);
  });
  AWU::SetFirstUseInfoRunner(&AWU::ShowFirstUseInfo);
  // With no ini file, an earlier answer cannot keep the dialog away.
  std::filesystem::remove(Utf8(addIn->GetAddInIniFileName()));
  addIn->Init();
  // The second Init has to find the answer given in the first dialog, so shown stays at 1.
  addIn->Init();
  EXPECT_EQ(shown, 1);
}

TEST_F(FirstUseDialogs, ReadMeDialogByFileKind) {
  std::filesystem::create_directories(temp.file("docs"));
  // All three files have the same RTF content, so the name alone decides what happens.
  for (const char* name : {"hints.rtf", "HINTS2.RTF", "notes.txt"}) QxTest::WriteBytes(temp.file(std::string("docs/") + name), "{\\rtf1 Hint text.}");
  std::string shownText;
  ui.OnModal(u"DLG_ReadMe", [&](Vcl::Forms::TCustomForm* form) {
    shownText = Utf8(static_cast<AWU::TDLG_ReadMe*>(form)->F_RichEdit->Text());
    UiDriver::CloseModal(form, mrOk);
  });
  struct Case {
    const char* file;
    bool result;
    int modals;
    const char* box;
  } cases[] = {
      {"docs/hints.rtf", true, 1, nullptr},
      {"docs/HINTS2.RTF", true, 1, nullptr},
      {"docs/notes.txt", true, 0, nullptr},
      {"docs/missing.rtf", false, 0, "does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Empties the log so that Modals() counts this case alone.
    ui.ClearLog();
    shownText.clear();
    AWU::TDLG_ReadMe dlg(nullptr);
    EXPECT_EQ(Utf8(dlg.Caption()), "[QUORVATIX M] Installation tester");
    EXPECT_EQ(dlg.Execute(U(temp.file(c.file))), c.result);
    EXPECT_EQ(Modals(), c.modals);
    if (c.modals) {
      EXPECT_NE(shownText.find("Hint text."), std::string::npos);
    }
    if (c.box) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0], "The file \"" + temp.file(c.file) + "\" does not exist.");
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
  }
}

TEST_F(FirstUseDialogs, CaptionMarginByWindowsVersion) {
  struct Case {
    DWORD major, minor;
    int margin;
  } cases[] = {{5, 0, 35}, {5, 1, 35}, {5, 2, 35}, {6, 0, 35}, {6, 1, 50},
               {6, 2, 105}, {6, 3, 105}, {10, 0, 105}, {4, 0, 105}, {5, 3, 105}};
  for (const Case& c : cases) {
    // CaptionMargin reads just major and minor, so the other fields stay unset. The pair {5, 3}
    // makes 53, between the listed values, and expects 105.
    OSVERSIONINFOEXW v;
    v.dwMajorVersion = c.major;
    v.dwMinorVersion = c.minor;
    EXPECT_EQ(AWU::CaptionMargin(v), c.margin) << c.major << "." << c.minor;
  }
}

TEST_F(FirstUseDialogs, PadCaptionFillsUpToTheMarginOfTheInjectedVersion) {
  struct Case {
    DWORD major, minor;
    int margin;
  } cases[] = {{6, 1, 50}, {5, 1, 35}, {10, 0, 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    Win::SystemAnswers a;
    a.hasVersion = true;
    a.version.dwMajorVersion = c.major;
    a.version.dwMinorVersion = c.minor;
    a.version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    // PadCaption asks for the Windows version itself, so the answer has to be injected before the
    // call.
    Win::SetSystemAnswers(&a);
    AWU::TDLG_FirstUseInfo form(nullptr);
    form.SetCaption(u"Info");
    AWU::PadCaption(&form);
    const UnicodeString caption = form.Caption();
    ASSERT_EQ(Utf8(caption).substr(0, 4), "Info");
    ASSERT_EQ(Utf8(caption).substr(Utf8(caption).size() - 9), " v2.4.1.0");
    // Together with the check on shorter, this pins the number of blanks to the smallest that
    // reaches the width.
    EXPECT_GE(TextWidth(&form, caption) + c.margin, form.Width());
    // One blank less would not have reached it.
    UnicodeString shorter = caption;
    // Positions count from 1. In a caption of 60 characters the version fills 53 to 60, and
    // Length() - 8 is 52, the blank before it.
    shorter.Delete(caption.Length() - 8, 1);
    EXPECT_LT(TextWidth(&form, shorter) + c.margin, form.Width());
  }
  Win::SetSystemAnswers(nullptr);
  // Wide enough already: unchanged, no version.
  AWU::TDLG_FirstUseInfo form(nullptr);
  const UnicodeString wide = UnicodeString::StringOfChar(u'W', 80);
  form.SetCaption(wide);
  // Text and margin already reach the form's width, so the loop does not run and the version is
  // left out as well.
  AWU::PadCaption(&form);
  EXPECT_EQ(form.Caption(), wide);
}

}  // namespace
