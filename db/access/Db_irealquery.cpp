/*
 * Creates the interface object for a real query, labels its kind and registers it with the query.
 */
#include "db/access/Db_irealquery.h"

namespace DB {

AIQuery* AIQuery::Create(TDB_RealQuery* query) {
  auto* iquery = new CIRealQuery(query);
  Register(query, iquery);
  return iquery;
}

AIQuery::CIRealQuery::CIRealQuery(TDB_RealQuery* query) : GIQuery<TDB_RealQuery>(query) { Kind = u"RealQuery"; }

}  // namespace DB
