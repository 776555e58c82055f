// A mail through the user's mail client (Simple MAPI).
#pragma once

#include "platform/Platform.h"

namespace BTL {

// Hands a mail to the mail client, which may show it for editing first (showDialog: logon UI
// and dialog). The first recipient is always passed, also without address; the second only
// with one. Texts are 8-bit texts of the system code page; addresses go as they are (an
// "SMTP:" prefix is fine). Returns the MAPI result (0 = success); a failure has also been
// shown in an error dialog with the repository's text of that result, when the host's text
// repository is loaded. Nothing is thrown for a MAPI failure.
int SendEMail(const AnsiString& subject, const AnsiString& text, const AnsiString& senderName,
              const AnsiString& senderAddress, const AnsiString& name1, const AnsiString& address1,
              const AnsiString& name2, const AnsiString& address2, bool showDialog);

}  // namespace BTL
