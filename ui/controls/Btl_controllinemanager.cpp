/*
 * Keeps an ordered list of owned lines and turns it into a placed block of controls. An Add method
 * asks GetOwner for the control to build on, constructs the line there and appends it through
 * AddLine. CalcLayout then names the components, sets the tab order, measures the widest parts,
 * places the lines and shows them, column by column when a grid panel exists. The values of the
 * lines travel as one list in which all radio lines share a single entry. The stored Layout is
 * only a template: computed columns go into a copy.
 */
#include "ui/controls/Btl_controllinemanager.h"

#include <algorithm>
#include <climits>

#include "base/Btl_str_variantutilities.h"
#include "platform/vcl/Vcl_application.h"
#include "ui/controls/Btl_controllinebase.h"
#include "ui/controls/Btl_controllines.h"

namespace BTL {

using Vcl::Controls::TControl;
using Vcl::Extctrls::TGridPanel;
using Vcl::Extctrls::TPanel;

namespace {

// Sizes the grid panel at construction and fixes each row during layout, so both places must use
// the same value: two rows give a panel of 2 * 31 + 4 = 66.
constexpr int kGridRowHeight = 31;

// Closes a collection's update bracket on every exit.
class CCollectionUpdate {
 public:
  // The pointer is used unchecked here and again in the destructor, so it must not be null and the
  // collection must outlive the bracket.
  explicit CCollectionUpdate(System::Classes::TCollection* c) : c_(c) { c_->BeginUpdate(); }
  ~CCollectionUpdate() { c_->EndUpdate(); }
  CCollectionUpdate(const CCollectionUpdate&) = delete;
  CCollectionUpdate& operator=(const CCollectionUpdate&) = delete;

 private:
  System::Classes::TCollection* c_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The lines.
CControlLineManager::CContolLines::~CContolLines() { Clear(); }

void CControlLineManager::CContolLines::Clear() {
  std::vector<AContolLine*> lines;
  // The list is emptied before the first delete, so code that runs while a line is being destroyed
  // finds no half-deleted entries.
  lines.swap(lines_);
  for (AContolLine* line : lines) delete line;
}

void CControlLineManager::CContolLines::SetComponentNames(int nameNumber) {
  // Only the first line decides: once its control has a name, lines added later stay unnamed until
  // Clear has emptied the list.
  if (lines_.empty() || !lines_.front()->getControl()->Name().IsEmpty()) return;
  int counter = 0;
  for (AContolLine* line : lines_) {
    try {
      // The line advances the counter, so numbering runs on: if the first line takes 1 and 2, the
      // next starts at 3.
      line->SetComponentNames(nameNumber, counter);
    } catch (System::Sysutils::Exception& e) {
      Application->ShowException(&e);
    }
  }
}

void CControlLineManager::CContolLines::MaxWidths(int& label, int& control) const { MaxWidthsCol(0, 1, label, control); }

void CControlLineManager::CContolLines::MaxWidthsCol(int first, int step, int& label, int& control) const {
  // A step of 0 or less counts as 1; otherwise the loop would not end.
  for (int i = first; i < size(); i += std::max(1, step)) {
    label = std::max(label, lines_[size_t(i)]->GetWidth(0));
    control = std::max(control, lines_[size_t(i)]->GetWidth(1));
  }
}

// CalcGridLayout calls this after it has placed the column's lines, and leaves cell at 0 when the
// column has none.
void CControlLineManager::CContolLines::MaxCellWidth(int first, int step, int& cell) {
  for (int i = first; i < size(); i += std::max(1, step)) cell = std::max(cell, lines_[size_t(i)]->GetCellWidth());
}

int CControlLineManager::CContolLines::GetHeight() const {
  int top = INT_MAX, bottom = INT_MIN;
  for (AContolLine* line : lines_) {
    const TControl* c = line->getControl();
    top = std::min(top, c->Top());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  // Without lines, top and bottom still hold their extreme start values, and subtracting them
  // would overflow.
  return lines_.empty() ? 0 : bottom - top;
}

void CControlLineManager::CContolLines::SetReadOnly(bool readOnly) {
  for (AContolLine* line : lines_) line->SetReadOnly(readOnly);
}

void CControlLineManager::CContolLines::SetVisible(bool visible) {
  for (AContolLine* line : lines_) line->SetVisible(visible);
}

void CControlLineManager::CContolLines::SetTabOrder() {
  int counter = 0;
  // The lines advance the shared counter, which lets one line take several places, for instance
  // for an extra check box and its edit.
  for (AContolLine* line : lines_) line->SetTabOrder(counter);
}

void CControlLineManager::CContolLines::SetLayout(CLineLayout& layout) {
  for (AContolLine* line : lines_) line->SetLayout(layout);
}

void CControlLineManager::CContolLines::SetLayout(int column, CGridLayout& layout) {
  for (int i = column; i < size(); i += std::max(1, layout.Columns)) lines_[size_t(i)]->SetLayout(layout);
}

int CControlLineManager::CContolLines::GetRadioValue() const {
  int n = 0;
  for (AContolLine* line : lines_) {
    if (!line->IsRadio()) continue;
    // A value that does not convert to an integer counts as unchecked.
    if (ToIntDef(line->GetValue(), 0) != 0) return n;
    ++n;
  }
  return -1;
}

void CControlLineManager::CContolLines::SetRadioValue(int n) {
  int k = 0;
  for (AContolLine* line : lines_) {
    if (!line->IsRadio()) continue;
    // The counter moves on radio lines only. As -1 matches none of them, it leaves the present
    // choice alone and does not clear it.
    if (k++ == n) {
      line->SetValue(Variant(1));
      return;
    }
  }
}

void CControlLineManager::CContolLines::AddValuesTo(CVariants& values) const {
  int radioAt = -1;
  for (AContolLine* line : lines_) {
    if (!line->IsRadio()) {
      values.push_back(line->GetValue());
    } else if (radioAt < 0) {
      radioAt = int(values.size());
      // Holds the group's place until the loop is done. A label with 5, two radios with the second
      // checked and an edit with "x" give 5, 1, "x".
      values.push_back(Variant(0));
    }
  }
  // The place is kept as an index because later push_back calls may move the vector's elements.
  if (radioAt >= 0) values[size_t(radioAt)] = Variant(GetRadioValue());
}

void CControlLineManager::CContolLines::GetValues(CVariants& values) const {
  values.clear();
  AddValuesTo(values);
}

void CControlLineManager::CContolLines::SetValues(const CVariants& values) {
  // Counts values, not lines: the first radio line uses up one value and further radio lines use
  // none.
  size_t k = 0;
  int radioAt = -1;
  for (AContolLine* line : lines_) {
    if (k >= values.size()) break;
    if (!line->IsRadio())
      line->SetValue(values[k++]);
    else if (radioAt < 0)
      radioAt = int(k++);
  }
  // Applied after the loop, once the group's entry is known. An entry that is no number becomes -1
  // and changes nothing.
  if (radioAt >= 0) SetRadioValue(ToIntDef(values[size_t(radioAt)], -1));
}

// ---------------------------------------------------------------------------
// The manager.
CControlLineManager::CControlLineManager(TComponent* parent) : ParentComponent(parent) {
  // A null parent fails this cast too. The static_casts to TWinControl elsewhere in the class rely
  // on this check.
  if (!dynamic_cast<TWinControl*>(parent))
    throw System::Sysutils::EInvalidOperation(u"The parent of a control line manager must be a windowed control");
}

// Delegating runs the parent check before anything is created. As the delegated constructor has
// then finished, an exception in this body still runs the destructor, which deletes the grid
// panel.
CControlLineManager::CControlLineManager(TComponent* parent, int columns, int rows) : CControlLineManager(parent) {
  auto* owner = static_cast<TWinControl*>(parent);
  GridPanel = new TGridPanel(parent);
  owner->InsertControl(GridPanel);
  const int rowCount = std::max(1, rows);
  GridPanel->SetBounds(0, GridPanel->Top(), owner->Width() - 2, rowCount * kGridRowHeight + 4);
  GridPanel->SetBevelInner(Vcl::Extctrls::bvNone);
  GridPanel->SetBevelOuter(Vcl::Extctrls::bvNone);
  GridPanel->SetBorderStyle(Vcl::Forms::bsSingle);
  auto* cols = GridPanel->ColumnCollection();
  auto* rowItems = GridPanel->RowCollection();
  // Holds back the collections' change notifications until both have their final number of items.
  CCollectionUpdate u1(cols), u2(rowItems);
  // Emptied first so that the counts come out exact whatever items a new panel starts with.
  cols->Clear();
  rowItems->Clear();
  while (cols->Count() < std::max(1, columns)) cols->Add();
  while (rowItems->Count() < rowCount) rowItems->Add();
}

CControlLineManager::~CControlLineManager() {
  // An exception must not leave a destructor, and the grid panel has to be deleted even when
  // clearing fails.
  try {
    Clear();
  } catch (...) {
  }
  // The parent owns this panel as well, so the manager must be destroyed before its parent. In
  // free mode the pointer is null and the delete does nothing.
  delete GridPanel;
}

void CControlLineManager::Clear() {
  // The remembered cell is about to leave the grid, so an extra check box needs a newly added line
  // first.
  CurrentOwner = nullptr;
  // The lines go first, while the panels that carry their controls are still in place.
  Lines.Clear();
  if (GridPanel)
    while (GridPanel->ControlCount() > 0) GridPanel->RemoveControl(GridPanel->Controls(GridPanel->ControlCount() - 1));
}

// Call it exactly once per line: in grid mode each call uses up a cell, and an extra call would
// shift later lines away from the column computed from their index.
TWinControl* CControlLineManager::GetOwner() {
  if (!GridPanel) {
    CurrentOwner = static_cast<TWinControl*>(ParentComponent);
    return CurrentOwner;
  }
  // The cell panel belongs to the grid panel's owner, not to the grid panel, so removing it from
  // the grid does not free it.
  auto* panel = new TPanel(GridPanel->Owner());
  GridPanel->InsertControl(panel);
  panel->SetAlign(Vcl::Controls::alClient);
  panel->SetBevelInner(Vcl::Extctrls::bvNone);
  panel->SetBevelOuter(Vcl::Extctrls::bvNone);
  panel->SetBorderStyle(Vcl::Forms::bsNone);
  auto* shape = new Vcl::Extctrls::TShape(panel);
  shape->SetParent(panel);
  shape->SetAlign(Vcl::Controls::alClient);
  // A clear brush leaves the inside of the shape unfilled, although the shape covers the whole
  // cell.
  shape->Brush()->SetStyle(Vcl::Graphics::bsClear);
  shape->Pen()->SetWidth(0);
  shape->Pen()->SetMode(Vcl::Graphics::pmNotXor);
  // Remembered so that MakeExtraCheckBox can put its box into the same cell as the line.
  CurrentOwner = panel;
  return panel;
}

TControl* CControlLineManager::AddLine(AContolLine* line) {
  Lines.Add(line);
  return line->getControl();
}

TControl* CControlLineManager::Add(const UnicodeString& caption, EContolLineType kind, EEditValueType valueType,
                                   int maxLength, const UnicodeString& text, int width) {
  // A kind outside the enumeration falls through to the null result before GetOwner is called, so
  // it uses up no cell.
  switch (kind) {
    case kCLT_Label: return AddLabel(caption);
    case kCLT_Edit: return AddLine(new CEditLine(GetOwner(), caption, valueType, maxLength, text, width));
    case kCLT_CheckBox: return AddCheckBox(caption, false);
    case kCLT_Radio: return AddRadio(caption);
    case kCLT_ComboBox:
    case kCLT_ComboBoxList:
      // For both combo kinds the text parameter is the item list, with item 0 preselected;
      // valueType and maxLength play no part.
      return AddLine(new CComboBoxLine(GetOwner(), kind == kCLT_ComboBox ? Vcl::Stdctrls::csDropDown
                                                                         : Vcl::Stdctrls::csDropDownList,
                                       caption, text, 0, UnicodeString(), width));
  }
  return nullptr;
}

TControl* CControlLineManager::AddCheckBox(const UnicodeString& caption) { return AddCheckBox(caption, false); }

TControl* CControlLineManager::AddCheckBox(const UnicodeString& caption, bool allowGrayed) {
  return AddLine(new CCheckBoxLine(GetOwner(), caption, allowGrayed));
}

TControl* CControlLineManager::AddCheckBox2(bool allowGrayed, int maxLength, int width,
                                            const UnicodeString& trailingText) {
  return AddLine(new CCheckBoxLine(GetOwner(), allowGrayed, maxLength, width, trailingText));
}

TControl* CControlLineManager::AddRadio(const UnicodeString& caption) {
  return AddLine(new CRadioLine(GetOwner(), caption));
}

TControl* CControlLineManager::AddColumnLabel(const UnicodeString& caption, TFontStyles styles, TColor color) {
  if (!GridPanel) return AddLabel(caption, styles, color);
  // The heading is written on the cell panel itself. The cast holds because GetOwner returns a
  // TPanel whenever a grid panel exists.
  return AddLine(new CEmptyLine(static_cast<TPanel*>(GetOwner()), caption, Variant(0), color, styles));
}

TControl* CControlLineManager::AddLabel(const UnicodeString& caption) {
  return AddLabel(caption, TFontStyles(), kCLM_KeepColor);
}

TControl* CControlLineManager::AddLabel(const UnicodeString& caption, TFontStyles styles, TColor color) {
  return AddLine(new CLabelLine(GetOwner(), caption, Variant(0), color, styles));
}

TControl* CControlLineManager::AddLabel(const UnicodeString& caption, const Variant& value) {
  return AddLine(new CLabelLine(GetOwner(), caption, value, kCLM_KeepColor, TFontStyles()));
}

// The maximum comes before the minimum. Both are doubles, so swapped arguments compile without
// complaint.
TControl* CControlLineManager::AddEdit(const UnicodeString& caption, EEditValueType valueType, int maxLength,
                                       const UnicodeString& text, double maximum, double minimum,
                                       const UnicodeString& trailingText, int width) {
  return AddLine(
      new CEditLine(GetOwner(), caption, valueType, maxLength, text, maximum, minimum, trailingText, width));
}

TControl* CControlLineManager::AddEdit2(int captionMaxLength, int captionWidth, EEditValueType valueType,
                                        int maxLength, const UnicodeString& text, double maximum, double minimum,
                                        const UnicodeString& trailingText, int width) {
  return AddLine(new CEditLine(GetOwner(), captionMaxLength, captionWidth, valueType, maxLength, text, maximum,
                               minimum, trailingText, width));
}

TControl* CControlLineManager::AddComboBox(Vcl::Stdctrls::TComboBoxStyle style, const UnicodeString& caption,
                                           const UnicodeString& items, int itemIndex,
                                           const UnicodeString& trailingText, int) {
  // The unnamed last parameter is ignored and the line is given width 0.
  return AddLine(new CComboBoxLine(GetOwner(), style, caption, items, itemIndex, trailingText, 0));
}

TControl* CControlLineManager::AddComboBox2(Vcl::Stdctrls::TComboBoxStyle style, int captionMaxLength,
                                            int captionWidth, const UnicodeString& items, int itemIndex,
                                            const UnicodeString& trailingText, int) {
  return AddLine(new CComboBoxLine(GetOwner(), style, captionMaxLength, captionWidth, items, itemIndex, trailingText));
}

// Needs at least one line, and works on the one added last because CurrentOwner belongs to that
// line.
void CControlLineManager::MakeExtraCheckBox(bool allowGrayed) { Lines.back()->MakeExtraCheckBox(CurrentOwner, allowGrayed); }

void CControlLineManager::SetExtraCheckBoxValue(int index, const Variant& value) {
  // The index goes unchecked into the vector, here and in the other indexed accessors, so it must
  // lie between 0 and size() - 1.
  Lines[index]->SetExtraCheckBoxValue(value);
}

Variant CControlLineManager::GetExtraCheckBoxValue(int index) const { return Lines[index]->GetExtraCheckBoxValue(); }

void CControlLineManager::SetHint(int index, const UnicodeString& text) const { Lines[index]->SetHint(text); }

void CControlLineManager::SetHint(const UnicodeString& text) const { Lines.back()->SetHint(text); }

void CControlLineManager::SetCaption(int index, const UnicodeString& text) { Lines[index]->SetCaption(text); }

UnicodeString CControlLineManager::GetCaption(int index) const { return Lines[index]->GetCaption(); }

void CControlLineManager::SetValue(int index, const Variant& value) { Lines[index]->SetValue(value); }

Variant CControlLineManager::GetValue(int index) const { return Lines[index]->GetValue(); }

void CControlLineManager::SetText(int index, const UnicodeString& text) { Lines[index]->SetText(text); }

UnicodeString CControlLineManager::GetText(int index) const { return Lines[index]->GetText(); }

int CControlLineManager::CalcLayout(int nameNumber, int top) {
  Lines.SetComponentNames(nameNumber);
  Lines.SetTabOrder();
  if (GridPanel) return CalcGridLayout(top);
  // Working on a copy keeps a ControlX or ExtraX of 0 in Layout, so each layout measures again.
  CLineLayout w = Layout;
  w.Top = top;
  int maxLabel = 0, maxControl = 0;
  Lines.MaxWidths(maxLabel, maxControl);
  // With LabelX 4, a widest label of 90 and LabelGap 4 the column starts at 98, or at 300 if
  // MinControlX is 300.
  if (w.ControlX == 0) w.ControlX = std::max(w.LabelX + maxLabel + w.LabelGap, w.MinControlX);
  // Must follow the ControlX step, which it builds on. An ExtraX of -1 is not 0 and passes through
  // to the lines.
  if (w.ExtraX == 0) w.ExtraX = w.ControlX + maxControl + w.ControlGap;
  Lines.SetLayout(w);
  Lines.SetVisible(true);
  // Top already includes the gap below the last line, so the block ends with two gaps; without
  // lines the result is top + YGap.
  return w.Top + w.YGap;
}

int CControlLineManager::CalcGridLayout(int top) {
  GridPanel->SetBounds(0, top, GridPanel->Width(), GridPanel->Height());
  auto* cols = GridPanel->ColumnCollection();
  auto* rows = GridPanel->RowCollection();
  CGridLayout g;
  g.Columns = cols->Count();
  g.Rows = rows->Count();
  {
    CCollectionUpdate u1(cols), u2(rows);
    int total = 0;
    for (int c = 0; c < g.Columns; ++c) {
      // A fresh copy per column keeps one column's computed positions out of the next.
      CLineLayout w = Layout;
      int maxLabel = 0, maxControl = 0;
      Lines.MaxWidthsCol(c, g.Columns, maxLabel, maxControl);
      if (w.ControlX == 0) w.ControlX = std::max(w.LabelX + maxLabel + w.LabelGap, w.MinControlX);
      if (w.ExtraX == 0) w.ExtraX = w.ControlX + maxControl + w.ControlGap;
      g.Line = w;
      Lines.SetLayout(c, g);
      int cell = 0;
      Lines.MaxCellWidth(c, g.Columns, cell);
      // A column without lines keeps its size style and value and adds nothing to the panel's
      // width.
      if (cell != 0) {
        cols->Items(c)->SetSizeStyle(Vcl::Extctrls::ssAbsolute);
        cols->Items(c)->SetValue(cell);
        total += cell;
      }
    }
    GridPanel->SetWidth(total + 4);
    Lines.SetVisible(true);
    for (int r = 0; r < rows->Count(); ++r) {
      rows->Items(r)->SetSizeStyle(Vcl::Extctrls::ssAbsolute);
      rows->Items(r)->SetValue(kGridRowHeight);
    }
  }
  // Read after the update brackets have closed. For top 20, two rows and YGap 4 it gives 20 + 66 +
  // 4 = 90.
  return GridPanel->Top() + GridPanel->Height() + Layout.YGap;
}

int CControlLineManager::SetLayout(const CLineLayout& layout, int nameNumber, int top) {
  // Hidden first so the lines are not seen moving one by one; CalcLayout shows them again.
  Lines.SetVisible(false);
  Layout = layout;
  return CalcLayout(nameNumber, top);
}

void CControlLineManager::FocusControl(Vcl::Forms::TForm* form) {
  // Focusing a control on a hidden or disabled form raises an exception in the VCL.
  if (Lines.empty() || !form || !form->Visible() || !form->Enabled()) return;
  if (auto* w = dynamic_cast<TWinControl*>(Lines[0]->getControl())) form->FocusControl(w);
}

}  // namespace BTL
