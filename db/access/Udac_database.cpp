/*
 * Connects to Firebird or MS SQL Server and lays the program's transactions over the physical one.
 * Named connections enter a process-wide registry, which does not own them. DoConnect repeats the
 * platform's connect, changing the server or client library between attempts, and in retained mode
 * then opens the physical transaction. From there logicalTransaction_ tells whether the program is
 * inside a transaction of its own, while commits and rollbacks keep the physical one open.
 * Numbered savepoints build on that state. The UDAC functions translate Firebird settings to and
 * from the provider's option list.
 */
#include "db/access/Udac_database.h"

#include <exception>
#include <map>

#include "db/access/Db_clientlibs.h"
#include "db/access/Db_errordlg.h"
#include "db/access/Udac_script.h"
#include "db/rights/Ur_user.h"
#include "platform/rtl/Rtl_palette.h"

namespace {

using System::UnicodeString;

// Connections by DatabaseName (exact comparison); never owns them.
std::map<UnicodeString, TUDAC_Database*>& Registry() {
  // Built at the first call, so it is ready even for a connection created during static
  // initialization.
  static std::map<UnicodeString, TUDAC_Database*> registry;
  return registry;
}

// DoConnect handles these four numbers; any other error number ends the connect at once.
constexpr int isc_io_error = 335544323;          // not a database, cannot open the file
constexpr int isc_network_error = 335544721;     // unable to complete network request
constexpr int isc_conn_lost = 335544704;         // failed to establish a connection
constexpr int isc_unavailable = 335544379;       // unsupported on-disk structure (client too new)

UnicodeString OptionValue(Uni::TUniConnection* c, const UnicodeString& name) { return c->SpecificOptions()->Values(name); }
void SetOptionValue(Uni::TUniConnection* c, const UnicodeString& name, const UnicodeString& value) {
  c->SpecificOptions()->SetValues(name, value);
}

}  // namespace

// ---------------------------------------------------------------------------
void TUDAC_Database::Publish(System::Typinfo::TPublisher<TUDAC_Database>& p) {
  p.Prop(u"DatabaseName", &TUDAC_Database::DatabaseName, &TUDAC_Database::setDatabaseName);
  // FbDatabase, Path, Protocol and SQLRole have no field of their own. They are views of Server,
  // Database and the options, so the form file does not need them.
  p.Prop(u"FbDatabase", &TUDAC_Database::getFbDatabase, &TUDAC_Database::setFbDatabase).Stored(false);
  p.Prop(u"Path", &TUDAC_Database::getPath, &TUDAC_Database::setPath).Stored(false);
  // A property at its default is not written to the form, so this value must equal the initial
  // value of retainTransactionMode_. If they differed, a loaded form could come back with the
  // opposite setting.
  p.Prop(u"RetainTransactionMode", &TUDAC_Database::RetainTransactionMode, &TUDAC_Database::SetRetainTransactionMode)
      .Default(true);
  p.Prop(u"Protocol", &TUDAC_Database::getProtocol, &TUDAC_Database::setProtocol).Stored(false);
  p.Prop(u"SQLRole", &TUDAC_Database::getSQLRole, &TUDAC_Database::setSQLRole).Stored(false);
}

TUDAC_Database::TUDAC_Database(TComponent* owner) : Uni::TUniConnection(owner) {}

TUDAC_Database::~TUDAC_Database() {
  auto& reg = Registry();
  auto it = reg.find(databaseName_);
  // The entry may belong to a connection that took the name later, or, for a connection never
  // named, to one registered under the empty name. Comparing the pointer keeps that entry alive.
  if (it != reg.end() && it->second == this) reg.erase(it);
}

TUDAC_Database* TUDAC_Database::Find(const UnicodeString& name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second;
}

TUDAC_Database* TUDAC_Database::CreateDatabase(TComponent* owner, DB::ESqlDialectTag dialect) {
  // The owner frees the new connection; with a null owner that is the caller's task.
  auto* db = new TUDAC_Database(owner);
  db->setSqlDialectTag(dialect);
  return db;
}

// If A and then B are named "X", the entry points to B. Renaming A to "Y" leaves that entry alone
// and adds A under "Y". A connection pushed out this way is not put back when the other one goes.
void TUDAC_Database::setDatabaseName(UnicodeString name) {
  auto& reg = Registry();
  // Must come before databaseName_ changes, because the old name is the key to the old entry.
  auto it = reg.find(databaseName_);
  if (it != reg.end() && it->second == this) reg.erase(it);
  databaseName_ = name;
  reg[databaseName_] = this;
}

void TUDAC_Database::AssignConnectionData(TUDAC_Database* source) {
  // Assigning a connection to itself would otherwise clear the flag of its own running
  // transaction.
  if (!source || source == this) return;
  retainTransactionMode_ = source->retainTransactionMode_;
  logicalTransaction_ = false;
  AssignConnectOptions(source);
  // Read after the options are taken over, so that the cached dialect matches the new settings.
  dialectTag_ = getSqlDialectTag();
}

TUDAC_Database* TUDAC_Database::Clone(TComponent* owner) {
  auto* db = new TUDAC_Database(owner);
  db->AssignConnectionData(this);
  return db;
}

// ---------------------------------------------------------------------------
void TUDAC_Database::DoConnect() {
  dialectTag_ = getSqlDialectTag();
  // The next connect may reach another database, so values read from the former one must not
  // survive.
  replicationBranch_ = -1;
  replicationActive_ = -1;
  if (ComponentState().Contains(System::Classes::csDesigning) && dialectTag_ == DB::sdFirebird &&
      Password().IsEmpty() && !UDAC::DefaultAdminPassword().IsEmpty())
    SetPassword(UDAC::DefaultAdminPassword());
  // Lets several result sets be open on one connection at the same time.
  if (dialectTag_ == DB::sdMsSqlServer) SetOptionValue(this, u"MultipleActiveResultSets", u"True");

  // Holds a handled error beyond its catch block, so it can still be raised after the last
  // attempt.
  std::exception_ptr last;
  for (int attempt = 0; attempt < 4; ++attempt) {
    try {
      PlatformConnect();
      last = nullptr;
      break;
    } catch (Uni::EUniError& e) {
      const Data::Firebird::EIBCError* ib = UDAC::ToIBCError(e);
      // With no Firebird error inside there is no number to decide on, so such an error, for
      // example one from MS SQL Server, leaves at the first attempt.
      if (!ib) throw;
      switch (ib->ErrorNumber()) {
        case isc_io_error:
          // The error is caught by reference, so the plain throw passes on the same object with
          // the database name added.
          e.Message = e.Message + u" (" + Database() + u")";
          throw;
        case isc_network_error:
        case isc_conn_lost: {
          const int p = Server().LowerCase().Pos(u"localhost");
          if (p == 0) throw;
          UnicodeString server = Server();
          server.Delete(p, 9);
          server.Insert(u"127.0.0.1", p);
          SetServer(server);
          break;
        }
        case isc_unavailable:
          if (!DoConnectFB25()) throw;
          break;
        default: throw;
      }
      last = std::current_exception();
    }
  }
  // Handled errors to the end without a connection: the last one stands.
  if (!Connected() && last) std::rethrow_exception(last);
  // Opens the physical transaction that later commits and rollbacks retain. logicalTransaction_ is
  // not set, so for the program no transaction is running yet.
  if (IsRetainTransactionMode() && !PhysicalInTransaction()) Uni::TUniConnection::StartTransaction();
}

bool TUDAC_Database::TryClientLibrary(const UnicodeString& path) {
  // An empty path means no library was found; the option then stays untouched.
  if (path.IsEmpty()) return false;
  // The library has to be chosen before the connect that is to use it.
  UDAC::SetFbClientLibrary(this, path);
  try {
    PlatformConnect();
    return true;
  } catch (...) {
    return false;
  }
}

bool TUDAC_Database::DoConnectFB25() {
  if (getSqlDialectTag() != DB::sdFirebird) return false;
  return TryClientLibrary(getProtocol() != cpLocal ? DB::FindFirebird25ClientDll() : DB::FindFirebird25EmbeddedDll());
}

bool TUDAC_Database::DoConnectFB30() {
  if (getSqlDialectTag() != DB::sdFirebird) return false;
  // A protocol other than local passes an empty path, which TryClientLibrary answers with false.
  return TryClientLibrary(getProtocol() == cpLocal ? DB::FindFirebird30EmbeddedDll() : UnicodeString());
}

// ---------------------------------------------------------------------------
UnicodeString TUDAC_Database::getSqlDialectName() {
  if (ProviderName() == u"InterBase") return u"Firebird";
  if (ProviderName() == u"SQL Server") return u"MsSqlServer";
  return UnicodeString();
}

DB::EAuthentication TUDAC_Database::getAuthentication() {
  // A missing or different value counts as server authentication.
  return OptionValue(this, u"SQL Server.Authentication") == u"auWindows" ? DB::auWindows : DB::auServer;
}

void TUDAC_Database::setAuthentication(DB::EAuthentication a) {
  if (a == DB::auWindows)
    SetOptionValue(this, u"SQL Server.Authentication", u"auWindows");
  else if (a == DB::auServer)
    SetOptionValue(this, u"SQL Server.Authentication", u"auServer");
}

// ---------------------------------------------------------------------------
bool TUDAC_Database::IsRetainTransactionMode() const {
  return retainTransactionMode_ && ProviderName() == u"InterBase";
}

bool TUDAC_Database::DoGetInTransaction() const {
  // In retained mode the physical transaction is normally open all the time, so asking it would
  // report a transaction the program never began.
  return IsRetainTransactionMode() ? logicalTransaction_ : PhysicalInTransaction();
}

bool TUDAC_Database::GetInTransaction() const { return DoGetInTransaction(); }

void TUDAC_Database::DoStartTransaction() {
  if (!IsRetainTransactionMode()) {
    // The base class is named on purpose: a plain StartTransaction() would call the override,
    // which leads back here without end. The same holds for Commit and Rollback below.
    Uni::TUniConnection::StartTransaction();
    return;
  }
  // The work done so far becomes permanent; the physical transaction goes on.
  if (PhysicalInTransaction())
    Uni::TUniConnection::DoCommitRetaining();
  else
    Uni::TUniConnection::StartTransaction();
  // Set last, so that a failed start does not mark a new transaction as running.
  logicalTransaction_ = true;
}

void TUDAC_Database::StartTransaction() {
  // StartSubtransaction calls DoStartTransaction directly and so leaves AutoCommit as it is.
  if (getSqlDialectTag() == DB::sdFirebird) SetAutoCommit(false);
  DoStartTransaction();
}

void TUDAC_Database::DoCommit() {
  if (!IsRetainTransactionMode()) {
    Uni::TUniConnection::Commit();
    return;
  }
  // Without a transaction of the program there is nothing to commit, and the call has no effect.
  if (!logicalTransaction_) return;
  // Cleared before the database call, so the program's transaction counts as ended even if the
  // commit raises.
  logicalTransaction_ = false;
  if (PhysicalInTransaction()) Uni::TUniConnection::DoCommitRetaining();
}

void TUDAC_Database::Commit() { DoCommit(); }

void TUDAC_Database::DoRollback() {
  if (!IsRetainTransactionMode()) {
    Uni::TUniConnection::Rollback();
    return;
  }
  if (!logicalTransaction_) return;
  logicalTransaction_ = false;
  // Undoes the work but keeps the physical transaction open for the next start.
  if (PhysicalInTransaction()) Uni::TUniConnection::RollbackRetaining();
}

void TUDAC_Database::Rollback() { DoRollback(); }

void TUDAC_Database::DoCommitRetaining() { Uni::TUniConnection::DoCommitRetaining(); }

void TUDAC_Database::DoAfterStatement() {
  // Inside a transaction of the program the work has to wait for DoCommit. Outside one, committing
  // here keeps single statements from piling up in the long physical transaction.
  if (AutoCommit() && !logicalTransaction_ && IsRetainTransactionMode() && PhysicalInTransaction())
    Uni::TUniConnection::DoCommitRetaining();
}

void TUDAC_Database::CommitIfInTransaction() {
  // A real commit, which closes the physical transaction even in retained mode.
  // logicalTransaction_ does not change, which is why DoCommit and DoRollback test the physical
  // transaction too, and DoStartTransaction opens a new one when needed.
  if (PhysicalInTransaction()) Uni::TUniConnection::Commit();
}

void TUDAC_Database::CommitRetainingIfInTransaction() {
  if (PhysicalInTransaction()) Uni::TUniConnection::DoCommitRetaining();
}

void TUDAC_Database::RollbackIfInTransaction() {
  if (PhysicalInTransaction()) Uni::TUniConnection::Rollback();
}

void TUDAC_Database::RollbackRetainingIfInTransaction() {
  if (PhysicalInTransaction()) Uni::TUniConnection::RollbackRetaining();
}

// ---------------------------------------------------------------------------
void TUDAC_Database::ExecuteScript(System::Classes::TStrings* lines, bool deferConnect, bool showProgress,
                                   const UnicodeString& caption) {
  // The script object is a temporary: it lives until the call ends and is destroyed as well when
  // the script raises.
  UDAC::CScript(this, deferConnect, showProgress).ExecuteScript(lines, caption);
}

void TUDAC_Database::ExecuteScript(const UnicodeString& text, bool deferConnect, bool showProgress,
                                   const UnicodeString& caption) {
  UDAC::CScript(this, deferConnect, showProgress).ExecuteScript(text, caption);
}

void TUDAC_Database::ExecuteScriptFile(const UnicodeString& fileName, bool deferConnect, bool showProgress,
                                       const UnicodeString& caption) {
  UDAC::CScript(this, deferConnect, showProgress).ExecuteScriptFile(fileName, caption);
}

// ---------------------------------------------------------------------------
UnicodeString TUDAC_Database::SavepointName() { return SavepointName(IncrSavepoint()); }

// Only builds the text; the overload without a number also moves the counter on.
UnicodeString TUDAC_Database::SavepointName(int number) { return u"SP" + UnicodeString(number); }

int TUDAC_Database::IncrSavepoint() { return ++savepoint_; }

int TUDAC_Database::StartSubtransaction() {
  // Three calls in a row, beginning outside a transaction, start the transaction (0), then set
  // "SP1" (1) and "SP2" (2). The caller passes the returned level to the commit or rollback.
  if (DoGetInTransaction()) {
    ++savepoint_;
    Savepoint(SavepointName(savepoint_));
  } else {
    // A new transaction has no savepoints, so numbering begins again whatever the counter held.
    savepoint_ = 0;
    DoStartTransaction();
  }
  return savepoint_;
}

int TUDAC_Database::CommitSubtransaction(int level) {
  // With the counter at 2, three calls without a level release "SP2", release "SP1" and then
  // commit the transaction, returning 1, 0 and 0.
  if (level == -1) level = savepoint_;
  if (level <= 0) {
    DoCommit();
    return savepoint_;
  }
  // MS SQL Server has no release of a savepoint.
  if (getSqlDialectTag() != DB::sdMsSqlServer) ReleaseSavepoint(SavepointName(level));
  // Ending an outer level gives up the inner ones with it: level 1 at counter 3 leaves 0, and the
  // next savepoint is "SP1" again. On MS SQL Server only the counter moves.
  savepoint_ = level - 1;
  return savepoint_;
}

int TUDAC_Database::RollbackSubtransaction(int level) {
  if (level == -1) level = savepoint_;
  if (level <= 0) {
    DoRollback();
    return savepoint_;
  }
  // Unlike the release in CommitSubtransaction, this is sent for every dialect.
  RollbackToSavepoint(SavepointName(level));
  savepoint_ = level - 1;
  return savepoint_;
}

// ---------------------------------------------------------------------------
UnicodeString TUDAC_Database::getDatabaseURL() {
  if (Server().IsEmpty()) return Database();
  UnicodeString url = Server() + u":";
  // Port 0 means none is set. Server "srv" with database "C:\x.fdb" gives "srv:C:\x.fdb", and with
  // port 3050 "srv:3050:C:\x.fdb".
  if (Port() != 0) url += UnicodeString(Port()) + u":";
  return url + Database();
}

UnicodeString TUDAC_Database::getFbDatabase() { return UDAC::GetFbDatabase(getProtocol(), Server(), Database()); }

void TUDAC_Database::setFbDatabase(UnicodeString text) {
  TIB_Protocol protocol = cpLocal;
  UnicodeString server, database;
  UDAC::ExtractFbDatabase(text, protocol, server, database);
  SetServer(server);
  SetDatabase(database);
}

TIB_Protocol TUDAC_Database::getProtocol() { return UDAC::GetFbProtocol(this); }
void TUDAC_Database::setProtocol(TIB_Protocol p) { UDAC::SetFbProtocol(this, p, 4); }
UnicodeString TUDAC_Database::getSQLRole() { return UDAC::GetFbRole(this); }
void TUDAC_Database::setSQLRole(UnicodeString role) { UDAC::SetFbRole(this, role); }

bool TUDAC_Database::getUseUnicode() {
  return getSqlDialectTag() == DB::sdFirebird && UDAC::GetFbUseUnicode(this);
}

void TUDAC_Database::setUseUnicode(bool on) {
  if (getSqlDialectTag() == DB::sdFirebird) UDAC::SetFbUseUnicode(this, on);
}

UnicodeString TUDAC_Database::getClientLibrary() {
  return getSqlDialectTag() == DB::sdFirebird ? UDAC::GetFbClientLibrary(this) : UnicodeString();
}

// ---------------------------------------------------------------------------
namespace C_udac_database {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TUDAC_Database::StaticClass()}); }
}  // namespace C_udac_database

// ---------------------------------------------------------------------------
namespace UDAC {

UnicodeString DefaultAdminPassword() { return UR::DefaultAdminPassword(); }
void SetDefaultAdminPassword(const UnicodeString& password) { UR::SetDefaultAdminPassword(password); }

bool Connect(TUniConnection* connection) {
  if (!connection) return false;
  if (!connection->Connected()) {
    try {
      connection->Connect();
    } catch (const System::Sysutils::Exception& e) {
      // The error stops here: the user sees it and the caller gets only the state of the
      // connection. An exception not derived from Exception still passes through.
      DB::DB_ErrorMessageDlg(e, UnicodeString());
      connection->SetConnected(false);
    }
  }
  return connection->Connected();
}

void Connect2(TUniConnection* connection) {
  if (connection && !connection->Connected()) connection->Connect();
}

bool ExtractFbDatabase(const UnicodeString& text, TIB_Protocol& protocol, UnicodeString& server,
                       UnicodeString& database) {
  // Set first, so the results are defined on every return and the branches below fill in only what
  // differs. The text must not be the same variable as server or database, which are emptied
  // before it is read.
  protocol = cpLocal;
  server = UnicodeString();
  database = UnicodeString();
  const int n = text.Length();
  if (n == 0) return false;
  // A drive letter: "C:\...".
  if (n > 2 && text[2] == u':' && text.SubString(3, n - 3).Pos(u":") == 0) {
    // A further colon points to a server with a one-letter name: "S:C:\x.fdb" is not taken here
    // and ends below as server "S", database "C:\x.fdb".
    database = text;
    return true;
  }
  if (text.Pos(u"\\\\") > 0) {
    protocol = cpNetBEUI;
    // Cuts off the two leading backslashes: "\\srv\data\x.fdb" leaves "srv\data\x.fdb", where p =
    // 4 gives server "srv" and database "data\x.fdb".
    const UnicodeString rest = text.SubString(3, n);
    const int p = rest.Pos(u"\\");
    if (p == 0) {
      // A server without a path: the database stays empty.
      server = rest;
    } else {
      server = rest.SubString(1, p - 1);
      database = rest.SubString(p + 1, rest.Length());
    }
    return true;
  }
  // The "@" has to be tried before the colon. Otherwise "srv@C:\x.fdb" would be split at the drive
  // letter into "srv@C" and "\x.fdb".
  for (auto [sep, proto] : {std::pair{u"@", cpNovell}, std::pair{u":", cpTCP_IP}}) {
    // The first separator counts: "srv:C:\x.fdb" is cut at position 4 and the path keeps its own
    // colon.
    const int p = text.Pos(sep);
    if (p > 0) {
      protocol = proto;
      server = text.SubString(1, p - 1);
      database = text.SubString(p + 1, n);
      return true;
    }
  }
  database = text;
  return true;
}

UnicodeString GetFbDatabase(TIB_Protocol protocol, const UnicodeString& server, const UnicodeString& database) {
  // Without a server a prefix would be meaningless, so the bare path is returned whatever the
  // protocol.
  if (protocol == cpLocal || server.IsEmpty()) return database;
  switch (protocol) {
    case cpNetBEUI: return u"\\\\" + server + u"\\" + database;
    case cpNovell: return server + u"@" + database;
    // Only cpTCP_IP is left among the named values, as cpLocal has already returned.
    default: return server + u":" + database;
  }
}

TIB_Protocol GetFbProtocol(TUniConnection* c) {
  const UnicodeString p = OptionValue(c, u"InterBase.Protocol");
  if (p == u"TCP") return cpTCP_IP;
  if (p == u"SPX") return cpNovell;
  if (p == u"NetBEUI") return cpNetBEUI;
  return cpLocal;
}

void SetFbProtocol(TUniConnection* c, TIB_Protocol p, const int embeddedVersion) {
  if (p == cpLocal) {
    const int i = c->SpecificOptions()->IndexOfName(u"Protocol");
    // IndexOfName gives -1 when the option is absent, and deleting at that index would fail.
    if (i >= 0) c->SpecificOptions()->Delete(i);
    // TUDAC_Database::setProtocol passes 4, which matches neither version, so the library path
    // becomes empty.
    SetFbClientLibrary(c, embeddedVersion == 25   ? DB::FindFirebird25EmbeddedDll()
                          : embeddedVersion == 30 ? DB::FindFirebird30EmbeddedDll()
                                                  : UnicodeString());
    c->SetServer(UnicodeString());
    return;
  }
  SetOptionValue(c, u"Protocol", p == cpNetBEUI ? u"NetBEUI" : p == cpNovell ? u"SPX" : u"TCP");
  // An embedded engine chosen earlier for local use must not serve a remote connection.
  SetFbClientLibrary(c, UnicodeString());
}

TIB_ForcedWrites GetForcedWrites(TUniConnection*) { return fwDefault; }
void SetForcedWrites(TUniConnection*, TIB_ForcedWrites) {}

UnicodeString GetFbRole(TUniConnection* c) { return OptionValue(c, u"Role"); }
void SetFbRole(TUniConnection* c, const UnicodeString& role) { SetOptionValue(c, u"Role", role); }

void SetFbUseUnicode(TUniConnection* c, bool on) { SetOptionValue(c, u"UseUnicode", on ? u"True" : u"False"); }
bool GetFbUseUnicode(TUniConnection* c) { return OptionValue(c, u"UseUnicode") == u"True"; }

void SetFbUTF8(TUniConnection* c, bool enableMemos) {
  SetOptionValue(c, u"UseUnicode", u"True");
  SetOptionValue(c, u"Charset", u"UTF8");
  SetOptionValue(c, u"EnableMemos", enableMemos ? u"True" : u"False");
}

// Both options must match, so SetFbUseUnicode(c, true) alone is not enough. EnableMemos plays no
// part.
bool GetFbUTF8(TUniConnection* c) { return OptionValue(c, u"UseUnicode") == u"True" && OptionValue(c, u"Charset") == u"UTF8"; }

UnicodeString GetFbClientLibrary(TUniConnection* c) { return OptionValue(c, u"ClientLibrary"); }

void SetFbClientLibrary(TUniConnection* c, const UnicodeString& path) {
  if (GetFbClientLibrary(c) != path) SetOptionValue(c, u"ClientLibrary", path);
}

// The cast also yields null when the error carries no inner error at all, so callers need a single
// test.
const EIBCError* ToIBCError(const EUniError& e) { return dynamic_cast<const EIBCError*>(e.InnerError()); }

}  // namespace UDAC
