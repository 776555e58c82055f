/*
 * Checks that objects sharing a name and size reach one block of memory, in the same process and
 * across a fork, and that refused or empty requests leave an object closed. Open joins a block
 * that exists, while CreateOrOpen makes one when needed, and Existed tells the joiner from the
 * creator.
 */
#include "system/win/Win_sharedmemory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "system/win/Win_error.h"

namespace {

// The process id in the name keeps two test runs at the same time from meeting in one block.
UnicodeString Name(const char* tag) { return UnicodeString(tag) + u"-" + IntToStr(int(::getpid())); }

TEST(SharedMemory, CreatorJoinerAndAReaderInAnotherProcess) {
  UnicodeString name = Name("QxProgress");
  WIN::CSharedMemory reader(name, 3920);
  EXPECT_FALSE(reader.Open(WIN::kSMA_Read));  // not created yet, and no exception

  WIN::CSharedMemory writer(name, 3920);
  writer.CreateOrOpen();
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_FALSE(writer.Existed());
  std::strcpy(static_cast<char*>(writer.View()), "step 7 of 9");

  WIN::CSharedMemory joiner(name, 3920);
  joiner.CreateOrOpen();
  EXPECT_TRUE(joiner.Existed());
  EXPECT_STREQ(static_cast<const char*>(joiner.View()), "step 7 of 9");

  pid_t pid = ::fork();
  if (pid == 0) {
    // The name was built before the fork. Calling Name here would use the child's own id and miss
    // the parent's block.
    WIN::CSharedMemory other(name, 3920);
    bool ok = other.Open(WIN::kSMA_Read) && std::strcmp(static_cast<const char*>(other.View()), "step 7 of 9") == 0;
    // _exit skips the exit handlers and destructors copied from the parent. The verdict travels
    // back as the exit code.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  joiner.Close();
  EXPECT_FALSE(joiner.Existed());
  EXPECT_EQ(joiner.View(), nullptr);
  joiner.Close();  // closing twice is harmless
}

TEST(SharedMemory, JoiningASmallerBlockIsRefused) {
  UnicodeString name = Name("QxSmall");
  WIN::CSharedMemory small(name, 16);
  small.CreateOrOpen();
  WIN::CSharedMemory big(name, 8192);
  EXPECT_THROW(big.CreateOrOpen(), WIN::XWinError);
  EXPECT_FALSE(big.IsOpen());
  EXPECT_FALSE(big.Existed());
  EXPECT_THROW(big.Open(), WIN::XWinError);
  EXPECT_FALSE(big.IsOpen());
}

TEST(SharedMemory, EmptyNameOrSizeDoesNothing) {
  WIN::CSharedMemory noName(u"", 64);
  noName.CreateOrOpen();
  EXPECT_FALSE(noName.IsOpen());
  EXPECT_FALSE(noName.Open());
  WIN::CSharedMemory noSize(Name("QxZero"), 0);
  noSize.CreateOrOpen();
  EXPECT_FALSE(noSize.IsOpen());
  EXPECT_FALSE(noSize.Open());
}

}  // namespace
