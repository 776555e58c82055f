// The component that filters a data source or grid with the condition-list filter generator
// and its dialog: the generator's text, together with a primary filter, goes into the select
// builder of a query (filter, switch, primary filter 1) or into the Filter of any other
// dataset. Generator and dialog are created together on first use.
#pragma once

#include "db/filter/C_db_oldfiltergenerator.h"
#include "platform/Platform.h"

class TDB_DLG_OldFilterGenerator;

namespace BTL {
class AIni;
}

class TDB_OldFilterGeneratorDialog : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_OldFilterGeneratorDialog, System::Classes::TComponent,
                                     "TDB_OldFilterGeneratorDialog")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TDataSource = Data::Db::TDataSource;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;

  explicit TDB_OldFilterGeneratorDialog(TComponent* owner);
  ~TDB_OldFilterGeneratorDialog() override;

  // --- binding ---
  void CreateFilterDialog();
  TDB_OldFilterGenerator* getFilterGenerator();
  TDB_DLG_OldFilterGenerator* getDialog() const { return fDialog; }
  void InitFilterGenerator();
  TDataSource* getDataSource() const { return DataSource; }
  void setDataSource(TDataSource* value);
  TDBGrid* getDBGrid() const { return DBGrid; }
  void setDBGrid(TDBGrid* value);
  bool getDataSetFieldMode() const { return DataSetFieldMode; }
  void setDataSetFieldMode(bool value) { DataSetFieldMode = value; }
  EFilterKind getFilterKind() const { return FilterKind; }
  void setFilterKind(EFilterKind value);
  DB::AFilterGenerator_LookupAdjustment* getLookupAdjustment() const { return fLookupAdjustment; }
  void setLookupAdjustment(DB::AFilterGenerator_LookupAdjustment* value);
  // Takes over another component's binding and filter kind.
  void Init(TDB_OldFilterGeneratorDialog* other);
  // Clears rows and generator, then InitFilterGenerator.
  void Update();
  TDataSet* getDataSet() const;
  // The bound library grid has kDG_FilterKeepCursor.
  bool getKeepCursor() const;

  // --- dialogs ---
  bool ExecuteEdit();
  // Until a filter could be applied (true) or the dialog is cancelled (false).
  bool Execute();
  bool ExecuteNew(const UnicodeString& fileName);
  bool ExecuteNew(BTL::AIni& ini);
  // Raises UR::XPrivilege before the dialog when the user may not edit the loaded filter.
  bool ExecuteEdit(const UnicodeString& fileName);
  bool ExecuteEdit(BTL::AIni& ini);

  // --- rows (each applies afterwards) ---
  void AddCondition(TField* field, bool joinAnd);
  void AddCondition(TField* field, bool joinAnd, bool keepCursor);
  void AddAndNotCondition();
  void AddNotCurRecCondition();
  void AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, DB::EFilterRemoval removal);
  void DropCondition();
  void DropCondition(bool keepCursor);
  void ClearFilter();
  void ClearFilter(bool keepCursor);
  bool ApplyFilter();
  bool ApplyFilter(bool keepCursor);
  bool IsEmpty() const;
  void SynchronizeFilterGeneratorDialog();

  // --- saving and loading ---
  void Save(const UnicodeString& fileName);
  void SaveAs(const UnicodeString& fileName);
  void Save(BTL::AIni& ini);
  bool Load(const UnicodeString& fileName, bool apply);
  bool Load(BTL::AIni& ini, bool apply);

  // --- primary filter ---
  void SavePrimaryFilter();
  void RestorePrimaryFilter();
  bool SetPrimaryFilter(const UnicodeString& text);
  bool SetPrimaryFilter(const UnicodeString& text, bool keepCursor);
  bool ClearPrimaryFilter();
  bool ClearPrimaryFilter(bool keepCursor);
  UnicodeString GetPrimaryFilter() const { return fPrimaryFilter; }
  bool getPrimaryFilterOn() const { return fPrimaryFilterOn; }
  // Brings the dataset up to date when its filter differs; returns whether it did.
  bool SynchronizeFilter(const UnicodeString* primaryFilter);
  bool SynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor);

  // --- filter texts ---
  UnicodeString getFilter() const;
  UnicodeString getFilterName() const;
  UnicodeString GetEntireFilter() const;
  UnicodeString GetEntireFilter(const UnicodeString& filter, bool filtered, const UnicodeString& primaryFilter,
                                bool primaryOn) const;
  bool getFiltered() const { return Filtered; }
  void setFiltered(bool value);
  bool SetDataSetFilter(bool filtered);
  bool SetDataSetFilter(bool filtered, bool keepCursor);
  bool SetDataSetFilterEx(bool filtered, bool keepCursor, bool& changed);
  bool SetDataSetFilter(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                        const UnicodeString& primaryFilter, bool primaryOn);
  bool SetDataSetFilter(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                        const UnicodeString& primaryFilter, bool primaryOn, bool keepCursor);
  // The one place a filter reaches a dataset. A database error shows the error dialog,
  // another Exception the application's box; false after either.
  bool SetDataSetFilterEx(TDataSet* dataSet, const UnicodeString& filter, bool filtered,
                          const UnicodeString& primaryFilter, bool primaryOn, bool keepCursor, bool& changed);

  TDataSource* DataSource = nullptr;
  TDBGrid* DBGrid = nullptr;
  bool DataSetFieldMode = false;
  EFilterKind FilterKind = EFilterKind::SQL;

 private:
  TDB_DLG_OldFilterGenerator* fDialog = nullptr;
  TDB_OldFilterGenerator* fGenerator = nullptr;
  DB::AFilterGenerator_LookupAdjustment* fLookupAdjustment = nullptr;
  bool Filtered = true;
  UnicodeString fPrimaryFilter;
  bool fPrimaryFilterOn = false;
};
