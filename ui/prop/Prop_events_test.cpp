#include "ui/prop/Prop_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"

using namespace PROP;
using System::TObject;
using System::Classes::TNotifyEvent;
using Vcl::Extctrls::TTimer;
using Vcl::Forms::TForm;
using Vcl::Stdctrls::TButton;

namespace {

struct Counter : TObject {
  void Hit(TObject*) { ++hits; }
  int hits = 0;
};

// A form with a button, a timer owning another timer, and handlers on the form, the button
// and the inner timer.
struct EventForm {
  explicit EventForm(Counter& c) : form(new TForm(nullptr, 0)) {
    form->SetName(u"EvForm");
    form->SetOnShow(TNotifyEvent(&c, &Counter::Hit));
    button = new TButton(form);
    button->SetName(u"Button1");
    button->SetParent(form);
    button->SetOnClick(TNotifyEvent(&c, &Counter::Hit));
    outer = new TTimer(form);
    outer->SetName(u"Outer");
    outer->SetEnabled(false);
    inner = new TTimer(outer);
    inner->SetName(u"Inner");
    inner->SetEnabled(false);
    inner->SetOnTimer(TNotifyEvent(&c, &Counter::Hit));
  }
  ~EventForm() { delete form; }
  TForm* form;
  TButton* button;
  TTimer* outer;
  TTimer* inner;
};

}  // namespace

TEST(Events, SavedTreeIsComponentFirstThenOwnedComponentsDepthFirst) {
  Counter c;
  EventForm f(c);
  CEvents events(f.form);
  std::vector<System::Classes::TComponent*> order;
  for (const CEvent& e : events)
    if (order.empty() || order.back() != e.Instance) order.push_back(e.Instance);
  EXPECT_EQ(order, (std::vector<System::Classes::TComponent*>{f.form, f.button, f.outer, f.inner}));
  int assigned = 0;
  for (const CEvent& e : events) assigned += e.Method.Code != nullptr;
  EXPECT_EQ(assigned, 3);  // every event is saved, with or without a handler
}

TEST(Events, ClearEventsGuardSilencesTheTreeAndRestoresIt) {
  Counter c;
  EventForm f(c);
  f.form->Show();
  ASSERT_EQ(c.hits, 1);  // the form's OnShow
  c.hits = 0;
  const TNotifyEvent click = f.button->OnClick();
  {
    CClearEvents guard(f.form);
    EXPECT_FALSE(f.button->OnClick().Assigned());
    EXPECT_FALSE(f.inner->OnTimer().Assigned());  // owned by a non-windowed component
    EXPECT_FALSE(f.form->OnShow().Assigned());
    Vcl::UiDriver::Click(f.button);
    EXPECT_EQ(c.hits, 0);
    f.outer->SetOnTimer(TNotifyEvent(&c, &Counter::Hit));  // set inside: overwritten at the end
  }
  EXPECT_TRUE(f.button->OnClick() == click);
  EXPECT_TRUE(f.inner->OnTimer().Assigned());
  EXPECT_FALSE(f.outer->OnTimer().Assigned());  // had none when saved
  Vcl::UiDriver::Click(f.button);
  EXPECT_EQ(c.hits, 1);

  try {
    CClearEvents guard(f.form);
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(f.button->OnClick() == click);
}

TEST(Events, ClearEventsForGood) {
  struct Case {
    bool recursive;
    bool buttonKept;
  };
  for (Case k : {Case{false, true}, Case{true, false}}) {
    Counter c;
    EventForm f(c);
    ClearEvents(f.form, k.recursive);
    EXPECT_FALSE(f.form->OnShow().Assigned());
    EXPECT_EQ(f.button->OnClick().Assigned(), k.buttonKept) << k.recursive;
    EXPECT_EQ(f.inner->OnTimer().Assigned(), k.buttonKept) << k.recursive;  // every depth
  }
}

TEST(Events, CopyEventsAssignsTheSecondTreesHandlersByName) {
  Counter c1, c2;
  EventForm first(c1), second(c2);
  second.form->SetOnShow(nullptr);              // no handler: the first keeps its own
  second.button->SetName(u"Other");              // no counterpart in the first
  auto* twin = new TButton(second.form);         // the counterpart of the first's Button1
  twin->SetName(u"Button1");
  twin->SetOnClick(TNotifyEvent(&c2, &Counter::Hit));
  second.outer->SetOnTimer(TNotifyEvent(&c2, &Counter::Hit));

  CopyEvents(first.form, second.form);
  EXPECT_EQ(first.form->OnShow().Data(), &c1);
  EXPECT_EQ(first.button->OnClick().Data(), &c2);
  EXPECT_EQ(first.outer->OnTimer().Data(), &c2);
  EXPECT_EQ(first.inner->OnTimer().Data(), &c2);  // Outer.Inner in both trees
  EXPECT_EQ(second.button->OnClick().Data(), &c2);
}
