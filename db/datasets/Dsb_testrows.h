// Test helpers over a DSB dataset and a grid on it: the stored IDs in record order, and the
// grid's selected rows by record number.
#pragma once

#include <initializer_list>
#include <string>

#include "db/datasets/Dsb_dataset.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DsbTest {

// The ID field's values in record order, "1,2,3".
inline std::string Ids(TDSB_DataSet* ds) {
  std::string s;
  auto* store = ds->GetStore();
  for (int n = 1; n <= store->GetRecordCount(); ++n) {
    System::Variant v;
    store->GetFieldDataOf(store->GetRecordBuffer(n), ds->FieldByName(u"ID"), &v);
    s += std::string(s.empty() ? "" : ",") + std::to_string(int(v));
  }
  return s;
}

// Selects the records of the numbers in the grid.
inline void Select(TDSB_DataSet* ds, Vcl::Dbgrids::TDBGrid* grid, std::initializer_list<int> recNos) {
  for (int n : recNos) {
    ds->SetRecNo(n);
    grid->SelectedRows()->SetCurrentRowSelected(true);
  }
}

// The record numbers of the grid's selected rows in their order, "2,3".
inline std::string SelectedRecNos(Vcl::Dbgrids::TDBGrid* grid) {
  std::string s;
  Vcl::Dbgrids::TBookmarkList* rows = grid->SelectedRows();
  for (int i = 0; i < rows->Count(); ++i) {
    DSB::CBookmark* bm = TDSB_DataSet::CastToBookmark(rows->Items(i));
    s += std::string(s.empty() ? "" : ",") + std::to_string(bm ? bm->RecNo : -1);
  }
  return s;
}

}  // namespace DsbTest
