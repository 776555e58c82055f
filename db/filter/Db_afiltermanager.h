// The saved-filter manager: the base of the filter managers of a filter component. It keeps
// the saved filters of one view (one settings file per filter in the user's filter folder,
// display names per language, owner), the primary filter, a cached filter expression, the
// change handlers and the menu items and controls wired to its commands. Building the
// filter text is the business of a subclass.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "db/filter/C_db_oldfiltergenerator.h"
#include "db/filter/Db_oldfiltergenerator_state.h"
#include "platform/Platform.h"

class TDB_Filter;

namespace BTL {
class AIni;
}

namespace DB {

class AFilterDestination;
class CFilterExpression;
class AFilterManager;

using FPtr_NotifyFilterManager = System::TClosure<void(AFilterManager* manager)>;
using NotifyStringStringT = System::TClosure<System::UnicodeString(const System::UnicodeString& text)>;

class AFilterManager {
 public:
  using UnicodeString = System::UnicodeString;
  using TObject = System::TObject;
  using TStrings = System::Classes::TStrings;
  using TMenuItem = Vcl::Menus::TMenuItem;
  using TControl = Vcl::Controls::TControl;
  using TField = Data::Db::TField;

  // The registered change handlers in registration order.
  class CNotifySet : public std::vector<FPtr_NotifyFilterManager> {};

  enum EAddConditionType : int { actAND = 0, actOR = 1, actAND_NOT = 2, actNotCurRec = 3 };

  // The destination stays the caller's.
  explicit AFilterManager(AFilterDestination* destination);
  virtual ~AFilterManager();
  AFilterManager(const AFilterManager&) = delete;
  AFilterManager& operator=(const AFilterManager&) = delete;

  // --- binding ---
  // A subclass binds its own parts and calls InitBinding with the component's settings.
  virtual void Init(TDB_Filter* filter) = 0;
  // Whether the manager still fits the component (folder and fields).
  virtual bool IsFilterValid(TDB_Filter* filter) const = 0;
  void AddOnFilterChanged(FPtr_NotifyFilterManager handler);
  void RemoveOnFilterChanged(FPtr_NotifyFilterManager handler);
  FPtr_NotifyFilterManager getOnFilterChange() const { return fOnFilterChange; }
  void setOnFilterChange(FPtr_NotifyFilterManager handler) { fOnFilterChange = handler; }
  NotifyStringStringT getGetFieldLabel() const { return fGetFieldLabel; }
  AFilterDestination* getDestination() const { return fDestination; }
  // Read at Init; read on first use by a manager that was not initialised.
  const UnicodeString& getLanguage() const;

  virtual void GetFieldNames(TStrings* list) const;
  virtual void GetFieldLabels(TStrings* list) const;

  // --- state ---
  virtual bool IsCurFilterReadOnly() const { return false; }
  virtual bool IsCurFilterEmpty() const { return true; }
  virtual bool IsCurFieldFilterable() const;
  // The display name of the current saved filter; empty when none.
  virtual UnicodeString getCurFilterName() const { return UnicodeString(); }
  virtual void setCurFilterName(UnicodeString) {}
  virtual void setCurFilterFile(UnicodeString) {}
  virtual void ClearFilterName() {}
  virtual bool getKeepCursorPosition() const;
  virtual void setLookupAdjustment(AFilterGenerator_LookupAdjustment*) {}
  virtual AFilterGenerator_LookupAdjustment* getLookupAdjustment() const { return nullptr; }
  UnicodeString getCurFilterFile() const { return GetFileName(getCurFilterName()); }
  const UnicodeString& getLastAppliedName() const { return fLastAppliedName; }

  // --- saved filters (all names are display names) ---
  // Lists the folder of getPath (subfolders included) into names and the name map.
  void GetFilterNames(TStrings* names);
  bool FilterNameExists(const UnicodeString& name) const;
  // Empty for an empty name or one not in the map.
  UnicodeString GetFileName(const UnicodeString& name) const;
  // A path in the view's folder that does not exist yet: blanks removed, a number appended
  // while the file exists.
  UnicodeString CreateFileName(const UnicodeString& name) const;
  // The user's filter folder, the view's folder name (made a valid file name), a delimiter.
  UnicodeString getPath() const;
  const UnicodeString& getFolderName() const { return fFolderName; }
  void setFolderName(const UnicodeString& name);
  int GetOwnerUserNoOf(const UnicodeString& name) const;
  // userNo -1: the current user.
  void SetOwnerUserNoOf(const UnicodeString& name, int userNo);
  // The display name stored in a file by the language rule (the file name without its
  // extension when none is stored).
  UnicodeString ReadDisplayName(const UnicodeString& fileName) const;
  const std::map<UnicodeString, UnicodeString>& getNameMap() const { return fNameMap; }

  void SaveFilter(const UnicodeString& name, bool notify);
  void SaveFilter(BTL::AIni* ini, bool notify);
  bool LoadFilter(const UnicodeString& name, bool notify, bool apply);
  bool LoadFilter(BTL::AIni* ini, bool notify, bool apply);
  // Each returns whether it was done. Rename and delete raise UR::XPrivilege when refused
  // (nothing changed); a failed file operation shows the system's text and gives false.
  bool NewFilter(UnicodeString& name, bool refresh);
  bool NewFilter(BTL::AIni* ini, bool refresh);
  bool EditFilter(const UnicodeString& name, bool refresh);
  bool EditFilter(BTL::AIni* ini, bool refresh);
  bool RenameFilter(UnicodeString& name, bool refresh);
  bool DupFilter(UnicodeString& name, bool refresh);
  bool DeleteFilter(const UnicodeString& name, bool refresh, bool ask);

  // --- filter commands ---
  void AddCondition(bool isAnd);
  void AddCondition(bool isAnd, bool keepCursor);
  virtual void AddOldCondition2(const UnicodeString& /*fieldName*/, const UnicodeString& /*cmpOp*/,
                                EOldFilterConditionType /*kind*/, const UnicodeString& /*value*/,
                                const UnicodeString& /*joinOp*/, int /*groupId*/, bool /*distribute*/) {}
  void AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, EFilterRemoval removal);
  void DropCondition();
  void DropCondition(bool keepCursor);
  void ClearFilter();
  void ClearFilter(bool keepCursor);
  bool ApplyFilter();
  bool ApplyFilter(bool keepCursor);
  bool SynchronizeFilter(const UnicodeString* primaryFilter);
  bool SynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor);
  bool ExecuteFilterGeneratorDialog();
  bool ExecuteFilterGeneratorDialog(TField* field);
  bool ExecuteFilterManagerDialog();
  virtual void SynchronizeFilterGeneratorDialog() {}

  // --- commands running in the manager ---
  // Runs a command counted. While any runs, the component keeps this manager (a rebuild waits);
  // when the outermost ends, the commands-done handler is the last thing called: it may free the
  // manager, so nothing of it is touched afterwards. The dialogs and click handlers run so.
  template <class F>
  auto RunCounted(F&& command) -> decltype(command());
  bool IsBusy() const { return fBusy > 0; }
  void setOnCommandsDone(FPtr_NotifyFilterManager handler) { fOnCommandsDone = handler; }

  // --- primary filter (no change notification) ---
  bool HasPrimaryFilter() const { return !GetPrimaryFilter().IsEmpty(); }
  virtual UnicodeString GetPrimaryFilter() const;
  bool SetPrimaryFilter(const UnicodeString& filter);
  bool SetPrimaryFilter(const UnicodeString& filter, bool keepCursor);
  bool ClearPrimaryFilter();
  bool ClearPrimaryFilter(bool keepCursor);
  void SavePrimaryFilter() { DoSavePrimaryFilter(); }
  void RestorePrimaryFilter() { DoRestorePrimaryFilter(); }
  const UnicodeString& getSavedPrimaryFilter() const { return fSavedPrimaryFilter; }

  // --- filter expression ---
  // Owned by the manager; read afresh after every change notification.
  CFilterExpression* getFilterExpression() const;
  void ClearFilterExpression();
  bool ApplyFilterExpression();
  bool ApplyFilterExpression(bool keepCursor);

  // --- menus and controls ---
  void SetMenus(TMenuItem* main, TMenuItem* edit, TMenuItem* add, TMenuItem* add_AND, TMenuItem* add_AND_NOT,
                TMenuItem* add_OR, TMenuItem* add_NotCurRec, TMenuItem* drop, TMenuItem* clear, TMenuItem* apply,
                TMenuItem* selection, TMenuItem* save, TMenuItem* saveAs, TMenuItem* manager);
  void SetControls(TControl* edit, TControl* add, TControl* add_AND, TControl* add_AND_NOT, TControl* add_OR,
                   TControl* add_NotCurRec, TControl* drop, TControl* clear, TControl* apply);
  TMenuItem* getMenuItem_Selection() const { return fMenuItem_Selection; }
  void setMenuItem_Selection(TMenuItem* item);
  void InsertSelectionMenusItems();
  void RefreshSelectionMenuItems(const UnicodeString& name);
  void MarkSelectionMenuItem(const UnicodeString& name, bool mark);
  void Refresh();
  void UpdateControls();

  void DoMainMenuClick(TObject* Sender);
  void DoEditClick(TObject* Sender);
  void DoAddClick(TObject* Sender);
  void DoAdd_ANDClick(TObject* Sender);
  void DoAdd_AND_NOTClick(TObject* Sender);
  void DoAdd_ORClick(TObject* Sender);
  void DoAdd_NotCurRecClick(TObject* Sender);
  void DoDropClick(TObject* Sender);
  void DoClearClick(TObject* Sender);
  void DoApplyClick(TObject* Sender);
  void DoSaveClick(TObject* Sender);
  void DoSaveAsMenuClick(TObject* Sender);
  void DoManagerClick(TObject* Sender);

  // Message helpers of the name dialogs (section "ids_DB", caption of the asking dialog).
  static bool MB_IsFilterNameValid(const UnicodeString& name, const UnicodeString& caption);
  static bool MB_ReplaceFilter(const UnicodeString& fileName, const UnicodeString& caption);
  static bool MB_FilterExists(const UnicodeString& fileName, const UnicodeString& caption);

  // The change notification: controls (when asked), the component's handler, the
  // registered ones; the cached expression is dropped.
  void DoFilterChanged(bool updateControls);

 protected:
  // The common binding a subclass's Init does with its component's settings.
  void InitBinding(const UnicodeString& folderName, FPtr_NotifyFilterManager onFilterChange,
                   AFilterGenerator_LookupAdjustment* lookupAdjustment, NotifyStringStringT getFieldLabel);
  // Without destination false; else whether its folder name equals the component's.
  bool IsFolderValid(const UnicodeString& componentFolderName) const;

  virtual void DoAddCondition(EAddConditionType /*type*/, bool /*keepCursor*/) {}
  virtual void DoAddFindCondition(const UnicodeString& /*text*/, bool /*ignoreCase*/, bool /*exact*/,
                                  EFilterRemoval /*removal*/) {}
  virtual void DoDropCondition(bool /*keepCursor*/) {}
  virtual void DoClearFilter(bool /*keepCursor*/) {}
  virtual bool DoApplyFilter(bool /*keepCursor*/) { return false; }
  virtual bool DoSynchronizeFilter(const UnicodeString* /*primaryFilter*/, bool /*keepCursor*/) { return false; }
  virtual bool DoExecuteFilterGeneratorDialog() { return false; }
  // The filter manager dialog.
  virtual bool DoExecuteFilterManagerDialog();
  virtual void DoSaveFilter(const UnicodeString& fileName);
  virtual void DoSaveFilter(BTL::AIni* /*ini*/) {}
  // Save as: the current user becomes the owner before the save right is checked.
  virtual void DoSaveFilterAs(const UnicodeString& fileName);
  virtual bool DoLoadFilter(const UnicodeString& fileName, bool apply);
  virtual bool DoLoadFilter(BTL::AIni* /*ini*/, bool /*apply*/) { return false; }
  virtual bool DoExecuteNewFilterDialog(BTL::AIni* /*ini*/) { return false; }
  virtual bool DoExecuteEditFilterDialog(BTL::AIni* /*ini*/) { return false; }
  virtual bool DoExecuteNewFilterDialog(const UnicodeString& fileName);
  virtual bool DoExecuteEditFilterDialog(const UnicodeString& fileName);
  virtual bool DoSetPrimaryFilter(const UnicodeString& filter, bool keepCursor);
  virtual bool DoClearPrimaryFilter(bool keepCursor);
  virtual void DoSavePrimaryFilter();
  virtual void DoRestorePrimaryFilter();
  virtual void DoGetFilterExpression(CFilterExpression& /*expression*/) const {}
  virtual void DoAssignFilterExpression(const CFilterExpression& /*expression*/) {}

  bool fKeepCursor = false;

 private:
  void EndCommand();
  // A user command: a refused right shows its message.
  void RunCommand(const std::function<void()>& command);
  bool WriteLanguageName(const UnicodeString& fileName, const UnicodeString& name, bool allKeys);

  mutable UnicodeString fLanguage;
  std::map<UnicodeString, UnicodeString> fNameMap;
  AFilterDestination* fDestination;
  mutable std::unique_ptr<CFilterExpression> fExpression;
  UnicodeString fSavedPrimaryFilter;
  FPtr_NotifyFilterManager fOnFilterChange;
  CNotifySet fNotifySet;
  UnicodeString fFolderName;
  UnicodeString fLastAppliedName;

  TMenuItem* fMenuItem_Add = nullptr;
  TMenuItem* fMenuItem_Add_AND = nullptr;
  TMenuItem* fMenuItem_Add_AND_NOT = nullptr;
  TMenuItem* fMenuItem_Add_OR = nullptr;
  TMenuItem* fMenuItem_Add_NotCurRec = nullptr;
  TMenuItem* fMenuItem_Drop = nullptr;
  TMenuItem* fMenuItem_Clear = nullptr;
  TMenuItem* fMenuItem_Apply = nullptr;
  TMenuItem* fMenuItem_Selection = nullptr;
  TMenuItem* fMenuItem_Save = nullptr;
  TMenuItem* fMenuItem_SaveAs = nullptr;

  TControl* fControl_Add = nullptr;
  TControl* fControl_Add_AND = nullptr;
  TControl* fControl_Add_AND_NOT = nullptr;
  TControl* fControl_Add_OR = nullptr;
  TControl* fControl_Add_NotCurRec = nullptr;
  TControl* fControl_Drop = nullptr;
  TControl* fControl_Clear = nullptr;
  TControl* fControl_Apply = nullptr;

  NotifyStringStringT fGetFieldLabel;
  int fBusy = 0;
  FPtr_NotifyFilterManager fOnCommandsDone;
};

template <class F>
auto AFilterManager::RunCounted(F&& command) -> decltype(command()) {
  ++fBusy;
  if constexpr (std::is_void_v<decltype(command())>) {
    try {
      command();
    } catch (...) {
      EndCommand();
      throw;
    }
    EndCommand();
  } else {
    auto result = [&] {
      try {
        return command();
      } catch (...) {
        EndCommand();
        throw;
      }
    }();
    EndCommand();
    return result;
  }
}

}  // namespace DB
