// A generator on embedded Firebird in the test's folder (values cross-checked with isql-fb)
// and its statements counted through the recording stand-in.
#include "db/access/Db_ibgenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "db/access/Udac_database.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni_sqlserver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

using DB::CIBGenerator;
using System::UnicodeString;

// Keeps the class-wide default connection as the test found it.
struct DefaultKeeper {
  // The value is taken when the object is created and put back by the destructor, which also runs
  // when an assertion leaves the test early.
  Uni::TUniConnection* saved = UDAC::ADSQL::DefaultConnection;
  ~DefaultKeeper() { UDAC::ADSQL::DefaultConnection = saved; }
};

// Joins the logged statements in order, each ended by "#". TrimRight drops the line break that the
// string list puts after its last line.
std::string Statements(TUDAC_Database& db) {
  std::string out;
  for (const Uni::TUniLogEntry& e : db.StatementLog().Entries())
    if (e.Kind == Uni::ulkStatement) out += UnicodeString(e.Text).TrimRight().ToUtf8() + "#";
  return out;
}

class IbGeneratorTest : public ::testing::Test {
 protected:
  IbGeneratorTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "g.fdb", {u"CREATE GENERATOR G_TEST"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("g.fdb"));
    db_.Connect();
    // CIBGenerator is given no connection and works on this default one, so it must be set before
    // a generator runs its first statement.
    UDAC::ADSQL::DefaultConnection = &db_;
  }
  // Members are destroyed in reverse order: first the database object, then the keeper, which
  // restores the former default, and last the folder. The folder thus outlives the database that
  // lies in it.
  QxTest::TempDir tmp_;
  DefaultKeeper keeper_;
  TUDAC_Database db_{nullptr};
};

TEST_F(IbGeneratorTest, ReadIncrementSet) {
  db_.StatementLog().SetEnabled(true);
  CIBGenerator g(u"G_TEST");
  EXPECT_EQ(0, g.GetValue());
  EXPECT_EQ(1, g.IncValue(1));
  EXPECT_EQ(2, g.IncValue(1));
  // From 2 a step of 5 gives 7, and the next step of 1 gives 8. GetValue asks with step 0 and so
  // leaves the 8 unchanged.
  EXPECT_EQ(7, g.IncValue(5));
  EXPECT_EQ(8, g.IncValue(1));
  EXPECT_EQ(8, g.GetValue());
  g.SetValue(-5);
  EXPECT_EQ(-5, g.GetValue());
  // 5000000000 does not fit into 32 bits, so a narrowing anywhere on the way would show in the
  // next value.
  g.SetValue(5000000000);
  EXPECT_EQ(5000000001, g.IncValue(1));
  g.SetValue(-12);
  // One entry for each of the eleven calls above: executions are logged, so a repeated IncValue(1)
  // appears again although its statement is reused.
  EXPECT_EQ(
      "select gen_id ( \r\nG_TEST\r\n, 0 ) from RDB$DATABASE#"
      "select gen_id (\r\nG_TEST\r\n,\r\n1\r\n) from RDB$DATABASE#"
      "select gen_id (\r\nG_TEST\r\n,\r\n1\r\n) from RDB$DATABASE#"
      "select gen_id (\r\nG_TEST\r\n,\r\n5\r\n) from RDB$DATABASE#"
      "select gen_id (\r\nG_TEST\r\n,\r\n1\r\n) from RDB$DATABASE#"
      "select gen_id ( \r\nG_TEST\r\n, 0 ) from RDB$DATABASE#"
      "set generator \r\nG_TEST\r\nto\r\n-5#"
      "select gen_id ( \r\nG_TEST\r\n, 0 ) from RDB$DATABASE#"
      "set generator \r\nG_TEST\r\nto\r\n5000000000#"
      "select gen_id (\r\nG_TEST\r\n,\r\n1\r\n) from RDB$DATABASE#"
      "set generator \r\nG_TEST\r\nto\r\n-12#",
      Statements(db_));
  // The connection is closed first because isql then opens the same database file by itself.
  db_.Disconnect();
  const std::string out =
      QxTest::IsqlEmbedded(tmp_.file("g.fdb"), "SELECT 'V=' || GEN_ID(G_TEST, 0) FROM RDB$DATABASE;");
  EXPECT_NE(std::string::npos, out.find("V=-12")) << out;
}

TEST_F(IbGeneratorTest, MissingGeneratorFailsWithTheServersError) {
  CIBGenerator g(u"G_NONE");
  try {
    // The constructor checks only the form of the name, so a generator missing in the database is
    // noticed at the first statement. Pos counts from 1, and 0 means not found.
    g.GetValue();
    FAIL() << "no error";
  } catch (const System::Sysutils::Exception& e) {
    EXPECT_NE(0, e.Message.Pos(u"G_NONE")) << e.Message.ToUtf8();
  }
}

TEST(IbGenerator, NamesOutsideThePlainFormAreRefusedBeforeAnyStatement) {
  namespace SI = Uni::SqlServerStandIn;
  SI::Reset();
  DefaultKeeper keeper;
  TUDAC_Database db(nullptr);
  db.SetProviderName(u"SQL Server");
  db.SetServer(u"srv");
  db.SetDatabase(u"d");
  db.Connect();
  UDAC::ADSQL::DefaultConnection = &db;
  // Drops the calls recorded while connecting, so the check after the loop sees only what the
  // names caused.
  SI::Reset();
  // One "G" and 30 times "X" make 31 characters, the longest name allowed; one more must be
  // refused.
  const UnicodeString longest = UnicodeString(u"G") + UnicodeString(std::u16string(30, u'X').c_str());
  struct Case {
    UnicodeString name;
    bool plain;
  } cases[] = {
      {u"G_TEST", true}, {u"g$1", true},        {longest, true},         {longest + u"X", false},
      {u"", false},      {u"1G", false},        {u"_G", false},          {u"G-1", false},
      {u"\"G\"", false}, {u"G, 0) from T; --", false}, {u"G\u00c4", false}, {u"G 1", false},
  };
  for (const Case& k : cases) {
    if (k.plain) {
      EXPECT_NO_THROW(CIBGenerator g(k.name)) << k.name.ToUtf8();
      continue;
    }
    try {
      CIBGenerator g(k.name);
      // Not reached when the constructor refuses the name. An accepted name would send a statement
      // here, which the check after the loop would also see.
      g.IncValue(1);
      ADD_FAILURE() << "accepted: " << k.name.ToUtf8();
    } catch (const Data::Db::EDatabaseError& e) {
      EXPECT_NE(0, e.Message.Pos(u"\"" + k.name + u"\"")) << e.Message.ToUtf8();
    }
  }
  EXPECT_TRUE(SI::CallLines().empty());

  // Prepared once per statement; only a new increment prepares the increment again.
  SI::SetRows(u"select gen_id ( \r\nG_TEST\r\n, 0 ) from RDB$DATABASE\r\n", {u"v"}, {{System::Variant(4)}});
  // The rows are found by the exact statement text, line breaks included, so each increment needs
  // its own entry.
  for (const char16_t* step : {u"1", u"5"})
    SI::SetRows(u"select gen_id (\r\nG_TEST\r\n,\r\n" + UnicodeString(step) + u"\r\n) from RDB$DATABASE\r\n", {u"v"},
                {{System::Variant(5)}});
  CIBGenerator g(u"G_TEST");
  EXPECT_EQ(4, g.GetValue());
  g.GetValue();
  for (int step : {1, 1, 5, 1}) EXPECT_EQ(5, g.IncValue(step));
  int prepares = 0, executes = 0;
  for (const SI::TCall& c : SI::Calls()) {
    prepares += c.Call == u"Prepare";
    executes += c.Call == u"Execute";
  }
  // One prepare is for reading. The steps 1, 1, 5, 1 need three: the first 1, the change to 5 and
  // the change back.
  EXPECT_EQ(1 + 3, prepares);
  // Two reads and four increments, each executed once whether or not it was prepared again.
  EXPECT_EQ(2 + 4, executes);
  SI::Reset();
}

}  // namespace
