// The Firebird client libraries a connection may use: the first existing file (links
// followed) of each candidate list, empty when none exists.
//   30 embedded: bin + "Firebird_3_0_embed/libfbclient.so",
//                Program Files + "Firebird/Firebird_3_0/libfbclient.so"
//   25 embedded: bin + "Firebird_2_5_embed/libfbembed.so"
//   25 client:   bin + "Firebird_2_5/libfbclient.so",
//                Program Files + "Firebird/Firebird_2_5/libfbclient.so"
// Each list is built at the finder's first call (a folder that is not known then is left
// out); the files are looked for on every call.
#pragma once

#include <vector>

#include "platform/rtl/Rtl_string.h"

namespace DB {

using System::UnicodeString;

UnicodeString FindFirebird30EmbeddedDll();
UnicodeString FindFirebird25EmbeddedDll();
UnicodeString FindFirebird25ClientDll();

enum class EFirebirdLibrary { Embedded30, Embedded25, Client25 };
// Test hook: these files, in order, in place of the built list; an empty list goes back to
// the built one.
void SetFirebirdLibraryCandidates(EFirebirdLibrary library, const std::vector<UnicodeString>& files);

}  // namespace DB
