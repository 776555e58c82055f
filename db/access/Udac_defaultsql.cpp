#include "db/access/Udac_defaultsql.h"

#include "platform/data/Data_fields.h"
#include "platform/data/Data_unisql.h"

namespace UDAC {

Uni::TUniConnection* ADSQL::DefaultConnection = nullptr;

void ExecuteDefaultSQL(const System::UnicodeString& sql) {
  if (!ADSQL::DefaultConnection) throw Data::Db::EDatabaseError(u"No default database connection is set");
  Uni::TUniSQL statement(nullptr);
  statement.SetConnection(ADSQL::DefaultConnection);
  statement.SetParamCheck(false);
  statement.SQL()->SetText(sql);
  statement.Execute();
}

}  // namespace UDAC
