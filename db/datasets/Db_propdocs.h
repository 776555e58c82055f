// Property documents of the database layer: per table the labels, widths and flags of a
// dataset's fields (folder "Fields/" of the user data folder, section "FIELDS"), the captions
// of the labels in front of data-aware controls (section "LABELS") and the column list of a
// data grid (section "COLUMNS"). One key per object: its name = "[" + property text + "]".
#pragma once

#include "platform/data/Data_db.h"
#include "platform/vcl/Vcl_dbgrids.h"
#include "platform/vcl/Vcl_forms.h"
#include "platform/vcl/Vcl_menus.h"
#include "platform/vcl/Vcl_stdctrls.h"
#include "ui/prop/Prop_document.h"
#include "ui/prop/Prop_object.h"

class TCTL_SQL_Order;

namespace PROP {

using Data::Db::TDataSet;
using Data::Db::TDataSource;
using Data::Db::TField;
using Vcl::Dbgrids::TColumn;
using Vcl::Dbgrids::TDBGrid;
using Vcl::Stdctrls::TLabel;

// A field: label (may hold an "&"), display width (0: not set) and the flag properties.
class CField : public CObject {
 public:
  explicit CField(const UnicodeString& name);
  CField(const UnicodeString& name, const UnicodeString& text);
  explicit CField(TField* field);
  ~CField() override;

  void SetProperties(TObject* object, const CFilter* filter) override;
  void AddProperty(const UnicodeString& name, const UnicodeString& value) override;
  void AddProperties(TStrings* items) override;
  void ApplyProperties(TObject* target) const override;
  // "label",width[,flags...]
  UnicodeString GetPropString() const override;
  void GetProperties(CProperties& properties) const override;

  void SetFieldProperties(TField* field);
  UnicodeString GetLabel() const { return label; }
  // The label without its first "&".
  UnicodeString GetPlainLabel() const;
  bool IsVisible() const;

  using CObject::SetProperties;

  UnicodeString label;
  int displayWidth = 0;
};

// A grid column: field name, title caption, width and the flag properties.
class CColumn : public CField {
 public:
  explicit CColumn(const UnicodeString& name);
  CColumn(const UnicodeString& name, const UnicodeString& text);
  explicit CColumn(TColumn* column);
  ~CColumn() override;

  void SetProperties(TObject* object, const CFilter* filter) override;
  void AddProperties(TStrings* items) override;
  void ApplyProperties(TObject* target) const override;

  void SetColumnProperties(TColumn* column);

  using CObject::SetProperties;
};

// A label's caption, keyed by the field its focus control shows.
class CDBLabel : public ACaptionProp {
 public:
  explicit CDBLabel(const UnicodeString& name);
  CDBLabel(const UnicodeString& name, const UnicodeString& text);
  CDBLabel(const UnicodeString& name, TLabel* label);
  ~CDBLabel() override;

  void SetProperties(TObject* object, const CFilter* filter) override;
  void ApplyProperties(TObject* target) const override;

  void SetLabelProperties(TLabel* label);

  using CObject::SetProperties;
};

// The document name of a dataset's table, ".ini" appended: the select builder's table
// (cut before "(", trimmed), a table's TableName, else Owner_Name (Name alone without owner);
// path delimiters, ":" and control characters become "_". Raises when no name is left.
UnicodeString GetTableDocName(TDataSet* dataSet);

class CTableDoc : public ADocument {
 public:
  explicit CTableDoc(TDataSet* dataSet);
  explicit CTableDoc(TDataSource* dataSource);
  CTableDoc(TCTL_SQL_Order* order, bool applyFieldProperties);
  ~CTableDoc() override;

  UnicodeString GetPath() override;
  UnicodeString GetDocName() override;
  UnicodeString GetSectionName() const { return u"FIELDS"; }
  bool Exists(const UnicodeString& fileName) override;
  CObject* NewObject(const UnicodeString& name) const override;
  void SetProperties(const CFilter* filter) override;
  void ApplyProperties() override;
  void DoWrite(const UnicodeString& fileName) override;
  void DoRead(const UnicodeString& fileName) override;

  void SetFieldLabels(TCTL_SQL_Order* order);
  void InserSortingMenuItemsIn(TCTL_SQL_Order* order);
  void InserMenuItemsIn(TMenuItem* parent);

  TDataSet* dataSet;
  TCTL_SQL_Order* order = nullptr;
  bool applyFieldProperties = true;
};

class CDBLabelDoc : public ADocument {
 public:
  CDBLabelDoc(TForm* form, TDataSet* dataSet);
  ~CDBLabelDoc() override;

  UnicodeString GetPath() override;
  UnicodeString GetDocName() override;
  UnicodeString GetSectionName() const { return u"LABELS"; }
  bool Exists(const UnicodeString& fileName) override;
  CObject* NewObject(const UnicodeString& name) const override;
  void SetProperties(const CFilter* filter) override;
  void ApplyProperties() override;
  void DoWrite(const UnicodeString& fileName) override;
  void DoRead(const UnicodeString& fileName) override;

  TForm* form;
  TDataSet* dataSet;
};

class CDBGridDoc : public ADocument {
 public:
  explicit CDBGridDoc(TDBGrid* grid);
  ~CDBGridDoc() override;

  CObject* NewObject(const UnicodeString& name) const override;
  void SetProperties(const CFilter* filter) override;
  // The grid gets exactly the document's columns, in insertion order.
  void ApplyProperties() override;
  void DoWrite(const UnicodeString& fileName) override;
  void DoRead(const UnicodeString& fileName) override;

  TDBGrid* grid;
};

}  // namespace PROP
