/*
 * Drives one log through an ordered chain of sent, received and text entries and compares the file
 * on disk after each step. This shows which entries reach the file at once and which are held in
 * memory first. Each expected text is built on the one before it, so a step that is added or moved
 * changes what the later ones must expect.
 */
#include "host/awu/Awu_filelogstream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/awu/Awu_testsupport.h"

namespace {

using AWU::CFileLogStream;
using AwuTest::Utf8;

class HeldLog : public AwuTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    logFile = Utf8(addIn->GetAddInLogFileName());
    std::filesystem::remove(logFile);
  }
  std::string Log() { return QxTest::ReadBytes(logFile); }
  // The file's content after the header.
  std::string Body(size_t header) { return Log().substr(header); }
  static void Receive(CFileLogStream& log, const std::string& bytes) {
    // Bytes passed one per call are the ones the log holds. The error text further down goes in
    // with a single call and is written at once.
    for (char c : bytes) log.LogData(&c, 1, false);
  }

  std::string logFile;
};

const std::string kDashes = std::string(34, '-');

TEST_F(HeldLog, ReceivedBytesWaitForTheNextEntry) {
  std::string whole;
  {
    CFileLogStream log(0xFF40);
    const size_t header = Log().size();
    ASSERT_GT(header, 0u) << "the header is in the file at once";
    log.LogData("Q?", 2, true);
    const std::string sent = "\r\n" + kDashes + "\r\nPC->TD: Q?";
    EXPECT_EQ(Body(header), sent) << "sent bytes go out at once";

    Receive(log, "0;\x01");
    EXPECT_EQ(Body(header), sent + "\r\n" + kDashes + "\r\nTD->PC: ") << "the mark is out, the bytes held";
    log.LogData("R", 1, true);  // direction change
    const std::string both = sent + "\r\n" + kDashes + "\r\nTD->PC: 0;x01" + "\r\n" + kDashes + "\r\nPC->TD: R";
    EXPECT_EQ(Body(header), both);

    Receive(log, "ab");
    log.Flush();
    EXPECT_EQ(Body(header), both + "\r\n" + kDashes + "\r\nTD->PC: ab");
    Receive(log, "c");
    const std::string error = "###### ComError: 5 ######";
    log.LogData(error.c_str(), (unsigned long)error.size(), false);
    EXPECT_EQ(Body(header), both + "\r\n" + kDashes + "\r\nTD->PC: abc" + error) << "a text entry puts them out";

    Receive(log, "d");
    CFileLogStream::FlushAll();
    EXPECT_EQ(Log().back(), 'd') << "FlushAll, as before the support file is made";
    Receive(log, "e");
    // Taken before the stream is asked for its size, because that question itself moves the held
    // byte into the file.
    const size_t onDisk = Log().size();
    EXPECT_EQ(size_t(log.getStream()->Size()), onDisk + 1) << "the stream's size counts the held byte";
    EXPECT_EQ(Log().back(), 'e') << "asking the size puts it out";

    const std::string beforeZ = Log();
    // With 8 KB as the limit, 20000 bytes fill the buffer twice, so about 16 KB are out and the
    // rest still waits.
    Receive(log, std::string(20000, 'z'));
    EXPECT_GT(Log().size(), beforeZ.size() + 10000) << "a full buffer goes out";
    Receive(log, "\x1F");
    whole = beforeZ + std::string(20000, 'z') + "x1F";
  }
  EXPECT_EQ(Log(), whole) << "the close puts out the rest, nothing lost";
}

}  // namespace
