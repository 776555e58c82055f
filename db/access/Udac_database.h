// The library's database connection: a TUniConnection to Firebird (provider "InterBase") or
// MS SQL Server ("SQL Server") that registers itself by DatabaseName, connects with retries
// (a "localhost" server tried again as 127.0.0.1, a Firebird 2.5 client as fallback), keeps one
// physical Firebird transaction open in retained mode and hands out numbered savepoints.
// The UDAC functions read and write the Firebird connection parameters of any connection.
#pragma once

#include "db/access/Udac_dialect.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_typinfo.h"

enum TIB_Protocol : int { cpLocal = 0, cpNetBEUI = 1, cpTCP_IP = 2, cpNovell = 3 };
PLATFORM_ENUM_TYPEINFO(TIB_Protocol, cpLocal, cpNetBEUI, cpTCP_IP, cpNovell)
// Only 0 is produced.
enum TIB_ForcedWrites : int { fwDefault = 0 };

namespace DB {
enum EAuthentication : int { auWindows = 0, auServer = 1 };
}  // namespace DB

class TUDAC_Database : public Uni::TUniConnection {
  // Published: DatabaseName, FbDatabase, Path, RetainTransactionMode, Protocol, SQLRole.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TUDAC_Database, Uni::TUniConnection, "TUDAC_Database")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;

  explicit TUDAC_Database(TComponent* owner);
  // Leaves the registry when registered under its name.
  ~TUDAC_Database() override;

  // The connection registered under exactly this name, or null.
  static TUDAC_Database* Find(const UnicodeString& name);
  static TUDAC_Database* CreateDatabase(TComponent* owner, DB::ESqlDialectTag dialect);

  UnicodeString DatabaseName() const { return databaseName_; }
  // Registers under the name (replacing the connection registered there); leaves the former
  // name's entry when it was this connection's.
  void setDatabaseName(UnicodeString name);
  // Settings of source (not its name, not its state); nothing for this connection itself.
  void AssignConnectionData(TUDAC_Database* source);
  // Not registered, not connected.
  TUDAC_Database* Clone(TComponent* owner);
  TUDAC_Database* Clone() { return Clone(Owner()); }

  // The Firebird 2.5 client (or embedded engine for cpLocal) as fallback; false when there
  // is none or it fails (never raises; the client library option stays at the path tried).
  bool DoConnectFB25();
  // The Firebird 3.0 embedded engine, for cpLocal only; as DoConnectFB25.
  bool DoConnectFB30();

  // Read fresh at every call.
  DB::ESqlDialectTag getSqlDialectTag() { return UDAC::GetSqlDialectTag(this); }
  void setSqlDialectTag(DB::ESqlDialectTag tag) { SetProviderName(UDAC::GetProviderName(tag)); }
  // "Firebird", "MsSqlServer" or empty.
  UnicodeString getSqlDialectName();
  // The dialect read at the last connect or AssignConnectionData.
  int CachedSqlDialectTag() const { return dialectTag_; }
  DB::EAuthentication getAuthentication();
  // Values other than 0 and 1 change nothing.
  void setAuthentication(DB::EAuthentication a);

  // Retained mode: Firebird with RetainTransactionMode set. The program's transactions are
  // then carved out of one physical transaction with commit- and rollback-retaining.
  bool RetainTransactionMode() const { return retainTransactionMode_; }
  void SetRetainTransactionMode(bool v) { retainTransactionMode_ = v; }
  bool IsRetainTransactionMode() const;
  bool DoGetInTransaction() const;
  bool GetInTransaction() const override;
  void DoStartTransaction();
  // Firebird: AutoCommit off first.
  void StartTransaction() override;
  void DoCommit();
  void Commit() override;
  void DoRollback();
  void Rollback() override;
  void DoCommitRetaining() override;
  // The physical transaction, whatever the mode; each does nothing when none is open.
  void CommitIfInTransaction();
  void CommitRetainingIfInTransaction();
  void RollbackIfInTransaction();
  void RollbackRetainingIfInTransaction();

  // "SP" + number.
  UnicodeString SavepointName();  // of the counter incremented
  UnicodeString SavepointName(int number);
  int IncrSavepoint();
  int SavepointCounter() const { return savepoint_; }
  // A savepoint inside a transaction, else the whole transaction (0).
  int StartSubtransaction();
  // Level -1: the counter. 0 or less: the whole transaction; else the savepoint, and the
  // counter becomes level - 1 (the result).
  int CommitSubtransaction(int level = -1);
  int RollbackSubtransaction(int level = -1);

  // Server + ":" [+ port + ":"] + Database; only Database when no server is set.
  UnicodeString getDatabaseURL();
  UnicodeString getFbDatabase();
  // Sets Server and Database from the text (not the protocol it implies).
  void setFbDatabase(UnicodeString text);
  UnicodeString getPath() { return Database(); }
  void setPath(UnicodeString path) { SetDatabase(path); }
  TIB_Protocol getProtocol();
  void setProtocol(TIB_Protocol p);
  UnicodeString getSQLRole();
  void setSQLRole(UnicodeString role);
  // Firebird only (false / nothing otherwise).
  bool getUseUnicode();
  void setUseUnicode(bool on);
  UnicodeString getClientLibrary();

  // Run a script on this connection through a UDAC::CScript (see there); its errors reach
  // the caller.
  void ExecuteScript(System::Classes::TStrings* lines, bool deferConnect, bool showProgress,
                     const UnicodeString& caption);
  void ExecuteScript(const UnicodeString& text, bool deferConnect, bool showProgress, const UnicodeString& caption);
  void ExecuteScriptFile(const UnicodeString& fileName, bool deferConnect, bool showProgress,
                         const UnicodeString& caption);

  // Replication caches (-1: not read since the connect).
  int64_t ReplicationBranchCache() const { return replicationBranch_; }
  int ReplicationActiveCache() const { return replicationActive_; }

  // --- The database as a whole (Udac_admin.cpp).
  // An open connection: true. A Firebird server: a test connect, closed again; only "file not
  // found" gives false, other errors are raised. A local Firebird file: whether it exists. MS
  // SQL Server: whether the server lists the database (case ignored). Other dialects: false.
  bool DatabaseExists();
  // Firebird: a script creates the file (page size 16384, ISO8859_1, this connection's user);
  // the connection is left closed. MS SQL Server: created on the server, the connection then
  // opened on it. Values go in as literals, the MS name in brackets.
  void CreateEmptyDatabase();
  // Firebird: the file dropped; MS SQL Server: the database dropped on the server. The
  // connection is left closed.
  void DropDatabase();
  // Firebird: the engine's version text; other dialects: empty.
  UnicodeString GetDbServerEngineVersion();
  // The distinct client hosts connected to the server, after the dialect of the last connect;
  // EDatabaseError when the connection has never been opened.
  int CountConnetedDbUsers();
  // UDAC::CountAttachments.
  int CountAttachments();
  // The replication branch number ("G_RPLI_BRANCH_NO") and whether replication is on
  // ("G_RPLI_ACTIVE" not 0), each read once per connect. A missing generator reads as 0 /
  // false until the next connect; other errors are raised and not remembered. A branch
  // number outside int raises ERangeError.
  int getRepliDbNo();
  bool getRpliActive();
  // The log "T_RPLI_LOG" holds an insert of the record after the last exported ID
  // ("G_RPLI_EXPORT_LAST_ID"); false at once in a database that is no branch.
  bool HasRecordBeenInsertedAndNotReplicated(int tableNo, int64_t key);

 protected:
  // The connect procedure: up to four attempts; the last error is raised when none connects.
  void DoConnect() override;
  // Retained mode with AutoCommit outside a program's transaction: the statement's work is
  // committed retaining at once.
  void DoAfterStatement() override;

 private:
  void PlatformConnect() { Uni::TUniConnection::DoConnect(); }
  bool PhysicalInTransaction() const { return Uni::TUniConnection::GetInTransaction(); }
  bool TryClientLibrary(const UnicodeString& path);

  UnicodeString databaseName_;
  int dialectTag_ = DB::sdOther;
  int savepoint_ = 0;
  bool retainTransactionMode_ = true;
  bool logicalTransaction_ = false;
  int64_t replicationBranch_ = -1;
  int replicationActive_ = -1;
};

namespace C_udac_database {
// Puts TUDAC_Database on the palette page "TVR_DB".
void Register();
}  // namespace C_udac_database

namespace UDAC {

using Data::Firebird::EIBCError;
using Uni::EUniError;

// The default administrator password of Firebird connections (empty unless a program sets
// it; nothing is built in). A designer-state connect uses it when no password is set.
UnicodeString DefaultAdminPassword();
void SetDefaultAdminPassword(const UnicodeString& password);

// Connects when not connected; an error is shown (DB::DB_ErrorMessageDlg) and gives false.
bool Connect(TUniConnection* connection);
// Connects when not connected; errors reach the caller.
void Connect2(TUniConnection* connection);

// Rules, first match: empty (false, local); a drive path "C:\..." (local); "\\srv\path"
// (NetBEUI); "srv@path" (Novell); "srv:path" (TCP); anything else local.
bool ExtractFbDatabase(const UnicodeString& text, TIB_Protocol& protocol, UnicodeString& server,
                       UnicodeString& database);
UnicodeString GetFbDatabase(TIB_Protocol protocol, const UnicodeString& server, const UnicodeString& database);
TIB_Protocol GetFbProtocol(TUniConnection* c);
// cpLocal drops the option "Protocol", sets the client library after embeddedVersion (25, 30,
// else empty) and empties Server; the others set "NetBEUI", "SPX" or "TCP" and no library.
void SetFbProtocol(TUniConnection* c, TIB_Protocol p, const int embeddedVersion);
TIB_ForcedWrites GetForcedWrites(TUniConnection* c);
void SetForcedWrites(TUniConnection* c, TIB_ForcedWrites fw);
UnicodeString GetFbRole(TUniConnection* c);
void SetFbRole(TUniConnection* c, const UnicodeString& role);
void SetFbUseUnicode(TUniConnection* c, bool on);
bool GetFbUseUnicode(TUniConnection* c);
void SetFbUTF8(TUniConnection* c, bool enableMemos);
bool GetFbUTF8(TUniConnection* c);
UnicodeString GetFbClientLibrary(TUniConnection* c);
// Writes only a changed path.
void SetFbClientLibrary(TUniConnection* c, const UnicodeString& path);
// The Firebird error inside a UniDAC error, or null.
const EIBCError* ToIBCError(const EUniError& e);

}  // namespace UDAC
