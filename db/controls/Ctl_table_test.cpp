#include "db/controls/Ctl_table.h"

#include <gtest/gtest.h>

#include "db/access/Udac_database.h"
#include "db/datasets/Db_fieldclasses.h"
#include "platform/data/Data_firebird.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

TEST(CtlTable, ABigintColumnGetsTheLibraryLargeIntegerFieldAndOthersTheInheritedClass) {
  QxTest::TempDir tmp;
  QxTest::MakeFbDatabase(tmp.path(), "t.fdb",
                         {u"CREATE TABLE T (ID BIGINT NOT NULL PRIMARY KEY, N INTEGER, NAME VARCHAR(20))",
                          u"INSERT INTO T VALUES (9000000000, 7, 'one')"});
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"InterBase");
  db.SetDatabase(tmp.ufile("t.fdb"));
  db.Connect();
  TCTL_Table table(nullptr);
  table.SetConnection(&db);
  table.SetTableName(u"T");
  table.Open();
  Data::Db::TField* id = table.FieldByName(u"ID");
  EXPECT_TRUE(id->InheritsFrom(TLargeintFieldEx::StaticClass())) << id->ClassName().ToUtf8();
  EXPECT_EQ(id->AsLargeInt(), 9000000000LL);
  UDAC::TDB_Table plain(nullptr);
  for (const char16_t* name : {u"N", u"NAME"}) {
    Data::Db::TField* f = table.FieldByName(name);
    EXPECT_FALSE(f->InheritsFrom(TLargeintFieldEx::StaticClass())) << f->ClassName().ToUtf8();
  }
  ASSERT_NE(plain.GetFieldClass(Data::Db::ftLargeint), TLargeintFieldEx::StaticClass());
  EXPECT_EQ(table.GetFieldClass(Data::Db::ftLargeint), TLargeintFieldEx::StaticClass());
  EXPECT_EQ(table.GetFieldClass(Data::Db::ftLargeint, 0), TLargeintFieldEx::StaticClass());
  EXPECT_EQ(table.GetFieldClass(Data::Db::ftString), plain.GetFieldClass(Data::Db::ftString));
  EXPECT_EQ(table.GetFieldClass(Data::Db::ftInteger, 0), plain.GetFieldClass(Data::Db::ftInteger, 0));
  table.Close();
}

}  // namespace
