// The condition-list filter generator: condition rows given by labels (fields, operators,
// kinds, joins) become the WHERE text of a query's select builder or the Filter text of a
// dataset. The rows are kept in a state list that is saved to and loaded from settings
// files; every change rebuilds the text.
#pragma once

#include <map>

#include "db/datasets/Db_fieldsupplier.h"
#include "db/filter/Db_oldfiltergenerator_state.h"
#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace DB {
class CFilterCondition;

// What a find condition removes first.
enum EFilterRemoval : int { frNothing = 0, frLastCondition = 1, frAllConditions = 2 };
}  // namespace DB

// The target of a filter text: a dataset's Filter (field names in [ ]) or the SQL filter of
// a select builder.
enum class EFilterKind : int { DataSet = 0, SQL = 1 };

inline const System::Typinfo::TTypeInfo* PlatformTypeInfo(EFilterKind*) {
  static const System::Typinfo::TTypeInfo* info =
      System::Typinfo::Detail::EnumType(u"EFilterKind", u"DataSet, SQL", {0, 1});
  return info;
}

class TDB_OldFilterGenerator : public System::Classes::TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_OldFilterGenerator, System::Classes::TComponent, "TDB_OldFilterGenerator")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TDataSource = Data::Db::TDataSource;
  using TDataSet = Data::Db::TDataSet;
  using TField = Data::Db::TField;
  using TDBGrid = Vcl::Dbgrids::TDBGrid;
  using CState = DB::COldFilterGeneratorState;
  using CStates = DB::COldFilterGeneratorStates;
  using EOldFilterConditionType = DB::EOldFilterConditionType;
  // Field names by name or by label, ordered by code unit. No field pointers are kept: the
  // dataset makes its fields anew when it reopens, so they are looked up on use.
  using CFieldMap = std::map<UnicodeString, UnicodeString>;

  explicit TDB_OldFilterGenerator(TComponent* owner);
  ~TDB_OldFilterGenerator() override;

  // Rebuilds both field maps from the supplier; IsValid.
  bool Init();
  // The supplier has a dataset and it is active.
  bool IsValid() const;

  TDataSource* getDataSource() const;
  void setDataSource(TDataSource* value);
  TDBGrid* getDBGrid() const;
  void setDBGrid(TDBGrid* value);
  bool getDataSetFieldMode() const { return DataSetFieldMode; }
  void setDataSetFieldMode(bool value) { DataSetFieldMode = value; }
  EFilterKind getFilterKind() const { return FilterKind; }
  void setFilterKind(EFilterKind value) { FilterKind = value; }
  int getOwnerUserNo() const { return fStates.OwnerUserNo; }
  DB::AFilterGenerator_LookupAdjustment* getLookupAdjustment() const { return fLookupAdjustment; }
  void setLookupAdjustment(DB::AFilterGenerator_LookupAdjustment* value) { fLookupAdjustment = value; }
  DB::CFieldSupplier& getFieldSupplier() { return fFieldSupplier; }

  void GetFieldNames(TStrings* list) const;
  void GetFieldLabels(TStrings* list) const;
  void GetOpLabels(const UnicodeString& fieldLabel, TStrings* list, EOldFilterConditionType kind);
  // Each label carries its kind as object.
  void GetExpTypeLabels(const UnicodeString& fieldLabel, TStrings* list) const;
  void GetJoinLabels(TStrings* list) const;
  // 9 lookup, 1 string, 2 integer, 3 float, 4 time, 5 date, 6 date-time, 7 currency,
  // 8 boolean, 0 other (also for a label without a field).
  int GetValueType(const UnicodeString& fieldLabel) const;
  // A boolean field's labels, true first.
  void GetValueLabels(const UnicodeString& fieldLabel, TStrings* list);
  TField* GetFieldByLabel(const UnicodeString& fieldLabel) const;
  // The grid's selected field, else its first; null without a grid or fields.
  TField* GetSelectedField();
  bool IsFieldFilterable(TField* field) const;

  unsigned GetStateSize() const { return unsigned(fStates.size()); }
  const CState* GetState(unsigned index) const { return &fStates[index]; }
  const CStates& getStates() const { return fStates; }

  void AddOldCondition(const UnicodeString& fieldLabel, const UnicodeString& opLabel, EOldFilterConditionType kind,
                       const UnicodeString& value, int itemIndexValue, const UnicodeString& joinLabel, int groupId,
                       bool distribute);
  void AddOldCondition2(const UnicodeString& fieldName, const UnicodeString& cmpOp, EOldFilterConditionType kind,
                        const UnicodeString& value, const UnicodeString& joinOp, int groupId, bool distribute);
  void AddFilterCondition(const DB::CFilterCondition& condition);
  void GetFilterCondition(int index, DB::CFilterCondition& condition) const;
  // A null field stands for the selected one.
  void AddCondition(TField* field, bool joinAnd, bool notEqual);
  // Excludes the current record by its key field.
  void AddNotCurRecCondition();
  void AddFindCondition(const UnicodeString& text, bool ignoreCase, bool exact, DB::EFilterRemoval removal);
  // Index -1 (as unsigned) drops the last row with its group.
  void DropCondition(unsigned index);
  void ClearExpression();
  void ClearFilter();
  void ClearFilterName() { FilterName = UnicodeString(); }
  // Rebuilds SqlFilter; on an error the last complete text stays.
  void MakeFilter();

  void Save(const UnicodeString& fileName);
  void SaveAs(const UnicodeString& fileName);
  void Save(BTL::AIni& ini);
  bool Load(const UnicodeString& fileName);
  bool Load(BTL::AIni& ini);
  bool DoAfterLoad();
  bool CheckStates(UnicodeString& badLabel);

  // The label of an SQL operator, of "AND"/"OR"; empty when none maps to it.
  static UnicodeString GetOpLabelOf(const UnicodeString& cmpOp);
  static UnicodeString GetJoinLabelOf(const UnicodeString& joinOp);

  bool DataSetFieldMode = false;
  UnicodeString SqlFilter;
  EFilterKind FilterKind = EFilterKind::SQL;
  UnicodeString FilterName;

 private:
  // Rebuilds every row's SQL parts from its user-side values; false at the first row whose
  // join, operator, kind or lookup key is not one this generator writes (badLabel names it).
  bool RebuildLoadedStates(UnicodeString& badLabel);
  // The WHERE piece of one row; raises for a value its field cannot take.
  UnicodeString PieceOf(const CState& state) const;
  // The label the supplier gives the field, else its DisplayLabel.
  UnicodeString LabelOf(TField* field) const;
  // The dataset's field of that name; null when it has none now or the field is calculated.
  TField* FieldNamed(const UnicodeString& fieldName) const;
  // The field a map entry names; null without the entry.
  TField* FieldOf(const CFieldMap& map, const UnicodeString& key) const;
  // The key field of a library query, else the dataset's ID field, else its first field.
  TField* KeyFieldOf(TDataSet* ds) const;
  static UnicodeString FieldNameOf(TField* field, int kind);
  static UnicodeString FieldValueOf(TField* field, int kind, const UnicodeString& value, int itemIndexValue);

  CFieldMap fFieldsByName;
  CFieldMap fFieldsByLabel;
  CStates fStates;
  DB::AFilterGenerator_LookupAdjustment* fLookupAdjustment = nullptr;
  DB::CFieldSupplier fFieldSupplier;
  TDBGrid* fDBGrid = nullptr;
  // The row MakeFilter is at; -1 after a complete run.
  size_t fFailedRow = size_t(-1);
};
