#include "ui/prop/Prop_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "system/Btl_classes.h"

using namespace PASO;
using System::Classes::csLoading;
using System::Classes::TCollection;
using System::Classes::TCollectionItem;
using System::Classes::TOwnedCollection;
using System::Typinfo::TPublisher;
using Vcl::Controls::akBottom;
using Vcl::Controls::akRight;
using Vcl::Extctrls::TPanel;
using Vcl::Forms::TForm;
using Vcl::Stdctrls::TButton;
using Vcl::Stdctrls::TCheckBox;
using Vcl::Stdctrls::TEdit;
using Vcl::Stdctrls::TMemo;

namespace {

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

class TPropColumn : public TCollectionItem {
  PLATFORM_PUBLISHED_ITEM_CLASS(TPropColumn, TCollectionItem, "TPropColumn")
 public:
  explicit TPropColumn(TCollection* c) : TCollectionItem(c) {}
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& v) { caption_ = v; }

 private:
  UnicodeString caption_;
};
void TPropColumn::Publish(TPublisher<TPropColumn>& p) {
  p.Prop(u"Caption", &TPropColumn::Caption, &TPropColumn::SetCaption);
}

// Known to the library's class registry only.
class TPropColumns : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPropColumns, TComponent, "TPropColumns")
 public:
  explicit TPropColumns(TComponent* owner) : TComponent(owner), columns_(this, TPropColumn::StaticClass()) {}
  TCollection* Columns() const { return const_cast<TOwnedCollection*>(&columns_); }
  void SetColumns(TCollection* c) { columns_.Assign(c); }

 private:
  TOwnedCollection columns_;
};
void TPropColumns::Publish(TPublisher<TPropColumns>& p) {
  p.Prop(u"Columns", &TPropColumns::Columns, &TPropColumns::SetColumns);
}

// Known only as the class of a published field (the description spells it TPROPCHECKER).
class TPropChecker : public TCheckBox {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPropChecker, TCheckBox, "TPropChecker")
 public:
  using TCheckBox::TCheckBox;
};
void TPropChecker::Publish(TPublisher<TPropChecker>&) {}

class TPropReadForm : public TForm {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPropReadForm, TForm, "TPropReadForm")
 public:
  explicit TPropReadForm(TComponent* owner) : TForm(owner, 0) {}
  void Button1Click(TObject* sender) {
    ++clicks;
    clicked = sender;
  }
  TPanel* Panel1 = nullptr;
  TButton* Button1 = nullptr;
  TPropChecker* Check1 = nullptr;
  TEdit* Edit1 = nullptr;
  TMemo* Memo1 = nullptr;
  int clicks = 0;
  TObject* clicked = nullptr;
};
void TPropReadForm::Publish(TPublisher<TPropReadForm>& p) {
  p.Field(u"Panel1", &TPropReadForm::Panel1);
  p.Field(u"Button1", &TPropReadForm::Button1);
  p.Field(u"Check1", &TPropReadForm::Check1);
  p.Field(u"Edit1", &TPropReadForm::Edit1);
  p.Field(u"Memo1", &TPropReadForm::Memo1);
  p.Method(u"Button1Click", &TPropReadForm::Button1Click);
}

std::string gLog;

// Creates the edit itself.
class TPropDesignForm : public TPropReadForm {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPropDesignForm, TPropReadForm, "TPropDesignForm")
 public:
  using TPropReadForm::TPropReadForm;
  void CreateComponentByDesigner(TReader*, TMetaClass* cls, TComponent*& component) {
    gLog += "designer:" + U8(cls->ClassName()) + " ";
    if (cls == TEdit::StaticClass()) component = byDesigner = new TEdit(this);
  }
  TEdit* byDesigner = nullptr;
};
void TPropDesignForm::Publish(TPublisher<TPropDesignForm>& p) {
  p.Method(u"CreateComponentByDesigner", &TPropDesignForm::CreateComponentByDesigner);
}

class TPropBadForm : public TForm {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TPropBadForm, TForm, "TPropBadForm")
 public:
  explicit TPropBadForm(TComponent* owner) : TForm(owner, 0) {}
};
void TPropBadForm::Publish(TPublisher<TPropBadForm>&) {}

class TPropNoForm : public TForm {
  PLATFORM_COMPONENT_CLASS(TPropNoForm, TForm, "TPropNoForm")
 public:
  explicit TPropNoForm(TComponent* owner) : TForm(owner, 0) {}
};

struct Hooks : TObject {
  void Create(TReader*, TMetaClass* cls, TComponent*& component) {
    gLog += "hook:" + U8(cls->ClassName()) + " ";
    if (cls == TMemo::StaticClass()) component = byHook = new TMemo(owner);
  }
  void AfterRead(TObject* component) {
    gLog += "after ";
    read = component;
  }
  TComponent* owner = nullptr;
  TMemo* byHook = nullptr;
  TObject* read = nullptr;
};

class ComponentReader : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    System::Classes::RegisterClasses({TPanel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(),
                                      TMemo::StaticClass()});
    BTL::RegisterComponentClass(TPropColumns::StaticClass());
  }
  void SetUp() override { gLog.clear(); }
  void TearDown() override { CReader::ClearEvents(); }
};

}  // namespace

TEST_F(ComponentReader, ReadsTheEmbeddedDescription) {
  ASSERT_EQ(System::Classes::GetClass(u"TPropColumns"), nullptr);  // the library registry only
  ASSERT_EQ(System::Classes::GetClass(u"TPropChecker"), nullptr);  // a field class only
  TPropReadForm form(nullptr);
  CReader reader(TPropReadForm::StaticClass());
  EXPECT_EQ(reader.CreateByDesigner, nullptr);
  EXPECT_EQ(reader.ReadComponentRes(&form), &form);
  EXPECT_EQ(U8(reader.ResourceName), "TPropReadForm");

  EXPECT_EQ(U8(form.Caption()), "Reader \u2013 test");
  EXPECT_EQ(form.Font()->Size(), 11);
  ASSERT_TRUE(form.Panel1 && form.Button1 && form.Check1 && form.Edit1 && form.Memo1);
  EXPECT_EQ(form.Button1->Parent(), form.Panel1);
  EXPECT_EQ(form.Check1->Parent(), form.Panel1);
  EXPECT_EQ(form.Edit1->Parent(), &form);
  EXPECT_EQ(form.Memo1->Parent(), &form);
  EXPECT_TRUE(form.Check1->Checked());
  EXPECT_TRUE(form.Panel1->Anchors().Contains(akBottom));
  EXPECT_FALSE(form.Panel1->Anchors().Contains(akRight));
  EXPECT_EQ(U8(form.Memo1->Lines()->Strings(1)), "second line");
  EXPECT_EQ(form.Memo1->Lines()->Count(), 2);
  auto* cols = dynamic_cast<TPropColumns*>(form.FindComponent(u"Cols1"));
  ASSERT_NE(cols, nullptr);
  ASSERT_EQ(cols->Columns()->Count(), 2);
  EXPECT_EQ(U8(static_cast<TPropColumn*>(cols->Columns()->Items(1))->Caption()), "Size");
  for (int i = 0; i < form.ComponentCount(); ++i) {
    EXPECT_EQ(form.Components(i)->Owner(), &form);
    EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
  }

  form.Show();
  Vcl::UiDriver::Click(form.Button1);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.clicked, form.Button1);
}

TEST_F(ComponentReader, DesignerMethodThenHookThenTheReaderCreate) {
  TPropDesignForm form(nullptr);
  Hooks hooks;
  hooks.owner = &form;
  CReader::SetCreateComponentEvent(TCreateComponentEvent(&hooks, &Hooks::Create));
  CReader::SetAfterReadEvent(TAfterReadEvent(&hooks, &Hooks::AfterRead));
  CReader reader(TPropDesignForm::StaticClass());
  EXPECT_NE(reader.CreateByDesigner, nullptr);
  reader.ReadComponentRes(&form);
  EXPECT_EQ(gLog,
            "designer:TPanel hook:TPanel designer:TButton hook:TButton designer:TPropChecker hook:TPropChecker "
            "designer:TEdit designer:TMemo hook:TMemo designer:TPropColumns hook:TPropColumns after ");
  EXPECT_EQ(form.Edit1, form.byDesigner);
  EXPECT_EQ(form.Memo1, hooks.byHook);
  EXPECT_EQ(U8(form.Memo1->Lines()->Strings(0)), "first line");  // read into what the hook made
  EXPECT_EQ(hooks.read, &form);

  // A second read with the same object starts from a new stream and reader.
  TPropReadForm other(nullptr);
  CReader again(TPropReadForm::StaticClass());
  CReader::ClearEvents();
  again.ReadComponentRes(&other);
  again.Init();
  EXPECT_NE(again.Stream, nullptr);
}

TEST_F(ComponentReader, FailuresRaiseAndSkipTheAfterReadHook) {
  Hooks hooks;
  CReader::SetAfterReadEvent(TAfterReadEvent(&hooks, &Hooks::AfterRead));
  {
    TPropBadForm form(nullptr);
    CReader reader(TPropBadForm::StaticClass());
    try {
      reader.ReadComponentRes(&form);
      ADD_FAILURE() << "no error";
    } catch (const System::Classes::EReadError& e) {
      EXPECT_EQ(U8(e.Message), "Line 6: Class TPropNoSuchClass not found");
    }
  }
  {
    TPropNoForm form(nullptr);
    CReader reader(TPropNoForm::StaticClass());
    EXPECT_THROW(reader.ReadComponentRes(&form), System::Classes::EResNotFound);
    EXPECT_EQ(form.ComponentCount(), 0);
  }
  EXPECT_EQ(hooks.read, nullptr);
  EXPECT_EQ(gLog, "");
}
