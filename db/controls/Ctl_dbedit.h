// CTL_DBEdit: the data-aware edit with the library's edit extension (value type and its
// validator, required flag, limits, attributed text, dropped files) and its control buttons.
// A dropped file's full name goes into the bound field, unless the edit or the field is
// read-only.
#pragma once

#include "db/controls/Db_dbcontrolbuttons.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "ui/controls/Btl_editextension.h"

class CTL_CustomDBEdit;

namespace DB {

// The edit extension of the data-aware edit.
class CDBEditExtension : public BTL::CEditExtension {
 public:
  explicit CDBEditExtension(CTL_CustomDBEdit* edit);
  // The edit's field (of a dataset that can take it) gets the file name as its text.
  void SetDropedFile(const System::UnicodeString& fileName) override;

 private:
  CTL_CustomDBEdit* FEdit;
};

}  // namespace DB

class CTL_CustomDBEdit : public Vcl::Dbctrls::TDBEdit {
  PLATFORM_CLASS(CTL_CustomDBEdit, Vcl::Dbctrls::TDBEdit, "CTL_CustomDBEdit")
 public:
  class CButtons : public DB::ADBControlButtons {
   public:
    explicit CButtons(CTL_CustomDBEdit* edit) : ADBControlButtons(edit), FEdit(edit) {}
    Data::Db::TDataSource* getDataSource() override;
    Data::Db::TField* getField() override;

   protected:
    // A calculated field never counts as read-only; otherwise the edit's ReadOnly.
    bool getReadOnly() override;
    void GetLayoutInfo(CLayoutInfo& info) override;

   private:
    CTL_CustomDBEdit* FEdit;
  };

  explicit CTL_CustomDBEdit(System::Classes::TComponent* owner);
  // The buttons (with their data link), then the extension, then the edit.
  ~CTL_CustomDBEdit() override;

  // The edit's data source; the buttons' link follows it.
  void SetDataSource(Data::Db::TDataSource* source);

  bool GetTextHasAttributes() const { return FExtension->TextHasAttributes; }
  void SetTextHasAttributes(bool v) { FExtension->setTextHasAttributes(v); }
  EEditValueType GetValueType() const { return FExtension->ValueType; }
  void SetValueType(EEditValueType v) { FExtension->setValueType(v); }
  bool GetRequired() const { return FExtension->Required; }
  void SetRequired(bool v) { FExtension->setRequired(v); }
  System::UnicodeString GetRequiredText() const { return FExtension->RequiredText; }
  void SetRequiredText(const System::UnicodeString& v) { FExtension->RequiredText = v; }
  double GetMinValue() const { return FExtension->Min; }
  void SetMinValue(double v) { FExtension->setMin(v); }
  double GetMaxValue() const { return FExtension->Max; }
  void SetMaxValue(double v) { FExtension->setMax(v); }
  bool getDragAcceptFiles() const { return FExtension->DragAcceptFiles; }
  void setDragAcceptFiles(bool v) { FExtension->setDragAcceptFiles(v); }
  EControlButtons getVisibleButtons() const { return FButtons->getVisibleButtons(); }
  // Creates or frees the buttons and updates their state.
  void setVisibleButtons(EControlButtons v);
  System::UnicodeString getClearDataField() const { return FButtons->ClearDataField; }
  void setClearDataField(const System::UnicodeString& v) { FButtons->ClearDataField = v; }
  FPtr_ControlButtonClick getOnEllipsisButtonClick() const { return FButtons->OnEllipsisClick; }
  void setOnEllipsisButtonClick(FPtr_ControlButtonClick e) { FButtons->OnEllipsisClick = e; }
  FPtr_ControlButtonClick getOnOpenButtonClick() const { return FButtons->OnOpenClick; }
  void setOnOpenButtonClick(FPtr_ControlButtonClick e) { FButtons->OnOpenClick = e; }
  FPtr_ControlButtonClick getOnClearButtonClick() const { return FButtons->OnClearClick; }
  void setOnClearButtonClick(FPtr_ControlButtonClick e) { FButtons->OnClearClick = e; }
  FPtr_ControlButtonClick getOnRefreshButtonClick() const { return FButtons->OnRefreshClick; }
  void setOnRefreshButtonClick(FPtr_ControlButtonClick e) { FButtons->OnRefreshClick = e; }
  FPtr_ControlButtonClickEx getOnButtonClick() const { return FButtons->OnButtonClickEx; }
  void setOnButtonClick(FPtr_ControlButtonClickEx e) { FButtons->OnButtonClickEx = e; }

  DB::CDBEditExtension* Extension() const { return FExtension; }
  CButtons* Buttons() const { return FButtons; }

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(void* message) override;
  void DefaultHandler(void* message) override;

 protected:
  void CreateParams(Vcl::Controls::TCreateParams& params) override;
  void CreateWnd() override;
  void DoExit() override;
  void Change() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void CMEnabledChanged(Winapi::Messages::TMessage& message) override;
  void CMVisibleChanged(Winapi::Messages::TMessage& message) override;

 private:
  DB::CDBEditExtension* FExtension = nullptr;
  CButtons* FButtons = nullptr;
};

class CTL_DBEdit : public CTL_CustomDBEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(CTL_DBEdit, CTL_CustomDBEdit, "CTL_DBEdit")
 public:
  explicit CTL_DBEdit(System::Classes::TComponent* owner) : CTL_CustomDBEdit(owner) {}
};

namespace Ctl_dbedit {
// Puts CTL_DBEdit on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dbedit
