#include "db/access/Db_clientlibs.h"

#include <array>
#include <filesystem>

namespace DB {

namespace {

std::vector<UnicodeString>& Candidates(EFirebirdLibrary library) {
  static std::array<std::vector<UnicodeString>, 3> lists;
  return lists[size_t(library)];
}

UnicodeString FirstExisting(EFirebirdLibrary library) {
  for (const UnicodeString& f : Candidates(library)) {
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
  Candidates(library) = files;
}

}  // namespace DB
