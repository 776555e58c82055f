/*
 * Records are copied into memory as maps of field names to values and inserted again from there.
 * Both clipboards share CopyRecord and PasteRecords and differ in how they reach a record:
 * CDataSetClipboard locates key values, while CDBGridClipboard goes through the rows selected in a
 * grid. The first adds each copy to its buffer, the second empties the buffer before every copy.
 * Pasting leaves the buffer as it is, so the same records can be pasted again.
 */
#include "db/datasets/Db_clipboard.h"

#include <vector>

#include "base/Btl_str_ci64strmap.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

namespace {

using Data::Db::TDataSet;
using Data::Db::TDataSetNotifyEvent;
using CRecords = std::vector<BTL::CI64StrMap>;

void CopyRecord(TDataSet* ds, CRecords& buffer) {
  BTL::CI64StrMap record;
  GetRecordValues(ds, record);
  buffer.push_back(std::move(record));
}

// Each record goes in front of the current one: walking backwards keeps the copied order and
// leaves the cursor on the first.
void PasteRecords(TDataSet* ds, const CRecords& buffer, const TDataSetNotifyEvent& afterInsert) {
  // With A and B copied and X current, B goes in front of X and then A in front of B: the result
  // is A, B, X with the cursor on A.
  for (auto it = buffer.rbegin(); it != buffer.rend(); ++it) {
    CInsertRecord insert(ds);
    // The handler sees the new record before the copied values are put in.
    if (afterInsert) afterInsert(ds);
    SetEmptyRecordValues(ds, *it);
    // Posted inside the block: a refused record leaves through the guard, which cancels it.
    PostTable(ds);
  }
}

bool Located(TDataSet* ds, const System::UnicodeString& keyField, int64_t id) {
  return ds->Locate(keyField, System::Variant(static_cast<long long>(id)), Data::Db::TLocateOptions());
}

// A missing grid, data source or dataset all end in a null pointer, so callers need one test.
Data::Db::TDataSet* DataSetOf(Vcl::Dbgrids::TDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return grid->DataSource()->DataSet();
}

}  // namespace

// ---------------------------------------------------------------------------
// CDataSetClipboard

class CDataSetClipboard::CImplementation {
 public:
  CRecords buffer;
  // Not owned: the caller keeps the dataset alive for as long as it is set here.
  TDataSet* dataSet = nullptr;
  UnicodeString primaryKeyFieldName;
  TDataSetNotifyEvent afterInsert;

  // Runs act on every record of the IDs that is found, under the guards.
  template <typename Act>
  void ForEachFound(const CIDSet& ids, Act act) {
    if (ids.empty() || !dataSet) return;
    BTL::CHourGlassCursorSQLWait cursor(true);
    CDisableControls controls(dataSet);
    // Each ID is located afresh, so act may delete the record or move the cursor. An ID that is
    // not found is skipped without an error.
    for (int64_t id : ids)
      if (Located(dataSet, primaryKeyFieldName, id)) act();
  }
};

CDataSetClipboard::CDataSetClipboard(TDataSet* dataSet, const UnicodeString& primaryKeyFieldName,
                                     TDataSetNotifyEvent afterInsert)
    : FImpl(std::make_unique<CImplementation>()) {
  FImpl->dataSet = dataSet;
  FImpl->primaryKeyFieldName = primaryKeyFieldName;
  FImpl->afterInsert = afterInsert;
}

CDataSetClipboard::~CDataSetClipboard() = default;

// Adds to the buffer: copying ID 1 and then ID 2 makes the next paste insert both.
void CDataSetClipboard::Copy(const CIDSet& ids) {
  FImpl->ForEachFound(ids, [this] { CopyRecord(FImpl->dataSet, FImpl->buffer); });
}

bool CDataSetClipboard::Cut(const CIDSet& ids) {
  FImpl->ForEachFound(ids, [this] {
    // The values have to be read before Delete takes the record away.
    CopyRecord(FImpl->dataSet, FImpl->buffer);
    FImpl->dataSet->Delete();
  });
  // The result tells that there were IDs and a dataset to work on, not that a record was found.
  return !ids.empty() && FImpl->dataSet;
}

bool CDataSetClipboard::Delete(const CIDSet& ids) {
  FImpl->ForEachFound(ids, [this] { FImpl->dataSet->Delete(); });
  return !ids.empty() && FImpl->dataSet;
}

bool CDataSetClipboard::Paste() {
  if (IsEmpty() || !FImpl->dataSet) return false;
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(FImpl->dataSet);
  PasteRecords(FImpl->dataSet, FImpl->buffer, FImpl->afterInsert);
  return true;
}

bool CDataSetClipboard::IsEmpty() const { return FImpl->buffer.empty(); }

Data::Db::TDataSet* CDataSetClipboard::getDataSet() const { return FImpl->dataSet; }
void CDataSetClipboard::setDataSet(TDataSet* dataSet) { FImpl->dataSet = dataSet; }
System::UnicodeString CDataSetClipboard::getPrimarKeyFieldName() const { return FImpl->primaryKeyFieldName; }
void CDataSetClipboard::setPrimarKeyFieldName(const UnicodeString& name) { FImpl->primaryKeyFieldName = name; }
Data::Db::TDataSetNotifyEvent CDataSetClipboard::getAfterInsert() const { return FImpl->afterInsert; }
void CDataSetClipboard::setAfterInsert(TDataSetNotifyEvent afterInsert) { FImpl->afterInsert = afterInsert; }

// ---------------------------------------------------------------------------
// CDBGridClipboard

class CDBGridClipboard::CImplementation {
 public:
  CRecords buffer;
};

CDBGridClipboard::CDBGridClipboard() : FImpl(std::make_unique<CImplementation>()) {}
CDBGridClipboard::~CDBGridClipboard() = default;

bool CDBGridClipboard::IsEmpty() const { return FImpl->buffer.empty(); }

void CDBGridClipboard::CopyFrom(TDBGrid* grid) {
  // Emptied before the checks, so a grid without an active dataset leaves an empty buffer and not
  // the records of an earlier copy.
  FImpl->buffer.clear();
  TDataSet* ds = DataSetOf(grid);
  if (!ds || !ds->Active()) return;
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  Vcl::Dbgrids::TBookmarkList* selected = grid->SelectedRows();
  const int count = selected->Count();
  // Without selected rows the current record stands in for the selection; CutFrom makes the same
  // choice when it deletes.
  if (count > 0) {
    FImpl->buffer.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      ds->GotoBookmark(selected->Items(i));
      CopyRecord(ds, FImpl->buffer);
    }
  } else if (!ds->IsEmpty()) {
    CopyRecord(ds, FImpl->buffer);
  }
}

bool CDBGridClipboard::CutFrom(TDBGrid* grid) {
  CopyFrom(grid);
  // A filled buffer also proves that the grid has an active dataset, since CopyFrom returns early
  // otherwise; ds below therefore needs no test of its own.
  if (IsEmpty()) return false;
  TDataSet* ds = DataSetOf(grid);
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  if (grid->SelectedRows()->Count() > 0)
    grid->SelectedRows()->Delete();
  else if (!ds->IsEmpty())
    ds->Delete();
  return true;
}

bool CDBGridClipboard::CanPaste(TDBGrid* grid) const {
  if (!grid || grid->ReadOnly() || IsEmpty()) return false;
  TDataSet* ds = DataSetOf(grid);
  return ds && ds->Active();
}

bool CDBGridClipboard::PasteTo(TDBGrid* grid) {
  // A grid that cannot take the records keeps its selected rows.
  if (!CanPaste(grid)) return false;
  TDataSet* ds = DataSetOf(grid);
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  // The pasted records replace the selection, so the old rows go first and the new ones are
  // inserted at the position that is left.
  if (grid->SelectedRows()->Count() > 0) grid->SelectedRows()->Delete();
  PasteRecords(ds, FImpl->buffer, TDataSetNotifyEvent());
  // PasteRecords ends on the first pasted record, and the selection is made from there for as many
  // rows as the buffer holds.
  if (grid->Options().Contains(Vcl::Dbgrids::dgMultiSelect)) SelectRows(grid, int(FImpl->buffer.size()), 0);
  return true;
}

// True when at least one row was deleted; the buffer is not touched.
bool CDBGridClipboard::Delete(TDBGrid* grid) { return DeleteSelectedRows(grid) > 0; }

void CDBGridClipboard::SelectAllRows(TDBGrid* grid) { DB::SelectAllRows(grid); }

}  // namespace DB
