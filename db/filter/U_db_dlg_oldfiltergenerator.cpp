/*
 * Edits the conditions of a TDB_OldFilterGenerator as rows of controls. Refresh rebuilds the rows
 * from the generator and MakeFilter writes them back on OK; the methods that add a condition
 * change the generator first and then refresh. Rows come and go only at the end of fRows, where
 * Add and Drop keep the next row position, the form height and the join boxes in step. Add does
 * nothing until CheckGenerator or SynchronizeFilter has marked the generator valid.
 */
#include "db/filter/U_db_dlg_oldfiltergenerator.h"

#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"

TDB_DLG_OldFilterGenerator* DB_DLG_OldFilterGenerator = nullptr;
BTL::GAuto_FormCreator<TDB_DLG_OldFilterGenerator> gDB_DLG_OldFilterGenerator(DB_DLG_OldFilterGenerator, false, false);

namespace {

const TAnchors kTopRight = TAnchors() << akTop << akRight;

// Makes a hidden combo box that serves as a pattern: Add hands the five of them to each new row,
// whose controls take over their place, width and anchors. Changing the bounds here therefore
// moves a whole column of the dialog.
TComboBox* NewTemplate(TForm* form, const UnicodeString& name, int left, int width, TAnchors anchors, bool list) {
  auto* combo = new TComboBox(form);
  combo->SetName(name);
  combo->SetVisible(false);
  combo->SetParent(form);
  combo->SetBounds(left, 4, width, 21);
  combo->SetAnchors(anchors);
  if (list) combo->SetStyle(csDropDownList);
  return combo;
}

TButton* NewButton(TForm* form, TWinControl* parent, const UnicodeString& name, int left, int width,
                   const UnicodeString& caption) {
  auto* button = new TButton(form);
  button->SetName(name);
  button->SetParent(parent);
  button->SetBounds(left, 3, width, 25);
  button->SetAnchors(kTopRight);
  button->SetCaption(caption);
  return button;
}

}  // namespace

TDB_DLG_OldFilterGenerator::CExpCntrlList::~CExpCntrlList() {
  // Deletes the rows still listed. Drop takes a row out of the list before deleting it, so no row
  // is deleted twice.
  for (DB::COldFilterConditionControls* row : *this) delete row;
}

// The generator is only borrowed and may be null, in which case no conditions are loaded or
// written. The row list belongs to the form and exists before the body runs.
TDB_DLG_OldFilterGenerator::TDB_DLG_OldFilterGenerator(TComponent* owner, TDB_OldFilterGenerator* generator)
    : TForm(owner), fRows(new CExpCntrlList), fGenerator(generator) {
  SetName(u"DB_DLG_OldFilterGenerator");
  SetCaption(u"Filter");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetColor(clBtnFace);
  SetClientWidth(784);
  SetClientHeight(63);

  fL_GroupId = new TLabel(this);
  fL_GroupId->SetName(u"fL_GroupId");
  fL_GroupId->SetVisible(false);
  fL_GroupId->SetParent(this);
  fL_GroupId->SetBounds(0, 8, 6, 13);
  fL_GroupId->SetCaption(u"  ");
  // The only template anchored left and right, so it alone takes up a change of width: at a client
  // width of 884 instead of 784 it grows from 261 to 361 while the others just move.
  fCB1 = NewTemplate(this, u"fCB1", 8, 261, TAnchors() << akLeft << akTop << akRight, true);
  fCB2 = NewTemplate(this, u"fCB2", 275, 41, kTopRight, true);
  fCB3 = NewTemplate(this, u"fCB3", 321, 72, kTopRight, true);
  fCB4 = NewTemplate(this, u"fCB4", 399, 316, kTopRight, false);
  fCB5 = NewTemplate(this, u"fCB5", 721, 57, kTopRight, true);

  fPanel = new TPanel(this);
  fPanel->SetName(u"fPanel");
  fPanel->SetParent(this);
  fPanel->SetAlign(alBottom);
  fPanel->SetHeight(31);
  fPanel->SetBevelOuter(bvNone);
  fPanel->SetBorderWidth(1);
  fPanel->SetCaption(UnicodeString());

  fBtn_More = NewButton(this, fPanel, u"fBtn_More", 222, 123, u"&Bedingung Hinzufügen");
  fBtn_More->SetOnClick(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::fBtn_MoreClick));
  fBtn_Less = NewButton(this, fPanel, u"fBtn_Less", 348, 113, u"Bedingung &Entfernen");
  fBtn_Less->SetOnClick(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::fBtn_LessClick));
  fBtn_Del = NewButton(this, fPanel, u"fBtn_Del", 464, 75, u"&Löschen");
  fBtn_Del->SetOnClick(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::fBtn_DelClick));
  fBtn_Ok = NewButton(this, fPanel, u"fBtn_Ok", 546, 75, u"OK");
  fBtn_Ok->SetDefault(true);
  fBtn_Ok->SetModalResult(mrOk);
  fBtn_Cancel = NewButton(this, fPanel, u"fBtn_Cancel", 624, 75, u"Abbrechen");
  fBtn_Cancel->SetCancel(true);
  fBtn_Cancel->SetModalResult(mrCancel);
  fBtn_Help = NewButton(this, fPanel, u"fBtn_Help", 702, 75, u"&Hilfe");
  fBtn_Help->SetOnClick(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::fBtn_HelpClick));

  if (HelpContext() == 0) SetHelpContext(15000);
  // Sets the outer height, replacing the client height from above, because Add and Drop calculate
  // with fFormHeight. Its starting value already has room for one row.
  SetHeight(fFormHeight);

  SetOnClose(TCloseEvent(this, &TDB_DLG_OldFilterGenerator::FormClose));
  SetOnCloseQuery(TCloseQueryEvent(this, &TDB_DLG_OldFilterGenerator::FormCloseQuery));
  SetOnConstrainedResize(TConstrainedResizeEvent(this, &TDB_DLG_OldFilterGenerator::FormConstrainedResize));
  // AfterConstruction fires OnCreate, so the handler must be attached before the constructor ends.
  SetOnCreate(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::FormCreate));
  SetOnHelp(THelpEvent(this, &TDB_DLG_OldFilterGenerator::FormHelp));
  SetOnShow(TNotifyEvent(this, &TDB_DLG_OldFilterGenerator::FormShow));
}

TDB_DLG_OldFilterGenerator::~TDB_DLG_OldFilterGenerator() {
  // The form owns the rows' controls and its base destructor frees them. The row objects have to
  // go first, while those controls still exist.
  delete fRows;
  fRows = nullptr;
}

void TDB_DLG_OldFilterGenerator::FormCreate(TObject*) {
  // Without loaded texts the captions from the constructor stay.
  if (!_g_IDS) return;
  SetCaption(I18N_Value(u"ids_QH", u"IDS_FILTER_MENU"));
  fBtn_Ok->SetCaption(I18N_Value(u"ids_QH", u"IDS_OK"));
  fBtn_Cancel->SetCaption(I18N_Value(u"ids_QH", u"IDS_CANCEL"));
  fBtn_Help->SetCaption(I18N_Value(u"ids_QH", u"IDS_HELP"));
  fBtn_More->SetCaption(I18N_Value(u"ids_RO", u"kIDS_Filter_BtnAddCond"));
  fBtn_Less->SetCaption(I18N_Value(u"ids_RO", u"kIDS_Filter_BtnDelCond"));
  fBtn_Del->SetCaption(I18N_Value(u"ids_RO", u"kIDS_Filter_BtnClear"));
}

bool TDB_DLG_OldFilterGenerator::Execute() { return ShowModal() == mrOk; }

bool TDB_DLG_OldFilterGenerator::CheckGenerator() {
  // Init runs again on each call. The result is kept because Add reads the flag later without
  // asking the generator.
  fGeneratorValid = fGenerator && fGenerator->Init();
  return fGeneratorValid;
}

int TDB_DLG_OldFilterGenerator::RowStep() const { return fCB1->Height() + 3; }

void TDB_DLG_OldFilterGenerator::AddCondition(Data::Db::TField* field, bool joinAnd) {
  if (!CheckGenerator()) return;
  fGenerator->AddCondition(field, joinAnd, false);
  Refresh();
}

void TDB_DLG_OldFilterGenerator::AddAndNotCondition() {
  if (!CheckGenerator()) return;
  fGenerator->AddCondition(fGenerator->GetSelectedField(), true, true);
  Refresh();
}

void TDB_DLG_OldFilterGenerator::AddNotCurRecCondition() {
  if (!CheckGenerator()) return;
  fGenerator->AddNotCurRecCondition();
  Refresh();
}

void TDB_DLG_OldFilterGenerator::AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact,
                                                  DB::EFilterRemoval removal) {
  if (!CheckGenerator()) return;
  fGenerator->AddFindCondition(text, ignoreCase, exact, removal);
  Refresh();
}

void TDB_DLG_OldFilterGenerator::DropCondition() {
  // Needs no CheckGenerator, since nothing is added; Refresh still empties the rows when there is
  // no generator.
  if (fGenerator) fGenerator->DropCondition(unsigned(-1));
  Refresh();
}

void TDB_DLG_OldFilterGenerator::ClearFilter() {
  // The generator is cleared at once and not only on OK, so a later Cancel finds no conditions to
  // show.
  if (fGenerator) fGenerator->ClearFilter();
  while (!fRows->empty()) Drop();
  fBtn_Less->SetEnabled(false);
}

void TDB_DLG_OldFilterGenerator::SynchronizeFilter() {
  // Marks the generator valid without calling Init, so it suits a caller whose generator is
  // already set up.
  fGeneratorValid = true;
  Refresh();
}

void TDB_DLG_OldFilterGenerator::Refresh() {
  while (!fRows->empty()) Drop();
  if (!fGenerator) return;
  for (unsigned i = 0; i < fGenerator->GetStateSize(); ++i) {
    // A copy, so the label whose address goes to Add stays valid while the row is built.
    const TDB_OldFilterGenerator::CState state = *fGenerator->GetState(i);
    const int before = GetRowCount();
    Add(&state.FieldLabel, DB::EOldFilterConditionType(state.ExpType), state.GroupId);
    // Add creates no row while the generator is not valid; without this test back() would be
    // called on an empty list.
    if (GetRowCount() > before) fRows->back()->Assign(state);
  }
}

void TDB_DLG_OldFilterGenerator::Add(const UnicodeString* fieldLabel, DB::EOldFilterConditionType kind, int groupId) {
  if (!fGeneratorValid) return;
  const int step = RowStep();
  // -1 means that no row was ever placed. The first row uses the template's own line and leaves
  // the height alone; later rows move both on. With combos 21 high the step is 24, giving tops 4,
  // 28, 52 and heights 102, 126, 150.
  if (fNextTop == -1) {
    fNextTop = fCB1->Top();
  } else {
    fNextTop += step;
    // fFormHeight must change before SetHeight, because FormConstrainedResize pins the height to
    // this field.
    fFormHeight += step;
    SetHeight(fFormHeight);
  }
  auto* row = new DB::COldFilterConditionControls(this, fL_GroupId, groupId, kind, fieldLabel, fNextTop, fCB5, fCB4,
                                                  fCB3, fCB2, fCB1);
  // A join box links its row to the next one, so the former last row now shows its box. This must
  // precede push_back, while back() is still that row.
  if (!fRows->empty()) fRows->back()->getJoinBox()->SetVisible(true);
  fRows->push_back(row);
  // The VCL raises an exception when a control that cannot take the focus is made active.
  if (row->getFieldBox()->CanFocus()) SetActiveControl(row->getFieldBox());
}

void TDB_DLG_OldFilterGenerator::Drop() {
  if (fRows->empty()) return;
  const int step = RowStep();
  // Also right for the last remaining row: with a step of 24, top 4 and height 102 become -20 and
  // 78, and the next Add brings back exactly 4 and 102.
  fNextTop -= step;
  fFormHeight -= step;
  DB::COldFilterConditionControls* last = fRows->back();
  fRows->pop_back();
  delete last;
  SetHeight(fFormHeight);
  if (!fRows->empty()) {
    fRows->back()->getJoinBox()->SetVisible(false);
    if (fRows->back()->getFieldBox()->CanFocus()) SetActiveControl(fRows->back()->getFieldBox());
  }
}

void TDB_DLG_OldFilterGenerator::MakeFilter() {
  if (!fGenerator) return;
  // Starting from an empty expression lets OK be pressed again after a refused row without
  // entering the earlier rows twice.
  fGenerator->ClearExpression();
  for (DB::COldFilterConditionControls* row : *fRows) {
    const int kind = row->GetKind();
    UnicodeString value;
    // Only a combo box reports a position; for other editors -1 is passed. A boolean row with
    // "yes" chosen passes 0, with "no" 1.
    int index = -1;
    TWinControl* editor = row->getValueEditor();
    if (auto* combo = dynamic_cast<TComboBox*>(editor)) {
      value = combo->Text();
      index = combo->ItemIndex();
    } else if (auto* lookup = dynamic_cast<DB::TFilterLookupCB*>(editor)) {
      // Closes an open list and accepts its highlighted entry, so it must come before the key is
      // read.
      lookup->CloseUp(true);
      const System::Variant key = lookup->KeyValue();
      // A row without a chosen key passes the text "0", not an empty value.
      value = key.IsNull() || key.IsEmpty() ? UnicodeString(u"0") : System::VarToStr(key);
    } else {
      value = editor->Text();
    }
    auto selected = [](TComboBox* box) {
      // Nothing selected gives an empty text, for instance when a stored operator is not offered
      // for the field.
      const int i = box->ItemIndex();
      return i >= 0 && i < box->Items()->Count() ? box->Items()->Strings(i) : UnicodeString();
    };
    fGenerator->AddOldCondition(selected(row->getFieldBox()), selected(row->getOpBox()),
                                DB::EOldFilterConditionType(kind), value, index, selected(row->getJoinBox()),
                                row->GroupId, false);
  }
}

void TDB_DLG_OldFilterGenerator::FormShow(TObject*) {
  CheckGenerator();
  // Taken before a first row is added below, so FormClose can tell whether the dialog opened
  // empty.
  fRowsAtShow = GetRowCount();
  if (fGeneratorValid && fRows->empty()) {
    // The generator may derive a condition from the grid's selected field. If that yields no row,
    // a blank one is added that exists only as controls.
    AddCondition(nullptr, true);
    if (fRows->empty()) Add(nullptr, DB::EOldFilterConditionType(-1), 0);
  }
  fBtn_Less->SetEnabled(GetRowCount() > 1);
  fBtn_Help->SetEnabled(HelpContext() != 0);
}

void TDB_DLG_OldFilterGenerator::FormCloseQuery(TObject*, bool& canClose) {
  canClose = true;
  // Done here and not in FormClose, because at this point the dialog can still stay open when a
  // row is refused.
  if (ModalResult() == mrOk && fGenerator) MakeFilter();
}

void TDB_DLG_OldFilterGenerator::FormClose(TObject*, Vcl::Forms::TCloseAction&) {
  if (ModalResult() == mrOk || !fGenerator) return;
  Hide();
  // The dialog opened without rows, so a condition in the generator came from this session, such
  // as the one FormShow adds. Refresh then drops edits that were never written: a value changed
  // from 15 to 99 shows 15 again.
  if (fRowsAtShow == 0) fGenerator->ClearExpression();
  Refresh();
}

void TDB_DLG_OldFilterGenerator::FormConstrainedResize(TObject*, int& minWidth, int& minHeight, int& maxWidth,
                                                       int& maxHeight) {
  minWidth = 400;
  // Equal minimum and maximum fix the height at the current number of rows; the maximum width
  // stays as passed in.
  minHeight = fFormHeight;
  maxHeight = fFormHeight;
  (void)maxWidth;
}

bool TDB_DLG_OldFilterGenerator::FormHelp(int, intptr_t data, bool& callHelp) {
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}

void TDB_DLG_OldFilterGenerator::fBtn_MoreClick(TObject*) {
  // Adds controls only; the generator learns of the row when MakeFilter runs.
  Add(nullptr, DB::EOldFilterConditionType(-1), 0);
  fBtn_Less->SetEnabled(true);
}

void TDB_DLG_OldFilterGenerator::fBtn_LessClick(TObject*) {
  if (GetRowCount() > 1) Drop();
  if (GetRowCount() <= 1) fBtn_Less->SetEnabled(false);
}

void TDB_DLG_OldFilterGenerator::fBtn_DelClick(TObject*) { ClearFilter(); }

// With 0 the help opens at the form's own help context, 15000 unless another was set.
void TDB_DLG_OldFilterGenerator::fBtn_HelpClick(TObject*) { BTL::ExecHelp(this, 0); }
