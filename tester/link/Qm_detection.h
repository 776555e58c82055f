// Finding the tester and reading it: the search under a progress dialog, the read of the
// database (and, for the XML command set, of the language file) and the release of the
// driver. The workflows own the driver through a pointer of theirs (the holder); these
// functions create and delete the driver through it and leave it null when they delete it.
#pragma once

#include "addin/Qm_dlg_progressbar.h"
#include "tester/link/Qm_detectionhandler.h"

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

class CDriver;

// Creates the driver when the holder has none and searches the tester. True: found, the
// port open with the detected time-outs. False after a cancel, a failed search or a port
// error (driver deleted), or after the user declined the model (driver kept, port closed).
bool DetectTester(CDriver*& holder, TDLG_PROGRESSBAR* dialog, bool profile, bool exporting);
// Reads the database (and the language file with the XML command set); deletes the
// driver in every case. The text holds what was read, also when the result is false.
bool ReadTesterData(UnicodeString& text, CDriver*& holder, TDLG_PROGRESSBAR* dialog);
// Reads the language file and keeps it as the language container in the temporary folder.
bool ReadTesterLanguageFile(CDriver*& holder, TDLG_PROGRESSBAR* dialog);

}  // namespace QUORV_M
