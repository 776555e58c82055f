/*
 * Checks the line manager by building small forms and reading back the real controls. The fixture
 * supplies a form with a fixed font and a manager in free mode; the grid tests create their own
 * manager on the same form. Most tests add lines, call CalcLayout or SetLayout, and compare
 * positions, names or values with numbers worked out from separately measured text. Where user
 * input matters the form is shown and UiDriver sends keys, clicks and selections. The manager has
 * to be destroyed before the form or panel it builds on.
 */
#include "ui/controls/Btl_controllinemanager.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/vcl/Vcl_application.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_uidriver.h"
#include "testsupport/TestTemp.h"
#include "ui/controls/Btl_controllinebase.h"
#include "ui/controls/Btl_controllines.h"

namespace {

namespace SU = System::Sysutils;
using BTL::CControlLineManager;
using BTL::CLineLayout;
using System::UnicodeString;
using System::Variant;
using Vcl::UiDriver;
using Vcl::Controls::TControl;
using Vcl::Controls::TWinControl;

// Turns a string into UTF-8 so that a failed comparison prints readable text.
std::string S(const UnicodeString& s) { return s.ToUtf8(); }

// Width of a text in a control's font, measured apart from the code under test.
int TextW(const TControl* c, const UnicodeString& text) {
  // A canvas of its own, given the control's font, leaves the form's canvas untouched, on which
  // some lines are measured.
  Vcl::Graphics::TCanvas canvas;
  canvas.SetFont(c->Font());
  return canvas.TextWidth(text);
}

// Width SetEditMaxLength gives for n characters in the edit's font (no overhang).
int DigitsW(const TControl* edit, int n) { return std::max(25, std::min(n, 100) * TextW(edit, u"0") + 8); }

// A form (pinned font) with a manager on it; the manager goes before the form.
class ControlLines : public ::testing::Test {
 protected:
  // The font is pinned because nearly all expected positions derive from text widths. A negative
  // font height sets the character height without the internal leading.
  void SetUp() override {
    form_.SetBorderStyle(Vcl::Forms::bsNone);
    form_.SetClientWidth(640);
    form_.SetClientHeight(400);
    form_.Font()->SetName(u"Tahoma");
    form_.Font()->SetHeight(-12);
    mgr_ = std::make_unique<CControlLineManager>(&form_);
  }
  void TearDown() override {
    // The lines free their controls here, while the form that carries them still exists as a
    // fixture member.
    mgr_.reset();
    form_.Hide();
  }
  void Show() {
    form_.Show();
    Application->ProcessMessages();
  }
  template <class T>
  T* Line(int i) {
    // The result is null when the line is of another kind, so a test that names the wrong type
    // fails at its first use. The index is not checked.
    return dynamic_cast<T*>(mgr_->getLines()[i]);
  }
  Vcl::Forms::TForm form_{nullptr};
  std::unique_ptr<CControlLineManager> mgr_;
};

TEST_F(ControlLines, EmptyManagerAnswersWithoutLines) {
  // With no line to place, the result is the given top plus one YGap: 10 + 4 = 14.
  EXPECT_EQ(mgr_->CalcLayout(1, 10), 14);
  EXPECT_EQ(mgr_->getLines().GetRadioValue(), -1);
  BTL::CVariants values;
  // The entry put in beforehand shows that GetValues empties the list and does not append to it.
  values.push_back(Variant(3));
  mgr_->getLines().GetValues(values);
  EXPECT_TRUE(values.empty());
  // 9 is outside the enumeration; the fixed underlying type int makes the conversion well defined.
  // The call must add nothing.
  EXPECT_EQ(mgr_->Add(u"x", BTL::EContolLineType(9), kEVT_String, 0, u"", 0), nullptr);
  EXPECT_TRUE(mgr_->getLines().empty());
  EXPECT_THROW(CControlLineManager(static_cast<System::Classes::TComponent*>(nullptr)), SU::EInvalidOperation);
}

// The control column starts behind the widest caption label (colon included) + LabelGap, or
// at MinControlX; the extra column behind the widest control. Preset values stay.
TEST_F(ControlLines, FreeModeColumnsFollowTheWidestLabelAndControl) {
  // A 0 means computed. Each later row sets just one field, so a failure points to a single rule.
  struct Case {
    int minControlX, controlX, extraX;
    const char* what;
  } cases[] = {{0, 0, 0, "computed"}, {300, 0, 0, "MinControlX"}, {0, 150, 0, "preset ControlX"}, {0, 0, 500, "preset ExtraX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the manager lets one fixture serve all cases, and the new lines start out unnamed.
    mgr_->Clear();
    mgr_->AddEdit(u"Name", kEVT_Int, 0, u"", 0, 0, u"mm", 0);
    mgr_->AddEdit(u"A much longer caption:", kEVT_String, 0, u"", 0, 0, u"", 0);
    // Wider than the edit captions on purpose: a label line must not push the control column to
    // the right.
    mgr_->AddLabel(u"A label that is wider than every caption of the edits");
    mgr_->AddRadio(u"A radio button that is wider than every caption");
    CLineLayout layout;
    layout.MinControlX = c.minControlX;
    layout.ControlX = c.controlX;
    layout.ExtraX = c.extraX;
    const int bottom = mgr_->SetLayout(layout, 1, 10);
    auto* e0 = Line<BTL::CEditLine>(0);
    auto* e1 = Line<BTL::CEditLine>(1);
    const int labelW = TextW(e1->getCaptionLabel(), u"A much longer caption:");
    // A colon is added where the caption lacks one, and the next check shows that an existing one
    // is not doubled.
    EXPECT_EQ(e0->getCaptionLabel()->Caption(), u"Name:");
    EXPECT_EQ(e1->getCaptionLabel()->Caption(), u"A much longer caption:");
    EXPECT_EQ(e1->getCaptionLabel()->Width(), labelW);
    // A preset wins outright; otherwise LabelX 4 + caption width + LabelGap 4 competes with the
    // minimum, 300 in the second case.
    const int controlX = c.controlX ? c.controlX : std::max(4 + labelW + 4, c.minControlX);
    // Radio buttons are measured on the form canvas (its font as it is).
    const int radioW = Line<BTL::CRadioLine>(3)->getRadioButton()->Width();
    EXPECT_EQ(radioW, form_.Canvas()->TextWidth(u"A radio button that is wider than every caption") + 20);
    // 400 is the width of a text edit without width or maximum length, so the radio button only
    // counts when it is wider still.
    const int extraX = c.extraX ? c.extraX : controlX + std::max(400, radioW) + 4;
    EXPECT_EQ(e0->getEdit()->Left(), controlX);
    EXPECT_EQ(e1->getEdit()->Left(), controlX);
    EXPECT_EQ(e0->getEdit()->Width(), 60);
    EXPECT_EQ(e0->getTrailingLabel()->Left(), extraX);
    EXPECT_EQ(e0->getCaptionLabel()->Left(), 4);
    // Captions sit 2 pixels below the top of their edit: 10 + 2 = 12.
    EXPECT_EQ(e0->getCaptionLabel()->Top(), 12);
    // Lines one below the other: height + YGap each; the result adds one YGap more.
    const int h = e0->getEdit()->Height();
    EXPECT_EQ(e0->getEdit()->Top(), 10);
    EXPECT_EQ(e1->getEdit()->Top(), 10 + h + 4);
    const int labelH = Line<BTL::CLabelLine>(2)->getLabel()->Height();
    // The same offset of 2 applies to a label line, yet it does not add to the line's height, as
    // the radio button's expected top shows.
    EXPECT_EQ(Line<BTL::CLabelLine>(2)->getLabel()->Top(), 10 + 2 * (h + 4) + 2);
    const int radioTop = 10 + 2 * (h + 4) + labelH + 4;
    EXPECT_EQ(Line<BTL::CRadioLine>(3)->getRadioButton()->Top(), radioTop);
    // One 4 is the gap below the last line, the other is the gap CalcLayout adds to its result.
    EXPECT_EQ(bottom, radioTop + Line<BTL::CRadioLine>(3)->getRadioButton()->Height() + 4 + 4);
    EXPECT_TRUE(e0->getEdit()->Visible());
    EXPECT_TRUE(e0->getTrailingLabel()->Visible());
    EXPECT_EQ(mgr_->getLayout().ControlX, c.controlX);  // the manager's own record is not changed
  }
}

// comp_<n>_<k> across the block, within a line in the line's order; the name copied into an
// empty caption or text is taken back out; a second layout does not rename; after Clear the
// names start at 1 again.
TEST_F(ControlLines, NamesNumberTheComponentsOnceAcrossTheBlock) {
  mgr_->AddEdit(u"First", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->AddEdit(u"Second", kEVT_String, 0, u"", 0, 0, u"units", 0);
  mgr_->AddEdit(u"Third", kEVT_String, 0, u"", 0, 0, u"", 0);
  // A check box followed by an edit, which gives one line two controls to name.
  mgr_->AddCheckBox2(false, 5, 80, u"");
  // Even a label without text takes a number, the last one in the table.
  mgr_->AddLabel(u"");
  mgr_->CalcLayout(7, 4);
  auto* e0 = Line<BTL::CEditLine>(0);
  auto* e1 = Line<BTL::CEditLine>(1);
  auto* e2 = Line<BTL::CEditLine>(2);
  auto* box = Line<BTL::CCheckBoxLine>(3);
  // Within a line the main control comes first, then caption, then trailing text. Parts that do
  // not exist use no number: the first edit takes 1 and 2, the second, with its units, 3 to 5.
  const std::vector<std::pair<TControl*, const char*>> expected = {
      {e0->getEdit(), "comp_7_1"},       {e0->getCaptionLabel(), "comp_7_2"}, {e1->getEdit(), "comp_7_3"},
      {e1->getCaptionLabel(), "comp_7_4"}, {e1->getTrailingLabel(), "comp_7_5"}, {e2->getEdit(), "comp_7_6"},
      {e2->getCaptionLabel(), "comp_7_7"}, {box->getCheckBox(), "comp_7_8"},   {box->getEdit(), "comp_7_9"},
      {Line<BTL::CLabelLine>(4)->getLabel(), "comp_7_10"}};
  for (auto& [control, name] : expected) EXPECT_EQ(S(control->Name()), name);
  EXPECT_EQ(e0->getEdit()->Text(), u"");
  EXPECT_EQ(e1->getTrailingLabel()->Caption(), u"units");
  EXPECT_EQ(box->getCheckBox()->Caption(), u"");
  EXPECT_EQ(box->getEdit()->Text(), u"");
  EXPECT_EQ(Line<BTL::CLabelLine>(4)->getLabel()->Caption(), u"");

  // The 8 has no effect because the first line's control already has a name.
  mgr_->CalcLayout(8, 4);
  EXPECT_EQ(S(e0->getEdit()->Name()), "comp_7_1");

  // Deleting the lines frees their components, so comp_7_1 can be given out again on the same
  // form.
  mgr_->Clear();
  mgr_->AddEdit(u"Again", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->CalcLayout(7, 4);
  EXPECT_EQ(S(Line<BTL::CEditLine>(0)->getEdit()->Name()), "comp_7_1");
  EXPECT_EQ(S(Line<BTL::CEditLine>(0)->getCaptionLabel()->Name()), "comp_7_2");
}

// A failing rename is shown once; the following lines are still named and laid out.
TEST_F(ControlLines, DuplicateNameIsShownAndNamingGoesOn) {
  // The scripted driver records the shown exception in its log, where the test can read it.
  Vcl::ScriptedUiDriver ui;
  Vcl::ScopedUiDriver scoped(&ui);
  // Component names must be unique within an owner. This label, owned by the form, holds the name
  // that the first line's caption would get.
  auto* taken = new Vcl::Stdctrls::TLabel(&form_);
  taken->SetName(u"comp_7_2");
  mgr_->AddEdit(u"First", kEVT_String, 0, u"", 0, 0, u"after", 0);
  mgr_->AddEdit(u"Second", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->CalcLayout(7, 4);
  // One entry only: the exception ends the naming of its line, so the trailing label is not tried
  // and cannot fail as well.
  ASSERT_EQ(ui.Log().size(), 1u);
  EXPECT_NE(ui.Log()[0].text.Pos(u"comp_7_2"), 0);
  auto* e0 = Line<BTL::CEditLine>(0);
  auto* e1 = Line<BTL::CEditLine>(1);
  EXPECT_EQ(S(e0->getEdit()->Name()), "comp_7_1");
  EXPECT_EQ(e0->getCaptionLabel()->Name(), u"");  // the failed one; the rest of its line stays unnamed
  EXPECT_EQ(e0->getTrailingLabel()->Name(), u"");
  // The failed name still used up number 2, so the second line starts at 3.
  EXPECT_EQ(S(e1->getEdit()->Name()), "comp_7_3");
  EXPECT_EQ(S(e1->getCaptionLabel()->Name()), "comp_7_4");
  EXPECT_TRUE(e1->getEdit()->Visible());
}

// Tab order runs through the lines in their order (real Tab keys).
TEST_F(ControlLines, TabGoesThroughTheLinesInOrder) {
  mgr_->AddEdit(u"One", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->AddCheckBox(u"Two");
  mgr_->AddEdit(u"Three", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->MakeExtraCheckBox(false);
  // Created in another order than they are tabbed through.
  auto* first = static_cast<TWinControl*>(mgr_->getLines()[0]->getControl());
  // Moves the first edit behind the other three windowed controls; CalcLayout has to bring it back
  // to the front.
  first->SetTabOrder(3);
  mgr_->CalcLayout(1, 4);
  Show();
  // Comes after Show because FocusControl does nothing on a hidden form.
  mgr_->FocusControl(&form_);
  EXPECT_TRUE(first->Focused());
  // The extra check box comes before the edit of its line although it was created after it.
  std::vector<TWinControl*> order = {Line<BTL::CCheckBoxLine>(1)->getCheckBox(),
                                     mgr_->getLines()[2]->getExtraCheckBox(),
                                     Line<BTL::CEditLine>(2)->getEdit()};
  for (TWinControl* next : order) {
    // The key goes to whatever control is active at that moment, so one wrong step also shows in
    // the steps after it.
    UiDriver::PressKey(static_cast<TWinControl*>(form_.ActiveControl()), VK_TAB);
    EXPECT_EQ(form_.ActiveControl(), next) << S(next->Name());
  }
}

// Two columns, three lines: lines 0 and 2 in column 0; rows 31 high; width = sum + 4.
TEST_F(ControlLines, GridModeFillsRowByRow) {
  // The free-mode manager is destroyed first, so two managers do not share the form.
  mgr_.reset();
  mgr_ = std::make_unique<CControlLineManager>(&form_, 2, 2);
  auto* grid = mgr_->getGridPanel();
  ASSERT_NE(grid, nullptr);
  // These are the bounds from the constructor; the layout later replaces the width by the sum of
  // the columns.
  EXPECT_EQ(grid->Width(), form_.Width() - 2);
  EXPECT_EQ(grid->Height(), 2 * 31 + 4);
  mgr_->AddEdit(u"Left", kEVT_Int, 0, u"", 0, 0, u"", 0);
  mgr_->AddCheckBox(u"A check box in the right column");
  mgr_->AddEdit(u"Below the left", kEVT_Int, 0, u"", 0, 0, u"", 0);
  // Top 20 + panel height 66 + YGap 4 makes 90.
  const int bottom = mgr_->CalcLayout(3, 20);
  EXPECT_EQ(grid->Top(), 20);
  EXPECT_EQ(bottom, 20 + 2 * 31 + 4 + 4);
  std::vector<TWinControl*> cells;
  // In grid mode the parent of a line's main control is that line's cell panel.
  for (int i = 0; i < 3; ++i) cells.push_back(mgr_->getLines()[i]->getControl()->Parent());
  // The point is column, then row: the third line wraps to column 0, row 1.
  EXPECT_EQ(grid->CellOf(cells[0]), System::Types::TPoint(0, 0));
  EXPECT_EQ(grid->CellOf(cells[1]), System::Types::TPoint(1, 0));
  EXPECT_EQ(grid->CellOf(cells[2]), System::Types::TPoint(0, 1));
  // Column 0: caption, edit at the column's control x; cell = edit right + 4.
  auto* e2 = Line<BTL::CEditLine>(2);
  const int labelW = TextW(e2->getCaptionLabel(), u"Below the left:");
  EXPECT_EQ(e2->getEdit()->Left(), 4 + labelW + 4);
  // The shorter caption shares the column's control position, which is set by the wider caption
  // two lines further on.
  EXPECT_EQ(Line<BTL::CEditLine>(0)->getEdit()->Left(), 4 + labelW + 4);
  EXPECT_EQ(e2->getEdit()->Top(), 4);
  // LabelX 4, caption, LabelGap 4, the 60 of an integer edit, and 4 to the right of it.
  const int col0 = 4 + labelW + 4 + 60 + 4;
  // The check box has no separate caption, so it starts at 4 and the column needs only another 4
  // behind it.
  const int col1 = 4 + Line<BTL::CCheckBoxLine>(1)->getCheckBox()->Width() + 4;
  auto* cols = grid->ColumnCollection();
  EXPECT_EQ(cols->Items(0)->SizeStyle(), Vcl::Extctrls::ssAbsolute);
  EXPECT_EQ(int(cols->Items(0)->Value()), col0);
  EXPECT_EQ(int(cols->Items(1)->Value()), col1);
  EXPECT_EQ(grid->Width(), col0 + col1 + 4);
  for (int r = 0; r < grid->RowCollection()->Count(); ++r) {
    EXPECT_EQ(grid->RowCollection()->Items(r)->SizeStyle(), Vcl::Extctrls::ssAbsolute);
    EXPECT_EQ(int(grid->RowCollection()->Items(r)->Value()), 31);
  }
  // The cell panels are aligned to fill their cell, so their size shows that the new row and
  // column sizes have reached the controls.
  EXPECT_EQ(cells[2]->Height(), 31);
  EXPECT_EQ(cells[1]->Width(), col1);
  // Clear takes the cell panels out of the grid; new lines take new cells.
  mgr_->Clear();
  EXPECT_EQ(grid->ControlCount(), 0);
  mgr_->AddColumnLabel(u"Heading", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold, Vcl::Graphics::clRed);
  mgr_->CalcLayout(3, 20);
  auto* heading = Line<BTL::CEmptyLine>(0);
  // Guards the cast: in grid mode a heading must be a CEmptyLine, whereas free mode would give a
  // label line.
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->getPanel()->Caption(), u"Heading");
  EXPECT_EQ(heading->getPanel()->Font()->Color(), Vcl::Graphics::clRed);
  EXPECT_EQ(grid->CellOf(heading->getPanel()), System::Types::TPoint(0, 0));
  // The column shrinks to the heading, which shows that widths from the earlier layout are not
  // kept.
  EXPECT_EQ(int(cols->Items(0)->Value()), TextW(heading->getPanel(), u"Heading") + 8);
}

// The radio group counts as one value at the position of its first line.
TEST_F(ControlLines, ValuesOfAllLinesRoundTrip) {
  // A label can carry a value that is not shown as its text; it comes back as the first entry.
  mgr_->AddLabel(u"Label", Variant(5));
  mgr_->AddRadio(u"First choice");
  mgr_->AddRadio(u"Second choice");
  mgr_->AddEdit(u"Text", kEVT_String, 0, u"x", 0, 0, u"", 0);
  mgr_->CalcLayout(1, 4);
  Show();
  auto& lines = mgr_->getLines();
  BTL::CVariants values;
  lines.GetValues(values);
  // Four lines give three values, since the two radio lines share one.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(int(values[0]), 5);
  // The second radio button is expected to be checked without any click, so the group reads 1.
  EXPECT_EQ(int(values[1]), 1);
  EXPECT_EQ(S(values[2].ToUnicodeString()), "x");

  auto* first = Line<BTL::CRadioLine>(1)->getRadioButton();
  UiDriver::Check(first, true);
  UiDriver::Type(Line<BTL::CEditLine>(3)->getEdit(), u"changed");
  EXPECT_EQ(lines.GetRadioValue(), 0);
  // -1 stands for no choice when read, but when set it must leave the checked button alone.
  lines.SetRadioValue(-1);
  EXPECT_EQ(lines.GetRadioValue(), 0);

  // Restores the values taken before the clicks and the typing, so both the choice and the text
  // must go back.
  lines.SetValues(values);
  EXPECT_EQ(lines.GetRadioValue(), 1);
  // Checking the second button unchecks the first, as both sit on the same parent.
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(mgr_->GetText(3), u"x");
  // A shorter list leaves the lines without a value as they are.
  BTL::CVariants shorter;
  shorter.push_back(Variant(6));
  // With a single value the loop stops after the label, so neither the radio group nor the edit is
  // touched.
  lines.SetValues(shorter);
  EXPECT_EQ(int(mgr_->GetValue(0)), 6);
  EXPECT_EQ(mgr_->GetText(3), u"x");
}

// Edit widths: the line's width; else by max length; else by value type.
TEST_F(ControlLines, EditWidthsByWidthMaxLengthAndValueType) {
  // The rows run from the type's default width over a maximum length to an explicit width. The
  // maximum length 300 is expected to size the edit as 100 digits.
  struct Case {
    EEditValueType type;
    int maxLength, width, expected;  // expected < 0: -n digits wide
  } cases[] = {{kEVT_String, 0, 0, 400}, {kEVT_Bool, 0, 0, 25},  {kEVT_Int, 0, 0, 60},     {kEVT_Float, 0, 0, 60},
               {kEVT_Currency, 0, 0, 60}, {kEVT_Time, 0, 0, 80}, {kEVT_Date, 0, 0, 80},    {kEVT_DateTime, 0, 0, 80},
               {kEVT_Int, 5, 0, -5},      {kEVT_Int, 1, 0, -1},  {kEVT_String, 300, 0, -100}, {kEVT_Int, 5, 120, 120}};
  for (const Case& c : cases) {
    mgr_->AddEdit(u"Caption", c.type, c.maxLength, u"", 0, 0, u"", c.width);
    // The line just added is the last one, and its index equals the row number in the table.
    auto* edit = Line<BTL::CEditLine>(mgr_->getLines().size() - 1)->getEdit();
    const int expected = c.expected >= 0 ? c.expected : DigitsW(edit, -c.expected);
    EXPECT_EQ(edit->Width(), expected) << int(c.type) << " " << c.maxLength << " " << c.width;
    // An explicit width takes precedence, and the maximum length is then not passed on to the
    // edit.
    EXPECT_EQ(edit->MaxLength(), c.width ? 0 : c.maxLength);
  }
  EXPECT_EQ(DigitsW(Line<BTL::CEditLine>(9)->getEdit(), 1), 25);  // raised to 25
  // A caption edit is sized by its own max length; a check box's edit gets width - 16.
  mgr_->AddEdit2(10, 0, kEVT_String, 0, u"", 0, 0, u"", 0);
  auto* two = Line<BTL::CEditLine>(mgr_->getLines().size() - 1);
  EXPECT_EQ(two->getCaptionEdit()->Width(), DigitsW(two->getCaptionEdit(), 10));
  // The caption edit takes the place of the caption label, so there is no label at all.
  EXPECT_EQ(two->getCaptionLabel(), nullptr);
  mgr_->AddCheckBox2(true, 0, 96, u"after");
  auto* box = Line<BTL::CCheckBoxLine>(mgr_->getLines().size() - 1);
  // 96 - 16 = 80.
  EXPECT_EQ(box->getEdit()->Width(), 80);
  EXPECT_EQ(box->getCheckBox()->Width(), 12);
  mgr_->CalcLayout(1, 4);
  // LabelX 4, box 12 and a gap of 6 put the edit at 22.
  EXPECT_EQ(box->getEdit()->Left(), 4 + 12 + 6);
  // The trailing text follows its own edit, 22 + 80 + 6 = 108, and ignores the extra column.
  EXPECT_EQ(box->getTrailingLabel()->Left(), 4 + 12 + 6 + 80 + 6);
}

// Captions, hints and read-only go to the controls each line kind has.
TEST_F(ControlLines, CaptionsHintsAndReadOnlyByLineKind) {
  mgr_->AddEdit(u"Edit", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->AddEdit2(8, 0, kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->AddCheckBox(u"Box");
  mgr_->AddCheckBox2(false, 4, 60, u"");
  mgr_->AddComboBox(Vcl::Stdctrls::csDropDown, u"Combo", u"a,b", 0, u"after", 0);
  mgr_->AddLabel(u"Label");
  mgr_->AddEdit(u"", kEVT_String, 0, u"", 0, 0, u"", 0);
  mgr_->MakeExtraCheckBox(false);
  mgr_->CalcLayout(1, 4);
  struct Case {
    int line;
    TControl* captionHolder;  // what shows the caption (null: none)
    TControl* hinted;         // a further control that shows the hint
  } cases[] = {
      {0, Line<BTL::CEditLine>(0)->getCaptionLabel(), Line<BTL::CEditLine>(0)->getCaptionLabel()},
      {1, Line<BTL::CEditLine>(1)->getCaptionEdit(), Line<BTL::CEditLine>(1)->getCaptionEdit()},
      {2, Line<BTL::CCheckBoxLine>(2)->getCheckBox(), nullptr},
      {3, Line<BTL::CCheckBoxLine>(3)->getEdit(), Line<BTL::CCheckBoxLine>(3)->getEdit()},
      {4, Line<BTL::CComboBoxLine>(4)->getCaptionLabel(), Line<BTL::CComboBoxLine>(4)->getTrailingLabel()},
      {5, nullptr, nullptr},
      {6, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mgr_->SetCaption(c.line, u"New caption");
    EXPECT_EQ(S(mgr_->GetCaption(c.line)), c.captionHolder ? "New caption" : "");
    if (c.captionHolder) {
      EXPECT_EQ(c.captionHolder->Text(), u"New caption");
    }
    mgr_->SetHint(c.line, u"Help text");
    TControl* main = mgr_->getLines()[c.line]->getControl();
    EXPECT_EQ(main->Hint(), u"Help text");
    EXPECT_TRUE(main->ShowHint());
    if (c.hinted) {
      EXPECT_EQ(c.hinted->Hint(), u"Help text");
      EXPECT_TRUE(c.hinted->ShowHint());
    }
    // An empty hint also has to switch ShowHint off again.
    mgr_->SetHint(c.line, u"");
    EXPECT_FALSE(main->ShowHint());
  }
  EXPECT_EQ(Line<BTL::CEditLine>(6)->getCaptionLabel(), nullptr);
  // Without a caption the line asks for no room in the label column.
  EXPECT_EQ(mgr_->getLines()[6]->DoGetWidth(0), 0);
  mgr_->getLines().SetReadOnly(true);
  // Read-only is shown by disabling, and it reaches the extra check box as well as the edit.
  EXPECT_FALSE(mgr_->getLines()[6]->getExtraCheckBox()->Enabled());
  EXPECT_FALSE(Line<BTL::CEditLine>(6)->getEdit()->Enabled());
  mgr_->getLines().SetReadOnly(false);
  EXPECT_TRUE(Line<BTL::CEditLine>(6)->getEdit()->Enabled());
}

// Edit values by value type; a time edit writes numbers as time, date, or both.
TEST_F(ControlLines, EditValuesByValueType) {
  // Fixes the decimal comma and the date and time formats. The settings are global, hence the
  // reset at the end of the test.
  SU::FormatSettings = SU::TFormatSettings::Create(u"de-DE");
  mgr_->AddEdit(u"Time", kEVT_Time, 0, u"", 0, 0, u"", 0);
  mgr_->AddEdit(u"Int", kEVT_Int, 0, u"", 0, 0, u"", 0);
  mgr_->AddEdit(u"Float", kEVT_Float, 0, u"", 0, 0, u"", 0);
  mgr_->AddEdit(u"Text", kEVT_String, 0, u"", 0, 0, u"", 0);
  // A day counts as 1: 0.5 is noon and shows a time, the whole number 2 shows a date, and 2.25 has
  // both parts and shows both.
  struct TimeCase {
    Variant value;
    UnicodeString text;
  } times[] = {{Variant(0.5), SU::TimeToStr(System::TDateTime(0.5))},
               {Variant(2), SU::DateToStr(System::TDateTime(2.0))},
               {Variant(2.25), SU::DateTimeToStr(System::TDateTime(2.25))},
               {Variant(u"13:30"), SU::TimeToStr(SU::StrToTime(u"13:30"))}};
  for (const TimeCase& c : times) {
    mgr_->SetValue(0, c.value);
    EXPECT_EQ(S(mgr_->GetText(0)), S(c.text));
  }
  // The last row leaves "13:30" in the edit, which is written back with seconds.
  EXPECT_EQ(S(mgr_->GetText(0)), "13:30:00");
  // Text that is no time raises an exception instead of being stored as it is.
  EXPECT_THROW(mgr_->SetValue(0, Variant(u"no time")), SU::EConvertError);

  // Three outcomes are kept apart: a number with blanks is read, unreadable text gives 0, and an
  // empty edit gives Null. "2.5" is read correctly despite the decimal comma, and plain text keeps
  // its blanks.
  struct GetCase {
    int line;
    const char16_t* text;
    Variant expected;
  } gets[] = {{1, u" 42 ", Variant(42)},     {1, u"a", Variant(0)},       {1, u"", Variant::Null()},
              {2, u" 2,5 ", Variant(2.5)},   {2, u"2.5", Variant(2.5)},   {2, u"x", Variant(0.0)},
              {3, u" x ", Variant(u" x ")}, {3, u"", Variant::Null()}};
  for (const GetCase& c : gets) {
    // Blanks around a number pass no number validator: the text comes in as a plain one.
    auto* edit = Line<BTL::CEditLine>(c.line)->getEdit();
    const EEditValueType type = edit->getValueType();
    edit->setValueType(kEVT_None);
    edit->SetText(c.text);
    // The type is put back before reading, because GetValue converts according to it.
    edit->setValueType(type);
    Variant v = mgr_->GetValue(c.line);
    // The type is compared first, as Null and 0 would otherwise be easy to confuse.
    EXPECT_EQ(System::VarType(v), System::VarType(c.expected)) << S(c.text);
    if (!v.IsNull()) {
      EXPECT_EQ(S(v.ToUnicodeString()), S(c.expected.ToUnicodeString())) << S(c.text);
    }
  }
  // An empty edit reads Null and takes it back.
  BTL::CVariants values;
  // The table left the integer and the text edit empty, so this round trip carries real Null
  // entries.
  mgr_->getLines().GetValues(values);
  mgr_->getLines().SetValues(values);
  EXPECT_EQ(mgr_->GetText(1), u"");
  SU::ResetFormatSettings();
}

TEST_F(ControlLines, GrayedCheckBoxAndExtraCheckBox) {
  mgr_->AddCheckBox(u"Three states", true);
  mgr_->AddEdit(u"Caption", kEVT_Int, 0, u"", 0, 0, u"", 0);
  // Applies to the edit just added, so it has to come before the next line is created.
  mgr_->MakeExtraCheckBox(true);
  mgr_->AddCheckBox(u"Two states");
  mgr_->CalcLayout(1, 4);
  // Measured before Show because the check box gets its width before Show too; the comparison
  // further down needs the same canvas state.
  const int widthBeforeShow = form_.Canvas()->TextWidth(u"Three states") + 20;
  Show();
  auto* box = Line<BTL::CCheckBoxLine>(0)->getCheckBox();
  struct Case {
    int line;
    Variant value;
    Vcl::Stdctrls::TCheckBoxState state;
    int read;
  } cases[] = {{0, Variant(2), Vcl::Stdctrls::cbGrayed, 2},  {0, Variant(true), Vcl::Stdctrls::cbChecked, 1},
               {0, Variant(0), Vcl::Stdctrls::cbUnchecked, 0}, {0, Variant(7), Vcl::Stdctrls::cbGrayed, 2},
               {2, Variant(2), Vcl::Stdctrls::cbChecked, 1},   {2, Variant(0), Vcl::Stdctrls::cbUnchecked, 0},
               {0, Variant(-1), Vcl::Stdctrls::cbChecked, 1},  {0, Variant(0), Vcl::Stdctrls::cbUnchecked, 0}};
  for (const Case& c : cases) {
    mgr_->SetValue(c.line, c.value);
    EXPECT_EQ(Line<BTL::CCheckBoxLine>(c.line)->getCheckBox()->State(), c.state);
    EXPECT_EQ(int(mgr_->GetValue(c.line)), c.read);
  }
  // A user's click goes unchecked → grayed → checked.
  UiDriver::PressKey(box, VK_SPACE);
  EXPECT_EQ(int(mgr_->GetValue(0)), 2);
  UiDriver::PressKey(box, VK_SPACE);
  EXPECT_EQ(int(mgr_->GetValue(0)), 1);
  EXPECT_EQ(box->Width(), widthBeforeShow);

  // The extra check box sits at LabelX and moves the line's caption 14 pixels right.
  auto* line = mgr_->getLines()[1];
  auto* extra = line->getExtraCheckBox();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Left(), 4);
  // LabelX 4 + box 12 + gap 2 = 18.
  EXPECT_EQ(Line<BTL::CEditLine>(1)->getCaptionLabel()->Left(), 4 + 12 + 2);
  // The same 14 pixels count in the label width; otherwise the control column would start too far
  // left and overlap the caption.
  EXPECT_EQ(line->GetWidth(0), 12 + line->DoGetWidth(0) + 2);
  // Null tells a line without an extra check box from one whose box is unchecked, which would give
  // 0.
  EXPECT_TRUE(mgr_->GetExtraCheckBoxValue(0).IsNull());
  mgr_->SetExtraCheckBoxValue(1, Variant(5));
  // The extra box was made with the grayed state allowed, so 5 turns it gray.
  EXPECT_EQ(extra->State(), Vcl::Stdctrls::cbGrayed);
  mgr_->SetExtraCheckBoxValue(1, Variant(true));
  EXPECT_EQ(int(mgr_->GetExtraCheckBoxValue(1)), 1);
}

// Combo boxes fill when first measured: items, stored index, widest item + 30.
TEST_F(ControlLines, ComboFillsOnLayoutAndKeepsItsTrailingText) {
  // The items are separated by line breaks here, while the next line uses commas with quotes; both
  // forms must be understood.
  mgr_->AddComboBox(Vcl::Stdctrls::csDropDown, u"Pick", u"short\r\nthe widest item of all\r\nmid", 1, u"after", 0);
  mgr_->Add(u"List", BTL::kCLT_ComboBoxList, kEVT_None, 0, u"one,two,\"three four\"", 0);
  auto* line = Line<BTL::CComboBoxLine>(0);
  auto* combo = line->getComboBox();
  // Still empty and 180 wide: the items and the final width only arrive with the layout.
  EXPECT_EQ(combo->Items()->Count(), 0);
  EXPECT_EQ(combo->Width(), 180);
  CLineLayout layout;
  layout.ExtraX = -1;
  mgr_->SetLayout(layout, 1, 4);
  ASSERT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Width(), form_.Canvas()->TextWidth(u"the widest item of all") + 30);
  Show();
  // With ExtraX at -1 the text stands ControlGap 4 behind its own combo box and not in a common
  // column.
  EXPECT_EQ(line->getTrailingLabel()->Left(), combo->Left() + combo->Width() + 4);
  EXPECT_EQ(line->getCaptionLabel()->Caption(), u"Pick:");
  auto* list = Line<BTL::CComboBoxLine>(1)->getComboBox();
  EXPECT_EQ(list->Items()->Count(), 3);
  // The quotes keep the words together as one item and are themselves removed.
  EXPECT_EQ(list->Items()->Strings(2), u"three four");
  EXPECT_EQ(list->Style(), Vcl::Stdctrls::csDropDownList);

  UiDriver::Select(list, 2);
  // The value of a combo line is the index of the selected item.
  EXPECT_EQ(int(mgr_->GetValue(1)), 2);
  mgr_->SetText(0, u"typed in");
  // A text not in the list is added as a fourth item; setting "mid" afterwards finds the existing
  // one and adds nothing.
  EXPECT_EQ(combo->Items()->Count(), 4);
  EXPECT_EQ(mgr_->GetText(0), u"typed in");
  mgr_->SetText(0, u"mid");
  EXPECT_EQ(combo->Items()->Count(), 4);
}

// Without a form the combo box is measured in its own font; a text set before the first
// layout keeps the items.
TEST(ControlLinesApart, ComboWithoutAFormAndTextBeforeLayout) {
  // Declared before the manager and therefore destroyed after it, as the manager's controls sit on
  // this panel.
  Vcl::Extctrls::TPanel panel(nullptr);
  panel.SetWidth(400);
  CControlLineManager mgr(&panel);
  mgr.AddComboBox(Vcl::Stdctrls::csDropDown, u"", u"alpha,beta", 0, u"", 0);
  mgr.SetText(0, u"gamma");
  mgr.CalcLayout(2, 0);
  auto* combo = static_cast<Vcl::Stdctrls::TComboBox*>(mgr.getLines()[0]->getControl());
  // The text set early must end up behind the stored items, neither replacing them nor being lost
  // when they are filled in.
  EXPECT_EQ(combo->Items()->CommaText(), u"alpha,beta,gamma");
  EXPECT_EQ(combo->Text(), u"gamma");
  // Only the two original items count for the width; the text set beforehand does not.
  EXPECT_EQ(combo->Width(), std::max(TextW(combo, u"alpha"), TextW(combo, u"beta")) + 30);
  EXPECT_EQ(static_cast<BTL::CComboBoxLine*>(mgr.getLines()[0])->getCaptionLabel(), nullptr);
}

// A generated form as a picture (QX_KEEP_GRABS keeps a copy to look at).
TEST_F(ControlLines, GeneratedFormPaints) {
  mgr_->AddLabel(u"Settings", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold, Vcl::Graphics::clNavy);
  mgr_->AddEdit(u"Name", kEVT_String, 20, u"Probe 1", 0, 0, u"", 0);
  mgr_->AddEdit(u"Voltage", kEVT_Float, 6, u"230", 400, 0, u"V", 0);
  mgr_->AddCheckBox(u"Enabled", true);
  mgr_->AddRadio(u"Mode A");
  mgr_->AddRadio(u"Mode B");
  mgr_->AddComboBox(Vcl::Stdctrls::csDropDownList, u"Port", u"COM1,COM2,COM3", 1, u"", 0);
  mgr_->SetValue(3, Variant(2));
  // The returned y becomes the top of the grid block, which places the two managers one below the
  // other on the same form.
  const int freeBottom = mgr_->CalcLayout(1, 4);
  // A grid block below: headings over two columns of lines.
  CControlLineManager grid(&form_, 2, 3);
  // The two headings are added first and so fill the top row; the four lines after them fill the
  // other two rows.
  grid.AddColumnLabel(u"Channel", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold, BTL::kCLM_KeepColor);
  grid.AddColumnLabel(u"Limit", Vcl::Graphics::TFontStyles() << Vcl::Graphics::fsBold, BTL::kCLM_KeepColor);
  grid.AddCheckBox(u"Channel 1");
  grid.AddEdit(u"Max", kEVT_Float, 6, u"1,5", 0, 0, u"A", 0);
  grid.AddCheckBox(u"Channel 2");
  grid.AddEdit(u"Max", kEVT_Float, 6, u"2", 0, 0, u"A", 0);
  // The form is made just high enough for both blocks, using the second block's own result.
  form_.SetClientHeight(grid.CalcLayout(2, freeBottom));
  Show();
  QxTest::TempDir dir;
  ASSERT_TRUE(UiDriver::Grab(&form_, dir.ufile("lines.png")));
  QImage img(QString::fromStdString(dir.file("lines.png")));
  ASSERT_FALSE(img.isNull());
  // One image pixel per form pixel is what allows control bounds to be used as image coordinates
  // below.
  EXPECT_EQ(img.width(), form_.ClientWidth());
  // The caption column is painted (dark text pixels left of the control column).
  auto* e1 = Line<BTL::CEditLine>(1);
  // In free mode the label sits directly on the form, so its bounds are already form coordinates.
  const auto r = e1->getCaptionLabel()->BoundsRect();
  int dark = 0;
  for (int x = r.Left; x < r.Right; ++x)
    for (int y = r.Top; y < r.Bottom; ++y) dark += qGray(img.pixel(x, y)) < 128;
  // The low threshold only asks whether text was painted at all and does not depend on exact glyph
  // shapes.
  EXPECT_GT(dark, 10);
}

}  // namespace
