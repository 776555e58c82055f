// TControl and TWinControl: the parent tree, bounds with the VCL's Align and Anchors rules,
// visibility, enabling, texts, fonts and colours, events, messages, focus and handles.
//
// Positions are absolute pixels relative to the parent's client area; the layer computes
// Align and Anchors itself and places each widget with setGeometry (no Qt layouts):
//  - aligned children take their place from the parent's client rectangle (after
//    AdjustClientRect) in the order alTop (by Top), alBottom (the lowest first), alLeft (by
//    Left), alRight (the rightmost first), then alClient takes what is left;
//  - an unaligned child keeps its anchor distances: the anchors remember the parent's client
//    size when the child's bounds, parent or anchors were last set; when the parent changes
//    size, akRight (with akLeft: the width) follows the right edge, akBottom the bottom
//    edge, and a side without either anchor keeps its centre at the same proportion.
// A windowed control realises its Qt widget (its handle) when a handle is needed: Handle,
// HandleNeeded, showing its form, or being put on a parent that has one; the parent chain
// must reach a form (else EInvalidOperation "Control 'X' has no parent window"), and a window
// system (QApplication) must run (else EInvalidOperation). A control deletes its widget, and
// the widgets of its windowed children first; Qt never owns a control. Graphic controls
// (TGraphicControl) have no handle and paint in their Paint on the parent's surface.
// Without a window system every control works as a plain object.
//
// A windowed control deletes its child controls when it is destroyed (VCL rule); they leave
// their owners as they go.
#pragma once

#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_geometry.h"
#include "platform/rtl/Rtl_set.h"
#include "platform/vcl/Vcl_colors.h"
#include "platform/vcl/Vcl_cursors.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_graphics.h"
#include "platform/vcl/Vcl_messages.h"
#include "platform/vcl/Vcl_uitypes.h"
#include "platform/win/Win_keys.h"

class QWidget;
class QPainter;
class QEvent;

namespace Vcl::Menus {
class TPopupMenu;
}

namespace Vcl::Forms {
class TCustomForm;
}

namespace Vcl::Detail {
class WidgetBridge;
}

namespace Vcl::Controls {

using System::TObject;
using System::UnicodeString;
using System::WideChar;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Classes::TShiftState;
using System::Classes::TShiftStateElem;
using System::Types::TPoint;
using System::Types::TRect;
using Vcl::Graphics::TCanvas;
using Vcl::Graphics::TColor;
using Vcl::Graphics::TFont;
using Winapi::Messages::TMessage;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = System::Set<TAnchorKind, akLeft, akBottom>;
PLATFORM_ENUM_TYPEINFO(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
PLATFORM_ENUM_TYPEINFO(TAnchorKind, akLeft, akTop, akRight, akBottom)
PLATFORM_SET_TYPEINFO(TAnchors)
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TControlStyleElem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
  csPannable,
  csAlignWithMargins,
  csGestures,
  csPaintBlackOpaqueOnGlass,
  csOverrideStylePaint
};
using TControlStyle = System::Set<TControlStyleElem, csAcceptsControls, csOverrideStylePaint>;

enum TControlStateElem {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
  csDesignerHide,
  csPanning,
  csRecreating,
  csAligning,
  csGlassPaint,
  csPrintClient
};
using TControlState = System::Set<TControlStateElem, csLButtonDown, csPrintClient>;

using TMouseEvent = System::TClosure<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = System::TClosure<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = System::TClosure<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = System::TClosure<void(TObject* Sender, WideChar& Key)>;

// Window styles of CreateParams (the Windows numbers; kept for classes that look at them).
constexpr DWORD WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000, WS_POPUP = 0x80000000,
                WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000,
                WS_THICKFRAME = 0x00040000, WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000,
                WS_TABSTOP = 0x00010000, WS_CLIPCHILDREN = 0x02000000, WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x0001, WS_EX_TOPMOST = 0x0008, WS_EX_TOOLWINDOW = 0x0080,
                WS_EX_CLIENTEDGE = 0x0200, WS_EX_APPWINDOW = 0x40000;

struct TCreateParams {
  UnicodeString Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
};

class TWinControl;
class TControl;

// Size limits of a control: a limit of 0 is none. Setting a limit applies it to the
// control's current size at once; every later size change keeps within the limits.
class PLATFORM_API TSizeConstraints {
 public:
  explicit TSizeConstraints(TControl* control) : control_(control) {}
  TSizeConstraints(const TSizeConstraints&) = delete;
  TSizeConstraints& operator=(const TSizeConstraints&) = delete;

  int MinWidth() const { return minWidth_; }
  int MaxWidth() const { return maxWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxHeight() const { return maxHeight_; }
  void SetMinWidth(int v);
  void SetMaxWidth(int v);
  void SetMinHeight(int v);
  void SetMaxHeight(int v);
  // The size within the limits (a maximum below the minimum: the minimum wins).
  int ClampWidth(int w) const;
  int ClampHeight(int h) const;

 private:
  void Apply();
  TControl* control_;
  int minWidth_ = 0, maxWidth_ = 0, minHeight_ = 0, maxHeight_ = 0;
};

class PLATFORM_API TControl : public TComponent {
  PLATFORM_PUBLISHED_CLASS(TControl, TComponent, "TControl")
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control into the parent's Controls (null: out of any). A parent that is the
  // control itself or one of its children raises EInvalidOperation.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return System::Types::Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  virtual TRect ClientRect() const { return TRect(0, 0, width_, height_); }
  // The client area's origin in screen coordinates.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& p) const;
  TPoint ScreenToClient(const TPoint& p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show();
  void Hide() { SetVisible(false); }
  // Visible, and every parent showing (a form: visible).
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  UnicodeString Caption() const { return GetText(); }
  void SetCaption(const UnicodeString& c) { SetText(c); }
  UnicodeString Text() const { return GetText(); }
  virtual UnicodeString GetText() const { return text_; }
  virtual void SetText(const UnicodeString& text);

  TFont* Font() const { return font_; }
  void SetFont(TFont* font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  System::Uitypes::TCursor Cursor() const { return cursor_; }
  void SetCursor(System::Uitypes::TCursor cursor);
  UnicodeString Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  Vcl::Menus::TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(Vcl::Menus::TPopupMenu* menu);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int id) { helpContext_ = id; }
  TSizeConstraints* Constraints() { return &constraints_; }

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle s) { controlStyle_ = s; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState s) { controlState_ = s; }

  // The caption follows the name while it equals the name (csSetCaption; not while loading).
  void SetName(const UnicodeString& name) override;

  // Public here (protected in the original): code assigns OnClick from outside.
  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent e) { onClick_ = e; }
  TNotifyEvent OnDblClick() const { return onDblClick_; }
  void SetOnDblClick(TNotifyEvent e) { onDblClick_ = e; }
  TMouseEvent OnMouseDown() const { return onMouseDown_; }
  void SetOnMouseDown(TMouseEvent e) { onMouseDown_ = e; }
  TMouseEvent OnMouseUp() const { return onMouseUp_; }
  void SetOnMouseUp(TMouseEvent e) { onMouseUp_ = e; }
  TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
  void SetOnMouseMove(TMouseMoveEvent e) { onMouseMove_ = e; }
  TNotifyEvent OnResize() const { return onResize_; }
  void SetOnResize(TNotifyEvent e) { onResize_ = e; }

  // Fires OnClick.
  virtual void Click();
  virtual void DblClick();

  void BringToFront();
  void SendToBack();
  // Repainting: Invalidate schedules it, Update paints what is scheduled now, Repaint and
  // Refresh do both.
  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }

  // Messages: Perform builds a TMessage, runs WndProc and returns its result; WndProc
  // hands it to Dispatch, which handles the layer's messages and passes others to
  // DefaultHandler.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void WndProc(TMessage& message);
  void Dispatch(void* message) override;
  void DefaultHandler(void* message) override;

  bool HasParent() const { return parent_ != nullptr; }
  // The form the control lies on (through its parents); null when none.
  Vcl::Forms::TCustomForm* ParentForm() const;

 protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  // Something dragged inside the program (a Qt drag, source: the control it came from or
  // null) is over the control, which says whether it may be dropped there; the control's
  // own handling accepts nothing. DragDrop: it was dropped on the control. DragCanceled: a
  // drag the control started ended without a drop (the layer starts none itself).
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  virtual void DragCanceled() {}
  virtual void Resize();
  // After the bounds changed (widget placed, parent told).
  virtual void BoundsChanged(bool sizeChanged);
  virtual void VisibleChanging() {}
  virtual void CMVisibleChanged(TMessage& message);
  virtual void CMEnabledChanged(TMessage& message);
  virtual void CMTextChanged(TMessage& message);
  virtual void CMFontChanged(TMessage& message);
  virtual void CMColorChanged(TMessage& message);
  virtual void CMParentFontChanged(TMessage& message);
  virtual void CMParentColorChanged(TMessage& message);
  // Pushes the control's look (font, colours, cursor, hint) to its widget, if any.
  virtual void UpdateLook() {}
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  // Records the parent's client size and the bounds for the anchors.
  void UpdateAnchorRules();
  // Whether the control itself (not a child widget) turns a mouse press and release into Click.
  virtual bool ClicksFromMouse() const { return false; }
  void SetBoundsInternal(int left, int top, int width, int height);
  // Stores the bounds (sizes at least 0); anchors: the anchor distances follow the new bounds.
  void StoreBounds(int left, int top, int width, int height, bool anchors);
  void SetParentFontInternal();
  void SetParentColorInternal();
  // Sets Visible without the visibility messages (constructors).
  void SetVisibleFlag(bool v) { visible_ = v; }

  UnicodeString text_;
  TControlStyle controlStyle_;
  TControlState controlState_;

 private:
  friend class TWinControl;
  friend class Vcl::Detail::WidgetBridge;
  void FontChanged(TObject* sender);
  bool IsInside(const TControl* other) const;

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_;
  struct AnchorRules {
    bool valid = false;
    int parentWidth = 0, parentHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
  } anchorRules_;
  bool visible_ = true;
  bool enabled_ = true;
  TFont* font_;
  bool parentFont_ = true;
  bool applyingParentFont_ = false;
  TColor color_ = Vcl::Graphics::clWindow;
  bool parentColor_ = false;
  System::Uitypes::TCursor cursor_ = System::Uitypes::crDefault;
  UnicodeString hint_;
  bool showHint_ = false;
  Vcl::Menus::TPopupMenu* popupMenu_ = nullptr;
  int helpContext_ = 0;
  TSizeConstraints constraints_{this};
  TNotifyEvent onClick_, onDblClick_, onResize_;
  TMouseEvent onMouseDown_, onMouseUp_;
  TMouseMoveEvent onMouseMove_;
};

class PLATFORM_API TWinControl : public TControl {
  PLATFORM_CLASS(TWinControl, TControl, "TWinControl")
 public:
  explicit TWinControl(TComponent* owner);
  // Deletes the child controls (last first) and the widget.
  ~TWinControl() override;

  // Graphic controls first, then windowed ones, each in z-order (as the VCL lists them).
  int ControlCount() const { return int(graphic_.size() + windowed_.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // The child (at any depth when allLevels) at a client point; null when none.
  TControl* ControlAtPos(const TPoint& pos, bool allowDisabled, bool allWinControls = false) const;
  bool ContainsControl(const TControl* control) const;

  // Position among the parent's windowed children in the tab cycle (-1 without parent).
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v);
  // The windowed children in tab order.
  std::vector<TWinControl*> TabList() const;

  // The handle: an id of the realised widget (realised on demand).
  HWND Handle();
  bool HandleAllocated() const { return widget_ != nullptr; }
  void HandleNeeded();
  // Realises again (the widget is rebuilt from the properties).
  void RecreateWnd();
  // The realised widget (null before); the one child controls are placed in.
  QWidget* QtWidget() const { return widget_; }
  virtual QWidget* QtClientWidget() const { return widget_; }

  // Makes the control and its parents visible (a page control activates the page).
  virtual void ShowControl(TControl* control);
  virtual void SetFocus();
  bool Focused() const;
  // The control and its parents up to the form are visible and enabled, and there is a form.
  virtual bool CanFocus() const;

  void SetEnabled(bool enabled) override;
  // A realised control first gets WM_WINDOWPOSCHANGING (a WINDOWPOS in LParam, SWP_NOMOVE /
  // SWP_NOSIZE when that part stays) and may correct the bounds there. After its size
  // changed (and once when its window is made) it gets WM_SIZE.
  void SetBounds(int left, int top, int width, int height) override;

  // Aligns the children again (nothing while aligning is disabled).
  void Realign();
  // The same after a change of the control (which goes first among aligned equals).
  void AlignControl(TControl* control);
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();

  TKeyEvent OnKeyDown() const { return onKeyDown_; }
  void SetOnKeyDown(TKeyEvent e) { onKeyDown_ = e; }
  TKeyEvent OnKeyUp() const { return onKeyUp_; }
  void SetOnKeyUp(TKeyEvent e) { onKeyUp_ = e; }
  TKeyPressEvent OnKeyPress() const { return onKeyPress_; }
  void SetOnKeyPress(TKeyPressEvent e) { onKeyPress_ = e; }
  TNotifyEvent OnEnter() const { return onEnter_; }
  void SetOnEnter(TNotifyEvent e) { onEnter_ = e; }
  TNotifyEvent OnExit() const { return onExit_; }
  void SetOnExit(TNotifyEvent e) { onExit_ = e; }

  void Invalidate() override;
  void Update() override;
  void DefaultHandler(void* message) override;

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Realises the widget: CreateParams, then CreateWidget, then the properties and the
  // children's handles.
  virtual void CreateWnd();
  // Deletes the widget (children's first).
  virtual void DestroyWnd();
  void CreateHandle();
  void DestroyHandle();
  // The Qt widget of the control; the default is a plain widget that paints through
  // PaintWindow. parent is the parent's client widget (null for a form).
  virtual QWidget* CreateWidget(const TCreateParams& params, QWidget* parent);
  // Puts the text, state and values of the control into its new widget.
  virtual void InitWidget() {}
  // Paints the control (the base fills the background with Color) on the painter of a
  // paint event; graphic children are painted after it.
  virtual void PaintWindow(QPainter* painter);
  virtual void AdjustClientRect(TRect&) const {}
  virtual void AlignControls(TControl* control, TRect& rect);
  // Keys the control itself handles even where the form would (Enter, Esc, arrows, Tab);
  // a WM_GETDLGCODE-like answer.
  virtual bool WantsKey(WORD key) const;
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(WideChar& key);
  virtual void DoEnter();
  virtual void DoExit();
  void UpdateLook() override;
  void BoundsChanged(bool sizeChanged) override;
  void CMVisibleChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  // Places the widget at the control's bounds.
  virtual void PlaceWidget();
  void SendSize();
  // Whether another control's widget may take the focus (TabStop as focus policy).
  virtual bool AcceptsFocus() const { return true; }
  // A control that realises as a window of its own (forms) rather than inside a parent.
  virtual bool CanBeTopLevel() const { return false; }
  // The widget of a control that has been realised becomes its handle's owner.
  void AdoptWidget(QWidget* widget);
  // The parent's client widget for this control (for CreateWidget).
  QWidget* ParentWidget() const;
  void PaintGraphicChildren(QPainter* painter, const TRect& clip);
  bool inRecreate_ = false;

 private:
  friend class TControl;
  friend class Vcl::Detail::WidgetBridge;
  void Insert(TControl* control);
  void Remove(TControl* control);
  void ApplyAnchors(TControl* control, const TRect& client);
  void ChildBoundsChanged(TControl* control);

  QWidget* widget_ = nullptr;
  HWND handle_ = nullptr;
  bool acceptsFiles_ = false;  // DragAcceptFiles; kept when the window is recreated
  std::vector<TControl*> graphic_;
  std::vector<TWinControl*> windowed_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int alignDisabled_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  TKeyEvent onKeyDown_, onKeyUp_;
  TKeyPressEvent onKeyPress_;
  TNotifyEvent onEnter_, onExit_;
};

// A control without a window: it paints on its parent's surface.
class PLATFORM_API TGraphicControl : public TControl {
  PLATFORM_CLASS(TGraphicControl, TControl, "TGraphicControl")
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return canvas_; }

 protected:
  // Paints the control; the canvas has the control's top left corner at 0, 0.
  virtual void Paint() {}
  bool ClicksFromMouse() const override { return true; }

 private:
  friend class TWinControl;
  TCanvas* canvas_;
};

// A windowed control that paints itself on its canvas.
class PLATFORM_API TCustomControl : public TWinControl {
  PLATFORM_CLASS(TCustomControl, TWinControl, "TCustomControl")
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(QPainter* painter) override;
  bool ClicksFromMouse() const override { return true; }

 private:
  TCanvas* canvas_;
};

// The realised control with this handle; null for any other value.
PLATFORM_API TWinControl* FindControl(HWND handle);
// Whether files dropped on the control arrive as WM_DROPFILES (DragAcceptFiles).
PLATFORM_API bool AcceptsDroppedFiles(const TWinControl* control);

// Key and shift state conversions used by the widget bridge and the UI driver.
PLATFORM_API TShiftState ShiftStateOf(int qtModifiers, int qtButtons = 0);
PLATFORM_API WORD VirtualKeyOf(int qtKey);
PLATFORM_API int QtKeyOf(WORD virtualKey);

}  // namespace Vcl::Controls

// Files dropped on the window (from the desktop, or UiDriver::DropFiles) arrive as
// WM_DROPFILES with an HDROP in WParam (DragQueryFileW reads it; the layer releases it
// after the message unless DragFinish did). The control keeps the setting when its window
// is recreated. Nothing for a handle that is no window.
PLATFORM_API void DragAcceptFiles(HWND window, BOOL accept);
