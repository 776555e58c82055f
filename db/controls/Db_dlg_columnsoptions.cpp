/*
 * Lets the user pick which grid columns are visible, and their background colours, in a modal
 * check list. Both Execute variants add missing columns to the grid, load the working set Options
 * and then build the list, where each item carries its TColumn pointer as its object, so later
 * steps can get from a row back to its column. Ticks live in the list while colours go straight
 * into Options, so the ticks have to be copied across before Options is complete. Clearing the
 * list drops texts, objects and ticks together, so the methods that rebuild it save and restore
 * all three. The column pointers belong to the grid and must stay valid while the list is in use.
 */
#include "db/controls/Db_dlg_columnsoptions.h"

#include <algorithm>
#include <map>
#include <vector>

#include "db/access/Db_iquery.h"
#include "db/controls/Db_gridutils.h"
#include "db/datasets/Db_fieldutils.h"
#include "platform/textrepo/TextRepo.h"
#include "ui/controls/Btl_controlhelpers.h"
#include "ui/controls/Btl_formextension.h"
#include "ui/forms/Btl_busyguards.h"
#include "ui/forms/Btl_formparts.h"

TDBColumnsOptionsDLG* DBColumnsOptionsDLG = nullptr;
BTL::GAuto_FormCreator<TDBColumnsOptionsDLG> gDBColumnsOptionsDLG(DBColumnsOptionsDLG, false, false);

namespace {

using BTL::Part;

// The form passed as owner frees the item, while adding it to parent is what makes it appear in
// the menu.
Vcl::Menus::TMenuItem* MenuItem(TComponent* owner, Vcl::Menus::TMenuItem* parent, const UnicodeString& name,
                                const UnicodeString& caption, TNotifyEvent click) {
  auto* item = new Vcl::Menus::TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetOnClick(click);
  parent->Add(item);
  return item;
}

// One list item with what travels with it.
struct CItem {
  UnicodeString text;
  // Points to the TColumn, which is not owned here. It also identifies the item when its tick has
  // to be found again after a sort.
  TObject* column;
  bool checked;
};

}  // namespace

TDBColumnsOptionsDLG::TDBColumnsOptionsDLG(TComponent* owner) : TForm(owner) {
  SetName(u"DBColumnsOptionsDLG");
  SetCaption(u"Spaltenoptionen");
  SetPosition(poScreenCenter);
  Font()->SetName(u"Tahoma");
  Font()->SetHeight(-11);
  SetClientWidth(366);
  SetClientHeight(556);
  Constraints()->SetMinWidth(355);

  // The panel heights and the list add up to the client height: 33 + 482 + 41 = 556. The panels
  // keep their height, and the alClient list takes up any change in size.
  fTopPanel = Part<TPanel>(this, this, u"fTopPanel", 0, 0, 366, 33);
  fTopPanel->SetAlign(alTop);
  fTopPanel->SetBevelOuter(bvNone);
  fTopPanel->SetCaption(UnicodeString());
  fAllOnButton = Part<TButton>(this, fTopPanel, u"fAllOnButton", 8, 4, 100, 25);
  fAllOnButton->SetCaption(u"Alle &sichtbar");
  fAllOnButton->SetOnClick(TNotifyEvent(this, &TDBColumnsOptionsDLG::fAllOnButtonClick));
  fAllOffbutton = Part<TButton>(this, fTopPanel, u"fAllOffbutton", 114, 4, 100, 25);
  fAllOffbutton->SetCaption(u"Alle &unsichtbar");
  fAllOffbutton->SetOnClick(TNotifyEvent(this, &TDBColumnsOptionsDLG::fAllOffbuttonClick));
  fSortingCheckBox = Part<TCheckBox>(this, fTopPanel, u"fSortingCheckBox", 224, 8, 130, 17);
  fSortingCheckBox->SetCaption(u"Sortiert");
  fSortingCheckBox->SetHint(u"Alphabetisch sortiert");
  fSortingCheckBox->SetShowHint(true);
  fSortingCheckBox->SetOnClick(TNotifyEvent(this, &TDBColumnsOptionsDLG::fSortingCheckBoxClick));

  fBottomPanel = Part<TPanel>(this, this, u"fBottomPanel", 0, 515, 366, 41);
  fBottomPanel->SetAlign(alBottom);
  fBottomPanel->SetBevelOuter(bvNone);
  fBottomPanel->SetCaption(UnicodeString());
  // Anchoring right and bottom keeps the buttons at a fixed distance from the right edge when the
  // dialog is widened, instead of the default left and top.
  const TAnchors rightBottom = TAnchors() << akRight << akBottom;
  fOkButton = Part<TButton>(this, fBottomPanel, u"fOkButton", 24, 8, 80, 25);
  fOkButton->SetCaption(u"OK");
  fOkButton->SetDefault(true);
  fOkButton->SetModalResult(mrOk);
  fTransferButton = Part<TButton>(this, fBottomPanel, u"fTransferButton", 110, 8, 80, 25);
  fTransferButton->SetCaption(u"Über&nehmen");
  fTransferButton->SetOnClick(TNotifyEvent(this, &TDBColumnsOptionsDLG::fTransferButtonClick));
  fCancelbutton = Part<TButton>(this, fBottomPanel, u"fCancelbutton", 196, 8, 80, 25);
  fCancelbutton->SetCaption(u"Abbrechen");
  fCancelbutton->SetCancel(true);
  fCancelbutton->SetModalResult(mrCancel);
  fHelpButton = Part<TButton>(this, fBottomPanel, u"fHelpButton", 282, 8, 80, 25);
  fHelpButton->SetCaption(u"&Hilfe");
  for (TButton* b : {fOkButton, fTransferButton, fCancelbutton, fHelpButton}) b->SetAnchors(rightBottom);

  fColumnsPopupMenu = new Vcl::Menus::TPopupMenu(this);
  fColumnsPopupMenu->SetName(u"fColumnsPopupMenu");
  Vcl::Menus::TMenuItem* root = fColumnsPopupMenu->Items();
  fSetColorMenu = MenuItem(this, root, u"fSetColorMenu", u"Hintergrundfarbe der Spalte ändern...",
                           TNotifyEvent(this, &TDBColumnsOptionsDLG::fSetColorMenuClick));
  fRemoveColorMenu = MenuItem(this, root, u"fRemoveColorMenu", u"Hintergrundfarbe der Spalte entfernen",
                              TNotifyEvent(this, &TDBColumnsOptionsDLG::fRemoveColorMenuClick));
  fClearColorsMenu = MenuItem(this, root, u"fClearColorsMenu", u"Hintergrundfarbe aller Spalte entfernen",
                              TNotifyEvent(this, &TDBColumnsOptionsDLG::fClearColorsMenuClick));
  // A caption of "-" makes the VCL draw a separator line, so the item gets an empty click event.
  fN1Menu = MenuItem(this, root, u"fN1Menu", u"-", TNotifyEvent());
  const TNotifyEvent mode(this, &TDBColumnsOptionsDLG::ColumnModeMenuClick);
  fMode_DisplayName_Menu = MenuItem(this, root, u"fMode_DisplayName_Menu", u"Spaltenbezeichnung", mode);
  fMode_FieldName_Menu = MenuItem(this, root, u"fMode_FieldName_Menu", u"Datenbankfeldbezeichnung", mode);
  fMode_DisplayAndFieldName_Menu =
      MenuItem(this, root, u"fMode_DisplayAndFieldName_Menu", u"Spaltenbezeichnung [Datenbankfeldbezeichnung]", mode);
  // Radio items with the same group index exclude each other, so the three naming modes act as one
  // choice. GetMode reads that choice back from the check marks; it is not stored anywhere else.
  for (Vcl::Menus::TMenuItem* m : {fMode_DisplayName_Menu, fMode_FieldName_Menu, fMode_DisplayAndFieldName_Menu}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(1);
  }
  fMode_DisplayName_Menu->SetChecked(true);

  fCheckListBox = Part<TCTL_CheckListBox>(this, this, u"fCheckListBox", 0, 33, 366, 482);
  fCheckListBox->SetAlign(alClient);
  // OnDrawItem fires only for an owner-drawn style, and that handler is what paints the column
  // colours.
  fCheckListBox->SetStyle(Vcl::Stdctrls::lbOwnerDrawFixed);
  fCheckListBox->SetItemHeight(13);
  fCheckListBox->SetSorted(true);
  fCheckListBox->SetPopupMenu(fColumnsPopupMenu);
  fCheckListBox->SetOnDrawItem(Vcl::Stdctrls::TDrawItemEvent(this, &TDBColumnsOptionsDLG::fCheckListBoxDrawItem));

  fColorDialog = new Vcl::Dialogs::TColorDialog(this);
  fColorDialog->SetName(u"fColorDialog");

  SetOnHelp(THelpEvent(this, &TDBColumnsOptionsDLG::FormHelp));
  FormExtension = new BTL::CFormExtension(this);
  FormExtension->setHelpControl(fHelpButton);
  // A help context that is already set is kept; the default applies only when it is zero.
  if (HelpContext() == 0) SetHelpContext(500200);
}

// The menu, its items and the colour dialog have the form as owner and go with it; FormExtension
// is released explicitly.
TDBColumnsOptionsDLG::~TDBColumnsOptionsDLG() { delete FormExtension; }

void TDBColumnsOptionsDLG::AfterConstruction() {
  TForm::AfterConstruction();
  // Without a text repository the German captions from the constructor stay in place.
  if (_g_IDS) {
    const UnicodeString s(u"ids_DB");
    TVR_IDS& ids = *_g_IDS;
    SetCaption(ids.ValueS(s, u"kIDS_ColumnsTitle"));
    fAllOnButton->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_AllOn"));
    fAllOffbutton->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_AllOff"));
    fSortingCheckBox->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_Sorted"));
    fOkButton->SetCaption(ids.ValueS(s, u"DB_IDS_OK"));
    fTransferButton->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_Transf"));
    fCancelbutton->SetCaption(ids.ValueS(s, u"DB_IDS_CANCEL"));
    fHelpButton->SetCaption(ids.ValueS(s, u"DB_IDS_HELP"));
    fSetColorMenu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_SetCol"));
    fRemoveColorMenu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_RemCol"));
    fClearColorsMenu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_ClearCol"));
    fMode_DisplayName_Menu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_ModeDisplayName"));
    fMode_FieldName_Menu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_ModeFieldName"));
    fMode_DisplayAndFieldName_Menu->SetCaption(ids.ValueS(s, u"IDS_DB_ColManager_ModeBoth"));
  }
  // Has to follow the translation, so that the extension receives the final caption and not the
  // constructor's.
  FormExtension->setOriginalCaption(Caption());
}

// ---------------------------------------------------------------------------
bool TDBColumnsOptionsDLG::Execute(TDBGrid* grid, const UnicodeString& info) {
  FormExtension->SetInfoCaption(info);
  Grid = grid;
  Applied = false;
  DB::AddMissingColumns(grid, false);
  Options.Assign(grid);
  if (SetCheckListBox() && ShowModal() == mrOk) {
    UpdateGrid();
    return true;
  }
  return false;
}

// Works on Options as a copy of the caller's layout and writes it back only after OK, so Cancel
// leaves the caller's layout as it was. Unlike the other variant it ignores the result of
// SetCheckListBox, so the dialog also opens, with an empty list, when the grid has no query. OK
// collects the ticks into Options and does not call UpdateGrid.
bool TDBColumnsOptionsDLG::Execute(TDBGrid* grid, DB::CDBColumnsOptions& options, const UnicodeString& info) {
  FormExtension->SetInfoCaption(info);
  Grid = grid;
  Applied = false;
  DB::AddMissingColumns(grid, false);
  Options.Assign(options);
  Options.Add(grid);
  SetCheckListBox();
  if (ShowModal() != mrOk) return false;
  UpdateColumnOptions();
  options.Assign(Options);
  return true;
}

bool TDBColumnsOptionsDLG::SetCheckListBox() {
  BTL::CHourGlassCursor cursor(true);
  TStrings* items = fCheckListBox->Items();
  items->BeginUpdate();
  // Calls EndUpdate on every way out, including the early return and an exception, so the list
  // cannot stay locked against repainting.
  struct End {
    TStrings* items;
    ~End() { items->EndUpdate(); }
  } end{items};
  // Has to be set before the list is filled, because IsHiddenCol reads Query for each column.
  Query = DB::AIQuery::Get(Grid);
  if (!Query) {
    items->Clear();
    return false;
  }
  return DoSetCheckListBox();
}

// Fills the list in grid order with sorting off, then sorts it if the box is ticked.
// SetCheckListBox must have set Query first, or no column counts as hidden.
bool TDBColumnsOptionsDLG::DoSetCheckListBox() {
  fCheckListBox->Items()->Clear();
  fCheckListBox->SetSorted(false);
  DB::CustomizedColumns(Grid, false);
  const EMode mode = GetMode();
  for (int i = 0; i < Grid->Columns()->Count(); ++i) {
    TColumn* column = Grid->Columns()->Items(i);
    if (IsHiddenCol(column->FieldName())) continue;
    // The tick needs the index AddObject returns, not i, because hidden columns are skipped: if
    // column 1 is hidden, column 2 becomes list item 1.
    const int index = fCheckListBox->Items()->AddObject(GetColumnName(column, mode), column);
    // A stored entry takes precedence over the column's own visibility, so a layout being edited
    // shows its own ticks and not those of the grid.
    const DB::CDBColumnOptions* entry = Options.Find(column->FieldName());
    fCheckListBox->SetChecked(index, entry ? entry->Visible : column->Visible());
  }
  if (fSortingCheckBox->Checked()) SetSorted(true);
  return true;
}

// A column counts as hidden only if the query knows the field and marks it so. With no query or an
// unknown field the answer is false and the column is listed.
bool TDBColumnsOptionsDLG::IsHiddenCol(const UnicodeString& fieldName) {
  DB::CFieldInfo info;
  return Query && Query->GetRoFieldInfoOf(fieldName, info) && info.Hidden;
}

// Both is the fallback: it results whenever neither of the first two items is checked.
TDBColumnsOptionsDLG::EMode TDBColumnsOptionsDLG::GetMode() const {
  if (fMode_DisplayName_Menu->Checked()) return kMode_DisplayName;
  if (fMode_FieldName_Menu->Checked()) return kMode_FieldName;
  return kMode_Both;
}

// Appends the column's zero-based position in the grid to the text. A column titled Name at index
// 3 reads "Name  (3)" in display name mode. The suffix also tells apart columns that share a
// title.
UnicodeString TDBColumnsOptionsDLG::GetColumnName(TColumn* column, EMode mode) const {
  UnicodeString name;
  switch (mode) {
    case kMode_DisplayName:
      name = column->Title()->Caption();
      break;
    case kMode_FieldName:
      name = column->FieldName();
      break;
    default:
      name = column->Title()->Caption() + u" [" + column->FieldName() + u" ]";
  }
  return name + u"  (" + System::Sysutils::IntToStr(column->Index()) + u")";
}

TDBColumnsOptionsDLG::TColumn* TDBColumnsOptionsDLG::ColumnOf(int index) const {
  return static_cast<TColumn*>(fCheckListBox->Items()->Objects(index));
}

// Copies the ticks into Options and then pushes each entry, colours included, onto its column. It
// serves both OK in the grid variant and Transfer, which leaves the dialog open. Columns left out
// of the list as hidden are not touched.
void TDBColumnsOptionsDLG::UpdateGrid() {
  Applied = true;
  BTL::CHourGlassCursor cursor(true);
  // Visibility first, then positions in ascending stored index so a stored order comes out
  // as stored whatever order the list shows.
  std::multimap<int, std::pair<DB::CDBColumnOptions*, TColumn*>> order;
  for (int i = 0; i < fCheckListBox->Items()->Count(); ++i) {
    TColumn* column = ColumnOf(i);
    DB::CDBColumnOptions& entry = Options.FindOrAdd(column);
    entry.Visible = fCheckListBox->Checked(i);
    // The multimap sorts by stored index and keeps entries whose indexes are equal, in list order.
    // With stored indexes A=2, B=0 and C=1, the columns are assigned as B, C, A.
    order.emplace(entry.Index, std::make_pair(&entry, column));
  }
  // Held until the end of the method, so it spans all the assignments below.
  DB::CLockGridLayout lock(Grid);
  for (auto& [index, pair] : order) pair.first->AssignTo(pair.second);
}

// Stores the ticks in Options without touching the grid, which is what separates the layout
// variant from UpdateGrid.
void TDBColumnsOptionsDLG::UpdateColumnOptions() {
  for (int i = 0; i < fCheckListBox->Items()->Count(); ++i)
    Options.FindOrAdd(ColumnOf(i)).Visible = fCheckListBox->Checked(i);
}

// Rebuilds the list under the new setting. Turning sorting off does not bring grid order back: the
// items return in the order they had, so the caller runs UpdateSorting afterwards.
void TDBColumnsOptionsDLG::SetSorted(bool sorted) {
  TStrings* items = fCheckListBox->Items();
  std::vector<CItem> saved;
  for (int i = 0; i < items->Count(); ++i)
    saved.push_back({items->Strings(i), items->Objects(i), fCheckListBox->Checked(i)});
  items->BeginUpdate();
  items->Clear();
  fCheckListBox->SetSorted(sorted);
  for (const CItem& item : saved) items->AddObject(item.text, item.column);
  // A sorted list may put an item at another position than it had in saved, so ticks are matched
  // by column pointer and not by position.
  for (int i = 0; i < items->Count(); ++i)
    for (const CItem& item : saved)
      if (item.column == items->Objects(i)) fCheckListBox->SetChecked(i, item.checked);
  items->EndUpdate();
}

// Sorting is switched off while the texts change, because a sorted list could move items during
// the loop and some would be missed. Restoring the flag through SetSorted rebuilds the list, so a
// sorted list is ordered by the new texts.
void TDBColumnsOptionsDLG::UpdateTitles() {
  const bool sorted = fCheckListBox->Sorted();
  SetSorted(false);
  const EMode mode = GetMode();
  TStrings* items = fCheckListBox->Items();
  for (int i = 0; i < items->Count(); ++i) items->SetStrings(i, GetColumnName(ColumnOf(i), mode));
  SetSorted(sorted);
}

// Puts an unsorted list into grid order by the columns' current Index. After alphabetical A, B, C,
// with grid positions C=0, A=1 and B=2, the list becomes C, A, B. A sorted list orders itself and
// is left alone.
void TDBColumnsOptionsDLG::UpdateSorting() {
  if (fCheckListBox->Sorted()) return;
  TStrings* items = fCheckListBox->Items();
  std::vector<CItem> saved;
  for (int i = 0; i < items->Count(); ++i)
    saved.push_back({items->Strings(i), items->Objects(i), fCheckListBox->Checked(i)});
  std::stable_sort(saved.begin(), saved.end(), [](const CItem& a, const CItem& b) {
    return static_cast<TColumn*>(a.column)->Index() < static_cast<TColumn*>(b.column)->Index();
  });
  items->BeginUpdate();
  items->Clear();
  for (size_t i = 0; i < saved.size(); ++i) {
    items->AddObject(saved[i].text, saved[i].column);
    // Position i is right here because the list is unsorted and AddObject appends.
    fCheckListBox->SetChecked(int(i), saved[i].checked);
  }
  items->EndUpdate();
}

// ---------------------------------------------------------------------------
void TDBColumnsOptionsDLG::fAllOnButtonClick(TObject*) {
  for (int i = 0; i < fCheckListBox->Items()->Count(); ++i) fCheckListBox->SetChecked(i, true);
}

void TDBColumnsOptionsDLG::fAllOffbuttonClick(TObject*) {
  for (int i = 0; i < fCheckListBox->Items()->Count(); ++i) fCheckListBox->SetChecked(i, false);
}

// The outer update pair spans both rebuilds, so the list repaints once and the intermediate order
// is not shown.
void TDBColumnsOptionsDLG::fSortingCheckBoxClick(TObject*) {
  fCheckListBox->Items()->BeginUpdate();
  SetSorted(fSortingCheckBox->Checked());
  UpdateSorting();
  fCheckListBox->Items()->EndUpdate();
}

void TDBColumnsOptionsDLG::fTransferButtonClick(TObject*) { UpdateGrid(); }

// The dialog opens with the stored colour if there is one, otherwise with the column's own. The
// choice goes into Options and reaches the grid with UpdateGrid.
void TDBColumnsOptionsDLG::fSetColorMenuClick(TObject*) {
  const int index = fCheckListBox->ItemIndex();
  if (index < 0) return;
  TColumn* column = ColumnOf(index);
  DB::CDBColumnOptions& entry = Options.FindOrAdd(column);
  fColorDialog->SetColor(entry.HasColor() ? entry.Color : column->Color());
  if (!fColorDialog->Execute()) return;
  entry.Color = fColorDialog->Color();
  fCheckListBox->Repaint();
}

void TDBColumnsOptionsDLG::fRemoveColorMenuClick(TObject*) {
  const int index = fCheckListBox->ItemIndex();
  if (index < 0) return;
  // Uses Find and not FindOrAdd: without an entry there is no colour to remove, and none should be
  // created for it.
  DB::CDBColumnOptions* entry = Options.Find(ColumnOf(index)->FieldName());
  if (!entry) return;
  entry->ClearColor();
  UpdateTitles();
}

// Clears the colours in Options for all entries, whichever row is selected; the rebuild in
// UpdateTitles also redraws the rows.
void TDBColumnsOptionsDLG::fClearColorsMenuClick(TObject*) {
  Options.ClearColors();
  UpdateTitles();
}

void TDBColumnsOptionsDLG::ColumnModeMenuClick(TObject* sender) {
  for (Vcl::Menus::TMenuItem* m : {fMode_DisplayName_Menu, fMode_FieldName_Menu, fMode_DisplayAndFieldName_Menu})
    m->SetChecked(false);
  // The check mark has to be set before UpdateTitles, which takes the mode from it through
  // GetMode.
  if (auto* item = dynamic_cast<Vcl::Menus::TMenuItem*>(sender)) item->SetChecked(true);
  UpdateTitles();
}

void TDBColumnsOptionsDLG::fCheckListBoxDrawItem(TWinControl*, int index, const System::Types::TRect& rect,
                                                 Vcl::Stdctrls::TOwnerDrawState state) {
  const DB::CDBColumnOptions* entry =
      index >= 0 && index < fCheckListBox->Items()->Count() ? Options.Find(ColumnOf(index)->FieldName()) : nullptr;
  if (entry && entry->HasColor())
    fCheckListBox->DrawItem2(index, rect, state, entry->Color);
  else
    fCheckListBox->DrawItem2(index, rect, state);
}

bool TDBColumnsOptionsDLG::FormHelp(int, intptr_t data, bool& callHelp) {
  // Clearing callHelp and returning true tells the VCL that the request is handled, so it does not
  // start its own help as well.
  callHelp = false;
  BTL::ExecHelp(this, int(data));
  return true;
}
