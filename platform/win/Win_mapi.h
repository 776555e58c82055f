// Simple MAPI's MapiSendMail, handed to the desktop's mail client.
//
// The message goes to `xdg-email` (started with posix_spawnp, never through a shell, and
// waited for): --utf8, then --cc / --bcc per copy recipient, --subject, --body, --attach per
// file, then the MAPI_TO addresses; 8-bit texts are cp1252 and become UTF-8. A leading
// "SMTP:" of an address is dropped. The client always opens its composer (there is no
// silent send on the desktop), and it sends from its own account: the originator is not
// passed on. Tests set a sink that receives the call in place of the start.
//
// Results: SUCCESS_SUCCESS when the client took the mail; MAPI_E_FAILURE when xdg-email
// cannot be started or fails; MAPI_E_ATTACHMENT_NOT_FOUND for a file that is missing;
// MAPI_E_BAD_RECIPTYPE for a recipient that is neither TO, CC nor BCC; MAPI_E_UNKNOWN_RECIPIENT
// for an address that is not a plain mail address (blanks, controls, a leading "-" or one of
// ?&,;:<>()[]"'\ after the prefix), and without MAPI_DIALOG for a recipient without an
// address or a mail without recipients. With MAPI_DIALOG a recipient without an address is
// left for the user to fill in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win_types.h"

using LHANDLE = ULONG_PTR;
using FLAGS = ULONG;

constexpr ULONG MAPI_ORIG = 0;
constexpr ULONG MAPI_TO = 1;
constexpr ULONG MAPI_CC = 2;
constexpr ULONG MAPI_BCC = 3;

constexpr FLAGS MAPI_LOGON_UI = 0x1;
constexpr FLAGS MAPI_NEW_SESSION = 0x2;
constexpr FLAGS MAPI_DIALOG = 0x8;

constexpr ULONG SUCCESS_SUCCESS = 0;
constexpr ULONG MAPI_USER_ABORT = 1;
constexpr ULONG MAPI_E_FAILURE = 2;
constexpr ULONG MAPI_E_LOGIN_FAILURE = 3;
constexpr ULONG MAPI_E_INSUFFICIENT_MEMORY = 5;
constexpr ULONG MAPI_E_TOO_MANY_FILES = 9;
constexpr ULONG MAPI_E_TOO_MANY_RECIPIENTS = 10;
constexpr ULONG MAPI_E_ATTACHMENT_NOT_FOUND = 11;
constexpr ULONG MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
constexpr ULONG MAPI_E_UNKNOWN_RECIPIENT = 14;
constexpr ULONG MAPI_E_BAD_RECIPTYPE = 15;
constexpr ULONG MAPI_E_TEXT_TOO_LARGE = 18;
constexpr ULONG MAPI_E_AMBIGUOUS_RECIPIENT = 21;

// The published record layouts, in field order.
struct MapiRecipDesc {
  ULONG ulReserved;
  ULONG ulRecipClass;
  LPSTR lpszName;
  LPSTR lpszAddress;
  ULONG ulEIDSize;
  LPVOID lpEntryID;
};
using lpMapiRecipDesc = MapiRecipDesc*;

struct MapiFileDesc {
  ULONG ulReserved;
  ULONG flFlags;
  ULONG nPosition;
  LPSTR lpszPathName;  // the file to attach
  LPSTR lpszFileName;  // the name shown; not passed on (the client shows the file's own)
  LPVOID lpFileType;
};
using lpMapiFileDesc = MapiFileDesc*;

struct MapiMessage {
  ULONG ulReserved;
  LPSTR lpszSubject;
  LPSTR lpszNoteText;
  LPSTR lpszMessageType;
  LPSTR lpszDateReceived;
  LPSTR lpszConversationID;
  FLAGS flFlags;
  lpMapiRecipDesc lpOriginator;
  ULONG nRecipCount;
  lpMapiRecipDesc lpRecips;
  ULONG nFileCount;
  lpMapiFileDesc lpFiles;
};
using lpMapiMessage = MapiMessage*;

PLATFORM_API ULONG MapiSendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message, FLAGS flags, ULONG reserved);

namespace Win {

// One call as the mail client would get it (texts UTF-8).
struct MailCall {
  LHANDLE session = 0;
  ULONG_PTR uiParam = 0;
  FLAGS flags = 0;
  std::string subject, body;
  std::string originatorName, originatorAddress;
  std::vector<std::string> to, cc, bcc;  // addresses without the SMTP: prefix
  std::vector<std::string> attachments;
  std::vector<std::string> argv;  // the program and its arguments
};

using MailSink = std::function<ULONG(const MailCall&)>;
// Calls go to the sink (its result is MapiSendMail's) instead of the mail client; an empty
// sink restores the client. Returns the previous sink.
PLATFORM_API MailSink SetMailSink(MailSink sink);

}  // namespace Win
