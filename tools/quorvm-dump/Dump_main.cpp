// quorvm-dump <file>: imports a tester data file (.tvr, .xml, .etc) into the data model and
// prints the document as indented text. Guids the import made up print as "<guid N>".
// Runs in a temporary installation with the stand-in host; exit code 0 when Import returned 0.
#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "addin/Qm_i18n.h"
#include "host/awu/Awu_testaddin.h"
#include "tester/model/Str_measurement.h"
#include "tester/files/Qm_testerfiles.h"
#include "tester/model/Str_nodes.h"
#include "tester/xml/Qm_xmlimport.h"
#include "testsupport/TestTemp.h"

#ifndef QX_DEFAULT_TRANSLATIONS
// The build can name a translation file here. Run copies it into the temporary installation when
// the text is not empty and otherwise leaves that file out.
#define QX_DEFAULT_TRANSLATIONS ""
#endif

namespace {

using namespace QUORV_M;

// Turns titles, values and guids into lines indented two spaces per depth. One writer has to serve
// a whole document, because fMade carries the guid numbers from section to section: the same made
// guid then prints the same placeholder under its node and in the guid list at the end.
class CDumpWriter {
 public:
  explicit CDumpWriter(std::ostream& out) : fOut(out) {}

  // Also used for counts and flags, which are not text: the caller joins them into the title, so
  // they print without quotes.
  void Section(int depth, const std::string& title) { fOut << std::string(size_t(depth) * 2, ' ') << title << '\n'; }
  void Field(int depth, const char* name, const AnsiString& value) {
    fOut << std::string(size_t(depth) * 2, ' ') << name << " = \"" << value.str() << "\"\n";
  }
  void Guid(int depth, const AnsiString& value) {
    fOut << std::string(size_t(depth) * 2, ' ') << "guid = " << GuidText(value) << '\n';
  }
  // A guid in the registry's braced form is one the import made: numbered in order of first
  // appearance. Guids of the document print as read.
  std::string GuidText(const AnsiString& value) {
    const std::string s = value.str();
    if (!IsMadeGuid(s)) return '"' + s + '"';
    // emplace leaves a known guid with its old number and ignores the new one. For a new guid the
    // size is read before the insertion, so with two guids in the map the third gets 2 + 1 = 3.
    auto [it, added] = fMade.emplace(s, int(fMade.size()) + 1);
    return "<guid " + std::to_string(it->second) + ">";
  }

 private:
  // Judges by form alone: an opening brace, 36 characters in groups of 8-4-4-4-12 hex digits, and
  // a closing brace, 38 in total. Upper and lower case digits both pass.
  static bool IsMadeGuid(const std::string& s) {
    if (s.size() != 38 || s.front() != '{' || s.back() != '}') return false;
    for (size_t i = 1; i < 37; ++i) {
      // Index 0 is the brace, so the first eight digits sit at 1 to 8 and the first dash at 9; the
      // groups of four put the next dashes at 14, 19 and 24, and the last twelve digits end at 36.
      const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
      // The cast matters because isxdigit is undefined for negative values, which a byte above 127
      // in a plain char can give.
      if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
  }

  std::ostream& fOut;
  std::map<std::string, int> fMade;
};

// Prints a member under its own name, so renaming a member changes the dump. The macro expects a
// CDumpWriter called w in the calling function.
#define QX_F(d, rec, name) w.Field(d, #name, (rec).name)

// The header fields print as they were read, including count, while the loops go by the items
// really held. A document whose stated count differs from its entries therefore shows both.
void DumpConfiguration(CDumpWriter& w, const CConfigurationObject& c) {
  w.Section(0, "configuration");
  w.Section(1, "config");
  QX_F(2, c.config, version); QX_F(2, c.config, level); QX_F(2, c.config, size);
  QX_F(2, c.config, language); QX_F(2, c.config, country);
  w.Section(1, "profiles");
  QX_F(2, c.profiles.header, id); QX_F(2, c.profiles.header, txt); QX_F(2, c.profiles.header, info);
  QX_F(2, c.profiles.header, count); QX_F(2, c.profiles.header, selected);
  // default is a C++ keyword, so the member is default_ and QX_F would print the underscore; the
  // label is given by hand.
  w.Field(2, "default", c.profiles.header.default_);
  for (size_t i = 0; i < c.profiles.items.size(); ++i) {
    const CStr_PROFILE& p = c.profiles.items[i];
    w.Section(2, "profile " + std::to_string(i));
    QX_F(3, p, id); QX_F(3, p, txt); QX_F(3, p, root); QX_F(3, p, customer); QX_F(3, p, building);
    QX_F(3, p, distributioncabinet); QX_F(3, p, rcd); QX_F(3, p, circuit); QX_F(3, p, measurement);
    QX_F(3, p, electricalequipment);
  }
  w.Section(1, "cultures");
  QX_F(2, c.cultures.header, id); QX_F(2, c.cultures.header, txt); QX_F(2, c.cultures.header, info);
  QX_F(2, c.cultures.header, count); QX_F(2, c.cultures.header, selected);
  w.Field(2, "default", c.cultures.header.default_);
  for (size_t i = 0; i < c.cultures.items.size(); ++i) {
    const CStr_CULTURE& p = c.cultures.items[i];
    w.Section(2, "culture " + std::to_string(i));
    QX_F(3, p, id); QX_F(3, p, language); QX_F(3, p, country);
  }
  w.Section(1, "regions");
  QX_F(2, c.regions.header, version); QX_F(2, c.regions.header, size); QX_F(2, c.regions.header, count);
  for (size_t i = 0; i < c.regions.items.size(); ++i) {
    const CStr_REGION& p = c.regions.items[i];
    w.Section(2, "region " + std::to_string(i));
    QX_F(3, p, id); QX_F(3, p, txt); QX_F(3, p, start); QX_F(3, p, level); QX_F(3, p, size);
  }
  w.Section(1, "system");
  QX_F(2, c.system, date); QX_F(2, c.system, brightness); QX_F(2, c.system, contrast);
  QX_F(2, c.system, lighton); QX_F(2, c.system, delay);
  w.Section(1, "boards");
  const CBoardsObject& b = c.hardware.boards;
  QX_F(2, b.header, id); QX_F(2, b.header, txt); QX_F(2, b.header, info); QX_F(2, b.header, count);
  for (size_t i = 0; i < b.items.size(); ++i) {
    const CStr_BOARD& p = b.items[i];
    w.Section(2, "board " + std::to_string(i));
    QX_F(3, p, id); QX_F(3, p, txt); QX_F(3, p, processor); QX_F(3, p, firmware); QX_F(3, p, hardware);
    QX_F(3, p, productiondate); QX_F(3, p, calibdate); QX_F(3, p, recalibdate); QX_F(3, p, adjustmentdate);
  }
  w.Section(1, "display");
  QX_F(2, c.hardware.display, manufacturer); QX_F(2, c.hardware.display, width);
  QX_F(2, c.hardware.display, height);
}

void DumpSelectionLists(CDumpWriter& w, const CSelectionListsObject& s) {
  w.Section(0, "selectionlists");
  QX_F(1, s.header, version); QX_F(1, s.header, level); QX_F(1, s.header, size); QX_F(1, s.header, count);
  QX_F(1, s.header, language); QX_F(1, s.header, country);
  for (size_t i = 0; i < s.items.size(); ++i) {
    const CStr_SELECTIONLIST& h = s.items[i].header;
    w.Section(1, "selectionlist " + std::to_string(i));
    QX_F(2, h, id); QX_F(2, h, txt); QX_F(2, h, info); QX_F(2, h, count); QX_F(2, h, max); QX_F(2, h, idsize);
    QX_F(2, h, txtsize); QX_F(2, h, selected);
    w.Field(2, "default", h.default_);
    QX_F(2, h, editable);
    for (size_t j = 0; j < s.items[i].items.size(); ++j) {
      const CStr_LISTITEM& it = s.items[i].items[j];
      w.Section(2, "listitem " + std::to_string(j));
      QX_F(3, it, id); QX_F(3, it, txt); QX_F(3, it, comment);
    }
  }
}

// Adds the fields that depend on the node's concrete type, below the common ones DumpDatabase has
// printed. The first cast that succeeds ends the chain, so a class derived from another one listed
// here has to be tested before its base. A node of a type not listed adds nothing.
void DumpNodeFields(CDumpWriter& w, const CStr_DBBase& n) {
  constexpr int d = 2;
  if (auto* p = dynamic_cast<const CStr_RCD*>(&n)) {
    QX_F(d, *p, nominalcurrent); QX_F(d, *p, nominalfaultcurrent); QX_F(d, *p, type); QX_F(d, *p, characteristic);
  } else if (auto* p = dynamic_cast<const CStr_CIRCUIT*>(&n)) {
    QX_F(d, *p, typeofconduction); QX_F(d, *p, numberofconduction); QX_F(d, *p, crosssection);
    QX_F(d, *p, characteristic); QX_F(d, *p, nominalcurrent); QX_F(d, *p, nominalfaultcurrent);
  } else if (auto* p = dynamic_cast<const CStr_ELECTRICALEQUIPMENT*>(&n)) {
    QX_F(d, *p, count); QX_F(d, *p, type); QX_F(d, *p, typeofconduction); QX_F(d, *p, numberofconduction);
    QX_F(d, *p, crosssection); QX_F(d, *p, location);
  } else if (auto* p = dynamic_cast<const CStr_REPORT*>(&n)) {
    QX_F(d, *p, type); QX_F(d, *p, testdate); QX_F(d, *p, tester); QX_F(d, *p, testing); QX_F(d, *p, passed);
    QX_F(d, *p, notpassed);
  } else if (auto* p = dynamic_cast<const CStr_MACHINE*>(&n)) {
    QX_F(d, *p, nominalcurrent); QX_F(d, *p, typeofconduction); QX_F(d, *p, numberofconduction);
    QX_F(d, *p, crosssection); QX_F(d, *p, characteristic); QX_F(d, *p, manufacturer); QX_F(d, *p, serialno);
    QX_F(d, *p, type);
  } else if (auto* p = dynamic_cast<const CStr_RCM*>(&n)) {
    QX_F(d, *p, nominalcurrent); QX_F(d, *p, nominalfaultcurrent); QX_F(d, *p, type);
  } else if (auto* p = dynamic_cast<const CStr_EP_CONDUCTOR*>(&n)) {
    QX_F(d, *p, typeofconduction); QX_F(d, *p, crosssection);
  } else if (auto* m = dynamic_cast<const CMeasurementObject*>(&n)) {
    QX_F(d, *m, type); QX_F(d, *m, testdate); QX_F(d, *m, tester); QX_F(d, *m, completed); QX_F(d, *m, passed);
    w.Section(d, std::string("placeholder = ") + (m->placeholder ? "true" : "false"));
    for (size_t i = 0; i < m->parameters.size(); ++i) {
      const CStr_PARAMETER& r = m->parameters[i];
      w.Section(d, "parameter " + std::to_string(i));
      QX_F(d + 1, r, selectionlist); QX_F(d + 1, r, description); QX_F(d + 1, r, value);
    }
    for (size_t i = 0; i < m->results.size(); ++i) {
      const CStr_RESULT& r = m->results[i];
      w.Section(d, "result " + std::to_string(i));
      QX_F(d + 1, r, variable); QX_F(d + 1, r, value); QX_F(d + 1, r, unit); QX_F(d + 1, r, lowerlimit);
      QX_F(d + 1, r, lowerlimitunit); QX_F(d + 1, r, upperlimit); QX_F(d + 1, r, upperlimitunit);
      QX_F(d + 1, r, lowertolerance); QX_F(d + 1, r, uppertolerance); QX_F(d + 1, r, setpoint);
      QX_F(d + 1, r, passed);
    }
    for (size_t i = 0; i < m->verifications.size(); ++i) {
      const CStr_VERIFICATION& r = m->verifications[i];
      w.Section(d, "verification " + std::to_string(i));
      QX_F(d + 1, r, variable); QX_F(d + 1, r, value); QX_F(d + 1, r, setpoint); QX_F(d + 1, r, passed);
    }
  }
}

// Prints the nodes in list order and then the guid index. Pointers differ from run to run, so a
// node is named by its position in the list.
void DumpDatabase(CDumpWriter& w, const CDatabaseObject& db) {
  w.Section(0, "database");
  QX_F(1, db.header, version); QX_F(1, db.header, level); QX_F(1, db.header, size);
  QX_F(1, db.header, language); QX_F(1, db.header, country);
  w.Section(1, "buildingCount = " + std::to_string(db.buildingCount));
  w.Section(1, "machineCount = " + std::to_string(db.machineCount));
  const CNodeVector& nodes = db.nodes;
  // A node held at nodes[3] gives "3", a null pointer gives "-". The search is linear and runs
  // once per node for its parent and once per entry of the guid index.
  auto index = [&](const CStr_DBBase* node) -> std::string {
    if (!node) return "-";
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i] == node) return std::to_string(i);
    return "?";  // not in the list
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    const CStr_DBBase* n = nodes[i];
    // A null entry keeps its position, so the numbers of the nodes after it still match the list.
    if (!n) {
      w.Section(1, "node " + std::to_string(i) + " null");
      continue;
    }
    w.Section(1, "node " + std::to_string(i) + " type " + std::to_string(n->GetType()) + " parent " +
                     index(n->GetParent()));
    QX_F(2, *n, id); QX_F(2, *n, txt); QX_F(2, *n, comment); QX_F(2, *n, dbno);
    // This loop gives the made guids their numbers in node order. It has to run before the guid
    // index below is printed; going through the index first would tie the numbers to that
    // container's order instead.
    w.Guid(2, n->guid);
    w.Section(2, "objectKind = " + std::to_string(n->GetObjectKind()));
    w.Section(2, std::string("missingParameters = ") + (n->missingParameters ? "true" : "false"));
    DumpNodeFields(w, *n);
  }
  // Sorted by the printed text: made guids are random, their placeholders are not.
  std::vector<std::string> byGuid;
  for (const auto& [guid, node] : db.nodesByGuid) byGuid.push_back(w.GuidText(AnsiString(guid)) + " -> " + index(node));
  // The order is that of text, not of numbers: guid 10 comes before guid 2, and document guids,
  // which print with a leading quote, come before both.
  std::sort(byGuid.begin(), byGuid.end());
  w.Section(1, "by guid");
  for (const std::string& line : byGuid) w.Section(2, line);
}

void Dump(std::ostream& out, const CCompleteXMLObject& doc) {
  CDumpWriter w(out);
  w.Section(0, "root");
  QX_F(1, doc.root, version); QX_F(1, doc.root, date); QX_F(1, doc.root, language); QX_F(1, doc.root, country);
  w.Section(0, "testdevice");
  const CStr_TESTDEVICE& t = doc.testDevice;
  QX_F(1, t, manufacturer); QX_F(1, t, type); QX_F(1, t, orderno); QX_F(1, t, serialno); QX_F(1, t, firmware);
  QX_F(1, t, hardware); QX_F(1, t, calibdate); QX_F(1, t, recalibdate); QX_F(1, t, adjustmentdate);
  QX_F(1, t, protocol); QX_F(1, t, xml);
  DumpConfiguration(w, doc.configuration);
  DumpSelectionLists(w, doc.selectionLists);
  DumpDatabase(w, doc.database);
}

#undef QX_F

// The temporary installation: the stand-in host, an add-in with the English texts and the
// default translation file in its data folder. A language container given is put where the
// tester's language file is read from (none given: there is none).
int Run(const std::string& file, const std::string* language) {
  // Declared first and so destroyed last, after the add-in and after the host, whose log and
  // database paths lie under its temporary folder.
  QxTest::InstallTree tree;
  const std::string ids = "AddIn_QUORVATIX_M_en.ids";
  tree.Write("Suite/AddIns/Data/IDS/" + ids, QxTest::ReadBytes(QxTest::SourceRoot() + "/data/ids/" + ids));
  const std::string translations = QX_DEFAULT_TRANSLATIONS;
  if (!translations.empty()) tree.Write("Suite/AddIns/Data/TranslationFile.tvr", QxTest::ReadBytes(translations));
  Tavero::HostOptions options;
  options.LogFolder = tree.tmp().file("log") + "/";
  options.DatabaseFile = tree.tmp().file("host.db");
  auto host = std::make_unique<Tavero::CHost>(options);
  host->Attach(&FUNDA, &FUNDA_RO, tree.root() + "/AddIns/quorvatix_m.so");
  auto addIn = std::make_unique<QxTest::CTestAWUAddIn>();
  host->Handshake();
  tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  if (language) {
    System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder());
    QxTest::WriteBytes(QxTest::Text(QUORV_M::GetTempLanguageFileName()), QxTest::ReadBytes(*language));
  }

  int result = -1;
  CCompleteXMLObject doc;
  // An import that throws a Sysutils exception yields 2 and no dump. An import that returns a
  // non-zero code is still dumped, with the code in the first line, and yields 1.
  try {
    CXml_Import import;
    result = import.Import(doc, UnicodeString(file.c_str()), false);
  } catch (const System::Sysutils::Exception& e) {
    std::cerr << "quorvm-dump: " << QxTest::Text(e.Message) << '\n';
    return 2;
  }
  // The dump is collected first and written in one piece, so an exception while it is being built
  // leaves none of it on standard output.
  std::ostringstream text;
  text << "import = " << result << '\n';
  Dump(text, doc);
  std::cout << text.str();
  return result == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Checking argc first keeps argv[2] from being read when it is missing. A file and --language
  // without a container make argc 3, which fits neither form and prints the usage.
  const bool withLanguage = argc == 4 && std::string(argv[2]) == "--language";
  if (argc != 2 && !withLanguage) {
    std::cerr << "usage: quorvm-dump <file> [--language <language container>]\n";
    return 2;
  }
  const std::string language = withLanguage ? argv[3] : "";
  // Has to come before QApplication, which picks its platform plugin when constructed. The last
  // argument 0 keeps a value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Copied before QApplication is built, because Qt removes the options it recognises from argv.
  const std::string file = argv[1];
  int rc;
  {
    QApplication app(argc, argv);
    Vcl::Forms::InitApplication();
    rc = Run(file, withLanguage ? &language : nullptr);
    Vcl::Forms::DoneApplication();
  }
  return rc;
}
