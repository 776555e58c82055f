// The stand-in host's database: the record store's file (SQLite, or Firebird embedded) with
// the tables of the host schema (among them the ones its lists show: customers, facilities
// and their trees, inventory, VDE 0100 reports), the country behind the view SP_GET_COUNTRY,
// queries as datasets, and the lists themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/data/Data_sqlite.h"
#include "tavero/Host_store.h"

namespace Tavero {

using Data::Db::TDataSet;
using Data::Sqlite::TSQLiteConnection;
using System::UnicodeString;

// A table the host lists, by the number of its list dialog.
struct ListTable {
  int32_t tableDialog;
  const char16_t* table;
  const char16_t* key;      // the id column
  const char16_t* caption;  // the column a selection shows
};

class HostDatabase {
 public:
  // Table dialog numbers of the lists.
  static constexpr int32_t kCustomers = 1, kInventory = 3, kEmployees = 10, kVde0100 = 19, kFacilities = 32;

  // Opens (or creates) the file and adds the tables and views that are missing; a new file
  // gets the host's standard data.
  explicit HostDatabase(const UnicodeString& fileName, bool firebird = false);

  // The SQLite connection (null on Firebird); the store and every query share it.
  const std::shared_ptr<TSQLiteConnection>& Connection() const { return connection_; }
  RecordStore& Store() const { return *store_; }
  // A query over one statement, not open; on SQLite, SQL errors raise here.
  TDataSet* CreateQuery(const UnicodeString& sql) const;
  // The country the database records (what SP_GET_COUNTRY shows).
  void SetCountryCode(int code);

  // The table of a list dialog; null for numbers without one.
  static const ListTable* TableOf(int32_t tableDialog);

 private:
  std::shared_ptr<TSQLiteConnection> connection_;
  std::unique_ptr<RecordStore> store_;
};

// A host list over one table: its rows in key order with a current row.
class HostList {
 public:
  HostList(const HostDatabase& database, const ListTable& table);
  ~HostList();
  HostList(const HostList&) = delete;
  HostList& operator=(const HostList&) = delete;

  const ListTable& Table() const { return table_; }
  void First();
  void Next();
  bool Eof() const;
  // The current row's id; 0 without one.
  int64_t GetCurrID() const;
  // Reads the rows again and stays on the same id where it still exists.
  void Refresh();
  TDataSet* GetDataSet() const { return query_.get(); }
  // A column of the current row as text; an unknown column or no current row raises.
  UnicodeString GetStringValueOf(const UnicodeString& field) const;
  void SetStringValueOf(const UnicodeString& field, const UnicodeString& value);
  // Shows the rows in a selection form; the chosen id, 0 when cancelled or none chosen.
  // Also the current row becomes the chosen one.
  int64_t ExecuteSelectLST();
  // A copy of the current facility's current tree with all its objects (facilities only);
  // its id, 0 when the facility has no tree.
  int64_t DupCurTree();

 private:
  Data::Db::TField* Column(const UnicodeString& field) const;
  void GotoId(int64_t id);

  const HostDatabase& database_;
  ListTable table_;
  std::unique_ptr<TDataSet> query_;
};

// The database of the running host, opened from its options on first use (raises when
// the host has no database file).
HostDatabase& CurrentDatabase();
// The running host's database when it is open, else null (opens nothing).
HostDatabase* OpenDatabaseOrNull();

}  // namespace Tavero
