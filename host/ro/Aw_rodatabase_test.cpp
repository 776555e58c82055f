/*
 * Checks that CRoDatabase and CRoCursor turn their methods into the right host calls, and that the
 * entries and class factories they export behave as the host needs. The tests run on a fixture
 * with a fake host: it logs a call as text, the function name followed by handle and arguments,
 * and Calls() returns that log. Replies are planted through Fake() before a call, and what arrived
 * is read back from it afterwards. ClearLog() separates the steps, so set-up calls such as NewLink
 * must be cleared before an exact comparison.
 */
#include "host/ro/Aw_rodatabase.h"

#include <gmock/gmock.h>

#include "host/ro/Aw_rotesthost.h"

namespace {

using namespace QxTest;
using AW::ARoObject;
using AW::CRoCursor;
using AW::CRoDatabase;
using AW::CRoFieldNos;
using AW::CRoKey;
using AW::CRoRecord;
using ::testing::ElementsAre;
using System::UnicodeString;

constexpr QHRO::EClass kFacility = QHRO::EClass(244);

class RoDatabaseTest : public RoHostTest {};

// The key holds two values, so a list of two field numbers is the one that reaches the host. Lists
// of one, none or three give null although the fake has an answer ready.
TEST_F(RoDatabaseTest, LoadRecordWithCountsThatDifferMakesNoCall) {
  CRoDatabase db(5, 0);
  CRoRecord found(9, 0);
  Fake().Answer = &found;
  CRoKey key;
  key << 17LL << "F10";
  struct Case {
    std::vector<int32_t> numbers;
    bool called;
  };
  // The matching case has to stay last: the checks after the loop read the log and the key texts
  // it leaves behind.
  for (const Case& c : {Case{{1}, false}, Case{{}, false}, Case{{1, 9, 4}, false}, Case{{1, 9}, true}}) {
    ClearLog();
    CRoFieldNos nos(c.numbers.data(), int(c.numbers.size()));
    EXPECT_EQ(db.LoadRecord(kFacility, key, nos), c.called ? &found : nullptr) << c.numbers.size();
    EXPECT_EQ(CountOf("_CRoDatabase.LoadRecord"), c.called ? 1 : 0);
  }
  // 5 is the database handle, 244 the class and 2 the number of key values.
  EXPECT_THAT(Calls(), ElementsAre("_CRoDatabase.LoadRecord 5 244 2"));
  EXPECT_THAT(Fake().KeyTexts, ElementsAre(UnicodeString(u"17"), UnicodeString(u"F10")));
  EXPECT_THAT(Fake().KeyFieldNos, ElementsAre(1, 9));

  // An empty key with an empty list is a lookup too.
  CRoKey none;
  // Zero values against zero numbers count as equal, so the rule about differing counts does not
  // stop this call.
  CRoFieldNos noNumbers;
  ClearLog();
  db.LoadRecord(kFacility, none, noNumbers);
  EXPECT_EQ(Fake().KeyCount, 0);
  // The answer points at a local record, so it is taken back before that record goes out of scope.
  Fake().Answer = nullptr;
}

TEST_F(RoDatabaseTest, GetRecordPassesAtMostSixteenValues) {
  CRoDatabase db(5, 0);
  CRoKey key;
  // CRoKey keeps the values 0 to 15 and drops 16 to 19, so the host sees a count of 16 and the
  // last text is "15".
  for (int i = 0; i < 20; ++i) key << i;
  EXPECT_EQ(db.GetRecord(kFacility, key), nullptr);
  EXPECT_THAT(Calls(), ElementsAre("_CRoDatabase.GetRecord 5 244 16"));
  ASSERT_EQ(Fake().KeyTexts.size(), 16u);
  EXPECT_EQ(Fake().KeyTexts[15], UnicodeString(u"15"));
}

TEST_F(RoDatabaseTest, OperationsPassTheirArgumentsToTheHost) {
  // Handle 0 with create flag 1 links a new host database, which gets the fake's handle 100. The
  // ClearLog() below removes that NewLink from the list compared at the end.
  CRoDatabase db(0, 1);
  EXPECT_EQ(db.GetHandle(), 100);
  ClearLog();
  db.ClearCaches();
  db.StartTransaction();
  db.CreateRecord(QHRO::EClass(1));
  db.Commit();
  db.Refresh(kFacility);
  db.InvalidateDS(QHRO::EClass(224));
  db.InvalidateLookupDS(QHRO::EClass(224));
  db.Rollback();
  EXPECT_TRUE(db.HasPrivilege(QHRO::EClass(1), 1));
  EXPECT_FALSE(db.HasPrivilege(QHRO::EClass(1), 2));
  EXPECT_EQ(db.GetRecordCount(kFacility, 1), 3);
  // 1LL << 33 is 8589934592 and needs more than 32 bits; cut to 32 bits it would arrive as 0.
  EXPECT_EQ(db.GenFacilityNo(1LL << 33), UnicodeString(u"F-8589934592"));
  EXPECT_EQ(db.GenFacilityPartNo(12, 7), UnicodeString(u"12/7"));
  // The doubled quote is SQL escaping inside a C++ literal and must arrive unchanged. The log
  // shows just the flag of ExecSQL, so the text itself is compared through KeyTexts.
  const UnicodeString sql = u"insert into T (F_TEXT) values ('it''s')";
  EXPECT_TRUE(db.ExecSQL(sql, true));
  EXPECT_EQ(Fake().KeyTexts.at(0), sql);
  // ElementsAre compares order and length too, so an additional host call from one of these
  // methods would fail here.
  EXPECT_THAT(Calls(), ElementsAre("_CRoDatabase.ClearCaches 100", "_CRoDatabase.StartTransaction 100",
                                   "_CRoDatabase.CreateRecord 100 1", "_CRoDatabase.Commit 100",
                                   "_CRoDatabase.Refresh 100 244", "_CRoDatabase.InvalidateDS 100 224",
                                   "_CRoDatabase.InvalidateLookupDS 100 224", "_CRoDatabase.Rollback 100",
                                   "_CRoDatabase.HasPrivilege 100 1 1", "_CRoDatabase.HasPrivilege 100 1 2",
                                   "_CRoDatabase.GetRecordCount 100 244 1", "_CRoDatabase.GenFacilityNo 100 8589934592",
                                   "_CRoDatabase.GenFacilityPartNo 100 12 7", "_CRoDatabase.ExecSQL 100 1"));
  ClearLog();
}

TEST_F(RoDatabaseTest, ClearCachesWithoutTheHostFunctionDoesNothingAndAsksOnce) {
  // The function has to be gone before ClearCaches first looks it up.
  Functions().Remove("_CRoDatabase", "ClearCaches");
  CRoDatabase db(5, 0);
  db.ClearCaches();
  db.ClearCaches();
  EXPECT_TRUE(Calls().empty());
  // Two calls but one lookup: a failed lookup is remembered as well and not repeated.
  EXPECT_EQ(Functions().LookupCount("_CRoDatabase.ClearCaches"), 1);
}

// A typed database: records of class 1 only; counts its destruction.
class TypedDatabase : public CRoDatabase {
 public:
  explicit TypedDatabase(int* destroyed) : CRoDatabase(0, 1), FDestroyed(destroyed) {}
  // Raises the caller's counter, which lets the test see that deleting through the entry reaches
  // the derived destructor.
  ~TypedDatabase() override { ++*FDestroyed; }
  ARoObject* NewRoObject(QHRO::EClass cls) override {
    if (cls != QHRO::EClass(1)) return nullptr;
    // Handle 0 with flag 1 gives the record its own host link, and that new handle is what the
    // NewRoObject entry returns.
    Last = new CRoRecord(0, 1);
    return Last;
  }
  // The record made last. It is not owned: the destructor leaves it alone, and it outlives the
  // database.
  ARoObject* Last = nullptr;

 private:
  int* FDestroyed;
};

TEST_F(RoDatabaseTest, EntriesAnswerTypedObjectsVersionAndDefinitionNumber) {
  // GetFunction hands out untyped addresses, so each cast must name the exact signature of the
  // entry it fetches.
  auto newRoObject = reinterpret_cast<AW::RoEntry::NewRoObject>(KW::GetFunction("CRoDatabase", "NewRoObject"));
  auto version = reinterpret_cast<AW::RoEntry::DbNumber>(KW::GetFunction("CRoDatabase", "GetVersion"));
  auto defNo = reinterpret_cast<AW::RoEntry::DbNumber>(KW::GetFunction("CRoDatabase", "GetAddInDBDefNo"));
  auto newObject = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoDatabase", "NewObject"));
  auto delObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("CRoDatabase", "DelObject"));
  ASSERT_TRUE(newRoObject && version && defNo && newObject && delObject);

  int destroyed = 0;
  // Allocated with new because the DelObject entry deletes it; the plain database stays on the
  // stack and is never passed to that entry.
  auto* typed = new TypedDatabase(&destroyed);
  CRoDatabase plain(6, 0);
  // Version and definition number do not depend on the object, so even a null database gets the
  // same answers.
  for (void* db : {static_cast<void*>(typed), static_cast<void*>(&plain), static_cast<void*>(nullptr)}) {
    EXPECT_EQ(version(db), 110);
    EXPECT_EQ(defNo(db), 11904);
  }
  ClearLog();
  const int32_t handle = newRoObject(typed, 1);
  EXPECT_THAT(Calls(), ElementsAre("_CRoRecord.NewLink " + std::to_string(handle)));
  EXPECT_NE(handle, 0);
  ASSERT_NE(typed->Last, nullptr);
  EXPECT_EQ(typed->Last->GetHandle(), handle);
  // Saved now because typed->Last cannot be read once typed has been deleted.
  ARoObject* made = typed->Last;
  // Three ways to get handle 0: a class the typed database refuses, a plain database that makes no
  // typed objects, and no database at all.
  EXPECT_EQ(newRoObject(typed, 563), 0);
  EXPECT_EQ(newRoObject(&plain, 1), 0);
  EXPECT_EQ(newRoObject(nullptr, 1), 0);

  // The host deletes a typed database through the virtual destructor, with no "DelLink".
  ClearLog();
  delObject(typed);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(Calls().empty());

  void* hosted = newObject(80);
  EXPECT_EQ(static_cast<CRoDatabase*>(hosted)->GetHandle(), 80);
  EXPECT_EQ(static_cast<CRoDatabase*>(hosted)->NewRoObject(QHRO::EClass(1)), nullptr);
  // The handle is 80, yet no DelLink follows: an object that the host deletes must not release its
  // link back to the host.
  delObject(hosted);
  EXPECT_TRUE(Calls().empty());
  // The typed record stays the host's until it deletes it through "ARoObject" "DelObject".
  auto delRoObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("ARoObject", "DelObject"));
  ASSERT_TRUE(delRoObject);
  delRoObject(made);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RoDatabaseTest, ACursorWalksTheRecordsOfAClassAndReleasesItsHostCursor) {
  CRoDatabase db(5, 0);
  CRoRecord a(31, 0), b(32, 0), c(33, 0);
  Fake().Cursor = {&a, &b, &c};
  std::vector<ARoObject*> seen;
  {
    // Construction makes two calls: NewLink obtains the cursor's own handle 100, then Init ties it
    // to database 5 and class 244.
    CRoCursor cursor(&db, kFacility);
    EXPECT_THAT(Calls(), ElementsAre("_CRoCursor.NewLink 100", "_CRoCursor.Init 100 5 244"));
    cursor.Open1(1, true);
    EXPECT_EQ(cursor.CountRecords(), 3);
    // The end is tested before each read, so an empty cursor would never ask for a current record.
    while (!cursor.isEof()) {
      seen.push_back(cursor.getCurRecord());
      cursor.Next();
    }
    cursor.Close();
    // Cleared just before the scope ends, which leaves the DelLink of the destructor as the one
    // logged call.
    ClearLog();
  }
  EXPECT_THAT(seen, ElementsAre(&a, &b, &c));
  EXPECT_THAT(Calls(), ElementsAre("_CRoCursor.DelLink 100"));

  auto newObject = reinterpret_cast<AW::RoEntry::NewObject>(KW::GetFunction("CRoCursor", "NewObject"));
  auto delObject = reinterpret_cast<AW::RoEntry::DelObject>(KW::GetFunction("CRoCursor", "DelObject"));
  ASSERT_TRUE(newObject && delObject);
  ClearLog();
  void* hosted = newObject(90);
  EXPECT_EQ(static_cast<CRoCursor*>(hosted)->GetHandle(), 90);
  delObject(hosted);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace

namespace {

using namespace QxTest;

class RoFactoryTest : public RoHostTest {};

// Handle 0 asks a factory for a new host object, so one NewLink is expected. Handle 44 stands for
// an object that the host already has, and it is adopted without a link call.
TEST_F(RoFactoryTest, EveryClassFactoryLinksANewHostObjectForHandleZeroOnly) {
  struct Case {
    const char* type;
    std::string newLink;
    // A void pointer cannot be deleted, so each case casts back to a type of its own. Records and
    // containers go through ARoObject, whose virtual destructor finds the real class.
    std::function<void(void*)> destroy;
  };
  const std::vector<Case> cases = {
      {"AW::CRoRecord", "_CRoRecord.NewLink", [](void* p) { delete static_cast<AW::ARoObject*>(p); }},
      {"AW::CRoContainer", "_CRoContainer.NewLink", [](void* p) { delete static_cast<AW::ARoObject*>(p); }},
      {"AW::CRoObjectDef", "_CRoObjectDef.NewLink", [](void* p) { delete static_cast<AW::CRoObjectDef*>(p); }},
      {"AW::CRoDbToDbDataCopier", "_CRoDbToDbDataCopier.NewLink",
       [](void* p) { delete static_cast<AW::CRoDbToDbDataCopier*>(p); }},
      {"AW::CRoDatabase", "_CRoDatabase.NewLink", [](void* p) { delete static_cast<AW::CRoDatabase*>(p); }},
      {"AW::CRoCursor", "_CRoCursor.NewLink", [](void* p) { delete static_cast<AW::CRoCursor*>(p); }},
  };
  for (const Case& c : cases) {
    const Tavero::RegisteredClass* registered = host->FindClass(c.type);
    ASSERT_NE(registered, nullptr) << c.type;
    for (int32_t handle : {0, 44}) {
      ClearLog();
      void* object = registered->Factory(handle);
      ASSERT_NE(object, nullptr) << c.type;
      // The count goes by function name alone, so the handle that the fake gave out does not
      // matter.
      EXPECT_EQ(CountOf(c.newLink), handle == 0 ? 1 : 0) << c.type << " " << handle;
      c.destroy(object);
    }
  }
}

}  // namespace
