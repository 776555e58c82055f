// Leak finder in front of the platform memory manager (GetMem, FreeMem, ReallocMem,
// AllocMem). Once installed it records every block it hands out, fills fresh blocks with
// 0x55 and freed ones with 0xAA, and writes the blocks still recorded into a leak report.
//
// Only allocations through that table are seen: operator new/delete, malloc/free and the
// platform's strings and containers (standard containers underneath) bypass it here.
#pragma once

#include <map>

#include "platform/Platform.h"

namespace BTL {

class CMemoryManager {
 public:
  // One recorded block. The file text is not copied.
  struct CMemLeak {
    NativeInt size;    // requested bytes
    const char* file;  // "Unknown File" when the caller gave none
    int line;          // -1 when the caller gave none
  };
  // Recorded blocks by address, ascending.
  using CMemLeaks = std::map<const void*, CMemLeak>;

  static constexpr unsigned char kFreshByte = 0x55;
  static constexpr unsigned char kFreedByte = 0xAA;

  CMemoryManager() = delete;

  // Keeps the current platform memory manager as the previous one and installs the
  // recording one. While the recording manager is installed, a further call does nothing.
  static void Init();
  // A block of the previous manager's GetMem, filled with 0x55 and recorded with the file
  // (null: "Unknown File") and line; null when the previous manager gave none.
  static void* New(unsigned size, const char* file, int line);
  // Frees the block as the recording FreeMem does; its result (0 = success).
  static int Delete(void* block);
  // Many allocations, reallocations and frees of growing size.
  static void StressMemoryManager();
  // Writes the report (CR LF lines) into the file, replacing it, then forgets all records
  // (also when writing fails). Returns the records left: 0.
  static int LogLeaks(const UnicodeString& fileName);
  // LogLeaks into "MemLeaks.log" in the program folder.
  static int LogLeaks();
};

}  // namespace BTL
