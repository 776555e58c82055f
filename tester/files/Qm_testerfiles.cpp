#include "tester/files/Qm_testerfiles.h"

#include <zip.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/Btl_strm_stream.h"
#include "platform/rtl/Rtl_utf8.h"
#include "system/Btl_pathnames.h"

// The build setting QX_CONTAINER_PASSWORD, generated into the build folder.
#include "Qm_containerpassword.h"

namespace QUORV_M {

namespace {

using System::Sysutils::PathDelim;

const char kMemberName[] = "backup.tvb";

// The container password: an obfuscation shared by every container, not a secret. The
// environment may replace the built-in value.
std::string ContainerPassword() {
  const char* fromEnvironment = std::getenv("QUORVATIX_CONTAINER_PASSWORD");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return QX_CONTAINER_PASSWORD;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// True when the text's XML declaration (the first "<?xml" and a blank, up to its "?>") has
// the encoding UTF-8, in any case and quoted either way.
bool DeclaresUtf8(std::string_view text) {
  size_t start = text.find("<?xml");
  while (start != std::string_view::npos && start + 5 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[start + 5])))
    start = text.find("<?xml", start + 5);
  if (start == std::string_view::npos || start + 5 >= text.size()) return false;
  const size_t end = text.find("?>", start);
  if (end == std::string_view::npos) return false;
  std::string declaration;
  for (char c : text.substr(start + 5, end - start - 5)) declaration += Upper(c);
  size_t at = declaration.find("ENCODING");
  if (at == std::string::npos) return false;
  at += 8;
  auto skipBlanks = [&] {
    while (at < declaration.size() &&
           (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\r' || declaration[at] == '\n'))
      ++at;
  };
  skipBlanks();
  if (at >= declaration.size() || declaration[at] != '=') return false;
  ++at;
  skipBlanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return false;
  const char quote = declaration[at];
  const size_t close = declaration.find(quote, at + 1);
  return close != std::string::npos && declaration.substr(at + 1, close - at - 1) == "UTF-8";
}

// The bytes a text file gets for the text.
std::string FileBytes(const std::string& text) {
  if (DeclaresUtf8(text) && !System::IsUtf8(text)) return System::CodePage::Utf16ToUtf8(System::CodePage::AnsiToUtf16(text));
  return text;
}

// The container with the bytes as its member, through the temporary text file.
bool WriteContainerBytes(const std::string& bytes, const UnicodeString& target) {
  const UnicodeString textFile = GetTempContainerTextFileName();
  System::Sysutils::ForceDirectories(GetTesterTempFolder());
  try {
    BTL::CFileStream file(textFile, 0xFF00);
    file.WriteAll(AnsiString(bytes));
  } catch (...) {
    System::Sysutils::DeleteFile(textFile);
    throw;
  }
  if (!System::Sysutils::FileExists(textFile)) return false;

  bool added = false;
  int error = 0;
  const std::string containerName = System::Detail::NativePath(TesterContainerName(target));
  const std::string sourceName = System::Detail::NativePath(textFile);
  if (zip_t* archive = zip_open(containerName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error)) {
    zip_source_t* source = zip_source_file(archive, sourceName.c_str(), 0, -1);
    zip_int64_t index = source ? zip_file_add(archive, kMemberName, source, ZIP_FL_OVERWRITE) : -1;
    if (source && index < 0) zip_source_free(source);
    const std::string password = ContainerPassword();
    added = index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) == 0 &&
            zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.c_str()) == 0;
    // The member is read from the text file only while the archive is closed.
    if (added) {
      added = zip_close(archive) == 0;
      if (!added) zip_discard(archive);
    } else {
      zip_discard(archive);
    }
  }
  System::Sysutils::DeleteFile(textFile);
  return added;
}

bool HasExtension(const UnicodeString& fileName, const WideChar* extension) {
  return System::Sysutils::UpperCase(System::Sysutils::ExtractFileExt(fileName)) == UnicodeString(extension);
}

}  // namespace

UnicodeString GetTesterTempFolder() { return BTL::GetTempPathW() + u"QUORVATIX_M" + PathDelim; }

UnicodeString GetTempExchangeFileName(bool import) {
  return GetTesterTempFolder() + u"QUORVATIX_M" + (import ? u"_Temp_Import.tvr" : u"_Temp_Export.tvr");
}

UnicodeString GetTempSequencesFileName() { return GetTesterTempFolder() + u"QUORVATIX_M_Temp_Sequences.tvr"; }

UnicodeString GetTempLanguageFileName() { return GetTesterTempFolder() + u"QUORVATIX_M_Temp_Lang.tvr"; }

UnicodeString GetTempContainerTextFileName() { return GetTesterTempFolder() + u"Temp_File.tvb"; }

bool WriteTextFile(const AnsiString& text, const UnicodeString& fileName) {
  BTL::CFileStream file(fileName, 0xFF00);
  file.WriteAll(AnsiString(FileBytes(text.str())));
  return true;
}

UnicodeString TesterContainerName(const UnicodeString& target) {
  if (HasExtension(target, u".XML") || HasExtension(target, u".ETC"))
    return target.SubString(1, target.Length() - 4) + u".tvr";
  return target;
}

bool WriteTesterContainer(const UnicodeString& text, const UnicodeString& target) {
  const std::string narrow = System::CodePage::Utf16ToAnsi(text.str());
  const bool lossless = System::CodePage::AnsiToUtf16(narrow) == text.str();
  if (!lossless && DeclaresUtf8(narrow)) return WriteContainerBytes(text.ToUtf8(), target);
  return WriteContainerBytes(FileBytes(narrow), target);
}

bool SaveTesterContainer(const AnsiString& text, const UnicodeString& target) {
  return WriteContainerBytes(FileBytes(text.str()), target);
}

AnsiString ReadTesterContainer(const UnicodeString& fileName) {
  if (!System::Sysutils::FileExists(fileName)) return AnsiString();
  int error = 0;
  // The consistency checks compare each local header with the central directory.
  zip_t* archive = zip_open(System::Detail::NativePath(fileName).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return AnsiString();
  std::string content;
  bool ok = false;
  const std::string password = ContainerPassword();
  zip_set_default_password(archive, password.c_str());
  const zip_int64_t index = zip_name_locate(archive, kMemberName, ZIP_FL_NOCASE);
  zip_stat_t stat;
  zip_stat_init(&stat);
  // A member that libzip cannot decrypt or decompress is not opened (libzip 1.7 leaks on
  // that failure of zip_fopen).
  const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (index >= 0 && zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & needed) == needed &&
      (stat.encryption_method == ZIP_EM_NONE || stat.encryption_method == ZIP_EM_TRAD_PKWARE) &&
      zip_compression_method_supported(stat.comp_method, 0)) {
    if (zip_file_t* member = zip_fopen_index(archive, zip_uint64_t(index), 0)) {
      // Read to the end, so that libzip tests the check sum; the data must have exactly the
      // size and the check sum that the directory records, else the container is damaged.
      char buffer[65536];
      ok = true;
      for (;;) {
        const zip_int64_t n = zip_fread(member, buffer, sizeof buffer);
        if (n < 0) {
          ok = false;
          break;
        }
        if (n == 0) break;
        if (uint64_t(n) > stat.size - content.size()) {
          ok = false;  // more data than recorded
          break;
        }
        content.append(buffer, size_t(n));
      }
      zip_fclose(member);
      ok = ok && content.size() == stat.size &&
           crc32_z(0L, reinterpret_cast<const Bytef*>(content.data()), content.size()) == stat.crc;
    }
  }
  zip_discard(archive);
  if (!ok) return AnsiString();
  const size_t nul = content.find('\0');
  if (nul != std::string::npos) content.resize(nul);
  return AnsiString(content);
}

AnsiString LoadTesterFile(const UnicodeString& fileName) {
  if (HasExtension(fileName, u".TVR")) return ReadTesterContainer(fileName);
  if (HasExtension(fileName, u".XML") || HasExtension(fileName, u".ETC")) {
    BTL::CFileStream file(fileName, 0x40);
    return file.ReadAll();
  }
  return AnsiString();
}

bool IsReplyText(const AnsiString& text) { return text.Pos("<reply>") > 0 && text.Pos("</reply>") > 0; }

AnsiString CutToReply(const AnsiString& text) {
  if (!IsReplyText(text)) return text;
  const int start = text.Pos("<reply>");
  return text.SubString(start, text.Length() - start + 1);
}

}  // namespace QUORV_M
