// The lookup combo box with the library's control buttons beside it (ellipsis, clear, open,
// calculate, options, check, refresh). Bound through DataSource and DataField it picks the
// key of its field (a lookup field: of its key fields); with ListSource alone it is a plain
// picker of a key, whose Clear empties the key and whose Refresh reloads the list keeping
// the key.
#pragma once

#include "db/controls/Db_dbcontrolbuttons.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbctrls.h"

class TCTL_DBLookupComboBox : public Vcl::Dbctrls::TDBLookupComboBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBLookupComboBox, Vcl::Dbctrls::TDBLookupComboBox, "TCTL_DBLookupComboBox")
 public:
  class CButtons : public DB::ADBControlButtons {
   public:
    explicit CButtons(TCTL_DBLookupComboBox* box);
    TDataSource* getDataSource() override;
    TField* getField() override;

   protected:
    void DoClearField() override;
    void DoRefresh() override;
    bool getReadOnly() override;
    bool getEnabled() override;

   private:
    // DataSource not set, ListSource set with a dataset.
    bool IsListOnly() const;
    TCTL_DBLookupComboBox* fComboBox;
  };

  explicit TCTL_DBLookupComboBox(TComponent* owner);
  ~TCTL_DBLookupComboBox() override;

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  void UpdateButtons();
  CButtons* getButtons() const { return fButtons; }

  EControlButtons getVisibleButtons() const { return fButtons->getVisibleButtons(); }
  void setVisibleButtons(EControlButtons buttons) { fButtons->setVisibleButtons(buttons); }
  FPtr_ControlButtonClick getOnEllipsisButtonClick() const { return fButtons->OnEllipsisClick; }
  void setOnEllipsisButtonClick(FPtr_ControlButtonClick e) { fButtons->OnEllipsisClick = e; }
  FPtr_ControlButtonClick getOnOpenButtonClick() const { return fButtons->OnOpenClick; }
  void setOnOpenButtonClick(FPtr_ControlButtonClick e) { fButtons->OnOpenClick = e; }
  FPtr_ControlButtonClick getOnClearButtonClick() const { return fButtons->OnClearClick; }
  void setOnClearButtonClick(FPtr_ControlButtonClick e) { fButtons->OnClearClick = e; }
  FPtr_ControlButtonClick getOnRefreshButtonClick() const { return fButtons->OnRefreshClick; }
  void setOnRefreshButtonClick(FPtr_ControlButtonClick e) { fButtons->OnRefreshClick = e; }
  FPtr_ControlButtonClickEx getOnButtonClick() const { return fButtons->OnButtonClickEx; }
  void setOnButtonClick(FPtr_ControlButtonClickEx e) { fButtons->OnButtonClickEx = e; }
  UnicodeString getHint_Ellipsis() const { return fButtons->getHint(kCB_Ellipsis); }
  void setHint_Ellipsis(const UnicodeString& h) { fButtons->setHint(kCB_Ellipsis, h); }
  UnicodeString getHint_Clear() const { return fButtons->getHint(kCB_Clear); }
  void setHint_Clear(const UnicodeString& h) { fButtons->setHint(kCB_Clear, h); }
  UnicodeString getHint_Open() const { return fButtons->getHint(kCB_Open); }
  void setHint_Open(const UnicodeString& h) { fButtons->setHint(kCB_Open, h); }
  UnicodeString getHint_Calculate() const { return fButtons->getHint(kCB_Calculate); }
  void setHint_Calculate(const UnicodeString& h) { fButtons->setHint(kCB_Calculate, h); }
  UnicodeString getHint_Options() const { return fButtons->getHint(kCB_Options); }
  void setHint_Options(const UnicodeString& h) { fButtons->setHint(kCB_Options, h); }
  UnicodeString getHint_Check() const { return fButtons->getHint(kCB_Check); }
  void setHint_Check(const UnicodeString& h) { fButtons->setHint(kCB_Check, h); }
  UnicodeString getHint_Refresh() const { return fButtons->getHint(kCB_Refresh); }
  void setHint_Refresh(const UnicodeString& h) { fButtons->setHint(kCB_Refresh, h); }

 protected:
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void CMEnabledChanged(Winapi::Messages::TMessage& message) override;
  void CMVisibleChanged(Winapi::Messages::TMessage& message) override;

 private:
  CButtons* fButtons;  // owned
};

namespace Ctl_dblookupcombobox {
// Puts TCTL_DBLookupComboBox on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dblookupcombobox
