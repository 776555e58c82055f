// The tester database document: elements and attributes in order for both families, the
// value rules, the length checks and the bytes of each family.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/Qm_export_testhost.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Xml_readwriter.h"

namespace {

using QUORV_M::CDatabaseObject;
using QUORV_M::CExport;
using QUORV_M::CStr_DBBase;
using System::AnsiString;
using System::UnicodeString;

// A text from UTF-8 source bytes into the 8-bit form of the node texts.
AnsiString A(const char* utf8) { return AnsiString(UnicodeString(System::UTF8String(utf8))); }
std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

// Bytes as upper-case pairs with blanks between them, such as "C2 B2", so that a search cannot
// match across the halves of two bytes. The loop variable is unsigned because a negative char
// would index before the digits.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : bytes) {
    if (!r.empty()) r += ' ';
    r += digits[c >> 4];
    r += digits[c & 15];
  }
  return r;
}

// "name=value|name=value ..." in list order.
std::string Flat(const XML::CAttributes& attributes) {
  std::string r;
  for (const auto& a : attributes.GetItems()) {
    if (!r.empty()) r += '|';
    r += U8(a.GetName()) + "=" + U8(a.GetValue());
  }
  return r;
}

// Counts matches that do not overlap, as the search goes on behind the last match. The part must
// not be empty, or the search would never move forward.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Runs the export against the environment of ExportTest with a fixed clock, and offers a sample
// database, sample lists and checks by command line tools.
class DocumentTest : public QxTest::ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    Start();
    // The root element carries the current time, so the golden files can only match if the clock
    // stands still, here at "2026-03-04 05:06:07".
    System::Clock::SetManualNow(System::Sysutils::EncodeDate(2026, 3, 4) + System::Sysutils::EncodeTime(5, 6, 7, 0));
  }
  void TearDown() override {
    // The manual time is not tied to this object, so it is reset for the tests that follow.
    System::Clock::SetManualNow(0);
    ExportTest::TearDown();
  }

  // Creates a node below the given parent and appends it to db.nodes, so the order of the calls is
  // the order of the elements in the document. The parent is only linked, not added; it must have
  // been added itself to become an element. The default kind 0 leaves the name given by the type.
  template <class T>
  T* Add(CDatabaseObject& db, CStr_DBBase* parent, const char* dbno, const char* id, const char* txt,
         int kind = 0) {
    auto* node = new T(parent);
    node->dbno = dbno;
    // The source text is UTF-8 while nodes hold 8-bit text, so id and txt go through A; a plain
    // assignment would keep the UTF-8 bytes of an umlaut.
    node->id = A(id);
    node->txt = A(txt);
    node->SetObjectKind(kind);
    db.nodes.push_back(node);
    return node;
  }

  // Two customers; the first with an installation holding every kind of object.
  void Sample(CDatabaseObject& db) {
    using namespace QUORV_M;
    auto* customer = Add<CStr_CUSTOMER>(db, nullptr, "1", "C-1", "Müller & Söhne");
    auto* building = Add<CStr_BUILDING>(db, customer, "10", "I-10", "Werk Á");
    auto* cabinet = Add<CStr_DISTRIBUTIONCABINET>(db, building, "20", "UV1", "Unterverteilung");
    // The commas in the txt must survive, while the one in the fault current below becomes a
    // point.
    auto* rcd = Add<CStr_RCD>(db, cabinet, "30", "F1", "RCD 40/0,03");
    rcd->nominalcurrent = "40A";
    rcd->nominalfaultcurrent = "0,03A";
    rcd->type = "A";
    rcd->characteristic = "RCD";
    // Same node type as the RCD above, but kind 11 turns the element into RCM and swaps the
    // attribute row.
    auto* rcm = Add<CStr_RCD>(db, cabinet, "31", "RCM1", "Monitor", 11);
    rcm->nominalcurrent = "63A";
    rcm->nominalfaultcurrent = "0,3A";
    rcm->type = "B";
    rcm->comment = "watch";
    auto* circuit = Add<CStr_CIRCUIT>(db, rcd, "40", "1.1", "Licht");
    circuit->typeofconduction = "NYM-J";
    circuit->numberofconduction = "3";
    circuit->crosssection = "2,5";
    circuit->nominalcurrent = "16A";
    // Stored in escaped form. BuildNodeAttributes turns it back, so the file must show a single
    // escape.
    circuit->characteristic = "gL/gG &lt;0.4s";
    auto* equipment = Add<CStr_ELECTRICALEQUIPMENT>(db, building, "50", "E1", "Bohrmaschine");
    equipment->count = "2";
    equipment->typeofconduction = "H07RN-F";
    equipment->numberofconduction = "3";
    // Holds "mm" already, so no unit is appended, and its "Â²" is a square sign that was encoded
    // twice.
    equipment->crosssection = A("1,5 mmÂ²");
    equipment->location = "Halle";
    Add<CStr_ELECTRICALEQUIPMENT>(db, building, "51", "G1", "Erder", 10)->comment = "Fundament";
    Add<CStr_ELECTRICALEQUIPMENT>(db, building, "52", "W1", "Wächter", 14);
    auto* bar = Add<CStr_EP_BUSBAR>(db, building, "60", "PAS", "Haupterdungsschiene");
    // A comment that looks like an encoding name, to show that the content does not influence the
    // bytes.
    bar->comment = "UTF-8";
    // Has neither a conduction type nor a cross section, so both defaults appear in the document.
    Add<CStr_EP_CONDUCTOR>(db, bar, "61", "PA1", "Wasser");
    // A cabinet of kind 9: the element is called MACHINE but keeps the attributes of a cabinet.
    Add<CStr_DISTRIBUTIONCABINET>(db, building, "70", "M1", "Presse", 9);
    // Follows deeply nested objects, which shows that a customer goes back below DATABASE and does
    // not inherit the last parent.
    auto* second = Add<CStr_CUSTOMER>(db, nullptr, "2", "C-2", "Zweit");
    Add<CStr_BUILDING>(db, second, "11", "I-11", "Lager");
  }

  static QUORV_M::CSelectionLists Lists() {
    // The ids "46" and "460" differ by one digit but lead to different max values, 200 and 700.
    QUORV_M::CSelectionList rcdTypes{"46", "RCD types", "i", "2", "1", "0", "1", {}};
    rcdTypes.Items = {{"1", "A"}, {"2", "B"}};
    QUORV_M::CSelectionList places{"460", "Orte", "", "1", "", "", "0", {}};
    // A list text with an umlaut, so that the encoding of the lists is covered too.
    places.Items = {{"7", A("Küche")}};
    return {rcdTypes, places};
  }

  // The document's bytes for the tester model.
  std::string Document(const char* model, CDatabaseObject& db, const QUORV_M::CSelectionLists& lists) {
    // Set before anything is built, since the family decides the element names, the attributes and
    // the bytes in both calls below.
    Tester(model);
    CExport run;
    XML::TDLG_XMLReadWriter engine;
    return run.WriteDocument(engine, run.BuildNodeList(db, lists)).str();
  }

  // Exit status of the shell command with the file as its input.
  int ShellOn(const std::string& command, const std::string& bytes) {
    // The counter gives each call its own file name, so a document is not overwritten by a later
    // check in the same test.
    const std::string file = tree.tmp().file("doc" + std::to_string(++files) + ".xml");
    QxTest::WriteBytes(file, bytes);
    // The output of the command is thrown away; the tests judge by the exit status alone.
    const int rc = std::system((command + " < '" + file + "' > /dev/null 2>&1").c_str());
    // A command that did not exit normally gives -1, which cannot be taken for the success value
    // 0.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int files = 0;
};

// Compares the whole document of each family with its golden file, then lets outside tools confirm
// that it is well-formed XML and that its bytes can be decoded in the charset of the family.
TEST_F(DocumentTest, ElementsAndAttributesInOrderForBothFamilies) {
  struct Case {
    const char* model;
    const char* golden;
    const char* charset;
  };
  for (const Case& c : {Case{"Q710M", "document_q710m.xml", "WINDOWS-1252"},
                        Case{"Q724A", "document_q724.xml", "UTF-8"}}) {
    SCOPED_TRACE(c.model);
    // A new database for each family, because building the attributes writes units and defaults
    // into the nodes and would change the input of the next round.
    CDatabaseObject db;
    Sample(db);
    const std::string bytes = Document(c.model, db, Lists());
    ExpectExportGolden(c.golden, bytes);
    EXPECT_EQ(ShellOn("xmllint --noout -", bytes), 0);
    // iconv fails on a byte sequence that is invalid in the source charset, so this would reveal
    // 8-bit text sent under the name UTF-8.
    EXPECT_EQ(ShellOn(std::string("iconv -f ") + c.charset + " -t UTF-8", bytes), 0);
    // The escaped characteristic is sent as "<", which the engine escapes once in the file.
    EXPECT_EQ(Count(bytes, "&lt;"), 1);
    // This is how the text would look if the stored escape had been passed on and escaped a second
    // time.
    EXPECT_EQ(Count(bytes, "&amp;lt;"), 0);
  }
}

// Guards the exact comparison of the list id.
TEST_F(DocumentTest, OnlyListFortySixHoldsTwoHundred) {
  Tester("Q710M");
  QUORV_M::CSelectionLists lists;
  // Near misses of "46": a longer id, a leading blank, a shorter id and a trailing blank. A
  // comparison by prefix, by number or after trimming would give one of them 200.
  for (const char* id : {"46", "460", " 46", "4", "46 "}) lists.push_back({id, "t", "", "0", "", "", "0", {}});
  CDatabaseObject db;
  CExport run;
  std::string seen;
  for (const auto& node : run.BuildNodeList(db, lists))
    if (node.GetName() == u"SELECTIONLIST") {
      // The brackets make blanks in the id visible in the expected text.
      seen += "[";
      seen += U8(node.Attributes().Find(u"id")->GetValue());
      seen += "]";
      seen += U8(node.Attributes().Find(u"max")->GetValue());
      seen += " ";
    }
  EXPECT_EQ(seen, "[46]200 [460]700 [ 46]700 [4]700 [46 ]700 ");
}

// Attribute lists by family, with definition-list maps as Def.json fills them.
TEST_F(DocumentTest, ValueRulesOfEveryObject) {
  using namespace QUORV_M;
  // One row: the family, a maker for the node, and the expected attributes in the form of Flat,
  // order included. The node is made anew for each row because BuildNodeAttributes may change it.
  struct Case {
    const char* what;
    const char* model;
    std::function<CStr_DBBase*()> make;
    const char* attributes;
  };
  // The texts hold more commas than are replaced: "0,03,1A" has to become "0.03,1A", which shows
  // that just the first comma is converted.
  auto rcd = [](const char* type, const char* kind, int objectKind = 0) {
    auto* n = new CStr_RCD(nullptr);
    n->id = "F1";
    n->txt = "R";
    n->dbno = "30";
    n->comment = "memo";
    n->nominalcurrent = "40,0A";
    n->nominalfaultcurrent = "0,03,1A";
    n->type = type;
    n->characteristic = kind;
    n->SetObjectKind(objectKind);
    return n;
  };
  // The conductor count "3,0" has to keep its comma for circuits, while the cross section and the
  // nominal current are converted.
  auto circuit = [](const char* cross, const char* characteristic) {
    auto* n = new CStr_CIRCUIT(nullptr);
    n->id = "1";
    n->txt = "L";
    n->dbno = "40";
    n->typeofconduction = "NYM";
    n->numberofconduction = "3,0";
    n->crosssection = A(cross);
    n->nominalcurrent = "16,5A";
    n->characteristic = characteristic;
    return n;
  };
  // Count and conductor count keep their commas here; only the cross section is converted. With
  // kind 10, 14 or 15 these values must not appear at all.
  auto equipment = [](const char* type, int objectKind = 0) {
    auto* n = new CStr_ELECTRICALEQUIPMENT(nullptr);
    n->id = "E";
    n->txt = "T";
    n->dbno = "50";
    n->comment = "memo";
    n->count = "1,5";
    n->type = type;
    n->typeofconduction = "H07";
    n->numberofconduction = "3,0";
    n->crosssection = "1,5";
    n->location = "Hall";
    n->SetObjectKind(objectKind);
    return n;
  };
  // Empty arguments bring out the defaults. The comment "memo" must never show up, as conductors
  // send an empty one.
  auto conductor = [](const char* type, const char* cross) {
    auto* n = new CStr_EP_CONDUCTOR(nullptr);
    n->id = "PA";
    n->txt = "W";
    n->dbno = "61";
    n->comment = "memo";
    n->typeofconduction = type;
    n->crosssection = A(cross);
    return n;
  };
  // Here the conductor count is converted, "5,0" to "5.0", unlike for circuits and equipment.
  // "H,07" and "B,x" hold commas that have to stay.
  auto machine = [] {
    auto* n = new CStr_MACHINE(nullptr);
    n->id = "M";
    n->txt = "P";
    n->dbno = "90";
    n->comment = "memo";
    n->nominalcurrent = "16,0A";
    n->typeofconduction = "H,07";
    n->numberofconduction = "5,0";
    n->crosssection = "2,5";
    n->characteristic = "B,x";
    n->manufacturer = "ACME";
    // Serial number and type are filled so that the empty attributes of the Q724 row prove the
    // values are left out, not merely missing.
    n->serialno = "S1";
    n->type = "T1";
    return n;
  };
  // For types whose row needs nothing beyond the common texts. It returns the pointer it got,
  // which lets a node be made and filled in one expression.
  auto plain = [](auto* n) {
    n->id = "X";
    n->txt = "Y";
    n->dbno = "5";
    n->comment = "memo";
    return n;
  };
  // Rows with the same object under both models show where the families differ; rows that are
  // alike, such as the conductor defaults, show where they must not.
  const std::vector<Case> cases = {
      {"customer", "Q724A", [&] { return plain(new CStr_CUSTOMER(nullptr)); }, "id=X|txt=Y|comment="},
      {"customer", "Q710M", [&] { return plain(new CStr_CUSTOMER(nullptr)); }, "id=X|txt=Y|dbno=5"},
      {"building", "Q710M", [&] { return plain(new CStr_BUILDING(nullptr)); }, "id=X|txt=Y|dbno=5"},
      {"cabinet", "Q724A", [&] { return plain(new CStr_DISTRIBUTIONCABINET(nullptr)); }, "id=X|txt=Y|comment="},
      {"rcd mapped", "Q724A", [&] { return rcd("A", "RCD"); },
       "id=F1|txt=R|nominalcurrent=40.0A|nominalfaultcurrent=0.03,1A|type=rcd-A|characteristic=kind-RCD|comment="},
      {"rcd not mapped", "Q724A", [&] { return rcd("Z", "Q"); },
       "id=F1|txt=R|nominalcurrent=40.0A|nominalfaultcurrent=0.03,1A|type=|characteristic=|comment="},
      {"rcd", "Q710M", [&] { return rcd("Z", "Q"); },
       "id=F1|txt=R|nominalcurrent=40.0A|nominalfaultcurrent=0.03,1A|type=Z|characteristic=Q|dbno=30"},
      {"rcm", "Q724A", [&] { return rcd("A", "RCD", 11); },
       "id=F1|txt=R|nominalcurrent=40.0A|nominalfaultcurrent=0.03,1A|comment=memo|type=rcd-A"},
      {"rcm", "Q710M", [&] { return rcd("A", "RCD", 11); },
       "id=F1|txt=R|nominalcurrent=40.0A|nominalfaultcurrent=0.03,1A|comment=memo"},
      {"circuit 2,5", "Q724A", [&] { return circuit("2,5", "C"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=2.5mm²|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=C|comment="},
      {"circuit mapped to empty", "Q724A", [&] { return circuit("2,5", "B"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=2.5mm²|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=|comment="},
      {"circuit 2,5", "Q710M", [&] { return circuit("2,5", "B"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=2.5|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=B|dbno=40"},
      {"circuit 2,5,0", "Q710M", [&] { return circuit("2,5,0", "gL/gG &lt;0.4s &lt; &gt;x&gt;"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=2.5,0|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=gL/gG <0.4s &lt; >x&gt;|dbno=40"},
      {"circuit mm given", "Q724A", [&] { return circuit("4 mm²", "gL/gG &lt;0.4s"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=4 mm²|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=gG 0.4|comment="},
      {"circuit empty cross section", "Q724A", [&] { return circuit("", "gL/gG <5s"); },
       "id=1|txt=L|typeofconduction=NYM|crosssection=|nominalcurrent=16.5A|numberofconduction=3,0|"
       "characteristic=gL/gG <5s|comment="},
      {"equipment mapped", "Q724A", [&] { return equipment("Drill"); },
       "id=E|txt=T|count=1,5|type=TS9|typeofconduction=H07|numberofconduction=3,0|crosssection=1.5mm²|"
       "location=Hall|comment="},
      {"equipment no type", "Q724A", [&] { return equipment(""); },
       "id=E|txt=T|count=1,5|type=TS1104|typeofconduction=H07|numberofconduction=3,0|crosssection=1.5mm²|"
       "location=Hall|comment="},
      {"equipment unknown type", "Q724A", [&] { return equipment("Saw"); },
       "id=E|txt=T|count=1,5|type=TS1104|typeofconduction=H07|numberofconduction=3,0|crosssection=1.5mm²|"
       "location=Hall|comment="},
      {"equipment no type", "Q710M", [&] { return equipment(""); },
       "id=E|txt=T|count=1,5|type=|typeofconduction=H07|numberofconduction=3,0|crosssection=1.5|location=Hall|"
       "dbno=50"},
      {"grounding", "Q710M", [&] { return equipment("Drill", 10); }, "id=E|txt=T|comment=memo"},
      {"imd", "Q724A", [&] { return equipment("Drill", 14); }, "id=E|txt=T|comment=memo"},
      {"measuring point", "Q724A", [&] { return equipment("Drill", 15); }, "id=E|txt=T|comment=memo"},
      {"machine", "Q724A", machine, "id=M|txt=P|comment=|manufacturer=ACME|serialno=|type="},
      {"machine", "Q710M", machine,
       "id=M|txt=P|dbno=90|nominalcurrent=16.0A|typeofconduction=H,07|numberofconduction=5.0|crosssection=2.5|"
       "characteristic=B,x"},
      {"conductor defaults", "Q724A", [&] { return conductor("", ""); },
       "id=PA|txt=W|comment=|typeofconduction=NYM-J|crosssection=1.5mm²"},
      {"conductor defaults", "Q710M", [&] { return conductor("", ""); },
       "id=PA|txt=W|comment=|typeofconduction=NYM-J|crosssection=1.5mm²"},
      {"conductor 6 mm²", "Q710M", [&] { return conductor("H07V-K", "6 mm²"); },
       "id=PA|txt=W|comment=|typeofconduction=H07V-K|crosssection=6 mm²"},
      {"conductor 2,5", "Q724A", [&] { return conductor("H07V-K", "2,5"); },
       "id=PA|txt=W|comment=|typeofconduction=H07V-K|crosssection=2.5mm²"},
      {"bar", "Q710M", [&] { return plain(new CStr_EP_BUSBAR(nullptr)); }, "id=X|txt=Y|comment=memo"},
      {"imd type", "Q710M", [&] { return plain(new CStr_IMD(nullptr)); }, ""},
      {"measuring point type", "Q724A", [&] { return plain(new CStr_MEASURINGPOINT(nullptr)); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.model);
    // The model comes first; the maps are then set on the run itself, so the expected values
    // depend on the test's own entries.
    Tester(c.model);
    CExport run;
    run.DefList.rcdTypes = {{u"A", u"rcd-A"}};
    run.DefList.rcdKinds = {{u"RCD", u"kind-RCD"}};
    // The first key is the escaped text, as the lookup uses the node's stored form. "B" is mapped
    // to an empty text, which has to win over the node's own "B".
    run.DefList.characteristics = {{u"gL/gG &lt;0.4s", u"gG 0.4"}, {u"B", u""}};
    // "Saw" is known but has an empty value; like an unknown type it must end as TS1104.
    run.DefList.equipKinds = {{u"Drill", u"TS9"}, {u"Saw", u""}};
    std::unique_ptr<CStr_DBBase> node(c.make());
    EXPECT_EQ(Flat(run.BuildNodeAttributes(node->GetType(), node.get())), c.attributes);
  }
}

// The texts the attributes change stay in the node for the write-back.
TEST_F(DocumentTest, ChangedTextsStayInTheNode) {
  using namespace QUORV_M;
  // The Q724 family is used first because it is the one that adds units to circuits and equipment.
  Tester("Q724A");
  CExport run;
  CStr_CIRCUIT circuit(nullptr);
  circuit.crosssection = "2,5";
  CStr_ELECTRICALEQUIPMENT equipment(nullptr);
  equipment.crosssection = "1,5";
  CStr_EP_CONDUCTOR conductor(nullptr);
  // The returned attributes are ignored in this test; what counts is the state of the node
  // afterwards.
  run.BuildNodeAttributes(kNodeCircuit, &circuit);
  run.BuildNodeAttributes(kNodeElectricalEquipment, &equipment);
  run.BuildNodeAttributes(kNodeEpConductor, &conductor);
  // The unit is kept but the comma stays, since the change to a point is made on a copy for the
  // attribute.
  EXPECT_EQ(circuit.crosssection, A("2,5mm²"));
  EXPECT_EQ(equipment.crosssection, A("1,5mm²"));
  EXPECT_EQ(conductor.typeofconduction, "NYM-J");
  // Only the default is stored: the unit of a conductor goes into the attribute and not into the
  // node.
  EXPECT_EQ(conductor.crosssection, "1.5");
  // The same run continues with another model. The family is asked for on each call, so the
  // circuit below has to stay untouched.
  Tester("Q710M");
  CStr_CIRCUIT other(nullptr);
  other.crosssection = "2,5";
  run.BuildNodeAttributes(kNodeCircuit, &other);
  EXPECT_EQ(other.crosssection, "2,5");
}

TEST_F(DocumentTest, TooLongTextsAreListedByKindAndId) {
  using namespace QUORV_M;
  // Lengths of id and txt with the expected content of the two lists; an empty text means that
  // nothing is listed.
  struct Case {
    const char* model;
    int idLength;
    int txtLength;
    const char* ids;
    const char* txts;
  };
  // The lengths sit on the limit and one above it: 23 and 24 for the id of Q724A, 25 and 26 for
  // Q710M, 63 and 64 for the txt. An id of 24 separates the families, being too long for Q724A but
  // not for Q710M.
  const Case cases[] = {
      {"Q724A", 23, 63, "", ""},
      {"Q724A", 24, 64, "Circuit IIIIIIIIIIIIIIIIIIIIIIII\n", "Circuit IIIIIIIIIIIIIIIIIIIIIIII\n"},
      {"Q710M", 24, 63, "", ""},
      {"Q710M", 25, 64, "", "Circuit IIIIIIIIIIIIIIIIIIIIIIIII\n"},
      {"Q710M", 26, 0, "Circuit IIIIIIIIIIIIIIIIIIIIIIIIII\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.idLength) + "/" + std::to_string(c.txtLength));
    Tester(c.model);
    // A new run for each row, because the lists and flags gather over all calls of one run.
    CExport run;
    CStr_CIRCUIT circuit(nullptr);
    circuit.id = AnsiString(std::string(size_t(c.idLength), 'I'));
    circuit.txt = AnsiString(std::string(size_t(c.txtLength), 'T'));
    run.BuildNodeAttributes(kNodeCircuit, &circuit);
    EXPECT_EQ(U8(run.LongIdList), c.ids);
    EXPECT_EQ(U8(run.LongTxtList), c.txts);
    // The first character of the expected text is zero only when that text is empty, so the flag
    // is expected exactly when the list has an entry.
    EXPECT_EQ(run.IdTooLong, *c.ids != 0);
    EXPECT_EQ(run.TxtTooLong, *c.txts != 0);
  }
  // Each object kind names itself; customers and the types without attributes are not checked.
  Tester("Q724A");
  // One run for all nodes this time, so the list also shows that entries are appended in the order
  // of the calls.
  CExport run;
  // 30 characters are above the limit of either family.
  const AnsiString longId(std::string(30, 'x'));
  std::vector<std::unique_ptr<CStr_DBBase>> nodes;
  nodes.emplace_back(new CStr_CUSTOMER(nullptr));
  nodes.emplace_back(new CStr_BUILDING(nullptr));
  nodes.emplace_back(new CStr_DISTRIBUTIONCABINET(nullptr));
  nodes.emplace_back(new CStr_RCD(nullptr));
  nodes.emplace_back(new CStr_ELECTRICALEQUIPMENT(nullptr));
  nodes.emplace_back(new CStr_MACHINE(nullptr));
  nodes.emplace_back(new CStr_EP_CONDUCTOR(nullptr));
  nodes.emplace_back(new CStr_EP_BUSBAR(nullptr));
  // An object of this type returns without attributes before any length check, so it must not add
  // a line.
  nodes.emplace_back(new CStr_IMD(nullptr));
  for (auto& node : nodes) {
    node->id = longId;
    run.BuildNodeAttributes(node->GetType(), node.get());
  }
  EXPECT_EQ(U8(run.LongIdList),
            "Installation xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nDistribution cabinet xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
            "RCD xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nEquipment xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
            "Machine xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nBonding conductor xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
            "Bonding bar xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n");
  // The nodes have no txt, so a long id alone must not fill the other list.
  EXPECT_TRUE(run.LongTxtList.IsEmpty());
}

TEST_F(DocumentTest, BytesOfEachFamily) {
  using namespace QUORV_M;
  // The text is given in UTF-8 and the expected bytes in the form of Hex.
  struct Case {
    const char* model;
    const char* txt;    // UTF-8 source text of the bar's txt
    const char* bytes;  // expected in the document
  };
  // For Q724A the plain "mm²" and the twice encoded "mmÂ²" must both end as C2 B2. For Q710M the
  // same sign is the single byte B2 and the euro sign is 80, its place in Windows-1252.
  const Case cases[] = {
      {"Q724A", "mm²", "6D 6D C2 B2"},
      {"Q724A", "mmÂ²", "6D 6D C2 B2"},
      {"Q724A", "Á", "C3 81"},
      {"Q724A", "€", "E2 82 AC"},
      {"Q710M", "Á", "C1"},
      {"Q710M", "mm²", "6D 6D B2"},
      {"Q710M", "€", "80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.txt);
    CDatabaseObject db;
    Add<CStr_CUSTOMER>(db, nullptr, "1", "C", "");
    // The txt is set after Add because it is put together from the brackets and the text of the
    // row.
    Add<CStr_EP_BUSBAR>(db, db.nodes[0], "2", "B", "")->txt = A((std::string("[") + c.txt + "]").c_str());
    const std::string bytes = Document(c.model, db, {});
    // The brackets, 5B and 5D, enclose the text, so an extra byte before or after the expected
    // ones makes the search fail.
    EXPECT_NE(Hex(bytes).find("5B " + std::string(c.bytes) + " 5D"), std::string::npos) << Hex(bytes);
  }
}

// A memo that reads "UTF-8" changes nothing of the Windows-1252 bytes on their way into the
// container; the Q724 bytes arrive there as they are.
TEST_F(DocumentTest, ContainerKeepsTheBytes) {
  using namespace QUORV_M;
  // Writes the document into a container file, reads it back and compares the bytes, for both
  // families.
  for (const char* model : {"Q710M", "Q724A"}) {
    SCOPED_TRACE(model);
    CDatabaseObject db;
    Add<CStr_CUSTOMER>(db, nullptr, "1", "C", "Ä");
    // Combines a twice encoded square sign with umlauts and a comment reading "UTF-8", the texts
    // most likely to set off a conversion on the way.
    Add<CStr_EP_BUSBAR>(db, db.nodes[0], "2", "B", "Größe mmÂ²")->comment = "UTF-8";
    const std::string bytes = Document(model, db, {});
    const UnicodeString container = tree.U("export.tvr");
    // The string_view carries the length, so the document goes in as raw bytes. Without a stored
    // container the checks below have nothing to read, hence the ASSERT.
    ASSERT_TRUE(SaveTesterContainer(AnsiString(std::string_view(bytes)), container));
    const std::string stored = ReadTesterContainer(container).str();
    EXPECT_EQ(Hex(stored), Hex(bytes));
    // The fourth character tells the models apart: "Q724A" has a 4 there and "Q710M" a 0.
    EXPECT_EQ(ShellOn(std::string("iconv -f ") + (model[3] == '4' ? "UTF-8" : "WINDOWS-1252") + " -t UTF-8", stored),
              0);
    EXPECT_EQ(ShellOn("xmllint --noout -", stored), 0);
  }
}

// First checks the flat list with its parent links, then what is left of it once the document is
// written.
TEST_F(DocumentTest, TreeRulesOfTheObjectLoop) {
  using namespace QUORV_M;
  Tester("Q710M");
  CDatabaseObject db;
  auto* customer = Add<CStr_CUSTOMER>(db, nullptr, "1", "C", "c");
  auto* building = Add<CStr_BUILDING>(db, customer, "10", "B", "b");
  // This type is in neither switch of BuildNodeList, so its name stays "?".
  auto* report = new CStr_DBBase(kNodeReport, building);  // no element name of its own
  report->dbno = "15";
  db.nodes.push_back(report);
  // A null entry has to be skipped without leaving a trace in the list.
  db.nodes.push_back(nullptr);
  // Lives on the stack and is not put into db.nodes: it serves as a parent whose dbno no element
  // carries.
  CStr_DISTRIBUTIONCABINET outside(nullptr);  // never an element
  outside.dbno = "99";
  auto* orphan = Add<CStr_RCD>(db, &outside, "30", "F", "f");
  // Its parent is in the list but is itself dropped in the document, so this circuit has to vanish
  // along with it.
  Add<CStr_CIRCUIT>(db, orphan, "40", "1", "under the orphan");
  // Comes after the dropped branch and hangs below the building, which proves that the loss stays
  // within that branch.
  Add<CStr_CIRCUIT>(db, building, "41", "2", "kept");
  Add<CStr_CUSTOMER>(db, nullptr, "2", "D", "d");
  CExport run;
  std::string flat;
  // Writes each node as name(guid<parent guid). The expected text still holds the "?" and the
  // orphan, because BuildNodeList keeps them and they disappear only in WriteDocument.
  for (const auto& node : run.BuildNodeList(db, {}))
    flat += U8(node.GetName()) + "(" + U8(node.GetGuid()) + "<" + U8(node.GetParentGuid()) + ") ";
  EXPECT_EQ(flat,
            "QUORVATIX_M(-99999999<) SELECTIONLISTS(*99999999<-99999999) DATABASE(+99999999<-99999999) "
            "CUSTOMER(1<+99999999) BUILDING(10<1) ?(15<10) RCD(30<99) CIRCUIT(40<30) CIRCUIT(41<10) "
            "CUSTOMER(2<+99999999) ");
  XML::TDLG_XMLReadWriter engine;
  const std::string text = run.WriteDocument(engine, run.BuildNodeList(db, {})).str();
  // Circuit 40 is lost with its parent and 41 remains. The blank after the name keeps the search
  // from matching longer element names.
  EXPECT_EQ(Count(text, "<CIRCUIT "), 1);
  EXPECT_EQ(Count(text, "under the orphan"), 0);
  EXPECT_EQ(Count(text, "<RCD "), 0);
  EXPECT_NE(text.find("<SELECTIONLISTS version=\"\" level=\"\" size=\"\" language=\"\" country=\"\"/>"),
            std::string::npos)
      << text;
}

// The builder's lists reach the document; a failing build leaves SELECTIONLISTS empty.
TEST_F(DocumentTest, SelectionListsFromTheBuilder) {
  using namespace QUORV_M;
  // This model is needed because the Q724 family writes no selection lists.
  Tester("Q710M");
  // Runs the whole path with a new CExport: selection lists, node list, document. Even a document
  // without lists must be well-formed.
  auto listsInDocument = [this](CDatabaseObject& db) {
    CExport run;
    XML::TDLG_XMLReadWriter engine;
    const std::string bytes = run.WriteDocument(engine, run.BuildNodeList(db, run.BuildSelectionLists(db))).str();
    EXPECT_EQ(ShellOn("xmllint --noout -", bytes), 0);
    return bytes;
  };
  {
    CDatabaseObject db;
    const std::string bytes = listsInDocument(db);
    // The blank after the name matters: without it the enclosing SELECTIONLISTS element would be
    // counted as well. The database is empty, so these lists do not depend on any object in it.
    EXPECT_EQ(Count(bytes, "<SELECTIONLIST "), 11);
    // Of the lists built, just the one with id "46" may have the smaller max.
    EXPECT_EQ(Count(bytes, "max=\"200\""), 1);
    EXPECT_NE(bytes.find("<SELECTIONLIST id=\"46\" txt=\"Equipment designation\""), std::string::npos);
  }
  // 201 equipment types, and 201 equipment designations in use: list 46 stays too long.
  std::string json = "{\"none\": \"Standard\", \"records\": [";
  // Adds two records per round, one equipment type and one piece of equipment, so 201 rounds give
  // the 402 records expected from Load.
  for (int n = 0; n < 201; ++n)
    json += std::string(n ? "," : "") + "{\"table\": \"EI_EQUIPMENT_TYPE\", \"F_DSGN\": \"Type " + std::to_string(n) +
            "\"}, {\"table\": \"EI_EQUIPMENT\", \"F_DSGN\": \"Device " + std::to_string(n) + "\"}";
  ASSERT_EQ(Load(json + "]}"), 402);
  CDatabaseObject db;
  // The lambda reads the keys of the loaded equipment from the database, and each key becomes the
  // dbno of a node. That link is what makes the 201 designations count as in use.
  for (const std::string& key : [this] {
         std::vector<std::string> keys;
         // The added blank closes the last key, so the loop below can find each key by the blank
         // behind it.
         std::string all = Query("SELECT group_concat(K_ID, ' ') FROM EI_EQUIPMENT") + " ";
         for (size_t from = 0, at; (at = all.find(' ', from)) != std::string::npos; from = at + 1)
           if (at > from) keys.push_back(all.substr(from, at - from));
         return keys;
       }())
    Add<CStr_ELECTRICALEQUIPMENT>(db, nullptr, key.c_str(), "E", "e");
  // Makes sure that the limit of 200 is really exceeded before the failure is tested.
  ASSERT_EQ(db.nodes.size(), 201u);
  CExport run;
  EXPECT_TRUE(run.BuildSelectionLists(db).empty());
  // Taking the boxes also clears them, so the count at the end covers the second build alone.
  EXPECT_EQ(TakeBoxes().size(), 1u);  // the builder names the list
  // The failed build must still lead to a document, now with an empty SELECTIONLISTS element.
  const std::string bytes = listsInDocument(db);
  EXPECT_EQ(Count(bytes, "<SELECTIONLIST "), 0);
  EXPECT_NE(bytes.find("<SELECTIONLISTS version=\"\" level=\"\" size=\"\" language=\"\" country=\"\"/>"),
            std::string::npos);
  // The lambda built the lists again with its own run, which raises the message once more.
  EXPECT_EQ(TakeBoxes().size(), 1u);
}

}  // namespace
