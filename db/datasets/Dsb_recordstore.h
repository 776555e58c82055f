// The record store behind TDSB_DataSet: field definitions, an ordered list of counted record
// buffers addressed by 1-based record number, the records deleted since updates were last
// cleared, and a busy count that bulk operations raise.
//
// A record is a memory buffer with two areas, one for the stored fields and one for the
// calculated and lookup fields; a field's slot is one null-flag byte (0 null, 1 value) and
// its value bytes. Values whose type has no fixed-size form in the slot (wide strings,
// memos, blobs, GUIDs, time stamps, ...) live beside the areas in a side store of the record
// that is copied and cloned with it; their slot keeps the null flag.
//
// Calculated and lookup slots lie at the platform field's Offset with its DataSize; the
// calculated area is at least the dataset's CalcFieldsSize.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/Utl_autoobj.h"
#include "platform/Platform.h"
#include "platform/data/Data_db.h"

class TDSB_DataSet;

namespace DSB {

using Data::Db::TBookmarkFlag;
using Data::Db::TField;
using Data::Db::TFieldDef;
using Data::Db::TFieldDefs;
using Data::Db::TFieldType;
using System::UnicodeString;
using System::Variant;

class CFieldDef {
 public:
  CFieldDef() = default;
  explicit CFieldDef(const TFieldDef* def) { SetFieldDef(def); }

  // The label follows the name while it is empty or equal to the old name.
  void SetName(const UnicodeString& name);
  // Precision 0, size and data size from the type table, layout reset.
  void SetDataType(TFieldType type);
  // Data size follows for ftString and ftFixedChar (n + 1), ftBytes (n), ftVarBytes (n + 2).
  void SetSize(int size);
  void SetFieldDef(const TFieldDef* def);
  void CopyFieldDefTo(TFieldDef* def) const;

  UnicodeString Name;
  int32_t FieldNo = 0;
  UnicodeString Label;
  uint8_t Attributes = 0;
  bool InternalCalcField = false;
  bool Calculated = false;
  bool Required = false;
  int32_t Precision = 0;
  TFieldType DataType = Data::Db::ftUnknown;
  uint16_t Size = 0;
  uint16_t DataSize = 0;
  int32_t Offset = -1;
};

// Size and data size of a type in the store.
std::pair<uint16_t, uint16_t> TypeSizes(TFieldType type);
// Whether a value of the type is kept in its slot of len bytes (else in the side store).
bool HasSlotValue(TFieldType type, int len);

class CFieldDefs : public std::vector<CFieldDef> {
 public:
  explicit CFieldDefs(const TFieldDefs* defs = nullptr);
  void SetFieldDefs(const TFieldDefs* defs);
  CFieldDef& AddFieldDef();
  CFieldDef& AddFieldDef(const UnicodeString& name, TFieldType type, uint16_t size, bool required);
  // One area: offsets are running totals of headerSize + data size (4 for data size 0).
  int32_t CalcBufferSize(int32_t headerSize);
  // Two areas: calculated definitions in the second.
  void CalcBufferSize(int32_t& dataSize, int32_t& calcSize, int32_t headerSize);
  void InitFieldDefs(TFieldDefs* defs) const;
};

// One byte area of a record.
class CRecBuf {
 public:
  CRecBuf() = default;
  explicit CRecBuf(int32_t size) { Init(size); }
  CRecBuf(const CRecBuf& other) { *this = other; }
  CRecBuf& operator=(const CRecBuf& other);

  void Init(int32_t size);
  void Clear();
  // Whether the slot changed. Null (src none) only clears the flag; the bytes stay.
  bool SetFieldDataOf(int32_t offset, int32_t len, const void* src);
  // Whether the slot holds a value; the bytes go to dst when given.
  bool GetFieldDataOf(int32_t offset, int32_t len, void* dst) const;

  int32_t Size = 0;
  std::unique_ptr<uint8_t[]> Data;
};

class ARecordBuffer : public UTL::AAutoObj {
 public:
  ARecordBuffer() = default;
  ARecordBuffer& operator=(const ARecordBuffer& other);
  ~ARecordBuffer() override;

  virtual ARecordBuffer* Clone(bool intoDataSet) const = 0;
  // Main buffer dropped unless it is this one; number 0; not modified.
  virtual void Clear();
  virtual void Refresh();
  virtual void ApplyUpdates() {}
  virtual void ClearUpdates() {}
  virtual void ClearCalcFields() {}
  virtual bool GetUpdatesPending() const { return false; }
  void SetMainBuffer() { MainBuffer = this; }
  bool IsMainBuffer() const { return MainBuffer == this; }

  // Not owned: the stored record this buffer shows (itself for a stored record).
  ARecordBuffer* MainBuffer = nullptr;
  int32_t RecNo = 0;
  uint8_t BookmarkFlag = 0;
  bool Modified = false;

 protected:
  ARecordBuffer(const ARecordBuffer& other) : UTL::AAutoObj() { *this = other; }
};

using PRecordBuffer = UTL::GAutoPtr<ARecordBuffer>;

class CRecordMemBuffer : public ARecordBuffer {
 public:
  CRecordMemBuffer(int32_t dataSize, int32_t calcSize);
  CRecordMemBuffer(const CRecordMemBuffer& other);
  CRecordMemBuffer& operator=(const CRecordMemBuffer& other);
  ~CRecordMemBuffer() override;

  ARecordBuffer* Clone(bool intoDataSet) const override;
  void Clear() override;
  void Init(int32_t dataSize, int32_t calcSize);

  // With a definition the data slot at def->Offset, else the calculated slot at the
  // field's Offset; value null for null. Whether the slot changed (then Modified).
  bool SetFieldDataOf(const TField* field, const Variant* value, const CFieldDef* def);
  // Whether the slot holds a value; the value goes to dst when given.
  bool GetFieldDataOf(const TField* field, Variant* dst, const CFieldDef* def) const;

  CRecBuf DataBuf;
  CRecBuf CalcBuf;

 private:
  friend class CDataSet_WMB;
  using CSide = std::vector<std::pair<int32_t, Variant>>;
  const Variant* SideValue(int32_t key) const;
  Variant& SideSlot(int32_t key);
  std::unique_ptr<CSide> fSide;
};

class CRecordBuffers {
 public:
  int GetCount() const { return int(Records.size()); }
  int size() const { return GetCount(); }
  int GetDelCount() const { return int(Deleted.size()); }
  ARecordBuffer* GetRecordBuffer(int recNo);
  const ARecordBuffer* GetRecordBuffer(int recNo) const;
  auto begin() const { return Records.begin(); }
  auto end() const { return Records.end(); }

  void AddRecordBuffer(ARecordBuffer* buf);
  // Before record n for 1 <= n <= count, else appended.
  void InsertRecordBuffer(int n, ARecordBuffer* buf);
  void DeleteRecordBuffer(int n);
  void DeleteRecordBuffers(int n, int count);
  void Move(int from, int to);
  // Source and target blocks must not overlap.
  void Move(int from, int to, int count);
  void Exchange(int a, int b);
  void UpdateRecNos(int index);
  void UpdateRecNos(int index, int count);
  void Clear();
  void Refresh();
  void ApplyUpdates();
  void ClearUpdates();
  void ClearDels() { Deleted.clear(); }
  bool GetUpdatesPending() const;

  std::vector<PRecordBuffer> Records;
  std::vector<PRecordBuffer> Deleted;
};

class ADataSet : public UTL::AAutoObj {
 public:
  explicit ADataSet(TDSB_DataSet* dataSet) : DataSet(dataSet) {}
  ~ADataSet() override;

  // Identifies the kind of records: this store's identity.
  virtual intptr_t GetType() const { return reinterpret_cast<intptr_t>(this); }
  virtual void InitFieldDefs();
  virtual void InitLookups() {}
  virtual bool IsCursorOpen() const { return CursorOpen; }
  virtual void PrepareOpen() { BusyCount = 0; }
  void Open();
  virtual void LoadData() {}
  virtual void Close();
  virtual void Refresh() { LoadData(); }
  virtual void ApplyUpdates() { RecordBuffers.ApplyUpdates(); }
  virtual void CancelUpdates() { RecordBuffers.ClearUpdates(); }
  virtual void Post() {}
  virtual void Cancel() {}
  virtual int GetRecordSize() = 0;
  virtual ARecordBuffer* AllocRecordBuffer() = 0;
  virtual void InitRecordBuffer(ARecordBuffer* buf) { buf->Clear(); }
  virtual void CopyRecord(ARecordBuffer* dst, const ARecordBuffer* src) = 0;
  virtual bool SetFieldDataOf(ARecordBuffer* buf, const TField* field, const Variant* value) = 0;
  virtual bool GetFieldDataOf(const ARecordBuffer* buf, const TField* field, Variant* dst) = 0;
  virtual ARecordBuffer* InsertRecord(int n, const ARecordBuffer* src);
  virtual void DeleteRecord(ARecordBuffer* buf);
  virtual void DoComplete() {}
  virtual bool GetUpdatesPending() const { return RecordBuffers.GetUpdatesPending(); }

  TDSB_DataSet* GetDataSet() const { return DataSet; }
  int GetRecordCount() const { return RecordBuffers.GetCount(); }
  ARecordBuffer* GetRecordBuffer(int n) { return RecordBuffers.GetRecordBuffer(n); }
  // The buffer object itself becomes the stored record.
  void InsertRecordAt(int n, ARecordBuffer* buf);
  void MoveRec(int from, int to);
  // Target clamped to 1..count.
  void MoveRecBy(int n, int distance);
  void ExchangeRec(int a, int b);
  void BeginBusy() { ++BusyCount; }
  // Whether the count is now 0.
  bool EndBusy();
  void Complete();
  bool GetIsBusy() const { return BusyCount > 0; }

  TDSB_DataSet* DataSet;
  bool CursorOpen = false;
  uint8_t BusyCount = 0;
  CFieldDefs FieldDefs;
  CRecordBuffers RecordBuffers;
};

// Records are memory buffers.
class CDataSet_WMB : public ADataSet {
 public:
  explicit CDataSet_WMB(TDSB_DataSet* dataSet) : ADataSet(dataSet) {}
  ~CDataSet_WMB() override;

  void PrepareOpen() override;
  int32_t GetBufferSize();
  int GetRecordSize() override { return int(sizeof(CRecordMemBuffer)); }
  ARecordBuffer* AllocRecordBuffer() override;
  void InitRecordBuffer(ARecordBuffer* buf) override;
  void CopyRecord(ARecordBuffer* dst, const ARecordBuffer* src) override;
  // The definition of a data field; none for calculated and lookup fields.
  CFieldDef* GetFieldDef(const TField* field);
  bool SetFieldDataOf(ARecordBuffer* buf, const TField* field, const Variant* value) override;
  bool GetFieldDataOf(const ARecordBuffer* buf, const TField* field, Variant* dst) override;
  ARecordBuffer* InsertRecord(int n, const ARecordBuffer* src) override;

  int32_t DataSize = 0;
  int32_t CalcSize = 0;
};

// Field definitions rebuilt from the dataset's fields at each open.
class CDataSet_Client : public CDataSet_WMB {
 public:
  explicit CDataSet_Client(TDSB_DataSet* dataSet) : CDataSet_WMB(dataSet) {}
  ~CDataSet_Client() override;
  void PrepareOpen() override;
};

}  // namespace DSB
