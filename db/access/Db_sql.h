// Texts of single SQL statements: a template filled value by value (CSQL), INSERT and UPDATE
// from column/value pairs (CSQL_Insert, CSQL_Update, which can also run themselves), the
// WHERE condition of a locate, and the comparison of two ORDER BY texts.
#pragma once

#include <memory>

#include "base/Btl_str_variantcontainers.h"
#include "platform/data/Data_db.h"
#include "platform/rtl/Rtl_string.h"
#include "platform/rtl/Rtl_strings.h"
#include "platform/rtl/Rtl_variant.h"

namespace DB {

using System::AnsiString;
using System::UnicodeString;
using System::Variant;
using System::WideChar;
using System::Classes::TStrings;

// Each value replaces the first placeholder after the previous value; values go in as they
// are (the template carries its quotes; callers double the quotes of outside text).
class CSQL {
 public:
  explicit CSQL(const UnicodeString& sql);
  CSQL(const char* placeholder, const UnicodeString& sql);
  CSQL(const WideChar* placeholder, const UnicodeString& sql);

  CSQL& operator<<(const Variant& value);
  CSQL& operator<<(const AnsiString& value);
  CSQL& operator<<(const UnicodeString& value);
  CSQL& operator<<(const char* value);
  CSQL& operator<<(const WideChar* value);
  CSQL& operator<<(int value);
  CSQL& operator<<(__int64 value);
  // Always with "." as decimal separator.
  CSQL& operator<<(double value);

  operator UnicodeString() const { return sql_; }
  operator AnsiString() const { return AnsiString(sql_); }

 private:
  void Fill(const UnicodeString& value);

  UnicodeString sql_;
  UnicodeString placeholder_;
  int searchFrom_ = 1;  // where the next placeholder is looked for
};

class ASQL_Action {
 public:
  virtual ~ASQL_Action();
  // The finished statement; empty when no column was added.
  virtual operator UnicodeString() const = 0;
  virtual void Add(const UnicodeString& name, const UnicodeString& value, bool add = true) = 0;
  // SQL NULL.
  virtual void AddNull(const UnicodeString& name, bool add = true);
  virtual void Add(TStrings* names, TStrings* values) = 0;

  // The value cut to maxLength when that is above 0.
  void AddStr(const UnicodeString& name, const UnicodeString& value, bool add, int maxLength);
  // Each value as the literal BTL::VarToSqlValue renders it; EConvertError (and nothing
  // added) when a value has none.
  void AddFieldValuePairs(const BTL::CNameValuePairs& pairs);
  // Runs the statement on the default connection; an empty statement runs nothing.
  void Execute() const;

 protected:
  // Adds the column with a value that is already an SQL literal.
  virtual void AddLiteral(const UnicodeString& name, const UnicodeString& literal) = 0;
};

class CSQL_Insert : public ASQL_Action {
 public:
  explicit CSQL_Insert(const UnicodeString& table);

  void Clear();
  // The value quoted (inner quotes doubled).
  void Add(const UnicodeString& name, const UnicodeString& value, bool add = true) override;
  // ":" + name.
  void AddParam(const UnicodeString& name, bool add = true);
  void AddNull(const UnicodeString& name, bool add = true) override;
  // Line by line; the list's index error (and nothing added) when values has fewer lines.
  void Add(TStrings* names, TStrings* values) override;
  void AddParams(TStrings* names);
  operator UnicodeString() const override;

 protected:
  void AddLiteral(const UnicodeString& name, const UnicodeString& literal) override;

 private:
  void AddValue(const UnicodeString& name, const UnicodeString& separator, const UnicodeString& value);

  UnicodeString table_;
  UnicodeString columns_;
  UnicodeString values_;
};

class CSQL_Update : public ASQL_Action {
 public:
  CSQL_Update(const UnicodeString& table, const UnicodeString& where);
  CSQL_Update(const UnicodeString& table, const UnicodeString& field, const UnicodeString& op,
              const UnicodeString& value);
  ~CSQL_Update() override;

  // field + op + the value quoted (no blanks added).
  void Where(const UnicodeString& field, const UnicodeString& op, const UnicodeString& value);
  void Clear();
  // The value quoted, also a text "NULL" (only AddNull gives SQL NULL).
  void Add(const UnicodeString& name, const UnicodeString& value, bool add = true) override;
  // Line by line; the list's index error (and nothing added) when values has fewer lines.
  void Add(TStrings* names, TStrings* values) override;
  operator UnicodeString() const override;

 protected:
  void AddLiteral(const UnicodeString& name, const UnicodeString& literal) override;

 private:
  UnicodeString table_;
  UnicodeString where_;
  std::unique_ptr<System::Classes::TStringList> names_;
  // The values as SQL literals, one per name.
  std::unique_ptr<System::Classes::TStringList> values_;
};

// The WHERE condition of a locate: one name and value, or names separated by ";" with a
// variant array of values (joined with " and "). Every value is compared as a quoted text.
UnicodeString GetSqlFilterExpression(const UnicodeString& fieldNames, const Variant& values,
                                     Data::Db::TLocateOptions options);
// Item by item (commas outside parentheses): the column upper-cased without blanks, a
// trailing ASC dropped, a trailing DESC kept as the direction.
bool IsSqlSortingEqual(const UnicodeString& a, const UnicodeString& b);

}  // namespace DB
