#include "system/win/Win_createprocess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "system/win/Win_error.h"
#include "testsupport/TestTemp.h"

namespace {

// A program that writes its working folder and arguments into the fifo named first.
class ExecApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(tmp.file("app").c_str(), 0755), 0);
    QxTest::WriteBytes(tmp.file("app/run"), "#!/bin/sh\nout=\"$1\"; shift\n{ pwd; printf '[%s]' \"$@\"; } > \"$out\"\n");
    ::chmod(tmp.file("app/run").c_str(), 0755);
    ASSERT_EQ(::mkfifo(tmp.file("out").c_str(), 0600), 0);
  }
  std::string ReadFifo() {
    int fd = ::open(tmp.file("out").c_str(), O_RDONLY);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    ::close(fd);
    return out;
  }
  QxTest::TempDir tmp;
};

TEST_F(ExecApplicationTest, RunsInTheProgramsFolderWithItsArguments) {
  UnicodeString app = tmp.ufile("app/run");
  UnicodeString line = u"\"" + app + u"\" \"" + tmp.ufile("out") + u"\" one \"two words\" $(id)";
  WIN::ExecApplication(app.c_str(), line.c_str(), 1);
  EXPECT_EQ(ReadFifo(), tmp.path() + "/app\n[one][two words][$(id)]");
}

TEST_F(ExecApplicationTest, WithoutApplicationTheCallersFolderIsKept) {
  UnicodeString here = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(tmp.upath()));
  UnicodeString line = tmp.ufile("app/run") + u" out x";
  WIN::ExecApplication(nullptr, line.c_str(), 1);
  EXPECT_EQ(ReadFifo(), tmp.path() + "\n[x]");
  SetCurrentDir(here);
}

TEST_F(ExecApplicationTest, AMissingProgramThrowsTheLastError) {
  UnicodeString app = tmp.ufile("app/missing");
  try {
    WIN::ExecApplication(app.c_str(), u"missing", 1);
    FAIL() << "no exception";
  } catch (const WIN::XLastError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_FILE_NOT_FOUND);
  }
}

}  // namespace
