// The record clipboard: whole records kept inside the program (not the system clipboard) as
// field texts by field number, pasted back into new records where the fields are still empty
// after the insert, so key generators and insert handlers keep their values.
// CDataSetClipboard addresses the records of one dataset by their IDs; CDBGridClipboard the
// records a data grid shows by its selection.
#pragma once

#include <memory>

#include "db/datasets/Db_recordid.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

// Records of one dataset found by their ID in the primary key field. Copy and Cut add to the
// buffer; pasting leaves it as it is.
class CDataSetClipboard {
 public:
  using TDataSet = Data::Db::TDataSet;
  using TDataSetNotifyEvent = Data::Db::TDataSetNotifyEvent;
  using UnicodeString = System::UnicodeString;

  CDataSetClipboard(TDataSet* dataSet, const UnicodeString& primaryKeyFieldName,
                    TDataSetNotifyEvent afterInsert = TDataSetNotifyEvent());
  ~CDataSetClipboard();
  CDataSetClipboard(const CDataSetClipboard&) = delete;
  CDataSetClipboard& operator=(const CDataSetClipboard&) = delete;

  // The records of the IDs, in ascending order; an ID not found is skipped.
  void Copy(const CIDSet& ids);
  // Copies and deletes the records of the IDs; false for an empty set or without a dataset.
  bool Cut(const CIDSet& ids);
  // Deletes the records of the IDs without copying them; false as Cut.
  bool Delete(const CIDSet& ids);
  // Inserts the buffered records in front of the current one, in their copied order, the
  // after-insert callback called for each before it is filled; the cursor ends on the first.
  // A record that fails is not kept, those pasted before it stay. False when nothing is held
  // or without a dataset.
  bool Paste();
  bool IsEmpty() const;

  TDataSet* getDataSet() const;
  void setDataSet(TDataSet* dataSet);
  UnicodeString getPrimarKeyFieldName() const;
  void setPrimarKeyFieldName(const UnicodeString& name);
  TDataSetNotifyEvent getAfterInsert() const;
  void setAfterInsert(TDataSetNotifyEvent afterInsert);

  class CImplementation;

 private:
  std::unique_ptr<CImplementation> FImpl;
};

// The records a grid shows: its selected rows, or the current row without a selection.
class CDBGridClipboard {
 public:
  using TDBGrid = Vcl::Dbgrids::TDBGrid;

  CDBGridClipboard();
  ~CDBGridClipboard();
  CDBGridClipboard(const CDBGridClipboard&) = delete;
  CDBGridClipboard& operator=(const CDBGridClipboard&) = delete;

  // Replaces the buffer with the selected records in the selection's order (the cursor ends
  // on the last), or with the current record (none when the dataset is empty).
  void CopyFrom(TDBGrid* grid);
  // CopyFrom, then deletes what was copied; true when something was taken.
  bool CutFrom(TDBGrid* grid);
  // Replaces the selected records (or inserts in front of the current one without a
  // selection) by the buffered ones, which a multi-select grid then selects; the cursor ends
  // on the first. Does nothing and answers false when CanPaste is false; else true.
  bool PasteTo(TDBGrid* grid);
  // False for a read-only grid, an empty buffer, no data source or dataset, or a closed dataset.
  bool CanPaste(TDBGrid* grid) const;
  // Deletes the selected records; true when rows were selected.
  bool Delete(TDBGrid* grid);
  // Selects every record of the grid's dataset.
  void SelectAllRows(TDBGrid* grid);
  bool IsEmpty() const;

  class CImplementation;

 private:
  std::unique_ptr<CImplementation> FImpl;
};

}  // namespace DB
