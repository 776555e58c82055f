// Fields, field definitions and index definitions of a dataset. A field reads and writes
// its value through its dataset (GetFieldData/SetFieldData on the active record buffer);
// each field class converts to and from its own kind of value. Currency and BCD values
// are kept as Currency (four decimals), FMTBCD values as Decimal variants: neither goes
// through a double. Largeint values stay 64-bit.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/Rtl_classes.h"
#include "platform/rtl/Rtl_currency.h"
#include "platform/rtl/Rtl_datetime.h"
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

// "String", "Integer", ... (the texts of blob fields' display text).
PLATFORM_API UnicodeString FieldTypeName(TFieldType type);

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

using System::Classes::TAlignment;
using System::Classes::taCenter;
using System::Classes::taLeftJustify;
using System::Classes::taRightJustify;

using System::Sysutils::Exception;
PLATFORM_DECLARE_EXCEPTION(EDatabaseError, Exception);

// A BCD value: a Decimal (magnitude / 10^scale).
using TBcd = System::DECIMAL;
// Exact text <-> BCD ("." or the current decimal separator; EConvertError on bad text).
PLATFORM_API TBcd StrToBcd(const UnicodeString& s);
PLATFORM_API UnicodeString BcdToStr(const TBcd& v);

class TDataSet;
class TField;
class TFieldDefs;

using TFieldNotifyEvent = System::TClosure<void(TField* Sender)>;
using TFieldGetTextEvent = System::TClosure<void(TField* Sender, UnicodeString& Text, bool DisplayText)>;
using TFieldSetTextEvent = System::TClosure<void(TField* Sender, const UnicodeString& Text)>;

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
  // The bytes a value takes in a record (0 for blobs).
  virtual int DataSize() const;
  // The field's number in the dataset's FieldDefs (1-based); calculated and lookup fields
  // have none (0) once bound. Before binding, the position among the dataset's fields.
  int FieldNo() const { return fieldNo_; }
  // Calculated and lookup fields of a bound dataset: the offset of the field's slot (a null
  // flag byte and DataSize value bytes) in a record's calculated area; 0 otherwise.
  int Offset() const { return offset_; }
  // Position among the dataset's fields; setting it moves the field.
  int Index() const;
  void SetIndex(int index);
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* ds);
  TFieldKind FieldKind() const { return fieldKind_; }
  void SetFieldKind(TFieldKind k) { fieldKind_ = k; }
  bool Calculated() const { return fieldKind_ == fkCalculated; }
  void SetCalculated(bool v) { fieldKind_ = v ? fkCalculated : fkData; }
  bool Lookup() const { return fieldKind_ == fkLookup; }
  void SetLookup(bool v) { fieldKind_ = v ? fkLookup : fkData; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool IsIndexField() const { return isIndexField_; }
  void SetIsIndexField(bool v) { isIndexField_ = v; }
  virtual bool IsBlob() const { return false; }
  UnicodeString DisplayLabel() const { return displayLabel_.IsEmpty() ? fieldName_ : displayLabel_; }
  void SetDisplayLabel(const UnicodeString& l) { displayLabel_ = l; }
  UnicodeString DisplayName() const { return DisplayLabel(); }
  int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : DefaultWidth(); }
  void SetDisplayWidth(int w) { displayWidth_ = w; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  UnicodeString EditMask() const { return editMask_; }
  void SetEditMask(const UnicodeString& m) { editMask_ = m; }
  UnicodeString DefaultExpression() const { return defaultExpression_; }
  void SetDefaultExpression(const UnicodeString& e) { defaultExpression_ = e; }
  // Not ReadOnly, on a modifiable dataset, and holding a stored value (calculated, lookup
  // and aggregate fields are derived).
  bool CanModify() const;

  // Lookup fields: KeyFields of this dataset matched against LookupKeyFields of
  // LookupDataSet give LookupResultField. With LookupCache the lookup dataset is read once
  // into a list (RefreshLookupList reads it again).
  UnicodeString KeyFields() const { return keyFields_; }
  void SetKeyFields(const UnicodeString& v) { keyFields_ = v; }
  TDataSet* LookupDataSet() const { return lookupDataSet_; }
  void SetLookupDataSet(TDataSet* ds) { lookupDataSet_ = ds; }
  UnicodeString LookupKeyFields() const { return lookupKeyFields_; }
  void SetLookupKeyFields(const UnicodeString& v) { lookupKeyFields_ = v; }
  UnicodeString LookupResultField() const { return lookupResultField_; }
  void SetLookupResultField(const UnicodeString& v) { lookupResultField_ = v; }
  bool LookupCache() const { return lookupCache_; }
  void SetLookupCache(bool v);
  void RefreshLookupList();

  bool IsNull() const;
  void Clear() { SetAsVariant(Variant::Null()); }
  // The current record's value (Null when it has none).
  Variant Value() const { return AsVariant(); }
  void SetValue(const Variant& v) { SetAsVariant(v); }
  virtual Variant AsVariant() const;
  // The value read in place where the dataset keeps it as it is (see
  // TDataSet::StoredFieldValue), else AsVariant's copy in scratch; empty and Null both count
  // as no value.
  const Variant& ValueRef(Variant& scratch) const;
  // Null clears; so does an empty (unassigned) value unless the class takes it
  // (TakesEmptyValue); other values go through SetVarValue.
  void SetAsVariant(const Variant& v);
  // The value before the edit (the stored record) and the edited one.
  Variant OldValue() const;
  Variant NewValue() const;
  void SetNewValue(const Variant& v);
  virtual UnicodeString AsString() const;
  virtual void SetAsString(const UnicodeString& s);
  // Booleans as they are, numbers other than 0 true, Null false; texts "True"/"False"
  // (ignoring case); other kinds raise "Cannot access field 'X' as type Boolean".
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool v) { SetAsVariant(Variant(v)); }
  // Numbers convert (floats rounded), texts by StrToInt (EConvertError); Null gives 0.
  // Other kinds raise EDatabaseError "Cannot access field 'X' as type Integer".
  virtual int AsInteger() const;
  virtual void SetAsInteger(int v) { SetAsVariant(Variant(v)); }
  virtual int64_t AsLargeInt() const;
  virtual void SetAsLargeInt(int64_t v) { SetAsVariant(Variant(static_cast<long long>(v))); }
  virtual double AsFloat() const;
  virtual void SetAsFloat(double v) { SetAsVariant(Variant(v)); }
  virtual System::Currency AsCurrency() const;
  virtual void SetAsCurrency(System::Currency v) { SetAsVariant(Variant(v)); }
  virtual TBcd AsBCD() const;
  virtual void SetAsBCD(const TBcd& v) { SetAsVariant(Variant(v)); }
  virtual System::TDateTime AsDateTime() const;
  virtual void SetAsDateTime(System::TDateTime v) { SetAsVariant(Variant(v)); }
  virtual System::TBytes AsBytes() const;
  virtual void SetAsBytes(const System::TBytes& v) { SetAsVariant(Variant(v)); }

  // The text shown (DisplayText) and the text to edit (Text): OnGetText when set.
  UnicodeString DisplayText() const { return TextOf(true); }
  UnicodeString Text() const { return TextOf(false); }
  UnicodeString EditText() const { return Text(); }
  // OnSetText when set, else SetText's conversion (SetAsString).
  void SetText(const UnicodeString& s);
  void SetEditText(const UnicodeString& s) { SetText(s); }
  TNotifyEvent OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent e) { onChange_ = e; }
  TFieldNotifyEvent OnValidate() const { return onValidate_; }
  void SetOnValidate(TFieldNotifyEvent e) { onValidate_ = e; }
  TFieldGetTextEvent OnGetText() const { return onGetText_; }
  void SetOnGetText(TFieldGetTextEvent e) { onGetText_ = e; }
  TFieldSetTextEvent OnSetText() const { return onSetText_; }
  void SetOnSetText(TFieldSetTextEvent e) { onSetText_ = e; }

  // Asks the dataset's data links to focus the control of this field.
  void FocusControl();
  // Copies the value of another field (Null clears).
  void Assign(TPersistent* source) override;

 protected:
  [[noreturn]] void AccessError(const char16_t* typeName) const;
  [[noreturn]] void ConvertError(const UnicodeString& text) const;
  // Stores a non-null value in the class's own kind (range and text checks).
  virtual void SetVarValue(const Variant& v);
  // Whether SetAsVariant hands an empty value to SetVarValue instead of clearing.
  virtual bool TakesEmptyValue() const { return false; }
  // The text of the value; displayText selects DisplayFormat over EditFormat.
  virtual UnicodeString GetText(bool displayText) const;
  virtual int DefaultWidth() const { return size_ > 0 ? size_ : 10; }
  // Writes a value through the dataset (checks the state and ReadOnly).
  void WriteValue(const Variant& v);

 private:
  friend class TDataSet;
  UnicodeString TextOf(bool displayText) const;
  void CalcLookupValue();

  UnicodeString fieldName_, displayLabel_, editMask_, defaultExpression_;
  UnicodeString keyFields_, lookupKeyFields_, lookupResultField_;
  TFieldType dataType_ = ftUnknown;
  TFieldKind fieldKind_ = fkData;
  TAlignment alignment_ = taLeftJustify;
  int size_ = 0, fieldNo_ = 0, displayWidth_ = 0;
  int calcSlot_ = -1;  // calculated and lookup fields: the slot in the record's calculated area
  int offset_ = 0;     // calculated and lookup fields: the byte offset of that slot
  bool readOnly_ = false, required_ = false, visible_ = true, isIndexField_ = false;
  bool lookupCache_ = false;
  TDataSet* dataSet_ = nullptr;
  TDataSet* lookupDataSet_ = nullptr;
  std::unique_ptr<std::vector<std::pair<Variant, Variant>>> lookupList_;
  TNotifyEvent onChange_;
  TFieldNotifyEvent onValidate_;
  TFieldGetTextEvent onGetText_;
  TFieldSetTextEvent onSetText_;
};

// ---------------------------------------------------------------------------
// Texts.
class PLATFORM_API TStringField : public TField {
  PLATFORM_COMPONENT_CLASS(TStringField, TField, "TStringField")
 public:
  explicit TStringField(TComponent* owner);
  // Fixed-length: values are padded with spaces to Size.
  bool FixedChar() const { return fixedChar_; }
  void SetFixedChar(bool v) { fixedChar_ = v; }
  int DataSize() const override { return Size() + 1; }
  UnicodeString AsString() const override;

 protected:
  void SetVarValue(const Variant& v) override;
  bool fixedChar_ = false;
};

class PLATFORM_API TWideStringField : public TStringField {
  PLATFORM_COMPONENT_CLASS(TWideStringField, TStringField, "TWideStringField")
 public:
  explicit TWideStringField(TComponent* owner);
  int DataSize() const override;
};

class PLATFORM_API TGuidField : public TStringField {
  PLATFORM_COMPONENT_CLASS(TGuidField, TStringField, "TGuidField")
 public:
  explicit TGuidField(TComponent* owner);

 protected:
  // "{8-4-4-4-12}" hex digits, else EDatabaseError.
  void SetVarValue(const Variant& v) override;
};

// ---------------------------------------------------------------------------
// Numbers: DisplayFormat/EditFormat are FormatFloat pictures ("" for the plain text).
class PLATFORM_API TNumericField : public TField {
  PLATFORM_COMPONENT_CLASS(TNumericField, TField, "TNumericField")
 public:
  explicit TNumericField(TComponent* owner);
  UnicodeString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const UnicodeString& f) { displayFormat_ = f; }
  UnicodeString EditFormat() const { return editFormat_; }
  void SetEditFormat(const UnicodeString& f) { editFormat_ = f; }

 protected:
  UnicodeString displayFormat_, editFormat_;
};

// Integer kinds: values outside MinValue..MaxValue raise "<v> is not a valid value for
// field 'X'. The allowed range is <min> to <max>".
class PLATFORM_API TIntegerField : public TNumericField {
  PLATFORM_COMPONENT_CLASS(TIntegerField, TNumericField, "TIntegerField")
 public:
  explicit TIntegerField(TComponent* owner);
  int64_t MinValue() const { return minValue_; }
  int64_t MaxValue() const { return maxValue_; }
  void SetMinValue(int64_t v) { minValue_ = v; }
  void SetMaxValue(int64_t v) { maxValue_ = v; }
  int DataSize() const override { return 4; }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
  TIntegerField(TComponent* owner, int64_t lo, int64_t hi, TFieldType type);
  int64_t minValue_, maxValue_;
  int64_t lo_, hi_;  // the kind's own range
};

#define PLATFORM_DATA_INT_FIELD(Name, Base, Size)                 \
  class PLATFORM_API Name : public Base {                         \
    PLATFORM_COMPONENT_CLASS(Name, Base, #Name)                   \
   public:                                                        \
    explicit Name(TComponent* owner);                             \
    int DataSize() const override { return Size; }                \
  }
PLATFORM_DATA_INT_FIELD(TSmallintField, TIntegerField, 2);
PLATFORM_DATA_INT_FIELD(TShortintField, TIntegerField, 1);
PLATFORM_DATA_INT_FIELD(TByteField, TIntegerField, 1);
PLATFORM_DATA_INT_FIELD(TWordField, TIntegerField, 2);
PLATFORM_DATA_INT_FIELD(TLongWordField, TIntegerField, 4);
PLATFORM_DATA_INT_FIELD(TAutoIncField, TIntegerField, 4);
#undef PLATFORM_DATA_INT_FIELD

class PLATFORM_API TLargeintField : public TIntegerField {
  PLATFORM_COMPONENT_CLASS(TLargeintField, TIntegerField, "TLargeintField")
 public:
  explicit TLargeintField(TComponent* owner);
  int DataSize() const override { return 8; }
};

class PLATFORM_API TFloatField : public TNumericField {
  PLATFORM_COMPONENT_CLASS(TFloatField, TNumericField, "TFloatField")
 public:
  explicit TFloatField(TComponent* owner);
  // Significant digits of the plain text (15).
  int Precision() const { return precision_; }
  void SetPrecision(int p) { precision_ = p; }
  bool Currency() const { return currency_; }
  void SetCurrency(bool v) { currency_ = v; }
  int DataSize() const override { return 8; }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
  int precision_ = 15;
  bool currency_ = false;
};

class PLATFORM_API TSingleField : public TFloatField {
  PLATFORM_COMPONENT_CLASS(TSingleField, TFloatField, "TSingleField")
 public:
  explicit TSingleField(TComponent* owner);
  int DataSize() const override { return 4; }

 protected:
  void SetVarValue(const Variant& v) override;
};

class PLATFORM_API TExtendedField : public TFloatField {
  PLATFORM_COMPONENT_CLASS(TExtendedField, TFloatField, "TExtendedField")
 public:
  explicit TExtendedField(TComponent* owner);
  int DataSize() const override { return 10; }
};

// Exact amounts with four decimals (Currency values).
class PLATFORM_API TCurrencyField : public TNumericField {
  PLATFORM_COMPONENT_CLASS(TCurrencyField, TNumericField, "TCurrencyField")
 public:
  explicit TCurrencyField(TComponent* owner);
  int DataSize() const override { return 8; }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;
  System::Currency AsCurrency() const override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
};

// Size is the scale (decimals, at most 4), Precision the digits; values with more decimals
// than the scale raise EDatabaseError.
class PLATFORM_API TBCDField : public TCurrencyField {
  PLATFORM_COMPONENT_CLASS(TBCDField, TCurrencyField, "TBCDField")
 public:
  explicit TBCDField(TComponent* owner);
  int Precision() const { return precision_; }
  void SetPrecision(int p) { precision_ = p; }
  int DataSize() const override { return 34; }

 protected:
  void SetVarValue(const Variant& v) override;
  int precision_ = 0;
};

// Decimal values of any scale (Size) and precision, kept exactly.
class PLATFORM_API TFMTBCDField : public TNumericField {
  PLATFORM_COMPONENT_CLASS(TFMTBCDField, TNumericField, "TFMTBCDField")
 public:
  explicit TFMTBCDField(TComponent* owner);
  int Precision() const { return precision_; }
  void SetPrecision(int p) { precision_ = p; }
  int DataSize() const override { return 34; }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;
  TBcd AsBCD() const override;
  System::Currency AsCurrency() const override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
  int precision_ = 0;
};

// ---------------------------------------------------------------------------
class PLATFORM_API TBooleanField : public TField {
  PLATFORM_COMPONENT_CLASS(TBooleanField, TField, "TBooleanField")
 public:
  explicit TBooleanField(TComponent* owner);
  // "True;False": the texts of true and false; Null reads as "".
  UnicodeString DisplayValues() const { return displayValues_; }
  void SetDisplayValues(const UnicodeString& v) { displayValues_ = v; }
  int DataSize() const override { return 2; }
  UnicodeString AsString() const override;
  // The true or false text of DisplayValues (ignoring case); "" clears.
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;

 private:
  UnicodeString displayValues_ = u"True;False";
};

// Dates and times: DisplayFormat is a FormatDateTime picture ("" for the short date, the
// long time or both).
class PLATFORM_API TDateTimeField : public TField {
  PLATFORM_COMPONENT_CLASS(TDateTimeField, TField, "TDateTimeField")
 public:
  explicit TDateTimeField(TComponent* owner);
  UnicodeString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const UnicodeString& f) { displayFormat_ = f; }
  int DataSize() const override { return 8; }
  UnicodeString AsString() const override { return GetText(false); }
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
  TDateTimeField(TComponent* owner, TFieldType type);
  UnicodeString displayFormat_;
};

#define PLATFORM_DATA_DATE_FIELD(Name, Size)         \
  class PLATFORM_API Name : public TDateTimeField {  \
    PLATFORM_COMPONENT_CLASS(Name, TDateTimeField, #Name) \
   public:                                           \
    explicit Name(TComponent* owner);                \
    int DataSize() const override { return Size; }   \
  }
PLATFORM_DATA_DATE_FIELD(TDateField, 4);
PLATFORM_DATA_DATE_FIELD(TTimeField, 4);
PLATFORM_DATA_DATE_FIELD(TSQLTimeStampField, 16);
#undef PLATFORM_DATA_DATE_FIELD

// ---------------------------------------------------------------------------
// Binary values (byte arrays); their text is the bytes as Latin-1 characters.
class PLATFORM_API TBytesField : public TField {
  PLATFORM_COMPONENT_CLASS(TBytesField, TField, "TBytesField")
 public:
  explicit TBytesField(TComponent* owner);
  int DataSize() const override { return Size(); }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;
  TBytesField(TComponent* owner, TFieldType type);
};

class PLATFORM_API TVarBytesField : public TBytesField {
  PLATFORM_COMPONENT_CLASS(TVarBytesField, TBytesField, "TVarBytesField")
 public:
  explicit TVarBytesField(TComponent* owner);
  int DataSize() const override { return Size() + 2; }
};

// Blobs: binary (TBlobField, TGraphicField) or text (TMemoField, TWideMemoField). The
// display text is "(Memo)" for an empty one, "(MEMO)" with a value (the type's name).
class PLATFORM_API TBlobField : public TField {
  PLATFORM_COMPONENT_CLASS(TBlobField, TField, "TBlobField")
 public:
  explicit TBlobField(TComponent* owner);
  bool IsBlob() const override { return true; }
  int DataSize() const override { return 0; }
  UnicodeString AsString() const override;
  void SetAsString(const UnicodeString& s) override;

 protected:
  void SetVarValue(const Variant& v) override;
  UnicodeString GetText(bool displayText) const override;
  TBlobField(TComponent* owner, TFieldType type);
};

#define PLATFORM_DATA_BLOB_FIELD(Name, Base)            \
  class PLATFORM_API Name : public Base {               \
    PLATFORM_COMPONENT_CLASS(Name, Base, #Name)         \
   public:                                              \
    explicit Name(TComponent* owner);                   \
  }
PLATFORM_DATA_BLOB_FIELD(TMemoField, TBlobField);
PLATFORM_DATA_BLOB_FIELD(TWideMemoField, TMemoField);
PLATFORM_DATA_BLOB_FIELD(TGraphicField, TBlobField);
#undef PLATFORM_DATA_BLOB_FIELD

// Any variant value as it is.
class PLATFORM_API TVariantField : public TField {
  PLATFORM_COMPONENT_CLASS(TVariantField, TField, "TVariantField")
 public:
  explicit TVariantField(TComponent* owner);
  int DataSize() const override { return 16; }

 protected:
  void SetVarValue(const Variant& v) override;
};

// Interface values: only Null is stored here (no interface variants); the text is "".
class PLATFORM_API TInterfaceField : public TField {
  PLATFORM_COMPONENT_CLASS(TInterfaceField, TField, "TInterfaceField")
 public:
  explicit TInterfaceField(TComponent* owner);
  UnicodeString AsString() const override { AccessError(u"String"); }

 protected:
  TInterfaceField(TComponent* owner, TFieldType type);
  void SetVarValue(const Variant& v) override;
};

class PLATFORM_API TIDispatchField : public TInterfaceField {
  PLATFORM_COMPONENT_CLASS(TIDispatchField, TInterfaceField, "TIDispatchField")
 public:
  explicit TIDispatchField(TComponent* owner);
};

// Structured fields: an ADT or array of child fields, a reference, a nested dataset.
class PLATFORM_API TObjectField : public TField {
  PLATFORM_COMPONENT_CLASS(TObjectField, TField, "TObjectField")
 public:
  explicit TObjectField(TComponent* owner);
  std::vector<TField*>& Fields() { return children_; }
  UnicodeString AsString() const override;

 protected:
  TObjectField(TComponent* owner, TFieldType type);
  void SetVarValue(const Variant& v) override;

 private:
  std::vector<TField*> children_;
};

#define PLATFORM_DATA_OBJECT_FIELD(Name)                  \
  class PLATFORM_API Name : public TObjectField {         \
    PLATFORM_COMPONENT_CLASS(Name, TObjectField, #Name)   \
   public:                                                \
    explicit Name(TComponent* owner);                     \
  }
PLATFORM_DATA_OBJECT_FIELD(TADTField);
PLATFORM_DATA_OBJECT_FIELD(TArrayField);
PLATFORM_DATA_OBJECT_FIELD(TReferenceField);
PLATFORM_DATA_OBJECT_FIELD(TDataSetField);
#undef PLATFORM_DATA_OBJECT_FIELD

// An aggregate over the dataset's records (fkAggregate); its Expression is kept for the
// dataset that evaluates it.
class PLATFORM_API TAggregateField : public TField {
  PLATFORM_COMPONENT_CLASS(TAggregateField, TField, "TAggregateField")
 public:
  explicit TAggregateField(TComponent* owner);
  UnicodeString Expression() const { return expression_; }
  void SetExpression(const UnicodeString& e) { expression_ = e; }
  // A FormatFloat picture for the aggregate's value.
  UnicodeString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const UnicodeString& f) { displayFormat_ = f; }

 private:
  UnicodeString expression_, displayFormat_;
};

// The field class of a type (TField for types without one of their own).
PLATFORM_API System::TMetaClass* FieldClassOf(TFieldType type);
// A new field of the class for the type.
PLATFORM_API TField* CreateFieldOfType(TFieldType type, TComponent* owner);
// Registers every field class (RegisterClass/FindClass).
PLATFORM_API void RegisterFieldClasses();

// ---------------------------------------------------------------------------
enum TFieldAttribute { faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed };
using TFieldAttributes = System::Set<TFieldAttribute, faHiddenCol, faFixed>;

struct PLATFORM_API TFieldDef {
  UnicodeString Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  int Precision = 0;
  TFieldAttributes Attributes;
  bool InternalCalcField = false;
  // 1-based position in its list (set by the list).
  int FieldNo = 0;

  UnicodeString DisplayName() const { return Name; }
  // A field of the def's class, named and sized as the def, on the owner's dataset (the
  // owner when it is one; parent given: a child of that object field).
  TField* CreateField(TComponent* owner, TField* parent = nullptr, const UnicodeString& fieldName = UnicodeString(),
                      bool withChildren = true) const;
  void Assign(const TFieldDef& other);
};

class PLATFORM_API TFieldDefs {
 public:
  explicit TFieldDefs(TDataSet* dataSet = nullptr) : dataSet_(dataSet) {}
  void Add(const UnicodeString& name, TFieldType type, int size = 0, bool required = false);
  TFieldDef& AddFieldDef();
  int Count() const { return int(defs_.size()); }
  const TFieldDef& Items(int i) const { return defs_.at(size_t(i)); }
  TFieldDef& Items(int i) { return defs_.at(size_t(i)); }
  const TFieldDef& operator[](int i) const { return Items(i); }
  // -1 / null when no def has the name (ignoring case).
  int IndexOf(const UnicodeString& name) const;
  const TFieldDef* Find(const UnicodeString& name) const;
  void Clear();
  void Assign(const TFieldDefs& other);
  // Update: the dataset fills the defs (InitFieldDefs) unless Updated is set.
  bool Updated() const { return updated_; }
  void SetUpdated(bool v) { updated_ = v; }
  void Update();

 private:
  TDataSet* dataSet_;
  std::vector<TFieldDef> defs_;
  bool updated_ = false;
};

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = System::Set<TIndexOption, ixPrimary, ixNonMaintained>;

struct PLATFORM_API TIndexDef {
  UnicodeString Name;
  UnicodeString Fields;  // ";"-separated
  UnicodeString DescFields;
  UnicodeString CaseInsFields;
  TIndexOptions Options;
  void Assign(const TIndexDef& other) { *this = other; }
};

class PLATFORM_API TIndexDefs {
 public:
  explicit TIndexDefs(TDataSet* dataSet = nullptr) : dataSet_(dataSet) {}
  TIndexDef& Add(const UnicodeString& name, const UnicodeString& fields, TIndexOptions options = {});
  TIndexDef& AddIndexDef();
  int Count() const { return int(defs_.size()); }
  const TIndexDef& Items(int i) const { return defs_.at(size_t(i)); }
  TIndexDef& Items(int i) { return defs_.at(size_t(i)); }
  int IndexOf(const UnicodeString& name) const;
  // The index of that name; raises EDatabaseError "Index 'X' not found".
  const TIndexDef& Find(const UnicodeString& name) const;
  // The first index whose fields begin with the given ones (ignoring case); null for none.
  const TIndexDef* GetIndexForFields(const UnicodeString& fields, bool caseInsensitive) const;
  void Clear() { defs_.clear(); }
  void Assign(const TIndexDefs& other) { defs_ = other.defs_; }
  // Update: the dataset lists its indexes (UpdateIndexDefs) unless Updated is set.
  bool Updated() const { return updated_; }
  void SetUpdated(bool v) { updated_ = v; }
  void Update();

 private:
  TDataSet* dataSet_;
  std::vector<TIndexDef> defs_;
  bool updated_ = false;
};

// The names of a ";"-separated list (spaces around names dropped, empty names skipped).
PLATFORM_API std::vector<UnicodeString> SplitFieldNames(const UnicodeString& names);

}  // namespace Data::Db
