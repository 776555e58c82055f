/*
 * Stamps a dataset's audit columns with the current user and time, and reads the inserting user
 * back to decide ownership.
 */
#include "db/rights/Ur_recordattributes.h"

#include "db/rights/Ur_user.h"
#include "platform/data/Data_db.h"
#include "platform/data/Data_fields.h"
#include "platform/rtl/Rtl_datetime.h"

namespace UR {

using Data::Db::TField;

namespace {
// Both columns are found before either is written.
void Fill(TDataSet* ds, const char16_t* userColumn, const char16_t* timeColumn) {
  // FindField returns null for a missing column, which ends the work quietly, while FieldByName
  // raises.
  TField* user = ds->FindField(userColumn);
  if (!user) return;
  TField* time = ds->FieldByName(timeColumn);
  user->SetAsInteger(CUrUser::CurUserNo());
  time->SetAsDateTime(System::Sysutils::Now());
}
}  // namespace

bool HasRecordAttributes(TDataSet* ds) {
  return ds->FindField(u"RA_INSERT_USER_NO") || ds->FindField(u"RA_UPDATE_USER_NO");
}

void SetRecordAttributes(TDataSet* ds, bool force) {
  switch (ds->State()) {
    case Data::Db::dsInsert: Fill(ds, u"RA_INSERT_USER_NO", u"RA_INSERT_TIMESTAMP"); break;
    case Data::Db::dsEdit:
      // An edit without changes keeps its old stamp unless forced.
      if (force || ds->Modified()) Fill(ds, u"RA_UPDATE_USER_NO", u"RA_UPDATE_TIMESTAMP");
      break;
    default: break;
  }
}

int GetCurOwnerUserNo(TDataSet* ds) {
  TField* owner = ds->FindField(u"RA_INSERT_USER_NO");
  if (!owner) return -1;
  return owner->IsNull() ? 0 : owner->AsInteger();
}

// The test above 0 rules out a null owner (0) and a missing column (-1), even if the current
// user's number were one of these.
bool IsCurUser_RecordOwner(TDataSet* ds) {
  const int owner = GetCurOwnerUserNo(ds);
  return owner > 0 && owner == CUrUser::CurUserNo();
}

}  // namespace UR
