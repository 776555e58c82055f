/*
 * Builds the add-in's about dialog and runs the support functions behind its menus. The
 * constructor creates the controls, then InitDialog fills them from the current add-in, the host
 * and the module's resources, and the colours follow the host's version. Mouse and key handlers
 * close the form or open popup menus, whose items show folders, switch the support mode or start a
 * mail. SendSupportFile zips the add-in's files in a private folder, moves the archive to the
 * Desktop and opens a mail address. The mail subject and its ready-made address are kept together
 * by SetMailSubject, and one flag tells whether the looping sound is on.
 */
#include "host/awu/Awu_dlg_info.h"

#include <sys/stat.h>
#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/Aw_handshake.h"
#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "host/awu/Awu_filelogstream.h"
#include "host/awu/Awu_inifile.h"
#include "host/awu/Awu_windowsversion.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/win/Win_createprocess.h"
#include "platform/win/Win_files.h"
#include "platform/win/Win_icons.h"
#include "platform/win/Win_resources.h"
#include "platform/win/Win_shellexec.h"
#include "platform/win/Win_sound.h"
#include "platform/win/Win_sysinfo.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_shell.h"
#include "system/win/Win_system.h"

TINFO_DLG* INFO_DLG = nullptr;

namespace {
AWE::GAuto_FormCreator<TINFO_DLG> gINFO_DLG(INFO_DLG, false, false);
}

namespace AWU {

const char16_t* const kMakerWebAddress = u"https://www.example.com/";
const char16_t* const kSupportAddress = u"support@example.com";

}  // namespace AWU

namespace {

using System::Sysutils::Exception;
using System::Sysutils::ExtractFileName;
using System::Sysutils::FileExists;
using System::Sysutils::IntToStr;
using Vcl::Dialogs::mbOK;
using Vcl::Dialogs::MessageDlg;
using Vcl::Dialogs::TMsgDlgButtons;

UnicodeString IdsText(const UnicodeString& key) { return _g_IDS ? _g_IDS->ValueS(u"ids_AWU", key) : key; }

// Throws instead of returning null, so that InitDialog and SendSupportFile can treat a missing
// add-in like any other failure in their catch blocks. Code that must go on without an add-in,
// such as BuildCaption, asks for the pointer itself.
AWU::AAddIn& AddIn() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  if (!addIn) throw Exception(u"no add-in");
  return *addIn;
}

// An empty result stands for no add-in as well as for a failed query. HostVersionBelowScheme
// counts it as below the limit, because an empty string sorts before any text.
UnicodeString HostVersion() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  if (!addIn) return UnicodeString();
  try {
    return addIn->GetAppVersionNo();
  } catch (Exception&) {
    return UnicodeString();
  }
}

UnicodeString HostText() {
  HostInterface* host = AW::GetHostInterface();
  return host ? host->HostText : UnicodeString();
}

// The text after the first " - " (the whole text without one).
UnicodeString AfterFirstDash(const UnicodeString& text) {
  // In "Maker - Tool - X" the first dash text is found at position 6, and the part from position 9
  // is "Tool - X". The length passed is more than what is left, and SubString stops at the end.
  int p = text.Pos(u" - ");
  return p > 0 ? text.SubString(p + 3, text.Length()) : text;
}

UnicodeString ReplaceAll(UnicodeString text, const UnicodeString& what, const UnicodeString& with) {
  return System::Sysutils::StringReplace(text, what, with, System::Sysutils::TReplaceFlags() << System::Sysutils::rfReplaceAll);
}

std::string Utf8(const UnicodeString& s) { return System::UTF8String(s).c_str(); }

// The form is the owner and frees the image; parent just decides where it is placed and what its
// coordinates are relative to.
TImage* NewImage(TINFO_DLG* form, TWinControl* parent, const char16_t* name, int x, int y, int w, int h) {
  auto* img = new TImage(form);
  img->SetName(name);
  img->SetParent(parent);
  img->SetBounds(x, y, w, h);
  return img;
}

TLabel* NewLabel(TINFO_DLG* form, TWinControl* parent, const char16_t* name, const char16_t* fontName, int height,
                 bool bold) {
  auto* l = new TLabel(form);
  l->SetName(name);
  l->SetParent(parent);
  l->SetCaption(UnicodeString());
  l->Font()->SetName(fontName);
  // height is passed as a positive number and negated here: a negative font height means the
  // character height, so 16 becomes -16.
  l->Font()->SetHeight(-height);
  if (bold) l->Font()->SetStyle(TFontStyles() << fsBold);
  return l;
}

TMenuItem* NewItem(TINFO_DLG* form, TPopupMenu* menu, const char16_t* name, const char16_t* caption,
                   void (TINFO_DLG::*click)(TObject*)) {
  auto* item = new TMenuItem(form);
  item->SetName(name);
  item->SetCaption(caption);
  // The handler is a member function bound to the form, so the item must not outlive it; the form
  // owns the item. Items appear in the menu in the order of these calls.
  item->SetOnClick(TNotifyEvent(form, click));
  menu->Items()->Add(item);
  return item;
}

void WarningBox(const UnicodeString& text) {
  MessageDlg(text, Vcl::Dialogs::mtWarning, TMsgDlgButtons() << mbOK, 0);
}

// The file's bytes copied to a new file of mode 0600 (never over an existing one).
bool CopyPrivately(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  // O_EXCL makes the open fail when the name exists already, even as a symbolic link, so nothing
  // is overwritten and the mode 0600 applies from the start.
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  char buf[65536];
  bool ok = true;
  while (ok && in) {
    in.read(buf, sizeof buf);
    // The last read usually comes up short and sets the stream's end state, but its bytes still
    // have to be written. A file of 70000 bytes gives 65536 and then 4464, after which the outer
    // loop ends.
    std::streamsize n = in.gcount();
    for (std::streamsize done = 0; ok && done < n;) {
      ssize_t w = ::write(fd, buf + done, size_t(n - done));
      // A write may be interrupted or take just part of the bytes. An interrupted one is repeated,
      // and done moves on by what was really written.
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
  }
  // close stands first so that it runs even after a failed write, and because it can itself report
  // a write error. An incomplete copy is then removed.
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// A folder of mode 0700 below the temporary folder, removed with the object.
class CPrivateFolder {
 public:
  explicit CPrivateFolder(const std::string& parent) {
    std::string pattern = parent + "/qx-support-XXXXXX";
    // mkdtemp writes the final name into pattern itself, so the buffer must be writable. On
    // failure the path stays empty, which the user of the class has to test for.
    if (::mkdtemp(pattern.data())) fPath = pattern;
  }
  ~CPrivateFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!fPath.empty()) std::filesystem::remove_all(fPath, ec);
  }
  // A second object with the same path would remove the folder while the first still uses it, so
  // copying is ruled out.
  CPrivateFolder(const CPrivateFolder&) = delete;
  CPrivateFolder& operator=(const CPrivateFolder&) = delete;
  const std::string& Path() const { return fPath; }

 private:
  std::string fPath;
};

}  // namespace

// The order matters: first the controls, then InitDialog, which writes into them, and last the
// colours, one of which goes with hiding an icon that was created above.
TINFO_DLG::TINFO_DLG(TComponent* owner) : TForm(owner) {
  SetName(u"INFO_DLG");
  SetBorderStyle(bsSingle);
  TBorderIcons icons;
  icons << biSystemMenu;
  SetBorderIcons(icons);
  SetColor(clWindow);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-13);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetClientWidth(364);
  SetClientHeight(343);
  // With key preview the form gets the keys before the focused control, which FormKeyPress relies
  // on.
  SetKeyPreview(true);
  SetOnHide(TNotifyEvent(this, &TINFO_DLG::FormHide));
  SetOnKeyPress(TKeyPressEvent(this, &TINFO_DLG::FormKeyPress));
  SetOnMouseDown(TMouseEvent(this, &TINFO_DLG::FormMouseDown));

  fPnl_Top = new TPanel(this);
  fPnl_Top->SetName(u"fPnl_Top");
  fPnl_Top->SetCaption(UnicodeString());
  fPnl_Top->SetBevelOuter(bvNone);
  fPnl_Top->SetBounds(0, 0, 364, 38);
  fPnl_Top->SetParent(this);
  fPnl_Top->SetAlign(alTop);

  fLbl_Top = NewLabel(this, fPnl_Top, u"fLbl_Top", u"Arial", 16, true);
  fLbl_Top->SetAutoSize(false);
  fLbl_Top->SetBounds(0, 9, 368, 20);
  fLbl_Top->SetAlignment(taCenter);
  fLbl_Top->SetTransparent(true);

  fImg_Icon_Application = NewImage(this, fPnl_Top, u"fImg_Icon_Application", 1, 3, 32, 32);
  fImg_Icon_Application->SetShowHint(true);
  fImg_Icon_COMPANY = NewImage(this, fPnl_Top, u"fImg_Icon_COMPANY", 314, 3, 35, 32);
  fImg_Icon_COMPANY->SetStretch(true);
  fImg_Icon_COMPANY->SetAnchors(TAnchors() << akTop << akRight);
  fImg_Icon_COMPANY->SetHint(u"VELMARIT");
  fImg_Icon_COMPANY->SetShowHint(true);
  fImg_Icon_COMPANY->SetOnMouseDown(TMouseEvent(this, &TINFO_DLG::fImg_Icon_COMPANYMouseDown));
  fImg_Icon_COMPANY->SetOnMouseUp(TMouseEvent(this, &TINFO_DLG::fImg_Icon_COMPANYMouseUp));
  fImg_Icon_Developer_Initials = NewImage(this, fPnl_Top, u"fImg_Icon_Developer_Initials", 306, 3, 52, 32);
  // Hidden until the mouse is pressed on the company icon, which then changes places with it.
  fImg_Icon_Developer_Initials->SetVisible(false);

  fImg_TestDev = NewImage(this, this, u"fImg_TestDev", 8, 48, 353, 193);
  fImg_TestDev->SetCenter(true);

  fLbl_AddInFor = NewLabel(this, this, u"fLbl_AddInFor", u"Arial", 16, true);
  fLbl_AddInFor->SetBounds(8, 48, 100, 19);
  fLbl_AddInFor->SetWordWrap(true);
  fLbl_AddInFor->SetTransparent(true);

  fLbl_TesterName = NewLabel(this, this, u"fLbl_TesterName", u"Arial", 16, true);
  fLbl_TesterName->SetAutoSize(false);
  fLbl_TesterName->SetBounds(0, 240, 360, 22);
  fLbl_TesterName->SetAlignment(taCenter);
  fLbl_TesterName->SetWordWrap(true);
  fLbl_TesterName->Font()->SetColor(clNavy);

  fLbl_Manufacturer = NewLabel(this, this, u"fLbl_Manufacturer", u"Arial", 16, false);
  fLbl_Manufacturer->SetAutoSize(false);
  fLbl_Manufacturer->SetBounds(0, 261, 360, 22);
  fLbl_Manufacturer->SetAlignment(taCenter);
  fLbl_Manufacturer->Font()->SetColor(clBlue);
  fLbl_Manufacturer->SetTransparent(true);

  fLbl_Version = NewLabel(this, this, u"fLbl_Version", u"Arial", 13, false);
  fLbl_Version->SetBounds(8, 289, 200, 16);
  fLbl_Version->Font()->SetColor(cl3DLight);
  fLbl_Version->SetTransparent(true);

  fLbl_KernelVersion = NewLabel(this, this, u"fLbl_KernelVersion", u"Arial", 13, false);
  fLbl_KernelVersion->SetAutoSize(false);
  fLbl_KernelVersion->SetBounds(269, 289, 90, 16);
  fLbl_KernelVersion->SetAlignment(taRightJustify);
  fLbl_KernelVersion->SetTransparent(true);

  fPnl_Bottom = new TPanel(this);
  fPnl_Bottom->SetName(u"fPnl_Bottom");
  fPnl_Bottom->SetCaption(UnicodeString());
  fPnl_Bottom->SetBevelOuter(bvNone);
  fPnl_Bottom->SetBevelInner(bvLowered);
  fPnl_Bottom->SetBounds(0, 312, 364, 31);
  fPnl_Bottom->SetParent(this);
  fPnl_Bottom->SetAlign(alBottom);

  fLbl_CopyRight = NewLabel(this, fPnl_Bottom, u"fLbl_CopyRight", u"Arial", 16, false);
  fLbl_CopyRight->SetAutoSize(false);
  fLbl_CopyRight->SetAlign(alClient);
  fLbl_CopyRight->SetAlignment(taCenter);
  fLbl_CopyRight->SetLayout(tlCenter);
  fLbl_CopyRight->Font()->SetColor(clBlue);

  fImg_WWW_COMPANY = NewImage(this, fPnl_Bottom, u"fImg_WWW_COMPANY", 0, -1, 60, 33);
  fImg_WWW_COMPANY->SetCursor(crHandPoint);
  fImg_WWW_COMPANY->SetShowHint(true);
  fImg_WWW_COMPANY->SetOnClick(TNotifyEvent(this, &TINFO_DLG::fImg_WWW_COMPANYClick));
  fImg_Email_COMPANY = NewImage(this, fPnl_Bottom, u"fImg_Email_COMPANY", 300, 0, 60, 33);
  fImg_Email_COMPANY->SetCursor(crHandPoint);
  fImg_Email_COMPANY->SetShowHint(true);
  fImg_Email_COMPANY->SetOnMouseDown(TMouseEvent(this, &TINFO_DLG::fImg_Email_COMPANYMouseDown));
  fImg_Email_COMPANY->SetOnClick(TNotifyEvent(this, &TINFO_DLG::fImg_Email_COMPANYClick));

  // Over everything: a click closes the dialog, right clicks open the hidden menus.
  fImg_OverImage = NewImage(this, this, u"fImg_OverImage", 0, 0, 364, 8);
  // Starts as a strip of 8 pixels; InitDialog stretches it over the client area as its last step,
  // once the sizes are settled.
  fImg_OverImage->SetAlign(alTop);
  fImg_OverImage->SetTransparent(true);
  fImg_OverImage->SetOnClick(TNotifyEvent(this, &TINFO_DLG::fImg_OverImageClick));
  fImg_OverImage->SetOnMouseDown(TMouseEvent(this, &TINFO_DLG::FormMouseDown));

  fPopMenu_Menu1 = new TPopupMenu(this);
  fPopMenu_Menu1->SetName(u"fPopMenu_Menu1");
  fMenuItem_IniFile1 = NewItem(this, fPopMenu_Menu1, u"fMenuItem_IniFile1", u"Ini-File", &TINFO_DLG::fMenuItem_IniFile1Click);
  fMenuItem_LogFile1 = NewItem(this, fPopMenu_Menu1, u"fMenuItem_LogFile1", u"Log-File", &TINFO_DLG::fMenuItem_LogFile1Click);
  fMenuItem_DatFile1 = NewItem(this, fPopMenu_Menu1, u"fMenuItem_DatFile1", u"Dat-File", &TINFO_DLG::fMenuItem_DatFile1Click);
  fPopMenu_Menu2 = new TPopupMenu(this);
  fPopMenu_Menu2->SetName(u"fPopMenu_Menu2");
  fMenuItem_Supportmode1 = NewItem(this, fPopMenu_Menu2, u"fMenuItem_Supportmode1", u"Support mode",
                                   &TINFO_DLG::fMenuItem_Supportmode1Click);
  // Just a starting value: UpdateSupportMenu sets the real state before FormMouseDown opens this
  // menu.
  fMenuItem_Supportmode1->SetChecked(true);
  fMenuItem_Supportfile1 = NewItem(this, fPopMenu_Menu2, u"fMenuItem_Supportfile1", u"E-Mail - Support file",
                                   &TINFO_DLG::fMenuItem_Supportfile1Click);
  fPopMenu_Menu3 = new TPopupMenu(this);
  fPopMenu_Menu3->SetName(u"fPopMenu_Menu3");
  fMenuItem_MailAddInRequest = NewItem(this, fPopMenu_Menu3, u"fMenuItem_MailAddInRequest", u"E-Mail - Addin request",
                                       &TINFO_DLG::fMenuItem_MailAddInRequestClick);
  // Shares its handler with the support file item of the second menu, so both send the same
  // archive.
  fMenuItem_MailSupportData = NewItem(this, fPopMenu_Menu3, u"fMenuItem_MailSupportData", u"E-Mail - Support data",
                                      &TINFO_DLG::fMenuItem_Supportfile1Click);

  // The labels below the tester's name move down as the form grows.
  for (TControl* c : {static_cast<TControl*>(fLbl_Manufacturer), static_cast<TControl*>(fLbl_Version),
                      static_cast<TControl*>(fLbl_KernelVersion)})
    c->SetAnchors(TAnchors() << akLeft << akBottom);

  // Comes after the anchors above are set, because it changes the client height and the labels
  // anchored to the bottom have to follow.
  InitDialog();
  if (HostVersionBelowScheme()) {
    fPnl_Top->SetColor(TColor(0xFEE5CB));
    fLbl_CopyRight->SetColor(TColor(0xFEE5CB));
    fLbl_TesterName->SetColor(TColor(0xFAF5EB));
  } else {
    fPnl_Top->SetColor(TColor(0x76C8FE));
    fLbl_CopyRight->SetColor(TColor(0x76C8FE));
    fLbl_TesterName->SetColor(TColor(0xB1E4FF));
    // A hidden icon gets no mouse presses, so in this scheme the developer's logo and the sound
    // stay out of reach.
    fImg_Icon_COMPANY->SetVisible(false);
  }
}

// Stops the sound again in case the form goes away without FormHide having run; the flag makes a
// second stop harmless. The form icon belongs to this class, and deleting null is allowed.
TINFO_DLG::~TINFO_DLG() {
  PlayInfoSound(false);
  delete fFormIcon;
}

// CompareStr compares character codes, not numbers: "8F03" is below, "8F04" itself is not, and an
// empty version is.
bool TINFO_DLG::HostVersionBelowScheme() const { return System::Sysutils::CompareStr(HostVersion(), u"8F04") < 0; }

// The first block needs an add-in. If it throws, the error is shown, labels already set keep their
// texts and the rest of the dialog is still filled. The steps after it fall back one by one when a
// file or resource is absent.
void TINFO_DLG::InitDialog() {
  try {
    AWU::AAddIn& addIn = AddIn();
    SetHelpFile(addIn.GetChmFileName());
    fLbl_CopyRight->SetCaption(addIn.GetCopyrightText());
    fLbl_Version->SetCaption(u" Version: " + addIn.GetFileVersion() +
                             System::Sysutils::FormatDateTime(u"  (mmm, yyyy) ", addIn.GetVersionDate()));
    fLbl_KernelVersion->SetCaption(u" (QH" + addIn.GetAppVersionNo() + u") ");
    // Height and top are read before anything is resized. The subtitle "A;B;C" becomes three
    // lines: with a height of 22 the client area grows by 2 * 22 = 44, and the label gets 3 * (22
    // - 3) = 57.
    const int h = fLbl_TesterName->Height();
    const int t = fLbl_TesterName->Top();
    const UnicodeString text = ReplaceAll(addIn.GetProductSubtitle(), u";", u",\n");
    int lines = 1;
    // Counts line breaks on top of the first line, so an empty subtitle still counts as one line.
    // UnicodeString is indexed from 1.
    for (int i = 1; i <= text.Length(); ++i) lines += text[i] == u'\n';
    SetClientHeight(ClientHeight() + (lines - 1) * h);
    fLbl_TesterName->SetCaption(text);
    fLbl_TesterName->SetTop(t);
    fLbl_TesterName->SetHeight(lines * (h - 3));
    fLbl_Manufacturer->SetCaption(addIn.GetCompanyName());
  } catch (Exception& e) {
    MessageDlg(IdsText(u"IDS_InitException") + u" " + e.Message, Vcl::Dialogs::mtError, TMsgDlgButtons() << mbOK, 0);
  }

  const UnicodeString host = HostText();
  fLbl_Top->SetCaption(host + u" - AddIn");

  // The host's icon: the executable's, or the file Application.ini names.
  const UnicodeString exe = Vcl::Forms::Application->ExeName();
  UnicodeString iconFile = exe;
  const UnicodeString product = BTL::GetProductPath();
  if (FileExists(product + u"Application.ini")) {
    System::Inifiles::TIniFile ini(product + u"Application.ini");
    // The executable serves as the default value, so getting it back means that there is no entry
    // to apply. Any other value is taken relative to the product folder.
    UnicodeString value = ini.ReadString(u"Application", u"IconFile", exe);
    if (value != exe) iconFile = product + value;
  }
  if (HICON icon = ExtractIconW(HInstance(), iconFile.c_str(), 0)) fImg_Icon_Application->Picture()->Icon()->SetHandle(icon);
  fImg_Icon_Application->SetHint(host);

  // The form's icon: the add-in's, else the module's main icon.
  if ((BorderStyle() == bsSingle || BorderStyle() == bsSizeable) && !fFormIcon) {
    // Reached just while fFormIcon is null, so an icon already loaded is not replaced and leaked.
    HICON icon = LoadIconW(HInstance(), u"ADDINICON");
    if (!icon) icon = LoadIconW(HInstance(), u"MAINICON");
    if (icon) {
      QImage image;
      if (Win::IconImage(icon, image)) {
        fFormIcon = new TIcon;
        fFormIcon->SetImage(image);
      }
    }
  }

  // The tester's picture.
  if (fImg_TestDev->Picture()->Graphic() == nullptr || fImg_TestDev->Picture()->Graphic()->Empty()) {
    // The sources are tried in order: JPEG data, a bitmap resource, then Image.bmp in the
    // documents folder. shown is set after a successful load, and exceptions are swallowed, so a
    // damaged source leads on to the next one.
    bool shown = false;
    if (FindResourceW(HInstance(), u"IMG_TESTER", RT_RCDATA)) {
      try {
        TResourceStream stream(HInstance(), u"IMG_TESTER", RT_RCDATA);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(&stream);
        fImg_TestDev->Picture()->Assign(&jpeg);
        shown = true;
      } catch (Exception&) {
      }
    }
    if (!shown && FindResourceW(HInstance(), u"IMG_TESTER", RT_BITMAP)) {
      try {
        fImg_TestDev->Picture()->Bitmap()->LoadFromResourceName(HInstance(), u"IMG_TESTER");
        shown = true;
      } catch (Exception&) {
      }
    }
    if (!shown) {
      try {
        UnicodeString file = AddIn().GetDocsPath(true) + u"Image.bmp";
        if (FileExists(file)) {
          fImg_TestDev->Picture()->LoadFromFile(file);
          shown = true;
        }
      } catch (Exception&) {
      }
    }
    if (!shown) {
      // The label's height is taken with this short caption; SetAddInForText writes the final one
      // further down.
      fLbl_AddInFor->SetCaption(u"AddIn:");
      fLbl_AddInFor->Repaint();
      // The picture's room is given up for the label's height: with a client height of 343 and a
      // label of 19, this leaves 343 + 19 - 193 = 169.
      SetClientHeight(ClientHeight() + fLbl_AddInFor->Height() - fImg_TestDev->Height());
    }
  }

  // The developer's logo behind the maker's.
  if (FindResourceW(HInstance(), u"IMG_DEVLOGO", RT_RCDATA)) {
    // The bitmap form of the logo is looked for just when there is no JPEG resource. A JPEG that
    // fails to load leaves the image empty.
    try {
      TResourceStream stream(HInstance(), u"IMG_DEVLOGO", RT_RCDATA);
      TJPEGImage jpeg;
      jpeg.LoadFromStream(&stream);
      fImg_Icon_Developer_Initials->Picture()->Assign(&jpeg);
    } catch (Exception&) {
    }
  } else if (FindResourceW(HInstance(), u"IMG_DEVLOGO", RT_BITMAP)) {
    try {
      fImg_Icon_Developer_Initials->Picture()->Bitmap()->LoadFromResourceName(HInstance(), u"IMG_DEVLOGO");
    } catch (Exception&) {
    }
  }

  SetCaptionText(BuildCaption());
  // Besides the subject, this builds the mail address that the request item opens, so it has to
  // run before the menu can be used.
  SetMailSubject(BuildSubject());
  // An empty text makes this setter and the two hint setters below use their default from the
  // repository.
  SetAddInForText(UnicodeString());
  SetWebHint(UnicodeString());
  SetMailHint(UnicodeString());
  fImg_OverImage->SetAlign(alClient);
}

UnicodeString TINFO_DLG::BuildCaption() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  return IdsText(u"IDS_AboutThe") + u" " + (addIn ? addIn->GetProductTitle() : UnicodeString()) + u" - AddIn";
}

// With an add-in caption "Maker - Tool", just "Tool" follows the question text. Without an add-in
// the subject is the question text and a blank.
UnicodeString TINFO_DLG::BuildSubject() {
  AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn();
  return IdsText(u"IDS_QuestionAboutAddIn") + u" " + AfterFirstDash(addIn ? addIn->GetCaption() : UnicodeString());
}

void TINFO_DLG::SetCaptionText(const UnicodeString& text) {
  SetCaption(text.IsEmpty() ? IdsText(u"IDS_AboutTheAddIn") : text);
}

void TINFO_DLG::SetAddInForText(const UnicodeString& text) {
  fLbl_AddInFor->SetCaption((text.IsEmpty() ? IdsText(u"IDS_AddInFor") : text) + u":");
}

void TINFO_DLG::SetWebHint(const UnicodeString& text) {
  fImg_WWW_COMPANY->SetHint(text.IsEmpty() ? IdsText(u"IDS_VisitCOMPANYatWWW") : text);
}

void TINFO_DLG::SetMailHint(const UnicodeString& text) {
  fImg_Email_COMPANY->SetHint(text.IsEmpty() ? IdsText(u"IDS_SendEmailToCOMPANY") : text);
}

// Change the subject through this method alone, because the address holds an encoded copy of it.
// Encoding is needed since a blank or "&" in the subject would break the mailto address apart.
void TINFO_DLG::SetMailSubject(const UnicodeString& text) {
  fMailSubject = text.IsEmpty() ? BuildSubject() : text;
  fMailRequestAddress = u"mailto:" + BTL::PercentEncode(AWU::kSupportAddress, "@") + u"?subject=" +
                        BTL::PercentEncode(fMailSubject);
}

int TINFO_DLG::Execute() { return ShowModal(); }

// The flag lets callers ask for a state without knowing the present one: a repeated start does not
// restart the sound, and a repeated stop does nothing.
void TINFO_DLG::PlayInfoSound(bool on) {
  if (on && !fSoundPlaying) {
    // SND_ASYNC returns at once and SND_LOOP repeats the sound until another PlaySoundW call, here
    // the one with a null name, ends it.
    PlaySoundW(u"INFOSOUND", HInstance(), SND_RESOURCE | SND_LOOP | SND_ASYNC);
    fSoundPlaying = true;
  } else if (!on && fSoundPlaying) {
    PlaySoundW(nullptr, nullptr, 0);
    fSoundPlaying = false;
  }
}

// Brings the menu in line with the ini file just before it opens. If the setting is not in the
// file, both items are disabled; otherwise the support file can be sent just while the mode is on.
void TINFO_DLG::UpdateSupportMenu() {
  AWU::CIniFile ini;
  if (ini.ValueExists(u"COMMUNICATION", u"Support mode on")) {
    // Has to come before FSupportModeOn is read, which otherwise would not hold the stored value.
    ini.Restore();
    fMenuItem_Supportmode1->SetChecked(ini.FSupportModeOn);
    fMenuItem_Supportfile1->SetEnabled(fMenuItem_Supportmode1->Checked());
    fMenuItem_Supportmode1->SetEnabled(true);
  } else {
    fMenuItem_Supportmode1->SetChecked(false);
    fMenuItem_Supportmode1->SetEnabled(false);
    fMenuItem_Supportfile1->SetEnabled(false);
  }
}

void TINFO_DLG::FormHide(TObject*) { PlayInfoSound(false); }

void TINFO_DLG::FormKeyPress(TObject*, WideChar& Key) {
  // 27 is Esc and 13 is Enter.
  if (Key == 27 || Key == 13)
    Close();
  else if (Key == u'y')
    fPopMenu_Menu1->Popup(0, 0);
}

void TINFO_DLG::FormMouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
  // The set is compared as a whole, so Ctrl and Shift held together with the right button open
  // neither menu.
  if (Shift == (TShiftState() << ssCtrl << ssRight)) {
    fPopMenu_Menu1->Popup(Left() + X + 4, Top() + Y + 4);
  } else if (Shift == (TShiftState() << ssShift << ssRight)) {
    UpdateSupportMenu();
    fPopMenu_Menu2->Popup(Left() + X + 4, Top() + Y + 4);
  }
}

void TINFO_DLG::fImg_OverImageClick(TObject*) { Close(); }

void TINFO_DLG::fImg_Icon_COMPANYMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  fImg_Icon_COMPANY->SetVisible(false);
  fImg_Icon_Developer_Initials->SetVisible(true);
  PlayInfoSound(true);
}

void TINFO_DLG::fImg_Icon_COMPANYMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // The icon comes back just in the scheme that shows it. The sound is not stopped here; it runs
  // on until the form is hidden or destroyed.
  if (HostVersionBelowScheme()) fImg_Icon_COMPANY->SetVisible(true);
  fImg_Icon_Developer_Initials->SetVisible(false);
}

void TINFO_DLG::fImg_WWW_COMPANYClick(TObject*) {
  ::ShellExecuteW(nullptr, u"open", AWU::kMakerWebAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

void TINFO_DLG::fImg_Email_COMPANYMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  // X and Y are relative to the image, so the offsets of image, panel and form are added up. With
  // the form at left 100 and the image at 300 in a panel at 0, a press at X = 10 opens the menu at
  // 100 + 0 + 300 + 10 + 4 = 414.
  fPopMenu_Menu3->Popup(Left() + fPnl_Bottom->Left() + fImg_Email_COMPANY->Left() + X + 4,
                        Top() + fPnl_Bottom->Top() + fImg_Email_COMPANY->Top() + Y + 4);
}

// The menu is opened on mouse-down, which leaves nothing to do for the click.
void TINFO_DLG::fImg_Email_COMPANYClick(TObject*) {}

// The path is split as text, so the file itself need not exist; the folder is what gets opened.
void TINFO_DLG::ShowFileInFolder(const UnicodeString& file) {
  // The file manager on the file's folder.
  const UnicodeString folder = System::Sysutils::ExtractFilePath(file);
  ::ShellExecuteW(nullptr, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TINFO_DLG::fMenuItem_IniFile1Click(TObject*) { ShowFileInFolder(AddIn().GetAddInIniFileName()); }
void TINFO_DLG::fMenuItem_LogFile1Click(TObject*) {
  // Writes out what open logs still hold, so that the file found in the folder is up to date.
  AWU::CFileLogStream::FlushAll();
  ShowFileInFolder(AddIn().GetAddInLogFileName());
}
void TINFO_DLG::fMenuItem_DatFile1Click(TObject*) { ShowFileInFolder(AddIn().GetAddInDatFileName()); }

void TINFO_DLG::fMenuItem_Supportmode1Click(TObject*) {
  AWU::CIniFile ini;
  // Loads the saved settings first, so that Store starts from them and not from the values of a
  // new object.
  ini.Restore();
  // Toggles against the menu's check mark, which UpdateSupportMenu took from the file when the
  // menu was opened.
  ini.SetSupportMode(!fMenuItem_Supportmode1->Checked());
  ini.Store();
}

void TINFO_DLG::fMenuItem_Supportfile1Click(TObject*) { SendSupportFile(); }

void TINFO_DLG::fMenuItem_MailAddInRequestClick(TObject*) {
  ::ShellExecuteW(nullptr, u"open", fMailRequestAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Gathers the files, zips them, puts the archive on the Desktop and opens a mail that refers to
// it. Failures on the way end in the same warning, whether reported by a return value or by an
// exception. From the creation of work onwards, each way out also removes the private folder.
void TINFO_DLG::SendSupportFile() {
  try {
    AWU::AAddIn& addIn = AddIn();
    BTL::CStringList files;
    // These files come first in the list, and the first of a name wins, so they take precedence
    // over the ini, log and dat file of the same name.
    addIn.AddSupportFiles(files);
    files->Add(addIn.GetAddInIniFileName());
    files->Add(addIn.GetAddInLogFileName());
    AWU::CFileLogStream::FlushAll();  // an open log's held bytes belong in the copy
    files->Add(addIn.GetAddInDatFileName());

    const UnicodeString fileName = addIn.GetAddInBaseName(true) + u"msf";
    const UnicodeString archive =
        WIN::GetUserShellFolderPathW(u"Desktop") + UnicodeString(System::Sysutils::PathDelim) + fileName;
    // An old archive has to go before the work starts: CopyPrivately would refuse to write over it
    // later. If it cannot be deleted, for instance for lack of rights, nothing else is attempted.
    if (FileExists(archive) && !System::Sysutils::DeleteFile(archive)) {
      WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
      return;
    }

    // The archive and the copies are made in a private folder, which goes afterwards.
    WideChar temp[32768] = {};
    // The result is 0 on failure and larger than the size passed when the buffer is too small;
    // both cases use /tmp instead.
    DWORD n = ExpandEnvironmentStringsW(u"%temp%", temp, 32767);
    const std::string tempFolder = n > 0 && n <= 32767 ? Utf8(UnicodeString(temp)) : std::string("/tmp");
    CPrivateFolder work(tempFolder);
    if (work.Path().empty()) {
      WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
      return;
    }
    // The copies get a folder of their own, so that a file with the archive's name cannot collide
    // with the archive being built.
    const std::string copies = work.Path() + "/files";
    ::mkdir(copies.c_str(), 0700);
    const std::string zipPath = work.Path() + "/" + Utf8(fileName);
    int error = 0;
    zip_t* zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
      WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
      return;
    }
    std::set<std::string> added;
    for (int i = 0; i < files->Count(); ++i) {
      const UnicodeString file = files->Strings(i);
      // A file that does not exist, such as a log not yet written, is passed over without a
      // message.
      if (file.IsEmpty() || !FileExists(file)) continue;
      const std::string member = Utf8(ExtractFileName(file));
      // The first file of a name goes in; a later one of the same name is left out.
      if (member.empty() || added.count(member)) continue;
      const std::string copy = copies + "/" + member;
      // If no copy can be made, the original is read instead. libzip reads its sources at
      // zip_close, so the copies must stay until then.
      const std::string source = CopyPrivately(Utf8(file), copy) ? copy : Utf8(file);
      zip_source_t* src = zip_source_file(zip, source.c_str(), 0, -1);
      if (!src) continue;
      if (zip_file_add(zip, member.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
        // After a successful zip_file_add the archive owns the source; after a failed one it is
        // still ours and has to be freed.
        zip_source_free(src);
        continue;
      }
      // Recorded after the add has succeeded, so a file that could not be added does not block a
      // later one of the same name.
      added.insert(member);
    }
    // With nothing to send, the archive is dropped and neither a message nor a mail follows.
    if (added.empty()) {
      zip_discard(zip);
      return;
    }
    if (zip_close(zip) != 0) {
      // A failed zip_close leaves the archive open, so it still has to be discarded to free it.
      zip_discard(zip);
      WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
      return;
    }
    ::chmod(zipPath.c_str(), 0600);
    const std::string target = Utf8(archive);
    // rename cannot cross file systems, for example from a separate temporary mount to the
    // Desktop. The copy is the way round that, and it works because the old archive has been
    // deleted above.
    if (::rename(zipPath.c_str(), target.c_str()) != 0 && !CopyPrivately(zipPath, target)) {
      WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
      return;
    }

    AWU::CWindowsVersion windows;
    const UnicodeString system = u"\n\n\nSystem information:\n    Operating system: " + windows.GetOSName() +
                                 u"\n    Edition: " + windows.GetEditionName() + u"\n    Service Pack: " +
                                 windows.GetServicePack() + u"\n    Bus width: " + windows.GetBusWidth() +
                                 u"\n    Processors number: " + IntToStr(windows.GetNumberOfProcessors()) + u"\n";
    const UnicodeString subject = IdsText(u"IDS_RequestForSupport") + u" " + AfterFirstDash(addIn.GetCaption());
    const UnicodeString body = system + ReplaceAll(IdsText(u"IDS_SupportEMailBody"), u"%FILENAME%", fileName);
    // The path is encoded once and passed under two names. Neither is part of the mailto standard,
    // so a mail program may ignore both.
    const UnicodeString path = BTL::PercentEncode(archive, "/");
    const UnicodeString address = u"mailto:" +
                                  BTL::PercentEncode(u"Support <" + UnicodeString(AWU::kSupportAddress) + u">", "@") +
                                  u"?subject=" + BTL::PercentEncode(subject) + u"&body=" + BTL::PercentEncode(body) +
                                  u"&attachment=" + path + u"&attach=" + path;
    // The box is modal, so the user has read it before the mail program opens.
    MessageDlg(ReplaceAll(IdsText(u"IDS_SendSuppFileOnDesktop"), u"%FILENAME%", fileName),
               Vcl::Dialogs::mtInformation, TMsgDlgButtons() << mbOK, 0);
    ::ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  } catch (Exception&) {
    WarningBox(IdsText(u"IDS_ErrOnSupFileUse"));
  }
}
