// The library's table under the name it is registered with; 64-bit integer columns get the
// library's own large-integer field.
#pragma once

#include "db/access/Udac_table.h"

class TCTL_Table : public UDAC::TDB_Table {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TCTL_Table, UDAC::TDB_Table, "TCTL_Table")
 public:
  explicit TCTL_Table(System::Classes::TComponent* owner);
  ~TCTL_Table() override;

  System::TMetaClass* GetFieldClass(Data::Db::TFieldType type, int dataType) override;
  System::TMetaClass* GetFieldClass(Data::Db::TFieldType type) override;
  System::TMetaClass* GetFieldClass(Data::Db::TFieldDef* def) override;
};

namespace Ctl_table {
// Puts TCTL_Table on the palette page "TVR_DB".
void Register();
}  // namespace Ctl_table
