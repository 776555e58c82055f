#include "ui/draw/Btl_rtf2plain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using BTL::CRTF2Plain;
using BTL::RTF2Plain;
using System::UnicodeString;

std::string S(const UnicodeString& s) { return s.ToUtf8(); }

struct Case {
  const char16_t* rtf;
  const char16_t* lineBreak;
  const char16_t* plain;
};

TEST(RTF2Plain, ConvertsTheTableOfTexts) {
  const Case cases[] = {
      // Font table dropped, \par gives the line break, the blank after \fs20 is consumed.
      {u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello\\par World\\par}", u"\n", u"Hello\nWorld\n"},
      {u"{\\rtf1 \\par}", u"\n", u""},
      {u"{\\rtf1 \\par}", u"<br>", u""},
      {u"{\\rtf1 a\\{b\\}\\\\c}", u"\n", u"a{b}\\c"},
      {u"{\\rtf1 Gr\\'fc\\'dfe}", u"\n", u"Grüße"},
      // Groups of formatted text keep their words.
      {u"{\\rtf1 one {\\b two} three}", u"\n", u"one two three"},
      {u"{\\rtf1 a{\\i b{\\b c}d}e}", u"\n", u"abcde"},
      // Destinations vanish with everything in them, also braces escaped inside them.
      {u"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}x}", u"\n", u"x"},
      {u"{\\rtf1{\\info{\\title T\\}}{\\author A}}y}", u"\n", u"y"},
      {u"{\\rtf1{\\*\\generator Riched20;}{\\*\\unknown {nested} text}z}", u"\n", u"z"},
      {u"{\\rtf1{\\pict\\pngblip 89504e47}w}", u"\n", u"w"},
      // A field keeps its shown text, not its instruction.
      {u"{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt the manual}}.}", u"\n",
       u"see the manual."},
      // \fonttbl is a destination only when it opens its group.
      {u"{\\rtf1{\\b \\fonttbl k}}", u"\n", u"k"},
      // \line and \par with the caller's break text, \tab as a tab, \pard is no \par.
      {u"{\\rtf1 a\\line b\\par c}", u"\r\n", u"a\r\nb\r\nc"},
      {u"{\\rtf1\\pard a\\tab b}", u"\n", u"a\tb"},
      // \u with the \uc fallback skipped: one character by default, \uc0 none, \uc2 two.
      {u"{\\rtf1 \\u8364?x}", u"\n", u"€x"},
      {u"{\\rtf1 \\u8364\\'80x}", u"\n", u"€x"},
      {u"{\\rtf1\\uc0 \\u8364 x}", u"\n", u"€x"},
      {u"{\\rtf1\\uc2 \\u937\\'4f\\'6dx}", u"\n", u"Ωx"},
      {u"{\\rtf1 \\u-3913?}", u"\n", u"\uF0B7"},
      // The fallback ends with its group.
      {u"{\\rtf1{\\u8364}?}", u"\n", u"€?"},
      // \'hh in the document's code page, 1252 by default.
      {u"{\\rtf1 \\'80 5}", u"\n", u"€ 5"},
      {u"{\\rtf1\\ansi\\ansicpg1252 \\'e9}", u"\n", u"é"},
      {u"{\\rtf1\\ansi\\ansicpg65001 \\'e2\\'82\\'ac}", u"\n", u"€"},
      {u"{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", u"\n", u"\u0410\u0431"},
      {u"{\\rtf1\\ansicpg1250 \\'b3\\'f3d\\'9f}", u"\n", u"łódź"},
      // Double-byte pages: the bytes of a character in one run.
      {u"{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", u"\n", u"日本"},
      // A code page the platform lacks is read as 1252.
      {u"{\\rtf1\\ansicpg4711 \\'e9}", u"\n", u"é"},
      // One hexadecimal digit; a brace behind it closes the group.
      {u"{\\rtf1{\\'4}B}", u"\n", u"\x04" u"B"},
      // CR and LF are no text; a last backslash is.
      {u"{\\rtf1 a\r\nb\\", u"\n", u"ab\\"},
      // Negative parameters belong to the word.
      {u"{\\rtf1\\li-200 x}", u"\n", u"x"},
      // Not RTF: five characters only, or no "{\rtf" at the start.
      {u"{\\rtf", u"\n", u"{\\rtf"},
      {u"a\r\nb", u"\n", u"a\nb"},
      {u"a\r\nb", u" ", u"a\r\nb"},
      {u"{\\RTF1 x}", u"\n", u"{\\RTF1 x}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S(CRTF2Plain(c.rtf, c.lineBreak).GetPlainText()), S(c.plain)) << S(c.rtf);
  }
}

TEST(RTF2Plain, UsesLineFeedAsLineBreak) {
  EXPECT_EQ(S(RTF2Plain(u"{\\rtf1 a\\par b}")), "a\nb");
  EXPECT_EQ(S(RTF2Plain(u"x\r\ny")), "x\ny");
}

TEST(RTF2Plain, ReadsANoteAsAnEditorWritesIt) {
  const UnicodeString note =
      u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
      u"{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      u"{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      u"\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Messung {\\cf1\\b nicht} bestanden: 10 M\\'f6hm\\par\r\n"
      u"Pr\\u252?fer: M\\u252\\'fcller\\par\r\n"
      u"}\r\n";
  EXPECT_EQ(S(RTF2Plain(note)), "Messung nicht bestanden: 10 Möhm\nPrüfer: Müller\n");
}

}  // namespace
