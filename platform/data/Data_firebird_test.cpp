/*
 * Runs the Firebird client and the "InterBase" provider against real databases, first with the
 * embedded engine, then with a server over TCP. The fixtures give each test its own folder, and
 * small helpers prepare, run and read statements through TFbStatement. Several tests close their
 * connections and read the database again with isql, so a mistake made alike in writing and
 * reading still shows. The provider tests go through TUniConnection and TUniQuery and also check
 * that errors keep the client's number and inner error. For concurrent writers the program starts
 * itself again with a test filter and hands over the connection data in environment variables.
 */
#include "platform/data/Data_firebird.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_strutils.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestChild.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Firebird;
using System::UnicodeString;
using System::Variant;

UnicodeString U(const std::string& utf8) { return UnicodeString(System::CodePage::Utf8ToUtf16(utf8)); }

// Each test's engine files (lock table, sort files) and databases in its own folder.
class FbTest : public ::testing::Test {
 protected:
  // Done in the constructor because FbUniTest::SetUp already creates a database. The last argument
  // overwrites the folder an earlier test in the same process has set.
  FbTest() {
    setenv("FIREBIRD_LOCK", tmp_.path().c_str(), 1);
    setenv("FIREBIRD_TMP", tmp_.path().c_str(), 1);
  }
  // Server and Port stay unset, so these parameters select the embedded engine.
  TFbConnectParams Params(const std::string& name, TFbCharset charset = TFbCharset::Utf8) const {
    TFbConnectParams p;
    p.Database = tmp_.ufile(name);
    p.Charset = charset;
    return p;
  }
  std::string File(const std::string& name) const { return tmp_.file(name); }
  QxTest::TempDir tmp_;
};

// Reads to the end and copies the values out before the statement goes. Outside a transaction the
// statement's own one ends with it, so the next call sees what others have committed since.
std::vector<std::vector<Variant>> Rows(TFbConnection& c, const UnicodeString& sql, const std::vector<Variant>& p = {}) {
  TFbStatement s(c, sql);
  s.Execute(p);
  std::vector<std::vector<Variant>> rows;
  while (s.Fetch()) {
    std::vector<Variant> row;
    for (int i = 0; i < s.ColumnCount(); ++i) row.push_back(s.Value(i));
    rows.push_back(row);
  }
  return rows;
}

int Exec(TFbConnection& c, const UnicodeString& sql, const std::vector<Variant>& p = {}) {
  TFbStatement s(c, sql);
  s.Execute(p);
  return s.RowsAffected();
}

System::TBytes Bytes(const std::string& s) {
  return System::TBytes(reinterpret_cast<const System::Byte*>(s.data()), int(s.size()));
}

std::string BytesText(const Variant& v) {
  System::TBytes b = System::Variants::VarToBytes(v);
  // An empty array has no first element whose address could be taken.
  return b.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(&b[0]), size_t(b.Length()));
}

// ---------------------------------------------------------------------------
struct CharsetCase {
  TFbCharset charset;
  const char* name;
  // It has to fit VARCHAR(40) as a whole, and its first five characters go into the CHAR(12)
  // column.
  const char* text;  // within the set
};

class FbTypes : public FbTest, public ::testing::WithParamInterface<CharsetCase> {};

// The first row carries values at the edge of each type, the second empty values and nulls. Both
// are read back through the client, and the first then once more by isql from the closed file.
TEST_P(FbTypes, EveryTypeComesBackAsItWentInAndIsqlReadsTheSame) {
  const CharsetCase& cs = GetParam();
  auto c = TFbConnection::Create(Params("types.fdb", cs.charset));
  c->ExecuteImmediate(
      u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, B BIGINT, D DOUBLE PRECISION, "
      u"N4 NUMERIC(18,4), N2 NUMERIC(9,2), N6 DECIMAL(18,6), C CHAR(12), V VARCHAR(40), TB BLOB SUB_TYPE TEXT, "
      u"BB BLOB SUB_TYPE BINARY, DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, OC CHAR(3) CHARACTER SET OCTETS)");
  const UnicodeString text = U(cs.text);
  // Far more than one blob segment can hold, since a segment's length has 16 bits, so the blob has
  // to be written and read in pieces; the odd 17 bytes leave a short last one. As 7 is odd, the
  // pattern goes through all 256 byte values, zero included.
  std::string bigBinary(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bigBinary.size(); ++i) bigBinary[i] = char(i * 7 % 256);
  UnicodeString bigText;
  while (bigText.Length() < 3 * 1024 * 1024) bigText += text + u"\n";
  // Six decimals are more than a Currency's four, so this value goes in as a DECIMAL and must come
  // back as one.
  System::DECIMAL dec;
  dec.scale = 6;
  dec.sign = System::DECIMAL_NEG;
  dec.Lo64 = 123456789012;  // -123456.789012
  const System::TDateTime date = System::Sysutils::EncodeDate(2024, 2, 29);
  const System::TDateTime time = System::Sysutils::EncodeTime(13, 45, 7, 250);
  // A day before TDateTime's zero, 1899-12-30. Such values are negative while their time of day
  // still counts forward: 06:30 on this day is about -1.2708, not -0.73.
  const System::TDateTime stamp = System::Dateutils::EncodeDateTime(1899, 12, 29, 6, 30, 0, 5);
  const std::string insert = "INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // -9007199254740993 is one past 2 to the 53rd, which a double cannot hold, so a detour through
  // floating point would show. FromVal takes ten-thousandths: 12345600 is 1234.56, and the value
  // before it fills the 64 bits of NUMERIC(18,4).
  EXPECT_EQ(1, Exec(*c, U(insert),
                    {Variant(1), Variant(short(-32768)), Variant(2147483647), Variant(-9007199254740993LL),
                     Variant(0.1), Variant(System::Currency::FromVal(-9223372036854775807LL)),
                     Variant(System::Currency::FromVal(12345600)), Variant(dec), Variant(text.SubString(1, 5)),
                     Variant(text), Variant(bigText), Variant(Bytes(bigBinary)), Variant(date), Variant(time),
                     Variant(stamp), Variant(true), Variant(Bytes(std::string("a\0b", 3)))}));
  // Empty blobs and texts stay empty, not null; nulls stay null.
  std::vector<Variant> second{Variant(2)};
  // ID and sixteen nulls make the seventeen values. By position, 9 is V, 10 the text blob, 11 the
  // binary blob and 15 the Boolean.
  for (int i = 0; i < 16; ++i) second.push_back(Variant::Null());
  second[9] = Variant(UnicodeString());
  second[10] = Variant(UnicodeString());
  second[11] = Variant(System::TBytes());
  second[15] = Variant(false);
  EXPECT_EQ(1, Exec(*c, U(insert), second));

  auto rows = Rows(*c, u"SELECT * FROM T ORDER BY ID");
  ASSERT_EQ(2u, rows.size());
  const auto& r = rows[0];
  // Even a SMALLINT arrives as Int64; the client has one Variant type for all integer columns.
  EXPECT_EQ(System::varInt64, r[1].VType());
  EXPECT_EQ(-32768, r[1].ToIntegerOf(System::varInt64));
  EXPECT_EQ(2147483647, r[2].ToIntegerOf(System::varInt64));
  EXPECT_EQ(-9007199254740993LL, r[3].ToIntegerOf(System::varInt64));
  EXPECT_EQ(System::varDouble, r[4].VType());
  // Compared without a tolerance: a trip through decimal text with too few digits would fail here.
  EXPECT_EQ(0.1, r[4].ToDouble());
  EXPECT_EQ(System::varCurrency, r[5].VType());
  EXPECT_EQ(-9223372036854775807LL, r[5].ToCurrency().Val);
  EXPECT_EQ(System::varCurrency, r[6].VType());
  EXPECT_EQ(12345600, r[6].ToCurrency().Val);
  EXPECT_EQ(System::varDecimal, r[7].VType());
  // Compared as decimal text, so no rounding to a double can hide a wrong digit.
  EXPECT_EQ(u"-123456.789012", Data::Db::BcdToStr(Data::Db::StrToBcd(System::Variants::VarToStr(r[7]))));
  EXPECT_EQ(text.SubString(1, 5), r[8].ToUnicodeString());  // CHAR's padding trimmed
  EXPECT_EQ(text, r[9].ToUnicodeString());
  EXPECT_EQ(bigText, r[10].ToUnicodeString());
  EXPECT_EQ(bigBinary, BytesText(r[11]));
  EXPECT_EQ(System::varDate, r[12].VType());
  EXPECT_EQ(date.Val, r[12].ToDateTime().Val);
  // The server keeps times in ten-thousandths of a second, about 1.16e-9 of a day. The tolerance
  // of 1e-9 is just below that, so an error of a single unit already fails.
  EXPECT_NEAR(time.Val, r[13].ToDateTime().Val, 1e-9);
  EXPECT_NEAR(stamp.Val, r[14].ToDateTime().Val, 1e-9);
  EXPECT_EQ(System::varBoolean, r[15].VType());
  EXPECT_TRUE(r[15].ToBool());
  // The length 3 has to be given, as the zero byte in the middle would end a plain C string.
  EXPECT_EQ(std::string("a\0b", 3), BytesText(r[16]));
  const auto& e = rows[1];
  EXPECT_TRUE(e[1].IsNull());
  EXPECT_TRUE(e[7].IsNull());
  EXPECT_TRUE(e[14].IsNull());
  EXPECT_EQ(u"", e[9].ToUnicodeString());
  EXPECT_FALSE(e[10].IsNull());
  EXPECT_EQ(u"", e[10].ToUnicodeString());
  EXPECT_FALSE(e[11].IsNull());
  EXPECT_EQ("", BytesText(e[11]));
  EXPECT_FALSE(e[15].ToBool());

  // A parameter compared with each kind finds the row.
  EXPECT_EQ(1u, Rows(*c, u"SELECT ID FROM T WHERE V = ? AND DT = ? AND TS = ? AND N4 = ? AND BO = ?",
                     {Variant(text), Variant(date), Variant(stamp), r[5], Variant(true)})
                    .size());
  // Detached first, so isql opens a file that this process no longer uses.
  c.reset();

  // isql-fb reads in UTF8 what was written in the connection's set.
  std::string out = QxTest::IsqlEmbedded(
      File("types.fdb"),
      "SET LIST ON; SELECT S, B, N4, N2, N6, V, CHAR_LENGTH(TB) AS TBL, OCTET_LENGTH(BB) AS BBL, DT, TM, TS, BO, "
      "OCTET_LENGTH(TB) AS ETB FROM T WHERE ID = 1;");
  EXPECT_NE(std::string::npos, out.find("-9007199254740993")) << out;
  EXPECT_NE(std::string::npos, out.find("-922337203685477.5807")) << out;
  EXPECT_NE(std::string::npos, out.find("1234.56")) << out;
  EXPECT_NE(std::string::npos, out.find("-123456.789012")) << out;
  EXPECT_NE(std::string::npos, out.find(cs.text)) << out;
  // CHAR_LENGTH counts characters and Length counts UTF-16 units. They agree only because the
  // sample texts have no character that needs a surrogate pair; keep that in mind when changing
  // them.
  EXPECT_NE(std::string::npos, out.find(std::to_string(bigText.Length()))) << out;
  EXPECT_NE(std::string::npos, out.find(std::to_string(bigBinary.size()))) << out;
  EXPECT_NE(std::string::npos, out.find("2024-02-29")) << out;
  // isql prints four decimals of a second: 250 ms shows as .2500, and the 5 ms below as .0050.
  EXPECT_NE(std::string::npos, out.find("13:45:07.2500")) << out;
  EXPECT_NE(std::string::npos, out.find("1899-12-29 06:30:00.0050")) << out;
  EXPECT_NE(std::string::npos, out.find("<true>")) << out;
}

// Every character of the Latin1 text exists in ISO8859_1, or binding it would raise. The lambda
// puts the case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Charsets, FbTypes,
                         ::testing::Values(CharsetCase{TFbCharset::Utf8, "Utf8", "Grüße Ωμέγα ✓ 日本"},
                                           CharsetCase{TFbCharset::Latin1, "Latin1", "Grüße Ænd ½ çà"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FbTest, ALatin1ConnectionRefusesACharacterOutsideItsSet) {
  auto c = TFbConnection::Create(Params("l1.fdb", TFbCharset::Latin1));
  c->ExecuteImmediate(u"CREATE TABLE T (V VARCHAR(10))");
  EXPECT_THROW(Exec(*c, u"INSERT INTO T VALUES (?)", {Variant(U("Ω"))}), Data::Db::EDatabaseError);
  // The character must be refused, not replaced by another one, so no row may have arrived.
  EXPECT_TRUE(Rows(*c, u"SELECT * FROM T").empty());
}

// ---------------------------------------------------------------------------
TEST_F(FbTest, FailuresCarryTheFirstStatusCodeAndTheSqlCode) {
  auto c = TFbConnection::Create(Params("err.fdb"));
  c->ExecuteImmediate(u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)");
  Exec(*c, u"INSERT INTO T VALUES (1)");
  // A misspelt keyword and a missing table both report 335544569; only the SQL code tells them
  // apart, -104 and -204. That is why each case checks both numbers.
  struct Case {
    const char16_t* sql;
    int number, sqlCode;
    const char* inMessage;
  } cases[] = {
      {u"INSERT INTO T VALUES (1)", 335544665, -803, "PRIMARY"},
      {u"SELEC 1 FROM RDB$DATABASE", 335544569, -104, "Token unknown"},
      {u"SELECT * FROM NO_SUCH_TABLE", 335544569, -204, "NO_SUCH_TABLE"},
      {u"INSERT INTO T VALUES (NULL)", 335544347, -625, "ID"},
  };
  for (const Case& k : cases) {
    try {
      // Preparing stands inside the try as well: a syntax error or an unknown table is already
      // reported there, a violated key only by Execute.
      TFbStatement s(*c, k.sql);
      s.Execute();
      ADD_FAILURE() << UnicodeString(k.sql).ToUtf8();
    } catch (const EIBCError& e) {
      EXPECT_EQ(k.number, e.ErrorNumber()) << UnicodeString(k.sql).ToUtf8() << ": " << e.Message.ToUtf8();
      EXPECT_EQ(k.sqlCode, e.SQLErrorCode()) << UnicodeString(k.sql).ToUtf8();
      EXPECT_NE(std::string::npos, e.Message.ToUtf8().find(k.inMessage)) << e.Message.ToUtf8();
    }
  }
  // The failures left nothing behind and the connection works on.
  EXPECT_EQ(1u, Rows(*c, u"SELECT * FROM T").size());
  EXPECT_FALSE(c->InTransaction());
}

TEST_F(FbTest, AFileThatIsNoDatabaseAndAMissingFileAreRefused) {
  QxTest::WriteBytes(File("text.fdb"), std::string(20000, 'x'));
  struct Case {
    const char* file;
    int number;
  } cases[] = {{"text.fdb", 335544323}, {"missing.fdb", 335544344}};
  for (const Case& k : cases) {
    try {
      TFbConnection c(Params(k.file));
      ADD_FAILURE() << k.file;
    } catch (const EIBCError& e) {
      EXPECT_EQ(k.number, e.ErrorNumber()) << k.file << ": " << e.Message.ToUtf8();
    }
  }
  // A failed attach must neither create the missing file nor change the one that is no database.
  EXPECT_FALSE(std::filesystem::exists(File("missing.fdb")));
  EXPECT_EQ(std::string(20000, 'x'), QxTest::ReadBytes(File("text.fdb")));
}

TEST_F(FbTest, TheFaultHookFailsTheNextConnectsWithTheGivenNumbers) {
  // The database is made and released before the hook is set, so creating it uses up none of the
  // numbers and the last connect below has something to open.
  TFbConnection::Create(Params("hook.fdb")).reset();
  FailNextConnects({335544721, 335544472});
  // The numbers are used up in the order given, one for each connect; the third connect then works
  // as usual.
  for (int expected : {335544721, 335544472}) {
    try {
      TFbConnection c(Params("hook.fdb"));
      ADD_FAILURE() << expected;
    } catch (const EIBCError& e) {
      EXPECT_EQ(expected, e.ErrorNumber());
      EXPECT_NE(0, e.SQLErrorCode());
      EXPECT_FALSE(e.Message.IsEmpty());
    }
  }
  EXPECT_NO_THROW(TFbConnection c(Params("hook.fdb")));
  EXPECT_NE(std::string::npos, ErrorForNumber(335544721).Message.ToUtf8().find("network")) << ErrorForNumber(335544721).Message.ToUtf8();
}

// ---------------------------------------------------------------------------
TEST_F(FbTest, TransactionsRetainingEndsAndSavepointsAsASecondConnectionSeesThem) {
  auto a = TFbConnection::Create(Params("tr.fdb"));
  a->ExecuteImmediate(u"CREATE TABLE T (ID INTEGER)");
  auto b = std::make_unique<TFbConnection>(Params("tr.fdb"));
  // Each call reads in a fresh transaction of b's, so it shows exactly what a has committed by
  // then.
  auto seen = [&b]() {
    std::vector<int64_t> ids;
    for (auto& r : Rows(*b, u"SELECT ID FROM T ORDER BY ID")) ids.push_back(r[0].ToIntegerOf(System::varInt64));
    return ids;
  };
  using V = std::vector<int64_t>;
  Exec(*a, u"INSERT INTO T VALUES (1)");  // outside a transaction: committed at once
  EXPECT_EQ(V({1}), seen());
  a->StartTransaction();
  EXPECT_THROW(a->StartTransaction(), Data::Db::EDatabaseError);
  Exec(*a, u"INSERT INTO T VALUES (2)");
  EXPECT_EQ(V({1}), seen());
  // Row 2 becomes visible to b although a's transaction goes on; the rows after it are pending
  // again.
  a->Commit(true);
  EXPECT_TRUE(a->InTransaction());
  EXPECT_EQ(V({1, 2}), seen());
  Exec(*a, u"INSERT INTO T VALUES (3)");
  // The space makes this name invalid unless it is quoted.
  a->SetSavepoint(u"S 1");
  Exec(*a, u"INSERT INTO T VALUES (4)");
  a->SetSavepoint(u"S2");
  Exec(*a, u"INSERT INTO T VALUES (5)");
  // Releasing S2 does not make row 5 permanent, it only joins the work since "S 1". Rolling back
  // to "S 1" therefore removes both 4 and 5, and 3 stays pending.
  a->ReleaseSavepoint(u"S2");
  a->RollbackToSavepoint(u"S 1");
  Exec(*a, u"INSERT INTO T VALUES (6)");
  EXPECT_EQ(V({1, 2}), seen());
  // Goes back to the retaining commit above, not to StartTransaction, so row 2 survives.
  a->Rollback(true);  // 3 and 6 go
  EXPECT_TRUE(a->InTransaction());
  Exec(*a, u"INSERT INTO T VALUES (7)");
  a->Commit();
  EXPECT_FALSE(a->InTransaction());
  EXPECT_EQ(V({1, 2, 7}), seen());
  a->StartTransaction();
  Exec(*a, u"INSERT INTO T VALUES (8)");
  a->Rollback();
  EXPECT_EQ(V({1, 2, 7}), seen());
  // The transaction has ended, and a savepoint needs a running one.
  EXPECT_THROW(a->SetSavepoint(u"S3"), Data::Db::EDatabaseError);

  // A write outside a transaction while a cursor reads is committed at once all the same.
  TFbStatement cursor(*a, u"SELECT ID FROM T ORDER BY ID");
  cursor.Execute();
  ASSERT_TRUE(cursor.Fetch());
  // The open cursor and this insert share the transaction the cursor started. It is committed
  // retaining, which shows the row to b and leaves the cursor usable.
  Exec(*a, u"INSERT INTO T VALUES (9)");
  EXPECT_EQ(V({1, 2, 7, 9}), seen());
  int more = 0;
  while (cursor.Fetch()) ++more;
  // Rows 2 and 7 must still come after the first fetch. Whether the cursor also sees 9 is left
  // open, hence "at least".
  EXPECT_GE(more, 2);
  cursor.Close();
  // The cursor object is still alive here; the connection detaches it when it closes, so its later
  // destruction is harmless.
  a.reset();
  b.reset();
  std::string out = QxTest::IsqlEmbedded(File("tr.fdb"), "SET LIST ON; SELECT LIST(ID) AS IDS FROM (SELECT ID FROM T ORDER BY ID);");
  EXPECT_NE(std::string::npos, out.find("1,2,7,9")) << out;
}

TEST_F(FbTest, GeneratorsExecuteBlockAndReturning) {
  auto c = TFbConnection::Create(Params("gen.fdb"));
  c->ExecuteImmediate(u"CREATE SEQUENCE G");
  c->ExecuteImmediate(u"CREATE TABLE T (ID INTEGER, NAME VARCHAR(20))");
  EXPECT_EQ(1, Rows(*c, u"SELECT NEXT VALUE FOR G FROM RDB$DATABASE")[0][0].ToIntegerOf(System::varInt64));
  // The sequence stood at 1, and adding 10 gives 11. The CAST gives the parameter a type the
  // server can describe.
  EXPECT_EQ(11, Rows(*c, u"SELECT GEN_ID(G, CAST(? AS INTEGER)) FROM RDB$DATABASE", {Variant(10)})[0][0].ToIntegerOf(System::varInt64));
  // A block with parameters and no result.
  TFbStatement fill(*c,
                    u"EXECUTE BLOCK (N INTEGER = ?, NAME VARCHAR(20) = ?) AS DECLARE I INTEGER = 0; BEGIN "
                    u"WHILE (I < N) DO BEGIN INSERT INTO T VALUES (GEN_ID(G, 1), :NAME); I = I + 1; END END");
  // Only the two question marks count; :NAME inside the block is a variable of the block itself.
  EXPECT_EQ(2, fill.ParamCount());
  fill.Execute({Variant(3), Variant(U("ä"))});
  // A selectable block.
  auto rows = Rows(*c, u"EXECUTE BLOCK RETURNS (ID INTEGER, NAME VARCHAR(20)) AS BEGIN "
                       u"FOR SELECT ID, NAME FROM T ORDER BY ID INTO :ID, :NAME DO SUSPEND; END");
  ASSERT_EQ(3u, rows.size());
  // The sequence goes on from 11: the block's three rows got 12, 13 and 14, and the insert below
  // takes 15.
  EXPECT_EQ(12, rows[0][0].ToIntegerOf(System::varInt64));
  EXPECT_EQ(U("ä"), rows[2][1].ToUnicodeString());
  // RETURNING gives its one row.
  auto ret = Rows(*c, u"INSERT INTO T VALUES (NEXT VALUE FOR G, 'x') RETURNING ID");
  // The single row of RETURNING goes through the same Fetch loop as a cursor's rows and must be
  // given once only.
  ASSERT_EQ(1u, ret.size());
  EXPECT_EQ(15, ret[0][0].ToIntegerOf(System::varInt64));
}

TEST_F(FbTest, ScriptStatementsRunWithoutAConnection) {
  TFbConnectParams p = Params("made.fdb");
  // The database does not exist yet: this statement changes only the Dialect in p.
  EXPECT_TRUE(ExecuteWithoutConnection(p, u"SET SQL DIALECT 1"));
  EXPECT_EQ(1, p.Dialect);
  EXPECT_THROW(ExecuteWithoutConnection(p, u"SET SQL DIALECT 7"), Data::Db::EDatabaseError);
  EXPECT_TRUE(ExecuteWithoutConnection(p, u"SET SQL DIALECT 3;"));
  EXPECT_EQ(3, p.Dialect);
  // False means that the statement needs a connection; nothing has been run.
  EXPECT_FALSE(ExecuteWithoutConnection(p, u"CREATE TABLE T (A INTEGER)"));
  // The text names no user, so user and password come from p, while the file name comes from the
  // literal.
  EXPECT_TRUE(ExecuteWithoutConnection(
      p, u"CREATE DATABASE '" + p.Database + u"' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;"));
  ASSERT_TRUE(std::filesystem::exists(File("made.fdb")));
  std::string out = QxTest::IsqlEmbedded(File("made.fdb"),
                                         "SET LIST ON; SELECT MON$SQL_DIALECT AS D, MON$PAGE_SIZE AS PS FROM MON$DATABASE; "
                                         "SELECT TRIM(RDB$CHARACTER_SET_NAME) AS CS FROM RDB$DATABASE;");
  EXPECT_NE(std::string::npos, out.find("8192")) << out;
  EXPECT_NE(std::string::npos, out.find("UTF8")) << out;
  // A failing create (the file exists) says so.
  EXPECT_THROW(ExecuteWithoutConnection(p, u"CREATE DATABASE '" + p.Database + u"'"), EIBCError);
  // The statement names no file, so p.Database decides which database is dropped.
  EXPECT_TRUE(ExecuteWithoutConnection(p, u"DROP DATABASE"));
  EXPECT_FALSE(std::filesystem::exists(File("made.fdb")));
}

TEST_F(FbTest, ACreatedFileNameWithAQuoteIsTheLiteralsText) {
  TFbConnectParams p = Params("it's.fdb");
  // SQL writes a quote inside a literal twice, so it's.fdb stands as 'it''s.fdb' in the statement
  // and has to be turned back for the file name.
  const UnicodeString literal =
      u"'" + System::Sysutils::StringReplace(p.Database, u"'", u"''", System::Sysutils::rfReplaceAll) + u"'";
  EXPECT_TRUE(ExecuteWithoutConnection(p, u"CREATE DATABASE " + literal));
  EXPECT_TRUE(std::filesystem::exists(File("it's.fdb")));
  // A file of this name would mean that the doubled quote was taken over literally.
  EXPECT_FALSE(std::filesystem::exists(File("it''s.fdb")));
  EXPECT_TRUE(ExecuteWithoutConnection(p, u"DROP DATABASE"));
  EXPECT_FALSE(std::filesystem::exists(File("it's.fdb")));
}

TEST_F(FbTest, AStatementOutlivingItsConnectionRaisesInsteadOfUsingIt) {
  auto c = TFbConnection::Create(Params("gone.fdb"));
  auto s = std::make_unique<TFbStatement>(*c, u"SELECT 1 FROM RDB$DATABASE");
  // The statement holds only a plain pointer to the connection, so the connection has to detach
  // its statements as it goes.
  c.reset();
  EXPECT_THROW(s->Execute(), Data::Db::EDatabaseError);
  // Freeing the statement must work as well, without touching the connection that is gone.
  s.reset();
}

// ---------------------------------------------------------------------------
// The "InterBase" provider under the Uni components.
class FbUniTest : public FbTest {
 protected:
  // The connection ends with this method, so the tests open the finished database anew through the
  // provider.
  void SetUp() override {
    auto c = TFbConnection::Create(Params("uni.fdb"));
    c->ExecuteImmediate(
        u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), AMOUNT NUMERIC(18,2), "
        u"RATE DECIMAL(18,6), NOTE BLOB SUB_TYPE TEXT, DUE DATE, OK BOOLEAN, CODE CHAR(4), BIN BLOB SUB_TYPE BINARY, "
        u"AT_TIME TIME)");
  }
  // Sets the options without connecting; the provider judges them only when Connect is called.
  void Setup(Uni::TUniConnection& c, const std::vector<std::pair<const char16_t*, const char16_t*>>& options = {}) {
    c.SetProviderName(u"InterBase");
    c.SetDatabase(tmp_.ufile("uni.fdb"));
    for (const auto& [n, v] : options) c.SpecificOptions()->SetValues(n, v);
  }
};

TEST_F(FbUniTest, QueriesWithParametersReadAndWriteThroughTheProvider) {
  Uni::TUniConnection c(nullptr);
  Setup(c, {{u"UseUnicode", u"True"}});
  c.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->Add(u"INSERT INTO T (ID, NAME, AMOUNT, RATE, NOTE, DUE, OK, CODE, BIN, AT_TIME) VALUES "
             u"(:ID, :NAME, :AMOUNT, :RATE, :NOTE, :DUE, :OK, :CODE, :BIN, :AT_TIME)");
  const UnicodeString name = U("Zürich ✓");
  q.ParamByName(u"ID")->SetValue(Variant(7));
  q.ParamByName(u"NAME")->SetValue(Variant(name));
  q.ParamByName(u"AMOUNT")->SetValue(Variant(System::Currency::FromVal(12345678)));  // 1234.5678 -> 1234.57
  q.ParamByName(u"RATE")->SetValue(Variant(Data::Db::StrToBcd(u"0.000125")));
  q.ParamByName(u"NOTE")->SetValue(Variant(U("line 1\nline 2 ä")));
  q.ParamByName(u"DUE")->SetValue(Variant(System::Sysutils::EncodeDate(2023, 12, 31)));
  q.ParamByName(u"OK")->SetValue(Variant(true));
  q.ParamByName(u"CODE")->SetValue(Variant(U("ÄB")));
  // The first byte is zero, so the value survives only if its length is carried along with it.
  q.ParamByName(u"BIN")->SetValue(Variant(Bytes(std::string("\x00\xff\x10", 3))));
  q.ParamByName(u"AT_TIME")->SetValue(Variant(System::Sysutils::EncodeTime(23, 59, 58, 999)));
  q.Execute();
  EXPECT_EQ(1, q.RowsAffected());

  Uni::TUniQuery r(nullptr);
  r.SetConnection(&c);
  r.SQL()->Add(u"SELECT * FROM T WHERE ID = :ID");
  r.ParamByName(u"ID")->SetValue(Variant(7));
  r.Open();
  ASSERT_EQ(1, r.RecordCount());
  EXPECT_EQ(name, r.FieldByName(u"NAME")->AsString());
  // AMOUNT keeps two decimals, so 1234.5678 was rounded to 1234.57, which is 12345700 in
  // ten-thousandths.
  EXPECT_EQ(12345700, r.FieldByName(u"AMOUNT")->AsCurrency().Val);
  EXPECT_EQ(u"0.000125", Data::Db::BcdToStr(r.FieldByName(u"RATE")->AsBCD()));
  EXPECT_EQ(U("line 1\nline 2 ä"), r.FieldByName(u"NOTE")->AsString());
  EXPECT_EQ(System::Sysutils::EncodeDate(2023, 12, 31).Val, r.FieldByName(u"DUE")->AsDateTime().Val);
  EXPECT_TRUE(r.FieldByName(u"OK")->AsBoolean());
  // The column is CHAR(4): the server pads the two characters with spaces, and they must be gone
  // again here.
  EXPECT_EQ(U("ÄB"), r.FieldByName(u"CODE")->AsString());
  EXPECT_EQ(std::string("\x00\xff\x10", 3), BytesText(r.FieldByName(u"BIN")->AsVariant()));
  EXPECT_NEAR(System::Sysutils::EncodeTime(23, 59, 58, 999).Val, r.FieldByName(u"AT_TIME")->AsDateTime().Val, 1e-9);
  // These types come from the provider's Describe: AMOUNT with two decimals is ftBCD, RATE with
  // six is ftFMTBcd, and the blob's subtype decides between ftBlob and ftWideMemo.
  EXPECT_EQ(Data::Db::ftBlob, r.FieldByName(u"BIN")->DataType());
  EXPECT_EQ(Data::Db::ftBCD, r.FieldByName(u"AMOUNT")->DataType());
  EXPECT_EQ(Data::Db::ftFMTBcd, r.FieldByName(u"RATE")->DataType());
  EXPECT_EQ(Data::Db::ftWideMemo, r.FieldByName(u"NOTE")->DataType());
  r.Close();
  c.Disconnect();
  std::string out = QxTest::IsqlEmbedded(File("uni.fdb"), "SET LIST ON; SELECT NAME, AMOUNT, RATE FROM T;");
  EXPECT_NE(std::string::npos, out.find("Zürich ✓")) << out;
  EXPECT_NE(std::string::npos, out.find("1234.57")) << out;
  EXPECT_NE(std::string::npos, out.find("0.000125")) << out;
}

TEST_F(FbUniTest, FailuresAreUniErrorsWithTheClientsErrorInside) {
  Uni::TUniConnection c(nullptr);
  Setup(c);
  c.Connect();
  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  q.SQL()->Add(u"SELECT NOPE FROM T");
  try {
    q.Open();
    ADD_FAILURE();
  } catch (const Uni::EUniError& e) {
    EXPECT_EQ(335544569, e.ErrorCode());
    // The SQL code is found only in the inner error; the code of the EUniError is the general
    // 335544569, which other failures share.
    auto* inner = dynamic_cast<const EIBCError*>(e.InnerError());
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(335544569, inner->ErrorNumber());
    EXPECT_EQ(-206, inner->SQLErrorCode());
  }
  // The fault hook: the next connect fails as the client would, the one after works.
  c.Disconnect();
  FailNextConnects({335544472});
  try {
    c.Connect();
    ADD_FAILURE();
  } catch (const Uni::EUniError& e) {
    EXPECT_EQ(335544472, e.ErrorCode());
    ASSERT_NE(nullptr, dynamic_cast<const EIBCError*>(e.InnerError()));
  }
  EXPECT_NO_THROW(c.Connect());
}

TEST_F(FbUniTest, TransactionsOfTheConnectionAsASecondConnectionSeesThem) {
  Uni::TUniConnection a(nullptr), b(nullptr);
  Setup(a);
  Setup(b);
  a.Connect();
  b.Connect();
  // A new query each time on the second connection, which runs no transaction of its own, so each
  // count shows the committed state of that moment.
  auto count = [&b]() {
    Uni::TUniQuery q(nullptr);
    q.SetConnection(&b);
    q.SQL()->Add(u"SELECT COUNT(*) AS N FROM T");
    q.Open();
    return q.FieldByName(u"N")->AsInteger();
  };
  Uni::TUniQuery ins(nullptr);
  ins.SetConnection(&a);
  ins.SQL()->Add(u"INSERT INTO T (ID) VALUES (:ID)");
  a.StartTransaction();
  EXPECT_TRUE(a.InTransaction());
  ins.ParamByName(u"ID")->SetValue(Variant(1));
  ins.Execute();
  EXPECT_EQ(0, count());
  a.Commit();
  EXPECT_FALSE(a.InTransaction());
  EXPECT_EQ(1, count());
  a.StartTransaction();
  ins.ParamByName(u"ID")->SetValue(Variant(2));
  ins.Execute();
  a.Rollback();
  // Row 1 was committed before and row 2 rolled back.
  EXPECT_EQ(1, count());
  // Auto-commit off: the statements wait for Commit; a disconnect rolls them back.
  a.SetAutoCommit(false);
  ins.ParamByName(u"ID")->SetValue(Variant(3));
  ins.Execute();
  // Nobody called StartTransaction: with auto-commit off, the first statement opened the
  // transaction itself.
  EXPECT_TRUE(a.InTransaction());
  EXPECT_EQ(1, count());
  a.Disconnect();
  EXPECT_EQ(1, count());
}

TEST_F(FbUniTest, ClientLibraryProtocolAndCharsetOptions) {
  // The options are set in the order given, which the two NetBEUI and TCP pairs depend on. The
  // cases with a path to libfbclient.so.2 connect only where that path leads to the very library
  // this program is linked with, so they are tied to this system's folders.
  struct Case {
    std::vector<std::pair<const char16_t*, const char16_t*>> options;
    const char* refusal;  // null: connects
  } cases[] = {
      {{{u"ClientLibrary", u""}}, nullptr},
      {{{u"ClientLibrary", u"/usr/lib/x86_64-linux-gnu/libfbclient.so.2"}}, nullptr},
      {{{u"ClientLibrary", u"/opt/interbase/lib/libgds.so"}}, "libgds.so"},
      {{{u"InterBase.ClientLibrary", u"/usr/lib/x86_64-linux-gnu/libfbclient.so.2"}}, nullptr},
      {{{u"Protocol", u"NetBEUI"}}, "NetBEUI"},
      {{{u"InterBase.Protocol", u"SPX"}}, "SPX"},
      {{{u"Protocol", u"cpSPX"}}, "SPX"},
      {{{u"Protocol", u"TCP"}}, nullptr},
      {{{u"InterBase.Protocol", u"cpLocal"}}, nullptr},
      {{{u"Protocol", u"NetBEUI"}, {u"InterBase.Protocol", u"TCP"}}, nullptr},  // one option: the last counts
      {{{u"InterBase.Protocol", u"TCP"}, {u"Protocol", u"NetBEUI"}}, "NetBEUI"},
      {{{u"Charset", u"ISO8859_1"}}, nullptr},
      {{{u"Charset", u"WIN1252"}}, "WIN1252"},
  };
  for (const Case& k : cases) {
    Uni::TUniConnection c(nullptr);
    Setup(c, k.options);
    std::string what = UnicodeString(k.options.back().first).ToUtf8() + "=" + UnicodeString(k.options.back().second).ToUtf8();
    if (!k.refusal) {
      EXPECT_NO_THROW(c.Connect()) << what;
      EXPECT_TRUE(c.Connected()) << what;
      continue;
    }
    try {
      c.Connect();
      ADD_FAILURE() << what;
    } catch (const Uni::EUniError& e) {
      EXPECT_NE(std::string::npos, e.Message.ToUtf8().find(k.refusal)) << what << ": " << e.Message.ToUtf8();
    }
    // A refused option must leave the component unconnected, not half open.
    EXPECT_FALSE(c.Connected()) << what;
  }
}

TEST_F(FbUniTest, TheProviderRunsScriptStatementsWithoutAConnection) {
  // The name is given in lower case: providers are found whatever the case.
  auto provider = Uni::FindUniProvider(u"interbase");
  ASSERT_NE(nullptr, provider);
  Uni::TConnectParams p;
  p.Database = tmp_.ufile("script.fdb");
  // There is no database yet; the provider remembers the dialect under the database's attach name
  // for the statements that follow.
  EXPECT_TRUE(provider->ExecuteWithoutConnection(p, u"SET SQL DIALECT 3"));
  EXPECT_TRUE(provider->ExecuteWithoutConnection(p, u"CREATE DATABASE '" + p.Database + u"' DEFAULT CHARACTER SET UTF8"));
  EXPECT_FALSE(provider->ExecuteWithoutConnection(p, u"CREATE TABLE X (A INTEGER)"));
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"InterBase");
  c.SetDatabase(p.Database);
  EXPECT_NO_THROW(c.Connect());
  // Has to come before the DROP DATABASE below, as the server refuses to drop a database that
  // others are attached to.
  c.Disconnect();
  try {
    provider->ExecuteWithoutConnection(p, u"CREATE DATABASE '" + p.Database + u"'");
    ADD_FAILURE();
  } catch (const Uni::EUniError& e) {
    // Errors of script statements carry the client's error inside, just as those of a connection
    // do.
    EXPECT_NE(nullptr, dynamic_cast<const EIBCError*>(e.InnerError()));
  }
  EXPECT_TRUE(provider->ExecuteWithoutConnection(p, u"DROP DATABASE"));
  EXPECT_FALSE(std::filesystem::exists(File("script.fdb")));
}

// ---------------------------------------------------------------------------
// The second process of TwoProcessesWriteOneDatabase (skipped when run on its own).
TEST(FbServerChild, WritesRows) {
  // This variable marks the process as a child. The parent sets the other three along with it, and
  // they are read without a check, so all four belong together.
  const char* url = std::getenv("QX_FB_CHILD_DATABASE");
  if (!url) GTEST_SKIP() << "a child of TwoProcessesWriteOneDatabase";
  TFbConnectParams p;
  p.Server = u"127.0.0.1";
  p.Port = std::atoi(std::getenv("QX_FB_CHILD_PORT"));
  p.Database = U(url);
  p.Password = U(std::getenv("QX_FB_CHILD_PASSWORD"));
  const int first = std::atoi(std::getenv("QX_FB_CHILD_FIRST"));
  TFbConnection c(p);
  // Prepared once and run 200 times. Each run commits on its own, so the two children's inserts
  // really interleave. An exception fails the test and with it the exit code the parent looks at.
  TFbStatement s(c, u"INSERT INTO T (ID, WHO) VALUES (?, ?)");
  for (int i = 0; i < 200; ++i) s.Execute({Variant(first + i), Variant(first)});
}

TEST(FbServerTest, TcpConnectsPasswordsPortsTwoWritersAndTheServerGoes) {
  // Kept outside the block, to check after the server object's end that its folder and its process
  // are gone.
  std::string root;
  pid_t pid;
  {
    QxTest::FbServer server;
    root = server.root();
    pid = server.pid();
    ASSERT_TRUE(std::filesystem::exists(root + "/security3.fdb"));
    TFbConnectParams p;
    p.Server = u"127.0.0.1";
    p.Port = server.port();
    p.Database = U(server.database("shared.fdb"));
    p.Password = U(server.password());
    // Both sides must build the same "host/port:path" form.
    EXPECT_EQ(U(server.url("shared.fdb")), p.AttachName());
    {
      auto c = TFbConnection::Create(p);
      c->ExecuteImmediate(u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, WHO INTEGER)");
    }
    {
      TFbConnection c(p);
      EXPECT_EQ(0u, Rows(c, u"SELECT * FROM T").size());
    }
    {
      Uni::TUniConnection uc(nullptr);
      uc.SetProviderName(u"InterBase");
      uc.SetServer(u"127.0.0.1");
      uc.SetPort(server.port());
      uc.SetDatabase(p.Database);
      uc.SetUsername(u"SYSDBA");
      // One character too many makes the password wrong. The same component then connects with the
      // right one, so a failed connect must leave it usable.
      uc.SetPassword(U(server.password()) + u"x");
      try {
        uc.Connect();
        ADD_FAILURE() << "wrong password";
      } catch (const Uni::EUniError& e) {
        EXPECT_EQ(335544472, e.ErrorCode()) << e.Message.ToUtf8();
      }
      uc.SetPassword(U(server.password()));
      uc.Connect();
      Uni::TUniQuery q(nullptr);
      q.SetConnection(&uc);
      q.SQL()->Add(u"SELECT COUNT(*) AS N FROM T WHERE ID > :ID");
      q.ParamByName(u"ID")->SetValue(Variant(0));
      q.Open();
      EXPECT_EQ(0, q.FieldByName(u"N")->AsInteger());
    }
    struct Case {
      const char* what;
      TFbConnectParams params;
      int number;
    };
    TFbConnectParams badPassword = p, closedPort = p;
    badPassword.Password = u"not-the-password";
    // A port that was free a moment ago, so nothing answers there: a network error, distinct from
    // the refused login above.
    closedPort.Port = QxTest::FreeLocalPort();
    for (const Case& k : {Case{"password", badPassword, 335544472}, Case{"port", closedPort, 335544721}}) {
      try {
        TFbConnection c(k.params);
        ADD_FAILURE() << k.what;
      } catch (const EIBCError& e) {
        EXPECT_EQ(k.number, e.ErrorNumber()) << k.what << ": " << e.Message.ToUtf8();
      }
    }

    // Two processes insert at once; every row of both is kept.
    std::vector<std::unique_ptr<QxTest::ChildProcess>> children;
    // Both children are started before either is waited for, otherwise they would write one after
    // the other. /proc/self/exe is this test program, and the filter makes it run WritesRows
    // alone. Their ID ranges, 1000 to 1199 and 2000 to 2199, do not overlap.
    for (int first : {1000, 2000})
      children.push_back(std::make_unique<QxTest::ChildProcess>(
          "/proc/self/exe", std::vector<std::string>{"--gtest_filter=FbServerChild.WritesRows"},
          std::vector<std::string>{"QX_FB_CHILD_DATABASE=" + server.database("shared.fdb"),
                                   "QX_FB_CHILD_PORT=" + std::to_string(server.port()),
                                   "QX_FB_CHILD_PASSWORD=" + server.password(),
                                   "QX_FB_CHILD_FIRST=" + std::to_string(first)}));
    for (auto& child : children) {
      // The child must have exited by itself with 0; being ended by a signal counts as a failure
      // too.
      int status = child->Wait();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::string out = server.Isql("shared.fdb", "SET LIST ON; SELECT WHO, COUNT(*) AS N, MIN(ID) AS LO, MAX(ID) AS HI "
                                                "FROM T GROUP BY WHO ORDER BY WHO;");
    // isql pads the column names to a fixed width, so the spaces in these texts matter. 200 rows
    // from 1000 on end at 1199.
    EXPECT_NE(std::string::npos, out.find("WHO                             1000\nN                               200\n"
                                          "LO                              1000\nHI                              1199"))
        << out;
    EXPECT_NE(std::string::npos, out.find("WHO                             2000\nN                               200\n"
                                          "LO                              2000\nHI                              2199"))
        << out;
    server.Stop();
    EXPECT_EQ(-1, server.pid());
  }
  EXPECT_FALSE(std::filesystem::exists(root));
  // Signal 0 sends nothing and only asks whether the process exists. A child that ended but was
  // not waited for would still count, so this also shows that it was reaped.
  EXPECT_NE(0, ::kill(pid, 0));
}

// A read-only statement runs in a read-only transaction of its own: reading works, also while
// the connection runs a transaction; any write is refused by the server.
TEST_F(FbUniTest, AReadOnlyStatementReadsAndTheServerRefusesItsWrites) {
  Uni::TUniConnection c(nullptr);
  Setup(c);
  c.Connect();
  Uni::TUniQuery w(nullptr);
  w.SetConnection(&c);
  w.SQL()->Add(u"INSERT INTO T (ID, NAME, NOTE) VALUES (1, 'one', 'long text')");
  w.Execute();

  Uni::TUniQuery q(nullptr);
  q.SetConnection(&c);
  // Set before Open, since the mode decides which transaction the run gets.
  q.SetReadOnlyStatement(true);
  q.SQL()->Add(u"SELECT ID, NAME, NOTE FROM T");
  q.Open();
  ASSERT_EQ(1, q.RecordCount());
  // NOTE is a blob, so its content too has to be readable in the read-only transaction.
  EXPECT_EQ(u"long text", q.FieldByName(u"NOTE")->AsString());
  EXPECT_FALSE(q.CanModify());
  q.Close();
  // The connection's own transaction and the statement's read-only one now run side by side;
  // closing the query must leave the former for Commit.
  c.StartTransaction();
  q.Open();
  EXPECT_EQ(u"one", q.FieldByName(u"NAME")->AsString());
  q.Close();
  c.Commit();

  // The last one returns rows like a query and yet writes, so judging a statement by whether it
  // has a result would not be enough.
  const char16_t* writes[] = {
      u"UPDATE T SET NAME = 'x'",
      u"DELETE FROM T",
      u"INSERT INTO T (ID) VALUES (2)",
      u"CREATE TABLE T2 (A INTEGER)",
      u"DELETE FROM T RETURNING ID",
  };
  for (const char16_t* sql : writes) {
    q.SQL()->Clear();
    q.SQL()->Add(sql);
    EXPECT_THROW(q.Execute(), Uni::EUniError) << UnicodeString(sql).ToUtf8();
  }
  // The connection goes on writing in its own transactions.
  w.SQL()->Clear();
  w.SQL()->Add(u"UPDATE T SET NAME = 'uno'");
  w.Execute();
  EXPECT_EQ(1, w.RowsAffected());
  c.Disconnect();
  std::string out = QxTest::IsqlEmbedded(
      File("uni.fdb"),
      "SET LIST ON; SELECT COUNT(*) AS N, MIN(NAME) AS NM FROM T; "
      "SELECT COUNT(*) AS TABLES FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T2';");
  // One row named uno shows that neither the deletes nor the insert got through, and the count of
  // 0 that T2 was never created.
  EXPECT_NE(std::string::npos, out.find("N                               1")) << out;
  EXPECT_NE(std::string::npos, out.find("uno")) << out;
  EXPECT_NE(std::string::npos, out.find("TABLES                          0")) << out;
}

}  // namespace
