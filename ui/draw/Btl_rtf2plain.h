// Plain text of a short RTF text (a note, a comment) for grids, edits and exports.
//
// A text is RTF when it is longer than five characters and starts with "{\rtf". Its text
// is kept from every group except destinations (\fonttbl, \colortbl, \stylesheet, \info,
// \pict and groups opened with \*). \par and \line give the line-break text, \tab a tab,
// \uN its character (the \ucN fallback after it skipped, 1 by default), \'hh a byte of the
// \ansicpg code page (1252 by default; a code page the platform cannot decode is read as
// 1252), \\ \{ \} their character. Other control words and symbols are dropped, and so are
// CR and LF. A result that is just the line-break text is empty.
//
// A text that is not RTF comes back unchanged, with CR LF turned into LF when the
// line-break text is "\n".
#pragma once

#include "platform/rtl/Rtl_string.h"

namespace BTL {

using System::UnicodeString;

class CRTF2Plain {
 public:
  CRTF2Plain(const UnicodeString& rtf, const UnicodeString& lineBreak);

  UnicodeString GetPlainText();

 private:
  UnicodeString fRtf;
  UnicodeString fLineBreak;
  UnicodeString fResult;
};

// With "\n" as line break.
UnicodeString RTF2Plain(const UnicodeString& rtf);

}  // namespace BTL
