// The login dialog for the login data of both server kinds. It has a page per server kind,
// but shows and transfers only the Firebird page; the MS SQL Server page stays hidden and is
// never read. A test button checks the entered values against the server.
#pragma once

#include "db/access/Db_logindata.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_filedialogs.h"
#include "platform/vcl/Vcl_groupbox.h"
#include "platform/vcl/Vcl_tabs.h"
#include "ui/controls/Ctl_combobox.h"
#include "ui/controls/Ctl_edit.h"
#include "ui/controls/Ctl_pagecontrol.h"
#include "ui/forms/Btl_formcreators.h"

namespace BTL {
class CFormExtension;
}

class TDB_MultiDbLoginDialog : public TForm {
  PLATFORM_COMPONENT_CLASS(TDB_MultiDbLoginDialog, TForm, "TDB_MultiDbLoginDialog")
 public:
  using CDbLoginData = DB::CDbLoginData;

  explicit TDB_MultiDbLoginDialog(TComponent* owner);
  ~TDB_MultiDbLoginDialog() override;
  // The texts of the host's repository.
  void AfterConstruction() override;

  TCTL_PageControl* fPageControl;
  TTabSheet* fFB_TabSheet;
  TGroupBox* fFB_Db_GroupBox;
  TLabel* fFB_Protocol_L;
  TCTL_ComboBox* fFB_Protocol;
  TLabel* fFB_Server_L;
  TCTL_ComboBox* fFB_Server;
  TLabel* fFB_Port_L;
  TCTL_ComboBox* fFB_Port;
  TLabel* fFB_Database_L;
  TCTL_Edit* fFB_Database;
  TGroupBox* fFB_UserLogin_GroupBox;
  TLabel* fFB_SQL_UserName_L;
  TEdit* fFB_SQL_UserName;
  TLabel* fFB_SQL_Password_L;
  TEdit* fFB_SQL_Password;
  TLabel* fFB_SQL_Role_L;
  TEdit* fFB_SQL_Role;
  TCheckBox* fFB_RememberPassword;
  TTabSheet* fMS_TabSheet;
  TGroupBox* fMS_Db_GroupBox;
  TLabel* fMS_Server_L;
  TCTL_ComboBox* fMS_Server;
  TLabel* fMS_Port_L;
  TCTL_ComboBox* fMS_Port;
  TLabel* fMS_Parameters_L;
  TEdit* fMS_Parameters;
  TLabel* fMS_Database_L;
  TCTL_ComboBox* fMS_Database;
  TCheckBox* fMS_SqlExpress;
  TGroupBox* fMS_UserLogin_GroupBox;
  TLabel* fMS_Authentication_L;
  TComboBox* fMS_Authentication;
  TLabel* fMS_SQL_UserName_L;
  TEdit* fMS_SQL_UserName;
  TLabel* fMS_SQL_Password_L;
  TEdit* fMS_SQL_Password;
  TCheckBox* fMS_RememberPassword;
  TPanel* fBottomPanel;
  TButton* fBtn_TestConnection;
  TButton* fBtn_Ok;
  TButton* fBtn_Cancel;
  TButton* fBtn_Help;
  TOpenDialog* fOpenDialog;

  // A non-zero help context becomes the form's; true for OK, when data holds the entries.
  bool Execute(CDbLoginData& data, bool editServer, bool showRemember, int helpContext);
  // The same; on OK the data are assigned to db.
  bool Execute(TUDAC_Database* db, CDbLoginData& data, bool editServer, bool showRemember, int helpContext);
  // On login data taken from db; on OK assigned back to it.
  bool Execute(TUDAC_Database* db, bool editServer, bool showRemember, int helpContext);
  // Offers the dialog until db connects or the user cancels (connection errors are shown).
  // A cancel gives db back the values it had at the start and connects it again when it was
  // connected then, and gives false. True when the entries connected.
  bool ExecuteAndConnect(TUDAC_Database* db, CDbLoginData& data, bool editServer, bool showRemember,
                         int helpContext);
  void SetLoginData(const CDbLoginData& data, bool editServer, bool showRemember);
  // The Firebird page only (the dialect tag becomes the active page's index).
  void GetLoginData(CDbLoginData& data);
  void UpdateControls();

  void fPageControlChange(TObject* sender);
  void fMS_AuthenticationChange(TObject* sender);
  void fFB_DatabaseEllipsisButtonClick(TObject* sender);
  void fMS_ServerChange(TObject* sender);
  void fMS_ServerDropDown(TObject* sender);
  void fMS_DatabaseDropDown(TObject* sender);
  // Checks the entered values on a connection of its own: a success box, or the error shown.
  void fBtn_TestConnectionClick(TObject* sender);

  BTL::CFormExtension* fFormExtension = nullptr;
  // Handed to the connection check of the test button.
  CDbLoginData::ConnectedHandler OnCheckConnection;
  bool getEditServer() const { return fEditServer; }
  bool getShowRemember() const { return fShowRemember; }

 private:
  bool fEditServer = true;
  bool fShowRemember = true;
  UnicodeString fMS_DatabasesServer;
  bool fBusy = false;
};

namespace DB {

// Creates the dialog on first use (no owner) and frees it with itself.
class CDB_MultiDbLoginDialog : public BTL::GAuto_FormPtr<TDB_MultiDbLoginDialog> {
 public:
  CDB_MultiDbLoginDialog() : BTL::GAuto_FormPtr<TDB_MultiDbLoginDialog>(false) {}
};

}  // namespace DB
