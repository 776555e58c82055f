// TDSB_Grid: the data grid of a TDSB_DataSet with its own option set Options2. This form
// offers the data source, the activity test and the options; the row commands, keys, mouse
// row moves and the popup menu come on top of it.
#pragma once

#include <memory>

#include "db/datasets/Dsb_dataset.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {
class CDataLink;
}

enum EDSB_DBGridOptions {
  kDSB_DG_RestoreAllowed,
  kDSB_DG_Find,
  kDSB_DG_Append,
  kDSB_DG_Insert,
  kDSB_DG_Delete,
  kDSB_DG_RightMouseButton,
  kDSB_DG_RowMoving,
  kDSB_DG_CutCopyPaste,
  kDSB_DG_SetColValues,
  kDSB_DG_Unite,
  kDSB_DG_EditPopup
};
using TDSB_DBGridOptions = System::Set<EDSB_DBGridOptions, kDSB_DG_RestoreAllowed, kDSB_DG_EditPopup>;

class TDSB_Grid : public Vcl::Dbgrids::TDBGrid {
  PLATFORM_COMPONENT_CLASS(TDSB_Grid, Vcl::Dbgrids::TDBGrid, "TDSB_Grid")
 public:
  static TDSB_DBGridOptions DefaultOptions2() {
    return TDSB_DBGridOptions() << kDSB_DG_Append << kDSB_DG_Insert << kDSB_DG_Delete;
  }

  explicit TDSB_Grid(System::Classes::TComponent* owner);
  ~TDSB_Grid() override;

  Data::Db::TDataSource* getDataSource() const { return DataSource(); }
  void setDataSource(Data::Db::TDataSource* source);
  // The data source's dataset is a TDSB_DataSet and open.
  bool IsActive();
  TDSB_DataSet* GetDSBDataSet() const { return FDSBDataSet; }
  TDSB_DBGridOptions getOptions2() const { return FOptions2; }
  void setOptions2(TDSB_DBGridOptions options) { FOptions2 = options; }

 protected:
  TDSB_DataSet* FDSBDataSet = nullptr;
  std::unique_ptr<DB::CDataLink> FDataLink;
  TDSB_DBGridOptions FOptions2 = DefaultOptions2();
};
