// TCTL_CheckListBox: the check list box with its default item drawing callable from an
// OnDrawItem handler, and the checked captions as comma text.
#pragma once

#include "platform/vcl/Vcl_checklst.h"

class TCTL_CheckListBox : public Vcl::Checklst::TCheckListBox {
  PLATFORM_COMPONENT_CLASS(TCTL_CheckListBox, Vcl::Checklst::TCheckListBox, "TCTL_CheckListBox")
 public:
  explicit TCTL_CheckListBox(System::Classes::TComponent* owner) : TCheckListBox(owner) {}

  // Draws the item as the list box does by default (check box and caption), also from
  // within OnDrawItem (the handler is not called again).
  void DrawItem2(int Index, const System::Types::TRect& Rect, Vcl::Stdctrls::TOwnerDrawState State);
  // The same on the rectangle filled with Color first.
  void DrawItem2(int Index, const System::Types::TRect& Rect, Vcl::Stdctrls::TOwnerDrawState State,
                 Vcl::Graphics::TColor Color);
  // The captions of the checked items in list order, as comma text; empty when none.
  System::UnicodeString getCheckedItems() const;
};
