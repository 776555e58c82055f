// A named block of memory that the processes of the user can see, with one mapped view.
// No locking and no layout: the users of a block agree on both.
#pragma once

#include "platform/Platform.h"
#include "platform/win/Win_filemapping.h"

namespace WIN {

enum ESharedMemoryAccess : unsigned long {
  kSMA_Write = FILE_MAP_WRITE,
  kSMA_Read = FILE_MAP_READ,
  kSMA_AllAccess = FILE_MAP_ALL_ACCESS,
};

class CSharedMemory {
 public:
  // Stores name and size; nothing is created or opened.
  CSharedMemory(const UnicodeString& name, unsigned int size);
  // Closes quietly.
  ~CSharedMemory();
  CSharedMemory(const CSharedMemory&) = delete;
  CSharedMemory& operator=(const CSharedMemory&) = delete;

  // Creates the block, or joins an existing one of the name (Existed() then true), and maps
  // a read-write view. Nothing happens when open already, or for size 0 or an empty name.
  // Failures throw the last error; a block smaller than this size is refused (its view
  // cannot be mapped).
  void CreateOrOpen();
  // Opens an existing block with the FILE_MAP_* access and maps a view with it. False when
  // it does not exist (or size 0, empty name); true at once when open already.
  bool Open(unsigned long access);
  bool Open() { return Open(static_cast<unsigned long>(FILE_MAP_ALL_ACCESS)); }
  bool Open(ESharedMemoryAccess access) { return Open(static_cast<unsigned long>(access)); }
  // Unmaps the view and closes the handle; failures throw the last error.
  void Close();

  const UnicodeString& Name() const { return name_; }
  unsigned int Size() const { return size_; }
  void* View() const { return view_; }
  bool Existed() const { return existed_; }
  bool IsOpen() const { return view_ != nullptr; }

 private:
  UnicodeString name_;
  HANDLE mapping_ = nullptr;
  unsigned int size_;
  void* view_ = nullptr;
  bool existed_ = false;
};

}  // namespace WIN
