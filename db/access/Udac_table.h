// The library's table component: a TUniTable that attaches to a registered database by name
// and holds the properties older forms still carry for a table. Those are read from forms
// (published, not stored), hold what they are given and mean nothing to the table.
#pragma once

#include <memory>

#include "platform/data/Data_uniquery.h"
#include "platform/rtl/Rtl_typinfo.h"

namespace UDAC {

// Values of the compatibility property FieldOptions (not interpreted).
enum TDB_FieldOption : int { foRequired = 0, foReadOnly = 1, foComputed = 2 };
PLATFORM_ENUM_TYPEINFO(TDB_FieldOption, foRequired, foReadOnly, foComputed)
using TDB_FieldOptions = System::Set<TDB_FieldOption, foRequired, foComputed>;
PLATFORM_SET_TYPEINFO(TDB_FieldOptions)

class TDB_Table : public Uni::TUniTable {
  // Published: DatabaseName (stored); not stored: DefaultValues, GeneratorLinks, KeyLinks,
  // ColumnAttributes, RecordCountAccurate, RequestLive, KeyLinksAutoDefine, FieldOptions,
  // StoreDefs, IB_Connection.
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_Table, Uni::TUniTable, "TDB_Table")
 public:
  using UnicodeString = System::UnicodeString;
  using TComponent = System::Classes::TComponent;
  using TStrings = System::Classes::TStrings;
  using TStringList = System::Classes::TStringList;
  using TFieldDefs = Data::Db::TFieldDefs;
  using TIndexDefs = Data::Db::TIndexDefs;

  explicit TDB_Table(TComponent* owner);
  ~TDB_Table() override;

  UnicodeString getDatabaseName() const { return databaseName_; }
  // Stores the name; the connection of the TUDAC_Database registered under it becomes the
  // table's connection. An unknown name leaves the connection as it is.
  void setDatabaseName(UnicodeString name);
  Uni::TUniConnection* getIB_Connection() const { return Connection(); }
  void setIB_Connection(Uni::TUniConnection* c) { SetConnection(c); }

  // Compatibility values; the setters copy.
  TStrings* getDefaultValues() const { return defaultValues_.get(); }
  void setDefaultValues(TStrings* v) { Copy(defaultValues_.get(), v); }
  TStrings* getGeneratorLinks() const { return generatorLinks_.get(); }
  void setGeneratorLinks(TStrings* v) { Copy(generatorLinks_.get(), v); }
  TStrings* getKeyLinks() const { return keyLinks_.get(); }
  void setKeyLinks(TStrings* v) { Copy(keyLinks_.get(), v); }
  TStrings* getColumnAttributes() const { return columnAttributes_.get(); }
  void setColumnAttributes(TStrings* v) { Copy(columnAttributes_.get(), v); }
  bool getRecordCountAccurate() const { return recordCountAccurate_; }
  void setRecordCountAccurate(bool v) { recordCountAccurate_ = v; }
  bool getRequestLive() const { return requestLive_; }
  void setRequestLive(bool v) { requestLive_ = v; }
  bool getKeyLinksAutoDefine() const { return keyLinksAutoDefine_; }
  void setKeyLinksAutoDefine(bool v) { keyLinksAutoDefine_ = v; }
  TDB_FieldOptions getFieldOptions() const { return fieldOptions_; }
  void setFieldOptions(TDB_FieldOptions v) { fieldOptions_ = v; }
  bool getStoreDefs() const { return storeDefs_; }
  void setStoreDefs(bool v) { storeDefs_ = v; }
  // Definitions of their own, beside the platform table's FieldDefs and IndexDefs, which
  // they never change. Null copies as empty.
  TFieldDefs* getFieldDefs() const { return fieldDefs_.get(); }
  void setFieldDefs(TFieldDefs* v);
  TIndexDefs* getIndexDefs() const { return indexDefs_.get(); }
  void setIndexDefs(TIndexDefs* v);

 private:
  static void Copy(TStringList* to, TStrings* from);

  UnicodeString databaseName_;
  std::unique_ptr<TStringList> defaultValues_, generatorLinks_, keyLinks_, columnAttributes_;
  bool recordCountAccurate_ = false, requestLive_ = false, keyLinksAutoDefine_ = false, storeDefs_ = false;
  TDB_FieldOptions fieldOptions_;
  std::unique_ptr<TFieldDefs> fieldDefs_;
  std::unique_ptr<TIndexDefs> indexDefs_;
};

}  // namespace UDAC
