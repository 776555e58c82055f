// Window messages: their numbers, the TMessage record that Dispatch and WndProc take, and
// SendMessage/PostMessage to the handle of a windowed control (an HWND id per realised
// control, see TWinControl::Handle).
//
// SendMessageW runs the control's WndProc at once (from another thread: on the main thread,
// through TThread::Synchronize) and returns the message result. PostMessageW queues the
// message in the window system's event queue (any thread); the loop (ProcessMessages, modal
// loops) delivers queued messages in the order they were posted. A message to a handle that
// is gone is dropped.
#pragma once

#include <cstddef>

#include "platform/rtl/Rtl_geometry.h"
#include "platform/win/Win_copydata.h"
#include "platform/win/Win_types.h"

constexpr UINT WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
               WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
               WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F,
               WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_SHOWWINDOW = 0x0018, WM_WINDOWPOSCHANGING = 0x0046,
               WM_GETDLGCODE = 0x0087, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
               WM_STYLECHANGING = 0x007C, WM_STYLECHANGED = 0x007D, WM_SYSCOMMAND = 0x0112,
               WM_TIMER = 0x0113, CB_GETITEMDATA = 0x0150, WM_MOUSEMOVE = 0x0200,
               WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
               WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_DROPFILES = 0x0233, WM_CUT = 0x0300,
               WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_USER = 0x0400, WM_APP = 0x8000;
constexpr WPARAM SC_CLOSE = 0xF060;
// WM_SIZE's WParam; its LParam holds the new client width (low word) and height (high word).
constexpr WPARAM SIZE_RESTORED = 0;
// WM_WINDOWPOSCHANGING's LParam: the new position and size, which the control may change.
constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002;
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;
  UINT flags = 0;
};
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT DLGC_WANTARROWS = 0x0001, DLGC_WANTTAB = 0x0002, DLGC_WANTALLKEYS = 0x0004,
                  DLGC_WANTCHARS = 0x0080;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

namespace Winapi::Messages {

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
using PMessage = TMessage*;

// WM_COPYDATA as the receiving window reads it (the layout of TMessage).
struct TWMCopyData {
  UINT Msg = 0;
  HWND From = nullptr;
  PCOPYDATASTRUCT CopyDataStruct = nullptr;
  LRESULT Result = 0;
};
static_assert(sizeof(TWMCopyData) == sizeof(TMessage));
static_assert(offsetof(TWMCopyData, CopyDataStruct) == offsetof(TMessage, LParam));
static_assert(offsetof(TWMCopyData, Result) == offsetof(TMessage, Result));

}  // namespace Winapi::Messages

// The control messages of the VCL (sent by the controls to themselves and their children).
namespace Vcl::Controls {

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_DIALOGKEY = CM_BASE + 5,
               CM_DIALOGCHAR = CM_BASE + 6, CM_PARENTFONTCHANGED = CM_BASE + 8,
               CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_VISIBLECHANGED = CM_BASE + 11,
               CM_ENABLEDCHANGED = CM_BASE + 12, CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
               CM_CURSORCHANGED = CM_BASE + 15, CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19,
               CM_MOUSELEAVE = CM_BASE + 20, CM_SHOWINGCHANGED = CM_BASE + 25, CM_ENTER = CM_BASE + 26,
               CM_EXIT = CM_BASE + 27, CM_RELEASE = CM_BASE + 33, CM_SHOWHINTCHANGED = CM_BASE + 34,
               CM_TABSTOPCHANGED = CM_BASE + 40, CM_GETDATALINK = CM_BASE + 45;

}  // namespace Vcl::Controls

// The control's WndProc result; 0 for a handle that is no window. Other threads wait for
// the main thread.
PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE with ERROR_INVALID_WINDOW_HANDLE for a handle that is no window (or when no window
// system runs).
PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(window, message, wParam, lParam);
}
// Whether the handle belongs to a realised control.
PLATFORM_API BOOL IsWindow(HWND window);

// Window longs of a realised control. GWL_STYLE and GWL_EXSTYLE start as the control's
// CreateParams give them (again after the window is recreated). SetWindowLongW sends
// WM_STYLECHANGING (the control may change styleNew) and WM_STYLECHANGED, each with the index
// in WParam and a STYLESTRUCT in LParam, and returns the old value. Another index, or a
// handle that is no window: 0 (ERROR_INVALID_WINDOW_HANDLE for the handle).
constexpr int GWL_EXSTYLE = -20, GWL_STYLE = -16;
struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};
PLATFORM_API LONG GetWindowLongW(HWND window, int index);
PLATFORM_API LONG SetWindowLongW(HWND window, int index, LONG value);
inline LONG GetWindowLong(HWND window, int index) { return GetWindowLongW(window, index); }
inline LONG SetWindowLong(HWND window, int index, LONG value) { return SetWindowLongW(window, index, value); }

// Painting a control in its WM_PAINT. The layer sends WM_PAINT from the widget's paint
// event: a control that paints itself gets a device context in WParam, a native widget
// (an edit, ...) WParam 0, and DefaultHandler lets Qt paint it. A handler that paints in
// Qt's place calls BeginPaint for a device context on the widget and EndPaint after it.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  System::Types::TRect rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};
// Null outside the window's paint event (or for a handle that is no window).
PLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
