#include "ui/forms/Btl_splashdlg.h"

#include <string>

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_ini_wininifile.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/win/Win_module.h"
#include "platform/win/Win_resources.h"
#include "platform/win/Win_version.h"
#include "system/Btl_pathnames.h"
#include "system/win/Win_shell.h"
#include "ui/draw/Btl_graphicutils.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_progressdlg.h"

TSplashDLG* SplashDLG = nullptr;
BTL::GAuto_FormCreator<TSplashDLG> gSplashDLG(SplashDLG, false, false);

namespace BTL::Detail {

UnicodeString SplashFormat(const UnicodeString& format, const AnsiString (&args)[4]) {
  UnicodeString out;
  const int n = format.Length();
  int next = 0;  // argument of the next %s without index
  int i = 1;
  while (i <= n) {
    const WideChar c = format[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    if (i < n && format[i + 1] == u'%') {
      out += u'%';
      i += 2;
      continue;
    }
    // % [index ":"] ["-"] [width] ["." precision] "s"
    int j = i + 1;
    auto number = [&](int& value) {
      bool any = false;
      value = 0;
      while (j <= n && format[j] >= u'0' && format[j] <= u'9') {
        if (value < 100000) value = value * 10 + (format[j] - u'0');
        any = true;
        ++j;
      }
      return any;
    };
    int index = next, width = 0, precision = -1, value = 0;
    bool left = false;
    const int start = j;
    if (number(value)) {
      if (j <= n && format[j] == u':') {
        index = value;
        ++j;
      } else {
        j = start;  // a width
      }
    }
    if (j <= n && format[j] == u'-') {
      left = true;
      ++j;
    }
    number(width);
    if (j <= n && format[j] == u'.') {
      ++j;
      if (!number(precision)) precision = -1, j = n + 2;  // no digits: not a specifier
    }
    if (j <= n && (format[j] == u's' || format[j] == u'S') && index >= 0 && index < 4) {
      UnicodeString text = args[index];
      if (precision >= 0 && text.Length() > precision) text = text.SubString(1, precision);
      if (text.Length() < width) {
        UnicodeString pad = UnicodeString::StringOfChar(u' ', width - text.Length());
        text = left ? text + pad : pad + text;
      }
      out += text;
      next = index + 1;
      i = j + 1;
      continue;
    }
    out += c;  // not one of ours: the "%" stays as typed
    ++i;
  }
  return out;
}

}  // namespace BTL::Detail

namespace {

const UnicodeString kSplash = u"Splash";
const UnicodeString kAnimate = u"Animate";
const int kRowHeight = 41;

// The copyright text of the version record of the binary this code is linked into.
UnicodeString ModuleCopyright() {
  static const char anchor = 0;
  WideChar name[4096] = {};
  if (!GetModuleFileNameW(Win::ModuleOfAddress(&anchor), name, 4095)) return UnicodeString();
  for (const auto& [key, value] : Win::ReadVersionRecord(std::u16string(name)))
    if (key == u"LegalCopyright") return UnicodeString(value.c_str());
  return UnicodeString();
}

// A hexadecimal colour (0x00BBGGRR); false for an empty or unreadable text.
bool ReadColor(BTL::CWIN_IniFile& ini, const UnicodeString& key, TColor& color) {
  const UnicodeString text = ini.ReadString(key, UnicodeString()).Trim();
  int value = 0;
  if (text.IsEmpty() || !BTL::HexToInt(text, value)) return false;
  color = static_cast<TColor>(value);
  return true;
}

// The file's bytes as 8-bit text.
AnsiString ReadText(const UnicodeString& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  return AnsiString(std::string_view(bytes));
}

TLabel* NewLink(TSplashDLG* form, const UnicodeString& name, int left) {
  auto* link = new TLabel(form);
  link->SetName(name);
  link->SetParent(form->fPanel);
  link->SetLeft(left);
  link->SetTop(12);
  link->SetCaption(UnicodeString());
  link->SetCursor(crHandPoint);
  link->SetParentFont(false);
  link->Font()->SetColor(clWhite);
  link->SetOnClick(TNotifyEvent(form, &TSplashDLG::InfoClick));
  link->SetOnMouseDown(TMouseEvent(form, &TSplashDLG::InfoMouseDownUp));
  link->SetOnMouseUp(TMouseEvent(form, &TSplashDLG::InfoMouseDownUp));
  return link;
}

}  // namespace

TSplashDLG::TSplashDLG(TComponent* owner) : TForm(owner) {
  SetName(u"SplashDLG");
  SetBorderStyle(bsNone);
  SetBorderIcons(TBorderIcons());
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(385);
  SetClientHeight(130);
  SetOnClick(TNotifyEvent(this, &TSplashDLG::FormClick));
  SetOnShow(TNotifyEvent(this, &TSplashDLG::FormShow));
  SetOnHide(TNotifyEvent(this, &TSplashDLG::FormHide));

  fImage = new TImage(this);
  fImage->SetName(u"fImage");
  fImage->SetParent(this);
  fImage->SetBounds(0, 0, 105, 105);
  fImage->SetOnClick(TNotifyEvent(this, &TSplashDLG::FormClick));

  fLabel = new TLabel(this);
  fLabel->SetName(u"fLabel");
  fLabel->SetParent(this);
  fLabel->SetLeft(8);
  fLabel->SetTop(16);
  fLabel->SetCaption(UnicodeString());
  fLabel->SetAlignment(taCenter);
  fLabel->SetTransparent(true);
  fLabel->SetWordWrap(true);
  fLabel->SetOnClick(TNotifyEvent(this, &TSplashDLG::FormClick));

  fRtf = new TRichEdit(this);
  fRtf->SetName(u"fRtf");
  fRtf->SetParent(this);
  fRtf->SetBounds(0, 41, ClientWidth(), 82);
  fRtf->SetReadOnly(true);
  fRtf->SetBorderStyle(bsNone);
  fRtf->SetColor(clWhite);
  fRtf->SetAlignment(taCenter);
  fRtf->SetTabStop(false);
  fRtf->SetWantReturns(false);
  fRtf->SetOnEnter(TNotifyEvent(this, &TSplashDLG::fRtfEnter));

  fPanel = new TPanel(this);
  fPanel->SetName(u"fPanel");
  fPanel->SetCaption(UnicodeString());
  fPanel->SetBevelOuter(bvNone);
  fPanel->SetBounds(0, ClientHeight() - kRowHeight, ClientWidth(), kRowHeight);
  fPanel->SetParent(this);
  fPanel->SetAlign(alBottom);

  fL_HttpProducer = NewLink(this, u"fL_HttpProducer", 40);
  fL_HttpVendor = NewLink(this, u"fL_HttpVendor", 255);

  fBtn_Ok = new TButton(this);
  fBtn_Ok->SetName(u"fBtn_Ok");
  fBtn_Ok->SetParent(fPanel);
  fBtn_Ok->SetBounds(155, 8, 75, 25);
  fBtn_Ok->SetCaption(u"OK");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetCancel(true);
  fBtn_Ok->SetModalResult(mrOk);

  fAnimate = new TAnimate(this);
  fAnimate->SetName(u"fAnimate");
  fAnimate->SetParent(this);
  fAnimate->SetBounds(300, 10, 50, 50);
  fAnimate->SetVisible(false);

  fProductPath = AnsiString(BTL::GetProductPath());
  fIniFile = fProductPath + "Splash.ini";
  fArgs[0] = AnsiString(Application ? Application->Title() : UnicodeString());
  fArgs[1] = AnsiString();
  fArgs[2] = AnsiString(__DATE__);
  fArgs[3] = AnsiString(ModuleCopyright());
}

void TSplashDLG::ShowSplash() {
  fPanel->SetVisible(false);
  Prepare();
  Show();
  Repaint();
}

void TSplashDLG::HideSplash() {
  Hide();
  Complete();
}

void TSplashDLG::Execute() {
  fPanel->SetVisible(true);
  Prepare();
  ShowModal();
  Complete();
}

void TSplashDLG::Prepare() {
  PrepareShow();
  PrepareAnimate();
}

void TSplashDLG::Complete() { fImage->SetVisible(false); }

void TSplashDLG::PrepareShow() {
  SetCaption(Application ? Application->Title() : UnicodeString());
  BTL::CWIN_IniFile ini(UnicodeString(fIniFile), kSplash);
  const UnicodeString folder = UnicodeString(fProductPath);
  const UnicodeString imageFile = folder + ini.ReadString(u"Image", u"Splash.bmp");
  const UnicodeString rtfFile = folder + ini.ReadString(u"Rtf", u"Splash.rtf");
  const int rtfHeight = ini.ReadInteger("RtfHeight", 82);
  const int plainWidth = ini.ReadInteger("Width", 500);
  TColor color = Color();
  const bool hasColor = ReadColor(ini, u"Color", color);
  if (hasColor) SetColor(color);

  fImage->SetVisible(FileExists(imageFile));
  if (fImage->Visible()) BTL::LoadBitmapW(fImage->Picture(), imageFile);
  fRtf->SetVisible(FileExists(rtfFile));
  if (fRtf->Visible()) {
    fRtf->SetPlainText(false);
    fRtf->SetRichText(BTL::Detail::SplashFormat(UnicodeString(ReadText(rtfFile)), fArgs));
  }

  const int pictureWidth = fImage->Picture()->Width(), pictureHeight = fImage->Picture()->Height();
  const int height = (fRtf->Visible() ? rtfHeight : 0) + (fPanel->Visible() ? kRowHeight : 0) +
                     (fImage->Visible() ? pictureHeight : 0);
  const int width = fImage->Visible() ? pictureWidth : plainWidth;
  SetBounds(Left(), Top(), width, height);

  if (fImage->Visible()) {
    fImage->SetBounds(fImage->Left(), 0, pictureWidth, pictureHeight);
    fImage->SetTransparent(ini.ReadBool("ImageTransparent", false));
    const UnicodeString label = ini.ReadEscSeqString("Label", "");
    if (!label.IsEmpty()) {
      fLabel->SetAutoSize(false);
      fLabel->SetWidth(ini.ReadInteger("LabelWidth", Width()));
      fLabel->SetCaption(BTL::Detail::SplashFormat(label, fArgs));
      fLabel->SetLeft(ini.ReadInteger("LabelLeft", pictureWidth / 2 - fLabel->Width() / 2));
      fLabel->SetTop(ini.ReadInteger("LabelTop", pictureHeight / 2));
      TColor fontColor;
      if (ReadColor(ini, u"LabelFontColor", fontColor)) fLabel->Font()->SetColor(fontColor);
    }
  } else {
    fImage->SetHeight(0);
  }

  if (fRtf->Visible()) {
    fRtf->SetBounds(fRtf->Left(), fImage->Height(), Width(), rtfHeight);
    if (hasColor) fRtf->SetColor(color);
  }

  if (fPanel->Visible()) {
    fPanel->SetBounds(fPanel->Left(), fPanel->Top(), Width(), kRowHeight);
    if (hasColor) fPanel->SetColor(color);
    fL_HttpProducer->SetCaption(ini.ReadString(u"HttpProducer", UnicodeString()));
    fL_HttpVendor->SetCaption(ini.ReadString(u"HttpVendor", UnicodeString()));
    const int buttonWidth = fBtn_Ok->Width();
    fBtn_Ok->SetLeft(Width() / 2 - buttonWidth / 2);
    fL_HttpProducer->SetLeft(fBtn_Ok->Left() - buttonWidth / 2 - fL_HttpProducer->Width());
    fL_HttpVendor->SetLeft(fBtn_Ok->Left() + buttonWidth + buttonWidth / 2);
    TColor linkColor;
    if (ReadColor(ini, u"HttpFontColor", linkColor)) {
      fL_HttpProducer->Font()->SetColor(linkColor);
      fL_HttpVendor->Font()->SetColor(linkColor);
    }
  }

  const int yOffset = ini.ReadInteger("YOffset", 0);
  const int screenWidth = Screen ? Screen->Width() : 1024, screenHeight = Screen ? Screen->Height() : 768;
  if (yOffset != 0) {
    SetPosition(poDesigned);
    SetTop(screenHeight / 2 + yOffset - Height() / 2);
    SetLeft(screenWidth / 2 - Width() / 2);
  } else {
    SetPosition(poScreenCenter);
  }

  const int gap = ini.ReadInteger("ExProgressBarGap", 0);
  if (gap != 0) {
    const int top = screenHeight / 2 + Height() / 2 + gap + yOffset;
    TProgressDLG::SetTop(top);
    _gBottomBuf = top;
  }
}

void TSplashDLG::PrepareAnimate() {
  BTL::CWIN_IniFile ini(UnicodeString(fIniFile), kAnimate);
  if (!ini.SectionExists(kAnimate)) {
    fAnimate->SetVisible(false);
    fAnimate->SetActive(false);
    return;
  }
  fAnimate->SetFileName(UnicodeString(fProductPath) + ini.ReadString(u"FileName", UnicodeString()));
  if (!FileExists(fAnimate->FileName())) return;
  fAnimate->SetAutoSize(ini.ReadBool("AutoSize", true));
  fAnimate->SetCenter(ini.ReadBool("Center", true));
  fAnimate->SetRepetitions(ini.ReadInteger("Repetitions", 0));
  fAnimate->SetStartFrame(ini.ReadInteger("StartFrame", 1));
  fAnimate->SetStopFrame(ini.ReadInteger("StopFrame", 0));
  fAnimate->SetTransparent(ini.ReadBool("Transparent", false));
  fAnimate->SetLeft(ini.ReadInteger("Left", 0));
  fAnimate->SetTop(ini.ReadInteger("Top", 0));
  fAnimate->SetHeight(ini.ReadInteger("Height", 0));
  fAnimate->SetWidth(ini.ReadInteger("Width", 0));
  TColor color;
  if (ReadColor(ini, u"Color", color)) fAnimate->SetColor(color);
  fAnimate->SetVisible(ini.ReadBool("Visible", false));
  fAnimate->SetActive(ini.ReadBool("Active", false));
}

void TSplashDLG::FormShow(TObject*) { BTL::AHourGlassCursor::Disable(fHourGlassToken); }

void TSplashDLG::FormHide(TObject*) {
  BTL::AHourGlassCursor::Enable(fHourGlassToken);
  TProgressDLG::SetTop(0);
}

void TSplashDLG::FormClick(TObject*) {
  if (!fPanel->Visible()) SetModalResult(mrOk);
}

void TSplashDLG::fRtfEnter(TObject* Sender) {
  SetActiveControl(nullptr);
  if (Visible()) FormClick(Sender);
}

void TSplashDLG::InfoClick(TObject* Sender) {
  if (auto* link = dynamic_cast<TLabel*>(Sender)) BTL::ExecHttp(link->Caption());
}

void TSplashDLG::InfoMouseDownUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  if (auto* link = dynamic_cast<TLabel*>(Sender)) link->Font()->SetColor(static_cast<TColor>(~static_cast<int>(link->Font()->Color())));
}
