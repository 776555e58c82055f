// tavero's own text repository, the host texts the add-in asks for (about box, buttons,
// messages of the class library): the ".ids" files of one language in
// <program folder>/Data/TextRepo/<language>/ (data/textrepo of the sources, copied there by
// the build), loaded at start as the host's repository (_g_IDS).
#pragma once

#include <string>

namespace Tavero {

// The languages tavero has texts in: "de" and "en".
bool IsHostTextLanguage(const std::string& language);

// The repository folder beside the program: <program folder>/Data/TextRepo.
std::string HostTextFolder();

// Loads <folder>/<language>/*.ids (folder empty: HostTextFolder()) as the host's repository;
// false, with nothing changed, when that folder is missing.
bool LoadHostTexts(const std::string& language, const std::string& folder = std::string());

}  // namespace Tavero
