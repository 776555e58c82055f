#include "db/access/Db_errordialog.h"

#include "db/access/Db_dberror.h"

TDB_ErrorDialog::TDB_ErrorDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_ErrorDialog");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(661);
  SetClientHeight(384);
  SetCaption(Application ? Application->Title() : UnicodeString());

  fPanel3 = new TPanel(this);
  fPanel3->SetName(u"fPanel3");
  fPanel3->SetCaption(UnicodeString());
  fPanel3->SetBounds(0, 343, 661, 41);
  fPanel3->SetParent(this);
  fPanel3->SetAlign(alBottom);

  fErrorTextMemo = new TMemo(this);
  fErrorTextMemo->SetName(u"fErrorTextMemo");
  fErrorTextMemo->SetParent(this);
  fErrorTextMemo->SetBounds(0, 0, 661, 343);
  fErrorTextMemo->SetAlign(alClient);
  fErrorTextMemo->SetReadOnly(true);
  fErrorTextMemo->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssBoth);
  fErrorTextMemo->SetText(UnicodeString());

  fOkButton = new TButton(this);
  fOkButton->SetName(u"fOkButton");
  fOkButton->SetParent(fPanel3);
  fOkButton->SetBounds(566, 8, 87, 25);
  fOkButton->SetCaption(u"Schlie\u00dfen");
  fOkButton->SetModalResult(mrOk);
  fOkButton->SetDefault(true);
  fOkButton->SetCancel(true);
}

void TDB_ErrorDialog::Execute(const DB::CDatabaseError& error) {
  SetCaption(Application ? Application->Title() : UnicodeString());
  fErrorTextMemo->SetText(error.GetErrorMessage());
  fError = &error;
  try {
    ShowModal();
  } catch (...) {
    fError = nullptr;
    throw;
  }
  fError = nullptr;
}
