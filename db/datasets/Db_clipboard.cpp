#include "db/datasets/Db_clipboard.h"

#include <vector>

#include "base/Btl_str_ci64strmap.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

class CDBGridClipboard::CImplementation {
 public:
  std::vector<BTL::CI64StrMap> buffer;
};

namespace {

Data::Db::TDataSet* DataSetOf(Vcl::Dbgrids::TDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return grid->DataSource()->DataSet();
}

}  // namespace

CDBGridClipboard::CDBGridClipboard() : FImpl(std::make_unique<CImplementation>()) {}
CDBGridClipboard::~CDBGridClipboard() = default;

bool CDBGridClipboard::IsEmpty() const { return FImpl->buffer.empty(); }

void CDBGridClipboard::CopyFrom(TDBGrid* grid) {
  FImpl->buffer.clear();
  Data::Db::TDataSet* ds = DataSetOf(grid);
  if (!ds || !ds->Active() || ds->IsEmpty()) return;
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  BTL::CI64StrMap record;
  GetRecordValues(ds, record);
  FImpl->buffer.push_back(std::move(record));
}

bool CDBGridClipboard::CutFrom(TDBGrid* grid) {
  CopyFrom(grid);
  if (IsEmpty()) return false;
  Data::Db::TDataSet* ds = DataSetOf(grid);
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  ds->Delete();
  return true;
}

bool CDBGridClipboard::CanPaste(TDBGrid* grid) const {
  if (!grid || grid->ReadOnly() || IsEmpty()) return false;
  Data::Db::TDataSet* ds = DataSetOf(grid);
  return ds && ds->Active();
}

bool CDBGridClipboard::PasteTo(TDBGrid* grid) {
  if (!CanPaste(grid)) return false;
  Data::Db::TDataSet* ds = DataSetOf(grid);
  BTL::CHourGlassCursorSQLWait cursor(true);
  CDisableControls controls(ds);
  // Each record goes in front of the current one: walking backwards keeps the copied order.
  for (auto it = FImpl->buffer.rbegin(); it != FImpl->buffer.rend(); ++it) {
    CInsertRecord insert(ds);
    SetEmptyRecordValues(ds, *it);
  }
  return true;
}

}  // namespace DB
