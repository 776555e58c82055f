// The virtual table: an in-memory table that takes its structure from another dataset
// (Assign) or its FieldDefs, keeps its records when closed, and is ordered by
// IndexFieldNames: "NAME", "NAME DESC", "A ASC; B DESC" (CIS: ignoring case).
#pragma once

#include "platform/data/Data_memdataset.h"

namespace Data::Db {

class PLATFORM_API TVirtualTable : public TMemDataSet {
  PLATFORM_COMPONENT_CLASS(TVirtualTable, TMemDataSet, "TVirtualTable")
 public:
  explicit TVirtualTable(TComponent* owner);
  ~TVirtualTable() override;

  // From a dataset: closes this table and takes the source's data fields as its
  // structure (field definitions); the records go. Other sources: TComponent's Assign.
  void Assign(System::Classes::TPersistent* source) override;
  UnicodeString IndexFieldNames() const { return indexFieldNames_; }
  // An unknown field raises EDatabaseError when the table is open (else at open).
  void SetIndexFieldNames(const UnicodeString& names);
  // Removes every record.
  void Clear() { EmptyRecords(); }

 private:
  UnicodeString indexFieldNames_;
};

// The fields of an IndexFieldNames text of the virtual table.
PLATFORM_API std::vector<TMemIndexField> VirtualTableIndexFields(const UnicodeString& names);

}  // namespace Data::Db
