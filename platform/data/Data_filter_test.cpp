/*
 * Checks filters through the dataset, not through the parser itself: which records show, which
 * texts raise, and how the handler of OnFilterRecord works together with the filter text. The
 * tests run once for each kind of dataset over the same four records. What shows is compared as
 * one string of names in record order, each followed by a comma.
 */
#include "platform/data/Data_filter.h"

#include <gtest/gtest.h>

#include "testsupport/TestPrint.h"

#include "platform/data/Data_db.h"
#include "platform/data/Data_memdataset.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;

// NAME, CITY, QTY, PRICE; O'Neil has no city, Cy no quantity. On a plain dataset the filter reads
// the fields; a memory dataset gives it the stored values in place: both must agree.
class FilterTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ds_.SetName(u"Stock");
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.FieldDefs().Add(u"CITY", ftString, 20);
    ds_.FieldDefs().Add(u"QTY", ftInteger);
    ds_.FieldDefs().Add(u"PRICE", ftFloat);
    ds_.Open();
    // "London" here and "london" in the last record differ only in case, which the tests of case
    // and of UPPER depend on.
    Add(u"Ada", Variant(u"London"), Variant(5), 2.5);
    Add(u"Bob", Variant(u"Paris"), Variant(12), 10.0);
    Add(u"O'Neil", Variant::Null(), Variant(7), 0.5);
    Add(u"Cy", Variant(u"london"), Variant::Null(), 99.99);
    ds_.First();
  }
  void Add(const char16_t* name, const Variant& city, const Variant& qty, double price) {
    ds_.Append();
    ds_.FieldByName(u"NAME")->SetAsString(name);
    ds_.FieldByName(u"CITY")->SetAsVariant(city);
    ds_.FieldByName(u"QTY")->SetAsVariant(qty);
    ds_.FieldByName(u"PRICE")->SetAsFloat(price);
    ds_.Post();
  }
  // Moves the dataset and leaves it at the end, so a test that cares about the position must set
  // it afterwards.
  std::string Shown() {
    std::string s;
    for (ds_.First(); !ds_.Eof(); ds_.Next()) s += ds_.FieldByName(u"NAME")->AsString().ToUtf8() + ",";
    return s;
  }
  std::unique_ptr<TDataSet> holder_ = GetParam() ? std::make_unique<TMemDataSet>(nullptr)
                                                 : std::make_unique<TDataSet>(nullptr);
  // Must stay below holder_: members are initialised in the order of declaration, and this one
  // refers to what holder_ owns.
  TDataSet& ds_ = *holder_;
};

// In the case that mixes OR and AND without brackets, AND binds first: Bob has 12 but lives in
// Paris, so only Ada with 5 is left. In PRICE < QTY, Cy drops out because the quantity is Null.
TEST_P(FilterTest, ExpressionsAsATable) {
  struct Case {
    const char16_t* filter;
    const char* shown;
    TFilterOptions options = {};
  } cases[] = {
      {u"QTY = 5", "Ada,"},
      {u"QTY <> 5", "Bob,O'Neil,"},  // a Null is no match, also for <>
      {u"QTY < 7", "Ada,"},
      {u"QTY <= 7", "Ada,O'Neil,"},
      {u"QTY > 7", "Bob,"},
      {u"QTY >= 7", "Bob,O'Neil,"},
      {u"PRICE > 9.5", "Bob,Cy,"},
      {u"PRICE < .6", "O'Neil,"},
      {u"[NAME] = 'O''Neil'", "O'Neil,"},
      {u"NAME = 'Bob'", "Bob,"},
      {u"name = 'bob'", ""},
      {u"NAME = 'bob'", "Bob,", TFilterOptions() << foCaseInsensitive},
      {u"CITY = 'Lon*'", "Ada,"},
      {u"CITY = 'Lon*'", "", TFilterOptions() << foNoPartialCompare},
      {u"CITY IS NULL", "O'Neil,"},
      {u"CITY IS NOT NULL", "Ada,Bob,Cy,"},
      {u"QTY is null", "Cy,"},
      {u"CITY LIKE '%on%'", "Ada,Cy,"},
      {u"CITY LIKE 'P_ris'", "Bob,"},
      {u"CITY NOT LIKE '%on%'", "Bob,"},
      {u"UPPER(CITY) = 'LONDON'", "Ada,Cy,"},
      {u"LOWER(NAME) = 'ada'", "Ada,"},
      {u"NOT (QTY = 5)", "Bob,O'Neil,Cy,"},
      {u"QTY = 5 OR QTY = 12 AND CITY = 'London'", "Ada,"},
      {u"(QTY = 5 OR QTY = 12) AND CITY = 'Paris'", "Bob,"},
      {u"QTY > 1 AND PRICE < 5 OR NAME = 'Cy'", "Ada,O'Neil,Cy,"},
      {u"QTY = '12'", "Bob,"},
      {u"PRICE = 10", "Bob,"},
      {u"PRICE < QTY", "Ada,Bob,O'Neil,"},  // two fields, a Null on one side
      {u"city = 'LON*'", "Ada,Cy,", TFilterOptions() << foCaseInsensitive},
      {u"", "Ada,Bob,O'Neil,Cy,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.filter).ToUtf8());
    // Switched off first, so that the options and the text change without the filter at work; the
    // text is read when it is switched on again.
    ds_.SetFiltered(false);
    ds_.SetFilterOptions(c.options);
    ds_.SetFilter(c.filter);
    ds_.SetFiltered(true);
    EXPECT_EQ(Shown(), c.shown);
    int n = 0;
    // One comma per name, so "Ada,Cy," expects a RecordCount of 2.
    for (const char* p = c.shown; *p; ++p) n += *p == ',';
    EXPECT_EQ(ds_.RecordCount(), n);
  }
}

TEST_P(FilterTest, ABadTextRaisesAndTheOldFilterStays) {
  ds_.SetFilter(u"QTY > 6");
  ds_.SetFiltered(true);
  ASSERT_EQ(Shown(), "Bob,O'Neil,");
  // The texts fail at different stages: a quote or bracket left open and a stray "!" while reading
  // tokens, NOPE when resolve finds no field, and the lone 5 because a constant is no condition.
  for (const char16_t* bad : {u"QTY >", u"QTY = 'open", u"(QTY = 5", u"NOPE = 1", u"QTY = 5 AND", u"QTY ! 5",
                              u"CITY IS 5", u"UPPER CITY", u"[QTY = 5", u"5"}) {
    SCOPED_TRACE(UnicodeString(bad).ToUtf8());
    EXPECT_THROW(ds_.SetFilter(bad), EDatabaseError);
    // A failed SetFilter must change nothing: text, state and shown records stay those of the last
    // good filter.
    EXPECT_EQ(ds_.Filter(), u"QTY > 6");
    EXPECT_TRUE(ds_.Filtered());
    EXPECT_EQ(Shown(), "Bob,O'Neil,");
  }
  // Set while not filtered: the text is checked when Filtered becomes true.
  ds_.SetFiltered(false);
  ds_.SetFilter(u"QTY >");
  EXPECT_THROW(ds_.SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(ds_.Filtered());
  EXPECT_EQ(Shown(), "Ada,Bob,O'Neil,Cy,");
  // And at open.
  ds_.Close();
  ds_.SetFilter(u"QTY > 6");
  ds_.SetFiltered(true);
  // The dataset is closed, so even with Filtered on the bad text is accepted here and raises only
  // at Open.
  ds_.SetFilter(u"QTY >");
  EXPECT_THROW(ds_.Open(), EDatabaseError);
  EXPECT_FALSE(ds_.Active());
}

TEST_P(FilterTest, OnFilterRecordRunsInFilterStateWithAndWithoutFilter) {
  struct Handler {
    std::vector<TDataSetState> states;
    void Accept(TDataSet* ds, bool& accept) {
      states.push_back(ds->State());
      // Lets through names of up to 3 characters, so of the four only O'Neil is dropped.
      accept = ds->FieldByName(u"NAME")->AsString().Length() <= 3;
    }
  } h;
  ds_.SetOnFilterRecord(TFilterRecordEvent(&h, &Handler::Accept));
  EXPECT_EQ(Shown(), "Ada,Bob,O'Neil,Cy,") << "not filtered";
  ds_.SetFiltered(true);
  EXPECT_EQ(Shown(), "Ada,Bob,Cy,");
  ds_.SetFilter(u"QTY > 6");
  // Both must accept a record: the text keeps Bob and O'Neil, and the handler then drops O'Neil.
  EXPECT_EQ(Shown(), "Bob,");
  ASSERT_FALSE(h.states.empty());
  for (TDataSetState s : h.states) EXPECT_EQ(s, dsFilter);
  // Moving in a filtered dataset: the record numbers count the records shown.
  ds_.SetFilter(UnicodeString());
  ds_.Last();
  // With the text gone only the handler filters, leaving Ada, Bob and Cy, so the last record has
  // number 3 and not 4.
  EXPECT_EQ(ds_.RecNo(), 3);
  EXPECT_EQ(ds_.FieldByName(u"NAME")->AsString(), u"Cy");
  EXPECT_TRUE(ds_.Locate(u"NAME", Variant(u"Bob"), {}));
  EXPECT_FALSE(ds_.Locate(u"NAME", Variant(u"O'Neil"), {})) << "a record filtered out is not found";
  ds_.SetFiltered(false);
  EXPECT_EQ(ds_.RecordCount(), 4);
}

// Bool() gives false and true; the parameter chooses the class of dataset in the fixture and the
// name shown for the run.
INSTANTIATE_TEST_SUITE_P(PlainAndMemory, FilterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Memory" : "Plain"; });

}  // namespace
