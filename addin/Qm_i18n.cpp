/*
 * Finds and loads the add-in's text files. Both classes initialise the same base with the same
 * folder and differ in the file name: Ci18n takes the base's own choice, Ci18nDB swaps in the host
 * database's language, kept in a process-wide cache.
 */
#include "addin/Qm_i18n.h"

#include "host/Aw_addin.h"
#include "host/Aw_dblanguage.h"
#include "platform/rtl/Rtl_processcache.h"

namespace QUORV_M {

const WideChar* const kIdsBaseName = u"AddIn_QUORVATIX_M";

namespace {

// Asked of the host once per connection.
UnicodeString& HostDBLanguage() {
  static System::ProcessCaches::TCached<UnicodeString, false> language;
  return language.Get([] { return UnicodeString(); });
}

}  // namespace

UnicodeString GetAddInIdsPath() {
  AW::AAddIn* addIn = AW::GetCurrentAddIn();
  // Without a current add-in the path is just the relative "Data/IDS/" part.
  UnicodeString folder = addIn ? addIn->GetAddInPath() : UnicodeString();
  return folder + u"Data" + System::Sysutils::PathDelim + u"IDS" + System::Sysutils::PathDelim;
}

Ci18n::Ci18n() : BTL::Gi18nIniFile<EIDS>(kIdsBaseName, nullptr) {
  Init(u"IDS", getFileName(), nullptr, GetAddInIdsPath());
}

Ci18n::~Ci18n() = default;

Ci18nDB::Ci18nDB() : BTL::Gi18nIniFile<EIDS>(kIdsBaseName, nullptr) {
  UnicodeString& language = HostDBLanguage();
  // The reference leads into the cache, so the answer serves later instances too. An empty answer
  // is asked for again next time.
  if (language.IsEmpty()) language = AW::GetHostDBLanguage();
  UnicodeString file = AW::ReplaceIdsFileLanguage(kIdsBaseName, language, getFileName());
  Init(u"IDS", file, nullptr, GetAddInIdsPath());
}

Ci18nDB::~Ci18nDB() = default;

}  // namespace QUORV_M
