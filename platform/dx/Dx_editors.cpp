/*
 * Adds Properties objects, change events and text translations to the base controls. The combo
 * box's Properties keeps no items of its own but passes calls on to the control, while the change
 * handlers are stored in Properties and fired by the control. The localizer rereads its texts when
 * file name, locale or activity is set while it is active.
 */
#include "platform/dx/Dx_editors.h"

#include <memory>
#include <string>

#include "platform/rtl/Rtl_files.h"
#include "platform/rtl/Rtl_inifiles.h"

namespace Cxradiobutton {

void TcxRadioButton::Publish(System::Typinfo::TPublisher<TcxRadioButton>&) {}

TcxRadioButton::TcxRadioButton(System::Classes::TComponent* owner) : TRadioButton(owner) { SetBounds(0, 0, 113, 17); }

}  // namespace Cxradiobutton

namespace Cxgroupbox {

void TcxGroupBox::Publish(System::Typinfo::TPublisher<TcxGroupBox>&) {}

}  // namespace Cxgroupbox

namespace Cxcombobox {

System::Classes::TStrings* TcxComboBoxProperties::Items() const { return owner_->Items(); }

void TcxComboBoxProperties::SetItems(System::Classes::TStrings* items) { owner_->SetItems(items); }

// Only lsFixedList locks the text; lsEditFixedList and lsEditList both become csDropDown and
// differ just in what DropDownListStyle returns.
void TcxComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle s) {
  listStyle_ = s;
  owner_->SetStyle(s == lsFixedList ? Vcl::Stdctrls::csDropDownList : Vcl::Stdctrls::csDropDown);
}

int TcxComboBoxProperties::DropDownRows() const { return owner_->DropDownCount(); }

void TcxComboBoxProperties::SetDropDownRows(int n) { owner_->SetDropDownCount(n); }

void TcxComboBox::Publish(System::Typinfo::TPublisher<TcxComboBox>&) {}

TcxComboBox::TcxComboBox(System::Classes::TComponent* owner)
    : TCustomComboBox(owner), properties_(new TcxComboBoxProperties(this)) {
  SetBounds(0, 0, 121, 21);
}

TcxComboBox::~TcxComboBox() { delete properties_; }

// The base call comes first because ValueChanged reads the new index and text back from the
// control.
void TcxComboBox::SetItemIndex(int index) {
  TCustomComboBox::SetItemIndex(index);
  ValueChanged();
}

void TcxComboBox::SetText(const UnicodeString& text) {
  TCustomComboBox::SetText(text);
  ValueChanged();
}

void TcxComboBox::Clear() {
  TCustomComboBox::Clear();
  ValueChanged();
}

void TcxComboBox::Change() {
  TCustomComboBox::Change();
  ValueChanged();
}

void TcxComboBox::Select() {
  TCustomComboBox::Select();
  ValueChanged();
}

// If one change arrives here twice, say through both Change and Select, the second call finds
// nothing new and returns. Index and text are both compared, since typed text can change while the
// index stays -1.
void TcxComboBox::ValueChanged() {
  int index = ItemIndex();
  UnicodeString text = Text();
  if (index == lastIndex_ && text == lastText_) return;
  // The new value is stored before the handler runs, so a handler that sets the same value again
  // stops at the check above instead of calling itself without end.
  lastIndex_ = index;
  lastText_ = text;
  if (System::Classes::TNotifyEvent e = properties_->OnChange()) e(this);
}

}  // namespace Cxcombobox

namespace Cxmaskedit {

void TcxMaskEdit::Publish(System::Typinfo::TPublisher<TcxMaskEdit>&) {}

TcxMaskEdit::TcxMaskEdit(System::Classes::TComponent* owner)
    : TCustomEdit(owner), properties_(new TcxMaskEditProperties) {
  SetBounds(0, 0, 121, 21);
}

TcxMaskEdit::~TcxMaskEdit() { delete properties_; }

void TcxMaskEdit::Change() {
  TCustomEdit::Change();
  if (System::Classes::TNotifyEvent e = properties_->OnChange()) e(this);
}

}  // namespace Cxmaskedit

namespace Cxlocalizer {

void TcxLocalizer::SetFileName(const UnicodeString& v) {
  fileName_ = v;
  if (active_) Load();
}

void TcxLocalizer::SetActive(bool v) {
  active_ = v;
  if (active_)
    Load();
  else
    texts_.clear();
}

void TcxLocalizer::SetLocale(int v) {
  locale_ = v;
  if (active_) Load();
}

// Clearing first means that a missing file or another locale leaves no old texts behind. Locale
// 1033 reads the section [1033]; names are stored in upper case, so Translate finds them whatever
// their case.
void TcxLocalizer::Load() {
  texts_.clear();
  if (fileName_.IsEmpty() || !System::Sysutils::FileExists(fileName_)) return;
  System::Inifiles::TMemIniFile ini(fileName_);
  std::unique_ptr<System::Classes::TStringList> keys(new System::Classes::TStringList);
  const UnicodeString section = UnicodeString(std::to_string(locale_).c_str());
  ini.ReadSection(section, keys.get());
  for (int i = 0; i < keys->Count(); ++i)
    texts_[keys->Strings(i).UpperCase()] = ini.ReadString(section, keys->Strings(i), UnicodeString());
}

UnicodeString TcxLocalizer::Translate(const UnicodeString& name, const UnicodeString& fallback) const {
  // A name present with an empty text returns that empty text, not the fallback.
  auto it = texts_.find(name.UpperCase());
  return it == texts_.end() ? fallback : it->second;
}

}  // namespace Cxlocalizer
