/*
 * Builds both controls on their VCL bases; the button creates and deletes its own look and feel,
 * and the check box gets a default size of 121 by 21.
 */
#include "platform/dx/Dx_buttons.h"

namespace Cxbuttons {

void TcxButton::Publish(System::Typinfo::TPublisher<TcxButton>&) {}

TcxButton::TcxButton(System::Classes::TComponent* owner)
    : TButton(owner), lookAndFeel_(new Cxlookandfeels::TcxLookAndFeel(this)) {}

TcxButton::~TcxButton() { delete lookAndFeel_; }

}  // namespace Cxbuttons

namespace Cxcheckbox {

void TcxCheckBox::Publish(System::Typinfo::TPublisher<TcxCheckBox>&) {}

TcxCheckBox::TcxCheckBox(System::Classes::TComponent* owner) : TCheckBox(owner) { SetBounds(0, 0, 121, 21); }

}  // namespace Cxcheckbox
