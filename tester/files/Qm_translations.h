// The tester's language file: keys of its database texts to the texts of culture "de-DE".
#pragma once

#include <map>

#include "platform/Platform.h"

class TDLG_PROGRESSBAR;

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

// The tester's texts: key as written in its documents, value the translation.
using CTranslationMap = std::map<UnicodeString, UnicodeString>;

// The dictionary of the language container in the temporary folder; empty (and no dialog)
// when the container is missing, damaged or empty.
CTranslationMap LoadTesterTranslations(TDLG_PROGRESSBAR* dialog);
// The dictionary of a language file's text: the children of the "sl:TRANSLATIONS" of the
// "sl:MoFile" whose "Culture" is "de-DE", each "Key" to its element text; a later key wins,
// an empty key is skipped. Empty when the text does not parse (no message). The dialog,
// when given, steps once per node.
CTranslationMap ParseTesterTranslations(const AnsiString& text, TDLG_PROGRESSBAR* dialog);

}  // namespace QUORV_M
