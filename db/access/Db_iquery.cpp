/*
 * Implements the query operations that need only the interface's virtual methods and the select
 * builder. A static map leads from a dataset to its interface object, so code that holds just a
 * dataset or a grid can reach it. The getters for parts of the select ask the builder and give an
 * empty text or 0 when there is none. WhereID and SetSorting enclose their builder changes in
 * BeginSQLChange and EndSQLChange, also when a step throws. The update-privilege filter and its
 * inverse come from one list of parts, which keeps them in step.
 */
#include "db/access/Db_iquery.h"

#include <map>

#include "db/access/Db_sqlselectbuilder.h"
#include "db/access/Udac_database.h"
#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_realquery.h"
#include "db/datasets/Db_virtualquery.h"
#include "db/rights/Ur_dbprivileges.h"
#include "db/rights/Ur_user.h"
#include "io/Btl_ci18n.h"
#include "platform/rtl/Rtl_numbers.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "ui/forms/Btl_busyguards.h"

namespace DB {

using System::UnicodeString;

namespace {
// Being local to the function, the map is built at its first use, so it is ready even for a
// registration during static initialization.
std::map<Data::Db::TDataSet*, AIQuery*>& Registry() {
  static std::map<Data::Db::TDataSet*, AIQuery*> registry;
  return registry;
}

const char16_t* const kRecordGoneSection = u"ids_BTL";
const char16_t* const kRecordGoneKey = u"kIDS_RecordNotLongerInDb";

// Privilege kinds asked through HasPrivilege.
constexpr int kUpdateAny = 2;
constexpr int kUpdateOwn = 4;

// Written as comparisons, they also work as conditions in SQL dialects without boolean literals.
const char16_t* const kNoRecord = u"(1=0)";
const char16_t* const kEveryRecord = u"(1=1)";
}  // namespace

AIQuery::AIQuery(TDB_RealQuery* query) : DataSet(query), RealQuery(query) {}

AIQuery::AIQuery(TDB_VirtualQuery* query) : DataSet(query), VirtualQuery(query) {}

AIQuery::~AIQuery() = default;

bool AIQuery::IsVirtual() { return false; }

// A second registration for a dataset replaces the first. The map owns nothing, so an entry must
// be removed before its query object dies, or Get would return a dangling pointer.
void AIQuery::Register(TDataSet* dataSet, AIQuery* query) {
  if (!dataSet) return;
  if (query)
    Registry()[dataSet] = query;
  else
    Registry().erase(dataSet);
}

AIQuery* AIQuery::Get(TDataSet* dataSet) {
  if (!dataSet) return nullptr;
  auto it = Registry().find(dataSet);
  return it == Registry().end() ? nullptr : it->second;
}

AIQuery* AIQuery::Get(Vcl::Dbgrids::TDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return Get(grid->DataSource()->DataSet());
}

void AIQuery::Get(AIQuery*& cache, TDataSet* dataSet) {
  // The test reads the cached object, so that object must still be alive. When the dataset has no
  // entry, the cache becomes null.
  if (cache && cache->DataSet == dataSet) return;
  cache = Get(dataSet);
}

ASQLSelectBuilder* AIQuery::Builder() const { return Self()->getSQLBuilder(); }

UnicodeString AIQuery::KeyFieldName() const {
  // Existing fields win over the builder, and the first one counts as the key, so a select has to
  // list its key column first.
  if (DataSet && DataSet->FieldCount() > 0) return DataSet->Fields(0)->FieldName();
  ASQLSelectBuilder* builder = Builder();
  const UnicodeString key = builder ? builder->PrimaryKeyFieldName() : UnicodeString();
  if (key.IsEmpty())
    throw Data::Db::EDatabaseError(u"No key field for the query on " + (builder ? builder->SQL_Table() : UnicodeString()));
  return key;
}

UnicodeString AIQuery::getSQL_Table() const {
  if (RealQuery) return RealQuery->getSQL_Table();
  if (VirtualQuery) return VirtualQuery->getSQL_Table();
  return UnicodeString();
}

UnicodeString AIQuery::getSQL_SelectFilter() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->GetSelectFilter() : UnicodeString();
}

UnicodeString AIQuery::getSQL_SelectGrouping() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->SQL_Grouping() : UnicodeString();
}

UnicodeString AIQuery::getSQL_SelectSorting() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->GetSelectSorting() : UnicodeString();
}

int AIQuery::getSQL_RowCountLimit() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->SQL_RowCountLimit() : 0;
}

UnicodeString AIQuery::GetTableFilter(const UnicodeString& tableName, const UnicodeString& filter) const {
  UnicodeString result = Self()->GetSelectFilter2();
  // Both filters are put in parentheses so that an "or" inside one cannot reach into the other:
  // "A=1" and "B=2" become "(A=1) and (B=2)".
  if (!filter.IsEmpty()) result = result.IsEmpty() ? filter : u"(" + result + u") and (" + filter + u")";
  ASQLSelectBuilder* builder = Builder();
  if (result.IsEmpty() || !builder || builder->SQL_Table() == tableName) return result;
  const UnicodeString key = KeyFieldName();
  // With key ID and query table T this gives "ID in ( select ID from T where A=1)". The same
  // column name is used on both sides, so the other table must have it too.
  return key + u" in ( select " + key + u" from " + builder->SQL_Table() + u" where " + result + u")";
}

UnicodeString AIQuery::GetFirebirdSelectLimit() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->GetFirebirdSelectLimit() : UnicodeString();
}

UnicodeString AIQuery::GetMsSqlServerSelectLimit() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->GetMsSqlServerSelectLimit() : UnicodeString();
}

bool AIQuery::ForceLocate(const UnicodeString& keyFields, const Variant& keyValues) {
  if (LocateEx(keyFields, keyValues)) return true;
  ASQLSelectBuilder* builder = Builder();
  if (!builder) return false;
  // The filter stays cleared even when the second search fails as well.
  builder->ClearFilter(false);
  return LocateEx(keyFields, keyValues);
}

bool AIQuery::WhereID(int64_t id) {
  ASQLSelectBuilder* builder = Builder();
  if (!builder) return false;
  // The key name is fetched before the change begins, because KeyFieldName can throw and would
  // otherwise leave the change open.
  const UnicodeString key = KeyFieldName();
  builder->BeginSQLChange();
  try {
    builder->ClearFilter(false);
    builder->setSQL_PrimaryFilter1(key + u"=" + System::Sysutils::IntToStr(id));
  } catch (...) {
    // Each BeginSQLChange needs its EndSQLChange, so the change is closed here too before the
    // error goes on.
    builder->EndSQLChange(false);
    throw;
  }
  builder->EndSQLChange(false);
  // Having set the filter does not prove that the record exists, so the result comes from the
  // record that is current now.
  return getCurrRecID() == id;
}

bool AIQuery::MessageBoxIfRecordNotExists(int64_t id) const {
  if (Self()->RecordExists(id)) return true;
  Ci18nRep::MessageBox1(kRecordGoneSection, kRecordGoneKey, 16);
  return false;
}

bool AIQuery::ThrowExceptionIfRecordNotExists(int64_t id) const {
  if (!Self()->RecordExists(id)) throw XDB(I18N_Value(kRecordGoneSection, kRecordGoneKey));
  return true;
}

namespace {
// The parts of the update-privilege filter, each as its condition and its complement.
struct CPrivilegePart {
  UnicodeString condition, complement;
};

// Builds the conditions that must all hold for an update. Each complement spells out the null
// case, because in SQL a comparison with null is neither true nor false and a plain negation would
// lose those rows.
std::vector<CPrivilegePart> UpdatePrivilegeParts(AIQuery& query) {
  std::vector<CPrivilegePart> parts;
  Data::Db::TDataSet* ds = query.DataSet;
  // The protection applies even to users with the general update right. It is left out when the
  // dataset has no such field, since the filter would then name an unknown column.
  if (ds && ds->FindField(u"F_PROTECTED"))
    parts.push_back({u"(F_PROTECTED = 0 or F_PROTECTED is null)", u"(F_PROTECTED is not null and F_PROTECTED <> 0)"});
  // Without the general right, the right to one's own records helps only if the dataset has the
  // inserting user's field; otherwise no record qualifies.
  if (!query.HasPrivilege(kUpdateAny)) {
    if (ds && ds->FindField(u"RA_INSERT_USER_NO") && query.HasPrivilege(kUpdateOwn)) {
      const UnicodeString user = System::Sysutils::IntToStr(UR::CUrUser::CurUser()->UserNo);
      parts.push_back({u"(RA_INSERT_USER_NO = " + user + u")",
                       u"(RA_INSERT_USER_NO <> " + user + u") or (RA_INSERT_USER_NO is null)"});
    } else {
      parts.push_back({kNoRecord, kEveryRecord});
    }
  }
  return parts;
}
}  // namespace

// For user 7 with only the right to own records, and with both fields present, the result is
// "(F_PROTECTED = 0 or F_PROTECTED is null) and (RA_INSERT_USER_NO = 7)".
UnicodeString AIQuery::GetUpdatePrivilegeFilter() const {
  UnicodeString result;
  for (const CPrivilegePart& part : UpdatePrivilegeParts(*Self())) {
    if (!result.IsEmpty()) result += u" and ";
    result += part.condition;
  }
  return result;
}

// The opposite of "a and b" is "not a or not b", so the complements are joined with "or". The
// outer parentheses let a caller combine the result with further conditions.
UnicodeString AIQuery::GetUpdatePrivilegeInverseFilter() const {
  UnicodeString result;
  for (const CPrivilegePart& part : UpdatePrivilegeParts(*Self())) {
    if (!result.IsEmpty()) result += u" or ";
    result += part.complement;
  }
  return result.IsEmpty() ? result : u"(" + result + u")";
}

bool AIQuery::HasCurRecordBeenInsertedAndNotReplicated() const {
  // The cast gives null for a missing connection and for one of another class; both count as not
  // inserted here.
  auto* db = dynamic_cast<::TUDAC_Database*>(Self()->getConnection());
  return db && db->HasRecordBeenInsertedAndNotReplicated(Self()->getClassNo(), Self()->getCurrRecID());
}

void AIQuery::CheckReplicationPrivilegeDeleteRecord() const {
  auto* db = dynamic_cast<::TUDAC_Database*>(Self()->getConnection());
  if (!db || db->getRepliDbNo() == 0) return;
  // The right is first asked for without raising, so that a record not yet replicated can still be
  // deleted without it. Only when that fails too does the last call raise the refusal.
  if (HasRpliPrivilege(rpliDeleteReplicatedRecord)) return;
  if (HasCurRecordBeenInsertedAndNotReplicated()) return;
  CheckRpliPrivilege(rpliDeleteReplicatedRecord);
}

void AIQuery::SetSorting(const UnicodeString& fieldName, bool descending, bool keepPosition) {
  // A virtual query sorts by itself, so the builder is left alone.
  if (VirtualQuery) {
    VirtualQuery->SetSorting(fieldName, descending, keepPosition);
    return;
  }
  ASQLSelectBuilder* builder = Builder();
  if (!builder) return;
  BTL::CHourGlassCursorSQLWait wait(true);
  // Pending edits are dealt with before the select changes, while the dataset still stands on the
  // edited record.
  PostTable(DataSet);
  const UnicodeString sorting = descending ? fieldName + u" desc" : fieldName;
  builder->BeginSQLChange();
  try {
    builder->setSQL_Sorting(sorting);
    builder->setSQL_Sorted(true);
  } catch (...) {
    builder->EndSQLChange(keepPosition);
    throw;
  }
  builder->EndSQLChange(keepPosition);
}

// Unlike KeyFieldName, this ignores the dataset's fields and returns an empty text instead of
// raising when there is no builder.
UnicodeString AIQuery::GetPrimaryKeyFieldName() const {
  ASQLSelectBuilder* builder = Builder();
  return builder ? builder->PrimaryKeyFieldName() : UnicodeString();
}

}  // namespace DB
