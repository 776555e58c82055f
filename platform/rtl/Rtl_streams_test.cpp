/*
 * Checks the stream classes against real files, pipes and memory. Small helpers turn literals into
 * byte arrays and drain a stream into a std::string, so expected content can be written as plain
 * text. Several file tests close the stream in an inner scope before they read the bytes back from
 * disk. A contrast that recurs on file and memory streams is that Read and Write report a short
 * count, while ReadBuffer and WriteBuffer raise. The later tests cover copying between streams,
 * shared byte arrays, text encodings and resources registered by name.
 */
#include "platform/rtl/Rtl_streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "testsupport/TestTemp.h"

using namespace System;
using namespace System::Sysutils;
using namespace System::Classes;
using QxTest::ReadBytes;
using QxTest::WriteBytes;

namespace {

// Pointer and length are passed together so zero bytes inside the text survive; a plain C string
// would stop at the first one.
TBytes B(const std::string& s) { return TBytes(reinterpret_cast<const Byte*>(s.data()), int(s.size())); }
std::string S(const TBytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), size_t(b.Length())); }

// Sizes the buffer from Size(), rewinds, and trims to what Read delivered. The position ends after
// the last byte read, so a test that writes next must seek first. The stream must have a size and
// be able to seek, which a pipe does not.
std::string ReadAll(TStream& s) {
  std::string r(size_t(s.Size()), '\0');
  s.SetPosition(0);
  r.resize(size_t(s.Read(r.data(), int(r.size()))));
  return r;
}

int Write(TStream& s, const std::string& bytes) { return s.Write(bytes.data(), int(bytes.size())); }

// The message of the exception f throws as E (empty when it throws nothing).
template <class E, class F>
std::string MessageOf(F f) {
  // Only E is caught. An exception of another type leaves this function and fails the test, so a
  // wrong exception class is not mistaken for an empty message.
  try {
    f();
  } catch (const E& e) {
    return e.Message.ToUtf8();
  }
  return "";
}

}  // namespace

// ---------------------------------------------------------------------------
TEST(FileStream, ModesOnAnExistingFile) {
  QxTest::TempDir dir;
  // Expected outcome per mode. fmShareDenyNone without an access mode behaves as read-only, and
  // writing two bytes over hello leaves the last three in place unless the mode creates.
  struct Case {
    Word mode;
    bool canRead, canWrite;
    std::string after;  // file content after writing "XY" at offset 0 (when writable)
  } cases[] = {
      {fmOpenRead, true, false, "hello"},
      {fmOpenWrite, false, true, "XYllo"},  // no truncation
      {fmOpenReadWrite, true, true, "XYllo"},
      {fmShareDenyNone, true, false, "hello"},
      {fmOpenWrite | fmShareDenyNone, false, true, "XYllo"},
      {fmCreate, true, true, "XY"},  // emptied first
      {fmCreate | fmShareDenyNone, true, true, "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string name = dir.file("f.bin");
    WriteBytes(name, "hello");
    {
      TFileStream f(dir.ufile("f.bin"), c.mode);
      EXPECT_EQ(f.FileName(), dir.ufile("f.bin"));
      char buf[8] = {};
      if (c.mode == fmCreate || c.mode == (fmCreate | fmShareDenyNone)) {
        EXPECT_EQ(f.Size(), 0);
      } else {
        EXPECT_EQ(f.Size(), 5);
        // Eight bytes are asked for and five exist, so a readable stream returns 5. A write-only
        // stream returns 0 instead of raising.
        EXPECT_EQ(f.Read(buf, 8), c.canRead ? 5 : 0);
      }
      // The read above may have moved the position to 5; without this the two bytes would be
      // appended, giving helloXY.
      f.SetPosition(0);
      if (c.canWrite) {
        f.WriteBuffer("XY", 2);
        EXPECT_EQ(f.Position(), 2);
      } else {
        EXPECT_THROW(f.WriteBuffer("XY", 2), EWriteError);
      }
      if (c.canRead && c.canWrite) {
        f.SetPosition(0);
        EXPECT_EQ(f.Read(buf, 8), int(c.after.size()));
        EXPECT_EQ(std::string(buf, c.after.size()), c.after);
      }
    }
    EXPECT_EQ(ReadBytes(name), c.after);
  }
}

TEST(FileStream, CreateMakesAMissingFileAndNamesReachTheSystemAsUtf8) {
  QxTest::TempDir dir;
  // The literal is split after BC because the f that follows is a hex digit and would be taken
  // into the escape.
  const std::string name = "Pr\xC3\xBC" "fung \xE2\x82\xAC.txt";  // "Prüfung €.txt"
  {
    TFileStream f(dir.upath() + UnicodeString(u"Pr\u00FCfung \u20AC.txt"), fmCreate);
    Write(f, "data");
  }
  EXPECT_EQ(ReadBytes(dir.file(name)), "data");
}

TEST(FileStream, FailuresNameTheFileAndTheReason) {
  QxTest::TempDir dir;
  UnicodeString missing = dir.ufile("missing.txt");
  // The combined mode is cast back to Word because the bitwise or yields int, and a braced list in
  // a range for needs one element type.
  for (Word mode : {fmOpenRead, fmOpenWrite, fmOpenReadWrite, Word(fmOpenWrite | fmShareDenyNone)}) {
    std::string msg = MessageOf<EFOpenError>([&] { TFileStream f(missing, mode); });
    EXPECT_EQ(msg, "Cannot open file \"" + dir.file("missing.txt") + "\". No such file or directory") << mode;
  }
  EXPECT_EQ(access(dir.file("missing.txt").c_str(), F_OK), -1);  // opening for write does not create

  std::string msg = MessageOf<EFCreateError>([&] { TFileStream f(dir.ufile("no/such/folder.txt"), fmCreate); });
  EXPECT_EQ(msg, "Cannot create file \"" + dir.file("no/such/folder.txt") + "\". No such file or directory");

  // A folder is not a file, although POSIX would open it for reading.
  msg = MessageOf<EFOpenError>([&] { TFileStream f(dir.upath(), fmOpenRead); });
  EXPECT_NE(msg.find("Is a directory"), std::string::npos) << msg;
  EXPECT_NE(msg.find(dir.path()), std::string::npos) << msg;
  // Both are stream errors.
  EXPECT_THROW(TFileStream(missing, fmOpenRead), EStreamError);
}

TEST(FileStream, ExclusiveShareLocksAgainstOtherExclusiveOpens) {
  QxTest::TempDir dir;
  WriteBytes(dir.file("x"), "abc");
  {
    TFileStream first(dir.ufile("x"), fmOpenReadWrite | fmShareExclusive);
    EXPECT_THROW(TFileStream(dir.ufile("x"), fmOpenRead | fmShareExclusive), EFOpenError);
    EXPECT_THROW(TFileStream(dir.ufile("x"), fmCreate | fmShareExclusive), EFCreateError);
    // Truncating as part of the open, before the lock is known to be held, would fail this check.
    EXPECT_EQ(ReadBytes(dir.file("x")), "abc");  // the refused create emptied nothing
    TFileStream shared(dir.ufile("x"), fmOpenRead | fmShareDenyNone);  // other shares are not checked
    EXPECT_EQ(ReadAll(shared), "abc");
  }
  TFileStream again(dir.ufile("x"), fmOpenRead | fmShareExclusive);  // released with the first stream
  EXPECT_EQ(ReadAll(again), "abc");
}

TEST(FileStream, SeekSizeAndSetSize) {
  QxTest::TempDir dir;
  TFileStream f(dir.ufile("s"), fmCreate);
  Write(f, "0123456789");
  EXPECT_EQ(f.Seek(-3, soEnd), 7);
  EXPECT_EQ(f.Seek(1, soCurrent), 8);
  EXPECT_EQ(f.Seek(2, soBeginning), 2);
  // An impossible target is reported as -1, whereas the negative SetSize further down raises.
  EXPECT_EQ(f.Seek(-5, soBeginning), -1);
  EXPECT_EQ(f.Position(), 2);  // a refused seek leaves the position

  f.SetSize(4);  // truncates; the position goes to the new size
  EXPECT_EQ(f.Size(), 4);
  EXPECT_EQ(f.Position(), 4);
  f.SetSize(6);  // extends with zeros
  EXPECT_EQ(ReadAll(f), std::string("0123\0\0", 6));
  EXPECT_THROW(f.SetSize(-1), EStreamError);

  // Writing past the end leaves a zero gap.
  f.SetPosition(8);
  // The size is 6 and the position 8, so offsets 6 and 7 become zeros and Z lands at 8, nine bytes
  // in all.
  Write(f, "Z");
  EXPECT_EQ(ReadAll(f), std::string("0123\0\0\0\0Z", 9));
}

TEST(HandleStream, WorksOnADescriptorWithoutClosingIt) {
  QxTest::TempDir dir;
  WriteBytes(dir.file("h"), "abcdef");
  int fd = FileOpen(dir.ufile("h"), fmOpenReadWrite);
  ASSERT_GE(fd, 0);
  {
    THandleStream h(fd);
    EXPECT_EQ(h.Handle(), fd);
    EXPECT_EQ(h.Size(), 6);
    h.SetPosition(3);
    char c = 0;
    h.ReadBuffer(&c, 1);
    EXPECT_EQ(c, 'd');
  }
  // The stream stopped at offset 4, with two bytes left. Going back to the start lets the next
  // call read three.
  EXPECT_EQ(FileSeek(fd, 0, 0), 0);  // still open
  char buf[3];
  EXPECT_EQ(FileRead(fd, buf, 3), 3);
  FileClose(fd);
  EXPECT_EQ(FileOpen(dir.ufile("nope"), fmOpenRead), -1);
  EXPECT_EQ(FileOpen(dir.ufile("h"), 3), -1);  // no such access
  // Creating over the existing six bytes empties them first, otherwise the file would end as
  // Qbcdef.
  int created = FileCreate(dir.ufile("h"));
  ASSERT_GE(created, 0);
  EXPECT_EQ(FileWrite(created, "Q", 1), 1);
  FileClose(created);
  EXPECT_EQ(ReadBytes(dir.file("h")), "Q");
}

TEST(HandleStream, APipeGivesWhatItHasAndReadBufferWaitsForTheRest) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  THandleStream reader(fds[0]), writer(fds[1]);
  writer.WriteBuffer("ab", 2);
  char buf[8] = {};
  // Read must return with the two bytes at hand. Waiting for all eight would hang, since the write
  // end is still open.
  EXPECT_EQ(reader.Read(buf, 8), 2);
  writer.WriteBuffer("cd", 2);
  writer.WriteBuffer("e", 1);
  // Closing the write end lets the last ReadBuffer see the end of the data; with it open, that
  // call would block. Bytes already written stay readable.
  FileClose(fds[1]);
  reader.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "cde");
  EXPECT_THROW(reader.ReadBuffer(buf, 1), EReadError);  // closed and empty
  FileClose(fds[0]);
}

// ---------------------------------------------------------------------------
TEST(Stream, ReadBufferAndWriteBufferRaiseOnShortTransfers) {
  TMemoryStream m;
  Write(m, "abc");
  m.SetPosition(1);
  char buf[4];
  EXPECT_EQ(m.Read(buf, 4), 2);  // plain Read gives what there is
  m.SetPosition(1);
  EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
  m.SetPosition(0);
  m.ReadBuffer(buf, 3);
  EXPECT_EQ(std::string(buf, 3), "abc");
  m.ReadBuffer(buf, 0);  // nothing asked, nothing raised

  TBytes bytes;
  bytes.set_length(2);
  // Offset 1 plus count 2 exceeds the length of 2. The stream is also at its end here, so the
  // range check has to come before the read for ERangeError to win over EReadError.
  EXPECT_THROW(m.ReadBuffer(bytes, 1, 2), ERangeError);  // outside the array
  m.SetPosition(0);
  m.ReadBuffer(bytes, 1, 1);
  EXPECT_EQ(bytes[1], 'a');

  QxTest::TempDir dir;
  WriteBytes(dir.file("ro"), "x");
  TFileStream ro(dir.ufile("ro"), fmOpenRead);
  // A refused write shows as 0 bytes, and WriteBuffer turns that short count into an exception.
  EXPECT_EQ(ro.Write("y", 1), 0);
  EXPECT_THROW(ro.WriteBuffer("y", 1), EWriteError);
}

TEST(Stream, DataHelpersWriteTheValueBytes) {
  TMemoryStream m;
  m.WriteBufferData(int32_t(0x01020304));
  m.WriteData(double(1.5));
  EXPECT_EQ(m.Size(), 12);
  EXPECT_EQ(static_cast<const Byte*>(m.Memory())[0], 0x04);  // little-endian
  m.SetPosition(0);
  int32_t i = 0;
  double d = 0;
  m.ReadBufferData(i);
  EXPECT_EQ(m.ReadData(d), 8);
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(d, 1.5);
  EXPECT_THROW(m.ReadBufferData(i), EReadError);
}

TEST(Stream, CopyFrom) {
  TMemoryStream src;
  Write(src, "0123456789");

  TMemoryStream whole;
  src.SetPosition(7);
  // The source stands at 7, yet all ten bytes are copied because a count of 0 rewinds it.
  EXPECT_EQ(whole.CopyFrom(&src, 0), 10);  // 0: all of it from the start
  EXPECT_EQ(ReadAll(whole), "0123456789");
  EXPECT_EQ(src.Position(), 10);

  TMemoryStream part;
  src.SetPosition(2);
  // Seven bytes through a buffer of three need transfers of 3, 3 and 1, and take the source from 2
  // to 9.
  EXPECT_EQ(part.CopyFrom(&src, 7, 3), 7);  // from the position, through a 3-byte buffer
  EXPECT_EQ(ReadAll(part), "2345678");
  EXPECT_EQ(src.Position(), 9);

  TMemoryStream shortCopy;
  src.SetPosition(8);
  EXPECT_THROW(shortCopy.CopyFrom(&src, 5), EReadError);

  // Between files, across the 1 MiB buffer.
  QxTest::TempDir dir;
  // Two full buffers and a 17-byte tail, so both whole and partial transfers are exercised.
  std::string big(0x100000 * 2 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 4096);
  WriteBytes(dir.file("big"), big);
  TFileStream in(dir.ufile("big"), fmOpenRead | fmShareDenyNone);
  {
    TFileStream out(dir.ufile("copy"), fmCreate);
    EXPECT_EQ(out.CopyFrom(&in, 0), Int64(big.size()));
  }
  EXPECT_EQ(ReadBytes(dir.file("copy")), big);
}

// ---------------------------------------------------------------------------
TEST(MemoryStream, WriteSeekAndSetSize) {
  TMemoryStream m;
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(Write(m, "hello"), 5);
  EXPECT_EQ(m.Position(), 5);
  // 5 - 2 = 3, so the next write replaces lo and the size stays 5.
  EXPECT_EQ(m.Seek(-2, soEnd), 3);
  Write(m, "p!");
  EXPECT_EQ(ReadAll(m), "help!");

  EXPECT_EQ(m.Seek(-1, soBeginning), -1);
  m.SetPosition(8);  // past the end: reads give nothing, a write fills the gap with zeros
  char c;
  EXPECT_EQ(m.Read(&c, 1), 0);
  Write(m, "Z");
  EXPECT_EQ(ReadAll(m), std::string("help!\0\0\0Z", 9));

  m.SetPosition(7);
  m.SetSize(3);  // the position moves back to the end
  EXPECT_EQ(m.Position(), 3);
  m.SetPosition(1);
  m.SetSize(6);  // extends with zeros, the position stays
  EXPECT_EQ(m.Position(), 1);
  // Offsets 3 and 4 held p and ! before the shrink. They must come back as zeros, not as leftovers
  // in the buffer.
  EXPECT_EQ(ReadAll(m), std::string("hel\0\0\0", 6));
  EXPECT_EQ(m.Capacity(), 6);

  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);
  EXPECT_EQ(m.Memory(), nullptr);
}

TEST(MemoryStream, FilesAndStreamsRoundTrip) {
  QxTest::TempDir dir;
  // The zero byte, the line end and the byte above 0x7F would each expose text handling on the way
  // to or from the file.
  std::string bytes("a\0b\r\n\xFF", 6);
  TMemoryStream m;
  Write(m, bytes);
  m.SetPosition(2);
  m.SaveToFile(dir.ufile("m.bin"));  // the whole content, whatever the position
  EXPECT_EQ(ReadBytes(dir.file("m.bin")), bytes);

  TMemoryStream loaded;
  loaded.LoadFromFile(dir.ufile("m.bin"));
  EXPECT_EQ(loaded.Size(), 6);
  EXPECT_EQ(std::string(static_cast<const char*>(loaded.Memory()), 6), bytes);

  TMemoryStream target;
  Write(target, "<<");
  loaded.SaveToStream(&target);  // at the target's position
  EXPECT_EQ(ReadAll(target), "<<" + bytes);

  TMemoryStream again;
  target.SetPosition(5);
  again.LoadFromStream(&target);  // the whole source from its start
  EXPECT_EQ(ReadAll(again), "<<" + bytes);

  // The open has to fail before the old content is dropped.
  EXPECT_THROW(loaded.LoadFromFile(dir.ufile("absent")), EFOpenError);
  EXPECT_EQ(loaded.Size(), 6);  // untouched by the failed load
}

TEST(BytesStream, SharesTheGivenArrayAndBytesHasTheStreamSize) {
  TBytes data = B("abcd");
  TBytesStream s(data);
  s.SetPosition(1);
  Write(s, "X");  // inside the array: seen by its other holders
  EXPECT_EQ(S(data), "aXcd");
  s.SetPosition(4);
  Write(s, "efg");
  EXPECT_EQ(S(data), "aXcd");  // growing gave the stream its own storage
  TBytes bytes = s.Bytes();
  EXPECT_EQ(S(bytes), "aXcdefg");
  EXPECT_EQ(bytes.Length(), s.Size());
  // Repeated one-byte writes force growth: 7 + 100 = 107. The array handed out earlier must keep
  // its seven bytes.
  for (int i = 0; i < 100; ++i) Write(s, "-");
  EXPECT_EQ(s.Bytes().Length(), 107);
  EXPECT_EQ(S(bytes), "aXcdefg");
}

// ---------------------------------------------------------------------------
TEST(StringStream, EncodingsOfTheText) {
  const UnicodeString text = u"\u00C4rger \u20AC";
  // The same seven characters take 7 bytes in the single-byte page, 10 in UTF-8 and 14 in UTF-16.
  struct Case {
    TEncoding* enc;
    std::string bytes;
  } cases[] = {
      {nullptr, "\xC4rger \x80"},  // default: Windows-1252
      {TEncoding::UTF8(), "\xC3\x84rger \xE2\x82\xAC"},
      {TEncoding::Unicode(), std::string("\xC4\0r\0g\0e\0r\0 \0\xAC\x20", 14)},
  };
  for (const Case& c : cases) {
    TStringStream s(text, c.enc, false);
    EXPECT_EQ(ReadAll(s), c.bytes);
    // ReadAll has left the position at the end, so DataString must decode the whole content
    // regardless of it.
    EXPECT_EQ(s.DataString(), text);
    EXPECT_EQ(s.Encoding(), c.enc ? c.enc : TEncoding::Default());
  }
  TStringStream plain(text);
  EXPECT_EQ(ReadAll(plain), "\xC4rger \x80");
  EXPECT_EQ(plain.Position(), 7);
  TStringStream fresh;
  EXPECT_EQ(fresh.Size(), 0);
  EXPECT_EQ(fresh.Encoding(), TEncoding::Default());
}

TEST(StringStream, ReadAndWriteStringsAtThePosition) {
  TStringStream s(u"", TEncoding::UTF8(), true);  // owning a predefined encoding is harmless
  s.WriteString(u"a\u00E4b");
  EXPECT_EQ(s.Size(), 4);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadString(3), UnicodeString(u"a\u00E4"));  // counts are bytes
  // Asking for more than is left returns the rest; at the end the result is empty, with no
  // exception.
  EXPECT_EQ(s.ReadString(10), UnicodeString(u"b"));
  EXPECT_EQ(s.ReadString(10), UnicodeString());
  s.SetPosition(1);
  // Two dashes replace the two bytes of the umlaut at offsets 1 and 2, so the b at offset 3
  // survives.
  s.WriteString(u"--");  // overwrites
  EXPECT_EQ(s.DataString(), UnicodeString(u"a--b"));

  TStringStream fromBytes(B("\xE4"));
  EXPECT_EQ(fromBytes.DataString(), UnicodeString(u"\u00E4"));

  // An owned encoding of the caller's is freed with the stream (the sanitizer build sees a leak otherwise).
  TStringStream owner(u"x", TEncoding::GetEncoding(1201), true);
  // The high byte comes first in this encoding, so x becomes 00 78.
  EXPECT_EQ(ReadAll(owner), std::string("\0x", 2));
}

// ---------------------------------------------------------------------------
TEST(ResourceStream, RegisteredDataByNameIgnoringCase) {
  // The resource type is a small number carried in a pointer. It is not the address of any text
  // and must not be dereferenced.
  const WideChar* rcdata = reinterpret_cast<const WideChar*>(uintptr_t(10));
  RegisterResource(u"IMG_TESTER", B("\x89PNG"));
  TResourceStream r(0, u"img_tester", rcdata);
  EXPECT_EQ(ReadAll(r), "\x89PNG");
  // Even plain Write raises here, unlike a read-only file stream, which returns 0.
  EXPECT_THROW(r.Write("x", 1), EStreamError);

  void* module = nullptr;
  std::string msg = MessageOf<EResNotFound>([&] { TResourceStream(module, u"IMG_NONE", rcdata); });
  EXPECT_NE(msg.find("IMG_NONE"), std::string::npos) << msg;
  // Another type is another resource.
  EXPECT_THROW(TResourceStream(0, u"IMG_TESTER", reinterpret_cast<const WideChar*>(uintptr_t(2))), EResNotFound);
  RegisterResource(u"Form1", B("text"), u"DFM");
  // Type names ignore case as well: registered as DFM, found as dfm.
  TResourceStream named(0, u"FORM1", u"dfm");
  EXPECT_EQ(named.Size(), 4);
  UnregisterResource(u"IMG_TESTER");
  EXPECT_THROW(TResourceStream(0, u"IMG_TESTER", rcdata), EResNotFound);
}
