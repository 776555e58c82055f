// The analysis of failed database operations: real errors of embedded Firebird (numbers
// checked against isql-fb) and SQLite, the lookups in the message and help-context files of
// a temporary installation, the texts, and the boxes and dialog through the UI driver.
#include "db/access/Db_dberror.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "db/access/Db_errordialog.h"
#include "db/access/Db_errordlg.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_realquery.h"
#include "io/Btl_ini_applicationini.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni.h"
#include "platform/data/Data_uniquery.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_clipbrd.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_messagebox.h"
#include "testsupport/FbServer.h"
#include "testsupport/InstallTree.h"
#include "testsupport/PictureSamples.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::CDatabaseError;
using Data::Db::EDatabaseError;
using Data::Firebird::EIBCError;
using System::UnicodeString;
using Uni::EUniError;
using Vcl::UiKind;

// The same three numbers must stand as keys in the two lookup texts below, so change a value in
// both places. The first test compares them with the GDSCODE that isql-fb reports, and a wrong
// constant stops it there.
constexpr int kUnique = 335544665, kForeign = 335544466, kSyntax = 335544569;

// The gaps are deliberate. [ISC-CODE] has no entry for 335544466, so that error has an empty code
// text; [Filter] has none for 335544665, so its explanation must come from [global]; the key 0
// serves errors without an ISC number. The doubled backslash puts a literal backslash and n into
// the file, which the tests expect back as a line break. A hex escape takes in all hex digits that
// follow it, so the letter after \xa4 must not be one of a to f.
const char* const kMessages =
    "[ISC-CODE]\r\n"
    "335544665=isc_unique_key_violation\r\n"
    "[global]\r\n"
    "335544665=Der Wert ist schon vergeben.\\nBitte einen anderen w\xc3\xa4hlen.\r\n"
    "335544466=Der Datensatz fehlt.\r\n"
    "0=Allgemeiner Fehler\r\n"
    "[Filter]\r\n"
    "335544466=Im Filter fehlt der Datensatz.\r\n";

// [Filter] holds a 0 for 335544665, which counts as no entry and leads to the 1001 of [global].
// Its 2002 for 335544466 differs from the global 1002, so a test can tell which section answered.
// There is no key 0, so an error without an ISC number has help context 0.
const char* const kHelpContexts =
    "[global]\r\n"
    "335544665=1001\r\n"
    "335544466=1002\r\n"
    "[Filter]\r\n"
    "335544665=0\r\n"
    "335544466=2002\r\n";

// The second section exists only to be selected before a message is built, which makes the switch
// to "ids_DB" visible. The wording differs between the entries, so an expected string shows which
// text was used. The dialog's page captions come from here too, and the page lists in the tests
// repeat them.
const char* const kTexts =
    "[ids_DB]\n"
    "kIDS_DatabaseError=Datenbankfehler\n"
    "kIDS_DatabaseError_Insert=Fehler beim Einf\xc3\xbcgen\n"
    "kIDS_DatabaseError_Update=Fehler beim \xc3\x84ndern\n"
    "kIDS_DatabaseError_Delete=Fehler beim L\xc3\xb6schen\n"
    "kIDS_DatabaseError_Filter=Fehler im Filter\n"
    "kIDS_DatabaseError_Hint=Hinweis: %s\n"
    "kIDS_DatabaseError_HelpText=Erkl\xc3\xa4rung: %s\n"
    "kIDS_DatabaseError_ServerMessage=Server: %s\n"
    "kIDS_DatabaseError_IscErrorNumber=ISC-Fehler %d\n"
    "kIDS_DatabaseError_SqlErrorCode=SQL-Fehler %d\n"
    "IDS_DB_ERRDLG_OKBtn=Zu\n"
    "IDS_DB_ERRDLG_HelpBtn=Hilfe?\n"
    "IDS_DB_ERRDLG_DataSetTS=Werte\n"
    "IDS_DB_ERRDLG_DiagnoseTS=Ursache\n"
    "IDS_DB_ERRDLG_CopyBtn=Kopieren\n"
    "IDS_DB_ERRDLG_ServerMsgTS=Server\n"
    "IDS_DB_ERRDLG_ErrorTextTS=Beschreibung\n"
    "IDS_DB_ERRDLG_ServerErrCodeLbl=Code:\n"
    "IDS_DB_ERRDLG_DlgHeadingLbl=Fehler\n"
    "IDS_DB_ERRDLG_SqlTS=Statement\n"
    "[ids_Other]\n"
    "kX=x\n";

UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }

// The lookup files are UTF-16LE with a byte-order mark.
std::string Utf16File(const std::string& utf8) {
  // FF FE is the UTF-16 byte-order mark with the low byte first, the order in which the loop
  // writes the units.
  std::string bytes = "\xff\xfe";
  // The loop runs over UTF-16 units, not bytes of the input: the two UTF-8 bytes C3 A4 become the
  // one unit 00E4, written as E4 00. A character beyond 16 bits arrives as two units and needs no
  // case of its own.
  for (char16_t c : System::CodePage::Utf8ToUtf16(utf8)) {
    bytes += char(c & 0xff);
    bytes += char(c >> 8);
  }
  return bytes;
}

// A Firebird error as the provider raises it.
EUniError FbError(const UnicodeString& text, int number, int sqlCode) {
  // The outer error takes the ISC number as its own code, while the SQL code is given to the inner
  // error alone. A -803 in a text can therefore only have been read from the inner one.
  return EUniError(text, number, std::make_shared<EIBCError>(text, number, sqlCode));
}

// Gives the tests a temporary installation with the lookup files, an application ini, German texts
// and a scripted driver that records boxes and dialogs instead of waiting for a user. The ini
// pointer, the text repository and the application title are process-wide, so a test that changes
// other global state has to restore it itself. The Firebird file is made only by the tests that
// call MakeFb.
class DbErrorTest : public ::testing::Test {
 protected:
  DbErrorTest() {
    tree_.Write("Suite/ProgramData/IDS/DB_ERR_German.ids", Utf16File(kMessages));
    tree_.Write("Suite/Bin/Help/IB_Error.ini", Utf16File(kHelpContexts));
    tree_.Write("texts/de/db.ids", kTexts);
    LoadApplicationIni("");
    TVR_IDS::Load(U(tree_.tmp().file("texts")), u"de");
    // Message boxes and the error dialog are expected to carry this title as their caption.
    Vcl::Forms::Application->SetTitle(u"Suite");
  }
  ~DbErrorTest() override {
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while ini_ still exists.
    BTL::CApplicationIni::Set(nullptr);
    TVR_IDS::Unload();
  }
  // Rewrites the ini file and installs a newly built object, so a test can call it again to change
  // settings midway. The lines need their own CR LF; an empty string leaves the section without
  // keys. "IB_ErrorHelpFile=\r\n" sets an empty help file, which turns help off.
  void LoadApplicationIni(const std::string& lines) {
    tree_.Write("Suite/ProgramData/Product/Application.ini", "[Application]\r\n" + lines);
    ini_ = std::make_unique<BTL::CApplicationIni>();
    BTL::CApplicationIni::Set(ini_.get());
  }
  // Creates the database file and points db_ to it, but does not connect, so that isql can still
  // open the file. The rows are chosen for the errors: parent 1 exists, so inserting ID 1 again
  // breaks the primary key, and there is no parent 99, so P_ID = 99 breaks the foreign key.
  void MakeFb() {
    fb_ = QxTest::MakeFbDatabase(
        tree_.tmp().path(), "e.fdb",
        {u"CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), USER_PASSWORD VARCHAR(20), "
         u"NOTE BLOB SUB_TYPE TEXT)",
         u"CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, P_ID INTEGER REFERENCES P (ID))",
         u"INSERT INTO P (ID, NAME, USER_PASSWORD) VALUES (1, 'eins', 'geheim')",
         u"INSERT INTO C VALUES (1, 1)"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(fb_);
  }
  // GDSCODE and SQLCODE of the statement as isql-fb reports them (before the connection
  // attaches: the embedded engine holds the file).
  std::pair<int, int> IsqlCodes(const std::string& statement) {
    // The block runs the statement dynamically, catches its error and returns both codes as one
    // row. The statement is placed between single quotes, so it must not contain one itself. SET
    // TERM is needed because the block has semicolons inside, at which isql would otherwise end
    // it.
    const std::string out = QxTest::IsqlEmbedded(
        fb_.ToUtf8(),
        "SET TERM ^;\nEXECUTE BLOCK RETURNS (G INTEGER, S INTEGER) AS BEGIN\n  BEGIN EXECUTE STATEMENT '" +
            statement + "';\n  WHEN ANY DO BEGIN G = GDSCODE; S = SQLCODE; END END\n  SUSPEND;\nEND^\n");
    // isql underlines the column heads with equals signs, so the values follow the last "= " of
    // the output. When that is not found, npos + 1 wraps to 0 and reading starts at the beginning;
    // text that is no number then leaves the first code at 0, which the caller's comparison
    // rejects.
    std::istringstream in(out.substr(out.rfind("= ") + 1));
    std::pair<int, int> codes{0, 0};
    in >> codes.first >> codes.second;
    return codes;
  }

  // Members are destroyed in reverse order, so the tree, declared first, goes last, after the
  // connection that works on a file in it.
  QxTest::InstallTree tree_;
  std::unique_ptr<BTL::CApplicationIni> ini_;
  UnicodeString fb_;
  TUDAC_Database db_{nullptr};
  Vcl::ScriptedUiDriver driver_;
  // Takes the address of driver_ and so has to be declared after it; it is also destroyed before
  // it.
  Vcl::ScopedUiDriver scope_{&driver_};
};

// ---------------------------------------------------------------------------
TEST_F(DbErrorTest, FirebirdErrorsCarryTheNumbersOfIsqlTheKindAndItsStatement) {
  MakeFb();
  // A kind of dekNone is to be found from the dataset's state: inserting gives dekInsert, editing
  // dekUpdate, and a failed Open leaves dekNone. A given kind wins over the state: the filter case
  // fails during an insert, yet keeps dekFilter and reports the SELECT instead of the INSERT
  // statement.
  struct Case {
    const char* name;
    const char16_t* select;
    DB::EDatabaseErrorKind kind;  // given
    std::function<void(DB::TDB_RealQuery&)> act;
    const char16_t* insert;
    const char* isql;  // the same statement for isql-fb
    int number;
    DB::EDatabaseErrorKind kindSeen;
    const char16_t* kindText;
    const char16_t* sql;  // the statement of the kind
  } cases[] = {
      {"unique key", u"SELECT ID, NAME FROM P", DB::dekNone,
       [](DB::TDB_RealQuery& q) {
         q.Open();
         q.Insert();
         q.FieldByName(u"ID")->SetAsInteger(1);
         q.Post();
       },
       u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)", "INSERT INTO P (ID) VALUES (1)", kUnique, DB::dekInsert, u"Fehler beim Einf\u00fcgen",
       u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)\r\n"},
      {"foreign key on update", u"SELECT ID, P_ID FROM C", DB::dekNone,
       [](DB::TDB_RealQuery& q) {
         q.Open();
         q.Edit();
         q.FieldByName(u"P_ID")->SetAsInteger(99);
         q.Post();
       },
       u"INSERT INTO C (ID, P_ID) VALUES (:ID, :P_ID)", "UPDATE C SET P_ID = 99 WHERE ID = 1", kForeign, DB::dekUpdate, u"Fehler beim \u00c4ndern",
       u"UPDATE C SET P_ID = :P_ID WHERE ID = :OLD_ID\r\n"},
      {"foreign key, filter kind given", u"SELECT ID, P_ID FROM C", DB::dekFilter,
       [](DB::TDB_RealQuery& q) {
         q.Open();
         q.Insert();
         q.FieldByName(u"ID")->SetAsInteger(2);
         q.FieldByName(u"P_ID")->SetAsInteger(99);
         q.Post();
       },
       u"INSERT INTO C (ID, P_ID) VALUES (:ID, :P_ID)", "INSERT INTO C VALUES (2, 99)", kForeign, DB::dekFilter, u"Fehler im Filter", u"SELECT ID, P_ID FROM C\r\n"},
      {"syntax error", u"SELEC ID FROM P", DB::dekNone, [](DB::TDB_RealQuery& q) { q.Open(); }, u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)", "SELEC ID FROM P",
       kSyntax, DB::dekNone, u"Datenbankfehler", u"SELEC ID FROM P\r\n"},
  };
  std::vector<std::pair<int, int>> codes;
  // Done for all cases ahead of Connect, hence a loop of its own. The statements fail and are
  // caught inside the block, so they change no row and the cases below start from the same data.
  for (const Case& c : cases) codes.push_back(IsqlCodes(c.isql));
  db_.Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DB::TDB_RealQuery q(nullptr);
    q.SetConnection(&db_);
    q.SQL()->SetText(c.select);
    q.SetKeyFields(u"ID");
    q.SQLInsert()->SetText(c.insert);
    // The update and delete statements name table C even when the query reads P. That does no
    // harm, because only the foreign key update case posts an edit, and no case deletes.
    q.SQLUpdate()->SetText(u"UPDATE C SET P_ID = :P_ID WHERE ID = :OLD_ID");
    q.SQLDelete()->SetText(u"DELETE FROM C WHERE ID = :OLD_ID");
    // An arbitrary value other than the default -1, so that finding it in the analysis proves that
    // it was read from the query.
    q.setClassNo(42);
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case. With a copy as loop variable this would not work.
    const std::pair<int, int> isql = codes[&c - cases];
    ASSERT_EQ(isql.first, c.number);
    // Without the flag a case that raises nothing would pass, since the checks stand in the
    // handler.
    bool raised = false;
    try {
      c.act(q);
    } catch (const EUniError& e) {
      raised = true;
      CDatabaseError err(e, &q, c.kind);
      EXPECT_EQ(err.getIscErrorNumber(), isql.first);
      EXPECT_EQ(err.getSqlErrorCode(), isql.second);
      EXPECT_EQ(err.getKind(), c.kindSeen);
      EXPECT_EQ(err.getErrorKindText(), UnicodeString(c.kindText));
      EXPECT_EQ(err.getClassNo(), 42);
      // The statement comes from a string list, whose text ends its last line with CR LF, although
      // it was set without one.
      EXPECT_EQ(err.getSQL(), UnicodeString(c.sql));
      EXPECT_EQ(err.getServerMessage(), UDAC::ToIBCError(e)->Message);
      EXPECT_EQ(DB::GetDB_ErrCode(e), isql.first);
      EXPECT_EQ(DB::GetDB_ErrMessage(e), UDAC::ToIBCError(e)->Message + u" [ErrorCode:" + UnicodeString(isql.first) + u"]");
      // Pos counts from 1 and returns 0 when nothing is found. The box shows one code line at
      // most: the ISC line for a number other than 0, otherwise the SQL line if there is an SQL
      // code. So no SQL line may appear here, although the SQL code is known.
      EXPECT_NE(err.GetErrorMessage().Pos(u"\nISC-Fehler " + UnicodeString(isql.first) + u" "), 0);
      EXPECT_EQ(err.GetErrorMessage().Pos(u"SQL-Fehler"), 0);
    }
    EXPECT_TRUE(raised);
  }
}

// A plain TUniQuery has no class number and none of the statement access the analysis uses, so
// these stay at -1 and empty. The kind needs only the dataset's state and is still found as an
// insert.
TEST_F(DbErrorTest, AnotherDatasetClassGivesNoStatementButItsStateStillGivesTheKind) {
  MakeFb();
  db_.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&db_);
  q.SQL()->SetText(u"SELECT ID FROM P");
  q.SetKeyFields(u"ID");
  q.Open();
  q.Insert();
  q.FieldByName(u"ID")->SetAsInteger(1);
  try {
    q.Post();
    // FAIL returns from the test and throws nothing, so the handler below does not take it for the
    // expected error.
    FAIL() << "no error";
  } catch (const EUniError& e) {
    CDatabaseError err(e, &q, DB::dekNone);
    EXPECT_EQ(err.getKind(), DB::dekInsert);
    EXPECT_EQ(err.getClassNo(), -1);
    EXPECT_TRUE(err.getSQL().IsEmpty());
    EXPECT_EQ(err.getIscErrorNumber(), kUnique);
  }
}

// Explanation and help context are searched separately, first in the section of the error context,
// then in "global", so one may come from each. The code name ignores the context. "Unbekannt" has
// no section and gets the global entries; 12345 stands in no section, which gives empty texts and
// 0 rather than an error.
TEST_F(DbErrorTest, LookupsTakeTheContextSectionThenGlobal) {
  struct Case {
    const char16_t* context;
    int number;
    const char16_t* codeText;
    const char16_t* helpText;
    int helpContext;
  } cases[] = {
      {u"", kUnique, u"isc_unique_key_violation", u"Der Wert ist schon vergeben.\nBitte einen anderen w\u00e4hlen.", 1001},
      // the context has no help text and a help context 0: both from "global"
      {u"Filter", kUnique, u"isc_unique_key_violation", u"Der Wert ist schon vergeben.\nBitte einen anderen w\u00e4hlen.",
       1001},
      {u"Filter", kForeign, u"", u"Im Filter fehlt der Datensatz.", 2002},
      {u"Unbekannt", kForeign, u"", u"Der Datensatz fehlt.", 1002},
      {u"", 12345, u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.context).ToUtf8() + " " + std::to_string(c.number));
    // The exception is a temporary that is gone after this statement, so the getters can only
    // return what the constructor has copied. A null dataset is allowed, and the -1 has no
    // influence, because the lookups go by the ISC number.
    CDatabaseError err(FbError(u"failed", c.number, -1), c.context, nullptr, DB::dekNone);
    EXPECT_EQ(err.getIscCodeText(), UnicodeString(c.codeText));
    EXPECT_EQ(err.getHelpText(), UnicodeString(c.helpText));
    EXPECT_EQ(err.getHelpContext(), c.helpContext);
    // The static lookup, used without an analysis object, has to give the same result as the
    // constructor.
    EXPECT_EQ(CDatabaseError::GetErrorHelpContext(c.number, c.context), c.helpContext);
  }
  // Another database error: both numbers 0, looked up under "0".
  CDatabaseError plain(EDatabaseError(u"plain"), u"Filter", nullptr, DB::dekNone);
  EXPECT_EQ(plain.getIscErrorNumber(), 0);
  EXPECT_EQ(plain.getSqlErrorCode(), 0);
  EXPECT_EQ(plain.getHelpText(), u"Allgemeiner Fehler");
  EXPECT_TRUE(plain.getIscCodeText().IsEmpty());
}

TEST_F(DbErrorTest, MessageAndLogTexts) {
  // Starts from a foreign section to show that GetErrorMessage selects "ids_DB" itself and leaves
  // it selected, as checked below. Callers that work with another section must set it again
  // afterwards.
  I18N_SetSect(u"ids_Other");
  CDatabaseError fb(u"Beim Speichern", FbError(u"violation", kUnique, -803), u"", nullptr, DB::dekDelete);
  EXPECT_EQ(fb.GetErrorMessage(),
            u"Fehler beim L\u00f6schen\n\nBeim Speichern\nErkl\u00e4rung: Der Wert ist schon vergeben.\nBitte einen "
            u"anderen w\u00e4hlen.\n\nServer: violation\nISC-Fehler 335544665 isc_unique_key_violation");
  EXPECT_EQ(_g_IDS->GetSect(), u"ids_DB");
  // The log text differs from the box: both codes come first, with -803 shown beside the ISC
  // number, the server message has no label, and the explanation is left out.
  EXPECT_EQ(fb.GetErrorLogMessage(),
            u"ISC-CODE: 335544665 isc_unique_key_violation\nSQL-CODE: -803\n\nFehler beim L\u00f6schen\n\nBeim "
            u"Speichern\n\nviolation");
  // The ISC line keeps its blank without a code text.
  CDatabaseError fk(FbError(u"fk", kForeign, -530), nullptr, DB::dekNone);
  EXPECT_EQ(fk.GetErrorMessage(),
            u"Datenbankfehler\n\nErkl\u00e4rung: Der Datensatz fehlt.\n\nServer: fk\nISC-Fehler 335544466 ");

  CDatabaseError plain(EDatabaseError(u"plain failure"), nullptr, DB::dekNone);
  EXPECT_EQ(plain.GetErrorLogMessage(), u"ISC-CODE: 0 \nSQL-CODE: 0\n\nDatenbankfehler\n\nplain failure");
  EXPECT_EQ(plain.GetErrorMessage(), u"Datenbankfehler\n\nErkl\u00e4rung: Allgemeiner Fehler\n\nServer: plain failure");
  // The enum has int as its fixed underlying type, so 9 is a valid value without a name. Its kind
  // text is empty, and the log then drops that part together with its blank line.
  CDatabaseError unknownKind(EDatabaseError(u"x"), nullptr, DB::EDatabaseErrorKind(9));
  EXPECT_TRUE(unknownKind.getErrorKindText().IsEmpty());
  EXPECT_EQ(unknownKind.GetErrorLogMessage(), u"ISC-CODE: 0 \nSQL-CODE: 0\n\nx");
}

TEST_F(DbErrorTest, SqliteErrorShowsItsCodeAndNoIscLine) {
  TUDAC_Database lite(nullptr);
  lite.SetProviderName(u"SQLite");
  // SQLite accepts an empty file as a new database.
  QxTest::WriteBytes(tree_.tmp().file("l.db"), "");
  lite.SetDatabase(U(tree_.tmp().file("l.db")));
  lite.Connect();
  QxTest::UniExec(lite, u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT UNIQUE)");
  QxTest::UniExec(lite, u"INSERT INTO T VALUES (1, 'a')");
  try {
    QxTest::UniExec(lite, u"INSERT INTO T VALUES (2, 'a')");
    FAIL() << "no error";
  } catch (const EUniError& e) {
    CDatabaseError err(e, nullptr, DB::dekInsert);
    // The inner error is not a Firebird one, so the ISC number stays 0 and the explanation is the
    // one stored under key 0.
    EXPECT_EQ(err.getIscErrorNumber(), 0);
    // An extended result code: the base code 19 for a constraint plus 8 * 256 for the unique case,
    // 19 + 2048 = 2067.
    EXPECT_EQ(err.getSqlErrorCode(), 2067);  // SQLITE_CONSTRAINT_UNIQUE
    EXPECT_EQ(err.GetErrorMessage(), u"Fehler beim Einf\u00fcgen\n\nErkl\u00e4rung: Allgemeiner Fehler\n\nServer: " +
                                         e.Message + u"\nSQL-Fehler 2067");
    EXPECT_EQ(err.GetErrorLogMessage().Pos(u"ISC-CODE: 0 \nSQL-CODE: 2067\n\n"), 1);
    EXPECT_EQ(DB::GetDB_ErrCode(e), 2067);
  }
}

TEST_F(DbErrorTest, FieldsAndValuesWithLabelsWithoutBlobsAndWithoutPasswords) {
  MakeFb();
  db_.Connect();
  DB::TDB_RealQuery q(nullptr);
  q.SetConnection(&db_);
  q.SQL()->SetText(u"SELECT ID, NAME, USER_PASSWORD, NOTE FROM P");
  q.SQLInsert()->SetText(u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)");
  q.SetKeyFields(u"ID");
  q.Open();
  // This label differs from the field name only in case and is still shown in brackets, so the
  // comparison is case-sensitive. The label of ID equals its name and is left out.
  q.FieldByName(u"NAME")->SetDisplayLabel(u"Name");
  q.FieldByName(u"ID")->SetDisplayLabel(u"ID");
  q.Insert();
  q.FieldByName(u"ID")->SetAsInteger(1);
  q.FieldByName(u"NAME")->SetAsString(u"zwei");
  q.FieldByName(u"USER_PASSWORD")->SetAsString(u"streng geheim");
  q.FieldByName(u"NOTE")->SetAsString(u"lang");
  try {
    q.Post();
    FAIL() << "no error";
  } catch (const EUniError& e) {
    CDatabaseError err(e, &q, DB::dekNone);
    EXPECT_EQ(err.GetFieldAndValuePairs(), u"ID=1\nNAME [Name]=zwei\nUSER_PASSWORD=*****");
    const UnicodeString log = err.GetErrorLogMessage();
    // The value cannot come in through the statement either, because the SQL part holds parameter
    // names and no values.
    EXPECT_EQ(log.Pos(u"geheim"), 0);
    EXPECT_NE(log.Pos(u"\n\nID=1\nNAME [Name]=zwei\nUSER_PASSWORD=*****\n\nSQL:\nINSERT INTO P (ID, NAME) VALUES (:ID, :NAME)\r\n"), 0)
        << log.ToUtf8();
  }
  CDatabaseError none(EDatabaseError(u"x"), nullptr, DB::dekNone);
  EXPECT_TRUE(none.GetFieldAndValuePairs().IsEmpty());

  // A calculated field is left out; the password rule ignores case.
  using namespace Data::Db;
  TClientDataSet ds(nullptr);
  // Only the first pair names its type; the braces of the other two take theirs from it.
  for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"User_Password", ftString}, {u"DATA", ftBlob}}) {
    ds.FieldDefs().Add(name, type, type == ftString ? 20 : 0);
    TField* f = CreateFieldOfType(type, &ds);
    f->SetFieldName(name);
    f->SetDataSet(&ds);
  }
  // Not added to the field definitions, because a calculated field is not stored in the dataset.
  TField* calc = CreateFieldOfType(ftString, &ds);
  calc->SetFieldName(u"CALC");
  calc->SetFieldKind(fkCalculated);
  calc->SetDataSet(&ds);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(3);
  ds.FieldByName(u"User_Password")->SetAsString(u"pw");
  ds.Post();
  CDatabaseError client(EDatabaseError(u"x"), &ds, DB::dekNone);
  EXPECT_EQ(client.GetFieldAndValuePairs(), u"ID=3\nUser_Password=*****");
  EXPECT_EQ(client.getClassNo(), -1);
}

// The table fixes which error is asked. A Firebird error inside gives the number unless it is 0,
// and the text unless it is empty; otherwise the outer error supplies them, so 7 with an inner
// number of 0 stays 7. The suffix appears only with an inner error: "own" has code 3 but no
// suffix. XDB is looked through to the error it wraps, and other exceptions give their message and
// code 0.
TEST_F(DbErrorTest, GetDB_ErrMessageAndCode) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char16_t* message;
    int code;
  } cases[] = {
      {"Firebird text", [] { throw FbError(u"fb text", kUnique, -803); }, u"fb text [ErrorCode:335544665]", kUnique},
      {"empty Firebird text",
       [] { throw EUniError(u"uni text", 7, std::make_shared<EIBCError>(u"", kForeign, -530)); },
       u"uni text [ErrorCode:335544466]", kForeign},
      {"Firebird number 0", [] { throw EUniError(u"uni", 7, std::make_shared<EIBCError>(u"", 0, 0)); },
       u"uni [ErrorCode:7]", 7},
      {"other provider",
       [] { throw EUniError(u"other", 19, std::make_shared<System::Sysutils::Exception>(u"inner")); },
       u"other [ErrorCode:19]", 19},
      {"no inner error", [] { throw EUniError(u"own", 3); }, u"own", 3},
      {"XDB", [] { throw DB::XDB(FbError(u"wrapped", kUnique, -803)); }, u"wrapped [ErrorCode:335544665]", kUnique},
      {"other exception", [] { throw System::Sysutils::Exception(u"plain"); }, u"plain", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.raise();
    } catch (const System::Sysutils::Exception& e) {
      EXPECT_EQ(DB::GetDB_ErrMessage(e), UnicodeString(c.message));
      EXPECT_EQ(DB::GetDB_ErrCode(e), c.code);
    }
  }
}

// A help context other than 0 leads to a dialog with a Help button; 0 leads to a plain message
// box. It is 0 for number 0, for a number without an entry and when the help file setting is
// empty, so the same error with the same text can come up as either kind.
TEST_F(DbErrorTest, BoxesWithAndWithoutHelp) {
  const UnicodeString helpFile = tree_.U("Bin/Help/IB_Error.chm");
  // A null text means that the text is not compared. The help context is checked only for the
  // dialog, since a message box has none.
  struct Case {
    const char* name;
    const char* applicationIni;
    bool files;
    std::function<void()> show;
    UiKind kind;
    int helpContext;
    const char16_t* text;
  } cases[] = {
      {"analysis with help", "", true,
       [] { CDatabaseError(FbError(u"dup", kUnique, -803), nullptr, DB::dekNone).ShowErrorMessageBox(); },
       UiKind::MessageDlg, 1001, nullptr},
      {"analysis, help file key empty", "IB_ErrorHelpFile=\r\n", true,
       [] { CDatabaseError(FbError(u"dup", kUnique, -803), nullptr, DB::dekNone).ShowErrorMessageBox(); },
       UiKind::MessageBox, 0, nullptr},
      {"message and number", "", true, [] { DB::DB_ErrorMessageDlg(u"Meldung", kUnique); }, UiKind::MessageDlg, 1001,
       u"Meldung"},
      {"message, context and number", "", true, [] { DB::DB_ErrorMessageDlg(u"Meldung", u"Filter", kForeign); },
       UiKind::MessageDlg, 2002, u"Meldung"},
      {"help file key empty", "IB_ErrorHelpFile=\r\n", true,
       [] { DB::DB_ErrorMessageDlg(u"Meldung", u"Filter", kForeign); }, UiKind::MessageBox, 0, u"Meldung"},
      {"va mismatch shown as it is", "", true, [] { DB::DB_ErrorMessageDlg_VA(u"%s und %d", 0, 5); },
       UiKind::MessageBox, 0, u"%s und %d"},
      {"va with context", "", true, [] { DB::DB_ErrorMessageDlg_VA(u"Wert %d", u"Filter", kForeign, 3); },
       UiKind::MessageDlg, 2002, u"Wert 3"},
      {"other exception with format", "", true,
       [] { DB::DB_ErrorMessageDlg(u"Beim Laden: %s", System::Sysutils::Exception(u"kaputt"), u""); },
       UiKind::MessageBox, 0, u"Beim Laden: kaputt"},
      {"other exception", "", true, [] { DB::DB_ErrorMessageDlg(DB::XDB(FbError(u"x", kUnique, -803)), u""); },
       UiKind::MessageDlg, 1001, u"x [ErrorCode:335544665]"},
      // last: the files are removed
      {"no lookup files", "", false,
       [] { CDatabaseError(FbError(u"dup", kUnique, -803), nullptr, DB::dekNone).ShowErrorMessageBox(); },
       UiKind::MessageBox, 0,
       u"Datenbankfehler\n\n\nServer: dup\nISC-Fehler 335544665 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloaded for every case, so an emptied help file setting does not carry over into the next
    // one.
    LoadApplicationIni(c.applicationIni);
    if (!c.files) {
      std::remove(tree_.tmp().file("Suite/ProgramData/IDS/DB_ERR_German.ids").c_str());
      std::remove(tree_.tmp().file("Suite/Bin/Help/IB_Error.ini").c_str());
    }
    driver_.ClearLog();
    c.show();
    // Has to be an ASSERT, because the next line reads the first entry.
    ASSERT_EQ(driver_.Log().size(), 1u);
    const Vcl::UiEvent& ev = driver_.Log()[0];
    EXPECT_EQ(ev.kind, c.kind);
    if (c.kind == UiKind::MessageDlg) {
      EXPECT_EQ(ev.helpContext, c.helpContext);
      EXPECT_EQ(ev.flags, int(Vcl::Dialogs::mtError));
      // The driver logs the buttons as a set with one bit per button.
      EXPECT_EQ(ev.buttons, (1u << Vcl::Dialogs::mbOK) | (1u << Vcl::Dialogs::mbHelp));
    } else {
      EXPECT_EQ(ev.caption, u"Suite");
      // The icon is held in bits 4 to 7 of the MessageBox flags; the mask leaves out the button
      // bits below them.
      EXPECT_EQ(ev.flags & 0xF0, int(MB_ICONERROR));
    }
    if (c.text) {
      EXPECT_EQ(ev.text, UnicodeString(c.text));
    }
  }
}

// The limit applies to the whole formatted text, not to the argument: the three characters of "F:
// " leave room for 4092 of the 10000, and 3 + 4092 = 4095. The rest is cut off without an error.
TEST_F(DbErrorTest, FormattedMessageIsCutAt4095Characters) {
  DB::DB_ErrorMessageDlg_VA(u"F: %s", 0, UnicodeString(std::u16string(10000, u'x')));
  ASSERT_EQ(driver_.Log().size(), 1u);
  const UnicodeString text = driver_.Log()[0].text;
  EXPECT_EQ(text.Length(), 4095);
  EXPECT_EQ(text, u"F: " + UnicodeString(std::u16string(4092, u'x')));
}

// The memo keeps its lines with CR LF.
UnicodeString MemoText(TMemo* memo) {
  // Removes the CRs so that expected texts need only \n. Pos returns 0 once none is left, which
  // ends the loop.
  UnicodeString text = memo->Text();
  for (int i = text.Pos(u"\r"); i > 0; i = text.Pos(u"\r")) text.Delete(i, 1);
  return text;
}

// The captions of the pages whose tabs show, joined by "|".
std::string VisiblePages(TPageControl* pages) {
  std::string out;
  for (int i = 0; i < pages->PageCount(); ++i)
    if (pages->Pages(i)->TabVisible()) out += std::string(out.empty() ? "" : "|") + pages->Pages(i)->Caption().ToUtf8();
  return out;
}

// The field-value rows as "caption=value" lines.
std::string FieldRows(TListView* list) {
  // The check on the sub-item count does not stop the helper, so a wrong row is reported and still
  // read. The first row gets no line break in front, which makes an empty list an empty string.
  std::string out;
  for (int i = 0; i < list->Items()->Count(); ++i) {
    TListItem* item = list->Items()->Item(i);
    EXPECT_EQ(item->SubItems()->Count(), 1);
    out += std::string(i ? "\n" : "") + item->Caption().ToUtf8() + "=" + item->SubItems()->Strings(0).ToUtf8();
  }
  return out;
}

// What the dialog showed when it became modal.
struct ShownDialog {
  // Copies of the dialog's contents, so the checks can run after it has closed. The help context
  // starts at -1, because 0 is a real result, and a handler that never ran would otherwise look
  // like a dialog without help.
  UnicodeString errorText, serverText, sql, code, caption, labelCaption;
  std::string pages, rows, activePage;
  bool helpVisible = false;
  int helpContext = -1;
  UnicodeString helpFile;
};

// The dialog is modal, so its controls can only be read from a handler that runs while it is open.
// Show registers that handler first, then opens the dialog, and returns the copied contents once
// OK has closed it.
class DbErrorDialogTest : public DbErrorTest {
 protected:
  // Shows the error's dialog; the handler reads it, runs the extra step and closes it.
  ShownDialog Show(const CDatabaseError& error, const std::function<void(TDB_ErrorDialog*)>& extra = {}) {
    ShownDialog shown;
    // The handler is found by the name of the form class, which is what makes the cast below
    // valid. It captures locals by reference, which works because the dialog opens and closes
    // before Show returns.
    driver_.OnModal(u"TDB_ErrorDialog", [&](Vcl::Forms::TCustomForm* form) {
      auto* dlg = static_cast<TDB_ErrorDialog*>(form);
      // Compares addresses: the dialog works on the caller's object and not on a copy, so the
      // error must live as long as the dialog is open.
      EXPECT_EQ(dlg->getError(), &error);
      shown.errorText = MemoText(dlg->fErrorTextMemo);
      shown.serverText = MemoText(dlg->fDbServerMessageMemo);
      shown.sql = MemoText(dlg->fSqlMemo);
      shown.code = dlg->fDbServerErrorCode->Caption();
      shown.caption = form->Caption();
      shown.labelCaption = dlg->fDbServerErrorCodeLabel->Caption();
      shown.pages = VisiblePages(dlg->fPageControl);
      shown.activePage = dlg->fPageControl->ActivePage()->Caption().ToUtf8();
      shown.rows = FieldRows(dlg->fDataSetListView);
      shown.helpVisible = dlg->fHelpButton->Visible();
      shown.helpContext = dlg->HelpContext();
      shown.helpFile = dlg->HelpFile();
      // Runs after everything is copied, so a change of page in the extra step does not alter the
      // result, and before OK, while the controls can still be used.
      if (extra) extra(dlg);
      Vcl::UiDriver::Click(dlg->fOkButton);
    });
    driver_.ClearLog();
    error.ShowErrorMessageDialog();
    // ASSERT cannot be used in a function that returns a value, hence the separate test for an
    // empty log before its first entry is read.
    EXPECT_EQ(driver_.Log().size(), 1u);
    if (!driver_.Log().empty()) {
      EXPECT_EQ(driver_.Log()[0].kind, UiKind::Modal);
      EXPECT_EQ(driver_.Log()[0].result, int(mrOk));
    }
    return shown;
  }
};

// Reaches the dialog through DB_ErrorMessageDlg, which builds the analysis itself. There is no
// object here whose address could be compared, so the handler is written out and checks the error
// context instead.
TEST_F(DbErrorDialogTest, AFirebirdErrorShowsItsTextServerMessageAndCodeName) {
  ShownDialog shown;
  UnicodeString grab = tree_.tmp().ufile("dberror.png");
  driver_.OnModal(u"TDB_ErrorDialog", [&](Vcl::Forms::TCustomForm* form) {
    auto* dlg = static_cast<TDB_ErrorDialog*>(form);
    shown.errorText = MemoText(dlg->fErrorTextMemo);
    shown.serverText = MemoText(dlg->fDbServerMessageMemo);
    shown.code = dlg->fDbServerErrorCode->Caption();
    shown.caption = form->Caption();
    shown.pages = VisiblePages(dlg->fPageControl);
    shown.helpVisible = dlg->fHelpButton->Visible();
    shown.helpContext = dlg->HelpContext();
    EXPECT_EQ(dlg->getError()->getErrorContext(), u"Filter");
    EXPECT_TRUE(Vcl::UiDriver::Grab(form, grab));
    Vcl::UiDriver::Click(dlg->fOkButton);
  });
  // For a database error the %s disappears from the text, leaving "Beim Filtern", because the
  // server message is shown on its own page. The box test has the other case, where the message of
  // an ordinary exception is put in its place.
  DB::DB_ErrorMessageDlg(u"Beim Filtern%s", FbError(u"dup", kUnique, -803), u"Filter");
  ASSERT_EQ(driver_.Log().size(), 1u);
  EXPECT_EQ(driver_.Log()[0].kind, UiKind::Modal);
  EXPECT_EQ(driver_.Log()[0].result, int(mrOk));
  // The server message has a page of its own when the server gave a code.
  EXPECT_EQ(shown.errorText, u"Datenbankfehler\n\nBeim Filtern\n\nDer Wert ist schon vergeben.\nBitte einen "
                             u"anderen w\u00e4hlen.");
  EXPECT_EQ(shown.serverText, u"dup");
  EXPECT_EQ(shown.code, u"isc_unique_key_violation");
  EXPECT_EQ(shown.caption, u"Suite");
  EXPECT_EQ(shown.pages, "Beschreibung|Server");
  EXPECT_TRUE(shown.helpVisible);
  EXPECT_EQ(shown.helpContext, 1001);
  // Ties the test to the size of the form, so a change of its layout needs new numbers here.
  EXPECT_NE(QxTest::FileDescription(tree_.tmp().file("dberror.png")).find("PNG image data, 661 x 384"),
            std::string::npos);
}

// Pages without content are hidden: no dataset means no values page, no statement no SQL page, and
// code 0 no server page. The empty help file setting also hides the Help button and leaves help
// context and help file unset.
TEST_F(DbErrorDialogTest, AnErrorWithoutDataSetSqlOrServerCodeShowsOnlyTheTextPage) {
  LoadApplicationIni("IB_ErrorHelpFile=\r\n");
  const CDatabaseError error(EDatabaseError(u"plain"), nullptr, DB::dekNone);
  const ShownDialog shown = Show(error);
  // code 0: the server message belongs to the text
  EXPECT_EQ(shown.errorText, u"Datenbankfehler\n\nplain\n\nAllgemeiner Fehler");
  EXPECT_EQ(shown.pages, "Beschreibung");
  EXPECT_EQ(shown.activePage, "Beschreibung");
  // With no code name the label falls back to the number, here 0.
  EXPECT_EQ(shown.code, u"0");
  EXPECT_EQ(shown.serverText, u"");
  EXPECT_EQ(shown.rows, "");
  EXPECT_FALSE(shown.helpVisible);
  EXPECT_EQ(shown.helpContext, 0);
  EXPECT_EQ(shown.helpFile, u"");
  // the texts of the form come from the repository
  EXPECT_EQ(shown.labelCaption, u"Code:");
}

// The record's fields without blob and calculated ones, the label only where it differs,
// the password masked; the copy button puts the log message on the clipboard, and no
// password reaches it.
TEST_F(DbErrorDialogTest, FieldValuesAndTheCopyButton) {
  Data::Db::TClientDataSet ds(nullptr);
  struct Def {
    const char16_t* name;
    Data::Db::TFieldType type;
    int size;
    Data::Db::TFieldKind kind;
    const char16_t* label;
  } defs[] = {
      {u"ID", Data::Db::ftInteger, 0, Data::Db::fkData, u"Nummer"},
      {u"NAME", Data::Db::ftString, 20, Data::Db::fkData, u"NAME"},
      {u"NOTE", Data::Db::ftMemo, 0, Data::Db::fkData, u"Notiz"},
      {u"USER_PASSWORD", Data::Db::ftString, 20, Data::Db::fkData, nullptr},
      {u"TWICE", Data::Db::ftInteger, 0, Data::Db::fkCalculated, nullptr},
  };
  for (const Def& d : defs) {
    // The calculated field gets a field object but no definition, since it has no stored column.
    if (d.kind == Data::Db::fkData) ds.FieldDefs().Add(d.name, d.type, d.size);
    TField* f = Data::Db::CreateFieldOfType(d.type, &ds);
    f->SetFieldName(d.name);
    if (d.size) f->SetSize(d.size);
    f->SetFieldKind(d.kind);
    if (d.label) f->SetDisplayLabel(d.label);
    f->SetDataSet(&ds);
  }
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(7);
  ds.FieldByName(u"NAME")->SetAsString(u"Anna");
  ds.FieldByName(u"NOTE")->SetAsString(u"lang");
  ds.FieldByName(u"USER_PASSWORD")->SetAsString(u"geheim");
  ds.Post();

  // A known content, so a copy button that did nothing would leave "before" and fail the
  // comparison below.
  Vcl::Clipbrd::Clipboard()->SetAsText(u"before");
  const CDatabaseError error(FbError(u"fk", kForeign, -530), &ds, DB::dekNone);
  UnicodeString copied;
  // Help shows the error's context in the error help file, not in the application's.
  std::vector<std::pair<UnicodeString, intptr_t>> help;
  // The launcher records the calls instead of opening a help viewer, and returns true to report
  // them as handled. It refers to a local vector, so it has to be removed before the test ends.
  Vcl::Forms::SetHelpLauncher([&](const UnicodeString& file, int, intptr_t data) {
    help.emplace_back(file, data);
    return true;
  });
  const UnicodeString appHelp = Application->HelpFile();
  Application->SetHelpFile(u"/help/App.chm");
  const ShownDialog shown = Show(error, [&](TDB_ErrorDialog* dlg) {
    // independent of the page shown
    dlg->fPageControl->SetActivePage(dlg->fDataSetTabSheet);
    EXPECT_TRUE(Vcl::UiDriver::Grab(dlg, tree_.tmp().ufile("values.png")));
    Vcl::UiDriver::Click(dlg->fCopyButton);
    copied = Vcl::Clipbrd::Clipboard()->AsText();
    Vcl::UiDriver::Click(dlg->fHelpButton);
    bool callHelp = true;
    // Asks for context 5, as a help key press on a control might, and still gets the error's 1002.
    // The false in callHelp tells the form framework that help was shown and that it must not open
    // its own.
    EXPECT_TRUE(dlg->FormHelp(Vcl::Forms::HELP_CONTEXT, 5, callHelp));
    EXPECT_FALSE(callHelp);
  });
  Application->SetHelpFile(appHelp);
  Vcl::Forms::SetHelpLauncher(nullptr);
  const UnicodeString errorHelp = BTL::CApplicationIni::Get().getIB_ErrorHelpFile();
  // Two equal entries: one from the button, one from FormHelp.
  EXPECT_EQ(help, (std::vector<std::pair<UnicodeString, intptr_t>>{{errorHelp, 1002}, {errorHelp, 1002}}));
  EXPECT_EQ(shown.rows, "ID [Nummer]=7\nNAME=Anna\nUSER_PASSWORD=*****");
  EXPECT_EQ(shown.pages, "Beschreibung|Server|Werte");
  EXPECT_EQ(shown.errorText, u"Datenbankfehler\n\nDer Datensatz fehlt.");
  EXPECT_EQ(shown.serverText, u"fk");
  EXPECT_EQ(shown.code, u"335544466");  // no code name in the file
  EXPECT_TRUE(shown.helpVisible);
  EXPECT_EQ(shown.helpContext, 1002);
  EXPECT_EQ(shown.helpFile, errorHelp);
  EXPECT_EQ(copied, error.GetErrorLogMessage());
  EXPECT_EQ(copied.Pos(u"geheim"), 0);
  EXPECT_NE(copied.Pos(u"USER_PASSWORD=*****"), 0);
}

// The statement of the failed kind has its page.
TEST_F(DbErrorDialogTest, TheStatementOfARealQueryHasItsPage) {
  MakeFb();
  db_.Connect();
  DB::TDB_RealQuery q(nullptr);
  q.SetConnection(&db_);
  q.SQL()->SetText(u"SELECT ID, NAME FROM P");
  q.SQLInsert()->SetText(u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)");
  q.SetKeyFields(u"ID");
  q.Open();
  q.Insert();
  q.FieldByName(u"ID")->SetAsInteger(1);
  try {
    q.Post();
    FAIL() << "no unique key error";
  } catch (const EDatabaseError& e) {
    const CDatabaseError error(e, &q, DB::dekNone);
    const ShownDialog shown = Show(error);
    // getSQL ends with CR LF, but the text read from the page has no line break at its end.
    EXPECT_EQ(shown.sql, u"INSERT INTO P (ID, NAME) VALUES (:ID, :NAME)");
    EXPECT_EQ(shown.pages, "Beschreibung|Server|Werte|Statement");
    // After the failed Post the query is still inserting, so the list shows the rejected values
    // and not a stored row. NAME was never set and appears as empty text.
    EXPECT_EQ(shown.rows, "ID=1\nNAME=");
  }
  // Drops the record that could not be posted, then closes the query before its connection.
  q.Cancel();
  q.Close();
  db_.Disconnect();
}

}  // namespace
