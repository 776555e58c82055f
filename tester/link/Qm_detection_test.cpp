#include "tester/link/Qm_detection.h"

#include <gtest/gtest.h>

#include "tester/files/Qm_translations.h"
#include "tester/link/Qm_xfer_testfixture.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

std::string TrimEnd(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string Fixture(const std::string& name) { return ReadBytes(TesterSim::Fixture(name)); }

// A database of about 20 KB: a long answer for progress and cancel.
std::string BigDatabase() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"2.1\">\n<DATABASE>\n";
  for (int i = 0; i < 200; ++i)
    xml += "<CUSTOMER id=\"" + std::to_string(i) + "\" txt=\"Customer number " + std::to_string(i) +
           " with a rather long designation\"/>\n";
  return xml + "</DATABASE>\n</QUORVATIX_M>\n";
}

class DetectionTest : public XferTest {};

TEST_F(DetectionTest, ReadsDatabaseSequencesAndLanguageOfTheXmlSet) {
  ASSERT_NO_FATAL_FAILURE(Detect({}));
  EXPECT_TRUE(driver->IsXmlCommandSet());
  EXPECT_EQ(dialog->GetPosition(), dialog->GetMax());
  EXPECT_FALSE(dialog->Visible());

  UnicodeString text;
  EXPECT_TRUE(ReadTesterData(text, driver, dialog.get()));
  EXPECT_EQ(driver, nullptr);
  EXPECT_EQ(TrimEnd(Text(text)), TrimEnd(Fixture("database_q724.xml")));
  EXPECT_EQ(TrimEnd(Str(ReadTesterContainer(GetTempSequencesFileName()))), TrimEnd(Fixture("sequences.xml")));
  // The language container starts at the list element.
  const std::string language = Fixture("language.xml");
  EXPECT_EQ(TrimEnd(Str(ReadTesterContainer(GetTempLanguageFileName()))),
            TrimEnd(language.substr(language.find("<sl:LANGUAGES"))));
  EXPECT_EQ(ReceivedFrom("DATABASEXML:GET:DATA"),
            (std::vector<std::string>{"DATABASEXML:GET:DATA", "DATABASEXML:GET:SEQUENCES",
                                      "DATABASEXML:GET:TRANSLATIONFILE"}));
  EXPECT_TRUE(Boxes().empty());
}

// Letters beyond ASCII come from the tester as UTF-8: its bytes reach the containers as they
// were sent, and the language container still reads as the tester's translations.
TEST_F(DetectionTest, TesterLettersBeyondAsciiKeepTheirBytes) {
  const std::string language =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<sl:LANGUAGES xmlns:sl=\"urn:quorvatix:languages\" version=\"1.0\">\n<sl:MoFile Culture=\"de-DE\">\n"
      "<sl:TRANSLATIONS>\n<sl:Entry Key=\"RCD\">RCD-Pr\xC3\xBC" "fung</sl:Entry>\n"
      "<sl:Entry Key=\"ZLOOP\">Schleifenimpedanz gro\xC3\x9F</sl:Entry>\n"
      "<sl:Entry Key=\"COST\">Preis in \xE2\x82\xAC</sl:Entry>\n</sl:TRANSLATIONS>\n</sl:MoFile>\n</sl:LANGUAGES>\n";
  const std::string database =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"2.1\">\n<DATABASE>\n"
      "<CUSTOMER id=\"1\" txt=\"M\xC3\xBCller Stra\xC3\x9F" "e, 5 \xE2\x82\xAC, \xC5\x81\xC3\xB3" "d\xC5\xBA\"/>\n"
      "</DATABASE>\n</QUORVATIX_M>\n";
  tree.Write("tester/language.xml", language);
  tree.Write("tester/database.xml", database);
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain set" : "XML set");
    DeleteFile(GetTempLanguageFileName());
    std::vector<std::string> options = {"--database", tree.tmp().file("tester/database.xml"), "--language",
                                        tree.tmp().file("tester/language.xml")};
    if (plain) options = Q710(options);
    ASSERT_NO_FATAL_FAILURE(Detect(options));
    UnicodeString text;
    ASSERT_TRUE(ReadTesterData(text, driver, dialog.get()));
    // Stored as the import stores it.
    ASSERT_TRUE(SaveTesterContainer(AnsiString(text), GetTempExchangeFileName(true)));
    EXPECT_EQ(TrimEnd(Str(ReadTesterContainer(GetTempExchangeFileName(true)))), TrimEnd(database));
    if (plain) continue;
    EXPECT_EQ(TrimEnd(Str(ReadTesterContainer(GetTempLanguageFileName()))),
              TrimEnd(language.substr(language.find("<sl:LANGUAGES"))));
    const CTranslationMap translations = LoadTesterTranslations(nullptr);
    ASSERT_EQ(translations.size(), 3u);
    EXPECT_EQ(Text(translations.at(u"RCD")), "RCD-Pr\xC3\xBC" "fung");
    EXPECT_EQ(Text(translations.at(u"ZLOOP")), "Schleifenimpedanz gro\xC3\x9F");
    EXPECT_EQ(Text(translations.at(u"COST")), "Preis in \xE2\x82\xAC");
  }
}

TEST_F(DetectionTest, PlainSetReadsNoLanguageFile) {
  ASSERT_NO_FATAL_FAILURE(Detect(Q710()));
  EXPECT_FALSE(driver->IsXmlCommandSet());
  UnicodeString text;
  EXPECT_TRUE(ReadTesterData(text, driver, dialog.get()));
  EXPECT_EQ(driver, nullptr);
  // Status line and the closing zero are gone.
  EXPECT_EQ(TrimEnd(Text(text)), TrimEnd(Fixture("database_q710.xml")));
  EXPECT_EQ(ReceivedFrom("XML:GET:ALL"), (std::vector<std::string>{"XML:GET:ALL", "XML:GET:SEQUENCES"}));
}

// The plain set frames the database with a status line and a closing status.
TEST_F(DetectionTest, PlainSetStatusLines) {
  const std::string db = TrimEnd(Fixture("database_q710.xml"));
  struct Case {
    const char* status;
    const char* closing;
    bool result;
    std::string text;
  } cases[] = {
      // A failed status still hands the rest back; the sequences are not read.
      {"3", "0", false, db},
      // Without a status line the declaration is the first line and stays.
      {"", "0", true, db},
      {"0", "", true, db},
      {"0", "10", true, db + "\n10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.closing);
    ASSERT_NO_FATAL_FAILURE(Detect(Q710({"--read-status", c.status, "--read-final", c.closing})));
    UnicodeString text;
    EXPECT_EQ(ReadTesterData(text, driver, dialog.get()), c.result);
    EXPECT_EQ(driver, nullptr);
    EXPECT_EQ(TrimEnd(Text(text)), c.text);
    EXPECT_EQ(ReceivedFrom("XML:GET:SEQUENCES").empty(), !c.result);
  }
}

// A failed language file read fails the whole read, although the database came.
TEST_F(DetectionTest, FailedLanguageFileFailsTheRead) {
  ASSERT_NO_FATAL_FAILURE(Detect({"--error", "DATABASEXML:GET:TRANSLATIONFILE=200"}));
  UnicodeString text;
  EXPECT_FALSE(ReadTesterData(text, driver, dialog.get()));
  EXPECT_EQ(driver, nullptr);
  EXPECT_EQ(Text(text), TrimEnd(Fixture("database_q724.xml")));
  EXPECT_FALSE(FileExists(GetTempLanguageFileName()));
}

// The zero the tester closes a read with goes only when it follows the root's closing ">".
TEST_F(DetectionTest, ClosingZeroOfAReadAnswer) {
  struct Case {
    const char* served;
    const char* read;
  } cases[] = {
      {"<QUORVATIX_M><A/></QUORVATIX_M>", "<QUORVATIX_M><A/></QUORVATIX_M>"},
      {"<QUORVATIX_M><A/></QUORVATIX_M>0", "<QUORVATIX_M><A/></QUORVATIX_M>"},
      {"<QUORVATIX_M><A/></QUORVATIX_M>\n\n0", "<QUORVATIX_M><A/></QUORVATIX_M>\n\n"},
      {"<QUORVATIX_M><A/></QUORVATIX_M><V>10", "<QUORVATIX_M><A/></QUORVATIX_M><V>10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.served);
    TempDir dir;
    WriteBytes(dir.file("db.xml"), c.served);
    ASSERT_NO_FATAL_FAILURE(Detect({"--database", dir.file("db.xml")}));
    UnicodeString text;
    EXPECT_TRUE(driver->ReadDatabase(text, nullptr));
    EXPECT_EQ(Text(text), c.read);
    delete driver;
    driver = nullptr;
  }
}

TEST_F(DetectionTest, ProgressEveryTwoHundredFiftyBytes) {
  TempDir dir;
  const std::string db = BigDatabase();
  WriteBytes(dir.file("db.xml"), db);
  ASSERT_NO_FATAL_FAILURE(Detect({"--database", dir.file("db.xml")}));
  dialog->PrepareReadTester(1000);
  dialog->Start();
  driver->SetProgress(true, dialog.get());
  AnsiString reply;
  ASSERT_TRUE(driver->SendCommand("DATABASEXML:GET:DATA", reply, 1, false, true));
  // The whole answer is the reply wrapper around the file.
  const int received = int(db.size() + std::string("<reply><ERROR>0</ERROR><DATA><![CDATA[]]></DATA></reply>\n").size());
  EXPECT_NEAR(dialog->GetPosition(), received / 250, 1);
}

// The cancel also fails the abort when the rest of the answer still steps the dialog.
TEST_F(DetectionTest, CancelDuringTheReadSendsAbort) {
  TempDir dir;
  WriteBytes(dir.file("db.xml"), BigDatabase());
  struct Case {
    std::vector<std::string> options;
    std::string command;
  } cases[] = {
      {{"--set", "plain", "--orderno", "Q710M"}, "XML:GET:ALL"},
      {{}, "DATABASEXML:GET:DATA"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.command);
    ui.ClearLog();
    c.options.insert(c.options.end(), {"--database", dir.file("db.xml")});
    ASSERT_NO_FATAL_FAILURE(Detect(c.options));
    // The 10th turn of the message loop while the read runs: the user presses Cancel.
    const int handler = ui.OnProcessMessages(u"DLG_PROGRESSBAR", 10, [](Vcl::Forms::TCustomForm* form) {
      Vcl::UiDriver::Click(static_cast<TDLG_PROGRESSBAR*>(form)->fBtn_Cancel);
    });
    UnicodeString text;
    EXPECT_FALSE(ReadTesterData(text, driver, dialog.get()));
    ui.Remove(handler);
    EXPECT_EQ(driver, nullptr);
    EXPECT_FALSE(dialog->Visible());
    // The first abort may read the rest of the answer only and go again.
    const std::vector<std::string> sent = ReceivedFrom(c.command);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.end()), std::vector<std::string>(sent.size() - 1, "XML:ABORT"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
  }
}

// The tester goes away in the middle of the database: the read fails, the driver goes.
TEST_F(DetectionTest, UnpluggedDuringTheRead) {
  TempDir dir;
  WriteBytes(dir.file("db.xml"), BigDatabase());
  ASSERT_NO_FATAL_FAILURE(Detect({"--database", dir.file("db.xml"), "--close-after", "3000"}));
  UnicodeString text;
  EXPECT_FALSE(ReadTesterData(text, driver, dialog.get()));
  EXPECT_EQ(driver, nullptr);
  // The sim ends once it closed the line (under the sanitizers its exit takes a while).
  EXPECT_TRUE(sim->WaitExited());
}

TEST_F(DetectionTest, NotFoundAndPortErrors) {
  const std::string portError = "Serial port error: ";
  struct Case {
    bool start;
    std::vector<std::string> options;
    std::string box;
  } cases[] = {
      // Nothing answers on COM7.
      {true, {"--silent-after", "0"}, "No tester was found. Please check that the tester is switched on and connected to the PC.|48"},
      // COM7 is not mapped: the configured port does not exist.
      {false, {}, portError + "The port does not exist.|16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    ui.ClearLog();
    if (c.start) StartSim(c.options);
    EXPECT_FALSE(DetectTester(driver, dialog.get(), false, false));
    EXPECT_EQ(driver, nullptr);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    sim.reset();
  }
}

// The user declines an unlisted model: the driver stays for the caller, its port closed.
TEST_F(DetectionTest, DeclinedModelKeepsTheDriver) {
  StartSim({"--orderno", "Q724Z"});
  ui.Push(Vcl::kIDNO);
  EXPECT_FALSE(DetectTester(driver, dialog.get(), false, false));
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->GetPort(), nullptr);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(ui.Pending(), 0u);
}

TEST_F(DetectionTest, ReadWithoutDriver) {
  UnicodeString text;
  EXPECT_FALSE(ReadTesterData(text, driver, dialog.get()));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"There is no connection to the tester.|16"});
}

// The profile is sent after a search when asked, but not to the second family.
TEST_F(DetectionTest, Profile) {
  struct Case {
    std::vector<std::string> options;
    bool sent;
  } cases[] = {{Q710(), true}, {{}, false}};
  for (const Case& c : cases) {
    StartSim(c.options);
    ASSERT_TRUE(DetectTester(driver, dialog.get(), true, false));
    EXPECT_EQ(ReceivedFrom("SYS:SET:PROFILE"), c.sent ? std::vector<std::string>{"SYS:SET:PROFILE 3"}
                                                      : std::vector<std::string>{});
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

}  // namespace
