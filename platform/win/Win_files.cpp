/*
 * Creates folders and moves and copies files with POSIX calls, reporting failures as Windows codes
 * in the last error. The public functions first turn their paths into native ones with Native()
 * and refuse empty results. MoveFileW renames where it can and falls back to CopyContent, which
 * also serves CopyFileW, when the target is on another file system. PathError() and Fail() set the
 * codes; errno is saved before cleanup calls that could change it.
 */
#include "platform/win/Win_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/rtl/Rtl_files.h"

namespace {

std::string Native(LPCWSTR path) { return System::Detail::NativePath(System::UnicodeString(path)); }

// The Windows code of a failed call on a path: a missing entry is "file not found" when its
// folder exists, else "path not found".
DWORD PathError(int err, const std::string& path) {
  if (err == ENOENT) {
    // The folder is the part before the last "/": "/tmp/x/y" is judged by "/tmp/x", "/y" by "/"
    // and a bare "y" by ".".
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st;
    DWORD code = (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? ERROR_FILE_NOT_FOUND
                                                                             : ERROR_PATH_NOT_FOUND;
    SetLastError(code);
    return code;
  }
  return SetLastErrorFromErrno(err);
}

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Copies bytes and permission bits; the target is written beside itself and renamed over
// it, so a failed copy leaves an existing target untouched.
BOOL CopyContent(const std::string& from, const std::string& to, bool failIfExists) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    PathError(errno, from);
    return FALSE;
  }
  struct stat st;
  // Opening a folder for reading succeeds on POSIX, so folders have to be refused here.
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  struct stat tst;
  bool exists = ::stat(to.c_str(), &tst) == 0;
  if (exists && failIfExists) {
    ::close(in);
    return Fail(ERROR_FILE_EXISTS);
  }
  // The write bit is tested by hand because the rename below needs write access to the folder
  // only, and would replace a read-only file.
  if (exists && (S_ISDIR(tst.st_mode) || !(tst.st_mode & S_IWUSR))) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);  // a folder, or a read-only file, is not overwritten
  }
  // In the target's own folder, so the rename stays on one file system and replaces the target in
  // a single step.
  std::string temp = to + ".copy~" + std::to_string(::getpid());
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    int err = errno;
    ::close(in);
    // Opening with O_CREAT gives ENOENT when the folder is missing, so judging the target's path
    // yields ERROR_PATH_NOT_FOUND.
    PathError(err, to);
    return FALSE;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than offered; the loop goes on from where it stopped.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  int err = ok ? 0 : errno;
  // Set after the content is written: the temporary file starts as 0600, and even a mode of 0444
  // does not disturb the open descriptor.
  if (ok && ::fchmod(out, st.st_mode & 07777) != 0) ok = false, err = errno;
  // close can report a delayed write error, so it is checked before the rename makes the copy
  // visible.
  if (::close(out) != 0 && ok) ok = false, err = errno;
  ::close(in);
  if (ok && ::rename(temp.c_str(), to.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  std::string native = Native(path);
  if (native.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (::mkdir(native.c_str(), 0777) != 0) {
    int err = errno;
    // A missing parent is a missing path, as on Windows.
    return Fail(err == ENOENT ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(err));
  }
  return TRUE;
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR target) {
  std::string from = Native(existing), to = Native(target);
  if (from.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  struct stat st;
  // Testing the source first tells the two missing cases apart: ENOENT from the rename would not
  // say whether the source or the target's folder is absent. lstat looks at a link itself, so a
  // dangling link counts as present.
  if (::lstat(from.c_str(), &st) != 0) {
    PathError(errno, from);
    return FALSE;
  }
  // The flag makes the test for an existing target and the rename one step, with no gap for
  // another process to create the target.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // The file system cannot refuse replacing: test first.
    struct stat tst;
    if (::lstat(to.c_str(), &tst) == 0) return Fail(ERROR_ALREADY_EXISTS);
    if (::rename(from.c_str(), to.c_str()) == 0) return TRUE;
    // From here err is that of the plain rename, and the checks below judge it like the first one.
    err = errno;
  }
  if (err == EEXIST || err == ENOTEMPTY) return Fail(ERROR_ALREADY_EXISTS);
  if (err == EXDEV) {
    if (S_ISDIR(st.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
    // CopyContent has already set the last error. failIfExists is true so that this route does not
    // replace a target either.
    if (!CopyContent(from, to, true)) return FALSE;
    if (::unlink(from.c_str()) != 0) {
      // Without the source removed this would be a copy and not a move, so the new file is taken
      // back; errno is saved first because unlink may change it.
      int e = errno;
      ::unlink(to.c_str());
      return Fail(SetLastErrorFromErrno(e));
    }
    return TRUE;
  }
  PathError(err, to);
  return FALSE;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
  std::string from = Native(existing), to = Native(target);
  if (from.empty() || to.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  return CopyContent(from, to, failIfExists != FALSE);
}
