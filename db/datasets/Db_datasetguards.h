// Scope guards over datasets.
#pragma once

#include "platform/data/Data_db.h"

namespace DB {

// Disables the dataset's controls for the scope unless they already are disabled (or the
// dataset is null); enables them again on leaving.
class CDisableControls {
 public:
  explicit CDisableControls(Data::Db::TDataSet* dataSet);
  ~CDisableControls();
  CDisableControls(const CDisableControls&) = delete;
  CDisableControls& operator=(const CDisableControls&) = delete;

  // The dataset this guard disabled, else null.
  Data::Db::TDataSet* dataSet = nullptr;
};

}  // namespace DB
