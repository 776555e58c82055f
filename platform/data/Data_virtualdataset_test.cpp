/*
 * Exercises the virtual dataset through People, a subclass that keeps its rows in a vector, and
 * through Handlers, whose callbacks have to win over that subclass. Expected values follow from
 * the edits made earlier in the same test, so the order of the steps matters. Further tests cover
 * calculated fields, the bare base class and the link from master to detail.
 */
#include "platform/data/Data_virtualdataset.h"

#include <gtest/gtest.h>

#include "testsupport/DataRows.h"
#include "testsupport/TestPrint.h"

namespace {

using namespace Data::Db;
using QxTest::Column;

// Records in a vector: the subclass's own operations.
class People : public TCustomVirtualDataSet {
 public:
  // The definitions exist before Open, so InternalOpen leaves them as they are.
  explicit People(TComponent* owner) : TCustomVirtualDataSet(owner) {
    FieldDefs().Add(u"ID", ftInteger);
    FieldDefs().Add(u"NAME", ftString, 20);
  }
  // Public, so that a test can compare the stored rows with what the fields show.
  std::vector<std::pair<int, System::UnicodeString>> rows{{1, u"ann"}, {2, u"bob"}, {3, u"cy"}};
  int masterChanges = 0;

 protected:
  int DoGetRecordCount() override { return int(rows.size()); }
  void DoGetFieldValue(TField* field, int index, Variant& value) override {
    // at() throws on a bad position, so a wrong index fails the test instead of reading past the
    // vector.
    const auto& r = rows.at(size_t(index));
    value = field->FieldName() == u"ID" ? Variant(r.first) : Variant(r.second);
  }
  void DoPostData(int index) override {
    // During a post the fields read the buffer being edited, so the new values are taken from
    // them.
    std::pair<int, System::UnicodeString> r{FieldByName(u"ID")->AsInteger(), FieldByName(u"NAME")->AsString()};
    // An index equal to the size is valid here and appends, which is how Append arrives.
    if (State() == dsInsert) rows.insert(rows.begin() + index, r);
    else rows.at(size_t(index)) = r;
  }
  void DoDeleteRecord(int index) override { rows.erase(rows.begin() + index); }
  void MasterChanged() override {
    ++masterChanges;
    // The base call still moves the detail to its first record; the counter only observes.
    TCustomVirtualDataSet::MasterChanged();
  }
};

TEST(VirtualDataSet, TheSubclassGivesCountValuesPostsAndDeletes) {
  People p(nullptr);
  p.Open();
  EXPECT_EQ(p.RecordCount(), 3);
  EXPECT_EQ(Column(p, u"NAME"), "ann,bob,cy");
  p.SetCurrentRecord(1);
  EXPECT_EQ(p.CurrentRecord(), 1);
  EXPECT_EQ(p.FieldByName(u"NAME")->AsString(), u"bob");
  p.Edit();
  p.FieldByName(u"NAME")->SetAsString(u"bobby");
  EXPECT_EQ(p.rows[1].second, u"bob");  // only in the buffer until posted
  p.Post();
  EXPECT_EQ(p.rows[1].second, u"bobby");
  // The active record is at position 1, so the new row goes in at 1 and "bobby" moves to 2.
  p.Insert();  // before "bobby"
  p.FieldByName(u"ID")->SetAsInteger(9);
  p.FieldByName(u"NAME")->SetAsString(u"new");
  p.Post();
  EXPECT_EQ(p.CurrentRecord(), 1);
  EXPECT_EQ(Column(p, u"NAME"), "ann,new,bobby,cy");
  // ID is left unset, reads as 0 when posted, and shows up as the final 0 in the ID list below.
  p.Append();
  p.FieldByName(u"NAME")->SetAsString(u"last");
  p.Post();
  EXPECT_EQ(p.RecNo(), 5);
  // RecNo 1 is position 0, so "ann" is deleted and the IDs left are 9, 2, 3, 0.
  p.SetRecNo(1);
  p.Delete();
  EXPECT_EQ(Column(p, u"ID"), "9,2,3,0");
  // No locate handler is set, so this is the inherited search. "cy" is now at position 2.
  EXPECT_TRUE(p.Locate(u"NAME", u"CY", TLocateOptions() << loCaseInsensitive));
  EXPECT_EQ(p.CurrentRecord(), 2);
  // Lookup reads the row with ID 2, at position 1, and must leave the current record at 2.
  EXPECT_EQ(p.Lookup(u"ID", 2, u"NAME").ToUnicodeString(), u"bobby");
  EXPECT_EQ(p.CurrentRecord(), 2);
  // The bookmark stores position 2; no row is added or removed before it is used, so it still
  // means "cy".
  TBookmark b = p.GetBookmark();
  p.First();
  p.GotoBookmark(b);
  EXPECT_EQ(p.FieldByName(u"NAME")->AsString(), u"cy");
  p.SetFilter(u"ID > 2");
  p.SetFiltered(true);
  // Of 9, 2, 3 and 0, just 9 and 3 pass the filter.
  EXPECT_EQ(Column(p, u"ID"), "9,3");
  p.SetFiltered(false);
  p.SetReadOnly(true);
  EXPECT_THROW(p.Edit(), EDatabaseError);
}

// One Variant per field in each buffer: calculated values stay with their record.
TEST(VirtualDataSet, CalculatedFieldsLiveInTheRecordBuffers) {
  People p(nullptr);
  struct Calc {
    void OnCalc(TDataSet* ds) { ds->FieldByName(u"UPPER")->SetAsString(ds->FieldByName(u"NAME")->AsString().UpperCase()); }
  } calc;
  // The data fields are created by hand because UPPER must stand beside them before Open.
  for (int i = 0; i < p.FieldDefs().Count(); ++i) p.FieldDefs().Items(i).CreateField(&p);
  auto* upper = new TStringField(&p);
  upper->SetFieldName(u"UPPER");
  upper->SetSize(20);
  upper->SetFieldKind(fkCalculated);
  upper->SetDataSet(&p);
  p.SetOnCalcFields(TDataSetNotifyEvent(&calc, &Calc::OnCalc));
  p.Open();
  EXPECT_EQ(Column(p, u"UPPER"), "ANN,BOB,CY");
  // Moving to the end checks that the active buffer holds its own calculated value, not one from
  // another row.
  p.Last();
  EXPECT_EQ(upper->AsString(), u"CY");
}

struct Handlers {
  int count = 1;
  std::vector<std::string> calls;
  void Count(TCustomVirtualDataSet*, int& n) { n = count; }
  void Value(TCustomVirtualDataSet*, TField* f, int index, Variant& v) {
    // IDs starting at 100 cannot be confused with the 1, 2, 3 held by People.
    v = f->FieldName() == u"ID" ? Variant(100 + index) : Variant(System::UnicodeString(u"h"));
  }
  void Post(TCustomVirtualDataSet*, int index) { calls.push_back("post " + std::to_string(index)); }
  void Del(TCustomVirtualDataSet*, int index) { calls.push_back("delete " + std::to_string(index)); }
  void Locate(TCustomVirtualDataSet*, const System::UnicodeString& keys, const Variant&, TLocateOptions, int& index) {
    calls.push_back("locate " + keys.ToUtf8());
    // The key value is ignored and the last position is the answer, so with a count of 2 any
    // search finds position 1.
    index = count - 1;
  }
  void Lookup(TCustomVirtualDataSet*, const System::UnicodeString&, const Variant&, const System::UnicodeString& r,
              Variant& result) {
    result = Variant(u"looked up " + r);
  }
};

TEST(VirtualDataSet, HandlersAnswerInPlaceOfTheSubclass) {
  People p(nullptr);
  Handlers h;
  // Two differs from the three rows in People, so the count shows which source answered.
  h.count = 2;
  p.SetOnGetRecordCount(TVirtualRecordCountEvent(&h, &Handlers::Count));
  p.SetOnGetFieldValue(TVirtualFieldValueEvent(&h, &Handlers::Value));
  p.SetOnPostData(TVirtualRecordEvent(&h, &Handlers::Post));
  p.SetOnDeleteRecord(TVirtualRecordEvent(&h, &Handlers::Del));
  p.SetOnLocate(TVirtualLocateEvent(&h, &Handlers::Locate));
  p.SetOnLookup(TVirtualLookupEvent(&h, &Handlers::Lookup));
  p.Open();
  EXPECT_EQ(p.RecordCount(), 2);
  EXPECT_EQ(Column(p, u"ID"), "100,101");
  p.First();
  p.Edit();
  p.FieldByName(u"NAME")->SetAsString(u"x");
  p.Post();
  // The handler only logs the call, so the count stays 2 and the search below can still reach
  // position 1.
  p.Delete();
  EXPECT_TRUE(p.Locate(u"NAME", u"whatever", {}));
  EXPECT_EQ(p.CurrentRecord(), 1);
  EXPECT_EQ(p.Lookup(u"ID", 1, u"NAME").ToUnicodeString(), u"looked up NAME");
  // Count, value and lookup calls are not logged, so the list does not depend on how often records
  // are fetched.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"post 0", "delete 0", "locate NAME"}));
  EXPECT_EQ(p.rows.size(), 3u);  // the subclass was not asked
}

TEST(VirtualDataSet, WithoutSubclassOrHandlersItIsEmptyAndRefusesPosts) {
  // The base class has no pure virtual operations, so it can be created directly and its defaults
  // tested.
  TCustomVirtualDataSet v(nullptr);
  v.FieldDefs().Add(u"ID", ftInteger);
  v.Open();
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(v.CurrentRecord(), -1);
  EXPECT_FALSE(v.Locate(u"ID", 1, {}));
  EXPECT_TRUE(v.Lookup(u"ID", 1, u"ID").IsNull());
  v.Append();
  v.FieldByName(u"ID")->SetAsInteger(1);
  // The default DoPostData throws. Cancel then drops the pending record, and the dataset is empty
  // again.
  EXPECT_THROW(v.Post(), EDatabaseError);
  v.Cancel();
  EXPECT_TRUE(v.IsEmpty());
}

TEST(VirtualDataSet, AMasterRecordChangeReachesTheDetailWhileTheLinkIsEnabled) {
  People master(nullptr), detail(nullptr);
  TDataSource src(nullptr);
  src.SetDataSet(&master);
  detail.SetMasterSource(&src);
  EXPECT_EQ(detail.MasterSource(), &src);
  master.Open();
  detail.Open();
  // Opening the datasets may already have run MasterChanged, so the test compares against a
  // snapshot instead of 0.
  int before = detail.masterChanges;
  master.Next();
  EXPECT_EQ(detail.masterChanges, before + 1);
  // The link stays attached; only the switch stops the call, so the counter keeps its value.
  detail.SetMasterLinkEnabled(false);
  master.Next();
  EXPECT_EQ(detail.masterChanges, before + 1);
  // src shows master itself, so using it as master's own source would be circular.
  EXPECT_THROW(master.SetMasterSource(&src), EDatabaseError);
}

}  // namespace

// The calculating step runs the subclass's work first and the event after it.
TEST(VirtualDataSet, TheCalculatingStepRunsBeforeTheEvent) {
  struct CalcHooked : People {
    using People::People;
    void DoOnCalcFields() override {
      // The event appends to what it finds, so "hook+ev" proves the order: had the event run
      // first, this assignment would have erased its "+ev".
      FieldByName(u"UPPER")->SetAsString(u"hook");
      People::DoOnCalcFields();
    }
  } p(nullptr);
  struct Calc {
    void OnCalc(TDataSet* ds) { ds->FieldByName(u"UPPER")->SetAsString(ds->FieldByName(u"UPPER")->AsString() + u"+ev"); }
  } calc;
  for (int i = 0; i < p.FieldDefs().Count(); ++i) p.FieldDefs().Items(i).CreateField(&p);
  auto* upper = new TStringField(&p);
  upper->SetFieldName(u"UPPER");
  upper->SetSize(20);
  upper->SetFieldKind(fkCalculated);
  upper->SetDataSet(&p);
  p.SetOnCalcFields(TDataSetNotifyEvent(&calc, &Calc::OnCalc));
  p.Open();
  EXPECT_EQ(Column(p, u"UPPER"), "hook+ev,hook+ev,hook+ev");
}
