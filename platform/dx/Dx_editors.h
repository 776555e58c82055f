// The outside library's simple editors and containers, on the VCL model's controls:
//  - TcxRadioButton: a radio button (one group per parent, OnDblClick from the mouse).
//  - TcxGroupBox: a group box (caption frame, a container).
//  - TcxComboBox: a combo box whose items and change event sit in Properties. The change
//    event fires whenever the value (item index or text) changes, by the user or by code;
//    setting the same value again fires nothing.
//  - TcxMaskEdit: an edit without mask or length limit; Properties.OnChange fires for typing
//    and when code sets Text.
//  - TcxLocalizer: reads the translations of the library's own texts from its file (an ini
//    file with one section per locale, e.g. "[1031]", keys the text names) when made active;
//    a missing file leaves it without translations.
#pragma once

#include <map>

#include "platform/vcl/Vcl_groupbox.h"
#include "platform/vcl/Vcl_stdctrls.h"

namespace Cxradiobutton {

class PLATFORM_API TcxRadioButton : public Vcl::Stdctrls::TRadioButton {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxRadioButton, Vcl::Stdctrls::TRadioButton, "TcxRadioButton")
 public:
  explicit TcxRadioButton(System::Classes::TComponent* owner);
};

}  // namespace Cxradiobutton

namespace Cxgroupbox {

class PLATFORM_API TcxGroupBox : public Vcl::Stdctrls::TCustomGroupBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxGroupBox, Vcl::Stdctrls::TCustomGroupBox, "TcxGroupBox")
 public:
  explicit TcxGroupBox(System::Classes::TComponent* owner) : TCustomGroupBox(owner) {}
};

}  // namespace Cxgroupbox

namespace Cxcombobox {

using System::UnicodeString;

// lsEditList: the text may be typed; lsFixedList: only the items can be chosen.
enum TcxEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

class TcxComboBox;

class PLATFORM_API TcxComboBoxProperties : public System::TObject {
  PLATFORM_CLASS(TcxComboBoxProperties, System::TObject, "TcxComboBoxProperties")
 public:
  explicit TcxComboBoxProperties(TcxComboBox* owner) : owner_(owner) {}

  System::Classes::TStrings* Items() const;
  void SetItems(System::Classes::TStrings* items);
  TcxEditDropDownListStyle DropDownListStyle() const { return listStyle_; }
  void SetDropDownListStyle(TcxEditDropDownListStyle s);
  int DropDownRows() const;
  void SetDropDownRows(int n);
  System::Classes::TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(System::Classes::TNotifyEvent e) { onChange_ = e; }

 private:
  TcxComboBox* owner_;
  TcxEditDropDownListStyle listStyle_ = lsEditList;
  System::Classes::TNotifyEvent onChange_;
};

class PLATFORM_API TcxComboBox : public Vcl::Stdctrls::TCustomComboBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxComboBox, Vcl::Stdctrls::TCustomComboBox, "TcxComboBox")
 public:
  explicit TcxComboBox(System::Classes::TComponent* owner);
  ~TcxComboBox() override;

  TcxComboBoxProperties* Properties() const { return properties_; }
  // As the combo box's, and the change event when the value changes.
  void SetItemIndex(int index);
  void SetText(const UnicodeString& text) override;
  void Clear() override;

 protected:
  void Change() override;
  void Select() override;

 private:
  void ValueChanged();
  TcxComboBoxProperties* properties_;
  int lastIndex_ = -1;
  UnicodeString lastText_;
};

}  // namespace Cxcombobox

namespace Cxmaskedit {

class PLATFORM_API TcxMaskEditProperties : public System::TObject {
  PLATFORM_CLASS(TcxMaskEditProperties, System::TObject, "TcxMaskEditProperties")
 public:
  System::Classes::TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(System::Classes::TNotifyEvent e) { onChange_ = e; }

 private:
  System::Classes::TNotifyEvent onChange_;
};

class PLATFORM_API TcxMaskEdit : public Vcl::Stdctrls::TCustomEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TcxMaskEdit, Vcl::Stdctrls::TCustomEdit, "TcxMaskEdit")
 public:
  explicit TcxMaskEdit(System::Classes::TComponent* owner);
  ~TcxMaskEdit() override;

  TcxMaskEditProperties* Properties() const { return properties_; }

 protected:
  void Change() override;

 private:
  TcxMaskEditProperties* properties_;
};

}  // namespace Cxmaskedit

namespace Cxlocalizer {

using System::UnicodeString;

class PLATFORM_API TcxLocalizer : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TcxLocalizer, System::Classes::TComponent, "TcxLocalizer")
 public:
  explicit TcxLocalizer(System::Classes::TComponent* owner) : TComponent(owner) {}

  const UnicodeString& FileName() const { return fileName_; }
  void SetFileName(const UnicodeString& v);
  bool Active() const { return active_; }
  // Active: the translations of Locale are read from FileName (none when it does not exist).
  void SetActive(bool v);
  int Locale() const { return locale_; }
  void SetLocale(int v);
  // The translation of a text by name; the fallback when there is none.
  UnicodeString Translate(const UnicodeString& name, const UnicodeString& fallback) const;
  int TranslationCount() const { return int(texts_.size()); }

 private:
  void Load();
  UnicodeString fileName_;
  bool active_ = false;
  int locale_ = 1033;
  std::map<UnicodeString, UnicodeString> texts_;
};

}  // namespace Cxlocalizer
