#include "platform/win/Win_mutex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/rtl/Rtl_string.h"

namespace {

struct Mutex : Win::KernelObject {
  int fd = -1;
  ~Mutex() override {
    if (fd >= 0) ::close(fd);
  }
};

bool PrivateFolder(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

std::string LockFile(const std::u16string& name) {
  std::string folder = Win::RuntimeFolder();
  return folder.empty() ? folder : folder + "/m-" + Win::NameHash(name) + ".lock";
}

struct flock WholeFile(short type) {
  struct flock fl{};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  return fl;
}

}  // namespace

namespace Win {

std::string RuntimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg == '/' && PrivateFolder(xdg)) return xdg;
  std::string own = "/tmp/qx-runtime-" + std::to_string(::getuid());
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  return PrivateFolder(own) ? own : std::string();
}

std::string NameHash(const std::u16string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : System::CodePage::Utf16ToUtf8(name)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char hex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[size_t(i)] = hex[h & 15];
  return out;
}

}  // namespace Win

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);  // unnamed mutexes are of no use here
    return nullptr;
  }
  std::string file = LockFile(name);
  if (file.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto m = std::make_shared<Mutex>();
  m->fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m->fd < 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  struct flock fl = WholeFile(F_WRLCK);
  if (::fcntl(m->fd, F_OFD_SETLK, &fl) == 0) return Win::AddHandle(m);
  if (errno != EAGAIN && errno != EACCES) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  HANDLE h = Win::AddHandle(m);
  SetLastError(ERROR_ALREADY_EXISTS);
  return h;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string file = LockFile(name);
  auto m = std::make_shared<Mutex>();
  m->fd = file.empty() ? -1 : ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (m->fd < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  struct flock fl = WholeFile(F_WRLCK);
  if (::fcntl(m->fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return Win::AddHandle(m);
}
