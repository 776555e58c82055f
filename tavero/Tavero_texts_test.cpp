/*
 * Checks the text files that lie beside the built tavero program: both languages must hold the
 * same keys, and sample texts must come back in the language loaded last. The test works on the
 * global _g_IDS, so the order of its loads matters, and it unloads the repository at the end.
 */
#include "tavero/Tavero_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/textrepo/TextRepo.h"
#include "testsupport/TestTemp.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const System::UnicodeString& s) { return System::UTF8String(s).c_str(); }

// "section|key" of every text of the language's files.
std::set<std::string> KeysOf(const fs::path& folder) {
  std::set<std::string> keys;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::istringstream lines(QxTest::ReadBytes(entry.path().string()));
    std::string line, section;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == ';') continue;
      // "[ids_QH]" gives "ids_QH", which then applies to the keys below it until the next bracket
      // line.
      if (line[0] == '[') section = line.substr(1, line.find(']') - 1);
      else if (line.find('=') != std::string::npos) keys.insert(section + "|" + line.substr(0, line.find('=')));
    }
  }
  return keys;
}

// The repository the build puts beside the program.
TEST(TaveroTexts, BothLanguagesHoldTheHostTextsTheAddInAsksFor) {
  const std::string folder = (fs::path(QX_TAVERO_FILE).parent_path() / "Data" / "TextRepo").string();
  // Compares sections and keys, not texts, so a key added to one language alone fails here.
  EXPECT_EQ(KeysOf(folder + "/en"), KeysOf(folder + "/de"));
  const struct {
    const char16_t* section;
    const char16_t* key;
    const char* en;
    const char* de;
  } cases[] = {
      {u"ids_AWU", u"IDS_AboutThe", "About the", "\xC3\x9C" "ber das"},
      {u"ids_AWU", u"IDS_AutoDetection", "Automatic detection", "Automatische Erkennung"},
      {u"ids_QH", u"IDS_CANCEL", "Cancel", "Abbrechen"},
      {u"ids_BTL", u"IDS_ShellExecute_ERROR_FILE_NOT_FOUND", "The file was not found.", "Die Datei wurde nicht gefunden."},
      {u"ids_BTL", u"kIDS_StartOnce_MessageIfNotSingular", "The program is running already.",
       "Das Programm l\xC3\xA4uft bereits."},
  };
  // German must come last: the check after the failed load expects its text still in place.
  for (const char* language : {"en", "de"}) {
    ASSERT_TRUE(Tavero::LoadHostTexts(language, folder)) << language;
    // Ends the test here on null, as the lines below dereference the pointer.
    ASSERT_NE(_g_IDS, nullptr);
    for (const auto& c : cases) {
      EXPECT_TRUE(_g_IDS->HasKey(c.section, c.key)) << language;
      EXPECT_EQ(Text(_g_IDS->ValueS(c.section, c.key)), std::string(language[0] == 'e' ? c.en : c.de));
    }
  }
  // A language without files changes nothing.
  EXPECT_FALSE(Tavero::IsHostTextLanguage("fr"));
  EXPECT_FALSE(Tavero::LoadHostTexts("fr", folder));
  EXPECT_EQ(Text(_g_IDS->ValueS(u"ids_QH", u"IDS_CANCEL")), "Abbrechen");
  TVR_IDS::Unload();
}

}  // namespace
