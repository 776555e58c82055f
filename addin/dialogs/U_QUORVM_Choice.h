// The source choice of an import: read the tester (keeping no file, or keeping its data in
// a file the user names) or import a data file. Remembers the last choice and file in the
// add-in's settings.
#pragma once

#include "platform/Platform.h"
#include "platform/dx/Dx_buttons.h"
#include "platform/dx/Dx_editors.h"
#include "platform/vcl/Vcl_filedialogs.h"

class TDLG_Choice : public TForm {
  PLATFORM_COMPONENT_CLASS(TDLG_Choice, TForm, "TDLG_Choice")
 public:
  explicit TDLG_Choice(TComponent* owner);
  ~TDLG_Choice() override;

  // True when the user confirmed a source (and, for 1 and 2, a file): choice 0 read the
  // tester, 1 read it and keep the file, 2 import the file; fileName the file to write or
  // read (choice 0: the import exchange file). False when this or a file dialog was cancelled.
  bool Execute(int& choice, UnicodeString& fileName);
  // Both work on FileName; false when the dialog was cancelled.
  bool AskSaveFile();
  bool AskOpenFile();

  void Lbl_Tester2DB1Click(TObject* Sender);
  void Lbl_Tester2DB2Click(TObject* Sender);
  void Lbl_Tester2DB1DblClick(TObject* Sender);
  void Lbl_Tester2DB2DblClick(TObject* Sender);
  void fcxRB_Tester2DB1DblClick(TObject* Sender);
  void fcxRB_Tester2DB2DblClick(TObject* Sender);
  void fcxRB_File2DBDblClick(TObject* Sender);
  void fcxBtn_CancelClick(TObject* Sender);
  void fcxBtn_HelpClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  UnicodeString FileName;  // the container file proposed and finally chosen

  TRichEdit* fRE_Info;
  Cxgroupbox::TcxGroupBox* GroupBox1;
  Cxradiobutton::TcxRadioButton* fcxRB_Tester2DB1;
  TLabel* Lbl_Tester2DB1;
  Cxradiobutton::TcxRadioButton* fcxRB_Tester2DB2;
  TLabel* Lbl_Tester2DB2;
  Cxradiobutton::TcxRadioButton* fcxRB_File2DB;
  Cxbuttons::TcxButton* fcxBtn_OK;
  Cxbuttons::TcxButton* fcxBtn_Cancel;
  Cxbuttons::TcxButton* fcxBtn_Help;
  TOpenDialog* fOpenDialog;
  TSaveDialog* fSaveDialog;
};

extern TDLG_Choice* DLG_Choice;
