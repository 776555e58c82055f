/*
 * Serves typed settings from one JSON tree, fRoot, in which fFileObj and fSectionObj point at the
 * selected file and section. SetFile comes before SetSection, which searches inside fFileObj;
 * reads then go through Value and writes through Set, both on fSectionObj. As the two pointers
 * lead into fRoot, code that removes or replaces nodes must reset them. The JSON file is touched
 * only by Load and Save, while ImportIniFiles fills the tree through the same calls.
 */
#include "io/Btl_ini_jsonini.h"
#include "io/Btl_ini_wininifile.h"

#include <json/reader.h>
#include <json/writer.h>

#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

#include "base/Btl_str_csetdecimalseparator.h"
#include "base/Btl_str_stringlist.h"
#include "base/Btl_str_utilitiesw.h"
#include "io/Btl_strm_stdstream.h"
#include "platform/rtl/Rtl_utf8.h"
#include "system/Btl_file_utilities.h"
#include "system/Btl_folder_trees.h"
#include "system/Btl_pathnames.h"

namespace BTL {

namespace {

std::string Utf8(const UnicodeString& text) { return text.ToUtf8(); }

UnicodeString FromUtf8(const std::string& bytes) { return UnicodeString(System::UTF8String(std::string_view(bytes))); }

// The guard makes "." the separator while FloatToStr runs; ReadString and IsCanonicalFloat rely on
// 2.5 giving "2.5".
UnicodeString FloatText(double value) {
  CSetDecimalSeparator dot('.');
  return System::Sysutils::FloatToStr(value);
}


// A text of the document that is no well-formed UTF-8 after parsing: only the escape of a
// lone low surrogate gives one (the parser refuses a lone high surrogate itself).
bool HoldsLoneSurrogate(const Json::Value& value) {
  // The pointer pair is used because a JSON string may hold a NUL. The parser turns an escaped
  // DC00 into the bytes ED B0 80, which well-formed UTF-8 never contains.
  if (value.isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    value.getString(&begin, &end);
    return !System::IsUtf8(std::string_view(begin, size_t(end - begin)));
  }
  if (value.isObject()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const char* end = nullptr;
      const char* begin = it.memberName(&end);
      if (!System::IsUtf8(std::string_view(begin, size_t(end - begin))) || HoldsLoneSurrogate(*it)) return true;
    }
  } else if (value.isArray()) {
    for (const Json::Value& item : value)
      if (HoldsLoneSurrogate(item)) return true;
  }
  return false;
}

// Names of an object's members in the document's order.
void AddNames(const Json::Value* object, TStrings* list) {
  if (!object || !object->isObject()) return;
  // jsoncpp keeps members in a map sorted by the bytes of their names, so "B" comes before "a"
  // whatever order they were written in.
  for (auto it = object->begin(); it != object->end(); ++it) list->Add(FromUtf8(it.name()));
}

}  // namespace

CJsonIniImp::CJsonIniImp(const UnicodeString& jsonFileName) : fJsonFileName(jsonFileName) {}

CJsonIniImp::~CJsonIniImp() = default;

void CJsonIniImp::Load() {
  if (!System::Sysutils::FileExists(fJsonFileName, true)) return;
  std::string text;
  {
    CStdInFileStream in(fJsonFileName);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A document that is not UTF-8 throughout is text of the system code page (as a hand-
  // edited file saved by an ANSI editor is): read so, it is saved as UTF-8.
  if (!System::IsUtf8(text)) text = System::CodePage::Utf16ToUtf8(System::CodePage::AnsiToUtf16(text));
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Parsing fills a local value, and fRoot is touched only after all checks have passed, so a
  // failure leaves the old tree and both pointers usable.
  Json::Value root;
  Json::String errors;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  bool parsed = false;
  try {
    parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
  } catch (const Json::Exception& e) {
    // The parser's own limits (nesting deeper than its stack limit) raise.
    errors = e.what();
  }
  if (parsed && HoldsLoneSurrogate(root)) {
    // It would save as U+FFFD and so could merge with another key.
    parsed = false;
    errors = "A \\u escape names a lone surrogate";
  }
  if (!parsed) {
    throw System::Sysutils::Exception(u"Parse-Error in JSON-File: \"" + fJsonFileName + u"\"\nError:\n" +
                                      UnicodeString(AnsiString(std::string_view(errors))));
  }
  // The old tree now lives in the local root and dies on return, so both pointers are reset and
  // found again by the names kept in the base class, the file first because SetSection searches in
  // it. A selected name the loaded document lacks is added to it as null.
  fRoot.swap(root);
  fFileObj = nullptr;
  fSectionObj = nullptr;
  if (!fFile.IsEmpty()) SetFile(fFile);
  if (!fSection.IsEmpty()) SetSection(fSection);
}

void CJsonIniImp::Save() {
  Json::StreamWriterBuilder builder;
  builder["commentStyle"] = "None";
  builder["indentation"] = "\t";
  // The whole text is built before the file is opened, so an error while building it cannot leave
  // an emptied file.
  const std::string text = Json::writeString(builder, fRoot) + "\n";
  // Windows refuses to overwrite a read-only file, whoever asks.
  if (BTL::FileReadOnly(fJsonFileName))
    throw System::Classes::EFCreateError(u"Cannot create file \"" + fJsonFileName + u"\". The file is read-only");
  CStdOutFileStream out(fJsonFileName, fomCreate, fsmDenyNone);
  out.write(text.data(), std::streamsize(text.size()));
  // Pushes buffered bytes out now, so that a failed write shows in the stream state tested below;
  // a destructor could not report it.
  out.flush();
  if (!out) throw System::Classes::EWriteError(u"Cannot write the file \"" + fJsonFileName + u"\"");
}

void CJsonIniImp::SetFile(const UnicodeString& fileName) {
  AIniImp::SetFile(fileName);
  const std::string name = Utf8(fileName);
  // A null root becomes an object here, so from the first SetFile on the document counts as having
  // content. demand adds a missing name as null. The pointer stays good while other files are
  // added, since map nodes do not move.
  if (fRoot.isNull()) fRoot = Json::Value(Json::objectValue);
  fFileObj = fRoot.isObject() ? fRoot.demand(name.data(), name.data() + name.size()) : nullptr;
}

void CJsonIniImp::SetSection(const UnicodeString& section) {
  AIniImp::SetSection(section);
  fSectionObj = nullptr;
  // A settings file or section that is neither an object nor null (a hand-edited document)
  // is left alone: reads give defaults, writes are dropped.
  if (!fFileObj || !(fFileObj->isObject() || fFileObj->isNull())) return;
  const std::string name = Utf8(section);
  // Selecting a section already changes the document: operator[] turns a null file into an object
  // and adds a missing section as null, which Save writes out.
  Json::Value* member = &(*fFileObj)[name];
  if (member->isObject() || member->isNull()) fSectionObj = member;
}

const Json::Value* CJsonIniImp::Member(const Json::Value* object, const UnicodeString& name) const {
  if (!object || !object->isObject()) return nullptr;
  const std::string n = Utf8(name);
  const Json::Value* v = object->find(n.data(), n.data() + n.size());
  // A member holding null reads as missing, so the caller gets its default. SectionExists and the
  // key tests use find for the last name instead and report such a member as present.
  return v && !v->isNull() ? v : nullptr;
}

bool CJsonIniImp::FileExists() { return fFileObj && !fFileObj->isNull(); }

bool CJsonIniImp::SectionExists(const UnicodeString& section) {
  if (!fFileObj || !fFileObj->isObject()) return false;
  const std::string n = Utf8(section);
  return fFileObj->find(n.data(), n.data() + n.size()) != nullptr;
}

bool CJsonIniImp::KeyExists(const UnicodeString& section, const UnicodeString& key) {
  const Json::Value* s = Member(fFileObj, section);
  if (!s || !s->isObject()) return false;
  const std::string n = Utf8(key);
  return s->find(n.data(), n.data() + n.size()) != nullptr;
}

bool CJsonIniImp::KeyExists2(const UnicodeString& key) {
  if (!fSectionObj || !fSectionObj->isObject()) return false;
  const std::string n = Utf8(key);
  return fSectionObj->find(n.data(), n.data() + n.size()) != nullptr;
}

void CJsonIniImp::ReadSections(TStrings* list) {
  CStringsUpdate update(list);
  list->Clear();
  AddNames(fFileObj, list);
}

void CJsonIniImp::ReadKeys(const UnicodeString& section, TStrings* list) {
  CStringsUpdate update(list);
  list->Clear();
  AddNames(Member(fFileObj, section), list);
}

void CJsonIniImp::Clear() {
  if (!fFileObj) return;
  if (fFileObj->isObject()) fFileObj->clear();
  // The section's node went with the clearing, so writes are dropped until the next SetSection.
  // The file's own name and the other files stay.
  fSectionObj = nullptr;
}

void CJsonIniImp::EraseSection(const UnicodeString& section) {
  if (!fFileObj || !fFileObj->isObject()) return;
  const std::string n = Utf8(section);
  const Json::Value* member = fFileObj->find(n.data(), n.data() + n.size());
  if (!member) return;
  // Compared before the removal, which destroys the node and would leave this pointer dangling.
  if (member == fSectionObj) fSectionObj = nullptr;
  fFileObj->removeMember(n.data(), n.data() + n.size(), nullptr);
}

void CJsonIniImp::DeleteKey(const UnicodeString& key) {
  if (!fSectionObj || !fSectionObj->isObject()) return;
  const std::string n = Utf8(key);
  fSectionObj->removeMember(n.data(), n.data() + n.size(), nullptr);
}

bool CJsonIniImp::ReadBool(const UnicodeString& key, bool def) {
  const Json::Value* v = Value(key);
  if (!v) return def;
  if (v->isString()) return AIniImp::ReadBool(key, def);
  return v->isConvertibleTo(Json::booleanValue) ? v->asBool() : def;
}

int CJsonIniImp::ReadInteger(const UnicodeString& key, int def) {
  const Json::Value* v = Value(key);
  if (!v) return def;
  if (v->isString()) return AIniImp::ReadInteger(key, def);
  // The test covers kind and range, since asInt raises on a misfit: 2.5 gives 2, but 1099511627776
  // exceeds an int and gives the default.
  return v->isConvertibleTo(Json::intValue) ? v->asInt() : def;
}

__int64 CJsonIniImp::ReadInt64(const UnicodeString& key, __int64 def) {
  const Json::Value* v = Value(key);
  if (!v) return def;
  if (v->isString()) return AIniImp::ReadInt64(key, def);
  switch (v->type()) {
    case Json::booleanValue: return v->asBool() ? 1 : 0;
    case Json::intValue: return v->asInt64();
    case Json::uintValue: return v->isInt64() ? v->asInt64() : def;
    case Json::realValue: {
      const double d = v->asDouble();
      // The upper bound is exclusive because 2^63 no longer fits and converting it would be
      // undefined, while -2^63 just fits. NaN fails both comparisons and gives the default; 2.9 is
      // cut to 2.
      return d >= -9223372036854775808.0 && d < 9223372036854775808.0 ? static_cast<long long>(d) : def;
    }
    default: return def;
  }
}

double CJsonIniImp::ReadFloat(const UnicodeString& key, double def) {
  const Json::Value* v = Value(key);
  if (!v) return def;
  if (v->isString()) return AIniImp::ReadFloat(key, def);
  return v->isConvertibleTo(Json::realValue) ? v->asDouble() : def;
}

UnicodeString CJsonIniImp::ReadString(const UnicodeString& key, const UnicodeString& def) {
  const Json::Value* v = Value(key);
  if (!v) return def;
  if (v->isString()) {
    const char* begin = nullptr;
    const char* end = nullptr;
    v->getString(&begin, &end);
    return FromUtf8(std::string(begin, end));
  }
  switch (v->type()) {
    case Json::booleanValue: return v->asBool() ? u"true" : u"false";
    case Json::intValue: return System::Sysutils::IntToStr(v->asInt64());
    case Json::uintValue: return System::Sysutils::UIntToStr(uint64_t(v->asUInt64()));
    case Json::realValue: return FloatText(v->asDouble());
    default: return def;
  }
}

void CJsonIniImp::Set(const UnicodeString& key, Json::Value value) {
  if (!fSectionObj) return;
  const std::string n = Utf8(key);
  // demand finds or adds the key and turns a section that is still null into an object in place,
  // so fSectionObj stays valid. The swap replaces the old value whatever its kind.
  fSectionObj->demand(n.data(), n.data() + n.size())->swap(value);
}

void CJsonIniImp::WriteBool(const UnicodeString& key, bool value) { Set(key, Json::Value(value)); }

void CJsonIniImp::WriteInteger(const UnicodeString& key, int value) { Set(key, Json::Value(value)); }

void CJsonIniImp::WriteInt64(const UnicodeString& key, __int64 value) { Set(key, Json::Value(Json::Int64(value))); }

void CJsonIniImp::WriteFloat(const UnicodeString& key, double value) { Set(key, Json::Value(value)); }

void CJsonIniImp::WriteString(const UnicodeString& key, const UnicodeString& value) {
  const std::string bytes = Utf8(value);
  Set(key, Json::Value(bytes.data(), bytes.data() + bytes.size()));
}

// ---------------------------------------------------------------------------
CJsonIni::CJsonIni(const UnicodeString& jsonFileName)
    : AIni(new CJsonIniImp(jsonFileName)), fJsonImp(static_cast<CJsonIniImp*>(fImp)) {}

CJsonIni::CJsonIni(const UnicodeString& jsonFileName, const UnicodeString& iniFileName) : CJsonIni(jsonFileName) {
  setFile(BTL::ExtractFileName(iniFileName, true));
}

namespace {

// The text is exactly what the number gives back as text.
bool IsCanonicalInt(const UnicodeString& text) {
  // "007" converts to 7 and prints as "7", so it stays a text, as does "-0", which prints as "0".
  // A number too large for __int64 gives the default 0, which does not match either.
  if (!BTL::IsIntStrong(text)) return false;
  return System::Sysutils::IntToStr(BTL::StrToInt64Def(text, 0)) == text;
}

bool IsCanonicalFloat(const UnicodeString& text) {
  // "1.50" would print as "1.5" and therefore stays a text, so the import loses no digits.
  if (!BTL::IsDouble(text) || text.Pos(u",") > 0) return false;
  return FloatText(BTL::ToDouble(text)) == text;
}

}  // namespace

// Merges into the document: a key already there is overwritten, other keys stay. Files that differ
// only in their extension share one object. The last file and section handled remain current
// afterwards.
void CJsonIni::ImportIniFiles(const UnicodeString& folder, const UnicodeString& mask) {
  const UnicodeString path = BTL::AddPathDelimiter(folder);
  CStringList names;
  BTL::GetFiles(path, mask, names);
  for (int i = 0; i < names.getCount(); ++i) {
    CWIN_IniFile ini(path + names[i]);
    setFile(BTL::ExtractFileName(names[i], true));
    CStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.getCount(); ++s) {
      ini.setSection(sections[s]);
      setSection(sections[s]);
      CStringList keys;
      ini.ReadKeys(sections[s], keys);
      for (int k = 0; k < keys.getCount(); ++k) {
        const UnicodeString text = ini.ReadString(keys[k], UnicodeString());
        // The order of the tests matters: "1" would also pass as a decimal, so integers are tried
        // first. The comparison with "true" is exact, so "TRUE" stays a text.
        if (text == u"false")
          WriteBool(keys[k], false);
        else if (text == u"true")
          WriteBool(keys[k], true);
        else if (IsCanonicalInt(text))
          WriteInt64(keys[k], BTL::StrToInt64Def(text, 0));
        else if (IsCanonicalFloat(text))
          WriteFloat(keys[k], BTL::ToDouble(text));
        else
          WriteString(keys[k], text);
      }
    }
  }
}

}  // namespace BTL
