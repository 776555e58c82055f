// The saved-filter manager over the condition-list filter generator: every filter request of
// the base and of the filter component is carried out by a generator dialog component the
// manager owns.
#pragma once

#include "db/filter/C_db_oldfiltergeneratordialog.h"
#include "db/filter/Db_afiltermanager.h"

namespace DB {

// Init has to run before the manager can filter, and may run again for another filter component.
// The public overrides report or adjust the generator's state; the protected Do methods carry out
// the commands.
class COldFilterManager : public AFilterManager {
 public:
  // Starts without a generator component.
  explicit COldFilterManager(AFilterDestination* destination);
  ~COldFilterManager() override;

  // Null before Init, and another object after each further Init, so the pointer should not be
  // kept.
  TDB_OldFilterGeneratorDialog* getFGenDialog() const { return fFGenDialog; }

  void Init(TDB_Filter* filter) override;
  // Compares folder name and fields only; the conditions themselves are not checked.
  bool IsFilterValid(TDB_Filter* filter) const override;
  // Without a component the list is cleared, not left as it was; the same goes for the labels.
  void GetFieldNames(TStrings* list) const override;
  void GetFieldLabels(TStrings* list) const override;
  bool IsCurFilterEmpty() const override;
  bool IsCurFieldFilterable() const override;
  void AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp, EOldFilterConditionType kind,
                        const UnicodeString& value, const UnicodeString& joinOp, int groupId, bool distribute) override;
  void SynchronizeFilterGeneratorDialog() override;
  // The display name whose file is the generator's current file; empty for an empty filter.
  UnicodeString getCurFilterName() const override;
  void ClearFilterName() override;
  // Read from the component, not from fKeepCursor, which holds the value of the last command.
  bool getKeepCursorPosition() const override;
  void setLookupAdjustment(AFilterGenerator_LookupAdjustment* value) override;
  AFilterGenerator_LookupAdjustment* getLookupAdjustment() const override;
  UnicodeString GetPrimaryFilter() const override;

 protected:
  void DoAddCondition(EAddConditionType type, bool keepCursor) override;
  // Has no keepCursor argument and leaves fKeepCursor unchanged.
  void DoAddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, EFilterRemoval removal) override;
  void DoDropCondition(bool keepCursor) override;
  void DoClearFilter(bool keepCursor) override;
  bool DoApplyFilter(bool keepCursor) override;
  bool DoSynchronizeFilter(const UnicodeString* primaryFilter, bool keepCursor) override;
  bool DoExecuteFilterGeneratorDialog() override;
  void DoSaveFilter(const UnicodeString& fileName) override;
  // A null ini is ignored here; the loading and dialog forms that take an ini return false for it.
  void DoSaveFilter(BTL::AIni* ini) override;
  void DoSaveFilterAs(const UnicodeString& fileName) override;
  bool DoLoadFilter(const UnicodeString& fileName, bool apply) override;
  bool DoLoadFilter(BTL::AIni* ini, bool apply) override;
  bool DoExecuteNewFilterDialog(BTL::AIni* ini) override;
  bool DoExecuteEditFilterDialog(BTL::AIni* ini) override;
  bool DoExecuteNewFilterDialog(const UnicodeString& fileName) override;
  bool DoExecuteEditFilterDialog(const UnicodeString& fileName) override;
  bool DoSetPrimaryFilter(const UnicodeString& filter, bool keepCursor) override;
  bool DoClearPrimaryFilter(bool keepCursor) override;
  void DoSavePrimaryFilter() override;
  void DoRestorePrimaryFilter() override;
  void DoGetFilterExpression(CFilterExpression& expression) const override;
  // Counterpart of DoGetFilterExpression: replaces the generator's name and conditions, keeping
  // the order of the list.
  void DoAssignFilterExpression(const CFilterExpression& expression) override;

 private:
  // Owned, and null until Init. Methods test it before use, and a new one must do the same.
  TDB_OldFilterGeneratorDialog* fFGenDialog = nullptr;
};

}  // namespace DB
