// The filter component: dropped beside a dataset or grid, it creates the filter destination
// that fits the data and the condition-list filter manager over it, wires the form's menu
// items and controls to the manager's commands and offers the manager's operations to code.
#pragma once

#include <memory>

#include "db/filter/Db_afiltermanager.h"
#include "platform/Platform.h"

class TDB_Tools;

namespace DB {
class AFilterDestination;
class CDataLink;
}  // namespace DB

class TDB_Filter : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Filter, System::Classes::TComponent, "TDB_Filter")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TDataSource = Data::Db::TDataSource;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using TMenuItem = Vcl::Menus::TMenuItem;
  using TControl = Vcl::Controls::TControl;
  using AFilterDestination = DB::AFilterDestination;
  using AFilterManager = DB::AFilterManager;

  explicit TDB_Filter(TComponent* owner);
  ~TDB_Filter() override;
  void Loaded() override;

  // --- life cycle ---
  virtual void Init();
  virtual bool CanCreateFilterDestination() const;
  virtual void CreateFilterDestination(AFilterDestination*& destination);
  virtual void CreateFilterManager(AFilterManager*& manager, AFilterDestination* destination);
  // Frees manager and destination.
  virtual void Clear();
  virtual UnicodeString GetFolderName() const;
  void Activate();
  // Rebuilds the manager when it no longer fits folder or fields; while a command runs in the
  // manager the rebuild waits until the outermost one ends.
  void UpdateFilter();
  bool IsRebuildPending() const { return fRebuildPending; }
  void InitControls();
  void UpdateControls();
  void DoActiveChanged(TDataSet* dataSet, bool active);
  void DoLayoutChanged(TDataSet* dataSet);

  // --- state ---
  bool IsEmpty() const;
  bool IsFilterValid();
  bool IsCurFieldFilterable();

  // --- forwarded to the manager (nothing, false or empty without one) ---
  bool Execute();
  bool Execute(TField* field);
  void SavePrimaryFilter();
  void RestorePrimaryFilter();
  bool SetPrimaryFilter(const UnicodeString& filter);
  bool SetPrimaryFilter(const UnicodeString& filter, bool keepCursor);
  bool ClearPrimaryFilter();
  bool ClearPrimaryFilter(bool keepCursor);
  bool HasPrimaryFilter();
  UnicodeString GetPrimaryFilter();
  void ClearFilter();
  void ClearFilter(bool keepCursor);
  bool SynchronizeFilter(const UnicodeString* primaryFilter);
  void AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp, DB::EOldFilterConditionType kind,
                        const UnicodeString& value, const UnicodeString& joinOp, int groupId, bool distribute);
  void AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, DB::EFilterRemoval removal);
  // Applies, shows the rows again in the dialog and refreshes the saved-filter menu.
  bool ApplyFilter();
  bool ApplyFilter(bool keepCursor);
  UnicodeString getFilterName();

  // --- properties ---
  // Creates the manager when there is none yet; null when inactive or without dataset.
  AFilterManager* getFilterManager();
  AFilterDestination* getDestination() const { return fDestination; }
  TDataSet* getDataSet() const;
  TDataSource* getDataSource() const;
  void setDataSource(TDataSource* value);
  TDBGrid* getDBGrid() const { return DBGrid; }
  void setDBGrid(TDBGrid* value);
  bool getActive() const { return Active; }
  void setActive(bool value);
  bool getDataSetFieldMode() const { return DataSetFieldMode; }
  void setDataSetFieldMode(bool value) { DataSetFieldMode = value; }
  DB::AFilterGenerator_LookupAdjustment* getLookupAdjustment() const { return fLookupAdjustment; }
  void setLookupAdjustment(DB::AFilterGenerator_LookupAdjustment* value);
  DB::FPtr_NotifyFilterManager getOnFilterChange() const { return OnFilterChange; }
  void setOnFilterChange(DB::FPtr_NotifyFilterManager handler);
  DB::NotifyStringStringT getGetFieldLabel() const { return GetFieldLabel; }
  void setGetFieldLabel(DB::NotifyStringStringT handler) { GetFieldLabel = handler; }
  // The table of the dataset's select builder; empty without one.
  UnicodeString GetSQLViewName() const;
  // The builder's table; else, in a grid, "<grid parent>.<grid>"; else the dataset's name.
  UnicodeString GetViewName() const;
  UnicodeString getViewName() const { return GetViewName(); }
  // FolderName when set or while designing; else GetFolderName.
  UnicodeString getFolderName() const;
  void setFolderName(const UnicodeString& value) { FolderName = value; }
  // The tool panel whose five filter buttons take the places of Control_Edit, Control_Add_AND,
  // Control_Add_OR, Control_Drop and Control_Clear when the controls are wired.
  TDB_Tools* getTools() const { return Tools; }
  void setTools(TDB_Tools* value);
  bool IsInitialising() const { return fInitialising; }

  // Menu items and controls; wired when the manager is created.
  TMenuItem* MenuItem_Main = nullptr;
  TMenuItem* MenuItem_Edit = nullptr;
  TMenuItem* MenuItem_Add = nullptr;
  TMenuItem* MenuItem_Add_AND = nullptr;
  TMenuItem* MenuItem_Add_AND_NOT = nullptr;
  TMenuItem* MenuItem_Add_OR = nullptr;
  TMenuItem* MenuItem_Add_NotCurRec = nullptr;
  TMenuItem* MenuItem_Drop = nullptr;
  TMenuItem* MenuItem_Clear = nullptr;
  TMenuItem* MenuItem_Apply = nullptr;
  TMenuItem* MenuItem_Selection = nullptr;
  TMenuItem* MenuItem_Save = nullptr;
  TMenuItem* MenuItem_SaveAs = nullptr;
  TMenuItem* MenuItem_Manager = nullptr;
  TControl* Control_Edit = nullptr;
  TControl* Control_Add = nullptr;
  TControl* Control_Add_AND = nullptr;
  TControl* Control_Add_AND_NOT = nullptr;
  TControl* Control_Add_OR = nullptr;
  TControl* Control_Add_NotCurRec = nullptr;
  TControl* Control_Drop = nullptr;
  TControl* Control_Clear = nullptr;
  TControl* Control_Apply = nullptr;

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  bool Designing() const;
  bool LoadingOrDesigning() const;
  // A reference to a component that tells this one when it goes.
  template <class T>
  void SetReference(T*& field, T* value);
  void DoCommandsDone(AFilterManager* manager);
  // Runs a call on the manager as a counted command; false, empty or nothing without one.
  template <class F>
  auto Forward(F call) -> decltype(call(static_cast<AFilterManager*>(nullptr)));

  bool Active = true;
  std::unique_ptr<DB::CDataLink> fDataLink;
  AFilterDestination* fDestination = nullptr;
  AFilterManager* fManager = nullptr;
  DB::AFilterGenerator_LookupAdjustment* fLookupAdjustment = nullptr;
  UnicodeString FolderName;
  TDBGrid* DBGrid = nullptr;
  bool DataSetFieldMode = false;
  TDB_Tools* Tools = nullptr;
  DB::FPtr_NotifyFilterManager OnFilterChange;
  bool fInitialising = false;
  bool fRebuildPending = false;
  DB::NotifyStringStringT GetFieldLabel;
};
