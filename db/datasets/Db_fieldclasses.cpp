#include "db/datasets/Db_fieldclasses.h"

#include <memory>

#include "base/Btl_str_stringutilitiesfind.h"
#include "base/Btl_str_utilitiesw.h"
#include "base/Btl_str_variantutilities.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_formatsettings.h"
#include "platform/rtl/Rtl_strutils.h"
#include "ui/draw/Btl_graphicutils.h"

using namespace Data::Db;
using System::UnicodeString;
using System::Variant;
using System::Classes::TComponent;
using System::Classes::TPersistent;

// ---------------------------------------------------------------------------
TLargeintFieldEx::TLargeintFieldEx(TComponent* owner) : TLargeintField(owner) {}
TLargeintFieldEx::~TLargeintFieldEx() = default;

void TLargeintFieldEx::SetVarValue(const Variant& value) {
  int64_t v = 0;
  bool converted = false;
  try {
    switch (value.VType()) {
      // BTL::ToInt64 takes these through 32 bits; the field holds 64.
      case System::varSingle:
      case System::varDouble:
      case System::varCurrency:
      case System::varLongWord:
        v = value.ToIntegerOf(System::varInt64);
        converted = true;
        break;
      default:
        converted = BTL::ToInt64(value, v);
    }
  } catch (const System::Sysutils::Exception&) {
    converted = false;  // out of range
  }
  if (!converted) AccessError(u"Variant");
  TLargeintField::SetVarValue(Variant(static_cast<long long>(v)));
}

TKeyField::TKeyField(TComponent* owner) : TLargeintFieldEx(owner) {}
TKeyField::~TKeyField() = default;

TCurrencyFieldEx::TCurrencyFieldEx(TComponent* owner) : TCurrencyField(owner) {}
TCurrencyFieldEx::~TCurrencyFieldEx() = default;

void TCurrencyFieldEx::SetAsString(const UnicodeString& text) {
  UnicodeString s = text;
  if (!BTL::IsDouble(s)) {
    s = s.TrimLeft();
    if (s.Pos(u".") > 0 && s.Pos(u",") > 0) {
      const bool pointDecimal = System::Sysutils::FormatSettings.DecimalSeparator == u'.';
      s = System::Sysutils::StringReplace(s, pointDecimal ? u"," : u".", u"", System::Sysutils::rfReplaceAll);
    }
    s = BTL::Cut1stFloat(s);
  }
  TCurrencyField::SetAsString(s);
}

namespace DB {

// ---------------------------------------------------------------------------
TBlobFieldEx::TBlobFieldEx(TComponent* owner) : TBlobField(owner) {}
TBlobFieldEx::~TBlobFieldEx() = default;

void TBlobFieldEx::Assign(TPersistent* source) {
  if (auto* picture = dynamic_cast<TPicture*>(source)) {
    SaveGraphic(this, picture->Graphic());
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SaveGraphic(this, graphic);
    return;
  }
  TBlobField::Assign(source);
}

void TBlobFieldEx::AssignTo(TPersistent* dest) {
  if (auto* picture = dynamic_cast<TPicture*>(dest)) {
    AssignFieldToPicture(this, picture);
    return;
  }
  TBlobField::AssignTo(dest);
}

// ---------------------------------------------------------------------------
TGraphic* LoadGraphic(TBlobField* field) {
  if (field->IsNull()) return nullptr;
  std::unique_ptr<System::Classes::TStream> stream(field->DataSet()->CreateBlobStream(field, bmRead));
  return BTL::LoadGraphic(stream.get());
}

void AssignFieldToPicture(TBlobField* field, TPicture* picture) {
  std::unique_ptr<TGraphic> graphic(LoadGraphic(field));
  picture->SetGraphic(graphic.get());
}

void SaveGraphic(TBlobField* field, TGraphic* graphic) {
  if (!graphic) {
    field->Clear();
    return;
  }
  std::unique_ptr<System::Classes::TStream> stream(field->DataSet()->CreateBlobStream(field, bmWrite));
  graphic->SaveToStream(stream.get());
}

// ---------------------------------------------------------------------------
System::TMetaClass* GetFieldClassId(TFieldType type) {
  switch (type) {
    case ftString:
    case ftFixedChar: return TStringField::StaticClass();
    case ftWideString: return TWideStringField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftCurrency: return TCurrencyFieldEx::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftBytes: return TBytesField::StaticClass();
    case ftVarBytes: return TVarBytesField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftBlob:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob: return TBlobField::StaticClass();
    case ftMemo:
    case ftOraClob: return TMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    case ftLargeint: return TLargeintFieldEx::StaticClass();
    case ftADT: return TADTField::StaticClass();
    case ftArray: return TArrayField::StaticClass();
    case ftReference: return TReferenceField::StaticClass();
    case ftDataSet: return TDataSetField::StaticClass();
    case ftVariant: return TVariantField::StaticClass();
    case ftInterface: return TInterfaceField::StaticClass();
    case ftIDispatch: return TIDispatchField::StaticClass();
    case ftGuid: return TGuidField::StaticClass();
    case ftWideMemo: return TWideMemoField::StaticClass();
    case ftLongWord: return TLongWordField::StaticClass();
    case ftShortint: return TShortintField::StaticClass();
    case ftByte: return TByteField::StaticClass();
    case Data::Db::ftExtended: return TExtendedField::StaticClass();
    case Data::Db::ftSingle: return TSingleField::StaticClass();
    default: return nullptr;
  }
}

System::TMetaClass* GetKeyFieldClassId(TFieldType type) {
  return type == ftLargeint ? TKeyField::StaticClass() : GetFieldClassId(type);
}

namespace {

bool IsTextType(TFieldType type) { return type == ftString || type == ftFixedChar || type == ftWideString; }

TField* NewField(System::TMetaClass* cls, TDataSet* owner, TFieldType type, int size) {
  if (!cls) return nullptr;
  auto* field = static_cast<TField*>(cls->Create(owner));
  // A class serves several types: the field tells which one it holds.
  field->SetDataType(type);
  if (IsTextType(type)) field->SetSize(size);
  if (type == ftFixedChar) static_cast<TStringField*>(field)->SetFixedChar(true);
  return field;
}

}  // namespace

TField* CreateField(TDataSet* owner, TFieldType type, int size) {
  return NewField(GetFieldClassId(type), owner, type, size);
}

TField* CreateKeyField(TDataSet* owner, TFieldType type, int size) {
  return NewField(GetKeyFieldClassId(type), owner, type, size);
}

TField* CreateField(TDataSet* ds, const UnicodeString& name, TFieldType type, int size, bool required, bool visible,
                    bool readOnly) {
  if (TField* existing = ds->FindField(name)) return existing;
  if (!GetFieldClassId(type))
    throw EDatabaseError(u"Field '" + name + u"': no field class for the type " + FieldTypeName(type));
  std::unique_ptr<TField> field(CreateField(ds, type, size));
  field->SetName(ds->Name() + u"_" + BTL::TransformToValidIdent(name, u'_'));
  field->SetFieldName(name);
  field->SetRequired(required);
  field->SetVisible(visible);
  field->SetReadOnly(readOnly);
  field->SetDataSet(ds);
  return field.release();
}

TField* CreateCalculatedField(TDataSet* ds, const UnicodeString& name, TFieldType type, int size, bool required,
                              bool visible, bool readOnly) {
  TField* field = CreateField(ds, name, type, size, required, visible, readOnly);
  field->SetCalculated(true);
  return field;
}

TField* CreateField(TDataSet* ds, TField* source) {
  TField* field = CreateField(ds, source->FieldName(), source->DataType(), source->Size(), source->Required(),
                              source->Visible(), source->ReadOnly());
  field->SetCalculated(source->Calculated());
  field->SetIndex(source->Index());
  SetDisplayAndEditAttribs(field, source);
  return field;
}

void InitLookup(TDataSet* ds, const UnicodeString& fieldName, const UnicodeString& keyFields, TDataSet* lookupDataSet,
                const UnicodeString& lookupResultField, const UnicodeString& lookupKeyFields) {
  TField* field = ds->FindField(fieldName);
  if (!field) return;
  field->SetFieldKind(fkLookup);
  field->SetKeyFields(keyFields);
  field->SetLookupDataSet(lookupDataSet);
  field->SetLookupResultField(lookupResultField);
  field->SetLookupKeyFields(lookupKeyFields);
}

namespace {

void FreeFields(TDataSet* ds) {
  while (ds->FieldCount() > 0) delete ds->Fields(ds->FieldCount() - 1);
}

}  // namespace

void CreateFields(TDataSet* ds) {
  FreeFields(ds);
  const TFieldDefs& defs = ds->FieldDefs();
  for (int i = 0; i < defs.Count(); ++i) defs.Items(i).CreateField(ds, nullptr, defs.Items(i).Name, true);
}

void CreateFields(TDataSet* dest, TDataSet* source) {
  FreeFields(dest);
  for (int i = 0; i < source->FieldCount(); ++i) CreateField(dest, source->Fields(i));
  dest->FieldDefs().SetUpdated(false);
  dest->FieldDefs().Update();
}

void DeleteFields(TDataSet* ds, const UnicodeString& names) {
  System::Classes::TStringList list;
  list.SetCommaText(names);
  for (int i = 0; i < list.Count(); ++i)
    if (TField* field = ds->FindField(list.Strings(i))) delete field;
}

void SetDisplayAndEditAttribs(TField* dest, TField* source) {
  dest->SetVisible(source->Visible());
  dest->SetDisplayLabel(source->DisplayLabel());
  dest->SetDisplayWidth(source->DisplayWidth());
  dest->SetReadOnly(source->ReadOnly());
  dest->SetRequired(source->Required());
  dest->SetAlignment(source->Alignment());
  dest->SetEditMask(source->EditMask());
  if (dest->ClassType() != source->ClassType()) return;
  if (auto* d = dynamic_cast<TNumericField*>(dest)) {
    auto* s = static_cast<TNumericField*>(source);
    d->SetDisplayFormat(s->DisplayFormat());
    d->SetEditFormat(s->EditFormat());
  } else if (auto* d = dynamic_cast<TDateTimeField*>(dest)) {
    d->SetDisplayFormat(static_cast<TDateTimeField*>(source)->DisplayFormat());
  } else if (auto* d = dynamic_cast<TAggregateField*>(dest)) {
    d->SetDisplayFormat(static_cast<TAggregateField*>(source)->DisplayFormat());
  } else if (auto* d = dynamic_cast<TBooleanField*>(dest)) {
    d->SetDisplayValues(static_cast<TBooleanField*>(source)->DisplayValues());
  }
}

}  // namespace DB
