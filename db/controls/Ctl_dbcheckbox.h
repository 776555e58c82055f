// The data-aware check box with a third list of value texts for the grayed state, and an
// event for clicks by the user only. It reads and writes its field itself: the field link's
// data-change and update-data handlers are its own.
//
// The three value lists hold elements separated by ";", each trimmed, compared with the
// field's text without case; the first element is the text written for its state.
#pragma once

#include "platform/vcl/Vcl_dbctrls.h"
#include "ui/controls/Btl_controlbuttons.h"

class TCTL_DBCheckBox : public Vcl::Dbctrls::TDBCheckBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_DBCheckBox, Vcl::Dbctrls::TDBCheckBox, "TCTL_DBCheckBox")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TCheckBoxState = Vcl::Stdctrls::TCheckBoxState;

  explicit TCTL_DBCheckBox(TComponent* owner);

  // ---- published
  UnicodeString getValueGrayed() const { return fValueGrayed; }
  // Stores the list and marks the field link modified: the state is written at the next
  // update of the record.
  void SetValueGrayed(const UnicodeString& value);
  FPtr_ControlButtonClick OnUserClick;
  FPtr_ControlButtonClick getOnUserClick() const { return OnUserClick; }
  void setOnUserClick(FPtr_ControlButtonClick e) { OnUserClick = e; }

  // The field link of the box (CM_GETDATALINK).
  Data::Db::TFieldDataLink* GetDataLink();
  // The state shown for the field's current value.
  TCheckBoxState GetFieldState();
  // Whether text equals an element of list (case ignored); an empty list matches nothing.
  static bool ValueMatch(const UnicodeString& list, const UnicodeString& text);

  // After the inherited handling, a left button release fires OnUserClick once the box has
  // the focus (its click handling suspended meanwhile).
  void WndProc(Winapi::Messages::TMessage& message) override;
  void Click() override;

 protected:
  void DataChange(System::TObject* sender);
  void UpdateData(System::TObject* sender);

 private:
  UnicodeString fValueGrayed;
};

namespace Ctl_dbcheckbox {
// Puts TCTL_DBCheckBox on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_dbcheckbox
