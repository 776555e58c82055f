// The sort-mark grid: its columns and their sort types, the pack's offsets and option bit,
// the title mark as drawn, and a title drag through real Qt mouse events.
#include "platform/dx/Dx_smdbgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Smdbgrid;
using namespace Data::Db;
using System::Types::TRect;
using Vcl::UiDriver;

// Each test gets a grid over five records (ID 1 to 5, NAME N1 to N5) on a borderless form. The
// form owns the grid, and because it is declared after the data set and the source it is destroyed
// before them.
class SMGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 10);
    ds_.CreateDataSet();
    for (int i = 1; i <= 5; ++i) {
      ds_.Append();
      ds_.Fields(0)->SetAsInteger(i);
      ds_.Fields(1)->SetAsString(u"N" + System::UnicodeString(i));
      ds_.Post();
    }
    // Appending left the cursor on the last record; the tests start on the first.
    ds_.First();
    source_.SetDataSet(&ds_);
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(300);
    form_.SetClientHeight(150);
    grid_ = new TSMDBGrid(&form_);
    grid_->SetParent(&form_);
    // The grid fills the client area from 0, 0, so its cell rectangles can be used as pixel
    // positions in the grabbed image.
    grid_->SetBounds(0, 0, 300, 150);
    grid_->SetDataSource(&source_);
    form_.Show();
  }
  void TearDown() override { form_.Hide(); }
  // Goes through a PNG in a temporary directory; the image is loaded before the directory object
  // ends. RGB32 gives the pixel reads one fixed format.
  QImage Grab() {
    QxTest::TempDir dir;
    EXPECT_TRUE(UiDriver::Grab(&form_, dir.ufile("sm.png")));
    return QImage(QString::fromStdString(dir.file("sm.png"))).convertToFormat(QImage::Format_RGB32);
  }
  // Dark pixels in the right quarter of a title: (count, first row, last row).
  std::tuple<int, int, int> Mark(const QImage& img, int column) {
    // Grid row 0 is the title row, so dgTitles has to be on.
    const TRect r = grid_->CellRect(grid_->GridColumnOf(column), 0);
    int n = 0, first = -1, last = -1;
    for (int y = r.Top; y < r.Bottom; ++y) {
      int row = 0;
      // The mark is at most 8 wide and ends 4 pixels before the right edge, so this 13-pixel strip
      // covers it and leaves out the cell's last pixel.
      for (int x = r.Right - 14; x < r.Right - 1; ++x)
        if (qGray(img.pixel(x, y)) < 80) ++row;
      // Both stay -1 when no dark pixel is found.
      if (row && first < 0) first = y;
      if (row) last = y;
      n += row;
      (void)row;
    }
    return {n, first, last};
  }
  // Sends a left-button event to the middle of a title. A move carries no causing button in Qt,
  // just the ones held, and sendEvent returns after the grid has handled it, so the state can be
  // checked at once.
  void Send(QEvent::Type type, int column, Qt::MouseButtons held) {
    const TRect r = grid_->CellRect(grid_->GridColumnOf(column), 0);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QMouseEvent e(type, QPointF(at), QPointF(grid_->QtWidget()->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(grid_->QtWidget(), &e);
  }

  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TSMDBGrid* grid_;
};

TEST_F(SMGrid, ColumnsAreSortMarkColumnsAndTheOffsetsFollowTheOptions) {
  // No columns were set up, so the two come from the two fields.
  ASSERT_EQ(grid_->GetColumns()->Count(), 2);
  TSMDBColumn* id = grid_->GetColumns()->GetColumn(0);
  EXPECT_NE(dynamic_cast<TSMDBColumn*>(grid_->Columns()->Items(1)), nullptr);
  EXPECT_EQ(id->Field(), ds_.Fields(0));
  EXPECT_EQ(id->SortType(), stNone);
  // Pairs of the value set and the value kept: 3 and -1 are out of range and read back as 0.
  for (auto [set, kept] : {std::pair{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}}) {
    id->SetSortType(set);
    EXPECT_EQ(id->SortType(), kept) << set;
  }
  // Two columns have the indexes 0 and 1, so 2 is the first that raises.
  EXPECT_THROW(grid_->GetColumns()->GetColumn(2), System::Classes::EListError);
  EXPECT_EQ(grid_->GetTitleOffset(), 1);
  grid_->SetOptions(grid_->GetOptions() >> Vcl::Dbgrids::dgTitles);
  EXPECT_EQ(grid_->GetTitleOffset(), 0);
  EXPECT_EQ(int(eoDrawIndicatorData), 2) << "the option sits at bit 2";
  grid_->SetExOptions(TSMGridExOptions() << eoDrawIndicatorData);
  EXPECT_TRUE(grid_->ExOptions().Contains(eoDrawIndicatorData));
  // A layout made by hand keeps the column class and the sort type through Assign.
  grid_->Columns()->SetState(Vcl::Dbgrids::csCustomized);
  TSMDBGrid other(nullptr);
  grid_->GetColumns()->GetColumn(1)->SetSortType(stDescending);
  // Copies the columns into a grid without a data source, so the sort type can come only from the
  // assigned columns.
  other.SetColumns(grid_->Columns());
  EXPECT_EQ(other.GetColumns()->GetColumn(1)->SortType(), stDescending);
}

TEST_F(SMGrid, TheSortMarkPointsUpForAscendingAndDownForDescending) {
  auto [none, n0, n1] = Mark(Grab(), 1);
  EXPECT_EQ(none, 0) << "no mark without a sort type";
  grid_->GetColumns()->GetColumn(1)->SetSortType(stAscending);
  // This image is kept for the row widths compared below.
  QImage asc = Grab();
  auto [up, upTop, upBottom] = Mark(asc, 1);
  grid_->GetColumns()->GetColumn(1)->SetSortType(stDescending);
  auto [down, downTop, downBottom] = Mark(Grab(), 1);
  EXPECT_GT(up, 4);
  EXPECT_EQ(up, down) << "the same triangle, turned";
  // Turning the triangle must not move it: the first and last dark rows stay the same.
  EXPECT_EQ(upTop, downTop);
  EXPECT_EQ(upBottom, downBottom);
  // The widest row is at the bottom going up, at the top going down.
  const TRect r = grid_->CellRect(grid_->GridColumnOf(1), 0);
  // Counts the dark pixels of one image row in the same strip that Mark scans.
  auto width = [&](const QImage& img, int y) {
    int n = 0;
    for (int x = r.Right - 14; x < r.Right - 1; ++x) n += qGray(img.pixel(x, y)) < 80;
    return n;
  };
  EXPECT_GT(width(asc, upBottom), width(asc, upTop));
  EXPECT_EQ(std::get<0>(Mark(asc, 0)), 0) << "the other title has none";
}

TEST_F(SMGrid, ADraggedTitleIsColumnMovingUntilReleased) {
  Send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
  // The press alone starts the moving state, before the mouse has left the title.
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsColMoving);
  Send(QEvent::MouseMove, 1, Qt::LeftButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsColMoving);
  Send(QEvent::MouseButtonRelease, 1, Qt::NoButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsNormal);
  // ID was dragged from the first title onto the second, so it now stands at index 1.
  EXPECT_EQ(grid_->GetColumns()->GetColumn(1)->FieldName(), u"ID");
}

}  // namespace
