// Small collections of datasets and data sources for acting on all of them at once: a
// sorted vector of datasets without duplicates, the set of lookup datasets behind a
// dataset's fields, a vector of data sources switched together, and maps that find or make
// the data source of a dataset or of a name. None owns a dataset.
//
// The data-source maps free the data sources they hold in Clear (each once, also one held
// under several keys); the Ex maps call Clear when destroyed, the plain ones leave that to
// their owner.
#pragma once

#include <map>
#include <set>

#include "base/Utl_sv_simplevector.h"
#include "db/datasets/Db_datasetlist.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TDataSource;

// Dataset pointers in ascending pointer order, each once, while filled through Add and
// SetDetailDataSetsOf.
class CDataSets : public CDataSetList {
 public:
  CDataSets() = default;

  // False (and no change) when the dataset is there already.
  bool Add(TDataSet* dataSet);
  // The master's details, sorted and without duplicates.
  void SetDetailDataSetsOf(TDataSet* master);
};

// Datasets by pointer value.
class CDataSetSet : public std::set<TDataSet*> {
 public:
  // The lookup dataset of every field that has one, whatever its kind. dataSet must not be
  // null.
  void AddLookupDataSetsOf(TDataSet* dataSet);
  // The same for the calculated fields only (calculated lookup fields keep theirs there).
  void AddLookupDataSetsOfCalculatedFieldsOf(TDataSet* dataSet);
};

// Data sources in the order they were added.
class CDataSetSources : public UTL::GSimpleVector<TDataSource*> {
 public:
  void Enable(bool enabled) const;
  // The datasets of the sources that have one are opened or closed.
  void SetActive(bool active) const;
  void DisableControls() const;
  void EnableControls() const;
};

// One data source per dataset (a null dataset is a key like any other).
class CDataSetSourceMap : public std::map<TDataSet*, TDataSource*> {
 public:
  CDataSetSourceMap() = default;
  CDataSetSourceMap(const CDataSetSourceMap&) = delete;
  CDataSetSourceMap& operator=(const CDataSetSourceMap&) = delete;

  // Under the source's present dataset; the source an entry held before is not freed.
  void Add(TDataSource* dataSource);
  // A new data source without owner over the dataset, stored under it.
  TDataSource* Add(TDataSet* dataSet);
  TDataSource* Find(TDataSet* dataSet) const;
  // Frees the stored data sources, then removes the entries.
  void Clear();
};

class CDataSetSourceMapEx : public CDataSetSourceMap {
 public:
  ~CDataSetSourceMapEx() { Clear(); }
};

// One data source per name; names compared exactly, by UTF-16 code unit.
class CDataSourceMap : public std::map<System::UnicodeString, TDataSource*> {
 public:
  CDataSourceMap() = default;
  CDataSourceMap(const CDataSourceMap&) = delete;
  CDataSourceMap& operator=(const CDataSourceMap&) = delete;

  // The source an entry held before is not freed.
  void Add(const System::UnicodeString& name, TDataSource* dataSource);
  TDataSource* Find(const System::UnicodeString& name) const;
  // Frees the stored data sources, then removes the entries.
  void Clear();
};

class CDataSourceMapEx : public CDataSourceMap {
 public:
  ~CDataSourceMapEx() { Clear(); }

  // Replaces an entry of that name and frees the source it held, unless that is the same
  // source or another entry still holds it.
  void Add(const System::UnicodeString& name, TDataSource* dataSource);
  // A new data source without owner over the dataset, added as above.
  TDataSource* Add(const System::UnicodeString& name, TDataSet* dataSet);
};

}  // namespace DB
