// The exports to the tester: command 207 (host data), 208 (employee names) and 209 (the
// tester's database to an XML file).
#pragma once

namespace QUORV_M {

class CExport {
 public:
  CExport();
  ~CExport();
  CExport(const CExport&) = delete;
  CExport& operator=(const CExport&) = delete;
  void Execute();
};

class CExport_TesterNames {
 public:
  CExport_TesterNames();
  ~CExport_TesterNames();
  CExport_TesterNames(const CExport_TesterNames&) = delete;
  CExport_TesterNames& operator=(const CExport_TesterNames&) = delete;
  void Execute();
};

class CMExport {
 public:
  CMExport();
  ~CMExport();
  CMExport(const CMExport&) = delete;
  CMExport& operator=(const CMExport&) = delete;
  void Execute();
};

}  // namespace QUORV_M
