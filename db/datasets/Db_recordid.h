// Record IDs: 64-bit integers read from and written to fields and parameters, the ID as a
// value (qualified by a class number or by its dataset), the ID containers with their text
// and variant-array forms.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "base/Btl_gitems.h"
#include "base/Utl_sv_simplevector.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_dynarray.h"
#include "platform/vcl/Vcl_dbgrids.h"

namespace DB {

using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TParam;
using System::AnsiString;
using System::UnicodeString;
using System::Variant;
using Vcl::Dbgrids::TDBGrid;

// An ID with the number of its class (0: not qualified). Ordered by class, then ID.
struct CRecordID {
  int ClassNo = 0;
  int64_t ID = 0;

  CRecordID() = default;
  CRecordID(int id, int classNo) : ClassNo(classNo), ID(id) {}
  CRecordID(int64_t id, int classNo) : ClassNo(classNo), ID(id) {}
  // The class from classField (0 when null), the ID from idField.
  CRecordID(TField* idField, TField* classField) { Set(idField, classField); }
  CRecordID(const CRecordID&) = default;
  CRecordID& operator=(const CRecordID&) = default;

  void Set(TField* idField, TField* classField);
  void Clear() {
    ClassNo = 0;
    ID = 0;
  }
  bool operator==(const CRecordID& o) const { return ClassNo == o.ClassNo && ID == o.ID; }
  bool operator<(const CRecordID& o) const { return ClassNo != o.ClassNo ? ClassNo < o.ClassNo : ID < o.ID; }
  bool operator>(const CRecordID& o) const { return o < *this; }
  // "123", or "(5;123)" with a class.
  UnicodeString getText() const;
};

class CRecordIDs : public std::vector<CRecordID> {
 public:
  using std::vector<CRecordID>::vector;
  // The texts joined by ",".
  UnicodeString getCommaText() const;
};

// An ID with the dataset it belongs to. Ordered by the dataset's address, then ID.
struct CDSRecordID {
  TDataSet* DataSet = nullptr;
  int64_t ID = 0;

  CDSRecordID() = default;
  CDSRecordID(TDataSet* dataSet, int64_t id) : DataSet(dataSet), ID(id) {}
  CDSRecordID(const CDSRecordID&) = default;
  CDSRecordID& operator=(const CDSRecordID&) = default;
  bool operator==(const CDSRecordID& o) const { return DataSet == o.DataSet && ID == o.ID; }
  bool operator<(const CDSRecordID& o) const {
    const auto a = reinterpret_cast<uintptr_t>(DataSet), b = reinterpret_cast<uintptr_t>(o.DataSet);
    return a != b ? a < b : ID < o.ID;
  }
  bool operator>(const CDSRecordID& o) const { return o < *this; }
};

class CDSRecordIDs : public BTL::GItems<CDSRecordID, std::deque<CDSRecordID>> {
 public:
  using BTL::GItems<CDSRecordID, std::deque<CDSRecordID>>::Add;
  void Add(TDataSet* dataSet, int64_t id) { push_back(CDSRecordID(dataSet, id)); }
};

// IDs in the order they were added (ascending and unique when added sorted).
class CIDs : public UTL::GSimpleVector<int64_t> {
 public:
  CIDs() = default;
  CIDs(UTL::ASimpleVector::ECapacity tag, int capacity, int growBy)
      : UTL::GSimpleVector<int64_t>(tag, capacity, growBy) {}
  explicit CIDs(int64_t id) : UTL::GSimpleVector<int64_t>(eCapacity, 1, kDefaultGrowBy) { push_back(id); }

  // A variant array 0..n-1 of 64-bit integer variants.
  void ToVarArray(Variant& result) const;
  void SetIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted);
  // The IDs of every record, the cursor back where it was; sorted: inserted in ascending
  // order without duplicates.
  void AddIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted);
  // The IDs of the grid's selected rows; of the current record when none is selected.
  void AssignSelectedRows(TDBGrid* grid, const UnicodeString& idField, bool sorted);
  UnicodeString getCommaText() const;
  // Items split at ",", trimmed; stops at the first empty item; text that is not a number
  // raises EConvertError (the items before it stay).
  void setCommaText(UnicodeString text);

 protected:
  void AddID(int64_t id, bool sorted) {
    if (sorted)
      AddSorted(id, false);
    else
      push_back(id);
  }

 private:
  // Sorts the IDs from position from on and merges them into the ascending ones before,
  // dropping duplicates.
  void MergeSorted(unsigned from);
};

// IDs in ascending order without duplicates.
class CIDSet : public CIDs {
 public:
  CIDSet() = default;
  CIDSet(UTL::ASimpleVector::ECapacity tag, int capacity, int growBy) : CIDs(tag, capacity, growBy) {}
  // Binary search; -1 when absent.
  int IndexOf(int64_t id) const;
  void setCommaText(UnicodeString text);
  void clear() { CIDs::clear(); }
};

// IDs in the order they were added; the library's cursors fill it.
class CIDDeque : public std::deque<int64_t> {
 public:
  int getCount() const { return int(size()); }
  void Add(int64_t id) { push_back(id); }
  void Clear() { clear(); }

  void ToVarArray(Variant& result) const;
  // The deque always appends in dataset order; sorted is accepted for the vector forms'
  // sake.
  void SetIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted);
  void AddIDsOf(TDataSet* ds, const UnicodeString& idField, bool sorted);
  // -1 when absent.
  int FirstIndexOf(int64_t id) const;
  UnicodeString getCommaText() const;
  AnsiString getAnsiCommaText() const;
  // The numbers of the text, separated by ",". Blanks around a number are ignored, an
  // empty item gives 0; anything but digits after one leading sign raises EConvertError
  // naming the item (the numbers before it stay added).
  void setCommaText(UnicodeString text);
  void setAnsiCommaText(AnsiString text);
  void SetAnsiTextIDsOf(const System::DynamicArray<unsigned char>& bytes, char separator);
  void AddAnsiTextIDsOf(const System::DynamicArray<unsigned char>& bytes, char separator);
};

// The field's value as a 64-bit integer; 0 when it is null.
int64_t GetID(TField* field);
// 0 for a null dataset; a missing field raises the dataset's field-not-found error.
int64_t GetID(TDataSet* ds, const UnicodeString& fieldName);
// The parameter's value (EConvertError when it is not a number).
int64_t GetID(TParam* param);
void SetID(TField* field, int id);
void SetID(TField* field, int64_t id);
void SetID(TParam* param, int id);
void SetID(TParam* param, int64_t id);
// 0 clears the field.
void SetIDOrClear(TField* field, int64_t id);
// Copies the ID; a browsing dataset of dest is put into edit state and posted.
void SetID(TField* dest, TField* source);
void SetID(TDataSet* ds, const UnicodeString& fieldName, int id);
void SetID(TDataSet* ds, const UnicodeString& fieldName, int64_t id);
void SetID(TDataSet* ds, const UnicodeString& fieldName, TField* source);
void SetID(TDataSet* dest, const UnicodeString& destField, TDataSet* source, const UnicodeString& sourceField);
UnicodeString IDToStr(int id);
UnicodeString IDToStr(int64_t id);
UnicodeString IDToStr(TField* field);
// EConvertError for text that is not a number.
int64_t StrToID(const UnicodeString& text);
int64_t StrToID(const AnsiString& text);
// 0 for what does not convert; a one-element array gives its element's ID.
int64_t VarToID(const Variant& v);
bool IsBlob(TField* field);
bool IsBlob(TParam* param);

}  // namespace DB
