/*
 * Lets an owner-draw handler fall back on the default drawing by removing OnDrawItem during the
 * inherited call and restoring it on the normal and the failing path alike.
 */
#include "ui/controls/Ctl_checklistbox.h"

#include "base/Btl_str_stringlist.h"

void TCTL_CheckListBox::DrawItem2(int Index, const System::Types::TRect& Rect, Vcl::Stdctrls::TOwnerDrawState State) {
  Vcl::Stdctrls::TDrawItemEvent saved = OnDrawItem();
  // With the handler still set, the inherited drawing would call it again, and a handler that uses
  // DrawItem2 would recurse without end.
  SetOnDrawItem(Vcl::Stdctrls::TDrawItemEvent());
  try {
    TCustomCheckListBox::DrawItem(Index, Rect, State);
  } catch (...) {
    SetOnDrawItem(saved);
    throw;
  }
  SetOnDrawItem(saved);
}

void TCTL_CheckListBox::DrawItem2(int Index, const System::Types::TRect& Rect, Vcl::Stdctrls::TOwnerDrawState State,
                                  Vcl::Graphics::TColor Color) {
  Canvas()->Brush()->SetColor(Color);
  Canvas()->FillRect(Rect);
  DrawItem2(Index, Rect, State);
}

System::UnicodeString TCTL_CheckListBox::getCheckedItems() const {
  BTL::CStringList list;
  for (int i = 0; i < Items()->Count(); ++i)
    if (Checked(i)) list.Add(Items()->Strings(i));
  return list.getCommaText();
}
