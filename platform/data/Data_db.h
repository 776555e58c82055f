// Datasets, fields, data sources and data links: a minimal in-memory form with the
// original's names, states and edit semantics (rows of Variants; fields from FieldDefs at
// Open). Moving runs CheckBrowseMode first (a modified edit is posted, an unmodified one
// cancelled); Post first lets the data links write their controls' pending values
// (UpdateRecord); field writes outside dsEdit/dsInsert raise EDatabaseError.
#pragma once

#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_exception.h"
#include "platform/rtl/Rtl_variant.h"

namespace Data::Db {

using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using System::Classes::TNotifyEvent;
using System::Classes::TPersistent;

enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime,
  ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
  ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet,
  ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
  ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection, ftParams,
  ftStream, ftTimeStampOffset, ftObject, ftSingle
};
static_assert(ftSingle == 51);

enum TDataSetState {
  dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue, dsOldValue, dsCurValue,
  dsBlockRead, dsInternalCalc, dsOpening
};

enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord, deUpdateState,
  deCheckBrowseMode, dePropertyChange, deFieldListChange, deFocusControl, deParentScroll, deConnectChange,
  deReconcileError, deDisabledStateChange
};

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EDatabaseError, Exception);

class TDataSet;
class TDataSource;
class TDataLink;

class PLATFORM_API TField : public TComponent {
  PLATFORM_COMPONENT_CLASS(TField, TComponent, "TField")
 public:
  explicit TField(TComponent* owner);
  ~TField() override;

  UnicodeString FieldName() const { return fieldName_; }
  void SetFieldName(const UnicodeString& n) { fieldName_ = n; }
  TFieldType DataType() const { return dataType_; }
  void SetDataType(TFieldType t) { dataType_ = t; }
  int Size() const { return size_; }
  void SetSize(int s) { size_ = s; }
  // 1-based position among the dataset's fields.
  int FieldNo() const { return fieldNo_; }
  int Index() const;
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* ds);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  UnicodeString DisplayLabel() const { return displayLabel_.IsEmpty() ? fieldName_ : displayLabel_; }
  void SetDisplayLabel(const UnicodeString& l) { displayLabel_ = l; }
  bool CanModify() const;

  bool IsNull() const;
  void Clear() { SetValue(Variant::Null()); }
  // The current record's value (Null → "" / 0).
  Variant Value() const;
  void SetValue(const Variant& v);
  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& v) { SetValue(v); }
  virtual UnicodeString AsString() const;
  virtual void SetAsString(const UnicodeString& s);
  // Booleans as they are, numbers other than 0 true, Null false; texts "True"/"False"
  // (ignoring case); other kinds raise "Cannot access field 'X' as type Boolean".
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool v) { SetValue(Variant(v)); }
  // Numbers convert (floats rounded), texts by StrToInt (EConvertError); Null gives 0.
  // Other kinds raise EDatabaseError "Cannot access field 'X' as type Integer".
  int AsInteger() const;
  void SetAsInteger(int v) { SetValue(Variant(v)); }
  int64_t AsLargeInt() const;
  void SetAsLargeInt(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
  UnicodeString Text() const { return AsString(); }
  void SetText(const UnicodeString& s) { SetAsString(s); }
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }

 protected:
  [[noreturn]] void AccessError(const char16_t* typeName) const;

 private:
  friend class TDataSet;
  UnicodeString fieldName_, displayLabel_;
  TFieldType dataType_ = ftUnknown;
  int size_ = 0, fieldNo_ = 0;
  bool readOnly_ = false, required_ = false;
  TDataSet* dataSet_ = nullptr;
  TNotifyEvent onChange_;
};

// Field classes by data type (TDataSet makes its fields with the class of each type).
#define PLATFORM_DATA_FIELD_CLASS(Name)                \
  class PLATFORM_API Name : public TField {            \
    PLATFORM_COMPONENT_CLASS(Name, TField, #Name)      \
   public:                                             \
    explicit Name(TComponent* owner) : TField(owner) {} \
  }
PLATFORM_DATA_FIELD_CLASS(TStringField);
PLATFORM_DATA_FIELD_CLASS(TWideStringField);
PLATFORM_DATA_FIELD_CLASS(TIntegerField);
PLATFORM_DATA_FIELD_CLASS(TLargeintField);
PLATFORM_DATA_FIELD_CLASS(TFloatField);
PLATFORM_DATA_FIELD_CLASS(TBlobField);
#undef PLATFORM_DATA_FIELD_CLASS

class PLATFORM_API TBooleanField : public TField {
  PLATFORM_COMPONENT_CLASS(TBooleanField, TField, "TBooleanField")
 public:
  explicit TBooleanField(TComponent* owner) : TField(owner) {}
  // "True;False": the texts of true and false; Null reads as "".
  UnicodeString DisplayValues() const { return displayValues_; }
  void SetDisplayValues(const UnicodeString& v) { displayValues_ = v; }
  UnicodeString AsString() const override;
  // The true or false text of DisplayValues (ignoring case); "" clears.
  void SetAsString(const UnicodeString& s) override;

 private:
  UnicodeString displayValues_ = u"True;False";
};

// A new field of the class for the type (TField for types without a class of their own).
PLATFORM_API TField* CreateFieldOfType(TFieldType type, TComponent* owner);

struct PLATFORM_API TFieldDef {
  UnicodeString Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
};

class PLATFORM_API TFieldDefs {
 public:
  void Add(const UnicodeString& name, TFieldType type, int size = 0, bool required = false) {
    defs_.push_back({name, type, size, required});
  }
  int Count() const { return int(defs_.size()); }
  const TFieldDef& Items(int i) const { return defs_.at(size_t(i)); }
  void Clear() { defs_.clear(); }

 private:
  std::vector<TFieldDef> defs_;
};

class PLATFORM_API TDataSet : public TComponent {
  PLATFORM_COMPONENT_CLASS(TDataSet, TComponent, "TDataSet")
 public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;

  TFieldDefs& FieldDefs() { return fieldDefs_; }
  int FieldCount() const { return int(fields_.size()); }
  TField* Fields(int index) const;
  // Names ignore case. FieldByName raises EDatabaseError "<Name>: Field 'X' not found".
  TField* FindField(const UnicodeString& name) const;
  TField* FieldByName(const UnicodeString& name) const;

  bool Active() const { return state_ != dsInactive; }
  virtual void SetActive(bool v);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }

  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // 1-based; -1 without a current record.
  int RecNo() const { return Active() && !rows_.empty() ? current_ + 1 : -1; }
  int RecordCount() const { return int(rows_.size()); }
  bool IsEmpty() const { return rows_.empty(); }
  // Reads the records again (InternalRefresh) and stays at the same position, or at the
  // last record when fewer remain.
  void Refresh();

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
  bool CanModify() const { return Active() && !readOnly_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  void DisableControls() { ++disableCount_; }
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  TNotifyEvent BeforePost() const { return beforePost_; }
  void SetBeforePost(TNotifyEvent e) { beforePost_ = e; }
  TNotifyEvent AfterPost() const { return afterPost_; }
  void SetAfterPost(TNotifyEvent e) { afterPost_ = e; }
  TNotifyEvent AfterScroll() const { return afterScroll_; }
  void SetAfterScroll(TNotifyEvent e) { afterScroll_ = e; }

  // "<Name>: <message>" as EDatabaseError.
  [[noreturn]] void DatabaseError(const UnicodeString& message) const;

 protected:
  void DataEvent(TDataEvent event, intptr_t info = 0);
  void SetState(TDataSetState s);
  // Datasets over a data source: InternalOpen fills FieldDefs and the records (through
  // AppendRecord) before the fields are made; InternalClose runs after the state left.
  virtual void InternalOpen() {}
  virtual void InternalClose() {}
  // Replaces the records (ClearRecords, AppendRecord); the fields stay.
  virtual void InternalRefresh() {}
  void ClearRecords() { rows_.clear(); }
  void AppendRecord(std::vector<Variant> values) { rows_.push_back(std::move(values)); }

 private:
  friend class TField;
  friend class TDataSource;
  Variant FieldValue(const TField* f) const;
  void SetFieldValue(TField* f, const Variant& v);
  void CreateFields();
  void Scrolled();

  TFieldDefs fieldDefs_;
  std::vector<TField*> fields_;
  std::vector<std::vector<Variant>> rows_;
  std::vector<Variant> buffer_;  // the record being edited or inserted
  int current_ = 0;
  int insertAt_ = -1;
  bool eof_ = true, bof_ = true;
  bool modified_ = false, readOnly_ = false;
  int disableCount_ = 0;
  bool changedWhileDisabled_ = false;
  TDataSetState state_ = dsInactive;
  std::vector<TDataSource*> sources_;
  TNotifyEvent beforePost_, afterPost_, afterScroll_;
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

 protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int) { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}

 private:
  friend class TDataSource;
  void DataEvent(TDataEvent event, intptr_t info);
  TDataSource* dataSource_ = nullptr;
  bool readOnly_ = false;
  bool active_ = false, editing_ = false, updating_ = false;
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

 protected:
  void ActiveChanged() override;
  void RecordChanged(TField* field) override;
  void EditingChanged() override;
  void UpdateData() override;

 private:
  void UpdateField();
  UnicodeString fieldName_;
  TField* field_ = nullptr;
  TComponent* control_ = nullptr;
  bool modified_ = false;
  TNotifyEvent onDataChange_, onUpdateData_, onEditingChange_, onActiveChange_;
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

 private:
  void Set(TFieldType t, const Variant& v) {
    dataType_ = t;
    value_ = v;
  }
  UnicodeString name_;
  TFieldType dataType_ = ftUnknown;
  TParamType paramType_ = ptInput;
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
