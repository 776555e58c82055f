// The dataset core: events, moving, editing, bookmarks, searching, calculated and lookup
// fields, data links, and a subclass with record buffers of its own.
#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "platform/data/Data_db.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using System::Variants::VarArrayOf;

using Rows = std::vector<std::vector<Variant>>;

// "Ada" and "ada" differ only in case, and Cy has no city; the search and lookup tests depend on
// both facts.
Rows People() {
  return {{Variant(1), Variant(u"Ada"), Variant(u"London")},
          {Variant(2), Variant(u"Bob"), Variant(u"Paris")},
          {Variant(3), Variant(u"Cy"), Variant::Null()},
          {Variant(4), Variant(u"ada"), Variant(u"Rome")}};
}

// A small in-memory dataset: its rows are read at open (and again at refresh).
class MemData : public TDataSet {
 public:
  explicit MemData(Rows rows = People()) : TDataSet(nullptr), source_(std::move(rows)) { SetName(u"People"); }
  Rows source_;
  // How many of the coming posts raise. It counts down, so with 1 the first attempt fails and a
  // repeated one succeeds.
  int failPosts = 0;
  // Swaps the records under an open dataset without a resync, so the current buffers go on showing
  // the old rows until the caller resyncs.
  void Replace(Rows rows) {
    source_ = std::move(rows);
    ClearRecords();
    for (auto& r : source_) AppendRecord(r);
  }
  void ResyncForTest(TResyncModes m) { Resync(m); }

 protected:
  void InternalOpen() override {
    // Definitions made before Open win, which lets a test use other columns; the check also keeps
    // a refresh or a second opening from adding the three again.
    if (FieldDefs().Count() == 0) {
      FieldDefs().Add(u"ID", ftInteger);
      FieldDefs().Add(u"NAME", ftString, 20);
      FieldDefs().Add(u"CITY", ftString, 20);
    }
    // InternalRefresh comes through here with records already loaded; without clearing, each
    // refresh would append the rows once more.
    ClearRecords();
    for (auto& r : source_) AppendRecord(r);
  }
  void InternalRefresh() override { InternalOpen(); }
  void InternalPost() override {
    // Raised before the base class stores anything, so a failed post leaves the stored record
    // unchanged.
    if (failPosts > 0) {
      --failPosts;
      DatabaseError(u"Record locked");
    }
    TDataSet::InternalPost();
  }
};

// Records every dataset event by name; the one named in failOn raises.
struct Recorder {
  std::string log, failOn;
  // The name is logged before the raise, so a refused event still shows in the log.
  void Note(const char* what) {
    if (!log.empty()) log += ' ';
    log += what;
    if (failOn == what) throw EDatabaseError(u"refused");
  }
// One argument gives both the method name and the logged text, so the two cannot drift apart.
#define EV(Name) \
  void Name(TDataSet*) { Note(#Name); }
  EV(BeforeOpen) EV(AfterOpen) EV(BeforeClose) EV(AfterClose) EV(BeforeInsert) EV(AfterInsert) EV(BeforeEdit)
  EV(AfterEdit) EV(BeforePost) EV(AfterPost) EV(BeforeCancel) EV(AfterCancel) EV(BeforeDelete) EV(AfterDelete)
  EV(BeforeScroll) EV(AfterScroll) EV(BeforeRefresh) EV(AfterRefresh) EV(OnNewRecord)
#undef EV
  void Attach(TDataSet& ds) {
    ds.SetBeforeOpen(TDataSetNotifyEvent(this, &Recorder::BeforeOpen));
    ds.SetAfterOpen(TDataSetNotifyEvent(this, &Recorder::AfterOpen));
    ds.SetBeforeClose(TDataSetNotifyEvent(this, &Recorder::BeforeClose));
    ds.SetAfterClose(TDataSetNotifyEvent(this, &Recorder::AfterClose));
    ds.SetBeforeInsert(TDataSetNotifyEvent(this, &Recorder::BeforeInsert));
    ds.SetAfterInsert(TDataSetNotifyEvent(this, &Recorder::AfterInsert));
    ds.SetBeforeEdit(TDataSetNotifyEvent(this, &Recorder::BeforeEdit));
    ds.SetAfterEdit(TDataSetNotifyEvent(this, &Recorder::AfterEdit));
    ds.SetBeforePost(TDataSetNotifyEvent(this, &Recorder::BeforePost));
    ds.SetAfterPost(TDataSetNotifyEvent(this, &Recorder::AfterPost));
    ds.SetBeforeCancel(TDataSetNotifyEvent(this, &Recorder::BeforeCancel));
    ds.SetAfterCancel(TDataSetNotifyEvent(this, &Recorder::AfterCancel));
    ds.SetBeforeDelete(TDataSetNotifyEvent(this, &Recorder::BeforeDelete));
    ds.SetAfterDelete(TDataSetNotifyEvent(this, &Recorder::AfterDelete));
    ds.SetBeforeScroll(TDataSetNotifyEvent(this, &Recorder::BeforeScroll));
    ds.SetAfterScroll(TDataSetNotifyEvent(this, &Recorder::AfterScroll));
    ds.SetBeforeRefresh(TDataSetNotifyEvent(this, &Recorder::BeforeRefresh));
    ds.SetAfterRefresh(TDataSetNotifyEvent(this, &Recorder::AfterRefresh));
    ds.SetOnNewRecord(TDataSetNotifyEvent(this, &Recorder::OnNewRecord));
  }
};

// Walks the whole dataset and returns to the record it started on. The bookmark is taken before
// First moves away, and controls stay disabled so that links see no scrolling. An empty dataset
// gives a bookmark of length 0, which is not gone to.
std::string Names(TDataSet& ds) {
  std::string s;
  TBookmark keep = ds.GetBookmark();
  ds.DisableControls();
  for (ds.First(); !ds.Eof(); ds.Next()) s += ds.FieldByName(u"NAME")->AsString().ToUtf8() + ",";
  if (keep.Length()) ds.GotoBookmark(keep);
  ds.EnableControls();
  return s;
}

// Each case prepares the dataset in "before" and logs only what "act" causes. The order is part of
// the contract: a pending edit is settled first, posted when modified and cancelled when not, and
// only then do the scroll events run. Opening gives AfterScroll without BeforeScroll, since there
// is no record to leave.
TEST(DataSetEvents, EachOperationRunsItsEventsInOrder) {
  struct Case {
    const char* name;
    std::function<void(MemData&)> before, act;
    const char* expected;
  } cases[] = {
      {"open", nullptr, [](MemData& d) { d.Open(); }, "BeforeOpen AfterOpen AfterScroll"},
      {"close", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Close(); }, "BeforeClose AfterClose"},
      {"insert", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Insert(); },
       "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
      {"append", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Append(); },
       "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
      {"edit", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Edit(); }, "BeforeEdit AfterEdit"},
      {"post", [](MemData& d) { d.Open(); d.Edit(); d.Fields(1)->SetAsString(u"x"); },
       [](MemData& d) { d.Post(); }, "BeforePost AfterPost"},
      {"cancel", [](MemData& d) { d.Open(); d.Edit(); }, [](MemData& d) { d.Cancel(); }, "BeforeCancel AfterCancel"},
      {"delete", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Delete(); },
       "BeforeDelete BeforeScroll AfterDelete AfterScroll"},
      {"scroll", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Next(); }, "BeforeScroll AfterScroll"},
      {"refresh", [](MemData& d) { d.Open(); }, [](MemData& d) { d.Refresh(); }, "BeforeRefresh AfterRefresh"},
      {"move posts a modified edit first", [](MemData& d) { d.Open(); d.Edit(); d.Fields(1)->SetAsString(u"x"); },
       [](MemData& d) { d.Next(); }, "BeforePost AfterPost BeforeScroll AfterScroll"},
      {"move cancels an unmodified edit first", [](MemData& d) { d.Open(); d.Edit(); },
       [](MemData& d) { d.Next(); }, "BeforeCancel AfterCancel BeforeScroll AfterScroll"},
      {"edit on an empty dataset inserts", [](MemData& d) { d.source_.clear(); d.Open(); },
       [](MemData& d) { d.Edit(); }, "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemData ds;
    Recorder r;
    if (c.before) c.before(ds);
    // Attached after the preparation, so events from opening or editing in "before" stay out of
    // the log.
    r.Attach(ds);
    c.act(ds);
    EXPECT_EQ(r.log, c.expected);
  }
}

// A handler that raises in a Before event must stop the operation before anything changes. The
// BeforeOpen case closes the dataset itself and then fails to reopen it, so dsInactive is its
// expected state; a refused post stays in dsEdit with the change pending.
TEST(DataSetEvents, ARaisingBeforeHandlerLeavesTheStateAsItWas) {
  struct Case {
    const char* failOn;
    std::function<void(MemData&)> act;
    TDataSetState state;
  } cases[] = {
      {"BeforeOpen", [](MemData& d) { d.Close(); d.Open(); }, dsInactive},
      {"BeforeEdit", [](MemData& d) { d.Edit(); }, dsBrowse},
      {"BeforeInsert", [](MemData& d) { d.Insert(); }, dsBrowse},
      {"BeforePost", [](MemData& d) { d.Edit(); d.Fields(1)->SetAsString(u"Zed"); d.Post(); }, dsEdit},
      {"BeforeDelete", [](MemData& d) { d.Delete(); }, dsBrowse},
      {"BeforeScroll", [](MemData& d) { d.Next(); }, dsBrowse},
      {"BeforeClose", [](MemData& d) { d.Close(); }, dsBrowse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failOn);
    MemData ds;
    ds.Open();
    Recorder r;
    r.failOn = c.failOn;
    r.Attach(ds);
    EXPECT_THROW(c.act(ds), EDatabaseError);
    EXPECT_EQ(ds.State(), c.state);
    // Record count and number can be read only where the dataset is still open. Each case started
    // on record 1 of 4, so these values show that nothing was added, removed or moved.
    if (ds.Active()) {
      EXPECT_EQ(ds.RecordCount(), 4);
      EXPECT_EQ(ds.RecNo(), 1);
    }
  }
}

TEST(DataSetEditing, RequiredNullAndPostErrors) {
  MemData ds;
  ds.Open();
  // Only ID is filled in below, so Post refuses the record because of NAME. The insert stays
  // pending with ID 9 intact, and the same record posts once NAME has a value, making five.
  ds.FieldByName(u"NAME")->SetRequired(true);
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(9);
  try {
    ds.Post();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, u"Field 'NAME' must have a value");
  }
  EXPECT_EQ(ds.State(), dsInsert);
  EXPECT_EQ(ds.FieldByName(u"ID")->AsInteger(), 9) << "the record stays in edit";
  ds.FieldByName(u"NAME")->SetAsString(u"Dee");
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 5);

  // OnPostError: daFail (default) raises, daRetry runs the post again, daAbort aborts.
  struct Handler {
    TDataAction action;
    int calls = 0;
    // The handler answers through the reference, and Post acts on the value it finds there
    // afterwards.
    void OnError(TDataSet*, EDatabaseError*, TDataAction& a) {
      ++calls;
      a = action;
    }
  };
  struct Case {
    const char* name;
    bool handler;
    TDataAction action;
    bool posted;
  } cases[] = {{"no handler", false, daFail, false},
               {"fail", true, daFail, false},
               {"retry", true, daRetry, true},
               {"abort", true, daAbort, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemData d;
    d.Open();
    Handler h{c.action};
    if (c.handler) d.SetOnPostError(TDataSetErrorEvent(&h, &Handler::OnError));
    // Exactly one attempt fails. Under daRetry the second attempt finds the counter at 0 and
    // stores "Zed"; in the other cases the single attempt is the last one.
    d.failPosts = 1;
    d.Edit();
    d.FieldByName(u"NAME")->SetAsString(u"Zed");
    if (c.posted) {
      d.Post();
      EXPECT_EQ(d.State(), dsBrowse);
      EXPECT_EQ(d.FieldByName(u"NAME")->AsString(), u"Zed");
    } else {
      // The general exception class is expected because an abort need not arrive as an
      // EDatabaseError.
      EXPECT_THROW(d.Post(), System::Sysutils::Exception);
      EXPECT_EQ(d.State(), dsEdit);
    }
  }
}

TEST(DataSetMoving, InsertPositionMoveByRecNoAndEnds) {
  struct Case {
    const char* name;
    int rows;
    std::function<int(MemData&)> act;  // the distance moved, where it matters
    // The distance is signed and counts records really passed: from record 1 of 4, MoveBy(10)
    // gives 3, and from record 4, MoveBy(-10) gives -3. Bof and Eof turn true when a move runs
    // past an end, so with one record MoveBy(1) moves 0, sets Eof and clears Bof. An empty dataset
    // has both set and record number -1.
    int moved, recNo;
    bool bof, eof;
  } cases[] = {
      {"empty: open", 0, [](MemData&) { return 0; }, 0, -1, true, true},
      {"empty: next", 0, [](MemData& d) { return d.MoveBy(1); }, 0, -1, true, true},
      {"empty: last", 0, [](MemData& d) { d.Last(); return 0; }, 0, -1, true, true},
      {"one: open", 1, [](MemData&) { return 0; }, 0, 1, true, false},
      {"one: next", 1, [](MemData& d) { return d.MoveBy(1); }, 0, 1, false, true},
      {"one: prior", 1, [](MemData& d) { return d.MoveBy(-1); }, 0, 1, true, false},
      {"four: move 2", 4, [](MemData& d) { return d.MoveBy(2); }, 2, 3, false, false},
      {"four: move 10", 4, [](MemData& d) { return d.MoveBy(10); }, 3, 4, false, true},
      {"four: last then back 10", 4, [](MemData& d) { d.Last(); return d.MoveBy(-10); }, -3, 1, true, false},
      {"four: recno 3", 4, [](MemData& d) { d.SetRecNo(3); return 0; }, 0, 3, false, false},
      {"four: recno 9 does nothing", 4, [](MemData& d) { d.SetRecNo(9); return 0; }, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows = People();
    // Keeps the first c.rows people, from none to all four.
    rows.resize(size_t(c.rows));
    MemData ds(rows);
    ds.Open();
    EXPECT_EQ(c.act(ds), c.moved);
    EXPECT_EQ(ds.RecNo(), c.recNo);
    EXPECT_EQ(ds.Bof(), c.bof);
    EXPECT_EQ(ds.Eof(), c.eof);
  }
  // Insert puts the new record before the current one; Append at the end.
  MemData ds;
  ds.Open();
  // The third record, Cy, is current, so the new record takes number 3 and pushes Cy to 4. Names
  // restores the cursor, and Append then works from the end regardless of it.
  ds.MoveBy(2);
  ds.Insert();
  ds.FieldByName(u"NAME")->SetAsString(u"New");
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 3);
  EXPECT_EQ(Names(ds), "Ada,Bob,New,Cy,ada,");
  ds.Append();
  ds.FieldByName(u"NAME")->SetAsString(u"End");
  ds.Post();
  EXPECT_EQ(ds.RecNo(), 6);
  // Delete of the last record leaves the cursor on the new last one.
  ds.Delete();
  EXPECT_EQ(ds.RecNo(), 5);
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"ada");
  // A cancelled insert leaves the records as they were, on the record that was current.
  ds.First();
  ds.Next();
  ds.Insert();
  ds.Cancel();
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(ds.RecordCount(), 5);
}

TEST(DataSetMoving, ResyncKeepsTheWindowAroundTheRecord) {
  MemData ds;
  ds.Open();
  TDataSource src(nullptr);
  src.SetDataSet(&ds);
  struct Window : TDataLink {
    int changes = 0, scrolls = 0;
    void DataSetChanged() override { ++changes; }
    void DataSetScrolled(int) override { ++scrolls; }
  } link;
  // Three buffers for four records, so the window has to slide. MoveBy(2) stays inside Ada, Bob,
  // Cy and makes row 2 active; Next needs the fourth record, so the window shifts to Bob, Cy, ada
  // while the active row stays 2.
  link.SetBufferCount(3);
  link.SetDataSource(&src);
  EXPECT_EQ(ds.BufferCount(), 3);
  EXPECT_EQ(link.RecordCount(), 3);
  ds.MoveBy(2);
  EXPECT_EQ(link.ActiveRecord(), 2);
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"Cy");
  ds.Next();
  EXPECT_EQ(link.ActiveRecord(), 2);
  EXPECT_EQ(ds.RecNo(), 4);
  // Rows as a grid paints them: the active row switched while reading.
  std::string painted;
  // Switching the active row changes which buffer the fields read from, without moving the
  // dataset. The old row must be put back, or later reads would come from the row painted last.
  int keep = link.ActiveRecord();
  for (int r = 0; r < link.RecordCount(); ++r) {
    link.SetActiveRecord(r);
    painted += ds.FieldByName(u"NAME")->AsString().ToUtf8() + ",";
  }
  link.SetActiveRecord(keep);
  EXPECT_EQ(painted, "Bob,Cy,ada,");
  // Centered: the record in the middle of the window.
  ds.ResyncForTest(TResyncModes() << rmCenter);
  EXPECT_EQ(ds.RecNo(), 4);
  EXPECT_EQ(link.ActiveRecord(), 2) << "no records after the last one";
  // Fewer records: a plain resync finds the nearest one.
  ds.Replace({People()[0], People()[1]});
  ds.ResyncForTest(TResyncModes());
  EXPECT_GE(ds.RecNo(), 1);
  EXPECT_EQ(link.RecordCount(), 2);
  // None: rmExact raises, a plain resync leaves the dataset empty.
  ds.Replace({});
  // The exact resync is tried first and has to raise; the plain one that follows shows that the
  // dataset can still be resynced after that failure.
  EXPECT_THROW(ds.ResyncForTest(TResyncModes() << rmExact), EDatabaseError);
  ds.ResyncForTest(TResyncModes());
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(link.RecordCount(), 0);
}

TEST(DataSetBookmarks, EmptyDeletedAndOrder) {
  MemData empty(Rows{});
  empty.Open();
  // Without a current record the bookmark is empty. It is never valid, but it may be compared:
  // further down it sorts before a real bookmark and equals itself.
  TBookmark none = empty.GetBookmark();
  EXPECT_EQ(none.Length(), 0);
  EXPECT_FALSE(empty.BookmarkValid(none));

  MemData ds;
  ds.Open();
  TBookmark first = ds.GetBookmark();
  ds.MoveBy(2);
  TBookmark third = ds.GetBookmark();
  EXPECT_EQ(ds.CompareBookmarks(first, third), -1);
  EXPECT_EQ(ds.CompareBookmarks(third, first), 1);
  EXPECT_EQ(ds.CompareBookmarks(third, third), 0);
  EXPECT_EQ(ds.CompareBookmarks(none, first), -1);
  EXPECT_EQ(ds.CompareBookmarks(none, none), 0);
  // A record inserted before keeps the bookmarks on their records.
  ds.First();
  ds.Insert();
  ds.FieldByName(u"NAME")->SetAsString(u"New");
  ds.Post();
  // A bookmark names a record, not a position: Cy was number 3 when it was taken and is number 4
  // after the insertion in front.
  ds.GotoBookmark(third);
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"Cy");
  EXPECT_EQ(ds.RecNo(), 4);
  // The bookmark of a deleted record is not valid and going to it does not move.
  ds.Delete();
  EXPECT_FALSE(ds.BookmarkValid(third));
  // Ada, number 2 since the insertion, is made current first, so the failed jump to the deleted
  // record can be seen to leave the cursor in place.
  ds.GotoBookmark(first);
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_THROW(ds.GotoBookmark(third), EDatabaseError);
  EXPECT_EQ(ds.RecNo(), 2);
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"Ada");
  EXPECT_EQ(ds.GetBookmark().Length(), 8);
  ds.Insert();
  EXPECT_EQ(ds.GetBookmark().Length(), 0) << "no bookmark while inserting";
}

TEST(DataSetLinks, DisableControlsNestsAndSendsOneNoticeAtTheLastEnable) {
  MemData ds;
  ds.Open();
  TDataSource src(nullptr);
  src.SetDataSet(&ds);
  struct Counter : TDataLink {
    int changes = 0, scrolls = 0;
    void DataSetChanged() override { ++changes; }
    void DataSetScrolled(int) override { ++scrolls; }
  } link;
  link.SetDataSource(&src);
  // Disabling is counted, so the first EnableControls below only brings the count from 2 to 1 and
  // sends nothing. Next and Last are then reported together as one DataSetChanged when the count
  // reaches 0, with no scroll notice.
  ds.DisableControls();
  ds.DisableControls();
  ds.Next();
  ds.Last();
  ds.EnableControls();
  EXPECT_TRUE(ds.ControlsDisabled());
  EXPECT_EQ(link.changes + link.scrolls, 0);
  ds.EnableControls();
  EXPECT_FALSE(ds.ControlsDisabled());
  EXPECT_EQ(link.changes, 1);
  EXPECT_EQ(link.scrolls, 0);
  // The surplus call must neither notify nor push the count below zero, where a later
  // DisableControls would have no effect.
  ds.EnableControls();  // one too many: nothing
  EXPECT_EQ(link.changes, 1);
  // The link sees the end reached by Last, although the move happened while controls were
  // disabled.
  EXPECT_TRUE(link.Eof());
}

TEST(DataSetSearching, LocateAndLookup) {
  struct Case {
    const char* fields;
    Variant values;
    TLocateOptions options;
    int recNo;  // 0: not found
  } cases[] = {
      {"NAME", Variant(u"Bob"), {}, 2},
      {"NAME", Variant(u"ADA"), {}, 0},
      {"NAME", Variant(u"ada"), {}, 4},
      {"NAME", Variant(u"ADA"), TLocateOptions() << loCaseInsensitive, 1},
      {"NAME", Variant(u"B"), TLocateOptions() << loPartialKey, 2},
      {"NAME", Variant(u"b"), TLocateOptions() << loPartialKey, 0},
      {"NAME", Variant(u"b"), TLocateOptions() << loPartialKey << loCaseInsensitive, 2},
      {"ID", Variant(3), {}, 3},
      {"ID", Variant(u"3"), {}, 3},
      {"NAME;CITY", VarArrayOf({Variant(u"ada"), Variant(u"Rome")}), {}, 4},
      {"NAME;CITY", VarArrayOf({Variant(u"Ada"), Variant(u"Rome")}), {}, 0},
      {"NAME;CITY", VarArrayOf({Variant(u"Cy"), Variant::Null()}), {}, 3},
      {"ID", Variant(99), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    MemData ds;
    ds.Open();
    // Starting on the last record shows that the search runs from the first one: "ADA" without
    // regard to case finds record 1, although record 4, the current one, matches too. It also
    // makes a miss visible, because the number stays 4. "ada" ends on 4 as well, so the result and
    // Found tell the two outcomes apart.
    ds.Last();
    bool found = ds.Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.recNo != 0);
    EXPECT_EQ(ds.Found(), found);
    EXPECT_EQ(ds.RecNo(), found ? c.recNo : 4) << "not found: the cursor stays";
  }
  MemData ds;
  ds.Open();
  ds.Next();
  // One result field gives a plain value, and a miss gives null. Several result fields, as in the
  // call further down, give an array in the order of their names.
  EXPECT_EQ(ds.Lookup(u"ID", Variant(4), u"NAME").ToUnicodeString(), u"ada");
  EXPECT_TRUE(ds.Lookup(u"ID", Variant(5), u"NAME").IsNull());
  Variant both = ds.Lookup(u"NAME;CITY", VarArrayOf({Variant(u"Bob"), Variant(u"Paris")}), u"ID;CITY");
  ASSERT_TRUE(System::Variants::VarIsArray(both));
  EXPECT_EQ(int(both.GetElement(0)), 2);
  EXPECT_EQ(both.GetElement(1).ToUnicodeString(), u"Paris");
  EXPECT_EQ(ds.RecNo(), 2) << "Lookup does not move";
  EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"Bob");
  // An unknown field name is an error, not a failed search.
  EXPECT_THROW(ds.Locate(u"NOPE", Variant(1), {}), EDatabaseError);
}

TEST(DataSetCalcFields, CalculatedAndLookupFields) {
  MemData cities({{Variant(u"London"), Variant(u"UK")}, {Variant(u"Paris"), Variant(u"FR")}});
  // Defined before Open, so InternalOpen leaves out its own three columns and the two-value rows
  // fit.
  cities.FieldDefs().Add(u"CITY", ftString, 20);
  cities.FieldDefs().Add(u"COUNTRY", ftString, 2);
  cities.Open();

  struct Calc {
    std::vector<TDataSetState> states;
    int calls = 0;
    void OnCalc(TDataSet* ds) {
      ++calls;
      // Kept to prove that the handler runs in dsCalcFields, the state in which calculated fields
      // accept values. The list grows over both passes of the loop below, since calc is shared.
      states.push_back(ds->State());
      ds->FieldByName(u"LABEL")->SetAsString(ds->FieldByName(u"NAME")->AsString() + u"@" +
                                             ds->FieldByName(u"CITY")->AsString());
    }
  } calc;
  for (bool cache : {false, true}) {
    SCOPED_TRACE(cache ? "cached" : "uncached");
    MemData ds;
    // Persistent fields: the data fields, a calculated one and a lookup one.
    for (auto [name, type] : {std::pair{u"ID", ftInteger}, {u"NAME", ftString}, {u"CITY", ftString}}) {
      TField* f = CreateFieldOfType(type, &ds);
      f->SetFieldName(name);
      f->SetDataSet(&ds);
    }
    TField* label = CreateFieldOfType(ftString, &ds);
    label->SetFieldName(u"LABEL");
    label->SetFieldKind(fkCalculated);
    label->SetDataSet(&ds);
    TField* country = CreateFieldOfType(ftString, &ds);
    country->SetFieldName(u"COUNTRY");
    country->SetFieldKind(fkLookup);
    // The CITY of the current row is searched in the CITY column of cities, and COUNTRY of the row
    // found becomes the value: London gives UK, Paris gives FR.
    country->SetKeyFields(u"CITY");
    country->SetLookupDataSet(&cities);
    country->SetLookupKeyFields(u"CITY");
    country->SetLookupResultField(u"COUNTRY");
    country->SetLookupCache(cache);
    country->SetDataSet(&ds);
    // LABEL moves to the front of the field list while the rows still hold ID, NAME, CITY. If
    // storage followed field order, the names and cities checked below would come out wrong.
    label->SetIndex(0);  // order of the fields only
    ds.SetOnCalcFields(TDataSetNotifyEvent(&calc, &Calc::OnCalc));
    ds.Open();
    EXPECT_EQ(ds.Fields(0), label);
    EXPECT_TRUE(label->Calculated());
    EXPECT_TRUE(country->Lookup());
    EXPECT_EQ(label->AsString(), u"Ada@London");
    EXPECT_EQ(country->AsString(), u"UK");
    ds.Next();
    EXPECT_EQ(label->AsString(), u"Bob@Paris");
    EXPECT_EQ(country->AsString(), u"FR");
    ds.Next();
    EXPECT_TRUE(country->IsNull()) << "a null key finds nothing";
    for (TDataSetState s : calc.states) EXPECT_EQ(s, dsCalcFields);
    // The same assignment works inside OnCalc and is refused here because of the state.
    EXPECT_THROW(label->SetAsString(u"x"), EDatabaseError) << "outside dsCalcFields";
    // Editing recalculates (AutoCalcFields).
    ds.Edit();
    // Setting one data field recalculates both dependent fields before any Post: the label takes
    // the new city, and the lookup, null for Cy until now, finds UK.
    ds.FieldByName(u"CITY")->SetAsString(u"London");
    EXPECT_EQ(label->AsString(), u"Cy@London");
    EXPECT_EQ(country->AsString(), u"UK");
    ds.Post();
    // The lookup dataset changes: seen at once without the cache, after RefreshLookupList
    // with it.
    cities.First();
    cities.Edit();
    cities.FieldByName(u"COUNTRY")->SetAsString(u"GB");
    cities.Post();
    ds.First();
    // With the cache the lookup still answers from the list read earlier. RefreshLookupList renews
    // that list, and Refresh then has the calculated values of the records worked out again.
    EXPECT_EQ(country->AsString(), cache ? u"UK" : u"GB");
    country->RefreshLookupList();
    ds.Refresh();
    EXPECT_EQ(country->AsString(), u"GB");
    // Puts UK back, because the second pass uses the same cities dataset and expects UK at its
    // start.
    cities.Edit();
    cities.FieldByName(u"COUNTRY")->SetAsString(u"UK");
    cities.Post();
  }
}

// A dataset that keeps an internally calculated field: it is computed again when a data
// field changes while editing, and the recalculation of the calculated fields keeps it.
class InternalCalcData : public MemData {
 public:
  int refreshes = 0;
  // UPNAME is internally calculated and filled by RefreshInternalCalcFields, LABEL is calculated
  // and filled by OnCalc, so the two mechanisms can be watched side by side on one record.
  InternalCalcData() {
    for (auto [name, type, kind] : {std::tuple{u"ID", ftInteger, fkData}, {u"NAME", ftString, fkData},
                                    {u"CITY", ftString, fkData}, {u"UPNAME", ftString, fkInternalCalc},
                                    {u"LABEL", ftString, fkCalculated}}) {
      TField* f = CreateFieldOfType(type, this);
      f->SetFieldName(name);
      f->SetFieldKind(kind);
      f->SetDataSet(this);
    }
    SetOnCalcFields(TDataSetNotifyEvent(this, &InternalCalcData::OnCalc));
  }
  void OnCalc(TDataSet*) { FieldByName(u"LABEL")->SetAsString(FieldByName(u"NAME")->AsString() + u"!"); }

 protected:
  // UPNAME is written under the temporary state dsInternalCalc for the given buffer. The old state
  // has to come back on the error path too, or the dataset would stay in the temporary one; hence
  // the restore before rethrowing.
  void RefreshInternalCalcFields(TRecordBuffer b) override {
    ++refreshes;
    TDataSetState old = SetTempState(dsInternalCalc, b);
    try {
      FieldByName(u"UPNAME")->SetAsString(FieldByName(u"NAME")->AsString().UpperCase());
    } catch (...) {
      RestoreState(old);
      throw;
    }
    RestoreState(old);
  }
};

TEST(DataSetCalcFields, InternalCalcFieldsAreRefreshedWhileEditing) {
  InternalCalcData ds;
  ds.Open();
  TField* up = ds.FieldByName(u"UPNAME");
  // Opening does not compute the internal field, so it is null until a data field changes.
  EXPECT_TRUE(up->IsNull());
  EXPECT_EQ(ds.FieldByName(u"LABEL")->AsString(), u"Ada!");
  ds.Edit();
  ds.FieldByName(u"NAME")->SetAsString(u"Zed");
  // One change, one refresh: writing UPNAME during the refresh does not set off another.
  EXPECT_EQ(ds.refreshes, 1);
  EXPECT_EQ(up->AsString(), u"ZED");
  EXPECT_EQ(ds.FieldByName(u"LABEL")->AsString(), u"Zed!") << "calculated fields follow";
  ds.FieldByName(u"CITY")->SetAsString(u"Oslo");
  EXPECT_EQ(ds.refreshes, 2);
  EXPECT_EQ(up->AsString(), u"ZED") << "recalculating keeps the internal value";
  ds.Cancel();
  EXPECT_TRUE(up->IsNull()) << "the record read again";
  ds.Next();
  EXPECT_TRUE(up->IsNull()) << "nothing passes to the next record";
  // Neither Cancel nor Next computes the internal field, so the count stays at the two data
  // changes.
  EXPECT_EQ(ds.refreshes, 2);
}

// A store with buffers of its own: C++ objects that name their record.
class ObjectStore : public TDataSet {
 public:
  // One record as the dataset holds it. "id" is the record's own key, while "before" is the key of
  // the record that a pending insert goes in front of; flag decides which of the two counts.
  struct Buffer {
    int recNo = 0;  // 1-based
    std::vector<Variant> values;
    TBookmarkFlag flag = bfCurrent;
    int64_t id = 0, before = 0;
  };
  ObjectStore() : TDataSet(nullptr) {}
  // Must close here: once the base destructor runs, FreeRecordBuffer of this class can no longer
  // be reached, and only it knows how to delete a Buffer.
  ~ObjectStore() override { Close(); }
  // Buffers allocated and not yet freed, over all stores; the test expects 0 after the store is
  // gone.
  static int live;
  std::vector<std::pair<int64_t, Variant>> records;  // id, name
  // Starts at 1 and is never reused, so the 0 that InternalInitRecord sets matches no record and a
  // bookmark cannot land on a later one.
  int64_t nextId = 1;

 protected:
  TRecordBuffer AllocRecordBuffer() override {
    ++live;
    return new Buffer();
  }
  // The cast gives delete the real type, so the values vector is destroyed as well.
  void FreeRecordBuffer(TRecordBuffer& b) override {
    --live;
    delete static_cast<Buffer*>(b);
    b = nullptr;
  }
  void InternalOpen() override {
    FieldDefs().Clear();
    FieldDefs().Add(u"NAME", ftString, 20);
    pos_ = 0;
  }
  void InternalClose() override { pos_ = 0; }
  bool IsCursorOpen() const override { return true; }
  // Moves pos_ first, then copies the record there into the buffer. pos_ runs from 0 (before the
  // first) to n + 1 (after the last), and 1 to n are records. With two records, gmNext from 2 sets
  // 3 and returns grEOF, and gmPrior from there returns record 2 again.
  TGetResult GetRecord(TRecordBuffer b, TGetMode mode, bool) override {
    int n = int(records.size());
    if (mode == gmNext) {
      if (pos_ >= n) {
        pos_ = n + 1;
        return grEOF;
      }
      ++pos_;
    } else if (mode == gmPrior) {
      if (pos_ <= 1) {
        pos_ = 0;
        return grBOF;
      }
      --pos_;
    } else if (pos_ < 1 || pos_ > n) {
      // A request for the current record fails when the position is before the first or after the
      // last.
      return grError;
    }
    auto* buf = static_cast<Buffer*>(b);
    buf->recNo = pos_;
    buf->id = records[size_t(pos_ - 1)].first;
    buf->values = {records[size_t(pos_ - 1)].second};
    buf->flag = bfCurrent;
    return grOK;
  }
  bool BookmarkValid(const TBookmark& b) override { return IndexOf(b) >= 0; }
  void InternalGotoBookmark(const TBookmark& b) override {
    // Raised before pos_ changes, so a failed jump keeps the position.
    if (IndexOf(b) < 0) DatabaseError(u"Bookmark not found");
    pos_ = IndexOf(b) + 1;
  }
  int IndexOf(const TBookmark& b) const {
    // The length is checked before the bytes are read, so an empty bookmark simply matches no
    // record.
    if (b.Length() != 8) return -1;
    int64_t id;
    std::memcpy(&id, &b[0], 8);
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].first == id) return int(i);
    return -1;
  }
  // Stops before the first record, not on it, so that the following gmNext delivers it;
  // InternalLast does the same at the other end for gmPrior.
  void InternalFirst() override { pos_ = 0; }
  void InternalLast() override { pos_ = int(records.size()) + 1; }
  void InternalSetToRecord(TRecordBuffer b) override {
    auto* buf = static_cast<Buffer*>(b);
    // A buffer being inserted has no record of its own yet, so the neighbour it goes in front of
    // stands in for it. When no key matches, pos_ stays as it is.
    int64_t id = buf->flag == bfInserted ? buf->before : buf->id;
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].first == id) pos_ = int(i) + 1;
  }
  void InternalInitRecord(TRecordBuffer b) override {
    auto* buf = static_cast<Buffer*>(b);
    buf->values = {Variant::Null()};
    buf->id = 0;
  }
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer b) override { return static_cast<Buffer*>(b)->flag; }
  void SetBookmarkFlag(TRecordBuffer b, TBookmarkFlag f) override { static_cast<Buffer*>(b)->flag = f; }
  void GetBookmarkData(TRecordBuffer b, TBookmark& data) override {
    auto* buf = static_cast<Buffer*>(b);
    int64_t id = buf->flag == bfInserted ? buf->before : buf->id;
    data = TBookmark(reinterpret_cast<const System::Byte*>(&id), 8);
  }
  // Goes into "before" and leaves "id" alone; it counts while the flag is bfInserted and tells
  // InternalPost where the new record belongs.
  void SetBookmarkData(TRecordBuffer b, const TBookmark& data) override {
    std::memcpy(&static_cast<Buffer*>(b)->before, &data[0], 8);
  }
  void InternalPost() override {
    auto* buf = static_cast<Buffer*>(ActiveBuffer());
    if (State() == dsInsert) {
      // A new record goes to the end unless the flag says otherwise: bfBOF puts it first,
      // bfInserted in front of the record named by "before". Inserting "c" before "d" in a, b, d
      // gives at = 2, and pos_ becomes 3, the 1-based number of the new record.
      size_t at = records.size();
      if (buf->flag == bfBOF) at = 0;
      if (buf->flag == bfInserted)
        for (size_t i = 0; i < records.size(); ++i)
          if (records[i].first == buf->before) at = i;
      records.insert(records.begin() + long(at), {nextId++, buf->values[0]});
      pos_ = int(at) + 1;
    } else {
      // Relies on recNo as GetRecord last filled it in, so buffers must be read again after
      // records move.
      records[size_t(buf->recNo - 1)].second = buf->values[0];
    }
  }
  void InternalDelete() override { records.erase(records.begin() + static_cast<Buffer*>(ActiveBuffer())->recNo - 1); }
  int GetRecordCount() override { return int(records.size()); }
  int GetRecNo() override {
    UpdateCursorPos();
    return IsEmpty() ? 0 : static_cast<Buffer*>(ActiveBuffer())->recNo;
  }
  bool GetFieldData(TField*, Variant& value) override {
    auto* buf = static_cast<Buffer*>(GetActiveRecordBuffer());
    if (!buf) return false;
    value = buf->values[0];
    // False means null or no buffer to read from. The store has a single column, so the field
    // argument is not needed.
    return !value.IsNull();
  }
  void SetFieldData(TField* field, const Variant& value) override {
    auto* buf = static_cast<Buffer*>(GetActiveRecordBuffer());
    if (!buf) return;
    buf->values[0] = value;
    // Reports the change under the field that caused it, after the value is in the buffer, so that
    // whoever reacts reads the new value.
    DataEvent(deFieldChange, reinterpret_cast<intptr_t>(field));
  }

 private:
  int pos_ = 0;
};
int ObjectStore::live = 0;

TEST(DataSetProtocol, ASubclassWithObjectBuffersWalksInsertsAndDeletes) {
  {
    ObjectStore ds;
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Eof());
    // Two appends give b, d. The inserts then go in front of b and in front of d, covering both
    // ends of the bfInserted path, and the list becomes a, b, c, d with the cursor on 3.
    for (const char16_t* n : {u"b", u"d"}) {
      ds.Append();
      ds.FieldByName(u"NAME")->SetAsString(n);
      ds.Post();
    }
    ds.First();
    ds.Insert();  // before "b"
    ds.FieldByName(u"NAME")->SetAsString(u"a");
    ds.Post();
    ds.Last();
    ds.Insert();  // before "d"
    ds.FieldByName(u"NAME")->SetAsString(u"c");
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 3);
    std::string walk, back;
    for (ds.First(); !ds.Eof(); ds.Next()) walk += ds.FieldByName(u"NAME")->AsString().ToUtf8();
    // Walking back as well checks that the position after the last record leads to "d" and not
    // past it.
    for (ds.Last(); !ds.Bof(); ds.Prior()) back += ds.FieldByName(u"NAME")->AsString().ToUtf8();
    EXPECT_EQ(walk, "abcd");
    EXPECT_EQ(back, "dcba");
    ds.First();
    ds.MoveBy(2);
    TBookmark c = ds.GetBookmark();
    ds.First();
    ds.GotoBookmark(c);
    EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"c");
    ds.Prior();
    ds.Delete();  // "b"
    // Deleting "b" makes the following record current.
    EXPECT_EQ(ds.FieldByName(u"NAME")->AsString(), u"c");
    ds.Edit();
    // Right after a deletion this checks that the buffer was read again: "c" is now number 2, and
    // a leftover 3 would overwrite "d" instead.
    ds.FieldByName(u"NAME")->SetAsString(u"C");
    ds.Post();
    walk.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) walk += ds.FieldByName(u"NAME")->AsString().ToUtf8();
    EXPECT_EQ(walk, "aCd");
    EXPECT_GT(ObjectStore::live, 0);
  }
  EXPECT_EQ(ObjectStore::live, 0) << "every buffer object is freed";
}

}  // namespace
