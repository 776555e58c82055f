/*
 * Checks FormatMessageW from both sides: texts that are found, with their CR LF ending and an
 * untouched last error, and calls that return 0 with a specific error. Text() wraps the plain
 * system-message call for the tests that compare strings; the flag tests call the function
 * directly.
 */
#include "platform/win/Win_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offers the function size characters of a '#'-filled buffer and returns the n characters it
// reports, so a failed call gives an empty string.
std::u16string Text(DWORD code, DWORD size = 1024, DWORD* count = nullptr) {
  std::vector<char16_t> buf(size + 1, u'#');
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, LANG_USER_DEFAULT, buf.data(), size, nullptr);
  if (count) *count = n;
  return std::u16string(buf.data(), n);
}

TEST(FormatMessage, TextsOfTheCodesInUseEndWithCrLf) {
  const DWORD codes[] = {0, 1, 2, 3, 5, 6, 17, 18, 31, 50, 80, 87, 122, 183, 203, 234, 317, 995};
  for (DWORD code : codes) {
    SetLastError(4711);
    DWORD n = 0;
    std::u16string t = Text(code, 1024, &n);
    // There must be more than the CR LF itself; stopping here also keeps t.size() - 2 from
    // wrapping round on an empty text.
    ASSERT_GT(n, 2u) << code;
    EXPECT_EQ(t.substr(t.size() - 2), u"\r\n") << code;
    EXPECT_EQ(t.find(u'\0'), std::u16string::npos) << code;
    EXPECT_EQ(GetLastError(), 4711u) << "success leaves the last error, code " << code;
  }
  EXPECT_EQ(Text(2), u"The file was not found.\r\n");
  EXPECT_EQ(Text(5), u"Access was denied.\r\n");
  EXPECT_NE(Text(2), Text(3));
}

TEST(FormatMessage, FailuresReturnZeroWithTheirError) {
  // The text of code 2 has 25 characters including CR LF, so size 25 lacks one place for the NUL
  // and 26 is the smallest that works.
  struct Case {
    DWORD flags;
    DWORD code;
    DWORD size;
    DWORD error;
  } cases[] = {
      {FORMAT_MESSAGE_FROM_SYSTEM, 0xDEAD, 1024, ERROR_MR_MID_NOT_FOUND},  // no text
      {FORMAT_MESSAGE_FROM_SYSTEM, 2, 5, ERROR_INSUFFICIENT_BUFFER},       // buffer too small
      {FORMAT_MESSAGE_FROM_SYSTEM, 2, 25, ERROR_INSUFFICIENT_BUFFER},      // no room for the NUL
      {0x0100 | FORMAT_MESSAGE_FROM_SYSTEM, 2, 1024, ERROR_INVALID_PARAMETER},  // allocate: not offered
      {0, 2, 1024, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    std::vector<char16_t> buf(c.size + 1, u'#');
    SetLastError(0);
    EXPECT_EQ(FormatMessageW(c.flags, nullptr, c.code, LANG_USER_DEFAULT, buf.data(), c.size, nullptr), 0u)
        << c.code << " " << c.size;
    EXPECT_EQ(GetLastError(), c.error) << c.code << " " << c.size;
  }
  // Exactly enough room: the text and its NUL.
  DWORD n = 0;
  EXPECT_EQ(Text(2, 26, &n), u"The file was not found.\r\n");
  EXPECT_EQ(n, 25u);
}

TEST(FormatMessage, IgnoreInsertsIsAccepted) {
  char16_t buf[64];
  EXPECT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 5,
                           LANG_SYSTEM_DEFAULT, buf, 64, nullptr),
            0u);
}

}  // namespace
