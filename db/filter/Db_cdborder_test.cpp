// The grid sorting controller: settings kept until the component exists, speed buttons with
// the shift state against plain buttons, enabling by dataset state, the Clear item.
#include "db/filter/Db_cdborder.h"

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/controls/Ctl_buttons.h"

namespace {

using namespace Data::Db;
using System::Classes::TShiftState;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Menus::TMenuItem;

// Three rows in unsorted NAME order and a grid with NAME selected, so handlers that use the
// selected field act on NAME.
class OrderController : public ::testing::Test {
 protected:
  OrderController() {
    ds_.FieldDefs().Add(u"ID", ftInteger);
    ds_.FieldDefs().Add(u"NAME", ftString, 20);
    ds_.CreateDataSet();
    for (auto [id, name] : {std::pair{1, u"b"}, {2, u"a"}, {3, u"c"}}) {
      ds_.Append();
      ds_.Fields(0)->SetAsInteger(id);
      ds_.Fields(1)->SetAsString(name);
      ds_.Post();
    }
    source_.SetDataSet(&ds_);
    grid_.Columns()->Add()->SetFieldName(u"ID");
    grid_.Columns()->Add()->SetFieldName(u"NAME");
    grid_.SetDataSource(&source_);
    // Columns count from zero, so 1 is NAME; tests that sort by ID first can then tell the two
    // fields apart.
    grid_.SetSelectedIndex(1);
  }
  System::UnicodeString Order() { return order_.getOrder()->getSQL_Order(); }

  TClientDataSet ds_{nullptr};
  TDataSource source_{nullptr};
  TDBGrid grid_{nullptr};
  // Declared last, so it is destroyed first, while the grid and dataset it refers to still exist.
  DB::CDB_Order order_{&grid_};
};

TEST_F(OrderController, SettingsLiveInTheControllerUntilTheComponentExists) {
  TMenuItem item(nullptr);
  EXPECT_TRUE(order_.getDynamic());
  order_.setDynamic(false);
  order_.setGrouped(false);
  order_.setKeepCursor(true);
  order_.setMenuItem(&item);
  // Neither setters nor getters may create the component; findOrder shows this without creating it
  // itself.
  EXPECT_EQ(order_.findOrder(), nullptr);
  EXPECT_FALSE(order_.getDynamic());
  TDB_Order* component = order_.getOrder();
  EXPECT_FALSE(component->getDynamic());
  EXPECT_FALSE(component->getGrouped());
  EXPECT_TRUE(component->getKeepCursor());
  EXPECT_EQ(component->getMenuItem(), &item);
  EXPECT_EQ(component->getDBGrid(), &grid_);
  // Set behind the controller's back: its own copy is still false, so a true result can only come
  // from the component.
  component->setDynamic(true);
  EXPECT_TRUE(order_.getDynamic()) << "read from the component now";
  order_.setGrouped(true);
  EXPECT_TRUE(component->getGrouped()) << "passed on";
}

TEST_F(OrderController, ASpeedButtonAddsWithShiftAPlainButtonReplaces) {
  TCTL_SpeedButton speed(nullptr);
  Vcl::Stdctrls::TButton plain(nullptr);
  // Starts from the order "ID", so adding NAME and replacing with NAME give different texts.
  order_.getOrder()->OrderBy_ASC(ds_.FieldByName(u"ID"), false);
  order_.setControl_ASC(&speed);
  speed.SetOnClick(TNotifyEvent());  // only the shift-state event sorts
  ASSERT_TRUE(speed.OnClickEx());
  speed.OnClickEx()(&speed, TShiftState() << System::Classes::ssShift);
  EXPECT_EQ(Order(), u"ID, NAME");

  order_.setControl_ASC(&plain);
  // The plain handler passes no shift state, so "ID, NAME" shrinks to "NAME".
  plain.Click();
  EXPECT_EQ(Order(), u"NAME");
}

TEST_F(OrderController, SortControlsFollowTheDatasetState) {
  TMenuItem edit(nullptr), remove(nullptr), clear(nullptr);
  Vcl::Stdctrls::TButton asc(nullptr);
  order_.setSortingMenu_Edit(&edit);
  order_.setSortingMenu_Remove(&remove);
  order_.setSortingMenu_Clear(&clear);
  order_.setControl_ASC(&asc);
  // Without a component the Clear state would not be evaluated and the clicks below would be
  // ignored.
  order_.getOrder();
  order_.Activate();
  EXPECT_TRUE(remove.Enabled());
  EXPECT_TRUE(asc.Enabled());
  EXPECT_FALSE(clear.Enabled()) << "nothing sorted";

  // Edit leaves browse state, which disables the column-dependent entries; the Edit item stays
  // enabled in every state.
  ds_.Edit();
  order_.UpdateControls();
  EXPECT_FALSE(remove.Enabled());
  EXPECT_FALSE(asc.Enabled());
  EXPECT_TRUE(edit.Enabled());
  ds_.Cancel();

  asc.Click();
  // Needed because sorting by click does not refresh the controls. The Clear click below needs no
  // such call, since ClearSorting refreshes by itself.
  order_.UpdateControls();
  EXPECT_TRUE(clear.Enabled()) << "sorted by NAME";
  clear.Click();
  EXPECT_FALSE(clear.Enabled());

  // Now the state is browse again but there are no rows, so the emptiness test alone disables
  // sorting.
  ds_.EmptyDataSet();
  order_.UpdateControls();
  EXPECT_FALSE(remove.Enabled());
  EXPECT_FALSE(asc.Enabled());
  EXPECT_TRUE(edit.Enabled());
}

TEST_F(OrderController, ManagerAndSaveItemsDoNothing) {
  TMenuItem manager(nullptr), save(nullptr), saveAs(nullptr);
  order_.setSortingMenu_Manager(&manager);
  order_.setSortingMenu_Save(&save);
  order_.setSortingMenu_SaveAs(&saveAs);
  order_.getOrder()->OrderBy_ASC(ds_.FieldByName(u"ID"), false);
  for (TMenuItem* item : {&manager, &save, &saveAs}) {
    // The items must be hooked, so that an unchanged order shows the handlers themselves do
    // nothing.
    ASSERT_TRUE(item->OnClick());
    item->Click();
  }
  EXPECT_EQ(Order(), u"ID");
}

}  // namespace
