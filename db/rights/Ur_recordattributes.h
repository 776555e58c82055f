// The audit columns of a record: who inserted it (its owner) and who changed it last, and
// when. Filled from the current user before a record is posted; datasets without the
// columns are left alone.
#pragma once

namespace Data::Db {
class TDataSet;
}

namespace UR {

using Data::Db::TDataSet;

// "RA_INSERT_USER_NO" or "RA_UPDATE_USER_NO" present.
bool HasRecordAttributes(TDataSet* ds);
// Insert state: the insert columns; edit state with changes (or force): the update columns.
// A user-number column needs its timestamp column: without it the field-not-found error is
// raised and nothing is written.
void SetRecordAttributes(TDataSet* ds, bool force);
inline void SetRecordAttributes(TDataSet* ds) { SetRecordAttributes(ds, false); }
// "RA_INSERT_USER_NO" of the current record (null: 0); -1 without the column.
int GetCurOwnerUserNo(TDataSet* ds);
inline int GetCurrOwnerUserNo(TDataSet* ds) { return GetCurOwnerUserNo(ds); }
// The owner is set (not 0) and is the current user.
bool IsCurUser_RecordOwner(TDataSet* ds);
inline bool IsCurrUser_RecordOwner(TDataSet* ds) { return IsCurUser_RecordOwner(ds); }

}  // namespace UR
