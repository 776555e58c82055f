#include "db/access/Db_multidblogindialog.h"

#include "base/Utl_autoobj.h"
#include "db/access/Db_logindlgparts.h"
#include "io/Btl_ci18n.h"
#include "ui/controls/Btl_formextension.h"

using DB::LoginDlg::Part;

namespace {

const char16_t kDB[] = u"ids_DB";
const char16_t kDBA[] = u"ids_DBA";

// The unit-wide holder of the dialog class.
DB::CDB_MultiDbLoginDialog gDB_MultiDbLoginDialog;

// A group's labels follow its state (a disabled group greys its controls itself).
void EnableGroup(TGroupBox* group, bool enabled) {
  group->SetEnabled(enabled);
  for (int i = 0; i < group->ControlCount(); ++i)
    if (auto* label = dynamic_cast<TLabel*>(group->Controls(i))) label->SetEnabled(enabled);
}

}  // namespace

TDB_MultiDbLoginDialog::TDB_MultiDbLoginDialog(TComponent* owner) : TForm(owner) {
  SetName(u"DB_MultiDbLoginDialog");
  SetCaption(u"Login");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(594);
  SetClientHeight(347);

  fBottomPanel = Part<TPanel>(this, this, u"fBottomPanel", 0, 306, 594, 41);
  fBottomPanel->SetCaption(UnicodeString());
  fBottomPanel->SetBevelOuter(bvNone);
  fBottomPanel->SetAlign(alBottom);
  fPageControl = Part<TCTL_PageControl>(this, this, u"fPageControl", 0, 0, 594, 306);
  fPageControl->SetAlign(alClient);
  fPageControl->SetOnChange(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fPageControlChange));

  // Firebird page.
  fFB_TabSheet = new TTabSheet(this);
  fFB_TabSheet->SetName(u"fFB_TabSheet");
  fFB_TabSheet->SetPageControl(fPageControl);
  fFB_TabSheet->SetCaption(u"&Firebird Server");
  fFB_Db_GroupBox = Part<TGroupBox>(this, fFB_TabSheet, u"fFB_Db_GroupBox", 8, 6, 570, 140);
  fFB_Db_GroupBox->SetCaption(UnicodeString());
  fFB_Protocol = Part<TCTL_ComboBox>(this, fFB_Db_GroupBox, u"fFB_Protocol", 120, 18, 160, 21);
  fFB_Protocol->SetStyle(csDropDownList);
  fFB_Protocol->Items()->Add(u"Lokal");
  fFB_Protocol->Items()->Add(u"TCP IP");
  fFB_Protocol->SetItemIndex(0);
  fFB_Server = Part<TCTL_ComboBox>(this, fFB_Db_GroupBox, u"fFB_Server", 120, 46, 260, 21);
  fFB_Server->SetStyle(csSimple);
  fFB_Port = Part<TCTL_ComboBox>(this, fFB_Db_GroupBox, u"fFB_Port", 120, 74, 100, 21);
  fFB_Port->Items()->Add(u"3050");
  fFB_Database = Part<TCTL_Edit>(this, fFB_Db_GroupBox, u"fFB_Database", 120, 102, 400, 21);
  fFB_Database->SetText(UnicodeString());
  fFB_Database->setVisibleButtons(EControlButtons() << kCB_Ellipsis);
  fFB_Database->setOnEllipsisButtonClick(
      FPtr_ControlButtonClick(this, &TDB_MultiDbLoginDialog::fFB_DatabaseEllipsisButtonClick));
  fFB_Database->setDragAcceptFiles(true);
  fFB_Protocol_L = DB::LoginDlg::Label(this, fFB_Db_GroupBox, u"fFB_Protocol_L", u"&Protokoll:", fFB_Protocol);
  fFB_Server_L = DB::LoginDlg::Label(this, fFB_Db_GroupBox, u"fFB_Server_L", u"&Server:", fFB_Server);
  fFB_Port_L = DB::LoginDlg::Label(this, fFB_Db_GroupBox, u"fFB_Port_L", u"P&ort:", fFB_Port);
  fFB_Database_L = DB::LoginDlg::Label(this, fFB_Db_GroupBox, u"fFB_Database_L", u"&Datenbank:", fFB_Database);

  fFB_UserLogin_GroupBox = Part<TGroupBox>(this, fFB_TabSheet, u"fFB_UserLogin_GroupBox", 8, 152, 570, 112);
  fFB_UserLogin_GroupBox->SetCaption(UnicodeString());
  fFB_SQL_UserName = Part<TEdit>(this, fFB_UserLogin_GroupBox, u"fFB_SQL_UserName", 120, 18, 200, 21);
  fFB_SQL_UserName->SetText(UnicodeString());
  fFB_SQL_Password = Part<TEdit>(this, fFB_UserLogin_GroupBox, u"fFB_SQL_Password", 120, 46, 200, 21);
  fFB_SQL_Password->SetText(UnicodeString());
  fFB_SQL_Password->SetPasswordChar(u'*');
  fFB_SQL_Role = Part<TEdit>(this, fFB_UserLogin_GroupBox, u"fFB_SQL_Role", 120, 74, 200, 21);
  fFB_SQL_Role->SetText(UnicodeString());
  fFB_SQL_UserName_L =
      DB::LoginDlg::Label(this, fFB_UserLogin_GroupBox, u"fFB_SQL_UserName_L", u"&Benutzername:", fFB_SQL_UserName);
  fFB_SQL_Password_L =
      DB::LoginDlg::Label(this, fFB_UserLogin_GroupBox, u"fFB_SQL_Password_L", u"P&asswort:", fFB_SQL_Password);
  fFB_SQL_Role_L = DB::LoginDlg::Label(this, fFB_UserLogin_GroupBox, u"fFB_SQL_Role_L", u"&Rolle:", fFB_SQL_Role);
  fFB_RememberPassword =
      Part<TCheckBox>(this, fFB_UserLogin_GroupBox, u"fFB_RememberPassword", 340, 48, 220, 17);
  fFB_RememberPassword->SetCaption(u"Passwort &merken");
  fFB_RememberPassword->SetHint(DB::LoginDlg::kRememberHint);
  fFB_RememberPassword->SetShowHint(true);

  // MS SQL Server page: built, never shown.
  fMS_TabSheet = new TTabSheet(this);
  fMS_TabSheet->SetName(u"fMS_TabSheet");
  fMS_TabSheet->SetPageControl(fPageControl);
  fMS_TabSheet->SetCaption(u"&MS SQL Server");
  fMS_TabSheet->SetTabVisible(false);
  fMS_Db_GroupBox = Part<TGroupBox>(this, fMS_TabSheet, u"fMS_Db_GroupBox", 8, 6, 570, 140);
  fMS_Db_GroupBox->SetCaption(UnicodeString());
  fMS_Server = Part<TCTL_ComboBox>(this, fMS_Db_GroupBox, u"fMS_Server", 120, 18, 260, 21);
  fMS_Server->SetOnChange(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fMS_ServerChange));
  fMS_Server->SetOnDropDown(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fMS_ServerDropDown));
  fMS_SqlExpress = Part<TCheckBox>(this, fMS_Db_GroupBox, u"fMS_SqlExpress", 400, 20, 150, 17);
  fMS_SqlExpress->SetCaption(u"SQL Express");
  fMS_Port = Part<TCTL_ComboBox>(this, fMS_Db_GroupBox, u"fMS_Port", 120, 46, 100, 21);
  fMS_Port->Items()->Add(u"1433");
  fMS_Parameters = Part<TEdit>(this, fMS_Db_GroupBox, u"fMS_Parameters", 120, 74, 260, 21);
  fMS_Parameters->SetText(UnicodeString());
  fMS_Database = Part<TCTL_ComboBox>(this, fMS_Db_GroupBox, u"fMS_Database", 120, 102, 260, 21);
  fMS_Database->SetOnDropDown(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fMS_DatabaseDropDown));
  fMS_Server_L = DB::LoginDlg::Label(this, fMS_Db_GroupBox, u"fMS_Server_L", u"&Server:", fMS_Server);
  fMS_Port_L = DB::LoginDlg::Label(this, fMS_Db_GroupBox, u"fMS_Port_L", u"P&ort:", fMS_Port);
  fMS_Parameters_L = DB::LoginDlg::Label(this, fMS_Db_GroupBox, u"fMS_Parameters_L", u"P&arameter:", fMS_Parameters);
  fMS_Database_L = DB::LoginDlg::Label(this, fMS_Db_GroupBox, u"fMS_Database_L", u"&Datenbank:", fMS_Database);

  fMS_UserLogin_GroupBox = Part<TGroupBox>(this, fMS_TabSheet, u"fMS_UserLogin_GroupBox", 8, 152, 570, 112);
  fMS_UserLogin_GroupBox->SetCaption(UnicodeString());
  fMS_Authentication = Part<TComboBox>(this, fMS_UserLogin_GroupBox, u"fMS_Authentication", 120, 18, 200, 21);
  fMS_Authentication->SetStyle(csDropDownList);
  fMS_Authentication->Items()->Add(u"Windows-Authentifizierung");
  fMS_Authentication->Items()->Add(u"SQL Server-Authentifizierung");
  fMS_Authentication->Items()->Add(UnicodeString());
  fMS_Authentication->SetItemIndex(0);
  fMS_Authentication->SetOnChange(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fMS_AuthenticationChange));
  fMS_SQL_UserName = Part<TEdit>(this, fMS_UserLogin_GroupBox, u"fMS_SQL_UserName", 120, 46, 200, 21);
  fMS_SQL_UserName->SetText(UnicodeString());
  fMS_SQL_Password = Part<TEdit>(this, fMS_UserLogin_GroupBox, u"fMS_SQL_Password", 120, 74, 200, 21);
  fMS_SQL_Password->SetText(UnicodeString());
  fMS_SQL_Password->SetPasswordChar(u'*');
  fMS_Authentication_L = DB::LoginDlg::Label(this, fMS_UserLogin_GroupBox, u"fMS_Authentication_L",
                                             u"A&uthentifizierung:", fMS_Authentication);
  fMS_SQL_UserName_L =
      DB::LoginDlg::Label(this, fMS_UserLogin_GroupBox, u"fMS_SQL_UserName_L", u"&Benutzername:", fMS_SQL_UserName);
  fMS_SQL_Password_L =
      DB::LoginDlg::Label(this, fMS_UserLogin_GroupBox, u"fMS_SQL_Password_L", u"P&asswort:", fMS_SQL_Password);
  fMS_RememberPassword =
      Part<TCheckBox>(this, fMS_UserLogin_GroupBox, u"fMS_RememberPassword", 340, 76, 220, 17);
  fMS_RememberPassword->SetCaption(u"Passwort &merken");

  // Buttons.
  fBtn_TestConnection = Part<TButton>(this, fBottomPanel, u"fBtn_TestConnection", 8, 8, 150, 25);
  fBtn_TestConnection->SetCaption(u"Verbindung &testen");
  fBtn_TestConnection->SetOnClick(TNotifyEvent(this, &TDB_MultiDbLoginDialog::fBtn_TestConnectionClick));
  fBtn_Ok = Part<TButton>(this, fBottomPanel, u"fBtn_Ok", 334, 8, 80, 25);
  fBtn_Ok->SetCaption(u"OK");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = Part<TButton>(this, fBottomPanel, u"fBtn_Cancel", 420, 8, 80, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = Part<TButton>(this, fBottomPanel, u"fBtn_Help", 506, 8, 80, 25);
  fBtn_Help->SetCaption(u"&Hilfe");

  fOpenDialog = new TOpenDialog(this);
  fOpenDialog->SetName(u"fOpenDialog");
  fOpenDialog->SetDefaultExt(u"fdb");
  fOpenDialog->SetFilter(DB::LoginDlg::kDatabaseFilter);

  SetHelpContext(11000010);
  fFormExtension = new BTL::CFormExtension(this);
  fFormExtension->setHelpControl(fBtn_Help);
  fPageControl->SetActivePageIndex(0);
}

TDB_MultiDbLoginDialog::~TDB_MultiDbLoginDialog() { delete fFormExtension; }

void TDB_MultiDbLoginDialog::AfterConstruction() {
  TForm::AfterConstruction();
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  fBtn_Cancel->SetCaption(ids.ValueS(kDBA, u"IDS_DBA_Cancel"));
  fBtn_Ok->SetCaption(ids.ValueS(kDBA, u"IDS_DBA_OK"));
  fBtn_Help->SetCaption(ids.ValueS(kDBA, u"IDS_DBA_Help"));
  const struct {
    TControl* control;
    const char16_t* key;
  } texts[] = {
      {fFB_TabSheet, u"IDS_DB_MltLogin_TS_FB"},
      {fMS_TabSheet, u"IDS_DB_MltLogin_TS_MS"},
      {fFB_SQL_UserName_L, u"IDS_DB_MltLogin_UsrNm"},
      {fFB_SQL_Password_L, u"IDS_DB_MltLogin_PWD"},
      {fFB_SQL_Role_L, u"IDS_DB_MltLogin_Role"},
      {fFB_Protocol_L, u"IDS_DB_MltLogin_Prot"},
      {fFB_Server_L, u"IDS_DB_MltLogin_Server"},
      {fFB_Port_L, u"IDS_DB_MltLogin_Port"},
      {fFB_Database_L, u"IDS_DB_MltLogin_DB"},
      {fMS_Server_L, u"IDS_DB_MltLogin_MSServer"},
      {fMS_Port_L, u"IDS_DB_MltLogin_MSPort"},
      {fMS_Database_L, u"IDS_DB_MltLogin_MS_DB"},
      {fMS_Parameters_L, u"IDS_DB_MltLogin_MS_Params"},
      {fBtn_TestConnection, u"IDS_DB_MltLogin_TestConn"},
      {fFB_RememberPassword, u"IDS_DB_MltLogin_RemPWD"},
      {fMS_RememberPassword, u"IDS_DB_MltLogin_RemPWD"},
      {fMS_SqlExpress, u"IDS_DB_MltLogin_MS_SQLExpr"},
      {fMS_Authentication_L, u"IDS_DB_MltLogin_MSAuth"},
      {fMS_SQL_UserName_L, u"IDS_DB_MltLogin_UsrNm"},
      {fMS_SQL_Password_L, u"IDS_DB_MltLogin_PWD"},
  };
  for (const auto& t : texts) t.control->SetCaption(ids.ValueS(kDB, t.key));
}

bool TDB_MultiDbLoginDialog::Execute(CDbLoginData& data, bool editServer, bool showRemember, int helpContext) {
  if (helpContext != 0) SetHelpContext(helpContext);
  SetLoginData(data, editServer, showRemember);
  if (ShowModal() != mrOk) return false;
  GetLoginData(data);
  return true;
}

bool TDB_MultiDbLoginDialog::Execute(TUDAC_Database* db, CDbLoginData& data, bool editServer, bool showRemember,
                                     int helpContext) {
  if (!Execute(data, editServer, showRemember, helpContext)) return false;
  data.AssignConnectionValuesTo(db);
  return true;
}

bool TDB_MultiDbLoginDialog::Execute(TUDAC_Database* db, bool editServer, bool showRemember, int helpContext) {
  CDbLoginData data;
  data.AssignConnectionValues(db);
  return Execute(db, data, editServer, showRemember, helpContext);
}

bool TDB_MultiDbLoginDialog::ExecuteAndConnect(TUDAC_Database* db, CDbLoginData& data, bool editServer,
                                               bool showRemember, int helpContext) {
  const bool wasConnected = db->Connected();
  CDbLoginData previous;
  previous.AssignConnectionValues(db);
  if (wasConnected) db->Disconnect();
  bool connected = false;
  while (!connected && Execute(db, data, editServer, showRemember, helpContext)) {
    try {
      db->SetConnected(true);
      connected = true;
    } catch (System::Sysutils::Exception& e) {
      Application->ShowException(&e);
    }
  }
  if (!connected) {
    // Cancelled: the values of the start, and the connection when there was one.
    previous.AssignConnectionValuesTo(db);
    if (wasConnected) UDAC::Connect(db);
  }
  return connected && db->Connected();
}

void TDB_MultiDbLoginDialog::SetLoginData(const CDbLoginData& data, bool editServer, bool showRemember) {
  fEditServer = editServer;
  fShowRemember = showRemember;
  EnableGroup(fFB_Db_GroupBox, editServer);
  EnableGroup(fMS_Db_GroupBox, editServer);
  fFB_TabSheet->SetTabVisible(true);
  fMS_TabSheet->SetTabVisible(false);
  fPageControl->SetActivePageIndex(0);

  const DB::CFirebirdLoginData& fb = data.Firebird;
  fFB_Server->SetText(fb.Server);
  fFB_Port->SetText(IntToStr(fb.Port));
  fFB_Database->SetText(fb.Database);
  fFB_RememberPassword->SetChecked(showRemember ? fb.Remember : true);
  fFB_RememberPassword->SetVisible(showRemember);
  fFB_SQL_UserName->SetText(fb.SQL_UserName);
  fFB_SQL_Password->SetText(fb.Remember ? fb.SQL_Password : UnicodeString());
  fFB_SQL_Role->SetText(fb.Remember ? fb.SQL_Role : UnicodeString());
  fFB_Protocol->SetItemIndex(fb.Protocol == cpTCP_IP ? 1 : 0);
  UpdateControls();
}

void TDB_MultiDbLoginDialog::GetLoginData(CDbLoginData& data) {
  data.SqlDialectTag = DB::ESqlDialectTag(fPageControl->ActivePageIndex());
  DB::CFirebirdLoginData& fb = data.Firebird;
  fb.Server = fFB_Server->Text();
  fb.Port = StrToIntDef(fFB_Port->Text().Trim(), 0);
  fb.Database = fFB_Database->Text();
  fb.Remember = fShowRemember ? fFB_RememberPassword->Checked() : true;
  fb.SQL_UserName = fFB_SQL_UserName->Text();
  fb.SQL_Password = fFB_SQL_Password->Text();
  fb.SQL_Role = fFB_SQL_Role->Text();
  switch (fFB_Protocol->ItemIndex()) {
    case 0: fb.Protocol = cpLocal; break;
    case 1: fb.Protocol = cpTCP_IP; break;
    default: break;
  }
}

void TDB_MultiDbLoginDialog::UpdateControls() {
  CDbLoginData data;
  GetLoginData(data);
  const bool sqlAuth = data.MsSqlServer.Authentication == DB::auServer;
  for (TControl* c : std::initializer_list<TControl*>{fMS_SQL_UserName, fMS_SQL_UserName_L, fMS_SQL_Password,
                                                      fMS_SQL_Password_L})
    c->SetEnabled(sqlAuth);
  fFormExtension->UpdateControls();
}

void TDB_MultiDbLoginDialog::fPageControlChange(TObject*) { UpdateControls(); }

void TDB_MultiDbLoginDialog::fMS_AuthenticationChange(TObject*) { UpdateControls(); }

void TDB_MultiDbLoginDialog::fFB_DatabaseEllipsisButtonClick(TObject*) {
  if (fBusy) return;
  UTL::CSetBool busy(fBusy, true);
  if (DB::LoginDlg::BrowseDatabase(fOpenDialog, fFB_Database->Text()))
    fFB_Database->SetText(fOpenDialog->FileName());
}

void TDB_MultiDbLoginDialog::fMS_ServerChange(TObject*) { fMS_Database->Items()->Clear(); }

void TDB_MultiDbLoginDialog::fMS_ServerDropDown(TObject*) {
  if (fMS_Server->Items()->Count() == 0) CDbLoginData::GetServerList(fMS_Server->Items(), DB::sdMsSqlServer);
}

void TDB_MultiDbLoginDialog::fMS_DatabaseDropDown(TObject*) {
  if (fMS_Database->Items()->Count() > 0 && fMS_Server->Text() == fMS_DatabasesServer) return;
  fMS_DatabasesServer = fMS_Server->Text();
  CDbLoginData data;
  GetLoginData(data);
  data.GetDatabaseNames(fMS_Database->Items());
}

void TDB_MultiDbLoginDialog::fBtn_TestConnectionClick(TObject*) {
  if (fBusy) return;
  UTL::CSetBool busy(fBusy, true);
  CDbLoginData data;
  GetLoginData(data);
  try {
    data.CheckConnectionValues(OnCheckConnection);
  } catch (System::Sysutils::EAbort&) {
    throw;
  } catch (System::Sysutils::Exception& e) {
    Application->ShowException(&e);
    return;
  }
  Ci18nRep::MessageBox1(kDB, u"kIDS_Login_SuccessfulDatabaseConnection", MB_OK | MB_ICONINFORMATION);
}
