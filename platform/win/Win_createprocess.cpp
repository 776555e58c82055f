/*
 * Starts child programs with posix_spawn and tracks them behind handles that can be waited on,
 * queried and terminated. CreateProcessW splits the command line, resolves the program and folder,
 * spawns the child and hands its Process record to a detached Reap thread. Reap stores the exit
 * code and sets ended under the record's lock, then wakes the waiters. The handle functions look
 * the record up through FindProcess and take the same lock, so they see either a running child or
 * a finished result.
 */
#include "platform/win/Win_createprocess.h"
#include "platform/win/Win_process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/rtl/Rtl_clock.h"
#include "platform/win/Win_handles.h"

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_string.h"

extern char** environ;

namespace Win {

std::vector<std::u16string> SplitCommandLine(const std::u16string& line) {
  std::vector<std::u16string> args;
  size_t i = 0, n = line.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (i < n && blank(line[i])) ++i;
  // An empty or blank line gives no arguments at all, not one empty argument; CreateProcessW
  // relies on this to detect that no program was named.
  if (i >= n) return args;
  // The program name: quoted up to the next quote, else up to the first blank.
  std::u16string first;
  if (line[i] == u'"') {
    ++i;
    while (i < n && line[i] != u'"') first += line[i++];
    if (i < n) ++i;
  } else {
    while (i < n && !blank(line[i])) first += line[i++];
  }
  args.push_back(first);
  for (;;) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    std::u16string arg;
    bool quoted = false;
    // Blanks end the argument only outside quotes, so a quote that is never closed takes in the
    // rest of the line.
    while (i < n && (quoted || !blank(line[i]))) {
      if (line[i] == u'\\') {
        // The whole run of backslashes is counted first, because its meaning depends on whether a
        // quote follows. Three before a quote give 3 / 2 = 1 backslash and a literal quote. Two
        // give one backslash and leave the quote at line[i], so the next turn of the loop toggles
        // quoting.
        size_t count = 0;
        while (i < n && line[i] == u'\\') ++count, ++i;
        if (i < n && line[i] == u'"') {
          arg.append(count / 2, u'\\');
          if (count % 2) {
            arg += u'"';
            ++i;
          }
        } else {
          arg.append(count, u'\\');
        }
      } else if (line[i] == u'"') {
        // Quoting stays on after a doubled quote: "a""b" gives the single argument a"b.
        if (quoted && i + 1 < n && line[i + 1] == u'"') {
          arg += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += line[i++];
      }
    }
    // Pushed even when empty, so "" on the command line arrives as an empty argument.
    args.push_back(arg);
  }
  return args;
}

}  // namespace Win

namespace {

// A started child. The reaper thread holds it until the child has ended, so it outlives
// closed handles. The child is reaped under the lock, and TerminateProcess signals only
// under the lock while it has not been reaped, so a signal never reaches a reused pid.
struct Process : Win::KernelObject {
  // Set before the reaper thread starts and not changed afterwards, so Reap can read it without
  // the lock.
  pid_t pid = 0;
  std::mutex lock;
  std::condition_variable endedCv;
  // The condition that waiters test; set together with exitCode under the lock.
  bool ended = false;
  bool killed = false;
  DWORD killCode = 0;
  DWORD exitCode = STILL_ACTIVE;
};

// The thread handle of a child: waits and queries go to its process.
struct ProcessThread : Win::KernelObject {
  std::shared_ptr<Process> process;
};

void Reap(std::shared_ptr<Process> p) {
  siginfo_t info{};
  // WNOWAIT leaves the ended child unreaped, so its pid stays reserved until the lock is held. The
  // long wait happens without the lock; otherwise TerminateProcess and GetExitCodeProcess would
  // block for as long as the child runs.
  while (::waitid(P_PID, id_t(p->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> guard(p->lock);
  int status = 0;
  while (::waitpid(p->pid, &status, 0) < 0 && errno == EINTR) {
  }
  // killCode counts only if SIGKILL really ended the child. A child that exited by itself just
  // before the signal keeps its own status, and death by signal 15 gives 128 + 15 = 143.
  if (p->killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
    p->exitCode = p->killCode;
  else if (WIFEXITED(status))
    p->exitCode = DWORD(WEXITSTATUS(status));
  else if (WIFSIGNALED(status))
    p->exitCode = DWORD(128 + WTERMSIG(status));
  else
    p->exitCode = 0;
  p->ended = true;
  p->endedCv.notify_all();
}

// Accepts a process handle or its thread handle and returns null for any other object. The
// returned pointer keeps the record alive even if another thread closes the handle during a wait.
std::shared_ptr<Process> FindProcess(HANDLE handle) {
  std::shared_ptr<Win::KernelObject> object = Win::FindHandle(handle);
  if (auto p = std::dynamic_pointer_cast<Process>(object)) return p;
  if (auto t = std::dynamic_pointer_cast<ProcessThread>(object)) return t->process;
  return nullptr;
}

std::string Native(const std::u16string& s) { return System::Detail::NativePath(System::UnicodeString(s)); }

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                    BOOL, DWORD creationFlags, LPVOID, LPCWSTR currentDirectory, LPSTARTUPINFOW,
                    LPPROCESS_INFORMATION processInformation) {
  // A null command line counts as an empty one.
  std::vector<std::u16string> args = Win::SplitCommandLine(commandLine ? std::u16string(commandLine) : u"");
  std::u16string program = applicationName ? std::u16string(applicationName) : std::u16string();
  if (program.empty() && !args.empty()) program = args[0];
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // The child needs an argv[0], so a call with only an application name passes that name.
  if (args.empty()) args.push_back(program);

  std::string path = Native(program);
  bool search = !applicationName && path.find('/') == std::string::npos;
  // The program is found from the caller's folder, not from the child's working folder.
  if (!search && path[0] != '/') path = System::Sysutils::ExpandFileName(System::UnicodeString(program)).ToUtf8();
  if (!search && IsFolder(path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }

  std::string folder;
  if (currentDirectory && *currentDirectory) {
    folder = Native(currentDirectory);
    // Checked before the spawn, since a failed change of folder would come back through the same
    // return code as a missing program.
    if (!IsFolder(folder)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
  }

  std::vector<std::string> argv8;
  for (const auto& a : args) argv8.push_back(System::UnicodeString(a).ToUtf8());
  std::vector<char*> argv;
  // argv points into the strings of argv8, so argv8 must be complete before this loop and stay
  // unchanged until the spawn returns.
  for (auto& a : argv8) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The empty mask keeps the child from inheriting signals that the calling thread has blocked.
  // Each attribute takes effect only if its bit is in flags.
  short flags = POSIX_SPAWN_SETSIGMASK;
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  if (creationFlags & CREATE_NEW_PROCESS_GROUP) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 means a new group whose id is the child's own pid.
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = 0;
  int rc = search ? posix_spawnp(&pid, path.c_str(), &actions, &attr, argv.data(), environ)
                  : posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The spawn functions return the error number directly, so rc is passed on instead of errno.
  if (rc != 0) {
    SetLastErrorFromErrno(rc);
    return FALSE;
  }
  auto process = std::make_shared<Process>();
  process->pid = pid;
  // Started even when the caller wants no handles, so that child is reaped too.
  std::thread(Reap, process).detach();
  if (processInformation) {
    auto thread = std::make_shared<ProcessThread>();
    thread->process = process;
    processInformation->hProcess = Win::AddHandle(process);
    processInformation->hThread = Win::AddHandle(thread);
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
  }
  return TRUE;
}

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation) {
  auto wide = [](LPCSTR s) { return System::CodePage::AnsiToUtf16(s ? s : ""); };
  std::u16string app = wide(applicationName), line = wide(commandLine), folder = wide(currentDirectory);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (startupInfo) {
    si.dwFlags = startupInfo->dwFlags;
    si.wShowWindow = startupInfo->wShowWindow;
  }
  // Null must stay null: an empty application name would still fall back to the first token, but
  // would turn off the PATH search.
  return CreateProcessW(applicationName ? app.c_str() : nullptr, commandLine ? line.data() : nullptr,
                        processAttributes, threadAttributes, inheritHandles, creationFlags, environment,
                        currentDirectory ? folder.c_str() : nullptr, &si, processInformation);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
  std::shared_ptr<Process> p = FindProcess(handle);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // The condition variable releases this lock while it waits, which lets Reap record the end.
  std::unique_lock<std::mutex> guard(p->lock);
  if (ms == INFINITE) {
    p->endedCv.wait(guard, [&] { return p->ended; });
    return WAIT_OBJECT_0;
  }
  auto real = std::chrono::duration<double, std::milli>(System::Clock::RealMs(ms));
  // The condition is tested before any waiting, so ms = 0 is a plain poll.
  return p->endedCv.wait_for(guard, real, [&] { return p->ended; }) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  std::shared_ptr<Process> p = FindProcess(process);
  if (!p || !exitCode) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(p->lock);
  *exitCode = p->exitCode;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  std::shared_ptr<Process> p = FindProcess(process);
  if (!p) {
    bool handled = false;
    // A handle that is not a child started here may still be a process opened elsewhere; handled
    // tells whether that call dealt with it.
    BOOL ok = Win::Detail::TerminateOpenedProcess(process, exitCode, handled);
    if (!handled) SetLastError(ERROR_INVALID_HANDLE);
    return ok;
  }
  std::lock_guard<std::mutex> guard(p->lock);
  if (p->ended) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::kill(p->pid, SIGKILL) != 0) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  // The first successful call decides the exit code; a repeat before the child is reaped still
  // returns TRUE but changes nothing.
  if (!p->killed) {
    p->killed = true;
    p->killCode = exitCode;
  }
  return TRUE;
}
