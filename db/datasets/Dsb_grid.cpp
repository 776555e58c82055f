/*
 * Implements the record-list grid over a TDSB_DataSet: commands arrive from the popup menu, the
 * keyboard and the mouse and are carried out by the dataset, the clipboard or the find helper.
 * IsActive reads the dataset anew from the data source into FDSBDataSet, so the row commands call
 * it before they use that pointer. A row drag starts in MouseDown, which opens a busy phase on the
 * dataset, goes on through MouseMove and the scroll timer into MoveRecToRow, and ends in MouseUp,
 * which closes the phase and resyncs. Record moves run inside InUpdate, which holds back the
 * layout and repaints at the outermost level.
 */
#include "db/datasets/Dsb_grid.h"

#include <cstdlib>

#include "db/controls/Db_dlg_setcolvalues.h"
#include "db/controls/Db_gridextension.h"
#include "db/controls/Db_testsupport.h"
#include "db/datasets/Db_datalinks.h"
#include "db/datasets/Db_palette.h"
#include "db/datasets/Dsb_clipboard.h"
#include "db/filter/Db_cdbfind.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/textrepo/TextRepo.h"
#include "platform/vcl/Vcl_dialogs.h"
#include "platform/win/Win_keys.h"
#include "platform/win/Win_messagebox.h"
#include "ui/draw/Btl_msgbox.h"
#include "ui/forms/Btl_busyguards.h"

using System::UnicodeString;
using System::Classes::ssAlt;
using System::Classes::ssCtrl;
using Vcl::Dbgrids::TBookmarkList;
using Vcl::Menus::TMenuItem;

namespace {

const UnicodeString kSection = u"ids_DSB";

// The tag is the link between an item made in CreateItems, its enabling in DoPopup and its command
// in ItemClick; a new command needs its tag in all three. Values start at 1 so that the separator
// lines, whose tag stays 0, match none of them.
enum EPopupTag : int {
  kTagCut = 1,
  kTagCopy = 2,
  kTagPaste = 3,
  kTagDelete = 4,
  kTagSetColValues = 5,
  kTagSelectAll = 6,
  kTagUnite = 7,
  kTagFind = 8,
  kTagFindRepeat = 9
};

bool IsDesigning(const System::Classes::TComponent* c) {
  return c->ComponentState().Contains(System::Classes::csDesigning);
}

// The text of a key of the grid's section (the section becomes current when there is a
// repository, as every later lookup expects).
UnicodeString DsbText(const UnicodeString& key) {
  if (_g_IDS) _g_IDS->SetSect(kSection);
  return I18N_Value(key);
}

// For comparing modifiers with ==, which demands exactly this one element: a set of Ctrl and Shift
// does not equal Only(ssCtrl).
System::Classes::TShiftState Only(System::Classes::TShiftStateElem e) { return System::Classes::TShiftState() << e; }

}  // namespace

// ---------------------------------------------------------------------------
// The popup menu.

TDSB_Grid::TDSB_PopupMenu::TDSB_PopupMenu(TDSB_Grid* grid)
    : TPopupMenu(grid->Owner() ? grid->Owner() : static_cast<System::Classes::TComponent*>(grid)), FGrid(grid) {
  // The menu belongs to the grid's owner when there is one and can then outlive the grid; this
  // registration lets Notification clear FGrid in time.
  grid->FreeNotification(this);
  CreateItems();
}

void TDSB_Grid::TDSB_PopupMenu::Notification(System::Classes::TComponent* component,
                                              System::Classes::TOperation operation) {
  TPopupMenu::Notification(component, operation);
  if (operation == System::Classes::opRemove && component == FGrid) FGrid = nullptr;
}

// Reads the options once, while the menu is being constructed. Afterwards DoPopup changes the
// enabled state of the items but not which items there are.
void TDSB_Grid::TDSB_PopupMenu::CreateItems() {
  const TDSB_DBGridOptions o = FGrid->getOptions2();
  TMenuItem* root = Items();
  const System::Classes::TShiftState ctrl = Only(ssCtrl);
  auto add = [&](int tag, const char16_t* key, Vcl::Menus::TShortCut shortCut) {
    auto* item = new TMenuItem(this);
    item->SetTag(tag);
    item->SetCaption(DsbText(key));
    item->SetShortCut(shortCut);
    item->SetOnClick(System::Classes::TNotifyEvent(this, &TDSB_PopupMenu::ItemClick));
    root->Add(item);
  };
  auto line = [&] {
    auto* item = new TMenuItem(this);
    item->SetCaption(u"-");
    root->Add(item);
  };
  const bool clipboard = o.Contains(kDSB_DG_CutCopyPaste);
  if (clipboard) {
    add(kTagCut, u"kIDS_CutSelectedRows", Vcl::Menus::ShortCut(WORD('X'), ctrl));
    add(kTagCopy, u"kIDS_CopySelectedRows", Vcl::Menus::ShortCut(WORD('C'), ctrl));
    add(kTagPaste, u"kIDS_PasteSelectedRows", Vcl::Menus::ShortCut(WORD('V'), ctrl));
  }
  if (o.Contains(kDSB_DG_Delete)) add(kTagDelete, u"kIDS_DelSelectedRows", 0);
  if (o.Contains(kDSB_DG_SetColValues)) add(kTagSetColValues, u"kIDS_SetColValues", 0);
  // Selecting all rows is offered when the grid allows several selected rows and at least one
  // command that works on a selection is present.
  if (FGrid->Options().Contains(Vcl::Dbgrids::dgMultiSelect) &&
      (clipboard || o.Contains(kDSB_DG_Delete) || o.Contains(kDSB_DG_SetColValues) || o.Contains(kDSB_DG_Unite)))
    add(kTagSelectAll, u"kIDS_SelectAllRows", Vcl::Menus::ShortCut(WORD('A'), ctrl));
  if (o.Contains(kDSB_DG_Unite)) {
    if (clipboard || o.Contains(kDSB_DG_Delete)) line();
    add(kTagUnite, u"kIDS_UniteSelectedRows", Vcl::Menus::ShortCut(WORD('U'), ctrl));
  }
  if (o.Contains(kDSB_DG_Find)) {
    line();
    add(kTagFind, u"kIDS_Find", Vcl::Menus::ShortCut(WORD('F'), ctrl));
    add(kTagFindRepeat, u"kIDS_FindRepeat", Vcl::Menus::ShortCut(VK_F3, System::Classes::TShiftState()));
  }
}

// Brings the items up to date just before the menu appears. Most need a filled dataset and a
// writable grid. Find works in a read-only grid too, and Paste asks the grid itself, so that an
// empty dataset does not rule it out. Unite needs at least two selected rows.
void TDSB_Grid::TDSB_PopupMenu::DoPopup(System::TObject* sender) {
  if (FGrid) {
    Data::Db::TDataSource* source = FGrid->DataSource();
    Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
    const bool filled = ds && ds->Active() && !ds->IsEmpty();
    const bool base = filled && !FGrid->ReadOnly();
    TMenuItem* root = Items();
    for (int i = 0; i < root->Count(); ++i) {
      TMenuItem* item = root->Items(i);
      switch (item->Tag()) {
        case kTagCut:
        case kTagCopy:
        case kTagDelete:
        case kTagSelectAll:
          item->SetEnabled(base);
          break;
        case kTagPaste:
          item->SetEnabled(FGrid->getCanPaste());
          break;
        case kTagSetColValues: {
          // IsActive comes first because it refreshes the pointer that GetDSBDataSet is asked for.
          TDSB_DataSet* dsb = FGrid->IsActive() ? FGrid->GetDSBDataSet() : nullptr;
          item->SetEnabled(base && dsb && dsb->AllowSetColValues(FGrid->SelectedField()));
          break;
        }
        case kTagUnite:
          item->SetEnabled(base && FGrid->SelectedRows()->Count() > 1);
          break;
        case kTagFind:
        case kTagFindRepeat:
          item->SetEnabled(filled);
          break;
        default:
          break;
      }
    }
  }
  // Called last, so that an OnPopup handler runs after the states are set and can still change
  // them.
  TPopupMenu::DoPopup(sender);
}

void TDSB_Grid::TDSB_PopupMenu::ItemClick(System::TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // FGrid is null once the grid has been destroyed. The row commands called below check their own
  // conditions again and do not rely on the item having been enabled.
  if (!item || !FGrid) return;
  switch (item->Tag()) {
    case kTagCut:
      FGrid->CutSelectedRows();
      break;
    case kTagCopy:
      FGrid->CopySelectedRows();
      break;
    case kTagPaste:
      FGrid->PasteSelectedRows();
      break;
    case kTagDelete:
      FGrid->DelSelectedRows();
      break;
    case kTagSetColValues:
      FGrid->SetColValues();
      break;
    case kTagSelectAll:
      FGrid->SelectAllRows();
      break;
    case kTagUnite:
      FGrid->UniteSelectedRows();
      break;
    case kTagFind:
      FGrid->FFind->Execute();
      break;
    case kTagFindRepeat:
      FGrid->FFind->Repeat();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Lifetime and properties.

void TDSB_Grid::Publish(System::Typinfo::TPublisher<TDSB_Grid>& p) {
  // Goes through setDataSource, so a source set by property also reaches the data link and
  // FDSBDataSet.
  p.Prop(u"DataSource", &TDSB_Grid::getDataSource, &TDSB_Grid::setDataSource);
  p.Prop(u"Options2", &TDSB_Grid::getOptions2, &TDSB_Grid::setOptions2).Default(DefaultOptions2());
  p.Prop(u"FindControl", &TDSB_Grid::getFindControl, &TDSB_Grid::setFindControl);
  p.Prop(u"FindRepeatControl", &TDSB_Grid::getFindRepeatControl, &TDSB_Grid::setFindRepeatControl);
}

TDSB_Grid::TDSB_Grid(System::Classes::TComponent* owner)
    : TDBGrid(owner),
      FExtension(std::make_unique<DB::CDBGridExtension>(this)),
      FDataLink(std::make_unique<DB::CDataLink>(nullptr, true)),
      FFind(std::make_unique<DB::CDB_Find>(this)) {}

// The popup may live on under another owner, so its link back to this grid is removed first.
// KillTimer works through FExtension and has to run before that is released. The helpers were
// given this grid, so they go while it is still whole, before the base destructor.
TDSB_Grid::~TDSB_Grid() {
  if (FEditPopup) FEditPopup->RemoveFreeNotification(this);
  KillTimer();
  FExtension.reset();
  FDataLink.reset();
  FFind.reset();
}

// Clears the raw pointers to the popup and the in-place editor when either is destroyed elsewhere.
// Both were registered with FreeNotification when they were created.
void TDSB_Grid::Notification(System::Classes::TComponent* component, System::Classes::TOperation operation) {
  TDBGrid::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (component == FEditPopup) FEditPopup = nullptr;
  if (component == FEditor) FEditor = nullptr;
}

// Keeps three things in step: the base grid's source, the grid's own data link and the typed
// dataset pointer. The pointer is null for a dataset of another class.
void TDSB_Grid::setDataSource(Data::Db::TDataSource* source) {
  SetDataSource(source);
  FDataLink->SetDataSource(source);
  FDSBDataSet = source ? dynamic_cast<TDSB_DataSet*>(source->DataSet()) : nullptr;
}

// The source can be given another dataset without setDataSource being called, so the pointer is
// fetched again here. Besides answering, the call therefore has the effect of refreshing
// FDSBDataSet.
bool TDSB_Grid::IsActive() {
  Data::Db::TDataSource* source = DataSource();
  FDSBDataSet = source ? dynamic_cast<TDSB_DataSet*>(source->DataSet()) : nullptr;
  return FDSBDataSet && FDataLink->Active();
}

// Uses the pointer as IsActive last left it, so call that first. Without a DSB dataset the answer
// is true.
bool TDSB_Grid::IsEmptyDataSet() const { return !FDSBDataSet || FDSBDataSet->IsEmpty(); }

void TDSB_Grid::setOptions2(TDSB_DBGridOptions options) {
  FOptions2 = options;
  // The menu is not created in the form designer. Clearing the option later leaves a menu that
  // already exists in place.
  if (FOptions2.Contains(kDSB_DG_EditPopup) && !IsDesigning(this)) CreateEditPopup();
}

Vcl::Controls::TControl* TDSB_Grid::getFindControl() const { return FFind->getControl(); }
void TDSB_Grid::setFindControl(TControl* control) { FFind->setControl(control); }
Vcl::Controls::TControl* TDSB_Grid::getFindRepeatControl() const { return FFind->getRepeatControl(); }
void TDSB_Grid::setFindRepeatControl(TControl* control) { FFind->setRepeatControl(control); }

void TDSB_Grid::CreateEditPopup() {
  // A popup menu assigned by the application takes precedence, and repeated calls create no second
  // one.
  if (FEditPopup || PopupMenu()) return;
  FEditPopup = new TDSB_PopupMenu(this);
  FEditPopup->FreeNotification(this);
  // Assigned at once, so the first right click finds it.
  SetPopupMenu(FEditPopup);
}

Vcl::Dbgrids::TColumn* TDSB_Grid::FindColumnByFieldName(const UnicodeString& fieldName) const {
  return FExtension->FindColumnByFieldName(fieldName);
}

Vcl::Grids::TInplaceEdit* TDSB_Grid::CreateEditor() {
  // The editor is remembered because KeyDown has to switch its read-only state together with the
  // grid's.
  FEditor = TDBGrid::CreateEditor();
  if (FEditor) FEditor->FreeNotification(this);
  return FEditor;
}

// ---------------------------------------------------------------------------
// Messages and the scroll timer.

void TDSB_Grid::Dispatch(void* message) {
  auto* m = static_cast<TMessage*>(message);
  // Timer messages are taken out here because they drive the scrolling during a row drag;
  // everything else takes the base path.
  if (m->Msg == WM_TIMER) {
    WMTimer(*m);
    return;
  }
  TDBGrid::Dispatch(message);
}

void TDSB_Grid::WMTimer(TMessage& message) {
  if (!FRowMoving) {
    // Calls the base Dispatch directly: this class's own Dispatch would send the message straight
    // back here.
    TDBGrid::Dispatch(&message);
    return;
  }
  // Each tick acts as if the mouse were on the neighbouring row, so the record moves by one. With
  // one title row and the record on row 1, an upward tick passes row 0, which TimerRow takes as a
  // request to start the timer again.
  MoveRecToRow(FTimerUp ? Row() - 1 : Row() + 1);
}

void TDSB_Grid::SetTimer(bool up) {
  // The direction is stored even without a window handle; the timer itself needs one.
  FTimerUp = up;
  if (HandleAllocated()) FExtension->SetTimer(nullptr);
}

void TDSB_Grid::KillTimer() {
  if (FExtension) FExtension->KillTimer();
}

void TDSB_Grid::DrawRowMove(int fromRow, int toRow) {
  // With several rows selected no move mark is drawn, and FMoveLastRow keeps its value. Otherwise
  // it records the target row, which MouseUp passes in once more at the end of the drag.
  if (SelectedRows()->Count() > 1) return;
  if (HandleAllocated()) FExtension->DrawRowMove(fromRow, toRow);
  FMoveLastRow = toRow;
}

// ---------------------------------------------------------------------------
// Moving records.

template <class F>
void TDSB_Grid::InUpdate(F work) {
  // Runs the work with the layout held back and releases it on an exception as well, since a lost
  // EndLayout would leave the grid locked. Calls may nest, as when MoveRecToRow calls MoveRecBy;
  // the repaint waits until the lock count is back at 0.
  BeginLayout();
  try {
    work();
  } catch (...) {
    EndLayout();
    if (LayoutLock() == 0) Invalidate();
    throw;
  }
  EndLayout();
  if (LayoutLock() == 0) Invalidate();
}

// Two or more selected rows move together; with one or none it is the current record that moves,
// whatever is selected. The hourglass is shown for distances above 250. Callers that repaint by
// themselves pass false for resync.
void TDSB_Grid::MoveRecBy(int distance, bool resync) {
  if (!IsActive()) return;
  BTL::CHourGlassCursor hourGlass(std::abs(distance) > 250);
  InUpdate([&] {
    TBookmarkList* selected = SelectedRows();
    if (selected->Count() > 1)
      FDSBDataSet->MoveRecBy(selected, distance);
    else
      FDSBDataSet->MoveRecBy(distance);
    if (resync) FDSBDataSet->Resync(Data::Db::TResyncModes() << Data::Db::rmCenter);
  });
}

void TDSB_Grid::MoveRecPrior() { MoveRecBy(-VisibleRowCount(), true); }
void TDSB_Grid::MoveRecNext() { MoveRecBy(VisibleRowCount(), true); }

void TDSB_Grid::MoveRecToBegin() {
  // Aims one place too far and relies on the dataset to clamp: from record 4 the distance is -4,
  // which would give 0 and ends at 1. The check is needed here as well, because the record number
  // is read before MoveRecBy makes its own.
  if (IsActive()) MoveRecBy(-FDSBDataSet->RecNo(), true);
}

void TDSB_Grid::MoveRecToEnd() {
  // From record 4 of 10 the distance is 6, which lands exactly on the last record.
  if (IsActive()) MoveRecBy(FDSBDataSet->RecordCount() - FDSBDataSet->RecNo(), true);
}

// Turns a row outside the data area into scrolling. Row 0 starts the timer upwards and is returned
// as it is. Row -1, which MouseCoord gives for a point outside the cells, starts it downwards and
// becomes RowCount, one past the last row index, so that the distance comes out positive. Other
// rows start nothing.
int TDSB_Grid::TimerRow(int row) {
  if (row == 0) {
    SetTimer(true);
  } else if (row == -1) {
    row = RowCount();
    SetTimer(false);
  }
  return row;
}

// Moves the record by the difference between the wanted row and the current one: from row 3 to row
// 5 it goes down by 2. Nothing happens when the record is already first or last in that direction.
// Row is read again for the second DrawRowMove because the move has changed it.
void TDSB_Grid::MoveRecToRow(int row) {
  if (!IsActive()) return;
  InUpdate([&] {
    HideEditor();
    row = TimerRow(row);
    const int d = row - Row();
    const int recNo = FDSBDataSet->RecNo();
    if ((d > 0 && recNo < FDSBDataSet->RecordCount()) || (d < 0 && recNo > 1)) {
      DrawRowMove(FMoveStartRow, Row());
      MoveRecBy(d, false);
      Repaint();
      DrawRowMove(FMoveStartRow, Row());
    }
  });
  if (Vcl::Grids::TInplaceEdit* editor = InplaceEditor()) editor->Invalidate();
}

// Works with any open dataset, not just a DSB one, and moves the cursor rather than a record. A
// column left of the indicator offset is the row indicator, so the current column then stays as it
// is.
void TDSB_Grid::GoTo(int col, int row) {
  Data::Db::TDataSource* source = DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  if (!ds || !ds->Active()) return;
  InUpdate([&] {
    HideEditor();
    row = TimerRow(row);
    if (row != Row()) ds->MoveBy(row - Row());
    if (col >= FExtension->GetIndicatorOffset()) FExtension->MoveCol(col, 0);
  });
  if (Vcl::Grids::TInplaceEdit* editor = InplaceEditor()) editor->Invalidate();
}

// ---------------------------------------------------------------------------
// Row commands.

void TDSB_Grid::SetColValues() {
  if (!IsActive()) return;
  Data::Db::TField* field = SelectedField();
  // The dataset decides which fields may be filled this way; without a selected field or its
  // consent the dialog does not open.
  if (!field || !FDSBDataSet->AllowSetColValues(field)) return;
  TDB_DLG_SetColValues* dialog = gDB_DLG_SetColValues;
  dialog->Execute(this, UnicodeString(), UnicodeString());
}

void TDSB_Grid::UniteSelectedRows() {
  // IsActive stands first because it refreshes the FDSBDataSet passed on below. The options and
  // the read-only state are settled before the user is asked.
  if (!IsActive() || ReadOnly() || !FOptions2.Contains(kDSB_DG_Unite)) return;
  // It cannot be undone: always asked.
  if (CMsgBoxExRep::MessageBox1(DsbText(u"kIDS_UndoIsNotPossible"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  DSB::UniteSelectedRows(FDSBDataSet, SelectedRows());
}

void TDSB_Grid::DelSelectedRows() {
  // The order matters: IsEmptyDataSet reads the pointer that IsActive has just refreshed.
  if (!IsActive() || ReadOnly() || IsEmptyDataSet() || !FOptions2.Contains(kDSB_DG_Delete)) return;
  TBookmarkList* selected = SelectedRows();
  if (Options().Contains(Vcl::Dbgrids::dgConfirmDelete)) {
    using namespace Vcl::Dialogs;
    const UnicodeString question =
        selected->Count() > 0 ? Vcl::Consts::SDeleteMultipleRecordsQuestion : Vcl::Consts::SDeleteRecordQuestion;
    if (MessageDlg(question, mtConfirmation, TMsgDlgButtons() << mbOK << mbCancel, 0) != Vcl::Controls::mrOk) return;
  }
  // The hourglass and the busy phase begin after the question, so the message box appears with the
  // normal cursor and with the controls still enabled.
  BTL::CHourGlassCursor hourGlass(true);
  DSB::CBusy busy(FDSBDataSet, DSB::kDSB_BM_DisableControls);
  // Any selection, even a single row, takes precedence over the current record.
  if (selected->Count() > 0)
    selected->Delete();
  else
    FDSBDataSet->Delete();
}

void TDSB_Grid::SelectAllRows() {
  if (!IsActive()) return;
  BTL::CHourGlassCursor hourGlass(true);
  // The loop walks the cursor through the whole dataset. The guard keeps the controls from
  // following each step and returns to the starting record at its end, also when an exception
  // leaves the loop. On an empty dataset Eof is already true and nothing is selected.
  DSB::CBusy2 busy(FDSBDataSet, DSB::kDSB_BM_DisableControls, true);
  TBookmarkList* selected = SelectedRows();
  FDSBDataSet->First();
  while (!FDSBDataSet->Eof()) {
    selected->SetCurrentRowSelected(true);
    FDSBDataSet->Next();
  }
}

void TDSB_Grid::CutSelectedRows() {
  // Cutting removes rows, so it needs the delete option and a writable grid in addition to the
  // clipboard option. Copying needs neither.
  if (ReadOnly() || !IsActive() || !FOptions2.Contains(kDSB_DG_Delete) || !FOptions2.Contains(kDSB_DG_CutCopyPaste))
    return;
  gDSB_Clipboard.Cut(this);
}

void TDSB_Grid::CopySelectedRows() {
  if (IsActive() && FOptions2.Contains(kDSB_DG_CutCopyPaste)) gDSB_Clipboard.Copy(this);
}

void TDSB_Grid::PasteSelectedRows() {
  if (getCanPaste()) gDSB_Clipboard.Paste(this);
}

bool TDSB_Grid::getCanPaste() {
  // IsActive has to be evaluated before the clipboard is asked, since the argument is the pointer
  // it refreshes.
  return !ReadOnly() && FOptions2.Contains(kDSB_DG_CutCopyPaste) && IsActive() && gDSB_Clipboard.CanPaste(FDSBDataSet);
}

void TDSB_Grid::ResetBookmarks() {
  Data::Db::TDataSource* source = DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  TBookmarkList* selected = SelectedRows();
  // The jump comes before Clear, which gives up the bookmark it uses. The effect is that the grid
  // stands on the first selected record with no selection left; with a closed or empty dataset the
  // list is just cleared.
  if (ds && ds->Active() && !ds->IsEmpty() && selected->Count() > 0) ds->GotoBookmark(selected->Items(0));
  selected->Clear();
}

// ---------------------------------------------------------------------------
// Keys.

bool TDSB_Grid::DoKeyDown_Find(WORD& key, TShiftState shift) {
  Data::Db::TDataSource* source = DataSource();
  Data::Db::TDataSet* ds = source ? source->DataSet() : nullptr;
  // Limited to the browse state, so that Ctrl+F and F3 are not taken while a record is being
  // edited or inserted.
  if (!ds || ds->State() != Data::Db::dsBrowse || !FOptions2.Contains(kDSB_DG_Find)) return false;
  const TShiftState mods = DB::KeyModifiers(shift);
  if (key == WORD('F') && mods == Only(ssCtrl)) {
    FFind->Execute();
    return true;
  }
  if (key == VK_F3 && mods.Empty()) {
    FFind->Repeat();
    return true;
  }
  return false;
}

// The grid's own commands come first and set key to 0 once they have used it. A key still left
// goes to the extension and then to the base grid, possibly with the grid made read-only for just
// this key.
void TDSB_Grid::KeyDown(WORD& key, TShiftState shift) {
  const TShiftState mods = DB::KeyModifiers(shift);
  const bool ctrl = mods == Only(ssCtrl);
  if (IsActive()) {
    if (DoKeyDown_Find(key, shift)) {
      key = 0;
    } else if (ctrl && FOptions2.Contains(kDSB_DG_CutCopyPaste)) {
      // These chords count as handled even when the command itself declines, for example Ctrl+U
      // without the unite option, so the base grid does not see them.
      switch (key) {
        case 'A': SelectAllRows(); key = 0; break;
        case 'C': CopySelectedRows(); key = 0; break;
        case 'U': UniteSelectedRows(); key = 0; break;
        case 'V': PasteSelectedRows(); key = 0; break;
        case 'X': CutSelectedRows(); key = 0; break;
        default: break;
      }
    } else if (mods == Only(ssAlt) && FOptions2.Contains(kDSB_DG_RowMoving)) {
      switch (key) {
        case VK_PRIOR: MoveRecPrior(); key = 0; break;
        case VK_NEXT: MoveRecNext(); key = 0; break;
        case VK_END: MoveRecToEnd(); key = 0; break;
        case VK_HOME: MoveRecToBegin(); key = 0; break;
        case VK_UP: MoveRecUp(); key = 0; break;
        case VK_DOWN: MoveRecDown(); key = 0; break;
        default: break;
      }
    }
    DB::ExecuteTestSupport(this, key, shift);
  }
  if (key == 0) return;
  const bool readOnly = ReadOnly();
  // Puts back both states after the key, on the normal path and on an exception; otherwise one
  // refused key would leave the grid read-only.
  auto restore = [&] {
    SetReadOnly(readOnly);
    if (FEditor) FEditor->SetReadOnly(readOnly);
  };
  try {
    // Appending, inserting and deleting by key have options of their own. A key that would do one
    // of these without its option still reaches the base grid, but finds it read-only and so
    // cannot change the records.
    if (!FExtension->IsKeyAllowed(key, shift, FOptions2.Contains(kDSB_DG_Append), FOptions2.Contains(kDSB_DG_Insert),
                                  FOptions2.Contains(kDSB_DG_Delete)))
      SetReadOnly(true);
    if (!ctrl && FExtension->DoKeyDown(this, key, shift)) key = 0;
    if (key != 0) TDBGrid::KeyDown(key, shift);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---------------------------------------------------------------------------
// Mouse and drags.

void TDSB_Grid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!IsActive()) return;
  // MouseUp holds the same test, so a right click that is not wanted is dropped at both ends.
  if (button == Vcl::Controls::mbRight && !FOptions2.Contains(kDSB_DG_RightMouseButton)) return;
  bool moving = false;
  if (FOptions2.Contains(kDSB_DG_RowMoving)) {
    const Vcl::Grids::TGridCoord hit = MouseCoord(x, y);
    const bool alt = shift.Contains(ssAlt);
    // A drag starts on the indicator column, or anywhere in a data row with Alt held. The title
    // rows are excluded.
    if ((hit.X == 0 || alt) && hit.Y >= FixedRows()) {
      if (!alt) {
        // A press on the row's indicator makes the row current.
        TDBGrid::MouseDown(button, shift, 0, y);
        Repaint();
      }
      // Opens the phase that MouseUp closes; the two must stay paired. The controls stay enabled
      // so that the user sees the rows move during the drag.
      FDSBDataSet->BeginBusy(false);
      FRowMoving = true;
      // Taken after the press has been handled, since making the row current may have scrolled the
      // grid.
      FMoveStartRow = MouseCoord(x, y).Y;
      DrawRowMove(FMoveStartRow, FMoveStartRow);
      moving = true;
    }
  }
  if (!moving) TDBGrid::MouseDown(button, shift, x, y);
  if (FEditPopup) {
    Vcl::Grids::TInplaceEdit* editor = InplaceEditor();
    // While the in-place editor has the focus the row menu is taken off the grid, and a press
    // elsewhere puts it back. A menu other than FEditPopup is not removed here.
    if (editor && editor->Focused()) {
      if (PopupMenu() == FEditPopup) SetPopupMenu(nullptr);
    } else if (PopupMenu() != FEditPopup) {
      SetPopupMenu(FEditPopup);
    }
  }
  // A plain press takes the current row out of the selection; a press with a modifier key leaves
  // the selection as the base grid made it.
  if (DB::KeyModifiers(shift).Empty() && Options().Contains(Vcl::Dbgrids::dgMultiSelect) &&
      SelectedRows()->CurrentRowSelected())
    SelectedRows()->SetCurrentRowSelected(false);
}

void TDSB_Grid::MouseMove(TShiftState shift, int x, int y) {
  if (!FRowMoving || !IsActive()) {
    TDBGrid::MouseMove(shift, x, y);
    return;
  }
  // Movement stops the scrolling first; if the pointer is still outside the data rows,
  // MoveRecToRow starts it again through TimerRow.
  KillTimer();
  const int row = MouseCoord(x, y).Y;
  TBookmarkList* selected = SelectedRows();
  if (selected->Count() > 0) {
    // The buffer row of the grid row (the first data row is 1).
    const int bufferRow = row - FixedRows() + 1;
    DSB::CBookmark* first = TDSB_DataSet::CastToBookmark(selected->Items(0));
    DSB::CBookmark* last = TDSB_DataSet::CastToBookmark(selected->Items(selected->Count() - 1));
    // While the pointer is between the first and last selected rows nothing is moved; the record
    // under it just becomes current. With records 3 and 7 selected and the pointer over 5, record
    // 5 becomes current, and later distances are measured from there.
    if (row >= FixedRows() && FDSBDataSet->IsGridRowBetween(first, last, bufferRow)) {
      FDSBDataSet->MoveTo(FDSBDataSet->GridRowToRecNo(bufferRow));
      return;
    }
  }
  MoveRecToRow(row);
}

void TDSB_Grid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The drag is closed before the right-button test below, so that its early return cannot leave
  // the busy phase open or the timer running.
  if (FRowMoving) {
    DrawRowMove(FMoveStartRow, FMoveLastRow);
    if (FDSBDataSet) {
      // False matches the BeginBusy in MouseDown, which did not disable the controls. The resync
      // follows the end of the phase, because calculated fields are switched off while it lasts.
      FDSBDataSet->EndBusy(false);
      FDSBDataSet->StableResync();
    }
  }
  FRowMoving = false;
  KillTimer();
  if (button == Vcl::Controls::mbRight && !FOptions2.Contains(kDSB_DG_RightMouseButton)) return;
  TDBGrid::MouseUp(button, shift, x, y);
}

void TDSB_Grid::DragOver(System::TObject* source, int x, int y, Vcl::Controls::TDragState state, bool& accept) {
  // Drag events go straight to TControl here and in the two methods below, past the handling of
  // the grid classes in between.
  TControl::DragOver(source, x, y, state, accept);
}

void TDSB_Grid::DragDrop(System::TObject* source, int x, int y) { TControl::DragDrop(source, x, y); }

void TDSB_Grid::DragCanceled() { TControl::DragCanceled(); }

// ---------------------------------------------------------------------------

namespace C_dsb_grid {

// May be called more than once; the flag lets the first call register the grid and turns later
// ones into no-ops.
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DSB", u"TDSB_Grid Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DSB", {TDSB_Grid::StaticClass()}); });
}

namespace {
// Initialising this constant runs the registration during static initialisation; the comma
// expression supplies the value, which nothing reads.
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace C_dsb_grid
