/*
 * Drives TUniConnection, TUniQuery and TUniSQL against the recording SQL Server provider and
 * compares what arrived there with what the callers asked for. A test sets canned answers first,
 * works through the connection, then reads the record back with CallLines, Calls or LastConnect.
 * The record and the answers are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include "platform/data/Data_uni_sqlserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Data_unisql.h"
#include "platform/data/Data_uniquery.h"

namespace {

using namespace Uni;
namespace Stand = Uni::SqlServerStandIn;

// Turns the lines into std::string, so they compare with the narrow literals of the expected
// lists.
std::vector<std::string> Utf8(const std::vector<UnicodeString>& lines) {
  std::vector<std::string> out;
  for (const UnicodeString& l : lines) out.push_back(l.ToUtf8());
  return out;
}

// c_ is configured but not connected, so a test can still change settings first. It is destroyed
// after TearDown; whatever that still records is dropped by the Reset in the next SetUp.
class SqlServerStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stand::Reset();
    c_.SetProviderName(u"SQL Server");
    c_.SetServer(u"srv");
    c_.SetDatabase(u"shop");
  }
  void TearDown() override { Stand::Reset(); }
  TUniConnection c_{nullptr};
};

// The stand-in's record and the connection's log: the same calls, in the same order.
TEST_F(SqlServerStandInTest, RecordsStatementsParametersAndTransactionCallsInOrder) {
  c_.StatementLog().SetEnabled(true);
  c_.Connect();
  c_.StartTransaction();
  TUniQuery q(nullptr);
  q.SetConnection(&c_);
  q.SQL()->Add(u"insert into [Kunde] (Id, Name, Note) values (:ID, :NAME, :NOTE) -- 'Grüße'");
  q.ParamByName(u"ID")->SetAsInteger(7);
  // The quote and the semicolon must arrive inside the value, with the statement text unchanged.
  q.ParamByName(u"NAME")->SetAsString(u"O'Brien; drop table x");
  q.ParamByName(u"NOTE")->Clear();
  q.Execute();
  c_.Savepoint(u"SP1");
  TUniSQL s(nullptr);
  s.SetConnection(&c_);
  // The double blank and the tab are there on purpose: the text must arrive without any tidying.
  s.SQL()->Add(u"update [Kunde]  set\tName = N'Ä'");
  s.Execute();
  c_.RollbackToSavepoint(u"SP1");
  // The two retaining calls keep the transaction open, so the Commit after them still has one to
  // end.
  c_.CommitRetaining();
  c_.RollbackRetaining();
  c_.Commit();
  c_.Disconnect();
  // The named parameters have become '?', the comment is kept, and the line added to SQL() ends
  // with CR LF. That line end belongs to the recorded text.
  const std::string insert = "insert into [Kunde] (Id, Name, Note) values (?, ?, ?) -- 'Grüße'\r\n";
  const std::string update = "update [Kunde]  set\tName = N'Ä'\r\n";
  const std::string values = " [7, 'O'Brien; drop table x', NULL]";
  const std::vector<std::string> record = {
      "Connect shop",        "StartTransaction",        "Prepare " + insert,
      "Execute " + insert + values, "Savepoint SP1",     "Prepare " + update,
      "Execute " + update,   "RollbackToSavepoint SP1", "CommitRetaining",
      "RollbackRetaining",   "Commit",                  "Disconnect"};
  EXPECT_EQ(Utf8(Stand::CallLines()), record);
  // The log leaves out connecting, disconnecting and preparing, so the 12 recorded calls become 8
  // lines.
  const std::vector<std::string> log = {"StartTransaction", "SQL " + insert + values, "Savepoint SP1",
                                        "SQL " + update,    "RollbackToSavepoint SP1", "CommitRetaining",
                                        "RollbackRetaining", "Commit"};
  EXPECT_EQ(Utf8(c_.StatementLog().Lines()), log);
  // Byte for byte: the text as it was given, parameters as values.
  const std::vector<Stand::TCall> calls = Stand::Calls();
  // Must be an ASSERT: calls[3], the Execute of the insert, is indexed next.
  ASSERT_EQ(calls.size(), record.size());
  EXPECT_EQ(calls[3].Text.ToUtf8(), insert);
  ASSERT_EQ(calls[3].Params.size(), 3u);
  EXPECT_EQ(calls[3].Params[1].ToUnicodeString(), u"O'Brien; drop table x");
  EXPECT_TRUE(calls[3].Params[2].IsNull());
}

TEST_F(SqlServerStandInTest, CannedRowsAndErrorsByStatementText) {
  // The key needs the CR LF that the query's string list puts after its line; without it the text
  // would not match and no rows would come.
  Stand::SetRows(u"select Id, Name from Kunde\r\n", {u"Id", u"Name"},
                 {{Variant(int64_t(1)), Variant(UnicodeString(u"Anna"))}, {Variant(int64_t(2)), Variant::Null()}});
  Stand::SetError(u"delete from Kunde\r\n", u"The DELETE statement conflicted with the REFERENCE constraint", 547);
  c_.Connect();
  TUniQuery q(nullptr);
  q.SetConnection(&c_);
  q.SQL()->Add(u"select Id, Name from Kunde");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"Id")->AsInteger(), 1);
  EXPECT_EQ(q.FieldByName(u"Name")->AsString(), u"Anna");
  q.Next();
  EXPECT_EQ(q.FieldByName(u"Id")->AsInteger(), 2);
  EXPECT_TRUE(q.FieldByName(u"Name")->IsNull());
  q.Close();
  q.SQL()->SetText(u"delete from Kunde");
  try {
    q.Execute();
    ADD_FAILURE() << "no error";
  } catch (const EUniError& e) {
    EXPECT_EQ(e.ErrorCode(), 547);
    EXPECT_EQ(e.Message, u"The DELETE statement conflicted with the REFERENCE constraint");
  }
  // Another text (one blank more) is another statement: no rows.
  q.SQL()->SetText(u"select Id,  Name from Kunde");
  // A text without a canned answer has no columns either, so it cannot be opened as a dataset.
  EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST_F(SqlServerStandInTest, DatabaseNamesWithAndWithoutAnOpenConnection) {
  Stand::SetDatabaseNames({u"master", u"shop"});
  TStringList names;
  names.Add(u"old");
  // Without a database and not yet connected, the call opens a connection of its own for the
  // question and closes it again.
  c_.SetDatabase(u"");
  c_.GetDatabaseNames(&names);
  EXPECT_EQ(names.CommaText(), u"master,shop");
  EXPECT_FALSE(c_.Connected());
  c_.SetDatabase(u"shop");
  c_.Connect();
  // Changed while c_ is connected: the second call must ask again and replace the list, not show
  // the earlier names.
  Stand::SetDatabaseNames({u"tempdb"});
  c_.GetDatabaseNames(&names);
  EXPECT_EQ(names.CommaText(), u"tempdb");
  // The first three entries belong to the unconnected call, the last two to the open connection,
  // which is used without a second connect.
  const std::vector<std::string> record = {"Connect", "DatabaseNames", "Disconnect", "Connect shop", "DatabaseNames"};
  EXPECT_EQ(Utf8(Stand::CallLines()), record);
  TUniConnection unknown(nullptr);
  unknown.SetProviderName(u"Nowhere");
  EXPECT_THROW(unknown.GetDatabaseNames(&names), EUniError);
}

// The provider gets the plain options and its own, under their plain names; a copy of the
// settings connects the same way.
TEST_F(SqlServerStandInTest, KeepsTheOptionsItWasGiven) {
  c_.SetPort(1433);
  c_.SetUsername(u"sa");
  c_.SetPassword(u"secret");
  c_.SpecificOptions()->Add(u"SQL Server.Authentication=auServer");
  c_.SpecificOptions()->Add(u"InterBase.Protocol=TCP");
  c_.SpecificOptions()->Add(u"MultipleActiveResultSets=True");
  c_.Connect();
  using Options = std::vector<std::pair<UnicodeString, UnicodeString>>;
  // The "SQL Server." prefix is taken off, the option with the InterBase prefix is left out, and
  // the one without a prefix passes as it is.
  const Options expected = {{u"Authentication", u"auServer"}, {u"MultipleActiveResultSets", u"True"}};
  TConnectParams p = Stand::LastConnect();
  EXPECT_EQ(p.Options, expected);
  EXPECT_EQ(p.Option(u"authentication"), u"auServer");
  EXPECT_EQ(p.Server, u"srv");
  EXPECT_EQ(p.Port, 1433);
  EXPECT_EQ(p.Username, u"sa");
  EXPECT_EQ(p.Password, u"");  // not kept

  TUniConnection copy(nullptr);
  // Switched off first, so the true expected below shows that AssignConnectOptions carries the
  // setting over.
  copy.SetAutoCommit(false);
  copy.AssignConnectOptions(&c_);
  EXPECT_FALSE(copy.Connected());
  EXPECT_TRUE(copy.AutoCommit());
  EXPECT_EQ(copy.Password(), u"secret");
  // Clears the settings c_ left behind, so what LastConnect returns next can only come from the
  // copy.
  Stand::Reset();
  copy.Connect();
  p = Stand::LastConnect();
  EXPECT_EQ(p.Options, expected);
  EXPECT_EQ(p.Database, u"shop");
  EXPECT_EQ(p.Port, 1433);
}

}  // namespace
