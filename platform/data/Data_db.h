// Datasets, data sources and data links.
//
// TDataSet runs the record-buffer protocol: it keeps a window of BufferCount record buffers
// (AllocRecordBuffer/FreeRecordBuffer; a subclass may hand out its own objects) that it
// fills with GetRecord(gmCurrent/gmNext/gmPrior), tells the cursor where it stands with
// InternalSetToRecord/InternalFirst/InternalLast, and edits through InternalPost,
// InternalDelete, InternalAddRecord. Fields read and write the active buffer through
// GetFieldData/SetFieldData.
//
// The protocol's own implementation in TDataSet keeps the records in memory as rows of
// Variants (one per FieldDefs entry); subclasses that read a source fill them in
// InternalOpen/InternalRefresh with ClearRecords/AppendRecord. A subclass with a store of
// its own overrides the protocol and never touches those rows.
//
// Moving runs CheckBrowseMode first (a modified edit is posted, an unmodified one
// cancelled); Post first lets the data links write their controls' pending values
// (UpdateRecord); field writes outside dsEdit/dsInsert raise EDatabaseError.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/Data_fields.h"
#include "platform/rtl/Rtl_streams.h"
#include "platform/rtl/Rtl_strings.h"

namespace Data::Db {

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue, dsCurValue,
  dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord, deUpdateState,
  deCheckBrowseMode, dePropertyChange, deFieldListChange, deFocusControl, deParentScroll, deConnectChange,
  deReconcileError, deDisabledStateChange
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TResyncMode { rmExact, rmCenter };
using TResyncModes = System::Set<TResyncMode, rmExact, rmCenter>;
enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = System::Set<TLocateOption, loCaseInsensitive, loPartialKey>;
enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = System::Set<TFilterOption, foCaseInsensitive, foNoPartialCompare>;
enum TDataAction { daFail, daAbort, daRetry };
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };
enum TAutoCreateMode { acExclusive, acCombineComputed, acCombineAlways };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// A key value against a field value as Locate and Lookup match them: Null only matches
// Null, texts compare as texts (options: ignoring case, the key a prefix), other values by
// value (an integer key finds a float field's equal value).
PLATFORM_API bool LocateKeyMatches(const Variant& fieldValue, const Variant& key, TLocateOptions options);

// How fields are made at open: acExclusive makes the default fields only when there are no
// persistent ones; the combining modes add the missing data fields to persistent ones.
struct TFieldOptions {
  TAutoCreateMode AutoCreateMode = acExclusive;
};

// A record buffer: whatever AllocRecordBuffer hands out.
using TRecordBuffer = void*;
// Bookmark bytes (reference counted); empty for none.
using TBookmark = System::TBytes;

class TDataSource;
class TDataLink;
class TFilterExpression;
class TFilterRow;

using TDataSetNotifyEvent = System::TClosure<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = System::TClosure<void(TDataSet* DataSet, EDatabaseError* E, TDataAction& Action)>;
using TFilterRecordEvent = System::TClosure<void(TDataSet* DataSet, bool& Accept)>;

// The fields of a dataset as a collection (the dataset owns the fields).
class PLATFORM_API TFields {
 public:
  explicit TFields(TDataSet* dataSet) : dataSet_(dataSet) {}
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;
  TDataSet* DataSet() const { return dataSet_; }
  int Count() const;
  // EListError outside the fields.
  TField* Fields(int index) const;
  TField* operator[](int index) const { return Fields(index); }
  // -1 when the field is not one of these.
  int IndexOf(TField* field) const;
  TField* FindField(const UnicodeString& name) const;
  TField* FieldByName(const UnicodeString& name) const;

 private:
  TDataSet* dataSet_;
};

class PLATFORM_API TDataSet : public TComponent {
  PLATFORM_COMPONENT_CLASS(TDataSet, TComponent, "TDataSet")
 public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;

  TFieldDefs& FieldDefs() { return fieldDefs_; }
  const TFieldDefs& FieldDefs() const { return fieldDefs_; }
  TIndexDefs& IndexDefs() { return indexDefs_; }
  // IndexDefs.Update: a dataset with indexes of its own lists them in IndexDefs.
  virtual void UpdateIndexDefs() {}
  int FieldCount() const { return int(fields_.size()); }
  TField* Fields(int index) const;
  // The fields as a collection.
  TFields* Fields() const { return const_cast<TFields*>(&fieldList_); }
  // Names ignore case. FieldByName raises EDatabaseError "<Name>: Field 'X' not found".
  TField* FindField(const UnicodeString& name) const;
  TField* FieldByName(const UnicodeString& name) const;
  // The field with that FieldNo; null for none.
  TField* FieldByNumber(int fieldNo) const;
  // The fields of a ";"-separated list (FieldByName for each).
  void GetFieldList(std::vector<TField*>& list, const UnicodeString& fieldNames) const;
  void GetFieldNames(System::Classes::TStrings* list) const;
  // Datasets linked to this one as details (none here).
  virtual void GetDetailDataSets(std::vector<TDataSet*>& list) const { list.clear(); }
  // Several ";"-separated names read and write a variant array.
  Variant FieldValues(const UnicodeString& fieldNames) const;
  void SetFieldValues(const UnicodeString& fieldNames, const Variant& value);
  TFieldOptions& FieldOptions() { return fieldOptions_; }
  // The class of the fields made for a type and for a field definition (the definition's
  // type by default).
  virtual System::TMetaClass* GetFieldClass(TFieldType type);
  virtual System::TMetaClass* GetFieldClass(TFieldDef* def);
  // Whether fields were made at open (and go at close) rather than persistent.
  bool DefaultFields() const { return defaultFields_; }
  // A stream over a blob field's value; in bmWrite/bmReadWrite the value is written back
  // when the stream is freed. The caller frees it.
  virtual System::Classes::TStream* CreateBlobStream(TField* field, TBlobStreamMode mode);
  // The bytes a blob stream of the field carries for the text: UTF-16 for a wide memo, UTF-8
  // otherwise.
  static System::TBytes BlobBytesOf(TField* field, const UnicodeString& text);

  bool Active() const { return state_ != dsInactive; }
  virtual void SetActive(bool v);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }
  // The cursor is open (also during opening and closing).
  virtual bool IsCursorOpen() const { return cursorOpen_; }
  // Records have fixed numbers (RecNo is meaningful).
  virtual bool IsSequenced() const { return true; }

  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // The number of records moved (negative backwards).
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool Found() const { return found_; }
  // 1-based; -1 without a current record.
  int RecNo() const;
  // Nothing outside 1..RecordCount or on the current record; else the scroll events.
  virtual void SetRecNo(int recNo);
  // -1 when the dataset cannot tell.
  int RecordCount() const;
  bool IsEmpty() const { return recordCount_ == 0; }
  // Reads the records again (InternalRefresh) and stays at the same position, or at the
  // last record when fewer remain.
  void Refresh();
  // Reads the window of buffers again around the current record; rmExact raises "Record
  // not found" when it has gone, rmCenter puts it in the middle of the window.
  virtual void Resync(TResyncModes mode);
  // Makes the cursor stand on the active record.
  void UpdateCursorPos();
  void CursorPosChanged() { currentRecord_ = -1; }

  // Edit on an empty dataset inserts.
  void Edit();
  // A new record before the current one.
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Posts a modified edit, cancels an unmodified one.
  void CheckBrowseMode();
  // The controls write their pending values into the record (dsEdit, dsInsert, dsSetKey;
  // EDatabaseError in any other state).
  void UpdateRecord();
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  virtual bool CanModify() const { return Active() && !readOnly_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  void DisableControls() { ++disableCount_; }
  // The last one sends one change notice when something changed meanwhile.
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }
  bool AutoCalcFields() const { return autoCalcFields_; }
  void SetAutoCalcFields(bool v) { autoCalcFields_ = v; }

  // Bookmarks: empty on an empty dataset or while inserting.
  virtual TBookmark GetBookmark();
  // Raises EDatabaseError "Bookmark not found" (without moving) for one that is not valid.
  void GotoBookmark(const TBookmark& bookmark);
  virtual bool BookmarkValid(const TBookmark& bookmark);
  // -1, 0 or 1 by the records' order; an empty bookmark comes first.
  virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b);
  virtual void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }
  TBookmark Bookmark() { return GetBookmark(); }
  void SetBookmark(const TBookmark& b) { GotoBookmark(b); }

  // Searching: the fields of a ";"-separated list against a value (one field) or a variant
  // array. Locate moves to the first match (Found); Lookup reads the result fields of the
  // first match without moving: Null when none, a variant array for several fields.
  virtual bool Locate(const UnicodeString& keyFields, const Variant& keyValues, TLocateOptions options);
  virtual Variant Lookup(const UnicodeString& keyFields, const Variant& keyValues, const UnicodeString& resultFields);

  // Filtering: Filter is evaluated by the built-in expression engine over each record while
  // Filtered; OnFilterRecord runs in dsFilter as well, and both must accept. A text the
  // engine cannot read raises EDatabaseError when it is set on a filtered dataset or when
  // Filtered becomes true, and the old filter stays.
  UnicodeString Filter() const { return filterText_; }
  void SetFilter(const UnicodeString& text);
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool v);
  TFilterOptions FilterOptions() const { return filterOptions_; }
  void SetFilterOptions(TFilterOptions v);

  // Events, in the order the operations run them.
  TDataSetNotifyEvent BeforeOpen() const { return beforeOpen_; }
  void SetBeforeOpen(TDataSetNotifyEvent e) { beforeOpen_ = e; }
  TDataSetNotifyEvent AfterOpen() const { return afterOpen_; }
  void SetAfterOpen(TDataSetNotifyEvent e) { afterOpen_ = e; }
  TDataSetNotifyEvent BeforeClose() const { return beforeClose_; }
  void SetBeforeClose(TDataSetNotifyEvent e) { beforeClose_ = e; }
  TDataSetNotifyEvent AfterClose() const { return afterClose_; }
  void SetAfterClose(TDataSetNotifyEvent e) { afterClose_ = e; }
  TDataSetNotifyEvent BeforeInsert() const { return beforeInsert_; }
  void SetBeforeInsert(TDataSetNotifyEvent e) { beforeInsert_ = e; }
  TDataSetNotifyEvent AfterInsert() const { return afterInsert_; }
  void SetAfterInsert(TDataSetNotifyEvent e) { afterInsert_ = e; }
  TDataSetNotifyEvent BeforeEdit() const { return beforeEdit_; }
  void SetBeforeEdit(TDataSetNotifyEvent e) { beforeEdit_ = e; }
  TDataSetNotifyEvent AfterEdit() const { return afterEdit_; }
  void SetAfterEdit(TDataSetNotifyEvent e) { afterEdit_ = e; }
  TDataSetNotifyEvent BeforePost() const { return beforePost_; }
  void SetBeforePost(TDataSetNotifyEvent e) { beforePost_ = e; }
  TDataSetNotifyEvent AfterPost() const { return afterPost_; }
  void SetAfterPost(TDataSetNotifyEvent e) { afterPost_ = e; }
  TDataSetNotifyEvent BeforeCancel() const { return beforeCancel_; }
  void SetBeforeCancel(TDataSetNotifyEvent e) { beforeCancel_ = e; }
  TDataSetNotifyEvent AfterCancel() const { return afterCancel_; }
  void SetAfterCancel(TDataSetNotifyEvent e) { afterCancel_ = e; }
  TDataSetNotifyEvent BeforeDelete() const { return beforeDelete_; }
  void SetBeforeDelete(TDataSetNotifyEvent e) { beforeDelete_ = e; }
  TDataSetNotifyEvent AfterDelete() const { return afterDelete_; }
  void SetAfterDelete(TDataSetNotifyEvent e) { afterDelete_ = e; }
  TDataSetNotifyEvent BeforeScroll() const { return beforeScroll_; }
  void SetBeforeScroll(TDataSetNotifyEvent e) { beforeScroll_ = e; }
  TDataSetNotifyEvent AfterScroll() const { return afterScroll_; }
  void SetAfterScroll(TDataSetNotifyEvent e) { afterScroll_ = e; }
  TDataSetNotifyEvent BeforeRefresh() const { return beforeRefresh_; }
  void SetBeforeRefresh(TDataSetNotifyEvent e) { beforeRefresh_ = e; }
  TDataSetNotifyEvent AfterRefresh() const { return afterRefresh_; }
  void SetAfterRefresh(TDataSetNotifyEvent e) { afterRefresh_ = e; }
  TDataSetNotifyEvent OnNewRecord() const { return onNewRecord_; }
  void SetOnNewRecord(TDataSetNotifyEvent e) { onNewRecord_ = e; }
  TDataSetNotifyEvent OnCalcFields() const { return onCalcFields_; }
  void SetOnCalcFields(TDataSetNotifyEvent e) { onCalcFields_ = e; }
  TFilterRecordEvent OnFilterRecord() const { return onFilterRecord_; }
  void SetOnFilterRecord(TFilterRecordEvent e);
  // A failing post, delete or edit: daFail (the default) raises, daAbort aborts silently,
  // daRetry runs the operation again.
  TDataSetErrorEvent OnPostError() const { return onPostError_; }
  void SetOnPostError(TDataSetErrorEvent e) { onPostError_ = e; }
  TDataSetErrorEvent OnDeleteError() const { return onDeleteError_; }
  void SetOnDeleteError(TDataSetErrorEvent e) { onDeleteError_ = e; }
  TDataSetErrorEvent OnEditError() const { return onEditError_; }
  void SetOnEditError(TDataSetErrorEvent e) { onEditError_ = e; }

  // "<Name>: <message>" as EDatabaseError (the component's name when one is given, else
  // this dataset's).
  [[noreturn]] void DatabaseError(const UnicodeString& message) const;
  [[noreturn]] static void DatabaseError(const UnicodeString& message, const TComponent* component);

  // The record buffers.
  int BufferCount() const { return bufferCount_; }
  int ActiveRecord() const { return activeRecord_; }
  TRecordBuffer ActiveBuffer() const;
  TRecordBuffer CalcBuffer() const { return calcBuffer_; }
  TRecordBuffer Buffers(int index) const { return buffers_.at(size_t(index)); }
  int BufferedRecords() const { return recordCount_; }
  // The buffer the fields read in the present state (null without one).
  TRecordBuffer GetActiveRecordBuffer() const;

  // Field values of the active buffer (Null: false). SetFieldData writes and sends the
  // field-change event.
  virtual bool GetFieldData(TField* field, Variant& value);
  virtual void SetFieldData(TField* field, const Variant& value);
  // The stored value GetFieldData gives for a data field of the active buffer, read in place
  // without a copy; null where GetFieldData has to be asked (see FilterReadsStoredValues).
  const Variant* StoredFieldValue(TField* field) const;

 protected:
  // Sends the event to the data sources (a subclass may add its own handling).
  virtual void DataEvent(TDataEvent event, intptr_t info = 0);
  // The steps that fire the dataset's events; a subclass adds its work around them.
  virtual void DoBeforeOpen() { Fire(beforeOpen_); }
  virtual void DoBeforeInsert() { Fire(beforeInsert_); }
  virtual void DoAfterInsert() { Fire(afterInsert_); }
  virtual void DoBeforeEdit() { Fire(beforeEdit_); }
  virtual void DoAfterEdit() { Fire(afterEdit_); }
  virtual void DoBeforePost() { Fire(beforePost_); }
  virtual void DoAfterPost() { Fire(afterPost_); }
  virtual void DoBeforeCancel() { Fire(beforeCancel_); }
  virtual void DoAfterCancel() { Fire(afterCancel_); }
  virtual void DoBeforeDelete() { Fire(beforeDelete_); }
  virtual void DoAfterDelete() { Fire(afterDelete_); }
  void SetState(TDataSetState s);
  // Switches the state for reading one buffer (dsCalcFields, dsFilter, dsNewValue...)
  // without notices; RestoreState goes back.
  TDataSetState SetTempState(TDataSetState s, TRecordBuffer buffer);
  void RestoreState(TDataSetState s);

  // Record-buffer protocol.
  virtual TRecordBuffer AllocRecordBuffer();
  virtual void FreeRecordBuffer(TRecordBuffer& buffer);
  virtual TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck);
  virtual int GetRecordSize() { return 0; }
  virtual void GetBookmarkData(TRecordBuffer buffer, TBookmark& data);
  virtual void SetBookmarkData(TRecordBuffer buffer, const TBookmark& data);
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer);
  virtual void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag);
  virtual int GetRecordCount();
  virtual int GetRecNo();
  virtual void InternalFirst();
  virtual void InternalLast();
  virtual void InternalGotoBookmark(const TBookmark& bookmark);
  virtual void InternalSetToRecord(TRecordBuffer buffer);
  virtual void InternalInitRecord(TRecordBuffer buffer);
  virtual void InternalAddRecord(TRecordBuffer buffer, bool append);
  virtual void InternalPost();
  virtual void InternalDelete();
  virtual void InternalInsert() {}
  virtual void InternalEdit() {}
  virtual void InternalCancel() {}
  // Datasets over a data source: InternalOpen fills FieldDefs and the records (through
  // AppendRecord) before the fields are made; InternalClose runs after the state left.
  virtual void InternalOpen() {}
  virtual void InternalClose() {}
  // Replaces the records (ClearRecords, AppendRecord); the fields stay.
  virtual void InternalRefresh() {}
  virtual void InternalInitFieldDefs() {}
  virtual void InternalHandleException();
  virtual void ClearCalcFields(TRecordBuffer buffer);
  // Lookup values and OnCalcFields, in dsCalcFields on that buffer.
  virtual void CalculateFields(TRecordBuffer buffer);
  // The step of CalculateFields that fires OnCalcFields.
  virtual void DoOnCalcFields() { Fire(onCalcFields_); }
  // A data field changed while editing and there are fkInternalCalc fields: a subclass that
  // keeps them in its records computes them again here.
  virtual void RefreshInternalCalcFields(TRecordBuffer buffer) { (void)buffer; }
  void GetCalcFields(TRecordBuffer buffer);
  void InitRecord(TRecordBuffer buffer);
  // The filter and OnFilterRecord accept the buffer's record (in dsFilter).
  bool RecordAccepted(TRecordBuffer buffer);
  // True when GetFieldData of a data field gives the buffer's stored row value as it is, so a
  // filter and the fields may read those values in place. A descendant that changes how
  // GetFieldData reads data fields answers false.
  virtual bool FilterReadsStoredValues() const { return false; }
  bool FilterActive() const { return filtered_ && (filterExpr_ || onFilterRecord_); }
  // The filter changed: the records are read again.
  virtual void FilterChanged();

  virtual void CreateFields();
  void BindFields(bool binding);
  void DestroyFields();
  int CalcFieldsCount() const { return calcCount_; }

 public:
  // The bytes of a record's calculated area: a null flag and DataSize bytes per calculated
  // and lookup field, at the fields' Offset (0 when not bound).
  int CalcFieldsSize() const { return calcFieldsSize_; }

 protected:
  // GetRecord over records 0..n-1 with the cursor at `cursor`: moves it in `mode`, has
  // `fill` make the buffer of the record there, and moves on while the filter refuses it.
  // One step of the cursor over records 0..n-1; grOK when it stands on a record.
  TGetResult MoveCursor(int& cursor, int n, TGetMode mode, bool doCheck) const;
  template <class Fill>
  TGetResult StepToRecord(int& cursor, int n, TRecordBuffer buffer, TGetMode mode, bool doCheck, Fill fill) {
    cursor = cursor < -1 ? -1 : cursor > n ? n : cursor;
    for (;;) {
      if (TGetResult r = MoveCursor(cursor, n, mode, doCheck); r != grOK) return r;
      fill();
      if (calcCount_ > 0) GetCalcFields(buffer);
      if (!FilterActive() || RecordAccepted(buffer)) return grOK;
      if (mode == gmCurrent) {
        if (doCheck) DatabaseError(u"No Records");
        return grError;
      }
    }
  }
  // Buffers wanted by the data links (at least one).
  virtual void SetBufferCount(int count);
  void UpdateBufferCount();
  void ClearBuffers();

  // The rows of the built-in store.
  void ClearRecords();
  void AppendRecord(std::vector<Variant> values);
  // A row with an id of the subclass's choosing: unique among the rows, and never one
  // handed out before to another row (NextRecordId grows past it).
  void AppendRecord(std::vector<Variant> values, int64_t id);
  int64_t NextRecordId() const { return nextRowId_; }
  // The id of the row the cursor stands on: 0 before the first row, -1 after the last.
  int64_t CursorRecordId() const;
  // Puts the cursor on the row with that id (0 and -1 as above); false when none has it.
  bool SetCursorRecordId(int64_t id);
  // Rows by id, for subclasses that write their records elsewhere and keep the store in
  // step: the values (null when no row has the id), a row's values replaced, a row put back
  // before another (at the end when beforeId is 0 or gone), a row removed, the id of the
  // row after one (0 at the end). The caller resynchronises the buffers afterwards.
  const std::vector<Variant>* RecordValuesOf(int64_t id) const;
  bool ReplaceRecordValues(int64_t id, std::vector<Variant> values);
  void InsertRecordBefore(int64_t beforeId, std::vector<Variant> values, int64_t id);
  bool RemoveRecordOf(int64_t id);
  // The rows with ids below `id` go at once (a forward read dropping what it has passed).
  void RemoveRecordsBelow(int64_t id);
  int64_t NextRecordIdOf(int64_t id) const;

  // For subclasses that apply the filter while they read their rows: makes and binds the
  // fields as opening does (FieldDefs filled), and tests values (by FieldDefs position)
  // with an expression over the data fields, in dsFilter (row, when given, gives the
  // values it can without the fields).
  void PrepareFields();
  bool RecordValuesAccepted(const TFilterExpression& expression, std::vector<Variant>& values,
                            const TFilterRow* row = nullptr);

 public:
  // A row of the built-in store: its id and values by FieldDefs position, with what a
  // subclass keeps beside them (an order key, a tag, an update status).
  struct Row {
    int64_t id;
    std::vector<Variant> values;
    double order = 0;
    int tag = 0;
    TUpdateStatus status = usUnmodified;
  };

 protected:
  // For subclasses that keep the rows in an order of their own: after changing the list
  // they call StoreRowsChanged and put the cursor back (SetStoreCursor or
  // SetCursorRecordId).
  std::vector<Row>& BuiltInRows() { return rows_; }
  const std::vector<Row>& BuiltInRows() const { return rows_; }
  void BuiltInRowsChanged() { RowsChanged(); }
  // The cursor's row position: -1 before the first row, the row count after the last.
  int StoreCursor() const { return cursor_; }
  void SetStoreCursor(int pos) {
    cursor_ = pos;
    CursorPosChanged();
  }
  // Locate and Lookup: reads the first matching record into buffer and leaves the cursor
  // on it; false when none. Here a scan from the first record.
  virtual bool LocateRecord(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
                            TRecordBuffer buffer);

 private:
  friend class TField;
  friend class TFieldDefs;
  friend class TDataSource;
  friend class TDataLink;
  struct RowBuffer;
  class BlobStream;

  void OpenCursor();
  void CloseCursor();
  void ActivateBuffers();
  bool GetNextRecord();
  bool GetPriorRecord();
  int GetNextRecords();
  void EndWindowMove(int oldCount);
  int GetPriorRecords();
  void SetCurrentRecord(int index);
  void MoveBuffer(int from, int to);
  void CheckActive() const;
  void CheckCanModify() const;
  void CheckRequiredFields();
  void RunCheckedOperation(void (TDataSet::*op)(), const TDataSetErrorEvent& handler);
  void BeginInsertAppend();
  void EndInsertAppend();
  void Fire(const TDataSetNotifyEvent& e) {
    if (e) e(this);
  }
  void DoBeforeScroll() { Fire(beforeScroll_); }
  void DoAfterScroll() { Fire(afterScroll_); }
  // Reads records into buffer from the first until one matches; the cursor is left there.
  bool ScanFor(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options,
               TRecordBuffer buffer);
  bool KeysMatch(const std::vector<TField*>& fields, const Variant& values, TLocateOptions options);
  int FilteredOrdinal(int rowIndex);
  void ParseFilter(const UnicodeString& text, TFilterOptions options, std::unique_ptr<TFilterExpression>& out);
  // The built-in store.
  int RowIndex(const RowBuffer* b) const;
  void RowsChanged() { indexValid_ = false; }
  const Variant& RowValue(const RowBuffer* b, int col) const;

  TFieldDefs fieldDefs_{this};
  TIndexDefs indexDefs_{this};
  std::vector<TField*> fields_;
  TFields fieldList_{this};
  TFieldOptions fieldOptions_;
  bool defaultFields_ = false;
  std::vector<TRecordBuffer> buffers_;  // bufferCount_ + 1 (the last one to read into)
  int bufferCount_ = 0;
  int recordCount_ = 0;    // buffers holding records
  int activeRecord_ = 0;
  int currentRecord_ = -1;  // the buffer the cursor stands on
  TRecordBuffer calcBuffer_ = nullptr;
  TRecordBuffer tempBuffer_ = nullptr;  // read in the temporary states
  int calcCount_ = 0;
  int calcFieldsSize_ = 0;
  bool internalCalc_ = false;  // there are fkInternalCalc fields
  bool eof_ = true, bof_ = true, found_ = false;
  bool modified_ = false, readOnly_ = false, cursorOpen_ = false;
  bool autoCalcFields_ = true;
  int disableCount_ = 0;
  bool changedWhileDisabled_ = false;
  TDataSetState state_ = dsInactive;
  std::vector<TDataSource*> sources_;
  UnicodeString filterText_;
  bool filtered_ = false;
  TFilterOptions filterOptions_;
  std::unique_ptr<TFilterExpression> filterExpr_;

  // The built-in store: rows by FieldDefs position, each with a stable id.
  std::vector<Row> rows_;
  mutable std::unordered_map<int64_t, int> rowIndex_;
  mutable bool indexValid_ = false;
  int64_t nextRowId_ = 1;
  int cursor_ = -1;  // -1 before the first row, rows_.size() after the last
  int scrollShift_ = 0;     // buffers shifted during a move
  bool baseBuffers_ = false;  // buffers of the built-in store were handed out
  std::vector<TRecordBuffer> tempStack_;

  TDataSetNotifyEvent beforeOpen_, afterOpen_, beforeClose_, afterClose_, beforeInsert_, afterInsert_;
  TDataSetNotifyEvent beforeEdit_, afterEdit_, beforePost_, afterPost_, beforeCancel_, afterCancel_;
  TDataSetNotifyEvent beforeDelete_, afterDelete_, beforeScroll_, afterScroll_, beforeRefresh_, afterRefresh_;
  TDataSetNotifyEvent onNewRecord_, onCalcFields_;
  TFilterRecordEvent onFilterRecord_;
  TDataSetErrorEvent onPostError_, onDeleteError_, onEditError_;
};

class PLATFORM_API TDataSource : public TComponent {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDataSource, TComponent, "TDataSource")
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* ds);
  // A disabled source makes its links inactive (their controls show nothing).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool v) { autoEdit_ = v; }
  // The dataset's state; dsInactive without dataset or when disabled.
  TDataSetState State() const;
  // Puts the dataset into dsEdit when AutoEdit and in dsBrowse.
  void Edit();
  TNotifyEvent OnStateChange() const { return onStateChange_; }
  void SetOnStateChange(TNotifyEvent e) { onStateChange_ = e; }
  using TDataChangeEvent = System::TClosure<void(System::TObject* Sender, TField* Field)>;
  TDataChangeEvent OnDataChange() const { return onDataChange_; }
  void SetOnDataChange(TDataChangeEvent e) { onDataChange_ = e; }

 protected:
  void Notification(TComponent* component, System::Classes::TOperation operation) override;

 private:
  friend class TDataSet;
  friend class TDataLink;
  void DataEvent(TDataEvent event, intptr_t info);
  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true, autoEdit_ = true;
  TDataSetState lastState_ = dsInactive;
  std::vector<TDataLink*> links_;
  TNotifyEvent onStateChange_;
  TDataChangeEvent onDataChange_;
};

class PLATFORM_API TDataLink : public TPersistent {
  PLATFORM_CLASS(TDataLink, TPersistent, "TDataLink")
 public:
  TDataLink() = default;
  ~TDataLink() override;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const;
  // The source is enabled and its dataset open.
  bool Active() const;
  bool Editing() const;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  // Asks the data source to edit; true when the dataset is editing afterwards.
  bool Edit();
  // Writes the control's pending value (UpdateData).
  void UpdateRecord();
  // The dataset's ends.
  bool Bof() const;
  bool Eof() const;
  // The records this link shows: BufferCount of them from the dataset's window (the
  // dataset keeps as many buffers as its largest link wants). ActiveRecord is the current
  // record's row among them; setting it makes that row the dataset's active record (for
  // reading, as a grid paints).
  int BufferCount() const { return bufferCount_; }
  void SetBufferCount(int count);
  int ActiveRecord() const;
  void SetActiveRecord(int row);
  int RecordCount() const;
  // A control that shows the data (not a mere listener).
  bool VisualControl() const { return visualControl_; }
  void SetVisualControl(bool v) { visualControl_ = v; }

 protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  // A field's control is to take the focus: set *field to null when it did.
  virtual void FocusControl(TField** field) { (void)field; }

 private:
  friend class TDataSource;
  friend class TDataSet;
  void DataEvent(TDataEvent event, intptr_t info);
  // Keeps the dataset's active record inside this link's rows; the rows moved.
  int UpdateRange();
  TDataSource* dataSource_ = nullptr;
  bool readOnly_ = false;
  bool active_ = false, editing_ = false, updating_ = false, visualControl_ = false;
  int bufferCount_ = 1, firstRecord_ = 0;
};

class PLATFORM_API TFieldDataLink : public TDataLink {
  PLATFORM_CLASS(TFieldDataLink, TDataLink, "TFieldDataLink")
 public:
  UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const UnicodeString& n);
  // The field of that name in the active dataset; null otherwise.
  TField* Field() const { return field_; }
  TComponent* Control() const { return control_; }
  void SetControl(TComponent* c) { control_ = c; }
  bool CanModify() const;
  // The control's value changed: it is to be written at UpdateRecord.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  void Reset();

  TNotifyEvent OnDataChange() const { return onDataChange_; }
  void SetOnDataChange(TNotifyEvent e) { onDataChange_ = e; }
  TNotifyEvent OnUpdateData() const { return onUpdateData_; }
  void SetOnUpdateData(TNotifyEvent e) { onUpdateData_ = e; }
  TNotifyEvent OnEditingChange() const { return onEditingChange_; }
  void SetOnEditingChange(TNotifyEvent e) { onEditingChange_ = e; }
  TNotifyEvent OnActiveChange() const { return onActiveChange_; }
  void SetOnActiveChange(TNotifyEvent e) { onActiveChange_ = e; }
  TNotifyEvent OnFocusControl() const { return onFocusControl_; }
  void SetOnFocusControl(TNotifyEvent e) { onFocusControl_ = e; }

 protected:
  void ActiveChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;
  void LayoutChanged() override;
  // For this link's field: OnFocusControl (the control takes the focus) and *field becomes
  // null.
  void FocusControl(TField** field) override;

 private:
  void UpdateField();
  UnicodeString fieldName_;
  TField* field_ = nullptr;
  TComponent* control_ = nullptr;
  bool modified_ = false;
  TNotifyEvent onDataChange_, onUpdateData_, onEditingChange_, onActiveChange_, onFocusControl_;
};

// Parameters of a statement, by name (names ignore case).
enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class PLATFORM_API TParam {
 public:
  explicit TParam(const UnicodeString& name = UnicodeString()) : name_(name) {}
  UnicodeString Name() const { return name_; }
  void SetName(const UnicodeString& n) { name_ = n; }
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType t) { dataType_ = t; }
  TParamType ParamType() const { return paramType_; }
  void SetParamType(TParamType t) { paramType_ = t; }
  bool IsNull() const { return value_.IsNull() || value_.IsEmpty(); }
  void Clear() { value_ = Variant::Null(); }
  Variant Value() const { return value_; }
  void SetValue(const Variant& v) { value_ = v; }
  UnicodeString AsString() const { return IsNull() ? UnicodeString() : value_.ToUnicodeString(); }
  void SetAsString(const UnicodeString& s) { Set(ftWideString, Variant(s)); }
  // 8-bit text in the system code page: characters outside it become "?".
  void SetAsAnsiString(const System::AnsiString& s) { Set(ftString, Variant(s)); }
  int AsInteger() const { return IsNull() ? 0 : int(value_); }
  void SetAsInteger(int v) { Set(ftInteger, Variant(v)); }
  int64_t AsLargeInt() const { return IsNull() ? 0 : (long long)value_; }
  void SetAsLargeInt(int64_t v) { Set(ftLargeint, Variant(static_cast<long long>(v))); }
  bool AsBoolean() const { return !IsNull() && value_.ToBool(); }
  void SetAsBoolean(bool v) { Set(ftBoolean, Variant(v)); }
  double AsFloat() const { return IsNull() ? 0.0 : value_.ToDouble(); }
  void SetAsFloat(double v) { Set(ftFloat, Variant(v)); }
  System::Currency AsCurrency() const { return IsNull() ? System::Currency() : value_.ToCurrency(); }
  void SetAsCurrency(System::Currency v) { Set(ftCurrency, Variant(v)); }
  System::TDateTime AsDateTime() const { return IsNull() ? System::TDateTime() : value_.ToDateTime(); }
  void SetAsDateTime(System::TDateTime v) { Set(ftDateTime, Variant(v)); }
  // Blob bytes (a byte array); a text reads as its UTF-16 code units' low bytes.
  System::TBytes AsBlob() const;
  void SetAsBlob(const System::TBytes& v) { Set(ftBlob, Variant(v)); }
  System::TBytes AsBytes() const { return AsBlob(); }
  void SetAsBytes(const System::TBytes& v) { Set(ftBytes, Variant(v)); }
  // The declared size (texts and bytes); 0 when not declared.
  int Size() const { return size_; }
  void SetSize(int s) { size_ = s; }
  // Value, type and size of another parameter (the name and kind stay).
  void Assign(const TParam& other);
  // From a field: its value and type.
  void AssignField(TField* field);

 private:
  void Set(TFieldType t, const Variant& v) {
    dataType_ = t;
    value_ = v;
  }
  UnicodeString name_;
  TFieldType dataType_ = ftUnknown;
  TParamType paramType_ = ptInput;
  int size_ = 0;
  Variant value_ = Variant::Null();
};

class PLATFORM_API TParams {
 public:
  TParams() = default;
  TParams(const TParams&) = delete;
  TParams& operator=(const TParams&) = delete;
  ~TParams();
  int Count() const { return int(items_.size()); }
  TParam* Items(int index) const;
  TParam* operator[](int index) const { return Items(index); }
  // The new parameter (also when the name is taken: FindParam finds the first).
  TParam* CreateParam(TFieldType type, const UnicodeString& name, TParamType paramType = ptInput);
  TParam* FindParam(const UnicodeString& name) const;
  // Raises EDatabaseError "Parameter 'X' not found".
  TParam* ParamByName(const UnicodeString& name) const;
  void Clear();

 private:
  std::vector<TParam*> items_;
};

}  // namespace Data::Db
