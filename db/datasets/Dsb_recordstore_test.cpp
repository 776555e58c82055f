// The DSB record store: record-list operations as tables of cases over records named by
// letters, slot writes, the type table, values without a fixed slot form, and calculated
// slots at the platform fields' offsets.
#include "db/datasets/Dsb_recordstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "db/datasets/Dsb_clientdataset.h"

namespace {

using namespace Data::Db;
using DSB::ARecordBuffer;
using DSB::CDataSet_WMB;
using DSB::CFieldDef;
using DSB::CRecordBuffers;
using DSB::CRecordMemBuffer;
using System::UnicodeString;
using System::Variant;

// A dataset event calling a function.
struct Hook {
  // Must be set before the event fires: Call invokes it unconditionally, and an empty
  // std::function throws std::bad_function_call.
  std::function<void(TDataSet*)> fn;
  void Call(TDataSet* d) { fn(d); }
  // The event holds this object's address, so a Hook has to stay in place and outlive the dataset
  // it is given to.
  TDataSetNotifyEvent Event() { return TDataSetNotifyEvent(this, &Hook::Call); }
};

// Records "a".."z" told apart by their Modified-free tag in RecNo order; the letter is kept
// in the data area's first byte.
struct Letters {
  // Holds records of a one-byte data area and no fields, so byte 0 is free for the letter instead
  // of a null flag.
  CRecordBuffers list;
  explicit Letters(int n) {
    for (int i = 0; i < n; ++i) {
      auto* r = new CRecordMemBuffer(1, 0);
      r->DataBuf.Data[0] = uint8_t('a' + i);
      // The list keeps the buffer through a counted pointer, so nothing here deletes it.
      list.AddRecordBuffer(r);
    }
  }
  // Returns the letters in list order and on the way checks two rules for each record: RecNo
  // equals its 1-based position, and the record is its own main buffer. Every case that compares
  // Order() thereby also tests the renumbering.
  std::string Order() const {
    std::string s;
    int i = 1;
    for (const auto& r : list) {
      EXPECT_EQ(r->RecNo, i++);
      EXPECT_TRUE(r->IsMainBuffer());
      s += char(static_cast<CRecordMemBuffer*>(r.get())->DataBuf.Data[0]);
    }
    return s;
  }
};

// With four records, 1 to 4 insert before that record, so 3 puts X before c. The other numbers, 0,
// 5 and -2, append.
TEST(DsbRecordStore, InsertsAppendOutsideTheRange) {
  struct Case {
    int at;
    const char* expected;
  } cases[] = {{0, "abcdX"}, {1, "Xabcd"}, {3, "abXcd"}, {4, "abcXd"}, {5, "abcdX"}, {-2, "abcdX"}};
  for (const Case& c : cases) {
    Letters l(4);
    auto* r = new CRecordMemBuffer(1, 0);
    r->DataBuf.Data[0] = 'X';
    l.list.InsertRecordBuffer(c.at, r);
    EXPECT_EQ(l.Order(), c.expected) << c.at;
  }
}

// The target number counts in the resulting list: moving 2 to 5 takes b out of abcdef and leaves
// it fifth, acdebf. For a block it is the number of the block's first record afterwards, so 1, 4,
// 2 puts a and b at 4 and 5. A number outside 1..6 leaves the list as it was.
TEST(DsbRecordStore, MovesExchangesAndBlockMoves) {
  struct Case {
    const char* op;
    int a, b, k;
    const char* expected;
  } cases[] = {
      {"move", 3, 4, 0, "abdcef"},  {"move", 4, 3, 0, "abdcef"}, {"move", 2, 2, 0, "abcdef"},
      {"move", 0, 3, 0, "abcdef"},  {"move", 2, 7, 0, "abcdef"}, {"move", 1, 6, 0, "bcdefa"},
      {"move", 6, 1, 0, "fabcde"},  {"move", 2, 5, 0, "acdebf"}, {"block", 1, 4, 2, "cdeabf"},
      {"block", 1, 3, 3, "abcdef"},  // overlapping target refused
      {"block", 5, 1, 2, "efabcd"},  // a block ending at the last record
      {"block", 2, 5, 3, "abcdef"},  // the target runs past the end
      {"block", 1, 2, 1, "bacdef"}, {"xchg", 1, 6, 0, "fbcdea"}, {"xchg", 2, 9, 0, "abcdef"},
  };
  for (const Case& c : cases) {
    Letters l(6);
    std::string op = c.op;
    if (op == "move")
      l.list.Move(c.a, c.b);
    else if (op == "block")
      l.list.Move(c.a, c.b, c.k);
    else
      l.list.Exchange(c.a, c.b);
    EXPECT_EQ(l.Order(), c.expected) << op << " " << c.a << " " << c.b << " " << c.k;
  }
}

// A block is deleted whole or not at all: 4, 3 would need records 4 to 6 of five, so nothing goes
// and nothing counts as deleted.
TEST(DsbRecordStore, DeletesKeepTheDeletedRecordsUntilUpdatesAreCancelled) {
  struct Case {
    int n, k;
    const char* expected;
    int deleted;
  } cases[] = {{0, 1, "abcde", 0}, {6, 1, "abcde", 0}, {5, 1, "abcd", 1}, {2, 1, "acde", 1},
               {2, 3, "ae", 3},    {4, 3, "abcde", 0}, {1, 0, "abcde", 0}};
  for (const Case& c : cases) {
    Letters l(5);
    // One record goes through the single delete, so the block delete is tested with counts 3 and
    // 0.
    if (c.k == 1)
      l.list.DeleteRecordBuffer(c.n);
    else
      l.list.DeleteRecordBuffers(c.n, c.k);
    EXPECT_EQ(l.Order(), c.expected) << c.n << "," << c.k;
    EXPECT_EQ(l.list.GetDelCount(), c.deleted);
    EXPECT_EQ(l.list.GetUpdatesPending(), c.deleted > 0);
    l.list.ClearUpdates();
    EXPECT_FALSE(l.list.GetUpdatesPending());
  }
}

// The target is the number plus the distance, held to 1..6: 4 - 1000 becomes 1, 2 + 1000 becomes
// 6, and 3 + 2 stays 5.
TEST(DsbRecordStore, MoveRecByClampsToTheRecords) {
  struct Case {
    int n, d;
    const char* expected;
  } cases[] = {{4, -1000, "dabcef"}, {2, 1000, "acdefb"}, {3, 2, "abdecf"}, {3, 0, "abcdef"}};
  for (const Case& c : cases) {
    CDataSet_WMB store(nullptr);
    Letters l(6);
    // Copies the counted pointers, not the records, so both lists share the same buffers and a
    // renumbering in the store shows in l as well. The order itself is copied back below for
    // Order() to read.
    store.RecordBuffers.Records = l.list.Records;
    store.MoveRecBy(c.n, c.d);
    l.list.Records = store.RecordBuffers.Records;
    EXPECT_EQ(l.Order(), c.expected) << c.n << " by " << c.d;
  }
}

// The slot at offset 2 with length 4 takes bytes 2 to 6 of the area: the null flag at 2 and the
// value at 3 to 6.
TEST(DsbRecordStore, SlotWritesReportChangesAndNullKeepsTheBytes) {
  DSB::CRecBuf area(10);
  const int32_t v = 42, w = 43;
  EXPECT_TRUE(area.SetFieldDataOf(2, 4, &v));
  EXPECT_FALSE(area.SetFieldDataOf(2, 4, &v));  // the same value again
  EXPECT_TRUE(area.SetFieldDataOf(2, 4, &w));
  EXPECT_TRUE(area.SetFieldDataOf(2, 4, nullptr));
  EXPECT_FALSE(area.SetFieldDataOf(2, 4, nullptr));  // null on null
  int32_t out = 0;
  // The flag alone decides: the slot reads as null although its value bytes are still there.
  EXPECT_FALSE(area.GetFieldDataOf(2, 4, &out));
  EXPECT_EQ(std::memcmp(area.Data.get() + 3, &w, 4), 0);  // the old bytes stay
  EXPECT_TRUE(area.SetFieldDataOf(2, 4, &w));             // a value on null is a change
  // Flag and value would need bytes 7 to 11, but the area ends at 9, so the write is refused and
  // reports no change.
  EXPECT_FALSE(area.SetFieldDataOf(7, 4, &w));            // beyond the area
  // An area that was never given a size has no bytes at all, and a write to it is refused in the
  // same way.
  DSB::CRecBuf none;
  EXPECT_FALSE(none.SetFieldDataOf(0, 1, &v));
}

TEST(DsbRecordStore, TypeTableAndSizes) {
  struct Case {
    TFieldType type;
    int size;  // -1: the table's own size
    int expectedSize, expectedDataSize;
  } cases[] = {{ftString, -1, 20, 21},    {ftString, 30, 30, 31}, {ftFixedChar, -1, 20, 21}, {ftFixedChar, 30, 30, 31},
               {ftVarBytes, 10, 10, 12},  {ftBytes, 5, 5, 5},     {ftInteger, 7, 7, 4},      {ftBCD, -1, 4, 34},
               {ftWideString, 40, 40, 0}, {ftMemo, -1, 0, 0},     {ftLargeint, -1, 0, 8}};
  for (const Case& c : cases) {
    CFieldDef d;
    d.SetDataType(c.type);
    // Has to follow SetDataType, which puts the table's sizes back. The data size follows the size
    // only for some types: ftInteger with size 7 still has 4 data bytes.
    if (c.size >= 0) d.SetSize(c.size);
    EXPECT_EQ(d.Size, c.expectedSize) << int(c.type);
    EXPECT_EQ(d.DataSize, c.expectedDataSize) << int(c.type);
    EXPECT_EQ(d.Offset, -1);
  }
  DSB::CFieldDefs defs;
  defs.AddFieldDef(u"A", ftInteger, 0, false);
  defs.AddFieldDef(u"M", ftMemo, 0, false);
  defs.AddFieldDef(u"S", ftString, 10, true);
  // The integer takes 1 + 4 bytes, the memo has data size 0 and is counted as 4, and the string of
  // size 10 takes 1 + 11. The third slot therefore starts at 5 + 5 = 10.
  EXPECT_EQ(defs.CalcBufferSize(1), 5 + 5 + 12);  // a memo keeps 1 + 4 bytes
  EXPECT_EQ(defs[2].Offset, 10);
  EXPECT_TRUE(defs[2].Required);
}

// The first SetName fills an empty label and the second finds it equal to the old name, so both
// carry it along. Once it reads Other, a new name leaves it alone.
TEST(DsbRecordStore, LabelFollowsTheNameUntilSetApart) {
  CFieldDef d;
  d.SetName(u"A");
  d.SetName(u"B");
  EXPECT_EQ(d.Label, u"B");
  d.Label = u"Other";
  d.SetName(u"C");
  EXPECT_EQ(d.Label, u"Other");
}

TEST(DsbRecordStore, BusyCountCallsTheCompletionHookOnlyAtZero) {
  struct Counting : CDataSet_WMB {
    using CDataSet_WMB::CDataSet_WMB;
    int completed = 0;
    void DoComplete() override { ++completed; }
  } store(nullptr);
  // BusyCount is an unsigned byte, so counting down from 0 would wrap to 255 and leave the store
  // busy. It has to stay at 0, and the hook still runs.
  EXPECT_TRUE(store.EndBusy());  // without a matching BeginBusy
  EXPECT_EQ(store.BusyCount, 0);
  EXPECT_EQ(store.completed, 1);
  store.BeginBusy();
  store.BeginBusy();
  EXPECT_FALSE(store.EndBusy());
  EXPECT_EQ(store.completed, 1);
  EXPECT_TRUE(store.EndBusy());
  EXPECT_EQ(store.completed, 2);
}

// Values through a client dataset: types with and without a fixed slot form, and a
// calculated string of size 40.
class DsbValues : public ::testing::Test {
 protected:
  // The fields and the calculation event are set up before Open, because the client store builds
  // its field definitions from the dataset's fields at that point.
  DsbValues() {
    Add<TIntegerField>(u"ID");
    Add<TStringField>(u"FIX", 8)->SetDataType(ftFixedChar);
    Add<TWideStringField>(u"WIDE", 10);
    Add<TMemoField>(u"MEMO");
    Add<TLargeintField>(u"BIG");
    Add<TDateTimeField>(u"WHEN");
    Add<TCurrencyField>(u"PRICE");
    TField* calc = Add<TStringField>(u"CALC", 40);
    calc->SetFieldKind(fkCalculated);
    onCalc.fn = [this](TDataSet*) {
      // 39 letters and the closing mark fill the field's 40 characters exactly, so a value cut
      // short by even one character would lose the mark.
      ds.FieldByName(u"CALC")->SetAsString(UnicodeString::StringOfChar(u'c', 39) + u"!");
    };
    ds.SetOnCalcFields(onCalc.Event());
    ds.Open();
  }
  template <class F>
  TField* Add(const UnicodeString& name, int size = 0) {
    auto* f = new F(&ds);
    f->SetFieldName(name);
    // Size 0 stands for the field class's own default and is not passed on.
    if (size) f->SetSize(size);
    f->SetDataSet(&ds);
    return f;
  }
  // Declared before ds and so destroyed after it, since ds holds an event that points here.
  Hook onCalc;
  TDSB_ClientDataSet ds{nullptr};
};

// The values are picked to strain the storage: the memo's 102400 characters exceed what the 16-bit
// DataSize can express, 1 << 40 needs more than 32 bits, and 45000.25 has an exact binary form.
TEST_F(DsbValues, ValuesReadBackAsWritten) {
  const UnicodeString wide = UnicodeString(u"\u0141\u00f3d\u017a \u2713");
  const UnicodeString memo = UnicodeString::StringOfChar(u'm', 100 * 1024);
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(7);
  ds.FieldByName(u"FIX")->SetAsString(u"12345678");
  ds.FieldByName(u"WIDE")->SetAsString(wide);
  ds.FieldByName(u"MEMO")->SetAsString(memo);
  ds.FieldByName(u"BIG")->SetAsLargeInt(int64_t(1) << 40);
  ds.FieldByName(u"WHEN")->SetAsDateTime(System::TDateTime(45000.25));
  ds.FieldByName(u"PRICE")->SetAsCurrency(System::Currency(12.3456));
  ds.Post();
  // The second record sets only ID. Its WIDE and MEMO must read as null, which shows that side
  // values belong to their own record.
  ds.Append();
  ds.FieldByName(u"ID")->SetAsInteger(8);
  ds.Post();
  ds.First();
  EXPECT_EQ(ds.FieldByName(u"ID")->AsInteger(), 7);
  EXPECT_EQ(ds.FieldByName(u"FIX")->AsString(), u"12345678");
  EXPECT_EQ(ds.FieldByName(u"WIDE")->AsString(), wide);
  EXPECT_EQ(ds.FieldByName(u"MEMO")->AsString(), memo);
  EXPECT_EQ(ds.FieldByName(u"BIG")->AsLargeInt(), int64_t(1) << 40);
  EXPECT_DOUBLE_EQ(double(ds.FieldByName(u"WHEN")->AsDateTime()), 45000.25);
  EXPECT_EQ(ds.FieldByName(u"PRICE")->AsCurrency(), System::Currency(12.3456));
  EXPECT_EQ(ds.FieldByName(u"CALC")->AsString().Length(), 40);
  // String indexes are 1-based, so 40 is the last character.
  EXPECT_EQ(ds.FieldByName(u"CALC")->AsString()[40], u'!');
  ds.Next();
  EXPECT_TRUE(ds.FieldByName(u"WIDE")->IsNull());
  EXPECT_TRUE(ds.FieldByName(u"MEMO")->IsNull());
  EXPECT_GE(ds.GetClientStore()->CalcSize, ds.CalcFieldsSize());
}

// The clone is taken before the edit and must still read the first value afterwards, so its side
// store has to be a copy and not shared with the stored record.
TEST_F(DsbValues, SideValuesAreCopiedWithTheRecordAndNullable) {
  ds.Append();
  ds.FieldByName(u"WIDE")->SetAsString(u"first");
  ds.Post();
  ARecordBuffer* stored = ds.GetStore()->GetRecordBuffer(1);
  std::unique_ptr<ARecordBuffer> copy(stored->Clone(false));
  ds.Edit();
  ds.FieldByName(u"WIDE")->SetAsString(u"second");
  ds.Post();
  Variant v;
  EXPECT_TRUE(ds.GetStore()->GetFieldDataOf(copy.get(), ds.FieldByName(u"WIDE"), &v));
  EXPECT_EQ(v.ToUnicodeString(), u"first");
  ds.Edit();
  // For a type kept beside the slot, null is told by the slot's flag, so clearing has to reach the
  // flag as well.
  ds.FieldByName(u"WIDE")->Clear();
  ds.Post();
  EXPECT_TRUE(ds.FieldByName(u"WIDE")->IsNull());
}

}  // namespace
