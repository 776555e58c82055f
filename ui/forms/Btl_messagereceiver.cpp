#include "ui/forms/Btl_messagereceiver.h"

#include <cstring>
#include <string>

#include "platform/win/Win_copydata.h"

TBTL_MessageReceiverDLG* BTL_MessageReceiverDLG = nullptr;

TBTL_MessageReceiverDLG::TBTL_MessageReceiverDLG(TComponent* owner) : TForm(owner) {
  SetName(u"BTL_MessageReceiverDLG");
  SetClientWidth(124);
  SetClientHeight(12);
}

TBTL_MessageReceiverDLG::~TBTL_MessageReceiverDLG() {
  Unbind();
  if (BTL_MessageReceiverDLG == this) BTL_MessageReceiverDLG = nullptr;
}

void TBTL_MessageReceiverDLG::Dispatch(void* message) {
  auto* m = static_cast<TMessage*>(message);
  if (m->Msg == WM_COPYDATA) {
    WmCopyData(*reinterpret_cast<TWMCopyData*>(m));
    return;
  }
  TForm::Dispatch(message);
}

void TBTL_MessageReceiverDLG::WmCopyData(TWMCopyData& message) {
  std::u16string text;
  if (const COPYDATASTRUCT* data = message.CopyDataStruct; data && data->lpData) {
    const char* bytes = static_cast<const char*>(data->lpData);
    const size_t units = data->cbData / sizeof(char16_t);
    for (size_t i = 0; i < units; ++i) {
      char16_t c;
      std::memcpy(&c, bytes + i * sizeof c, sizeof c);  // the data need not be aligned
      if (!c) break;
      text.push_back(c);
    }
  }
  if (OnReceive) message.Result = OnReceive(UnicodeString(text.data(), int(text.size())));
}

void TBTL_MessageReceiverDLG::CreateWnd() {
  TForm::CreateWnd();
  Bind();
}

void TBTL_MessageReceiverDLG::DestroyWnd() {
  Unbind();
  TForm::DestroyWnd();
}

void TBTL_MessageReceiverDLG::CMTextChanged(TMessage& message) {
  TForm::CMTextChanged(message);
  if (!HandleAllocated()) return;
  Unbind();
  Bind();
}

void TBTL_MessageReceiverDLG::Bind() {
  if (fWindow || !HandleAllocated() || Caption().IsEmpty()) return;
  // Messages from other processes arrive on the main thread; they go to the form's handle.
  HWND handle = Handle();
  fWindow = Win::CreateMessageWindow(std::u16string(Caption().c_str()), [handle](const COPYDATASTRUCT& data) {
    return SendMessageW(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  });
}

void TBTL_MessageReceiverDLG::Unbind() {
  if (!fWindow) return;
  HWND window = fWindow;
  fWindow = nullptr;
  Win::DestroyMessageWindow(window);
}
