/*
 * Turns a MAPI message into one xdg-email command line and either runs it or hands it to a sink.
 * MapiSendMail checks the recipients, then the files, and builds the arguments last, so a refused
 * message starts nothing. The sink is one process-wide value behind a mutex and is looked up anew
 * for each send.
 */
#include "platform/win/Win_mapi.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>

#include "platform/rtl/Rtl_string.h"

extern char** environ;

namespace {

// Built on first use, so a sink can be set even from another file's static initialiser.
std::mutex& SinkLock() {
  static std::mutex m;
  return m;
}
Win::MailSink& Sink() {
  static Win::MailSink sink;
  return sink;
}

std::string Utf8(LPCSTR text) { return text ? System::CodePage::Utf16ToUtf8(System::CodePage::AnsiToUtf16(text)) : std::string(); }

// The address without an "SMTP:" prefix (any case).
std::string PlainAddress(const std::string& address) {
  if (address.size() >= 5) {
    std::string head = address.substr(0, 5);
    for (char& c : head) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (head == "SMTP:") return address.substr(5);
  }
  return address;
}

// Only plain addresses reach the client: nothing that reads as an option or changes the
// mailto link it builds.
bool SafeAddress(const std::string& address) {
  if (address.empty() || address[0] == '-') return false;
  // Unsigned, because UTF-8 bytes from 0x80 up would be negative as a signed char and be refused
  // as controls.
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7F) return false;
    if (std::string_view("?&,;:<>()[]\"'\\%").find(char(c)) != std::string_view::npos) return false;
  }
  return true;
}

ULONG Spawn(const std::vector<std::string>& args) {
  // The pointers borrow the strings of args, which outlive the call; the null entry ends the list.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return MAPI_E_FAILURE;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so only EINTR tries again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return MAPI_E_FAILURE;
  }
  // A client killed by a signal has no exit code to translate.
  if (!WIFEXITED(status)) return MAPI_E_FAILURE;
  switch (WEXITSTATUS(status)) {
    case 0:
      return SUCCESS_SUCCESS;
    case 2:  // a file does not exist
      return MAPI_E_ATTACHMENT_NOT_FOUND;
    default:
      return MAPI_E_FAILURE;
  }
}

}  // namespace

ULONG MapiSendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message, FLAGS flags, ULONG) {
  if (!message) return MAPI_E_FAILURE;
  Win::MailCall call;
  call.session = session;
  call.uiParam = uiParam;
  call.flags = flags;
  call.subject = Utf8(message->lpszSubject);
  call.body = Utf8(message->lpszNoteText);
  if (message->lpOriginator) {
    call.originatorName = Utf8(message->lpOriginator->lpszName);
    call.originatorAddress = Utf8(message->lpOriginator->lpszAddress);
  }
  const bool dialog = (flags & MAPI_DIALOG) != 0;

  for (ULONG i = 0; i < message->nRecipCount; ++i) {
    const MapiRecipDesc& r = message->lpRecips[i];
    std::string address = PlainAddress(Utf8(r.lpszAddress));
    if (r.ulRecipClass != MAPI_TO && r.ulRecipClass != MAPI_CC && r.ulRecipClass != MAPI_BCC) return MAPI_E_BAD_RECIPTYPE;
    if (address.empty()) {
      if (dialog) continue;
      return MAPI_E_UNKNOWN_RECIPIENT;
    }
    if (!SafeAddress(address)) return MAPI_E_UNKNOWN_RECIPIENT;
    (r.ulRecipClass == MAPI_TO ? call.to : r.ulRecipClass == MAPI_CC ? call.cc : call.bcc).push_back(address);
  }
  // Reached with empty lists only when the message named no recipients, since a blank one has
  // already returned without the dialog.
  if (!dialog && call.to.empty() && call.cc.empty() && call.bcc.empty()) return MAPI_E_UNKNOWN_RECIPIENT;

  for (ULONG i = 0; i < message->nFileCount; ++i) {
    std::string path = Utf8(message->lpFiles[i].lpszPathName);
    struct stat st;
    // stat follows symbolic links, so a link to a regular file passes while a directory does not.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return MAPI_E_ATTACHMENT_NOT_FOUND;
    call.attachments.push_back(path);
  }

  call.argv = {"xdg-email", "--utf8"};
  for (const std::string& a : call.cc) call.argv.insert(call.argv.end(), {"--cc", a});
  for (const std::string& a : call.bcc) call.argv.insert(call.argv.end(), {"--bcc", a});
  if (!call.subject.empty()) call.argv.insert(call.argv.end(), {"--subject", call.subject});
  if (!call.body.empty()) call.argv.insert(call.argv.end(), {"--body", call.body});
  for (const std::string& f : call.attachments) call.argv.insert(call.argv.end(), {"--attach", f});
  // The TO addresses are positional and come last, with no "--" before them; that is why
  // SafeAddress refuses a leading "-".
  call.argv.insert(call.argv.end(), call.to.begin(), call.to.end());

  Win::MailSink sink;
  {
    // The sink is copied under the lock but called outside it: a sink may then call SetMailSink
    // without a deadlock, and a replaced one stays alive until its call ends.
    std::lock_guard<std::mutex> guard(SinkLock());
    sink = Sink();
  }
  return sink ? sink(call) : Spawn(call.argv);
}

namespace Win {

MailSink SetMailSink(MailSink sink) {
  std::lock_guard<std::mutex> guard(SinkLock());
  MailSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace Win
