#include "tester/files/Qm_translations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tester/files/Qm_testerfiles.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace {

using QUORV_M::CTranslationMap;
using System::AnsiString;
using System::UnicodeString;

// The engine parses through a file in the add-in's temporary folder (made by the read
// workflow): keep it in a tree of its own.
class TesterTranslations : public ::testing::Test {
 protected:
  void SetUp() override { System::Sysutils::ForceDirectories(QUORV_M::GetTesterTempFolder()); }
  static CTranslationMap Parse(const std::string& xml) { return QUORV_M::ParseTesterTranslations(AnsiString(xml), nullptr); }
  // "key=text|" per entry, readable in a failure.
  static std::string Show(const CTranslationMap& map) {
    std::string s;
    for (const auto& [key, text] : map) s.append(key.ToUtf8()).append("=").append(text.ToUtf8()).append("|");
    return s;
  }
  QxTest::InstallTree tree;
};

TEST_F(TesterTranslations, TakesTheGermanFileWhereverItStands) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<sl:LANGUAGES xmlns:sl=\"urn:l\">"
      "<sl:MoFile Culture=\"en-GB\"><sl:TRANSLATIONS>"
      "<sl:Entry Key=\"RISO\">Insulation resistance</sl:Entry><sl:Entry Key=\"EN\">only English</sl:Entry>"
      "</sl:TRANSLATIONS></sl:MoFile>"
      "<sl:MoFile Culture=\"de\"><sl:TRANSLATIONS><sl:Entry Key=\"DE\">no culture match</sl:Entry>"
      "</sl:TRANSLATIONS></sl:MoFile>"
      "<sl:MoFile Culture=\"de-DE\"><sl:TRANSLATIONS>"
      "<sl:Entry Key=\"RISO\">Isolation</sl:Entry>"
      "<sl:Entry>no key</sl:Entry><sl:Entry Key=\"\">empty key</sl:Entry>"
      "<sl:Entry Key=\"RCD\">Fehlerstrom</sl:Entry>"
      "<sl:Entry Key=\"RISO\">Isolationswiderstand</sl:Entry>"
      "<sl:Entry Key=\"FUNC\">Funktionspr\xc3\xbc\x66ung</sl:Entry>"
      "<sl:Entry Key=\"EMPTY\"/>"
      "<sl:Group Key=\"OUTER\">outer<sl:Entry Key=\"INNER\">nested</sl:Entry></sl:Group>"
      "</sl:TRANSLATIONS><sl:Other Key=\"SIBLING\">not an entry</sl:Other></sl:MoFile>"
      "</sl:LANGUAGES>";
  const CTranslationMap expected = {{u"RISO", u"Isolationswiderstand"},
                                    {u"RCD", u"Fehlerstrom"},
                                    {u"FUNC", u"Funktionspr\u00fcfung"},
                                    {u"EMPTY", u""},
                                    {u"OUTER", u"outer"}};
  EXPECT_EQ(Show(Parse(xml)), Show(expected));
}

TEST_F(TesterTranslations, EdgesOfTheDocument) {
  struct Case {
    const char* what;
    std::string xml;
    CTranslationMap expected;
  };
  const Case cases[] = {
      {"not XML", "<sl:LANGUAGES><sl:MoFile", {}},
      {"empty text", "", {}},
      {"no German file", "<sl:LANGUAGES><sl:MoFile Culture=\"en-GB\"><sl:TRANSLATIONS><e Key=\"K\">t</e>"
                         "</sl:TRANSLATIONS></sl:MoFile></sl:LANGUAGES>", {}},
      {"culture compared exactly", "<L><sl:MoFile Culture=\"DE-de\"><sl:TRANSLATIONS><e Key=\"K\">t</e>"
                                   "</sl:TRANSLATIONS></sl:MoFile></L>", {}},
      // Before a German file both guids are empty: the root is tested as an entry and a
      // translations element at the root level is taken.
      {"translations as the root", "<sl:TRANSLATIONS Key=\"ROOT\">r<e Key=\"K\">t</e></sl:TRANSLATIONS>",
       {{u"K", u"t"}}},
      {"root with a key", "<L Key=\"ROOT\">r<sl:TRANSLATIONS><e Key=\"K\">t</e></sl:TRANSLATIONS></L>",
       {{u"ROOT", u"r"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Show(Parse(c.xml)), Show(c.expected));
  }
}

TEST_F(TesterTranslations, LanguageContainerInTheTemporaryFolder) {
  const UnicodeString container = QUORV_M::GetTempLanguageFileName();
  EXPECT_TRUE(QUORV_M::LoadTesterTranslations(nullptr).empty()) << "missing";
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(), container));
  EXPECT_TRUE(QUORV_M::LoadTesterTranslations(nullptr).empty()) << "empty";
  QxTest::WriteBytes(container.ToUtf8(), "not a container");
  EXPECT_TRUE(QUORV_M::LoadTesterTranslations(nullptr).empty()) << "damaged";
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(
      AnsiString("<sl:LANGUAGES><sl:MoFile Culture=\"de-DE\"><sl:TRANSLATIONS><e Key=\"A\">1</e><e Key=\"A\">2</e>"
                 "</sl:TRANSLATIONS></sl:MoFile></sl:LANGUAGES>"),
      container));
  EXPECT_EQ(QUORV_M::LoadTesterTranslations(nullptr), (CTranslationMap{{u"A", u"2"}}));
}

TEST_F(TesterTranslations, ShippedLanguageFileReadsBackFromItsContainer) {
  const std::string source = QxTest::ReadBytes(QxTest::SourceRoot() + "/data/TranslationFile.xml");
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(QUORV_M::ReadTesterContainer(UnicodeString(System::UTF8String(std::string_view(QX_DEFAULT_TRANSLATIONS))))
                .str(),
            source);
  std::filesystem::copy_file(QX_DEFAULT_TRANSLATIONS, QUORV_M::GetTempLanguageFileName().ToUtf8(),
                             std::filesystem::copy_options::overwrite_existing);
  const CTranslationMap map = QUORV_M::LoadTesterTranslations(nullptr);
  EXPECT_EQ(map.size(), 10u);
  EXPECT_EQ(map.at(u"RISO"), u"Isolationswiderstand");
  EXPECT_EQ(map.at(u"FUNCTION"), u"Funktionspr\u00fcfung");
  EXPECT_EQ(Show(map), Show(Parse(source)));
}

}  // namespace
