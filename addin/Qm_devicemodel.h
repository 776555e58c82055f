// Which testers the add-in works with, told by the order number a tester reports: the
// supported models of the two families, a question for a related but unlisted model, and
// the family tests that the link, the export and the XML conversion ask.
#pragma once

#include "tester/xml/Str_testdevice.h"

namespace QUORV_M {

using System::UnicodeString;

// Supported order numbers of each family and the list shown in the question; entries
// are separated by "; ".
extern const char* const kQ724Models;
extern const char* const kQ710Models;
extern const char* const kShownModels;

// True when the list holds the order number as a whole entry.
bool IsInModelList(const UnicodeString& list, const UnicodeString& orderNo);

// True when the add-in goes on with this tester. An unlisted model of a known family is
// asked about (exporting chooses the question's closing text); anything else is refused
// with a warning; an empty order number is refused silently.
bool CheckDeviceModel(const CStr_TESTDEVICE& device, bool exporting);
// Yes/No question about an unlisted model; true on Yes.
bool ConfirmUnlistedModel(const CStr_TESTDEVICE& device, bool exporting);

// The model text contains "Q710" or "Q712" anywhere.
bool HasQ710Prefix(const UnicodeString& model);
// The model text contains "Q724" or "Q725" anywhere.
bool HasQ724Prefix(const UnicodeString& model);
// A supported second-family model or one with a second-family prefix.
bool IsQ724Device(const UnicodeString& model);
// Every firmware is accepted.
bool IsFirmwareSupported(const AnsiString& firmware, const AnsiString& hardware);

}  // namespace QUORV_M
