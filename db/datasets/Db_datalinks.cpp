#include "db/datasets/Db_datalinks.h"

namespace DB {

CDataLink::CDataLink(TDataSource* dataSource, bool visualControl) {
  SetDataSource(dataSource);
  SetVisualControl(visualControl);
}

CDataLink* CDataLink::Retain() {
  ++FRefCount;
  return this;
}

void CDataLink::Release() {
  if (--FRefCount == 0) delete this;
}

void CDataLink::ActiveChanged() {
  TDataLink::ActiveChanged();
  if (OnActiveChanged) OnActiveChanged(DataSet(), Active());
}

void CDataLink::CheckBrowseMode() {
  TDataLink::CheckBrowseMode();
  if (OnCheckBrowseMode) OnCheckBrowseMode(DataSet());
}

void CDataLink::DataSetChanged() {
  TDataLink::DataSetChanged();
  if (OnDataSetChanged) OnDataSetChanged(DataSet());
}

void CDataLink::DataSetScrolled(int distance) {
  TDataLink::DataSetScrolled(distance);
  if (OnDataSetScrolled) OnDataSetScrolled(DataSet(), distance);
}

void CDataLink::EditingChanged() {
  TDataLink::EditingChanged();
  if (OnEditingChanged) OnEditingChanged(DataSet());
}

void CDataLink::FocusControl(TField** field) {
  TDataLink::FocusControl(field);
  if (OnFocusControl) OnFocusControl(DataSet(), field);
}

void CDataLink::LayoutChanged() {
  TDataLink::LayoutChanged();
  if (OnLayoutChanged) OnLayoutChanged(DataSet());
}

void CDataLink::RecordChanged(TField* field) {
  TDataLink::RecordChanged(field);
  if (OnRecordChanged) OnRecordChanged(DataSet(), field);
}

void CDataLink::UpdateData() {
  TDataLink::UpdateData();
  if (OnUpdateData) OnUpdateData(DataSet());
}

// ---------------------------------------------------------------------------
CDataSetLink::CDataSetLink(TDataSet* dataSet, bool visualControl) : CDataLink(nullptr, visualControl) {
  auto* source = new TDataSource(nullptr);
  source->SetDataSet(dataSet);
  SetDataSource(source);
}

CDataSetLink::~CDataSetLink() { delete DataSource(); }

// ---------------------------------------------------------------------------
void CDataLinks::AddLinksOf(const CDataSetList& dataSets, bool visualControl) {
  for (TDataSet* ds : dataSets) push_back(new CDataSetLink(ds, visualControl));
}

void CDataLinks::EnableDataSources() const { SetEnabled(true); }

void CDataLinks::DisableDataSources() const { SetEnabled(false); }

void CDataLinks::SetEnabled(bool enabled) const {
  for (CDataLink* link : *this)
    if (link && link->DataSource()) link->DataSource()->SetEnabled(enabled);
}

}  // namespace DB
