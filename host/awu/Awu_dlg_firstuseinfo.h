// The first-use information (the add-in's read-me document with a "do not show again" box),
// the read-me dialog (one RTF file, read-only) and PadCaption, which puts the add-in's
// version at the right end of a form's caption.
#pragma once

#include "platform/Platform.h"
#include "platform/win/Win_sysinfo.h"

namespace AWU {

// Margin in pixels that PadCaption keeps for the window's own buttons, by Windows version.
int CaptionMargin(const OSVERSIONINFOEXW& version);
// Fills the caption with blanks and "v" + the add-in's file version until it reaches the
// form's width less the margin; a caption that is wide enough stays as it is.
void PadCaption(TForm* form);

// The dialogs of the add-in's start-up and help (installed as its runners): the first-use
// information in a scoped holder, and the read-me dialog on a file.
bool ShowFirstUseInfo();
void ShowReadMe(const UnicodeString& fileName);

class TDLG_FirstUseInfo : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_FirstUseInfo, TForm, "TDLG_FirstUseInfo")
 public:
  explicit TDLG_FirstUseInfo(TComponent* owner);

  // Shown modally unless the box is already ticked; the box's state afterwards
  // (true = do not show again).
  bool Execute();
  void FormShow(TObject* Sender);

  TPanel* fPnl_Bottom;
  TCheckBox* fCB_DontShowAgain;
  TPanel* fPnl_Buttons;
  TButton* fBtn_Ok;
  TRichEdit* fREd_Info;
};

class TDLG_ReadMe : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_ReadMe, TForm, "TDLG_ReadMe")
 public:
  explicit TDLG_ReadMe(TComponent* owner);

  // An existing ".rtf" file (any case) is shown modally: true for OK. Another existing
  // file is not shown: true. A missing file: an error box, false.
  bool Execute(const UnicodeString& fileName);

  TRichEdit* F_RichEdit;

 private:
  UnicodeString fFileName;
};

}  // namespace AWU

extern AWU::TDLG_FirstUseInfo* DLG_FirstUseInfo;
extern AWU::TDLG_ReadMe* DLG_ReadMe;
