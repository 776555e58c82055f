// The common interface of the library's query components: filters, dialogs and the select
// builder reach a query through it without knowing its kind. Each query component registers
// its interface object for its dataset.
#pragma once

#include "db/access/Udac_dialect.h"
#include "platform/data/Data_db.h"
#include "platform/data/Data_uni.h"

namespace DB {

class ASQLSelectBuilder;

class AIQuery {
 public:
  using UnicodeString = System::UnicodeString;
  using TDataSet = Data::Db::TDataSet;

  virtual ~AIQuery();
  virtual Uni::TUniConnection* getConnection() = 0;
  virtual Uni::TUniConnection* getIB_Connection() = 0;
  virtual ESqlDialectTag getSqlDialectTag() = 0;
  virtual UnicodeString getDatabaseName() = 0;
  virtual ASQLSelectBuilder* getSQLBuilder() = 0;

  // "RealQuery" or "VirtualQuery".
  UnicodeString Kind;

  // The object registered for the dataset (null removes the entry).
  static void Register(TDataSet* dataSet, AIQuery* query);
  // The object registered for the dataset, else null.
  static AIQuery* Get(TDataSet* dataSet);
};

}  // namespace DB
