/*
 * Checks the stream utilities on string streams, through the TStream adapter, and through the file
 * reader and writer. Within a test most steps depend on the ones before: a call starts where the
 * last one stopped, so what one consumes is proved by what the next one finds. Reordering or
 * removing a step therefore changes the results expected below it.
 */
#include "io/Btl_strm_stdutilities.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "io/Btl_strm_stdstream.h"
#include "testsupport/TestTemp.h"

using namespace BTL;

TEST(StdStreamUtilities, CurrentLineAndLineCounts) {
  // The LF is at 2, the CR LF at 5 and 6, the lone CR at 9 and the end at 12. A position on a line
  // end belongs to the line it closes.
  std::istringstream s("ab\ncd\r\nef\rgh");
  struct {
    int pos;
    const char* line;
  } cases[] = {{0, "ab"}, {1, "ab"}, {2, "ab"}, {3, "cd"}, {5, "cd"}, {6, "cd"}, {7, "ef"}, {9, "ef"}, {10, "gh"}, {12, "gh"}};
  for (auto& c : cases) {
    s.clear();
    s.seekg(c.pos);
    EXPECT_EQ(GetCurrStrLine(s), c.line) << c.pos;
    EXPECT_EQ(GetReadPosition(s), c.pos);
    EXPECT_TRUE(s.good());
  }
  s.seekg(4);
  EXPECT_EQ(GetCurU8StrLine(s), UTF8String("cd"));

  std::istringstream l("a\nb\nc");
  l.seekg(4);
  EXPECT_EQ(CountLines(l, int(GetReadPosition(l))), 2);
  EXPECT_EQ(GetReadPosition(l), 4);
  EXPECT_EQ(CountLines(l, -1), 2);
  std::istringstream cr("a\rb\r\nc\r");
  EXPECT_EQ(CountLines(cr, -1), 3);
  // The first 4 characters stop between the CR and its LF, so that pair is not counted yet.
  EXPECT_EQ(CountLines(cr, 4), 1);

  std::istringstream k("x\r\ny\rz\nw");
  SkipLine(k);
  EXPECT_EQ(k.get(), 'y');
  SkipLine(k);
  EXPECT_EQ(k.get(), 'z');
  SkipLine(k);
  EXPECT_EQ(k.get(), 'w');
  // Nothing is left after the w, so the first get fails.
  SkipLine(k);
  EXPECT_TRUE(k.fail());

  std::istringstream z("0123456789");
  z.seekg(3);
  EXPECT_EQ(GetSize(z), 10);
  EXPECT_EQ(GetReadPosition(z), 3);
  SkipBytes(z, 4);
  EXPECT_EQ(z.get(), '7');
}

TEST(StdStreamUtilities, DelimitersIntegersAndBytes) {
  std::istringstream s("ab,c;d");
  // The comma stops this read and is consumed, so the next one starts at the c.
  EXPECT_EQ(ReadStringUntil(s, AnsiString(";,")), "ab");
  EXPECT_EQ(ReadStringUntil(s, ';'), "c");
  EXPECT_EQ(ReadUTF8Until(s, AnsiString("!")), UTF8String("d"));
  EXPECT_TRUE(s.eof());

  std::istringstream u("\xC3\xA4|x");
  EXPECT_EQ(UnicodeString(ReadUTF8Until(u, '|')), UnicodeString(u"\u00e4"));
  SkipUntil(u, 'q');
  EXPECT_TRUE(u.fail());

  std::istringstream n("-12;x12 7");
  EXPECT_EQ(ReadInteger(n), -12);
  // The x is given back here and taken by the get below; ReadInt64Unget then reads 12 and takes
  // the blank.
  EXPECT_EQ(ReadIntegerUnget(n, 5), 5);
  EXPECT_EQ(n.get(), 'x');
  EXPECT_EQ(ReadInt64Unget(n, 5), 12);
  SkipWhitespaces(n);
  EXPECT_EQ(ReadInt64(n), 7);
  EXPECT_EQ(ReadIntegerUnget(n, 5), 5);  // at the end: default, stream failed
  EXPECT_TRUE(n.eof());
  EXPECT_TRUE(n.fail());
  std::istringstream bad("--");
  EXPECT_THROW(ReadInteger(bad), EConvertError);
  std::istringstream d("-x9000000000");
  EXPECT_EQ(ReadIntegerDef(d, 4), 4);
  // The call before took the minus and the x, so just the digits remain; their value needs 64
  // bits.
  EXPECT_EQ(ReadInt64Def(d, 4), 9000000000LL);

  std::istringstream b("abc");
  AnsiString bytes = ReadBytes(b, 10);
  EXPECT_EQ(bytes.Length(), 3);
  EXPECT_EQ(bytes, "abc");
  EXPECT_TRUE(b.eof());
  EXPECT_TRUE(b.fail());
  std::istringstream e("abc");
  EXPECT_EQ(ReadBytes(e, 0), "");
  EXPECT_EQ(ReadBytes(e, 2), "ab");
  EXPECT_TRUE(e.good());
}

TEST(StdStreamUtilities, WorkOverThePlatformStreamAdapter) {
  TMemoryStream m;
  m.WriteBuffer("T;42;name;\r\nnext", 16);
  m.SetPosition(0);
  CStdInStream in(&m, ssNone);
  EXPECT_EQ(ReadStringUntil(in, ';'), "T");
  EXPECT_EQ(ReadInteger(in), 42);
  // The n goes back through the adapter's read area, so the name is still whole for the next read.
  EXPECT_EQ(ReadIntegerUnget(in, -1), -1);
  EXPECT_EQ(ReadStringUntil(in, ';'), "name");
  EXPECT_EQ(GetCurrStrLine(in), "T;42;name;");
  SkipLine(in);
  EXPECT_EQ(GetCurrStrLine(in), "next");
  // The position is 12, right behind the CR LF, which counts once.
  EXPECT_EQ(CountLines(in, int(GetReadPosition(in))), 1);
  EXPECT_EQ(ReadStringUntil(in, ';'), "next");
}

TEST(CStdFileInStreamEx, TokensAndMissingFiles) {
  QxTest::TempDir dir;
  {
    CStdFileOutStreamEx out(dir.ufile("d.txt"));
    ASSERT_TRUE(out.good());
    out << "T;12;abc;\n!X;7\n" << "  x\n";
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("d.txt")), "T;12;abc;\n!X;7\n  x\n");
  CStdFileInStreamEx in(dir.ufile("d.txt"));
  EXPECT_EQ(in.getFileName(), dir.ufile("d.txt"));
  EXPECT_EQ(in.getSize(), 19);
  EXPECT_EQ(in.ReadTypeChar(), 'T');
  EXPECT_EQ(in.ReadInteger(';'), 12);
  EXPECT_EQ(in.ReadUntil(AnsiString(";")), "abc");
  in.SkipLine();
  char c = 0;
  EXPECT_TRUE(in.ReadTypeCharEx(c, '!'));
  EXPECT_EQ(c, 'X');
  // Takes the LF as the end character, which puts the position at 10 + 5 = 15.
  EXPECT_EQ(in.ReadInt64(), 7);
  EXPECT_EQ(in.getCurrLine(), 2);
  EXPECT_EQ(in.getPosition(), 15);
  EXPECT_EQ(in.ReadString(), "");  // the first blank ends it
  EXPECT_EQ(in.getCurrStrLine(), "  x");
  in.SkipWhitespaces();
  // The LF after the x is taken as the separator, so the reads below start at the end of the file.
  EXPECT_EQ(in.ReadOpChar(), 'x');
  EXPECT_EQ(in.ReadBytes(4), "");
  EXPECT_EQ(in.ReadInt64Unget(3), 3);
  EXPECT_EQ(in.ReadIntegerUnget(3), 3);

  // The temporary is destroyed at the end of the statement, which closes the file before it is
  // read.
  CStdFileOutStreamEx(dir.ufile("n.txt")) << " 7z;x;-5;";
  CStdFileInStreamEx fields(dir.ufile("n.txt"));
  // The blank before the 7 and the z after it are tolerated; the next field, x, has no digits and
  // gives 0.
  EXPECT_EQ(fields.ReadInt64(';'), 7);
  EXPECT_EQ(fields.ReadInt64(';'), 0);
  EXPECT_EQ(fields.ReadInteger(';'), -5);
  EXPECT_THROW(fields.ReadInteger(';'), EConvertError);

  CStdFileInStreamEx missing(dir.ufile("missing.txt"));
  EXPECT_FALSE(missing.good());
  EXPECT_EQ(missing.ReadString(), "");
  EXPECT_EQ(missing.ReadUntil(';'), "");
  EXPECT_EQ(missing.ReadUTF8Until(';'), UTF8String(""));
  EXPECT_EQ(missing.ReadIntegerDef(8), 8);
  EXPECT_EQ(missing.ReadIntegerUnget(8), 8);
  EXPECT_EQ(missing.ReadInt64(';'), 0);
  // The scan of a failed stream yields an empty text, and only the form without a default raises
  // for it.
  EXPECT_THROW(missing.ReadInteger(), EConvertError);

  // The directory was not created, so the open fails with failbit, which is not armed to raise.
  CStdFileOutStreamEx nowhere(dir.ufile("no/dir.txt"));
  EXPECT_TRUE(nowhere.fail());
}
