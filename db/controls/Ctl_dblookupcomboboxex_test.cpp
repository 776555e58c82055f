// The image lookup box over an embedded Firebird lookup table with keys above 2^32: items
// from one select, the bound record's item, a pick written as the 64-bit key, and what does
// not move or write.
#include "db/controls/Ctl_dblookupcomboboxex.h"

#include <gtest/gtest.h>

#include "db/access/Udac_database.h"
#include "db/access/Udac_sql.h"
#include "platform/data/Data_uniquery.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/FbServer.h"
#include "testsupport/TestTemp.h"

namespace {

using System::UnicodeString;
using Vcl::UiDriver;

// The value is 4294967303. The table also holds key 7, so a comparison cut to 32 bits would mix up
// the two rows.
const int64_t kBig = (int64_t(1) << 32) + 7;  // its low 32 bits are 7

// Builds a fresh database for each test, with the box set up but not yet given its data source.
// Members are destroyed in reverse order: the form and its box go first, then source, query and
// connection, and the temporary folder last, when nothing uses the database file any more.
class LookupExTest : public ::testing::Test {
 protected:
  LookupExTest() {
    QxTest::UseFbFolder(tmp_.path());
    // The three ITEMS rows cover the cases in turn: a key above 32 bits, a small key, and key 99,
    // which has no row in COLORS.
    QxTest::MakeFbDatabase(
        tmp_.path(), "x.fdb",
        {u"CREATE TABLE COLORS (K_ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20))",
         u"CREATE TABLE ITEMS (K_ID INTEGER NOT NULL PRIMARY KEY, COLOR_ID BIGINT, NOTE VARCHAR(20))",
         u"INSERT INTO COLORS VALUES (7, 'seven')", u"INSERT INTO COLORS VALUES (4294967303, 'big')",
         u"INSERT INTO COLORS VALUES (2, 'two')", u"INSERT INTO ITEMS VALUES (1, 4294967303, 'a')",
         u"INSERT INTO ITEMS VALUES (2, 7, 'b')", u"INSERT INTO ITEMS VALUES (3, 99, 'c')"});
    db_.SetProviderName(u"InterBase");
    db_.SetDatabase(tmp_.ufile("x.fdb"));
    db_.Connect();
    items_.SetConnection(&db_);
    items_.SQL()->SetText(u"select K_ID, COLOR_ID, NOTE from ITEMS order by K_ID");
    items_.SetKeyFields(u"K_ID");
    source_.SetDataSet(&items_);
    box_ = new TCTL_DBLookupComboBoxEx(&form_);
    box_->SetName(u"LKX");
    box_->SetParent(&form_);
    // Only the names are set here. The data source is left to the tests, so they can install a
    // getter or the design state before anything loads.
    box_->setForeingnKeyFieldName(u"COLOR_ID");
    box_->setLookupTableName(u"COLORS");
    box_->setLookupKeyFieldName(u"K_ID");
    box_->setLookupResultFieldName(u"NAME");
  }
  ~LookupExTest() override {
    // Runs before the members are destroyed, so the query is closed while its connection is still
    // up.
    items_.Close();
    db_.Disconnect();
  }
  std::string Captions() const {
    std::string out;
    for (int i = 0; i < box_->ItemsEx()->Count(); ++i)
      out += std::string(i ? "," : "") + box_->ItemsEx()->Items(i)->Caption().ToUtf8();
    return out;
  }
  // A dash stands for no selection, which keeps it apart from an item with an empty caption.
  std::string Current() const { return box_->SelectedItem() ? box_->SelectedItem()->Caption().ToUtf8() : "-"; }

  QxTest::TempDir tmp_;
  TUDAC_Database db_{nullptr};
  Uni::TUniQuery items_{nullptr};
  Data::Db::TDataSource source_{nullptr};
  Vcl::Forms::TForm form_{nullptr};
  TCTL_DBLookupComboBoxEx* box_ = nullptr;
};

TEST_F(LookupExTest, FollowsTheForeignKeyAndWritesThePickAs64Bit) {
  box_->setDataSource(&source_);
  // Opening activates the data link, which loads the items and selects the one for the first row.
  items_.Open();
  EXPECT_EQ(Captions(), "big,seven,two") << "ordered by the text";
  EXPECT_EQ(box_->ItemsEx()->Items(0)->Data(), kBig);
  EXPECT_EQ(box_->ItemsEx()->Items(1)->ImageIndex(), 7) << "without a getter the image index is the key";
  EXPECT_EQ(Current(), "big") << "not 'seven', whose key has the same low bits";
  items_.Next();
  EXPECT_EQ(Current(), "seven");
  // The third row holds key 99, which matches no item.
  items_.Next();
  EXPECT_EQ(Current(), "-") << "a key without an item clears the selection";
  items_.First();

  form_.Show();
  // The first row already has this key, so the write returns before it asks for edit state.
  UiDriver::Pick(box_, u"big");
  EXPECT_EQ(items_.State(), Data::Db::dsBrowse) << "the stored item is no change";
  // A change of another field does not move the selection.
  items_.Edit();
  // The change event names NOTE, not COLOR_ID, so the box ignores it.
  items_.FieldByName(u"NOTE")->SetAsString(u"changed");
  EXPECT_EQ(Current(), "big");
  items_.Cancel();
  UiDriver::Pick(box_, u"seven");
  EXPECT_EQ(items_.State(), Data::Db::dsEdit);
  EXPECT_EQ(items_.FieldByName(u"COLOR_ID")->AsLargeInt(), 7);
  // Undoes the pick in the first row; the next row holds 7, so picking big there is a real change
  // and must store all 64 bits.
  items_.Cancel();
  items_.Next();
  UiDriver::Pick(box_, u"big");
  EXPECT_EQ(items_.FieldByName(u"COLOR_ID")->AsLargeInt(), kBig);
  items_.Post();
  form_.Hide();
}

TEST_F(LookupExTest, TheGetterMapsImagesAndAnEmptyTableEmptiesTheItems) {
  struct Getter {
    // Key 2 becomes image 20 and every other key -1, so the test can tell a mapped index from the
    // plain key.
    void Get(System::TObject*, int& index) { index = index == 2 ? 20 : -1; }
  } getter;
  // Set before the dataset opens, because the image indexes are worked out while the items load.
  box_->setImageIndexGetter(CPtr_ImageIndexGetter(&getter, &Getter::Get));
  box_->setDataSource(&source_);
  items_.Open();
  // In text order the items are big, seven, two, so index 2 is the row with key 2.
  EXPECT_EQ(box_->ItemsEx()->Items(2)->ImageIndex(), 20);
  EXPECT_EQ(box_->ItemsEx()->Items(0)->ImageIndex(), -1);
  UDAC::CDSQL(&db_).ExecSQL(u"DELETE FROM COLORS");
  // The bound dataset has not changed, so no event reloads the list and the test asks for it.
  box_->LoadItems();
  EXPECT_EQ(Captions(), "");
  // The record still has its key, but there is no item left to match, so the selection ends up
  // empty.
  box_->SyncItem();
  EXPECT_EQ(Current(), "-");
}

TEST_F(LookupExTest, AtDesignTimeNothingIsLoaded) {
  // The design flag is set before binding and opening, so the activation event already finds it
  // and returns without a select.
  box_->SetComponentState(box_->ComponentState() << System::Classes::csDesigning);
  box_->setDataSource(&source_);
  items_.Open();
  EXPECT_EQ(box_->ItemsEx()->Count(), 0);
}

}  // namespace
