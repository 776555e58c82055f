/*
 * Brings a TUDAC_Database to a connection, with values from a caller, from stored settings or from
 * a login form. The form copies the values of the database into its fields, and on OK writes them
 * back and connects while it is still open, so a failed attempt leaves the user in the dialog.
 * Cancelling puts the former values and connection back. Most of the flows at the end first try to
 * connect without a dialog and open one only if that fails; the settings are loaded before and
 * saved after the dialog succeeds.
 */
#include "db/access/Udac_login.h"

#include "db/access/Db_logindlgparts.h"
#include "db/access/Db_multidblogindialog.h"
#include "ui/controls/Btl_formextension.h"

using DB::LoginDlg::Part;

namespace {

// The unit-wide holder of the dialog class.
DB::CUDAC_LoginDLG gUDAC_LoginDLG;

// Database text, protocol, forced writes, user, password, role, in this order.
void AssignLogin(TUDAC_Database* db, const DB::CIB_Login& login) {
  // Does not disconnect by itself; the FbLogin overloads call it only while the database is not
  // connected.
  db->setFbDatabase(login.Database);
  UDAC::SetFbProtocol(db, login.Protocol, 4);
  UDAC::SetForcedWrites(db, login.ForcedWrites);
  db->SetUsername(login.UserName);
  db->SetPassword(login.Password);
  UDAC::SetFbRole(db, login.Role);
}

// Reads the same six values that AssignLogin writes, so its result serves as a snapshot to go back
// to.
DB::CIB_Login LoginOf(TUDAC_Database* db) {
  DB::CIB_Login login;
  login.Database = db->getFbDatabase();
  login.Protocol = UDAC::GetFbProtocol(db);
  login.ForcedWrites = UDAC::GetForcedWrites(db);
  login.UserName = db->Username();
  login.Password = db->Password();
  login.Role = UDAC::GetFbRole(db);
  return login;
}

// Compares the five values the form can change. ForcedWrites is left out, since GetLogin does not
// write it.
bool SameLogin(const DB::CIB_Login& a, const DB::CIB_Login& b) {
  return a.Database == b.Database && a.Protocol == b.Protocol && a.UserName == b.UserName &&
         a.Password == b.Password && a.Role == b.Role;
}

}  // namespace

// ---------------------------------------------------------------------------
// TUDAC_LoginDLG

TUDAC_LoginDLG::TUDAC_LoginDLG(TComponent* owner) : TForm(owner) {
  SetName(u"UDAC_LoginDLG");
  SetCaption(u"Anmeldung");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(428);
  SetClientHeight(287);

  // The two panels share the client height: 246 for the fields and 41 for the buttons make 287.
  fPanelBottom = Part<TPanel>(this, this, u"fPanelBottom", 0, 246, 428, 41);
  fPanelBottom->SetCaption(UnicodeString());
  fPanelBottom->SetAlign(alBottom);
  fPanelTop = Part<TPanel>(this, this, u"fPanelTop", 0, 0, 428, 246);
  fPanelTop->SetCaption(UnicodeString());
  fPanelTop->SetAlign(alClient);

  fE_Database = Part<TEdit>(this, fPanelTop, u"fE_Database", 110, 20, 270, 21);
  fE_Database->SetText(UnicodeString());
  fBtn_Database = Part<TButton>(this, fPanelTop, u"fBtn_Database", 386, 19, 25, 23);
  fBtn_Database->SetCaption(u"...");
  fBtn_Database->SetOnClick(TNotifyEvent(this, &TUDAC_LoginDLG::fBtn_DatabaseClick));
  fCB_Protocol = Part<TComboBox>(this, fPanelTop, u"fCB_Protocol", 110, 52, 150, 21);
  fCB_Protocol->SetStyle(csDropDownList);
  // The position in this list is cast directly to TIB_Protocol and back, so the items must keep
  // the order of that enumeration.
  for (const char16_t* item : {u"Lokal", u"Net BEUI", u"TCP IP", u"Novell"}) fCB_Protocol->Items()->Add(item);
  fCB_Protocol->SetItemIndex(0);
  fL_ForcedWrites = Part<TLabel>(this, fPanelTop, u"fL_ForcedWrites", 270, 55, 140, 13);
  fL_ForcedWrites->SetCaption(u"Forced Writes");
  fL_ForcedWrites->SetVisible(false);
  fE_UserName = Part<TEdit>(this, fPanelTop, u"fE_UserName", 110, 96, 200, 21);
  fE_UserName->SetText(UnicodeString());
  fE_Password = Part<TEdit>(this, fPanelTop, u"fE_Password", 110, 128, 200, 21);
  fE_Password->SetText(UnicodeString());
  fE_Password->SetPasswordChar(u'*');
  fE_Role = Part<TEdit>(this, fPanelTop, u"fE_Role", 110, 160, 200, 21);
  fE_Role->SetText(UnicodeString());
  fCB_Remember = Part<TCheckBox>(this, fPanelTop, u"fCB_Remember", 110, 200, 300, 17);
  fCB_Remember->SetCaption(u"Anmeldedaten &merken");
  fCB_Remember->SetHint(DB::LoginDlg::kRememberHint);
  fCB_Remember->SetShowHint(true);
  // The labels come after the edits because each one takes the control it belongs to, which its
  // accelerator key then focuses.
  fL_Database = DB::LoginDlg::Label(this, fPanelTop, u"fL_Database", u"&Datenbank:", fE_Database);
  fL_Protocol = DB::LoginDlg::Label(this, fPanelTop, u"fL_Protocol", u"&Protokoll:", fCB_Protocol);
  fL_UserName = DB::LoginDlg::Label(this, fPanelTop, u"fL_UserName", u"&Benutzername:", fE_UserName);
  fL_Password = DB::LoginDlg::Label(this, fPanelTop, u"fL_Password", u"P&asswort:", fE_Password);
  fL_Role = DB::LoginDlg::Label(this, fPanelTop, u"fL_Role", u"&Rolle:", fE_Role);

  fBtn_Ok = Part<TButton>(this, fPanelBottom, u"fBtn_Ok", 170, 8, 80, 25);
  fBtn_Ok->SetCaption(u"OK");
  fBtn_Ok->SetDefault(true);
  // The modal result makes the form try to close, and that leads into FormCloseQuery, where the
  // login really happens.
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = Part<TButton>(this, fPanelBottom, u"fBtn_Cancel", 256, 8, 80, 25);
  fBtn_Cancel->SetCaption(u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = Part<TButton>(this, fPanelBottom, u"fBtn_Help", 342, 8, 80, 25);
  fBtn_Help->SetCaption(u"&Hilfe");

  fOpenDialog = new TOpenDialog(this);
  fOpenDialog->SetName(u"fOpenDialog");
  fOpenDialog->SetDefaultExt(u"fdb");
  fOpenDialog->SetFilter(DB::LoginDlg::kDatabaseFilter);

  SetHelpContext(11000000);
  fFormExtension = new BTL::CFormExtension(this);
  fFormExtension->setHelpControl(fBtn_Help);
  SetOnCloseQuery(TCloseQueryEvent(this, &TUDAC_LoginDLG::FormCloseQuery));
  SetOnShow(TNotifyEvent(this, &TUDAC_LoginDLG::FormShow));
}

// The extension refers to the help button, so it goes before the base destructor frees the
// components of the form.
TUDAC_LoginDLG::~TUDAC_LoginDLG() { delete fFormExtension; }

void TUDAC_LoginDLG::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a loaded text catalogue the German captions from the constructor stay.
  if (!_g_IDS) return;
  TVR_IDS& ids = *_g_IDS;
  // The section is chosen first, as the keys below are looked up in it.
  ids.SetSect(u"ids_DB");
  SetCaption(ids.ValueS(u"IDS_DLG_LOGIN_UDAC_Title"));
  fFormExtension->setOriginalCaption(Caption());
  const struct {
    TControl* control;
    const char16_t* key;
  } texts[] = {
      {fL_Database, u"IDS_DLG_LOGIN_UDAC_Db"},
      {fL_Protocol, u"IDS_DLG_LOGIN_UDAC_Protocol"},
      {fL_UserName, u"IDS_DLG_LOGIN_UDAC_UserName"},
      {fL_Password, u"IDS_DLG_LOGIN_UDAC_Password"},
      {fL_Role, u"IDS_DLG_LOGIN_UDAC_Role"},
      {fL_ForcedWrites, u"IDS_DLG_LOGIN_UDAC_ForcedWr"},
      {fCB_Remember, u"IDS_DLG_LOGIN_UDAC_Remember"},
      {fBtn_Ok, u"DB_IDS_OK"},
      {fBtn_Cancel, u"DB_IDS_CANCEL"},
      {fBtn_Help, u"DB_IDS_HELP"},
  };
  for (const auto& t : texts) t.control->SetCaption(ids.ValueS(t.key));
}

bool TUDAC_LoginDLG::Execute(TUDAC_Database* db, int helpContext) {
  // Hidden but checked: SetLogin fills in password and role only when the box is checked, and here
  // the caller's values should appear.
  fCB_Remember->SetVisible(false);
  fCB_Remember->SetChecked(true);
  return DoExecute(db, helpContext);
}

bool TUDAC_LoginDLG::Execute(TUDAC_Database* db, DB::CIB_DBIni& ini, int helpContext) {
  ini.Load();
  // Values of a live connection take precedence over the stored ones.
  if (!db->Connected()) ini.GetConnectionValues(db);
  fCB_Remember->SetVisible(true);
  // Must be set before DoExecute, because SetLogin reads the box to decide about password and
  // role.
  fCB_Remember->SetChecked(ini.Remember);
  if (!DoExecute(db, helpContext)) return false;
  // Reached only after OK; a cancelled dialog leaves the stored settings as they were.
  ini.Remember = fCB_Remember->Checked();
  ini.SetConnectionValues(db);
  ini.Save();
  return true;
}

bool TUDAC_LoginDLG::ExecuteAndConnect(TUDAC_Database* db, DB::CIB_DBIni& ini, int helpContext) {
  bool connected = false;
  // A failed connection is shown and the dialog opens again; the loop ends with a connection or
  // when the user cancels.
  while (!connected && Execute(db, ini, helpContext)) {
    try {
      db->SetConnected(true);
      connected = true;
    } catch (System::Sysutils::Exception& e) {
      Application->ShowException(&e);
    }
  }
  return connected && db->Connected();
}

bool TUDAC_LoginDLG::DoExecute(TUDAC_Database* db, int helpContext) {
  // Set only while the dialog runs. FormCloseQuery does nothing when it is null, so it is also
  // reset when ShowModal throws.
  fDatabase = db;
  if (helpContext != 0) SetHelpContext(helpContext);
  // Taken before the dialog can change anything; the cancel branch below needs it.
  const DB::CIB_Login previous = LoginOf(db);
  const bool wasConnected = db->Connected();
  SetLogin(db);
  UpdateControls();
  int result = mrCancel;
  try {
    result = ShowModal();
  } catch (...) {
    fDatabase = nullptr;
    throw;
  }
  fDatabase = nullptr;
  if (result == mrOk) return true;
  // Cancelled: what a failed OK applied is undone, a lost connection restored.
  if (!SameLogin(previous, LoginOf(db))) AssignLogin(db, previous);
  // Example: connected as A, the user enters a wrong password and presses OK. GetLogin has
  // disconnected by then and the new attempt fails; Cancel puts A's values back and this line
  // reconnects.
  if (wasConnected && !db->Connected()) UDAC::Connect(db);
  return false;
}

void TUDAC_LoginDLG::SetLogin(TUDAC_Database* db) {
  fE_Database->SetText(db->getFbDatabase());
  fCB_Protocol->SetItemIndex(UDAC::GetFbProtocol(db));
  fE_UserName->SetText(db->Username());
  const bool remember = fCB_Remember->Checked();
  // When the box is not checked, password and role start empty and the user has to enter them
  // again.
  fE_Password->SetText(remember ? db->Password() : UnicodeString());
  fE_Role->SetText(remember ? UDAC::GetFbRole(db) : UnicodeString());
}

bool TUDAC_LoginDLG::GetLogin(TUDAC_Database* db) {
  const bool changed = fE_Database->Text() != db->getFbDatabase() ||
                       fCB_Protocol->ItemIndex() != int(UDAC::GetFbProtocol(db)) ||
                       fE_UserName->Text() != db->Username() || fE_Password->Text() != db->Password() ||
                       fE_Role->Text() != UDAC::GetFbRole(db);
  if (changed) {
    // The old connection is closed before its values change; an unchanged login keeps its
    // connection.
    db->Disconnect();
    db->setFbDatabase(fE_Database->Text());
    UDAC::SetFbProtocol(db, TIB_Protocol(fCB_Protocol->ItemIndex()), 4);
    db->SetUsername(fE_UserName->Text());
    db->SetPassword(fE_Password->Text());
    UDAC::SetFbRole(db, fE_Role->Text());
  }
  // Tells the caller whether a connection has to be made. It is false only if nothing was changed
  // and the database is still connected; unchanged values without a connection give true, so
  // pressing OK again retries.
  return changed || !db->Connected();
}

void TUDAC_LoginDLG::SetBestFocus() {
  // The first empty field in the order database, user, password gets the focus. If all are filled,
  // the focus stays where it is.
  for (TEdit* edit : {fE_Database, fE_UserName, fE_Password})
    if (edit->Text().IsEmpty()) {
      FocusControl(edit);
      return;
    }
}

void TUDAC_LoginDLG::UpdateControls() { fFormExtension->UpdateControls(); }

void TUDAC_LoginDLG::FormCloseQuery(TObject*, bool& canClose) {
  // Cancelling, or OK with an unchanged live connection, closes the form without a new login.
  if (ModalResult() != mrOk || !fDatabase || !GetLogin(fDatabase)) return;
  bool cancel = false;
  // The handler sees the new values already applied to the database but not yet connected, and can
  // still refuse them.
  if (OnCheckLogin) OnCheckLogin(this, cancel);
  // A refusal skips the connection attempt. Either a refusal or a failed attempt keeps the dialog
  // open for another try.
  canClose = !cancel && UDAC::Connect(fDatabase);
}

void TUDAC_LoginDLG::FormShow(TObject*) { SetBestFocus(); }

void TUDAC_LoginDLG::fBtn_DatabaseClick(TObject*) {
  // Only the field changes here; the database gets the path on OK.
  if (DB::LoginDlg::BrowseDatabase(fOpenDialog, fE_Database->Text())) fE_Database->SetText(fOpenDialog->FileName());
}

// ---------------------------------------------------------------------------
// The flows

namespace UDAC {

bool Login(TUDAC_Database* db, DB::CDbLoginDataIni& ini, bool forceDialog, bool editServer, int helpContext) {
  ini.Load();
  DB::CDbLoginData& data = ini;
  // The forced dialog comes before the connection check, so it also opens for a database that is
  // already connected.
  if (forceDialog) {
    DB::CDB_MultiDbLoginDialog dialog;
    return dialog->ExecuteAndConnect(db, data, editServer, true, helpContext);
  }
  if (db->Connected()) return true;
  ini.AssignConnectionValuesTo(db);
  // The stored values get one attempt without a dialog; only a failure asks the user.
  if (UDAC::Connect(db)) return true;
  DB::CDB_MultiDbLoginDialog dialog;
  if (!dialog->ExecuteAndConnect(db, data, editServer, true, helpContext)) return false;
  ini.Save();
  return db->Connected();
}

bool OpenLoginDialog(TUDAC_Database* db, bool editServer, int helpContext) {
  DB::CDB_MultiDbLoginDialog dialog;
  return dialog->Execute(db, editServer, true, helpContext);
}

bool FbLogin(TUDAC_Database* db, const DB::CIB_Login& login) {
  // An open connection wins: the given login is then ignored, even if it names another database.
  if (db->Connected()) return true;
  AssignLogin(db, login);
  return UDAC::Connect(db);
}

bool FbLogin(TUDAC_Database* db, const DB::CIB_Login& login, DB::CIB_DBIni& ini, int helpContext) {
  if (db->Connected()) return true;
  AssignLogin(db, login);
  if (UDAC::Connect(db)) return true;
  // The dialog starts from the stored settings and not from the login just tried, because Execute
  // loads them into a database that is not connected.
  return FbLogin(db, ini, true, helpContext);
}

bool FbLogin(TUDAC_Database* db, DB::CIB_DBIni& ini, bool forceDialog, int helpContext) {
  if (forceDialog) {
    DB::CUDAC_LoginDLG dialog;
    return dialog->Execute(db, ini, helpContext) && db->Connected();
  }
  if (db->Connected()) return true;
  ini.Load();
  ini.GetConnectionValues(db);
  if (UDAC::Connect(db)) return true;
  DB::CUDAC_LoginDLG dialog;
  // This form of Execute starts from the values just tried and hides the remember box, so the
  // settings are written here after OK.
  if (!dialog->Execute(db, helpContext)) return false;
  ini.SetConnectionValues(db);
  ini.Save();
  return db->Connected();
}

bool FbLogin(TUDAC_Database* db, int helpContext) {
  DB::CUDAC_LoginDLG dialog;
  return dialog->Execute(db, helpContext);
}

}  // namespace UDAC
