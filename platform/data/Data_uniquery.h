// A query dataset over a TUniConnection.
#pragma once

#include <cstdint>

#include "platform/data/Data_uni.h"

namespace Uni {

// A query dataset: SQL text, ":NAME" parameters, Open for row-returning statements, Execute
// for any statement (one that returns rows leaves the dataset open on them). Rows are read
// whole at open; the dataset is read-only (changes go through statements).
// Field classes follow the declared column types (BOOLEAN gives a TBooleanField).
// While Filtered (Filter over data fields only, no OnFilterRecord, read-only, every column
// with a declared type) only the rows the filter accepts are kept: the others are tested
// on the filter's columns and never read whole. A change of the filter reads the rows
// again (bookmarks stay valid while the statement gives as many rows).
class PLATFORM_API TCustomUniDataSet : public TDataSet {
  PLATFORM_CLASS(TCustomUniDataSet, TDataSet, "TCustomUniDataSet")
 public:
  explicit TCustomUniDataSet(TComponent* owner);
  ~TCustomUniDataSet() override;

  TUniConnection* Connection() const { return connection_; }
  void SetConnection(TUniConnection* c);
  // Changing the text closes the dataset and makes the parameter list anew (values of
  // parameters whose names stay are kept).
  TStrings* SQL() const { return sql_.get(); }
  TParams* Params();
  // Raises EDatabaseError when no parameter has that name.
  TParam* ParamByName(const UnicodeString& name);

  // Runs the statement; a statement that returns rows opens the dataset on them.
  void Execute();
  void ExecSQL() { Execute(); }
  // Rows changed by the last statement that changed rows.
  int RowsAffected() const { return rowsAffected_; }

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalRefresh() override;
  void FilterChanged() override;
  // While the rows are read through the filter, it reads the statement's row itself.
  bool GetFieldData(Data::Db::TField* field, Variant& value) override;
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TUniConnection;
  void SQLChanged(System::TObject* sender);
  void ParseSQL();
  // How the rows are read: with the filter applied when it can be, keeping the ids of the
  // rows read before (the same statement read again), and keeping the row at keepOrdinal
  // (1-based position in the result) whatever the filter says.
  struct ReadPlan {
    bool filter = false, keepIds = false;
    int64_t keepOrdinal = 0;
  };
  // Runs the statement; fills the records when it returns rows. True when it does.
  bool Run(bool fillRecords, const ReadPlan& plan);
  bool Run(bool fillRecords);
  // Reads only the rows the filter accepts; false (nothing read) when it cannot apply.
  bool ReadFiltered(TProviderStatement& st, const std::vector<Variant>& values, const ReadPlan& plan);
  bool CanReadFiltered() const;
  bool SameColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types) const;
  void SetColumns(const std::vector<UnicodeString>& names, const std::vector<Data::Db::TFieldType>& types);
  // Reads the rows again with the filter as it is now; the cursor stays on the row at the
  // same position of the result (after the last when fewer come).
  void ReadAgain(bool keepIds);

  TUniConnection* connection_ = nullptr;
  std::unique_ptr<TStringList> sql_;
  std::unique_ptr<TParams> params_;
  bool parsed_ = false, prefetched_ = false;
  UnicodeString positionalSQL_;        // ":NAME" replaced by "?"
  std::vector<UnicodeString> slots_;   // parameter name of each "?"
  int rowsAffected_ = 0;
  bool prefiltered_ = false;  // the rows held are those the filter accepted
  const TProviderStatement* reading_ = nullptr;  // the row the filter tests
  int64_t idBase_ = 0;        // the record id of a result's row is idBase_ + its position
  int64_t idCount_ = -1;      // rows in that result
};

class PLATFORM_API TUniQuery : public TCustomUniDataSet {
  PLATFORM_COMPONENT_CLASS(TUniQuery, TCustomUniDataSet, "TUniQuery")
 public:
  explicit TUniQuery(TComponent* owner) : TCustomUniDataSet(owner) {}
};

}  // namespace Uni
