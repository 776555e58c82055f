// Window-control proxies: uniform value access to one VCL control, whatever its kind: clear
// it, read and write its value as text, int or 64-bit int, ask whether it is Null and read
// a lookup's display text. NewWinControlProxi picks the proxy by the control's class.
//
// A proxy does not own its control and does not watch it: the control must outlive it.
// Text to number conversions fall back to 0; a text proxy in time or date mode raises the
// runtime's conversion error for a text that is neither a number nor a time or date. The
// lookup proxies convert KeyValue as a Variant does (Null raises; callers ask IsNull first).
#pragma once

#include "platform/Platform.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_richedit.h"

namespace BTL {

using System::UnicodeString;

class AWinControlProxi {
 public:
  // Display mode of the text proxy.
  enum EDisplay { kDisplayText = 0, kDisplayTime = 1, kDisplayDateTime = 2 };

  AWinControlProxi() = default;
  AWinControlProxi(const AWinControlProxi&) = delete;
  AWinControlProxi& operator=(const AWinControlProxi&) = delete;
  // Holders delete a proxy through this base.
  virtual ~AWinControlProxi() = default;

  virtual bool IsNull() const { return false; }
  virtual void Clear() = 0;
  virtual UnicodeString GetText() = 0;
  virtual void SetText(const UnicodeString& text) = 0;
  virtual int GetInt() = 0;
  virtual void SetInt(int value) = 0;
  virtual __int64 GetInt64() = 0;
  virtual void SetInt64(__int64 value) = 0;
  virtual UnicodeString GetLookupValue() { return UnicodeString(); }
};

namespace Private {
int TextToInt(const UnicodeString& text);
__int64 TextToInt64(const UnicodeString& text);
// The edit's text as the record layer exchanges it: in time and date modes a shown time or
// date becomes the text of its date-time number.
UnicodeString DisplayToValue(const UnicodeString& text, AWinControlProxi::EDisplay display);
// The reverse: a number in time and date modes is shown in the locale's short formats.
UnicodeString ValueToDisplay(const UnicodeString& text, AWinControlProxi::EDisplay display);
// The rich edit's content as UTF-16 text: its RTF, or the plain text in plain-text mode.
UnicodeString RichEditContent(Vcl::Comctrls::TRichEdit* edit);
// A text starting "{\rtf" loads as RTF, any other as lines.
void SetRichEditContent(Vcl::Comctrls::TRichEdit* edit, const UnicodeString& text);
}  // namespace Private

// The caption of a label.
template <class T>
class GControlLabelProxi : public AWinControlProxi {
 public:
  explicit GControlLabelProxi(T* control) : FControl(control) {}
  void Clear() override { FControl->SetCaption(UnicodeString()); }
  UnicodeString GetText() override { return FControl->Caption(); }
  void SetText(const UnicodeString& text) override { FControl->SetCaption(text); }
  int GetInt() override { return Private::TextToInt(FControl->Caption()); }
  void SetInt(int value) override { FControl->SetCaption(System::Sysutils::IntToStr(value)); }
  __int64 GetInt64() override { return Private::TextToInt64(FControl->Caption()); }
  void SetInt64(__int64 value) override { FControl->SetCaption(System::Sysutils::IntToStr(value)); }

 protected:
  T* FControl;
};

// The text of an edit, through its display mode.
template <class T>
class GTextControlProxi : public AWinControlProxi {
 public:
  GTextControlProxi(T* control, EDisplay display) : FControl(control), FDisplay(display) {}
  void Clear() override { FControl->SetText(UnicodeString()); }
  UnicodeString GetText() override { return Private::DisplayToValue(FControl->Text(), FDisplay); }
  void SetText(const UnicodeString& text) override { FControl->SetText(Private::ValueToDisplay(text, FDisplay)); }
  int GetInt() override { return Private::TextToInt(FControl->Text()); }
  void SetInt(int value) override { FControl->SetText(System::Sysutils::IntToStr(value)); }
  __int64 GetInt64() override { return Private::TextToInt64(FControl->Text()); }
  void SetInt64(__int64 value) override { FControl->SetText(System::Sysutils::IntToStr(value)); }

 protected:
  T* FControl;
  EDisplay FDisplay;
};

// The content of a rich edit, as UTF-16 text (RTF, or plain text in plain-text mode).
template <class T>
class GBlobControlProxi : public AWinControlProxi {
 public:
  explicit GBlobControlProxi(T* control) : FControl(control) {}
  void Clear() override { SetText(UnicodeString()); }
  UnicodeString GetText() override { return Private::RichEditContent(FControl); }
  void SetText(const UnicodeString& text) override { Private::SetRichEditContent(FControl, text); }
  int GetInt() override { return Private::TextToInt(FControl->Text()); }
  void SetInt(int value) override { FControl->SetText(System::Sysutils::IntToStr(value)); }
  __int64 GetInt64() override { return Private::TextToInt64(FControl->Text()); }
  void SetInt64(__int64 value) override { FControl->SetText(System::Sysutils::IntToStr(value)); }

 protected:
  T* FControl;
};

// Checked as "1"/"0" and 1/0.
template <class T>
class GBoolControlProxi : public AWinControlProxi {
 public:
  explicit GBoolControlProxi(T* control) : FControl(control) {}
  void Clear() override { FControl->SetChecked(false); }
  UnicodeString GetText() override { return FControl->Checked() ? u"1" : u"0"; }
  void SetText(const UnicodeString& text) override { FControl->SetChecked(Private::TextToInt(text) != 0); }
  int GetInt() override { return FControl->Checked() ? 1 : 0; }
  void SetInt(int value) override { FControl->SetChecked(value != 0); }
  __int64 GetInt64() override { return FControl->Checked() ? 1 : 0; }
  void SetInt64(__int64 value) override { FControl->SetChecked(value != 0); }

 protected:
  T* FControl;
};

// The selected item: its text, or ItemIndex.
template <class T>
class GIndexControlProxi : public AWinControlProxi {
 public:
  explicit GIndexControlProxi(T* control) : FControl(control) {}
  // Nothing selected (selecting the first item would write it back as a value).
  void Clear() override { FControl->SetItemIndex(-1); }
  // Empty with nothing selected.
  UnicodeString GetText() override {
    const int i = FControl->ItemIndex();
    return i >= 0 ? FControl->Items()->Strings(i) : UnicodeString();
  }
  // -1 when the text is none of the items.
  void SetText(const UnicodeString& text) override { FControl->SetItemIndex(FControl->Items()->IndexOf(text)); }
  int GetInt() override { return FControl->ItemIndex(); }
  void SetInt(int value) override { FControl->SetItemIndex(value); }
  __int64 GetInt64() override { return FControl->ItemIndex(); }
  // The low 32 bits.
  void SetInt64(__int64 value) override { FControl->SetItemIndex(int(uint32_t(uint64_t(value)))); }

 protected:
  T* FControl;
};

// KeyValue of a database lookup control.
template <class T>
class GLookupControlProxi : public AWinControlProxi {
 public:
  explicit GLookupControlProxi(T* control) : FControl(control) {}
  bool IsNull() const override { return FControl->KeyValue().IsNull(); }
  void Clear() override { FControl->SetKeyValue(System::Variant::Null()); }
  UnicodeString GetText() override { return UnicodeString(FControl->KeyValue()); }
  void SetText(const UnicodeString& text) override { FControl->SetKeyValue(System::Variant(text)); }
  int GetInt() override { return int(FControl->KeyValue()); }
  void SetInt(int value) override { FControl->SetKeyValue(System::Variant(value)); }
  __int64 GetInt64() override { return static_cast<__int64>(FControl->KeyValue()); }
  void SetInt64(__int64 value) override { FControl->SetKeyValue(System::Variant(value)); }

 protected:
  T* FControl;
};

using CLabelProxi = GControlLabelProxi<Vcl::Stdctrls::TLabel>;
using CRichEditProxi = GBlobControlProxi<Vcl::Comctrls::TRichEdit>;
using CCustomEditProxi = GTextControlProxi<Vcl::Stdctrls::TCustomEdit>;
using CCheckBoxProxi = GBoolControlProxi<Vcl::Stdctrls::TCheckBox>;
using CRadioButtonProxi = GBoolControlProxi<Vcl::Stdctrls::TRadioButton>;
using CCustomComboBoxProxi = GIndexControlProxi<Vcl::Stdctrls::TCustomComboBox>;
using CCustomListBoxProxi = GIndexControlProxi<Vcl::Stdctrls::TCustomListBox>;

// Its display text (Text).
class CLookupComboBoxProxi : public GLookupControlProxi<Vcl::Dbctrls::TDBLookupComboBox> {
 public:
  using GLookupControlProxi::GLookupControlProxi;
  UnicodeString GetLookupValue() override { return FControl->Text(); }
};

// The display text of its selected entry.
class CLookupListBoxProxi : public GLookupControlProxi<Vcl::Dbctrls::TDBLookupListBox> {
 public:
  using GLookupControlProxi::GLookupControlProxi;
  UnicodeString GetLookupValue() override { return FControl->SelectedItem(); }
};

// A new proxy for the control, owned by the caller; null for a null control or one of
// another class. The display mode is used only for edits.
AWinControlProxi* NewWinControlProxi(Vcl::Controls::TControl* control, AWinControlProxi::EDisplay display);

}  // namespace BTL
