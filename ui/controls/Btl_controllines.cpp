#include "ui/controls/Btl_controllines.h"

#include <algorithm>
#include <cmath>

#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_variantutilities.h"

namespace BTL {

using Vcl::Extctrls::TPanel;
using Vcl::Stdctrls::TCheckBox;
using Vcl::Stdctrls::TComboBox;
using Vcl::Stdctrls::TComboBoxStyle;
using Vcl::Stdctrls::TLabel;
using Vcl::Stdctrls::TRadioButton;

namespace {

TWinControl* AsParent(TComponent* owner) { return static_cast<TWinControl*>(owner); }

void SetFontLook(TControl* c, TColor color, TFontStyles styles) {
  c->Font()->SetStyle(styles);
  if (color != kCLM_KeepColor) c->Font()->SetColor(color);
}

void Place(TControl* c, int left, int top) {
  if (c) c->SetBounds(left, top, c->Width(), c->Height());
}

void ShowIf(TControl* c, bool visible) {
  if (c) c->SetVisible(visible);
}

int WidthOf(const TControl* c) { return c ? c->Width() : 0; }

// The caption (an edit or a label) and the trailing text of the edit and combo box lines.
void PlaceCaptionParts(TCTL_Edit* captionEdit, TCTL_Label* captionLabel, TCTL_Label* trailing,
                       const CLineLayout& layout) {
  if (captionEdit)
    Place(captionEdit, layout.LabelX, layout.Top);
  else
    Place(captionLabel, layout.LabelX, layout.Top + 2);
  if (trailing) {
    trailing->SetTop(layout.Top + 2);
    if (layout.ExtraX != -1) trailing->SetLeft(layout.ExtraX);
  }
}

void ShowCaptionParts(TCTL_Edit* captionEdit, TCTL_Label* captionLabel, TCTL_Label* trailing, bool visible) {
  ShowIf(captionEdit, visible);
  ShowIf(captionLabel, visible);
  ShowIf(trailing, visible);
}

void SetCaptionOf(TCTL_Edit* captionEdit, TCTL_Label* captionLabel, const UnicodeString& text) {
  if (captionEdit)
    captionEdit->SetText(text);
  else if (captionLabel)
    captionLabel->SetCaption(text);
}

UnicodeString CaptionOf(const TCTL_Edit* captionEdit, const TCTL_Label* captionLabel) {
  if (captionEdit) return captionEdit->Text();
  if (captionLabel) return captionLabel->Caption();
  return UnicodeString();
}

}  // namespace

// ---------------------------------------------------------------------------
CEmptyLine::CEmptyLine(TPanel* owner, const UnicodeString& caption, const Variant& value, TColor color,
                       TFontStyles styles)
    : AContolLine(Panel, 0), Panel(owner), Value(value) {
  owner->SetVisible(false);
  owner->SetCaption(caption);
  SetFontLook(owner, color, styles);
}

CEmptyLine::~CEmptyLine() { Panel = nullptr; }

void CEmptyLine::SetComponentNames(int nameNumber, int& counter) { AContolLine::SetComponentNames(nameNumber, counter); }

int CEmptyLine::DoSetLayout(const CLineLayout&) { return 0; }

int CEmptyLine::DoGetWidth(int part) { return part == 1 ? GetImageHintWidth() : 0; }

int CEmptyLine::DoGetCellWidth() {
  const int hw = GetImageHintWidth();
  if (Panel->Caption().IsEmpty() && ExtraCheckBox)
    return hw + ExtraCheckBox->Left() + ExtraCheckBox->Width() + cYGap;
  if (Vcl::Graphics::TCanvas* canvas = GetCanvas()) {
    canvas->SetFont(Panel->Font());
    return canvas->TextWidth(Panel->Caption()) + hw + 2 * cYGap;
  }
  return hw + Panel->Width();
}

// ---------------------------------------------------------------------------
CLabelLine::CLabelLine(TComponent* owner, const UnicodeString& caption, const Variant& value, TColor color,
                       TFontStyles styles)
    : AContolLine(Label, 0), Value(value) {
  auto* label = new TLabel(owner);
  Label = label;
  label->SetVisible(false);
  label->SetCaption(caption);
  SetFontLook(label, color, styles);
  AsParent(owner)->InsertControl(label);
}

void CLabelLine::SetComponentNames(int nameNumber, int& counter) { AContolLine::SetComponentNames(nameNumber, counter); }

int CLabelLine::DoSetLayout(const CLineLayout& layout) {
  Label->SetTop(layout.Top + 2);
  if (Label->Align() != Vcl::Controls::alClient) Label->SetLeft(layout.LabelX);
  return std::max(Label->Height(), GetImageHintHeight());
}

int CLabelLine::DoGetWidth(int) { return 0; }

int CLabelLine::DoGetCellWidth() {
  const TControl* c = Label->Caption().IsEmpty() && ExtraCheckBox ? static_cast<TControl*>(ExtraCheckBox) : Label;
  return GetImageHintWidth() + c->Left() + c->Width() + cYGap;
}

// ---------------------------------------------------------------------------
CEditLine::CEditLine(TComponent* owner, const UnicodeString& caption, EEditValueType valueType, int maxLength,
                     const UnicodeString& trailingText, int width)
    : AContolLine(Edit, width) {
  InitEdit(owner, valueType, maxLength);
  CaptionLabel = CreateLabel1(owner, caption);
  TrailingLabel = CreateLabel2(owner, trailingText);
}

CEditLine::CEditLine(TComponent* owner, const UnicodeString& caption, EEditValueType valueType, int maxLength,
                     const UnicodeString& text, double maximum, double minimum, const UnicodeString& trailingText,
                     int width)
    : CEditLine(owner, caption, valueType, maxLength, trailingText, width) {
  getEdit()->SetText(text);
  getEdit()->setMaxValue(maximum);
  getEdit()->setMinValue(minimum);
}

CEditLine::CEditLine(TComponent* owner, int captionMaxLength, int captionWidth, EEditValueType valueType,
                     int maxLength, const UnicodeString& text, double maximum, double minimum,
                     const UnicodeString& trailingText, int width)
    : AContolLine(Edit, width) {
  CaptionEdit = new TCTL_Edit(owner);
  InitCtlEdit(owner, CaptionEdit, captionMaxLength, captionWidth);
  InitEdit(owner, valueType, maxLength);
  TrailingLabel = CreateLabel2(owner, trailingText);
  getEdit()->SetText(text);
  getEdit()->setMaxValue(maximum);
  getEdit()->setMinValue(minimum);
}

CEditLine::~CEditLine() {
  delete CaptionEdit;
  delete CaptionLabel;
  delete TrailingLabel;
}

void CEditLine::InitEdit(TComponent* owner, EEditValueType valueType, int maxLength) {
  auto* edit = new TCTL_Edit(owner);
  Edit = edit;
  edit->SetVisible(false);
  edit->SetParent(AsParent(owner));
  edit->setValueType(valueType);
  if (Width != 0) {
    edit->SetWidth(Width);
  } else if (maxLength != 0) {
    SetEditMaxLength(edit, maxLength, 0);
  } else {
    switch (valueType) {
      case kEVT_String: edit->SetWidth(400); break;
      case kEVT_Bool: edit->SetWidth(25); break;
      case kEVT_Int:
      case kEVT_Float:
      case kEVT_Currency: edit->SetWidth(60); break;
      case kEVT_Time:
      case kEVT_Date:
      case kEVT_DateTime: edit->SetWidth(80); break;
      case kEVT_None: break;
    }
  }
}

void CEditLine::SetComponentNames(int nameNumber, int& counter) {
  AContolLine::SetComponentNames(nameNumber, counter);
  NameComponent(CaptionEdit, nameNumber, counter);
  NameComponent(CaptionLabel, nameNumber, counter);
  NameComponent(TrailingLabel, nameNumber, counter);
}

int CEditLine::DoSetLayout(const CLineLayout& layout) {
  PlaceCaptionParts(CaptionEdit, CaptionLabel, TrailingLabel, layout);
  const int h = AContolLine::DoSetLayout(layout);
  if (TrailingLabel && layout.ExtraX == -1)
    TrailingLabel->SetLeft(GetImageHintWidth() + Edit->Left() + Edit->Width() + layout.ControlGap);
  return h;
}

int CEditLine::DoGetWidth(int part) {
  switch (part) {
    case 0: return CaptionLabel ? CaptionLabel->Width() : WidthOf(CaptionEdit);
    case 1: return GetImageHintWidth() + Edit->Width();
    case 2: return WidthOf(TrailingLabel);
    default: return 0;
  }
}

int CEditLine::DoGetCellWidth() {
  const TControl* c = TrailingLabel ? static_cast<TControl*>(TrailingLabel) : Edit;
  return GetImageHintWidth() + c->Left() + c->Width() + cYGap;
}

void CEditLine::SetVisible(bool visible) {
  AContolLine::SetVisible(visible);
  ShowCaptionParts(CaptionEdit, CaptionLabel, TrailingLabel, visible);
}

void CEditLine::SetTabOrder(int& counter) {
  if (ExtraCheckBox) ExtraCheckBox->SetTabOrder(++counter);
  if (CaptionEdit) CaptionEdit->SetTabOrder(++counter);
  getEdit()->SetTabOrder(++counter);
  if (ImageHint) ImageHint->SetTabOrder(++counter);
}

void CEditLine::SetHint(const UnicodeString& text) {
  AContolLine::SetHint(text);
  if (CaptionEdit)
    ShowHintOn(CaptionEdit, text);
  else
    ShowHintOn(CaptionLabel, text);
}

void CEditLine::SetCaption(const UnicodeString& text) { SetCaptionOf(CaptionEdit, CaptionLabel, text); }

UnicodeString CEditLine::GetCaption() const { return CaptionOf(CaptionEdit, CaptionLabel); }

namespace {

// A day number as a time (below 1), a date (whole) or both, in the locale's short formats.
UnicodeString DateTimeNumberText(double v) {
  const System::TDateTime dt(v);
  if (v < 1) return System::Sysutils::TimeToStr(dt);
  if (v == std::floor(v)) return System::Sysutils::DateToStr(dt);
  return System::Sysutils::DateTimeToStr(dt);
}

}  // namespace

void CEditLine::SetValue(const Variant& value) {
  // An empty edit reads as Null: Null and Empty write it back empty.
  if (value.IsNull() || value.IsEmpty()) {
    getEdit()->SetText(UnicodeString());
    return;
  }
  if (getEdit()->getValueType() != kEVT_Time) {
    getEdit()->SetText(value.ToUnicodeString());
    return;
  }
  UnicodeString text;
  switch (System::VarType(value) & System::varTypeMask) {
    case System::varSmallint:
    case System::varInteger: text = DateTimeNumberText(double(int(value))); break;
    case System::varInt64: text = DateTimeNumberText(double(int(value.ToIntegerOf(System::varInt64)))); break;
    case System::varDouble: text = DateTimeNumberText(value.ToDouble()); break;
    case System::varOleStr:
    case System::varString:
    case System::varUString:
      text = DateTimeNumberText(System::Sysutils::StrToTime(value.ToUnicodeString()).Val);
      break;
    default: text = value.ToUnicodeString(); break;
  }
  // Dates and date-times are no times to the edit's validator, which would take them back.
  getEdit()->setValueType(kEVT_None);
  try {
    getEdit()->SetText(text);
  } catch (...) {
    getEdit()->setValueType(kEVT_Time);
    throw;
  }
  getEdit()->setValueType(kEVT_Time);
}

Variant CEditLine::GetValue() const {
  const UnicodeString text = getEdit()->Text();
  if (text.IsEmpty()) return Variant::Null();
  switch (getEdit()->getValueType()) {
    case kEVT_Int: return Variant(text.Trim().ToIntDef(0));
    case kEVT_Float:
    case kEVT_Currency: return Variant(ToDoubleDef(text.Trim(), 0.0));
    default: return Variant(text);
  }
}

// ---------------------------------------------------------------------------
CCheckBoxLine::CCheckBoxLine(TComponent* owner, const UnicodeString& caption, bool allowGrayed)
    : AContolLine(CheckBox, 0) {
  auto* box = new TCheckBox(owner);
  CheckBox = box;
  box->SetCaption(caption);
  box->SetAllowGrayed(allowGrayed);
  box->SetVisible(false);
  AsParent(owner)->InsertControl(box);
  if (Vcl::Graphics::TCanvas* canvas = GetCanvas()) box->SetWidth(canvas->TextWidth(caption) + 20);
}

CCheckBoxLine::CCheckBoxLine(TComponent* owner, bool allowGrayed, int maxLength, int width,
                             const UnicodeString& trailingText)
    : AContolLine(CheckBox, 0) {
  auto* box = new TCheckBox(owner);
  CheckBox = box;
  box->SetAllowGrayed(allowGrayed);
  box->SetVisible(false);
  box->SetWidth(12);
  AsParent(owner)->InsertControl(box);
  Edit = new TCTL_Edit(owner);
  InitCtlEdit(owner, Edit, maxLength, width - 16);
  if (!trailingText.IsEmpty()) {
    TrailingLabel = new TLabel(owner);
    TrailingLabel->SetVisible(false);
    TrailingLabel->SetCaption(trailingText);
    AsParent(owner)->InsertControl(TrailingLabel);
  }
}

CCheckBoxLine::~CCheckBoxLine() {
  delete Edit;
  delete TrailingLabel;
}

void CCheckBoxLine::SetComponentNames(int nameNumber, int& counter) {
  AContolLine::SetComponentNames(nameNumber, counter);
  NameComponent(Edit, nameNumber, counter);
  NameComponent(TrailingLabel, nameNumber, counter);
}

int CCheckBoxLine::DoSetLayout(const CLineLayout& layout) {
  Place(CheckBox, layout.LabelX, layout.Top);
  if (Edit) {
    Place(Edit, layout.LabelX + CheckBox->Width() + 6, layout.Top);
    if (TrailingLabel) Place(TrailingLabel, Edit->Left() + Edit->Width() + 6, layout.Top);
  }
  return CheckBox->Height();
}

int CCheckBoxLine::DoGetWidth(int part) { return part == 0 ? 12 : 0; }

int CCheckBoxLine::DoGetCellWidth() { return GetImageHintWidth() + CheckBox->Left() + CheckBox->Width() + cYGap; }

void CCheckBoxLine::SetVisible(bool visible) {
  AContolLine::SetVisible(visible);
  ShowIf(Edit, visible);
  ShowIf(TrailingLabel, visible);
}

void CCheckBoxLine::SetTabOrder(int& counter) {
  if (ExtraCheckBox) ExtraCheckBox->SetTabOrder(++counter);
  if (Edit) Edit->SetTabOrder(++counter);
  getCheckBox()->SetTabOrder(++counter);
  if (ImageHint) ImageHint->SetTabOrder(++counter);
}

void CCheckBoxLine::SetHint(const UnicodeString& text) {
  AContolLine::SetHint(text);
  ShowHintOn(Edit, text);
}

void CCheckBoxLine::SetCaption(const UnicodeString& text) {
  if (Edit)
    Edit->SetText(text);
  else
    CheckBox->SetCaption(text);
}

UnicodeString CCheckBoxLine::GetCaption() const { return Edit ? Edit->Text() : CheckBox->Caption(); }

void CCheckBoxLine::SetValue(const Variant& value) {
  const int v = ToIntDef(value, 0);
  TCheckBox* box = getCheckBox();
  if (box->AllowGrayed())
    box->SetState(v == 0 ? Vcl::Stdctrls::cbUnchecked
                  : v == 1 || v == -1 ? Vcl::Stdctrls::cbChecked
                                      : Vcl::Stdctrls::cbGrayed);
  else
    box->SetChecked(v != 0);
}

Variant CCheckBoxLine::GetValue() const {
  switch (getCheckBox()->State()) {
    case Vcl::Stdctrls::cbChecked: return Variant(1);
    case Vcl::Stdctrls::cbGrayed: return Variant(2);
    default: return Variant(0);
  }
}

// ---------------------------------------------------------------------------
CRadioLine::CRadioLine(TComponent* owner, const UnicodeString& caption) : AContolLine(RadioButton, 0) {
  auto* radio = new TRadioButton(owner);
  RadioButton = radio;
  radio->SetCaption(caption);
  radio->SetVisible(false);
  AsParent(owner)->InsertControl(radio);
  radio->SetChecked(true);
  if (Vcl::Graphics::TCanvas* canvas = GetCanvas()) radio->SetWidth(canvas->TextWidth(caption) + 20);
}

int CRadioLine::DoGetWidth(int part) { return part == 1 ? GetImageHintWidth() + RadioButton->Width() : 0; }

void CRadioLine::SetValue(const Variant& value) { getRadioButton()->SetChecked(value.ToBool()); }

Variant CRadioLine::GetValue() const { return Variant(getRadioButton()->Checked()); }

// ---------------------------------------------------------------------------
CComboBoxLine::CComboBoxLine(TComponent* owner, TComboBoxStyle style, const UnicodeString& caption,
                             const UnicodeString& items, int itemIndex, const UnicodeString& trailingText, int width)
    : AContolLine(ComboBox, width), ItemsText(items), StoredItemIndex(itemIndex) {
  auto* combo = new TComboBox(owner);
  ComboBox = combo;
  CaptionLabel = CreateLabel1(owner, caption);
  InitComboBox(owner, style, width);
  TrailingLabel = CreateLabel2(owner, trailingText);
}

CComboBoxLine::CComboBoxLine(TComponent* owner, TComboBoxStyle style, int captionMaxLength, int captionWidth,
                             const UnicodeString& items, int itemIndex, const UnicodeString& trailingText)
    : AContolLine(ComboBox, 0), ItemsText(items), StoredItemIndex(itemIndex) {
  auto* combo = new TComboBox(owner);
  ComboBox = combo;
  CaptionEdit = new TCTL_Edit(owner);
  InitCtlEdit(owner, CaptionEdit, captionMaxLength, captionWidth);
  InitComboBox(owner, style, 0);
  TrailingLabel = CreateLabel2(owner, trailingText);
}

CComboBoxLine::~CComboBoxLine() {
  delete CaptionEdit;
  delete CaptionLabel;
  delete TrailingLabel;
}

void CComboBoxLine::InitComboBox(TComponent* owner, TComboBoxStyle style, int width) {
  TComboBox* combo = getComboBox();
  combo->SetStyle(style);
  combo->SetVisible(false);
  combo->SetWidth(width != 0 ? width : 180);
  AsParent(owner)->InsertControl(combo);
}

void CComboBoxLine::FillComboBox() {
  TComboBox* combo = getComboBox();
  if (combo->Items()->Count() > 0) return;
  combo->Items()->SetCommaText(LinesToCommaText(ItemsText));
  combo->SetItemIndex(StoredItemIndex);
  if (Width != 0) {
    combo->SetWidth(Width);
  } else {
    // Measured on the form canvas; without a form in the combo box's own font.
    Vcl::Graphics::TCanvas own;
    Vcl::Graphics::TCanvas* canvas = GetCanvas();
    if (!canvas) {
      own.SetFont(combo->Font());
      canvas = &own;
    }
    int widest = 0;
    for (int i = 0; i < combo->Items()->Count(); ++i)
      widest = std::max(widest, canvas->TextWidth(combo->Items()->Strings(i)));
    combo->SetWidth(widest + 30);
  }
  if (TrailingLabel && TrailingGap != -1) TrailingLabel->SetLeft(combo->Left() + combo->Width() + TrailingGap);
}

void CComboBoxLine::SetComponentNames(int nameNumber, int& counter) {
  AContolLine::SetComponentNames(nameNumber, counter);
  NameComponent(CaptionEdit, nameNumber, counter);
  NameComponent(CaptionLabel, nameNumber, counter);
  NameComponent(TrailingLabel, nameNumber, counter);
}

int CComboBoxLine::DoSetLayout(const CLineLayout& layout) {
  PlaceCaptionParts(CaptionEdit, CaptionLabel, TrailingLabel, layout);
  const int h = AContolLine::DoSetLayout(layout);
  if (TrailingLabel && layout.ExtraX == -1) {
    TrailingGap = layout.ControlGap;
    TrailingLabel->SetLeft(GetImageHintWidth() + ComboBox->Left() + ComboBox->Width() + TrailingGap);
  } else {
    TrailingGap = -1;
  }
  return h;
}

int CComboBoxLine::DoGetWidth(int part) {
  switch (part) {
    case 0: return CaptionEdit ? CaptionEdit->Width() : WidthOf(CaptionLabel);
    case 1: FillComboBox(); return GetImageHintWidth() + ComboBox->Width();
    case 2: return WidthOf(TrailingLabel);
    default: return 0;
  }
}

int CComboBoxLine::DoGetCellWidth() {
  FillComboBox();
  const TControl* c = TrailingLabel ? static_cast<TControl*>(TrailingLabel) : ComboBox;
  return GetImageHintWidth() + c->Left() + c->Width() + cYGap;
}

void CComboBoxLine::SetVisible(bool visible) {
  FillComboBox();
  AContolLine::SetVisible(visible);
  ShowCaptionParts(CaptionEdit, CaptionLabel, TrailingLabel, visible);
}

void CComboBoxLine::SetTabOrder(int& counter) {
  if (ExtraCheckBox) ExtraCheckBox->SetTabOrder(++counter);
  if (CaptionEdit) CaptionEdit->SetTabOrder(++counter);
  getComboBox()->SetTabOrder(++counter);
  if (ImageHint) ImageHint->SetTabOrder(++counter);
}

void CComboBoxLine::SetHint(const UnicodeString& text) {
  AContolLine::SetHint(text);
  ShowHintOn(CaptionEdit, text);
  ShowHintOn(CaptionLabel, text);
  ShowHintOn(TrailingLabel, text);
}

void CComboBoxLine::SetCaption(const UnicodeString& text) { SetCaptionOf(CaptionEdit, CaptionLabel, text); }

UnicodeString CComboBoxLine::GetCaption() const { return CaptionOf(CaptionEdit, CaptionLabel); }

void CComboBoxLine::SetValue(const Variant& value) {
  StoredItemIndex = int(value);
  getComboBox()->SetItemIndex(StoredItemIndex);
}

Variant CComboBoxLine::GetValue() const { return Variant(getComboBox()->ItemIndex()); }

void CComboBoxLine::SetText(const UnicodeString& text) {
  // Filled first: an added item would otherwise stop the items from coming in.
  FillComboBox();
  TComboBox* combo = getComboBox();
  if (combo->Items()->IndexOf(text) < 0) combo->Items()->Add(text);
  combo->SetText(text);
}

UnicodeString CComboBoxLine::GetText() const { return getComboBox()->Text(); }

}  // namespace BTL
