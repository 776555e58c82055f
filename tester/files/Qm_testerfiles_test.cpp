/*
 * Tests the tester's data files against independent programs as well as against the code itself:
 * unzip extracts the containers that the code writes, and the code reads archives made by zip, so
 * a mistake shared by writer and reader would show. The fixture gives each test its own folder
 * tree and clears the password variable, while small helpers run shell commands, show bytes as hex
 * and patch header fields. Later tests follow loaded text into the XML engine and check the reply
 * wrapper. The programs unzip, zip, zipinfo, iconv and xxd have to be on the path.
 */
#include "tester/files/Qm_testerfiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "system/Btl_pathnames.h"
#include "tester/xml/Xml_readwriter.h"
#include "testsupport/InstallTree.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace QxTest;
using System::AnsiString;
using System::UnicodeString;

// Has to equal the built-in container password of the build under test, because unzip and zip get
// this one while the code uses its own.
const char kPassword[] = "KoRiMu_VLEPSTRAX_N";

// Keeps an argument with blanks together as one shell word; the text must not hold a single quote
// itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// The command's standard output; its exit status into status when asked.
std::string Shell(const std::string& command, int* status = nullptr) {
  // Stays empty when the command cannot be started, and status is then left as it was. Callers
  // therefore preset status to the value their check rejects: -1 where 0 is expected, 0 where a
  // failure is expected.
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  // The exit status is known only from pclose, after the output has been read to its end. A
  // command ended by a signal has no exit code and counts as -1.
  const int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string r;
  // Taken as unsigned so that the shift gives a valid index: 0xE4 becomes the digits 14 and 4,
  // hence "e4". The digits are lower case like those of xxd, with whose output the result is
  // compared.
  for (unsigned char c : bytes) {
    r += digits[c >> 4];
    r += digits[c & 15];
  }
  return r;
}

std::string Utf8(const UnicodeString& s) { return s.ToUtf8(); }

class TesterFiles : public ::testing::Test {
 protected:
  // A value set in the caller's shell would replace the built-in password, and the checks with
  // kPassword would then fail.
  void SetUp() override { unsetenv("QUORVATIX_CONTAINER_PASSWORD"); }
  void TearDown() override { unsetenv("QUORVATIX_CONTAINER_PASSWORD"); }

  // File and UFile name the same path, the first for the shell and the standard library, the
  // second for the functions under test.
  std::string File(const std::string& name) const { return tree.tmp().file(name); }
  UnicodeString UFile(const std::string& name) const { return tree.tmp().ufile(name); }
  // The member as unzip extracts it with the password.
  std::string Unzipped(const std::string& archive, const std::string& password = kPassword, int* status = nullptr) {
    // With -p unzip sends just the member's bytes to the output, so the result can be compared
    // with the text directly. Asking for the lower-case name also pins the member name that the
    // writer uses.
    return Shell("unzip -P " + Quote(password) + " -p " + Quote(archive) + " backup.tvb", status);
  }
  // A zip archive made by the zip program from members given as (name, bytes).
  std::string ZipFixture(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members,
                         const std::string& zipOptions) {
    // Each fixture gets a folder of its own, so members of the same name from different archives
    // do not meet.
    const std::string folder = File("fixture_" + name);
    std::filesystem::create_directories(folder);
    std::string names;
    for (const auto& [member, bytes] : members) {
      const std::string path = folder + "/" + member;
      // A member such as "sub/backup.tvb" needs its folder before the file can be written.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      WriteBytes(path, bytes);
      names += ' ';
      names += Quote(member);
    }
    const std::string archive = File(name);
    int status = -1;
    // zip stores the names as they are given, so it runs inside the folder to get "backup.tvb" and
    // not a longer path. The archive's own path must therefore hold from another working
    // directory.
    Shell("cd " + Quote(folder) + " && zip -q " + zipOptions + " " + Quote(archive) + names, &status);
    EXPECT_EQ(status, 0) << "zip " << name;
    return archive;
  }

  // Made anew for each test, as GoogleTest builds a fixture object per test. Its root also holds
  // the product's temporary folder, which the first test checks.
  InstallTree tree;
};

TEST_F(TesterFiles, TemporaryNamesLieInTheAddInsTemporaryFolder) {
  const std::string folder = Utf8(BTL::GetTempPathW()) + "QUORVATIX_M/";
  EXPECT_EQ(Utf8(QUORV_M::GetTesterTempFolder()), folder);
  // rfind with start 0 can match only at the very beginning, so this means that the folder's path
  // starts with the tree's root.
  EXPECT_EQ(folder.rfind(tree.root(), 0), 0u) << folder;
  EXPECT_EQ(Utf8(QUORV_M::GetTempExchangeFileName(true)), folder + "QUORVATIX_M_Temp_Import.tvr");
  EXPECT_EQ(Utf8(QUORV_M::GetTempExchangeFileName(false)), folder + "QUORVATIX_M_Temp_Export.tvr");
  EXPECT_EQ(Utf8(QUORV_M::GetTempSequencesFileName()), folder + "QUORVATIX_M_Temp_Sequences.tvr");
  EXPECT_EQ(Utf8(QUORV_M::GetTempLanguageFileName()), folder + "QUORVATIX_M_Temp_Lang.tvr");
  EXPECT_EQ(Utf8(QUORV_M::GetTempContainerTextFileName()), folder + "Temp_File.tvb");
}

TEST_F(TesterFiles, ContainerIsOneDeflatedEncryptedMemberThatUnzipReads) {
  // Code page 1252 text without a UTF-8 declaration, long enough to be worth deflating.
  std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><QUORVATIX_M>";
  // The bytes 0x81 and 0x9D have no character assigned in Windows-1252. They are here to show that
  // widening the text and narrowing it again brings back even those bytes.
  for (int i = 0; i < 50; ++i) text += "<C id=\"\xE4\xF6\xFC\x80\x81\x9D\"/>";
  text += "</QUORVATIX_M>";
  const std::string archive = File("data.tvr");
  ASSERT_TRUE(QUORV_M::WriteTesterContainer(UnicodeString(AnsiString(text)), UFile("data.tvr")));

  EXPECT_EQ(Unzipped(archive), text);
  const std::string info = Shell("zipinfo -v " + Quote(archive));
  // The blanks are part of the match, since zipinfo -v pads its labels to a fixed column.
  EXPECT_NE(info.find("compression method:                             deflated"), std::string::npos) << info;
  EXPECT_NE(info.find("file security status:                           encrypted"), std::string::npos) << info;
  EXPECT_EQ(Shell("zipinfo -1 " + Quote(archive)), "backup.tvb\n");
  int status = 0;
  // A wrong password is usually noticed at the check byte of the encryption header. If that byte
  // matches by chance, inflating or the check sum fails instead, so the test asks only for other
  // output and a non-zero status.
  EXPECT_NE(Unzipped(archive, "wrong password", &status), text);
  EXPECT_NE(status, 0);
  // The plain text passes through this file on its way into the archive, and it must be gone once
  // the container is closed.
  EXPECT_FALSE(std::filesystem::exists(Utf8(QUORV_M::GetTempContainerTextFileName())));

  EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile("data.tvr")).str(), text);
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("data.tvr")).str(), text);
}

TEST_F(TesterFiles, ContainerOverwritesAndEmptyTextGivesEmptyMember) {
  // The old content is no archive, so this works only because the writer opens the target with
  // ZIP_TRUNCATE and never parses what was there.
  WriteBytes(File("old.tvr"), "not a zip archive at all");
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("first"), UFile("old.tvr")));
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("second"), UFile("old.tvr")));
  EXPECT_EQ(Unzipped(File("old.tvr")), "second");
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(), UFile("old.tvr")));
  int status = -1;
  EXPECT_EQ(Unzipped(File("old.tvr"), kPassword, &status), "");
  // Empty output alone could also mean that the member is missing; the status 0 proves that it
  // exists and is empty. ReadTesterContainer makes no such difference and gives an empty text for
  // both.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile("old.tvr")), AnsiString());
}

TEST_F(TesterFiles, ContainerInAMissingFolderFailsAndLeavesNoTextFile) {
  // The temporary text file is written first and into another folder, so it exists when the
  // archive fails. The result is false and not an exception, the text file is removed, and the
  // target's folder is not created.
  EXPECT_FALSE(QUORV_M::SaveTesterContainer(AnsiString("x"), UFile("no/such/folder/data.tvr")));
  EXPECT_FALSE(std::filesystem::exists(File("no")));
  EXPECT_FALSE(std::filesystem::exists(Utf8(QUORV_M::GetTempContainerTextFileName())));
}

TEST_F(TesterFiles, ContainerNameTakesTvrOnlyForAFinalXmlOrEtc) {
  // Only the last four characters are replaced, and only when they are the extension: "data.xml"
  // keeps its first 4 of 8 characters and gets ".tvr". "data.xml.txt" ends in another extension
  // and "myxml" has none, so both stay.
  const struct {
    const char* target;
    const char* container;
  } cases[] = {
      {"data.xml", "data.tvr"},
      {"data.etc", "data.tvr"},
      {"DATA.XML", "DATA.tvr"},
      {"xml/etc.xml", "xml/etc.tvr"},
      {"xmlfolder/data.tvr", "xmlfolder/data.tvr"},
      {"data.xml.txt", "data.xml.txt"},
      {"data.tvr", "data.tvr"},
      {"myxml", "myxml"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(QUORV_M::TesterContainerName(UnicodeString(c.target))), c.container) << c.target;

  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("<a/>"), UFile("export.xml")));
  // The container goes to the changed name alone; nothing appears under the name that the caller
  // gave.
  EXPECT_FALSE(std::filesystem::exists(File("export.xml")));
  EXPECT_EQ(Unzipped(File("export.tvr")), "<a/>");
}

// Bytes written for a text: cp1252 becomes UTF-8 only under a UTF-8 declaration and only
// when the bytes are not UTF-8 already.
TEST_F(TesterFiles, TextFileEncodingTable) {
  // Markup is passed through Hex and the bytes in question are spelled out, so each row shows what
  // happens to them: 0xE4 becomes c3 a4, and 0x80, the euro sign in code page 1252, becomes e2 82
  // ac. The row that is UTF-8 already has utf8 false because iconv would give back 1252 bytes,
  // which differ from its input.
  const struct {
    const char* what;
    std::string text;
    std::string hexWritten;
    bool utf8;  // the written bytes are UTF-8 that iconv turns back into the 1252 text
  } cases[] = {
      {"declared UTF-8, 1252 bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"\xE4\x80\"/>",
       Hex("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b=\"") + "c3a4e282ac" + Hex("\"/>"), true},
      {"declared utf-8 in single quotes", "<?xml version='1.0' encoding = 'utf-8'?><a>\xB2</a>",
       Hex("<?xml version='1.0' encoding = 'utf-8'?><a>") + "c2b2" + Hex("</a>"), true},
      {"declared UTF-8, already UTF-8 (no second encoding)",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>mm\xC2\xB2</a>",
       Hex("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>mm") + "c2b2" + Hex("</a>"), false},
      {"declared Windows-1252, UTF-8 only in the content",
       "<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a t=\"UTF-8\">\xE4</a>",
       Hex("<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a t=\"UTF-8\">") + "e4" + Hex("</a>"), false},
      {"no declaration", "<a>\xE4</a>", Hex("<a>") + "e4" + Hex("</a>"), false},
      {"a processing instruction is no declaration", "<?xml-stylesheet encoding=\"UTF-8\"?><a>\xE4</a>",
       Hex("<?xml-stylesheet encoding=\"UTF-8\"?><a>") + "e4" + Hex("</a>"), false},
      {"empty", "", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = File("text.xml");
    ASSERT_TRUE(QUORV_M::WriteTextFile(AnsiString(c.text), UFile("text.xml")));
    // xxd -p starts a new line after every 30 bytes, so tr joins the lines before the comparison.
    EXPECT_EQ(Shell("xxd -p " + Quote(file) + " | tr -d '\\n'"), c.hexWritten);
    if (c.utf8) {
      int status = -1;
      EXPECT_EQ(Shell("iconv -f UTF-8 -t WINDOWS-1252 " + Quote(file), &status), c.text);
      EXPECT_EQ(status, 0);
    }
    // The container gets the same bytes.
    ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(c.text), UFile("text.tvr")));
    EXPECT_EQ(Hex(Unzipped(File("text.tvr"))), c.hexWritten);
    EXPECT_EQ(Hex(QUORV_M::ReadTesterContainer(UFile("text.tvr")).str()), c.hexWritten);
  }
}

TEST_F(TesterFiles, WideTextOutsideCodePageIsWrittenAsUtf8UnderUtf8Declaration) {
  // The euro sign has a place in code page 1252 but the Omega has not. Narrowing therefore loses a
  // character, and with the UTF-8 declaration present the writer takes the wide text itself: e2 82
  // ac, a blank, ce a9.
  const UnicodeString declared = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u20AC \u03A9</a>";
  ASSERT_TRUE(QUORV_M::WriteTesterContainer(declared, UFile("wide.tvr")));
  const std::string member = Unzipped(File("wide.tvr"));
  EXPECT_EQ(Hex(member), Hex("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>") + "e282ac20cea9" + Hex("</a>"));
  int status = -1;
  // The status of a pipe is that of its last command, so this asks whether iconv accepts the
  // member as valid UTF-8.
  Shell("unzip -P " + Quote(kPassword) + " -p " + Quote(File("wide.tvr")) + " backup.tvb | iconv -f UTF-8 -t UTF-16LE",
        &status);
  EXPECT_EQ(status, 0);
  // Without the declaration the 8-bit text cannot hold the Omega.
  ASSERT_TRUE(QUORV_M::WriteTesterContainer(u"<a>\u20AC \u03A9</a>", UFile("narrow.tvr")));
  EXPECT_EQ(Unzipped(File("narrow.tvr")), "<a>\x80 ?</a>");
}

TEST_F(TesterFiles, ZipProgramFixturesAreRead) {
  const std::string xml = "<?xml version=\"1.0\"?><QUORVATIX_M><B id=\"\xE4\"/></QUORVATIX_M>";
  // These archives come from another program and so vary what the writer keeps fixed: the case of
  // the member name, other members beside it, and storing in place of deflating. The length 7 in
  // the NUL row is needed because a plain literal would end at the NUL. The folder row gives an
  // empty text, as the whole stored name has to match.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> members;
    std::string options;
    std::string expected;
  } cases[] = {
      {"upper-case member name", {{"BACKUP.TVB", xml}}, "-P KoRiMu_VLEPSTRAX_N", xml},
      {"mixed case among other members", {{"readme.txt", "x"}, {"Backup.Tvb", xml}}, "-P KoRiMu_VLEPSTRAX_N", xml},
      {"stored, not deflated", {{"backup.tvb", xml}}, "-0 -P KoRiMu_VLEPSTRAX_N", xml},
      {"cut at the first NUL", {{"backup.tvb", std::string("abc\0def", 7)}}, "-P KoRiMu_VLEPSTRAX_N", "abc"},
      {"wrong password", {{"BACKUP.TVB", xml}}, "-P KoRiMu_VLEPSTRAX_X", ""},
      {"member missing", {{"backup.xml", xml}}, "-P KoRiMu_VLEPSTRAX_N", ""},
      {"member in a folder", {{"sub/backup.tvb", xml}}, "-P KoRiMu_VLEPSTRAX_N", ""},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The name must end in ".tvr", or LoadTesterFile would not treat the file as a container.
    const std::string name = "fixture" + std::to_string(i++) + ".tvr";
    const std::string archive = ZipFixture(name, c.members, c.options);
    EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile(name)).str(), c.expected);
    EXPECT_EQ(QUORV_M::LoadTesterFile(UFile(name)).str(), c.expected);
  }
}

TEST_F(TesterFiles, DamagedMissingOrForeignContainersGiveEmptyText) {
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(std::string(4000, 'x') + "end"), UFile("good.tvr")));
  std::string bytes = ReadBytes(File("good.tvr"));
  // Flip a byte inside the deflated data, after the local header, its name and extra field
  // and the 12 bytes of the encryption header.
  const auto u16 = [&](size_t at) {
    // The cast stops a byte from 0x80 up from being extended with its sign, which would spoil the
    // sum of the offset below.
    return size_t(static_cast<unsigned char>(bytes[at])) | size_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  // A local header has 30 fixed bytes, with the length of the name at 26 and of the extra field at
  // 28. For the 10 letters of "backup.tvb" and no extra field the byte is at 30 + 10 + 0 + 12 + 3
  // = 55. The XOR with a non-zero value is sure to change it.
  bytes[30 + u16(26) + u16(28) + 12 + 3] ^= 0x55;
  WriteBytes(File("damaged.tvr"), bytes);
  WriteBytes(File("foreign.tvr"), "PK\x03\x04 this is no archive");
  // The central directory stands at the end of a zip file, so the first half has lost it. The
  // foreign file above has the signature of a local header and no directory either.
  WriteBytes(File("cut.tvr"), bytes.substr(0, bytes.size() / 2));
  // "missing.tvr" is never written: a missing container gives an empty text, whereas a missing
  // plain file raises.
  for (const char* name : {"damaged.tvr", "foreign.tvr", "cut.tvr", "missing.tvr"}) {
    EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile(name)), AnsiString()) << name;
    EXPECT_EQ(QUORV_M::LoadTesterFile(UFile(name)), AnsiString()) << name;
  }
}

// The little-endian number of `width` bytes at `at`, read and replaced.
uint32_t Le(const std::string& bytes, size_t at, int width) {
  uint32_t v = 0;
  // Goes from the highest byte down, so the bytes 10 02 with width 2 give 0x0210.
  for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
  return v;
}
void SetLe(std::string& bytes, size_t at, int width, uint32_t v) {
  // Writes the lowest byte first and leaves the length of the file unchanged, so the other offsets
  // stay valid. The caller must keep at + width within the bytes.
  for (int i = 0; i < width; ++i, v >>= 8) bytes[at + size_t(i)] = char(v & 0xFF);
}

// Sizes and check sums in the headers that disagree with the member's data: the container
// is refused as a whole, never read short or long.
TEST_F(TesterFiles, ContainerWhoseHeadersDisagreeWithTheDataIsRefused) {
  std::string text = "<?xml version=\"1.0\"?><QUORVATIX_M>";
  for (int i = 0; i < 10; ++i) text += "<C id=\"" + std::to_string(i) + "\"/>";
  text += "</QUORVATIX_M>";
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(text), UFile("good.tvr")));
  const std::string good = ReadBytes(File("good.tvr"));
  ASSERT_EQ(QUORV_M::ReadTesterContainer(UFile("good.tvr")).str(), text);
  // The signature could in theory also occur in the encrypted data. The assertion on the size
  // field 24 bytes further on makes sure that the central header was found.
  const size_t central = good.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  // The local header starts at offset 0, so its field offsets below are offsets in the file as
  // well.
  ASSERT_EQ(good.compare(0, 4, "PK\x03\x04"), 0);
  ASSERT_EQ(Le(good, central + 24, 4), text.size());
  // Offsets of the CRC-32 and the uncompressed size in the central and the local header.
  const size_t centralCrc = central + 16, centralSize = central + 24, localCrc = 14, localSize = 22;
  // With bit 3 of the flags set, the local header holds zeros and the real values follow the data.
  // The patches below then write 0 there, which leaves the local fields as they are.
  const bool localHasSizes = (Le(good, 6, 2) & 8) == 0;  // no data descriptor

  const uint32_t size = uint32_t(text.size()), crc = Le(good, centralCrc, 4);
  // The text has 158 bytes, so the sizes tried are 11, 258, 157, 159 and 0. Where only the central
  // header is changed, it can be told from the local one when the archive is opened. Where both
  // are changed alike, they agree with each other, and the refusal has to come from comparing them
  // with the data read.
  const struct {
    const char* what;
    std::vector<std::pair<size_t, uint32_t>> patches;
  } cases[] = {
      {"central size smaller", {{centralSize, 11}}},
      {"central size larger", {{centralSize, size + 100}}},
      {"central size one less", {{centralSize, size - 1}}},
      {"central size one more", {{centralSize, size + 1}}},
      {"central size zero", {{centralSize, 0}}},
      {"both sizes smaller", {{centralSize, 11}, {localSize, localHasSizes ? 11 : 0}}},
      {"both sizes larger", {{centralSize, size + 100}, {localSize, localHasSizes ? size + 100 : 0}}},
      {"central check sum", {{centralCrc, crc ^ 1}}},
      {"both check sums", {{centralCrc, crc ^ 0x80000000}, {localCrc, localHasSizes ? crc ^ 0x80000000 : 0}}},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case patches a fresh copy, so the changes do not add up.
    std::string bytes = good;
    for (const auto& [at, value] : c.patches) SetLe(bytes, at, 4, value);
    const std::string name = "bad" + std::to_string(i++) + ".tvr";
    WriteBytes(File(name), bytes);
    EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile(name)).str(), "");
    EXPECT_EQ(QUORV_M::LoadTesterFile(UFile(name)).str(), "");
  }
}

TEST_F(TesterFiles, PasswordComesFromTheEnvironmentWhenSet) {
  setenv("QUORVATIX_CONTAINER_PASSWORD", "another_password_1", 1);
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("<secret/>"), UFile("env.tvr")));
  EXPECT_EQ(Unzipped(File("env.tvr"), "another_password_1"), "<secret/>");
  EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile("env.tvr")), AnsiString("<secret/>"));
  // The password is looked up at each call, so the change takes effect at once and the container
  // just written no longer opens.
  unsetenv("QUORVATIX_CONTAINER_PASSWORD");
  EXPECT_EQ(QUORV_M::ReadTesterContainer(UFile("env.tvr")), AnsiString());
  // An empty variable keeps the built-in value.
  setenv("QUORVATIX_CONTAINER_PASSWORD", "", 1);
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("<plain/>"), UFile("default.tvr")));
  EXPECT_EQ(Unzipped(File("default.tvr")), "<plain/>");
}

TEST_F(TesterFiles, LoadTesterFileGoesByTheFinalExtension) {
  // The byte-order mark, the line break and the 8-bit letter are there to show that a plain file
  // is returned byte for byte.
  const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<a>\xE4</a>";
  for (const char* name : {"plain.xml", "PLAIN.ETC", "data.tvr.xml", "notes.txt", "noextension"})
    WriteBytes(File(name), xml);
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("plain.xml")).str(), xml);
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("PLAIN.ETC")).str(), xml);
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("data.tvr.xml")).str(), xml);
  // The file exists and holds the same bytes as the others, so the empty result comes from its
  // extension alone.
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("notes.txt")), AnsiString());
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("noextension")), AnsiString());
  WriteBytes(File("empty.xml"), "");
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("empty.xml")), AnsiString());

  // A container named .xml.tvr is a container.
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString("<c/>"), UFile("data.xml.tvr")));
  EXPECT_EQ(QUORV_M::LoadTesterFile(UFile("data.xml.tvr")), AnsiString("<c/>"));
  // A plain file that cannot be opened raises the file error.
  EXPECT_THROW(QUORV_M::LoadTesterFile(UFile("missing.xml")), System::Classes::EFOpenError);
}

TEST_F(TesterFiles, WriteTextFileRaisesWhenTheFileCannotBeCreated) {
  EXPECT_THROW(QUORV_M::WriteTextFile(AnsiString("x"), UFile("no/folder/file.xml")), System::Classes::EFCreateError);
  // A longer file is overwritten by 5 bytes; without truncation 95 of the old ones would remain
  // behind them.
  WriteBytes(File("long.xml"), std::string(100, 'y'));
  ASSERT_TRUE(QUORV_M::WriteTextFile(AnsiString("short"), UFile("long.xml")));
  EXPECT_EQ(ReadBytes(File("long.xml")), "short");
}

// The road of a document: a data file of each kind loads into text that the XML engine
// reads with the same value, whichever encoding the file was written in.
TEST_F(TesterFiles, LoadedFilesParseToTheSameValues) {
  std::filesystem::create_directories(Utf8(QUORV_M::GetTesterTempFolder()));
  const std::string body = "<QUORVATIX_M><B id=\"Z\xE4hler \x80\"/></QUORVATIX_M>";
  const std::string windows = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>" + body;
  // The declaration names UTF-8 but the body is in code page 1252, so saving has to convert it.
  // The next text holds the same value in real UTF-8 and must pass unchanged.
  const std::string utf8Declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
  const std::string utf8Bytes =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QUORVATIX_M><B id=\"Z\xC3\xA4hler \xE2\x82\xAC\"/></QUORVATIX_M>";
  WriteBytes(File("windows.xml"), windows);
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(windows), UFile("windows.tvr")));
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(utf8Declared), UFile("declared.tvr")));
  ASSERT_TRUE(QUORV_M::SaveTesterContainer(AnsiString(utf8Bytes), UFile("utf8.tvr")));
  // The target ends in ".etc", so the container is written as "wide.tvr", the name that the loop
  // reads.
  ASSERT_TRUE(QUORV_M::WriteTesterContainer(UnicodeString(AnsiString(utf8Declared)), UFile("wide.etc")));
  for (const char* name : {"windows.xml", "windows.tvr", "declared.tvr", "utf8.tvr", "wide.tvr"}) {
    SCOPED_TRACE(name);
    XML::TDLG_XMLReadWriter engine(nullptr, false);
    ASSERT_TRUE(engine.LoadXml(QUORV_M::LoadTesterFile(UFile(name)), false));
    const XML::CNodes nodes = engine.GetNodes();
    // The nodes are the root and its B element in this order, so index 1 is the one with the
    // attribute.
    ASSERT_EQ(nodes.size(), 2u);
    const XML::CAttributes attributes = nodes[1].GetAttributes();
    ASSERT_GE(attributes.Count(), 1);
    EXPECT_EQ(Utf8(attributes.GetItem(0).GetName()), "id");
    EXPECT_EQ(Utf8(attributes.GetItem(0).GetValue()), "Z\xC3\xA4hler \xE2\x82\xAC");
  }
}

TEST(TesterReplyWrapper, IsReplyTextAndCutToReply) {
  // Both tags must occur, in the same case, but their order does not matter: the third row counts
  // as a reply although its closing tag comes first. The cut starts at the first opening tag,
  // which in the first row is character 3, and runs to the end of the text, so anything after the
  // closing tag stays.
  const struct {
    const char* text;
    bool reply;
    const char* cut;
  } cases[] = {
      {"0;<reply><ERROR>0</ERROR></reply>", true, "<reply><ERROR>0</ERROR></reply>"},
      {"<reply></reply>", true, "<reply></reply>"},
      {"noise</reply>more<reply>tail", true, "<reply>tail"},
      {"a<reply>b<reply>c</reply>", true, "<reply>b<reply>c</reply>"},
      {"<reply>only opened", false, "<reply>only opened"},
      {"only closed</reply>", false, "only closed</reply>"},
      {"<REPLY></REPLY>", false, "<REPLY></REPLY>"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QUORV_M::IsReplyText(AnsiString(c.text)), c.reply) << c.text;
    EXPECT_EQ(QUORV_M::CutToReply(AnsiString(c.text)), AnsiString(c.cut)) << c.text;
  }
}

}  // namespace
