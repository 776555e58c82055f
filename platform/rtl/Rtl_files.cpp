/*
 * Edits path texts, wraps POSIX file calls and lists folders through wildcard masks. Names arrive
 * as UTF-16, have their delimiters unified and become UTF-8 just before a system call; failures
 * mostly come back as false, -1, an empty text or a Windows error code. FindFirst reads, filters
 * and sorts a whole folder into a shared state, FindNext steps through that snapshot and FindClose
 * lets go of it. The Ioutils classes are thin layers over these same functions.
 */
#include "platform/rtl/Rtl_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/rtl/Rtl_clock.h"
#include "platform/rtl/Rtl_exception.h"

namespace System::Detail {

// Because each backslash is replaced, an entry whose real name contains one cannot be reached
// through this function.
std::string NativePath(const UnicodeString& name) {
  std::u16string r = name.str();
  std::replace(r.begin(), r.end(), u'\\', u'/');
  return CodePage::Utf16ToUtf8(r);
}

// Values are captured while the folder is read; later changes on disk do not show up in a running
// search.
struct FindEntry {
  UnicodeString name;
  int attr;
  Int64 size;
  int time;
  double stamp;
};

// next is the index FindNext will hand out. Copies of a TSearchRec share this state, so advancing
// one copy advances the others.
struct FindState {
  std::vector<FindEntry> entries;
  size_t next = 0;
};

}  // namespace System::Detail

namespace System::Sysutils {

namespace {

bool IsDelim(WideChar c) { return c == u'/' || c == u'\\'; }

// Replaces unit for unit, so the length and all indexes stay the same as in the input.
std::u16string Normalized(const UnicodeString& s) {
  std::u16string r = s.str();
  std::replace(r.begin(), r.end(), u'\\', u'/');
  return r;
}

// Index of the last delimiter, npos when none.
size_t LastDelim(const std::u16string& s) {
  // The test comes before the decrement, so index 0 is still examined and an empty text never
  // enters the loop.
  for (size_t i = s.size(); i-- > 0;)
    if (IsDelim(s[i])) return i;
  return std::u16string::npos;
}

// Position of the extension's dot, npos when the name part has none.
size_t ExtDot(const std::u16string& s) {
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] == u'.') return i;
    // Stops at the name part, so the dot in "a.b/c" is not taken for an extension.
    if (IsDelim(s[i])) break;
  }
  return std::u16string::npos;
}

// Keeps empty parts: "/a//b" gives "", "a", "", "b", and an empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::u16string> SplitComponents(const std::u16string& s) {
  std::vector<std::u16string> parts;
  std::u16string cur;
  for (WideChar c : s) {
    if (IsDelim(c)) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Windows error codes for the errno of a failed call.
int ErrorCode(int err) {
  switch (err) {
    case ENOENT: return 2;    // ERROR_FILE_NOT_FOUND
    case ENOTDIR: return 3;   // ERROR_PATH_NOT_FOUND
    case EACCES:
    case EPERM:
    case EROFS: return 5;     // ERROR_ACCESS_DENIED
    case ENAMETOOLONG: return 206;
    case EEXIST: return 183;  // ERROR_ALREADY_EXISTS
    default: return 31;       // ERROR_GEN_FAILURE
  }
}

// On failure errno is left for the caller, who must read it before making another call.
bool StatPath(const std::string& native, bool followLink, struct stat& st) {
  return (followLink ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st)) == 0;
}

// Attributes from the entry's status and its name (last component).
int AttrOf(const struct stat& st, bool isLink, const std::u16string& name) {
  // st may describe a link's target, so isLink carries the link fact separately. A writable folder
  // reached through a link gives faDirectory | faSymLink, and a read-only file ".x" gives 0x20 |
  // 0x01 | 0x02 = 0x23.
  int a = 0;
  if (S_ISDIR(st.st_mode))
    a |= faDirectory;
  else if (!S_ISLNK(st.st_mode) || isLink)
    a |= faArchive;
  if (isLink) a |= faSymLink;
  if (!(st.st_mode & S_IWUSR)) a |= faReadOnly;
  if (!name.empty() && name[0] == u'.' && name != u"." && name != u"..") a |= faHidden;
  return a;
}

// Trailing delimiters go first, so "/a/.git/" yields ".git" and is recognized as hidden. The root
// "/" yields an empty name.
std::u16string LastComponent(std::u16string s) {
  while (s.size() > 1 && IsDelim(s.back())) s.pop_back();
  size_t d = LastDelim(s);
  return d == std::u16string::npos ? s : s.substr(d + 1);
}

// Attributes of the entry at native, -1 when missing. A dangling link reports itself.
int AttrOfPath(const std::string& native, const std::u16string& name, bool followLink) {
  // lstat comes first because stat would hide that the entry is a link and would fail on a
  // dangling one.
  struct stat lst;
  if (::lstat(native.c_str(), &lst) != 0) return -1;
  const bool isLink = S_ISLNK(lst.st_mode);
  struct stat st;
  if (isLink && followLink && ::stat(native.c_str(), &st) == 0) return AttrOf(st, true, name);
  return AttrOf(lst, isLink, name);
}

// Days from 1970-01-01 of a civil date.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01: y = 1969, era = 4,
  // yoe = 369, doy = 306 and doe = 135080, so 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps yoe within 0..399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + long(doe) - 719468;
}

void FileTimes(const struct stat& st, int& dos, double& serial) {
  struct tm lt {};
  time_t t = st.st_mtim.tv_sec;
  localtime_r(&t, &lt);
  const int year = lt.tm_year + 1900;
  // The format counts years from 1980 and seconds in pairs, so earlier dates become 0 and odd
  // seconds are lost. 1980-01-01 00:00:02 packs to (1 << 21) | (1 << 16) | 1 = 2162689.
  dos = year < 1980 ? 0
                    : int((unsigned(year - 1980) << 25) | (unsigned(lt.tm_mon + 1) << 21) |
                          (unsigned(lt.tm_mday) << 16) | (unsigned(lt.tm_hour) << 11) |
                          (unsigned(lt.tm_min) << 5) | unsigned(lt.tm_sec / 2));
  // Local 1970-01-01 is day 25569; noon on that day makes the serial 25569.5.
  const long days = DaysFromCivil(year, unsigned(lt.tm_mon + 1), unsigned(lt.tm_mday)) -
                    DaysFromCivil(1899, 12, 30);
  const double secs = lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec + st.st_mtim.tv_nsec / 1e9;
  serial = double(days) + secs / 86400.0;
}

// ---------------------------------------------------------------------------
// Masks.
bool SameFolded(WideChar a, WideChar b) { return Character::ToUpper(a) == Character::ToUpper(b); }

// "[...]" at mask[i]; on success sets matched and the index after "]".
bool MatchSet(const std::u16string& mask, size_t i, WideChar c, bool& matched, size_t& next) {
  size_t k = i + 1;
  bool negate = false;
  if (k < mask.size() && mask[k] == u'!') {
    negate = true;
    ++k;
  }
  bool hit = false;
  bool first = true;
  const WideChar uc = Character::ToUpper(c);
  for (; k < mask.size(); ++k) {
    // A "]" in first place, also after "!", is a member of the set: "[]a]" matches "]" or "a".
    if (mask[k] == u']' && !first) {
      matched = hit != negate;
      next = k + 1;
      return true;
    }
    first = false;
    WideChar lo = mask[k], hi = mask[k];
    // A "-" makes a range only with a unit after it other than "]"; in "[a-]" it is an ordinary
    // member.
    if (k + 2 < mask.size() && mask[k + 1] == u'-' && mask[k + 2] != u']') {
      hi = mask[k + 2];
      k += 2;
    }
    const WideChar ulo = Character::ToUpper(lo), uhi = Character::ToUpper(hi);
    // The folded test lets "[a-z]" take "Q". The raw test keeps ranges whose ends change order
    // when folded: "[Z-a]" still takes "_", although folding turns its ends into Z..A.
    if ((uc >= ulo && uc <= uhi) || (c >= lo && c <= hi)) hit = true;
  }
  return false;  // no closing "]": the "[" is an ordinary character
}

bool Wild(const std::u16string& name, size_t n, const std::u16string& mask, size_t m, bool sets) {
  // Iterative matcher with backtracking to the last "*".
  size_t starM = std::u16string::npos, starN = 0;
  // Each pass consumes a name unit, notes a "*" or backtracks. Only the last "*" has to be
  // remembered, since letting an earlier one take more could not help where the last one fails.
  while (n < name.size()) {
    if (m < mask.size()) {
      const WideChar mc = mask[m];
      if (mc == u'*') {
        starM = m++;
        starN = n;
        continue;
      }
      if (mc == u'?') {
        ++m;
        ++n;
        continue;
      }
      if (sets && mc == u'[') {
        bool matched = false;
        size_t next = 0;
        // A well-formed set that does not match falls through to the backtracking below; an
        // unclosed "[" is compared as a literal.
        if (MatchSet(mask, m, name[n], matched, next)) {
          if (matched) {
            m = next;
            ++n;
            continue;
          }
        } else if (SameFolded(mc, name[n])) {
          ++m;
          ++n;
          continue;
        }
      } else if (SameFolded(mc, name[n])) {
        ++m;
        ++n;
        continue;
      }
    }
    if (starM == std::u16string::npos) return false;
    // Lets the last "*" swallow one more unit and retries the mask behind it. With "*b" and "abb",
    // the first "b" uses up the mask too early, so the star grows to "ab" and the final "b"
    // matches. starN grows each time, so the loop ends.
    m = starM + 1;
    n = ++starN;
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  // With the name used up, only stars may remain; a leftover "?" still wants a unit and fails.
  return m == mask.size();
}

bool MaskMatch(const std::u16string& name, const std::u16string& mask, bool sets) {
  if (Wild(name, 0, mask, 0, sets)) return true;
  // A final ".*" is optional ("*.*" takes dotless names); a final "." means no extension.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, u".*") == 0)
    return Wild(name, 0, mask.substr(0, mask.size() - 2), 0, sets);
  // "*." is retried as "*" for dotless names only, so "a.txt" stays out. The size test leaves the
  // mask "." alone.
  if (mask.size() >= 2 && mask.back() == u'.' && name.find(u'.') == std::u16string::npos)
    return Wild(name, 0, mask.substr(0, mask.size() - 1), 0, sets);
  return false;
}

// Case-blind order first, shorter first on a common prefix, raw units last. That final step puts
// "A" before "a" rather than calling them equal, so the sorted order does not depend on the order
// read.
bool NameLess(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const WideChar x = Character::ToUpper(a[i]), y = Character::ToUpper(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace


// ---------------------------------------------------------------------------
bool IsPathDelimiter(const UnicodeString& s, int index) {
  // The range test must come first: it guards the element access, so index 0 or one past the end
  // gives false.
  return index >= 1 && index <= s.Length() && IsDelim(s.str()[size_t(index - 1)]);
}

UnicodeString ExtractFilePath(const UnicodeString& fileName) {
  const std::u16string s = Normalized(fileName);
  const size_t d = LastDelim(s);
  return d == std::u16string::npos ? UnicodeString() : UnicodeString(s.substr(0, d + 1));
}

UnicodeString ExtractFileDir(const UnicodeString& fileName) {
  const std::u16string s = Normalized(fileName);
  size_t d = LastDelim(s);
  if (d == std::u16string::npos) return UnicodeString();
  // For "/a", d is 0 and the root survives; for "a//b", the unit before d is a delimiter and "a//"
  // is returned.
  if (d > 0 && !IsDelim(s[d - 1])) return UnicodeString(s.substr(0, d));
  return UnicodeString(s.substr(0, d + 1));
}

// Searches the raw text, since the part behind the last delimiter holds no backslash to convert.
UnicodeString ExtractFileName(const UnicodeString& fileName) {
  const std::u16string& s = fileName.str();
  const size_t d = LastDelim(s);
  return d == std::u16string::npos ? fileName : UnicodeString(s.substr(d + 1));
}

UnicodeString ExtractFileExt(const UnicodeString& fileName) {
  const size_t dot = ExtDot(fileName.str());
  return dot == std::u16string::npos ? UnicodeString() : UnicodeString(fileName.str().substr(dot));
}

UnicodeString ExtractFileDrive(const UnicodeString&) { return UnicodeString(); }

UnicodeString ChangeFileExt(const UnicodeString& fileName, const UnicodeString& extension) {
  std::u16string s = Normalized(fileName);
  const size_t dot = ExtDot(s);
  // The dot is cut as well and none is put back: "a.txt" with ".bak" gives "a.bak", but with "bak"
  // it gives "abak".
  if (dot != std::u16string::npos) s.resize(dot);
  return UnicodeString(s + extension.str());
}

UnicodeString IncludeTrailingPathDelimiter(const UnicodeString& s) {
  std::u16string r = Normalized(s);
  if (r.empty() || r.back() != u'/') r += u'/';
  return UnicodeString(std::move(r));
}

UnicodeString IncludeTrailingBackslash(const UnicodeString& s) { return IncludeTrailingPathDelimiter(s); }

UnicodeString ExcludeTrailingPathDelimiter(const UnicodeString& s) {
  std::u16string r = Normalized(s);
  // Takes off a single delimiter, so "a//" becomes "a/".
  if (r.size() > 1 && r.back() == u'/') r.pop_back();
  return UnicodeString(std::move(r));
}

UnicodeString ExcludeTrailingBackslash(const UnicodeString& s) { return ExcludeTrailingPathDelimiter(s); }

UnicodeString ExpandFileName(const UnicodeString& fileName) {
  std::u16string s = Normalized(fileName);
  if (s.empty()) return UnicodeString();
  // In the root folder this produces "//x"; the extra empty part is skipped below.
  if (s[0] != u'/') s = Normalized(GetCurrentDir()) + u"/" + s;
  const bool trailing = s.back() == u'/';
  std::vector<std::u16string> keep;
  for (auto& part : SplitComponents(s)) {
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // ".." at the root has nothing to remove and is dropped, so "/../a" becomes "/a".
      if (!keep.empty()) keep.pop_back();
      continue;
    }
    keep.push_back(std::move(part));
  }
  std::u16string r;
  for (const auto& part : keep) r += u"/" + part;
  if (r.empty() || trailing) r += u'/';
  return UnicodeString(std::move(r));
}

// From "/a/b/x" to "/a/c/y" the folder parts are "", "a", "b" and "", "a", "c". Two are common, so
// one "../" climbs out of "b" and "c/" leads down, giving "../c/y".
UnicodeString ExtractRelativePath(const UnicodeString& baseName, const UnicodeString& destName) {
  std::vector<std::u16string> base = SplitComponents(Normalized(ExtractFilePath(baseName)));
  std::vector<std::u16string> dest = SplitComponents(Normalized(ExtractFilePath(destName)));
  // The split of a text ending in "/" ends with an empty part.
  base.pop_back();
  // Even an empty folder path splits into one part, so there is an element to remove.
  dest.pop_back();
  size_t common = 0;
  while (common < base.size() && common < dest.size() && base[common] == dest[common]) ++common;
  std::u16string r;
  for (size_t i = common; i < base.size(); ++i) r += u"../";
  for (size_t i = common; i < dest.size(); ++i) r += dest[i] + u"/";
  return UnicodeString(r + ExtractFileName(destName).str());
}

// ---------------------------------------------------------------------------
bool FileExists(const UnicodeString& fileName, bool followLink) {
  if (fileName.IsEmpty()) return false;
  struct stat st;
  // With followLink false a link to a folder counts as a file here and not as a folder in
  // DirectoryExists. With it true, a dangling link does not exist for either.
  return StatPath(System::Detail::NativePath(fileName), followLink, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const UnicodeString& directory, bool followLink) {
  if (directory.IsEmpty()) return false;
  struct stat st;
  return StatPath(System::Detail::NativePath(directory), followLink, st) && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const UnicodeString& dir) {
  const UnicodeString d = ExcludeTrailingPathDelimiter(dir);
  if (d.IsEmpty()) throw EInOutError(UnicodeString("Unable to create directory"));
  if (DirectoryExists(d)) return true;
  const UnicodeString parent = ExtractFilePath(d);
  // Parents are made from the top down. The recursion ends at an existing folder, at an empty
  // parent, or at the root, whose parent equals itself.
  if (!parent.IsEmpty() && parent != d && !ForceDirectories(parent)) return false;
  // CreateDir also fails when another process made the folder in between; the second check turns
  // that into success.
  return CreateDir(d) || DirectoryExists(d);
}

bool CreateDir(const UnicodeString& dir) {
  // Makes one level only, and the process umask narrows the mode. An existing entry gives false.
  return !dir.IsEmpty() && ::mkdir(System::Detail::NativePath(dir).c_str(), 0777) == 0;
}

bool RemoveDir(const UnicodeString& dir) {
  return !dir.IsEmpty() && ::rmdir(System::Detail::NativePath(dir).c_str()) == 0;
}

bool DeleteFile(const UnicodeString& fileName) {
  if (fileName.IsEmpty()) return false;
  const std::string native = System::Detail::NativePath(fileName);
  struct stat st;
  // lstat looks at the entry itself, so a link to a folder can be deleted and its target stays.
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

bool RenameFile(const UnicodeString& oldName, const UnicodeString& newName) {
  if (oldName.IsEmpty() || newName.IsEmpty()) return false;
  const std::string from = System::Detail::NativePath(oldName), to = System::Detail::NativePath(newName);
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return false;
  // rename() would replace an existing file silently. lstat makes a dangling link at the new name
  // count as existing too.
  if (::lstat(to.c_str(), &st) == 0) return false;  // never replaces an entry
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int FileGetAttr(const UnicodeString& fileName, bool followLink) {
  if (fileName.IsEmpty()) return -1;
  return AttrOfPath(System::Detail::NativePath(fileName), LastComponent(Normalized(fileName)), followLink);
}

int FileSetAttr(const UnicodeString& fileName, int attr, bool followLink) {
  if (fileName.IsEmpty()) return 2;
  const std::string native = System::Detail::NativePath(fileName);
  struct stat st;
  if (!StatPath(native, followLink, st)) return ErrorCode(errno);
  if (S_ISLNK(st.st_mode)) return 0;  // a link's own mode means nothing
  // Keeps the permission bits and drops the file type, which chmod does not take.
  mode_t mode = st.st_mode & 07777;
  // The two directions are not mirror images: 0664 becomes 0444 when set and 0644 when cleared,
  // because only the owner gets write access back.
  if (attr & faReadOnly)
    mode &= mode_t(~(S_IWUSR | S_IWGRP | S_IWOTH));
  else
    mode |= S_IWUSR;
  if (mode == (st.st_mode & 07777)) return 0;
  return ::chmod(native.c_str(), mode) == 0 ? 0 : ErrorCode(errno);
}

bool FileIsReadOnly(const UnicodeString& fileName) {
  const int a = FileGetAttr(fileName);
  // -1 has every bit set, so without the first test a missing file would look read-only.
  return a != -1 && (a & faReadOnly);
}

bool FileSetReadOnly(const UnicodeString& fileName, bool readOnly) {
  const int a = FileGetAttr(fileName);
  if (a == -1) return false;
  return FileSetAttr(fileName, readOnly ? (a | faReadOnly) : (a & ~faReadOnly)) == 0;
}

UnicodeString GetCurrentDir() {
  std::string buf(256, '\0');
  // Doubles the buffer while the path does not fit; other errors, such as a removed current
  // folder, give an empty text.
  while (!::getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return UnicodeString();
    buf.resize(buf.size() * 2);
  }
  // Cuts at the terminator, otherwise the unused zero bytes would become part of the path.
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return UnicodeString(CodePage::Utf8ToUtf16(buf));
}

bool SetCurrentDir(const UnicodeString& dir) {
  // The current folder belongs to the whole process, so this changes how relative names resolve in
  // every thread.
  return !dir.IsEmpty() && ::chdir(System::Detail::NativePath(dir).c_str()) == 0;
}

// ---------------------------------------------------------------------------
namespace {
// Leaves ExcludeAttr and FindHandle alone, so a search can go on after each fill.
void Fill(TSearchRec& f, const System::Detail::FindEntry& e) {
  f.Name = e.name;
  f.Attr = e.attr;
  f.Size = e.size;
  f.Time = e.time;
  f.TimeStamp = e.stamp;
}
}  // namespace

int FindFirst(const UnicodeString& path, int attr, TSearchRec& f) {
  // Drops an earlier search held by the record. If this one fails, no handle remains and FindNext
  // answers 18.
  FindClose(f);
  const std::u16string p = Normalized(path);
  const size_t d = LastDelim(p);
  const std::u16string folder = d == std::u16string::npos ? u"." : (d == 0 ? u"/" : p.substr(0, d));
  const std::u16string mask = d == std::u16string::npos ? p : p.substr(d + 1);
  // Only these four kinds can be filtered out; read-only and archive bits play no part. For attr =
  // faDirectory the result is 0x02 | 0x04 | 0x08 = 0x0E.
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);

  const std::string nativeFolder = CodePage::Utf16ToUtf8(folder);
  DIR* dir = ::opendir(nativeFolder.c_str());
  // ErrorCode would turn ENOENT into 2, which here means that no name matched, so a missing folder
  // is sorted out first.
  if (!dir) return errno == ENOENT || errno == ENOTDIR ? 3 : ErrorCode(errno);
  // Tested after the open, so "missing/" reports 3 and an existing folder without a mask reports
  // 2.
  if (mask.empty()) {
    ::closedir(dir);
    return 2;
  }
  auto state = std::make_shared<System::Detail::FindState>();
  bool anyName = false;
  while (dirent* de = ::readdir(dir)) {
    const std::u16string name = CodePage::Utf8ToUtf16(de->d_name);
    if (!MaskMatch(name, mask, false)) continue;
    // Set before the attribute filter, which lets the end tell 18 (all filtered out) from 2 (no
    // match).
    anyName = true;
    // Uses the raw bytes from the system, so the lookup does not depend on the name surviving a
    // trip through UTF-16.
    const std::string native = nativeFolder + "/" + de->d_name;
    struct stat lst;
    if (::lstat(native.c_str(), &lst) != 0) continue;  // vanished meanwhile
    const bool isLink = S_ISLNK(lst.st_mode);
    struct stat st;
    // A link is described by its target; a dangling one falls back to its own status.
    const struct stat& use = (isLink && ::stat(native.c_str(), &st) == 0) ? st : lst;
    const int a = AttrOf(use, isLink, name);
    if (a & f.ExcludeAttr) continue;
    System::Detail::FindEntry e{UnicodeString(name), a, S_ISDIR(use.st_mode) ? 0 : Int64(use.st_size), 0, 0};
    FileTimes(use, e.time, e.stamp);
    state->entries.push_back(std::move(e));
  }
  ::closedir(dir);
  if (state->entries.empty()) return anyName ? 18 : 2;
  std::sort(state->entries.begin(), state->entries.end(),
            [](const System::Detail::FindEntry& a, const System::Detail::FindEntry& b) { return NameLess(a.name.str(), b.name.str()); });
  Fill(f, state->entries[0]);
  // Entry 0 has just been handed out, so FindNext starts at 1.
  state->next = 1;
  f.FindHandle = std::move(state);
  return 0;
}

int FindNext(TSearchRec& f) {
  // Covers a record that was closed or has no search. On 18 the fields keep the last entry's
  // values.
  System::Detail::FindState* s = f.FindHandle.get();
  if (!s || s->next >= s->entries.size()) return 18;
  Fill(f, s->entries[s->next++]);
  return 0;
}

// May be called repeatedly; copies of the record keep the state alive until they let go as well.
void FindClose(TSearchRec& f) { f.FindHandle.reset(); }

bool MatchesMask(const UnicodeString& fileName, const UnicodeString& mask) {
  // The text is matched whole, without splitting off a folder, so "*" also runs across delimiters.
  return MaskMatch(fileName.str(), mask.str(), true);
}

// ---------------------------------------------------------------------------
void Sleep(unsigned ms) { Clock::SleepMs(ms); }

UnicodeString GetEnvironmentVariable(const UnicodeString& name) {
  if (name.IsEmpty()) return UnicodeString();
  const char* v = std::getenv(name.ToUtf8().c_str());
  // The value is converted at once, because getenv's memory may change with a later change to the
  // environment. A variable set to nothing looks the same as an unset one.
  return v ? UnicodeString(CodePage::Utf8ToUtf16(v)) : UnicodeString();
}

}  // namespace System::Sysutils

namespace System::Ioutils {

using namespace System::Sysutils;

UnicodeString TPath::GetFullPath(const UnicodeString& path) { return ExpandFileName(path); }

UnicodeString TPath::Combine(const UnicodeString& path1, const UnicodeString& path2) {
  // An empty path2 adds no delimiter: "a" stays "a", whereas "a" and "b" give "a/b".
  if (path2.IsEmpty()) return UnicodeString(Normalized(path1));
  if (path1.IsEmpty() || IsPathDelimiter(path2, 1)) return UnicodeString(Normalized(path2));
  return IncludeTrailingPathDelimiter(path1) + UnicodeString(Normalized(path2));
}

bool TPath::IsExtendedPrefixed(const UnicodeString& path) {
  const std::u16string& s = path.str();
  // Reads the raw text, since normalizing would make both spellings alike; a mixed form such as
  // "\\?/" is not recognized.
  return s.rfind(u"\\\\?\\", 0) == 0 || s.rfind(u"//?/", 0) == 0;
}

UnicodeString TPath::GetTempPath() {
  const char* t = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  UnicodeString dir = (t && *t) ? UnicodeString(CodePage::Utf8ToUtf16(t)) : UnicodeString(u"/tmp");
  return IncludeTrailingPathDelimiter(dir);
}

UnicodeString TPath::GetFileName(const UnicodeString& path) { return ExtractFileName(path); }

UnicodeString TPath::GetExtension(const UnicodeString& path) {
  UnicodeString e = ExtractFileExt(path);
  return e.Length() == 1 ? UnicodeString() : e;
}

UnicodeString TPath::GetDirectoryName(const UnicodeString& path) { return ExtractFileDir(path); }

UnicodeString TPath::GetFileNameWithoutExtension(const UnicodeString& path) {
  // The folder goes first, then the last extension only: "x/a.tar.gz" gives "a.tar", and
  // ".profile" gives an empty text.
  return ChangeFileExt(ExtractFileName(path), UnicodeString());
}

TStringDynArray TDirectory::GetFiles(const UnicodeString& folder, const UnicodeString& mask) {
  std::vector<UnicodeString> r;
  // An empty folder becomes "/", so the listing is then of the root, not the current folder.
  const UnicodeString dir = IncludeTrailingPathDelimiter(folder);
  TSearchRec f;
  // faAnyFile contains all four filter bits, so nothing is excluded and folders, "." and ".."
  // among them, must be dropped in the loop. Every nonzero code ends it, so a missing folder gives
  // an empty array.
  for (int rc = FindFirst(dir + mask, faAnyFile, f); rc == 0; rc = FindNext(f))
    if (!(f.Attr & faDirectory)) r.push_back(dir + f.Name);
  FindClose(f);
  return TStringDynArray(r.data(), int(r.size()));
}

bool TDirectory::Exists(const UnicodeString& path, bool followLink) { return DirectoryExists(path, followLink); }

bool TFile::Exists(const UnicodeString& path, bool followLink) { return FileExists(path, followLink); }

}  // namespace System::Ioutils
