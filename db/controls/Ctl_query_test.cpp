#include "db/controls/Ctl_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "db/controls/C_db_image.h"
#include "db/controls/C_db_testpointedit.h"
#include "db/controls/C_tdb_grid.h"
#include "db/controls/C_tdb_smgrid.h"
#include "db/controls/Ctl_checkdblistbox.h"
#include "db/controls/Ctl_dbcheckbox.h"
#include "db/controls/Ctl_dbchecklistbox.h"
#include "db/controls/Ctl_dbedit.h"
#include "db/controls/Ctl_dbgrid.h"
#include "db/controls/Ctl_dblist.h"
#include "db/controls/Ctl_dblistgrid.h"
#include "db/controls/Ctl_dblookupcombobox.h"
#include "db/controls/Ctl_dblookupcomboboxex.h"
#include "db/controls/Ctl_dbnavigator.h"
#include "db/controls/Ctl_dbspeedbutton.h"
#include "db/controls/Ctl_sql_order.h"
#include "db/controls/Ctl_table.h"
#include "db/controls/Db_tools.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/C_db_oldfiltergeneratordialog.h"
#include "db/filter/Db_easyfinddialog.h"
#include "db/filter/Db_find.h"
#include "db/filter/Db_order.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "platform/win/Win_messagebox.h"

namespace C_db_filter {
void Register();
}
namespace C_db_oldfiltergeneratordialog {
void Register();
}

namespace {

using System::TMetaClass;
using System::Classes::ComponentPage;
using System::Classes::RegisteredComponents;

struct Unit {
  std::function<void()> reg;
  std::vector<TMetaClass*> classes;
  const char16_t* page;
};

std::vector<Unit> Table() {
  return {
      {Ctl_checkdblistbox::Register, {TCTL_CheckDBListBox::StaticClass()}, u"TVR_DB"},
      {Ctl_dbcheckbox::Register, {TCTL_DBCheckBox::StaticClass()}, u"TVR_DB"},
      {Ctl_dbchecklistbox::Register, {TCTL_DBCheckListBox::StaticClass()}, u"TVR_DB"},
      {Ctl_dbedit::Register, {CTL_DBEdit::StaticClass()}, u"TVR_DB"},
      {Ctl_dbgrid::Register, {TCTL_DBGrid::StaticClass()}, u"TVR_DB"},
      {Ctl_dblist::Register, {TCTL_DBList::StaticClass()}, u"TVR_DB"},
      {Ctl_dblistgrid::Register, {TCTL_DBListGrid::StaticClass()}, u"TVR_DB"},
      {Ctl_dblookupcombobox::Register, {TCTL_DBLookupComboBox::StaticClass()}, u"TVR_DB"},
      {Ctl_dblookupcomboboxex::Register, {TCTL_DBLookupComboBoxEx::StaticClass()}, u"TVR_DB"},
      {Ctl_dbnavigator::Register, {TCTL_DBNavigator::StaticClass()}, u"TVR_DB"},
      {Ctl_dbspeedbutton::Register, {TCTL_DBSpeedButton::StaticClass()}, u"TVR_DB"},
      {Ctl_query::Register, {TCTL_Query::StaticClass(), TCTL_Query2::StaticClass()}, u"TVR_DB"},
      {Ctl_sql_order::Register, {TCTL_SQL_Order::StaticClass()}, u"TVR_DB"},
      {Ctl_table::Register, {TCTL_Table::StaticClass()}, u"TVR_DB"},
      {C_db_filter::Register, {TDB_Filter::StaticClass()}, u"TVR_DB"},
      {Db_find::Register, {TDB_Find::StaticClass()}, u"TVR_DB"},
      {C_db_image::Register, {TDB_Image::StaticClass()}, u"TVR_DB"},
      {C_db_oldfiltergeneratordialog::Register, {TDB_OldFilterGeneratorDialog::StaticClass()}, u"TVR_DB"},
      {Db_order::Register, {TDB_Order::StaticClass()}, u"TVR_DB"},
      {C_db_testpointedit::Register, {TDB_TestPointEdit::StaticClass()}, u"TVR_DB"},
      {C_db_tools::Register, {TDB_Tools::StaticClass()}, u"TVR_VTV"},
      {Db_easyfinddialog::Register, {TEasyFindDialog::StaticClass()}, u"TVR_DB"},
      {C_tdb_grid::Register, {TDB_Grid::StaticClass()}, u"TVR_DB"},
      {C_tdb_smgrid::Register, {TDB_SMGrid::StaticClass()}, u"TVR_DB"},
  };
}

// The page's classes that are among `wanted`, in the page's order.
std::vector<TMetaClass*> Among(const std::vector<TMetaClass*>& page, const std::vector<TMetaClass*>& wanted) {
  std::vector<TMetaClass*> out;
  for (TMetaClass* c : page)
    if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
  return out;
}

TEST(ComponentRegistration, EveryPageListsTheTableClassesOnceInTableOrder) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  // The palette cannot be emptied: classes other tests registered already keep their place,
  // the ones registered here follow in table order.
  std::vector<TMetaClass*> all, fresh;
  for (const Unit& u : Table())
    for (TMetaClass* c : u.classes) {
      all.push_back(c);
      if (ComponentPage(c).IsEmpty()) fresh.push_back(c);
    }
  for (const Unit& u : Table()) u.reg();
  EXPECT_TRUE(ui.Log().empty()) << "no registration failed";

  for (const char16_t* page : {u"TVR_DB", u"TVR_VTV"}) {
    SCOPED_TRACE(System::UnicodeString(page).ToUtf8());
    std::vector<TMetaClass*> expected;
    for (const Unit& u : Table())
      if (System::UnicodeString(u.page) == page) expected.insert(expected.end(), u.classes.begin(), u.classes.end());
    const std::vector<TMetaClass*> listed = Among(RegisteredComponents(page), all);
    std::vector<TMetaClass*> sortedListed = listed, sortedExpected = expected;
    std::sort(sortedListed.begin(), sortedListed.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedListed, sortedExpected) << "each class of the page once, and no other of the table";
    const std::vector<TMetaClass*> freshHere = Among(expected, fresh);
    ASSERT_LE(freshHere.size(), listed.size());
    EXPECT_EQ(std::vector<TMetaClass*>(listed.end() - long(freshHere.size()), listed.end()), freshHere)
        << "classes registered now follow the table's order";
  }
  EXPECT_EQ(ComponentPage(TCTL_Query2::StaticClass()), u"TVR_DB");
  EXPECT_EQ(ComponentPage(TDB_Tools::StaticClass()), u"TVR_VTV");
}

TEST(ComponentRegistration, AFailedQueryRegistrationIsShownAndTheSecondQueryStillRegisters) {
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scope(&ui);
  System::Classes::FailNextRegisterComponents(u"class already registered");
  Ctl_query::Register();
  ASSERT_EQ(ui.Log().size(), 1u);
  const Vcl::UiEvent& box = ui.Log()[0];
  EXPECT_EQ(box.kind, Vcl::UiKind::MessageBox);
  EXPECT_EQ(box.caption, u"TVR_DB");
  EXPECT_EQ(box.text, u"TCTL_Query Error: class already registered");
  EXPECT_EQ(box.flags & MB_ICONERROR, MB_ICONERROR);
  EXPECT_EQ(ComponentPage(TCTL_Query2::StaticClass()), u"TVR_DB");
  const auto page = RegisteredComponents(u"TVR_DB");
  EXPECT_EQ(std::count(page.begin(), page.end(), TCTL_Query2::StaticClass()), 1);
}

}  // namespace
