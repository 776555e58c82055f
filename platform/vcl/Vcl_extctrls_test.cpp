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
  shape->Pen()->SetMode(Vcl::Graphics::pmNotXor);
  EXPECT_EQ(shape->BoundsRect(), TRect(0, 0, 40, 20));
  form.Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(Vcl::UiDriver::Grab(&form, dir.ufile("s.png")));
  QImage img = QImage(QString::fromStdString(dir.file("s.png"))).convertToFormat(QImage::Format_RGB32);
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
    p->SetBounds(0, 0, w, w == 40 ? 20 : 25);
    p->SetParent(panel);
    kids.push_back(p);
  }
  // 40 + 40 fit in 100; 30 more would not: a new row below the tallest (20).
  EXPECT_EQ(kids[0]->BoundsRect(), TRect(0, 0, 40, 20));
  EXPECT_EQ(kids[1]->BoundsRect(), TRect(40, 0, 80, 20));
  EXPECT_EQ(kids[2]->BoundsRect(), TRect(0, 20, 30, 45));
  EXPECT_EQ(kids[3]->BoundsRect(), TRect(30, 20, 50, 45));

  kids[1]->Hide();
  EXPECT_EQ(kids[2]->BoundsRect(), TRect(40, 0, 70, 25));
  panel->SetWidth(200);
  kids[1]->Show();
  EXPECT_EQ(kids[3]->BoundsRect(), TRect(110, 0, 130, 25));
  panel->SetAutoWrap(false);
  panel->SetWidth(50);
  EXPECT_EQ(kids[3]->Left(), 110);
}

}  // namespace
