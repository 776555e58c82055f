#include "platform/rtl/Rtl_palette.h"

#include <gtest/gtest.h>

namespace {

using namespace System::Classes;

class TPaletteA : public TComponent {
  PLATFORM_COMPONENT_CLASS(TPaletteA, TComponent, "TPaletteA")
 public:
  using TComponent::TComponent;
};
class TPaletteB : public TComponent {
  PLATFORM_COMPONENT_CLASS(TPaletteB, TComponent, "TPaletteB")
 public:
  using TComponent::TComponent;
};

TEST(Palette, RecordsClassesPerPageAndRefusesBadRegistrations) {
  RegisterComponents(u"TVR_BTL", {TPaletteA::StaticClass()});
  RegisterComponents(u"tvr_btl", {TPaletteA::StaticClass(), TPaletteB::StaticClass()});  // A once
  RegisterComponents(u"TVR_DB", {TPaletteB::StaticClass()});
  EXPECT_EQ(RegisteredComponents(u"TVR_BTL"),
            (std::vector<System::TMetaClass*>{TPaletteA::StaticClass(), TPaletteB::StaticClass()}));
  EXPECT_EQ(RegisteredComponents(u"TVR_DB"), std::vector<System::TMetaClass*>{TPaletteB::StaticClass()});
  EXPECT_EQ(ComponentPage(TPaletteA::StaticClass()), u"TVR_BTL");
  EXPECT_TRUE(RegisteredComponents(u"none").empty());

  EXPECT_THROW(RegisterComponents(u"", {TPaletteA::StaticClass()}), EComponentError);
  EXPECT_THROW(RegisterComponents(u"TVR_X", {TPaletteA::StaticClass(), nullptr}), EComponentError);
  EXPECT_TRUE(RegisteredComponents(u"TVR_X").empty());  // nothing of a refused call
}

TEST(Palette, AFailureSetUpForTheNextRegistrationRaisesOnceAndRecordsNothing) {
  FailNextRegisterComponents(u"taken");
  try {
    RegisterComponents(u"TVR_FAIL", {TPaletteA::StaticClass()});
    ADD_FAILURE() << "no exception";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message, u"taken");
  }
  EXPECT_TRUE(RegisteredComponents(u"TVR_FAIL").empty());
  RegisterComponents(u"TVR_FAIL", {TPaletteA::StaticClass()});  // only the next call fails
  EXPECT_EQ(RegisteredComponents(u"TVR_FAIL"), std::vector<System::TMetaClass*>{TPaletteA::StaticClass()});

  FailNextRegisterComponents(u"x");
  FailNextRegisterComponents(u"");  // cleared
  EXPECT_NO_THROW(RegisterComponents(u"TVR_FAIL", {TPaletteB::StaticClass()}));
}

}  // namespace
