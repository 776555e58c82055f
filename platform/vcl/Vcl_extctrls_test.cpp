/*
 * Checks the painting of shapes, the layout of flow panels and the dragging of splitters on forms
 * built in code. A test creates its form on the stack, gives the controls owners and parents, and
 * then reads back the bounds that aligning gave them. The shape test also shows the form and
 * compares pixels of a grabbed image, while the splitter tests send drags through the UI driver
 * and count the OnMoved calls.
 */
#include "platform/vcl/Vcl_extctrls.h"

#include <QImage>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Vcl::Extctrls;
using System::Types::TRect;

// A black pen in pmNotXor over a white panel draws a black outline; bsClear keeps the inside.
TEST(Shape, ClearBrushAndNotXorPenOutlineTheClient) {
  Vcl::Forms::TForm form(nullptr);
  // Without a border the image is expected to begin at the client origin, so the panel's bounds
  // serve directly as pixel positions below.
  form.SetBorderStyle(Vcl::Forms::bsNone);
  form.SetClientWidth(60);
  form.SetClientHeight(40);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(Vcl::Graphics::clWhite);
  panel->SetBounds(10, 10, 40, 20);
  auto* shape = new TShape(panel);
  shape->SetParent(panel);
  shape->SetAlign(Vcl::Controls::alClient);
  shape->Brush()->SetStyle(Vcl::Graphics::bsClear);
  shape->Pen()->SetWidth(0);
  // Per colour byte this gives not (00 xor FF) = 00, so black on white stays black.
  shape->Pen()->SetMode(Vcl::Graphics::pmNotXor);
  EXPECT_EQ(shape->BoundsRect(), TRect(0, 0, 40, 20));
  form.Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("s.png")));
  QImage img = QImage(QString::fromStdString(dir.file("s.png"))).convertToFormat(QImage::Format_RGB32);
  // The panel covers x 10 to 49 and y 10 to 29, so these are its first and last pixels, then the
  // middle of the top edge and the centre. The mask drops the alpha byte.
  EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(img.pixel(49, 29) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(img.pixel(30, 10) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(img.pixel(30, 20) & 0xFFFFFF, 0xFFFFFFu);
  form.Hide();
}

TEST(FlowPanel, ChildrenFlowLeftToRightAndWrap) {
  Vcl::Forms::TForm form(nullptr);
  auto* panel = new TFlowPanel(&form);
  panel->SetParent(&form);
  panel->SetBevelOuter(bvNone);
  panel->SetBounds(0, 0, 100, 80);
  std::vector<Vcl::Controls::TControl*> kids;
  for (int w : {40, 40, 30, 20}) {
    auto* p = new TPanel(&form);
    // The size is set before the parent, so the child already has it when it joins the flow.
    // Heights of 20 and 25 tell the two rows apart.
    p->SetBounds(0, 0, w, w == 40 ? 20 : 25);
    p->SetParent(panel);
    kids.push_back(p);
  }
  // 40 + 40 fit in 100; 30 more would not: a new row below the tallest (20).
  EXPECT_EQ(kids[0]->BoundsRect(), TRect(0, 0, 40, 20));
  EXPECT_EQ(kids[1]->BoundsRect(), TRect(40, 0, 80, 20));
  EXPECT_EQ(kids[2]->BoundsRect(), TRect(0, 20, 30, 45));
  EXPECT_EQ(kids[3]->BoundsRect(), TRect(30, 20, 50, 45));

  // A hidden child gives up its place: 40 + 30 + 20 = 90 now fits in one row.
  kids[1]->Hide();
  EXPECT_EQ(kids[2]->BoundsRect(), TRect(40, 0, 70, 25));
  panel->SetWidth(200);
  kids[1]->Show();
  EXPECT_EQ(kids[3]->BoundsRect(), TRect(110, 0, 130, 25));
  // Without wrapping the row runs past the right edge: the last child stays at 40 + 40 + 30 = 110
  // although the panel is only 50 wide.
  panel->SetAutoWrap(false);
  panel->SetWidth(50);
  EXPECT_EQ(kids[3]->Left(), 110);
}

}  // namespace

namespace {

struct MoveCounter {
  int moved = 0;
  void Moved(System::TObject*) { ++moved; }
};

struct SplitCase {
  Vcl::Controls::TAlign align;
  int dragBy;        // along the bar's axis, towards the right or the bottom
  int expectedSize;  // of the control beside the bar
};

// A 300x300 panel: a control of 100 aligned to one side, the bar, and a client panel.
TEST(Splitter, DragResizesTheControlBesideItWithinMinSizeOnBothSides) {
  using namespace Vcl::Controls;
  // The size starts at 100 and is held between 30 and 300 - 3 - 30 = 267. For alTop, -90 would
  // give 10 and ends at 30, and 250 would give 350 and ends at 267. For alBottom and alRight the
  // sign turns round, since moving the bar up or left enlarges the control: -40 gives 140.
  const SplitCase cases[] = {
      {alTop, 40, 140},  {alTop, -60, 40},    {alTop, -90, 30},  {alTop, 250, 267},
      {alLeft, 25, 125}, {alLeft, 500, 267},  {alBottom, -40, 140}, {alBottom, 90, 30},
      {alRight, -20, 120},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(int(c.align));
    SCOPED_TRACE(c.dragBy);
    Vcl::Forms::TForm form(nullptr);
    form.SetBorderStyle(Vcl::Forms::bsNone);
    form.SetClientWidth(300);
    form.SetClientHeight(300);
    auto* box = new TPanel(&form);
    box->SetParent(&form);
    box->SetBevelOuter(bvNone);
    box->SetAlign(alClient);
    const bool horizontal = c.align == alTop || c.align == alBottom;
    auto* side = new TPanel(&form);
    side->SetBounds(0, 0, 100, 100);
    side->SetParent(box);
    side->SetAlign(c.align);
    auto* bar = new TSplitter(&form);
    bar->SetAlign(c.align);
    // Placed just past the side control, so that the aligning keeps it beside it.
    if (c.align == alTop) bar->SetBounds(0, 100, 300, 3);
    // 197 is 300 less the side control's 100 and the bar's own 3.
    if (c.align == alBottom) bar->SetBounds(0, 197, 300, 3);
    if (c.align == alLeft) bar->SetBounds(100, 0, 3, 300);
    if (c.align == alRight) bar->SetBounds(197, 0, 3, 300);
    bar->SetParent(box);
    auto* rest = new TPanel(&form);
    rest->SetParent(box);
    rest->SetAlign(alClient);
    MoveCounter counter;
    bar->SetOnMoved(System::Classes::TNotifyEvent(&counter, &MoveCounter::Moved));
    form.Show();
    ASSERT_EQ(bar->ResizedControl(), side);
    // The press at 1 lies within the bar's thickness of 3, and only the coordinate along the drag
    // axis changes.
    if (horizontal)
      Vcl::UiDriver::Drag(bar, 10, 1, 10, 1 + c.dragBy);
    else
      Vcl::UiDriver::Drag(bar, 1, 10, 1 + c.dragBy, 10);
    EXPECT_EQ(horizontal ? side->Height() : side->Width(), c.expectedSize);
    // The client panel must take up what the drag frees or uses, for example 300 - 3 - 140 = 157.
    EXPECT_EQ(horizontal ? rest->Height() : rest->Width(), 300 - 3 - c.expectedSize);
    EXPECT_EQ(counter.moved, 1);
    EXPECT_EQ(bar->ResizedControl(), side);
    form.Hide();
  }
}

// The client-aligned panel touches the bar but is not aligned to the same side, so it does not
// count as a control to resize and stays at 3, just below the bar.
TEST(Splitter, ABarWithNothingBesideItMovesNothing) {
  Vcl::Forms::TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(200);
  auto* bar = new TSplitter(&form);
  bar->SetAlign(Vcl::Controls::alTop);
  bar->SetBounds(0, 0, 200, 3);
  bar->SetParent(&form);
  auto* rest = new TPanel(&form);
  rest->SetParent(&form);
  rest->SetAlign(Vcl::Controls::alClient);
  MoveCounter counter;
  bar->SetOnMoved(System::Classes::TNotifyEvent(&counter, &MoveCounter::Moved));
  form.Show();
  EXPECT_EQ(bar->ResizedControl(), nullptr);
  Vcl::UiDriver::Drag(bar, 10, 1, 10, 50);
  EXPECT_EQ(rest->Top(), 3);
  EXPECT_EQ(counter.moved, 0);
  form.Hide();
}

}  // namespace
