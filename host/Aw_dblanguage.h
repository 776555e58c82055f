// The language of the host database (from the country it records) and the language part
// of the add-in's text-file names (prefix + "_" + language + ".ids").
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace AW {

using System::UnicodeString;

// The numeric country code (ISO 3166-1) of the host database; 276 when the query has no
// CODE field. A value that is not an integer raises EConvertError.
int GetHostDBCountryCode();
// 276 -> "de", 826 -> "en_GB", anything else "de".
UnicodeString CountryCodeToLanguage(int countryCode);
UnicodeString GetHostDBLanguage();
// What lies between prefix + "_" and ".ids"; "de" when either is missing.
UnicodeString GetIdsFileLanguage(const UnicodeString& prefix, const UnicodeString& fileName);
// Every occurrence of oldText in subject replaced by newText.
UnicodeString ReplaceAllInText(const UnicodeString& newText, const UnicodeString& oldText,
                               const UnicodeString& subject);
// The file name with its language part replaced; unchanged when it is that language already
// or has no language part.
UnicodeString ReplaceIdsFileLanguage(const UnicodeString& prefix, const UnicodeString& language,
                                     const UnicodeString& fileName);

}  // namespace AW
