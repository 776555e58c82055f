/*
 * Checks that both controls report their own class names yet click, set the modal result and hold
 * the checked state as the VCL ones do.
 */
#include "platform/dx/Dx_buttons.h"

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "testsupport/TestPrint.h"

namespace {

struct Clicks : System::TObject {
  int n = 0;
  void Click(System::TObject*) { ++n; }
};

TEST(DxButtons, ButtonAndCheckBoxKeepTheVclBehaviourUnderTheirNames) {
  Vcl::Forms::TForm form(nullptr);
  // The form owns both controls and frees them, so the test deletes neither.
  auto* button = new Cxbuttons::TcxButton(&form);
  button->SetParent(&form);
  auto* box = new Cxcheckbox::TcxCheckBox(&form);
  box->SetParent(&form);
  EXPECT_EQ(button->ClassName(), u"TcxButton");
  EXPECT_EQ(box->ClassName(), u"TcxCheckBox");
  EXPECT_TRUE(button->ClassType()->InheritsFrom(Vcl::Stdctrls::TButton::StaticClass()));
  EXPECT_NE(button->LookAndFeel(), nullptr);

  Clicks clicks;
  button->SetModalResult(Vcl::Controls::mrCancel);
  button->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  button->Click();
  EXPECT_EQ(form.ModalResult(), Vcl::Controls::mrCancel);
  box->SetOnClick(System::Classes::TNotifyEvent(&clicks, &Clicks::Click));
  box->SetChecked(true);
  EXPECT_TRUE(box->Checked());
  // One call comes from the button's Click, the other from SetChecked, which fires OnClick as
  // well.
  EXPECT_EQ(clicks.n, 2);
}

}  // namespace
