/*
 * Checks the stream classes against exact bytes, return values and the position left behind, since
 * callers chain these reads on one stream. Most MStream tests wrap an in-memory stream in CStream;
 * the file tests write real files in a temporary directory and read them back after the stream
 * under test has closed. Table-driven cases cover line ends, patterns, searches and byte-order
 * marks. The iconv test compares mark detection with files made by an independent tool, and is
 * skipped where that tool is missing.
 */
#include "io/Btl_strm_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "testsupport/MemStream.h"
#include "testsupport/TestTemp.h"

using namespace BTL;
using QxTest::Mem;
using QxTest::Rest;

namespace {

// Moves the position to the end of the stream, so a test that goes on reading must set it again.
std::string All(TStream* s) {
  std::string r(size_t(s->Size()), '\0');
  s->SetPosition(0);
  if (!r.empty()) s->ReadBuffer(r.data(), Int64(r.size()));
  return r;
}

// Takes the length from the string, so zero bytes inside it are kept.
DynamicArray<unsigned char> Bytes(const std::string& s) {
  return DynamicArray<unsigned char>(reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
}

}  // namespace

TEST(MStream, BinaryFormsAreLittleEndianAndRoundTrip) {
  TMemoryStream m;
  CStream s(&m);
  s.WriteChar('A');
  s.WriteUChar(0xFE);
  s.WriteBool(true);
  s.WriteBool(false);
  s.WriteInteger(-2);
  s.WriteDouble(1.5);
  s.WriteString("hey");
  s.WriteString("");
  // The 27 bytes are four single bytes, 4 for the int, 8 for the double, 4 + 3 for "hey" and 4 for
  // the empty string. The length is given explicitly because the literal contains zero bytes.
  EXPECT_EQ(All(&m), std::string("A\xFE\x01\x00\xFE\xFF\xFF\xFF"
                                 "\x00\x00\x00\x00\x00\x00\xF8\x3F"
                                 "\x03\x00\x00\x00hey\x00\x00\x00\x00",
                                 27));
  m.SetPosition(0);
  EXPECT_EQ(s.ReadChar(), 'A');
  EXPECT_EQ(s.ReadUChar(), 0xFE);
  EXPECT_TRUE(s.ReadBool());
  EXPECT_FALSE(s.ReadBool());
  EXPECT_EQ(s.ReadInteger(), -2);
  EXPECT_EQ(s.ReadDouble(), 1.5);
  EXPECT_EQ(s.ReadString(), "hey");
  Int64 before = m.Position();
  EXPECT_EQ(s.ReadString(), "");
  // An empty string still uses up its four length bytes.
  EXPECT_EQ(m.Position(), before + 4);
  EXPECT_THROW(s.ReadChar(), EReadError);

  auto b = Mem("\x07");
  EXPECT_TRUE(CStream(b.get()).ReadBool());  // any non-zero byte is true
}

TEST(MStream, ExactReadsFailOnShortOrCorruptData) {
  // The split literal "\x00" "abc" is needed because a, b and c are hex digits and would be taken
  // into the escape. FF FF FF 7F is 2147483647, a positive length, so the comparison with the
  // bytes left has to catch it rather than the sign test.
  struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {"\x01\x02", "int"},
      {std::string("\x05\x00\x00\x00" "abc", 7), "length beyond data"},
      {"\xFF\xFF\xFF\xFF", "negative length"},
      {"\xFF\xFF\xFF\x7F", "huge length"},
  };
  for (auto& c : cases) {
    auto m = Mem(c.bytes);
    CStream s(m.get());
    if (std::string(c.what) == "int")
      EXPECT_THROW(s.ReadInteger(), EReadError) << c.what;
    else
      EXPECT_THROW(s.ReadString(), EReadError) << c.what;
  }
  auto m = Mem("abc");
  CStream s(m.get());
  EXPECT_THROW(s.ReadBuffer(4), EReadError);
  // Sets a known position, so the next reads do not depend on where the failed one stopped.
  m->SetPosition(0);
  EXPECT_EQ(s.ReadBuffer(0), "");
  EXPECT_EQ(s.ReadBuffer(2), "ab");
  // One byte is left of the eight a double needs.
  EXPECT_THROW(s.ReadDouble(), EReadError);
}

TEST(MStream, WholeContentAndBytes) {
  auto m = Mem("abcdef");
  CStream s(m.get());
  // Starting in the middle shows that ReadAll ignores the current position.
  m->SetPosition(3);
  EXPECT_EQ(s.ReadAll(), "abcdef");
  EXPECT_EQ(m->Position(), 6);
  s.WriteAll("ab");
  // The old content had six bytes, so this also shows that WriteAll shortens the stream.
  EXPECT_EQ(All(m.get()), "ab");
  TMemoryStream e;
  EXPECT_EQ(CStream(&e).ReadAll(), "");

  auto r = Mem("xyz");
  CStream rs(r.get());
  r->SetPosition(0);
  EXPECT_EQ(rs.ReadBytes(10).Length(), 3);
  // At the end ReadBytes returns an empty array, where the exact-count readers would throw.
  EXPECT_EQ(rs.ReadBytes(10).Length(), 0);
  r->SetPosition(1);
  auto two = rs.ReadBytes(2);
  ASSERT_EQ(two.Length(), 2);
  EXPECT_EQ(two[0], 'y');

  TMemoryStream w;
  CStream ws(&w);
  ws.WriteBytes(Bytes("ab"));
  ws.WriteBuffer("cd");
  EXPECT_EQ(ws.Write("ef"), 2);
  // The count limits the write to 'g', although the text is longer.
  EXPECT_EQ(ws.Write("gh", 1), 1);
  EXPECT_EQ(All(&w), "abcdefg");
}

TEST(MStream, LinesAndLineEnds) {
  TMemoryStream w;
  CStream ws(&w);
  ws.WriteLine("x\r\n");
  ws.WriteLine("x");
  ws.WriteLine("");
  ws.WriteEOL();
  // The first text already ends in CR LF and gains nothing; the other three calls add one CR LF
  // apiece.
  EXPECT_EQ(All(&w), "x\r\nx\r\n\r\n\r\n");

  auto m = Mem("ab\r\ncd");
  CStream s(m.get());
  EXPECT_EQ(s.ReadLine(), "ab");
  // The last line has no terminator and is still returned.
  EXPECT_EQ(s.ReadLine(), "cd");

  // A null line marks the case with a zero byte inside the text. It is compared as a std::string
  // of known length, because a C string would stop at the zero.
  struct {
    std::string text;
    const char* line;
    bool eol;
    const char* rest;
  } cases[] = {
      {"a;b", "a", false, "b"},   {"a\r\nb", "a", true, "b"}, {"a\nb", "a", true, "b"},
      {"a\rb\n", "a", true, "b\n"}, {"ab", "ab", false, ""},  {std::string("a\0b;", 4), nullptr, false, ""},
  };
  for (auto& c : cases) {
    auto t = Mem(c.text);
    CStream ts(t.get());
    // Starts as the opposite of the expected value, so the check fails if the reader leaves the
    // flag unset.
    bool eol = !c.eol;
    AnsiString line = ts.ReadLineUntil(';', eol);
    if (c.line)
      EXPECT_EQ(line, c.line) << c.text;
    else
      EXPECT_EQ(line.str(), std::string("a\0b", 3));
    EXPECT_EQ(eol, c.eol) << c.text;
    EXPECT_EQ(Rest(t.get()), c.rest) << c.text;
  }

  // Long lines cross the gathering blocks.
  std::string longLine(1300, 'q');
  // 1300 bytes fill two blocks of 512 and leave 276 for the final append.
  auto l = Mem(longLine + "\nz");
  CStream ls(l.get());
  EXPECT_EQ(ls.ReadLine().str(), longLine);
  // The delimiter never occurs, so the text up to the end is returned.
  EXPECT_EQ(ls.ReadUntil('!'), "z");
}

TEST(MStream, Words) {
  // Letters may start a word; digits may just continue one.
  unsigned char start[256] = {}, word[256] = {};
  for (int c = 'a'; c <= 'z'; ++c) start[c] = word[c] = 1;
  for (int c = '0'; c <= '9'; ++c) word[c] = 1;

  auto m = Mem("  12 ab3c+de");
  CStream s(m.get());
  int pos = -1;
  EXPECT_EQ(s.ReadWord(pos, start, word), "ab3c");
  // Offsets 0 to 4 hold blanks and "12", which cannot start a word, so the word begins at 5.
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(m->Position(), 10);  // the '+' that ended the word is consumed
  // With a null second table the start table also decides where the word goes on.
  EXPECT_EQ(s.ReadWord(pos, start, nullptr), "de");
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(s.ReadWord(pos, start, word), "");
  // No word is left, so the offset is the stream size.
  EXPECT_EQ(pos, 12);

  // The library's tables: a letter or '_' starts a word, digits go on; 0xE4 is a letter.
  auto lib = Mem("  9x_1\xE4 ;_ab");
  CStream libs(lib.get());
  EXPECT_EQ(libs.ReadWord(pos).str(), "x_1\xE4");
  // The '9' at offset 2 is skipped because a digit cannot start a word, while the '1' after the
  // underscore is kept.
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(libs.ReadWord(pos), "_ab");
  EXPECT_EQ(pos, 9);

  auto n = Mem("12 34");
  CStream ns(n.get());
  EXPECT_EQ(ns.ReadWord(pos, start, word), "");
  // Digits alone give no word; the scan runs to the end and reports the size, 5.
  EXPECT_EQ(pos, 5);
}

TEST(MStream, CopyingAndPatterns) {
  // "abENxENDyz" and "xEEND!" begin a match that fails, so they check that bytes read ahead are
  // put back and copied once. "abEN" ends inside the pattern and is still copied in full.
  struct {
    std::string src, pattern, copied, rest;
  } cases[] = {
      {"abENxENDyz", "END", "abENxEND", "yz"},
      {"abEN", "END", "abEN", ""},
      {"abc", "", "abc", ""},
      {"abcabc", "c", "abc", "abc"},
      {"xEEND!", "END", "xEEND", "!"},
  };
  for (auto& c : cases) {
    auto src = Mem(c.src);
    TMemoryStream dst;
    CStream d(&dst);
    EXPECT_EQ(d.LoadTill(src.get(), Bytes(c.pattern)), Int64(c.copied.size())) << c.src;
    EXPECT_EQ(All(&dst), c.copied) << c.src;
    EXPECT_EQ(Rest(src.get()), c.rest) << c.src;
  }

  auto src = Mem("ab;cd");
  TMemoryStream dst;
  CStream d(&dst);
  // The delimiter is copied and counted, hence 3.
  EXPECT_EQ(d.LoadTill(src.get(), ';'), 3);
  EXPECT_EQ(d.LoadRest(src.get()), 2);
  // Nothing is left, and the destination check below shows that nothing was appended.
  EXPECT_EQ(d.LoadRest(src.get()), 0);
  EXPECT_EQ(All(&dst), "ab;cd");
  // A position near the end makes it visible that a zero count copies from the start.
  src->SetPosition(4);
  EXPECT_EQ(d.CopyFrom(src.get(), 0), 5);  // 0: the whole source
  EXPECT_EQ(All(&dst), "ab;cdab;cd");
}

TEST(MStream, Search) {
  // "aaab" needs a step back over a partial match. "xabcab" from 2 must pass over the earlier hit
  // at 1. The empty pattern is found where the search starts, and a failed search leaves the
  // stream at its end.
  struct {
    std::string text, pattern;
    int start, found;
    Int64 after;
  } cases[] = {
      {"aaab", "aab", 0, 1, 4}, {"xabcab", "ab", 2, 4, 6}, {"abc", "zz", 0, -1, 3},
      {"abc", "", 1, 1, 1},     {"abab", "ab", -1, 2, 4},
  };
  for (auto& c : cases) {
    auto m = Mem(c.text);
    // From position 1 the first hit in "abab" is at 2; a search from the start would report 0.
    if (c.start < 0) m->SetPosition(1);
    EXPECT_EQ(CStream(m.get()).Search(c.pattern, c.start), c.found) << c.text << " " << c.pattern;
    EXPECT_EQ(m->Position(), c.after) << c.text;
  }
}

TEST(CreateFileStream, OpenAndShareModes) {
  QxTest::TempDir dir;
  const std::string f = dir.file("a.bin");
  QxTest::WriteBytes(f, "hello");
  {
    // The caller owns the returned stream, and the inner scope closes the file before its content
    // is checked.
    std::unique_ptr<TFileStream> s(CreateFileStream(dir.ufile("a.bin"), fomAppend, fsmDenyNone));
    EXPECT_EQ(s->Position(), 5);
    s->WriteBuffer("!", 1);
  }
  EXPECT_EQ(QxTest::ReadBytes(f), "hello!");
  {
    std::unique_ptr<TFileStream> s(CreateFileStream(dir.ufile("new.bin"), fomAppend, fsmDenyWrite));
    EXPECT_EQ(s->Size(), 0);
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("new.bin")), "");
  {
    std::unique_ptr<TFileStream> s(CreateFileStream(dir.ufile("a.bin"), fomWrite, fsmExclusive));
    // fomWrite keeps the old content and starts at 0, so one byte turns "hello!" into "Jello!".
    EXPECT_EQ(s->Position(), 0);
    s->WriteBuffer("J", 1);
  }
  EXPECT_EQ(QxTest::ReadBytes(f), "Jello!");
  {
    // Share mode 9 is not a known value and adds no share bits; the file still opens.
    std::unique_ptr<TFileStream> s(CreateFileStream(dir.ufile("a.bin"), fomRead, EFileShareMode(9)));
    EXPECT_EQ(s->Size(), 6);
    EXPECT_EQ(s->Write("x", 1), 0);  // read only
  }
  {
    std::unique_ptr<TFileStream> s(CreateFileStream(dir.ufile("a.bin"), fomCreate, fsmDenyNone));
    // fomCreate empties a file that already exists.
    EXPECT_EQ(s->Size(), 0);
  }
  EXPECT_THROW(CreateFileStream(dir.ufile("missing"), fomRead, fsmDenyNone), EFOpenError);
  EXPECT_THROW(CreateFileStream(dir.ufile("missing"), fomWrite, fsmDenyNone), EFOpenError);
  // An unknown open mode falls back to reading, so a missing file is an error and is not created.
  EXPECT_THROW(CreateFileStream(dir.ufile("missing"), EFileOpenMode(42), fsmDenyNone), EFOpenError);
}

namespace {

// The output of a shell command; empty when it cannot run.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // A failing command yields an empty string even if it printed something first. For a pipeline,
  // the shell reports the status of its last command.
  if (pclose(p) != 0) out.clear();
  return out;
}

}  // namespace

TEST(CFileStream, ByteOrderMarksMadeByIconv) {
  if (Shell("command -v iconv >/dev/null && echo ok") != "ok\n") GTEST_SKIP() << "iconv is missing";
  // "\xEF\xBB\xBF" in the input is U+FEFF: converted, it becomes the target's mark.
  struct {
    // The doubled backslashes leave octal escapes for the shell's printf: \303\244 is U+00E4 in
    // UTF-8 and \344 is the same letter in CP1252. For plain UTF-16 and UTF-32 iconv adds the mark
    // by itself; with a named byte order it adds none, so those inputs carry one.
    const char* command;
    EUnicodeFileType type;
    Int64 markLength;
  } cases[] = {
      {"printf 'A\\303\\244' | iconv -f UTF-8 -t UTF-16", uftUTF16LE, 2},
      {"printf 'A\\303\\244' | iconv -f UTF-8 -t UTF-32", uftUTF32LE, 4},
      {"printf '\\357\\273\\277A\\303\\244' | iconv -f UTF-8 -t UTF-16BE", uftUTF16BE, 2},
      {"printf '\\357\\273\\277A\\303\\244' | iconv -f UTF-8 -t UTF-32BE", uftUTF32BE, 4},
      {"printf '\\377\\376A\\000\\344\\000' | iconv -f UTF-16LE -t UTF-8", uftUTF8, 3},
      {"printf 'A\\344' | iconv -f CP1252 -t UTF-8", uftNone, 0},
  };
  QxTest::TempDir dir;
  for (auto& c : cases) {
    std::string bytes = Shell(c.command);
    ASSERT_FALSE(bytes.empty()) << c.command;
    QxTest::WriteBytes(dir.file("t.txt"), bytes);
    CFileStream f(dir.ufile("t.txt"));
    EXPECT_EQ(f.ReadUnicodeFileType(), c.type) << c.command;
    // Detection reads up to four bytes whatever the mark's length, and the position stays after
    // them.
    EXPECT_EQ(f.getStream()->Position(), std::min<Int64>(4, Int64(bytes.size()))) << c.command;
    // The text after the mark reads back through the matching encoding.
    f.getStream()->SetPosition(c.markLength);
    // ReadAll returns the file from byte 0, so the mark is cut off here. SubString counts from 1:
    // a three-byte mark makes the text start at 4.
    AnsiString rest = f.ReadAll().SubString(int(c.markLength) + 1, 100);
    std::string r = rest.str();
    UnicodeString text;
    // The UTF-32 cases compare raw bytes, and their continue goes on to the next file, skipping
    // the text comparison below. The sample without a mark is UTF-8 and is decoded as such.
    switch (c.type) {
      case uftUTF16LE: text = TEncoding::Unicode()->GetString(Bytes(r)); break;
      case uftUTF16BE: text = TEncoding::BigEndianUnicode()->GetString(Bytes(r)); break;
      case uftUTF8:
      case uftNone: text = TEncoding::UTF8()->GetString(Bytes(r)); break;
      case uftUTF32LE: EXPECT_EQ(r, std::string("A\0\0\0\xE4\0\0\0", 8)); continue;
      case uftUTF32BE: EXPECT_EQ(r, std::string("\0\0\0A\0\0\0\xE4", 8)); continue;
    }
    EXPECT_EQ(text, UnicodeString(u"A\u00e4")) << c.command;
  }
}

TEST(CFileStream, MarksOnShortFilesAndWrittenMarks) {
  QxTest::TempDir dir;
  // FF FE alone is UTF-16LE, with two zero bytes after it UTF-32LE, and with a zero and 'A'
  // UTF-16LE again. Three bytes of the UTF-32BE mark are not enough.
  struct {
    std::string bytes;
    EUnicodeFileType type;
    Int64 pos;
  } cases[] = {
      {"\xEF\xBB\xBF", uftUTF8, 3},
      {"\xEF\xBB\xBFxy", uftUTF8, 4},
      {"\xFF\xFE", uftUTF16LE, 2},
      {std::string("\xFF\xFE\0\0", 4), uftUTF32LE, 4},
      {std::string("\xFF\xFE\0A", 4), uftUTF16LE, 4},
      {std::string("\0\0\xFE\xFF", 4), uftUTF32BE, 4},
      {std::string("\0\0\xFE", 3), uftNone, 3},
      {"\xFE\xFF", uftUTF16BE, 2},
      {"\xFF", uftNone, 1},
      {"", uftNone, 0},
      {"ab", uftNone, 2},
  };
  for (auto& c : cases) {
    QxTest::WriteBytes(dir.file("m.txt"), c.bytes);
    CFileStream f(dir.ufile("m.txt"));
    EXPECT_EQ(f.ReadUnicodeFileType(), c.type) << c.pos;
    EXPECT_EQ(f.getStream()->Position(), c.pos);
  }

  for (EUnicodeFileType t : {uftUTF8, uftUTF16BE, uftUTF16LE, uftUTF32BE, uftUTF32LE}) {
    QxTest::WriteBytes(dir.file("w.txt"), "abcdefgh");
    {
      // Mode 2 opens for reading and writing, which both calls on this stream need.
      CFileStream f(dir.ufile("w.txt"), 2);
      f.WriteUnicodeFileType(t);
      EXPECT_EQ(f.ReadUnicodeFileType(), t);
    }
    EXPECT_EQ(QxTest::ReadBytes(dir.file("w.txt")).size(), 8u);  // written over, nothing inserted
  }
  QxTest::WriteBytes(dir.file("w.txt"), "");
  {
    CFileStream f(dir.ufile("w.txt"), fomReadWrite, fsmDenyNone);
    f.WriteUnicodeFileType(uftUTF32LE);
    EXPECT_EQ(f.getStream()->Position(), 4);
    f.WriteUnicodeFileType(uftNone);
    f.WriteUnicodeFileType(EUnicodeFileType(9));
    // A call that wrote anything would first go back to 0; the unchanged position shows that both
    // values were ignored.
    EXPECT_EQ(f.getStream()->Position(), 4);
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("w.txt")), std::string("\xFF\xFE\0\0", 4));
  {
    // Creating drops the four-byte mark written before, so just the two new bytes remain.
    CFileStream f(dir.ufile("w.txt"), fomCreate, fsmDenyNone);
    f.WriteUnicodeFileType(uftUTF16BE);
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("w.txt")), "\xFE\xFF");
  EXPECT_THROW(CFileStream(dir.ufile("missing.txt")), EFOpenError);
}

TEST(OwningStreams, StringAndMemoryStreams) {
  CStringStream a(AnsiString("x\xE4"));
  EXPECT_EQ(a.ReadAll().str(), "x\xE4");
  CStringStream copy(a);
  // The copy must own a separate stream, or both objects would free the same one.
  EXPECT_NE(copy.getStream(), a.getStream());
  EXPECT_EQ(copy.ReadAll().str(), "x\xE4");
  // TEncoding::UTF8() returns an encoding owned by the library, so the stream must not free it.
  CStringStream u8(UnicodeString(u"\u00e4"), TEncoding::UTF8(), false);
  EXPECT_EQ(u8.ReadAll().str(), "\xC3\xA4");
  CStringStream empty;
  empty.WriteLine("l");
  EXPECT_EQ(empty.getObject()->DataString(), UnicodeString("l\r\n"));

  QxTest::TempDir dir;
  // A length of 2 in four bytes, then the text, as ReadString expects.
  QxTest::WriteBytes(dir.file("m.bin"), std::string("\x02\0\0\0ok", 6));
  CMemoryStream m(dir.ufile("m.bin"));
  EXPECT_EQ(m.ReadString(), "ok");
  EXPECT_THROW(CMemoryStream(dir.ufile("missing.bin")), EFOpenError);
  CMemoryStream fresh;
  fresh.WriteInteger(1);
  // The owned object sees the four bytes written through MStream, since both refer to the same
  // stream.
  EXPECT_EQ(fresh.getObject()->Size(), 4);
}
