// The saved builder state comes back at the end of the scope or by Apply, with the dataset
// reopened; Clear keeps the builder as it is.
#include "db/filter/Db_filterprotector.h"

#include <gtest/gtest.h>

#include "db/access/Db_sqlselectbuilder.h"
#include "platform/data/Data_client.h"
#include "testsupport/IQueryStub.h"

namespace {

using System::UnicodeString;

// The stub registered for the dataset hands out the builder, so a protector reaches it from the
// dataset alone. The dataset is open, and its closes are counted from the start.
struct Query {
  Data::Db::TClientDataSet ds{nullptr};
  DB::CSQLSelectBuilder builder{DB::sdFirebird};
  struct Stub : QxTest::IQueryStub {
    DB::ASQLSelectBuilder* b = nullptr;
    DB::ASQLSelectBuilder* getSQLBuilder() override { return b; }
  } stub;
  int closes = 0;
  void AfterClose(Data::Db::TDataSet*) { ++closes; }
  Query() {
    stub.b = &builder;
    DB::AIQuery::Register(&ds, &stub);
    ds.FieldDefs().Add(u"ID", Data::Db::ftInteger);
    ds.CreateDataSet();
    ds.SetAfterClose(Data::Db::TDataSetNotifyEvent(this, &Query::AfterClose));
    builder.setSQL_Table(u"CUSTOMER");
    builder.setSQL_Filter(u"ID > 5");
    builder.setSQL_Filtered(true);
    builder.setSQL_PrimaryFilter1(u"A = 1");
    builder.setSQL_Sorting(u"NAME");
    builder.setSQL_Sorted(true);
  }
  // Unregistered while the stub and the builder still live; the members go only after this body.
  ~Query() { DB::AIQuery::Register(&ds, nullptr); }
  std::string State() const {
    return builder.SQL_Table().ToUtf8() + "|" + builder.SQL_Filter().ToUtf8() + "|" +
           (builder.SQL_Filtered() ? "on" : "off") + "|" + builder.SQL_PrimaryFilter1().ToUtf8() + "|" +
           builder.SQL_PrimaryFilter2().ToUtf8() + "|" + builder.SQL_Sorting().ToUtf8() + "|" +
           (builder.SQL_Sorted() ? "sorted" : "unsorted") + "|" + (builder.SQL_Distinct() ? "distinct" : "all");
  }
  // Leaves the table and the sorted flag as they are, which is why kChanged still begins with
  // CUSTOMER and says sorted.
  void Change() {
    builder.BeginSQLChange();
    builder.setSQL_Filter(u"");
    builder.setSQL_Filtered(false);
    builder.setSQL_PrimaryFilter1(u"");
    builder.setSQL_PrimaryFilter2(u"B = 2");
    builder.setSQL_Sorting(u"ID");
    builder.setSQL_Distinct(true);
    builder.EndSQLChange(false);
  }
};

// In the order State writes; the gap after A = 1 is the second primary filter, which the fixture
// never sets.
const char kSaved[] = "CUSTOMER|ID > 5|on|A = 1||NAME|sorted|all";
const char kChanged[] = "CUSTOMER||off||B = 2|ID|sorted|distinct";

TEST(FilterProtector, PutsTheStateBackAtTheEndOrOnApply) {
  Query q;
  {
    DB::CFilterProtector p(&q.ds);
    EXPECT_FALSE(p.IsFilterChanged());
    q.Change();
    EXPECT_EQ(q.State(), kChanged);
    EXPECT_TRUE(p.IsFilterChanged());
  }
  EXPECT_EQ(q.State(), kSaved);
  EXPECT_TRUE(q.ds.Active()) << "the open state comes back";
  // The change alone closes nothing, so the one close comes from the restore.
  EXPECT_EQ(q.closes, 1);

  DB::CFilterProtector p(&q.ds);
  q.Change();
  p.Apply();
  EXPECT_EQ(q.State(), kSaved);
  EXPECT_FALSE(p.IsFilterChanged()) << "the builder is forgotten";
  q.Change();
  p.Apply();
  EXPECT_EQ(q.State(), kChanged) << "a second Apply puts nothing back";
}

TEST(FilterProtector, ClearKeepsTheChangeAndADatasetWithoutBuilderSavesNothing) {
  Query q;
  {
    DB::CFilterProtector p(&q.ds);
    q.Change();
    p.Clear();
    // The builder does differ from the saved values, but the protector no longer looks at it.
    EXPECT_FALSE(p.IsFilterChanged());
  }
  EXPECT_EQ(q.State(), kChanged);
  EXPECT_EQ(q.closes, 0);

  Data::Db::TClientDataSet plain(nullptr);
  DB::CFilterProtector none(&plain);
  EXPECT_FALSE(none.IsFilterChanged());
  // Returns at once: with no builder the dataset is neither closed nor reopened.
  none.Apply();
}

TEST(FilterProtector, EachSavedValueCountsAsAChange) {
  using B = DB::ASQLSelectBuilder;
  // Each case alters one of the eight saved values, so a comparison left out of IsFilterChanged
  // fails under its own name.
  struct Case {
    const char* what;
    void (*change)(B&);
  } cases[] = {
      {"table", [](B& b) { b.setSQL_Table(u"ORDERS"); }},
      {"distinct", [](B& b) { b.setSQL_Distinct(true); }},
      {"filter", [](B& b) { b.setSQL_Filter(u"ID > 6"); }},
      {"filtered", [](B& b) { b.setSQL_Filtered(false); }},
      {"primary filter 1", [](B& b) { b.setSQL_PrimaryFilter1(u"A = 2"); }},
      {"primary filter 2", [](B& b) { b.setSQL_PrimaryFilter2(u"C = 3"); }},
      {"sorting", [](B& b) { b.setSQL_Sorting(u"ID"); }},
      {"sorted", [](B& b) { b.setSQL_Sorted(false); }},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, declared before the protector so that it outlives it.
    Query q;
    DB::CFilterProtector p(&q.ds);
    c.change(q.builder);
    EXPECT_TRUE(p.IsFilterChanged()) << c.what;
    p.Apply();
    EXPECT_EQ(q.State(), kSaved) << c.what;
  }
  Query q;
  DB::CFilterProtector p(&q.ds);
  // Differs from the saved text only in the case of ID.
  q.builder.setSQL_Filter(u"id > 5");
  EXPECT_TRUE(p.IsFilterChanged()) << "texts compare exactly";
}

TEST(FilterProtector, AClosedDatasetStaysClosed) {
  Query q;
  q.ds.Close();
  // Closing by hand has just been counted, so the counter starts again before the restore.
  q.closes = 0;
  {
    DB::CFilterProtector p(&q.ds);
    q.Change();
  }
  EXPECT_EQ(q.State(), kSaved);
  EXPECT_FALSE(q.ds.Active());
  EXPECT_EQ(q.closes, 0);
}

}  // namespace
