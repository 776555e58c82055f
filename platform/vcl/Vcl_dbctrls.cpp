#include "platform/vcl/Vcl_dbctrls.h"

namespace Vcl::Dbctrls {

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner), link_(new TFieldDataLink) {
  controlStyle_ >> Vcl::Controls::csSetCaption;
  controlStyle_ << Vcl::Controls::csReplicatable;
  link_->SetControl(this);
  link_->SetOnDataChange(System::Classes::TNotifyEvent(this, &TDBEdit::DataChange));
  link_->SetOnUpdateData(System::Classes::TNotifyEvent(this, &TDBEdit::UpdateData));
}

TDBEdit::~TDBEdit() {
  DestroyHandle();
  delete link_;
}

void TDBEdit::SetDataSource(TDataSource* source) {
  if (TDataSource* old = link_->DataSource()) old->RemoveFreeNotification(this);
  link_->SetDataSource(source);
  if (source) source->FreeNotification(this);
}

void TDBEdit::Notification(TComponent* component, System::Classes::TOperation operation) {
  TCustomEdit::Notification(component, operation);
  if (operation == System::Classes::opRemove && link_->DataSource() &&
      component == static_cast<TComponent*>(link_->DataSource()))
    link_->SetDataSource(nullptr);
}

void TDBEdit::DataChange(System::TObject*) {
  showing_ = true;
  try {
    SetText(Field() ? Field()->AsString() : UnicodeString());
  } catch (...) {
    showing_ = false;
    throw;
  }
  showing_ = false;
  SetModified(false);
}

void TDBEdit::UpdateData(System::TObject*) {
  if (TField* f = Field()) f->SetAsString(Text());
}

void TDBEdit::KeyPress(System::WideChar& key) {
  TCustomEdit::KeyPress(key);
  if (key >= 32 || key == 8 || key == 22 || key == 24) {
    if (!link_->Edit() && Field()) key = 0;  // the dataset cannot edit: the text stays
  }
}

void TDBEdit::UserTextChanged(const UnicodeString& text) {
  if (Field()) link_->Edit();
  TCustomEdit::UserTextChanged(text);
}

void TDBEdit::Change() {
  if (!showing_) link_->Modified();
  TCustomEdit::Change();
}

void TDBEdit::DoExit() {
  link_->UpdateRecord();
  TCustomEdit::DoExit();
}

void TDBEdit::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  if (m.Msg == Vcl::Controls::CM_GETDATALINK) {
    m.Result = reinterpret_cast<LRESULT>(link_);
    return;
  }
  TCustomEdit::Dispatch(message);
}

}  // namespace Vcl::Dbctrls
