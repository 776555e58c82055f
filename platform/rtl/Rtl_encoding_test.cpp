/*
 * Checks the encodings against fixed byte sequences in both directions, then their handling of bad
 * input, byte-order marks and ownership. The predefined objects are compared by pointer, since
 * their identity is part of the contract. Encodings from GetEncoding belong to the test that asked
 * for them and are freed there, by delete, FreeEncoding or a unique_ptr. The code page tests need
 * an iconv that carries the pages they list.
 */
#include "platform/rtl/Rtl_encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace System;
using namespace System::Sysutils;

namespace {
// Passes the size along, so zero bytes inside the string are kept.
TBytes B(const std::string& s) { return TBytes(reinterpret_cast<const Byte*>(s.data()), int(s.size())); }
std::string S(const TBytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), size_t(b.Length())); }
}  // namespace

// ---------------------------------------------------------------------------
TEST(Encoding, PredefinedEncodingsEncodeAndDecode) {
  // The four characters take one, two, three and four bytes in UTF-8, and the last is a surrogate
  // pair in UTF-16.
  const UnicodeString text = u"A\u00E4\u20AC\U0001F600";  // A ä € 😀
  struct Case {
    TEncoding* enc;
    int codePage;
    std::string bytes;
    std::string preamble;
    // What the bytes decode to; it differs from text where the encoding had to write '?'.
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
  // The literal is split because "\xFFb" would be read as one longer hex escape.
  EXPECT_EQ(TEncoding::UTF8()->GetString(B("a\xFF" "b")), UnicodeString(u"a\uFFFDb"));
  // Three bytes make one whole unit, and the odd 62 becomes U+FFFD.
  EXPECT_EQ(TEncoding::Unicode()->GetString(B(std::string("a\0b", 3))), UnicodeString(u"a\uFFFD"));
  EXPECT_EQ(TEncoding::ASCII()->GetString(B("\xE4")), UnicodeString(u"?"));
  // Every byte of the ANSI page comes back.
  std::string all;
  // Includes the byte values to which Windows-1252 assigns no character; these must survive the
  // round trip too.
  for (int i = 0; i < 256; ++i) all += char(i);
  EXPECT_EQ(S(TEncoding::ANSI()->GetBytes(TEncoding::ANSI()->GetString(B(all)))), all);
}

TEST(Encoding, GetStringOfARange) {
  TBytes b = B("hello");
  EXPECT_EQ(TEncoding::ASCII()->GetString(b, 1, 3), UnicodeString(u"ell"));
  // An empty range may start right at the end.
  EXPECT_EQ(TEncoding::ASCII()->GetString(b, 5, 0), UnicodeString());
  // Starts inside, but 3 + 3 passes the length of 5.
  EXPECT_THROW(TEncoding::ASCII()->GetString(b, 3, 3), EEncodingError);
  EXPECT_THROW(TEncoding::ASCII()->GetString(b, -1, 2), EEncodingError);
}

TEST(Encoding, GetBufferEncodingDetectsTheMarkOrKeepsTheGivenOne) {
  struct Case {
    std::string bytes;
    TEncoding* given;
    // Compared by pointer, so a detected mark must yield the predefined object itself.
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
    // The call may overwrite the pointer it is given, so it works on a copy of the table's value.
    TEncoding* enc = c.given;
    EXPECT_EQ(TEncoding::GetBufferEncoding(B(c.bytes), enc), c.length);
    EXPECT_EQ(enc, c.expected);
  }
  TEncoding* none = nullptr;
  // The third argument counts because the text has no mark and none is null.
  EXPECT_EQ(TEncoding::GetBufferEncoding(B("x"), none, TEncoding::UTF8()), 0);
  EXPECT_EQ(none, TEncoding::UTF8());

  // A caller's own encoding with the matching mark is kept.
  TEncoding* own = TEncoding::GetEncoding(65001);
  TEncoding* enc = own;
  EXPECT_EQ(TEncoding::GetBufferEncoding(B("\xEF\xBB\xBFx"), enc), 3);
  // The mark is UTF-8's, yet the pointer has not moved to TEncoding::UTF8(); the caller's object
  // is still the one in use.
  EXPECT_EQ(enc, own);
  delete own;
}

TEST(Encoding, ConvertReencodes) {
  // C3 A4 is U+00E4 and E2 82 AC is U+20AC, five bytes together.
  TBytes utf8 = B("\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(S(TEncoding::Convert(TEncoding::UTF8(), TEncoding::ANSI(), utf8)), "\xE4\x80");
  // The range covers the first character alone, giving 00 E4.
  EXPECT_EQ(S(TEncoding::Convert(TEncoding::UTF8(), TEncoding::BigEndianUnicode(), utf8, 0, 2)),
            std::string("\0\xE4", 2));
  // Index 4 with count 2 would end at 6, past the length of 5.
  EXPECT_THROW(TEncoding::Convert(TEncoding::UTF8(), TEncoding::ANSI(), utf8, 4, 2), EEncodingError);
}

TEST(Encoding, GetEncodingGivesOwnedObjectsAndPredefinedOnesSurviveDelete) {
  // These pages also have predefined objects, but the ones returned here are separate and not
  // marked standard.
  for (int cp : {1252, 20127, 65001, 1200, 1201}) {
    TEncoding* e = TEncoding::GetEncoding(cp);
    EXPECT_EQ(e->CodePage(), cp);
    EXPECT_FALSE(TEncoding::IsStandardEncoding(e));
    TEncoding::FreeEncoding(e);
  }
  // None of these numbers is in the switch or the table, so the error comes without asking iconv.
  for (int cp : {0, -1, 4711, 1249, 99999}) EXPECT_THROW(TEncoding::GetEncoding(cp), EEncodingError) << cp;

  TEncoding* utf8 = TEncoding::UTF8();
  delete utf8;  // harmless
  // Together with the lines around it this tries three ways of freeing, each on a predefined
  // object. The checks below then use two of those objects again.
  TObject::Free(TEncoding::Unicode());
  TEncoding::FreeEncoding(TEncoding::Default());
  EXPECT_EQ(TEncoding::UTF8()->GetString(B("ok")), UnicodeString(u"ok"));
  EXPECT_EQ(TEncoding::Unicode()->CodePage(), 1200);
  // The concrete codec classes register no class name of their own, so the base class's name is
  // reported.
  EXPECT_EQ(TEncoding::UTF8()->ClassName(), UnicodeString(u"TEncoding"));
}

// The Windows code pages over iconv: each one's own bytes for a text of its script.
TEST(Encoding, WindowsCodePagesEncodeAndDecode) {
  struct Case {
    int codePage;
    UnicodeString text;
    // Literals are split where a hex digit follows an escape, as in "\xF3" "d".
    std::string bytes;
    bool singleByte;
  } cases[] = {
      {1250, u"\u0141\u00F3d\u017A", "\xA3\xF3" "d\x9F", true},
      {1251, u"\u0410\u0431 \u20AC", "\xC0\xE1 \x88", true},
      {1253, u"\u03A9\u03B1", "\xD9\xE1", true},
      {1254, u"\u011F\u0130", "\xF0\xDD", true},
      {1255, u"\u05D0\u05D1", "\xE0\xE1", true},
      {1256, u"\u0639", "\xDA", true},
      {1257, u"\u0160\u0101", "\xD0\xE2", true},
      {1258, u"\u0110\u20AB", "\xD0\xFE", true},
      {874, u"\u0E01", "\xA1", true},
      {437, u"\u00FC\u2502", "\x81\xB3", true},
      {850, u"\u00FC\u00F0", "\x81\xD0", true},
      {852, u"\u0159", "\xFD", true},
      {866, u"\u0410\u044F", "\x80\xEF", true},
      {20866, u"\u0410\u0431", "\xE1\xC2", true},
      {28591, u"\u00E4", "\xE4", true},
      {28592, u"\u0141", "\xA3", true},
      {28605, u"\u20AC", "\xA4", true},
      {932, u"\u65E5\u672Cx", "\x93\xFA\x96\x7Bx", false},
      {936, u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4", false},
      {949, u"\uD55C\uAD6D", "\xC7\xD1\xB1\xB9", false},
      {950, u"\u4E2D\u6587", "\xA4\xA4\xA4\xE5", false},
      {54936, u"\U0001F600", "\x94\x39\xFC\x36", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    TEncoding* e = TEncoding::GetEncoding(c.codePage);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CodePage(), c.codePage);
    EXPECT_FALSE(e->EncodingName().IsEmpty());
    EXPECT_EQ(e->IsSingleByte(), c.singleByte);
    EXPECT_FALSE(TEncoding::IsStandardEncoding(e));
    // Exact bytes are compared here and decoded on the next line, so a row's text must map to its
    // bytes without replacement.
    EXPECT_EQ(S(e->GetBytes(c.text)), c.bytes);
    EXPECT_EQ(e->GetString(B(c.bytes)), c.text);
    // Encodings built on the table do not override GetPreamble, so it is empty.
    EXPECT_EQ(S(e->GetPreamble()), "");
    TEncoding::FreeEncoding(e);
  }
}

TEST(Encoding, WindowsCodePagesReplaceWhatTheyCannotCarry) {
  // The unique_ptr deletes through TEncoding, whose operator delete destroys the object because it
  // is not marked standard.
  std::unique_ptr<TEncoding> cyrillic(TEncoding::GetEncoding(1251));
  // One '?' per character outside the page, a surrogate pair counting as one.
  const char16_t lone[] = {u'a', char16_t(0xDC00), u'b', 0};
  // U+00E4 and the pair U+1F600 give one '?' each; U+0411 is in the page as C1.
  EXPECT_EQ(S(cyrillic->GetBytes(UnicodeString(u"\u00E4\U0001F600\u0411"))), "??\xC1");
  // The lone surrogate is skipped by one unit, so the 'b' after it is kept.
  EXPECT_EQ(S(cyrillic->GetBytes(UnicodeString(lone))), "a?b");
  // The one byte 1251 leaves undefined.
  EXPECT_EQ(cyrillic->GetString(B("a\x98" "b")), UnicodeString(u"a\uFFFDb"));

  std::unique_ptr<TEncoding> japanese(TEncoding::GetEncoding(932));
  // A lead byte without its second byte, inside and at the end.
  EXPECT_EQ(japanese->GetString(B("\x93\xFA\x93")), UnicodeString(u"\u65E5\uFFFD"));
  // FF starts no character in this page. One byte is skipped, and the 'a' behind it still decodes.
  EXPECT_EQ(japanese->GetString(B("\xFF" "a")), UnicodeString(u"\uFFFDa"));
  // Page 932 has the Cyrillic letter as the two bytes 84 40 but not U+00E9, which becomes a
  // one-byte '?'.
  EXPECT_EQ(S(japanese->GetBytes(UnicodeString(u"\u0410\u00E9x"))), "\x84\x40?x");
  // Four bytes decode to two characters, so the count is of characters, not bytes.
  EXPECT_EQ(japanese->GetCharCount(B("\x93\xFA\x96\x7B")), 2);

  // Convert between two of them.
  std::unique_ptr<TEncoding> koi8(TEncoding::GetEncoding(20866));
  // Both pages are Cyrillic but order the letters differently: C0 becomes E1 and E1 becomes C2, by
  // way of UTF-16.
  EXPECT_EQ(S(TEncoding::Convert(cyrillic.get(), koi8.get(), B("\xC0\xE1"))), "\xE1\xC2");
  // Long texts go through in pieces.
  const std::string many(5000, '\xE0');
  // The 5000 bytes become 10000 bytes of UTF-16, about ten fillings of the 1024-byte buffer, so
  // the path for a full buffer is taken repeatedly.
  EXPECT_EQ(cyrillic->GetString(B(many)), UnicodeString(std::u16string(5000, u'\u0430')));
  // The other direction writes 5000 bytes, which also exceeds one buffer.
  EXPECT_EQ(S(cyrillic->GetBytes(UnicodeString(std::u16string(5000, u'\u0430')))), many);
}
