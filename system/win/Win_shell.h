// Shell calls: executing files with a verb, finding a document's program, the texts of shell
// errors, and opening web addresses and new mails in the user's programs.
#pragma once

#include "platform/Platform.h"
#include "platform/win/Win_drop.h"
#include "platform/win/Win_icons.h"
#include "platform/win/Win_shellexec.h"

namespace WIN {

// ShellExecuteW with the five values; a result of 32 or less throws
// XWinError(result, "ShellExecute", file). Returns the result.
int ShellExecuteW(const UnicodeString& verb, const UnicodeString& file, const UnicodeString& parameters,
                  const UnicodeString& folder, int show);
int ShellOpen(const UnicodeString& file);
int ShellPrint(const UnicodeString& file);
int ShellExplore(const UnicodeString& folder);
int ShellExplore(const UnicodeString& folder, const UnicodeString& parameters);
// The program associated with the document (a wide text throughout); a result of 32 or less
// throws XWinError(result).
UnicodeString FindExecutableW(const UnicodeString& file);
// Empty for a result above 32; else "ShellExecute" (+ ": " + file) + "\n\n" + the text of the
// result's key in section "ids_BTL" of the host's repository.
UnicodeString ShellErrorMessage(HINSTANCE result, UnicodeString file);
// Clears the list, appends the full name of every dropped file in order and releases the drop.
void DragQueryFiles(HDROP drop, TStrings* list);

// Icons of files (the platform's ExtractIcon functions with the application's handle):
// ".ico" files by image index (-1: their count, as the handle value), ".png" and ".bmp" as
// one icon; other files give none. The caller destroys what it gets.
HICON ExtractIconW(const WideChar* file, unsigned int index);
HICON ExtractIconW(const UnicodeString& file, unsigned int index);
HICON ExtractIconA(const char* file, unsigned int index);
HICON ExtractIconA(const AnsiString& file, unsigned int index);
int ExtractIconExW(const UnicodeString& file, int index, HICON* large, HICON* small, unsigned int count);
// An ".ico" file's first icon, else a built-in document icon.
HICON ExtractAssociatedIconW(const UnicodeString& file, unsigned short& index);
// The file's first icon at 16 × 16; null when it has none.
HICON ExtractSmallIcon(const UnicodeString& file);
// Gives an empty side of the bitmap 16 pixels, fills (0, 0, 16, 16) with the background,
// draws the icon there at 16 × 16 (a failure throws XLastError) and sets the bottom-left
// pixel (0, 15) to the colour value 1.
void DrawSmalIcon(TBitmap* bitmap, HICON icon, TColor background);

}  // namespace WIN

namespace BTL {

// Opens the address in the user's browser; "http://" is put in front only when the address
// has no scheme of its own (so "https://" stays). Failures are ignored.
void ExecHttp(const UnicodeString& address);
// Opens a new mail to the address. Address, subject and body are percent-encoded (UTF-8) as
// mailto URLs require; the first header follows "?", the next "&". Failures are ignored.
void ExecEMailTo(const UnicodeString& address);
void ExecEMailTo(const UnicodeString& address, const UnicodeString& subject, const UnicodeString& body);
// Percent-encodes the UTF-8 bytes of the text but the unreserved characters and those of keep.
UnicodeString PercentEncode(const UnicodeString& text, const char* keep = "");
// The mailto URL ExecEMailTo opens.
UnicodeString MailToUrl(const UnicodeString& address, const UnicodeString& subject, const UnicodeString& body);

}  // namespace BTL
