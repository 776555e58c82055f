#include "ui/prop/Prop_filter.h"

#include <gtest/gtest.h>

#include "testsupport/PropSample.h"

using namespace PROP;
using QxTest::TSampleControl;
using QxTest::TSampleForm;

namespace {

class TQualified : public System::TObject {
  PLATFORM_CLASS(TQualified, System::TObject, "QX::TQualified")
};

}  // namespace

TEST(Filter, NewFilterTakesNoPropertyButEveryClass) {
  CFilter f;
  TSampleControl c(nullptr);
  EXPECT_FALSE(f.IsPropertyValid(u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(&c, u"Caption"));
  EXPECT_TRUE(f.IsObjectValid(u"TAnything"));
  EXPECT_TRUE(f.IsObjectValid(&c));
  EXPECT_TRUE(f.IsObjectValid(__classid(TSampleControl)));
}

TEST(Filter, ObjectClassLists) {
  CFilter f;
  f.ObjectClassNames->Add(u"TSampleControl");
  EXPECT_TRUE(f.IsObjectValid(u"TSampleControl"));
  EXPECT_FALSE(f.IsObjectValid(u"TSampleForm"));
  EXPECT_FALSE(f.IsObjectValid(u"tsamplecontrol"));
  f.ExcludedObjectClassNames->Add(u"TSampleControl");
  EXPECT_FALSE(f.IsObjectValid(u"TSampleControl"));
  f.Clear();
  EXPECT_TRUE(f.IsObjectValid(u"TSampleControl"));
  // Objects by the plain type-information name, classes by ClassName.
  f.ObjectClassNames->Add(u"TQualified");
  TQualified q;
  EXPECT_TRUE(f.IsObjectValid(&q));
  EXPECT_FALSE(f.IsObjectValid(__classid(TQualified)));
  EXPECT_FALSE(f.IsObjectValid(static_cast<System::TObject*>(nullptr)));
}

TEST(Filter, FormsLeaveOutTheirExcludedProperties) {
  CFilter f;
  f.PropertyNames->Add(u"Caption");
  f.PropertyNames->Add(u"Color");
  f.FormExcludedPropertyNames->Add(u"Caption");
  TSampleControl control(nullptr);
  TSampleForm form(nullptr);
  EXPECT_TRUE(f.IsPropertyValid(&control, u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(&form, u"Caption"));
  EXPECT_TRUE(f.IsPropertyValid(&form, u"Color"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(TSampleForm), u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(QxTest::TSampleCustomForm), u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(TSampleForm), System::Typinfo::GetPropInfo(&form, u"Caption")));
  EXPECT_TRUE(f.IsPropertyValid(__classid(TSampleControl), System::Typinfo::GetPropInfo(&control, u"Caption")));
  EXPECT_TRUE(f.IsPropertyValid(u"Caption"));
  EXPECT_TRUE(IsCustomFormClass(__classid(TSampleForm)));
  EXPECT_FALSE(IsCustomFormClass(__classid(TSampleControl)));
}
