/*
 * Turns database exceptions into one error code and text, and supplies scope guards that change a
 * dataset or data source and put it back on destruction. A guard's constructor saves the old state
 * and its destructor restores it, so nesting order is restoring order. Guards whose destructors
 * may throw remember how many exceptions were in flight when they were built; they report a failed
 * restore on a normal exit and stay silent while another exception unwinds. Record guards post or
 * cancel through the shared dataset functions. A filter text builder and a loop over all records
 * complete it.
 */
#include "db/datasets/Db_dbexception.h"

#include "db/access/Db_iquery.h"
#include "db/datasets/Db_datasetguards.h"
#include "db/datasets/Db_datasetutils.h"
#include "platform/data/Data_firebird.h"
#include "platform/data/Data_uni.h"
#include "platform/rtl/Rtl_strutils.h"

namespace DB {

namespace {

// A restoring step's failure reaches the caller unless the guard ends by another exception.
template <class F>
void Restore(int uncaught, F&& f) {
  try {
    f();
  } catch (...) {
    if (std::uncaught_exceptions() <= uncaught) throw;
  }
}

bool Unwinding(int uncaught) { return std::uncaught_exceptions() > uncaught; }

}  // namespace

// ---- XDB

XDB::XDB(const Exception& e) : Exception(GetDB_ErrMessage(e)), errCode_(GetDB_ErrCode(e)) {}

XDB::XDB(const Exception& e, const UnicodeString& extra) : XDB(e) { AddExtraMessage(extra); }

XDB::~XDB() = default;

void XDB::SetErrCode(const Exception& e) { errCode_ = GetDB_ErrCode(e); }

void XDB::AddExtraMessage(const UnicodeString& extra) {
  if (!extra.IsEmpty()) Message = Message + u"\n" + extra;
}

// The database's own number, found in the inner error, wins unless it is 0; then the access
// layer's code is used. An exception of any other type gives 0.
int GetDB_ErrCode(const Exception& e) {
  if (auto* uni = dynamic_cast<const Uni::EUniError*>(&e)) {
    auto* ib = dynamic_cast<const Data::Firebird::EIBCError*>(uni->InnerError());
    if (ib && ib->ErrorNumber() != 0) return ib->ErrorNumber();
    return uni->ErrorCode();
  }
  if (auto* x = dynamic_cast<const XDB*>(&e)) return x->ErrCode();
  return 0;
}

// Only an error with an inner error gets the code suffix: an inner text "deadlock" with number 913
// becomes "deadlock [ErrorCode:913]". An empty inner text falls back to the outer one.
UnicodeString GetDB_ErrMessage(const Exception& e) {
  UnicodeString text;
  auto* uni = dynamic_cast<const Uni::EUniError*>(&e);
  if (uni && uni->InnerError()) {
    if (auto* ib = dynamic_cast<const Data::Firebird::EIBCError*>(uni->InnerError())) text = ib->Message;
    if (text.IsEmpty()) text = uni->Message;
    text += u" [ErrorCode:" + UnicodeString(GetDB_ErrCode(e)) + u"]";
  }
  if (text.IsEmpty()) text = e.Message;
  return text;
}

// ---- CDataSetAction

CDataSetAction::CDataSetAction(TDataSet* ds, EDataSetAction action)
    : action(action), uncaught(std::uncaught_exceptions()) {
  if (!ds || !ds->CanModify()) return;
  CDisableControls busy(ds);
  // Set before the switch because the duplicate action works on this member and not on its
  // parameter.
  dataSet = ds;
  switch (action) {
    case daEdit:
      ds->Edit();
      break;
    case daInsert:
      ds->Insert();
      break;
    case daAppend:
      ds->Append();
      break;
    case daDuplicate:
      DupRecord(ds);
      break;
  }
}

// Without a successful Post the change is dropped here. After one, dataSet is null and nothing
// happens.
CDataSetAction::~CDataSetAction() noexcept(false) {
  if (!dataSet || !dataSet->CanModify()) return;
  Restore(uncaught, [&] {
    // Only a record still being inserted is removed: once browsing, Delete would take
    // another, stored record.
    if (deleteAtEnd && dataSet->State() == Data::Db::dsInsert)
      dataSet->Delete();
    else
      CancelTable(dataSet);
  });
}

// On success the dataset moves to postedDataSet, which disarms the destructor but lets Reset take
// it up again. On failure dataSet stays set, so the destructor still cleans up.
void CDataSetAction::Post() {
  if (!dataSet) return;
  try {
    if (dataSet->CanModify()) PostTable(dataSet);
  } catch (...) {
    DoException();
    throw;
  }
  postedDataSet = dataSet;
  dataSet = nullptr;
}

// Works only after a successful Post: the guard is armed again and the posted record reopened for
// editing.
void CDataSetAction::Reset() {
  if (!postedDataSet) return;
  dataSet = postedDataSet;
  postedDataSet = nullptr;
  if (dataSet->State() == Data::Db::dsBrowse) dataSet->Edit();
}

void CDataSetAction::Cancel() {
  CancelTable(dataSet);
  deleteAtEnd = false;
}

// Clearing dataSet first makes the destructor leave the record as it is. The object must have been
// created with new.
void CDataSetAction::Free() {
  dataSet = nullptr;
  delete this;
}

// When there is no record to copy, a plain insert takes its place.
void CDataSetAction::DupRecord(TDataSet*) {
  if (!DB::DupRecord(dataSet) && dataSet) dataSet->Insert();
}

void CDataSetAction::DoException() {
  if (action == daInsert || action == daAppend || action == daDuplicate) deleteAtEnd = true;
}

// ---- CBookmarkProtector

CBookmarkProtector::CBookmarkProtector(TDataSet* ds, bool restore) : restore(restore) {
  if (!ds || !ds->Active() || ds->IsEmpty()) return;
  bookmark = ds->GetBookmark();
  // Set only once the bookmark exists, so the destructor never frees one that wasn't taken.
  dataSet = ds;
}

CBookmarkProtector::~CBookmarkProtector() {
  if (!dataSet) return;
  try {
    if (restore && dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
  } catch (...) {
  }
  // Freed even when no restore was asked for or the jump failed.
  dataSet->FreeBookmark(bookmark);
}

void CBookmarkProtector::RestoreCursor() {
  if (dataSet && dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
}

// ---- CCursorProtector2

CCursorProtector2::CCursorProtector2(TDataSet* ds, int n) : uncaught(std::uncaught_exceptions()) {
  if (!ds || n <= 0) return;
  for (int i = 0; i < n; ++i) {
    TField* f = ds->Fields(i);
    if (i > 0) names += u";";
    names += f->FieldName();
    values.push_back(f->AsVariant());
  }
  dataSet = ds;
  this->n = n;
}

CCursorProtector2::~CCursorProtector2() noexcept(false) {
  if (!dataSet) return;
  Restore(uncaught, [&] {
    // A single field is located by a plain value, several by an array in the order of the names.
    const Variant key = n == 1 ? values[0] : System::VarArrayOf(values.data(), n);
    dataSet->Locate(names, key, Data::Db::TLocateOptions());
  });
}

// ---- CEnableControls

CEnableControls::CEnableControls(TDataSet* ds) {
  if (!ds || !ds->ControlsDisabled()) return;
  // Takes back one level of disabling, which the destructor adds again.
  ds->EnableControls();
  dataSet = ds;
}

CEnableControls::~CEnableControls() {
  if (dataSet) dataSet->DisableControls();
}

// ---- active flag

AResetActiveFlagOfDataSet::AResetActiveFlagOfDataSet(TDataSet* ds)
    : dataSet(ds), uncaught(std::uncaught_exceptions()) {
  // The base constructor runs before the derived body, so this reads the state before it is
  // changed.
  if (ds) active = ds->Active();
}

AResetActiveFlagOfDataSet::~AResetActiveFlagOfDataSet() noexcept(false) {
  if (!dataSet) return;
  Restore(uncaught, [&] { dataSet->SetActive(active); });
}

CActivateDataSet::CActivateDataSet(TDataSet* ds) : AResetActiveFlagOfDataSet(ds) {
  if (ds) ds->SetActive(true);
}

CDeactivateDataSet::CDeactivateDataSet(TDataSet* ds) : AResetActiveFlagOfDataSet(ds) {
  if (ds) ds->SetActive(false);
}

CDeactivateDataSetRelocate::CDeactivateDataSetRelocate(AIQuery* query, bool relocate)
    : query(query), relocate(relocate), uncaught(std::uncaught_exceptions()) {
  if (!query || !query->DataSet) return;
  TDataSet* ds = query->DataSet;
  active = ds->Active();
  // The ID is read before closing, while there still is a current record.
  if (active) recID = query->getCurrRecID();
  ds->Close();
  dataSet = ds;
}

CDeactivateDataSetRelocate::~CDeactivateDataSetRelocate() noexcept(false) {
  if (!dataSet) return;
  Restore(uncaught, [&] {
    dataSet->SetActive(active);
    if (active && relocate && recID != 0) query->LocateID(recID);
  });
}

// ---- record guards

ADoRecord::~ADoRecord() noexcept(false) {
  if (!dataSet) return;
  if (Unwinding(uncaught)) {
    // A half-filled record is never posted.
    try {
      CancelTable(dataSet);
    } catch (...) {
    }
    return;
  }
  PostTable(dataSet);
}

CAppendRecord::CAppendRecord(TDataSet* ds) : ADoRecord(ds) {
  if (ds) ds->Append();
}

CInsertRecord::CInsertRecord(TDataSet* ds) : ADoRecord(ds) {
  if (ds) ds->Insert();
}

CEditRecord::CEditRecord(TDataSet* ds) : ADoRecord(ds) {
  if (ds) ds->Edit();
}

CEditRecordEx::CEditRecordEx(TDataSet* ds) : ADoRecord(ds) {
  if (ds && ds->State() == Data::Db::dsBrowse)
    ds->Edit();
  else
    dataSet = nullptr;
}

// ---- data source

AResetEnabledFagOfDataSource::AResetEnabledFagOfDataSource(TDataSource* src) : dataSource(src) {
  if (src) enabled = src->Enabled();
}

AResetEnabledFagOfDataSource::~AResetEnabledFagOfDataSource() {
  if (dataSource) dataSource->SetEnabled(enabled);
}

CEnableDataSource::CEnableDataSource(TDataSource* src) : AResetEnabledFagOfDataSource(src) {
  if (src) src->SetEnabled(true);
}

CDisableDataSource::CDisableDataSource(TDataSource* src) : AResetEnabledFagOfDataSource(src) {
  if (src) src->SetEnabled(false);
}

// ---- filter

CDisableDataSetFilter::CDisableDataSetFilter(TDataSet* ds) : dataSet(ds), uncaught(std::uncaught_exceptions()) {
  if (!ds) return;
  filtered = ds->Filtered();
  filter = ds->Filter();
  // Only the flag is cleared here; the saved text lets the destructor restore both, even if the
  // text was changed meanwhile.
  ds->SetFiltered(false);
}

CDisableDataSetFilter::~CDisableDataSetFilter() noexcept(false) {
  if (!dataSet) return;
  Restore(uncaught, [&] { SetFilter(dataSet, filter, filtered); });
}

CFilterGenerator::CFilterGenerator(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  Set(field, op, value);
}

// An empty field, operator or value leaves the text as it was. QuotedStr doubles quotes inside the
// value.
void CFilterGenerator::Set(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  if (Valid(field, op, value)) text = field + u" " + op + u" " + System::Sysutils::QuotedStr(value);
}

// The first condition goes in without a conjunction: A = 'x', then And with B, = and y, gives A =
// 'x' AND B = 'y'. No brackets are added, so mixed And and Or calls follow the filter's own
// precedence.
void CFilterGenerator::Append(const char16_t* conjunction, const UnicodeString& field, const UnicodeString& op,
                              const UnicodeString& value) {
  if (text.IsEmpty())
    Set(field, op, value);
  else if (Valid(field, op, value))
    text += UnicodeString(conjunction) + field + u" " + op + u" " + System::Sysutils::QuotedStr(value);
}

void CFilterGenerator::And(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  Append(u" AND ", field, op, value);
}

void CFilterGenerator::Or(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  Append(u" OR ", field, op, value);
}

// True tells the caller that a valid condition still has to be joined. False means it was stored
// as the first one or is incomplete.
bool CFilterGenerator::Prepare(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  if (text.IsEmpty()) {
    Set(field, op, value);
    return false;
  }
  return Valid(field, op, value);
}

bool CFilterGenerator::Valid(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value) {
  return !field.IsEmpty() && !op.IsEmpty() && !value.IsEmpty();
}

// ---- CDB_Action

CDB_Action::~CDB_Action() = default;

// The dataset must not be null and is left at its end. Next follows each action, so an action
// shouldn't move the dataset itself.
void CDB_Action::ForEachRecord(CDB_Action& action, TDataSet* ds) {
  ds->First();
  while (!ds->Eof()) {
    action.DoAction(ds);
    ds->Next();
  }
}

}  // namespace DB
