/*
 * Creates the interface object for a virtual query, labels its kind and registers it with the
 * query.
 */
#include "db/access/Db_ivirtualquery.h"

namespace DB {

AIQuery* AIQuery::Create(TDB_VirtualQuery* query) {
  auto* iquery = new CIVirtualQuery(query);
  Register(query, iquery);
  return iquery;
}

AIQuery::CIVirtualQuery::CIVirtualQuery(TDB_VirtualQuery* query) : GIQuery<TDB_VirtualQuery>(query) {
  Kind = u"VirtualQuery";
}

}  // namespace DB
