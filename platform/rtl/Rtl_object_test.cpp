#include "platform/rtl/Rtl_object.h"

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_classes.h"

using namespace System;
using namespace System::Classes;

namespace {

class TRegA : public TComponent {
  PLATFORM_COMPONENT_CLASS(TRegA, TComponent, "TRegA")
 public:
  using TComponent::TComponent;
  bool afterConstruction = false;
  void AfterConstruction() override { afterConstruction = true; }
};

class TRegB : public TRegA {
  PLATFORM_COMPONENT_CLASS(TRegB, TRegA, "NS::TRegB")
 public:
  using TRegA::TRegA;
};

// Another class with a taken name.
class TImpostor : public TObject {
  PLATFORM_CLASS(TImpostor, TObject, "TRegA")
};

}  // namespace

TEST(ClassRegistry, RegisterFindAndCreate) {
  EXPECT_EQ(GetClass(u"TRegA"), nullptr);
  EXPECT_THROW(FindClass(u"TRegA"), EClassNotFound);
  RegisterClasses({__classid(TRegA), __classid(TRegB)});
  RegisterClass(__classid(TRegA));  // again: harmless
  EXPECT_EQ(GetClass(u"trega"), __classid(TRegA));  // ignores case
  EXPECT_EQ(FindClass(u"NS::TRegB"), __classid(TRegB));
  EXPECT_THROW(RegisterClass(__classid(TImpostor)), EFilerError);

  TComponent owner(nullptr);
  TObject* obj = FindClass(u"NS::TRegB")->Create(&owner);
  auto* b = dynamic_cast<TRegB*>(obj);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->afterConstruction);
  EXPECT_EQ(b->Owner(), &owner);
  EXPECT_EQ(b->ClassName(), UnicodeString(u"NS::TRegB"));
  EXPECT_EQ(b->ClassParent(), __classid(TRegA));

  UnRegisterClass(__classid(TRegA));
  UnRegisterClass(__classid(TRegB));
  EXPECT_EQ(GetClass(u"TRegA"), nullptr);
  try {
    FindClass(u"TRegB");
    FAIL();
  } catch (EClassNotFound& e) {
    EXPECT_EQ(e.Message, UnicodeString(u"Class TRegB not found"));
  }

  TMetaClass* arr[] = {__classid(TRegA), __classid(TRegB)};
  RegisterClasses(arr, 1);
  EXPECT_NE(GetClass(u"NS::TRegB"), nullptr);
  UnRegisterClass(__classid(TRegA));
  UnRegisterClass(__classid(TRegB));
}
