/*
 * Turns an ordered list of sort keys into ORDER BY text or index field lists and applies it to a
 * dataset by the means its class offers. The name lookups rest on IndexOf, the text getters on
 * Join. AssignSortingTo tests the dataset classes in turn and stops at the first match: queries go
 * through their select builder, or a virtual query's own sorting for one key, while in-memory
 * datasets get an index rebuilt under one fixed name.
 */
#include "db/filter/Db_querysorting.h"

#include "db/access/Udac_query.h"
#include "db/datasets/Db_clientdataset.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_virtualquery.h"
#include "platform/data/Data_client.h"
#include "platform/data/Data_memtable.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using System::UnicodeString;

namespace {

// A part that comes while the text is still empty gets no separator, so the result never starts
// with one.
void Join(UnicodeString& text, const UnicodeString& separator, const UnicodeString& part) {
  if (!text.IsEmpty()) text += separator;
  text += part;
}

// The ORDER BY through the builder in one change bracket, under the SQL-wait cursor.
void AssignToBuilder(Data::Db::TDataSet* dataSet, ASQLSelectBuilder* builder, const CQuerySorting& sorting,
                     bool keepCursor) {
  BTL::CHourGlassCursorSQLWait cursor(true);
  builder->BeginSQLChange();
  try {
    builder->setSQL_Sorting(sorting.GetSQL_Sorting());
    builder->setSQL_Sorted(true);
  } catch (...) {
    // The bracket opened by BeginSQLChange is closed on this path too, before the exception goes
    // on to the caller.
    builder->EndSQLChange(keepCursor);
    throw;
  }
  builder->EndSQLChange(keepCursor);
  if (!keepCursor) dataSet->First();
}

}  // namespace

void CQuerySorting::SetSorting(const UnicodeString& name, int direction) {
  clear();
  emplace_back(name, direction);
}

int CQuerySorting::IndexOf(const UnicodeString& name) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i].FieldName == name) return int(i);
  return -1;
}

CColumnSorting* CQuerySorting::Find(const UnicodeString& name) {
  const int i = IndexOf(name);
  // The pointer leads into the list's own storage, so adding or removing entries can invalidate
  // it.
  return i < 0 ? nullptr : &(*this)[size_t(i)];
}

const CColumnSorting* CQuerySorting::Find(const UnicodeString& name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &(*this)[size_t(i)];
}

int CQuerySorting::Remove(const UnicodeString& name) {
  int removed = 0;
  // Walking backwards means an erase shifts only entries already examined.
  for (int i = int(size()) - 1; i >= 0; --i) {
    if ((*this)[size_t(i)].FieldName != name) continue;
    erase(begin() + i);
    ++removed;
  }
  return removed;
}

int CQuerySorting::FindDuplicate() const {
  // Entry 0 has no predecessor. For A, B, A, B the first match is i = 2 against j = 0, so the
  // result is 2.
  for (size_t i = 1; i < size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if ((*this)[j].FieldName == (*this)[i].FieldName) return int(i);
  return -1;
}

UnicodeString CQuerySorting::GetSQL_Sorting() const {
  UnicodeString text;
  for (const CColumnSorting& c : *this) Join(text, u", ", c.IsDescending() ? c.FieldName + u" desc" : c.FieldName);
  return text;
}

UnicodeString CQuerySorting::GetFieldNames(WideChar separator) const {
  UnicodeString text;
  for (const CColumnSorting& c : *this) Join(text, UnicodeString(separator), c.FieldName);
  return text;
}

UnicodeString CQuerySorting::GetDescFieldNames(WideChar separator) const {
  UnicodeString text;
  for (const CColumnSorting& c : *this)
    if (c.IsDescending()) Join(text, UnicodeString(separator), c.FieldName);
  return text;
}

UnicodeString CQuerySorting::GetFieldNamesEx(WideChar separator, const UnicodeString& suffix) const {
  UnicodeString text;
  for (const CColumnSorting& c : *this)
    Join(text, UnicodeString(separator), c.IsDescending() ? c.FieldName + suffix : c.FieldName);
  return text;
}

const CColumnSorting* CQuerySorting::GetSingle() const { return size() == 1 ? &front() : nullptr; }

void AssignSortingTo(Data::Db::TDataSet* dataSet, const CQuerySorting& sorting, bool keepCursor) {
  if (!dataSet) return;
  if (auto* query = dynamic_cast<UDAC::TDB_Query*>(dataSet)) {
    // A query whose builder is not in use is left unchanged, and the return below keeps it from
    // the later class tests.
    if (query->IsSQLBuilderUsed()) AssignToBuilder(query, query->getSQLBuilder(), sorting, keepCursor);
    return;
  }
  if (auto* vq = dynamic_cast<TDB_VirtualQuery*>(dataSet)) {
    if (const CColumnSorting* single = sorting.GetSingle()) {
      vq->SetSorting(single->FieldName, single->IsDescending(), keepCursor);
      return;
    }
    // Reached with two or more keys, and also with none, since GetSingle is null for both.
    if (ASQLSelectBuilder* builder = vq->getSQLBuilder()) AssignToBuilder(vq, builder, sorting, keepCursor);
    return;
  }
  if (auto* cds = dynamic_cast<Data::Db::TClientDataSet*>(dataSet)) {
    CDisableControls controls(cds);
    // The index name is fixed, so the index of an earlier sorting has to go before AddIndex can
    // use the name again.
    DeleteIndex(cds, kSortingIndexName);
    cds->AddIndex(kSortingIndexName, sorting.GetFieldNames(u';'), {}, sorting.GetDescFieldNames(u';'), UnicodeString(),
                  0);
    cds->SetIndexName(kSortingIndexName);
    // Clearing the flag makes Update read the definitions again, so the new index shows up in
    // them.
    cds->IndexDefs().SetUpdated(false);
    cds->IndexDefs().Update();
    if (!keepCursor) cds->First();
    return;
  }
  if (auto* table = dynamic_cast<Data::Db::TkbmMemTable*>(dataSet)) {
    CDisableControls controls(table);
    if (table->GetIndexByName(kSortingIndexName)) table->DeleteIndex(kSortingIndexName);
    // Direction travels inside the field list here: GRP descending, then NAME gives "GRP:D;NAME".
    table->AddIndex(kSortingIndexName, sorting.GetFieldNamesEx(u';', u":D"), {});
    table->SetIndexName(kSortingIndexName);
    table->IndexDefs().SetUpdated(false);
    table->IndexDefs().Update();
    if (!keepCursor) table->First();
  }
}

}  // namespace DB
