/*
 * Runs the stream functions on small in-memory streams, and the file functions in a temporary
 * folder. Most cases check two things: the value returned and where the stream stands afterwards,
 * through Rest, Eof or Position. The position matters because callers chain these reads, so a byte
 * too many or too few would spoil the next one.
 */
#include "io/Btl_strm_utilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/MemStream.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::Mem;
using QxTest::Rest;

namespace {

}  // namespace

// The text mixes all three line ends, and the CR LF CR LF in it must give one empty line, not two
// or none.
TEST(StreamUtilities, LinesEndAtCrLfLfOrCr) {
  auto s = Mem("a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(ReadLine(s.get()), "a");
  EXPECT_EQ(ReadLine(s.get()), "b");
  EXPECT_EQ(ReadLine(s.get()), "c");
  EXPECT_EQ(ReadLine(s.get()), "d");
  EXPECT_EQ(ReadLine(s.get()), "");
  EXPECT_EQ(ReadLine(s.get()), "e");
  EXPECT_TRUE(Eof(s.get()));
  // Reading at the end returns an empty text, the same as an empty line; only Eof tells them
  // apart.
  EXPECT_EQ(ReadLine(s.get()), "");

  auto k = Mem("x\r\ny\rz\nw");
  SkipLine(k.get());
  // Had SkipLine left the LF of the CR LF unread, this would see the LF and not 'y'.
  EXPECT_EQ(PeekChar(k.get()), 'y');
  SkipLine(k.get());
  EXPECT_EQ(ReadChar(k.get()), 'z');
  SkipLine(k.get());
  EXPECT_EQ(Rest(k.get()), "w");
  EXPECT_EQ(ReadChar(k.get()), '\0');
  EXPECT_EQ(PeekChar(k.get()), '\0');
}

TEST(StreamUtilities, DelimitedReads) {
  auto s = Mem("ab;cd");
  EXPECT_EQ(ReadStringUntil(s.get(), ';'), "ab");
  EXPECT_EQ(Rest(s.get()), "cd");
  auto t = Mem("abc");
  EXPECT_EQ(ReadStringUntil(t.get(), ';'), "abc");
  EXPECT_TRUE(Eof(t.get()));

  // The single '-' after "ab" starts like the terminator but must stay in the text.
  auto term = Mem("ab-c-->d");
  EXPECT_EQ(ReadStringUntil(term.get(), AnsiString("-->")), "ab-c");
  EXPECT_EQ(Rest(term.get()), "d");

  // Either delimiter ends a read, whatever the order in which the two are passed.
  auto two = Mem("a,b;c");
  EXPECT_EQ(ReadStringUntil2(two.get(), ';', ','), "a");
  EXPECT_EQ(ReadStringUntil2(two.get(), ';', ','), "b");
  EXPECT_EQ(Rest(two.get()), "c");

  // 0xC3 0xA4 is one character in UTF-8, so the four bytes before the '|' boundary test text and
  // not byte counts: the result is two characters long.
  auto u8 = Mem("\xC3\xA4x|y");
  UTF8String v = ReadUTF8StringUntil(u8.get(), '|');
  EXPECT_EQ(UnicodeString(v), UnicodeString(u"\u00e4x"));

  auto ru = Mem("a;b");
  EXPECT_TRUE(ReadUntil(ru.get(), ';'));
  auto rn = Mem("ab");
  EXPECT_FALSE(ReadUntil(rn.get(), ';'));

  // UTF-16LE units up to the delimiter; an odd last byte is no unit.
  auto w = Mem(std::string("a\0\xE4\0;\0b\0c", 9));
  EXPECT_EQ(ReadNextDelimitedUnicodeText(w.get(), ';'), UnicodeString(u"a\u00e4"));
  // After 'b' a single byte is left, too few for a code unit, so the read ends there without a
  // delimiter.
  EXPECT_EQ(ReadNextDelimitedUnicodeText(w.get(), ';'), UnicodeString(u"b"));

  auto sk = Mem("abc;de");
  SkipUntil(sk.get(), ';');
  EXPECT_EQ(Rest(sk.get()), "de");
}

TEST(StreamUtilities, Integers) {
  auto s = Mem("-12;");
  EXPECT_EQ(ReadInteger(s.get()), -12);
  // The ';' that ended the number is consumed, which leaves the stream at its end.
  EXPECT_TRUE(Eof(s.get()));
  // The second '-' ends the scan, so the text to convert is "-", which is no number.
  auto bad = Mem("--");
  EXPECT_THROW(ReadInteger(bad.get()), EConvertError);
  auto empty = Mem("");
  EXPECT_THROW(ReadInteger(empty.get()), EConvertError);

  auto u1 = Mem("x12");
  EXPECT_EQ(ReadIntegerUnget(u1.get(), 7), 7);
  EXPECT_EQ(Rest(u1.get()), "x12");
  auto u2 = Mem("12xy");
  EXPECT_EQ(ReadIntegerUnget(u2.get(), 7), 12);
  // With digits found, the byte after them is consumed as in ReadInteger: 'x' is gone and "y"
  // remains.
  EXPECT_EQ(Rest(u2.get()), "y");
  auto u3 = Mem("5");
  // At the end no byte is read, so no step back may happen; a wrong one would leave position 0.
  u3->SetPosition(1);
  EXPECT_EQ(ReadIntegerUnget(u3.get(), 7), 7);
  EXPECT_EQ(u3->Position(), 1);

  auto d = Mem("-x");
  EXPECT_EQ(ReadIntegerDef(d.get(), 3), 3);
  // The value does not fit in 32 bits. The blank after it is consumed by the first read, so the
  // second one starts on the '1'.
  auto big = Mem("-9000000000 1");
  EXPECT_EQ(ReadInt64(big.get()), -9000000000LL);
  EXPECT_EQ(ReadInt64Def(big.get(), 4), 1);
  auto g = Mem("q");
  EXPECT_EQ(ReadInt64Unget(g.get(), 9), 9);
  EXPECT_EQ(Rest(g.get()), "q");
  auto z = Mem("");
  EXPECT_EQ(ReadInt64(z.get()), 0);
}

TEST(StreamUtilities, SkipsAndPositions) {
  auto ws = Mem("  \tx");
  SkipWhitespaces(ws.get());
  EXPECT_EQ(PeekChar(ws.get()), 'x');

  auto s = Mem("01234567");
  struct {
    int count;
    // Size 8, start 5: 5 + 3 = 8 is held at 7, 5 + 2 is 7 itself, 5 + 1 = 6, and 5 - 9 = -4 is
    // raised to 0.
    Int64 to;
  } cases[] = {{3, 7}, {2, 7}, {1, 6}, {-9, 0}};
  for (auto& c : cases) {
    s->SetPosition(5);
    SkipBytes(s.get(), c.count);
    EXPECT_EQ(s->Position(), c.to) << c.count;
  }
  auto e = Mem("");
  SkipBytes(e.get(), 1);
  // With no last byte to stop on, the position has to be 0 and not -1.
  EXPECT_EQ(e->Position(), 0);

  auto l = Mem("a\nb\nc");
  EXPECT_EQ(CountLines(l.get(), 3), 1);
  EXPECT_EQ(l->Position(), 3);
  // The count restarts at offset 0 although the call before left the position at 3.
  EXPECT_EQ(CountLines(l.get(), -1), 2);
  auto cr = Mem("a\rb\r\nc\r");
  // Line ends are the CR at 1, the CR LF at 3 and 4, and the CR at 6, which is the last byte.
  EXPECT_EQ(CountLines(cr.get(), -1), 3);
  EXPECT_EQ(CountLines(cr.get(), 4), 1);  // the CR of CR LF at 3 is not yet a line end
  EXPECT_EQ(GetSize(cr.get()), 7);
}

TEST(StreamUtilities, CurrentLineText) {
  auto s = Mem("ab\r\ncd\r\nef\ngh\ri");
  struct {
    Int64 pos;
    // Offsets 2 and 3 are the CR and LF after "ab", 10 is the LF after "ef", 14 follows a CR
    // standing alone, and 15 is the end of the stream.
    const char* line;
  } cases[] = {{0, "ab"}, {1, "ab"}, {2, "ab"}, {3, "ab"}, {4, "cd"}, {5, "cd"},
               {8, "ef"}, {10, "ef"}, {11, "gh"}, {14, "i"}, {15, "i"}};
  for (auto& c : cases) {
    s->SetPosition(c.pos);
    EXPECT_EQ(GetCurrStrLine(s.get()), c.line) << c.pos;
    EXPECT_EQ(s->Position(), c.pos);
  }
}

TEST(StreamUtilities, BytesAndWholeTexts) {
  auto s = Mem("abc");
  AnsiString b = ReadBytes(s.get(), 10);
  EXPECT_EQ(b.Length(), 3);
  EXPECT_EQ(b, "abc");
  EXPECT_EQ(ReadBytes(s.get(), 2).Length(), 0);
  EXPECT_EQ(ReadBytes(s.get(), 0).Length(), 0);

  auto t = Mem("abcdef");
  // The position in the middle must not matter: the text goes to offset 0 and the four old bytes
  // behind it are cut off.
  t->SetPosition(4);
  SaveStringToStream(t.get(), "xy");
  EXPECT_EQ(t->Size(), 2);
  EXPECT_EQ(LoadStringFromStream(t.get()), "xy");
  SaveStringToStream(nullptr, "xy");
  EXPECT_EQ(LoadStringFromStream(nullptr), "");
  auto e = Mem("");
  EXPECT_EQ(LoadStringFromStream(e.get()), "");

  TMemoryStream w;
  WriteString(&w, "a");
  WriteAnsiString(&w, "b");
  WriteUTF8String(&w, UTF8String("\xC3\xA4"));
  WriteEndOfLine(&w);
  // The writes left the position at the end, so this also shows that loading starts from offset 0.
  EXPECT_EQ(LoadStringFromStream(&w), AnsiString(std::string_view("ab\xC3\xA4\r\n")));
}

TEST(StreamUtilities, FilesAreReplacedNotOverlaid) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("f.txt"), "old and long content");
  // The explicit length 5 keeps the zero byte and the 'x' behind it; a text built from the bare
  // literal would end at "new".
  SaveStringToFile(dir.ufile("f.txt"), AnsiString(std::string_view("new\0x", 5)));
  EXPECT_EQ(QxTest::ReadBytes(dir.file("f.txt")), std::string("new\0x", 5));
  EXPECT_EQ(LoadStringFromFile(dir.ufile("f.txt")).str(), std::string("new\0x", 5));
  EXPECT_THROW(LoadStringFromFile(dir.ufile("missing.txt")), EFOpenError);
  // The folder does not exist, so the file cannot be created; a missing file on loading raises the
  // other error class.
  EXPECT_THROW(SaveStringToFile(dir.ufile("no/such/dir.txt"), "x"), EFCreateError);
}
