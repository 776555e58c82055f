// Busy guards: scoped objects that change what the user sees while a long operation runs on
// the user-interface thread (the screen cursor, a form's enabled state or visibility, a wait
// splash) and undo exactly that on every exit, an exception included.
//
// The cursor guards do nothing while the library-wide disable count is above 0: windows that
// tell the user themselves that the program is busy (progress dialogs, the wait splash) raise
// it while they are visible. Only the outermost wait splash guard shows a window.
#pragma once

#include "platform/Platform.h"

class TWaitForDataSplashDLG;

namespace BTL {

// Sets the screen cursor for its lifetime. Inactive (changing and restoring nothing) when
// not enabled, while the disable count is above 0, without a Screen, off the main thread, or
// when the screen already shows that cursor.
class AHourGlassCursor {
 public:
  AHourGlassCursor(TCursor cursor, bool enabled);
  ~AHourGlassCursor();
  AHourGlassCursor(const AHourGlassCursor&) = delete;
  AHourGlassCursor& operator=(const AHourGlassCursor&) = delete;

  bool IsActive() const { return fActive; }

  // The disable count: +1; -1 but never below 0.
  static void Disable();
  static void Enable();
  // Token pair: Disable with a token of -1 records the count in it and raises the count;
  // Enable with a recorded token puts that count back and sets the token to -1. Calls with
  // the token in the other state do nothing.
  static void Disable(int& token);
  static void Enable(int& token);

  static int smDisabled;

 private:
  bool fActive;
  TCursor fSaved;
};

class CHourGlassCursor : public AHourGlassCursor {
 public:
  explicit CHourGlassCursor(bool enabled) : AHourGlassCursor(crHourGlass, enabled) {}
};

class CHourGlassCursorAppStart : public AHourGlassCursor {
 public:
  explicit CHourGlassCursorAppStart(bool enabled) : AHourGlassCursor(crAppStart, enabled) {}
};

class CHourGlassCursorSQLWait : public AHourGlassCursor {
 public:
  explicit CHourGlassCursorSQLWait(bool enabled) : AHourGlassCursor(crSQLWait, enabled) {}
};

// Disables an enabled form (the screen's active form by default) and enables it again.
class CDisableForm {
 public:
  explicit CDisableForm(TForm* form);
  CDisableForm();
  ~CDisableForm();
  CDisableForm(const CDisableForm&) = delete;
  CDisableForm& operator=(const CDisableForm&) = delete;

 private:
  TForm* fForm;
};

// Hides a visible form (the screen's active form by default) for its lifetime: first the
// modified data-aware edits of the form write their text to fields being edited, then its
// enabled data sources are disabled, the form gets the given Enabled and is hidden. At the
// end the form gets its former Enabled back and is shown, the data sources are enabled and
// the active control gets the focus again. A null or invisible form is left alone. When an
// edit cannot be written, the constructor raises that error and the form is untouched.
class CHideForm {
 public:
  CHideForm(TForm* form, bool enabled);
  explicit CHideForm(bool enabled);
  ~CHideForm();
  CHideForm(const CHideForm&) = delete;
  CHideForm& operator=(const CHideForm&) = delete;

  // Posts the pending edits and disables the enabled data sources of the form.
  void DisableDataSources();
  // Enables the data sources that DisableDataSources disabled.
  void EnableDataSources();

 private:
  void Hide(TForm* form, bool enabled);

  TForm* fForm = nullptr;
  bool fEnabled = true;
  TList* fDataSources = nullptr;
};

// Shows the wait splash (not modal) unless show is false or a splash is up already; the
// guard that showed it hides and frees it.
class CWaitSplash {
 public:
  CWaitSplash(bool waitForData, bool show);
  CWaitSplash(const UnicodeString& text, bool show);
  // A text literal is a text, not a flag.
  CWaitSplash(const WideChar* text, bool show) : CWaitSplash(UnicodeString(text), show) {}
  ~CWaitSplash();
  CWaitSplash(const CWaitSplash&) = delete;
  CWaitSplash& operator=(const CWaitSplash&) = delete;

  // The splash that is up, null when none.
  static TWaitForDataSplashDLG* smSplash;

 private:
  template <class A>
  void Open(const A& arg, bool show);

  TWaitForDataSplashDLG* fSplash = nullptr;
};

class CWaitForDataSplash : public CWaitSplash {
 public:
  explicit CWaitForDataSplash(bool show) : CWaitSplash(true, show) {}
};

// The wait splash and, when show is set, the hourglass cursor even while a splash is up;
// the former cursor comes back at the end.
class CWaitForDataSplashEx : public CWaitForDataSplash {
 public:
  explicit CWaitForDataSplashEx(bool show);
  ~CWaitForDataSplashEx();

 private:
  int fSavedCursor = -1;
  bool fCursorSet = false;
};

}  // namespace BTL
