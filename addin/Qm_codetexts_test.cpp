/*
 * Checks how measuring codes and node types become texts, and which texts the value sets accept.
 * One fixture pairs a generated German file, whose texts spell out their own ids, with the shipped
 * English file, so a result shows which id and which language it came from. The other fixture
 * loads the shipped files and lets the database's country choose the language. Both name a host
 * database file before a text is asked for. The duplicate-id and value-set checks are plain tests
 * without a fixture.
 */
#include "addin/Qm_codetexts.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/awu/Awu_testaddin.h"
#include "host/records/Qhro_database.h"
#include "tavero/Host_database.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

// The shipped texts in the user's language; the database's language (German for a new host
// database) gets a file naming each measuring text by its id ("T700020017").
class CodeTexts : public AwuTest {
 protected:
  // The user's language is English while the host database is German, so a text like T700020017
  // proves that the database's language was used, and a readable English name that the user's was.
  void SetUp() override {
    AwuTest::SetUp();
    host->Options().DatabaseFile = tree.tmp().file("host.db");
    std::string en = "AddIn_QUORVATIX_M_en.ids";
    tree.Write("Suite/AddIns/Data/IDS/" + en, ReadBytes(SourceRoot() + "/data/ids/" + en));
    std::string de = "[IDS]\r\n";
    // The range ends at 700020209, the highest id expected below (code 1000021); a higher id would
    // find no text in this file.
    for (int id = 700020001; id <= 700020209; ++id) de += std::to_string(id) + "=T" + std::to_string(id) + "\r\n";
    tree.Write("Suite/AddIns/Data/IDS/AddIn_QUORVATIX_M_de.ids", de);
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  // Appended, not "T" + temporary: g++ 12 warns falsely on that at -O3.
  static std::string TextOf(int id) {
    // Id 0 stands for no text and gives an empty string, the same result MeasuringCodeText must
    // return for such a code.
    std::string text;
    if (id) text.append("T").append(std::to_string(id));
    return text;
  }
};

TEST_F(CodeTexts, MeasuringCodesMapToTheirTextIds) {
  // Many cases sit at the edge of a run of codes: 30002 has an id and 30003 none, 1000021 has one
  // and 1000022 none. Ids do not follow the codes by a fixed offset: 70000 and 70001 end in 17 and
  // 16, in reverse order, and 70002 jumps to 32.
  struct {
    int code;
    int id;
  } cases[] = {
      {30000, 700020001},     {30002, 700020003},   {30003, 0},           {50003, 0},
      {50004, 0},             {50005, 700020007},   {60005, 700020015},   {70000, 700020017},
      {70001, 700020016},     {70002, 700020032},   {70003, 700020047},   {70006, 700020050},
      {70100, 700020018},     {70113, 700020031},   {70114, 0},           {70213, 700020046},
      {81005, 0},             {81006, 700020059},   {100150, 700020089},  {130000, 700020070},
      {130003, 700020073},    {1000017, 700020116}, {1000018, 700020206}, {1000021, 700020209},
      {1000022, 0},           {9000000, 700020117}, {9000001, 0},         {9000004, 700020119},
      {9000012, 700020122},   {0, 0},               {-30000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeasuringCodeTextId(c.code), c.id) << c.code;
    EXPECT_EQ(Text(MeasuringCodeText(c.code)), TextOf(c.id)) << c.code;
  }
  // 126 codes with a text each, no two sharing an id.
  std::set<int> ids;
  // The counter takes every code with an id while the set drops repeats, so equal totals prove
  // that no id serves two codes. Both ends of each range are scanned; a code outside the three
  // ranges would go unnoticed.
  int codes = 0;
  for (auto [from, to] : {std::pair{0, 200000}, std::pair{1000000, 1000100}, std::pair{9000000, 9000100}})
    for (int code = from; code <= to; ++code)
      if (int id = MeasuringCodeTextId(code)) {
        ++codes;
        ids.insert(id);
      }
  EXPECT_EQ(codes, 126);
  EXPECT_EQ(int(ids.size()), 126);
}

TEST_F(CodeTexts, OtherCodesFallBackToTheHostsStandardMeasurings) {
  EXPECT_EQ(Text(GetMeasuringText(10001)), "");  // no record either
  QHRO::AwCDatabase db(0);
  ASSERT_TRUE(db.ExecSQL(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_CUSTOM, F_VALUE_TYPE) "
                         u"VALUES (10001, 'Loop impedance', 0, 3)",
                         true));
  // 70000 has a text of its own, so this record must stay without effect; it shows that the host's
  // designation is a fallback only.
  ASSERT_TRUE(db.ExecSQL(u"INSERT INTO LU_EI_STD_MEASURING (K_ID, F_DSGN, F_CUSTOM, F_VALUE_TYPE) "
                         u"VALUES (70000, 'host name', 0, 3)",
                         true));
  EXPECT_EQ(Text(GetMeasuringText(10001)), "Loop impedance");
  EXPECT_EQ(Text(GetMeasuringText(70000)), "T700020017");  // an own text wins
  EXPECT_EQ(Text(GetMeasuringText(10002)), "");
}

// The shipped text files; the host database's country picks their language.
class ShippedCodeTexts : public AwuTest {
 protected:
  void SetUp() override {
    AwuTest::SetUp();
    host->Options().DatabaseFile = tree.tmp().file("host.db");
    for (const char* lang : {"de", "en", "en_GB"}) {
      std::string name = std::string("AddIn_QUORVATIX_M_") + lang + ".ids";
      tree.Write("Suite/AddIns/Data/IDS/" + name, ReadBytes(SourceRoot() + "/data/ids/" + name));
    }
    // The user's language stays English in both tests, so German wordings can only follow from the
    // database's country code.
    tree.Write("Suite/UserData/Ini/Language.ini", "[MAIN]\r\nLanguage=en\r\n");
  }
  struct Wording {
    int code;
    const char* text;
  };
  // Every code with a text id has a wording of its own; the examples read as given.
  static void ExpectWordings(const std::vector<Wording>& examples) {
    for (const Wording& w : examples) EXPECT_EQ(Text(MeasuringCodeText(w.code)), w.text) << w.code;
    // Inserting a text that is already present fails, which exposes two codes with the same
    // wording. The checks do not stop the scan, so one run reports every faulty code.
    std::set<std::string> texts;
    int codes = 0;
    for (auto [from, to] : {std::pair{0, 200000}, std::pair{1000000, 1000100}, std::pair{9000000, 9000100}})
      for (int code = from; code <= to; ++code) {
        if (!MeasuringCodeTextId(code)) continue;
        ++codes;
        const std::string text = Text(MeasuringCodeText(code));
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_TRUE(texts.insert(text).second) << code << " shares its text: " << text;
      }
    EXPECT_EQ(codes, 126);
    EXPECT_EQ(Text(MeasuringCodeText(30003)), "");
  }
};

TEST_F(ShippedCodeTexts, AGermanDatabaseNamesEveryCodeInGerman) {
  Tavero::CurrentDatabase().SetCountryCode(276);
  // The expected texts are UTF-8 bytes. Where an f follows \xBC the literal is split, because f is
  // a hex digit and would otherwise be read as part of the escape.
  ExpectWordings({{30000, "Niederohmigkeit des Schutzleiters R LO"},
                  {50000, "Schleifenimpedanz Z L-PE"},
                  {60003, "Netzimpedanz Z L1-N"},
                  {70107, "Isolationswiderstand L-PE"},
                  {70102, "Isolationswiderstand L1-L2"},
                  {70206, "Pr\xC3\xBC" "fspannung der Isolationsmessung L-N"},
                  {81000, "Ausl\xC3\xB6" "sezeit der RCD bei 1 \xC3\x97 Bemessungsdifferenzstrom"},
                  {82003, "Ber\xC3\xBChrungsspannung bei Bemessungsdifferenzstrom"},
                  {90000, "Erdungswiderstand RE"},
                  {100101, "Spannung L-PE"},
                  {121000, "Spannungsfall"},
                  {1000004, "Fehlerstrom"},
                  {1000021, "Isolationspr\xC3\xBC" "fspannung UISO"}});
}

TEST_F(ShippedCodeTexts, ABritishDatabaseNamesEveryCodeInEnglish) {
  Tavero::CurrentDatabase().SetCountryCode(826);
  ExpectWordings({{30000, "Continuity of the protective conductor R LO"},
                  {50000, "Loop impedance Z L-PE"},
                  {50001, "Prospective fault current Ik L-PE"},
                  {60000, "Line impedance Z L-N"},
                  {70107, "Insulation resistance L-PE"},
                  {70113, "Insulation resistance L3-N"},
                  {70003, "Insulation impedance of floors and walls Z ST"},
                  {81000, "RCD trip time at 1 \xC3\x97 rated residual current"},
                  {81002, "RCD trip time at 0.5 \xC3\x97 rated residual current"},
                  {82002, "RCD trip current"},
                  {90004, "Earth voltage UE"},
                  {100104, "Voltage L1-L3"},
                  {1000009, "Insulation resistance L+N-PE"},
                  {9000003, "Machine: insulation resistance"}});
}

// A second definition of an id would never be read (the first one wins).
TEST(ShippedTextFiles, NoIdIsDefinedTwice) {
  for (const char* lang : {"de", "en", "en_GB"}) {
    std::istringstream lines(ReadBytes(SourceRoot() + "/data/ids/AddIn_QUORVATIX_M_" + lang + ".ids"));
    // The set is new for each file: an id may recur across languages but not within one file, even
    // under another section.
    std::set<std::string> ids;
    std::string line;
    while (std::getline(lines, line)) {
      // With CRLF line ends getline leaves the \r in place, so a blank line is not empty here; it
      // is still skipped because it has no equals sign.
      if (line.empty() || line[0] == ';' || line[0] == '[' || line.find('=') == std::string::npos) continue;
      EXPECT_TRUE(ids.insert(line.substr(0, line.find('='))).second) << lang << ": " << line;
    }
  }
}

TEST_F(CodeTexts, NodeTypeNames) {
  // The names come from the shipped English file, the user's language, and not from the generated
  // German one. Type 8 is a gap between named types, and 0xFFFFFFFF, the value -1 takes as
  // unsigned, must give an empty name too.
  struct {
    unsigned type;
    const char* name;
  } cases[] = {{0, ""},          {1, "Customer"},  {2, "Building"}, {3, "Distribution cabinet"},
               {6, "Measurement object"}, {8, ""}, {14, "Insulation monitoring device"},
               {15, "Measuring point"},   {16, ""}, {0xFFFFFFFFu, ""}};
  for (const auto& c : cases) EXPECT_EQ(Text(NodeTypeText(c.type)), c.name) << c.type;
}

TEST(ValueSets, MembershipIsExactPerSet) {
  // Near misses matter most here: "b+" differs in case, "16 A" and "A " in a space, and the empty
  // text belongs to no set. "RCMB" is a kind while "RCMB (6mA)" is a type, so the sets must not be
  // merged or matched by prefix.
  struct {
    const char16_t* text;
    bool q724, q710, rcdType, rcdKind, rated;
  } cases[] = {
      {u"A", true, true, true, false, false},        {u"B/L", false, true, false, false, false},
      {u"L", true, false, false, false, false},      {u"G", true, false, false, false, false},
      {u"C/G", false, true, false, false, false},    {u"gL/gG <5s", true, true, false, false, false},
      {u"PKZM 6", true, false, false, false, false}, {u"B+", false, false, true, false, false},
      {u"b+", false, false, false, false, false},    {u"RCD", false, false, false, true, false},
      {u"RCMB", false, false, false, true, false},   {u"RCMB (6mA)", false, false, true, false, false},
      {u"16A", false, false, false, false, true},    {u"16 A", false, false, false, false, false},
      {u"125A", false, false, false, false, true},   {u"", false, false, false, false, false},
      {u"A ", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    UnicodeString text = c.text;
    EXPECT_EQ(IsQ724Characteristic(text), c.q724) << Text(text);
    EXPECT_EQ(IsQ710Characteristic(text), c.q710) << Text(text);
    EXPECT_EQ(IsKnownRcdType(text), c.rcdType) << Text(text);
    EXPECT_EQ(IsKnownRcdKind(text), c.rcdKind) << Text(text);
    EXPECT_EQ(IsKnownRatedCurrent(text), c.rated) << Text(text);
  }
}

}  // namespace
