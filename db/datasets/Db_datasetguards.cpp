/*
 * Carries out both ends of the dataset guards: constructors remember a position, disable controls
 * or open a dataset, and destructors undo it. Restoring calls that may throw run through Step,
 * which keeps the first failure so that later steps still run, and Finish then decides whether to
 * raise it. For that decision a guard records at its start how many exceptions were in flight.
 */
#include "db/datasets/Db_datasetguards.h"

namespace DB {

namespace {

// Runs one restoring step; its failure is kept (the first one only).
template <class F>
void Step(std::exception_ptr& failure, F&& f) {
  try {
    f();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

// The kept failure reaches the caller unless the guard ends by another exception.
void Finish(const std::exception_ptr& failure, int uncaught) {
  // Comparing counts, not testing for zero, lets a guard used inside a destructor during unwinding
  // still report: begun at 1 and ended at 1 it throws, begun at 0 and ended at 1 it stays silent.
  // Throwing in the latter case would end the program.
  if (failure && std::uncaught_exceptions() <= uncaught) std::rethrow_exception(failure);
}

void GoBack(TDataSet* ds, TBookmark& bookmark) {
  // The remembered record may have been deleted meanwhile; the dataset then stays where it is.
  if (ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
}

}  // namespace

CBookmark::CBookmark(TDataSet* dataSet) : dataSet(dataSet), uncaught(std::uncaught_exceptions()) {
  bookmark = dataSet->GetBookmark();
}

CBookmark::CBookmark(TDataSet* dataSet, bool take) : dataSet(nullptr), uncaught(std::uncaught_exceptions()) {
  if (!take) return;
  // The parameter hides the member, hence this->. A member left null tells the destructor to do
  // nothing.
  this->dataSet = dataSet;
  bookmark = dataSet->GetBookmark();
}

CBookmark::~CBookmark() noexcept(false) {
  if (!dataSet) return;
  std::exception_ptr failure;
  Step(failure, [&] { GoBack(dataSet, bookmark); });
  dataSet->FreeBookmark(bookmark);
  Finish(failure, uncaught);
}

CBookmarkAndBusy::CBookmarkAndBusy(TDataSet* dataSet) : dataSet(dataSet), uncaught(std::uncaught_exceptions()) {
  // Taken before the controls are disabled: if this throws, no destructor runs and nothing would
  // enable them again.
  bookmark = dataSet->GetBookmark();
  dataSet->DisableControls();
}

CBookmarkAndBusy::~CBookmarkAndBusy() noexcept(false) {
  std::exception_ptr failure;
  // Moves back while the controls are still disabled, so they do not follow the move; enabling is
  // a step of its own and happens even if the move fails.
  Step(failure, [&] { GoBack(dataSet, bookmark); });
  Step(failure, [&] { dataSet->EnableControls(); });
  dataSet->FreeBookmark(bookmark);
  Finish(failure, uncaught);
}

CBookmarkAndBusyDataSets::~CBookmarkAndBusyDataSets() noexcept(false) {
  std::exception_ptr failure;
  for (Entry& e : bookmarks) {
    Step(failure, [&] { GoBack(e.dataSet, e.bookmark); });
    Step(failure, [&] { e.dataSet->EnableControls(); });
    e.dataSet->FreeBookmark(e.bookmark);
  }
  Finish(failure, uncaught);
}

void CBookmarkAndBusyDataSets::Undo() noexcept {
  for (Entry& e : bookmarks) {
    // Runs while the constructor's exception is being handled; an error here is swallowed so that
    // the first one goes on. No position is restored, as the constructor has not moved any
    // dataset.
    try {
      e.dataSet->EnableControls();
    } catch (...) {
    }
    e.dataSet->FreeBookmark(e.bookmark);
  }
  bookmarks.clear();
}

CDataSetActivator::CDataSetActivator(TDataSet* dataSet) : uncaught(std::uncaught_exceptions()) {
  if (!dataSet || dataSet->Active()) return;
  dataSet->SetActive(true);
  // Set only once opening has succeeded; null means there is nothing to close.
  openedDataSet = dataSet;
}

CDataSetActivator::~CDataSetActivator() noexcept(false) {
  if (!openedDataSet) return;
  std::exception_ptr failure;
  Step(failure, [&] { openedDataSet->SetActive(false); });
  Finish(failure, uncaught);
}

CDisableControls::CDisableControls(TDataSet* dataSet) : uncaught(std::uncaught_exceptions()) { Take(dataSet); }

CDisableControls::CDisableControls(TDBGrid* grid) : uncaught(std::uncaught_exceptions()) {
  Data::Db::TDataSource* source = grid ? grid->DataSource() : nullptr;
  Take(source ? source->DataSet() : nullptr);
}

void CDisableControls::Take(TDataSet* ds) {
  // Leaves dataSet null when the controls are already disabled, so an inner guard cannot enable
  // them ahead of the outer one.
  if (!ds || ds->ControlsDisabled()) return;
  ds->DisableControls();
  dataSet = ds;
}

CDisableControls::~CDisableControls() noexcept(false) {
  if (!dataSet) return;
  std::exception_ptr failure;
  Step(failure, [&] { dataSet->EnableControls(); });
  Finish(failure, uncaught);
}

}  // namespace DB
