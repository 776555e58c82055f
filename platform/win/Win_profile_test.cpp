/*
 * Exercises the profile functions by writing raw bytes to files in a temporary folder, calling the
 * API on them, and comparing both the returned text and the exact bytes left on disk. The tests
 * run on one fixture, which points PLATFORM_ROOT at its own folder and wraps the buffer handling
 * of string and list reads. Expected values are spelled out byte by byte, because line ends,
 * encoding and untouched lines are part of what is checked. Later tests turn to the engine's
 * cache, its replacement of files, concurrent threads and write batches, some of them in forked
 * children so that limits or exits do not hit the test process.
 */
#include "platform/win/Win_profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/TestTemp.h"

using QxTest::ReadBytes;
using QxTest::WriteBytes;

namespace {

// Turns UTF-8 text built at run time, mostly paths, into the UTF-16 the W functions take.
std::u16string U(const std::string& utf8) { return System::CodePage::Utf8ToUtf16(utf8); }

// googletest builds a new fixture object for each test, so tmp is constructed afresh and a file
// name used in two tests does not carry content from one to the other.
class Profile : public ::testing::Test {
 protected:
  // The third argument makes setenv overwrite, so the folder of the preceding test is replaced.
  // The Windows folder, and with it win.ini and names without a folder, is then found below this
  // test's tmp.
  void SetUp() override { setenv("PLATFORM_ROOT", tmp.path().c_str(), 1); }

  std::u16string File(const std::string& name) { return U(tmp.file(name)); }

  // The result is cut by the returned count and not at the first NUL, so a wrong count shows up as
  // a wrong string. With size 4 and the value "abcdef" the count is 3 and the result "abc".
  std::u16string Get(const char16_t* sec, const char16_t* key, const std::u16string& file,
                     const char16_t* def = u"", DWORD size = 256, DWORD* count = nullptr) {
    // One unit more than the size told to the API, prefilled with '#': units that are counted but
    // were not written appear in the compared string.
    std::vector<char16_t> buf(size + 1, u'#');
    DWORD n = GetPrivateProfileStringW(sec, key, def, buf.data(), size, file.c_str());
    if (count) *count = n;
    return std::u16string(buf.data(), n);
  }

  // A list result split at the NULs; checks the double NUL ending.
  std::vector<std::u16string> List(const char16_t* sec, const std::u16string& file, DWORD size = 256) {
    // A null section asks for the section names, a given one for its key names, both through the
    // null key of the same function.
    std::vector<char16_t> buf(size, u'#');
    DWORD n = GetPrivateProfileStringW(sec, nullptr, nullptr, buf.data(), size, file.c_str());
    EXPECT_EQ(buf[n], 0);
    std::vector<std::u16string> out;
    // Each step skips one name and its NUL. For "S\0UU\0\0" the count is 5: i goes 0, 2, 5 and
    // yields "S" and "UU"; the closing NUL at index 5 is not counted. An empty list has count 0
    // and skips the loop.
    for (DWORD i = 0; i < n;) {
      std::u16string s(buf.data() + i);
      out.push_back(s);
      i += DWORD(s.size()) + 1;
    }
    return out;
  }

  QxTest::TempDir tmp;
};

// Shared by several tests, so a changed line here shifts their expected lists and bytes too. The
// \x escapes are cp1252 bytes (\xC4 is Ä). A hex escape swallows all hex digits after it, so a
// letter from a to f directly behind one would need a split literal. The second [main] repeats the
// first section's name in another case on purpose.
const std::string kAnsi =
    "; leading comment\r\n"
    "[Main]\r\n"
    "  Name = Anna \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "junk line without equals\r\n"
    "; Name=commented\r\n"
    "Empty=\r\n"
    "Umlaut=\xE4\xF6\xFC\r\n"
    "\r\n"
    "[\xC4rger]\r\n"
    "k=1\r\n"
    "[main]\r\n"
    "Name=second\r\n"
    "Other=x\r\n";

// The default "dflt" separates a key that is present but empty, which gives "", from one that is
// not found. The line without an equals sign is not a key, and the value behind "; Name=" does not
// compete with the real Name.
TEST_F(Profile, ReadsAnsiValuesByTheEngineRules) {
  WriteBytes(tmp.file("a.ini"), kAnsi);
  auto f = File("a.ini");
  struct Case {
    const char16_t* sec;
    const char16_t* key;
    std::u16string want;
  } cases[] = {
      {u"Main", u"Name", u"Anna"},          // blanks around key and value
      {u"MAIN", u"name", u"Anna"},          // case ignored, first section wins
      {u" Main ", u"\tName ", u"Anna"},     // arguments lose their outer blanks
      {u"Main", u"Quoted", u"  spaced  "},  // one pair of quotes removed, inner blanks kept
      {u"Main", u"Single", u"x"},
      {u"Main", u"Half", u"\"open"},        // unmatched quote stays
      {u"Main", u"Empty", u""},
      {u"Main", u"Umlaut", u"äöü"},
      {u"ärger", u"K", u"1"},               // full case map on non-ASCII names
      {u"Main", u"Other", u"dflt"},         // only in the duplicate section: invisible
      {u"Main", u"junk line without equals", u"dflt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Get(c.sec, c.key, f, u"dflt"), c.want) << std::string(c.key, c.key + 3);
}

TEST_F(Profile, DefaultLosesTrailingBlanksAndMissingFileSetsError) {
  // Cleared first, so that the code checked below can only come from the calls in between and not
  // from an older failure.
  SetLastError(0);
  auto f = File("none.ini");
  // Leading blanks of the default survive, trailing ones go. A missing file is no hard failure for
  // a read: the default is still delivered, a null default counts as empty, and the integer form
  // gives back its 42.
  EXPECT_EQ(Get(u"S", u"K", f, u"  def  "), u"  def");
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Get(u"S", u"K", f, nullptr), u"");
  EXPECT_EQ(GetPrivateProfileIntW(u"S", u"K", 42, f.c_str()), 42u);
}

TEST_F(Profile, TruncationCountsAsWindows) {
  WriteBytes(tmp.file("t.ini"), "[S]\r\nK=abcdef\r\n[T]\r\n[UU]\r\n");
  auto f = File("t.ini");
  DWORD n = 0;
  // The size includes the terminating NUL, the returned count does not: size 4 leaves room for 3
  // characters, size 7 is the smallest that holds all 6. A default that is too long is cut in the
  // same way.
  EXPECT_EQ(Get(u"S", u"K", f, u"", 4, &n), u"abc");
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(Get(u"S", u"K", f, u"", 7, &n), u"abcdef");
  EXPECT_EQ(n, 6u);
  EXPECT_EQ(Get(u"S", u"X", f, u"longdefault", 5, &n), u"long");
  EXPECT_EQ(n, 4u);

  // Section list "S\0T\0UU\0\0" needs 8; cut lists return size - 2 with two NULs.
  char16_t buf[16];
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 8, f.c_str()), 7u);
  // The explicit length is needed because the text contains NULs; without it the string would stop
  // after "S". The count of 7 above leaves out the last of the 8 units.
  EXPECT_EQ(std::u16string(buf, 8), std::u16string(u"S\0T\0UU\0\0", 8));
  // One unit short: "S", NUL, "T", NUL, "U" are kept as 5 units and the two NULs fill indexes 5
  // and 6, so the last name comes back cut to "U" and the last error reports it.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 7, f.c_str()), 5u);
  EXPECT_EQ(std::u16string(buf, 7), std::u16string(u"S\0T\0U\0\0", 7));
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  // The size - 2 rule cannot hold here, as 1 - 2 would wrap around in a DWORD. The single unit
  // takes a NUL and the count is 0.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 1, f.c_str()), 0u);
  EXPECT_EQ(buf[0], 0);
}

TEST_F(Profile, NullArgumentListsInFileOrder) {
  WriteBytes(tmp.file("l.ini"), kAnsi);
  auto f = File("l.ini");
  // The second [main] is not listed again, and its key Other is missing from the key list below,
  // since a section's keys come from its first occurrence. Names keep the spelling of the file
  // whatever case the caller uses.
  EXPECT_EQ(List(nullptr, f), (std::vector<std::u16string>{u"Main", u"Ärger"}));
  EXPECT_EQ(List(u"main", f),
            (std::vector<std::u16string>{u"Name", u"Quoted", u"Single", u"Half", u"Empty", u"Umlaut"}));
  EXPECT_TRUE(List(u"Nope", f).empty());

  char16_t buf[64];
  DWORD n = GetPrivateProfileSectionW(u"ärger", buf, 64, f.c_str());
  // n is 4 ("k=1" and its NUL); taking n + 1 units brings the closing NUL into the comparison as
  // well.
  EXPECT_EQ(std::u16string(buf, n + 1), std::u16string(u"k=1\0\0", 5));
  n = GetPrivateProfileSectionNamesW(buf, 64, f.c_str());
  // 5 units for "Main" and its NUL plus 6 for "Ärger" and its NUL make the count of 11.
  EXPECT_EQ(std::u16string(buf, n), std::u16string(u"Main\0Ärger\0", 11));
}

TEST_F(Profile, LfOnlyAndCrOnlyFilesRead) {
  WriteBytes(tmp.file("lf.ini"), "[A]\nx=1\ny=2\n[B]\nz=3");
  WriteBytes(tmp.file("cr.ini"), "[A]\rx=1\ry=2\r[B]\rz=3\r");
  for (auto name : {"lf.ini", "cr.ini"}) {
    auto f = File(name);
    EXPECT_EQ(Get(u"A", u"y", f), u"2") << name;
    EXPECT_EQ(Get(u"B", u"z", f), u"3") << name;
  }
  // Rewriting keeps the LF ends of untouched lines; new lines get CR LF.
  ASSERT_TRUE(WritePrivateProfileStringW(u"B", u"w", u"4", File("lf.ini").c_str()));
  // z=3 had no line end at all. It must get one before w=4 can follow, or the two would run
  // together as "z=3w=4"; that added end is CR LF although the rest of the file uses LF.
  EXPECT_EQ(ReadBytes(tmp.file("lf.ini")), "[A]\nx=1\ny=2\n[B]\nz=3\r\nw=4\r\n");
}

TEST_F(Profile, IntegersParseLikeWindows) {
  // Digits are read up to the first character that does not fit, so "12abc" gives 12, and "0x1F"
  // is read as hex, 31. A value without digits is 0, while an empty one counts as missing and
  // gives the default. Quotes are removed before parsing. The default of 99 keeps these two cases
  // apart.
  WriteBytes(tmp.file("i.ini"),
             "[S]\r\na=12abc\r\nb=-5\r\nc=0x1F\r\nd=abc\r\ne=\r\nf=+7\r\ng= 0X10 \r\nh=\"33\"\r\n");
  auto f = File("i.ini");
  struct Case {
    const char16_t* key;
    int want;
  } cases[] = {{u"a", 12}, {u"b", -5}, {u"c", 31}, {u"d", 0}, {u"e", 99}, {u"f", 7}, {u"g", 16},
               {u"h", 33}, {u"missing", 99}};
  // The function returns UINT, so -5 arrives as 4294967291; the cast to int brings the sign back
  // for the comparison.
  for (const auto& c : cases) EXPECT_EQ(int(GetPrivateProfileIntW(u"S", c.key, 99, f.c_str())), c.want);
  EXPECT_EQ(int(GetPrivateProfileIntA("s", "B", 0, tmp.file("i.ini").c_str())), -5);
}

TEST_F(Profile, WritesKeepEveryOtherByte) {
  WriteBytes(tmp.file("w.ini"), kAnsi);
  auto f = File("w.ini");
  // The whole line is rebuilt, which drops the blanks of "  Name = Anna ", but the key keeps the
  // file's spelling "Name" and not the caller's "name". The second [main] and its own Name stay as
  // they are.
  ASSERT_TRUE(WritePrivateProfileStringW(u"MAIN", u"name", u"Bob", f.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", u"New", u"n€w", f.c_str()));   // after the last key line
  ASSERT_TRUE(WritePrivateProfileStringW(u"Fresh", u"K", u"v", f.c_str()));      // appended section
  ASSERT_TRUE(WritePrivateProfileStringW(u"Main", u"Single", nullptr, f.c_str()));  // delete key
  // New lands behind Umlaut and in front of the blank line, so the gap between the sections
  // survives. The euro sign is stored as its cp1252 byte 0x80.
  std::string want =
      "; leading comment\r\n"
      "[Main]\r\n"
      "Name=Bob\r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Half=\"open\r\n"
      "junk line without equals\r\n"
      "; Name=commented\r\n"
      "Empty=\r\n"
      "Umlaut=\xE4\xF6\xFC\r\n"
      "New=n\x80w\r\n"
      "\r\n"
      "[\xC4rger]\r\n"
      "k=1\r\n"
      "[main]\r\n"
      "Name=second\r\n"
      "Other=x\r\n"
      "[Fresh]\r\n"
      "K=v\r\n";
  EXPECT_EQ(ReadBytes(tmp.file("w.ini")), want);

  // Deleting a section removes every section of that name with its comments.
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", nullptr, nullptr, f.c_str()));
  // The blank line ahead of [Ärger] belonged to the deleted section and goes with it. The leading
  // comment stands before the first header, belongs to no section and stays.
  EXPECT_EQ(ReadBytes(tmp.file("w.ini")),
            "; leading comment\r\n[\xC4rger]\r\nk=1\r\n[Fresh]\r\nK=v\r\n");
  // Deleting what is absent succeeds and writes nothing; flush is a no-op success.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Gone", nullptr, nullptr, f.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Fresh", u"gone", nullptr, f.c_str()));
  EXPECT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, f.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("w.ini")),
            "; leading comment\r\n[\xC4rger]\r\nk=1\r\n[Fresh]\r\nK=v\r\n");
}

TEST_F(Profile, DuplicatesFirstWinsAndDeletesRemoveAll) {
  WriteBytes(tmp.file("d.ini"), "[S]\r\nk=1\r\nK=2\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\n");
  auto f = File("d.ini");
  EXPECT_EQ(Get(u"s", u"k", f), u"1");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"9", f.c_str()));  // first one rewritten
  EXPECT_EQ(ReadBytes(tmp.file("d.ini")), "[S]\r\nk=9\r\nK=2\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\n");
  EXPECT_EQ(List(u"S", f), (std::vector<std::u16string>{u"k"}));
  // Deleting a key removes both k lines of the first [S] but does not reach into the later [s].
  // Deleting a whole section, by contrast, takes out the sections of that name throughout the
  // file.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", nullptr, f.c_str()));
  EXPECT_EQ(Get(u"S", u"k", f, u"gone"), u"gone");  // the later section stays invisible
  EXPECT_EQ(ReadBytes(tmp.file("d.ini")), "[S]\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"new", u"n", f.c_str()));  // right after the header
  EXPECT_EQ(ReadBytes(tmp.file("d.ini")), "[S]\r\nnew=n\r\n[T]\r\nk=t\r\n[s]\r\nk=3\r\n");
}

TEST_F(Profile, NewFileIsAnsiWithoutBomAndUnterminatedLastLineIsEnded) {
  auto f = File("n.ini");
  // ä and € have cp1252 bytes (0xE4 and 0x80); Ω has none and is written as "?". The call succeeds
  // all the same, so the loss is not reported.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"ä€Ω", f.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("n.ini")), "[S]\r\nK=\xE4\x80?\r\n");
  WriteBytes(tmp.file("u.ini"), "[S]\r\nK=1");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"L", u"2", File("u.ini").c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("u.ini")), "[S]\r\nK=1\r\nL=2\r\n");
  // Outer blanks of section and key are removed before writing. If " T " were stored with them,
  // the two following calls would still have to find the same section and key; the result shows
  // one [T], one A, and b added beneath.
  ASSERT_TRUE(WritePrivateProfileStringW(u" T ", u" A ", u" 1 ", File("e.ini").c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"T", u"A", u"2", File("e.ini").c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u" t", u"b ", u"3", File("e.ini").c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("e.ini")), "[T]\r\nA=2\r\nb=3\r\n");
  // The smallest unterminated case: the header itself is the last line and has to be ended before
  // the key can go below it.
  WriteBytes(tmp.file("h.ini"), "[S]");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", File("h.ini").c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("h.ini")), "[S]\r\nK=v\r\n");
}

// Builds the expected bytes of a UTF-16 file independently of the engine: low byte first, so €
// (U+20AC) becomes AC 20, with the byte order mark FF FE in front by default.
std::string Utf16Le(const std::u16string& s, bool bom = true) {
  std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t c : s) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

TEST_F(Profile, Utf16FileStaysUtf16) {
  WriteBytes(tmp.file("w16.ini"), Utf16Le(u";c\r\n[Straße]\r\nΩ=ω \r\n"));
  auto f = File("w16.ini");
  EXPECT_EQ(Get(u"STRASSE", u"Ω", f, u"none"), u"none");  // simple case map: ß stays
  EXPECT_EQ(Get(u"straße", u"ω", f), u"ω");  // Ω and ω fold together
  ASSERT_TRUE(WritePrivateProfileStringW(u"Straße", u"Ω", u"Ж", f.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Neu", u"k", u"€", f.c_str()));
  // Both the changed line and the new section are in UTF-16, with a single byte order mark at the
  // start. Ж would have become "?" had the rewrite gone through cp1252. The blank behind the old ω
  // is gone, as its line was rebuilt.
  EXPECT_EQ(ReadBytes(tmp.file("w16.ini")), Utf16Le(u";c\r\n[Straße]\r\nΩ=Ж\r\n[Neu]\r\nk=€\r\n"));
  // An A-form read of a UTF-16 file narrows through cp1252.
  char buf[16];
  DWORD n = GetPrivateProfileStringA("neu", "K", "", buf, 16, tmp.file("w16.ini").c_str());
  EXPECT_EQ(std::string(buf, n), "\x80");
}

TEST_F(Profile, BomOnlyFileStaysUtf16AndEveryByteOfAnAnsiLineSurvives) {
  // Two bytes and no text: the mark alone must decide the encoding, since there is no content to
  // judge by.
  WriteBytes(tmp.file("bom.ini"), "\xFF\xFE");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", File("bom.ini").c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("bom.ini")), Utf16Le(u"[S]\r\nK=v\r\n"));

  // One comment line holding the 253 byte values from 1 to 255 without CR and LF, which would end
  // the line. cp1252 leaves some of them unassigned, 0x81 for one, yet a line that was not changed
  // has to come back byte for byte when another line is rewritten.
  std::string comment = ";";
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n') comment += char(b);
  WriteBytes(tmp.file("bytes.ini"), comment + "\r\n[S]\r\nK=1\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"2", File("bytes.ini").c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("bytes.ini")), comment + "\r\n[S]\r\nK=2\r\n");
}

TEST_F(Profile, AnsiFormsConvertThroughCp1252) {
  std::string f = tmp.file("a.ini");
  // The A form stores the caller's bytes unchanged, and the W form then finds the same section as
  // "SÄ". Case folding works on the converted characters, so the byte 0xC4 below matches 0xE4 in
  // the file.
  ASSERT_TRUE(WritePrivateProfileStringA("S\xE4", "K", "\x80uro", f.c_str()));
  EXPECT_EQ(ReadBytes(f), "[S\xE4]\r\nK=\x80uro\r\n");
  EXPECT_EQ(Get(u"SÄ", u"k", U(f)), u"€uro");
  char buf[8];
  // Size 4 counts bytes here: three for "\x80ur" and one for the NUL.
  EXPECT_EQ(GetPrivateProfileStringA("s\xC4", "K", "", buf, 4, f.c_str()), 3u);
  EXPECT_EQ(std::string(buf), "\x80ur");
}

TEST_F(Profile, FailuresReturnZeroWithLastError) {
  SetLastError(0);
  auto missing = U(tmp.file("no/such/dir/x.ini"));
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"v", missing.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  SetLastError(0);
  // Deleting something absent succeeds in a folder that exists, but here the path itself cannot be
  // reached, so the same request fails.
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", nullptr, nullptr, missing.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  WriteBytes(tmp.file("ro.ini"), "[S]\r\nK=1\r\n");
  ::chmod(tmp.file("ro.ini").c_str(), 0444);
  // Replacing a file by a rename needs write access to the folder, not to the file. For a 0444
  // file to be refused, its own mode therefore has to be taken into account.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"2", File("ro.ini").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(tmp.file("ro.ini")), "[S]\r\nK=1\r\n");

  // Texts that would not read back as written are refused.
  auto f = File("p.ini");
  // "S]x" would close its header early, "K=1" would put part of the key into the value, "[K" would
  // start a header, and the line break would smuggle in a section [T]. An empty key and a key
  // without a section have no place to go.
  const char16_t* bad[][3] = {{u"S]x", u"K", u"v"}, {u"S", u"K=1", u"v"}, {u"S", u"[K", u"v"},
                              {u"S", u"", u"v"},    {u"S", u"K", u"a\r\n[T]"}, {nullptr, u"K", u"v"}};
  for (auto& b : bad) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(b[0], b[1], b[2], f.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  // The refusal comes before anything is created, so a rejected first write leaves no empty file.
  EXPECT_EQ(::access(tmp.file("p.ini").c_str(), F_OK), -1);
}

TEST_F(Profile, WritesKeepModeAndFollowLinks) {
  WriteBytes(tmp.file("m.ini"), "[S]\r\n");
  ::chmod(tmp.file("m.ini").c_str(), 0640);
  ASSERT_EQ(::symlink(tmp.file("m.ini").c_str(), tmp.file("link.ini").c_str()), 0);
  // A rename onto the link's own path would replace the link by a plain file and leave m.ini
  // unchanged, so the link has to be resolved before the file is replaced. lstat looks at the link
  // itself, stat at its target.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", File("link.ini").c_str()));
  struct stat st {};
  ASSERT_EQ(::lstat(tmp.file("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(tmp.file("m.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadBytes(tmp.file("m.ini")), "[S]\r\nK=v\r\n");
}

TEST_F(Profile, NoCacheOutsideEditsSeenAtOnce) {
  auto f = File("c.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"1", f.c_str()));
  EXPECT_EQ(Get(u"S", u"K", f), u"1");
  // This edit also shrinks the file from 10 to 8 bytes; edits that keep the size are the harder
  // case and are covered by CacheSeesChangesByOtherWriters.
  WriteBytes(tmp.file("c.ini"), "[S]\nK=2\n");
  EXPECT_EQ(Get(u"S", u"K", f), u"2");
}

TEST_F(Profile, BareNamesAndSystemProfileLiveInWindowsFolder) {
  char16_t dir[512];
  UINT n = GetWindowsDirectoryW(dir, 512);
  EXPECT_EQ(std::u16string(dir, n), U(tmp.path() + "/Windows"));
  // With too small a buffer the result is the size needed including the NUL, n + 1; on success it
  // is the length without it.
  EXPECT_EQ(GetWindowsDirectoryW(dir, 3), n + 1);

  ASSERT_TRUE(WriteProfileStringW(u"Desktop", u"Wall", u"blue"));
  EXPECT_EQ(ReadBytes(tmp.file("Windows/win.ini")), "[Desktop]\r\nWall=blue\r\n");
  char16_t buf[32];
  n = GetProfileStringW(u"desktop", u"wall", u"", buf, 32);
  EXPECT_EQ(std::u16string(buf, n), u"blue");
  EXPECT_EQ(GetProfileIntW(u"desktop", u"none", 5), 5u);

  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", u"bare.ini"));
  EXPECT_EQ(ReadBytes(tmp.file("Windows/bare.ini")), "[S]\r\nK=v\r\n");
  // A backslash counts as a folder delimiter.
  auto back = U(tmp.path() + "\\b.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"w", back.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("b.ini")), "[S]\r\nK=w\r\n");
}

TEST_F(Profile, WriteSectionReplacesLines) {
  WriteBytes(tmp.file("s.ini"), "[A]\r\nx=1\r\n;c\r\n[B]\r\ny=2\r\n");
  auto f = File("s.ini");
  // The literal's own terminator adds the second NUL that ends the list. The old lines go as a
  // whole, the comment ;c included, while the header keeps its spelling [A] although the call says
  // "a".
  ASSERT_TRUE(WritePrivateProfileSectionW(u"a", u"p=1\0q=2\0", f.c_str()));
  ASSERT_TRUE(WritePrivateProfileSectionW(u"C", u"r=3\0", f.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("s.ini")), "[A]\r\np=1\r\nq=2\r\n[B]\r\ny=2\r\n[C]\r\nr=3\r\n");
  ASSERT_TRUE(WritePrivateProfileSectionW(u"B", nullptr, f.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("s.ini")), "[A]\r\np=1\r\nq=2\r\n[C]\r\nr=3\r\n");
}

// The file's modification time an hour back: its cache entry settles and is trusted while
// the file's identity stays the same.
struct timespec Age(const std::string& path, long back = 3600) {
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  struct timespec ts[2];
  ::clock_gettime(CLOCK_REALTIME, &ts[0]);
  ts[0].tv_sec -= back;
  ts[1] = ts[0];
  EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), ts, 0), 0);
  return ts[0];
}

TEST_F(Profile, CacheSeesChangesByOtherWriters) {
  const std::string path = tmp.file("c.ini");
  auto f = File("c.ini");
  // Rewritten in place within the same second, same size: read again by the one-second rule.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"0", f.c_str()));
  // Each round reads the old value, which fills the cache, then overwrites the file with one of
  // equal length and reads again. In the first round that is "0", then "1".
  for (char v = '1'; v <= '9'; ++v) {
    EXPECT_EQ(Get(u"S", u"K", f), std::u16string(1, char16_t(v - 1)));
    WriteBytes(path, std::string("[S]\r\nK=") + v + "\r\n");
    EXPECT_EQ(Get(u"S", u"K", f), std::u16string(1, char16_t(v)));
  }

  // A settled entry: a rewrite of the same size changes the times.
  Age(path);
  EXPECT_EQ(Get(u"S", u"K", f), u"9");
  WriteBytes(path, "[S]\r\nK=a\r\n");
  EXPECT_EQ(Get(u"S", u"K", f), u"a");
  Age(path);
  EXPECT_EQ(Get(u"S", u"K", f), u"a");

  // Replaced by another file of the same size and the very same times: another inode.
  const std::string other = tmp.file("other.ini");
  WriteBytes(other, "[S]\r\nK=b\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Copying these times leaves size, access time and modification time equal in both files. A
  // check of size and modification time alone would go on serving "a" after the rename.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
  EXPECT_EQ(Get(u"S", u"K", f), u"b");

  // Deleted: the default and error 2; made again with the same size: its content.
  Age(path);
  EXPECT_EQ(Get(u"S", u"K", f), u"b");
  ASSERT_EQ(::unlink(path.c_str()), 0);
  SetLastError(0);
  EXPECT_EQ(Get(u"S", u"K", f, u"gone"), u"gone");
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  WriteBytes(path, "[S]\r\nK=c\r\n");
  EXPECT_EQ(Get(u"S", u"K", f), u"c");
  Age(path, 7200);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  // Same size again, and a file system may hand the new file the inode number just freed. The
  // modification times differ, which is what tells this file from the deleted one.
  WriteBytes(path, "[S]\r\nK=d\r\n");
  Age(path, 7000);
  EXPECT_EQ(Get(u"S", u"K", f), u"d");

  // One file under two names: a write through one is read through the other.
  ASSERT_EQ(::symlink(path.c_str(), tmp.file("alias.ini").c_str()), 0);
  auto alias = File("alias.ini");
  EXPECT_EQ(Get(u"S", u"K", alias), u"d");
  // The alias was read just before, so an entry kept per name would still answer "d" here. What is
  // cached has to belong to the file the names lead to.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"e", f.c_str()));
  EXPECT_EQ(Get(u"S", u"K", alias), u"e");
  EXPECT_EQ(List(u"S", alias), (std::vector<std::u16string>{u"K"}));
}

TEST_F(Profile, CachedDocumentFollowsEveryKindOfWrite) {
  // Each step is checked against what a fresh parse of the written file gives.
  const std::string path = tmp.file("w.ini");
  WriteBytes(path, kAnsi);
  Age(path);
  auto f = File("w.ini");
  // Reads through the cached document first, then copies the file's bytes to fresh.ini and
  // compares sections, keys and values. fresh.ini is overwritten at each step, so its reads in
  // turn depend on outside changes being noticed.
  auto check = [&](const char* step) {
    std::vector<std::u16string> cached = List(nullptr, f);
    std::string bytes = ReadBytes(path);
    WriteBytes(tmp.file("fresh.ini"), bytes);
    EXPECT_EQ(cached, List(nullptr, File("fresh.ini"))) << step;
    for (const auto& sec : cached) {
      EXPECT_EQ(List(sec.c_str(), f), List(sec.c_str(), File("fresh.ini"))) << step;
      for (const auto& key : List(sec.c_str(), f))
        EXPECT_EQ(Get(sec.c_str(), key.c_str(), f), Get(sec.c_str(), key.c_str(), File("fresh.ini"))) << step;
    }
  };
  EXPECT_EQ(Get(u"Main", u"Name", f), u"Anna");
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", u"new1", u"1", f.c_str()));
  check("insert");
  ASSERT_TRUE(WritePrivateProfileStringW(u"MAIN", u"name", u"Bob", f.c_str()));
  check("rewrite");
  ASSERT_TRUE(WritePrivateProfileStringW(u"Main", u"Quoted", nullptr, f.c_str()));
  check("delete key");
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", u"new2", u"2", f.c_str()));
  check("insert after delete");
  // The entries are taken as raw lines, so "[Inner]" starts a section of its own and b belongs to
  // it, not to ärger. A cached document that merely filed the three lines under ärger would differ
  // from a fresh parse.
  ASSERT_TRUE(WritePrivateProfileSectionW(u"ärger", u"a=1\0[Inner]\0b=2\0", f.c_str()));
  check("section with a header in it");
  EXPECT_EQ(Get(u"Inner", u"b", f), u"2");
  ASSERT_TRUE(WritePrivateProfileStringW(u"main", nullptr, nullptr, f.c_str()));
  check("delete sections");
  ASSERT_TRUE(WritePrivateProfileStringW(u"Last", u"k", u"v", f.c_str()));
  check("append section");
  EXPECT_EQ(List(nullptr, f), (std::vector<std::u16string>{u"Ärger", u"Inner", u"Last"}));
}

TEST_F(Profile, ReadsGiveWhatTheFileHolds) {
  // Characters without a cp1252 byte are "?" in the file, and so in every later read.
  const std::string path = tmp.file("lossy.ini");
  auto f = File("lossy.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"Ω", u"ω€😀", f.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Ж", u"k", u"v", f.c_str()));
  // The emoji is two UTF-16 units but gives a single "?". Section and key names suffer the same
  // loss as values.
  EXPECT_EQ(ReadBytes(path), "[S]\r\n?=?\x80?\r\n[?]\r\nk=v\r\n");
  // The first round reads right after the writes, where the original Unicode text must not shine
  // through; the second reads after the file's times were changed.
  for (int settled = 0; settled < 2; ++settled) {
    if (settled) Age(path);
    EXPECT_EQ(Get(u"S", u"?", f), u"?€?");
    EXPECT_EQ(Get(u"S", u"Ω", f, u"none"), u"none");
    EXPECT_EQ(List(u"S", f), (std::vector<std::u16string>{u"?"}));
    EXPECT_EQ(List(nullptr, f), (std::vector<std::u16string>{u"S", u"?"}));
    EXPECT_EQ(Get(u"?", u"k", f), u"v");
  }
}

TEST_F(Profile, WritesReplaceTheFileWholeAndKeepItsMode) {
  // A new file gets the mode a plain create gives.
  mode_t old = ::umask(027);
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", File("new.ini").c_str()));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(tmp.file("new.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // An existing one keeps its mode, and is a new file (an open reader keeps the old one).
  const std::string path = tmp.file("m.ini");
  WriteBytes(path, "[S]\r\nK=old\r\n");
  ::chmod(path.c_str(), 0604);
  int reader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", (std::u16string(u"new").append(size_t(i), u'x')).c_str(),
                                           File("m.ini").c_str()));
  char buf[64];
  // The descriptor still refers to the file opened before the five writes. Had one of them changed
  // the file in place, the new text would be read here.
  ssize_t n = ::read(reader, buf, sizeof buf);
  ::close(reader);
  EXPECT_EQ(std::string(buf, size_t(n > 0 ? n : 0)), "[S]\r\nK=old\r\n");
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=newxxxx\r\n");

  // A write that fails half-way (the file size limit) leaves the old file.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The new content would be 38 bytes, beyond the limit of 20. With SIGXFSZ ignored, the write
    // returns an error instead of killing the child. The limit is set in the child alone, and
    // _exit ends it without running the exit handlers inherited from the parent.
    struct rlimit lim = {20, 20};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    BOOL ok = WritePrivateProfileStringW(u"S", u"K", u"a value longer than the limit", File("m.ini").c_str());
    ::_exit(!ok && GetLastError() != 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=newxxxx\r\n");
  EXPECT_EQ(Get(u"S", u"K", File("m.ini")), u"newxxxx");

  // No temporary file is left behind.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tmp.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"m.ini", "new.ini"}));
}

TEST_F(Profile, ThreadsShareTheFile) {
  auto f = File("t.ini");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&f, t] {
      // Each thread has its own section, T0 to T3, and the keys ka to kt, but all share one file.
      // A write changes the whole file, so without a common lock one thread's rewrite could drop a
      // key that another had just added.
      const std::u16string sec{u'T', char16_t(u'0' + t)};
      for (int i = 0; i < 20; ++i) {
        const std::u16string key{u'k', char16_t(u'a' + i)};
        std::u16string value = sec + key;
        WritePrivateProfileStringW(sec.c_str(), key.c_str(), value.c_str(), f.c_str());
        char16_t buf[16];
        DWORD n = GetPrivateProfileStringW(sec.c_str(), key.c_str(), u"", buf, 16, f.c_str());
        EXPECT_EQ(std::u16string(buf, n), value);
      }
    });
  for (auto& th : threads) th.join();
  // The copy has a name not read before, so the check goes by the bytes on disk and not by what is
  // cached for t.ini.
  WriteBytes(tmp.file("copy.ini"), ReadBytes(tmp.file("t.ini")));
  for (int t = 0; t < 4; ++t) {
    const std::u16string sec{u'T', char16_t(u'0' + t)};
    EXPECT_EQ(List(sec.c_str(), File("copy.ini")).size(), 20u);
    EXPECT_EQ(Get(sec.c_str(), u"kt", File("copy.ini")), sec + u"kt");
  }
}

// ---------------------------------------------------------------------------
// Write batches

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  // A directory iterator gives its entries in no set order, so they are sorted before being
  // compared with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Profile, BatchWritesTheFileOnceWhenTheOutermostScopeEnds) {
  const std::string path = tmp.file("b.ini");
  const std::string before = "; kept\r\n[S]\r\nA=1\r\n[T]\r\nx=y\r\n";
  WriteBytes(path, before);
  auto f = File("b.ini");
  ASSERT_EQ(Get(u"S", u"A", f), u"1");  // cached before the batch
  int reader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  // The counter runs for the whole process and has already counted earlier tests, so only the
  // difference to this value means anything.
  const auto rewrites = Win::ProfileFileRewrites();
  {
    Win::ProfileWriteBatch outer(f.c_str());
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"A", u"2", f.c_str()));
    {
      Win::ProfileWriteBatch inner(f.c_str());
      ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"B", u"3", f.c_str()));
      ASSERT_TRUE(WritePrivateProfileStringW(u"N", u"k", u"v", f.c_str()));
      ASSERT_TRUE(WritePrivateProfileStringW(u"T", nullptr, nullptr, f.c_str()));
      // Success here says nothing about the disk: the inner end merely closes its own level, and
      // the file is still unchanged further down.
      EXPECT_TRUE(inner.End());
    }
    // Every read of the process sees the writes at once, by every kind of call.
    EXPECT_EQ(Get(u"S", u"A", f), u"2");
    EXPECT_EQ(GetPrivateProfileIntW(u"s", u"b", 0, f.c_str()), 3u);
    EXPECT_EQ(List(nullptr, f), (std::vector<std::u16string>{u"S", u"N"}));
    char16_t buf[64];
    DWORD n = GetPrivateProfileSectionW(u"S", buf, 64, f.c_str());
    EXPECT_EQ(std::u16string(buf, n), std::u16string(u"A=2\0B=3\0", 8));
    // The file is untouched until the outermost end.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Win::ProfileFileRewrites(), rewrites);
    EXPECT_TRUE(outer.End());
  }
  // Three assignments and a section delete in two nested scopes made one rewrite. The destructor
  // of outer ran after its End and added none.
  EXPECT_EQ(Win::ProfileFileRewrites(), rewrites + 1);
  EXPECT_EQ(ReadBytes(path), "; kept\r\n[S]\r\nA=2\r\nB=3\r\n[N]\r\nk=v\r\n");
  // Replaced by a rename: a reader of the old file still reads the old bytes, no temporary
  // file is left.
  char buf[64];
  ssize_t got = ::read(reader, buf, sizeof buf);
  ::close(reader);
  EXPECT_EQ(std::string(buf, size_t(got > 0 ? got : 0)), before);
  EXPECT_EQ(Names(tmp.path()), (std::vector<std::string>{"b.ini"}));
  // After the batch the cache follows the file again.
  WriteBytes(path, "[S]\r\nA=outside\r\n");
  EXPECT_EQ(Get(u"S", u"A", f), u"outside");

  // A batch without a change writes nothing; a lone write is in the file at once.
  {
    Win::ProfileWriteBatch none(f.c_str());
    EXPECT_EQ(Get(u"S", u"A", f), u"outside");
  }
  EXPECT_EQ(Win::ProfileFileRewrites(), rewrites + 1);
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"A", u"lone", f.c_str()));
  EXPECT_EQ(Win::ProfileFileRewrites(), rewrites + 2);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nA=lone\r\n");
}

TEST_F(Profile, BatchesArePerFileAndFoundUnderEveryName) {
  const std::string path = tmp.file("one.ini");
  WriteBytes(path, "[S]\r\n");
  ASSERT_EQ(::symlink(path.c_str(), tmp.file("other.ini").c_str()), 0);
  auto one = File("one.ini"), other = File("other.ini"), plain = File("plain.ini");
  const auto rewrites = Win::ProfileFileRewrites();
  ASSERT_TRUE(Win::BeginProfileWrites(one.c_str()));
  // Another name of the batched file writes into the batch; another file is written at once.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", other.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"p", plain.c_str()));
  EXPECT_EQ(ReadBytes(tmp.file("plain.ini")), "[S]\r\nK=p\r\n");
  EXPECT_EQ(ReadBytes(path), "[S]\r\n");
  EXPECT_EQ(Get(u"S", u"K", one), u"v");
  // A flush writes the batch now; the scope stays open.
  ASSERT_TRUE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, one.c_str()));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=v\r\n");
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"w", one.c_str()));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=v\r\n");
  ASSERT_TRUE(Win::EndProfileWrites(one.c_str()));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=w\r\n");
  // One rewrite each for the lone write to plain.ini, the flush, and the outermost end. The write
  // through other.ini counts as part of the batch.
  EXPECT_EQ(Win::ProfileFileRewrites(), rewrites + 3);
  // An end without a begin.
  SetLastError(0);
  EXPECT_FALSE(Win::EndProfileWrites(one.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Profile, BatchOnANewFileMakesItAtTheEnd) {
  auto f = File("new.ini");
  {
    Win::ProfileWriteBatch batch(f.c_str());
    for (int i = 0; i < 50; ++i) {
      std::u16string key = U(std::to_string(i));
      key.insert(key.begin(), u'K');
      ASSERT_TRUE(WritePrivateProfileStringW(u"S", key.c_str(), key.c_str(), f.c_str()));
    }
    EXPECT_EQ(::access(tmp.file("new.ini").c_str(), F_OK), -1);
    // A read of a missing file sets ERROR_FILE_NOT_FOUND even when it returns the default. The
    // error staying 0 shows that the read was answered from the batch, although the file is not on
    // disk yet.
    SetLastError(0);
    EXPECT_EQ(Get(u"S", u"K49", f), u"K49");
    EXPECT_EQ(GetLastError(), 0u);  // it exists for the process's reads
  }
  EXPECT_EQ(List(u"S", f).size(), 50u);
  // 17 bytes cover the header line (5), the first entry with its line end (7) and "K1=K1" (5),
  // enough to show that the keys keep the order of writing.
  EXPECT_EQ(ReadBytes(tmp.file("new.ini")).substr(0, 17), "[S]\r\nK0=K0\r\nK1=K1");
}

TEST_F(Profile, BatchThatCannotWriteReportsItAtTheEnd) {
  // A file that is read-only, and a file in a folder that is gone by the end.
  const std::string ro = tmp.file("ro.ini");
  WriteBytes(ro, "[S]\r\nK=1\r\n");
  ::chmod(ro.c_str(), 0444);
  auto f = File("ro.ini");
  ASSERT_TRUE(Win::BeginProfileWrites(f.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"2", f.c_str()));
  SetLastError(0);
  // The failed flush does not close the scope or drop the change: the end below still has
  // something to write and fails with ERROR_ACCESS_DENIED, not with the code for an end without a
  // begin.
  EXPECT_FALSE(WritePrivateProfileStringW(nullptr, nullptr, nullptr, f.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  SetLastError(0);
  EXPECT_FALSE(Win::EndProfileWrites(f.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadBytes(ro), "[S]\r\nK=1\r\n");
  EXPECT_EQ(Get(u"S", u"K", f), u"1");  // the lost change is not in the cache either

  const std::string dir = tmp.file("sub");
  ASSERT_EQ(::mkdir(dir.c_str(), 0777), 0);
  auto g = U(dir + "/g.ini");
  Win::ProfileWriteBatch batch(g.c_str());
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"v", g.c_str()));
  // rmdir takes only an empty folder, so this also shows that the open batch has put no file of
  // its own there.
  ASSERT_EQ(::rmdir(dir.c_str()), 0);
  SetLastError(0);
  EXPECT_FALSE(batch.End());
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(batch.End());  // ended once
}

TEST_F(Profile, BatchLeftOpenIsWrittenAtExit) {
  const std::string path = tmp.file("exit.ini");
  WriteBytes(path, "[S]\r\nK=old\r\n");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto f = File("exit.ini");
    Win::BeginProfileWrites(f.c_str());
    // Two begins against one end leave the scope open at level one when the child exits.
    Win::BeginProfileWrites(f.c_str());
    WritePrivateProfileStringW(u"S", u"K", u"new", f.c_str());
    WritePrivateProfileStringW(u"S", u"L", u"more", f.c_str());
    Win::EndProfileWrites(f.c_str());
    const bool untouched = ReadBytes(path) == "[S]\r\nK=old\r\n";
    // std::exit and not _exit, because the pending batch is written by the exit handling that
    // _exit would skip. The code 3 reports a file that was changed too early.
    std::exit(untouched ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=new\r\nL=more\r\n");

  // A child forked while a batch is open does not write its parent's batch when it exits.
  auto f = File("exit.ini");
  Win::ProfileWriteBatch batch(f.c_str());
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"parent", f.c_str()));
  child = ::fork();
  ASSERT_GE(child, 0);
  // The child inherits a copy of the parent's pending change along with the open scope. If its
  // exit wrote that copy, the file would already read K=parent at the next check, before the
  // parent ended its batch.
  if (child == 0) std::exit(0);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=new\r\nL=more\r\n");
  EXPECT_TRUE(batch.End());
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=parent\r\nL=more\r\n");
}

}  // namespace
