/*
 * Builds form lines whose control is bound to one dataset field and hands them to a manager that
 * arranges them. Each Add call goes through AddFieldLine, which gets an owner, has the line made
 * on it and passes the line to AddLine. A line's constructor looks the field up before it makes a
 * control, so an unknown name raises with little to undo. The edit or check box belongs to the
 * owner component, while the labels are deleted by the line. The edit lines read and write values
 * through the field, the check box line through the state of its control.
 */
#include "db/controls/Db_controllines.h"

#include <algorithm>

namespace DB {

using Data::Db::TDataSource;
using Data::Db::TField;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;
using Vcl::Dbctrls::TDBCheckBox;
using Vcl::Dbctrls::TDBEdit;

namespace {

// An unchecked cast: the owner given to a line must be a TWinControl, as the one from AddFieldLine
// is.
TWinControl* AsParent(TComponent* owner) { return static_cast<TWinControl*>(owner); }

// The field of that name in the source's dataset; the dataset raises for an unknown name.
TField* FieldOf(TDataSource* source, const UnicodeString& fieldName) {
  // Checked here so that a source without a dataset gives an error naming the field instead of a
  // null access.
  if (!source || !source->DataSet())
    throw Data::Db::EDatabaseError(u"Field '" + fieldName + u"' has no dataset to be looked up in");
  return source->DataSet()->FieldByName(fieldName);
}

// The field the control shows, else the one its source's dataset has by that name.
TField* BoundField(TField* shown, TDataSource* source, const UnicodeString& fieldName) {
  return shown ? shown : FieldOf(source, fieldName);
}

// Classes derived from TIntegerField count too; a null field gives false.
bool IsIntegerField(const TField* field) { return dynamic_cast<const Data::Db::TIntegerField*>(field) != nullptr; }

// The field's size (20 for 0) in widths of "W" on the canvas.
int SizeInW(const TField* field, Vcl::Graphics::TCanvas* canvas) {
  // With a "W" 11 wide, size 0 counts as 20 and gives 220, size 5 gives 55. The canvas must not be
  // null; both callers test it first.
  const int size = field->Size() == 0 ? 20 : field->Size();
  return size * canvas->TextWidth(u"W");
}

// Moves the control and keeps its size. Null is accepted because a line may have no label.
void Place(TControl* c, int left, int top) {
  if (c) c->SetBounds(left, top, c->Width(), c->Height());
}

void ShowIf(TControl* c, bool visible) {
  if (c) c->SetVisible(visible);
}

int WidthOf(const TControl* c) { return c ? c->Width() : 0; }

// The counter is raised before use and shared by all parts of a line: number 3 with the counter at
// 0 gives "comp_3_1", then "comp_3_2".
UnicodeString LineName(int nameNumber, int& counter) {
  const int n = ++counter;
  return u"comp_" + UnicodeString(nameNumber) + u"_" + UnicodeString(n);
}

// Names a label or check box; a text that became the name is cleared.
void NameControl(TComponent* component, int nameNumber, int& counter) {
  // A missing part uses up no number. A VCL control whose text equals its old name, both empty at
  // first, takes the new name as its text, which would show on the form; hence the clearing below.
  if (!component) return;
  component->SetName(LineName(nameNumber, counter));
  if (auto* control = dynamic_cast<TControl*>(component); control && control->GetText() == control->Name())
    control->SetText(UnicodeString());
}

// Names a data-aware edit. Its text is the field's: it is cleared only when naming put the
// name there (and, with onlyFromEmpty, only when it was empty before).
void NameDataEdit(TControl* edit, bool onlyFromEmpty, int nameNumber, int& counter) {
  if (!edit) return;
  const UnicodeString before = edit->GetText();
  edit->SetName(LineName(nameNumber, counter));
  const UnicodeString after = edit->GetText();
  // An unchanged text is kept even if it equals the new name, since it then came from the field.
  // With onlyFromEmpty, a text that was not empty before stays as naming left it.
  if (after != before && after == edit->Name() && (!onlyFromEmpty || before.IsEmpty()))
    edit->SetText(UnicodeString());
}

// The extra check box, the edit and the image hint, as the base names them.
void NameBaseParts(TControl* extraCheckBox, TControl* edit, bool onlyFromEmpty, TWinControl* imageHint,
                   int nameNumber, int& counter) {
  // This order fixes the numbers: check box, edit and hint take 1, 2 and 3 and the caller's labels
  // follow. Without check box and hint the edit gets 1 and the caption 2.
  NameControl(extraCheckBox, nameNumber, counter);
  NameDataEdit(edit, onlyFromEmpty, nameNumber, counter);
  if (imageHint) {
    NameControl(imageHint, nameNumber, counter);
    imageHint->SetHint(imageHint->Name());
  }
}

// A library label showing the caption with a colon, its markup painted.
TCTL_Label* MakeCaptionLabel(TComponent* owner, const UnicodeString& caption) {
  auto* label = new TCTL_Label(owner);
  // Strings count from 1, so this looks at the last character and the caption must not be empty.
  // "Name" becomes "Name:", while "Name:" stays.
  label->SetCaption(caption[caption.Length()] == u':' ? caption : caption + u":");
  label->SetTextHasAttributes(true);
  AsParent(owner)->InsertControl(label);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------
CEditFieldLine::CEditFieldLine(TComponent* owner, const UnicodeString& caption, int width, TDataSource* source,
                               const UnicodeString& fieldName)
    : AContolLine(Edit, width) {
  TField* field = FieldOf(source, fieldName);
  auto* edit = new TDBEdit(owner);
  Edit = edit;
  try {
    // Set before the edit is bound, so that it can't replace the text the field brings.
    edit->SetText(u"0");
    edit->SetParent(AsParent(owner));
    edit->SetDataField(fieldName);
    edit->SetDataSource(source);
    // The integer test comes before the display width, so an integer field with display width 50
    // gets 40 here but 50 in CDBEditLine. Without a canvas the edit keeps the width it was created
    // with.
    if (Width != 0)
      edit->SetWidth(Width);
    else if (IsIntegerField(field))
      edit->SetWidth(40);
    else if (field->DisplayWidth() <= 30) {
      if (Vcl::Graphics::TCanvas* canvas = GetCanvas()) edit->SetWidth(SizeInW(field, canvas));
    } else
      edit->SetWidth(field->DisplayWidth());
    if (!caption.IsEmpty()) CaptionLabel = MakeCaptionLabel(owner, caption);
  } catch (...) {
    // The destructor of this class does not run when its constructor throws, so the edit has to be
    // freed here.
    delete Edit;
    Edit = nullptr;
    throw;
  }
}

// Frees just the label; the edit was created with an owner component, which frees it.
CEditFieldLine::~CEditFieldLine() {
  delete CaptionLabel;
  CaptionLabel = nullptr;
}

void CEditFieldLine::SetComponentNames(int nameNumber, int& counter) {
  NameBaseParts(ExtraCheckBox, Edit, true, ImageHint, nameNumber, counter);
  NameControl(CaptionLabel, nameNumber, counter);
}

// The label sits 2 below the top of the line: Top 10 puts it at 12. The base handles the rest and
// supplies the result.
int CEditFieldLine::DoSetLayout(const BTL::CLineLayout& layout) {
  Place(CaptionLabel, layout.LabelX, layout.Top + 2);
  return AContolLine::DoSetLayout(layout);
}

// Part 0 is the caption, 0 wide without a label; part 1 is the edit together with its image hint.
int CEditFieldLine::DoGetWidth(int part) {
  switch (part) {
    case 0: return WidthOf(CaptionLabel);
    case 1: return GetImageHintWidth() + Edit->Width();
    default: return 0;
  }
}

// The value passes through VarToStr, so null is written as an empty text. The CDBEditLine
// counterpart hands the variant over unconverted.
void CEditFieldLine::SetValue(const Variant& value) {
  BoundField(getEdit()->Field(), getEdit()->DataSource(), getEdit()->DataField())->SetAsString(System::VarToStr(value));
}

Variant CEditFieldLine::GetValue() const {
  return Variant(BoundField(getEdit()->Field(), getEdit()->DataSource(), getEdit()->DataField())->AsString());
}

// ---------------------------------------------------------------------------
CCheckBoxFieldLine::CCheckBoxFieldLine(TComponent* owner, const UnicodeString& caption, TDataSource* source,
                                       const UnicodeString& fieldName)
    : AContolLine(CheckBox, 0) {
  // Called for its error alone: an unknown field name raises before the check box exists.
  FieldOf(source, fieldName);
  auto* box = new TDBCheckBox(owner);
  CheckBox = box;
  try {
    box->SetParent(AsParent(owner));
    box->SetCaption(caption);
    box->SetDataField(fieldName);
    box->SetDataSource(source);
    box->SetValueChecked(u"1");
    box->SetValueUnchecked(u"0");
    // The extra 20 leaves room for the box beside its text: a caption 60 wide gives 80.
    if (Vcl::Graphics::TCanvas* canvas = GetCanvas()) box->SetWidth(canvas->TextWidth(caption) + 20);
  } catch (...) {
    delete CheckBox;
    CheckBox = nullptr;
    throw;
  }
}

CCheckBoxFieldLine::~CCheckBoxFieldLine() = default;

void CCheckBoxFieldLine::SetComponentNames(int nameNumber, int& counter) {
  AContolLine::SetComponentNames(nameNumber, counter);
}

int CCheckBoxFieldLine::DoSetLayout(const BTL::CLineLayout& layout) { return AContolLine::DoSetLayout(layout); }

// Reports no width for any part; the room the check box needs is given by DoGetCellWidth.
int CCheckBoxFieldLine::DoGetWidth(int) { return 0; }

int CCheckBoxFieldLine::DoGetCellWidth() {
  // Includes the check box's Left, so the result depends on where the layout has put it.
  return GetImageHintWidth() + CheckBox->Left() + CheckBox->Width() + cYGap;
}

void CCheckBoxFieldLine::SetValue(const Variant& value) {
  TDBCheckBox* box = getCheckBox();
  if (!box->AllowGrayed()) {
    box->SetChecked(value.ToBool());
    return;
  }
  // Null and empty values keep -1 and end up grayed, as does the 2 that GetValue returns for
  // grayed, so a value read can be set again.
  int v = -1;
  if (!value.IsNull() && !value.IsEmpty()) v = int(value);
  box->SetState(v == 0 ? Vcl::Stdctrls::cbUnchecked : v == 1 ? Vcl::Stdctrls::cbChecked : Vcl::Stdctrls::cbGrayed);
}

Variant CCheckBoxFieldLine::GetValue() const {
  switch (getCheckBox()->State()) {
    case Vcl::Stdctrls::cbChecked: return Variant(1);
    case Vcl::Stdctrls::cbGrayed: return Variant(2);
    default: return Variant(0);
  }
}

// ---------------------------------------------------------------------------
CDBEditLine::CDBEditLine(TComponent* owner, const UnicodeString& caption, int width, const UnicodeString& secondText,
                         TDataSource* source, const UnicodeString& fieldName)
    : AContolLine(Edit, width) {
  TField* field = FieldOf(source, fieldName);
  auto* edit = new CTL_DBEdit(owner);
  Edit = edit;
  try {
    // Hidden before it gets a parent, so it does not appear while it is being set up; this
    // constructor does not show it again.
    edit->SetVisible(false);
    edit->SetParent(AsParent(owner));
    // The display width is tested first: above 30 it is used as it stands, even for an integer
    // field. An integer field with display width 10 gets 40.
    if (Width != 0)
      edit->SetWidth(Width);
    else if (field->DisplayWidth() > 30)
      edit->SetWidth(field->DisplayWidth());
    else if (IsIntegerField(field))
      edit->SetWidth(40);
    else if (Vcl::Graphics::TCanvas* canvas = GetCanvas())
      edit->SetWidth(SizeInW(field, canvas));
    edit->SetDataSource(source);
    edit->SetDataField(fieldName);
    CaptionLabel = CreateLabel1(owner, caption);
    SecondLabel = CreateLabel2(owner, secondText);
  } catch (...) {
    // CreateLabel2 can fail after the caption label was made, so that label is freed too.
    // SecondLabel is assigned last and is still null here.
    delete CaptionLabel;
    CaptionLabel = nullptr;
    delete Edit;
    Edit = nullptr;
    throw;
  }
}

CDBEditLine::~CDBEditLine() {
  delete CaptionLabel;
  CaptionLabel = nullptr;
  delete SecondLabel;
  SecondLabel = nullptr;
}

void CDBEditLine::SetComponentNames(int nameNumber, int& counter) {
  // Passing false clears the edit whenever naming replaced its text, even if it held something
  // before.
  NameBaseParts(ExtraCheckBox, Edit, false, ImageHint, nameNumber, counter);
  NameControl(CaptionLabel, nameNumber, counter);
  NameControl(SecondLabel, nameNumber, counter);
}

int CDBEditLine::DoSetLayout(const BTL::CLineLayout& layout) {
  Place(CaptionLabel, layout.LabelX, layout.Top + 2);
  // An ExtraX other than -1 is a fixed left position for the second label, which lines it up
  // across lines.
  if (SecondLabel) {
    SecondLabel->SetTop(layout.Top + 2);
    if (layout.ExtraX != -1) SecondLabel->SetLeft(layout.ExtraX);
  }
  const int h = AContolLine::DoSetLayout(layout);
  // Without that position the label follows the edit, so this has to wait until the base has
  // placed it: hint 16, left 100, width 50 and gap 4 put the label at 170.
  if (SecondLabel && layout.ExtraX == -1)
    SecondLabel->SetLeft(GetImageHintWidth() + Edit->Left() + Edit->Width() + layout.ControlGap);
  return h;
}

int CDBEditLine::DoGetWidth(int part) {
  switch (part) {
    case 0: return WidthOf(CaptionLabel);
    case 1: return GetImageHintWidth() + Edit->Width();
    case 2: return WidthOf(SecondLabel);
    default: return 0;
  }
}

int CDBEditLine::DoGetCellWidth() {
  // Measures to the right end of the last control, the second label if there is one. Its Left is
  // set in DoSetLayout, so the layout has to come first.
  const TControl* c = SecondLabel ? static_cast<TControl*>(SecondLabel) : Edit;
  return c->Left() + c->Width() + cYGap;
}

void CDBEditLine::SetReadOnly(bool readOnly) { AContolLine::SetReadOnly(readOnly); }

void CDBEditLine::SetVisible(bool visible) {
  AContolLine::SetVisible(visible);
  ShowIf(CaptionLabel, visible);
  ShowIf(SecondLabel, visible);
}

// Replaces the base's numbering. With the counter at 4, no extra check box and an image hint, the
// edit gets 5 and the hint 6; the counter stays at 6 for the next line.
void CDBEditLine::SetTabOrder(int& counter) {
  if (ExtraCheckBox) ExtraCheckBox->SetTabOrder(++counter);
  getEdit()->SetTabOrder(++counter);
  if (ImageHint) ImageHint->SetTabOrder(++counter);
}

void CDBEditLine::SetHint(const UnicodeString& text) {
  AContolLine::SetHint(text);
  ShowHintOn(CaptionLabel, text);
}

// Takes the text as it is, adding no colon; without a caption label the call does nothing.
void CDBEditLine::SetCaption(const UnicodeString& text) {
  if (CaptionLabel) CaptionLabel->SetCaption(text);
}

UnicodeString CDBEditLine::GetCaption() const { return CaptionLabel ? CaptionLabel->Caption() : UnicodeString(); }

void CDBEditLine::SetValue(const Variant& value) {
  BoundField(getEdit()->Field(), getEdit()->DataSource(), getEdit()->DataField())->SetValue(value);
}

Variant CDBEditLine::GetValue() const {
  return BoundField(getEdit()->Field(), getEdit()->DataSource(), getEdit()->DataField())->Value();
}

// ---------------------------------------------------------------------------
CControlLineManager::CControlLineManager(TComponent* owner) : BTL::CControlLineManager(owner) {}

CControlLineManager::CControlLineManager(TComponent* owner, int columns, int rows)
    : BTL::CControlLineManager(owner, columns, rows) {}

// Remembers CurrentOwner before GetOwner, which can move it on to a new cell. The template is
// defined here because the Add methods below are its callers.
template <class MakeLine>
TControl* CControlLineManager::AddFieldLine(MakeLine make) {
  TWinControl* previous = CurrentOwner;
  TWinControl* owner = GetOwner();
  AContolLine* line;
  try {
    line = make(owner);
  } catch (...) {
    // The next line takes the cell the failed one was given.
    if (GridPanel) {
      // Just with a GridPanel is the owner a panel made for this line; otherwise it is shared and
      // must survive. Deleting the panel also frees the components it owns.
      delete owner;
      CurrentOwner = previous;
    }
    throw;
  }
  return AddLine(line);
}

TDBEdit* CControlLineManager::AddDBEdit(const UnicodeString& caption, const UnicodeString& fieldName,
                                        TDataSource* source) {
  // Width 0 lets the line derive the width from the field. The cast relies on AddLine returning
  // the line's TDBEdit.
  return static_cast<TDBEdit*>(
      AddFieldLine([&](TWinControl* owner) { return new CEditFieldLine(owner, caption, 0, source, fieldName); }));
}

TDBCheckBox* CControlLineManager::AddDBCheckBox(const UnicodeString& caption, const UnicodeString& fieldName,
                                                TDataSource* source) {
  return static_cast<TDBCheckBox*>(
      AddFieldLine([&](TWinControl* owner) { return new CCheckBoxFieldLine(owner, caption, source, fieldName); }));
}

CTL_DBEdit* CControlLineManager::AddDBEdit(const UnicodeString& caption, const UnicodeString& fieldName,
                                           TDataSource* source, const UnicodeString& secondText) {
  // The fourth argument picks this overload, so even an empty second text gives a CTL_DBEdit and
  // not a TDBEdit.
  return static_cast<CTL_DBEdit*>(AddFieldLine(
      [&](TWinControl* owner) { return new CDBEditLine(owner, caption, 0, secondText, source, fieldName); }));
}

}  // namespace DB
