#include "db/datasets/Db_datasetguards.h"

namespace DB {

CDisableControls::CDisableControls(Data::Db::TDataSet* ds) {
  if (ds && !ds->ControlsDisabled()) {
    ds->DisableControls();
    dataSet = ds;
  }
}

CDisableControls::~CDisableControls() {
  if (dataSet) dataSet->EnableControls();
}

}  // namespace DB
