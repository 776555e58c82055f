// The library's modal error dialog for an analysed database error: the description, the
// diagnosis, the server's message, the field values of the record, the statement and the
// server's error code, each page shown only when it has content, and a button that copies
// the whole error report to the clipboard.
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_extimage.h"
#include "platform/vcl/Vcl_tabs.h"
#include "ui/forms/Btl_formcreators.h"

namespace DB {
class CDatabaseError;
}
namespace BTL {
class CFormExtension;
}

class TDB_ErrorDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_ErrorDialog, TForm, "TDB_ErrorDialog")
 public:
  // The form, its extension (the help button), the error help file of Application.ini and
  // the texts of section "ids_DB".
  explicit TDB_ErrorDialog(TComponent* owner);
  ~TDB_ErrorDialog() override;

  // Fills the dialog from the error and shows it modally.
  void Execute(const DB::CDatabaseError& error);
  // The error being shown; null outside Execute.
  const DB::CDatabaseError* getError() const { return fError; }

  // Puts the error's log message on the clipboard as text.
  void fCopyButtonClick(TObject* sender);
  // The form's help: the default help is suppressed, the library's help shows the context.
  bool FormHelp(WORD command, intptr_t data, bool& callHelp);

  TPanel* fPanel1;
  TImage* fImage;
  TLabel* Label1;
  TPageControl* fPageControl;
  TTabSheet* fErrorTextTabSheet;
  TMemo* fErrorTextMemo;
  TTabSheet* fDiagnoseTabSheet;
  TMemo* fDiagnoseMemo;
  TTabSheet* fDbServerMessageTabSheet;
  TMemo* fDbServerMessageMemo;
  TTabSheet* fDataSetTabSheet;
  TListView* fDataSetListView;
  TTabSheet* fTabSheetfSql;
  TMemo* fSqlMemo;
  TPanel* fPanel2;
  TLabel* fDbServerErrorCodeLabel;
  TLabel* fDbServerErrorCode;
  TPanel* fPanel3;
  TButton* fOkButton;
  TButton* fCopyButton;
  TButton* fHelpButton;

 private:
  void Fill(const DB::CDatabaseError& error);
  void FillFieldValues(TDataSet* dataSet);

  BTL::CFormExtension* fFormExtension = nullptr;
  const DB::CDatabaseError* fError = nullptr;
};

namespace DB {

// Creates the dialog on first use and frees it with itself.
class CDB_ErrorDialog : public BTL::GAuto_FormPtr<TDB_ErrorDialog> {
 public:
  CDB_ErrorDialog() : BTL::GAuto_FormPtr<TDB_ErrorDialog>(false) {}
};

}  // namespace DB
