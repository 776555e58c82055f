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

}  // namespace
