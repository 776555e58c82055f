/*
 * Walks a dataset record by record and field by field until a displayed value matches, then leaves
 * the cursor and the focus on it. Search takes the dataset from the field supplier, Prepare fixes
 * the field list and the start of the cycle, and the direction methods move the cursor while
 * fFieldIndex remembers the field within a record. Two bookmarks link successive calls: as long as
 * the cursor still stands where the last search ended, the next one carries on toward the same
 * start record.
 */
#include "db/filter/Db_find.h"

#include "base/Utl_autoobj.h"
#include "base/Utl_rawtext.h"
#include "db/controls/Db_progressdialog.h"
#include "db/datasets/Db_dbexception.h"
#include "db/datasets/Db_fieldsupplier.h"
#include "db/datasets/Db_palette.h"
#include "db/filter/C_db_filter.h"
#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_time.h"

namespace {

// Steps between two looks at the clock, the dialog and the message loop.
constexpr unsigned kStepsPerLook = 1000;
// A search that has run this long shows the progress dialog.
constexpr DWORD kDialogAfterMs = 5000;

// Goes back to a saved record; a bookmark that is no longer valid, or a failing move, leaves
// the cursor where it is.
void GoBack(Data::Db::TDataSet* ds, const Data::Db::TBookmark& bookmark) noexcept {
  // A zero-length bookmark means nothing was saved, as for an empty dataset. Errors are swallowed
  // because Search calls this from its handler, where the first exception must still go on to the
  // caller.
  if (!ds || bookmark.Length() == 0) return;
  try {
    if (ds->Active() && ds->BookmarkValid(bookmark)) ds->GotoBookmark(bookmark);
  } catch (...) {
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Properties

#define QX_FIND_BOOL(name, dflt) p.Prop(u## #name, &TDB_Find::get##name, &TDB_Find::set##name).Default(dflt)

// Each default has to equal the member's initial value: a property at its default is not stored,
// so on loading it keeps what construction gave it.
void TDB_Find::Publish(System::Typinfo::TPublisher<TDB_Find>& p) {
  p.Prop(u"Filter", &TDB_Find::getFilter, &TDB_Find::setFilter);
  p.Prop(u"DataSource", &TDB_Find::getDataSourceProp, &TDB_Find::setDataSource);
  p.Prop(u"DBGrid", &TDB_Find::getDBGridProp, &TDB_Find::setDBGrid);
  p.Prop(u"FindTextW", &TDB_Find::getFindTextW, &TDB_Find::setFindTextW);
  QX_FIND_BOOL(CurrColSearch, false);
  QX_FIND_BOOL(Forward, true);
  QX_FIND_BOOL(IgnoreCase, true);
  QX_FIND_BOOL(EntireWord, false);
  QX_FIND_BOOL(Regexp, false);
}

#undef QX_FIND_BOOL

TDB_Find::TDB_Find(TComponent* owner) : TComponent(owner), fFieldSupplier(std::make_unique<DB::CFieldSupplier>(this)) {}

TDB_Find::~TDB_Find() {
  StopProgressDialog();
  setFilter(nullptr);
  if (FDataSource) FDataSource->RemoveFreeNotification(this);
  if (FDBGrid) FDBGrid->RemoveFreeNotification(this);
}

void TDB_Find::Notification(TComponent* component, System::Classes::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != System::Classes::opRemove) return;
  if (component == FFilter) FFilter = nullptr;
  // The supplier was handed the same source and must let go of it too; the bookmarks came from the
  // dataset behind it.
  if (component == FDataSource) {
    FDataSource = nullptr;
    fFieldSupplier->SetDataSource(nullptr);
    ClearBookmarks();
  }
  if (component == FDBGrid) {
    FDBGrid = nullptr;
    fFieldSupplier->SetDBGrid(nullptr, false);
    ClearBookmarks();
  }
}

void TDB_Find::setFilter(TDB_Filter* filter) {
  if (filter == FFilter) return;
  if (FFilter) FFilter->RemoveFreeNotification(this);
  FFilter = filter;
  if (FFilter) FFilter->FreeNotification(this);
}

void TDB_Find::setDataSource(TDataSource* source) {
  if (FDataSource && FDataSource != source) FDataSource->RemoveFreeNotification(this);
  FDataSource = source;
  if (source) source->FreeNotification(this);
  fFieldSupplier->SetDataSource(source);
  ClearBookmarks();
}

void TDB_Find::setDBGrid(TDBGrid* grid) {
  if (FDBGrid && FDBGrid != grid) FDBGrid->RemoveFreeNotification(this);
  FDBGrid = grid;
  if (grid) grid->FreeNotification(this);
  fFieldSupplier->SetDBGrid(grid, false);
  ClearBookmarks();
}

void TDB_Find::setFindTextW(const UnicodeString& text) {
  if (text == FFindTextW) return;
  FFindTextW = text;
  ClearBookmarks();
}

// Setting a value already in force keeps the running cycle; a real change makes the next Search
// take the current record as its new start.
#define QX_FIND_SETTER(name)         \
  void TDB_Find::set##name(bool v) { \
    if (v == F##name) return;        \
    F##name = v;                     \
    ClearBookmarks();                \
  }
QX_FIND_SETTER(CurrColSearch)
QX_FIND_SETTER(Forward)
QX_FIND_SETTER(IgnoreCase)
QX_FIND_SETTER(EntireWord)
QX_FIND_SETTER(Regexp)
#undef QX_FIND_SETTER

void TDB_Find::ClearBookmarks() {
  fStartPosition = TBookmark();
  fEndPosition = TBookmark();
}

Data::Db::TDataSource* TDB_Find::getDataSource() const { return fFieldSupplier->GetDataSource(); }

Vcl::Dbgrids::TDBGrid* TDB_Find::getDBGrid() const { return FDBGrid; }

Data::Db::TDataSet* TDB_Find::getDataSet() const { return fFieldSupplier->GetDataSet(); }

// ---------------------------------------------------------------------------------------------
// Filter

bool TDB_Find::AddFindFilter(const UnicodeString& text, bool ignoreCase, bool entireWord, DB::EFilterRemoval removal) {
  TDataSet* ds = fFieldSupplier->GetDataSet();
  if (!FFilter || !ds) return false;
  FFilter->AddFindCondition(text, ignoreCase, entireWord, removal);
  return !ds->IsEmpty();
}

bool TDB_Find::IsCurFieldFilterable() { return FFilter && FFilter->IsCurFieldFilterable(); }

// ---------------------------------------------------------------------------------------------
// Search

bool TDB_Find::OnStartPosition() { return BTL::IsEqual(fDataSet->GetBookmark(), fStartPosition); }

void TDB_Find::StopProgressDialog() {
  if (!fProgressDialog) return;
  // The dialog is shared, so it is stopped only while this component is still its requester.
  if (fProgressDialog->Requester() == this) fProgressDialog->Stop();
  fProgressDialog = nullptr;
}

bool TDB_Find::Search() {
  if (fBusy) return false;
  UTL::CSetBool busy(fBusy, true);
  // Runs on every way out, exceptions included, and before the busy flag is released, since locals
  // are destroyed in reverse order.
  struct StopDialog {
    TDB_Find* find;
    ~StopDialog() { find->StopProgressDialog(); }
  } stopDialog{this};

  fDataSet = !fFieldSupplier->IsEmpty() && fFieldSupplier->IsEnabled() ? fFieldSupplier->GetDataSet() : nullptr;
  if (!fDataSet || FFindTextW.IsEmpty()) return false;

  bool found = false;
  if (Prepare()) {
    const TBookmark saved = fDataSet->Active() && !fDataSet->IsEmpty() ? fDataSet->GetBookmark() : TBookmark();
    bool goBack = false;
    try {
      // The guard ends with the try block, so either GoBack moves the cursor after it is gone.
      DB::CDisableDataSource disable(getDataSource());
      found = FForward ? SearchForward() : SearchBackward();
      // On the start record a failed search stays there, as the cycle is complete. Elsewhere, as
      // after a cancel, the cursor returns to where this call began.
      goBack = !found && !OnStartPosition();
    } catch (...) {
      GoBack(fDataSet, saved);
      throw;
    }
    if (goBack) GoBack(fDataSet, saved);
  }
  if (!found && fStartField) fStartField->FocusControl();
  // Prepare compares the cursor with this: the same record continues the cycle, another one starts
  // a new cycle.
  fEndPosition = fDataSet->GetBookmark();
  return found;
}

bool TDB_Find::Prepare() {
  const TBookmark current = fDataSet->GetBookmark();
  if (fStartPosition.Length() == 0 || !BTL::IsEqual(current, fEndPosition)) fStartPosition = current;
  fCancelled = false;
  fSteps = 0;
  fFieldCount = 0;
  fStartTick = GetTickCount();
  fFields.clear();
  if (FCurrColSearch) {
    fStartField = fFieldSupplier->GetStartField();
    if (!fStartField && fFieldSupplier->GetFieldCount() > 0) fStartField = fFieldSupplier->GetField(0);
    if (fStartField) {
      fFields.push_back(fStartField);
      fFieldCount = 1;
      fFieldIndex = 0;
    }
  } else {
    const int n = fFieldSupplier->GetFieldCount();
    for (int i = 0; i < n; ++i) fFields.push_back(fFieldSupplier->GetField(i));
    fFieldCount = n;
    fStartField = fFieldSupplier->GetStartField();
    if (fStartField) fFieldIndex = fFieldSupplier->GetStartIndex();
  }
  // An index carried over from other fields stays inside them.
  if (fFieldIndex < -1) fFieldIndex = -1;
  // Both limits are resting places outside the list, before the first field and after the last. An
  // index of 5 left from six fields becomes 3 with three: forward then goes on to the next record,
  // backward begins at field 2.
  if (fFieldIndex > fFieldCount) fFieldIndex = fFieldCount;
  fSearchText = FIgnoreCase ? AnsiLowerCase(FFindTextW) : FFindTextW;
  return fFieldCount != 0;
}

bool TDB_Find::FieldSearchForward() {
  for (;;) {
    // The index moves before the test, so the field it stood on is skipped; -1 lets the next
    // record begin at field 0.
    if (++fFieldIndex >= fFieldCount) {
      fFieldIndex = -1;
      ProcessMessages();
      return false;
    }
    if (SearchInCurrField()) return true;
  }
}

bool TDB_Find::FieldSearchBackward() {
  for (;;) {
    if (--fFieldIndex < 0) {
      // One past the end, so that the decrement starts the next record at its last field.
      fFieldIndex = fFieldCount;
      ProcessMessages();
      return false;
    }
    if (SearchInCurrField()) return true;
  }
}

bool TDB_Find::DoSearchForward() {
  while (!fDataSet->Eof() && !fCancelled) {
    // Checked before the fields, so the start record is not searched again: its fields up to the
    // one the cycle began at go unexamined.
    if (OnStartPosition()) break;
    if (FieldSearchForward()) return true;
    fDataSet->Next();
  }
  return false;
}

bool TDB_Find::DoSearchBackward() {
  while (!fDataSet->Bof() && !fCancelled) {
    if (OnStartPosition()) break;
    if (FieldSearchBackward()) return true;
    fDataSet->Prior();
  }
  return false;
}

bool TDB_Find::SearchForward() {
  if (!fDataSet->Eof() && FieldSearchForward()) return true;
  fDataSet->Next();
  if (fDataSet->Eof()) fDataSet->First();
  if (DoSearchForward()) return true;
  // Holds when the first pass ran into the end. Starting at record 4 of 6, it looked at 5 and 6;
  // this pass takes 1 to 3 and stops at 4.
  if (!fCancelled && !OnStartPosition()) {
    fDataSet->First();
    if (DoSearchForward()) return true;
  }
  fFieldIndex = fFieldCount;
  return false;
}

bool TDB_Find::SearchBackward() {
  if (FieldSearchBackward()) return true;
  fDataSet->Prior();
  if (fDataSet->Bof()) fDataSet->Last();
  if (DoSearchBackward()) return true;
  if (!fCancelled && !OnStartPosition()) {
    fDataSet->Last();
    if (DoSearchBackward()) return true;
  }
  fFieldIndex = -1;
  return false;
}

bool TDB_Find::SearchInCurrField() {
  TField* field = fFields[unsigned(fFieldIndex)];
  if (!field || !field->Visible() || !TestContent(field)) return false;
  // Search keeps the source disabled during the scan; it is enabled before the focus moves so that
  // the bound controls are live again.
  if (TDataSource* source = getDataSource()) source->SetEnabled(true);
  field->FocusControl();
  return true;
}

bool TDB_Find::TestContent(TField* field) {
  const UnicodeString text = FIgnoreCase ? AnsiLowerCase(field->DisplayText()) : field->DisplayText();
  if (FRegexp) return TestRegexp(text);
  if (FEntireWord) return text == fSearchText;
  return text.Pos(fSearchText) != 0;
}

bool TDB_Find::TestRegexp(const UnicodeString&) { return false; }

void TDB_Find::ProcessMessages() {
  if (++fSteps % kStepsPerLook != 0) return;
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 gives
  // 512 ms.
  if (!fProgressDialog && GetTickCount() - fStartTick > kDialogAfterMs) {
    // Null while another requester holds the dialog; the next look tries again.
    if (DB::CDbProgressDialog* dialog = DB::CDbProgressDialog::Get()->Prepare(fDataSet, this)) {
      fProgressDialog = dialog;
      dialog->setOnUserCancel(TNotifyEvent(this, &TDB_Find::DoProgressDialogUserCancel));
      dialog->Show();
    }
  }
  if (fProgressDialog)
    fProgressDialog->SetPosition(int(fSteps));
  else if (Vcl::Forms::Application)
    Vcl::Forms::Application->ProcessMessages();
}

void TDB_Find::DoProgressDialogUserCancel(TObject*) {
  StopProgressDialog();
  UserCancel();
}

// ---------------------------------------------------------------------------------------------

namespace Db_find {

void Register() {
  // Both the initializer below and an outside caller may come here; the flag makes the second call
  // do nothing.
  static bool done = false;
  if (done) return;
  done = true;
  DB::RegisterOnPalette(u"TVR_DB", u"TDB_Find Error: ",
                        [] { System::Classes::RegisterComponents(u"TVR_DB", {TDB_Find::StaticClass()}); });
}

namespace {
[[maybe_unused]] const bool registered = (Register(), true);
}  // namespace

}  // namespace Db_find
