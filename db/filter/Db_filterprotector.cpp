/*
 * Copies eight settings of a dataset's select builder on construction and writes them back once,
 * through Apply or, if nobody called it, through the destructor. The builder pointer doubles as
 * the armed flag: Apply and Clear set it to null, after which Apply does nothing and
 * IsFilterChanged reports false.
 */
#include "db/filter/Db_filterprotector.h"

#include <exception>

#include "db/access/Db_datasetaccess.h"
#include "db/access/Db_sqlselectbuilder.h"
#include "db/datasets/Db_dbexception.h"

namespace DB {

CFilterProtector::CFilterProtector(Data::Db::TDataSet* ds)
    : dataset_(ds), builder_(GetSQLBuilder(ds)), uncaught_(std::uncaught_exceptions()) {
  if (!builder_) return;
  table_ = builder_->SQL_Table();
  distinct_ = builder_->SQL_Distinct();
  filter_ = builder_->SQL_Filter();
  filtered_ = builder_->SQL_Filtered();
  primaryFilter1_ = builder_->SQL_PrimaryFilter1();
  primaryFilter2_ = builder_->SQL_PrimaryFilter2();
  sorting_ = builder_->SQL_Sorting();
  sorted_ = builder_->SQL_Sorted();
}

// A failure to restore reaches the caller unless the scope ends by another exception.
CFilterProtector::~CFilterProtector() noexcept(false) {
  try {
    Apply();
  } catch (...) {
    // The count from construction tells an exception raised since then from one already under way,
    // so a protector created during unwinding can still report its own failure.
    if (std::uncaught_exceptions() <= uncaught_) throw;
  }
}

void CFilterProtector::Apply() {
  if (!builder_) return;
  ASQLSelectBuilder* builder = builder_;
  // Cleared before the work, so a setter that throws leaves the destructor nothing to try again.
  builder_ = nullptr;
  // Destroyed after EndSQLChange on both paths, so the dataset gets its open state back only once
  // the change is closed.
  CDeactivateDataSet closed(dataset_);
  builder->BeginSQLChange();
  try {
    builder->setSQL_Table(table_);
    builder->setSQL_Distinct(distinct_);
    builder->setSQL_Filter(filter_);
    builder->setSQL_Filtered(filtered_);
    builder->setSQL_PrimaryFilter1(primaryFilter1_);
    builder->setSQL_PrimaryFilter2(primaryFilter2_);
    builder->setSQL_Sorting(sorting_);
    builder->setSQL_Sorted(sorted_);
  } catch (...) {
    builder->EndSQLChange(false);
    throw;
  }
  builder->EndSQLChange(false);
}

void CFilterProtector::Clear() { builder_ = nullptr; }

bool CFilterProtector::IsFilterChanged() const {
  if (!builder_) return false;
  return table_ != builder_->SQL_Table() || distinct_ != builder_->SQL_Distinct() ||
         filter_ != builder_->SQL_Filter() || filtered_ != builder_->SQL_Filtered() ||
         primaryFilter1_ != builder_->SQL_PrimaryFilter1() || primaryFilter2_ != builder_->SQL_PrimaryFilter2() ||
         sorting_ != builder_->SQL_Sorting() || sorted_ != builder_->SQL_Sorted();
}

}  // namespace DB
