/*
 * Reads whole files and replaces them by writing a temporary file and renaming it over the target.
 * A caller first resolves links with FollowLinks, then hands the resulting path, existence flag
 * and state to ReplaceWholeFile; otherwise the rename would replace the link itself. Failures are
 * reported through errno or ReplaceResult.
 */
#include "platform/win/Win_wholefile.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace Win::Detail {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Without this a write that makes no progress would loop forever.
    if (w == 0) {
      errno = EIO;
      return false;
    }
    done += size_t(w);
  }
  return true;
}

// A new file beside the target, "<name>.tmp-XXXXXX".
int OpenTemp(const std::string& path, mode_t mode, std::string& tmp) {
  // Tells apart names made by threads of one process at the same clock reading.
  static std::atomic<uint64_t> counter{0};
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int attempt = 0; attempt < 100; ++attempt) {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t x = (uint64_t(ts.tv_nsec) << 20) ^ uint64_t(::getpid()) ^ (++counter * 0x9E3779B97F4A7C15ull);
    tmp = path + ".tmp-";
    for (int i = 0; i < 6; ++i, x /= 62) tmp += kDigits[x % 62];
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Only a name clash is worth another attempt; other errors go straight to the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return ".";
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string FollowLinks(std::string path, bool& exists, struct stat& st) {
  for (int hops = 0; hops < 40; ++hops) {
    exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists || !S_ISLNK(st.st_mode)) return path;
    // One unit more than the link's length, so that a completely filled buffer reveals a link that
    // grew meanwhile.
    std::string to(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0 || size_t(n) >= to.size()) break;
    to.resize(size_t(n));
    // A relative target counts from the link's folder: "/a/b" pointing to "c" gives "/a/c".
    path = (to[0] == '/') ? to : FolderOf(path) + "/" + to;
  }
  exists = ::stat(path.c_str(), &st) == 0;
  return path;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, struct stat& st) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  bytes.clear();
  bytes.reserve(size_t(st.st_size) + 1);
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      // close may overwrite errno, so the read's error is saved around it.
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (r == 0) break;
    bytes.append(buf, size_t(r));
  }
  ::close(fd);
  return true;
}

ReplaceResult ReplaceWholeFile(const std::string& path, bool exists, const struct stat& st,
                               const std::string& bytes) {
  ReplaceResult res;
  std::string tmp;
  int fd = OpenTemp(path, exists ? 0600 : 0666, tmp);
  if (fd < 0) {
    res.error = errno;
    return res;
  }
  res.tempOpened = true;
  bool ok = true;
  // The owner is set before the mode because changing the owner can clear the set-user and
  // set-group bits.
  if (exists) {
    (void)::fchown(fd, st.st_uid, st.st_gid);
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  }
  ok = ok && WriteAll(fd, bytes);
  int e = errno;
  // close can report a write error that came late, so the rename waits for it.
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    res.error = e != 0 ? e : EIO;
  }
  return res;
}

}  // namespace Win::Detail
