/*
 * Checks TStringBuilder from the outside: each GoogleTest case fills its own builder, reads it
 * back through ToString and expects ERangeError for positions outside the text. Within a case the
 * steps build on one another, so a changed edit shifts the text and indexes that later
 * expectations rely on. The case for doubles is compiled only when Rtl_numbers.h exists.
 */
#include "platform/rtl/Rtl_stringbuilder.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/rtl/Rtl_exception.h"

using namespace System;
using namespace System::Sysutils;

TEST(StringBuilder, AppendsTextsCharactersAndNumbers) {
  TStringBuilder sb(4);
  // The literal is split before "e" because a hex escape takes in every hex digit that follows;
  // \xDFe would be read as one number.
  sb.Append("Gr\xF6\xDF" "e ")  // 8-bit text is Windows-1252
      .Append(u'\u20AC')
      .Append(char('\x80'))
      .Append(UnicodeString(u" n="))
      .Append(-12)
      .Append(u',')
      .Append(4000000000u)
      .Append(u',')
      .Append(LLONG_MIN)
      .Append(u',')
      .Append(true)
      .Append(false)
      .Append(AnsiString("\xE4"))
      .Append(u"w", 0, 1)
      .Append(u'-', 3);
  EXPECT_EQ(sb.ToString(), UnicodeString(u"Gr\u00F6\u00DFe \u20AC\u20AC n=-12,4000000000,-9223372036854775808,"
                                         u"TrueFalse\u00E4w---"));
  EXPECT_GE(sb.Capacity(), sb.Length());  // grew past the initial capacity
  // Start 2 plus count 2 gives 4, past the end of the three characters.
  EXPECT_THROW(sb.Append(u"abc", 2, 2), ERangeError);
}

TEST(StringBuilder, CharsAreZeroBasedAndTheLastOneIsReadable) {
  TStringBuilder sb;
  EXPECT_EQ(sb.Length(), 0);
  EXPECT_EQ(sb.ToString(), UnicodeString());
  EXPECT_THROW(sb.Chars(0), ERangeError);
  sb.Append(u"abc");
  EXPECT_EQ(sb.Chars(0), u'a');
  EXPECT_EQ(sb.Chars(sb.Length() - 1), u'c');
  EXPECT_THROW(sb.Chars(3), ERangeError);
  EXPECT_THROW(sb.Chars(-1), ERangeError);
  sb.SetChars(1, u'X');
  EXPECT_EQ(sb.ToString(), UnicodeString(u"aXc"));
  sb.SetLength(1);
  EXPECT_EQ(sb.ToString(), UnicodeString(u"a"));
  sb.SetLength(3);  // padded with NUL
  EXPECT_EQ(sb.ToString(), UnicodeString(std::u16string(u"a\0\0", 3)));
}

TEST(StringBuilder, EditsInsertRemoveReplace) {
  TStringBuilder sb(u"one two one");
  // The second Insert reads Length() after the first has run, so it appends at 12, not 11.
  sb.Insert(0, u">").Insert(sb.Length(), u'<');
  EXPECT_EQ(sb.ToString(), UnicodeString(u">one two one<"));
  EXPECT_THROW(sb.Insert(sb.Length() + 1, u"x"), ERangeError);
  sb.Remove(0, 1).Remove(sb.Length() - 1, 1);
  EXPECT_THROW(sb.Remove(5, 10), ERangeError);

  sb.Replace(u"one", u"1");
  EXPECT_EQ(sb.ToString(), UnicodeString(u"1 two 1"));
  sb.Replace(u"1", u"111");  // the new text is not searched again
  EXPECT_EQ(sb.ToString(), UnicodeString(u"111 two 111"));
  sb.Replace(u"", u"x");
  EXPECT_EQ(sb.ToString(), UnicodeString(u"111 two 111"));
  sb.Replace(u"11", u"_", 0, 4);  // only occurrences wholly inside the range
  EXPECT_EQ(sb.ToString(), UnicodeString(u"_1 two 111"));
  // In "_1 two 111" the range covers indexes 7 and 8, so the last 1 stays.
  sb.Replace(u'1', u'9', 7, 2);
  EXPECT_EQ(sb.ToString(), UnicodeString(u"_1 two 991"));
  EXPECT_EQ(sb.ToString(3, 3), UnicodeString(u"two"));

  sb.Clear().AppendLine(u"a").AppendLine();
  EXPECT_EQ(sb.ToString(), UnicodeString(u"a\r\n\r\n"));
  TStringBuilder same(u"a\r\n\r\n");
  EXPECT_TRUE(sb.Equals(&same));
  EXPECT_THROW(sb.SetCapacity(2), ERangeError);
}

#if __has_include("platform/rtl/Rtl_numbers.h")
#include "platform/rtl/Rtl_formatsettings.h"

TEST(StringBuilder, AppendsDoublesWithTheCurrentSeparator) {
  FormatSettings.DecimalSeparator = u',';
  TStringBuilder sb;
  sb.Append(1.5).Append(u' ').Append(-0.25f);
  EXPECT_EQ(sb.ToString(), UnicodeString(u"1,5 -0,25"));
  // FormatSettings is shared by the whole program, so the comma must not leak into later tests.
  ResetFormatSettings();
}
#endif
