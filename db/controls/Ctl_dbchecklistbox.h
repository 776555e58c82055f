// A check list box over a dataset: one line per record in dataset order, its text the item
// field, its object the record's key (64 bits), its check mark the value field read as one
// of three texts (ValueUnchecked, ValueChecked, anything else grayed). Ticking a line writes
// its record at once; buttons given as CheckAllControl and UncheckAllControl set every
// record, FindControl and FindRepeatControl search the lines.
#pragma once

#include <cstdint>

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_checklst.h"

namespace BTL {
class CStringSearchInStrings;
}
namespace DB {
class CDataLink;
}

class TCTL_DBCheckListBox : public Vcl::Checklst::TCheckListBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBCheckListBox, Vcl::Checklst::TCheckListBox, "TCTL_DBCheckListBox")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TControl = Vcl::Controls::TControl;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TCheckBoxState = Vcl::Stdctrls::TCheckBoxState;

  explicit TCTL_DBCheckListBox(TComponent* owner);
  ~TCTL_DBCheckListBox() override;

  // ---- published
  TDataSource* getDataSource() const;
  void setDataSource(TDataSource* source);
  UnicodeString getKeyFieldName() const { return fKeyFieldName; }
  void setKeyFieldName(const UnicodeString& name);
  UnicodeString getItemFieldName() const { return fItemFieldName; }
  void setItemFieldName(const UnicodeString& name);
  UnicodeString getValueFieldName() const { return fValueFieldName; }
  void setValueFieldName(const UnicodeString& name);
  UnicodeString getValueUnchecked() const { return fValueUnchecked; }
  void setValueUnchecked(const UnicodeString& v) { fValueUnchecked = v; }
  UnicodeString getValueChecked() const { return fValueChecked; }
  void setValueChecked(const UnicodeString& v) { fValueChecked = v; }
  UnicodeString getValueGrayed() const { return fValueGrayed; }
  void setValueGrayed(const UnicodeString& v) { fValueGrayed = v; }
  TControl* getFindControl() const { return fFindControl; }
  void setFindControl(TControl* control);
  TControl* getFindRepeatControl() const { return fFindRepeatControl; }
  void setFindRepeatControl(TControl* control);
  TControl* getCheckAllControl() const { return fCheckAllControl; }
  void setCheckAllControl(TControl* control);
  TControl* getUncheckAllControl() const { return fUncheckAllControl; }
  void setUncheckAllControl(TControl* control);
  bool getReadOnly() const { return fReadOnly; }
  void setReadOnly(bool v);

  // A data source with an open dataset and all three field names set.
  bool IsReady() const;
  // Rebuilds the lines from the records (nothing while busy, not ready or a field missing).
  void InsertItems();
  void UpdateItems() { InsertItems(); }
  // The current record's line takes the state of its value field.
  void UpdateItem();
  // Writes the current line's state into its record.
  void SetCurrValue();
  // Writes the state into every record and every line.
  void SetAllStates(TCheckBoxState state);
  TCheckBoxState ValueToState(const UnicodeString& text) const;
  UnicodeString StateToValue(TCheckBoxState state) const;
  void DoFind(System::TObject* sender);
  void DoFindRepeat(System::TObject* sender);
  void DoCheckAll(System::TObject* sender);
  void DoUncheckAll(System::TObject* sender);
  // The line of the dataset's current record becomes current.
  void UpdateItemIndex();
  // The key of a line.
  int64_t LineKey(int index) const;

  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 protected:
  void ClickCheck() override;
  void ToggleItem(int index) override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;

 private:
  void ActiveChanged(TDataSet* dataSet, bool active);
  void EditingChanged(TDataSet* dataSet);
  void SetControl(TControl*& slot, TControl* control, void (TCTL_DBCheckListBox::*handler)(System::TObject*));
  void ReleaseControl(TControl*& slot);
  void UpdateControlsEnabled();
  void ForgetFields();

  TDataSource* fDataSource = nullptr;
  DB::CDataLink* fDataLink;  // owned
  UnicodeString fKeyFieldName, fItemFieldName, fValueFieldName;
  UnicodeString fValueUnchecked = u"0", fValueChecked = u"1", fValueGrayed = u"2";
  Data::Db::TField* fKeyField = nullptr;
  Data::Db::TField* fItemField = nullptr;
  Data::Db::TField* fValueField = nullptr;
  BTL::CStringSearchInStrings* fSearcher;  // owned
  TControl* fFindControl = nullptr;
  TControl* fFindRepeatControl = nullptr;
  TControl* fCheckAllControl = nullptr;
  TControl* fUncheckAllControl = nullptr;
  bool fReadOnly = false;
  bool fBusy = false;
};

namespace Ctl_dbchecklistbox {
// Puts TCTL_DBCheckListBox on the palette page "TVR_DB". A failure is appended to the
// registration log ("RegCompFail.txt" in the user data folder) and goes no further.
void Register();
}  // namespace Ctl_dbchecklistbox
