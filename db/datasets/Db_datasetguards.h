// Scope guards over a dataset's position and display: back to the remembered record,
// controls disabled for a block, a dataset opened only for a block. Each restores on every
// exit. A restoring step that fails while another exception passes is dropped (the first
// exception goes on); otherwise its error reaches the caller.
#pragma once

#include <exception>
#include <vector>

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using Data::Db::TBookmark;
using Data::Db::TDataSet;
using Vcl::Dbgrids::TCustomDBGrid;
using Vcl::Dbgrids::TDBGrid;

// Goes back to the record that was current when it began (when its bookmark is still
// valid).
class CBookmark {
 public:
  // dataSet must not be null.
  explicit CBookmark(TDataSet* dataSet);
  // Does nothing at either end unless take is set.
  CBookmark(TDataSet* dataSet, bool take);
  ~CBookmark() noexcept(false);
  CBookmark(const CBookmark&) = delete;
  CBookmark& operator=(const CBookmark&) = delete;

 private:
  TDataSet* dataSet;
  TBookmark bookmark;
  int uncaught;
};

// Controls disabled for the block, and back to the remembered record at its end. Nests
// through the dataset's own counter: every guard disables and enables once.
class CBookmarkAndBusy {
 public:
  // dataSet must not be null.
  explicit CBookmarkAndBusy(TDataSet* dataSet);
  ~CBookmarkAndBusy() noexcept(false);
  CBookmarkAndBusy(const CBookmarkAndBusy&) = delete;
  CBookmarkAndBusy& operator=(const CBookmarkAndBusy&) = delete;

 private:
  TDataSet* dataSet;
  TBookmark bookmark;
  int uncaught;
};

// CBookmarkAndBusy over every dataset of a collection (anything with getCount() and
// operator[] giving TDataSet*), in the collection's order at both ends. A dataset whose
// restoring fails does not keep the later ones from being restored; the first failure is
// raised at the end.
class CBookmarkAndBusyDataSets {
 public:
  template <class DataSets>
  explicit CBookmarkAndBusyDataSets(const DataSets& dataSets) : uncaught(std::uncaught_exceptions()) {
    const int n = dataSets.getCount();
    bookmarks.reserve(size_t(n > 0 ? n : 0));
    try {
      for (int i = 0; i < n; ++i) {
        TDataSet* ds = dataSets[i];
        ds->DisableControls();
        bookmarks.push_back({ds, TBookmark()});
        bookmarks.back().bookmark = ds->GetBookmark();
      }
    } catch (...) {
      Undo();
      throw;
    }
  }
  ~CBookmarkAndBusyDataSets() noexcept(false);
  CBookmarkAndBusyDataSets(const CBookmarkAndBusyDataSets&) = delete;
  CBookmarkAndBusyDataSets& operator=(const CBookmarkAndBusyDataSets&) = delete;

 private:
  struct Entry {
    TDataSet* dataSet;
    TBookmark bookmark;
  };
  // Enables the controls disabled so far (a constructor that failed).
  void Undo() noexcept;
  std::vector<Entry> bookmarks;
  int uncaught;
};

// Opens a closed dataset for the block and closes it again at the end; an open dataset
// (or null) is left alone.
class CDataSetActivator {
 public:
  explicit CDataSetActivator(TDataSet* dataSet);
  ~CDataSetActivator() noexcept(false);
  CDataSetActivator(const CDataSetActivator&) = delete;
  CDataSetActivator& operator=(const CDataSetActivator&) = delete;

 private:
  TDataSet* openedDataSet = nullptr;
  int uncaught;
};

// Disables the dataset's controls for the block unless they are disabled already (then it
// does nothing at either end).
class CDisableControls {
 public:
  explicit CDisableControls(TDataSet* dataSet);
  // The dataset of the grid's data source; nothing without grid, source or dataset.
  explicit CDisableControls(TDBGrid* grid);
  ~CDisableControls() noexcept(false);
  CDisableControls(const CDisableControls&) = delete;
  CDisableControls& operator=(const CDisableControls&) = delete;

 private:
  void Take(TDataSet* ds);
  TDataSet* dataSet = nullptr;
  int uncaught;
};

}  // namespace DB
