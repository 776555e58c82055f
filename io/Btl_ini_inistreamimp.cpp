/*
 * Holds a whole ini text in memory as sections with their keys and converts it from and to bytes.
 * Parse rebuilds fSections from a text and Compose writes them back; in between, key reads and
 * writes work on fCurrent, which points into fSections, and leave the stream alone. Whatever
 * clears the sections must therefore reset fCurrent, and a caller must select a section again
 * after a load. The utf8 flag concerns values only: headline, section names and keys are ANSI in
 * either case.
 */
#include "io/Btl_ini_inistreamimp.h"

#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_strm_utilities.h"

namespace BTL {

using System::UTF8String;

namespace {

UnicodeString FromAnsi(const std::string& bytes, size_t from, size_t to) {
  return UnicodeString(AnsiString(std::string_view(bytes).substr(from, to - from)));
}

UnicodeString Decode(const std::string& bytes, bool utf8) {
  return utf8 ? UnicodeString(UTF8String(std::string_view(bytes))) : UnicodeString(AnsiString(std::string_view(bytes)));
}

std::string Encode(const UnicodeString& text, bool utf8) { return utf8 ? text.ToUtf8() : AnsiString(text).str(); }

std::string Ansi(const UnicodeString& text) { return AnsiString(text).str(); }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Position of the next CR or LF at or after p (or the end).
size_t LineEnd(const std::string& s, size_t p) {
  while (p < s.size() && !IsLineEnd(s[p])) ++p;
  return p;
}

// Past a line end at p: CR LF, LF or CR.
size_t SkipLineEnd(const std::string& s, size_t p) {
  if (p < s.size() && s[p] == '\r') ++p;
  else if (p < s.size() && s[p] == '\n') return p + 1;
  // Reached after a CR or at a byte that is no line end. A lone LF has already returned above, so
  // two LFs in a row stay two line ends.
  if (p < s.size() && s[p] == '\n') ++p;
  return p;
}

// Past the rest of the line and its line end.
size_t SkipRestOfLine(const std::string& s, size_t p) { return SkipLineEnd(s, LineEnd(s, p)); }

// Works on undecoded bytes. The cast matters where char is signed: bytes from 128 up would be
// negative and pass for blanks. As UTF-8 uses such bytes for all non-ASCII characters, none of
// them is cut apart.
void TrimBytes(const std::string& s, size_t& from, size_t& to) {
  while (from < to && static_cast<unsigned char>(s[from]) <= 32) ++from;
  while (to > from && static_cast<unsigned char>(s[to - 1]) <= 32) --to;
}

// Strings count from 1 here. The length test keeps a single quote from serving as both the opening
// and the closing one.
bool Quoted(const UnicodeString& v) { return v.Length() > 1 && v[1] == u'"' && v[v.Length()] == u'"'; }

}  // namespace

CIniStreamImp::CIniStreamImp(TStream* stream) : fStream(stream) {}

CIniStreamImp::CIniStreamImp(const UnicodeString& fileName, __int64 userId) : AIniImp(fileName, userId) {}

CIniStreamImp::CIniStreamImp(TStream* stream, const UnicodeString& fileName, __int64 userId)
    : AIniImp(fileName, userId), fStream(stream) {}

CIniStreamImp::~CIniStreamImp() = default;

void CIniStreamImp::ClearSections() {
  // Points into the map cleared next, so it must not survive it.
  fCurrent = nullptr;
  fSections.clear();
}

CIniStreamImp::CSection* CIniStreamImp::Find(const UnicodeString& section) const {
  auto it = fSections.find(section);
  return it == fSections.end() ? nullptr : it->second.get();
}

CIniStreamImp::CSection* CIniStreamImp::FindOrAdd(const UnicodeString& section) {
  // The lookup inserts an empty slot for a new name, which is filled at once. As the sections are
  // held by pointer, their addresses stay the same while the map grows, and fCurrent stays valid.
  auto& slot = fSections[section];
  if (!slot) slot = std::make_unique<CSection>(section);
  return slot.get();
}

void CIniStreamImp::Save() {
  // Saving without a stream raises here, whereas SaveToStream does nothing when passed a null
  // stream.
  if (!fStream) throw System::Classes::EStreamError(u"Cannot save the settings: no stream or file");
  SaveToStream(fStream);
}

void CIniStreamImp::SaveAnsi() {
  if (!fStream) throw System::Classes::EStreamError(u"Cannot save the settings: no stream or file");
  SaveAnsiToStream(fStream);
}

void CIniStreamImp::LoadFromStream(TStream* stream) {
  if (stream) Parse(BTL::LoadStringFromStream(stream).str(), true);
}

void CIniStreamImp::LoadAnsiFromStream(TStream* stream) {
  if (stream) Parse(BTL::LoadStringFromStream(stream).str(), false);
}

void CIniStreamImp::SaveToStream(TStream* stream) {
  // The text is composed in full before the stream is written, so an exception from a save event
  // leaves the stream as it was.
  if (stream) BTL::SaveStringToStream(stream, AnsiString(Compose(true)));
}

void CIniStreamImp::SaveAnsiToStream(TStream* stream) {
  if (stream) BTL::SaveStringToStream(stream, AnsiString(Compose(false)));
}

void CIniStreamImp::Parse(const std::string& s, bool utf8) {
  // A UTF-8 byte-order mark written by an editor is not part of the text.
  size_t p = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const size_t n = s.size();
  // A first line not starting with "[" is consumed as the headline even if it looks like a key
  // line. It is stored, and reported, only if a headline was set before.
  if (p < n && s[p] != '[') {
    size_t end = LineEnd(s, p);
    if (!fHeadline.IsEmpty()) {
      fHeadline = FromAnsi(s, p, end);
      if (fOnReadHeadline) fOnReadHeadline(AnsiString(fHeadline));
    }
    p = SkipLineEnd(s, end);
  }
  ClearSections();
  bool inSection = false;
  CSection* section = nullptr;
  while (p < n) {
    const unsigned char c = static_cast<unsigned char>(s[p]);
    if (c == '[') {
      size_t from = p + 1, to = from;
      while (to < n && s[to] != ']' && !IsLineEnd(s[to])) ++to;
      UnicodeString name = FromAnsi(s, from, to);
      // A header without "]" takes its name up to the line end, so "[abc" opens section abc. The
      // event gets the position right after the name or bracket, before the rest of the line is
      // skipped.
      p = to < n && s[to] == ']' ? to + 1 : to;
      if (fOnLoadSection) fOnLoadSection(AnsiString(name), int(p));
      p = SkipRestOfLine(s, p);
      inSection = true;
      // A header without a name leaves no section to fill: its keys are still parsed and reported
      // but not stored.
      section = name.IsEmpty() ? nullptr : FindOrAdd(name);
      continue;
    }
    // Drops lines before the first header, comments, and lines starting with a control character.
    // An empty line falls under the last case, since its first byte is CR or LF.
    if (!inSection || c < 32 || c == ';') {
      p = SkipRestOfLine(s, p);
      continue;
    }
    // A key line; one without "=" is a key with an empty value.
    const size_t end = LineEnd(s, p);
    size_t eq = p;
    while (eq < end && s[eq] != '=') ++eq;
    UnicodeString key = System::Sysutils::Trim(FromAnsi(s, p, eq));
    size_t from = eq < end ? eq + 1 : end, to = end;
    TrimBytes(s, from, to);
    const std::string raw = s.substr(from, to - from);
    UnicodeString value = Decode(raw, utf8);
    // Removes one pair of quotes, after trimming, so blanks inside the quotes survive.
    if (Quoted(value)) value = value.SubString(2, value.Length() - 2);
    // A repeated key overwrites the earlier one, so the last line counts.
    if (section) section->fKeys[key] = value;
    if (fOnLoadKey) fOnLoadKey(AnsiString(key), AnsiString(Decode(raw, utf8)), int(end < n ? end + 1 : end));
    p = SkipLineEnd(s, end);
  }
}

UnicodeString CIniStreamImp::EncodeValue(const UnicodeString& value) {
  UnicodeString v = value;
  // Escapes only values with a line break, which would otherwise split the line. A value such as
  // C:\dir keeps its single backslash.
  if (v.Pos(u"\r") || v.Pos(u"\n")) v = BTL::InsertEscapeSequences(v);
  if (v.IsEmpty()) return v;
  // Parse trims blanks and strips one pair of quotes, so a value with blanks at an edge or with
  // its own quotes gets an extra pair. A value of two blanks is written as two blanks between
  // quotes.
  if (v[1] <= u' ' || v[v.Length()] <= u' ' || Quoted(v)) return u"\"" + v + u"\"";
  return v;
}

std::string CIniStreamImp::Compose(bool utf8) {
  std::string out;
  if (!fHeadline.IsEmpty()) out += Ansi(fHeadline) + "\r\n\r\n";
  // Numbers the keys across all sections and does not restart for each one.
  int index = 0;
  for (const auto& [name, section] : fSections) {
    // Sections without keys are neither written nor reported.
    if (section->fKeys.empty()) continue;
    if (fOnSaveSection) fOnSaveSection(AnsiString(name));
    out += '[' + Ansi(name) + "]\r\n";
    for (const auto& [key, value] : section->fKeys) {
      UnicodeString stored = EncodeValue(value);
      if (fOnSaveKey) fOnSaveKey(AnsiString(key), AnsiString(stored), index);
      ++index;
      out += Ansi(key) + "=" + Encode(stored, utf8) + "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

void CIniStreamImp::ReadHeadlineFromStream(TStream* stream) {
  if (!stream) return;
  const std::string s = BTL::LoadStringFromStream(stream).str();
  if (s.empty() || s[0] == '[') {
    fHeadline = UnicodeString();
    stream->SetPosition(0);
  } else {
    size_t end = LineEnd(s, 0);
    fHeadline = FromAnsi(s, 0, end);
    // Leaves the stream at the line after the headline: for "Title" with CR LF that is position 7.
    // Without a headline it goes back to 0.
    stream->SetPosition(System::Int64(SkipLineEnd(s, end)));
  }
  // Fires for an empty headline as well, unlike in Parse.
  if (fOnReadHeadline) fOnReadHeadline(AnsiString(fHeadline));
}

void CIniStreamImp::SkipHeadlineFromStream(TStream* stream) {
  if (!stream) return;
  const std::string s = BTL::LoadStringFromStream(stream).str();
  // Moves the stream as ReadHeadlineFromStream does but leaves the stored headline alone.
  stream->SetPosition(s.empty() || s[0] == '[' ? 0 : System::Int64(SkipRestOfLine(s, 0)));
}

void CIniStreamImp::SetSection(const UnicodeString& section) {
  if (fCurrent && fCurrent->getName() == section) return;
  AIniImp::SetSection(section);
  // Selecting an unknown name adds an empty section; an empty name selects none, and reads then
  // return their default while writes are dropped.
  fCurrent = section.IsEmpty() ? nullptr : FindOrAdd(section);
}

bool CIniStreamImp::FileExists() {
  // Without a file name the answer is true, as there is no file to miss.
  return fFile.IsEmpty() || System::Sysutils::FileExists(fPath + fFileName, true);
}

bool CIniStreamImp::SectionExists(const UnicodeString& section) { return Find(section) != nullptr; }

bool CIniStreamImp::KeyExists(const UnicodeString& section, const UnicodeString& key) {
  CSection* s = Find(section);
  return s && s->fKeys.count(key) > 0;
}

bool CIniStreamImp::KeyExists2(const UnicodeString& key) { return fCurrent && fCurrent->fKeys.count(key) > 0; }

void CIniStreamImp::ReadSections(TStrings* list) {
  // Appends without clearing the list, as the other list readers do.
  for (const auto& entry : fSections) list->Add(entry.first);
}

void CIniStreamImp::ReadKeys(const UnicodeString& section, TStrings* list) {
  if (CSection* s = Find(section))
    for (const auto& entry : s->fKeys) list->Add(entry.first);
}

void CIniStreamImp::ReadValues(const UnicodeString& section, TStrings* list) {
  if (CSection* s = Find(section))
    for (const auto& entry : s->fKeys) list->Add(entry.second);
}

void CIniStreamImp::EraseSection(const UnicodeString& section) {
  // Keeps the section itself, so fCurrent stays valid when it is the one erased.
  if (CSection* s = Find(section)) s->fKeys.clear();
}

void CIniStreamImp::DeleteKey(const UnicodeString& key) {
  if (fCurrent) fCurrent->fKeys.erase(key);
}

UnicodeString CIniStreamImp::ReadString(const UnicodeString& key, const UnicodeString& def) {
  if (!fCurrent) return def;
  auto it = fCurrent->fKeys.find(key);
  return it == fCurrent->fKeys.end() ? def : it->second;
}

void CIniStreamImp::WriteString(const UnicodeString& key, const UnicodeString& value) {
  // The key is trimmed here but not in ReadString, so a key written as " k " is found only as "k".
  if (fCurrent) fCurrent->fKeys[System::Sysutils::Trim(key)] = value;
}

void CIniStreamImp::GetStrings(TStrings* list) {
  for (const auto& [name, section] : fSections) {
    if (section->fKeys.empty()) continue;
    list->Add(u"[" + name + u"]");
    // Values go out as they are in memory, without quotes or escapes, because SetStrings takes
    // them back without decoding.
    for (const auto& [key, value] : section->fKeys) list->Add(key + u"=" + value);
    list->Add(UnicodeString());
  }
}

void CIniStreamImp::SetStrings(TStrings* list) {
  ClearSections();
  const int count = list->Count();
  auto startsWithBracket = [](const UnicodeString& l) { return !l.IsEmpty() && l[1] == u'['; };
  int i = 0;
  while (i < count) {
    const UnicodeString line = list->Strings(i);
    // Passes over lines until a header that also ends in "]". A line such as "[abc" does not
    // qualify, so the lines after it are passed over too.
    if (!(startsWithBracket(line) && line[line.Length()] == u']')) {
      ++i;
      continue;
    }
    const UnicodeString name = line.SubString(2, line.Length() - 2);
    CSection* section = name.IsEmpty() ? nullptr : FindOrAdd(name);
    int j = i;
    do {
      const UnicodeString keyLine = list->Strings(j);
      const int eq = keyLine.Pos(u"=");
      // A line without "=" is skipped, where Parse would keep it as a key with an empty value. For
      // " k = v " the "=" is character 4, giving the key "k" and the value " v " with its blanks.
      if (section && eq > 0 && keyLine[1] != u';')
        section->fKeys[System::Sysutils::Trim(keyLine.SubString(1, eq - 1))] =
            keyLine.SubString(eq + 1, keyLine.Length() - eq);
      ++j;
    } while (j < count && !startsWithBracket(list->Strings(j)));
    i = j;
  }
}

int CIniStreamImp::GetItemCount() const {
  int n = 0;
  // Counts keys, so sections without any add nothing.
  for (const auto& entry : fSections) n += int(entry.second->fKeys.size());
  return n;
}

int CIniStreamImp::GetItemCount(const UnicodeString& section) const {
  CSection* s = Find(section);
  return s ? int(s->fKeys.size()) : 0;
}

}  // namespace BTL
