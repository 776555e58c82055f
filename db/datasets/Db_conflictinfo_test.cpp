// The conflict column's texts, its line in the select's computed columns, the field added to
// and removed from an open dataset, and the expression and filter run on embedded Firebird.
#include "db/datasets/Db_conflictinfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "db/access/Udac_database.h"
#include "db/datasets/Db_fieldclasses.h"
#include "platform/data/Data_uniquery.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using Data::Db::EDatabaseError;
using DB::CConflictInfo;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// The count of closings tells whether UpdateConflictFieldOf closed the dataset for a change or
// left it alone.
struct CloseCounter {
  int closes = 0;
  void AfterClose(Data::Db::TDataSet*) { ++closes; }
};

// The process-wide switch and label as the test found them.
struct InfoKeeper {
  // A copy of the whole object, so changed templates and colours would come back too, even when an
  // ASSERT leaves the test early.
  CConflictInfo saved = *CConflictInfo::Get();
  ~InfoKeeper() { *CConflictInfo::Get() = saved; }
};

TEST(ConflictInfo, TemplateAndFilterTexts) {
  InfoKeeper keep;
  const CConflictInfo* info = CConflictInfo::Get();
  EXPECT_EQ(S(info->GenCalc(u"A", u"CUSTOMER", u"F_ID")),
            "IIF( exists (select 1 from R$CONFLICT_LOG L where L.f_tab_name = 'CUSTOMER' and L.f_tab_id = A.F_ID) or "
            "exists (select 1 from T_CONFLICT_LOG L where L.f_tab_name = 'CUSTOMER' and L.f_tab_id = A.F_ID),1,0)");
  EXPECT_EQ(S(info->GetFilterExpression(u"CUSTOMER", u"F_ID")),
            " F_ID in ( select F_TAB_ID from R$CONFLICT_LOG WHERE F_TAB_NAME = 'CUSTOMER' "
            "union select F_TAB_ID from T_CONFLICT_LOG WHERE F_TAB_NAME = 'CUSTOMER' )");

  // Names that would change the statement are refused.
  for (const char16_t* bad : {u"X' or 1=1 --", u"A B", u"", u"F_ID)"}) {
    SCOPED_TRACE(S(bad));
    // Each text is tried as the table, the alias and the key field in turn.
    EXPECT_THROW(info->GenCalc(u"A", bad, u"F_ID"), EDatabaseError);
    EXPECT_THROW(info->GenCalc(bad, u"CUSTOMER", u"F_ID"), EDatabaseError);
    EXPECT_THROW(info->GetFilterExpression(u"CUSTOMER", bad), EDatabaseError);
  }
  // A table name that is a literal of its own is doubled inside the template's quotes.
  CConflictInfo custom;
  // Changed on an instance of its own, so the shared templates stay as they are. With only %2 in
  // the template the result is just the quoted table name, and the dotted dbo.T is accepted as
  // plain.
  custom.CalcTemplate = u"'%2'";
  EXPECT_EQ(S(custom.GenCalc(u"A", u"dbo.T", u"ID")), "'dbo.T'");
}

TEST(ConflictInfo, UpdateOfEntersOneLinePerAlias) {
  InfoKeeper keep;
  CConflictInfo* info = CConflictInfo::Get();
  System::Classes::TStringList calc;
  // The line of another column, which has to survive all the calls below.
  calc.Add(u"OTHER=1");

  // The names are valid here, so the false comes from the switch alone.
  info->Active = false;
  EXPECT_FALSE(info->UpdateOf(&calc, u"C", u"CUSTOMER", u"F_ID"));
  EXPECT_EQ(calc.Count(), 1);

  // Switched on from here, so each refusal below is due to the names: a subselect, a call or a
  // parameter as alias, an empty part, a quote, a semicolon.
  info->Active = true;
  struct Case {
    const char16_t *alias, *table, *key;
  } refused[] = {
      {u"(select 1 from X)", u"CUSTOMER", u"F_ID"},
      {u"GET_ROWS(:A)", u"CUSTOMER", u"F_ID"},
      {u":P", u"CUSTOMER", u"F_ID"},
      {u"", u"CUSTOMER", u"F_ID"},
      {u"C", u"", u"F_ID"},
      {u"C", u"CUSTOMER", u""},
      {u"C", u"CUST'OMER", u"F_ID"},
      {u"C", u"CUSTOMER", u"F_ID;"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(S(c.alias) + "|" + S(c.table) + "|" + S(c.key));
    EXPECT_FALSE(info->UpdateOf(&calc, c.alias, c.table, c.key));
    EXPECT_EQ(calc.Count(), 1);
  }

  EXPECT_TRUE(info->UpdateOf(&calc, u"C", u"CUSTOMER", u"F_ID"));
  // The second call finds the alias in the line already there and leaves it, so the count stays at
  // 2.
  EXPECT_TRUE(info->UpdateOf(&calc, u"C", u"CUSTOMER", u"F_ID"));
  ASSERT_EQ(calc.Count(), 2);
  EXPECT_EQ(S(calc.Strings(1)), "C_IS_DEFECT=" + S(info->GenCalc(u"C", u"CUSTOMER", u"F_ID")));

  // K does not occur in the expression written for C, so the value of the same line is replaced
  // and no third line is added.
  EXPECT_TRUE(info->UpdateOf(&calc, u"K", u"CUSTOMER", u"F_ID"));
  ASSERT_EQ(calc.Count(), 2);
  EXPECT_EQ(S(calc.Values(u"C_IS_DEFECT")), S(info->GenCalc(u"K", u"CUSTOMER", u"F_ID")));
  EXPECT_EQ(S(calc.Strings(0)), "OTHER=1");
}

// Customers with IDs above 2^32, one listed in each conflict log and one in both.
class ConflictInfoFb : public ::testing::Test {
 protected:
  // Customer 1 is in the first log, 3 in the second and 4 in both. Customer 2 is listed only under
  // the table OTHER, so a query that ignored the table name would wrongly mark it.
  ConflictInfoFb() {
    QxTest::MakeFbDatabase(
        tmp_.path(), "c.fdb",
        {u"CREATE TABLE CUSTOMER (F_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
         u"CREATE TABLE R$CONFLICT_LOG (F_TAB_NAME VARCHAR(31), F_TAB_ID BIGINT)",
         u"CREATE TABLE T_CONFLICT_LOG (F_TAB_NAME VARCHAR(31), F_TAB_ID BIGINT)",
         u"INSERT INTO CUSTOMER VALUES (5000000001, 'a')", u"INSERT INTO CUSTOMER VALUES (5000000002, 'b')",
         u"INSERT INTO CUSTOMER VALUES (5000000003, 'c')", u"INSERT INTO CUSTOMER VALUES (5000000004, 'd')",
         u"INSERT INTO R$CONFLICT_LOG VALUES ('CUSTOMER', 5000000001)",
         u"INSERT INTO T_CONFLICT_LOG VALUES ('CUSTOMER', 5000000003)",
         u"INSERT INTO R$CONFLICT_LOG VALUES ('CUSTOMER', 5000000004)",
         u"INSERT INTO T_CONFLICT_LOG VALUES ('CUSTOMER', 5000000004)",
         u"INSERT INTO T_CONFLICT_LOG VALUES ('OTHER', 5000000002)"});
    // UniDAC reaches Firebird through the provider it calls InterBase.
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("c.fdb"));
    db_.Connect();
  }
  // The statement must yield F_ID and C_IS_DEFECT. Each record gives "ID:value" and a blank, so
  // the result ends in a blank as well, as in "5000000001:1 ".
  std::string Rows(const UnicodeString& sql) {
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&db_);
    q.SQL()->SetText(sql);
    q.Open();
    std::string out;
    // Read as a large integer because these IDs do not fit into 32 bits.
    for (; !q.Eof(); q.Next())
      out += std::to_string(q.FieldByName(u"F_ID")->AsLargeInt()) + ":" + S(q.FieldByName(u"C_IS_DEFECT")->AsString()) +
             " ";
    return out;
  }
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
};

TEST_F(ConflictInfoFb, ColumnAndFilterSeeBothLogs) {
  InfoKeeper keep;
  const CConflictInfo* info = CConflictInfo::Get();
  const UnicodeString column = info->GenCalc(u"C", u"CUSTOMER", u"F_ID");
  EXPECT_EQ(Rows(u"select C.F_ID, " + column + u" AS C_IS_DEFECT from CUSTOMER C order by C.F_ID"),
            "5000000001:1 5000000002:0 5000000003:1 5000000004:1 ");
  // The filter drops customer 2. Customer 4, listed in both logs, still comes once, since "in"
  // only asks whether the ID is there.
  EXPECT_EQ(Rows(u"select C.F_ID, " + column + u" AS C_IS_DEFECT from CUSTOMER C where " +
                 info->GetFilterExpression(u"CUSTOMER", u"F_ID") + u" order by C.F_ID"),
            "5000000001:1 5000000003:1 5000000004:1 ");
}

TEST_F(ConflictInfoFb, FieldAddedAndRemovedOnAnOpenDataset) {
  InfoKeeper keep;
  CConflictInfo* info = CConflictInfo::Get();
  std::filesystem::create_directories(tmp_.file("texts/en"));
  QxTest::WriteBytes(tmp_.file("texts/en/db.ids"), "[ids_DB]\nkIDS_DisplayLabel_ConflictInfo=In conflict\n");
  ASSERT_TRUE(TVR_IDS::Load(tmp_.ufile("texts"), u"en"));
  // Emptied so that the label has to come from the text loaded above; one kept from an earlier
  // call would be used instead.
  info->DisplayLabel = u"";

  Uni::TUniQuery q(nullptr);
  q.SetConnection(&db_);
  q.SQL()->SetText(u"select C.F_ID, " + info->GenCalc(u"C", u"CUSTOMER", u"F_ID") +
                   u" AS C_IS_DEFECT from CUSTOMER C order by C.F_ID");
  // Nothing on a dataset without fields.
  info->Active = true;
  // The query has no fields yet, so the call returns before it reads the label, which therefore
  // stays empty.
  info->UpdateConflictFieldOf(&q, true);
  EXPECT_EQ(q.FieldCount(), 0);
  EXPECT_TRUE(info->DisplayLabel.IsEmpty());

  // With a field created beforehand, opening the query makes no fields of its own for the other
  // columns, so C_IS_DEFECT shows up only once it is added.
  DB::CreateField(&q, u"F_ID", Data::Db::ftLargeint, 0, true, true, false);
  q.Open();
  CloseCounter counter;
  const int& closes = counter.closes;
  q.SetAfterClose(Data::Db::TDataSetNotifyEvent(&counter, &CloseCounter::AfterClose));

  // The switch outweighs the wanted argument, and as there is no field to remove either, the query
  // is not closed.
  info->Active = false;
  info->UpdateConflictFieldOf(&q, true);
  EXPECT_EQ(closes, 0) << "a dataset without the column is left open";
  EXPECT_EQ(q.FindField(u"C_IS_DEFECT"), nullptr);

  info->Active = true;
  info->UpdateConflictFieldOf(&q, true);
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(q.Active());
  Data::Db::TField* field = q.FindField(u"C_IS_DEFECT");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->DataType(), Data::Db::ftInteger);
  EXPECT_EQ(S(field->DisplayLabel()), "In conflict");
  EXPECT_EQ(S(info->DisplayLabel), "In conflict");
  // Opened again, the query stands on its first record, 5000000001, which is in a log; the next
  // one is not.
  EXPECT_EQ(field->AsInteger(), 1);
  q.Next();
  EXPECT_EQ(field->AsInteger(), 0);

  info->UpdateConflictFieldOf(&q, true);
  EXPECT_EQ(closes, 1) << "a dataset that has the column keeps it";

  // Not wanted is enough to remove the field, although the switch is still on.
  info->UpdateConflictFieldOf(&q, false);
  EXPECT_EQ(closes, 2);
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(q.FindField(u"C_IS_DEFECT"), nullptr);
  EXPECT_EQ(q.FieldCount(), 1);
  // With the field gone there is nothing to change, so the query is not closed a third time.
  info->UpdateConflictFieldOf(&q, false);
  EXPECT_EQ(closes, 2);
  // The loaded texts are not part of what InfoKeeper restores, so they are unloaded here for the
  // tests that follow.
  TVR_IDS::Unload();
}

}  // namespace
