// The condition rows of the condition-list filter generator: one row, the row list with its
// owner and group counter, the distributing add of a row joined by AND and the removal of
// the last row with its group, and the settings-file form of a list.
//
// The generator names these TDB_OldFilterGenerator::CState and ::CStates
// (db/filter/C_db_oldfiltergenerator.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/Rtl_string.h"

namespace BTL {
class AIni;
}

namespace DB {

class CFieldSupplier;

// The kind of comparison of a row (settings key "ExpType").
enum EOldFilterConditionType : int {
  ofctNone = -1,  // a row read without the key; handled as a value row
  ofctNull = 0,
  ofctValue = 1,
  ofctIgnoreCase = 2,
  ofctLookup = 3,
};

// Supplied by the application: turns a lookup row's record key into secondary key values
// for storage, and back when the row is loaded.
class AFilterGenerator_LookupAdjustment {
 public:
  using UnicodeString = System::UnicodeString;
  virtual ~AFilterGenerator_LookupAdjustment() = default;
  virtual void KeyToSecondaryKeyValues(const UnicodeString& viewField, UnicodeString& secondaryKeyValues,
                                       int64_t key) = 0;
  virtual int64_t SecondaryKeyValuesToKey(const UnicodeString& viewField, const UnicodeString& secondaryKeyValues,
                                          int64_t key) = 0;
};

// One condition row.
class COldFilterGeneratorState {
 public:
  using UnicodeString = System::UnicodeString;

  COldFilterGeneratorState() = default;
  // The user-side values; the SQL parts stay empty until the generator sets them.
  COldFilterGeneratorState(const UnicodeString& viewField, const UnicodeString& fieldLabel,
                           const UnicodeString& opLabel, int expType, const UnicodeString& value, int itemIndexValue,
                           const UnicodeString& joinLabel);
  COldFilterGeneratorState(const COldFilterGeneratorState&) = default;
  // A copy with another group number.
  COldFilterGeneratorState(const COldFilterGeneratorState& other, int groupId);
  COldFilterGeneratorState& operator=(const COldFilterGeneratorState&) = default;

  // One row in the settings object's current section.
  void Write(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const;
  void Read(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment);

  // Same kind, field name and operator, and the same value for the value and lookup kinds
  // (ignoring case for the ignore-case kind).
  bool IsSameCondition(const COldFilterGeneratorState& other) const;
  void CopyJoin(const COldFilterGeneratorState& other) {
    JoinLabel = other.JoinLabel;
    JoinOp = other.JoinOp;
  }
  // A lookup row names the lookup field in ViewField and its key fields in FieldName.
  bool IsLookupRow() const { return ViewField != FieldName; }

  int GroupId = 0;
  UnicodeString ViewField;
  UnicodeString FieldLabel;
  UnicodeString OpLabel;
  int ExpType = ofctNone;
  UnicodeString Value;
  int ItemIndexValue = 0;
  UnicodeString JoinLabel;
  UnicodeString JoinOp;
  UnicodeString FieldName;
  UnicodeString FieldValue;
  UnicodeString CmpOp;
  int AddInTag = 0;
};

// The rows in order, the owner of the saved filter and the last group number handed out.
class COldFilterGeneratorStates : public std::vector<COldFilterGeneratorState> {
 public:
  using UnicodeString = System::UnicodeString;
  using CState = COldFilterGeneratorState;

  // Owned by the current user.
  COldFilterGeneratorStates();

  // No rows, group counter 0.
  void Clear();
  // Appends a row joined by OR; a row joined by AND is copied into every OR group that
  // does not hold the same condition yet.
  void AddToGroups(const CState& state);
  // Removes the last row; when it belongs to a group, every row of that group, the join of
  // each removed row going to the row before it.
  void DropLastGroup();

  // Check the save privilege on the owner (UR::XPrivilege, nothing written), then replace
  // the file's sections, "LanguageNames" excepted, by the list.
  void Save(const UnicodeString& fileName, AFilterGenerator_LookupAdjustment* adjustment) const;
  void Save(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const;
  // The current user becomes the owner first.
  void SaveAs(const UnicodeString& fileName, AFilterGenerator_LookupAdjustment* adjustment);
  // False (rows unchanged) when the file does not exist; missing row sections are skipped.
  bool Load(const UnicodeString& fileName, AFilterGenerator_LookupAdjustment* adjustment);
  bool Load(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment);

  // Each row's FieldLabel from the supplier's label of its ViewField (kept when empty).
  void RefreshLabels(CFieldSupplier& supplier);

  int OwnerUserNo = 0;
  int GroupIdGen = 0;

 private:
  void Write(BTL::AIni& ini, AFilterGenerator_LookupAdjustment* adjustment) const;
};

}  // namespace DB
