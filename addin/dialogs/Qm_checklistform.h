// The layout the two check-list filters share: the information on top, the list in a group box
// with its select-all popup, the select and deselect buttons at the bottom left, OK and Cancel at
// the bottom right. The form class names its own deselect button.
#pragma once

#include "addin/dialogs/Qm_dlgbuild.h"

namespace QUORV_M::Dlg {

// F is the form class; it must declare the controls under the member names used here, along with
// the click handlers. The deselect button arrives as a pointer to member, so each form can keep
// its own name for it. SetUpDialog runs first, then each control is stored in its member as it is
// made, so the form's code can use them once this returns.
template <class F>
void BuildCheckListForm(F* f, const char16_t* formName, int w, int h, Cxbuttons::TcxButton* F::*deselect,
                        const char16_t* deselectName) {
  using namespace Vcl::Controls;
  SetUpDialog(f, formName, Vcl::Forms::bsSizeable,
              Vcl::Forms::TBorderIcons() << Vcl::Forms::biSystemMenu << Vcl::Forms::biMaximize, w, h);
  f->Constraints()->SetMinWidth(290);
  f->Constraints()->SetMinHeight(210);

  f->fRE_Info = Make<Vcl::Comctrls::TRichEdit>(f, f, u"fRE_Info", 0, 0, w, 89);
  f->fRE_Info->SetAlign(alTop);
  f->fRE_Info->SetColor(Vcl::Graphics::clWhite);
  f->fRE_Info->SetReadOnly(true);
  f->fRE_Info->SetTabStop(false);
  f->fRE_Info->SetScrollBars(Vcl::Stdctrls::TScrollStyle::ssVertical);

  const TAnchors all = TAnchors() << akLeft << akTop << akRight << akBottom;
  // The group starts 8 below the 89 high information and ends 45 above the bottom edge; the
  // buttons start at h - 35, which leaves a gap of 10. With all four sides anchored, the group and
  // the list take up any change in size.
  f->fcxGB_Anlage = Make<Cxgroupbox::TcxGroupBox>(f, f, u"fcxGB_Anlage", 8, 97, w - 16, h - 97 - 45);
  f->fcxGB_Anlage->SetAnchors(all);
  f->fCLB_Anlage =
      Make<Vcl::Checklst::TCheckListBox>(f, f->fcxGB_Anlage, u"fCLB_Anlage", 8, 20, w - 32, h - 97 - 45 - 28);
  f->fCLB_Anlage->SetAnchors(all);
  f->fCLB_Anlage->SetStyle(Vcl::Stdctrls::lbOwnerDrawFixed);
  f->fCLB_Anlage->SetItemHeight(18);
  f->fCLB_Anlage->SetOnClickCheck(TNotifyEvent(f, &F::fCLB_AnlageClickCheck));

  f->PM_CLB_Anlage = new Vcl::Menus::TPopupMenu(f);
  f->PM_CLB_Anlage->SetName(u"PM_CLB_Anlage");
  // The menu items and the two buttons below share their click handlers, so both ways do the same.
  f->MI_SelectAll = MakeItem(f->PM_CLB_Anlage, u"MI_SelectAll", u"Alle ausw\u00E4hlen",
                             TNotifyEvent(f, &F::MI_SelectAllClick));
  f->MI_DeselectAll = MakeItem(f->PM_CLB_Anlage, u"MI_DeselectAll", u"Alle abw\u00E4hlen",
                               TNotifyEvent(f, &F::MI_DeselectAllClick));
  f->fCLB_Anlage->SetPopupMenu(f->PM_CLB_Anlage);

  const int buttonTop = h - 35;
  const TAnchors bottomLeft = TAnchors() << akLeft << akBottom;
  const TAnchors bottomRight = TAnchors() << akRight << akBottom;
  f->fcxB_SelectAll = Make<Cxbuttons::TcxButton>(f, f, u"fcxB_SelectAll", 8, buttonTop, 95, 25);
  f->fcxB_SelectAll->SetAnchors(bottomLeft);
  f->fcxB_SelectAll->SetOnClick(TNotifyEvent(f, &F::MI_SelectAllClick));
  // A reference to the form's own pointer, so the assignment fills the member the caller named and
  // not a local copy.
  Cxbuttons::TcxButton*& off = f->*deselect;
  off = Make<Cxbuttons::TcxButton>(f, f, deselectName, 109, buttonTop, 95, 25);
  off->SetAnchors(bottomLeft);
  off->SetOnClick(TNotifyEvent(f, &F::MI_DeselectAllClick));
  f->fcxBtn_OK = Make<Cxbuttons::TcxButton>(f, f, u"fcxBtn_OK", w - 170, buttonTop, 75, 25);
  f->fcxBtn_OK->SetAnchors(bottomRight);
  f->fcxBtn_OK->SetDefault(true);
  f->fcxBtn_OK->SetOnClick(TNotifyEvent(f, &F::fcxBtn_OKClick));
  f->fcxBtn_Cancel = Make<Cxbuttons::TcxButton>(f, f, u"fcxBtn_Cancel", w - 87, buttonTop, 79, 25);
  f->fcxBtn_Cancel->SetAnchors(bottomRight);
  f->fcxBtn_Cancel->SetCancel(true);
  f->fcxBtn_Cancel->SetOnClick(TNotifyEvent(f, &F::fcxBtn_CancelClick));
}

}  // namespace QUORV_M::Dlg
