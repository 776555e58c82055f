// A one-line text input: a label (hidden while empty), the edit and Ok/Cancel/Help.
//
// Ok is enabled only for a text that may be confirmed: not empty unless AllowEmpty, and
// different from the initial text unless AllowUnchanged (compared ignoring case unless
// CaseSensitive). The flags are kept between uses; the label is cleared after every Execute.
// Help shows only for a form with a help context; without it Ok and Cancel take its place.
#pragma once

#include "platform/Platform.h"
#include "ui/controls/Ctl_edit.h"
#include "ui/forms/Btl_formcreators.h"

class TDLG_EditString : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_EditString, TForm, "TDLG_EditString")
 public:
  explicit TDLG_EditString(TComponent* owner);

  // With a loaded text repository: Ok and Cancel take "IDS_OK" and "IDS_CANCEL" of "ids_QH".
  void AfterConstruction() override;

  void FormShow(TObject* Sender);
  void fEdit_StringChange(TObject* Sender);
  void fBtn_HelpClick(TObject* Sender);

  // The text is the initial text; on Ok the edited text is written back. True exactly for Ok.
  bool Execute(UnicodeString& text);
  bool Execute(AnsiString& text);
  bool Execute(const UnicodeString& caption, UnicodeString& text, UnicodeString label);
  bool Execute(const UnicodeString& caption, AnsiString& text, AnsiString label);

  UnicodeString GetString() const { return fEdit->Text(); }
  void SetString(const UnicodeString& text) { fEdit->SetText(text); }

  TPanel* fPanel_Label;
  TLabel* fLabel;
  TPanel* fPanel_Edit;
  TCTL_Edit* fEdit;
  TPanel* fPanel_Bottom;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;

 private:
  UnicodeString fInitialText;

 public:
  bool AllowEmpty = false;
  bool AllowUnchanged = true;
  bool CaseSensitive = true;

 private:
  // Lefts of Ok and Cancel as designed (beside Help).
  int fOkLeft = 0;
  int fCancelLeft = 0;
};

extern TDLG_EditString* DLG_EditString;
extern BTL::GAuto_FormCreator<TDLG_EditString> gDLG_EditString;
