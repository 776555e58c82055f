// The Firebird client libraries a connection may fall back to: the first existing file of
// each candidate list, empty when none exists. The lists are empty in this version (the
// program's linked client is used); tests set them.
#pragma once

#include <vector>

#include "platform/rtl/Rtl_string.h"

namespace DB {

using System::UnicodeString;

UnicodeString FindFirebird30EmbeddedDll();
UnicodeString FindFirebird25EmbeddedDll();
UnicodeString FindFirebird25ClientDll();

enum class EFirebirdLibrary { Embedded30, Embedded25, Client25 };
// Test hook: the candidate files of one list, in order.
void SetFirebirdLibraryCandidates(EFirebirdLibrary library, const std::vector<UnicodeString>& files);

}  // namespace DB
