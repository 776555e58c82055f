/*
 * Drives a TDB_Tools panel of twenty buttons on a real form and checks its layout, styles, hints,
 * events, focus and data link. The fixture owns one form; NewTools parents a panel to it, and
 * VisibleBounds reads the resulting layout back as rectangles. Events land in a Recorder, whose
 * log shows the order of callbacks. Some checks need the form shown first, because alignment,
 * mouse clicks and key presses work on realised windows. The text repository and the master style
 * are global, so the tests touching them set them explicitly.
 */
#include "db/controls/Db_tools.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/data/Data_virtualtable.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_keys.h"
#include "testsupport/TestTemp.h"
#include "ui/styles/Btl_masterstyle.h"

namespace {

using System::Types::TRect;
using Vcl::UiDriver;

// The result is a set: the order of the list is lost, and layout follows the enumeration order
// instead.
EDB_ToolBtns Buttons(std::initializer_list<EDB_ToolBtn> kinds) {
  EDB_ToolBtns s;
  for (EDB_ToolBtn k : kinds) s << k;
  return s;
}

EDB_ToolBtns AllButtons() {
  EDB_ToolBtns s;
  for (int i = 0; i < kDB_ToolBtnCount; ++i) s << EDB_ToolBtn(i);
  return s;
}

// Find has no entry here; the hint test relies on that to see the fallback text.
constexpr const char* kTexts =
    "[ids_DB]\n"
    "kIDS_DB_ToolButton_Dup=Duplicate record\n"
    "kIDS_DB_ToolButton_Rollback=Roll back\n";

// Receives the panel's events (closures bind to members).
struct Recorder {
  // One entry per callback: 'b' before, 'c' click, 'a' after, each with the button's kind.
  std::vector<std::pair<char, EDB_ToolBtn>> log;
  std::function<void(EDB_ToolBtn)> onClick;
  // Busy() as seen from inside BeforeAction, the earliest of the three callbacks.
  bool busyBefore = false;
  int children = 0;
  void Before(TDB_Tools* s, EDB_ToolBtn b) {
    busyBefore = s->Busy();
    log.push_back({'b', b});
  }
  // Logs before running onClick, so a click whose handler throws still leaves its 'c' entry.
  void Click(TDB_Tools*, EDB_ToolBtn b) {
    log.push_back({'c', b});
    if (onClick) onClick(b);
  }
  void After(TDB_Tools*, EDB_ToolBtn b) { log.push_back({'a', b}); }
  void Child(System::Classes::TComponent*) { ++children; }
  // The closures keep this recorder's address, so it must stay in place while the panel can still
  // be clicked. With all false only 'c' entries can appear.
  void Attach(TDB_Tools* t, bool all) {
    t->OnClick = DB_ToolClickT(this, &Recorder::Click);
    if (!all) return;
    t->BeforeAction = DB_ToolClickT(this, &Recorder::Before);
    t->AfterAction = DB_ToolClickT(this, &Recorder::After);
  }
};
using Log = std::vector<std::pair<char, EDB_ToolBtn>>;

class ToolsTest : public ::testing::Test {
 protected:
  // No border, and a client width of 100, which the layout test divides among three buttons.
  ToolsTest() {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(100);
    form_.SetClientHeight(120);
  }
  // The form is the panel's owner and frees it, so tests never delete the result.
  TDB_Tools* NewTools(EDB_ToolBtns visible) {
    auto* t = new TDB_Tools(&form_);
    t->setVisible(visible);
    t->SetParent(&form_);
    return t;
  }
  // Goes through the buttons in enumeration order, so an expected list also checks that they are
  // laid out in that order.
  std::vector<TRect> VisibleBounds(TDB_Tools* t) {
    std::vector<TRect> out;
    for (int i = 0; i < kDB_ToolBtnCount; ++i)
      if (t->getButton(EDB_ToolBtn(i))->Visible()) out.push_back(t->getButton(EDB_ToolBtn(i))->BoundsRect());
    return out;
  }
  Vcl::Forms::TForm form_{nullptr};
};

TEST_F(ToolsTest, ConstructionGivesTwentyButtonsTheDefaultSetAndNoHintsWithoutTexts) {
  TDB_Tools t(nullptr);
  // 0x0FFF has the low twelve bits set, which matches the i < 12 check below. The default width
  // fits them at 24 pixels each: 12 * 24 = 288.
  EXPECT_EQ(t.getVisible().ToInt(), 0x0FFFu);
  EXPECT_EQ(t.Width(), 288);
  EXPECT_EQ(t.Height(), 25);
  EXPECT_EQ(t.getKind(), EDB_ToolsKind::Horizontal);
  EXPECT_EQ(t.getFlatStyle(), BTL::EFlatStyle::Standard);
  EXPECT_FALSE(t.TabStop());
  for (int i = 0; i < kDB_ToolBtnCount; ++i) {
    TDB_ToolButton* b = t.getButton(EDB_ToolBtn(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->fIndex, EDB_ToolBtn(i));
    EXPECT_EQ(b->Parent(), &t);
    EXPECT_EQ(b->Visible(), i < 12) << i;
    EXPECT_EQ(b->NumGlyphs(), 2);
    // Empty only while no text repository is loaded, which is why the hint test unloads its texts
    // at the end.
    EXPECT_EQ(b->Hint(), u"");
  }
  // No children streamed: the constructor makes the buttons.
  Recorder r;
  t.GetChildren(System::Classes::TGetChildProc(&r, &Recorder::Child), nullptr);
  EXPECT_EQ(r.children, 0);
}

TEST_F(ToolsTest, HintsComeFromTheTextRepositoryWithoutChangingItsSection) {
  QxTest::TempDir tmp;
  std::filesystem::create_directories(tmp.file("texts/en"));
  QxTest::WriteBytes(tmp.file("texts/en/db.ids"), kTexts);
  ASSERT_TRUE(TVR_IDS::Load(tmp.upath() + u"texts", u"en"));
  // Selects a section other than the one the hints live in, so that a constructor leaving its own
  // section selected would show up below.
  _g_IDS->SetSect(u"ids_RO");
  {
    TDB_Tools t(nullptr);
    EXPECT_EQ(t.getButton(EDB_ToolBtn::Dup)->Hint(), u"Duplicate record");
    EXPECT_EQ(t.getButton(EDB_ToolBtn::Rollback)->Hint(), u"Roll back");
    // A key without a text yields its section and name in brackets, not an empty hint.
    EXPECT_EQ(t.getButton(EDB_ToolBtn::Find)->Hint(), u"[ids_DB:kIDS_DB_ToolButton_Find]");
    EXPECT_EQ(_g_IDS->GetSect(), u"ids_RO");
  }
  TVR_IDS::Unload();
}

// Width 100 with three buttons: 99 and 33 each unaligned; aligned the spare pixel goes to
// the middle button. Hidden buttons lie just outside the panel.
TEST_F(ToolsTest, HorizontalLayoutTable) {
  const EDB_ToolBtns three = Buttons({EDB_ToolBtn::Dup, EDB_ToolBtn::Find, EDB_ToolBtn::Commit});
  TDB_Tools* t = NewTools(three);
  t->SetBounds(0, 0, 100, 25);
  EXPECT_EQ(t->Width(), 99);
  EXPECT_EQ(t->ButtonWidth(), 33);
  EXPECT_EQ(VisibleBounds(t), (std::vector<TRect>{TRect(0, 0, 33, 25), TRect(33, 0, 66, 25), TRect(66, 0, 99, 25)}));
  // A hidden button starts one pixel past the panel's width: 99 + 1 = 100 here, and 60 + 1 = 61
  // further down.
  EXPECT_EQ(t->getButton(EDB_ToolBtn::Filter)->Left(), 100);

  TDB_Tools* a = NewTools(three);
  a->SetAlign(Vcl::Controls::alTop);
  form_.Show();
  // An aligned panel keeps the full client width instead of shrinking to a multiple of three, so
  // the widths are 33, 34 and 33.
  EXPECT_EQ(a->Width(), 100);
  EXPECT_EQ(VisibleBounds(a), (std::vector<TRect>{TRect(0, 0, 33, a->Height()), TRect(33, 0, 67, a->Height()),
                                                  TRect(67, 0, 100, a->Height())}));
  // Realised now: resizing goes through the window messages.
  t->SetBounds(0, 30, 61, 25);
  // 61 / 3 gives 20 per button, so the panel shrinks to 60.
  EXPECT_EQ(t->Width(), 60);
  EXPECT_EQ(VisibleBounds(t), (std::vector<TRect>{TRect(0, 0, 20, 25), TRect(20, 0, 40, 25), TRect(40, 0, 60, 25)}));
  // Hiding one closes the gap.
  t->setVisible(Buttons({EDB_ToolBtn::Dup, EDB_ToolBtn::Commit}));
  // The panel keeps its width of 60, and the two remaining buttons share it at 30 each.
  EXPECT_EQ(VisibleBounds(t), (std::vector<TRect>{TRect(0, 0, 30, 25), TRect(30, 0, 60, 25)}));
  EXPECT_EQ(t->getButton(EDB_ToolBtn::Find)->Left(), 61);
  form_.Hide();
}

// A button is at least 20 wide and 18 high. An empty set counts as one button (20 x 18), all
// twenty need 20 * 20 = 400 across or 20 * 18 = 360 down, and two buttons in 51 pixels get 25
// each, so 50.
TEST_F(ToolsTest, MinimumSizes) {
  struct Case {
    EDB_ToolBtns visible;
    EDB_ToolsKind kind;
    int w, h;
    int count, minW, minH;
  } cases[] = {
      {EDB_ToolBtns(), EDB_ToolsKind::Horizontal, 5, 5, 1, 20, 18},
      {AllButtons(), EDB_ToolsKind::Horizontal, 10, 25, 20, 400, 25},
      {AllButtons(), EDB_ToolsKind::Vertical, 10, 25, 20, 20, 360},
      {Buttons({EDB_ToolBtn::Dup, EDB_ToolBtn::Find}), EDB_ToolsKind::Horizontal, 51, 10, 2, 50, 18},
  };
  for (const Case& c : cases) {
    TDB_Tools* t = NewTools(c.visible);
    t->setKind(c.kind);
    int w = c.w, h = c.h;
    // w and h are corrected in place, and the return value is the number of buttons reckoned with.
    // SetBounds must then arrive at the same size.
    EXPECT_EQ(t->CalcMinSize(w, h), c.count);
    EXPECT_EQ(w, c.minW);
    EXPECT_EQ(h, c.minH);
    t->SetBounds(0, 0, c.w, c.h);
    EXPECT_EQ(t->Width(), c.minW);
    EXPECT_EQ(t->Height(), c.minH);
  }
  // While loading nothing is corrected.
  TDB_Tools* l = NewTools(AllButtons());
  l->SetComponentState(l->ComponentState() << System::Classes::csLoading);
  int w = 10, h = 10;
  // Zero signals that nothing was calculated, and the arguments stay as passed.
  EXPECT_EQ(l->CalcMinSize(w, h), 0);
  EXPECT_EQ(w, 10);
  l->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(l->Width(), 10);
  l->SetComponentState(l->ComponentState() >> System::Classes::csLoading);
  l->Loaded();
  // Loaded makes up for the skipped correction: 10 grows to 20 * 20 = 400.
  EXPECT_EQ(l->Width(), 400);
}

TEST_F(ToolsTest, VerticalKindStacksTheButtons) {
  TDB_Tools* t = NewTools(Buttons({EDB_ToolBtn::Dup, EDB_ToolBtn::Find, EDB_ToolBtn::Commit}));
  t->setKind(EDB_ToolsKind::Vertical);
  t->SetBounds(0, 0, 30, 100);
  // 100 / 3 gives 33 per button, so the height drops to 99, while the width of 30 is above the
  // minimum and stays.
  EXPECT_EQ(t->Height(), 99);
  EXPECT_EQ(t->Width(), 30);
  EXPECT_EQ(VisibleBounds(t), (std::vector<TRect>{TRect(0, 0, 30, 33), TRect(0, 33, 30, 66), TRect(0, 66, 30, 99)}));
  EXPECT_EQ(t->getButton(EDB_ToolBtn::Filter)->Top(), 100);
  t->setKind(EDB_ToolsKind::Horizontal);
  // Changing the kind doesn't swap the sides: the width of 30 is raised to the minimum 3 * 20 = 60
  // and the height of 99 remains.
  EXPECT_EQ(t->Width(), 60);
  EXPECT_EQ(t->Height(), 99);
}

TEST_F(ToolsTest, FlatStyles) {
  TDB_Tools* t = NewTools(AllButtons());
  // True when every button, hidden or not, agrees with the panel's own flat state.
  auto flatButtons = [&] {
    for (int i = 0; i < kDB_ToolBtnCount; ++i)
      if (t->getButton(EDB_ToolBtn(i))->Flat() != t->getFlat()) return false;
    return true;
  };
  EXPECT_FALSE(t->getFlat());
  EXPECT_TRUE(t->ControlStyle().Contains(Vcl::Controls::csOpaque));
  t->setFlatStyle(BTL::EFlatStyle::Flat);
  EXPECT_TRUE(t->getFlat());
  EXPECT_TRUE(flatButtons());
  // A flat panel is not opaque; the flag has to follow each change of style in both directions.
  EXPECT_FALSE(t->ControlStyle().Contains(Vcl::Controls::csOpaque));
  t->setFlatStyle(BTL::EFlatStyle::Standard);
  EXPECT_FALSE(t->getFlat());
  EXPECT_TRUE(flatButtons());
  EXPECT_TRUE(t->ControlStyle().Contains(Vcl::Controls::csOpaque));
  // System: flat under the system style, and at design time.
  t->setFlatStyle(BTL::EFlatStyle::System);
  EXPECT_TRUE(t->getFlat());
  EXPECT_TRUE(flatButtons());
  TDB_Tools d(nullptr);
  d.SetComponentState(d.ComponentState() << System::Classes::csDesigning);
  d.setFlatStyle(BTL::EFlatStyle::System);
  EXPECT_TRUE(d.getFlat());
}

// Each kind with a bitmap gets two images of its size; the sort kinds without one stay
// empty. A dark master style brings the dark variants at the next load.
TEST_F(ToolsTest, GlyphsPerStyle) {
  VclStyles::RegisterMasterStyle(u"ToolsLight", u"Windows", u"", VclStyles::kSD_Light);
  VclStyles::RegisterMasterStyle(u"ToolsDark", u"Windows", u"", VclStyles::kSD_Dark);
  ASSERT_TRUE(VclStyles::SetMasterStyle(u"ToolsLight"));
  TDB_Tools* t = NewTools(AllButtons());
  form_.Show();
  auto size = [&](EDB_ToolBtn k) {
    auto* g = t->getButton(k)->Glyph();
    return std::pair(g->Width(), g->Height());
  };
  for (EDB_ToolBtn k :
       {EDB_ToolBtn::Sort_Edit, EDB_ToolBtn::Sort_AddAndEdit, EDB_ToolBtn::Sort_Remove, EDB_ToolBtn::Sort_Clear})
    EXPECT_TRUE(t->getButton(k)->Glyph()->Empty()) << int(k);
  // Two images side by side: 48 x 24 holds two of 24 x 24, and 32 x 16 below holds two of 16 x 16.
  for (EDB_ToolBtn k : {EDB_ToolBtn::Dup, EDB_ToolBtn::Filter, EDB_ToolBtn::Sort_ASC, EDB_ToolBtn::FindRepeat,
                        EDB_ToolBtn::StartTransaction})
    EXPECT_EQ(size(k), std::pair(48, 24)) << int(k);
  for (EDB_ToolBtn k :
       {EDB_ToolBtn::Commit, EDB_ToolBtn::CountRecords, EDB_ToolBtn::Rollback, EDB_ToolBtn::SetColValues})
    EXPECT_EQ(size(k), std::pair(32, 16)) << int(k);
  // QImage is copied on write, so this keeps the light pixels after the glyph is reloaded.
  const QImage light = t->getButton(EDB_ToolBtn::Dup)->Glyph()->Image();

  ASSERT_TRUE(VclStyles::SetMasterStyle(u"ToolsDark"));
  t->SetButtonGlyphs();
  // Commit goes from 16 to 24 pixel images in the dark set, so its size alone reveals the switch;
  // Dup is compared by its pixels.
  EXPECT_EQ(size(EDB_ToolBtn::Commit), std::pair(48, 24));
  EXPECT_NE(t->getButton(EDB_ToolBtn::Dup)->Glyph()->Image(), light);
  EXPECT_TRUE(t->getButton(EDB_ToolBtn::Sort_Edit)->Glyph()->Empty());

  ASSERT_TRUE(VclStyles::SetMasterStyle(u"ToolsLight"));
  t->SetButtonGlyphs();
  EXPECT_EQ(size(EDB_ToolBtn::Commit), std::pair(32, 16));
  EXPECT_EQ(t->getButton(EDB_ToolBtn::Dup)->Glyph()->Image(), light);
  form_.Hide();
}

TEST_F(ToolsTest, ClicksReportThroughTheEventsAndAClickDuringAClickIsIgnored) {
  TDB_Tools* t = NewTools(AllButtons());
  Recorder r;
  r.Attach(t, true);
  r.onClick = [&](EDB_ToolBtn) { t->getButton(EDB_ToolBtn::Commit)->Click(); };  // ignored: busy
  form_.Show();
  UiDriver::Click(t->getButton(EDB_ToolBtn::Find));
  // Commit is absent: the nested click produced none of the three callbacks.
  EXPECT_EQ(r.log, (Log{{'b', EDB_ToolBtn::Find}, {'c', EDB_ToolBtn::Find}, {'a', EDB_ToolBtn::Find}}));
  EXPECT_TRUE(r.busyBefore);
  EXPECT_FALSE(t->Busy());

  // An exception passes to the caller; the next click runs again.
  r.log.clear();
  r.onClick = [](EDB_ToolBtn) { throw std::runtime_error("boom"); };
  EXPECT_THROW(t->getButton(EDB_ToolBtn::Dup)->Click(), std::runtime_error);
  // The busy state must be cleared on the way out of a throwing handler, or every later click
  // would be ignored.
  EXPECT_FALSE(t->Busy());
  EXPECT_THROW(t->getButton(EDB_ToolBtn::Rollback)->Click(), std::runtime_error);
  // No 'a' entries, since the exception leaves before AfterAction is reached.
  EXPECT_EQ(r.log, (Log{{'b', EDB_ToolBtn::Dup},
                        {'c', EDB_ToolBtn::Dup},
                        {'b', EDB_ToolBtn::Rollback},
                        {'c', EDB_ToolBtn::Rollback}}));
  // Design time: no clicks.
  r.log.clear();
  t->SetComponentState(t->ComponentState() << System::Classes::csDesigning);
  t->BtnClick(EDB_ToolBtn::Dup);
  EXPECT_TRUE(r.log.empty());
  t->SetComponentState(t->ComponentState() >> System::Classes::csDesigning);
  form_.Hide();
}

TEST_F(ToolsTest, KeyboardMovesTheFocusAmongVisibleButtonsAndSpaceClicks) {
  TDB_Tools* t = NewTools(Buttons({EDB_ToolBtn::Filter, EDB_ToolBtn::Find, EDB_ToolBtn::Commit}));
  t->SetTabStop(true);
  t->SetBounds(0, 0, 60, 25);
  Recorder r;
  r.Attach(t, false);
  form_.Show();
  // Key presses need the focus, and that needs an active window, so the test waits for activation
  // before going on.
  form_.QtWidget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.QtWidget()));
  // A press on a button focuses it (and the panel).
  UiDriver::Click(t->getButton(EDB_ToolBtn::Find));
  EXPECT_EQ(t->FocusedButton(), int(EDB_ToolBtn::Find));
  EXPECT_TRUE(t->Focused());
  // The panel asks for the arrow keys itself; otherwise dialog navigation would use them to move
  // between controls.
  EXPECT_NE(t->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, 0);
  UiDriver::PressKey(t, VK_RIGHT);
  EXPECT_EQ(t->FocusedButton(), int(EDB_ToolBtn::Commit));
  UiDriver::PressKey(t, VK_RIGHT);  // the last visible one: stays
  EXPECT_EQ(t->FocusedButton(), int(EDB_ToolBtn::Commit));
  UiDriver::PressKey(t, VK_LEFT);
  UiDriver::PressKey(t, VK_LEFT);
  EXPECT_EQ(t->FocusedButton(), int(EDB_ToolBtn::Filter));
  UiDriver::PressKey(t, VK_LEFT);  // Dup is hidden: stays
  EXPECT_EQ(t->FocusedButton(), int(EDB_ToolBtn::Filter));
  UiDriver::PressKey(t, VK_SPACE);
  t->getButton(EDB_ToolBtn::Filter)->SetEnabled(false);
  UiDriver::PressKey(t, VK_SPACE);  // disabled: no click
  // Find comes from the mouse click and Filter from the first space; moving the focus adds no
  // entry.
  EXPECT_EQ(r.log, (Log{{'c', EDB_ToolBtn::Find}, {'c', EDB_ToolBtn::Filter}}));
  form_.Hide();
}

TEST_F(ToolsTest, DisablingThePanelOverAnActiveLinkDisablesTheButtons) {
  TDB_Tools* t = NewTools(AllButtons());
  Data::Db::TVirtualTable table(nullptr);
  table.FieldDefs().Add(u"ID", Data::Db::ftInteger);
  // src and table are locals, so both are destroyed before the panel, which lives as long as the
  // fixture's form.
  Data::Db::TDataSource src(nullptr);
  src.SetDataSet(&table);
  t->setDataSource(&src);
  EXPECT_EQ(t->getDataSource(), &src);
  t->SetEnabled(false);  // the link is not active: the buttons keep their states
  EXPECT_TRUE(t->getButton(EDB_ToolBtn::Dup)->Enabled());
  t->SetEnabled(true);
  table.Open();
  t->getButton(EDB_ToolBtn::Find)->SetEnabled(false);
  // Enabling over an active link does not switch buttons back on, so Find stays disabled.
  t->SetEnabled(true);
  t->setField(table.FieldByName(u"ID"));
  EXPECT_EQ(t->getField(), table.FieldByName(u"ID"));
  EXPECT_FALSE(t->getButton(EDB_ToolBtn::Find)->Enabled()) << "the controllers' states stay";
  t->SetEnabled(false);
  for (int i = 0; i < kDB_ToolBtnCount; ++i) EXPECT_FALSE(t->getButton(EDB_ToolBtn(i))->Enabled()) << i;
}

TEST_F(ToolsTest, AFreedDataSourceLeavesThePanel) {
  TDB_Tools* t = NewTools(AllButtons());
  auto* src = new Data::Db::TDataSource(nullptr);
  t->setDataSource(src);
  delete src;
  // The panel must drop its pointer when the source dies, not keep a dangling one.
  EXPECT_EQ(t->getDataSource(), nullptr);
}

// A picture of both kinds (QX_KEEP_GRABS=DIR keeps it).
TEST_F(ToolsTest, PanelGrab) {
  // Room for both panels: the vertical one ends at 400 + 20 = 420 across and 30 + 360 = 390 down.
  form_.SetClientWidth(420);
  form_.SetClientHeight(400);
  TDB_Tools* h = NewTools(AllButtons());
  h->SetBounds(0, 0, 400, 24);
  TDB_Tools* v = NewTools(AllButtons());
  v->setKind(EDB_ToolsKind::Vertical);
  v->SetBounds(400, 30, 20, 360);
  v->setFlatStyle(BTL::EFlatStyle::Flat);
  form_.Show();
  QxTest::TempDir tmp;
  ASSERT_TRUE(UiDriver::Grab(&form_, tmp.ufile("db_tools.png")));
  QImage img(QString::fromStdString(tmp.file("db_tools.png")));
  EXPECT_EQ(img.width(), 420);
  // Both panels were given exactly their minimum lengths, 20 * 20 and 20 * 18, so nothing is
  // rounded.
  EXPECT_EQ(h->Width(), 400);
  EXPECT_EQ(v->Height(), 360);
  form_.Hide();
}

}  // namespace
