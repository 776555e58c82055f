// The start-up and about window of a product: a picture with an optional label on it, an
// optional rich text block, an optional (inert) animation and, as about box, a bottom row
// with two web links and Ok. What it shows comes from the product folder's "Splash.ini" and
// the files it names; missing files hide their part, a missing ini gives the defaults.
//
// The label and the rich text are format texts of the product's files with four string
// arguments (0: the Application's title at construction, 1: empty, 2: the build date,
// 3: the copyright notice); only %s, %N:s (with "-", width and precision) and %% are
// formatted, any other "%" stays as it is.
//
// With a progress bar gap configured, progress dialogs open below the splash while it is
// visible (TProgressDLG::SetTop and the host library's _gBottomBuf); hiding resets that.
#pragma once

#include "platform/Platform.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL::Detail {
// Formats the text with the four arguments as described above; never raises.
UnicodeString SplashFormat(const UnicodeString& format, const AnsiString (&args)[4]);
}  // namespace BTL::Detail

class TSplashDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TSplashDLG, TForm, "TSplashDLG")
 public:
  explicit TSplashDLG(TComponent* owner);

  // Without the bottom row, not modal, painted at once.
  void ShowSplash();
  void HideSplash();
  // The about box: with the bottom row, modal.
  void Execute();
  void Prepare();
  void Complete();
  void PrepareShow();
  void PrepareAnimate();

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClick(TObject* Sender);
  void fRtfEnter(TObject* Sender);
  void InfoClick(TObject* Sender);
  void InfoMouseDownUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  TImage* fImage;
  TLabel* fLabel;
  TRichEdit* fRtf;
  TPanel* fPanel;
  TLabel* fL_HttpProducer;
  TLabel* fL_HttpVendor;
  TButton* fBtn_Ok;
  TAnimate* fAnimate;

 private:
  AnsiString fProductPath;
  AnsiString fIniFile;
  AnsiString fArgs[4];
  int fHourGlassToken = -1;
};

extern TSplashDLG* SplashDLG;
extern BTL::GAuto_FormCreator<TSplashDLG> gSplashDLG;
