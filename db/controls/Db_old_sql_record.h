// The values of one database row as texts, away from the dataset's cursor: a dirty flag for
// the record, a dirty and a null flag per column, a cache of blob values, typed access and
// the SQL literal of each value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "db/controls/Db_old_field.h"

namespace DB_OLD {

using Data::Db::TDataSet;
using System::Classes::TStringList;
using System::Classes::TStrings;

class ASQL_Record {
 public:
  using CBlobMap = std::map<UnicodeString, UnicodeString>;

  ASQL_Record() = default;
  ASQL_Record(const ASQL_Record& other);
  ASQL_Record& operator=(const ASQL_Record& other);
  virtual ~ASQL_Record();

  virtual TDataSet* GetDataSet() const = 0;
  // One empty, clean, non-null value per field of GetDataSet; the blob cache stays.
  virtual void Clear();
  // The values of the dataset's current row (GetDataSet for none), clean.
  virtual void SetValues(TDataSet* dataSet);
  // Positions the dataset on this record's row.
  virtual bool Locate(TDataSet* dataSet) = 0;
  // The column's description; null here.
  virtual UTL::GAutoPtr<AField> GetField(int index) const;
  virtual UTL::GAutoPtr<AField> GetFieldByName(const UnicodeString& name) const = 0;

  // Creates the values list when there is none.
  void InitValues();
  // Reads the current row of the dataset (GetDataSet for none; nothing without either).
  void DoSetValues(TDataSet* dataSet);

  void SetDirtys(bool dirty);
  bool IsDirty() const { return fDirty; }
  bool IsFieldDirty(int index) const { return (fFlags[size_t(index)] & kFieldDirty) != 0; }
  bool IsNull(int index) const { return (fFlags[size_t(index)] & kNull) != 0; }
  void SetNull(int index);
  bool IsNullByName(const UnicodeString& name) const;
  void SetNullByName(const UnicodeString& name);

  UnicodeString GetDisplayValue(int index) const;
  // A different text, or an equal one whose emptiness differs from the null flag, marks the
  // record and the column dirty and clears the null flag; anything else changes nothing.
  void SetDisplayValue(int index, const UnicodeString& text);
  UnicodeString GetDisplayValueByName(const UnicodeString& name) const;
  void SetDisplayValueByName(const UnicodeString& name, const UnicodeString& text);

  // The stored text through the column's ConvertDisplayValue.
  UnicodeString GetValue(int index) const;
  void SetValue(int index, const UnicodeString& text) { SetDisplayValue(index, text); }
  // "0" for an empty value of a ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftBCD or
  // ftLargeint column.
  UnicodeString GetValueByName(const UnicodeString& name) const;
  void SetValueByName(const UnicodeString& name, const UnicodeString& text);

  // Empty texts read as 0; other texts that are no number raise EConvertError.
  int64_t GetIDValue(int index) const;
  void SetIDValue(int index, int64_t id);
  int64_t GetIDValueByName(const UnicodeString& name) const;
  void SetIDValueByName(const UnicodeString& name, int64_t id);
  int GetIntValue(int index) const;
  void SetIntValue(int index, int value);
  void SetIntValue(int index, int64_t value);
  int GetIntValueByName(const UnicodeString& name) const;
  int64_t GetInt64ValueByName(const UnicodeString& name) const;
  void SetIntValueByName(const UnicodeString& name, int value);
  void SetIntValueByName(const UnicodeString& name, int64_t value);
  // "1" or "0".
  void SetIntValueByName(const UnicodeString& name, bool value);
  double GetFloatValue(int index) const;
  // FloatToStr with the current decimal separator.
  void SetFloatValue(int index, double value);
  double GetFloatValueByName(const UnicodeString& name) const;
  void SetFloatValueByName(const UnicodeString& name, double value);

  // The cached value, else the dataset's value of this record's row (cached); empty when the
  // row is not found.
  UnicodeString GetBlobValueByName(const UnicodeString& name);
  // A different text is cached and marks the record and the column dirty; the values list
  // is not touched.
  void SetBlobValueByName(const UnicodeString& name, const UnicodeString& text);

  int GetIndex(const UnicodeString& name) const;
  TFieldType GetDataType(const UnicodeString& name) const;
  TFieldKind GetFieldKind(const UnicodeString& name) const;

  // NULL for a null column, else the literal of the column's value (AField::GetSQLLiteral).
  UnicodeString GetUpdateStringByName(const UnicodeString& name) const;
  // [NAME=text],... over the values list.
  UnicodeString getDebug() const;

  // The values in column order (none before InitValues).
  TStrings* getValues() const;
  int getValueCount() const;
  const CBlobMap& getBlobValues() const { return fBlobs; }

 protected:
  // The column of the name; raises EDatabaseError for a name without a description.
  UTL::GAutoPtr<AField> CheckFieldByName(const UnicodeString& name) const;
  // Sets the stored text of a column without touching any flag.
  void PutText(int index, const UnicodeString& text);
  void MarkDirty(int index);
  void SetNullFlag(int index, bool null);

  // One byte of flags per column; a row of up to 15 columns keeps them without allocating.
  static constexpr char kFieldDirty = 1;
  static constexpr char kNull = 2;

  bool fDirty = false;
  std::string fFlags;
  CBlobMap fBlobs;
  TStringList* fValues = nullptr;  // in fValueStore, or none before InitValues

 private:
  std::optional<TStringList> fValueStore;
};

// The current row of a dataset.
class CSQL_Record : public ASQL_Record {
 public:
  CSQL_Record() = default;
  // Opens the dataset when it is closed; read takes its current row, else Clear.
  CSQL_Record(TDataSet* dataSet, bool read);
  CSQL_Record(const CSQL_Record& other) = default;
  CSQL_Record& operator=(const CSQL_Record& other);
  // The base part only; the dataset stays.
  CSQL_Record& operator=(const ASQL_Record& other);

  TDataSet* GetDataSet() const override { return fDataSet; }
  // Always false: this record has no key to find its row by.
  bool Locate(TDataSet* dataSet) override;
  // A new description of the dataset's field, made on every call.
  UTL::GAutoPtr<AField> GetField(int index) const override;
  // Raises the dataset's EDatabaseError for a name it does not have.
  UTL::GAutoPtr<AField> GetFieldByName(const UnicodeString& name) const override;

 private:
  TDataSet* fDataSet = nullptr;  // not owned
};

}  // namespace DB_OLD
