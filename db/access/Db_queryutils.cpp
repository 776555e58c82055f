#include "db/access/Db_queryutils.h"

#include <cstdint>

#include "db/access/Db_iquery.h"
#include "db/access/Udac_query.h"
#include "db/access/Udac_sql.h"
#include "db/access/Udac_transaction.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_lookups.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_recordid.h"

namespace UDAC {

using Data::Db::dsEdit;
using Data::Db::dsInsert;

namespace {

void SetOneLine(TUniQuery* query, const UnicodeString& sql) {
  TStrings* lines = query->SQL();
  lines->BeginUpdate();
  lines->Clear();
  lines->Add(sql);
  lines->EndUpdate();
}

bool Editing(Data::Db::TDataSet* ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

}  // namespace

void ExecSQL(TUniQuery* query, const UnicodeString& sql) {
  if (!query || sql.IsEmpty()) return;
  query->Close();
  SetOneLine(query, sql);
  query->ExecSQL();
}

void ExecSQL(TUniQuery* query, TStrings* lines) {
  if (!query || !lines || lines->Count() == 0) return;
  query->Close();
  query->SQL()->Assign(lines);
  query->ExecSQL();
}

void ExecSQLs(TUniQuery* query, TStrings* lines) {
  if (!query) return;
  query->Close();
  if (!lines) return;
  for (int i = 0; i < lines->Count(); ++i) {
    SetOneLine(query, lines->Strings(i));
    query->ExecSQL();
  }
}

bool OpenSQL(TUniQuery* query, const UnicodeString& sql, bool) {
  if (!query || sql.IsEmpty()) return false;
  query->Close();
  SetOneLine(query, sql);
  query->Open();
  return !query->IsEmpty();
}

bool OpenSQL(TUniQuery* query, TStrings* lines, bool) {
  if (!query || !lines || lines->Count() == 0) return false;
  query->Close();
  query->SQL()->Assign(lines);
  query->Open();
  return !query->IsEmpty();
}

bool OpenSQL(TUniQuery* query, const UnicodeString& table, const UnicodeString& orderBy, bool forUpdate) {
  CheckPlainSqlName(table);
  UnicodeString sql = u"select * from " + table;
  if (!orderBy.IsEmpty()) {
    CheckPlainSqlName(orderBy, true);
    sql += u" order by " + orderBy;
  }
  if (forUpdate) sql += u" for update ";
  return OpenSQL(query, sql, forUpdate);
}

void Post(TCustomUniDataSet* ds) {
  if (Editing(ds)) ds->Post();
}

void Cancel(TCustomUniDataSet* ds) {
  if (Editing(ds)) ds->Cancel();
}

}  // namespace UDAC

// ---------------------------------------------------------------------------
namespace DB {

using Data::Db::dsEdit;
using Data::Db::dsInsert;
using Data::Db::TField;

void ExecSQL(TDB_Query* query, const UnicodeString& sql) { UDAC::ExecSQL(static_cast<Uni::TUniQuery*>(query), sql); }
void ExecSQL(TDB_Query* query, TStrings* lines) { UDAC::ExecSQL(static_cast<Uni::TUniQuery*>(query), lines); }
void ExecSQLs(TDB_Query* query, TStrings* lines) { UDAC::ExecSQLs(static_cast<Uni::TUniQuery*>(query), lines); }

bool OpenSQL(TDB_Query* query, const UnicodeString& sql, bool forUpdate) {
  return UDAC::OpenSQL(static_cast<Uni::TUniQuery*>(query), sql, forUpdate);
}

bool OpenSQL(TDB_Query* query, TStrings* lines, bool forUpdate) {
  return UDAC::OpenSQL(static_cast<Uni::TUniQuery*>(query), lines, forUpdate);
}

bool OpenSQL(TDB_Query* query, const UnicodeString& table, const UnicodeString& orderBy, bool forUpdate) {
  return UDAC::OpenSQL(static_cast<Uni::TUniQuery*>(query), table, orderBy, forUpdate);
}

bool OpenSQL(TDB_Query* query, const UnicodeString& table, const UnicodeString& select, const UnicodeString& filter,
             const UnicodeString& sorting, bool) {
  query->Close();
  query->BeginSQLChange();
  try {
    query->setSQL_Table(table);
    query->getSQL_Select()->SetText(select);
    query->setSQL_Filter(filter);
    query->setSQL_Sorting(sorting);
  } catch (...) {
    query->EndSQLChange(false);
    throw;
  }
  query->EndSQLChange(false);
  query->Open();
  return !query->IsEmpty();
}

int GetSQLValues(TDB_Query* query, BTL::CI64StrMap* map, const UnicodeString& table, const UnicodeString& textField,
                 const UnicodeString& idField) {
  UDAC::CheckPlainSqlName(table);
  UDAC::CheckPlainSqlName(idField);
  if (OpenSQL(query, u"select * " u" from " + table + u" order by " + idField, false))
    return GetDataSetValues(query, map, textField, idField);
  map->Clear();
  return 0;
}

int GetSQLValues(TDB_Query* query, TStrings* list, const UnicodeString& table, const UnicodeString& textField,
                 const UnicodeString& idField) {
  list->Clear();
  UDAC::CheckPlainSqlName(table);
  UnicodeString sql = u"select * from " + table;
  if (!idField.IsEmpty()) {
    UDAC::CheckPlainSqlName(idField);
    sql += u" order by " + idField;
  }
  if (OpenSQL(query, sql, false)) {
    TField* text = query->FieldByName(textField);
    TField* id = idField.IsEmpty() ? nullptr : query->FieldByName(idField);
    const bool withIds = IsIntegerField(id);
    list->BeginUpdate();
    try {
      for (query->First(); !query->Eof(); query->Next()) {
        if (withIds)
          list->AddObject(text->AsString(), reinterpret_cast<System::TObject*>(intptr_t(GetID(id))));
        else
          list->Add(text->AsString());
      }
    } catch (...) {
      list->EndUpdate();
      throw;
    }
    list->EndUpdate();
  }
  return list->Count();
}

bool IsLibraryQuery(TDataSet* ds) {
  if (dynamic_cast<TDB_Query*>(ds)) return true;
  AIQuery* query = ds ? AIQuery::Get(ds) : nullptr;
  return query && query->IsVirtual();
}

void Refresh(TDataSet* ds) {
  if (ds && ds->Active()) ds->Refresh();
}

bool RefreshQuery(TDataSet* ds, bool) {
  if (!ds || !ds->Active() || !IsLibraryQuery(ds)) return false;
  RefreshLookups(ds);
  ds->Refresh();
  return true;
}

void RefreshDataSet(TDataSet* ds, bool flag) {
  if (!RefreshQuery(ds, flag)) Refresh(ds);
}

void ApplyUpdates(TDataSet* ds) {
  auto* query = dynamic_cast<TDB_RealQuery*>(ds);
  if (!query || !query->CachedUpdates()) return;
  UDAC::CTransaction transaction(ds, true);
  query->ApplyUpdates();
  transaction.Commit();
  query->CommitUpdates();
}

void Cancel(TDataSet* ds) {
  if (ds && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Cancel();
}

void Post(TDataSet* ds) {
  if (!ds) return;
  if (ds->State() == dsInsert || (ds->State() == dsEdit && ds->Modified()))
    ds->Post();
  else if (ds->State() == dsEdit)
    ds->Cancel();
}

}  // namespace DB
