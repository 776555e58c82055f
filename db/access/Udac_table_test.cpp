/*
 * Tests the table component on an embedded Firebird file made anew for each test, with two rows in
 * T and a connection registered as MAIN. Properties are set partly through the runtime type
 * information, the way a form loader does it, and partly through the setters, and both must reach
 * the same state. The last test edits rows and checks them from outside the component, in the
 * database file itself.
 */
#include "db/access/Udac_table.h"

#include <gtest/gtest.h>

#include <string>

#include "db/access/Udac_database.h"
#include "platform/data/Data_firebird.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using System::Classes::TStringList;
namespace TI = System::Typinfo;

class UdacTableTest : public ::testing::Test {
 protected:
  UdacTableTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "t.fdb",
                           {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
                            u"INSERT INTO T VALUES (1, 'one')", u"INSERT INTO T VALUES (2, 'two')"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("t.fdb"));
    // Registers the connection under the name the tests pass to setDatabaseName.
    db_.setDatabaseName(u"MAIN");
    db_.Connect();
  }
  QxTest::TempDir tmp_;
  // Declared after tmp_ and so destroyed before it, while the folder of the database file is still
  // there.
  TUDAC_Database db_{nullptr};
};

TEST_F(UdacTableTest, DatabaseNameAttachesARegisteredConnectionAndAnUnknownOneLeavesIt) {
  UDAC::TDB_Table table(nullptr);
  EXPECT_EQ(nullptr, table.Connection());
  TI::SetStrProp(&table, u"DatabaseName", u"MAIN");  // as a form sets it
  EXPECT_EQ(&db_, table.Connection());
  // IB_Connection has no value of its own; it shows the table's current connection.
  EXPECT_EQ(&db_, TI::GetObjectProp(&table, u"IB_Connection"));
  table.setDatabaseName(u"NOPE");
  EXPECT_EQ(u"NOPE", table.getDatabaseName());
  EXPECT_EQ(&db_, table.Connection());

  // This database is never connected: attaching by name needs only the registration.
  TUDAC_Database other(nullptr);
  other.setDatabaseName(u"OTHER");
  table.setDatabaseName(u"OTHER");
  EXPECT_EQ(&other, table.Connection());
  // Setting the connection directly leaves the name alone, so name and connection can differ from
  // here on. The last setter called decides the connection.
  TI::SetObjectProp(&table, u"IB_Connection", &db_);
  EXPECT_EQ(&db_, table.Connection());
  EXPECT_EQ(u"OTHER", table.getDatabaseName());
  EXPECT_TRUE(TI::IsStoredProp(&table, u"DatabaseName"));
  EXPECT_FALSE(TI::IsStoredProp(&table, u"IB_Connection"));
}

TEST_F(UdacTableTest, CompatibilityPropertiesAreReadByNameCopiedAndNeverStored) {
  UDAC::TDB_Table table(nullptr);
  TStringList lines;
  // One line with a value and one without, so the comparison covers both forms.
  lines.Add(u"ID=G_T");
  lines.Add(u"NAME");
  for (const char16_t* name : {u"DefaultValues", u"GeneratorLinks", u"KeyLinks", u"ColumnAttributes"}) {
    SCOPED_TRACE(UnicodeString(name).ToUtf8());
    TI::SetObjectProp(&table, name, &lines);
    auto* held = dynamic_cast<System::Classes::TStrings*>(TI::GetObjectProp(&table, name));
    ASSERT_NE(nullptr, held);
    EXPECT_NE(&lines, held);  // a copy
    EXPECT_EQ(lines.Text(), held->Text());
    EXPECT_FALSE(TI::IsStoredProp(&table, name));
  }
  // Emptying the source must not reach the copies, which still hold both lines.
  lines.Clear();
  EXPECT_EQ(2, table.getKeyLinks()->Count());
  for (const char16_t* name : {u"RecordCountAccurate", u"RequestLive", u"KeyLinksAutoDefine", u"StoreDefs"}) {
    SCOPED_TRACE(UnicodeString(name).ToUtf8());
    EXPECT_EQ(0, TI::GetOrdProp(&table, name));
    TI::SetOrdProp(&table, name, 1);
    EXPECT_EQ(1, TI::GetOrdProp(&table, name));
    EXPECT_FALSE(TI::IsStoredProp(&table, name));
  }
  EXPECT_TRUE(table.getRequestLive());
  // The last argument asks for brackets, so an empty set reads as "[]" and not as an empty string.
  EXPECT_EQ(u"[]", TI::GetSetProp(&table, u"FieldOptions", true));
  TI::SetSetProp(&table, u"FieldOptions", u"[foReadOnly,foComputed]");
  EXPECT_TRUE(table.getFieldOptions().Contains(UDAC::foComputed));
  EXPECT_FALSE(table.getFieldOptions().Contains(UDAC::foRequired));
  EXPECT_FALSE(TI::IsStoredProp(&table, u"FieldOptions"));

  // Definitions of their own: the platform table's stay as the table reads them.
  Data::Db::TFieldDefs defs;
  defs.Add(u"OLD", Data::Db::ftInteger);
  Data::Db::TIndexDefs idx;
  idx.Add(u"PK", u"OLD", Data::Db::TIndexOptions() << Data::Db::ixPrimary);
  table.setFieldDefs(&defs);
  table.setIndexDefs(&idx);
  // From here the names can only come from the table's own copies.
  defs.Clear();
  EXPECT_EQ(1, table.getFieldDefs()->Count());
  EXPECT_EQ(u"OLD", table.getFieldDefs()->Items(0).Name);
  EXPECT_EQ(u"PK", table.getIndexDefs()->Items(0).Name);
  table.setDatabaseName(u"MAIN");
  table.SetTableName(u"T");
  table.Open();
  // Opening reads ID and NAME from the database into the platform's definitions, two entries,
  // while the copied set still holds the single OLD.
  EXPECT_EQ(2, table.FieldDefs().Count());
  EXPECT_EQ(1, table.getFieldDefs()->Count());
  table.setFieldDefs(nullptr);
  EXPECT_EQ(0, table.getFieldDefs()->Count());
}

TEST_F(UdacTableTest, TheTableOpensAndEdits) {
  UDAC::TDB_Table table(nullptr);
  table.setDatabaseName(u"MAIN");
  table.SetTableName(u"T");
  table.Open();
  ASSERT_TRUE(table.Active());
  EXPECT_EQ(2, table.RecordCount());
  // Edit works on the current row, so the row with ID 2 has to be found first.
  ASSERT_TRUE(table.Locate(u"ID", System::Variant(2), {}));
  table.Edit();
  table.FieldByName(u"NAME")->SetAsString(u"zwei");
  table.Post();
  table.Append();
  table.FieldByName(u"ID")->SetAsInteger(3);
  table.FieldByName(u"NAME")->SetAsString(u"three");
  table.Post();
  table.Close();
  // The check below reads the file over a connection of its own and sees only committed rows, so
  // the commit must come before it.
  db_.CommitIfInTransaction();
  db_.Disconnect();
  const std::string out =
      QxTest::IsqlEmbedded(tmp_.file("t.fdb"), "set heading off; select id || '=' || name from t order by id;");
  // The rows are searched for within the output because isql adds blank lines and padding around
  // them.
  EXPECT_NE(std::string::npos, out.find("1=one")) << out;
  EXPECT_NE(std::string::npos, out.find("2=zwei")) << out;
  EXPECT_NE(std::string::npos, out.find("3=three")) << out;
}

}  // namespace
