// Data links that hand each notification of their data source to a callback, so that a
// component can follow a dataset without a link class of its own; a link over a private
// data source for a given dataset; and a reference-counting vector of such links.
#pragma once

#include "base/Utl_sv_autoobjvector.h"
#include "db/datasets/Db_datasetlist.h"
#include "platform/data/Data_db.h"

namespace DB {

using Data::Db::TDataLink;
using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;

using TDataLinkActiveEvent = System::TClosure<void(TDataSet* dataSet, bool active)>;
using TDataLinkEvent = System::TClosure<void(TDataSet* dataSet)>;
using TDataLinkScrollEvent = System::TClosure<void(TDataSet* dataSet, int distance)>;
using TDataLinkFocusEvent = System::TClosure<void(TDataSet* dataSet, TField** field)>;
using TDataLinkRecordEvent = System::TClosure<void(TDataSet* dataSet, TField* field)>;

// Each notification first runs the platform link's own step, then the callback when it is
// assigned, with the link's dataset (null without one). Reference counted for the vectors
// that hold links: a link whose count falls to 0 deletes itself; a link a component owns
// directly keeps the count 0.
class CDataLink : public TDataLink {
 public:
  // dataSource may be null.
  CDataLink(TDataSource* dataSource, bool visualControl);
  CDataLink(const CDataLink&) = delete;
  CDataLink& operator=(const CDataLink&) = delete;

  CDataLink* Retain();
  void Release();
  int RefCount() const { return FRefCount; }

  TDataLinkActiveEvent OnActiveChanged;
  TDataLinkEvent OnCheckBrowseMode;
  TDataLinkEvent OnDataSetChanged;
  TDataLinkScrollEvent OnDataSetScrolled;
  // The callback may clear *field to say that it took the focus.
  TDataLinkFocusEvent OnFocusControl;
  TDataLinkEvent OnEditingChanged;
  TDataLinkEvent OnLayoutChanged;
  TDataLinkRecordEvent OnRecordChanged;
  TDataLinkEvent OnUpdateData;

 protected:
  void ActiveChanged() override;
  void CheckBrowseMode() override;
  void DataSetChanged() override;
  void DataSetScrolled(int distance) override;
  void EditingChanged() override;
  void FocusControl(TField** field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* field) override;
  void UpdateData() override;

 private:
  int FRefCount = 0;
};

// A link over a data source of its own (no owner) whose DataSet is the given dataset; the
// link frees it.
class CDataSetLink : public CDataLink {
 public:
  CDataSetLink(TDataSet* dataSet, bool visualControl);
  ~CDataSetLink() override;
};

// Links held by count: retained when put in, released when taken out or left in at the end.
class CDataLinks : public UTL::GAutoObjVector<CDataLink*> {
 public:
  CDataLinks() = default;

  // One CDataSetLink for every dataset of the list, first to last.
  void AddLinksOf(const CDataSetList& dataSets, bool visualControl);
  // Enabled of every link's data source (links without one are skipped).
  void EnableDataSources() const;
  void DisableDataSources() const;

 private:
  void SetEnabled(bool enabled) const;
};

}  // namespace DB
