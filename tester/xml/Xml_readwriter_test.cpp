#include "tester/xml/Xml_readwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/awu/Awu_testaddin.h"
#include "system/Btl_pathnames.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using XML::CAttributes;
using XML::CNode;
using XML::CNodes;
using XML::TDLG_XMLReadWriter;

std::string Fixture(const std::string& name) { return ReadBytes(SourceRoot() + "/tester/xml/testdata/" + name); }

bool IsEngineGuid(const std::string& g) {
  if (g.size() != 36) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? g[i] != '-' : !((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'A' && g[i] <= 'F'))) return false;
  }
  return true;
}

// One line per node: name, "^" and the index of the parent node (by guid) or "-", then the
// entries as name=value:type; a guid made by the engine shows as "*" and must be the node's.
std::vector<std::string> Dump(const CNodes& nodes) {
  std::vector<std::string> out;
  for (const CNode& node : nodes) {
    // Built by appending (g++ 12 misreads chained concatenations under -O2, -Wrestrict).
    std::string line = Text(node.GetName());
    line.append(" ^");
    if (node.GetParentGuid().IsEmpty()) {
      line.append("-");
    } else {
      size_t p = 0;
      while (p < nodes.size() && nodes[p].GetGuid() != node.GetParentGuid()) ++p;
      if (p < nodes.size()) line.append(std::to_string(p));
      else line.append("?").append(Text(node.GetParentGuid()));
    }
    const CAttributes attributes = node.GetAttributes();
    for (int i = 0; i < attributes.Count(); ++i) {
      const XML::CAttribute& a = attributes.GetItem(i);
      const std::string value = Text(a.GetValue());
      const bool made = a.GetName() == u"guid" && IsEngineGuid(value);
      if (made) {
        EXPECT_EQ(a.GetValue(), node.GetGuid());
      }
      line.append(" ").append(Text(a.GetName())).append("=");
      if (made) line.push_back('*');
      else line.append(value);
      line.append(":");
      line.append(std::to_string(a.GetNodeType()));
    }
    out.push_back(line);
  }
  return out;
}

// Whole-node equality, guids and entry types included.
void ExpectSameNodes(const CNodes& got, const CNodes& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].GetName(), expected[i].GetName());
    EXPECT_EQ(got[i].GetGuid(), expected[i].GetGuid());
    EXPECT_EQ(got[i].GetParentGuid(), expected[i].GetParentGuid());
    const CAttributes a = got[i].GetAttributes(), b = expected[i].GetAttributes();
    ASSERT_EQ(a.Count(), b.Count());
    for (int k = 0; k < a.Count(); ++k) {
      EXPECT_EQ(a.GetItem(k).GetName(), b.GetItem(k).GetName());
      EXPECT_EQ(a.GetItem(k).GetValue(), b.GetItem(k).GetValue());
      EXPECT_EQ(a.GetItem(k).GetNodeType(), b.GetItem(k).GetNodeType());
    }
  }
}

struct RunResult {
  int status;
  std::string output;
};

RunResult Shell(const std::string& command) {
  RunResult r{-1, {}};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  r.status = pclose(p);
  return r;
}

class XmlEngine : public AwuTest {
 protected:
  void SetUp() override {
    AwuTest::SetUp();
    const std::string name = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + name, ReadBytes(SourceRoot() + "/data/ids/" + name));
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
    System::Sysutils::ForceDirectories(BTL::GetTempPathW() + u"QUORVATIX_M");
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : ui.Log())
      if (e.kind == Vcl::UiKind::MessageBox) out.push_back(Text(e.text) + "|" + std::to_string(e.flags));
    return out;
  }
  std::vector<std::string> Read(const std::string& bytes) {
    TDLG_XMLReadWriter engine(nullptr, false);
    EXPECT_TRUE(engine.LoadXml(AnsiString(bytes), true));
    return Dump(engine.GetNodes());
  }
};

using Lines = std::vector<std::string>;

TEST_F(XmlEngine, ReadsTesterFilesInDocumentOrder) {
  struct Case {
    const char* file;
    Lines nodes;
  } cases[] = {
      {"bom_utf8.xml",
       {"sl:LANGUAGES ^- xmlns:sl=urn:x-tester:lang:2 guid=G-ROOT:2", "sl:TEXT ^0 id=1:2 txt=Zähler 5 m²:2 guid=*:2",
        "sl:TEXT ^0 id=2:2 txt=Preis 3 €:2 guid=*:2"}},
      {"cp1252.xml", {"DB ^- guid=G1:2", "OBJ ^0 id=Kältekreis:2 unit=mm²:2 guid=*:2 #text=Preis 3 €:3"}},
      // ISO-8859-1 reads byte 0x80 as U+0080; content keeps it.
      {"latin1.xml", {"DB ^- guid=G1:2", "OBJ ^0 id=Kältekreis:2 unit=mm²:2 guid=*:2 #text=Preis 3 \u0080:3"}},
      // Attribute values pass the 8-bit code page: what it lacks becomes "?".
      {"utf16le.xml", {"DB ^- guid=G1:2", "OBJ ^0 id=Zähler:2 txt=? ?:2 guid=*:2"}},
      {"reply_cdata.xml",
       {"reply ^- guid=*:2 #comment= answer to IDN:GET:XML :8", "ERROR ^0 guid=*:2 #text=0:3",
        "DATA ^0 guid=*:2 #cdata-section=<TESTDEVICE manufacturer=\"VELMARIT\" type=\"Q7\"/> & more:4",
        "NOTE ^0 guid=*:2 #text=a < b &€A:3 #comment=inner:8 #text= tail:3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Read(Fixture(c.file)), c.nodes);
  }
  EXPECT_EQ(Boxes(), Lines{});
}

TEST_F(XmlEngine, GuidsMadeForElementsWithoutOne) {
  // Content after an element child still belongs to the enclosing element.
  EXPECT_EQ(Read("<a guid=\"G1\"><b/>x</a>"), (Lines{"a ^- guid=G1:2 #text=x:3", "b ^0 guid=*:2"}));
  // An empty guid keeps its place and takes the new value; the children name it as parent.
  EXPECT_EQ(Read("<a id=\"1\" guid=\"\" txt=\"t\"><b guid=\"G2\"><c/></b></a>"),
            (Lines{"a ^- id=1:2 guid=*:2 txt=t:2", "b ^0 guid=G2:2", "c ^1 guid=*:2"}));

  std::set<std::string> made;
  for (int i = 0; i < 50; ++i) {
    const std::string guid = Text(TDLG_XMLReadWriter::NewGuid());
    EXPECT_TRUE(IsEngineGuid(guid)) << guid;
    made.insert(guid);
  }
  EXPECT_EQ(made.size(), 50u);
}

// Names read are shared between nodes: they outlive the engine and its document, a second
// load in the same engine names its own, and renaming one entry or node leaves the others.
TEST_F(XmlEngine, NamesReadOutliveTheEngineAndRenamingOneLeavesTheOthers) {
  CNodes first, second;
  {
    TDLG_XMLReadWriter engine;
    ASSERT_TRUE(engine.LoadXml("<MEASUREMENT guid=\"G1\"><PARAMETER selectionlist=\"a\" description=\"x\"/>"
                               "<PARAMETER selectionlist=\"b\" description=\"y\"/></MEASUREMENT>",
                               false));
    first = engine.TakeNodes();
    ASSERT_TRUE(engine.LoadXml("<VERIFICATION guid=\"G2\"><RESULTSECTION lowerlimit=\"1\" upperlimit=\"2\"/>"
                               "</VERIFICATION>",
                               false));
    second = engine.GetNodes();
  }
  EXPECT_EQ(Dump(first), (Lines{"MEASUREMENT ^- guid=G1:2", "PARAMETER ^0 selectionlist=a:2 description=x:2 guid=*:2",
                                "PARAMETER ^0 selectionlist=b:2 description=y:2 guid=*:2"}));
  EXPECT_EQ(Dump(second),
            (Lines{"VERIFICATION ^- guid=G2:2", "RESULTSECTION ^0 lowerlimit=1:2 upperlimit=2:2 guid=*:2"}));

  CNodes copy = first;
  first[1].MutableAttributes().Item(0).SetName(u"renamedattribute");
  first[1].SetName(u"RENAMEDELEMENT");
  EXPECT_EQ(first[1].Attributes().GetItem(0).GetName(), u"renamedattribute");
  EXPECT_EQ(first[1].GetName(), u"RENAMEDELEMENT");
  EXPECT_EQ(first[2].Attributes().GetItem(0).GetName(), u"selectionlist");
  EXPECT_EQ(first[2].GetName(), u"PARAMETER");
  EXPECT_EQ(copy[1].Attributes().GetItem(0).GetName(), u"selectionlist");
  EXPECT_EQ(copy[1].GetName(), u"PARAMETER");
  EXPECT_NE(first[1].Attributes().Find(u"renamedattribute"), nullptr);
  EXPECT_EQ(first[1].Attributes().Find(u"selectionlist"), nullptr);
}

TEST_F(XmlEngine, MalformedTextsFailAndShowTheReasonOnlyWhenAsked) {
  const char* texts[] = {
      "0;\r\n<?xml version=\"1.0\"?><reply/>",              // status line before the declaration
      "<?xml version=\"1.0\"?><!DOCTYPE a><a/>",             // DOCTYPE
      "<a>&nbsp;</a>",                                       // undefined entity
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE4</a>",  // cp1252 byte in a UTF-8 text
      "<reply><ERROR>0</ERROR>",                             // cut off
      "",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TDLG_XMLReadWriter engine;
    ui.ClearLog();
    EXPECT_FALSE(engine.LoadXml(AnsiString(text), false));
    EXPECT_TRUE(engine.GetNodes().empty());
    EXPECT_EQ(Boxes(), Lines{});
  }

  TDLG_XMLReadWriter engine;
  ASSERT_TRUE(engine.LoadXml("<a/>", false));
  ui.ClearLog();
  ui.Push(1);
  EXPECT_FALSE(engine.LoadXml("<a>\n<b></a>", true));
  EXPECT_TRUE(engine.GetNodes().empty());  // the old list is gone too
  EXPECT_EQ(Boxes(), Lines{"The data could not be read as XML:\"Start-end tags mismatch (line 2, column 6)\"|48"});
  EXPECT_FALSE(System::Sysutils::FileExists(TDLG_XMLReadWriter::TempFileName()));
}

TEST_F(XmlEngine, TemporaryFileGoesAwayAndIsNeeded) {
  TDLG_XMLReadWriter engine;
  EXPECT_TRUE(engine.LoadXml("<a/>", false));
  EXPECT_FALSE(System::Sysutils::FileExists(TDLG_XMLReadWriter::TempFileName()));
  // Without the add-in's temporary folder nothing can be read.
  System::Sysutils::RemoveDir(BTL::GetTempPathW() + u"QUORVATIX_M");
  ui.Push(1);
  EXPECT_FALSE(engine.LoadXml("<a/>", true));
  const Lines boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("The data could not be read as XML:\"", 0), 0u) << boxes[0];
}

// What the exports build: every node with its guid attribute; a node under an unknown
// parent is left out with its subtree.
CNodes ExportNodes() {
  CNodes nodes;
  auto add = [&](const char16_t* name, const char16_t* guid, const char16_t* parent,
                 std::vector<std::pair<const char16_t*, UnicodeString>> attributes) {
    CNode node(name, guid, parent);
    node.AddAttribute(u"guid", guid, XML::kNodeAttribute);
    for (auto& [n, v] : attributes) node.AddAttribute(n, v, XML::kNodeAttribute);
    nodes.push_back(node);
  };
  add(u"DATABASE", u"G1", u"", {{u"version", u"2"}});
  add(u"BUILDING", u"G2", u"G1", {{u"id", u"Kältekreis 1"}, {u"txt", u"a \"b\" <c> & 'd' > e"}});
  add(u"CIRCUIT", u"G3", u"G2", {{u"txt", u"line1\nline2\tend\r"}, {u"unit", u"mm² €"}});
  add(u"LOST", u"G9", u"GX", {});
  add(u"LOSTCHILD", u"G10", u"G9", {});
  add(u"BUILDING", u"G4", u"G1", {{u"id", u""}});
  return nodes;
}

TEST_F(XmlEngine, WrittenDocumentsAreWellFormedMatchTheGoldenFilesAndReloadEqual) {
  struct Case {
    const char* golden;
    const char16_t* encoding;
    bool ansi;  // written to the file in the 8-bit code page, else UTF-8
  } cases[] = {{"export_utf8.xml", u"UTF-8", false}, {"export_cp1252.xml", u"windows-1252", true}};
  const CNodes nodes = ExportNodes();
  CNodes kept = nodes;
  kept.erase(kept.begin() + 3, kept.begin() + 5);
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    TDLG_XMLReadWriter engine;
    const UnicodeString xml = engine.WriteXml(u"1.0", c.encoding, u"yes", nodes);
    ASSERT_FALSE(xml.IsEmpty());
    EXPECT_EQ(xml.Pos(u"\n"), 0) << "no indentation";
    const std::string bytes = c.ansi ? AnsiString(xml).str() : xml.ToUtf8();
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"" + Text(c.encoding) + "\" standalone=\"yes\"?>", 0), 0u);
    const std::string file = dir.file(c.golden);
    WriteBytes(file, bytes);
    RunResult lint = Shell("xmllint --noout '" + file + "'");
    EXPECT_EQ(lint.status, 0) << lint.output;
    RunResult got = Shell("xmllint --c14n '" + file + "'");
    RunResult want = Shell("xmllint --c14n '" + SourceRoot() + "/tester/xml/testdata/golden/" + c.golden + "'");
    EXPECT_EQ(want.status, 0) << want.output;
    EXPECT_EQ(got.output, want.output);

    TDLG_XMLReadWriter reader;
    ASSERT_TRUE(reader.LoadXml(AnsiString(bytes), true));
    ExpectSameNodes(reader.GetNodes(), kept);
  }
  EXPECT_EQ(Boxes(), Lines{});
}

TEST_F(XmlEngine, WriteFailuresGiveAnEmptyText) {
  auto with = [](std::function<void(CNodes&)> change) {
    CNodes nodes = ExportNodes();
    change(nodes);
    return nodes;
  };
  struct Case {
    const char* what;
    CNodes nodes;
  } cases[] = {
      {"empty element name", with([](CNodes& n) { n[1].SetName(u""); })},
      {"invalid element name", with([](CNodes& n) { n[0].SetName(u"1DB"); })},
      {"content entry as attribute", with([](CNodes& n) { n[2].AddAttribute(u"#text", u"x", XML::kNodeText); })},
      {"character XML cannot carry", with([](CNodes& n) { n[2].AddAttribute(u"v", u"\x01", XML::kNodeAttribute); })},
      {"no document element", with([](CNodes& n) { n.erase(n.begin()); })},
      {"empty list", CNodes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDLG_XMLReadWriter engine;
    EXPECT_TRUE(engine.WriteXml(u"1.0", u"UTF-8", u"", c.nodes).IsEmpty());
  }
}

TEST_F(XmlEngine, LaterRootReplacesTheDocumentElement) {
  CNodes nodes;
  nodes.emplace_back(u"A", u"G1", u"");
  nodes.emplace_back(u"B", u"G2", u"");
  nodes.emplace_back(u"C", u"G3", u"G2");
  nodes.emplace_back(u"D", u"G4", u"G1");  // below the replaced root: not in the output
  nodes[0].AddAttribute(u"k", u"1", XML::kNodeAttribute);
  TDLG_XMLReadWriter engine;
  EXPECT_EQ(Text(engine.WriteXml(u"1.0", u"", u"", nodes)), "<?xml version=\"1.0\"?><B><C/></B>");
  // After a failed load the write starts from an empty document.
  EXPECT_FALSE(engine.LoadXml("<broken", false));
  EXPECT_EQ(Text(engine.WriteXml(u"1.0", u"", u"", nodes)), "<?xml version=\"1.0\"?><B><C/></B>");
  // Encoding and standalone as given; the same engine again.
  EXPECT_EQ(Text(engine.WriteXml(u"1.0", u"UTF-8", u"no", {CNode(u"X", u"", u"")})),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><X/>");
}

}  // namespace
