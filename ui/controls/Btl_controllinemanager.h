// BTL::CControlLineManager: builds input forms at run time as lines of labelled controls
// (a label, an edit with caption and trailing text, a check box, a radio button, a combo box,
// a column heading). The manager creates, names ("comp_<n>_<k>"), orders, lays out and fills
// the lines; either directly on a parent (free mode: label column, control column, extra
// column) or in a grid panel it creates inside the parent (grid mode: one cell panel per line,
// filled row by row).
//
// The line base (AContolLine) is in Btl_controllinebase.h, the line classes in
// Btl_controllines.h.
#pragma once

#include <vector>

#include "base/Btl_str_variantcontainers.h"
#include "platform/Platform.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/controls/Btl_editextension.h"

namespace BTL {

using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using Vcl::Controls::TWinControl;
using Vcl::Graphics::TColor;
using Vcl::Graphics::TFontStyles;

// Placement of lines in free mode (pixels).
struct CLineLayout {
  int Top = 4;          // y of the next line; advanced by each placed line
  int YGap = 4;         // gap below every line
  int LabelX = 4;       // x of the label column
  int ControlX = 0;     // x of the control column; 0 = computed
  int ExtraX = 0;       // x of the column behind the controls; 0 = computed, -1 = behind each control
  int MinControlX = 0;  // lower bound of a computed ControlX
  int LabelGap = 4;     // widest label to control column
  int ControlGap = 4;   // widest control to extra column
};

// Placement of lines in grid cells.
struct CGridLayout {
  int Columns = 0;
  int Rows = 0;
  int CellTop = 4;  // y of a line inside its cell
  CLineLayout Line;
};

enum EContolLineType : int { kCLT_Label, kCLT_Edit, kCLT_CheckBox, kCLT_Radio, kCLT_ComboBox, kCLT_ComboBoxList };

// The font colour that leaves a label's colour unchanged.
constexpr TColor kCLM_KeepColor = TColor(0x80000000);

class CControlLineManager {
 public:
  class AContolLine;

  // The lines in the order they were added; owns them.
  class CContolLines {
   public:
    CContolLines() = default;
    ~CContolLines();
    CContolLines(const CContolLines&) = delete;
    CContolLines& operator=(const CContolLines&) = delete;

    // Takes ownership of the line.
    void Add(AContolLine* line) { lines_.push_back(line); }
    int size() const { return int(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    AContolLine* operator[](int index) const { return lines_[size_t(index)]; }
    AContolLine* back() const { return lines_.back(); }
    std::vector<AContolLine*>::const_iterator begin() const { return lines_.begin(); }
    std::vector<AContolLine*>::const_iterator end() const { return lines_.end(); }

    // Deletes the lines (each frees its controls).
    void Clear();
    // Names the components of all lines unless the first line's control has a name; a
    // failing rename is shown (Application->ShowException) and the next line is named.
    void SetComponentNames(int nameNumber);
    // Maxima of the label (column part 0) and control (column part 1) widths, starting from the
    // values given.
    void MaxWidths(int& label, int& control) const;
    // The same over the lines first, first + step, ...
    void MaxWidthsCol(int first, int step, int& label, int& control) const;
    void MaxCellWidth(int first, int step, int& cell);
    // Largest bottom minus smallest top of the lines' controls (at least one line).
    int GetHeight() const;
    void SetReadOnly(bool readOnly);
    void SetVisible(bool visible);
    void SetTabOrder();
    // Places the lines one below the other, advancing layout.Top.
    void SetLayout(CLineLayout& layout);
    // Places the lines column, column + Columns, ... each at CellTop of its cell.
    void SetLayout(int column, CGridLayout& layout);
    // The number of the first checked radio line (counting radio lines from 0), or -1.
    int GetRadioValue() const;
    // Checks the n-th radio line (nothing for -1 or beyond the last).
    void SetRadioValue(int n);
    // One value per non-radio line, one for the whole radio group at its first line.
    void AddValuesTo(CVariants& values) const;
    void GetValues(CVariants& values) const;
    // The inverse of GetValues; lines beyond the end of a shorter list keep their values.
    void SetValues(const CVariants& values);

   private:
    std::vector<AContolLine*> lines_;
  };

  // Free mode on the parent (a windowed control).
  explicit CControlLineManager(TComponent* parent);
  // Grid mode: a grid panel of columns × rows cells inside the parent.
  CControlLineManager(TComponent* parent, int columns, int rows);
  virtual ~CControlLineManager();
  CControlLineManager(const CControlLineManager&) = delete;
  CControlLineManager& operator=(const CControlLineManager&) = delete;

  // Deletes all lines; in grid mode the cell panels leave the grid panel (not freed).
  void Clear();
  // The owner and parent of the next line's controls: the parent, or a new cell panel.
  TWinControl* GetOwner();

  Vcl::Controls::TControl* Add(const UnicodeString& caption, EContolLineType kind, EEditValueType valueType,
                               int maxLength, const UnicodeString& text, int width);
  Vcl::Controls::TControl* AddCheckBox(const UnicodeString& caption);
  Vcl::Controls::TControl* AddCheckBox(const UnicodeString& caption, bool allowGrayed);
  Vcl::Controls::TControl* AddCheckBox2(bool allowGrayed, int maxLength, int width, const UnicodeString& trailingText);
  Vcl::Controls::TControl* AddRadio(const UnicodeString& caption);
  Vcl::Controls::TControl* AddColumnLabel(const UnicodeString& caption, TFontStyles styles, TColor color);
  Vcl::Controls::TControl* AddLabel(const UnicodeString& caption);
  Vcl::Controls::TControl* AddLabel(const UnicodeString& caption, TFontStyles styles, TColor color);
  Vcl::Controls::TControl* AddLabel(const UnicodeString& caption, const Variant& value);
  Vcl::Controls::TControl* AddEdit(const UnicodeString& caption, EEditValueType valueType, int maxLength,
                                   const UnicodeString& text, double maximum, double minimum,
                                   const UnicodeString& trailingText, int width);
  Vcl::Controls::TControl* AddEdit2(int captionMaxLength, int captionWidth, EEditValueType valueType, int maxLength,
                                    const UnicodeString& text, double maximum, double minimum,
                                    const UnicodeString& trailingText, int width);
  Vcl::Controls::TControl* AddComboBox(Vcl::Stdctrls::TComboBoxStyle style, const UnicodeString& caption,
                                       const UnicodeString& items, int itemIndex, const UnicodeString& trailingText,
                                       int unused);
  Vcl::Controls::TControl* AddComboBox2(Vcl::Stdctrls::TComboBoxStyle style, int captionMaxLength, int captionWidth,
                                        const UnicodeString& items, int itemIndex, const UnicodeString& trailingText,
                                        int unused);

  // A small check box in front of the last added line.
  void MakeExtraCheckBox(bool allowGrayed);
  void SetExtraCheckBoxValue(int index, const Variant& value);
  Variant GetExtraCheckBoxValue(int index) const;

  void SetHint(int index, const UnicodeString& text) const;
  void SetHint(const UnicodeString& text) const;
  void SetCaption(int index, const UnicodeString& text);
  UnicodeString GetCaption(int index) const;
  void SetValue(int index, const Variant& value);
  Variant GetValue(int index) const;
  void SetText(int index, const UnicodeString& text);
  UnicodeString GetText(int index) const;

  // Names, orders, places and shows all lines from top; returns the y below the block.
  int CalcLayout(int nameNumber, int top);
  // Hides the lines, takes the layout and lays out again.
  int SetLayout(const CLineLayout& layout, int nameNumber, int top);
  // Focuses the first line's control when the form is visible and enabled.
  void FocusControl(Vcl::Forms::TForm* form);

  CContolLines& getLines() { return Lines; }
  const CContolLines& getLines() const { return Lines; }
  Vcl::Extctrls::TGridPanel* getGridPanel() const { return GridPanel; }
  const CLineLayout& getLayout() const { return Layout; }

 protected:
  // Appends the line and returns its main control.
  Vcl::Controls::TControl* AddLine(AContolLine* line);
  int CalcGridLayout(int top);

  TComponent* ParentComponent;
  TWinControl* CurrentOwner = nullptr;
  Vcl::Extctrls::TGridPanel* GridPanel = nullptr;
  CContolLines Lines;
  CLineLayout Layout;
};

}  // namespace BTL
