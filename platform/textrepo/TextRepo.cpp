/*
 * Turns the .ids files of one language into an in-memory table and answers text lookups from it.
 * Load fills a new repository through Impl::Parse and then swaps it into _g_IDS, and the free
 * I18N_* functions forward to that object when it exists. The current section sits outside the
 * repository behind its own mutex, so it can be set before a load, and one-key lookups read it at
 * call time. Lookups end in Impl::Find, which folds names the same way Parse does.
 */
#include "platform/textrepo/TextRepo.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

using System::UnicodeString;

// Owns the repository. Load and Unload delete the object, so a pointer copied from here must not
// be used after either call.
TVR_IDS* _g_IDS = nullptr;
int _gBottomBuf = 0;

namespace {

std::mutex& SectMutex() {
  static std::mutex m;
  return m;
}

// Callers hold SectMutex() while they use the reference; GetCurrent copies the string under the
// lock for the lookups.
UnicodeString& CurrentSect() {
  static UnicodeString s;
  return s;
}

UnicodeString GetCurrent() {
  std::lock_guard<std::mutex> g(SectMutex());
  return CurrentSect();
}

std::u16string Fold(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r) c = System::Character::ToUpper(c);
  return r;
}

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (unsigned char)s[b] <= 0x20) ++b;
  while (e > b && (unsigned char)s[e - 1] <= 0x20) --e;
  return s.substr(b, e - b);
}

std::string Unescape(std::string_view v) {
  std::string r;
  r.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // A doubled backslash is consumed as a pair, so \\n gives a backslash and the letter n, not a
    // line break. Before any other character, or at the end of the value, a backslash is kept as
    // it is.
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[i + 1];
      if (n == 'n') { r += '\n'; ++i; continue; }
      if (n == 't') { r += '\t'; ++i; continue; }
      if (n == '\\') { r += '\\'; ++i; continue; }
    }
    r += v[i];
  }
  return r;
}

UnicodeString Marker(const UnicodeString& section, const UnicodeString& key) {
  return UnicodeString(u"[") + section + u":" + key + u"]";
}

UnicodeString Format(const UnicodeString& fmt, const System::FmtArg* args, size_t count) {
  std::u16string out;
  System::FormatPrintfW(out, fmt.c_str(), size_t(fmt.Length()), args, count);
  return UnicodeString(out);
}

}  // namespace

struct TVR_IDS::Impl {
  // folded section → folded key → text
  std::map<std::u16string, std::map<std::u16string, UnicodeString>> texts;

  void Parse(const std::string& bytes) {
    std::string_view all(bytes);
    if (all.size() >= 3 && all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
    std::u16string section;
    size_t pos = 0;
    // After the last line pos becomes size + 1, which ends the loop. CRLF counts as two breaks,
    // and the empty line between them is skipped below.
    while (pos <= all.size()) {
      size_t end = all.find_first_of("\r\n", pos);
      if (end == std::string_view::npos) end = all.size();
      std::string_view line = TrimView(all.substr(pos, end - pos));
      pos = end + 1;
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        size_t close = line.find(']');
        // For "[S]" close is 2, so one character is taken from index 1. Without a "]" the rest of
        // the line is the name.
        std::string_view name = TrimView(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
        section = Fold(System::CodePage::Utf8ToUtf16(name));
        continue;
      }
      size_t eq = line.find('=');
      if (eq == std::string_view::npos) continue;
      std::string_view key = TrimView(line.substr(0, eq));
      if (key.empty()) continue;
      auto& sect = texts[section];
      std::u16string fk = Fold(System::CodePage::Utf8ToUtf16(key));
      if (sect.count(fk)) continue;
      // Trimming comes before unescaping, so an escaped tab or line break at either end of the
      // value survives.
      sect.emplace(fk, UnicodeString(System::CodePage::Utf8ToUtf16(Unescape(TrimView(line.substr(eq + 1))))));
    }
  }

  // The result points into texts and lasts only as long as the repository, so the lookups return
  // copies.
  const UnicodeString* Find(const UnicodeString& section, const UnicodeString& key) const {
    auto s = texts.find(Fold(section.view()));
    if (s == texts.end()) return nullptr;
    auto k = s->second.find(Fold(key.view()));
    return k == s->second.end() ? nullptr : &k->second;
  }
};

TVR_IDS::TVR_IDS() : impl_(new Impl) {}
TVR_IDS::~TVR_IDS() { delete impl_; }

bool TVR_IDS::Load(const UnicodeString& folder, const UnicodeString& language) {
  namespace fs = std::filesystem;
  std::string base = folder.ToUtf8();
  if (base.empty()) {
    const char* root = std::getenv("PLATFORM_ROOT");
    if (!root || !*root) return false;
    base = std::string(root) + "/Data";
  }
  std::replace(base.begin(), base.end(), '\\', '/');
  fs::path dir = fs::path(base) / language.ToUtf8();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return false;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".ids") files.push_back(e.path());
  // The directory iterator promises no order; sorting fixes which file wins when two define the
  // same key.
  std::sort(files.begin(), files.end());
  TVR_IDS* repo = new TVR_IDS;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened leaves s empty and adds nothing; Load still returns true.
    s << in.rdbuf();
    repo->impl_->Parse(s.str());
  }
  // The old repository is deleted only once the new one is filled, so each false return above
  // leaves it in use.
  delete _g_IDS;
  _g_IDS = repo;
  return true;
}

void TVR_IDS::Unload() {
  delete _g_IDS;
  _g_IDS = nullptr;
}

void TVR_IDS::SetSect(const UnicodeString& section) { I18N_SetSect(section); }

UnicodeString TVR_IDS::GetSect() const { return GetCurrent(); }

UnicodeString TVR_IDS::ValueS(const UnicodeString& key) { return ValueS(GetCurrent(), key); }

UnicodeString TVR_IDS::ValueS(const UnicodeString& section, const UnicodeString& key) {
  const UnicodeString* t = impl_->Find(section, key);
  return t ? *t : Marker(section, key);
}

bool TVR_IDS::HasKey(const UnicodeString& section, const UnicodeString& key) const {
  return impl_->Find(section, key) != nullptr;
}

UnicodeString TVR_IDS::ValueEval_VA(const UnicodeString& key, const System::FmtArg* args, size_t count) {
  return ValueEvalSect_VA(GetCurrent(), key, args, count);
}

UnicodeString TVR_IDS::ValueEvalSect_VA(const UnicodeString& section, const UnicodeString& key,
                                        const System::FmtArg* args, size_t count) {
  // The marker bypasses Format, so a percent sign in a key is never read as a format.
  const UnicodeString* t = impl_->Find(section, key);
  return t ? Format(*t, args, count) : Marker(section, key);
}

void I18N_SetSect(const UnicodeString& section) {
  std::lock_guard<std::mutex> g(SectMutex());
  CurrentSect() = section;
}

UnicodeString I18N_Value(const UnicodeString& key) { return _g_IDS ? _g_IDS->ValueS(key) : key; }

UnicodeString I18N_Value(const UnicodeString& section, const UnicodeString& key) {
  return _g_IDS ? _g_IDS->ValueS(section, key) : key;
}

UnicodeString I18N_ValueEval_VA(const UnicodeString& key, const System::FmtArg* args, size_t count) {
  return _g_IDS ? _g_IDS->ValueEval_VA(key, args, count) : key;
}

UnicodeString I18N_ValueEvalSect_VA(const UnicodeString& section, const UnicodeString& key,
                                    const System::FmtArg* args, size_t count) {
  return _g_IDS ? _g_IDS->ValueEvalSect_VA(section, key, args, count) : key;
}
