// TCTL_Edit: the library's edit. Its value type, validation, required text, limits,
// alignment, dropped files and attributed text live in its CEditExtension; the edit forwards
// its handlers to it (see Btl_editextension.h).
#pragma once

#include "platform/vcl/Vcl_mask.h"
#include "ui/controls/Btl_editextension.h"

class TCTL_Edit : public Vcl::Mask::TMaskEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_Edit, Vcl::Mask::TMaskEdit, "TCTL_Edit")
 public:
  explicit TCTL_Edit(System::Classes::TComponent* owner);
  ~TCTL_Edit() override;

  System::Classes::TAlignment getAlignment() const { return FExtension->Alignment; }
  void setAlignment(System::Classes::TAlignment v) { FExtension->setAlignment(v); }
  bool getTextHasAttributes() const { return FExtension->TextHasAttributes; }
  void setTextHasAttributes(bool v) { FExtension->setTextHasAttributes(v); }
  EEditValueType getValueType() const { return FExtension->ValueType; }
  void setValueType(EEditValueType v) { FExtension->setValueType(v); }
  bool getRequired() const { return FExtension->Required; }
  void setRequired(bool v) { FExtension->setRequired(v); }
  System::UnicodeString getRequiredText() const { return FExtension->RequiredText; }
  void setRequiredText(const System::UnicodeString& v) { FExtension->RequiredText = v; }
  double getMinValue() const { return FExtension->Min; }
  void setMinValue(double v) { FExtension->setMin(v); }
  double getMaxValue() const { return FExtension->Max; }
  void setMaxValue(double v) { FExtension->setMax(v); }
  bool getDragAcceptFiles() const { return FExtension->DragAcceptFiles; }
  void setDragAcceptFiles(bool v) { FExtension->setDragAcceptFiles(v); }
  bool getDragAcceptMultiFiles() const { return FExtension->DragAcceptMultiFiles; }
  void setDragAcceptMultiFiles(bool v) { FExtension->setDragAcceptMultiFiles(v); }
  FPtr_DropFilesEvent getBeforeDropFiles() const { return FExtension->BeforeDropFiles; }
  void setBeforeDropFiles(FPtr_DropFilesEvent e) { FExtension->BeforeDropFiles = e; }
  FPtr_DropFilesEvent getAfterDropFiles() const { return FExtension->AfterDropFiles; }
  void setAfterDropFiles(FPtr_DropFilesEvent e) { FExtension->AfterDropFiles = e; }
  // The text as an integer (0 when it is none); setting writes the decimal form.
  int getIntValue() const;
  void setIntValue(int v);
  // The text as a number with either decimal separator (0 when it is none); setting
  // writes the general form with the locale's separator.
  double getFloatValue() const;
  void setFloatValue(double v);

  BTL::CEditExtension* Extension() const { return FExtension; }

  void SetBounds(int left, int top, int width, int height) override;
  void Loaded() override;
  void Dispatch(void* message) override;
  void DefaultHandler(void* message) override;

 protected:
  void CreateParams(Vcl::Controls::TCreateParams& params) override;
  void CreateWnd() override;
  void DoExit() override;
  void Change() override;
  void KeyDown(WORD& key, System::Classes::TShiftState shift) override;
  void WMDropFiles(Winapi::Messages::TMessage& message);

 private:
  BTL::CEditExtension* FExtension = nullptr;
};

namespace Ctl_edit {
// Puts TCTL_Edit on the palette page "TVR_BTL".
void Register();
}  // namespace Ctl_edit
