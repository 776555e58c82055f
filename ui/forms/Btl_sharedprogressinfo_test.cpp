/*
 * Tests the shared-memory progress sink at three levels: the bare record, several sinks on one
 * name within a process, and a writer in a forked child watched from outside. Blocks are opened a
 * second time through the shared-memory layer to prove their exact names and through other sinks
 * to prove that the record is shared. In the last test two pipes keep the child's writer alive
 * while the parent and a Python script read the same bytes, which pins the layout independently of
 * the C++ struct.
 */
#include "ui/forms/Btl_sharedprogressinfo.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "system/win/Win_error.h"
#include "system/win/Win_sharedmemory.h"
#include "testsupport/TestTemp.h"

using namespace BTL;

namespace {

// A name of this test process, so parallel runs never meet.
UnicodeString Name(const char* base) {
  // The closing "x" keeps the digits of this id apart from the process id that a sink appends: for
  // process 123, "Base123x" becomes "Base123x123".
  return UnicodeString((std::string(base) + std::to_string(::getpid()) + "x").c_str());
}

UnicodeString Repeat(WideChar c, int n) { return UnicodeString(std::u16string(size_t(n), c)); }

TEST(SharedProgressRecord, TextsAreCutAndStayTerminated) {
  CSharedProgressInfoData d;
  EXPECT_EQ(d.ProcessId, 0u);
  EXPECT_EQ(d.Max, 0);
  // Pairs each setter with its getter and its limit, so that one loop covers all six texts.
  struct Case {
    void (CSharedProgressInfoData::*set)(const UnicodeString&);
    UnicodeString (CSharedProgressInfoData::*get)() const;
    int chars;
  } cases[] = {
      {&CSharedProgressInfoData::setCaption, &CSharedProgressInfoData::getCaption, 100},
      {&CSharedProgressInfoData::setText1, &CSharedProgressInfoData::getText1, 100},
      {&CSharedProgressInfoData::setText2, &CSharedProgressInfoData::getText2, 100},
      {&CSharedProgressInfoData::setTextLines, &CSharedProgressInfoData::getTextLines, 100},
      {&CSharedProgressInfoData::setMessage, &CSharedProgressInfoData::getMessage, 512},
      {&CSharedProgressInfoData::setCommandLine, &CSharedProgressInfoData::getCommandLine, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    (d.*c.set)(Repeat(u'x', c.chars + 50));
    // The text given was 50 units too long; exactly the limit comes back, so the cut neither loses
    // a unit nor reads past the field.
    EXPECT_EQ((d.*c.get)(), Repeat(u'x', c.chars));
    (d.*c.set)(u"short");  // the rest of the units is cleared
    EXPECT_EQ((d.*c.get)(), u"short");
  }
  // The texts are arrays inside the record, so a plain copy carries them along and clearing the
  // copy leaves d alone.
  CSharedProgressInfoData copy = d;
  EXPECT_EQ(copy.getMessage(), u"short");
  copy.Clear();
  EXPECT_EQ(copy.getCaption(), u"");
}

TEST(SharedProgress, NamesWritersAndReaders) {
  const UnicodeString base = Name("QxProgName");
  CSharedProgressInfo plain(base);  // exactly the name
  WIN::CSharedMemory exact(base, 3920);
  // Opened by the bare name through the layer itself, which succeeds only if the sink added no
  // process id.
  EXPECT_TRUE(exact.Open(WIN::kSMA_Read));
  EXPECT_EQ(plain.getData()->ProcessId, GetCurrentProcessId());

  CSharedProgressInfo writer(base, 0);  // the name + this process id
  const UnicodeString full = base + UnicodeString(std::to_string(GetCurrentProcessId()).c_str());
  WIN::CSharedMemory suffixed(full, 3920);
  EXPECT_TRUE(suffixed.Open(WIN::kSMA_Read));
  writer.setMax(10);
  writer.setPosition(9);
  writer.IncPosition();
  // 9 and one step give 10. The position then goes back to 2, so that the jump to the end has
  // something to change.
  EXPECT_EQ(writer.getPosition(), 10);
  writer.setPosition(2);
  writer.SetProgressEndPosition();
  EXPECT_EQ(writer.getPosition(), 10);
  writer.Prepare(50, true, true, Repeat(u'c', 150), u"one", u"two", u"l1\r\nl2", 0);
  writer.setMessage(u"msg");
  // Of the 150 units given to Prepare, the record keeps 100.
  EXPECT_EQ(writer.getCaption(), Repeat(u'c', 100));
  EXPECT_EQ(writer.getPosition(), 0);
  EXPECT_FALSE(writer.getUserCancel());
  const double created = writer.getData()->CreationTime;
  // Times count in days, so 1.0 / 24 allows one hour of difference.
  EXPECT_NEAR(created, double(Now()), 1.0 / 24);

  // A second writer of the name shares the record as it is.
  {
    // The explicit id builds the same name as the 0 above, so this opens the writer's block.
    CSharedProgressInfo second(base, GetCurrentProcessId());
    EXPECT_EQ(second.getData()->ProcessId, GetCurrentProcessId());
    // An equal time shows that the second writer neither cleared nor stamped the record again.
    EXPECT_EQ(second.getData()->CreationTime, created);
    EXPECT_EQ(second.getText1(), u"one");
    EXPECT_EQ(second.getData()->getCommandLine(), writer.getData()->getCommandLine());
  }
  // A reader sees it and never writes.
  CSharedProgressInfo reader(true, base, GetCurrentProcessId());
  ASSERT_NE(reader.getData(), nullptr);
  EXPECT_EQ(reader.getMax(), 50);
  EXPECT_EQ(reader.getMessage(), u"msg");
  // The reader's changes, Prepare included, must all be dropped; the checks that follow read
  // through the writer, whose view would show any leak.
  reader.setText1(u"changed");
  reader.setMax(1);
  reader.IncPosition();
  reader.SetProgressEndPosition();
  reader.Prepare(1, false, false, u"x", u"x", u"x", u"x", 0);
  EXPECT_EQ(writer.getText1(), u"one");
  EXPECT_EQ(writer.getMax(), 50);
  EXPECT_EQ(writer.getPosition(), 0);

  // A block of the name too small for the record: the layer's error leaves the constructor.
  const UnicodeString small = Name("QxProgSmall");
  // Has to stay open while the sink is constructed: the sink then finds an existing block of 16
  // bytes where it needs 3920.
  WIN::CSharedMemory tiny(small, 16);
  tiny.CreateOrOpen();
  EXPECT_THROW(CSharedProgressInfo{small}, WIN::XWinError);

  // No block of the name: no record, 0 and empty answers, setters ignored.
  CSharedProgressInfo nobody(true, Name("QxProgNobody"), 4242);
  // Read-only opening of a missing block must not throw; a null record is the only sign.
  EXPECT_EQ(nobody.getData(), nullptr);
  nobody.setMax(5);
  nobody.IncPosition();
  EXPECT_EQ(nobody.getMax(), 0);
  EXPECT_EQ(nobody.getPosition(), 0);
  EXPECT_EQ(nobody.getCaption(), u"");
}

// A writer in a child process; this process reads the record through a read-only sink and
// python3 reads the shared-memory file byte by byte.
TEST(SharedProgress, WatchedFromAnotherProcessAndItsFile) {
  const UnicodeString base = Name("QxProgWatch");
  // ready carries the child's "record written" to the parent, done the parent's "finished reading"
  // back.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    int rc = 1;
    {
      CSharedProgressInfo writer(base, 0);
      // The maximum needs more than 32 bits and the caption holds non-ASCII characters, so a
      // narrowed number or a wrong text encoding would show up in the reader.
      writer.Prepare(5000000000LL, false, false, u"Caption \u00e4\u20ac", Repeat(u'y', 130), u"two",
                     u"l1\r\nl2", 0);
      writer.setPosition(1234567890123LL);
      writer.setMessage(u"message");
      char go = 1;
      // Reports the finished record, then blocks until the parent answers. The writer, and with it
      // the block, lives on during all the reading.
      if (::write(ready[1], &go, 1) == 1 && ::read(done[0], &go, 1) == 1) rc = 0;
    }
    // Ends the child without running the test framework's exit code or flushing output buffers
    // copied from the parent. The inner block has already destroyed the writer.
    _exit(rc);
  }
  char go = 0;
  // Waits for the child's byte; reading earlier could find no block or a half-written record.
  ASSERT_EQ(::read(ready[0], &go, 1), 1);

  // The child passed 0 and so used its own id; the parent has to name the child's id to reach the
  // same block.
  CSharedProgressInfo reader(true, base, static_cast<unsigned long>(child));
  ASSERT_NE(reader.getData(), nullptr);
  EXPECT_EQ(reader.getData()->ProcessId, uint32_t(child));
  EXPECT_EQ(reader.getMax(), 5000000000LL);
  EXPECT_EQ(reader.getPosition(), 1234567890123LL);
  EXPECT_EQ(reader.getCaption(), u"Caption \u00e4\u20ac");
  EXPECT_EQ(reader.getText1(), Repeat(u'y', 100));
  EXPECT_EQ(reader.getTextLines(), u"l1\r\nl2");
  EXPECT_FALSE(reader.getData()->getCommandLine().IsEmpty());

  QxTest::TempDir tmp;
  const std::string script = tmp.file("read.py");
  // The script spells out the offsets by itself: the five leading numbers take 32 bytes, a text of
  // 100 units takes 202 with its closing 0, so the texts start at 32, 234, 436 and 638, and the
  // message at 840. It also asserts that the last unit of each text it reads is 0.
  QxTest::WriteBytes(script, R"(import os, stat, struct, sys
path = sys.argv[1]
data = open(path, 'rb').read()
def text(off, units):
    raw = data[off:off + 2 * units].decode('utf-16-le')
    assert data[off + 2 * (units - 1):off + 2 * units] == b'\0\0'
    return raw.split('\0')[0]
pid, r1, created, mx, pos = struct.unpack_from('<IIdqq', data, 0)
r2, = struct.unpack_from('<I', data, 3916)
print(len(data), oct(stat.S_IMODE(os.stat(path).st_mode)), pid, r1, r2, mx, pos, created > 40000)
print(text(32, 101))
print(len(text(234, 101)), text(436, 101), repr(text(638, 101)), text(840, 513))
print(len(text(1866, 1025)) > 0)
)");
  const std::string file = "/dev/shm/qxmap-" + std::to_string(::getuid()) + "-" + base.ToUtf8() +
                           std::to_string(child);
  // Error output is merged in, so a failed assertion of the script appears in the message of the
  // exit status check below.
  std::FILE* p = ::popen(("python3 " + script + " " + file + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  EXPECT_EQ(::pclose(p), 0) << out;
  // 0o600 shows the block is open to its owner only, and 100 is the length left of the 130 units
  // of the first text.
  EXPECT_EQ(out, "3920 0o600 " + std::to_string(child) +
                     " 0 0 5000000000 1234567890123 True\n"
                     "Caption \xc3\xa4\xe2\x82\xac\n"
                     "100 two 'l1\\r\\nl2' message\n"
                     "True\n");

  go = 1;
  // Sent only after the script has finished, as the child destroys its writer on receiving it.
  ASSERT_EQ(::write(done[1], &go, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 0 means that both of the child's pipe calls moved their byte; any other end of the
  // child fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
