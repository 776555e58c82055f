/*
 * Tests the protocol without a pty or a child process: lines go straight into OnLine and the
 * returned bytes are compared. SimOptions runs a table of command-line options with the exchange
 * each should lead to, and SimFiles adds served and written files in a temporary directory. In
 * both, the lines of an exchange go to one Protocol in order, so earlier lines set the state that
 * later ones rely on. The last test checks the arithmetic of the Pacer, which spaces bytes out at
 * a baud rate.
 */
#include "tools/tester-sim/Sim_protocol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/rtl/Rtl_clock.h"
#include "testsupport/TestTemp.h"
#include "tools/tester-sim/Sim_link.h"

namespace {

using Sim::Options;
using Sim::Protocol;
using Exchange = std::vector<std::pair<std::string, std::string>>;  // line sent, answer expected

// Spelled out here instead of calling Protocol::XmlReply, so a change to the reply's form makes
// these tests fail. It does not split "]]>", so data holding that needs its expected text written
// by hand.
std::string Reply(const std::string& data) { return "<reply><ERROR>0</ERROR><DATA><![CDATA[" + data + "]]></DATA></reply>\n"; }

Options WithArgs(const std::vector<std::string>& args) { return Sim::ParseOptions(args); }

// Order matters, since counted faults, the list and an open transfer carry over from line to line.
// A mismatch is reported with its line and the rest still runs, so one lost step can bring several
// failures. dropPending is not looked at here.
void Expect(Protocol& p, const Exchange& exchange) {
  for (const auto& [line, answer] : exchange) EXPECT_EQ(p.OnLine(line).out, answer) << line;
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  Exchange exchange;
};

// googletest finds this by the argument's type, so it must stay in the namespace of OptionCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// The table's tests run under "Table/SimOptions", so the plain TEST of the same suite name further
// down does not clash with them.
class SimOptions : public testing::TestWithParam<OptionCase> {};

// Each case gets its own Protocol, so fault counts, answer counts and lists do not leak from one
// row to the next.
TEST_P(SimOptions, AnswersAsConfigured) {
  Protocol p(WithArgs(GetParam().args));
  Expect(p, GetParam().exchange);
}

// Rows with counts depend on the number of lines. "IDN:GET:TYPE=402*2" fails two requests and lets
// the third through. With silent-after 2 the skipped line is not counted, the next two answers
// are, and from then on even the abort gets nothing. In ListFromOptions two items and a maximum of
// 3 leave room for one add; the next is refused and the count stays 3. A line with "\r" at its end
// is another word and so unknown, because nothing is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, SimOptions,
    testing::Values(
        OptionCase{"XmlSetIdentity",
                   {"--orderno", "q724a", "--serial", "77", "--firmware", "3.0", "--xml-version", "2.4"},
                   {{"IDNXML:GET:ORDERNO", Reply("q724a")},
                    {"IDNXML:GET:TYPE", Reply("QUORVATIX M")},
                    {"IDNXML:GET:MANUFACTURER", Reply("BRANDEL KOLTRIVAN")},
                    {"IDNXML:GET:SERIALNO", Reply("77")},
                    {"IDNXML:GET:FIRMWARE", Reply("3.0")},
                    {"IDN:GET:XML", "0;2.4\n"},
                    {"DATABASEXML:GET:TRANSLATIONFILE:VERSION", Reply("1.0")},
                    {"IDN:GET:ORDERNO", "0;q724a\n"}}},
        OptionCase{"PlainSetOnly",
                   {"--set", "plain", "--orderno", "Q710M", "--type", ""},
                   {{"IDNXML:GET:ORDERNO", "200\n"},
                    {"IDN:GET:ORDERNO", "0;Q710M\n"},
                    {"IDN:GET:TYPE", "0;\n"},
                    {"DATABASEXML:GET:DATA", "200\n"},
                    {"DATABASE:SET:DATA", "200\n"},
                    {"IDN:GET:XML", "0;2.1\n"}}},
        OptionCase{"UnknownAndMalformed",
                   {},
                   {{"IDN:GET:COLOUR", "200\n"},
                    {"IDN:GET:ORDERNO 1", "200\n"},
                    {"idn:get:orderno", "200\n"},
                    {"IDN:GET:ORDERNO\r", "200\n"},
                    {"SYS:SET:PROFILE 3", "0\n"},
                    {"SYS:SET:PROFILE", "200\n"},
                    {"", "200\n"}}},
        OptionCase{"ErrorAlwaysAndCounted",
                   {"--error", "IDN:GET:XML=200", "--error", "IDN:GET:TYPE=402*2"},
                   {{"IDN:GET:XML", "200\n"},
                    {"IDN:GET:XML", "200\n"},
                    {"IDN:GET:TYPE", "402\n"},
                    {"IDN:GET:TYPE", "402\n"},
                    {"IDN:GET:TYPE", "0;QUORVATIX M\n"}}},
        OptionCase{"ErrorOnCommandWithArguments",
                   {"--error", "SLL:ITEMS:ADD=200"},
                   {{"SLL:ITEMS:ADD 24 7 Name", "200\n"}, {"SLL:ITEMS:COUNT 24", "0;0\n"}}},
        OptionCase{"SkipOnce",
                   {"--skip", "IDN:GET:XML*1", "--skip", "XML:ABORT*1"},
                   {{"IDN:GET:XML", ""}, {"IDN:GET:XML", "0;2.1\n"}, {"XML:ABORT", ""}, {"XML:ABORT", "0\n"}}},
        OptionCase{"Garble",
                   {"--garble", "IDNXML:GET:ORDERNO", "--garble", "IDN:GET:ORDERNO"},
                   {{"IDNXML:GET:ORDERNO", "<reply><ERROR>0</EROR><DATA><![CDATA[Q724A]]></DATA></reply>\n"},
                    {"IDN:GET:ORDERNO", "?;Q724A\n"}}},
        OptionCase{"SilentAfterTwoAnswers",
                   {"--silent-after", "2", "--skip", "IDN:GET:TYPE"},
                   {{"IDN:GET:TYPE", ""},  // a skip is no answer and does not count
                    {"IDN:GET:ORDERNO", "0;Q724A\n"},
                    {"IDN:GET:XML", "0;2.1\n"},
                    {"IDN:GET:XML", ""},
                    {"XML:ABORT", ""}}},
        OptionCase{"SilentFromTheStart", {"--silent-after", "0"}, {{"IDNXML:GET:ORDERNO", ""}, {"IDN:GET:ORDERNO", ""}}},
        OptionCase{"ListFromOptions",
                   {"--list-editable", "0", "--list-item", "1 A. Lindqvist", "--list-item", "2 M. Osei", "--list-max",
                    "3"},
                   {{"SLL:GET:EDITABLE 24", "0;0\n"},
                    {"SLL:LIST:CONTAINS 24 1 A. Lindqvist", "0;1\n"},
                    {"SLL:LIST:CONTAINS 24 1 A. Lindqvis", "0;0\n"},
                    {"SLL:LIST:CONTAINS 24 3 A. Lindqvist", "0;0\n"},
                    {"SLL:ITEMS:COUNT 24", "0;2\n"},
                    {"SLL:LIST:MAXITEMS 24", "0;3\n"},
                    {"SLL:ITEMS:ADD 24 3 J. Varga  jun.", "0\n"},
                    {"SLL:LIST:CONTAINS 24 3 J. Varga  jun.", "0;1\n"},
                    {"SLL:ITEMS:ADD 24 4 Full", "200\n"},
                    {"SLL:ITEMS:COUNT 24", "0;3\n"},
                    {"SLL:LIST:CLEAR 24", "0\n"},
                    {"SLL:ITEMS:COUNT 24", "0;0\n"}}},
        OptionCase{"AbsentItemsAnsweredWithTheGivenValue",
                   {"--list-absent", "10", "--list-item", "1 A. Lindqvist"},
                   {{"SLL:LIST:CONTAINS 24 1 A. Lindqvist", "0;1\n"}, {"SLL:LIST:CONTAINS 24 2 M. Osei", "0;10\n"}}},
        OptionCase{"OtherListsAndMalformedListCommands",
                   {},
                   {{"SLL:ITEMS:COUNT 23", "200\n"},
                    {"SLL:ITEMS:COUNT 240", "200\n"},
                    {"SLL:ITEMS:COUNT", "200\n"},
                    {"SLL:ITEMS:ADD 24", "200\n"},
                    {"SLL:ITEMS:ADD 24 ", "200\n"},
                    {"SLL:LIST:SORT 24", "200\n"},
                    {"SLL:ITEMS:ADD 24 9", "0\n"},
                    {"SLL:LIST:CONTAINS 24 9", "0;1\n"}}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The first list names its type so that the others can be plain braces. Each holds one mistake: a
// missing value, no number, a pace that is refused, a fault without "=", one without a command, a
// count of zero, an unknown set, an item without an id, an unknown option. The -1 that means
// "never" inside Options is refused when given as an argument.
TEST(SimOptions, BadOptionsAreRefused) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--pace"}, {"--pace", "fast"}, {"--pace", "5"}, {"--error", "IDN:GET:XML"},
        {"--error", "=200"}, {"--skip", "IDN:GET:XML*0"}, {"--set", "json"}, {"--list-item", " x"}, {"--colour", "1"},
        {"--close-after", "-1"}})
    EXPECT_THROW(Sim::ParseOptions(args), std::invalid_argument) << args[0];
}

class SimFiles : public testing::Test {
 protected:
  QxTest::TempDir dir;
  // Ends with a line feed while seq and lang do not, so both branches of the line feed rule in
  // FileAnswer are run.
  std::string doc = "<?xml version=\"1.0\"?>\n<QUORVATIX_M><DATABASE/></QUORVATIX_M>\n";
  std::string seq = "<QUORVATIX><SEQUENCES><S id=\"1\"/></SEQUENCES></QUORVATIX>";
  std::string lang = "<sl:LANGUAGES><sl:MoFile Culture=\"de-DE\"/></sl:LANGUAGES>";
  // Protocol takes its options by value. A test that changes them afterwards has to build a new
  // Protocol to see the change.
  Options options;

  // Only the served files are made here. written.xml and seqwritten.xml appear when a transfer
  // completes, list.txt as soon as a Protocol is built.
  void SetUp() override {
    QxTest::WriteBytes(dir.file("db.xml"), doc);
    QxTest::WriteBytes(dir.file("seq.xml"), seq);
    QxTest::WriteBytes(dir.file("lang.xml"), lang);
    options = WithArgs({"--database", dir.file("db.xml"), "--sequences", dir.file("seq.xml"), "--language",
                        dir.file("lang.xml"), "--write-out", dir.file("written.xml"), "--sequences-out",
                        dir.file("seqwritten.xml"), "--list-out", dir.file("list.txt")});
  }
};

// doc already ends its last line, so the closing status follows directly; lang gets a line feed
// first. Sequences carry no status lines in the plain set either, and the XML set wraps the bytes
// unchanged, with no line feed added.
TEST_F(SimFiles, ReadsFrameTheDocumentPerCommandSet) {
  Protocol p(options);
  Expect(p, {// The plain set: a status line, the document, a closing status.
             {"XML:GET:ALL", "0\n" + doc + "0\n"},
             {"DATABASE:GET:TRANSLATIONFILE", "0\n" + lang + "\n0\n"},
             {"XML:GET:SEQUENCES", seq + "\n"},
             // The XML set: the document as the reply's CDATA.
             {"DATABASEXML:GET:DATA", Reply(doc)},
             {"DATABASEXML:GET:SEQUENCES", Reply(seq)},
             {"DATABASEXML:GET:TRANSLATIONFILE", Reply(lang)}});
}

// The two statuses are independent: leaving one empty drops that line and keeps the other. Neither
// touches the sequences or the XML replies.
TEST_F(SimFiles, PlainFramingFromOptions) {
  options.readStatus = "3";
  options.readFinal = "";
  Protocol p(options);
  Expect(p, {{"XML:GET:ALL", "3\n" + doc}, {"DATABASE:GET:TRANSLATIONFILE", "3\n" + lang + "\n"}});
  options.readStatus = "";
  options.readFinal = "10";
  Protocol q(options);
  Expect(q, {{"XML:GET:ALL", doc + "10\n"}, {"XML:GET:SEQUENCES", seq + "\n"}, {"DATABASEXML:GET:DATA", Reply(doc)}});
}

// The text is cut after "a]]", so the first section ends in "]]" followed by its own "]]>", and
// the second starts with ">b". A parser that joins the sections gets "a]]>b" back.
TEST_F(SimFiles, CdataEndInADocumentIsSplit) {
  QxTest::WriteBytes(dir.file("db.xml"), "<QUORVATIX_M>a]]>b</QUORVATIX_M>");
  Protocol p(options);
  EXPECT_EQ(p.OnLine("DATABASEXML:GET:DATA").out,
            "<reply><ERROR>0</ERROR><DATA><![CDATA[<QUORVATIX_M>a]]]]><![CDATA[>b</QUORVATIX_M>]]></DATA></reply>\n");
}

// The file goes away after the options were parsed, and the failure shows only when it is asked
// for.
TEST_F(SimFiles, MissingFileIsAnError) {
  std::filesystem::remove(dir.file("db.xml"));
  Protocol p(options);
  Expect(p, {{"XML:GET:ALL", "200\n"}, {"DATABASEXML:GET:DATA", "200\n"}});
}

// Both write commands lead to the same transfer. The declaration names no root, so QUORVATIX_M
// from the second piece does, and "</A>" ends nothing. The command at the end shows that lines are
// commands again.
TEST_F(SimFiles, DatabaseWriteIsReassembledFromItsPieces) {
  for (const char* command : {"XML:SET:DATABASE", "DATABASE:SET:DATA"}) {
    Protocol p(options);
    Expect(p, {{command, "0\n"},
               {"<?xml version=\"1.0\"?>", ""},
               {"<QUORVATIX_M version=\"2.1\">", ""},
               {"<A x=\"1\">", ""},
               {"two words</A>", ""},
               {"</QUORVATIX_M>", "0\n"},
               {"IDN:GET:XML", "0;2.1\n"}});
    EXPECT_EQ(QxTest::ReadBytes(dir.file("written.xml")),
              "<?xml version=\"1.0\"?><QUORVATIX_M version=\"2.1\"><A x=\"1\">two words</A></QUORVATIX_M>");
  }
}

// The root is QUORVATIX_M, yet "</QUORVATIX>" ends the transfer. "<DATABASE/>" does not, since it
// is not the piece that opened the root.
TEST_F(SimFiles, MergedSequencesBlockEndsTheDatabaseWrite) {
  Protocol p(options);
  Expect(p, {{"XML:SET:DATABASE", "0\n"},
             {"<QUORVATIX_M>", ""},
             {"<DATABASE/>", ""},
             {"<SEQUENCES>", ""},
             {"</SEQUENCES>", ""},
             {"</QUORVATIX>", "0\n"}});
  EXPECT_EQ(p.LastDatabaseWrite(), "<QUORVATIX_M><DATABASE/><SEQUENCES></SEQUENCES></QUORVATIX>");
}

// An empty status only leaves out the answer. The transfer is over all the same, or the last line
// would be taken as a piece and get nothing.
TEST_F(SimFiles, FinalStatusFromOptionsOrNone) {
  for (auto [status, answer] : {std::pair<std::string, std::string>{"3", "3\n"}, {"", ""}}) {
    options.finalStatus = status;
    Protocol p(options);
    Expect(p, {{"XML:SET:DATABASE", "0\n"}, {"<R>", ""}, {"</R>", answer}, {"IDN:GET:XML", "0;2.1\n"}});
  }
}

// An error answer returns before the command runs; a garbled one runs it and puts the mode back.
// Either way the next line must be read as a command.
TEST_F(SimFiles, RefusedWriteTakesNoPieces) {
  options.errors.push_back({"XML:SET:DATABASE", "402", -1});
  Protocol p(options);
  Expect(p, {{"XML:SET:DATABASE", "402\n"}, {"IDN:GET:XML", "0;2.1\n"}});
  options.garbles.push_back({"DATABASE:SET:DATA", "", -1});
  Protocol g(options);
  Expect(g, {{"DATABASE:SET:DATA", "?\n"}, {"IDN:GET:XML", "0;2.1\n"}});
}

// The closing piece is met with silence, so a client has no sign on the line that the sequences
// were taken. The command behind it proves that the transfer has ended.
TEST_F(SimFiles, SequencesWriteGetsNoFinalAnswer) {
  Protocol p(options);
  Expect(p, {{"DATABASEXML:SET:SEQUENCES", "<reply><ERROR>0</ERROR></reply>\n"},
             {"<QUORVATIX>", ""},
             {"<SEQUENCES>", ""},
             {"</SEQUENCES>", ""},
             {"</QUORVATIX>", ""},
             {"IDN:GET:XML", "0;2.1\n"}});
  EXPECT_EQ(QxTest::ReadBytes(dir.file("seqwritten.xml")), "<QUORVATIX><SEQUENCES></SEQUENCES></QUORVATIX>");
}

// The abort's own answer is still sent: dropPending concerns earlier bytes, out holds the new
// ones.
TEST_F(SimFiles, AbortEndsAWriteAndDropsWhatIsQueued) {
  Protocol p(options);
  Expect(p, {{"XML:SET:DATABASE", "0\n"}, {"<QUORVATIX_M>", ""}});
  auto abort = p.OnLine("XML:ABORT");
  EXPECT_TRUE(abort.dropPending);
  EXPECT_EQ(abort.out, "0\n");
  // Back to commands: the next piece-like line is an unknown command, nothing was saved.
  Expect(p, {{"</QUORVATIX_M>", "200\n"}});
  EXPECT_FALSE(std::filesystem::exists(dir.file("written.xml")));
}

// The first abort uses up the error and the second the garble, and both leave the transfer open
// with "<R>" kept, so "</R>" completes it. By the third both counts are 0 and the abort is
// answered normally.
TEST_F(SimFiles, AFaultyAbortLeavesTheWriteGoing) {
  options.errors.push_back({"XML:ABORT", "200", 1});
  options.garbles.push_back({"XML:ABORT", "", 1});
  Protocol p(options);
  Expect(p, {{"XML:SET:DATABASE", "0\n"},
             {"<R>", ""},
             {"XML:ABORT", "200\n"},
             {"XML:ABORT", "?\n"},
             {"</R>", "0\n"}});
  EXPECT_EQ(p.LastDatabaseWrite(), "<R></R>");
  EXPECT_FALSE(p.OnLine("XML:ABORT").out.empty());
}

// The file is already there before the first command, from the constructor.
TEST_F(SimFiles, ListIsSavedOnEveryChange) {
  options.listItems = {{"1", "A. Lindqvist"}};
  Protocol p(options);
  EXPECT_EQ(QxTest::ReadBytes(dir.file("list.txt")), "1 A. Lindqvist\n");
  Expect(p, {{"SLL:ITEMS:ADD 24 2 M. Osei", "0\n"}});
  EXPECT_EQ(QxTest::ReadBytes(dir.file("list.txt")), "1 A. Lindqvist\n2 M. Osei\n");
  options.garbles.push_back({"SLL:LIST:CLEAR", "", -1});
  // Starts again from the one item in options, not from the two that p holds. The garbled clear
  // empties list and file for a moment and then restores both, so count and file still show that
  // item.
  Protocol g(options);
  Expect(g, {{"SLL:LIST:CLEAR 24", "?\n"}, {"SLL:ITEMS:COUNT 24", "0;1\n"}});
  EXPECT_EQ(QxTest::ReadBytes(dir.file("list.txt")), "1 A. Lindqvist\n");
}

TEST(SimPacer, ChunksOfSixteenAtTheLineRate) {
  Sim::Pacer unpaced(0);
  EXPECT_FALSE(unpaced.Paced());
  EXPECT_GT(unpaced.ChunkSize(), 4096u);
  EXPECT_EQ(unpaced.DueAfter(100000).count(), 0);

  Sim::Pacer line(115200);  // 11520 bytes per second
  EXPECT_EQ(line.ChunkSize(), 16u);
  EXPECT_EQ(line.DueAfter(0).count(), 0);
  EXPECT_NEAR(double(line.DueAfter(16).count()), 16e9 / 11520, 1.0);
  EXPECT_NEAR(double(line.DueAfter(11520).count()), 1e9, 1.0);
  // The Pacer was built before the scale changed, so DueAfter reads the scale at each call: one
  // second becomes a tenth. The scale is not part of the Pacer and would outlast this test, hence
  // the second call.
  System::Clock::SetTimeScale(10);
  EXPECT_NEAR(double(line.DueAfter(11520).count()), 1e8, 1.0);
  System::Clock::SetTimeScale(0);
}

}  // namespace
