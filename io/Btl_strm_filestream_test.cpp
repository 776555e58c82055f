#include "io/Btl_strm_filestream.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/TestTemp.h"

using namespace BTL;

TEST(CFileInStreamEx, TokensOfADataFile) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("d.txt"), "T;12;abc;\n!X;-7|rest\r\nY;q9 word  tail\n");
  CFileInStreamEx in(dir.ufile("d.txt"));
  EXPECT_EQ(in.getFileName(), dir.ufile("d.txt"));
  EXPECT_EQ(in.getSize(), 38);
  EXPECT_EQ(in.ReadTypeChar(), 'T');
  EXPECT_EQ(in.ReadInteger(';'), 12);
  EXPECT_EQ(in.ReadUntil(';'), "abc");
  EXPECT_EQ(in.getCurrLine(), 0);
  in.SkipLine();
  EXPECT_EQ(in.getCurrLine(), 1);

  char c = 0;
  EXPECT_TRUE(in.ReadTypeCharEx(c, '!'));
  EXPECT_EQ(c, 'X');
  EXPECT_EQ(in.ReadInt64Unget(5), -7);  // the '|' after the digits is consumed
  EXPECT_EQ(in.getCurrStrLine(), "!X;-7|rest");
  EXPECT_EQ(in.ReadUntil(AnsiString("\r\n")), "rest");
  EXPECT_EQ(in.getCurrLine(), 2);

  EXPECT_FALSE(in.ReadTypeCharEx(c, '!'));
  EXPECT_EQ(c, 'Y');
  EXPECT_EQ(in.ReadIntegerUnget(-1), -1);  // a field that starts with a letter
  EXPECT_EQ(in.ReadOpChar(), 'q');
  EXPECT_EQ(in.getFileStream()->Position(), 26);
  EXPECT_EQ(in.ReadString(), "word");
  in.SkipWhitespaces();
  EXPECT_EQ(in.ReadBytes(3), "tai");
  in.SkipBytes(5);
  EXPECT_EQ(in.ReadBytes(5), "\n");
  EXPECT_TRUE(in.good());

  // At the end: defaults and empty texts; the character readers set the state.
  EXPECT_EQ(in.ReadIntegerDef(3), 3);
  EXPECT_EQ(in.ReadInt64(), 0);
  EXPECT_EQ(in.ReadInt64(';'), 0);
  EXPECT_EQ(in.ReadUntil(';'), "");
  EXPECT_EQ(in.ReadIntegerUnget(6), 6);
  EXPECT_THROW(in.ReadInteger(), EConvertError);
  EXPECT_THROW(in.ReadInteger(';'), EConvertError);
  EXPECT_EQ(in.ReadTypeChar(), 0);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.good());
}

TEST(CFileInStreamEx, LinePositionsWithAnyLineEnd) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("l.txt"), "one\r\ntwo\nthree\rfour");
  CFileInStreamEx in(dir.ufile("l.txt"));
  in.SkipLine();
  in.SkipLine();
  EXPECT_EQ(in.getCurrLine(), 2);
  EXPECT_EQ(in.getFileStream()->Position(), 9);
  EXPECT_EQ(in.ReadString(), "three");
  in.SkipLine();
  EXPECT_EQ(in.getCurrLine(), 3);
  EXPECT_EQ(in.getCurrStrLine(), "four");
  EXPECT_EQ(in.ReadString(), "four");
}

TEST(CFileInStreamEx, FieldNumbers) {
  QxTest::TempDir dir;
  QxTest::WriteBytes(dir.file("n.txt"), " 12x;9000000000;-3;x;4 ;");
  CFileInStreamEx in(dir.ufile("n.txt"));
  EXPECT_EQ(in.ReadInt64(';'), 12);  // the leading integer of the field
  EXPECT_EQ(in.ReadInt64(';'), 9000000000LL);
  EXPECT_EQ(in.ReadInteger(';'), -3);
  EXPECT_EQ(in.ReadInt64(';'), 0);
  EXPECT_THROW(in.ReadInteger(';'), EConvertError);  // "4 " is no whole number
}

TEST(CFileOutStream, LinesModesAndAppending) {
  QxTest::TempDir dir;
  const std::string f = dir.file("o.txt");
  QxTest::WriteBytes(f, "old content that is longer");
  {
    CFileOutStreamEx out(dir.ufile("o.txt"));
    out.WriteLine(UnicodeString(u"\u00e4")) << "a\r\n" << 1;
    out.WriteLine(u"\u20ac");
    out.WriteLine(AnsiString("z"));
    out.WriteLine(static_cast<const char*>(nullptr));
  }
  EXPECT_EQ(QxTest::ReadBytes(f), "\xE4\r\na\r\n1\x80\r\nz\r\n\r\n");
  {
    CFileOutStream out(dir.ufile("o.txt"), fomAppend, fsmDenyNone);
    EXPECT_EQ(out.tellp(), 15);
    out.WriteLine("more");
  }
  EXPECT_EQ(QxTest::ReadBytes(f), "\xE4\r\na\r\n1\x80\r\nz\r\n\r\nmore\r\n");
  {
    CFileOutStream out(dir.ufile("o.txt"), 0x41);
    out << "AB";
  }
  EXPECT_EQ(QxTest::ReadBytes(f).substr(0, 4), "AB\na");
  {
    CFileInStream in(dir.ufile("o.txt"), 0x40);
    AnsiString w;
    in >> w;
    EXPECT_EQ(w, "AB");
  }
  {
    CFileInStream in(dir.ufile("o.txt"), fomAppend, fsmDenyNone);
    EXPECT_EQ(in.tellg(), 21);
  }
  {
    CFileOutStream plain(dir.ufile("o.txt"));
  }
  EXPECT_EQ(QxTest::ReadBytes(f), "");
  EXPECT_THROW(CFileInStream(dir.ufile("missing.txt")), EFOpenError);
  EXPECT_THROW(CFileInStreamEx(dir.ufile("missing.txt")), EFOpenError);
  EXPECT_THROW(CFileOutStream(dir.ufile("no/dir.txt")), EFCreateError);
}
