// Descriptions of dataset columns that outlive the dataset field they came from: name,
// caption, kind, type, position and blob flag, the rule that turns a column's shown text
// into its value text, and the SQL literal of a value text.
#pragma once

#include "base/Utl_autoobj.h"
#include "platform/data/Data_db.h"

namespace DB_OLD {

using Data::Db::TField;
using Data::Db::TFieldKind;
using Data::Db::TFieldType;
using System::UnicodeString;
using System::Classes::TAlignment;

class AField : public UTL::AAutoObj {
 public:
  // How a boolean column takes its literal.
  enum EBooleanLiteral {
    eblFlag = 0,    // an integer flag column: 1 and 0
    eblNative = 1,  // a BOOLEAN column of the database: TRUE and FALSE
  };

  // Copies the description of the field; a null field gives empty names and nothing else.
  explicit AField(TField* field);
  ~AField() override;

  // The text a record hands out as the column's value; the shown text unchanged here.
  virtual UnicodeString ConvertDisplayValue(const UnicodeString& text) const;

  bool IsBlob() const { return fIsBlob; }

  // A CFloatField for ftFloat, ftCurrency and ftBCD, a plain AField for every other type.
  static UTL::GAutoPtr<AField> NewField(TField* field);

  // The SQL literal of a non-null value held as the column's shown text: a quoted text with
  // its quotes doubled; numbers of floating-point and decimal columns written with "." (the
  // text read with the locale's separators); dates and times as ISO texts (the text read with
  // the current format settings); booleans unquoted by the column's kind. An empty text of a
  // number, date, time or boolean column holds no value and gives NULL. EConvertError when a
  // number, date or boolean cannot be read from the text.
  UnicodeString GetSQLLiteral(const UnicodeString& text) const;

  TField* getSourceField() const { return fField; }
  TAlignment getAlignment() const { return fAlignment; }
  int getDisplayWidth() const { return fDisplayWidth; }
  const UnicodeString& getDisplayName() const { return fDisplayName; }
  const UnicodeString& getFieldName() const { return fFieldName; }
  TFieldKind getFieldKind() const { return fFieldKind; }
  TFieldType getDataType() const { return fDataType; }
  int getIndex() const { return fIndex; }
  // The texts of true and false of a boolean column ("True;False"); empty for other types.
  const UnicodeString& getDisplayValues() const { return fDisplayValues; }
  EBooleanLiteral getBooleanLiteral() const { return fBooleanLiteral; }

 private:
  TField* fField = nullptr;  // not owned; may dangle once the dataset is rebuilt
  TAlignment fAlignment = System::Classes::taLeftJustify;
  int fDisplayWidth = 0;
  UnicodeString fDisplayName;
  UnicodeString fFieldName;
  TFieldKind fFieldKind = Data::Db::fkData;
  TFieldType fDataType = Data::Db::ftUnknown;
  int fIndex = -1;
  bool fIsBlob = false;
  UnicodeString fDisplayValues;
  EBooleanLiteral fBooleanLiteral = eblFlag;
};

// Floating-point and decimal columns: the value text carries the current decimal separator.
class CFloatField : public AField {
 public:
  explicit CFloatField(TField* field) : AField(field) {}
  // The first "." becomes the current decimal separator; without ".", the first ",".
  UnicodeString ConvertDisplayValue(const UnicodeString& text) const override;
};

using PField = UTL::GAutoPtr<AField>;

}  // namespace DB_OLD
