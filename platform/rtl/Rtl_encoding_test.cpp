#include "platform/rtl/Rtl_encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace System;
using namespace System::Sysutils;

namespace {
TBytes B(const std::string& s) { return TBytes(reinterpret_cast<const Byte*>(s.data()), int(s.size())); }
std::string S(const TBytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), size_t(b.Length())); }
}  // namespace

// ---------------------------------------------------------------------------
TEST(Encoding, PredefinedEncodingsEncodeAndDecode) {
  const UnicodeString text = u"A\u00E4\u20AC\U0001F600";  // A ä € 😀
  struct Case {
    TEncoding* enc;
    int codePage;
    std::string bytes;
    std::string preamble;
    UnicodeString back;
  } cases[] = {
      {TEncoding::Default(), 1252, "A\xE4\x80?", "", u"A\u00E4\u20AC?"},
      {TEncoding::ASCII(), 20127, "A???", "", u"A???"},
      {TEncoding::UTF8(), 65001, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\xEF\xBB\xBF", text},
      {TEncoding::Unicode(), 1200, std::string("A\0\xE4\0\xAC\x20\x3D\xD8\x00\xDE", 10), "\xFF\xFE", text},
      {TEncoding::BigEndianUnicode(), 1201, std::string("\0A\0\xE4\x20\xAC\xD8\x3D\xDE\x00", 10), "\xFE\xFF",
       text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(c.enc->CodePage(), c.codePage);
    EXPECT_EQ(S(c.enc->GetBytes(text)), c.bytes);
    EXPECT_EQ(S(c.enc->GetPreamble()), c.preamble);
    EXPECT_EQ(c.enc->GetString(B(c.bytes)), c.back);
    EXPECT_FALSE(c.enc->EncodingName().IsEmpty());
    EXPECT_TRUE(TEncoding::IsStandardEncoding(c.enc));
  }
  EXPECT_EQ(TEncoding::Default(), TEncoding::ANSI());
}

TEST(Encoding, DecodingFaultsBecomeReplacementCharacters) {
  EXPECT_EQ(TEncoding::UTF8()->GetString(B("a\xFF" "b")), UnicodeString(u"a\uFFFDb"));
  EXPECT_EQ(TEncoding::Unicode()->GetString(B(std::string("a\0b", 3))), UnicodeString(u"a\uFFFD"));
  EXPECT_EQ(TEncoding::ASCII()->GetString(B("\xE4")), UnicodeString(u"?"));
  // Every byte of the ANSI page comes back.
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  EXPECT_EQ(S(TEncoding::ANSI()->GetBytes(TEncoding::ANSI()->GetString(B(all)))), all);
}

TEST(Encoding, GetStringOfARange) {
  TBytes b = B("hello");
  EXPECT_EQ(TEncoding::ASCII()->GetString(b, 1, 3), UnicodeString(u"ell"));
  EXPECT_EQ(TEncoding::ASCII()->GetString(b, 5, 0), UnicodeString());
  EXPECT_THROW(TEncoding::ASCII()->GetString(b, 3, 3), EEncodingError);
  EXPECT_THROW(TEncoding::ASCII()->GetString(b, -1, 2), EEncodingError);
}

TEST(Encoding, GetBufferEncodingDetectsTheMarkOrKeepsTheGivenOne) {
  struct Case {
    std::string bytes;
    TEncoding* given;
    TEncoding* expected;
    int length;
  } cases[] = {
      {"\xEF\xBB\xBFx", nullptr, TEncoding::UTF8(), 3},
      {"\xFF\xFEx\0", nullptr, TEncoding::Unicode(), 2},
      {"\xFE\xFF\0x", nullptr, TEncoding::BigEndianUnicode(), 2},
      {"plain", nullptr, TEncoding::Default(), 0},
      {"plain", TEncoding::UTF8(), TEncoding::UTF8(), 0},
      {"\xFF\xFEx\0", TEncoding::UTF8(), TEncoding::Unicode(), 2},  // the mark wins
      {"\xEF\xBB", nullptr, TEncoding::Default(), 0},               // a cut mark is no mark
      {"", TEncoding::ASCII(), TEncoding::ASCII(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TEncoding* enc = c.given;
    EXPECT_EQ(TEncoding::GetBufferEncoding(B(c.bytes), enc), c.length);
    EXPECT_EQ(enc, c.expected);
  }
  TEncoding* none = nullptr;
  EXPECT_EQ(TEncoding::GetBufferEncoding(B("x"), none, TEncoding::UTF8()), 0);
  EXPECT_EQ(none, TEncoding::UTF8());

  // A caller's own encoding with the matching mark is kept.
  TEncoding* own = TEncoding::GetEncoding(65001);
  TEncoding* enc = own;
  EXPECT_EQ(TEncoding::GetBufferEncoding(B("\xEF\xBB\xBFx"), enc), 3);
  EXPECT_EQ(enc, own);
  delete own;
}

TEST(Encoding, ConvertReencodes) {
  TBytes utf8 = B("\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(S(TEncoding::Convert(TEncoding::UTF8(), TEncoding::ANSI(), utf8)), "\xE4\x80");
  EXPECT_EQ(S(TEncoding::Convert(TEncoding::UTF8(), TEncoding::BigEndianUnicode(), utf8, 0, 2)),
            std::string("\0\xE4", 2));
  EXPECT_THROW(TEncoding::Convert(TEncoding::UTF8(), TEncoding::ANSI(), utf8, 4, 2), EEncodingError);
}

TEST(Encoding, GetEncodingGivesOwnedObjectsAndPredefinedOnesSurviveDelete) {
  for (int cp : {1252, 20127, 65001, 1200, 1201}) {
    TEncoding* e = TEncoding::GetEncoding(cp);
    EXPECT_EQ(e->CodePage(), cp);
    EXPECT_FALSE(TEncoding::IsStandardEncoding(e));
    TEncoding::FreeEncoding(e);
  }
  EXPECT_THROW(TEncoding::GetEncoding(437), EEncodingError);

  TEncoding* utf8 = TEncoding::UTF8();
  delete utf8;  // harmless
  TObject::Free(TEncoding::Unicode());
  TEncoding::FreeEncoding(TEncoding::Default());
  EXPECT_EQ(TEncoding::UTF8()->GetString(B("ok")), UnicodeString(u"ok"));
  EXPECT_EQ(TEncoding::Unicode()->CodePage(), 1200);
  EXPECT_EQ(TEncoding::UTF8()->ClassName(), UnicodeString(u"TEncoding"));
}
