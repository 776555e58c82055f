/*
 * Drives TkbmMemTable through its public calls and checks index orders, searches, the change log,
 * and loading from another dataset or CSV. Many tests start from the five records of Fill, change
 * the table, and compare one field's values, joined by commas, as Column reads them in the current
 * order. A test has its own tables and shares no records with the others. Expected texts therefore
 * depend on two things: the order in which Fill adds its records, and the index that is current
 * when Column runs. Field definitions come before Open, and a record is filled between Append,
 * Insert or Edit and its Post.
 */
#include "platform/data/Data_memtable.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "platform/rtl/Rtl_datetime.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_strings.h"
#include "testsupport/DataRows.h"
#include "testsupport/TestPrint.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using QxTest::Column;
using QxTest::Add;

// ID, NAME, GRP: (1 b 2) (2 A 1) (3 c 1) (4 a 2) (5 B 1). Texts collate a A b B c.
void Fill(TkbmMemTable& t) {
  // The order of definition fixes where values sit in a record: ID at values[0], NAME at
  // values[1], GRP at values[2]. A test below reads values[1] directly, so a new field belongs at
  // the end.
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"NAME", ftString, 20);
  t.FieldDefs().Add(u"GRP", ftInteger);
  t.Open();
  Add(t, 1, u"b", 2);
  Add(t, 2, u"A", 1);
  Add(t, 3, u"c", 1);
  Add(t, 4, u"a", 2);
  Add(t, 5, u"B", 1);
}

// Traces the list "GRP:D;ID": group 2 comes first with ids 1 and 4, then group 1 with 2, 3 and 5,
// giving 1,4,2,3,5. Going back to the empty index name must restore the order of addition after
// each sort.
TEST(MemTableIndex, OrdersByTheFieldListWithDirectionAndCase) {
  struct Case {
    const char16_t* fields;
    TIndexOptions options;
    const char* ids;
  } cases[] = {
      {u"NAME", {}, "4,2,1,5,3"},
      {u"NAME:D", {}, "3,5,1,2,4"},
      {u"NAME:C", {}, "2,4,1,5,3"},  // equal ignoring case: in the order added
      {u"NAME", TIndexOptions() << ixDescending, "3,5,1,2,4"},
      {u"GRP;NAME:D", {}, "3,5,2,1,4"},                // 1: c B A, 2: b a
      {u"GRP:D;ID", {}, "1,4,2,3,5"},
  };
  for (const Case& c : cases) {
    TkbmMemTable t(nullptr);
    Fill(t);
    t.AddIndex(u"IX", c.fields, c.options);
    t.SetIndexName(u"IX");
    EXPECT_EQ(Column(t, u"ID"), c.ids) << System::UnicodeString(c.fields).ToUtf8();
    t.SetIndexName(u"");
    EXPECT_EQ(Column(t, u"ID"), "1,2,3,4,5");
    // A field list carries no index options, so the case that is descending only through
    // ixDescending is left out: its text "NAME" alone would sort ascending.
    if (c.options == TIndexOptions()) {
      t.SetIndexFieldNames(c.fields);
      EXPECT_EQ(t.IndexName(), u"");
      EXPECT_EQ(Column(t, u"ID"), c.ids) << System::UnicodeString(c.fields).ToUtf8();
      // The table keeps at most one index made for a field list text. IX already serves the first
      // text, "ID:D" needs an index of its own, and choosing IX by name drops that one again, so
      // the count goes from 2 to 1.
      t.SetIndexFieldNames(u"ID:D");
      EXPECT_EQ(Column(t, u"ID"), "5,4,3,2,1");
      EXPECT_EQ(t.MemIndexCount(), 2);  // IX and the one for the present text
      t.SetIndexName(u"IX");
      EXPECT_EQ(t.MemIndexCount(), 1);
      EXPECT_EQ(t.IndexFieldNames(), u"");
    }
  }
}

// Integer keys with Nulls (first ascending, last descending) and 64-bit values beside 32-bit ones.
TEST(MemTableIndex, IntegerKeysWithNullsAndLargeValues) {
  // The groups are 3, Null, 1, Null and 5000000000 for ids 1 to 5. Ascending gives the Nulls 2 and
  // 4, then 3, 1, 5. Descending is not the plain reverse, which would end in 4,2: the two Nulls
  // keep their order.
  TkbmMemTable t(nullptr);
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"GRP", ftLargeint);
  t.Open();
  const Variant grp[] = {Variant(3), Variant::Null(), Variant(1), Variant::Null(), Variant(5000000000LL)};
  for (int i = 0; i < 5; ++i) {
    t.Append();
    t.FieldByName(u"ID")->SetAsInteger(i + 1);
    t.FieldByName(u"GRP")->SetAsVariant(grp[i]);
    t.Post();
  }
  t.SetIndexFieldNames(u"GRP");
  EXPECT_EQ(Column(t, u"ID"), "2,4,3,1,5");
  t.SetIndexFieldNames(u"GRP:D");
  EXPECT_EQ(Column(t, u"ID"), "5,1,3,2,4");  // equal keys stay in the order added
}

// A post under an index can move the record, and the cursor has to move with it. Here "c" becomes
// "0", which sorts before the letters, so ID 3 goes from the last place to RecNo 1 and is still
// the current record.
TEST(MemTableIndex, PostsKeepTheOrderAndTheRecordStaysCurrent) {
  TkbmMemTable t(nullptr);
  Fill(t);
  t.AddIndex(u"BYNAME", u"NAME", {});
  t.SetIndexName(u"BYNAME");
  ASSERT_TRUE(t.Locate(u"ID", 3, {}));  // "c"
  t.Edit();
  t.FieldByName(u"NAME")->SetAsString(u"0");
  t.Post();
  EXPECT_EQ(t.FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_EQ(t.RecNo(), 1);
  t.First();
  t.Insert();
  t.FieldByName(u"ID")->SetAsInteger(6);
  t.FieldByName(u"NAME")->SetAsString(u"aa");
  t.Post();
  EXPECT_EQ(t.FieldByName(u"ID")->AsInteger(), 6);
  EXPECT_EQ(Column(t, u"NAME"), "0,a,A,aa,b,B");
  // The order of addition: the edit stayed in place, the insert made under an index is
  // the last one added.
  t.SetIndexName(u"");
  EXPECT_EQ(Column(t, u"ID"), "1,2,3,4,5,6");
  t.Last();
  t.Insert();  // before the last, in the order of addition
  t.FieldByName(u"ID")->SetAsInteger(7);
  t.Post();
  EXPECT_EQ(Column(t, u"ID"), "1,2,3,4,5,7,6");
  // Going through the index and back must not lose the place of ID 7. It stands before 6, so the
  // order of addition cannot be rebuilt from the ids and has to be kept by the table itself.
  t.SetIndexName(u"BYNAME");
  t.SetIndexName(u"");
  EXPECT_EQ(Column(t, u"ID"), "1,2,3,4,5,7,6");
  t.First();
  t.Delete();

  // Without maintenance posts stay where they are until the indexes are updated.
  t.SetIndexName(u"BYNAME");
  // With maintenance off the edited record stays at RecNo 6, the last place, though its new name
  // belongs at the front. Switching maintenance on again is enough to bring the records into
  // order; UpdateIndexes is not called here.
  t.SetEnableIndexes(false);
  t.Last();
  t.Edit();
  t.FieldByName(u"NAME")->SetAsString(u"");
  t.Post();
  EXPECT_EQ(t.RecNo(), 6);
  t.SetEnableIndexes(true);
  EXPECT_EQ(Column(t, u"NAME"), ",,0,a,A,aa");  // ID 7 has no name
}

// Runs once with the unique index current and once with it in the background, since the check must
// not depend on the index being in use for the order.
TEST(MemTableIndex, AUniqueIndexRefusesADuplicateAndTheRecordStaysInEdit) {
  for (bool current : {true, false}) {
    TkbmMemTable t(nullptr);
    Fill(t);
    t.AddIndex(u"UID", u"ID", TIndexOptions() << ixUnique);
    t.AddIndex(u"BYNAME", u"NAME", {});
    t.SetIndexName(current ? u"UID" : u"BYNAME");
    t.Append();
    t.FieldByName(u"ID")->SetAsInteger(4);
    EXPECT_THROW(t.Post(), EDatabaseError);
    // A refused post leaves the new record open for correction, so changing the ID from 4 to 7 and
    // posting again succeeds without another Append.
    EXPECT_EQ(t.State(), dsInsert);
    t.FieldByName(u"ID")->SetAsInteger(7);
    t.Post();
    ASSERT_TRUE(t.Locate(u"ID", 2, {}));
    t.Edit();
    t.FieldByName(u"ID")->SetAsInteger(1);
    EXPECT_THROW(t.Post(), EDatabaseError);
    EXPECT_EQ(t.State(), dsEdit);
    // The check must leave out the record being edited, or posting an unchanged ID would collide
    // with itself. The count ends at 6: five filled records and the one append that succeeded.
    t.FieldByName(u"ID")->SetAsInteger(2);  // its own value
    t.Post();
    EXPECT_EQ(t.RecordCount(), 6);
  }
  // An index over values already doubled is refused.
  TkbmMemTable t(nullptr);
  Fill(t);
  // Group 1 occurs three times and group 2 twice. The check runs before the index is kept, so
  // after the exception no index of that name can be found.
  EXPECT_THROW(t.AddIndex(u"UGRP", u"GRP", TIndexOptions() << ixUnique), EDatabaseError);
  EXPECT_EQ(t.GetIndexByName(u"UGRP"), nullptr);
  // ixUnique in IndexDefs makes the index at open.
  TkbmMemTable d(nullptr);
  d.FieldDefs().Add(u"ID", ftInteger);
  d.IndexDefs().Add(u"PK", u"ID", TIndexOptions() << ixUnique);
  d.Open();
  ASSERT_NE(d.GetIndexByName(u"PK"), nullptr);
  d.Append();
  d.FieldByName(u"ID")->SetAsInteger(1);
  d.Post();
  d.Append();
  d.FieldByName(u"ID")->SetAsInteger(1);
  EXPECT_THROW(d.Post(), EDatabaseError);
  d.Cancel();
  // ixUnique set on the definition of an index while closed, or an index deleted while
  // closed: opening follows the definitions.
  d.Close();
  d.AddIndex(u"BYID", u"ID", {});
  // Marking the definitions as out of date makes Update read them from the indexes again, so BYID,
  // added while the table was closed, joins PK and the count is 2.
  d.IndexDefs().SetUpdated(false);
  d.IndexDefs().Update();
  ASSERT_EQ(d.IndexDefs().Count(), 2);
  d.IndexDefs().Items(0).Options = TIndexOptions();
  d.IndexDefs().Items(1).Options = TIndexOptions() << ixUnique;
  d.DeleteIndex(u"PK");
  d.Open();
  EXPECT_EQ(d.GetIndexByName(u"PK"), nullptr);
  d.SetIndexName(u"BYID");
  // The first post of ID 1 succeeds although that ID was posted before Close, so the earlier
  // record is no longer there. The second is refused, which shows that ixUnique from the
  // definition reached BYID, an index added without it.
  for (int i = 0; i < 2; ++i) {
    d.Append();
    d.FieldByName(u"ID")->SetAsInteger(1);
    if (i == 0) {
      d.Post();
    } else {
      EXPECT_THROW(d.Post(), EDatabaseError);
    }
  }
}

// Locate and Lookup give the same answers with a fitting index (current or not) and
// without one.
TEST(MemTableIndex, LocateAndLookupUseAFittingIndexElseScan) {
  // None scans. Current makes the GRP;NAME index the order in use, Other keeps it in the
  // background behind ID descending, and CaseIns has its NAME part ignore case, so it cannot by
  // itself tell "a" from "A".
  enum Setup { None, Current, Other, CaseIns };
  struct Case {
    const char16_t* keys;
    Variant values;
    TLocateOptions options;
    int id;  // the record found; 0 for none
  };
  const Case cases[] = {
      {u"NAME", Variant(u"B"), {}, 5},
      {u"NAME", Variant(u"b"), {}, 1},
      {u"NAME", Variant(u"x"), {}, 0},
      {u"NAME", Variant(u"C"), TLocateOptions() << loCaseInsensitive, 3},
      {u"NAME", Variant(u"b"), TLocateOptions() << loCaseInsensitive, 1},  // the first in the current order
      {u"NAME", Variant(u"A"), TLocateOptions() << loPartialKey, 2},
      {u"GRP;NAME", System::Variants::VarArrayOf({Variant(2), Variant(u"a")}), {}, 4},
      {u"NAME;GRP", System::Variants::VarArrayOf({Variant(u"a"), Variant(1)}), {}, 0},
      {u"GRP", Variant(1), {}, 2},
      {u"GRP", Variant(1.0), {}, 2},  // by value
      {u"GRP", Variant(u"2"), {}, 1},  // a text key on a number field
      {u"ID", Variant::Null(), {}, 0},
  };
  for (Setup setup : {None, Current, Other, CaseIns}) {
    for (const Case& c : cases) {
      TkbmMemTable t(nullptr);
      Fill(t);
      if (setup != None) {
        t.AddIndex(u"IX", setup == CaseIns ? u"GRP;NAME:C" : u"GRP;NAME", {});
        t.AddIndex(u"BYID", u"ID:D", {});
        t.SetIndexName(setup == Current || setup == CaseIns ? u"IX" : u"BYID");
      }
      // Starting at the last record serves both outcomes: a hit shows that the search does not
      // begin at the cursor, and a miss can be recognised because RecNo still equals RecordCount.
      t.Last();
      std::string what = std::to_string(setup) + " " + System::UnicodeString(c.keys).ToUtf8() + " " +
                         std::to_string(c.id);
      int found = t.Locate(c.keys, c.values, c.options);
      EXPECT_EQ(found != 0, c.id != 0) << what;
      if (found) {
        // The first match in the current order.
        int first = 0;
        // The expected record is found by walking, because it depends on the order in use. For GRP
        // = 1 it is ID 2 in the order of addition, but ID 5 when the ids run 5,4,3,2,1. The fixed
        // id of the case is compared only without indexes.
        for (t.First(); !t.Eof() && !first; t.Next()) {
          bool all = true;
          std::vector<TField*> fields;
          t.GetFieldList(fields, c.keys);
          // Several key fields take their values from an array, counted from its own lower bound.
          // A single field takes the value as it is.
          int lo = System::Variants::VarIsArray(c.values) ? c.values.ArrayLowBound(1) : 0;
          for (size_t i = 0; i < fields.size(); ++i)
            all = all && LocateKeyMatches(fields[i]->AsVariant(),
                                          fields.size() > 1 ? c.values.GetElement(lo + int(i)) : c.values, c.options);
          if (all) first = t.FieldByName(u"ID")->AsInteger();
        }
        // The walk has moved the cursor past the match, so the search is made again before the
        // current record is compared.
        ASSERT_TRUE(t.Locate(c.keys, c.values, c.options));
        EXPECT_EQ(t.FieldByName(u"ID")->AsInteger(), first) << what;
        // From here on found holds an ID instead of a yes or no; after a miss it stays 0. That
        // lets the Lookup check below compare both outcomes in one line.
        found = first;
        if (setup == None) {
          EXPECT_EQ(first, c.id) << what;
        }
      } else {
        EXPECT_EQ(t.RecNo(), t.RecordCount()) << what;  // no move
      }
      // Lookup takes no options, so only cases with exact keys can be compared with it.
      if (c.options == TLocateOptions()) {
        t.First();
        Variant v = t.Lookup(c.keys, c.values, u"ID");
        EXPECT_EQ(v.IsNull() ? 0 : int(v), found) << what;
      }
    }
  }
}

// The orders of indexes other than the current one follow inserts anywhere, edits that
// move records and deletes.
TEST(MemTableIndex, OtherIndexesStayInOrderThroughPostsAndDeletes) {
  for (bool current : {false, true}) {
    TkbmMemTable t(nullptr);
    Fill(t);
    t.AddIndex(u"BYGRP", u"GRP;ID:D", {});
    t.AddIndex(u"UID", u"ID", TIndexOptions() << ixUnique);
    t.AddIndex(u"BYNAME", u"NAME", {});
    if (current) t.SetIndexName(u"BYNAME");
    TMemIndex* byGrp = t.GetIndexByName(u"BYGRP");
    // The answer follows the current order, not that of BYGRP, where ID 5 would be the first of
    // group 1. Both the order of addition and BYNAME reach ID 2 first.
    EXPECT_EQ(t.Lookup(u"GRP", 1, u"ID"), Variant(2));  // builds its order
    // A fixed seed makes the 200 steps the same on each run, so a failing step number can be
    // reproduced. The unsigned product wraps by definition, and the shift drops the low bits,
    // which repeat quickly in this kind of generator.
    unsigned seed = 7;
    auto next = [&](unsigned n) {
      seed = seed * 1103515245u + 12345u;
      return int((seed >> 8) % n);
    };
    // New ids start above the filled ones and only count up, so the unique index never refuses a
    // post inside the loop.
    int nextId = 100;
    for (int step = 0; step < 200; ++step) {
      int op = next(4);
      // An empty table has no record to edit or delete, so the step becomes an append.
      if (t.IsEmpty()) op = 1;
      // Picks a record from 1 to RecordCount. For an empty table 1 is passed to next, since a
      // remainder by 0 is undefined.
      t.SetRecNo(1 + next(unsigned(t.RecordCount() > 0 ? t.RecordCount() : 1)));
      if (op == 0 || op == 1) {
        if (op == 0) t.Insert();
        else t.Append();
        t.FieldByName(u"ID")->SetAsInteger(nextId++);
        t.FieldByName(u"NAME")->SetAsString(System::UnicodeString(char16_t(u'a' + next(26))));
        t.FieldByName(u"GRP")->SetAsInteger(next(5));
        t.Post();
      } else if (op == 2) {
        t.Edit();
        t.FieldByName(u"GRP")->SetAsInteger(next(5));
        t.FieldByName(u"NAME")->SetAsString(System::UnicodeString(char16_t(u'a' + next(26))));
        t.Post();
      } else {
        t.Delete();
      }
      // BYGRP's order: a permutation of the records, by GRP then ID descending.
      const int n = t.RecordCount();
      std::vector<bool> seen(size_t(n), false);
      // Groups are never below 0, so -1 lets the first record through without lastId being looked
      // at.
      int lastGrp = -1, lastId = 0;
      for (int i = 0; i < n; ++i) {
        // Turns place i in BYGRP into a position in the current order. As n positions are in range
        // and none comes twice, no record is missing from the index.
        int p = t.CurrentPosition(byGrp, i);
        ASSERT_TRUE(p >= 0 && p < n && !seen[size_t(p)]) << step;
        seen[size_t(p)] = true;
        Variant v = t.FieldValuesAt(p, u"GRP;ID");
        int grp = int(v.GetElement(0)), id = int(v.GetElement(1));
        ASSERT_TRUE(grp > lastGrp || (grp == lastGrp && id < lastId)) << "step " << step << " at " << i;
        lastGrp = grp;
        lastId = id;
      }
    }
    t.First();
    int taken = t.FieldByName(u"ID")->AsInteger();
    t.Last();
    t.Edit();
    // Needs at least two records: with one, the ID would be the record's own value and the post
    // would be accepted.
    t.FieldByName(u"ID")->SetAsInteger(taken);
    EXPECT_THROW(t.Post(), EDatabaseError);
    t.Cancel();
  }
}

// The index is in the background and has already answered a search before the record changes, so
// an order kept from that first search would still find "c" here.
TEST(MemTableIndex, SearchesFollowEditsAndDeletes) {
  TkbmMemTable t(nullptr);
  Fill(t);
  t.AddIndex(u"BYNAME", u"NAME", {});  // not current
  EXPECT_EQ(t.Lookup(u"NAME", u"c", u"ID"), Variant(3));
  ASSERT_TRUE(t.Locate(u"ID", 3, {}));
  t.Edit();
  t.FieldByName(u"NAME")->SetAsString(u"z");
  t.Post();
  EXPECT_TRUE(t.Lookup(u"NAME", u"c", u"ID").IsNull());
  EXPECT_EQ(t.Lookup(u"NAME", u"z", u"ID"), Variant(3));
  t.Delete();
  EXPECT_FALSE(t.Locate(u"NAME", u"z", {}));
  // The filter leaves "b" and "a". The index may still lead to "A", so a match has to pass the
  // filter before it counts.
  t.SetFilter(u"GRP = 2");
  t.SetFiltered(true);
  EXPECT_FALSE(t.Locate(u"NAME", u"A", {}));  // filtered out
  EXPECT_TRUE(t.Locate(u"NAME", u"a", {}));
}

// Works with two kinds of position: the place within an index, which SearchRecord returns, and the
// position in the current order, which FieldValuesAt takes. CurrentPosition converts the first
// into the second.
TEST(MemTableIndex, SearchRecordByATemporaryRecordAndPositionsInTheCurrentIndex) {
  TkbmMemTable t(nullptr);
  Fill(t);
  t.AddIndex(u"BYNAME", u"NAME:D", {});
  t.SetIndexName(u"BYNAME");  // c b B a A
  EXPECT_EQ(t.IndexForFields(u"ID"), nullptr);
  t.SetAutoAddIndexes(true);
  TMemIndex* byId = t.IndexForFields(u"ID");
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(t.GetIndexByFieldNames(u"ID"), byId);
  TkbmFieldList list;
  list.Add(t.FieldByName(u"ID"));
  TkbmRecord key = t.TempRecord();
  key.values[size_t(t.FieldByName(u"ID")->FieldNo() - 1)] = 4;
  int p = t.SearchRecord(byId, list, key);
  EXPECT_EQ(p, 3);
  // In the current order the names run c, B, b, A, a, so place 3 of byId, which is ID 4, stands at
  // position 4.
  EXPECT_EQ(t.CurrentPosition(byId, p), 4);  // "a" is the last in the current order
  EXPECT_EQ(System::VarToStr(t.FieldValuesAt(t.CurrentPosition(byId, p), u"NAME")), u"a");
  key.values[size_t(t.FieldByName(u"ID")->FieldNo() - 1)] = 9;
  EXPECT_EQ(t.SearchRecord(byId, list, key), -1);
  // The current index begins with NAME while the list holds ID. The result is -1, with no fallback
  // to a scan.
  EXPECT_EQ(t.SearchRecord(t.CurIndex(), list, key), -1);  // the list is not the index's fields
}

TEST(MemTable, CalculatedFieldsOfTheRecordAtAPosition) {
  TkbmMemTable t(nullptr);
  t.FieldDefs().Add(u"ID", ftInteger);
  // The field objects are made by hand before Open because TWICE is calculated and has no
  // definition the table could create it from. The table owns them.
  auto* id = new TIntegerField(&t);
  id->SetFieldName(u"ID");
  id->SetDataSet(&t);
  auto* twice = new TIntegerField(&t);
  twice->SetFieldName(u"TWICE");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(&t);
  struct Calc {
    // Reads ID through the dataset, so while the record at another position is calculated the
    // dataset must show that record's values. Position 2 holds ID 3 and gives 6, although the
    // cursor stands on ID 1.
    void OnCalc(TDataSet* ds) { ds->FieldByName(u"TWICE")->SetAsInteger(ds->FieldByName(u"ID")->AsInteger() * 2); }
  } calc;
  t.SetOnCalcFields(TDataSetNotifyEvent(&calc, &Calc::OnCalc));
  t.Open();
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    id->SetAsInteger(i);
    t.Post();
  }
  t.First();
  Variant v = t.FieldValuesAt(2, u"ID;TWICE");
  ASSERT_TRUE(System::Variants::VarIsArray(v));
  EXPECT_EQ(int(v.GetElement(0)), 3);
  EXPECT_EQ(int(v.GetElement(1)), 6);
  EXPECT_EQ(id->AsInteger(), 1);  // no move
  // Three records have positions 0 to 2, so position 3 lies past the end and gives Null, not an
  // exception.
  EXPECT_TRUE(t.FieldValuesAt(3, u"TWICE").IsNull());
}

// ---------------------------------------------------------------------------
struct Resolved : TkbmCustomDeltaHandler {
  using TkbmCustomDeltaHandler::TkbmCustomDeltaHandler;
  std::vector<std::string> calls;
  // Only InsertRecord looks at this, so the failure needs a pending insert to show.
  bool fail = false;
  std::string Name(TkbmMemTable* t, const TkbmRecord& r) {
    return System::VarToStr(r.values[size_t(t->FieldByName(u"NAME")->FieldNo() - 1)]).ToUtf8();
  }
  void InsertRecord(TkbmMemTable* t, const TkbmRecord& r) override {
    if (fail) throw EDatabaseError(u"refused");
    calls.push_back("insert " + Name(t, r));
  }
  // Indexes original without checking its size, so it may only run for changes made with
  // versioning on; otherwise the values are empty.
  void ModifyRecord(TkbmMemTable* t, const TkbmRecord& r, const std::vector<Variant>& original) override {
    calls.push_back("modify " + Name(t, r) + " was " +
                    System::VarToStr(original[size_t(t->FieldByName(u"NAME")->FieldNo() - 1)]).ToUtf8());
  }
  void DeleteRecord(TkbmMemTable* t, const TkbmRecord& r) override { calls.push_back("delete " + Name(t, r)); }
};

// Comparing whole columns checks places as well as values: a cancelled delete has to return where
// the record stood, with and without a current index.
TEST(MemTableVersioning, CancelGivesBackTheRecordsAsTheyWereAndAppliedChangesStay) {
  for (bool indexed : {false, true}) {
    TkbmMemTable t(nullptr);
    Fill(t);
    if (indexed) {
      t.AddIndex(u"BYNAME", u"NAME", {});
      t.SetIndexName(u"BYNAME");
    }
    t.CommitUpdates();  // the filled records are not pending
    const std::string before = Column(t, u"NAME");
    t.SetEnableVersioning(true);
    // ASSERT_TRUE returns from the lambda only, not from the test, so a record that is not found
    // leaves the table unedited and the test goes on.
    auto edit = [&](int id, const char16_t* name) {
      ASSERT_TRUE(t.Locate(u"ID", id, {}));
      t.Edit();
      t.FieldByName(u"NAME")->SetAsString(name);
      t.Post();
    };
    edit(1, u"b1");
    // Cancelling must give back "b", not "b1": the second edit may not replace the original values
    // logged by the first.
    edit(1, u"b2");  // the first original is kept
    ASSERT_TRUE(t.Locate(u"ID", 3, {}));
    t.Delete();
    Add(t, 6, u"new", 3);
    edit(6, u"new2");  // an inserted record stays inserted
    ASSERT_TRUE(t.Locate(u"ID", 5, {}));
    t.Edit();
    t.FieldByName(u"NAME")->SetAsString(u"gone");
    t.Post();
    t.Delete();  // deleted after a change: comes back as it was
    EXPECT_TRUE(t.ChangesPending());
    ASSERT_TRUE(t.Locate(u"ID", 1, {}));
    EXPECT_EQ(t.CurrentRecord()->status, usModified);
    t.CancelUpdates();
    EXPECT_EQ(Column(t, u"NAME"), before);
    EXPECT_FALSE(t.ChangesPending());

    // Applied changes are kept: a later cancel only takes back what came after.
    Resolved handler(nullptr);
    t.SetDeltaHandler(&handler);
    edit(2, u"A1");
    ASSERT_TRUE(t.Locate(u"ID", 4, {}));
    t.Delete();
    Add(t, 7, u"z", 1);
    handler.fail = true;
    EXPECT_THROW(t.ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(t.ChangesPending());
    handler.fail = false;
    // The refused attempt may have recorded calls before it reached the insert. They are handed
    // over again now, so the old texts must go first.
    handler.calls.clear();
    t.ApplyUpdates();
    // Sorted because the test does not fix the order in which the changes arrive.
    std::sort(handler.calls.begin(), handler.calls.end());
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"delete a", "insert z", "modify A1 was A"}));
    const std::string applied = Column(t, u"NAME");
    // Applying made a new starting point: the cancel turns "zz" back into "z" and brings ID 2 back
    // as "A1", not as the "A" of Fill.
    edit(7, u"zz");
    ASSERT_TRUE(t.Locate(u"ID", 2, {}));
    t.Delete();
    t.CancelUpdates();
    EXPECT_EQ(Column(t, u"NAME"), applied);
    t.SetDeltaHandler(nullptr);
    EXPECT_THROW(t.ApplyUpdates(), EDatabaseError);
  }
}

// Versioning stays on during the load, so it is the load state alone that keeps the new record
// unmarked and out of the log.
TEST(MemTable, LoadStatePostsWithoutMarkingChangesAndTagsStayWithRecords) {
  TkbmMemTable t(nullptr);
  Fill(t);
  t.CommitUpdates();
  t.SetEnableVersioning(true);
  t.SetMemTableState(mtstLoad);
  Add(t, 6, u"loaded", 1);
  EXPECT_EQ(t.CurrentRecord()->status, usUnmodified);
  t.CurrentRecord()->tag = 42;
  t.SetMemTableState(mtstBrowse);
  EXPECT_FALSE(t.ChangesPending());
  t.AddIndex(u"BYNAME", u"NAME:D", {});
  t.SetIndexName(u"BYNAME");
  ASSERT_TRUE(t.Locate(u"ID", 6, {}));
  EXPECT_EQ(t.CurrentRecord()->tag, 42);
  // Sorting moves the records, and the tag has to move along. Counting over the whole store also
  // shows that it was not copied to a second record.
  int tagged = 0;
  t.Common().Lock();
  for (const TkbmRecord& r : t.Common().Records()) tagged += r.tag == 42;
  t.Common().Unlock();
  EXPECT_EQ(tagged, 1);
}

// The records of Fill are themselves logged inserts, so cancelling removes all five and leaves the
// table open but empty. Tests that want them as a base call CommitUpdates first.
TEST(MemTable, VersioningIsOnForANewTable) {
  TkbmMemTable t(nullptr);
  EXPECT_TRUE(t.EnableVersioning());
  Fill(t);
  ASSERT_TRUE(t.Locate(u"ID", 2, {}));
  EXPECT_EQ(t.CurrentRecord()->status, usInserted);
  t.CancelUpdates();
  EXPECT_TRUE(t.Active());
  EXPECT_EQ(t.RecordCount(), 0);
}

// The switch is looked at when an edit or delete begins. Turning it off makes the table refuse
// changes again but keeps the value already posted.
TEST(MemTable, IgnoreReadOnlyLetsTheProgramEditAReadOnlyTable) {
  TkbmMemTable t(nullptr);
  Fill(t);
  t.SetReadOnly(true);
  EXPECT_THROW(t.Edit(), EDatabaseError);
  t.SetIgnoreReadOnly(true);
  t.Edit();
  t.FieldByName(u"NAME")->SetAsString(u"x");
  t.Post();
  t.SetIgnoreReadOnly(false);
  EXPECT_THROW(t.Delete(), EDatabaseError);
  EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), u"x");
}

TEST(MemTable, LoadFromDataSetCopiesStructureAndRecordsOrAppends) {
  TkbmMemTable src(nullptr);
  Fill(src);
  src.Locate(u"ID", 3, {});

  TkbmMemTable t(nullptr);
  // The field list limits the structure as well as the values, so GRP does not exist in the table
  // at all. The append that follows names no fields and passes over GRP, which has no target.
  t.LoadFromDataSet(&src, {}, u"ID;NAME");  // no fields yet: takes the structure
  EXPECT_EQ(t.FieldCount(), 2);
  EXPECT_EQ(t.FindField(u"GRP"), nullptr);
  EXPECT_EQ(Column(t, u"NAME"), "b,A,c,a,B");
  EXPECT_EQ(src.FieldByName(u"ID")->AsInteger(), 3);  // the source keeps its place
  t.LoadFromDataSet(&src, TkbmMemTableCopyTableOptions() << mtcpoAppend, u"");
  EXPECT_EQ(t.RecordCount(), 10);
  t.LoadFromDataSet(&src, {}, u"");
  EXPECT_EQ(t.RecordCount(), 5);
  t.LoadFromDataSet(&src, TkbmMemTableCopyTableOptions() << mtcpoStructure, u"");
  EXPECT_EQ(t.FieldCount(), 3);
  EXPECT_EQ(Column(t, u"GRP"), "2,1,1,2,1");

  // A duplicate of a unique index: nothing is loaded.
  t.AddIndex(u"UID", u"ID", TIndexOptions() << ixUnique);
  // The first copied record, ID 1, already collides. The load is taken back as a whole, so the
  // count stays 5.
  EXPECT_THROW(t.LoadFromDataSet(&src, TkbmMemTableCopyTableOptions() << mtcpoAppend, u""), EDatabaseError);
  EXPECT_EQ(t.RecordCount(), 5);
  t.Reset();
  EXPECT_FALSE(t.Active());
  EXPECT_EQ(t.FieldCount(), 0);
  EXPECT_EQ(t.GetIndexByName(u"UID"), nullptr);
}

TEST(MemTable, LoadsACsvFileWithTheDefaultFormat) {
  QxTest::TempDir tmp;
  // Mixes both line endings, a quoted delimiter, doubled quotes and a line break inside quotes;
  // EXTRA has no field in the table. A hex escape runs on over hex digits, so the letter after
  // \x84 must not be one of a to f.
  QxTest::WriteBytes(tmp.file("t.csv"),
                     "ID,NAME,EXTRA,AMOUNT\r\n"
                     "1,\"Smith, J\",x,1.5\r\n"
                     "2,\"say \"\"hi\"\"\",,\n"
                     "3,\"two\nlines\",y,-2\n"
                     "4,\xC3\x84rger,,0.25\n");
  TkbmMemTable t(nullptr);
  t.FieldDefs().Add(u"ID", ftInteger);
  t.FieldDefs().Add(u"NAME", ftWideString, 40);
  t.FieldDefs().Add(u"AMOUNT", ftFloat);
  t.AddIndex(u"BYID", u"ID:D", {});
  t.SetIndexName(u"BYID");
  // The file is read first, so a missing one leaves the table closed. The load below then opens
  // it, with the index chosen while it was closed in force.
  EXPECT_THROW(t.LoadFromFileViaFormat(tmp.ufile("missing.csv"), nullptr), Exception);
  EXPECT_FALSE(t.Active());
  t.LoadFromFileViaFormat(tmp.ufile("t.csv"), nullptr);
  EXPECT_EQ(Column(t, u"ID"), "4,3,2,1");
  t.SetIndexName(u"");
  t.First();
  EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), u"Smith, J");
  EXPECT_EQ(t.FieldByName(u"AMOUNT")->AsFloat(), 1.5);
  t.Next();
  EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), u"say \"hi\"");
  EXPECT_TRUE(t.FieldByName(u"AMOUNT")->IsNull());
  t.Next();
  EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), u"two\nlines");
  t.Next();
  EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), u"\u00C4rger");

  // 8-bit text reads as Windows-1252; a bad number raises and the table keeps what it had.
  QxTest::WriteBytes(tmp.file("b.csv"), "ID,NAME\n5,\xC4rger\n6,ok\nx,bad\n");
  TkbmCSVStreamFormat csv(nullptr);
  // Rows 5 and 6 are posted before "x" fails as an integer, and they stay: four records and two
  // more make 6. The table must also leave the load state, or later posts would go unmarked.
  EXPECT_THROW(t.LoadFromFileViaFormat(tmp.ufile("b.csv"), &csv), Exception);
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(t.MemTableState(), mtstBrowse);
  EXPECT_EQ(System::VarToStr(t.Lookup(u"ID", 5, u"NAME")), u"\u00C4rger");
  EXPECT_EQ(t.RecordCount(), 6);
}

TEST(MemTable, CsvAsAnsiTextWithIsoDatesWhateverTheLocale) {
  QxTest::TempDir tmp;
  // "\xC3\xA4" reads as UTF-8 by default, as two cp1252 characters in ANSI mode.
  QxTest::WriteBytes(tmp.file("d.csv"), "ID,NAME,WHEN,DAY\n1,\xC3\xA4,2024-02-29 13:45:06,1999-12-31\n2,x,,\n");
  for (bool ansi : {false, true}) {
    SCOPED_TRACE(ansi);
    // These settings are shared by the whole program, so they are put back right after the load.
    // With day first and dots in force, the ISO dates of the file must still be read correctly.
    System::Sysutils::FormatSettings.DateSeparator = u'.';
    System::Sysutils::FormatSettings.ShortDateFormat = u"dd.mm.yyyy";
    TkbmMemTable t(nullptr);
    t.FieldDefs().Add(u"ID", ftInteger);
    t.FieldDefs().Add(u"NAME", ftString, 10);
    t.FieldDefs().Add(u"WHEN", ftDateTime);
    t.FieldDefs().Add(u"DAY", ftDate);
    TkbmCSVStreamFormat csv(nullptr);
    csv.SetAnsiText(ansi);
    t.LoadFromFileViaFormat(tmp.ufile("d.csv"), &csv);
    System::Sysutils::ResetFormatSettings();
    t.First();
    // The bytes C3 A4 are one character as UTF-8 and two in the 8-bit code page, so the same file
    // tells the two modes apart.
    EXPECT_EQ(t.FieldByName(u"NAME")->AsString(), ansi ? UnicodeString(u"\u00C3\u00A4") : UnicodeString(u"\u00E4"));
    EXPECT_EQ(System::Sysutils::FormatDateTime(u"yyyy-mm-dd hh:nn:ss", t.FieldByName(u"WHEN")->AsDateTime()),
              u"2024-02-29 13:45:06");
    EXPECT_EQ(System::Sysutils::FormatDateTime(u"yyyy-mm-dd", t.FieldByName(u"DAY")->AsDateTime()), u"1999-12-31");
    t.Next();
    EXPECT_TRUE(t.FieldByName(u"WHEN")->IsNull());
  }
}

// The order holds positions in Records(). Ignoring case gives 1,3,0,4,2: "A" and "a" are equal and
// stay as added, as do "b" and "B". Entries 0 and 1 therefore share a key, while 1 and 2 do not.
TEST(MemTableIndex, RowsInAnIndexOrderAndEqualKeys) {
  TkbmMemTable t(nullptr);
  Fill(t);  // b A c a B
  t.AddIndex(u"BYNAME", u"NAME:C", {});
  std::vector<int> order;
  t.RowsInIndexOrder(t.GetIndexByName(u"BYNAME"), order);
  std::string names;
  for (int pos : order) names += t.Records()[size_t(pos)].values[1].ToUnicodeString().ToUtf8();
  EXPECT_EQ(names, "AabBc");
  EXPECT_TRUE(t.SameIndexKey(*t.GetIndexByName(u"BYNAME"), order[0], order[1]));
  EXPECT_FALSE(t.SameIndexKey(*t.GetIndexByName(u"BYNAME"), order[1], order[2]));
  // The current index's order is the records' own.
  t.SetIndexName(u"BYNAME");
  // Making an index current sorts the records themselves, so its order becomes 0 to 4.
  t.RowsInIndexOrder(t.CurIndex(), order);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // Without an index the five positions are still given, and the vector is filled anew, not
  // extended: it held five entries already.
  t.RowsInIndexOrder(nullptr, order);
  EXPECT_EQ(order.size(), 5u);
}

}  // namespace
