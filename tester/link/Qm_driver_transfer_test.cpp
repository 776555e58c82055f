#include <gtest/gtest.h>

#include <algorithm>

#include "tester/link/Qm_xfer_testfixture.h"

namespace {

using namespace QxTest;
using namespace QUORV_M;

const std::string kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX_M version=\"XML_VERSION\">\n"
    "\t<CUSTOMER id=\"1\" txt=\"Alpha\">\r\n<NOTE>two\twords\nhere</NOTE>\n</CUSTOMER>\n</QUORVATIX_M>\n";
// The document's pieces as the tester gets them, one line each.
const std::vector<std::string> kPieces = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<QUORVATIX_M version=\"2.1\">",
                                          "<CUSTOMER id=\"1\" txt=\"Alpha\">",     "<NOTE>",
                                          "two words here</NOTE>",                "</CUSTOMER>"};
const std::string kDefaultSequences =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUORVATIX version=\"2.1\">\n"
    "<SEQUENCES><SEQUENCE id=\"9\" txt=\"Default\"/></SEQUENCES></QUORVATIX>\n";

std::string Joined(const std::vector<std::string>& pieces) {
  std::string out;
  for (const auto& p : pieces) out += p;
  return out;
}

// From "<SEQUENCES>" to the end.
std::string Block(const std::string& xml) { return xml.substr(xml.find("<SEQUENCES>")); }
std::string TrimEnd(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

class TransferTest : public XferTest {
 protected:
  void TesterSequences(const std::string& xml) {
    ASSERT_TRUE(SaveTesterContainer(xml.c_str(), GetTempSequencesFileName()));
  }
};

TEST_F(TransferTest, WriteDatabaseOfTheFirstFamily) {
  struct Case {
    std::vector<std::string> options;
    bool result;
    std::vector<std::string> boxes;
    bool piecesSent;
  } cases[] = {
      {{}, true, {}, true},
      {{"--error", "XML:SET:DATABASE=402"},
       false,
       {"The tester does not accept the data. Please switch the tester to receiving data and try again.|48"},
       false},
      {{"--final-status", "3"},
       false,
       {"The tester did not confirm the data transfer. The data may not have been stored completely.|48"},
       true},
      // No answer after the last piece: 13 reads, then the warning.
      {{"--final-status", ""},
       false,
       {"The tester did not confirm the data transfer. The data may not have been stored completely.|48"},
       true},
  };
  InstallDefaultSequences(kDefaultSequences);
  TesterSequences(ReadBytes(TesterSim::Fixture("sequences.xml")));
  Settings(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "plain" : c.options[0] + " " + c.options[1]);
    ui.ClearLog();
    ASSERT_NO_FATAL_FAILURE(Detect(Q710(c.options)));
    AnsiString document(kDocument.c_str());
    EXPECT_EQ(driver->WriteDatabase(document, dialog.get()), c.result);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_FALSE(dialog->Visible());
    const std::string block = Block(ReadBytes(TesterSim::Fixture("sequences.xml")));
    // The caller's document keeps the merged block and its placeholder.
    EXPECT_EQ(Str(document), kDocument.substr(0, kDocument.find("</QUORVATIX_M>")) + "\n" + block);
    const std::vector<std::string> lines = ReceivedFrom("XML:SET:DATABASE");
    ASSERT_FALSE(lines.empty());
    if (c.piecesSent) {
      ASSERT_GE(lines.size(), kPieces.size() + 1);
      EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + long(kPieces.size())), kPieces);
      EXPECT_EQ(sim->WrittenDatabase(), Joined(kPieces) + TrimEnd(block));
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{"XML:SET:DATABASE"});
    }
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

// Which sequences block goes out with the first family's database.
TEST_F(TransferTest, SequencesBlockOfTheDatabaseWrite) {
  const std::string tester = ReadBytes(TesterSim::Fixture("sequences.xml"));
  const std::string empty = ReadBytes(TesterSim::Fixture("sequences_empty.xml"));
  struct Case {
    int mode;
    std::string testerFile;  // empty: none read from the tester
    std::string block;       // empty: none merged
  } cases[] = {
      {1, tester, Block(tester)},
      // The tester's block is empty: the default goes out.
      {1, empty, Block(kDefaultSequences)},
      {0, tester, Block(kDefaultSequences)},
      {2, tester, ""},
  };
  InstallDefaultSequences(kDefaultSequences);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Settings(c.mode, 0);
    TesterSequences(c.testerFile);
    ASSERT_NO_FATAL_FAILURE(Detect(Q710()));
    AnsiString document(kDocument.c_str());
    EXPECT_TRUE(driver->WriteDatabase(document, dialog.get()));
    if (c.block.empty()) {
      EXPECT_EQ(Str(document), kDocument);
      EXPECT_EQ(sim->WrittenDatabase(), Joined(kPieces) + "</QUORVATIX_M>");
    } else {
      EXPECT_EQ(sim->WrittenDatabase(), Joined(kPieces) + TrimEnd(c.block));
    }
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

// The second family: no sequences block, the write command of the XML set, the version
// filled in what is sent only.
TEST_F(TransferTest, WriteDatabaseOfTheSecondFamily) {
  InstallDefaultSequences(kDefaultSequences);
  TesterSequences(ReadBytes(TesterSim::Fixture("sequences.xml")));
  Settings(1);
  ASSERT_NO_FATAL_FAILURE(Detect({}));
  AnsiString document(kDocument.c_str());
  EXPECT_TRUE(driver->WriteDatabase(document, dialog.get()));
  EXPECT_EQ(Str(document), kDocument);
  std::vector<std::string> expected = {"DATABASE:SET:DATA"};
  expected.insert(expected.end(), kPieces.begin(), kPieces.end());
  expected.push_back("</QUORVATIX_M>");
  EXPECT_EQ(ReceivedFrom("DATABASE:SET:DATA"), expected);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TransferTest, WriteSequences) {
  const std::string tester = ReadBytes(TesterSim::Fixture("sequences.xml"));
  InstallDefaultSequences(kDefaultSequences);
  TesterSequences(tester);
  struct Case {
    std::vector<std::string> options;
    int mode;
    bool result;
  } cases[] = {
      {{}, 1, true},
      {{}, 2, false},
      // Only the second family takes its sequences alone.
      {Q710(), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Settings(c.mode, 0);
    ASSERT_NO_FATAL_FAILURE(Detect(c.options));
    EXPECT_EQ(driver->WriteSequences(dialog.get()), c.result);
    if (c.result) {
      // No final answer: the sim takes in the rest as it stops.
      sim->Stop();
      const size_t pieces = size_t(std::count(tester.begin(), tester.end(), '>'));
      EXPECT_EQ(ReceivedFrom("DATABASEXML:SET:SEQUENCES").size(), 1 + pieces);
      std::string expected;
      for (size_t at = 0, end; (end = tester.find('>', at)) != std::string::npos; at = end + 1) {
        std::string piece = tester.substr(at, end + 1 - at);
        while (!piece.empty() && piece.front() <= ' ') piece.erase(0, 1);
        expected += piece;
      }
      EXPECT_EQ(sim->WrittenSequences(), expected);
    } else {
      EXPECT_TRUE(ReceivedFrom("DATABASEXML:SET:SEQUENCES").empty());
    }
    EXPECT_TRUE(Boxes().empty());
    delete driver;
    driver = nullptr;
    sim.reset();
  }
}

}  // namespace
