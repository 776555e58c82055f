// The sort-mark data grid over a SQLite library query, offscreen with real Qt mouse events:
// the corner press opens the popup, title clicks sort ascending then descending with the
// column's mark, a dragged title moves its column without sorting.
#include "db/controls/C_tdb_smgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "db/controls/C_tdb_grid_testdb.h"
#include "db/filter/Db_cdborder.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;
using System::Types::TRect;
using Vcl::UiDriver;

class SMGridUi : public ::testing::Test, protected QxGridTest::GridQuery {
 protected:
  SMGridUi() : scope_(&ui_) {
    grid_ = new TDB_SMGrid(&form_);
    grid_->SetParent(&form_);
    grid_->SetBounds(0, 0, 400, 200);
    grid_->SetDataSource(&source_);
    grid_->setOptions2(DB::DefaultDBGridOptions2() << kDG_Sorting);
    form_.Show();
    Vcl::Forms::Application->ProcessMessages();
  }
  ~SMGridUi() override { form_.Hide(); }

  std::string Ids() {
    std::string s;
    for (q_.First(); !q_.Eof(); q_.Next()) s += std::to_string(q_.FieldByName(u"ID")->AsInteger());
    q_.First();
    return s;
  }
  // Field names of the columns, each with its sort mark: "ID0,NAME1".
  std::string Marks() {
    std::string s;
    for (int i = 0; i < grid_->GetColumns()->Count(); ++i) {
      Smdbgrid::TSMDBColumn* c = grid_->GetColumns()->GetColumn(i);
      s += std::string(i ? "," : "") + c->FieldName().ToUtf8() + std::to_string(c->SortType());
    }
    return s;
  }
  QPoint TitleMiddle(int column) {
    const TRect r = grid_->CellRect(grid_->GridColumnOf(column), 0);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(grid_->QtWidget()->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(grid_->QtWidget(), &e);
  }

  Vcl::ScriptedUiDriver ui_;
  Vcl::ScopedUiDriver scope_;
  TDB_SMGrid* grid_ = nullptr;
};

TEST_F(SMGridUi, KindRegistrationAndTheSortComponentsGrid) {
  C_tdb_smgrid::Register();
  const std::vector<System::TMetaClass*> page = System::Classes::RegisteredComponents(u"TVR_DB");
  EXPECT_NE(std::find(page.begin(), page.end(), TDB_SMGrid::StaticClass()), page.end());
  DB::IOptions2Grid* g = DB::IOptions2Grid::Get(grid_);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->IsSMGrid());
  // While sorting is on, the sort component owns the marks; without it they stay as set.
  grid_->setOptions2(DB::DefaultDBGridOptions2());
  g->setColumnSortType(grid_->Columns()->Items(1), 2);
  EXPECT_EQ(Marks(), "ID0,NAME2");
  EXPECT_EQ(grid_->getExtension()->getOrder()->getOrder()->getDB_SMGrid(), grid_);
  EXPECT_NE(System::Typinfo::GetPropInfo(grid_, u"Options2"), nullptr);
  EXPECT_EQ(System::Typinfo::GetPropInfo(grid_, u"Flat"), nullptr) << "the grid has no Flat";
}

// A press on the corner (the indicator's title) opens the popup, also with the left button,
// and moves nothing.
TEST_F(SMGridUi, CornerPressOpensThePopup) {
  std::vector<std::pair<int, int>> shown;
  ui_.OnPopup([&](Vcl::Menus::TPopupMenu*, int x, int y) { shown.emplace_back(x, y); });
  const TRect corner = grid_->CellRect(0, 0);
  UiDriver::ClickIn(grid_, corner);
  EXPECT_TRUE(shown.empty()) << "no popup menu yet";

  auto* menu = new Vcl::Menus::TPopupMenu(&form_);
  grid_->SetPopupMenu(menu);
  q_.SetRecNo(2);
  UiDriver::ClickIn(grid_, corner);
  ASSERT_EQ(shown.size(), 1u);
  const System::Types::TPoint at =
      grid_->ClientToScreen(System::Types::TPoint((corner.Left + corner.Right) / 2, (corner.Top + corner.Bottom) / 2));
  EXPECT_EQ(shown[0], std::make_pair(at.X, at.Y));
  EXPECT_EQ(q_.RecNo(), 2);
  EXPECT_EQ(Ids(), "123") << "no sorting either";

  // A title press is no corner press.
  const QPoint title = TitleMiddle(1);
  UiDriver::ClickAt(grid_, title.x(), title.y());
  EXPECT_EQ(shown.size(), 1u);
}

// A title click sorts ascending and shows the mark; the next click on it sorts descending.
TEST_F(SMGridUi, TwoTitleClicksSortAscendingThenDescending) {
  const QPoint name = TitleMiddle(1);
  UiDriver::ClickAt(grid_, name.x(), name.y());
  EXPECT_EQ(Ids(), "231");
  EXPECT_EQ(Marks(), "ID0,NAME1");
  UiDriver::ClickAt(grid_, name.x(), name.y());
  EXPECT_EQ(Ids(), "132");
  EXPECT_EQ(Marks(), "ID0,NAME2");
  const QPoint id = TitleMiddle(0);
  UiDriver::ClickAt(grid_, id.x(), id.y());
  EXPECT_EQ(Ids(), "123");
  EXPECT_EQ(Marks(), "ID1,NAME0");

  // Without kDG_Sorting a title click sorts nothing.
  grid_->setOptions2(DB::DefaultDBGridOptions2());
  UiDriver::ClickAt(grid_, name.x(), name.y());
  EXPECT_EQ(Ids(), "123");
}

// A title dragged onto another moves its column and sorts nothing.
TEST_F(SMGridUi, DraggedTitleMovesWithoutSorting) {
  const QPoint from = TitleMiddle(1), to = TitleMiddle(0);
  Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsColMoving);
  Send(QEvent::MouseMove, to, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_EQ(grid_->GridState(), Vcl::Dbgrids::gsNormal);
  EXPECT_EQ(Marks(), "NAME0,ID0");
  EXPECT_EQ(Ids(), "123");
}

}  // namespace
