// One row per field of a dataset (or per column of a grid, or for one field) in a two-column
// grid panel: a caption on the left, a read-only data-aware edit bound to the field on the
// right. Captions of fields in the query's filter are bold, those in its sort order
// underlined.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_extctrls.h"

namespace DB {

class AIQuery;

class CFieldListBuilder {
 public:
  explicit CFieldListBuilder(Vcl::Extctrls::TGridPanel* panel);
  ~CFieldListBuilder();
  CFieldListBuilder(const CFieldListBuilder&) = delete;
  CFieldListBuilder& operator=(const CFieldListBuilder&) = delete;

  bool IsEmpty() const;
  // Removes every generated row and control; the panel's height becomes 0.
  void Clear();
  void Refresh(Data::Db::TField* field);
  void Refresh(Data::Db::TDataSet* ds);
  void Refresh(Vcl::Dbgrids::TDBGrid* grid);

  Vcl::Extctrls::TGridPanel* GridPanel;
  Data::Db::TField* Field = nullptr;
  Data::Db::TDataSet* DataSet = nullptr;
  Vcl::Dbgrids::TDBGrid* DBGrid = nullptr;
  AIQuery* Query = nullptr;
  Data::Db::TDataSource* DataSource;  // owned
  System::Classes::TNotifyEvent OnFieldEnter;
  bool ShowAllFields = false;
  bool Sorted = false;
  bool UseFieldNames = false;
  bool ReadOnly = true;

 private:
  void DoRefresh();
};

}  // namespace DB
