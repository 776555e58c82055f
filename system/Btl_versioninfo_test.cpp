/*
 * Tests the version reader on the running binary and on small ELF files built on the spot.
 * WriteElf stores lines of the form key=value in a .qxversion section, and the tests read them
 * back through the public functions. Keys left out of such a record bring out the placeholders,
 * and files of plain text stand for those without version information. The last test also runs the
 * search under the progress dialog and captures its text with a UI driver.
 */
#include "system/Btl_versioninfo.h"

#include <elf.h>
#include <sys/stat.h>

#include <cstring>

#include <gtest/gtest.h>

#include "testsupport/TestTemp.h"
#include "ui/forms/Btl_progressdlg.h"

namespace {

// A minimal ELF64 file whose only sections are the name table and the version record.
void WriteElf(const std::string& path, const std::string& record) {
  // The explicit length keeps the embedded zeros: 1 + 9 + 1 + 10 + 1 = 22 bytes. The names
  // therefore start at offsets 1 and 11, which sh_name uses below.
  const std::string names = std::string("\0.shstrtab\0.qxversion\0", 22);
  std::string body = names + record + '\0';
  Elf64_Ehdr eh{};
  std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
  eh.e_ident[EI_CLASS] = ELFCLASS64;
  eh.e_ident[EI_DATA] = ELFDATA2LSB;
  eh.e_ident[EI_VERSION] = EV_CURRENT;
  eh.e_type = ET_DYN;
  eh.e_machine = EM_X86_64;
  eh.e_version = EV_CURRENT;
  eh.e_ehsize = sizeof eh;
  eh.e_shentsize = sizeof(Elf64_Shdr);
  eh.e_shnum = 3;
  eh.e_shstrndx = 1;
  // The section headers follow the header and the body, so their offset depends on the length of
  // the record.
  eh.e_shoff = sizeof eh + body.size();
  // Entry 0 stays zeroed, as ELF reserves the first section header; e_shnum counts it.
  Elf64_Shdr sh[3]{};
  sh[1].sh_name = 1;
  sh[1].sh_type = SHT_STRTAB;
  sh[1].sh_offset = sizeof eh;
  sh[1].sh_size = names.size();
  sh[2].sh_name = 11;
  sh[2].sh_type = SHT_PROGBITS;
  sh[2].sh_offset = sizeof eh + names.size();
  // One more than the text, for the terminating zero appended to body.
  sh[2].sh_size = record.size() + 1;
  std::string bytes(reinterpret_cast<const char*>(&eh), sizeof eh);
  bytes += body;
  bytes.append(reinterpret_cast<const char*>(sh), sizeof sh);
  QxTest::WriteBytes(path, bytes);
}

TEST(VersionInfoRecord, TheRunningBinarysOwnRecord) {
  BTL::CVersionInfo info;
  UnicodeString exe = Vcl::Forms::RunningExecutable();
  ASSERT_TRUE(BTL::ReadVersionInfo(exe, info));
  EXPECT_EQ(info.ProductName, u"Quorvatix");
  EXPECT_EQ(info.FileName, exe);
  EXPECT_EQ(info.Tag, 0);
  EXPECT_EQ(info.OriginalFilename, u"ORIGINAL_FILENAME_UNKNOWN");
  EXPECT_EQ(info.LegalTrademarks, u"Not available!");
  EXPECT_EQ(info.FileDate.Length(), 10);
  // Start values that show whether the call really writes its results.
  unsigned a = 9, b = 9, c = 9, d = 9;
  EXPECT_TRUE(BTL::GetFileVersionNos(a, b, c, d));
  EXPECT_EQ(UnicodeString().sprintf(u"%u.%u.%u.%u", a, b, c, d), info.FileVersion);
  EXPECT_TRUE(BTL::GetProductVersionNos(exe, a, b, c, d));
}

TEST(VersionInfoRecord, EntriesPlaceholdersAmpersandsAndTheCreationDate) {
  QxTest::TempDir tmp;
  WriteElf(tmp.file("a.so"), "QXVERSION1\nCompanyName=Smith & Sons\nProductVersion=2.1\nComments=a&&b\n");
  BTL::CVersionInfo info;
  ASSERT_TRUE(BTL::ReadVersionInfo(tmp.ufile("a.so").c_str(), info));
  EXPECT_EQ(info.CompanyName, u"Smith && Sons");
  EXPECT_EQ(info.Comments, u"a&&&&b");
  EXPECT_EQ(info.FileVersion, u"FILEVERSION_UNKOWN");
  EXPECT_EQ(info.InternalName, u"INERNAL_NAME_UNKNOWN");
  EXPECT_EQ(info.LegalCopyright, u"");
  SYSTEMTIME now;
  GetSystemTime(&now);
  // Just written: created today (UTC), give or take a midnight.
  UnicodeString today = UnicodeString().sprintf(u"%4.4d_%2.2d_%2.2d", int(now.wYear), int(now.wMonth), int(now.wDay));
  EXPECT_EQ(info.FileDate.Length(), 10);
  // The padded yyyy_mm_dd form compares like a date, so a file created just before midnight passes
  // as smaller than today.
  EXPECT_TRUE(info.FileDate == today || info.FileDate < today) << info.FileDate.ToUtf8();
  unsigned a, b, c, d;
  EXPECT_FALSE(BTL::GetFileVersionNos(tmp.ufile("a.so"), a, b, c, d));  // placeholder is no version
  EXPECT_TRUE(BTL::GetProductVersionNos(tmp.ufile("a.so"), a, b, c, d));
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(b, 1u);
  // "2.1" has two parts; the absent third one reads as 0.
  EXPECT_EQ(c, 0u);
}

TEST(VersionInfoRecord, AFileWithoutVersionInformation) {
  QxTest::TempDir tmp;
  QxTest::WriteBytes(tmp.file("plain.so"), "not an elf file");
  BTL::CVersionInfo info;
  // Old contents are planted to show that a failed read clears them.
  info.ProductName = u"old";
  info.Tag = 5;
  EXPECT_FALSE(BTL::ReadVersionInfo(tmp.ufile("plain.so"), info));
  EXPECT_EQ(info.ProductName, u"");
  EXPECT_EQ(info.Tag, 0);
  EXPECT_EQ(info.FileName, tmp.ufile("plain.so"));
  unsigned a = 1, b = 1, c = 1, d = 1;
  EXPECT_FALSE(BTL::GetFileVersionNos(tmp.ufile("plain.so"), a, b, c, d));
  EXPECT_EQ(a + b + c + d, 0u);
}

// Of the four files, b.dll has no record and d.txt misses the mask, so a.dll and sub/c.dll remain.
TEST(VersionInfoRecord, DescriptionsOfATreeSkipFilesWithoutInformation) {
  QxTest::TempDir tmp;
  ASSERT_EQ(::mkdir(tmp.file("sub").c_str(), 0755), 0);
  WriteElf(tmp.file("a.dll"), "QXVERSION1\nProductName=A\n");
  QxTest::WriteBytes(tmp.file("b.dll"), "none");
  WriteElf(tmp.file("sub/c.dll"), "QXVERSION1\nProductName=C\n");
  WriteElf(tmp.file("d.txt"), "QXVERSION1\nProductName=D\n");
  BTL::CFileList list;
  BTL::GetFileDescriptions(UnicodeString(tmp.path().c_str()), u"*.dll", list, 7);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ProductName, u"A");
  EXPECT_EQ(list[1].ProductName, u"C");
  EXPECT_EQ(list[1].Tag, 7);

  // The same under the progress dialog, which shows the default message.
  struct Watch : Vcl::ScriptedUiDriver {
    UnicodeString text1;
    void FormShown(Vcl::Forms::TCustomForm* form) override {
      // Forwarding to the base driver below keeps its handling of the shown form.
      if (auto* d = dynamic_cast<TProgressDLG*>(form)) text1 = d->GetText1();
      ScriptedUiDriver::FormShown(form);
    }
  } watch;
  Vcl::ScopedUiDriver scope(&watch);
  System::Clock::SetManualClock(0);
  BTL::CFileList shown;
  BTL::GetFileDescriptionsProgressed(UnicodeString(tmp.path().c_str()), u"*.dll", shown, 3, u"");
  // The clock is resumed before the next ASSERT, which could leave the test and keep later ones on
  // the manual clock.
  System::Clock::ResumeClock();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].ProductName, u"C");
  EXPECT_EQ(shown[1].Tag, 3);
  EXPECT_EQ(watch.text1, u"Suche Versionsinformationen ...");
}

}  // namespace
