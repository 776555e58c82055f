// Test fixture of the child-record list tests: one database (SQLite or embedded Firebird)
// in the test's folder, the class-wide default connection set to it, a detail query and a
// blob query on it, and read-backs through the engine's own command-line program.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/controls/Db_old_sql_list.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace QxListTest {

using System::UnicodeString;

inline std::string S(const UnicodeString& s) { return s.ToUtf8(); }

class ListDb {
 public:
  explicit ListDb(bool firebird) : firebird_(firebird) {
    if (firebird_) {
      file_ = tmp_.file("list.fdb");
      QxTest::MakeFbDatabase(tmp_.path(), "list.fdb");
      db_.SetProviderName(u"InterBase");
    } else {
      file_ = tmp_.file("list.db");
      QxTest::SqliteCli(file_, "PRAGMA user_version = 1");
      db_.SetProviderName(u"SQLite");
    }
    db_.SetDatabase(UnicodeString(file_.c_str()));
    db_.Connect();
    UDAC::ADSQL::DefaultConnection = &db_;
    detail_.SetConnection(&db_);
    blobs_.SetConnection(&db_);
  }
  ~ListDb() {
    UDAC::ADSQL::DefaultConnection = saved_;
    detail_.Close();
    blobs_.Close();
  }
  ListDb(const ListDb&) = delete;
  ListDb& operator=(const ListDb&) = delete;

  bool Firebird() const { return firebird_; }
  // The column type of a text blob.
  const char* BlobType() const { return firebird_ ? "BLOB SUB_TYPE TEXT" : "BLOB"; }
  // An expression that reads a blob column as text.
  std::string BlobText(const std::string& column) const {
    return firebird_ ? "CAST(" + column + " AS VARCHAR(200))" : "CAST(" + column + " AS TEXT)";
  }

  void Exec(const std::string& sql) {
    UDAC::CDSQL dsql(&db_);
    dsql.ExecSQL(UnicodeString(System::UTF8String(sql.c_str())));
  }

  // The detail query over the table, rows of the masters from :M on, in master and item order.
  void Detail(const std::string& table) {
    detail_.Close();
    detail_.SQL()->SetText(UnicodeString(
        System::UTF8String(("select * from " + table + " where MASTER_ID >= :M order by MASTER_ID, ITEM_NO").c_str())));
  }

  // The rows of "select 'R=' || ..." read by sqlite3 or isql-fb, each without its "R=",
  // joined by " / ". The connection is closed for the read and opened again.
  std::string Rows(const std::string& select) {
    db_.Disconnect();
    const std::string sql = "SELECT 'R=' || " + select;
    const std::string out = firebird_ ? QxTest::IsqlEmbedded(file_, sql + ";") : QxTest::SqliteCli(file_, sql);
    db_.Connect();
    std::string rows;
    size_t at = 0;
    while ((at = out.find("R=", at)) != std::string::npos) {
      size_t end = out.find_first_of("\r\n", at);
      std::string row = out.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
      row = row.substr(0, row.find_last_not_of(" \t") + 1);
      if (!rows.empty()) rows += " / ";
      rows += row;
      at = end == std::string::npos ? out.size() : end;
    }
    return rows.empty() ? "<none> " + out : rows;
  }

  // The statements the connection ran since the log was enabled, each followed by "#".
  std::string Statements() {
    std::string out;
    for (const Uni::TUniLogEntry& e : db_.StatementLog().Entries())
      if (e.Kind == Uni::ulkStatement) out += UnicodeString(e.Text).TrimRight().ToUtf8() + "#";
    return out;
  }
  void LogStatements() {
    db_.StatementLog().Clear();
    db_.StatementLog().SetEnabled(true);
  }

  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  UDAC::TDB_Query detail_{nullptr};
  UDAC::TDB_Query blobs_{nullptr};

 private:
  Uni::TUniConnection* saved_ = UDAC::ADSQL::DefaultConnection;
  bool firebird_;
  std::string file_;
};

// Engine name for the parameterised tests.
inline std::string EngineName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Firebird" : "SQLite"; }

}  // namespace QxListTest
