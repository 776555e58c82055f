// Macro expansion and delimited-text splitting, wide and 8-bit.
#include <gtest/gtest.h>

#include <vector>

#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesa.h"
#include "base/Btl_str_utilitiesw.h"

namespace {

struct MacroCase {
  const char16_t* head;
  const char16_t* body;
  const char16_t* text;
  const char16_t* expected;
};

TEST(ApplyMacro, Expands) {
  const MacroCase cases[] = {
      {u"SQR(x)", u"(%x*%x)", u"a=SQR(3)+SQR(b)", u"a=(3*3)+(b*b)"},
      // Without "(" in the head: plain replacement everywhere.
      {u"PI", u"3.14", u"PI*r*PI", u"3.14*r*3.14"},
      {u"SUM(a,b)", u"%a+%b", u"SUM(1,2)*SUM( x , y )", u"1+2*x+y"},
      {u"F(x)", u"[%x]", u"F (1)", u"[1]"},
      // More arguments than parameters, or fewer: the extra ones are ignored, missing ones stay.
      {u"F(x)", u"[%x]", u"F(1,2)", u"[1]"},
      {u"G(x,y)", u"%x-%y", u"G(1)", u"1-%y"},
      {u"H()", u"h", u"H()+H(9)", u"h+h"},
      // A name without a call stays, and the call after it is expanded in its place.
      {u"SQR(x)", u"(%x*%x)", u"SQR + SQR(2)", u"SQR + (2*2)"},
      {u"SQR(x)", u"(%x*%x)", u"no call here", u"no call here"},
      // Self-reproducing bodies and bodies holding the name are inserted once.
      {u"F(x)", u"F(%x)", u"F(1)+F(2)", u"F(1)+F(2)"},
      {u"F(x)", u"F(F(%x))", u"F(1)", u"F(F(1))"},
      {u"F(x)", u"<F>", u"F(1) F(2)", u"<F> <F>"},
      // Unclosed calls stay.
      {u"F(x)", u"[%x]", u"F(1", u"F(1"},
      {u"F(x)", u"[%x]", u"F(1) F(2", u"[1] F(2"},
      {u"F(x)", u"[%x]", u"F", u"F"},
      // Heads without a name change nothing.
      {u"", u"x", u"abc", u"abc"},
      {u"(x)", u"x", u"(1)", u"(1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(BTL::ApplyMacro(c.text, c.head, c.body), UnicodeString(c.expected));
  }
}

TEST(ApplyMacro, EightBitTwin) {
  EXPECT_EQ(BTL::ApplyMacro(AnsiString("a=SQR(\xe4)"), AnsiString("SQR(x)"), AnsiString("(%x*%x)")),
            AnsiString("a=(\xe4*\xe4)"));
  EXPECT_EQ(BTL::ApplyMacro(AnsiString("F(1)"), AnsiString("F(x)"), AnsiString("F(%x)")), AnsiString("F(1)"));
}

std::vector<UnicodeString> Split(const UnicodeString& text, WideChar delimiter, WideChar quote) {
  BTL::CStringList list(u"old");
  BTL::SetDelimitedTextEx(list, text, delimiter, quote);
  EXPECT_EQ(list->UpdateCount(), 0);
  std::vector<UnicodeString> out;
  for (int i = 0; i < list.getCount(); ++i) out.push_back(list[i]);
  return out;
}

struct SplitCase {
  const char16_t* text;
  std::vector<UnicodeString> items;
};

TEST(SetDelimitedTextEx, Splits) {
  const SplitCase cases[] = {
      {u"'a,b', c ,,d", {u"a,b", u"c", u"", u"d"}},
      {u"'it''s'", {u"it's"}},
      {u"a b,c", {u"a", u"b", u"c"}},
      {u"a,", {u"a"}},
      {u",a", {u"", u"a"}},
      {u"", {}},
      {u"  \t ", {}},
      {u"'open", {u"open"}},
      {u"'x'y,z", {u"x", u"y", u"z"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"\u00e4;\u20ac", {u"\u00e4;\u20ac"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(Split(c.text, u',', u'\''), c.items);
  }
  EXPECT_EQ(Split(u"a;\"b;c\";", u';', u'"'), (std::vector<UnicodeString>{u"a", u"b;c"}));
  // The text ends at a zero character (no endless loop on it).
  EXPECT_EQ(Split(UnicodeString(u"a,b\0,c", 6), u',', u'\''), (std::vector<UnicodeString>{u"a", u"b"}));
}

TEST(SetDelimitedTextEx, EightBitTwin) {
  BTL::CStringList list;
  BTL::SetDelimitedTextEx(list, AnsiString("'\xe4,b', \x80 ,,d"), ',', '\'');
  EXPECT_EQ(list.getCount(), 4);
  EXPECT_EQ(list[0], u"\u00e4,b");
  EXPECT_EQ(list[1], u"\u20ac");
  EXPECT_EQ(list[2], u"");
  EXPECT_EQ(list[3], u"d");
  BTL::SetDelimitedTextEx(list, AnsiString(std::string("x\0y", 3)), ',', '\'');
  EXPECT_EQ(list.getCount(), 1);
}

}  // namespace
