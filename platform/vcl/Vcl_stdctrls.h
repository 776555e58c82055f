// Standard controls: label, edit, memo, button, check box, combo box, list box.
//
// Each keeps its value (text, lines, items, index, state) itself, so it works before it has
// a window (and without a window system); a realised control mirrors the value into its Qt
// widget and takes the user's changes back from the widget's signals.
//  - Combo and list boxes accept items before they have a window (no EInvalidOperation):
//    the items are kept and shown once the widget exists.
//  - TEdit fires OnChange for typing and when code sets Text; typing sets Modified, code
//    clears it. A check box's Checked set from code fires OnClick (as a user's click does).
//  - A combo box or list box fires its events for the user's selection only (OnClick /
//    OnSelect / OnChange as the VCL does); ItemIndex from code fires nothing.
#pragma once

#include "platform/rtl/Rtl_strings.h"
#include "platform/vcl/Vcl_controls.h"
#include "platform/vcl/Vcl_forms.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QPainter;
class QListWidget;

// Edit styles of CreateParams: a line edit shows its text centred or right-aligned
// (ES_MULTILINE, which the VCL adds for them, changes nothing else here).
constexpr DWORD ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004;

namespace System::Classes {
PLATFORM_ENUM_TYPEINFO(TAlignment, taLeftJustify, taRightJustify, taCenter)
}

namespace Vcl::Stdctrls {

using System::UnicodeString;
using System::WideChar;
using System::Classes::TAlignment;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Classes::TStringList;
using System::Classes::TStrings;
using Vcl::Controls::TCreateParams;
using Vcl::Controls::TGraphicControl;
using Vcl::Controls::TModalResult;
using Vcl::Controls::TWinControl;
using Winapi::Messages::TMessage;

enum TTextLayout { tlTop, tlCenter, tlBottom };
// Scoped: the system has its own ssNone.
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
PLATFORM_ENUM_TYPEINFO(TTextLayout, tlTop, tlCenter, tlBottom)
PLATFORM_ENUM_TYPEINFO(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
PLATFORM_ENUM_TYPEINFO(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
enum TOwnerDrawStateElem {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = System::Set<TOwnerDrawStateElem, odSelected, odComboBoxEdit>;
// Owner-drawn items (list boxes, combo boxes): an item's state and the handlers.
using TDrawItemEvent = System::TClosure<void(Vcl::Controls::TWinControl* Control, int Index,
                                             const System::Types::TRect& Rect, TOwnerDrawState State)>;
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
PLATFORM_ENUM_TYPEINFO(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw)
using TMeasureItemEvent = System::TClosure<void(Vcl::Controls::TWinControl* Control, int Index, int& Height)>;
inline const System::Typinfo::TTypeInfo* PlatformTypeInfo(TScrollStyle*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"TScrollStyle", u"ssNone, ssHorizontal, ssVertical, ssBoth", {0, 1, 2, 3});
  return info;
}

class PLATFORM_API TCustomLabel : public TGraphicControl {
  PLATFORM_CLASS(TCustomLabel, TGraphicControl, "TCustomLabel")
 public:
  explicit TCustomLabel(TComponent* owner);

  // Resizes the label to its text (not with WordWrap: then only the height).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);

 protected:
  void Paint() override;
  void CMTextChanged(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  virtual void AdjustBounds();
  // The text as drawn ("&" markers removed when ShowAccelChar).
  UnicodeString DisplayText() const;

 private:
  bool autoSize_ = true;
  TAlignment alignment_ = System::Classes::taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

class PLATFORM_API TLabel : public TCustomLabel {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TLabel, TCustomLabel, "TLabel")
 public:
  explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

class PLATFORM_API TCustomEdit : public TWinControl {
  PLATFORM_CLASS(TCustomEdit, TWinControl, "TCustomEdit")
 public:
  explicit TCustomEdit(TComponent* owner);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  WideChar PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(WideChar c);
  // bsNone: no frame; any other value: the framed edit.
  Vcl::Forms::TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Vcl::Forms::TBorderStyle s);
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  UnicodeString SelText() const;
  void SelectAll();
  void Clear() { SetText(UnicodeString()); }
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }
  // Inside the frame (2 pixels each side) unless BorderStyle is bsNone; a handler painting
  // in WM_PAINT (BeginPaint) paints there, the frame is the window's.
  System::Types::TRect ClientRect() const override;

 protected:
  virtual void Change();
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void CMTextChanged(TMessage& m) override;
  // The user changed the text in the widget.
  virtual void UserTextChanged(const UnicodeString& text);
  // A click into the edit fires OnClick, as the VCL's edits do.
  bool ClicksFromMouse() const override { return true; }
  bool syncing_ = false;

 private:
  int maxLength_ = 0;
  bool readOnly_ = false;
  WideChar passwordChar_ = 0;
  Vcl::Forms::TBorderStyle borderStyle_ = Vcl::Forms::bsSingle;
  bool modified_ = false;
  int selStart_ = 0, selLength_ = 0;
  TNotifyEvent onChange_;
};

class PLATFORM_API TEdit : public TCustomEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TEdit, TCustomEdit, "TEdit")
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

class PLATFORM_API TCustomMemo : public TCustomEdit {
  PLATFORM_CLASS(TCustomMemo, TCustomEdit, "TCustomMemo")
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return lines_; }
  void SetLines(TStrings* lines) { lines_->Assign(lines); }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }
  // The lines joined by CR LF (no final line break).
  UnicodeString GetText() const override;
  void SetText(const UnicodeString& text) override;

 protected:
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool WantsKey(WORD key) const override;
  void CMTextChanged(TMessage& m) override;
  void CreateWnd() override;
  void CMEnabledChanged(TMessage& m) override;

 private:
  // A disabled memo with scroll bars keeps them working, so a long text can still be read:
  // its text area takes no focus, mouse or keys.
  void PushDisabledScrolling();
  void LinesChanged(System::TObject* sender);
  void PushLines();
  TStringList* lines_;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool fromWidget_ = false;
};

class PLATFORM_API TMemo : public TCustomMemo {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TMemo, TCustomMemo, "TMemo")
 public:
  explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

class PLATFORM_API TButtonControl : public TWinControl {
  PLATFORM_CLASS(TButtonControl, TWinControl, "TButtonControl")
 public:
  explicit TButtonControl(TComponent* owner);
};

class PLATFORM_API TButton : public TButtonControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TButton, TButtonControl, "TButton")
 public:
  explicit TButton(TComponent* owner);

  // Enter on the form clicks the default button (unless another button has the focus).
  bool Default() const { return default_; }
  void SetDefault(bool v);
  // Esc on the form clicks the cancel button.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  // Gives the form the button's ModalResult (when not mrNone), then OnClick.
  void Click() override;

 protected:
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void CMTextChanged(TMessage& m) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = Vcl::Controls::mrNone;
};

class PLATFORM_API TCustomCheckBox : public TButtonControl {
  PLATFORM_CLASS(TCustomCheckBox, TButtonControl, "TCustomCheckBox")
 public:
  explicit TCustomCheckBox(TComponent* owner);

  bool Checked() const { return state_ == cbChecked; }
  // Fires OnClick when the state changes.
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }

 protected:
  // A user's click: unchecked → (grayed when allowed, else checked), checked → unchecked,
  // grayed → checked.
  virtual void Toggle();
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void CMTextChanged(TMessage& m) override;

 private:
  void PushState();
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = System::Classes::taRightJustify;
  bool syncing_ = false;
};

class PLATFORM_API TCheckBox : public TCustomCheckBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCheckBox, TCustomCheckBox, "TCheckBox")
 public:
  explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
};

class PLATFORM_API TCustomComboBox : public TWinControl {
  PLATFORM_CLASS(TCustomComboBox, TWinControl, "TCustomComboBox")
 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return items_; }
  void SetItems(TStrings* items) { items_->Assign(items); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n; }
  // The edit's text (a drop-down list: the selected item's text).
  UnicodeString GetText() const override;
  void SetText(const UnicodeString& text) override;
  virtual void Clear();
  virtual void DeleteSelected();

  // --- item data: an item's data is its object (CB_GETITEMDATA through the window answers
  // it as a pointer-sized value, CB_ERR for an index outside the items).
  void DefaultHandler(void* message) override;
  // ---

  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }
  TNotifyEvent OnSelect() const { return onSelect_; }
  void SetOnSelect(TNotifyEvent e) { onSelect_ = e; }
  TNotifyEvent OnDropDown() const { return onDropDown_; }
  void SetOnDropDown(TNotifyEvent e) { onDropDown_ = e; }
  TNotifyEvent OnCloseUp() const { return onCloseUp_; }
  void SetOnCloseUp(TNotifyEvent e) { onCloseUp_ = e; }

  // --- owner drawing (csOwnerDrawFixed, csOwnerDrawVariable): the list's items and the box's
  // own field are painted by DrawItem on Canvas (the field with odComboBoxEdit, and
  // odSelected, odFocused while the box has the focus); items are ItemHeight high, or as
  // OnMeasureItem says for csOwnerDrawVariable.
  Vcl::Graphics::TCanvas* Canvas() const { return canvas_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  TDrawItemEvent OnDrawItem() const { return onDrawItem_; }
  void SetOnDrawItem(TDrawItemEvent e);
  TMeasureItemEvent OnMeasureItem() const { return onMeasureItem_; }
  void SetOnMeasureItem(TMeasureItemEvent e) { onMeasureItem_ = e; }
  // ---

 protected:
  virtual void Change();
  // OnSelect, or Change when no OnSelect is set.
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // OnDrawItem when set, else the item's text on the brush colour (index -1: the brush only).
  virtual void DrawItem(int index, const System::Types::TRect& rect, TOwnerDrawState state);
  // OnMeasureItem when set (height starts as ItemHeight).
  virtual void MeasureItem(int index, int& height);
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool WantsKey(WORD key) const override;

 private:
  friend class ComboWidget;
  friend class ComboItemDelegate;
  bool OwnerDraws() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
  // The canvas on the painter with the box's font and colours (the highlight when selected), then DrawItem.
  void PaintItem(QPainter* painter, int index, const System::Types::TRect& rect, TOwnerDrawState state);
  void ItemsChanged(System::TObject* sender);
  void PushItems();
  void PushIndex();
  void UserSelected(int index);
  void UserEdited(const UnicodeString& text);

  TStringList* items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
  bool syncing_ = false;
  TNotifyEvent onChange_, onSelect_, onDropDown_, onCloseUp_;
  Vcl::Graphics::TCanvas* canvas_;
  int itemHeight_ = 16;
  TDrawItemEvent onDrawItem_;
  TMeasureItemEvent onMeasureItem_;
};

class PLATFORM_API TComboBox : public TCustomComboBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TComboBox, TCustomComboBox, "TComboBox")
 public:
  explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

class PLATFORM_API TCustomListBox : public TWinControl {
  PLATFORM_CLASS(TCustomListBox, TWinControl, "TCustomListBox")
 public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() const { return items_; }
  void SetItems(TStrings* items) { items_->Assign(items); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  int SelCount() const;
  int Count() const { return items_->Count(); }
  void Clear();

 protected:
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  bool WantsKey(WORD key) const override;
  // The items changed (their list's OnChange).
  virtual void ItemsChanged(System::TObject* sender);

 private:
  void PushItems();
  void UserSelected(int row);
  TStringList* items_;
  std::vector<bool> selected_;
  int itemIndex_ = -1;
  int itemHeight_ = 13;
  bool multiSelect_ = false;
  bool syncing_ = false;
};

class PLATFORM_API TListBox : public TCustomListBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TListBox, TCustomListBox, "TListBox")
 public:
  explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

// ---------------------------------------------------------------------------
// Radio buttons: the radio buttons of one parent form one group; checking one (from code or
// by the user) unchecks the others and fires its OnClick. A checked radio button is the
// group's tab stop, as in the VCL.
class PLATFORM_API TRadioButton : public TButtonControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TRadioButton, TButtonControl, "TRadioButton")
 public:
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }

 protected:
  QWidget* CreateWidget(const TCreateParams& params, QWidget* parent) override;
  void InitWidget() override;
  void CMTextChanged(TMessage& m) override;

 private:
  void PushState();
  bool checked_ = false;
  TAlignment alignment_ = System::Classes::taRightJustify;
  bool syncing_ = false;
};

}  // namespace Vcl::Stdctrls
