/*
 * Finds the text repository beside the running executable and loads one language of it through
 * TVR_IDS.
 */
#include "tavero/Tavero_texts.h"

#include <unistd.h>

#include <climits>

#include "platform/textrepo/TextRepo.h"

namespace Tavero {

bool IsHostTextLanguage(const std::string& language) { return language == "de" || language == "en"; }

std::string HostTextFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the count n.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string exe(path, size_t(n));
  // Keeps the slash: "/opt/t/tavero" gives "/opt/t/Data/TextRepo".
  return exe.substr(0, exe.rfind('/') + 1) + "Data/TextRepo";
}

bool LoadHostTexts(const std::string& language, const std::string& folder) {
  const std::string base = folder.empty() ? HostTextFolder() : folder;
  if (base.empty()) return false;
  return TVR_IDS::Load(System::UnicodeString(System::UTF8String(base.c_str())),
                       System::UnicodeString(System::UTF8String(language.c_str())));
}

}  // namespace Tavero
