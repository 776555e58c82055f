// Hidden message windows that other processes of the user reach by title with WM_COPYDATA.
//
// A message window listens on the Unix socket "w-<hash of the title>.sock" of the user's
// runtime folder (Win::RuntimeFolder). FindWindowW(null, title) finds a message window of this
// process, a realised form of this process with that caption, or a live socket of that title. SendMessageA(window, WM_COPYDATA, 0, &COPYDATASTRUCT) is
// synchronous: the data goes to the receiver, whose handler runs on its main thread (inside
// Application->ProcessMessages, through TThread::Synchronize) and whose result comes back.
// Both ends check that the peer runs as the same user (SO_PEERCRED); a message to a window of
// this process calls the handler directly. Results: the handler's, 0 when nothing was sent.
#pragma once

#include <functional>
#include <string>

#include "platform/win/Win_types.h"

constexpr UINT WM_COPYDATA = 0x4A;

struct COPYDATASTRUCT {
  ULONG_PTR dwData = 0;
  DWORD cbData = 0;
  PVOID lpData = nullptr;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

PLATFORM_API HWND FindWindowW(LPCWSTR className, LPCWSTR title);
// To a control's handle: any message, as SendMessageW. To a message window: only
// WM_COPYDATA is carried; other messages give 0.
PLATFORM_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace Win {

// The handler gets the received data (lpData valid during the call).
using CopyDataHandler = std::function<LRESULT(const COPYDATASTRUCT& data)>;
// The largest cbData a window accepts from another process.
constexpr DWORD kMaxCopyData = 1u << 20;

// Creates a message window with the title; null with the last error when the title's socket
// is taken by a live window (ERROR_ALREADY_EXISTS) or cannot be made.
PLATFORM_API HWND CreateMessageWindow(const std::u16string& title, CopyDataHandler handler);
// Closes the window; a message that is being received is answered 0.
PLATFORM_API void DestroyMessageWindow(HWND window);

}  // namespace Win
