#include "db/controls/Ctl_table.h"

#include "db/datasets/Db_fieldclasses.h"
#include "platform/rtl/Rtl_palette.h"

void TCTL_Table::Publish(System::Typinfo::TPublisher<TCTL_Table>&) {}

TCTL_Table::TCTL_Table(System::Classes::TComponent* owner) : UDAC::TDB_Table(owner) {}

TCTL_Table::~TCTL_Table() = default;

System::TMetaClass* TCTL_Table::GetFieldClass(Data::Db::TFieldType type, int dataType) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return UDAC::TDB_Table::GetFieldClass(type, dataType);
}

System::TMetaClass* TCTL_Table::GetFieldClass(Data::Db::TFieldType type) {
  if (type == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return UDAC::TDB_Table::GetFieldClass(type);
}

System::TMetaClass* TCTL_Table::GetFieldClass(Data::Db::TFieldDef* def) {
  if (def && def->DataType == Data::Db::ftLargeint) return TLargeintFieldEx::StaticClass();
  return UDAC::TDB_Table::GetFieldClass(def);
}

namespace Ctl_table {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TCTL_Table::StaticClass()}); }
}  // namespace Ctl_table
