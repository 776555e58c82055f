// The select builder: generation rules line by line, regeneration per setter and bracket,
// failing notifications, and the generated statements run on SQLite and Firebird.
#include "db/access/Db_sqlselectbuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/access/Db_iquery.h"
#include "db/datasets/Db_conflictinfo.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uniquery.h"
#include "testsupport/FbServer.h"
#include "testsupport/IQueryStub.h"
#include "testsupport/SqliteCli.h"
#include "testsupport/TestTemp.h"
#include "testsupport/UniRows.h"

namespace {

using DB::ASQLSelectBuilder;
using DB::CSQLSelectBuilder;
using System::UnicodeString;
using System::Classes::TStringList;
using System::Classes::TStrings;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// The lines of a generation, "|" between them.
std::string Lines(ASQLSelectBuilder& b) {
  TStringList lines;
  // The marker keeps a builder that is not in use apart from a generated statement, because
  // DoGenSQL reports that state only through its result.
  if (!b.DoGenSQL(&lines)) return "<unused>";
  std::string out;
  // The separator stands between list entries, not between text lines. The select list is one
  // entry with line feeds inside, so two select lines show as "A,\nB" between two bars.
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) out += '|';
    out += S(lines[i]);
  }
  return out;
}

// On a list owned by a builder, Clear and each Add are separate changes, so a call can notify
// several times. Tests that count notifications therefore fill a local list and pass it to a
// setter, which takes the lines in one bracket.
void SetLines(TStringList& list, std::initializer_list<const char16_t*> lines) {
  list.Clear();
  for (const char16_t* l : lines) list.Add(l);
}

// Counts notifications; can be told to raise.
struct Recorder {
  int count = 0;
  bool lastKeep = false;
  std::string lastSql;
  bool raise = false;
  // Runs inside the builder's notification. It calls GenSQL on the same builder while the change
  // is still being reported, so generating from within a handler has to work and must give the
  // same text as the lines passed in.
  void Changed(ASQLSelectBuilder* b, TStrings* sql, bool keep) {
    ++count;
    lastKeep = keep;
    lastSql = S(sql->Text());
    EXPECT_EQ(lastSql, S(b->GenSQL()));
    // Raised last, so count, lastKeep and lastSql already describe the failed notification.
    if (raise) throw System::Sysutils::Exception(u"reopen failed");
  }
  // The closure keeps this recorder's address. The recorder must stay in place for as long as the
  // builder can still notify.
  void Attach(ASQLSelectBuilder& b) { b.SetOnSQLChange(DB::TSQLChangeEvent(this, &Recorder::Changed)); }
};

// Keeps the process-wide conflict switch as the test found it.
struct ConflictSwitch {
  // Read by the member initializer, which runs before the constructor's body overwrites the
  // switch. Moving the assignment into an initializer ahead of it would save the wrong value.
  bool saved = DB::CConflictInfo::Get()->Active;
  explicit ConflictSwitch(bool on) { DB::CConflictInfo::Get()->Active = on; }
  // Done in the destructor so that a test left early by a failed ASSERT still restores the switch
  // for the tests after it.
  ~ConflictSwitch() { DB::CConflictInfo::Get()->Active = saved; }
};

// ---------------------------------------------------------------------------
TEST(DbSqlSelectBuilderGen, LinesByRule) {
  using Setup = std::function<void(ASQLSelectBuilder&)>;
  // Each row sets up a new builder of the given dialect and lists the expected entries as Lines
  // writes them. The blanks at the end of "select " and around the row limit belong to the text.
  struct Case {
    const char* what;
    DB::ESqlDialectTag dialect;
    Setup setup;
    const char* lines;
  } cases[] = {
      {"not in use", DB::sdOther, [](ASQLSelectBuilder&) {}, "<unused>"},
      {"table only", DB::sdOther, [](ASQLSelectBuilder& b) { b.setSQL_Table(u"T"); }, "select |*|from T"},
      {"distinct, two select lines, a calculated field", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         b.setSQL_Distinct(true);
         SetLines(*b.SQL_Select(), {u"A", u"B"});
         // A calculated field gets an entry of its own that starts with the comma: "C=A+1" is
         // turned round into ",A+1 AS C".
         SetLines(*b.SQL_CalcFields(), {u"C=A+1"});
       },
       "select distinct |A,\nB|,A+1 AS C|from T"},
      {"select list * leaves calculated fields out", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // With no select lines the list is "*", and the calculated field is not added to it. Its
         // name can still be used in filters and sorting, as a later row shows.
         SetLines(*b.SQL_CalcFields(), {u"C=A+1"});
       },
       "select |*|from T"},
      {"calculated fields switched off", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         SetLines(*b.SQL_Select(), {u"A"});
         SetLines(*b.SQL_CalcFields(), {u"C=A+1"});
         b.setSQL_SelectCalcFields(false);
       },
       "select |A|from T"},
      {"blank select lines give *", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // A list holding only blanks counts as empty, so the statement does not end up with an
         // empty select list.
         SetLines(*b.SQL_Select(), {u"  "});
       },
       "select |*|from T"},
      {"table expression", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         TStringList e;
         SetLines(e, {u"T a", u"join U b on b.ID = a.UID"});
         // The setter takes over the lines, not the list: e is gone when the lambda returns, and
         // the statement is generated after that. Unlike a table name, an expression starts on the
         // entry after "from".
         b.setSQL_TableExpr(&e);
       },
       "select |*|from|T a|join U b on b.ID = a.UID"},
      {"filter while not filtered is ignored", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // Both texts are stored but stay out of the statement until the filtered switch is on.
         b.setSQL_Filter(u"A=1");
         b.setSQL_Filter2(u"B=2");
       },
       "select |*|from T"},
      {"filter and filter 2", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         b.setSQL_Filter(u"A=1");
         b.setSQL_Filter2(u"B=2");
         // Each filter is put in parentheses before the two are joined with "and", so an "or"
         // inside one of them cannot change what the other restricts.
         b.setSQL_Filtered(true);
       },
       "select |*|from T|where|(A=1) and (B=2)"},
      {"primary filter 1 alone", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // The primary filters do not depend on the filtered switch; this row never turns it on.
         b.setSQL_PrimaryFilter1(u"A=1");
       },
       "select |*|from T|where|(A=1)"},
      {"primary filter 2 alone", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         b.setSQL_PrimaryFilter2(u"A=2");
       },
       "select |*|from T|where|(A=2)"},
      {"primary filter and filter", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         b.setSQL_PrimaryFilter1(u"P=1");
         // SetSqlFilter also turns the filtered switch on, so no setSQL_Filtered is needed. When
         // both a primary and a secondary filter exist, each group gets a further pair of
         // parentheses, spread over separate entries.
         b.SetSqlFilter(u"F=2", false);
       },
       "select |*|from T|where|(|(P=1)|) and (|(F=2)|)"},
      {"calculated names replaced in filters and sorting", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // Names are replaced by their expressions in the filters and the sorting. "C_SUM > 2"
         // becomes "A+B > 2" and "C_SUM desc, C_NEG" becomes "A+B desc, -A". The expression goes
         // in exactly as written, with no parentheses added.
         SetLines(*b.SQL_CalcFields(), {u"C_SUM=A+B", u"C_NEG=-A"});
         b.setSQL_PrimaryFilter1(u"C_SUM > 2");
         b.SetSqlFilter(u"C_NEG < 0 or C_SUM = 9", false);
         b.setSQL_Sorting(u"C_SUM desc, C_NEG");
         b.setSQL_Sorted(true);
       },
       "select |*|from T|where|(|(A+B > 2)|) and (|(-A < 0 or A+B = 9)|)|order by|A+B desc, -A"},
      {"sorting while not sorted is ignored", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // Like the filter, a sorting is kept but takes effect only once setSQL_Sorted is on.
         b.setSQL_Sorting(u"A");
       },
       "select |*|from T"},
      {"grouping", DB::sdOther,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         SetLines(*b.SQL_Select(), {u"A", u"count(*)"});
         b.setSQL_Grouping(u"A");
       },
       "select |A,\ncount(*)|from T|group by|A"},
      {"Firebird row limit", DB::sdFirebird,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // The limit is the last entry of the statement and is given as a row range starting at 1.
         b.setSQL_RowCountLimit(100);
       },
       "select |*|from T| rows 1 to 100 "},
      {"MS SQL Server row limit not in the statement", DB::sdMsSqlServer,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         // For this dialect DoGenSQL leaves the limit out. A caller that needs it takes the "
         // top(n) " text from GetMsSqlServerSelectLimit or AddMsSqlServerSelectLimitTO.
         b.setSQL_RowCountLimit(100);
       },
       "select |*|from T"},
      {"no limit for 0 or less", DB::sdFirebird,
       [](ASQLSelectBuilder& b) {
         b.setSQL_Table(u"T");
         b.setSQL_RowCountLimit(-5);
       },
       "select |*|from T"},
  };
  for (const Case& c : cases) {
    // A new builder for each row, so no part carries over from the row before.
    CSQLSelectBuilder b(c.dialect);
    c.setup(b);
    EXPECT_EQ(Lines(b), c.lines) << c.what;
  }
}

TEST(DbSqlSelectBuilderGen, TextsFiltersAndLimits) {
  CSQLSelectBuilder b(DB::sdFirebird);
  EXPECT_EQ(S(b.GenSQL()), "");
  b.setSQL_Table(u"T");
  // GenSQL ends the last line with CR LF too, while GeneratedSQL has CR LF only between lines.
  // Comparing the two texts directly would therefore fail.
  EXPECT_EQ(S(b.GenSQL()), "select \r\n*\r\nfrom T\r\n");
  EXPECT_EQ(S(b.GeneratedSQL()), "select \r\n*\r\nfrom T");
  // The select lines are joined with a plain line feed, the statement's lines with CR LF, so the
  // text holds both kinds of line end.
  SetLines(*b.SQL_Select(), {u"A", u"B"});
  b.GenSQL();
  EXPECT_EQ(S(b.GeneratedSQL()), "select \r\nA,\nB\r\nfrom T");

  // DoGenSQL appends to what the list holds.
  TStringList lines;
  lines.Add(u"-- head");
  b.DoGenSQL(&lines);
  EXPECT_EQ(S(lines[0]), "-- head");
  // One line that was there before plus three generated ones: "select ", the select list as a
  // single entry, and "from T".
  EXPECT_EQ(lines.Count(), 4);

  b.setSQL_PrimaryFilter1(u"P1");
  b.setSQL_PrimaryFilter2(u"P2");
  b.setSQL_Filter(u"F");
  b.setSQL_Filter2(u"F2");
  // The switch is still off, so the secondary filter is empty and GetSelectFilter returns the
  // primary part alone.
  EXPECT_EQ(S(b.GetSecondaryFilter()), "");
  EXPECT_EQ(S(b.GetSelectFilter()), "(P1) and (P2)");
  b.setSQL_Filtered(true);
  EXPECT_EQ(S(b.GetPrimaryFilter()), "(P1) and (P2)");
  EXPECT_EQ(S(b.GetSecondaryFilter()), "(F) and (F2)");
  // This is the flat form, four conditions joined with "and". The statement itself puts the
  // primary and the secondary group in parentheses of their own.
  EXPECT_EQ(S(b.GetSelectFilter()), "(P1) and (P2) and (F) and (F2)");

  b.setSQL_Sorting(u"A");
  EXPECT_EQ(S(b.GetSelectSorting()), "");
  b.setSQL_Sorted(true);
  EXPECT_EQ(S(b.GetSelectSorting()), "A");

  b.setSQL_RowCountLimit(7);
  EXPECT_EQ(S(b.GetFirebirdSelectLimit()), " rows 1 to 7 ");
  EXPECT_EQ(S(b.GetMsSqlServerSelectLimit()), "");
  // Takes effect because this builder has no dataset. Each limit getter answers only for its own
  // dialect and returns an empty text for the others.
  b.setSqlDialectTag(DB::sdMsSqlServer);
  EXPECT_EQ(S(b.GetFirebirdSelectLimit()), "");
  EXPECT_EQ(S(b.GetMsSqlServerSelectLimit()), " top(7) ");
  TStringList limits;
  b.AddFirebirdSelectLimitTo(&limits);
  b.AddMsSqlServerSelectLimitTO(&limits);
  // Two calls but one line: the Firebird call adds nothing, not even an empty line, when its text
  // is empty.
  ASSERT_EQ(limits.Count(), 1);
  EXPECT_EQ(S(limits[0]), " top(7) ");
}

TEST(DbSqlSelectBuilderGen, MasterLinkParsing) {
  // The text is split at the first "=", so "A=B=C" gives "A" and "B=C". For " A =  ::B " the
  // blanks go and one colon is dropped, which leaves ":B"; getMasterLinkParam puts a colon in
  // front again and gives "A=::B". With "A=" the field is kept, but both link texts are empty
  // because the master side is missing.
  struct Case {
    const char* text;
    const char* detail;
    const char* master;
    const char* link;
    const char* param;
  } cases[] = {
      {"F_OWNER = :F_ID", "F_OWNER", "F_ID", "F_OWNER=F_ID", "F_OWNER=:F_ID"},
      {"A=B", "A", "B", "A=B", "A=:B"},
      {" A =  ::B ", "A", ":B", "A=:B", "A=::B"},
      {"A=B=C", "A", "B=C", "A=B=C", "A=:B=C"},
      {"no link", "", "", "", ""},
      {"A=", "A", "", "", ""},
  };
  for (const Case& c : cases) {
    CSQLSelectBuilder b(DB::sdOther);
    // Starts from an existing link, so the "no link" row proves that the old one is cleared and
    // not just that nothing was set.
    b.setSQL_MasterLink(u"X=Y");
    b.setSQL_MasterLink(UnicodeString(c.text));
    EXPECT_EQ(S(b.MasterLinkField()), c.detail) << c.text;
    EXPECT_EQ(S(b.MasterLinkMasterField()), c.master) << c.text;
    EXPECT_EQ(S(b.getSQL_MasterLink()), c.link) << c.text;
    EXPECT_EQ(S(b.getMasterLinkParam()), c.param) << c.text;
  }
}

// ---------------------------------------------------------------------------
TEST(DbSqlSelectBuilderChange, RegenerationPerSetter) {
  using Act = std::function<void(ASQLSelectBuilder&)>;
  // Each action runs on a builder with table "T" and the select line "ID". The counts cover only
  // what the action itself causes.
  struct Case {
    const char* what;
    Act act;
    int count;  // notifications
    bool keep;  // the keep-position flag of the last one
  } cases[] = {
      {"same table", [](ASQLSelectBuilder& b) { b.setSQL_Table(u"T"); }, 0, false},
      {"other table", [](ASQLSelectBuilder& b) { b.setSQL_Table(u"U"); }, 1, true},
      {"table expression", [](ASQLSelectBuilder& b) {
         TStringList e;
         SetLines(e, {u"U", u"join V on 1=1"});
         // Drops the table and takes two lines, yet notifies once, because both happen in one
         // bracket.
         b.setSQL_TableExpr(&e);
       }, 1, false},
      {"select lines", [](ASQLSelectBuilder& b) {
         TStringList s;
         SetLines(s, {u"A", u"B", u"C"});
         b.setSQL_Select(&s);
       }, 1, false},
      {"equal select lines", [](ASQLSelectBuilder& b) {
         TStringList s;
         SetLines(s, {u"ID"});
         // The lines equal those the builder already has, so nothing is regenerated.
         b.setSQL_Select(&s);
       }, 0, false},
      {"calculated fields", [](ASQLSelectBuilder& b) {
         TStringList s;
         SetLines(s, {u"C=1", u"D=2"});
         b.setSQL_CalcFields(&s);
       }, 1, false},
      {"a line added directly", [](ASQLSelectBuilder& b) { b.SQL_Select()->Add(u"NAME"); }, 1, false},
      {"select-calc switch", [](ASQLSelectBuilder& b) { b.setSQL_SelectCalcFields(false); }, 1, true},
      {"distinct", [](ASQLSelectBuilder& b) { b.setSQL_Distinct(true); }, 1, true},
      {"filter while not filtered", [](ASQLSelectBuilder& b) { b.setSQL_Filter(u"A=1"); }, 0, false},
      {"filter 2 while not filtered", [](ASQLSelectBuilder& b) { b.setSQL_Filter2(u"A=1"); }, 0, false},
      {"filter switched on, then set", [](ASQLSelectBuilder& b) {
         b.setSQL_Filtered(true);
         b.setSQL_Filter(u"A=1");
         // Three notifications: one for the switch, then one for each filter, since with filtering
         // on a new filter text changes the statement.
         b.setSQL_Filter2(u"B=1");
       }, 3, true},
      {"primary filters", [](ASQLSelectBuilder& b) {
         b.setSQL_PrimaryFilter1(u"A=1");
         b.setSQL_PrimaryFilter2(u"B=1");
         // The second identical value is no change, so three calls notify twice.
         b.setSQL_PrimaryFilter2(u"B=1");
       }, 2, true},
      {"grouping", [](ASQLSelectBuilder& b) { b.setSQL_Grouping(u"ID"); }, 1, false},
      {"sorting while not sorted", [](ASQLSelectBuilder& b) { b.setSQL_Sorting(u"ID"); }, 0, false},
      {"sorted, then an equal sorting", [](ASQLSelectBuilder& b) {
         b.setSQL_Sorting(u"ID desc, NAME");
         b.setSQL_Sorted(true);
         // Only turning sorting on notifies. The first sorting is set while sorting is off, and
         // the last one counts as equal: letter case, the blank after the comma and a written-out
         // "asc" make no difference.
         b.setSQL_Sorting(u"id DESC,name asc");
       }, 1, false},
      {"row limit", [](ASQLSelectBuilder& b) { b.setSQL_RowCountLimit(10); }, 1, false},
      {"master link, then the same link written otherwise", [](ASQLSelectBuilder& b) {
         b.setSQL_MasterLink(u"A = :B");
         // The comparison is made on the parsed parts, "A" and "B" both times, and not on the text
         // passed in.
         b.setSQL_MasterLink(u"A=B");
       }, 1, true},
      {"record-object name and key", [](ASQLSelectBuilder& b) {
         b.setROM_Name(u"CUSTOMER");
         b.setPrimaryKeyFieldName(u"ID");
       }, 2, false},
      {"dialect without a row limit", [](ASQLSelectBuilder& b) { b.setSqlDialectTag(DB::sdFirebird); }, 0, false},
      {"dialect with a row limit", [](ASQLSelectBuilder& b) {
         b.setSQL_RowCountLimit(3);
         // The limit notifies with keep-position false and the dialect with true, so the last flag
         // is true. In the row before, the same dialect change is silent because there is no limit
         // to write differently.
         b.setSqlDialectTag(DB::sdFirebird);
       }, 2, true},
      {"filter compound", [](ASQLSelectBuilder& b) { b.SetSqlFilter(u"A=1", true); }, 1, true},
      {"filter compound with a primary filter", [](ASQLSelectBuilder& b) {
         const UnicodeString p = u"B=2";
         // Both filters change in one bracket, so there is a single notification with the flag
         // passed to the call.
         EXPECT_TRUE(b.SetSqlFilter(u"A=1", &p, false));
       }, 1, false},
      {"primary filter compound, unchanged", [](ASQLSelectBuilder& b) {
         EXPECT_FALSE(b.SetPrimaryFilter1(u"", true));
       }, 0, false},
      {"nested brackets", [](ASQLSelectBuilder& b) {
         // The inner end returns false and its keep-position flag has no effect. The changes to
         // distinct, grouping, select list and limit are reported together by the outer end, with
         // that end's flag.
         b.BeginSQLChange();
         b.setSQL_Distinct(true);
         b.BeginSQLChange();
         b.setSQL_Grouping(u"ID");
         b.SQL_Select()->Add(u"X");
         EXPECT_FALSE(b.EndSQLChange(false));
         b.setSQL_RowCountLimit(4);
         EXPECT_TRUE(b.EndSQLChange(true));
       }, 1, true},
      {"bracket without change", [](ASQLSelectBuilder& b) {
         b.BeginSQLChange();
         // The setup changed the builder outside a bracket, which leaves the changed flag set. The
         // false result shows that opening an outermost bracket starts with the flag cleared.
         EXPECT_FALSE(b.EndSQLChange(true));
       }, 0, false},
  };
  for (const Case& c : cases) {
    CSQLSelectBuilder b(DB::sdOther);
    b.setSQL_Table(u"T");
    b.SQL_Select()->Add(u"ID");
    Recorder r;
    // Attached after the table and select line are set, so these two changes are not counted.
    r.Attach(b);
    c.act(b);
    EXPECT_EQ(r.count, c.count) << c.what;
    // Without a notification lastKeep still holds its initial value, so the flag is compared only
    // when something was reported.
    if (c.count > 0) {
      EXPECT_EQ(r.lastKeep, c.keep) << c.what;
    }
    EXPECT_EQ(b.ChangeLevel(), 0) << c.what;
  }
}

TEST(DbSqlSelectBuilderChange, CompoundOperationsNotifyOnce) {
  CSQLSelectBuilder b(DB::sdOther);
  b.setSQL_Table(u"T");
  // Done before the recorder is attached; it gives the builder a filter and the filtered switch
  // for the next call to clear.
  b.SetSqlFilter(u"A=1", false);
  Recorder r;
  r.Attach(b);
  EXPECT_TRUE(b.ClearFilterAndSorting(true));
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(r.lastKeep);
  EXPECT_EQ(r.lastSql, "select \r\n*\r\nfrom T\r\n");
  EXPECT_FALSE(b.SQL_Filtered());
  EXPECT_FALSE(b.ClearFilterAndSorting(true)) << "nothing left to clear";
  EXPECT_EQ(r.count, 1);

  // Sorting cleared alone.
  b.setSQL_Sorting(u"A");
  b.setSQL_Sorted(true);
  // Turning sorting on has just notified; the reset leaves only ClearSorting to be counted.
  r.count = 0;
  EXPECT_TRUE(b.ClearSorting(false));
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(S(b.SQL_Sorting()), "");

  // The builder not in use: the bracket ends with a change but nobody hears of it.
  CSQLSelectBuilder unused(DB::sdOther);
  Recorder r2;
  r2.Attach(unused);
  // True means that the outermost bracket ended with a change, not that a handler was called. This
  // builder has neither table nor expression, so there is no statement to report.
  EXPECT_TRUE(unused.SetSqlFilter(u"A=1", false));
  EXPECT_EQ(r2.count, 0);
}

TEST(DbSqlSelectBuilderChange, UnbalancedEndActsAsOutermost) {
  CSQLSelectBuilder b(DB::sdOther);
  b.setSQL_Table(u"T");
  Recorder r;
  r.Attach(b);
  // Outside brackets the changed flag stays set from the last change.
  EXPECT_TRUE(b.EndSQLChange(true));
  EXPECT_EQ(r.count, 1);
  // The surplus end leaves the level at 0. A level of -1 would make the next Begin reach only 0,
  // and changes inside that bracket would be reported one by one.
  EXPECT_EQ(b.ChangeLevel(), 0);
  // The level never goes below 0: one Begin opens one bracket again.
  b.BeginSQLChange();
  b.setSQL_Distinct(true);
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(b.EndSQLChange(false));
  EXPECT_EQ(r.count, 2);
  EXPECT_FALSE(r.lastKeep);
}

TEST(DbSqlSelectBuilderChange, RaisingNotificationLeavesTheBuilderConsistent) {
  CSQLSelectBuilder b(DB::sdOther);
  b.setSQL_Table(u"T");
  Recorder r;
  r.Attach(b);
  r.raise = true;

  // The new value is stored before the handler runs. The exception reaches the caller, but the
  // setting stays and the bracket level returns to 0.
  EXPECT_THROW(b.setSQL_Distinct(true), System::Sysutils::Exception);
  EXPECT_TRUE(b.SQL_Distinct());
  EXPECT_EQ(b.ChangeLevel(), 0);

  // Here the exception comes out of the list's own Add, because the list notifies the builder. The
  // line remains in the list.
  EXPECT_THROW(b.SQL_Select()->Add(u"A"), System::Sysutils::Exception);
  EXPECT_EQ(b.SQL_Select()->Count(), 1);
  EXPECT_EQ(b.ChangeLevel(), 0);

  TStringList e;
  SetLines(e, {u"U"});
  EXPECT_THROW(b.setSQL_TableExpr(&e), System::Sysutils::Exception);
  // The switch from table to expression is complete by the time the notification fails, so the
  // builder is not left with both or with neither.
  EXPECT_EQ(S(b.SQL_Table()), "");
  EXPECT_EQ(b.SQL_TableExpr()->Count(), 1);
  EXPECT_EQ(b.ChangeLevel(), 0);

  EXPECT_THROW(b.SetSqlFilter(u"A=1", false), System::Sysutils::Exception);
  EXPECT_TRUE(b.SQL_Filtered());
  EXPECT_EQ(S(b.SQL_Filter()), "A=1");
  EXPECT_EQ(b.ChangeLevel(), 0);

  // Inside an outer bracket the level goes back to the outer one.
  b.BeginSQLChange();
  // Returns false although the filter was cleared: the outer bracket is still open, so nothing is
  // regenerated and the raising handler is not reached yet.
  EXPECT_FALSE(b.ClearFilter(true));
  EXPECT_EQ(b.ChangeLevel(), 1);
  EXPECT_THROW(b.EndSQLChange(true), System::Sysutils::Exception);
  // The closing end lowers the level even though it raises. Otherwise all later changes would wait
  // for an end that never comes.
  EXPECT_EQ(b.ChangeLevel(), 0);

  // After the failure the builder works on.
  r.raise = false;
  r.count = 0;
  b.setSQL_Distinct(false);
  EXPECT_EQ(r.count, 1);
  // The statement shows that the parts changed under failing notifications were kept: the select
  // line "A" and the expression "U". The filter is gone because ClearFilter took effect.
  EXPECT_EQ(r.lastSql, "select \r\nA\r\nfrom\r\nU\r\n");
}

TEST(DbSqlSelectBuilderChange, TableAndTableExpressionExcludeEachOther) {
  CSQLSelectBuilder b(DB::sdOther);
  TStringList e;
  SetLines(e, {u"T a join U b on a.ID = b.ID"});
  b.setSQL_Table(u"T");
  b.setSQL_TableExpr(&e);
  EXPECT_EQ(S(b.SQL_Table()), "");
  EXPECT_TRUE(b.SQL_TableExpr()->Equals(&e));
  Recorder r;
  r.Attach(b);
  // Setting a table name empties the expression, as setting the expression emptied the table
  // above, so "from" has one source.
  b.setSQL_Table(u"T");
  EXPECT_EQ(b.SQL_TableExpr()->Count(), 0);
  EXPECT_EQ(r.count, 1) << "one notification for the table and the cleared expression";
  EXPECT_TRUE(r.lastKeep);
  EXPECT_TRUE(b.IsUsed());
  b.setSQL_Table(u"");
  EXPECT_FALSE(b.IsUsed());
  EXPECT_EQ(r.count, 1) << "a builder not in use does not notify";
}

// ---------------------------------------------------------------------------
TEST(DbSqlSelectBuilderCompare, AssignAndEquality) {
  // The parts get values that differ from a new builder's, so one that Assign leaves out shows up
  // in the checks below.
  CSQLSelectBuilder a(DB::sdFirebird);
  a.setSQL_Table(u"T");
  SetLines(*a.SQL_Select(), {u"ID", u"NAME"});
  SetLines(*a.SQL_CalcFields(), {u"C=ID*2"});
  a.setSQL_Distinct(true);
  a.setSQL_PrimaryFilter1(u"P1");
  a.setSQL_PrimaryFilter2(u"P2");
  a.SetSqlFilter(u"F", false);
  a.setSQL_Filter2(u"F2");
  a.setSQL_Sorting(u"NAME");
  a.setSQL_Sorted(true);
  a.setSQL_RowCountLimit(5);
  a.setSQL_MasterLink(u"OWNER=:ID");
  a.setROM_Name(u"R");
  a.setPrimaryKeyFieldName(u"ID");
  a.setSQL_Grouping(u"NAME");
  a.SetConflictInfoDisabled(true);

  CSQLSelectBuilder b(DB::sdOther);
  TStringList e;
  // The target starts with an expression while the source has none; Assign has to clear it as well
  // as copy the table.
  SetLines(e, {u"X"});
  b.setSQL_TableExpr(&e);
  Recorder r;
  r.Attach(b);
  EXPECT_TRUE(b.Assign(a, true));
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(r.lastKeep);
  EXPECT_EQ(S(b.SQL_Table()), "T");
  EXPECT_EQ(b.SQL_TableExpr()->Count(), 0);
  EXPECT_EQ(S(b.getSQL_MasterLink()), "OWNER=ID");
  EXPECT_EQ(S(b.SQL_Filter2()), "F2");
  EXPECT_TRUE(b.ConflictInfoDisabled());
  EXPECT_EQ(S(b.SQL_Grouping()), "") << "grouping not taken";
  EXPECT_EQ(b.getSqlDialectTag(), DB::sdOther) << "dialect not taken";
  // Equal although grouping and dialect differ, since neither takes part in the comparison.
  EXPECT_TRUE(b.IsEqual(a));
  EXPECT_TRUE(b.IsFilterAndSortingEqual(a));

  // Filter 2, grouping, master link and dialect are not compared.
  b.setSQL_Filter2(u"other");
  b.setSQL_Grouping(u"X");
  b.setSQL_MasterLink(u"");
  EXPECT_TRUE(b.IsEqual(a));
  // Each row changes one part of a full copy, so IsEqual has to turn false because of that part
  // alone. The last field tells whether IsFilterAndSortingEqual ignores the part. The row limit
  // counts as filter and sorting, and filters are compared with regard to case: "f" differs from
  // "F".
  struct Case {
    const char* what;
    std::function<void(ASQLSelectBuilder&)> change;
    bool filterAndSortingEqual;
  } cases[] = {
      {"table", [](ASQLSelectBuilder& x) { x.setSQL_Table(u"U"); }, true},
      {"select line", [](ASQLSelectBuilder& x) { x.SQL_Select()->Add(u"Z"); }, true},
      {"calculated field", [](ASQLSelectBuilder& x) { x.SQL_CalcFields()->Clear(); }, true},
      {"distinct", [](ASQLSelectBuilder& x) { x.setSQL_Distinct(false); }, true},
      {"key", [](ASQLSelectBuilder& x) { x.setPrimaryKeyFieldName(u"K"); }, true},
      {"filter", [](ASQLSelectBuilder& x) { x.setSQL_Filter(u"G"); }, false},
      {"filter case", [](ASQLSelectBuilder& x) { x.setSQL_Filter(u"f"); }, false},
      {"primary filter 2", [](ASQLSelectBuilder& x) { x.setSQL_PrimaryFilter2(u""); }, false},
      {"sorted", [](ASQLSelectBuilder& x) { x.setSQL_Sorted(false); }, false},
      {"row limit", [](ASQLSelectBuilder& x) { x.setSQL_RowCountLimit(6); }, false},
  };
  for (const Case& c : cases) {
    CSQLSelectBuilder x(DB::sdOther);
    x.Assign(a, false);
    c.change(x);
    EXPECT_FALSE(x.IsEqual(a)) << c.what;
    EXPECT_EQ(x.IsFilterAndSortingEqual(a), c.filterAndSortingEqual) << c.what;
  }

  // AssignFilter: all of the other, then the given filter and sorting in place of its own.
  CSQLSelectBuilder f(DB::sdOther);
  Recorder rf;
  rf.Attach(f);
  EXPECT_TRUE(f.AssignFilter(a, u"N > 1", u"", false));
  EXPECT_EQ(rf.count, 1);
  EXPECT_FALSE(rf.lastKeep);
  // The source also had two primary filters and a filter 2. None of them is left, so the given
  // filter alone decides the rows.
  EXPECT_EQ(S(f.GetSelectFilter()), "(N > 1)");
  EXPECT_FALSE(f.SQL_Sorted());
  EXPECT_EQ(S(f.SQL_Sorting()), "");

  // AssignFilterAndSorting leaves filter 2 and the table.
  CSQLSelectBuilder g(DB::sdOther);
  g.setSQL_Table(u"G");
  g.setSQL_Filter2(u"mine");
  EXPECT_TRUE(g.AssignFilterAndSorting(a, true));
  EXPECT_EQ(S(g.SQL_Filter2()), "mine");
  EXPECT_EQ(S(g.SQL_Table()), "G");
  // Holds although filter 2 differs, because it is not compared. The row limit is compared, so
  // AssignFilterAndSorting must have taken the source's limit of 5 too.
  EXPECT_TRUE(g.IsFilterAndSortingEqual(a));
}

// ---------------------------------------------------------------------------
TEST(DbSqlSelectBuilderConflict, ColumnOnlyWhenSwitchedOn) {
  // Starts with the switch off whatever an earlier test left. The destructor restores the saved
  // value, also after the test itself turns the switch on.
  ConflictSwitch off(false);
  CSQLSelectBuilder b(DB::sdFirebird);
  b.setSQL_Table(u"CUSTOMER");
  b.SQL_Select()->Add(u"ID");
  b.setROM_Name(u"R_CUSTOMER");
  b.setPrimaryKeyFieldName(u"ID");
  EXPECT_TRUE(b.IsConflictInfoSupported());
  // The column is possible for this builder, but with the process-wide switch off there is nothing
  // to update.
  EXPECT_FALSE(b.NeedConflictInfoUpdate());
  EXPECT_EQ(Lines(b), "select |ID|from CUSTOMER");
  EXPECT_EQ(b.SQL_CalcFields()->Count(), 0);
  EXPECT_FALSE(b.ConflictInfoIncluded());

  // Switched on: the next bracket's end regenerates although no part changed.
  DB::CConflictInfo::Get()->Active = true;
  EXPECT_TRUE(b.NeedConflictInfoUpdate());
  Recorder r;
  r.Attach(b);
  b.BeginSQLChange();
  // An empty bracket normally returns false. It returns true here because the statement last
  // generated does not match the state of the switch.
  EXPECT_TRUE(b.EndSQLChange(true));
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(b.ConflictInfoIncluded());
  EXPECT_FALSE(b.NeedConflictInfoUpdate());
  // The column is entered as a line in the builder's own calculated fields, so code that reads
  // SQL_CalcFields sees it along with the lines set by callers.
  ASSERT_EQ(b.SQL_CalcFields()->Count(), 1);
  const UnicodeString expr = DB::CConflictInfo::Get()->GenCalc(u"CUSTOMER", u"R_CUSTOMER", u"ID");
  EXPECT_EQ(S(b.GeneratedSQL()), "select \r\nID\r\n," + S(expr) + " AS C_IS_DEFECT\r\nfrom CUSTOMER");
  EXPECT_NE(S(expr).find("L.f_tab_name = 'R_CUSTOMER' and L.f_tab_id = CUSTOMER.ID"), std::string::npos);
  EXPECT_EQ(r.count, 1) << "entering the line is no change of its own";

  // Disabled: the line stays in the list but not in the select.
  b.SetConflictInfoDisabled(true);
  EXPECT_EQ(Lines(b), "select |ID|from CUSTOMER");
  // SetConflictInfoDisabled only stores its flag. ConflictInfoIncluded changes with the next
  // generation, here the one made by Lines above.
  EXPECT_FALSE(b.ConflictInfoIncluded());
  EXPECT_FALSE(b.NeedConflictInfoUpdate());

  // A table expression or a procedure call never gets the column.
  CSQLSelectBuilder p(DB::sdFirebird);
  p.setSQL_Table(u"GET_ROWS(:A)");
  p.SQL_Select()->Add(u"ID");
  p.setROM_Name(u"R");
  p.setPrimaryKeyFieldName(u"ID");
  // The switch is still on and the name and key are set, so it is the call syntax in the table
  // text that rules the column out.
  EXPECT_FALSE(p.IsConflictInfoSupported());
  EXPECT_EQ(Lines(p), "select |ID|from GET_ROWS(:A)");
}

// ---------------------------------------------------------------------------
// A query interface of the test's own for a dataset.
struct TestQuery : QxTest::IQueryStub {
  // Borrowed: the test owns the builder, and this interface only hands it out.
  DB::ASQLSelectBuilder* builder = nullptr;
  DB::ESqlDialectTag dialect = DB::sdFirebird;
  DB::ESqlDialectTag getSqlDialectTag() override { return dialect; }
  DB::ASQLSelectBuilder* getSQLBuilder() override { return builder; }
};

TEST(DbSqlSelectBuilderDataSet, DialectAndBuilderFromTheQueryInterface) {
  Uni::TUniQuery ds(nullptr);
  CSQLSelectBuilder b(&ds);
  // Nothing is registered for the dataset yet, so the builder falls back to its own dialect.
  EXPECT_EQ(b.getSqlDialectTag(), DB::sdOther);
  EXPECT_EQ(ASQLSelectBuilder::Get(&ds), nullptr);
  EXPECT_EQ(ASQLSelectBuilder::Get(nullptr), nullptr);

  TestQuery q;
  q.builder = &b;
  DB::AIQuery::Register(&ds, &q);
  EXPECT_EQ(ASQLSelectBuilder::Get(&ds), &b);
  EXPECT_EQ(b.getSqlDialectTag(), DB::sdFirebird);
  b.setSqlDialectTag(DB::sdMsSqlServer);  // ignored for a dataset's builder
  b.setSQL_Table(u"T");
  b.setSQL_RowCountLimit(2);
  EXPECT_EQ(Lines(b), "select |*|from T| rows 1 to 2 ");
  q.dialect = DB::sdMsSqlServer;
  // The dialect is asked for at each generation and not remembered: changing it in the query
  // interface drops the limit line without any call on the builder.
  EXPECT_EQ(Lines(b), "select |*|from T");
  // The registration holds the address of a local object, and q is destroyed before ds. Removing
  // it here keeps the dataset from pointing to a query that no longer exists.
  DB::AIQuery::Register(&ds, nullptr);
  EXPECT_EQ(ASQLSelectBuilder::Get(&ds), nullptr);
  EXPECT_EQ(b.getSqlDialectTag(), DB::sdOther);
}

// ---------------------------------------------------------------------------
// The statements of a few builders, for running on the engines.
std::vector<std::pair<std::string, std::function<void(ASQLSelectBuilder&)>>> RunCases() {
  // Each pair holds the expected ID values, in result order and separated by commas, and the setup
  // that should produce them from kRows.
  return {
      {"1,2,3,4,5,6", [](ASQLSelectBuilder&) {}},
      {"6,5,4", [](ASQLSelectBuilder& b) {
         b.setSQL_PrimaryFilter1(u"ID > 3");
         b.setSQL_Sorting(u"ID desc");
         b.setSQL_Sorted(true);
       }},
      {"2,4", [](ASQLSelectBuilder& b) {
         SetLines(*b.SQL_Select(), {u"ID", u"NAME"});
         SetLines(*b.SQL_CalcFields(), {u"C_TWICE=ID*2"});
         b.setSQL_PrimaryFilter1(u"C_TWICE < 10");
         // Rows 1 to 4 pass the primary filter, since C_TWICE becomes ID*2 and must be below 10.
         // Of these the filter keeps 2 ('bcd') and 4 (O'Neil). The doubled quote has to come
         // through the name replacement unchanged.
         b.SetSqlFilter(u"NAME like 'b%' or NAME = 'O''Neil'", false);
         b.setSQL_Sorting(u"C_TWICE");
         b.setSQL_Sorted(true);
       }},
      {"1,3,5", [](ASQLSelectBuilder& b) {
         SetLines(*b.SQL_Select(), {u"min(ID) AS ID", u"GRP"});
         // The lowest ID of each group: 1 for group 1, 3 for group 2 and 5 for group 3.
         b.setSQL_Grouping(u"GRP");
         b.setSQL_Sorting(u"GRP");
         b.setSQL_Sorted(true);
         b.setSQL_Distinct(true);
       }},
      {"5,6", [](ASQLSelectBuilder& b) {
         TStringList e;
         SetLines(e, {u"T a", u"join T b on b.ID = a.ID"});
         // Replaces the table "T" that the caller set before running the setup. The columns are
         // qualified because both sides of the join have an ID.
         b.setSQL_TableExpr(&e);
         SetLines(*b.SQL_Select(), {u"a.ID AS ID"});
         b.setSQL_PrimaryFilter1(u"b.GRP = 3");
         b.setSQL_Sorting(u"a.ID");
         b.setSQL_Sorted(true);
       }},
  };
}

std::string Ids(Uni::TUniConnection& c, const UnicodeString& sql) { return QxTest::UniIds(c, sql); }

// The values are ID, NAME and GRP, two rows to a group. Both engine tests insert these rows, and
// the expected ID lists above depend on them.
const char* const kRows[] = {"(1, 'abc', 1)", "(2, 'bcd', 1)", "(3, 'cde', 2)",
                             "(4, 'O''Neil', 2)", "(5, 'efg', 3)", "(6, 'fgh', 3)"};

TEST(DbSqlSelectBuilderRun, GeneratedSelectsRunOnSQLite) {
  QxTest::TempDir tmp;
  const std::string file = tmp.file("t.db");
  std::string create = "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT, GRP INTEGER)";
  for (const char* row : kRows) create += std::string(";INSERT INTO T VALUES ") + row;
  ASSERT_EQ(QxTest::SqliteCli(file, create), "");
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"SQLite");
  c.SetDatabase(UnicodeString(file.c_str()));
  c.Connect();
  for (auto& [ids, setup] : RunCases()) {
    CSQLSelectBuilder b(DB::sdOther);
    // Set before the setup runs, so a case with a table expression can replace it. In the other
    // order the table would wipe out the expression.
    b.setSQL_Table(u"T");
    setup(b);
    b.setSQL_RowCountLimit(2);  // no limit text for dialect 2
    // With a null list no lines are handed out, but the generation still fills GeneratedSQL, which
    // is what gets run.
    ASSERT_TRUE(b.DoGenSQL(nullptr));
    EXPECT_EQ(Ids(c, b.GeneratedSQL()), ids) << S(b.GeneratedSQL());
  }
}

TEST(DbSqlSelectBuilderRun, GeneratedSelectsRunOnFirebirdWithTheRowLimit) {
  QxTest::TempDir tmp;
  QxTest::MakeFbDatabase(tmp.path(), "t.fdb",
                         {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), GRP INTEGER)"});
  Uni::TUniConnection c(nullptr);
  c.SetProviderName(u"InterBase");
  c.SetDatabase(tmp.ufile("t.fdb"));
  c.Connect();
  for (const char* row : kRows) QxTest::UniExec(c, UnicodeString("INSERT INTO T VALUES ") + UnicodeString(row));
  for (auto& [ids, setup] : RunCases()) {
    // With 0 the statement has no limit and all the expected rows must come back.
    for (int limit : {0, 1, 2}) {
      CSQLSelectBuilder b(DB::sdFirebird);
      b.setSQL_Table(u"T");
      setup(b);
      b.setSQL_RowCountLimit(limit);
      ASSERT_TRUE(b.DoGenSQL(nullptr));
      std::string want = ids;
      if (limit > 0) {
        size_t at = 0;
        // Finds the comma after the last wanted ID. For "6,5,4" and limit 2 it stops at position 1
        // and then 3, and the cut leaves "6,5". For "2,4" and limit 2 there is no second comma, so
        // the whole text stays.
        for (int n = 0; n < limit && at != std::string::npos; ++n) at = want.find(',', at ? at + 1 : 0);
        if (at != std::string::npos) want = want.substr(0, at);
        EXPECT_NE(S(b.GeneratedSQL()).find(" rows 1 to " + std::to_string(limit) + " "), std::string::npos);
      }
      EXPECT_EQ(Ids(c, b.GeneratedSQL()), want) << S(b.GeneratedSQL());
    }
  }
}

}  // namespace
