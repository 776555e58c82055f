// The field list builder and the view-fields menu on a client dataset: rows, panels, edit
// widths by type, bold and underlined captions from the query's filter and sorting, repeated
// refreshes and odd field names; the menu's field and column modes.
#include "db/datasets/Db_fieldlistbuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/controls/C_db_testpointedit.h"
#include "db/datasets/Db_viewfieldsmenu.h"
#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "testsupport/IQueryStub.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

// Supplies the two texts behind the caption styles: F_NO in the filter calls for a bold caption,
// F_DATE in the sorting for an underlined one.
struct FilterQuery : QxTest::IQueryStub {
  UnicodeString GetSelectFilter() override { return u"F_NO = 5"; }
  UnicodeString GetSorting() override { return u"F_DATE desc"; }
};

class FieldTools : public ::testing::Test {
 protected:
  FieldTools() {
    struct Def {
      const char16_t* name;
      TFieldType type;
    };
    // The fields are attached before CreateDataSet, which takes the structure from them because no
    // field definitions are given. The array order becomes the dataset order that the row and
    // entry tests rely on.
    for (const Def& d : {Def{u"F_NO", ftLargeint}, Def{u"NO", ftFloat}, Def{u"F_DATE", ftDateTime},
                         Def{u"A B", ftString}, Def{u"NOTE", ftBlob}}) {
      TField* f = CreateFieldOfType(d.type, &ds_);
      f->SetFieldName(d.name);
      f->SetDataSet(&ds_);
    }
    ds_.CreateDataSet();
    panel_ = new Vcl::Extctrls::TGridPanel(&form_);
    panel_->SetParent(&form_);
  }
  Vcl::Forms::TForm form_{nullptr};
  TClientDataSet ds_{nullptr};
  // Owned by form_, which deletes it; a test's builder is a local and is gone before the form.
  Vcl::Extctrls::TGridPanel* panel_;
};

TEST_F(FieldTools, RowsPanelsWidthsAndCaptionStyles) {
  FilterQuery query;
  // The registration ties the stub to the dataset and has to precede the refresh, as the builder
  // is handed nothing but the dataset.
  DB::AIQuery::Register(&ds_, &query);
  DB::CFieldListBuilder builder(panel_);
  for (int pass = 0; pass < 2; ++pass) builder.Refresh(&ds_);
  // ds_ outlives the local query, so the registration is taken back here. builder.Query still
  // holds the pointer from the last refresh, which is compared further down.
  DB::AIQuery::Register(&ds_, nullptr);

  // Five fields with a caption panel and an edit panel each make 5 * 2 = 10 controls; a second
  // pass that added to the first would leave 20.
  ASSERT_EQ(panel_->ControlCount(), 10);
  EXPECT_EQ(panel_->RowCollection()->Count(), 5);
  int total = 0;
  struct Case {
    const char16_t* part;
    int width;
    bool bold, underlined;
  };
  // Widths follow the field type: 80 for the large integer, 60 for the float, 120 for date-time
  // and blob, 500 for the string. A_B stands for the field "A B", since a component name can't
  // hold a blank.
  const Case cases[] = {{u"F_NO", 80, true, false},
                        {u"NO", 60, true, false},  // "NO" occurs inside "F_NO"
                        {u"F_DATE", 120, false, true},
                        {u"A_B", 500, false, false},
                        {u"NOTE", 120, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.part).ToUtf8());
    // FindComponent searches the components an object owns, so the edit is looked up in its row's
    // panel2_ and not in the grid panel.
    auto* edits = static_cast<Vcl::Controls::TWinControl*>(panel_->FindComponent(UnicodeString(u"panel2_") + c.part));
    ASSERT_NE(edits, nullptr);
    auto* edit = dynamic_cast<TDB_TestPointEdit*>(edits->FindComponent(UnicodeString(u"field_") + c.part));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Width(), c.width);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_EQ(edit->DataSource(), builder.DataSource);
    // Sums one edit panel per row, so the later comparison shows that the grid panel is exactly as
    // high as its rows.
    total += edits->Height();
    auto* captions = panel_->FindComponent(UnicodeString(u"panel1_") + c.part);
    auto* label = dynamic_cast<Vcl::Stdctrls::TLabel*>(captions->FindComponent(UnicodeString(u"lab_") + c.part));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Font()->Style().Contains(Vcl::Graphics::fsBold), c.bold);
    EXPECT_EQ(label->Font()->Style().Contains(Vcl::Graphics::fsUnderline), c.underlined);
  }
  EXPECT_EQ(panel_->Height(), total);
  EXPECT_EQ(static_cast<DB::AIQuery*>(&query), builder.Query);

  builder.Clear();
  EXPECT_TRUE(builder.IsEmpty());
  EXPECT_EQ(panel_->Height(), 0);
}

// The two labels differ in case alone, so rows keyed by a caseless caption would lose one. Both
// sort between F_DATE and NOTE and keep their dataset order; a case-sensitive sort would put NOTE
// and Name ahead of name.
TEST_F(FieldTools, EqualCaptionsAllGetRowsSortedWithoutRegardToCase) {
  ds_.FieldByName(u"F_NO")->SetDisplayLabel(u"name");
  ds_.FieldByName(u"NO")->SetDisplayLabel(u"Name");
  DB::CFieldListBuilder builder(panel_);
  builder.Sorted = true;
  builder.Refresh(&ds_);
  ASSERT_EQ(panel_->ControlCount(), 10);
  std::string order;
  // Pos and SubString count from 1: after the seven characters of panel1_ the field part starts at
  // 8, so panel1_F_DATE yields F_DATE. The filter takes one name from each row's two panels.
  for (Vcl::Controls::TControl* c : panel_->CellControls())
    if (c->Name().Pos(u"panel1_") == 1) order += c->Name().SubString(8, 20).ToUtf8() + " ";
  EXPECT_EQ(order, "A_B F_DATE F_NO NO NOTE ");
}

class ViewFieldsMenu : public FieldTools {
 protected:
  ViewFieldsMenu() {
    source_.SetDataSet(&ds_);
    grid_ = new Vcl::Dbgrids::TDBGrid(&form_);
    grid_->SetDataSource(&source_);
    ds_.FieldByName(u"F_NO")->SetDisplayLabel(u"name");
    ds_.FieldByName(u"NO")->SetDisplayLabel(u"Name");
  }
  // Entries start at index 3, after the head, whose item 0 shows all and item 1 hides all. A plus
  // marks a checked entry, a minus an unchecked one.
  std::string Entries() {
    std::string out;
    for (int i = 3; i < menu_.Count(); ++i)
      out += menu_.Items(i)->Caption().ToUtf8() + (menu_.Items(i)->Checked() ? "+ " : "- ");
    return out;
  }
  TDataSource source_{nullptr};
  Vcl::Dbgrids::TDBGrid* grid_;
  Vcl::Menus::TMenuItem menu_{nullptr};
};

TEST_F(ViewFieldsMenu, FieldModeTogglesFieldsAndKeepsEqualLabels) {
  ds_.FieldByName(u"NOTE")->SetVisible(false);
  DB::CViewFieldsMenuManager manager(grid_);
  manager.setMenuItem(&menu_);
  EXPECT_FALSE(manager.ColumnsMode);
  EXPECT_EQ(Entries(), "A B+ F_DATE+ name+ Name+ NOTE- ");
  EXPECT_TRUE(menu_.Items(0)->Enabled());
  // Index 7 is the fifth entry, NOTE, the one hidden before the menu was built.
  menu_.Items(7)->Click();
  EXPECT_TRUE(ds_.FieldByName(u"NOTE")->Visible());
  EXPECT_TRUE(menu_.Items(7)->Checked());
  menu_.Items(1)->Click();
  for (int i = 0; i < ds_.FieldCount(); ++i) EXPECT_FALSE(ds_.Fields(i)->Visible());
}

TEST_F(ViewFieldsMenu, ColumnModeAddsColumnsForFieldsWithoutOne) {
  // Columns added by hand put the manager in column mode, where a check mark stands for a visible
  // column and not for the field's own Visible.
  grid_->Columns()->Add()->SetFieldName(u"A B");
  grid_->Columns()->Add();  // no field: no entry
  DB::CViewFieldsMenuManager manager(grid_);
  manager.setMenuItem(&menu_);
  EXPECT_TRUE(manager.ColumnsMode);
  EXPECT_EQ(Entries(), "A B+ F_DATE- name- Name- NOTE- ");
  // Checking a field without a column adds one; checking again hides it.
  menu_.Items(4)->Click();
  // The column without a field counts too: 2 + 1 = 3, with the new F_DATE column last, at index 2.
  ASSERT_EQ(grid_->Columns()->Count(), 3);
  EXPECT_EQ(grid_->Columns()->Items(2)->FieldName(), u"F_DATE");
  EXPECT_TRUE(menu_.Items(4)->Checked());
  menu_.Items(4)->Click();
  EXPECT_FALSE(grid_->Columns()->Items(2)->Visible());
  // Hide all adds nothing; show all adds a column for every entry still without one.
  menu_.Items(1)->Click();
  EXPECT_EQ(grid_->Columns()->Count(), 3);
  EXPECT_FALSE(grid_->Columns()->Items(0)->Visible());
  menu_.Items(0)->Click();
  // A B and F_DATE have their columns already, so F_NO, NO and NOTE bring the count from 3 to 6.
  EXPECT_EQ(grid_->Columns()->Count(), 6);
}

TEST_F(ViewFieldsMenu, RefusedFieldsDisableTheHeadAndClicksDuringABuildAreIgnored) {
  DB::CViewFieldsMenuManager manager(grid_);
  struct Refuse : System::TObject {
    void Filter(System::TObject*, TField*, bool& accept) { accept = false; }
  } refuse;
  manager.setOnFilterViewField(DB::FPtr_FilterViewField(&refuse, &Refuse::Filter));
  manager.setMenuItem(&menu_);
  // With every field refused just the three head items remain, and show all and hide all have
  // nothing to act on.
  ASSERT_EQ(menu_.Count(), 3);
  EXPECT_FALSE(menu_.Items(0)->Enabled());
  EXPECT_FALSE(menu_.Items(1)->Enabled());

  manager.setOnFilterViewField({});
  manager.UpdateMenus();
  ASSERT_EQ(menu_.Count(), 8);
  // Item 3 would hide A B and item 1 every field, so a click that got through would show in the
  // loop below.
  manager.Building = true;
  menu_.Items(3)->Click();
  menu_.Items(1)->Click();
  manager.Building = false;
  for (int i = 0; i < ds_.FieldCount(); ++i) EXPECT_TRUE(ds_.Fields(i)->Visible());

  // Without a dataset the menu is left as it is.
  source_.SetDataSet(nullptr);
  manager.UpdateMenus();
  EXPECT_EQ(menu_.Count(), 8);
}

}  // namespace
