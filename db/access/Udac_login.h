// Connecting a TUDAC_Database: the stored login data are tried silently, a login dialog comes
// only when that fails or the caller asks for it, and a successful dialog writes the entered
// data back to the store. UDAC::Login works with the login data of both server kinds and the
// multi-database dialog; the FbLogin family with the older Firebird settings and
// TUDAC_LoginDLG. A cancelled or failed login leaves the connection as it was and gives false.
#pragma once

#include "db/access/Db_ibdbini.h"
#include "db/access/Db_logindata.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_filedialogs.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}

// Asked on OK before the connection attempt; cancel keeps the dialog open.
using TCheckLoginEvent = System::TClosure<void(System::TObject* sender, bool& cancel)>;

// The Firebird login dialog: database text, protocol, user, password, role and the remember
// box. OK closes only when the connection opens with the entered values (or they are the
// connected ones); Cancel gives the connection back the values it had when the dialog opened
// and connects it again when it was connected then.
class TUDAC_LoginDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TUDAC_LoginDLG, TForm, "TUDAC_LoginDLG")
 public:
  explicit TUDAC_LoginDLG(TComponent* owner);
  ~TUDAC_LoginDLG() override;
  // The texts of the host's repository (section "ids_DB" becomes the current one).
  void AfterConstruction() override;

  TPanel* fPanelTop;
  TLabel* fL_Database;
  TEdit* fE_Database;
  TButton* fBtn_Database;
  TLabel* fL_Protocol;
  TComboBox* fCB_Protocol;
  TLabel* fL_ForcedWrites;
  TLabel* fL_UserName;
  TEdit* fE_UserName;
  TLabel* fL_Password;
  TEdit* fE_Password;
  TLabel* fL_Role;
  TEdit* fE_Role;
  TCheckBox* fCB_Remember;
  TPanel* fPanelBottom;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;
  TOpenDialog* fOpenDialog;

  // Without the remember box (checked).
  bool Execute(TUDAC_Database* db, int helpContext);
  // Loads ini; a db that is not connected takes its values. On OK the box becomes the ini's
  // Remember, the ini takes db's values and is saved.
  bool Execute(TUDAC_Database* db, DB::CIB_DBIni& ini, int helpContext);
  // Execute(db, ini) until db connects (true) or the user cancels (false).
  bool ExecuteAndConnect(TUDAC_Database* db, DB::CIB_DBIni& ini, int helpContext);
  bool DoExecute(TUDAC_Database* db, int helpContext);
  void SetLogin(TUDAC_Database* db);
  // Changed values go to db (disconnected first); true when something changed or db is not
  // connected.
  bool GetLogin(TUDAC_Database* db);
  // The first empty of database, user name and password.
  void SetBestFocus();
  void UpdateControls();

  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormShow(TObject* sender);
  void fBtn_DatabaseClick(TObject* sender);

  BTL::CFormExtension* fFormExtension = nullptr;
  TCheckLoginEvent OnCheckLogin;

 private:
  TUDAC_Database* fDatabase = nullptr;
};

namespace DB {

// Creates the dialog on first use (no owner) and frees it with itself.
class CUDAC_LoginDLG : public BTL::GAuto_FormPtr<TUDAC_LoginDLG> {
 public:
  CUDAC_LoginDLG() : BTL::GAuto_FormPtr<TUDAC_LoginDLG>(false) {}
};

}  // namespace DB

namespace UDAC {

// Loads ini. forceDialog: the multi-database dialog until db connects or the user cancels
// (the ini's data take the entries, the ini is not saved). Otherwise, for a db that is not
// connected, the ini's values and UDAC::Connect; when that fails the same dialog, and the ini
// is saved when it connects. True when db is connected and no dialog was cancelled.
bool Login(TUDAC_Database* db, DB::CDbLoginDataIni& ini, bool forceDialog, bool editServer, int helpContext);
// The multi-database dialog on db's values; true on OK (the values assigned to db).
bool OpenLoginDialog(TUDAC_Database* db, bool editServer, int helpContext);
// Connected: true. Otherwise the login assigned to db and UDAC::Connect.
bool FbLogin(TUDAC_Database* db, const DB::CIB_Login& login);
// A db that is not connected takes the login and connects; when that fails, the Firebird
// dialog with ini. True when db is connected and no dialog was cancelled.
bool FbLogin(TUDAC_Database* db, const DB::CIB_Login& login, DB::CIB_DBIni& ini, int helpContext);
// forceDialog: the Firebird dialog with ini (saved on OK). Otherwise, for a db that is not
// connected, the ini's values and UDAC::Connect; when that fails the dialog without remember
// box, and on OK the ini takes db's values and is saved (the password only when the ini's
// Remember is set). True when db is connected and no dialog was cancelled.
bool FbLogin(TUDAC_Database* db, DB::CIB_DBIni& ini, bool forceDialog, int helpContext);
// The Firebird dialog without remember box; true on OK.
bool FbLogin(TUDAC_Database* db, int helpContext);

}  // namespace UDAC
