// The UI driver: the seam between the program's windows and whoever answers them.
//
// Message boxes, message dialogs and input queries are real modal forms of ours when a
// window system runs (Application->MessageBox, MessageBoxW, MessageDlg, InputQuery all reach
// the current driver, whose base implementation builds and shows the box); the driver is also
// told when a form is shown, when it becomes modal, when a popup menu opens and each time the
// loop runs (ProcessMessages and every turn of a modal loop).
//
// Drivers:
//  - HeadlessUiDriver (the default without a display): nobody can answer; boxes give 0
//    ("no box can be shown") and modal forms close at once with mrCancel.
//  - UiDriver's own behaviour (the default on a real display): boxes and modal forms wait
//    for the person.
//  - ScriptedUiDriver (tests, a host without a display): answers from handlers registered
//    for forms (by class name, Name or Caption) and boxes, and from the queue of answers
//    (Push, PushText), and logs what was shown. A modal form or box that nothing answers closes
//    at once (mrCancel, or the box's first button) and counts as unanswered, so nothing waits.
//    Without a window system the queue answers the boxes directly (no form is built).
//    File dialogs (TOpenDialog/TSaveDialog) always take their answer from the queue.
//
// Handlers act through real Qt events with the static helpers below (Find, Type, Check,
// Select, PressKey, Click, ...), and can save a form as PNG (Grab; QX_KEEP_GRABS=DIR keeps a
// copy of each) or as text (Dump).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_geometry.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/vcl/Vcl_uitypes.h"
#include "platform/win/Win_types.h"

namespace Vcl::Forms {
class TCustomForm;
}
namespace Vcl::Controls {
class TControl;
}
namespace Vcl::Menus {
class TPopupMenu;
class TMenuItem;
}
namespace Vcl::Extctrls {
class TTimer;
}
namespace Vcl::Comctrls {
class TTreeNode;
}

namespace Vcl {

using System::UnicodeString;

enum class UiKind { MessageBox, MessageDlg, InputQuery, Modal, Execute, Progress, Popup };

struct UiEvent {
  UiKind kind;
  UnicodeString caption;
  UnicodeString text;
  int flags = 0;   // message-box flags, dialog type or buttons
  int result = 0;  // what the driver answered (a form: its modal result)
  unsigned buttons = 0;  // dialog buttons as bits (1 << mbYes ...)
  int helpContext = 0;   // help context of a dialog
};

// A file open or save dialog as TOpenDialog/TSaveDialog hand it to the driver (filter:
// "text|pattern|..."; filterIndex 1-based; defaultExt without the dot). A driver that
// answers true gives the chosen full name in fileName and the filter entry used in filterIndex.
struct FileDialogRequest {
  bool save = false;
  UnicodeString title;
  UnicodeString fileName;
  UnicodeString initialDir;
  UnicodeString filter;
  int filterIndex = 1;
  UnicodeString defaultExt;
};

// What kind of box a box form is (boxes are TForms of ours; UiDriver::BoxOf tells them apart).
struct BoxInfo {
  UiKind kind = UiKind::MessageBox;
  // The modal result the box gives when nothing answers it (its first button).
  int defaultResult = 0;
  UnicodeString text;  // the message or the prompt
};

class PLATFORM_API UiDriver {
 public:
  virtual ~UiDriver();
  // MB_* flags; returns IDOK, IDCANCEL, IDYES, IDNO ... or 0 when no box can be shown.
  virtual int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags);
  // Dialog type (mtWarning 0 ... mtCustom 4), buttons as bits (1 << mbYes ...); returns a modal result.
  virtual int MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType, unsigned buttons,
                         int helpContext);
  // Returns true when confirmed; value holds the text entered.
  virtual bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value);
  // A file dialog: true when a file was chosen (request.fileName, request.filterIndex set).
  // The base driver shows Qt's non-native file dialog (false without a window system).
  virtual bool FileDialog(FileDialogRequest& request);
  // Runs queued work (called by Application->ProcessMessages and each turn of a modal loop).
  virtual void ProcessMessages() {}
  // A form became visible.
  virtual void FormShown(Vcl::Forms::TCustomForm* form);
  // A form became modal (shown, before its loop runs). True: somebody will close it (the
  // loop waits); false: it closes at once with mrCancel unless a result is set already.
  virtual bool FormModal(Vcl::Forms::TCustomForm* form);
  // A modal form's loop ended with this result (boxes included).
  virtual void FormModalEnded(Vcl::Forms::TCustomForm*, int) {}
  // A popup menu opens at a screen point.
  virtual void Popup(Vcl::Menus::TPopupMenu* menu, int x, int y);
  // Work is pending that needs the loop to turn without waiting for events.
  virtual bool HasPendingWork() const { return false; }
  // A person answers: modal loops wait for them as long as it takes.
  virtual bool Interactive() const { return true; }
  // How long (real milliseconds) a modal loop may wait without anybody answering before
  // it gives up with mrCancel (0: no limit); then ModalGaveUp is called.
  virtual int ModalWaitLimitMs() const { return 0; }
  virtual void ModalGaveUp(Vcl::Forms::TCustomForm*) {}

  // --- Helpers for scripts (real Qt events; EInvalidOperation when a control is missing,
  // hidden or disabled) ---
  // A control by Name path below the form ("BTN_OK", "DLG_X.PNL.BTN_OK": the form's own name
  // or its class name may come first; each part is a component owned by the previous one,
  // ignoring case).
  static Vcl::Controls::TControl* Find(Vcl::Forms::TCustomForm* form, const UnicodeString& path);
  // The first control of a class (by class name) in the form's tree; null when none.
  static Vcl::Controls::TControl* FindByClass(Vcl::Forms::TCustomForm* form, const UnicodeString& className);
  // Focuses an edit-like control and types the text (replace: over everything; else at the end).
  static void Type(Vcl::Controls::TControl* control, const UnicodeString& text, bool replace = true);
  // Clicks a check box (space key) when its state differs; checks a radio button.
  static void Check(Vcl::Controls::TControl* control, bool checked);
  // Moves a combo box or list box to the item (by arrow keys).
  static void Select(Vcl::Controls::TControl* control, int index);
  static void Select(Vcl::Controls::TControl* control, const UnicodeString& itemText);
  // A key press and release (virtual key, shift state) on the control (the form: its focused control).
  static void PressKey(Vcl::Controls::TControl* control, WORD key, System::Classes::TShiftState shift = {});
  // A left click in the middle of the control (or at x, y of it).
  static void Click(Vcl::Controls::TControl* control);
  static void ClickAt(Vcl::Controls::TControl* control, int x, int y);
  // The same with the button and keys of the shift state: ssRight or ssMiddle (else the left
  // button), ssShift, ssCtrl and ssAlt held.
  static void ClickAt(Vcl::Controls::TControl* control, int x, int y, System::Classes::TShiftState shift);
  // A click in the middle of a rectangle of the control (a grid cell's bounds), with the shift state.
  static void ClickIn(Vcl::Controls::TControl* control, const System::Types::TRect& rect,
                      System::Classes::TShiftState shift = {});
  // A left-button drag: pressed at x0, y0 of the control, moved with the button held in a few
  // steps to x1, y1 (both taken where the control is when the drag starts), released there.
  static void Drag(Vcl::Controls::TControl* control, int x0, int y0, int x1, int y1);
  // A left double click at x, y of the control (-1: its middle): a click, then the second
  // press as the double click (OnClick, then OnDblClick, as from the mouse). A radio button
  // or check box takes clicks on its mark or caption only (x = 6 hits the mark).
  static void DoubleClick(Vcl::Controls::TControl* control, int x = -1, int y = -1);
  // Drops the files (full names) on the middle of a windowed control, as a drag from the
  // desktop does (drag enter, then drop, as real Qt events); nothing arrives when the control
  // does not accept them.
  static void DropFiles(Vcl::Controls::TControl* control, const std::vector<UnicodeString>& files);
  // Opens a combo box's list (F4), moves to the entry with the arrow keys and takes it with
  // Enter, as a user picks from the list; for every combo box whose window is a Qt combo box.
  static void Pick(Vcl::Controls::TControl* control, const UnicodeString& entry);
  // A cell of a grid whose window is a Qt item view (row and column of what it shows, 0-based),
  // scrolled into view, in the control's coordinates. For a VCL data grid: the record row
  // of the rows shown and the column's index; for another VCL grid: its cell coordinates.
  static System::Types::TRect GridCellRect(Vcl::Controls::TControl* grid, int row, int column);
  // The in-place editor over a grid's cell: the topmost control at the cell's middle that is
  // not the grid; null when the grid shows none there.
  static Vcl::Controls::TControl* CellEditor(Vcl::Controls::TControl* grid, const System::Types::TRect& cell);
  // Clicks the cell, then types the text into the in-place editor that shows over it (its
  // text replaced; an empty text empties it).
  static void SetCellText(Vcl::Controls::TControl* grid, int row, int column, const UnicodeString& text);
  // The text a grid's cell shows (the cell as for GridCellRect).
  static UnicodeString CellText(Vcl::Controls::TControl* grid, int row, int column);
  // Clicks the cell, then picks the entry from the list of the in-place editor over it (Pick).
  static void PickInCell(Vcl::Controls::TControl* grid, int row, int column, const UnicodeString& entry);
  // Triggers a menu item's action.
  static void ClickMenu(Vcl::Menus::TMenuItem* item);
  // Sets the form's modal result.
  static void CloseModal(Vcl::Forms::TCustomForm* form, int modalResult);
  // Closes the form as the window's close box does (a modal form gives mrCancel).
  static void CloseBySystemMenu(Vcl::Forms::TCustomForm* form);
  // Turns the mouse wheel over the control's centre: delta in eighths of a degree (120 one
  // notch; negative towards the user), as a real Qt wheel event.
  static void Wheel(Vcl::Controls::TControl* control, int delta);
  // Moves the pointer over the control to x, y (ClickAt's coordinates), a real Qt mouse
  // move with no button held.
  static void MoveTo(Vcl::Controls::TControl* control, int x, int y);
  // A shown tree node's check box (checkBox) or caption in the tree control's coordinates,
  // for MoveTo and ClickAt; EInvalidOperation when the node is not shown.
  static System::Types::TRect TreeNodeRect(Vcl::Comctrls::TTreeNode* node, bool checkBox);
  // Fires a timer's OnTimer now.
  static void FireTimer(Vcl::Extctrls::TTimer* timer);
  // Saves the form (realised if needed) as a PNG of the form's size; false when it cannot.
  static bool Grab(Vcl::Forms::TCustomForm* form, const UnicodeString& fileName);
  // One line per control, indented two blanks per depth: class, name, [left,top widthxheight],
  // then caption="..." (edits, memos: text="..."; a password edit its mask character per
  // character; combo boxes: text, index and items; list boxes: index and items; check
  // boxes: checked=true/false/grayed), " hidden", " disabled":
  //   TDLG_X DLG_X [0,0 320x200] caption="Settings"
  //     TEdit EDT_Name [8,8 150x21] text="abc"
  static UnicodeString Dump(Vcl::Forms::TCustomForm* form);
  // Whether a form is one of the layer's boxes, and which.
  static const BoxInfo* BoxOf(const Vcl::Forms::TCustomForm* form);
  // For the box forms.
  static void RegisterBox(const Vcl::Forms::TCustomForm* form, const BoxInfo* info);
  static void UnregisterBox(const Vcl::Forms::TCustomForm* form);
};

// Nobody can answer: every question gets the "none" answer, modal forms close at once.
class PLATFORM_API HeadlessUiDriver : public UiDriver {
 public:
  int MessageBox(const UnicodeString&, const UnicodeString&, int) override { return 0; }
  int MessageDlg(const UnicodeString&, const UnicodeString&, int, unsigned, int) override { return 0; }
  bool InputQuery(const UnicodeString&, const UnicodeString&, UnicodeString&) override { return false; }
  bool FileDialog(FileDialogRequest&) override { return false; }
  bool FormModal(Vcl::Forms::TCustomForm*) override { return false; }
  void Popup(Vcl::Menus::TPopupMenu*, int, int) override {}
  bool Interactive() const override { return false; }
};

// Answers from handlers and a queue and logs every question. An empty queue answers with
// the default button of the box (the first one) and counts it as unanswered.
class PLATFORM_API ScriptedUiDriver : public UiDriver {
 public:
  struct Answer {
    int result = 0;
    bool hasText = false;
    UnicodeString text;
    int filterIndex = 0;  // a file dialog's filter entry (0: as the dialog proposed)
  };
  using FormHandler = std::function<void(Vcl::Forms::TCustomForm* form)>;
  using PopupHandler = std::function<void(Vcl::Menus::TPopupMenu* menu, int x, int y)>;

  ScriptedUiDriver();
  ~ScriptedUiDriver() override;

  // The queue of answers for boxes (and modal forms without a handler): the result (a
  // button's IDxxx / mrXxx) and, for an input query, the text to type.
  void Push(int result) { answers_.push_back({result, false, UnicodeString()}); }
  void PushText(int result, const UnicodeString& text) { answers_.push_back({result, true, text}); }
  // A file dialog confirmed with this name (relative: in the dialog's folder) and filter entry.
  // A file dialog takes any answer from the queue: mrOk with a text chooses that name, mrOk
  // without one the proposed name, anything else cancels; an empty queue cancels (unanswered).
  // Logged as UiKind::Execute: caption = title, text = the name given back (cancelled: the
  // proposed one), flags = 1 for a save dialog, result = mrOk or mrCancel.
  void PushFile(const UnicodeString& name, int filterIndex = 0) {
    answers_.push_back({1, true, name, filterIndex});
  }
  size_t Pending() const { return answers_.size(); }
  int Unanswered() const { return unanswered_; }
  const std::vector<UiEvent>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // Handlers; they stay until removed. A key matches a form's class name or Name (ignoring
  // case) or its Caption (exactly); an empty key matches every form. Boxes go to OnBox
  // handlers (or the queue), never to OnModal ones.
  int OnShow(const UnicodeString& key, FormHandler handler);
  int OnModal(const UnicodeString& key, FormHandler handler);
  // A box (message box, message dialog, input query) appears; before the queue is asked.
  int OnBox(FormHandler handler);
  // The n-th (1-based) loop turn while a matching form is visible (counted from its showing).
  int OnProcessMessages(const UnicodeString& key, int n, FormHandler handler);
  // The n-th (1-based) loop turn counted from the registration, whether a form is visible
  // or not: a script can step into work that runs the loop itself (a long scan that calls
  // ProcessMessages), e.g. to move the platform clock on (AdvanceTickCount).
  int OnLoopTurn(int n, std::function<void()> handler);
  // Moves the platform tick counter ms milliseconds on from its reading now
  // (Win::StartTickCountAt).
  static void AdvanceTickCount(DWORD ms);
  int OnPopup(PopupHandler handler);
  void Remove(int handlerId);
  // A modal form waits this long (real ms) for its script before giving up (mrCancel, unanswered).
  void SetModalWaitLimitMs(int ms) { waitLimitMs_ = ms; }

  int MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) override;
  int MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType, unsigned buttons,
                 int helpContext) override;
  bool InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) override;
  bool FileDialog(FileDialogRequest& request) override;
  void ProcessMessages() override;
  void FormShown(Vcl::Forms::TCustomForm* form) override;
  bool FormModal(Vcl::Forms::TCustomForm* form) override;
  void FormModalEnded(Vcl::Forms::TCustomForm* form, int result) override;
  void Popup(Vcl::Menus::TPopupMenu* menu, int x, int y) override;
  bool HasPendingWork() const override;
  bool Interactive() const override { return false; }
  int ModalWaitLimitMs() const override { return waitLimitMs_; }
  void ModalGaveUp(Vcl::Forms::TCustomForm* form) override;

 protected:
  bool Next(Answer& a);

 private:
  struct Handler;
  bool Matches(const UnicodeString& key, Vcl::Forms::TCustomForm* form) const;
  bool AnswerBox(Vcl::Forms::TCustomForm* box, const BoxInfo& info);

  std::deque<Answer> answers_;
  std::vector<UiEvent> log_;
  int unanswered_ = 0;
  int nextId_ = 1;
  int waitLimitMs_ = 20000;
  std::vector<Handler*> handlers_;
};

// The current driver; never null (headless by default, the base driver on a real display).
PLATFORM_API UiDriver* CurrentUiDriver();
// Installs a driver (null restores the default) and returns the previous one.
PLATFORM_API UiDriver* SetUiDriver(UiDriver* driver);

// Installs a driver for a scope.
class ScopedUiDriver {
 public:
  explicit ScopedUiDriver(UiDriver* d) : prev_(SetUiDriver(d)) {}
  ~ScopedUiDriver() { SetUiDriver(prev_); }
  ScopedUiDriver(const ScopedUiDriver&) = delete;
  ScopedUiDriver& operator=(const ScopedUiDriver&) = delete;

 private:
  UiDriver* prev_;
};

// Button results of message boxes.
constexpr int kIDOK = 1, kIDCANCEL = 2, kIDABORT = 3, kIDRETRY = 4, kIDIGNORE = 5, kIDYES = 6, kIDNO = 7;
// The result of the default (first) button of a box with these MB_* flags.
PLATFORM_API int DefaultMessageBoxResult(int flags);
// The result of the first closing button of a dialog with these buttons (bits 1 << mbYes ...).
PLATFORM_API int FirstButtonResult(unsigned buttons);
// A name typed into a file dialog as the dialog completes it: relative names in the dialog's
// folder (initialDir, else the folder of the proposed name), defaultExt added to a name
// without an extension.
PLATFORM_API UnicodeString CompleteFileDialogName(const FileDialogRequest& request, const UnicodeString& typed);

}  // namespace Vcl
