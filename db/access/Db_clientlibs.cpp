/*
 * Finds a Firebird client library by walking a list of candidate paths and returning the first
 * that is a regular file. Each library has its own entry in a static array, holding the list built
 * once and an optional replacement. The public finders only choose the entry.
 */
#include "db/access/Db_clientlibs.h"

#include <array>
#include <filesystem>
#include <optional>

#include "system/Btl_pathnames.h"

namespace DB {

namespace {

// The optional tells "not built yet" from "built but empty", so a list without known folders is
// not built again.
struct CList {
  std::optional<std::vector<UnicodeString>> built;
  std::vector<UnicodeString> override;
};

CList& List(EFirebirdLibrary library) {
  // Indexed by the enum's value; a new enumerator needs a larger array.
  static std::array<CList, 3> lists;
  return lists[size_t(library)];
}

// Folder + relative path; nothing when the folder is not known.
void AddCandidate(std::vector<UnicodeString>& list, const UnicodeString& folder, const char16_t* relative) {
  // The parts are joined as they are, so the folder must end with its separator.
  if (!folder.IsEmpty()) list.push_back(folder + relative);
}

std::vector<UnicodeString> Build(EFirebirdLibrary library) {
  std::vector<UnicodeString> list;
  const UnicodeString bin = BTL::GetBinPath();
  switch (library) {
    case EFirebirdLibrary::Embedded30:
      AddCandidate(list, bin, u"Firebird_3_0_embed/libfbclient.so");
      AddCandidate(list, BTL::GetProgramFilesPath(), u"Firebird/Firebird_3_0/libfbclient.so");
      break;
    case EFirebirdLibrary::Embedded25:
      AddCandidate(list, bin, u"Firebird_2_5_embed/libfbembed.so");
      break;
    case EFirebirdLibrary::Client25:
      AddCandidate(list, bin, u"Firebird_2_5/libfbclient.so");
      AddCandidate(list, BTL::GetProgramFilesPath(), u"Firebird/Firebird_2_5/libfbclient.so");
      break;
  }
  return list;
}

const std::vector<UnicodeString>& Built(EFirebirdLibrary library) {
  CList& l = List(library);
  if (!l.built) l.built = Build(library);
  return *l.built;
}

UnicodeString FirstExisting(EFirebirdLibrary library) {
  const CList& l = List(library);
  // A non-empty replacement wins, and the built list is then neither used nor built.
  for (const UnicodeString& f : l.override.empty() ? Built(library) : l.override) {
    // With an error code the check doesn't throw; an unreadable path just counts as not found.
    std::error_code ec;
    if (std::filesystem::is_regular_file(f.ToUtf8(), ec)) return f;
  }
  return UnicodeString();
}

}  // namespace

UnicodeString FindFirebird30EmbeddedDll() { return FirstExisting(EFirebirdLibrary::Embedded30); }
UnicodeString FindFirebird25EmbeddedDll() { return FirstExisting(EFirebirdLibrary::Embedded25); }
UnicodeString FindFirebird25ClientDll() { return FirstExisting(EFirebirdLibrary::Client25); }

void SetFirebirdLibraryCandidates(EFirebirdLibrary library, const std::vector<UnicodeString>& files) {
  // Leaves the built list alone, so clearing the replacement brings back the same paths.
  List(library).override = files;
}

}  // namespace DB
