// The library's data-aware edit for showing a field: a TDBEdit that starts read-only and
// left-aligned (the edit's only alignment).
#pragma once

#include "platform/vcl/Vcl_dbctrls.h"

class TDB_TestPointEdit : public Vcl::Dbctrls::TDBEdit {
  PLATFORM_PUBLISHED_COMPONENT_CLASS(TDB_TestPointEdit, Vcl::Dbctrls::TDBEdit, "TDB_TestPointEdit")
 public:
  explicit TDB_TestPointEdit(System::Classes::TComponent* owner);
  ~TDB_TestPointEdit() override;
};

namespace C_db_testpointedit {
// Puts TDB_TestPointEdit on the palette page "TVR_DB".
void Register();
}  // namespace C_db_testpointedit
