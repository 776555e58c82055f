/*
 * Drives the progress bar, the list view and the extended combo box through their public methods
 * and compares the result with the Qt widget behind them. Most tests put the control on a form,
 * set some state before Show and change more afterwards, so both the first transfer to the widget
 * and later updates are covered. Paint counts, displayed texts and simulated input then show what
 * a user would see or be able to do.
 */
#include "platform/vcl/Vcl_comctrls.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_extctrls.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using Vcl::Comctrls::TProgressBar;

TEST(ProgressBar, PositionStaysInRangeStepItStartsOver) {
  TProgressBar bar(nullptr);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Step(), 10);
  // The cases at 95 of 100 set the two ways of stepping apart: StepIt by 10 reaches 105 and wraps
  // to 5, while StepBy(10) stops at 100. In the full range case 2147483000 + 1000 exceeds the
  // largest int by 353, so the sum has to be formed in 64 bits.
  struct Case {
    const char* what;
    int min, max, position, step;
    void (*act)(TProgressBar&);
    int expected;
  } cases[] = {
      {"above max", 0, 100, 50, 10, [](TProgressBar& b) { b.SetPosition(150); }, 100},
      {"below min", 10, 100, 50, 10, [](TProgressBar& b) { b.SetPosition(-5); }, 10},
      {"StepIt", 0, 100, 50, 10, [](TProgressBar& b) { b.StepIt(); }, 60},
      {"StepIt past max", 0, 100, 95, 10, [](TProgressBar& b) { b.StepIt(); }, 5},
      {"StepBy clamps", 0, 100, 95, 10, [](TProgressBar& b) { b.StepBy(10); }, 100},
      {"max below position", 0, 100, 80, 10, [](TProgressBar& b) { b.SetMax(30); }, 30},
      {"full range", 0, 2147483647, 2147483000, 1000, [](TProgressBar& b) { b.StepBy(1000); }, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One bar serves all cases, so the range left by the last one is undone in a fixed order. Min
    // goes to 0 first, because a Max below the old Min would drag Min along; the case's own Min
    // follows once Max stands.
    bar.SetMin(0);
    bar.SetMax(c.max);
    bar.SetMin(c.min);
    bar.SetStep(c.step);
    bar.SetPosition(c.position);
    c.act(bar);
    EXPECT_EQ(bar.Position(), c.expected);
  }
}

TEST(ProgressBar, MirroredIntoItsWidgetBevelLinePainted) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 200, 60);
  auto* bar = new TProgressBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(8, 8, 150, 16);
  bar->SetMax(40);
  bar->SetPosition(10);
  auto* bevel = new Vcl::Extctrls::TBevel(&form);
  bevel->SetParent(&form);
  bevel->SetBounds(0, 40, 200, 2);
  bevel->SetShape(Vcl::Extctrls::bsTopLine);
  // Range and position were set without a window, so the values checked next arrived through
  // InitWidget. The StepIt further down tests the push into a living widget.
  form.Show();
  auto* w = dynamic_cast<QProgressBar*>(bar->QtWidget());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->maximum(), 40);
  EXPECT_EQ(w->value(), 10);
  bar->StepIt();
  EXPECT_EQ(w->value(), 20);
  EXPECT_FALSE(w->isTextVisible());
  const QImage shot = form.QtWidget()->grab().toImage();
  const QColor shadow = Vcl::Graphics::ToQColor(Vcl::Graphics::clBtnShadow);
  const QColor light = Vcl::Graphics::ToQColor(Vcl::Graphics::clBtnHighlight);
  // The bevel starts at y = 40 and is two pixels high: the top line is a shadow row at 40 with a
  // highlight row at 41 beneath it.
  EXPECT_EQ(shot.pixelColor(100, 40).rgb(), shadow.rgb());
  EXPECT_EQ(shot.pixelColor(100, 41).rgb(), light.rgb());
  form.Hide();
}

}  // namespace

// A long run of single steps: the position counts each, the widget follows whenever the
// filled part moves by a pixel and shows both ends exactly.
TEST(ProgressBar, ManySmallStepsShowEveryPixelAndTheEnds) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 200, 60);
  auto* bar = new TProgressBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 0, 100, 17);
  bar->SetMax(10000);
  form.Show();
  auto* w = dynamic_cast<QProgressBar*>(bar->QtWidget());
  ASSERT_NE(w, nullptr);
  // Taken from the widget, since the bar decides by its real width whether a step is worth
  // showing.
  const int width = w->width();
  for (int i = 1; i <= 10000; ++i) {
    bar->SetPosition(i);
    ASSERT_EQ(bar->Position(), i);
    // Compares filled pixels, not values, because the widget may lag behind. At a width of 100 one
    // pixel stands for 100 steps: at position 199 the widget may still hold 100, and both give
    // pixel 1.
    ASSERT_EQ((long long)w->value() * width / 10000, (long long)i * width / 10000) << i;
  }
  // The ends are exempt from the pixel rule, so here the value itself must match.
  EXPECT_EQ(w->value(), 10000);
  bar->SetPosition(0);
  EXPECT_EQ(w->value(), 0);
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the bar still paints while it is being counted.
    return false;
  }
};

// Steps ask for a paint; the loop pass that follows paints the bar once, at its last position.
TEST(ProgressBar, StepsWithinOneLoopPassPaintOnce) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 420, 60);
  auto* bar = new TProgressBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(8, 8, 400, 17);
  form.Show();
  // Lets the paints caused by Show happen before the counter is installed.
  Vcl::Forms::Application->ProcessMessages();
  auto* w = dynamic_cast<QProgressBar*>(bar->QtWidget());
  ASSERT_NE(w, nullptr);
  PaintCounter counter;
  w->installEventFilter(&counter);
  // Each expected position follows from its steps: ten StepIt calls with the default step of 10
  // reach 100 of 200, the middle.
  struct Case {
    const char* what;
    int max;
    void (*steps)(TProgressBar&);
    int position;
  } cases[] = {
      {"1,000 positions", 1000, [](TProgressBar& b) { for (int i = 1; i <= 1000; ++i) b.SetPosition(i); }, 1000},
      {"StepIt to the middle", 200, [](TProgressBar& b) { for (int i = 0; i < 10; ++i) b.StepIt(); }, 100},
      {"a new range", 50, [](TProgressBar& b) { b.SetPosition(25); }, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going back to 0 and changing the range ask for a paint themselves. The loop runs once to use
    // that up before the count starts at zero.
    bar->SetPosition(0);
    bar->SetMax(c.max);
    Vcl::Forms::Application->ProcessMessages();
    counter.paints = 0;
    c.steps(*bar);
    EXPECT_EQ(counter.paints, 0);  // nothing painted before the loop runs
    EXPECT_EQ(w->value(), c.position);
    // However many steps went before, they share the one paint of this pass.
    Vcl::Forms::Application->ProcessMessages();
    EXPECT_EQ(counter.paints, 1);
    Vcl::Forms::Application->ProcessMessages();
    EXPECT_EQ(counter.paints, 1);  // nothing left to paint
  }
  w->removeEventFilter(&counter);
  form.Hide();
}

}  // namespace

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include <string>

#include "platform/vcl/Vcl_uidriver.h"

namespace {

using Vcl::Comctrls::TListItem;
using Vcl::Comctrls::TListView;

// The rows and header the widget shows, one line per row: "caption|sub item".
std::string Shown(QTreeView* view) {
  // Held as the base class because its columnCount, rowCount and headerData supply the default
  // arguments used below, which the overrides in the list's model do not declare.
  QAbstractItemModel* m = view->model();
  std::string out;
  for (int c = 0; c < m->columnCount(); ++c)
    out += std::string(c ? "|" : "") + m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  for (int r = 0; r < m->rowCount(); ++r) {
    out += "\n";
    // data() without a role asks for the display text, the one role the model answers.
    for (int c = 0; c < m->columnCount(); ++c) out += std::string(c ? "|" : "") + m->index(r, c).data().toString().toStdString();
  }
  return out;
}

// Columns and items set before and after the window exists reach the view; every later
// change shows at once.
TEST(ListView, ReportRowsFollowTheItems) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 200);
  auto* list = new TListView(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 400, 200);
  list->SetViewStyle(Vcl::Comctrls::vsReport);
  // Column, width and item are set before there is a window, so they wait in the control's own
  // lists until Show.
  auto* name = list->Columns()->Add();
  name->SetCaption(u"Name");
  name->SetWidth(120);
  TListItem* a = list->Items()->Add();
  a->SetCaption(u"A");
  a->SubItems()->Add(u"1");
  form.Show();
  auto* view = dynamic_cast<QTreeView*>(list->QtWidget());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->rootIsDecorated());
  EXPECT_EQ(Shown(view), "Name\nA");  // one column: the caption only

  auto* value = list->Columns()->Add();
  value->SetCaption(u"Wert");
  value->SetWidth(200);
  // Adding a column resets the model. Finding 120 still in place shows that the widths are sent
  // again afterwards.
  EXPECT_EQ(view->header()->sectionSize(0), 120);
  EXPECT_EQ(view->header()->sectionSize(1), 200);
  struct Case {
    const char* what;
    void (*act)(TListView*);
    const char* shown;
  } cases[] = {
      {"second column shows the sub item", [](TListView*) {}, "Name|Wert\nA|1"},
      {"item without sub items",
       [](TListView* l) { l->Items()->Add()->SetCaption(u"B"); }, "Name|Wert\nA|1\nB|"},
      {"sub item added later", [](TListView* l) { l->Items()->Item(1)->SubItems()->Add(u"\u00e4 2"); },
       "Name|Wert\nA|1\nB|\xc3\xa4 2"},
      {"caption and sub item changed",
       [](TListView* l) {
         l->Items()->Item(0)->SetCaption(u"A2");
         // Changes the string list directly; the row follows through the list's OnChange hook.
         l->Items()->Item(0)->SubItems()->SetStrings(0, u"10");
       },
       "Name|Wert\nA2|10\nB|\xc3\xa4 2"},
      {"first deleted", [](TListView* l) { l->Items()->Item(0)->Delete(); }, "Name|Wert\nB|\xc3\xa4 2"},
      {"cleared", [](TListView* l) { l->Items()->Clear(); }, "Name|Wert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(list);
    EXPECT_EQ(Shown(view), c.shown);
  }
  EXPECT_EQ(list->Items()->Count(), 0);
  EXPECT_THROW(list->Items()->Item(0), System::Classes::EListError);
  // Clearing the items leaves the two columns, so 2 is the first index out of range.
  EXPECT_THROW(list->Columns()->Items(2), System::Classes::EListError);
  form.Hide();
}

// The rows cannot be edited: neither a double click nor F2 opens an editor, and the items
// keep their texts.
TEST(ListView, TheUserCannotEditARow) {
  Vcl::Forms::TForm form(nullptr);
  form.SetBounds(0, 0, 300, 150);
  auto* list = new TListView(&form);
  list->SetParent(&form);
  list->SetAlign(Vcl::Controls::alClient);
  list->SetViewStyle(Vcl::Comctrls::vsReport);
  // This flag does not reach the widget. Editing is prevented by the view having no edit triggers
  // and by the model not marking its cells editable.
  list->SetReadOnly(true);
  list->SetRowSelect(true);
  list->Columns()->Add()->SetCaption(u"Feld");
  list->Columns()->Add()->SetCaption(u"Wert");
  TListItem* item = list->Items()->Add();
  item->SetCaption(u"ID");
  item->SubItems()->Add(u"7");
  form.Show();
  auto* view = dynamic_cast<QTreeView*>(list->QtWidget());
  ASSERT_NE(view, nullptr);
  // visualRect answers in viewport coordinates. The header sits above the viewport, so the point
  // is mapped to the whole view before it is used as a click position on the control.
  const QRect cell = view->visualRect(view->model()->index(0, 1));
  const QPoint at = view->viewport()->mapTo(view, cell.center());
  Vcl::UiDriver::DoubleClick(list, at.x(), at.y());
  Vcl::UiDriver::PressKey(list, VK_F2);
  // Qt's standard delegate edits text in a QLineEdit inside the view, so an open editor would be
  // found here.
  EXPECT_TRUE(view->findChildren<QLineEdit*>().isEmpty());  // no editor opened
  EXPECT_EQ(view->indexWidget(view->model()->index(0, 1)), nullptr);
  EXPECT_EQ(item->Caption(), u"ID");
  EXPECT_EQ(item->SubItems()->Strings(0), u"7");
  // RowSelect was set before Show and so reached the view through InitWidget.
  EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
  form.Hide();
}

}  // namespace

namespace {

// Records the Data of the current item whenever Select runs, or -1 if there is none, so a test can
// tell a user's pick from a choice made by the program.
struct PickRecorder : Vcl::Comctrls::TComboBoxEx {
  using TComboBoxEx::TComboBoxEx;
  std::vector<int64_t> picked;
  void Select() override {
    TComboBoxEx::Select();
    picked.push_back(SelectedItem() ? SelectedItem()->Data() : -1);
  }
};

TEST(ComboBoxEx, ItemsCarryCaptionImageAnd64BitDataAndAPickCallsSelect) {
  Vcl::Forms::TForm form(nullptr);
  auto* box = new PickRecorder(&form);
  box->SetParent(&form);
  box->SetStyle(Vcl::Stdctrls::csDropDownList);
  // 4294967301 does not fit into 32 bits. Cut down to them it would be 5, the Data of the first
  // item, so a lost upper half would show.
  const int64_t big = (int64_t(1) << 32) + 5;
  Vcl::Comctrls::TComboExItems* items = box->ItemsEx();
  items->AddItem(u"five", 5, 5);
  items->AddItem(u"big", 7, big);
  items->AddItem(u"negative", -1, -big);
  EXPECT_EQ(box->Items()->Count(), 3) << "the captions are the box's items";
  EXPECT_EQ(box->Items()->Strings(1), u"big");
  EXPECT_EQ(items->Items(1)->Data(), big);
  EXPECT_EQ(items->Items(2)->Data(), -big);
  EXPECT_EQ(items->Items(1)->ImageIndex(), 7);
  EXPECT_EQ(items->Items(2)->Index(), 2);
  EXPECT_THROW(items->Items(3), System::Classes::EListError);
  box->SetItemIndex(1);
  // The caption change refills the whole box, which is why the current index is checked right
  // after it.
  items->Items(0)->SetCaption(u"FIVE");
  EXPECT_EQ(box->Items()->Strings(0), u"FIVE");
  EXPECT_EQ(box->ItemIndex(), 1) << "a caption change keeps the current item";
  EXPECT_TRUE(box->picked.empty()) << "the program's choice is no pick";
  form.Show();
  // Stands for the user's choice and moves the current index to 2, the item holding -big.
  Vcl::UiDriver::Pick(box, u"negative");
  EXPECT_EQ(box->picked, std::vector<int64_t>{-big});
  form.Hide();
  // Removes the item just picked. Two items remain, index 2 no longer exists, and the box ends up
  // with no selection.
  items->Delete(2);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->SelectedItem(), nullptr);
  box->Clear();
  EXPECT_EQ(items->Count(), 0);
  EXPECT_EQ(box->Items()->Count(), 0);
}

}  // namespace
