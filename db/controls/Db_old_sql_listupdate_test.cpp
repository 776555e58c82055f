// The statement builder's texts, byte for byte, on a SQLite detail table: deletes by key
// list, updates of changed columns only, inserts of every data column, the rewrite-all
// pair, the default key name, named update columns, the master ID of inserts and a
// float column held under a comma locale.
#include "db/controls/Db_old_sql_listupdate.h"

#include <gtest/gtest.h>

#include "base/Btl_str_csetdecimalseparator.h"
#include "db/controls/Db_old_sql_list.h"
#include "db/controls/Db_old_sql_list_testdb.h"

namespace {

using DB_OLD::CSQL_List;
using DB_OLD::CSQL_ListItem;
using DB_OLD::CSQL_ListUpdate;
using QxListTest::ListDb;
using QxListTest::S;

// The "#" after each line lets one literal pin the number, the order and the text of all
// statements at once.
std::string Lines(System::Classes::TStrings* lines) {
  std::string out;
  for (int i = 0; i < lines->Count(); ++i) out += S(lines->Strings(i)) + "#";
  return out;
}

// By item number the keys run 3, 9, 5, 17, so a statement that mistook a row's position for its
// key would show. The list is declared after the database and therefore destroyed first, while the
// dataset it was given still exists.
class ListUpdate : public ::testing::Test {
 protected:
  ListUpdate() : db_(false) {
    db_.Exec("CREATE TABLE POSITIONS (MASTER_ID BIGINT, ITEM_NO INTEGER, K_ID BIGINT, NAME VARCHAR(40), QTY DOUBLE)");
    for (const char* row : {"5, 1, 3, 'a', 1", "5, 2, 9, 'b', 2", "5, 3, 5, 'c', 3", "5, 4, 17, 'd', 4"})
      db_.Exec(std::string("INSERT INTO POSITIONS VALUES (") + row + ")");
    db_.Detail("POSITIONS");
    list_.TableName = u"POSITIONS";
    list_.SetListDataSet(&db_.detail_);
    list_.Load(5);
  }
  std::string Build() {
    // No query is passed because only the texts are built; the lines are copied into a string
    // before the builder and its statement list go out of scope.
    CSQL_ListUpdate update(&list_, nullptr);
    update.BuildSQLCommands();
    return Lines(update.GetStatements());
  }
  ListDb db_;
  CSQL_List list_;
};

TEST_F(ListUpdate, DeletesUpdatesAndInsertsInThatOrder) {
  list_.DeleteItem(0);  // 3
  // The first delete moved the later items up, so index 0 is now the row with key 9. Keys 5 and 17
  // remain, at indexes 0 and 1.
  list_.DeleteItem(0);  // 9
  list_.GetItem(1)->GetRecord().SetDisplayValueByName(u"NAME", u"Pump");
  auto* item = new CSQL_ListItem(&list_, 0, false);
  item->GetRecord().SetDisplayValueByName(u"NAME", u"Valve");
  // NULL in the insert comes from the null flag. A column that is merely left empty is written as
  // a value, such as the '' for NAME in the test of the named columns.
  item->GetRecord().SetNullByName(u"K_ID");
  item->GetRecord().SetNullByName(u"QTY");
  list_.AddItem(item);
  // After the two deletes key 5 moves from number 3 to 1 and key 17 from 4 to 2, and the new item
  // gets 3. The master ID and the item number are written although the test set neither.
  EXPECT_EQ(Build(),
            "delete from POSITIONS where K_ID in (3,9);#"
            "update POSITIONS set ITEM_NO = '1' where K_ID = 5;#"
            "update POSITIONS set ITEM_NO = '2', NAME = 'Pump' where K_ID = 17;#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME, QTY) values ('5', '3', NULL, 'Valve', NULL);#");
}

TEST_F(ListUpdate, RewriteAllAndTheDefaultKeyName) {
  list_.ItemPkFieldName = u"";
  list_.GetItem(0)->GetRecord().SetDisplayValueByName(u"NAME", u"O'Brien");
  CSQL_ListUpdate update(&list_, nullptr);
  EXPECT_EQ(S(update.GetKeyFieldName()), "K_ID");
  EXPECT_FALSE(update.IsKeyless());
  // Each call appends to the same statement list, so the texts come out in call order. The inserts
  // repeat unchanged rows with their stored keys, while AddUpdates still writes only the changed
  // NAME.
  update.AddDeleteAll();
  update.AddInsertAll();
  update.AddUpdates();
  EXPECT_EQ(Lines(update.GetStatements()),
            "delete from POSITIONS where MASTER_ID = 5#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME, QTY) values ('5', '1', '3', 'O''Brien', '1');#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME, QTY) values ('5', '2', '9', 'b', '2');#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME, QTY) values ('5', '3', '5', 'c', '3');#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME, QTY) values ('5', '4', '17', 'd', '4');#"
            "update POSITIONS set NAME = 'O''Brien' where K_ID = 3;#");
}

TEST_F(ListUpdate, NamedUpdateColumnsAndTheBuildersMasterID) {
  System::Classes::TStringList names;
  for (const char16_t* n : {u"MASTER_ID", u"ITEM_NO", u"", u"K_ID", u"NAME"}) names.Add(n);
  list_.SetUpdateFieldNames(&names);
  // QTY is not among the named columns, so this change is left out: key 17 gets an update only
  // because the insert at the front moves it from number 4 to 5.
  list_.GetItem(3)->GetRecord().SetDisplayValueByName(u"QTY", u"8");
  auto* item = new CSQL_ListItem(&list_, 0, false);
  // The item's own master ID 6 loses to the 5 the list was loaded with.
  item->GetRecord().SetIDValueByName(u"MASTER_ID", 6);
  item->GetRecord().SetIDValueByName(u"K_ID", 20);
  item->GetRecord().SetDisplayValueByName(u"QTY", u"9");
  list_.InsertItem(0, item);
  EXPECT_EQ(Build(),
            "update POSITIONS set ITEM_NO = '2' where K_ID = 3;#"
            "update POSITIONS set ITEM_NO = '3' where K_ID = 9;#"
            "update POSITIONS set ITEM_NO = '4' where K_ID = 5;#"
            "update POSITIONS set ITEM_NO = '5' where K_ID = 17;#"
            "insert into POSITIONS (MASTER_ID, ITEM_NO, K_ID, NAME) values ('5', '1', '20', '');#");
}

// Under a comma locale the float text is read as a number and written with ".".
TEST_F(ListUpdate, AFloatHeldWithACommaIsWrittenWithAPoint) {
  BTL::CSetDecimalSeparator comma(',');
  // Loading again makes the display texts under the comma, as the fixture loaded them before the
  // separator changed.
  list_.Load(5);
  EXPECT_EQ(S(list_.GetItem(0)->GetRecord().GetDisplayValueByName(u"QTY")), "1");
  list_.GetItem(0)->GetRecord().SetDisplayValueByName(u"QTY", u"3,5");
  // Logging starts after the load, so the log holds just what Post runs.
  db_.LogStatements();
  EXPECT_TRUE(list_.Post(nullptr, 0));
  EXPECT_EQ(db_.Statements(), "update POSITIONS set QTY = '3.5' where K_ID = 3;#");
  EXPECT_EQ(db_.Rows("QTY FROM POSITIONS WHERE K_ID = 3"), "3.5");
  EXPECT_EQ(System::Sysutils::FormatSettings.DecimalSeparator, u',') << "restored after the write";
}

}  // namespace
