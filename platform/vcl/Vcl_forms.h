// Forms, frames, data modules and the screen.
//
// A form is a top-level window: its widget is a Qt window holding the main menu's bar (when
// Menu is set) and the client widget its controls lie on. Width and Height are the window's
// client size plus the menu bar (no frame is counted). The form realises its widget when it
// is shown (Show, Visible, ShowModal) or a handle is asked for; without a window system a
// form is a plain object (Show only sets Visible; ShowModal asks the UI driver and never waits).
//
// ShowModal (EInvalidOperation for a visible or disabled form) shows the form
// application-modal and runs a nested loop (Qt's events, the Synchronize queue, the UI
// driver) until ModalResult is set: by code, by a button's ModalResult, by the Default or
// Cancel button (Enter, Esc) or by closing the window (mrCancel). Then OnCloseQuery may veto
// (the loop goes on with ModalResult 0), OnClose may say caNone (likewise); else the form is
// hidden and ModalResult returned. The UI driver is asked when the form becomes modal; a
// scripted driver closes a form no script answers at once (mrCancel) so that nothing waits,
// and gives up (mrCancel) on a form its script leaves open longer than its wait limit.
// An exception other than Exception raised in a handler during the loop ends it and leaves
// ShowModal after the form is hidden.
//
// OnCreate fires in AfterConstruction (Application->CreateForm and metaclass creation call
// it; code that creates a form with new may call it itself), at the latest before the form
// is first shown.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_controls.h"

namespace Vcl::Menus {
class TMainMenu;
class TMenuItem;
}

namespace Vcl::Detail {
// Application->CreateForm: the reference that the next form or data module allocated gets
// before its constructor runs.
PLATFORM_API void* NewInstance(std::size_t size);
}  // namespace Vcl::Detail

namespace Vcl::Forms {

using System::TObject;
using System::UnicodeString;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Types::TRect;
using Vcl::Controls::TControl;
using Vcl::Controls::TModalResult;
using Vcl::Controls::TWinControl;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = System::Set<TBorderIcon, biSystemMenu, biHelp>;
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
PLATFORM_ENUM_TYPEINFO(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
PLATFORM_ENUM_TYPEINFO(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
PLATFORM_SET_TYPEINFO(TBorderIcons)
PLATFORM_ENUM_TYPEINFO(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter)
PLATFORM_ENUM_TYPEINFO(TWindowState, wsNormal, wsMinimized, wsMaximized)
PLATFORM_ENUM_TYPEINFO(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
using TCloseEvent = System::TClosure<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = System::TClosure<void(TObject* Sender, bool& CanClose)>;
using TConstrainedResizeEvent =
    System::TClosure<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

class PLATFORM_API TScrollingWinControl : public TWinControl {
  PLATFORM_CLASS(TScrollingWinControl, TWinControl, "TScrollingWinControl")
 public:
  explicit TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}
};


class PLATFORM_API TCustomForm : public TScrollingWinControl {
  PLATFORM_CLASS(TCustomForm, TScrollingWinControl, "TCustomForm")
 public:
  explicit TCustomForm(TComponent* owner);
  // CreateNew: the same (forms are built in code).
  TCustomForm(TComponent* owner, int dummy);
  ~TCustomForm() override;

  static void* operator new(std::size_t size) { return Vcl::Detail::NewInstance(size); }
  static void operator delete(void* p) { ::operator delete(p); }

  void AfterConstruction() override;
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle s);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  UnicodeString HelpFile() const { return helpFile_; }
  void SetHelpFile(const UnicodeString& f) { helpFile_ = f; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // A control of this form that can take the focus (EInvalidOperation otherwise); it gets
  // the focus when the form is showing.
  void SetActiveControl(TWinControl* control);
  // Makes the control the active one and focuses it.
  void FocusControl(TWinControl* control);
  // Whether the form is the active window.
  bool Active() const;

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r);
  bool Modal() const { return modal_; }
  virtual int ShowModal();

  void Show();
  void Hide() { SetVisible(false); }
  // OnCloseQuery, then OnClose: caHide hides, caFree hides and frees the form later (from the
  // loop), caNone keeps it. A modal form gets ModalResult mrCancel instead.
  void Close();
  // Frees the form from the loop, after the current handler.
  void Release();
  virtual bool CloseQuery();

  Vcl::Menus::TMainMenu* Menu() const { return menu_; }
  void SetMenu(Vcl::Menus::TMainMenu* menu);
  // A menu short-cut of the form's menu: clicks the item.
  virtual bool IsShortCut(WORD key, System::Classes::TShiftState shift);
  // Moves the form so that it lies on the desktop (nearest edge); the monitor is ignored.
  void MakeFullyVisible(void* monitor = nullptr);
  Vcl::Graphics::TCanvas* Canvas() const { return canvas_; }

  void SetFocus() override;
  bool Showing() const override { return Visible(); }
  TRect ClientRect() const override;
  System::Types::TPoint ClientOrigin() const override;
  QWidget* QtClientWidget() const override { return client_; }
  void Dispatch(void* message) override;

  TCloseEvent OnClose() const { return onClose_; }
  void SetOnClose(TCloseEvent e) { onClose_ = e; }
  TCloseQueryEvent OnCloseQuery() const { return onCloseQuery_; }
  void SetOnCloseQuery(TCloseQueryEvent e) { onCloseQuery_ = e; }
  TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent e) { onCreate_ = e; }
  TNotifyEvent OnDestroy() const { return onDestroy_; }
  void SetOnDestroy(TNotifyEvent e) { onDestroy_ = e; }
  TNotifyEvent OnShow() const { return onShow_; }
  void SetOnShow(TNotifyEvent e) { onShow_ = e; }
  TNotifyEvent OnHide() const { return onHide_; }
  void SetOnHide(TNotifyEvent e) { onHide_ = e; }
  TNotifyEvent OnActivate() const { return onActivate_; }
  void SetOnActivate(TNotifyEvent e) { onActivate_ = e; }
  TNotifyEvent OnPaint() const { return onPaint_; }
  void SetOnPaint(TNotifyEvent e) { onPaint_ = e; }
  // Help asked while this form is the active one goes here first (Application's HelpCommand);
  // a help call made inside the handler passes this form by.
  THelpEvent OnHelp() const { return onHelp_; }
  void SetOnHelp(THelpEvent e) { onHelp_ = e; }
  // Limits of the form's size on every change of its bounds (0: no limit), starting from
  // Constraints; the window takes them as its minimum and maximum size.
  TConstrainedResizeEvent OnConstrainedResize() const { return onConstrainedResize_; }
  void SetOnConstrainedResize(TConstrainedResizeEvent e) { onConstrainedResize_ = e; }
  void SetBounds(int left, int top, int width, int height) override;

  // For the menu: the menu's items changed.
  void MenuChanged();
  // Enter and Esc as the form's buttons take them; true when a button clicked.
  bool DialogKey(WORD key, System::Classes::TShiftState shift);
  // Height of the menu bar above the client area (0 without menu or window).
  int MenuBarHeight() const;

 protected:
  void CreateParams(Vcl::Controls::TCreateParams& params) override;
  QWidget* CreateWidget(const Vcl::Controls::TCreateParams& params, QWidget* parent) override;
  void DestroyWnd() override;
  void InitWidget() override;
  void PlaceWidget() override;
  void PaintWindow(QPainter* painter) override;
  void CMVisibleChanged(Winapi::Messages::TMessage& message) override;
  void CMTextChanged(Winapi::Messages::TMessage& message) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Paint();
  virtual void Activate();
  bool AcceptsFocus() const override { return false; }
  bool CanBeTopLevel() const override { return true; }
  bool ClicksFromMouse() const override { return true; }

 private:
  friend class TScreen;
  friend class Vcl::Controls::TWinControl;
  friend class Vcl::Detail::WidgetBridge;
  void EnsureCreated();
  void NoThrowDestroy();
  void ApplyPosition();
  void ApplyWindowFlags();
  void UpdateTabOrder();
  bool CloseModal();
  void SystemClose();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  bool keyPreview_ = false;
  UnicodeString helpFile_;
  TWinControl* activeControl_ = nullptr;
  TModalResult modalResult_ = Vcl::Controls::mrNone;
  bool modal_ = false;
  bool created_ = false;
  bool destroying_ = false;
  bool positioned_ = false;
  Vcl::Menus::TMainMenu* menu_ = nullptr;
  Vcl::Graphics::TCanvas* canvas_;
  QWidget* client_ = nullptr;
  QWidget* menuBar_ = nullptr;
  TCloseEvent onClose_;
  TCloseQueryEvent onCloseQuery_;
  TNotifyEvent onCreate_, onDestroy_, onShow_, onHide_, onActivate_, onPaint_;
  THelpEvent onHelp_;
  TConstrainedResizeEvent onConstrainedResize_;
  bool inHelp_ = false;
  // OnConstrainedResize: clamps the size and gives the window its limits.
  void ConstrainSize(int& width, int& height);

 public:
  // Application's HelpCommand: the form's OnHelp; false (callHelp untouched) without one or
  // while it runs.
  bool DoHelp(int command, intptr_t data, bool& callHelp, bool& handled);
};

class PLATFORM_API TForm : public TCustomForm {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TForm, TCustomForm, "TForm")
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  TForm(TComponent* owner, int dummy) : TCustomForm(owner, dummy) {}
};

class PLATFORM_API TCustomFrame : public TScrollingWinControl {
  PLATFORM_CLASS(TCustomFrame, TScrollingWinControl, "TCustomFrame")
 public:
  explicit TCustomFrame(TComponent* owner);
};

class PLATFORM_API TFrame : public TCustomFrame {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TFrame, TCustomFrame, "TFrame")
 public:
  explicit TFrame(TComponent* owner) : TCustomFrame(owner) {}
};

// The screen: cursor, forms, desktop.
class PLATFORM_API TScreen : public TComponent {
  PLATFORM_COMPONENT_CLASS(TScreen, TComponent, "TScreen")
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  // The application-wide cursor: anything but crDefault is Qt's override cursor.
  System::Uitypes::TCursor Cursor() const { return cursor_; }
  void SetCursor(System::Uitypes::TCursor cursor);
  // The cursor handle of a number (built-in shapes, or registered with SetCursors); null when unknown.
  HANDLE Cursors(int index) const;
  void SetCursors(int index, HANDLE cursor);

  // The form that is active (last activated and still visible); null when none.
  TForm* ActiveForm() const;
  TCustomForm* ActiveCustomForm() const { return activeForm_; }
  int FormCount() const;
  TForm* Forms(int index) const;
  int CustomFormCount() const { return int(forms_.size()); }
  TCustomForm* CustomForms(int index) const;

  // The primary screen's size.
  int Width() const;
  int Height() const;
  // All screens together; a rectangle set by SetDesktopRect (tests) wins.
  TRect DesktopRect() const;
  int DesktopLeft() const { return DesktopRect().Left; }
  int DesktopTop() const { return DesktopRect().Top; }
  int DesktopWidth() const { return DesktopRect().Width(); }
  int DesktopHeight() const { return DesktopRect().Height(); }
  void SetDesktopRect(const TRect& r);
  void ResetDesktopRect();
  int PixelsPerInch() const { return 96; }

  // At shutdown: every form lets its window go; the cursor goes back to normal.
  void ReleaseWindows();
  // For forms.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void SetActiveCustomForm(TCustomForm* form);

 private:
  System::Uitypes::TCursor cursor_ = System::Uitypes::crDefault;
  bool overriding_ = false;
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  bool desktopSet_ = false;
  TRect desktop_;
  std::vector<std::pair<int, HANDLE>> cursors_;
};

extern PLATFORM_API TScreen* Screen;

}  // namespace Vcl::Forms

namespace Vcl::Detail {
// The reference CreateForm hands to NewInstance.
PLATFORM_API void**& PendingReference();
// The screen object of the process (made on first use, never freed).
PLATFORM_API Vcl::Forms::TScreen* DefaultScreen();
// Lets the window of every remaining form go (at shutdown).
PLATFORM_API void ReleaseWindows();
// Frees the forms that Release asked to free.
PLATFORM_API void FreeReleasedForms();
}  // namespace Vcl::Detail

namespace Vcl::Forms {

// The form a control lies on: the topmost one (topForm) or the nearest; null when none.
PLATFORM_API TCustomForm* GetParentForm(TControl* control, bool topForm = true);
// As GetParentForm; EInvalidOperation "Control 'X' has no parent window" when none.
PLATFORM_API TCustomForm* ValidParentForm(TControl* control, bool topForm = true);

}  // namespace Vcl::Forms

namespace System::Classes {

// A container of non-visual components (datasets, data sources, timers).
class PLATFORM_API TDataModule : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDataModule, TComponent, "TDataModule")
 public:
  explicit TDataModule(TComponent* owner);
  TDataModule(TComponent* owner, int) : TDataModule(owner) {}
  ~TDataModule() override;

  static void* operator new(std::size_t size) { return Vcl::Detail::NewInstance(size); }
  static void operator delete(void* p) { ::operator delete(p); }

  void AfterConstruction() override;
  void BeforeDestruction() override;
  TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent e) { onCreate_ = e; }
  TNotifyEvent OnDestroy() const { return onDestroy_; }
  void SetOnDestroy(TNotifyEvent e) { onDestroy_ = e; }

 private:
  bool destroying_ = false;
  TNotifyEvent onCreate_, onDestroy_;
};

}  // namespace System::Classes
