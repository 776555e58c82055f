#include "base/Btl_str_cstringbuilder.h"

#include <gtest/gtest.h>

namespace {

using System::UnicodeString;

TEST(CStringBuilder, EmptyBuilder) {
  BTL::CStringBuilder b;
  EXPECT_EQ(b.ToString(), UnicodeString());
  EXPECT_EQ(b.LastChar(), u'\0');
  b.AddSeparator(", ").AddSeparator(u';');
  EXPECT_EQ(b.ToString(), UnicodeString());
}

TEST(CStringBuilder, ChainsTextsCharactersAndSeparators) {
  BTL::CStringBuilder b;
  const char* items[] = {"a", "b", "c"};
  for (const char* item : items) b.AddSeparator(", ") << item;
  EXPECT_EQ(b.ToString(), UnicodeString(u"a, b, c"));
  b << u'!' << UnicodeString(u" Grüße") << "\xE9";  // 8-bit text in code page 1252
  EXPECT_EQ(b.ToString(), UnicodeString(u"a, b, c! Grüßeé"));
  EXPECT_EQ(b.LastChar(), u'é');
  b.AddSeparator(u'|') << static_cast<const char*>(nullptr);
  EXPECT_EQ(b.LastChar(), u'|');
  EXPECT_EQ(b.ToString(), b.ToString());  // reading does not empty it
}

TEST(CStringBuilder, GrowsPastItsCapacity) {
  BTL::CStringBuilder b(4);
  std::u16string want;
  for (int i = 0; i < 1000; ++i) {
    const char16_t c = char16_t(u'a' + i % 26);
    b << c;
    want += c;
  }
  EXPECT_EQ(b.ToString(), UnicodeString(want));
}

}  // namespace
