/*
 * Reads the version record from an ELF file and serves it through the Windows version calls, and
 * converts file times. ReadSection finds the section's bytes, Parse splits them into name and
 * value pairs, and Serialize packs those into a flat block of 16-bit units.
 * GetFileVersionInfoSizeW and GetFileVersionInfoW each read the file anew and build that block;
 * VerQueryValueW then walks the caller's copy without touching the file. Serialize and
 * VerQueryValueW must agree on the layout unit for unit.
 */
#include "platform/win/Win_version.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_string.h"

namespace {

constexpr char kMagic[] = "QXVERSION1\n";
constexpr uint32_t kBlockMagic = 0x49565851;  // "QXVI"

// Reads exactly size bytes or fails: short reads continue where they stopped, an interrupted call
// is repeated, and reaching the end of the file early (n == 0) counts as failure.
bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, static_cast<char*>(out) + done, size - done, off_t(offset + done));
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

// The bytes of section ".qxversion" of an ELF64 file; false when there is none.
bool ReadSection(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool found = false;
  Elf64_Ehdr eh;
  struct stat st;
  if (::fstat(fd, &st) == 0 && ReadAt(fd, 0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
      eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_shentsize == sizeof(Elf64_Shdr) && eh.e_shstrndx < eh.e_shnum) {
    uint64_t fileSize = uint64_t(st.st_size);
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    if (eh.e_shoff + uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) <= fileSize &&
        ReadAt(fd, eh.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr))) {
      const Elf64_Shdr& names = sections[eh.e_shstrndx];
      std::string table(size_t(names.sh_size), '\0');
      if (names.sh_offset + names.sh_size <= fileSize && ReadAt(fd, names.sh_offset, table.data(), table.size())) {
        for (const Elf64_Shdr& s : sections) {
          // Section names are offsets into the name table; one past its end is skipped. The
          // string's own terminating NUL stops strcmp even when the table's last name lacks one.
          if (s.sh_name >= table.size() || std::strcmp(table.c_str() + s.sh_name, ".qxversion") != 0) continue;
          // A NOBITS section occupies no bytes in the file, so there is nothing to read. A record
          // above 1 MiB is refused before memory is taken for it.
          if (s.sh_type == SHT_NOBITS || s.sh_offset + s.sh_size > fileSize || s.sh_size > (1u << 20)) break;
          bytes.assign(size_t(s.sh_size), '\0');
          found = ReadAt(fd, s.sh_offset, bytes.data(), bytes.size());
          break;
        }
      }
    }
  }
  ::close(fd);
  return found;
}

using Lines = std::vector<std::pair<std::u16string, std::u16string>>;

Lines Parse(const std::string& bytes) {
  Lines lines;
  std::string text(bytes.c_str());  // up to the NUL
  if (text.compare(0, sizeof kMagic - 1, kMagic) != 0) return lines;
  size_t pos = sizeof kMagic - 1;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    size_t eq = line.find('=');
    // Splits at the first '=', so "A=b=c" gives the name "A" and the value "b=c". Lines without
    // '=' or with an empty name are dropped.
    if (eq != std::string::npos && eq > 0)
      lines.emplace_back(System::CodePage::Utf8ToUtf16(line.substr(0, eq)),
                         System::CodePage::Utf8ToUtf16(line.substr(eq + 1)));
    pos = end + 1;
  }
  return lines;
}

// Block: magic, count, language, code page, then per line the key and the value as
// NUL-terminated UTF-16, each preceded by its length in code units (32 bits).
std::vector<char16_t> Serialize(const Lines& lines) {
  std::vector<char16_t> block;
  // The low half goes first, as Get32 expects: 0x00010002 is stored as 0x0002, 0x0001.
  auto put32 = [&](uint32_t v) {
    block.push_back(char16_t(v & 0xFFFF));
    block.push_back(char16_t(v >> 16));
  };
  put32(kBlockMagic);
  put32(uint32_t(lines.size()));
  block.push_back(0x0409);
  block.push_back(0x04B0);
  for (const auto& [k, v] : lines) {
    for (const std::u16string* s : {&k, &v}) {
      put32(uint32_t(s->size()));
      block.insert(block.end(), s->begin(), s->end());
      block.push_back(0);
    }
  }
  return block;
}

uint32_t Get32(const char16_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 16); }

// Folds ASCII letters only; other characters must match exactly.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

namespace Win {

std::vector<std::pair<std::u16string, std::u16string>> ReadVersionRecord(const std::u16string& file) {
  std::string bytes;
  if (!ReadSection(System::Detail::NativePath(System::UnicodeString(file)), bytes)) return {};
  return Parse(bytes);
}

BOOL GetFileCreationTime(LPCWSTR file, LPFILETIME creation) {
  std::string path = System::Detail::NativePath(System::UnicodeString(file ? file : u""));
  struct statx sx;
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  // The mask tells whether the file system really supplied a birth time.
  const struct statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  // 11644473600 is the number of seconds from 1601 to 1970, so Unix time 0 becomes
  // 116444736000000000 ticks of 100 ns.
  uint64_t ticks = (uint64_t(t.tv_sec) + 11644473600ull) * 10000000ull + t.tv_nsec / 100;
  creation->dwLowDateTime = DWORD(ticks);
  creation->dwHighDateTime = DWORD(ticks >> 32);
  return TRUE;
}

}  // namespace Win

DWORD GetFileVersionInfoSizeW(LPCWSTR file, LPDWORD handle) {
  if (handle) *handle = 0;
  Lines lines = Win::ReadVersionRecord(file ? file : u"");
  if (lines.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  return DWORD(Serialize(lines).size() * sizeof(char16_t));
}

BOOL GetFileVersionInfoW(LPCWSTR file, DWORD, DWORD size, LPVOID data) {
  Lines lines = Win::ReadVersionRecord(file ? file : u"");
  if (lines.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  std::vector<char16_t> block = Serialize(lines);
  if (!data || size < block.size() * sizeof(char16_t)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size() * sizeof(char16_t));
  return TRUE;
}

// The results point into the caller's block and live as long as it does; nothing is copied. A
// FALSE return leaves the last error as it was.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
  const char16_t* p = static_cast<const char16_t*>(block);
  if (!p || !subBlock || Get32(p) != kBlockMagic) return FALSE;
  std::u16string path(subBlock);
  for (auto& c : path)
    if (c == u'/') c = u'\\';
  if (!path.empty() && path[0] == u'\\') path.erase(0, 1);
  uint32_t count = Get32(p + 2);
  if (EqualNoCase(path, u"VarFileInfo\\Translation")) {
    if (buffer) *buffer = const_cast<char16_t*>(p + 4);
    // The translation's length is in bytes (two 16-bit words), while a string's length below is in
    // characters including its NUL.
    if (length) *length = 4;
    return TRUE;
  }
  const std::u16string prefix = u"StringFileInfo\\040904B0\\";
  // A path that is just the prefix names no value, hence "<=".
  if (path.size() <= prefix.size() || !EqualNoCase(path.substr(0, prefix.size()), prefix)) return FALSE;
  std::u16string name = path.substr(prefix.size());
  // Skips the six header units: two each for magic and count, one each for language and code page.
  const char16_t* q = p + 6;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t kl = Get32(q);
    std::u16string key(q + 2, kl);
    // Two units of length, the text and its NUL: the key "A" takes 4 units and the value "xy"
    // takes 5.
    q += 2 + kl + 1;
    uint32_t vl = Get32(q);
    const char16_t* value = q + 2;
    q += 2 + vl + 1;
    if (EqualNoCase(key, name)) {
      if (buffer) *buffer = const_cast<char16_t*>(value);
      if (length) *length = vl + 1;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t ticks = (uint64_t(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  // Subtracting as signed numbers lets dates before 1970 come out as negative seconds.
  int64_t seconds = int64_t(ticks / 10000000ull) - 11644473600ll;
  time_t t = time_t(seconds);
  struct tm tm;
  if (!::gmtime_r(&t, &tm)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  systemTime->wYear = WORD(tm.tm_year + 1900);
  systemTime->wMonth = WORD(tm.tm_mon + 1);
  systemTime->wDayOfWeek = WORD(tm.tm_wday);
  systemTime->wDay = WORD(tm.tm_mday);
  systemTime->wHour = WORD(tm.tm_hour);
  systemTime->wMinute = WORD(tm.tm_min);
  systemTime->wSecond = WORD(tm.tm_sec);
  // One millisecond is 10000 ticks; the remainder drops the whole seconds already covered by tm.
  systemTime->wMilliseconds = WORD((ticks / 10000) % 1000);
  return TRUE;
}
