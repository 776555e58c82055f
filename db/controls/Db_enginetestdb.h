// Test helpers of the dialogs that run on a real engine: a database made by one CREATE
// statement in the test's folder, on embedded Firebird or on SQLite, with the connection opened
// on it under a database name; and the rows of its table P read back by the engine's own program.
#pragma once

#include <string>

#include "db/access/Udac_database.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace QxEngineTest {

// Answers the database file's path.
inline std::string ConnectNewDb(TUDAC_Database& db, QxTest::TempDir& tmp, bool firebird, const char16_t* create,
                                const System::UnicodeString& databaseName) {
  std::string file;
  if (firebird) {
    QxTest::UseFbFolder(tmp.path());
    file = tmp.file("p.fdb");
    QxTest::MakeFbDatabase(tmp.path(), "p.fdb", {create});
    db.SetProviderName(u"InterBase");
  } else {
    file = tmp.file("p.db");
    QxTest::SqliteCli(file, System::UnicodeString(create).ToUtf8());
    db.SetProviderName(u"SQLite");
  }
  db.SetDatabase(System::UnicodeString(System::UTF8String(file.c_str())));
  db.setDatabaseName(databaseName);
  db.Connect();
  return file;
}

// "id:name" of every row of P by K_ID, joined by " ", a null name as "-"; by isql-fb or sqlite3
// (the connection must be closed).
inline std::string TableRows(const std::string& file, bool firebird) {
  const std::string sql =
      "SELECT 'R=' || CAST(K_ID AS VARCHAR(10)) || ':' || COALESCE(NAME, '-') FROM P ORDER BY K_ID";
  const std::string out = firebird ? QxTest::IsqlEmbedded(file, sql + ";") : QxTest::SqliteCli(file, sql);
  std::string rows;
  for (size_t at = 0; (at = out.find("R=", at)) != std::string::npos;) {
    const size_t end = out.find_first_of(" \r\n", at);
    rows += std::string(rows.empty() ? "" : " ") + out.substr(at + 2, end - at - 2);
    at = end;
  }
  return rows;
}

}  // namespace QxEngineTest
