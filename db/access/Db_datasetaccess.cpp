/*
 * Gives one set of functions for datasets of unrelated classes by testing the class at run time
 * and forwarding to the matching query. The order of the tests matters: the more specific query
 * classes come first, and the plain dataset calls are the last resort. Nothing is stored here; all
 * state stays in the dataset.
 */
#include "db/access/Db_datasetaccess.h"

#include "db/access/Db_iquery.h"
#include "db/access/Udac_query.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"

namespace DB {

namespace {

// These casts give null for a null dataset as well, so the callers need no null check before them.
TDB_RealQuery* Real(Data::Db::TDataSet* ds) { return dynamic_cast<TDB_RealQuery*>(ds); }
TDB_VirtualQuery* Virtual(Data::Db::TDataSet* ds) { return dynamic_cast<TDB_VirtualQuery*>(ds); }
UDAC::TDB_Query* Library(Data::Db::TDataSet* ds) { return dynamic_cast<UDAC::TDB_Query*>(ds); }

}  // namespace

ASQLSelectBuilder* GetSQLBuilder(Data::Db::TDataSet* ds) {
  if (auto* query = Library(ds)) return query->getSQLBuilder();
  // Reached only when the dataset is not a library query; the interface object then supplies the
  // builder.
  AIQuery* query = AIQuery::Get(ds);
  return query ? query->getSQLBuilder() : nullptr;
}

RO::ADatabase* GetRoDB(Data::Db::TDataSet* ds) {
  if (auto* real = Real(ds)) return real->getRoDB();
  if (auto* virt = Virtual(ds)) return virt->getRoDB();
  return nullptr;
}

int GetClassNo(Data::Db::TDataSet* ds) {
  if (auto* real = Real(ds)) return real->getClassNo();
  if (auto* virt = Virtual(ds)) return virt->getClassNo();
  return -1;
}

void SetDataSetRoInfo(Data::Db::TDataSet* ds, RO::ADatabase* db, int classNo) {
  if (auto* real = Real(ds)) {
    real->setRoDB(db);
    real->setClassNo(classNo);
  } else if (auto* virt = Virtual(ds)) {
    virt->setRoDB(db);
    virt->setClassNo(classNo);
  }
}

void SetClassNo(Data::Db::TDataSet* ds, int classNo) {
  if (auto* real = Real(ds)) real->setClassNo(classNo);
  else if (auto* virt = Virtual(ds)) virt->setClassNo(classNo);
}

void SetRoFieldInfoGetter(Data::Db::TDataSet* ds, TRoFieldInfoGetter getter) {
  if (auto* real = Real(ds)) real->OnGetRoFieldInfo = getter;
  else if (auto* virt = Virtual(ds)) virt->OnGetRoFieldInfo = getter;
}

System::UnicodeString GetSelectFilter(Data::Db::TDataSet* ds) {
  if (auto* query = Library(ds)) return query->GetSelectFilter();
  if (auto* virt = Virtual(ds)) return virt->GetSelectFilter();
  return System::UnicodeString();
}

bool ClearFilter(Data::Db::TDataSet* ds, bool keepPosition) {
  if (auto* query = Library(ds)) return query->ClearFilter(keepPosition);
  if (auto* virt = Virtual(ds)) {
    // The same change as the query's own, with the bracket's result.
    ASQLSelectBuilder* builder = virt->getSQLBuilder();
    // The three filter parts are changed inside one bracket, so they take effect as a single
    // change.
    virt->BeginSQLChange();
    try {
      builder->setSQL_Filter(System::UnicodeString());
      builder->setSQL_PrimaryFilter1(System::UnicodeString());
      builder->setSQL_PrimaryFilter2(System::UnicodeString());
    } catch (...) {
      // The bracket has to be closed on failure too, or the query would stay in its changing
      // state; the exception then goes on to the caller.
      virt->EndSQLChange(keepPosition);
      throw;
    }
    return virt->EndSQLChange(keepPosition);
  }
  if (!ds) return false;
  // Read before clearing, since both branches below may switch the filter off.
  const bool wasOn = ds->Filtered();
  if (keepPosition) {
    // The one-argument call picks another overload, not this function, so it does not recurse.
    ClearFilter(ds);
  } else {
    // Switched off first, so that the emptied text is not applied as an active filter.
    ds->SetFiltered(false);
    ds->SetFilter(System::UnicodeString());
  }
  return wasOn;
}

void RefreshCurrRec(Data::Db::TDataSet* ds) {
  if (auto* query = Library(ds)) query->RefreshCurrRec();
  else if (auto* virt = Virtual(ds)) virt->RefreshCurrRec();
  else if (ds) ds->Refresh();
}

int CountRecords(Data::Db::TDataSet* ds) {
  // Tests for a real query, not a library query, because only the former is asked to count in the
  // database.
  if (auto* real = Real(ds)) return real->CountRecords();
  if (auto* virt = Virtual(ds)) {
    // The virtual query reports both numbers at once; only the total is wanted here, and
    // FetchedRecordCount() asks for the other.
    int fetched = 0, total = 0;
    virt->CountRecords(fetched, total);
    return total;
  }
  return ds ? ds->RecordCount() : 0;
}

int FetchedRecordCount(Data::Db::TDataSet* ds) {
  if (auto* query = Library(ds)) return query->getFetchedRecordCount();
  if (auto* virt = Virtual(ds)) return virt->getFetchedRecordCount();
  return ds ? ds->RecordCount() : 0;
}

void ShowFetchProgressDialog(Data::Db::TDataSet* ds, bool show) {
  if (auto* query = Library(ds)) query->setShowFetchProgressDialog(show);
}

}  // namespace DB
