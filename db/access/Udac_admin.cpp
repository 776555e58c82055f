// The operations of TUDAC_Database on the database as a whole: existence, creating and
// dropping, the engine version, connected users, and the replication scheme's generators.
#include <limits>
#include <memory>

#include "db/access/Udac_database.h"
#include "db/access/Udac_msdatabases.h"
#include "db/access/Udac_sql.h"
#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_strutils.h"

using Data::Db::EDatabaseError;
using System::UnicodeString;
using System::Classes::TStringList;

namespace {

constexpr int isc_io_error = 335544344;  // I/O error during an operation on the file
constexpr int kUndefinedName = -204;  // SQL code of an unknown table, generator, ...

// An MS SQL Server name in brackets.
UnicodeString MsName(const UnicodeString& name) {
  // A closing bracket inside the name is doubled so that it can't end the quoted name early:
  // Stock]x becomes [Stock]]x].
  return u"[" + System::Sysutils::StringReplace(name, u"]", u"]]", System::Sysutils::rfReplaceAll) + u"]";
}

// The Firebird server could not find the database file.
bool IsFileNotFound(const Uni::EUniError& e) {
  const Data::Firebird::EIBCError* ib = UDAC::ToIBCError(e);
  // The code alone covers other I/O failures too, so the message text must also match before the
  // file counts as absent. An error that ToIBCError doesn't turn into a Firebird one gives false.
  return ib && ib->ErrorNumber() == isc_io_error && ib->Message.Pos(u"No such file or directory") > 0;
}

// A generator read failed because the database has no such generator: Firebird names it
// unknown (an undefined name, or a request that names an undefined generator). MS SQL
// Server's statement finds no row and reads as 0 without an error.
bool IsMissingGenerator(const Uni::EUniError& e, const UnicodeString& name) {
  // Either sign is enough: the SQL code, or the message naming this generator. Both sides of the
  // text search are upper-cased, so the case of the server's message doesn't matter.
  const Data::Firebird::EIBCError* ib = UDAC::ToIBCError(e);
  if (!ib) return false;
  return ib->SQLErrorCode() == kUndefinedName ||
         ib->Message.UpperCase().Pos(u"GENERATOR " + name.UpperCase() + u" IS NOT DEFINED") > 0;
}

// The generator's value; a missing generator gives 0.
int64_t ReadReplicationGenerator(TUDAC_Database* db, const char16_t* name) {
  // Errors other than a missing generator go on to the caller. Turning them into 0 would let a
  // broken connection pass for a database without replication, and the getters below would then
  // keep that 0.
  try {
    return UDAC::CSqlSequence(db, name).GetValue();
  } catch (const Uni::EUniError& e) {
    if (IsMissingGenerator(e, name)) return 0;
    throw;
  }
}

// Leaves q open on its first row, or at Eof if there is none, so callers test Eof before they read
// a field. The query runs forward only, which is enough for the single-row results read here.
void RunQuery(Uni::TUniQuery& q, TUDAC_Database* db, TStrings* lines) {
  q.SetConnection(db);
  q.SetUniDirectional(true);
  q.SQL()->Assign(lines);
  q.Open();
}

}  // namespace

// An open connection answers at once, without a statement. Otherwise the way depends on the
// dialect: a file check or a test connect for Firebird, a search of the server's name list for MS
// SQL Server. Other dialects give false.
bool TUDAC_Database::DatabaseExists() {
  if (Connected()) return true;
  switch (getSqlDialectTag()) {
    case DB::sdFirebird:
      if (getProtocol() == cpLocal) return System::Sysutils::FileExists(Database());
      // With a non-local protocol the file can't be checked from here, so connecting is the test.
      // A wrong password or a lost network is rethrown, since it says nothing about whether the
      // file exists.
      try {
        Connect();
      } catch (const Uni::EUniError& e) {
        if (IsFileNotFound(e)) return false;
        throw;
      }
      // The connect has already proved that the database exists, so an error while detaching must
      // not change the answer.
      try {
        Disconnect();
      } catch (const System::Sysutils::Exception&) {
      }
      return true;
    case DB::sdMsSqlServer: {
      TStringList names;
      UDAC::GetMsDatabaseNames(this, &names);
      // Both names are upper-cased before the comparison, so Sales is found in a list that holds
      // SALES.
      const UnicodeString wanted = System::Sysutils::AnsiUpperCase(Database());
      for (int i = 0; i < names.Count(); ++i)
        if (System::Sysutils::AnsiUpperCase(names.Strings(i)) == wanted) return true;
      return false;
    }
    default: return false;
  }
}

void TUDAC_Database::CreateEmptyDatabase() {
  switch (getSqlDialectTag()) {
    case DB::sdFirebird: {
      // QuotedStr doubles quotes inside the file name, user and password: pa'ss is sent as
      // 'pa''ss'.
      const UnicodeString script = u"SET SQL DIALECT 3;\nCREATE DATABASE " + System::Sysutils::QuotedStr(Database()) +
                                   u"\nPAGE_SIZE 16384\nUSER " + System::Sysutils::QuotedStr(Username()) + u"\nPASSWORD " +
                                   System::Sysutils::QuotedStr(Password()) + u"\nDEFAULT CHARACTER SET ISO8859_1";
      ExecuteScript(script, true, true, UnicodeString());
      break;
    }
    case DB::sdMsSqlServer: {
      const UnicodeString name = Database();
      // The new database can't be connected to before it exists, so its name is taken off the
      // connection while the script runs.
      SetDatabase(UnicodeString());
      try {
        ExecuteScript(u"CREATE DATABASE " + MsName(name), true, true, UnicodeString());
        Disconnect();
      } catch (...) {
        // The name is state of this object. It goes back on failure too, or later calls would work
        // without the caller's database.
        SetDatabase(name);
        throw;
      }
      // The session used for the script is closed by now. The name is restored before Connect, so
      // this branch ends connected to the new database.
      SetDatabase(name);
      Connect();
      break;
    }
    default: break;
  }
}

void TUDAC_Database::DropDatabase() {
  switch (getSqlDialectTag()) {
    case DB::sdFirebird: {
      Disconnect();
      const UnicodeString script = u"SET SQL DIALECT 3;\nDROP DATABASE " + System::Sysutils::QuotedStr(Database()) + u"\nUSER " +
                                   System::Sysutils::QuotedStr(Username()) + u"\nPASSWORD " + System::Sysutils::QuotedStr(Password());
      // Run without a connection of its own first: an attachment held open by a connect
      // before the script would keep the file in use.
      ExecuteScript(script, true, true, UnicodeString());
      Disconnect();
      break;
    }
    case DB::sdMsSqlServer: {
      const UnicodeString name = Database();
      // A session of this connection inside the database would keep it in use and block the drop,
      // so it is closed before the name is taken off.
      Disconnect();
      SetDatabase(UnicodeString());
      try {
        ExecuteScript(u"DROP DATABASE " + MsName(name), true, true, UnicodeString());
        Disconnect();
      } catch (...) {
        SetDatabase(name);
        throw;
      }
      SetDatabase(name);
      break;
    }
    default: break;
  }
}

UnicodeString TUDAC_Database::GetDbServerEngineVersion() {
  // Dialects other than Firebird give an empty string without sending a statement.
  if (getSqlDialectTag() != DB::sdFirebird) return UnicodeString();
  Uni::TUniQuery q(nullptr);
  TStringList lines;
  lines.Add(u"SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database;");
  RunQuery(q, this, &lines);
  return q.Eof() ? UnicodeString() : q.Fields(0)->AsString();
}

int TUDAC_Database::CountConnetedDbUsers() {
  TStringList lines;
  // Reads the stored tag, which a connection that was never opened does not have yet. That case
  // reaches the default branch and throws before a query is built.
  switch (dialectTag_) {
    case DB::sdFirebird:
      // The inner select makes one group for each remote host and the outer one counts the groups,
      // so three attachments from one computer count as 1. Attachments without a host form one
      // group together.
      for (const char16_t* l : {u"select count(*)", u"from", u"(", u"select MON$REMOTE_HOST", u"  from MON$ATTACHMENTS",
                                u" where MON$SYSTEM_FLAG = 0", u" group by MON$REMOTE_HOST", u")"})
        lines.Add(l);
      break;
    case DB::sdMsSqlServer:
      for (const char16_t* l : {u"select count(*)", u"from", u"(", u"select hostname", u"  from dbo.sysprocesses",
                                u" where hostname <> ''", u" group by hostname", u") as SEL"})
        lines.Add(l);
      break;
    default:
      throw EDatabaseError(u"CountConnetedDbUsers: the connection has not been opened yet");
  }
  Uni::TUniQuery q(nullptr);
  RunQuery(q, this, &lines);
  return q.Eof() ? 0 : q.Fields(0)->AsInteger();
}

int TUDAC_Database::CountAttachments() { return UDAC::CountAttachments(this); }

int TUDAC_Database::getRepliDbNo() {
  // -1 marks a value not read yet. If the read throws, the assignment doesn't happen and the next
  // call tries again; a missing generator is stored as 0 and not asked for again.
  if (replicationBranch_ == -1) replicationBranch_ = ReadReplicationGenerator(this, u"G_RPLI_BRANCH_NO");
  // The cache is 64 bits wide and is checked before narrowing: 4294967301 would otherwise come out
  // as 5, a plausible but wrong branch. The value stays cached, so further calls throw too.
  if (replicationBranch_ < std::numeric_limits<int>::min() || replicationBranch_ > std::numeric_limits<int>::max())
    throw System::Sysutils::ERangeError(u"Replication branch number " + UnicodeString(replicationBranch_) +
                                        u" is out of range");
  return int(replicationBranch_);
}

bool TUDAC_Database::getRpliActive() {
  // Holds -1 for unread, then 0 or 1; a generator value other than 0 counts as active.
  if (replicationActive_ == -1) replicationActive_ = ReadReplicationGenerator(this, u"G_RPLI_ACTIVE") != 0 ? 1 : 0;
  return replicationActive_ != 0;
}

bool TUDAC_Database::HasRecordBeenInsertedAndNotReplicated(int tableNo, int64_t key) {
  // Branch 0 means no replication here, so neither the export generator nor the log table, which
  // may both be missing, is touched.
  if (getRepliDbNo() == 0) return false;
  // Read afresh on each call, unlike the branch number, because an export can move it while the
  // connection stays open. With 9 here, log entry 10 is still pending and entry 8 is not.
  const int64_t lastExported = UDAC::CSqlSequence(this, u"G_RPLI_EXPORT_LAST_ID").GetValue();
  TStringList lines;
  lines.Add(u"select K_ID from T_RPLI_LOG where K_ID > ");
  lines.Add(UnicodeString(lastExported));
  lines.Add(u" and K_TAB  = ");
  lines.Add(UnicodeString(tableNo));
  lines.Add(u" and K_PKEY = ");
  lines.Add(UnicodeString(key));
  lines.Add(u" and F_OP   = 'i'");
  UDAC::CCursor cursor(this);
  return cursor.OpenSQL(&lines);
}
