/*
 * Copies grid rows into detached record clones and inserts fresh clones of them elsewhere. Copy
 * fills Buffer and records the store type and field layout, which CanPaste compares with the
 * target before Paste changes anything. PasteInto stores the clones and leaves their pointers in
 * fLastPasted, from which Paste rebuilds the selection. UniteSelectedRows works apart from the
 * clipboard, directly on the dataset and the selection.
 */
#include "db/datasets/Dsb_clipboard.h"

#include "db/datasets/Db_datasetutils.h"
#include "db/datasets/Dsb_grid.h"
#include "ui/forms/Btl_busyguards.h"

using Data::Db::TBookmark;
using Vcl::Dbgrids::TBookmarkList;

namespace DSB {

namespace {

// A copy held outside any store: it shows no stored record.
ARecordBuffer* Detached(ARecordBuffer* copy) {
  copy->MainBuffer = nullptr;
  copy->RecNo = 0;
  return copy;
}

}  // namespace

// Flattens the layout into numbers that compare with ==: two sizes, four numbers for each field
// definition and three for each field that is not fkData. Two definitions and one calculated field
// give 2 + 8 + 3 = 13 numbers. No dataset, or a store that is not a CDataSet_WMB, gives an empty
// list.
std::vector<int32_t> CClipboard::LayoutOf(TDSB_DataSet* dataSet) {
  std::vector<int32_t> layout;
  auto* store = dataSet ? dynamic_cast<CDataSet_WMB*>(dataSet->GetStore()) : nullptr;
  if (!store) return layout;
  layout.push_back(store->DataSize);
  layout.push_back(store->CalcSize);
  for (const CFieldDef& d : store->FieldDefs) {
    layout.push_back(int32_t(d.DataType));
    layout.push_back(d.DataSize);
    layout.push_back(d.Offset);
    layout.push_back(d.Calculated ? 1 : 0);
  }
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    Data::Db::TField* f = dataSet->Fields(i);
    if (f->FieldKind() == Data::Db::fkData) continue;
    layout.push_back(int32_t(f->DataType()));
    layout.push_back(f->DataSize());
    layout.push_back(f->Offset());
  }
  return layout;
}

void CClipboard::Clear() {
  Buffer.clear();
  fLayout.clear();
}

void CClipboard::Copy(TDSB_Grid* grid) {
  if (!grid || !grid->IsActive()) return;
  TDSB_DataSet* ds = grid->GetDSBDataSet();
  BTL::CHourGlassCursor hourGlass(true);
  // GotoBookmark below moves the cursor; this guard remembers the position and returns to it at
  // the end of the scope.
  CBusy2 busy(ds, kDSB_BM_StableResync, true);
  Clear();
  DB::PostTable(ds);
  TBookmarkList* selected = grid->SelectedRows();
  if (selected->Count() > 0) {
    for (int i = 0; i < selected->Count(); ++i) {
      const TBookmark b = selected->Items(i);
      // A selected row whose record has left the store is skipped, so Buffer may hold fewer
      // records than the selection.
      if (!ds->BookmarkValid(b)) continue;
      ds->GotoBookmark(b);
      if (ARecordBuffer* rec = ds->GetActiveRecBuf()) Buffer.emplace_back(Detached(rec->Clone(false)));
    }
  } else if (!ds->IsEmpty()) {
    if (ARecordBuffer* rec = ds->GetActiveRecBuf()) Buffer.emplace_back(Detached(rec->Clone(false)));
  }
  Type = ds->GetType();
  fLayout = LayoutOf(ds);
}

bool CClipboard::Cut(TDSB_Grid* grid) {
  if (!grid || !grid->IsActive()) return false;
  TDSB_DataSet* ds = grid->GetDSBDataSet();
  BTL::CHourGlassCursor hourGlass(true);
  CBusy busy(ds, kDSB_BM_StableResync);
  // Copy must come first: it reads the same selection, or current row, that is deleted next.
  Copy(grid);
  TBookmarkList* selected = grid->SelectedRows();
  if (selected->Count() > 0)
    selected->Delete();
  else if (!ds->IsEmpty())
    ds->Delete();
  Type = ds->GetType();
  return !Buffer.empty();
}

bool CClipboard::CanPaste(TDSB_DataSet* dataSet) const {
  return !Buffer.empty() && dataSet && dataSet->Active() && dataSet->GetType() == Type && LayoutOf(dataSet) == fLayout;
}

bool CClipboard::Paste(TDSB_Grid* grid) {
  if (!grid || !grid->IsActive()) return false;
  TDSB_DataSet* ds = grid->GetDSBDataSet();
  // Checked before the selection is touched, so a refused paste deletes nothing and keeps the
  // selected rows.
  if (!CanPaste(ds)) return false;
  BTL::CHourGlassCursor hourGlass(true);
  TBookmarkList* selected = grid->SelectedRows();
  // Replacing the selection deletes records: only where the grid allows deleting.
  if (grid->getOptions2().Contains(kDSB_DG_Delete))
    selected->Delete();
  else
    selected->Clear();
  std::vector<ARecordBuffer*> pasted;
  {
    CBusy2 busy(ds, kDSB_BM_StableResync, true);
    DB::PostTable(ds);
    PasteInto(ds);
    // The clones just stored, in copy order.
    pasted = fLastPasted;
  }
  // The busy phase is over, so the records have their final numbers. Each is visited to select it,
  // with the controls disabled until the cursor is back on the first pasted row.
  ds->DisableControls();
  try {
    for (ARecordBuffer* rec : pasted) {
      ds->SetRecNo(rec->RecNo);
      selected->SetCurrentRowSelected(true);
    }
    if (!pasted.empty()) ds->SetRecNo(pasted.front()->RecNo);
  } catch (...) {
    ds->EnableControls();
    throw;
  }
  ds->EnableControls();
  return !pasted.empty();
}

bool CClipboard::PasteInto(TDSB_DataSet* dataSet) {
  fLastPasted.clear();
  if (Buffer.empty() || !dataSet || !dataSet->Active()) return false;
  std::vector<ARecordBuffer*> pasted;
  // Each insert goes to the same position, because InsertRecBuf leaves FRecNo alone, so the copies
  // go in backwards. For A, B, C at position 4, C goes in first, then B and A push it down, which
  // gives A, B, C at 4, 5, 6.
  for (auto it = Buffer.rbegin(); it != Buffer.rend(); ++it) {
    ARecordBuffer* copy = (*it)->Clone(true);
    copy->Modified = false;
    dataSet->InsertRecBuf(copy);
    pasted.push_back(copy);
  }
  // The pointers were gathered as C, B, A and are turned back into copy order here.
  fLastPasted.assign(pasted.rbegin(), pasted.rend());
  dataSet->CursorPosChanged();
  dataSet->Resync(Data::Db::TResyncModes());
  return true;
}

// ---------------------------------------------------------------------------
void UniteSelectedRows(TDSB_DataSet* dataSet, TBookmarkList* selected) {
  if (!dataSet || !selected || selected->Count() < 2) return;
  BTL::CHourGlassCursor hourGlass(true);
  dataSet->GotoBookmark(selected->Items(0));
  // A reference of its own keeps the target findable while the selection changes; restore gives it
  // back on both paths.
  TBookmark target = dataSet->GetBookmark();
  const bool autoCalc = dataSet->AutoCalcFields();
  dataSet->SetAutoCalcFields(false);
  dataSet->BeginBusy(true);
  auto restore = [&] {
    dataSet->EndBusy(true);
    dataSet->SetAutoCalcFields(autoCalc);
    dataSet->FreeBookmark(target);
  };
  try {
    // The target leaves the selection, so the loop does not merge it with itself and the deletion
    // below spares it.
    selected->SetCurrentRowSelected(false);
    const CRecordBuffers& records = dataSet->GetStore()->RecordBuffers;
    for (int i = 0; i < selected->Count(); ++i) {
      CBookmark* bm = TDSB_DataSet::CastToBookmark(selected->Items(i));
      // IsValid also refreshes bm->RecNo, which the next line uses.
      if (!dataSet->GetBookmarks().IsValid(bm, records)) continue;
      dataSet->UniteWithCurrRecord(bm->RecNo);
    }
    selected->Delete();
    dataSet->GotoBookmark(target);
    selected->SetCurrentRowSelected(true);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

namespace {
CClipboard& Instance() {
  // Created at the first call, which the global reference below makes during program start.
  static CClipboard clipboard;
  return clipboard;
}
}  // namespace

}  // namespace DSB

DSB::CClipboard& gDSB_Clipboard = DSB::Instance();
