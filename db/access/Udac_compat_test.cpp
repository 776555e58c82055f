// The compatibility components: the connection read from Params once loaded (and opened on
// embedded Firebird in the test's folder), a provider already set kept, statements bound by
// name at the moment the name is given, the published properties and the palette.
#include "db/access/Udac_compat.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_palette.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using System::UnicodeString;
using System::Classes::TStringList;
namespace TI = System::Typinfo;

// Keeps the process-wide default password as the test found it.
struct PasswordKeeper {
  // Read while the object is built, so a keeper must be declared before the test sets its own
  // password.
  UnicodeString saved = UDAC::DefaultAdminPassword();
  // Runs also when a failed ASSERT leaves the test early.
  ~PasswordKeeper() { UDAC::SetDefaultAdminPassword(saved); }
};

TEST(UdacCompat, ADatabaseStartsWithItsInitialValuesNoneStored) {
  TIBOuDatabase db(nullptr);
  EXPECT_EQ(&db, db.getHandle());
  // The reads go by property name, so they check the Publish table along with the getters.
  EXPECT_EQ(u"", TI::GetStrProp(&db, u"LoginCaption"));
  EXPECT_EQ(999, TI::GetOrdProp(&db, u"LoginAttempts"));
  EXPECT_EQ(3, TI::GetOrdProp(&db, u"SQLDialect"));
  EXPECT_EQ(u"tiCommitted", TI::GetEnumProp(&db, u"Isolation"));
  EXPECT_EQ(u"", TI::GetStrProp(&db, u"SavedPassword"));
  auto* params = dynamic_cast<TStringList*>(TI::GetObjectProp(&db, u"Params"));
  // An ASSERT, because the next line uses the pointer and must not run with a null one.
  ASSERT_EQ(db.getParams(), params);
  EXPECT_EQ(0, params->Count());
  for (const char16_t* name :
       {u"LoginCaption", u"LoginAttempts", u"SQLDialect", u"Params", u"Isolation", u"SavedPassword"}) {
    SCOPED_TRACE(UnicodeString(name).ToUtf8());
    EXPECT_FALSE(TI::IsStoredProp(&db, name));
  }
  TI::SetEnumProp(&db, u"Isolation", u"tiConsistency");
  EXPECT_EQ(tiConsistency, db.getIsolation());
  // Neither Loaded nor setParams has run, and only setParams chooses a provider here.
  EXPECT_EQ(u"", db.ProviderName()) << "nothing chosen before the form is loaded";
}

TEST(UdacCompat, LoadedTurnsParamsIntoAnInterBaseConnection) {
  PasswordKeeper keeper;
  for (const char16_t* password : {u"", u"configured"}) {
    SCOPED_TRACE(UnicodeString(password).ToUtf8());
    UDAC::SetDefaultAdminPassword(password);
    // A new connection for each password: once the provider is set, a second Loaded would no
    // longer write the password.
    TIBu_Database db(nullptr);
    db.getParams()->Add(u"PATH=C:\\data\\x.fdb");
    db.getParams()->Add(u"USER NAME=SYSDBA");
    // No form is streamed here, so the test makes the call that normally ends the loading.
    db.Loaded();
    EXPECT_EQ(u"InterBase", db.ProviderName());
    EXPECT_EQ(u"C:\\data\\x.fdb", db.Database());
    EXPECT_EQ(u"SYSDBA", db.Username());
    EXPECT_EQ(password, db.Password());
  }
}

TEST(UdacCompat, AProviderAlreadySetKeepsItsValues) {
  TIBOuDatabase db(nullptr);
  db.SetProviderName(u"SQL Server");
  db.SetDatabase(u"Stock");
  db.SetUsername(u"sa");
  TStringList lines;
  lines.Add(u"PATH=/tmp/other.fdb");
  lines.Add(u"USER NAME=SYSDBA");
  // The list takes the lines, but the provider "SQL Server" stops setParams before it touches the
  // connection.
  db.setParams(&lines);
  EXPECT_EQ(lines.Text(), db.getParams()->Text());
  EXPECT_NE(&lines, db.getParams());
  // Loaded runs setParams again with the own list and meets the same stop, so "/tmp/other.fdb"
  // does not reach Database.
  db.Loaded();
  EXPECT_EQ(u"SQL Server", db.ProviderName());
  EXPECT_EQ(u"Stock", db.Database());
  EXPECT_EQ(u"sa", db.Username());
}

TEST(UdacCompat, ALoadedDatabaseOpensTheFileOfItsPath) {
  QxTest::TempDir tmp;
  QxTest::MakeFbDatabase(tmp.path(), "c.fdb", {u"CREATE TABLE T (ID INTEGER)", u"INSERT INTO T VALUES (4)"});
  TIBOuDatabase db(nullptr);
  db.getParams()->Add(u"PATH=" + tmp.ufile("c.fdb"));
  db.getParams()->Add(u"USER NAME=SYSDBA");
  db.Loaded();
  // Needs the Loaded call above, which supplies provider, file and user.
  db.Connect();
  EXPECT_EQ("4", QxTest::UniIds(db, u"SELECT ID FROM T"));

  // The statement and the query of the compatibility names run on it.
  TIBu_DSQL dsql(nullptr);
  dsql.setIB_Connection(&db);
  dsql.SQL()->SetText(u"INSERT INTO T VALUES (:ID)");
  // The parameter comes from parsing ":ID" in the text. Without it the next line would have
  // nothing to set.
  ASSERT_EQ(1, dsql.ParamCount());
  dsql.ParamByName(u"ID")->SetAsInteger(5);
  dsql.Execute();
  TIBOuQuery query(nullptr);
  query.SetConnection(&db);
  query.SQL()->SetText(u"SELECT ID FROM T ORDER BY ID");
  EXPECT_TRUE(query.OpenEx());
  // Row 4 from the setup and row 5 from the statement, which ran on the same connection.
  EXPECT_EQ(2, query.CountRecords());
}

TEST(UdacCompat, DSQLBindsToTheConnectionRegisteredWhenTheNameIsGiven) {
  TIBu_DSQL dsql(nullptr);
  TI::SetStrProp(&dsql, u"DatabaseName", u"LATE");
  // Find had nothing under "LATE" yet, so the name is stored and the connection stays null.
  EXPECT_EQ(nullptr, dsql.Connection());
  TUDAC_Database late(nullptr);
  late.setDatabaseName(u"LATE");
  EXPECT_EQ(nullptr, dsql.Connection()) << "not picked up later";
  // The same name again is enough: the setter does not compare it with the old one and repeats the
  // lookup.
  dsql.setDatabaseName(u"LATE");
  EXPECT_EQ(&late, dsql.Connection());
  EXPECT_EQ(&late, TI::GetObjectProp(&dsql, u"IB_Connection"));
  dsql.setDatabaseName(u"NONE");
  EXPECT_EQ(u"NONE", dsql.getDatabaseName());
  EXPECT_EQ(&late, dsql.Connection()) << "an unknown name keeps the connection";
  // Of the two, only the name goes into the form file, so loading depends on the lookup by name.
  EXPECT_TRUE(TI::IsStoredProp(&dsql, u"DatabaseName"));
  EXPECT_FALSE(TI::IsStoredProp(&dsql, u"IB_Connection"));

  TIBu_Script script(nullptr);
  TI::SetObjectProp(&script, u"IB_Connection", &late);
  EXPECT_EQ(&late, script.Connection());
  EXPECT_EQ(&late, script.getIB_Connection());
  EXPECT_FALSE(TI::IsStoredProp(&script, u"IB_Connection"));
}

TEST(UdacCompat, RegisterPutsTheSixClassesOnThePage) {
  Db_udac_ibo::Register();
  const std::vector<System::TMetaClass*> expected = {
      TIBOuDatabase::StaticClass(), TIBu_Database::StaticClass(), TIBu_Cursor::StaticClass(),
      TIBOuQuery::StaticClass(),    TIBu_DSQL::StaticClass(),     TIBu_Script::StaticClass()};
  for (System::TMetaClass* cls : expected)
    EXPECT_EQ(u"TVR_DB", System::Classes::ComponentPage(cls)) << cls->ClassName().ToUtf8();
  // In this order, after what the page held before.
  std::vector<System::TMetaClass*> page = System::Classes::RegisteredComponents(u"TVR_DB");
  // Checked first, because stepping back six places from the end of a shorter list would leave the
  // vector.
  ASSERT_GE(page.size(), expected.size());
  // Other classes may already be on the page, so only the last six entries are compared, order
  // included.
  EXPECT_EQ(expected, std::vector<System::TMetaClass*>(page.end() - expected.size(), page.end()));
  TIBu_Cursor cursor(nullptr);
  EXPECT_NE(nullptr, dynamic_cast<UDAC::TDB_Query*>(&cursor));
  EXPECT_EQ(u"TIBu_Cursor", cursor.ClassName());
  // ClassParent is the direct parent, so this fails if a class is put in between.
  EXPECT_EQ(UDAC::TDB_Query::StaticClass(), TIBOuQuery::StaticClass()->ClassParent());
}

}  // namespace
