// The add-in's about dialog: texts about the add-in, the host and the maker, and three hidden
// support functions (the settings, log and data files shown in the file manager, the support
// mode of the settings file, and the support file: a zip archive of those files on the
// desktop, sent by mail with the system information).
#pragma once

#include "base/Btl_str_stringlist.h"
#include "platform/Platform.h"

namespace AWU {
// The maker's web address and the support mailbox (build constants).
extern const char16_t* const kMakerWebAddress;
extern const char16_t* const kSupportAddress;
}  // namespace AWU

class TINFO_DLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TINFO_DLG, TForm, "TINFO_DLG")
 public:
  explicit TINFO_DLG(TComponent* owner);
  ~TINFO_DLG() override;

  virtual void InitDialog();
  virtual void SetCaptionText(const UnicodeString& text);
  virtual void SetAddInForText(const UnicodeString& text);
  virtual void SetWebHint(const UnicodeString& text);
  virtual void SetMailHint(const UnicodeString& text);
  virtual void SetMailSubject(const UnicodeString& text);
  virtual int Execute();

  UnicodeString BuildCaption();
  UnicodeString BuildSubject();
  void PlayInfoSound(bool on);
  void UpdateSupportMenu();
  // The support file on the desktop and the mail that carries it.
  void SendSupportFile();

  void FormHide(TObject* Sender);
  void FormKeyPress(TObject* Sender, WideChar& Key);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void fImg_OverImageClick(TObject* Sender);
  void fImg_Icon_COMPANYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void fImg_Icon_COMPANYMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void fImg_WWW_COMPANYClick(TObject* Sender);
  void fImg_Email_COMPANYMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void fImg_Email_COMPANYClick(TObject* Sender);
  void fMenuItem_IniFile1Click(TObject* Sender);
  void fMenuItem_LogFile1Click(TObject* Sender);
  void fMenuItem_DatFile1Click(TObject* Sender);
  void fMenuItem_Supportmode1Click(TObject* Sender);
  void fMenuItem_Supportfile1Click(TObject* Sender);
  void fMenuItem_MailAddInRequestClick(TObject* Sender);

  const UnicodeString& MailSubject() const { return fMailSubject; }
  const UnicodeString& MailRequestAddress() const { return fMailRequestAddress; }
  bool SoundPlaying() const { return fSoundPlaying; }
  TIcon* FormIcon() const { return fFormIcon; }

  TPanel* fPnl_Top;
  TLabel* fLbl_Top;
  TImage* fImg_Icon_Application;
  TImage* fImg_Icon_COMPANY;
  TImage* fImg_Icon_Developer_Initials;
  TImage* fImg_OverImage;
  TImage* fImg_TestDev;
  TLabel* fLbl_AddInFor;
  TLabel* fLbl_TesterName;
  TLabel* fLbl_Manufacturer;
  TLabel* fLbl_Version;
  TLabel* fLbl_KernelVersion;
  TPanel* fPnl_Bottom;
  TLabel* fLbl_CopyRight;
  TImage* fImg_WWW_COMPANY;
  TImage* fImg_Email_COMPANY;
  TPopupMenu* fPopMenu_Menu1;
  TMenuItem* fMenuItem_IniFile1;
  TMenuItem* fMenuItem_LogFile1;
  TMenuItem* fMenuItem_DatFile1;
  TPopupMenu* fPopMenu_Menu2;
  TMenuItem* fMenuItem_Supportmode1;
  TMenuItem* fMenuItem_Supportfile1;
  TPopupMenu* fPopMenu_Menu3;
  TMenuItem* fMenuItem_MailAddInRequest;
  TMenuItem* fMenuItem_MailSupportData;

 private:
  bool HostVersionBelowScheme() const;
  void ShowFileInFolder(const UnicodeString& file);

  UnicodeString fMailSubject;
  UnicodeString fMailRequestAddress;
  bool fSoundPlaying = false;
  TIcon* fFormIcon = nullptr;
};

extern TINFO_DLG* INFO_DLG;
