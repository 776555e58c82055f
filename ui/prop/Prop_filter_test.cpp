#include "ui/prop/Prop_filter.h"

#include <gtest/gtest.h>

#include "testsupport/PropSample.h"

using namespace PROP;
using QxTest::TSampleControl;
using Vcl::Forms::TForm;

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
  EXPECT_FALSE(f.IsObjectValid(u"TForm"));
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

namespace {

// A form class of the application's own, and a class that only carries the form's name.
class TDialogForm : public TForm {
  PLATFORM_COMPONENT_CLASS(TDialogForm, TForm, "TDialogForm")
 public:
  explicit TDialogForm(System::Classes::TComponent* owner) : TForm(owner) {}
};

class TNamedLikeAForm : public System::Classes::TComponent {
  PLATFORM_COMPONENT_CLASS(TNamedLikeAForm, System::Classes::TComponent, "TCustomForm")
 public:
  explicit TNamedLikeAForm(System::Classes::TComponent* owner) : TComponent(owner) {}
};

}  // namespace

TEST(Filter, FormsLeaveOutTheirExcludedProperties) {
  CFilter f;
  f.PropertyNames->Add(u"Caption");
  f.PropertyNames->Add(u"Color");
  f.FormExcludedPropertyNames->Add(u"Caption");
  Vcl::Stdctrls::TButton button(nullptr);
  Vcl::Forms::TFrame frame(nullptr);
  TDialogForm form(nullptr);
  EXPECT_TRUE(f.IsPropertyValid(&button, u"Caption"));
  EXPECT_TRUE(f.IsPropertyValid(&frame, u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(&form, u"Caption"));
  EXPECT_TRUE(f.IsPropertyValid(&form, u"Color"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(TForm), u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(Vcl::Forms::TCustomForm), u"Caption"));
  EXPECT_FALSE(f.IsPropertyValid(__classid(TDialogForm), System::Typinfo::GetPropInfo(&form, u"Caption")));
  EXPECT_TRUE(f.IsPropertyValid(__classid(Vcl::Stdctrls::TButton), System::Typinfo::GetPropInfo(&button, u"Caption")));
  EXPECT_TRUE(f.IsPropertyValid(u"Caption"));
  EXPECT_TRUE(IsCustomFormClass(__classid(TDialogForm)));
  EXPECT_FALSE(IsCustomFormClass(__classid(TSampleControl)));
  EXPECT_FALSE(IsCustomFormClass(nullptr));
  // The class decides, not its name.
  EXPECT_FALSE(IsCustomFormClass(__classid(TNamedLikeAForm)));
  TNamedLikeAForm named(nullptr);
  EXPECT_TRUE(f.IsPropertyValid(&named, u"Caption"));
}
