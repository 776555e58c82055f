/*
 * Gives the lines of the control line manager their common behaviour: naming, layout, tab order,
 * extra check box, edit sizing and labels. The main control belongs to the line class and is
 * reached through a reference to that class's member, so the code here sees it as soon as it is
 * assigned. SetLayout drives the placing: it sets the check box, lets the virtual DoSetLayout
 * place the rest, hangs the image hint behind the main control and moves the layout on. Text
 * passes through the line class's SetValue and GetValue.
 */
#include "ui/controls/Btl_controllinebase.h"

#include <algorithm>

namespace BTL {

using Vcl::Controls::TControl;
using Vcl::Stdctrls::TCheckBox;
using Vcl::Stdctrls::TCustomEdit;

const int CControlLineManager::AContolLine::cYGap = 4;

// Only binds the reference without reading it, so the line class may create its control later.
CControlLineManager::AContolLine::AContolLine(TControl*& control, int width) : ControlRef(control), Width(width) {}

CControlLineManager::AContolLine::~AContolLine() {
  delete ExtraCheckBox;
  ExtraCheckBox = nullptr;
  delete ControlRef;
  ControlRef = nullptr;
  delete ImageHint;
  ImageHint = nullptr;
}

// With nameNumber 3 and counter 0 the component becomes "comp_3_1" and the counter 1. A null
// component uses up no number.
void CControlLineManager::AContolLine::NameComponent(TComponent* component, int nameNumber, int& counter) {
  if (!component) return;
  // The number is used up also when the rename fails, so the next names stay free.
  const int n = ++counter;
  component->SetName(u"comp_" + UnicodeString(nameNumber) + u"_" + UnicodeString(n));
  // Naming copies the name into an empty caption or text.
  if (auto* control = dynamic_cast<TControl*>(component); control && control->GetText() == control->Name())
    control->SetText(UnicodeString());
}

void CControlLineManager::AContolLine::SetComponentNames(int nameNumber, int& counter) {
  NameComponent(ExtraCheckBox, nameNumber, counter);
  NameComponent(ControlRef, nameNumber, counter);
  // The hint text is taken from the name, so it has to be set after the renaming.
  if (ImageHint) {
    NameComponent(ImageHint, nameNumber, counter);
    ImageHint->SetHint(ImageHint->Name());
  }
}

int CControlLineManager::AContolLine::DoSetLayout(const CLineLayout& layout) {
  TControl* c = ControlRef;
  c->SetBounds(layout.ControlX, layout.Top, c->Width(), c->Height());
  // The line is as high as its taller part: a control of 21 and an image hint of 24, counted as
  // 26, give 26.
  return std::max(c->Height(), GetImageHintHeight());
}

// Reads the control's Left, so the result is right only after the line has been laid out. Left 80,
// width 100, an image hint of 16 and a part 2 of 30 give 18 + 80 + 100 + 4 + 34 = 236.
int CControlLineManager::AContolLine::DoGetCellWidth() {
  int w2 = DoGetWidth(2);
  if (w2 != 0) w2 += cYGap;
  TControl* c = ControlRef;
  return GetImageHintWidth() + c->Left() + c->Width() + cYGap + w2;
}

// The image hint is left as it is, so it stays enabled on a read-only line.
void CControlLineManager::AContolLine::SetReadOnly(bool readOnly) {
  if (ExtraCheckBox) ExtraCheckBox->SetEnabled(!readOnly);
  if (ControlRef) ControlRef->SetEnabled(!readOnly);
}

void CControlLineManager::AContolLine::SetVisible(bool visible) {
  if (ExtraCheckBox) ExtraCheckBox->SetVisible(visible);
  if (ControlRef) ControlRef->SetVisible(visible);
  if (ImageHint) ImageHint->SetVisible(visible);
}

void CControlLineManager::AContolLine::SetTabOrder(int& counter) {
  if (ExtraCheckBox) ExtraCheckBox->SetTabOrder(counter++);
  // Only windowed controls have a tab order; another kind of main control takes no number. From 5,
  // a line with all three parts uses 5, 6 and 7 and leaves 8.
  if (auto* w = dynamic_cast<TWinControl*>(ControlRef)) w->SetTabOrder(counter++);
  if (ImageHint) ImageHint->SetTabOrder(counter++);
}

void CControlLineManager::AContolLine::SetHint(const UnicodeString& text) {
  ControlRef->SetHint(text);
  ControlRef->SetShowHint(!text.IsEmpty());
}

void CControlLineManager::AContolLine::ShowHintOn(TControl* control, const UnicodeString& text) {
  if (!control) return;
  control->SetHint(text);
  control->SetShowHint(true);
}

void CControlLineManager::AContolLine::SetText(const UnicodeString& text) { SetValue(Variant(text)); }

UnicodeString CControlLineManager::AContolLine::GetText() const {
  Variant v = GetValue();
  if (v.IsNull() || v.IsEmpty()) return UnicodeString();
  return v.ToUnicodeString();
}

// The owner must also be a TWinControl, as the cast is unchecked. It owns the box too, so the line
// has to be destroyed before it; otherwise ExtraCheckBox would point to a deleted control. Call
// this once per line, since a second call replaces the pointer.
void CControlLineManager::AContolLine::MakeExtraCheckBox(TComponent* owner, bool allowGrayed) {
  auto* box = new TCheckBox(owner);
  ExtraCheckBox = box;
  box->SetAllowGrayed(allowGrayed);
  box->SetVisible(false);
  box->SetWidth(12);
  static_cast<TWinControl*>(owner)->InsertControl(box);
}

void CControlLineManager::AContolLine::SetExtraCheckBoxValue(const Variant& value) {
  if (!ExtraCheckBox) return;
  if (ExtraCheckBox->AllowGrayed()) {
    // Values are not kept as given: -1 reads back as 1, and 5 reads back as 2.
    const int v = int(value);
    ExtraCheckBox->SetState(v == 0                ? Vcl::Stdctrls::cbUnchecked
                            : v == 1 || v == -1 ? Vcl::Stdctrls::cbChecked
                                                : Vcl::Stdctrls::cbGrayed);
  } else {
    ExtraCheckBox->SetChecked(value.ToBool());
  }
}

Variant CControlLineManager::AContolLine::GetExtraCheckBoxValue() const {
  if (!ExtraCheckBox) return Variant::Null();
  switch (ExtraCheckBox->State()) {
    case Vcl::Stdctrls::cbChecked: return Variant(1);
    case Vcl::Stdctrls::cbGrayed: return Variant(2);
    default: return Variant(0);
  }
}

void CControlLineManager::AContolLine::SetLayout(CLineLayout& layout) {
  const int labelX = layout.LabelX;
  if (ExtraCheckBox) {
    ExtraCheckBox->SetBounds(layout.LabelX, layout.Top, ExtraCheckBox->Width(), ExtraCheckBox->Height());
    // DoSetLayout sees the shifted column, so a caption placed at LabelX clears the box: 10 with a
    // box of 12 becomes 24. The old value is put back at the end, or each further line would creep
    // to the right.
    layout.LabelX += ExtraCheckBox->Width() + 2;
  }
  // Must run before the image hint is placed, which takes its position from the main control's new
  // bounds.
  const int h = DoSetLayout(layout);
  if (ImageHint) {
    TControl* c = ControlRef;
    ImageHint->SetBounds(c->Left() + c->Width() + 1, layout.Top, ImageHint->Width(), ImageHint->Height());
  }
  // Top 40, line height 21 and YGap 4 put the next line at 65.
  layout.Top += h + layout.YGap;
  layout.LabelX = labelX;
}

void CControlLineManager::AContolLine::SetLayout(CGridLayout& layout) {
  // Top is set anew from the cell each time, so the advance made by the line layout does not carry
  // over into the next cell.
  layout.Line.Top = layout.CellTop;
  SetLayout(layout.Line);
}

int CControlLineManager::AContolLine::GetImageHintWidth() const { return ImageHint ? ImageHint->Width() + 2 : 0; }

int CControlLineManager::AContolLine::GetImageHintHeight() const { return ImageHint ? ImageHint->Height() + 2 : 0; }

// The box stands in front of the label, so only part 0 grows, by the same 2 pixels that SetLayout
// leaves: a label of 60 and a box of 12 give 74.
int CControlLineManager::AContolLine::GetWidth(int part) {
  const int w = DoGetWidth(part);
  if (part == 0 && ExtraCheckBox) return ExtraCheckBox->Width() + w + 2;
  return w;
}

namespace {
// Follows owners, not parents, and starts with the component itself.
Vcl::Graphics::TCanvas* FormCanvasOf(const TComponent* component) {
  for (const TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<const Vcl::Forms::TCustomForm*>(c)) return form->Canvas();
  return nullptr;
}
}  // namespace

Vcl::Graphics::TCanvas* CControlLineManager::AContolLine::GetCanvas() const { return FormCanvasOf(ControlRef); }

void CControlLineManager::AContolLine::SetEditMaxLength(TCustomEdit* edit, int maxLength, int width) {
  const int n = std::max(0, maxLength);
  edit->SetMaxLength(n);
  if (width != 0) {
    edit->SetWidth(width);
    return;
  }
  // The edit's own form: a caption edit is sized before the main control exists.
  Vcl::Graphics::TCanvas* canvas = ControlRef ? GetCanvas() : FormCanvasOf(edit);
  if (!canvas) return;
  // The canvas must carry the edit's font before measuring. It keeps that font afterwards, so
  // later drawing on the form has to set its own.
  canvas->SetFont(edit->Font());
  const int zero = canvas->TextWidth(u"0");
  const int overhang = 0;  // scalable faces have no overhang
  // With a digit 7 pixels wide, length 10 gives 78, length 2 gives 22 and is raised to 25, and
  // length 500 counts as 100 and gives 708.
  edit->SetWidth(std::max(25, std::min(n, 100) * (zero - overhang) + overhang + 8));
}

void CControlLineManager::AContolLine::InitCtlEdit(TComponent* owner, TCustomEdit* edit, int maxLength, int width) {
  // Inserted before it is measured, because an edit that follows its parent's font gets that font
  // only once it has a parent.
  static_cast<TWinControl*>(owner)->InsertControl(edit);
  const int n = std::max(0, maxLength);
  edit->SetMaxLength(n);
  edit->SetVisible(false);
  if (n != 0 || width != 0)
    SetEditMaxLength(edit, n, width);
  else
    edit->SetWidth(100);
}

TCTL_Label* CControlLineManager::AContolLine::CreateLabel1(TComponent* owner, const UnicodeString& caption) {
  TCTL_Label* label = DoCreateLabel(owner, caption);
  // The label is null for an empty caption, and testing it first keeps the index of the last
  // character from being 0. "Name" becomes "Name:", while "Name:" stays.
  if (label && caption[caption.Length()] != u':') label->SetCaption(caption + u":");
  return label;
}

TCTL_Label* CControlLineManager::AContolLine::CreateLabel2(TComponent* owner, const UnicodeString& text) {
  return DoCreateLabel(owner, text);
}

TCTL_Label* CControlLineManager::AContolLine::DoCreateLabel(TComponent* owner, const UnicodeString& text) {
  if (text.IsEmpty()) return nullptr;
  auto* label = new TCTL_Label(owner);
  // Labels start hidden, and SetVisible of this class does not reach them, so a line class has to
  // keep the pointer and show them itself.
  label->SetVisible(false);
  label->SetCaption(text);
  label->SetTextHasAttributes(true);
  static_cast<TWinControl*>(owner)->InsertControl(label);
  return label;
}

}  // namespace BTL
