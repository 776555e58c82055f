/*
 * Lets the extension paint the caption first; the label paints itself when the extension reports
 * that it did not, or when there is none.
 */
#include "ui/controls/Ctl_label.h"

void TCTL_Label::Publish(System::Typinfo::TPublisher<TCTL_Label>& p) {
  p.Prop(u"TextHasAttributes", &TCTL_Label::GetTextHasAttributes, &TCTL_Label::SetTextHasAttributes).Default(false);
}

TCTL_Label::TCTL_Label(System::Classes::TComponent* owner) : TLabel(owner), FExtension(new BTL::CLabelExtension(this)) {}

TCTL_Label::~TCTL_Label() {
  delete FExtension;
  FExtension = nullptr;
}

void TCTL_Label::Paint() {
  if (!FExtension || !FExtension->Paint()) TLabel::Paint();
}
