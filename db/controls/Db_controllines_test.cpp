// The data-aware control lines on a client dataset: caption labels and their colon, widths
// taken from the field, the check box line's values, cell widths, names, placement, values
// read and written through the field, and unknown field names.
#include "db/controls/Db_controllines.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/data/Data_client.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"

namespace {

using namespace Data::Db;
using DB::CCheckBoxFieldLine;
using DB::CDBEditLine;
using DB::CEditFieldLine;
using System::UnicodeString;
using System::Variant;
using Vcl::Controls::TControl;

// One record: S string(10), L string(50), I integer, W integer shown 35 wide, F integer flag.
class DBControlLines : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(800);
    form_.SetClientHeight(400);
    form_.Font()->SetName(u"DejaVu Sans");
    form_.Font()->SetHeight(-12);
    ds_.FieldDefs().Add(u"S", ftString, 10);
    ds_.FieldDefs().Add(u"L", ftString, 50);
    ds_.FieldDefs().Add(u"I", ftInteger);
    ds_.FieldDefs().Add(u"W", ftInteger);
    ds_.FieldDefs().Add(u"F", ftInteger);
    ds_.CreateDataSet();
    ds_.FieldByName(u"W")->SetDisplayWidth(35);
    ds_.Append();
    ds_.FieldByName(u"S")->SetAsString(u"abc");
    ds_.FieldByName(u"I")->SetAsInteger(5);
    ds_.FieldByName(u"F")->SetAsInteger(1);
    ds_.Post();
    src_.SetDataSet(&ds_);
    mgr_ = std::make_unique<DB::CControlLineManager>(&form_);
  }
  void TearDown() override {
    mgr_.reset();
    form_.Hide();
  }
  template <class T>
  T* Line(int i) {
    return dynamic_cast<T*>(mgr_->getLines()[i]);
  }
  // Texts are measured on the form canvas, its font as it is.
  int CanvasW(const UnicodeString& text) { return form_.Canvas()->TextWidth(text); }
  int WidthOfW() { return CanvasW(u"W"); }

  Vcl::Forms::TForm form_{nullptr};
  TClientDataSet ds_{nullptr};
  TDataSource src_{nullptr};
  std::unique_ptr<DB::CControlLineManager> mgr_;
};

TEST_F(DBControlLines, CaptionLabelsEndInOneColonAndAnEmptyCaptionHasNone) {
  struct Case {
    const char16_t* caption;
    const char16_t* shown;  // null: no label
  } cases[] = {{u"Name:", u"Name:"}, {u"Name", u"Name:"}, {u"<b>Bold</b>", u"<b>Bold</b>:"}, {u"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.caption).ToUtf8());
    mgr_->Clear();
    mgr_->AddDBEdit(c.caption, u"S", &src_);
    mgr_->AddDBEdit(c.caption, u"S", &src_, u"mm");
    TCTL_Label* labels[] = {Line<CEditFieldLine>(0)->getCaptionLabel(), Line<CDBEditLine>(1)->getCaptionLabel()};
    for (int i = 0; i < 2; ++i) {
      BTL::CControlLineManager::AContolLine* line = mgr_->getLines()[i];
      if (!c.shown) {
        EXPECT_EQ(labels[i], nullptr);
        EXPECT_EQ(line->GetWidth(0), 0);
        EXPECT_EQ(line->GetCaption(), u"");
        continue;
      }
      ASSERT_NE(labels[i], nullptr);
      EXPECT_EQ(labels[i]->Caption(), c.shown);
      EXPECT_TRUE(labels[i]->GetTextHasAttributes());
      EXPECT_EQ(labels[i]->Parent(), &form_);
      EXPECT_EQ(line->GetWidth(0), labels[i]->Width());
    }
  }
}

// Edits without a requested width are sized from the field; the two edits weigh the display
// width and the integer type in a different order.
TEST_F(DBControlLines, EditWidthsFollowTheField) {
  struct Case {
    const char16_t* field;
    int plain, data;  // 0: ten "W"
  } cases[] = {{u"S", 0, 0}, {u"I", 40, 40}, {u"L", 50, 50}, {u"W", 40, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.field).ToUtf8());
    mgr_->Clear();
    Vcl::Dbctrls::TDBEdit* plain = mgr_->AddDBEdit(u"A", c.field, &src_);
    CTL_DBEdit* data = mgr_->AddDBEdit(u"B", c.field, &src_, u"mm");
    EXPECT_EQ(plain->Width(), c.plain ? c.plain : 10 * WidthOfW());
    EXPECT_EQ(data->Width(), c.data ? c.data : 10 * WidthOfW());
    EXPECT_EQ(mgr_->getLines()[0]->GetWidth(1), plain->Width());
    EXPECT_EQ(mgr_->getLines()[1]->GetWidth(1), data->Width());
    EXPECT_EQ(mgr_->getLines()[0]->GetWidth(2), 0);
    EXPECT_EQ(mgr_->getLines()[1]->GetWidth(2), Line<CDBEditLine>(1)->getSecondLabel()->Width());
  }
  // The controls are bound to the field and parented to the form.
  auto* plain = Line<CEditFieldLine>(0)->getEdit();
  EXPECT_EQ(plain->DataSource(), &src_);
  EXPECT_EQ(plain->DataField(), u"W");
  EXPECT_EQ(plain->Owner(), &form_);
  EXPECT_EQ(plain->Parent(), &form_);
  EXPECT_EQ(Line<CDBEditLine>(1)->getEdit()->Field(), ds_.FieldByName(u"W"));
}

TEST_F(DBControlLines, WithoutAFormNoEditOrBoxIsSizedByText) {
  Vcl::Extctrls::TPanel panel(nullptr);
  DB::CControlLineManager mgr(&panel);
  const int plainW = Vcl::Dbctrls::TDBEdit(nullptr).Width();
  EXPECT_EQ(mgr.AddDBEdit(u"A", u"S", &src_)->Width(), plainW);
  EXPECT_GT(mgr.AddDBEdit(u"B", u"S", &src_, u"mm")->Width(), 0);
  EXPECT_EQ(mgr.AddDBEdit(u"C", u"I", &src_)->Width(), 40);
  EXPECT_EQ(mgr.AddDBCheckBox(u"A long caption", u"F", &src_)->Width(), Vcl::Dbctrls::TDBCheckBox(nullptr).Width());
}

TEST_F(DBControlLines, CheckBoxLineValues) {
  Vcl::Dbctrls::TDBCheckBox* box = mgr_->AddDBCheckBox(u"Flag", u"F", &src_);
  EXPECT_EQ(box->Caption(), u"Flag");
  EXPECT_EQ(box->ValueChecked(), u"1");
  EXPECT_EQ(box->ValueUnchecked(), u"0");
  EXPECT_EQ(box->Width(), CanvasW(u"Flag") + 20);
  EXPECT_EQ(box->State(), Vcl::Stdctrls::cbChecked);  // the field's 1
  EXPECT_EQ(mgr_->getLines()[0]->GetWidth(0), 0);
  EXPECT_EQ(mgr_->getLines()[0]->GetWidth(1), 0);

  struct Case {
    bool grayed;
    Variant value;
    Vcl::Stdctrls::TCheckBoxState state;
    int read;
  } cases[] = {
      {true, Variant(0), Vcl::Stdctrls::cbUnchecked, 0}, {true, Variant(1), Vcl::Stdctrls::cbChecked, 1},
      {true, Variant(2), Vcl::Stdctrls::cbGrayed, 2},    {true, Variant(-1), Vcl::Stdctrls::cbGrayed, 2},
      {true, Variant::Null(), Vcl::Stdctrls::cbGrayed, 2}, {false, Variant(0), Vcl::Stdctrls::cbUnchecked, 0},
      {false, Variant(2), Vcl::Stdctrls::cbChecked, 1},  {false, Variant(true), Vcl::Stdctrls::cbChecked, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(System::VarToStr(c.value).ToUtf8() + (c.grayed ? " grayed" : ""));
    box->SetAllowGrayed(c.grayed);
    mgr_->SetValue(0, Variant(c.read == 0 ? 1 : 0));
    mgr_->SetValue(0, c.value);
    EXPECT_EQ(box->State(), c.state);
    EXPECT_EQ(int(mgr_->GetValue(0)), c.read);
    EXPECT_EQ(mgr_->GetText(0), UnicodeString(c.read));
  }
}

TEST_F(DBControlLines, CellWidthsEndAtTheLastControlOfTheLine) {
  mgr_->AddDBEdit(u"Caption", u"S", &src_, u"");
  mgr_->AddDBEdit(u"Caption", u"S", &src_, u"mm");
  mgr_->AddDBCheckBox(u"Flag", u"F", &src_);
  mgr_->CalcLayout(1, 10);
  auto* noSecond = Line<CDBEditLine>(0);
  EXPECT_EQ(noSecond->getSecondLabel(), nullptr);
  EXPECT_EQ(noSecond->GetWidth(2), 0);
  EXPECT_EQ(noSecond->GetCellWidth(), noSecond->getEdit()->Left() + noSecond->getEdit()->Width() + 4);
  auto* second = Line<CDBEditLine>(1);
  TCTL_Label* unit = second->getSecondLabel();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->Caption(), u"mm");
  EXPECT_GT(unit->Left(), second->getEdit()->Left() + second->getEdit()->Width());
  EXPECT_EQ(second->GetCellWidth(), unit->Left() + unit->Width() + 4);
  auto* check = Line<CCheckBoxFieldLine>(2);
  EXPECT_EQ(check->GetCellWidth(), check->getCheckBox()->Left() + check->getCheckBox()->Width() + 4);
}

TEST_F(DBControlLines, LinesAreNamedPerLineNumberAndCounter) {
  // A field text equal to the name it gets is no text copied by naming: it stays.
  ds_.Edit();
  ds_.FieldByName(u"S")->SetAsString(u"comp_7_2");
  ds_.FieldByName(u"L")->SetAsString(u"comp_7_5");
  ds_.Post();
  mgr_->AddDBEdit(u"A", u"S", &src_);
  mgr_->MakeExtraCheckBox(false);
  mgr_->AddDBCheckBox(u"B", u"F", &src_);
  mgr_->AddDBEdit(u"C", u"L", &src_, u"mm");
  mgr_->AddDBEdit(u"", u"I", &src_, u"");
  mgr_->CalcLayout(7, 0);
  auto* a = Line<CEditFieldLine>(0);
  EXPECT_EQ(a->getExtraCheckBox()->Name(), u"comp_7_1");
  EXPECT_EQ(a->getEdit()->Name(), u"comp_7_2");
  EXPECT_EQ(a->getCaptionLabel()->Name(), u"comp_7_3");
  EXPECT_EQ(Line<CCheckBoxFieldLine>(1)->getCheckBox()->Name(), u"comp_7_4");
  auto* c = Line<CDBEditLine>(2);
  EXPECT_EQ(c->getEdit()->Name(), u"comp_7_5");
  EXPECT_EQ(c->getCaptionLabel()->Name(), u"comp_7_6");
  EXPECT_EQ(c->getSecondLabel()->Name(), u"comp_7_7");
  EXPECT_EQ(Line<CDBEditLine>(3)->getEdit()->Name(), u"comp_7_8");
  // Texts and captions are what they were.
  EXPECT_EQ(a->getEdit()->Text(), u"comp_7_2");
  EXPECT_EQ(a->getCaptionLabel()->Caption(), u"A:");
  EXPECT_EQ(Line<CCheckBoxFieldLine>(1)->getCheckBox()->Caption(), u"B");
  EXPECT_EQ(c->getEdit()->Text(), u"comp_7_5");
  EXPECT_EQ(c->getCaptionLabel()->Caption(), u"C:");
  EXPECT_EQ(c->getSecondLabel()->Caption(), u"mm");
  EXPECT_EQ(Line<CDBEditLine>(3)->getEdit()->Text(), u"5");
  EXPECT_FALSE(ds_.Modified());
}

TEST_F(DBControlLines, LayoutPlacesLabelsAroundTheControl) {
  mgr_->AddDBEdit(u"Plain", u"S", &src_);
  mgr_->AddDBEdit(u"A wide caption", u"I", &src_, u"mm");
  mgr_->AddDBCheckBox(u"Flag", u"F", &src_);
  for (int extraX : {0, -1}) {
    SCOPED_TRACE(extraX);
    BTL::CLineLayout layout;
    layout.ExtraX = extraX;
    mgr_->SetLayout(layout, 1, 10);
    auto* plain = Line<CEditFieldLine>(0);
    auto* data = Line<CDBEditLine>(1);
    auto* check = Line<CCheckBoxFieldLine>(2);
    const int controlX = 4 + data->getCaptionLabel()->Width() + 4;
    EXPECT_EQ(plain->getCaptionLabel()->Left(), 4);
    EXPECT_EQ(plain->getCaptionLabel()->Top(), 12);
    EXPECT_EQ(plain->getEdit()->Left(), controlX);
    EXPECT_EQ(plain->getEdit()->Top(), 10);
    const int top1 = 10 + plain->getEdit()->Height() + 4;
    EXPECT_EQ(data->getEdit()->Top(), top1);
    EXPECT_EQ(data->getCaptionLabel()->Top(), top1 + 2);
    EXPECT_EQ(data->getSecondLabel()->Top(), top1 + 2);
    EXPECT_EQ(data->getEdit()->Left(), controlX);
    // The extra column lies behind the widest control (ten "W" of the first line).
    const int behind = extraX == 0 ? controlX + plain->getEdit()->Width() + 4
                                   : controlX + data->getEdit()->Width() + 4;
    EXPECT_EQ(data->getSecondLabel()->Left(), behind);
    EXPECT_EQ(check->getCheckBox()->Left(), controlX);
    for (TControl* c : {static_cast<TControl*>(data->getEdit()), static_cast<TControl*>(data->getCaptionLabel()),
                        static_cast<TControl*>(data->getSecondLabel()), static_cast<TControl*>(plain->getEdit())})
      EXPECT_TRUE(c->Visible());
  }
}

TEST_F(DBControlLines, DataEditLineCaptionHintVisibilityAndReadOnly) {
  mgr_->AddDBEdit(u"Length", u"I", &src_, u"mm");
  mgr_->AddDBEdit(u"", u"I", &src_, u"");
  auto* line = Line<CDBEditLine>(0);
  EXPECT_FALSE(line->getEdit()->Visible());
  mgr_->SetCaption(0, u"Width:");
  EXPECT_EQ(mgr_->GetCaption(0), u"Width:");
  mgr_->SetCaption(1, u"ignored");
  EXPECT_EQ(mgr_->GetCaption(1), u"");
  mgr_->SetHint(0, u"in millimetres");
  EXPECT_EQ(line->getEdit()->Hint(), u"in millimetres");
  EXPECT_TRUE(line->getEdit()->ShowHint());
  EXPECT_EQ(line->getCaptionLabel()->Hint(), u"in millimetres");
  EXPECT_TRUE(line->getCaptionLabel()->ShowHint());
  mgr_->SetHint(0, u"");
  EXPECT_FALSE(line->getEdit()->ShowHint());
  mgr_->getLines().SetVisible(true);
  EXPECT_TRUE(line->getSecondLabel()->Visible());
  EXPECT_TRUE(line->getCaptionLabel()->Visible());
  mgr_->getLines().SetVisible(false);
  EXPECT_FALSE(line->getSecondLabel()->Visible());
  EXPECT_FALSE(line->getEdit()->Visible());
  mgr_->getLines().SetReadOnly(true);
  EXPECT_FALSE(line->getEdit()->Enabled());
}

TEST_F(DBControlLines, DataEditLinesTabInLineOrder) {
  mgr_->AddDBEdit(u"A", u"S", &src_, u"mm");
  mgr_->MakeExtraCheckBox(false);
  mgr_->AddDBEdit(u"B", u"I", &src_, u"");
  mgr_->CalcLayout(1, 0);
  auto* a = Line<CDBEditLine>(0);
  auto* b = Line<CDBEditLine>(1);
  EXPECT_LT(a->getExtraCheckBox()->TabOrder(), a->getEdit()->TabOrder());
  EXPECT_LT(a->getEdit()->TabOrder(), b->getEdit()->TabOrder());
}

TEST_F(DBControlLines, ValuesGoThroughTheField) {
  mgr_->AddDBEdit(u"S", u"S", &src_);
  mgr_->AddDBEdit(u"I", u"I", &src_, u"mm");
  EXPECT_EQ(mgr_->GetValue(0).ToUnicodeString(), u"abc");
  const Variant i = mgr_->GetValue(1);
  EXPECT_EQ(System::VarType(i) & System::varTypeMask, System::varInteger);
  EXPECT_EQ(int(i), 5);
  ds_.Edit();
  mgr_->SetValue(0, Variant(42));
  mgr_->SetValue(1, Variant(7));
  ds_.Post();
  EXPECT_EQ(ds_.FieldByName(u"S")->AsString(), u"42");
  EXPECT_EQ(ds_.FieldByName(u"I")->AsInteger(), 7);
  EXPECT_EQ(mgr_->GetText(1), u"7");
  ds_.Edit();
  mgr_->SetText(0, u"xyz");
  mgr_->SetValue(1, Variant::Null());
  ds_.Post();
  EXPECT_EQ(ds_.FieldByName(u"S")->AsString(), u"xyz");
  EXPECT_TRUE(ds_.FieldByName(u"I")->IsNull());
  EXPECT_EQ(Line<CEditFieldLine>(0)->getEdit()->Text(), u"xyz");
}

TEST_F(DBControlLines, AnUnknownFieldRaisesAndLeavesNothingBehind) {
  const int components = form_.ComponentCount();
  const int controls = form_.ControlCount();
  EXPECT_THROW(mgr_->AddDBEdit(u"A", u"NOPE", &src_), EDatabaseError);
  EXPECT_THROW(mgr_->AddDBEdit(u"A", u"NOPE", &src_, u"mm"), EDatabaseError);
  EXPECT_THROW(mgr_->AddDBCheckBox(u"A", u"NOPE", &src_), EDatabaseError);
  TDataSource empty(nullptr);
  EXPECT_THROW(mgr_->AddDBEdit(u"A", u"S", &empty), EDatabaseError);
  EXPECT_TRUE(mgr_->getLines().empty());
  EXPECT_EQ(form_.ComponentCount(), components);
  EXPECT_EQ(form_.ControlCount(), controls);

  // In grid mode the failed line's cell is taken back: the next line gets the first cell.
  DB::CControlLineManager grid(&form_, 2, 2);
  Vcl::Extctrls::TGridPanel* panel = grid.getGridPanel();
  EXPECT_THROW(grid.AddDBEdit(u"A", u"NOPE", &src_, u"mm"), EDatabaseError);
  EXPECT_EQ(panel->ControlCount(), 0);
  grid.AddDBCheckBox(u"Flag", u"F", &src_);
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(grid.getLines()[0]->getControl()->Parent(), panel->Controls(0));
}

TEST_F(DBControlLines, ClearingFreesControlsAndLabels) {
  const int components = form_.ComponentCount();
  const int controls = form_.ControlCount();
  mgr_->AddDBEdit(u"A", u"S", &src_);
  mgr_->MakeExtraCheckBox(true);
  mgr_->AddDBCheckBox(u"B", u"F", &src_);
  mgr_->AddDBEdit(u"C", u"I", &src_, u"mm");
  EXPECT_EQ(form_.ControlCount(), controls + 7);
  mgr_->Clear();
  EXPECT_EQ(form_.ComponentCount(), components);
  EXPECT_EQ(form_.ControlCount(), controls);
}

}  // namespace
