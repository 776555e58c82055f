#include "db/controls/C_db_testpointedit.h"

#include "platform/rtl/Rtl_palette.h"

void TDB_TestPointEdit::Publish(System::Typinfo::TPublisher<TDB_TestPointEdit>&) {}

TDB_TestPointEdit::TDB_TestPointEdit(System::Classes::TComponent* owner) : TDBEdit(owner) { SetReadOnly(true); }

TDB_TestPointEdit::~TDB_TestPointEdit() = default;

namespace C_db_testpointedit {
void Register() { System::Classes::RegisterComponents(u"TVR_DB", {TDB_TestPointEdit::StaticClass()}); }
}  // namespace C_db_testpointedit
