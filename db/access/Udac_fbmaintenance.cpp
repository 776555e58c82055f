// The Firebird maintenance functions of Udac_maintenance.h.
#include <string>
#include <vector>

#include "db/access/Udac_maintenance.h"
#include "db/access/Udac_sql.h"
#include "db/access/Udac_transaction.h"
#include "platform/rtl/Rtl_strutils.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/forms/Btl_progressdlg.h"

namespace UDAC {

using Data::Db::EDatabaseError;

namespace {

const char16_t kSection[] = u"ids_DB";
constexpr int kClearBatch = 100000;

const char16_t kIndexList[] =
    u"select RDB$index_name from RDB$INDICES where (RDB$INDEX_ID is null or RDB$INDEX_ID <> 1) and "
    u"RDB$FOREIGN_KEY is null and (RDB$SYSTEM_FLAG is null or RDB$SYSTEM_FLAG = 0) ";
const char16_t kIndexListRebuild[] =
    u"select RDB$index_name from RDB$INDICES  where (RDB$INDEX_ID is null or RDB$INDEX_ID <> 1) and "
    u"RDB$FOREIGN_KEY is null and (RDB$SYSTEM_FLAG is null or RDB$SYSTEM_FLAG = 0) ";
const char16_t kIndexCount[] =
    u"select count( RDB$index_name ) from RDB$INDICES  where (RDB$INDEX_ID is null or RDB$INDEX_ID <> 1) and "
    u"RDB$FOREIGN_KEY is null and (RDB$SYSTEM_FLAG is null or RDB$SYSTEM_FLAG = 0) ";
// Triggers the server made itself (check constraints) cannot be switched: left out.
const char16_t kTriggerList[] =
    u"select RDB$TRIGGER_NAME from RDB$TRIGGERS where RDB$RELATION_NAME not like 'RDB$%' and "
    u"(RDB$SYSTEM_FLAG is null or RDB$SYSTEM_FLAG = 0)";
// Each name in double quotes, so that names that need them work too.
const char16_t kStatisticsBlock[] =
    u"EXECUTE BLOCK AS\n"
    u"declare variable index_name VARCHAR(64);\n"
    u"BEGIN\n"
    u"   for select RDB$INDEX_NAME from RDB$INDICES into :index_name do\n"
    u"      execute statement 'SET statistics INDEX \"' || replace(trim(:index_name), '\"', '\"\"') || '\";';\n"
    u"END";
const char16_t kApproximatedCount[] =
    u"SELECT\n"
    u"  CASE WHEN RDB$INDICES.RDB$STATISTICS = 0\n"
    u"    THEN 0\n"
    u"    ELSE CAST(1 / RDB$INDICES.RDB$STATISTICS AS INTEGER)\n"
    u"  END\n"
    u"FROM RDB$RELATIONS\n"
    u"LEFT JOIN RDB$RELATION_CONSTRAINTS\n"
    u"  ON RDB$RELATIONS.RDB$RELATION_NAME = RDB$RELATION_CONSTRAINTS.RDB$RELATION_NAME\n"
    u" AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
    u"LEFT JOIN RDB$INDICES\n"
    u"  ON RDB$RELATION_CONSTRAINTS.RDB$INDEX_NAME = RDB$INDICES.RDB$INDEX_NAME\n"
    u"WHERE\n"
    u"  RDB$RELATIONS.RDB$RELATION_NAME = ";

UnicodeString B(bool v) { return v ? u"true" : u"false"; }

bool IsPlainUpperName(const UnicodeString& name) {
  const std::u16string_view s(name.c_str(), size_t(name.Length()));
  if (s.empty() || !(s[0] >= u'A' && s[0] <= u'Z')) return false;
  for (char16_t ch : s)
    if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'$')) return false;
  return true;
}

// A name as read from the catalogue, as it goes into a statement.
UnicodeString StatementName(const UnicodeString& name) {
  if (IsPlainUpperName(name)) return name;
  return u"\"" + System::Sysutils::StringReplace(name, u"\"", u"\"\"", System::Sysutils::rfReplaceAll) + u"\"";
}

// The first column of every row, without the CHAR padding.
std::vector<UnicodeString> CatalogueNames(TUniConnection* c, const UnicodeString& sql) {
  std::vector<UnicodeString> names;
  CCursor cursor(c);
  for (cursor.OpenSQL(sql); !cursor.getEof(); cursor.Next()) names.push_back(cursor.getField(0)->AsString().TrimRight());
  return names;
}

void Exec(TUniConnection* c, const UnicodeString& sql) {
  CDSQL q(c);
  q.ExecSQL(sql);
}

// The key filter: "<prefix>KEY > 0 or KEY < -1".
UnicodeString KeyFilter(const UnicodeString& prefix, const UnicodeString& keyField) {
  return prefix + keyField + u" > 0 or " + keyField + u" < -1";
}

// Statement names: already checked or taken from the catalogue.
void DoActivateIndex(TUniConnection* c, const UnicodeString& name, bool active) {
  Exec(c, u"alter index " + name + (active ? u" active" : u" inactive"));
}

void DoSetStatisticsIndex(TUniConnection* c, const UnicodeString& name) {
  Exec(c, u"set statistics index " + name);
}

void DoRecreateIndex(TUniConnection* c, const UnicodeString& name) {
  DoActivateIndex(c, name, false);
  DoActivateIndex(c, name, true);
  DoSetStatisticsIndex(c, name);
}

void DoActivateTrigger(TUniConnection* c, const UnicodeString& name, bool active) {
  Exec(c, u"alter trigger " + name + (active ? u" active" : u" inactive"));
}

// "select X from ... = 'name'": a row came and its value is 0 (null included).
bool IsActive(TUniConnection* c, const UnicodeString& sql) {
  CTransaction t(c, true);
  CCursor cursor(c);
  const bool active = cursor.OpenSQL(sql) && cursor.getField(0)->AsInteger() == 0;
  cursor.Close();
  t.Commit();
  return active;
}

bool DoIsTableEmpty(TUniConnection* c, const UnicodeString& sql) {
  CTransaction t(c, true);
  CCursor cursor(c);
  const bool empty = !cursor.OpenSQL(sql);
  cursor.Close();
  t.Commit();
  return empty;
}

}  // namespace

// --- indexes ---------------------------------------------------------------------------
void SetFbStatisticsIndex(TUniConnection* c, const UnicodeString& index) {
  if (RecordMaintenanceCall(c, u"SetFbStatisticsIndex(" + index + u")")) return;
  CheckPlainSqlName(index);
  DoSetStatisticsIndex(c, index);
}

void SetFbStatisticsIndexes(TUniConnection* c) {
  if (RecordMaintenanceCall(c, u"SetFbStatisticsIndexes()")) return;
  CTransaction t(c, true);
  Uni::TUniSQL q(nullptr);
  q.SetConnection(c);
  q.SetParamCheck(false);  // ":index_name" is the block's variable
  q.SQL()->Add(kStatisticsBlock);  // one entry: the line feeds stay
  q.Execute();
  t.Commit();
}

bool IsFbIndexesActive(TUniConnection* c, const UnicodeString& index) {
  if (const auto v = RecordMaintenanceCall(c, u"IsFbIndexesActive(" + index + u")")) return bool(*v);
  return IsActive(c, u"select RDB$INDEX_INACTIVE from RDB$INDICES where RDB$INDEX_NAME = " + System::Sysutils::QuotedStr(index));
}

void ActivateFbIndex(TUniConnection* c, const UnicodeString& index, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateFbIndex(" + index + u", " + B(active) + u")")) return;
  CheckPlainSqlName(index);
  DoActivateIndex(c, index, active);
}

void ActivateFbIndexes(TUniConnection* c, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateFbIndexes(" + B(active) + u")")) return;
  CTransaction t(c, true);
  for (const UnicodeString& name : CatalogueNames(c, kIndexList))
    if (name.Pos(u"RDB$") != 1) DoActivateIndex(c, StatementName(name), active);
  t.Commit();
}

void RecreateFbIndex(TUniConnection* c, const UnicodeString& index) {
  if (RecordMaintenanceCall(c, u"RecreateFbIndex(" + index + u")")) return;
  CheckPlainSqlName(index);
  DoRecreateIndex(c, index);
}

void RecreateFbIndexes(TUniConnection* c) {
  if (RecordMaintenanceCall(c, u"RecreateFbIndexes()")) return;
  CTransaction t(c, true);
  for (const UnicodeString& name : CatalogueNames(c, kIndexListRebuild)) DoRecreateIndex(c, StatementName(name));
  t.Commit();
}

void RecreateFbIndexes2(TUniConnection* c) {
  if (RecordMaintenanceCall(c, u"RecreateFbIndexes2()")) return;
  int count = 0;
  {
    CCursor cursor(c);
    if (cursor.OpenSQL(UnicodeString(kIndexCount))) count = cursor.getField(0)->AsInteger();
  }
  BTL::CProgressDialog dialog;
  I18N_SetSect(kSection);
  dialog.Prepare(count, false, false, I18N_Value(u"kIDS_RecreateIndexes_Caption"),
                 I18N_Value(u"kIDS_RecreateIndexes_Text1"), I18N_Value(u"kIDS_RecreateIndexes_Text2"), nullptr, 500);
  dialog.Start(0);
  CTransaction t(c, true);
  for (const UnicodeString& name : CatalogueNames(c, kIndexListRebuild)) {
    dialog.setText2(I18N_ValueEval(u"kIDS_RecreateIndexes_Text2Format", name.c_str()));
    dialog.IncPosition(1);
    DoRecreateIndex(c, StatementName(name));
  }
  t.Commit();
}

// --- triggers --------------------------------------------------------------------------
bool IsFbTriggerActive(TUniConnection* c, const UnicodeString& trigger) {
  if (const auto v = RecordMaintenanceCall(c, u"IsFbTriggerActive(" + trigger + u")")) return bool(*v);
  return IsActive(c, u"select RDB$TRIGGER_INACTIVE from RDB$TRIGGERS where RDB$TRIGGER_NAME = " + System::Sysutils::QuotedStr(trigger));
}

void ActivateFbTrigger(TUniConnection* c, const UnicodeString& trigger, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateFbTrigger(" + trigger + u", " + B(active) + u")")) return;
  CheckPlainSqlName(trigger);
  DoActivateTrigger(c, trigger, active);
}

void ActivateFbTriggers(TUniConnection* c, bool active) {
  if (RecordMaintenanceCall(c, u"ActivateFbTriggers(" + B(active) + u")")) return;
  CTransaction t(c, true);
  for (const UnicodeString& name : CatalogueNames(c, kTriggerList)) DoActivateTrigger(c, StatementName(name), active);
  t.Commit();
}

// --- tables ----------------------------------------------------------------------------
void PrepareApproximatedFbRecordCount(TUniConnection* c) {
  if (RecordMaintenanceCall(c, u"PrepareApproximatedFbRecordCount()")) return;
  SetFbStatisticsIndexes(c);
}

int GetApproximatedFbRecordCount(TUniConnection* c, const UnicodeString& table) {
  if (const auto v = RecordMaintenanceCall(c, u"GetApproximatedFbRecordCount(" + table + u")")) return int(*v);
  CCursor cursor(c);
  if (!cursor.OpenSQL(UnicodeString(kApproximatedCount) + System::Sysutils::QuotedStr(table))) return 0;
  TField* f = cursor.getField(0);
  return f->IsNull() ? 0 : f->AsInteger();
}

bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table) {
  if (const auto v = RecordMaintenanceCall(c, u"IsFbTableEmpty(" + table + u")")) return bool(*v);
  CheckPlainSqlName(table);
  System::Classes::TStringList lines;
  lines.Add(u"select 1 from");
  lines.Add(table);
  lines.Add(u"rows 1");
  return DoIsTableEmpty(c, lines.Text());
}

bool IsFbTableEmpty(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                    bool skipSpecialKeys) {
  if (const auto v = RecordMaintenanceCall(c, MaintenanceTableCall(u"IsFbTableEmpty", table, keyField, skipSpecialKeys))) return bool(*v);
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  return DoIsTableEmpty(
      c, u"select 1 from " + table + (skipSpecialKeys ? KeyFilter(u" where ", keyField) : UnicodeString()) + u" rows 1");
}

int64_t CountFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField,
                     bool skipSpecialKeys) {
  if (const auto v = RecordMaintenanceCall(c, MaintenanceTableCall(u"CountFbTable", table, keyField, skipSpecialKeys))) return int64_t(*v);
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  return CountInOwnTransaction(
      c, u"select count(*) from " + table + (skipSpecialKeys ? KeyFilter(u" where ", keyField) : UnicodeString()));
}

void ClearFbTable(TUniConnection* c, const UnicodeString& table, const UnicodeString& keyField, bool skipSpecialKeys) {
  if (RecordMaintenanceCall(c, MaintenanceTableCall(u"ClearFbTable", table, keyField, skipSpecialKeys))) return;
  CheckMaintenanceTableNames(table, keyField, skipSpecialKeys);
  System::Classes::TStringList lines;
  lines.Add(u"delete from");
  lines.Add(table);
  if (skipSpecialKeys && !keyField.IsEmpty()) lines.Add(KeyFilter(u"where ", keyField));
  lines.Add(u"rows " + UnicodeString(kClearBatch));
  bool empty = IsFbTableEmpty(c, table, keyField, skipSpecialKeys);
  while (!empty) {
    int deleted = 0;
    {
      CTransaction t(c, true);
      Uni::TUniSQL q(nullptr);
      q.SetConnection(c);
      q.SQL()->Assign(&lines);
      q.Execute();
      deleted = q.RowsAffected();
      t.Commit();
    }
    empty = IsFbTableEmpty(c, table, keyField, skipSpecialKeys);
    // A short batch took every row it could: rows still there cannot be deleted (a view
    // whose trigger deletes nothing, for one), and another round would loop for ever.
    if (!empty && deleted < kClearBatch)
      throw EDatabaseError(u"Table " + table + u" cannot be cleared: " + UnicodeString(deleted) +
                           u" rows deleted, rows remain");
  }
}

int CountFbAttachments(TUniConnection* c) {
  if (const auto v = RecordMaintenanceCall(c, u"CountFbAttachments()")) return int(*v);
  // The monitoring tables keep the picture of the transaction's first look until it ends,
  // and a retained transaction never ends: the count is read in a transaction of its own.
  const UnicodeString count = UnicodeString(u"select count(*) from MON$ATTACHMENTS where ") +
                              u"MON$REMOTE_PROCESS is not null and " + u"upper( MON$ATTACHMENT_NAME ) = " +
                              System::Sysutils::QuotedStr(System::Sysutils::AnsiUpperCase(c->Database()));
  CTransaction t(c, true);
  int n = 0;
  {
    CCursor cursor(c);
    if (cursor.OpenSQL(u"EXECUTE BLOCK RETURNS (N INTEGER) AS\nBEGIN\n  IN AUTONOMOUS TRANSACTION DO\n    " + count +
                       u"\n    INTO N;\n  SUSPEND;\nEND"))
      n = cursor.getField(0)->AsInteger();
  }
  t.Commit();
  return n;
}

}  // namespace UDAC
