// The library's own field classes (64-bit integers that take any integer-like value, key
// fields, currency fields that read money texts, blob fields that take pictures), graphics
// in blob fields, and the functions that make persistent fields at run time.
#pragma once

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_imaging.h"

// A large-integer field that takes every value BTL::ToInt64 converts (whole-number texts,
// numbers by the variant cast, an empty value as 0), floats and longwords in 64 bits; other
// values raise the field's access error for type "Variant" and leave the value as it was.
class TLargeintFieldEx : public Data::Db::TLargeintField {
  PLATFORM_COMPONENT_CLASS(TLargeintFieldEx, Data::Db::TLargeintField, "TLargeintFieldEx")
 public:
  explicit TLargeintFieldEx(System::Classes::TComponent* owner);
  ~TLargeintFieldEx() override;

 protected:
  void SetVarValue(const System::Variant& value) override;
  bool TakesEmptyValue() const override { return true; }
};

// The key (ID) column of a record: its class alone marks it.
class TKeyField : public TLargeintFieldEx {
  PLATFORM_COMPONENT_CLASS(TKeyField, TLargeintFieldEx, "TKeyField")
 public:
  explicit TKeyField(System::Classes::TComponent* owner);
  ~TKeyField() override;
};

// A currency field that reads money texts: "1.234,50 EUR" is 1234.50 when "," is the
// decimal separator (the other separator counts as thousands separator when both occur,
// the first number in the text is taken).
class TCurrencyFieldEx : public Data::Db::TCurrencyField {
  PLATFORM_COMPONENT_CLASS(TCurrencyFieldEx, Data::Db::TCurrencyField, "TCurrencyFieldEx")
 public:
  explicit TCurrencyFieldEx(System::Classes::TComponent* owner);
  ~TCurrencyFieldEx() override;
  void SetAsString(const System::UnicodeString& text) override;
};

namespace DB {

using Data::Db::TBlobField;
using Data::Db::TDataSet;
using Data::Db::TField;
using Data::Db::TFieldType;
using Vcl::Graphics::TGraphic;
using Vcl::Graphics::TPicture;

// A blob field that a picture or a graphic can be assigned to, and that assigns itself to
// a picture.
class TBlobFieldEx : public TBlobField {
  PLATFORM_COMPONENT_CLASS(TBlobFieldEx, TBlobField, "TBlobFieldEx")
 public:
  explicit TBlobFieldEx(System::Classes::TComponent* owner);
  ~TBlobFieldEx() override;
  void Assign(System::Classes::TPersistent* source) override;

 protected:
  void AssignTo(System::Classes::TPersistent* dest) override;
};

// The field's graphic (the caller owns it); null for a null field or content of no known
// kind.
TGraphic* LoadGraphic(TBlobField* field);
// The field's graphic into the picture (a copy); none empties the picture.
void AssignFieldToPicture(TBlobField* field, TPicture* picture);
// The graphic saved into the field; null clears the field.
void SaveGraphic(TBlobField* field, TGraphic* graphic);

// A new field of the class for the type, owned by owner and not attached to a dataset;
// size is taken for text types only. Null for a type without a class.
TField* CreateField(TDataSet* owner, TFieldType type, int size);
// As CreateField, with a TKeyField for ftLargeint.
TField* CreateKeyField(TDataSet* owner, TFieldType type, int size);
System::TMetaClass* GetFieldClassId(TFieldType type);
System::TMetaClass* GetKeyFieldClassId(TFieldType type);

// The dataset's field of that name when it has one (unchanged); else a new field of the
// class for the type, named "<dataset name>_<name as identifier>", attached to ds. A type
// without a field class raises EDatabaseError naming the type.
TField* CreateField(TDataSet* ds, const System::UnicodeString& name, TFieldType type, int size, bool required,
                    bool visible, bool readOnly);
// As the named CreateField, then the field (also an existing one) is made calculated.
TField* CreateCalculatedField(TDataSet* ds, const System::UnicodeString& name, TFieldType type, int size,
                              bool required, bool visible, bool readOnly);
// A copy of source (name, type, size, flags, kind, position, display and edit attributes)
// on ds.
TField* CreateField(TDataSet* ds, TField* source);

// Makes ds's field fieldName a lookup field; nothing when ds has no such field.
void InitLookup(TDataSet* ds, const System::UnicodeString& fieldName, const System::UnicodeString& keyFields,
                TDataSet* lookupDataSet, const System::UnicodeString& lookupResultField,
                const System::UnicodeString& lookupKeyFields);

// Frees ds's fields and makes the persistent fields of its field definitions.
void CreateFields(TDataSet* ds);
// Frees dest's fields and makes a copy of each of source's fields, in field order.
void CreateFields(TDataSet* dest, TDataSet* source);
// Frees the fields of a comma-separated list of names; names without a field are skipped.
void DeleteFields(TDataSet* ds, const System::UnicodeString& names);

// Visible, DisplayLabel, DisplayWidth, ReadOnly, Required, Alignment and EditMask; between
// fields of the same class also the formats (or a Boolean field's display values).
void SetDisplayAndEditAttribs(TField* dest, TField* source);

}  // namespace DB
