/*
 * Connects a masked edit to the CEditExtension it owns: window creation, keys, changes, focus loss
 * and messages are passed on to it, and its settings are published as properties. When the window
 * is created the base class acts first and the extension builds on the result; for keys, changes
 * and leaving, the extension acts first. The extension pointer is still null while the extension's
 * own constructor runs, so the handlers test it. IntValue and FloatValue keep no state but read
 * and write the text.
 */
#include "ui/controls/Ctl_edit.h"

#include "base/Btl_str_utilitiesw.h"
#include "platform/rtl/Rtl_palette.h"

// A property equal to its Default is not streamed. IntValue and FloatValue are never stored,
// because they are views of Text and loading them would write over it.
void TCTL_Edit::Publish(System::Typinfo::TPublisher<TCTL_Edit>& p) {
  p.Prop(u"Alignment", &TCTL_Edit::getAlignment, &TCTL_Edit::setAlignment).Default(System::Classes::taLeftJustify);
  p.Prop(u"TextHasAttributes", &TCTL_Edit::getTextHasAttributes, &TCTL_Edit::setTextHasAttributes).Default(false);
  p.Prop(u"ValueType", &TCTL_Edit::getValueType, &TCTL_Edit::setValueType).Default(kEVT_String);
  p.Prop(u"Required", &TCTL_Edit::getRequired, &TCTL_Edit::setRequired).Default(false);
  p.Prop(u"RequiredText", &TCTL_Edit::getRequiredText, &TCTL_Edit::setRequiredText);
  p.Prop(u"MinValue", &TCTL_Edit::getMinValue, &TCTL_Edit::setMinValue);
  p.Prop(u"MaxValue", &TCTL_Edit::getMaxValue, &TCTL_Edit::setMaxValue);
  p.Prop(u"DragAcceptFiles", &TCTL_Edit::getDragAcceptFiles, &TCTL_Edit::setDragAcceptFiles).Default(false);
  p.Prop(u"DragAcceptMultiFiles", &TCTL_Edit::getDragAcceptMultiFiles, &TCTL_Edit::setDragAcceptMultiFiles)
      .Default(false);
  p.Prop(u"BeforeDropFiles", &TCTL_Edit::getBeforeDropFiles, &TCTL_Edit::setBeforeDropFiles)
      .Type(u"FPtr_DropFilesEvent");
  p.Prop(u"AfterDropFiles", &TCTL_Edit::getAfterDropFiles, &TCTL_Edit::setAfterDropFiles).Type(u"FPtr_DropFilesEvent");
  p.Prop(u"IntValue", &TCTL_Edit::getIntValue, &TCTL_Edit::setIntValue).Default(0).Stored(false);
  p.Prop(u"FloatValue", &TCTL_Edit::getFloatValue, &TCTL_Edit::setFloatValue).Stored(false);
}

TCTL_Edit::TCTL_Edit(System::Classes::TComponent* owner) : TMaskEdit(owner) {
  FExtension = new BTL::CEditExtension(this);
}

// The extension goes while the TMaskEdit part of the edit still exists.
TCTL_Edit::~TCTL_Edit() {
  delete FExtension;
  FExtension = nullptr;
}

// The whole text must be an integer: "1,5" gives 0, not 1.
int TCTL_Edit::getIntValue() const { return System::Sysutils::StrToIntDef(Text(), 0); }

void TCTL_Edit::setIntValue(int v) { SetText(System::UnicodeString(v)); }

// Takes a comma or a point, so "1,5" and "1.5" both give 1.5.
double TCTL_Edit::getFloatValue() const { return BTL::ToDoubleDef(Text(), 0); }

void TCTL_Edit::setFloatValue(double v) { SetText(System::Sysutils::FloatToStr(v)); }

void TCTL_Edit::SetBounds(int left, int top, int width, int height) { TMaskEdit::SetBounds(left, top, width, height); }

void TCTL_Edit::Loaded() { TMaskEdit::Loaded(); }

void TCTL_Edit::CreateParams(Vcl::Controls::TCreateParams& params) {
  TMaskEdit::CreateParams(params);
  // Comes after the base class, so the extension adjusts parameters that are already filled in.
  if (FExtension) FExtension->CreateParams(params);
}

void TCTL_Edit::CreateWnd() {
  TMaskEdit::CreateWnd();
  if (FExtension) FExtension->WindowCreated();
}

void TCTL_Edit::KeyDown(WORD& key, System::Classes::TShiftState shift) {
  // The key is passed by reference, so the base class sees what the extension made of it.
  if (FExtension) FExtension->KeyDown(key, shift);
  TMaskEdit::KeyDown(key, shift);
}

void TCTL_Edit::Change() {
  // Runs before the base class fires OnChange, so that handler sees the text as the extension left
  // it.
  if (FExtension) FExtension->Change();
  TMaskEdit::Change();
}

void TCTL_Edit::DoExit() {
  // Also before the base class, so an OnExit handler finds the text already corrected.
  if (FExtension) FExtension->DoExit();
  TMaskEdit::DoExit();
}

void TCTL_Edit::DefaultHandler(void* message) {
  // A true result means the extension has dealt with the message and the base class must not see
  // it. During destruction the extension is passed over.
  if (!ComponentState().Contains(System::Classes::csDestroying) && FExtension && FExtension->DefaultHandler(message))
    return;
  TMaskEdit::DefaultHandler(message);
}

void TCTL_Edit::Dispatch(void* message) {
  auto& m = *static_cast<Winapi::Messages::TMessage*>(message);
  switch (m.Msg) {
    // Dropped files end here and do not reach the base class.
    case WM_DROPFILES: WMDropFiles(m); break;
    default: TMaskEdit::Dispatch(message);
  }
}

void TCTL_Edit::WMDropFiles(Winapi::Messages::TMessage& message) {
  if (FExtension) FExtension->WMDropFiles(message);
}

namespace Ctl_edit {
void Register() { System::Classes::RegisterComponents(u"TVR_BTL", {TCTL_Edit::StaticClass()}); }
}  // namespace Ctl_edit
