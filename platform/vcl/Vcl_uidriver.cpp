/*
 * Lets a script work VCL forms through Qt as a user would, and decides who answers message boxes,
 * dialogs and popup menus. The static helpers check that a control is usable, turn a request into
 * key, mouse or drop events for its widget, and throw EInvalidOperation when the target cannot be
 * found or reached. A process-wide slot holds the current driver, and while it is empty the choice
 * depends on whether there is a display. The scripted driver answers from registered handlers or a
 * queue of prepared answers, logs what was asked and counts what nobody answered. Handlers and
 * answers must therefore be in place before the code that opens the form or box runs.
 */
#include "platform/vcl/Vcl_uidriver.h"

#include <QtTest/qtestspontaneevent.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <atomic>
#include <cstdlib>
#include <map>

#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_files.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_filedialogs.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_loop.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_treeview.h"
#include "platform/vcl/Vcl_widgets.h"
#include "platform/win/Win_time.h"

namespace Vcl {

using System::Sysutils::EInvalidOperation;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;
using Vcl::Detail::Q;
using Vcl::Forms::TCustomForm;

UiDriver::~UiDriver() = default;

namespace {

HeadlessUiDriver& Headless() {
  static HeadlessUiDriver d;
  return d;
}

UiDriver& Desktop() {
  static UiDriver d;
  return d;
}

// Null means that no driver was set, and CurrentUiDriver then picks one itself. The slot does not
// own the driver, so whoever installs one must keep it alive until it is replaced.
std::atomic<UiDriver*>& Slot() {
  static std::atomic<UiDriver*> s{nullptr};
  return s;
}

// The map is created on first use and never deleted, so a box that unregisters during static
// destruction still finds it. There is no lock around it.
std::map<const TCustomForm*, const BoxInfo*>& Boxes() {
  static auto* m = new std::map<const TCustomForm*, const BoxInfo*>;
  return *m;
}

// Being noreturn, it lets callers use a pointer right after the check without an else branch.
[[noreturn]] void Fail(const UnicodeString& what) { throw EInvalidOperation(u"UI driver: " + what); }

UnicodeString Describe(const TControl* c) { return c->Name().IsEmpty() ? c->ClassName() : c->Name(); }

// The control must be realised, showing and enabled; its widget.
QWidget* UsableWidget(TControl* c) {
  // The state checks come before the window system check, so a script without a display still
  // learns first that its control is hidden or disabled.
  if (!c) Fail(u"no control");
  if (!c->Showing()) Fail(u"control '" + Describe(c) + u"' is not showing");
  // A control counts as disabled when one of its parents is, so the whole chain up to the form is
  // walked.
  for (const TControl* p = c; p; p = p->Parent())
    if (!p->Enabled()) Fail(u"control '" + Describe(c) + u"' is disabled");
  if (!Vcl::Loop::HaveWindowSystem()) Fail(u"no window system runs");
  auto* w = dynamic_cast<TWinControl*>(c);
  if (!w) Fail(u"control '" + Describe(c) + u"' has no window");
  // The Qt widget may not exist yet; HandleNeeded has to come before QtWidget is read.
  w->HandleNeeded();
  return w->QtWidget();
}

// Runs a script action; exceptions kept during Qt's dispatch come back here.
template <class F>
void Act(F&& f) {
  // The runner must exist before f sends its events, and Rethrow must follow them, or an exception
  // raised in an event handler would not reach the script. If f itself throws, Rethrow is skipped
  // and that exception travels on directly.
  Vcl::Loop::Runner runner;
  f();
  runner.Rethrow();
}

Qt::KeyboardModifiers ModifiersOf(System::Classes::TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.Contains(System::Classes::ssShift)) m |= Qt::ShiftModifier;
  if (s.Contains(System::Classes::ssCtrl)) m |= Qt::ControlModifier;
  if (s.Contains(System::Classes::ssAlt)) m |= Qt::AltModifier;
  return m;
}

// Gives the text that goes with a key press, since Qt widgets insert the event's text and not its
// key code. Keys outside the handled set give an empty string.
QString KeyText(WORD key, System::Classes::TShiftState s) {
  bool shift = s.Contains(System::Classes::ssShift);
  if (s.Contains(System::Classes::ssCtrl) || s.Contains(System::Classes::ssAlt)) {
    // Ctrl with a letter gives the control character: 'A' is 65, so Ctrl+A gives 1 and Ctrl+Z
    // gives 26. Other Ctrl or Alt combinations carry no text, so they insert nothing.
    if (s.Contains(System::Classes::ssCtrl) && key >= 'A' && key <= 'Z') return QString(QChar(key - 'A' + 1));
    return QString();
  }
  // Virtual key codes for letters are the capitals, so without Shift 32 is added: 65 becomes 97,
  // 'a'. Digits below ignore Shift.
  if (key >= 'A' && key <= 'Z') return QString(QChar(shift ? key : key + 32));
  if (key >= '0' && key <= '9') return QString(QChar(key));
  switch (key) {
    case VK_SPACE: return QStringLiteral(" ");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_ESCAPE: return QString(QChar(27));
    case VK_BACK: return QString(QChar(8));
    case VK_TAB: return QStringLiteral("\t");
    default: return QString();
  }
}

void SendKey(QWidget* w, WORD key, System::Classes::TShiftState shift) {
  Qt::KeyboardModifiers mods = ModifiersOf(shift);
  // QTest::Click sends both the press and the release, so one call is a complete keystroke.
  QTest::sendKeyEvent(QTest::Click, w, Qt::Key(Vcl::Controls::QtKeyOf(key)), KeyText(key, shift), mods);
}

// Sends one character as a keystroke. Qt's key codes for letters are the capitals, so 'a' and 'A'
// both go out as key 'A' and the text alone carries the case, with no Shift modifier. Characters
// other than letters A to Z, digits and space use Key_unknown and also rely on the text.
void SendChar(QWidget* w, QChar ch) {
  Qt::Key key = Qt::Key_unknown;
  QChar up = ch.toUpper();
  if ((up >= QLatin1Char('A') && up <= QLatin1Char('Z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
      ch == QLatin1Char(' '))
    key = Qt::Key(up.unicode());
  QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
}

// Keeps a dumped value on one line: quotes and backslashes get a backslash, and CR and LF become
// \r and \n. For example a"b is written as "a\"b". The index starts at 1, as UnicodeString counts
// from there.
UnicodeString Quote(const UnicodeString& s) {
  UnicodeString out(u"\"");
  for (int i = 1; i <= s.Length(); ++i) {
    System::WideChar c = s[i];
    if (c == u'"' || c == u'\\') out += u'\\';
    if (c == u'\r') {
      out += u"\\r";
      continue;
    }
    if (c == u'\n') {
      out += u"\\n";
      continue;
    }
    out += c;
  }
  return out + u"\"";
}

UnicodeString Num(int v) { return UnicodeString(std::to_string(v).c_str()); }

// Writes one line per control and then its children, two spaces deeper per level. Hidden and
// disabled controls are listed too and marked as such, so the dump shows the whole tree and not
// just what is on screen.
void DumpControl(const TControl* c, int depth, UnicodeString& out) {
  using namespace Vcl::Stdctrls;
  out += UnicodeString::StringOfChar(u' ', depth * 2) + c->ClassName();
  if (!c->Name().IsEmpty()) out += u" " + c->Name();
  out += u" [" + Num(c->Left()) + u"," + Num(c->Top()) + u" " + Num(c->Width()) + u"x" + Num(c->Height()) + u"]";
  // The tests form a chain, so a control gets the details of the first type that fits, and the
  // caption is written just for controls that are no combo, list or edit.
  if (auto* combo = dynamic_cast<const TCustomComboBox*>(c)) {
    out += u" text=" + Quote(combo->Text()) + u" index=" + Num(combo->ItemIndex()) + u" items=" +
           Num(combo->Items()->Count());
  } else if (auto* list = dynamic_cast<const TCustomListBox*>(c)) {
    out += u" index=" + Num(list->ItemIndex()) + u" items=" + Num(list->Items()->Count());
  } else if (auto* edit = dynamic_cast<const TCustomEdit*>(c)) {
    // A password edit shows its mask, never the text.
    const WideChar mask = edit->PasswordChar();
    // The mask is repeated for the length of the text: five characters with mask '*' give "*****".
    out += u" text=" + Quote(mask ? UnicodeString::StringOfChar(mask, c->Text().Length()) : c->Text());
  } else {
    if (!c->Caption().IsEmpty()) out += u" caption=" + Quote(c->Caption());
    if (auto* check = dynamic_cast<const TCustomCheckBox*>(c))
      out += check->State() == cbGrayed ? u" checked=grayed" : check->Checked() ? u" checked=true" : u" checked=false";
    if (auto* radio = dynamic_cast<const TRadioButton*>(c)) out += radio->Checked() ? u" checked=true" : u" checked=false";
  }
  if (!c->Visible()) out += u" hidden";
  if (!c->Enabled()) out += u" disabled";
  out += u"\n";
  if (auto* w = dynamic_cast<const TWinControl*>(c))
    for (int i = 0; i < w->ControlCount(); ++i) DumpControl(w->Controls(i), depth + 1, out);
}

// Searches depth first and tests the control itself before its children, so the form can be its
// own match and the first match in child order wins. The class name is compared without regard to
// case.
const TControl* FindClassIn(const TControl* c, const UnicodeString& name) {
  if (c->ClassName().CompareIC(name) == 0) return c;
  if (auto* w = dynamic_cast<const TWinControl*>(c))
    for (int i = 0; i < w->ControlCount(); ++i)
      if (const TControl* f = FindClassIn(w->Controls(i), name)) return f;
  return nullptr;
}

}  // namespace

// Finds the result for the lowest set bit that closes the box, whatever order the buttons appear
// in. With mbOK and mbCancel the mask is 4 + 8 = 12, so bit 2 is met first and the result is 1.
// mbHelp maps to 0 and is passed over; a mask with no closing button gives 0.
int FirstButtonResult(unsigned buttons) {
  // mbYes 0, mbNo 1, mbOK 2, mbCancel 3, mbAbort 4, mbRetry 5, mbIgnore 6, mbAll 7, mbNoToAll 8,
  // mbYesToAll 9, mbHelp 10 (does not close), mbClose 11.
  static const int results[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0, 11};
  for (int b = 0; b < 12; ++b)
    if (buttons & (1u << b) && results[b]) return results[b];
  return 0;
}

// An installed driver wins over the automatic choice. The display is asked about on each call
// while the slot is empty, so the answer is not fixed at start-up.
UiDriver* CurrentUiDriver() {
  if (UiDriver* d = Slot().load()) return d;
  return Vcl::Loop::HaveDisplay() ? &Desktop() : static_cast<UiDriver*>(&Headless());
}

// Returns the previous driver so that a caller can put it back later; passing null returns to the
// automatic choice.
UiDriver* SetUiDriver(UiDriver* driver) { return Slot().exchange(driver); }

// The low four bits hold the button set and the higher ones are ignored: flags 0x24 give 4, so the
// result is kIDYES. The result is the first button of the set, which makes an unattended run agree
// and not cancel.
int DefaultMessageBoxResult(int flags) {
  switch (flags & 0x0F) {
    case 0: return kIDOK;      // MB_OK
    case 1: return kIDOK;      // MB_OKCANCEL
    case 2: return kIDABORT;   // MB_ABORTRETRYIGNORE
    case 3: return kIDYES;     // MB_YESNOCANCEL
    case 4: return kIDYES;     // MB_YESNO
    case 5: return kIDRETRY;   // MB_RETRYCANCEL
    default: return kIDOK;
  }
}

// ---------------------------------------------------------------------------
// The base driver: real boxes; a person answers.

int UiDriver::MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) {
  return Vcl::Detail::ShowMessageBoxForm(text, caption, flags);
}

int UiDriver::MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType, unsigned buttons,
                         int helpContext) {
  return Vcl::Detail::ShowMessageDlgForm(caption, text, dlgType, buttons, helpContext);
}

bool UiDriver::InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) {
  return Vcl::Detail::ShowInputQueryForm(caption, prompt, value);
}

bool UiDriver::FileDialog(FileDialogRequest& request) { return Vcl::Detail::ShowFileDialog(request); }

// Turns what was typed into the name a file dialog would return. A name that does not start with a
// slash or backslash is put in the initial directory or, if there is none, in the directory of the
// request's current file name. With initialDir "/data", defaultExt "txt" and typed "a", the result
// is "/data/a.txt". An empty name stays empty.
UnicodeString CompleteFileDialogName(const FileDialogRequest& request, const UnicodeString& typed) {
  UnicodeString name = typed;
  if (!name.IsEmpty() && name[1] != u'/' && name[1] != u'\\') {
    UnicodeString dir = request.initialDir.IsEmpty() ? System::Sysutils::ExtractFilePath(request.fileName)
                                                     : System::Sysutils::IncludeTrailingPathDelimiter(request.initialDir);
    name = dir + name;
  }
  // The extension is added just when the name has a file part without one, so "a.csv" stays as it
  // is. defaultExt is expected without its dot, because the dot is added here.
  if (!request.defaultExt.IsEmpty() && !System::Sysutils::ExtractFileName(name).IsEmpty() &&
      System::Sysutils::ExtractFileExt(name).IsEmpty())
    name += u"." + request.defaultExt;
  return name;
}

void UiDriver::FormShown(TCustomForm*) {}

// The base driver leaves the form alone, since a person works it; the result only tells whether a
// window system runs.
bool UiDriver::FormModal(TCustomForm*) { return Vcl::Loop::HaveWindowSystem(); }

void UiDriver::Popup(Vcl::Menus::TPopupMenu* menu, int x, int y) {
  if (!menu || !Vcl::Loop::HaveWindowSystem()) return;
  // The Qt menu is built for this one showing and deleted afterwards. exec returns only when the
  // menu has closed, so it outlives its use.
  std::unique_ptr<QMenu> m(menu->NewQtMenu());
  m->exec(QPoint(x, y));
}

// Just the pointer is stored, so info must stay valid until UnregisterBox. Registering the same
// form again replaces the earlier entry.
void UiDriver::RegisterBox(const TCustomForm* form, const BoxInfo* info) { Boxes()[form] = info; }
void UiDriver::UnregisterBox(const TCustomForm* form) { Boxes().erase(form); }

// Null means that the form is an ordinary one and not a message, input or similar box; the
// scripted driver uses this to tell them apart.
const BoxInfo* UiDriver::BoxOf(const TCustomForm* form) {
  auto it = Boxes().find(form);
  return it == Boxes().end() ? nullptr : it->second;
}

// --- Script helpers ---

TControl* UiDriver::Find(TCustomForm* form, const UnicodeString& path) {
  // Resolves a dotted path, looking up each part among the components of the one found before. An
  // empty path gives the form itself.
  if (!form) Fail(u"no form");
  System::Classes::TComponent* cur = form;
  UnicodeString rest = path;
  bool first = true;
  while (!rest.IsEmpty()) {
    // Pos counts from 1 and gives 0 when there is no dot. For "Frame1.Edit1" dot is 7, so part is
    // "Frame1" and rest becomes "Edit1".
    int dot = rest.Pos(u".");
    UnicodeString part = dot ? rest.SubString(1, dot - 1) : rest;
    rest = dot ? rest.SubString(dot + 1, rest.Length()) : UnicodeString();
    // The path may begin with the form's own name or class, and that part is then skipped. A
    // component of the same name on the form takes precedence, so it can still be reached.
    if (first && (part.CompareIC(form->Name()) == 0 || part.CompareIC(form->ClassName()) == 0) &&
        !form->FindComponent(part)) {
      first = false;
      continue;
    }
    first = false;
    System::Classes::TComponent* next = cur->FindComponent(part);
    if (!next) Fail(u"no control '" + path + u"' on form '" + Describe(form) + u"'");
    cur = next;
  }
  // FindComponent also finds components that are not controls, such as timers, and the script
  // cannot click or type into those.
  auto* c = dynamic_cast<TControl*>(cur);
  if (!c) Fail(u"'" + path + u"' is no control");
  return c;
}

TControl* UiDriver::FindByClass(TCustomForm* form, const UnicodeString& className) {
  // The search works on const controls; the cast gives back the access the caller already had
  // through form. Unlike Find, a missing control gives null and no exception.
  return form ? const_cast<TControl*>(FindClassIn(form, className)) : nullptr;
}

// Types the text one keystroke at a time, so the control's key and change events run as for a
// user. The keys go to the control's own widget after it has been given the focus.
void UiDriver::Type(TControl* control, const UnicodeString& text, bool replace) {
  QWidget* w = UsableWidget(control);
  Act([&] {
    // The static_cast holds because UsableWidget has already refused controls that are not a
    // TWinControl.
    static_cast<TWinControl*>(control)->SetFocus();
    // When replacing, Ctrl+A selects the old text and the first character typed overwrites it.
    // Otherwise the cursor goes to the end first: in a multi-line edit plain End would stop at the
    // end of the current line, so Ctrl+End is used there.
    if (replace)
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    else if (qobject_cast<QPlainTextEdit*>(w))
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_End, QString(), Qt::ControlModifier);
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_End, QString(), Qt::NoModifier);
    QString s = Q(text);
    for (QChar ch : s) SendChar(w, ch);
  });
}

void UiDriver::Check(TControl* control, bool checked) {
  if (auto* radio = dynamic_cast<Vcl::Stdctrls::TRadioButton*>(control)) {
    // A user can only check a radio button (checking another unchecks it).
    if (!checked && radio->Checked()) Fail(u"'" + Describe(control) + u"' is a radio button and cannot be unchecked");
    QWidget* w = UsableWidget(control);
    Act([&] {
      // Checked inside the action, so a radio button already in the wanted state gets no key and
      // fires no events.
      if (radio->Checked() == checked) return;
      radio->SetFocus();
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    });
    return;
  }
  auto* box = dynamic_cast<Vcl::Stdctrls::TCustomCheckBox*>(control);
  // A null control also ends up here, as dynamic_cast of null gives null; hence the test before
  // Describe.
  if (!box) Fail(u"'" + (control ? Describe(control) : UnicodeString()) + u"' is no check box");
  QWidget* w = UsableWidget(control);
  Act([&] {
    // A box with a grayed state can need more than one press to reach the wanted value, so Space
    // is sent until it does. The limit of three keeps a handler that resets the box from making
    // this loop endless.
    for (int guard = 0; guard < 3 && box->Checked() != checked; ++guard) {
      box->SetFocus();
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    }
  });
}

// Moves the selection with arrow keys instead of setting ItemIndex, so the control's events fire
// as they do for a user. Each item passed on the way is selected for a moment and may trigger the
// same events.
void UiDriver::Select(TControl* control, int index) {
  QWidget* w = UsableWidget(control);
  auto* combo = dynamic_cast<Vcl::Stdctrls::TCustomComboBox*>(control);
  auto* list = dynamic_cast<Vcl::Stdctrls::TCustomListBox*>(control);
  if (!combo && !list) Fail(u"'" + Describe(control) + u"' is no combo box or list box");
  int count = combo ? combo->Items()->Count() : list->Items()->Count();
  if (index < 0 || index >= count) Fail(u"no item " + Num(index) + u" in '" + Describe(control) + u"'");
  Act([&] {
    static_cast<TWinControl*>(control)->SetFocus();
    auto current = [&] { return combo ? combo->ItemIndex() : list->ItemIndex(); };
    // A list with nothing selected is first put on its first item, so that the arrow keys have a
    // place to start. A combo at -1 needs no such step, as -1 is below the index and leads to
    // Down.
    if (list && current() < 0) SendKey(w, VK_HOME, {});
    // From item 1 to item 3 this sends Down twice. The selection is read again after each key, and
    // count + 2 presses are the limit in case a handler keeps moving it.
    for (int guard = 0; guard < count + 2 && current() != index; ++guard)
      SendKey(w, current() < index ? VK_DOWN : VK_UP, {});
  });
  // An event handler may have refused or changed the selection, so the final state is read back
  // before the call counts as done.
  int now = combo ? combo->ItemIndex() : list->ItemIndex();
  if (now != index) Fail(u"could not select item " + Num(index) + u" in '" + Describe(control) + u"'");
}

void UiDriver::Select(TControl* control, const UnicodeString& itemText) {
  // Finds the index of the first item with exactly this text and leaves the rest to the other
  // Select. Of duplicates just the first can be chosen this way; use the index for the others.
  System::Classes::TStrings* items = nullptr;
  if (auto* combo = dynamic_cast<Vcl::Stdctrls::TCustomComboBox*>(control)) items = combo->Items();
  if (auto* list = dynamic_cast<Vcl::Stdctrls::TCustomListBox*>(control)) items = list->Items();
  if (!items) Fail(u"no combo box or list box");
  for (int i = 0; i < items->Count(); ++i)
    if (items->Strings(i) == itemText) return Select(control, i);
  Fail(u"no item " + Quote(itemText) + u" in '" + Describe(control) + u"'");
}

void UiDriver::PressKey(TControl* control, WORD key, System::Classes::TShiftState shift) {
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    if (!Vcl::Loop::HaveWindowSystem()) Fail(u"no window system runs");
    form->HandleNeeded();
    QWidget* target = form->QtWidget();
    // For a form the key goes to whichever widget has the focus inside its window, as a real key
    // would. If the focus is in another window or nowhere, the form's own widget gets it.
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == form->QtWidget()) target = f;
    Act([&] { SendKey(target, key, shift); });
    return;
  }
  QWidget* w = UsableWidget(control);
  Act([&] { SendKey(w, key, shift); });
}

void UiDriver::Wheel(TControl* control, int delta) {
  QWidget* w = UsableWidget(control);
  // The turn is reported at the centre of the widget. Qt measures delta in eighths of a degree, so
  // one notch of a usual wheel is 120.
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  Act([&] {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // As from the window system: an ignored turn goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
  });
}

void UiDriver::Click(TControl* control) {
  if (!control) Fail(u"no control");
  ClickAt(control, control->Width() / 2, control->Height() / 2);
}

void UiDriver::ClickAt(TControl* control, int x, int y) { ClickAt(control, x, y, System::Classes::TShiftState()); }

namespace {

// Where a click at x, y of the control lands: its widget (a list's viewport, a form's client
// widget) or, for a control without a window, its parent's.
QWidget* ClickTarget(TControl* control, int x, int y, QPoint& at) {
  // Reports the receiving widget and, through at, the position in that widget's own coordinates.
  // Callers must use the two together, since the widget may be the viewport or the parent.
  if (!control) Fail(u"no control");
  if (dynamic_cast<TWinControl*>(control)) {
    QWidget* w = UsableWidget(control);
    if (auto* form = dynamic_cast<TCustomForm*>(control)) w = form->QtClientWidget();
    at = QPoint(x, y);
    // A list's items lie in its viewport, where a real click lands.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->viewport()->geometry().contains(at)) {
      at = area->viewport()->mapFrom(w, at);
      w = area->viewport();
    }
    return w;
  }
  TWinControl* parent = control->Parent();
  if (!parent) Fail(u"control '" + Describe(control) + u"' has no parent");
  // UsableWidget below checks the parent, so the control's own visibility has to be tested here.
  if (!control->Visible()) Fail(u"control '" + Describe(control) + u"' is not showing");
  QWidget* w = UsableWidget(parent);
  if (QWidget* client = parent->QtClientWidget()) w = client;
  // A control without a window is drawn on its parent, so its offset is added: with Left 10 and x
  // 5 the click lands at 15 in the parent.
  at = QPoint(control->Left() + x, control->Top() + y);
  return w;
}

}  // namespace

void UiDriver::ClickAt(TControl* control, int x, int y, System::Classes::TShiftState keys) {
  if (!control) Fail(u"no control");
  // The shift state also carries the mouse button. Right wins over middle, and with neither of
  // them it is a left click.
  const Qt::MouseButton b = keys.Contains(System::Classes::ssRight)    ? Qt::RightButton
                            : keys.Contains(System::Classes::ssMiddle) ? Qt::MiddleButton
                                                                       : Qt::LeftButton;
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if (keys.Contains(System::Classes::ssShift)) m |= Qt::ShiftModifier;
  if (keys.Contains(System::Classes::ssCtrl)) m |= Qt::ControlModifier;
  if (keys.Contains(System::Classes::ssAlt)) m |= Qt::AltModifier;
  QPoint at;
  QWidget* w = ClickTarget(control, x, y, at);
  Act([&] { QTest::mouseClick(w, b, m, at); });
}

void UiDriver::Drag(TControl* control, int x0, int y0, int x1, int y1) {
  if (!control) Fail(u"no control");
  QPoint from, to;
  // The press, a move or the release can run a handler that deletes the widget. The QPointer turns
  // null in that case, and the remaining steps are skipped.
  QPointer<QWidget> w = ClickTarget(control, x0, y0, from);
  ClickTarget(control, x1, y1, to);
  Act([&] {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    constexpr int kSteps = 4;
    // The way is covered in four moves, so the control sees the pointer travel: from 0 to 40 it is
    // at 10, 20, 30 and 40. The last move ends exactly on the release point.
    for (int i = 1; i <= kSteps && w; ++i) {
      const QPoint at = from + (to - from) * i / kSteps;
      // A move has no button of its own, so the first button argument is NoButton; the second says
      // that the left one is held, which is what makes this a drag.
      QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
      QSpontaneKeyEvent::setSpontaneous(&e);
      QApplication::instance()->notify(w, &e);
    }
    if (w) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
  });
}

void UiDriver::DoubleClick(TControl* control, int x, int y) {
  if (!control) Fail(u"no control");
  QPoint at;
  // A negative coordinate stands for the centre in that direction, each direction on its own. The
  // QPointer is tested after the first click because its handler may have closed the window.
  QPointer<QWidget> w = ClickTarget(control, x < 0 ? control->Width() / 2 : x, y < 0 ? control->Height() / 2 : y, at);
  // As the window system delivers it: a click, then the second press as a double click.
  Act([&] {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    if (w) QTest::mouseEvent(QTest::MouseDClick, w, Qt::LeftButton, Qt::NoModifier, at);
    if (w) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
  });
}

void UiDriver::ClickIn(TControl* control, const System::Types::TRect& rect, System::Classes::TShiftState shift) {
  // An empty rectangle has no inside, so its middle could hit a neighbour. The rectangle is in the
  // control's coordinates, as GridCellRect and TreeNodeRect return it; 10 to 30 across is clicked
  // at 20.
  if (rect.IsEmpty()) Fail(u"empty rectangle in '" + Describe(control) + u"'");
  ClickAt(control, (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2, shift);
}

void UiDriver::Pick(TControl* control, const UnicodeString& entry) {
  // Differs from Select in that the list is really opened and the entry taken from it, so the
  // drop-down and close events run as well.
  QWidget* w = UsableWidget(control);
  auto* combo = qobject_cast<QComboBox*>(w);
  if (!combo) Fail(u"'" + Describe(control) + u"' is no combo box");
  Act([&] {
    static_cast<TWinControl*>(control)->SetFocus();
    // F4 is sent just when the list is closed; a list that is already open is used as it stands.
    if (!combo->view()->isVisible()) SendKey(w, VK_F4, {});
  });
  QAbstractItemView* view = combo->view();
  if (!view->isVisible()) Fail(u"the list of '" + Describe(control) + u"' does not open");
  int target = -1;
  for (int i = 0; i < combo->count() && target < 0; ++i)
    if (combo->itemText(i) == Q(entry)) target = i;
  if (target < 0) {
    // The list is closed before the failure is reported, or it would stay open over the form and
    // catch the next steps of the script.
    Act([&] { SendKey(view, VK_ESCAPE, {}); });
    Fail(u"no entry " + Quote(entry) + u" in the list of '" + Describe(control) + u"'");
  }
  Act([&] {
    // The highlight is moved inside the open list. With no current row the first key is Down;
    // after that the direction follows from comparing the rows, with count + 2 presses as the
    // limit.
    for (int guard = 0; guard < combo->count() + 2 && view->currentIndex().row() != target; ++guard)
      SendKey(view, view->currentIndex().isValid() && view->currentIndex().row() > target ? VK_UP : VK_DOWN, {});
    // Return is sent just on the right entry, so a highlight that got stuck elsewhere never picks
    // a wrong one. The combo's own index is checked afterwards.
    if (view->currentIndex().row() == target) SendKey(view, VK_RETURN, {});
  });
  if (combo->currentIndex() != target) Fail(u"could not pick " + Quote(entry) + u" in '" + Describe(control) + u"'");
}

namespace {

QAbstractItemView* ItemViewOf(TControl* grid) {
  QWidget* w = UsableWidget(grid);
  // The grid's widget may be the item view itself or a container around it; in the latter case a
  // view found among its children is used.
  auto* view = qobject_cast<QAbstractItemView*>(w);
  if (!view) view = w->findChild<QAbstractItemView*>();
  if (!view || !view->model()) Fail(u"'" + Describe(grid) + u"' is no grid");
  return view;
}

// The cell of a VCL grid (a data grid: record row and column index; else grid coordinates).
bool OwnGridCell(TControl* grid, int row, int column, int& c, int& r) {
  // False means that the control is no VCL grid, and the caller then goes through the Qt item
  // view. For a VCL grid the result is true or an exception, so c and r are in range whenever they
  // are used.
  auto* own = dynamic_cast<Vcl::Grids::TCustomGrid*>(grid);
  if (!own) return false;
  c = column;
  r = row;
  // In a data grid the script counts records and columns, while the grid counts its own cells;
  // these two calls convert between them. For other grids the numbers are taken unchanged, fixed
  // rows and columns included.
  if (auto* data = dynamic_cast<Vcl::Dbgrids::TCustomDBGrid*>(own)) {
    c = data->GridColumnOf(column);
    r = data->GridRowOf(row);
  }
  if (c < 0 || c >= own->ColCount() || r < 0 || r >= own->RowCount())
    Fail(u"no cell " + Num(row) + u"," + Num(column) + u" in '" + Describe(grid) + u"'");
  return true;
}

}  // namespace

// Gives the visible part of a cell in the coordinates of the grid control, ready for ClickIn, for
// VCL grids and Qt item views alike.
System::Types::TRect UiDriver::GridCellRect(TControl* grid, int row, int column) {
  int gc = 0, gr = 0;
  if (OwnGridCell(grid, row, column, gc, gr)) {
    // Called for its checks alone: it fails for a hidden or disabled grid and makes sure the
    // widget exists before the cell is measured.
    UsableWidget(grid);
    const System::Types::TRect rect = static_cast<Vcl::Grids::TCustomGrid*>(grid)->CellRect(gc, gr);
    if (rect.IsEmpty()) Fail(u"cell " + Num(row) + u"," + Num(column) + u" of '" + Describe(grid) + u"' is not shown");
    return rect;
  }
  QAbstractItemView* view = ItemViewOf(grid);
  QAbstractItemModel* model = view->model();
  if (row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
    Fail(u"no cell " + Num(row) + u"," + Num(column) + u" in '" + Describe(grid) + u"'");
  const QModelIndex index = model->index(row, column);
  // Scrolling has to come first, as visualRect gives the position for the current scroll state.
  view->scrollTo(index);
  // Cut to the viewport, so that the middle of a partly visible cell is still a point that can be
  // clicked.
  const QRect r = view->visualRect(index).intersected(view->viewport()->rect());
  if (r.isEmpty()) Fail(u"cell " + Num(row) + u"," + Num(column) + u" of '" + Describe(grid) + u"' is not shown");
  // The item view measures from its viewport, but ClickAt expects positions in the grid's widget,
  // so the corner is converted.
  const QPoint tl = view->viewport()->mapTo(static_cast<TWinControl*>(grid)->QtWidget(), r.topLeft());
  return System::Types::TRect(tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height());
}

TControl* UiDriver::CellEditor(TControl* grid, const System::Types::TRect& cell) {
  // Finds the in-place editor by looking at what lies over the middle of the cell, so it needs no
  // knowledge of the grid's internals. Null means that nothing but the grid is there.
  QWidget* gridWidget = UsableWidget(grid);
  TCustomForm* form = Vcl::Forms::GetParentForm(grid);
  if (!form) return nullptr;
  QWidget* client = form->QtClientWidget() ? form->QtClientWidget() : form->QtWidget();
  const QPoint middle((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  // The grid and the client widget have different origins, so the point goes through screen
  // coordinates. childAt gives the innermost widget there, which may be a part of the editor.
  QWidget* hit = client->childAt(client->mapFromGlobal(gridWidget->mapToGlobal(middle)));
  // Walks outwards from that widget to the first one that belongs to a VCL control. Reaching the
  // grid's widget first means that the hit was a part of the grid, so there is no editor.
  for (QWidget* w = hit; w && w != client; w = w->parentWidget()) {
    if (w == gridWidget) return nullptr;
    if (TWinControl* c = Vcl::Detail::ControlOfWidget(w)) return c == grid ? nullptr : c;
  }
  return nullptr;
}

namespace {

// Clicks the cell and returns the editor that appears over it. The click makes the cell current,
// which is why F2 afterwards opens the editor for this cell and not for an earlier one.
TControl* EditorOfCell(TControl* grid, int row, int column) {
  const System::Types::TRect cell = UiDriver::GridCellRect(grid, row, column);
  UiDriver::ClickIn(grid, cell);
  TControl* editor = UiDriver::CellEditor(grid, cell);
  // A VCL grid opens its editor on a click on the current cell, or with F2.
  if (!editor && dynamic_cast<Vcl::Grids::TCustomGrid*>(grid)) {
    UiDriver::PressKey(grid, VK_F2);
    editor = UiDriver::CellEditor(grid, cell);
  }
  if (!editor)
    Fail(u"no editor shows over cell " + Num(row) + u"," + Num(column) + u" of '" + Describe(grid) + u"'");
  return editor;
}

}  // namespace

void UiDriver::SetCellText(TControl* grid, int row, int column, const UnicodeString& text) {
  TControl* editor = EditorOfCell(grid, row, column);
  Type(editor, text);
  // With an empty text Type sends no character that could overwrite the old content, so Backspace
  // has to remove it. The new text is left in the open editor; nothing here presses Return or
  // leaves the cell.
  if (text.IsEmpty()) PressKey(editor, VK_BACK);
}

UnicodeString UiDriver::CellText(TControl* grid, int row, int column) {
  int c = 0, r = 0;
  // A VCL grid is read directly, without scrolling or focus. A kind of grid that is neither a data
  // grid nor a string grid gives an empty string.
  if (OwnGridCell(grid, row, column, c, r)) {
    if (auto* data = dynamic_cast<Vcl::Dbgrids::TCustomDBGrid*>(grid)) return data->CellText(c, r);
    if (auto* strings = dynamic_cast<Vcl::Grids::TStringGrid*>(grid)) return strings->Cells(c, r);
    return UnicodeString();
  }
  QAbstractItemView* view = ItemViewOf(grid);
  QAbstractItemModel* model = view->model();
  if (row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
    Fail(u"no cell " + Num(row) + u"," + Num(column) + u" in '" + Describe(grid) + u"'");
  // DisplayRole is the text as the view shows it, which can differ from the stored value.
  const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
  return UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

void UiDriver::PickInCell(TControl* grid, int row, int column, const UnicodeString& entry) {
  // The cell's editor has to be a combo box, otherwise Pick fails.
  Pick(EditorOfCell(grid, row, column), entry);
}

void UiDriver::DropFiles(TControl* control, const std::vector<UnicodeString>& files) {
  QWidget* w = UsableWidget(control);
  Act([&] {
    // The data lives on the stack and both events merely point to it; this works because sendEvent
    // returns after the event has been handled.
    QMimeData data;
    QList<QUrl> urls;
    for (const UnicodeString& f : files) urls.append(QUrl::fromLocalFile(Q(f)));
    data.setUrls(urls);
    QPoint pos(w->width() / 2, w->height() / 2);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A target that refuses the drag on entry gets a leave event and no drop, as in a real drag.
    // The call then returns without an exception.
    if (!enter.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(w, &leave);
      return;
    }
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
  });
}

void UiDriver::ClickMenu(Vcl::Menus::TMenuItem* item) {
  if (!item) Fail(u"no menu item");
  Act([&] {
    // Without a window system the item's Click is called directly, so menu scripts run in both
    // settings.
    if (Vcl::Loop::HaveWindowSystem())
      item->QtAction()->trigger();
    else
      item->Click();
  });
}

void UiDriver::CloseModal(TCustomForm* form, int modalResult) {
  if (!form) Fail(u"no form");
  // Only the result is set here; as usual in the VCL, a modal form closes once its loop sees a
  // value other than mrNone.
  form->SetModalResult(modalResult);
}

void UiDriver::CloseBySystemMenu(TCustomForm* form) {
  if (!form) Fail(u"no form");
  Act([&] {
    // Closing the widget sends a close event, the same way the title bar's button does. A form
    // without a widget is closed by its own method.
    if (QWidget* w = form->QtWidget())
      w->close();
    else
      form->Close();
  });
}

void UiDriver::MoveTo(TControl* control, int x, int y) {
  QWidget* w = UsableWidget(control);
  QPoint at(x, y);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->viewport()->geometry().contains(at)) {
    at = area->viewport()->mapFrom(w, at);
    w = area->viewport();
  }
  Act([&] {
    // No button is held, so this is plain hovering, unlike the moves in Drag.
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
  });
}

System::Types::TRect UiDriver::TreeNodeRect(Vcl::Comctrls::TTreeNode* node, bool checkBox) {
  if (!node) Fail(u"no tree node");
  Vcl::Comctrls::TCustomTreeView* tree = node->TreeView();
  auto* area = qobject_cast<QAbstractScrollArea*>(UsableWidget(tree));
  // Either the check box or, with true, just the node's text and not the full row.
  System::Types::TRect r = checkBox ? tree->CheckBoxRect(node) : node->DisplayRect(true);
  if (!area || r.IsEmpty()) Fail(u"tree node " + Quote(node->Text()) + u" is not shown");
  // The tree measures from its viewport, while scripts give positions in the control. With the
  // viewport at 1,1 a left edge of 20 becomes 21, and ClickTarget takes the offset off again.
  const QPoint o = area->viewport()->geometry().topLeft();
  r.Offset(o.x(), o.y());
  return r;
}

void UiDriver::FireTimer(Vcl::Extctrls::TTimer* timer) {
  if (!timer) Fail(u"no timer");
  // Runs the timer's event at once, so a script does not have to wait for the interval.
  Act([&] { Vcl::Loop::Guarded(timer, [&] { timer->Timer(); }); });
}

bool UiDriver::Grab(TCustomForm* form, const UnicodeString& fileName) {
  // Failures give false here and no exception, so a script can ask for a picture without a display
  // and carry on.
  if (!form || !Vcl::Loop::HaveWindowSystem()) return false;
  form->HandleNeeded();
  QPixmap pm = form->QtWidget()->grab();
  if (pm.isNull() || !pm.save(Q(fileName), "PNG")) return false;
  // QX_KEEP_GRABS=DIR keeps a copy of every grab to look at (form name, process id).
  if (const char* keep = std::getenv("QX_KEEP_GRABS"))
    pm.save(QString::fromUtf8(keep) + "/" + Q(form->Name()) + "_" + QString::number(getpid()) + ".png", "PNG");
  // The result does not depend on the kept copy, as its save is not checked. A second grab of the
  // same form in the same process overwrites the first copy, since both get the same name.
  return true;
}

UnicodeString UiDriver::Dump(TCustomForm* form) {
  UnicodeString out;
  if (form) DumpControl(form, 0, out);
  return out;
}

// ---------------------------------------------------------------------------
// The scripted driver.

struct ScriptedUiDriver::Handler {
  int id;
  // Decides which of the two functions below is set and when it runs: popup for Popup, form for
  // the others. Loop handlers are called with a null form.
  enum Kind { Show, Modal, Box, Turn, Popup, Loop } kind;
  // Compared by Matches; an empty key fits any form.
  UnicodeString key;
  // The turn on which a Turn or Loop handler runs, counted from 1. The other kinds do not use it.
  int n = 0;
  FormHandler form;
  PopupHandler popup;
  std::map<const TCustomForm*, int> turns;  // loop turns seen per visible form (Loop: under null)
};

ScriptedUiDriver::ScriptedUiDriver() = default;

ScriptedUiDriver::~ScriptedUiDriver() {
  // The list owns its handlers; Remove is the other place where one is deleted.
  for (Handler* h : handlers_) delete h;
}

int ScriptedUiDriver::OnShow(const UnicodeString& key, FormHandler handler) {
  // The id is stored first and then counted up in the return, so the caller gets the same number
  // the handler holds and can pass it to Remove.
  handlers_.push_back(new Handler{nextId_, Handler::Show, key, 0, std::move(handler), {}, {}});
  return nextId_++;
}

int ScriptedUiDriver::OnModal(const UnicodeString& key, FormHandler handler) {
  handlers_.push_back(new Handler{nextId_, Handler::Modal, key, 0, std::move(handler), {}, {}});
  return nextId_++;
}

int ScriptedUiDriver::OnBox(FormHandler handler) {
  handlers_.push_back(new Handler{nextId_, Handler::Box, UnicodeString(), 0, std::move(handler), {}, {}});
  return nextId_++;
}

int ScriptedUiDriver::OnProcessMessages(const UnicodeString& key, int n, FormHandler handler) {
  // The handler runs on the n-th ProcessMessages call during which a matching form is visible,
  // counted separately for each form and afresh at each showing.
  handlers_.push_back(new Handler{nextId_, Handler::Turn, key, n, std::move(handler), {}, {}});
  return nextId_++;
}

int ScriptedUiDriver::OnLoopTurn(int n, std::function<void()> handler) {
  // Wrapped so that it fits the form handler type; the null form passed to it is dropped.
  handlers_.push_back(new Handler{
      nextId_, Handler::Loop, UnicodeString(), n, [handler = std::move(handler)](TCustomForm*) { handler(); }, {}, {}});
  return nextId_++;
}

// Moves the tick count forward without waiting, by restarting it at the present value plus ms.
void ScriptedUiDriver::AdvanceTickCount(DWORD ms) { Win::StartTickCountAt(::GetTickCount() + ms); }

int ScriptedUiDriver::OnPopup(PopupHandler handler) {
  handlers_.push_back(new Handler{nextId_, Handler::Popup, UnicodeString(), 0, {}, std::move(handler), {}});
  return nextId_++;
}

void ScriptedUiDriver::Remove(int handlerId) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
    if ((*it)->id == handlerId) {
      delete *it;
      handlers_.erase(it);
      // The iterator is no longer valid after erase, so the loop has to end here. An unknown id
      // changes nothing.
      return;
    }
}

bool ScriptedUiDriver::Matches(const UnicodeString& key, TCustomForm* form) const {
  if (key.IsEmpty()) return true;
  // Class and component name are compared without regard to case, while the caption has to match
  // exactly.
  return form->ClassName().CompareIC(key) == 0 || (!form->Name().IsEmpty() && form->Name().CompareIC(key) == 0) ||
         form->Caption() == key;
}

bool ScriptedUiDriver::Next(Answer& a) {
  if (answers_.empty()) {
    // Answers are used up in the order they were queued. An empty queue is counted, so a test can
    // tell afterwards that a question came up which it did not expect.
    ++unanswered_;
    return false;
  }
  a = answers_.front();
  answers_.pop_front();
  return true;
}

int ScriptedUiDriver::MessageBox(const UnicodeString& text, const UnicodeString& caption, int flags) {
  int r;
  // With a window system the real box is shown, and the queue is not touched here; AnswerBox takes
  // the answer while the box is open. Taking one here as well would use up two for one box.
  if (Vcl::Loop::HaveWindowSystem()) {
    r = UiDriver::MessageBox(text, caption, flags);
  } else {
    Answer a;
    r = Next(a) ? a.result : DefaultMessageBoxResult(flags);
  }
  // Logged after the answer is known, so a box opened while this one was showing comes earlier in
  // the log.
  log_.push_back({UiKind::MessageBox, caption, text, flags, r});
  return r;
}

int ScriptedUiDriver::MessageDlg(const UnicodeString& caption, const UnicodeString& text, int dlgType,
                                 unsigned buttons, int helpContext) {
  int r;
  if (Vcl::Loop::HaveWindowSystem()) {
    r = UiDriver::MessageDlg(caption, text, dlgType, buttons, helpContext);
  } else {
    Answer a;
    // Without a prepared answer the first closing button of the mask is taken, and the question
    // still counts as unanswered.
    r = Next(a) ? a.result : FirstButtonResult(buttons);
  }
  log_.push_back({UiKind::MessageDlg, caption, text, dlgType, r, buttons, helpContext});
  return r;
}

bool ScriptedUiDriver::InputQuery(const UnicodeString& caption, const UnicodeString& prompt, UnicodeString& value) {
  bool ok = false;
  if (Vcl::Loop::HaveWindowSystem()) {
    ok = UiDriver::InputQuery(caption, prompt, value);
  } else {
    Answer a;
    if (Next(a)) {
      ok = a.result == kIDOK;
      // The caller's value is changed just by an OK answer that brings a text; OK without one
      // accepts the value already there. With no answer the result is Cancel.
      if (ok && a.hasText) value = a.text;
    }
  }
  log_.push_back({UiKind::InputQuery, caption, prompt, 0, ok ? kIDOK : kIDCANCEL});
  return ok;
}

bool ScriptedUiDriver::FileDialog(FileDialogRequest& request) {
  Answer a;
  // No real file dialog is opened, even with a window system. A missing answer counts as Cancel
  // and leaves the request unchanged.
  bool ok = Next(a) && a.result == kIDOK;
  if (ok) {
    if (a.hasText) request.fileName = CompleteFileDialogName(request, a.text);
    // Filters count from 1, so 0 means that the answer does not choose one.
    if (a.filterIndex > 0) request.filterIndex = a.filterIndex;
  }
  log_.push_back({UiKind::Execute, request.title, request.fileName, request.save ? 1 : 0,
                  ok ? Vcl::Controls::mrOk : Vcl::Controls::mrCancel});
  return ok;
}

bool ScriptedUiDriver::AnswerBox(TCustomForm* box, const BoxInfo& info) {
  // Collected before they run, because a handler that registers another one would change the list
  // during the loop.
  std::vector<Handler*> boxHandlers;
  for (Handler* h : handlers_)
    if (h->kind == Handler::Box) boxHandlers.push_back(h);
  if (!boxHandlers.empty()) {
    // Box handlers take over completely: the queue is not touched and no default is set, so a
    // handler has to give the box its result itself.
    for (Handler* h : boxHandlers) h->form(box);
    return true;
  }
  Answer a;
  if (!Next(a)) {
    box->SetModalResult(info.defaultResult);
    return true;
  }
  int result = a.result;
  // The text is typed into the box's edit as a user would, and just for an OK answer, since Cancel
  // would drop it anyway.
  if (info.kind == UiKind::InputQuery && a.hasText && result == kIDOK)
    if (TControl* edit = box->FindComponent(u"Value") ? dynamic_cast<TControl*>(box->FindComponent(u"Value")) : nullptr)
      Type(edit, a.text, true);
  for (int i = 0; i < box->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<Vcl::Stdctrls::TButton*>(box->Components(i)); b && b->ModalResult() == result) {
      Click(b);
      if (box->ModalResult() == Vcl::Controls::mrNone) box->SetModalResult(result);
      return true;
    }
  // The box has no button for this result, so the result is set without a click.
  box->SetModalResult(result);
  return true;
}

bool ScriptedUiDriver::FormModal(TCustomForm* form) {
  // Boxes are handled first and never reach the Modal handlers, even those with an empty key.
  if (const BoxInfo* info = BoxOf(form)) return AnswerBox(form, *info);
  bool answered = false;
  std::vector<Handler*> now;
  for (Handler* h : handlers_)
    if ((h->kind == Handler::Modal || h->kind == Handler::Turn) && Matches(h->key, form)) now.push_back(h);
  for (Handler* h : now) {
    // A Turn handler for this form counts as an answer although it does not run yet; it acts later
    // from ProcessMessages, while the form is open.
    answered = true;
    if (h->kind == Handler::Modal) h->form(form);
  }
  if (!answered) {
    ++unanswered_;
    // Nobody will work this form, so it is cancelled, which keeps an unattended run from waiting
    // forever.
    form->SetModalResult(Vcl::Controls::mrCancel);
  }
  return true;
}

void ScriptedUiDriver::FormModalEnded(TCustomForm* form, int result) {
  // Boxes are logged by the methods that open them; logging them here too would give two entries.
  if (BoxOf(form)) return;
  log_.push_back({UiKind::Modal, form->Caption(), form->ClassName(), 0, result});
}

void ScriptedUiDriver::ModalGaveUp(TCustomForm*) { ++unanswered_; }

void ScriptedUiDriver::FormShown(TCustomForm* form) {
  // Counting starts again with each showing, so a Turn handler runs once per showing and not once
  // in the form's lifetime.
  for (Handler* h : handlers_)
    if (h->kind == Handler::Turn) h->turns.erase(form);
  std::vector<Handler*> now;
  for (Handler* h : handlers_)
    if (h->kind == Handler::Show && Matches(h->key, form)) now.push_back(h);
  for (Handler* h : now) h->form(form);
}

void ScriptedUiDriver::ProcessMessages() {
  std::vector<Handler*> loopDue;
  // Testing for equality makes a handler run once: with n = 3 it is due on the third call and not
  // on the fourth. Loop handlers need no form, so they come before the test for Screen.
  for (Handler* h : handlers_)
    if (h->kind == Handler::Loop && ++h->turns[nullptr] == h->n) loopDue.push_back(h);
  for (Handler* h : loopDue)
    if (std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end()) h->form(nullptr);
  if (!Vcl::Forms::Screen) return;
  std::vector<TCustomForm*> visible;
  for (int i = 0; i < Vcl::Forms::Screen->CustomFormCount(); ++i)
    if (TCustomForm* f = Vcl::Forms::Screen->CustomForms(i); f->Visible()) visible.push_back(f);
  // All counts are raised before the first handler runs, so forms that a handler shows or hides do
  // not affect this turn.
  std::vector<std::pair<Handler*, TCustomForm*>> due;
  for (Handler* h : handlers_) {
    if (h->kind != Handler::Turn) continue;
    // One handler can fit several visible forms. Each has its own count, and a form that does not
    // match is not counted.
    for (TCustomForm* f : visible)
      if (Matches(h->key, f) && ++h->turns[f] == h->n) due.emplace_back(h, f);
  }
  for (auto& [h, f] : due) {
    // the handler may remove handlers or free forms: check both are still there
    if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) continue;
    bool present = false;
    for (int i = 0; Vcl::Forms::Screen && i < Vcl::Forms::Screen->CustomFormCount(); ++i)
      present = present || Vcl::Forms::Screen->CustomForms(i) == f;
    if (present) h->form(f);
  }
}

// Tells whether a Turn handler is still waiting for a visible form: with n = 3 the result is true
// up to a count of 2 and false from the third turn on. Loop handlers are not considered.
bool ScriptedUiDriver::HasPendingWork() const {
  if (!Vcl::Forms::Screen) return false;
  for (Handler* h : handlers_) {
    if (h->kind != Handler::Turn) continue;
    for (int i = 0; i < Vcl::Forms::Screen->CustomFormCount(); ++i) {
      TCustomForm* f = Vcl::Forms::Screen->CustomForms(i);
      if (!f->Visible() || !Matches(h->key, f)) continue;
      // find is used because a missing entry means 0 turns and this const method must not add one.
      auto it = h->turns.find(f);
      if ((it == h->turns.end() ? 0 : it->second) < h->n) return true;
    }
  }
  return false;
}

void ScriptedUiDriver::Popup(Vcl::Menus::TPopupMenu* menu, int x, int y) {
  // The menu is logged and handed to the handlers but not opened, so nothing blocks. A popup
  // without a handler is not counted as unanswered.
  log_.push_back({UiKind::Popup, menu ? menu->Name() : UnicodeString(), UnicodeString(), 0, 0});
  std::vector<Handler*> now;
  for (Handler* h : handlers_)
    if (h->kind == Handler::Popup) now.push_back(h);
  for (Handler* h : now) h->popup(menu, x, y);
}

}  // namespace Vcl
