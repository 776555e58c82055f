// The record clipboard of a data grid: whole records kept inside the program (not the system
// clipboard) as field texts by field number, pasted back into new records where the fields are
// still empty after the insert, so key generators and insert handlers keep their values.
#pragma once

#include <memory>

#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

class CDBGridClipboard {
 public:
  using TDBGrid = Vcl::Dbgrids::TDBGrid;

  CDBGridClipboard();
  ~CDBGridClipboard();
  CDBGridClipboard(const CDBGridClipboard&) = delete;
  CDBGridClipboard& operator=(const CDBGridClipboard&) = delete;

  // Replaces the buffer with the grid's current record (none when its dataset is empty).
  void CopyFrom(TDBGrid* grid);
  // CopyFrom, then deletes the current record; true when something was taken.
  bool CutFrom(TDBGrid* grid);
  // Inserts the buffered records in front of the current one; does nothing when CanPaste is
  // false. True when the buffer is not empty.
  bool PasteTo(TDBGrid* grid);
  // False for a read-only grid, an empty buffer, no data source or dataset, or a closed dataset.
  bool CanPaste(TDBGrid* grid) const;
  bool IsEmpty() const;

  class CImplementation;

 private:
  std::unique_ptr<CImplementation> FImpl;
};

}  // namespace DB
