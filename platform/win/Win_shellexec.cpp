/*
 * Opens files, folders and addresses by starting other programs, and answers with the codes of the
 * Win32 shell functions. ShellExecuteW sends an address with a scheme straight to xdg-open;
 * anything else is first resolved by Locate, then run if it is a program, printed through lp, or
 * passed to xdg-open. Each start goes through Launch, which uses the launcher set by
 * SetShellLauncher or, without one, Spawn. FindExecutableW shares the path checks but starts
 * nothing. Success means that the start worked, not that the started program did.
 */
#include "platform/win/Win_shellexec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/win/Win_createprocess.h"

extern char** environ;

namespace {

// Win32 callers take a value above 32 as success, so this must stay above that.
constexpr intptr_t kSuccess = 42;

HINSTANCE Result(intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

std::string Utf8(const std::u16string& s) { return System::UnicodeString(s).ToUtf8(); }

bool Spawn(const std::vector<std::u16string>& args, const std::u16string& folder) {
  std::vector<std::string> argv8;
  for (const auto& a : args) argv8.push_back(Utf8(a));
  std::vector<char*> argv;
  // Pointers are taken only once argv8 is complete: growing it could move the strings and leave
  // them dangling.
  for (auto& a : argv8) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string dir = Utf8(folder);
  // Changes the folder in the child only; this process keeps its own.
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Without an empty mask the child would inherit the signals blocked in the calling thread.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  // The mask and group set above take effect only with these flags. Group 0 gives the child a
  // process group of its own, so a Ctrl+C in the terminal aimed at this process's group does not
  // reach it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  // A bare name such as "lp" is searched for in PATH; a name with a slash is used as it is.
  int rc = argv8[0].find('/') == std::string::npos
               ? posix_spawnp(&pid, argv8[0].c_str(), &actions, &attr, argv.data(), environ)
               : posix_spawn(&pid, argv8[0].c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, with 0 for success.
  if (rc != 0) return false;
  // An exited child stays a zombie until someone waits for it. A detached thread does so,
  // repeating the wait when a signal interrupts it, and the caller need not block.
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// Held for each access to the launcher below, which does no locking itself.
std::mutex gLock;
Win::ShellLauncher& Launcher() {
  static Win::ShellLauncher launcher;
  return launcher;
}

bool Launch(const std::vector<std::u16string>& argv, const std::u16string& folder) {
  Win::ShellLauncher launcher;
  {
    std::lock_guard<std::mutex> guard(gLock);
    // Copied under the lock but called outside it, so a launcher may call SetShellLauncher without
    // deadlock and a slow start holds up nobody.
    launcher = Launcher();
  }
  return launcher ? launcher(argv, folder) : Spawn(argv, folder);
}

// "scheme:" of at least two letters (so a one-letter drive name is no scheme).
bool HasScheme(const std::u16string& s) {
  size_t colon = s.find(u':');
  // In "c:/x" the colon is at index 1, so it counts as a path; in "mailto:a" it is at index 6.
  if (colon == std::u16string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    char16_t c = s[i];
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    // Digits, plus, minus and dot may not come first, and a slash before the colon rules a scheme
    // out: "a/b:c" is a file name.
    if (!letter && !(i > 0 && other)) return false;
  }
  return true;
}

bool Equal(LPCWSTR a, const char16_t* b) { return a && std::u16string(a) == b; }

// 0 = exists (st filled), else the Windows code of the missing part.
int Locate(const std::u16string& file, std::string& path, struct stat& st) {
  path = System::Sysutils::ExpandFileName(System::UnicodeString(file)).ToUtf8();
  if (::stat(path.c_str(), &st) == 0) return 0;
  // Keeps the last slash: for "/a/b.txt" the folder tested is "/a/". If that exists only the file
  // is missing, otherwise the path is.
  std::string dir = path.substr(0, path.rfind('/') + 1);
  struct stat ds;
  return ::stat(dir.c_str(), &ds) == 0 && S_ISDIR(ds.st_mode) ? SE_ERR_FNF : SE_ERR_PNF;
}

bool IsProgram(const std::string& path, const struct stat& st) {
  // Folders usually pass the execute test as well, so the regular file test is what keeps them
  // from being run.
  return S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string Opener() {
  const char* p = std::getenv("PATH");
  std::string paths = p ? p : "/usr/bin:/bin";
  size_t start = 0;
  // The last entry has no colon after it; its end is the string's length, which moves start past
  // it and ends the loop. An empty PATH gives one round with an empty entry, which is skipped.
  while (start <= paths.size()) {
    size_t end = paths.find(':', start);
    if (end == std::string::npos) end = paths.size();
    std::string dir = paths.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/xdg-open";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

}  // namespace

namespace Win {

// Returns the previous launcher so that a caller can put it back; an empty one restores Spawn.
ShellLauncher SetShellLauncher(ShellLauncher launcher) {
  std::lock_guard<std::mutex> guard(gLock);
  ShellLauncher old = std::move(Launcher());
  Launcher() = std::move(launcher);
  return old;
}

}  // namespace Win

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT) {
  std::u16string target = file ? std::u16string(file) : std::u16string();
  std::u16string dir = folder ? std::u16string(folder) : std::u16string();
  bool open = !verb || !*verb || Equal(verb, u"open");
  bool explore = Equal(verb, u"explore");
  bool print = Equal(verb, u"print");
  // Other verbs are refused before the file is looked at.
  if (!open && !explore && !print) return Result(SE_ERR_NOASSOC);
  if (target.empty()) return Result(SE_ERR_FNF);
  // An address is not looked up on disk. With the print verb it falls through and is treated as a
  // file name.
  if (HasScheme(target) && !print) return Result(Launch({u"xdg-open", target}, u"") ? kSuccess : SE_ERR_NOASSOC);

  std::string path;
  struct stat st;
  // Locate answers 0 when the file exists; any other value is already the code to return.
  if (int missing = Locate(target, path, st)) return Result(missing);
  std::u16string full = System::CodePage::Utf8ToUtf16(path);
  if (explore && !S_ISDIR(st.st_mode)) return Result(SE_ERR_FNF);
  if (print) return Result(Launch({u"lp", full}, u"") ? kSuccess : SE_ERR_NOASSOC);
  if (open && IsProgram(path, st)) {
    std::vector<std::u16string> argv{full};
    if (parameters && *parameters) {
      // The "x" stands in for the program name that a command line starts with, and is left out
      // when the rest is appended: parameters "-n 5" add "-n" and "5".
      std::vector<std::u16string> rest = Win::SplitCommandLine(u"x " + std::u16string(parameters));
      argv.insert(argv.end(), rest.begin() + 1, rest.end());
    }
    return Result(Launch(argv, dir) ? kSuccess : SE_ERR_ACCESSDENIED);
  }
  // Reached by folders and by files that are not programs; parameters and the working folder are
  // not passed on.
  return Result(Launch({u"xdg-open", full}, u"") ? kSuccess : SE_ERR_NOASSOC);
}

HINSTANCE FindExecutableW(LPCWSTR file, LPCWSTR folder, LPWSTR result) {
  // Cleared first, so every failure below leaves an empty string in the caller's buffer.
  if (result) result[0] = 0;
  if (!file || !*file) return Result(SE_ERR_FNF);
  std::u16string name(file);
  // The folder applies only to a name that does not start with a slash of either kind.
  if (folder && *folder && !name.empty() && name[0] != u'/' && name[0] != u'\\')
    name = System::Sysutils::IncludeTrailingPathDelimiter(System::UnicodeString(folder)).c_str() + name;
  std::string path;
  struct stat st;
  if (int missing = Locate(name, path, st)) return Result(missing);
  // A program is its own answer; for anything else it is the full path of xdg-open, whatever the
  // file's type.
  std::string program = IsProgram(path, st) ? path : Opener();
  if (program.empty()) return Result(SE_ERR_NOASSOC);
  std::u16string text = System::CodePage::Utf8ToUtf16(program);
  // The buffer is taken to hold MAX_PATH units including the terminator, so a text of exactly that
  // length no longer fits.
  if (text.size() >= MAX_PATH) return Result(SE_ERR_OOM);
  if (result) {
    std::char_traits<char16_t>::copy(result, text.data(), text.size());
    result[text.size()] = 0;
  }
  return Result(kSuccess);
}
