// The message receiver: an invisible form that other processes of the same user reach by
// its caption with WM_COPYDATA texts (FindWindowW + SendMessageA).
//
// While the form has a handle, its caption is the title of a message window bound to that
// handle: a WM_COPYDATA sent to the title arrives at the form's Dispatch on the main thread
// (the peer must run as the same user; at most Win::kMaxCopyData bytes). A caption change
// moves the title; the window goes with the handle. Realise the handle (HandleNeeded) after
// setting the caption; without a window system the form has no handle and receives nothing.
#pragma once

#include "platform/Platform.h"

// Gets a received text; the result is the reply to the sender.
using TBTL_MessageReceiveEvent = System::TClosure<int(const UnicodeString&)>;

class TBTL_MessageReceiverDLG : public TForm {
  PLATFORM_COMPONENT_CLASS(TBTL_MessageReceiverDLG, TForm, "TBTL_MessageReceiverDLG")
 public:
  explicit TBTL_MessageReceiverDLG(TComponent* owner);
  ~TBTL_MessageReceiverDLG() override;

  // WM_COPYDATA goes to WmCopyData, every other message to the form's usual dispatch.
  void Dispatch(void* message) override;
  // The data as UTF-16 up to its first NUL, never beyond cbData; no data gives "". With a
  // handler the result is its reply; otherwise it stays 0.
  void WmCopyData(TWMCopyData& message);

  TBTL_MessageReceiveEvent OnReceive;

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void CMTextChanged(TMessage& message) override;

 private:
  void Bind();
  void Unbind();

  HWND fWindow = nullptr;
};

// The exported form pointer; a receiver that goes away clears it when it points to it.
extern TBTL_MessageReceiverDLG* BTL_MessageReceiverDLG;
