// Tester data on disk: the temporary exchange files, plain text files, the password
// container (a zip archive whose one member "backup.tvb" holds the tester XML, deflated and
// under the traditional PKWARE encryption), loading a data file by its extension, and the
// two tests on the "<reply>" wrapper of the serial link.
#pragma once

#include "platform/Platform.h"

namespace QUORV_M {

using System::AnsiString;
using System::UnicodeString;

// The add-in's temporary folder: the product's temporary folder + "QUORVATIX_M/".
UnicodeString GetTesterTempFolder();
// "QUORVATIX_M_Temp_Import.tvr" (import) or "QUORVATIX_M_Temp_Export.tvr" in that folder.
UnicodeString GetTempExchangeFileName(bool import);
// The containers of the tester's sequences and language file, and the plain text written
// while a container is made.
UnicodeString GetTempSequencesFileName();
UnicodeString GetTempLanguageFileName();
UnicodeString GetTempContainerTextFileName();

// Creates or overwrites the file with the text. A text whose XML declaration names UTF-8
// and whose bytes are not UTF-8 yet is taken as code page 1252 and written as UTF-8 (no
// byte-order mark); any other text is written byte for byte. True when written; a file
// that cannot be created or written raises the file layer's exception.
bool WriteTextFile(const AnsiString& text, const UnicodeString& fileName);

// The container name for a target: a final ".xml" or ".etc" (any case) becomes ".tvr",
// any other name stays.
UnicodeString TesterContainerName(const UnicodeString& target);

// Writes the text as a container. The text is narrowed to code page 1252 first; a text that
// declares UTF-8 and holds characters outside that page is written as UTF-8 directly.
// False when the archive cannot be made; an unwritable temporary text file raises.
bool WriteTesterContainer(const UnicodeString& text, const UnicodeString& target);
// The same for an 8-bit text, whose bytes go in as they are (see WriteTextFile).
bool SaveTesterContainer(const AnsiString& text, const UnicodeString& target);
// The member's bytes, cut at a first NUL; empty for a missing file, a foreign or damaged
// archive, a missing member or a wrong password.
AnsiString ReadTesterContainer(const UnicodeString& fileName);

// The tester XML of a data file by its final extension (any case): ".tvr" a container,
// ".xml" and ".etc" the file's bytes (a file that cannot be opened raises); any other
// extension an empty text without reading.
AnsiString LoadTesterFile(const UnicodeString& fileName);

// True when the text holds both "<reply>" and "</reply>".
bool IsReplyText(const AnsiString& text);
// With both tags: the text from the first "<reply>" on; otherwise the text unchanged.
AnsiString CutToReply(const AnsiString& text);

}  // namespace QUORV_M
