// Scripts on embedded Firebird in each test's folder, their progress seen through a
// recording sink.
#include "db/access/Udac_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/access/Udac_database.h"
#include "platform/textrepo/TextRepo.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"
#include "ui/forms/Btl_progressinfo.h"

namespace {

using QxTest::UniIds;
using System::UnicodeString;
using System::Classes::TStringList;

// Stands in for the dialog and keeps what the script run sends it. Positions and texts are
// appended rather than overwritten, so a test can compare the whole path of a run and not just its
// end. The maximum starts at -1, which tells "not set" apart from the 0 of an empty script.
class RecordingSink : public BTL::AProgressInfo {
 public:
  __int64 getMax() const override { return max; }
  void setMax(__int64 m) override { max = m; }
  __int64 getPosition() const override { return positions.empty() ? 0 : positions.back(); }
  void setPosition(__int64 p) override { positions.push_back(p); }
  void setTextLines(UnicodeString text) override { lines.push_back(text.ToUtf8()); }
  // The arguments are reduced to booleans in a fixed order: cancelRaises, showCancel, both texts
  // empty, textLines equal to "...", width 600. That first "..." goes into prepared and not into
  // lines, so lines holds only what setTextLines receives.
  void Prepare(__int64 m, bool cancelRaises, bool showCancel, const UnicodeString& c, const UnicodeString& text1,
               const UnicodeString& text2, const UnicodeString& textLines, int width) override {
    max = m;
    caption = c.ToUtf8();
    prepared = {cancelRaises, showCancel, text1.IsEmpty(), text2.IsEmpty(), textLines == u"...", width == 600};
    ++prepares;
  }
  // A zero argument keeps the maximum set earlier. The 0 expected for an empty script therefore
  // has to come from Prepare or setMax, as max would otherwise still be -1.
  void Start(__int64 m) override {
    ++starts;
    if (m != 0) max = m;
  }
  void Stop() override { ++stops; }

  __int64 max = -1;
  std::string caption;
  std::vector<bool> prepared;
  std::vector<__int64> positions;
  std::vector<std::string> lines;
  int prepares = 0, starts = 0, stops = 0;
};

// A script whose progress goes to a sink of the test.
class SinkScript : public UDAC::CScript {
 public:
  // The base is built without progress, then its protected sink pointer is set before a script can
  // run. The sink stays owned by the fixture and outlives the script objects made in the test
  // bodies.
  SinkScript(Uni::TUniConnection* c, bool deferConnect, BTL::AProgressInfo* sink) : CScript(c, deferConnect, false) {
    progressInfo_ = sink;
  }
};

// The last entry gets a line break too, so an empty log gives "" and a single entry X gives "X\n".
std::string Join(const std::vector<UnicodeString>& v) {
  std::string out;
  for (const UnicodeString& l : v) out += l.ToUtf8() + "\n";
  return out;
}

class UdacScriptTest : public ::testing::Test {
 protected:
  // The database file is made first, but the connection is only configured and not opened. Tests
  // can thus check whether a run connected, and the log is already on when it does.
  UdacScriptTest() {
    QxTest::MakeFbDatabase(tmp_.path(), "t.fdb", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("t.fdb"));
    db_.StatementLog().SetEnabled(true);
  }
  // The loaded texts are reached through TVR_IDS and not held by the fixture, so they are dropped
  // here to keep them from reaching the next test.
  ~UdacScriptTest() override { TVR_IDS::Unload(); }
  // The IDs of T as a second attachment sees them.
  std::string OtherIds() {
    // Another attachment sees only committed rows, so the returned IDs prove that the script's
    // work was committed and not merely run.
    Uni::TUniConnection other(nullptr);
    other.SetProviderName(u"InterBase");
    other.SetDatabase(tmp_.ufile("t.fdb"));
    other.Connect();
    return UniIds(other);
  }
  void WriteFile(const std::string& name, const std::string& text) { QxTest::WriteBytes(tmp_.file(name), text); }
  // The host's texts of the script captions.
  void LoadTexts() {
    std::filesystem::create_directories(tmp_.file("texts/en"));
    WriteFile("texts/en/db.ids",
              "[ids_DB]\nkIDS_SqlScript_Caption_ExecuteScript=Running the script\n"
              "kIDS_SqlScript_Caption_ExecuteScriptFile=Running the script file %s\n");
    // ASSERT_TRUE returns from the function it stands in, which is why this helper has to be void.
    ASSERT_TRUE(TVR_IDS::Load(tmp_.ufile("texts"), u"en"));
  }

  // Declared before db_ and so destroyed after it: the connection object goes before the folder
  // that holds its database file.
  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  RecordingSink sink_;
};

// ---------------------------------------------------------------------------
TEST_F(UdacScriptTest, AnEmptyScriptShowsMaximumZeroAndRunsNothing) {
  TStringList lines;
  SinkScript(&db_, false, &sink_).ExecuteScript(&lines, u"Empty");
  EXPECT_EQ(sink_.max, 0);
  EXPECT_EQ(sink_.prepares, 1);
  EXPECT_EQ(sink_.starts, 1);
  EXPECT_EQ(sink_.stops, 1);
  EXPECT_EQ(sink_.prepared, (std::vector<bool>{true, false, true, true, true, true}));
  EXPECT_TRUE(sink_.lines.empty());
  // Without deferral the connection is opened even when there is no statement to run, so the log
  // holds this one entry.
  EXPECT_EQ(Join(db_.StatementLog().Lines()), "StartTransaction\n");  // the connect's own
}

TEST_F(UdacScriptTest, OnlyAnEmptyCaptionIsReplacedByTheHostsText) {
  LoadTexts();
  struct Case {
    const char16_t* caption;
    bool file;
    const char* shown;
  } cases[] = {
      {u"Mine", false, "Mine"},
      {u"", false, "Running the script"},
      {u"Mine", true, "Mine"},
      {u"", true, "Running the script file s.sql"},
  };
  std::filesystem::create_directories(tmp_.file("dir"));
  // The script deletes the row it inserts, so the four cases can run in turn without meeting the
  // primary key. The file lies in a subfolder to show that %s receives the bare name s.sql and not
  // the path.
  QxTest::WriteBytes(tmp_.file("dir/s.sql"), "INSERT INTO T VALUES (1);\nDELETE FROM T;");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnicodeString(c.caption).ToUtf8()) + (c.file ? " file" : " text"));
    SinkScript s(&db_, false, &sink_);
    if (c.file)
      s.ExecuteScriptFile(tmp_.ufile("dir/s.sql"), c.caption);
    else
      s.ExecuteScript(u"INSERT INTO T VALUES (1);\nDELETE FROM T;", c.caption);
    EXPECT_EQ(sink_.caption, c.shown);
  }
}

TEST_F(UdacScriptTest, PositionsAreLinesOfATextAndBytesOfAFile) {
  // Lines 0..5; the second statement spans lines 2 and 3, a comment ends the script.
  const std::string text =
      "INSERT INTO T VALUES (1);\n"
      "\n"
      "INSERT INTO T\n"
      " VALUES (2);\n"
      "INSERT INTO T VALUES (3); -- three\n"
      "-- the end";
  struct Case {
    bool file;
    __int64 max;
    std::vector<__int64> positions;  // before and after each statement, then the end
    // A statement spanning two lines of a text is shown with CR LF between them, while one from a
    // file keeps the file's own LF.
    const char* lineBreak;
  } cases[] = {
      {false, 6, {0, 1, 2, 4, 4, 5, 6}, "\r\n"},
      {true, 99, {0, 25, 27, 53, 54, 79, 99}, "\n"},
  };
  // Guards the byte positions in the table. The first statement takes bytes 0 to 24, so it ends at
  // 25; two line feeds put the second at 27, which ends at 53; the third runs from 54 to 79, and
  // the closing comments fill up to 99.
  ASSERT_EQ(text.size(), 99u);
  WriteFile("s.sql", text);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? "file" : "text");
    // Both cases share one sink, which appends, so the first run's records have to go before the
    // second is compared.
    sink_.positions.clear();
    sink_.lines.clear();
    SinkScript s(&db_, false, &sink_);
    if (c.file)
      s.ExecuteScriptFile(tmp_.ufile("s.sql"), u"c");
    else
      s.ExecuteScript(UnicodeString(System::CodePage::Utf8ToUtf16(text)), u"c");
    EXPECT_EQ(sink_.max, c.max);
    EXPECT_EQ(sink_.positions, c.positions);
    const std::vector<std::string> shown = {"INSERT INTO T VALUES (1)",
                                            std::string("INSERT INTO T") + c.lineBreak + " VALUES (2)",
                                            "INSERT INTO T VALUES (3)"};
    EXPECT_EQ(sink_.lines, shown);
    EXPECT_EQ(OtherIds(), "1,2,3");
    // The next case inserts the same IDs 1 to 3 and would fail on the primary key if these rows
    // stayed.
    QxTest::UniExec(db_, u"DELETE FROM T");
  }
}

TEST_F(UdacScriptTest, ALongStatementIsShownCutWithAnEllipsis) {
  UnicodeString values;
  for (int i = 1; i <= 60; ++i) values += u", " + UnicodeString(i);
  // The length is 8 for "SELECT 0", 231 for the sixty values and 18 for the FROM clause, 257 in
  // all. The sink should get the first 200 characters plus "...", while the second statement, 26
  // characters long, is shown whole.
  const UnicodeString sql = u"SELECT 0" + values + u" FROM RDB$DATABASE";
  ASSERT_GT(sql.Length(), 200);
  SinkScript(&db_, false, &sink_).ExecuteScript(sql + u";\nSELECT 1 FROM RDB$DATABASE", u"c");
  ASSERT_EQ(sink_.lines.size(), 2u);
  EXPECT_EQ(sink_.lines[0], (sql.SubString(1, 200) + u"...").ToUtf8());
  EXPECT_EQ(sink_.lines[1], "SELECT 1 FROM RDB$DATABASE");
}

// The mask is eight asterisks for a value of any length, even an empty one, so the length does not
// show. A doubled quote belongs to the value, an unclosed value is masked to the end with no quote
// added, and the case and spacing of the keyword are kept.
TEST(UdacScriptMask, PasswordValuesBecomeAsterisks) {
  struct Case {
    const char16_t* sql;
    const char16_t* masked;
  } cases[] = {
      {u"CREATE USER bob PASSWORD 'pw1'", u"CREATE USER bob PASSWORD '********'"},
      {u"create database 'x.fdb' user 'SYSDBA' password  \"it''s\" page_size 8192",
       u"create database 'x.fdb' user 'SYSDBA' password  \"********\" page_size 8192"},
      {u"ALTER USER a PASSWORD 'it''s' FIRSTNAME 'A'", u"ALTER USER a PASSWORD '********' FIRSTNAME 'A'"},
      {u"ALTER USER a PASSWORD\n'x'; ALTER USER b Password 'yy'",
       u"ALTER USER a PASSWORD\n'********'; ALTER USER b Password '********'"},
      {u"CREATE USER c PASSWORD 'open", u"CREATE USER c PASSWORD '********"},
      {u"CREATE USER d PASSWORD ''", u"CREATE USER d PASSWORD '********'"},
      // No clause: the word alone, inside a name, or without a quoted value.
      {u"SELECT PASSWORDS 'x', MY_PASSWORD 'y' FROM T", u"SELECT PASSWORDS 'x', MY_PASSWORD 'y' FROM T"},
      {u"UPDATE T SET PASSWORD = 'z'", u"UPDATE T SET PASSWORD = 'z'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.sql).ToUtf8());
    EXPECT_EQ(UDAC::CScript::MaskPasswords(c.sql), UnicodeString(c.masked));
  }
}

TEST_F(UdacScriptTest, APasswordIsMaskedInTheProgressAndInTheError) {
  // The engine names the bad token, the password, in its message.
  const UnicodeString sql = u"CREATE USER bob PASSWORD \"s3cret\"";
  try {
    SinkScript(&db_, false, &sink_).ExecuteScript(sql, u"c");
    ADD_FAILURE() << "no error";
  } catch (const Uni::EUniError& e) {
    EXPECT_FALSE(e.Message.Pos(u"s3cret")) << e.Message.ToUtf8();
    EXPECT_TRUE(e.Message.Pos(u"\"********\"")) << e.Message.ToUtf8();
    // The wrapped engine error carries a message of its own, which has to be masked as well; the
    // pointer is asserted because the next line dereferences it.
    ASSERT_TRUE(UDAC::ToIBCError(e));
    EXPECT_FALSE(UDAC::ToIBCError(e)->Message.Pos(u"s3cret"));
    EXPECT_FALSE(std::string(e.what()).find("s3cret") != std::string::npos);
  }
  EXPECT_EQ(sink_.lines, std::vector<std::string>{"CREATE USER bob PASSWORD \"********\""});
  // The sink is stopped once although the run ended in an exception, so no dialog would be left
  // open.
  EXPECT_EQ(sink_.stops, 1);
}

TEST_F(UdacScriptTest, AFailingSecondStatementStopsTheScriptAfterTheFirstRan) {
  TStringList lines;
  lines.Add(u"INSERT INTO T VALUES (1);");
  lines.Add(u"INSERT INTO MISSING VALUES (2);");
  lines.Add(u"INSERT INTO T VALUES (3);");
  try {
    SinkScript(&db_, false, &sink_).ExecuteScript(&lines, u"c");
    ADD_FAILURE() << "no error";
  } catch (const Uni::EUniError& e) {
    EXPECT_TRUE(e.Message.Pos(u"MISSING")) << e.Message.ToUtf8();
  }
  // The first statement's row is committed and the third was not reached.
  EXPECT_EQ(OtherIds(), "1");
  // Before and after the first, before the second; the end is not reached.
  EXPECT_EQ(sink_.positions, (std::vector<__int64>{0, 1, 1}));
  EXPECT_EQ(sink_.max, 3);
  EXPECT_EQ(sink_.stops, 1);
  EXPECT_TRUE(db_.Connected());
}

TEST_F(UdacScriptTest, AMissingFileRaisesAndRunsNothing) {
  EXPECT_THROW(SinkScript(&db_, false, &sink_).ExecuteScriptFile(tmp_.ufile("missing.sql"), u"c"),
               System::Sysutils::Exception);
  // Zero starts, an empty log and a closed connection together show that the file is opened before
  // the progress begins and before the connection is made.
  EXPECT_EQ(sink_.starts, 0);
  EXPECT_TRUE(db_.StatementLog().Lines().empty());
  EXPECT_FALSE(db_.Connected());
}

// The script creates the database its connection names; the connection is closed again
// afterwards, so that the engine lets go of the file, and the work is committed (with
// AutoCommit off too, where the table would be gone otherwise).
TEST_F(UdacScriptTest, AScriptCreatesTheDatabaseOfAClosedConnection) {
  struct Case {
    bool autoCommit;
    const char16_t* work;
    const char* query;
    const char* shown;
    // Text that must not occur in the query's output; null skips the check. In the third case 5
    // was committed by the script and 6 rolled back.
    const char* absent;
  } cases[] = {
      {true, u"CREATE TABLE N (A INTEGER);\nINSERT INTO N VALUES (7);", "SELECT A FROM N;", "7", nullptr},
      {false, u"CREATE TABLE N (A INTEGER);", "SELECT COUNT(*) FROM N;", "0", nullptr},
      // The script's own COMMIT makes its table usable; its ROLLBACK undoes what followed.
      {false,
       u"CREATE TABLE N (A INTEGER);\nCOMMIT;\nINSERT INTO N VALUES (5);\ncommit work;\n"
       u"INSERT INTO N VALUES (6);\nROLLBACK;",
       "SELECT A FROM N;", "5", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoCommit);
    // The loop variable refers into the array, so the difference is the case's index: new0.fdb,
    // new1.fdb, new2.fdb. Each case needs a file that does not exist yet, as CREATE DATABASE fails
    // on an existing one.
    const std::string file = tmp_.file("new" + std::to_string(&c - cases) + ".fdb");
    const UnicodeString ufile(System::CodePage::Utf8ToUtf16(file));
    TUDAC_Database db(nullptr);
    db.SetProviderName(u"InterBase");
    db.SetDatabase(ufile);
    db.SetAutoCommit(c.autoCommit);
    const UnicodeString script = u"CREATE DATABASE '" + ufile + u"' DEFAULT CHARACTER SET UTF8;\n" + c.work;
    // Opening first fails: there is no database yet.
    EXPECT_THROW(UDAC::CScript(&db, false, false).ExecuteScript(script, u"c"), Uni::EUniError);
    // The failed attempt must leave no file behind, or the deferred run of the same script below
    // could not create it.
    EXPECT_FALSE(std::filesystem::exists(file));
    UDAC::CScript(&db, true, false).ExecuteScript(script, u"c");
    EXPECT_FALSE(db.Connected());
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string out = QxTest::IsqlEmbedded(file, c.query);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    if (c.absent) {
      EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
    }
    // The expected digit could also turn up in an error text, so the output must be free of
    // failures too.
    EXPECT_EQ(out.find("Statement failed"), std::string::npos) << out;
  }
}

TEST_F(UdacScriptTest, AConnectionOpenBeforeADeferredRunStaysOpen) {
  db_.Connect();
  // The statement has no closing semicolon and still has to run as the last one.
  UDAC::CScript(&db_, true, false).ExecuteScript(u"INSERT INTO T VALUES (4)", u"c");
  EXPECT_TRUE(db_.Connected());
  EXPECT_EQ(OtherIds(), "4");
}

TEST_F(UdacScriptTest, TheDatabasesEntryPointsRunTheirScriptsWithTheDialog) {
  WriteFile("s.sql", "INSERT INTO T VALUES (3);");
  TStringList lines;
  lines.Add(u"INSERT INTO T VALUES (1);");
  db_.ExecuteScript(&lines, false, true, u"Lines");
  // The dialog is shared and keeps its last caption and numbers after a run, so it can be
  // inspected once the script is over. The same trait lets the run without progress be checked:
  // the caption stays "Lines".
  BTL::AProgressInfo* dialog = BTL::AProgressInfo::Get(true);
  EXPECT_EQ(dialog->getCaption(), u"Lines");
  EXPECT_EQ(dialog->getMax(), 1);
  EXPECT_EQ(dialog->getPosition(), 1);
  db_.ExecuteScript(u"INSERT INTO T VALUES (2);", false, false, u"Text");
  EXPECT_EQ(dialog->getCaption(), u"Lines");  // no progress asked for
  db_.ExecuteScriptFile(tmp_.ufile("s.sql"), false, true, u"File");
  EXPECT_EQ(dialog->getCaption(), u"File");
  // A file is measured in bytes, here the 25 of its one statement, whereas the list above counted
  // as 1 line.
  EXPECT_EQ(dialog->getMax(), 25);
  EXPECT_EQ(dialog->getPosition(), 25);
  EXPECT_EQ(OtherIds(), "1,2,3");
  // ID 1 is already in the table, so the primary key makes the statement fail and the error must
  // pass through the entry point.
  EXPECT_THROW(db_.ExecuteScript(u"INSERT INTO T VALUES (1);", false, true, u"Again"), Uni::EUniError);
  EXPECT_THROW(db_.ExecuteScriptFile(tmp_.ufile("none.sql"), false, false, u""), System::Sysutils::Exception);
}

}  // namespace
