/*
 * Shares named memory between handles, views and processes through shm_open and mmap. A Section
 * owns the descriptor and, in the creating process, the name; handles and views each hold it by
 * shared_ptr, so the last of them to go closes it. Creating or opening first looks in Created()
 * for a live Section of this process and turns to the system only when there is none.
 * MapViewOfFile records each view by address in Views(), where UnmapViewOfFile finds its length
 * again. Both tables are reached under gLock.
 */
#include "platform/win/Win_filemapping.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/rtl/Rtl_string.h"

namespace {

// One shared memory object opened by this process. The creator's object removes the name
// when it goes.
struct Section {
  int fd = -1;
  bool creator = false;
  std::string shmName;
  std::u16string name;
  ~Section();
};

struct MappingHandle : Win::KernelObject {
  std::shared_ptr<Section> section;
  // Kept per handle and not in the Section, because a read-only and a writable handle of this
  // process can share one descriptor.
  bool writable = false;
};

struct View {
  size_t length;
  std::shared_ptr<Section> section;
};

// Guards Created() and Views(). ~Section takes no lock, so a Section may also be released while
// this is held.
std::mutex gLock;
// Objects this process created, by name: later creates and opens here share them.
std::map<std::u16string, std::weak_ptr<Section>>& Created() {
  // Allocated and never destroyed, so calls made during static destruction still find the table;
  // the same goes for Views().
  static auto* created = new std::map<std::u16string, std::weak_ptr<Section>>;
  return *created;
}
std::map<const void*, View>& Views() {
  static auto* views = new std::map<const void*, View>;
  return *views;
}

Section::~Section() {
  if (fd >= 0) ::close(fd);
  if (creator) ::shm_unlink(shmName.c_str());  // the expired entry of Created() is dropped on the next lookup
}

// Builds the shm name, in which a further "/" would not be portable. Bytes other than letters,
// digits, "-" and "." become "_" and two hex digits: "a b/c" gives "a_20b_2fc". "_" itself becomes
// "_5f", so two different names cannot meet in one escaped form.
std::string ShmName(const std::u16string& name) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "/qxmap-" + std::to_string(::getuid()) + "-";
  for (unsigned char c : System::CodePage::Utf16ToUtf8(name)) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.') {
      out += char(c);
    } else {
      out += '_';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

off_t SizeOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// A joiner can meet the object between its creator's shm_open and ftruncate: wait for the size.
off_t SettledSize(int fd) {
  off_t size = SizeOf(fd);
  // Size 0 means not yet sized, since creation refuses a size of 0. The wait is bounded, so a
  // creator that died before ftruncate cannot hang the joiner; a failed fstat (-1) ends it at
  // once.
  for (int i = 0; size == 0 && i < 100000; ++i) {
    sched_yield();
    size = SizeOf(fd);
  }
  return size;
}

HANDLE AddMapping(std::shared_ptr<Section> section, bool writable) {
  auto h = std::make_shared<MappingHandle>();
  h->section = std::move(section);
  h->writable = writable;
  return Win::AddHandle(h);
}

}  // namespace

HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCWSTR name) {
  // The two halves form one 64-bit size: high 1 and low 0 is 4294967296 bytes.
  uint64_t size = (uint64_t(sizeHigh) << 32) | sizeLow;
  if (file != INVALID_HANDLE_VALUE || !name || !*name || size == 0 ||
      (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string key(name);
  std::lock_guard<std::mutex> guard(gLock);
  if (auto it = Created().find(key); it != Created().end()) {
    // lock() fails once the last handle and view are gone; the stale entry is then erased and the
    // name is created afresh.
    if (auto section = it->second.lock()) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return AddMapping(section, true);
    }
    Created().erase(it);
  }
  auto section = std::make_shared<Section>();
  section->shmName = ShmName(key);
  section->name = key;
  // O_EXCL lets the system decide between processes racing for the name: exactly one creates it
  // and sizes it, the others get EEXIST and join below.
  int fd = ::shm_open(section->shmName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    section->fd = fd;
    section->creator = true;  // from here the name goes with the object
    if (::ftruncate(fd, off_t(size)) != 0) {
      // The code is kept over the teardown, so the caller reads the ftruncate error whatever the
      // cleanup does.
      DWORD code = SetLastErrorFromErrno();
      section.reset();  // removes the name again
      SetLastError(code);
      return nullptr;
    }
    Created()[key] = section;
    return AddMapping(section, true);
  }
  if (errno != EEXIST) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  // A joiner leaves creator false and stays out of Created(): closing its handles must not remove
  // a name that belongs to another process.
  fd = ::shm_open(section->shmName.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  section->fd = fd;
  SettledSize(fd);
  SetLastError(ERROR_ALREADY_EXISTS);
  return AddMapping(section, true);
}

HANDLE OpenFileMappingW(DWORD access, BOOL, LPCWSTR name) {
  if (!name || !*name || (access & (FILE_MAP_READ | FILE_MAP_WRITE)) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool writable = (access & FILE_MAP_WRITE) != 0;
  std::u16string key(name);
  std::lock_guard<std::mutex> guard(gLock);
  // The shared descriptor was opened for reading and writing, so for a handle from this branch it
  // is the writable flag that holds back write views.
  if (auto it = Created().find(key); it != Created().end())
    if (auto section = it->second.lock()) return AddMapping(section, writable);
  auto section = std::make_shared<Section>();
  section->shmName = ShmName(key);
  section->name = key;
  int fd = ::shm_open(section->shmName.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
  if (fd < 0) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  section->fd = fd;
  SettledSize(fd);
  return AddMapping(section, writable);
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T size) {
  auto h = Win::FindHandleAs<MappingHandle>(mapping);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  bool write = (access & FILE_MAP_WRITE) != 0;
  if ((access & (FILE_MAP_READ | FILE_MAP_WRITE)) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (write && !h->writable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  uint64_t offset = (uint64_t(offsetHigh) << 32) | offsetLow;
  // mmap accepts page-aligned offsets only; with 4096-byte pages 4096 passes and 100 is refused.
  if (offset % uint64_t(::sysconf(_SC_PAGESIZE)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Asked of the object itself, because a joiner's requested size may differ from the creator's.
  off_t real = SizeOf(h->section->fd);
  if (real < 0 || offset >= uint64_t(real) || (size != 0 && offset + size > uint64_t(real))) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Size 0 maps the rest of the object: 5000 bytes from offset 4096 give a view of 904.
  size_t length = size ? size : size_t(uint64_t(real) - offset);
  void* p = ::mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, h->section->fd,
                   off_t(offset));
  if (p == MAP_FAILED) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(gLock);
  // The view's own reference keeps the Section, and so the name, after the handle is closed.
  Views()[p] = View{length, h->section};
  return p;
}

BOOL UnmapViewOfFile(LPCVOID address) {
  std::shared_ptr<Section> section;  // may remove the name: let it go outside the lock
  {
    std::lock_guard<std::mutex> guard(gLock);
    // Only the exact start address of a view is found; an address inside it fails like an unknown
    // one.
    auto it = Views().find(address);
    if (it == Views().end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    ::munmap(const_cast<void*>(address), it->second.length);
    section = std::move(it->second.section);
    Views().erase(it);
  }
  return TRUE;
}
