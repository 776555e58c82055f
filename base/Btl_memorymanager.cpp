#include "base/Btl_memorymanager.h"

#include <cstring>
#include <fstream>
#include <mutex>

namespace BTL {

namespace {

// The record table lives as long as the process: the recording manager stays installed
// until the end, also after static destruction has begun. Its nodes come from operator new,
// which does not go through the platform table, so recording never recurses.
struct State {
  std::mutex lock;
  CMemoryManager::CMemLeaks leaks;
  System::TMemoryManagerEx previous = System::SystemMemoryManager();
};

State& TheState() {
  static State* state = new State;
  return *state;
}

const char kUnknownFile[] = "Unknown File";

void Record(void* block, NativeInt size, const char* file, int line) {
  State& s = TheState();
  std::lock_guard<std::mutex> guard(s.lock);
  s.leaks[block] = CMemoryManager::CMemLeak{size, file ? file : kUnknownFile, line};
}

void* NewBlock(NativeInt size, const char* file, int line) {
  void* block = TheState().previous.GetMem(size);
  if (block) {
    std::memset(block, CMemoryManager::kFreshByte, size_t(size));
    Record(block, size, file, line);
  }
  return block;
}

void* RecGetMem(NativeInt size) { return NewBlock(size, nullptr, -1); }

void* RecAllocMem(NativeInt size) {
  void* block = TheState().previous.AllocMem(size);
  if (block) Record(block, size, nullptr, -1);
  return block;
}

int RecFreeMem(void* block) {
  State& s = TheState();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.leaks.find(block);
  if (it != s.leaks.end()) std::memset(block, CMemoryManager::kFreedByte, size_t(it->second.size));
  int result = s.previous.FreeMem(block);
  if (result == 0 && it != s.leaks.end()) s.leaks.erase(it);
  return result;
}

// The old record goes and the new block is recorded with its new size (keeping the
// caller's file and line), so that a later FreeMem fills exactly the live block. A part
// given up by shrinking is filled with 0xAA, a part gained by growing with 0x55. Blocks
// from before Init stay unrecorded.
void* RecReallocMem(void* block, NativeInt size) {
  State& s = TheState();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = block ? s.leaks.find(block) : s.leaks.end();
  bool recorded = it != s.leaks.end();
  if (block && !recorded) return s.previous.ReallocMem(block, size);

  CMemoryManager::CMemLeak old = recorded ? it->second : CMemoryManager::CMemLeak{0, kUnknownFile, -1};
  NativeInt keep = size > 0 ? size : 0;
  if (recorded && old.size > keep)
    std::memset(static_cast<char*>(block) + keep, CMemoryManager::kFreedByte, size_t(old.size - keep));
  void* moved = s.previous.ReallocMem(block, size);
  if (!moved) {
    if (size > 0) return nullptr;  // failed: the old block is untouched and stays recorded
    if (recorded) s.leaks.erase(it);  // size 0 frees the block
    return nullptr;
  }
  if (recorded) s.leaks.erase(it);
  if (size > old.size) std::memset(static_cast<char*>(moved) + old.size, CMemoryManager::kFreshByte, size_t(size - old.size));
  s.leaks[moved] = CMemoryManager::CMemLeak{size, old.file, old.line};
  return moved;
}

bool RecRegister(void* block) {
  auto f = TheState().previous.RegisterExpectedMemoryLeak;
  return f ? f(block) : false;
}

bool RecUnregister(void* block) {
  auto f = TheState().previous.UnregisterExpectedMemoryLeak;
  return f ? f(block) : false;
}

// The program folder with a final delimiter: the executable's folder.
UnicodeString ProgramFolder() {
  UnicodeString exe = Vcl::Forms::Application ? Vcl::Forms::Application->ExeName() : UnicodeString();
  if (exe.IsEmpty()) exe = Vcl::Forms::RunningExecutable();
  return System::Sysutils::IncludeTrailingPathDelimiter(System::Sysutils::ExtractFilePath(exe));
}

}  // namespace

void CMemoryManager::Init() {
  State& s = TheState();
  System::TMemoryManagerEx current{};
  System::GetMemoryManager(current);
  if (current.GetMem == RecGetMem) return;  // installed already: chaining onto itself would recurse
  s.previous = current;
  const System::TMemoryManagerEx recording = {RecGetMem, RecFreeMem, RecReallocMem, RecAllocMem, RecRegister, RecUnregister};
  System::SetMemoryManager(recording);
}

void* CMemoryManager::New(unsigned size, const char* file, int line) { return NewBlock(NativeInt(size), file, line); }

int CMemoryManager::Delete(void* block) { return RecFreeMem(block); }

void CMemoryManager::StressMemoryManager() {
  // Texts do not draw on the platform table here, so the text loop alone would not reach
  // the manager: the same pattern of growing, copying and freeing runs through it as well.
  UnicodeString text;
  void* grown = nullptr;
  for (int i = 1; i <= 5000; ++i) {
    text += u"x";
    text += u" ";
    text = System::Sysutils::Trim(text);

    System::ReallocMem(grown, NativeInt(i) + 1);
    void* copy = System::GetMem(NativeInt(i) + 1);
    std::memcpy(copy, grown, size_t(i));
    System::FreeMem(copy);
  }
  System::FreeMem(grown);
}

int CMemoryManager::LogLeaks(const UnicodeString& fileName) {
  State& s = TheState();
  std::lock_guard<std::mutex> guard(s.lock);
  struct Forget {
    CMemLeaks& leaks;
    ~Forget() { leaks.clear(); }
  } forget{s.leaks};

  std::ofstream out(System::Detail::NativePath(fileName), std::ios::out | std::ios::trunc | std::ios::binary);
  out << s.leaks.size() << " Leaks\r\n";
  for (const auto& [address, leak] : s.leaks) {
    out << "--------------------------------\r\n";
    out << "Addr    " << address << "\r\n";
    out << "Size    " << leak.size << "\r\n";
    out << "File    " << leak.file << "\r\n";
    out << "Line    " << leak.line << "\r\n";
  }
  out.close();
  s.leaks.clear();
  return int(s.leaks.size());
}

int CMemoryManager::LogLeaks() { return LogLeaks(ProgramFolder() + u"MemLeaks.log"); }

}  // namespace BTL
