/*
 * Checks string lists against text files and streams byte for byte: which encoding a load picks,
 * which bytes a save writes, and what a failed open leaves behind. Raw bytes are written to a
 * temporary folder and loaded, and the items are compared as UTF-8; saved files are read back as
 * raw bytes. The two directions are linked, since a load leaves an encoding in the list and a
 * later save without an argument uses it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Rtl_encoding.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_strings.h"
#include "testsupport/TestTemp.h"

using namespace System;
using namespace System::Sysutils;
using namespace System::Classes;
using QxTest::ReadBytes;
using QxTest::WriteBytes;

namespace {

std::vector<std::string> Items(const TStrings& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) out.push_back(l.Strings(i).ToUtf8());
  return out;
}

using Lines = std::vector<std::string>;

}  // namespace

// Without a mark or a given encoding, the bytes E4 0A 80 are read as code page 1252 and give "ä"
// and "€". The UTF-16 cases pass an explicit length because their text holds zero bytes, which
// would otherwise end the literal early.
TEST(StringsIO, LoadDecodesByMarkElseGivenElseCodePage1252) {
  QxTest::TempDir dir;
  struct Case {
    std::string bytes;
    TEncoding* given;
    Lines lines;
    TEncoding* found;
  } cases[] = {
      {"\xEF\xBB\xBF" "a\r\n\xC3\xA4", nullptr, {"a", "\xC3\xA4"}, TEncoding::UTF8()},
      {std::string("\xFF\xFE" "a\0\r\0\n\0\xE4\0\xAC\x20", 12), nullptr, {"a", "\xC3\xA4\xE2\x82\xAC"},
       TEncoding::Unicode()},
      {std::string("\xFE\xFF\0a\0\n\0\xE4", 8), nullptr, {"a", "\xC3\xA4"}, TEncoding::BigEndianUnicode()},
      {"\xE4\n\x80", nullptr, {"\xC3\xA4", "\xE2\x82\xAC"}, TEncoding::Default()},
      {"\xC3\xA4", TEncoding::UTF8(), {"\xC3\xA4"}, TEncoding::UTF8()},
      {"\xEF\xBB\xBF\xC3\xA4", TEncoding::Unicode(), {"\xC3\xA4"}, TEncoding::UTF8()},  // the mark wins
      {"a\r\nb\nc\rd\r\n", nullptr, {"a", "b", "c", "d"}, TEncoding::Default()},
      {"a\r\n\r\nb\n\n", nullptr, {"a", "", "b", ""}, TEncoding::Default()},
      {"", nullptr, {}, TEncoding::Default()},
      {"\xEF\xBB\xBF", nullptr, {}, TEncoding::UTF8()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteBytes(dir.file("in.txt"), c.bytes);
    TStringList list;
    // Shows that a load replaces the contents: the empty file has to leave no items, not this one.
    list.Add(u"old");
    if (c.given)
      list.LoadFromFile(dir.ufile("in.txt"), c.given);
    else
      list.LoadFromFile(dir.ufile("in.txt"));
    EXPECT_EQ(Items(list), c.lines);
    // This compares addresses, so the encoding getters must hand out the same shared object on
    // each call.
    EXPECT_EQ(list.Encoding(), c.found);
  }
}

// Three items give three line breaks, the last one for the empty item. Turning WriteBOM off drops
// the mark and changes nothing else.
TEST(StringsIO, SaveWritesThePreambleAndCrLfExactly) {
  QxTest::TempDir dir;
  TStringList list;
  list.Add(u"a");
  list.Add(u"\u00E4\u20AC");
  list.Add(u"");
  struct Case {
    TEncoding* enc;
    bool bom;
    std::string bytes;
  } cases[] = {
      {nullptr, true, "a\r\n\xE4\x80\r\n\r\n"},
      {TEncoding::UTF8(), true, "\xEF\xBB\xBF" "a\r\n\xC3\xA4\xE2\x82\xAC\r\n\r\n"},
      {TEncoding::UTF8(), false, "a\r\n\xC3\xA4\xE2\x82\xAC\r\n\r\n"},
      {TEncoding::Unicode(), true, std::string("\xFF\xFE" "a\0\r\0\n\0\xE4\0\xAC\x20\r\0\n\0\r\0\n\0", 20)},
      {TEncoding::BigEndianUnicode(), true, std::string("\xFE\xFF\0a\0\r\0\n\0\xE4\x20\xAC\0\r\0\n\0\r\0\n", 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    list.SetWriteBOM(c.bom);
    if (c.enc)
      list.SaveToFile(dir.ufile("out.txt"), c.enc);
    else
      list.SaveToFile(dir.ufile("out.txt"));
    // The list has not loaded anything, so the case without an encoding writes code page 1252: "ä"
    // is E4 and "€" is 80.
    EXPECT_EQ(ReadBytes(dir.file("out.txt")), c.bytes);
  }
  // An existing longer file is replaced, not overwritten in part.
  WriteBytes(dir.file("out.txt"), std::string(100, 'x'));
  list.SetWriteBOM(true);
  list.SaveToFile(dir.ufile("out.txt"));
  EXPECT_EQ(ReadBytes(dir.file("out.txt")), "a\r\n\xE4\x80\r\n\r\n");
}

TEST(StringsIO, SaveWithoutEncodingKeepsTheLoadedOne) {
  QxTest::TempDir dir;
  const std::string utf16 = std::string("\xFF\xFE" "x\0\r\0\n\0\xFC\0\r\0\n\0", 14);
  WriteBytes(dir.file("u.txt"), utf16);
  TStringList list;
  list.LoadFromFile(dir.ufile("u.txt"));
  list.SaveToFile(dir.ufile("back.txt"));
  EXPECT_EQ(ReadBytes(dir.file("back.txt")), utf16);

  // A caller's own encoding may be freed after the load.
  WriteBytes(dir.file("p.txt"), "\xC3\xBC");
  // 65001 is the code page number of UTF-8.
  TEncoding* own = TEncoding::GetEncoding(65001);
  list.LoadFromFile(dir.ufile("p.txt"), own);
  delete own;
  list.SaveToFile(dir.ufile("p2.txt"));
  // The input had neither a mark nor a final line break. The save adds both, because WriteBOM is
  // on by default and every line ends in CR LF.
  EXPECT_EQ(ReadBytes(dir.file("p2.txt")), "\xEF\xBB\xBF\xC3\xBC\r\n");
}

TEST(StringsIO, StreamsLoadFromTheirPositionAndSaveAtIt) {
  TStringStream in(u"skip|one\ntwo");
  // Position 5 is just past "skip|", so that text must not show up in the first item.
  in.SetPosition(5);
  TStringList list;
  list.LoadFromStream(&in);
  EXPECT_EQ(Items(list), (Lines{"one", "two"}));

  TMemoryStream out;
  // With one byte already in the stream, the mark has to follow it instead of going to the start.
  out.Write("<", 1);
  list.SaveToStream(&out, TEncoding::UTF8());
  EXPECT_EQ(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())),
            "<\xEF\xBB\xBF" "one\r\ntwo\r\n");

  QxTest::TempDir dir;
  EXPECT_THROW(list.LoadFromFile(dir.ufile("missing.txt")), EFOpenError);
  // The failed open must come before the list is emptied, or the old items would be lost.
  EXPECT_EQ(Items(list), (Lines{"one", "two"}));
  EXPECT_THROW(list.SaveToFile(dir.ufile("no/folder.txt")), EFCreateError);
}
