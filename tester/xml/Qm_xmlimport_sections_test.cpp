// The device, configuration, selection-list, measurement and report readers, run by the walk
// over fixture documents parsed with the XML engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/Qm_testhost.h"
#include "system/Btl_pathnames.h"
#include "tester/model/Str_measurement.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"
#include "tester/xml/Xml_readwriter.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

// The length is passed explicitly, so a zero byte inside the text is copied like any other instead
// of ending the string.
std::string S(const AnsiString& s) { return std::string(s.c_str(), size_t(s.Length())); }

std::string SectionFixture(const std::string& name) {
  return ReadBytes(SourceRoot() + "/tester/xml/testdata/sections/" + name);
}

// Each test calls Convert once and then inspects `document`. gtest builds a new fixture object per
// test, so neither the import's state nor the document carries over from one test to the next.
class XmlSections : public AddInShellTest {
 protected:
  void SetUp() override {
    Start();
    // The folder is made before any test calls Convert, because loading a text with the XML engine
    // goes through a file in the tester's temp folder.
    System::Sysutils::ForceDirectories(BTL::GetTempPathW() + u"QUORVATIX_M");
  }
  // Parses the text and runs the walk over its nodes into `document`.
  bool Convert(const std::string& xml, const CTranslationMap& translations = {}, bool checkFirmware = false) {
    // The engine is local to this call. The walk below finishes before the engine is destroyed, so
    // the node list is still alive while the import works on it.
    XML::TDLG_XMLReadWriter engine(nullptr, false);
    // EXPECT is used because gtest's ASSERT macros return without a value and would not compile in
    // a function returning bool. A failed load is therefore recorded as a test failure, and the
    // walk still runs.
    EXPECT_TRUE(engine.LoadXml(AnsiString(xml), true));
    import.SetNodes(engine.GetNodes());
    import.SetTranslations(translations);
    import.SetCheckFirmware(checkFirmware);
    return import.ConvertNodes(document);
  }
  // Uses find instead of operator[], so looking up an unknown guid gives null and adds no entry.
  // The tests also compare the size of this map, which an inserted entry would falsify.
  CStr_DBBase* ByGuid(const char* guid) {
    auto it = document.database.nodesByGuid.find(UnicodeString(guid));
    return it == document.database.nodesByGuid.end() ? nullptr : it->second;
  }
  // Looks a measurement up and checks its type before the downcast. A wrong guid or a node of
  // another type is recorded as a failure and gives null, so callers assert on the result before
  // they read its fields.
  CMeasurementObject* Measurement(const char* guid) {
    CStr_DBBase* node = ByGuid(guid);
    EXPECT_NE(node, nullptr) << guid;
    EXPECT_EQ(node ? node->GetType() : 0, kNodeMeasurement) << guid;
    // The type check must come before the cast: static_cast verifies nothing at run time, and a
    // circuit or report treated as a measurement would be read with the wrong layout.
    return node && node->GetType() == kNodeMeasurement ? static_cast<CMeasurementObject*>(node) : nullptr;
  }
  CXml_Import import;
  CCompleteXMLObject document;
};

using Texts = std::vector<std::string>;

TEST_F(XmlSections, Q710DocumentFillsDeviceConfigurationAndSelectionLists) {
  // The third argument turns the firmware check on. The fixture's device reports firmware 3.05
  // with order number Q710M, and the conversion is expected to go through.
  ASSERT_TRUE(Convert(SectionFixture("q710_sections.xml"), {}, true));
  const CCompleteXMLObject& d = document;
  // The fields are compared as one list of texts, so a mismatch prints the whole element and a
  // value that landed in a neighbouring field is easy to spot.
  EXPECT_EQ(Texts({S(d.root.version), S(d.root.date), S(d.root.language), S(d.root.country)}),
            Texts({"2.1", "2026-03-01", "de", "DE"}));
  const CStr_TESTDEVICE& t = d.testDevice;
  EXPECT_EQ(Texts({S(t.manufacturer), S(t.type), S(t.orderno), S(t.serialno), S(t.firmware), S(t.hardware),
                   S(t.calibdate), S(t.recalibdate), S(t.adjustmentdate), S(t.protocol), S(t.xml)}),
            Texts({"VELMARIT", "Q7 plus", "Q710M", "SN 42", "3.05", "H1", "01.02.2025", "01.02.2026", "15.01.2025",
                   "P2", "1.4"}));
  // The import keeps the order number for itself as well as in the document, since the result
  // reader depends on the tester's model when it decides whether to split values.
  EXPECT_TRUE(import.GetDeviceOrderNumber() == u"Q710M");

  const CConfigurationObject& c = d.configuration;
  EXPECT_EQ(Texts({S(c.config.version), S(c.config.level), S(c.config.size), S(c.config.language),
                   S(c.config.country)}),
            Texts({"1", "2", "300", "de", "DE"}));
  const CStr_PROFILES& ph = c.profiles.header;
  // The count is the attribute's own text, not the number of profiles read. Here it says 2 while
  // three items are expected below, so code must not size anything by it.
  EXPECT_EQ(Texts({S(ph.id), S(ph.txt), S(ph.info), S(ph.count), S(ph.selected), S(ph.default_)}),
            Texts({"P", "Profiles", "i", "2", "1", "0"}));
  // The profile outside "PROFILES" is appended too.
  ASSERT_EQ(c.profiles.items.size(), 3u);
  const CStr_PROFILE& p = c.profiles.items[0];
  EXPECT_EQ(Texts({S(p.id), S(p.txt), S(p.root), S(p.customer), S(p.building), S(p.distributioncabinet), S(p.rcd),
                   S(p.circuit), S(p.measurement), S(p.electricalequipment)}),
            Texts({"1", "Home", "R", "C", "B", "D", "F", "K", "M", "E"}));
  EXPECT_EQ(Texts({S(c.profiles.items[1].txt), S(c.profiles.items[1].root), S(c.profiles.items[2].txt)}),
            Texts({"Works", "", "Outside"}));
  const CStr_CULTURES& ch = c.cultures.header;
  EXPECT_EQ(Texts({S(ch.id), S(ch.txt), S(ch.info), S(ch.count), S(ch.selected), S(ch.default_)}),
            Texts({"CU", "Cultures", "ci", "1", "0", "0"}));
  ASSERT_EQ(c.cultures.items.size(), 1u);
  EXPECT_EQ(Texts({S(c.cultures.items[0].id), S(c.cultures.items[0].language), S(c.cultures.items[0].country)}),
            Texts({"0", "de", "AT"}));
  EXPECT_EQ(Texts({S(c.regions.header.version), S(c.regions.header.size), S(c.regions.header.count)}),
            Texts({"9", "64", "1"}));
  ASSERT_EQ(c.regions.items.size(), 1u);
  const CStr_REGION& r = c.regions.items[0];
  EXPECT_EQ(Texts({S(r.id), S(r.txt), S(r.start), S(r.level), S(r.size)}),
            Texts({"r1", "Data", "4096", "3", "2048"}));
  EXPECT_EQ(Texts({S(c.system.date), S(c.system.brightness), S(c.system.contrast), S(c.system.lighton),
                   S(c.system.delay)}),
            Texts({"2026-03-01 10:00", "80", "50", "1", "30"}));
  // "HARDWARE" itself is not read: its "id" and "txt" land nowhere.
  const CBoardsObject& b = c.hardware.boards;
  EXPECT_EQ(Texts({S(b.header.id), S(b.header.txt), S(b.header.info), S(b.header.count)}),
            Texts({"BS", "Boards", "bi", "2"}));
  ASSERT_EQ(b.items.size(), 2u);
  const CStr_BOARD& b1 = b.items[0];
  EXPECT_EQ(Texts({S(b1.id), S(b1.txt), S(b1.processor), S(b1.firmware), S(b1.hardware), S(b1.productiondate),
                   S(b1.calibdate), S(b1.recalibdate), S(b1.adjustmentdate)}),
            Texts({"b1", "Main", "ARM", "3.05", "H1", "2020", "c1", "c2", "c3"}));
  EXPECT_EQ(Texts({S(b.items[1].id), S(b.items[1].txt), S(b.items[1].processor)}), Texts({"b2", "Meter", ""}));
  const CStr_DISPLAY& disp = c.hardware.display;
  EXPECT_EQ(Texts({S(disp.manufacturer), S(disp.width), S(disp.height)}), Texts({"Lumo", "320", "240"}));

  const CSelectionListsObject& sl = d.selectionLists;
  // As with the profiles, count and size are kept as texts from the element. The real number of
  // lists is the size of `items`.
  EXPECT_EQ(Texts({S(sl.header.version), S(sl.header.level), S(sl.header.size), S(sl.header.count),
                   S(sl.header.language), S(sl.header.country)}),
            Texts({"5", "1", "10", "2", "de", "DE"}));
  ASSERT_EQ(sl.items.size(), 2u);
  const CStr_SELECTIONLIST& h7 = sl.items[0].header;
  EXPECT_EQ(Texts({S(h7.id), S(h7.txt), S(h7.info), S(h7.count), S(h7.max), S(h7.idsize), S(h7.txtsize),
                   S(h7.selected), S(h7.default_), S(h7.editable)}),
            Texts({"7", "Locations", "li", "2", "50", "2", "20", "1", "0", "1"}));
  // Joins each entry as id, equals sign, text and comment. The comment has no separator, so an
  // unexpected one shows up as extra characters behind the text.
  auto items = [](const CSelectionListObject& list) {
    Texts out;
    for (const CStr_LISTITEM& item : list.items) out.push_back(S(item.id) + "=" + S(item.txt) + S(item.comment));
    return out;
  };
  // The item before any list is dropped; the one after the lists belongs to the later list.
  EXPECT_EQ(items(sl.items[0]), Texts({"1=Kitchen", "2=Cellar"}));
  EXPECT_EQ(S(sl.items[1].header.txt), "Testers");
  EXPECT_EQ(items(sl.items[1]), Texts({"9=after the later list"}));

  // None of these elements makes a tree node: only the circuit and its measurement do.
  ASSERT_EQ(document.database.nodes.size(), 2u);
  // Two nodes and two map entries mean that each node is registered under a guid of its own.
  EXPECT_EQ(document.database.nodesByGuid.size(), 2u);
  // Not a Q724 tester: the texts stay whole, the unit attribute fills all three units, and
  // the ohm sign's byte sequence is spelled out all the same.
  CMeasurementObject* m = Measurement("G-M1");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->results.size(), 1u);
  const CStr_RESULT& res = m->results[0];
  EXPECT_EQ(Texts({S(res.value), S(res.unit), S(res.lowerlimit), S(res.lowerlimitunit), S(res.upperlimit),
                   S(res.upperlimitunit)}),
            Texts({"0,25", "MOhm", "1,5 MOhm", "MOhm", ">2", "MOhm"}));
}

TEST_F(XmlSections, Q724DocumentMeasurementsRecordsAndReports) {
  // Translations stay empty and the firmware check stays off, so the texts below come from the
  // fixture alone.
  ASSERT_TRUE(Convert(SectionFixture("q724_measurements.xml")));
  const CDatabaseObject& db = document.database;
  EXPECT_EQ(Texts({S(db.header.version), S(db.header.country)}), Texts({"3", "GB"}));

  CStr_DBBase* building = ByGuid("G-BLD");
  ASSERT_NE(building, nullptr);
  CStr_DBBase* report = ByGuid("G-REP");
  ASSERT_NE(report, nullptr);
  ASSERT_EQ(report->GetType(), kNodeReport);
  EXPECT_EQ(report->GetParent(), building);
  // The cast relies on the type assertion above. ASSERT leaves the test on a mismatch, so the
  // report's fields are not read from another kind of node.
  const CStr_REPORT& rep = *static_cast<CStr_REPORT*>(report);
  EXPECT_EQ(Texts({S(rep.dbno), S(rep.guid), S(rep.id), S(rep.txt), S(rep.type), S(rep.testdate), S(rep.tester),
                   S(rep.testing), S(rep.passed), S(rep.notpassed), S(rep.comment)}),
            Texts({"5", "G-REP", "R1", "Report", "T1", "02.03.2026", "Anna", "periodic", "3", "1", ""}));

  CMeasurementObject* m1 = Measurement("G-M1");
  ASSERT_NE(m1, nullptr);
  ASSERT_NE(m1->GetParent(), nullptr);
  // M1 keeps C1 as its parent although a later circuit takes over the same guid. The parent is
  // settled when the measurement is converted, and at that moment C1 was the one registered.
  EXPECT_EQ(S(m1->GetParent()->id), "C1");
  EXPECT_EQ(Texts({S(m1->guid), S(m1->id), S(m1->txt), S(m1->type), S(m1->testdate), S(m1->tester),
                   S(m1->completed), S(m1->passed), S(m1->dbno), S(m1->comment)}),
            Texts({"G-M1", "M1", "Insulation", "RISO", "01.03.2026 10:00:00", "Anna", "1", "1", "", ""}));
  EXPECT_FALSE(m1->placeholder);

  // Parameters in document order, the nested measurement's records not among them.
  Texts parameters;
  // Each parameter becomes selection list, description and value with bars between them, so an
  // empty field stays visible, as in "||b".
  for (const CStr_PARAMETER& p : m1->parameters)
    parameters.push_back(S(p.selectionlist) + "|" + S(p.description) + "|" + S(p.value));
  EXPECT_EQ(parameters, Texts({"30 mA|30 mA|a", "||b", "L3|500 V|c", "later|later|d"}));

  // Q724: value and limits split into number and unit; "?" stands for the ohm sign.
  Texts results;
  // Each result prints as variable, then value, lower limit and upper limit, each followed by its
  // unit in brackets. An empty pair of brackets means that the split found no unit.
  for (const CStr_RESULT& r : m1->results)
    results.push_back(S(r.variable) + ": " + S(r.value) + "[" + S(r.unit) + "] " + S(r.lowerlimit) + "[" +
                      S(r.lowerlimitunit) + "] " + S(r.upperlimit) + "[" + S(r.upperlimitunit) + "]");
  // A comparison sign stays with the number, so a lower limit reads ">1,0" with unit "MOhm", and
  // the decimal comma is kept. A bare 7 has no unit, and limits without text leave both parts
  // empty. In the last row one question mark remains in the upper limit's unit.
  EXPECT_EQ(results, Texts({"R: 0,25[MOhm] >1,0[MOhm] 230[V]", "bare: 7[] [] []", "seq1: 1,5[MOhm] <2[kOhm] 3[Ohm]",
                            "sign: 2[kOhm] [] []", "marks: 1,5[MOhm] [] 1,5[MOhm?]"}));
  const CStr_RESULT& r0 = m1->results[0];
  EXPECT_EQ(Texts({S(r0.lowertolerance), S(r0.uppertolerance), S(r0.setpoint), S(r0.passed)}),
            Texts({"lt", "ut", "sp", "1"}));
  ASSERT_EQ(m1->verifications.size(), 1u);
  const CStr_VERIFICATION& v = m1->verifications[0];
  EXPECT_EQ(Texts({S(v.variable), S(v.value), S(v.setpoint), S(v.passed)}), Texts({"visual", "ok", "good", "1"}));

  // A nested measurement is a node of its own below the outer one, with its own records.
  CMeasurementObject* m2 = Measurement("G-M2");
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->GetParent(), m1);
  ASSERT_EQ(m2->results.size(), 1u);
  // Value and unit are joined, so "1A" stands for the split pair "1" and "A".
  EXPECT_EQ(S(m2->results[0].value) + S(m2->results[0].unit), "1A");

  // Two circuits with one guid: both listed, the later one found by the guid and as parent.
  CMeasurementObject* m3 = Measurement("G-M3");
  ASSERT_NE(m3, nullptr);
  ASSERT_NE(m3->GetParent(), nullptr);
  EXPECT_EQ(S(m3->GetParent()->id), "C2");
  // The guid map holds one node per guid and the later circuit replaces the earlier one. Both
  // remain in the node list, which is why the order check further down still shows C1.
  EXPECT_EQ(S(ByGuid("G-CIR")->id), "C2");
  CMeasurementObject* m4 = Measurement("G-M4");
  ASSERT_NE(m4, nullptr);
  EXPECT_EQ(m4->GetParent(), building);
  ASSERT_EQ(m4->verifications.size(), 1u);

  // Records outside a measurement (under DATABASE, a circuit, a report) are dropped, and
  // records are never nodes: building, report, two circuits, four measurements.
  Texts order;
  // Prints type and id of each node in list order, which is document order. The numbers are 2 for
  // a building, 5 for a circuit, 6 for a measurement and 8 for a report.
  for (CStr_DBBase* node : db.nodes) order.push_back(std::to_string(node->GetType()) + ":" + S(node->id));
  EXPECT_EQ(order, Texts({"2:B1", "8:R1", "5:C1", "6:M1", "6:M2", "5:C2", "6:M3", "6:M4"}));
  EXPECT_TRUE(report->GetType() == kNodeReport && m3->parameters.empty() && m3->results.empty());
}

TEST_F(XmlSections, LaterOccurrencesReplaceAndValuesAreTranslated) {
  // The first device is complete and the second names only two attributes, so any merging of the
  // two would show up as leftover type, serial number or firmware. The same holds for the delay of
  // the first SYSTEM element.
  const std::string xml =
      "<QUORVATIX_M language=\"KEY_LANG\">"
      "<TESTDEVICE manufacturer=\"A\" type=\"T1\" orderno=\"Q724A\" serialno=\"1\" firmware=\"F\"/>"
      "<TESTDEVICE manufacturer=\"B\" orderno=\"Q710P\"/>"
      "<SYSTEM date=\"d1\" delay=\"5\"/><SYSTEM date=\"d2\"/>"
      "<DISPLAY manufacturer=\"KEY_LANG\"/>"
      "<SELECTIONLIST id=\"1\" txt=\"KEY_LIST\"/><LISTITEM id=\"1\" txt=\"KEY_ITEM\"/>"
      "<DATABASE><MEASUREMENT type=\"KEY_ITEM\">"
      "<RESULT value=\"0,5 MOhm\" unit=\"MOhm\"/><PARAMETER description=\"KEY_ITEM\"/>"
      "</MEASUREMENT></DATABASE></QUORVATIX_M>";
  // The map is keyed by the whole attribute value. Values that are no key, such as "d2" or "0,5
  // MOhm", come through unchanged.
  const CTranslationMap translations = {
      {u"KEY_LANG", u"English"}, {u"KEY_LIST", u"Rooms"}, {u"KEY_ITEM", u"Hall"}};
  ASSERT_TRUE(Convert(xml, translations, true));
  const CStr_TESTDEVICE& t = document.testDevice;
  // An attribute that the second element lacks is expected empty: reading an element again
  // overwrites every field instead of filling gaps.
  EXPECT_EQ(Texts({S(t.manufacturer), S(t.type), S(t.orderno), S(t.serialno), S(t.firmware)}),
            Texts({"B", "", "Q710P", "", ""}));
  EXPECT_EQ(Texts({S(document.configuration.system.date), S(document.configuration.system.delay)}),
            Texts({"d2", ""}));
  EXPECT_EQ(S(document.root.language), "English");
  EXPECT_EQ(S(document.configuration.hardware.display.manufacturer), "English");
  ASSERT_EQ(document.selectionLists.items.size(), 1u);
  EXPECT_EQ(S(document.selectionLists.items[0].header.txt), "Rooms");
  ASSERT_EQ(document.selectionLists.items[0].items.size(), 1u);
  EXPECT_EQ(S(document.selectionLists.items[0].items[0].txt), "Hall");

  // The measurement made without a guid attribute is registered under the engine's guid,
  // which it carries; the later device's order number decides against the split.
  ASSERT_EQ(document.database.nodes.size(), 1u);
  auto* m = static_cast<CMeasurementObject*>(document.database.nodes[0]);
  ASSERT_EQ(m->GetType(), kNodeMeasurement);
  EXPECT_FALSE(m->guid.IsEmpty());
  // The lookup goes through the node's own guid, which shows that map key and field agree for a
  // guid made by the engine.
  EXPECT_EQ(ByGuid(S(m->guid).c_str()), m);
  EXPECT_EQ(S(m->type), "Hall");
  ASSERT_EQ(m->results.size(), 1u);
  // On a Q724 tester this value would be split into "0,5" and "MOhm". The order number in force is
  // Q710P, so the value keeps its unit and the unit attribute is stored beside it.
  EXPECT_EQ(S(m->results[0].value) + "|" + S(m->results[0].unit), "0,5 MOhm|MOhm");
  ASSERT_EQ(m->parameters.size(), 1u);
  // The element has only a description, yet the selection list carries the same translated text:
  // the description stands in when no list is named.
  EXPECT_EQ(S(m->parameters[0].selectionlist) + "|" + S(m->parameters[0].description), "Hall|Hall");
}

}  // namespace
