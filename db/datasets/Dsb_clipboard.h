// The DSB clipboard: one per process, holding copies of whole record buffers cut or copied
// from the selected rows of a TDSB_Grid. It pastes only into a dataset whose store reports the
// type the records came from and whose fields are laid out as when they were copied. The
// record union merges a grid's selected rows into the first of them.
#pragma once

#include <cstdint>
#include <vector>

#include "db/datasets/Dsb_dataset.h"

class TDSB_Grid;

namespace DSB {

class CClipboard {
 public:
  using CBuffer = std::vector<PRecordBuffer>;

  CClipboard() = default;
  CClipboard(const CClipboard&) = delete;
  CClipboard& operator=(const CClipboard&) = delete;

  // The selected rows, or the current row without a selection.
  void Copy(TDSB_Grid* grid);
  // Copies, then deletes what was copied; whether the clipboard holds records.
  bool Cut(TDSB_Grid* grid);
  bool CanPaste(TDSB_DataSet* dataSet) const;
  // With kDSB_DG_Delete the selected rows are replaced; without it they stay. The pasted rows
  // become the selection. False when nothing could be pasted.
  bool Paste(TDSB_Grid* grid);
  // Copies of the records at the cursor, in copy order; whether there were records.
  bool PasteInto(TDSB_DataSet* dataSet);
  void Clear();
  int GetCount() const { return int(Buffer.size()); }

  CBuffer Buffer;
  intptr_t Type = 0;

 private:
  // The field layout of a dataset as the records are laid out.
  static std::vector<int32_t> LayoutOf(TDSB_DataSet* dataSet);
  std::vector<int32_t> fLayout;
  // The records stored by the last PasteInto (held by the store).
  std::vector<ARecordBuffer*> fLastPasted;
};

// Merges the selected rows into the first of them and deletes the others.
void UniteSelectedRows(TDSB_DataSet* dataSet, Vcl::Dbgrids::TBookmarkList* selected);

}  // namespace DSB

extern DSB::CClipboard& gDSB_Clipboard;
