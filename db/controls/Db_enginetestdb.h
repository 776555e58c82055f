// Test helper of the dialogs that run on a real engine: a database made by one CREATE statement
// in the test's folder, on embedded Firebird or on SQLite, and the connection opened on it
// under a database name. Answers the database file's path.
#pragma once

#include <string>

#include "db/access/Udac_database.h"
#include "testsupport/FbServer.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace QxEngineTest {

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

}  // namespace QxEngineTest
