// The find component: searches the displayed field values of the dataset behind a data
// source or a grid for a text, forward or backward from the current record and field with
// one wrap-around, in all fields or only in the current column, with or without case, as a
// substring or as the whole value. A long scan shows the shared database progress dialog
// with Cancel. It can also hand the text to a filter component as a find condition.
#pragma once

#include <memory>

#include "base/Utl_sv_simplevector.h"
#include "db/filter/C_db_oldfiltergenerator.h"
#include "platform/Platform.h"
#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/win/Win_types.h"

class TDB_Filter;

namespace DB {
class CFieldSupplier;
class CDbProgressDialog;
}  // namespace DB

class TDB_Find : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Find, System::Classes::TComponent, "TDB_Find")
 public:
  using UnicodeString = System::UnicodeString;
  using TObject = System::TObject;
  using TComponent = System::Classes::TComponent;
  using TDataSet = Data::Db::TDataSet;
  using TDataSource = Data::Db::TDataSource;
  using TField = Data::Db::TField;
  using TBookmark = Data::Db::TBookmark;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;

  // The fields searched, in supplier order.
  class CFields : public UTL::GSimpleVector<TField*> {};

  explicit TDB_Find(TComponent* owner);
  ~TDB_Find() override;

  // One search step as configured: true when a match was found (the dataset stands on it).
  // False while a search runs (the cursor is left alone), without dataset or text, when
  // nothing is found and when the user cancelled.
  bool Search();
  // The running search stops at its next record.
  void UserCancel() { fCancelled = true; }
  // Hands the text to the filter as a find condition; false without filter or dataset, else
  // whether rows remain.
  bool AddFindFilter(const UnicodeString& text, bool ignoreCase, bool entireWord, DB::EFilterRemoval removal);
  bool IsCurFieldFilterable();
  // Forgets the start and the end position.
  void ClearBookmarks();

  TDataSource* getDataSource() const;
  TDBGrid* getDBGrid() const;
  TDataSet* getDataSet() const;

  // ---- properties
  TDB_Filter* getFilter() const { return FFilter; }
  void setFilter(TDB_Filter* filter);
  TDataSource* getDataSourceProp() const { return FDataSource; }
  void setDataSource(TDataSource* source);
  TDBGrid* getDBGridProp() const { return FDBGrid; }
  void setDBGrid(TDBGrid* grid);
  UnicodeString getFindTextW() const { return FFindTextW; }
  void setFindTextW(const UnicodeString& text);
  bool getCurrColSearch() const { return FCurrColSearch; }
  void setCurrColSearch(bool v);
  bool getForward() const { return FForward; }
  void setForward(bool v);
  bool getIgnoreCase() const { return FIgnoreCase; }
  void setIgnoreCase(bool v);
  bool getEntireWord() const { return FEntireWord; }
  void setEntireWord(bool v);
  bool getRegexp() const { return FRegexp; }
  void setRegexp(bool v);

  // ---- state
  bool IsBusy() const { return fBusy; }
  bool IsCancelled() const { return fCancelled; }
  int getFieldIndex() const { return fFieldIndex; }
  int getFieldCount() const { return fFieldCount; }
  unsigned getSteps() const { return fSteps; }
  DB::CDbProgressDialog* getProgressDialog() const { return fProgressDialog; }

  // ---- the steps
  bool Prepare();
  bool SearchForward();
  bool DoSearchForward();
  bool FieldSearchForward();
  bool SearchBackward();
  bool DoSearchBackward();
  bool FieldSearchBackward();
  bool SearchInCurrField();
  bool TestContent(TField* field);
  // No matcher: always false.
  bool TestRegexp(const UnicodeString& text);
  // One record's fields exhausted: counts a step; every 1000th step shows the progress
  // dialog after 5000 ms, moves it, or lets the message loop run.
  void ProcessMessages();
  void DoProgressDialogUserCancel(TObject* sender);

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  bool OnStartPosition();
  void StopProgressDialog();

  TDB_Filter* FFilter = nullptr;
  TDataSource* FDataSource = nullptr;
  TDBGrid* FDBGrid = nullptr;
  UnicodeString FFindTextW;
  bool FCurrColSearch = false;
  bool FForward = true;
  bool FIgnoreCase = true;
  bool FEntireWord = false;
  bool FRegexp = false;

  std::unique_ptr<DB::CFieldSupplier> fFieldSupplier;
  int fFieldCount = 0;
  CFields fFields;
  TField* fStartField = nullptr;
  int fFieldIndex = -1;
  TDataSet* fDataSet = nullptr;
  TBookmark fStartPosition;
  TBookmark fEndPosition;
  UnicodeString fSearchText;
  bool fBusy = false;
  bool fCancelled = false;
  unsigned fSteps = 0;
  DWORD fStartTick = 0;
  DB::CDbProgressDialog* fProgressDialog = nullptr;
};

namespace Db_find {
// Registers TDB_Find on the palette page "TVR_DB" (once).
void Register();
}  // namespace Db_find
