// WM_PAINT through Dispatch, edit alignment styles and dropped files on real widgets.
#include "platform/vcl/Vcl_widgets.h"

#include <QImage>
#include <QLineEdit>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_drop.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::UiDriver;
using Winapi::Messages::TMessage;

// An edit that paints itself green in Qt's place while `own` is set; records the drops.
class TProbeEdit : public Vcl::Stdctrls::TEdit {
 public:
  using TEdit::TEdit;
  bool own = false;
  int paints = 0;
  WPARAM lastDc = 1;
  DWORD extraStyle = 0;
  std::vector<std::string> dropped;
  HDROP lastDrop = nullptr;

  void DefaultHandler(void* message) override {
    auto& m = *static_cast<TMessage*>(message);
    if (m.Msg == WM_PAINT) {
      ++paints;
      lastDc = m.WParam;
      if (own) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Vcl::Graphics::TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Brush()->SetColor(Vcl::Graphics::clLime);
        canvas.FillRect(ClientRect());
        canvas.SetHandle(nullptr);
        EndPaint(Handle(), &ps);
        return;
      }
    }
    TEdit::DefaultHandler(message);
  }
  void Dispatch(void* message) override {
    auto& m = *static_cast<TMessage*>(message);
    if (m.Msg == WM_DROPFILES) {
      lastDrop = reinterpret_cast<HDROP>(m.WParam);
      UINT n = DragQueryFileW(lastDrop, 0xFFFFFFFFu, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        std::u16string name(DragQueryFileW(lastDrop, i, nullptr, 0) + 1, u'\0');
        name.resize(DragQueryFileW(lastDrop, i, name.data(), UINT(name.size())));
        dropped.push_back(UnicodeString(name.c_str()).ToUtf8());
      }
      return;
    }
    TEdit::Dispatch(message);
  }

 protected:
  void CreateParams(Vcl::Controls::TCreateParams& params) override {
    TEdit::CreateParams(params);
    params.Style |= extraStyle;
  }
};

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(200);
    form_.SetClientHeight(60);
    edit_ = new TProbeEdit(&form_);
    edit_->SetParent(&form_);
    edit_->SetBounds(10, 10, 120, 24);
    edit_->SetText(u"text");
    form_.Show();
  }
  void TearDown() override { form_.Hide(); }
  QImage Grab() {
    QxTest::TempDir dir;
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("f.png")));
    return QImage(QString::fromStdString(dir.file("f.png")));
  }
  Vcl::Forms::TForm form_{nullptr};
  TProbeEdit* edit_;
};

TEST_F(Widgets, PaintReachesDefaultHandlerAndAHandlerCanPaintInQtsPlace) {
  QImage qt = Grab();
  EXPECT_GT(edit_->paints, 0);
  EXPECT_EQ(edit_->lastDc, 0u);  // a native widget: the handler asks BeginPaint
  EXPECT_NE(qt.pixelColor(70, 30), QColor(0, 255, 0));

  edit_->own = true;
  edit_->Invalidate();
  QImage own = Grab();
  EXPECT_EQ(own.pixelColor(12, 12), QColor(0, 255, 0));
  EXPECT_EQ(own.pixelColor(125, 30), QColor(0, 255, 0));
  EXPECT_NE(own.pixelColor(5, 5), QColor(0, 255, 0));  // the form around it
  EXPECT_EQ(BeginPaint(edit_->Handle(), nullptr), nullptr);  // outside a paint event
}

TEST_F(Widgets, ControlsThatPaintThemselvesGetADeviceContext) {
  class TProbePanel : public Vcl::Controls::TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    WPARAM dc = 0;
    void DefaultHandler(void* message) override {
      auto& m = *static_cast<TMessage*>(message);
      if (m.Msg == WM_PAINT) dc = m.WParam;
      TCustomControl::DefaultHandler(message);
    }

   protected:
    void Paint() override {
      Canvas()->Brush()->SetColor(Vcl::Graphics::clRed);
      Canvas()->FillRect(ClientRect());
    }
  };
  auto* panel = new TProbePanel(&form_);
  panel->SetParent(&form_);
  panel->SetBounds(150, 10, 30, 30);
  QImage img = Grab();
  EXPECT_NE(panel->dc, 0u);
  EXPECT_EQ(img.pixelColor(160, 20), QColor(255, 0, 0));  // the default handler still paints
}

TEST_F(Widgets, EditStylesAlignTheLineEditOnRecreate) {
  struct Case {
    DWORD style;
    Qt::Alignment horizontal;
  } cases[] = {{ES_LEFT, Qt::AlignLeft},
               {ES_RIGHT | ES_MULTILINE, Qt::AlignRight},
               {ES_CENTER | ES_MULTILINE, Qt::AlignHCenter},
               {ES_LEFT, Qt::AlignLeft}};
  for (const Case& c : cases) {
    edit_->extraStyle = c.style;
    edit_->RecreateWnd();
    auto* w = qobject_cast<QLineEdit*>(edit_->QtWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->alignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.style;
    EXPECT_EQ(w->text(), QString("text"));
  }
}

TEST_F(Widgets, DroppedFilesArriveAsWmDropFilesOnlyWhenAccepted) {
  const std::vector<UnicodeString> files = {u"/tmp/a file.txt", u"/tmp/b\u00e4.txt"};
  UiDriver::DropFiles(edit_, files);
  EXPECT_TRUE(edit_->dropped.empty());
  EXPECT_EQ(edit_->Text(), u"text");  // nor does Qt put the names in

  DragAcceptFiles(edit_->Handle(), TRUE);
  UiDriver::DropFiles(edit_, files);
  EXPECT_EQ(edit_->dropped, (std::vector<std::string>{"/tmp/a file.txt", "/tmp/b\xc3\xa4.txt"}));
  EXPECT_FALSE(Win::IsDropHandle(edit_->lastDrop));  // released after the message

  // The setting survives a new window; switching it off ends it.
  edit_->dropped.clear();
  edit_->RecreateWnd();
  UiDriver::DropFiles(edit_, {u"/tmp/c"});
  EXPECT_EQ(edit_->dropped, std::vector<std::string>{"/tmp/c"});
  DragAcceptFiles(edit_->Handle(), FALSE);
  UiDriver::DropFiles(edit_, {u"/tmp/d"});
  EXPECT_EQ(edit_->dropped, std::vector<std::string>{"/tmp/c"});
}

}  // namespace
