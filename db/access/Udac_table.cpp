/*
 * Implements a table component that finds its connection by a registered database name and carries
 * property values from older forms without acting on them. Form loading goes through the setters
 * registered in Publish; the list setters share one copy helper, so the table keeps its own lists
 * and the caller keeps those it passed.
 */
#include "db/access/Udac_table.h"

#include "db/access/Udac_database.h"

namespace UDAC {

// DatabaseName alone is written back to a form. The others are marked as not stored, so an old
// form still loads and loses them when it is saved again.
void TDB_Table::Publish(System::Typinfo::TPublisher<TDB_Table>& p) {
  p.Prop(u"DatabaseName", &TDB_Table::getDatabaseName, &TDB_Table::setDatabaseName);
  p.Prop(u"DefaultValues", &TDB_Table::getDefaultValues, &TDB_Table::setDefaultValues).Stored(false);
  p.Prop(u"GeneratorLinks", &TDB_Table::getGeneratorLinks, &TDB_Table::setGeneratorLinks).Stored(false);
  p.Prop(u"KeyLinks", &TDB_Table::getKeyLinks, &TDB_Table::setKeyLinks).Stored(false);
  p.Prop(u"ColumnAttributes", &TDB_Table::getColumnAttributes, &TDB_Table::setColumnAttributes).Stored(false);
  p.Prop(u"RecordCountAccurate", &TDB_Table::getRecordCountAccurate, &TDB_Table::setRecordCountAccurate)
      .Default(false)
      .Stored(false);
  p.Prop(u"RequestLive", &TDB_Table::getRequestLive, &TDB_Table::setRequestLive).Default(false).Stored(false);
  p.Prop(u"KeyLinksAutoDefine", &TDB_Table::getKeyLinksAutoDefine, &TDB_Table::setKeyLinksAutoDefine)
      .Default(false)
      .Stored(false);
  p.Prop(u"FieldOptions", &TDB_Table::getFieldOptions, &TDB_Table::setFieldOptions).Stored(false);
  p.Prop(u"StoreDefs", &TDB_Table::getStoreDefs, &TDB_Table::setStoreDefs).Default(false).Stored(false);
  p.Prop(u"IB_Connection", &TDB_Table::getIB_Connection, &TDB_Table::setIB_Connection).Stored(false);
}

TDB_Table::TDB_Table(TComponent* owner)
    : Uni::TUniTable(owner),
      defaultValues_(std::make_unique<TStringList>()),
      generatorLinks_(std::make_unique<TStringList>()),
      keyLinks_(std::make_unique<TStringList>()),
      columnAttributes_(std::make_unique<TStringList>()),
      fieldDefs_(std::make_unique<TFieldDefs>(this)),
      indexDefs_(std::make_unique<TIndexDefs>(this)) {}

TDB_Table::~TDB_Table() = default;

void TDB_Table::setDatabaseName(UnicodeString name) {
  databaseName_ = name;
  // The lookup happens once, at this call. A database registered under the name later is not
  // picked up until the name is set again.
  if (TUDAC_Database* db = TUDAC_Database::Find(name)) SetConnection(db);
}

void TDB_Table::setFieldDefs(TFieldDefs* v) {
  if (v)
    fieldDefs_->Assign(*v);
  else
    fieldDefs_->Clear();
}

void TDB_Table::setIndexDefs(TIndexDefs* v) {
  if (v)
    indexDefs_->Assign(*v);
  else
    indexDefs_->Clear();
}

// The target is one of the lists made in the constructor, so it is not null; only the source may
// be.
void TDB_Table::Copy(TStringList* to, TStrings* from) {
  if (from)
    to->Assign(from);
  else
    to->Clear();
}

}  // namespace UDAC
