// Values in the tester's vocabulary and the missing-parameter checks of the export.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/Qm_export_testhost.h"
#include "tester/model/Str_nodes.h"

namespace {

using QUORV_M::AnsiString;
using QUORV_M::CExport;
using QxTest::Text;

// Plain std::string, so that a failed comparison prints readable text.
std::string S(const AnsiString& text) { return std::string(text.c_str()); }

// The export object is a host database: every case runs on a started host.
class ExportValues : public QxTest::ExportTest {
 protected:
  // The base fixture has to be set up before Start, and both must be done before a test body
  // creates its CExport.
  void SetUp() override {
    ExportTest::SetUp();
    Start();
  }
};

// The unit is appended to whatever numeric characters remain, with no conversion between A and mA.
// The rows with "<25 A" and "0,03" show that the comparison sign and the decimal comma survive;
// "abc" leaves only the unit.
TEST_F(ExportValues, CurrentsKeepTheirNumericCharactersAndGetTheUnit) {
  struct Case {
    const char* in;
    const char* ampere;
    const char* milliAmpere;
  } cases[] = {
      {"", "", ""},
      {"16", "16A", "16mA"},
      {"30", "30A", "30mA"},
      {"16 A", "16A", "16mA"},
      {"0,03", "0,03A", "0,03mA"},
      {"<25 A", "<25A", "<25mA"},
      {"x25", "25A", "25mA"},
      {"abc", "A", "mA"},
  };
  CExport run;
  for (const Case& c : cases) {
    EXPECT_EQ(S(run.AmpereText(c.in)), c.ampere) << c.in;
    EXPECT_EQ(S(run.MilliAmpereText(c.in)), c.milliAmpere) << c.in;
  }
}

// "PRCD-S 30mA" contains three of the listed kinds and must give the longest one. "prcd-s RCD"
// shows that case counts: the lower-case part is passed over and the plain "RCD" is found.
TEST_F(ExportValues, RcdKindIsTheFirstListedKindContained) {
  struct Case {
    const char* designation;
    const char* kind;
  } cases[] = {
      {"PRCD-S 30mA", "PRCD-S"}, {"RCD-S", "RCD-S"},   {"x G/R (VSK) y", "G/R (VSK)"}, {"SRCD 16A", "SRCD"},
      {"PRCD-K", "PRCD-K"},      {"RCBO B16", "RCBO"}, {"RCD 40/0,03", "RCD"},         {"FI", ""},
      {"rcd small", ""},         {"", ""},             {"prcd-s RCD", "RCD"},
  };
  CExport run;
  for (const Case& c : cases) EXPECT_EQ(S(run.RcdKindText(c.designation)), c.kind) << c.designation;
}

// Codes 5 and -1 lie just outside the list and give an empty type. Code 7 still gives "F" when the
// comment carries the marker, whose keyword is read in any case, and "[RCD-TYP:]" is empty, so
// code 2 keeps its "B".
TEST_F(ExportValues, RcdTypeFromCodeAndCommentMarker) {
  struct Case {
    int code;
    const char* comment;
    const char* type;
  } cases[] = {
      {0, "", "A"},  {1, "", "AC"},  {2, "", "B"},  {3, "", "B+"}, {4, "", "F"},
      {5, "", ""},   {-1, "", ""},   {1, "[RCD-TYP:B+ - MI]", "B+ - MI"},
      {1, "plain note", "AC"},       {7, "see [rcd-typ:F]", "F"},  {2, "[RCD-TYP:]", "B"},
  };
  CExport run;
  for (const Case& c : cases) EXPECT_EQ(S(run.RcdTypeFromCode(c.code, c.comment)), c.type) << c.code << c.comment;
}

// Each designation is put into both forms. "L" and "G" are the uneven rows: the Q710M gets the
// combined letters, while the Q724A gets them unchanged. "1,5,2" proves that only the first comma
// turns into a point.
TEST_F(ExportValues, CharacteristicInTheFormOfTheTesterFamily) {
  struct Case {
    const char* designation;
    const char* q710;
    const char* q724;
  } cases[] = {
      {"", "", ""},
      {"-", "-", "-"},
      {"B", "B/L", "B"},
      {"L", "B/L", "L"},
      {"C", "C/G", "C"},
      {"G", "C/G", "G"},
      {"B/L", "B/L", "B"},
      {"C/G", "C/G", "C"},
      {"gL/gG <0,4s", "gL/gG <0.4s", "gL/gG <0.4s"},
      {"1,5,2", "1.5,2", "1.5,2"},
      {"K", "K", "K"},
  };
  CExport run;
  for (const Case& c : cases) {
    // The family is looked up at each call, so one export object can answer for both testers,
    // provided the tester is switched right before the call.
    Tester("Q710M");
    EXPECT_EQ(S(run.TesterCharacteristic(c.designation)), c.q710) << c.designation;
    Tester("Q724A");
    EXPECT_EQ(S(run.TesterCharacteristic(c.designation)), c.q724) << c.designation;
  }
}

TEST_F(ExportValues, NoneEntryIsTheStandardTextInAnyCase) {
  // The same text id that the export reads for its comparison. The assertion below keeps the test
  // from passing on an empty text, which would also match the empty designation.
  const AnsiString none(QUORV_M::Ci18n().GetString(300000016));
  ASSERT_FALSE(none.IsEmpty());
  CExport run;
  EXPECT_TRUE(run.IsNoneEntry(none));
  EXPECT_TRUE(run.IsNoneEntry(none.UpperCase()));
  EXPECT_TRUE(run.IsNoneEntry(none.LowerCase()));
  // The whole text has to match: neither an addition nor a leading blank is forgiven.
  EXPECT_FALSE(run.IsNoneEntry(none + " 2"));
  EXPECT_FALSE(run.IsNoneEntry(" " + none));
  EXPECT_FALSE(run.IsNoneEntry(""));
}

// --- missing parameters ---

struct RcdTexts {
  const char* nominal;
  const char* fault;
  const char* type;
  const char* kind;
};
// The fields follow the order in which the cases are written, not the order of the checks, so the
// kinds expected for an empty circuit do not run along this list.
struct CircuitTexts {
  const char* conduction;
  const char* count;
  const char* section;
  const char* characteristic;
  const char* nominal;
};

// Builds an RCD node without a parent. An RCM is the same class with kNodeRcm as its object kind,
// which is why the second argument is enough to switch the kind check off.
std::unique_ptr<QUORV_M::CStr_DBBase> Rcd(const RcdTexts& t, int objectKind = 0) {
  auto node = std::make_unique<QUORV_M::CStr_RCD>(nullptr);
  node->nominalcurrent = t.nominal;
  node->nominalfaultcurrent = t.fault;
  node->type = t.type;
  node->characteristic = t.kind;
  node->SetObjectKind(objectKind);
  return node;
}
std::unique_ptr<QUORV_M::CStr_DBBase> Circuit(const CircuitTexts& t) {
  auto node = std::make_unique<QUORV_M::CStr_CIRCUIT>(nullptr);
  node->typeofconduction = t.conduction;
  node->numberofconduction = t.count;
  node->crosssection = t.section;
  node->characteristic = t.characteristic;
  node->nominalcurrent = t.nominal;
  return node;
}
std::unique_ptr<QUORV_M::CStr_DBBase> Equipment(const char* conduction, const char* count, const char* section) {
  auto node = std::make_unique<QUORV_M::CStr_ELECTRICALEQUIPMENT>(nullptr);
  node->typeofconduction = conduction;
  node->numberofconduction = count;
  node->crosssection = section;
  return node;
}

// Reduces the records to their kinds in the order raised, so one comparison covers number, kind
// and order.
std::vector<int> Kinds(const CExport& run) {
  std::vector<int> out;
  for (const auto& p : run.MissingParameters) out.push_back(p.ParameterType);
  return out;
}

// Covers both ways to fail, an empty value and one the tester does not know. "rcd unknown values"
// raises 3, 5 and 6 but not 4, since the residual current only has to be filled. "rcd lower-case
// kind" raises 6 because the kind is compared with its case.
TEST_F(ExportValues, ChecksOfEachNodeRaiseTheirKindsInTableOrder) {
  struct Case {
    const char* what;
    std::unique_ptr<QUORV_M::CStr_DBBase> node;
    std::vector<int> kinds;
  };
  Case cases[] = {
      {"rcd empty", Rcd({"", "", "", ""}), {3, 4, 5, 6}},
      {"rcm empty", Rcd({"", "", "", ""}, QUORV_M::kNodeRcm), {3, 4, 5}},
      {"rcd complete", Rcd({"40A", "30mA", "A", "RCD"}), {}},
      {"rcd unknown values", Rcd({"17A", "30mA", "Z", "FI"}), {3, 5, 6}},
      {"rcm unknown kind", Rcd({"40A", "30mA", "B", "FI"}, QUORV_M::kNodeRcm), {}},
      {"rcd lower-case kind", Rcd({"40A", "30mA", "AC", "rcd"}), {6}},
      {"circuit empty", Circuit({"", "", "", "", ""}), {7, 1, 8, 2, 0}},
      {"circuit complete", Circuit({"NYM-J", "3", "1.5", "B", "16A"}), {}},
      {"circuit combined letters", Circuit({"NYM-J", "3", "1.5", "B/L", "16A"}), {7}},
      {"circuit only characteristic", Circuit({"", "", "", "gL/gG <0.4s", ""}), {1, 8, 2, 0}},
      {"equipment empty", Equipment("", "", ""), {0, 1, 2}},
      {"equipment lead count 0", Equipment("H05VV-F", "0", "0.75"), {}},
      {"equipment no section", Equipment("H05VV-F", "3", ""), {2}},
  };
  // The checks run for the Q724 family alone; without this line each row would come out empty.
  Tester("Q724A");
  for (Case& c : cases) {
    // A new export object for each row, as MissingParameters only grows.
    CExport run;
    run.RaiseMissingParameters(c.node.get());
    EXPECT_EQ(Kinds(run), c.kinds) << c.what;
    // The mark on the node and the list must agree: set when at least one kind was raised,
    // otherwise left false.
    EXPECT_EQ(c.node->missingParameters, !c.kinds.empty()) << c.what;
  }
}

// The empty RCD and circuit would raise nine records on a Q724A, so an empty list shows that the
// tester alone stopped them. After the switch it is the node type, and then null, that ends the
// call early.
TEST_F(ExportValues, NothingIsRaisedOutsideTheQ724FamilyOrForOtherNodes) {
  CExport run;
  Tester("Q710M");
  auto rcd = Rcd({"", "", "", ""});
  auto circuit = Circuit({"", "", "", "", ""});
  run.RaiseMissingParameters(rcd.get());
  run.RaiseMissingParameters(circuit.get());
  EXPECT_TRUE(run.MissingParameters.empty());
  EXPECT_FALSE(rcd->missingParameters);
  Tester("Q724A");
  QUORV_M::CStr_DISTRIBUTIONCABINET cabinet(nullptr);
  QUORV_M::CStr_EP_CONDUCTOR conductor(nullptr);
  run.RaiseMissingParameters(&cabinet);
  run.RaiseMissingParameters(&conductor);
  run.RaiseMissingParameters(nullptr);
  EXPECT_TRUE(run.MissingParameters.empty());
}

// The installation is changed on the export object between the two calls. The first record must
// still name "A-1" afterwards, which holds because the values are copied when a record is raised.
TEST_F(ExportValues, RecordsNameTheNodeAndTheirOwnInstallation) {
  Tester("Q724A");
  CExport run;
  auto first = Equipment("NYM", "3", "");
  // The number is taken over as text, sign included, as the "-3" of the second node shows.
  first->dbno = "17";
  first->id = "E1";
  first->txt = "Drill";
  run.FacilityNo = u"A-1";
  run.FacilityName = u"Hall";
  run.FacilityId = 5;
  run.RaiseMissingParameters(first.get());
  auto second = Rcd({"40A", "", "A", "RCD"});
  second->dbno = "-3";
  second->id = "F1";
  second->txt = "";
  run.FacilityNo = u"B-2";
  run.FacilityName = u"Office";
  // Larger than 32 bits can hold, so a key narrowed on its way into the record would show.
  run.FacilityId = 9000000000LL;
  run.RaiseMissingParameters(second.get());

  ASSERT_EQ(run.MissingParameters.size(), 2u);
  const QUORV_M::CMissingParameter& a = run.MissingParameters[0];
  EXPECT_EQ(a.ObjectDBNo, u"17");
  EXPECT_EQ(a.ObjectNo, u"E1");
  EXPECT_EQ(a.ObjectName, u"Drill");
  // The node type of electrical equipment; the RCD below has type 4. The parameter kinds use a
  // numbering of their own, so the 4 expected there as ParameterType is the residual current.
  EXPECT_EQ(a.ObjectType, 7);
  EXPECT_EQ(a.FacilityNo, u"A-1");
  EXPECT_EQ(a.FacilityName, u"Hall");
  EXPECT_EQ(a.FacilityId, 5);
  EXPECT_EQ(a.ParameterType, 2);
  EXPECT_TRUE(a.Value.IsEmpty());
  const QUORV_M::CMissingParameter& b = run.MissingParameters[1];
  EXPECT_EQ(b.ObjectDBNo, u"-3");
  EXPECT_EQ(b.ObjectNo, u"F1");
  EXPECT_EQ(b.ObjectType, 4);
  EXPECT_EQ(b.FacilityNo, u"B-2");
  EXPECT_EQ(b.FacilityName, u"Office");
  EXPECT_EQ(b.FacilityId, 9000000000LL);
  EXPECT_EQ(b.ParameterType, 4);
}


// --- history entry ---

// Installation "H1" with a closed first test and a current second one, and another
// installation whose tree holds number 3, so the loop has to skip it.
constexpr const char* kHistoryRecords = R"({"none": "Standard", "records": [
  {"table": "CUSTOMER", "key": "c1", "CUST_NO": "1001", "F_ACRONYM": "KERN"},
  {"table": "EI_FACILITY", "key": "f1", "CUST_ID": {"ref": "c1"}, "F_NO": "H1", "F_DSGN": "Hall",
   "K_CUR_TREE_ID": {"ref": "t2"}, "F_FACILITY_TREE_NO_FORMAT": "T-#"},
  {"table": "EI_FACILITY_TREE", "key": "t1", "K_FACILITY_ID": {"ref": "f1"}, "F_NO": "1", "F_PROTECTED": true},
  {"table": "EI_FACILITY_TREE", "key": "t2", "K_FACILITY_ID": {"ref": "f1"}, "F_NO": "2"},
  {"table": "EI_DISTRIBUTOR", "key": "d1", "F_NO": "1", "K_FACILITY_TREE_ID": {"ref": "t2"}, "F_DSGN": "HV"},
  {"table": "EI_FACILITY", "key": "f2", "CUST_ID": {"ref": "c1"}, "F_NO": "H2", "K_CUR_TREE_ID": {"ref": "u3"}},
  {"table": "EI_FACILITY_TREE", "key": "u3", "K_FACILITY_ID": {"ref": "f2"}, "F_NO": "3"},
  {"table": "EI_FACILITY", "key": "f3", "CUST_ID": {"ref": "c1"}, "F_NO": "H3"}
]})";

// Adds the records above, the texts for the dated comment and a fixed time to the started host.
class ExportHistory : public ExportValues {
 protected:
  void SetUp() override {
    ExportValues::SetUp();
    // The comment is in the host database's language.
    const std::string de = "AddIn_QUORVATIX_M_de.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + de, QxTest::ReadBytes(QxTest::SourceRoot() + "/data/ids/" + de));
    ASSERT_GT(Load(kHistoryRecords), 0);
    // A day above 12 shows the order of day and month in the expected text, and the one-digit
    // hour, minute and second show the leading zeros.
    System::Clock::SetManualNow(System::Sysutils::EncodeDate(2026, 12, 28) +
                                System::Sysutils::EncodeTime(9, 5, 7, 0));
  }
  void TearDown() override {
    // The clock is shared by the whole process, so the fixed time must not reach the next test.
    System::Clock::SetManualNow(0);
    ExportValues::TearDown();
  }
  int64_t FacilityKey(const char* number) {
    // std::stoll throws on an empty answer, so a wrong installation number fails here and not
    // later as a missing record.
    return std::stoll(Query(std::string("SELECT K_ID FROM EI_FACILITY WHERE F_NO = '") + number + "'"));
  }
  // The installation's current tree: number, comment, and the comment of tree 2.
  std::string State() {
    // One line from the database holds all that an entry changes, joined by "|": number, generated
    // number, format, both comments and the distributors of the current tree. That last count
    // shows whether the copy took its contents along.
    return Query(std::string("SELECT t.F_NO || '|' || ifnull(f.F_FACILITY_TREE_NO_GEN, '') || '|' || "
                             "ifnull(f.F_FACILITY_TREE_NO_FORMAT, '') || '|' || "
                             "ifnull(t.F_COMMENT, '') || '|' || (SELECT ifnull(F_COMMENT, '') FROM EI_FACILITY_TREE o "
                             "WHERE o.K_FACILITY_ID = f.K_ID AND o.F_NO = '2') || '|' || "
                             "(SELECT count(*) FROM EI_DISTRIBUTOR WHERE K_FACILITY_TREE_ID = t.K_ID) "
                             "FROM EI_FACILITY f JOIN EI_FACILITY_TREE t ON t.K_ID = f.K_CUR_TREE_ID "
                             "WHERE f.F_NO = 'H1'"));
  }
  // DateToStr and TimeToStr follow the format settings; pinned ones keep the expected comment the
  // same on each machine.
  QxTest::PinnedFormats formats;
};

// The dated comment on the tree kept (the copy is made after it, so it carries it too), a
// copy with the number found free as the current tree; a second entry goes on from there.
TEST_F(ExportHistory, CurrentTreeKeptWithCommentAndCopyBecomesCurrent) {
  const std::string comment = "28.12.2026 09:05:07: " + Text(QUORV_M::Ci18nDB().GetString(700020249));
  // Fails when the text for the id is empty; otherwise the states below would compare equal
  // without it.
  ASSERT_NE(comment, "28.12.2026 09:05:07: ");
  struct Case {
    int copyFailures;
    std::string state;
  } cases[] = {
      {0, "4|4|T-#|" + comment + "|" + comment + "|1"},  // 3 belongs to another installation
      {1, "5|5|T-#|" + comment + "|" + comment + "|1"},  // the second try's copy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copyFailures);
    // The log is emptied for each case, so the single Commit and the missing Rollback counted
    // below belong to this entry alone.
    Tavero::CHostFunctions::Instance().ClearLog();
    // With 1 the first DupCurTree fails and the second one delivers. The second case starts from
    // tree 4, which the first made current, and ends at 5, so the failed try uses up no number.
    Tavero::TestHooks().DupCurTreeFailures = c.copyFailures;
    CExport run;
    run.AddHistoryEntry(QHRO::AwCEI_Facility::GetRecord(&run, FacilityKey("H1")));
    EXPECT_EQ(State(), c.state);
    // The hook has counted down to 0: the planned failure did happen and was not just skipped.
    EXPECT_EQ(Tavero::TestHooks().DupCurTreeFailures, 0);
    EXPECT_EQ(Calls("_CRoDatabase.Commit"), 1);
    EXPECT_EQ(Calls("_CRoDatabase.Rollback"), 0);
  }
  // The other installation still has its one tree: number 3 was only passed over, and no copy
  // landed there.
  EXPECT_EQ(Query("SELECT group_concat(t.F_NO) FROM EI_FACILITY_TREE t JOIN EI_FACILITY f ON f.K_ID = t.K_FACILITY_ID "
                  "WHERE f.F_NO = 'H2'"),
            "3");
  EXPECT_TRUE(TakeBoxes().empty());
}

// The privilege of the class and kind withdrawn from now on.
void Withhold(int classNo, int kind) {
  Tavero::TestHooks().WithdrawClass = classNo;
  Tavero::TestHooks().WithdrawKind = kind;
  Tavero::TestHooks().Withdrawn = true;
}

// Nothing changes without the rights; a failure on the way rolls everything back and
// raises an Exception that names the installation.
TEST_F(ExportHistory, RefusalsAndFailuresLeaveTheDatabaseUnchanged) {
  // The start of each failure message. The reason, when there is one, follows after a line break.
  const std::string failed = "Installation \"H1\": " +
                             Text(QUORV_M::Ci18n().GetString(700020300));
  struct Case {
    const char* what;
    std::function<void()> arm;
    std::string message;  // empty: no exception
  } cases[] = {
      {"no create right for trees",
       [] { Withhold(246, 1); },
       ""},
      {"no edit right for installations",
       [] { Withhold(244, 2); },
       ""},
      {"no copy twice", [] { Tavero::TestHooks().DupCurTreeFailures = 2; },
       failed + "\n" + Text(QUORV_M::Ci18n().GetString(700020302))},
      {"counter not stored",
       [] {
         // The edit right is there when the entry asks for it and goes after the first save. The
         // numbering can then no longer store its counter, and the comment already saved has to be
         // rolled back.
         Tavero::TestHooks().WithdrawClass = 244, Tavero::TestHooks().WithdrawKind = 2;
         Tavero::TestHooks().WithdrawAfterSaves = 1;  // after the comment's save
       },
       failed + "\n" + Text(QUORV_M::Ci18n().GetString(700020301))},
      // Saves: the comment, three of the numbering (3 is taken), the installation.
      {"host error recorded in the numbering", [] { Tavero::TestHooks().ErrorAtSave = 3; },
       failed + "\nHost test error at save 3"},
      {"host error raised at the last save",
       [] { Tavero::TestHooks().ErrorAtSave = 5, Tavero::TestHooks().ErrorThrows = true; },
       failed + "\nHost test error at save 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hooks and the recorded host error outlast a case and would reach the next row, so both are
    // cleared before the state is dumped and the new failure armed.
    Tavero::TestHooks().Reset();
    Tavero::RecordHostError(0, System::UnicodeString());
    const std::string before = Dump();
    c.arm();
    CExport run;
    QHRO::AwCEI_Facility* facility = QHRO::AwCEI_Facility::GetRecord(&run, FacilityKey("H1"));
    std::string message;
    try {
      run.AddHistoryEntry(facility);
    } catch (System::Sysutils::Exception& e) {
      message = Text(e.Message);
    }
    // An empty message stands for the silent return on a missing right; the other rows must name
    // the installation and the cause.
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Dump(), before);
  }
  // The last row leaves a recorded host error behind, which an entry in a later test would take
  // for its own.
  Tavero::RecordHostError(0, System::UnicodeString());
}

// An installation without a current tree cannot keep one: it stays as it is.
TEST_F(ExportHistory, InstallationWithoutCurrentTreeStaysUnchanged) {
  const std::string before = Dump();
  CExport run;
  // "H3" has no current tree. The entry stops at its check before the first save, inside the
  // transaction it has opened.
  EXPECT_THROW(run.AddHistoryEntry(QHRO::AwCEI_Facility::GetRecord(&run, FacilityKey("H3"))),
               System::Sysutils::Exception);
  EXPECT_EQ(Dump(), before);
}

}  // namespace
