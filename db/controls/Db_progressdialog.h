// The one progress dialog of the database library for long fetches and searches: steps of
// 1000 records, "done / total" and Cancel; one requester holds it at a time.
#pragma once

#include "platform/data/Data_db.h"
#include "ui/forms/Btl_progressdlg.h"

namespace DB {

class CDbProgressDialog : public BTL::CProgressDialog {
 public:
  using TDataSet = Data::Db::TDataSet;
  using TComponent = System::Classes::TComponent;

  // The shared instance.
  static CDbProgressDialog* Get();

  // The prepared shared dialog; null while another requester holds it or for 1000 records
  // or fewer.
  CDbProgressDialog* Prepare(TDataSet* ds, TComponent* requester);
  // A query that is dataset and requester at once.
  template <class Query>
  CDbProgressDialog* Prepare(Query* query) {
    return Prepare(static_cast<TDataSet*>(query), static_cast<TComponent*>(query));
  }
  // Starts the dialog when it is not visible, then UpdatePosition.
  void Show();
  // The dataset's fetched records.
  void UpdatePosition();
  // A record number; negative counts back from the end.
  void SetPosition(int recNo);
  // Forgets dataset, requester and the requester's handlers and hides the dialog.
  void Stop();

  TDataSet* DataSet() const { return dataSet_; }
  TComponent* Requester() const;
  int Total() const { return total_; }

 private:
  CDbProgressDialog() = default;
  void ShowCount(int done, int position);

  TDataSet* dataSet_ = nullptr;
  int total_ = 0;
};

}  // namespace DB
