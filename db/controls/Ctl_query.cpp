#include "db/controls/Ctl_query.h"

#include "platform/rtl/Rtl_palette.h"
#include "platform/win/Win_messagebox.h"

void TCTL_Query::Publish(System::Typinfo::TPublisher<TCTL_Query>&) {}

TCTL_Query::TCTL_Query(System::Classes::TComponent* owner) : DB::TDB_RealQuery(owner) {}

TCTL_Query::~TCTL_Query() = default;

void TCTL_Query2::Publish(System::Typinfo::TPublisher<TCTL_Query2>&) {}

TCTL_Query2::TCTL_Query2(System::Classes::TComponent* owner) : DB::TDB_VirtualQuery(owner) {}

TCTL_Query2::~TCTL_Query2() = default;

namespace Ctl_query {

namespace {
void RegisterOne(System::TMetaClass* cls, const System::UnicodeString& errorPrefix) {
  const System::UnicodeString page = u"TVR_DB";
  try {
    System::Classes::RegisterComponents(page, {cls});
  } catch (const System::Sysutils::Exception& e) {
    const System::UnicodeString text = errorPrefix + e.Message;
    MessageBoxW(nullptr, text.c_str(), page.c_str(), MB_OK | MB_ICONERROR);
  }
}
}  // namespace

void Register() {
  RegisterOne(TCTL_Query::StaticClass(), u"TCTL_Query Error: ");
  RegisterOne(TCTL_Query2::StaticClass(), u"TCTL_Query2 Error: ");
}

}  // namespace Ctl_query
