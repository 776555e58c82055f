/*
 * Exercises the host helpers against real files and a real database in the fixture's temporary
 * tree. The insert text is run through the host and read back with a separate sqlite3 process; the
 * definition list and the qh.ini option go through tables of file contents. Results and attributes
 * are built in memory and checked for matching, order and exact names.
 */
#include "addin/Qm_hostfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "host/Aw_addin.h"
#include "host/awu/Awu_testaddin.h"
#include "host/records/Qhro_all.h"
#include "host/ro/Aw_rodatabase.h"
#include "system/Btl_pathnames.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using QUORV_M::CEI_TRI_ResultWithParameter;
using System::UnicodeString;

class HostFiles : public AwuTest {
 protected:
  std::string U8(const UnicodeString& s) { return Text(s); }
  // Queries the database from outside the host. The SQL goes through a file so that its quotes
  // need no shell escaping. Trailing line breaks are cut off, and the answer is empty if the
  // process cannot be started.
  std::string Sqlite(const std::string& db, const std::string& query) {
    std::string sql = tree.tmp().file("query.sql");
    WriteBytes(sql, query + ";\n");
    std::string out;
    if (FILE* p = popen(("sqlite3 -noheader '" + db + "' < '" + sql + "'").c_str(), "r")) {
      char buf[256];
      while (fgets(buf, sizeof buf, p)) out += buf;
      pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

TEST_F(HostFiles, StdMeasuringInsertKeepsQuotesThroughExecSQL) {
  UnicodeString sql = QUORV_M::BuildStdMeasuringInsertSql(10001, u"it's 'mine'", u"", u"a'", u"", true, 3);
  EXPECT_EQ(U8(sql),
            "INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_GROUP_DSGN, F_ACRONYM, F_UNIT, F_CUSTOM, "
            "F_VALUE_TYPE) VALUES (10001, 'it''s ''mine''', '', 'a''', '', 1, 3)");
  // An injection attempt stays one text value.
  UnicodeString evil = QUORV_M::BuildStdMeasuringInsertSql(10002, u"x', 'y', 'z', 'w', 0, 0); DROP TABLE LU_EI_STD_MEASURING; --",
                                                          u"g", u"", u"", false, 0);
  std::string db = tree.tmp().file("host.db");
  // Has to be set before the connection below is opened, since it decides which file the rows end
  // up in.
  host->Options().DatabaseFile = db;
  {
    AW::CRoDatabase hostDb(0, 1);
    EXPECT_TRUE(hostDb.ExecSQL(sql, true));
    EXPECT_TRUE(hostDb.ExecSQL(evil, true));
  }
  // The connection has closed with its block, and the host is let go as well before another
  // process opens the file.
  host.reset();
  // sqlite3 separates columns with a bar, so the empty F_ACRONYM of row 10002 shows as two bars in
  // a row. That row appearing at all proves the table is still there.
  EXPECT_EQ(Sqlite(db, "select K_ID, F_DSGN, F_ACRONYM, F_CUSTOM, F_VALUE_TYPE from LU_EI_STD_MEASURING where K_ID >= 10001 order by K_ID"),
            "10001|it's 'mine'|a'|1|3\n"
            "10002|x', 'y', 'z', 'w', 0, 0); DROP TABLE LU_EI_STD_MEASURING; --||0|0");
}

TEST_F(HostFiles, DefinitionListFromTheAddInsDataFolder) {
  const std::string source = Text(AW::GetCurrentAddIn()->GetAddInPath()) + "Data/Def.json";
  const std::string copy = Text(BTL::GetTempPathW()) + "QUORVATIX_M/Def.json";
  // Both folders must exist up front: the loader copies a file but creates no folder for it.
  std::filesystem::create_directories(std::filesystem::path(source).parent_path());
  std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
  struct Case {
    const char* what;
    const char* json;  // null: no file
    bool ok;
    size_t kinds;  // RCD kinds afterwards (one stale entry before)
  } cases[] = {
      {"missing", nullptr, false, 1},
      {"broken", "{\"DATA\": ", false, 1},
      {"good", R"({"DATA": {"RCD-KIND": [{"KEY": "A", "NAME": "Type A"}, {"KEY": "B", "NAME": "Type B"}]}})", true, 2},
  };
  // Each round starts with a stale copy in the temporary folder. In the "missing" case it must be
  // deleted and not loaded; in the "broken" case the new copy is made and stays, although loading
  // fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(source);
    WriteBytes(copy, "stale");
    if (c.json) WriteBytes(source, c.json);
    QUORV_M::CDefList target;
    // Shows what happens to the target: a failed load keeps this entry, giving a size of 1, while
    // a good one replaces the map, giving 2 and not 3.
    target.rcdKinds[u"old"] = u"O";
    EXPECT_EQ(QUORV_M::LoadDefinitionList(target), c.ok);
    EXPECT_EQ(target.rcdKinds.size(), c.kinds);
    EXPECT_EQ(std::filesystem::exists(copy), c.json != nullptr);
    if (c.ok) {
      // The map leads from the displayed NAME to the KEY, not the other way round.
      EXPECT_EQ(target.rcdKinds[u"Type B"], u"B");
    }
  }
}

TEST_F(HostFiles, WarningAfterCancelFromQhIni) {
  const std::string file = Text(QUORV_M::GetUserIniFolder()) + "qh.ini";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  struct Case {
    const char* content;  // null: no file
    bool expected;
  } cases[] = {
      {nullptr, false},
      {"[OPTIONS]\r\nShowWarningAfterCancel= true \r\n", true},
      {"[OPTIONS]\r\nShowWarningAfterCancel=TRUE\r\n", true},
      {"[OPTIONS]\r\nShowWarningAfterCancel=yes\r\n", false},
      {"[OPTIONS]\r\nOther=TRUE\r\n", false},
      {"[OTHER]\r\nShowWarningAfterCancel=TRUE\r\n", false},
  };
  for (const Case& c : cases) {
    // Clears the previous round's file, so that the case with null content really runs without
    // one.
    std::filesystem::remove(file);
    if (c.content) WriteBytes(file, c.content);
    EXPECT_EQ(QUORV_M::ShowWarningAfterCancel(), c.expected) << (c.content ? c.content : "no file");
  }
}

TEST_F(HostFiles, ResultsByMomentAndTheirOrder) {
  host->Options().DatabaseFile = tree.tmp().file("host.db");
  QHRO::AwCDatabase db(0);
  // Builds a result record with the given date and time and wraps it; the parameter part keeps its
  // defaults.
  auto make = [&](double date, double time) {
    auto* r = dynamic_cast<QHRO::AwCEI_TRI_Result*>(db.CreateRecord(QHRO::AwCEI_TRI_Result::ClassNo));
    EXPECT_NE(r, nullptr);
    r->SetF_DATE(date);
    r->SetF_TIME(time);
    CEI_TRI_ResultWithParameter w;
    w.result = r;
    return w;
  };
  // Times are fractions of a day, and a day has 86400 seconds.
  const double second = 1.0 / 86400;
  std::vector<CEI_TRI_ResultWithParameter> results = {make(46000, 0.5), make(46000, 0.5 + second),
                                                      make(46001, 0.25), make(46000, 0.5)};
  // Entries 0 and 3 share the moment 46000.5. The mark tells them apart and shows that the
  // parameter travels along with the found result.
  results[3].parameter.parentNo = u"4";
  auto found = QUORV_M::FindResultsByDate(results, 46000.5);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].second, 0);
  EXPECT_EQ(found[1].second, 3);
  EXPECT_EQ(found[1].first.parameter.parentNo, u"4");
  EXPECT_EQ(found[1].first.result, results[3].result);
  EXPECT_TRUE(QUORV_M::FindResultsByDate(results, 46000.75).empty());

  EXPECT_TRUE(QUORV_M::IsLaterResult(results[1], results[0]));
  EXPECT_FALSE(QUORV_M::IsLaterResult(results[0], results[1]));
  EXPECT_FALSE(QUORV_M::IsLaterResult(results[0], results[3]));
  // Sorts the latest first: 46001.25, then 46000.5 plus a second, then the two entries at 46000.5.
  // The last one therefore has the time 0.5.
  std::sort(results.begin(), results.end(), QUORV_M::IsLaterResult);
  EXPECT_EQ(double(results[0].result->GetF_DATE()), 46001);
  EXPECT_EQ(double(results[3].result->GetF_TIME()), 0.5);
}

TEST_F(HostFiles, AttributeValueByExactName) {
  // The order of adding matters: "name" occurs twice and the first value must win, while "Name"
  // and "NAME" differ from it by case alone.
  XML::CAttributes attributes;
  attributes.Add(u"Name", u"first", XML::kNodeAttribute);
  attributes.Add(u"name", u"Gr\u00fcn", XML::kNodeAttribute);
  attributes.Add(u"name", u"second", XML::kNodeAttribute);
  EXPECT_EQ(QUORV_M::GetAttributeValue(u"name", attributes), System::AnsiString("Gr\xfcn"));
  EXPECT_EQ(QUORV_M::GetAttributeValue(u"Name", attributes), System::AnsiString("first"));
  EXPECT_TRUE(QUORV_M::GetAttributeValue(u"NAME", attributes).IsEmpty());
}

}  // namespace
