#include "db/access/Db_errordialog.h"

#include <cmath>

#include "base/Btl_str_utilitiesw.h"
#include "db/access/Db_dberror.h"
#include "db/datasets/Db_recordid.h"
#include "io/Btl_ini_applicationini.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_clipbrd.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_formparts.h"

namespace {

const char16_t* const kSection = u"ids_DB";

using BTL::NewPanel;

TLabel* NewLabel(TComponent* owner, TWinControl* parent, const UnicodeString& name, int left, int top,
                 const UnicodeString& caption) {
  auto* label = new TLabel(owner);
  label->SetName(name);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(caption);
  return label;
}

TButton* NewButton(TComponent* owner, TWinControl* parent, const UnicodeString& name, int left, int width,
                   const UnicodeString& caption) {
  auto* button = new TButton(owner);
  button->SetName(name);
  button->SetParent(parent);
  button->SetBounds(left, 8, width, 25);
  button->SetCaption(caption);
  return button;
}

TTabSheet* NewPage(TComponent* owner, TPageControl* pages, const UnicodeString& name, const UnicodeString& caption) {
  auto* page = new TTabSheet(owner);
  page->SetName(name);
  page->SetPageControl(pages);
  page->SetCaption(caption);
  return page;
}

TMemo* NewMemo(TComponent* owner, TTabSheet* page, const UnicodeString& name) {
  auto* memo = new TMemo(owner);
  memo->SetName(name);
  memo->SetParent(page);
  memo->SetAlign(alClient);
  memo->SetReadOnly(true);
  memo->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssBoth);
  memo->SetText(UnicodeString());
  return memo;
}

// A red disc with a white cross on a transparent ground.
void DrawErrorSymbol(TImage* image) {
  constexpr int kSize = 32;
  TBitmap bitmap;
  bitmap.SetSize(kSize, kSize);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clFuchsia);
  canvas->FillRect(TRect(0, 0, kSize, kSize));
  const double centre = (kSize - 1) / 2.0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (std::hypot(x - centre, y - centre) <= centre) canvas->SetPixels(x, y, TColor(0x0000C8));
  canvas->Pen()->SetColor(clWhite);
  canvas->Pen()->SetWidth(4);
  canvas->MoveTo(10, 10);
  canvas->LineTo(22, 22);
  canvas->MoveTo(22, 10);
  canvas->LineTo(10, 22);
  bitmap.SetTransparentColor(clFuchsia);
  bitmap.SetTransparent(true);
  image->Picture()->Assign(&bitmap);
  image->SetTransparent(true);
}

}  // namespace

TDB_ErrorDialog::TDB_ErrorDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_ErrorDialog");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(661);
  SetClientHeight(384);
  SetCaption(u"VANTORIS");

  fPanel1 = NewPanel(this, u"fPanel1", alTop, 0, 49);
  fImage = new TImage(this);
  fImage->SetName(u"fImage");
  fImage->SetParent(fPanel1);
  fImage->SetBounds(10, 8, 32, 32);
  DrawErrorSymbol(fImage);
  Label1 = NewLabel(this, fPanel1, u"Label1", 56, 12, u"Datenbankfehler");
  Label1->Font()->SetSize(14);
  Label1->Font()->SetStyle(TFontStyles() << fsBold);

  fPanel3 = NewPanel(this, u"fPanel3", alBottom, 343, 41);
  fPanel2 = NewPanel(this, u"fPanel2", alBottom, 318, 25);
  fDbServerErrorCodeLabel = NewLabel(this, fPanel2, u"fDbServerErrorCodeLabel", 10, 5, u"ISC-CODE:");
  fDbServerErrorCode = NewLabel(this, fPanel2, u"fDbServerErrorCode", 90, 5, UnicodeString());

  fPageControl = new TPageControl(this);
  fPageControl->SetName(u"fPageControl");
  fPageControl->SetParent(this);
  fPageControl->SetBounds(0, 49, 661, 269);
  fPageControl->SetAlign(alClient);
  fErrorTextTabSheet = NewPage(this, fPageControl, u"fErrorTextTabSheet", u"Fehlerbeschreibung");
  fErrorTextMemo = NewMemo(this, fErrorTextTabSheet, u"fErrorTextMemo");
  fDiagnoseTabSheet = NewPage(this, fPageControl, u"fDiagnoseTabSheet", u"Diagnose");
  fDiagnoseMemo = NewMemo(this, fDiagnoseTabSheet, u"fDiagnoseMemo");
  fDbServerMessageTabSheet = NewPage(this, fPageControl, u"fDbServerMessageTabSheet", u"Fehlermeldung des Servers");
  fDbServerMessageMemo = NewMemo(this, fDbServerMessageTabSheet, u"fDbServerMessageMemo");
  fDataSetTabSheet = NewPage(this, fPageControl, u"fDataSetTabSheet", u"Feldwerte");
  fDataSetListView = new TListView(this);
  fDataSetListView->SetName(u"fDataSetListView");
  fDataSetListView->SetParent(fDataSetTabSheet);
  fDataSetListView->SetAlign(alClient);
  fDataSetListView->SetViewStyle(vsReport);
  fDataSetListView->SetReadOnly(true);
  fDataSetListView->SetRowSelect(true);
  TListColumn* column = fDataSetListView->Columns()->Add();
  column->SetCaption(u"Feldname");
  column->SetWidth(250);
  column = fDataSetListView->Columns()->Add();
  column->SetCaption(u"Feldwert");
  column->SetWidth(380);
  fTabSheetfSql = NewPage(this, fPageControl, u"fTabSheetfSql", u"SQL");
  fSqlMemo = NewMemo(this, fTabSheetfSql, u"fSqlMemo");
  fPageControl->SetActivePage(fErrorTextTabSheet);

  fCopyButton = NewButton(this, fPanel3, u"fCopyButton", 8, 180, u"In Zwischenablage kopieren");
  fCopyButton->SetOnClick(TNotifyEvent(this, &TDB_ErrorDialog::fCopyButtonClick));
  fHelpButton = NewButton(this, fPanel3, u"fHelpButton", 472, 87, u"Hilfe");
  fOkButton = NewButton(this, fPanel3, u"fOkButton", 566, 87, u"Schlie\u00dfen");
  fOkButton->SetModalResult(mrOk);
  fOkButton->SetDefault(true);
  fOkButton->SetCancel(true);

  fFormExtension = BTL::CFormExtension::Create(this);
  fFormExtension->setHelpControl(fHelpButton);
  SetHelpFile(BTL::CApplicationIni::Get().getIB_ErrorHelpFile());

  if (_g_IDS) {
    fOkButton->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_OKBtn"));
    fHelpButton->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_HelpBtn"));
    fDataSetTabSheet->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_DataSetTS"));
    fDiagnoseTabSheet->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_DiagnoseTS"));
    fCopyButton->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_CopyBtn"));
    fDbServerMessageTabSheet->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_ServerMsgTS"));
    fErrorTextTabSheet->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_ErrorTextTS"));
    fDbServerErrorCodeLabel->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_ServerErrCodeLbl"));
    Label1->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_DlgHeadingLbl"));
    fTabSheetfSql->SetCaption(_g_IDS->ValueS(kSection, u"IDS_DB_ERRDLG_SqlTS"));
  }
}

TDB_ErrorDialog::~TDB_ErrorDialog() { fFormExtension->Free(); }

void TDB_ErrorDialog::Execute(const DB::CDatabaseError& error) {
  fError = &error;
  try {
    Fill(error);
    ShowModal();
  } catch (...) {
    fError = nullptr;
    throw;
  }
  fError = nullptr;
}

void TDB_ErrorDialog::Fill(const DB::CDatabaseError& error) {
  SetCaption(Application ? Application->Title() : UnicodeString());

  const int serverCode = error.getIscErrorNumber();
  fDbServerErrorCode->SetCaption(!error.getIscCodeText().IsEmpty() ? error.getIscCodeText()
                                                                    : UnicodeString(serverCode));

  fPageControl->SetActivePage(fErrorTextTabSheet);
  UnicodeString text = error.getErrorKindText();
  if (!error.getAdditionalMessage().IsEmpty()) BTL::AddString(text, error.getAdditionalMessage(), u"\n\n");
  if (serverCode == 0 && !error.getServerMessage().IsEmpty())
    BTL::AddString(text, error.getServerMessage(), u"\n\n");
  if (!error.getHelpText().IsEmpty()) BTL::AddString(text, error.getHelpText(), u"\n\n");
  fErrorTextMemo->SetText(text);
  fErrorTextTabSheet->SetTabVisible(!text.IsEmpty());

  fDiagnoseMemo->SetText(error.getHint());
  fDiagnoseTabSheet->SetTabVisible(!error.getHint().IsEmpty());

  if (serverCode != 0) {
    fDbServerMessageMemo->SetText(error.getServerMessage());
    fDbServerMessageTabSheet->SetTabVisible(!error.getServerMessage().IsEmpty());
  } else {
    fDbServerMessageMemo->SetText(UnicodeString());
    fDbServerMessageTabSheet->SetTabVisible(false);
  }

  FillFieldValues(error.getDataSet());
  fDataSetTabSheet->SetTabVisible(fDataSetListView->Items()->Count() > 0);

  fSqlMemo->SetText(error.getSQL());
  fTabSheetfSql->SetTabVisible(fSqlMemo->Lines()->Count() > 0);

  SetHelpContext(error.getHelpContext());
  fHelpButton->SetVisible(error.getHelpContext() != 0);
}

void TDB_ErrorDialog::FillFieldValues(TDataSet* dataSet) {
  fDataSetListView->Items()->Clear();
  if (!dataSet) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    TField* field = dataSet->Fields(i);
    if (field->Calculated() || DB::IsBlob(field)) continue;
    // A password shows masked, as in the log message.
    UnicodeString caption = field->FieldName();
    if (field->DisplayLabel() != field->FieldName()) caption += u" [" + field->DisplayLabel() + u"]";
    TListItem* item = fDataSetListView->Items()->Add();
    item->SetCaption(caption);
    item->SubItems()->Add(DB::IsPasswordField(field) ? UnicodeString(u"*****") : field->EditText());
  }
}

void TDB_ErrorDialog::fCopyButtonClick(TObject*) {
  if (fError) Vcl::Clipbrd::Clipboard()->SetAsText(fError->GetErrorLogMessage());
}

bool TDB_ErrorDialog::FormHelp(WORD, intptr_t, bool& callHelp) {
  callHelp = false;
  BTL::ExecHelp(this, HelpContext());
  return true;
}
