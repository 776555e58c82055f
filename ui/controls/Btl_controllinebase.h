// CControlLineManager::AContolLine: one input line of the control line manager: a main
// control with an optional extra check box in front of it and an optional image hint
// behind it, plus whatever captions and trailing texts the line class adds. The virtual
// operations are the manager's interface to a line; the helpers create caption labels and
// size edits for the line classes.
#pragma once

#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/controls/Btl_controllinemanager.h"
#include "ui/controls/Ctl_label.h"

namespace BTL {

class CControlLineManager::AContolLine {
 public:
  // Horizontal gap behind the main control in cell widths.
  static const int cYGap;

  // control refers to the line class's member that holds the main control.
  AContolLine(Vcl::Controls::TControl*& control, int width);
  // Deletes the extra check box, the main control (the member becomes null) and the image hint.
  virtual ~AContolLine();
  AContolLine(const AContolLine&) = delete;
  AContolLine& operator=(const AContolLine&) = delete;

  // Names the extra check box, the main control and the image hint "comp_<n>_<counter + 1>",
  // advancing the counter per component; the image hint's Hint becomes its name.
  virtual void SetComponentNames(int nameNumber, int& counter);
  virtual bool IsRadio() const { return false; }
  // Places the line's controls; returns the line height.
  virtual int DoSetLayout(const CLineLayout& layout);
  // Width in column part 0 (label), 1 (control) or 2 (behind the control).
  virtual int DoGetWidth(int part) = 0;
  virtual int DoGetCellWidth();
  virtual void SetReadOnly(bool readOnly);
  virtual void SetVisible(bool visible);
  // Each present control takes the counter, then the counter grows.
  virtual void SetTabOrder(int& counter);
  virtual void SetHint(const UnicodeString& text);
  virtual void SetCaption(const UnicodeString&) {}
  virtual UnicodeString GetCaption() const { return UnicodeString(); }
  virtual void SetValue(const Variant& value) = 0;
  virtual Variant GetValue() const = 0;
  // Through SetValue with a string value.
  virtual void SetText(const UnicodeString& text);
  // Through GetValue; Null and Empty give the empty text.
  virtual UnicodeString GetText() const;

  Vcl::Controls::TControl* getControl() const { return ControlRef; }
  // A TCheckBox owned by and inserted into the owner, hidden, 12 pixels wide.
  void MakeExtraCheckBox(TComponent* owner, bool allowGrayed);
  // Grayed allowed: 0 unchecked, 1 and -1 checked, any other grayed; else Checked = as bool.
  void SetExtraCheckBoxValue(const Variant& value);
  // Null without an extra check box; else 1 checked, 2 grayed, 0 unchecked.
  Variant GetExtraCheckBoxValue() const;
  // Places the line at layout.Top and advances it by the line height + YGap.
  void SetLayout(CLineLayout& layout);
  // Places the line at CellTop of its cell.
  void SetLayout(CGridLayout& layout);
  int GetImageHintWidth() const;
  int GetImageHintHeight() const;
  // DoGetWidth; part 0 with an extra check box adds its width + 2.
  int GetWidth(int part);
  int GetCellWidth() { return DoGetCellWidth(); }
  // The canvas of the first form in the main control's owner chain; null when there is none.
  Vcl::Graphics::TCanvas* GetCanvas() const;

  Vcl::Stdctrls::TCheckBox* getExtraCheckBox() const { return ExtraCheckBox; }
  TWinControl* getImageHint() const { return ImageHint; }
  int getWidth() const { return Width; }

 protected:
  // MaxLength = max(0, n); width w when not 0, else the width of min(n, 100) digits "0" in the
  // edit's font on the form canvas + 8 (at least 25); unchanged without a form.
  void SetEditMaxLength(Vcl::Stdctrls::TCustomEdit* edit, int maxLength, int width);
  // Inserts the edit into the owner, hidden, MaxLength = max(0, maxLength); sized by
  // SetEditMaxLength when length or width is not 0, else 100 pixels wide.
  void InitCtlEdit(TComponent* owner, Vcl::Stdctrls::TCustomEdit* edit, int maxLength, int width);
  // A caption label ("<caption>:"), null for an empty caption.
  TCTL_Label* CreateLabel1(TComponent* owner, const UnicodeString& caption);
  // A label with the text as it is, null for an empty text.
  TCTL_Label* CreateLabel2(TComponent* owner, const UnicodeString& text);
  TCTL_Label* DoCreateLabel(TComponent* owner, const UnicodeString& text);
  // Names one component of the line (nothing for null); a control whose text became its name
  // gets its empty text back.
  static void NameComponent(TComponent* component, int nameNumber, int& counter);
  // Sets the hint and shows it (for the line's further controls).
  static void ShowHintOn(Vcl::Controls::TControl* control, const UnicodeString& text);

  Vcl::Stdctrls::TCheckBox* ExtraCheckBox = nullptr;
  Vcl::Controls::TControl*& ControlRef;
  TWinControl* ImageHint = nullptr;
  int Width;
};

}  // namespace BTL
