#include "db/controls/Ctl_dbedit.h"

#include "db/datasets/Db_datasetutils.h"
#include "platform/rtl/Rtl_palette.h"

namespace DB {

CDBEditExtension::CDBEditExtension(CTL_CustomDBEdit* edit) : CEditExtension(edit), FEdit(edit) {}

void CDBEditExtension::SetDropedFile(const System::UnicodeString& fileName) {
  Data::Db::TField* field = FEdit->Field();
  if (!field || field->ReadOnly() || FEdit->ReadOnly()) return;
  EditTable(field->DataSet());
  field->SetAsString(fileName);
}

}  // namespace DB

Data::Db::TDataSource* CTL_CustomDBEdit::CButtons::getDataSource() { return FEdit->DataSource(); }

Data::Db::TField* CTL_CustomDBEdit::CButtons::getField() { return FEdit->Field(); }

bool CTL_CustomDBEdit::CButtons::getReadOnly() {
  if (Data::Db::TField* f = FEdit->Field(); f && f->Calculated()) return false;
  return FEdit->ReadOnly();
}

void CTL_CustomDBEdit::CButtons::GetLayoutInfo(CLayoutInfo& info) { ADBControlButtons::GetLayoutInfo(info); }

CTL_CustomDBEdit::CTL_CustomDBEdit(System::Classes::TComponent* owner) : TDBEdit(owner) {
  FExtension = new DB::CDBEditExtension(this);
  FButtons = new CButtons(this);
}

CTL_CustomDBEdit::~CTL_CustomDBEdit() {
  delete FButtons;
  FButtons = nullptr;
  delete FExtension;
  FExtension = nullptr;
}

void CTL_CustomDBEdit::SetDataSource(Data::Db::TDataSource* source) {
  TDBEdit::SetDataSource(source);
  if (FButtons && !ComponentState().Contains(System::Classes::csLoading)) FButtons->SyncDataSource();
}

void CTL_CustomDBEdit::setVisibleButtons(EControlButtons v) {
  FButtons->setVisibleButtons(v);
  if (!ComponentState().Contains(System::Classes::csLoading)) FButtons->SyncDataSource();
}

void CTL_CustomDBEdit::Loaded() {
  TDBEdit::Loaded();
  if (FButtons) FButtons->Loaded();
}

void CTL_CustomDBEdit::SetBounds(int left, int top, int width, int height) {
  TDBEdit::SetBounds(left, top, width, height);
  if (FButtons) FButtons->SetButtonBounds(Left(), Top(), Width(), Height());
}

void CTL_CustomDBEdit::CreateParams(Vcl::Controls::TCreateParams& params) {
  TDBEdit::CreateParams(params);
  if (FExtension) FExtension->CreateParams(params);
}

void CTL_CustomDBEdit::CreateWnd() {
  TDBEdit::CreateWnd();
  if (FExtension) FExtension->WindowCreated();
}

void CTL_CustomDBEdit::DefaultHandler(void* message) {
  if (!ComponentState().Contains(System::Classes::csDestroying) && FExtension && FExtension->DefaultHandler(message))
    return;
  TDBEdit::DefaultHandler(message);
}

void CTL_CustomDBEdit::DoExit() {
  if (FExtension) FExtension->DoExit();
  TDBEdit::DoExit();
}

void CTL_CustomDBEdit::Change() {
  if (FExtension) FExtension->Change();
  TDBEdit::Change();
}

void CTL_CustomDBEdit::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  if (FExtension) FExtension->KeyDown(key, shift);
  if (FButtons && key) FButtons->KeyDown(key, shift);
  TDBEdit::KeyDown(key, shift);
}

void CTL_CustomDBEdit::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  if (m.Msg == WM_DROPFILES) {
    if (FExtension) FExtension->WMDropFiles(m);
    return;
  }
  TDBEdit::Dispatch(message);
}

void CTL_CustomDBEdit::CMEnabledChanged(Winapi::Messages::TMessage& message) {
  TDBEdit::CMEnabledChanged(message);
  if (FButtons) FButtons->UpdateButtons();
}

void CTL_CustomDBEdit::CMVisibleChanged(Winapi::Messages::TMessage& message) {
  TDBEdit::CMVisibleChanged(message);
  if (FButtons) FButtons->UpdateButtons();
}

void CTL_DBEdit::Publish(System::Typinfo::TPublisher<CTL_DBEdit>& p) {
  p.Prop(u"TextHasAttributes", &CTL_DBEdit::GetTextHasAttributes, &CTL_DBEdit::SetTextHasAttributes).Default(false);
  p.Prop(u"ValueType", &CTL_DBEdit::GetValueType, &CTL_DBEdit::SetValueType).Default(kEVT_String);
  p.Prop(u"Required", &CTL_DBEdit::GetRequired, &CTL_DBEdit::SetRequired).Default(false);
  p.Prop(u"RequiredText", &CTL_DBEdit::GetRequiredText, &CTL_DBEdit::SetRequiredText);
  p.Prop(u"MinValue", &CTL_DBEdit::GetMinValue, &CTL_DBEdit::SetMinValue);
  p.Prop(u"MaxValue", &CTL_DBEdit::GetMaxValue, &CTL_DBEdit::SetMaxValue);
  p.Prop(u"DragAcceptFiles", &CTL_DBEdit::getDragAcceptFiles, &CTL_DBEdit::setDragAcceptFiles).Default(false);
  p.Prop(u"VisibleButtons", &CTL_DBEdit::getVisibleButtons, &CTL_DBEdit::setVisibleButtons).Default(EControlButtons());
  p.Prop(u"OnEllipsisButtonClick", &CTL_DBEdit::getOnEllipsisButtonClick, &CTL_DBEdit::setOnEllipsisButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnOpenButtonClick", &CTL_DBEdit::getOnOpenButtonClick, &CTL_DBEdit::setOnOpenButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnClearButtonClick", &CTL_DBEdit::getOnClearButtonClick, &CTL_DBEdit::setOnClearButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnRefreshButtonClick", &CTL_DBEdit::getOnRefreshButtonClick, &CTL_DBEdit::setOnRefreshButtonClick)
      .Type(u"FPtr_ControlButtonClick");
  p.Prop(u"OnButtonClick", &CTL_DBEdit::getOnButtonClick, &CTL_DBEdit::setOnButtonClick)
      .Type(u"FPtr_ControlButtonClickEx");
  p.Prop(u"ClearDataField", &CTL_DBEdit::getClearDataField, &CTL_DBEdit::setClearDataField);
}

namespace Ctl_dbedit {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {CTL_DBEdit::StaticClass()}); }
}  // namespace Ctl_dbedit
