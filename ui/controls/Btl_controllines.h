// The line classes of the control line manager: a column heading shown by a grid cell panel,
// a label with a value, an edit with caption and trailing text, a check box (or a captionless
// check box with an edit), a radio button of the manager's group, and a combo box with
// caption and trailing text. Each creates its controls hidden, owned by and inserted into the
// owner the manager hands it; the main control is held in a TControl member for the base.
#pragma once

#include "ui/controls/Btl_controllinebase.h"
#include "ui/controls/Ctl_edit.h"
#include "ui/controls/Ctl_label.h"

namespace BTL {

using Vcl::Controls::TControl;

// A column heading: the cell panel itself shows the caption.
class CEmptyLine : public CControlLineManager::AContolLine {
 public:
  CEmptyLine(Vcl::Extctrls::TPanel* owner, const UnicodeString& caption, const Variant& value, TColor color,
             TFontStyles styles);
  // The panel belongs to the grid panel's owner: not deleted with the line.
  ~CEmptyLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetValue(const Variant& value) override { Value = value; }
  Variant GetValue() const override { return Value; }

  Vcl::Extctrls::TPanel* getPanel() const { return static_cast<Vcl::Extctrls::TPanel*>(Panel); }

 protected:
  TControl* Panel;
  Variant Value;
};

// A text with an attached value (not shown).
class CLabelLine : public CControlLineManager::AContolLine {
 public:
  CLabelLine(TComponent* owner, const UnicodeString& caption, const Variant& value, TColor color, TFontStyles styles);

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetValue(const Variant& value) override { Value = value; }
  Variant GetValue() const override { return Value; }

  Vcl::Stdctrls::TLabel* getLabel() const { return static_cast<Vcl::Stdctrls::TLabel*>(Label); }

 protected:
  TControl* Label;
  Variant Value;
};

// Caption (a label, or an edit), edit and trailing text.
class CEditLine : public CControlLineManager::AContolLine {
 public:
  CEditLine(TComponent* owner, const UnicodeString& caption, EEditValueType valueType, int maxLength,
            const UnicodeString& trailingText, int width);
  CEditLine(TComponent* owner, const UnicodeString& caption, EEditValueType valueType, int maxLength,
            const UnicodeString& text, double maximum, double minimum, const UnicodeString& trailingText, int width);
  CEditLine(TComponent* owner, int captionMaxLength, int captionWidth, EEditValueType valueType, int maxLength,
            const UnicodeString& text, double maximum, double minimum, const UnicodeString& trailingText, int width);
  ~CEditLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetReadOnly(bool readOnly) override { AContolLine::SetReadOnly(readOnly); }
  void SetVisible(bool visible) override;
  void SetTabOrder(int& counter) override;
  void SetHint(const UnicodeString& text) override;
  void SetCaption(const UnicodeString& text) override;
  UnicodeString GetCaption() const override;
  // A time edit shows numbers as a time (below 1), a date (whole) or both; texts are read as a
  // time. Null and Empty clear the edit.
  void SetValue(const Variant& value) override;
  // Null for an empty text; integers and numbers by the value type (0 when none); else the text.
  Variant GetValue() const override;

  TCTL_Edit* getEdit() const { return static_cast<TCTL_Edit*>(Edit); }
  TCTL_Edit* getCaptionEdit() const { return CaptionEdit; }
  TCTL_Label* getCaptionLabel() const { return CaptionLabel; }
  TCTL_Label* getTrailingLabel() const { return TrailingLabel; }

 protected:
  // The main edit: parent, value type, width (the line's, else by max length or value type).
  void InitEdit(TComponent* owner, EEditValueType valueType, int maxLength);

  TControl* Edit = nullptr;
  TCTL_Edit* CaptionEdit = nullptr;
  TCTL_Label* CaptionLabel = nullptr;
  TCTL_Label* TrailingLabel = nullptr;
};

// A check box; or a captionless check box with an edit and a trailing text.
class CCheckBoxLine : public CControlLineManager::AContolLine {
 public:
  CCheckBoxLine(TComponent* owner, const UnicodeString& caption, bool allowGrayed);
  // width covers check box and edit (the edit gets width - 16).
  CCheckBoxLine(TComponent* owner, bool allowGrayed, int maxLength, int width, const UnicodeString& trailingText);
  ~CCheckBoxLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetVisible(bool visible) override;
  void SetTabOrder(int& counter) override;
  void SetHint(const UnicodeString& text) override;
  void SetCaption(const UnicodeString& text) override;
  UnicodeString GetCaption() const override;
  // Grayed allowed: 0 unchecked, 1 and -1 checked, any other grayed; else checked when not 0.
  void SetValue(const Variant& value) override;
  // 1 checked, 2 grayed, 0 unchecked.
  Variant GetValue() const override;

  Vcl::Stdctrls::TCheckBox* getCheckBox() const { return static_cast<Vcl::Stdctrls::TCheckBox*>(CheckBox); }
  TCTL_Edit* getEdit() const { return Edit; }
  Vcl::Stdctrls::TLabel* getTrailingLabel() const { return TrailingLabel; }

 protected:
  TControl* CheckBox = nullptr;
  TCTL_Edit* Edit = nullptr;
  Vcl::Stdctrls::TLabel* TrailingLabel = nullptr;
};

// One radio button of the manager's group.
class CRadioLine : public CControlLineManager::AContolLine {
 public:
  CRadioLine(TComponent* owner, const UnicodeString& caption);

  bool IsRadio() const override { return true; }
  int DoGetWidth(int part) override;
  void SetValue(const Variant& value) override;
  Variant GetValue() const override;

  Vcl::Stdctrls::TRadioButton* getRadioButton() const { return static_cast<Vcl::Stdctrls::TRadioButton*>(RadioButton); }

 protected:
  TControl* RadioButton = nullptr;
};

// Caption (a label, or an edit), combo box and trailing text. The combo box takes its items
// when it is first measured or shown.
class CComboBoxLine : public CControlLineManager::AContolLine {
 public:
  CComboBoxLine(TComponent* owner, Vcl::Stdctrls::TComboBoxStyle style, const UnicodeString& caption,
                const UnicodeString& items, int itemIndex, const UnicodeString& trailingText, int width);
  CComboBoxLine(TComponent* owner, Vcl::Stdctrls::TComboBoxStyle style, int captionMaxLength, int captionWidth,
                const UnicodeString& items, int itemIndex, const UnicodeString& trailingText);
  ~CComboBoxLine() override;

  void SetComponentNames(int nameNumber, int& counter) override;
  int DoSetLayout(const CLineLayout& layout) override;
  int DoGetWidth(int part) override;
  int DoGetCellWidth() override;
  void SetVisible(bool visible) override;
  void SetTabOrder(int& counter) override;
  void SetHint(const UnicodeString& text) override;
  void SetCaption(const UnicodeString& text) override;
  UnicodeString GetCaption() const override;
  // The item index.
  void SetValue(const Variant& value) override;
  Variant GetValue() const override;
  // Adds a text that is not among the items, then shows it.
  void SetText(const UnicodeString& text) override;
  UnicodeString GetText() const override;

  // Fills the combo box once: items from ItemsText, the stored index, the width.
  void FillComboBox();

  Vcl::Stdctrls::TComboBox* getComboBox() const { return static_cast<Vcl::Stdctrls::TComboBox*>(ComboBox); }
  TCTL_Edit* getCaptionEdit() const { return CaptionEdit; }
  TCTL_Label* getCaptionLabel() const { return CaptionLabel; }
  TCTL_Label* getTrailingLabel() const { return TrailingLabel; }
  int getTrailingGap() const { return TrailingGap; }

 protected:
  void InitComboBox(TComponent* owner, Vcl::Stdctrls::TComboBoxStyle style, int width);

  TControl* ComboBox = nullptr;
  TCTL_Edit* CaptionEdit = nullptr;
  TCTL_Label* CaptionLabel = nullptr;
  TCTL_Label* TrailingLabel = nullptr;
  UnicodeString ItemsText;
  int StoredItemIndex;
  int TrailingGap = -1;
};

}  // namespace BTL
