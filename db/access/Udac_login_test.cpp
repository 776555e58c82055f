// The login flows and both login dialogs, scripted offscreen: on embedded Firebird (which
// takes any password) and on a private Firebird server (which does not).
#include "db/access/Udac_login.h"

#include <QImage>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "db/access/Db_dberror.h"
#include "db/access/Db_errordialog.h"
#include "db/access/Db_multidblogindialog.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using System::UnicodeString;
using Vcl::UiDriver;
using Vcl::UiKind;

// Turns the UTF-8 strings of the test server (its password and database path) into the UTF-16
// strings that the login classes take.
UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }

// The content of the ids file that the fixture writes and loads. The caption checks further down
// compare with these texts literally, ampersands included, so "P&assword:" changed here has to be
// changed there too.
const char* const kTexts =
    "[ids_DB]\n"
    "IDS_DLG_LOGIN_UDAC_Title=Database login\n"
    "IDS_DLG_LOGIN_UDAC_Db=&Database:\n"
    "IDS_DLG_LOGIN_UDAC_Protocol=&Protocol:\n"
    "IDS_DLG_LOGIN_UDAC_UserName=&User name:\n"
    "IDS_DLG_LOGIN_UDAC_Password=P&assword:\n"
    "IDS_DLG_LOGIN_UDAC_Role=&Role:\n"
    "IDS_DLG_LOGIN_UDAC_ForcedWr=Forced writes\n"
    "IDS_DLG_LOGIN_UDAC_Remember=Re&member the login\n"
    "DB_IDS_OK=OK\n"
    "DB_IDS_CANCEL=Cancel\n"
    "DB_IDS_HELP=&Help\n"
    "IDS_DB_MltLogin_TS_FB=&Firebird server\n"
    "IDS_DB_MltLogin_TS_MS=&MS SQL Server\n"
    "IDS_DB_MltLogin_UsrNm=&User name:\n"
    "IDS_DB_MltLogin_PWD=P&assword:\n"
    "IDS_DB_MltLogin_Role=&Role:\n"
    "IDS_DB_MltLogin_Prot=Pro&tocol:\n"
    "IDS_DB_MltLogin_Server=&Server:\n"
    "IDS_DB_MltLogin_Port=P&ort:\n"
    "IDS_DB_MltLogin_DB=&Database:\n"
    "IDS_DB_MltLogin_MSServer=&Server:\n"
    "IDS_DB_MltLogin_MSPort=P&ort:\n"
    "IDS_DB_MltLogin_MS_DB=&Database:\n"
    "IDS_DB_MltLogin_MS_Params=Pa&rameters:\n"
    "IDS_DB_MltLogin_TestConn=&Test connection\n"
    "IDS_DB_MltLogin_RemPWD=Remember the pass&word\n"
    "IDS_DB_MltLogin_MS_SQLExpr=SQL Express\n"
    "IDS_DB_MltLogin_MSAuth=Aut&hentication:\n"
    "kIDS_Login_SuccessfulDatabaseConnection=The database connection works.\n"
    "[ids_DBA]\n"
    "IDS_DBA_OK=OK\n"
    "IDS_DBA_Cancel=Cancel\n"
    "IDS_DBA_Help=&Help\n";

template <class T>
T* Get(Vcl::Forms::TCustomForm* form, const char16_t* path) {
  auto* c = dynamic_cast<T*>(UiDriver::Find(form, path));
  EXPECT_NE(c, nullptr) << UnicodeString(path).ToUtf8();
  return c;
}

// The found control is used at once, so the path has to name a control that exists on the form.
UnicodeString Text(Vcl::Forms::TCustomForm* form, const char16_t* path) { return UiDriver::Find(form, path)->Text(); }

// What a script enters in a login dialog; null fields stay as shown.
struct Entry {
  // A plain pointer: copying an Entry does not copy the text. The string behind it has to live
  // until the last showing that uses it, as path_ and the local string right do.
  const char16_t* database = nullptr;
  const char16_t* password = nullptr;
  // 1 checks the box and 0 clears it. The third value is needed where the box is hidden or where
  // its stored state is what the test looks at.
  int remember = -1;  // -1: as shown
  // False presses Cancel after the entries were typed, which shows whether they are dropped.
  bool ok = true;
};

// Gives each test its own folder with an embedded database, the dialog texts and a scripted user.
// Script answers dialogs as they open, Then acts on one that stayed open, and the counters and
// errors_ tell afterwards what was shown. The counters run on through a test, so a test with
// several rounds has to reset them itself.
class LoginTest : public ::testing::Test {
 protected:
  LoginTest() : scope_(&ui_) {
    path_ = QxTest::MakeFbDatabase(tmp_.path(), "t.fdb", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"});
    std::filesystem::create_directories(tmp_.file("texts/en"));
    QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), kTexts);
    EXPECT_TRUE(TVR_IDS::Load(tmp_.upath() + u"texts", u"en"));
    Vcl::Forms::Application->SetTitle(u"Suite");
    // Error dialogs are answered here for all tests, otherwise an expected failure would wait in
    // its modal loop. The message is kept before the form closes. Errors shown as a plain message
    // box do not arrive here; Boxes counts those.
    ui_.OnModal(u"TDB_ErrorDialog", [this](Vcl::Forms::TCustomForm* form) {
      errors_.push_back(static_cast<TDB_ErrorDialog*>(form)->getError()->GetErrorLogMessage());
      UiDriver::CloseModal(form, mrOk);
    });
  }
  // The texts are loaded into a global repository, so they have to be unloaded for the next test.
  // This runs before the members go, while the folder still exists.
  ~LoginTest() override { TVR_IDS::Unload(); }

  // Each showing of a dialog of the class takes the next entry; further showings cancel.
  void Script(const char16_t* formClass, std::vector<Entry> entries) {
    // Only one script is active at a time; id 0 means that none was set yet.
    if (scriptId_) ui_.Remove(scriptId_);
    // The handler owns a copy of the entries and its own counter, which lasts from one showing to
    // the next and starts at zero with each new Script. With one entry, the first showing uses
    // entry 0 and the second finds shown equal to 1 and cancels.
    scriptId_ = ui_.OnModal(formClass, [this, entries, shown = size_t(0)](Vcl::Forms::TCustomForm* form) mutable {
      // Cancelled showings count as well, and a new Script does not reset the number.
      ++dialogs_;
      const bool multi = dynamic_cast<TDB_MultiDbLoginDialog*>(form) != nullptr;
      // Login repeats its dialog until the connection opens or the user cancels, so a script that
      // has run out must cancel to end that loop.
      if (shown >= entries.size()) {
        UiDriver::Click(UiDriver::Find(form, u"fBtn_Cancel"));
        return;
      }
      const Entry& e = entries[shown++];
      if (e.database) UiDriver::Type(UiDriver::Find(form, multi ? u"fFB_Database" : u"fE_Database"), e.database);
      if (e.password)
        UiDriver::Type(UiDriver::Find(form, multi ? u"fFB_SQL_Password" : u"TUDAC_LoginDLG.fE_Password"), e.password);
      if (e.remember >= 0)
        UiDriver::Check(UiDriver::Find(form, multi ? u"fFB_RememberPassword" : u"fCB_Remember"), e.remember == 1);
      UiDriver::Click(UiDriver::Find(form, e.ok ? u"fBtn_Ok" : u"fBtn_Cancel"));
    });
  }
  // The next step on the form while it stays open after the first (the loop's first turn).
  void Then(const char16_t* formClass, std::function<void(Vcl::Forms::TCustomForm*)> step) {
    if (thenId_) ui_.Remove(thenId_);
    // Runs while the modal loop is turning, after the opening handler has clicked. If that click
    // had closed the dialog, the step would not run, so thenRuns_ equal to 1 is the proof that the
    // dialog stayed open.
    thenId_ = ui_.OnProcessMessages(formClass, 1, [this, step](Vcl::Forms::TCustomForm* f) {
      ++thenRuns_;
      step(f);
    });
  }
  // Counts over the log since it was last cleared; a test with several rounds has to call ClearLog
  // between them.
  int Boxes() const {
    int n = 0;
    for (const Vcl::UiEvent& e : ui_.Log()) n += e.kind == UiKind::MessageBox;
    return n;
  }
  // A login ini in the test folder with the Firebird values.
  void WriteLoginIni(const UnicodeString& database, const UnicodeString& password, bool remember) {
    DB::CDbLoginDataIni ini(tmp_.upath(), u"login.ini", u"DB");
    ini.Firebird.Database = database;
    ini.Firebird.SQL_UserName = u"SYSDBA";
    ini.Firebird.SQL_Password = password;
    ini.Firebird.Remember = remember;
    ini.Save();
  }
  // Reads the file with the test support's parser and not with the ini class under test, so an
  // error made alike in saving and loading would still show. An unreadable file fails the test and
  // gives an empty map; a missing section gives an empty map too.
  std::map<std::string, std::string> FirebirdSection(const std::string& name = "login.ini") {
    auto map = QxTest::ReadWithConfigParser(tmp_.file(name), "cp1252");
    EXPECT_TRUE(map.has_value());
    return map ? (*map)["DB.Firebird"] : std::map<std::string, std::string>();
  }
  unsigned Mode(const std::string& name) {
    // Zeroed first, so a failed stat gives mode 0 and cannot pass for 0600. The mask below removes
    // the file type bits.
    struct stat st {};
    EXPECT_EQ(0, ::stat(tmp_.file(name).c_str(), &st));
    return unsigned(st.st_mode & 0777);
  }
  // Sets the values without connecting. Embedded Firebird accepts any password, so "pw" is there
  // to be recognised when a test checks that the old values came back.
  void Embedded(TUDAC_Database& db, const UnicodeString& path) {
    db.SetProviderName(u"InterBase");
    db.setFbDatabase(path);
    db.SetUsername(u"SYSDBA");
    db.SetPassword(u"pw");
  }
  std::string Attachment(TUDAC_Database& db) {
    // Firebird gives each attachment its own number, and RDB$DATABASE has a single row. Equal
    // results before and after a step therefore mean that the connection was not closed and opened
    // again in between.
    return QxTest::UniIds(db, u"SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
  }

  // Declared first and so destroyed last: the database and ini files of the other members lie in
  // this folder.
  QxTest::TempDir tmp_;
  UnicodeString path_;
  // Must stand before scope_, which receives its address: members are built in this order and
  // destroyed in reverse, so the driver outlives its scope.
  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  std::vector<UnicodeString> errors_;
  int dialogs_ = 0;
  int scriptId_ = 0;
  int thenId_ = 0;
  int thenRuns_ = 0;
};

// ---------------------------------------------------------------------------
// UDAC::Login and the multi-database dialog

TEST_F(LoginTest, GoodStoredDataConnectWithoutDialogAndLeaveTheIniAsItWas) {
  WriteLoginIni(path_, u"pw", true);
  const std::string before = QxTest::ReadBytes(tmp_.file("login.ini"));
  TUDAC_Database db(nullptr);
  DB::CDbLoginDataIni ini(tmp_.upath(), u"login.ini", u"DB");
  EXPECT_TRUE(UDAC::Login(&db, ini, false, true, 0));
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(path_, db.Database());
  EXPECT_TRUE(ui_.Log().empty());
  EXPECT_EQ(before, QxTest::ReadBytes(tmp_.file("login.ini")));
  // Connected already: nothing asked, nothing written.
  EXPECT_TRUE(UDAC::Login(&db, ini, false, true, 0));
  EXPECT_TRUE(ui_.Log().empty());
}

// One round runs like this: the stored gone.fdb fails silently and brings the error dialog, the
// first login dialog gets a wrong path and brings a message box, the second gets the good path and
// connects. That makes two dialogs, one entry in errors_ and one box.
TEST_F(LoginTest, AMissingStoredPathOffersTheDialogAndTheEntriesAreSaved) {
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    // Written anew with Remember set in both rounds, so the round with the cleared box also has to
    // remove a password that was already stored.
    WriteLoginIni(tmp_.ufile("gone.fdb"), u"pw", true);
    errors_.clear();
    dialogs_ = 0;
    // A wrong path first: the error is shown and the dialog comes again.
    Script(u"TDB_MultiDbLoginDialog", {Entry{u"/nowhere/x.fdb", nullptr, -1, true},
                                      Entry{path_.c_str(), u"typed", remember ? 1 : 0, true}});
    TUDAC_Database db(nullptr);
    DB::CDbLoginDataIni ini(tmp_.upath(), u"login.ini", u"DB");
    EXPECT_TRUE(UDAC::Login(&db, ini, false, true, 0));
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(path_, db.Database());
    EXPECT_EQ(u"typed", db.Password());
    EXPECT_EQ(2, dialogs_);
    EXPECT_EQ(1u, errors_.size());  // the silent attempt
    EXPECT_EQ(1, Boxes());          // the wrong path typed
    auto fb = FirebirdSection();
    EXPECT_EQ(path_.ToUtf8(), fb["Database"]);
    EXPECT_EQ(remember ? "1" : "0", fb["Remember"]);
    if (remember) {
      EXPECT_FALSE(fb["SQL_Password"].empty());
      // The stored password must not be readable as typed, and the file that holds it must be open
      // to its owner alone.
      EXPECT_EQ(std::string::npos, fb["SQL_Password"].find("typed"));
      EXPECT_EQ(0600u, Mode("login.ini"));
    } else {
      EXPECT_EQ("", fb["SQL_Password"]);
    }
    // Searches the whole file in both rounds, so the password may not turn up under another key or
    // section either.
    EXPECT_EQ(std::string::npos, QxTest::ReadBytes(tmp_.file("login.ini")).find("typed"));
    // Boxes would otherwise count the first round's message box again in the second round.
    ui_.ClearLog();
  }
}

TEST_F(LoginTest, CancelledLoginsGiveFalseAndTheConnectionBack) {
  // A path other than that of the connected database, so a value from the ini left behind in db
  // would show in the checks.
  WriteLoginIni(tmp_.ufile("other.fdb"), u"pw", true);
  const std::string before = QxTest::ReadBytes(tmp_.file("login.ini"));
  {
    // Forced dialog on a connected database: disconnected while it shows; a failed OK, then
    // Cancel: connected again with the previous values.
    TUDAC_Database db(nullptr);
    Embedded(db, path_);
    db.Connect();
    // Starts as true, so the check below also fails when the dialog is not shown at all.
    bool connectedWhileShown = true;
    const int shown =
        ui_.OnShow(u"TDB_MultiDbLoginDialog", [&](Vcl::Forms::TCustomForm*) { connectedWhileShown = db.Connected(); });
    Script(u"TDB_MultiDbLoginDialog", {Entry{u"/nowhere/x.fdb", u"other", -1, true}});
    DB::CDbLoginDataIni ini(tmp_.upath(), u"login.ini", u"DB");
    EXPECT_FALSE(UDAC::Login(&db, ini, true, true, 0));
    EXPECT_FALSE(connectedWhileShown);
    // The first showing fails on the wrong path; the second finds no entry left and is cancelled.
    EXPECT_EQ(2, dialogs_);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(path_, db.Database());
    EXPECT_EQ(u"pw", db.Password());
    EXPECT_EQ(before, QxTest::ReadBytes(tmp_.file("login.ini")));
    // The handler refers to db and the flag of this block, and the next block shows the same form
    // after both are gone.
    ui_.Remove(shown);
  }
  {
    // The stored data fail, the dialog is cancelled: false, not connected, nothing saved.
    dialogs_ = 0;
    // The script from the first block is still active and used up, so the single dialog of this
    // block is cancelled.
    TUDAC_Database db(nullptr);
    DB::CDbLoginDataIni ini(tmp_.upath(), u"login.ini", u"DB");
    EXPECT_FALSE(UDAC::Login(&db, ini, false, true, 0));
    EXPECT_EQ(1, dialogs_);
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(before, QxTest::ReadBytes(tmp_.file("login.ini")));
  }
}

TEST_F(LoginTest, OpenLoginDialogAssignsTheEntriesOnOkOnly) {
  TUDAC_Database db(nullptr);
  Embedded(db, path_);
  Script(u"TDB_MultiDbLoginDialog", {Entry{u"/data/new.fdb", u"new", -1, true}, Entry{u"/x.fdb", u"x", -1, false}});
  // Succeeds although /data/new.fdb does not exist: this function assigns the values and does not
  // try to connect.
  EXPECT_TRUE(UDAC::OpenLoginDialog(&db, true, 0));
  EXPECT_EQ(u"/data/new.fdb", db.Database());
  EXPECT_EQ(u"new", db.Password());
  EXPECT_FALSE(UDAC::OpenLoginDialog(&db, true, 0));
  EXPECT_EQ(u"/data/new.fdb", db.Database());
}

// The dialog's filling and reading, its switches, the test button.
TEST_F(LoginTest, TheMultiDatabaseDialogFillsReadsAndTests) {
  DB::CDB_MultiDbLoginDialog dialog;
  // One form serves all the cases below, so a state left over from one, such as the disabled
  // server group or the hidden box, would show up in the next.
  TDB_MultiDbLoginDialog* dlg = dialog;
  EXPECT_EQ(u"Login", dlg->Caption());
  EXPECT_EQ(u"&Firebird server", dlg->fFB_TabSheet->Caption());
  EXPECT_EQ(u"Remember the pass&word", dlg->fFB_RememberPassword->Caption());
  EXPECT_EQ(u"&Help", dlg->fBtn_Help->Caption());
  EXPECT_EQ(11000010, dlg->HelpContext());
  EXPECT_FALSE(dlg->fMS_TabSheet->TabVisible());

  // Each case holds the stored data and switches, then what the user does on the open form, then
  // the values expected in data after OK.
  struct Case {
    const char* what;
    bool editServer, showRemember, storedRemember;
    TIB_Protocol storedProtocol;
    std::function<void(Vcl::Forms::TCustomForm*)> act;
    // What the dialog gives back.
    int port;
    bool remember;
    TIB_Protocol protocol;
    const char16_t* password;
  } cases[] = {
      {"fixed server: only the login changes", false, true, true, cpTCP_IP,
       [](Vcl::Forms::TCustomForm* f) {
         EXPECT_FALSE(UiDriver::Find(f, u"fFB_Db_GroupBox")->Enabled());
         EXPECT_FALSE(UiDriver::Find(f, u"fFB_Server_L")->Enabled());
         // With a fixed server the path must refuse input, and the driver reports a refused entry
         // by throwing. The login entries stay open, as the user name typed below shows.
         EXPECT_THROW(UiDriver::Type(UiDriver::Find(f, u"fFB_Database"), u"/other.fdb"),
                      System::Sysutils::EInvalidOperation);
         EXPECT_EQ(u"TCP IP", Text(f, u"fFB_Protocol"));
         UiDriver::Type(UiDriver::Find(f, u"fFB_SQL_UserName"), u"anna");
       },
       3050, true, cpTCP_IP, u"stored"},
      {"no remember box: Remember set", true, false, false, cpLocal,
       [](Vcl::Forms::TCustomForm* f) {
         EXPECT_FALSE(UiDriver::Find(f, u"fFB_RememberPassword")->Visible());
         EXPECT_TRUE(UiDriver::Find(f, u"fFB_Server_L")->Enabled());
         EXPECT_EQ(u"", Text(f, u"fFB_SQL_Password"));  // stored without Remember: not shown
         // The stored role R1 is held back in the same way as the password.
         EXPECT_EQ(u"", Text(f, u"fFB_SQL_Role"));
         UiDriver::Type(UiDriver::Find(f, u"fFB_SQL_Password"), u"typed");
       },
       3050, true, cpLocal, u"typed"},
      {"a port that is no number", true, true, true, cpNetBEUI,
       [](Vcl::Forms::TCustomForm* f) {
         // The stored cpNetBEUI is shown as the local protocol, and after OK the data hold
         // cpLocal, so opening and confirming the dialog changes such a value.
         EXPECT_EQ(u"Lokal", Text(f, u"fFB_Protocol"));
         EXPECT_EQ(u"stored", Text(f, u"fFB_SQL_Password"));
         UiDriver::Type(UiDriver::Find(f, u"fFB_Port"), u"abc");
         // The data still carry the password "stored" with Remember cleared. Leaving it out is the
         // job of the ini when it saves, not of the dialog.
         UiDriver::Check(UiDriver::Find(f, u"fFB_RememberPassword"), false);
       },
       0, false, cpLocal, u"stored"},
      {"TCP chosen", true, true, true, cpLocal,
       [](Vcl::Forms::TCustomForm* f) { UiDriver::Select(UiDriver::Find(f, u"fFB_Protocol"), u"TCP IP"); }, 3050, true,
       cpTCP_IP, u"stored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DB::CDbLoginData data;
    data.Firebird.Server = u"srv";
    data.Firebird.Port = 3050;
    data.Firebird.Database = u"/data/a.fdb";
    data.Firebird.SQL_Password = u"stored";
    data.Firebird.SQL_Role = u"R1";
    data.Firebird.Remember = c.storedRemember;
    data.Firebird.Protocol = c.storedProtocol;
    const int id = ui_.OnModal(u"TDB_MultiDbLoginDialog", [&](Vcl::Forms::TCustomForm* f) {
      c.act(f);
      UiDriver::Click(UiDriver::Find(f, u"fBtn_Ok"));
    });
    ASSERT_TRUE(dlg->Execute(data, c.editServer, c.showRemember, 4711));
    ui_.Remove(id);
    // The value passed to Execute has replaced the 11000010 that the form was created with.
    EXPECT_EQ(4711, dlg->HelpContext());
    EXPECT_EQ(DB::sdFirebird, data.SqlDialectTag);
    EXPECT_EQ(c.port, data.Firebird.Port);
    EXPECT_EQ(c.remember, data.Firebird.Remember);
    EXPECT_EQ(c.protocol, data.Firebird.Protocol);
    EXPECT_EQ(UnicodeString(c.password), data.Firebird.SQL_Password);
  }

  // The test button: a success box, then a failure shown; the dialog stays open each time.
  DB::CDbLoginData data;
  data.Firebird.Database = path_;
  data.Firebird.SQL_Password = u"pw";
  int checked = 0;
  // Adds 1 only when the event comes with an open connection. The good path does that once and the
  // wrong path adds nothing, hence the 1 expected below.
  dlg->OnCheckConnection = [&](TUDAC_Database* db) { checked += db->Connected(); };
  ui_.ClearLog();
  const int id = ui_.OnModal(u"TDB_MultiDbLoginDialog", [&](Vcl::Forms::TCustomForm* f) {
    UiDriver::Click(UiDriver::Find(f, u"fBtn_TestConnection"));
    UiDriver::Type(UiDriver::Find(f, u"fFB_Database"), u"/nowhere/x.fdb");
    UiDriver::Click(UiDriver::Find(f, u"fBtn_TestConnection"));
    EXPECT_TRUE(f->Visible());
    UiDriver::Click(UiDriver::Find(f, u"fBtn_Cancel"));
  });
  EXPECT_FALSE(dlg->Execute(data, true, true, 0));
  ui_.Remove(id);
  EXPECT_EQ(1, checked);
  EXPECT_EQ(path_, data.Firebird.Database);  // cancelled: unchanged
  std::vector<Vcl::UiEvent> boxes;
  for (const Vcl::UiEvent& e : ui_.Log())
    if (e.kind == UiKind::MessageBox) boxes.push_back(e);
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(u"The database connection works.", boxes[0].text);
  EXPECT_EQ(MB_OK | MB_ICONINFORMATION, boxes[0].flags);
  // Pos gives 0 for a text that is not found, so this asks that the message names the path that
  // failed.
  EXPECT_NE(0, boxes[1].text.Pos(u"nowhere")) << boxes[1].text.ToUtf8();
  EXPECT_EQ(MB_OK | MB_ICONERROR, boxes[1].flags);
}

// ---------------------------------------------------------------------------
// The FbLogin family and TUDAC_LoginDLG

TEST_F(LoginTest, FbLoginWithAFailingStoredPathShowsTheDialogWithoutRememberBox) {
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    {
      DB::CIB_DBIni ini(tmp_.upath(), u"ib.ini", u"Conn");
      // The stored path fails, which brings up the dialog; the script then types the good path.
      // The user finds "old" in the password entry in the round with Remember and an empty entry
      // in the other, because nothing was saved there.
      ini.Database = tmp_.ufile("gone.fdb");
      ini.Remember = remember;
      ini.SQL_Password = u"old";
      ini.Save();
    }
    // Starts as true, so the probe has to run and see the hidden box for the check to pass.
    bool boxVisible = true;
    const int probe = ui_.OnShow(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
      boxVisible = UiDriver::Find(f, u"fCB_Remember")->Visible();
      // Stored only with Remember.
      EXPECT_EQ(remember ? u"old" : u"", Text(f, u"fE_Password"));
    });
    Script(u"TUDAC_LoginDLG", {Entry{path_.c_str(), u"typed", -1, true}});
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    DB::CIB_DBIni ini(tmp_.upath(), u"ib.ini", u"Conn");
    EXPECT_TRUE(UDAC::FbLogin(&db, ini, false, 0));
    ui_.Remove(probe);
    EXPECT_FALSE(boxVisible);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(path_, db.Database());
    auto map = QxTest::ReadWithConfigParser(tmp_.file("ib.ini"), "cp1252");
    ASSERT_TRUE(map.has_value());
    auto& conn = (*map)["Conn"];
    EXPECT_EQ(path_.ToUtf8(), conn["Database"]);
    EXPECT_EQ(remember ? "1" : "0", conn["Remember"]);  // the hidden box changes nothing
    // The new password reaches the file exactly when Remember was set there before.
    EXPECT_EQ(remember, !conn["SQL_Password"].empty());
    EXPECT_EQ(std::string::npos, QxTest::ReadBytes(tmp_.file("ib.ini")).find("typed"));
  }
}

TEST_F(LoginTest, TheFirebirdDialogClosesOnUnchangedOkAndUndoesAFailedOkOnCancel) {
  TUDAC_Database db(nullptr);
  Embedded(db, path_);
  // The role is part of what Cancel has to give back; the failed attempt below types R2 over it.
  UDAC::SetFbRole(&db, u"R1");
  db.Connect();
  const std::string attachment = Attachment(db);

  // OK without a change: the same attachment.
  Script(u"TUDAC_LoginDLG", {Entry{}});
  EXPECT_TRUE(UDAC::FbLogin(&db, 0));
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(attachment, Attachment(db));
  EXPECT_TRUE(errors_.empty());

  // A wrong path: shown, the dialog stays with the entry; Cancel gives the old values back
  // and connects again.
  ui_.ClearLog();
  UnicodeString shownAfterError;
  // Not done with Script, because an Entry has no field for the role.
  const int id = ui_.OnModal(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
    UiDriver::Type(UiDriver::Find(f, u"fE_Database"), u"/nowhere/x.fdb");
    UiDriver::Type(UiDriver::Find(f, u"fE_Role"), u"R2");
    UiDriver::Click(UiDriver::Find(f, u"fBtn_Ok"));
  });
  // Comes after the failed OK on the same showing: it reads the path still standing in the entry
  // and then cancels.
  Then(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
    shownAfterError = Text(f, u"fE_Database");
    UiDriver::Click(UiDriver::Find(f, u"fBtn_Cancel"));
  });
  EXPECT_FALSE(UDAC::FbLogin(&db, 0));
  ui_.Remove(id);
  ui_.Remove(thenId_);
  EXPECT_EQ(1, thenRuns_);
  EXPECT_EQ(1u, errors_.size());
  EXPECT_EQ(u"/nowhere/x.fdb", shownAfterError);
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(path_, db.Database());
  EXPECT_EQ(u"R1", UDAC::GetFbRole(&db));

  // Not connected at the start: the values come back, the connection stays closed.
  db.Disconnect();
  errors_.clear();
  Script(u"TUDAC_LoginDLG", {Entry{u"/nowhere/y.fdb", nullptr, -1, true}});
  // The count still holds the 1 of the first part.
  thenRuns_ = 0;
  Then(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"fBtn_Cancel")); });
  EXPECT_FALSE(UDAC::FbLogin(&db, 0));
  EXPECT_EQ(1, thenRuns_);
  EXPECT_EQ(0, ui_.Unanswered());
  EXPECT_EQ(1u, errors_.size());
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(path_, db.Database());
}

TEST_F(LoginTest, AVetoOfTheLoginCheckKeepsTheDialogOpen) {
  TUDAC_Database db(nullptr);
  Embedded(db, path_);
  DB::CUDAC_LoginDLG dialog;
  int asked = 0;
  struct Veto {
    int* asked;
    // The first question is vetoed and the second let through, so two clicks on OK give asked
    // equal to 2.
    void Check(System::TObject*, bool& cancel) { cancel = ++*asked == 1; }
  } veto{&asked};
  dialog->OnCheckLogin = TCheckLoginEvent(&veto, &Veto::Check);
  ui_.OnModal(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"fBtn_Ok")); });
  Then(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
    // The veto must come before the connection attempt, so after the first OK db is still closed.
    EXPECT_FALSE(db.Connected());
    UiDriver::Click(UiDriver::Find(f, u"fBtn_Ok"));
  });
  EXPECT_TRUE(dialog->Execute(&db, 0));
  EXPECT_EQ(1, thenRuns_);
  EXPECT_EQ(2, asked);
  EXPECT_TRUE(db.Connected());
}

TEST_F(LoginTest, TheFirebirdDialogFocusesTheFirstEmptyEntry) {
  struct Case {
    const char16_t *database, *user, *password;
    const char16_t* focused;  // null: none of the three
  } cases[] = {
      {u"", u"", u"", u"fE_Database"},
      {u"/a.fdb", u"", u"", u"fE_UserName"},
      {u"/a.fdb", u"SYSDBA", u"", u"fE_Password"},
      {u"", u"SYSDBA", u"pw", u"fE_Database"},
      {u"/a.fdb", u"SYSDBA", u"pw", nullptr},
  };
  DB::CUDAC_LoginDLG dialog;
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.focused ? c.focused : u"none").ToUtf8());
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    db.setFbDatabase(c.database);
    db.SetUsername(c.user);
    db.SetPassword(c.password);
    UnicodeString onShow, again;
    const int id = ui_.OnModal(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
      // A form may have no active control; that reads as an empty name.
      auto name = [&] { return f->ActiveControl() ? f->ActiveControl()->Name() : UnicodeString(); };
      onShow = name();
      // From elsewhere: the same choice, or no move when all are filled.
      f->FocusControl(dialog->fE_Role);
      dialog->SetBestFocus();
      again = name();
      UiDriver::CloseModal(f, mrCancel);
    });
    dialog->Execute(&db, 0);
    ui_.Remove(id);
    EXPECT_EQ(UnicodeString(c.focused ? c.focused : u"fE_Role"), again);
    // With all three filled, the control that has the focus on opening is not laid down here.
    if (c.focused) {
      EXPECT_EQ(UnicodeString(c.focused), onShow);
    }
  }
}

TEST_F(LoginTest, TheFirebirdDialogTakesItsTextsAndHelpContext) {
  DB::CUDAC_LoginDLG dialog;
  // This conversion creates the form, which makes ids_DB the current section, so the section can
  // be checked only after it.
  TUDAC_LoginDLG* dlg = dialog;
  EXPECT_EQ(u"ids_DB", _g_IDS->GetSect());
  EXPECT_EQ(u"Database login", dlg->Caption());
  EXPECT_EQ(u"P&assword:", dlg->fL_Password->Caption());
  EXPECT_EQ(u"Re&member the login", dlg->fCB_Remember->Caption());
  EXPECT_EQ(u"Cancel", dlg->fBtn_Cancel->Caption());
  EXPECT_EQ(11000000, dlg->HelpContext());
  EXPECT_FALSE(dlg->fL_ForcedWrites->Visible());
  EXPECT_EQ(u'*', dlg->fE_Password->PasswordChar());
  EXPECT_EQ(4, dlg->fCB_Protocol->Items()->Count());
  // The protocol value serves as the index into the list, so the order of the items has to follow
  // the order of the enum.
  EXPECT_EQ(u"TCP IP", dlg->fCB_Protocol->Items()->Strings(cpTCP_IP));
}

TEST_F(LoginTest, TheLoginRecordIsTriedFirstThenTheDialog) {
  {
    DB::CIB_DBIni ini(tmp_.upath(), u"ib.ini", u"Conn");
    ini.Database = path_;
    // No password is stored; the later OK without any entry still connects because embedded
    // Firebird accepts that.
    ini.Remember = true;
    ini.Save();
  }
  DB::CIB_Login login;
  login.Database = path_;
  login.UserName = u"SYSDBA";
  login.Password = u"pw";
  login.Role = u"R1";
  {
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    EXPECT_TRUE(UDAC::FbLogin(&db, login));
    EXPECT_EQ(u"R1", UDAC::GetFbRole(&db));
    // An empty record would fail if it were used. True with the path unchanged shows that an open
    // connection is left alone.
    EXPECT_TRUE(UDAC::FbLogin(&db, DB::CIB_Login{}));  // connected: nothing changes
    EXPECT_EQ(path_, db.Database());
  }
  // A record that fails: its error, then the dialog with the ini (its path connects).
  login.Database = tmp_.ufile("gone.fdb");
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"InterBase");
  Script(u"TUDAC_LoginDLG", {Entry{}});
  DB::CIB_DBIni ini(tmp_.upath(), u"ib.ini", u"Conn");
  EXPECT_TRUE(UDAC::FbLogin(&db, login, ini, 0));
  EXPECT_EQ(1u, errors_.size());
  EXPECT_EQ(1, dialogs_);
  EXPECT_EQ(path_, db.Database());
  // ExecuteAndConnect: Cancel gives false.
  db.Disconnect();
  DB::CUDAC_LoginDLG dialog;
  // The script's one entry was used by the dialog before, so this showing is cancelled.
  EXPECT_FALSE(dialog->ExecuteAndConnect(&db, ini, 0));
  EXPECT_FALSE(db.Connected());
}

// Both forms as pictures of their designed size (QX_KEEP_GRABS=DIR keeps them).
TEST_F(LoginTest, BothLoginFormsGrabAtTheirSize) {
  TUDAC_Database db(nullptr);
  Embedded(db, path_);
  struct Case {
    const char16_t* form;
    std::string file;
    int width, height;
  } cases[] = {{u"TUDAC_LoginDLG", "udac_login.png", 428, 287}, {u"TDB_MultiDbLoginDialog", "multidb_login.png", 594, 347}};
  for (const Case& c : cases) {
    const int id = ui_.OnModal(c.form, [&](Vcl::Forms::TCustomForm* f) {
      // The sizes are those of the client area, and the picture is expected to match them pixel
      // for pixel, without a window frame.
      EXPECT_EQ(c.width, f->ClientWidth());
      EXPECT_EQ(c.height, f->ClientHeight());
      EXPECT_TRUE(UiDriver::Grab(f, tmp_.ufile(c.file)));
      UiDriver::CloseModal(f, mrCancel);
    });
    // The file name decides which of the two dialogs is opened, so it must stay the same as in the
    // table.
    if (c.file == "udac_login.png")
      UDAC::FbLogin(&db, 0);
    else
      UDAC::OpenLoginDialog(&db, true, 0);
    ui_.Remove(id);
    QImage img(QString::fromStdString(tmp_.file(c.file)));
    EXPECT_EQ(QSize(c.width, c.height), img.size()) << c.file;
  }
}

// ---------------------------------------------------------------------------
// On a private server, which checks passwords.

TEST_F(LoginTest, WrongPasswordsOnAServer) {
  QxTest::FbServer server;
  server.MakeDatabase("s.fdb");
  const UnicodeString right = U(server.password());
  {
    // Stored wrong: the multi-database dialog; the right one typed connects and is saved.
    DB::CDbLoginDataIni ini(tmp_.upath(), u"server.ini", u"DB");
    ini.Firebird.Server = u"127.0.0.1";
    ini.Firebird.Port = server.port();
    ini.Firebird.Database = U(server.database("s.fdb"));
    ini.Firebird.Protocol = cpTCP_IP;
    ini.Firebird.SQL_UserName = u"SYSDBA";
    ini.Firebird.SQL_Password = u"wrong";
    ini.Save();
  }
  // Only the password is typed; server, port and path have to come from the stored data.
  Script(u"TDB_MultiDbLoginDialog", {Entry{nullptr, right.c_str(), -1, true}});
  TUDAC_Database db(nullptr);
  {
    DB::CDbLoginDataIni ini(tmp_.upath(), u"server.ini", u"DB");
    EXPECT_TRUE(UDAC::Login(&db, ini, false, true, 0));
  }
  EXPECT_EQ(1u, errors_.size());
  EXPECT_EQ(1, dialogs_);
  EXPECT_TRUE(db.Connected());
  DB::CDbLoginDataIni saved(tmp_.upath(), u"server.ini", u"DB");
  saved.Load();
  // Read back through the ini class, so saving and loading together must give the typed password
  // again.
  EXPECT_EQ(right, saved.Firebird.SQL_Password);
  EXPECT_EQ(0600u, Mode("server.ini"));

  // Wrong typed in the Firebird dialog: shown, the dialog stays; Cancel leaves db as it was.
  errors_.clear();
  ui_.OnModal(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) {
    UiDriver::Type(UiDriver::Find(f, u"TUDAC_LoginDLG.fE_Password"), u"wrong");
    UiDriver::Click(UiDriver::Find(f, u"fBtn_Ok"));
  });
  Then(u"TUDAC_LoginDLG", [&](Vcl::Forms::TCustomForm* f) { UiDriver::Click(UiDriver::Find(f, u"fBtn_Cancel")); });
  EXPECT_FALSE(UDAC::FbLogin(&db, 0));
  EXPECT_EQ(1, thenRuns_);
  ASSERT_EQ(1u, errors_.size());
  // Here 0 is the wanted result: the error text must not repeat the password that was typed.
  EXPECT_EQ(0, errors_[0].Pos(u"wrong")) << errors_[0].ToUtf8();
  // The failed OK had closed the connection, so being connected with the right password means that
  // Cancel restored the values and logged in to the server again.
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(right, db.Password());
  server.Stop();
}

}  // namespace
