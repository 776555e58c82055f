/*
 * Fills pointer collections from fields and detail lists, and switches datasets and data sources
 * in bulk. Sources enter the maps ready made or are built here over a dataset without a component
 * owner, so the map entry is what keeps track of a built one. Both kinds of map free through one
 * helper that copes with null entries and shared sources; overwriting an entry frees the old
 * source only in CDataSourceMapEx.
 */
#include "db/datasets/Db_datasetcollections.h"

#include <vector>

namespace DB {

using System::UnicodeString;

namespace {

// Frees each distinct non-null data source of the map once.
template <class Map>
void FreeSources(Map& map) {
  // A source may sit under two keys, so the pointers are gathered in a set first; deleting entry
  // by entry would free it twice.
  std::set<TDataSource*> sources;
  for (const auto& entry : map)
    if (entry.second) sources.insert(entry.second);
  // Emptied before the deletes, so the map never holds pointers to freed sources.
  map.clear();
  for (TDataSource* s : sources) delete s;
}

}  // namespace

bool CDataSets::Add(TDataSet* dataSet) { return AddSorted(dataSet, false) >= 0; }

void CDataSets::SetDetailDataSetsOf(TDataSet* master) {
  clear();
  std::vector<TDataSet*> details;
  master->GetDetailDataSets(details);
  // An upper bound, as Add drops repeats: details b, a, b, c reserve 4 and leave 3.
  reserve(unsigned(details.size()));
  for (TDataSet* ds : details) Add(ds);
}

// ---------------------------------------------------------------------------
void CDataSetSet::AddLookupDataSetsOf(TDataSet* dataSet) {
  for (int i = 0; i < dataSet->FieldCount(); ++i)
    if (TDataSet* lookup = dataSet->Fields(i)->LookupDataSet()) insert(lookup);
}

void CDataSetSet::AddLookupDataSetsOfCalculatedFieldsOf(TDataSet* dataSet) {
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    Data::Db::TField* f = dataSet->Fields(i);
    if (f->FieldKind() == Data::Db::fkCalculated && f->LookupDataSet()) insert(f->LookupDataSet());
  }
}

// ---------------------------------------------------------------------------
void CDataSetSources::Enable(bool enabled) const {
  for (TDataSource* s : *this) s->SetEnabled(enabled);
}

void CDataSetSources::SetActive(bool active) const {
  for (TDataSource* s : *this)
    if (s->DataSet()) s->DataSet()->SetActive(active);
}

// Two sources over one dataset disable it twice; EnableControls over the same sources balances
// that.
void CDataSetSources::DisableControls() const {
  for (TDataSource* s : *this)
    if (s->DataSet()) s->DataSet()->DisableControls();
}

void CDataSetSources::EnableControls() const {
  for (TDataSource* s : *this)
    if (s->DataSet()) s->DataSet()->EnableControls();
}

// ---------------------------------------------------------------------------
void CDataSetSourceMap::Add(TDataSource* dataSource) { (*this)[dataSource->DataSet()] = dataSource; }

TDataSource* CDataSetSourceMap::Add(TDataSet* dataSet) {
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(dataSet);
  (*this)[dataSet] = source;
  return source;
}

TDataSource* CDataSetSourceMap::Find(TDataSet* dataSet) const {
  // find, not operator[], which would insert a null entry for an unknown key. A stored null and a
  // missing key both give null.
  const auto it = find(dataSet);
  return it == end() ? nullptr : it->second;
}

void CDataSetSourceMap::Clear() { FreeSources(*this); }

// ---------------------------------------------------------------------------
void CDataSourceMap::Add(const UnicodeString& name, TDataSource* dataSource) { (*this)[name] = dataSource; }

TDataSource* CDataSourceMap::Find(const UnicodeString& name) const {
  const auto it = find(name);
  return it == end() ? nullptr : it->second;
}

void CDataSourceMap::Clear() { FreeSources(*this); }

void CDataSourceMapEx::Add(const UnicodeString& name, TDataSource* dataSource) {
  const auto it = find(name);
  if (it == end()) {
    emplace(name, dataSource);
    return;
  }
  TDataSource* old = it->second;
  if (old == dataSource) return;
  it->second = dataSource;
  if (!old) return;
  // The new source is stored by now, so a match means another key still holds the old one. With s
  // under A and b, replacing A keeps s, and replacing b next frees it.
  for (const auto& entry : *this)
    if (entry.second == old) return;
  delete old;
}

TDataSource* CDataSourceMapEx::Add(const UnicodeString& name, TDataSet* dataSet) {
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(dataSet);
  Add(name, source);
  return source;
}

}  // namespace DB
