// The table, label and grid documents in a temporary user data folder, files read back with
// Python's configparser: field labels, widths and flags, quoting, reordering, the sorting
// menu, the grid's columns, the labels of a form and names kept inside "Fields/".
#include "db/datasets/Db_propdocs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "db/access/Udac_table.h"
#include "db/controls/Ctl_sql_order.h"
#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "system/Btl_pathnames.h"
#include "testsupport/ConfigParser.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using System::UnicodeString;

const UnicodeString& UserData() {
  static QxTest::TempDir root;
  static const UnicodeString path = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), BTL::GetUserDataPath());
  return path;
}

std::string Value(const std::string& file, const std::string& section, const std::string& key) {
  auto ini = QxTest::ReadWithConfigParser(file, "utf-16");
  if (!ini) return "<unreadable>";
  auto s = ini->find(section);
  if (s == ini->end()) return "<no section>";
  auto k = s->second.find(key);
  return k == s->second.end() ? "<no key>" : k->second;
}

class PropDocs : public ::testing::Test {
 protected:
  PropDocs() {
    UserData();
    owner_.SetName(u"FRM_Cities");
    ds_ = new TClientDataSet(&owner_);
    ds_->SetName(u"Cities");
    // Persistent fields, kept while the dataset is closed.
    for (const char16_t* name : {u"ID", u"NAME", u"CITY"}) {
      TField* f = CreateFieldOfType(name == std::u16string_view(u"ID") ? ftInteger : ftString, ds_);
      f->SetFieldName(name);
      if (f->DataType() == ftString) f->SetSize(20);
      f->SetDataSet(ds_);
    }
    ds_->CreateDataSet();
  }
  TField* F(const char16_t* name) { return ds_->FieldByName(name); }
  std::string Order() {
    std::string out;
    for (int i = 0; i < ds_->FieldCount(); ++i) out += std::string(i ? "," : "") + ds_->Fields(i)->FieldName().ToUtf8();
    return out;
  }

  System::Classes::TComponent owner_{nullptr};
  TClientDataSet* ds_;
};

TEST_F(PropDocs, TableDocumentWritesLabelsWidthsAndFlagsAndReadsThemBack) {
  F(u"ID")->SetReadOnly(true);
  F(u"ID")->SetVisible(false);
  F(u"ID")->SetDisplayWidth(20);
  F(u"NAME")->SetDisplayLabel(u"Na\"me, of &city");
  F(u"CITY")->SetRequired(true);
  PROP::CTableDoc doc(ds_);
  ASSERT_EQ(doc.GetFileName(), UserData() + u"Fields/FRM_Cities_Cities.ini");
  doc.SetAndWrite(nullptr);
  const std::string file = doc.GetFileName().ToUtf8();
  EXPECT_EQ(Value(file, "FIELDS", "ID"), "[\"ID\",20,readonly,invisible]");
  EXPECT_EQ(Value(file, "FIELDS", "NAME"), "[\"Na\"\"me, of &city\",20]");
  EXPECT_EQ(Value(file, "FIELDS", "CITY"), "[\"CITY\",20,required]");
  EXPECT_TRUE(doc.Exists(UnicodeString()));

  // Read into a fresh dataset's document and applied to the closed dataset.
  ds_->Close();
  F(u"ID")->SetReadOnly(false);
  F(u"ID")->SetVisible(true);
  F(u"NAME")->SetDisplayLabel(u"x");
  PROP::CTableDoc back(ds_);
  back.ReadAndApply();
  EXPECT_TRUE(F(u"ID")->ReadOnly());
  EXPECT_FALSE(F(u"ID")->Visible());
  EXPECT_EQ(F(u"NAME")->DisplayLabel(), u"Na\"me, of city");  // the first "&" dropped
  EXPECT_TRUE(F(u"CITY")->Required());
  EXPECT_EQ(Order(), "ID,NAME,CITY");
}

TEST_F(PropDocs, SecondItemIsAWidthOnlyWhenItIsANumberOtherThanMinusOne) {
  struct Case {
    const char16_t* text;
    int width;
    bool visible;
  };
  const Case cases[] = {{u"\"L\",35", 35, true},
                        {u"\"L\",x", 0, true},
                        {u"\"L\",-1,invisible", 0, false},
                        {u"\"L\",invisible", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text).ToUtf8());
    PROP::CField field(u"NAME", c.text);
    EXPECT_EQ(field.label, u"L");
    EXPECT_EQ(field.displayWidth, c.width);
    EXPECT_EQ(field.IsVisible(), c.visible);
  }
  // Width 0 leaves the field's width; a menu item keeps the accelerator.
  F(u"NAME")->SetDisplayWidth(33);
  PROP::CField(u"NAME", u"\"&Name\",0").ApplyProperties(F(u"NAME"));
  EXPECT_EQ(F(u"NAME")->DisplayWidth(), 33);
  Vcl::Menus::TMenuItem item(nullptr);
  PROP::CField(u"NAME", u"\"&Name\",0").ApplyProperties(&item);
  EXPECT_EQ(item.Caption(), u"&Name");
}

TEST_F(PropDocs, OpenDataSetIsReorderedAfterTheLeadingID) {
  PROP::CTableDoc doc(ds_);
  for (const char16_t* name : {u"ID", u"CITY", u"NAME"}) doc.InsertNewObject(name)->SetProperties(u"\"L\",10");
  doc.ApplyProperties();
  EXPECT_EQ(Order(), "ID,CITY,NAME");
}

TEST_F(PropDocs, DocumentNamesStayInsideTheFieldsFolder) {
  TClientDataSet lone(nullptr);
  lone.SetName(u"Lone");
  EXPECT_EQ(PROP::GetTableDocName(&lone), u"Lone.ini");
  TClientDataSet nameless(nullptr);
  EXPECT_THROW(PROP::GetTableDocName(&nameless), System::Sysutils::Exception);

  UDAC::TDB_Table table(nullptr);
  table.SetTableName(u"../x:y\\z");
  PROP::CTableDoc doc(&table);
  EXPECT_EQ(doc.GetFileName(), UserData() + u"Fields/.._x_y_z.ini");
  doc.SetAndWrite(nullptr);
  EXPECT_TRUE(std::filesystem::exists((UserData() + u"Fields/.._x_y_z.ini").ToUtf8()));
  EXPECT_FALSE(std::filesystem::exists((UserData() + u"x_y_z.ini").ToUtf8()));
}

TEST_F(PropDocs, SortingMenuInNameOrderWithoutHiddenFieldsAndTheFieldMenu) {
  TDataSource source(nullptr);
  source.SetDataSet(ds_);
  Vcl::Menus::TMenuItem menu(nullptr);
  TCTL_SQL_Order order(nullptr);
  order.setDataSource(&source);
  order.setMenuItem(&menu);
  PROP::CTableDoc doc(&order, true);
  doc.InsertNewObject(u"NAME")->SetProperties(u"\"&Name\",10");
  doc.InsertNewObject(u"ID")->SetProperties(u"\"Key\",10,invisible");
  doc.InsertNewObject(u"CITY")->SetProperties(u"\"City\",10");
  doc.InsertNewObject(u"GONE")->SetProperties(u"\"Gone\",10");
  doc.ApplyProperties();
  ASSERT_NE(order.getDataLabels(), nullptr);
  EXPECT_EQ(order.getDataLabels()->CommaText(), u"City,Name");

  Vcl::Menus::TMenuItem fields(nullptr);
  auto* stale = new Vcl::Menus::TMenuItem(&fields);
  fields.Add(stale);
  doc.InserMenuItemsIn(&fields);
  ASSERT_EQ(fields.Count(), 4);
  EXPECT_EQ(fields.Items(0)->Caption(), u"&City");
  EXPECT_EQ(fields.Items(2)->Caption(), u"&Key");
  EXPECT_FALSE(fields.Items(2)->Visible());
  EXPECT_EQ(fields.Items(3)->Caption(), u"&Name");
}

TEST_F(PropDocs, GridDocumentReplacesTheColumns) {
  TDataSource source(nullptr);
  source.SetDataSet(ds_);
  Vcl::Dbgrids::TDBGrid grid(&owner_);
  grid.SetName(u"GRD_Cities");
  grid.SetDataSource(&source);
  grid.Columns()->Add()->SetFieldName(u"ID");
  Vcl::Dbgrids::TColumn* name = grid.Columns()->Add();
  name->SetFieldName(u"NAME");
  name->Title()->SetCaption(u"Name, city");
  name->SetWidth(77);
  name->SetVisible(false);
  PROP::CDBGridDoc doc(&grid);
  doc.SetAndWrite(nullptr);
  EXPECT_EQ(Value(doc.GetFileName().ToUtf8(), "COLUMNS", "NAME"), "[\"Name, city\",77,invisible]");

  PROP::CDBGridDoc other(&grid);
  other.InsertNewObject(u"CITY")->SetProperties(u"\"Town\",50");
  other.InsertNewObject(u"NAME")->SetProperties(u"\"N\",40");
  other.ApplyProperties();
  ASSERT_EQ(grid.Columns()->Count(), 2);
  EXPECT_EQ(grid.Columns()->Items(0)->FieldName(), u"CITY");
  EXPECT_EQ(grid.Columns()->Items(0)->Title()->Caption(), u"Town");
  EXPECT_EQ(grid.Columns()->Items(1)->Width(), 40);

  PROP::CDBGridDoc saved(&grid);
  saved.ReadAndApply();
  ASSERT_EQ(grid.Columns()->Count(), 2);
  EXPECT_EQ(grid.Columns()->Items(0)->FieldName(), u"ID");
  EXPECT_FALSE(grid.Columns()->Items(1)->Visible());
}

TEST_F(PropDocs, LabelDocumentKeysLabelsByTheirControlsField) {
  Vcl::Forms::TForm form(nullptr);
  form.SetName(u"FRM_Edit");
  TDataSource source(&form);
  source.SetDataSet(ds_);
  auto* edit = new Vcl::Dbctrls::TDBEdit(&form);
  edit->SetDataSource(&source);
  edit->SetDataField(u"NAME");
  auto* label = new Vcl::Stdctrls::TLabel(&form);
  label->SetCaption(u"Town, \"main\" name");
  label->SetFocusControl(edit);
  auto* second = new Vcl::Stdctrls::TLabel(&form);
  second->SetFocusControl(edit);
  auto* loose = new Vcl::Stdctrls::TLabel(&form);
  loose->SetCaption(u"loose");

  PROP::CDBLabelDoc doc(&form, ds_);
  EXPECT_EQ(doc.GetFileName(), UserData() + u"Fields/FRM_Cities_Cities.ini");
  doc.SetAndWrite(nullptr);
  EXPECT_EQ(Value(doc.GetFileName().ToUtf8(), "LABELS", "NAME"), "[\"Town, \"\"main\"\" name\"]");

  label->SetCaption(u"x");
  doc.ReadAndApply();
  EXPECT_EQ(label->Caption(), u"Town, \"main\" name");
  EXPECT_EQ(second->Caption(), u"Town, \"main\" name");
  EXPECT_EQ(loose->Caption(), u"loose");
}

}  // namespace
