#include "system/win/Win_sharedmemory.h"

#include "system/win/Win_error.h"

namespace WIN {

namespace {

// The last error of the failed call, kept across the clean-up calls.
[[noreturn]] void ThrowCode(DWORD code) { ThrowSystemError(code ? code : ERROR_INVALID_FUNCTION); }

}  // namespace

CSharedMemory::CSharedMemory(const UnicodeString& name, unsigned int size) : name_(name), size_(size) {}

CSharedMemory::~CSharedMemory() {
  try {
    Close();
  } catch (...) {
  }
}

void CSharedMemory::CreateOrOpen() {
  if (mapping_ || size_ == 0 || name_.IsEmpty()) return;
  ::SetLastError(0);
  HANDLE h = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size_, name_.c_str());
  if (!h) ThrowCode(::GetLastError());
  existed_ = ::GetLastError() == ERROR_ALREADY_EXISTS;
  void* view = ::MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, size_);
  if (!view) {
    DWORD code = ::GetLastError();
    ::CloseHandle(h);
    existed_ = false;
    ThrowCode(code);
  }
  mapping_ = h;
  view_ = view;
}

bool CSharedMemory::Open(unsigned long access) {
  if (size_ == 0 || name_.IsEmpty()) return false;
  if (mapping_ && view_) return true;
  HANDLE h = ::OpenFileMappingW(static_cast<DWORD>(access), FALSE, name_.c_str());
  if (!h) {
    DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return false;
    ThrowCode(code);
  }
  void* view = ::MapViewOfFile(h, static_cast<DWORD>(access), 0, 0, size_);
  if (!view) {
    DWORD code = ::GetLastError();
    ::CloseHandle(h);
    ThrowCode(code);
  }
  mapping_ = h;
  view_ = view;
  existed_ = false;
  return true;
}

void CSharedMemory::Close() {
  existed_ = false;
  if (view_) {
    void* view = view_;
    view_ = nullptr;
    if (!::UnmapViewOfFile(view)) ThrowLastError();
  }
  if (mapping_) {
    HANDLE h = mapping_;
    mapping_ = nullptr;
    if (!::CloseHandle(h)) ThrowLastError();
  }
}

}  // namespace WIN
