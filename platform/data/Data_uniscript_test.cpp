/*
 * Checks TUniScript, mostly against SQLite files: how a text splits into statements, what the
 * events see, where a failing statement leads, and how transaction and CREATE DATABASE statements
 * reach the connection. UniScriptTest gives each of its tests a new file with an empty table t,
 * and its handlers record what the script reports once Bind has set them. The results are read
 * back by a separate SQLite program, so a test sees only what was committed.
 */
#include "platform/data/Data_uniscript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/Data_sqlite.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Uni;
using QxTest::SqliteCli;

std::vector<std::string> Texts(const std::vector<TScriptStatement>& sts) {
  std::vector<std::string> out;
  for (const TScriptStatement& s : sts) out.push_back(s.SQL.ToUtf8());
  return out;
}

TEST(UniScriptSplit, TerminatorsCountOutsideQuotesAndComments) {
  struct Case {
    const char16_t* text;
    std::vector<std::string> statements;
  } cases[] = {
      {u"a; b ;c", {"a", "b", "c"}},
      {u" ;; \n ; a;;", {"a"}},
      {u"insert into t values ('x;y', \"q;\"\"r\"); b", {"insert into t values ('x;y', \"q;\"\"r\")", "b"}},
      {u"a -- no; end\n;b", {"a -- no; end", "b"}},
      {u"-- lead; comment\n/* and; this */ a /* ; */ b; -- tail;", {"a /* ; */ b"}},
      {u"a 'open; quote", {"a 'open; quote"}},
      {u"SET TERM ^ ;\nCREATE PROCEDURE p AS BEGIN x; y; END^\nSET TERM ; ^\nc;",
       {"CREATE PROCEDURE p AS BEGIN x; y; END", "c"}},
      {u"set  term !! ;a;b!!c !!set term ;!!d;e", {"a;b", "c", "d", "e"}},
      {u"SET TERMS ^ ;", {"SET TERMS ^"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(Texts(TUniScript::Split(c.text)), c.statements);
  }
}

// Members are destroyed in reverse order: script_ goes before con_, which it points to, and tmp_,
// which holds the file, goes last.
class UniScriptTest : public ::testing::Test {
 public:
  void SetUp() override {
    file_ = tmp_.file("work.db");
    Data::Sqlite::TSQLiteConnection make(tmp_.ufile("work.db"));
    make.ExecScript(u"CREATE TABLE t (v TEXT)");
    con_.SetProviderName(u"SQLite");
    con_.SetDatabase(tmp_.ufile("work.db"));
    script_.SetConnection(&con_);
  }
  struct Seen {
    std::string sql;
    int64_t start, end;
    int startLine, endLine;
    bool operator==(const Seen&) const = default;
  };
  // The event passes only the text, so the positions are asked of script_ during the call. The
  // entry is stored before sql is changed, so before_ holds the script's own text and after_ the
  // text that ran.
  void Before(System::TObject* sender, UnicodeString& sql, bool& omit) {
    EXPECT_EQ(sender, &script_);
    before_.push_back({sql.ToUtf8(), script_.StartPos(), script_.EndPos(), script_.StartLine(), script_.EndLine()});
    if (sql.Pos(u"'omit'")) omit = true;
    if (sql.Pos(u"'change'")) sql = u"insert into t values ('changed')";
  }
  void After(System::TObject*, UnicodeString sql) { after_.push_back(sql.ToUtf8()); }
  void Error(System::TObject*, System::Sysutils::Exception* e, UnicodeString sql, TErrorAction& action) {
    errors_.push_back(sql.ToUtf8());
    EXPECT_TRUE(dynamic_cast<EUniError*>(e) != nullptr);
    action = action_;
  }
  void Bind() {
    script_.SetBeforeExecute(TBeforeStatementExecuteEvent(this, &UniScriptTest::Before));
    script_.SetAfterExecute(TAfterStatementExecuteEvent(this, &UniScriptTest::After));
  }
  std::string Values() { return SqliteCli(file_, "select group_concat(v, ',') from (select v from t order by rowid)"); }

  QxTest::TempDir tmp_;
  std::string file_;
  TUniConnection con_{nullptr};
  TUniScript script_{nullptr};
  std::vector<Seen> before_;
  std::vector<std::string> after_;
  std::vector<std::string> errors_;
  TErrorAction action_ = eaFail;
};

TEST_F(UniScriptTest, EventsSeeLinesOfTheTextAndMayChangeOrOmitStatements) {
  Bind();
  script_.SQL()->Add(u"insert into t values ('a');  insert into t values");
  script_.SQL()->Add(u"  ('omit');");
  script_.SQL()->Add(u"-- a comment");
  script_.SQL()->Add(u"insert into t values ('change');");
  script_.Execute();
  EXPECT_EQ(Values(), "a,changed\n");
  // Text: "...('a');  insert...\r\n  ('omit');\r\n-- a comment\r\ninsert...('change');\r\n"
  const std::vector<Seen> expected = {
      {"insert into t values ('a')", 0, 27, 0, 0},
      {"insert into t values\r\n  ('omit')", 29, 62, 0, 1},
      {"insert into t values ('change')", 78, 110, 3, 3},
  };
  EXPECT_EQ(before_.size(), expected.size());
  for (size_t i = 0; i < expected.size() && i < before_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(before_[i].sql, expected[i].sql);
    EXPECT_EQ(before_[i].start, expected[i].start);
    EXPECT_EQ(before_[i].end, expected[i].end);
    EXPECT_EQ(before_[i].startLine, expected[i].startLine);
    EXPECT_EQ(before_[i].endLine, expected[i].endLine);
  }
  // The omitted statement gets no AfterExecute, and the changed one is reported with its new text.
  const std::vector<std::string> afterExpected = {"insert into t values ('a')", "insert into t values ('changed')"};
  EXPECT_EQ(after_, afterExpected);
  // The positions index the text the script ran.
  const UnicodeString text = script_.SQL()->Text();
  // UnicodeString counts from 1, so StartPos 78 is character 79, while EndPos 110, just past the
  // terminator, is the number of the terminator itself.
  EXPECT_EQ(text.SubString(int(expected[2].start) + 1, 6), u"insert");
  EXPECT_EQ(text[int(expected[2].end)], u';');
}

TEST_F(UniScriptTest, FilePositionsAreBytesOfTheFile) {
  Bind();
  // A byte-order mark, two-, three- and four-byte characters, a byte that is no UTF-8.
  const std::string bytes =
      "\xEF\xBB\xBF"
      "insert into t values ('\xC5\x81\xC3\xB3\x64\xC5\xBA');\n"  // 3 + 34 bytes
      "insert into t values ('\xE2\x82\xAC \xF0\x9F\x98\x80');\n"  // 35 bytes
      "insert into t values ('\x80');";                             // 27 bytes
  QxTest::WriteBytes(tmp_.file("s.sql"), bytes);
  script_.ExecuteFile(tmp_.ufile("s.sql"));
  ASSERT_EQ(before_.size(), 3u);
  // The mark is skipped but counted, so the first statement starts at 3. Its 33 bytes end at 36,
  // and the line break puts the second at 37.
  const int64_t starts[] = {3, 37, 72}, ends[] = {36, 71, 99};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(before_[i].start, starts[i]);
    EXPECT_EQ(before_[i].end, ends[i]);
    EXPECT_EQ(bytes.substr(size_t(starts[i]), 6), "insert");
    EXPECT_EQ(bytes[size_t(ends[i] - 1)], ';');
    EXPECT_EQ(before_[i].startLine, int(i));
  }
  EXPECT_EQ(ends[2], int64_t(bytes.size()));
  // The lone byte 80 reads as the Windows-1252 euro sign and is stored as the same three bytes as
  // the euro before it, while the valid sequences still read as UTF-8.
  EXPECT_EQ(SqliteCli(file_, "select group_concat(v, ',') from (select v from t order by rowid)"),
            "\xC5\x81\xC3\xB3\x64\xC5\xBA,\xE2\x82\xAC \xF0\x9F\x98\x80,\xE2\x82\xAC\n");
  EXPECT_THROW(script_.ExecuteFile(tmp_.ufile("missing.sql")), EUniError);
}

// The second statement names a table that does not exist. The values show whether the third ran:
// only eaContinue gets to it, and the failed statement has no AfterExecute in any row.
TEST_F(UniScriptTest, AFailingSecondStatementGoesAsTheErrorActionSays) {
  struct Case {
    bool handler;
    TErrorAction action;
    bool raises;
    const char* values;
    std::vector<std::string> after;
  } cases[] = {
      {false, eaFail, true, "1\n", {"insert into t values ('1')"}},
      {true, eaAbort, false, "1\n", {"insert into t values ('1')"}},
      {true, eaFail, true, "1\n", {"insert into t values ('1')"}},
      {true, eaException, true, "1\n", {"insert into t values ('1')"}},
      {true, eaContinue, false, "1,3\n", {"insert into t values ('1')", "insert into t values ('3')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.action) + (c.handler ? 0 : 100));
    SqliteCli(file_, "delete from t");
    after_.clear();
    errors_.clear();
    Bind();
    script_.SetOnError(c.handler ? TOnErrorEvent(this, &UniScriptTest::Error) : TOnErrorEvent());
    action_ = c.action;
    script_.SQL()->SetText(u"insert into t values ('1');\ninsert into missing values ('2');\ninsert into t values ('3')");
    if (c.raises) {
      try {
        script_.Execute();
        ADD_FAILURE() << "no error";
      } catch (const EUniError& e) {
        EXPECT_TRUE(e.Message.Pos(u"missing")) << e.Message.ToUtf8();
      }
    } else {
      EXPECT_NO_THROW(script_.Execute());
    }
    // Closed before the file is read, so work left in an open transaction would be rolled back and
    // missing from the values.
    con_.Disconnect();
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(after_, c.after);
    EXPECT_EQ(errors_, c.handler ? std::vector<std::string>{"insert into missing values ('2')"}
                                 : std::vector<std::string>{});
  }
}

// ROLLBACK WORK undoes "b" and the retaining commit keeps "c". The test's own Rollback still
// removes "d", which shows that the last select, with COMMIT only in a literal, ended nothing.
TEST_F(UniScriptTest, CommitAndRollbackInTheScriptEndTheConnectionsTransaction) {
  con_.SetAutoCommit(false);
  script_.SQL()->SetText(
      u"insert into t values ('a');\nCOMMIT;\ninsert into t values ('b');\nROLLBACK WORK;\n"
      u"insert into t values ('c');\ncommit  work retain;\ninsert into t values ('d');\n"
      u"select 'COMMIT' from t;");
  con_.StatementLog().SetEnabled(true);
  script_.Execute();
  con_.Rollback();
  EXPECT_EQ(Values(), "a,c\n");
  std::string ends;
  for (const auto& e : con_.StatementLog().Entries()) {
    if (e.Kind == ulkCommit) ends += "commit ";
    if (e.Kind == ulkRollback) ends += "rollback ";
    if (e.Kind == ulkCommitRetaining) ends += "retain ";
  }
  EXPECT_EQ(ends, "commit rollback retain rollback ");
}

// A provider that runs CREATE DATABASE itself (an empty SQLite file) and connects as SQLite.
class CreatingProvider : public TUniProvider {
 public:
  UnicodeString Name() const override { return u"ScriptTestCreating"; }
  std::unique_ptr<TProviderConnection> Connect(const TConnectParams& params) override {
    return FindUniProvider(u"SQLite")->Connect(params);
  }
  // Returning false leaves the statement to the connection. Setting the version makes SQLite write
  // the file, and the 7 later tells that this provider made it.
  bool ExecuteWithoutConnection(const TConnectParams& params, const UnicodeString& statement) override {
    if (!statement.UpperCase().Pos(u"CREATE DATABASE")) return false;
    Data::Sqlite::TSQLiteConnection make(params.Database);
    make.ExecScript(u"PRAGMA user_version = 7");
    return true;
  }
};

// Both runs use the same script and connection. In the second, CREATE DATABASE goes to the
// provider first, and CREATE TABLE then opens the connection on the file it made.
TEST_F(UniScriptTest, CreateDatabaseOnAConnectionNotYetOpenable) {
  RegisterUniProvider(std::make_shared<CreatingProvider>());
  TUniConnection c(nullptr);
  c.SetProviderName(u"ScriptTestCreating");
  c.SetDatabase(tmp_.ufile("new.db"));
  c.StatementLog().SetEnabled(true);
  TUniScript s(nullptr);
  s.SetConnection(&c);
  s.SQL()->SetText(u"CREATE DATABASE 'new.db';\nCREATE TABLE n (a INTEGER);\nINSERT INTO n VALUES (1)");
  // Opening first fails: the database is not there yet, and nothing makes it.
  EXPECT_THROW(s.Execute(), EUniError);
  EXPECT_FALSE(std::filesystem::exists(tmp_.file("new.db")));
  s.SetNoPreconnect(true);
  s.Execute();
  EXPECT_TRUE(c.Connected());
  c.Disconnect();
  EXPECT_EQ(SqliteCli(tmp_.file("new.db"), "pragma user_version; select a from n"), "7\n1\n");
  // The first run stopped at the opening and logged nothing, so each statement stands here once,
  // even the one run without a connection.
  const std::vector<UnicodeString> expected = {u"SQL CREATE DATABASE 'new.db'", u"SQL CREATE TABLE n (a INTEGER)",
                                               u"SQL INSERT INTO n VALUES (1)"};
  EXPECT_EQ(c.StatementLog().Lines(), expected);
}

}  // namespace
