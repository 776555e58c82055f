/*
 * Feeds form descriptions held in strings to TReader and checks the component tree, the error
 * messages and the event hooks. A form class with published fields and a published method serves
 * as root, and a component with an owned collection covers the item syntax. The helper Read puts
 * the text into a memory stream and connects the event handlers when a test passes an Events
 * object. Without one, a bad description leaves as EReadError, which the error test depends on.
 */
#include "platform/vcl/Vcl_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/rtl/Rtl_typinfo.h"
#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace System;
using namespace System::Classes;
using namespace Vcl::Controls;
using namespace Vcl::Stdctrls;
using namespace Vcl::Forms;
using System::Typinfo::TPublisher;
using Vcl::Extctrls::TPanel;

std::string U8(const UnicodeString& s) { return s.ToUtf8(); }

class TReadColumn : public TCollectionItem {
  PLATFORM_PUBLISHED_ITEM_CLASS(TReadColumn, TCollectionItem, "TReadColumn")
 public:
  explicit TReadColumn(TCollection* c) : TCollectionItem(c) {}
  UnicodeString Caption() const { return caption_; }
  void SetCaption(const UnicodeString& v) { caption_ = v; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }

 private:
  UnicodeString caption_;
  int width_ = 0;
};
void TReadColumn::Publish(TPublisher<TReadColumn>& p) {
  p.Prop(u"Caption", &TReadColumn::Caption, &TReadColumn::SetCaption);
  p.Prop(u"Width", &TReadColumn::Width, &TReadColumn::SetWidth);
}

class TReadColumns : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TReadColumns, TComponent, "TReadColumns")
 public:
  // The TComponent base is built before columns_, so the collection gets an owner whose base part
  // already exists. The metaclass tells it which item type it holds.
  explicit TReadColumns(TComponent* owner) : TComponent(owner), columns_(this, TReadColumn::StaticClass()) {}
  // The getter is const but hands out a mutable pointer, hence the const_cast. The collection
  // stays a member of this component; callers must not delete it.
  TCollection* Columns() const { return const_cast<TOwnedCollection*>(&columns_); }
  // Assigns the contents instead of replacing a pointer: columns_ remains the same object for the
  // component's whole life.
  void SetColumns(TCollection* c) { columns_.Assign(c); }
  double Ratio() const { return ratio_; }
  void SetRatio(double v) { ratio_ = v; }
  // The state is sampled before the inherited call because TComponent::Loaded clears csLoading;
  // read afterwards, the flag would be false even for a correct reader.
  void Loaded() override {
    loadedWhileLoading = ComponentState().Contains(csLoading);
    TComponent::Loaded();
  }
  bool loadedWhileLoading = false;

 private:
  TOwnedCollection columns_;
  double ratio_ = 0;
};
void TReadColumns::Publish(TPublisher<TReadColumns>& p) {
  p.Prop(u"Columns", &TReadColumns::Columns, &TReadColumns::SetColumns);
  p.Prop(u"Ratio", &TReadColumns::Ratio, &TReadColumns::SetRatio);
}

class TReadForm : public TForm {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TReadForm, TForm, "TReadForm")
 public:
  explicit TReadForm(TComponent* owner) : TForm(owner, 0) {}
  void Button1Click(TObject* sender) {
    ++clicks;
    clicked = sender;
  }
  TPanel* Panel1 = nullptr;
  TButton* Button1 = nullptr;
  TMemo* Memo1 = nullptr;
  int clicks = 0;
  TObject* clicked = nullptr;
};
// The field names equal the object names in kForm, which is how the reader finds the pointers to
// fill. "OnClick = Button1Click" resolves only through the published method. Cols has no field, so
// the test looks it up with FindComponent.
void TReadForm::Publish(TPublisher<TReadForm>& p) {
  p.Field(u"Panel1", &TReadForm::Panel1);
  p.Field(u"Button1", &TReadForm::Button1);
  p.Field(u"Memo1", &TReadForm::Memo1);
  p.Method(u"Button1Click", &TReadForm::Button1Click);
}

// Registration sits in a constructor so that a function-local static can run it just once.
// TReadForm is absent because the tests pass the root in as an instance.
struct Registered {
  Registered() { RegisterClasses({TPanel::StaticClass(), TButton::StaticClass(), TMemo::StaticClass(), TEdit::StaticClass(), TReadColumns::StaticClass()}); }
};

struct Events : TObject {
  // Supplies the instance for TEdit only and leaves comp as it came for other classes. Set owner
  // before reading: the form then owns the edit, and made is just a pointer for the checks.
  void Create(TReader*, TMetaClass* cls, TComponent*& comp) {
    if (cls == TEdit::StaticClass()) comp = made = new TEdit(owner);
  }
  // Maps a name that is not registered to TEdit, so the object line "E1: TAlias" reaches Create
  // with TEdit's metaclass.
  void Find(TReader*, const UnicodeString& name, TMetaClass*& cls) {
    if (name == u"TAlias") cls = TEdit::StaticClass();
  }
  // Setting handled makes the reader skip the faulty property and go on instead of raising. Each
  // message is closed with ";" so that several would stay distinguishable.
  void Error(TReader*, const UnicodeString& msg, bool& handled) {
    errors += msg.ToUtf8() + ";";
    handled = true;
  }
  TComponent* owner = nullptr;
  TEdit* made = nullptr;
  std::string errors;
};

void Read(TComponent* root, const std::string& text, Events* ev = nullptr) {
  static Registered once;
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), int(text.size()));
  // Writing leaves the position at the end, while the reader starts from the current position;
  // without the rewind it would find no text.
  stream.SetPosition(0);
  TReader reader(&stream, 4096);
  if (ev) {
    reader.SetOnCreateComponent(TCreateComponentEvent(ev, &Events::Create));
    reader.SetOnFindComponentClass(TFindComponentClassEvent(ev, &Events::Find));
    reader.SetOnError(TReaderError(ev, &Events::Error));
  }
  reader.ReadRootComponent(root);
}

// Covers the syntax in one tree. The caption joins quoted parts, a doubled quote and a character
// code across a "+" line break, and ActiveControl names Memo1 before that object appears, so it
// can be set only once the tree is read.
const char* kForm = R"(object ReadForm1: TReadForm
  Left = 10
  Caption = 'It''s '#$263A' ok' +
    ' here'
  Font.Size = 12
  ActiveControl = Memo1
  object Panel1: TPanel
    Width = 200
    Anchors = [akLeft, akRight]
    object Button1: TButton
      Left = 8
      Caption = 'Go'
      OnClick = Button1Click
    end
  end
  object Memo1: TMemo
    Lines.Strings = (
      'one'
      'two''s')
  end
  object Cols: TReadColumns
    Ratio = 1.5
    Columns = <
      item
        Caption = 'A'
        Width = 40
      end
      item
        Caption = 'B'
      end>
  end
end
)";

TEST(Reader, ReadsATreeIntoTheRoot) {
  TReadForm form(nullptr);
  Read(&form, kForm);
  EXPECT_EQ(U8(form.Name()), "ReadForm1");
  EXPECT_EQ(U8(form.Caption()), "It's \u263A ok here");
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Font()->Size(), 12);
  EXPECT_EQ(form.ActiveControl(), form.Memo1);  // a reference ahead of its component
  ASSERT_NE(form.Panel1, nullptr);
  ASSERT_NE(form.Button1, nullptr);
  ASSERT_NE(form.Memo1, nullptr);
  // Panel1, Button1, Memo1 and Cols: Button1 is nested in the panel, yet the form owns it too.
  // Ownership is flat, while Parent follows the nesting.
  EXPECT_EQ(form.ComponentCount(), 4);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    EXPECT_EQ(form.Components(i)->Owner(), &form);
    EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
  }
  EXPECT_EQ(form.Panel1->Parent(), &form);
  EXPECT_EQ(form.Button1->Parent(), form.Panel1);
  EXPECT_EQ(form.Memo1->Parent(), &form);
  EXPECT_EQ(form.Panel1->Width(), 200);
  EXPECT_TRUE(form.Panel1->Anchors().Contains(akRight));
  EXPECT_FALSE(form.Panel1->Anchors().Contains(akTop));
  EXPECT_EQ(U8(form.Memo1->Lines()->Text()), "one\r\ntwo's\r\n");
  auto* cols = dynamic_cast<TReadColumns*>(form.FindComponent(u"Cols"));
  ASSERT_NE(cols, nullptr);
  EXPECT_TRUE(cols->loadedWhileLoading);
  EXPECT_DOUBLE_EQ(cols->Ratio(), 1.5);
  ASSERT_EQ(cols->Columns()->Count(), 2);
  EXPECT_EQ(U8(static_cast<TReadColumn*>(cols->Columns()->Items(1))->Caption()), "B");
  EXPECT_EQ(static_cast<TReadColumn*>(cols->Columns()->Items(0))->Width(), 40);

  form.Show();
  // The click goes through the UI driver, so it proves that the method name was bound to this form
  // instance and that the button arrives as sender.
  Vcl::UiDriver::Click(form.Button1);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.clicked, form.Button1);
}

struct BadCase {
  const char* text;
  const char* message;  // start of the EReadError message
};

TEST(Reader, ErrorsNameTheLine) {
  const BadCase cases[] = {
      {"object F: TReadForm\n  object X: TNoSuchClass\n  end\nend\n", "Line 2: Class TNoSuchClass not found"},
      {"object F: TReadForm\n\n  Nothing = 1\nend\n", "Line 3: Property Nothing does not exist"},
      {"object F: TReadForm\n  object B: TButton\n    OnClick = Missing\n  end\nend\n", "Line 3: Invalid property value: method Missing"},
      {"object F: TReadForm\n  Left = 'x'\nend\n", "Line 2: Invalid property value"},
      {"object F: TReadForm\n  Caption = 'open\nend\n", "Line 2: Unterminated string"},
      {"object F: TReadForm\n  Left = 1\n", "Line 3: 'end' expected"},
      {"object F: TReadForm\n  ActiveControl = Nobody\nend\n", "Line 2: Component Nobody not found"},
  };
  for (const BadCase& c : cases) {
    TReadForm form(nullptr);
    try {
      Read(&form, c.text);
      ADD_FAILURE() << c.text;
    } catch (const EReadError& e) {
      // rfind with position 0 matches only at the start, so this is a prefix test.
      EXPECT_EQ(U8(e.Message).rfind(c.message, 0), 0u) << U8(e.Message);
    }
    // A failed read must not leave the components it already made in the loading state.
    for (int i = 0; i < form.ComponentCount(); ++i)
      EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
  }
}

TEST(Reader, EventsCreateFindAndHandleErrors) {
  TReadForm form(nullptr);
  Events ev;
  ev.owner = &form;
  // Text follows the faulty Bogus line on purpose: "kept" shows that reading resumes with the next
  // property of the same object.
  Read(&form, "object F: TReadForm\n  object E1: TAlias\n    Bogus = 1\n    Text = 'kept'\n  end\nend\n", &ev);
  ASSERT_NE(ev.made, nullptr);
  EXPECT_EQ(form.FindComponent(u"E1"), ev.made);
  EXPECT_EQ(ev.made->Parent(), &form);
  EXPECT_EQ(U8(ev.made->Text()), "kept");
  EXPECT_EQ(ev.errors, "Property Bogus does not exist;");
}

}  // namespace
