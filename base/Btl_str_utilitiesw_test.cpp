/*
 * Checks the general string functions in their wide and 8-bit forms: searching, replacing,
 * escaping, SQL and CSV quoting, cutting, shaping and command-line parsing. Positions count from
 * 1, and 0 means not found. Most tests compare tables of cases, several of which run the same row
 * through both text types. Where another program has to understand the output, that program does
 * the reading: SQLite evaluates the quoted literals and Python's csv module parses the written
 * lines.
 */
#include "base/Btl_str_utilitiesw.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Btl_str_utilitiesa.h"
#include "testsupport/TestTemp.h"

namespace {

using System::AnsiString;
using System::UnicodeString;

// The pointer carries no length, so the text ends at the first zero character. Texts with a zero
// inside are built from a std::u16string with an explicit length instead.
UnicodeString U(const char16_t* s) { return UnicodeString(s); }

// ---------------------------------------------------------------------------
// Finding

TEST(StrSearch, PositionsForwardAndBackward) {
  // Doubled markers are skipped in pairs and the first single one counts: in "a&&b&c" that is
  // position 5, in "&&&" the third character.
  EXPECT_EQ(BTL::Pos_N2(U(u"a&&b&c"), u'&'), 5);
  EXPECT_EQ(BTL::Pos_N2(U(u"&&"), u'&'), 0);
  EXPECT_EQ(BTL::Pos_N2(U(u"&&&"), u'&'), 3);

  // Start 0 works like 1. A start behind the end, or an empty search text, finds nothing.
  EXPECT_EQ(BTL::Pos(U(u"abcabc"), U(u"bc"), 0), 2);
  EXPECT_EQ(BTL::Pos(U(u"abcabc"), U(u"bc"), 3), 5);
  EXPECT_EQ(BTL::Pos(U(u"abcabc"), U(u"bc"), 7), 0);
  EXPECT_EQ(BTL::Pos(U(u"abc"), U(u""), 1), 0);
  EXPECT_EQ(BTL::Pos(U(u"abc"), u'c'), 3);
  EXPECT_EQ(BTL::Pos(U(u"abc"), u'x'), 0);
  // The cast picks the pointer overload; a bare nullptr would not name a character type.
  EXPECT_EQ(BTL::CharPos(static_cast<const System::WideChar*>(nullptr), u'a'), 0);
  // The terminating zero is not part of the text, so looking for it gives 0 rather than 4.
  EXPECT_EQ(BTL::CharPos(u"abc", u'\0'), 0);
  EXPECT_EQ(BTL::PosIC(U(u"Ladesäule"), U(u"SÄU")), 5);

  // The backward search begins at the given position: from 4 the match at 5 is out of reach and
  // the one at 2 is found. With -1 the search covers the whole text.
  EXPECT_EQ(BTL::RPos(U(u"abcabc"), U(u"bc"), 4), 2);
  EXPECT_EQ(BTL::RPos(U(u"abcabc"), U(u"bc"), -1), 5);
  EXPECT_EQ(BTL::RPos(U(u"abcabc"), U(u"bc"), 1), 0);
  EXPECT_EQ(BTL::RPos(U(u""), U(u"bc")), 0);
  EXPECT_EQ(BTL::RPos(U(u"abc"), U(u"")), 0);
  EXPECT_EQ(BTL::RIPos(U(u"xÄbxäb"), U(u"äB")), 5);
  EXPECT_EQ(BTL::CharRPos(U(u"a.b.c"), u'.'), 4);
  EXPECT_EQ(BTL::CharRPos(U(u"a.b.c"), u'.', 3), 2);
  // Start 0 finds nothing here, so it does not stand for the end of the text.
  EXPECT_EQ(BTL::CharRPos(U(u"a.b.c"), u'.', 0), 0);

  // The third argument is where the prefix has to stand. Unlike Pos, position 0 is not raised to 1
  // but fails.
  EXPECT_TRUE(BTL::BeginsWith(U(u"abcd"), U(u"cd"), 3));
  EXPECT_FALSE(BTL::BeginsWith(U(u"abcd"), U(u"cde"), 3));
  EXPECT_FALSE(BTL::BeginsWith(U(u"abcd"), U(u"ab"), 0));
  // The result is the position where the ending starts, not a bool. "abcab" holds "bc" at 2, but
  // not at its end, so it gives 0.
  EXPECT_EQ(BTL::EndsWith(U(u"abcabc"), U(u"bc")), 5);
  EXPECT_EQ(BTL::EndsWith(U(u"abcab"), U(u"bc")), 0);
  EXPECT_EQ(BTL::IEndsWith(U(u"File.TXT"), U(u".txt")), 5);
  EXPECT_EQ(BTL::CharUpperW(u'ä'), u'Ä');
}

TEST(StrSearch, EightBitTwinsAgree) {
  // The literal is split because a hex escape takes every hex digit that follows; "\xE4c" would be
  // read as one oversized character.
  const AnsiString t("abcab\xE4" "c");  // "abcabäc"
  EXPECT_EQ(BTL::Pos(t, AnsiString("bc"), 3), 0);
  EXPECT_EQ(BTL::Pos(t, AnsiString("b"), 3), 5);
  // Ignoring case has to work for letters above 127 too: \xC4 must match \xE4 at position 6.
  EXPECT_EQ(BTL::PosIC(t, AnsiString("\xC4" "C")), 6);  // "ÄC"
  EXPECT_EQ(BTL::RPos(t, AnsiString("ab"), 5), 4);
  EXPECT_EQ(BTL::RIPos(t, AnsiString("AB")), 4);
  EXPECT_EQ(BTL::CharRPos(t, 'b'), 5);
  EXPECT_EQ(BTL::Pos_N2(AnsiString("a&&b&c"), '&'), 5);
  EXPECT_EQ(BTL::CharPos("abc", 'b'), 2);
  EXPECT_EQ(BTL::CharUpperA('\xE4'), '\xC4');
}

// ---------------------------------------------------------------------------
// Replacing and deleting

TEST(StrReplace, ReplacementsAndCuts) {
  // Matches are taken from the left without overlap, so "aaa" becomes "b" plus the remaining "a".
  EXPECT_EQ(BTL::ExchangeAll(U(u"aaa"), U(u"aa"), U(u"b")), U(u"ba"));
  // The replacement contains the searched character. The search has to go on behind the inserted
  // text, or it would never end.
  EXPECT_EQ(BTL::ExchangeAll(U(u"a-b-c"), u'-', U(u"--")), U(u"a--b--c"));
  // The last argument lists quote characters; text between two of them is left alone.
  EXPECT_EQ(BTL::ExchangeAll(U(u"a='x=1' and x=2"), U(u"x"), U(u"y"), U(u"'")), U(u"a='x=1' and y=2"));
  // Only the character that opened a quote closes it. The ' does not end the part begun by ",
  // which therefore runs to the end of the text and protects the last x.
  EXPECT_EQ(BTL::ExchangeAll(U(u"x \"x' x"), U(u"x"), U(u"y"), U(u"'\"")), U(u"y \"x' x"));
  EXPECT_EQ(BTL::ExchangeAll(U(u"abc"), U(u""), U(u"y"), U(u"'")), U(u"abc"));

  // With a start position the result begins there as well: from 4 only "abc" is left, which
  // becomes "aXXc". The first three characters are not returned.
  EXPECT_EQ(BTL::Exchange1stSubStr(U(u"abcabc"), U(u"b"), U(u"XX"), 4), U(u"aXXc"));
  EXPECT_EQ(BTL::Exchange1stSubStr(U(u"abcabc"), U(u"b"), U(u"XX"), 0), U(u"aXXcabc"));
  EXPECT_EQ(BTL::Exchange1stSubStr(U(u"abcabc"), U(u"q"), U(u"XX"), 0), U(u"abcabc"));
  EXPECT_EQ(BTL::Exchange1stSubStrIC(U(u"Ein ÄPFEL"), U(u"äpfel"), U(u"Baum")), U(u"Ein Baum"));
  EXPECT_EQ(BTL::Exchange1stSubStr(AnsiString("abcabc"), AnsiString("b"), AnsiString("XX"), 4), AnsiString("aXXc"));

  EXPECT_EQ(BTL::CharReplace(U(u"a.b.c"), u'.', u','), U(u"a,b,c"));
  EXPECT_EQ(BTL::DeleteChars(U(u"a.b.c"), u'.'), U(u"abc"));
  // Tabs and line breaks count as blanks, and those inside the text go as well.
  EXPECT_EQ(BTL::ClearBlanks(U(u"\t a b  c \r\n")), U(u"abc"));
  EXPECT_EQ(BTL::ClearBlanks(AnsiString(" a b ")), AnsiString("ab"));

  UnicodeString t(u"one two one");
  // The variable itself is changed and also returned, so both are checked. Only the first match
  // goes.
  EXPECT_EQ(BTL::Delete1stSubString(t, U(u"one ")), U(u"two one"));
  EXPECT_EQ(t, U(u"two one"));

  EXPECT_EQ(BTL::DelDelimitedSubStrings(U(u"a /* x */ b '/*' c"), U(u"/*"), U(u"*/"), U(u"'")),
            U(u"a  b '/*' c"));
  EXPECT_EQ(BTL::DelDelimitedSubStrings(U(u"a/*1/*2*/3*/b"), U(u"/*"), U(u"*/"), U(u"'")), U(u"ab"));
  // A closing text inside quotes does not end the section.
  EXPECT_EQ(BTL::DelDelimitedSubStrings(U(u"a/* '*/' */b"), U(u"/*"), U(u"*/"), U(u"'")), U(u"ab"));
}

TEST(StrReplace, ListsInPlace) {
  System::Classes::TStringList list;
  list.Add(u"key=1");
  list.Add(u"other");
  // Each line gets its own first replacement, and lines without a match stay as they are.
  BTL::Exchange1stSubStrs(&list, U(u"="), U(u" := "));
  EXPECT_EQ(list.Strings(0), U(u"key := 1"));
  EXPECT_EQ(list.Strings(1), U(u"other"));
  // An 8-bit search on a wide list: \xE9 has to arrive in the list as é.
  BTL::Exchange1stSubStrs(&list, AnsiString("key"), AnsiString("K\xE9y"), 0);  // "Kéy"
  EXPECT_EQ(list.Strings(0), U(u"Kéy := 1"));
  // A null list is accepted and nothing happens.
  BTL::Exchange1stSubStrs(nullptr, U(u"a"), U(u"b"));
}

// ---------------------------------------------------------------------------
// Escape sequences

const std::vector<UnicodeString>& NastyTexts() {
  // Texts that break a careless escaper: backslashes in front of n, t and r, backslashes at the
  // end, mixed quotes, real line breaks and a zero character inside. The vector is static, so the
  // returned reference stays valid.
  static const std::vector<UnicodeString> texts = {
      U(u""),
      U(u"plain"),
      U(u"C:\\new\\table\\readme.txt"),
      U(u"\\"),
      U(u"\\\\"),
      U(u"\\n"),
      U(u"\\\\n"),
      U(u"line1\nline2\r\nend\t"),
      U(u"\\\n"),
      U(u"ends with \\"),
      U(u"it's \"quoted\" \\'"),
      U(u"\\'\\\""),
      U(u"äöü € \\x41"),
      UnicodeString(std::u16string(u"nul\0inside", 10)),
  };
  return texts;
}

TEST(StrEscape, ApplyUndoesInsertForEveryText) {
  for (const auto& s : NastyTexts()) {
    SCOPED_TRACE(s.ToUtf8());
    // Inserting and then applying must give back every text exactly. The reverse does not hold for
    // all texts, since unknown sequences are left as they are.
    EXPECT_EQ(BTL::ApplyEscapeSequences(BTL::InsertEscapeSequences(s)), s);
    EXPECT_EQ(BTL::ApplyEscapeSequences2(BTL::InsertEscapeSequences2(s)), s);
    // The 8-bit round trip is compared with this converted text, not with s, so characters lost in
    // the conversion do not matter.
    const AnsiString a(s);
    EXPECT_EQ(BTL::ApplyEscapeSequences(BTL::InsertEscapeSequences(a)), a);
    EXPECT_EQ(BTL::ApplyEscapeSequences2(BTL::InsertEscapeSequences2(a)), a);
    // The escaped form stands on one line.
    EXPECT_EQ(BTL::InsertEscapeSequences(s).str().find_first_of(u"\r\n\t"), std::u16string::npos);
  }
}

TEST(StrEscape, SequencesBothWays) {
  struct Case {
    const char16_t* escaped;
    const char16_t* plain;
  };
  // Sequences have to be read from left to right in one pass. In C:\\new the two backslashes form
  // one pair and the n stays a letter; replacing \n first would put a line break into the path.
  const Case cases[] = {
      {u"a\\tb", u"a\tb"},
      {u"\\\\\\n", u"\\\n"},
      {u"C:\\\\new", u"C:\\new"},
      {u"\\r\\n", u"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.escaped).ToUtf8());
    EXPECT_EQ(BTL::ApplyEscapeSequences(U(c.escaped)), U(c.plain));
    EXPECT_EQ(BTL::InsertEscapeSequences(U(c.plain)), U(c.escaped));
  }
  // Sequences that are not ours stay as they are.
  EXPECT_EQ(BTL::ApplyEscapeSequences(U(u"\\x\\")), U(u"\\x\\"));
  EXPECT_EQ(BTL::ApplyEscapeSequences(U(u"\\'")), U(u"\\'"));
  // The second pair of functions also handles both kinds of quotes, which the first pair leaves
  // alone, as the line above shows.
  EXPECT_EQ(BTL::ApplyEscapeSequences2(U(u"\\'a\\\"")), U(u"'a\""));
  EXPECT_EQ(BTL::InsertEscapeSequences2(U(u"it's \"x\"")), U(u"it\\'s \\\"x\\\""));
}

// ---------------------------------------------------------------------------
// SQL literals

class SqliteDb {
 public:
  // The database lives in memory and belongs to this connection, so each object starts empty and
  // its tables vanish when it is closed.
  SqliteDb() { EXPECT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK); }
  ~SqliteDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    // SQLite sets this only on failure and allocates the text itself, so it has to be released
    // with sqlite3_free, which accepts null. Streaming a null char pointer is not allowed, hence
    // the check in the message.
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
  }
  // The first column of the first row, as UTF-8.
  std::string Scalar(const std::string& sql) {
    // Stays null if the statement does not compile; the step is then skipped and an empty string
    // is returned.
    sqlite3_stmt* st = nullptr;
    std::string r;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << "\n" << sql;
    if (st && sqlite3_step(st) == SQLITE_ROW) {
      const auto* p = sqlite3_column_text(st, 0);
      // The bytes belong to the statement and are gone after sqlite3_finalize, so they are copied
      // first. The length is asked for after the text, when it matches the UTF-8 form.
      r.assign(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return r;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(StrSql, LiteralsReadBackUnchangedByTheDatabase) {
  // Only the quotes inside the value are doubled; the surrounding ones are left to the caller. An
  // empty value therefore stays empty.
  EXPECT_EQ(BTL::SQLValueDelim(U(u"")), U(u""));
  // Quotes that already stand in pairs are doubled again, because the function takes plain values
  // and not finished literals.
  EXPECT_EQ(BTL::SQLValueDelim(U(u"''")), U(u"''''"));
  EXPECT_EQ(BTL::SQLValueDelim(U(u"O'Neil")), U(u"O''Neil"));

  // Backslashes have no special meaning in an SQLite literal and must come back unchanged. The
  // clef lies outside the 16-bit range and takes two UTF-16 units.
  const UnicodeString values[] = {
      U(u"O'Neil"), U(u"''"), U(u"'"), U(u"a\\'b"), U(u"C:\\new\\x"), U(u"\\"), U(u"end\\"),
      U(u"Grüße, Ladesäule € ½"), U(u"line\r\nbreak\ttab"), U(u"\"double\""), U(u"--not a comment"),
      U(u"x'); DROP TABLE t; --"), U(u""), U(u"𝄞 clef"),
  };
  SqliteDb db;
  db.Exec("CREATE TABLE t (v TEXT)");
  for (const auto& v : values) {
    SCOPED_TRACE(v.ToUtf8());
    const UnicodeString literal = u"'" + BTL::SQLValueDelim(v) + u"'";
    EXPECT_EQ(db.Scalar(("SELECT " + literal).ToUtf8()), v.ToUtf8());
    // The table is emptied first, so the SELECT below can only read the row just inserted.
    db.Exec(("DELETE FROM t; INSERT INTO t (v) VALUES (" + literal + ")").ToUtf8());
    EXPECT_EQ(db.Scalar("SELECT v FROM t"), v.ToUtf8());
    // Exactly one row shows that the value stayed a single literal and the table is still there.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM t"), "1");

    // The 8-bit twin, for texts the code page can hold.
    const AnsiString a(v);
    // Only texts that survive the way to 8 bits and back are tested; others would differ through
    // the conversion and not through the quoting.
    if (UnicodeString(a) == v) {
      const AnsiString lit = "'" + BTL::SQLValueDelim(a) + "'";
      EXPECT_EQ(db.Scalar(("SELECT " + UnicodeString(lit)).ToUtf8()), v.ToUtf8());
    }
  }
}

TEST(StrSql, Tokens) {
  struct Case {
    const char16_t* text;
    int start;
    const char16_t* token;
    int at;
  };
  // The position moves to the start of the token, not behind it: from 1 the blanks are skipped and
  // SELECT is found at 3. A doubled quote stays within its literal, an unclosed literal runs to
  // the end, and an operator takes the following blank along.
  const Case cases[] = {
      {u"  SELECT x", 1, u"SELECT", 3},
      {u"  SELECT x", 20, u"", 20},
      {u"'it''s' x", 1, u"'it''s'", 1},
      {u"a = T.COL_1$ + 1", 5, u"T.COL_1$", 5},
      {u"x <> 1", 2, u"<> ", 3},
      {u"[my name] x", 1, u"[my name]", 1},
      {u"\"Col\"", 1, u"\"Col\"", 1},
      {u"-1.5E+3,", 1, u"-1.5E+3", 1},
      {u"'open", 1, u"'open", 1},
      {u"x   ", 2, u"", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    int pos = c.start;
    EXPECT_EQ(BTL::GetNextSqlToken(U(c.text), pos), U(c.token));
    EXPECT_EQ(pos, c.at);
  }
  // The position is passed by reference and needs a variable. An empty text with position 0 has to
  // be handled too.
  int zero = 0;
  EXPECT_EQ(BTL::GetNextSqlToken(U(u""), zero), U(u""));
  // Walking a statement token by token.
  const UnicodeString sql(u"SELECT a,b FROM T WHERE n='x''y'");
  std::vector<UnicodeString> tokens;
  for (int pos = 1; pos <= sql.Length();) {
    UnicodeString t = BTL::GetNextSqlToken(sql, pos);
    // This ends the walk on trailing blanks. For "x   " the position stops at 4, which is still
    // within the length, so the loop condition alone would never become false.
    if (t.IsEmpty()) break;
    tokens.push_back(t);
    // GetNextSqlToken leaves the position on the token; without this step the same token would be
    // returned again.
    pos += t.Length();
  }
  const std::vector<UnicodeString> want = {U(u"SELECT"), U(u"a"), U(u","), U(u"b"), U(u"FROM"), U(u"T"),
                                           U(u"WHERE"),  U(u"n"), U(u"="), U(u"'x''y'")};
  EXPECT_EQ(tokens, want);
}

// ---------------------------------------------------------------------------
// Quotes, lists, CSV

TEST(StrLists, QuotesAndDelimitedTexts) {
  EXPECT_TRUE(BTL::IsQuotedStr(U(u"'a'"), u'\''));
  // A lone quote cannot be opening and closing quote at once.
  EXPECT_FALSE(BTL::IsQuotedStr(U(u"'"), u'\''));
  // The opening quote is removed even when the closing one is missing.
  EXPECT_EQ(BTL::ExtractQuotedStr(U(u"'ab"), u'\''), U(u"ab"));
  // Doubled quotes inside are not reduced to one; only the outer pair goes.
  EXPECT_EQ(BTL::ExtractQuotedStr(U(u"'a''b'"), u'\''), U(u"a''b"));
  EXPECT_EQ(BTL::ExtractQuotedStr(AnsiString("'ab'"), '\''), AnsiString("ab"));

  System::Classes::TStringList list;
  EXPECT_EQ(BTL::GetDelimitedText(&list, U(u";")), U(u""));
  EXPECT_EQ(BTL::GetDelimitedText(nullptr, U(u";")), U(u""));
  list.Add(u"a,b");
  list.Add(u"c");
  // Only items that need quotes get them: "a,b" holds the delimiter, "c" does not.
  EXPECT_EQ(BTL::GetDelimitedTextEx(&list, u',', u'\''), U(u"'a,b',c"));
  EXPECT_EQ(BTL::GetDelimitedTextEx(&list, ',', '\''), AnsiString("'a,b',c"));
  // CommaText joins without quoting, so the two items can no longer be told from three.
  EXPECT_EQ(BTL::CommaText(&list), U(u"a,b,c"));
  EXPECT_EQ(BTL::CommaText(&list, U(u" | ")), U(u"a,b | c"));
  EXPECT_EQ(BTL::CommaTextA(&list, AnsiString("; ")), AnsiString("a,b; c"));
  list.SetStrings(0, u"a'b");
  // A quote in the middle of an item needs no quoting as long as no delimiter is there. Once the
  // item is quoted, as below, its inner quotes are doubled.
  EXPECT_EQ(BTL::GetDelimitedTextEx(&list, u',', u'\''), U(u"a'b,c"));
  list.SetStrings(0, u"x'y,z");
  EXPECT_EQ(BTL::GetDelimitedTextEx(&list, u',', u'\''), U(u"'x''y,z',c"));
  // A leading quote or a line break would be misread without quotes.
  list.SetStrings(0, u"'lead");
  list.SetStrings(1, u"two\r\nlines");
  EXPECT_EQ(BTL::GetDelimitedTextEx(&list, u';', u'\''), U(u"'''lead';'two\r\nlines'"));

  // A single line comes back untouched, blank included. With several lines an item holding a blank
  // is put in double quotes.
  EXPECT_EQ(BTL::LinesToCommaText(U(u"one line")), U(u"one line"));
  EXPECT_EQ(BTL::LinesToCommaText(U(u"a b\r\nc")), U(u"\"a b\",c"));
  // The final line break ends the last line and does not add an empty item.
  EXPECT_EQ(BTL::LinesToCommaText(AnsiString("a\r\nb\r\n")), AnsiString("a,b"));

  UnicodeString s;
  // The separator is left out while the target is empty, so a list can be built in a loop without
  // treating the first item differently.
  BTL::AddString(s, U(u"a"), U(u", "));
  EXPECT_EQ(BTL::AddString(s, U(u"b"), U(u", ")), U(u"a, b"));
  EXPECT_EQ(BTL::StrCatW(U(u""), U(u"b"), U(u"-")), U(u"b"));
  EXPECT_EQ(BTL::StrCatW(U(u"a"), U(u""), U(u"-")), U(u"a"));
  EXPECT_EQ(BTL::StrCatW(U(u"a"), U(u"b"), U(u"-")), U(u"a-b"));
}

TEST(StrCsv, FieldQuoting) {
  UnicodeString line;
  // The same text is quoted as the first field of a line and plain as the second, so the result
  // depends on what the line already holds.
  EXPECT_EQ(BTL::AddCSVString(line, U(u"ID_1"), U(u";")), U(u"\"ID_1\""));
  EXPECT_EQ(BTL::AddCSVString(line, U(u"ID_1"), U(u";")), U(u"\"ID_1\";ID_1"));
  EXPECT_EQ(BTL::AddCSVString(line, U(u"a;b"), U(u";")), U(u"\"ID_1\";ID_1;\"a;b\""));
  // An empty first field is written as "" so the next field does not take its place.
  UnicodeString e;
  BTL::AddCSVString(e, U(u""), U(u";"));
  EXPECT_EQ(BTL::AddCSVString(e, U(u"x"), U(u";")), U(u"\"\";x"));
  UnicodeString q;
  // Each of the two inner quotes is doubled and the field is enclosed: 2 * 2 + 2 = 6 quotes in
  // all.
  EXPECT_EQ(BTL::AddCSVString(q, U(u"a\"\"b"), U(u",")), U(u"\"a\"\"\"\"b\""));
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string r;
  // The unsigned type matters: a signed byte above 127 would be negative and index in front of the
  // digits. 0xE4 gives "e4", in lower case like Python's hex().
  for (unsigned char b : bytes) {
    r += digits[b >> 4];
    r += digits[b & 15];
  }
  return r;
}

// Python's csv module reads the file; each row comes back as hex fields joined by blanks.
std::vector<std::string> ReadWithPython(const std::string& file, const std::string& delimiter,
                                        const std::string& quote = "\"") {
  // Fields are printed as hex so that line breaks inside them cannot split an output row, and
  // empty ones as "-" so that they do not vanish between the blanks. newline='' keeps \r\n inside
  // a field unchanged. A single quote cannot stand within a single-quoted shell argument, so it is
  // passed as '\'', which closes the argument, adds the quote and opens it again.
  const std::string cmd =
      "python3 -c \"import csv,sys\n"
      "for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=sys.argv[2], "
      "quotechar=sys.argv[3]):\n"
      "  print(' '.join(f.encode('utf-8').hex() or '-' for f in row))\" '" +
      file + "' '" + delimiter + "' '" + (quote == "'" ? std::string("'\\''") : quote) + "'";
  std::vector<std::string> rows;
  // The pipe is closed by pclose on every return; the deleter is not called when popen gave null.
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return rows;
  char buf[4096];
  std::string out;
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
  size_t start = 0;
  // Only complete lines count as rows; Python's print ends each one with a line break.
  for (size_t e; (e = out.find('\n', start)) != std::string::npos; start = e + 1) rows.push_back(out.substr(start, e - start));
  return rows;
}

TEST(StrCsv, LinesReadBackByPythonCsv) {
  // Without Python the test is skipped and does not fail.
  if (std::system("python3 -c \"import csv\" >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
  const std::vector<std::vector<UnicodeString>> rows = {
      {U(u"ID"), U(u"name"), U(u"value")},
      {U(u"1"), U(u"a\"\"b"), U(u"say \"hi\"")},
      {U(u"2"), U(u"semi;colon"), U(u"comma,here")},
      {U(u"3"), U(u"line\r\nbreak"), U(u"lf\nonly")},
      {U(u""), U(u"Grüße €"), U(u"\"")},
      {U(u"ID_2"), U(u" padded "), U(u"")},
  };
  // Which fields need quotes depends on the separator: "semi;colon" only for the first,
  // "comma,here" only for the second.
  for (const char* sep : {";", ","}) {
    SCOPED_TRACE(sep);
    QxTest::TempDir dir;
    const std::string file = dir.file("out.csv");
    std::string text;
    for (const auto& row : rows) {
      UnicodeString line;
      // The line has to start empty for each row, since that is how the first field is recognised.
      // The fifth row begins with an empty field, which must not be lost.
      for (const auto& f : row) BTL::AddCSVString(line, f, UnicodeString(sep));
      text += line.ToUtf8() + "\r\n";
    }
    QxTest::WriteBytes(file, text);
    const auto got = ReadWithPython(file, sep);
    // ASSERT stops the test here, so the loop below cannot index past the rows that were read.
    ASSERT_EQ(got.size(), rows.size()) << text;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::string want;
      for (const auto& f : rows[r]) {
        // An empty string reliably means first field, because even an empty field adds "-".
        if (!want.empty()) want += ' ';
        want += f.IsEmpty() ? "-" : Hex(f.ToUtf8());
      }
      EXPECT_EQ(got[r], want) << "row " << r << " of\n" << text;
    }
  }
}

TEST(StrCsv, DelimitedLinesReadBackByPythonCsv) {
  if (std::system("python3 -c \"import csv\" >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
  // No item is empty, so the expected text below needs no "-" as in the test above. The unquoted
  // x''y must keep both quotes when read.
  const std::vector<UnicodeString> items = {U(u"a,b"), U(u"it's"), U(u"'lead"), U(u"x''y"),
                                            U(u"two\r\nlines"), U(u"Grüße")};
  System::Classes::TStringList list;
  for (const auto& item : items) list.Add(item);
  QxTest::TempDir dir;
  const std::string file = dir.file("out.txt");
  QxTest::WriteBytes(file, BTL::GetDelimitedTextEx(&list, u',', u'\'').ToUtf8() + "\r\n");
  const auto got = ReadWithPython(file, ",", "'");
  // One row is expected although an item contains a line break; a second row would mean that this
  // item was not quoted.
  ASSERT_EQ(got.size(), 1u) << QxTest::ReadBytes(file);
  std::string want;
  for (const auto& f : items) want += (want.empty() ? "" : " ") + Hex(f.ToUtf8());
  EXPECT_EQ(got[0], want) << QxTest::ReadBytes(file);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Substrings

TEST(StrParts, LeftRightAndDelimited) {
  EXPECT_EQ(BTL::LeftSubString(U(u"abc"), 2), U(u"ab"));
  // A count beyond the length takes the whole text.
  EXPECT_EQ(BTL::LeftSubString(U(u"abc"), 9), U(u"abc"));
  EXPECT_EQ(BTL::LeftSubStringUntil(U(u"key=value"), u'='), U(u"key"));
  // A delimiter in first place gives an empty part, while a missing one gives the whole text.
  EXPECT_EQ(BTL::LeftSubStringUntil(U(u"=x"), u'='), U(u""));
  EXPECT_EQ(BTL::LeftSubStringUntil(U(u"abc"), u'='), U(u"abc"));
  EXPECT_EQ(BTL::RightSubString(U(u"abc"), 2), U(u"bc"));
  EXPECT_EQ(BTL::RightSubString(U(u"abc"), 5), U(u"abc"));
  EXPECT_EQ(BTL::RightSubString(U(u"abc"), 0), U(u""));
  // The second argument is a position here, not a count: 0 works like 1, and a position behind the
  // end gives nothing.
  EXPECT_EQ(BTL::RightSubStringAt(U(u"abc"), 2), U(u"bc"));
  EXPECT_EQ(BTL::RightSubStringAt(U(u"abc"), 0), U(u"abc"));
  EXPECT_EQ(BTL::RightSubStringAt(U(u"abc"), 4), U(u""));

  // The calls change t in place and build on each other: abcdef, cdef, cde, cde, c and finally
  // empty. Their order must stay.
  UnicodeString t(u"abcdef");
  EXPECT_EQ(BTL::DeleteLeft(t, 2), U(u"cdef"));
  EXPECT_EQ(BTL::DeleteRight(t, 1), U(u"cde"));
  EXPECT_EQ(BTL::DeleteRightAt(t, 9), U(u"cde"));
  EXPECT_EQ(BTL::DeleteRightAt(t, 2), U(u"c"));
  EXPECT_EQ(BTL::DeleteRight(t, 5), U(u""));
  t = u"abc";
  EXPECT_EQ(BTL::DeleteRightAt(t, 0), U(u""));

  EXPECT_EQ(BTL::DelimSubString2(U(u"f(a,b)"), u'(', u')', 1), U(u"a,b"));
  // Without the closing character there is no part, and the result is empty instead of the rest of
  // the text.
  EXPECT_EQ(BTL::DelimSubString2(U(u"f(a,b"), u'(', u')', 1), U(u""));
  EXPECT_EQ(BTL::DelimSubString2(U(u"(x) (y)"), u'(', u')', 2), U(u"y"));
  EXPECT_EQ(BTL::DelimSubString(U(u"say 'hi' now"), u'\'', 0), U(u"hi"));

  UnicodeString v(u"1.2.3");
  // The part is returned, and it is cut from v together with the delimiter.
  EXPECT_EQ(BTL::ConsumeLeftSubString(v, U(u"."), true), U(u"1"));
  EXPECT_EQ(v, U(u"2.3"));
  UnicodeString w(u"abc");
  // The flag decides what a missing delimiter means: with false nothing is taken and the text
  // stays, with true the whole rest is taken as the last part.
  EXPECT_EQ(BTL::ConsumeLeftSubString(w, U(u"."), false), U(u""));
  EXPECT_EQ(w, U(u"abc"));
  EXPECT_EQ(BTL::ConsumeLeftSubString(w, U(u"."), true), U(u"abc"));
  EXPECT_EQ(w, U(u""));

  UnicodeString l, r;
  BTL::GetSubStrings(U(u"a := b"), U(u" := "), l, r);
  EXPECT_EQ(l, U(u"a"));
  EXPECT_EQ(r, U(u"b"));
  // Without a delimiter everything goes to the left part. The right one still holds "b" from the
  // call before and has to be cleared.
  BTL::GetSubStrings(U(u"ab"), U(u"="), l, r);
  EXPECT_EQ(l, U(u"ab"));
  EXPECT_EQ(r, U(u""));

  AnsiString a("k=v");
  AnsiString al, ar;
  BTL::GetSubStrings(a, AnsiString("="), al, ar);
  EXPECT_EQ(al, AnsiString("k"));
  EXPECT_EQ(BTL::LeftSubStringUntil(a, '='), AnsiString("k"));
}

TEST(StrParts, DelimitedPartsWithNestingAndEscapes) {
  struct Case {
    const char16_t* text;
    int start;
    bool skipBlanks;
    char16_t open, close, escape;
    const char16_t* part;
    int after;
  };
  // The position ends behind the closing character: in "x (a(b)c) y" that stands at 9, giving 10.
  // An empty part alone is no sign of failure; "()" ends at 3, directly behind the pair. Without
  // an opening character the position becomes length + 1, and with an unclosed one length + 2, so
  // "none" gives 5 and "(open" gives 7.
  const Case cases[] = {
      {u"x (a(b)c) y", 1, false, u'(', u')', 0, u"a(b)c", 10},
      {u"'a\\'b'", 1, true, u'\'', u'\'', u'\\', u"a'b", 7},
      {u"'a\\\\'", 1, true, u'\'', u'\'', u'\\', u"a\\", 6},
      {u" sysdba -P x", 1, true, u' ', u' ', 0, u"sysdba", 9},
      {u" x", 1, true, u' ', u' ', 0, u"", 4},  // the last parameter needs a blank after it
      {u"  (a)", 1, true, u'(', u')', 0, u"a", 6},
      {u"  x(a)", 1, true, u'(', u')', 0, u"", 3},  // skipping blanks stops at x
      {u"()", 1, false, u'(', u')', 0, u"", 3},
      {u"(open", 1, false, u'(', u')', 0, u"", 7},
      {u"none", 1, false, u'(', u')', 0, u"", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    int pos = c.start;
    EXPECT_EQ(BTL::GetSubString(U(c.text), pos, c.skipBlanks, c.open, c.close, c.escape), U(c.part));
    EXPECT_EQ(pos, c.after);
    // The first call has moved pos, so the 8-bit twin gets its own copy of the start.
    int apos = c.start;
    EXPECT_EQ(BTL::GetSubString(AnsiString(U(c.text)), apos, c.skipBlanks, char(c.open), char(c.close),
                                char(c.escape)),
              AnsiString(U(c.part)));
    EXPECT_EQ(apos, c.after);
  }
  // The contents of the outermost pair go, nested pairs included, but the pair itself stays.
  // Characters without a partner are left alone.
  EXPECT_EQ(BTL::DeleteSubStrings(U(u"a(b(c)d)e"), u'(', u')'), U(u"a()e"));
  EXPECT_EQ(BTL::DeleteSubStrings(U(u"a)b(c"), u'(', u')'), U(u"a)b("));
}

// ---------------------------------------------------------------------------
// Shaping

TEST(StrShape, FillCutAndConcatenate) {
  EXPECT_EQ(BTL::FillString(U(u"ab"), 4, u'.'), U(u"ab.."));
  EXPECT_EQ(BTL::FillStringLeft(U(u"ab"), 4, u'0'), U(u"00ab"));
  // A text longer than the wanted width is not cut.
  EXPECT_EQ(BTL::FillString(U(u"abcde"), 4, u'.'), U(u"abcde"));
  EXPECT_EQ(BTL::FillStringLeft(AnsiString("7"), 3, '0'), AnsiString("007"));

  // Only the left part is shortened. Of 16 characters the right part takes 9 and the dots 3, which
  // leaves 4 for "C:/D".
  EXPECT_EQ(BTL::ConcatenateStrings(U(u"C:/Data/Very/Long"), U(u"/file.txt"), 16, U(u"...")),
            U(u"C:/D.../file.txt"));
  EXPECT_EQ(BTL::ConcatenateStrings(U(u"C:/"), U(u"file.txt"), 16, U(u"...")), U(u"C:/file.txt"));
  // The right part alone fills the 16 characters. It is still kept whole with the dots in front,
  // so the result is longer than the limit.
  EXPECT_EQ(BTL::ConcatenateStrings(U(u"C:/Data"), U(u"/a-long-file.txt"), 16, U(u"...")),
            U(u".../a-long-file.txt"));

  // The explicit length 7 includes the zero character, which has to be trimmed like the blanks and
  // line breaks.
  UnicodeString t(std::u16string(u"ab \t\r\n\0", 7));
  BTL::TrimEnd(t);
  EXPECT_EQ(t, U(u"ab"));
  AnsiString a("ab\xA0 ");  // a no-break space (160) stays
  BTL::TrimEnd(a);
  EXPECT_EQ(a, AnsiString("ab\xA0"));

  UnicodeString r(u"abcdef");
  // The result tells whether something was cut; a text of exactly the maximum length is not.
  EXPECT_FALSE(BTL::ReduceLength(r, 6, U(u"...")));
  EXPECT_TRUE(BTL::ReduceLength(r, 3, U(u"...")));
  // The limit applies to the kept text only. The suffix is added on top, so the result has 6
  // characters.
  EXPECT_EQ(r, U(u"abc..."));
  BTL::ReduceLength(r, 2);
  EXPECT_EQ(r, U(u"ab"));
  // A negative length changes nothing.
  BTL::ReduceLength(r, -1);
  EXPECT_EQ(r, U(u"ab"));
  EXPECT_EQ(BTL::ShrinkString(U(u"abcdef"), 2, U(u"~")), U(u"ab~"));
  EXPECT_EQ(BTL::ShrinkString(U(u"ab"), 2, U(u"~")), U(u"ab"));
}

TEST(StrShape, IdentifiersFromFreeText) {
  struct Case {
    const char16_t* text;
    char16_t replacement;
    const char16_t* ident;
  };
  // Each invalid character is replaced by one character, so the length stays: " (ä)" becomes four
  // underscores. With replacement 0 they are dropped, and then both digits of "12ab" go, since
  // each would come first in turn.
  const Case cases[] = {
      {u"3 Phase-L1", u'_', u"__Phase_L1"},
      {u"", u'_', u""},
      {u"Wert (ä)", u'_', u"Wert____"},
      {u"a b-c", 0, u"abc"},
      {u"12ab", 0, u"ab"},  // no digit is left in first place
      {u"_ok9", u'x', u"_ok9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    EXPECT_EQ(BTL::TransformToValidIdent(U(c.text), c.replacement), U(c.ident));
    EXPECT_EQ(BTL::TransformToValidIdent(AnsiString(U(c.text)), char(c.replacement)), AnsiString(U(c.ident)));
  }
  // The counter is per process and per text type; each test runs in its own process.
  EXPECT_EQ(BTL::TransformToValidIdent(U(u"%%"), 0, U(u"Field")), U(u"Field1"));
  // Dropping both % leaves nothing, so the fallback name is used with a number that rises with
  // each use. A text that gives an identifier of its own, like "ok" below, does not need it.
  EXPECT_EQ(BTL::TransformToValidIdent(U(u"%%"), 0, U(u"Field")), U(u"Field2"));
  EXPECT_EQ(BTL::TransformToValidIdent(U(u"ok"), 0, U(u"Field")), U(u"ok"));
  EXPECT_EQ(BTL::TransformToValidIdent(AnsiString("99"), 0, AnsiString("F")), AnsiString("F1"));
}

TEST(StrShape, ShortCutsAndCounts) {
  EXPECT_EQ(BTL::ShortCutPos(U(u"a&&b&c"), u'&'), 5);
  // A marker at the end has no character to act on and does not count.
  EXPECT_EQ(BTL::ShortCutPos(U(u"abc&"), u'&'), 0);
  EXPECT_EQ(BTL::ShortCutPos(U(u"&File"), u'&'), 1);
  EXPECT_EQ(BTL::ShortCutPos(AnsiString("a&&b&c"), '&'), 5);
  // Only the single marker goes; the doubled one stands for a literal & and stays doubled.
  EXPECT_EQ(BTL::ClearShortCut(U(u"&Save && Exit"), u'&'), U(u"Save && Exit"));
  EXPECT_EQ(BTL::ClearShortCut(U(u"&&&"), u'&'), U(u"&&"));

  EXPECT_EQ(BTL::CountChar(static_cast<const System::WideChar*>(nullptr), u'a'), 0);
  EXPECT_EQ(BTL::CountChar(static_cast<const char*>(nullptr), 'a'), 0);
  EXPECT_EQ(BTL::CountChar(u"a.b.c", u'.'), 2);
  EXPECT_EQ(BTL::CountChar(u"abc", u'\0'), 0);
  EXPECT_EQ(BTL::CountChar(U(u"a.b.c"), u'.'), 2);
  EXPECT_EQ(BTL::CountChar(U(u"a.b.c"), '.'), 2);
  EXPECT_EQ(BTL::CountChar(AnsiString("a.b.c"), '.'), 2);
  // One letter from a to z in either case makes a text. Digits and signs do not, and neither do
  // umlauts alone.
  EXPECT_FALSE(BTL::IsText(U(u"12-34")));
  EXPECT_TRUE(BTL::IsText(U(u"12a")));
  EXPECT_FALSE(BTL::IsText(U(u"äöü")));
  EXPECT_TRUE(BTL::IsText(AnsiString("1Z")));
}

TEST(StrShape, ResourceTextsAsPrintfFormats) {
  // The texts are registered for the whole process and removed again at the end of the test. In
  // the format %% stands for one percent sign.
  System::Sysutils::RegisterResourceString(4711, u"%s has %d items (%.1f%%)");
  System::Sysutils::RegisterResourceString(4712, u"plain");
  EXPECT_EQ(BTL::LoadSPrintf(4711, UnicodeString(u"Liste"), 3, 12.5), U(u"Liste has 3 items (12.5%)"));
  EXPECT_EQ(BTL::LoadSPrintfA(4711, AnsiString("M\xFCll"), 3, 12.5), AnsiString("M\xFCll has 3 items (12.5%)"));
  EXPECT_EQ(BTL::LoadSPrintf(4712), U(u"plain"));
  EXPECT_EQ(BTL::LoadSPrintf(4799, 1), U(u""));  // missing resource
  // Arguments that do not fit leave the format as it is; nothing is read past them.
  EXPECT_EQ(BTL::LoadSPrintf(4711, 3), U(u"%s has %d items (%.1f%%)"));
  const UnicodeString big(std::u16string(10000, u'x'));
  // The 19 characters are those of " has 1 items (0.0%)", which follow the 10000 of the argument.
  EXPECT_EQ(BTL::LoadSPrintf(4711, big, 1, 0.0).Length(), 10000 + 19);  // no fixed buffer
  System::Sysutils::UnregisterResourceString(4711);
  System::Sysutils::UnregisterResourceString(4712);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Words and commands

TEST(StrWords, MarkedWords) {
  struct Case {
    const char16_t* text;
    int start;
    const char16_t* word;
    int after;
  };
  // The word includes its marker and the position ends behind it: ":name" covers 3 to 7, giving 8.
  // Where no word is found the position does not pass the end, so "none" gives 4, its last
  // character.
  const Case cases[] = {
      {u"a :name b", 1, u":name", 8},
      {u"a :nm", 1, u":nm", 5},
      {u"x = :n", 1, u":n", 6},
      {u":a1_b,:c", 1, u":a1_b", 6},
      {u":a1_b,:c", 6, u":c", 8},
      {u"a := b", 1, u"", 4},   // no word after the marker
      {u"a :1", 1, u"", 4},     // a digit does not start a word
      {u"abc:", 1, u"", 4},     // the marker is the last character
      {u"none", 1, u"", 4},
      {u"ab", 5, u"", 5},
      {u"x :Größe y", 1, u":Größe", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    int pos = c.start;
    EXPECT_EQ(BTL::GetWord(U(c.text), pos, u':'), U(c.word));
    EXPECT_EQ(pos, c.after);
    int apos = c.start;
    EXPECT_EQ(BTL::GetWord(AnsiString(U(c.text)), apos, ':'), AnsiString(U(c.word)));
    EXPECT_EQ(apos, c.after);
  }
  // Walking all parameters of a statement.
  const UnicodeString sql(u"WHERE a=:first AND b=:second");
  std::vector<UnicodeString> words;
  for (int pos = 1;;) {
    UnicodeString w = BTL::GetWord(sql, pos, u':');
    // The only way out of the loop. GetWord steps behind each word by itself, but at the end it
    // returns an empty word. A marker without a word, as in "a := b", would end the walk as well.
    if (w.IsEmpty()) break;
    words.push_back(w);
  }
  EXPECT_EQ(words, (std::vector<UnicodeString>{U(u":first"), U(u":second")}));
  EXPECT_EQ(BTL::GetWord(U(u"v :x"), u':'), U(u":x"));
  int start = 0;
  EXPECT_EQ(BTL::GetWord(U(u""), start, u'\0'), U(u""));
  EXPECT_EQ(BTL::GetWord(AnsiString(""), '\0'), AnsiString(""));
}

TEST(StrWords, CommandsAndTheirParameters) {
  // A command counts only when a blank or the end of the text follows, so "-U" is not found in
  // "-Ux".
  EXPECT_EQ(BTL::GetCommandPosition(U(u"-Ux"), U(u"-U")), 0);
  EXPECT_EQ(BTL::GetCommandPosition(U(u"-U x"), U(u"-U")), 1);
  EXPECT_EQ(BTL::GetCommandPosition(U(u"-U"), U(u"-U")), 1);
  EXPECT_EQ(BTL::GetCommandPosition(U(u"a -P"), U(u"-U")), 0);
  EXPECT_EQ(BTL::GetCommandPosition(AnsiString("-Ux"), AnsiString("-U")), 0);

  const UnicodeString line(u"-U sysdba -P x");
  EXPECT_EQ(BTL::GetCommandParameter(line, U(u"-U"), u' ', u' ', 0), U(u"sysdba"));
  EXPECT_EQ(BTL::GetCommandParameter(line, U(u"-P"), u' ', u' ', 0), U(u""));  // needs a blank after it
  // With blanks as delimiters the last parameter is closed only by a blank behind it, which is
  // added here.
  EXPECT_EQ(BTL::GetCommandParameter(line + u" ", U(u"-P"), u' ', u' ', 0), U(u"x"));
  EXPECT_EQ(BTL::GetCommandParameter(AnsiString(line), AnsiString("-U"), ' ', ' ', 0), AnsiString("sysdba"));
  EXPECT_EQ(BTL::GetCommandParameter(U(u"-D \"C:\\\\a b\\\"c\" -x"), U(u"-D"), u'"', u'"', u'\\'),
            U(u"C:\\a b\"c"));

  UnicodeString p(u"old");
  // The result tells whether the command is there. If not, the variable keeps its value; if the
  // command is there but its parameter is not closed, the result is true and the variable becomes
  // empty.
  EXPECT_FALSE(BTL::GetCommandParameter2(p, line, U(u"-Q"), u' ', u' ', 0));
  EXPECT_EQ(p, U(u"old"));
  EXPECT_TRUE(BTL::GetCommandParameter2(p, line, U(u"-P"), u' ', u' ', 0));
  EXPECT_EQ(p, U(u""));

  UnicodeString t(u"run -v now");
  EXPECT_TRUE(BTL::CutCommand(t, U(u"-v")));
  // Only the command itself is cut, so the blanks on both sides remain.
  EXPECT_EQ(t, U(u"run  now"));
  EXPECT_FALSE(BTL::CutCommand(t, U(u"-v")));

  UnicodeString t2(u"x -F(a(b)) y");
  UnicodeString param(u"stale");
  // Here the parameter follows the command directly, and command, delimiters and parameter are cut
  // together. The nested pair belongs to the parameter.
  EXPECT_TRUE(BTL::CutCommand(t2, param, U(u"-F"), u'(', u')', 0));
  EXPECT_EQ(param, U(u"a(b)"));
  EXPECT_EQ(t2, U(u"x  y"));
  // A missing command clears the parameter, unlike GetCommandParameter2, which leaves it alone.
  EXPECT_FALSE(BTL::CutCommand(t2, param, U(u"-F"), u'(', u')', 0));
  EXPECT_EQ(param, U(u""));
  UnicodeString t3(u"-F() y");  // an empty part is cut too
  EXPECT_TRUE(BTL::CutCommand(t3, param, U(u"-F"), u'(', u')', 0));
  EXPECT_EQ(t3, U(u" y"));

  UnicodeString t4(u"a -N'x y' b");
  // Returns the parameter itself where CutCommand returns a bool, so a missing command and an
  // empty parameter both give an empty text.
  EXPECT_EQ(BTL::CutCommandParameter(t4, U(u"-N"), u'\'', u'\'', 0), U(u"x y"));
  EXPECT_EQ(t4, U(u"a  b"));
  UnicodeString t5(u"a -N'' b");
  EXPECT_EQ(BTL::CutCommandParameter(t5, U(u"-N"), u'\'', u'\'', 0), U(u""));
  EXPECT_EQ(t5, U(u"a -N'' b"));  // an empty parameter leaves the text
  AnsiString t6("a -N'x' b");
  EXPECT_EQ(BTL::CutCommandParameter(t6, AnsiString("-N"), '\'', '\'', 0), AnsiString("x"));
  EXPECT_EQ(t6, AnsiString("a  b"));
  AnsiString t7("a -v");
  EXPECT_TRUE(BTL::CutCommand(t7, AnsiString("-v")));
  EXPECT_EQ(t7, AnsiString("a "));
}

}  // namespace
