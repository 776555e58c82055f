/*
 * Builds and runs two modal dialogs in code and registers their entry points with the add-in
 * during static initialisation. ShowFirstUseInfo and ShowReadMe each hold a form for one call of
 * its Execute. The first form loads its document in FormShow, while the read-me form loads its
 * file in Execute, before it is shown. Both take texts from the current add-in and the text
 * repository and allow for either being absent. PadCaption works on a form's present caption, font
 * and width, so these must be set before it is called.
 */
#include "host/awu/Awu_dlg_firstuseinfo.h"

#include "host/awu/Awe_formcreator.h"
#include "host/awu/Awu_addin.h"
#include "host/awu/Awu_windowsversion.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/win/Win_gdiobj.h"
#include "platform/vcl/Vcl_dialogs.h"

AWU::TDLG_FirstUseInfo* DLG_FirstUseInfo = nullptr;
AWU::TDLG_ReadMe* DLG_ReadMe = nullptr;

namespace {
AWE::GAuto_FormCreator<AWU::TDLG_FirstUseInfo> gDLG_FirstUseInfo(DLG_FirstUseInfo, false, false);
AWE::GAuto_FormCreator<AWU::TDLG_ReadMe> gDLG_ReadMe(DLG_ReadMe, false, false);

// Falls back to the key itself when there is no repository, so a control still gets a caption that
// can be traced.
UnicodeString IdsText(const UnicodeString& key) { return _g_IDS ? _g_IDS->ValueS(u"ids_AWU", key) : key; }

AWU::AAddIn* AddIn() { return AWU::GetCurrentAWUAddIn(); }

// The lambda runs while the statics of this unit are initialised; the constant gives it a place to
// run. Without it these two functions would not be installed as runners.
const bool gRunnersInstalled = [] {
  AWU::SetFirstUseInfoRunner(&AWU::ShowFirstUseInfo);
  AWU::SetReadMeRunner(&AWU::ShowReadMe);
  return true;
}();
}  // namespace

namespace AWU {

bool ShowFirstUseInfo() {
  BTL::GAuto_FormPtr<TDLG_FirstUseInfo> dlg(true);
  return dlg->Execute();
}

void ShowReadMe(const UnicodeString& fileName) {
  BTL::GAuto_FormPtr<TDLG_ReadMe> dlg(true);
  dlg->Execute(fileName);
}

// Major and minor are joined as major * 10 + minor: 6.1 gives 61 and a margin of 50, 10.0 gives
// 100 and falls through to 105. Values outside the listed ones, such as 4.0 or 5.3, get 105 too.
int CaptionMargin(const OSVERSIONINFOEXW& version) {
  const DWORD v = version.dwMajorVersion * 10 + version.dwMinorVersion;
  if ((v >= 50 && v <= 52) || v == 60) return 35;
  if (v == 61) return 50;
  return 105;
}

void PadCaption(TForm* form) {
  AAddIn* addIn = AddIn();
  const UnicodeString version = u"v" + (addIn ? addIn->GetFileVersion() : UnicodeString());
  HDC ic = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(ic);
  HFONT font = CreateFont(form->Font()->Height(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, form->Font()->Name().c_str());
  HGDIOBJ old = SelectObject(dc, font);
  // Measures with the font selected in dc at that moment, so it has to be called between the two
  // SelectObject calls.
  auto widthOf = [&](const UnicodeString& s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, s.c_str(), s.Length(), &size);
    return size.cx;
  };
  UnicodeString base = form->Caption();
  UnicodeString text = base;
  int width = widthOf(text);
  const int margin = CaptionMargin(CWindowsVersion().GetVersionRecord());
  // The blanks go into base and the version is put after them anew in each pass, so it appears
  // once, at the end. For a form 360 wide and a margin of 50 the loop stops at the first text of
  // 310 pixels or more. A caption already padded fails the test at once, so a second call changes
  // nothing while width and font stay the same.
  while (width + margin < form->Width()) {
    base += u" ";
    text = base + version;
    width = widthOf(text);
  }
  form->SetCaption(text);
  // The old font goes back first, because a GDI font must not be deleted while it is selected in a
  // DC.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  DeleteDC(ic);
}

// ---------------------------------------------------------------------------

TDLG_FirstUseInfo::TDLG_FirstUseInfo(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_FirstUseInfo");
  SetBorderIcons(TBorderIcons());
  SetBorderStyle(bsSingle);
  SetColor(clBtnFace);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetClientWidth(352);
  SetClientHeight(286);
  SetOnShow(TNotifyEvent(this, &TDLG_FirstUseInfo::FormShow));
  if (AddIn()) SetCaption(AddIn()->GetCaption());
  if (_g_IDS) _g_IDS->SetSect(u"ids_AWU");

  fPnl_Bottom = new TPanel(this);
  fPnl_Bottom->SetName(u"fPnl_Bottom");
  fPnl_Bottom->SetCaption(UnicodeString());
  fPnl_Bottom->SetBevelOuter(bvNone);
  fPnl_Bottom->SetBounds(0, 245, 352, 41);
  fPnl_Bottom->SetParent(this);
  fPnl_Bottom->SetAlign(alBottom);

  fCB_DontShowAgain = new TCheckBox(this);
  fCB_DontShowAgain->SetName(u"fCB_DontShowAgain");
  fCB_DontShowAgain->SetParent(fPnl_Bottom);
  fCB_DontShowAgain->SetBounds(8, 14, 185, 17);
  fCB_DontShowAgain->SetCaption(IdsText(u"IDS_Dont_Open_Again"));
  fCB_DontShowAgain->SetChecked(false);

  fPnl_Buttons = new TPanel(this);
  fPnl_Buttons->SetName(u"fPnl_Buttons");
  fPnl_Buttons->SetCaption(UnicodeString());
  fPnl_Buttons->SetBevelOuter(bvNone);
  fPnl_Buttons->SetBounds(248, 0, 104, 41);
  fPnl_Buttons->SetParent(fPnl_Bottom);
  fPnl_Buttons->SetAlign(alRight);

  fBtn_Ok = new TButton(this);
  fBtn_Ok->SetName(u"fBtn_Ok");
  fBtn_Ok->SetParent(fPnl_Buttons);
  fBtn_Ok->SetBounds(5, 10, 91, 25);
  fBtn_Ok->SetCaption(IdsText(u"IDS_Btn_Close"));
  // Enter and Esc both press this button and mrOk ends the modal loop; the form has no border
  // icons to close it with.
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetCancel(true);
  fBtn_Ok->SetModalResult(mrOk);

  fREd_Info = new TRichEdit(this);
  fREd_Info->SetName(u"fREd_Info");
  fREd_Info->SetParent(this);
  fREd_Info->SetBounds(0, 0, 352, 245);
  fREd_Info->SetAlign(alClient);
  fREd_Info->SetBorderStyle(bsNone);
  fREd_Info->SetColor(clWhite);
  fREd_Info->Font()->SetName(u"Tahoma");
  fREd_Info->Font()->SetHeight(-12);
  fREd_Info->SetReadOnly(true);
  fREd_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);

  SetActiveControl(fBtn_Ok);
}

bool TDLG_FirstUseInfo::Execute() {
  // A new form starts unticked, so its first Execute shows it. The result is the state of the box,
  // however the dialog was closed.
  if (!fCB_DontShowAgain->Checked()) ShowModal();
  return fCB_DontShowAgain->Checked();
}

void TDLG_FirstUseInfo::FormShow(TObject*) {
  PadCaption(this);
  const UnicodeString file = AddIn() ? AddIn()->GetReadmeFileName() : UnicodeString();
  if (!file.IsEmpty() && System::Sysutils::FileExists(file)) {
    // Rich-text mode has to be on before loading, or the RTF codes would appear as plain text.
    fREd_Info->SetPlainText(false);
    fREd_Info->LoadFromFile(file);
  } else {
    fREd_Info->SetText(u"\n\n\t\t\tMissing Infofile");
  }
}

// ---------------------------------------------------------------------------

TDLG_ReadMe::TDLG_ReadMe(TComponent* owner) : TForm(owner) {
  SetName(u"DLG_ReadMe");
  TBorderIcons icons;
  icons << biSystemMenu;
  SetBorderIcons(icons);
  SetColor(clBtnFace);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetPosition(poScreenCenter);
  SetClientWidth(428);
  SetClientHeight(315);
  if (AddIn()) SetCaption(AddIn()->GetProductName());

  F_RichEdit = new TRichEdit(this);
  F_RichEdit->SetName(u"F_RichEdit");
  F_RichEdit->SetParent(this);
  F_RichEdit->SetBounds(0, 0, 428, 315);
  F_RichEdit->SetAlign(alClient);
  F_RichEdit->Font()->SetName(u"Tahoma");
  F_RichEdit->Font()->SetHeight(-12);
  F_RichEdit->SetReadOnly(true);
  F_RichEdit->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);
  F_RichEdit->SetPlainText(false);
}

bool TDLG_ReadMe::Execute(const UnicodeString& fileName) {
  fFileName = fileName;
  if (System::Sysutils::FileExists(fFileName)) {
    // UpperCase makes "hints.rtf" and "HINTS2.RTF" count alike. An existing file of another kind
    // returns true without a window, so true does not prove that something was shown.
    if (fFileName.UpperCase().Pos(u".RTF") > 0) {
      F_RichEdit->LoadFromFile(fFileName);
      return ShowModal() == mrOk;
    }
    return true;
  }
  // Without a repository the message is put together from the key and the file name.
  const UnicodeString text = _g_IDS ? _g_IDS->ValueEvalSect(u"ids_AWU", u"IDS_TheFileNotExists", fFileName)
                                    : u"IDS_TheFileNotExists: " + fFileName;
  Vcl::Dialogs::MessageDlg(text, Vcl::Dialogs::mtError, Vcl::Dialogs::TMsgDlgButtons() << Vcl::Dialogs::mbOK, 0);
  return false;
}

}  // namespace AWU
