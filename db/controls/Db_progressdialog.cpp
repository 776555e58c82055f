#include "db/controls/Db_progressdialog.h"

#include <cstdlib>

#include "db/access/Db_datasetaccess.h"
#include "platform/textrepo/TextRepo.h"

namespace DB {

CDbProgressDialog* CDbProgressDialog::Get() {
  static CDbProgressDialog dialog;
  return &dialog;
}

System::Classes::TComponent* CDbProgressDialog::Requester() const { return Form() ? Form()->Client : nullptr; }

CDbProgressDialog* CDbProgressDialog::Prepare(TDataSet* ds, TComponent* requester) {
  TComponent* holder = Requester();
  if (holder && holder != requester) return nullptr;
  const int total = CountRecords(ds);
  if (total <= 1000) return nullptr;
  BTL::CProgressDialog::Prepare(total / 1000, false, true,
                                I18N_Value(u"ids_DB", u"kIDS_TDB_Query_ProgressDialogCaption"), u" ", u"", nullptr, 0);
  dataSet_ = ds;
  total_ = total;
  if (TProgressDLG* f = Form()) f->Client = requester;
  return this;
}

void CDbProgressDialog::Show() {
  if (!getVisible()) Start(0);
  UpdatePosition();
}

void CDbProgressDialog::ShowCount(int done, int position) {
  setText1(System::UnicodeString(done) + u" / " + System::UnicodeString(total_));
  setPosition(position);
}

void CDbProgressDialog::UpdatePosition() {
  if (!dataSet_) return;
  const int fetched = FetchedRecordCount(dataSet_);
  ShowCount(fetched, fetched / 1000);
}

void CDbProgressDialog::SetPosition(int recNo) {
  if (!dataSet_) return;
  ShowCount(std::abs(recNo), recNo >= 0 ? recNo / 1000 : (total_ + recNo) / 1000);
}

void CDbProgressDialog::Stop() {
  dataSet_ = nullptr;
  total_ = 0;
  if (TProgressDLG* f = Form()) f->Client = nullptr;
  // The handlers belong to the requester that goes: the next one sets its own.
  setOnUserCancel(FPtr_ControlButtonClick());
  setOnMaxPosition(FPtr_ControlButtonClick());
  BTL::CProgressDialog::Stop();
}

}  // namespace DB
