// What the add-in's small dialogs share: controls made with their designed names and
// bounds, texts by id, the add-in's help and the cancel question.
#pragma once

#include "addin/Qm_hostfiles.h"
#include "addin/Qm_i18n.h"
#include "host/awu/Awu_addin.h"
#include "platform/Platform.h"

namespace QUORV_M::Dlg {

// A control owned by owner, on parent (none: not placed), with its name and bounds.
template <class C>
C* Make(TComponent* owner, TWinControl* parent, const char16_t* name, int left, int top, int width, int height) {
  auto* c = new C(owner);
  c->SetName(name);
  if (parent) c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// The frame of an add-in dialog: its name, Tahoma 8, the border and its icons, centred on the
// screen, key preview with the form's FormKeyDown, and the client size.
template <class F>
void SetUpDialog(F* f, const char16_t* name, Vcl::Forms::TFormBorderStyle border, Vcl::Forms::TBorderIcons icons,
                 int clientWidth, int clientHeight) {
  f->SetName(name);
  f->Font()->SetName(u"Tahoma");
  f->Font()->SetSize(8);
  f->SetBorderStyle(border);
  f->SetBorderIcons(icons);
  f->SetPosition(Vcl::Forms::poScreenCenter);
  f->SetKeyPreview(true);
  f->SetClientWidth(clientWidth);
  f->SetClientHeight(clientHeight);
  f->SetOnKeyDown(TKeyEvent(f, &F::FormKeyDown));
}

// A popup menu item with its name, caption and handler, appended to the menu.
inline TMenuItem* MakeItem(TPopupMenu* menu, const char16_t* name, const char16_t* caption, TNotifyEvent onClick) {
  auto* item = new TMenuItem(menu);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetOnClick(onClick);
  menu->Items()->Add(item);
  return item;
}

inline UnicodeString T(int id) { return Ci18n().GetString(id); }

// The current add-in's help with the context (0: without a context id).
inline void ShowAddInHelp(int context) {
  if (AWU::AAddIn* addIn = AWU::GetCurrentAWUAddIn()) addIn->ShowHelp(context);
}

// F1 (key code 112) in a form with key preview: the add-in's help without a context id.
inline void HelpOnF1(WORD key) {
  if (key == 112) ShowAddInHelp(0);
}

constexpr int kIDS_ReallyCancel = 300001100;

// Whether a Cancel press may close the dialog: always, unless qh.ini asks for the warning;
// then only when the user answers Yes.
inline bool CancelConfirmed() {
  if (!ShowWarningAfterCancel()) return true;
  return MessageDlg(T(kIDS_ReallyCancel), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes;
}

}  // namespace QUORV_M::Dlg
