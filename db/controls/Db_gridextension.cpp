/*
 * Gives a data grid its find, sort, column, clipboard and popup functions on top of the base grid
 * extension. Key, mouse, painting and layout calls of the grid arrive here and are answered
 * directly or passed to helper objects. Each helper is created by its getter at first use, so code
 * that must not create one tests the member pointer instead. FOptions decides which functions are
 * on, and the dataset state decides whether find and sort may run now. Popup items carry tags that
 * tie CreateEditPopup, DoPopup and DoPopupItemClick together.
 */
#include "db/controls/Db_gridextension.h"

#include "db/controls/Db_columnsmanager.h"
#include "db/controls/Db_dlg_setcolvalues.h"
#include "db/controls/Db_gridutils.h"
#include "db/controls/Db_testsupport.h"
#include "db/controls/Db_tools.h"
#include "db/datasets/Db_clipboard.h"
#include "db/datasets/Db_conflictinfo.h"
#include "db/datasets/Db_fieldutils.h"
#include "db/datasets/Db_viewfieldsmenu.h"
#include "db/filter/C_db_filter.h"
#include "db/filter/Db_cdbfind.h"
#include "db/filter/Db_cdborder.h"
#include "db/filter/Db_find.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_messagebox.h"
#include "ui/controls/Ctl_menuitem.h"
#include "ui/draw/Btl_msgbox.h"

namespace DB {

using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using System::Classes::ssShift;
using Vcl::Dbgrids::TCustomDBGrid;
using Vcl::Menus::TMenuItem;

// Both hooks are shared by all grids and start as null, so DoPopup and DoKeyDown test them before
// calling. Without a script menu hook the scripts item gets no children from here and stays
// hidden.
CDBGridExtension::FPtr_OpenScriptDialog CDBGridExtension::smOpenScriptDialogFP = nullptr;
CDBGridExtension::FPtr_MakeScriptMenu CDBGridExtension::smMakeScriptMenuFP = nullptr;

namespace {

// The data grid's protected members, reached as a derived grid reaches them.
struct DBGridAccess : TCustomDBGrid {
  using TCustomDBGrid::ColEnter;
  using TCustomDBGrid::ColExit;
  using TCustomDBGrid::DrawCellHighlight;
  using TCustomDBGrid::HideEditor;
};

// The tag is the only link between a popup item and its behaviour. A new item needs a value here,
// a case in DoPopup for its enabled state and one in DoPopupItemClick for its action; without the
// last, a click does nothing. Zero stays unused because it is the default tag, which the separator
// line has.
enum EPopupTag : int {
  kTagScripts = 1,
  kTagCut = 2,
  kTagCopy = 3,
  kTagPaste = 4,
  kTagDelete = 5,
  kTagSetColValues = 6,
  kTagSelectAll = 7,
  kTagFind = 9,
  kTagFindRepeat = 10
};

const UnicodeString kSection = u"ids_DB";
const UnicodeString kConflictColumn = u"C_IS_DEFECT";

bool IsDesigning(const System::Classes::TComponent* c) {
  return c->ComponentState().Contains(System::Classes::csDesigning);
}

bool IsDestroying(const System::Classes::TComponent* c) {
  return c->ComponentState().Contains(System::Classes::csDestroying);
}

bool IsLoading(const System::Classes::TComponent* c) {
  return c->ComponentState().Contains(System::Classes::csLoading);
}

// Runs the cleanup at scope end, also when an exception leaves it.
template <class F>
class CFinally {
 public:
  explicit CFinally(F f) : fF(f) {}
  // Destructors are noexcept by default, so a cleanup that throws ends the program. The callers'
  // lambdas capture by reference, so whatever they restore must be declared before the CFinally
  // object.
  ~CFinally() { fF(); }
  CFinally(const CFinally&) = delete;
  CFinally& operator=(const CFinally&) = delete;

 private:
  F fF;
};

}  // namespace

// ---------------------------------------------------------------------------
// The popup.

CDBGridExtension::TDBGrid_PopupMenu::TDBGrid_PopupMenu(System::Classes::TComponent* owner, CDBGridExtension* extension,
                                                       TDBGrid* grid)
    : TPopupMenu(owner), FExtension(extension), FGrid(grid) {}

void CDBGridExtension::TDBGrid_PopupMenu::DoPopup(TObject* sender) {
  TDataSet* ds = FExtension->GetDataSet();
  // Has to run before the loop, because the scripts item is shown only if it has children after
  // this call. The dataset may be null here.
  if (smMakeScriptMenuFP) smMakeScriptMenuFP(ds, FScriptsItem);
  // The row commands need an open dataset that is not in the middle of an edit or insert. Paste is
  // the one that does without the empty check, so rows can be pasted into an empty table.
  const bool browsing = ds && ds->Active() && ds->State() == Data::Db::dsBrowse;
  const bool empty = !ds || ds->IsEmpty();
  const bool readOnly = FGrid->ReadOnly();
  TMenuItem* root = Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    switch (item->Tag()) {
      case kTagScripts:
        item->SetVisible(item->Count() > 0);
        break;
      case kTagCut:
      case kTagDelete:
        item->SetEnabled(browsing && !empty && !readOnly);
        break;
      case kTagCopy:
      case kTagSelectAll:
      case kTagFind:
      case kTagFindRepeat:
        item->SetEnabled(browsing && !empty);
        break;
      case kTagPaste:
        item->SetEnabled(browsing && !readOnly && FExtension->getCanPaste());
        break;
      case kTagSetColValues:
        item->SetEnabled(browsing && !empty && !readOnly && AllowSetColValues(GetSelectedField(FGrid)));
        break;
      default:
        break;
    }
  }
  // Called last, so a handler on the popup event sees the finished states and can still change
  // them.
  TPopupMenu::DoPopup(sender);
}

// ---------------------------------------------------------------------------
// Lifetime.

CDBGridExtension::CDBGridExtension(TDBGrid* grid)
    : BTL::CGridExtension(grid), FGrid(grid), FOptions(DefaultDBGridOptions2()) {}

CDBGridExtension::~CDBGridExtension() {
  // The helpers may never have been created; deleting null does nothing. FPopup is missing here on
  // purpose of ownership: it belongs to the grid's owner, or to the grid itself, which frees it.
  delete FColumnsManager;
  delete FFind;
  delete FOrder;
  delete FViewFieldsMenuManager;
  delete FClipboard;
}

Data::Db::TDataSet* CDBGridExtension::GetDataSet() const {
  if (!FGrid || !FGrid->DataSource()) return nullptr;
  return FGrid->DataSource()->DataSet();
}

CDB_Find* CDBGridExtension::getFind() {
  // Creates on first call, as the other getters below do, and the extension owns the result.
  // Passive paths such as Activate or LayoutChanged use FFind and its siblings directly, so that a
  // mere repaint does not create helpers.
  if (!FFind) FFind = new CDB_Find(FGrid);
  return FFind;
}

CDB_Order* CDBGridExtension::getOrder() {
  if (!FOrder) FOrder = new CDB_Order(FGrid);
  return FOrder;
}

CDBColumnsManager* CDBGridExtension::getColumnsManager() {
  if (!FColumnsManager) FColumnsManager = new CDBColumnsManager(FGrid);
  return FColumnsManager;
}

CViewFieldsMenuManager* CDBGridExtension::getViewFieldsMenuManager() {
  if (!FViewFieldsMenuManager) FViewFieldsMenuManager = new CViewFieldsMenuManager(FGrid);
  return FViewFieldsMenuManager;
}

CDBGridClipboard* CDBGridExtension::getClipboard() {
  if (!FClipboard) FClipboard = new CDBGridClipboard();
  return FClipboard;
}

// ---------------------------------------------------------------------------
// Forwarded grid methods.

void CDBGridExtension::Loaded() {
  if (FOrder && FOptions.Contains(kDG_Sorting)) {
    // Grouping and cursor keeping are set before InitOrder, so the order starts with the options
    // already in force. Helpers created later miss this call.
    FOrder->setGrouped(FOptions.Contains(kDG_SortingGrouped));
    FOrder->setKeepCursor(FOptions.Contains(kDG_KeepCursor));
    FOrder->InitOrder();
  }
  if (FColumnsManager) FColumnsManager->GridLoaded();
  if (IsViewFieldsMenuManagerValid()) FViewFieldsMenuManager->InitMenus();
  if (FOptions.Contains(kDG_DG_EditPopup)) CreateEditPopup();
}

void CDBGridExtension::LayoutChanged() {
  // Does nothing while the layout is locked, the grid is loading or it is being destroyed, when
  // columns and helpers may be half built or half gone.
  if (FGrid->LayoutLock() > 0 || IsLoading(FGrid) || IsDestroying(FGrid)) return;
  if (TColumn* column = DB::FindColumnByFieldName(FGrid, kConflictColumn)) {
    TDataSet* ds = GetDataSet();
    // The conflict column is hidden when the dataset does not supply its field. Without a dataset
    // it is left as it is. The Visible test keeps repeated calls from setting the property again,
    // which could start another layout change.
    if (ds && !ds->FindField(kConflictColumn) && column->Visible()) column->SetVisible(false);
  }
  if (FOrder && FOptions.Contains(kDG_Sorting)) FOrder->UpdateOrder();
  if (FColumnsManager) FColumnsManager->GridLayoutChanged();
  if (IsViewFieldsMenuManagerValid()) FViewFieldsMenuManager->UpdateMenus();
}

void CDBGridExtension::Activate() {
  if (FFind) FFind->Activate();
  if (FOrder) FOrder->Activate();
  if (FColumnsManager) FColumnsManager->Activate();
  if (IsViewFieldsMenuManagerValid()) FViewFieldsMenuManager->Activate();
}

void CDBGridExtension::Invalidate() {
  if (FOrder) FOrder->Activate();
}

bool CDBGridExtension::IsViewFieldsMenuManagerValid() const {
  if (!FViewFieldsMenuManager) return false;
  TMenuItem* item = FViewFieldsMenuManager->getMenuItem();
  // False when both managers hold the same menu item. The columns manager then looks after it
  // alone, and the two do not fill one menu twice.
  return !(FColumnsManager && item && FColumnsManager->MenuItem == item);
}

unsigned char CDBGridExtension::GetIndicatorOffset() const {
  // Grid columns count the indicator, dataset columns do not. With the indicator shown, the first
  // data column is grid column 1; without it, 0.
  return FGrid->Options().Contains(Vcl::Dbgrids::dgIndicator) ? 1 : 0;
}

bool CDBGridExtension::DrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state,
                                      bool hasTextAttributes, bool enabled) {
  // The result tells the caller whether the cell has been painted; false leaves the drawing to it.
  // The conflict colours come first and so win over the disabled look, text attributes and column
  // colour.
  Vcl::Graphics::TCanvas* canvas = getCanvas();
  const CConflictInfo* conflict = CConflictInfo::Get();
  if (conflict->Active) {
    TDataSet* ds = GetDataSet();
    Data::Db::TField* field = ds && ds->Active() ? ds->FindField(conflict->FieldName) : nullptr;
    if (field && !field->IsNull() && field->AsInteger() != 0) {
      const Vcl::Dbgrids::TDrawColumnCellEvent saved = FGrid->OnDrawColumnCell();
      // The draw event is off while the text is drawn, so a handler cannot paint over the conflict
      // colours or re-enter this method. It comes back on return and also when drawing throws.
      FGrid->SetOnDrawColumnCell({});
      CFinally restore([&] { FGrid->SetOnDrawColumnCell(saved); });
      canvas->Font()->SetColor(conflict->FontColor);
      canvas->Brush()->SetColor(conflict->Color);
      DrawTextW(column, rect, hasTextAttributes);
      return true;
    }
  }
  if (!enabled) {
    if (column) column->Font()->SetColor(Vcl::Graphics::clGrayText);
    return false;
  }
  if (hasTextAttributes) {
    // DBGridAccess is never instantiated. Its using-declarations make the address a pointer to a
    // TCustomDBGrid member, so it applies to FGrid without a cast.
    if (state.Contains(Vcl::Grids::gdFocused)) (FGrid->*&DBGridAccess::DrawCellHighlight)(rect, state, dataCol, 0);
    DrawTextW(column, rect, true);
    return true;
  }
  // Only a colour that differs from the default is painted here. Selected cells are left out so
  // that the selection stays visible.
  if (column && column->Color() != column->DefaultColor() && !state.Contains(Vcl::Grids::gdSelected)) {
    canvas->Brush()->SetColor(column->Color());
    canvas->Font()->SetColor(column->Font()->Color());
    FGrid->DefaultDrawColumnCell(rect, dataCol, column, state);
    return true;
  }
  return false;
}

void CDBGridExtension::MoveCol(int col, int direction) {
  // Clamps col to the data columns, then steps over hidden ones in the given direction. With the
  // indicator on and 5 columns, col 9 becomes 4; if column 4 has width 0 and direction is -1, it
  // becomes 3. Running off either end leaves the cursor where it was. With direction 0 a hidden
  // column is not skipped.
  const int indicator = GetIndicatorOffset();
  const int count = getColCount();
  if (col >= count) col = count - 1;
  if (col < indicator) col = indicator;
  if (direction != 0) {
    while (col >= indicator && col < count && getColWidths(col) <= 0) col += direction;
    if (col < indicator || col >= count) return;
  }
  const int old = getCol();
  if (col == old) return;
  // An exit handler may itself ask for a column move. The flag keeps that inner call from running
  // the exit handling a second time, and it is cleared even if the handler throws.
  if (!FInColExit) {
    FInColExit = true;
    CFinally clear([&] { FInColExit = false; });
    (FGrid->*&DBGridAccess::ColExit)();
  }
  // The exit handling may already have moved the cursor. That move stands, and the one asked for
  // is dropped.
  if (getCol() != old) return;
  if (!FGrid->Options().Contains(Vcl::Dbgrids::dgAlwaysShowEditor)) (FGrid->*&DBGridAccess::HideEditor)();
  // Turns the grid column into a dataset column index, which is what SetSelectedIndex takes. A
  // negative index means no such column, and nothing moves.
  const int index = FGrid->ColumnOfGridColumn(col);
  if (index < 0) return;
  // The grid's own column change runs the exit handling again; it already ran
  // above, so its event is held back for the move.
  const System::Classes::TNotifyEvent onExit = FGrid->OnColExit();
  FGrid->SetOnColExit({});
  CFinally restore([&] { FGrid->SetOnColExit(onExit); });
  FGrid->SetSelectedIndex(index);
}

bool CDBGridExtension::IsKeyAllowed(WORD key, TShiftState, bool append, bool insert, bool del) const {
  if (!append && (key == VK_TAB || key == VK_LEFT || key == VK_DOWN)) return false;
  if (!insert && (key == VK_INSERT || key == VK_TAB || key == VK_LEFT || key == VK_DOWN)) return false;
  if (!del && key == VK_DELETE) return false;
  return true;
}

bool CDBGridExtension::IsKeyAllowed(WORD key, TShiftState shift) const {
  // Takes the three permissions from the current options and leaves the decision to the overload
  // above.
  return IsKeyAllowed(key, shift, FOptions.Contains(kDG_Append), FOptions.Contains(kDG_Insert),
                      FOptions.Contains(kDG_Delete));
}

bool CDBGridExtension::DoKeyDown(TObject* sender, WORD& key, TShiftState shift) {
  // The program's own handler comes before everything else, including the base extension. It sees
  // F2 and Insert with any modifiers, but Delete only with Ctrl. If it leaves done false, the key
  // goes on through the normal handling.
  if (OnDataSetAction && (key == VK_F2 || key == VK_INSERT || (key == VK_DELETE && shift.Contains(ssCtrl)))) {
    if (TDataSet* ds = GetDataSet()) {
      const EDataSetAction action = key == VK_INSERT ? EDataSetAction::Insert
                                    : key == VK_F2   ? EDataSetAction::Edit
                                                     : EDataSetAction::Delete;
      bool done = false;
      OnDataSetAction(ds, action, done);
      if (done) return true;
    }
  }
  if (BTL::CGridExtension::DoKeyDown(sender, key, shift)) return true;

  const TShiftState mods = KeyModifiers(shift);
  const bool find = FOptions.Contains(kDG_Find);
  const bool sorting = FOptions.Contains(kDG_Sorting);
  // Find, sort and cancel return their own result, so a key that cannot act now, say because the
  // dataset is being edited, counts as not handled.
  if (find && key == 0x46 && mods == KeyShift(true, false, false)) return ExecFind();
  if (find && key == VK_F3 && mods.Empty()) return RepeatFind();
  if (find && key == VK_ESCAPE && mods == KeyShift(false, true, false)) return CancelFind();
  // The test with Alt must stay before the next one, which asks only for Ctrl: in the other order,
  // a press with both would sort instead of removing the sort. In the next test Shift adds the
  // field to the existing sort.
  if (sorting && key == 0x4F && mods.Contains(ssCtrl) && mods.Contains(ssAlt)) return RemoveSelectedFieldSorting();
  if (sorting && key == 0x4F && mods.Contains(ssCtrl)) return SortSelectedField(mods.Contains(ssShift));
  if ((key == VK_F2 || key == VK_F12) && mods.Contains(ssAlt)) {
    Vcl::Dbgrids::TDBGridOptions options = FGrid->Options();
    if (options.Contains(Vcl::Dbgrids::dgAlwaysShowEditor))
      options >> Vcl::Dbgrids::dgAlwaysShowEditor;
    else
      options << Vcl::Dbgrids::dgAlwaysShowEditor;
    FGrid->SetOptions(options);
    return true;
  }
  if (key == VK_F12 && mods == KeyShift(true, true, false)) {
    if (smOpenScriptDialogFP)
      if (TDataSet* ds = GetDataSet()) smOpenScriptDialogFP(ds);
    return true;
  }
  const bool grow = key == VK_ADD || key == VK_OEM_PLUS;
  const bool shrink = key == VK_SUBTRACT || key == VK_OEM_MINUS;
  if ((grow || shrink) && mods == KeyShift(true, false, false)) {
    // Both fonts change under one layout lock, so the grid is laid out once instead of once per
    // font.
    FGrid->BeginLayout();
    {
      CFinally end([&] { FGrid->EndLayout(); });
      for (Vcl::Graphics::TFont* font : {FGrid->TitleFont(), FGrid->Font()}) {
        const int size = font->Size() + (grow ? 1 : -1);
        // The floor applies only when shrinking: size 9 becomes 8, while 6 would become 5 and is
        // held at 6. Growing has no upper limit here.
        font->SetSize(grow ? size : std::max(size, 6));
      }
    }
    // Skipped while an outer lock is still held; a layout change would be ignored then anyway.
    if (FGrid->LayoutLock() == 0) FGrid->LayoutChanged();
    return true;
  }
  // Reached only by keys nothing above has taken. The result is false either way, so the grid goes
  // on with whatever is left in key.
  DB::ExecuteTestSupport(FGrid, key, shift);
  return false;
}

void CDBGridExtension::MouseDown(TMouseButton, TShiftState shift, int, int) {
  // Without the edit popup the whole method does nothing, including the deselection at its end.
  if (!FPopup) return;
  Vcl::Grids::TInplaceEdit* editor = FGrid->InplaceEditor();
  // While the in-place editor has the focus, the row popup is taken off the grid so that row
  // commands do not come up during text editing. A different menu set on the grid is left alone in
  // that case, but is replaced by FPopup otherwise.
  if (editor && editor->Focused()) {
    if (FGrid->PopupMenu() == FPopup) FGrid->SetPopupMenu(nullptr);
  } else if (FGrid->PopupMenu() != FPopup) {
    FGrid->SetPopupMenu(FPopup);
  }
  // A click without modifiers takes the current row out of the multi-selection; with Ctrl, Shift
  // or Alt held the selection is left to the grid.
  if (KeyModifiers(shift).Empty() && FGrid->Options().Contains(Vcl::Dbgrids::dgMultiSelect) &&
      FGrid->SelectedRows()->CurrentRowSelected())
    FGrid->SelectedRows()->SetCurrentRowSelected(false);
}

CDBGridExtension::TColumn* CDBGridExtension::FindColumnByFieldName(const UnicodeString& fieldName) const {
  return DB::FindColumnByFieldName(FGrid, fieldName);
}

// ---------------------------------------------------------------------------
// Find and sort.

bool CDBGridExtension::getCanFind() const {
  TDataSet* ds = GetDataSet();
  return ds && ds->State() == Data::Db::dsBrowse && FOptions.Contains(kDG_Find);
}

bool CDBGridExtension::getCanSortSelectedField() const {
  TDataSet* ds = GetDataSet();
  if (!ds || ds->State() != Data::Db::dsBrowse || !FOptions.Contains(kDG_Sorting)) return false;
  Data::Db::TField* field = GetSelectedField(FGrid);
  // A calculated field is worked out on the client and cannot be sorted by. No selected field
  // counts as not sortable.
  return field && !field->Calculated();
}

bool CDBGridExtension::ExecFind() {
  if (!getCanFind()) return false;
  getFind()->Execute();
  return true;
}

bool CDBGridExtension::RepeatFind() {
  if (!getCanFind()) return false;
  getFind()->Repeat();
  return true;
}

bool CDBGridExtension::CancelFind() {
  // Reads FFind instead of calling getFind, since cancelling must not create a search. False when
  // nothing is running lets the key keep its usual meaning.
  if (!FFind || !FFind->getFind() || !FFind->getFind()->IsBusy()) return false;
  FFind->getFind()->UserCancel();
  return true;
}

bool CDBGridExtension::SortSelectedField(bool add) {
  if (!getCanSortSelectedField()) return false;
  getOrder()->OrderBy(GetSelectedField(FGrid), add);
  return true;
}

bool CDBGridExtension::RemoveSelectedFieldSorting() {
  if (!getCanSortSelectedField()) return false;
  getOrder()->RemoveSorting(GetSelectedField(FGrid));
  return true;
}

void CDBGridExtension::ClearSorting() { getOrder()->ClearSorting(); }

// ---------------------------------------------------------------------------
// Row operations.

bool CDBGridExtension::getCanPaste() const { return FClipboard && !FClipboard->IsEmpty(); }

void CDBGridExtension::CutSelectedRows() { getClipboard()->CutFrom(FGrid); }
void CDBGridExtension::CopySelectedRows() { getClipboard()->CopyFrom(FGrid); }
void CDBGridExtension::PasteSelectedRows() { getClipboard()->PasteTo(FGrid); }

void CDBGridExtension::SelectAllRows() { DB::SelectAllRows(FGrid); }

void CDBGridExtension::DelSelectedRows() {
  // Shared by both paths below. Any answer but Yes, closing the box included, deletes nothing.
  auto ask = [] {
    return CMsgBoxExRep::MessageBox1(I18N_Value(kSection, u"kIDS_DeleteSelectedRowsQuestion"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
  };
  // Picked rows are confirmed only if the grid has dgConfirmDelete. If none of them was actually
  // deleted, the code goes on to the current record, which needs its own confirmation.
  if (FGrid->SelectedRows()->Count() > 0) {
    if (FGrid->Options().Contains(Vcl::Dbgrids::dgConfirmDelete) && !ask()) return;
    if (DeleteSelectedRows(FGrid) > 0) return;
  }
  // No row picked: the current record goes, but only once the user said so.
  TDataSet* ds = GetDataSet();
  if (!ds || !ds->Active() || ds->IsEmpty()) return;
  if (!ask()) return;
  ds->Delete();
}

void CDBGridExtension::SetColValues() {
  // One dialog object serves all grids, so the warning text is set on every call, to empty if need
  // be. Otherwise the warning of the previous grid would still show.
  TDB_DLG_SetColValues* dialog = gDB_DLG_SetColValues;
  if (FOptions.Contains(kDG_DG_ConfirmSetColValues) && _g_IDS)
    dialog->WarningText = I18N_Value(kSection, u"kIDS_SET_TABLE_WARNING");
  else
    dialog->WarningText = UnicodeString();
  dialog->Execute(FGrid, UnicodeString(), UnicodeString());
}

void CDBGridExtension::CreateEditPopup() {
  // The first call decides: both Loaded and setOptions may come here, and a popup that exists is
  // kept with the items chosen at that time. Options changed later do not add or remove items. At
  // design time no popup is made.
  if (FPopup || IsDesigning(FGrid)) return;
  // Without an owner the grid keeps the popup, so it does not outlive it.
  System::Classes::TComponent* owner = FGrid->Owner() ? FGrid->Owner() : FGrid;
  FPopup = new TDBGrid_PopupMenu(owner, this, FGrid);
  FGrid->SetPopupMenu(FPopup);
  TMenuItem* root = FPopup->Items();

  // FPopup owns the items and frees them with itself. A shortcut of 0 means none, as for deleting,
  // which has to be picked from the menu.
  auto add = [&](int tag, const char16_t* key, Vcl::Menus::TShortCut shortCut) {
    auto* item = new TMenuItem(FPopup);
    item->SetTag(tag);
    item->SetCaption(I18N_Value(kSection, key));
    item->SetShortCut(shortCut);
    item->SetOnClick(System::Classes::TNotifyEvent(this, &CDBGridExtension::DoPopupItemClick));
    root->Add(item);
  };
  const TShiftState ctrl = KeyShift(true, false, false);

  // Starts hidden and empty. FScriptsItem lets DoPopup hand it to the script menu hook each time
  // the popup opens.
  auto* scripts = new TCTL_MenuItem(FPopup);
  scripts->SetTag(kTagScripts);
  scripts->SetCaption(I18N_Value(kSection, u"kIDS_Scripts"));
  scripts->SetVisible(false);
  root->Add(scripts);
  FPopup->FScriptsItem = scripts;

  bool rowItems = false;
  if (FOptions.Contains(kDG_DG_CutCopyPaste)) {
    add(kTagCut, u"kIDS_CutSelectedRows", Vcl::Menus::ShortCut(WORD('X'), ctrl));
    add(kTagCopy, u"kIDS_CopySelectedRows", Vcl::Menus::ShortCut(WORD('C'), ctrl));
    add(kTagPaste, u"kIDS_PasteSelectedRows", Vcl::Menus::ShortCut(WORD('V'), ctrl));
    rowItems = true;
  }
  if (FOptions.Contains(kDG_Delete)) {
    add(kTagDelete, u"kIDS_DelSelectedRows", 0);
    rowItems = true;
  }
  if (FOptions.Contains(kDG_DG_SetColValues)) {
    add(kTagSetColValues, u"kIDS_SetColValues", 0);
    rowItems = true;
  }
  // Selecting all rows is offered only if the menu has a command that works on rows and the grid
  // allows more than one to be selected.
  if (rowItems && FGrid->Options().Contains(Vcl::Dbgrids::dgMultiSelect))
    add(kTagSelectAll, u"kIDS_SelectAllRows", Vcl::Menus::ShortCut(WORD('A'), ctrl));
  if (FOptions.Contains(kDG_Find)) {
    auto* line = new TMenuItem(FPopup);
    line->SetCaption(u"-");
    root->Add(line);
    add(kTagFind, u"kIDS_Find", Vcl::Menus::ShortCut(WORD('F'), ctrl));
    add(kTagFindRepeat, u"kIDS_FindRepeat", Vcl::Menus::ShortCut(VK_F3, TShiftState()));
  }
  if (FOptions.Contains(kDG_EditColumnsDef)) getColumnsManager()->InitMenus(FPopup);
}

void CDBGridExtension::DoPopupItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  // Cut, copy, paste, delete and set values are not checked again here and rely on the enabled
  // states from DoPopup. The two find calls repeat their own check.
  switch (item->Tag()) {
    case kTagCut:
      CutSelectedRows();
      break;
    case kTagCopy:
      CopySelectedRows();
      break;
    case kTagPaste:
      PasteSelectedRows();
      break;
    case kTagDelete:
      DelSelectedRows();
      break;
    case kTagSetColValues:
      SetColValues();
      break;
    case kTagSelectAll:
      SelectAllRows();
      break;
    case kTagFind:
      ExecFind();
      break;
    case kTagFindRepeat:
      RepeatFind();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Options and bindings.

void CDBGridExtension::setOptions(EDBGridOptions2 options) {
  // Stored first, since CreateEditPopup picks its items from FOptions. An order that exists
  // already gets the new settings at once; one created later does not get them from here.
  FOptions = options;
  if (FOrder) {
    FOrder->setGrouped(FOptions.Contains(kDG_SortingGrouped));
    FOrder->setKeepCursor(FOptions.Contains(kDG_KeepCursor));
  }
  if (FOptions.Contains(kDG_DG_EditPopup)) CreateEditPopup();
}

// Reading the filter creates the find helper if there is none yet, because the filter is kept by
// the search object inside it.
TDB_Filter* CDBGridExtension::getFilter() { return getFind()->getFind()->getFilter(); }

void CDBGridExtension::setFilter(TDB_Filter* filter) { getFind()->getFind()->setFilter(filter); }

void CDBGridExtension::setTools(TDB_Tools* tools) {
  FTools = tools;
  // The tools are remembered in any case, but the buttons are connected only in a running grid.
  // Going on during destruction would create new find and order helpers for a grid that is about
  // to vanish.
  if (!tools || IsDestroying(FGrid) || IsDesigning(FGrid)) return;
  CDB_Find* find = getFind();
  find->setControl(tools->getButton(EDB_ToolBtn::Find));
  find->setRepeatControl(tools->getButton(EDB_ToolBtn::FindRepeat));
  CDB_Order* order = getOrder();
  order->setControl_Edit(tools->getButton(EDB_ToolBtn::Sort_Edit));
  order->setControl_ASC(tools->getButton(EDB_ToolBtn::Sort_ASC));
  order->setControl_DESC(tools->getButton(EDB_ToolBtn::Sort_DESC));
  // A grid may have no filter. One that is to get its buttons here must be set before the tools
  // are.
  if (TDB_Filter* filter = find->getFind()->getFilter()) {
    filter->Control_Edit = tools->getButton(EDB_ToolBtn::Filter);
    filter->Control_Add_AND = tools->getButton(EDB_ToolBtn::AddFieldFilter_AND);
    filter->Control_Add_OR = tools->getButton(EDB_ToolBtn::AddFieldFilter_OR);
    filter->Control_Drop = tools->getButton(EDB_ToolBtn::DelLastFieldFilter);
    filter->Control_Clear = tools->getButton(EDB_ToolBtn::ClearFilter);
  }
}

}  // namespace DB
