// The data-aware layer over the control buttons beside an input control: the buttons are
// enabled only while the control's data source has an open dataset (a data link re-enables
// them when it opens or closes), Clear empties the bound field (for a lookup field its key
// field, or the field named by ClearDataField), and Refresh reads a lookup field's lookup
// dataset again.
//
// Clearing never puts a record into the dataset: on an empty dataset it does nothing, and a
// read-only target field is left alone.
#pragma once

#include "db/datasets/Db_datalinks.h"
#include "ui/controls/Btl_controlbuttons.h"

namespace DB {

class ADBControlButtons : public BTL::AControlButtons {
 public:
  explicit ADBControlButtons(Vcl::Controls::TWinControl* owner);
  ~ADBControlButtons() override;

  // The base's Loaded, then the data link takes getDataSource.
  void Loaded() override;
  // The link follows getDataSource now (for controls made at run time).
  void SyncDataSource();

  // The data source and field of the control; none here.
  virtual TDataSource* getDataSource();
  virtual TField* getField();

  CDataLink* getDataLink() const { return FDataLink; }

  // The field to clear when the bound field is not a lookup field (empty: the bound field).
  System::UnicodeString ClearDataField;

 protected:
  void DoClearField() override;
  void DoRefresh() override;
  // True here.
  bool getReadOnly() override;
  // The control is enabled and its data source has an open dataset.
  bool getEnabled() override;

 private:
  void DoActiveChanged(TDataSet* dataSet, bool active);
  CDataLink* FDataLink = nullptr;
};

}  // namespace DB
