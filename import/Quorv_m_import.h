// The import of command 206 (tester data into the host database).
#pragma once

namespace QUORV_M {

class CImport {
 public:
  CImport();
  ~CImport();
  CImport(const CImport&) = delete;
  CImport& operator=(const CImport&) = delete;
  // The whole import run; an exception that leaves it passes to the caller.
  void Execute();
};

}  // namespace QUORV_M
