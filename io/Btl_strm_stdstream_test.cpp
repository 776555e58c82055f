/*
 * Tests the TStream adapters on memory streams, on a stream whose reads and writes raise, and on
 * files in a temporary directory. Input bytes follow from their offset, so a wrong position shows
 * up as a wrong value, and a read counter tells whether a seek was served from the read block. The
 * file test is a chain: a block destroys its stream, which closes the file, before the next step
 * opens or reads it.
 */
#include "io/Btl_strm_stdstream.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "testsupport/TestTemp.h"

using namespace BTL;

namespace {

// Counts the reads that reach the platform stream.
class CountingStream : public TMemoryStream {
 public:
  using TMemoryStream::Read;
  int reads = 0;
  int Read(void* buffer, int count) override {
    ++reads;
    return TMemoryStream::Read(buffer, count);
  }
};

class BrokenStream : public TMemoryStream {
 public:
  using TMemoryStream::Read;
  using TMemoryStream::Write;
  int Read(void*, int) override { throw EReadError(u"broken"); }
  int Write(const void*, int) override { throw EWriteError(u"broken"); }
  // A size above 0 makes underflow go on to the read that raises; an empty stream would end the
  // input before it.
  Int64 GetSize() override { return 100; }
};

// Byte i has the value i modulo 256, so byte 256 is 0 again and byte 270 is 14.
std::string Pattern(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char(i & 0xFF);
  return s;
}

void Fill(TMemoryStream& m, const std::string& bytes) {
  m.WriteBuffer(bytes.data(), Int64(bytes.size()));
  // Writing leaves the position at the end, where a reader would find nothing.
  m.SetPosition(0);
}

}  // namespace

TEST(CStdInStream, BytesPositionsAndBlocks) {
  CountingStream m;
  Fill(m, Pattern(300));
  CStdInStream in(&m, ssNone);
  char buf[300];
  in.read(buf, 10);
  EXPECT_EQ(in.tellg(), 10);
  EXPECT_EQ(buf[9], 9);
  // No block is loaded yet, so this read and the one before go directly to the stream. The last
  // byte has offset 259 and value 3.
  in.read(buf, 250);
  EXPECT_EQ(in.tellg(), 260);
  EXPECT_EQ(static_cast<unsigned char>(buf[249]), 259 & 0xFF);

  // Back by 2 inside the block: no platform read.
  in.seekg(0);
  EXPECT_EQ(in.get(), 0);
  EXPECT_EQ(in.get(), 1);
  EXPECT_EQ(in.get(), 2);
  int reads = m.reads;
  in.seekg(-2, std::ios_base::cur);
  EXPECT_EQ(in.tellg(), 1);
  EXPECT_EQ(in.get(), 1);
  EXPECT_EQ(m.reads, reads);
  // Before the block: read again from the stream.
  in.seekg(270);
  EXPECT_EQ(in.get(), 270 & 0xFF);
  reads = m.reads;
  in.seekg(100);
  EXPECT_EQ(in.get(), 100);
  EXPECT_GT(m.reads, reads);

  // get, then read: the read goes on right after the byte taken.
  in.seekg(0);
  in.get();
  in.read(buf, 10);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[9], 10);

  // unget keeps working across a block boundary (4 bytes are kept).
  in.seekg(250);
  // Takes bytes 250 to 255, the end of the loaded block, so the next get has to load a new one.
  in.read(buf, 6);
  EXPECT_EQ(in.get(), 0);  // byte 256, first of the next block
  in.unget();
  in.unget();
  EXPECT_EQ(in.get(), 255);
  EXPECT_EQ(in.tellg(), 256);
}

TEST(CStdInStream, HighBytesSyncAndEnd) {
  TMemoryStream m;
  // Two literals, because the A would otherwise be read as part of the hex escape.
  Fill(m, "\xFF" "A");
  CStdInStream in(&m, ssNone);
  EXPECT_EQ(in.get(), 255);
  EXPECT_EQ(in.get(), 'A');
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  EXPECT_TRUE(in.eof());

  TMemoryStream t;
  Fill(t, "0123456789");
  t.SetPosition(5);
  CStdInStream keep(&t, ssKeepPosition);
  EXPECT_EQ(keep.get(), '5');
  // The get above read ahead to the end of t, so the position is set again for the next adapter.
  t.SetPosition(5);
  CStdInStream rewind(&t, ssRewind);
  EXPECT_EQ(rewind.get(), '0');
  t.SetPosition(5);
  CStdInStream none(&t, ssNone);
  EXPECT_EQ(none.tellg(), 5);

  BrokenStream broken;
  CStdInStream bad(&broken, ssNone);
  EXPECT_EQ(bad.get(), std::char_traits<char>::eof());  // a read error ends input
  EXPECT_TRUE(bad.eof());
}

TEST(CStdOutStream, WritesThroughAndReportsErrors) {
  TMemoryStream m;
  Fill(m, "abcdef");
  m.SetPosition(2);
  {
    CStdOutStream out(&m, ssKeepPosition);
    // Overwrites from position 2, so "abcdef" becomes "abX12f"; the first byte changes only after
    // the seek to 0.
    out << 'X' << 12;
    EXPECT_EQ(out.tellp(), 5);
    out.seekp(0);
    out.write("_", 1);
  }
  std::string all(6, '\0');
  m.SetPosition(0);
  m.ReadBuffer(all.data(), 6);
  EXPECT_EQ(all, "_bX12f");

  BrokenStream broken;
  CStdOutStream out(&broken, ssNone);
  out << "x";
  EXPECT_TRUE(out.bad());
  CStdOutStream loud(&broken, ssNone);
  // With badbit armed the ostream rethrows the stream's own exception instead of just recording
  // the error.
  loud.exceptions(std::ios_base::badbit);
  EXPECT_THROW(loud << "x", EWriteError);
}

TEST(CStdFileStreams, JsonRoundTripAndNoStaleTail) {
  QxTest::TempDir dir;
  const std::string name = dir.file("s.json");
  // An older, longer file: the new document must not end in its tail.
  QxTest::WriteBytes(name, std::string(4000, ' ') + "{\"stale\": true}");
  {
    Json::Value doc;
    doc["name"] = "\xC3\xA4rger";
    doc["list"].append(1);
    doc["list"].append(2.5);
    for (int i = 0; i < 100; ++i) doc["keys"]['k' + std::to_string(i)] = i;
    // Writes over the 4015 old bytes from their start; the cut comes when the block ends.
    CStdOutFileStream out(dir.ufile("s.json"));
    Json::StreamWriterBuilder w;
    w["indentation"] = "\t";
    std::unique_ptr<Json::StreamWriter> writer(w.newStreamWriter());
    writer->write(doc, &out);
    EXPECT_TRUE(out.good());
  }
  {
    CStdInFileStream in(dir.ufile("s.json"));
    Json::CharReaderBuilder r;
    r["collectComments"] = false;
    Json::Value back;
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(r, in, &back, &errors)) << errors;
    EXPECT_EQ(back["name"].asString(), "\xC3\xA4rger");
    EXPECT_EQ(back["list"][1].asDouble(), 2.5);
    EXPECT_EQ(back["keys"]["k99"].asInt(), 99);
    EXPECT_FALSE(back.isMember("stale"));
  }
  {
    CStdOutFileStream create(dir.ufile("new.json"), 0xFF00);
    create << "{}";
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("new.json")), "{}");
  {
    // Writing starts behind the 2 bytes already there, and FWrittenEnd goes from 2 to 4.
    CStdOutFileStream append(dir.ufile("new.json"), fomAppend, fsmDenyNone);
    append << "\r\n";
  }
  EXPECT_EQ(QxTest::ReadBytes(dir.file("new.json")), "{}\r\n");
  {
    CStdInFileStream in(dir.ufile("new.json"), fomRead, fsmDenyWrite);
    std::string word;
    in >> word;
    // The CR is white space and ends the word.
    EXPECT_EQ(word, "{}");
  }
  // A file that cannot be opened raises in the constructor, so the caller never gets a failed
  // stream object.
  EXPECT_THROW(CStdOutFileStream(dir.ufile("missing.json")), EFOpenError);
  EXPECT_THROW(CStdInFileStream(dir.ufile("missing.json")), EFOpenError);

  // A malformed document is a parse failure, not a crash.
  QxTest::WriteBytes(dir.file("bad.json"), "{\"a\": [1, 2");
  CStdInFileStream in(dir.ufile("bad.json"));
  Json::CharReaderBuilder r;
  Json::Value v;
  std::string errors;
  EXPECT_FALSE(Json::parseFromStream(r, in, &v, &errors));
}
