/*
 * Checks the command line parser through its public interface, from the cut into tokens to typed
 * values, removal and copying. Most tests run a table of lines: each row gets a fresh parser, and
 * SCOPED_TRACE puts the line into a failure message so the row can be recognised. Token
 * expectations read the parser's own list in order, with quotation marks still in place, while
 * value expectations see the text after unquoting and conversion.
 */
#include "base/Btl_str_ccommandlineparser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BTL::CCommandLineParser;

// Copies the list into a vector, so that one comparison covers the number, order and text of the
// tokens.
std::vector<UnicodeString> Tokens(const CCommandLineParser& p) {
  std::vector<UnicodeString> out;
  for (int i = 0; i < p.getTokens()->Count(); ++i) out.push_back(p.getTokens()->Strings(i));
  return out;
}

// Case sensitivity plays no part in cutting the line, so the flag passed here does not affect the
// result.
std::vector<UnicodeString> TokensOf(const UnicodeString& line) {
  CCommandLineParser p(false);
  p.Parse(line);
  return Tokens(p);
}

struct TokenCase {
  const char16_t* line;
  std::vector<UnicodeString> tokens;
};

TEST(CommandLineParser, Tokenises) {
  // Delimiters end a plain token without any space: a"b c"d gives three tokens. Four marks in a
  // row are an opening mark, a pair standing for one mark and a closing mark, which leaves three
  // in the token.
  const TokenCase cases[] = {
      {u"/db=\"C:\\x y.db\" /n = 5 -v 1 \"a\"\"b\"",
       {u"/db", u"=", u"\"C:\\x y.db\"", u"/n", u"=", u"5", u"-v", u"1", u"\"a\"b\""}},
      // The pair's second mark ends the text: no pair.
      {u"x=\"ab\"\"", {u"x", u"=", u"\"ab\"", u"\""}},
      // An open quote runs to the end.
      {u"-f \"a b", {u"-f", u"\"a b"}},
      {u"", {}},
      {u" \t\r\n ", {}},
      {u"a==b", {u"a", u"=", u"=", u"b"}},
      {u"a\"b c\"d", {u"a", u"\"b c\"", u"d"}},
      {u"\"\"", {u"\"\""}},
      {u"\"", {u"\""}},
      {u"\"\"\"\"", {u"\"\"\""}},
      {u"k=\"\"", {u"k", u"=", u"\"\""}},
      {u"\u00e4\u3000b", {u"\u00e4", u"b"}},  // ideographic space is white space
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.line).ToUtf8());
    EXPECT_EQ(TokensOf(c.line), c.tokens);
  }
}

TEST(CommandLineParser, ParseReplacesTokensAndKeepsTheLine) {
  CCommandLineParser p(true);
  p.Parse(u"a b");
  // The second Parse must clear the first one's tokens; otherwise a and b would still stand before
  // c.
  p.Parse(u"c");
  EXPECT_EQ(Tokens(p), std::vector<UnicodeString>{u"c"});
  EXPECT_EQ(p.getCommandLine(), u"c");
  // The empty token is dropped, so the list grows by d alone.
  p.Add(u"");
  p.Add(u"d");
  EXPECT_EQ(Tokens(p), (std::vector<UnicodeString>{u"c", u"d"}));
}

TEST(CommandLineParser, NamesAfterEqualsAreValues) {
  CCommandLineParser p(true);
  p.Parse(u"a=b b=c");
  // Index 2 also holds b, but as the value of a; the name is the b at index 3.
  EXPECT_EQ(p.IndexOf(u"b"), 3);
  EXPECT_EQ(p.IndexOf(u"a"), 0);
  EXPECT_EQ(p.IndexOf(u"c"), -1);
  EXPECT_TRUE(p.Find(u"b"));
  EXPECT_FALSE(p.Find(u"B"));
  // A leading "=" is a token of its own at index 0, which makes x a value although no name
  // precedes it.
  p.Parse(u"=x");
  EXPECT_EQ(p.IndexOf(u"x"), -1);
}

struct ValueCase {
  const char16_t* line;
  bool caseSensitive;
  const char16_t* name;
  bool found;
  const char16_t* value;  // GetString with default "dflt"
};

TEST(CommandLineParser, FindsValues) {
  // The default appears in two situations that found tells apart: the name is absent, or it is
  // present with a missing or empty value. In "-v -x" the token after the name is taken as its
  // value even though it starts with a dash.
  const ValueCase cases[] = {
      {u"-file=x", false, u"-FILE", true, u"x"},
      {u"-file=x", true, u"-FILE", false, u"dflt"},
      {u"-v 1", true, u"-v", true, u"1"},
      {u"-v=1", true, u"-v", true, u"1"},
      {u"-v = 1", true, u"-v", true, u"1"},
      {u"-v -x", true, u"-v", true, u"-x"},
      {u"-v", true, u"-v", true, u"dflt"},
      {u"-v =", true, u"-v", true, u"dflt"},
      {u"-v \"\"", true, u"-v", true, u"dflt"},
      {u"/db=\"C:\\x y.db\"", true, u"/db", true, u"C:\\x y.db"},
      {u"-q \"say \"\"hi\"\"\"", true, u"-q", true, u"say \"hi\""},
      {u"-a 1 -b 2", true, u"-c", false, u"dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.line).ToUtf8());
    CCommandLineParser p(c.caseSensitive);
    p.Parse(c.line);
    EXPECT_EQ(p.Find(c.name), c.found);
    EXPECT_EQ(p.GetString(c.name, u"dflt"), c.value);
  }
}

TEST(CommandLineParser, FindWithoutDefaultLeavesTheOutputWhenNoValueFollows) {
  CCommandLineParser p(true);
  // Tokens are -b, "q", -a, = and -c, so -a takes its value from behind the "=" and -b from the
  // token right after it.
  p.Parse(u"-b \"q\" -a = -c");
  UnicodeString value(u"keep");
  EXPECT_TRUE(p.Find(u"-b", value, false));
  EXPECT_EQ(value, u"\"q\"");
  EXPECT_TRUE(p.Find(u"-b", value, true));
  EXPECT_EQ(value, u"q");
  // "-c" follows "=": it is the value of "-a", never a name.
  EXPECT_TRUE(p.Find(u"-a", value, true));
  EXPECT_EQ(value, u"-c");
  value = u"keep";
  EXPECT_FALSE(p.Find(u"-c", value, true));
  EXPECT_EQ(value, u"keep");
  // The "=" is the last token, so the value index equals the count and the output keeps its text
  // although the name is found.
  p.Parse(u"-z =");
  value = u"keep";
  EXPECT_TRUE(p.Find(u"-z", value, true));
  EXPECT_EQ(value, u"keep");
  EXPECT_FALSE(p.Find(u"-y", value, true));
  EXPECT_EQ(value, u"keep");
}

TEST(CommandLineParser, NumbersAndTruthValues) {
  struct Case {
    const char16_t* line;
    int asInt;            // default 7
    int64_t asInt64;      // default -1
    bool asBoolFalse;     // default false
    bool asBoolTrue;      // default true
  };
  // 9000000000 does not fit 32 bits: the int form falls back to 7 and the 64-bit form reads it.
  // The truth value goes through the 32-bit conversion as well, so it follows its default in that
  // row.
  const Case cases[] = {
      {u"-n 12", 12, 12, true, true},
      {u"-n abc", 7, -1, false, true},
      {u"-n $10", 16, -1, true, true},  // the 64-bit form reads decimals only
      {u"-n=9000000000", 7, 9000000000LL, false, true},
      {u"-n=true", 7, -1, true, true},
      {u"-n=False", 7, -1, false, false},
      {u"-n=0", 0, 0, false, false},
      {u"-n=\"5\"", 5, 5, true, true},
      {u"-n", 7, -1, false, true},
      {u"", 7, -1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.line).ToUtf8());
    CCommandLineParser p(false);
    p.Parse(c.line);
    EXPECT_EQ(p.GetInt(u"-n", 7), c.asInt);
    EXPECT_EQ(p.GetInt64(u"-n", -1), c.asInt64);
    EXPECT_EQ(p.GetBool(u"-n", false), c.asBoolFalse);
    EXPECT_EQ(p.GetBool(u"-n", true), c.asBoolTrue);
    int i = 0;
    // The parser ignores case, so -N finds -n. The output is written even when the name is absent:
    // i starts at 0 and must become 7 for the empty line.
    EXPECT_EQ(p.Find(u"-N", i, 7), p.Find(u"-n"));
    EXPECT_EQ(i, c.asInt);
  }
}

TEST(CommandLineParser, RemoveTakesTheValueOnlyAfterEquals) {
  struct Case {
    const char16_t* line;
    std::vector<UnicodeString> left;
  };
  // Without "=" the 5 stays behind as a token of its own. In "-x -n=" there is no value to delete,
  // just the name and its "=". In the last row the first -n is the value of a, so removal starts
  // at index 3.
  const Case cases[] = {
      {u"-n = 5 -x", {u"-x"}},
      {u"-n 5 -x", {u"5", u"-x"}},
      {u"-x -n=", {u"-x"}},
      {u"-x", {u"-x"}},
      {u"a=-n -n=1", {u"a", u"=", u"-n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.line).ToUtf8());
    CCommandLineParser p(true);
    p.Parse(c.line);
    p.Remove(u"-n");
    EXPECT_EQ(Tokens(p), c.left);
  }
}

TEST(CommandLineParser, AssignCopiesFlagLineAndTokens) {
  CCommandLineParser a(false), b(true);
  a.Parse(u"-A=1 x");
  b.Parse(u"other");
  b.Assign(a);
  // Emptying the source after the copy shows that b holds tokens of its own.
  a.Parse(u"");
  EXPECT_FALSE(b.getCaseSensitive());
  EXPECT_EQ(b.getCommandLine(), u"-A=1 x");
  EXPECT_EQ(Tokens(b), (std::vector<UnicodeString>{u"-A", u"=", u"1", u"x"}));
  // b was created case-sensitive; -a finds -A because Assign brought over the flag as well.
  EXPECT_EQ(b.GetInt(u"-a", 0), 1);
  // Assigning a parser to itself must leave its four tokens alone.
  b.Assign(b);
  EXPECT_EQ(b.getTokens()->Count(), 4);
}

}  // namespace
