// Tracing controls to their data on a form with a data edit, a data-bound dx lookup box, a
// dx lookup editor bound to a lookup field's keys, a non-windowed control with the same
// published bindings and a detail list grid whose dataset is reached only through its list.
#include "db/datasets/Db_controldata.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/controls/Ctl_dblist.h"
#include "db/controls/Ctl_dblistgrid.h"
#include "platform/data/Data_client.h"
#include "platform/dx/Dx_dbeditors.h"
#include "platform/vcl/Vcl_dbctrls.h"
#include "platform/vcl/Vcl_forms.h"
#include "system/Btl_pathnames.h"
#include "testsupport/TestTemp.h"

namespace {

using namespace Data::Db;
using Cxdblookupcombobox::TcxDBLookupComboBox;
using System::UnicodeString;
using Vcl::Dbctrls::TDBEdit;

// A graphic (non-windowed) control publishing the data bindings.
class TBoundGraphic : public Vcl::Controls::TGraphicControl {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TBoundGraphic, Vcl::Controls::TGraphicControl, "TBoundGraphic")
 public:
  explicit TBoundGraphic(System::Classes::TComponent* owner) : TGraphicControl(owner) {}
  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* s) { source_ = s; }
  UnicodeString DataField() const { return field_; }
  void SetDataField(const UnicodeString& f) { field_ = f; }

 private:
  TDataSource* source_ = nullptr;
  UnicodeString field_;
};

}  // namespace

void TBoundGraphic::Publish(System::Typinfo::TPublisher<TBoundGraphic>& p) {
  p.Prop(u"DataField", &TBoundGraphic::DataField, &TBoundGraphic::SetDataField);
  p.Prop(u"DataSource", &TBoundGraphic::DataSource, &TBoundGraphic::SetDataSource);
}

namespace {

TField* AddField(TDataSet* ds, const char16_t* name, TFieldType type, TFieldKind kind = fkData) {
  TField* f = CreateFieldOfType(type, ds);
  f->SetFieldName(name);
  f->SetFieldKind(kind);
  f->SetDataSet(ds);
  return f;
}

// The list grid saves its layout in the user data folder: a temporary one.
void UseTemporaryUserData() {
  static QxTest::TempDir root;
  static const UnicodeString path = (setenv("PLATFORM_ROOT", root.path().c_str(), 1), BTL::GetUserDataPath());
  (void)path;
}

class ControlData : public ::testing::Test {
 protected:
  ControlData() {
    UseTemporaryUserData();
    form_->SetName(u"FRM_Orders");
    cities_.SetName(u"Cities");
    cities_.FieldDefs().Add(u"ID", ftInteger);
    cities_.FieldDefs().Add(u"NAME", ftString, 20);
    cities_.CreateDataSet();

    orders_ = new TClientDataSet(form_.get());
    orders_->SetName(u"Orders");
    AddField(orders_, u"ID", ftInteger);
    AddField(orders_, u"NAME", ftString)->SetSize(20);
    AddField(orders_, u"CITY_ID", ftInteger);
    city_ = AddField(orders_, u"CITY", ftString, fkLookup);
    city_->SetKeyFields(u"CITY_ID");
    city_->SetLookupDataSet(&cities_);
    city_->SetLookupKeyFields(u"ID");
    city_->SetLookupResultField(u"NAME");
    orders_->CreateDataSet();

    other_.SetName(u"Other");
    other_.FieldDefs().Add(u"NAME", ftString, 20);
    other_.CreateDataSet();
    otherSource_.SetDataSet(&other_);

    source1_ = new TDataSource(form_.get());
    source1_->SetName(u"DS_Orders1");
    source1_->SetDataSet(orders_);
    source2_ = new TDataSource(form_.get());
    source2_->SetName(u"DS_Orders2");
    source2_->SetDataSet(orders_);

    // Bound to the other dataset's NAME first, so that a search must check the dataset.
    otherEdit_ = new TDBEdit(form_.get());
    otherEdit_->SetName(u"EDT_OtherName");
    otherEdit_->SetDataSource(&otherSource_);
    otherEdit_->SetDataField(u"NAME");

    edit_ = new TDBEdit(form_.get());
    edit_->SetName(u"EDT_Name");
    edit_->SetDataSource(source2_);
    edit_->SetDataField(u"NAME");

    boundBox_ = new TcxDBLookupComboBox(form_.get());
    boundBox_->SetName(u"CBX_CityId");
    boundBox_->DataBinding()->SetDataSource(source1_);
    boundBox_->DataBinding()->SetDataField(u"ID");

    lookupBox_ = new TcxDBLookupComboBox(form_.get());
    lookupBox_->SetName(u"CBX_City");
    lookupBox_->DataBinding()->SetDataSource(source1_);
    lookupBox_->DataBinding()->SetDataField(u"CITY_ID");
    lookupBox_->Properties()->SetKeyFieldNames(u"ID");

    graphic_ = new TBoundGraphic(form_.get());
    graphic_->SetName(u"GRA_Name");
    graphic_->SetDataSource(source1_);
    graphic_->SetDataField(u"NAME");
  }

  std::unique_ptr<Vcl::Forms::TForm> form_ = std::make_unique<Vcl::Forms::TForm>(nullptr);
  TClientDataSet cities_{nullptr};
  TClientDataSet other_{nullptr};
  TDataSource otherSource_{nullptr};
  TClientDataSet* orders_;
  TField* city_;
  TDataSource *source1_, *source2_;
  TDBEdit *edit_, *otherEdit_;
  TcxDBLookupComboBox *boundBox_, *lookupBox_;
  TBoundGraphic* graphic_;
};

TEST_F(ControlData, ControlsGiveTheirSourceFieldNameAndField) {
  struct Case {
    Vcl::Controls::TControl* control;
    TDataSource* source;
    const char16_t* fieldName;
    TField* field;
  };
  const Case cases[] = {
      {edit_, source2_, u"NAME", orders_->FieldByName(u"NAME")},
      {boundBox_, source1_, u"ID", orders_->FieldByName(u"ID")},
      {lookupBox_, source1_, u"CITY_ID", orders_->FieldByName(u"CITY_ID")},
      {graphic_, nullptr, u"", nullptr},  // not windowed
      {nullptr, nullptr, u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control ? c.control->Name().ToUtf8() : "null");
    EXPECT_EQ(DB::GetDataSourceOfControl(c.control), c.source);
    EXPECT_EQ(DB::GetDataFieldOfControl(c.control), UnicodeString(c.fieldName));
    EXPECT_EQ(DB::GetFieldOfControl(c.control), c.field);
  }
}

TEST_F(ControlData, AFieldNameTheDatasetLacksGivesNoField) {
  edit_->SetDataField(u"MISSING");
  EXPECT_EQ(DB::GetDataFieldOfControl(edit_), u"MISSING");
  EXPECT_EQ(DB::GetFieldOfControl(edit_), nullptr);
  edit_->SetDataSource(nullptr);
  EXPECT_EQ(DB::GetFieldOfControl(edit_), nullptr);
}

TEST_F(ControlData, FieldControlOfChecksTheDatasetAndFindsLookupEditorsByTheirKeys) {
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), orders_->FieldByName(u"NAME")), edit_);
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), other_.FieldByName(u"NAME")), otherEdit_);
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), orders_->FieldByName(u"ID")), boundBox_);
  // The lookup field has no control of its own: the editor bound to its key fields.
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), city_), lookupBox_);
  // The key field names must match exactly.
  lookupBox_->Properties()->SetKeyFieldNames(u"id");
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), city_), nullptr);
  // A field of another dataset is not found through a control of the same field name.
  EXPECT_EQ(DB::GetFieldControlOf(form_.get(), cities_.FieldByName(u"NAME")), nullptr);
}

TEST_F(ControlData, DataSetsByNameListOwnDataSetsOnceAndReachListGridDataSets) {
  TClientDataSet lines(nullptr);
  lines.SetName(u"Lines");
  TDataSource linesSource(nullptr);
  linesSource.SetDataSet(&lines);
  auto* list = new TCTL_DBList(nullptr);
  std::unique_ptr<TCTL_DBList> listOwner(list);
  list->setDataSource(&linesSource);
  auto* grid = new TCTL_DBListGrid(form_.get());
  grid->setList(list);

  EXPECT_EQ(PROP::FindDataSet(form_.get(), u"Orders"), orders_);
  EXPECT_EQ(PROP::FindDataSet(form_.get(), u"orders"), nullptr);
  EXPECT_EQ(PROP::FindDataSet(form_.get(), u"Lines"), &lines);
  EXPECT_EQ(PROP::FindDataSet(form_.get(), u"Cities"), nullptr);  // only a lookup dataset

  System::Classes::TStringList names;
  names.Add(u"kept");
  PROP::GetDataSetNames(form_.get(), &names);
  // Orders once (its two data sources belong to the form), Other through nothing of the form,
  // Lines through the grid's list.
  EXPECT_EQ(names.CommaText(), u"kept,Orders,Lines");
  EXPECT_EQ(names.Objects(1), orders_);
  EXPECT_EQ(names.Objects(2), &lines);
}

}  // namespace
